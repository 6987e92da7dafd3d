// The configuration request's text form, and the launcher that hands it to an elevated copy
// through pkexec (a stand-in placed first on PATH records or runs what it is given).
#include "application/ApplicationGraphique.h"
#include "application/ParametresServiceNT.h"
#include "core/Exception.h"
#include "core/execution/Attente.h"
#include "testing/ProgrammeRequis.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using A = TypeGenreActionServiceWindows;
using C = TypeAffichageConfigAdminWindows;

// Returns the text of the exception AAction throws, or an empty string when it returns normally,
// so comparing the result with an expected message also fails when nothing was thrown.
QString Message(const std::function<void()>& AAction)
{
    try {
        AAction();
    } catch (const std::exception& e) {
        return TexteException(e);
    }
    return {};
}

// Twenty elements, each followed by its ";"; AElements replaces the first ones.
QString Texte(std::initializer_list<std::pair<int, QString>> AElements, int ANombre = 20)
{
    // Values go in without escaping, so a literal ";" or "\" inside an element must already be
    // escaped by the caller. ANombre must exceed the highest index in AElements.
    QStringList e(ANombre);
    e[0] = QStringLiteral("CAW3");
    // Defaults for the elements that are not free text: 1, 2, 5 and 7 are Booleans, 3 is the
    // display set in hexadecimal and 11 the action's name. A case can then spoil one element
    // alone.
    if (ANombre > 11) {
        e[1] = e[2] = e[5] = e[7] = QStringLiteral("0");
        e[3] = QStringLiteral("00");
        e[11] = QStringLiteral("GASW_Aucune");
    }
    for (const auto& [n, v] : AElements) e[n] = v;
    QString r;
    for (const QString& s : e) r += s + u';';
    return r;
}

TEST(ParamConfigAdminWindows, WritingThenReadingGivesTheSameRecord)
{
    TypeParamConfigAdminWindows vide;
    TypeParamConfigAdminWindows plein;
    plein.ModeSilencieux = true;
    plein.Affichages = {C::cawServices};
    plein.Titre = QStringLiteral("A;B\\C\r\nD \"cité\"");
    plein.SignalementSvcMiseAJour = true;
    plein.DossierConfig = QStringLiteral("/var/lib/Velloria Works/\"x\";\\");
    plein.UrlAReserver = QStringLiteral("https://+:8443/planning/");
    plein.HotePourLiaisonSni = QStringLiteral("www.exemple.fr");
    plein.ServiceWindows.Action = A::GASW_CreationDemarrage;
    plein.ServiceWindows.LigneDeCommande = QStringLiteral(" -Serveur \"Lycée \\\"Nord\\\"\"");
    // Four dependencies, the last one empty: each entry needs its own terminator for the reader to
    // find that last one again. The ";" and "\" inside the entries must be told apart from the
    // list's own ";".
    plein.ServiceWindows.Dependances = {QStringLiteral("a;b"), QStringLiteral("c\\d"), QStringLiteral(";"), QString()};
    TypeParamConfigAdminWindows deuxPages = vide;
    deuxPages.Affichages = {C::cawServeurHttp, C::cawServices};
    deuxPages.ServiceWindows.Action = A::GASW_Arret;
    for (const TypeParamConfigAdminWindows& p : {vide, plein, deuxPages}) {
        const QString texte = ParamConfigAdminWindowsVersChaine(p);
        EXPECT_TRUE(ChaineVersParamConfigAdminWindows(texte) == p) << texte.toStdString();
    }
    // the Part's example: a title A;B, both pages, nothing else
    TypeParamConfigAdminWindows exemple;
    exemple.Titre = QStringLiteral("A;B");
    exemple.Affichages = {C::cawServeurHttp, C::cawServices};
    // The two pages are bits 1 and 2 of the set, hence "03". The ";" of the title is written "\;"
    // so that it does not end element 4. After the action's name, one ";" closes it and eight more
    // close the empty elements 12 to 19.
    EXPECT_EQ(ParamConfigAdminWindowsVersChaine(exemple), QStringLiteral("CAW3;0;0;03;A\\;B;0;;0;;;;GASW_Aucune;;;;;;;;;"));
    TypeParamConfigAdminWindows uneDependance;
    uneDependance.ServiceWindows.Dependances = {QStringLiteral("D")};
    // The list is built first, "D;", then escaped as a single element, "D\;", and closed by the
    // record's own ";". The ";" before the D closes element 18.
    EXPECT_TRUE(ParamConfigAdminWindowsVersChaine(uneDependance).endsWith(QStringLiteral(";D\\;;")));
    // An empty list gives an empty element, which must read back as no dependency and not as one
    // dependency with an empty name.
    EXPECT_TRUE(ChaineVersParamConfigAdminWindows(ParamConfigAdminWindowsVersChaine(vide)).ServiceWindows.Dependances.isEmpty());
}

