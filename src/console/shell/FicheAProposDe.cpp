/*
 * Builds the about box in two stages. The constructor creates the fixed widgets and wires the
 * clicks; a Preparer method then fills and sizes them, so one must run before the box is shown.
 * The three variants meet in PreparerAvecContact, which resets the width, and ConstruireContenu
 * loads texts and pictures before ending in Disposer. That order matters, because the layout
 * measures captions, graphics and visibility already set. FLargeurContenu carries the width
 * through the layout, and LignesServeur carries the server labels into it.
 */
#include "console/shell/FicheAProposDe.h"
#include "console/shell/ImageAS.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/FicheChoixLangue.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/UrlDecomposee.h"
#include <QDate>
#include <algorithm>

VW_RESOURCESTRING(SCaptionAPropos, "A propos");
VW_RESOURCESTRING(SFermerAPropos, "Fermer");
VW_RESOURCESTRING(SPourTouteInformation, "Pour toute information, veuillez contacter :");
VW_RESOURCESTRING(STelephone, "Tél :");
VW_RESOURCESTRING(SEMail, "E-mail :");
VW_RESOURCESTRING(SSiteWeb, "Site web :");
VW_RESOURCESTRING(SCreditsOpenSource, "Crédits aux composants Open Source");
VW_RESOURCESTRING(SCopyrightAPropos, "Copyright © %0:d Velloria Works. Tous droits réservés.");

namespace {

constexpr int32_t LargeurContenuInitiale = 391;
constexpr int32_t HauteurBouton = 25;
constexpr int32_t LargeurBouton = 75;

TVWLabel* NouveauLabel(QWidget* AParent, bool AGras = false, bool ALien = false)
{
    auto* l = new TVWLabel(AParent);
    if (ALien) l->SetLblStyle(TypeLblStyle::lHyperText);
    if (AGras) {
        // The font is changed on a copy, so it takes effect only through SetFont. The assignment
        // replaces the whole style set instead of adding bold to it.
        TFont police = l->Font();
        police.Style = {TFontStyle::fsBold};
        l->SetFont(police);
    }
    return l;
}

// The address as the label shows it: without its web scheme.
QString SansSchema(const QString& AAdresse)
{
    // The prefix is matched without regard to case, and the rest of the address keeps its own. An
    // address with neither scheme comes back unchanged.
    for (const char* schema : {"http://", "https://"})
        if (AAdresse.startsWith(QLatin1String(schema), Qt::CaseInsensitive)) return AAdresse.mid(int(strlen(schema)));
    return AAdresse;
}

} // namespace

TFicheAProposDe::TFicheAProposDe(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetResizeable(false);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    QWidget* c = Contenu();
    Image1 = new TImageAS(c);
    Image1->Center = true;
    PanelCopyRight = new TVWSkinPanel(c);
    Copyright = NouveauLabel(PanelCopyRight);
    ImageIconeProduit = new TImageAS(PanelCopyRight);
    ImageIconeProduit->AutoSize = true;
    ImageIconeProduit->SetGraphic(ChargerPngRessource(QStringLiteral("IconeProduitMD")));
    LabelNomApplication = NouveauLabel(PanelCopyRight, true);
    PanelPropos = new TVWSkinPanel(c);
    PanelInformationsVelloria = new TVWSkinPanel(PanelPropos);
    PanelInfosVelloria = new TVWSkinPanel(PanelInformationsVelloria);
    QWidget* p = PanelInfosVelloria;
    Commentaires = NouveauLabel(p);
    Societe = NouveauLabel(p, true);
    LabelAdresse1 = NouveauLabel(p);
    LabelAdresse2 = NouveauLabel(p);
    LabelTelephone = NouveauLabel(p);
    LabelNoTelephone = NouveauLabel(p, true);
    LabelMail = NouveauLabel(p);
    LabelEMail = NouveauLabel(p, false, true);
    LabelSiteWeb = NouveauLabel(p);
    LabelWeb = NouveauLabel(p, false, true);
    LabelSiteWebML = NouveauLabel(p);
    LabelWebML = NouveauLabel(p, false, true);
    PanelServeur = new TVWSkinPanel(c);
    PanelServeur->hide();
    PanelFermer = new TVWSkinPanel(c);
    BtnFermer = new TVWButton(PanelFermer);
    BtnFermer->setFixedSize(LargeurBouton, HauteurBouton);
    // the flag goes over the picture
    ImageFlagPays = new TImageAS(c);
    ImageFlagPays->AutoSize = true;
    ImageFlagPays->Center = true;
    ImageFlagPays->hide();

    LabelEMail->OnClick = Methode<&TFicheAProposDe::LabelMailClick>(this);
    LabelWeb->OnClick = Methode<&TFicheAProposDe::LabelWebClick>(this);
    LabelWebML->OnClick = Methode<&TFicheAProposDe::LabelWebMLClick>(this);
    BtnFermer->OnClick = Methode<&TFicheAProposDe::BtnFermerClick>(this);
}

