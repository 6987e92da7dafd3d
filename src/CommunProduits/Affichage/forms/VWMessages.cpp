/*
 * Builds the message boxes and decides when each one opens. The constructor replaces the base's
 * title with a coloured band, then each kind sets its colour, its glyph and whether it stacks.
 * Afficher sends a stackable box to the single queue and any other straight to AfficherModal;
 * queued boxes are opened by the queue's idle step, or by a caller of Afficher that reaches its
 * end. Both routes go through AfficherModal, whose list of open boxes tells whether something is
 * on screen. The queue holds only QPointers, so a box may be freed while it waits.
 */
#include "CommunProduits/Affichage/forms/VWMessages.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/identite/InformationApplication.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {

VW_RESOURCESTRING(SVWInformation, "Information");
VW_RESOURCESTRING(SVWConfirmation, "Confirmation");

constexpr int32_t NumeroBoutonAide = 5;

// ColorToRGB comes first because the component macros need a plain RGB value, which a system
// colour constant is not.
QColor VersQColorMsg(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Gives for example "Information - " followed by the application's title; the text is loaded each
// time a box is built.
QString Legende(const TResourceString& ATitre)
{
    return LoadResString(ATitre) + QStringLiteral(" - ") + GetTitreApplication();
}

// Ends a local loop when the box it watches is hidden or freed.
class TGuetteurFermeture : public QObject
{
public:
    TGuetteurFermeture(QWidget* ABoite, QEventLoop* ABoucle) : FBoucle(ABoucle)
    {
        // The watcher is declared after the loop it ends, so it is destroyed first; Qt then
        // removes the filter by itself.
        ABoite->installEventFilter(this);
        // A box freed outright may send no Hide event, so its destruction must end the loop as
        // well.
        connect(ABoite, &QObject::destroyed, ABoucle, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject*, QEvent* AEvenement) override
    {
        if (AEvenement->type() == QEvent::Hide) FBoucle->quit();
        // The event is only observed; returning true would keep it from the box.
        return false;
    }

private:
    QEventLoop* FBoucle;
};

// Set by the first Get and cleared by Finaliser; the other functions must accept that it is null.
RefPtr<TPileMessagesEnAttente> GPile;

} // namespace

QString GetTitreApplication()
{
    RefPtr<IInformationApplication> information;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(information) && information)
        return information->GetNomCommercial();
    // completeBaseName cuts only the last suffix: "outil.v2.exe" gives "outil.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// --- message box ---

TVWCustomMessage::TVWCustomMessage(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre, QWidget* AControle)
    : TAvecInterfaces(AOwner, ABoutons, ATitre, AControle)
{
    // the base ran its own title step: the box's band now
    CreerTitre();
    // Has to follow CreerTitre, since SetTitre writes on the band only if it exists.
    SetTitre(ATitre);
    // During construction a virtual call would not reach a derived kind, so this applies the plain
    // style and each kind applies its own in its constructor.
    TVWCustomMessage::AppliquerStyle();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, VersQColorMsg(CouleurFondPanneau()));
    setPalette(palette);
    PanneauBoutons()->SetColor(CouleurFondPanneau());
    // Same width as the frame painted in eventFilter, so that the controls do not cover it.
    SetBorderWidth(LargeurCadre());
    SetSansBordure(true);
    DesactiverDoubleBuffer(this, {});
    // a box that can hold the focus keeps it off the buttons when none is to have it (Qt would
    // hand it to the default button), and stays out of the Tab order
    setFocusPolicy(Qt::ClickFocus);
}

TVWCustomMessage::~TVWCustomMessage() = default;

void TVWCustomMessage::CreerTitre()
{
    // A second call keeps the existing band instead of laying another over it.
    if (FTitre) return;
    FTitre = new TVWPanelTitre(Contenu());
    FTitre->SetTaillePoliceTitre(9);
    FTitre->SetStylePoliceTitre({TFontStyle::fsBold});
    FTitre->SetCouleurPoliceTitre(clWhite);
    FTitre->SetBouton(NumeroBoutonAide, false);
    FTitre->SetBouton(8, false);
    FTitre->SetColor(CouleurTitreDefaut);
    FTitre->OnAideClick = TNotifyEvent::De<&TVWCustomMessage::SurClicAide>(this);
    // dragged by the band too
    FTitre->installEventFilter(this);
}

int32_t TVWCustomMessage::GetHauteurTitre() const
{
    return FTitre ? FTitre->height() : 0;
}

void TVWCustomMessage::SetTitre(const QString& ATitre)
{
    // The caption is set even though the box has no system frame: the window title still names it
    // for the system.
    setWindowTitle(ATitre);
    if (FTitre) FTitre->SetCaption(ATitre);
}

