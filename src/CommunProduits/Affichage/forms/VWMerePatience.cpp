/*
 * Runs a borderless wait window whose progress is kept in plain fields and pushed to a bar that
 * may not exist yet. Options decide what is shown: MettreAJourDisposition creates, shows or hides
 * the optional controls and then fits the height, while MettreAJourProgression copies range and
 * value to the bar. The constructor lays out the fixed controls and FinInitialisation gives them
 * their starting content. Some methods repaint at once or process pending messages in the middle
 * of an operation; such processing may destroy the window, hence the guards around it.
 */
#include "CommunProduits/Affichage/forms/VWMerePatience.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/ResourceString.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(STraitementEnCours, "Traitement en cours...");
VW_RESOURCESTRING(SVeuillezPatienter, "Veuillez patienter.");

namespace {

// The eighth grey of the drawing layer's scale.
constexpr TColor CouleurCadrePatience = RGB(0x6B, 0x6E, 0x77);

// Decoded once per process and colour-blind mode: a wait window is made for every wait.
QPixmap Logo()
{
    // One key per mode, so a logo decoded for one is not served in the other. QPixmapCache may
    // drop an entry when it is full; the lookup then fails and the image is decoded again.
    const QString cle = TVariantesDaltonien::ModeActif() ? QStringLiteral("TVWMerePatience/logo/daltonien")
                                                         : QStringLiteral("TVWMerePatience/logo");
    QPixmap logo;
    if (!QPixmapCache::find(cle, &logo)) {
        logo = QPixmap::fromImage(ChargerPngRessource(QStringLiteral("LogoVelloriaFairePatienter"))->Image());
        QPixmapCache::insert(cle, logo);
    }
    return logo;
}

} // namespace

TVWMerePatience::TVWMerePatience(QObject* AOwner, IDesactivateurFenetres* ADesactivateur,
                                 IFabriqueMerePatience* AFabrique, const TGUID& AIdentifiant, const QString& ATitre,
                                 TVWPatienceOptions AOptions)
    : TAvecInterfaces(AOwner, 1), FFabrique(AFabrique), FIdentifiant(AIdentifiant), FOptions(AOptions)
{
    // A disabler received from outside is not called at the first show, since
    // FDesactiverALAffichage stays false. hideEvent sets the flag, so later shows do call it.
    if (ADesactivateur) {
        FDesactivateurFenetres = ADesactivateur;
    } else {
        FDesactivateurFenetres = CreerDesactivateurFenetres();
        FDesactiverALAffichage = true;
    }
    FTitre = ATitre.isEmpty() ? LoadResString(STraitementEnCours) : ATitre;

    SetSansBordure(true);
    SetBorderWidth(1);
    SetKeyPreview(true);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);

    auto* ligne = new QHBoxLayout(Contenu());
    ligne->setContentsMargins(12, 12, 12, 12);
    ligne->setSpacing(0);
    FImage = new QLabel(Contenu());
    FImage->setFixedSize(80, 80);
    FImage->setScaledContents(true);
    ligne->addWidget(FImage, 0, Qt::AlignTop);
    ligne->addSpacing(4);
    FPanelCtrls = new TVWSkinPanel(Contenu());
    ligne->addWidget(FPanelCtrls, 1);

    // The secondary text, the progress bar and the interrupt button take their places in this
    // column when the options first show them (most waits show none of them: an endless gauge).
    FColonne = new QVBoxLayout(FPanelCtrls);
    FColonne->setContentsMargins(0, 0, 0, 0);
    FColonne->setSpacing(0);
    FLabelTitre = new TVWLabel(FPanelCtrls);
    FLabelTitre->SetWordWrap(true);
    FColonne->addWidget(FLabelTitre);
    FColonne->addSpacing(6);
    FJaugeInfinie = new TVWGaugeInfinie(FPanelCtrls);
    FJaugeInfinie->setFixedHeight(20);
    FColonne->addWidget(FJaugeInfinie);
    FColonne->addSpacing(6);
    FLabelPatientez = new TVWLabel(FPanelCtrls);
    FLabelPatientez->SetWordWrap(true);
    FColonne->addWidget(FLabelPatientez);
    // Spare height goes between the wait text and the button row, which takes no height while it
    // is empty.
    FColonne->addStretch(1);
    FLigneBouton = new QHBoxLayout;
    FLigneBouton->setContentsMargins(100, 0, 100, 0);
    FColonne->addLayout(FLigneBouton);

    // A border of 1 on each side is added to a content of 456 by 104.
    resize(456 + 2, 104 + 2);
    Contenu()->installEventFilter(this);
}

