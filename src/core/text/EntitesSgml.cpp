/*
 * Translates between characters and their SGML, XML or HTML entities, and rewrites whole texts
 * with them. A table holds reference-counted entities found by code point or by name, and the text
 * functions take a table by const reference and only read it. Decoding goes from the name between
 * "&" and ";" to an entity and then to its character; encoding goes from a code point to the
 * entity's written form, numeric when the table has no name. The encoders first look for a text
 * that needs no change and return it as it is. One HTML table is shared by the process through an
 * atomic pointer, built on demand and dropped by Finaliser.
 */
#include "core/text/EntitesSgml.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Encoding.h"
#include "core/text/UtilitairesChaines.h"
#include <QSet>
#include <algorithm>
#include <vector>
#include <atomic>

VW_RESOURCESTRING(SEntiteInconnue, "L'entité '%s' est inconnue");
VW_RESOURCESTRING(SEntiteNonTerminee, "Une entité n'est pas terminée dans la chaîne \"%0:s\".");
// Raised for three situations: a lone surrogate in the ASCII conversion, an entity that does not
// itself pass through the target encoding, and a conversion loss that no single character accounts
// for.
VW_RESOURCESTRING(SErreurConversionUcs4, "Erreur de conversion UTF-16 vers UCS-4.");

namespace {

// One row of a constant table. Names are written without "&" and ";", which GetEntite adds, and
// must end with a NUL because Ajouter reads them without a length.
struct TEntiteDeTable
{
    const char16_t* Nom;
    uint32_t        Code;
};

// HTML 4.01 beyond the four of SGML: Latin-1, symbols and Greek letters, special characters.
constexpr TEntiteDeTable EntitesHtml401[] = {
    {u"nbsp", 160}, {u"iexcl", 161}, {u"cent", 162}, {u"pound", 163}, {u"curren", 164}, {u"yen", 165},
    {u"brvbar", 166}, {u"sect", 167}, {u"uml", 168}, {u"copy", 169}, {u"ordf", 170}, {u"laquo", 171},
    {u"not", 172}, {u"shy", 173}, {u"reg", 174}, {u"macr", 175}, {u"deg", 176}, {u"plusmn", 177}, {u"sup2", 178},
    {u"sup3", 179}, {u"acute", 180}, {u"micro", 181}, {u"para", 182}, {u"middot", 183}, {u"cedil", 184},
    {u"sup1", 185}, {u"ordm", 186}, {u"raquo", 187}, {u"frac14", 188}, {u"frac12", 189}, {u"frac34", 190},
    {u"iquest", 191}, {u"Agrave", 192}, {u"Aacute", 193}, {u"Acirc", 194}, {u"Atilde", 195}, {u"Auml", 196},
    {u"Aring", 197}, {u"AElig", 198}, {u"Ccedil", 199}, {u"Egrave", 200}, {u"Eacute", 201}, {u"Ecirc", 202},
    {u"Euml", 203}, {u"Igrave", 204}, {u"Iacute", 205}, {u"Icirc", 206}, {u"Iuml", 207}, {u"ETH", 208},
    {u"Ntilde", 209}, {u"Ograve", 210}, {u"Oacute", 211}, {u"Ocirc", 212}, {u"Otilde", 213}, {u"Ouml", 214},
    {u"times", 215}, {u"Oslash", 216}, {u"Ugrave", 217}, {u"Uacute", 218}, {u"Ucirc", 219}, {u"Uuml", 220},
    {u"Yacute", 221}, {u"THORN", 222}, {u"szlig", 223}, {u"agrave", 224}, {u"aacute", 225}, {u"acirc", 226},
    {u"atilde", 227}, {u"auml", 228}, {u"aring", 229}, {u"aelig", 230}, {u"ccedil", 231}, {u"egrave", 232},
    {u"eacute", 233}, {u"ecirc", 234}, {u"euml", 235}, {u"igrave", 236}, {u"iacute", 237}, {u"icirc", 238},
    {u"iuml", 239}, {u"eth", 240}, {u"ntilde", 241}, {u"ograve", 242}, {u"oacute", 243}, {u"ocirc", 244},
    {u"otilde", 245}, {u"ouml", 246}, {u"divide", 247}, {u"oslash", 248}, {u"ugrave", 249}, {u"uacute", 250},
    {u"ucirc", 251}, {u"uuml", 252}, {u"yacute", 253}, {u"thorn", 254}, {u"yuml", 255}, {u"OElig", 338},
    {u"oelig", 339}, {u"Scaron", 352}, {u"scaron", 353}, {u"Yuml", 376}, {u"fnof", 402}, {u"circ", 710},
    {u"tilde", 732}, {u"Alpha", 913}, {u"Beta", 914}, {u"Gamma", 915}, {u"Delta", 916}, {u"Epsilon", 917},
    {u"Zeta", 918}, {u"Eta", 919}, {u"Theta", 920}, {u"Iota", 921}, {u"Kappa", 922}, {u"Lambda", 923},
    {u"Mu", 924}, {u"Nu", 925}, {u"Xi", 926}, {u"Omicron", 927}, {u"Pi", 928}, {u"Rho", 929}, {u"Sigma", 931},
    {u"Tau", 932}, {u"Upsilon", 933}, {u"Phi", 934}, {u"Chi", 935}, {u"Psi", 936}, {u"Omega", 937},
    {u"alpha", 945}, {u"beta", 946}, {u"gamma", 947}, {u"delta", 948}, {u"epsilon", 949}, {u"zeta", 950},
    {u"eta", 951}, {u"theta", 952}, {u"iota", 953}, {u"kappa", 954}, {u"lambda", 955}, {u"mu", 956},
    {u"nu", 957}, {u"xi", 958}, {u"omicron", 959}, {u"pi", 960}, {u"rho", 961}, {u"sigmaf", 962},
    {u"sigma", 963}, {u"tau", 964}, {u"upsilon", 965}, {u"phi", 966}, {u"chi", 967}, {u"psi", 968},
    {u"omega", 969}, {u"thetasym", 977}, {u"upsih", 978}, {u"piv", 982}, {u"ensp", 8194}, {u"emsp", 8195},
    {u"thinsp", 8201}, {u"zwnj", 8204}, {u"zwj", 8205}, {u"lrm", 8206}, {u"rlm", 8207}, {u"ndash", 8211},
    {u"mdash", 8212}, {u"lsquo", 8216}, {u"rsquo", 8217}, {u"sbquo", 8218}, {u"ldquo", 8220}, {u"rdquo", 8221},
    {u"bdquo", 8222}, {u"dagger", 8224}, {u"Dagger", 8225}, {u"bull", 8226}, {u"hellip", 8230},
    {u"permil", 8240}, {u"prime", 8242}, {u"Prime", 8243}, {u"lsaquo", 8249}, {u"rsaquo", 8250},
    {u"oline", 8254}, {u"frasl", 8260}, {u"euro", 8364}, {u"image", 8465}, {u"weierp", 8472}, {u"real", 8476},
    {u"trade", 8482}, {u"alefsym", 8501}, {u"larr", 8592}, {u"uarr", 8593}, {u"rarr", 8594}, {u"darr", 8595},
    {u"harr", 8596}, {u"crarr", 8629}, {u"lArr", 8656}, {u"uArr", 8657}, {u"rArr", 8658}, {u"dArr", 8659},
    {u"hArr", 8660}, {u"forall", 8704}, {u"part", 8706}, {u"exist", 8707}, {u"empty", 8709}, {u"nabla", 8711},
    {u"isin", 8712}, {u"notin", 8713}, {u"ni", 8715}, {u"prod", 8719}, {u"sum", 8721}, {u"minus", 8722},
    {u"lowast", 8727}, {u"radic", 8730}, {u"prop", 8733}, {u"infin", 8734}, {u"ang", 8736}, {u"and", 8743},
    {u"or", 8744}, {u"cap", 8745}, {u"cup", 8746}, {u"int", 8747}, {u"there4", 8756}, {u"sim", 8764},
    {u"cong", 8773}, {u"asymp", 8776}, {u"ne", 8800}, {u"equiv", 8801}, {u"le", 8804}, {u"ge", 8805},
    {u"sub", 8834}, {u"sup", 8835}, {u"nsub", 8836}, {u"sube", 8838}, {u"supe", 8839}, {u"oplus", 8853},
    {u"otimes", 8855}, {u"perp", 8869}, {u"sdot", 8901}, {u"lceil", 8968}, {u"rceil", 8969}, {u"lfloor", 8970},
    {u"rfloor", 8971}, {u"lang", 9001}, {u"rang", 9002}, {u"loz", 9674}, {u"spades", 9824}, {u"clubs", 9827},
    {u"hearts", 9829}, {u"diams", 9830},
};

// Takes 64 bits so that the range is judged before the caller narrows the number. Cut to 32 bits
// first, 4294967361 would become 65 and pass for "A".
bool EstValeurScalaire(uint64_t ACode)
{
    return ACode != 0 && ACode <= 0x10FFFF && !(ACode >= 0xD800 && ACode <= 0xDFFF);
}

// The code point at AIndice and its length in code units; a lone surrogate is its own value.
char32_t CodePointEn(QStringView ATexte, qsizetype AIndice, qsizetype& ALongueur)
{
    // AIndice must be below the size of the text. ALongueur is always set to 1 or 2, so a loop
    // that advances by it always progresses and never stops in the middle of a pair.
    const QChar c = ATexte[AIndice];
    if (c.isHighSurrogate() && AIndice + 1 < ATexte.size() && ATexte[AIndice + 1].isLowSurrogate()) {
        ALongueur = 2;
        return QChar::surrogateToUcs4(c, ATexte[AIndice + 1]);
    }
    ALongueur = 1;
    return c.unicode();
}

} // namespace

