#pragma once
// The console's single-line edits: a fixed height of 20 pixels, the shared input colours and
// bold font, a cue text, a button at the right (an icon-font glyph or a small picture) with press
// and release events, a focus frame, a tip beside the field for short messages, Enter routed
// through an event that may keep the dialog open, and the whole text selected by a triple click.
//
// The right-hand button lives in the right text margin and is painted over the platform's edit;
// a 100 ms timer watches a held button and a shown tip. The password edit reveals its text while
// its eye is held; the mask edit is in VWEditMask.h.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "core/Methode.h"

#include <QLineEdit>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

class TInfoTipWindow;

using TNotifyEvent = TMethode<void(QObject*)>;
// The modal result Enter gives (mrOk unless the handler changes it).
using TModalResultProc = TMethode<void(QObject*, int32_t&)>;

// What the edits share with the mask edit: the right-hand button, the pending actions of timer 1,
// the tip, the focus frame, Enter and the triple click.
class TVWEditAvecBouton : public QLineEdit
{
public:
    explicit TVWEditAvecBouton(QWidget* AOwner = nullptr);
    ~TVWEditAvecBouton() override;

    TNotifyEvent OnButtonDown;
    TNotifyEvent OnButtonUp;
    TModalResultProc OnModalResult;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Glyphs of the icon font drawn as the button; clNone: the text colour.
    void SetGlypheBouton(const QString& AGlyphes, TColor ACouleur);
    void EffacerGlypheBouton();
    // A small picture as the button (the numeric edit's unit); replaces the glyphs.
    void SetGraphiqueBouton(const TGraphic& AGraphique);
    const QString& GlypheBouton() const { return FGlyphes; }
    const TGraphic& GraphiqueBouton() const { return FGraphique; }
    bool AvecBouton() const;
    // The button's rectangle in widget coordinates; empty without button.
    QRect GetRectBouton() const;

    TColor CouleurCadreFocus() const { return FCouleurCadreFocus; }
    bool Focalise() const { return FFocalise; }

    // Shows the message in the tip beside the focused edit; an empty one hides the tip.
    virtual void AfficherInfo(const QString& AMessage);
    // The text of the tip shown, empty when none is.
    QString TexteInfo() const;
    // The tip window while the tip is shown, else nil.
    TInfoTipWindow* FenetreInfo() const { return (FActions & 1u) ? FFenetreInfo.get() : nullptr; }
    bool BoutonTenu() const { return (FActions & 2u) != 0; }

    // Timer 1's tick (public for the tests, which do not wait for it).
    void TopMinuterie();
    bool MinuterieActive() const { return FMinuterie.isActive(); }
    int32_t TempsEcoule() const { return FTempsEcoule; }
    // Where the timer reads the mouse; replaced by tests.
    void SetPositionCurseur(std::function<QPoint()> ALecteur) { FPositionCurseur = std::move(ALecteur); }

    // The height every edit keeps: 20 at 96 pixels per inch.
    static int32_t HauteurSaisie();

    // Whether the button's glyph or picture is drawn (the password's eye only over a typed text
    // in the focused field).
    virtual bool BoutonVisible() const { return true; }

protected:
    virtual void DoButtonDown();
    virtual void DoButtonUp();
    // The mask edit keeps the focus where it is when its button is released, and draws a
    // thicker frame.
    virtual bool FocusSurRelachement() const { return true; }
    virtual int32_t EpaisseurCadreFocus() const { return 1; }
    // Enter with mrOk: OnExit before the dialog's default button.
    virtual void AvantValidation();

    void DemarrerAttente(int32_t AN);
    void ArreterAttente(int32_t AN);
    void RecalculerCadre();
    void TracerCadre(QPainter& APainter);

    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

    TColor FCouleurCadreFocus = clHighlight;
    bool   FMasquageEnAttente = false;   // the key being handled ends the tip unless it shows one

private:
    void BoutonEnfonce();
    void BoutonRelache();

    uint64_t FTempsDoubleClic = 0;
    QTimer   FMinuterie;
    int32_t  FTempsEcoule = 0;
    QPoint   FDecalageInfo;
    QPoint   FPointAppui;   // screen point, (0, 0) when released
    uint8_t  FActions = 0;   // bit 0: tip shown, bit 1: button held
    std::unique_ptr<TInfoTipWindow> FFenetreInfo;
    QString  FTexteInfo;
    QString  FDernierMessage;   // what the tip window last measured, and where
    QPoint   FDerniereAncre;
    bool     FFocalise = false;
    bool     FEnDestruction = false;
    bool     FAppuiBouton = false;   // the press went to the button
    TGraphic FGraphique;
    QString  FGlyphes;
    TColor   FCouleurGlyphes = clNone;
    std::function<QPoint()> FPositionCurseur;
};

class TVWCustomEdit : public TVWEditAvecBouton
{
public:
    explicit TVWCustomEdit(QWidget* AOwner = nullptr);

    TNotifyEvent OnPerteFocus;

    void SetReadOnly(bool AValeur);
    bool GetReadOnly() const { return isReadOnly(); }
    const QString& TexteIndicatif() const { return FTexteIndicatif; }
    void SetTexteIndicatif(const QString& AValeur);
    // 0: no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t AValeur);
    // A flat field that looks like a label, read-only until the caller says otherwise; once.
    void AspectLibelle();
    bool EstAspectLibelle() const { return FAspectLibelle; }
    // The input background colour last applied.
    TColor Couleur() const { return FCouleur; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;

    void AppliquerCouleur(TColor ACouleur);
    // A character key after the tip's message: true when the descendant took it (eaten or
    // replaced), false to let the platform's edit insert it.
    virtual bool FiltrerTouche(QKeyEvent* /*AEvent*/) { return false; }

private:
    QString FTexteIndicatif;
    int32_t FMaxLength = 0;
    bool    FAspectLibelle = false;
    TColor  FCouleur = clWindow;
};

class TVWEdit : public TVWCustomEdit
{
public:
    using TVWCustomEdit::TVWCustomEdit;
};

class TVWEditPassword : public TVWEdit
{
public:
    explicit TVWEditPassword(QWidget* AOwner = nullptr);

    // 0: the eye reveals the text while held; 1: the cross clears it.
    void SetModeBouton(uint8_t AMode);
    uint8_t ModeBouton() const { return FModeBouton; }
    void SetCaractereMasque(QChar ACar);
    QChar CaractereMasque() const { return FCaractereMasque; }

    bool BoutonVisible() const override;

protected:
    void DoButtonDown() override;
    void DoButtonUp() override;

private:
    QChar   FCaractereMasque = QLatin1Char('*');
    uint8_t FModeBouton = 0;
};

// Gives the control the focus when it can.
void FocusControleSiPossible(QWidget* AControle);
