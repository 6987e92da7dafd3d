// The low-level client against the test update service, a real peer over the service's local
// socket: readiness and its wait, the not-connected and obsolete refusals, the reconnection,
// what the client tells the service and how it answers the service's stop, the parameters in
// the file, the folder check before an installation, and peers it must not trust.
#include "application/identite/InformationsSession.h"
#include "application/update/ClientBasNiveauSvcMaj.h"
#include "application/update/ClientSvcMaj.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "core/Exception.h"
#include "core/TempsUtc.h"
#include "core/system/LigneDeCommande.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/CheminsEssai.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using O = TypeOptionSvcMaj;

// Stands in for the application's own subscriber and counts the stop notifications, so a test can
// check that the stop is announced exactly once. The scheduled-update callbacks must exist but do
// nothing.
class TAbonneClientNote : public TAvecInterfaces<TObjetInterfacable, IAbonneClientSvcMaj>
{
    VW_CLASS(TAbonneClientNote, TObjetInterfacable)
public:
    TAbonneClientNote() : inherited(true) {}
    void SurArretPourMaj() override { ++Arrets; }
    void SurMajProgrammee(TypeProduitVelloriaWorks, TypeGenreApplicationVelloria, const QByteArray&, int32_t, uint8_t) override {}
    void SurMajAnnulee() override {}
    int Arrets = 0;
};

// A client that refuses to stop, as an administrator would.
class TClientRefusant : public TClientBasNiveauSvcMaj
{
    VW_CLASS(TClientRefusant, TClientBasNiveauSvcMaj)
public:
    using inherited::inherited;

protected:
    // Overrides the protected hook that the public ArretPossiblePourMaj forwards to. The text set
    // here is the reason that RefusDArretAnnuleLaMajProgrammee later looks for in the service's
    // journal.
    bool ArretPossible(bool, QString& ARaisonRefus) override
    {
        ARaisonRefus = QStringLiteral("Saisie en cours");
        return false;
    }
};