// --- Entities ------------------------------------------------------------------------------

TEntiteSgml::TEntiteSgml(uint32_t ACode, const QString& ANom) : inherited(true), FCode(ACode), FNom(ANom) {}

QString TEntiteSgml::GetCaractere()
{
    // Codes beyond Unicode can get here, since the constructor and the lookup by code point accept
    // any 32-bit value. They have no surrogate pair, so they are turned away before the split
    // below.
    if (FCode > 0x10FFFF) return QString(QChar::ReplacementCharacter);
    if (QChar::requiresSurrogates(FCode)) {
        // For 0x1F600 the pair is 0xD83D followed by 0xDE00. The high half must come first, as
        // UTF-16 requires.
        const QChar paire[2] = {QChar(QChar::highSurrogate(FCode)), QChar(QChar::lowSurrogate(FCode))};
        return QString(paire, 2);
    }
    return QString(QChar(char16_t(FCode)));
}

QString TEntiteSgml::GetEntite()
{
    // The numeric fallback means the result is never empty. The encoders rely on this when they
    // use an empty string to mean "not looked up yet" or "survives as it is".
    return FNom.isEmpty() ? GetEntiteNumerique() : QLatin1Char('&') + FNom + QLatin1Char(';');
}

QString TEntiteSgml::GetEntiteNumerique()
{
    return QStringLiteral("&#") + QString::number(FCode) + QLatin1Char(';');
}

