#pragma once
// Search folding of the HTML document's queries (the queries themselves are members of
// THtmlDocument): upper case and diacritics removed, with the place of every folded character
// in the stored text, since folding can change a text's length ("ß" gives "SS", a decomposed
// "e" and its accent give "E").
#include <QString>
#include <vector>

namespace DetailHtmlRequetes {

struct TTexteNormalise
{
    QString Texte;
    // For each character of Texte: the stored text's range it comes from.
    std::vector<qsizetype> Debuts, Fins;
};

// ACasse: keep the case; AAccents: keep the diacritics (marks U+0300 to U+036F).
TTexteNormalise Normaliser(const QString& ATexte, bool ACasse, bool AAccents);
// The same into AResultat, whose room is kept from one text to the next.
void Normaliser(const QString& ATexte, bool ACasse, bool AAccents, TTexteNormalise& AResultat);

} // namespace DetailHtmlRequetes
