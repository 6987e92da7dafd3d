#pragma once
// The settings of one print run, kept in property trees so that a user's choices come back at the
// next print: the report's options (orientation, header and footer, margins, n-up copies, preview
// zoom), each printable's (title, fonts, text margins, gutters, notes) and each target's (printer,
// image, PDF with its protection, PDF file, postal mail). Lengths are kept with their unit and
// turned into device pixels through the converter of the generation in progress.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "printing/ConvertisseurUnitesImp.h"
#include "serialisation/Proprietes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QPageLayout;

enum class TypeGestionRenvoisImp : uint8_t { impRenvoisAucun, impRenvoisSousBloc, impRenvoisApresPage, impRenvoisCumulesALaFin };
enum class TypeFormatDocument : uint8_t { impA5, impA4, impA3, impPersonnalise };
enum class TypeUniteImageImp : uint8_t { imgMillimetre, imgPixel };
// Percent, 20 to 240.
using TypeZoom = uint8_t;
// TAlignment: left, right, centre.
constexpr int32_t taLeftJustify = 0;
constexpr int32_t taRightJustify = 1;
constexpr int32_t taCenter = 2;

// Four lengths at the positions 0 left, 1 top, 2 right, 3 bottom (even: horizontal), in one unit.
class TMargesBase
{
public:
    virtual ~TMargesBase() = default;
    TypeUniteImp Unite() const { return FUnite; }
    void SetUnite(TypeUniteImp AUnite) { FUnite = AUnite; }
    double Valeur(int32_t APosition) const { return FVals[size_t(APosition & 3)]; }
    void SetValeur(int32_t APosition, double AValeur) { FVals[size_t(APosition & 3)] = AValeur; }
    // In device pixels of the given converter (the generation's).
    int32_t GetPixels(int32_t APosition, const TConvertisseurUnitesImp& AConvertisseur) const;
    // Stores pixels at that position and makes the whole object's unit pixels (the other values
    // are not converted).
    void SetPixels(int32_t APosition, int32_t APixels);
    void Assign(const TMargesBase& ASource);

protected:
    std::array<double, 4> FVals{};
    TypeUniteImp FUnite = TypeUniteImp::impCentimetre;
};

class TMarges : public TMargesBase
{
public:
    double Gauche() const { return FVals[0]; }
    void SetGauche(double V) { FVals[0] = V; }
    double Haut() const { return FVals[1]; }
    void SetHaut(double V) { FVals[1] = V; }
    double Droite() const { return FVals[2]; }
    void SetDroite(double V) { FVals[2] = V; }
    double Bas() const { return FVals[3]; }
    void SetBas(double V) { FVals[3] = V; }
    double EnMillimetres(double AValeur, bool AEstHorizontale, const TConvertisseurUnitesImp& AConvertisseur) const;
    double GetMillimetres(int32_t APosition, const TConvertisseurUnitesImp& AConvertisseur) const
    {
        return EnMillimetres(Valeur(APosition), APosition % 2 == 0, AConvertisseur);
    }
};

class TGouttieres : public TMargesBase
{
public:
    double Horizontal() const { return FVals[0]; }
    void SetHorizontal(double V) { FVals[0] = V; }
    double Vertical() const { return FVals[1]; }
    void SetVertical(double V) { FVals[1] = V; }
};

class TMargeVerticale : public TMargesBase
{
public:
    double Vertical() const { return FVals[1]; }
    void SetVertical(double V) { FVals[1] = V; }
};

class TMargesHautEtBas : public TMargesBase
{
public:
    double Haut() const { return FVals[1]; }
    void SetHaut(double V) { FVals[1] = V; }
    double Bas() const { return FVals[3]; }
    void SetBas(double V) { FVals[3] = V; }
};

class TPoliceImpression
{
public:
    TypePica TailleSouhaitee = 8;
    TypePica TailleMin = 5;
    QString  Nom = QStringLiteral("Arial");

    int32_t TailleSouhaiteeEnPixels(const TConvertisseurUnitesImp& AConvertisseur, int32_t ADelta = 0) const;
    int32_t TailleMinEnPixels(const TConvertisseurUnitesImp& AConvertisseur) const;
    void Assign(const TPoliceImpression& ASource) { *this = ASource; }
    void LireProps(const TProprietes& AProprietes);
    void EcrireProps(TProprietes& AProprietes) const;
};

