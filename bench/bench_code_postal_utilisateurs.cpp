// A postal code given to 10,000 chosen users of a base of 20,000, as the users list's selection
// action does it, two ways:
// - BM_CodePostalServiceUtilisateurs, in one process: one array call through the base's users
//   service (its proxy on the base's interlocutor), the server side changing each user in the
//   base's table, then the read-back of the chosen users that counts those left unchanged;
// - BM_CodePostalControleurProcessus, the round trip: the test controller in its own process with
//   its 20,000 users, the console's controller entity logged in to it over TCP on 127.0.0.1 and
//   holding the base it read; one array call over the connection, the controller changing its
//   base and sending the command flow of the change back, until the console's replica shows the
//   new code for the 10,000 users (the same read-back); each call's processor time in the
//   controller's process and in the console's (every thread) is reported beside it.
// Anchor: SQLite in memory holding the same 20,000 users, the same UPDATE by primary key of the
// 10,000 rows in one transaction, then the same read-back. Our base stores the code enciphered
// (and the read-back deciphers it); SQLite stores it in clear.
#include "baseutilisateurs/ServicesFamillesGeographieEssai_testsupport.h"
#include "baseutilisateurs/ServicesUtilisateursEssai_testsupport.h"
#include "application/DeclarationClasses.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "core/DictionnaireExtensions.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int32_t NbUtilisateurs = 20000;
constexpr int32_t NbChoisis = 10000;

QString Code(int64_t AIteration)
{
    return AIteration % 2 ? QStringLiteral("75005") : QStringLiteral("69001");
}

struct TBancCodePostal
{
    TBaseUTIAvecFamillesGeographie B;
    TServicesUtilisateursEssai Services{B.Interlocuteur->GetListeProxies(), &B.Journal, B.Base.get()};
    QList<uint32_t> Choisis;   // every other user

    TBancCodePostal()
    {
        for (int32_t i = 0; i < NbUtilisateurs; ++i) {
            const uint32_t n = B.Utilisateur(QStringLiteral("eleve%1").arg(i, 5, 10, QChar(u'0')));
            if (i % 2 == 0) Choisis << n;
        }
    }
};

TBancCodePostal& Banc()
{
    static TBancCodePostal* banc = new TBancCodePostal();   // left to the end of the process
    return *banc;
}

