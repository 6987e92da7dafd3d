/*
 * Converts print lengths to pixels or millimetres and moves print settings between objects,
 * property trees and the user's options file. On loading, LireFichierOptionsImpression rebuilds a
 * tree from the file, then each object's LireProps picks its values out of it; on saving,
 * EcrireProps fills a tree and EcrireFichierOptionsImpression writes it. Derived target classes
 * call their parent's LireProps and EcrireProps first, so one tree holds the values of the whole
 * class chain. The Lire helpers share one rule: a value that is absent or of another type leaves
 * the field alone, so fields must hold their defaults before reading. Only part of the fields goes
 * through the trees; the others live as long as the object.
 */
#include "printing/OptionsImpression.h"
#include "baseutilisateurs/import/ChiffreurOptionsFormat.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "core/system/Registre.h"
#include "printing/UtilitaireGestionImprimante.h"
#include "security/FichierProtege.h"
#include "serialisation/SauvegardeurTLV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cmath>

VW_RESOURCESTRING(STitreNonPrecise, "Titre non précisé");
VW_RESOURCESTRING(SOptionsDAutreClasse, "Les options ne peuvent être copiées que depuis des options de la même sorte");

using TypeProp = TProprietes::TypeTypeProp;

namespace {

// A value is read only when it exists with the type it is written with: a missing one, or one
// a damaged or foreign file stores under another type, leaves the field as it was.
const TProprietes::TypeValeurProp* Valeur(const TProprietes& P, const QString& AChemin, TypeProp AType,
                                          TProprietes::TypeValeurProp& AStockage)
{
    // Only property errors count as a missing value; an exception of another kind still reaches
    // the caller.
    try {
        if (!P.ProprieteExiste(AChemin)) return nullptr;
        AStockage = P.GetAvecException(AChemin);
    } catch (const EExceptionPropriete&) {
        return nullptr;
    }
    // The result points into AStockage, so the caller's storage must outlive every use of the
    // pointer. The stored type must match exactly: an integer is not accepted where a boolean is
    // expected.
    return AStockage.TypeProp == AType ? &AStockage : nullptr;
}

void Lire(const TProprietes& P, const QString& C, bool& V)
{
    // Holds the value that v points to, hence its declaration outside the if. The other overloads
    // work the same way.
    TProprietes::TypeValeurProp s;
    if (const auto* v = Valeur(P, C, TypeProp::tvBoolean, s)) V = v->VBoolean;
}

void Lire(const TProprietes& P, const QString& C, int32_t& V)
{
    TProprietes::TypeValeurProp s;
    if (const auto* v = Valeur(P, C, TypeProp::tvInteger, s)) V = v->VInteger;
}

void Lire(const TProprietes& P, const QString& C, uint32_t& V)
{
    TProprietes::TypeValeurProp s;
    if (const auto* v = Valeur(P, C, TypeProp::tvCardinal, s)) V = v->VCardinal;
}

void Lire(const TProprietes& P, const QString& C, double& V)
{
    TProprietes::TypeValeurProp s;
    // a length that is not a number would make a page of no sense
    if (const auto* v = Valeur(P, C, TypeProp::tvDouble, s); v && std::isfinite(v->VDouble)) V = v->VDouble;
}

void Lire(const TProprietes& P, const QString& C, QString& V)
{
    TProprietes::TypeValeurProp s;
    if (const auto* v = Valeur(P, C, TypeProp::tvString, s)) V = v->VersString();
}

// Returns false and leaves V untouched when there is no nested tree at C, so callers must test the
// result before using V.
bool LireSousArbre(const TProprietes& P, const QString& C, TProprietes& V)
{
    TProprietes::TypeValeurProp s;
    const auto* v = Valeur(P, C, TypeProp::tvProprietes, s);
    if (v) V = v->VProprietes;
    return v != nullptr;
}

// An enumeration stored as an integer, kept only when it names one of its values.
template <typename E>
void LireEnum(const TProprietes& P, const QString& C, E& V, int32_t AMax)
{
    // -1 stands for "nothing read": it fails the range test below, so V keeps its value. With AMax
    // 3, a stored 2 is kept while 4 or -5 is ignored. The test relies on enumerations whose values
    // run from 0 to AMax without gaps.
    int32_t i = -1;
    Lire(P, C, i);
    if (i >= 0 && i <= AMax) V = E(i);
}

// Adds a nested tree filled by the writer.
template <typename F>
void AjouterSousArbre(TProprietes& P, const QString& C, F AEcrire)
{
    // The nested tree is filled completely before it is wrapped as a value and added to P.
    TProprietes sous;
    AEcrire(sous);
    P.Ajouter(C, TProprietes::TypeValeurProp(sous));
}

// Width then height of the upright sheet, in whole millimetres.
constexpr TSize TailleStandardMM(TypeFormatDocument F)
{
    switch (F) {
    case TypeFormatDocument::impA5: return {148, 210};
    case TypeFormatDocument::impA4: return {210, 297};
    case TypeFormatDocument::impA3: return {297, 420};
    // The custom format has no standard size: the zero width returned here is what
    // TailleDocumentPixel tests for.
    default: return {};
    }
}

// The two tree keys of the PDF password. Reading accepts both, writing fills only the second.
// Renaming either would lose the passwords already saved under it.
const QString NomMdPClair = QStringLiteral("PDFMdP");
const QString NomMdPChiffre = QStringLiteral("PDFMdPChiffre");

} // namespace

