// The layout and drawing pass of the HTML engine: one walk of the tree places every node where
// the pen has arrived and paints it there (or only measures), with the line machine that every
// draw routine shares, overflow, pages, backgrounds and the dispatch to the tag routines.
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/HtmlTables.h"
#include "CommunProduits/Affichage/html/HtmlCacheDessin.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "core/ResourceString.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <typeinfo>

using DetailHtmlContent::Saturer;
using DetailHtmlContent::Tronquer;
using Opt = THtmlDocument::TypeDrawOption;

VW_RESOURCESTRING(SHtmlContenuNul, "Null content !");
VW_RESOURCESTRING(SHtmlNouvellePage, "new page !");
VW_RESOURCESTRING(SHtmlIndexPage, "Index page incorrect !");
VW_RESOURCESTRING(SHtmlHauteursPages,
                  "Il faut d'abord faire appel à GetPagesHeights avant d'utiliser le mode multi-pages");
VW_RESOURCESTRING(SHtmlDepassementImpression, "Dépassement de taille lors de l'impression !");

namespace {

// FDrawingTime is kept as a fraction of a day, so MettreEnPage divides its milliseconds by this:
// 43.2 ms is stored as 0.0000005.
constexpr double MsParJour = 24.0 * 60 * 60 * 1000;
// A measure is not bounded: its destination reaches as low as 32 bits allow.
constexpr int32_t BasMesure = std::numeric_limits<int32_t>::max();

// The subtraction is made in 64 bits, because the edges of a measured rectangle can lie near the
// int32 limits. An inside-out rectangle gives a negative width, which DrawChildNodes treats as no
// room.
int32_t Largeur(const TRect& R) { return Saturer(int64_t(R.Right) - R.Left); }

// Rows and cells are laid out by their table; one met anywhere else stacks as a block.
bool EstCelluleOuLigne(const THtmlContent* ANoeud)
{
    return THtmlDocument::TestBlockType(ANoeud, {TypeHtmlBlock::hbTr, TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh});
}

} // namespace

// The line state that a measuring pass inside a painting one must give back.
struct THtmlDocument::TEtatLigne
{
    // SauverLigne fills this struct by position. The order here must stay the order of its
    // initialiser list: two int32_t or two bool members swapped would still compile and would
    // restore the wrong state.
    int32_t LineSize, Haut, Bas;
    bool Premier, Ignorer, Texte, Derniere;
    THtmlContent* Contenu;
    THtmlInLine* Inline;
    THtmlBlock* Dernier;
    TColor Fond;
};

// The pen and the furthest X are not part of this state, so callers run the inner pass on local
// copies of them. FDrawOptions is not part of it either and has to be put back separately.
THtmlDocument::TEtatLigne THtmlDocument::SauverLigne() const
{
    return {FLineSize, FIncreaseLineInputTop, FIncreaseLineInputBottom, FFirstOfTheLine, FIgnoreSpace,
            FTextHappened, FDerniereLigne, FCurrContent, FCurrInline, FLastBlock, FCurrentBkg};
}

// The canvas is left as the inner pass set it, so callers follow this with ApplyNodeFont to bring
// back the node's font and brush.
void THtmlDocument::RestaurerLigne(const TEtatLigne& AEtat)
{
    FLineSize = AEtat.LineSize;
    FIncreaseLineInputTop = AEtat.Haut;
    FIncreaseLineInputBottom = AEtat.Bas;
    FFirstOfTheLine = AEtat.Premier;
    FIgnoreSpace = AEtat.Ignorer;
    FTextHappened = AEtat.Texte;
    FDerniereLigne = AEtat.Derniere;
    FCurrContent = AEtat.Contenu;
    FCurrInline = AEtat.Inline;
    FLastBlock = AEtat.Dernier;
    FCurrentBkg = AEtat.Fond;
}

// ---- Colours and metrics ----

TColor THtmlDocument::PressedFrameColor() const
{
    return FCouleursAuto && GestionThemesVCL().ModeSombre ? TColor(0xC0C0C0) : TColor(0x808080);
}

TColor THtmlDocument::ChipsColor() const
{
    // white reads on the dark mode's grey from 4.5:1: #767676, not #808080
    return FCouleursAuto && GestionThemesVCL().ModeSombre ? TColor(0x767676) : TColor(0xC0C0C0);
}

TColor THtmlDocument::FieldTextColor() const { return FCouleursAuto ? CouleurNoireOuBlanche() : clBlack; }

// A negative FDocMargin means that no margin was given and stands for 3 before scaling, while zero
// is a real margin of nothing.
int32_t THtmlDocument::DocMargin() const { return RealDPISize(FDocMargin < 0 ? 3 : FDocMargin); }

// FCurrentBkg mirrors the brush colour, and nodes save it as the ground they were painted on.
// Setting the brush alone would make ReDrawNode erase with another colour.
void THtmlDocument::SetBackgroundColor(TColor ACouleur)
{
    FCanvas->Brush.Color = ACouleur;
    FCurrentBkg = ACouleur;
}

// Called by DrawChildNodes just after the document's own font is applied, so the sizes of fields
// and buttons follow that font and its zoom. An M 12 wide and 16 high gives a minimum input width
// of 60, a minimum button width of 24 and a button space of 16.
void THtmlDocument::MesurerMetriques()
{
    const TSize m = MesurerTexte(QStringLiteral("M"));
    FMesureM = m;
    FDefaultCharHeight = m.cy;
    FButtonSpace = m.cy;
    FMinInputWidth = Saturer(int64_t(m.cx) * 5);
    FMinButtonWidth = Saturer(int64_t(m.cx) * 2);
    FComponentSpace = RealDPISize(3);
    FInputPadding = RealDPISize(1);
    FLineSpacingPx = LineSpacingPx();
}

// ---- Readable text ----

TColor THtmlDocument::FondSous(const THtmlContent* ANoeud) const
{
    // The walk stops before the document itself, whose ground is FFondDocument: MettreEnPage
    // settles that one, and it may differ from the document's ColorBack.
    for (const THtmlContent* n = ANoeud; n && n != this; n = n->FParent)
        if (n->ColorBack() != clNone) return n->ColorBack();
    return FFondDocument;
}

TColor THtmlDocument::CouleurTexteNoeud(const THtmlContent* ANoeud) const
{
    const TColor couleur = ANoeud->ColorFont();
    // Only the theme's text colour is chosen again: one the author gave, a selection or a
    // disabled document keep theirs.
    if (!FCouleursAuto || ANoeud->FSelected || !FVClEnabled || FOverrideFtClr != 0)
        return couleur;
    // The colour set on the node comes first, then the document's. If both are clNone the text has
    // no colour of its own, and the dark mode test below treats it like plain black.
    TColor propre = ANoeud->FColors[TypeFontColorStyle::fcsFont];
    if (propre == clNone) propre = FColors[TypeFontColorStyle::fcsFont];
    // a link, and the red, green and blue each mode gives its own shades, keep their hue, made lighter
    // or darker on a grey ground where the mode's shade does not read (the light red on #E2E2E2: 3.99)
    if (propre == CouleurLienHtml || propre == TColor(0x0000FF) || propre == TColor(0x008000) || propre == TColor(0xFF0000)) {
        // TColor holds red in its low byte, so 0x0000FF in the test above is red and 0xFF0000 is
        // blue.
        const TColor fond = FondSous(ANoeud);
        return fond == clNone ? couleur : CouleurRapprocheeLisible(fond, couleur, ContrasteMinimal);
    }
    if (!GestionThemesVCL().ModeSombre) return couleur;
    // In dark mode, any other colour the author chose is kept even where it contrasts poorly.
    // Black, no colour and the system text colour count as the theme's and go on to the contrast
    // test.
    if (propre != clBlack && propre != clNone && propre != clWindowText) return couleur;
    const TColor fond = FondSous(ANoeud);
    if (fond == clNone || RapportContraste(couleur, fond) >= ContrasteMinimal) return couleur;
    // Whichever of black and white stands out more on this ground is used, and a tie goes to
    // black.
    return RapportContraste(clBlack, fond) >= RapportContraste(clWhite, fond) ? clBlack : clWhite;
}

// ---- Fonts ----

int32_t THtmlDocument::GetNodeFontSize(const THtmlContent* ANoeud) const
{
    // Starts from the document's size. A node's own size replaces it unless doForceFontSize is set
    // and the node does not override that option.
    int32_t taille = FftSize;
    const bool propre = ANoeud->FftSize > 0
        && (ANoeud->FOverrideFtSize || !FDrawOptions.Contient(Opt::doForceFontSize));
    if (propre && ANoeud != this) {
        // Pixels become points at the design resolution, rounded to nearest by adding a half and
        // truncating. At 96 pixels per inch, 16 px gives 12.5 and so 12 points.
        taille = ANoeud->FFtUnit == TypeParamUnit::puPx ? Tronquer(ANoeud->FftSize * 72.0 / PixelsParPouceConception + 0.5)
                                                       : ANoeud->FftSize;
    }
    taille = Saturer(int64_t(taille) + ANoeud->FDeltaFtSize);
    // A delta that brings the size to exactly zero falls back to the document's size, while a
    // negative result is raised to 1 below. A size of 3 with a delta of -3 takes the document's
    // size; with -4 it becomes 1 before the zoom.
    if (taille == 0) taille = FftSize;
    return std::max(1, Tronquer(double(std::max(1, taille)) * FZoomFactor));
}

