// Local (POSIX) and Windows path rules: joining, roots, common folders, variables, bin folder.
#include "core/Exception.h"
#include "core/system/CheminWindows.h"
#include "core/system/Path.h"
#include <QDir>
#include <gtest/gtest.h>

TEST(Path, MakeEtCombine)
{
    // The same parts are joined under both sets of rules, with one expected result for each.
    struct Cas { QStringList parties; QString local; QString windows; };
    // Local rules treat a backslash or a drive letter as ordinary characters, so "D:\\g.txt" is
    // appended to the folder. Windows rules do not count "/" as a separator, so "/a/" still
    // receives a backslash before "f".
    const Cas cas[] = {
        {{"/dir", "f.txt"}, "/dir/f.txt", "/dir\\f.txt"},
        {{"C:\\dir", "f.txt"}, "C:\\dir/f.txt", "C:\\dir\\f.txt"},
        {{"C:\\dir", "D:\\g.txt"}, "C:\\dir/D:\\g.txt", "D:\\g.txt"},
        {{"/dir", "/g.txt"}, "/g.txt", "/dir\\/g.txt"},
        {{"", "f.txt"}, "f.txt", "f.txt"},
        {{"/a/", "f"}, "/a/f", "/a/\\f"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TPath::Make(c.parties[0], c.parties[1]), c.local) << c.parties.join(u'|').toStdString();
        EXPECT_EQ(TCheminWindows::Make(c.parties[0], c.parties[1]), c.windows) << c.parties.join(u'|').toStdString();
    }

    // Empty parts are skipped, and a rooted part discards everything before it: locally "x", "/y",
    // "z" gives "/y/z". A single leading backslash is no root under Windows rules, which is why
    // "\\b" is appended rather than starting afresh.
    const Cas combinaisons[] = {
        {{"/a", "", "b"}, "/a/b", "/a\\b"},
        {{"x", "/y", "z"}, "/y/z", "x\\/y\\z"},
        {{"C:\\a", "", "b"}, "C:\\a/b", "C:\\a\\b"},
        {{"x", "D:\\y", "z"}, "x/D:\\y/z", "D:\\y\\z"},
        // A part that begins with a separator is still appended after one.
        {{"C:\\a", "\\b"}, "C:\\a/\\b", "C:\\a\\\\b"},
        {{"/a", "/b/", "c"}, "/b/c", "/a\\/b/\\c"},
        {{"\\\\srv\\part", "x"}, "\\\\srv\\part/x", "\\\\srv\\part\\x"},
        {{"a", "\\\\?\\UNC\\srv\\part\\x", "y"}, "a/\\\\?\\UNC\\srv\\part\\x/y", "\\\\?\\UNC\\srv\\part\\x\\y"},
        {{}, "", ""},
    };
    for (const Cas& c : combinaisons) {
        EXPECT_EQ(TPath::Combine(c.parties), c.local) << c.parties.join(u'|').toStdString();
        EXPECT_EQ(TCheminWindows::Combine(c.parties), c.windows) << c.parties.join(u'|').toStdString();
    }
}

TEST(Path, CaracteresInterdits)
{
    // The message must quote the offending part alone, not the joined path. The Windows call
    // passes a single part, so the check cannot depend on there being something to join.
    for (const char* partie : {"a|b", "a\"b", "<a", "b>"}) {
        try {
            TPath::Combine({QStringLiteral("x"), QString::fromUtf8(partie)});
            ADD_FAILURE() << partie;
        } catch (const EArgumentException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(partie) + QStringLiteral(" contient des caractères interdits."));
        }
        EXPECT_THROW(TCheminWindows::Combine({QString::fromUtf8(partie)}), EArgumentException) << partie;
    }
}

