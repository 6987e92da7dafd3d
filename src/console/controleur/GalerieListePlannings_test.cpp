// The gallery pages of the list of plannings, light and dark, written as PNG: the page with its
// plannings grouped by machine and their diodes, the context menu of a planning whose service is
// installed, and what an operator without the rights reads.
#include "console/controleur/ContenuServeurDonneesEssai_test.h"
#include "console/controleur/FrameASListeServeurDonnees.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>
#include <memory>

using E = TypeEtatServeurAdministre;

namespace {

// The operator function captures the bench by reference and reads its operator at each call, so
// the bench must outlive the returned page, and replacing B.Operateur changes what a live page
// would see. The page comes back already sized and shown, owned by the caller.
std::unique_ptr<TFrameASListeServeurDonneesModeLanceur> Page(TBancContenuPlannings& B, QSize ATaille)
{
    TypeParametresFrameASListeServeurDonneesMD p;
    p.GestionBaseUtilisateurs = B.Gestion.Get();
    p.InstanciateurParametresServiceNT = B.Instanciateur.Get();
    p.StockageParametresConnexionClient = B.Connexion.Get();
    p.CheminCompletExecutableServeur = QStringLiteral("/opt/velloria/bin/ServeurMD");
    p.Registre = B.Registre.Get();
    p.Operateur = [&B] { return B.Operateur.get(); };
    p.NomMachineLocale = QStringLiteral("console.lycee.fr");
    auto page = std::make_unique<TFrameASListeServeurDonneesModeLanceur>(nullptr, nullptr, p);
    // A fixed answer keeps the picture independent of the account that runs the test.
    page->EstAdministrateurSysteme = [] { return false; };
    page->resize(ATaille);
    page->show();
    return page;
}

void PagePlannings(TCanvas& C)
{
    TBancContenuPlannings b;
    const uint32_t admin = b.B.Groupe(QStringLiteral("Administration"), TypeGenreAutorisation::GA_Admin);
    const uint32_t durand = b.B.Utilisateur(QStringLiteral("adurand"));
    const uint32_t martin = b.B.Utilisateur(QStringLiteral("emartin"));
    // This machine name differs from the ones below, and from the page's local machine, only by
    // the case of its letters. The next plannings add an empty machine name and another host.
    const uint32_t hugo = b.Planning(QStringLiteral("Lycée Victor Hugo"), QStringLiteral("CONSOLE.lycee.fr"));
    const uint32_t zola = b.Planning(QStringLiteral("Collège Zola"), QStringLiteral("console.lycee.fr"), TypeEtatServeur::ES_Lance);
    const uint32_t curie = b.Planning(QStringLiteral("École Curie"), QStringLiteral("console.lycee.fr"));
    b.Planning(QStringLiteral("Archives 2025"), QString());
    b.Planning(QStringLiteral("Lycée Pasteur"), QStringLiteral("poste-b.academie.fr"), TypeEtatServeur::ES_EnService);
    // The published name differs from the planning's own, and the file path holds a space, so the
    // picture shows neither by coincidence.
    b.ModifierServeur(hugo, [](TypeServeurDonnees& s) {
        s.NomPublie = QStringLiteral("Lycée Hugo");
        s.FichierBase = QStringLiteral("/srv/plannings/hugo 2027.vwb");
    });
    b.B.Affectation(hugo, durand, admin);
    b.B.Affectation(hugo, martin, admin);
    b.B.Affectation(zola, martin, admin);
    b.InstallerService(hugo);
    b.InstallerService(curie, ServiceState::Running);
    // The state is put in the registry by hand, under the service identifier of curie alone; no
    // state is inserted here for hugo.
    b.Registre->Etats.insert(b.IdentifiantService(curie), E::ESA_EnService);
    auto page = Page(b, {900, 330});
    if (TTableAffServeurDonnees* t = page->ContenuListe() ? page->ContenuListe()->Table() : nullptr) {
        // The selection has to come before the menu, which is filled from the selected lines. The
        // line is found from the planning's number, so it doesn't depend on how the list is sorted
        // or grouped.
        page->Liste()->SelectionnerLignesGrille({t->NumeroEnLigne(t->ArticleDeServeurDonnees(hugo))});
        TitreGalerie(C, 10, 10, QStringLiteral("Liste des plannings regroupés par poste, diodes des services"));
        PoserFiche(C, *page, 10, 30, true);
        TVWPopupMenu menu(nullptr);
        page->InitialiserPopupMenuListePlannings(&menu, page->Liste(), page->Liste()->GetLignesSelectionnees());
        menu.adjustSize();
        TitreGalerie(C, 930, 10, QStringLiteral("Menu d'un planning dont le service est installé"));
        PoserFiche(C, menu, 930, 30, true);
    }
    // without the rights (the same base, another operator)
    page.reset();
    const uint32_t u = b.B.Utilisateur(QStringLiteral("bmoreau"), {TypeFonctionUtilisateur::FU_UtilisateurBase});
    // The first page was released just before because its operator function reads this same
    // member. The new operator is built from the identifier of the record numbered u.
    b.Operateur.reset(NewObject<TQuiUTI>(b.Gestion.Get(), int32_t(b.B->XiUtilisateur()->IdentDeNumero(u))));
    auto refus = Page(b, {900, 90});
    TitreGalerie(C, 10, 380, QStringLiteral("Sans les droits d'administrer un planning"));
    PoserFiche(C, *refus, 10, 400, true);
}

} // namespace

// The size follows from the positions: the menu starts at 930, past the first page's right edge at
// 10 + 900 = 910, and the last page ends at 400 + 90 = 490, within 510.
TEST(GalerieListePlannings, WritesTheListGroupedByMachineItsMenuAndTheNoRightsMessage)
{
    EcrirePageGalerie(QStringLiteral("galerie_liste_plannings"), {1250, 510}, PagePlannings, 20);
}