// Makes ANoeud the current content and sets the canvas up for it. It can also raise the height of
// the current line, so a caller that wants an empty line must call ResetLine after it, as DrawNode
// does at the end of a block.
void THtmlDocument::ApplyNodeFont(THtmlContent* ANoeud)
{
    FCurrContent = ANoeud;
    // Styles are inherited once per node, before the colour, size and font name below are read.
    // The flag goes up before the call.
    if (!ANoeud->FStylesHerites) {
        ANoeud->FStylesHerites = true;
        ANoeud->HeriterStyles();
    }
    TCanvas& c = *FCanvas;
    c.Font.Color = CouleurTexteNoeud(ANoeud);
    // Saved before SetBackgroundColor overwrites FCurrentBkg below: this is the ground around the
    // node, not the node's own.
    ANoeud->FBckUpBrushColor = FCurrentBkg;
    const TColor fond = ANoeud->ColorBack();
    // The document's ground is already filled by MettreEnPage. For it, and for a node without a
    // ground, text is drawn over what is there and FCurrentBkg stays as it was.
    if (ANoeud == this || fond == clNone) {
        c.Brush.Style = TBrushStyle::bsClear;
    } else {
        c.Brush.Style = TBrushStyle::bsSolid;
        SetBackgroundColor(fond);
    }
    const int32_t points = GetNodeFontSize(ANoeud);
    // Points at the canvas resolution: a printer's fonts grow with its pixels per inch.
    const double ppp = FDrawOptions.Contient(Opt::doPrintMode) ? PixelsParPouceConception * FCnvsFontRatio
                                                               : PixelsParPouceConception;
    // A negative font height asks for the character height without the internal leading. 12 points
    // at 96 pixels per inch give 16.5, truncated to 16, so -16.
    const int32_t hauteur = -Tronquer(double(points) * ppp / 72.0 + 0.5);
    const QString& nom = ANoeud->FftName.isEmpty() ? FftName : ANoeud->FftName;
    // MettreEnPage clears FCurrTxtSize, so the first node of a layout sets the font and measures a
    // space even if the canvas already holds that font. After that, neighbouring nodes with the
    // same font cost neither a font change nor a measure.
    if (FCurrTxtSize.cy == 0 || c.Font.Height != hauteur || c.Font.Style != ANoeud->FftStyles || c.Font.Name != nom) {
        c.Font.Height = hauteur;
        c.Font.Style = ANoeud->FftStyles;
        c.Font.Name = nom;
        FCurrTxtSize = MesurerTexte(QStringLiteral(" "));
    }
    // The tallest font met on a line sets its height. Going back to a smaller font does not lower
    // it; ResetLine starts again from zero.
    FLineSize = std::max(FLineSize, FCurrTxtSize.cy);
}

namespace {

// Shared by all threads, hence atomic. The kept drawings and the per-thread measures remember the
// value they were made under and are dropped when it differs.
std::atomic<uint64_t> VersionGlobaleMisesEnPage{0};

// Measures depend on the font and on how the canvas measures (a printer its own way).
struct TClePolice
{
    QString Nom;
    int32_t Hauteur = 0;
    uint32_t Styles = 0;
    const std::type_info* Canvas = nullptr;
    // Numbers are compared before the name because they are cheaper. std::less gives pointers to
    // unrelated objects a total order, which the built-in operator does not promise.
    bool operator<(const TClePolice& B) const
    {
        if (Hauteur != B.Hauteur) return Hauteur < B.Hauteur;
        if (Styles != B.Styles) return Styles < B.Styles;
        if (Canvas != B.Canvas) return std::less<>()(Canvas, B.Canvas);
        return Nom < B.Nom;
    }
    bool operator==(const TClePolice& B) const
    {
        return Hauteur == B.Hauteur && Styles == B.Styles && Canvas == B.Canvas && Nom == B.Nom;
    }
};

// The measures of texts and glyphs a thread has taken, until the fonts or pictures of the
// process change.
struct TMesures
{
    // The elements of a std::map do not move when others are added, which lets Courante point
    // straight at one font's table. Clearing the map destroys that table, so Courante must be set
    // again.
    std::map<TClePolice, QHash<QString, DetailHtmlDocument::TMesureTexte>> ParPolice;
    TClePolice Cle;
    QHash<QString, DetailHtmlDocument::TMesureTexte>* Courante = nullptr;
    std::size_t Nombre = 0;
    QHash<DetailHtmlDocument::TCleGlyphe, TSize> Glyphes;
    uint64_t Version = 0;
};

// Each thread has its own measures, so no lock is needed. When the global version has moved, the
// whole object is replaced, Courante included, and pointers to earlier entries no longer hold.
TMesures& MesuresDuFil()
{
    thread_local TMesures mesures;
    const uint64_t version = VersionGlobaleMisesEnPage.load();
    if (mesures.Version != version) {
        mesures = {};
        mesures.Version = version;
    }
    return mesures;
}

} // namespace

QHash<DetailHtmlDocument::TCleGlyphe, TSize>& THtmlDocument::TaillesGlyphes() { return MesuresDuFil().Glyphes; }

TSize THtmlDocument::MesurerTexte(QStringView ATexte)
{
    // Looked up without a copy; what is kept, and what the canvas may keep, owns its characters.
    if (const auto* t = MesureGardee(QString::fromRawData(ATexte.data(), ATexte.size()))) return t->Taille;
    return MesurerEtGarder(ATexte.toString()).Taille;
}

TSize THtmlDocument::MesurerTexte(const QString& ATexte)
{
    if (const auto* t = MesureGardee(ATexte)) return t->Taille;
    return MesurerEtGarder(ATexte).Taille;
}

// Returns the size of the whole piece and puts in AMot the width of its first AFinMot characters.
// For "abc " with AFinMot 3, "abc" is measured once and its width stays with the entry. The entry
// does not record AFinMot, so the same text in the same font must come with the same word end.
TSize THtmlDocument::MesurerPiece(QStringView APiece, qsizetype AFinMot, int32_t& AMot)
{
    auto* m = MesureGardee(QString::fromRawData(APiece.data(), APiece.size()));
    if (!m) m = &MesurerEtGarder(APiece.toString());
    if (AFinMot >= APiece.size()) {
        AMot = m->Taille.cx;
    } else {
        // Measured by the canvas itself: nothing is added to the table the entry lies in.
        if (m->LargeurMot < 0) m->LargeurMot = FCanvas->TextExtent(APiece.left(AFinMot).toString()).cx;
        AMot = m->LargeurMot;
    }
    return m->Taille;
}

// Returns null when the text has not been measured in the canvas's current font. Even then it
// leaves Courante on that font's table, where MesurerEtGarder inserts: the font must not change
// between the two calls.
DetailHtmlDocument::TMesureTexte* THtmlDocument::MesureGardee(const QString& ATexte)
{
    TMesures& mesures = MesuresDuFil();
    const TFont& f = FCanvas->Font;
    uint32_t styles = 0;
    // One bit per style, bold highest: bold with underline gives 1010 in binary, so 10.
    for (const TFontStyle st : {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut})
        styles = styles << 1 | (f.Style.Contient(st) ? 1u : 0u);
    // While a drawing is recorded, FCanvas is the recorder. FTypeCanvas, set by Draw, names the
    // real canvas, so that measures taken through the recorder are shared with those taken
    // directly.
    const std::type_info* canvas = FTypeCanvas ? FTypeCanvas : &typeid(*FCanvas);
    // The words of a run share their font: its table is found again without making a key.
    const TClePolice& k = mesures.Cle;
    if (!mesures.Courante || k.Hauteur != f.Height || k.Styles != styles || k.Canvas != canvas || k.Nom != f.Name) {
        mesures.Cle = TClePolice{f.Name, f.Height, styles, canvas};
        mesures.Courante = &mesures.ParPolice[mesures.Cle];
    }
    const auto it = mesures.Courante->find(ATexte);
    return it != mesures.Courante->end() ? &*it : nullptr;
}

TSize THtmlDocument::MesurerPiecePeinte(QStringView APiece, int32_t AHaut)
{
    if (const auto* t = MesureGardee(QString::fromRawData(APiece.data(), APiece.size()))) return t->Taille;
    // A line or two around the band: the piece may go to the next line, and a shadow or a sub
    // moves it a little.
    const int64_t marge = 2 * int64_t(std::max(FCurrTxtSize.cy, 8));
    // With a line height of 16 the margin is 32. For a zone from 120 to 300, a piece at 100 counts
    // as painted because 132 reaches the zone, and one at 340 does not because 308 is below it.
    // This picks the way of measuring; the size is kept in the same table either way.
    const bool peinte = FEnregistreurComplet && FCanvas == FEnregistreurComplet && !FZoneRejouee.IsEmpty()
        && int64_t(AHaut) + marge >= FZoneRejouee.Top && int64_t(AHaut) - marge <= FZoneRejouee.Bottom;
    return MesurerEtGarder(APiece.toString(), peinte).Taille;
}