class TRenduTitre
{
public:
    TPoliceImpression Police;
    TFontStyles       StylePolice;
    int32_t           Alignement = taLeftJustify;
    TMargeVerticale   MargeTitre;
    TMargeVerticale   MargeSousTitre;
};

class TRenduImage
{
public:
    TypeFormatDocument FormatDocument = TypeFormatDocument::impA4;
    TSize TailleDocumentPersonnalise() const { return FTailleDocumentPersonnalise; }
    // The width is only capped, the height only raised.
    void SetTailleDocumentPersonnaliseX(int32_t AValeur);
    void SetTailleDocumentPersonnaliseY(int32_t AValeur);
    TypeUniteImageImp UniteDocumentPersonnalise = TypeUniteImageImp::imgPixel;
    int32_t TailleMaxDocPerso() const { return FTailleMaxDocPerso; }
    int32_t TailleMinDocPerso() const { return FTailleMinDocPerso; }

    // Screen pixels.
    TSize TailleDocumentPixel() const;
    // Tenths of a millimetre.
    TSize TailleDocumentMM() const;
    TSize TailleDocumentPersonnaliseMM() const;
    // The format, the custom size and its unit (not the limits).
    void Assign(const TRenduImage& ASource);

private:
    TSize   FTailleDocumentPersonnalise{1024, 768};
    int32_t FTailleMaxDocPerso = 3000;
    int32_t FTailleMinDocPerso = 100;
};

// The target options. Reading and writing go through property trees; a copy is made from an
// object of the same class or of a descendant (else EInvalidCast).
class TOptionsCible
{
public:
    TOptionsCible();
    virtual ~TOptionsCible();

    TMarges& MargesNonImprimable() { return FMargesNonImprimable; }
    const TMarges& MargesNonImprimable() const { return FMargesNonImprimable; }
    bool UnDocumentParRessource = false;
    bool DeclencherAlerteCible = false;
    int32_t LimiteAlerteCible = 0;

    virtual void LireProps(const TProprietes& AProprietes);
    virtual void EcrireProps(TProprietes& AProprietes) const;
    virtual void Assign(const TOptionsCible& ASource);

protected:
    TMarges FMargesNonImprimable;
};

class TOptionsCibleImprimante : public TOptionsCible
{
public:
    TOptionsCibleImprimante();

    int32_t  NbCopies = 1;
    uint16_t FormatPapier = 0;   // 0: the printer's
    bool     CopiesTriees = false;
    uint16_t Qualite = 0;        // 0: the printer's
    // Paper names with their codes.
    const std::vector<std::pair<QString, uint16_t>>& FormatPapierDisponible() const { return FFormatPapierDisponible; }
    std::vector<std::pair<QString, uint16_t>>& FormatPapierDisponible() { return FFormatPapierDisponible; }
    bool NoirEtBlanc = false;
    bool LisibiliteNoirEtBlanc = false;

    // The default printer's non-printable margins, the same on opposite sides; 0 without printer.
    void CalculerMargesNonImprimable();
    // The margins measured on a printer's page layout by a converter on that printer.
    static void MargesNonImprimablesDepuis(TMarges& AMarges, const QPageLayout& ALayout,
                                           const TConvertisseurUnitesImp& AConvertisseur);

    void LireProps(const TProprietes& AProprietes) override;
    void EcrireProps(TProprietes& AProprietes) const override;
    void Assign(const TOptionsCible& ASource) override;

private:
    std::vector<std::pair<QString, uint16_t>> FFormatPapierDisponible;
};

class TOptionsCibleImage : public TOptionsCible
{
public:
    TOptionsCibleImage();
    TRenduImage& RenduImage() { return FRenduImage; }
    const TRenduImage& RenduImage() const { return FRenduImage; }

    void LireProps(const TProprietes& AProprietes) override;
    void EcrireProps(TProprietes& AProprietes) const override;

protected:
    TRenduImage FRenduImage;
};

class TOptionsCibleAvecProtectionPDF : public TOptionsCibleImage
{
public:
    bool    PDFModifiable = false;
    bool    PDFImprimable = true;
    bool    PDFProtegeParMdp = false;
    bool    AutorisePDFImprimable = true;
    QString PDFMotDePasse;
    bool    InclurePolices = false;

