/*
 * Holds the text work behind the HTML source window, with no widget involved: normalising line
 * breaks, re-indenting, choosing a format for each character of a line, and turning lines into a
 * string literal. FormatsLigneHTML works in passes over one vector of formats, where a later pass
 * overwrites an earlier one, so the order of the passes decides the result. It learns which tag
 * names are known through a callback, while VocabulaireHTML supplies the word list for the caller
 * to build that answer from.
 */
#include "CommunProduits/Affichage/editeurs/SourceHTML.h"

#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <algorithm>

namespace {

template <std::size_t N>
void AjouterTable(QStringList& AListe, const std::array<const char*, N>& ATable)
{
    for (const char* mot : ATable) AListe.append(QString::fromUtf8(mot));
}

bool EstSautDeLigne(QChar AC)
{
    return AC == u'\n' || AC == u'\r' || AC == QChar::ParagraphSeparator || AC == QChar::LineSeparator;
}

// Characters up to the space removed at both ends.
QStringView Rogner(QStringView AL)
{
    qsizetype d = 0, f = AL.size();
    while (d < f && AL[d].unicode() <= ' ') ++d;
    while (f > d && AL[f - 1].unicode() <= ' ') --f;
    return AL.mid(d, f - d);
}

struct TPortee
{
    qsizetype Debut;   // 0-based, inclusive
    qsizetype Fin;
};

// Colours every span from AOuvre to the next AFerme (both included); with tag spans, only the
// spans that lie in one of them.
bool ColorerDelimites(QStringView AL, QChar AOuvre, QChar AFerme, TypeFormatSource AFormat,
                      const std::vector<TPortee>& APortees, std::vector<TypeFormatSource>& AFormats)
{
    // n
    const qsizetype n = AL.size();
    qsizetype p = 0;
    while (p < n && AL[p] == u' ') ++p;
    // The result tells whether a span was coloured, and FormatsLigneHTML uses it to decide if the
    // next pass runs.
    bool colore = false;
    while (p < n) {
        const qsizetype o = AL.indexOf(AOuvre, p);
        if (o < 0) break;
        const qsizetype f = AL.indexOf(AFerme, o + 1);
        if (f < 0) break;
        // An empty list of tag spans means no restriction, as in the first pass.
        bool dedans = APortees.empty();
        for (const TPortee& t : APortees)
            if (t.Debut <= o && f <= t.Fin) {
                dedans = true;
                break;
            }
        if (dedans) {
            std::fill(AFormats.begin() + o, AFormats.begin() + f + 1, AFormat);
            colore = true;
        }
        // The search resumes after the closing character, so when both ends are the same quote,
        // quotes pair up first with second, third with fourth.
        p = f + 1;
    }
    return colore;
}

} // namespace

// ---- the plain functions ------------------------------------------------------------------------

const QStringList& VocabulaireHTML()
{
    // Built at the first call and kept. The order of the tables is the order in which the
    // suggestion list shows its matches.
    static const QStringList mots = [] {
        QStringList l;
        AjouterTable(l, HtmlNoms::Blocs);
        AjouterTable(l, HtmlNoms::InLines);
        AjouterTable(l, HtmlNoms::ProprietesStyle);
        AjouterTable(l, HtmlNoms::Attributs);
        AjouterTable(l, HtmlNoms::PrefixesImage);
        AjouterTable(l, HtmlNoms::DecorationTexte);
        AjouterTable(l, HtmlNoms::StylePolice);
        AjouterTable(l, HtmlNoms::TaillePolice);
        AjouterTable(l, HtmlNoms::GraissePolice);
        AjouterTable(l, HtmlNoms::TypeListeOrdonnee);
        AjouterTable(l, HtmlNoms::TypeListe);
        AjouterTable(l, HtmlNoms::TypeSaisie);
        AjouterTable(l, HtmlNoms::AlignementH);
        AjouterTable(l, HtmlNoms::AlignementV);
        AjouterTable(l, HtmlNoms::Debordement);
        AjouterTable(l, HtmlNoms::DebordementTexte);
        AjouterTable(l, HtmlNoms::Blancs);
        return l;
    }();
    return mots;
}

// Both write through the buffer's pointer: a character appended one by one costs a call and a
// capacity check each, for 100 KB of source at every show.
QString TexteCommeDocument(const QString& ATexte)
{
    const qsizetype n = ATexte.size();
    QString r(n, Qt::Uninitialized);
    const QChar* s = ATexte.constData();
    QChar* o = r.data();
    for (qsizetype i = 0; i < n; ++i) {
        switch (s[i].unicode()) {
        case u'\r':
            // The LF of a CR LF pair is skipped here, so "a\r\nb" comes out as three characters.
            if (i + 1 < n && s[i + 1] == u'\n') ++i;
            *o++ = u'\n';
            break;
        case 0x2028: case 0x2029: case 0xFDD0: case 0xFDD1:
            *o++ = u'\n';
            break;
        case 0x00A0:
            *o++ = u' ';
            break;
        default:
            *o++ = s[i];
        }
    }
    // The result is at most as long as the input; the unused, uninitialised end is cut off.
    r.truncate(o - r.constData());
    return r;
}

