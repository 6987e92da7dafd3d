// The application object with its main loop: what runs before, during and after the loop, and
// the console program itself, idle then stopped by SIGTERM.
#include "application/ApplicationVelloriaVcl.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "core/Format.h"
#include "platform/ApplicationInitHook.h"
#include "serialisation/optionsets/FamillesOptions.h"
#include "testing/CheminsEssai.h"
#include <algorithm>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QWidget>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

QStringList GMessages;
void NoterMessage(const QString& AMessage, const QString&) { GMessages.append(AMessage); }

class TServiceEssai : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceEssai, TServiceVelloriaNonReentrant)
public:
    // ATravail: true when nothing is left to do.
    explicit TServiceEssai(std::function<bool()> ATravail) : FTravail(std::move(ATravail)) {}
    bool Executer() override
    {
        ++NbExecutions;
        return FTravail();
    }
    void SetActif(bool AValeur) override
    {
        if (!AValeur) ++NbArrets;
        TServiceVelloriaNonReentrant::SetActif(AValeur);
    }
    int NbExecutions = 0, NbArrets = 0;

private:
    std::function<bool()> FTravail;
};

// A mode whose AvantBouclePrincipale does what the case asks; its services stop the loop.
class TModeEssai : public TApplicationVelloriaVcl
{
    VW_CLASS(TModeEssai, TApplicationVelloriaVcl)
public:
    TModeEssai(QStringList* AJournal, std::function<void()> AAvant)
        : inherited(nullptr, nullptr), FJournal(AJournal), FAvant(std::move(AAvant)) {}

    RefPtr<TServiceEssai> BouclePrincipale, AuRepos;

protected:
    void AvantBouclePrincipale() override
    {
        FJournal->append("avant");
        BouclePrincipale = RefPtr<TServiceEssai>(NewObject<TServiceEssai>([this] {
            if (BouclePrincipale->NbExecutions == 1) FJournal->append("service de boucle principale");
            return true;
        }));
        TServicesApplication::Ajouter(BouclePrincipale.Get(), TypeDeclenchementServiceVelloria::dsvBouclePrincApp,
                                      TypePrioriteServiceVelloria::psvIndifferent, true);
        AuRepos = RefPtr<TServiceEssai>(NewObject<TServiceEssai>([this] {
            // a wait from the loop, as a remote call makes one: the main-loop service waits too
            if (AuRepos->NbExecutions == 1) {
                const int avant = BouclePrincipale->NbExecutions;
                AttendreDelai(GetAttente().Get(), 30, 10);
                if (BouclePrincipale->NbExecutions != avant) FJournal->append("service de boucle principale pendant l'attente");
            }
            if (AuRepos->NbExecutions == 3) Terminer();
            return AuRepos->NbExecutions >= 3;
        }));
        TServicesApplication::Ajouter(AuRepos.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                      TypePrioriteServiceVelloria::psvIndifferent, true);
        if (FAvant) FAvant();
    }
    void ApresBouclePrincipale() override
    {
        FJournal->append("après");
        inherited::ApresBouclePrincipale();
    }
    void SurEvenementApplication() override { FJournal->append("quitte"); }

private:
    QStringList* FJournal;
    std::function<void()> FAvant;
};

} // namespace