// --- Tables --------------------------------------------------------------------------------

TEntitesSgml::TEntitesSgml()
{
    Ajouter(u"quot", 34);
    Ajouter(u"amp", 38);
    Ajouter(u"lt", 60);
    Ajouter(u"gt", 62);
}

void TEntitesSgml::Ajouter(const char16_t* ANom, uint32_t ACode)
{
    // Both dictionaries refer to the same entity object, so a lookup by code and one by name give
    // the same entity. A code or a name added a second time replaces the earlier entry in its own
    // dictionary only.
    const QString nom = QString::fromUtf16(ANom);
    RefPtr<IEntiteSgml> e(NewObject<TEntiteSgml>(ACode, nom));
    FDictParCaractere.AddOrSetValue(ACode, e);
    FDictParNom.AddOrSetValue(nom, e);
}

RefPtr<IEntiteSgml> TEntitesSgml::ChercherEntiteParCaractere(uint32_t ACaractere) const
{
    if (const RefPtr<IEntiteSgml>* e = FDictParCaractere.Trouver(ACaractere)) return *e;
    // A miss makes a fresh object at each call and leaves the table untouched, which keeps this
    // method const and lets several threads read one table. The result is therefore never nil,
    // even for a code that is not a character.
    return RefPtr<IEntiteSgml>(NewObject<TEntiteSgml>(ACaractere));
}