// Computed at each call, while FCouleurTitre keeps the kind's own colour. The band, the glyph's
// background and the border all ask here, which keeps them identical.
TColor TVWCustomMessage::CouleurBandeau() const
{
    // the dark mode writes the title black where white does not read
    return EstModeSombre() ? FCouleurTitre : CouleurRapprocheeLisible(clWhite, FCouleurTitre, 4.5);
}

void TVWCustomMessage::SetCouleurTitre(TColor ACouleur)
{
    FCouleurTitre = ACouleur;
    if (FTitre) FTitre->SetColor(CouleurBandeau());
    // The glyph image has a background of its own and would keep the old colour. It may not exist
    // yet, as the kinds set their colour before their glyph.
    if (FTitre && FTitre->ImageGlyphe()) FTitre->ImageGlyphe()->SetColor(CouleurBandeau());
    update();
}

void TVWCustomMessage::SetGlyphe(TypeCodeChar ACode)
{
    FGlyphe = ACode;
    if (!FTitre) return;
    // in the dark mode the glyph reads as the band's title does: black on the light orange
    const TColor glyphe = EstModeSombre() ? CouleurLisibleSur(FCouleurTitre, clWhite, 3.0) : clWhite;
    FTitre->SetGlypheTitre(TypeInfoChar::CreateBasic(ACode, glyphe, TypeOrnaFontState::efsNormal,
                                                     TypeOrnaFontRatio::rGrand));
    // the glyph on the band's colour
    FTitre->ImageGlyphe()->SetColor(CouleurBandeau());
}

void TVWCustomMessage::AppliquerStyle()
{
    FEmpilable = false;
}

void TVWCustomMessage::MettreAJourAideTitre()
{
    if (!FTitre) return;
    RefPtr<IMonsieurFiche> aide;
    // Run before each showing, so a help identifier set after construction is taken into account.
    // The button needs both an identifier and a help service; otherwise it is hidden and its old
    // hint cleared.
    if (!IdentifiantAide().isEmpty() && TryGetMonsieurFiche(aide)) {
        FTitre->SetBouton(NumeroBoutonAide, true);
        QString titre;
        try {
            titre = aide->GetTitreFiche(IdentifiantAide());
        } catch (const std::exception&) {
            // no description for it: the button stays, without hint (as the title panel does)
        }
        FTitre->SetHintBouton(NumeroBoutonAide, titre);
    } else {
        FTitre->SetBouton(NumeroBoutonAide, false);
        FTitre->SetHintBouton(NumeroBoutonAide, {});
    }
}

void TVWCustomMessage::SurClicAide(QObject* ASender)
{
    // The service is looked up again at each click, so the box holds no reference to it between
    // showings and clicks.
    RefPtr<IMonsieurFiche> aide;
    if (!IdentifiantAide().isEmpty() && TryGetMonsieurFiche(aide)) {
        aide->AfficherFiche(IdentifiantAide());
        return;
    }
    if (OnAideTitreClick) OnAideTitreClick(ASender);
}

void TVWCustomMessage::PositionnerBandes()
{
    const int32_t b = GetBordure();
    // The band lies inside the border and keeps its height: with a border of 2 and a box 300 wide,
    // it starts at (2, 2) and is 296 wide.
    if (FTitre) FTitre->setGeometry(b, b, width() - 2 * b, FTitre->height());
    TVWCustomBoiteDeDialogue::PositionnerBandes();
}

void TVWCustomMessage::AvantAffichage()
{
    TVWCustomBoiteDeDialogue::AvantAffichage();
    MettreAJourAideTitre();
}

void TVWCustomMessage::showEvent(QShowEvent* AEvent)
{
    TVWCustomBoiteDeDialogue::showEvent(AEvent);
    // Goes on to DefinirBoutonParDefaut through two virtual steps, so a derived box can change
    // what happens on showing or only the choice of button.
    SurAffichage();
}

void TVWCustomMessage::SurAffichage()
{
    DefinirBoutonParDefaut();
}

void TVWCustomMessage::DefinirBoutonParDefaut()
{
    // An exact comparison, not a search: Close takes the focus only when it is the sole button.
    // With Yes and Close together, the next test gives it to Yes.
    if (Boutons() == TVWBDBoutons{TVWBDBouton::VWBFermer})
        DonnerFocusBouton(TVWBDBouton::VWBFermer);
    else if (Boutons().Contient(TVWBDBouton::VWBYes))
        DonnerFocusBouton(TVWBDBouton::VWBYes);
    else
        setFocus();   // no button: Enter then answers the default one
}

