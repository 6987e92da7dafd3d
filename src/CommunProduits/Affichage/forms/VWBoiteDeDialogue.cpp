/*
 * Builds a modal dialog around one content control and turns the button that closed it into a
 * modal result. The button set drives everything: SetBoutons rebuilds the buttons, which are then
 * placed from the right, and their widths give the dialog's minimum width. Arrays indexed by the
 * button kind keep captions, enabled states and actions apart from the button objects, so these
 * survive a change of set. A click or Escape records a kind in FModalResultBouton, and exec
 * translates it once the loop has ended. Sizing goes from the content outwards, adding frame,
 * margins, title and button band.
 */
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"

#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/ZoneDeTravail.h"
#include "core/ResourceString.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

VW_RESOURCESTRING(SVWBYes, "&Oui");
VW_RESOURCESTRING(SVWBYesToAll, "Oui pour tous");
VW_RESOURCESTRING(SVWBNo, "&Non");
VW_RESOURCESTRING(SVWBNoToAll, "Non pour tous");
VW_RESOURCESTRING(SVWBCancel, "&Annuler");
VW_RESOURCESTRING(SVWBOK, "&Valider");
VW_RESOURCESTRING(SVWBRetry, "&Réessayer");
VW_RESOURCESTRING(SVWBVoirDonnees, "Voir les données concernées");
VW_RESOURCESTRING(SVWBExtraireDonnees, "Extraire les données concernées");
VW_RESOURCESTRING(SVWBFermer, "&Fermer");
VW_RESOURCESTRING(SVWBCreer, "&Créer");
VW_RESOURCESTRING(SVWBInterrompre, "&Interrompre");
VW_RESOURCESTRING(SVWBExporter, "&Exporter");
VW_RESOURCESTRING(SVWBRappErr, "&Envoyer le rapport");
VW_RESOURCESTRING(SVWBSuppression, "&Confirmer la suppression");

// The panel is 32 pixels high with 4 more above it, so a visible button row takes 36 pixels of the
// dialog's height. Neither value is scaled with the DPI.
constexpr int32_t HauteurPanneauBoutons = 32;
constexpr int32_t MargeHautPanneauBoutons = 4;
// the dialog's own margins, those of every control
constexpr int32_t MargeDialogue = 3;

// Scales a length to the current pixel density.
int32_t S(int32_t AValeur)
{
    return ScaleValeurDPI(AValeur, GetPPICourant());
}

QColor VersQColorBD(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// Starts at bit 1 and stops at bit 16, so bit 0 (VWBAucun) and unknown high bits are dropped. For
// example 96 is 32 + 64, bits 5 and 6, which gives VWBCancel and VWBOK.
TVWBDBoutons BoutonsDepuisBits(uint32_t ABits)
{
    TVWBDBoutons r;
    for (int32_t n = 1; n < TVWCustomBoiteDeDialogue::NombreBoutons; ++n)
        if (ABits & (1u << n)) r.Inclure(TVWBDBouton(n));
    return r;
}

// The reverse of BoutonsDepuisBits, except that VWBAucun, if present, is written as bit 0. Passing
// a set through both functions therefore removes it, as SetBoutons does.
uint32_t BitsBoutons(TVWBDBoutons ABoutons)
{
    uint32_t r = 0;
    for (TVWBDBouton b : ABoutons.Valeurs()) r |= 1u << uint32_t(b);
    return r;
}

// VWBAucun and VWBInfo have no text here and get an empty caption.
QString LibelleBouton(TVWBDBouton ABouton)
{
    switch (ABouton) {
    case TVWBDBouton::VWBYes: return LoadResString(SVWBYes);
    case TVWBDBouton::VWBYesToAll: return LoadResString(SVWBYesToAll);
    case TVWBDBouton::VWBNo: return LoadResString(SVWBNo);
    case TVWBDBouton::VWBNoToAll: return LoadResString(SVWBNoToAll);
    case TVWBDBouton::VWBCancel: return LoadResString(SVWBCancel);
    case TVWBDBouton::VWBOK: return LoadResString(SVWBOK);
    case TVWBDBouton::VWBRetry: return LoadResString(SVWBRetry);
    case TVWBDBouton::VWBVoirDonnees: return LoadResString(SVWBVoirDonnees);
    case TVWBDBouton::VWBExtraireDonnees: return LoadResString(SVWBExtraireDonnees);
    case TVWBDBouton::VWBFermer: return LoadResString(SVWBFermer);
    case TVWBDBouton::VWBCreer: return LoadResString(SVWBCreer);
    case TVWBDBouton::VWBInterrompre: return LoadResString(SVWBInterrompre);
    case TVWBDBouton::VWBExporter: return LoadResString(SVWBExporter);
    case TVWBDBouton::VWBRappErr: return LoadResString(SVWBRappErr);
    case TVWBDBouton::VWBSuppression: return LoadResString(SVWBSuppression);
    default: return {};
    }
}

// The captions and enabled states must be filled before SetBoutons, because CreerBoutons reads
// them. Virtual calls made during construction run this class's versions, not the overrides of a
// derived class.
TVWCustomBoiteDeDialogue::TVWCustomBoiteDeDialogue(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre,
                                                   QWidget* AControle)
    : TVWSkinForm(AOwner, 1)
{
    setWindowTitle(ATitre);
    SetKeyPreview(true);
    FControle = AControle;
    FLargeurCadre = 3;
    FTailleAutomatique = true;
    if (AControle) {
        // The control's former docking is removed first: from here on CalculerTaille alone decides
        // its geometry.
        DefinirAlignement(AControle, TAlign::alNone);
        AControle->setParent(Contenu());
        FTailleControle = AControle->size();
        // Left, top, right and bottom margins of 5, 10, 5 and 5, scaled once here for the density
        // at creation.
        FMargesControle = QMargins(S(5), S(10), S(5), S(5));
    }
    // Every kind starts enabled except VWBAucun, which never has a button.
    FActifs.fill(true);
    FActifs[size_t(TVWBDBouton::VWBAucun)] = false;
    for (int32_t n = 0; n < NombreBoutons; ++n) FLibelles[size_t(n)] = LibelleBouton(TVWBDBouton(n));

    FPanneauBoutons = new TVWSkinPanel(Contenu());
    FPanneauBoutons->resize(width(), HauteurPanneauBoutons);
    FPanneauBoutons->SetColor(CouleurFond());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, VersQColorBD(CouleurFond()));
    setPalette(palette);

    CreerTitre();
    SetTitre(ATitre);
    if (!ABoutons.EstVide())
        SetBoutons(ABoutons);
    else
        FPanneauBoutons->setHidden(true);
}

