/*
 * Records the drawing calls made on a canvas and plays them back later without laying the page out
 * again. TCanvasEnregistreur passes each call on to its target canvas and, through Ajouter, stores
 * it in a TDessin as a primitive with its bounding zone and the index of the pen, brush, font and
 * clip it was asked with. Terminer closes the recording by saving the final state, which Rejouer
 * puts back once it has painted the primitives touching the visible area. Replay fills lazy caches
 * inside the TDessin: an index by height, Qt fonts per state and laid-out texts per primitive.
 * Vider and Remplacer move those texts to a reserve, so that the next drawing can take them up
 * again.
 */
#include "CommunProduits/Affichage/html/HtmlCacheDessin.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <limits>

namespace DetailHtmlCacheDessin {

namespace {

using Genre = TPrimitive::Genre;

constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
// Zone of a primitive whose extent is not known: it touches every clip, so the primitive is
// replayed each time.
constexpr TRect Partout{Min32, Min32, Max32, Max32};

// Zones are computed in 64 bits and brought back here: a coordinate near the int32 limit sticks to
// it instead of wrapping round to the other side.
int32_t Borne(int64_t v) { return int32_t(std::clamp<int64_t>(v, Min32, Max32)); }

// Sides given in reverse are put in order before growing, since Touche expects Left <= Right and
// Top <= Bottom. {10, 0, 4, 5} grown by 1 gives {3, -1, 11, 6}.
TRect Grossir(const TRect& R, int64_t AMarge)
{
    return {Borne(std::min<int64_t>(R.Left, R.Right) - AMarge), Borne(std::min<int64_t>(R.Top, R.Bottom) - AMarge),
            Borne(std::max<int64_t>(R.Left, R.Right) + AMarge), Borne(std::max<int64_t>(R.Top, R.Bottom) + AMarge)};
}

// AVide tells the first box from the following ones: merging it with the initial zero rectangle
// would pull the zone to the origin. After boxes 10..20 and 30..40 the extent is 10..40, not
// 0..40.
void Etendre(TRect& R, bool& AVide, int64_t L, int64_t T, int64_t Ri, int64_t B)
{
    if (AVide) {
        R = {Borne(L), Borne(T), Borne(Ri), Borne(B)};
        AVide = false;
        return;
    }
    R = {Borne(std::min<int64_t>(R.Left, L)), Borne(std::min<int64_t>(R.Top, T)), Borne(std::max<int64_t>(R.Right, Ri)),
         Borne(std::max<int64_t>(R.Bottom, B))};
}

// Without points the result is the default rectangle, with no margin added.
TRect ZonePoints(const TPointArr& APoints, int64_t AMarge)
{
    TRect r{};
    bool vide = true;
    for (const TPoint& p : APoints) Etendre(r, vide, p.X, p.Y, p.X, p.Y);
    return vide ? TRect{} : Grossir(r, AMarge);
}

// Errs on the large side: an arc or a pie counts with the whole rectangle of its ellipse, even if
// only a slice is drawn. A zone too large costs a needless replay, one too small would lose the
// drawing.
TRect ZoneChemin(const TCheminGP& AChemin, int64_t AMarge)
{
    TRect r{};
    bool vide = true;
    for (const TElementCheminGP& e : AChemin.Elements()) {
        // The points of every element are taken, whatever its type; the shapes below add their
        // rectangle to them. The sums of position and size are made in 64 bits.
        for (const TPoint& p : e.Points) Etendre(r, vide, p.X, p.Y, p.X, p.Y);
        if (e.Type == TElementCheminGP::Genre::Arc || e.Type == TElementCheminGP::Genre::Ellipse
            || e.Type == TElementCheminGP::Genre::Pie || e.Type == TElementCheminGP::Genre::Rectangle)
            Etendre(r, vide, e.Rect.X, e.Rect.Y, int64_t(e.Rect.X) + e.Rect.Width, int64_t(e.Rect.Y) + e.Rect.Height);
    }
    return vide ? TRect{} : Grossir(r, AMarge);
}

// The whole width rather than half of it, plus two pixels for joins and smoothing: a pen of 3
// gives a margin of 5. The sign of the width does not matter.
int64_t MargePlume(const TPen& APen) { return std::abs(int64_t(APen.Width)) + 2; }

// Edges count as touching, so a zone ending at 20 is still replayed for a clip starting at 20.
bool Touche(const TRect& A, const TRect& B)
{
    return int64_t(A.Left) <= B.Right && int64_t(B.Left) <= A.Right && int64_t(A.Top) <= B.Bottom && int64_t(B.Top) <= A.Bottom;
}

// Serves both the recording target and the replay canvas. The pen position is not part of a TEtat,
// so callers set PenPos themselves.
void Appliquer(TCanvas& ACanvas, const TEtat& AEtat)
{
    ACanvas.Pen = AEtat.Pen;
    ACanvas.Brush = AEtat.Brush;
    ACanvas.Font = AEtat.Font;
    ACanvas.SetBkMode(AEtat.BkMode);
    ACanvas.SelectClipRect(AEtat.Clip);
}

// Everything a FillPathGP needs, kept as one block behind Donnees. Rejouer casts Donnees back by
// the primitive's Genre alone, so the type stored and the type cast must change together.
struct TCheminBrosse
{
    TReglagesGP Reglages;
    TBrosseGP Brosse;
    TCheminGP Chemin;
};

struct TCheminPlume
{
    TReglagesGP Reglages;
    TPlumeGP Plume;
    TCheminGP Chemin;
};

// clNone is caught first because it means no colour and has no RGB value to resolve. The result is
// kept in the state's TPoliceQt, so a system colour is resolved once per state until Vider drops
// FPolices.
QColor CouleurQt(TColor C)
{
    if (C == clNone) return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(C);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

} // namespace

// A text of a painter canvas drawn as the canvas draws it (its font, its colour, the top of the
// text at the point), from glyphs laid out once: shaping each word again was most of a redraw.
bool TDessin::TexteRapide(TPainterCanvas& ACanvas, uint32_t AIndice, bool& APret, const TPoliceQt*& APolice) const
{
    // Returning false leaves the text undrawn, and Rejouer then goes through the canvas. APret and
    // APolice belong to Rejouer and carry over from one text to the next: whether the painter is
    // ready for the current state, and which font it holds.
    const TPrimitive& p = Primitives[AIndice];
    const TEtat& e = Etats[p.Etat];
    // Turned, opaque, underlined and struck-out texts are left to the canvas: the painter draws
    // their lines its own way for static text.
    if (e.Font.Orientation != 0 || (e.BkMode == TBkMode::OPAQUE && e.Brush.Style == TBrushStyle::bsSolid)
        || e.Font.Style.Contient(TFontStyle::fsUnderline) || e.Font.Style.Contient(TFontStyle::fsStrikeOut))
        return false;
    if (!APret) {
        // The canvas sets its clip and its hints on the painter before any text.
        ACanvas.PreparerTexte();
        APret = true;
        APolice = nullptr;
    }
    // Grown on demand, as Remplacer may have appended states since the last replay. The index is
    // the state's, so all texts of one state share a font, a colour and a table of laid-out words.
    if (FPolices.size() < Etats.size()) FPolices.resize(Etats.size());
    auto& police = FPolices[p.Etat];
    if (!police) {
        police = std::make_unique<TPoliceQt>();
        police->Police = QFontDepuisPolice(e.Font);
        police->Ascent = QFontMetrics(police->Police).ascent();
        police->AscentExact = QFontMetricsF(police->Police).ascent();
        police->Couleur = CouleurQt(e.Font.Color);
    }
    // One slot per primitive, empty until its text is first painted: a text that never comes into
    // view is not laid out.
    if (FTextesStatiques.size() < Primitives.size()) FTextesStatiques.resize(Primitives.size());
    auto& t = FTextesStatiques[AIndice];
    // Four sources, cheapest first: the reserve left by the previous drawing, the same word
    // already met in this state, the layout made when measuring, and last a new layout.
    if (!t && !FReserve.empty()) t = TexteDeReserve(p.Texte, e.Font);
    if (!t) {
        const QStaticText* mesure = nullptr;
        if (const auto meme = police->Textes.constFind(p.Texte); meme != police->Textes.constEnd()) {
            // A QStaticText is implicitly shared, so this copy reuses the glyphs instead of
            // shaping them again.
            t = std::make_unique<QStaticText>(*meme);
        } else if (TMesuresPolice* m = MesuresPolice(e.Font); m && (mesure = m->TexteStatique(p.Texte))) {
            // Shaped when it was measured, in this very font.
            t = std::make_unique<QStaticText>(*mesure);
            police->Textes.insert(p.Texte, *t);
        } else {
            t = std::make_unique<QStaticText>(p.Texte);
            // By default Qt guesses the format, and a text that looks like markup would be drawn
            // as rich text.
            t->setTextFormat(Qt::PlainText);
            t->setPerformanceHint(QStaticText::AggressiveCaching);
            // Laid out now with the font it will be drawn in; Qt would have to redo the layout for
            // another font.
            t->prepare(QTransform(), police->Police);
            police->Textes.insert(p.Texte, *t);
        }
    }
    QPainter& q = ACanvas.Painter();
    // The words of a line follow one another in one state: the painter keeps what the first set.
    if (APolice != police.get()) {
        q.setFont(police->Police);
        q.setPen(police->Couleur);
        APolice = police.get();
    }
    // The static text's top is its baseline less the font's exact ascent; the canvas puts the
    // baseline at the top plus the rounded ascent.
    const double haut = double(p.Y) + police->Ascent - police->AscentExact;
    // With a top of 100, a rounded ascent of 12 and an exact one of 11.6, the text goes at 100.4:
    // the fraction matters, hence QPointF.
    q.drawStaticText(QPointF(p.X, haut), *t);
    return true;
}

namespace {

// A drawing that used far less than its room gives it back: a short page laid out after a long
// one keeps the long one's room only until its own next layout.
template <class V>
void ViderOuRendre(V& AVecteur)
{
    // clear() keeps the capacity, so the memory only goes back by swapping with an empty vector.
    // With 100 elements in use, a capacity up to 1424 is kept.
    if (AVecteur.capacity() > 4 * AVecteur.size() + 1024)
        V().swap(AVecteur);
    else
        AVecteur.clear();
}

} // namespace

// Takes a text out of the reserve, or returns null when none was laid out in that font. The colour
// is wiped before comparing, as it is when texts are put in: it comes from the painter's pen and
// does not affect the glyphs.
std::unique_ptr<QStaticText> TDessin::TexteDeReserve(const QString& ATexte, const TFont& APolice) const
{
    const auto it = FReserve.find(ATexte);
    if (it == FReserve.end()) return nullptr;
    TFont police = APolice;
    police.Color = {};
    // A text taken leaves no entry behind: a field hovered and left many times would pile them up.
    std::vector<TTexteReserve>& textes = it->second;
    for (std::size_t i = 0; i < textes.size(); ++i) {
        if (!textes[i].Texte || !(textes[i].Police == police)) continue;
        std::unique_ptr<QStaticText> texte = std::move(textes[i].Texte);
        // The last entry fills the hole, which avoids shifting the others. The test keeps an entry
        // from being moved onto itself when it is already the last.
        if (i + 1 != textes.size()) textes[i] = std::move(textes.back());
        textes.pop_back();
        // This ends the life of the vector behind textes; the text itself has already been moved
        // out.
        if (textes.empty()) FReserve.erase(it);
        return texte;
    }
    return nullptr;
}

// Empties the drawing for a new recording. The version is compared with the key still held in Cle,
// so a new key has to be stored after this call. When the versions differ, no laid-out text is
// carried over.
void TDessin::Vider(uint64_t AVersionGlobale)
{
    // The texts laid out for this recording wait for the next one; the older ones go.
    FReserve.clear();
    const bool garder = AVersionGlobale == Cle.VersionGlobale;
    // Must run before Etats and Primitives are cleared, since font and text are read from them.
    // FTextesStatiques may be shorter than Primitives because it only grows during a replay.
    for (std::size_t i = 0; garder && i < FTextesStatiques.size() && i < Primitives.size(); ++i) {
        if (!FTextesStatiques[i]) continue;
        TFont police = Etats[Primitives[i].Etat].Font;
        police.Color = {};
        FReserve[Primitives[i].Texte].push_back({std::move(police), std::move(FTextesStatiques[i])});
    }
    Etats.clear();
    ViderOuRendre(Primitives);
    EtatFinal = {};
    PlumeFinale = {};
    Resultat = {};
    Erreurs = 0;
    FPolices.clear();
    ViderOuRendre(FTextesStatiques);
    // The index refers to primitives by position, so it is worthless once they are gone; Rejouer
    // rebuilds it when this flag is false.
    FIndexe = false;
    FPetits.clear();
    FBasMaxAvant.clear();
    FHautMinApres.clear();
    FGrands.clear();
}

// Swaps the primitives from ADebut up to but not including AFin for those of ANeuf, and returns
// the area covered by the old and the new ones together, which is what needs repainting. Expects
// ADebut <= AFin <= Primitives.size(). EtatFinal and PlumeFinale stay as they were.
TRect TDessin::Remplacer(uint32_t ADebut, uint32_t AFin, TDessin&& ANeuf)
{
    TRect zone{};
    bool vide = true;
    const auto etendre = [&](const TPrimitive& P) {
        // Primitives clipped away entirely carry Max32 on all sides; counting them would stretch
        // the area to the far corner.
        if (P.Zone.Left != Max32 || P.Zone.Top != Max32) Etendre(zone, vide, P.Zone.Left, P.Zone.Top, P.Zone.Right, P.Zone.Bottom);
    };
    for (uint32_t i = ADebut; i < AFin; ++i) etendre(Primitives[i]);
    for (const TPrimitive& p : ANeuf.Primitives) etendre(p);
    // A state already kept is taken again: a field hovered and left many times adds no states.
    std::vector<uint32_t> etats(ANeuf.Etats.size());
    for (std::size_t i = 0; i < ANeuf.Etats.size(); ++i) {
        const auto it = std::find(Etats.rbegin(), Etats.rend(), ANeuf.Etats[i]);
        if (it != Etats.rend()) {
            // Turns a reverse iterator into a plain index: with 5 states, a match on the last one
            // gives 5 - 0 - 1 = 4.
            etats[i] = uint32_t(Etats.rend() - it - 1);
        } else {
            // New states go at the end, so the indices held by the other primitives and by
            // FPolices remain valid.
            etats[i] = uint32_t(Etats.size());
            Etats.push_back(std::move(ANeuf.Etats[i]));
        }
    }
    for (TPrimitive& p : ANeuf.Primitives) p.Etat = etats[p.Etat];
    // Text slots follow their primitives by position and have to shift with them. Replacing 10 to
    // 13 by five primitives removes three slots and inserts five empty ones, so slot 13 becomes
    // 15. If the slots stop before ADebut there is nothing to shift.
    if (FTextesStatiques.size() > ADebut) {
        const std::size_t fin = std::min<std::size_t>(AFin, FTextesStatiques.size());
        for (std::size_t i = ADebut; i < fin; ++i) {
            if (!FTextesStatiques[i]) continue;
            // Reads the old primitives, hence before they are erased below.
            TFont police = Etats[Primitives[i].Etat].Font;
            police.Color = {};
            FReserve[Primitives[i].Texte].push_back({std::move(police), std::move(FTextesStatiques[i])});
        }
        FTextesStatiques.erase(FTextesStatiques.begin() + ADebut, FTextesStatiques.begin() + std::ptrdiff_t(fin));
        std::vector<std::unique_ptr<QStaticText>> vides(ANeuf.Primitives.size());
        FTextesStatiques.insert(FTextesStatiques.begin() + ADebut, std::make_move_iterator(vides.begin()),
                                std::make_move_iterator(vides.end()));
    }
    Primitives.erase(Primitives.begin() + ADebut, Primitives.begin() + AFin);
    Primitives.insert(Primitives.begin() + ADebut, std::make_move_iterator(ANeuf.Primitives.begin()),
                      std::make_move_iterator(ANeuf.Primitives.end()));
    FIndexe = false;
    return zone;
}

// Splits the primitives by height and prepares two sorted arrays, so that Rejouer finds those near
// the visible band by binary search. Both lists hold ascending positions, which the merge in
// Rejouer relies on.
void TDessin::Indexer() const
{
    // Taller than a few lines: painted in their place among the others, but not indexed.
    constexpr int64_t HauteurPetit = 512;
    FPetits.clear();
    FGrands.clear();
    for (uint32_t i = 0; i < Primitives.size(); ++i) {
        const TRect& z = Primitives[i].Zone;
        // An unclipped TextOut zone is 5h + 16 tall: a font height of 99 gives 511 and is indexed,
        // 100 gives 516 and is not. One very tall zone among the small ones would spoil the
        // running bounds for its neighbours.
        if (int64_t(z.Bottom) - z.Top <= HauteurPetit)
            FPetits.push_back(i);
        else
            FGrands.push_back(i);
    }
    FBasMaxAvant.resize(FPetits.size());
    FHautMinApres.resize(FPetits.size());
    // Lowest bottom met so far, so the array never decreases even if the zones are out of order:
    // bottoms 20, 60, 40 give 20, 60, 60.
    int32_t bas = Min32;
    for (std::size_t k = 0; k < FPetits.size(); ++k) {
        bas = std::max(bas, Primitives[FPetits[k]].Zone.Bottom);
        FBasMaxAvant[k] = bas;
    }
    // Highest top from here to the end, also non-decreasing: tops 0, 45, 25 give 0, 25, 25.
    int32_t haut = Max32;
    for (std::size_t k = FPetits.size(); k-- > 0;) {
        haut = std::min(haut, Primitives[FPetits[k]].Zone.Top);
        FHautMinApres[k] = haut;
    }
    FIndexe = true;
}

// Paints the primitives that touch the canvas's clip, in recorded order, then leaves the canvas in
// the state the recording ended in.
void TDessin::Rejouer(TCanvas& ACanvas) const
{
    // Read before any state is applied, because Appliquer replaces the clip with the recorded one.
    const TRect visible = ACanvas.ClipRect();
    auto* peintre = dynamic_cast<TPainterCanvas*>(&ACanvas);
    bool pret = false;
    const TPoliceQt* police = nullptr;
    // An index no primitive has, so the first one painted applies its state.
    std::size_t etat = Etats.size();
    const auto peindre = [&](uint32_t AIndice) {
        const TPrimitive& p = Primitives[AIndice];
        if (!Touche(p.Zone, visible)) return;
        if (p.Etat != etat) {
            etat = p.Etat;
            Appliquer(ACanvas, Etats[etat]);
            // The new state changes the canvas's clip and font, so TexteRapide has to prepare the
            // painter again.
            pret = false;
        }
        if (p.Type == Genre::TextOut && peintre && TexteRapide(*peintre, AIndice, pret, police)) return;
        // Any other drawing may change the painter's font and pen; forgetting the font makes the
        // next quick text set them again.
        police = nullptr;
        switch (p.Type) {
        case Genre::FillRect: ACanvas.FillRect(p.Rect); break;
        case Genre::FrameRect: ACanvas.FrameRect(p.Rect); break;
        case Genre::Rectangle: ACanvas.Rectangle(p.Rect); break;
        case Genre::Ellipse: ACanvas.Ellipse(p.Rect); break;
        case Genre::Polygon: ACanvas.Polygon(*static_cast<const TPointArr*>(p.Donnees.get())); break;
        case Genre::Polyline: ACanvas.Polyline(*static_cast<const TPointArr*>(p.Donnees.get())); break;
        case Genre::Line:
            // Rect holds the two end points here, not an ordered box: start in Left and Top, end
            // in Right and Bottom.
            ACanvas.MoveTo(p.Rect.Left, p.Rect.Top);
            ACanvas.LineTo(p.Rect.Right, p.Rect.Bottom);
            break;
        case Genre::TextOut: ACanvas.TextOut(p.X, p.Y, p.Texte); break;
        case Genre::TextRect: ACanvas.TextRect(p.Rect, p.X, p.Y, p.Texte); break;
        case Genre::Draw: ACanvas.Draw(p.X, p.Y, *static_cast<const TGraphic*>(p.Donnees.get())); break;
        case Genre::StretchDraw: ACanvas.StretchDraw(p.Rect, *static_cast<const TGraphic*>(p.Donnees.get())); break;
        case Genre::AlphaBlend:
            ACanvas.AlphaBlend(p.Rect, *static_cast<const TGraphic*>(p.Donnees.get()), p.Opacite);
            break;
        case Genre::FillPathGP: {
            const auto* c = static_cast<const TCheminBrosse*>(p.Donnees.get());
            ACanvas.FillPathGP(c->Reglages, c->Brosse, c->Chemin);
            break;
        }
        case Genre::DrawPathGP: {
            const auto* c = static_cast<const TCheminPlume*>(p.Donnees.get());
            ACanvas.DrawPathGP(c->Reglages, c->Plume, c->Chemin);
            break;
        }
        }
    };
    if (!FIndexe) Indexer();
    // A clip that misses the surface shows nothing (a layout painted nowhere, as the viewer's):
    // nothing is painted, the state is left as the drawing left it.
    const TRect surface = ACanvas.Surface();
    if (ACanvas.Clip() && (visible.Right <= surface.Left || visible.Left >= surface.Right || visible.Bottom <= surface.Top
        || visible.Top >= surface.Bottom)) {
        Appliquer(ACanvas, EtatFinal);
        ACanvas.PenPos = PlumeFinale;
        return;
    }
    // The line-high primitives that may reach the band, merged in their order with the tall ones.
    const auto debut = std::lower_bound(FBasMaxAvant.begin(), FBasMaxAvant.end(), visible.Top) - FBasMaxAvant.begin();
    // Before debut every zone ends above the band, from fin on every zone starts below it. With
    // the bounds 20, 60, 60 and 0, 25, 25, a band from 50 to 70 keeps positions 1 and 2; Touche
    // then rejects the one that ends at 40.
    const auto fin = std::upper_bound(FHautMinApres.begin(), FHautMinApres.end(), visible.Bottom) - FHautMinApres.begin();
    std::size_t k = std::size_t(debut), g = 0;
    const std::size_t kFin = std::max(std::size_t(fin), k);
    while (k < kFin || g < FGrands.size()) {
        // The smaller position goes first, which restores the recorded order: small 0, 1, 3 and
        // tall 2 are painted 0, 1, 2, 3. Painting one list after the other would put backgrounds
        // over texts or the reverse.
        if (g == FGrands.size() || (k < kFin && FPetits[k] < FGrands[g]))
            peindre(FPetits[k++]);
        else
            peindre(FGrands[g++]);
    }
    Appliquer(ACanvas, EtatFinal);
    ACanvas.PenPos = PlumeFinale;
}

// Takes the surface and the drawing state of the model, but not its clip.
TCanvasMuet::TCanvasMuet(const TCanvas& AModele) : FSurface(AModele.Surface())
{
    Pen = AModele.Pen;
    Brush = AModele.Brush;
    Font = AModele.Font;
    SetBkMode(AModele.GetBkMode());
    PenPos = AModele.PenPos;
}

// Starts from the target's own state, clip included, so code drawing through the recorder finds
// the settings it would find on the target.
TCanvasEnregistreur::TCanvasEnregistreur(TCanvas& ACible, TDessin& ADessin)
    : FCible(ACible), FDessin(ADessin), FCibleMuette(dynamic_cast<TCanvasMuet*>(&ACible) != nullptr)
{
    Pen = ACible.Pen;
    Brush = ACible.Brush;
    Font = ACible.Font;
    SetBkMode(ACible.GetBkMode());
    PenPos = ACible.PenPos;
    SelectClipRect(ACible.Clip());
}

// To be called after the last drawing call. It also catches state changes made since the last
// primitive, which no entry in Etats holds.
void TCanvasEnregistreur::Terminer()
{
    FDessin.EtatFinal = {Pen, Brush, Font, GetBkMode(), Clip()};
    FDessin.PlumeFinale = PenPos;
    Appliquer(FCible, FDessin.EtatFinal);
    FCible.PenPos = PenPos;
    // UINT32_MAX means that the target is in no known recorded state, so the next Ajouter applies
    // one.
    FEtatCible = UINT32_MAX;
}

// Although const, it changes the target's font. Without resetting FEtatCible, a following
// primitive in an unchanged state would skip Appliquer and be painted with a font set only for
// measuring.
TSize TCanvasEnregistreur::TextExtent(const QString& ATexte) const
{
    FCible.Font = Font;
    FEtatCible = UINT32_MAX;
    return FCible.TextExtent(ATexte);
}

TSize TCanvasEnregistreur::TextExtentPeint(const QString& ATexte) const
{
    // A canvas that paints nothing measures as any canvas does, with the kept fonts.
    if (!FCibleMuette) return TextExtent(ATexte);
    FCible.Font = Font;
    FEtatCible = UINT32_MAX;
    TMesuresPolice* mesures = MesuresPolice(Font);
    // Falls back on the target when no kept measures exist for this font.
    return mesures ? mesures->EtenduePeinte(ATexte) : FCible.TextExtent(ATexte);
}

// Adds a primitive and brings the target up to date, so it must come before the matching call on
// FCible. The reference returned points into a vector and holds only until the next Ajouter;
// callers fill in their fields at once.
TPrimitive& TCanvasEnregistreur::Ajouter(Genre AGenre, const TRect& AZone)
{
    // Compared in place: most primitives keep the state of the one before.
    const auto& etats = FDessin.Etats;
    if (etats.empty() || !(etats.back().Pen == Pen && etats.back().Brush == Brush && etats.back().BkMode == GetBkMode()
                           && etats.back().Clip == Clip() && etats.back().Font == Font))
        FDessin.Etats.push_back({Pen, Brush, Font, GetBkMode(), Clip()});
    const auto etat = uint32_t(FDessin.Etats.size() - 1);
    if (!FCibleMuette) {
        // A run of primitives in one state applies it to the target once. The pen position may
        // move between them without a new state, so it is copied each time.
        if (FEtatCible != etat) {
            Appliquer(FCible, FDessin.Etats.back());
            FEtatCible = etat;
        }
        FCible.PenPos = PenPos;
    }
    TPrimitive& p = FDessin.Primitives.emplace_back();
    p.Type = AGenre;
    p.Etat = etat;
    p.Zone = AZone;
    // A primitive paints nothing outside the clip it was asked with.
    if (const auto& clip = Clip()) {
        p.Zone = {std::max(p.Zone.Left, clip->Left), std::max(p.Zone.Top, clip->Top), std::min(p.Zone.Right, clip->Right),
                  std::min(p.Zone.Bottom, clip->Bottom)};
        // Clipped to nothing: a zone 0..10 under a clip 20..30 gives left 20 and right 10. The
        // primitive keeps its place in the list, but this far corner keeps it out of ordinary
        // replays.
        if (p.Zone.Right < p.Zone.Left || p.Zone.Bottom < p.Zone.Top) p.Zone = {Max32, Max32, Max32, Max32};
    }
    return p;
}

void TCanvasEnregistreur::FillRect(const TRect& ARect)
{
    Ajouter(Genre::FillRect, Grossir(ARect, 1)).Rect = ARect;
    FCible.FillRect(ARect);
}

void TCanvasEnregistreur::FrameRect(const TRect& ARect)
{
    Ajouter(Genre::FrameRect, Grossir(ARect, MargePlume(Pen))).Rect = ARect;
    FCible.FrameRect(ARect);
}

// The outline spills over the rectangle by part of the pen: with a width of 3, {10, 10, 20, 20}
// gets the zone {5, 5, 25, 25}.
void TCanvasEnregistreur::Rectangle(const TRect& ARect)
{
    Ajouter(Genre::Rectangle, Grossir(ARect, MargePlume(Pen))).Rect = ARect;
    FCible.Rectangle(ARect);
}

void TCanvasEnregistreur::Ellipse(const TRect& ARect)
{
    Ajouter(Genre::Ellipse, Grossir(ARect, MargePlume(Pen))).Rect = ARect;
    FCible.Ellipse(ARect);
}

// The points are copied, as the caller's array may be gone or changed by the time of the replay.
void TCanvasEnregistreur::Polygon(const TPointArr& APoints)
{
    Ajouter(Genre::Polygon, ZonePoints(APoints, MargePlume(Pen))).Donnees = std::make_shared<const TPointArr>(APoints);
    FCible.Polygon(APoints);
}

void TCanvasEnregistreur::Polyline(const TPointArr& APoints)
{
    Ajouter(Genre::Polyline, ZonePoints(APoints, MargePlume(Pen))).Donnees = std::make_shared<const TPointArr>(APoints);
    FCible.Polyline(APoints);
}

// The zone comes from both points in whichever direction the line runs, while Rect keeps their
// order for the replay.
void TCanvasEnregistreur::Line(TPoint ADe, TPoint AA)
{
    Ajouter(Genre::Line, ZonePoints({ADe, AA}, MargePlume(Pen))).Rect = {ADe.X, ADe.Y, AA.X, AA.Y};
    FCible.MoveTo(ADe.X, ADe.Y);
    FCible.LineTo(AA.X, AA.Y);
}

void TCanvasEnregistreur::TextOut(int32_t AX, int32_t AY, const QString& ATexte)
{
    // Only the band of the line is known without measuring: the text may reach far right.
    const int64_t h = Font.Height == 0 ? 64 : std::abs(int64_t(Font.Height));
    // Height 12 at y = 100 gives a band from 68 to 144 over the full width. The sign of the height
    // is ignored, and 0 counts as 64. A turned text can leave any such band, so it takes the whole
    // plane.
    const TRect zone = Font.Orientation != 0 ? Partout : TRect{Min32, Borne(AY - 2 * h - 8), Max32, Borne(AY + 3 * h + 8)};
    TPrimitive& p = Ajouter(Genre::TextOut, zone);
    p.X = AX;
    p.Y = AY;
    p.Texte = ATexte;
    FCible.TextOut(AX, AY, ATexte);
}

void TCanvasEnregistreur::TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte)
{
    // A straight text is counted within its rectangle plus one pixel, which gives a tighter zone
    // than TextOut has.
    TPrimitive& p = Ajouter(Genre::TextRect, Font.Orientation != 0 ? Partout : Grossir(ARect, 1));
    p.Rect = ARect;
    p.X = AX;
    p.Y = AY;
    p.Texte = ATexte;
    FCible.TextRect(ARect, AX, AY, ATexte);
}

void TCanvasEnregistreur::Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic)
{
    TPrimitive& p = Ajouter(Genre::Draw, Grossir(Bounds(AX, AY, AGraphic.Width(), AGraphic.Height()), 1));
    p.X = AX;
    p.Y = AY;
    // The drawing holds its own TGraphic object, so the replay does not depend on the caller's
    // still existing.
    p.Donnees = std::make_shared<const TGraphic>(AGraphic);
    FCible.Draw(AX, AY, AGraphic);
}