TEST(ApplicationVelloriaVcl, AvantPendantEtApresLaBoucle)
{
    struct Cas
    {
        const char* nom;
        std::function<void()> avant;
        QStringList journal;
        QStringList messages;
    };
    const Cas cas[] = {
        {"la boucle tourne jusqu'à Terminer", {}, {"avant", "service de boucle principale", "quitte", "après"}, {}},
        {"EAbort avant la boucle : fin silencieuse", [] { throw EAbort("abandon"); }, {"avant", "après"}, {}},
        {"une autre exception avant la boucle : son message", [] { throw Exception("Démarrage impossible."); },
         {"avant", "après"}, {"Démarrage impossible."}},
        // the main-loop services still run once after the loop that did not turn
        {"un mode qui n'a rien à faire termine avant la boucle", [] { TApplicationVelloriaVcl::Terminer(); },
         {"avant", "service de boucle principale", "après"}, {}},
    };
    const TAfficheurMessageApplication precedent = DefinirAfficheurMessageApplication(&NoterMessage);
    for (const Cas& c : cas) {
        GMessages.clear();
        QStringList journal;
        std::unique_ptr<TModeEssai, FreeObjectDeleter> mode(NewObject<TModeEssai>(&journal, c.avant));
        QTimer garde;   // a hang becomes a failure; goes with the case
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { TApplicationVelloriaVcl::Terminer(); });
        garde.start(5000);
        mode->Execute();
        EXPECT_EQ(journal.join(" | ").toStdString(), c.journal.join(" | ").toStdString()) << c.nom;
        EXPECT_EQ(GMessages.join(" | ").toStdString(), c.messages.join(" | ").toStdString()) << c.nom;
        // every service stopped after the loop; the wait service gone with Finaliser
        EXPECT_EQ(mode->AuRepos->NbArrets, 1) << c.nom;
        EXPECT_FALSE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IAttente::IID)) << c.nom;
        EXPECT_EQ(MainLoopServices::Instance(), nullptr) << c.nom;
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    DefinirAfficheurMessageApplication(precedent);
}

namespace {
QStringList* GJournalCrochet = nullptr;
InitProcedure GCrochetAvantEssai = nullptr;
void CrochetEssai()
{
    if (GCrochetAvantEssai) GCrochetAvantEssai();
    if (GJournalCrochet) GJournalCrochet->append("crochet");
}
} // namespace

// The modules' initialisation hook runs while the application initialises, before the mode
// starts; an option file that cannot be read is reported, not fatal.
TEST(ApplicationVelloriaVcl, LeCrochetDInitialisationChargeLesOptionsAvantLeMode)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TOptionsWrapper::DefinirRepertoireOptions(dossier.path());
    {
        QFile f(dossier.filePath("Options Librairies.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas du XML");
    }
    DeclarerFamillesOptions();
    QStringList journal;
    GJournalCrochet = &journal;
    GCrochetAvantEssai = ChainApplicationInitHook(&CrochetEssai);
    const TAfficheurMessageApplication precedent = DefinirAfficheurMessageApplication(&NoterMessage);
    GMessages.clear();
    {
        std::unique_ptr<TModeEssai, FreeObjectDeleter> mode(
            NewObject<TModeEssai>(&journal, [] { TApplicationVelloriaVcl::Terminer(); }));
        mode->Execute();
    }
    DefinirAfficheurMessageApplication(precedent);
    ChainApplicationInitHook(GCrochetAvantEssai);
    GJournalCrochet = nullptr;
    TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    TOptionsWrapper::DefinirRepertoireOptions({});
    ASSERT_FALSE(journal.isEmpty());
    EXPECT_EQ(journal.first().toStdString(), "crochet");
    ASSERT_EQ(GMessages.size(), 1);
    EXPECT_TRUE(GMessages[0].startsWith("Le fichier d'options \"" + dossier.filePath("Options Librairies.xml") +
                                        "\" n'a pas été pris en compte"))
        << GMessages[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath("Options Librairies.xml.illisible")));
}