// --- lengths

int32_t TMargesBase::GetPixels(int32_t APosition, const TConvertisseurUnitesImp& AConvertisseur) const
{
    // Even positions (left, right) use the horizontal resolution and odd ones (top, bottom) the
    // vertical one, as the two can differ on a device.
    const double v = Valeur(APosition);
    const bool horizontal = APosition % 2 == 0;
    switch (FUnite) {
    case TypeUniteImp::impCentimetre:
        return horizontal ? AConvertisseur.CentimetresEnPixelsX(v) : AConvertisseur.CentimetresEnPixelsY(v);
    // Already in device pixels, so only rounded, halves going up: 2.5 gives 3 and -2.5 gives -2.
    case TypeUniteImp::impPixel: return ArrondiImp(std::floor(v + 0.5));
    case TypeUniteImp::impInch:
        return horizontal ? AConvertisseur.InchesEnPixelsX(v) : AConvertisseur.InchesEnPixelsY(v);
    }
    return 0;
}

void TMargesBase::SetPixels(int32_t APosition, int32_t APixels)
{
    // With four margins of 1.0 cm, SetPixels(0, 40) leaves the top at 1.0, which GetPixels then
    // takes for one pixel. Set all the positions in use before reading any of them back.
    SetValeur(APosition, APixels);
    FUnite = TypeUniteImp::impPixel;
}

void TMargesBase::Assign(const TMargesBase& ASource)
{
    FUnite = ASource.FUnite;
    FVals = ASource.FVals;
}

// Converts AValeur from this object's unit; the value itself need not be one of the four stored.
// For example 0.5 cm gives 5 mm and 2 inches give 50.8 mm. The converter matters only for pixels.
double TMarges::EnMillimetres(double AValeur, bool AEstHorizontale, const TConvertisseurUnitesImp& AConvertisseur) const
{
    switch (FUnite) {
    case TypeUniteImp::impCentimetre: return AValeur * 10;
    case TypeUniteImp::impInch: return AValeur * 25.4;
    case TypeUniteImp::impPixel: {
        const TConvertisseurUnitesImp& c = AConvertisseur;
        // Device pixels are first brought to screen pixels, then to millimetres, along the axis
        // the caller names. The value is made an integer beforehand, so a fraction of a pixel is
        // lost.
        const int32_t v = ArrondiImp(AValeur);
        return AEstHorizontale ? c.PixelsEcranXEnMillimetres(c.PixelsEnPixelsEcranX(v))
                               : c.PixelsEcranYEnMillimetres(c.PixelsEnPixelsEcranY(v));
    }
    }
    return 0;
}

// --- fonts

int32_t TPoliceImpression::TailleSouhaiteeEnPixels(const TConvertisseurUnitesImp& AConvertisseur, int32_t ADelta) const
{
    // The delta is added in picas, before conversion: a wanted size of 8 with a delta of -2
    // converts 6. Font sizes are heights, hence the vertical resolution.
    return AConvertisseur.PicasEnPixelsY(TailleSouhaitee + ADelta);
}

int32_t TPoliceImpression::TailleMinEnPixels(const TConvertisseurUnitesImp& AConvertisseur) const
{
    return AConvertisseur.PicasEnPixelsY(TailleMin);
}

// Each value is read on its own, so a tree holding only "Nom" changes the font name and keeps both
// sizes.
void TPoliceImpression::LireProps(const TProprietes& AProprietes)
{
    Lire(AProprietes, QStringLiteral("TailleSouhaitee"), TailleSouhaitee);
    Lire(AProprietes, QStringLiteral("TailleMin"), TailleMin);
    Lire(AProprietes, QStringLiteral("Nom"), Nom);
}

void TPoliceImpression::EcrireProps(TProprietes& AProprietes) const
{
    AProprietes.Ajouter(QStringLiteral("TailleSouhaitee"), int32_t(TailleSouhaitee));
    AProprietes.Ajouter(QStringLiteral("TailleMin"), int32_t(TailleMin));
    AProprietes.Ajouter(QStringLiteral("Nom"), Nom);
}

// --- image rendering

