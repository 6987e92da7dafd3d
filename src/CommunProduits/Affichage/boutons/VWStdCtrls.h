#pragma once
// The standard controls every form places: the push button that sizes itself to its caption and
// keeps its alignment group spaced, the scroll bar that tells the begin and the end of a
// scrolling, the progress bar writing its text or percentage in its middle, the panel edit that
// shows a value like an edit and tells where its text lies, the list view and the track bar.
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/Methode.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

class QAction;

using TNotifyEvent = TMethode<void(QObject*)>;

VW_ENUM(TLeftRight, uint8_t, taLeftJustify, taRightJustify);

class TVWButton : public QPushButton
{
public:
    explicit TVWButton(QWidget* AOwner = nullptr);
    ~TVWButton() override;

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValeur);
    TLeftRight GroupeAlignement() const { return FGroupeAlignement; }
    void SetGroupeAlignement(TLeftRight AValeur);
    int32_t GroupeAlignementIndex() const { return FGroupeAlignementIndex; }
    void SetGroupeAlignementIndex(int32_t AValeur);

    QString Caption() const { return text(); }
    void SetCaption(const QString& AValeur);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AValeur);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValeur);
    // The action the click runs (the button does not own it).
    QAction* Action() const { return FAction; }
    void SetAction(QAction* AAction) { FAction = AAction; }

    TNotifyEvent OnClick;
    // Not 0: the click then closes the dialog holding the button with that answer.
    int32_t ModalResult = 0;

    // The click: OnClick when assigned, else the action. With an action the button is disabled
    // while it runs, so that it cannot be started twice, and enabled again whatever happens.
    virtual void Click();

    // The size the caption asks for, and the buttons of the group sorted by Left.
    void AjusterTaille();
    QList<TVWButton*> GetBoutonsGroupe(bool ATries) const;
    void AlignerGroupe();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* AEvent) override;

private:
    void SurClicQt();

    bool FAutoSize = true;
    TLeftRight FGroupeAlignement = TLeftRight::taRightJustify;
    int32_t FGroupeAlignementIndex = -1;
    QSize FTailleCalculee;
    TFont FFont;
    bool FWordWrap = false;
    QPointer<QAction> FAction;
    bool FAjustementEnCours = false;
};

// The scroll codes of a scrolling, as the bars tell them.
enum class TScrollCode : uint8_t { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = TMethode<void(QObject*, TScrollCode, int32_t&)>;

class TVWScrollBar : public QScrollBar
{
public:
    using TOnBeforeChange = TMethode<void(QObject*, bool&)>;
    static constexpr int32_t DelaiFinDefilementMs = 250;

    explicit TVWScrollBar(Qt::Orientation AOrientation = Qt::Horizontal, QWidget* AOwner = nullptr);
    ~TVWScrollBar() override;

    TOnBeforeChange OnBeforeChange;
    TNotifyEvent OnChange;
    TNotifyEvent OnBeginScroll;
    TNotifyEvent OnEndScroll;
    TScrollEvent OnScroll;

    bool EnDefilement() const { return FDefilement; }
    const QTimer& Minuterie() const { return FMinuterie; }

    // Range, position and page size in one step; positions run from AMin to AMax less the page.
    void SetParamsEtPage(int32_t AMin, int32_t AMax, int32_t APosition, int32_t APageSize);
    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    int32_t PageSize() const { return FPageSize; }

    // One scroll code as the platform gives it.
    void GererDefilement(TScrollCode ACode, int32_t& APosition);

protected:
    virtual void DoBeginScroll();
    virtual void DoEndScroll();
    virtual void Change();

    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    void SurAction(int AAction);
    void SurFinMinuterie();

    QTimer FMinuterie;
    TScrollCode FDernierCode = TScrollCode::scEndScroll;
    bool FDefilement = false;
    bool FSourisEnfoncee = false;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPageSize = 0;
};

class TVWProgressBar : public QProgressBar
{
public:
    explicit TVWProgressBar(QWidget* AOwner = nullptr);

    bool ShowPerCent() const { return FShowPerCent; }
    void SetShowPerCent(bool AValeur);
    const QString& Text() const { return FTexte; }
    void SetText(const QString& AValeur);
    // What the bar writes: its text, else the percentage; empty for none.
    QString TexteAffiche() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    bool FShowPerCent = true;
    QString FTexte;
};

// The percentage a bar shows; empty for an empty range.
QString TextePourcentage(int32_t AMin, int32_t AMax, int32_t APosition);

class TVWPanelEdit : public QWidget, public TAvecInterfaces<TComposantInterfacable, IControleFacadeEdition>
{
    VW_CLASS(TVWPanelEdit, TComposantInterfacable)
public:
    explicit TVWPanelEdit(QWidget* AOwner = nullptr);
    ~TVWPanelEdit() override;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValeur);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValeur);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AValeur);

    // Where an in-place editor goes over the value.
    TRect GetRectTexte() override;
    void Tracer(TCanvas& ACanvas);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    QString FCaption;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TFont FFont;
};

class TVWListView : public QTreeWidget
{
public:
    explicit TVWListView(QWidget* AOwner = nullptr);
};

class TVWTrackBar : public QSlider
{
public:
    explicit TVWTrackBar(QWidget* AOwner = nullptr);
};
