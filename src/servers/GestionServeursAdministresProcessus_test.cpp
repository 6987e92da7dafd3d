// The registry in local mode against the test data server, end to end without windows: the
// server announces itself, comes in, connects over its local socket and is locked; the login
// unlocks it; it answers; killed, it is off; started again, it announces itself and reconnects.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/identite/SignalementServeurs.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/NamedLock.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/ServeursEssai_testsupport.h"
#include "servers/SignalementServeursAdministrables.h"
#include "testing/CheminsEssai.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs a real child server process against one registry inside a single test. The fakes below
// answer the credentials request, run the application's main-loop services and record the
// registry's additions. The test and the child meet only through two folders under one temporary
// directory, one for the sockets and one for the persisted list. Nearly every step is
// asynchronous, so the test waits on a condition through the wait object before checking state.
class TDialoguesRegistreProcessus : public TAvecInterfaces<TObjetInterfacable, IDialoguesLoginServeur>
{
    VW_CLASS(TDialoguesRegistreProcessus, TObjetInterfacable)
public:
    TDialoguesRegistreProcessus() : inherited(true) {}
    bool DemanderLoginEtMotDePasse(const QString&, const QString&, const QString&, QString& ALogin, QString& AMotDePasse) override
    {
        if (MotsDePasse.isEmpty()) return false;
        ALogin = QStringLiteral("marie.dupont");
        // Each entry serves one request. With a single password queued, a second request gets
        // false and leaves both outputs untouched.
        AMotDePasse = MotsDePasse.takeFirst();
        return true;
    }
    bool SaisirNouvelUtilisateur(const QString&, const QString&, int32_t, const TypeOptionsGenerationMotDePasse&, QString&,
                                 QString&, QString&, QString&) override
    {
        return false;
    }
    QStringList MotsDePasse;
};

// The GUI loop's two steps: the idle services and the main list of the deferred queue.
class TAttenteBoucleRegistreProcessus : public TAttenteServicesEssai
{
    VW_CLASS(TAttenteBoucleRegistreProcessus, TAttenteServicesEssai)
public:
    TAttenteBoucleRegistreProcessus()
    {
        Action = [] { TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvBouclePrincApp); };
    }
};

// Keeps additions in order with duplicates, so a model dropped and created again would show up as
// a second entry.
class TAbonneAjoutsRegistreProcessus : public TAvecInterfaces<TObjetInterfacable, IAbonneGestionServeursAdministres>
{
    VW_CLASS(TAbonneAjoutsRegistreProcessus, TObjetInterfacable)
public:
    TAbonneAjoutsRegistreProcessus() : inherited(true) {}
    void SurAjoutServeur(TGestionServeurAdministreSignale* AGestion) override { Ajouts << AGestion->IdentifiantUnique; }
    void SurSuppressionServeur(TGestionServeurAdministreSignale*) override {}
    void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable*, bool) override {}
    QStringList Ajouts;
};

} // namespace