void TRenduImage::SetTailleDocumentPersonnaliseX(int32_t AValeur)
{
    // With the initial limit of 3000, a width of 5000 becomes 3000.
    FTailleDocumentPersonnalise.cx = std::min(AValeur, FTailleMaxDocPerso);
}

void TRenduImage::SetTailleDocumentPersonnaliseY(int32_t AValeur)
{
    // With the initial limit of 100, a height of 50 becomes 100.
    FTailleDocumentPersonnalise.cy = std::max(AValeur, FTailleMinDocPerso);
}

TSize TRenduImage::TailleDocumentPixel() const
{
    // The custom size is held in screen pixels whatever UniteDocumentPersonnalise says, so it is
    // returned without conversion.
    if (FormatDocument == TypeFormatDocument::impPersonnalise) return FTailleDocumentPersonnalise;
    const TSize mm = TailleStandardMM(FormatDocument);
    if (mm.cx == 0) return {};
    // screen pixels depend on the screen alone: no printer needs to be opened for them
    const TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcManuel);
    return {c.MillimetresEnPixelsEcranX(mm.cx), c.MillimetresEnPixelsEcranY(mm.cy)};
}

TSize TRenduImage::TailleDocumentMM() const
{
    if (FormatDocument == TypeFormatDocument::impPersonnalise) return TailleDocumentPersonnaliseMM();
    const TSize mm = TailleStandardMM(FormatDocument);
    // Whole millimetres to tenths: A4 gives 2100 by 2970.
    return {mm.cx * 10, mm.cy * 10};
}

TSize TRenduImage::TailleDocumentPersonnaliseMM() const
{
    const TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcManuel);
    // Multiplied by 10 before rounding, to keep the tenth. On a screen of 96 pixels per inch, a
    // width of 1024 is 270.93 mm, hence 2709.
    return {ArrondiImp(c.PixelsEcranXEnMillimetres(FTailleDocumentPersonnalise.cx) * 10),
            ArrondiImp(c.PixelsEcranYEnMillimetres(FTailleDocumentPersonnalise.cy) * 10)};
}

void TRenduImage::Assign(const TRenduImage& ASource)
{
    FormatDocument = ASource.FormatDocument;
    FTailleDocumentPersonnalise = ASource.FTailleDocumentPersonnalise;
    UniteDocumentPersonnalise = ASource.UniteDocumentPersonnalise;
}

// --- target options

TOptionsCible::TOptionsCible() = default;
TOptionsCible::~TOptionsCible() = default;

void TOptionsCible::LireProps(const TProprietes& AProprietes)
{
    Lire(AProprietes, QStringLiteral("UnDocumentParRessource"), UnDocumentParRessource);
}

void TOptionsCible::EcrireProps(TProprietes& AProprietes) const
{
    AProprietes.Ajouter(QStringLiteral("UnDocumentParRessource"), UnDocumentParRessource);
}

// Copies the two alert fields as well, although EcrireProps does not store them: a copied object
// keeps them, a reloaded one does not.
void TOptionsCible::Assign(const TOptionsCible& ASource)
{
    FMargesNonImprimable.Assign(ASource.FMargesNonImprimable);
    UnDocumentParRessource = ASource.UnDocumentParRessource;
    DeclencherAlerteCible = ASource.DeclencherAlerteCible;
    LimiteAlerteCible = ASource.LimiteAlerteCible;
}

TOptionsCibleImprimante::TOptionsCibleImprimante()
{
    // The margins are measured once, at construction. If the default printer changes later,
    // CalculerMargesNonImprimable must be called again to follow it.
    CalculerMargesNonImprimable();
}

void TOptionsCibleImprimante::CalculerMargesNonImprimable()
{
    // The unit and zeros are set first, so that leaving early for want of a printer or a handle
    // still gives four valid margins.
    FMargesNonImprimable.SetUnite(TypeUniteImp::impCentimetre);
    for (int32_t i = 0; i < 4; ++i) FMargesNonImprimable.SetValeur(i, 0);
    // The global printer is reached only once a default printer is known to exist.
    if (TUtilitaireGestionImprimante::ImprimanteParDefautExiste()) {
        if (QPrinter* p = Printer().Handle()) {
            const TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcImprimante, p);
            MargesNonImprimablesDepuis(FMargesNonImprimable, p->pageLayout(), c);
        }
    }
    FMargesNonImprimable.SetDroite(FMargesNonImprimable.Gauche());
    FMargesNonImprimable.SetBas(FMargesNonImprimable.Haut());
}

