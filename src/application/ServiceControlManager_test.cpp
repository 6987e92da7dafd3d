#include "application/ConstantesApplication.h"
#include "application/ServiceControlManager.h"
#include "core/Exception.h"
#include "platform/ServiceManager.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace EssaiServiceControlManager {

// Waits by moving the wrapper's clock on, step by step, until the condition holds.
class TAttenteHorloge : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteHorloge, TObjetInterfacable)
public:
    explicit TAttenteHorloge(uint64_t& AHorloge) : inherited(true), FHorloge(AHorloge) {}
    void Reveiller(TThread*) override {}
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override
    {
        while (!ACondition->EstAtteinte(false, true)) FHorloge += uint64_t(APas > 0 ? APas : 1000);
    }
    bool EnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

private:
    uint64_t& FHorloge;
};

class ServiceControlManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto m = std::make_unique<InProcessServiceManager>();
        FServices = m.get();
        SetServiceManager(std::move(m));
        TServiceControlManager::DefinirHorloge([this] { return FHorloge; });
        TServiceControlManager::DefinirPause([this](uint32_t ADelai) { FHorloge += ADelai; });
        TServiceControlManager::DefinirDossierInstallation(FInstallation.path());
        QDir(FInstallation.path()).mkpath(QStringLiteral("bin"));
        FExecutable = FInstallation.filePath(QStringLiteral("bin/serveur"));
        QFile f(FExecutable);
        f.open(QIODevice::WriteOnly);
        FAttente = NewObject<TAttenteHorloge>(FHorloge);
    }
    void TearDown() override
    {
        SetServiceManager(nullptr);
        TServiceControlManager::DefinirHorloge({});
        TServiceControlManager::DefinirPause({});
        TServiceControlManager::DefinirDossierInstallation({});
    }

    bool Installer(const QString& AIdent, const QString& ATitre, const QStringList& ADependances = {},
                   const QString& AExecutable = {})
    {
        return TServiceControlManager::InstallerServiceNT(AIdent, ATitre, QStringLiteral("Description"),
                                                          AExecutable.isEmpty() ? FExecutable : AExecutable,
                                                          QStringLiteral(" -Serveur \"Planning A\""), QString(), QString(),
                                                          ADependances, true, true);
    }
    InProcessServiceManager::Service& Service(const QString& AIdent) { return FServices->Services[AIdent]; }
    bool Changer(const QString& AIdent, uint32_t AEtat, uint32_t& AObtenu, uint32_t& ACode)
    {
        return TServiceControlManager::ChangerEtatServiceNT(AIdent, AEtat, FAttente.Get(), AObtenu, ACode);
    }

    uint64_t FHorloge = 1000000;
    InProcessServiceManager* FServices = nullptr;
    QTemporaryDir FInstallation;
    QString FExecutable;
    RefPtr<IAttente> FAttente;
};

TEST_F(ServiceControlManager, InstallationWritesThePrefixedTitleTheSwitchAndTheDependenciesInOrder)
{
    ASSERT_TRUE(Installer(QStringLiteral("SX"), QStringLiteral("Serveur X"), {QStringLiteral("A"), QStringLiteral("B")}));
    const ServiceDefinition& d = Service(QStringLiteral("SX")).Definition;
    EXPECT_EQ(d.DisplayName, QStringLiteral("Velloria - Serveur X"));
    EXPECT_EQ(d.Dependencies, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(d.DelayedStart);
    EXPECT_TRUE(d.Account.isEmpty());
    TypeInfosServiceNT infos;
    ASSERT_TRUE(TServiceControlManager::GetInfosServiceNT(QStringLiteral("SX"), infos));
    EXPECT_EQ(infos.Executable, u'"' + FExecutable + QStringLiteral("\" -Serveur \"Planning A\" -svc"));
    EXPECT_EQ(infos.Titre, QStringLiteral("Velloria - Serveur X"));
    EXPECT_EQ(infos.Etat, 1u);
    EXPECT_TRUE(TServiceControlManager::ServiceNTEstInstalle(QStringLiteral("SX")));
    EXPECT_FALSE(TServiceControlManager::ServiceNTEstInstalle(QStringLiteral("Autre")));
    EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(QStringLiteral("Autre")), 0u);
}

