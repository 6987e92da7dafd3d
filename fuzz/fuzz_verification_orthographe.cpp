// Arbitrary bytes as a user's "default.dic" and as UTF-16 text (lone surrogates, combining marks,
// line breaks) checked by the spell-checking input: every error lies inside the text, every mark
// inside the document, and the word under any caret lies inside its line.
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "platform/SpellChecker.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

QTemporaryDir* GDossier = nullptr;
QWidget* GFenetre = nullptr;
TVWSpellRichEdit* GEdit = nullptr;
// Whether this input's menu gets the library's own suggestions.
bool GSuggestionsReelles = false;

// The installed checker, but for its suggestions: those of the library take 10 to 700 ms for one
// short word (thirty times all the rest of an input), so few inputs get them; the others
// get a list made from the word, of a length, case and characters (an ampersand, as a menu
// caption reads it) that vary with it.
class TCorrecteurEssai final : public SpellChecking::SpellChecker
{
public:
    explicit TCorrecteurEssai(std::unique_ptr<SpellChecking::SpellChecker> AReel) : FReel(std::move(AReel)) {}
    QString LanguageTag() const override { return FReel->LanguageTag(); }
    std::vector<SpellChecking::SpellingError> ComprehensiveCheck(QStringView AText) override
    {
        return FReel->ComprehensiveCheck(AText);
    }
    QStringList Suggest(const QString& AWord) override
    {
        if (GSuggestionsReelles) return FReel->Suggest(AWord);
        QStringList r;
        const qsizetype n = AWord.size() % 5;
        if (n > 0) r << AWord.toUpper();
        if (n > 1) r << QStringLiteral("&") + AWord;
        if (n > 2) r << AWord + QStringLiteral("s");
        if (n > 3) r << AWord.left(1) + QStringLiteral(" ") + AWord.mid(1);
        return r;
    }
    bool Add(const QString& AWord) override { return FReel->Add(AWord); }
    void Ignore(const QString& AWord) override { FReel->Ignore(AWord); }

private:
    std::unique_ptr<SpellChecking::SpellChecker> FReel;
};

class TFabriqueEssai final : public SpellChecking::SpellCheckerFactory
{
public:
    explicit TFabriqueEssai(std::unique_ptr<SpellChecking::SpellCheckerFactory> AReelle) : FReelle(std::move(AReelle)) {}
    bool IsSupported(const QString& ATag) override { return FReelle->IsSupported(ATag); }
    std::unique_ptr<SpellChecking::SpellChecker> CreateSpellChecker(const QString& ATag) override
    {
        std::unique_ptr<SpellChecking::SpellChecker> reel = FReelle->CreateSpellChecker(ATag);
        if (!reel) return nullptr;
        return std::make_unique<TCorrecteurEssai>(std::move(reel));
    }

private:
    std::unique_ptr<SpellChecking::SpellCheckerFactory> FReelle;
};

} // namespace