// Gives each test its own temporary folder, which holds the local sockets, the service's journal
// and the parameter file. A test usually calls Demarrer to launch the peer, then Creer to build
// the client, then reads the journal to see what the service received.
class ClientBasNiveauSvcMaj : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        // Must come before any service or client is made: both meet in this folder, so a test
        // never talks to a real update service of the machine.
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        Fichier = Dossier.filePath(QStringLiteral("console.xcfg"));
        // Fixed identity values rather than those of the test process, so that the line the
        // service logs can be compared word for word, as with the 4242 after GetInfoMaj.
        Environnement.IdProcessus = 4242;
        Environnement.NomExecutable = Dossier.filePath(QStringLiteral("bin/console-admin"));
        Environnement.LigneDeCommande = QStringLiteral("console-admin -x");
        Environnement.CheminDemarrage = Dossier.path();
        // The test service runs under the account of the test itself. With the default set, which
        // holds only 0, a run by an ordinary user would have its server refused.
        Environnement.UtilisateursService = {0, uint32_t(getuid())};
        // The lambda reads the fixture's Tick at each call, so adding to it also moves the clock
        // of a client that already exists.
        Environnement.Tick = [this] { return Tick + int64_t(TickCourantMs()); };
        // Counts the request to end instead of ending anything, which would take the test program
        // down with it.
        Environnement.TerminerApplication = [this] { ++Terminaisons; };
    }
    void TearDown() override
    {
        // The client goes before its peer; in the other order it would see the service's end as a
        // disconnection and handle it during the teardown.
        Client = nullptr;
        Service.reset();
        DefinirDossierSocketsLocaux(QString());
    }

    void Demarrer(const QStringList& AOptions)
    {
        // The old process must be gone before the new one starts on the same socket folder. The
        // assignment alone would not do, since make_unique runs before the former pointer is
        // released.
        Service.reset();
        Service = std::make_unique<TProcessusEssai>(CheminEssai(SERVICE_MAJ_ESSAI), QStringList{Dossier.path()} + AOptions);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on to its next
        // line.
        ASSERT_TRUE(Service->Pret);
    }

    // With AConnecter true the constructor also connects and waits, so the caller can check
    // readiness right after. ADefaut counts only when the parameter file holds nothing yet; a
    // second Creer in the same test reads what the first client saved. The empty TypeVersion keeps
    // the version of the file from bringing the defaults back.
    template <typename TClient = TClientBasNiveauSvcMaj>
    void Creer(bool AConnecter = true, TypeParamClientSvcMaj ADefaut = {{O::osmMajAutomatique}, 0, true},
               IGestionAttenteMaxInterlocuteur* AAttenteMax = nullptr)
    {
        Stockage = TPersistanceParametresApplicatif::CreateSurFichierVersion(Fichier, nullptr, QStringLiteral("24.0.3"));
        // Without a limit given by the test, a call to the service may wait 10000 ms, well above
        // what the test service needs to answer.
        const RefPtr<IGestionAttenteMaxInterlocuteur> limite(AAttenteMax ? AAttenteMax : NewObject<TTimeoutInterlocuteur>(10000));
        Client = NewObject<TClient>(Information.Get(), Attente.Get(), Stockage.Get(), nullptr, ADefaut, limite.Get(),
                                    nullptr, AConnecter, TypeVersion(), Environnement);
    }

    // Rereads the whole file at each call, since the service keeps writing to it. A file that does
    // not exist yet gives an empty list, which lets a wait begin before the first line is written.
    QStringList Journal() const
    {
        QFile f(Dossier.filePath(QStringLiteral("service_maj.journal")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Compares beginnings only, so a test can leave out the arguments. "ArretPourMaj" finds
    // "ArretPourMaj 1" but not "ArretPossiblePourMaj 0", whereas "InstallerVersion" would also
    // find a line starting with "InstallerVersionMajeure".
    bool JournalContient(const QString& ADebut) const
    {
        for (const QString& l : Journal())
            if (l.startsWith(ADebut)) return true;
        return false;
    }
    bool AttendreJournal(const QString& ADebut, int64_t ADelai = 5000)
    {
        return AttendreQue(Attente.Get(), [&] { return JournalContient(ADebut); }, ADelai);
    }
    // Catches EAbort alone: another exception leaves the helper and fails the test. A call that
    // raises nothing yields a text that no expected message equals, so the comparison fails with a
    // readable cause.
    template <typename F>
    QString MessageEAbort(F AAppel)
    {
        try {
            AAppel();
        } catch (const EAbort& E) {
            return QString::fromUtf8(E.what());
        }
        return QStringLiteral("(aucune EAbort)");
    }

    QTemporaryDir Dossier;
    QString Fichier;
    int64_t Tick = 0;   // added to the real tick: the test moves the client's clock forward
    int Terminaisons = 0;
    TEnvironnementClientSvcMaj Environnement;
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    // The kind of application and the country given here are those spelled adminserveur and FR in
    // the expected journal lines.
    RefPtr<IInformationApplication> Information{NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib"))};
    RefPtr<TPersistanceParametresApplicatif> Stockage;
    std::unique_ptr<TProcessusEssai> Service;
    // Declared last and therefore destroyed first, ahead of the storage, the waiter and the
    // information it was built with.
    RefPtr<TClientBasNiveauSvcMaj> Client;
};

// The full French sentence is written out rather than taken from the resource string, so a change
// of the wording shows up as a failure.
const QString NonConnecte = QStringLiteral("La connexion avec le service de mise à jour n'est pas établie.");

} // namespace

TEST_F(ClientBasNiveauSvcMaj, PretApresPretAServirEtDecritLeProgramme)
{
    // The service holds back its readiness for a while. Creer must wait for it, because the next
    // check reads the flag once without polling.
    Demarrer({QStringLiteral("delai-pret=200")});
    Creer();
    ASSERT_TRUE(Client->EstPretAServir()) << Journal().join(u'\n').toStdString();
    // This test creates a single client, so the 2 can only come from the service: it shows that a
    // call and its answer cross the socket.
    EXPECT_EQ(Client->NombreAutresClientsDeMemeExecutable(), 2);
    // The last field is the effective options as a bit set, then the hour. Automatic alone gives
    // "1 0"; automatic with the fixed hour 600 would give "3 600".
    const QString attendu = QStringLiteral("GetInfoMaj 4242|MERIDAL_win64|adminserveur|FR|") + Information->GetNomAvecVersion(4, 2) +
                            u'|' + Environnement.NomExecutable + QStringLiteral("||") +
                            Information->GetVersion().EnChaine() + QStringLiteral("|1 0");
    EXPECT_TRUE(JournalContient(attendu)) << Journal().join(u'\n').toStdString();
}

TEST_F(ClientBasNiveauSvcMaj, SansConnecterRienNeSeFaitSurLeSocket)
{
    Demarrer({});
    Creer(false);
    // The condition is never true, so this wait lasts its full delay. It gives an unwanted
    // connection the time to show itself before the journal is checked.
    AttendreQue(Attente.Get(), [] { return false; }, 300);
    EXPECT_FALSE(JournalContient(QStringLiteral("GetInfoMaj")));
    EXPECT_FALSE(Client->EstPretAServir());
    // The reconnection service does not exist before a connection is asked for, so callers must
    // expect a null pointer until then.
    EXPECT_EQ(Client->GetServiceReconnexion(), nullptr);
}

TEST_F(ClientBasNiveauSvcMaj, SansPretAServirConnecterRendLaMainApresTroisSecondes)
{
    // The silent service comes first, so that the second round really stops a running process and
    // leaves nobody behind the socket.
    for (const bool avecService : {true, false}) {
        if (avecService) {
            Demarrer({QStringLiteral("sans-pret")});
        } else {
            Service.reset();
        }
        QElapsedTimer chrono;
        chrono.start();
        Creer();
        const qint64 duree = chrono.elapsed();
        EXPECT_FALSE(Client->EstPretAServir());
        // a missing service ends the wait at once (the disconnection); a silent one after 3000 ms
        if (avecService) {
            // The bound lies 100 ms under the 3000 ms wait, to allow for the difference between
            // the two clocks.
            EXPECT_GE(duree, 2900);
        }
        EXPECT_LT(duree, 6000);
        // In the first round the service is there but has not declared itself ready; its calls are
        // refused with the same message as when nobody serves the socket.
        EXPECT_EQ(MessageEAbort([&] { Client->InstallerVersion({2027, 1}); }), NonConnecte);
        EXPECT_EQ(MessageEAbort([&] { Client->GetJournal({QStringLiteral("a")}, 0); }), NonConnecte);
        Client = nullptr;
    }
}

TEST_F(ClientBasNiveauSvcMaj, SansInterfaceMajeureSeulesLesMajeuresSontRefusees)
{
    Demarrer({QStringLiteral("sans-majeure"), QStringLiteral("derniere=2027.1.0.4")});
    Creer();
    ASSERT_TRUE(Client->EstPretAServir());
    // An ordinary call still works here, which shows that only the calls needing the second
    // interface are refused. The four numbers also come back unchanged.
    EXPECT_EQ(Client->ChercherDerniereVersion(true), (TypeVersion{2027, 1, 0, 4}));
    const QString obsolete =
        QStringLiteral("Le service de mise à jour est obsolète et ne permet pas des mises à jour majeures.");
    EXPECT_EQ(MessageEAbort([&] { Client->LaVersionEstInstallee({2028, 0}); }), obsolete);
    EXPECT_EQ(MessageEAbort([&] { Client->InstallerVersionMajeure({2028, 0}); }), obsolete);
}

TEST_F(ClientBasNiveauSvcMaj, VersionMajeureAvecLesIdentifiantsDuProgramme)
{
    Demarrer({QStringLiteral("installee=/opt/meridal/2028")});
    Creer();
    ASSERT_TRUE(Client->EstPretAServir());
    EXPECT_EQ(Client->LaVersionEstInstallee({2028, 0}), QStringLiteral("/opt/meridal/2028"));
    // The caller gives only the version. The client adds its list of product identifiers, then the
    // best single one, the kind of application and the country.
    EXPECT_TRUE(JournalContient(QStringLiteral("LaVersionEstInstallee MERIDAL,MERIDAL_win64,MERIDAL_osx64 MERIDAL_win64 adminserveur FR 2028.0")))
        << Journal().join(u'\n').toStdString();
}

TEST_F(ClientBasNiveauSvcMaj, DeconnexionPuisReconnexionToutesLesTrenteSecondes)
{
    Demarrer({});
    Creer();
    ASSERT_TRUE(Client->EstPretAServir());
    Service.reset();   // the service stops
    // The client learns of the loss while the waiter runs, not at the moment the process ends,
    // hence a poll rather than a direct check.
    ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return !Client->EstPretAServir(); }));
    EXPECT_EQ(MessageEAbort([&] { Client->ServiceTelechargementAccessible(); }), NonConnecte);

    // The new service does not call its clients. Only the client's own periodic attempt can bring
    // the connection back.
    Demarrer({});
    // before 30000 ms nothing is tried: the client stays not ready
    Tick += 29000;
    // The clock now stands near 29000 + 500 = 29500 ms, still under the 30000 ms period. The 1500
    // added afterwards takes it to about 31000 and makes the attempt due.
    AttendreQue(Attente.Get(), [] { return false; }, 500);
    EXPECT_FALSE(Client->EstPretAServir());
    // Read before the clock passes it. The attempt happens at this time or later and sets the next
    // one 30000 ms after itself, so the new value is at least this one plus 30000.
    const int64_t prochaine = Client->GetServiceReconnexion()->ProchaineTentative();
    Tick += 1500;
    ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return Client->EstPretAServir(); }));
    EXPECT_GE(Client->GetServiceReconnexion()->ProchaineTentative(), prochaine + 30000);
    // A real call, not just the flag: the client must hold usable proxies for the new connection,
    // not those of the process that ended.
    EXPECT_TRUE(Client->ServiceTelechargementAccessible());
}

