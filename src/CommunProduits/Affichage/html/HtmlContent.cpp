/*
 * Builds the nodes of an HTML tree and turns attribute and CSS text into node fields. A parent
 * creates a child through AddInlineChild or AddBlockChild, which set its parent, type and
 * document, apply the tag's defaults and pass it to AttacherEnfant, where the parent takes
 * ownership and the document lists it flat. DecoderValeurAttribut splits an attribute's text for
 * the virtual DecoderAttribut; style declarations go on through DecoderDeclarationStyle to
 * DecoderProprieteStyle, which reads values with the Lire functions. Defaults are applied at
 * creation, so attributes decoded later override them. Changes to a node call Modifie, which
 * invalidates the document's layout.
 */
#include "CommunProduits/Affichage/html/HtmlContent.h"

#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/LectureImage.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/EntitesSgml.h"
#include "core/text/UtilitairesChaines.h"

#include <QFile>
#include <cmath>

VW_RESOURCESTRING(SAjoutNoeudInterdit, "Ajout noeud interdit !");
VW_RESOURCESTRING(SImpossibleAffecterDocument, "Impossible d'affecter un document !");

namespace {

// Attribute numbers that the DecoderAttribut switches compare with AIndiceAttribut. A number
// changed here must change equally wherever attributes are numbered for DecoderValeurAttribut.
constexpr int32_t AttrId = 0, AttrStyle = 1, AttrTObject = 2, AttrHref = 3, AttrType = 4, AttrValue = 5,
                  AttrBorder = 6, AttrChecked = 7, AttrDisabled = 8, AttrDown = 9, AttrReadOnly = 10,
                  AttrName = 11, AttrTitle = 12, AttrRows = 13, AttrCols = 14, AttrMaxLength = 15, AttrSize = 16,
                  AttrSrc = 17, AttrRowSpan = 18, AttrColSpan = 19, AttrClass = 20, AttrOnClick = 21,
                  AttrOnMouseOver = 22, AttrOnMouseOut = 23, AttrHidden = 24, AttrCellPadding = 25,
                  AttrResourceId = 26, AttrOrnaCode = 27, AttrOrnaSup = 28, AttrOrnaSupTxt = 29,
                  AttrOrnaSupClr = 30, AttrOverrideFtSize = 31, AttrTag = 32;

// Style properties by their index in the property table.
enum Propriete : int32_t {
    // The order must follow HtmlNoms::ProprietesStyle entry for entry, because
    // DecoderDeclarationStyle passes the position found in that table straight to the switches on
    // these values.
    pFontFamily, pFontSize, pFontStyle, pFontWeight, pTextDecoration, pTextAlign, pVerticalAlign, pLineHeight,
    pColor, pBackgroundColor, pWidth, pHeight, pBorderWidth, pBorderStyle, pBorderColor, pBorderRadius,
    pOutlineWidth, pOutlineStyle, pOutlineColor, pOutline, pMargin, pMarginLeft, pMarginTop, pMarginRight,
    pMarginBottom, pBorder, pBorderLeft, pBorderTop, pBorderRight, pBorderBottom, pPadding, pPaddingLeft,
    pPaddingTop, pPaddingRight, pPaddingBottom, pListStyleType, pTextShadow, pTransform, pOverflow,
    pTextOverflow, pWhiteSpace
};
// Catches a property added on one side and not the other. Two swapped entries keep the same count
// and would still compile.
static_assert(pWhiteSpace + 1 == int32_t(HtmlNoms::ProprietesStyle.size()));

// Parts separated by spaces, empty parts dropped.
std::vector<QStringView> Parties(QStringView ATexte)
{
    // The parts are views into ATexte, so the text must outlive them. The text-shadow case also
    // uses this to work out where a part starts in the full value.
    std::vector<QStringView> r;
    qsizetype i = 0;
    while (i < ATexte.size()) {
        while (i < ATexte.size() && ATexte[i] == u' ') ++i;
        const qsizetype d = i;
        while (i < ATexte.size() && ATexte[i] == u' ') ++i;
        while (i < ATexte.size() && ATexte[i] != u' ') ++i;
        // Trailing spaces bring the loop here with i equal to d; the test keeps that from adding
        // an empty part, so callers may read the first character of a part without checking.
        if (i > d) r.push_back(ATexte.mid(d, i - d));
    }
    return r;
}

// QChar::isDigit would also accept digits of other scripts, which the subtraction of '0' in
// LireEntier would turn into wrong values.
bool EstChiffreAscii(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Round half away from zero of a × b ÷ c.
int32_t MulDiv(int64_t a, int64_t b, int64_t c)
{
    // The product is formed in 64 bits so that two 32-bit factors cannot overflow it.
    const int64_t p = a * b;
    // Half the divisor is added on the side of the sign before the truncating division: 5 × 5 ÷ 10
    // gives (25 + 5) / 10 = 3, and -5 × 5 ÷ 10 gives -3. This expects c to be positive.
    const int64_t q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return int32_t(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}


// Looks a keyword up and uses its position as the enum value, so each name table must list its
// words in the order of the enum E. An unknown word returns false and leaves AResultat as it was,
// which lets callers ignore the result and keep the earlier setting.
template <typename E, std::size_t N>
bool ValeurMotCle(const std::array<const char*, N>& ATable, QStringView AValeur, E& AResultat)
{
    const int32_t i = ChercherNom(ATable, AValeur);
    if (i < 0) return false;
    AResultat = E(i);
    return true;
}

} // namespace

// Clamps before the cast, since converting a double outside the int32_t range is undefined
// behaviour. The fraction is dropped towards zero: 16.9 gives 16.
int32_t DetailHtmlContent::Tronquer(double v) { return int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX))); }

