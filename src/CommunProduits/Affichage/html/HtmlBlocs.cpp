// The draw routines of headings, lists and their items, block quotes, field sets and captions:
// each opens its box where the pen is, places its content, closes the box and draws the borders.
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "serialisation/datetime/Numerotation.h"

#include <algorithm>
#include <functional>

using DetailHtmlContent::Saturer;
using DetailHtmlContent::Tronquer;
using Opt = THtmlDocument::TypeDrawOption;

namespace {

// Subtracts in 64 bits, as the difference of two int32_t coordinates can overflow.
int32_t Largeur(const TRect& R) { return Saturer(int64_t(R.Right) - R.Left); }

// The gap of list markers: a third of the "M" height, made odd so that a bullet has a middle.
int32_t Impair(int32_t AValeur) { return AValeur % 2 == 0 ? AValeur + 1 : AValeur; }

} // namespace

namespace DetailHtmlBlocs {

// Gives the bare number; DessinerMarqueur adds the period. For 4, RomanUpper gives "IV" and
// RomanLower "iv".
QString NumeroListe(int32_t AValeur, TypeOlAttribute AStyle)
{
    switch (AStyle) {
    case TypeOlAttribute::Numeric: return QString::number(AValeur);
    case TypeOlAttribute::ABCUpper: return TNumerotation::IntToTypeNumerotation(AValeur, TypeNumerotation::nABC);
    case TypeOlAttribute::ABCLower:
        return TNumerotation::IntToTypeNumerotation(AValeur, TypeNumerotation::nABC).toLower();
    case TypeOlAttribute::RomanUpper: return TNumerotation::IntToTypeNumerotation(AValeur, TypeNumerotation::NRoman);
    case TypeOlAttribute::RomanLower:
        return TNumerotation::IntToTypeNumerotation(AValeur, TypeNumerotation::NRoman).toLower();
    }
    // Reached when the style holds a value outside the enumerators above; the number is then
    // decimal.
    return QString::number(AValeur);
}

} // namespace DetailHtmlBlocs

// The list state a nested list takes over, given back when it ends: the items of the outer
// list after it keep their own numbers and bullets.
struct THtmlDocument::TEtatListe
{
    // Held as a local of DrawList, so the destructor restores the state on early returns and
    // exceptions too.
    THtmlDocument& D;
    bool OlSequence;
    int32_t Compteur, Reserve;
    THtmlBlock* Liste;
    explicit TEtatListe(THtmlDocument& ADoc)
        : D(ADoc), OlSequence(ADoc.FOlSequence), Compteur(ADoc.FLiCounter), Reserve(ADoc.FLiLeftSpace),
          Liste(ADoc.FCurrentUlOl)
    {
        // Depth counts ordered and unordered lists alike; the outermost list runs at 1 if it
        // starts from 0.
        ++D.FLiIndent;
    }
    ~TEtatListe()
    {
        --D.FLiIndent;
        D.FOlSequence = OlSequence;
        D.FLiCounter = Compteur;
        D.FLiLeftSpace = Reserve;
        D.FCurrentUlOl = Liste;
    }
};

bool THtmlDocument::DrawHeading(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // Even at the top of a line: a heading leaves a blank line above it.
    if (!NewLine(ARect, APos, AMaxX)) return false;
    OpenBlockBox(ABloc, ARect, APos);
    const TRect contenu = ABloc->GetRectContenu(ARect, APos);
    APos = {contenu.Left, contenu.Top};
    const bool fond = BeginBackground(ABloc);
    // Lines are cleared while measuring and left alone while painting.
    if (!IsDrawing()) ABloc->ViderLignes();
    // The children's extent is gathered apart from AMaxX, then merged by RaiseMaxXFromContent,
    // which knows both the content and the outer rectangle.
    int32_t maxEnfants = ARect.Left;
    // The closing line is started just when the children fitted. The box is closed below in either
    // case, so a heading cut by the page still has its rectangle.
    const bool ok = DrawChildNodes(ABloc, contenu, APos, maxEnfants) && NewLine(contenu, APos, AMaxX);
    RaiseMaxXFromContent(AMaxX, maxEnfants, contenu, ARect);
    CloseBlockBox(ABloc, ARect, contenu, APos);
    EndBackground(ABloc, fond, contenu, 0);
    ABloc->TracerBorduresSiBesoin(*FCanvas, APos, AMaxX);
    return ok;
}