void TOptionsCibleImprimante::MargesNonImprimablesDepuis(TMarges& AMarges, const QPageLayout& ALayout,
                                                         const TConvertisseurUnitesImp& AConvertisseur)
{
    // Works on a copy, since changing the units must not alter the caller's layout.
    QPageLayout l = ALayout;
    l.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = l.minimumMargins();
    // the printable area's offset in device pixels, then in tenths of a millimetre rounded up
    const int32_t x = ArrondiImp(m.left() / 25.4 * AConvertisseur.PixelsPerInchPrinter().cx);
    // Only the left and top margins are measured; the right and bottom ones repeat them below.
    const int32_t y = ArrondiImp(m.top() / 25.4 * AConvertisseur.PixelsPerInchPrinter().cy);
    AMarges.SetUnite(TypeUniteImp::impCentimetre);
    // The converter gives tenths of a millimetre, and dividing by 100 makes them centimetres. A
    // left margin of 5.08 mm at 600 pixels per inch is 120 pixels, or 50.8 tenths, raised to 51
    // and stored as 0.51 cm. Subtracting 1e-9 keeps a whole number that carries a tiny
    // floating-point excess from being raised by a full tenth.
    AMarges.SetGauche(std::ceil(AConvertisseur.PixelsEnMillimetresX(x) - 1e-9) / 100);
    AMarges.SetHaut(std::ceil(AConvertisseur.PixelsEnMillimetresY(y) - 1e-9) / 100);
    AMarges.SetDroite(AMarges.Gauche());
    AMarges.SetBas(AMarges.Haut());
}

void TOptionsCibleImprimante::LireProps(const TProprietes& AProprietes)
{
    TOptionsCible::LireProps(AProprietes);
    Lire(AProprietes, QStringLiteral("CopiesTriees"), CopiesTriees);
    // Starts from the current code, so an absent value writes the same one back.
    int32_t format = FormatPapier;
    Lire(AProprietes, QStringLiteral("FormatPapier"), format);
    // The range is checked before narrowing to 16 bits: 70000 would otherwise turn into 4464,
    // another paper code.
    if (format >= 0 && format <= 0xFFFF) FormatPapier = uint16_t(format);
    Lire(AProprietes, QStringLiteral("NoirEtBlanc"), NoirEtBlanc);
    Lire(AProprietes, QStringLiteral("LisibiliteNoirEtBlanc"), LisibiliteNoirEtBlanc);
}

// NbCopies and Qualite are not stored, so a reloaded object keeps the values it was built with.
void TOptionsCibleImprimante::EcrireProps(TProprietes& AProprietes) const
{
    TOptionsCible::EcrireProps(AProprietes);
    AProprietes.Ajouter(QStringLiteral("CopiesTriees"), CopiesTriees);
    // Widened to int32_t because LireProps reads this value back as an integer.
    AProprietes.Ajouter(QStringLiteral("FormatPapier"), int32_t(FormatPapier));
    AProprietes.Ajouter(QStringLiteral("NoirEtBlanc"), NoirEtBlanc);
    AProprietes.Ajouter(QStringLiteral("LisibiliteNoirEtBlanc"), LisibiliteNoirEtBlanc);
}

void TOptionsCibleImprimante::Assign(const TOptionsCible& ASource)
{
    // The class is checked before anything is copied, so a refused source leaves this object
    // unchanged.
    const auto* s = dynamic_cast<const TOptionsCibleImprimante*>(&ASource);
    if (!s) throw EInvalidCast(LoadResString(SOptionsDAutreClasse));
    TOptionsCible::Assign(ASource);
    FFormatPapierDisponible.insert(FFormatPapierDisponible.end(), s->FFormatPapierDisponible.begin(),
                                   s->FFormatPapierDisponible.end());
    NbCopies = s->NbCopies;
    FormatPapier = s->FormatPapier;
    CopiesTriees = s->CopiesTriees;
    Qualite = s->Qualite;
    NoirEtBlanc = s->NoirEtBlanc;
    LisibiliteNoirEtBlanc = s->LisibiliteNoirEtBlanc;
}

TOptionsCibleImage::TOptionsCibleImage()
{
    // Replaces the A4 default of TRenduImage, so an image starts at the custom size of 1024 by 768
    // pixels.
    FRenduImage.FormatDocument = TypeFormatDocument::impPersonnalise;
}

void TOptionsCibleImage::LireProps(const TProprietes& AProprietes)
{
    TOptionsCible::LireProps(AProprietes);
    // an older layout keeps the four values in a nested tree
    TProprietes ancien;
    // p refers to one of the two trees without copying it, so ancien must live until the end of
    // the method. When the nested tree exists, all four values come from it and those at the top
    // level are not looked at.
    const TProprietes& p = LireSousArbre(AProprietes, QStringLiteral("ImageHTML"), ancien) ? ancien : AProprietes;
    LireEnum(p, QStringLiteral("FormatDocument"), FRenduImage.FormatDocument, int32_t(TypeFormatDocument::impPersonnalise));
    int32_t v = 0;
    // The setter is called only for a stored value. Without this test an absent width would be set
    // to 0, and the height below would receive the width left in v. Going through the setters also
    // applies the size limits to what the file holds.
    if (TProprietes::TypeValeurProp s; Valeur(p, QStringLiteral("TailleDocumentPersonnaliseX"), TypeProp::tvInteger, s)) {
        Lire(p, QStringLiteral("TailleDocumentPersonnaliseX"), v);
        FRenduImage.SetTailleDocumentPersonnaliseX(v);
    }
    if (TProprietes::TypeValeurProp s; Valeur(p, QStringLiteral("TailleDocumentPersonnaliseY"), TypeProp::tvInteger, s)) {
        Lire(p, QStringLiteral("TailleDocumentPersonnaliseY"), v);
        FRenduImage.SetTailleDocumentPersonnaliseY(v);
    }
    LireEnum(p, QStringLiteral("UniteDocumentPersonnalise"), FRenduImage.UniteDocumentPersonnalise,
             int32_t(TypeUniteImageImp::imgPixel));
}

