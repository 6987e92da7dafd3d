#pragma once
// What one drawing of a document painted, kept with everything its layout depended on: a
// redraw of an unchanged document paints the same primitives again without laying it out.
// The recording canvas forwards every primitive to the real canvas as it keeps it, so the
// first drawing costs one copy of each visible primitive more.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "core/EnumSet.h"
#include "platform/HugePages.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <cstdint>
#include <memory>
#include <new>
#include <typeindex>
#include <unordered_map>
#include <optional>
#include <vector>

class TPainterCanvas;

namespace DetailHtmlCacheDessin {

// Everything outside the tree that a layout reads: any difference means a new layout.
struct TCle
{
    uint64_t Version = 0;            // the document's: every change of its tree or settings
    uint64_t VersionGlobale = 0;     // pictures and fonts of the process
    // A new canvas of the same kind on the same surface measures the same: a window paints
    // through a new canvas each time.
    std::type_index Canvas = typeid(TCanvas);
    TRect Surface{};
    std::optional<TRect> Clip;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TBkMode BkMode = TBkMode::OPAQUE;
    TRect Rect{};
    uint32_t Options = 0;
    bool Sombre = false;

    friend bool operator==(const TCle&, const TCle&) = default;
};

// The drawing state a primitive was asked with.
struct TEtat
{
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TBkMode BkMode = TBkMode::OPAQUE;
    std::optional<TRect> Clip;

    friend bool operator==(const TEtat&, const TEtat&) = default;
};

// One primitive as it was asked. Kept small: a long page holds one per word.
struct TPrimitive
{
    enum class Genre : uint8_t {
        FillRect, FrameRect, Rectangle, Ellipse, Polygon, Polyline, Line, TextOut, TextRect,
        Draw, StretchDraw, AlphaBlend, FillPathGP, DrawPathGP
    };
    Genre    Type = Genre::FillRect;
    uint8_t  Opacite = 255;
    uint32_t Etat = 0;
    TRect    Rect{};
    TRect    Zone{};   // what it can touch, for skipping it outside the clip
    int32_t  X = 0, Y = 0;
    QString  Texte;
    // Points, picture (a copy: some pictures are temporaries) or path with its settings.
    std::shared_ptr<const void> Donnees;
};

// A state's font as the painter takes it, made at the first redraw that needs it.
struct TPoliceQt
{
    QFont Police;
    int32_t Ascent = 0;
    double AscentExact = 0;
    QColor Couleur;
    // The texts laid out in this font, by their characters: a word painted again in the same
    // state shares the layout made for its first place (a static text is drawn anywhere).
    QHash<QString, QStaticText> Textes;
};

// Room for many primitives is taken in large pages: a long page's first drawing would otherwise
// spend most of its time faulting in the memory it records into.
template <class T>
struct TAllocateurGrandesPages
{
    using value_type = T;
    TAllocateurGrandesPages() = default;
    template <class U>
    TAllocateurGrandesPages(const TAllocateurGrandesPages<U>&) noexcept {}
    static bool Grand(std::size_t AN) { return AN * sizeof(T) >= HugePageSize; }
    T* allocate(std::size_t AN)
    {
        if (!Grand(AN)) return std::allocator<T>().allocate(AN);
        if (AN > std::size_t(PTRDIFF_MAX) / sizeof(T)) throw std::bad_array_new_length();
        void* p = AllocateHugeRegion(AN * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* AP, std::size_t AN) noexcept
    {
        if (!Grand(AN))
            std::allocator<T>().deallocate(AP, AN);
        else
            FreeHugeRegion(AP, AN * sizeof(T));
    }
    template <class U>
    friend bool operator==(const TAllocateurGrandesPages&, const TAllocateurGrandesPages<U>&) noexcept { return true; }
};

// A drawing as it was painted, and what it answered.
struct TDessin
{
    TCle Cle;
    std::vector<TEtat> Etats;
    std::vector<TPrimitive, TAllocateurGrandesPages<TPrimitive>> Primitives;
    TEtat EtatFinal;
    TPoint PlumeFinale{};
    TRect Resultat{};
    uint32_t Erreurs = 0;

    // Paints the primitives that reach the canvas's clip, then leaves the canvas as the
    // drawing left it.
    void Rejouer(TCanvas& ACanvas) const;
    // Empty for a new recording; the room of the last one is kept, and so are the texts laid
    // out for the painter, for the next recording to take again while the fonts of the process
    // stay those they were laid out with (AVersionGlobale, the next recording's).
    void Vider(uint64_t AVersionGlobale);
    // The primitives from ADebut to AFin give way to those of ANeuf, recorded alone: a field drawn
    // again in another state. Their static texts wait for the new ones to take them again.
    // Returns what the old and the new ones reach.
    TRect Remplacer(uint32_t ADebut, uint32_t AFin, TDessin&& ANeuf);

private:
    // APolice: the font and colour the painter holds from the last text, null when another
    // primitive or a new state may have changed them.
    bool TexteRapide(TPainterCanvas& ACanvas, uint32_t AIndice, bool& APret, const TPoliceQt*& APolice) const;
    void Indexer() const;
    std::unique_ptr<QStaticText> TexteDeReserve(const QString& ATexte, const TFont& APolice) const;

