/*
 * Parses INI text in one pass into a list of sections, each holding its key and value pairs, then
 * answers lookups by linear search. DepuisFichier only fetches the bytes for DepuisTexte, and
 * LireBooleen interprets what Lire returns. Repeated keys are all stored; the first wins because
 * Lire stops at the first match.
 */
#include "console/dataservers/FichierIni.h"

#include <QFile>

namespace {

// Blanks are trimmed outside the quotes only, so those inside them are kept. A lone quote or two
// different ones stay in the value.
QString SansGuillemets(QString AValeur)
{
    AValeur = AValeur.trimmed();
    if (AValeur.size() >= 2 && (AValeur.front() == u'"' || AValeur.front() == u'\'') && AValeur.back() == AValeur.front())
        AValeur = AValeur.mid(1, AValeur.size() - 2);
    return AValeur;
}

} // namespace

TFichierIni TFichierIni::DepuisTexte(const QByteArray& AOctets)
{
    TFichierIni r;
    QByteArray octets = AOctets.left(TailleMax);
    if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
    const QString texte = QString::fromUtf8(octets);
    // Null until the first section header, so keys placed before it are dropped.
    TSection* courante = nullptr;
    qsizetype debut = 0;
    // The bound is inclusive so that a last line without a line end is read; the extra empty line
    // after a final line end is skipped below.
    while (debut <= texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte[fin] != u'\n' && texte[fin] != u'\r') ++fin;
        const QString ligne = texte.mid(debut, fin - debut).trimmed();
        if (fin < texte.size() && texte[fin] == u'\r' && fin + 1 < texte.size() && texte[fin + 1] == u'\n') ++fin;
        debut = fin + 1;
        if (ligne.isEmpty() || ligne.front() == u';' || ligne.front() == u'#') continue;
        if (ligne.front() == u'[') {
            const qsizetype f = ligne.indexOf(u']');
            if (f < 0) continue;
            const QString nom = ligne.mid(1, f - 1).trimmed();
            courante = nullptr;
            // A section named again, even in another case, is reopened: its keys join those of the
            // first one.
            for (TSection& s : r.FSections)
                if (s.Nom.compare(nom, Qt::CaseInsensitive) == 0) courante = &s;
            if (!courante) {
                // Appending can move the list's elements, so the pointer is taken again from the
                // new last one.
                r.FSections.append(TSection{nom, {}});
                courante = &r.FSections.last();
            }
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        // Skips lines without "=" (-1) or with an empty key (0). The split is at the first "=":
        // "a=b=c" gives key "a" and value "b=c".
        if (!courante || egal <= 0) continue;
        courante->Valeurs.append({ligne.left(egal).trimmed(), SansGuillemets(ligne.mid(egal + 1))});
    }
    return r;
}

TFichierIni TFichierIni::DepuisFichier(const QString& AChemin)
{
    QFile f(AChemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return DepuisTexte(f.read(TailleMax));
}

QStringList TFichierIni::Sections() const
{
    QStringList r;
    for (const TSection& s : FSections) r << s.Nom;
    return r;
}

const TFichierIni::TSection* TFichierIni::Section(const QString& ANom) const
{
    for (const TSection& s : FSections)
        if (s.Nom.compare(ANom, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

QString TFichierIni::Lire(const QString& ASection, const QString& ACle, const QString& ADefaut) const
{
    if (const TSection* s = Section(ASection))
        for (const auto& [cle, valeur] : s->Valeurs)
            if (cle.compare(ACle, Qt::CaseInsensitive) == 0) return valeur;
    return ADefaut;
}

bool TFichierIni::LireBooleen(const QString& ASection, const QString& ACle, bool ADefaut) const
{
    bool ok = false;
    const QString v = Lire(ASection, ACle);
    const qlonglong n = v.toLongLong(&ok);
    if (ok) return n != 0;
    // "0x1F" fails as a decimal and is read here as 31, hence true. For "yes" or a missing key, ok
    // stays false from the first attempt and ADefaut is returned.
    const qlonglong h = v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toLongLong(&ok, 16) : 0;
    return ok ? h != 0 : ADefaut;
}