// The buttons are deleted here, ahead of their panel; Qt removes a deleted child from its parent,
// so the panel does not free them a second time.
TVWCustomBoiteDeDialogue::~TVWCustomBoiteDeDialogue()
{
    for (TVWButton*& b : FBoutonsCrees) {
        delete b;
        b = nullptr;
    }
}

// Several kinds share mrOk, so a caller that must tell them apart reads ModalResultBouton instead.
// VWBCreer, VWBInterrompre and VWBInfo fall to mrNone like VWBAucun.
int32_t TVWCustomBoiteDeDialogue::GetModalResultBouton(TVWBDBouton ABouton)
{
    switch (ABouton) {
    case TVWBDBouton::VWBYes: return mrYes;
    case TVWBDBouton::VWBYesToAll: return mrYesToAll;
    case TVWBDBouton::VWBNo: return mrNo;
    case TVWBDBouton::VWBNoToAll: return mrNoToAll;
    case TVWBDBouton::VWBCancel: return mrCancel;
    case TVWBDBouton::VWBOK:
    case TVWBDBouton::VWBVoirDonnees:
    case TVWBDBouton::VWBExtraireDonnees:
    case TVWBDBouton::VWBFermer:
    case TVWBDBouton::VWBExporter:
    case TVWBDBouton::VWBRappErr: return mrOk;
    case TVWBDBouton::VWBRetry: return mrRetry;
    case TVWBDBouton::VWBSuppression: return mrYes;
    default: return mrNone;
    }
}

// The search starts at the parent, so a dialog passed in is never its own answer. A null control
// gives null.
TVWCustomBoiteDeDialogue* TVWCustomBoiteDeDialogue::GetBoiteDeDialogueParente(QWidget* AControle)
{
    for (QWidget* w = AControle ? AControle->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* d = dynamic_cast<TVWCustomBoiteDeDialogue*>(w)) return d;
    return nullptr;
}

void TVWCustomBoiteDeDialogue::SetTitre(const QString& ATitre)
{
    setWindowTitle(ATitre);
}