void TOptionsCibleImage::EcrireProps(TProprietes& AProprietes) const
{
    TOptionsCible::EcrireProps(AProprietes);
    AProprietes.Ajouter(QStringLiteral("FormatDocument"), int32_t(FRenduImage.FormatDocument));
    AProprietes.Ajouter(QStringLiteral("TailleDocumentPersonnaliseX"), FRenduImage.TailleDocumentPersonnalise().cx);
    AProprietes.Ajouter(QStringLiteral("TailleDocumentPersonnaliseY"), FRenduImage.TailleDocumentPersonnalise().cy);
    AProprietes.Ajouter(QStringLiteral("UniteDocumentPersonnalise"), int32_t(FRenduImage.UniteDocumentPersonnalise));
}

void TOptionsCibleAvecProtectionPDF::LireProps(const TProprietes& AProprietes)
{
    TOptionsCibleImage::LireProps(AProprietes);
    Lire(AProprietes, QStringLiteral("PDFModifiable"), PDFModifiable);
    Lire(AProprietes, QStringLiteral("PDFImprimable"), PDFImprimable);
    // The clear value is read first so that an enciphered one, when present, replaces it. With
    // neither in the tree, the password already in the object stays.
    Lire(AProprietes, NomMdPClair, PDFMotDePasse);
    if (AProprietes.ProprieteExiste(NomMdPChiffre)) {
        // The bytes are UTF-8 text once deciphered, matching the encoding used by EcrireProps.
        const QByteArray chiffre = AProprietes.GetBlob(NomMdPChiffre);
        QByteArray clair;
        const RefPtr<IChiffreur> chiffreur(NewObject<TChiffreurOptionsFormat>());
        // a value this user's key cannot read gives no password rather than a wrong one
        PDFMotDePasse = chiffreur->TryDechiffrer(chiffre, clair) ? QString::fromUtf8(clair) : QString();
    }
    Lire(AProprietes, QStringLiteral("PDFProtegeParMdp"), PDFProtegeParMdp);
    Lire(AProprietes, QStringLiteral("InclurePolices"), InclurePolices);
}

void TOptionsCibleAvecProtectionPDF::EcrireProps(TProprietes& AProprietes) const
{
    TOptionsCibleImage::EcrireProps(AProprietes);
    AProprietes.Ajouter(QStringLiteral("PDFModifiable"), PDFModifiable);
    AProprietes.Ajouter(QStringLiteral("PDFImprimable"), PDFImprimable);
    AProprietes.Ajouter(QStringLiteral("PDFProtegeParMdp"), PDFProtegeParMdp);
    // never in clear: enciphered under the user's own key, and an older clear value goes
    AProprietes.Supprimer(NomMdPClair, false);
    // The tree may come from an earlier save: without this removal, clearing the password would
    // leave the old enciphered one in it, and it would return at the next reading.
    AProprietes.Supprimer(NomMdPChiffre, false);
    if (!PDFMotDePasse.isEmpty()) {
        const RefPtr<IChiffreur> chiffreur(NewObject<TChiffreurOptionsFormat>());
        const QByteArray chiffre = chiffreur->Chiffrer(PDFMotDePasse.toUtf8());
        AProprietes.AjouterBlob(NomMdPChiffre, chiffre.constData(), int32_t(chiffre.size()));
    }
    AProprietes.Ajouter(QStringLiteral("InclurePolices"), InclurePolices);
}

void TOptionsCibleAvecProtectionPDF::Assign(const TOptionsCible& ASource)
{
    const auto* s = dynamic_cast<const TOptionsCibleAvecProtectionPDF*>(&ASource);
    if (!s) throw EInvalidCast(LoadResString(SOptionsDAutreClasse));
    TOptionsCible::Assign(ASource);
    PDFModifiable = s->PDFModifiable;
    PDFImprimable = s->PDFImprimable;
    PDFProtegeParMdp = s->PDFProtegeParMdp;
    AutorisePDFImprimable = s->AutorisePDFImprimable;
    PDFMotDePasse = s->PDFMotDePasse;
    InclurePolices = s->InclurePolices;
}