// After MesureGardee, which chose the font's table.
DetailHtmlDocument::TMesureTexte& THtmlDocument::MesurerEtGarder(const QString& ATexte, bool APeinte)
{
    TMesures& mesures = MesuresDuFil();
    // Kept small: past a bound, the measures start again.
    if (mesures.Nombre >= 20000) {
        // The clear destroys the table Courante points at, so it is created again from the key
        // that MesureGardee left in Cle.
        mesures.ParPolice.clear();
        mesures.Nombre = 0;
        mesures.Courante = &mesures.ParPolice[mesures.Cle];
    }
    const TSize taille = APeinte ? FEnregistreurComplet->TextExtentPeint(ATexte) : FCanvas->TextExtent(ATexte);
    ++mesures.Nombre;
    // The word width starts at -1, meaning not yet measured, and MesurerPiece fills it when asked.
    // The returned reference lies inside the hash, so use it before anything else is inserted.
    return *mesures.Courante->insert(ATexte, {taille, -1});
}

// ---- The line machine ----

int32_t THtmlDocument::GetLineHeight()
{
    // After ResetLine the height is zero until a font is applied. Applying the current node's font
    // gives an empty line the height of its text; with no current node there is nothing to take a
    // height from.
    if (FLineSize == 0) {
        if (!FCurrContent) throw EContentException(LoadResString(SHtmlContenuNul));
        ApplyNodeFont(FCurrContent);
    }
    return Saturer(int64_t(FLineSize) + FIncreaseLineInputTop + FIncreaseLineInputBottom);
}

// FIgnoreSpace is left alone, so callers that begin a line set it themselves.
void THtmlDocument::ResetLine()
{
    FDerniereLigne = false;
    FLineSize = 0;
    FIncreaseLineInputTop = 0;
    FIncreaseLineInputBottom = 0;
    FFirstOfTheLine = true;
}

// Requests on one line share the room instead of adding up: frames that need 4 and 6 above the
// line reserve 6.
void THtmlDocument::RequestLineRoom(int32_t AHaut, int32_t ABas)
{
    FIncreaseLineInputTop = std::max(FIncreaseLineInputTop, AHaut);
    FIncreaseLineInputBottom = std::max(FIncreaseLineInputBottom, ABas);
}

void THtmlDocument::MovePenX(TPoint& APos, int32_t& AMaxX, int32_t AX)
{
    APos.X = AX;
    AMaxX = std::max(AMaxX, AX);
}

// The space between content and box on the right is added back: content reaching 180 in an area
// ending at 200, inside a box ending at 210, makes the box reach 190.
void THtmlDocument::RaiseMaxXFromContent(int32_t& AMaxX, int32_t AMaxContenu, const TRect& AContenu, const TRect& ARect)
{
    // A content box turned inside out by huge borders or paddings reaches no further than its box.
    AMaxX = std::max(AMaxX, Saturer(std::min<int64_t>(int64_t(AMaxContenu) + ARect.Right - AContenu.Right, ARect.Right)));
}

// The mark goes up through every ancestor to the root. The counter lets ChangerChamps see that
// drawing a field touched an edge, by comparing its value before and after.
void THtmlDocument::MarkNotFullyVisible(THtmlContent* ANoeud)
{
    ++FBordsAtteints;
    for (THtmlContent* n = ANoeud; n; n = n->FParent) n->FFullyVisible = false;
}

// Ends the current line and puts the pen at the start of the next. It returns false when there is
// no room, leaving APos.Y and the line state as they were; in a multi-page drawing CheckOverflow
// may throw instead.
bool THtmlDocument::NewLine(const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // A line on which nothing set a height still advances by the height of a space in the current
    // font.
    if (FLineSize == 0) FLineSize = FCurrTxtSize.cy;
    const int32_t avance = FCurrContent ? FCurrContent->GetHauteurLigne(GetLineHeight(), FLineSpacingPx)
                                        : Saturer(int64_t(FLineSize) + FLineSpacingPx);
    int32_t x = ARect.Left;
    if (FDansChamp == 0 && FCurrInline && FCurrInline->EstAligne() && FCurrInline->ParentBlock()) {
        // In a measuring pass the finished line is recorded with its block; in a painting pass the
        // offset of the next recorded line is read back. Both passes must therefore meet the same
        // line breaks in the same order. Lines inside a field are left out through FDansChamp.
        THtmlBlock* b = FCurrInline->ParentBlock();
        if (IsDrawing())
            x = Saturer(int64_t(x) + b->LigneSuivante().LineOffsetX);
        else
            b->AjouterLigne(FCurrInline, ARect, APos);
    }
    const int32_t y = Saturer(int64_t(APos.Y) + avance);
    // Tested before the pen moves. The top of the line being ended is passed as the place to cut,
    // so a page break falls between lines and not through one.
    if (CheckOverflow(APos.Y, y, ARect)) return false;
    MovePenX(APos, AMaxX, x);
    // Pages cut a multi-page drawing, never the rectangle.
    if (y > ARect.Bottom && !FDrawOptions.Contient(Opt::doMultiPages)) return false;
    APos.Y = y;
    ResetLine();
    FIgnoreSpace = true;
    return true;
}

bool THtmlDocument::StartOnFreshLine(const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // A pen at the left edge is already on a fresh line: nothing is advanced, and two blocks in a
    // row leave no empty line between them.
    return APos.X <= ARect.Left || NewLine(ARect, APos, AMaxX);
}

bool THtmlDocument::EndBlockLine(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    // The flag is up just for the line break that closes the block. A page break thrown from
    // NewLine skips the line that lowers it, which is why DrawNode lowers it again whenever it
    // starts a block.
    ABloc->FEndingBlock = true;
    const bool r = StartOnFreshLine(ARect, APos, AMaxX);
    ABloc->FEndingBlock = false;
    return r;
}

// ---- Overflow and pages ----

bool THtmlDocument::CheckOverflow(int32_t ATop, int32_t ABottom, const TRect& ARect)
{
    if (!FDrawOptions.Contient(Opt::doMultiPages)) {
        // In a measuring pass the document's rectangle ends at the largest int32, so this does not
        // trigger for content laid out directly in it.
        FSizeOverflow = ABottom > ARect.Bottom;
        return FSizeOverflow;
    }
    if (FPageBreak) return false;
    int32_t hauteurPage = FPageSize;
    if (IsDrawing()) {
        if (FPageIndex < 0 || std::size_t(FPageIndex) >= FPagesHeights.size()) {
            // Tells MettreEnPage that this exception is a missing page height and not an ordinary
            // page break, since both have the same type.
            FPagesEpuisees = true;
            throw EMultiPageException(LoadResString(SHtmlIndexPage));
        }
        hauteurPage = FPagesHeights[std::size_t(FPageIndex)];
    }
    // While drawing, the content has been shifted so that the current page begins at
    // FDestRect.Top, and heights are counted from there.
    if (int64_t(ABottom) - FDestRect.Top > hauteurPage) {
        if (!IsDrawing()) {
            // While measuring, the pen keeps going down past the cuts, so the last cut starts the
            // current page. With a cut at 1000 and pages of 800, a bottom of 1700 still fits, and
            // one of 1900 adds a cut at ATop.
            if (!FSuggestedCuts.empty() && int64_t(FSuggestedCuts.back()) + hauteurPage >= ABottom) return false;
            FSuggestedCuts.push_back(ATop);
        }
        PageBreak(ATop);
    }
    return false;
}

void THtmlDocument::PageBreak(int32_t ATop)
{
    if (!FDrawOptions.Contient(Opt::doMultiPages) || FPageBreak) return;
    // A measuring pass notes the cut and goes on. A drawing pass adds it to the distance already
    // printed, moves to the next page and unwinds the whole walk by the exception, which
    // MettreEnPage reports as deNotFinished.
    FCurrentCut = ATop;
    if (!IsDrawing()) return;
    FLastPageY += FCurrentCut;
    ++FPageIndex;
    FPageBreak = true;
    throw EMultiPageException(LoadResString(SHtmlNouvellePage));
}

void THtmlDocument::ClearPageState()
{
    RecommencerPages();
    FMPOptions = {};
    FPagesHeights.clear();
}

// The page heights are kept, so the same document can be printed again from its first page without
// a new GetPagesHeights.
void THtmlDocument::RecommencerPages()
{
    FLastPageY = 0;
    FPageIndex = 0;
    FSumTopPages = 0;
}

// True for a block whose own height bounds it and whose overflow is hidden. Content that finds no
// room in it is simply cut, so callers go on with the next sibling instead of stopping. Printing
// does not get this treatment.
bool THtmlDocument::EstHauteurFixeMasquee(const THtmlContent* ANoeud) const
{
    return ANoeud->EstBloc() && !ANoeud->EstDocument() && ANoeud->FOverflowAttribute == TypeOverflowAttribute::oaHidden
        && (ANoeud->FHeight > 0 || ANoeud->FRelativeHCHeight) && !FDrawOptions.Contient(Opt::doPrintMode);
}

