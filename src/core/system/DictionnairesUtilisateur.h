#pragma once
// The user's own spelling dictionaries: a "Spelling" folder in the user's data folder with one
// sub-folder per language tag ("fr-FR"), each holding "default.dic", one word per line. A file
// may begin with a language-identifier header line ("#LID 1036") that is not a word.
#include "core/Object.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr char NomFichierDictionnaireUtilisateur[] = "default.dic";
inline constexpr char MarqueEnteteDictionnaire[] = "#LID";

// Words in their order, without two equal ones ignoring case.
class TListeMotsDictionnaire
{
public:
    int32_t Count() const { return int32_t(FMots.size()); }
    const QString& operator[](int32_t AIndex) const { return FMots.at(AIndex); }
    const QStringList& Mots() const { return FMots; }
    // Ignoring case; -1 when absent.
    int32_t IndexOf(const QString& AMot) const;
    bool Contains(const QString& AMot) const { return FCles.contains(AMot.toCaseFolded()); }
    // False, and nothing added, when the word is already there ignoring case.
    bool Add(const QString& AMot);
    bool Insert(int32_t AIndex, const QString& AMot);
    // False, and nothing changed, when another index holds the word ignoring case.
    bool Put(int32_t AIndex, const QString& AMot);
    void Delete(int32_t AIndex);
    void Clear();

private:
    QStringList   FMots;
    QSet<QString> FCles;   // the words case-folded
};

// One dictionary file.
class TFileDicObj : public TObject
{
    VW_CLASS(TFileDicObj, TObject)
public:
    // How the file was read, hence how it is written back.
    enum class TypeCodage : uint8_t { Utf8, Utf8AvecMarque, Utf16LE, Utf16BE };

    QString FilePath;
    TListeMotsDictionnaire FileLines;
    QString DictLangName;
    QString UIName;
    QString DicFileHeaderLangID;   // empty when the file has none
    bool    Modified = false;      // set by the dictionaries' editor
    bool    Default = false;

    // When FilePath exists: its words, empty lines skipped, a first "#LID" line moved into
    // DicFileHeaderLangID. A byte-order mark gives the encoding; without one the bytes are
    // UTF-8, or Windows-1252 when they are not valid UTF-8. Raises EReadError when unreadable.
    void ReloadDic();
    // Writes DicFileHeaderLangID when there is one, then the words, a line each (LF), in the
    // encoding read (UTF-8 unless a UTF-16 or UTF-8 mark was found), through a temporary file
    // that then takes the file's name. Raises EWriteError, the file left as it was.
    void SaveDic();

    TypeCodage Codage() const { return FCodage; }

private:
    TypeCodage FCodage = TypeCodage::Utf8;
};

using TListeFileDicObj = std::vector<std::unique_ptr<TFileDicObj, FreeObjectDeleter>>;

// The words of a dictionary file's bytes, as ReloadDic reads them.
QStringList LignesDictionnaire(const QByteArray& AOctets, TFileDicObj::TypeCodage& ACodage);

// The user dictionary folder with its final separator: "Spelling/" in the maker's folder of
// the user's data folder (XDG_DATA_HOME, else ~/.local/share).
QString GetDossierDictionnairesUtilisateur();
// The first of the thread's preferred UI language names; empty when there is none.
QString GetLanguePrincipaleInterface();
// The language's name in the user's first UI language, capital first, trimmed; empty when the
// tag names no language known to ICU.
QString NomAffichageLangue(const QString& ALangue);
// Makes the tag's sub-folder and an empty "default.dic" when missing, inside an existing user
// dictionary folder; APath gets the file's path. False when the user dictionary folder is
// missing (nothing is created) or when the file does not exist at the end.
bool PreparerDictionnaireUtilisateur(const QString& ALangue, QString& APath);

// Option bits of ListeDictionnairesUtilisateur.
inline constexpr uint32_t LDU_DefautEnTete = 1;
inline constexpr uint32_t LDU_ChargerMots = 2;
// The dictionaries found, empty when the folder is missing; names shared by several languages
// become "name (tag)".
TListeFileDicObj ListeDictionnairesUtilisateur(uint32_t AOptions);