    mutable std::vector<std::unique_ptr<TPoliceQt>> FPolices;   // by state
    // Texts laid out once for the painter, at their first redraw, by primitive.
    mutable std::vector<std::unique_ptr<QStaticText>> FTextesStatiques;
    // Those of the last recording, by text and font: a page laid out again for a hovered field
    // or a new width paints mostly the same words, and shaping them was most of its first redraw.
    // What this recording does not take goes at the next one. (The painter lays a static text out
    // again if its font differs: the font only picks the one that needs no new layout.)
    struct TTexteReserve
    {
        TFont Police;   // its colour cleared: the painter's pen gives it
        std::unique_ptr<QStaticText> Texte;
    };
    mutable std::unordered_map<QString, std::vector<TTexteReserve>> FReserve;
    // The band a redraw paints is found by halving: primitives of a line's height, in their
    // order, with the lowest bottom so far and the highest top from there on; taller ones
    // (backgrounds, whole blocks) apart, checked each time.
    mutable bool FIndexe = false;
    mutable std::vector<uint32_t> FPetits;
    mutable std::vector<int32_t> FBasMaxAvant;
    mutable std::vector<int32_t> FHautMinApres;
    mutable std::vector<uint32_t> FGrands;
};

// Paints nothing: the surface of the canvas it stands for, and that canvas's state at the start.
// A drawing kept whole is recorded over it, then replayed under the real canvas's clip.
class TCanvasMuet : public TCanvas
{
public:
    explicit TCanvasMuet(const TCanvas& AModele);
    explicit TCanvasMuet(const TRect& ASurface) : FSurface(ASurface) {}

    TRect Surface() const override { return FSurface; }
    void FillRect(const TRect&) override {}
    void FrameRect(const TRect&) override {}
    void Rectangle(const TRect&) override {}
    void Ellipse(const TRect&) override {}
    void Polygon(const TPointArr&) override {}
    void Polyline(const TPointArr&) override {}
    void TextOut(int32_t, int32_t, const QString&) override {}
    void TextRect(const TRect&, int32_t, int32_t, const QString&) override {}
    void Draw(int32_t, int32_t, const TGraphic&) override {}
    void StretchDraw(const TRect&, const TGraphic&) override {}
    void AlphaBlend(const TRect&, const TGraphic&, uint8_t) override {}
    void FillPathGP(const TReglagesGP&, const TBrosseGP&, const TCheminGP&) override {}
    void DrawPathGP(const TReglagesGP&, const TPlumeGP&, const TCheminGP&) override {}

    using TCanvas::Ellipse;
    using TCanvas::Rectangle;

protected:
    void Line(TPoint, TPoint) override {}

private:
    TRect FSurface;
};

// Paints on the canvas given and keeps each primitive in the drawing.
class TCanvasEnregistreur : public TCanvas
{
public:
    TCanvasEnregistreur(TCanvas& ACible, TDessin& ADessin);

    // The real canvas takes the state this one ends with.
    void Terminer();

    TRect Surface() const override { return FCible.Surface(); }
    bool HandleAllocated() const override { return FCible.HandleAllocated(); }
    TSize TextExtent(const QString& ATexte) const override;
    // The extent of a text this drawing is about to paint: over a canvas that paints nothing
    // (a whole drawing replayed next), the text is shaped as its replay paints it.
    TSize TextExtentPeint(const QString& ATexte) const;
    void FillRect(const TRect& ARect) override;
    void FrameRect(const TRect& ARect) override;
    void Rectangle(const TRect& ARect) override;
    void Ellipse(const TRect& ARect) override;
    void Polygon(const TPointArr& APoints) override;
    void Polyline(const TPointArr& APoints) override;
    void TextOut(int32_t AX, int32_t AY, const QString& ATexte) override;
    void TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte) override;
    void Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic) override;
    void StretchDraw(const TRect& ARect, const TGraphic& AGraphic) override;
    void AlphaBlend(const TRect& ARect, const TGraphic& AGraphic, uint8_t AOpacite) override;
    void FillPathGP(const TReglagesGP& AReglages, const TBrosseGP& ABrosse, const TCheminGP& AChemin) override;
    void DrawPathGP(const TReglagesGP& AReglages, const TPlumeGP& APlume, const TCheminGP& AChemin) override;

    using TCanvas::Ellipse;
    using TCanvas::Rectangle;

protected:
    void Line(TPoint ADe, TPoint AA) override;

private:
    // The real canvas in this one's state, and the primitive kept with it.
    TPrimitive& Ajouter(TPrimitive::Genre AGenre, const TRect& AZone);

    TCanvas& FCible;
    TDessin& FDessin;
    // Over a canvas that paints nothing, the state need not follow each primitive.
    const bool FCibleMuette;
    // The state last given to the real canvas; a measure changes its font.
    mutable uint32_t FEtatCible = UINT32_MAX;
};

} // namespace DetailHtmlCacheDessin
