/*
 * Turns the state of a row drag (look action, accept flag, control under the pointer, drop line)
 * into a row of TableRetour, then into a text, a glyph and a picture. GetDragCursor drives it:
 * when the target changes it saves or restores the look, rebuilds the picture, then notifies.
 * RecreateImgDrag runs TracerImage twice, to measure and to paint. TracerImage relies on Mesurer
 * and Tracer, which must agree on margins, fonts and HTML options or the text will not fit its
 * box. Both go through PreparerHtml, which reloads the one shared FHtmlDoc at each call.
 */
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"

#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "core/ResourceString.h"

#include <algorithm>

VW_RESOURCESTRING(SRetourSupprimer, "Supprimer la sélection");
VW_RESOURCESTRING(SRetourDeplacement, "Déplacement");
VW_RESOURCESTRING(SRetourDeplacementImpossible, "Ce déplacement ne peut pas être effectué");
VW_RESOURCESTRING(SRetourInserer, "Insérer au rang");
VW_RESOURCESTRING(SRetourInsertionImpossible, "L'insertion à ce rang n'est pas possible");
VW_RESOURCESTRING(SRetourChangerRang, "Changer de rang");
VW_RESOURCESTRING(SRetourDeplacerDessous, "Déplacer en-dessous");
VW_RESOURCESTRING(SRetourDeplacerDessus, "Déplacer au-dessus");
VW_RESOURCESTRING(SRetourRangReserve, "Ce rang est réservé");
VW_RESOURCESTRING(SRetourDeposerDedans, "Déposer dedans");
VW_RESOURCESTRING(SRetourAjoutImpossible, "Impossible d'ajouter ici");
VW_RESOURCESTRING(SRetourRetirer, "Retirer");
VW_RESOURCESTRING(SRetourRetraitImpossible, "Impossible de retirer");

namespace {

using Opt = THtmlDocument::TypeDrawOption;

enum class CouleurRetour : uint8_t { Aucune, Rouge, Verte, Orange };

// A null Texte gives an empty feedback text and a Glyphe of 0 gives no glyph; the two are
// independent, as row 9 has a text without a glyph.
struct LigneRetour
{
    const TResourceString* Texte;
    TypeCodeChar Glyphe;
    CouleurRetour Couleur;
    TCursor Curseur;
};

// Indexed by the feedback number; row 6 takes its text from the drop line.
const LigneRetour TableRetour[12] = {
    {nullptr, 0, CouleurRetour::Aucune, crDrag},
    {&SRetourSupprimer, C_icon_remove, CouleurRetour::Rouge, 42},
    {&SRetourDeplacement, C_icon_exchange, CouleurRetour::Aucune, 40},
    {&SRetourDeplacementImpossible, C_icon_sens_interdit, CouleurRetour::Rouge, 38},
    {&SRetourInserer, C_icon_fleche_droite, CouleurRetour::Aucune, 39},
    {&SRetourInsertionImpossible, C_icon_sens_interdit, CouleurRetour::Rouge, 38},
    {&SRetourChangerRang, C_icon_random, CouleurRetour::Aucune, 41},
    {&SRetourRangReserve, C_icon_sens_interdit, CouleurRetour::Rouge, 38},
    {&SRetourDeposerDedans, C_icon_signin, CouleurRetour::Verte, 31},
    {&SRetourAjoutImpossible, 0, CouleurRetour::Aucune, 38},
    {&SRetourRetirer, C_icon_signout, CouleurRetour::Orange, 42},
    {&SRetourRetraitImpossible, C_icon_sens_interdit, CouleurRetour::Rouge, 38},
};

TColor CouleurTheme(CouleurRetour ACouleur)
{
    switch (ACouleur) {
    case CouleurRetour::Rouge: return CouleurRouge(false);
    case CouleurRetour::Verte: return CouleurVerte(false);
    case CouleurRetour::Orange: return CouleurOrange(false);
    default: return CouleurGlyphe(true);
    }
}

// The image stays white in both modes: the dark mode's light shades are darkened on it.
TColor Couleur(CouleurRetour ACouleur)
{
    const TColor c = CouleurTheme(ACouleur);
    return EstModeSombre() ? CouleurRapprocheeLisible(clWhite, c, 3.0) : c;
}

TFontStyles Style(bool AGras)
{
    return AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
}

}   // namespace

