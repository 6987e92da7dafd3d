// The user's spelling dictionaries: where they live, which folders are listed and under which
// names, and the words of a "default.dic" read and written back in its encoding.
#include "core/Exception.h"
#include "core/system/DictionnairesUtilisateur.h"
#include "core/system/LanguesInterface.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A data folder of its own and French (or other) as the thread's UI language, both undone after.
class EnvDictionnaires
{
public:
    explicit EnvDictionnaires(TLangId ALangue = 0x040C)
        : FAncienXdg(qgetenv("XDG_DATA_HOME")), FAncienHome(qgetenv("HOME"))
    {
        qputenv("XDG_DATA_HOME", FDossier.path().toLocal8Bit());
        DefinirLanguesInterfaceThread({ALangue});
    }
    ~EnvDictionnaires()
    {
        DefinirLanguesInterfaceThread({});
        qputenv("XDG_DATA_HOME", FAncienXdg);
        qputenv("HOME", FAncienHome);
    }
    QString Racine() const { return FDossier.path(); }
    // The user dictionary folder, made.
    QString Creer() const
    {
        const QString d = GetDossierDictionnairesUtilisateur();
        QDir().mkpath(d);
        return d;
    }

private:
    QTemporaryDir FDossier;
    QByteArray FAncienXdg;
    QByteArray FAncienHome;
};

void EcrireDic(const QString& AChemin, const QByteArray& AOctets)
{
    QDir().mkpath(QFileInfo(AChemin).path());
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AOctets);
}

QByteArray LireDic(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

QByteArray Utf16LEDic(const QString& ATexte)
{
    QByteArray r("\xFF\xFE", 2);
    for (const QChar c : ATexte) {
        r += char(c.unicode() & 0xFF);
        r += char(c.unicode() >> 8);
    }
    return r;
}

} // namespace

TEST(DictionnairesUtilisateur, DossierDesDictionnaires)
{
    EnvDictionnaires env;
    EXPECT_EQ(GetDossierDictionnairesUtilisateur(), env.Racine() + "/VelloriaWorks/Spelling/");
    // Without an absolute XDG_DATA_HOME, the home folder's data folder.
    for (const char* xdg : {"", "relatif/donnees"}) {
        qputenv("XDG_DATA_HOME", xdg);
        qputenv("HOME", "/maison/moi");
        EXPECT_EQ(GetDossierDictionnairesUtilisateur(), "/maison/moi/.local/share/VelloriaWorks/Spelling/") << xdg;
    }
}