TEST(ParamConfigAdminWindows, TheReaderRefusesMalformedTexts)
{
    struct TCas
    {
        const char* Nom;
        QString Texte;
        QString Message;
    };
    const QString incorrect = QStringLiteral("Paramètre incorrect");
    const QString tronquee = QStringLiteral("Chaîne de caractères tronquée");
    QString sansDernier = Texte({});
    // Without its last ";" the text has nineteen closed elements and nothing after them, so it is
    // refused for its count. Text left over after the last ";" is reported as truncated instead,
    // as the case ending in a bare D shows.
    sansDernier.chop(1);
    // The record itself has its twenty closed elements, but element 19 is "D" where the list needs
    // "D;", so the error comes from reading the inner list.
    QString dependanceSansPointVirgule = Texte({{19, QStringLiteral("D")}});
    const TCas cas[] = {
        {"display set 04", Texte({{3, QStringLiteral("04")}}), incorrect},
        {"signature in lower case", Texte({{0, QStringLiteral("caw3")}}), incorrect},
        {"other signature", Texte({{0, QStringLiteral("CAW2")}}), incorrect},
        {"19 elements", Texte({}, 19), incorrect},
        {"21 elements", Texte({}, 21), incorrect},
        {"empty text", QString(), incorrect},
        {"empty last element without its ;", sansDernier, incorrect},
        {"non-empty last element without its ;", Texte({}, 19) + QStringLiteral("D"), tronquee},
        {"dependency list without its ;", dependanceSansPointVirgule, tronquee},
        {"final lone escape", Texte({}) + QStringLiteral("\\"), tronquee},
        {"bad Boolean", Texte({{1, QStringLiteral("oui")}}), QStringLiteral("'oui' n'est pas une valeur booléenne correcte")},
        {"empty display set", Texte({{3, QString()}}), QStringLiteral("'$' n'est pas une valeur entière correcte")},
        {"display set not hexadecimal", Texte({{3, QStringLiteral("0G")}}), QStringLiteral("'$0G' n'est pas une valeur entière correcte")},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(Message([&] { ChaineVersParamConfigAdminWindows(c.Texte); }), c.Message) << c.Nom;
}

TEST(ParamConfigAdminWindows, TheReaderAcceptsTheOtherFormsOfItsValues)
{
    // Booleans may be 0, 1, -1 or a word in either case, the display set may have one digit or
    // four ("3", "0002"), and the action's name is matched without regard to case. The signature
    // has no such freedom: "caw3" is refused above.
    const TypeParamConfigAdminWindows p = ChaineVersParamConfigAdminWindows(
        Texte({{1, QStringLiteral("1")}, {2, QStringLiteral("TRUE")}, {3, QStringLiteral("3")}, {5, QStringLiteral("-1")},
               {7, QStringLiteral("false")}, {11, QStringLiteral("gasw_arret")}}));
    EXPECT_TRUE(p.ModeSilencieux);
    EXPECT_TRUE(p.SansMessageReussite);
    EXPECT_TRUE(p.SignalementSvcMiseAJour);
    EXPECT_FALSE(p.ChangerConfigHttpSysteme);
    EXPECT_TRUE(p.Affichages == (EnumSet<C>{C::cawServeurHttp, C::cawServices}));
    EXPECT_EQ(p.ServiceWindows.Action, A::GASW_Arret);
    EXPECT_TRUE(ChaineVersParamConfigAdminWindows(Texte({{3, QStringLiteral("0002")}})).Affichages == EnumSet<C>{C::cawServices});
    // an unknown action is kept as a value no operation matches
    EXPECT_EQ(uint8_t(ChaineVersParamConfigAdminWindows(Texte({{11, QStringLiteral("GASW_Formatage")}})).ServiceWindows.Action), 255);
    // an escaped character other than ";" or "\" stands for itself
    EXPECT_EQ(ChaineVersParamConfigAdminWindows(Texte({{4, QStringLiteral("\\a\\b")}})).Titre, QStringLiteral("ab"));
}

// ---- The launcher ------------------------------------------------------------------------------

// A pkexec of the tests, first on PATH: it writes its arguments (one a line, as received) and
// its standard input's first byte, then ends with ACode, or runs its arguments with ALancer.
class TPkexecEssai
{
public:
    explicit TPkexecEssai(int ACode = 0, const QString& ACorps = {})
    {
        FChemin = FDossier.filePath(QStringLiteral("pkexec"));
        QFile f(FChemin);
        f.open(QIODevice::WriteOnly);
        // "$0" is the script's own path, so the records land beside it. The arguments file is
        // overwritten at each run and tells what the last run received; the journal is appended to
        // and tells how many runs there were.
        const QString corps = ACorps.isEmpty() ? QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
                                                                "echo lance >> \"$0.journal\"\n")
                                               : ACorps;
        // The body is inserted before the exit code, so a "%" followed by a digit in ACorps would
        // be taken for a place marker by the second arg(); "%s" is left alone.
        f.write(QStringLiteral("#!/bin/sh\n%1exit %2\n").arg(corps).arg(ACode).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FAncienPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(FDossier.path()) + ':' + FAncienPath);
    }
    ~TPkexecEssai() { qputenv("PATH", FAncienPath); }

    QString Chemin() const { return FChemin; }
    // The last run's arguments, or an empty list before the first run. Blank lines are dropped and
    // a line break splits an argument, so this suits requests with neither empty arguments nor
    // line breaks.
    QStringList Arguments() const { return Lire(FChemin + QStringLiteral(".args")).split(u'\n', Qt::SkipEmptyParts); }
    int Lancements() const { return int(Lire(FChemin + QStringLiteral(".journal")).count(QStringLiteral("lance"))); }
    static QString Lire(const QString& AChemin)
    {
        QFile f(AChemin);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir FDossier;
    QString FChemin;
    QByteArray FAncienPath;
};

struct TLanceurEssai
{
    QList<TypeParamConfigAdminWindows> DansProcessus;
    bool Administrateur = false;
    bool ClientSvcMaj = false;
    bool ShiftCtrl = false;

    TLanceurConfigAdminWindows Creer(const QString& AExecutable = QStringLiteral("/opt/vw/console-admin.bin"))
    {
        TOptionsLanceurConfigAdminWindows o;
        o.Executable = AExecutable;
        o.EstAdministrateur = [this] { return Administrateur; };
        o.ClientSvcMajEnregistre = [this] { return ClientSvcMaj; };
        o.ShiftCtrlSeuls = [this] { return ShiftCtrl; };
        o.AfficherDansProcessus = [this](QWidget*, const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp*, IAttente*) {
            DansProcessus.append(AParam);
        };
        return CreerLanceurConfigAdminWindows(std::move(o));
    }
};

TEST(LanceurConfigAdminWindows, TheCopyGetsTheExecutableTheModeAndTheRequestAsOneArgumentEach)
{
    TPkexecEssai pkexec;
    TLanceurEssai lanceur;
    TypeParamConfigAdminWindows p;
    p.Titre = QStringLiteral("Lycée \"Nord\" ; $HOME `id` *");
    p.SignalementSvcMiseAJour = true;   // the launcher decides
    lanceur.Creer()(nullptr, p, nullptr);
    TypeParamConfigAdminWindows attendu = p;
    // The launcher overwrites this flag with the answer of ClientSvcMajEnregistre: the caller's
    // true becomes false here, and its false becomes true in the second launch below.
    attendu.SignalementSvcMiseAJour = false;
    const QStringList args = pkexec.Arguments();
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0], QStringLiteral("/opt/vw/console-admin.bin"));
    EXPECT_EQ(args[1], QStringLiteral("CONFIG_ADMIN_WINDOWS"));
    // no shell: the quotes, blanks and shell characters cross unchanged
    EXPECT_TRUE(ChaineVersParamConfigAdminWindows(args[2]) == attendu) << args[2].toStdString();
    EXPECT_TRUE(lanceur.DansProcessus.isEmpty());

    lanceur.ClientSvcMaj = true;
    p.SignalementSvcMiseAJour = false;
    lanceur.Creer()(nullptr, p, nullptr);
    EXPECT_TRUE(ChaineVersParamConfigAdminWindows(pkexec.Arguments().value(2)).SignalementSvcMiseAJour);
}