// Measures the document with page cuts and turns the cuts into heights. The reference is to a
// member that a later single-page layout empties through ClearPageState, so a multi-page drawing
// must come before any such layout.
const std::vector<int32_t>& THtmlDocument::GetPagesHeights(TCanvas& ACanvas, const TRect& ARect, int32_t AHauteurPage)
{
    // A page holds what fits inside the document margins.
    FPageSize = std::max(1, std::min(AHauteurPage, Saturer(int64_t(ARect.Bottom) - ARect.Top - 2 * int64_t(DocMargin()))));
    TypeDrawErrors erreurs;
    Draw(ACanvas, ARect, {Opt::doCalcSize, Opt::doMultiPages}, erreurs);
    // Each page runs from the previous cut to the next one; the last takes a whole page.
    std::vector<int32_t> hauteurs;
    int64_t debut = FDestRect.Top;
    for (const int32_t cut : FSuggestedCuts) {
        // With the content starting at 10 and cuts at 800 and 1570, the pages are 790 and 770
        // high, followed by one of FPageSize. A cut that does not advance still gives a page of 1.
        hauteurs.push_back(Saturer(std::max<int64_t>(1, cut - debut)));
        debut = cut;
    }
    hauteurs.push_back(FPageSize);
    FPagesHeights = std::move(hauteurs);
    return FPagesHeights;
}

// ---- Drawing ----

void THtmlDocument::InitDrawing()
{
    FCurrContent = nullptr;
    FLastBlock = nullptr;
    FCurrentUlOl = nullptr;
    FCurrInline = nullptr;
    FLiIndent = 0;
    FProfondeurDessin = 0;
    FFullyVisible = true;
    // The tag routines fill these lists as they draw, so what the last layout left would otherwise
    // mix with the new rectangles.
    for (THtmlContent* n : FFlatChildNodes) {
        n->FRects.clear();
        n->FCalcRects.clear();
        n->FDrawBorderRect = {};
        n->FFullyVisible = true;
    }
    // A document without a font of its own takes the canvas's at its first layout and keeps it for
    // later ones.
    if (FftName.isEmpty()) FftName = FCanvas->Font.Name;
    if (FftSize == 0) FftSize = FCanvas->Font.Size();
}

namespace {

// Part of the key of a kept drawing. An option that affects the layout has to be listed here, or a
// drawing made with other settings would be replayed for it.
uint32_t BitsOptions(THtmlDocument::TypeDrawOptions AOptions)
{
    uint32_t r = 0;
    for (const Opt o : {Opt::doCalcSize, Opt::doForceFontSize, Opt::doCompactMode, Opt::doPrintMode, Opt::doMultiPages,
                        Opt::doViewerMode, Opt::doDoNotEraseBkg})
        r = r << 1 | (AOptions.Contient(o) ? 1u : 0u);
    return r;
}

} // namespace

void THtmlDocument::InvaliderToutesLesMisesEnPage()
{
    ++VersionGlobaleMisesEnPage;
    // The calling thread's measures go now; another thread's at its next measure.
    MesuresDuFil();
}

void THtmlDocument::NoterZoneRejouee(const TRect& AClip, const TRect& ARect)
{
    const TRect zone{std::max(AClip.Left, ARect.Left), std::max(AClip.Top, ARect.Top), std::min(AClip.Right, ARect.Right),
                     std::min(AClip.Bottom, ARect.Bottom)};
    // A clip that misses the rectangle gives an empty intersection, and the previous zone then
    // stays in place.
    if (!zone.IsEmpty()) FDerniereZoneRejouee = zone;
}

// Replays a kept drawing or measure when nothing in its key has changed; otherwise it lays the
// document out through MettreEnPage while recording what is painted. With FDessinComplet the whole
// document is recorded whatever the clip, so another clip can be served by a replay.
TRect THtmlDocument::Draw(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors)
{
    using namespace DetailHtmlCacheDessin;
    // Measures go by the real canvas, not by the one that keeps what is painted.
    FTypeCanvas = &typeid(ACanvas);
    // Printing draws pages one after another, an export canvas takes texts only, and a
    // background handler may paint anything: those are laid out each time.
    if (AOptions.Contient(Opt::doPrintMode) || AOptions.Contient(Opt::doMultiPages) || !ACanvas.HandleAllocated()
        || OnBackgroundReady) {
        // The noted fields hold positions inside the kept drawing, so they are dropped together
        // with it.
        FDessinGarde.reset();
        FMesureGardee.reset();
        FChampsGardes.clear();
        return MettreEnPage(ACanvas, ARect, AOptions, AErrors);
    }
    const bool mesure = AOptions.Contient(Opt::doCalcSize);
    const bool complet = FDessinComplet && !mesure;
    const std::optional<TRect> clipAppelant = ACanvas.Clip();
    // In a complete drawing the clip is left out of the key, so a clip that moved still finds the
    // kept drawing. In the other cases a different clip means a new layout.
    TCle cle{FVersion, VersionGlobaleMisesEnPage.load(), typeid(ACanvas), ACanvas.Surface(),
             complet ? std::optional<TRect>() : clipAppelant, ACanvas.Pen, ACanvas.Brush, ACanvas.Font,
             ACanvas.GetBkMode(), ARect, BitsOptions(AOptions), EstModeSombre()};
    // Measures and drawings have separate places, so asking for a size does not throw away the
    // drawing on screen.
    std::unique_ptr<TDessin>& garde = mesure ? FMesureGardee : FDessinGarde;
    if (garde && garde->Cle == cle) {
        // What the queries read stays as the last layout, made with the same settings, left it.
        FCanvas = &ACanvas;
        FDrawOptions = AOptions;
        if (!mesure) {
            if (complet) NoterZoneRejouee(ACanvas.ClipRect(), ARect);
            garde->Rejouer(ACanvas);
            if (complet) ACanvas.SelectClipRect(clipAppelant);
            FLoaded = true;
        }
        AErrors = {};
        // The bit written at the end of the layout that made this drawing; a replay reports the
        // same unfinished state.
        if (garde->Erreurs & 1u) AErrors.Inclure(TypeDrawError::deNotFinished);
        return garde->Resultat;
    }
    // The room of the last drawing is kept for this one: a page laid out again touches no new memory.
    std::unique_ptr<TDessin> dessin = std::move(garde);
    if (dessin)
        dessin->Vider(cle.VersionGlobale);
    else
        dessin = std::make_unique<TDessin>();
    TRect r;
    if (mesure) {
        r = MettreEnPage(ACanvas, ARect, AOptions, AErrors);
    } else if (complet) {
        // Everything is recorded without painting, then what reaches the clip is painted. About
        // one primitive per word: room for them is taken once rather than moved as it grows.
        dessin->Primitives.reserve(std::size_t(FHTMLString.size() / 8) + 64);
        TCanvasMuet muet(ACanvas);
        TCanvasEnregistreur enregistreur(muet, *dessin);
        // The positions noted for fields belong to the drawing being replaced; NoterChamp fills
        // the list again during this layout.
        FChampsGardes.clear();
        FDessinEnregistre = dessin.get();
        FEnregistreurComplet = &enregistreur;
        NoterZoneRejouee(ACanvas.ClipRect(), ARect);
        // Set before the layout because MesurerPiecePeinte reads it for each piece it has to
        // measure.
        FZoneRejouee = FDerniereZoneRejouee;
        FOptionsChampsGardes = AOptions;
        try {
            r = MettreEnPage(enregistreur, ARect, AOptions, AErrors);
            FDessinEnregistre = nullptr;
            FEnregistreurComplet = nullptr;
            // ChangerChamps redraws a field later under the same rectangle and options, which are
            // kept here with the fields.
            FDestRectChampsGardes = FDestRect;
        } catch (...) {
            // The recorder is a local object: every pointer to it must go before it does, and
            // FCanvas and FGraphics go back to the real canvas. The place for the kept drawing was
            // emptied by the move above, so no half-made drawing can be replayed.
            FDessinEnregistre = nullptr;
            FEnregistreurComplet = nullptr;
            FChampsGardes.clear();
            FCanvas = &ACanvas;
            FGraphics = CreerGraphicsGDIPlus(ACanvas);
            throw;
        }
        enregistreur.Terminer();
        dessin->Rejouer(ACanvas);
        ACanvas.SelectClipRect(clipAppelant);
        FCanvas = &ACanvas;
        FGraphics = CreerGraphicsGDIPlus(ACanvas);
    } else {
        if (&garde == &FDessinGarde) FChampsGardes.clear();
        // Here the recorder stands over the real canvas and paints while it records, so no replay
        // follows the layout.
        TCanvasEnregistreur enregistreur(ACanvas, *dessin);
        try {
            r = MettreEnPage(enregistreur, ARect, AOptions, AErrors);
        } catch (...) {
            enregistreur.Terminer();
            FCanvas = &ACanvas;
            FGraphics = CreerGraphicsGDIPlus(ACanvas);
            throw;
        }
        enregistreur.Terminer();
        FCanvas = &ACanvas;
        FGraphics = CreerGraphicsGDIPlus(ACanvas);
    }
    // A change made while laying out (the text read for the first time) is part of this layout.
    cle.Version = FVersion;
    dessin->Cle = std::move(cle);
    dessin->Resultat = r;
    dessin->Erreurs = AErrors.Contient(TypeDrawError::deNotFinished) ? 1u : 0u;
    garde = std::move(dessin);
    return r;
}