// Replaces all the buttons: pointers obtained earlier from Bouton are no longer valid afterwards.
// Actions and enabled states are stored by kind and apply again to the new buttons.
void TVWCustomBoiteDeDialogue::SetBoutons(TVWBDBoutons ABoutons)
{
    for (TVWButton*& b : FBoutonsCrees) {
        delete b;
        b = nullptr;
    }
    FLargeurs.fill(0);
    FBoutons = BoutonsDepuisBits(BitsBoutons(ABoutons));   // no button for VWBAucun
    FPanneauBoutons->setHidden(FBoutons.EstVide());
    // An empty set leaves nothing to create or place, but the minimum width must still be brought
    // back to 0.
    if (FPanneauBoutons->isHidden()) {
        CalculerLargeurMinimale();
        return;
    }
    CreerBoutons();
    PositionnerBandes();
    CalculerLargeurMinimale();
}

void TVWCustomBoiteDeDialogue::CreerBoutons()
{
    // made in enumeration order, which is the tab order: Qt chains the focus in creation order
    for (int32_t n = 1; n < NombreBoutons; ++n) {
        const auto k = TVWBDBouton(n);
        if (!FBoutons.Contient(k)) continue;
        auto* b = new TVWButton(FPanneauBoutons);
        b->SetCaption(FLibelles[size_t(n)]);
        // The stored state is applied here, so a kind disabled while it had no button appears
        // disabled once it gets one.
        b->setEnabled(FActifs[size_t(n)]);
        b->OnClick = TNotifyEvent::De<&TVWCustomBoiteDeDialogue::SurClicBouton>(this);
        FBoutonsCrees[size_t(n)] = b;
        FLargeurs[size_t(n)] = b->width();
    }
    // Enter with the focus off the buttons (on the message, on an edit) answers this one
    for (TVWBDBouton k : {TVWBDBouton::VWBYes, TVWBDBouton::VWBOK, TVWBDBouton::VWBFermer})
        if (TVWButton* b = FBoutonsCrees[size_t(k)]) {
            b->setDefault(true);
            break;
        }
}

void TVWCustomBoiteDeDialogue::PlacerBoutons()
{
    // right-aligned, 6 pixels apart, in enumeration order from left to right
    int32_t x = FPanneauBoutons->width() - EcartBoutons;
    // Walks the kinds backwards because x is the right edge still free. In a panel 216 wide the
    // last button ends at 210, and the next one ends 6 pixels before its left side. Kinds without
    // a button take no space.
    for (int32_t n = NombreBoutons - 1; n >= 1; --n) {
        TVWButton* b = FBoutonsCrees[size_t(n)];
        if (!b) continue;
        b->move(x - b->width(), (FPanneauBoutons->height() - b->height()) / 2);
        x = b->x() - EcartBoutons;
    }
}

// Sums the button widths plus 7 fixed pixels (1 and two margins of 3). Without skin data each
// button adds 15 more, so five buttons give their widths plus 82.
void TVWCustomBoiteDeDialogue::CalculerLargeurMinimale()
{
    if (FBoutons.EstVide()) {
        setMinimumWidth(0);
        return;
    }
    int32_t largeur = 1 + 2 * MargeDialogue;
    for (const TVWButton* b : FBoutonsCrees)
        if (b) largeur += b->width() + (GetVWSkinData() ? 0 : 15);
    setMinimumWidth(largeur);
}

int32_t TVWCustomBoiteDeDialogue::GetHauteurBoutons() const
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false before the
    // dialog is shown, and the first sizing would then leave out the 36 pixels of the band.
    if (FPanneauBoutons->isHidden()) return 0;
    return FPanneauBoutons->height() + MargeHautPanneauBoutons;
}

// The action is stored even when the kind has no button yet. VWBAucun and values outside the
// arrays are ignored.
void TVWCustomBoiteDeDialogue::SetActionBouton(TVWBDBouton ABouton, TNotifyEvent AAction)
{
    if (ABouton == TVWBDBouton::VWBAucun || size_t(ABouton) >= size_t(NombreBoutons)) return;
    FActions[size_t(ABouton)] = AAction;
}

// Records the state first, then applies the whole table to the existing buttons; a kind without a
// button keeps it for CreerBoutons.
void TVWCustomBoiteDeDialogue::SetBoutonActif(TVWBDBouton ABouton, bool AActif)
{
    if (ABouton == TVWBDBouton::VWBAucun || size_t(ABouton) >= size_t(NombreBoutons)) return;
    FActifs[size_t(ABouton)] = AActif;
    for (int32_t n = 1; n < NombreBoutons; ++n)
        if (TVWButton* b = FBoutonsCrees[size_t(n)]) b->setEnabled(FActifs[size_t(n)]);
    update();
}

