// The data-server entity: its planning state from the channel, the server's record and the
// controller connection, and what follows from it (main action, diode, pages), its texts and
// the page table.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "application/TraitementDiffere.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "servers/GestionASConnexionServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The channel is up when the test says so; the records are the test's.
class TServeurMDEssai : public TGestionServeurAdministreServeurMD
{
    VW_CLASS(TServeurMDEssai, TGestionServeurAdministreServeurMD)
public:
    using inherited::inherited;
    // Replaces the real channel test, so a state can be checked without a running server; false by
    // default, which makes a new entity unreachable until Regler() or a test sets it.
    bool EstConnecte() override { return Connecte; }
    bool Connecte = false;
};

// Holds an entity with what it needs to be built. E is declared last because its construction uses
// Queue and Console, and because members are destroyed in reverse order: the entity goes first,
// while the queue and the console information handed to it still exist.
struct TEntiteMD
{
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    std::unique_ptr<TServeurMDEssai, FreeObjectDeleter> E;

    // No attachment point, identifier, lock, HTTP sessions or waiting object are given: the states
    // and texts tested here come from the records alone.
    explicit TEntiteMD(bool ALocal = false)
        : E(NewObject<TServeurMDEssai>(nullptr, QString(), nullptr, Queue.Get(), Console.Get(), nullptr, nullptr))
    {
        // Set once the entity is built, so whatever depends on it has to be asked for afterwards,
        // as the page collection is: it has ten pages when local and nine otherwise.
        E->EstLocal = ALocal;
    }
    TServeurMDEssai* operator->() const { return E.get(); }
    // Writes the three inputs of the planning state without computing it: the channel, the
    // server's record and the controller connection. The caller must then ask for
    // GetEtatPlanning(), which works out the new state and tells the subscribers.
    void Regler(bool AConnecte, TypeInfosEtatServeur AServeur, TypeInfosEtatInformationsConnexion AControleur)
    {
        E->Connecte = AConnecte;
        E->GetObjet<TGestionASPublicationServeurMD>()->InfosEtat = AServeur;
        E->GetObjet<TGestionASConnexionServeurLicences>()->SetInfosEtat(AControleur);
    }
};

// False covers three cases alike: a key absent from the collection, a hidden page and a disabled
// one.
bool PageActive(TCollectionAffichage* ACollection, const char* ACle)
{
    TObjetAffichage* o = ACollection->GetItemFromID(QString::fromLatin1(ACle));
    return o && o->Visible() && o->Actif();
}

// Turns the set into one number, bit i standing for the enum value i, so that a whole set is
// compared at once: values 0 and 3 alone would give 1 + 8 = 9. The loop includes its last
// enumerator, and the shift needs values below 32.
uint32_t Bits(const TypeFichiersAnnexesArchives& AEnsemble)
{
    uint32_t r = 0;
    for (int32_t i = 0; i <= int32_t(TypeFichierAnnexeArchive::FAA_ImagePageEtablissement); ++i)
        if (AEnsemble.Contient(TypeFichierAnnexeArchive(i))) r |= 1u << i;
    return r;
}

} // namespace

