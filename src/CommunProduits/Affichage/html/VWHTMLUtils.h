#pragma once
// The HTML subset the engine understands (tags, attributes, style properties and keywords, in
// the order the nodes index them), the engine's exceptions, and the small string helpers that
// screens use to write HTML for it and to read it back as plain text.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "core/EnumSet.h"
#include "core/Exception.h"
#include "core/TypeInfo.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

class TGraphic;
class TVWPngImage;

VW_ENUM(TypeHtmlBlock, uint8_t, hbDiv, hbP, hbTable, hbTr, hbTd, hbTh, hbHead, hbMeta, hbScript, hbLink, hbH1, hbH2,
        hbH3, hbH4, hbH5, hbH6, hbUl, hbOl, hbLi, hbBlockquote, hbFieldSet, hbLegend, hbCaption);
VW_ENUM(TypeHtmlInLine, uint8_t, hiSpan, hiA, hiSub, hiSup, hiStrong, hiEm, hiText, hiB, hiI, hiBr, hiHr, hiDel,
        hiIns, hiMark, hiDfn, hiCode, hiCite, hiVar, hiKbd, hiSamp, hiAddress, hiInput, hiSelect, hiOption,
        hiTextArea, hiPre, hiImg, hiOrnaFont);
VW_ENUM(TypeInputAttribute, uint8_t, iaText, iaSubmit, iaButton, iaCheckbox, iaRadio, iaToggleSwitch, iaChips,
        iaFlat, iaHidden);
VW_ENUM(TypeFontColorStyle, uint8_t, fcsBkg, fcsFont, fcsFrame);
VW_ENUM(TypeBlockState, uint8_t, opened, closed);
VW_ENUM(TypeOnOffNot, uint8_t, SetOn, SetOff, NotDefined);
VW_ENUM(TypeVAlignment, uint8_t, vaInherit, vaAlignTop, vaAlignCenter, vaAlignBottom);
VW_ENUM(TypeHAlignment, uint8_t, haLeft, haRight, haCenter, haJustify, haInherit);
VW_ENUM(TypeFontStyle, uint8_t, ftsNormal, ftsItalic, ftsOblique, ftsNone, ftsInherit);
VW_ENUM(TypeFontWeight, uint8_t, fwNormal, fwBold, fwBolder, fwLighter, fwInherit, fwSize);
VW_ENUM(TypeOlAttribute, uint8_t, Numeric, ABCUpper, ABCLower, RomanUpper, RomanLower);
VW_ENUM(TypeUlAttribute, uint8_t, Disc, Square, Circle, Dash, Arrow, ulNone);
VW_ENUM(TypeUrlType, uint8_t, utDefault, utRollOver);
VW_ENUM(TypeOverflowAttribute, uint8_t, oaVisible, oaHidden, oaInherit);
VW_ENUM(TypeTxtOverflowAttr, uint8_t, toaClip, toaEllipsis, toaInherit);
VW_ENUM(TypeWhiteSpace, uint8_t, whsNormal, whsNoWrap, whsInherit);
VW_ENUM(TypeParamUnit, uint8_t, puPt, puPx, puPerCent, puNotDefined);
VW_ENUM(TypeBorder, uint8_t, bTop, bRight, bBottom, bLeft);
// The members of a node's text-decoration set, one per keyword.
VW_ENUM(TypeTextDeco, uint8_t, tdInherit, tdUnderline, tdLineThrough, tdNone);

using TypeHtmlsBlock = EnumSet<TypeHtmlBlock>;
using TypeHtmlsInLine = EnumSet<TypeHtmlInLine>;
using TypeTextDecos = EnumSet<TypeTextDeco>;

