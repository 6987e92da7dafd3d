// The gallery pages of the directory import, light and dark, written as PNG: the dialog
// disconnected, connected with two classes and a filter, its whole dry run with associated
// columns, and the class chooser over the directory's classes.
#include "console/users/import/FicheImportLDAPEssai_testsupport.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>

using namespace import_ldap_essai;

namespace {

void PoserDialogue(TCanvas& C, int32_t AX, const QString& ATitre, TFicheImportLDAP& AFiche)
{
    TitreGalerie(C, AX, 10, ATitre);
    PoserFiche(C, AFiche, AX, 30);
}

void Associer(TFicheImportLDAP* AFiche)
{
    auto* import = dynamic_cast<TImportUtilisateurs*>(AFiche->ViewBase()->Table());
    if (!import) return;
    AFiche->FrameChamps()->ChoisirChamp(QStringLiteral("uid"), import->GetChampParNomRef(QStringLiteral("Login")));
    AFiche->FrameChamps()->ChoisirChamp(QStringLiteral("sn"), import->GetChampParNomRef(QStringLiteral("Nom")));
}

void PageConnexion(TCanvas& C)
{
    TEnvironnementLDAP env;
    auto deconnecte = env.Fiche();
    PoserDialogue(C, 10, QStringLiteral("Déconnecté"), *deconnecte);
    deconnecte->reject();
    auto connecte = env.Fiche();
    Connecter(connecte.get());
    RepondreChoixClasses({0, 2});   // inetOrgPerson and person
    connecte->CBObjectClass->setCurrentIndex(0);
    connecte->CBObjectClassChange();
    connecte->EditFiltre->setText(QStringLiteral("ou=eleves"));
    connecte->BtnApplyClick();
    PoserDialogue(C, 840, QStringLiteral("Connecté : deux classes et un filtre"), *connecte);
    env.Boites->Reponse = mrNo;
    connecte->reject();
}

void PageSimulation(TCanvas& C)
{
    TEnvironnementLDAP env;
    auto fiche = env.Fiche();
    Connecter(fiche.get());
    ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
    fiche->CBToutVisualiser->SetChecked(true);
    fiche->CBToutVisualiserClick();
    Associer(fiche.get());
    PoserDialogue(C, 10, QStringLiteral("Simulation de toutes les entrées, deux colonnes associées"), *fiche);
    // the class chooser, drawn while it runs, then cancelled
    QTimer::singleShot(0, qApp, [&C] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible()) {
                d->Liste()->BasculerCoche(2, 0);   // person beside inetOrgPerson
                QApplication::processEvents();
                TitreGalerie(C, 840, 10, QStringLiteral("« Sélection des Classes »"));
                PoserFiche(C, *d, 840, 30);
                d->BoutonFermerClick();
                return;
            }
    });
    fiche->CBObjectClass->setCurrentIndex(0);
    fiche->CBObjectClassChange();
    env.Boites->Reponse = mrNo;
    fiche->reject();
}

} // namespace

TEST(GalerieImportLDAP, WritesTheDialogDisconnectedAndConnected)
{
    EcrirePageGalerie(QStringLiteral("galerie_import_ldap"), {1670, 600}, PageConnexion, 20);
}

TEST(GalerieImportLDAP, WritesTheWholeDryRunAndTheClassChooser)
{
    EcrirePageGalerie(QStringLiteral("galerie_import_ldap_simulation"), {1670, 600}, PageSimulation, 20);
}