TEST(RegistreProcessus, TestDataServerAnnouncesConnectsUnlocksAndComesBack)
{
    // Declared first and so destroyed last: the folder outlives everything that uses the sockets
    // and the list in it.
    QTemporaryDir temp;
    DefinirDossierSocketsLocaux(temp.path() + QStringLiteral("/sockets"));
    PreparerCanalEssai();
    const QString liste = temp.path() + QStringLiteral("/liste");
    const RefPtr<IInformationApplication> console(NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    TExtensionEssai<IInformationApplication> extConsole(console.Get());
    const RefPtr<TAttenteBoucleRegistreProcessus> attente(NewObject<TAttenteBoucleRegistreProcessus>());
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
    const RefPtr<TDialoguesRegistreProcessus> dialogues(NewObject<TDialoguesRegistreProcessus>());
    TExtensionEssai<IDialoguesLoginServeur> extDialogues(dialogues.Get());
    const RefPtr<TEtatServicesEssai> services(NewObject<TEtatServicesEssai>());
    TExtensionEssai<IEtatServicesSysteme> extServices(services.Get());
    const RefPtr<TDossierFixe> dossier(NewObject<TDossierFixe>(liste + u'/'));
    const RefPtr<TAbonneAjoutsRegistreProcessus> abonne(NewObject<TAbonneAjoutsRegistreProcessus>());
    // The child must get the same socket folder and list folder as this process, otherwise its
    // announcement and its list entry would land where the registry does not look.
    const QStringList options{temp.path() + QStringLiteral("/sockets"), QStringLiteral("srv-bout"), QStringLiteral("login"),
                              QStringLiteral("signaler"), QStringLiteral("liste=") + liste};
    {
        // Created in an inner block so that this reference goes before the fakes do; the factory
        // captures them by reference and must not run after them.
        const RefPtr<TGestionServeursAdministres> registre(NewObject<TGestionServeursAdministres>(
            [&](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurEssai>(
                    AInstanciateur, 0, QString(), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
                    TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
            },
            NomBaseTubeSignalement(console.Get()), TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{}, nullptr, queue.Get(),
            console.Get(), attente.Get(), dossier.Get()));
        registre->GetInvocateurAbonnes()->Abonner(abonne.Get(), false);
        registre->InitialiserServeurs(nullptr);
        // The announcement sockets open from the deferred queue, not in the constructor. The child
        // starts only once the registry holds the server role, since an earlier announcement could
        // find nobody listening.
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return registre->GetSignalement()->EstRoleServeur(); }, 5000));

        auto serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), options);
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return abonne->Ajouts.contains(QStringLiteral("srv-bout")); }, 10000));
        // The registry owns this model. The pointer is kept across the restart below and is valid
        // only until the model is removed or LibererServeurs runs.
        TGestionServeurAdministreSignale* s = registre->GetServeur(QStringLiteral("srv-bout"));
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->EstLocal);
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return s->EstConnecte(); }, 5000));
        // No password has been queued yet, so a credentials request made so far could only have
        // been declined.
        EXPECT_TRUE(s->Verrouille);
        EXPECT_TRUE(verrou->Journal.contains(QStringLiteral("entite 1")));

        // the login of the test's administrator unlocks it; its services answer
        dialogues->MotsDePasse = {QStringLiteral("Été 2024!")};
        EXPECT_TRUE(s->Deverrouiller());
        RefPtr<IServiceEssaiCanal> essai;
        ASSERT_TRUE(s->TryGetService<IServiceEssaiCanal>(essai));
        EXPECT_EQ(essai->Tripler(5), 15);
        try {
            essai->Echouer(QStringLiteral("refus du serveur"));
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            // Comparing the exact text tells the server's own refusal from a failure of the
            // channel.
            EXPECT_EQ(E.Message(), "refus du serveur");
        }

        // killed: off, and said so for a local server
        serveur->Tuer();
        // The loss of the connection is noticed some time after the kill, so the state is read
        // only once it has been seen.
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return !s->EstConnecte(); }, 5000));
        EXPECT_EQ(s->GetEtat(), TypeEtatServeurAdministre::ESA_EteintSansService);
        QString image, libelle;
        s->GetImageEtLibelleEtat(image, libelle);
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(libelle, "Eteint");

        // started again: it announces itself and the same model reconnects
        serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), options);
        // The pointer still designates the first model, so this succeeds only if that model
        // reconnects by itself.
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return s->EstConnecte(); }, 6000));
        EXPECT_EQ(registre->GetServeurs().size(), 1);
        EXPECT_EQ(abonne->Ajouts, QStringList{"srv-bout"});
        serveur.reset();
        // Frees the model, so the pointer taken above must not be used from here on.
        registre->LibererServeurs();
        // The condition is never true: the wait runs for its full 100 ms to let pending work
        // finish, and its result is ignored on purpose.
        AttendreQue(attente.Get(), [] { return false; }, 100);
    }
    // Drops what is still queued while the fakes it may refer to are alive.
    queue->Vider();
    DefinirDossierSocketsLocaux(QString());
}