TVWMerePatience::~TVWMerePatience()
{
    // Set first: from here on MettreAJourDisposition does nothing and TraiterMessages answers
    // false.
    FEnDestruction = true;
    // the gauge's motion stops before anything else goes
    delete FJaugeInfinie;
    FJaugeInfinie = nullptr;
    if (FFabrique) FFabrique->FenetreDetruite(FIdentifiant);
}

void TVWMerePatience::TerminerCreation()
{
    TAvecInterfaces::TerminerCreation();
    setMinimumSize(100, 100);
}

void TVWMerePatience::FinInitialisation()
{
    TAvecInterfaces::FinInitialisation();
    SetSansBordure(true);
    FInterrompu = false;
    OnCloseQuery = Methode<&TVWMerePatience::SurCloseQuery>(this);
    FValeurMin = 0;
    FValeurMax = 100;
    FValeur = 0;
    TFont police = FLabelTitre->Font();
    police.SetSize(9);
    FLabelTitre->SetFont(police);
    SetTitre(FTitre);
    FTexteInfo.clear();
    if (FLabelTexteSecondaire) FLabelTexteSecondaire->SetCaption(QString());
    FLabelPatientez->SetCaption(LoadResString(SVeuillezPatienter));
    FJaugeInfinie->SetStartAuto(false);
    FJaugeInfinie->CouleurFond = clWhite;
    FJaugeInfinie->SetNbImage(3);
    FJaugeInfinie->SetChangeCouleurPicture(true);
    FJaugeInfinie->SetCouleur(clRed);
    FImage->setPixmap(Logo());
    // Last, because it creates the controls the options ask for, and they take over the text,
    // range and value set above.
    MettreAJourDisposition();
}

// The getter creates the label if need be; const_cast is needed because that changes the window.
TVWLabel* TVWMerePatience::LabelTexteSecondaire() const
{
    return const_cast<TVWMerePatience*>(this)->CreerLabelTexteSecondaire();
}

TVWProgressBar* TVWMerePatience::ProgressBar() const
{
    return const_cast<TVWMerePatience*>(this)->CreerProgressBar();
}

TVWButton* TVWMerePatience::BoutonInterrompre() const
{
    return const_cast<TVWMerePatience*>(this)->CreerBoutonInterrompre();
}

// Returns the existing label or makes it with the text kept in FTexteInfo, so a text set earlier
// is not lost. Inserting at the gauge's index pushes the gauge down by one place.
TVWLabel* TVWMerePatience::CreerLabelTexteSecondaire()
{
    if (FLabelTexteSecondaire) return FLabelTexteSecondaire;
    FLabelTexteSecondaire = new TVWLabel(FPanelCtrls);
    FLabelTexteSecondaire->SetWordWrap(true);
    FLabelTexteSecondaire->setVisible(FOptions.Contient(TVWPatienceOption::VWPOInfoSecondaire));
    FLabelTexteSecondaire->SetCaption(FTexteInfo);
    // under the title
    FColonne->insertWidget(FColonne->indexOf(FJaugeInfinie), FLabelTexteSecondaire);
    return FLabelTexteSecondaire;
}

TVWProgressBar* TVWMerePatience::CreerProgressBar()
{
    if (FProgressBar) return FProgressBar;
    FProgressBar = new TVWProgressBar(FPanelCtrls);
    FProgressBar->setFixedHeight(20);
    QPalette palette = FProgressBar->palette();
    palette.setColor(QPalette::Highlight, QColor(0x33, 0xFF, 0x33));
    FProgressBar->setPalette(palette);
    // Catches up with a SetOccupe made before the bar existed.
    FProgressBar->setEnabled(!FOccupe);
    FProgressBar->setVisible(!FOptions.Contient(TVWPatienceOption::VWPOInfinie));
    // in the gauge's place
    FColonne->insertWidget(FColonne->indexOf(FJaugeInfinie) + 1, FProgressBar);
    MettreAJourTexteBarre();
    MettreAJourProgression();
    return FProgressBar;
}