// The eight rows in their order of test, each with the main action, the diode and the pages it
// gives; a row that meets an earlier condition too takes the earlier state.
TEST(ServeurDonneesMD, ThePlanningStateDrivesTheActionTheDiodeAndThePages)
{
    using S = TypeInfosEtatServeur;
    using C = TypeInfosEtatInformationsConnexion;
    // The rows below are filled by position, so the order of these fields must not change without
    // them.
    struct Cas
    {
        const char* nom;
        bool connecte;
        S serveur;
        C controleur;
        uint8_t etat;
        bool arreter;      // the action offers to stop
        bool actionActive;
        const char* diode;
        const char* libelle;
        bool publication, connectes, sauvegardes;
    };
    // In the server's record the second flag is "in service" and the third "base loaded"; in the
    // controller's, the second is a search or connection under way and the third "connected". The
    // overlaps fix the order of the tests: "sans canal" has a server in service and still gives 0;
    // "prêt" also has the search flag and the fifth one set, yet gives 5; "recherche" has the
    // fifth flag that alone gives 1, yet gives 3.
    const Cas cas[] = {
        {"sans canal", false, {1, true, true, false}, {true, false, true, false, false}, 0, false, false, "", "Inaccessible",
         false, false, true},
        {"en service et connecté", true, {1, true, true, false}, {true, false, true, false, false}, 6, true, true, "DiodeVerte",
         "En service", true, true, true},
        {"en service sans contrôleur", true, {1, true, true, false}, {true, true, false, false, true}, 7, true, true,
         "DiodeVerte", "En service", false, true, true},
        {"prêt", true, {1, false, true, false}, {true, true, true, false, true}, 5, false, true, "DiodeRouge", "Indisponible",
         true, false, true},
        {"sans base", true, {1, false, false, false}, {true, false, true, false, false}, 4, false, false, "DiodeRouge",
         "Indisponible", true, false, true},
        {"recherche", true, {1, false, false, false}, {true, true, false, false, true}, 3, false, false, "DiodeRouge",
         "Indisponible", false, false, false},
        {"planning inconnu", true, {1, false, false, false}, {false, false, false, false, true}, 1, false, false, "DiodeRouge",
         "Indisponible", false, false, false},
        {"autrement", true, {1, false, false, false}, {true, false, false, true, false}, 2, false, false, "DiodeRouge",
         "Indisponible", false, false, false},
        {"autrement, base chargée", true, {1, false, true, false}, {}, 2, false, false, "DiodeRouge", "Indisponible", false,
         false, true},
    };
    // One entity and one collection go through all the rows, so a row also proves that nothing
    // lingers from the one before: the backups page goes off at "recherche" and must come back in
    // the last row.
    TEntiteMD e;
    std::unique_ptr<TCollectionAffichage> pages(e->CreerCollectionAffichage());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        e.Regler(c.connecte, c.serveur, c.controleur);
        EXPECT_EQ(e->GetEtatPlanning(), c.etat);
        // The caption and the enabled flag are refreshed by the action's update, so they are read
        // only after it.
        e->ActionMiseEnService->Update();
        EXPECT_EQ(e->ActionMiseEnService->text(),
                  QString::fromUtf8(c.arreter ? "Arrêter la mise en service" : "Mettre en service ce planning"));
        EXPECT_EQ(e->ActionMiseEnService->isEnabled(), c.actionActive);
        QString image, libelle;
        e->GetImageEtLibelleEtat(image, libelle);
        EXPECT_EQ(image, QString::fromLatin1(c.diode));
        EXPECT_EQ(libelle, QString::fromUtf8(c.libelle));
        TypeChangementsUpdateCollectionAffichage changements;
        pages->Update(nullptr, changements);
        // These two pages need the controller: they are active in states 4, 5 and 6, and inactive
        // in 7, where the server runs without it.
        EXPECT_EQ(PageActive(pages.get(), "PARAMETRESCONNEXION"), c.publication);
        EXPECT_EQ(PageActive(pages.get(), "UTILISATEURS"), c.publication);
        EXPECT_EQ(PageActive(pages.get(), "UTILISATEURSCONNECTES"), c.connectes);
        // The state alone does not decide for the backups: the last two rows are both in state 2,
        // and the page is active only in the one whose base is loaded. With no channel it stays
        // active.
        EXPECT_EQ(PageActive(pages.get(), "SAUVEGARDEETARCHIVAGE"), c.sauvegardes);
        // the pages with the default handler keep their flags
        EXPECT_TRUE(PageActive(pages.get(), "CONNEXIONCONTROLEUR"));
        EXPECT_TRUE(PageActive(pages.get(), "JOURNALADMIN"));
    }
}

// A server whose channel is down shows its system service: grey when installed but stopped, red
// when it runs, none without a service.
TEST(ServeurDonneesMD, TheDiodeOfAServerOffFollowsItsSystemService)
{
    // The loop changes the fields of this single object while the entity is built once, so the
    // entity has to read the service again at each call rather than remember it.
    const RefPtr<TEtatServicesEssai> services(NewObject<TEtatServicesEssai>());
    TExtensionEssai<IEtatServicesSysteme> ext(services.Get());
    // Connecte is left false, so the server is off. Being local it reads "Eteint", where the
    // remote one of the previous test reads "Inaccessible".
    TEntiteMD e(true);
    e->NomServiceWindows = QStringLiteral("VelloriaPlanning1");
    struct Cas { bool installe, demarre; const char* diode; TypeEtatServeurAdministre etat; };
    const Cas cas[] = {
        {false, false, "", TypeEtatServeurAdministre::ESA_EteintSansService},
        {true, false, "DiodeGris", TypeEtatServeurAdministre::ESA_EteintAvecService},
        {true, true, "DiodeRouge", TypeEtatServeurAdministre::ESA_EteintAvecService},
    };
    for (const Cas& c : cas) {
        services->Installe = c.installe;
        services->Demarre = c.demarre;
        QString image, libelle;
        e->GetImageEtLibelleEtat(image, libelle);
        EXPECT_EQ(image, QString::fromLatin1(c.diode)) << c.installe << c.demarre;
        EXPECT_EQ(libelle, QStringLiteral("Eteint"));
        // The state only says whether a service is installed; stopped and running give the same
        // value, and the diode alone tells them apart.
        EXPECT_EQ(e->GetEtatServeurConnecte(), c.etat);
    }
}

