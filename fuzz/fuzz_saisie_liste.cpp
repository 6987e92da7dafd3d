// Arbitrary typed text given to the descriptor guessed from a text and to a list's typed search
// over a column of generated cells of every kind. The first byte picks the column's kind and
// the range searched, the next ones build the cells; the rest is the text. The row found lies
// within the range.
#include "CommunProduits/Affichage/listsupport/ParseurListe.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The first entry is a null string, so a cell can also have no text at all. Cellule picks an entry
// with the top three bits of a byte modulo 7, so values 0 and 7 both land on it.
const QString TextesCellules[] = {QString(), QStringLiteral("lame"), QStringLiteral("Lampe"), QStringLiteral("12,5 kg"),
                                  QStringLiteral("3/4"), QStringLiteral("25:30"), QStringLiteral("élève")};

// One byte decides the kind, the text and the value of a cell, so the same input rebuilds the same
// column. ARang is added to the value so that equal bytes in different rows still give different
// numbers.
TypeInfosCell Cellule(uint8_t AOctet, int32_t ARang)
{
    const auto genre = static_cast<TypeDrawCell>(AOctet % TraitsEnum<TypeDrawCell>::Nombre);
    // The byte is read as signed so that negative values occur too. Byte 0xF0 in row 2 gives -16 *
    // 37.25 + 2 = -594, and its text index 7 % 7 = 0 picks the null string.
    const double valeur = double(int8_t(AOctet)) * 37.25 + ARang;
    const QString& texte = TextesCellules[(AOctet >> 5) % std::size(TextesCellules)];
    TypeInfosCell c;
    switch (genre) {
    case TypeDrawCell::dwNombre: c = TypeInfosCell::CreateNombre(valeur, AOctet % 5); break;
    case TypeDrawCell::dwDate: c = TypeInfosCell::CreateDate(40000 + valeur, {}); break;
    case TypeDrawCell::dwTime: c = TypeInfosCell::CreateTime(valeur / 1000); break;
    case TypeDrawCell::dwDuree: c = TypeInfosCell::CreateDuree(valeur / 100, nullptr); break;
    case TypeDrawCell::dwValTexte: c = TypeInfosCell::CreateValTexte(valeur, QStringLiteral("kg"), {}, 1); break;
    case TypeDrawCell::dwTotal: c = TypeInfosCell::CreateTotal(texte, TypeTotalStyle::tsAverage); break;
    case TypeDrawCell::dwHtml: c = TypeInfosCell::CreateHtmlStd(texte); break;
    case TypeDrawCell::dwImage:
        c = TypeInfosCell::CreateImage(texte, TAlignment::taLeftJustify, texte, TVerticalAlignment::taVerticalCenter,
                                       texte, TAlignment::taCenter);
        break;
    // A kind without a case of its own starts as a standard cell, then has its kind and value
    // forced, so no kind is left out of the column.
    default:
        c = TypeInfosCell::CreateStd(texte, TAlignment::taLeftJustify, {});
        c.FDrawCell = genre;
        c.FValue = valeur;
        break;
    }
    c.NormaliserTexte();
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    // Both header bytes must be there, otherwise the unsigned ATaille - 2 below would wrap to a
    // huge size.
    if (ATaille < 2) return 0;
    const uint8_t choix = AData[0];
    // At most 15 cells, and never more than the bytes left. With 5 bytes in all and a second byte
    // of 0x1F, min(15, 3) gives 3 cells and an empty text.
    const size_t nombre = std::min<size_t>(AData[1] % 16, ATaille - 2);
    QList<TypeInfosCell> cellules;
    for (size_t i = 0; i < nombre; ++i) cellules.append(Cellule(AData[2 + i], int32_t(i)));
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData + 2 + nombre), qsizetype(ATaille - 2 - nombre));

    TypeInfosCell guess = TypeInfosCell::CreateDepuisTexte(texte);
    for (const TypeInfoCellExport e : {TypeInfoCellExport::iceDefault, TypeInfoCellExport::iceStat,
                                       TypeInfoCellExport::iceParseur, TypeInfoCellExport::iceCsv})
        (void)guess.ToString(e);

    const auto genre = static_cast<TypeDrawCell>(choix % TraitsEnum<TypeDrawCell>::Nombre);
    // The range goes past the column on purpose: premier runs from -2 to 5 and dernier from nombre
    // - 2 to nombre + 1, so it can also be inverted. With choix 0x18 and 3 cells, rows -2 to 4 are
    // searched.
    const int32_t premier = (choix >> 5) - 2, dernier = int32_t(nombre) - 1 + ((choix >> 3) & 3) - 1;
    TParseurListe parseur;
    TMatchParse r;
    parseur.ChercherCorrespondance(r, texte, cellules, premier, dernier, genre);
    // -1 means no match and passes. Another index must lie in the range clamped to the real rows,
    // 0 to 2 in the example above; when the clamped range is empty, -1 is the one index accepted.
    if (r.Index != -1 && (r.Index < std::max(premier, 0) || r.Index > std::min(dernier, int32_t(nombre) - 1)))
        __builtin_trap();
    if (r.Distance < 0) __builtin_trap();
    return 0;
}
