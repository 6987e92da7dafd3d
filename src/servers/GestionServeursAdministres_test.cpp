// The registry of administered servers over fakes of the elevated mode and of the service
// manager, on the servers' clock moved by the test: the direct target, unresolved hosts, the
// list of local servers read again after announcements, the executable a new server is installed
// from, removals and the wait for a new server.
#include "testing/BoitesRelevees.h"
#include "testing/EcouteLocale.h"
#include "testing/ProgrammeRequis.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "core/execution/Attente.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/NamedLock.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/ServeursEssai_testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using E = TypeEtatServeurAdministre;

// A server that says it runs once the test says so, and notes its labels dialog.
class TServeurRegistreEssai : public TServeurEssai
{
    VW_CLASS(TServeurRegistreEssai, TServeurEssai)
public:
    using inherited::inherited;
    TypeEtatServeurAdministre GetEtat() override { return EnService ? E::ESA_EnService : inherited::GetEtat(); }
    void SaisirLibelles() override { ++SaisiesLibelles; }
    bool EnService = false;
    int SaisiesLibelles = 0;
};

// Each wait moves the servers' clock by its step and runs the test's action: no real time goes by.
class TAttenteHorlogeRegistre : public TAttenteBloquante
{
    VW_CLASS(TAttenteHorlogeRegistre, TAttenteBloquante)
public:
    explicit TAttenteHorlogeRegistre(THorlogeEssai* AHorloge) : FHorloge(AHorloge) {}
    void Attendre(IConditionFinDAttente*, int64_t APas) override
    {
        ++Tours;
        FHorloge->Maintenant += uint64_t(APas);
        // not again from a wait inside the action
        if (Action && !FDansAction) {
            FDansAction = true;
            Action();
            FDansAction = false;
        }
    }
    std::function<void()> Action;
    int Tours = 0;

private:
    THorlogeEssai* FHorloge;
    bool FDansAction = false;
};

class TAbonneRegistreEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneGestionServeursAdministres>
{
    VW_CLASS(TAbonneRegistreEssai, TObjetInterfacable)
public:
    TAbonneRegistreEssai() : inherited(true) {}
    void SurAjoutServeur(TGestionServeurAdministreSignale* AGestion) override { Journal << "ajout " + AGestion->IdentifiantUnique; }
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion) override
    {
        Journal << "suppression " + AGestion->IdentifiantUnique;
    }
    void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable*, bool) override {}
    QStringList Journal;
};

QByteArray XmlVersionRegistre(const QString& AVersion)
{
    QByteArray r = "<TypeVersion>";
    for (const QString& n : AVersion.split(u'.')) r += "<Numero>" + n.toUtf8() + "</Numero>";
    return r + "</TypeVersion>";
}

QByteArray EntreeRegistre(const QString& AId, const QString& AExe, const QString& AVersion, const QString& AGuid = QString())
{
    return "<SERVEUR><IDENTIFIANTSERVICEWINDOWS>" + AId.toUtf8() + "</IDENTIFIANTSERVICEWINDOWS><CHEMINCOMPLETEXE>" +
           AExe.toUtf8() + "</CHEMINCOMPLETEXE><NOM>Nom " + AId.toUtf8() + "</NOM><DESCRIPTIF>Desc " + AId.toUtf8() +
           "</DESCRIPTIF><NOMTUBENOMME>tube-" + AId.toUtf8() + "</NOMTUBENOMME>" + XmlVersionRegistre(AVersion) +
           "<PLATEFORME>win64</PLATEFORME><PAYSDISTRIBUTION>FRANCE</PAYSDISTRIBUTION><GUID>" + AGuid.toUtf8() +
           "</GUID></SERVEUR>";
}

QByteArray ExecutableRegistre(const QString& AExe, const QString& AVersion, const QString& APlateforme = QStringLiteral("win64"))
{
    return "<EXECUTABLE><CHEMINCOMPLETEXE>" + AExe.toUtf8() + "</CHEMINCOMPLETEXE>" + XmlVersionRegistre(AVersion) +
           "<PLATEFORME>" + APlateforme.toUtf8() + "</PLATEFORME><PAYSDISTRIBUTION>FRANCE</PAYSDISTRIBUTION></EXECUTABLE>";
}

