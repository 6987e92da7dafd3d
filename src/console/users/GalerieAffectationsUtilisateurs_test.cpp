// The gallery pages of the assignment screen, light and dark, written as PNG: the controller's
// screen with its plannings and the chosen planning's profiles, a data server's screen with its
// planning fixed, a drag in progress with its caption "Changer de profil", and the model chooser.
#include "console/users/AffectationsUtilisateursEssai_test.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using namespace EssaiAffectations;

// Two screens stand side by side: the left one covers 10 to 770, and the right one starts at 790,
// which leaves a gap of 20.
constexpr int32_t GAFLargeurPose = 760;
constexpr int32_t GAFHauteurPose = 420;
constexpr int32_t GAFXDroite = GAFLargeurPose + 30;

// Builds one assignment screen on the bench's data at the common size. The static keeps a
// reference to the application information after the return, but the next call replaces it, so two
// screens from here should not be assumed to share it.
std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> GAFFiche(TBanc& B, TypeGenreApplicationVelloria AGenre,
                                                                              uint32_t APlanning)
{
    static RefPtr<IInformationApplication> info;
    info = TBanc::Information(AGenre);
    std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
        NewObject<TFicheListesAffectationUtilisateurs>(nullptr, B.Gestion.Get(), info.Get(), APlanning));
    f->resize(GAFLargeurPose, GAFHauteurPose);
    f->show();
    // Lets the pending show and layout events run before the caller selects rows or takes the
    // picture.
    QApplication::processEvents();
    return f;
}

void GAFPageEcrans(TCanvas& C)
{
    // Declared before the screens, hence destroyed after them: they receive a raw pointer to its
    // user base manager.
    TBanc b;
    b.Operateur(b.Super);
    b.B.Affectation(b.Lyon, b.Adjoint, b.Vie);
    auto controleur = GAFFiche(b, TypeGenreApplicationVelloria::GAV_AdminControleur, 0);
    controleur->ListePlannings()->SetLignesChoisies({1});
    // Called by hand after the choice, so the profiles shown do not depend on whether setting the
    // rows notifies the screen.
    controleur->SurChangementSelection(controleur->ListePlannings());
    QApplication::processEvents();
    TitreGalerie(C, 10, 10, QStringLiteral("Contrôleur : les plannings administrés, « Lycée Lyon » choisi"));
    PoserFiche(C, *controleur, 10, 30, true);
    // The first screen goes before the operator changes and before GAFFiche replaces the static
    // information it was built with.
    controleur.reset();
    b.Operateur(b.Chef);
    auto serveur = GAFFiche(b, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, b.Lyon);
    TitreGalerie(C, GAFXDroite, 10, QStringLiteral("Serveur de données : son planning fixé, sans liste des plannings"));
    PoserFiche(C, *serveur, GAFXDroite, 30, true);
}