void BM_CodePostalServiceUtilisateurs(benchmark::State& state)
{
    TBancCodePostal& b = Banc();
    TBaseXiUTI* base = b.B.Base.get();
    const TTableauNumeros choisis(b.Choisis);
    int64_t iteration = 0;
    for (auto _ : state) {
        const QString code = Code(++iteration);
        const RefPtr<IResultat> r = base->ServiceUtilisateur()->ModifierTableauCodePostal(
            choisis, base->XiUtilisateur()->ChiffrerChaine(code), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        benchmark::DoNotOptimize(r.Get());
        IFournisseurChiffreurs* f = base->XiUtilisateur()->GetFournisseurChiffreurs();
        int32_t inchanges = 0;
        for (uint32_t n : b.Choisis) {
            TypeUtilisateur u{};
            if (!base->XiUtilisateur()->TryGetArticle(n, u) || u.CodePostal.EnClair(f) != code) ++inchanges;
        }
        if (inchanges != 0) {
            state.SkipWithError("des utilisateurs n'ont pas été modifiés");
            break;
        }
    }
    b.B.Journal.Appels.clear();
    state.SetItemsProcessed(state.iterations() * NbChoisis);
}
BENCHMARK(BM_CodePostalServiceUtilisateurs)->Unit(benchmark::kMillisecond);

// The test controller's process and the console's entity logged in to it; null when either failed.
struct TBancControleur
{
    QTemporaryDir Dossier;
    std::unique_ptr<TProcessusEssai> Controleur;
    RefPtr<IInformationApplication> Information;
    RefPtr<TVerrouillageEssai> Verrouillage{NewObject<TVerrouillageEssai>()};
    RefPtr<TControleEssai> Controle{NewObject<TControleEssai>()};
    RefPtr<TAttenteEvenementsEssai> Attente{NewObject<TAttenteEvenementsEssai>()};
    RefPtr<IPersistanceParametresApplicatif> Parametres;
    TGestionServeurAdministreClientControleurServeurMD* Entite = nullptr;
    TBaseXiUTI* Base = nullptr;
    QList<uint32_t> Choisis;
    QString Erreur;

    TBancControleur()
    {
        const QString motDePasse = QStringLiteral("Printemps 2027");
        const QString fichierPort = Dossier.filePath(QStringLiteral("port"));
        DeclarerClassesLuesParNom();
        DeclarerControleur();
        Information = InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminControleur);
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(Information.Get());
        // the controller's base: its generated users, its first user and the administrator
        Controleur = std::make_unique<TProcessusEssai>(
            QStringLiteral(CONTROLEUR_ESSAI),
            QStringList{Dossier.path(), QStringLiteral("controleur"), Dossier.filePath(QStringLiteral("base.xi")),
                        QStringLiteral("tcp=") + fichierPort, QStringLiteral("version=8.0.12.0"), QStringLiteral("motdepasse=") + motDePasse,
                        QStringLiteral("utilisateurs=%1").arg(NbUtilisateurs - 2), QStringLiteral("journal=non")});
        if (!Controleur->Pret) {
            Erreur = QStringLiteral("le contrôleur d'essai ne démarre pas");
            return;
        }
        QFile f(fichierPort);
        if (!f.open(QIODevice::ReadOnly)) {
            Erreur = QStringLiteral("pas de port");
            return;
        }
        Parametres = TPersistanceParametresApplicatif::CreateSurFichierVersion(Dossier.filePath(QStringLiteral("controleur.xcfg")), nullptr,
                                                                              QStringLiteral("8.0.12.0"));
        {
            const RefPtr<TParametresConnexionServiceNTClient> p(NewObject<TParametresConnexionServiceNTClient>(Parametres.Get()));
            p->SetAdresseIPServeur(QStringLiteral("127.0.0.1"));
            p->SetPortTCPServeur(uint16_t(f.readAll().toUInt()));
        }
        Entite = NewObject<TGestionServeurAdministreClientControleurServeurMD>(Parametres.Get(), Verrouillage.Get(), nullptr,
                                                                               Information.Get(), QString(), nullptr, Attente.Get());
        Entite->Machine()->SetServiceActif(false);
        Entite->ControleAffichage = Controle;
        if (!Jusqua([&] { return Entite->Machine()->GetEtat() == TypeEtatClientControleurMD::ECC_EnCoursDeSaisieDuLogin; }, 30000)) {
            Erreur = QStringLiteral("pas de saisie du login");
            return;
        }
        Entite->Machine()->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("admin")), TypeMotDePasseChiffre::Create(motDePasse));
        if (!Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4; }, 60000) || !Entite->GestionBase()->GetBaseXi()) {
            Erreur = QStringLiteral("pas de base après le login");
            return;
        }
        Base = Entite->GestionBase()->GetBaseXi();
        const auto tous = Base->XiUtilisateur()->GetNumerosArticles();
        if (tous.Length() != NbUtilisateurs) {
            Erreur = QStringLiteral("%1 utilisateurs dans la base lue").arg(tous.Length());
            Base = nullptr;
            return;
        }
        for (int32_t i = 0; i < tous.Length(); i += 2) Choisis << tous[i];
    }

    bool Jusqua(const std::function<bool()>& AFin, int32_t ADelaiMs)
    {
        QElapsedTimer t;
        t.start();
        while (!AFin()) {
            if (t.elapsed() > ADelaiMs) return false;
            Entite->Machine()->Executer();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
};

TBancControleur* GBancControleur = nullptr;

// The processor time (user and system, every thread) of this process and of its child the
// controller, in ms: each call's share of both is reported beside the round trip.
double ProcesseurConsoleMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double ProcesseurControleurMs()
{
    static const QString programme = QFileInfo(QStringLiteral(CONTROLEUR_ESSAI)).fileName().left(15);
    const QString parent = QString::number(getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString ligne = QString::fromLatin1(f.readAll());
        // pid (comm) state ppid ... utime stime: fields 14 and 15, counted after the name
        const qsizetype fin = ligne.lastIndexOf(u')');
        if (fin < 0 || ligne.mid(ligne.indexOf(u'(') + 1, fin - ligne.indexOf(u'(') - 1) != programme) continue;
        const QStringList champs = ligne.mid(fin + 2).split(u' ');
        if (champs.size() < 13 || champs[1] != parent) continue;
        return (champs[11].toDouble() + champs[12].toDouble()) * 1e3 / double(sysconf(_SC_CLK_TCK));
    }
    return 0;
}

TBancControleur& BancControleur()
{
    // the entity is left to the end of the process; the controller and its folder go after the run
    if (!GBancControleur) GBancControleur = new TBancControleur();
    return *GBancControleur;
}

void BM_CodePostalControleurProcessus(benchmark::State& state)
{
    TBancControleur& b = BancControleur();
    if (!b.Base) {
        state.SkipWithError(qPrintable(b.Erreur));
        return;
    }
    TBaseXiUTI* base = b.Base;
    TXiUtilisateur* t = base->XiUtilisateur();
    IFournisseurChiffreurs* f = t->GetFournisseurChiffreurs();
    const TTableauNumeros choisis(b.Choisis);
    const auto aLeCode = [&](uint32_t ANumero, const QString& ACode) {
        TypeUtilisateur u{};
        return t->TryGetArticle(ANumero, u) && u.CodePostal.EnClair(f) == ACode;
    };
    int64_t iteration = 0;
    const double console0 = ProcesseurConsoleMs();
    const double controleur0 = ProcesseurControleurMs();
    for (auto _ : state) {
        const QString code = Code(++iteration);
        const RefPtr<IResultat> r =
            base->ServiceUtilisateur()->ModifierTableauCodePostal(choisis, t->ChiffrerChaine(code), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        benchmark::DoNotOptimize(r.Get());
        // the replica holds the change once the controller's flow is read: the last user first
        if (!b.Jusqua([&] { return aLeCode(b.Choisis.last(), code); }, 30000)) {
            state.SkipWithError("la réplique n'a pas reçu la modification");
            break;
        }
        int32_t inchanges = 0;
        for (uint32_t n : b.Choisis)
            if (!aLeCode(n, code)) ++inchanges;
        if (inchanges != 0) {
            state.SkipWithError("des utilisateurs de la réplique n'ont pas été modifiés");
            break;
        }
    }
    state.counters["cpu_controleur_ms"] = benchmark::Counter(ProcesseurControleurMs() - controleur0, benchmark::Counter::kAvgIterations);
    state.counters["cpu_console_ms"] = benchmark::Counter(ProcesseurConsoleMs() - console0, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * NbChoisis);
}
BENCHMARK(BM_CodePostalControleurProcessus)->Unit(benchmark::kMillisecond);

void Executer(sqlite3* ABase, const char* ASql)
{
    char* erreur = nullptr;
    if (sqlite3_exec(ABase, ASql, nullptr, nullptr, &erreur) != SQLITE_OK) {
        const std::string texte = erreur ? erreur : "sqlite";
        sqlite3_free(erreur);
        throw std::runtime_error(texte);
    }
}

void BM_SQLiteCodePostal(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    Executer(db, "CREATE TABLE utilisateurs(id INTEGER PRIMARY KEY, login TEXT UNIQUE NOT NULL, nom TEXT, code_postal TEXT)");
    sqlite3_stmt* inserer = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO utilisateurs(id, login, nom) VALUES(?, ?, ?)", -1, &inserer, nullptr);
    Executer(db, "BEGIN");
    for (int32_t i = 0; i < NbUtilisateurs; ++i) {
        const QByteArray login = QStringLiteral("eleve%1").arg(i, 5, 10, QChar(u'0')).toUtf8();
        sqlite3_bind_int(inserer, 1, i + 1);
        sqlite3_bind_text(inserer, 2, login.constData(), int(login.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(inserer, 3, login.constData(), int(login.size()), SQLITE_TRANSIENT);
        sqlite3_step(inserer);
        sqlite3_reset(inserer);
    }
    Executer(db, "COMMIT");
    sqlite3_finalize(inserer);
    sqlite3_stmt* modifier = nullptr;
    sqlite3_stmt* lire = nullptr;
    sqlite3_prepare_v2(db, "UPDATE utilisateurs SET code_postal = ? WHERE id = ?", -1, &modifier, nullptr);
    sqlite3_prepare_v2(db, "SELECT code_postal FROM utilisateurs WHERE id = ?", -1, &lire, nullptr);
    int64_t iteration = 0;
    for (auto _ : state) {
        const QByteArray code = Code(++iteration).toUtf8();
        Executer(db, "BEGIN");
        for (int32_t i = 0; i < NbUtilisateurs; i += 2) {
            sqlite3_bind_text(modifier, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            sqlite3_bind_int(modifier, 2, i + 1);
            sqlite3_step(modifier);
            sqlite3_reset(modifier);
        }
        Executer(db, "COMMIT");
        int32_t inchanges = 0;
        for (int32_t i = 0; i < NbUtilisateurs; i += 2) {
            sqlite3_bind_int(lire, 1, i + 1);
            if (sqlite3_step(lire) != SQLITE_ROW ||
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lire, 0)), sqlite3_column_bytes(lire, 0)) != code)
                ++inchanges;
            sqlite3_reset(lire);
        }
        if (inchanges != 0) {
            state.SkipWithError("des lignes n'ont pas été modifiées");
            break;
        }
    }
    sqlite3_finalize(modifier);
    sqlite3_finalize(lire);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * NbChoisis);
}
BENCHMARK(BM_SQLiteCodePostal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (GBancControleur) {
        GBancControleur->Controleur.reset();
        GBancControleur->Dossier.remove();
    }
    return 0;
}