// Background, font and frame colour of a node; clNone in a slot means "not set".
struct TColorsArray : TTableauParEnum<TypeFontColorStyle, TColor>
{
    void Init();
    void InitCouleur(TColor ACouleur, TypeFontColorStyle AIndice);
    void InitCouleurs(TColor ABkg, TColor AFont, TColor AFrame);
    bool AucuneCouleur() const;
};
// One value per side, in the order top, right, bottom, left.
using TBorderPixels = TTableauParEnum<TypeBorder, int32_t>;
using TBorderColors = TTableauParEnum<TypeBorder, TColor>;
using TBorderStyles = TTableauParEnum<TypeBorder, TPenStyle>;

VW_EXCEPTION_CLASS(EMultiPageException, Exception);
VW_EXCEPTION_CLASS(EContentException, Exception);

// The name tables, each in the order of the value it yields.
namespace HtmlNoms {
inline constexpr std::array<const char*, 23> Blocs = {
    "div", "p", "table", "tr", "td", "th", "head", "meta", "script", "link", "h1", "h2",
    "h3", "h4", "h5", "h6", "ul", "ol", "li", "blockquote", "fieldset", "legend", "caption"};
inline constexpr std::array<const char*, 28> InLines = {
    "span", "a", "sub", "sup", "strong", "em", "txt", "b", "i", "br", "hr", "del", "ins", "mark",
    "dfn", "code", "cite", "var", "kbd", "samp", "address", "input", "select", "option", "textarea", "pre",
    "img", "ornafont"};
inline constexpr std::array<const char*, 41> ProprietesStyle = {
    "font-family", "font-size", "font-style", "font-weight", "text-decoration", "text-align", "vertical-align",
    "line-height", "color", "background-color", "width", "height", "border-width", "border-style",
    "border-color", "border-radius", "outline-width", "outline-style", "outline-color", "outline", "margin",
    "margin-left", "margin-top", "margin-right", "margin-bottom", "border", "border-left", "border-top",
    "border-right", "border-bottom", "padding", "padding-left", "padding-top", "padding-right",
    "padding-bottom", "list-style-type", "text-shadow", "transform", "overflow", "text-overflow", "white-space"};
inline constexpr std::array<const char*, 33> Attributs = {
    "id", "style", "tobject", "href", "type", "value", "border", "checked", "disabled", "down", "readonly",
    "name", "title", "rows", "cols", "maxlength", "size", "src", "rowspan", "colspan", "class", "onclick",
    "onmouseover", "onmouseout", "hidden", "cellpadding", "resourceid", "ornacode", "ornasup", "ornasuptxt",
    "ornasupclr", "overrideftsize", "tag"};
inline constexpr std::array<const char*, 7> PrefixesImage = {
    "data:image/png;base64,", "data:image/jpg;base64,", "data:image/gif;base64,", "data:image/tiff;base64,",
    "data:image/bmp;base64,", "data:image/x-wmf;base64,", "data:image/x-emf;base64,"};
inline constexpr std::array<const char*, 4> DecorationTexte = {"inherit", "underline", "line-through", "none"};
inline constexpr std::array<const char*, 5> StylePolice = {"normal", "italic", "oblique", "none", "inherit"};
inline constexpr std::array<const char*, 12> TaillePolice = {
    "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "smaller", "larger", "length", "%",
    "inherit"};
inline constexpr std::array<const char*, 6> GraissePolice = {"normal", "bold", "bolder", "lighter", "inherit", "size"};
inline constexpr std::array<const char*, 5> TypeListeOrdonnee = {"1", "A", "a", "I", "i"};
inline constexpr std::array<const char*, 6> TypeListe = {"disc", "square", "circle", "dash", "arrow", ""};
inline constexpr std::array<const char*, 9> TypeSaisie = {"text", "submit", "button", "checkbox", "radio",
                                                          "toggleswitch", "chips", "flat", "hidden"};
inline constexpr std::array<const char*, 5> AlignementH = {"left", "right", "center", "justify", "inherit"};
inline constexpr std::array<const char*, 4> AlignementV = {"inherit", "top", "center", "bottom"};
inline constexpr std::array<const char*, 3> Debordement = {"visible", "hidden", "inherit"};
inline constexpr std::array<const char*, 3> DebordementTexte = {"clip", "ellipsis", "inherit"};
inline constexpr std::array<const char*, 3> Blancs = {"normal", "nowrap", "inherit"};
inline constexpr std::array<const char*, 4> Unites = {"pt", "px", "%", ""};
inline constexpr std::array<const char*, 10> StyleBordure = {"dotted", "dashed", "solid", "double", "groove",
                                                             "ridge", "inset", "outset", "none", "hidden"};
inline constexpr std::array<const char*, 2> TypeLien = {"default", "over"};
inline constexpr std::array<const char*, 2> FonctionsCouleur = {"rgb", "hsl"};
// Tags that the conversion to plain text replaces by a space.
inline constexpr std::array<const char*, 11> BalisesTexte = {"br /", "ol", "/ol", "ul", "/ul", "/li",
                                                             "p", "/p", "div", "/div", "br/"};
// Size steps of the font-size keywords, in points; the last three change nothing.
inline constexpr std::array<int8_t, 7> PasTaillePolice = {-2, -1, 0, 1, 2, 3, 4};
} // namespace HtmlNoms