// Performs one full layout, measuring or painting, and gives the caller's font, brush and pen back
// on every way out after PrepareDocument. The rectangle returned covers what the content used,
// margins included.
TRect THtmlDocument::MettreEnPage(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors)
{
    ++FMisesEnPage;
    const TFont police = ACanvas.Font;
    const TColor brosse = ACanvas.Brush.Color;
    const TBrushStyle styleBrosse = ACanvas.Brush.Style;
    const TPen plume = ACanvas.Pen;
    FCanvas = &ACanvas;
    AErrors = {};
    QElapsedTimer chrono;
    chrono.start();
    TRect resultat = ARect;
    resultat.Bottom = resultat.Top;
    FDrawOptions = AOptions;
    FDestRect = ARect;
    ++FGenerationDessin;
    FLoaded = false;
    FPageBreak = false;
    FSizeOverflow = false;
    FRedessinNoeud = false;
    FGraphics = CreerGraphicsGDIPlus(ACanvas);
    UpdateFontRatio();
    FCurrTxtSize = {};
    ResetLine();

    if (!DocumentReady()) PrepareDocument();
    const auto restaurer = [&] {
        // BeginBackground may have added doCalcSize when an exception cut the walk short; without
        // this line the options would stay in measuring mode.
        FDrawOptions = AOptions;
        ACanvas.Brush.Color = brosse;
        ACanvas.Brush.Style = styleBrosse;
        ACanvas.Pen = plume;
    };
    const auto terminer = [&] {
        FDrawingTime = double(chrono.nsecsElapsed()) / 1e6 / MsParJour;
        // A measure leaves the document marked as not loaded, so ShowDebugBorders draws nothing
        // until the next painting.
        FLoaded = !AOptions.Contient(Opt::doCalcSize);
        ACanvas.Font = police;
    };

    FFondDocument = ColorBack() != clNone ? ColorBack() : FFondSousDocument != clNone ? FFondSousDocument : WindowColor();
    if (IsDrawing()) {
        FCurrentBkg = clNone;
        if (!AOptions.Contient(Opt::doDoNotEraseBkg)) {
            TColor fond = ColorBack();
            if (fond == clNone || ACanvas.Brush.Style == TBrushStyle::bsClear) fond = WindowColor();
            // FondSous reads this to judge contrast, so it must be the colour really filled and
            // not the one the document asked for.
            FFondDocument = fond;
            ACanvas.Brush.Style = TBrushStyle::bsSolid;
            SetBackgroundColor(fond);
            ACanvas.FillRect(ARect);
        }
        if (OnBackgroundReady) OnBackgroundReady(this, ACanvas, ARect);
        ACanvas.Brush.Style = TBrushStyle::bsClear;
    }
    // Tested a second time: a document that is still not ready after PrepareDocument shows its
    // ground and returns a rectangle of no height.
    if (!DocumentReady()) {
        restaurer();
        terminer();
        return resultat;
    }

    const int32_t marge = DocMargin();
    FDestRect = {Saturer(int64_t(ARect.Left) + marge), Saturer(int64_t(ARect.Top) + marge),
                 Saturer(int64_t(ARect.Right) - marge), Saturer(int64_t(ARect.Bottom) - marge)};
    FSuggestedCuts.clear();
    FCurrentCut = 0;
    // The first rectangle becomes the full width of the document and the second what the content
    // reached; both are completed at the end.
    FRects.assign(2, TRect{FDestRect.Left, FDestRect.Top, FDestRect.Left, FDestRect.Top});
    TPoint pos{FDestRect.Left, FDestRect.Top};
    int32_t maxX = 0;
    ResetLine();

    InitDrawing();
    const bool multi = AOptions.Contient(Opt::doMultiPages);
    if (!multi || !IsDrawing()) {
        if (!multi) ClearPageState();
        if (!IsDrawing())
            FDestRect.Bottom = BasMesure;
        else
            FPageSize = 0;
    } else if (FLastPageY <= 0) {
        FPageIndex = 0;
        FSumTopPages = FDestRect.Top;
        if (FPagesHeights.empty()) {
            restaurer();
            terminer();
            throw EMultiPageException(LoadResString(SHtmlHauteursPages));
        }
    } else {
        // The content is drawn from its start, moved up so that the cut lands at the page top.
        const int64_t y = int64_t(FDestRect.Top) + FSumTopPages - FLastPageY;
        if (y < std::numeric_limits<int32_t>::min() || y > std::numeric_limits<int32_t>::max()) {
            restaurer();
            terminer();
            throw EContentException(LoadResString(SHtmlDepassementImpression));
        }
        pos.Y = int32_t(y);
        FSumTopPages += FDestRect.Top;
    }

    FPagesEpuisees = false;
    FDerniereLigne = false;
    FTexteCoupe = false;
    FMesureSeule = AOptions.Contient(Opt::doCalcSize);
    try {
        if (!DrawChildNodes(this, FDestRect, pos, maxX)) AErrors.Inclure(TypeDrawError::deNotFinished);
        // A text cut at the right edge, or cut at a bound when it was read, is not all there.
        if (FTexteCoupe || FTronque) AErrors.Inclure(TypeDrawError::deNotFinished);
    } catch (const EMultiPageException&) {
        // Absorbing a missing page height would report "not finished" for ever to a caller that
        // draws until it is finished: that error goes to the caller, and printing starts afresh.
        if (FPagesEpuisees) {
            RecommencerPages();
            restaurer();
            terminer();
            throw;
        }
        AErrors.Inclure(TypeDrawError::deNotFinished);
    } catch (...) {
        restaurer();
        terminer();
        throw;
    }
    restaurer();

    int64_t bas = std::max<int64_t>(pos.Y, FCurrentCut);
    // A last line that was not ended has not moved the pen down, so its height is added: a pen at
    // 100, a line of 16 and a margin of 3 give a bottom of 119. A multi-page layout does not count
    // it.
    if (!multi && pos.X > FDestRect.Left)
        bas += int64_t(FLineSize) + FIncreaseLineInputTop + FIncreaseLineInputBottom;
    resultat.Bottom = Saturer(bas + marge);
    if (maxX == 0)
        maxX = pos.X > FDestRect.Left && resultat.Bottom > FDestRect.Bottom ? std::min(pos.X, FDestRect.Right) : FDestRect.Left;
    resultat.Right = Saturer(int64_t(maxX) + marge);
    // Filled after the walk, since the used width and the bottom are not known before it.
    FRects[0].Right = FDestRect.Right;
    FRects[0].Bottom = resultat.Bottom;
    FRects[1].Right = resultat.Right;
    FRects[1].Bottom = pos.Y;
    // The last page is drawn: the next printing starts from the first page again.
    if (multi && IsDrawing() && !FPageBreak) RecommencerPages();
    terminer();
    return resultat;
}

// Draws the children in order and stops at the first that finds no room, marking ANoeud and its
// ancestors as not fully visible. The return value tells the caller whether all of them were
// passed.
bool THtmlDocument::DrawChildNodes(THtmlContent* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    if (Largeur(ARect) <= 0) return EstHauteurFixeMasquee(ANoeud);
    // The parser bounds the nesting; a tree built another way is cut at the same depth.
    if (FProfondeurDessin > ProfondeurMax + 1) return true;
    ApplyNodeFont(ANoeud);
    FIgnoreSpace = true;
    // Must follow ApplyNodeFont, because the metrics are taken in the font now on the canvas.
    if (ANoeud == this) MesurerMetriques();
    ++FProfondeurDessin;
    // The depth is given back in a destructor because page breaks leave this function by an
    // exception.
    struct TSortie
    {
        int32_t& P;
        ~TSortie() { --P; }
    } sortie{FProfondeurDessin};
    for (const auto& enfant : ANoeud->FChildNodes) {
        const bool r = DrawNode(enfant.get(), ARect, APos, AMaxX);
        // A box that gave up may leave the pen inside its borders, wherever they reach.
        AMaxX = std::max(AMaxX, std::min(APos.X, ARect.Right));
        if (r) continue;
        if (EstHauteurFixeMasquee(enfant.get())) continue;
        MarkNotFullyVisible(ANoeud);
        return false;
    }
    return true;
}