struct Registre : ::testing::Test
{
    Registre()
        : Attente(NewObject<TAttenteHorlogeRegistre>(&Horloge)),
          Queue(NewObject<TGestionTraitementDiffere>()),
          Verrou(NewObject<TVerrouillageEssai>()),
          Services(NewObject<TEtatServicesEssai>()),
          ExtServices(Services.Get()),
          Boites(NouvellesBoitesRelevees(&TBoitesRelevees::Message, mrYes, mrYes)),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())),
          ExtPile(Pile.Get()),
          Console(NewObject<TInformationApplication>(QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD,
                                                     TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, TypeVersion{7, 1, 2, 5},
                                                     TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune)),
          ExtConsole(Console.Get()),
          Dossier(NewObject<TDossierFixe>(Temp.path() + QStringLiteral("/donnees/"))),
          Abonne(NewObject<TAbonneRegistreEssai>())
    {
        SetLockFolder(Temp.path() + QStringLiteral("/verrous"));
        DefinirDossierSocketsLocaux(Temp.path() + QStringLiteral("/sockets"));
        DefinirTerminaisonConsole([this] { ++Terminaisons; });
        QDir().mkpath(Temp.path() + QStringLiteral("/donnees"));
        Fichier = Temp.path() + QStringLiteral("/donnees/ListeServeursAdministrables.xml");
        Exe = Temp.path() + QStringLiteral("/serveur.bin");
        QFile f(Exe);
        f.open(QIODevice::WriteOnly);
    }
    ~Registre() override
    {
        Attente->Action = nullptr;
        Gestion = nullptr;
        DefinirTerminaisonConsole({});
        TGestionServeursAdministres::DefinirPrefixeInstallation(QString());
        TGestionServeursAdministres::DefinirCheminConsole(QString());
        DefinirDossierSocketsLocaux(QString());
        SetLockFolder(QString());
    }
    void Creer(const TypeInfosAdministrationADistance& ACible = {}, const TypeTextesGestionServeurs& ATextes = {},
               IListeServeursAdministresADistance* AListe = nullptr)
    {
        Gestion = NewObject<TGestionServeursAdministres>(
            [this](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurRegistreEssai>(
                    AInstanciateur, 0, QString(), Verrou.Get(), Queue.Get(), Console.Get(), nullptr, false, QString(), QString(),
                    TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
            },
            QStringLiteral("\\\\.\\pipe\\essai-registre"), ATextes, ACible, AListe, Queue.Get(), Console.Get(), Attente.Get(),
            ACible.Active_MonoServeur ? nullptr : Dossier.Get());
        Gestion->GetInvocateurAbonnes()->Abonner(Abonne.Get(), false);
        Gestion->DefinirDemandeServiceSysteme([this](const TypeParamConfigAdminWindows& AParam) {
            Demandes << QStringLiteral("%1 %2").arg(NomValeur(AParam.ServiceWindows.Action), AParam.ServiceWindows.Identifiant);
            if (SurDemande) SurDemande(AParam);
        });
    }
    void Ecrire(const QByteArray& AServeurs, const QByteArray& AExecutables = {})
    {
        QFile f(Fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1.0\"><SERVEURS>" + AServeurs +
                "</SERVEURS><EXECUTABLES>" + AExecutables + "</EXECUTABLES></ROOT>");
    }
    // The administrator's list of remote servers in the application's file, with its mode.
    RefPtr<IListeServeursAdministresADistance> ListeADistance(bool AModeDistant, const QList<TypeServeurAdministreADistance>& AServeurs)
    {
        const RefPtr<IPersistanceParametresApplicatif> fichier(
            TPersistanceParametresApplicatif::CreateSurFichierVersion(Temp.path() + QStringLiteral("/console.xcfg"), nullptr,
                                                                      QStringLiteral("7.1.2.5")).Get());
        const RefPtr<IListeServeursAdministresADistance> liste(
            NewObject<TListeServeursAdministresADistance>(fichier.Get(), Queue.Get(), QList<uint16_t>{21200, 21201}));
        liste->SetModeDistant(AModeDistant);
        for (const TypeServeurAdministreADistance& e : AServeurs) liste->AjouterServeur(e);
        return liste;
    }
    // Runs the main-loop list of the queue until it is empty.
    void ViderFile()
    {
        for (int i = 0; i < 20 && !Queue->Traiter(true); ++i) {}
    }
    TServeurRegistreEssai* Serveur(const QString& AId) { return static_cast<TServeurRegistreEssai*>(Gestion->GetServeur(AId)); }
    QStringList Identifiants()
    {
        QStringList r;
        for (TGestionServeurAdministreSignale* s : Gestion->GetServeurs()) r << s->IdentifiantUnique;
        r.sort();
        return r;
    }

    QTemporaryDir Temp;
    THorlogeEssai Horloge;
    RefPtr<TAttenteHorlogeRegistre> Attente;
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEssai> Verrou;
    RefPtr<TEtatServicesEssai> Services;
    TExtensionEssai<IEtatServicesSysteme> ExtServices;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    RefPtr<IInformationApplication> Console;
    TExtensionEssai<IInformationApplication> ExtConsole;
    RefPtr<TDossierFixe> Dossier;
    RefPtr<TAbonneRegistreEssai> Abonne;
    RefPtr<TGestionServeursAdministres> Gestion;
    QString Fichier;
    QString Exe;
    QStringList Demandes;
    std::function<void(const TypeParamConfigAdminWindows&)> SurDemande;
    int Terminaisons = 0;
};