// Width reserved for the markers of one list. A bullet list uses the odd gap: a character height
// of 16 gives 5, and 18 gives 6, made 7.
int32_t THtmlDocument::LargeurMarqueurs(const THtmlBlock* AListe)
{
    if (AListe->FBlockType != TypeHtmlBlock::hbOl) return Impair(FDefaultCharHeight / 3);
    int32_t n = 0;
    for (const auto& e : AListe->FChildNodes)
        if (TestBlockType(e.get(), {TypeHtmlBlock::hbLi})) ++n;
    // The count of direct items is also the last number, which stands for the widest one.
    const QString numero = DetailHtmlBlocs::NumeroListe(n, AListe->FOlAttribute);
    int64_t w = MesurerTexte(numero).cx;
    // A Roman number does not widen steadily: "VIII" is wider than the "X" of a ten-item list. The
    // width is doubled to cover this, so 10 becomes 20, then 30 with the factor below.
    if (AListe->FOlAttribute == TypeOlAttribute::RomanUpper || AListe->FOlAttribute == TypeOlAttribute::RomanLower) w *= 2;
    // The extra half leaves room for the period, which was not measured.
    return Tronquer(double(w) * 1.5);
}

bool THtmlDocument::DrawList(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // Comes first, before the state is changed, so that the return on overflow also restores the
    // outer list.
    const TEtatListe etat(*this);
    if (!StartOnFreshLine(ARect, APos, AMaxX)) return false;
    OpenBlockBox(ABloc, ARect, APos);
    // Makes this list the current one and sets its counter to zero. It runs before the children
    // and again before EndBackground, because drawing the children may have advanced the counter.
    const auto commencer = [&] {
        FOlSequence = ABloc->FBlockType == TypeHtmlBlock::hbOl;
        FLiCounter = 0;
        FCurrentUlOl = ABloc;
    };
    commencer();
    FLiLeftSpace = LargeurMarqueurs(ABloc);
    const TRect contenu = ABloc->GetRectContenu(ARect, APos);
    const int32_t h = ABloc->GetTailleDemandee(ARect, false, FMesureM).cy;
    // At least one line must fit, even when no height is requested: with a line of 16 and a lost
    // bottom of 10, the list needs 26 below contenu.Top.
    if (CheckOverflow(contenu.Top, Saturer(int64_t(contenu.Top) + std::max(h, GetLineHeight()) + ABloc->LostBottom()), ARect))
        return false;
    TRect interieur = contenu;
    // The inset applies to the items; the box and the borders keep the full content rectangle.
    interieur.Left = Saturer(int64_t(interieur.Left) + FDefaultCharHeight);
    APos = {interieur.Left, interieur.Top};
    const bool fond = BeginBackground(ABloc);
    if (!IsDrawing()) ABloc->ViderLignes();
    int32_t maxEnfants = ARect.Left;
    const bool ok = DrawChildNodes(ABloc, interieur, APos, maxEnfants);
    RaiseMaxXFromContent(AMaxX, maxEnfants, contenu, ARect);
    CloseBlockBox(ABloc, ARect, contenu, APos);
    // The painting pass numbers the items again from the first.
    commencer();
    EndBackground(ABloc, fond, interieur, 0);
    ABloc->TracerBorduresSiBesoin(*FCanvas, APos, AMaxX);
    return ok;
}