// The path of an inline node, shared by the normal walk and by ChangerChamps, so that a field
// redrawn alone goes through the same steps as in the full drawing.
inline bool THtmlDocument::DessinerEnLigne(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX, bool ASautOuRegle)
{
    const bool r = AppelerRoutine(ANoeud, ARect, APos, AMaxX);
    const int32_t maxAvantCadre = AMaxX;
    // Borders come after the content, whose extent they surround, and may move both the pen and
    // the furthest X.
    ANoeud->TracerBorduresSiBesoin(*FCanvas, APos, AMaxX);
    // The room left after a frame is spacing: at the edge it does not widen the measure.
    if (AMaxX > ARect.Right) AMaxX = std::max(maxAvantCadre, ARect.Right);
    // The routine may have drawn children with other fonts, so the node's own is put back. Line
    // breaks and rules had none applied before and get none here.
    if (!ASautOuRegle) ApplyNodeFont(ANoeud);
    if (APos.X > ARect.Left) FFirstOfTheLine = false;
    return r;
}

bool THtmlDocument::DrawNode(THtmlContent* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    if (IsDrawing()) {
        // What ReDrawNode needs to start again from the same place, saved before anything moves
        // the pen or changes the line.
        ANoeud->FBckUpTopLeftPos = APos;
        ANoeud->FBckUpDrawingRect = ARect;
        ANoeud->FBckUpLineSize = FLineSize;
        ANoeud->FBckUpIncreaseLineInputTop = FIncreaseLineInputTop;
        ANoeud->FBckUpIncreaseLineInputBottom = FIncreaseLineInputBottom;
        ANoeud->FBckUpBrushColor = FCurrentBkg;
        ANoeud->FBckUpFirstOfTheLine = FFirstOfTheLine;
    }
    if (ANoeud->FHidden) return true;

    if (ANoeud->EstBloc()) {
        auto* b = static_cast<THtmlBlock*>(ANoeud);
        b->FEndingBlock = false;
        FIgnoreSpace = true;
        ApplyNodeFont(b);
        // The zero height asks whether the pen has already gone below the bottom, or past the page
        // when pages are cut.
        if (CheckOverflow(APos.Y, APos.Y, ARect)) return false;
        if (b->FDrawFunc == TypeRoutineDessin::rdAucune && !EstCelluleOuLigne(b)) return true;
        if (!FRedessinNoeud) {
            THtmlBlock* blocInline = FCurrInline && FCurrInline->EstAligne() ? FCurrInline->ParentBlock() : nullptr;
            if (IsDrawing()) {
                if (b->EstAligne()) {
                    // The offsets of aligned lines depend on the available width. If the last
                    // measured width is the same, the recorded lines are rewound and reused.
                    if (b->FLines && !b->FBkpLinesRect.IsEmpty() && Largeur(b->FBkpLinesRect) == Largeur(ARect)) {
                        b->RembobinerLignes();
                    } else {
                        // Aligned lines need their free width before the first word is painted.
                        b->InitLignes();
                        b->FBkpLinesRect = ARect;
                        const TEtatLigne etat = SauverLigne();
                        TPoint p = APos;
                        int32_t m = AMaxX;
                        // From here to the Exclure below, the block is only measured, on copies of
                        // the pen, so that AjouterLigne can record its lines. Exceptions are
                        // swallowed so that the option is taken out and the line state restored
                        // whatever happens.
                        FDrawOptions.Inclure(Opt::doCalcSize);
                        FCurrInline = nullptr;
                        try {
                            AppelerRoutine(b, ARect, p, m);
                        } catch (const Exception&) {
                        }
                        FDrawOptions.Exclure(Opt::doCalcSize);
                        RestaurerLigne(etat);
                        ApplyNodeFont(b);
                    }
                    // Painting reads the lines from the first. FOffsetNextInline makes the first
                    // inline child take that line's offset, since no NewLine comes before it.
                    b->FLinesIndex = 0;
                    b->FOffsetNextInline = true;
                }
                // A block inside an aligned inline breaks its line: the measure records the broken
                // line, and the painting shifts the inline content that follows the block. The two
                // branches must stay matched or the offsets slip by one line.
                if (blocInline) blocInline->FOffsetNextInline = true;
            } else {
                if (b->EstAligne()) b->InitLignes();
                if (blocInline) blocInline->AjouterLigne(FCurrInline, ARect, APos);
            }
        }
        // Without this, line breaks inside the block would be counted as lines of the outer
        // inline's parent.
        FCurrInline = nullptr;
        const bool r = AppelerRoutine(b, ARect, APos, AMaxX);
        FLastBlock = b;
        ApplyNodeFont(b);
        // Comes after ApplyNodeFont, which has just raised the line height: what follows the block
        // starts on an empty line.
        ResetLine();
        return r;
    }

    auto* i = static_cast<THtmlInLine*>(ANoeud);
    FCurrInline = i;
    const bool sautOuRegle = i->FInLineType == TypeHtmlInLine::hiBr || i->FInLineType == TypeHtmlInLine::hiHr;
    if (!sautOuRegle) ApplyNodeFont(i);
    THtmlBlock* pb = i->ParentBlock();
    if (IsDrawing() && FDansChamp == 0 && i->EstAligne() && pb && pb->FOffsetNextInline
        && i->FInLineType != TypeHtmlInLine::hiHr) {
        pb->FOffsetNextInline = false;
        APos.X = Saturer(int64_t(APos.X) + pb->LigneSuivante().LineOffsetX);
    }
    if (CheckOverflow(APos.Y, APos.Y, ARect)) return false;
    using R = TypeRoutineDessin;
    // A field of a whole drawing being recorded is noted with its primitives.
    if (FDessinEnregistre && IsDrawing()
        && (i->FDrawFunc == R::rdDrawInput || i->FDrawFunc == R::rdDrawSelect || i->FDrawFunc == R::rdDrawTextArea))
        return NoterChamp(i, ARect, APos, AMaxX);
    return DessinerEnLigne(i, ARect, APos, AMaxX, sautOuRegle);
}

// Records where the field's primitives begin and end, with the full state before and after.
// ChangerChamps later redraws the field from the first state and accepts the result only if it
// ends in the second.
bool THtmlDocument::NoterChamp(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    TChampGarde note;
    note.Noeud = ANoeud;
    note.Debut = uint32_t(FDessinEnregistre->Primitives.size());
    note.Rect = ARect;
    note.Entree = EtatChamp(FCanvas, APos, AMaxX, true);
    const bool r = DessinerEnLigne(ANoeud, ARect, APos, AMaxX, false);
    note.Fin = uint32_t(FDessinEnregistre->Primitives.size());
    note.Sortie = EtatChamp(FCanvas, APos, AMaxX, r);
    // Capped at 3 while two rectangles at most are copied, so a value of 3 means the field has
    // more than are kept, and ChangerChamps refuses it.
    note.NombreRects = uint8_t(std::min<std::size_t>(ANoeud->FRects.size(), 3));
    std::copy_n(ANoeud->FRects.begin(), std::min<std::size_t>(ANoeud->FRects.size(), 2), note.Rects.begin());
    FChampsGardes.push_back(std::move(note));
    return r;
}

bool THtmlDocument::AppelerRoutine(THtmlContent* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    using R = TypeRoutineDessin;
    // Cast only once the kind is known.
    const auto b = [ANoeud] { return static_cast<THtmlBlock*>(ANoeud); };
    const auto i = [ANoeud] { return static_cast<THtmlInLine*>(ANoeud); };
    switch (ANoeud->FDrawFunc) {
    case R::rdDrawTable: return DrawTable(b(), ARect, APos, AMaxX);
    case R::rdDrawBlock: return DrawBlock(b(), ARect, APos, AMaxX);
    case R::rdDrawHeading: return DrawHeading(b(), ARect, APos, AMaxX);
    case R::rdDrawList: return DrawList(b(), ARect, APos, AMaxX);
    case R::rdDrawListItem: return DrawListItem(b(), ARect, APos, AMaxX);
    case R::rdDrawBlockquote: return DrawBlockquote(b(), ARect, APos, AMaxX);
    case R::rdDrawFieldSet: return DrawFieldSet(b(), ARect, APos, AMaxX);
    case R::rdDrawCaption: return DrawCaption(b(), ARect, APos, AMaxX);
    case R::rdDrawText: return DrawText(i(), ARect, APos, AMaxX);
    case R::rdDrawBr: return DrawBr(i(), ARect, APos, AMaxX);
    case R::rdDrawInlineContainer: return DrawInlineContainer(i(), ARect, APos, AMaxX);
    case R::rdDrawHr: return DrawHr(i(), ARect, APos, AMaxX);
    case R::rdDrawInput: return DrawInput(i(), ARect, APos, AMaxX);
    case R::rdDrawSelect: return DrawSelect(i(), ARect, APos, AMaxX);
    case R::rdDrawTextArea: return DrawTextArea(i(), ARect, APos, AMaxX);
    case R::rdDrawImg: return DrawImg(i(), ARect, APos, AMaxX);
    case R::rdDrawOrnaFont: return DrawOrnaFont(i(), ARect, APos, AMaxX);
    // A row or cell without a routine of its own is stacked as a block; any other node without one
    // counts as drawn and takes no room.
    case R::rdAucune: return EstCelluleOuLigne(ANoeud) ? DrawBlock(b(), ARect, APos, AMaxX) : true;
    }
    return true;
}