TypeInfosAdministrationADistance CibleRegistre(const QString& AHote, uint16_t APort)
{
    TypeInfosAdministrationADistance c;
    c.Active_MonoServeur = true;
    c.AdresseServeur = AHote;
    c.PortServeur = APort;
    return c;
}

// A TCP listener on every address of this machine, counting the connections it accepts.
struct TEcouteGeneriqueRegistre
{
    TEcouteGeneriqueRegistre()
    {
        Fd = EcouteLocale(Port, {.File = 8, .Drapeaux = SOCK_CLOEXEC | SOCK_NONBLOCK, .Adresse = INADDR_ANY});
    }
    ~TEcouteGeneriqueRegistre() { close(Fd); }
    int Acceptees()
    {
        int n = 0;
        for (int c; (c = accept(Fd, nullptr, nullptr)) >= 0; ++n) close(c);
        return n;
    }
    int Fd = -1;
    uint16_t Port = 0;
};

} // namespace

TEST_F(Registre, DirectTargetGivesOneServerNamedTcp)
{
    Creer(CibleRegistre(QStringLiteral("127.0.0.1"), 8291));
    EXPECT_EQ(Gestion->GetPersistance(), nullptr);
    EXPECT_EQ(Gestion->GetSignalement(), nullptr);
    Gestion->InitialiserServeurs(nullptr);
    ASSERT_EQ(Identifiants(), QStringList{"tcp"});
    TGestionServeurAdministreSignale* s = Gestion->GetServeur(QStringLiteral("tcp"));
    EXPECT_TRUE(s->Nom.isEmpty());
    EXPECT_TRUE(s->Descriptif.isEmpty());
    EXPECT_EQ(s->AdresseAffichee, "127.0.0.1");
    EXPECT_FALSE(s->EstLocal);
    EXPECT_EQ(Abonne->Journal, QStringList{"ajout tcp"});
    EXPECT_TRUE(Boites->Boites.isEmpty());
    EXPECT_EQ(Terminaisons, 0);
}

TEST_F(Registre, UnresolvableDirectTargetShowsTheResolutionAndEnds)
{
    Creer(CibleRegistre(QStringLiteral("hote-inexistant.invalid"), 8291));
    Gestion->InitialiserServeurs(nullptr);
    EXPECT_TRUE(Gestion->GetServeurs().isEmpty());
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites[0].contains(QStringLiteral("hote-inexistant.invalid"))) << Boites->Boites[0].toStdString();
    EXPECT_EQ(Terminaisons, 1);
    EXPECT_TRUE(Abonne->Journal.isEmpty());
}