bool TEntitesSgml::TryChercherEntiteParNom(QStringView ANom, RefPtr<IEntiteSgml>& AEntite) const
{
    // Cleared first, so that a failed lookup never leaves the caller with the entity of an earlier
    // one.
    AEntite = nullptr;
    if (ANom.startsWith(u'#')) {
        uint64_t code = 0;
        // The number is checked while still 64 bits wide; the cast to 32 bits below loses nothing
        // once this test has passed.
        if (!TryStrToUInt64(ANom.mid(1), code) || !EstValeurScalaire(code)) return false;
        // A numeric reference goes through the table too: with the HTML table "#233" gives the
        // entity named "eacute", and with the base table an unnamed one.
        AEntite = ChercherEntiteParCaractere(uint32_t(code));
        return true;
    }
    if (const RefPtr<IEntiteSgml>* e = FDictParNom.Trouver(ANom.toString())) AEntite = *e;
    return bool(AEntite);
}

RefPtr<IEntiteSgml> TEntitesSgml::ChercherEntiteParNom(QStringView ANom) const
{
    RefPtr<IEntiteSgml> e;
    if (!TryChercherEntiteParNom(ANom, e)) throw Exception(Format(LoadResString(SEntiteInconnue), ANom.toString()));
    return e;
}

TEntitesXml::TEntitesXml()
{
    Ajouter(u"apos", 39);
}

TEntitesHtml::TEntitesHtml()
{
    // The base constructor has already added its four entities, so the 248 rows here bring the
    // table to 252.
    for (const TEntiteDeTable& e : EntitesHtml401) Ajouter(e.Nom, e.Code);
}

namespace {
std::atomic<TEntitesHtml*> GEntitesHtml{nullptr};
}

TEntitesHtml* TEntitesHtmlParDefaut::GetEntitesHtml()
{
    // Acquire pairs with the release of the exchange below: a thread that sees the pointer also
    // sees the table completely filled.
    TEntitesHtml* t = GEntitesHtml.load(std::memory_order_acquire);
    if (t) return t;
    // Without a lock: a thread that loses the race frees its own table.
    auto* nouvelle = NewObject<TEntitesHtml>();
    // On failure the exchange stores the winner's pointer in t, which is what the losing thread
    // returns after freeing its own table. Only the winner registers the class, so registration
    // happens once for each table installed.
    if (GEntitesHtml.compare_exchange_strong(t, nouvelle, std::memory_order_acq_rel)) {
        Enregistrer<TEntitesHtmlParDefaut>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
        return nouvelle;
    }
    FreeObject(nouvelle);
    return t;
}

void TEntitesHtmlParDefaut::Finaliser()
{
    // The pointer is taken out before the table is freed, so two calls cannot free the same table
    // and a later GetEntitesHtml builds a new one. Pointers obtained earlier must no longer be
    // used after this.
    FreeObject(GEntitesHtml.exchange(nullptr, std::memory_order_acq_rel));
}

// --- Text functions ------------------------------------------------------------------------

QString EchapperXml(const QString& ATexte, bool AGuillemets)
{
    // The result is built apart from the source, so the "&" of an entity just written is never
    // escaped again. "&lt;" becomes "&amp;lt;", with only the original ampersand changed.
    QString r;
    r.reserve(ATexte.size());
    for (const QChar c : ATexte) {
        switch (c.unicode()) {
        case u'&': r += u"&amp;"; break;
        case u'<': r += u"&lt;"; break;
        case u'>': r += u"&gt;"; break;
        case u'"':
            if (AGuillemets) r += u"&quot;";
            else r += c;
            break;
        default: r += c;
        }
    }
    return r;
}