TVWButton* TVWMerePatience::CreerBoutonInterrompre()
{
    if (FBoutonInterrompre) return FBoutonInterrompre;
    FBoutonInterrompre = new TVWButton(FPanelCtrls);
    FBoutonInterrompre->setFixedHeight(22);
    FBoutonInterrompre->setMinimumWidth(85);
    FBoutonInterrompre->setVisible(FOptions.Contient(TVWPatienceOption::VWPOAvecInterruption));
    FBoutonInterrompre->SetCaption(LibelleBouton(TVWBDBouton::VWBInterrompre));
    FBoutonInterrompre->OnClick = Methode<&TVWMerePatience::SurInterrompre>(this);
    FLigneBouton->addWidget(FBoutonInterrompre);
    return FBoutonInterrompre;
}

// Only raises a flag: the window stays open and the running operation learns of the click through
// EstInterrompu.
void TVWMerePatience::SurInterrompre(QObject*)
{
    FInterrompu = true;
}

// Refuses to close while the window is visible; Masquer hides it without asking.
void TVWMerePatience::SurCloseQuery(QObject*, bool& APeutFermer)
{
    APeutFermer = !isVisible();
}

void TVWMerePatience::mousePressEvent(QMouseEvent* AEvent)
{
    if (!DeplacerParSouris(AEvent->button())) TAvecInterfaces::mousePressEvent(AEvent);
}