TEST(ServeurDonneesMD, AStateComputedTwiceWithoutChangeIsToldOnce)
{
    TEntiteMD e;
    struct TCompteur
    {
        int Changements = 0;
        void Sur(TGestionServeurAdministre*, TypeEvenementServeurAdministre A)
        {
            // Other events reach the same subscriber and must not be counted.
            if (A == TypeEvenementServeurAdministre::ESAd_SurChangementEtat) ++Changements;
        }
    } compteur;
    // The subscription keeps the address of compteur, which is destroyed before the entity since
    // it is declared after it; hence the unsubscription at the end of the test, with this same
    // value.
    const auto abonne = TEvenementServeurAdministre::De<&TCompteur::Sur>(&compteur);
    e->GetInvocateurAbonnes()->Abonner(abonne, false);
    e.Regler(true, {1, false, true, false}, {true, false, true, false, false});
    EXPECT_EQ(e->GetEtatPlanning(), 5);
    EXPECT_EQ(e->GetEtatPlanning(), 5);
    // From the initial 0 to 5 is one change; the second call finds 5 already stored and tells
    // nothing.
    EXPECT_EQ(compteur.Changements, 1);
    e.Regler(true, {1, true, true, false}, {true, false, true, false, false});
    EXPECT_EQ(e->GetEtatPlanning(), 6);
    // From 5 to 6: the server's record now says it is in service.
    EXPECT_EQ(compteur.Changements, 2);
    e->GetInvocateurAbonnes()->Desabonner(abonne);
}

// The pages: ten for a local server, nine for a remote one (no remote administration), with
// their captions in order; the publication page is the current one without a login.
TEST(ServeurDonneesMD, TheTenPagesAndTheRemoteServersNine)
{
    const QStringList attendus{
        QStringLiteral("Connexion au contrôleur"), QStringLiteral("Paramètres de publication"),
        QStringLiteral("Affectation des utilisateurs"), QStringLiteral("Utilisateurs connectés"),
        QStringLiteral("Sauvegardes et archives"), QStringLiteral("Paramètres de sécurité"),
        QStringLiteral("Paramètres d'envoi des e-mails"), QStringLiteral("Mise à jour automatique"),
        QStringLiteral("Journal des opérations"), QStringLiteral("Administration à distance")};
    for (const bool local : {true, false}) {
        TEntiteMD e(local);
        std::unique_ptr<TCollectionAffichage> pages(e->CreerCollectionAffichage());
        QStringList libelles;
        for (int32_t i = 0; i < pages->Nombre(); ++i) {
            libelles << pages->GetItemFromIndex(i)->Libelle();
            auto* onglet = dynamic_cast<TOngletAS*>(pages->GetItemFromIndex(i));
            ASSERT_TRUE(onglet);
            EXPECT_NE(onglet->Image(0), nullptr) << onglet->NomImage().toStdString();
        }
        // The remote administration page is last, so dropping the tenth caption gives the remote
        // server's list with its order unchanged.
        EXPECT_EQ(libelles, local ? attendus : attendus.mid(0, 9)) << local;
        EXPECT_EQ(pages->GetItemFromID(QStringLiteral("ADMINISTRATIONDISTANCE")) != nullptr, local);
        ASSERT_TRUE(pages->ObjetAffichageCourant());
        // This is the second page of the list, so the current page is a choice and not simply the
        // first one.
        EXPECT_EQ(pages->ObjetAffichageCourant()->Identifiant(), QStringLiteral("PARAMETRESCONNEXION"));
        EXPECT_TRUE(e->Verrouille);
    }
}

// A page whose screen is not registered is an empty frame; registered later, it is built at
// the next showing.
TEST(ServeurDonneesMD, APageIsBuiltByTheInstanciatorRegisteredUnderItsKey)
{
    class TInstanciateurEtiquette : public TInstanciateurFrameAS
    {
    public:
        using TInstanciateurFrameAS::TInstanciateurFrameAS;
        QWidget* CreerFrame(QWidget* AOwner) override { return new QLabel(QStringLiteral("écran du contrôleur"), AOwner); }
    };
    TEntiteMD e;
    std::unique_ptr<TCollectionAffichage> pages(e->CreerCollectionAffichage());
    auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QStringLiteral("CONNEXIONCONTROLEUR")));
    ASSERT_TRUE(onglet && onglet->Instanciateur);
    QWidget parent;
    // The frame has both a Qt parent and a unique_ptr. That works because the pointer is declared
    // after the parent: the frame is deleted first and takes itself off the parent's children.
    std::unique_ptr<QWidget> vide(onglet->Instanciateur->CreerFrame(&parent));
    ASSERT_TRUE(vide);
    EXPECT_EQ(qobject_cast<QLabel*>(vide.get()), nullptr);
    EXPECT_TRUE(vide->children().isEmpty());

    TGestionServeurAdministreServeurMD* vu = nullptr;
    // The page table is global and this function refers to a local variable, so the registration
    // must not outlive the test.
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("CONNEXIONCONTROLEUR"), [&](TGestionServeurAdministreServeurMD* AEntite) {
        vu = AEntite;
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurEtiquette>(AEntite));
    });
    // The same page object is used as before the registration: the key is looked up at each
    // CreerFrame() and not when the collection is made.
    std::unique_ptr<QWidget> page(onglet->Instanciateur->CreerFrame(&parent));
    // Removed before the assertions, since a failed ASSERT_TRUE leaves the test at once and the
    // label would remain for later tests.
    RetirerInstanciateurPageServeurMD(QStringLiteral("CONNEXIONCONTROLEUR"));
    auto* etiquette = qobject_cast<QLabel*>(page.get());
    ASSERT_TRUE(etiquette);
    EXPECT_EQ(etiquette->text(), QStringLiteral("écran du contrôleur"));
    EXPECT_EQ(vu, e.E.get());
}