QString DesechapperXml(const QString& ATexte, bool AGuillemets)
{
    QString r = ATexte;
    if (AGuillemets) r.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    r.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    r.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    // Done earlier, this would turn "&amp;lt;" into "&lt;" and the replacement above would then
    // make it "<", one level too many. Only these named forms are undone: "&apos;" and numeric
    // references stay as they are.
    r.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return r;
}

// One pass: every "&" opens an entity up to the next ";", so replacing each of them where it
// stands gives what replacing every occurrence name by name would, the ampersand included
// ("&amp;lt;" stays the text "&lt;"), in time linear in the text.
QString DecoderEntitesNommees(const QString& ATexte, const TEntitesSgml& ATable, bool ASeulementAuDela127)
{
    struct TDecodage
    {
        QString Caractere;
        bool    Remplacer;
    };
    // Remembers each distinct name, so that a repeated entity costs one table lookup. The keys are
    // views into ATexte, which outlives the map and is not modified here.
    QHash<QStringView, TDecodage> decodages;
    decodages.reserve(10);
    const QStringView texte(ATexte);
    QString r;
    qsizetype copie = 0;   // text before it is already in r
    qsizetype debut = texte.indexOf(u'&');
    if (debut < 0) return ATexte;
    r.reserve(ATexte.size());
    while (debut >= 0) {
        const qsizetype fin = texte.indexOf(u';', debut + 1);
        if (fin < 0) throw Exception(Format(LoadResString(SEntiteNonTerminee), ATexte));
        // The name is everything between the two signs, spaces and further ampersands included. In
        // "a & b; c" it is " b", which the lookup then rejects.
        const QStringView nom = texte.mid(debut + 1, fin - debut - 1);
        auto it = decodages.find(nom);
        if (it == decodages.end()) {
            // Looked up even when the entity may be left alone, because its code decides that; an
            // unknown name therefore raises in both modes.
            const RefPtr<IEntiteSgml> e = ATable.ChercherEntiteParNom(nom);
            it = decodages.insert(nom, {e->GetCaractere(), !ASeulementAuDela127 || e->GetCode() > 127});
        }
        // An entity left as it is does not move copie, so it is carried over with the next piece
        // of text. For "&lt;&eacute;" limited to codes above 127, the first leaves copie at 0; the
        // second starts at 4, copies "&lt;", adds "é" and sets copie to 12.
        if (it->Remplacer) {
            r += texte.mid(copie, debut - copie);
            r += it->Caractere;
            copie = fin + 1;
        }
        // The search resumes after the ";", and decoded characters are not read again: "&#38;amp;"
        // gives "&amp;", not "&".
        debut = texte.indexOf(u'&', fin + 1);
    }
    // Each replacement sets copie to at least 1, so 0 means that nothing was replaced.
    if (copie == 0) return ATexte;
    r += texte.mid(copie);
    return r;
}

QString SautsDeLigneEnHtml(const QString& ATexte)
{
    QString r = ATexte;
    // A CR or an LF standing alone is not a line end here and gets no "<br>".
    r.replace(QStringLiteral("\r\n"), QStringLiteral("<br>\r\n"));
    return r;
}

QString TexteVersHtml(const QString& ATexte)
{
    // Escaping must come first: in the other order the "<" and ">" of the inserted "<br>" would be
    // escaped and shown as text. Double quotes are kept, so the result suits element content
    // rather than a quoted attribute.
    return SautsDeLigneEnHtml(EchapperXml(ATexte, false));
}

namespace {

qsizetype NombreCodePoints(const QString& ATexte)
{
    qsizetype n = 0;
    // The body sets l before the step adds it to i. A surrogate pair counts for one and a lone
    // surrogate also for one.
    for (qsizetype i = 0, l; i < ATexte.size(); i += l, ++n) CodePointEn(ATexte, i, l);
    return n;
}

} // namespace