// ADefaultAction is stored but not applied here: FDragAction stays dlaAucun until
// SetLookDragAction or Reinitialiser is called.
TDragControlVelloria::TDragControlVelloria(QWidget* AControl, TDragAction ADefaultAction)
    : TObjetGlisser(AControl), FHtmlDoc(std::make_unique<THtmlDocument>()), FDefaultAction(ADefaultAction),
      FDicoExtensions(std::make_unique<TDictionnaireExtensions>())
{
    AlwaysShowDragImages = true;
    // Starting on the source makes the first move to another control look like a departure from
    // it, which is what sends GetDragCursor to Backup.
    FTarget = AControl;
    FIcone.Reset();
}

TDragControlVelloria::~TDragControlVelloria()
{
    FDicoExtensions->Vider();
}

// Drops what the previous target set for the feedback. Title and DefaultWidth are left alone
// because Backup and Restore handle them.
void TDragControlVelloria::Reinitialiser()
{
    FDragAction = FDefaultAction;
    Hint.clear();
    FCustomImg = false;
    FAcceptDrag = false;
    FIcone.Reset();
}

void TDragControlVelloria::Backup()
{
    // FBkp is not lowered again, so the first departure from the source fixes the saved title and
    // width; later departures just reset the feedback.
    if (!FBkp) {
        FBkpTitle = Title;
        FBkpDefaultWidth = DefaultWidth;
        FBkp = true;
    }
    Reinitialiser();
}

void TDragControlVelloria::Restore()
{
    // Without an earlier Backup there is nothing to give back, and the empty FBkpTitle must not
    // wipe the title.
    if (FBkp) {
        Title = FBkpTitle;
        DefaultWidth = FBkpDefaultWidth;
    }
    Reinitialiser();
}

// In the switch, base is the refusal row and the row just before it is the accepted one. Example:
// dlaChangerPosition over the source gives base 7, so 6 when accepted and 7 when refused; over
// another control it gives 4 or 5.
int32_t TDragControlVelloria::GetNumeroRetour() const
{
    // Tested before NoWhere, because a deletion keeps its feedback even with no control under the
    // pointer, and whatever the accept flag says.
    if (FDragAction == TDragAction::dlaSuppression) return 1;
    if (NoWhere()) return 0;
    int32_t base = 0;
    switch (FDragAction) {
    case TDragAction::dlaChangerPosition: base = OnOrigin() ? 7 : 5; break;
    case TDragAction::dlaDeplacement: base = 3; break;
    case TDragAction::dlaInsererDedans: base = 9; break;
    case TDragAction::dlaExtraire: base = 11; break;
    default: return 0;
    }
    return FAcceptDrag ? base - 1 : base;
}

QString TDragControlVelloria::TexteRetourTable() const
{
    const int32_t n = GetNumeroRetour();
    if (n == 6) {
        switch (OverlayLine) {
        case TDropLinePosition::dlpBottom: return LoadResString(SRetourDeplacerDessous);
        case TDropLinePosition::dlpTop: return LoadResString(SRetourDeplacerDessus);
        // An empty text here removes the whole feedback box, glyph included, since Mesurer and
        // Tracer both stop on an empty text.
        case TDropLinePosition::dlpInside: return {};
        default: return LoadResString(SRetourChangerRang);
        }
    }
    const TResourceString* t = TableRetour[n].Texte;
    return t ? LoadResString(*t) : QString();
}

TypeInfoChar TDragControlVelloria::GlypheRetour(int32_t ANumero)
{
    // The bound 11 is the last index of TableRetour and must follow its size; CurseurRetour holds
    // the same bound.
    if (ANumero < 0 || ANumero > 11 || TableRetour[ANumero].Glyphe == 0) return TypeInfoChar::Empty();
    const LigneRetour& l = TableRetour[ANumero];
    return TypeInfoChar::CreateBasic(l.Glyphe, Couleur(l.Couleur), TypeOrnaFontState::efsNormal,
                                     TypeOrnaFontRatio::rGrand);
}

TCursor TDragControlVelloria::CurseurRetour(int32_t ANumero)
{
    return ANumero >= 0 && ANumero <= 11 ? TableRetour[ANumero].Curseur : crDrag;
}

TCursor TDragControlVelloria::GetDragCursor(bool /*AAccepted*/, int32_t /*X*/, int32_t /*Y*/)
{
    if (DragTarget != FTarget) {
        // FTarget still names the control being left, so this choice must come before the
        // assignment below. Going from the source to A saves; going from A to B, or back to the
        // source, restores.
        if (FTarget == Control) Backup();
        else Restore();
        // Needed although RecreateImgDrag also sets FTarget: that method returns early when the
        // title is empty, and the same change would then be seen again at the next call.
        FTarget = DragTarget;
        RecreateImgDrag(DragTarget, TDragState::dsDragLeave);
        // Hint, action and accept flag have just been reset, so the picture shows the default
        // action. What the handler changes appears after another RecreateImgDrag.
        if (OnNotifyTargetChange) OnNotifyTargetChange(this);
    }
    // Our picture carries the feedback on every host: the table's cursors would only repeat it.
    return crDefault;
}