void TVWCustomBoiteDeDialogue::DonnerFocusBouton(TVWBDBouton ABouton)
{
    QWidget* cible = size_t(ABouton) < size_t(NombreBoutons) ? FBoutonsCrees[size_t(ABouton)] : nullptr;
    // A kind without a button falls back to the panel, which is then subject to the same focus
    // test.
    if (!cible) cible = FPanneauBoutons;
    // a control that cannot take the focus keeps the dialog as it is
    try {
        if (cible->isEnabled() && cible->focusPolicy() != Qt::NoFocus && !cible->isHidden()) cible->setFocus();
    } catch (const std::exception&) {
    }
}

// Finds the kind by comparing the sender with the stored buttons; an unknown sender does nothing.
// VWBInfo runs its action but neither records an answer nor closes the dialog.
void TVWCustomBoiteDeDialogue::SurClicBouton(QObject* ASender)
{
    TVWBDBouton k = TVWBDBouton::VWBAucun;
    for (int32_t n = 1; n < NombreBoutons; ++n)
        if (FBoutonsCrees[size_t(n)] == ASender) k = TVWBDBouton(n);
    if (k == TVWBDBouton::VWBAucun) return;
    // Recorded before the action runs, so the action can already read which button was pressed.
    if (k != TVWBDBouton::VWBInfo) FModalResultBouton = k;
    // The action may destroy the dialog; the guarded pointer then becomes null and close is not
    // called on a freed object.
    const QPointer<TVWCustomBoiteDeDialogue> garde(this);
    if (FBoutons.Contient(k) && FActions[size_t(k)]) FActions[size_t(k)](ASender);
    if (garde && k != TVWBDBouton::VWBInfo) close();
}

// Escape answers the first of cancel, no-to-all and no that the set holds. With none of them the
// answer is VWBFermer, whether or not that button exists, and its modal result is mrOk.
void TVWCustomBoiteDeDialogue::AvantEchap()
{
    for (TVWBDBouton b : {TVWBDBouton::VWBCancel, TVWBDBouton::VWBNoToAll, TVWBDBouton::VWBNo}) {
        if (FBoutons.Contient(b)) {
            FModalResultBouton = b;
            return;
        }
    }
    FModalResultBouton = TVWBDBouton::VWBFermer;
}

// The first layout happens here, after the base step, so that the dialog already has its final
// size before it is shown.
void TVWCustomBoiteDeDialogue::FinInitialisation()
{
    TVWSkinForm::FinInitialisation();
    SetPosition(TPosition::poOwnerFormCenter);
    CalculerLargeurMinimale();   // the creation step gave every form its own minimum
    CalculerTaille(false);
}

// Computed again after the base step, so that the buttons' minimum width is the last one set.
void TVWCustomBoiteDeDialogue::AvantAffichage()
{
    TVWSkinForm::AvantAffichage();
    CalculerLargeurMinimale();
}

// Measures the content, applies the limits in order, then sizes the dialog around the result. At
// 96 dpi, content of 200 × 40 with buttons and no title gives 6 + 200 + 10 = 216 wide and 6 + 40 +
// 15 + 36 = 97 high.
void TVWCustomBoiteDeDialogue::CalculerTaille(bool AAvecMinimum)
{
    const int32_t cadre = FLargeurCadre;
    const int32_t bordure = GetBordure();
    if (!FControle) {
        FTailleControle = QSize(0, 0);
        resize(2 * cadre + S(300), S(100) + GetHauteurTitre() + GetHauteurBoutons());
        // Called explicitly because Qt holds back the resize event of a hidden widget until it is
        // shown.
        PositionnerBandes();
        return;
    }
    FControle->setVisible(true);
    FTailleControle = FControle->size();
    if (FTailleAutomatique) {
        // A frame or form that has children is measured by what it contains; any other control
        // keeps its current size.
        const bool conteneur = dynamic_cast<TVWCustomFrame*>(FControle.data()) || dynamic_cast<TVWCustomForm*>(FControle.data());
        if (conteneur && !ControlesEnfants(FControle).isEmpty()) {
            const TPoint t = CalculerTailleMinimale(FControle, true);
            FTailleControle = QSize(t.X, t.Y);
        }
        // room for the caption: its width in the dialog's font and the minimised window's 57
        TFont police;
        InitPoliceStandard(&police);
        police.Height = -11;
        const int32_t titre = TailleTexteSelonDPI(&police, windowTitle(), GetPPICourant()).cx + S(57);
        FTailleControle.setWidth(std::max(FTailleControle.width(), titre));
    }
    if (AAvecMinimum) {
        FTailleControle.setWidth(std::max(FTailleControle.width(), S(450)));
        FTailleControle.setHeight(std::max(FTailleControle.height(), S(80)));
    }
    // Applied last, so the control's own maximum height wins over the minimum: with a maximum of
    // 60, the floor of 80 gives 60.
    if (FControle->maximumHeight() < QWIDGETSIZE_MAX)
        FTailleControle.setHeight(std::min(FTailleControle.height(), FControle->maximumHeight()));
    const QMargins& m = FMargesControle;
    FControle->setGeometry(bordure + m.left(), cadre + m.top() + GetHauteurTitre(), FTailleControle.width(),
                           FTailleControle.height());
    resize(2 * cadre + FTailleControle.width() + m.left() + m.right(),
           2 * cadre + FTailleControle.height() + m.top() + m.bottom() + GetHauteurTitre() + GetHauteurBoutons());
    PositionnerBandes();
}