namespace {

// Alternates between runs below 0x100, copied whole, and single characters from 0x100 up, written
// as entities. It never calls the encoding itself.
QString EncoderEntitesHorsLatin1(const QString& ATexte, const TEntitesSgml& ATable)
{
    const qsizetype n = ATexte.size();
    const QChar* t = ATexte.constData();
    qsizetype i = 0;
    while (i < n && t[i].unicode() < 0x100) ++i;
    if (i == n) return ATexte;
    // A named entity is asked of the table once per character, kept direct-mapped on the code
    // point's low bits; a numeric one is written in place, with no object or string made.
    struct TCase
    {
        char32_t Caractere = 0;
        QString  Entite;   // empty: the character has no name
    };
    // Characters sharing their low 8 bits share a slot and evict each other: 337 and 593 both fall
    // in slot 81. The stored character is compared before use, so a collision costs a new lookup
    // and never gives the wrong entity. The initial 0 matches nothing, as this loop meets only
    // characters from 0x100 up.
    std::vector<TCase> noms(256);
    QString resultat;
    resultat.reserve(n + n / 2);
    resultat += QStringView(t, i);
    while (i < n) {
        qsizetype l;
        const char32_t c = CodePointEn(ATexte, i, l);
        TCase& k = noms[c & 255];
        if (k.Caractere != c) {
            k.Caractere = c;
            // The pointer is borrowed from the table, which keeps ownership; only the text of the
            // entity is kept.
            IEntiteSgml* e = ATable.EntiteDuCaractere(uint32_t(c));
            k.Entite = e ? e->GetEntite() : QString();
            // an entity must itself come through
            for (const QChar x : std::as_const(k.Entite))
                if (x.unicode() >= 0x100) throw Exception(LoadResString(SErreurConversionUcs4));
        }
        if (!k.Entite.isEmpty()) {
            resultat += k.Entite;
        } else {
            // Filled from the end, since the division yields the last digit first. For 8364 the
            // seven characters of "&#8364;" occupy positions 9 to 15. The longest code point,
            // 1114111, needs ten places with its signs.
            char16_t chiffres[16];
            int32_t p = 16;
            chiffres[--p] = u';';
            uint32_t v = uint32_t(c);
            do {
                chiffres[--p] = char16_t(u'0' + v % 10);
                v /= 10;
            } while (v != 0);
            chiffres[--p] = u'#';
            chiffres[--p] = u'&';
            resultat += QStringView(chiffres + p, 16 - p);
        }
        i += l;
        const qsizetype debut = i;
        while (i < n && t[i].unicode() < 0x100) ++i;
        resultat += QStringView(t + debut, i - debut);
    }
    return resultat;
}

} // namespace

