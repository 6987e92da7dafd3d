// Arbitrary text, taken as UTF-16, read as the editor holds it (no line break but LF, no
// non-breaking space left, never longer), re-indented one tag per line as the HTML source window
// does, then every line coloured. Each line keeps a margin of an even number of spaces and a text
// without blank ends, and every character of a line gets one format.
#include "CommunProduits/Affichage/editeurs/SourceHTML.h"

#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QString texte = QString::fromUtf16(reinterpret_cast<const char16_t*>(AData), qsizetype(ATaille / 2));
    static const QSet<QString> connus = [] {
        QSet<QString> s;
        for (const QString& m : VocabulaireHTML()) s.insert(m.toLower());
        return s;
    }();
    const auto connu = [](QStringView m) { return connus.contains(m.toString().toLower()); };
    const QString tenu = TexteCommeDocument(texte);
    if (tenu.size() > texte.size()) std::abort();
    for (const QChar c : tenu)
        if (c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0xFDD0) || c == QChar(0xFDD1) ||
            c == QChar(0x00A0))
            std::abort();
    if (TexteCommeDocument(tenu) != tenu) std::abort();
    for (const QString& ligne : IndenterTexteHTML(texte)) {
        qsizetype marge = 0;
        while (marge < ligne.size() && ligne[marge] == u' ') ++marge;
        if (marge % 2 != 0 || marge == ligne.size() || ligne.back().unicode() <= ' ') std::abort();
        if (FormatsLigneHTML(ligne, connu).size() != size_t(ligne.size())) std::abort();
    }
    // the text as it stands, line by line, as the live colouring sees it
    for (const QStringView ligne : QStringView(texte).split(u'\n'))
        if (FormatsLigneHTML(ligne, connu).size() != size_t(ligne.size())) std::abort();
    return 0;
}