QPoint TDragControlVelloria::DecalageImage() const
{
    const int32_t m = ScaleSelonDPI(5);
    return {m, m};
}

void TDragControlVelloria::RecreateImgDrag(QWidget* ASender, TDragState /*AState*/)
{
    // Returns before touching FTarget or FImage, so both keep their earlier values.
    if (Title.isEmpty()) return;
    FTarget = ASender;
    // Measured and drawn on the picture's own canvas: a first pass gives its size.
    QImage mesure(1, 1, QImage::Format_ARGB32_Premultiplied);
    TSize taille;
    {
        TPainterCanvas c(&mesure);
        // This pass paints as well, but the single pixel image clips it; just the returned size
        // matters.
        taille = TracerImage(c);
    }
    if (taille.cx <= 0 || taille.cy <= 0) {
        FImage = QImage();
        return;
    }
    QImage image(taille.cx, taille.cy, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        TPainterCanvas c(&image);
        TracerImage(c);
    }
    // Fuchsia is the transparent colour.
    for (int y = 0; y < image.height(); ++y) {
        // The cast relies on Format_ARGB32, which stores one QRgb per pixel without premultiplied
        // colours; the fuchsia test below compares those plain values.
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((ligne[x] & 0xFFFFFFu) == 0xFF00FFu) ligne[x] = 0;
    }
    FImage = std::move(image);
}

TSize TDragControlVelloria::TracerImage(TCanvas& ACanvas)
{
    if (Title.isEmpty()) return {0, 0};
    const QString retour = TexteRetour();
    const int32_t m = ScaleSelonDPI(5);
    // Half a cursor: the title box is widened by it on the left and the feedback box starts at it.
    // Tracer adds the same amount to the title's text position, so both must change together.
    const int32_t c = ScaleSelonDPI(32) / 2;
    // The feedback box climbs one margin over the title box. Without feedback the shift must be 0,
    // or the title would lose its bottom.
    const int32_t g = retour.isEmpty() ? 0 : -m;
    // The glyph is chosen again at each drawing, so a changed action or accept flag shows without
    // further calls.
    if (!retour.isEmpty() && !FCustomImg) FIcone = GlypheRetour(GetNumeroRetour());
    TSize titre = Mesurer(ACanvas, Title, TypeInfoChar::Empty(), true);
    titre.cx += c;
    const TSize texte = Mesurer(ACanvas, retour, FIcone, false);
    // Example at 96 DPI: a title box of 116 x 24 (16 included) and a feedback box of 150 x 22 give
    // a width of max(116, 166) = 166 and a height of 24 - 5 + 22 = 41.
    const TSize taille{std::max(titre.cx, texte.cx + c), titre.cy + g + texte.cy};
    // Whatever the two boxes leave uncovered stays fuchsia, which RecreateImgDrag then makes
    // transparent.
    ACanvas.Brush = {clFuchsia, TBrushStyle::bsSolid};
    ACanvas.FillRect(Bounds(0, 0, taille.cx, taille.cy));
    Tracer(ACanvas, Title, Bounds(0, 0, titre.cx, titre.cy), TypeInfoChar::Empty(), true, true);
    Tracer(ACanvas, retour, Bounds(c, titre.cy + g, texte.cx, texte.cy), FIcone, false, false);
    return taille;
}

void TDragControlVelloria::PreparerHtml(const QString& ATexte, bool AGras, int32_t& ALargeur, QString& AHtml)
{
    AHtml = ATexte;
    int32_t n = 0;
    LireMarqueChaineHTML(AHtml, n, 0);
    // A marker without a usable width takes the default one.
    ALargeur = n > 0 ? ScaleSelonDPI(n) : ScaleSelonDPI(DefaultWidth);
    FHtmlDoc->SetHTMLString(AHtml);
    // the image is white in both modes: the text is chosen for that ground
    FHtmlDoc->SetColorBack(clWhite);
    // Set again at each call because the title (bold) and the feedback text (normal) take turns in
    // the same document.
    FHtmlDoc->SetDefaultFont(QStringLiteral("Arial"), FontSize, Style(AGras));
    FHtmlDoc->SetDocMargin(0);
    FHtmlDoc->SetLineSpacing(THtmlDocument::TypeLineSpacing::lsTiny);
    FHtmlDoc->PrepareDocument();
}