void TVWCustomMessage::mousePressEvent(QMouseEvent* AEvent)
{
    // A press used to start a drag goes no further; any other goes to the base.
    if (!DeplacerParSouris(AEvent->button())) TVWCustomBoiteDeDialogue::mousePressEvent(AEvent);
}

bool TVWCustomMessage::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // The result is ignored on purpose here: the press still goes on to the band, whose own
    // handling is not replaced.
    if (AObjet == FTitre && AEvenement->type() == QEvent::MouseButtonPress)
        DeplacerParSouris(static_cast<QMouseEvent*>(AEvenement)->button());
    // The base comes first, so the border is painted over whatever it draws, and its answer is
    // returned unchanged.
    const bool r = TVWCustomBoiteDeDialogue::eventFilter(AObjet, AEvenement);
    if (AObjet == Contenu() && AEvenement->type() == QEvent::Paint) {
        // the border in the title's colour
        const int32_t f = LargeurCadre();
        // Qt allows painting on a widget only while its paint event is being handled, so the
        // border is drawn here and a colour change merely asks for an update.
        QPainter painter(Contenu());
        painter.setPen(Qt::NoPen);
        painter.setBrush(VersQColorMsg(CouleurBandeau()));
        const QRect r0 = Contenu()->rect();
        // Four filled bars: for a content of 300 by 200 and a frame of 2, the horizontal ones
        // start at y 0 and 198, the vertical ones at x 0 and 298. The corners are covered twice in
        // the same colour.
        painter.drawRect(QRect(0, 0, r0.width(), f));
        painter.drawRect(QRect(0, r0.height() - f, r0.width(), f));
        painter.drawRect(QRect(0, 0, f, r0.height()));
        painter.drawRect(QRect(r0.width() - f, 0, f, r0.height()));
    }
    return r;
}

void TVWCustomMessage::Afficher(bool AAttendre)
{
    TPileMessagesEnAttente* pile = GetPileMessagesEnAttente();
    if (FEmpilable) {
        pile->Empiler(this);
        if (!AAttendre) {
            // the box is the queue's now, and frees itself when closed
            setAttribute(Qt::WA_DeleteOnClose, true);
            // Nothing is on screen yet: the idle step opens the box later, so the caller must not
            // expect an answer here.
            return;
        }
        // wait, without spinning, for the queued box on screen to close
        TVWCustomMessage* visible = nullptr;
        // Asks again after each closing, because another queued box may have opened meanwhile; the
        // end of the application also stops the wait.
        while (pile->GetMessageVisible(visible) && !TApplicationVelloriaVcl::Termine()) {
            QEventLoop boucle;
            TGuetteurFermeture guetteur(visible, &boucle);
            // Checked once the watcher is in place: a box already hidden would send no further
            // Hide, and the loop would not end.
            if (!visible->isVisible()) continue;
            boucle.exec();
        }
    } else {
        // Opens at once, even over a visible queued box, and ignores AAttendre.
        pile->AfficherModal(this);
    }
    // With wait, this opens the caller's own box unless the idle step already did, along with the
    // others still pending. After a non-stackable box, it opens the notices queued while that one
    // was up.
    if (pile->ContientEnAttente()) pile->AfficherTout();
}

// --- the kinds ---

TVWInformation::TVWInformation(QObject* AOwner, QWidget* AControle)
    : TVWCustomMessage(AOwner, {TVWBDBouton::VWBFermer}, Legende(SVWInformation), AControle)
{
    // The base constructor could only apply its own style, so the kind's must be applied here.
    TVWInformation::AppliquerStyle();
}

void TVWInformation::AppliquerStyle()
{
    // The colour goes before the glyph: in the dark mode SetGlyphe chooses the glyph's colour from
    // FCouleurTitre, and SetCouleurTitre does not choose it again.
    SetCouleurTitre(HtmlColor(0x1B9465));
    SetGlyphe(C_icon_info_sign);
    // The only kind here that goes through the queue.
    SetEmpilable(true);
}

TVWConfirmation::TVWConfirmation(QObject* AOwner, TVWBDBoutons ABoutons, QWidget* AControle)
    : TVWCustomMessage(AOwner, ABoutons, Legende(SVWConfirmation), AControle)
{
    TVWConfirmation::AppliquerStyle();
}

void TVWConfirmation::AppliquerStyle()
{
    SetCouleurTitre(HtmlColor(0xE55555));
    SetGlyphe(C_icon_exclamation_sign);
    SetEmpilable(false);
}