bool THtmlDocument::DrawListItem(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    const TRect contenu = ABloc->GetRectContenu(ARect, APos);
    const int32_t hauteurLigne = GetLineHeight();
    if (CheckOverflow(APos.Y, Saturer(int64_t(APos.Y) + hauteurLigne), ARect)) return false;
    const int32_t ecart = Impair(FDefaultCharHeight / 3);
    int32_t bordMarqueur = Saturer(int64_t(contenu.Left) + FLiLeftSpace);
    if (FOlSequence) {
        bordMarqueur = Saturer(int64_t(bordMarqueur) + ecart);
        // Only the painting counts: a measure may lay an item out several times (a table
        // cell at several widths) or not at all (a kept measure), and it draws no number.
        if (IsDrawing()) ++FLiCounter;
    }
    // Copied now because the marker is painted after the children, and a nested list uses the same
    // counter meanwhile.
    const int32_t numero = FLiCounter;
    const int32_t debutTexte = Saturer(int64_t(bordMarqueur) + ecart);
    const int32_t haut = APos.Y;
    APos.X = debutTexte;
    ABloc->FRects = {TRect{debutTexte, haut, contenu.Right, Saturer(int64_t(haut) + hauteurLigne)}};
    if (!IsDrawing()) ABloc->ViderLignes();
    TRect zone = contenu;
    // In a very narrow cell the text start may pass the right edge; the zone then becomes empty
    // instead of inverted.
    zone.Left = std::min(debutTexte, zone.Right);
    bool ok = DrawChildNodes(ABloc, zone, APos, AMaxX);
    if (ok) {
        // A list at the end of the item has already ended its line, so another one would leave a
        // gap. An empty item still takes a line of its own.
        const bool finParListe = !ABloc->FChildNodes.empty()
            && TestBlockType(ABloc->FChildNodes.back().get(), {TypeHtmlBlock::hbUl, TypeHtmlBlock::hbOl});
        if (ABloc->FChildNodes.empty() || (!finParListe && APos.X != zone.Left)) ok = NewLine(zone, APos, AMaxX);
    }
    if (!ok) return false;
    ABloc->FRects[0].Bottom = APos.Y;
    // Painted after the children, since the search for the first text relies on the rectangles
    // they fill in.
    if (IsDrawing()) DessinerMarqueur(ABloc, haut, hauteurLigne, bordMarqueur, ecart, numero);
    const int32_t bas = Saturer(int64_t(APos.Y) + ABloc->GetMargeBas());
    if (CheckOverflow(APos.Y, bas, ARect)) return false;
    APos = {ARect.Left, bas};
    return true;
}

// Paints the number or bullet so that it ends at ABord. Brush and pen are restored on the way out;
// the font is left as set here.
void THtmlDocument::DessinerMarqueur(THtmlBlock* AItem, int32_t AHaut, int32_t AHauteurLigne, int32_t ABord, int32_t AEcart,
                                     int32_t ANumero)
{
    TCanvas& c = *FCanvas;
    const TBrush brosse = c.Brush;
    const TPen plume = c.Pen;
    if (FOlSequence) {
        ApplyNodeFont(AItem);
        const TypeOlAttribute style = FCurrentUlOl ? FCurrentUlOl->FOlAttribute : TypeOlAttribute::Numeric;
        const QString texte = DetailHtmlBlocs::NumeroListe(ANumero, style) + u'.';
        c.Brush.Style = TBrushStyle::bsClear;
        // Right-aligned, so the periods line up: with ABord at 126, a text 12 wide starts at 114.
        c.TextOut(Saturer(int64_t(ABord) - MesurerTexte(texte).cx), AHaut, texte);
        c.Brush = brosse;
        return;
    }
    // The bullet takes the font of the item's first text.
    const std::function<const THtmlContent*(const THtmlContent*)> premierTexte = [&](const THtmlContent* n) -> const THtmlContent* {
        // Depth first, entering inline nodes and no blocks, so the text of a nested list does not
        // decide the outer bullet. Texts without a rectangle are passed over.
        for (const auto& e : n->FChildNodes) {
            if (TestInLineType(e.get(), {TypeHtmlInLine::hiText}) && !e->FRects.empty()) return e.get();
            if (e->EstInLine())
                if (const THtmlContent* t = premierTexte(e.get())) return t;
        }
        return nullptr;
    };
    if (const THtmlContent* t = premierTexte(AItem)) ApplyNodeFont(t->FParent ? t->FParent : AItem);
    TColor couleur = AItem->ColorFont();
    if (couleur == clNone) couleur = NuancesGris[8];
    c.Brush = {couleur, TBrushStyle::bsSolid};
    c.Pen = {couleur, RealDPISize(1), TPenStyle::psSolid};
    TypeUlAttribute genre = FCurrentUlOl ? FCurrentUlOl->FUlAttribute : TypeUlAttribute::ulNone;
    // Without an explicit bullet, depth picks one: depth 1 gives value 0, depth 5 gives 4 and
    // depth 6 starts again at 0. The cast needs the five bullet kinds to hold the values 0 to 4.
    if (genre == TypeUlAttribute::ulNone) genre = TypeUlAttribute(std::max(0, FLiIndent - 1) % 5);
    // Centres the bullet on the first line: a line of 16 at 40 with a bullet of 5 gives a top of
    // 40 + 11 / 2 = 45.
    const int32_t haut = Saturer(int64_t(AHaut) + (int64_t(AHauteurLigne) - AEcart) / 2);
    const TRect carre{Saturer(int64_t(ABord) - AEcart), haut, ABord, Saturer(int64_t(haut) + AEcart)};
    switch (genre) {
    case TypeUlAttribute::Disc: Ellipse(carre, 0); break;
    case TypeUlAttribute::Circle:
        // With a clear brush the ellipse keeps just its outline, which tells it from the disc.
        c.Brush.Style = TBrushStyle::bsClear;
        Ellipse(carre, 0);
        break;
    case TypeUlAttribute::Square: Rectangle(carre); break;
    case TypeUlAttribute::Dash:
        TracerSymbole(c, Saturer(int64_t(ABord) - AEcart), Saturer(int64_t(AHaut) + AHauteurLigne / 2), AEcart, 3, clBlack,
                      clBlack);
        break;
    case TypeUlAttribute::Arrow:
        TracerSymbole(c, Saturer(int64_t(ABord) - FDefaultCharHeight / 2), Saturer(int64_t(AHaut) + AHauteurLigne / 4),
                      AHauteurLigne / 2, 4, clBlack, clBlack);
        break;
    case TypeUlAttribute::ulNone: break;
    }
    c.Brush = brosse;
    c.Pen = plume;
}

