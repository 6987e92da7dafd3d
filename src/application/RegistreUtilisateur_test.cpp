// Per-user session values and form placements: the keys they use, the stored text, and where a
// form goes back on one screen and on two (the placement cases run in a copy of this program
// whose offscreen platform is given those screens).
#include "application/RegistreUtilisateur.h"
#include "application/FichePrincipale.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/system/Registre.h"
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class RegistreUtilisateur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        DefinirCheminsRegistre(FDossier.filePath("u.kv"), FDossier.filePath("m.kv"));
        InitialiserRegistreUtilisateur("Console", TypeVersion{12, 3, 4, 5});
    }
    void TearDown() override
    {
        DefinirCheminsRegistre({}, {});
        DefinirFichePrincipale(nullptr);
    }
    // The raw text of a form's placement, as another program would read it.
    static QString Valeur(const QString& AClef, const QString& ANom)
    {
        ObjRegistre::TRegistre registre;
        return registre.LireUserClef(AClef, ANom);
    }
    static void Ecrire(QWidget* AFiche, const QString& AValeur, const QStringList& AChemin = {})
    {
        ObjRegistre::TRegistre registre;
        registre.EcrireUserClef(ClefPlacementFiche(AChemin), NomValeurPlacementFiche(AFiche, QString()), AValeur);
    }
    QTemporaryDir FDossier;
};

// Where a form of this size is centred on a screen (the work area's middle).
QRect Centre(QScreen* AEcran, QSize ATaille)
{
    const QRect g = AEcran->geometry(), t = AEcran->availableGeometry();
    return QRect(g.left() + t.width() / 2 - ATaille.width() / 2, g.top() + t.height() / 2 - ATaille.height() / 2,
                 ATaille.width(), ATaille.height());
}

} // namespace

TEST_F(RegistreUtilisateur, SessionValuesAndKeysLiveBelowTheProductRoot)
{
    EXPECT_EQ(RacineRegistreUtilisateur(), "Software\\Velloria Works\\Console\\12.3\\");
    EXPECT_EQ(LireValeurSession("Format Import user"), "");
    EcrireValeurSession("Format Import user", "CSV « élèves »");
    EXPECT_EQ(LireValeurSession("Format Import user"), "CSV « élèves »");
    EXPECT_EQ(Valeur("Software\\Velloria Works\\Console\\12.3\\Session", "Format Import user"), "CSV « élèves »");

    // from the application information: its name and the first two numbers of its version
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    InitialiserRegistreUtilisateurDepuisInformation(information.Get());
    EXPECT_EQ(RacineRegistreUtilisateur(), "Software\\Velloria Works\\" + information->GetNom() + u'\\' +
                                               TypeVersion(information->GetVersion(), 2).EnChaine(".") + u'\\');
    InitialiserRegistreUtilisateur("Console", TypeVersion{12, 3, 4, 5});

    EXPECT_EQ(ClefPlacementFiche({}), "Software\\Velloria Works\\Console\\12.3\\Windows");
    EXPECT_EQ(ClefPlacementFiche({"A", "B"}), "Software\\Velloria Works\\Console\\12.3\\Windows\\A\\B");
    QWidget fiche;
    fiche.setGeometry(30, 40, 300, 200);
    EnregistrerPlacementFiche(&fiche, {"A", "B"}, "poLandscape");
    EXPECT_EQ(Valeur("Software\\Velloria Works\\Console\\12.3\\Windows\\A\\B", "QWidgetpoLandscape"), "0;40;30;240;330");

    TypePlacementFiche placement;
    ASSERT_TRUE(LirePlacementFiche(&fiche, {"A", "B"}, "poLandscape", placement));
    EXPECT_EQ(placement.Rect, QRect(30, 40, 300, 200));
    EXPECT_FALSE(placement.Maximise);
    EXPECT_EQ(placement.Moniteur, QGuiApplication::primaryScreen());
    EXPECT_FALSE(LirePlacementFiche(&fiche, {"A"}, "poLandscape", placement));
}

TEST_F(RegistreUtilisateur, StoredTextsThatAreNoPlacement)
{
    QWidget fiche;
    struct Cas { const char* valeur; bool lue; QRect rect; bool maximise; };
    const Cas cas[] = {
        {"1;100;200;700;1000", true, QRect(200, 100, 800, 600), true},
        {"true;1;2;3;4", true, QRect(2, 1, 2, 2), true},
        {"False;1;2;3;4", true, QRect(2, 1, 2, 2), false},
        {"-5;1;2;3;4", true, QRect(2, 1, 2, 2), true},
        {"1;100;200;700", false, {}, false},
        {"1;100;200;700;1000;5", false, {}, false},
        {"1;100;x;700;1000", false, {}, false},
        {"oui;100;200;700;1000", false, {}, false},
        {"1,100,200,700,1000", false, {}, false},
        {"1;100;200;700;1000;", false, {}, false},
        {"0;100;1000;700;200", false, {}, false},    // right before left
        {"0;100;200;100;1000", false, {}, false},    // no height
        {"0;-2147483648;0;2147483647;10", false, {}, false},   // a height past the integers
        {"", false, {}, false},
    };
    for (const Cas& c : cas) {
        Ecrire(&fiche, c.valeur);
        TypePlacementFiche placement;
        ASSERT_EQ(LirePlacementFiche(&fiche, {}, {}, placement), c.lue) << c.valeur;
        if (!c.lue) continue;
        EXPECT_EQ(placement.Rect, c.rect) << c.valeur;
        EXPECT_EQ(placement.Maximise, c.maximise) << c.valeur;
    }
}