// AEncodage must not be null. Compares the text with what the encoding makes of it, then replaces
// the characters that differ, or tries them singly when the two cannot be walked side by side.
QString EncoderEntitesHorsEncodage(const QString& ATexte, const TEncoding* AEncodage, const TEntitesSgml& ATable)
{
    // ISO 8859-1 carries exactly the first 256 code points: no conversion to learn what it loses.
    if (AEncodage->CodePage() == PagesDeCode::Latin1) return EncoderEntitesHorsLatin1(ATexte, ATable);
    // Most texts fit the encoding: one conversion of the whole text tells.
    const QString converti = ConvertirParEncodage(ATexte, AEncodage);
    if (converti == ATexte) return ATexte;
    // An encoding that puts one character for each it loses ("?") lines up with the text, so one
    // walk finds the lost characters; otherwise each distinct character is tried on its own.
    const bool aligne = NombreCodePoints(converti) == NombreCodePoints(ATexte);
    QHash<char32_t, QString> entites;   // empty: the character survives as it is
    QString resultat;
    resultat.reserve(ATexte.size() + ATexte.size() / 4);
    QString entitesUtilisees;
    const qsizetype n = ATexte.size(), m = converti.size();
    // i and j advance separately. While the texts are aligned, each step passes one code point in
    // both, so j is within converti whenever i is within ATexte.
    for (qsizetype i = 0, j = 0; i < n;) {
        if (aligne) {
            // The run both texts share is copied at once: most of a text survives.
            const QChar* a = ATexte.constData() + i;
            const QChar* b = converti.constData() + j;
            // Bounded by both texts, whose lengths in code units can differ even when they hold
            // the same number of code points.
            const qsizetype limite = std::min(n - i, m - j);
            // The run stops at any surrogate, because the first halves of two different pairs can
            // be equal. Pairs are left to the step below, which compares whole code points.
            qsizetype k = 0;
            while (k < limite && a[k] == b[k] && !a[k].isSurrogate()) ++k;
            if (k > 0) {
                resultat += QStringView(a, k);
                i += k;
                j += k;
                continue;
            }
        }
        qsizetype l, lj = 0;
        const char32_t c = CodePointEn(ATexte, i, l);
        const QStringView morceau = QStringView(ATexte).mid(i, l);
        bool perdu;
        if (aligne) {
            perdu = CodePointEn(converti, j, lj) != c;
        } else {
            // Without alignment, each distinct character is converted alone once and the answer
            // kept: an empty entry when it survives, its entity when it does not.
            auto it = entites.constFind(c);
            if (it != entites.constEnd()) {
                perdu = !it->isEmpty();
            } else {
                const QString seul = morceau.toString();
                perdu = ConvertirParEncodage(seul, AEncodage) != seul;
                if (!perdu) entites.insert(c, QString());
            }
        }
        if (perdu) {
            auto it = entites.find(c);
            if (it == entites.end() || it->isEmpty()) {
                it = entites.insert(c, ATable.ChercherEntiteParCaractere(uint32_t(c))->GetEntite());
                // Each distinct entity is added once, so the final check converts a short string
                // however often a character was lost.
                entitesUtilisees += *it;
            }
            resultat += *it;
        } else {
            resultat += morceau;
        }
        i += l;
        j += lj;
    }
    // The whole text changed but no single character did: nothing to replace it with. Every
    // entity used must itself come through (checked at once, joined).
    if (entitesUtilisees.isEmpty() || ConvertirParEncodage(entitesUtilisees, AEncodage) != entitesUtilisees)
        throw Exception(LoadResString(SErreurConversionUcs4));
    return resultat;
}

QString ConvertirEnAsciiAvecEntites(const QString& ATexte, const TEntitesSgml& ATable)
{
    const qsizetype n = ATexte.size();
    // Finds the first character that needs an entity; a text without one is returned before
    // anything is allocated.
    qsizetype i = 0;
    while (i < n && ATexte[i].unicode() < 128) ++i;
    if (i == n) return ATexte;
    QString r;
    r.reserve(n + n / 8 + 16);
    r += QStringView(ATexte).left(i);
    // the entity of each character met once, so that a text of one accent is not looked up
    // again: Latin-1 by index, the rest by hash
    QString latin1[128];
    QHash<char32_t, QString> entites;
    const QChar* p = ATexte.constData();
    while (i < n) {
        const qsizetype debut = i;
        while (i < n && p[i].unicode() < 128) ++i;
        r += QStringView(p + debut, i - debut);
        if (i == n) break;
        char32_t c = p[i].unicode();
        if (c < 256) {
            QString& e = latin1[c - 128];
            // The array covers 128 to 255, so "é" (233) sits at index 105. An empty slot means not
            // met yet.
            if (e.isEmpty()) e = ATable.ChercherEntiteParCaractere(uint32_t(c))->GetEntite();
            r += e;
            ++i;
            continue;
        }
        // Both halves are consumed and the entity is that of the whole code point: "😀" gives
        // "&#128512;", not two references to surrogates.
        if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(p[i], p[i + 1]);
            i += 2;
        } else if (QChar::isSurrogate(c)) {
            // A surrogate without its partner stops the conversion here, whereas
            // EncoderEntitesHorsEncodage writes it as a numeric entity.
            throw Exception(LoadResString(SErreurConversionUcs4));
        } else {
            ++i;
        }
        auto it = entites.constFind(c);
        if (it == entites.constEnd()) it = entites.insert(c, ATable.ChercherEntiteParCaractere(uint32_t(c))->GetEntite());
        r += *it;
    }
    return r;
}
