// The tab strip of an entity's pages: the tabs' pictures, fills, captions and heights, the
// object shown after an activation, and the login asked before a page of a locked entity.
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "console/shell/EntitesEssai_testsupport.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "testing/ModeAffichage.h"
#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using G = TRecordedPrimitive::Genre;

// The shades differ from one another, so a fill taken from the wrong member of the set fails the
// colour comparisons.
const TJeuxCouleurs Jeu{HtmlColor(0xBBDDFF), HtmlColor(0x6699CC), HtmlColor(0x224488), HtmlColor(0x112244), QStringLiteral("Bleu")};

// One entity with a tab with picture, one without, and one with two sub-pages.
struct StripAS : ::testing::Test
{
    // The colour set and the handler are in place before the collection is assigned, and the
    // window is shown last, once the strip has its tabs.
    StripAS()
    {
        Entite.reset(NewObject<TEntiteEssai>(uint8_t(3), [this](TEntiteEssai* AEntite) {
            auto* collection = new TCollectionAffichage();
            Image = NewObject<TOngletAS>(collection, QStringLiteral("Image"), AEntite);
            Image->SetLibelle(QStringLiteral("Paramètres"));
            Image->SetImage(QStringLiteral("Information"));
            Texte = NewObject<TOngletAS>(collection, QStringLiteral("Texte"), AEntite);
            Texte->SetLibelle(QStringLiteral("Utilisateurs"));
            Pages = NewObject<TOngletAS>(collection, QStringLiteral("Pages"), AEntite);
            Pages->SetLibelle(QStringLiteral("Journaux"));
            // The two sub-pages go into the collection of the Pages tab, not into the entity's
            // own, so the strip has three tabs and not five.
            Sous1 = NewObject<TAffichageAS>(Pages->SousCollection(), QStringLiteral("Sous1"), AEntite);
            Sous2 = NewObject<TAffichageAS>(Pages->SousCollection(), QStringLiteral("Sous2"), AEntite);
            return collection;
        }));
        Fenetre.resize(220, 400);
        Strip = new TVWControleCollectionAffichageAS(&Fenetre);
        Strip->setGeometry(0, 0, 220, 400);
        Strip->JeuCouleurs = Jeu;
        Strip->OnActivationPageAS = TNotifyActionObjetAffichage::De<&StripAS::SurActivation>(this);
        Strip->AffecterCollection(Entite->CollectionAffichage);
        Fenetre.show();
    }
    // Keeps the identifiers in the order they were reported; a test that compares the whole list
    // clears it first.
    void SurActivation(TVWControleCollectionAffichage*, TObjetAffichage* AObjet) { Montres << AObjet->Identifiant(); }
    // The cast holds because the strip's constructor installs a factory that creates
    // TGraphicOngletAS. A page without a tab gives null, as a hidden page does after a rebuild.
    TGraphicOngletAS* Onglet(TObjetAffichage* AObjet) const { return static_cast<TGraphicOngletAS*>(Strip->TrouverOnglet(AObjet)); }
    // Draws the tab on a recording canvas of its own size, so the result lists the drawing calls
    // in the order they were made and no pixels need reading.
    std::vector<TRecordedPrimitive> Dessin(TObjetAffichage* AObjet) const
    {
        TGraphicOngletAS* onglet = Onglet(AObjet);
        TRecordingCanvas canvas(Bounds(0, 0, onglet->width(), onglet->height()));
        onglet->Dessiner(canvas);
        return canvas.Primitives();
    }

    // Declared before the window, so it is destroyed after it: the strip, a child of the window,
    // goes while the pages its tabs point to still exist.
    std::unique_ptr<TEntiteEssai, FreeObjectDeleter> Entite;
    TOngletAS* Image = nullptr;
    TOngletAS* Texte = nullptr;
    TOngletAS* Pages = nullptr;
    TAffichageAS* Sous1 = nullptr;
    TAffichageAS* Sous2 = nullptr;
    QWidget Fenetre;
    TVWControleCollectionAffichageAS* Strip = nullptr;
    QStringList Montres;
};

// Returns the earliest primitive of any of the given kinds, whatever the order of the kinds. The
// pointer leads into the caller's vector, which therefore has to be kept in a variable while the
// result is used.
const TRecordedPrimitive* Premier(const std::vector<TRecordedPrimitive>& APrimitives, std::initializer_list<G> AGenres)
{
    for (const TRecordedPrimitive& p : APrimitives)
        for (G g : AGenres)
            if (p.Type == g) return &p;
    return nullptr;
}

} // namespace