// In this program: starts the copies with one and two screens. In a copy: the placement cases.
TEST_F(RegistreUtilisateur, PlacementsOnOneAndTwoScreens)
{
    const QByteArray nbEcrans = qgetenv("VW_ECRANS_ESSAI");
    if (nbEcrans.isEmpty()) {
        const char* configurations[] = {
            R"({"screens": [{"name": "A", "x": 0, "y": 0, "width": 1920, "height": 1080}]})",
            R"({"screens": [{"name": "A", "x": 0, "y": 0, "width": 1920, "height": 1080},
                            {"name": "B", "x": 1920, "y": 0, "width": 1280, "height": 1024}]})",
        };
        for (int i = 0; i < 2; ++i) {
            const QString fichier = FDossier.filePath(QStringLiteral("ecrans%1.json").arg(i + 1));
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(configurations[i]);
            f.close();
            QProcess copie;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + fichier);
            env.insert("VW_ECRANS_ESSAI", QString::number(i + 1));
            copie.setProcessEnvironment(env);
            copie.setProcessChannelMode(QProcess::MergedChannels);
            copie.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_filter=RegistreUtilisateur.PlacementsOnOneAndTwoScreens"});
            ASSERT_TRUE(copie.waitForFinished(120000));
            const QByteArray sortie = copie.readAll();
            EXPECT_EQ(copie.exitCode(), 0) << (i + 1) << " écran(s) :\n" << sortie.constData();
            EXPECT_TRUE(sortie.contains("[  PASSED  ] 1 test")) << sortie.constData();
        }
        return;
    }

    const QList<QScreen*> ecrans = QGuiApplication::screens();
    ASSERT_EQ(ecrans.size(), nbEcrans.toInt());
    QScreen* primaire = QGuiApplication::primaryScreen();
    ASSERT_EQ(primaire->geometry(), QRect(0, 0, 1920, 1080));

    // the main form sits on the last screen: forms without a placement go there
    QWidget principale;
    principale.setGeometry(ecrans.last()->geometry().left() + 100, 100, 400, 300);
    principale.show();
    DefinirFichePrincipale(&principale);
    ASSERT_EQ(principale.screen(), ecrans.last());

    // a maximised form comes back maximised over its restored rectangle, which is written back
    {
        QWidget fiche;
        Ecrire(&fiche, "1;100;200;700;1000");
        RestaurerPlacementFiche(&fiche, {}, {}, 1);
        fiche.show();
        EXPECT_TRUE(fiche.isMaximized());
        EXPECT_EQ(fiche.normalGeometry(), QRect(200, 100, 800, 600));
        Ecrire(&fiche, "");
        EnregistrerPlacementFiche(&fiche, {}, {});
        EXPECT_EQ(Valeur(ClefPlacementFiche({}), "QWidget"), "1;100;200;700;1000");
    }

    struct Cas { const char* valeur; QRect attendu; };
    const QSize conception(500, 400);
    const QRect auCentre = Centre(ecrans.last(), conception);
    QList<Cas> cas = {
        {"0;100;200;700;1000", QRect(200, 100, 800, 600)},
        {"", auCentre},                                   // never placed
        {"1;100;200;700", auCentre},
        {"1;100;200;700;1000;5", auCentre},
        {"1;100;x;700;1000", auCentre},
        {"0;100;1000;700;200", auCentre},
        // off every screen: moved to the primary work area, kept when it fits there
        {"0;100;-5000;700;-4400", QRect(0, 0, 600, 600)},
        // moved there but too large for it: centred there with the form's size
        {"0;0;-9000;900;-1000", Centre(primaire, conception)},
        // partly off the screens: centred on the screen of its corner
        {"0;900;1500;1500;1900", Centre(primaire, conception)},
    };
    if (ecrans.size() == 2) {
        cas += {
            {"0;100;2000;500;2400", QRect(2000, 100, 400, 400)},   // on the second screen
            // corner between the screens, below the shorter one: not on a screen
            {"0;1030;2000;1070;2300", QRect(0, 0, 300, 40)},
            // from the first screen into the gap below the second: centred on the first
            {"0;900;1800;1070;2100", Centre(primaire, conception)},
        };
    }
    for (const Cas& c : cas) {
        QWidget fiche;
        fiche.resize(conception);
        Ecrire(&fiche, c.valeur);
        RestaurerPlacementFiche(&fiche, {}, {}, 1);
        EXPECT_FALSE(fiche.isMaximized()) << c.valeur;
        EXPECT_EQ(fiche.geometry(), c.attendu) << c.valeur;
    }
}