TEST(Path, RepertoireCommun)
{
    // Letter case is ignored in the comparison, and the result keeps the spelling of the first
    // path.
    EXPECT_EQ(TCheminWindows::RepertoireCommun("C:\\Data\\Base1", "c:\\data\\Base2"), "C:\\Data\\");
    // The common text reaches "C:\\a\\b", but the result stops at the last whole folder.
    EXPECT_EQ(TCheminWindows::RepertoireCommun("C:\\a\\bc", "C:\\a\\bd"), "C:\\a\\");
    EXPECT_EQ(TCheminWindows::RepertoireCommun("C:\\x", "D:\\x"), "");
    // A missing final separator does not make the folder different; the result carries one.
    EXPECT_EQ(TCheminWindows::RepertoireCommun("C:\\a\\b", "C:\\a\\b\\"), "C:\\a\\b\\");
    // Local paths keep their case.
    EXPECT_EQ(TPath::RepertoireCommun("/srv/Data/b1", "/srv/data/b2"), "/srv/");
    EXPECT_EQ(TPath::RepertoireCommun("/a/bc", "/a/bd"), "/a/");
    EXPECT_EQ(TPath::RepertoireCommun("a", "b"), "");
}

TEST(Path, AvecLecteur)
{
    struct Cas { const char* chemin; bool lecteur; };
    // A share needs both a server and a part name, so "\\\\srv" and "\\\\srv\\" fail, as does a
    // digit in place of the drive letter. The "\\\\?\\" forms are judged by what follows the
    // prefix.
    const Cas cas[] = {
        {"C:\\x", true}, {"c:", true}, {"\\\\srv\\part", true}, {"\\\\srv\\part\\x", true},
        {"\\\\?\\C:\\x", true}, {"\\\\?\\UNC\\srv\\part", true}, {"\\\\srv", false}, {"\\\\srv\\", false},
        {"\\x", false}, {"x", false}, {"1:\\x", false}, {"", false},
    };
    for (const Cas& c : cas) EXPECT_EQ(TCheminWindows::AvecLecteur(QString::fromUtf8(c.chemin)), c.lecteur) << c.chemin;
}

TEST(Path, ExpansionEtVariables)
{
    const QString courant = QDir::currentPath();
    EXPECT_EQ(TPath::Make("sous/../a", "f.txt", true), courant + "/a/f.txt");
    // Joining with an empty file name leaves a final separator, and it must survive the cleaning.
    EXPECT_EQ(TPath::Make("/a/./b/..", "", true), "/a/");
    EXPECT_EQ(TPath::Make("/a", "b/", true), "/a/b/");

    // The environment belongs to the whole process, hence names reserved for tests.
    qputenv("VW_TEST_CHEMIN", "/opt/vw");
    qunsetenv("VW_TEST_ABSENTE");
    EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement("%VW_TEST_CHEMIN%/bin"), "/opt/vw/bin");
    EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement("%VW_TEST_ABSENTE%/x"), "%VW_TEST_ABSENTE%/x");
    // The sign that closes the undefined name also opens the next one, which is defined and gets
    // replaced.
    EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement("%VW_TEST_ABSENTE%VW_TEST_CHEMIN%"), "%VW_TEST_ABSENTE/opt/vw");
    EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement("100% sûr"), "100% sûr");
    EXPECT_TRUE(GetRepertoireTemporaire().endsWith(u'/'));
}

TEST(Path, DossierBin)
{
    struct Cas { const char* module; const char* nom; const char* plateforme; const char* configuration; };
    const Cas cas[] = {
        {"/P/bin/Console/linux64/x", "/P/bin/", "linux64", "Console"},
        {"/P/BIN/Console/Linux64/x", "/P/BIN/", "linux64", "Console"},
        {"/P/x", "/P/", "", ""},
        // Directly in the platform folder under bin: the folder holding bin is not named bin.
        {"/P/bin/linux64/x", "/P/bin/linux64/", "", ""},
    };
    for (const Cas& c : cas) {
        // A fresh object for each row, since Init does nothing once Nom is filled.
        TypeNomEtPlateformeDossierBin d;
        d.Init(QString::fromUtf8(c.module));
        EXPECT_EQ(d.Nom, QString::fromUtf8(c.nom)) << c.module;
        EXPECT_EQ(d.Plateforme, QString::fromUtf8(c.plateforme)) << c.module;
        EXPECT_EQ(d.Configuration, QString::fromUtf8(c.configuration)) << c.module;
    }
    EXPECT_TRUE(GetSousDossierBin("icu").startsWith(GetDossierBin()));
    // Holds while the test program runs outside a "bin/module/linux64" layout; inside one, the
    // platform folder would follow "icu/".
    EXPECT_TRUE(GetSousDossierBin("icu").endsWith("icu/"));
}