TVWMrFiche::TVWMrFiche(QObject* AOwner, const QString& ATitre, QWidget* AControle)
    : TVWCustomMessage(AOwner, {TVWBDBouton::VWBFermer}, ATitre, AControle)
{
    // The title is used as given, without the application's name that the other kinds add.
    TVWMrFiche::AppliquerStyle();
}

void TVWMrFiche::AppliquerStyle()
{
    SetCouleurTitre(HtmlColor(0xF38F19));
    SetGlyphe(C_icon_question_sign);
    SetEmpilable(false);
}

// --- the queue ---

TPileMessagesEnAttente::TPileMessagesEnAttente() : inherited(true)
{
    // The result is kept so that Retirer removes only a registration that was made.
    FEnregistre = TServicesApplication::Ajouter(this, TypeDeclenchementServiceVelloria::dsvIdle,
                                                TypePrioriteServiceVelloria::psvEnPremier, true);
}

TPileMessagesEnAttente::~TPileMessagesEnAttente() = default;

void TPileMessagesEnAttente::Retirer()
{
    if (FEnregistre) TServicesApplication::Enlever(this);
    FEnregistre = false;
}

void TPileMessagesEnAttente::Empiler(TVWCustomMessage* ABoite)
{
    // Only adds to the end; the box opens from Executer or AfficherTout. The QPointer becomes null
    // if the box is freed before its turn.
    FEnAttente.append(ABoite);
}

TVWCustomMessage* TPileMessagesEnAttente::Depiler()
{
    // a box its creator freed meanwhile is passed over
    while (!FEnAttente.isEmpty()) {
        // Taken off the list before it is returned: from a freed box, B and C, the call gives B
        // and leaves C.
        const QPointer<TVWCustomMessage> b = FEnAttente.takeFirst();
        if (b) return b.data();
    }
    return nullptr;
}

bool TPileMessagesEnAttente::ContientEnAttente() const
{
    // Freed boxes are skipped but stay in the list, so NombreEnAttente may say 1 when this says
    // false.
    for (const QPointer<TVWCustomMessage>& b : FEnAttente)
        if (b) return true;
    return false;
}

bool TPileMessagesEnAttente::GetMessageVisible(TVWCustomMessage*& ABoite) const
{
    // Read from the end, because a box opened over another is added after it.
    for (qsizetype i = FAffiches.size() - 1; i >= 0; --i) {
        if (FAffiches[i] && FAffiches[i]->isVisible()) {
            ABoite = FAffiches[i].data();
            return true;
        }
    }
    ABoite = nullptr;
    return false;
}

void TPileMessagesEnAttente::AfficherModal(TVWCustomMessage* ABoite)
{
    // exec runs events, so another box may open before this one closes. Such calls end in reverse
    // order, which makes the last entry this call's own on return.
    FAffiches.append(ABoite);
    try {
        ABoite->exec();
    } catch (...) {
        // the list holds only boxes still on their way
        FAffiches.removeLast();
        throw;
    }
    // Removed by position, without touching ABoite: a box set to delete itself on closing may be
    // gone by now.
    FAffiches.removeLast();
}

// Takes one box at a time, so those queued while one is open are shown in the same run.
void TPileMessagesEnAttente::AfficherTout()
{
    while (TVWCustomMessage* b = Depiler()) AfficherModal(b);
}

bool TPileMessagesEnAttente::Executer()
{
    TVWCustomMessage* visible = nullptr;
    // Does nothing while a box of the queue is visible; the pending ones wait for a later idle
    // step.
    if (!GetMessageVisible(visible)) AfficherTout();
    return true;
}

TPileMessagesEnAttente* TSingletonPileMessagesEnAttente::Get()
{
    if (!GPile) {
        GPile = RefPtr<TPileMessagesEnAttente>(NewObject<TPileMessagesEnAttente>());
        // Registered together with the creation, so there is something to finalise only if the
        // queue was used.
        TClasseFinalisable::Enregistrer<TSingletonPileMessagesEnAttente>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return GPile.Get();
}

bool TSingletonPileMessagesEnAttente::Existe()
{
    return bool(GPile);
}

void TSingletonPileMessagesEnAttente::Finaliser()
{
    if (!GPile) return;
    // The service is withdrawn before the reference is dropped, so that the idle steps no longer
    // call the queue.
    GPile->Retirer();
    GPile = nullptr;
}

TPileMessagesEnAttente* GetPileMessagesEnAttente()
{
    return TSingletonPileMessagesEnAttente::Get();
}

bool EstMessageEnAttenteAffiche()
{
    // Existe is tested first so that merely asking does not create the queue. Non-stackable boxes
    // count too, since AfficherModal lists them as well.
    return TSingletonPileMessagesEnAttente::Existe() && GPile->EstAffiche();
}
