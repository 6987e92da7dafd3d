#include "CommunProduits/Affichage/listsupport/LigneCSV.h"

bool ChampAGuillemets(QStringView AChamp, QChar ASeparateur)
{
    for (const QChar c : AChamp) {
        const char16_t u = c.unicode();
        if ((u >= 1 && u <= 32) || u == u'"' || c == ASeparateur) return true;
    }
    return false;
}

void TLigneCSV::Ajouter(QStringView AChamp)
{
    // Copied while it is scanned: most fields need no quotes (the copy and the quick search
    // write millions of them).
    const qsizetype n = AChamp.size();
    const qsizetype avant = FTexte.size() + (FNombre > 0 ? 1 : 0);
    FTexte.resize(avant + n);
    char16_t* d = reinterpret_cast<char16_t*>(FTexte.data());
    if (FNombre > 0) d[avant - 1] = FSeparateur.unicode();
    ++FNombre;
    const char16_t* s = reinterpret_cast<const char16_t*>(AChamp.data());
    const char16_t separateur = FSeparateur.unicode();
    bool guillemets = false;
    qsizetype doubles = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        d[avant + i] = c;
        doubles += c == u'"';
        guillemets |= char16_t(c - 1) < 32 || c == u'"' || c == separateur;
    }
    if (!guillemets) return;
    FTexte.resize(avant + n + 2 + doubles);
    d = reinterpret_cast<char16_t*>(FTexte.data());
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
    if (FNombre == 1 && FTexte.isEmpty()) return QStringLiteral("\"\"");
    return QString(FTexte.constData(), FTexte.size());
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
