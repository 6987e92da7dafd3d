// Switches, their values, the relaunch line of a local copy, and the execution context.
#include "core/Exception.h"
#include "core/system/ContexteExecution.h"
#include "core/Constantes.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Registre.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Installs an argument list for the length of a scope and puts the previous one back on exit, so
// no test leaves its command line to the next.
struct Parametres
{
    // Initialised before the constructor body runs, so it still holds the list that
    // DefinirParametres is about to replace.
    QStringList anciens = TLigneDeCommande::Parametres();
    explicit Parametres(const QStringList& p)
    {
        TLigneDeCommande::DefinirParametres(p);
        // Follows each change of the list, here and in the destructor, so the singleton is
        // finalised under the new arguments; keep the two calls paired.
        TSingletonLancementADistance::Finaliser();
    }
    ~Parametres()
    {
        TLigneDeCommande::DefinirParametres(anciens);
        TSingletonLancementADistance::Finaliser();
    }
};
} // namespace

TEST(LigneDeCommande, Commutateurs)
{
    // valeur counts only when avecValeur is true; otherwise the caller's string must come back
    // untouched.
    struct Cas { QStringList args; const char* commutateur; bool present; bool avecValeur; const char* valeur; };
    // A switch takes one dash or a slash, its exact letter case, and a place before "--". The
    // first of two equal switches wins, so "-instance a -instance b" gives "a". A switch with
    // nothing after it still succeeds, with an empty value.
    const Cas cas[] = {
        {{"-traces", "--", "-maj"}, "traces", true, true, ""},   // "--" is not a value
        {{"-traces", "--", "-maj"}, "maj", false, false, ""},
        {{"/Locale", "fr"}, "Locale", true, true, "fr"},
        {{"-Locale"}, "Locale", true, true, ""},
        {{"-locale", "fr"}, "Locale", false, false, ""},
        {{"--Locale", "fr"}, "Locale", false, false, ""},
        {{"Locale", "fr"}, "Locale", false, false, ""},
        {{"-instance", "a", "-instance", "b"}, "instance", true, true, "a"},
        {{"-x", "--", "-Locale", "fr"}, "Locale", false, false, ""},
    };
    for (const Cas& c : cas) {
        // Entry 0 is the program, so the arguments of each row start at index 1.
        Parametres p(QStringList{"/opt/vw/console"} + c.args);
        const QString nom = QString::fromUtf8(c.commutateur);
        EXPECT_EQ(TLigneDeCommande::ParametrePresent(nom), c.present) << c.args.join(' ').toStdString();
        // A marker no row expects as a value: it shows whether ValeurParam wrote to its output.
        QString valeur = QStringLiteral("intact");
        EXPECT_EQ(TLigneDeCommande::ValeurParam(nom, valeur), c.avecValeur) << c.args.join(' ').toStdString();
        EXPECT_EQ(valeur, c.avecValeur ? QString::fromUtf8(c.valeur) : QStringLiteral("intact")) << c.args.join(' ').toStdString();
    }
    Parametres p({"/opt/vw/console", "-traces", "--", "-maj"});
    // The list has three entries after the program, but counting stops at "--", which leaves only
    // "-traces". Indexes beyond that, and negative ones, give an empty text.
    EXPECT_EQ(TLigneDeCommande::ParamCount(), 1);
    EXPECT_EQ(TLigneDeCommande::ParamStr(0), "/opt/vw/console");
    EXPECT_EQ(TLigneDeCommande::ParamStr(2), "");
    EXPECT_EQ(TLigneDeCommande::ParamStr(3), "");
    EXPECT_EQ(TLigneDeCommande::ParamStr(-1), "");
}