void GAFPageGlisserEtModeles(TCanvas& C)
{
    TBanc b;
    b.Operateur(b.Super);
    // This model gets three user and profile pairs, so it has rows to show once expanded; the
    // archive model below stays empty.
    const uint32_t rentree = b.B.Modele(QStringLiteral("Rentrée"));
    b.B.AffectationModele(rentree, b.Durand, b.Profs);
    b.B.AffectationModele(rentree, b.Martin, b.Vie);
    b.B.AffectationModele(rentree, b.Chef, b.Admin);
    b.B.Modele(QStringLiteral("Archive 2025"));
    auto serveur = GAFFiche(b, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, b.Lyon);
    TitreGalerie(C, 10, 10, QStringLiteral("Glisser en cours : « Durand » vers le profil « Vie scolaire »"));
    PoserFiche(C, *serveur, 10, 30, true);
    // the picture the drag object shows over the pointed profile
    QWidget source;
    // No mouse is involved: the drag object is driven by hand, with a widget that is never shown
    // as both its source and its target.
    TDragControlVelloria glisser(&source, TDragAction::dlaAucun);
    glisser.Title = b->XiUtilisateur()->GetIdentite(b.Durand, 5);
    glisser.DragTarget = &source;
    TContenuMD_AffectationsUtilisateurs* contenu = serveur->ContenuAffectations();
    TListeSelec* liste = serveur->ListeAffectations();
    // Both rows fall back to 0 when nothing matches. The row's kind is tested along with its
    // number, so a profile that has the same number as the user is not mistaken for it. The loop
    // does not stop early: the last match counts.
    int32_t origine = 0, cible = 0;
    for (int32_t l = 0; l < contenu->GetNbLignes(liste); ++l) {
        const TypeContenuLigne c = contenu->GetContenuLigne(l);
        if (c.GenreLigne == TContenuMD_AffectationsUtilisateurs::GenreUtilisateur && c.NumeroRef == b.Durand) origine = l;
        if (c.GenreLigne == TContenuMD_AffectationsUtilisateurs::GenreProfil && c.NumeroRef == b.Vie) cible = l;
    }
    // The permission is stored first, then the content fills in the drag information for that
    // target, and only then is the picture rebuilt from the result.
    glisser.SetAcceptDrag(contenu->AutoriserDepot(liste, {0, origine}, {0, cible}, true));
    contenu->SurInfosGlisser(liste, &glisser, TDragState::dsDragMove, {0, origine}, {0, cible});
    glisser.RecreateImgDrag(&source, TDragState::dsDragMove);
    if (const QImage* i = glisser.ImageGlisser(); i && !i->isNull()) {
        const QPoint p = liste->ListeChoix->mapTo(serveur.get(), QPoint(0, 0));
        // The loop found a content row, while CellRect wants a row of the displayed list, hence
        // the conversion.
        const TRect r = liste->ListeChoix->CellRect(0, liste->LigneContenuEnLigneListe(cible));
        // The form's place on the page, the list's place in the form and the row's top add up.
        // With the list at (5, 40) and a row top of 60, the picture lands at x 10 + 5 + 120 = 135
        // and y 30 + 40 + 60 + 8 = 138.
        C.Draw(10 + p.x() + 120, 30 + p.y() + r.Top + 8, TGraphic(*i));
    }
    // the model chooser, drawn from its own loop, a model chosen
    TitreGalerie(C, GAFXDroite, 10, QStringLiteral("Choix du modèle à appliquer (« Rentrée » déployé)"));
    // Must be set before ChoisirModeleAffectation, whose loop holds this function until the dialog
    // closes. The callback expands the models before choosing row 1, so that index counts the
    // expanded rows, and it ends by closing the dialog, without which the test would wait.
    QuandSelec([&C](TVWSelec* d) {
        auto* m = static_cast<TContenuSelecModeleUtilisateur*>(d->Liste()->GetContenu());
        m->GetTableAff()->ToutDeployer(true);
        d->Liste()->Actualiser(true);
        d->Liste()->SetLignesChoisies({1});
        d->resize(360, 300);
        QApplication::processEvents();
        PoserFiche(C, *d, GAFXDroite, 30, true);
        d->BoutonFermerClick();
    });
    uint32_t modele = 0;
    ChoisirModeleAffectation(modele, b.B.Base.get());
}

} // namespace

TEST(GalerieAffectationsUtilisateurs, WritesTheControllersAndTheDataServersScreens)
{
    ChargerPoliceIcones();
    // The width is 2 * 790 - 20 = 1560, 10 beyond the right screen's edge at 1550; the height of
    // 470 leaves 20 under screens that end at 450.
    EcrirePageGalerie(QStringLiteral("galerie_affectations"), {2 * GAFXDroite - 20, GAFHauteurPose + 50}, GAFPageEcrans, 20);
}

TEST(GalerieAffectationsUtilisateurs, WritesADragInProgressAndTheModelChooser)
{
    ChargerPoliceIcones();
    EcrirePageGalerie(QStringLiteral("galerie_affectations_glisser_modeles"), {2 * GAFXDroite - 20, GAFHauteurPose + 50}, GAFPageGlisserEtModeles, 20);
}
