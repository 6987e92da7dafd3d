#pragma once
// The small pieces that give the main screens their look: the caption-only rounded button of the
// title panels, the band across the top of the main window by which it is dragged, the colours
// of the main window's tool bar, and three helpers of other screens (a button glued right of a
// control, the confirmation of a new PIN code, the glyph of a two-factor mode).
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <QPointer>

class TVWToolBar;

class TBoutonSansImageEcranPrincipaux : public TVWFlatBoutonImage
{
    VW_CLASS(TBoutonSansImageEcranPrincipaux, TVWFlatBoutonImage)
public:
    TBoutonSansImageEcranPrincipaux(QWidget* AOwner, const QString& ACaption, TColor AFaceColor,
                                    TColor ACouleurLibelleSurvol, TColor ACouleurLibelle);

    TColor CouleurLibelleSurvol;
    TColor CouleurLibelle;
    QString Libelle;   // applied when the button gets a parent

protected:
    // The button has just been given a parent (also at creation with an owner).
    virtual void SurNouveauParent();
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

public:
    // The drawing, on any canvas: the face colour shows only in the corners around the white body.
    void TracerBouton(TCanvas& ACanvas);
};

class TBorderPanel : public TVWSkinPanel
{
    VW_CLASS(TBorderPanel, TVWSkinPanel)
public:
    explicit TBorderPanel(QWidget* AOwner);

    QPointer<QWidget> FicheADeplacer;   // its owner
    TColor CouleurBande = 0;

    // What hands the move to the window system; tests put a seam in its place.
    using TDemarreurDeplacement = bool (*)(QWidget* AFiche);
    static TDemarreurDeplacement DefinirDemarreurDeplacement(TDemarreurDeplacement ADemarreur);

    void Tracer(TCanvas& ACanvas) override;

protected:
    // The left button drags the window; the others do nothing (no OnMouseDown either).
    void mousePressEvent(QMouseEvent* AEvent) override;
};

// Dark bar, white text when the window is active, grey otherwise.
void AppliquerCouleursBarreOutils(TVWToolBar* ABarre, bool AActive);
// The button just right of the control, at its top.
void PlacerBoutonADroite(QWidget* AControle, QWidget* ABouton);
// The body of the confirmation of a new PIN code: the message encoded for HTML, then the check
// box "CB_Suppression", ticked.
QString CorpsConfirmationNouveauCodePIN(const QString& AMessage);
// True when answered Yes; ASupprimerAppareils: the check box, whatever the answer.
bool ConfirmerNouveauCodePIN(const QString& AMessage, bool& ASupprimerAppareils);
// The icon-font glyph of a two-factor mode; 0 when it has none.
uint16_t GlypheModeDoubleAuthentification(TypeModeGestionDoubleAuthentification AMode);