TEST(LanceurConfigAdminWindows, RootShowsTheWindowHereAndARefusedElevationToo)
{
    TypeParamConfigAdminWindows p;
    p.Titre = QStringLiteral("Attribution des droits");
    {
        TPkexecEssai pkexec;
        TLanceurEssai lanceur;
        lanceur.Administrateur = true;
        lanceur.Creer()(nullptr, p, nullptr);
        EXPECT_EQ(pkexec.Lancements(), 0);
        ASSERT_EQ(lanceur.DansProcessus.size(), 1);
        EXPECT_EQ(lanceur.DansProcessus[0].Titre, p.Titre);
    }
    for (const int code : {126, 127}) {
        TPkexecEssai pkexec(code);
        TLanceurEssai lanceur;
        lanceur.Creer()(nullptr, p, nullptr);
        EXPECT_EQ(pkexec.Lancements(), 1) << code;
        EXPECT_EQ(lanceur.DansProcessus.size(), 1) << code;
    }
    // the copy ran and failed in its own way: its window was its business
    TPkexecEssai pkexec(2);
    TLanceurEssai lanceur;
    lanceur.Creer()(nullptr, p, nullptr);
    EXPECT_EQ(pkexec.Lancements(), 1);
    EXPECT_TRUE(lanceur.DansProcessus.isEmpty());
}

