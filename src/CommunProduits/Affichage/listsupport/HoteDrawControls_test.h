/*
 * Lets tests drive drawn controls without a grid. A test creates controls with Ajouter, places
 * them with Peindre, then sends Qt mouse events to the host, which finds the control under the
 * pointer through ControleEn and forwards to it. FSurvol and FPresse carry the hovered and the
 * captured control from one event to the next. TListeQtEssai backs the abstract drop-down list
 * with a real Qt widget, and the two functions at the end read back what a recording canvas
 * received.
 */
#pragma once
// A small host of drawn controls for the tests: two canvases (the painting one and the window
// one), the controls it owns, and the mouse forwarded to them the way the grid does it. Also the
// plain QListWidget pop-up that stands behind the shared drop-down list.
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/listsupport/AutoCloseListBox.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <vector>

namespace EssaiDrawControls {

// buttons() gives the buttons still down after the event, so the state passed to MouseUp lacks the
// released button, while MouseDown sees the pressed one.
inline TShiftState ShiftDeLEvenement(const QMouseEvent* AEvent)
{
    TShiftState s;
    if (AEvent->buttons() & Qt::LeftButton) s.Inclure(TShiftStateElement::ssLeft);
    if (AEvent->buttons() & Qt::RightButton) s.Inclure(TShiftStateElement::ssRight);
    if (AEvent->modifiers() & Qt::ShiftModifier) s.Inclure(TShiftStateElement::ssShift);
    if (AEvent->modifiers() & Qt::ControlModifier) s.Inclure(TShiftStateElement::ssCtrl);
    return s;
}

class THoteDrawControls : public QWidget
{
public:
    // Recording canvases unless the test gives its own.
    explicit THoteDrawControls(TCanvas* ACanvas = nullptr, TCanvas* ACanvasDirect = nullptr)
    {
        resize(400, 200);
        setMouseTracking(true);
        // A canvas passed in stays the caller's and has to outlive the host; one left out is
        // created here and owned by the host.
        if (!ACanvas) {
            FCanvasPropre = std::make_unique<TRecordingCanvas>(TRect{0, 0, 400, 200});
            ACanvas = FCanvasPropre.get();
        }
        if (!ACanvasDirect) {
            FCanvasDirectPropre = std::make_unique<TRecordingCanvas>(TRect{0, 0, 400, 200});
            ACanvasDirect = FCanvasDirectPropre.get();
        }
        FCanvas = ACanvas;
        FCanvasDirect = ACanvasDirect;
    }

    template <typename T>
    T* Ajouter(bool ADirect = false)
    {
        T* c = NewObject<T>(this, FCanvas, FCanvasDirect, ADirect, CurseurDrawControl);
        // FControles owns the control, so the returned pointer is good until the host is
        // destroyed.
        FControles.emplace_back(c);
        return c;
    }

    // One paint: every control out, then the given ones placed, then drawn in their normal state.
    void Peindre(const std::vector<std::pair<TDrawControl*, TRect>>& APlaces)
    {
        // Controls absent from APlaces stay disabled, and ControleEn skips them until a later
        // paint places them.
        for (auto& c : FControles) {
            c->SetEnabled(false);
            c->SetPointReference({0, 0});
        }
        FCanvas->Brush = {clWhite, TBrushStyle::bsSolid};
        for (const auto& [c, r] : APlaces) {
            c->SetLargeur(r.Width());
            c->SetHauteur(r.Height());
            c->SetEnabled(true);
            c->DessinerA(r.TopLeft());
        }
        // States are updated in a second pass, once every control is placed, in creation order
        // rather than the order of APlaces.
        for (auto& c : FControles)
            if (c->GetEnabled()) c->MettreAJourEtat(false, c->TailleZero());
    }

    // Each control is tried on a fresh copy of the point. A miss leaves AX and AY untouched; a hit
    // hands back the point as ContientPointXY left it. Where enabled controls overlap, the first
    // one created wins.
    TDrawControl* ControleEn(int32_t& AX, int32_t& AY)
    {
        for (auto& c : FControles) {
            int32_t x = AX, y = AY;
            if (c->GetEnabled() && c->ContientPointXY(x, y)) {
                AX = x;
                AY = y;
                return c.get();
            }
        }
        return nullptr;
    }

    QString Hint(int32_t AX, int32_t AY)
    {
        TDrawControl* c = ControleEn(AX, AY);
        return c ? c->GetHintComplet(AX, AY) : QString();
    }

    TCursor Curseur() const { return FCurseur; }
    TDrawControl* Presse() const { return FPresse; }
    TCanvas* Canvas() const { return FCanvas; }
    TCanvas* CanvasDirect() const { return FCanvasDirect; }

protected:
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        int32_t x = AEvent->position().toPoint().x(), y = AEvent->position().toPoint().y();
        // A captured control keeps receiving moves after the pointer has left it; ContientPointXY
        // is then called only for its effect on x and y, its answer being ignored.
        TDrawControl* c = FPresse ? FPresse : ControleEn(x, y);
        if (FPresse) FPresse->ContientPointXY(x, y);
        if (c != FSurvol) {
            if (FSurvol) {
                FSurvol->SurSortieSouris();
                if (!c) FSurvol->MettreAJourEtat(false, FSurvol->TailleZero());
            }
            if (c) {
                c->SurEntreeSouris();
                c->MettreAJourEtat(true, c->TailleZero());
            }
            FSurvol = c;
        }
        // MouseMove runs first, so the cursor is asked for after the control has handled the move.
        FCurseur = c ? (c->MouseMove(ShiftDeLEvenement(AEvent), x, y), c->GetCurseurEnPoint(x, y)) : crDefault;
        AffecterCurseur(this, FCurseur);
    }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        int32_t x = AEvent->position().toPoint().x(), y = AEvent->position().toPoint().y();
        FPoint = {x, y};
        if (TDrawControl* c = ControleEn(x, y)) {
            c->MouseDown(ShiftDeLEvenement(AEvent), x, y);
            // A control that refuses capture gets neither Click nor MouseUp from this press.
            if (c->AccepteCapture()) FPresse = c;
        }
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        int32_t x = AEvent->position().toPoint().x(), y = AEvent->position().toPoint().y();
        TDrawControl* c = FPresse;
        // Capture ends before the control is called, whichever button was released. The control
        // then gets either Click or MouseUp, never both.
        FPresse = nullptr;
        if (!c) return;
        c->ContientPointXY(x, y);
        if (std::abs(x - FPoint.X) <= 4 && std::abs(y - FPoint.Y) <= 4) c->Click(x, y);
        else c->MouseUp(ShiftDeLEvenement(AEvent), x, y);
    }