// ---- Backgrounds ----

bool THtmlDocument::BeginBackground(const THtmlContent* ANoeud)
{
    // True when the node has a ground to paint: its content is then measured first, because the
    // box to fill is not known yet. The result must reach EndBackground, which ends the measuring
    // mode and paints.
    if (!IsDrawing() || ANoeud->ColorBack() == clNone) return false;
    FDrawOptions.Inclure(Opt::doCalcSize);
    return true;
}

void THtmlDocument::EndBackground(THtmlContent* ANoeud, bool APasse, const TRect& AContenu, std::size_t ASauter)
{
    if (!APasse) return;
    FDrawOptions.Exclure(Opt::doCalcSize);
    std::vector<TRect> boites;
    // With no border rectangles, the node's second rectangle serves as the box.
    if (!ANoeud->GetRectsBordures(boites) && ANoeud->FRects.size() >= 2) boites.push_back(ANoeud->FRects[1]);
    const TColor fond = ANoeud->ColorBack();
    FCanvas->Brush = {fond, TBrushStyle::bsSolid};
    for (const TRect& r : boites) FCanvas->FillRect(r);
    // The measure has already moved the caller's pen and set the line state. The painting runs on
    // its own pen, and the state is put back afterwards so that the content does not count twice.
    const TEtatLigne etat = SauverLigne();
    TPoint p{AContenu.Left, AContenu.Top};
    int32_t m = AContenu.Left;
    try {
        ApplyNodeFont(ANoeud);
        SetBackgroundColor(fond);
        FIgnoreSpace = true;
        ResetLine();
        // Starts at ASauter, so the children before that index are not painted here.
        for (std::size_t k = ASauter; k < ANoeud->FChildNodes.size(); ++k) {
            if (!DrawNode(ANoeud->FChildNodes[k].get(), AContenu, p, m)
                && !EstHauteurFixeMasquee(ANoeud->FChildNodes[k].get())) {
                // The painting may break its lines elsewhere than the measure before it: what
                // finds no room then is not all there, and the drawing must say so.
                if (!ANoeud->MasqueDebordement()) FTexteCoupe = true;
                break;
            }
        }
    } catch (const Exception&) {
        if (!ANoeud->MasqueDebordement()) FTexteCoupe = true;
    }
    RestaurerLigne(etat);
    ApplyNodeFont(ANoeud);
}

// ---- Shapes ----

void THtmlDocument::Ellipse(const TRect& ARect, uint8_t AAlpha)
{
    if (!UseGdiPlus() || !FGraphics) {
        FCanvas->Ellipse(ARect);
        return;
    }
    // Fill and outline are separate calls here, so each is skipped when its brush or pen draws
    // nothing. AAlpha acts on the fill alone and has no effect when the canvas draws the ellipse
    // itself.
    if (FCanvas->Brush.Style != TBrushStyle::bsClear) RemplirEllipseGP(*FGraphics, *FCanvas, ARect, AAlpha, HatchStyleTotal);
    if (FCanvas->Pen.Style != TPenStyle::psClear) TracerEllipseGP(*FGraphics, *FCanvas, ARect);
}

void THtmlDocument::Line(TPoint APt1, TPoint APt2)
{
    if (UseGdiPlus() && FGraphics) {
        TracerLigneGP(*FGraphics, *FCanvas, APt1, APt2);
        return;
    }
    FCanvas->MoveTo(APt1.X, APt1.Y);
    FCanvas->LineTo(APt2.X, APt2.Y);
}

void THtmlDocument::Rectangle(const TRect& ARect) { FCanvas->Rectangle(ARect); }

void THtmlDocument::RoundRectangle(const TRect& ARect, int32_t ARadius)
{
    if (UseGdiPlus()) {
        TracerFormeGDIPlus(*FCanvas, ARect, 255, 10);
        return;
    }
    // The canvas has no rounded rectangle: the corners are cut by a polygon of the radius.
    const int32_t r = std::clamp(ARadius / 2, 0, std::min(ARect.Width(), ARect.Height()) / 2);
    // Half the radius is cut from each corner, limited to half the shorter side: a radius of 20 on
    // a box 100 by 12 cuts 6, and the left and right sides shrink to points.
    FCanvas->Polygon({{ARect.Left + r, ARect.Top}, {ARect.Right - r, ARect.Top}, {ARect.Right, ARect.Top + r},
                      {ARect.Right, ARect.Bottom - r}, {ARect.Right - r, ARect.Bottom}, {ARect.Left + r, ARect.Bottom},
                      {ARect.Left, ARect.Bottom - r}, {ARect.Left, ARect.Top + r}});
}

// ---- Single-node redrawing and debug frames ----