// The system's own pkexec, when the machine has it: it runs the copy with its three arguments, or,
// without a polkit authority to ask (no system bus, as in CI) or without the right, it ends with
// 127 and the window is shown here; never both, and no prompt is left waiting.
TEST(LanceurConfigAdminWindows, TheSystemPkexecRunsTheCopyOrRefusesAndTheWindowIsShownHere)
{
    const QString systeme = ProgrammeRequis("pkexec", "pkexec");
    if (systeme.isEmpty()) return;
    QTemporaryDir dossier;
    const QString copie = dossier.filePath(QStringLiteral("copie"));
    QFile f(copie);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                     QFileDevice::ExeOther);
    TLanceurEssai lanceur;
    TOptionsLanceurConfigAdminWindows o;
    o.Pkexec = systeme;
    o.Executable = copie;
    o.EstAdministrateur = [] { return false; };
    o.ClientSvcMajEnregistre = [] { return false; };
    o.ShiftCtrlSeuls = [] { return false; };
    o.AfficherDansProcessus = [&](QWidget*, const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp*, IAttente*) {
        lanceur.DansProcessus.append(AParam);
    };
    TypeParamConfigAdminWindows p;
    p.Titre = QStringLiteral("Lycée \"Nord\" ; $HOME");
    p.Affichages = {C::cawServices};
    QElapsedTimer t;
    t.start();
    CreerLanceurConfigAdminWindows(std::move(o))(nullptr, p, nullptr);
    EXPECT_LT(t.elapsed(), 60000);
    const QStringList args = TPkexecEssai::Lire(copie + QStringLiteral(".args")).split(u'\n', Qt::SkipEmptyParts);
    // The arguments file is there if the copy ran, so it decides which of the two outcomes to
    // check; each branch also makes sure the other did not happen.
    if (args.isEmpty()) {
        ASSERT_EQ(lanceur.DansProcessus.size(), 1);
        EXPECT_EQ(lanceur.DansProcessus[0].Titre, p.Titre);
    } else {
        EXPECT_TRUE(lanceur.DansProcessus.isEmpty());
        ASSERT_EQ(args.size(), 2);
        EXPECT_EQ(args[0], QStringLiteral("CONFIG_ADMIN_WINDOWS"));
        EXPECT_EQ(ChaineVersParamConfigAdminWindows(args[1]).Titre, p.Titre);
    }
}

