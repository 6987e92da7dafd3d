/*
 * Converts between the program's display values and HTML: text, font styles, colours, margins,
 * pictures and icon-font glyphs are written as markup or CSS, and colours, markers, entities and
 * whole HTML texts are read back. The writers build on each other, from a single colour or style
 * up to a complete span or img tag. The readers report failure through a bool, an empty optional
 * or a default value and do not throw themselves. The only shared state is a colour-name table,
 * built at first use and constant afterwards.
 */
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "core/Format.h"
#include "core/text/EntitesSgml.h"
#include "core/text/UtilitairesChaines.h"

#include <QColor>
#include <QHash>
#include <cmath>

namespace {

// Both directions of the colour names. Several names may share one colour, so ParNom can hold more
// entries than ParCouleur.
struct TCouleursNommees
{
    QHash<QString, TColor> ParNom;   // lower-case names
    QHash<TColor, QString> ParCouleur;   // the first name of each colour
};

// The CSS colour names as the platform knows them.
const TCouleursNommees& CouleursNommees()
{
    // A static local is initialised once, even when several threads arrive together; afterwards it
    // is only read.
    static const TCouleursNommees table = [] {
        TCouleursNommees t;
        const QStringList noms = QColor::colorNames();
        for (const QString& nom : noms) {
            const QColor c = QColor::fromString(nom);
            // Qt's list also holds "transparent", whose alpha is 0; without this test it would be
            // entered as a plain black.
            if (!c.isValid() || c.alpha() != 255)
                continue;
            const TColor couleur = RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
            t.ParNom.insert(nom.toLower(), couleur);
            // With two names for one colour, such as aqua and cyan, the one listed first is
            // written out, while both are still understood when read.
            if (!t.ParCouleur.contains(couleur))
                t.ParCouleur.insert(couleur, nom.toLower());
        }
        return t;
    }();
    return table;
}

// The position of a name is taken as its enum value in both directions, so names must stay in the
// order of TypeOrnaFontSuperposition.
constexpr std::array<const char*, 56> NomsSuperposition = {
    "fsNone", "fsCheckNone", "fsCheckPartial", "fsCheckAll", "fsDelete", "fsLock", "fsUnlock", "fsAsterisk",
    "fsQuestion", "fsExclamation", "fsExclamationRond", "fsInformation", "fsMail", "fsPJ", "fsIndividu", "fsNet",
    "fsPastille", "fsNePasDeranger", "fsCircle", "fsAjouter", "fsLien", "fsEtoile", "fsRepeat", "fsRefresh",
    "fsResizeV", "fsResizeH", "fsArrowLeft", "fsArrowRight", "fsArrowUp", "fsArrowDown", "fsConfig", "fsVS",
    "fsHeure", "fsParam", "fsAbsent", "fsEntreprise", "fsReply", "fsEditer", "fsLoupe", "fsEleve", "fsSablier",
    "fsAlternance", "fsPourCent", "fsListe", "fsCloche", "fsLaurier", "fsPremierSecours", "fsSensInterdit",
    "fsFicheTVide", "fsFicheTPleine", "fsMegaphone", "fsJeuExterieur", "fsBulleVide", "fsDeploye", "fsReploye",
    "fsPartage"};
// Catches a name added or removed on one side only; two swapped names would still compile.
static_assert(NomsSuperposition.size() == CodesSuperposition.size());
constexpr std::array<const char*, 8> NomsCouleurOrna = {"fcNone",   "fcRed",    "fcGreen",  "fcBlue",
                                                        "fcLightBlue", "fcOrange", "fcGrayed", "fcBaseColor"};

} // namespace

