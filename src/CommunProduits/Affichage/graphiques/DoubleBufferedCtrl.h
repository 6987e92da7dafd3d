#pragma once
// The base of the chart controls (the pie chart and its legend): the content is drawn once
// per change into an off-screen image, and every paint only copies that image. A resize is
// drawn again once the size has been still for 100 ms; BeginUpdate / EndUpdate batch changes.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QPainter;

class TVWDoubleBufferedCtrl : public QWidget
{
public:
    using TUpdatePrc = std::function<void()>;
    using TRecreateBufferEvent = std::function<void(TVWDoubleBufferedCtrl* ASender)>;

    // Lengths beyond this are cut, as the platform's bitmaps were.
    static constexpr int32_t TailleBufferMax = 65535;
    static constexpr int32_t DelaiRedimensionnementMs = 100;

    explicit TVWDoubleBufferedCtrl(QWidget* AOwner = nullptr);
    ~TVWDoubleBufferedCtrl() override;

    // True when anti-aliased drawing is allowed and the current drawing has its graphics object.
    virtual bool UtiliserGDIPlus() const;
    // Sizes and clears the buffer; a subclass calls this first, then draws on CanvasDessin.
    virtual void Dessiner(int32_t AWidth, int32_t AHeight);
    virtual void MarquerPret();
    virtual void MarquerPerime();
    virtual void Redessiner();
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void CopierBuffer(QPainter& APainter);

    // Both do nothing before the first paint and between BeginUpdate and EndUpdate.
    virtual void Invalidate();
    virtual void Repaint();

    // Draws the content on the caller's canvas instead of the buffer (pictures, tests); the
    // buffer is left as it was.
    void TracerSur(TCanvas& ACanvas, int32_t AWidth, int32_t AHeight);

    // A length written for 96 pixels per inch, at the current resolution.
    static int32_t Echelle(int32_t ALongueur);

    bool Pret() const { return FPret; }
    bool Perime() const { return FPerime; }
    int32_t NbMisesAJour() const { return FNbMisesAJour; }
    bool RedimensionnementEnAttente() const { return FTimerRedimensionnement.isActive(); }
    const QImage& Buffer() const { return FBuffer; }
    const TRect& RectBuffer() const { return FRectBuffer; }

    TFont   Font;
    TColor  Color = clBtnFace;
    TUpdatePrc OnEndUpdate;
    TRecreateBufferEvent OnRecreateBuffer;

protected:
    // What every chart control copies of another: font, bounds, colour and hint.
    void AssignerApparence(const TVWDoubleBufferedCtrl& ASource);
    TCanvas& CanvasDessin() const { return *FCanvas; }
    TGraphicsGP* GraphicsGP() const { return FGraphics.get(); }
    // Subclasses make one on the drawing canvas for each drawing.
    void CreerGraphics();
    // Direction of the plain (not anti-aliased) arcs and pies between their two radial points.
    void SetArcsHoraires(bool AHoraire) { FArcsHoraires = AHoraire; }

    void CadreCouleur(const TRect& ARect, TColor ACouleur);
    void MoveTo(int32_t AX, int32_t AY);
    void LineTo(int32_t AX, int32_t AY);
    void Ellipse(const TRect& ARect, uint8_t AAlpha, int32_t AHachure);
    void Arc(const TRect& ARect, TPoint ADebut, TPoint AFin, float AAngleDebut, float ABalayage);
    void Pie(const TRect& ARect, TPoint ADebut, TPoint AFin, float AAngleDebut, float ABalayage, uint8_t AAlpha,
             int32_t AHachure);

    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void Reconstruire();
    // The plain stand-in of the pies and arcs: the points of the arc between the two radial
    // points, in the set direction (the whole ellipse when they coincide).
    TPointArr PointsArc(const TRect& ARect, TPoint ADebut, TPoint AFin) const;
    void PlumeGDI();

    QImage  FBuffer;
    QTimer  FTimerRedimensionnement;
    bool    FPerime = true;
    bool    FPret = false;
    bool    FPremierPaintFait = false;
    int32_t FNbMisesAJour = 0;
    std::unique_ptr<TGraphicsGP> FGraphics;
    TRect   FRectBuffer;
    TPoint  FPositionPlume;
    bool    FArcsHoraires = false;

    TCanvas* FCanvas = nullptr;                // the canvas of the drawing under way
    std::unique_ptr<TCanvas> FCanvasBuffer;   // over the buffer, for one rebuild
    TCanvas* FCanvasExterne = nullptr;        // TracerSur
};