bool THtmlDocument::DrawBlockquote(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    if (!ParagraphSpacing(ABloc, ARect, APos, AMaxX, false)) return false;
    // The indent is three lines on each side. With a line of 16, ARect.Left at 0 and a requested
    // width of 400, the quote runs from 48 to 352; at a width of 80 the right edge would be 32 and
    // is raised to 48.
    const int32_t retrait = Saturer(3 * int64_t(GetLineHeight()));
    APos.X = Saturer(int64_t(ARect.Left) + retrait);
    const TSize demande = ABloc->GetTailleDemandee(ARect, true, FMesureM);
    // The quote stays inside the rectangle it was given: its overflow is then seen.
    const TRect interieur{APos.X, APos.Y,
                          std::max(APos.X, Saturer(int64_t(ARect.Left) + demande.cx - retrait)),
                          Saturer(std::min<int64_t>(int64_t(APos.Y) + demande.cy, ARect.Bottom))};
    const bool fond = BeginBackground(ABloc);
    if (!IsDrawing()) ABloc->ViderLignes();
    int32_t maxEnfants = ARect.Left;
    // The spacing below is skipped when the children did not fit; the result then reports the
    // overflow.
    const bool ok = DrawChildNodes(ABloc, interieur, APos, maxEnfants) && ParagraphSpacing(ABloc, interieur, APos, AMaxX, true);
    RaiseMaxXFromContent(AMaxX, maxEnfants, interieur, ARect);
    CloseBlockBox(ABloc, ARect, interieur, APos);
    EndBackground(ABloc, fond, interieur, 0);
    ABloc->TracerBorduresSiBesoin(*FCanvas, APos, AMaxX);
    return ok;
}

