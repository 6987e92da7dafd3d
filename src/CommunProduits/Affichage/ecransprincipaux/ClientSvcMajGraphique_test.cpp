// The console's update client against the test update service over its local socket: the stop
// the service asks for, the search and installation with their questions, and the compatible
// version. The boxes are a handler on the message stack that notes each text and answers as told.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/ecransprincipaux/ClientSvcMajGraphique.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "application/identite/InformationsSession.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "core/TempsUtc.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/CheminsEssai.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using O = TypeOptionSvcMaj;

// Replaces the message boxes: it notes the texts and returns prepared answers, so no case waits
// for a click. Ordinary and timed boxes share the list of texts, which keeps their relative order,
// but take their answers from different places.
class TBoitesMajEssai : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TBoitesMajEssai, TObjetInterfacable)
public:
    TBoitesMajEssai() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        Messages << AMessage;
        // Answers are used in the order given, and an exhausted list answers No, so a question the
        // case did not foresee installs nothing. Information boxes come through here too and would
        // use up an answer.
        return Reponses.isEmpty() ? mrNo : Reponses.takeFirst();
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t ADelai, uint8_t, TMsgDlgButtons ABoutons,
                                     bool, uint8_t AEmpilable, uint8_t) override
    {
        Messages << AMessage;
        Delais << ADelai;
        BoutonsDelai = ABoutons;
        EmpilableDelai = AEmpilable;
        return ReponseDelai;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
    QList<int32_t> Reponses;
    QList<int32_t> Delais;
    // nobody answers: the delay ran out
    int32_t ReponseDelai = mrNone;
    TMsgDlgButtons BoutonsDelai;
    uint8_t EmpilableDelai = 0;
};

// Reports an entry under way for as long as it is registered, which is what makes ArretPossible
// refuse.
class TSaisieEnCoursEssai : public TAvecInterfaces<TObjetInterfacable, IControleDynamiqueSaisie>
{
    VW_CLASS(TSaisieEnCoursEssai, TObjetInterfacable)
public:
    TSaisieEnCoursEssai() : inherited(true) {}
    bool EstEnSaisie() override { return true; }
    QWidget* GetHandle() override { return nullptr; }
    QString GetTexte() override { return {}; }
};