// "debug" in the library options' file chooses the debug profile before the debug options' own
// file applies over it.
TEST(ApplicationVelloriaVcl, LeModeDebugDuFichierChoisitLeProfilAvantLesOptionsDebug)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto ecrire = [&](const char* ANom, const QByteArray& AContenu) {
        QFile f(dossier.filePath(QString::fromUtf8(ANom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AContenu);
    };
    ecrire("Options Librairies.xml", "<Options><Boolean nom='debug' val='-1'/></Options>");
    ecrire("Options MD Debug.xml", "<Options><Boolean nom='NumeroCoursDansBloc' val='0'/></Options>");
    const TypeOptionsLibrairies librairiesAvant = GOptionsLibrairies;
    const TypeOptionsDebug debugAvant = GOptionsDebug;
    GOptionsDebug = OptionsDebugParDefaut;
    TOptionsWrapper::DefinirRepertoireOptions(dossier.path());
    DeclarerFamillesOptions();
    {
        QStringList journal;
        std::unique_ptr<TModeEssai, FreeObjectDeleter> mode(
            NewObject<TModeEssai>(&journal, [] { TApplicationVelloriaVcl::Terminer(); }));
        mode->Execute();
    }
    TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    TOptionsWrapper::DefinirRepertoireOptions({});
    const bool debug = GOptionsLibrairies.debug;
    const TypeOptionsDebug lues = GOptionsDebug;
    GOptionsLibrairies = librairiesAvant;
    GOptionsDebug = debugAvant;
    EXPECT_TRUE(TOptionsWrapper::RapportChargementAuDemarrage().isEmpty())
        << TOptionsWrapper::RapportChargementAuDemarrage().join(" | ").toStdString();
    EXPECT_TRUE(debug);
    // from the profile, then from the file
    EXPECT_TRUE(lues.NumeroCoursDansColonne);
    EXPECT_TRUE(lues.PageDebogageServiceWeb);
    EXPECT_FALSE(lues.NumeroCoursDansBloc);
}

TEST(ApplicationVelloriaVcl, LesErreursDesPhasesSontMontreesSaufEnFinalisation)
{
    class TModeEnPanne : public TApplicationVelloriaVcl
    {
    public:
        TModeEnPanne() : TApplicationVelloriaVcl(nullptr, nullptr) {}

    protected:
        void Initialiser() override
        {
            TApplicationVelloriaVcl::Initialiser();
            throw Exception("Le dossier des données est en lecture seule.");
        }
        void Finaliser() override
        {
            TApplicationVelloriaVcl::Finaliser();
            throw Exception("jamais montré");
        }
    };
    const TAfficheurMessageApplication precedent = DefinirAfficheurMessageApplication(&NoterMessage);
    GMessages.clear();
    std::unique_ptr<TModeEnPanne, FreeObjectDeleter> mode(NewObject<TModeEnPanne>());
    mode->Execute();
    EXPECT_EQ(GMessages, QStringList({"Le dossier des données est en lecture seule."}));
    DefinirAfficheurMessageApplication(precedent);
    TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
}

// Before the mode starts, the icon font is in the process and the skinned hints take the place
// of Qt's tip window; both are gone from the application once it has run.
TEST(ApplicationVelloriaVcl, LeDemarrageChargeLaPoliceIconesEtInstalleLesBulles)
{
    class TModeBulles : public TApplicationVelloriaVcl
    {
    public:
        TModeBulles() : TApplicationVelloriaVcl(nullptr, nullptr) {}
        bool PoliceChargee = false;
        bool BulleHabillee = false;

    protected:
        void AvantBouclePrincipale() override
        {
            PoliceChargee = QFontDatabase::families().contains(QStringLiteral("Orna-Font"));
            QWidget controle;
            controle.setToolTip(QStringLiteral("Salle 12"));
            controle.show();
            QHelpEvent aide(QEvent::ToolTip, QPoint(2, 2), controle.mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(&controle, &aide);
            BulleHabillee = GestionnaireBulles() && GestionnaireBulles()->Fenetre();
            Terminer();
        }
    };
    // an earlier run in this process loaded it already
    QFontDatabase::removeAllApplicationFonts();
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Orna-Font")));
    std::unique_ptr<TModeBulles, FreeObjectDeleter> mode(NewObject<TModeBulles>());
    mode->Execute();
    EXPECT_TRUE(mode->PoliceChargee);
    EXPECT_TRUE(mode->BulleHabillee);
    EXPECT_EQ(mode->GestionnaireBulles(), nullptr);
    TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
}

// The skin manager is there before the mode's first form, with the console's look (scroll bars 17
// pixels wide), and gone once the application has run.
TEST(ApplicationVelloriaVcl, LeGestionnaireDeSkinPrecedeLesFiches)
{
    class TModeSkin : public TApplicationVelloriaVcl
    {
    public:
        TModeSkin() : TApplicationVelloriaVcl(nullptr, nullptr) {}
        bool SkinEnregistre = false;
        int LargeurBarre = 0;

    protected:
        void AvantBouclePrincipale() override
        {
            RefPtr<IGestionSkin> gestion;
            SkinEnregistre = TryGetGestionSkin(gestion) && gestion->GetJeuCouleursSkin(1).Nom == QStringLiteral("NEUTRE");
            LargeurBarre = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            Terminer();
        }
    };
    const QString style = QApplication::style()->name();
    std::unique_ptr<TModeSkin, FreeObjectDeleter> mode(NewObject<TModeSkin>());
    mode->Execute();
    EXPECT_TRUE(mode->SkinEnregistre);
    EXPECT_EQ(mode->LargeurBarre, 17);   // the theme is on in the library options by default
    RefPtr<IGestionSkin> apres;
    EXPECT_FALSE(TryGetGestionSkin(apres));
    TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(style));
}

TEST(ApplicationVelloriaVcl, LeFormatDeDateSuitLaLocaleEtSesChangements)
{
    // what the user's locale gives, whatever it is here: the order of its short format
    const QString locale = QLocale::system().dateFormat(QLocale::ShortFormat).toLower();
    const qsizetype j = locale.indexOf('d'), m = locale.indexOf('m'), a = locale.indexOf('y');
    const QString ordre = a < m && m < j ? "yyyy mm dd" : j < m && m < a ? "dd mm yyyy" : "mm dd yyyy";
    QString vu, revu;
    class TModeFormat : public TApplicationVelloriaVcl
    {
    public:
        TModeFormat(QString* AVu, QString* ARevu)
            : TApplicationVelloriaVcl(nullptr, nullptr), FVu(AVu), FRevu(ARevu) {}

    protected:
        void AvantBouclePrincipale() override
        {
            *FVu = FormatSettings().ShortDateFormat;
            FormatSettings().ShortDateFormat = QStringLiteral("yy");
            QEvent changement(QEvent::LocaleChange);   // the user changed the regional settings
            QCoreApplication::sendEvent(QCoreApplication::instance(), &changement);
            *FRevu = FormatSettings().ShortDateFormat;
            throw EAbort(QString());
        }

    private:
        QString* FVu;
        QString* FRevu;
    };
    const TFormatSettings avant = FormatSettings();
    std::unique_ptr<TModeFormat, FreeObjectDeleter> mode(NewObject<TModeFormat>(&vu, &revu));
    mode->Execute();
    FormatSettings() = avant;
    TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    EXPECT_EQ(vu.split(QRegularExpression("[^a-z]")).join(' ').toStdString(), ordre.toStdString());
    EXPECT_EQ(revu.toStdString(), vu.toStdString());
}

// --- the program ---

namespace {

int64_t CpuMs(const rusage& AUsage)
{
    return (int64_t(AUsage.ru_utime.tv_sec) + AUsage.ru_stime.tv_sec) * 1000 +
           (int64_t(AUsage.ru_utime.tv_usec) + AUsage.ru_stime.tv_usec) / 1000;
}

// CPU ticks of a running process so far (its /proc entry), to see it has settled.
int64_t TicksCpu(pid_t APid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(APid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray texte = f.readAll();
    const QList<QByteArray> champs = texte.mid(texte.lastIndexOf(')') + 2).split(' ');
    return champs.size() > 12 ? champs[11].toLongLong() + champs[12].toLongLong() : -1;
}

struct TExecution
{
    bool Prete = false;      // settled: no CPU used for half a second
    int64_t TicksRepos = -1; // CPU ticks (10 ms) over the idle time, from /proc
    bool Terminee = false;   // ended by itself after SIGTERM
    int Statut = -1;
    int64_t CpuMs = 0;       // the whole run, as the system accounts it to the reaped child
    int64_t ArretMs = 0;     // from SIGTERM to its end
};

// Starts the console, waits until it has settled, lets it idle AReposMs, sends SIGTERM.
TExecution Executer(int64_t AReposMs)
{
    using namespace std::chrono;
    TExecution r;
    const QByteArray programme = CheminEssai(CONSOLE_ADMIN).toLocal8Bit();
    char* argv[] = {const_cast<char*>(programme.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, programme.constData(), nullptr, nullptr, argv, environ) != 0) return r;
    // settled: the same CPU ticks over a whole second, read every half second (on a loaded
    // machine a start-up can be starved for half a second and look settled)
    int64_t precedent = -2;
    int stables = 0;
    for (int i = 0; i < 120 && !r.Prete; ++i) {
        std::this_thread::sleep_for(milliseconds(500));
        const int64_t t = TicksCpu(pid);
        stables = t >= 0 && t == precedent ? stables + 1 : 0;
        r.Prete = stables >= 2;
        precedent = t;
    }
    std::this_thread::sleep_for(milliseconds(AReposMs));
    const int64_t fin = TicksCpu(pid);
    if (precedent >= 0 && fin >= 0) r.TicksRepos = fin - precedent;
    const auto arret = steady_clock::now();
    kill(pid, SIGTERM);
    int statut = 0;
    rusage usage{};
    while (steady_clock::now() - arret < seconds(20)) {
        if (wait4(pid, &statut, WNOHANG, &usage) == pid) {
            r.Terminee = true;
            break;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    r.ArretMs = duration_cast<milliseconds>(steady_clock::now() - arret).count();
    if (!r.Terminee) {
        kill(pid, SIGKILL);
        wait4(pid, &statut, 0, &usage);
    }
    r.Statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    r.CpuMs = CpuMs(usage);
    return r;
}

// The console started as users start it (through its launcher), or its program itself
// (AProgramme); ABloquerArret: with the stop signals blocked, so that one sent at once waits for the
// program to take it. 0 when it could not start.
pid_t LancerConsole(bool ABloquerArret, const char* AProgramme = CONSOLE_ADMIN)
{
    const QByteArray programme = CheminEssai(AProgramme).toLocal8Bit();
    char* argv[] = {const_cast<char*>(programme.constData()), nullptr};
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    if (ABloquerArret) {
        sigset_t masque;
        sigemptyset(&masque);
        sigaddset(&masque, SIGTERM);
        posix_spawnattr_setsigmask(&attributs, &masque);
        posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, programme.constData(), nullptr, &attributs, argv, environ) != 0) pid = 0;
    posix_spawnattr_destroy(&attributs);
    return pid;
}

// A mask of signals of the process's /proc entry ("SigCgt:", "SigBlk:"); 0 when it is gone.
uint64_t MasqueSignaux(pid_t APid, const QByteArray& AChamp)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(APid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(AChamp)) return ligne.mid(AChamp.size()).trimmed().toULongLong(nullptr, 16);
    return 0;
}

constexpr uint64_t Bit(int ASignal)
{
    return uint64_t(1) << (ASignal - 1);
}

// True once the process catches SIGTERM (its /proc entry), false when it ended or took too long.
bool AttendreSigtermIntercepte(pid_t APid)
{
    for (int i = 0; i < 20000; ++i) {
        if (!QFile::exists(QStringLiteral("/proc/%1/status").arg(APid))) return false;
        if (MasqueSignaux(APid, "SigCgt:") & Bit(SIGTERM)) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

// Its exit status as the shell gives it (128 + signal when killed), -1 when it did not end by
// itself within 20 s (it is killed then).
int StatutFin(pid_t APid)
{
    using namespace std::chrono;
    const auto debut = steady_clock::now();
    int statut = 0;
    while (steady_clock::now() - debut < seconds(20)) {
        if (waitpid(APid, &statut, WNOHANG) == APid) return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
        std::this_thread::sleep_for(milliseconds(10));
    }
    kill(APid, SIGKILL);
    waitpid(APid, &statut, 0);
    return -1;
}

} // namespace

TEST(ConsoleAdministration, UnArretDemandePendantLeDemarrageEstHonoreSansTuer)
{
    // sent at once, while the program has not even started: honoured once it can take it
    const pid_t bloque = LancerConsole(true);
    ASSERT_NE(bloque, 0);
    kill(bloque, SIGTERM);
    EXPECT_EQ(StatutFin(bloque), 0);

    // sent the moment the program catches it, long before its main loop runs
    const pid_t tot = LancerConsole(false);
    ASSERT_NE(tot, 0);
    ASSERT_TRUE(AttendreSigtermIntercepte(tot));
    kill(tot, SIGTERM);
    EXPECT_EQ(StatutFin(tot), 0);
}

TEST(ConsoleAdministration, UnSigtermDesLeLancementArreteProprement)
{
    // with no mask left by the spawner: while the launcher starts, the libraries load, the static
    // initialisers run or the application starts, each stop ends the console cleanly
    const struct
    {
        int Signal;
        int DelaiMs;
    } cas[] = {{SIGTERM, 0}, {SIGTERM, 10}, {SIGTERM, 50}, {SIGTERM, 100}, {SIGTERM, 200}, {SIGTERM, 300}, {SIGINT, 10}};
    for (const auto& k : cas)
        for (int essai = 0; essai < 3; ++essai) {
            const pid_t pid = LancerConsole(false);
            ASSERT_NE(pid, 0);
            if (k.DelaiMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(k.DelaiMs));
            kill(pid, k.Signal);
            const int statut = StatutFin(pid);
            // Sent the instant the spawn returns, it mostly lands while the kernel still executes
            // the file, before its first instruction: there it kills any program, and only the
            // spawner could hold it. Never anything else than that or a clean end.
            if (k.DelaiMs == 0 && statut == 128 + k.Signal) continue;
            EXPECT_EQ(statut, 0) << "signal " << k.Signal << ", " << k.DelaiMs << " ms after the start";
        }
}

TEST(ConsoleAdministration, LesSignauxDArretNeRestentPasBloques)
{
    // through the launcher, which holds them until the program catches them, or the program
    // started by itself: once caught, neither stays blocked
    for (const char* programme : {CONSOLE_ADMIN, CONSOLE_ADMIN_PROGRAMME}) {
        const pid_t pid = LancerConsole(false, programme);
        ASSERT_NE(pid, 0);
        ASSERT_TRUE(AttendreSigtermIntercepte(pid)) << programme;
        uint64_t bloques = Bit(SIGTERM);
        for (int i = 0; i < 200 && (bloques & (Bit(SIGTERM) | Bit(SIGINT))); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            bloques = MasqueSignaux(pid, "SigBlk:");
        }
        EXPECT_EQ(bloques & (Bit(SIGTERM) | Bit(SIGINT)), 0u) << programme;
        kill(pid, SIGINT);
        EXPECT_EQ(StatutFin(pid), 0) << programme;
    }
}

TEST(ConsoleAdministration, UnArretRepeteEstLaMemeDemande)
{
    const pid_t pid = LancerConsole(false);
    ASSERT_NE(pid, 0);
    // settled: the same CPU ticks over a whole second
    int64_t precedent = -2;
    for (int i = 0, stables = 0; i < 120 && stables < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const int64_t t = TicksCpu(pid);
        stables = t >= 0 && t == precedent ? stables + 1 : 0;
        precedent = t;
    }
    kill(pid, SIGTERM);
    // while the first one is being served, the teardown under way
    for (const int ms : {10, 10, 30, 100}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGTERM);
    }
    EXPECT_EQ(StatutFin(pid), 0);
}

TEST(ConsoleAdministration, AuReposSansCalculEtArreteeProprementParSigterm)
{
    // The same start-up and stop, with and without ten idle seconds between them: the
    // difference of what the system accounts to each reaped run is what idling cost, give or
    // take the start-up's own variations on a loaded machine (hence the loose bound). The idle
    // time's own ticks, read from /proc, are the precise measure.
    const TExecution courte = Executer(0);
    const TExecution longue = Executer(10000);
    for (const TExecution* e : {&courte, &longue}) {
        EXPECT_TRUE(e->Prete);
        EXPECT_TRUE(e->Terminee);
        EXPECT_EQ(e->Statut, 0);   // ended by itself, cleanly (a sanitizer's finding would change it)
        EXPECT_LT(e->ArretMs, 10000);
    }
    const int64_t repos = longue.CpuMs - courte.CpuMs;
    RecordProperty("CpuReposMs", int(repos));
    RecordProperty("CpuDemarrageEtArretMs", int(courte.CpuMs));
    RecordProperty("TicksRepos", int(longue.TicksRepos));
    // a start-up under the sanitizers on a loaded machine varies by more than a second from one
    // run to the next; a loop polling while idle would cost several seconds over ten
    EXPECT_LT(repos, std::max<int64_t>(1000, courte.CpuMs / 2)) << "CPU over 10 idle seconds: " << repos << " ms (start-up and stop: " << courte.CpuMs << " ms)";
    EXPECT_GE(longue.TicksRepos, 0);
    EXPECT_LE(longue.TicksRepos, 5) << "ticks of 10 ms over 10 idle seconds";
}