private:
    std::unique_ptr<TCanvas> FCanvasPropre;
    std::unique_ptr<TCanvas> FCanvasDirectPropre;
    TCanvas* FCanvas = nullptr;
    TCanvas* FCanvasDirect = nullptr;
    // Declared after the owned canvases and so destroyed before them, because the controls were
    // created with pointers to those canvases.
    std::vector<std::unique_ptr<TDrawControl, FreeObjectDeleter>> FControles;
    TDrawControl* FSurvol = nullptr;
    TDrawControl* FPresse = nullptr;
    TPoint FPoint;
    TCursor FCurseur = crDefault;
};

// The shared list until the forms' own lands: a QListWidget pop-up; a click on an item accepts
// it, then the list hides.
class TListeQtEssai : public TAbstractAutoCloseListBox
{
public:
    explicit TListeQtEssai(QWidget* AHote) : FHote(AHote), FListe(new QListWidget(AHote))
    {
        FListe->setWindowFlags(Qt::Popup);
        QObject::connect(FListe, &QListWidget::itemClicked, FListe, [this](QListWidgetItem* AItem) {
            // The clicked row becomes current before the accept handler runs, so GetItemIndex
            // already answers it there.
            FListe->setCurrentItem(AItem);
            if (FOnCloseAccept) FOnCloseAccept(this);
            Hide();
        });
    }

    TNotifyEvent GetOnCloseAccept() override { return FOnCloseAccept; }
    void SetOnCloseAccept(TNotifyEvent AEvent) override { FOnCloseAccept = std::move(AEvent); }
    TNotifyEvent GetOnHide() override { return FOnHide; }
    void SetOnHide(TNotifyEvent AEvent) override { FOnHide = std::move(AEvent); }
    TDrawItemEvent GetOnDrawItem() override { return FOnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent AEvent) override { FOnDrawItem = std::move(AEvent); }
    int32_t GetItemIndex() override { return FListe->currentRow(); }
    void SetItemIndex(int32_t AIndex) override { FListe->setCurrentRow(AIndex); }
    TFont* GetFont() override { return &FFont; }
    TCanvas* GetCanvas() override { return nullptr; }
    void SetDropDownCount(int32_t) override {}
    void SetBoundsRect(const TRect& ARect) override { FListe->setGeometry(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()); }
    void SetComboRect(const TRect& ARect) override { FComboRect = ARect; }
    bool DroppedDown() override { return FListe->isVisible(); }
    void Hide() override
    {
        // Hiding a hidden list does nothing, so FOnHide does not run twice when the accept handler
        // has already called Hide.
        if (!FListe->isVisible()) return;
        FListe->hide();
        if (FOnHide) FOnHide(this);
    }
    // SetComboRect has to come first: the list opens at FComboRect.Bottom, and only X is taken
    // from APos. The height is 20 pixels an item plus 4, so 3 items give 64. The row is selected
    // after the items are added, since it must exist by then.
    void DropDown(TPoint APos, const QStringList& AItems, int32_t ARefWidth, int32_t, int32_t AItemIndex) override
    {
        FListe->clear();
        FListe->addItems(AItems);
        FListe->setCurrentRow(AItemIndex);
        const QPoint p = FHote->mapToGlobal(QPoint(APos.X, FComboRect.Bottom));
        FListe->setGeometry(p.x(), p.y(), ARefWidth, 20 * int(AItems.size()) + 4);
        FListe->show();
    }

    QListWidget* Widget() const { return FListe; }
    TRect ComboRect() const { return FComboRect; }

private:
    QWidget*       FHote;
    QListWidget*   FListe;   // owned by the host widget
    TNotifyEvent   FOnCloseAccept;
    TNotifyEvent   FOnHide;
    TDrawItemEvent FOnDrawItem;
    TFont          FFont;
    TRect          FComboRect;
};

inline int32_t CompterPrimitives(const TRecordingCanvas& ACanvas, TRecordedPrimitive::Genre AGenre)
{
    return int32_t(ACanvas.DuGenre(AGenre).size());
}

// Texts keep the order of Primitives(), duplicates included, whichever of the two text calls
// recorded them.
inline QStringList TextesDessines(const TRecordingCanvas& ACanvas)
{
    QStringList r;
    for (const TRecordedPrimitive& p : ACanvas.Primitives())
        if (p.Type == TRecordedPrimitive::Genre::TextOut || p.Type == TRecordedPrimitive::Genre::TextRect)
            r.append(p.Texte);
    return r;
}

}   // namespace EssaiDrawControls
