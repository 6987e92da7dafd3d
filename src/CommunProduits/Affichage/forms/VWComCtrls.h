#pragma once
// Three containers with the shared look: a page control with tabs 20 pixels high, a borderless
// scroll box that shows its bars only when needed, scrolls 120 pixels a wheel notch, reports
// scrolling and tells its content once a resize has settled, and a tool bar that paints its
// text buttons with the colours of a colour set.
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/PostResizeDiffere.h"
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>

class QToolButton;

class TVWPageControl : public QTabWidget
{
public:
    explicit TVWPageControl(QWidget* AOwner = nullptr);

    int32_t HauteurOnglet() const { return FHauteurOnglet; }
    // A change of resolution from AD to AM pixels per inch.
    void ChangeScale(int32_t AM, int32_t AD);

private:
    int32_t FHauteurOnglet = 20;
};


// The content goes on widget() (setWidget), as in any scroll area.
class TVWScrollBox : public QScrollArea
{
public:
    explicit TVWScrollBox(QWidget* AOwner = nullptr);

    TScrollEvent OnHScroll;
    TScrollEvent OnVScroll;
    TNotifyEvent OnPostResize;
    bool DefilementRoulette = true;

    // A bar shows exactly when the box is smaller than the content that way, counting the
    // room the other bar takes when that one shows.
    void MettreAJourBarres();
    // The content's extent each way, the bars' ranges.
    int32_t PlageH() const;
    int32_t PlageV() const;

protected:
    virtual void DoPostResize();
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void SurAction(bool AVerticale, int AAction);

    TPostResizeDiffere FPostResize;
};

class TVWToolBar : public QToolBar
{
public:
    explicit TVWToolBar(QWidget* AOwner = nullptr);

    TJeuxCouleurs JeuCouleurs;
    TColor CouleurFondBarre;
    TColor CouleurTexteBarre = 0;

    void SetCouleur(TColor AValeur);
    // The text and background colours of a button in its current state.
    void CouleursBouton(const QToolButton* ABouton, TColor& ATexte, TColor& AFond) const;

protected:
    void actionEvent(QActionEvent* AEvenement) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
    void paintEvent(QPaintEvent* AEvenement) override;

private:
    void PeindreBouton(QToolButton* ABouton);
};