    // The password is read enciphered ("PDFMdPChiffre"), or in clear from an older tree ("PDFMdP").
    void LireProps(const TProprietes& AProprietes) override;
    // The password is written enciphered under the user's key; a clear one is removed from the tree.
    void EcrireProps(TProprietes& AProprietes) const override;
    void Assign(const TOptionsCible& ASource) override;
};

class TOptionsCiblePDF : public TOptionsCibleAvecProtectionPDF
{
public:
    TOptionsCiblePDF();
    QString Repertoire;
    bool    OuvertureDossier = false;
    bool    OuvertureFichier = false;
    bool    ConfirmationRepertoire = true;

    void LireProps(const TProprietes& AProprietes) override;
    void EcrireProps(TProprietes& AProprietes) const override;
    void Assign(const TOptionsCible& ASource) override;
};

class TOptionsCibleMaileva : public TOptionsCibleImage
{
public:
    TOptionsCibleMaileva();
};

class TOptionsRapport
{
public:
    TOptionsRapport();
    virtual ~TOptionsRapport() = default;

    bool DebugTrace = false;
    bool DebugRectCanvas = false;
    TPrinterOrientation Orientation = TPrinterOrientation::poLandscape;
    TypeZoom GetZoomApercu(TPrinterOrientation AOrientation) const { return FZoomApercu[size_t(AOrientation)]; }
    void SetZoomApercu(TPrinterOrientation AOrientation, TypeZoom AZoom);
    QString NomDuJob;
    int32_t _CategorieImpression = 0;
    bool AvecDate = true;
    bool AvecPage = true;
    bool AvecBase = false;
    bool AvecPhoto = false;
    uint32_t NumeroPhoto = 0;
    bool AvecNomEtab = true;
    QString EnteteGauche;
    bool AvecPied = true;
    QStringList Pied;
    TMarges MargesPage;
    TMargesHautEtBas TaillesEnteteEtPied;
    TPoliceImpression PoliceEntete;
    TPoliceImpression PolicePied;
    TMargeVerticale MargePiedPage;
    QString NomBase;
    QString NomProduit;
    int32_t NbRepetitionsPourMassicotage = 1;
    TGouttieres GouttieresMassicotage;
    bool InterdireSortie = false;
    bool VersionTemporaireOrigineClientServeur = false;
    bool AvecCopyright = true;
    bool IgnorerVWMessages = false;
    bool GraphicModeAdvanced = false;
    bool GestionRectoVerso = false;

    virtual void LireProps(const TProprietes& AProprietes);
    virtual void EcrireProps(TProprietes& AProprietes) const;
    bool EnTetePagePresente() const;

private:
    std::array<TypeZoom, 2> FZoomApercu{100, 100};
};

class TOptionsImprimable
{
public:
    TOptionsImprimable();
    virtual ~TOptionsImprimable() = default;

    bool RenvoisSontDelegues = false;
    TRenduTitre RenduTitre;
    QString Titre;
    TGouttieres GouttieresBlocs;
    TMarges MargesTexte;
    TPoliceImpression Police;
    bool EstRenvoisParBloc = false;
    TypeGestionRenvoisImp GestionRenvois = TypeGestionRenvoisImp::impRenvoisAucun;
    TPoliceImpression PoliceCommentaire;
    TMargeVerticale MargeCommentaire;
    uint32_t IdentModelePied = 0;
    uint32_t IdentModeleEnteteEtab = 0;

    virtual void LireProps(const TProprietes& AProprietes);
    virtual void EcrireProps(TProprietes& AProprietes) const;
};

// The file where a user's print options are kept: readable and writable by its owner only.
QString CheminFichierOptionsImpression();
// Reads the tree saved in the file; an empty tree when the file is absent or unreadable (the
// unreadable file is set aside with the suffix ".illisible", never overwritten with less).
TProprietes LireFichierOptionsImpression(const QString& AChemin = CheminFichierOptionsImpression());
void EcrireFichierOptionsImpression(const TProprietes& AProprietes,
                                    const QString& AChemin = CheminFichierOptionsImpression());