TEST_F(ServiceControlManager, AnExecutableOutsideTheInstallationIsRefused)
{
    QTemporaryDir ailleurs;
    const QString dehors = ailleurs.filePath(QStringLiteral("serveur"));
    QFile(dehors).open(QIODevice::WriteOnly);
    QFile::link(dehors, FInstallation.filePath(QStringLiteral("bin/lien")));
    const QString cas[] = {dehors, FInstallation.filePath(QStringLiteral("bin/../../serveur")),
                           FInstallation.filePath(QStringLiteral("bin/lien")), FInstallation.path() + QStringLiteral("x/serveur"),
                           QStringLiteral("serveur")};
    for (const QString& exe : cas) EXPECT_FALSE(Installer(QStringLiteral("S"), QStringLiteral("T"), {}, exe)) << exe.toStdString();
    EXPECT_TRUE(FServices->Calls.isEmpty());
    for (const QString& ident : {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral("a\nb")})
        EXPECT_FALSE(Installer(ident, QStringLiteral("T")));
    EXPECT_FALSE(Installer(QStringLiteral("S"), QStringLiteral("T\nExecStartPre=/bin/sh")));
    EXPECT_TRUE(FServices->Services.empty());
}

TEST_F(ServiceControlManager, StoppingAStoppedServiceSendsNothing)
{
    ASSERT_TRUE(Installer(QStringLiteral("S"), QStringLiteral("T")));
    FServices->Calls.clear();
    uint32_t obtenu = 9, code = 9;
    EXPECT_TRUE(Changer(QStringLiteral("S"), 1, obtenu, code));
    EXPECT_EQ(obtenu, 1u);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(FServices->Calls.isEmpty());
}

TEST_F(ServiceControlManager, StartStopAndDelete)
{
    ASSERT_TRUE(Installer(QStringLiteral("S"), QStringLiteral("T")));
    uint32_t obtenu = 0, code = 0;
    EXPECT_TRUE(Changer(QStringLiteral("S"), 4, obtenu, code));
    EXPECT_EQ(obtenu, 4u);
    // a running service is only marked for deletion
    EXPECT_FALSE(Changer(QStringLiteral("S"), 0, obtenu, code));
    EXPECT_EQ(obtenu, 4u);
    // once stopped it is gone: the state read last is 0
    EXPECT_FALSE(Changer(QStringLiteral("S"), 1, obtenu, code));
    EXPECT_EQ(obtenu, 0u);
    EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(QStringLiteral("S")), 0u);
    EXPECT_EQ(FServices->Calls, (QStringList{QStringLiteral("install S"), QStringLiteral("start S"), QStringLiteral("remove S"),
                                             QStringLiteral("stop S")}));
    EXPECT_THROW(Changer(QStringLiteral("S"), 4, obtenu, code), Exception);
}

TEST_F(ServiceControlManager, AFailedStartGivesTheStopReasonOfItsExitStatus)
{
    struct Cas
    {
        uint32_t Genre;
        uint32_t Statut;
        uint32_t Code;
    };
    const Cas cas[] = {{ServiceExit::Exited, 150, 1000}, {ServiceExit::Exited, 151, 1001}, {ServiceExit::Exited, 152, 1002},
                       {ServiceExit::Exited, 1, 0},      {ServiceExit::Exited, 153, 0},   {ServiceExit::Killed, 151, 0},
                       {ServiceExit::Dumped, 6, 0}};
    ASSERT_TRUE(Installer(QStringLiteral("S"), QStringLiteral("T")));
    for (const Cas& c : cas) {
        FServices->OnStart = [&](const QString&, InProcessServiceManager::Service& AService) {
            AService.Status = {};
            AService.Status.State = ServiceState::StartPending;
            return 0u;
        };
        FServices->OnQuery = [&](const QString&, InProcessServiceManager::Service& AService) {
            if (AService.Status.State != ServiceState::StartPending) return;
            AService.Status.State = ServiceState::Stopped;
            AService.Status.ExitKind = c.Genre;
            AService.Status.ExitStatus = c.Statut;
        };
        uint32_t obtenu = 0, code = 99;
        EXPECT_FALSE(Changer(QStringLiteral("S"), 4, obtenu, code));
        EXPECT_EQ(obtenu, 1u);
        EXPECT_EQ(code, c.Code) << c.Genre << " " << c.Statut;
    }
    EXPECT_EQ(CodeSortieRaisonArret(TypeRaisonArretServiceNT::RA_TropInstancesLancees), 1001u);
    EXPECT_EQ(StatutsSortieServices::StatutDeCodeSpecifique(CodeSortieRaisonArret(TypeRaisonArretServiceNT::RA_MiseAJour)), 150u);
    EXPECT_EQ(StatutsSortieServices::StatutDeCodeSpecifique(0), 0u);
}