void TCanvasEnregistreur::StretchDraw(const TRect& ARect, const TGraphic& AGraphic)
{
    TPrimitive& p = Ajouter(Genre::StretchDraw, Grossir(ARect, 1));
    p.Rect = ARect;
    p.Donnees = std::make_shared<const TGraphic>(AGraphic);
    FCible.StretchDraw(ARect, AGraphic);
}

void TCanvasEnregistreur::AlphaBlend(const TRect& ARect, const TGraphic& AGraphic, uint8_t AOpacite)
{
    TPrimitive& p = Ajouter(Genre::AlphaBlend, Grossir(ARect, 1));
    p.Rect = ARect;
    p.Opacite = AOpacite;
    p.Donnees = std::make_shared<const TGraphic>(AGraphic);
    FCible.AlphaBlend(ARect, AGraphic, AOpacite);
}

void TCanvasEnregistreur::FillPathGP(const TReglagesGP& AReglages, const TBrosseGP& ABrosse, const TCheminGP& AChemin)
{
    // A fill has no pen, so two pixels of margin are enough for smoothed edges.
    Ajouter(Genre::FillPathGP, ZoneChemin(AChemin, 2)).Donnees = std::make_shared<const TCheminBrosse>(TCheminBrosse{AReglages, ABrosse, AChemin});
    FCible.FillPathGP(AReglages, ABrosse, AChemin);
}

void TCanvasEnregistreur::DrawPathGP(const TReglagesGP& AReglages, const TPlumeGP& APlume, const TCheminGP& AChemin)
{
    // The pen width comes from APlume, not from the canvas's Pen: a width of 4 gives a margin of
    // 6.
    Ajouter(Genre::DrawPathGP, ZoneChemin(AChemin, int64_t(APlume.Largeur) + 2))
        .Donnees = std::make_shared<const TCheminPlume>(TCheminPlume{AReglages, APlume, AChemin});
    FCible.DrawPathGP(AReglages, APlume, AChemin);
}

} // namespace DetailHtmlCacheDessin
