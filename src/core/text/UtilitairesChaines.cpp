/*
 * Provides string helpers: searching and cutting, integer parsing, lists with escapes, line breaks
 * and wrapping, folding of accents and ligatures, ASCII file names and URL escaping. The public
 * last-position searches count from 1 and return 0 for "absent", while the internal helpers count
 * from 0 and use -1. A string taken by non-const reference is changed in place. The short public
 * functions mostly fix the options of a more general one, so a change in CouperLignes,
 * ReplierChaine or EncoderUrl reaches their variants too. The one state kept between calls is the
 * transliterator that each thread holds for NettoyerNomFichierAscii.
 */
#include "core/text/UtilitairesChaines.h"
#include "core/ErreursWindows.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/text/Encoding.h"
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <algorithm>
#include <memory>
#include <cstring>

VW_RESOURCESTRING(SChaineTronquee, "Chaîne de caractères tronquée");

namespace {

constexpr int32_t ERROR_INVALID_FLAGS = 1004;
constexpr int32_t E_INVALIDARG_ = int32_t(0x80070057u);

// 0-based index of ASous in AChaine from ADepart (0-based); -1 when absent. An empty
// separator never matches.
qsizetype Chercher(QStringView ASous, QStringView AChaine, qsizetype ADepart)
{
    // Qt finds an empty string at the start position itself. Without this test CouperLignes, which
    // advances by the separator's length, would stay at the same place for ever.
    if (ASous.isEmpty()) return -1;
    return AChaine.indexOf(ASous, ADepart);
}

bool EstBlancOuControle(QChar c)
{
    // Tab, CR, LF and the other controls up to the space count as blank; the no-break space U+00A0
    // does not.
    return c.unicode() <= 32;
}

} // namespace

// --- Searching, cutting and building -----------------------------------------------------

bool CaractereDansChaine(QChar ACaractere, QStringView AChaine)
{
    return AChaine.contains(ACaractere);
}

bool EstChiffre(QChar ACaractere)
{
    // ASCII digits alone, where QChar::isDigit would also accept those of other scripts;
    // GarderChiffres keeps exactly this set.
    return ACaractere.unicode() >= u'0' && ACaractere.unicode() <= u'9';
}

int32_t DernierePositionCaractere(QChar ACaractere, QStringView AChaine, int32_t ALimite)
{
    // ALimite is the last 1-based position looked at; zero, a negative value or one past the end
    // means the whole string. Looking for "a" in "abca" gives 4 without a limit and 1 with a limit
    // of 3.
    qsizetype i = (ALimite <= 0 || ALimite >= AChaine.size()) ? AChaine.size() : ALimite;
    for (; i >= 1; --i)
        if (AChaine[i - 1] == ACaractere) return int32_t(i);
    return 0;
}

int32_t DernierePositionChaine(QStringView ASousChaine, QStringView AChaine, int32_t ALimite)
{
    const qsizetype l = ASousChaine.size();
    if (l == 0 || l > AChaine.size()) return 0;
    // The last 1-based start at which the substring still fits: 5 for "bc" in "abcabc". ALimite
    // bounds the start of the match and not its end, so a limit of 4 gives 2.
    qsizetype depart = AChaine.size() - l + 1;
    if (ALimite > 0) depart = std::min<qsizetype>(depart, ALimite);
    for (qsizetype i = depart; i >= 1; --i)
        if (AChaine.mid(i - 1, l) == ASousChaine) return int32_t(i);
    return 0;
}

int32_t NombreOccurrences(QChar ACaractere, QStringView AChaine)
{
    return int32_t(AChaine.count(ACaractere));
}

QString PrefixeCommun(const QString& AChaine1, const QString& AChaine2, bool ASensibleCasse)
{
    const qsizetype n = std::min(AChaine1.size(), AChaine2.size());
    qsizetype i = 0;
    if (ASensibleCasse)
        while (i < n && AChaine1[i] == AChaine2[i]) ++i;
    else
        while (i < n && AChaine1[i].toLower() == AChaine2[i].toLower()) ++i;
    // The prefix keeps the spelling of the first string: "Abc" and "aBd" compared without case
    // give "Ab".
    return AChaine1.left(i);
}

void SupprimerCaracteres(QString& AChaine, QStringView AEnsemble)
{
    AChaine.removeIf([&](QChar c) { return AEnsemble.contains(c); });
}