// A handler run by processEvents may delete the window. The QPointer is tested first, so
// FEnDestruction is read only if the object still exists; after a false answer the caller must not
// touch any member.
bool TVWMerePatience::TraiterMessages()
{
    const QPointer<TVWMerePatience> garde(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !garde.isNull() && !FEnDestruction;
}

// --- showing ---

void TVWMerePatience::Afficher()
{
    FInterrompu = false;
    show();
    raise();
    MettreAJourDisposition();
    MettreAJourProgression();
    // Painted at once, because the operation may not return to the event loop for a while.
    repaint();
}

void TVWMerePatience::Masquer()
{
    hide();
}

void TVWMerePatience::AppliquerPosition()
{
    // on the screen's active form
    QWidget* active = QApplication::activeWindow();
    CentrerSur(active != this ? active : nullptr);
}

void TVWMerePatience::showEvent(QShowEvent* AEvent)
{
    TAvecInterfaces::showEvent(AEvent);
    CentrerSurPopupParent();
    if (FDesactiverALAffichage && FDesactivateurFenetres) {
        // Cleared so that a second show without a hide does not disable the windows twice.
        FDesactiverALAffichage = false;
        FDesactivateurFenetres->Desactiver();
    }
}

void TVWMerePatience::hideEvent(QHideEvent* AEvent)
{
    TAvecInterfaces::hideEvent(AEvent);
    if (FDesactivateurFenetres) FDesactivateurFenetres->Reactiver();
    FDesactiverALAffichage = true;
}

// --- texts ---

void TVWMerePatience::MesurerTitre()
{
    // switched off and on so that the label measures its height again
    FLabelTitre->SetWordWrap(false);
    FLabelTitre->SetWordWrap(true);
}

// A visible window grows or shrinks by the change in the title's height: from 15 to 30, a height
// of 106 becomes 121. The old height must be measured before the caption changes. A hidden window
// is not resized here; Afficher fits it later.
void TVWMerePatience::SetTitre(const QString& ATexte)
{
    const auto hauteurTitre = [this] {
        const int32_t h = FLabelTitre->heightForWidth(FLabelTitre->width());
        // A negative answer means the height does not depend on the width.
        return h >= 0 ? h : FLabelTitre->sizeHint().height();
    };
    const int32_t avant = hauteurTitre();
    FTitre = ATexte;
    FLabelTitre->SetCaption(ATexte);
    MesurerTitre();
    if (isVisible()) {
        const int32_t ecart = hauteurTitre() - avant;
        if (ecart != 0) resize(width(), height() + ecart);
        repaint();
    }
}

void TVWMerePatience::SetChangeTitre(const QString& ATexte)
{
    SetTitre(ATexte);
    repaint();
}

void TVWMerePatience::SetTexteInfo(const QString& ATexte)
{
    FTexteInfo = ATexte;
    if (FLabelTexteSecondaire) FLabelTexteSecondaire->SetCaption(ATexte);
    AjusterHauteurAuContenu();
    update();
}

// --- values ---

void TVWMerePatience::SetValeur(int32_t AValeur)
{
    if (AValeur == FValeur) return;
    FValeur = AValeur;
    // At either bound only the bar is updated; in between, ActualiserProgression may also process
    // messages. With 0 to 100, 50 takes the second path and 100 the first.
    if (FValeur == FValeurMax || FValeur == FValeurMin)
        MettreAJourProgression();
    else
        ActualiserProgression();
}

// Counting up, the value restarts at the minimum, even when the minimum is unchanged; counting
// down, the value starts from the maximum, in SetValeurMax.
void TVWMerePatience::SetValeurMin(int32_t AValeur)
{
    FValeurMin = AValeur;
    if (!FOptions.Contient(TVWPatienceOption::VWPODecroissant)) FValeur = AValeur;
    MettreAJourProgression();
}

void TVWMerePatience::SetValeurMax(int32_t AValeur)
{
    if (AValeur == FValeurMax) return;
    FValeurMax = AValeur;
    if (FOptions.Contient(TVWPatienceOption::VWPODecroissant)) FValeur = AValeur;
    MettreAJourProgression();
}

void TVWMerePatience::SetOptions(TVWPatienceOptions AOptions)
{
    FOptions = AOptions;
    MettreAJourDisposition();
    if (isVisible()) repaint();
}

// A lost window counts as an interruption. In that case the method returns without reading
// FInterrompu, which may be gone with the window. A flag already set is reported without
// processing messages.
bool TVWMerePatience::EstInterrompu()
{
    if (!FInterrompu && !TraiterMessages()) return true;
    return FInterrompu;
}

void TVWMerePatience::MettreAJourDisposition()
{
    if (FEnDestruction || !FJaugeInfinie) return;
    const bool infinie = FOptions.Contient(TVWPatienceOption::VWPOInfinie);
    FJaugeInfinie->setVisible(infinie);
    if (infinie)
        FJaugeInfinie->Demarrer();
    else
        FJaugeInfinie->Arreter();
    // Making the control only when wanted, but updating one that exists, lets it be hidden again
    // when the option goes.
    if (!infinie || FProgressBar) CreerProgressBar()->setVisible(!infinie);
    const bool secondaire = FOptions.Contient(TVWPatienceOption::VWPOInfoSecondaire);
    if (secondaire || FLabelTexteSecondaire) CreerLabelTexteSecondaire()->setVisible(secondaire);
    const bool bouton = FOptions.Contient(TVWPatienceOption::VWPOAvecInterruption);
    if (bouton || FBoutonInterrompre) CreerBoutonInterrompre()->setVisible(bouton);
    MettreAJourTexteBarre();
    // the stacking order of the layout is fixed: the title is measured again
    MesurerTitre();
    AjusterHauteurAuContenu();
}

// Only grows the window. At 458 wide with a border of 1, the layout is asked for a width of 456; a
// need of 130 gives a height of 132, while a need of 90 leaves 106 as it is. The layout is
// invalidated first so that stale sizes are not used.
void TVWMerePatience::AjusterHauteurAuContenu()
{
    QLayout* disposition = Contenu()->layout();
    if (!disposition) return;
    disposition->invalidate();
    disposition->activate();
    // the content fills the window inside its border (the content's own size may not be laid
    // out yet)
    const int32_t bord = 2 * BorderWidth();
    const int32_t largeur = width() - bord;
    const int32_t besoin = disposition->hasHeightForWidth() ? disposition->totalHeightForWidth(largeur)
                                                             : disposition->totalMinimumSize().height();
    if (besoin + bord > height()) resize(width(), besoin + bord);
}

void TVWMerePatience::MettreAJourTexteBarre()
{
    if (!FProgressBar) return;
    if (!FOptions.Contient(TVWPatienceOption::VWPOChiffreProgression)) FProgressBar->SetText(QString());
    FProgressBar->SetShowPerCent(FOptions.Contient(TVWPatienceOption::VWPOPourcentageProgression));
}

void TVWMerePatience::MettreAJourProgression()
{
    // without a bar yet the values wait for it
    if (!FProgressBar) return;
    // The upper bound passed is never below the lower: minimum 10 and maximum 0 give the range 10
    // to 10.
    if (FProgressBar->minimum() != FValeurMin || FProgressBar->maximum() != FValeurMax)
        FProgressBar->setRange(FValeurMin, std::max(FValeurMin, FValeurMax));
    // Shows what remains: maximum 100 and value 30 give 70. Ignored when counting down, where the
    // value itself already falls.
    const bool restant = FOptions.Contient(TVWPatienceOption::VWPOAfficherRestant) &&
                         !FOptions.Contient(TVWPatienceOption::VWPODecroissant);
    const int32_t position = restant ? FValeurMax - FValeur : FValeur;
    if (FProgressBar->value() != position) {
        // the bar repaints itself at once when its filled part moves by a pixel; a caption that
        // changes with every position is repainted here
        FProgressBar->setValue(position);
        if (FOptions.Contient(TVWPatienceOption::VWPOChiffreProgression)) {
            FProgressBar->SetText(QString::number(FProgressBar->value()));
            FProgressBar->repaint();
        }
    }
}

// The window may be gone on return, so callers touch no member afterwards without a guard.
void TVWMerePatience::ActualiserProgression()
{
    MettreAJourProgression();
    if (FOptions.Contient(TVWPatienceOption::VWPOAvecInterruption) ||
        FOptions.Contient(TVWPatienceOption::VWPOForcerProcessMessage))
        TraiterMessages();
}

// The result is kept within the bounds: with 0 to 100, counting up from 95 by 10 gives 100, and
// counting down from 5 by 10 takes only 5. Once the maximum is reached without an endless gauge,
// no messages are processed here.
void TVWMerePatience::Avancer(int32_t APas)
{
    if (FOptions.Contient(TVWPatienceOption::VWPODecroissant))
        FValeur -= std::min(FValeur, APas);
    else
        FValeur += APas;
    FValeur = std::clamp(FValeur, FValeurMin, std::max(FValeurMin, FValeurMax));
    if (FOptions.Contient(TVWPatienceOption::VWPOInfinie) || FValeur < FValeurMax)
        ActualiserProgression();
    else
        MettreAJourProgression();
}

// --- IProgressable ---

void TVWMerePatience::Demarrer(int32_t AMax)
{
    SetValeurMax(AMax);
    SetValeurMin(0);
    // Needed when the previous options counted down: SetValeurMin then leaves the value at the
    // maximum. The options are cleared only afterwards, so the bar starts at 0 of AMax.
    SetValeur(0);
    SetOptions({});
    Afficher();
}

void TVWMerePatience::Progresser(int32_t APas, int32_t AAjoutMax)
{
    // the bar's enabled state: not busy, and the window's controls enabled
    if (FOccupe || !FPanelCtrls->isEnabled()) return;
    // Written directly, since SetValeurMax would reset the value when counting down; Avancer
    // passes the new range to the bar. With maximum 100 and value 40, a step of 10 and an addition
    // of 50 give 50 of 150.
    if (AAjoutMax != 0) FValeurMax += AAjoutMax;
    const QPointer<TVWMerePatience> garde(this);
    Avancer(APas);
    if (garde) TraiterMessages();
}

// Override cursors form a stack: each true pushes one and a false empties it, so one false undoes
// several true calls.
void TVWMerePatience::SetOccupe(bool AValeur)
{
    FOccupe = AValeur;
    if (FProgressBar) FProgressBar->setEnabled(!AValeur);
    if (AValeur)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// --- painting ---

bool TVWMerePatience::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    const bool resultat = TAvecInterfaces::eventFilter(AObjet, AEvenement);
    if (AObjet == Contenu() && AEvenement->type() == QEvent::Paint) {
        // The painter lives only in this block, so it is closed before the event goes on to the
        // content's own painting.
        QPainter painter(Contenu());
        TPainterCanvas canvas(painter, TRect{0, 0, Contenu()->width(), Contenu()->height()});
        // With a clear brush only the outline is drawn and the interior is kept.
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Pen.Color = CouleurCadrePatience;
        canvas.Rectangle(0, 0, Contenu()->width(), Contenu()->height());
    }
    return resultat;
}