// An unresolved host is registered silently; its attempts never reach a wildcard listener of
// this machine, and the resolution's failure is the server's last error.
TEST_F(Registre, UnresolvedRemoteServerNeverConnectsToThisMachine)
{
    TEcouteGeneriqueRegistre ecoute;
    ASSERT_NE(ecoute.Port, 0);
    const RefPtr<TAttenteServicesEssai> reelle(NewObject<TAttenteServicesEssai>());
    Creer(CibleRegistre(QStringLiteral("127.0.0.1"), 1));
    struct TCas
    {
        const char* Hote;
        const char* Identifiant;
    };
    for (const TCas& c : {TCas{"hote-inexistant.invalid", "g1"}, TCas{"0.0.0.0", "g2"}}) {
        SCOPED_TRACE(c.Hote);
        EXPECT_TRUE(Gestion->AjouterServeurADistance(QString::fromLatin1(c.Hote), ecoute.Port, QString::fromLatin1(c.Identifiant),
                                                     QStringLiteral("Nom"), QStringLiteral("Desc"), false));
        TGestionServeurAdministreSignale* s = Gestion->GetServeur(QString::fromLatin1(c.Identifiant));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Nom, "Nom");
        for (int i = 0; i < 3; ++i) {
            s->Reconnecter();
            AttendreQue(reelle.Get(), [&] { return !s->DerniereErreur.isEmpty(); }, 2000);
        }
        EXPECT_FALSE(s->DerniereErreur.isEmpty());
        EXPECT_FALSE(s->EstConnecte());
    }
    EXPECT_TRUE(Boites->Boites.isEmpty());
    EXPECT_EQ(ecoute.Acceptees(), 0);
}

// The list re-read: entries of another version never come in, a known server whose version
// changed goes with a notice, a second reading adds nothing and tells the known servers, and an
// entry another process removed leaves its server registered.
TEST_F(Registre, LocalListFollowsVersionsAndAnnouncements)
{
    Ecrire(EntreeRegistre("A", Exe, "7.1.2.5", "{GA}") + EntreeRegistre("B", Exe, "7.1.2.6") + EntreeRegistre("C", Exe, "7.1.2.5"));
    Creer();
    ASSERT_TRUE(Gestion->GetPersistance());
    ASSERT_TRUE(Gestion->GetSignalement());
    Gestion->InitialiserServeurs(nullptr);
    EXPECT_EQ(Identifiants(), QStringList({"A", "C"}));
    EXPECT_TRUE(Abonne->Journal.isEmpty());   // the first reading is not announced
    TServeurRegistreEssai* a = Serveur(QStringLiteral("A"));
    EXPECT_TRUE(a->EstLocal);
    EXPECT_EQ(a->GetGenreEntite(), 3);
    EXPECT_EQ(a->Nom, "Nom A");
    EXPECT_EQ(a->Descriptif, "Desc A");
    EXPECT_EQ(a->NomServiceWindows, "A");
    EXPECT_EQ(a->GUID, "{GA}");
    EXPECT_EQ(a->CheminExecutable, Exe);
    ASSERT_TRUE(a->InformationApplication);
    EXPECT_EQ(a->InformationApplication->GetVersion(), TypeVersion({7, 1, 2, 5}));
    QList<int> signalements;
    struct TCompteur
    {
        QList<int>* Liste;
        void Evenement(TGestionServeurAdministre*, TypeEvenementServeurAdministre AEvenement) { *Liste << int(AEvenement); }
    } compteur{&signalements};
    a->GetInvocateurAbonnes()->Abonner(Methode<&TCompteur::Evenement>(&compteur), false);

    // the same file again: nothing new, the known ones told
    Gestion->ChargerServeursSignales(false);
    EXPECT_TRUE(Abonne->Journal.isEmpty());
    EXPECT_EQ(signalements.count(int(TypeEvenementServeurAdministre::ESAd_SurSignalement)), 1);

    // C changes version, A leaves the file, D arrives
    Ecrire(EntreeRegistre("C", Exe, "7.2.0.1") + EntreeRegistre("D", Exe, "7.1.2.5"));
    Gestion->ChargerServeursSignales(false);
    EXPECT_EQ(Abonne->Journal, QStringList({"suppression C", "ajout D"}));
    EXPECT_EQ(Identifiants(), QStringList({"A", "D"}));
    a->GetInvocateurAbonnes()->Desabonner(Methode<&TCompteur::Evenement>(&compteur));
}

TypeServeurAdministreADistance ServeurADistance(const char* AHote, uint16_t APort, const char* ANom)
{
    TypeServeurAdministreADistance e;
    e.AdresseServeur = QString::fromLatin1(AHote);
    e.PortServeur = APort;
    e.Nom = QString::fromUtf8(ANom);
    e.Description = QStringLiteral("Description ") + e.Nom;
    return e;
}