TEST(DictionnairesUtilisateur, SansDossierRienNEstCree)
{
    EnvDictionnaires env;
    EXPECT_TRUE(ListeDictionnairesUtilisateur(LDU_DefautEnTete | LDU_ChargerMots).empty());
    QString chemin = "x";
    EXPECT_FALSE(PreparerDictionnaireUtilisateur("fr-FR", chemin));
    EXPECT_TRUE(chemin.isEmpty());
    EXPECT_TRUE(QDir(env.Racine()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(DictionnairesUtilisateur, PreparerDictionnaire)
{
    EnvDictionnaires env;
    const QString dossier = env.Creer();
    QString chemin;
    ASSERT_TRUE(PreparerDictionnaireUtilisateur("it-IT", chemin));
    EXPECT_EQ(chemin, dossier + "it-IT/default.dic");
    EXPECT_EQ(LireDic(chemin), QByteArray());
    // An existing file is kept as it is.
    EcrireDic(dossier + "fr-FR/default.dic", "bonjour\n");
    ASSERT_TRUE(PreparerDictionnaireUtilisateur("fr-FR", chemin));
    EXPECT_EQ(LireDic(chemin), "bonjour\n");
    // A tag never leads out of the folder; a file where the sub-folder should be fails.
    for (const char* tag : {"", "..", "../fr-FR", "a/b"}) {
        EXPECT_FALSE(PreparerDictionnaireUtilisateur(tag, chemin)) << tag;
        EXPECT_TRUE(chemin.isEmpty()) << tag;
    }
    EXPECT_FALSE(QFileInfo::exists(dossier + "../fr-FR"));
    EcrireDic(dossier + "de-DE", "");
    EXPECT_FALSE(PreparerDictionnaireUtilisateur("de-DE", chemin));
}

TEST(DictionnairesUtilisateur, NomsDesLangues)
{
    struct Cas { TLangId interface; const char* tag; const char* attendu; };
    const Cas cas[] = {
        {0x040C, "fr-FR", "Français"},
        {0x040C, " en-GB ", "Anglais"},
        {0x040C, "de", "Allemand"},
        {0x0409, "fr-FR", "French"},
        {0x040C, "temp", ""},
        {0x040C, "zz", ""},
        {0x040C, "und", ""},
        {0x040C, "x-prive", ""},
        {0x040C, "fr_FR", ""},
        {0x040C, "fr-FR/..", ""},
        {0x040C, "", ""},
    };
    for (const Cas& c : cas) {
        EnvDictionnaires env(c.interface);
        EXPECT_EQ(NomAffichageLangue(c.tag), QString::fromUtf8(c.attendu)) << c.tag;
    }
}

TEST(DictionnairesUtilisateur, ListeDesDictionnaires)
{
    EnvDictionnaires env;
    EXPECT_EQ(GetLanguePrincipaleInterface(), "fr-FR");
    const QString dossier = env.Creer();
    EcrireDic(dossier + "de-DE/default.dic", "Haus\n");
    QDir().mkpath(dossier + "en-GB");                  // no "default.dic"
    EcrireDic(dossier + "en-US/default.dic", "color\r\nColor\r\n");
    EcrireDic(dossier + "fr-FR/default.dic", "#LID 1036\r\nbonjour\r\n\r\nsalut\r\n");
    QDir().mkpath(dossier + "temp");
    EcrireDic(dossier + "it-IT", "un fichier, pas un dossier");

    struct Attendu { const char* tag; const char* nom; bool defaut; QStringList mots; const char* entete; };
    const auto verifier = [](const TListeFileDicObj& AListe, const std::vector<Attendu>& AAttendus, const char* ACas) {
        ASSERT_EQ(AListe.size(), AAttendus.size()) << ACas;
        for (size_t i = 0; i < AListe.size(); ++i) {
            const TFileDicObj& d = *AListe[i];
            const Attendu& a = AAttendus[i];
            EXPECT_EQ(d.DictLangName, a.tag) << ACas << " " << i;
            EXPECT_EQ(d.UIName, QString::fromUtf8(a.nom)) << ACas << " " << a.tag;
            EXPECT_EQ(d.Default, a.defaut) << ACas << " " << a.tag;
            EXPECT_EQ(d.FileLines.Mots(), a.mots) << ACas << " " << a.tag;
            EXPECT_EQ(d.DicFileHeaderLangID, a.entete) << ACas << " " << a.tag;
            EXPECT_EQ(d.FilePath, GetDossierDictionnairesUtilisateur() + a.tag + "/default.dic") << ACas;
        }
    };
    verifier(ListeDictionnairesUtilisateur(LDU_DefautEnTete | LDU_ChargerMots),
             {{"fr-FR", "Français", true, {"bonjour", "salut"}, "#LID 1036"},
              {"de-DE", "Allemand", false, {"Haus"}, ""},
              {"en-GB", "Anglais (en-GB)", false, {}, ""},
              {"en-US", "Anglais (en-US)", false, {"color"}, ""}},
             "en tête, chargés");
    verifier(ListeDictionnairesUtilisateur(0),
             {{"de-DE", "Allemand", false, {}, ""},
              {"en-GB", "Anglais (en-GB)", false, {}, ""},
              {"en-US", "Anglais (en-US)", false, {}, ""},
              {"fr-FR", "Français", true, {}, ""}},
             "dans l'ordre, non chargés");
}

TEST(DictionnairesUtilisateur, LectureEtEcritureDuFichier)
{
    using C = TFileDicObj::TypeCodage;
    struct Cas
    {
        const char* nom;
        QByteArray lu;
        QStringList mots;
        QString entete;
        C codage;
        QByteArray ecrit;   // after adding "Łódź"
    };
    const QByteArray lodz = QString::fromUtf8("Łódź").toUtf8();
    const Cas cas[] = {
        {"en-tête et lignes vides", "#LID 1036\r\nbonjour\r\n\r\nsalut\r\n", {"bonjour", "salut"}, "#LID 1036", C::Utf8,
         "#LID 1036\nbonjour\nsalut\n" + lodz + "\n"},
        {"sans en-tête", "\n\nchat\r\rchien", {"chat", "chien"}, "", C::Utf8, "chat\nchien\n" + lodz + "\n"},
        {"en-tête seulement en première ligne", "chat\n#LID 1036\n", {"chat", "#LID 1036"}, "", C::Utf8,
         "chat\n#LID 1036\n" + lodz + "\n"},
        {"doublons à la casse près", "Paris\nparis\nPARIS\n", {"Paris"}, "", C::Utf8, "Paris\n" + lodz + "\n"},
        {"Windows-1252 relu en UTF-8", "\x9Cuvre\r\ncaf\xE9\r\n", {"œuvre", "café"}, "", C::Utf8,
         QString::fromUtf8("œuvre\ncafé\nŁódź\n").toUtf8()},
        {"UTF-8 avec marque", "\xEF\xBB\xBF\xC5\x93uvre\n", {"œuvre"}, "", C::Utf8AvecMarque,
         "\xEF\xBB\xBF" + QString::fromUtf8("œuvre\nŁódź\n").toUtf8()},
        {"UTF-16", Utf16LEDic(QString::fromUtf8("#LID 1036\r\nœuvre\r\n")), {"œuvre"}, "#LID 1036", C::Utf16LE,
         Utf16LEDic(QString::fromUtf8("#LID 1036\nœuvre\nŁódź\n"))},
        {"vide", "", {}, "", C::Utf8, lodz + "\n"},
        {"premier mot commençant par U+FEFF", "\n\xEF\xBB\xBFmot\n", {QString(QChar(0xFEFF)) + "mot"}, "", C::Utf8,
         "\xEF\xBB\xBF\xEF\xBB\xBFmot\n" + lodz + "\n"},
    };
    EnvDictionnaires env;
    for (const Cas& c : cas) {
        const QString chemin = env.Racine() + "/default.dic";
        EcrireDic(chemin, c.lu);
        std::unique_ptr<TFileDicObj, FreeObjectDeleter> d(NewObject<TFileDicObj>());
        d->FilePath = chemin;
        d->ReloadDic();
        EXPECT_EQ(d->FileLines.Mots(), c.mots) << c.nom;
        EXPECT_EQ(d->DicFileHeaderLangID, c.entete) << c.nom;
        EXPECT_EQ(d->Codage(), c.codage) << c.nom;
        EXPECT_TRUE(d->FileLines.Add(QString::fromUtf8("Łódź"))) << c.nom;
        // Saving again and again neither adds lines nor changes a byte.
        for (int fois = 0; fois < 3; ++fois) {
            d->SaveDic();
            d->ReloadDic();
        }
        EXPECT_EQ(LireDic(chemin), c.ecrit) << c.nom;
        EXPECT_EQ(d->FileLines.Mots(), c.mots + QStringList{QString::fromUtf8("Łódź")}) << c.nom;
        EXPECT_EQ(d->DicFileHeaderLangID, c.entete) << c.nom;
    }
}

TEST(DictionnairesUtilisateur, FichierAbsentOuNonEcrit)
{
    EnvDictionnaires env;
    std::unique_ptr<TFileDicObj, FreeObjectDeleter> d(NewObject<TFileDicObj>());
    d->FilePath = env.Racine() + "/fr-FR/default.dic";
    d->ReloadDic();
    EXPECT_EQ(d->FileLines.Count(), 0);
    d->FileLines.Add("mot");
    EXPECT_THROW(d->SaveDic(), EWriteError);   // the folder is missing

    QDir().mkpath(env.Racine() + "/fr-FR");
    d->SaveDic();
    EXPECT_EQ(LireDic(d->FilePath), "mot\n");
    if (geteuid() == 0) return;   // permissions do not stop root
    ASSERT_TRUE(QFile::setPermissions(env.Racine() + "/fr-FR", QFile::ReadOwner | QFile::ExeOwner));
    d->FileLines.Add("autre");
    EXPECT_THROW(d->SaveDic(), EWriteError);
    EXPECT_EQ(LireDic(d->FilePath), "mot\n");
    QFile::setPermissions(env.Racine() + "/fr-FR", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DictionnairesUtilisateur, MotsSansDoublonsALaCassePres)
{
    TListeMotsDictionnaire l;
    EXPECT_TRUE(l.Add("Été"));
    EXPECT_TRUE(l.Add("hiver"));
    EXPECT_FALSE(l.Add("ÉTÉ"));
    EXPECT_FALSE(l.Insert(0, "HIVER"));
    EXPECT_EQ(l.IndexOf("HIVER"), 1);
    EXPECT_FALSE(l.Put(0, "Hiver"));         // another word's
    EXPECT_TRUE(l.Put(0, "été"));            // its own, other capitals
    EXPECT_EQ(l.Mots(), (QStringList{"été", "hiver"}));
    l.Delete(1);
    EXPECT_EQ(l.IndexOf("hiver"), -1);
    EXPECT_TRUE(l.Add("Hiver"));
    EXPECT_EQ(l.Mots(), (QStringList{"été", "Hiver"}));
}