TEST_F(StripAS, ThePictureIsCutInThreeStatesAndChosenByTheTabsState)
{
    ASSERT_NE(Image->Image(0), nullptr);
    for (int e = 0; e < 3; ++e) EXPECT_FALSE(Image->Image(e)->Empty()) << e;
    EXPECT_EQ(Image->Image(0)->Height(), Image->Image(2)->Height());

    struct Cas { const char* quoi; TObjetAffichage* courant; bool survol; bool ongletActif; bool stripActif; int etat; };
    // The current page is Texte in every row but the first, so a state of 2 in the hovered row can
    // come only from the hover. The last row keeps the hover and disables the strip, which must
    // give 1.
    const Cas cas[] = {
        {"courant", Image, false, true, true, 2},
        {"normal", Texte, false, true, true, 0},
        {"survolé", Texte, true, true, true, 2},
        {"onglet inactif", Texte, false, false, true, 1},
        {"bande inactive", Texte, false, true, false, 1},
    };
    for (const Cas& c : cas) {
        // The strip is enabled again before each activation, because an earlier row may have left
        // it disabled.
        Strip->SetEnabled(true);
        ActiverObjetAffichage(c.courant, false, ActivationProgramme);
        TGraphicOngletAS* onglet = Onglet(Image);
        if (c.survol) onglet->EntreeSouris();
        Strip->SetEnabled(c.stripActif);
        onglet->setEnabled(c.ongletActif && c.stripActif);
        EXPECT_EQ(onglet->EtatImage(), c.etat) << c.quoi;
        const auto dessin = Dessin(Image);
        const TRecordedPrimitive* image = Premier(dessin, {G::Draw, G::StretchDraw});
        ASSERT_NE(image, nullptr) << c.quoi;
        // Compares addresses: the tab has to draw the very picture that the page returns for this
        // state, not an equal copy.
        EXPECT_EQ(image->Graphique, Image->Image(c.etat)) << c.quoi;
        EXPECT_EQ(image->Rect.Left, 0) << c.quoi;
        // The hover is ended so that the next row starts from a tab that is not hovered.
        if (c.survol) onglet->SortieSouris();
    }
    Strip->SetEnabled(true);
}

TEST_F(StripAS, CurrentAndHoveredTabsAreRoundedFillsOfTheColourSet)
{
    ActiverObjetAffichage(Image, false, ActivationProgramme);
    TGraphicOngletAS* texte = Onglet(Texte);
    texte->EntreeSouris();
    struct Cas { const char* quoi; TObjetAffichage* objet; std::optional<TColor> arrondi; TColor police; };
    // One tab for each state at the same moment: Image is current, Texte is hovered, and Pages is
    // neither and so must have no rounded path.
    const Cas cas[] = {
        {"courant", Image, Jeu.CouleurFoncee, clWhite},
        {"survolé", Texte, Jeu.CouleurClaire, CouleurTexte(true)},
        {"normal", Pages, std::nullopt, CouleurTexte(true)},
    };
    for (const Cas& c : cas) {
        TGraphicOngletAS* onglet = Onglet(c.objet);
        const auto dessin = Dessin(c.objet);
        ASSERT_FALSE(dessin.empty());
        // The flat background must be the first call recorded; painted after the rounded fill, it
        // would cover it.
        EXPECT_EQ(dessin[0].Type, G::FillRect) << c.quoi;
        EXPECT_EQ(dessin[0].Brush.Color, CouleurFond()) << c.quoi;
        EXPECT_EQ(dessin[0].Rect, Bounds(0, 0, onglet->width(), onglet->height())) << c.quoi;
        const TRecordedPrimitive* chemin = Premier(dessin, {G::FillPathGP});
        if (!c.arrondi) {
            EXPECT_EQ(chemin, nullptr) << c.quoi;
        } else {
            ASSERT_NE(chemin, nullptr) << c.quoi;
            EXPECT_EQ(chemin->Brosse.Couleur, CouleurGP(*c.arrondi, 0)) << c.quoi;
            EXPECT_TRUE(chemin->Reglages.EstAntiCrenele()) << c.quoi;
            // The path is rebuilt from the tab's own size and the scaled radius, so the check
            // holds at any screen scale.
            EXPECT_EQ(chemin->Chemin, CheminArrondi(Bounds(0, 0, onglet->width(), onglet->height()), ScaleSelonDPI(8))) << c.quoi;
        }
        const TRecordedPrimitive* texteDessine = Premier(dessin, {G::TextOut, G::TextRect});
        ASSERT_NE(texteDessine, nullptr) << c.quoi;
        EXPECT_EQ(texteDessine->Font.Color, c.police) << c.quoi;
        EXPECT_TRUE(texteDessine->Font.Style.EstVide()) << c.quoi;
        EXPECT_EQ(texteDessine->Font.Size(), 10) << c.quoi;
    }
    texte->SortieSouris();
}

