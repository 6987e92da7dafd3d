#pragma once
// The splitter of the skinned screens, drawn as an embossed groove that darkens under the
// mouse. A splitter between two docked panes is a TVWPanneauxSplitter holding them
// (docs/disposition.md); each of its handles is a TVWSplitter: panes side by side for a
// splitter docked left or right, stacked for one docked top or bottom.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/libelles/EvenementsSouris.h"

#include <QSplitter>
#include <QSplitterHandle>

// How the panes follow a drag: rsUpdate resizes them live, the others once the drag ends.
enum class TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };

class TVWSplitter : public TAvecEvenementsSouris<QSplitterHandle>
{
public:
    // The thickness of a splitter showing a split cursor.
    static constexpr int32_t Epaisseur = 8;

    TVWSplitter(Qt::Orientation AOrientation, QSplitter* AParent);

    // The platform splitter's own resize style: live (rsUpdate) or at the end of the drag.
    TResizeStyle ResizeStyle() const;
    void SetResizeStyle(TResizeStyle AValeur);

    // The groove over (0, 0, width, height), dark when the mouse is over the splitter.
    void Tracer(TCanvas& ACanvas, bool ASurvole) const;
    bool SourisDessus() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;

private:
    bool CurseurDeSeparation() const;
};

// The panes and their splitters.
class TVWPanneauxSplitter : public QSplitter
{
public:
    explicit TVWPanneauxSplitter(Qt::Orientation AOrientation, QWidget* AParent = nullptr);

    TVWSplitter* Splitter(int AIndex) const;

protected:
    QSplitterHandle* createHandle() override;
};