void TFicheAProposDe::BtnFermerClick(QObject*)
{
    accept();
}

void TFicheAProposDe::Preparer(IInformationApplication* AInformation)
{
    PreparerAvecContact(AInformation, GetInfosVelloriaWorks(AInformation));
}

void TFicheAProposDe::PreparerAvecContact(IInformationApplication* AInformation, const TypeInfosVelloriaWorks& AContact)
{
    FInformation = AInformation;
    // Disposer only ever widens this value, so each preparation starts again from the scaled
    // minimum; otherwise a second, narrower content would keep the width of the first.
    FLargeurContenu = ScaleSelonDPI(LargeurContenuInitiale);
    ConstruireContenu(AContact);
}

void TFicheAProposDe::PreparerAvecServeur(IInformationApplication* AInformation, const TypeLignesAProposServeur& AServeur)
{
    // Labels from an earlier call go first, or the new lines would be added to the old ones.
    // Deleting a Qt widget also takes it out of its parent, so the panel will not destroy it a
    // second time.
    for (const auto& [libelle, valeur] : LignesServeur) {
        delete libelle;
        delete valeur;
    }
    LignesServeur.clear();
    for (const auto& [libelle, valeur] : AServeur) {
        TVWLabel* l = NouveauLabel(PanelServeur);
        l->SetCaption(libelle);
        TVWLabel* v = NouveauLabel(PanelServeur, true);
        v->SetCaption(valeur);
        LignesServeur.append(qMakePair(l, v));
    }
    PanelServeur->setVisible(!LignesServeur.isEmpty());
    // Runs last because the layout it leads to measures the labels just created. Preparer alone
    // does not touch LignesServeur, so passing an empty list here is what removes an earlier
    // server block.
    Preparer(AInformation);
}

void TFicheAProposDe::ConstruireContenu(const TypeInfosVelloriaWorks& AContact)
{
    setWindowTitle(LoadResString(SCaptionAPropos));
    BtnFermer->SetCaption(LoadResString(SFermerAPropos));
    // Null when the form does not implement IAProposDe; the program picture and the identification
    // icon then stay as they were. The query needs the complete derived object, which does not
    // exist yet while the base constructor runs.
    const RefPtr<IAProposDe> pictures = Interroger<IAProposDe>(static_cast<TComposantInterfacable*>(this));

    // the program's picture
    if (pictures) {
        try {
            std::unique_ptr<TGraphic> image = ChargerJpegRessource(pictures->GetNomImageProgramme());
            // The height is read before the move below empties the pointer. Only the height is
            // settled here, as Disposer stretches the width to the client area.
            Image1->resize(Image1->width(), ScaleSelonDPI(image->Height()));
            Image1->SetGraphic(std::move(image));
            Image1->show();
        } catch (const std::exception&) {
            // A picture that cannot be loaded does not stop the preparation: Image1 is hidden and
            // Disposer starts the panels at the top.
            Image1->SetGraphic(nullptr);
            Image1->hide();
        }
    }

    // the flag of a distribution outside France
    ImageFlagPays->hide();
    // No information means no flag. The image was hidden just before and is shown only once the
    // load has succeeded, so a failed load leaves it hidden.
    if (FInformation && FInformation->GetPaysDistribution() != TypePaysDistribution::FRANCE) {
        try {
            auto drapeau = std::make_unique<TVWPngImage>();
            drapeau->LoadFromResourceName(QStringLiteral("flag") + CodePaysDistribution(FInformation->GetPaysDistribution()));
            ImageFlagPays->SetGraphic(std::move(drapeau));
            ImageFlagPays->show();
        } catch (const std::exception&) {
            ImageFlagPays->SetGraphic(nullptr);
        }
    }

    // the identification line
    if (FInformation) LabelNomApplication->SetCaption(FInformation->GetNomAvecVersion(4, 0));
    Copyright->SetCaption(Format(LoadResString(SCopyrightAPropos), {QDate::currentDate().year()}));
    if (pictures) {
        // The information is tested before the call because an implementation may dereference it,
        // as TFicheAProposDeMD does. Without it the name stays empty and the icon is hidden.
        const QString nom = FInformation ? pictures->GetNomImageIdentification(FInformation.Get()) : QString();
        if (nom.isEmpty()) {
            ImageIconeProduit->SetGraphic(nullptr);
            ImageIconeProduit->hide();
        } else {
            ImageIconeProduit->SetGraphic(ChargerPngRessource(nom));
            ImageIconeProduit->show();
        }
    }

    // the contact block
    Commentaires->SetCaption(LoadResString(SPourTouteInformation));
    Societe->SetCaption(AContact.Nom);
    LabelAdresse1->SetCaption(AContact.Adresse1);
    LabelAdresse2->SetCaption(AContact.Adresse2);
    LabelNoTelephone->SetCaption(AContact.Telephone);
    LabelTelephone->SetCaption(LoadResString(STelephone));
    LabelMail->SetCaption(LoadResString(SEMail));
    const TypeProduitVelloriaWorks produit = FInformation ? FInformation->GetProduit() : TypeProduitVelloriaWorks::PVW_MD;
    // The product's value serves as index into the mail addresses. The bound check gives an empty
    // caption when the table is too short: with 3 entries, value 2 is read and value 3 is not.
    LabelEMail->SetCaption(size_t(produit) < AContact.AdresseMailVOR.size() ? AContact.AdresseMailVOR[size_t(produit)] : QString());
    LabelSiteWeb->SetCaption(LoadResString(SSiteWeb));
    FAdresseWeb = AContact.SiteWEB;
    LabelWeb->SetCaption(SansSchema(AContact.SiteWEB));
    // The empty caption keeps this line a pair like the others, so the credits link lines up in
    // the value column.
    LabelSiteWebML->SetCaption(QString());
    LabelWebML->SetCaption(LoadResString(SCreditsOpenSource));
    Disposer();
}