int32_t DetailHtmlContent::Saturer(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

using DetailHtmlContent::Tronquer;

// ---- THtmlContent ----------------------------------------------------------------------------

const QString& TTexteRare::Vide()
{
    // One shared empty string, built at the first call, so that a reference can be returned
    // without pointing to a temporary.
    static const QString vide;
    return vide;
}

const TBoiteNoeud& THtmlContent::EncadrementVide()
{
    // One shared default box, returned const because every caller receives the same object.
    static const TBoiteNoeud vide;
    return vide;
}

THtmlContent::THtmlContent()
{
    FColors.Init();
}

THtmlContent::~THtmlContent() = default;

// Takes a copy of the parent's alignment, angle and link at this moment; a later change in the
// parent does not reach the child through these fields. It must therefore run before the tag
// defaults and the attributes, which may replace the copies.
void THtmlContent::SetParent(THtmlContent* AParent)
{
    Modifie();
    FParent = AParent;
    // The cached block belongs to the former ancestors; ParentBlock searches again at its next
    // call.
    FParentBlock = nullptr;
    if (AParent) {
        FVAlign = AParent->FVAlign;
        FHAlign = AParent->FHAlign;
        FTextAngle = AParent->FTextAngle;
        FURL = AParent->FURL;
    }
}

// Finds the nearest block ancestor and remembers it, so that later calls skip the climb. When no
// ancestor is a block the document itself stands in; without a document the result is null and the
// search is repeated each time.
THtmlBlock* THtmlContent::ParentBlock()
{
    if (!FParentBlock) {
        for (THtmlContent* p = FParent; p; p = p->FParent)
            if (p->EstBloc()) {
                FParentBlock = static_cast<THtmlBlock*>(p);
                break;
            }
        if (!FParentBlock)
            FParentBlock = FDocument;
    }
    return FParentBlock;
}

// A node without a document is an error and throws, whereas a closed node is a normal refusal and
// returns false. The Add methods turn that refusal into their own exception.
bool THtmlContent::AccepteEnfants() const
{
    if (!FDocument)
        throw Exception(LoadResString(SImpossibleAffecterDocument));
    return FState == TypeBlockState::opened;
}

// Last step of creating a child. The type and the document must already be set, because
// InitDrawFunc chooses the routine from the type. The returned pointer is not owning: the node
// lives as long as it stays in FChildNodes.
THtmlContent* THtmlContent::AttacherEnfant(std::unique_ptr<THtmlContent> AEnfant)
{
    Modifie();
    THtmlContent* n = AEnfant.get();
    n->FNiveau = int16_t(FNiveau + 1);
    // Preformatted text passes down the tree: a child has it if this node has it or is itself a
    // pre element, so a span inside a span inside a pre still gets it.
    n->FPreStyle = FPreStyle || THtmlDocument::TestInLineType(this, {TypeHtmlInLine::hiPre});
    n->InitDrawFunc();
    // The flat list holds raw pointers in order of creation. Moving the unique_ptr below does not
    // move the node, so the pointer stays valid, but DetruireEnfants must take it out before the
    // node dies.
    if (FDocument)
        FDocument->FFlatChildNodes.push_back(n);
    // Most nodes hold a few children: room for them at the first, rather than grown one by one.
    if (FChildNodes.empty()) FChildNodes.reserve(4);
    FChildNodes.push_back(std::move(AEnfant));
    return n;
}

THtmlContent* THtmlContent::AddInlineChild(TypeHtmlInLine AInLineType)
{
    if (!AccepteEnfants())
        throw Exception(LoadResString(SAjoutNoeudInterdit));
    auto n = std::make_unique<THtmlInLine>();
    // The order matters from here on: SetParent copies the parent's alignment, which the defaults
    // of hiSub and hiSup then replace, and those of hiA read FDocument. Applying the defaults
    // sooner would lose the first and miss the second.
    n->SetParent(this);
    n->FInLineType = AInLineType;
    n->FDocument = FDocument;
    using I = TypeHtmlInLine;
    // These tags have no content, so they start closed and AccepteEnfants refuses children for
    // them.
    if (AInLineType == I::hiText || AInLineType == I::hiBr || AInLineType == I::hiHr || AInLineType == I::hiInput ||
        AInLineType == I::hiImg || AInLineType == I::hiOrnaFont)
        n->FState = TypeBlockState::closed;
    n->AppliquerDefautsBalise();
    return AttacherEnfant(std::move(n));
}

// Removes each child's subtree from the document's flat list while the nodes still exist, then
// frees them. Clearing FChildNodes first would leave dangling pointers in that list.
void THtmlContent::DetruireEnfants()
{
    if (FDocument)
        for (const auto& e : FChildNodes)
            FDocument->RetirerSousArbreDeListePlate(e.get());
    FChildNodes.clear();
}

QString THtmlContent::Title() const { return DesechapperXml(FTitle, true); }

void THtmlContent::SetTitle(const QString& ATitre)
{
    // FTitle holds escaped text. The title attribute is likewise stored as read from the markup,
    // so Title can unescape the field whichever way it was filled.
    FTitle = TexteVersHTML(ATitre);
    Modifie();
}

// Invalidates the document's layout after a change. A node with no document yet has no layout to
// invalidate, and the call does nothing.
void THtmlContent::Modifie()
{
    if (FDocument) FDocument->InvaliderMiseEnPage();
}

// Factor from markup units to canvas units; 1.0 leaves lengths unscaled while the node has no
// document.
double THtmlContent::RatioPolice() const { return FDocument ? FDocument->CnvsFontRatio() : 1.0; }

// ---- Debug texts ----

QString THtmlContent::GetDepth() const
{
    // Collects the path from this node up to the root, then prints it in reverse with three more
    // spaces per level. A path of three nodes is indented by 0, 3 and 6 spaces, and the closing
    // line by 9, ready for the text the caller appends.
    std::vector<const THtmlContent*> chemin;
    for (const THtmlContent* n = this; n; n = n->FParent) chemin.push_back(n);
    QString r;
    int32_t profondeur = 0;
    for (auto it = chemin.rbegin(); it != chemin.rend(); ++it, ++profondeur) {
        if (profondeur > 0) r += QStringLiteral("\r\n");
        r += QString(3 * profondeur, u' ') + u'<' + (*it)->TypeToString() + u'>';
    }
    return r + QStringLiteral("\r\n") + QString(3 * int32_t(chemin.size()), u' ');
}

QString THtmlContent::DebugLine(bool AParentTree) const
{
    QString r = AParentTree ? GetDepth() + u' ' : QString();
    if (!FId.isEmpty()) r += u' ' + Format(QStringLiteral("ID: %s "), FId.Texte());
    if (!FFullyVisible) r += QStringLiteral(" OVERFLW!");
    if (FOverflowAttribute == TypeOverflowAttribute::oaHidden) r += QStringLiteral(" Overflow: hidden");
    return r;
}

QString THtmlContent::InfosToString() const
{
    QStringList r;
    if (!FftName.isEmpty() || FftSize != 0) r << Format(QStringLiteral("[%s %d]"), FftName, FftSize);
    if (!FftStyles.EstVide()) r << StylePoliceVersCSS(FftStyles);
    const THtmlContent* doc = FDocument;
    auto couleur = [&](const char* AEtiquette, TypeFontColorStyle AIndice) {
        const TColor c = FColors[AIndice];
        // Lists a colour only when it is set and differs from the document's own, so the text
        // shows what this node changes.
        if (c != clNone && (!doc || doc->FColors[AIndice] != c))
            r << Format(QStringLiteral("%s %s"), QString::fromLatin1(AEtiquette), CouleurVersHTML(c));
    };
    couleur("Bkg", TypeFontColorStyle::fcsBkg);
    couleur("Bordr", TypeFontColorStyle::fcsFrame);
    couleur("FtClr", TypeFontColorStyle::fcsFont);
    if (FWidth != 0) r << Format(QStringLiteral("width:%d"), FWidth);
    if (FWidthPerCent != 0) r << Format(QStringLiteral("width:%d%%"), FWidthPerCent);
    const QString forme = QStringLiteral("%s[%d,%d,%d,%d]");
    auto boite = [&](const char* AEtiquette, const TBorderPixels& APx) {
        using B = TypeBorder;
        // A box whose four sides are zero is left out to keep the line short.
        if (std::any_of(APx.Elements.begin(), APx.Elements.end(), [](int32_t v) { return v != 0; }))
            r << Format(forme, QString::fromLatin1(AEtiquette), APx[B::bLeft], APx[B::bTop], APx[B::bRight],
                        APx[B::bBottom]);
    };
    auto rect = [&](const char* AEtiquette, const TRect& R) {
        r << Format(forme, QString::fromLatin1(AEtiquette), R.Left, R.Top, R.Right, R.Bottom);
    };
    boite("BordPx", Encadrement().BorderPixels);
    boite("MargPx", Encadrement().MarginPixels);
    boite("PaddPx", Encadrement().PaddingPixels);
    if (Encadrement().MarginPerCent != TRect{}) rect("Marg%", Encadrement().MarginPerCent);
    if (Encadrement().PaddingPerCent != TRect{}) rect("Padd%", Encadrement().PaddingPerCent);
    // Only the first rectangle is shown, even when the node has several.
    if (!FRects.empty()) rect("DrawRect", FRects.front());
    if (FHAlign == TypeHAlignment::haRight || FHAlign == TypeHAlignment::haCenter ||
        FHAlign == TypeHAlignment::haJustify)
        r << QStringLiteral("align: ") + QLatin1StringView(HtmlNoms::AlignementH[std::size_t(FHAlign)]);
    return r.join(QStringLiteral(", "));
}

// ---- Value readers ----

int32_t THtmlContent::LireEntier(QStringView ATexte, int32_t ABase) const
{
    // Reads an optional sign and the leading digits and ignores what follows, so "12px" gives 12
    // and "1.5" gives 1. Text without digits gives 0, which callers cannot tell from a written
    // zero.
    qsizetype i = 0;
    while (i < ATexte.size() && (ATexte[i] == u' ' || ATexte[i] == u'\t')) ++i;
    bool negatif = false;
    if (i < ATexte.size() && (ATexte[i] == u'-' || ATexte[i] == u'+')) negatif = ATexte[i++] == u'-';
    const qsizetype debutChiffres = i;
    int64_t n = 0;
    while (i < ATexte.size() && EstChiffreAscii(ATexte[i]) && n <= INT32_MAX / 10) n = n * 10 + (ATexte[i++].unicode() - u'0');
    if (i == debutChiffres) return 0;
    if (negatif) n = -n;
    n = std::clamp<int64_t>(n, INT32_MIN, INT32_MAX);
    // A percent sign right after the digits makes the number a share of ABase: "50%" with a base
    // of 200 gives 100. A base of 100 returns the percentage itself, as LireLongueur needs.
    if (i < ATexte.size() && ATexte[i] == u'%') return MulDiv(n, ABase, 100);
    return int32_t(n);
}

int32_t THtmlContent::LireEntierPositif(QStringView ATexte) const
{
    const int32_t n = LireEntier(ATexte, 0);
    // The absolute value of INT32_MIN does not fit in an int32_t, so it is replaced by INT32_MAX
    // before std::abs can overflow.
    return n == INT32_MIN ? INT32_MAX : std::abs(n);
}

double THtmlContent::LireReel(QStringView ATexte) const
{
    QString t = ATexte.toString();
    // Accepts a decimal comma as well as a point, so "1,5" gives 1.5.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Looks for a digit among the last three characters and compares what follows it with the unit
// names, ignoring case. In "12px" the digit 2 leaves "px". In "12 px" the space pushes the last
// digit out of reach, and the result is puNotDefined.
TypeParamUnit THtmlContent::LireUnite(QStringView ATexte) const
{
    for (qsizetype i = ATexte.size() - 1; i >= 0 && ATexte.size() - i <= 3; --i) {
        if (!EstChiffreAscii(ATexte[i])) continue;
        const QStringView suite = ATexte.mid(i + 1);
        // The table may hold an empty name; it is skipped, otherwise a bare number such as "12",
        // with nothing after its last digit, would match it as a unit.
        for (std::size_t u = 0; u < HtmlNoms::Unites.size(); ++u)
            if (*HtmlNoms::Unites[u] && suite.compare(QLatin1StringView(HtmlNoms::Unites[u]), Qt::CaseInsensitive) == 0)
                return TypeParamUnit(u);
    }
    return TypeParamUnit::puNotDefined;
}

// Writes either APixels or APourcentage according to the unit, never both, and leaves both
// untouched for a unit it does not convert. Callers rely on this by passing the present value in.
// ASansUnite decides whether a bare number counts as pixels.
TypeParamUnit THtmlContent::LireLongueur(QStringView ATexte, int32_t& APixels, int32_t& APourcentage,
                                         bool ASansUnite) const
{
    const TypeParamUnit u = LireUnite(ATexte);
    const int32_t n = LireEntier(ATexte, 100);
    switch (u) {
    // 96 pixels for 72 points: "12pt" at a ratio of 1.0 gives 16 pixels.
    case TypeParamUnit::puPt: APixels = Tronquer(n * RatioPolice() * 96.0 / 72.0); break;
    case TypeParamUnit::puPx: APixels = Tronquer(n * RatioPolice()); break;
    case TypeParamUnit::puPerCent: APourcentage = n; break;
    case TypeParamUnit::puNotDefined:
        // A bare number is stored as written, without the font ratio that the px branch applies.
        if (ASansUnite) APixels = n;
        break;
    }
    return u;
}

// Both outputs are reset first, so sides that the text does not give end at zero, in pixels and in
// percent. The result is false only when the text holds no part.
bool THtmlContent::LireBoite(QStringView ATexte, TBorderPixels& APixels, TRect& APourcentages) const
{
    APixels = {};
    APourcentages = {};
    const std::vector<QStringView> parties = Parties(ATexte);
    // The order top, right, bottom, left is that of the CSS shorthand, and it pairs each
    // percentage with the pixel element of the same index. The fields of TRect are ordered
    // differently, hence the pointers.
    int32_t* pourcentages[4] = {&APourcentages.Top, &APourcentages.Right, &APourcentages.Bottom, &APourcentages.Left};
    for (std::size_t i = 0; i < parties.size() && i < 4; ++i)
        LireLongueur(parties[i], APixels.Elements[i], *pourcentages[i], true);
    // A single value holds for the four sides: "5px" at a ratio of 1.0 gives 5 everywhere.
    if (parties.size() == 1) {
        APixels.Elements.fill(APixels.Elements[0]);
        APourcentages = {APourcentages.Top, APourcentages.Top, APourcentages.Top, APourcentages.Top};
    }
    return !parties.empty();
}

bool THtmlContent::LireStyleBordure(QStringView ATexte, TPenStyle& AStyle) const
{
    const int32_t i = ChercherNom(HtmlNoms::StyleBordure, ATexte);
    if (i < 0) return false;
    AStyle = StyleBordureDepuisIndice(i);
    return true;
}

// Reads a border such as "1px solid red" whatever the order of its parts. The part starting with a
// digit is the width, the first known style word is the style, and the first readable colour among
// the rest is the colour. Without a width it returns false before writing to any output.
bool THtmlContent::LireBordureCote(QStringView ATexte, int32_t& ALargeur, TPenStyle& AStyle, TColor& ACouleur,
                                   bool& ADuTheme) const
{
    // The parts are views into this lowered copy, so it has to live until the end of the method.
    const QString bas = ATexte.toString().toLower();
    std::vector<QStringView> parties = Parties(bas);
    const auto largeur = std::find_if(parties.begin(), parties.end(),
                                      [](QStringView p) { return EstChiffreAscii(p[0]); });
    if (largeur == parties.end())
        return false;
    // Starts from the present width, and the result is kept only for pt and px, so a width in
    // another unit or without one changes nothing.
    int32_t px = ALargeur, pc = 0;
    const TypeParamUnit u = LireLongueur(*largeur, px, pc, false);
    if (u == TypeParamUnit::puPt || u == TypeParamUnit::puPx)
        ALargeur = px;
    // The width is taken out so that the searches below do not try it as a style or a colour.
    parties.erase(largeur);
    // A border with a width but no style word is drawn solid; LireStyleBordure changes this only
    // when it recognises a word.
    AStyle = TPenStyle::psSolid;
    for (auto it = parties.begin(); it != parties.end(); ++it)
        if (LireStyleBordure(*it, AStyle)) {
            parties.erase(it);
            break;
        }
    // The theme's border colour applies until the text supplies one. ADuTheme tells the caller
    // which of the two it received, so that it can mark the box accordingly.
    ACouleur = CouleurBordure();
    ADuTheme = true;
    for (const QStringView p : parties) {
        TColor c = clNone;
        if (CouleurDepuisTexte(p, c, CouleurBordure())) {
            ACouleur = c;
            ADuTheme = false;
            break;
        }
    }
    return true;
}

void THtmlContent::LireBordure(QStringView ATexte, TBorderPixels& ALargeurs, TBorderStyles& AStyles,
                               TBorderColors& ACouleurs, bool& ADuTheme) const
{
    int32_t largeur = 0;
    TPenStyle style = TPenStyle::psClear;
    TColor couleur = clNone;
    ADuTheme = false;
    // The one description is read once and copied to the four sides. A text without a width, such
    // as "none", goes to the other branch and removes the border completely.
    if (LireBordureCote(ATexte, largeur, style, couleur, ADuTheme)) {
        ALargeurs.Elements.fill(largeur);
        AStyles.Elements.fill(style);
        ACouleurs.Elements.fill(couleur);
    } else {
        ALargeurs.Elements.fill(0);
        AStyles.Elements.fill(TPenStyle::psClear);
        ACouleurs.Elements.fill(clNone);
    }
}

// ---- Decoding ----

void THtmlContent::DecoderValeurAttribut(int32_t AIndiceAttribut, QStringView AValeur)
{
    // Cuts an attribute's text into calls to DecoderAttribut. For a style, "color:red; width:10px"
    // gives two calls, (color, red) and (width, 10px); for another attribute the whole text goes
    // in one call with an empty name. An empty AValeur makes no call at all.
    Modifie();
    const bool style = AIndiceAttribut == AttrStyle;
    qsizetype pos = 0;
    const qsizetype fin = AValeur.size();
    while (pos < fin) {
        while (pos < fin && AValeur[pos] == u' ') ++pos;
        const qsizetype debut = pos;
        while (pos < fin) {
            const char16_t c = AValeur[pos].unicode();
            // A null character or '>' before the end of the name or value stops the decoding
            // without passing on the current piece.
            if (c == 0 || c == u'>') return;
            // The colon separates name and value only in a style. Elsewhere it belongs to the
            // text, as in a link that starts with a scheme.
            if (c == u'"' || (style && c == u':')) break;
            ++pos;
        }
        // Reached the end or a closing quote without a colon: what was read is the whole value.
        if (pos >= fin || AValeur[pos] == u'"') {
            DecoderAttribut(QStringView(), AIndiceAttribut, AValeur.mid(debut, pos - debut));
            return;
        }
        // Control characters are trimmed along with spaces, so a style written over several lines
        // still gives clean property names.
        QStringView nom = AValeur.mid(debut, pos - debut);
        while (!nom.isEmpty() && nom.front().unicode() <= 32) nom = nom.mid(1);
        while (!nom.isEmpty() && nom.back().unicode() <= 32) nom.chop(1);
        ++pos;
        while (pos < fin && AValeur[pos] == u' ') ++pos;
        const qsizetype debutValeur = pos;
        while (pos < fin && AValeur[pos] != u'\0' && AValeur[pos] != u'"' && AValeur[pos] != u';') ++pos;
        DecoderAttribut(nom, AIndiceAttribut, AValeur.mid(debutValeur, pos - debutValeur));
        // Another declaration can follow only after a semicolon; a quote or the end finishes the
        // attribute.
        if (pos >= fin || AValeur[pos] != u';') return;
        ++pos;
    }
}

void THtmlContent::DecoderDeclarationStyle(QStringView ANomPropriete, QStringView AValeur)
{
    const int32_t p = ChercherNomMinuscules(HtmlNoms::ProprietesStyle, ANomPropriete);
    // The value is lowered once here, so the property readers compare against lower-case words.
    // The temporary lives until the end of the statement, which keeps the view valid during the
    // call. The call is virtual, so a block also gets its own properties.
    if (p >= 0) DecoderProprieteStyle(p, TMinuscules(AValeur).Vue());
}

// Handles what inline and block nodes share; both overrides call it first and then run their own
// switch. AttrStyle is left to them, because each decides from its tag whether styles apply.
void THtmlContent::DecoderAttribut(QStringView, int32_t AIndiceAttribut, QStringView AValeur)
{
    switch (AIndiceAttribut) {
    case AttrId: FId = AValeur.toString(); break;
    case AttrTObject:
        // A lookup that finds nothing leaves FNodeData as it was.
        if (FDocument)
            if (TObject* o = FDocument->ObjetNoeud(AValeur)) FNodeData = o;
        break;
    case AttrBorder: {
        const int32_t n = LireEntierPositif(AValeur);
        // Zero or unreadable text leaves the border alone. Otherwise the four sides become solid
        // in the theme colour, with a scaled width: "2" at a ratio of 1.5 gives 3 pixels.
        if (n > 0) {
            EncadrementEcrit().BorderPixels.Elements.fill(Tronquer(n * RatioPolice()));
            EncadrementEcrit().BorderStyles.Elements.fill(TPenStyle::psSolid);
            EncadrementEcrit().BorderColors.Elements.fill(CouleurBordure());
            EncadrementEcrit().MarquerBorduresTheme(true);
        }
        break;
    }
    case AttrTitle: FTitle = AValeur.toString(); break;
    case AttrClass:
        FClass = AValeur.toString();
        // FClass is set before the handler is called, so the handler sees the new class on the
        // node. It runs during decoding, when later attributes have not been read yet.
        if (FDocument && FDocument->OnDecodeClass) FDocument->OnDecodeClass(FClass, this);
        break;
    case AttrOnClick: FOnClick = AValeur.toString(); break;
    case AttrOnMouseOver: FOnMouseOver = AValeur.toString(); break;
    case AttrOnMouseOut: FOnMouseOut = AValeur.toString(); break;
    case AttrHidden: FHidden = true; break;
    case AttrOverrideFtSize: FOverrideFtSize = true; break;
    case AttrTag: {
        // Not an integer: the attribute is ignored.
        int64_t v = 0;
        if (TryStrToInt64(AValeur, v)) FNodeTag = v;
        break;
    }
    default: break;
    }
}

// Returns true when the property is known here, even if its value could not be read, and false to
// let THtmlBlock try its own. Since unknown words leave the fields unchanged, a bad declaration
// keeps the earlier setting. The value is expected in lower case.
bool THtmlContent::DecoderProprieteStyle(int32_t AIndicePropriete, QStringView AValeur)
{
    using B = TypeBorder;
    int32_t inutile = 0;
    switch (AIndicePropriete) {
    case pFontFamily: {
        QString t = AValeur.toString();
        // Drops the quotes and keeps the first name of the list: "'arial', sans-serif" gives
        // arial.
        t.remove(u'\'');
        FftName = t.section(u',', 0, 0);
        return true;
    }
    case pFontSize: {
        HeriterStyles();
        FAttrDecoded = true;
        // The position in the word table decides: a word with an entry in PasTaillePolice sets the
        // step, positions 7 and 8 move the present step down or up by one, and -1 means that the
        // text is to be read as a length.
        const int32_t k = ChercherNom(HtmlNoms::TaillePolice, AValeur);
        if (k >= 0 && k < int32_t(HtmlNoms::PasTaillePolice.size()))
            FDeltaFtSize = HtmlNoms::PasTaillePolice[std::size_t(k)];
        else if (k == 7)
            --FDeltaFtSize;
        else if (k == 8)
            ++FDeltaFtSize;
        else if (k < 0) {
            int32_t px = 0;
            // Points are stored as written and pixels after scaling, with FFtUnit telling them
            // apart. At a ratio of 1.25, "12pt" stores 12 and "12px" stores 15.
            switch (LireLongueur(AValeur, px, inutile, false)) {
            case TypeParamUnit::puPt:
                FftSize = LireEntierPositif(AValeur);
                FFtUnit = TypeParamUnit::puPt;
                break;
            case TypeParamUnit::puPx:
                FftSize = px;
                FFtUnit = TypeParamUnit::puPx;
                break;
            default: FFtUnit = TypeParamUnit::puNotDefined; break;
            }
        }
        return true;
    }
    case pFontStyle:
        if (ValeurMotCle(HtmlNoms::StylePolice, AValeur, FFontStyle)) {
            // FFontStyle records the word and FftStyles the flag of the font; the two are changed
            // together so that they agree.
            if (FFontStyle == TypeFontStyle::ftsItalic || FFontStyle == TypeFontStyle::ftsOblique)
                FftStyles.Inclure(TFontStyle::fsItalic);
            else if (FFontStyle == TypeFontStyle::ftsNormal || FFontStyle == TypeFontStyle::ftsNone)
                FftStyles.Exclure(TFontStyle::fsItalic);
        }
        return true;
    case pFontWeight: {
        if (ValeurMotCle(HtmlNoms::GraissePolice, AValeur, FFontWeight)) {
            if (FFontWeight == TypeFontWeight::fwBold || FFontWeight == TypeFontWeight::fwBolder)
                FftStyles.Inclure(TFontStyle::fsBold);
            else if (FFontWeight == TypeFontWeight::fwNormal || FFontWeight == TypeFontWeight::fwLighter)
                FftStyles.Exclure(TFontStyle::fsBold);
        } else if (int32_t n = 0; TryStrToInt(AValeur, n)) {
            // Numeric weights are reduced to two: 700 becomes bold, while 400 and below become
            // normal.
            FFontWeight = n > 400 ? TypeFontWeight::fwBold : TypeFontWeight::fwNormal;
            if (n > 400) FftStyles.Inclure(TFontStyle::fsBold);
            else FftStyles.Exclure(TFontStyle::fsBold);
        }
        return true;
    }
    case pTextDecoration: {
        TypeTextDeco d;
        if (ValeurMotCle(HtmlNoms::DecorationTexte, AValeur, d)) {
            // Inherit excludes the other decorations: it replaces the set, and any other word
            // takes it out again.
            if (d == TypeTextDeco::tdInherit) {
                FTextDeco = {TypeTextDeco::tdInherit};
            } else {
                // Underline and strike-out add up over successive declarations; another word, such
                // as none, clears both flags.
                if (d == TypeTextDeco::tdUnderline) FftStyles.Inclure(TFontStyle::fsUnderline);
                else if (d == TypeTextDeco::tdLineThrough) FftStyles.Inclure(TFontStyle::fsStrikeOut);
                else FftStyles.Exclure(TFontStyle::fsUnderline).Exclure(TFontStyle::fsStrikeOut);
                FTextDeco.Exclure(TypeTextDeco::tdInherit).Inclure(d);
            }
        }
        return true;
    }
    case pTextAlign: ValeurMotCle(HtmlNoms::AlignementH, AValeur, FHAlign); return true;
    case pVerticalAlign: ValeurMotCle(HtmlNoms::AlignementV, AValeur, FVAlign); return true;
    case pColor: {
        const TColor defaut = FDocument ? FDocument->ColorFont() : clWindowText;
        CouleurDepuisTexte(AValeur, FColors[TypeFontColorStyle::fcsFont], defaut);
        return true;
    }
    case pBackgroundColor: CouleurDepuisTexte(AValeur, FColors[TypeFontColorStyle::fcsBkg], clNone); return true;
    case pWidth:
    case pHeight: {
        // Width and height share this code through references to the field pair concerned. A value
        // without a unit changes neither of them.
        int32_t& px = AIndicePropriete == pWidth ? FWidth : FHeight;
        int32_t& pc = AIndicePropriete == pWidth ? FWidthPerCent : FHeightPerCent;
        LireLongueur(AValeur, px, pc, false);
        // The sign is dropped, with the same guard as in LireEntierPositif for the one value that
        // has no positive counterpart.
        px = px == INT32_MIN ? INT32_MAX : std::abs(px);
        pc = pc == INT32_MIN ? INT32_MAX : std::abs(pc);
        return true;
    }
    case pBorderWidth: {
        // LireBoite needs somewhere to put percentages, but border widths are kept in pixels only,
        // so these are discarded.
        TRect pourcentages;
        LireBoite(AValeur, EncadrementEcrit().BorderPixels, pourcentages);
        return true;
    }
    case pBorderStyle: {
        TPenStyle s;
        if (LireStyleBordure(AValeur, s)) EncadrementEcrit().BorderStyles.Elements.fill(s);
        return true;
    }
    case pBorderColor: {
        TBoiteNoeud& b = EncadrementEcrit();
        // The box is marked as using theme colours when the text gave no usable colour.
        b.MarquerBorduresTheme(!CouleursBordureDepuisTexte(AValeur, b.BorderColors, CouleurBordure()));
        return true;
    }
    case pBorderRadius: {
        int32_t px = FBorderRadius, pc = 0;
        const TypeParamUnit u = LireLongueur(AValeur, px, pc, true);
        FBorderRadius = u == TypeParamUnit::puPerCent ? pc : px;
        return true;
    }
    case pOutlineWidth: {
        TRect pourcentages;
        LireBoite(AValeur, EncadrementEcrit().OutlinePixels, pourcentages);
        return true;
    }
    case pOutlineStyle: LireStyleBordure(AValeur, EncadrementEcrit().OutlineStyles[B::bTop]); return true;
    case pOutlineColor: {
        TBoiteNoeud& b = EncadrementEcrit();
        b.MarquerTheme(TBoiteNoeud::BitContour, !CouleursBordureDepuisTexte(AValeur, b.OutlineColors, CouleurBordure()));
        return true;
    }
    case pOutline: {
        TBoiteNoeud& b = EncadrementEcrit();
        bool theme = false;
        LireBordure(AValeur, b.OutlinePixels, b.OutlineStyles, b.OutlineColors, theme);
        b.MarquerTheme(TBoiteNoeud::BitContour, theme);
        return true;
    }
    case pMargin: LireBoite(AValeur, EncadrementEcrit().MarginPixels, EncadrementEcrit().MarginPerCent); return true;
    case pPadding: LireBoite(AValeur, EncadrementEcrit().PaddingPixels, EncadrementEcrit().PaddingPerCent); return true;
    // Bare numbers are accepted for each side, so that "margin-left:0" really writes 0; otherwise
    // it would be ignored and the former margin would stay.
    case pMarginLeft: LireLongueur(AValeur, EncadrementEcrit().MarginPixels[B::bLeft], EncadrementEcrit().MarginPerCent.Left, true); return true;
    case pMarginTop: LireLongueur(AValeur, EncadrementEcrit().MarginPixels[B::bTop], EncadrementEcrit().MarginPerCent.Top, true); return true;
    case pMarginRight: LireLongueur(AValeur, EncadrementEcrit().MarginPixels[B::bRight], EncadrementEcrit().MarginPerCent.Right, true); return true;
    case pMarginBottom: LireLongueur(AValeur, EncadrementEcrit().MarginPixels[B::bBottom], EncadrementEcrit().MarginPerCent.Bottom, true); return true;
    case pPaddingLeft: LireLongueur(AValeur, EncadrementEcrit().PaddingPixels[B::bLeft], EncadrementEcrit().PaddingPerCent.Left, true); return true;
    case pPaddingTop: LireLongueur(AValeur, EncadrementEcrit().PaddingPixels[B::bTop], EncadrementEcrit().PaddingPerCent.Top, true); return true;
    case pPaddingRight: LireLongueur(AValeur, EncadrementEcrit().PaddingPixels[B::bRight], EncadrementEcrit().PaddingPerCent.Right, true); return true;
    case pPaddingBottom:
        LireLongueur(AValeur, EncadrementEcrit().PaddingPixels[B::bBottom], EncadrementEcrit().PaddingPerCent.Bottom, true);
        return true;
    case pBorder: {
        TBoiteNoeud& b = EncadrementEcrit();
        bool theme = false;
        LireBordure(AValeur, b.BorderPixels, b.BorderStyles, b.BorderColors, theme);
        b.MarquerBorduresTheme(theme);
        return true;
    }
    case pBorderLeft:
    case pBorderTop:
    case pBorderRight:
    case pBorderBottom: {
        const B cote = AIndicePropriete == pBorderLeft  ? B::bLeft
                       : AIndicePropriete == pBorderTop ? B::bTop
                       : AIndicePropriete == pBorderRight ? B::bRight
                                                          : B::bBottom;
        bool theme = false;
        // LireBordureCote writes straight into the side's fields. The theme mark is updated only
        // on success, because on failure the colour has not changed either.
        if (LireBordureCote(AValeur, EncadrementEcrit().BorderPixels[cote], EncadrementEcrit().BorderStyles[cote],
                            EncadrementEcrit().BorderColors[cote], theme))
            EncadrementEcrit().MarquerTheme(Ordinal(cote), theme);
        return true;
    }
    case pTextShadow: {
        // Tested before anything else, because the code below would read "none" as an offset and
        // switch the shadow on.
        if (AValeur.contains(u"none")) {
            FShadowText = TypeOnOffNot::SetOff;
            return true;
        }
        FShadowText = TypeOnOffNot::SetOn;
        const std::vector<QStringView> parties = Parties(AValeur);
        // Offsets that are not given count as zero, and units are skipped by LireEntier: "2px 3px
        // red" gives 2 and 3.
        FShadowSize = {parties.size() > 0 ? LireEntier(parties[0], 0) : 0,
                       parties.size() > 1 ? LireEntier(parties[1], 0) : 0};
        FShadowClr = clBlack;
        if (parties.size() > 2) {
            // The colour is everything from the third part onwards, since a form such as "rgb(1,
            // 2, 3)" contains spaces and would be cut by Parties. The subtraction is valid because
            // the parts point into AValeur.
            const qsizetype debut = parties[2].data() - AValeur.data();
            CouleurDepuisTexte(RognerChaine(AValeur.mid(debut)), FShadowClr, clBlack);
        }
        return true;
    }
    case pOverflow: ValeurMotCle(HtmlNoms::Debordement, AValeur, FOverflowAttribute); return true;
    case pTextOverflow: ValeurMotCle(HtmlNoms::DebordementTexte, AValeur, FTxtOverflowAttribute); return true;
    case pWhiteSpace: ValeurMotCle(HtmlNoms::Blancs, AValeur, FWhiteSpace); return true;
    default: return false;
    }
}

// Called after the address and again after the class, because the markup may give them in either
// order and the look of a link depends on both.
void THtmlInLine::AppliquerStyleLienSiBesoin()
{
    AppliquerStyleLien(FftStyles, FColors[TypeFontColorStyle::fcsFont], FUrlType, FURL.Texte(),
                       FDocument ? FDocument->DisabledTextColor() : clGrayText);
}

// ---- THtmlInLine -----------------------------------------------------------------------------

THtmlInLine::THtmlInLine() = default;
THtmlInLine::~THtmlInLine() = default;

// Text and input nodes refuse children outright, without the base check that throws when there is
// no document.
bool THtmlInLine::AccepteEnfants() const
{
    if (FInLineType == TypeHtmlInLine::hiText || FInLineType == TypeHtmlInLine::hiInput)
        return false;
    return THtmlContent::AccepteEnfants();
}

// A text area takes text only. Another type returns null instead of throwing, so callers that may
// be inside a text area must test the result.
THtmlContent* THtmlInLine::AddInlineChild(TypeHtmlInLine AInLineType)
{
    if (FInLineType == TypeHtmlInLine::hiTextArea && AInLineType != TypeHtmlInLine::hiText)
        return nullptr;
    return THtmlContent::AddInlineChild(AInLineType);
}

QString THtmlInLine::TypeToString() const { return QLatin1StringView(HtmlNoms::InLines[std::size_t(FInLineType)]); }

// Runs after SetParent, so what a tag sets here replaces what was copied from the parent, and
// before its attributes, which can replace it in turn.
void THtmlInLine::AppliquerDefautsBalise()
{
    using I = TypeHtmlInLine;
    switch (FInLineType) {
    case I::hiA:
        // Starts with the document's link type; a class attribute on the link replaces it later.
        if (FDocument) FUrlType = FDocument->UrlType();
        break;
    case I::hiSub: FVAlign = TypeVAlignment::vaAlignBottom; break;
    case I::hiSup: FVAlign = TypeVAlignment::vaAlignTop; break;
    case I::hiStrong:
    case I::hiB:
        FftStyles.Inclure(TFontStyle::fsBold);
        FFontWeight = TypeFontWeight::fwBold;
        break;
    case I::hiEm:
    case I::hiI:
        FftStyles.Inclure(TFontStyle::fsItalic);
        FFontStyle = TypeFontStyle::ftsItalic;
        break;
    case I::hiDfn:
    case I::hiCite:
    case I::hiVar:
    case I::hiAddress:
        FftStyles = {TFontStyle::fsItalic};
        FFontStyle = TypeFontStyle::ftsItalic;
        break;
    case I::hiCode:
    case I::hiKbd:
    case I::hiSamp:
    case I::hiPre: FftName = QStringLiteral("Courier New"); break;
    case I::hiHr: FColors[TypeFontColorStyle::fcsFrame] = cl3DDkShadow; break;
    case I::hiDel: FftStyles = {TFontStyle::fsStrikeOut}; break;
    case I::hiIns: FftStyles = {TFontStyle::fsUnderline}; break;
    case I::hiMark: FColors[TypeFontColorStyle::fcsBkg] = TColor(0x0000FFFF); break;
    case I::hiInput: EncadrementEcrit().BorderPixels.Elements.fill(1); break;
    default: break;
    }
}

// Chooses the drawing routine from the tag. A tag without a routine of its own is drawn as a plain
// container.
void THtmlInLine::InitDrawFunc()
{
    using I = TypeHtmlInLine;
    using R = TypeRoutineDessin;
    switch (FInLineType) {
    case I::hiText: FDrawFunc = R::rdDrawText; break;
    case I::hiBr: FDrawFunc = R::rdDrawBr; break;
    case I::hiHr: FDrawFunc = R::rdDrawHr; break;
    case I::hiInput: FDrawFunc = R::rdDrawInput; break;
    case I::hiSelect: FDrawFunc = R::rdDrawSelect; break;
    case I::hiTextArea: FDrawFunc = R::rdDrawTextArea; break;
    case I::hiImg: FDrawFunc = R::rdDrawImg; break;
    case I::hiOrnaFont: FDrawFunc = R::rdDrawOrnaFont; break;
    default: FDrawFunc = R::rdDrawInlineContainer; break;
    }
}

void THtmlInLine::DecoderAttribut(QStringView ANomPropriete, int32_t AIndiceAttribut, QStringView AValeur)
{
    THtmlContent::DecoderAttribut(ANomPropriete, AIndiceAttribut, AValeur);
    using I = TypeHtmlInLine;
    switch (AIndiceAttribut) {
    case AttrStyle: {
        // Tags that accept a style attribute; on the others it is ignored.
        static constexpr TypeHtmlsInLine styles{I::hiSpan,   I::hiA,          I::hiHr,  I::hiInput, I::hiSelect,
                                                I::hiTextArea, I::hiPre,       I::hiImg, I::hiOrnaFont};
        if (styles.Contient(FInLineType)) DecoderDeclarationStyle(ANomPropriete, AValeur);
        break;
    }
    case AttrHref:
        if (FInLineType != I::hiA) break;
        // The address is kept unescaped, so "&amp;" in the markup becomes "&".
        FURL = DesechapperXml(AValeur.toString(), false);
        if (!FURL.isEmpty()) AppliquerStyleLienSiBesoin();
        break;
    case AttrClass:
        if (FInLineType != I::hiA) break;
        FUrlType = LireTypeUrl(AValeur);
        AppliquerStyleLienSiBesoin();
        break;
    case AttrType:
        // The type is stored first, whatever the alignment. The input then goes to the right only
        // if nothing has set an alignment yet, so an explicit one read earlier is kept.
        if (FInLineType == I::hiInput && ValeurMotCle(HtmlNoms::TypeSaisie, AValeur, FInputAttribute) &&
            FHAlign == TypeHAlignment::haInherit)
            FHAlign = TypeHAlignment::haRight;
        break;
    case AttrValue:
        FValue = AValeur.toString();
        // The shortened copy was made from the former value; Value rebuilds it when next asked.
        FMaxLValueValide = false;
        break;
    // The mere presence of the attribute counts, as for HTML boolean attributes; its value is not
    // read.
    case AttrChecked: FChecked = true; break;
    case AttrDisabled: FDisabled = true; break;
    case AttrDown: FDown = true; break;
    case AttrReadOnly: FReadOnly = true; break;
    case AttrName: FName = AValeur.toString(); break;
    case AttrRows: FRows = LireEntierPositif(AValeur); break;
    case AttrCols: FCols = LireEntierPositif(AValeur); break;
    case AttrMaxLength:
        FMaxLength = LireEntierPositif(AValeur);
        FMaxLValueValide = false;
        break;
    case AttrSize: FInputSize = LireEntierPositif(AValeur); break;
    case AttrSrc:
        if (FInLineType == I::hiImg) DecoderImageIncorporee(AValeur);
        break;
    case AttrResourceId:
        FResourceId = AValeur.toString();
        DecoderImageRessource();
        break;
    case AttrOrnaCode:
        // Only the first UTF-16 unit is used as the code.
        if (!AValeur.isEmpty()) FOrnaCode = AValeur[0].unicode();
        break;
    case AttrOrnaSup: FOrnaSuperPos = OrnaSuperpositionDepuisNom(AValeur).value_or(TypeOrnaFontSuperposition::fsNone); break;
    case AttrOrnaSupTxt: FOrnaStateText = AValeur.toString(); break;
    case AttrOrnaSupClr: FOrnaSupClr = OrnaCouleurDepuisNom(AValeur).value_or(TypeOrnaFontColor::fcNone); break;
    default: break;
    }
}

void THtmlInLine::DecoderImageIncorporee(QStringView AValeur)
{
    // The former pictures go first, so each early return below leaves the node without an embedded
    // picture rather than with an outdated one.
    FWicImg.reset();
    FBmp.reset();
    // The size is checked on the encoded text, before any copy is made or decoding begins.
    if (AValeur.size() > THtmlDocument::TailleMaxImageIncorporee)
        return;
    QString valeur = AValeur.toString();
    // Long base64 text may be wrapped over several lines, and the strict decoding below would stop
    // at the first line break.
    valeur.remove(u'\r');
    valeur.remove(u'\n');
    // Position of the matching prefix in PrefixesImage. It also selects the reader below, so the
    // order of that table matters.
    int32_t indice = -1;
    for (std::size_t i = 0; i < HtmlNoms::PrefixesImage.size(); ++i)
        if (valeur.startsWith(QLatin1StringView(HtmlNoms::PrefixesImage[i]))) {
            indice = int32_t(i);
            break;
        }
    if (indice < 0)
        return;
    // Decodes what follows the prefix. A character outside the base64 alphabet makes the whole
    // result invalid instead of being skipped.
    const auto decode = QByteArray::fromBase64Encoding(
        QStringView(valeur).mid(qstrlen(HtmlNoms::PrefixesImage[std::size_t(indice)])).toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decode)
        return;
    QImage image;
    if (indice <= 3) {
        if (LireImageBornee(*decode, QByteArray(), image) && !image.isNull() && image.width() > 0 && image.height() > 0)
            FWicImg = std::make_unique<TGraphic>(image, QByteArrayLiteral("PNG"));
    } else if (indice == 4) {
        if (LireImageBornee(*decode, QByteArrayLiteral("BMP"), image) && !image.isNull() && image.width() > 0 &&
            image.height() > 0) {
            // The bottom-left pixel gives the colour to make transparent. The size tests above
            // ensure that this pixel exists.
            RendreCouleurTransparente(image, image.pixel(0, image.height() - 1));
            FBmp = std::make_unique<TGraphic>(image, QByteArrayLiteral("BMP"));
            FBmp->SetTransparent(true);
        }
    }
    // Metafiles have no reader on this platform: no picture.
}

void THtmlInLine::DecoderImageRessource()
{
    FPng = nullptr;
    FJpg.reset();
    FBmp.reset();
    // Tries PNG first, then JPEG, then bitmap. The last two report a missing resource by an
    // exception, which is absorbed here: the node simply has no picture.
    if (QFile::exists(CheminRessourcePng(FResourceId))) {
        RefPtr<IGestionCacheImages> cache;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(cache) && cache) {
            FPng = cache->GetImage(FResourceId);
        } else {
            // Without the cache the node keeps its own copy.
            std::unique_ptr<TVWPngImage> png = ChargerPngRessource(FResourceId);
            FBmp = std::make_unique<TGraphic>(png->Image(), QByteArrayLiteral("PNG"));
        }
    } else {
        try {
            FJpg = ChargerJpegRessource(FResourceId);
        } catch (const Exception&) {
            try {
                FBmp = ChargerBitmapRessource(FResourceId);
            } catch (const Exception&) {
            }
        }
    }
    // For printing, the cached PNG is replaced by a bitmap prepared with the window colour. FPng
    // is cleared afterwards so that a single source remains.
    if (FPng && FDocument && FDocument->DrawOptions().Contient(THtmlDocument::TypeDrawOption::doPrintMode)) {
        FBmp = std::make_unique<TGraphic>();
        FPng->InitTransparentBitmap(*FBmp, FDocument->WindowColor());
        FPng = nullptr;
    }
}

QString THtmlInLine::DebugLine(bool AParentTree) const
{
    QString r = THtmlContent::DebugLine(AParentTree);
    if (!FURL.isEmpty()) r += u' ' + Format(QStringLiteral(" => @%s"), FURL.Texte());
    if (!FClearText.isEmpty()) r += u' ' + FClearText;
    return r;
}

QString THtmlInLine::InfosToString() const
{
    QString r = THtmlContent::InfosToString();
    if (!FName.isEmpty()) r += Format(QStringLiteral(", name=%s"), FName.Texte());
    if (!FValue.isEmpty()) r += Format(QStringLiteral(", value=%s"), FValue.Texte());
    // The two states are shown only for the inputs that can be checked.
    if (FInLineType == TypeHtmlInLine::hiInput &&
        (FInputAttribute == TypeInputAttribute::iaCheckbox || FInputAttribute == TypeInputAttribute::iaRadio ||
         FInputAttribute == TypeInputAttribute::iaToggleSwitch))
        r += Format(QStringLiteral(", checked=%d, disabled=%d"), int(FChecked), int(FDisabled));
    return r;
}

// Returns the value cut to FMaxLength, where zero or less means no limit: "abcdef" with a limit of
// 4 gives "abcd". The cut copy is cached, so code that changes FValue or FMaxLength must reset
// FMaxLValueValide.
QString THtmlInLine::Value() const
{
    if (FMaxLength <= 0) return FValue.Texte();
    if (!FMaxLValueValide) {
        FMaxLValue = FValue.Texte().left(FMaxLength);
        FMaxLValueValide = true;
    }
    return FMaxLValue.Texte();
}

// Acts on input nodes only and does nothing more when the value is the same. FContentModified is
// set here but not when the markup is decoded, so it marks a change made after loading.
void THtmlInLine::SetValue(const QString& AValeur)
{
    Modifie();
    if (FInLineType != TypeHtmlInLine::hiInput || AValeur == FValue) return;
    FValue = AValeur;
    FMaxLValueValide = false;
    FContentModified = true;
}

// A document that is disabled disables its nodes too, so this can stay true after
// SetDisabled(false), which changes only the node's own flag.
bool THtmlInLine::Disabled() const { return FDisabled || (FDocument && !FDocument->VCLEnabled()); }

void THtmlInLine::SetDisabled(bool AValeur)
{
    Modifie();
    if (FInLineType != TypeHtmlInLine::hiInput || AValeur == FDisabled) return;
    FDisabled = AValeur;
    FContentModified = true;
}

void THtmlInLine::SetDown(bool AValeur)
{
    Modifie();
    if (FInLineType != TypeHtmlInLine::hiInput || AValeur == FDown) return;
    FDown = AValeur;
    FContentModified = true;
}

void THtmlInLine::SetChecked(bool AValeur)
{
    Modifie();
    if (FInLineType != TypeHtmlInLine::hiInput || AValeur == FChecked) return;
    FChecked = AValeur;
    FContentModified = true;
}

// Collects the text depth first, in document order, each node before its children. Block children
// are skipped together with everything below them.
void THtmlInLine::AjouterTexte(QString& AResultat) const
{
    for (const auto& e : FChildNodes)
        if (e->EstInLine()) {
            const auto* i = static_cast<const THtmlInLine*>(e.get());
            AResultat += i->FClearText;
            i->AjouterTexte(AResultat);
        }
}

QString THtmlInLine::ClearText() const
{
    using I = TypeHtmlInLine;
    switch (FInLineType) {
    case I::hiSpan: {
        QString r;
        AjouterTexte(r);
        return r;
    }
    case I::hiText:
    case I::hiSelect:
    case I::hiOption: return FClearText;
    case I::hiTextArea: {
        QString r = FClearText;
        AjouterTexte(r);
        // Lines are separated inside by a single carriage return, as SetClearText leaves them, and
        // are given back with the usual pair.
        return r.replace(QChar(u'\r'), QStringLiteral("\r\n"));
    }
    default: return QString();
    }
}

void THtmlInLine::SetClearText(const QString& ATexte)
{
    Modifie();
    using I = TypeHtmlInLine;
    QString t = ATexte;
    switch (FInLineType) {
    case I::hiSpan:
        // Changes the first text node among the direct children and leaves the others as they are.
        // A span without one stays unchanged.
        for (const auto& e : FChildNodes)
            if (THtmlDocument::TestInLineType(e.get(), {I::hiText})) {
                static_cast<THtmlInLine*>(e.get())->FClearText = ATexte;
                break;
            }
        break;
    case I::hiText:
    case I::hiSelect:
        ::SupprimerCaracteres(t, u"\t\n\r", false);
        FClearText = t;
        break;
    case I::hiInput:
        // Other kinds of input keep their value, since the text is meaningful only in a text
        // field.
        if (FInputAttribute == TypeInputAttribute::iaText) {
            ::SupprimerCaracteres(t, u"\t\n\r", true);
            FValue = t;
            FMaxLValueValide = false;
        }
        break;
    case I::hiTextArea: {
        // The former text lives in child nodes, so these are removed before the new text is added.
        // The carriage return is left out of the characters passed just below, because ClearText
        // needs it to rebuild the line ends.
        DetruireEnfants();
        ::SupprimerCaracteres(t, u"\t\n", true);
        if (!t.isEmpty()) {
            // AddInlineChild throws on a closed node, so the text area is opened just long enough
            // to receive its text. An empty text creates no child.
            FState = TypeBlockState::opened;
            static_cast<THtmlInLine*>(AddInlineChild(I::hiText))->FClearText = t;
            FState = TypeBlockState::closed;
        }
        break;
    }
    default: break;
    }
}

// ---- THtmlBlock ------------------------------------------------------------------------------

THtmlBlock::THtmlBlock() { FGenre = TypeGenreNoeud::gnBloc; }
THtmlBlock::~THtmlBlock() = default;

THtmlContent* THtmlBlock::AddBlockChild(TypeHtmlBlock ABlockType)
{
    if (!AccepteEnfants())
        throw Exception(LoadResString(SAjoutNoeudInterdit));
    auto n = std::make_unique<THtmlBlock>();
    // Same order as in AddInlineChild: parent, type and document come before the defaults, so that
    // these can replace what was inherited.
    n->SetParent(this);
    n->FBlockType = ABlockType;
    n->FDocument = FDocument;
    n->AppliquerDefautsBalise();
    return AttacherEnfant(std::move(n));
}

QString THtmlBlock::TypeToString() const { return QLatin1StringView(HtmlNoms::Blocs[std::size_t(FBlockType)]); }

void THtmlBlock::AppliquerDefautsBalise()
{
    using H = TypeHtmlBlock;
    switch (FBlockType) {
    case H::hbTh:
    case H::hbCaption: FHAlign = TypeHAlignment::haCenter; break;
    case H::hbH1:
    case H::hbH2:
    case H::hbH3:
    case H::hbH4:
    case H::hbH5:
    case H::hbH6: {
        // Size steps for h1 to h6, indexed by the distance from hbH1: hbH3 is at 2 and gets 4.
        // This needs the six values to be consecutive in the enum.
        static constexpr int32_t pas[] = {8, 6, 4, 2, 1, 0};
        FftStyles = {TFontStyle::fsBold};
        FDeltaFtSize = pas[Ordinal(FBlockType) - Ordinal(H::hbH1)];
        break;
    }
    case H::hbFieldSet:
        // A field set has a frame even without any style; a border or padding declaration decoded
        // later replaces these values.
        EncadrementEcrit().BorderStyles.Elements.fill(TPenStyle::psSolid);
        EncadrementEcrit().BorderColors.Elements.fill(CouleurBordure());
        EncadrementEcrit().MarquerBorduresTheme(true);
        EncadrementEcrit().BorderPixels.Elements.fill(1);
        EncadrementEcrit().PaddingPixels[TypeBorder::bTop] = 7;
        EncadrementEcrit().PaddingPixels[TypeBorder::bRight] = 0;
        EncadrementEcrit().PaddingPixels[TypeBorder::bBottom] = 7;
        EncadrementEcrit().PaddingPixels[TypeBorder::bLeft] = 7;
        break;
    default: break;
    }
}

void THtmlBlock::InitDrawFunc()
{
    using H = TypeHtmlBlock;
    using R = TypeRoutineDessin;
    switch (FBlockType) {
    case H::hbDiv:
    case H::hbP: FDrawFunc = R::rdDrawBlock; break;
    case H::hbTable: FDrawFunc = R::rdDrawTable; break;
    case H::hbH1:
    case H::hbH2:
    case H::hbH3:
    case H::hbH4:
    case H::hbH5:
    case H::hbH6: FDrawFunc = R::rdDrawHeading; break;
    case H::hbUl:
    case H::hbOl: FDrawFunc = R::rdDrawList; break;
    case H::hbLi: FDrawFunc = R::rdDrawListItem; break;
    case H::hbBlockquote: FDrawFunc = R::rdDrawBlockquote; break;
    case H::hbFieldSet: FDrawFunc = R::rdDrawFieldSet; break;
    case H::hbCaption: FDrawFunc = R::rdDrawCaption; break;
    // Tags without a routine of their own, such as table headers, get rdAucune.
    default: FDrawFunc = R::rdAucune; break;
    }
}

void THtmlBlock::DecoderAttribut(QStringView ANomPropriete, int32_t AIndiceAttribut, QStringView AValeur)
{
    THtmlContent::DecoderAttribut(ANomPropriete, AIndiceAttribut, AValeur);
    using H = TypeHtmlBlock;
    switch (AIndiceAttribut) {
    case AttrStyle: {
        // Blocks work the opposite way from inline nodes: a style is accepted except on the tags
        // listed here.
        static constexpr TypeHtmlsBlock sansStyle{H::hbHead, H::hbMeta, H::hbScript, H::hbLink, H::hbCaption};
        if (!sansStyle.Contient(FBlockType)) DecoderDeclarationStyle(ANomPropriete, AValeur);
        break;
    }
    case AttrType:
        if (FBlockType == H::hbUl) ValeurMotCle(HtmlNoms::TypeListe, AValeur, FUlAttribute);
        else if (FBlockType == H::hbOl) ValeurMotCle(HtmlNoms::TypeListeOrdonnee, AValeur, FOlAttribute);
        break;
    case AttrRowSpan:
    case AttrColSpan: {
        // Spans of 0 and 1 are both stored as 0, which stands for an ordinary cell; "3" is stored
        // as 3.
        const int32_t n = LireEntierPositif(AValeur);
        (AIndiceAttribut == AttrRowSpan ? FRowSpan : FColSpan) = n <= 1 ? 0 : n;
        break;
    }
    case AttrCellPadding: FCellPadding = LireEntierPositif(AValeur); break;
    default: break;
    }
}

bool THtmlBlock::DecoderProprieteStyle(int32_t AIndicePropriete, QStringView AValeur)
{
    // The common properties are tried first, and only those the base does not know reach this
    // switch.
    if (THtmlContent::DecoderProprieteStyle(AIndicePropriete, AValeur))
        return true;
    switch (AIndicePropriete) {
    case pLineHeight:
        // A number without a unit is a multiplier: "1.5" sets FLineHFactor to 1.5 and clears the
        // pixel height, which would otherwise remain from an earlier declaration. "20px" goes to
        // FLineHeight instead.
        if (LireLongueur(AValeur, FLineHeight, FLineHPerCent, false) == TypeParamUnit::puNotDefined) {
            FLineHFactor = LireReel(AValeur);
            FLineHeight = 0;
        }
        return true;
    // Writes the same field as the type attribute of a list, so the one decoded last wins.
    case pListStyleType: ValeurMotCle(HtmlNoms::TypeListe, AValeur, FUlAttribute); return true;
    case pTransform: {
        const qsizetype i = AValeur.indexOf(u"rotate(");
        if (i >= 0) FTextAngle = LireEntier(AValeur.mid(i + 7, 3), 0) % 360;
        return true;
    }
    default: return false;
    }
}

// ---- Lookups ---------------------------------------------------------------------------------

std::optional<TypeHtmlInLine> ChercherTypeInLine(QStringView ANom)
{
    // The position in the name table is the enum value. An empty result keeps an unknown tag
    // distinct from the first entry, whose value is 0.
    const int32_t i = ChercherNom(HtmlNoms::InLines, ANom);
    return i < 0 ? std::nullopt : std::optional<TypeHtmlInLine>(TypeHtmlInLine(i));
}

std::optional<TypeHtmlBlock> ChercherTypeBlock(QStringView ANom)
{
    // Works as above on the table of block tags, so a name can be tried as inline and then as
    // block.
    const int32_t i = ChercherNom(HtmlNoms::Blocs, ANom);
    return i < 0 ? std::nullopt : std::optional<TypeHtmlBlock>(TypeHtmlBlock(i));
}
