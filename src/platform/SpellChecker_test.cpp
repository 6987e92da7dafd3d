// The spell checker over the installed French dictionary: languages, errors and their ranges,
// repeated words, ignored and added words, the user's file read again when it changes.
#include "platform/SpellChecker.h"
#include "testing/TailleFichiersLimitee.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace SpellChecking;

namespace {

const QString DossierSysteme = QStringLiteral("/usr/share/hunspell");

bool FrancaisInstalle() { return QFile::exists(DossierSysteme + QStringLiteral("/fr_FR.dic")) || QFile::exists(DossierSysteme + QStringLiteral("/fr.dic")); }

QStringList Mots(QStringView ATexte, const std::vector<SpellingError>& AErreurs, CorrectiveAction AAction)
{
    QStringList r;
    for (const SpellingError& e : AErreurs) {
        EXPECT_GE(e.StartIndex, 0);
        EXPECT_LE(e.StartIndex + e.Length, ATexte.size());
        if (e.Action == AAction) r << ATexte.mid(e.StartIndex, e.Length).toString();
    }
    return r;
}

class SpellCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FrancaisInstalle()) GTEST_SKIP() << "dictionnaire français absent";
        ASSERT_TRUE(FDossier.isValid());
        FFabrique = CreateSpellCheckerFactory({{DossierSysteme}, FDossier.path()});
        ASSERT_TRUE(FFabrique);
    }
    QTemporaryDir FDossier;
    std::unique_ptr<SpellCheckerFactory> FFabrique;
};

} // namespace

TEST_F(SpellCheckerTest, LanguagesAreFoundByTagWhateverTheCase)
{
    for (const char* tag : {"fr-FR", "FR-FR", "fr", "fr_FR", "fr-CA"}) EXPECT_TRUE(FFabrique->IsSupported(QString::fromLatin1(tag))) << tag;
    for (const char* tag : {"", "xx-YY", "../fr", "fr/../fr", "fr-FR-x"}) EXPECT_FALSE(FFabrique->IsSupported(QString::fromLatin1(tag))) << tag;
    EXPECT_FALSE(FFabrique->CreateSpellChecker(QStringLiteral("xx-YY")));
    QTemporaryDir vide;
    EXPECT_FALSE(CreateSpellCheckerFactory({{vide.path()}, {}}));
}

TEST_F(SpellCheckerTest, ErrorsAndRepeatedWordsWithTheirRanges)
{
    const auto c = FFabrique->CreateSpellChecker(QStringLiteral("FR-FR"));
    ASSERT_TRUE(c);
    struct Cas
    {
        QString Texte;
        QStringList Fautes;
        QStringList Repetes;
    };
    const Cas cas[] = {
        {QStringLiteral("Le chat mange la sourris."), {QStringLiteral("sourris")}, {}},
        {QStringLiteral("L'école d'aujourd'hui et le porte-monnaie, à 12 h."), {}, {}},
        {QStringLiteral("Il est venu le le matin."), {}, {QStringLiteral(" le")}},
        {QStringLiteral("Le\nle conseil"), {}, {QStringLiteral("\nle")}},
        {QStringLiteral("Oui, oui. 12 12 -- ' \u2019 ..."), {}, {}},
        {QStringLiteral("  bonjour   bonjourr\u00A0\U0001F600 classse"), {QStringLiteral("bonjourr"), QStringLiteral("classse")}, {}},
        {QStringLiteral("l\u2019\u00E9l\u00E8ve et l'\u00E9l\u00E8vve"), {QStringLiteral("l'\u00E9l\u00E8vve")}, {}},
        {QString(), {}, {}},
    };
    for (const Cas& k : cas) {
        const auto erreurs = c->ComprehensiveCheck(k.Texte);
        EXPECT_EQ(Mots(k.Texte, erreurs, CorrectiveAction::GetSuggestions), k.Fautes) << k.Texte.toStdString();
        EXPECT_EQ(Mots(k.Texte, erreurs, CorrectiveAction::Delete), k.Repetes) << k.Texte.toStdString();
    }
    EXPECT_TRUE(c->Suggest(QStringLiteral("sourris")).contains(QStringLiteral("souris")));
    EXPECT_TRUE(c->Suggest(QString()).isEmpty());
    EXPECT_TRUE(c->Suggest(QString(5000, u'a')).isEmpty());
}

