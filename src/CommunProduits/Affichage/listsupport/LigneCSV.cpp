/*
 * Builds separated lines in one growing buffer: Place supplies the room, Ajouter appends a field
 * and quotes it if needed, and Texte copies out the part in use. LigneCSV runs a list of fields
 * through that builder, and TexteLignesCSV joins lines that are already formatted, without quoting
 * them again.
 */
#include "CommunProduits/Affichage/listsupport/LigneCSV.h"

#include <algorithm>

bool ChampAGuillemets(QStringView AChamp, QChar ASeparateur)
{
    for (const QChar c : AChamp) {
        const char16_t u = c.unicode();
        if ((u >= 1 && u <= 32) || u == u'"' || c == ASeparateur) return true;
    }
    return false;
}

char16_t* TLigneCSV::Place(qsizetype ALongueur)
{
    // At least doubling keeps the number of reallocations low. Growth can move the buffer, so a
    // pointer from an earlier call must not be used after it.
    if (ALongueur > FTexte.size()) FTexte.resize(std::max<qsizetype>(ALongueur, 2 * FTexte.size()));
    return reinterpret_cast<char16_t*>(FTexte.data());
}

void TLigneCSV::Ajouter(QStringView AChamp)
{
    // Copied while it is scanned: most fields need no quotes (the copy and the quick search
    // write millions of them).
    const qsizetype n = AChamp.size();
    // The field count, not the length, decides on the separator: after an empty first field the
    // length is still 0.
    const qsizetype avant = FLongueur + (FNombre > 0 ? 1 : 0);
    char16_t* d = Place(avant + n);
    if (FNombre > 0) d[avant - 1] = FSeparateur.unicode();
    ++FNombre;
    const char16_t* s = reinterpret_cast<const char16_t*>(AChamp.data());
    const char16_t separateur = FSeparateur.unicode();
    uint32_t guillemets = 0;
    qsizetype doubles = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        d[avant + i] = c;
        doubles += c == u'"';
        // Subtracting 1 wraps NUL to 65535, so only codes 1 to 32 pass the test.
        guillemets |= uint32_t(char16_t(c - 1) < 32) | uint32_t(c == separateur);
    }
    FLongueur = avant + n;
    if (guillemets == 0 && doubles == 0) return;
    // Two outer quotes plus one per inner quote: dit "oui" goes from 9 characters to 13.
    FLongueur = avant + n + 2 + doubles;
    d = Place(FLongueur);
    qsizetype k = avant;
    d[k++] = u'"';
    for (qsizetype i = 0; i < n; ++i) {
        d[k++] = s[i];
        if (s[i] == u'"') d[k++] = u'"';
    }
    d[k] = u'"';
}

QString TLigneCSV::Texte() const
{
    if (FNombre == 1 && FLongueur == 0) return QStringLiteral("\"\"");
    return QString(FTexte.constData(), FLongueur);
}

QString LigneCSV(const QStringList& AChamps, QChar ASeparateur)
{
    TLigneCSV ligne(ASeparateur);
    for (const QString& c : AChamps) ligne.Ajouter(c);
    return ligne.Texte();
}

QString TexteLignesCSV(const QStringList& ALignes)
{
    qsizetype taille = 0;
    for (const QString& l : ALignes) taille += l.size() + 2;
    QString texte;
    texte.reserve(taille);
    for (const QString& l : ALignes) {
        texte += l;
        texte += QLatin1String("\r\n");
    }
    return texte;
}