TEST_F(ServiceControlManager, APendingStartIsWaitedForWhileItsCheckPointGrows)
{
    // the checkpoint grows for ACroissanceMs, then stays; the wait hint is 3000 ms
    const auto demarrer = [&](uint64_t ACroissanceMs, bool AFinitLance, uint64_t& ADuree) {
        const uint64_t debut = FHorloge;
        FServices->OnStart = [&](const QString&, InProcessServiceManager::Service& AService) {
            AService.Status = {};
            AService.Status.State = ServiceState::StartPending;
            AService.Status.WaitHint = 3000;
            return 0u;
        };
        FServices->OnQuery = [=, this](const QString&, InProcessServiceManager::Service& AService) {
            if (AService.Status.State != ServiceState::StartPending) return;
            const uint64_t ecoule = FHorloge - debut;
            if (ecoule <= ACroissanceMs) AService.Status.CheckPoint = uint32_t(ecoule / 1000);
            else if (AFinitLance) AService.Status.State = ServiceState::Running;
        };
        uint32_t obtenu = 0, code = 0;
        const bool r = Changer(QStringLiteral("S"), 4, obtenu, code);
        ADuree = FHorloge - debut;
        FServices->Services[QStringLiteral("S")].Status = {};
        FServices->Services[QStringLiteral("S")].Status.State = ServiceState::Stopped;
        return std::make_pair(r, obtenu);
    };
    ASSERT_TRUE(Installer(QStringLiteral("S"), QStringLiteral("T")));
    uint64_t duree = 0;
    // 30 s of progress, far beyond the hint, then running
    EXPECT_EQ(demarrer(30000, true, duree), std::make_pair(true, 4u));
    EXPECT_EQ(duree, 31000u);
    // progress for 5 s, then none: given up once 3 s have passed since the last progress
    EXPECT_EQ(demarrer(5000, false, duree), std::make_pair(false, 2u));
    EXPECT_GT(duree, 5000u + 3000u);
    EXPECT_LE(duree, 5000u + 3000u + 1000u);
    // no hint: 10 s
    FServices->OnStart = [](const QString&, InProcessServiceManager::Service& AService) {
        AService.Status = {};
        AService.Status.State = ServiceState::StartPending;
        return 0u;
    };
    FServices->OnQuery = {};
    const uint64_t debut = FHorloge;
    uint32_t obtenu = 0, code = 0;
    EXPECT_FALSE(Changer(QStringLiteral("S"), 4, obtenu, code));
    EXPECT_EQ(obtenu, 2u);
    EXPECT_GT(FHorloge - debut, 1000u + 10000u);
    EXPECT_LE(FHorloge - debut, 1000u + 11000u);
}