TEST_F(StripAS, CaptionRectangleAndHeightFollowThePicture)
{
    // The pair covers both branches of the picture test: Image has one, while Texte has none, so
    // its expected caption offset is 0 and only the text decides its height.
    for (TOngletAS* objet : {Image, Texte}) {
        TGraphicOngletAS* onglet = Onglet(objet);
        const TVWPngImage* image = objet->Image(0);
        const int32_t largeurImage = image ? image->Width() : 0;
        const int32_t hauteurImage = image ? image->Height() : 0;
        TRecordingCanvas canvas;
        // The text height below depends on the canvas's font, so the tab's font is applied before
        // the rectangle is asked for.
        onglet->AppliquerPolice(canvas);
        const TRect rect = onglet->GetRectLibelle(canvas);
        EXPECT_EQ(rect.Left, int32_t(std::trunc(largeurImage * 1.1))) << objet->Identifiant().toStdString();
        // The left offset cancels out: left + (width - left - margin) = width - margin, so both
        // tabs end their caption at the same place, with or without a picture.
        EXPECT_EQ(rect.Right, onglet->width() - ScaleSelonDPI(8)) << objet->Identifiant().toStdString();
        EXPECT_EQ(rect.Height(), 3 * canvas.TextHeight(QStringLiteral("0"))) << objet->Identifiant().toStdString();
        const int32_t attendue = std::max(int32_t(std::trunc(hauteurImage * 1.1)), rect.Height());
        EXPECT_EQ(onglet->GetLargeur(0), attendue) << objet->Identifiant().toStdString();
        // The laid-out tab is at least 40 high: a measure of 36 gives 40, and one of 52 stays 52.
        EXPECT_EQ(onglet->height(), std::max(40, attendue)) << objet->Identifiant().toStdString();
        // a tab without picture draws none and starts its caption at the left edge
        const auto dessin = Dessin(objet);
        EXPECT_EQ(Premier(dessin, {G::Draw, G::StretchDraw}) != nullptr, image != nullptr) << objet->Identifiant().toStdString();
        const TRecordedPrimitive* texte = Premier(dessin, {G::TextOut, G::TextRect});
        ASSERT_NE(texte, nullptr);
        EXPECT_EQ(texte->Rect.Left, rect.Left) << objet->Identifiant().toStdString();
        EXPECT_EQ(texte->Texte, objet->Libelle());
    }
    // the tabs follow the collection's order from the top
    EXPECT_LT(Onglet(Image)->y(), Onglet(Texte)->y());
    // Strict comparisons of the tops also rule out two tabs placed at the same height.
    EXPECT_LT(Onglet(Texte)->y(), Onglet(Pages)->y());
}

TEST_F(StripAS, ATabWithVisibleSubPagesShowsItsCurrentSubPage)
{
    // The current sub-page is set directly on the inner collection, and the list is cleared
    // afterwards so that only the click counts.
    Pages->SousCollection()->SetObjetAffichageCourant(Sous1);
    Montres.clear();
    Onglet(Pages)->Clic();
    // Two levels are checked: the entity's collection has the tab's page as current, while the
    // handler receives the sub-page inside it.
    EXPECT_EQ(Entite->CollectionAffichage->ObjetAffichageCourant(), Pages);
    EXPECT_EQ(Montres, QStringList{QStringLiteral("Sous1")});
    // another sub-page made current shows at the next activation
    ActiverObjetAffichage(Sous2, true, ActivationProgramme);
    // The tab is already current here, so this click reports something only because PeutReactiver
    // returns true.
    Onglet(Pages)->Clic();
    EXPECT_EQ(Montres.last(), QStringLiteral("Sous2"));
    // hidden sub-pages: the tab's own page
    TSetupObjetAffichage::SetVisible(Sous1, false);
    TSetupObjetAffichage::SetVisible(Sous2, false);
    Onglet(Pages)->Clic();
    EXPECT_EQ(Montres.last(), QStringLiteral("Pages"));
}

