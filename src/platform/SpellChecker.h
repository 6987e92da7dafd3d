#pragma once
// The system's spell checker (in place of the Windows spell-checking service), over Hunspell.
// A language tag ("fr-FR", "FR-FR", "fr") is supported when a Hunspell dictionary for it is
// installed (fr_FR, else fr). One loaded dictionary per language is shared by the checkers of
// the process; each checker keeps its own ignored words. The user's own words live in
// "<user folder>/<tag>/default.dic", one per line: a checker reads that file when created and
// again when it changed since, and Add appends to it.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace SpellChecking {

enum class CorrectiveAction : int { None = 0, GetSuggestions = 1, Replace = 2, Delete = 3 };

struct SpellingError
{
    qsizetype StartIndex = 0;   // in UTF-16 units of the checked text
    qsizetype Length = 0;
    CorrectiveAction Action = CorrectiveAction::None;
};

class SpellChecker
{
public:
    virtual ~SpellChecker() = default;
    virtual QString LanguageTag() const = 0;
    // Every word the dictionary rejects (GetSuggestions), and every word equal, ignoring case,
    // to the word before it with only blanks between (Delete: the range starts at those blanks,
    // so deleting it leaves one blank). Words are cut as French writes them: apostrophes and
    // hyphens inside a word belong to it.
    virtual std::vector<SpellingError> ComprehensiveCheck(QStringView AText) = 0;
    virtual QStringList Suggest(const QString& AWord) = 0;
    // Into the user's file (written whole through a temporary file and a rename) and the loaded
    // dictionary. False when the file cannot be written; the word is still accepted meanwhile.
    virtual bool Add(const QString& AWord) = 0;
    // Accepted for as long as this checker lives.
    virtual void Ignore(const QString& AWord) = 0;
};

class SpellCheckerFactory
{
public:
    virtual ~SpellCheckerFactory() = default;
    virtual bool IsSupported(const QString& ALanguageTag) = 0;
    // nullptr when the language is not supported or its dictionary cannot be read.
    virtual std::unique_ptr<SpellChecker> CreateSpellChecker(const QString& ALanguageTag) = 0;
};

struct FactorySettings
{
    // Where dictionaries are looked for, in order; empty: $DICPATH's folders, then
    // /usr/share/hunspell.
    QStringList DictionaryFolders;
    // The folder of the user's words, one sub-folder per language tag; empty: none are read or
    // written.
    QString UserFolder;
};

// nullptr when no dictionary at all is installed in the folders.
std::unique_ptr<SpellCheckerFactory> CreateSpellCheckerFactory(const FactorySettings& ASettings);

} // namespace SpellChecking