TEST_F(ClientBasNiveauSvcMaj, ArretPourMajRelanceSaufEnModeMaj)
{
    for (const bool modeMaj : {false, true}) {
        // Lines left from the first round would satisfy the waits of the second, so the journal is
        // removed before the service starts.
        std::filesystem::remove(Dossier.filePath(QStringLiteral("service_maj.journal")).toStdString());
        // Must precede Creer: the client receives the environment by value, and a later change
        // here would not reach it.
        Environnement.LancePourMaj = modeMaj;
        Terminaisons = 0;
        Demarrer({});
        Creer();
        const RefPtr<TAbonneClientNote> abonne(NewObject<TAbonneClientNote>());
        Client->AjouterAbonne(abonne.Get());
        ASSERT_TRUE(Client->EstPretAServir());
        // The service reacts to this request by stopping the program, so one call leads through
        // the folder check, the stop callback, the subscriber and the end of the application.
        Client->InstallerVersion({2027, 1});
        ASSERT_TRUE(AttendreJournal(QStringLiteral("ArretPourMaj"))) << Journal().join(u'\n').toStdString();
        // The figure is the client's answer about being started again: 1 in normal use, 0 when it
        // was itself launched for the update.
        EXPECT_TRUE(JournalContient(QStringLiteral("ArretPourMaj ") + (modeMaj ? u'0' : u'1')));
        // The folder checked is that of the executable, with its final slash: bin/console-admin
        // gives bin/.
        EXPECT_TRUE(JournalContient(QStringLiteral("DroitDEcrireDans ") + Dossier.filePath(QStringLiteral("bin/"))));
        EXPECT_TRUE(Client->ArretPourMajDemande());
        EXPECT_FALSE(Client->EstPretAServir());
        EXPECT_EQ(Terminaisons, 1);
        EXPECT_EQ(abonne->Arrets, 1);
        Client->RetirerAbonne(abonne.Get());
        Client = nullptr;
    }
}

