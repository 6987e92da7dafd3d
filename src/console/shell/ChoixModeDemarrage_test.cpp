// The start mode chosen from the command line, and the program started in each mode: which
// application object ran, and that it was destroyed.
#include "console/shell/ChoixModeDemarrage.h"
#include "core/system/LigneDeCommande.h"
#include "testing/CheminsEssai.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TCasChoix
{
    QStringList Arguments;
    TypeModeDemarrage Mode;
    QString Requete;
};

} // namespace

TEST(ChoixModeDemarrage, TheFirstTestThatHoldsDecides)
{
    const QString exe = QStringLiteral("console-admin");
    using M = TypeModeDemarrage;
    const TCasChoix cas[] = {
        {{}, M::mdConsole, {}},
        {{"CONFIG_ADMIN_WINDOWS"}, M::mdConfigAdminWindows, {}},
        {{"CONFIG_ADMIN_WINDOWS", "CAW3 requête"}, M::mdConfigAdminWindows, "CAW3 requête"},
        // the elevated configuration wins over the update; the update over the closing of copies
        {{"CONFIG_ADMIN_WINDOWS", "-maj"}, M::mdConfigAdminWindows, "-maj"},
        {{"FERMETUREAPPSOEURS", "-maj"}, M::mdMiseAJour, {}},
        {{"/maj", "-traces"}, M::mdMiseAJour, {}},
        {{"FERMETUREAPPSOEURS"}, M::mdFermetureApplicationsSoeurs, {}},
        {{"FERMETUREAPPSOEURS", "-RechercherUniquement"}, M::mdFermetureApplicationsSoeurs, {}},
        {{"INSTALLATION_ADMINADISTANCE"}, M::mdInstallationAdminADistance, {}},
        // exact words in first place only
        {{"fermetureappsoeurs"}, M::mdConsole, {}},
        {{"-INSTALLATION_ADMINADISTANCE"}, M::mdConsole, {}},
        {{"/FERMETUREAPPSOEURS"}, M::mdConsole, {}},
        {{"-AdminDistance", "FERMETUREAPPSOEURS"}, M::mdConsole, {}},
        {{"-MAJ"}, M::mdConsole, {}},
        // what follows "--" is not an option
        {{"--", "-maj"}, M::mdConsole, {}},
        {{"--", "CONFIG_ADMIN_WINDOWS"}, M::mdConsole, {}},
    };
    for (const TCasChoix& c : cas) {
        TLigneDeCommande::DefinirParametres(QStringList{exe} + c.Arguments);
        const TypeChoixModeDemarrage choix = ChoisirModeDemarrage();
        EXPECT_EQ(choix.Mode, c.Mode) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(choix.Requete, c.Requete) << c.Arguments.join(' ').toStdString();
    }
    TLigneDeCommande::DefinirParametres(QStringList{exe});
}

namespace {

struct TExecutionProgramme
{
    bool Fini = false;
    int Code = -1;
    QString Sortie;
};

TExecutionProgramme ExecuterProgramme(const QStringList& AArguments)
{
    TExecutionProgramme r;
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environnement.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("console.demarrage.info=true"));
    programme.setProcessEnvironment(environnement);
    programme.start(CheminEssai(CONSOLE_ADMIN_SHELL), AArguments);
    if (!programme.waitForStarted(10000)) return r;
    r.Fini = programme.waitForFinished(60000);
    if (!r.Fini) {
        programme.kill();
        programme.waitForFinished();
    }
    r.Code = programme.exitCode();
    r.Sortie = QString::fromUtf8(programme.readAllStandardError());
    return r;
}

} // namespace

// One run per mode of the built program: the object that ran is named by its trace lines, created
// then destroyed; the update mode, with no remote server listed, ends at once.
TEST(ChoixModeDemarrage, EachModeOfTheProgramRunsItsObjectAndDestroysIt)
{
    struct TCas
    {
        QStringList Arguments;
        QString Classe;   // empty: no object
        int Code;   // -1: any
        QString Texte;
    };
    const TCas cas[] = {
        {{"CONFIG_ADMIN_WINDOWS", "CAW3;\"/etc/shadow\" 0777;"}, "TApplicationConfigAdminWindows", 0, "Paramètre incorrect"},
        {{"-maj"}, "TApplicationAdminServeurPourMaJ", 0, ""},
        // its code tells whether copies run (other tests may have some): not checked here
        {{"FERMETUREAPPSOEURS", "-RechercherUniquement"}, "TApplicationFermetureApplicationSoeurs", -1, ""},
        // the console ends in its initialisation on a bad port: destroyed all the same
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "70000"}, "TApplicationAdminServeurMD", 0,
         "70000 n'est pas un numéro de port valide."},
    };
    for (const TCas& c : cas) {
        const TExecutionProgramme r = ExecuterProgramme(c.Arguments);
        const std::string nom = c.Arguments.join(' ').toStdString();
        ASSERT_TRUE(r.Fini) << nom;
        if (c.Code >= 0) {
            EXPECT_EQ(r.Code, c.Code) << nom << "\n" << r.Sortie.toStdString();
        }
        EXPECT_TRUE(r.Sortie.contains(c.Texte)) << nom << "\n" << r.Sortie.toStdString();
        if (c.Classe.isEmpty()) {
            EXPECT_FALSE(r.Sortie.contains(QStringLiteral("créée"))) << nom;
        } else {
            EXPECT_TRUE(r.Sortie.contains(c.Classe + QStringLiteral(" créée"))) << nom << "\n" << r.Sortie.toStdString();
            EXPECT_TRUE(r.Sortie.contains(c.Classe + QStringLiteral(" détruite"))) << nom << "\n" << r.Sortie.toStdString();
        }
    }
}