QStringList IndenterTexteHTML(const QString& ATexte)
{
    // one tag per line: a break after every ">" and before every "<", at most two characters
    // for one
    QString t(2 * ATexte.size(), Qt::Uninitialized);
    QChar* o = t.data();
    for (const QChar c : ATexte) {
        // A tab is dropped without a space in its place: "a", tab, "b" becomes "ab".
        if (c == u'\t') continue;
        if (c == u'<') *o++ = u'\n';
        *o++ = c;
        if (c == u'>') *o++ = u'\n';
    }
    t.truncate(o - t.constData());
    QStringList lignes;
    // Depth of open tags. For "<p>a</p>" it goes from 0 to 1 after "<p>", gives "a" a margin of
    // two spaces, and is back to 0 before "</p>" is written.
    int32_t d = 0;
    qsizetype debut = 0;
    QString ligne;
    // The loop goes one step past the end so that the last line, which has no break after it, is
    // written too.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && !EstSautDeLigne(t[i])) continue;
        const QStringView brute = Rogner(QStringView(t).mid(debut, i - debut));
        debut = i + 1;
        if (brute.isEmpty()) continue;
        ligne.resize(brute.size());
        QChar* l = ligne.data();
        qsizetype m = 0;
        for (qsizetype k = 0; k < brute.size(); ++k)
            if (brute[k] != u' ' || k == 0 || brute[k - 1] != u' ') l[m++] = brute[k];
        int32_t marge = d;
        // A closing tag lowers the depth before its own margin is taken; an opening tag raises it
        // for the lines that follow. In "<br/>" the character before the last is "/", so the depth
        // stays as it is.
        if (m > 1 && l[0] == u'<') {
            if (l[1] == u'/') {
                --d;
                marge = d;
            } else if (l[m - 2] != u'/') {
                ++d;
            }
        }
        // With more closing than opening tags the depth is negative, and the margin is then held
        // at zero.
        const qsizetype espaces = marge > 0 ? 2 * qsizetype(marge) : 0;
        QString r(espaces + m, Qt::Uninitialized);
        std::fill_n(r.data(), espaces, QChar(u' '));
        std::copy_n(l, m, r.data() + espaces);
        lignes.append(std::move(r));
    }
    return lignes;
}

std::vector<TypeFormatSource> FormatsLigneHTML(QStringView AL, const std::function<bool(QStringView)>& AConnu)
{
    const qsizetype n = AL.size();
    std::vector<TypeFormatSource> formats(size_t(n), TypeFormatSource::Normal);
    // Without one complete "<...>" the whole line stays Normal and no name is looked up. Past this
    // point there is at least one tag span, so the later passes are confined to tags.
    if (!ColorerDelimites(AL, u'<', u'>', TypeFormatSource::Balise, {}, formats)) return formats;
    std::vector<TPortee> portees;
    for (qsizetype i = 0; i < n; ++i) {
        if (AL[i] == u'<') {
            // A tag still open when the next "<" comes ends just before it.
            if (!portees.empty() && portees.back().Fin == n - 1) portees.back().Fin = i - 1;
            portees.push_back({i, n - 1});
        } else if (AL[i] == u'>' && !portees.empty()) {
            portees.back().Fin = i;
        }
    }
    // In <p id="p1"> these passes colour " id=" as attribute, then the quoted value with its
    // quotes, then "<p " as tag again, which takes back the space the attribute pass had coloured.
    // Each pass runs only if the one before it found something.
    if (ColorerDelimites(AL, u' ', u'=', TypeFormatSource::Attribut, portees, formats) &&
        ColorerDelimites(AL, u'"', u'"', TypeFormatSource::Valeur, portees, formats))
        ColorerDelimites(AL, u'<', u' ', TypeFormatSource::Balise, portees, formats);
    for (const TPortee& t : portees) {
        // The name runs from after "<" to a space, "/" or ">". In "</p>" it is empty, so nothing
        // gets marked whatever AConnu answers; in "<spam>" the four letters are marked and the
        // brackets keep the tag colour.
        qsizetype f = t.Debut + 1;
        while (f < n && AL[f] != u' ' && AL[f] != u'/' && AL[f] != u'>') ++f;
        if (f >= n || f > t.Fin) continue;
        const QStringView nom = AL.mid(t.Debut + 1, f - t.Debut - 1);
        if (!AConnu(nom)) std::fill(formats.begin() + t.Debut + 1, formats.begin() + f, TypeFormatSource::Inconnu);
    }
    return formats;
}

QString LignesVersLitteral(const QStringList& ALignes)
{
    // The lines "<p>" and "  a" give two spaces and '<p>', then on a new line + '  a' and the
    // semicolon.
    QString r;
    for (qsizetype i = 0; i < ALignes.size(); ++i) {
        // the apostrophes keep the line's own spaces; only the piece's ends are trimmed
        if (i == 0) r += QStringLiteral("  ") + QStringLiteral("'%1'").arg(ALignes[i]).trimmed();
        else r += QStringLiteral("\r\n") + QStringLiteral("+ '%1'").arg(ALignes[i]).trimmed();
    }
    return r + u';';
}