// Texts: the vanished planning's message with its label escaped, the connect action by the
// controller connection, the service action's captions, the base files' filters and annexes.
TEST(ServeurDonneesMD, TextsOfTheEntity)
{
    TEntiteMD local(true);
    local->Nom = QStringLiteral("Lycée <b>Nord</b> & Sud");
    local.Regler(true, {}, {false, false, false, false, true});
    // The message depends on the state, so the state is computed, and required to be 1, first.
    ASSERT_EQ(local->GetEtatPlanning(), 1);
    EXPECT_EQ(local->GetMessageInaccessible(),
              QStringLiteral("Le planning Lycée &lt;b&gt;Nord&lt;/b&gt; &amp; Sud n'existe plus."));
    // Same state, but a remote server: its message must not announce that the planning has
    // vanished.
    TEntiteMD distant;
    distant.Regler(true, {}, {false, false, false, false, true});
    ASSERT_EQ(distant->GetEtatPlanning(), 1);
    EXPECT_EQ(distant->GetMessageInaccessible().indexOf(QStringLiteral("n'existe plus")), -1);

    struct CasConnexion { TypeInfosEtatInformationsConnexion c; const char* libelle; };
    // Second flag: attempt under way; third: connected. The last row has both, and the attempt
    // wins, so the action interrupts.
    const CasConnexion connexions[] = {
        {{true, false, false, false, false}, "Se connecter"},
        {{true, true, false, false, false}, "Interrompre"},
        {{true, false, true, false, false}, "Se déconnecter"},
        {{true, true, true, false, false}, "Interrompre"},
    };
    for (const CasConnexion& c : connexions) {
        distant.Regler(true, {}, c.c);
        distant->ActionConnexion->Update();
        EXPECT_EQ(distant->ActionConnexion->text(), QString::fromUtf8(c.libelle));
    }
    EXPECT_EQ(distant->GetLibelleActionServiceWindows(0), QStringLiteral("Installer le service Windows de ce serveur"));
    EXPECT_EQ(distant->GetLibelleActionServiceWindows(1), QStringLiteral("Démarrer le service Windows de ce serveur"));
    EXPECT_EQ(distant->GetLibelleActionServiceWindows(2), QStringLiteral("Arrêter le service Windows de ce serveur"));
    EXPECT_EQ(distant->ActionSupprimerServeur->text(), QStringLiteral("Supprimer le serveur de ce planning"));

    TFournisseurInfosFichierServeurMD* f = distant->FournisseurInfosFichier.Get();
    EXPECT_EQ(f->GetExtensionBase(), QStringLiteral(".mrl"));
    const TypeDefinitionsFiltre filtres = f->GetFiltresOuverture(false);
    // Fatal on failure, because the loop reads four filters by index.
    ASSERT_EQ(filtres.NombreFiltres(), 4);
    QStringList extensions;
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(filtres.Get(i).Titre, QStringLiteral("Bases"));
        extensions << filtres.Get(i).Extension;
    }
    EXPECT_EQ(extensions, (QStringList{".mrl", ".bak", ".sauv", ".arch"}));
    TypeDefinitionFiltre tous;
    EXPECT_FALSE(filtres.TryContruireFiltreTous(tous));
    EXPECT_EQ(f->GetFiltresOuverture(true).NombreFiltres(), 0);
    // 49305 = 32768 + 16384 + 128 + 16 + 8 + 1, the enum values 0, 3, 4, 7, 14 and 15.
    EXPECT_EQ(Bits(f->GetFichiersAnnexesProposes()), 49305u);
    // 5728 = 4096 + 1024 + 512 + 64 + 32, the values 5, 6, 9, 10 and 12. No bit is shared with the
    // proposed set, so a file is never both offered and imposed.
    EXPECT_EQ(Bits(f->GetFichiersAnnexesImposes()), 5728u);
}