TEST_F(ClientBasNiveauSvcMaj, RefusDArretAnnuleLaMajProgrammee)
{
    Demarrer({QStringLiteral("annoncer=2027.1")});
    Creer<TClientRefusant>(false, {{O::osmMajAutomatique, O::osmMajHeureFixe}, 600, true});
    // The target is set before connecting, because the service may announce 2027.1 as soon as the
    // connection stands, and only an announcement that matches a known target makes it available.
    Client->SetVersionCible({2027, 1});
    Client->Connecter();
    ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return Client->EstPretAServir(); }));
    ASSERT_TRUE(AttendreJournal(QStringLiteral("NouvelleVersionDisponible")));
    Client->SetMajProgrammeeAutorisee(true);
    // The result of this wait is not used; if the version never becomes available, the hour
    // checked next is not 600 and the test stops there.
    AttendreQue(Attente.Get(), [&] { return Client->EstVersionCibleDisponible(); }, 2000);
    ASSERT_EQ(Client->GetNotificateur()->HeureMaj(), 600);
    Client->InstallerVersion({2027, 1});
    ASSERT_TRUE(AttendreJournal(QStringLiteral("ArretPossiblePourMaj")));
    // The 0 is the refusal, followed by the reason given by TClientRefusant.
    EXPECT_TRUE(JournalContient(QStringLiteral("ArretPossiblePourMaj 0 Saisie en cours")));
    EXPECT_FALSE(JournalContient(QStringLiteral("ArretPourMaj")));
    // An hour of -1 means that nothing is scheduled. The refusal withdraws the schedule, so the
    // notifier does not go on counting towards a stop that was turned down.
    EXPECT_EQ(Client->GetNotificateur()->HeureMaj(), -1);
    EXPECT_FALSE(Client->ArretPourMajDemande());
}