// Index of the first entry equal to the text (case-sensitive), or -1. Empty entries never match.
template <std::size_t N>
int32_t ChercherNom(const std::array<const char*, N>& ATable, QStringView ANom)
{
    if (ANom.isEmpty())
        return -1;
    // The first character sorts out most entries before their length is measured.
    for (std::size_t i = 0; i < N; ++i)
        if (char16_t(uint8_t(ATable[i][0])) == ANom[0].unicode() && ANom == QLatin1StringView(ATable[i]))
            return int32_t(i);
    return -1;
}

// A text lowered without allocating when it is short ASCII, as tag, attribute and property
// names and style values nearly always are; other texts go through the platform's lowering.
class TMinuscules
{
public:
    explicit TMinuscules(QStringView ATexte);
    TMinuscules(const TMinuscules&) = delete;
    TMinuscules& operator=(const TMinuscules&) = delete;
    QStringView Vue() const { return FVue; }

private:
    char16_t    FTampon[64];
    QString     FTexte;
    QStringView FVue;
};

// ChercherNom of the lowered name.
template <std::size_t N>
int32_t ChercherNomMinuscules(const std::array<const char*, N>& ATable, QStringView ANom)
{
    return ChercherNom(ATable, TMinuscules(ANom).Vue());
}

// The pen style of a border-style keyword.
TPenStyle StyleBordureDepuisIndice(int32_t AIndice);

// ---- Encoding text -------------------------------------------------------------------------
QString TexteVersHTML(const QString& ATexte);
QString TexteVersAttributHTML(const QString& ATexte);
QString TexteVersHTMLAvecSauts(const QString& ATexte);
QString TexteVersHTMLAvecSautsLF(const QString& ATexte);
// Removes every character of the set; without AGarderEspaces each run of spaces becomes one.
void SupprimerCaracteres(QString& ATexte, QStringView ACaracteres, bool AGarderEspaces);
QString CompacterEspaces(const QString& ATexte);

// ---- CSS and spans --------------------------------------------------------------------------
QString CouleurVersHTML(TColor ACouleur);
QString StylePoliceVersCSS(TFontStyles AStyles);
QString CouleursVersCSS(const TColorsArray& ACouleurs);
QString MargesVersCSS(const TRect& AMarges, bool ACommeAttribut);
QString StylePoliceVersSpan(TFontStyles AStyles);
QString TexteAvecStylePolice(const QString& ATexte, TFontStyles AStyles);
QString TexteAvecStyle(const QString& ATexte, TFontStyles AStyles, const TColorsArray& ACouleurs);
QString TexteAvecAttributsEtCouleurs(const QString& ATexte, const TColorsArray& ACouleurs, const QString& AAttributs);