void GarderChiffres(QString& AChaine)
{
    AChaine.removeIf([](QChar c) { return !EstChiffre(c); });
}

namespace {
QString Extraire(QString& AChaine, qsizetype APosition, qsizetype ALongueurSeparateur)
{
    // Without a separator the whole string is handed over and AChaine is left empty, so a loop
    // running until it is empty also gets the last part. "a," and "a" both give "a" and leave
    // nothing.
    if (APosition < 0) return std::exchange(AChaine, QString());
    QString avant = AChaine.left(APosition);
    AChaine.remove(0, APosition + ALongueurSeparateur);
    return avant;
}
} // namespace

QString ExtraireJusquACaractere(QString& AChaine, QChar ASeparateur)
{
    return Extraire(AChaine, AChaine.indexOf(ASeparateur), 1);
}

QString ExtraireJusquAChaine(QString& AChaine, QStringView ASeparateur)
{
    return Extraire(AChaine, Chercher(ASeparateur, AChaine, 0), ASeparateur.size());
}

void AjouterAvecSeparateur(QString& AChaine, QStringView ATexte, QStringView ASeparateur)
{
    // The test is on the text built so far and not on the number of calls: when the first texts
    // added are empty, no separator marks their place.
    if (!AChaine.isEmpty()) AChaine += ASeparateur;
    AChaine += ATexte;
}

void AjouterLigne(QString& AChaine, QStringView ALigne)
{
    AjouterAvecSeparateur(AChaine, ALigne, u"\r\n");
}

QString PremiereLettreMajuscule(const QString& AChaine)
{
    if (AChaine.isEmpty()) return AChaine;
    QString r = AChaine;
    // One unit becomes one unit, so a letter whose capital takes two, such as "ß", stays as it is.
    // The test for an empty string above is needed before r[0] can be read.
    r[0] = r[0].toUpper();
    return r;
}

QString RognerChaine(QStringView AChaine)
{
    qsizetype debut = 0, fin = AChaine.size();
    while (debut < fin && EstBlancOuControle(AChaine[debut])) ++debut;
    while (fin > debut && EstBlancOuControle(AChaine[fin - 1])) --fin;
    return AChaine.mid(debut, fin - debut).toString();
}

namespace {
// The digits after the blanks and the sign: false on anything else or on an overflow of 64 bits.
bool LireEntier(QStringView ATexte, bool ASigneAdmis, bool& ANegatif, bool& AHexa, uint64_t& AValeur)
{
    // Spaces are skipped here and nowhere else: " 12" is read, while "12 " fails on its last
    // character.
    qsizetype i = 0;
    while (i < ATexte.size() && ATexte[i] == u' ') ++i;
    ANegatif = false;
    if (ASigneAdmis && i < ATexte.size() && (ATexte[i] == u'-' || ATexte[i] == u'+')) ANegatif = ATexte[i++] == u'-';
    AHexa = false;
    // The sign comes before the prefix, so "-$10" is -16. "$1F", "x1F" and "0x1F" are the same
    // number.
    if (i < ATexte.size() && (ATexte[i] == u'$' || ATexte[i] == u'x' || ATexte[i] == u'X')) {
        AHexa = true;
        ++i;
    } else if (i + 1 < ATexte.size() && ATexte[i] == u'0' && (ATexte[i + 1] == u'x' || ATexte[i + 1] == u'X')) {
        AHexa = true;
        i += 2;
    }
    // Reached with nothing left by an empty text, blanks alone, a lone sign or a lone prefix.
    if (i >= ATexte.size()) return false;
    const uint64_t base = AHexa ? 16 : 10;
    AValeur = 0;
    for (; i < ATexte.size(); ++i) {
        int32_t v;
        const char16_t c = ATexte[i].unicode();
        if (c >= u'0' && c <= u'9') v = c - u'0';
        else if (AHexa && c >= u'a' && c <= u'f') v = c - u'a' + 10;
        else if (AHexa && c >= u'A' && c <= u'F') v = c - u'A' + 10;
        else return false;
        // Tested before multiplying, since the product could already have wrapped. In decimal with
        // a last digit of 5 the limit is 1844674407370955161, so 18446744073709551615 passes; with
        // a 6 the limit drops by one and 18446744073709551616 is refused.
        if (AValeur > (UINT64_MAX - uint64_t(v)) / base) return false;
        AValeur = AValeur * base + uint64_t(v);
    }
    return true;
}
} // namespace