TOptionsCiblePDF::TOptionsCiblePDF()
{
    // Runs after the TOptionsCibleImage constructor and so overrides its custom format.
    FRenduImage.FormatDocument = TypeFormatDocument::impA4;
    FRenduImage.UniteDocumentPersonnalise = TypeUniteImageImp::imgMillimetre;
}

void TOptionsCiblePDF::LireProps(const TProprietes& AProprietes)
{
    TOptionsCibleAvecProtectionPDF::LireProps(AProprietes);
    Lire(AProprietes, QStringLiteral("OuvertureDossier"), OuvertureDossier);
}

void TOptionsCiblePDF::EcrireProps(TProprietes& AProprietes) const
{
    TOptionsCibleAvecProtectionPDF::EcrireProps(AProprietes);
    AProprietes.Ajouter(QStringLiteral("OuvertureDossier"), OuvertureDossier);
}

void TOptionsCiblePDF::Assign(const TOptionsCible& ASource)
{
    const auto* s = dynamic_cast<const TOptionsCiblePDF*>(&ASource);
    if (!s) throw EInvalidCast(LoadResString(SOptionsDAutreClasse));
    TOptionsCibleAvecProtectionPDF::Assign(ASource);
    // Copied here because the parent's Assign handles only the common target fields and the PDF
    // protection fields, not the rendering.
    FRenduImage.Assign(s->FRenduImage);
    Repertoire = s->Repertoire;
    UnDocumentParRessource = s->UnDocumentParRessource;
    OuvertureDossier = s->OuvertureDossier;
    ConfirmationRepertoire = s->ConfirmationRepertoire;
}

TOptionsCibleMaileva::TOptionsCibleMaileva()
{
    // Replaces the custom format set by the parent constructor.
    FRenduImage.FormatDocument = TypeFormatDocument::impA4;
}

// --- report options

TOptionsRapport::TOptionsRapport()
{
    // These lengths are in centimetres, the initial unit of TMargesBase: 1.0 is a 10 mm page
    // margin and 0.5 a 5 mm header or footer.
    for (int32_t i = 0; i < 4; ++i) MargesPage.SetValeur(i, 1.0);
    TaillesEnteteEtPied.SetHaut(0.5);
    TaillesEnteteEtPied.SetBas(0.5);
    MargePiedPage.SetVertical(0.3);
    GouttieresMassicotage.SetHorizontal(1.0);
    GouttieresMassicotage.SetVertical(1.0);
}

void TOptionsRapport::SetZoomApercu(TPrinterOrientation AOrientation, TypeZoom AZoom)
{
    // A zoom outside the range is brought to the nearest bound: 10 becomes 20 and 250 becomes 240.
    FZoomApercu[size_t(AOrientation)] = std::clamp<TypeZoom>(AZoom, 20, 240);
}

void TOptionsRapport::LireProps(const TProprietes& AProprietes)
{
    const TProprietes& p = AProprietes;
    // The limit of 1 leaves two orientations, which matters because the orientation also serves as
    // an index into the two preview zooms.
    LireEnum(p, QStringLiteral("Orientation"), Orientation, 1);
    Lire(p, QStringLiteral("Page.Entete.Date"), AvecDate);
    Lire(p, QStringLiteral("Page.Entete.NumPage"), AvecPage);
    Lire(p, QStringLiteral("Page.Entete.NomBase"), AvecBase);
    Lire(p, QStringLiteral("Page.Entete.Photo"), AvecPhoto);
    Lire(p, QStringLiteral("Page.Entete.NomEtablissement"), AvecNomEtab);
    double v = 0;
    // Links each stored name to its position in TMargesBase. The unit is not stored, so the
    // numbers read take whatever unit MargesPage has at that moment.
    const struct { const char* Nom; int32_t Position; } marges[] = {
        {"Page.Marges.Haut", 1}, {"Page.Marges.Bas", 3}, {"Page.Marges.Gauche", 0}, {"Page.Marges.Droite", 2}};
    for (const auto& m : marges) {
        // Loaded with the current margin, so a missing or non-finite value writes the same margin
        // back.
        v = MargesPage.Valeur(m.Position);
        Lire(p, QString::fromLatin1(m.Nom), v);
        MargesPage.SetValeur(m.Position, v);
    }
    QString pied;
    // Tells an absent footer, which keeps the current lines, from a stored empty one, which clears
    // them.
    if (TProprietes::TypeValeurProp s; Valeur(p, QStringLiteral("Page.Pied"), TypeProp::tvString, s)) {
        Lire(p, QStringLiteral("Page.Pied"), pied);
        // Splitting an empty string would give a list of one empty line, hence the separate case.
        // "A\r\nB" gives two lines.
        Pied = pied.isEmpty() ? QStringList() : pied.split(QStringLiteral("\r\n"));
    }
    Lire(p, QStringLiteral("Page.AvecPied"), AvecPied);
    TProprietes sous;
    if (LireSousArbre(p, QStringLiteral("PolicePied"), sous)) PolicePied.LireProps(sous);
    for (const auto& [nom, o] : {std::pair{"ZoomApercu.Portrait", TPrinterOrientation::poPortrait},
                                 std::pair{"ZoomApercu.Paysage", TPrinterOrientation::poLandscape}}) {
        int32_t z = -1;
        Lire(p, QString::fromLatin1(nom), z);
        // Out-of-range zooms are ignored here, not clamped. The test is made on the 32-bit value
        // because 300 narrowed to TypeZoom would become 44 and look valid.
        if (z >= 20 && z <= 240) FZoomApercu[size_t(o)] = TypeZoom(z);
    }
}