void THtmlDocument::ReDrawNode(THtmlContent* AHC)
{
    // The node changed: what was kept of the last drawing shows it as it was.
    InvaliderMiseEnPage();
    // A node without rectangles left nothing in the last layout, so there is nothing to erase or
    // redraw.
    if (!AHC || !FCanvas || AHC->FRects.empty()) return;
    const TPoint p = AHC->FBckUpTopLeftPos;
    if (p.X < FDestRect.Left || p.X > FDestRect.Right || p.Y < FDestRect.Top || p.Y > FDestRect.Bottom) return;
    FLineSize = AHC->FBckUpLineSize;
    FIncreaseLineInputTop = AHC->FBckUpIncreaseLineInputTop;
    FIncreaseLineInputBottom = AHC->FBckUpIncreaseLineInputBottom;
    FFirstOfTheLine = AHC->FBckUpFirstOfTheLine;
    // Must come before ApplyNodeFont, which copies FCurrentBkg into the node's saved ground;
    // otherwise that saved colour would be lost just before it is used to erase.
    FCurrentBkg = AHC->FBckUpBrushColor;
    ApplyNodeFont(AHC);
    FCanvas->Brush = {AHC->FBckUpBrushColor == clNone ? WindowColor() : AHC->FBckUpBrushColor, TBrushStyle::bsSolid};
    const bool radio = TestInLineType(AHC, {TypeHtmlInLine::hiInput})
        && static_cast<THtmlInLine*>(AHC)->FInputAttribute == TypeInputAttribute::iaRadio;
    for (std::size_t k = 0; k < AHC->FRects.size(); ++k) {
        TRect r = AHC->FRects[k];
        // A radio button's first rectangle is erased one pixel wider on every side.
        if (radio && k == 0) r = {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
        FCanvas->FillRect(r);
    }
    FGraphics = CreerGraphicsGDIPlus(*FCanvas);
    TPoint pos = p;
    int32_t maxX = pos.X;
    // Keeps DrawNode from recording or rewinding aligned lines again, since the rest of the block
    // is not being drawn.
    FRedessinNoeud = true;
    try {
        DrawNode(AHC, AHC->FBckUpDrawingRect, pos, maxX);
    } catch (const EMultiPageException&) {
    }
    FRedessinNoeud = false;
}

// The state compared to decide whether a field left everything as before. A new member that the
// drawing routines carry from one node to the next belongs here and in RestaurerEtatChamp. With a
// null canvas the canvas part keeps its defaults.
THtmlDocument::TEtatChamp THtmlDocument::EtatChamp(const TCanvas* ACanvas, TPoint APos, int32_t AMaxX, bool AResultat) const
{
    TEtatChamp e;
    e.Pos = APos;
    e.MaxX = AMaxX;
    e.LineSize = FLineSize;
    e.Haut = FIncreaseLineInputTop;
    e.Bas = FIncreaseLineInputBottom;
    e.CurrentCut = FCurrentCut;
    e.Profondeur = FProfondeurDessin;
    e.DansChamp = FDansChamp;
    e.Premier = FFirstOfTheLine;
    e.Ignorer = FIgnoreSpace;
    e.Texte = FTextHappened;
    e.Derniere = FDerniereLigne;
    e.TexteCoupe = FTexteCoupe;
    e.Debordement = FSizeOverflow;
    e.PageBreak = FPageBreak;
    e.Resultat = AResultat;
    e.Contenu = FCurrContent;
    e.Inline = FCurrInline;
    e.Dernier = FLastBlock;
    e.Fond = FCurrentBkg;
    e.CurrTxtSize = FCurrTxtSize;
    e.BordsAtteints = FBordsAtteints;
    if (!ACanvas) return e;
    e.Pen = ACanvas->Pen;
    e.Brush = ACanvas->Brush;
    e.Font = ACanvas->Font;
    e.BkMode = ACanvas->GetBkMode();
    e.Clip = ACanvas->Clip();
    e.PenPos = ACanvas->PenPos;
    return e;
}

// The pen position, the furthest X and the result are not restored: they are arguments of the
// walk, which the caller takes from the state itself.
void THtmlDocument::RestaurerEtatChamp(const TEtatChamp& AEtat, TCanvas* ACanvas)
{
    FLineSize = AEtat.LineSize;
    FIncreaseLineInputTop = AEtat.Haut;
    FIncreaseLineInputBottom = AEtat.Bas;
    FCurrentCut = AEtat.CurrentCut;
    FProfondeurDessin = AEtat.Profondeur;
    FDansChamp = AEtat.DansChamp;
    FFirstOfTheLine = AEtat.Premier;
    FIgnoreSpace = AEtat.Ignorer;
    FTextHappened = AEtat.Texte;
    FDerniereLigne = AEtat.Derniere;
    FTexteCoupe = AEtat.TexteCoupe;
    FSizeOverflow = AEtat.Debordement;
    FPageBreak = AEtat.PageBreak;
    FCurrContent = AEtat.Contenu;
    FCurrInline = AEtat.Inline;
    FLastBlock = AEtat.Dernier;
    FCurrentBkg = AEtat.Fond;
    FCurrTxtSize = AEtat.CurrTxtSize;
    FBordsAtteints = AEtat.BordsAtteints;
    if (!ACanvas) return;
    ACanvas->Pen = AEtat.Pen;
    ACanvas->Brush = AEtat.Brush;
    ACanvas->Font = AEtat.Font;
    ACanvas->SetBkMode(AEtat.BkMode);
    ACanvas->SelectClipRect(AEtat.Clip);
    ACanvas->PenPos = AEtat.PenPos;
}

// Changes fields in place in the kept drawing. AChangement is run in every case. True means the
// drawing was patched and AZone covers what to repaint; false means nothing was replaced and the
// page has to be laid out again.
bool THtmlDocument::ChangerChamps(const std::vector<THtmlInLine*>& AChamps, const std::function<void()>& AChangement,
                                  TRect* AZone)
{
    using namespace DetailHtmlCacheDessin;
    const uint64_t globale = VersionGlobaleMisesEnPage.load();
    const auto courant = [&](const std::unique_ptr<TDessin>& ADessin) {
        return ADessin && ADessin->Cle.Version == FVersion && ADessin->Cle.VersionGlobale == globale;
    };
    // Read before AChangement, which may raise FVersion and would make both look out of date.
    const bool dessinCourant = courant(FDessinGarde), mesureCourante = courant(FMesureGardee);
    if (AZone) *AZone = {};
    AChangement();
    // A radio button changes the others of its group: past a few, laying the page out again
    // costs less than finding and replacing each one.
    if (!dessinCourant || AChamps.empty() || AChamps.size() > 8) return false;
    // Each field drawn once and fully visible, not moved to a new aligned line (its offset was
    // taken then): its place in the kept drawing is known and nothing after it depends on more
    // than the state it left.
    std::vector<TChampGarde*> champs;
    for (const THtmlInLine* n : AChamps) {
        TChampGarde* trouve = nullptr;
        for (TChampGarde& c : FChampsGardes) {
            if (c.Noeud != n) continue;
            // A field noted twice was drawn twice, and one place in the drawing could not stand
            // for both.
            if (trouve) return false;
            trouve = &c;
        }
        if (!trouve || trouve->NombreRects > trouve->Rects.size() || (trouve->Sortie.Pos.Y != trouve->Entree.Pos.Y && n->EstAligne())
            || trouve->Sortie.BordsAtteints != trouve->Entree.BordsAtteints
            || std::find(champs.begin(), champs.end(), trouve) != champs.end())
            return false;
        champs.push_back(trouve);
    }
    // What the last layout left, given back whatever the fields do (its canvas may be gone).
    TCanvas* canvas = FCanvas;
    // Taken without a canvas, because the one FCanvas points to may no longer exist and must not
    // be read.
    const TEtatChamp apres = EtatChamp(nullptr, {}, 0, true);
    std::unique_ptr<TGraphicsGP> graphiques = std::move(FGraphics);
    const TypeDrawOptions options = FDrawOptions;
    const TRect dest = FDestRect;
    const uint64_t version = FVersion;
    // Paints nothing and measures against the surface of the kept drawing.
    TCanvasMuet muet(FDessinGarde->Cle.Surface);
    std::vector<std::unique_ptr<TDessin>> neufs;
    bool pareil = true;
    for (const TChampGarde* c : champs) {
        // Each field goes into a drawing of its own; the kept one is not touched until all of them
        // have matched.
        auto neuf = std::make_unique<TDessin>();
        TCanvasEnregistreur enregistreur(muet, *neuf);
        FCanvas = &enregistreur;
        FGraphics = CreerGraphicsGDIPlus(enregistreur);
        FDrawOptions = FOptionsChampsGardes;
        FDestRect = FDestRectChampsGardes;
        RestaurerEtatChamp(c->Entree, &enregistreur);
        TPoint pos = c->Entree.Pos;
        int32_t maxX = c->Entree.MaxX;
        try {
            const bool r = DessinerEnLigne(c->Noeud, c->Rect, pos, maxX, false);
            // Any difference in size, pen, line or font state would move what follows the field,
            // so a plain comparison decides. A redraw that changes the document's version is
            // refused as well.
            pareil = EtatChamp(&enregistreur, pos, maxX, r) == c->Sortie && FVersion == version
                && std::equal(c->Noeud->FRects.begin(), c->Noeud->FRects.end(), c->Rects.begin(), c->Rects.begin() + c->NombreRects);
        } catch (...) {
            pareil = false;
        }
        neufs.push_back(std::move(neuf));
        if (!pareil) break;
    }
    // Put back before the result is looked at, so both outcomes leave the document as the last
    // layout did.
    FCanvas = canvas;
    RestaurerEtatChamp(apres, nullptr);
    FGraphics = std::move(graphiques);
    FDrawOptions = options;
    FDestRect = dest;
    if (!pareil) return false;
    // From the last field in the drawing to the first: the places of those before do not move.
    std::vector<std::size_t> ordre(champs.size());
    for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
    std::sort(ordre.begin(), ordre.end(), [&](std::size_t A, std::size_t B) { return champs[A]->Debut > champs[B]->Debut; });
    for (const std::size_t i : ordre) {
        TChampGarde* c = champs[i];
        // How many primitives the field gained or lost. If places 10 to 14 are replaced by 6
        // primitives, this is 2, and a field noted at 20 to 25 moves to 22 to 27.
        const auto ecart = int64_t(neufs[i]->Primitives.size()) - (int64_t(c->Fin) - c->Debut);
        const uint32_t debut = c->Debut, fin = c->Fin;
        const TRect zone = FDessinGarde->Remplacer(debut, fin, std::move(*neufs[i]));
        if (AZone && !zone.IsEmpty())
            *AZone = AZone->IsEmpty() ? zone
                                      : TRect{std::min(AZone->Left, zone.Left), std::min(AZone->Top, zone.Top),
                                              std::max(AZone->Right, zone.Right), std::max(AZone->Bottom, zone.Bottom)};
        for (TChampGarde& g : FChampsGardes)
            if (g.Debut >= fin && &g != c) {
                g.Debut = uint32_t(g.Debut + ecart);
                g.Fin = uint32_t(g.Fin + ecart);
            }
        c->Fin = uint32_t(int64_t(fin) + ecart);
    }
    // The patched drawing now shows the current version, so the next Draw with the same settings
    // replays it. The kept measure is renewed too, because no field changed its size, but only if
    // it was current before the change.
    FDessinGarde->Cle.Version = FVersion;
    if (mesureCourante) FMesureGardee->Cle.Version = FVersion;
    return true;
}

// Draws over the last painting using the rectangles it left, without a new layout.
void THtmlDocument::ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines)
{
    // Asked at every painting of a viewer, most often for nothing: a long page has many nodes.
    if (!FLoaded || (!ABlocks && !AInlines)) return;
    const TCanvasStateGuard garde(ACanvas);
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    for (const THtmlContent* n : FFlatChildNodes) {
        if (n->EstBloc() && ABlocks) {
            const auto* b = static_cast<const THtmlBlock*>(n);
            ACanvas.Pen = {clAqua, 1, TPenStyle::psSolid};
            if (b->FBlockType == TypeHtmlBlock::hbTable) {
                using TL = TTableManager::TypeTableLayout;
                // A table without a manager counts as fixed and gets the green frame; collapsed
                // ones are red and expanded ones blue.
                const TL l = b->TableManager() ? b->TableManager()->Layout() : TL::tlFixed;
                ACanvas.Pen = {l == TL::tlCollapsed ? clRed : l == TL::tlExpanded ? clBlue : clGreen, 2, TPenStyle::psSolid};
            } else if (TestBlockType(b, {TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh})) {
                ACanvas.Pen.Color = clNavy;
            }
            for (const TRect& r : n->FRects) ACanvas.Rectangle(r);
            ACanvas.Pen = {clLime, 1, TPenStyle::psDot};
            for (const TRect& r : n->FCalcRects) ACanvas.Rectangle(r);
        } else if (n->EstInLine() && AInlines) {
            ACanvas.Pen = {clLime, 1, TPenStyle::psSolid};
            for (const TRect& r : n->FRects) ACanvas.Rectangle(r);
        }
    }
}
