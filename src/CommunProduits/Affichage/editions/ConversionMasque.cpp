/*
 * Turns a form's edit mask into the mask Qt reads, and carries a field's text to and from what the
 * field shows. The conversion walks the mask once and builds, beside the Qt mask, Saisie and
 * Litteraux, which hold one entry per shown position and must stay the same length. The two text
 * methods then go through the positions by these lists and do not read the mask again. The
 * overload without separators takes them from the default locale and passes them on.
 */
#include "CommunProduits/Affichage/editions/ConversionMasque.h"

#include "CommunProduits/Affichage/editions/SaisieNumerique.h"

#include <QLocale>

namespace {
// The characters Qt's masks read as commands: a literal one is escaped.
bool EstCommandeQt(QChar AC)
{
    static const QString commandes = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    return commandes.contains(AC);
}

// The mask's fields, split at the semicolons that are not escaped.
QList<QString> Champs(const QString& AMasque)
{
    // The list starts with one empty field, so at(0) is valid even for an empty mask. An escape
    // counts in the first field alone: "\;" there stays in the mask, while a backslash given as
    // the blank is taken as it stands.
    QList<QString> champs{QString()};
    for (qsizetype i = 0; i < AMasque.size(); ++i) {
        const QChar c = AMasque.at(i);
        if (c == QLatin1Char('\\') && i + 1 < AMasque.size() && champs.size() == 1) {
            champs.back() += c;
            champs.back() += AMasque.at(++i);
        } else if (c == QLatin1Char(';') && champs.size() < 3)
            champs.append(QString());
        else
            champs.back() += c;
    }
    return champs;
}
} // namespace

TMasqueSaisie ConvertirMasque(const QString& AMasque, QChar ASeparateurDate, QChar ASeparateurHeure)
{
    TMasqueSaisie m;
    const QList<QString> champs = Champs(AMasque);
    const QString& masque = champs.at(0);
    if (masque.isEmpty()) return m;
    if (champs.size() > 1) m.SauverLitteraux = champs.at(1) != QLatin1String("0");
    if (champs.size() > 2 && !champs.at(2).isEmpty()) m.Blanc = champs.at(2).at(0);

    QString qt;
    // An escape lengthens the Qt mask but adds one entry to each list, so "\h" is two characters
    // for one position. The case commands go through neither lambda, since they show nothing.
    auto litteral = [&](QChar AC) {
        if (EstCommandeQt(AC)) qt += QLatin1Char('\\');
        qt += AC;
        m.Saisie.append(false);
        m.Litteraux += AC;
    };
    auto saisie = [&](QChar AQt) {
        qt += AQt;
        m.Saisie.append(true);
        m.Litteraux += QLatin1Char(' ');
    };
    for (qsizetype i = 0; i < masque.size(); ++i) {
        const QChar c = masque.at(i);
        switch (c.unicode()) {
        case '!': m.BlancsEnTete = true; break;
        case '>': qt += QLatin1Char('>'); break;
        case '<':
            if (i + 1 < masque.size() && masque.at(i + 1) == QLatin1Char('>')) {
                qt += QLatin1Char('!');
                ++i;
            } else
                qt += QLatin1Char('<');
            break;
        case '\\':
            if (i + 1 < masque.size()) litteral(masque.at(++i));
            break;
        case 'L': saisie(QLatin1Char('A')); break;
        case 'l': saisie(QLatin1Char('a')); break;
        case 'A': saisie(QLatin1Char('N')); break;
        case 'a': saisie(QLatin1Char('n')); break;
        case 'C': saisie(QLatin1Char('X')); break;
        case 'c': saisie(QLatin1Char('x')); break;
        case '0': saisie(QLatin1Char('9')); break;
        case '9': saisie(QLatin1Char('0')); break;
        case '#': saisie(QLatin1Char('#')); break;
        case ':': litteral(ASeparateurHeure); break;
        case '/': litteral(ASeparateurDate); break;
        case '_': litteral(QLatin1Char(' ')); break;
        default: litteral(c); break;
        }
    }
    // A mask of commands alone, such as "!", has no position; a fresh result also drops the flags
    // read so far.
    if (m.Saisie.isEmpty()) return TMasqueSaisie();
    m.MasqueQt = qt + QLatin1Char(';') + m.Blanc;
    return m;
}

TMasqueSaisie ConvertirMasque(const QString& AMasque)
{
    const QString date = QLocale().dateFormat(QLocale::ShortFormat);
    QChar sepDate = QLatin1Char('/');
    for (const QChar c : date)
        if (!c.isLetter() && c != QLatin1Char('\'')) {
            sepDate = c;
            break;
        }
    return ConvertirMasque(AMasque, sepDate, SeparateurHeureSaisie());
}

QString TMasqueSaisie::TexteDepuisAffichage(const QString& AAffiche) const
{
    if (EstVide()) return AAffiche;
    if (SauverLitteraux) return AAffiche;
    QString texte;
    for (qsizetype i = 0; i < Saisie.size() && i < AAffiche.size(); ++i)
        if (Saisie.at(i) && AAffiche.at(i) != Blanc) texte += AAffiche.at(i);
    return texte;
}

QString TMasqueSaisie::AffichageDepuisTexte(const QString& ATexte) const
{
    if (EstVide() || SauverLitteraux) return ATexte;
    const qsizetype places = NbSaisies();
    QString donnees = ATexte.left(places);
    // "!": the blanks come first
    const qsizetype vides = places - donnees.size();
    qsizetype k = 0;
    qsizetype j = 0;
    QString affiche;
    for (qsizetype i = 0; i < Saisie.size(); ++i) {
        if (!Saisie.at(i)) {
            affiche += Litteraux.at(i);
            continue;
        }
        // With "!" and three places, "33" leaves vides at 1: the first place is blank and the
        // digits follow; without "!" the blank comes third. k counts the typed places passed, j
        // the characters used.
        const bool vide = BlancsEnTete ? k < vides : k >= donnees.size();
        affiche += vide ? Blanc : donnees.at(j++);
        ++k;
    }
    return affiche;
}
