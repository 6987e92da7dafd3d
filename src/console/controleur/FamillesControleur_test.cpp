// The families and places screens' contents against the test controller in its own process: the
// controller entity logged in over TCP, each change sent through the base's services comes back
// as the controller's command flow, so that the console's base shows it when the call returns.
#include "console/controleur/ControleurConnecteEssai_testsupport.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/ChoixGeographieBU.h"
#include "console/users/ContenusFamillesBU.h"

#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/DeclarationClasses.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "testing/BoitesRelevees.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

QStringList NomsVilles(TBaseXiUTI* ABase)
{
    QStringList r;
    for (uint32_t n : ABase->XiVilleBU()->GetNumerosArticles()) {
        TypeVilleBU v{};
        if (ABase->XiVilleBU()->TryGetArticle(n, v)) r << v.Nom;
    }
    return r;
}

// The test controller started with a fixture, the controller entity of the console logged in to
// it over TCP as its administrator: the entity's user base is the replica read at the login.
class ControleurConnecte : public ::testing::Test, protected TControleurConnecteEssai
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        DeclarerClassesLuesParNom();
        // the services the console reads from the controller's lists, as the program declares them
        DeclarerServicesBaseUtilisateurs();
    }
    // the entity goes while the boxes it may show are still collected
    void TearDown() override
    {
        LibererEntite();
        Controleur.reset();
    }

    // False when the controller does not start or the login does not end in the logged-in state.
    bool SeConnecter(const QByteArray& AFixture)
    {
        return DemarrerEtSeConnecter(QStringLiteral("Printemps 2027"), {OptionFixture(AFixture)});
    }
    // The lines of the controller's journal of calls.
    QStringList Journal() const { return LignesFichier(QStringLiteral("controleur.journal")); }

    const RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrYes)};
    const RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IPileGestionMessageSimple> ExtensionBoites{Pile.Get()};
};

} // namespace

TEST_F(ControleurConnecte, FamilyAndPlaceChangesAreInTheConsolesBaseWhenTheCallReturns)
{
    ASSERT_TRUE(SeConnecter("utilisateur eleve1 Dupont\nfamille Options\nrubrique Options Latin\nrubrique Options Grec\n"
                            "relation eleve1 Options Latin\nville Brest eleve1\nville Quimper\n"));
    IGestionBaseUtilisateurs* gestion = Entite->GestionBase();
    TBaseXiUTI* base = gestion->GetBaseXi();
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->XiFamilleBU()->NbArticles(), 1);
    ASSERT_EQ(base->XiRelationFamilleBU()->NbArticles(), 1);

    // a family made through the families list's content: its row is read from the base at once
    std::unique_ptr<TContenuFamillesBU, FreeObjectDeleter> familles(
        NewObject<TContenuFamillesBU>(NewObject<TTableAffFamillesBU>(gestion), gestion));
    familles->Table()->Configurer();
    TypeAffFamilleBU saisie;
    saisie.Nom = QStringLiteral("Classes");
    uint32_t ligne = 0;
    familles->CreerArticle(saisie, ligne);
    EXPECT_NE(ligne, 0u) << "the new family was not in the console's base when Creer returned";
    EXPECT_EQ(base->XiFamilleBU()->NbArticles(), 2);

    // the used family deleted: no relation is left to its headings
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    liste->DefinirColonnes({0}, {100}, {}, {});
    liste->DefinirLignesTitre({0});
    ASSERT_TRUE(liste->SetContenu(familles.get(), {TypeOptionListeSelec::cSelecAvecMultiSelection}));
    TypeLignesSelec options;
    for (int32_t l = 0; l < familles->GetNbLignes(liste.get()); ++l)
        if (familles->GetTexteCellule(liste.get(), 0, l) == QStringLiteral("Options")) options << l;
    ASSERT_EQ(options.size(), 1);
    familles->Supprimer(liste.get(), options);
    EXPECT_EQ(Boites->Boites.value(0), QStringLiteral("1 famille sur 1 est utilisée\r\nConfirmez-vous sa suppression ainsi que "
                                                      "celle de toutes les références à ses rubriques ?"));
    EXPECT_EQ(base->XiFamilleBU()->NbArticles(), 1);
    EXPECT_EQ(base->XiSousFamilleBU()->NbArticles(), 0);
    EXPECT_EQ(base->XiRelationFamilleBU()->NbArticles(), 0);
    liste.reset();
    familles.reset();

    // the cities' chooser content: the used city survives its deletion and is reported
    Boites->Boites.clear();
    std::unique_ptr<TContenuVilleBU, FreeObjectDeleter> villes(NewObject<TContenuVilleBU>(base, 0));
    std::unique_ptr<TListeSelec> lv(TListeSelec::CreateIntegree(nullptr, nullptr));
    PreparerListeLieuBU(lv.get(), villes.get(), villes->Description());
    ASSERT_TRUE(lv->SetContenu(villes.get(), OptionsListeLieuBU()));
    uint32_t rennes = 0;
    villes->CreerArticle(TypeVilleBU{0, QStringLiteral("Rennes")}, rennes);
    EXPECT_NE(rennes, 0u);
    EXPECT_TRUE(base->XiVilleBU()->ArticleExiste(rennes)) << "the new city is in the console's base when Creer returns";
    lv->Actualiser(false);
    EXPECT_TRUE(villes->Supprimer(lv.get(), {1, 2, 3}));
    EXPECT_EQ(Boites->Boites.value(1),
              QStringLiteral("Suppression impossible ! | 1/3 villes n'ont pas pu être supprimées car elles sont utilisées."));
    EXPECT_EQ(NomsVilles(base), QStringList{QStringLiteral("Brest")});
    lv.reset();
    villes.reset();
}