bool TryStrToInt(QStringView ATexte, int32_t& AValeur)
{
    bool negatif, hexa;
    uint64_t v;
    if (!LireEntier(ATexte, true, negatif, hexa, v)) return false;
    // Hexadecimal that fits 32 bits is taken as a bit pattern: "$FFFFFFFF" gives -1. The negation
    // is done unsigned because the pattern 0x80000000 has no positive int32_t counterpart. Wider
    // values fall through to the range test, which refuses them.
    if (hexa && v <= 0xFFFFFFFFull) {
        const int32_t motif = int32_t(uint32_t(v));
        AValeur = negatif ? int32_t(0u - uint32_t(motif)) : motif;
        return true;
    }
    // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is not.
    // The negation below goes through 64 bits so that this extreme has room.
    if (v > (negatif ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    AValeur = negatif ? int32_t(0 - int64_t(v)) : int32_t(v);
    return true;
}

bool TryStrToInt64(QStringView ATexte, int64_t& AValeur)
{
    bool negatif, hexa;
    uint64_t v;
    if (!LireEntier(ATexte, true, negatif, hexa, v)) return false;
    // Hexadecimal skips the range test, as LireEntier has already held it to 64 bits: sixteen F
    // digits give -1. Subtracting in unsigned arithmetic lets the magnitude 2^63 become INT64_MIN
    // without a signed overflow.
    if (!hexa && v > (negatif ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull)) return false;
    AValeur = negatif ? int64_t(0 - v) : int64_t(v);   // hexadecimal: the 64-bit pattern
    return true;
}

bool TryStrToUInt64(QStringView ATexte, uint64_t& AValeur)
{
    bool negatif, hexa;
    // No sign is admitted, so even "+5" fails. The digits accumulate directly in AValeur, which is
    // meaningful only when the result is true.
    return LireEntier(ATexte, false, negatif, hexa, AValeur);
}

TArray<QString> DecouperChaine(const QString& ATexte, QStringView ASeparateur, int32_t AMaximum, bool ARogner)
{
    QList<QString> parties;
    // A maximum of 0 gives no part at all. A positive one caps the count and leaves the rest uncut
    // in the last part: "a,b,c" with 2 gives "a" and "b,c". A negative one counts down away from 1
    // and so sets no limit.
    if (AMaximum != 0) {
        const qsizetype l = ATexte.size();
        const qsizetype s = ASeparateur.size();
        int64_t restant = AMaximum;
        // Starting one separator before the text lets each turn begin with the same step over a
        // separator. An empty text with a non-empty separator therefore gives one empty part, and
        // "a," gives "a" and an empty part.
        qsizetype debut = -s;   // 0-based: the part starts s characters after it
        while (l >= debut + 1) {
            debut += s;
            const qsizetype trouve = restant == 1 ? -1 : Chercher(ASeparateur, ATexte, debut);
            const QStringView partie = QStringView(ATexte).mid(debut, (trouve < 0 ? l : trouve) - debut);
            parties.append(ARogner ? RognerChaine(partie) : partie.toString());
            if (trouve < 0) break;
            debut = trouve;
            --restant;
        }
    }
    return TArray<QString>(std::span<const QString>(parties.constData(), size_t(parties.size())));
}

QString JoindreAvecEchappement(std::span<const QString> AChaines, QChar ASeparateur, QChar AEchappement)
{
    QString r;
    for (const QString& element : AChaines) {
        for (const QChar c : element) {
            if (c == ASeparateur || c == AEchappement) r += AEchappement;
            r += c;
        }
        // The separator ends each element, the last one included, and DecouperAvecEchappement
        // relies on it. With ";" and "\" the elements "a;b" and "c" become "a\;b;c;". An empty
        // list gives an empty text, a single empty element gives ";".
        r += ASeparateur;
    }
    return r;
}

TArray<QString> DecouperAvecEchappement(QStringView ATexte, QChar ASeparateur, QChar AEchappement)
{
    QList<QString> elements;
    QString courant;
    for (qsizetype i = 0; i < ATexte.size(); ++i) {
        const QChar c = ATexte[i];
        if (c == ASeparateur) {
            elements.append(std::exchange(courant, QString()));
        } else if (c == AEchappement) {
            // The character after an escape is taken literally, whichever it is; an escape with
            // nothing after it means the text was cut short.
            if (i + 1 >= ATexte.size()) throw Exception(LoadResString(SChaineTronquee));
            courant += ATexte[++i];
        } else {
            courant += c;
        }
    }
    // Only an unescaped separator closes an element, so text left over here has lost its end:
    // "a;b" throws where "a;b;" gives two elements.
    if (!courant.isEmpty()) throw Exception(LoadResString(SChaineTronquee));
    return TArray<QString>(std::span<const QString>(elements.constData(), size_t(elements.size())));
}

// --- Line breaks and wrapping ------------------------------------------------------------

QStringView TexteSautDeLigne(TTextLineBreakStyle AStyle)
{
    return AStyle == TTextLineBreakStyle::tlbsLF ? QStringView(u"\n") : QStringView(u"\r\n");
}

QString AjusterFinsDeLigne(QStringView ATexte, TTextLineBreakStyle AStyle)
{
    const QStringView saut = TexteSautDeLigne(AStyle);
    QString r;
    r.reserve(ATexte.size() + ATexte.size() / 16);
    for (qsizetype i = 0; i < ATexte.size(); ++i) {
        const QChar c = ATexte[i];
        if (c == u'\r') {
            // CR LF is swallowed as one break. The reverse order, LF CR, counts as two.
            if (i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') ++i;
            r += saut;
        } else if (c == u'\n') {
            r += saut;
        } else {
            r += c;
        }
    }
    return r;
}

QString AjusterFinsDeLigneDefaut(QStringView ATexte)
{
    return AjusterFinsDeLigne(ATexte, StyleSautDeLigneDefaut);
}

namespace {
// Wraps one piece that holds no line break: each line ends after its last space at or before
// the width, or is cut hard at the width. The search for that space only ever moves forward,
// so the whole piece costs one pass.
void CouperMorceau(QStringView AMorceau, QStringView ASaut, qsizetype ALargeur, QString& AResultat)
{
    const qsizetype n = AMorceau.size();
    qsizetype debut = 0;
    qsizetype explore = 0;           // positions before it were looked at
    qsizetype derniereEspace = -1;   // the last space found so far
    // Wrapping "aaa bb cccc" at 6 gives "aaa ", "bb " and "cccc". The space at the cut stays at
    // the end of its line and counts in the width: "aaa bb " would take 7, so "bb" moves down.
    while (n - debut > ALargeur) {
        const qsizetype finFenetre = debut + ALargeur;   // exclusive
        for (; explore < finFenetre; ++explore)
            if (AMorceau[explore] == u' ') derniereEspace = explore;
        // A space before debut belongs to a line already written and must not be used again. As
        // the width is at least 1, either choice ends past debut and the loop advances.
        const qsizetype finLigne = derniereEspace >= debut ? derniereEspace + 1 : finFenetre;
        AResultat += AMorceau.mid(debut, finLigne - debut);
        AResultat += ASaut;
        debut = finLigne;
    }
    AResultat += AMorceau.mid(debut);
}
} // namespace

// Cutting at the first line break and wrapping both sides comes to wrapping each piece between
// line breaks on its own: a piece no longer than the width stays as it is.
QString CouperLignes(const QString& ATexte, QStringView ASautDeLigne, int32_t ALargeur)
{
    // A width of zero or less becomes 1: the division below needs a non-zero divisor and
    // CouperMorceau needs a width that moves it forward.
    const qsizetype largeur = std::max<int32_t>(ALargeur, 1);
    if (ATexte.size() <= largeur) return ATexte;
    QString r;
    r.reserve(ATexte.size() + (ATexte.size() / largeur + 1) * ASautDeLigne.size());
    const QStringView texte(ATexte);
    qsizetype debut = 0;
    for (;;) {
        const qsizetype saut = Chercher(ASautDeLigne, texte, debut);
        if (saut < 0) break;
        CouperMorceau(texte.mid(debut, saut - debut), ASautDeLigne, largeur, r);
        r += ASautDeLigne;
        debut = saut + ASautDeLigne.size();
    }
    // What follows the last break, or the whole text when there is none, still has to be wrapped.
    CouperMorceau(texte.mid(debut), ASautDeLigne, largeur, r);
    return r;
}

QString CouperLignesSelonStyle(const QString& ATexte, int32_t ALargeur, TTextLineBreakStyle AStyle)
{
    return CouperLignes(ATexte, TexteSautDeLigne(AStyle), ALargeur);
}

QString CouperLignesDefaut(const QString& ATexte, int32_t ALargeur)
{
    return CouperLignesSelonStyle(ATexte, ALargeur, StyleSautDeLigneDefaut);
}

// --- Diacritics, normalisation, ASCII file names, encodings ------------------------------

namespace {

QString DevelopperLigaturesDe(QStringView ATexte)
{
    QString r;
    r.reserve(ATexte.size());
    for (const QChar c : ATexte) {
        // "Æ", "Œ" and "ß" have no decomposition in Unicode, so normalisation would leave them
        // unchanged; they are spelled out here.
        switch (c.unicode()) {
        case 0x00C6: r += u"AE"; break;
        case 0x00E6: r += u"ae"; break;
        case 0x0152: r += u"OE"; break;
        case 0x0153: r += u"oe"; break;
        case 0x00DF: r += u"ss"; break;
        case 0x0132: r += u"IJ"; break;
        case 0x0133: r += u"ij"; break;
        default:
            // The Latin presentation ligatures (ff, fi, fl, ffi, ffl, st) by their compatibility form.
            if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06) r += QString(c).normalized(QString::NormalizationForm_KC);
            else r += c;
        }
    }
    return r;
}

QString ReplierZoneCompatibilite(QStringView ATexte)
{
    QString r;
    r.reserve(ATexte.size());
    for (const QChar c : ATexte) {
        // Characters are normalised one by one, so text outside the range keeps its exact form:
        // the full-width "Ａ" becomes "A" while an "é" in two characters stays in two.
        if (c.unicode() >= 0xF900 && c.unicode() <= 0xFFEF) r += QString(c).normalized(QString::NormalizationForm_KC);
        else r += c;
    }
    return r;
}

void ReplierChiffres(QString& ATexte)
{
    // Decimal digits of other scripts qualify, such as the Arabic-Indic three, which becomes "3".
    // A superscript "²" is of another category and stays. The length never changes, which allows
    // the work in place.
    for (QChar& c : ATexte)
        if (c.category() == QChar::Number_DecimalDigit && c.digitValue() >= 0) c = QChar(u'0' + c.digitValue());
}

} // namespace

QString ReplierChaine(const QString& AChaine, uint32_t ADrapeaux)
{
    using namespace DrapeauxRepliage;
    constexpr uint32_t connus = MAP_FOLDCZONE | MAP_PRECOMPOSED | MAP_COMPOSITE | MAP_FOLDDIGITS | MAP_EXPAND_LIGATURES;
    // Refused are no flag at all, an unknown flag, composing together with decomposing, and
    // ligatures together with either of these. The test precedes the one for an empty string, so a
    // bad combination throws whatever the text.
    const bool refuses = ADrapeaux == 0 || (ADrapeaux & ~connus) != 0 ||
                         ((ADrapeaux & MAP_PRECOMPOSED) && (ADrapeaux & MAP_COMPOSITE)) ||
                         ((ADrapeaux & MAP_EXPAND_LIGATURES) && (ADrapeaux & (MAP_PRECOMPOSED | MAP_COMPOSITE)));
    if (refuses) throw ExceptionErreurWindows(SErreurWindowsGenerique, ERROR_INVALID_FLAGS, QStringLiteral("FoldString"));
    if (AChaine.isEmpty()) return {};
    QString r = AChaine;
    if (ADrapeaux & MAP_FOLDCZONE) r = ReplierZoneCompatibilite(r);
    if (ADrapeaux & MAP_FOLDDIGITS) ReplierChiffres(r);
    if (ADrapeaux & MAP_EXPAND_LIGATURES) r = DevelopperLigaturesDe(r);
    // The normal form is applied last so that it also covers the characters the folds above have
    // put in.
    if (ADrapeaux & MAP_COMPOSITE) r = r.normalized(QString::NormalizationForm_D);
    if (ADrapeaux & MAP_PRECOMPOSED) r = r.normalized(QString::NormalizationForm_C);
    return r;
}

QString SupprimerAccents(const QString& AChaine)
{
    if (AChaine.isEmpty()) return {};
    // "é" splits into "e" and U+0301, the mark is dropped and "e" remains. Composing again
    // restores what was split but not stripped, such as Hangul syllables. A letter without a
    // decomposition, such as "ø", is kept.
    QString r = AChaine.normalized(QString::NormalizationForm_D);
    r.removeIf([](QChar c) { return c.unicode() >= 0x0300 && c.unicode() <= 0x036F; });
    return r.normalized(QString::NormalizationForm_C);
}

QString DevelopperLigatures(const QString& AChaine)
{
    return ReplierChaine(AChaine, DrapeauxRepliage::MAP_EXPAND_LIGATURES);
}

QString RemplacerITurcs(const QString& AChaine)
{
    QString r = AChaine;
    for (QChar& c : r) {
        if (c.unicode() == 0x0131) c = QLatin1Char('i');
        else if (c.unicode() == 0x0130) c = QLatin1Char('I');
    }
    return r;
}

QString NormaliserChainePourComparaison(const QString& AChaine, uint16_t AOptions, bool ATurc)
{
    QString r = AChaine;
    // The dotless "ı" has no decomposition and is its own lower case, so neither step below would
    // bring it to "i". With no option set the text stays exact, even for Turkish.
    if (ATurc && AOptions != 0) r = RemplacerITurcs(r);
    if (AOptions & OptionsComparaison::IgnorerAccents) r = SupprimerAccents(r);
    if (AOptions & OptionsComparaison::IgnorerCasse) r = r.toLower();   // locale-independent
    return r;
}

QString ConvertirParEncodage(const QString& AChaine, const TEncoding* AEncodage)
{
    // The round trip shows the text as the encoding can carry it: what it cannot represent comes
    // back as its conversions render it. The encoding must not be null.
    return AEncodage->GetString(AEncodage->GetBytes(AChaine));
}

namespace {

// US-ASCII with a best fit: a character outside ASCII becomes the ASCII letters of its
// compatibility decomposition when it has nothing else ("é" -> "e", "²" -> "2"), else "?".
QString AsciiAuPlusProche(const QString& ATexte)
{
    QString r;
    r.reserve(ATexte.size());
    for (qsizetype i = 0; i < ATexte.size(); ++i) {
        const QChar c = ATexte[i];
        if (c.unicode() < 128) {
            r += c;
            continue;
        }
        qsizetype longueur = 1;
        // A surrogate pair is decomposed as one character, since its halves mean nothing apart:
        // the mathematical bold "A" gives a plain "A".
        if (c.isHighSurrogate() && i + 1 < ATexte.size() && ATexte[i + 1].isLowSurrogate()) longueur = 2;
        const QString decompose = ATexte.mid(i, longueur).normalized(QString::NormalizationForm_KD);
        i += longueur - 1;
        QString ascii;
        bool proche = true;
        for (const QChar d : decompose) {
            if (d.unicode() < 128) ascii += d;
            else if (d.category() != QChar::Mark_NonSpacing) proche = false;
        }
        // Accents are dropped silently, but any other non-ASCII piece spoils the match: "½"
        // decomposes into 1, a fraction slash and 2, and so gives "?". A combining mark on its own
        // leaves no letter and gives "?" too.
        r += proche && !ascii.isEmpty() ? ascii : QStringLiteral("?");
    }
    return r;
}

QString NomFichierAsciiAvec(const QString& ATexte, bool ASansEspaces)
{
    // Ligatures are opened first because "œ" has no decomposition and would otherwise end as "?".
    QString r = AsciiAuPlusProche(DevelopperLigatures(ATexte));
    if (ASansEspaces) r.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Removal has to follow the folding, which can itself produce a forbidden character: a
    // full-width colon becomes ":". The "?" put in place of unknown characters is in the set and
    // disappears as well.
    SupprimerCaracteres(r, u"?*,\"~/\\<>:|");
    return r;
}

} // namespace

QString NomFichierAscii(const QString& ATexte)
{
    return NomFichierAsciiAvec(ATexte, false);
}

QString NomFichierAsciiSansEspaces(const QString& ATexte)
{
    return NomFichierAsciiAvec(ATexte, true);
}

QString NettoyerNomFichierAscii(const QString& ATexte)
{
    QString r = ATexte;
    if (std::any_of(r.cbegin(), r.cend(), [](QChar C) { return C.unicode() >= 128; })) {
        // one transliterator per thread: ICU's are not shared between threads
        thread_local std::unique_ptr<icu::Transliterator> translitterateur = [] {
            // This runs once per thread. If ICU cannot build the transliterator the pointer stays
            // null for that thread, and the loop below then turns each non-ASCII character into
            // "?".
            UErrorCode etat = U_ZERO_ERROR;
            std::unique_ptr<icu::Transliterator> t(
                icu::Transliterator::createInstance(icu::UnicodeString(u"Any-Latin; Latin-ASCII"), UTRANS_FORWARD, etat));
            if (U_FAILURE(etat)) t.reset();
            return t;
        }();
        if (translitterateur) {
            icu::UnicodeString u(reinterpret_cast<const UChar*>(r.utf16()), int32_t(r.size()));
            translitterateur->transliterate(u);
            r = QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
        }
        for (qsizetype i = 0; i < r.size(); ++i) {
            if (r[i].unicode() < 128) continue;
            // a pair is one character: one "?"
            if (r[i].isHighSurrogate() && i + 1 < r.size() && r[i + 1].isLowSurrogate()) r.remove(i + 1, 1);
            r[i] = u'?';
        }
    }
    r.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Comes after the transliteration, whose output may contain these characters; the "?" written
    // above is removed with them.
    r.removeIf([](QChar C) { return C.unicode() < 32 || C.unicode() == 127 || QStringView(u"?*,\"~/\\<>:|").contains(C); });
    return r;
}

QString EncoderUrl(const QString& ATexte, uint32_t ADrapeaux)
{
    using namespace DrapeauxUrl;
    constexpr uint32_t connus = URL_ESCAPE_PERCENT | URL_ESCAPE_SEGMENT_ONLY | URL_ESCAPE_AS_UTF8 |
                                URL_ESCAPE_ASCII_URI_COMPONENT | URL_DONT_ESCAPE_EXTRA_INFO |
                                URL_ESCAPE_SPACES_ONLY | URL_ESCAPE_UNSAFE;
    if (ADrapeaux & ~connus) throw ExceptionErreurWindows(SErreurWindowsGenerique, E_INVALIDARG_, QStringLiteral("UrlEscapeW"));
    const QByteArray octets = ATexte.toUtf8();
    QByteArray r;
    r.reserve(octets.size() * 3);
    bool partieExtra = false;
    static constexpr char hexa[] = "0123456789ABCDEF";
    for (const char ch : octets) {
        const uint8_t o = uint8_t(ch);
        bool echapper;
        // The modes are tried in this order, so the component flag wins over the spaces-only one
        // when both are given.
        if (ADrapeaux & URL_ESCAPE_ASCII_URI_COMPONENT) {
            echapper = !((o >= 'A' && o <= 'Z') || (o >= 'a' && o <= 'z') || (o >= '0' && o <= '9') || o == '-' ||
                         o == '.' || o == '_' || o == '~');
        } else if (ADrapeaux & URL_ESCAPE_SPACES_ONLY) {
            echapper = o == ' ';
        } else {
            // From the first "?" or "#" on, that character included, nothing more is escaped: "a
            // b?c d" becomes "a%20b?c d".
            if ((ADrapeaux & URL_DONT_ESCAPE_EXTRA_INFO) && (o == '?' || o == '#')) partieExtra = true;
            // "%" is left alone unless its flag is given, so a sequence already escaped, such as
            // "%20", is not escaped twice. Bytes from 0x7F up are escaped one by one: "é" becomes
            // "%C3%A9".
            echapper = !partieExtra &&
                       (o <= 0x20 || o >= 0x7F || std::strchr("\"<>{}|\\^`[]", o) != nullptr ||
                        (o == '%' && (ADrapeaux & URL_ESCAPE_PERCENT)) ||
                        ((o == '/' || o == '?') && (ADrapeaux & URL_ESCAPE_SEGMENT_ONLY)));
        }
        if (echapper) {
            r += '%';
            r += hexa[o >> 4];
            r += hexa[o & 15];
        } else {
            r += char(o);
        }
    }
    // Bytes left unescaped may still form multi-byte characters, in the spaces-only mode for
    // instance, so the result is decoded as UTF-8.
    return QString::fromUtf8(r);
}

QString EncoderUrlFormulaire(const QString& ATexte)
{
    QString r = EncoderUrl(ATexte, DrapeauxUrl::URL_ESCAPE_SEGMENT_ONLY | DrapeauxUrl::URL_ESCAPE_ASCII_URI_COMPONENT);
    // A "+" or "%" of the text is already "%2B" or "%25" by now, so "%20" can only stand for a
    // space: "a b+c" becomes "a+b%2Bc".
    r.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return r;
}