TEST(LigneDeCommande, LigneOriginaleCiteChaqueArgument)
{
    {
        Parametres p({"/tmp/copie", "-CopieLocale", "-ExeOriginal", "/mnt/partage/console", "-Contexte", "nom", "-traces"});
        EXPECT_TRUE(TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant());
        EXPECT_EQ(TSingletonLancementADistance::ExeOriginalDistant(), "/mnt/partage/console");
        // The copy's own switches go, "-ExeOriginal" and "-Contexte" together with their values,
        // and the original executable replaces "/tmp/copie". Every word is followed by a blank,
        // the last one too.
        EXPECT_EQ(TSingletonLancementADistance::LigneDeCommandeOriginale(), "/mnt/partage/console -traces ");
    }
    // Here "-CopieLocale" comes after "--", so it is a plain argument: it does not mark a local
    // copy and must stay in the relaunch line.
    Parametres p({"/tmp/copie", "-ExeOriginal", "/mnt/mes programmes/console", "-Serveur", "un nom; rm -rf ~", "--", "-CopieLocale",
                  "l'été", ""});
    EXPECT_FALSE(TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant());
    const QString ligne = TSingletonLancementADistance::LigneDeCommandeOriginale();
    // Words the shell would split or interpret are put in single quotes. An apostrophe closes the
    // quotes, is escaped, then reopens them, and an empty argument becomes '' so that it is not
    // lost.
    EXPECT_EQ(ligne, "'/mnt/mes programmes/console' -Serveur 'un nom; rm -rf ~' -- -CopieLocale 'l'\\''été' '' ");
    // The shell reads back exactly the arguments that were given.
    QProcess sh;
    // The line is passed as arguments to a shell function instead of being run; the brackets make
    // a split, merged or lost argument visible.
    sh.start("/bin/sh", {"-c", "f() { for a in \"$@\"; do printf '[%s]' \"$a\"; done; }; f " + ligne});
    ASSERT_TRUE(sh.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()),
              "[/mnt/mes programmes/console][-Serveur][un nom; rm -rf ~][--][-CopieLocale][l'été][]");
}

TEST(ContexteExecution, Choix)
{
    Parametres p({"/opt/VW/Console", "-Serveur", "Planning1"});
    // A context given by the caller wins over the "-Serveur Planning1" of the command line.
    auto c = CreerContexteExecution("Serveur", 1, "Donne", false, false);
    EXPECT_EQ(c->GetContexte(), "Donne");
    EXPECT_EQ(c->GetGenre(), 1);
    c->SetComplement("x");
    EXPECT_EQ(c->GetComplement(), "x");
    EXPECT_EQ(CreerContexteExecution("Serveur", 0, "", false, false)->GetContexte(), "Planning1");
    // With neither a given context nor the switch, the two flags decide: the first gives the
    // default context, the second a null result, and neither raises.
    EXPECT_EQ(CreerContexteExecution("Autre", 0, "", true, false)->GetContexte(), ContexteExecutionParDefaut());
    EXPECT_FALSE(CreerContexteExecution("Autre", 0, "", false, true));
    try {
        CreerContexteExecution("Autre", 0, "", false, false);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "ATTENTION !!! L'application a été lancée sans les paramètres d'éxécution !");
    }
    // One installation, one context, whatever the letter case of its path.
    EXPECT_EQ(ContexteExecutionParDefaut(), ContexteExecutionDuChemin("/OPT/vw/console"));
    EXPECT_NE(ContexteExecutionParDefaut(), ContexteExecutionDuChemin("/opt/vw2/console"));
}

TEST(ContexteExecution, EmpreinteControleAvecLeSelDeLaMachine)
{
    QTemporaryDir dossier;
    // Both roots point into the temporary folder, so the real registry is neither read nor
    // changed; the last line of the test restores the defaults.
    DefinirCheminsRegistre(dossier.path() + "/u.kv", dossier.path() + "/m.kv");
    const auto definirSel = [&](const QString& AStocke) {
        KeyValueStore machine(CheminRegistreMachine());
        ASSERT_EQ(machine.SetValue(CleSelEmpreinteControle, NomValeurSelEmpreinteControle, WinErr::REG_SZ,
                                   DonneesDeTexteRegistre(AStocke)), 0u);
    };
    // No salt is built in: without the setting the digest is refused, never made with a guess.
    try {
        CalculerEmpreinteControle("x", "y");
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("L'empreinte de contrôle ne peut être calculée : la valeur « SelStocke »"))
            << e.Message().toStdString();
    }
    // One character short of the twenty accepted below, to hold the lower limit.
    definirSel(QString(19, u'A'));
    EXPECT_THROW(CalculerEmpreinteControle("x", "y"), Exception);

    // Each stored character gets its position modulo 5: "BCDEA" four times. Expected values from
    // Python's hashlib.sha256 over the UTF-8 text.
    definirSel(QString(20, u'A'));
    EXPECT_EQ(CalculerEmpreinteControle("x", "y"), "8613D133DD2C3138908C209D22C76C26A8BBD3A49CA9F8252BD428CB7571B6C0");
    definirSel(QStringLiteral("Sél") + QString(17, u'z'));
    EXPECT_EQ(CalculerEmpreinteControle("é", ""), "BCBE63090144D8A7D40448CA67475618BA1D7D832483D0B691011C7E1D45E226");
    DefinirCheminsRegistre({}, {});
}