TEST_F(StripAS, AClickOnAPageOfALockedEntityAsksTheLoginFirst)
{
    // Image is made current while the entity is still unlocked, so this step does not add to the
    // login count checked below.
    ActiverObjetAffichage(Image, false, ActivationProgramme);
    Entite->Verrouille = true;
    Montres.clear();
    Entite->LoginAccepte = false;
    Onglet(Texte)->Clic();
    EXPECT_EQ(Entite->DemandesLogin, 1);
    // A refused login must leave everything as it was: the same current page, and nothing sent to
    // the handler.
    EXPECT_EQ(Entite->CollectionAffichage->ObjetAffichageCourant(), Image);
    EXPECT_TRUE(Montres.isEmpty());
    Entite->LoginAccepte = true;
    Onglet(Texte)->Clic();
    // The count goes from 1 to 2: the earlier refusal is not remembered, and the second click asks
    // again.
    EXPECT_EQ(Entite->DemandesLogin, 2);
    EXPECT_EQ(Entite->CollectionAffichage->ObjetAffichageCourant(), Texte);
    EXPECT_EQ(Montres, QStringList{QStringLiteral("Texte")});
}

TEST_F(StripAS, TheEntitysCallsRebuildAndDisableTheStrip)
{
    // The strip is driven through the interface alone, the way the entity reaches it.
    RefPtr<IControleAffichageEntite> controle(Strip);
    Entite->ControleAffichage = controle;
    TSetupObjetAffichage::SetVisible(Texte, false);
    controle->ReconstruireOnglets();
    // Three pages less the hidden one leave two tabs; the rebuild has to drop the tab, not just
    // hide it.
    EXPECT_EQ(Strip->Onglets().size(), 2);
    EXPECT_EQ(Strip->TrouverOnglet(Texte), nullptr);
    controle->SetEnabled(false);
    EXPECT_FALSE(Strip->isEnabled());
    // Disabling reaches further than the widget: the collection is left without a current page.
    EXPECT_EQ(Entite->CollectionAffichage->ObjetAffichageCourant(), nullptr);
    // The entity outlives the strip in the fixture, so its reference to the strip is dropped
    // before the strip is destroyed.
    Entite->ControleAffichage = nullptr;
}

TEST_F(StripAS, HoveredTabsCaptionReadsOnItsLightFillInTheDarkMode)
{
    const ModeAffichage sombre(true);
    ActiverObjetAffichage(Image, false, ActivationProgramme);
    Onglet(Texte)->EntreeSouris();
    // the light shade under the hover, the dark shade under the current tab
    for (const auto& [objet, fond] : {std::pair{static_cast<TObjetAffichage*>(Texte), Jeu.CouleurClaire},
                                      std::pair{static_cast<TObjetAffichage*>(Image), Jeu.CouleurFoncee}}) {
        const auto dessin = Dessin(objet);
        const TRecordedPrimitive* texte = Premier(dessin, {G::TextOut, G::TextRect});
        ASSERT_NE(texte, nullptr);
        EXPECT_GE(RapportContraste(fond, texte->Font.Color), 4.5) << objet->Identifiant().toStdString();
    }
}

TEST_F(StripAS, CaptionsKeepClearOfTheTabsRightEdge)
{
    // the main window's strip: a caption that would reach the edge of the current tab's rounded
    // fill wraps before it, as the longer ones do
    Strip->setGeometry(0, 0, ScaleSelonDPI(180), 400);
    ActiverObjetAffichage(Image, false, ActivationProgramme);
    const int32_t marge = ScaleSelonDPI(8);
    // Renders the tab with the given caption. The tab is looked up after the rebuild, so no
    // pointer from before it is used.
    const auto rendu = [&](const QString& ALibelle) {
        Image->SetLibelle(ALibelle);
        Strip->ReconstruireOnglets();
        return Onglet(Image)->grab().toImage();
    };
    // The rendering with an empty caption is the reference: fill and picture are the same in both
    // images, so every pixel that differs belongs to the caption.
    const QImage sans = rendu(QString());
    for (const char* libelle : {"Journal des opérations", "Utilisateurs connectés", "Paramètres d'envoi des e-mails",
                                "Mise à jour automatique", "Administration à distance", "Connexion au contrôleur"}) {
        const QImage avec = rendu(QString::fromUtf8(libelle));
        // The pixel loops use the same coordinates in both images. The sizes can match because the
        // caption area is three lines high whatever the text.
        ASSERT_EQ(avec.size(), sans.size()) << libelle;
        // The limits start crossed, so a caption that draws nothing leaves droite at -1 and fails
        // the check after the loops instead of passing unnoticed.
        int32_t gauche = avec.width(), droite = -1;
        for (int32_t y = 0; y < avec.height(); ++y)
            for (int32_t x = 0; x < avec.width(); ++x)
                if (avec.pixel(x, y) != sans.pixel(x, y)) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        ASSERT_GE(droite, 0) << libelle;
        // In a tab 180 wide with a margin of 8, the last caption pixel may be at 171 at most.
        EXPECT_LT(droite, avec.width() - marge) << libelle;
        EXPECT_GE(gauche, Image->Image(0)->Width()) << libelle;
    }
}