TEST_F(SpellCheckerTest, IgnoredWordsBelongToOneCheckerAndAddedWordsToTheUser)
{
    const auto a = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    const auto b = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    ASSERT_TRUE(a && b);
    const QString texte = QStringLiteral("Le velloriaxe et le zorglubé");
    a->Ignore(QStringLiteral("velloriaxe"));
    EXPECT_EQ(Mots(texte, a->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions), QStringList{QStringLiteral("zorglubé")});
    EXPECT_EQ(Mots(texte, b->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions).size(), 2);

    // Added: written to the user's file, which a checker created later reads.
    ASSERT_TRUE(b->Add(QStringLiteral("zorglubé")));
    const QString fichier = FDossier.filePath(QStringLiteral("fr-FR/default.dic"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("zorglubé\n"));
    f.close();
    EXPECT_TRUE(Mots(texte, b->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions) == QStringList{QStringLiteral("velloriaxe")});
    const auto c = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    EXPECT_TRUE(Mots(texte, c->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions) == QStringList{QStringLiteral("velloriaxe")});

    // The file edited by hand (another word, the first one gone): the next check follows it.
    QThread::msleep(20);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("#LID 1036\n\nvelloriaxe\n");
    f.close();
    EXPECT_EQ(Mots(texte, c->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions), QStringList{QStringLiteral("zorglubé")});

    // A tag that would leave the user's folder has no checker.
    EXPECT_FALSE(FFabrique->CreateSpellChecker(QStringLiteral("../fr")));
    EXPECT_FALSE(a->Add(QStringLiteral(" ")));
}

TEST_F(SpellCheckerTest, SuggestionsAskedAgainFollowTheUsersWords)
{
    const auto a = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    const auto b = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    ASSERT_TRUE(a && b);
    const QString proche = QStringLiteral("zorglube"), mot = QStringLiteral("zorglubé");
    // Asked twice before the word exists, then after each change, by the checker that made it
    // and by another one of the same dictionary.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(a->Suggest(proche).contains(mot));
        EXPECT_FALSE(b->Suggest(proche).contains(mot));
    }
    ASSERT_TRUE(a->Add(mot));
    EXPECT_TRUE(a->Suggest(proche).contains(mot));
    EXPECT_TRUE(b->Suggest(proche).contains(mot));
    // Gone from the file edited by hand: no longer suggested.
    QThread::msleep(20);
    QFile f(FDossier.filePath(QStringLiteral("fr-FR/default.dic")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("velloriaxe\n");
    f.close();
    EXPECT_FALSE(b->Suggest(proche).contains(mot));
    EXPECT_FALSE(a->Suggest(proche).contains(mot));
    EXPECT_TRUE(a->Suggest(QStringLiteral("sourris")).contains(QStringLiteral("souris")));
}

TEST_F(SpellCheckerTest, AFileRewrittenWithinOneMillisecondIsReadAgain)
{
    // Same size, dates a microsecond apart (a script writing the file twice in a row): each
    // version is the one the next check follows.
    const QString fichier = FDossier.filePath(QStringLiteral("fr-FR/default.dic"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fichier).absolutePath()));
    const auto ecrire = [&](const char* AContenu, long ANanosecondes) {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(AContenu);
        f.close();
        const timespec dates[2] = {{1'000'000'000, ANanosecondes}, {1'000'000'000, ANanosecondes}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(fichier).constData(), dates, 0), 0);
    };
    const QString texte = QStringLiteral("velloriax zorglubxe");
    ecrire("velloriax\n", 1000);
    const auto a = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    ASSERT_TRUE(a);
    EXPECT_EQ(Mots(texte, a->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions), QStringList{QStringLiteral("zorglubxe")});
    ecrire("zorglubxe\n", 2000);
    EXPECT_EQ(Mots(texte, a->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions), QStringList{QStringLiteral("velloriax")});
}

TEST_F(SpellCheckerTest, AWordTheFileCannotTakeIsStillAcceptedByItsChecker)
{
    // The user's folder is a plain file: no sub-folder can be made in it.
    const QString bloque = FDossier.filePath(QStringLiteral("fichier"));
    QFile f(bloque);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const auto fabrique = CreateSpellCheckerFactory({{DossierSysteme}, bloque});
    ASSERT_TRUE(fabrique);
    const auto c = fabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    ASSERT_TRUE(c);
    const QString texte = QStringLiteral("le quorgnax");
    EXPECT_FALSE(c->Add(QStringLiteral("quorgnax")));
    EXPECT_TRUE(c->ComprehensiveCheck(texte).empty());
    EXPECT_EQ(fabrique->CreateSpellChecker(QStringLiteral("fr-FR"))->ComprehensiveCheck(texte).size(), 1u);

    // A file of words on a disk that takes no byte more: it keeps them all.
    const auto d = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->Add(QStringLiteral("zorglubé")));
    const QString fichier = FDossier.filePath(QStringLiteral("fr-FR/default.dic"));
    {
        const TTailleFichiersLimitee plein(0);
        ASSERT_TRUE(plein.Active);
        EXPECT_FALSE(d->Add(QStringLiteral("quorgnax")));
    }
    QFile lu(fichier);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), QStringLiteral("zorglubé\n").toUtf8());
    EXPECT_EQ(QDir(FDossier.filePath(QStringLiteral("fr-FR"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("default.dic")});
    EXPECT_TRUE(d->ComprehensiveCheck(texte).empty());
}

// Apostrophes in a row make the spelling library's time double with each one: a word holding
// such a run is an error never asked of it, in a text, in the user's file (its other words still
// load) and for suggestions.
TEST_F(SpellCheckerTest, ApostrophesInARowAreNeverAskedOfTheLibrary)
{
    QDir().mkpath(FDossier.filePath(QStringLiteral("fr-FR")));
    const QString suite = QString(30, u'\'') + QString(30, u'\u2019');
    QFile f(FDossier.filePath(QStringLiteral("fr-FR/default.dic")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((suite + QStringLiteral("\nzorglubé\n")).toUtf8());
    f.close();
    const auto c = FFabrique->CreateSpellChecker(QStringLiteral("fr-FR"));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->ComprehensiveCheck(QStringLiteral("le zorglubé")).empty());
    const QString texte = QStringLiteral("un a") + suite + QStringLiteral("b chat");
    EXPECT_EQ(Mots(texte, c->ComprehensiveCheck(texte), CorrectiveAction::GetSuggestions), QStringList{QStringLiteral("a") + suite + u'b'});
    EXPECT_TRUE(c->Suggest(QStringLiteral("a") + suite).isEmpty());
}