// The test option schedules the fixed-hour update without the service having the target.
TEST_F(ClientBasNiveauSvcMaj, SimulerMajDisponibleProgrammeSansVersionDisponible)
{
    // The option is global to the process, so its value is kept and put back for the tests that
    // follow.
    const bool avant = GOptionsCommunProduits.SimulerMajDisponible;
    for (const bool simuler : {false, true}) {
        GOptionsCommunProduits.SimulerMajDisponible = simuler;
        Creer(false, {{O::osmMajAutomatique, O::osmMajHeureFixe}, 600, true});
        Client->SetVersionCible({2027, 1});
        Client->SetMajProgrammeeAutorisee(true);
        EXPECT_FALSE(Client->EstVersionCibleDisponible());
        // Three things must hold together: the fixed-hour option, the program's permission, and an
        // available target or the simulation. Only the last differs between the rounds, so the
        // hour goes from -1 to 600.
        EXPECT_EQ(Client->GetNotificateur()->HeureMaj(), simuler ? 600 : -1) << simuler;
        // still not without the fixed hour
        Client->SetParametres({{O::osmMajAutomatique}, 600, true});
        EXPECT_EQ(Client->GetNotificateur()->HeureMaj(), -1) << simuler;
        Client = nullptr;
        // The file now holds the parameters without the fixed hour. Left in place, it would win
        // over the defaults of the next round, which would then never schedule anything.
        std::filesystem::remove(Fichier.toStdString());
    }
    GOptionsCommunProduits.SimulerMajDisponible = avant;
}

// Started as a local copy of an executable on a network drive: the defaults keep the automatic and
// start-up updates only when that drive's folder can really be written to.
TEST_F(ClientBasNiveauSvcMaj, DefautsDUnLancementDepuisUnDisqueReseau)
{
    const QStringList avant = TLigneDeCommande::Parametres();
    // An ordinary folder plays the network drive; what makes the start a network one is the pair
    // of switches put on the command line further down.
    const QString partage = Dossier.filePath(QStringLiteral("partage"));
    ASSERT_TRUE(QDir().mkpath(partage));
    struct Cas { const char* nom; bool reseau; QString exe; bool fichierExistant; TypeParamClientSvcMaj attendu; };
    // In the folder that cannot be written to, these defaults lose the automatic option and the
    // start-up update but keep the fixed hour and its 600.
    const TypeParamClientSvcMaj defaut{{O::osmMajAutomatique, O::osmMajHeureFixe}, 600, true};
    const TypeParamClientSvcMaj ecrit{{O::osmMajHeureFixe}, 120, true};
    const Cas cas[] = {
        {"local", false, QString(), false, defaut},
        {"reseau inscriptible", true, partage + QStringLiteral("/console-admin"), false, defaut},
        {"reseau non inscriptible", true, Dossier.filePath(QStringLiteral("absent/console-admin")), false,
         {{O::osmMajHeureFixe}, 600, false}},
        // a file that reads is kept as it is
        {"fichier existant", true, Dossier.filePath(QStringLiteral("absent/console-admin")), true, ecrit},
    };
    for (const Cas& c : cas) {
        std::filesystem::remove(Fichier.toStdString());
        // The existing file is produced by a client of its own, under a plain command line, so
        // that the drive check has no part in what it contains.
        if (c.fichierExistant) {
            TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin")});
            TSingletonLancementADistance::Finaliser();
            Creer(false, ecrit);
            Client = nullptr;
        }
        QStringList args{QStringLiteral("console-admin")};
        if (c.reseau) args << QStringLiteral("-CopieLocale") << QStringLiteral("-ExeOriginal") << c.exe;
        TLigneDeCommande::DefinirParametres(args);
        // Drops the singleton after the arguments change, so that its next use works from the new
        // command line and not from the previous case's.
        TSingletonLancementADistance::Finaliser();
        Creer(false, defaut);
        EXPECT_EQ(Client->GetParametres(), c.attendu) << c.nom;
        Client = nullptr;
        // what was chosen is saved
        Creer(false, {{}, 0, false});
        // This client was given quite different defaults, so equality can only come from the file
        // written by the one before.
        EXPECT_EQ(Client->GetParametres(), c.attendu) << c.nom;
        Client = nullptr;
        // Finding out whether the folder can be written to must leave no file behind in it.
        EXPECT_EQ(QDir(partage).entryList(QDir::Files), QStringList()) << c.nom;
    }
    TLigneDeCommande::DefinirParametres(avant);
    TSingletonLancementADistance::Finaliser();
}

