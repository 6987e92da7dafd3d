#include "core/text/EncodageSetOf.h"
#include "core/text/UtilitairesChaines.h"

bool TEncodageSetOf::EncoderSetOfEnCHaine(QString& AChaine, const TypeSetOf& ASetOf)
{
    QString r;
    int32_t debut = -1;   // first member of the current run
    for (int32_t m = 0; m <= 256; ++m) {
        const bool present = m < 256 && ASetOf.Contient(uint8_t(m));
        if (present && debut < 0) debut = m;
        if (present || debut < 0) continue;
        if (!r.isEmpty()) r += QLatin1Char(',');
        r += QString::number(debut);
        if (m - 1 > debut) r += QStringLiteral("..") + QString::number(m - 1);
        debut = -1;
    }
    AChaine = QLatin1Char('[') + r + QLatin1Char(']');
    return true;
}

namespace {
// The pieces of a text cut at a separator: each piece keeps its blanks, what remains is
// trimmed before it is cut again.
QStringList Morceaux(QStringView ATexte, QStringView ASeparateur)
{
    QStringList r;
    QString reste = ATexte.toString();
    while (!reste.isEmpty()) {
        r.append(ExtraireJusquAChaine(reste, ASeparateur));
        reste = RognerChaine(reste);
    }
    return r;
}
} // namespace

bool TEncodageSetOf::DecoderChaineEnSetOf(QStringView AChaine, TypeSetOf& ASetOf)
{
    ASetOf = TypeSetOf();
    const QString texte = RognerChaine(AChaine);
    if (texte.size() < 2 || !texte.startsWith(u'[') || !texte.endsWith(u']')) return false;
    for (const QString& morceau : Morceaux(QStringView(texte).mid(1, texte.size() - 2), u",")) {
        const QStringList parties = Morceaux(morceau, u"..");
        // An empty piece ("[1,,2]") is one part that is no number.
        const QStringList lues = parties.isEmpty() ? QStringList{QString()} : parties;
        if (lues.size() > 2) return false;
        int32_t premier, dernier;
        if (!TryStrToInt(lues.first(), premier)) return false;
        if (lues.size() == 1) {
            ASetOf.Inclure(uint8_t(premier));
            continue;
        }
        if (!TryStrToInt(lues.last(), dernier)) return false;
        for (int32_t m = uint8_t(premier); m <= uint8_t(dernier); ++m) ASetOf.Inclure(uint8_t(m));
    }
    return true;
}