TEST_F(ServiceControlManager, FailuresOfTheRequestRaiseNamingTheirStep)
{
    uint32_t obtenu = 0, code = 0;
    const auto message = [&](uint32_t AEtat) {
        try {
            Changer(QStringLiteral("S"), AEtat, obtenu, code);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_TRUE(message(4).contains(QStringLiteral("OpenService"))) << message(4).toStdString();
    ASSERT_TRUE(Installer(QStringLiteral("S"), QStringLiteral("T")));
    FServices->OnStart = [](const QString&, InProcessServiceManager::Service&) { return WinErr::ERROR_ACCESS_DENIED; };
    EXPECT_TRUE(message(4).contains(QStringLiteral("StartService")));
    EXPECT_TRUE(message(4).contains(QStringLiteral("0x00000005")));
    FServices->Services[QStringLiteral("S")].Status.State = ServiceState::Running;
    FServices->OnStop = [](const QString&, InProcessServiceManager::Service&) { return WinErr::ERROR_ACCESS_DENIED; };
    EXPECT_TRUE(message(1).contains(QStringLiteral("ControlService")));
    // already stopping: no error, the wait tells the rest
    FServices->OnStop = [](const QString&, InProcessServiceManager::Service& AService) {
        AService.Status.State = ServiceState::Stopped;
        return WinErr::ERROR_SERVICE_CANNOT_ACCEPT_CTRL;
    };
    EXPECT_TRUE(message(1).isEmpty());
    EXPECT_EQ(obtenu, 1u);
}

TEST_F(ServiceControlManager, DeletingTheMakersServicesReportsEachByItsState)
{
    ASSERT_TRUE(Installer(QStringLiteral("SA"), QStringLiteral("Arrêté")));
    ASSERT_TRUE(Installer(QStringLiteral("SB"), QStringLiteral("Lancé")));
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(QStringLiteral("SC"), QStringLiteral("Autre"), {}, FExecutable, {}, {},
                                                           {}, {}, false, false));
    Service(QStringLiteral("SB")).Status.State = ServiceState::Running;
    QString message;
    TServiceControlManager::DesinstallerServicesVelloria(QString(), message);
    EXPECT_EQ(message, QStringLiteral("Le service Velloria - Arrêté a été supprimé, il n'est plus enregistré comme service Windows.\r\n"
                                      "Le service Velloria - Lancé est lancé ..."));
    EXPECT_EQ(FServices->Services.count(QStringLiteral("SC")), 1u);
    EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(QStringLiteral("SB")), 4u);
}

TEST_F(ServiceControlManager, ListingKeepsTheMakersMatchingServicesSortedByTitle)
{
    struct Cas
    {
        const char* Ident;
        const char* Titre;
        bool Prefixe;
    };
    const Cas cas[] = {{"s1", "b X", true}, {"sX", "A", true}, {"s3", "c", true}, {"s4", "Autre X", false},
                       {"s5", "velloria - X", false}, {"s6", "a X", true}};
    for (const Cas& c : cas)
        ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(QString::fromUtf8(c.Ident), QString::fromUtf8(c.Titre), {},
                                                               FExecutable, {}, {}, {}, {}, c.Prefixe, false));
    QStringList titres;
    for (const TypeInfosServiceNT& i : TServiceControlManager::ListerServicesVelloria(QStringLiteral("X"), QString()))
        titres << i.Titre;
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Velloria - A"), QStringLiteral("Velloria - a X"), QStringLiteral("Velloria - b X")}));
    EXPECT_EQ(TServiceControlManager::ListerServicesVelloria(QString(), QString()).size(), 4);
    // the executable's filter: lower-cased prefixes, quotes left out
    EXPECT_EQ(TServiceControlManager::ListerServicesVelloria(QString(), FExecutable.toUpper()).size(), 4);
    EXPECT_EQ(TServiceControlManager::ListerServicesVelloria(QString(), FExecutable.left(FExecutable.size() - 2)).size(), 4);
    EXPECT_TRUE(TServiceControlManager::ListerServicesVelloria(QString(), FExecutable + QStringLiteral("x")).isEmpty());
}

TEST(InfosServiceNT, StateAndStartTypeTexts)
{
    const char* etats[] = {"", "Arrêté", "Démarrage en cours", "Arrêt en cours", "Démarré", "Redémarrage en cours",
                           "Va être suspendu", "Suspendu", ""};
    for (uint32_t e = 0; e < 9; ++e) {
        TypeInfosServiceNT i;
        i.Etat = e;
        EXPECT_EQ(i.EtatEnChaine(), QString::fromUtf8(etats[e])) << e;
    }
    const char* modes[] = {"Automatique", "Automatique", "Automatique", "Manuel", "Désactivé", ""};
    for (uint32_t m = 0; m < 6; ++m) {
        TypeInfosServiceNT i;
        i.ModeDemarrage = m;
        EXPECT_EQ(i.ModeDemarrageEnChaine(), QString::fromUtf8(modes[m])) << m;
    }
}

} // namespace EssaiServiceControlManager