// Works from the inside out: labels are placed first and may widen FLargeurContenu, then the
// panels are stacked downwards with the final width. A panel sized before both blocks are measured
// could be too narrow.
void TFicheAProposDe::Disposer()
{
    const int32_t ecart = ScaleSelonDPI(5);
    const int32_t marge = ScaleSelonDPI(5);
    const int32_t bord = ScaleSelonDPI(10);

    // the block's lines, an empty address line left out
    int32_t y = 0;
    auto placerLigne = [&](TVWLabel* ALabel, bool AVisible) {
        ALabel->setVisible(AVisible);
        if (!AVisible) return;
        ALabel->move(0, y);
        y += ALabel->height();
    };
    placerLigne(Commentaires, true);
    placerLigne(Societe, true);
    placerLigne(LabelAdresse1, !LabelAdresse1->Caption().trimmed().isEmpty());
    placerLigne(LabelAdresse2, !LabelAdresse2->Caption().trimmed().isEmpty());
    const std::pair<TVWLabel*, TVWLabel*> lignes[] = {
        {LabelTelephone, LabelNoTelephone}, {LabelMail, LabelEMail}, {LabelSiteWeb, LabelWeb}, {LabelSiteWebML, LabelWebML}};
    int32_t largeurLibelles = 0, largeurValeurs = 0;
    // The widest caption must be known before any value is placed. Captions 30, 45, 50 and 0 wide
    // with a gap of 5 put all values at x = 55.
    for (const auto& [libelle, valeur] : lignes) {
        largeurLibelles = std::max(largeurLibelles, libelle->width());
        largeurValeurs = std::max(largeurValeurs, valeur->width());
    }
    for (const auto& [libelle, valeur] : lignes) {
        libelle->move(0, y);
        valeur->move(largeurLibelles + ecart, y);
        y += std::max(libelle->height(), valeur->height());
    }
    const int32_t largeurBloc = std::max({Commentaires->width(), Societe->width(), LabelAdresse1->width(),
                                         LabelAdresse2->width(), largeurLibelles + ecart + largeurValeurs});
    // Unscaled, a block 400 wide gives 400 + 10 + 10 = 420 and widens the box, while one of 350
    // gives 370 and leaves the minimum of 391.
    FLargeurContenu = std::max(FLargeurContenu, largeurBloc + 2 * marge + 2 * ecart);
    // the connected server's block, its captions in a column as the contact block's
    int32_t largeurLibellesServeur = 0, yServeur = marge;
    for (const auto& [libelle, valeur] : LignesServeur) largeurLibellesServeur = std::max(largeurLibellesServeur, libelle->width());
    for (const auto& [libelle, valeur] : LignesServeur) {
        libelle->move(marge, yServeur);
        valeur->move(marge + largeurLibellesServeur + ecart, yServeur);
        yServeur += std::max(libelle->height(), valeur->height());
        FLargeurContenu = std::max(FLargeurContenu, largeurLibellesServeur + ecart + valeur->width() + 2 * marge);
    }

    // the panels, from the top
    const int32_t largeurClient = FLargeurContenu + 2 * bord;
    int32_t haut = 0;
    // isVisibleTo tells whether the image would show once the form does. isVisible would be false
    // here while the form is still closed.
    if (Image1->isVisibleTo(this) && Image1->Graphic()) {
        Image1->setGeometry(0, 0, largeurClient, Image1->height());
        haut = Image1->height();
    }
    if (ImageFlagPays->isVisibleTo(this)) {
        // Read after the geometry is set, since the flag goes 2 pixels inside the top right corner
        // of the picture as drawn. A right edge at 411 and a flag 24 wide give x = 385. Without a
        // picture, an empty rectangle as wide as the client area stands in.
        const TRect dessin = Image1->Graphic() ? Image1->RectDessine() : Bounds(0, 0, largeurClient, 0);
        ImageFlagPays->move(Image1->x() + dessin.Right - 2 - ImageFlagPays->width(), Image1->y() + dessin.Top + 2);
        ImageFlagPays->raise();
    }
    const int32_t hauteurNom = std::max(LabelNomApplication->height(),
                                        ImageIconeProduit->isVisibleTo(this) ? ImageIconeProduit->height() : 0);
    PanelCopyRight->setGeometry(bord - 3, haut, FLargeurContenu, hauteurNom + Copyright->height() + 2 * marge);
    PanelCopyRightPostResize();
    // QRect's bottom is top + height - 1, hence the + 1 wherever a panel follows another: a panel
    // at 0 with height 50 ends at 49, and the next starts at 49 + 1 + 5 = 55.
    int32_t basServeur = PanelCopyRight->geometry().bottom();
    if (!LignesServeur.isEmpty()) {
        PanelServeur->setGeometry(bord, basServeur + 1 + ecart, FLargeurContenu, yServeur + marge);
        basServeur = PanelServeur->geometry().bottom();
    }
    PanelPropos->setGeometry(bord, basServeur + 1 + ecart, FLargeurContenu, y + 2 * marge);
    PanelInformationsVelloria->setGeometry(marge, marge, FLargeurContenu - 2 * marge, y);
    PanelInfosVelloria->setGeometry(0, 0, FLargeurContenu - 2 * marge, y);
    PanelFermer->setGeometry(0, PanelPropos->geometry().bottom() + 1 + ecart, largeurClient, BtnFermer->height());
    BtnFermer->move(largeurClient - bord - BtnFermer->width(), 0);
    const int32_t hauteurClient = PanelFermer->geometry().bottom() + 1 + ecart;
    Contenu()->resize(largeurClient, hauteurClient);
    // The 2 extra pixels leave room for the 1 pixel border set in the constructor, on both sides.
    setFixedSize(largeurClient + 2, hauteurClient + 2);
}