// ---- Images ---------------------------------------------------------------------------------
// AIndicePrefixe indexes HtmlNoms::PrefixesImage.
QString DonneesVersBaliseImg(const QString& ADonneesBase64, int32_t AIndicePrefixe, const TRect& AMarges,
                             const QString& ATitre, const QString& AId);
QString GraphicVersBaliseImg(const TGraphic* AGraphic, int32_t AIndicePrefixe, const TRect& AMarges,
                             const QString& ATitre, const QString& AId);
// A picture scaled up for the screen from a named resource is written at its stored size.
QString GraphicVersBaliseImg(const TVWPngImage* AGraphic, int32_t AIndicePrefixe, const TRect& AMarges,
                             const QString& ATitre, const QString& AId);

// ---- Icon-font tag --------------------------------------------------------------------------
QString InfoCharVersAttributs(const TypeInfoChar& AInfo, const QString& ATitre, int32_t ATaillePolice,
                              const QString& AStyleEnPlus);
QString InfoCharVersBalise(const TypeInfoChar& AInfo, const QString& ATitre, int32_t ATaillePolice,
                           const QString& AStyleEnPlus, const QString& AAttributsEnPlus);
QString CodeOrnaFontVersBalise(TypeCodeChar ACode, TColor ACouleur, const QString& ATitre, int32_t ATaillePolice,
                               const QString& AStyleEnPlus);
// The value of an overlay or overlay colour by its name, as the enumeration spells it; none for
// another name.
std::optional<TypeOrnaFontSuperposition> OrnaSuperpositionDepuisNom(QStringView ANom);
std::optional<TypeOrnaFontColor> OrnaCouleurDepuisNom(QStringView ANom);
QString NomOrnaSuperposition(TypeOrnaFontSuperposition AValeur);
QString NomOrnaCouleur(TypeOrnaFontColor AValeur);

// ---- Marker of HTML texts -------------------------------------------------------------------
inline constexpr char16_t MarqueChaineHTML[] = u"<velloriahtml!>";
QString MarquerChaineHTML(const QString& ATexte, int32_t ANombre);
bool EstChaineHTML(QStringView ATexte);
void LireMarqueChaineHTML(QString& ATexte, int32_t& ANombre, int32_t ADefaut);

// ---- HTML to plain text ---------------------------------------------------------------------
QString HTMLVersTexte(const QString& AHTML);
QString HTMLVersTexteAvecBalises(const QString& AHTML, std::span<const char* const> ABalises,
                                 const QString& ARemplacement);
// Named and numeric character references decoded with the HTML table; an "&" that starts no
// known reference stays as it is, so outside text never fails to decode.
QString DecoderEntitesHtmlTolerant(const QString& ATexte);

// ---- Colours and links ----------------------------------------------------------------------
// A colour name, "#RRGGBB" / "xRRGGBB", a number, or an rgb(...) / hsl(...) form.
bool CouleurDepuisTexte(QStringView ATexte, TColor& ACouleur, TColor ADefaut);
bool CouleurDepuisNom(QStringView ATexte, TColor& ACouleur, TColor ADefaut);
bool CouleursBordureDepuisTexte(QStringView ATexte, TBorderColors& ACouleurs, TColor ADefaut);
// The standard conversion; each argument is a fraction (hue of one turn).
TColor CouleurDepuisHSL(double ATeinte, double ASaturation, double ALuminosite);
TypeUrlType LireTypeUrl(QStringView AClasse);
// Underline (taken away for a roll-over link) and the link blue, or the disabled colour for an
// address within the page.
void AppliquerStyleLien(TFontStyles& AStyles, TColor& ACouleurPolice, TypeUrlType AType, QStringView AUrl,
                        TColor ACouleurDesactivee);
inline constexpr TColor CouleurLienHtml = 0xD25214;