// Short pure ASCII text is lowered into the object's own buffer, without allocating. Longer text,
// or any character from 0x80 up, goes through QString, whose lower case may even differ in length.
// The view points into the object, so it must not be used after the object is gone.
TMinuscules::TMinuscules(QStringView ATexte)
{
    if (ATexte.size() <= qsizetype(std::size(FTampon))) {
        qsizetype i = 0;
        for (; i < ATexte.size(); ++i) {
            const char16_t c = ATexte[i].unicode();
            if (c >= 0x80) break;
            FTampon[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
        if (i == ATexte.size()) {
            FVue = QStringView(FTampon, i);
            return;
        }
    }
    FTexte = ATexte.toString().toLower();
    FVue = FTexte;
}

void TColorsArray::Init() { Elements.fill(clNone); }

// Clears the other entries first, so nothing remains of an earlier set of colours.
void TColorsArray::InitCouleur(TColor ACouleur, TypeFontColorStyle AIndice)
{
    Init();
    (*this)[AIndice] = ACouleur;
}

// Fills by position: background, font, frame must be the order in which TypeFontColorStyle indexes
// the array.
void TColorsArray::InitCouleurs(TColor ABkg, TColor AFont, TColor AFrame) { Elements = {ABkg, AFont, AFrame}; }

bool TColorsArray::AucuneCouleur() const
{
    return std::all_of(Elements.begin(), Elements.end(), [](TColor c) { return c == clNone; });
}

// Indexes 2 to 7 give a solid line, as does a negative one; from 8 up no line is drawn.
TPenStyle StyleBordureDepuisIndice(int32_t AIndice)
{
    if (AIndice == 0) return TPenStyle::psDot;
    if (AIndice == 1) return TPenStyle::psDash;
    if (AIndice >= 8) return TPenStyle::psClear;
    return TPenStyle::psSolid;
}

// ---- Encoding text ---------------------------------------------------------------------------

QString TexteVersHTML(const QString& ATexte) { return EchapperXml(ATexte, true); }

QString TexteVersAttributHTML(const QString& ATexte) { return EchapperXml(ATexte, true); }

QString TexteVersHTMLAvecSauts(const QString& ATexte)
{
    return TexteVersHTML(ATexte).replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
}

// Escaping comes first, since done afterwards it would also treat the inserted tags. Dropping each
// CR lets both line endings work: "a\r\nb\nc" becomes "a<br />b<br />c".
QString TexteVersHTMLAvecSautsLF(const QString& ATexte)
{
    QString r = TexteVersHTML(ATexte);
    r.remove(QChar(u'\r'));
    return r.replace(QChar(u'\n'), QStringLiteral("<br />"));
}

// Removes each character found in ACaracteres. Unless AGarderEspaces is set, runs of spaces also
// shrink to one.
void SupprimerCaracteres(QString& ATexte, QStringView ACaracteres, bool AGarderEspaces)
{
    QString r;
    r.reserve(ATexte.size());
    for (const QChar c : std::as_const(ATexte)) {
        if (ACaracteres.contains(c))
            continue;
        // Compares with the last character kept, not the last one read, so spaces brought together
        // by a removal merge too: "a - b" without "-" gives "a b".
        if (!AGarderEspaces && c == u' ' && !r.isEmpty() && r.back() == u' ')
            continue;
        r += c;
    }
    ATexte = r;
}

// An empty character list removes nothing, which leaves only the merging of spaces, after the ends
// are trimmed.
QString CompacterEspaces(const QString& ATexte)
{
    QString r = RognerChaine(ATexte);
    SupprimerCaracteres(r, QStringView(), false);
    return r;
}

// ---- CSS and spans ---------------------------------------------------------------------------

QString CouleurVersHTML(TColor ACouleur)
{
    // Tested before the conversion to RGB, as clNone means no colour rather than a value to
    // convert.
    if (ACouleur == clNone)
        return QStringLiteral("white");
    const TColor rgb = ColorToRGB(ACouleur) & 0xFFFFFF;
    const auto& noms = CouleursNommees().ParCouleur;
    const auto it = noms.constFind(rgb);
    if (it != noms.constEnd())
        return *it;
    // Reached only by colours without a name: red 18, green 52, blue 86 gives "#123456".
    return Format(QStringLiteral("#%.2x%.2x%.2x"), int(GetRValue(rgb)), int(GetGValue(rgb)), int(GetBValue(rgb)));
}

QString StylePoliceVersCSS(TFontStyles AStyles)
{
    // The normal values are written out so that bold or italic inherited from an enclosing element
    // does not carry over.
    if (AStyles.EstVide())
        return Format(QStringLiteral("text-decoration:%s; font-weight: normal; font-style: normal;"),
                      QStringLiteral("none"));
    // The weight is written in every case, the other properties only when set: italic alone gives
    // "font-weight:normal; font-style:italic;".
    const QString forme = QStringLiteral("%s:%s;");
    QString r = Format(forme, QStringLiteral("font-weight"),
                       AStyles.Contient(TFontStyle::fsBold) ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (AStyles.Contient(TFontStyle::fsItalic))
        r += u' ' + Format(forme, QStringLiteral("font-style"), QStringLiteral("italic"));
    if (AStyles.Contient(TFontStyle::fsUnderline))
        r += u' ' + Format(forme, QStringLiteral("text-decoration"), QStringLiteral("underline"));
    if (AStyles.Contient(TFontStyle::fsStrikeOut))
        r += u' ' + Format(forme, QStringLiteral("text-decoration"), QStringLiteral("line-through"));
    return r;
}

// A colour equal to clNone writes no declaration, so the element keeps what it inherits; three of
// them give an empty string.
QString CouleursVersCSS(const TColorsArray& ACouleurs)
{
    QString r;
    const TColor police = ACouleurs[TypeFontColorStyle::fcsFont];
    const TColor fond = ACouleurs[TypeFontColorStyle::fcsBkg];
    const TColor cadre = ACouleurs[TypeFontColorStyle::fcsFrame];
    if (police != clNone)
        r += Format(QStringLiteral("%s: %s;"), QStringLiteral("color"), CouleurVersHTML(police));
    if (fond != clNone)
        r += Format(QStringLiteral("%s: %s;"), QStringLiteral("background-color"), CouleurVersHTML(fond));
    if (cadre != clNone)
        r += Format(QStringLiteral("%s: 1px %s solid;"), QStringLiteral("border"), CouleurVersHTML(cadre));
    return r;
}

QString MargesVersCSS(const TRect& AMarges, bool ACommeAttribut)
{
    if (AMarges == TRect{})
        return QString();
    // CSS wants top, right, bottom, left. Left 1, Top 2, Right 3, Bottom 4 gives "margin: 2px 3px
    // 4px 1px;".
    const QString r = Format(QStringLiteral("%s: %dpx %dpx %dpx %dpx;"), QStringLiteral("margin"), AMarges.Top,
                             AMarges.Right, AMarges.Bottom, AMarges.Left);
    return ACommeAttribut ? Format(QStringLiteral("style=\"%s\""), r) : r;
}

// Returns a template: the "%s" between the tags is left for the caller to fill with the text.
QString StylePoliceVersSpan(TFontStyles AStyles)
{
    return QStringLiteral("<span style=\"") + StylePoliceVersCSS(AStyles) + QStringLiteral("\">%s</span>");
}

// Joins the text by concatenation, so a percent sign in it is not read as a format code. ATexte is
// inserted as markup, not escaped here.
QString TexteAvecStylePolice(const QString& ATexte, TFontStyles AStyles)
{
    return QStringLiteral("<span style=\"") + StylePoliceVersCSS(AStyles) + QStringLiteral("\">") + ATexte +
           QStringLiteral("</span>");
}

// Text with neither style nor colour comes back without a span. With colours only, the normal font
// values are still written after them.
QString TexteAvecStyle(const QString& ATexte, TFontStyles AStyles, const TColorsArray& ACouleurs)
{
    if (AStyles.EstVide() && ACouleurs.AucuneCouleur())
        return ATexte;
    const QString couleurs = CouleursVersCSS(ACouleurs);
    const QString css = couleurs.isEmpty() ? StylePoliceVersCSS(AStyles) : couleurs + u' ' + StylePoliceVersCSS(AStyles);
    return QStringLiteral("<span style=\"") + css + QStringLiteral("\">") + ATexte + QStringLiteral("</span>");
}

// The colours decide whether there is a span at all: without one, AAttributs is not written
// either.
QString TexteAvecAttributsEtCouleurs(const QString& ATexte, const TColorsArray& ACouleurs, const QString& AAttributs)
{
    if (ACouleurs.AucuneCouleur())
        return ATexte;
    return QStringLiteral("<span ") + AAttributs + QStringLiteral(" style=\"") + CouleursVersCSS(ACouleurs) +
           QStringLiteral("\">") + ATexte + QStringLiteral("</span>");
}

// ---- Images ----------------------------------------------------------------------------------

QString DonneesVersBaliseImg(const QString& ADonneesBase64, int32_t AIndicePrefixe, const TRect& AMarges,
                             const QString& ATitre, const QString& AId)
{
    // An index outside the table takes the nearest prefix, so the array access below stays in
    // range.
    const int32_t i = std::clamp<int32_t>(AIndicePrefixe, 0, int32_t(HtmlNoms::PrefixesImage.size()) - 1);
    const QString id = AId.isEmpty() ? QString() : Format(QStringLiteral("id=\"%s\" "), AId);
    const QString titre =
        ATitre.isEmpty() ? QString() : Format(QStringLiteral("title=\"%s\" "), TexteVersAttributHTML(ATitre));
    return QStringLiteral("<img ") + id + titre + MargesVersCSS(AMarges, true) + QStringLiteral(" src=\"") +
           QLatin1StringView(HtmlNoms::PrefixesImage[std::size_t(i)]) + ADonneesBase64 + QStringLiteral("\"/>");
}

namespace {

// Common end of both GraphicVersBaliseImg forms. No bytes, as after a failed encoding, means no
// tag rather than an img without data.
QString OctetsVersBaliseImg(const QByteArray& AOctets, int32_t AIndicePrefixe, const TRect& AMarges,
                            const QString& ATitre, const QString& AId)
{
    if (AOctets.isEmpty())
        return QString();
    // Lines of 76 characters, as the platform's encoder writes them.
    const QByteArray base64 = AOctets.toBase64();
    QString donnees;
    // Two characters of line break for 76 of data is one in 38. 100 bytes give 136 characters,
    // written as lines of 76 and 60 with one break, 138 in all; 139 are reserved.
    donnees.reserve(base64.size() + base64.size() / 38);
    for (qsizetype i = 0; i < base64.size(); i += 76) {
        if (i > 0)
            donnees += QStringLiteral("\r\n");
        donnees += QLatin1StringView(base64.mid(i, 76));
    }
    return DonneesVersBaliseImg(donnees, AIndicePrefixe, AMarges, ATitre, AId);
}

} // namespace

QString GraphicVersBaliseImg(const TGraphic* AGraphic, int32_t AIndicePrefixe, const TRect& AMarges,
                             const QString& ATitre, const QString& AId)
{
    if (!AGraphic || AGraphic->Width() == 0 || AGraphic->Height() == 0)
        return QString();
    return OctetsVersBaliseImg(AGraphic->SaveToBytes(), AIndicePrefixe, AMarges, ATitre, AId);
}

QString GraphicVersBaliseImg(const TVWPngImage* AGraphic, int32_t AIndicePrefixe, const TRect& AMarges,
                             const QString& ATitre, const QString& AId)
{
    if (!AGraphic || AGraphic->Width() == 0 || AGraphic->Height() == 0)
        return QString();
    // A picture enlarged for the screen resolution is exported from its unscaled clone. One
    // without a resource name is written as it stands.
    if (AGraphic->Upscaled() && !AGraphic->NomRessource().isEmpty())
        return OctetsVersBaliseImg(AGraphic->CloneNoDPI()->SaveToBytes(), AIndicePrefixe, AMarges, ATitre, AId);
    return OctetsVersBaliseImg(AGraphic->SaveToBytes(), AIndicePrefixe, AMarges, ATitre, AId);
}

// ---- Icon-font tag ---------------------------------------------------------------------------

QString NomOrnaSuperposition(TypeOrnaFontSuperposition AValeur)
{
    return QLatin1StringView(NomsSuperposition[std::size_t(AValeur)]);
}

QString NomOrnaCouleur(TypeOrnaFontColor AValeur) { return QLatin1StringView(NomsCouleurOrna[std::size_t(AValeur)]); }

// Nothing is returned for an unknown name, so the caller can tell it from a valid "fsNone".
std::optional<TypeOrnaFontSuperposition> OrnaSuperpositionDepuisNom(QStringView ANom)
{
    const int32_t i = ChercherNom(NomsSuperposition, ANom);
    if (i < 0) return std::nullopt;
    return TypeOrnaFontSuperposition(i);
}

std::optional<TypeOrnaFontColor> OrnaCouleurDepuisNom(QStringView ANom)
{
    const int32_t i = ChercherNom(NomsCouleurOrna, ANom);
    if (i < 0) return std::nullopt;
    return TypeOrnaFontColor(i);
}

// Gives the attributes without the enclosing tag, so that they can also be put on another element.
// Optional ones are left out when they hold their neutral value; ornacode and style are written in
// every case.
QString InfoCharVersAttributs(const TypeInfoChar& AInfo, const QString& ATitre, int32_t ATaillePolice,
                              const QString& AStyleEnPlus)
{
    QString style;
    if (ATaillePolice != 0)
        style += Format(QStringLiteral("font-size: %dpt;"), ATaillePolice);
    if (AInfo.FontColor != clNone)
        style += Format(QStringLiteral("color: %s; "), CouleurVersHTML(AInfo.FontColor));
    if (AInfo.FSupVAlign == TVerticalAlignment::taAlignBottom)
        style += Format(QStringLiteral("%s: %s;"), QStringLiteral("vertical-align"), QStringLiteral("bottom"));
    else if (AInfo.FSupVAlign == TVerticalAlignment::taVerticalCenter)
        style += Format(QStringLiteral("%s: %s;"), QStringLiteral("vertical-align"), QStringLiteral("center"));
    if (AInfo.BkgColor != clNone)
        style += Format(QStringLiteral("%s: %s;"), QStringLiteral("background-color"), CouleurVersHTML(AInfo.BkgColor));

    const QString attribut = QStringLiteral("%s=\"%s\" ");
    QString attributs;
    if (!ATitre.isEmpty())
        attributs += Format(QStringLiteral("title=\"%s\" "), TexteVersAttributHTML(ATitre));
    // A superposed text takes precedence: the symbol is written only when there is no text.
    if (!AInfo.FSuperpositionText.isEmpty())
        attributs += Format(attribut, QStringLiteral("ornasuptxt"), TexteVersAttributHTML(AInfo.FSuperpositionText));
    else if (AInfo.FSuperposition != TypeOrnaFontSuperposition::fsNone)
        attributs += Format(attribut, QStringLiteral("ornasup"), NomOrnaSuperposition(AInfo.FSuperposition));
    if (AInfo.SuperposClr != TypeOrnaFontColor::fcNone)
        attributs += Format(attribut, QStringLiteral("ornasupclr"), NomOrnaCouleur(AInfo.SuperposClr));
    // AStyleEnPlus comes last because, in CSS, the later of two equal properties wins; the caller
    // can thus override the size or colour set above.
    return Format(QStringLiteral("%s%s=\"%s\" style=\"%s%s\""), attributs, QStringLiteral("ornacode"),
                  QString(QChar(AInfo.FCodeChar)), style, AStyleEnPlus);
}

QString InfoCharVersBalise(const TypeInfoChar& AInfo, const QString& ATitre, int32_t ATaillePolice,
                           const QString& AStyleEnPlus, const QString& AAttributsEnPlus)
{
    return Format(QStringLiteral("<%s %s %s/>"), QStringLiteral("ornafont"),
                  InfoCharVersAttributs(AInfo, ATitre, ATaillePolice, AStyleEnPlus), AAttributsEnPlus);
}

// Shortcut for a plain glyph: normal state and ratio, without further attributes.
QString CodeOrnaFontVersBalise(TypeCodeChar ACode, TColor ACouleur, const QString& ATitre, int32_t ATaillePolice,
                               const QString& AStyleEnPlus)
{
    const TypeInfoChar info =
        TypeInfoChar::CreateBasic(ACode, ACouleur, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    return InfoCharVersBalise(info, ATitre, ATaillePolice, AStyleEnPlus, QString());
}

// ---- Marker of HTML texts --------------------------------------------------------------------

QString MarquerChaineHTML(const QString& ATexte, int32_t ANombre)
{
    // An empty text stays empty and unmarked, so a later test for emptiness still holds.
    if (ATexte.isEmpty())
        return QString();
    return QString::fromUtf16(MarqueChaineHTML) +
           Format(QStringLiteral("%s%d%s"), QStringLiteral("["), ANombre, QStringLiteral("]")) + ATexte;
}

bool EstChaineHTML(QStringView ATexte) { return ATexte.startsWith(QStringView(MarqueChaineHTML)); }

// Undoes MarquerChaineHTML: the text loses its marker and ANombre receives the number. Unmarked
// text is left as it is, with ADefaut.
void LireMarqueChaineHTML(QString& ATexte, int32_t& ANombre, int32_t ADefaut)
{
    ANombre = ADefaut;
    if (!EstChaineHTML(ATexte))
        return;
    const qsizetype l = QStringView(MarqueChaineHTML).size();
    // The bracket must follow the marker at once; the size is tested first because the text may
    // end there. Without a closing bracket only the marker is removed, and the rest is kept as
    // text.
    const qsizetype fin = ATexte.size() > l && ATexte[l] == u'[' ? ATexte.indexOf(u']', l + 1) : -1;
    if (fin < 0) {
        ATexte.remove(0, l);
        return;
    }
    int32_t n = 0;
    // Zero or an unreadable number counts as not given and leaves ADefaut, but the bracket is
    // still removed. "[12]" gives 12, "[0]" gives the default.
    if (TryStrToInt(QStringView(ATexte).mid(l + 1, fin - l - 1), n) && n != 0)
        ANombre = n;
    ATexte.remove(0, fin + 1);
}

// ---- HTML to plain text ----------------------------------------------------------------------

QString DecoderEntitesHtmlTolerant(const QString& ATexte)
{
    const QStringView texte(ATexte);
    qsizetype debut = texte.indexOf(u'&');
    // Most work is avoided for text without an ampersand, which is returned as it came.
    if (debut < 0)
        return ATexte;
    const TEntitesHtml& table = *TEntitesHtmlParDefaut::GetEntitesHtml();
    constexpr qsizetype longueurMax = 32;   // longer than any name or number of the table
    QString r;
    r.reserve(ATexte.size());
    qsizetype copie = 0;
    while (debut >= 0) {
        qsizetype fin = debut + 1;
        // Stops at the first character that can't belong to an entity, so a lone "&" in a long
        // text costs at most a short scan.
        while (fin < texte.size() && fin - debut <= longueurMax) {
            const char16_t c = texte[fin].unicode();
            if (c == u';' || !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                               c == u'#'))
                break;
            ++fin;
        }
        RefPtr<IEntiteSgml> e;
        // Only a known name closed by a semicolon is replaced. Anything else stays in the text as
        // written, since copie does not move.
        if (fin < texte.size() && texte[fin] == u';' && fin > debut + 1 &&
            table.TryChercherEntiteParNom(texte.mid(debut + 1, fin - debut - 1), e)) {
            r += texte.mid(copie, debut - copie);
            r += e->GetCaractere();
            copie = fin + 1;
            // The search resumes behind the entity, so decoded characters are not decoded again:
            // "&amp;lt;" becomes "&lt;" and stops there.
            debut = texte.indexOf(u'&', fin + 1);
        } else {
            // Goes on one character further, not at fin, so in "&&amp;" the second ampersand still
            // gets its chance.
            debut = texte.indexOf(u'&', debut + 1);
        }
    }
    // After a replacement copie is at least 3, so 0 means that nothing was decoded.
    if (copie == 0)
        return ATexte;
    r += texte.mid(copie);
    return r;
}

QString HTMLVersTexte(const QString& AHTML)
{
    return HTMLVersTexteAvecBalises(AHTML, HtmlNoms::BalisesTexte, QStringLiteral(" "));
}

// Drops each tag and puts ARemplacement in place of those that begin with an entry of ABalises,
// then decodes the entities and trims the result.
QString HTMLVersTexteAvecBalises(const QString& AHTML, std::span<const char* const> ABalises,
                                 const QString& ARemplacement)
{
    const QStringView html(AHTML);
    QString r;
    r.reserve(AHTML.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype ouvrant = html.indexOf(u'<', pos);
        if (ouvrant < 0) break;
        const qsizetype fermant = html.indexOf(u'>', ouvrant + 1);
        // A "<" that is never closed is no tag; it is kept with the rest of the text by the append
        // after the loop.
        if (fermant < 0) break;
        r += html.mid(pos, ouvrant - pos);
        // Six characters after "<" are compared, by prefix and with case: an entry longer than six
        // can't match, and an entry "b" would also recognise "<body>".
        const QStringView debutBalise = html.mid(ouvrant + 1, std::min<qsizetype>(6, fermant - ouvrant - 1));
        const bool reconnue = std::any_of(ABalises.begin(), ABalises.end(), [&](const char* b) {
            return debutBalise.startsWith(QLatin1StringView(b));
        });
        if (html.size() - fermant - 1 >= 7 && reconnue && fermant - ouvrant + 1 > ARemplacement.size())
            r += ARemplacement;
        pos = fermant + 1;
    }
    r += html.mid(pos);
    // Entities are decoded after the tags are gone; earlier, "&lt;b&gt;" would turn into a tag and
    // be removed.
    r = DecoderEntitesHtmlTolerant(r);
    // Non-breaking spaces become plain ones before the trim, so they go at both ends like the
    // others.
    r.replace(QChar(0xA0), QChar(u' '));
    return RognerChaine(r);
}

// ---- Colours and links -----------------------------------------------------------------------

TColor CouleurDepuisHSL(double ATeinte, double ASaturation, double ALuminosite)
{
    // The hue counts in turns and wraps: 1.25 and 0.25 are the same, and -0.25 is 0.75. Saturation
    // and lightness are clamped instead.
    const double h = ATeinte - std::floor(ATeinte);
    const double s = std::clamp(ASaturation, 0.0, 1.0);
    const double l = std::clamp(ALuminosite, 0.0, 1.0);
    // Clamped before rounding, as a result just outside 0 to 1 would wrap around in the byte.
    auto octet = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    if (s == 0.0)
        return RGB(octet(l), octet(l), octet(l));
    // q and p are the highest and lowest channel level. Pure green, hue 1/3 with s 1 and l 0.5,
    // has q = 1 and p = 0; the channels, read a third of a turn apart, give 0, 255, 0.
    const double q = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    auto canal = [p, q](double t) {
        t -= std::floor(t);
        if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
        return p;
    };
    return RGB(octet(canal(h + 1.0 / 3.0)), octet(canal(h)), octet(canal(h - 1.0 / 3.0)));
}

bool CouleurDepuisNom(QStringView ATexte, TColor& ACouleur, TColor ADefaut)
{
    // Set first, so that each return of false leaves the default in ACouleur.
    ACouleur = ADefaut;
    // An empty text counts as a valid black, not as a failure.
    if (ATexte.isEmpty()) {
        ACouleur = clBlack;
        return true;
    }
    if (ATexte[0] == u'#' || ATexte[0] == u'x') {
        bool ok = false;
        // Up to eight hexadecimal digits are accepted, and the mask below drops the top byte:
        // "#80FF8000" gives the same colour as "#FF8000".
        const qulonglong v = ATexte.mid(1).toULongLong(&ok, 16);
        if (!ok || ATexte.size() > 9 || v > 0xFFFFFFFFu)
            return false;
        ACouleur = HtmlColor(uint32_t(v) & 0xFFFFFF);
        return true;
    }
    const auto& noms = CouleursNommees().ParNom;
    const auto it = noms.constFind(TMinuscules(ATexte).Vue().toString());
    if (it != noms.constEnd()) {
        ACouleur = *it;
        return true;
    }
    int32_t n = 0;
    // A plain number is taken as the TColor value itself, without the conversion applied to the
    // hexadecimal form. Names are looked up before it.
    if (TryStrToInt(ATexte, n)) {
        ACouleur = n;
        return true;
    }
    return false;
}

// Reads the rgb and hsl forms here and leaves any text without a bracket to CouleurDepuisNom.
bool CouleurDepuisTexte(QStringView ATexte, TColor& ACouleur, TColor ADefaut)
{
    const qsizetype parenthese = ATexte.indexOf(u'(');
    if (parenthese < 0)
        return CouleurDepuisNom(ATexte, ACouleur, ADefaut);
    if (parenthese < 3)
        return false;
    ACouleur = clBlack;
    qsizetype mot = ATexte.indexOf(u"rgb");
    const bool rgb = mot >= 0;
    if (!rgb)
        mot = ATexte.indexOf(u"hsl");
    if (mot < 0)
        return false;
    // Digits accumulate; anything else ends a number. Wrapping keeps the low byte of huge values.
    std::array<uint32_t, 3> n{};
    std::size_t k = 0;
    bool dansNombre = false;
    // Ends once three numbers are complete, so the alpha of "rgba(10, 20, 30, 0.5)" is not read.
    // Numbers that are absent stay 0. A last number cut off by the end of the text still counts,
    // as its digits are already stored.
    for (qsizetype i = mot + 3; i < ATexte.size() && k < n.size(); ++i) {
        const char16_t c = ATexte[i].unicode();
        if (c >= u'0' && c <= u'9') {
            n[k] = n[k] * 10u + uint32_t(c - u'0');
            dansNombre = true;
        } else if (dansNombre) {
            dansNombre = false;
            ++k;
        }
    }
    // The cast keeps the low byte, so 300 becomes 44. For hsl, degrees become turns and
    // percentages fractions: 120, 100, 50 gives 1/3, 1 and 0.5.
    if (rgb)
        ACouleur = RGB(uint8_t(n[0]), uint8_t(n[1]), uint8_t(n[2]));
    else
        ACouleur = CouleurDepuisHSL(double(n[0]) / 360.0, double(n[1]) / 100.0, double(n[2]) / 100.0);
    return true;
}

bool CouleursBordureDepuisTexte(QStringView ATexte, TBorderColors& ACouleurs, TColor ADefaut)
{
    TColor c = ADefaut;
    const bool ok = CouleurDepuisTexte(ATexte, c, ADefaut);
    // A failed bracket form may have put black in c, as "url(x)" does, so the default is restored
    // before the colour goes to all sides.
    if (!ok)
        c = ADefaut;
    ACouleurs.Elements.fill(c);
    return ok;
}

// Only the second name of the table selects roll-over; an unknown class gives the default type.
TypeUrlType LireTypeUrl(QStringView AClasse)
{
    return ChercherNom(HtmlNoms::TypeLien, AClasse) == 1 ? TypeUrlType::utRollOver : TypeUrlType::utDefault;
}

// Changes just the underline in AStyles, so bold or italic set by the caller survive, and replaces
// the font colour in every case.
void AppliquerStyleLien(TFontStyles& AStyles, TColor& ACouleurPolice, TypeUrlType AType, QStringView AUrl,
                        TColor ACouleurDesactivee)
{
    if (AType == TypeUrlType::utRollOver)
        AStyles.Exclure(TFontStyle::fsUnderline);
    else
        AStyles.Inclure(TFontStyle::fsUnderline);
    // A target starting with "#" gets the disabled colour; any other, an empty one included, gets
    // the usual link colour.
    ACouleurPolice = AUrl.startsWith(u'#') ? ACouleurDesactivee : CouleurLienHtml;
}