void TFicheAProposDe::PanelCopyRightPostResize()
{
    const int32_t ecart = ScaleSelonDPI(5);
    const int32_t largeur = FLargeurContenu + 2 * ScaleSelonDPI(10) - PanelCopyRight->x();
    const int32_t hauteurNom = std::max(LabelNomApplication->height(),
                                        ImageIconeProduit->isVisibleTo(this) ? ImageIconeProduit->height() : 0);
    const int32_t marge = ScaleSelonDPI(5);
    LabelNomApplication->move((largeur - LabelNomApplication->width()) / 2, marge + (hauteurNom - LabelNomApplication->height()) / 2);
    // Placed from the name's new x, so the name has to move first. The name alone is centred and
    // the icon hangs to its left.
    ImageIconeProduit->move(LabelNomApplication->x() - ecart - ImageIconeProduit->width(),
                            marge + (hauteurNom - ImageIconeProduit->height()) / 2);
    Copyright->move((largeur - Copyright->width()) / 2, marge + hauteurNom);
}

void TFicheAProposDe::LabelWebClick(QObject*)
{
    // The caption has lost its scheme, so the stored address is preferred.
    OuvrirUrl(FAdresseWeb.isEmpty() ? LabelWeb->Caption() : FAdresseWeb);
}

void TFicheAProposDe::LabelMailClick(QObject*)
{
    OuvrirUrl(QStringLiteral("mailto:") + LabelEMail->Caption());
}

void TFicheAProposDe::LabelWebMLClick(QObject*)
{
    AfficherMentionsLegales(0, FInformation ? FInformation->GetNomAvecVersion(4, 0) : QString());
}