// The reverse of the sizing in CalculerTaille. At 96 dpi with buttons and no title, a work area of
// 1024 × 768 leaves 1024 - 16 = 1008 by 768 - 57 = 711. An empty work area means no limit, and a
// tiny one gives 0 rather than a negative size.
QSize TVWCustomBoiteDeDialogue::TailleMaxControle() const
{
    const QWidget* proprietaire = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect zone = ZoneDeTravailDe(proprietaire ? proprietaire->geometry() : geometry());
    if (zone.isEmpty()) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // what the dialog adds around its content: borders, margins, title and buttons
    const QMargins& m = FMargesControle;
    const int32_t autour = 2 * FLargeurCadre + m.left() + m.right();
    const int32_t dessusDessous = 2 * FLargeurCadre + m.top() + m.bottom() + GetHauteurTitre() + GetHauteurBoutons();
    return {std::max(0, zone.width() - autour), std::max(0, zone.height() - dessusDessous)};
}

// The control is resized first because CalculerTaille reads its size back. The automatic size must
// be off before that call, or the caption and the children could change the size asked for.
void TVWCustomBoiteDeDialogue::RedimensionnerControle(int32_t ALargeur, int32_t AHauteur)
{
    if (FControle) FControle->resize(ALargeur, AHauteur);
    FTailleControle = QSize(ALargeur, AHauteur);
    FTailleAutomatique = false;
    CalculerTaille(false);
}

// Docks the panel to the bottom inside the border, then places the buttons, whose positions depend
// on the panel's new width.
void TVWCustomBoiteDeDialogue::PositionnerBandes()
{
    const int32_t b = GetBordure();
    FPanneauBoutons->setGeometry(b, height() - b - HauteurPanneauBoutons, width() - 2 * b, HauteurPanneauBoutons);
    PlacerBoutons();
}

void TVWCustomBoiteDeDialogue::resizeEvent(QResizeEvent* AEvent)
{
    TVWSkinForm::resizeEvent(AEvent);
    PositionnerBandes();
}

void TVWCustomBoiteDeDialogue::Afficher(bool)
{
    exec();
}

// FModalResultBouton is not reset here: a dialog shown again and closed without a button gives its
// previous answer.
int TVWCustomBoiteDeDialogue::exec()
{
    // Qt frees a dialog closing itself as soon as its loop ends: the answer is read first
    const bool liberer = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QPointer<TVWCustomBoiteDeDialogue> garde(this);
    TVWSkinForm::exec();
    // The dialog can be destroyed while its loop runs; no member may be read after that, and the
    // answer is mrNone.
    if (!garde) return mrNone;
    const int32_t reponse = GetModalResultBouton(FModalResultBouton);
    // The deletion asked for by WA_DeleteOnClose is only postponed to the event loop, so the
    // caller can still read the dialog just after exec returns.
    if (liberer) deleteLater();
    return reponse;
}

// --- general-purpose dialog ---

TVWBoiteDeDialogueGenerale::TVWBoiteDeDialogueGenerale(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre,
                                                       QWidget* AControle)
    : TVWCustomBoiteDeDialogue(AOwner, ABoutons, ATitre, AControle)
{
    SetResizeable(false);   // the single border
}

// The border is painted after the base filter has run, and only during a paint event of the
// client, the moment when Qt allows a painter on a widget. The base's result is returned
// unchanged.
bool TVWBoiteDeDialogueGenerale::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    const bool r = TVWCustomBoiteDeDialogue::eventFilter(AObjet, AEvenement);
    if (AObjet == Contenu() && AEvenement->type() == QEvent::Paint && BorderStyle() == TFormBorderStyle::bsNone) {
        QPainter painter(Contenu());
        TPainterCanvas canvas(painter, TRect{0, 0, Contenu()->width(), Contenu()->height()});
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = CouleurBordure();
        canvas.FrameRect(TRect{0, 0, width(), height()});
    }
    return r;
}