// Connects the real client classes to a test service running as a separate process. The folder
// ties them together: it holds the sockets, the settings file and the journal in which the service
// notes its calls. Demarrer must be called first in a case, since SetUp creates neither service
// nor client.
class ClientSvcMajGraphique : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        // Must come before the service and the client are created, so that they meet in the
        // temporary folder and not in the machine's usual one.
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        Environnement.IdProcessus = 4343;
        Environnement.NomExecutable = Dossier.filePath(QStringLiteral("bin/console-admin"));
        Environnement.CheminDemarrage = Dossier.path();
        // The service process is started by this test and runs under the same user id, so that id
        // has to be accepted besides 0.
        Environnement.UtilisateursService = {0, uint32_t(getuid())};
        Environnement.Tick = [] { return int64_t(TickCourantMs()); };
        // Counts the request to end the application, which would otherwise stop the test process
        // itself.
        Environnement.TerminerApplication = [this] { ++Terminaisons; };
        Pile = RefPtr<IPileGestionMessageSimple>(NewObject<TPileGestionMessageSimple>(Boites.Get()));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IPileGestionMessageSimple::IID, Pile.Get());
        const TypeVersion v = Information->GetVersion();
        Courante = v.EnChaine();
        Plus = TypeVersion{v.Numeros.value(0), v.Numeros.value(1), v.Numeros.value(2) + 1, 0u}.EnChaine();
    }
    void TearDown() override
    {
        // Repeated here because a failed ASSERT can leave a case before it has cleared the entry.
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        // Released from the outside in: the graphical client uses the low-level one, which talks
        // to the service, so the process is stopped last.
        Client = nullptr;
        BasNiveau = nullptr;
        Service.reset();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        DefinirDossierSocketsLocaux(QString());
    }

    void Demarrer(const QStringList& AOptions, bool AMajDemarrage = false)
    {
        Service = std::make_unique<TProcessusEssai>(CheminEssai(SERVICE_MAJ_ESSAI), QStringList{Dossier.path()} + AOptions);
        ASSERT_TRUE(Service->Pret);
        Stockage = TPersistanceParametresApplicatif::CreateSurFichierVersion(Dossier.filePath(QStringLiteral("console.xcfg")),
                                                                            nullptr, QStringLiteral("24.0.3"));
        // AMajDemarrage is the start-up option read as MajDemarrage by the update procedures. It
        // is off unless a case asks for it, so silent calls are blocked by default.
        BasNiveau = NewObject<TClientBasNiveauSvcMajGraphique>(Information.Get(), Attente.Get(), Stockage.Get(), nullptr,
                                                               TypeParamClientSvcMaj{{O::osmMajAutomatique}, 0, AMajDemarrage},
                                                               TClientBasNiveauSvcMaj::TFournisseurNomService{}, true,
                                                               TypeVersion(), Environnement);
        // The launcher only notes the path, so no program is started and the main loop is not
        // ended.
        Client = NewObject<TClientSvcMajGraphiqueSecondaire>(BasNiveau.Get(), [this](const QString& AExe) { Lances << AExe; });
        // The connection is made in the background. Calls sent before the client is ready would
        // make the cases depend on timing.
        ASSERT_TRUE(AttendreQue(Attente.Get(), [this] { return BasNiveau->EstPretAServir(); }, 5000));
    }

    // Read again from disk at each call, because the service keeps adding to it. A file that does
    // not exist yet counts as an empty journal, which lets the waiting functions poll from the
    // start.
    QStringList Journal() const
    {
        QFile f(Dossier.filePath(QStringLiteral("service_maj.journal")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Filters by prefix, so the exact start matters: "InstallerVersion " with its final space
    // leaves out "InstallerVersionMajeure", and "ArretPourMaj" does not match
    // "ArretPossiblePourMaj".
    QStringList Appels(const QString& ADebut) const
    {
        QStringList r;
        for (const QString& l : Journal())
            if (l.startsWith(ADebut)) r << l;
        return r;
    }
    // Succeeds at once if such a line is already there. To wait for a second call of the same
    // kind, count the lines instead.
    bool AttendreJournal(const QString& ADebut) const
    {
        return AttendreQue(Attente.Get(), [&] { return !Appels(ADebut).isEmpty(); }, 5000);
    }

    QTemporaryDir Dossier;
    TEnvironnementClientSvcMaj Environnement;
    int Terminaisons = 0;
    QString Courante, Plus;
    QStringList Lances;
    RefPtr<TBoitesMajEssai> Boites{NewObject<TBoitesMajEssai>()};
    RefPtr<IPileGestionMessageSimple> Pile;
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    // The distribution file named here does not exist and no environment source is used, so the
    // identity does not depend on the machine.
    RefPtr<IInformationApplication> Information{NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib"))};
    RefPtr<TPersistanceParametresApplicatif> Stockage;
    std::unique_ptr<TProcessusEssai> Service;
    RefPtr<TClientBasNiveauSvcMajGraphique> BasNiveau;
    RefPtr<TClientSvcMajGraphiqueSecondaire> Client;
};

TypeVersion VersionDe(const QString& ATexte)
{
    TypeVersion v;
    TypeVersion::TryDepuisChaine(ATexte, v);
    return v;
}

// Written out rather than loaded from the resources, so a change of wording makes the cases fail.
const QString DejaDerniere = QStringLiteral("Vous disposez déjà de la dernière version.");
const QString Installer = QStringLiteral("Une version plus récente est disponible. Voulez-vous l'installer ?");

} // namespace

// The service's stop request: refused without a box during an entry; otherwise the timed box,
// which lets the installation go on when nobody answers and stops it on Annuler.
TEST_F(ClientSvcMajGraphique, ArretDemandeParLeService)
{
    Demarrer({QStringLiteral("disponible=1"), QStringLiteral("autres=0")});
    // Simulates typing in progress for the first of three installation requests. The two that
    // follow run without it.
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(RefPtr<IControleDynamiqueSaisie>(NewObject<TSaisieEnCoursEssai>()).Get());
    BasNiveau->InstallerVersion(VersionDe(Plus));
    ASSERT_TRUE(AttendreJournal(QStringLiteral("ArretPossiblePourMaj")));
    // The service journals the answer it received as 0 or 1 followed by the reason.
    EXPECT_EQ(Appels(QStringLiteral("ArretPossiblePourMaj")), QStringList{QStringLiteral("ArretPossiblePourMaj 0 Une saisie est en cours.")});
    EXPECT_TRUE(Boites->Messages.isEmpty());
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);

    Boites->ReponseDelai = mrCancel;
    BasNiveau->InstallerVersion(VersionDe(Plus));
    // The first refusal is already in the journal, so the wait is for a second line and not merely
    // for one with that prefix.
    ASSERT_TRUE(AttendreQue(Attente.Get(), [this] { return Appels(QStringLiteral("ArretPossiblePourMaj")).size() == 2; }, 5000));
    EXPECT_EQ(Appels(QStringLiteral("ArretPossiblePourMaj")).last(),
              QStringLiteral("ArretPossiblePourMaj 0 L'installation a été annulée par l'utilisateur."));
    // After two refusals the service must not have gone on to the stop itself.
    EXPECT_TRUE(Appels(QStringLiteral("ArretPourMaj")).isEmpty());

    Boites->ReponseDelai = mrNone;
    BasNiveau->InstallerVersion(VersionDe(Plus));
    ASSERT_TRUE(AttendreJournal(QStringLiteral("ArretPourMaj")));
    // An expired delay gives 1 with an empty reason, which leaves the final space in the line.
    EXPECT_EQ(Appels(QStringLiteral("ArretPossiblePourMaj")).last(), QStringLiteral("ArretPossiblePourMaj 1 "));
    // Three requests but two delays: the one made during the entry never reached the box.
    EXPECT_EQ(Boites->Delais, (QList<int32_t>{20000, 20000}));
    EXPECT_EQ(Boites->Messages.last(), LoadResString(SMajDemandeArret));
    EXPECT_TRUE(Boites->BoutonsDelai.Contient(TMsgDlgBtn::mbOK) && Boites->BoutonsDelai.Contient(TMsgDlgBtn::mbCancel));
    EXPECT_EQ(Boites->EmpilableDelai, 1);   // not stackable
    EXPECT_EQ(Terminaisons, 1);
    EXPECT_TRUE(BasNiveau->ArretPourMajDemande());

    // stopping for the update: nothing more is asked or shown, every question is a No
    Boites->Messages.clear();
    Client->MettreAJourDerniereVersion(false);
    // Even a compulsory version, which is normally asked about in silence too, gets no question
    // now.
    EXPECT_FALSE(Client->InstallerVersion(VersionDe(Plus), false, false));
    EXPECT_TRUE(Boites->Messages.isEmpty()) << Boites->Messages.join(u'|').toStdString();
}

// The search: silent with the start-up option off asks and shows nothing; interactive at the
// latest version says so; a newer one asks, then asks again when other copies run.
TEST_F(ClientSvcMajGraphique, RechercheEtInstallation)
{
    // The service announces a newer version, already available, and two other running copies. That
    // leads to two questions in a row, with no download between them.
    Demarrer({QStringLiteral("derniere=") + Plus, QStringLiteral("disponible=1"), QStringLiteral("autres=2")});
    EXPECT_FALSE(Client->MettreAJourDerniereVersion(true));
    EXPECT_TRUE(Boites->Messages.isEmpty());
    // With the option off, the silent search ends before it asks the service about availability.
    EXPECT_TRUE(Appels(QStringLiteral("VersionDisponible")).isEmpty());
    EXPECT_EQ(Client->GetMeilleureVersion().EnChaine(), Plus);

    // Yes to the installation, No to stopping the other copies: nothing installed
    Boites->Reponses = {mrYes, mrNo};
    // False because no stop was requested. The return value would be the same had nothing been
    // found, so the texts and the journal carry the real checks.
    EXPECT_FALSE(Client->MettreAJourDerniereVersion(false));
    const QString plusieurs = QStringLiteral("%1 est lancé plusieurs fois. Acceptez-vous l'arrêt des autres processus pour mise à jour ?")
                                  .arg(Information->GetNomApplication());
    EXPECT_EQ(Boites->Messages, (QStringList{Installer, plusieurs}));
    EXPECT_TRUE(Appels(QStringLiteral("InstallerVersion ")).isEmpty());
    EXPECT_TRUE(Appels(QStringLiteral("TelechargerVersion")).isEmpty());   // available already

    Boites->Messages.clear();
    Boites->Reponses = {mrYes, mrYes};
    Client->MettreAJourDerniereVersion(false);
    // Exactly one line for the whole case: the earlier attempt, refused at the second question,
    // sent nothing to the service.
    EXPECT_EQ(Appels(QStringLiteral("InstallerVersion ")), QStringList{QStringLiteral("InstallerVersion ") + Plus});
}

TEST_F(ClientSvcMajGraphique, DejaALaDerniereVersion)
{
    // The service reports the running version itself as the latest. The comparison is strict, so
    // an equal version is not offered.
    Demarrer({QStringLiteral("derniere=") + Courante});
    EXPECT_FALSE(Client->MettreAJourDerniereVersion(false));
    EXPECT_EQ(Boites->Messages, QStringList{DejaDerniere});
    // Set by Terminer, which this path reaches even though nothing was installed.
    EXPECT_TRUE(BasNiveau->GetMajProgrammeeAutorisee());
}

// A version of another build kind (fourth number above 127 on one side only) is never offered;
// an offered compulsory version says why before asking.
TEST_F(ClientSvcMajGraphique, VersionOfferte)
{
    Demarrer({QStringLiteral("disponible=0"), QStringLiteral("autres=0")});
    const TypeVersion v = Information->GetVersion();
    // Newer in the third number, but 200 puts the fourth number on the other side of 127, so only
    // the build kind can cause the refusal.
    const TypeVersion autreGenre{v.Numeros.value(0), v.Numeros.value(1), v.Numeros.value(2) + 1, 200u};
    EXPECT_FALSE(Client->InstallerVersion(autreGenre, true, false));
    EXPECT_EQ(Boites->Messages, QStringList{DejaDerniere});
    // The refusal is decided locally, before any question to the service.
    EXPECT_TRUE(Appels(QStringLiteral("VersionDisponible")).isEmpty());
    // Unlike a search that finds nothing, an unsuitable version withdraws the permission for
    // scheduled updates.
    EXPECT_FALSE(BasNiveau->GetMajProgrammeeAutorisee());

    // optional, silent, not downloaded, start-up option off: nothing asked
    Boites->Messages.clear();
    EXPECT_FALSE(Client->InstallerVersion(VersionDe(Plus), true, true));
    EXPECT_TRUE(Boites->Messages.isEmpty());

    // compulsory: asked even silent, then downloaded and installed; the service then asks, in its
    // own time, to stop the program it updates (its box let run out: the stop goes on)
    Boites->Reponses = {mrYes};
    Client->InstallerVersion(VersionDe(Plus), false, true);
    ASSERT_TRUE(AttendreJournal(QStringLiteral("ArretPourMaj")));
    // The first text joins the reason and the download question, because the version is not
    // available yet. With no other copy running, the question about other processes is missing, so
    // one Yes is enough.
    EXPECT_EQ(Boites->Messages, (QStringList{QStringLiteral("Cette version ne vous permet pas de vous connecter.\n"
                                                           "Voulez-vous télécharger et installer une version plus récente ?"),
                                             LoadResString(SMajDemandeArret)}));
    EXPECT_EQ(Appels(QStringLiteral("TelechargerVersion")), QStringList{QStringLiteral("TelechargerVersion ") + Plus});
    EXPECT_EQ(Appels(QStringLiteral("InstallerVersion ")), QStringList{QStringLiteral("InstallerVersion ") + Plus});
}

// The compatible version: launched at once when installed, otherwise offered for installation.
TEST_F(ClientSvcMajGraphique, VersionCompatible)
{
    // The path contains a space, so the case also shows that it reaches the launcher whole.
    Demarrer({QStringLiteral("installee=/opt/console 2023/console-admin")});
    EXPECT_TRUE(Client->InstallerVersionCompatible(TypeVersion{2023, 1, 0, 0}));
    EXPECT_EQ(Lances, QStringList{QStringLiteral("/opt/console 2023/console-admin")});
    // Only information is given here: the launch needs no answer, and the empty answer list does
    // not prevent it.
    EXPECT_EQ(Boites->Messages, QStringList{QStringLiteral("Cette version ne vous permet pas de vous connecter.\n"
                                                          "La version compatible étant déjà installée, elle va être lancée.")});
    EXPECT_TRUE(Appels(QStringLiteral("InstallerVersionMajeure")).isEmpty());
}

TEST_F(ClientSvcMajGraphique, VersionCompatibleAInstaller)
{
    // No installed version is announced, only the path that the installation of the major version
    // will return.
    Demarrer({QStringLiteral("majeure=/opt/console 2023/console-admin")});
    EXPECT_FALSE(Client->InstallerVersionCompatible(TypeVersion{2023, 1, 0, 0}));   // No
    ASSERT_EQ(Boites->Messages.size(), 1);
    EXPECT_TRUE(Boites->Messages[0].startsWith(QStringLiteral("Cette version ne vous permet pas de vous connecter.\n\n"
                                                             "Voulez-vous installer la version compatible ")))
        << Boites->Messages[0].toStdString();
    // The No came from the empty answer list, and nothing may be started after it.
    EXPECT_TRUE(Lances.isEmpty());
    Boites->Reponses = {mrYes};
    // The same call with a Yes installs the version and passes the path returned by the service to
    // the launcher.
    EXPECT_TRUE(Client->InstallerVersionCompatible(TypeVersion{2023, 1, 0, 0}));
    EXPECT_EQ(Lances, QStringList{QStringLiteral("/opt/console 2023/console-admin")});
}
