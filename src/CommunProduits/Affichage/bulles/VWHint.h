#pragma once
// The console's hint window in place of the platform's: plain text or HTML (through the HTML
// engine), drawn off-screen once per text, kept inside the work area and placed at the mouse or
// at a point the caller gives. Beside it, the tip window of edit controls.
//
// Every control shows its hint through Qt's tool tip (`QToolTip::showText`, which a plain
// widget calls on `QEvent::ToolTip` and a label after choosing its text); the hint manager, an
// application event filter, sees Qt's tip window appear and shows the skinned window in its
// place. The system's tooltip animation has no counterpart here.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <memory>

// The screen point at which a caller wants its hint; the hint window frees it after use.
class TVWHintData
{
public:
    explicit TVWHintData(TPoint ACursorPos = {}) : FCursorPos(ACursorPos) {}
    TPoint FCursorPos;
};

// What the hint manager decides for one hint.
struct TInformationsBulle
{
    TPoint   CursorPos{};            // screen coordinates
    int32_t  HintMaxWidth = 0;       // 0: the work area's width
    bool     HintWindowCommun = false;   // the skinned window, else Qt's tip window
};

class TVWHintCommun : public QWidget
{
public:
    // The widest hint, at 96 pixels per inch.
    static constexpr int32_t LargeurMaxDefaut = 450;

    explicit TVWHintCommun(QWidget* AParent = nullptr);

    // Measures the text (HTML when it carries the marker) and draws it on the bitmap; the
    // rectangle, at (0, 0), is empty when no form is active.
    virtual TRect CalcHintRect(int32_t AMaxWidth, const QString& AHint);
    // Shows the window over the rectangle, in screen coordinates.
    virtual void ActivateHint(const TRect& ARect, const QString& AHint);
    // Places the rectangle at the data's point, else at the mouse, inside the work area, then
    // shows it. Outside the GUI thread nothing is shown.
    virtual void ActivateHintData(const TRect& ARect, const QString& AHint, std::unique_ptr<TVWHintData> AData);

    const QImage& Bitmap() const { return FBitmap; }
    const THtmlDocument& Document() const { return *FDocument; }
    TRect RectContenu() const { return FRectContenu; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TRect MesurerHtml(const QString& AHtml, int32_t ALargeurMax, const TRect& AZone);
    TRect MesurerTexte(const QString& ATexte, int32_t ALargeurMax, const TRect& AZone);

    std::unique_ptr<THtmlDocument> FDocument;
    QImage FBitmap;
    TFont  FPoliceBitmap;
    THtmlDocument::TypeDrawOptions FDrawOptions;
    TRect   FRectContenu{};
    TRect   FRectMesure{};   // the HTML's measured size
    int32_t FMargeH = 0;
    int32_t FMargeV = 0;
};

// Installed on the application: puts the skinned hint in place of every tip Qt shows with a
// text, and hides it when the mouse leaves, a key or button is pressed, or after 10 seconds.
class THintManager : public QObject
{
public:
    // Sets the application's hint colour to white and installs itself on the application.
    THintManager();
    ~THintManager() override;

    // An empty text keeps the platform's tool tip; any other takes the skinned window.
    void OnShowHint(QString& AHintStr, bool& ACanShow, TInformationsBulle& AHintInfo);

    // Created at the first hint.
    TVWHintCommun* Fenetre() const { return FFenetre.get(); }
    // How long a hint stays shown, in milliseconds; 2147483647: until the pointer leaves.
    void SetPauseMasquage(int32_t AMs) { FMasquage.setInterval(AMs); }
    int32_t PauseMasquage() const { return FMasquage.interval(); }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void Masquer();

    std::unique_ptr<TVWHintCommun> FFenetre;
    QTimer FMasquage;
};

// The tip window of an edit control.
class TInfoTipWindow : public TVWHintCommun
{
public:
    // The widest tip, at 96 pixels per inch.
    static constexpr int32_t LargeurMaxTip = 250;

    explicit TInfoTipWindow(QWidget* AControl);

    // Shows the text as a tip at the screen point; near the zone's right edge it opens above the
    // point when there is room, else below. Returns the tip's client origin on the screen.
    TPoint DisplayHint(const QString& AText, const TRect& AZone, TPoint APoint);

private:
    QWidget* FControl;   // not owned
};

// The rectangle moved so that its top-left corner is the point, then up (its bottom at the
// point) or left (its right at the point) where it passes the work area, and cut to it.
TRect PlacerDansZoneTravail(TPoint APoint, const TRect& ARect);

namespace DetailVWHint {
TRect PlacerDansZone(const TRect& AZone, TPoint APoint, const TRect& ARect);
// The available geometry of the screen holding the point (the primary one when none does).
TRect ZoneTravailDuPoint(TPoint APoint);
} // namespace DetailVWHint