TEST_F(ClientBasNiveauSvcMaj, NouvelleVersionNeDeplaceLaCibleQuAvecDerniereVersion)
{
    for (const bool derniere : {false, true}) {
        std::filesystem::remove(Dossier.filePath(QStringLiteral("service_maj.journal")).toStdString());
        // Saved parameters take precedence over defaults, so the file of the first round would
        // hide the option added in the second.
        std::filesystem::remove(Fichier.toStdString());
        Demarrer({QStringLiteral("annoncer=2027.3"), QStringLiteral("delai-pret=300")});
        TypeParamClientSvcMaj p{{O::osmMajAutomatique}, 0, true};
        if (derniere) p.OptionsMaj.Inclure(O::osmDerniereVersion);
        Creer(false, p);
        Client->SetVersionCible({2027, 1});
        Client->Connecter();
        ASSERT_TRUE(AttendreJournal(QStringLiteral("NouvelleVersionDisponible")));
        // In the round without the latest-version option this wait is expected to run out; it
        // leaves time for a wrong move of the target to appear.
        AttendreQue(Attente.Get(), [&] { return Client->EstVersionCibleDisponible(); }, 1000);
        EXPECT_EQ(Client->GetVersionCible(), (derniere ? TypeVersion{2027, 3} : TypeVersion{2027, 1}));
        // Without the option the target stays at 2027.1, which the service never announced, so it
        // is still unavailable. With it the target becomes the announced 2027.3 and is available
        // at once.
        EXPECT_EQ(Client->EstVersionCibleDisponible(), derniere);
        Client = nullptr;
    }
}

TEST_F(ClientBasNiveauSvcMaj, ParametresEnregistresEtOptionsEnvoyeesSeulementSiEllesChangent)
{
    Demarrer({});
    Creer(true, {{O::osmMajHeureFixe}, 600, true});   // automatic off
    ASSERT_TRUE(Client->EstPretAServir());
    EXPECT_TRUE(JournalContient(QStringLiteral("GetInfoMaj"))) << Journal().join(u'\n').toStdString();
    // With automatic off the service is told "0 0", although the parameters hold the fixed hour
    // and 600: what is sent is the effective options, not the stored ones.
    EXPECT_TRUE(Journal().filter(QStringLiteral("GetInfoMaj")).first().endsWith(QStringLiteral("|0 0")));

    // only MajDemarrage: saved, nothing sent
    Client->SetParametres({{O::osmMajHeureFixe}, 600, false});
    // The start-up flag has no part in what the service is told, so the effective options are
    // still "0 0" and no message is due.
    AttendreQue(Attente.Get(), [] { return false; }, 300);
    EXPECT_FALSE(JournalContient(QStringLiteral("ChangerOptionsMaj")));
    {
        QFile f(Fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(R"(MajDemarrage="0")"));
    }
    // automatic on: the effective options change and are sent
    Client->SetParametres({{O::osmMajAutomatique, O::osmMajHeureFixe}, 600, false});
    // Automatic counts 1 and the fixed hour 2, hence 3, and the stored 600 now takes effect as
    // well.
    ASSERT_TRUE(AttendreJournal(QStringLiteral("ChangerOptionsMaj 3 600")));

    // a new client reads them back from the file
    Client = nullptr;
    Creer(false, {{}, 0, true});
    EXPECT_EQ(Client->GetParametres(), (TypeParamClientSvcMaj{{O::osmMajAutomatique, O::osmMajHeureFixe}, 600, false}));
}

TEST_F(ClientBasNiveauSvcMaj, DossierNonInscriptibleArreteLInstallation)
{
    Demarrer({QStringLiteral("inscriptible=0")});
    Creer();
    ASSERT_TRUE(Client->EstPretAServir());
    // The EAbort handler stands first so that a not-connected refusal cannot pass for the expected
    // error, which must be another Exception naming the folder.
    try {
        Client->InstallerVersion({2027, 1});
        FAIL() << "installation demandée";
    } catch (const EAbort&) {
        FAIL() << "EAbort";
    } catch (const Exception& E) {
        EXPECT_EQ(QString::fromUtf8(E.what()),
                  QStringLiteral("Le service de mise à jour ne parvient pas à écrire dans le dossier %1.")
                      .arg(Dossier.filePath(QStringLiteral("bin/"))));
    }
    AttendreQue(Attente.Get(), [] { return false; }, 200);
    EXPECT_FALSE(JournalContient(QStringLiteral("InstallerVersion")));
}