// Remote mode: the servers are the list's, brought in silently even when their host does not
// resolve, and they follow the list's additions (from the main loop), label changes, address
// changes (a removal, then an addition under a new identifier) and removals, whether asked of
// the registry (with its question) or made in the list's screen. No local list nor socket.
TEST_F(Registre, RemoteModeFollowsTheListOfRemoteServers)
{
    const RefPtr<IListeServeursAdministresADistance> liste = ListeADistance(
        true, {ServeurADistance("hote-inexistant.invalid", 8291, "Lycée"), ServeurADistance("127.0.0.1", 1, "Collège")});
    const QString lycee = liste->GetServeurs().at(0).Identifiant, college = liste->GetServeurs().at(1).Identifiant;
    Creer({}, {}, liste.Get());
    EXPECT_TRUE(Gestion->EstModeListeDistante());
    EXPECT_FALSE(Gestion->GetPersistance());
    EXPECT_FALSE(Gestion->GetSignalement());
    Gestion->InitialiserServeurs(nullptr);
    EXPECT_TRUE(Boites->Boites.isEmpty());
    EXPECT_EQ(Abonne->Journal, QStringList({"ajout " + lycee, "ajout " + college}));
    ASSERT_TRUE(Serveur(lycee));
    EXPECT_EQ(Serveur(lycee)->Nom, "Lycée");
    EXPECT_EQ(Serveur(lycee)->Descriptif, "Description Lycée");
    EXPECT_EQ(Serveur(lycee)->AdresseAffichee, "hote-inexistant.invalid");
    EXPECT_FALSE(Serveur(lycee)->EstLocal);

    // an addition comes in at the next main-loop step, not inside the list's change
    Abonne->Journal.clear();
    const QString ecole = liste->AjouterServeur(ServeurADistance("127.0.0.1", 2, "École"));
    EXPECT_FALSE(Gestion->ContientServeur(ecole));
    ViderFile();
    EXPECT_EQ(Abonne->Journal, QStringList{"ajout " + ecole});
    ASSERT_TRUE(Serveur(ecole));
    EXPECT_EQ(Serveur(ecole)->Nom, "École");

    // new labels at once; a new port: the model goes and another comes
    Abonne->Journal.clear();
    liste->ModifierServeur(lycee, ServeurADistance("hote-inexistant.invalid", 8291, "Lycée agricole"));
    EXPECT_EQ(Serveur(lycee)->Nom, "Lycée agricole");
    EXPECT_EQ(Serveur(lycee)->Descriptif, "Description Lycée agricole");
    liste->ModifierServeur(college, ServeurADistance("127.0.0.1", 3, "Collège"));
    ViderFile();
    EXPECT_FALSE(Gestion->ContientServeur(college));
    ASSERT_EQ(Abonne->Journal.size(), 2);
    EXPECT_EQ(Abonne->Journal[0], "suppression " + college);
    const QString college2 = liste->GetServeurs().last().Identifiant;
    EXPECT_EQ(Abonne->Journal[1], "ajout " + college2);
    EXPECT_EQ(Serveur(college2)->Nom, "Collège");

    // removal asked of the registry: its question first, then the list's entry and the model
    Abonne->Journal.clear();
    Boites->Reponse = Boites->ReponseAutre = mrNo;
    Gestion->SupprimerServeur(Serveur(lycee), true);
    EXPECT_EQ(Boites->Boites, QStringList{"Confirmez-vous la suppression de l'administration à distance de ce serveur ?"});
    EXPECT_TRUE(Gestion->ContientServeur(lycee));
    Boites->Reponse = Boites->ReponseAutre = mrYes;
    Gestion->SupprimerServeur(Serveur(lycee), true);
    EXPECT_FALSE(Gestion->ContientServeur(lycee));
    EXPECT_EQ(liste->GetServeurs().size(), 2);
    // removal made in the list's screen
    liste->SupprimerServeur(ecole);
    EXPECT_EQ(Abonne->Journal, QStringList({"suppression " + lycee, "suppression " + ecole}));
    EXPECT_EQ(Identifiants(), QStringList{college2});
    EXPECT_TRUE(Demandes.isEmpty());   // no system service is touched

    // an entry gone before its queued addition runs: the list's error stays in the queue
    const QString fugace = liste->AjouterServeur(ServeurADistance("127.0.0.1", 4, "Fugace"));
    liste->SupprimerServeur(fugace);
    ViderFile();
    EXPECT_FALSE(Gestion->ContientServeur(fugace));
    EXPECT_THROW(Gestion->TraiterAjoutServeurADistance(fugace, true), Exception);
}