TEST(LanceurConfigAdminWindows, AServiceCreationWithoutExecutableRaisesBeforeAnyPrompt)
{
    TPkexecEssai pkexec;
    TLanceurEssai lanceur;
    // The service functions below reach the launcher through this process-wide setting. The
    // launcher refers to the local lanceur, so the last line of the test must clear the setting.
    DefinirLanceurConfigAdminWindows(lanceur.Creer());
    const RefPtr<IParametresServicesNT> sansExecutable(NewObject<TParametresServiceNTStd>(nullptr, QStringLiteral("Srv2024Service1A")));
    for (const bool demarrer : {false, true})
        EXPECT_EQ(Message([&] { CreerServiceWindows(sansExecutable.Get(), QStringLiteral("Serveur"), false, false, demarrer); }),
                  QStringLiteral("Chemin de l'exécutable du service Windows non renseigné"));
    EXPECT_EQ(pkexec.Lancements(), 0);
    // a refused elevation of a service request: nothing shown, a normal return
    DemarrerServiceWindowsParIdentifiant(QStringLiteral("Srv2024Service1A"), false, false);
    const TypeParamConfigAdminWindows envoye = ChaineVersParamConfigAdminWindows(pkexec.Arguments().value(2));
    EXPECT_EQ(envoye.ServiceWindows.Action, A::GASW_Demarrage);
    EXPECT_EQ(envoye.ServiceWindows.Identifiant, QStringLiteral("Srv2024Service1A"));
    EXPECT_TRUE(envoye.Affichages.EstVide());
    EXPECT_EQ(envoye.Titre, QStringLiteral("Gestion des services Windows"));
    // Shift+Ctrl held while a screen calls: both pages, whatever the caller asked
    lanceur.ShiftCtrl = true;
    DefinirLanceurConfigAdminWindows(lanceur.Creer());
    ArreterServiceWindowsParIdentifiant(QStringLiteral("Srv2024Service1A"), true, false);
    EXPECT_TRUE(ChaineVersParamConfigAdminWindows(pkexec.Arguments().value(2)).Affichages ==
                (EnumSet<C>{C::cawServeurHttp, C::cawServices}));
    DefinirLanceurConfigAdminWindows({});
}

// A wait whose application stops while the copy still runs.
class TAttenteArret : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteArret, TObjetInterfacable)
public:
    TAttenteArret() : inherited(true) {}
    // Blocks for a moment while the copy runs, then tells the condition once that the application
    // is stopping and returns, without waiting for the copy to end.
    void Attendre(IConditionFinDAttente* ACondition, int64_t) override
    {
        QThread::msleep(300);
        ACondition->EstAtteinte(true, false);
    }
    bool EnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}
    void Reveiller(TThread*) override {}
};

TEST(LanceurConfigAdminWindows, TheConsoleClosingDuringTheWaitSendsTheStopByteAndAbortsSilently)
{
    // the stand-in's copy: its first byte of input, then its end
    TPkexecEssai pkexec(0, QStringLiteral("head -c 1 > \"$0.entree\"\necho fin >> \"$0.entree\"\n"));
    const RefPtr<IAttente> attente(NewObject<TAttenteArret>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IAttente::IID, attente.Get());
    QWidget proprietaire;
    proprietaire.winId();   // the main-loop wait needs the owner's window
    TLanceurEssai lanceur;
    // Message catches the exception, so the extension is removed on the next line even when the
    // launch throws, and later tests do not inherit this wait.
    const QString m = Message([&] { lanceur.Creer()(&proprietaire, TypeParamConfigAdminWindows{}, nullptr); });
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(IAttente::IID);
    EXPECT_EQ(m, QStringLiteral("Arrêt de l'application en cours..."));
    // "S" is the stop byte, copied by head without a line break, and "fin" is added once head has
    // ended. Closing the pipe without sending the byte would leave "fin" alone. The file is read
    // right after the launch, so the copy must have finished by then.
    EXPECT_EQ(TPkexecEssai::Lire(pkexec.Chemin() + QStringLiteral(".entree")), QStringLiteral("Sfin\n"));
    EXPECT_TRUE(lanceur.DansProcessus.isEmpty());
}

} // namespace