TEST_F(ControleurConnecte, UsersMadeAndChangedThroughTheUsersServiceAreInTheConsolesBaseWhenTheCallReturns)
{
    ASSERT_TRUE(SeConnecter("utilisateur eleve1 Dupont\n"));
    TBaseXiUTI* base = Entite->GestionBase()->GetBaseXi();
    ASSERT_NE(base, nullptr);
    TXiUtilisateur* t = base->XiUtilisateur();
    const int32_t avant = t->NbArticles();
    ASSERT_NE(t->TrouverParLoginEnClair(QStringLiteral("eleve1")), 0u) << "the replica holds the controller's users";

    // the console's own session, opened by the login on the replica, carries the rights the screens ask
    const RefPtr<ISessionUtilisateur> session = Entite->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(uint32_t(session->GetQui()->GetIdentUtilisateur()), t->IdentDeNumero(t->TrouverParLoginEnClair(QStringLiteral("admin"))));
    EXPECT_NE(dynamic_cast<TQuiUTI*>(session->GetQui()), nullptr);
    EXPECT_NE(ExtensionSession<IDroitGestionSecuriteUTI>(session.Get()), nullptr);

    // the service is the controller's, reached over its connection
    const RefPtr<IServiceUtilisateur> service = base->Service<IServiceUtilisateur>();
    ASSERT_NE(service, nullptr);
    uint32_t numero = 0;
    service->Creer(QStringLiteral("Mme"), QStringLiteral("Lefèvre"), QStringLiteral("Anaïs"), TypeLoginChiffre::Create(QStringLiteral("alefevre")),
                   TypeFonctionsUtilisateur{}, numero);
    ASSERT_NE(numero, 0u);
    EXPECT_EQ(t->NbArticles(), avant + 1);
    EXPECT_EQ(t->TrouverParLoginEnClair(QStringLiteral("alefevre")), numero) << "the controller's number is the replica's";
    TypeUtilisateur u{};
    ASSERT_TRUE(t->TryGetArticle(numero, u));
    EXPECT_EQ(u.Nom, QStringLiteral("Lefèvre"));
    EXPECT_EQ(u.Prenom, QStringLiteral("Anaïs"));

    service->ModifierNom(numero, QStringLiteral("Lefèvre-Dupuis"));
    ASSERT_TRUE(t->TryGetArticle(numero, u));
    EXPECT_EQ(u.Nom, QStringLiteral("Lefèvre-Dupuis"));
    EXPECT_TRUE(Journal().contains(QStringLiteral("IServiceUtilisateur.Creer alefevre Lefèvre Anaïs")))
        << Journal().join(u'\n').toStdString();

    // a login the controller refuses comes back as the call's exception and changes nothing here
    bool refuse = false;
    try {
        uint32_t n = 0;
        service->Creer(QString(), QStringLiteral("Autre"), QString(), TypeLoginChiffre::Create(QStringLiteral("alefevre")),
                       TypeFonctionsUtilisateur{}, n);
    } catch (const std::exception&) {
        refuse = true;
    }
    EXPECT_TRUE(refuse);
    EXPECT_EQ(t->NbArticles(), avant + 1);
}