// The list's events count only when the servers come from it: a direct target keeps its one
// server, and with the list's remote flag off the local list is followed.
TEST_F(Registre, TheListOfRemoteServersIsFollowedOnlyInRemoteMode)
{
    struct TCas
    {
        const char* Nom;
        bool Cible;
        bool ModeDistant;
        bool ModeLocal;
        QStringList Identifiants;
    };
    Ecrire(EntreeRegistre("A", Exe, "7.1.2.5"));
    for (const TCas& c : {TCas{"cible directe", true, true, false, {"tcp"}}, TCas{"mode local", false, false, true, {"A"}}}) {
        SCOPED_TRACE(c.Nom);
        const RefPtr<IListeServeursAdministresADistance> liste = ListeADistance(c.ModeDistant, {ServeurADistance("127.0.0.1", 5, "Distant")});
        Creer(c.Cible ? CibleRegistre(QStringLiteral("127.0.0.1"), 8291) : TypeInfosAdministrationADistance{}, {}, liste.Get());
        EXPECT_FALSE(Gestion->EstModeListeDistante());
        EXPECT_EQ(Gestion->EstModeLocal(), c.ModeLocal);
        Gestion->InitialiserServeurs(nullptr);
        liste->AjouterServeur(ServeurADistance("127.0.0.1", 6, "Autre"));
        liste->SupprimerServeur(liste->GetServeurs().first().Identifiant);
        ViderFile();
        EXPECT_EQ(Identifiants(), c.Identifiants);
        Gestion = nullptr;
        // the registry has left the list: its events reach nothing
        liste->AjouterServeur(ServeurADistance("127.0.0.1", 7, "Après"));
        ViderFile();
    }
}

TEST_F(Registre, StateOfAnUnknownServerIsOffWithoutService)
{
    Creer();
    EXPECT_EQ(Gestion->GetEtatServeur(QStringLiteral("inconnu")), E::ESA_EteintSansService);
}

// The executable a new server is installed from: the candidate nearest the console, the earlier
// on a tie, none that shares no folder with it, none that others may change.
TEST_F(Registre, ExecutableNearestTheConsoleAmongTrustedCandidates)
{
    const QString racine = Temp.path() + QStringLiteral("/prefixe");
    for (const char* d : {"bin", "lib/a", "lib/b", "partage", "ouvert"}) QDir().mkpath(racine + u'/' + QLatin1String(d));
    TGestionServeursAdministres::DefinirPrefixeInstallation(racine);
    TGestionServeursAdministres::DefinirCheminConsole(racine + QStringLiteral("/bin/console"));
    const auto fichier = [&](const char* AChemin, mode_t AMode = 0755) {
        const QString c = racine + u'/' + QLatin1String(AChemin);
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        f.close();
        chmod(QFile::encodeName(c).constData(), AMode);
        return c;
    };
    chmod(QFile::encodeName(racine + QStringLiteral("/partage")).constData(), 0777);
    const QString proche = fichier("bin/serveur"), a = fichier("lib/a/serveur"), b = fichier("lib/b/serveur"),
                  ouvertATous = fichier("ouvert/serveur", 0777), dossierOuvert = fichier("partage/serveur"),
                  ailleurs = Exe;
    ASSERT_EQ(getuid(), 0u) << "the candidates must belong to root";
    struct TCas
    {
        QList<QString> Candidats;
        QString Attendu;
    };
    const QList<TCas> cas = {
        {{a, proche, b}, proche},
        {{a, b}, a},                          // a tie: the earlier
        {{b, a}, b},
        {{ailleurs}, QString()},              // outside the prefix (and only the root in common)
        {{ouvertATous, a}, a},                // writable by others
        {{dossierOuvert}, QString()},         // in a folder others may write
        {{}, QString()},
    };
    Creer();
    for (const TCas& c : cas) {
        QByteArray executables;
        for (const QString& e : c.Candidats) executables += ExecutableRegistre(e, QStringLiteral("7.1.2.5"));
        // another version or platform never counts, however near
        executables += ExecutableRegistre(proche, QStringLiteral("7.1.2.6")) + ExecutableRegistre(proche, QStringLiteral("7.1.2.5"), QStringLiteral("win32"));
        Ecrire({}, executables);
        EXPECT_EQ(Gestion->GetCheminExecutableServeur(), c.Attendu) << c.Candidats.join(u' ').toStdString();
    }
}