bool THtmlDocument::DrawFieldSet(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    if (!StartOnFreshLine(ARect, APos, AMaxX)) return false;
    OpenBlockBox(ABloc, ARect, APos);
    TRect contenu = ABloc->GetRectContenu(ARect, APos);
    // A legend counts when it is the first child; further down it is drawn by the loop like other
    // children.
    THtmlBlock* legende = !ABloc->FChildNodes.empty() && TestBlockType(ABloc->FChildNodes.front().get(), {TypeHtmlBlock::hbLegend})
        ? static_cast<THtmlBlock*>(ABloc->FChildNodes.front().get())
        : nullptr;
    TRect rectLegende{};
    int32_t hauteurLegende = 0;
    // The legend is measured first: the frame line runs through its middle.
    const auto dessinerLegende = [&](bool AMesure, int32_t& AMax) {
        // The legend is drawn under temporary options, which must be put back even if drawing
        // throws, or the rest of the document would stay in measuring mode.
        const TypeDrawOptions options = FDrawOptions;
        if (AMesure) {
            FDrawOptions.Inclure(Opt::doCalcSize);
            FDrawOptions.Exclure(Opt::doMultiPages);
        }
        // A pen of its own, so that drawing the legend leaves the field set's APos unmoved.
        TPoint p{rectLegende.Left, rectLegende.Top};
        AMax = rectLegende.Left;
        bool r = false;
        try {
            ApplyNodeFont(legende);
            r = DrawBlock(legende, rectLegende, p, AMax);
        } catch (...) {
            FDrawOptions = options;
            throw;
        }
        FDrawOptions = options;
        // The legend used the shared line state and font; both are set back before the contents
        // are placed.
        ResetLine();
        ApplyNodeFont(ABloc);
        return r;
    };
    if (legende) {
        // Needs the second rectangle of FRects, so OpenBlockBox has to run before this.
        rectLegende = {Saturer(int64_t(contenu.Left) + FButtonSpace), ABloc->FRects[1].Top,
                       Saturer(int64_t(contenu.Right) - FButtonSpace), ARect.Bottom};
        if (rectLegende.Right < rectLegende.Left) rectLegende.Right = rectLegende.Left;
        int32_t m = 0;
        if (!dessinerLegende(true, m)) {
            PageBreak(APos.Y);
            return false;
        }
        hauteurLegende = legende->FRects.empty() ? 0 : Saturer(int64_t(legende->FRects[0].Bottom) - legende->FRects[0].Top);
        // The frame moves down by half the legend and the content by all of it: for a height of
        // 16, a frame top of 100 becomes 108 and a content top of 110 becomes 126.
        ABloc->FRects[1].Top = Saturer(int64_t(ABloc->FRects[1].Top) + hauteurLegende / 2);
        contenu.Top = Saturer(int64_t(contenu.Top) + hauteurLegende);
    }
    const int32_t h = ABloc->GetTailleDemandee(ARect, false, FMesureM).cy;
    if (CheckOverflow(APos.Y, Saturer(int64_t(APos.Y) + h + ABloc->LostBottom()), ARect)) return false;
    APos = {contenu.Left, contenu.Top};
    const bool fond = BeginBackground(ABloc);
    if (!IsDrawing()) ABloc->ViderLignes();

    // Each child is drawn even when the one before did not fit; one that did not says the
    // field set is not all there.
    bool ok = true;
    int32_t maxEnfants = ARect.Left;
    ApplyNodeFont(ABloc);
    FIgnoreSpace = true;
    // The loop does not use DrawChildNodes because it goes on after a failure, so it counts the
    // nesting depth itself. Past the limit the children are skipped and ok stays true.
    if (FProfondeurDessin <= ProfondeurMax + 1) {
        ++FProfondeurDessin;
        for (std::size_t k = legende ? 1 : 0; k < ABloc->FChildNodes.size(); ++k) {
            if (!DrawNode(ABloc->FChildNodes[k].get(), contenu, APos, maxEnfants)) ok = false;
            maxEnfants = std::max(maxEnfants, APos.X);
        }
        --FProfondeurDessin;
    }
    RaiseMaxXFromContent(AMaxX, maxEnfants, contenu, ARect);
    if (ok) {
        if (FFirstOfTheLine) APos.X = ARect.Left;
        ok = EndBlockLine(ABloc, contenu, APos, AMaxX);
    }
    CloseBlockBox(ABloc, ARect, contenu, APos);
    // The last argument matches the first index of the loop above: 1 leaves the legend out, as it
    // is painted separately below.
    EndBackground(ABloc, fond, contenu, legende ? 1 : 0);
    if (legende && IsDrawing()) {
        int32_t m = 0;
        // This time painted for real, after the background; m receives the right end of its text.
        dessinerLegende(false, m);
        // One rectangle over the legend's text: the frame line stops behind it.
        const int32_t w = Largeur(rectLegende);
        legende->FRects = {TRect{Saturer(int64_t(rectLegende.Left) + legende->GetMargeGauche(w)), rectLegende.Top,
                                 Saturer(int64_t(m) - legende->GetMargeDroite(w)),
                                 Saturer(int64_t(rectLegende.Top) + hauteurLegende)}};
    }
    // Comes last, because the frame line depends on the legend rectangle just set.
    ABloc->TracerBorduresSiBesoin(*FCanvas, APos, AMaxX);
    return ok;
}

bool THtmlDocument::DrawCaption(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // Cleared here so that the test below sees text of this caption alone: an empty caption ends
    // no line and adds no height for one.
    FTextHappened = false;
    OpenBlockBox(ABloc, ARect, APos);
    if (!IsDrawing()) ABloc->ViderLignes();
    bool ok = DrawChildNodes(ABloc, ARect, APos, AMaxX);
    if (ok && FTextHappened) ok = EndBlockLine(ABloc, ARect, APos, AMaxX);
    // ARect serves as both outer and content rectangle, since the children were placed in it
    // directly.
    CloseBlockBox(ABloc, ARect, ARect, APos);
    return ok;
}