TEST_F(ClientBasNiveauSvcMaj, UnPairQuiEnvoieNImporteQuoiNeRendPasLeClientPret)
{
    // a server of the socket that answers garbage, a huge announced frame, or nothing at all
    const QByteArray reponses[] = {QByteArray(4096, '\xA5'), QByteArray("\xFF\xFF\xFF\x7F", 4) + QByteArray(64, 'x'),
                                   QByteArray()};
    for (const QByteArray& reponse : reponses) {
        // The test takes the service's place on its own socket path. The file left by the round
        // before is removed first, since bind fails on an existing path.
        const QString chemin = CheminSocketLocal(QString::fromLatin1(ConstantesSvcMaj::NomTube));
        ::unlink(QFile::encodeName(chemin).constData());
        const int ecoute = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        // The structure is zeroed and the copy stops one byte short, so the path always ends with
        // a null.
        std::strncpy(adresse.sun_path, QFile::encodeName(chemin).constData(), sizeof adresse.sun_path - 1);
        ASSERT_EQ(bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
        ASSERT_EQ(listen(ecoute, 4), 0);
        // The checks before this line may use ASSERT; those after it use EXPECT, because returning
        // while the thread is still joinable would end the whole process.
        std::thread pair([&] {
            const int c = accept(ecoute, nullptr, nullptr);
            // Reached when the listening socket is shut down without any client having connected.
            if (c < 0) return;
            if (!reponse.isEmpty()) (void)!send(c, reponse.constData(), size_t(reponse.size()), MSG_NOSIGNAL);
            char tampon[4096];
            // Keeps the connection open and reads until the client leaves, so the client faces a
            // silent peer and not a disconnection.
            while (recv(c, tampon, sizeof tampon, 0) > 0) {}
            close(c);
        });
        QElapsedTimer chrono;
        chrono.start();
        // a silent peer holds the connection's first exchange until the calls' time limit
        Creer(true, {{O::osmMajAutomatique}, 0, true}, NewObject<TTimeoutInterlocuteur>(2000));
        // Leaves room for the 2000 ms call limit and the 3000 ms readiness wait even one after the
        // other, 5000 in all.
        EXPECT_LT(chrono.elapsed(), 6000);
        EXPECT_FALSE(Client->EstPretAServir());
        EXPECT_EQ(MessageEAbort([&] { Client->NombreAutresClientsDeMemeExecutable(); }), NonConnecte);
        Client = nullptr;
        // Wakes an accept that is still waiting; without it the join below could block for good.
        // The client is released just before, which ends the thread's reading loop.
        shutdown(ecoute, SHUT_RDWR);
        close(ecoute);
        pair.join();
    }
}

// --- the facade's procedures, on the same peer

namespace {

// Gives a version on four numbers with the major raised: 2027.1.0.4 plus 1 becomes 2028.1.0.4.
// Callers rely on the fourth number being there.
TypeVersion Plus(const TypeVersion& AVersion, uint32_t AMajeur)
{
    TypeVersion v(AVersion, 4);
    v.Numeros[0] += AMajeur;
    return v;
}

} // namespace

TEST_F(ClientBasNiveauSvcMaj, LancerMiseAJourSelonDerniereVersion)
{
    const TypeVersion courante = Information->GetVersion();
    // Derived from the running version, so the cases stay valid whatever version the program
    // carries.
    const TypeVersion nouvelle = Plus(courante, 1);
    struct Cas { bool Derniere; TypeVersion Meilleure; QStringList Attendus; QStringList Absents; };
    const Cas cas[] = {
        // the latest version, asked of the download service first, downloaded then installed
        {true, {}, {QStringLiteral("ChercherDerniereVersionEx 1"), QStringLiteral("VersionDisponible ") + nouvelle.EnChaine(),
                    QStringLiteral("TelechargerVersion ") + nouvelle.EnChaine(), QStringLiteral("InstallerVersion ") + nouvelle.EnChaine()}, {}},
        // the best version set by the program, when above the running one
        {false, nouvelle, {QStringLiteral("InstallerVersion ") + nouvelle.EnChaine()}, {QStringLiteral("ChercherDerniereVersionEx")}},
        // the running version itself: nothing is asked
        {false, courante, {}, {QStringLiteral("VersionDisponible"), QStringLiteral("InstallerVersion")}},
    };
    for (const Cas& c : cas) {
        std::filesystem::remove(Dossier.filePath(QStringLiteral("service_maj.journal")).toStdString());
        std::filesystem::remove(Fichier.toStdString());
        Demarrer({QStringLiteral("derniere=") + nouvelle.EnChaine()});
        TypeParamClientSvcMaj p{{O::osmMajAutomatique}, 0, true};
        if (c.Derniere) p.OptionsMaj.Inclure(O::osmDerniereVersion);
        Creer(true, p);
        ASSERT_TRUE(Client->EstPretAServir());
        const RefPtr<TClientSvcMajNonGraphique> facade(NewObject<TClientSvcMajNonGraphique>(Client.Get()));
        facade->SetMeilleureVersion(c.Meilleure);
        const bool arret = facade->LancerMiseAJour();
        if (!c.Attendus.isEmpty()) {
            ASSERT_TRUE(AttendreJournal(QStringLiteral("ArretPourMaj"))) << Journal().join(u'\n').toStdString();
        }
        // Checks that each call was made, not the order in which they came.
        for (const QString& a : c.Attendus) EXPECT_TRUE(JournalContient(a)) << a.toStdString() << "\n" << Journal().join(u'\n').toStdString();
        for (const QString& a : c.Absents) EXPECT_FALSE(JournalContient(a)) << a.toStdString();
        // the service stops the program after the installation's answer: the stop is seen later
        EXPECT_EQ(Client->ArretPourMajDemande(), !c.Attendus.isEmpty());
        if (c.Attendus.isEmpty()) {
            EXPECT_FALSE(arret);
            // Finding nothing to install through this route also leaves the scheduled update
            // without permission, unlike MettreAJourDerniereVersion in the next test.
            EXPECT_FALSE(Client->GetMajProgrammeeAutorisee());
        }
        Client = nullptr;
    }
}

TEST_F(ClientBasNiveauSvcMaj, VersionsNonInstallablesEtAutorisationDuProgramme)
{
    Demarrer({});
    Creer();
    ASSERT_TRUE(Client->EstPretAServir());
    const RefPtr<TClientSvcMajNonGraphique> facade(NewObject<TClientSvcMajNonGraphique>(Client.Get()));
    const TypeVersion courante(Information->GetVersion(), 4);
    // a fourth number above 127 on one side only: another line of builds, never installed
    TypeVersion autreLigne = Plus(courante, 1);
    // Puts the two fourth numbers on opposite sides of 127: a current 4 gives 200, a current 150
    // gives 5. The major is higher, so only this difference can cause the refusal.
    autreLigne.Numeros[3] = courante.Numeros[3] > 127 ? 5 : 200;
    // Set to true beforehand, so that the false read after the call shows that the refusal
    // withdrew it.
    Client->SetMajProgrammeeAutorisee(true);
    EXPECT_FALSE(facade->MettreAJourVersion(autreLigne, false, false));
    EXPECT_FALSE(Client->GetMajProgrammeeAutorisee());
    // The refusal is decided from the numbers alone, before the service is asked anything.
    EXPECT_FALSE(JournalContient(QStringLiteral("VersionDisponible")));

    // no newer version known: the latest-version procedure still allows the schedule
    EXPECT_FALSE(facade->MettreAJourDerniereVersion(false));
    EXPECT_TRUE(Client->GetMajProgrammeeAutorisee());
    EXPECT_FALSE(JournalContient(QStringLiteral("InstallerVersion")));
}

TEST_F(ClientBasNiveauSvcMaj, JournalDuServiceChargeSansLuiFaireConfiance)
{
    struct Cas { QByteArray Texte; bool Element; };
    const Cas cas[] = {
        {R"(<journal><entree metainfo="TEvenementInterOK"/></journal>)", true},
        {"ceci n'est pas du XML", false},
        {R"(<?xml version="1.0"?><!DOCTYPE j [<!ENTITY e SYSTEM "file:///etc/passwd">]><j>&e;</j>)", false},
        {QByteArray(), false},
    };
    for (const Cas& c : cas) {
        const QString fichier = Dossier.filePath(QStringLiteral("journal.xml"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Texte);
        // Closed before the service starts, so that the full text is on disk when the service
        // reads it.
        f.close();
        Demarrer({QStringLiteral("journal=") + fichier});
        Creer();
        ASSERT_TRUE(Client->EstPretAServir());
        const RefPtr<TClientSvcMajNonGraphique> facade(NewObject<TClientSvcMajNonGraphique>(Client.Get()));
        const TDocumentDOM d = facade->GetJournal({QStringLiteral("installation"), QStringLiteral("telechargement")}, 2);
        // A text that cannot be accepted gives a document without a root element, and not an
        // exception, so callers must test for the element.
        EXPECT_EQ(bool(d.DocumentElement()), c.Element) << c.Texte.constData();
        if (!c.Element) {
            // The third text refers to a file of the system; none of that file's content may end
            // up in the document.
            EXPECT_FALSE(d.Xml().contains(QStringLiteral("root:")));
        }
        EXPECT_TRUE(JournalContient(QStringLiteral("GetJournal installation,telechargement 2")));
        try {
            // Extraction raises for every journal, including the one that loads properly.
            facade->GetExtractionJournal();
            ADD_FAILURE() << "extraction";
        } catch (const Exception& E) {
            EXPECT_STREQ(E.what(), "Extraction sur ce journal non implémentée");
        }
        Client = nullptr;
    }
}