void TOptionsRapport::EcrireProps(TProprietes& AProprietes) const
{
    TProprietes& p = AProprietes;
    p.Ajouter(QStringLiteral("Orientation"), int32_t(Orientation));
    // Dotted names are paths into nested trees; in this method each empty parent is added before
    // the values that go under it, and that order should be kept.
    p.Ajouter(QStringLiteral("Page"), TProprietes());
    p.Ajouter(QStringLiteral("Page.AvecPied"), AvecPied);
    // Joined with the same separator that LireProps splits on; the two must change together.
    p.Ajouter(QStringLiteral("Page.Pied"), Pied.join(QStringLiteral("\r\n")));
    p.Ajouter(QStringLiteral("Page.Entete"), TProprietes());
    p.Ajouter(QStringLiteral("Page.Entete.NomBase"), AvecBase);
    p.Ajouter(QStringLiteral("Page.Entete.Photo"), AvecPhoto);
    p.Ajouter(QStringLiteral("Page.Entete.NomEtablissement"), AvecNomEtab);
    p.Ajouter(QStringLiteral("Page.Entete.NumPage"), AvecPage);
    p.Ajouter(QStringLiteral("Page.Entete.Date"), AvecDate);
    p.Ajouter(QStringLiteral("Page.Marges"), TProprietes());
    p.Ajouter(QStringLiteral("Page.Marges.Haut"), MargesPage.Haut());
    p.Ajouter(QStringLiteral("Page.Marges.Bas"), MargesPage.Bas());
    p.Ajouter(QStringLiteral("Page.Marges.Gauche"), MargesPage.Gauche());
    p.Ajouter(QStringLiteral("Page.Marges.Droite"), MargesPage.Droite());
    AjouterSousArbre(p, QStringLiteral("PolicePied"), [this](TProprietes& s) { PolicePied.EcrireProps(s); });
    p.Ajouter(QStringLiteral("ZoomApercu"), TProprietes());
    // The indexes 0 and 1 must agree with poPortrait and poLandscape, which LireProps uses to fill
    // the same array.
    p.Ajouter(QStringLiteral("ZoomApercu.Portrait"), int32_t(FZoomApercu[0]));
    p.Ajouter(QStringLiteral("ZoomApercu.Paysage"), int32_t(FZoomApercu[1]));
}

namespace {
// Spaces and control characters, up to U+0020, count as blank, and so does an empty string. A
// non-breaking space (U+00A0) counts as text.
bool NonBlanc(const QString& S)
{
    for (const QChar c : S)
        if (c.unicode() > u' ') return true;
    return false;
}
} // namespace

// Tells whether the page header has something to show. The date or page number is enough alone,
// while a name counts only if it is switched on and not blank. With only AvecNomEtab set and
// EnteteGauche blank, the answer is VersionTemporaireOrigineClientServeur.
bool TOptionsRapport::EnTetePagePresente() const
{
    if (AvecDate || AvecPage) return true;
    if (AvecBase && NonBlanc(NomBase)) return true;
    if (AvecNomEtab) return NonBlanc(EnteteGauche) || VersionTemporaireOrigineClientServeur;
    return VersionTemporaireOrigineClientServeur;
}

// --- printable options

TOptionsImprimable::TOptionsImprimable() : Titre(LoadResString(STitreNonPrecise))
{
    // These values replace the member defaults and last until LireProps finds others; of the
    // title's settings only the font is stored, not its style, alignment or margins.
    RenduTitre.Police.Nom = QStringLiteral("Arial");
    RenduTitre.Police.TailleSouhaitee = 12;
    RenduTitre.Police.TailleMin = 5;
    RenduTitre.StylePolice = TFontStyles{TFontStyle::fsBold};
    RenduTitre.Alignement = taCenter;
    RenduTitre.MargeTitre.SetVertical(0.1);
    RenduTitre.MargeSousTitre.SetVertical(0.1);
    GouttieresBlocs.SetHorizontal(1.0);
    GouttieresBlocs.SetVertical(1.0);
    // In centimetres: 0.5 mm above and below the text, 0.4 mm on each side.
    MargesTexte.SetHaut(0.05);
    MargesTexte.SetBas(0.05);
    MargesTexte.SetGauche(0.04);
    MargesTexte.SetDroite(0.04);
    Police.TailleMin = 3;
    PoliceCommentaire.TailleMin = 3;
    MargeCommentaire.SetVertical(0.05);
}