// As the HTML target's: memory handed out is not filled, freed memory waits in a smaller
// quarantine, and eight frames name where a block came from. The spelling library never gives
// back a word taken out of it, and with the default quarantine a five-minute run reached 1 GB
// (370 MB so), each leak check scanning all of it. The environment can still ask for more.
extern "C" const char* __asan_default_options()
{
    return "max_malloc_fill_size=0:quarantine_size_mb=32:malloc_context_size=8";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GDossier = new QTemporaryDir;
    // the folder goes with the process, though its object (which the checker's files use to the
    // end) is never destroyed
    std::atexit([] { GDossier->remove(); });
    // One family of fonts: arbitrary text in every script made the layout look for and load a
    // fallback font per script and glyph (a quarter of an input), and fonts are not what the
    // checks here are about.
    {
        QFile configuration(GDossier->filePath(QStringLiteral("fonts.conf")));
        if (!configuration.open(QIODevice::WriteOnly)) std::abort();
        configuration.write("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>"
                            + GDossier->filePath(QStringLiteral("polices")).toHtmlEscaped().toUtf8() + "</cachedir>\n</fontconfig>\n");
    }
    qputenv("FONTCONFIG_FILE", GDossier->filePath(QStringLiteral("fonts.conf")).toUtf8());
    // Never destroyed: Qt's own globals go first at exit.
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    qputenv("XDG_DATA_HOME", GDossier->path().toUtf8());
    QDir().mkpath(GetDossierDictionnairesUtilisateur() + QStringLiteral("fr-FR"));
    GLangueCorrecteur = QStringLiteral("fr-FR");
    DefinirFabriqueCorrecteur([]() -> std::unique_ptr<SpellChecking::SpellCheckerFactory> {
        SpellChecking::FactorySettings reglages;
        reglages.UserFolder = GetDossierDictionnairesUtilisateur();
        std::unique_ptr<SpellChecking::SpellCheckerFactory> reelle = SpellChecking::CreateSpellCheckerFactory(reglages);
        if (!reelle) return nullptr;
        return std::make_unique<TFabriqueEssai>(std::move(reelle));
    });
    GFenetre = new QWidget;
    GFenetre->resize(400, 300);
    GEdit = new TVWSpellRichEdit(GFenetre);
    GEdit->setGeometry(0, 0, 400, 300);
    GEdit->SetAutoTrim(false);
    GFenetre->show();
    if (!GEdit->AvecCorrecteur()) std::abort();   // the French dictionary must be installed
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 2 || ATaille > 16 * 1024) return 0;
    // The first two bytes: how many of the rest make the dictionary file.
    const size_t n = std::min<size_t>(ATaille - 2, size_t(AData[0]) | (size_t(AData[1]) << 8));
    // a new dictionary file makes the checker load its dictionaries again (most of an input's
    // time): written only when it changed
    static QByteArray dernier;
    if (const QByteArray dictionnaire(reinterpret_cast<const char*>(AData + 2), qsizetype(n)); dictionnaire != dernier || dernier.isNull()) {
        QFile f(GetDossierDictionnairesUtilisateur() + QStringLiteral("fr-FR/default.dic"));
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(dictionnaire);
        // The checker reads its file again when its date or size changed: two dictionaries of one
        // size written within the same millisecond would leave the first one loaded, and the
        // input's result would depend on the one before it. Each file gets a date of its own.
        static qint64 fichiers = 0;
        if (!f.flush() || !f.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++fichiers), QFileDevice::FileModificationTime))
            std::abort();
        dernier = dictionnaire.isNull() ? QByteArray("") : dictionnaire;
    }
    const uint8_t* reste = AData + 2 + n;
    const size_t unites = (ATaille - 2 - n) / 2;
    QString texte(qsizetype(unites), Qt::Uninitialized);
    std::memcpy(texte.data(), reste, unites * 2);

    GEdit->SetTexte(texte);
    GEdit->VerifierOrthographe();
    const int32_t longueur = GEdit->LongueurTexte();
    for (const TVWSpellRichEdit::TSpellingErrorRec& e : GEdit->Erreurs())
        if (e.Length == 0 || e.Start + e.Length > uint32_t(longueur)) std::abort();
    for (const QTextEdit::ExtraSelection& s : GEdit->extraSelections())
        if (s.cursor.selectionStart() < 0 || s.cursor.selectionEnd() > longueur || !s.cursor.hasSelection()) std::abort();
    // The context menu's word at one caret, on one input in eight (chosen by the low byte of the
    // text's last unit: the high one is mostly zero): the menu asks the checker for suggestions
    // of that word, right or wrong, as the program does. The library's own ones come on one
    // input in 1024 by a hash of the whole input: a condition on a few bytes passes on to the
    // inputs mutated from one that met it, and a grown corpus then asked them of most menus.
    // The suggestions for a long word of arbitrary letters take seconds, so the menu opens only
    // on a short one.
    GEdit->ExecuterMenu = [](TVWPopupMenu*, QPoint) {};
    const int32_t p = std::clamp(int32_t(AData[0]) * longueur / 255, 0, longueur);
    QTextCursor c = GEdit->textCursor();
    c.setPosition(p);
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    const bool menu = unites > 0 && reste[2 * (unites - 1)] % 8 == 0;
    uint32_t empreinte = 2166136261u;   // FNV-1a
    for (size_t i = 0; i < ATaille; ++i) empreinte = (empreinte ^ AData[i]) * 16777619u;
    GSuggestionsReelles = menu && empreinte % 1024 == 0;
    if (menu && c.selectionEnd() - p <= 12) {
        c.clearSelection();
        GEdit->setTextCursor(c);
        GEdit->MontrerMenuContextuel(QPoint(-1, -1));
        const QTextCursor choisi = GEdit->textCursor();
        if (!GEdit->MotCurseur().isEmpty()
            && (choisi.selectionEnd() > longueur || choisi.selectedText() != GEdit->MotCurseur() || GEdit->MotCurseur().size() < 2))
            std::abort();
    }
    GEdit->AjusterHauteur(false);
    (void)GEdit->EtatBande();
    // The menu's entries of the last opening are deleted later: without an event loop they would
    // pile up from input to input, and libFuzzer would run a full leak scan after each such input
    // (then turn leak detection off after a thousand). Deleted here, as the loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
