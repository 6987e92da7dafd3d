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
    if (FNombre > 0) FTexte += FSeparateur;
    ++FNombre;
    if (!ChampAGuillemets(AChamp, FSeparateur)) {
        FTexte += AChamp;
        return;
    }
    FTexte += u'"';
    qsizetype debut = 0;
    for (qsizetype i = 0; i < AChamp.size(); ++i)
        if (AChamp[i] == u'"') {
            FTexte += AChamp.mid(debut, i - debut + 1);
            FTexte += u'"';
            debut = i + 1;
        }
    FTexte += AChamp.mid(debut);
    FTexte += u'"';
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