// Gives the size of the whole box, margins included, or (0, 0) for an empty text.
TSize TDragControlVelloria::Mesurer(TCanvas& ACanvas, const QString& ATexte, const TypeInfoChar& AGlyphe, bool AGras)
{
    if (ATexte.isEmpty()) return {0, 0};
    const int32_t m = ScaleSelonDPI(5);
    TSize taille;
    ACanvas.Font.Color = clBlack;
    if (EstChaineHTML(ATexte)) {
        int32_t largeur = 0;
        QString html;
        PreparerHtml(ATexte, AGras, largeur, html);
        THtmlDocument::TypeDrawErrors erreurs;
        const TRect r = FHtmlDoc->Draw(ACanvas, Bounds(0, 0, largeur, 65535),
                                       {Opt::doCalcSize, Opt::doForceFontSize, Opt::doCompactMode}, erreurs);
        taille = {std::max(0, r.Width()), std::max(0, r.Height())};
    } else {
        const TRect r = TracerTexteEnPosition(ACanvas, 0, 0, ScaleSelonDPI(DefaultWidth), ATexte, 0, Style(AGras), {});
        taille = {r.Width(), r.Height()};
    }
    // The glyph gets a square as high as the text, plus a margin. Example: a text of 100 x 14
    // becomes 119 wide, and the box 129 x 24 with margins of 5.
    if (AGlyphe.Initialized()) taille.cx += taille.cy + m;
    return {taille.cx + 2 * m, taille.cy + 2 * m};
}

void TDragControlVelloria::Tracer(TCanvas& ACanvas, const QString& ATexte, TRect ARect, const TypeInfoChar& AGlyphe,
                                  bool AGras, bool ACadre)
{
    if (ATexte.isEmpty()) return;
    const int32_t m = ScaleSelonDPI(5);
    ACanvas.Brush = {clWhite, TBrushStyle::bsSolid};
    TRect zone = ARect;
    if (ACadre) {
        ACanvas.Pen = {clSilver, 1, TPenStyle::psSolid};
        // Stops one pixel short on the right and at the bottom, leaving room for the darker strips
        // that form the shadow.
        ACanvas.Rectangle(ARect.Left, ARect.Top, ARect.Right - 1, ARect.Bottom - 1);
        ACanvas.Brush.Color = CouleurAssombrie(clSilver, 50);
        ACanvas.FillRect(Rect(ARect.Left + 1, ARect.Bottom - 1, ARect.Right, ARect.Bottom));
        ACanvas.FillRect(Rect(ARect.Right - 1, ARect.Top + 1, ARect.Right, ARect.Bottom));
        ACanvas.Brush.Color = clWhite;
        zone.Left += ScaleSelonDPI(32) / 2;
    } else {
        ACanvas.Pen = {clGray, 1, TPenStyle::psSolid};
        ACanvas.Rectangle(ARect);
    }
    zone.Inflate(-m, -m);
    ACanvas.Font.Color = clBlack;
    ACanvas.Font.Style = Style(AGras);
    const int32_t h = ACanvas.TextHeight(QStringLiteral("0"));
    // The white ground is already painted; a clear brush keeps the text output from filling behind
    // itself.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    if (AGlyphe.Initialized()) {
        // A box higher than two lines has its glyph at the top, a lower one has it centred. With h
        // = 14, a box of 38 (28 < 38) takes the top and a box of 24 is centred.
        const int32_t y = 2 * h < ARect.Height() ? zone.Top : zone.Top + (zone.Height() - h) / 2;
        TracerInfoCharCouleurs(ACanvas, Bounds(zone.Left, y, h, h), AGlyphe, TAlignment::taCenter,
                               TVerticalAlignment::taVerticalCenter, clNone);
        zone.Left += h + m;
    }
    if (EstChaineHTML(ATexte)) {
        int32_t largeur = 0;
        QString html;
        PreparerHtml(ATexte, AGras, largeur, html);
        THtmlDocument::TypeDrawErrors erreurs;
        // The layout follows zone here, not largeur: the box was already sized from that width by
        // Mesurer.
        FHtmlDoc->Draw(ACanvas, zone, {Opt::doForceFontSize, Opt::doCompactMode, Opt::doDoNotEraseBkg}, erreurs);
    } else {
        TracerTexteAligneDansRect(ACanvas, zone, ATexte, 0, Style(AGras), {}, clNone);
    }
}