void TOptionsImprimable::LireProps(const TProprietes& AProprietes)
{
    const TProprietes& p = AProprietes;
    LireEnum(p, QStringLiteral("GestionRenvois"), GestionRenvois, int32_t(TypeGestionRenvoisImp::impRenvoisCumulesALaFin));
    // One nested tree serves the three fonts in turn; it is used only right after a successful
    // read, so a missing font never takes the values of the previous one.
    TProprietes sous;
    if (LireSousArbre(p, QStringLiteral("Police"), sous)) Police.LireProps(sous);
    Lire(p, QStringLiteral("EstRenvoisParBloc"), EstRenvoisParBloc);
    if (LireSousArbre(p, QStringLiteral("RenduTitre.Police"), sous)) RenduTitre.Police.LireProps(sous);
    if (LireSousArbre(p, QStringLiteral("PoliceCommentaire"), sous)) PoliceCommentaire.LireProps(sous);
    Lire(p, QStringLiteral("Entete.IdentModeleEnteteEtablissement"), IdentModeleEnteteEtab);
    // stored under another type than a cardinal: ignored
    Lire(p, QStringLiteral("Pied.IdentModelePied"), IdentModelePied);
}

void TOptionsImprimable::EcrireProps(TProprietes& AProprietes) const
{
    TProprietes& p = AProprietes;
    p.Ajouter(QStringLiteral("GestionRenvois"), int32_t(GestionRenvois));
    AjouterSousArbre(p, QStringLiteral("Police"), [this](TProprietes& s) { Police.EcrireProps(s); });
    p.Ajouter(QStringLiteral("EstRenvoisParBloc"), EstRenvoisParBloc);
    p.Ajouter(QStringLiteral("RenduTitre"), TProprietes());
    AjouterSousArbre(p, QStringLiteral("RenduTitre.Police"), [this](TProprietes& s) { RenduTitre.Police.EcrireProps(s); });
    AjouterSousArbre(p, QStringLiteral("PoliceCommentaire"), [this](TProprietes& s) { PoliceCommentaire.EcrireProps(s); });
    // Written as an unsigned value, the type LireProps asks for; a signed one would be ignored on
    // reading.
    p.Ajouter(QStringLiteral("Entete.IdentModeleEnteteEtablissement"), IdentModeleEnteteEtab);
    p.Ajouter(QStringLiteral("Pied.IdentModelePied"), IdentModelePied);
}

// --- the user's options file

QString CheminFichierOptionsImpression()
{
    // Placed in the same directory as the user's registry file, so it follows that file if its
    // path changes.
    return QFileInfo(CheminRegistreUtilisateur()).absolutePath() + QStringLiteral("/OptionsImpression.tlv");
}

TProprietes LireFichierOptionsImpression(const QString& AChemin)
{
    TProprietes p;
    QFile f(AChemin);
    if (!f.exists()) return p;
    // a file others could read no longer keeps the user's settings to the user
    if (f.permissions() & ~(PermissionsFichierProtege | QFileDevice::ReadUser | QFileDevice::WriteUser))
        f.setPermissions(PermissionsFichierProtege);
    QByteArray octets;
    if (f.open(QIODevice::ReadOnly)) {
        octets = f.readAll();
        f.close();
    }
    try {
        TMemoryStream flux;
        flux.Reinitialiser(octets);
        TSauvegardeurTLV::LireTLV(p, &flux);
        return p;
    } catch (const std::exception&) {
        // set aside, never overwritten with less
        const QString aCote = AChemin + QStringLiteral(".illisible");
        // QFile::rename does not replace an existing file, so an earlier set-aside copy is removed
        // first; only the latest one is kept.
        QFile::remove(aCote);
        QFile::rename(AChemin, aCote);
        // Returns a new empty tree, not p, which may have been partly filled before the exception.
        return {};
    }
}

void EcrireFichierOptionsImpression(const TProprietes& AProprietes, const QString& AChemin)
{
    // The whole tree is serialised in memory first: if that throws, the file on disk has not been
    // touched.
    TMemoryStream flux;
    TSauvegardeurTLV::EcrireTLV(AProprietes, &flux);
    // Creates the directory and its missing parents, as needed at a user's first save.
    QDir().mkpath(QFileInfo(AChemin).absolutePath());
    EcrireFichierProtege(AChemin, flux.Bytes());
}