TEST_F(Registre, LocalRemovalWithoutConfirmationDeletesServiceEntryAndModel)
{
    Ecrire(EntreeRegistre("A", Exe, "7.1.2.5") + EntreeRegistre("B", Exe, "7.1.2.5"));
    Creer();
    Gestion->InitialiserServeurs(nullptr);
    Services->Installe = true;
    Gestion->SupprimerServeur(Serveur(QStringLiteral("A")), false);
    EXPECT_TRUE(Boites->Boites.isEmpty());
    EXPECT_EQ(Demandes, QStringList{"GASW_Suppression A"});
    EXPECT_EQ(Abonne->Journal, QStringList{"suppression A"});
    EXPECT_EQ(Identifiants(), QStringList{"B"});
    QProcess xmllint;
    xmllint.start(ProgrammeRequis("xmllint", "libxml2-utils"), {QStringLiteral("--xpath"), QStringLiteral("count(//SERVEUR)"), Fichier});
    ASSERT_TRUE(xmllint.waitForFinished(10000));
    EXPECT_EQ(xmllint.readAllStandardOutput().trimmed(), "1");

    // asked, and refused: nothing goes
    Boites->Reponse = Boites->ReponseAutre = mrNo;
    Gestion->SupprimerServeur(Serveur(QStringLiteral("B")), true);
    EXPECT_EQ(Identifiants(), QStringList{"B"});
    EXPECT_EQ(Boites->Boites.size(), 1);
}

TEST_F(Registre, NewServerWithoutCandidateIsRefused)
{
    Creer();
    Gestion->AjouterNouveauServeur(QString());
    EXPECT_EQ(Boites->Boites, QStringList{"Impossible de trouver un exécutable compatible.\r\nVeuillez réinstaller l'applicatif"});
    EXPECT_TRUE(Demandes.isEmpty());
}

// The service is made and started by the elevated mode; the registry then waits 200 ms at a
// time for the server to announce itself, 15 s at most.
TEST_F(Registre, NewServerWaitsForItsAnnouncement)
{
    const QString racine = Temp.path() + QStringLiteral("/prefixe");
    QDir().mkpath(racine + QStringLiteral("/bin"));
    TGestionServeursAdministres::DefinirPrefixeInstallation(racine);
    TGestionServeursAdministres::DefinirCheminConsole(racine + QStringLiteral("/bin/console"));
    const QString serveur = racine + QStringLiteral("/bin/serveur");
    QFile f(serveur);
    f.open(QIODevice::WriteOnly);
    f.close();
    chmod(QFile::encodeName(serveur).constData(), 0755);
    Ecrire({}, ExecutableRegistre(serveur, QStringLiteral("7.1.2.5")));
    Creer();
    Gestion->InitialiserServeurs(nullptr);

    // nobody announces: the wait ends after 15 s of the servers' clock
    const uint64_t debut = Horloge.Maintenant;
    Gestion->AjouterNouveauServeur(QStringLiteral("{NOUVEAU-1}"));
    EXPECT_EQ(Demandes, QStringList{"GASW_CreationDemarrage {NOUVEAU-1}"});
    EXPECT_GE(Horloge.Maintenant - debut, uint64_t(TGestionServeursAdministres::DelaiAnnonceNouveauServeurMs));
    EXPECT_LE(Horloge.Maintenant - debut, uint64_t(TGestionServeursAdministres::DelaiAnnonceNouveauServeurMs + 400));
    EXPECT_TRUE(Gestion->GetServeurs().isEmpty());

    // it announces after 3 s and runs: its labels are asked at once
    Demandes.clear();
    const uint64_t debut2 = Horloge.Maintenant;
    Attente->Action = [&] {
        if (Horloge.Maintenant - debut2 < 3000 || Gestion->ContientServeur(QStringLiteral("N2"))) return;
        Ecrire(EntreeRegistre("N2", serveur, "7.1.2.5", "{NOUVEAU-2}"), ExecutableRegistre(serveur, QStringLiteral("7.1.2.5")));
        Gestion->ChargerServeursSignales(false);
        Serveur(QStringLiteral("N2"))->EnService = true;
    };
    Gestion->AjouterNouveauServeur(QStringLiteral("{NOUVEAU-2}"));
    ASSERT_TRUE(Serveur(QStringLiteral("N2")));
    EXPECT_EQ(Serveur(QStringLiteral("N2"))->SaisiesLibelles, 1);
    EXPECT_LT(Horloge.Maintenant - debut2, 3500u);
    EXPECT_EQ(Abonne->Journal, QStringList{"ajout N2"});
}
