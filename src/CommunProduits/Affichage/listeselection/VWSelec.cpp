/*
 * Runs a dialog that offers a list to choose from, with a row of buttons and an optional extra
 * control around it. A run loads the content into the list, then Afficher either blocks in exec,
 * waits in a local event loop, or returns at once for a self-destroying dialog. The list reports
 * back through the Sur... methods, which enable buttons, resize the dialog or close it. Closing
 * paths record the result before the window goes, because closeEvent and hideEvent turn a result
 * still at 0 into a cancel. GetTailleHorsListe and Disposer share the margins that sizing and
 * layout depend on.
 */
#include "CommunProduits/Affichage/listeselection/VWSelec.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/ResourceString.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

VW_RESOURCESTRING(SSelecAnnuler, "Annuler");
VW_RESOURCESTRING(SSelecValider, "Valider");
VW_RESOURCESTRING(SSelecFermer, "Fermer");

namespace {

using OS = TypeOptionSelec;
using OL = TypeOptionListeSelec;

// Margins of the aligned panels and controls, and the buttons' widths.
constexpr int32_t cMarge = 3;
constexpr int32_t cHauteurBoutons = 22;
constexpr int32_t cLargeurBouton = 69;
constexpr int32_t cLargeurBoutonCustom = 73;

// Goes through width and height because QRect's right and bottom are inclusive: a TRect from 10 to
// 30 is 20 wide, and its QRect has right() 29.
QRect VersQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
TRect VersTRect(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }

}   // namespace

// ---------------------------------------------------------------- construction

TVWSelec::TVWSelec(QObject* AOwner, const QString& ACaption, TVWSkinData* ASkinData, const TRect& ARect)
    : inherited(AOwner, 1), FRectAncrage(ARect), FSkinDataDemandee(ASkinData)
{
    setObjectName(QStringLiteral("VWSelec"));
    SetBorderWidth(1);
    SetMaximiser(false);
    QWidget* c = Contenu();

    PanelBoutons = new QWidget(c);
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    PanelBoutons->resize(PanelBoutons->width(), cHauteurBoutons);
    // from right to left: close, validate, custom, help
    BoutonFermer = new TVWButton(PanelBoutons);
    BoutonFermer->setObjectName(QStringLiteral("BoutonFermer"));
    BoutonFermer->SetAutoSize(false);
    BoutonFermer->resize(cLargeurBouton, cHauteurBoutons);
    // BoutonFermerClick gives the answer 2 itself
    BoutonFermer->OnClick = TNotifyEvent::De<&TVWSelec::BoutonFermerClick>(this);
    BoutonValider = new TVWButton(PanelBoutons);
    BoutonValider->setObjectName(QStringLiteral("BoutonValider"));
    BoutonValider->SetAutoSize(false);
    BoutonValider->resize(cLargeurBouton, cHauteurBoutons);
    // Stays disabled until the list says its selection can be validated, see
    // SurChangementSelection and AvantAffichage.
    BoutonValider->setEnabled(false);
    BoutonValider->OnClick = TNotifyEvent::De<&TVWSelec::BoutonValiderClick>(this);
    BoutonCustom = new TVWButton(PanelBoutons);
    BoutonCustom->setObjectName(QStringLiteral("BoutonCustom"));
    BoutonCustom->SetAutoSize(false);
    BoutonCustom->resize(cLargeurBoutonCustom, cHauteurBoutons);
    BoutonCustom->OnClick = TNotifyEvent::De<&TVWSelec::BoutonCustomClick>(this);
    BoutonAide = new TVWFlatBoutonImage(PanelBoutons);
    BoutonAide->setObjectName(QStringLiteral("BoutonAide"));
    BoutonAide->resize(20, cHauteurBoutons);

    PanelPrincipal = NewObject<TVWSkinPanel>(c);
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));

    FListe = TListeSelec::Create(PanelPrincipal, this);
    FListe->move(0, 0);

    // Escape presses the cancel button rather than closing the form
    SetKeyPreview(false);
    setWindowTitle(ACaption);

    // the form's creation
    BoutonFermer->SetCaption(LoadResString(SSelecAnnuler));
    BoutonValider->SetCaption(LoadResString(SSelecValider));
    BoutonCustom->SetCaption(QString());
    // Hidden before the first resize below, since GetLargeurBoutons adds the width of a custom
    // button that is not hidden: 69 + 69 + 3 = 141 without it, 217 with it.
    BoutonCustom->hide();
    BoutonAide->hide();
    PanelPrincipal->move(0, PanelPrincipal->y());
    PanelPrincipal->SetShowCaption(true);
    resize(GetLargeurBoutons() + GetLargeurDecor(), 239 + 2 * cMarge);
    if (FRectAncrage.IsEmpty())
        SetPosition(TPosition::poDesigned);
    else
        MemoriserPosition({FRectAncrage.Right + cDecalageAncrage, FRectAncrage.Bottom + cDecalageAncrage});
    Disposer();
}

// The skin given to the constructor is kept until the inherited creation is finished, and a null
// one changes nothing. The minimum size set here is provisional: AppliquerContraintes replaces it
// as soon as AjusterTaille runs.
void TVWSelec::TerminerCreation()
{
    inherited::TerminerCreation();
    if (FSkinDataDemandee) SetVWSkinData(FSkinDataDemandee);
    setMinimumSize(165, 50);
}

TVWSelec* TVWSelec::CreateSurRect(const QString& ACaption, const TRect& ARect)
{
    // Stays null when no skin manager is available, in which case TerminerCreation sets no skin.
    TVWSkinData* skin = nullptr;
    RefPtr<IGestionSkin> gestion;
    if (TryGetGestionSkin(gestion)) skin = gestion->GetSkinData(1);
    return CreerFiche<TVWSelec>(GetFichePremierPlanOuApplication(), ACaption, skin, ARect);
}

// A null control gives an empty rectangle, which the constructor and PlacerSurAncrage both take to
// mean a dialog without an anchor.
TVWSelec* TVWSelec::CreateSurControle(const QString& ACaption, QWidget* AControle)
{
    return CreateSurRect(ACaption, AControle ? RectEcranControle(AControle) : TRect{});
}

TVWSelec::~TVWSelec()
{
    // Comes first so that notifications the list sends while it is being taken apart find
    // EnDestruction and return.
    Destroying();
    // a control the caller lent goes back to the caller
    if (FControleAdditionnel && !FControlePossede) {
        FControleAdditionnel->hide();
        // Without a parent, the lent control is not deleted by Qt along with the dialog's
        // children.
        FControleAdditionnel->setParent(nullptr);
    }
    if (FListe) {
        // The content is detached before it is freed, so the list no longer holds it when its own
        // destructor runs.
        if (FOptionsSelec.Contient(OS::cSelecDetruireContenu))
            if (TContenuSelec* contenu = FListe->DetacherContenu()) FreeObject(contenu);
        // FListe is already null while the list's destructor runs, so the handlers that test it
        // skip a half-destroyed list.
        delete std::exchange(FListe, nullptr);
    }
}

// ---------------------------------------------------------------- runs

int32_t TVWSelec::Executer(TContenuSelec* AContenu, TypeOptionsSelec AOptionsSelec, TypeOptionsListeSelec AOptionsListe)
{
    // Off while the list fills, so that SurRedimensionnementListe may still lower the height; once
    // it is on, the list can only grow there.
    FEnExecution = false;
    FOptionsSelec = AOptionsSelec;
    if (FOptionsSelec.Contient(OS::cSelecResizeable)) SetResizeable(true);
    // Set on every run, in both directions, because the same dialog may be run again with other
    // options.
    setAttribute(Qt::WA_DeleteOnClose, FOptionsSelec.Contient(OS::cSelecAutodetruire));
    if (FListe->SetContenu(AContenu, AOptionsListe)) {
        FEnExecution = true;
        return Afficher();
    }
    // Recorded before close, as closeEvent would otherwise find 0 and answer with a cancel.
    setResult(cResultatEchec);
    close();   // may free a self-destroying dialog: nothing of it is read after
    return cResultatEchec;
}

// Shows the dialog and returns its answer. 0 means "not answered yet", and is what the caller gets
// at once for a non-modal self-destroying dialog. The guard turns null if the dialog is destroyed
// while shown, and members are read only after testing it.
int32_t TVWSelec::Afficher()
{
    setResult(0);
    const QPointer<TVWSelec> garde(this);
    if (FOptionsSelec.Contient(OS::cSelecModale)) {
        const int32_t r = exec();
        // a dialog freed under its modal loop answers as one that failed
        return garde ? r : cResultatEchec;
    }
    show();
    if (!garde) return cResultatEchec;
    activateWindow();
    if (FOptionsSelec.Contient(OS::cSelecAutodetruire)) return 0;
    // Showing or activating may already have produced an answer; a loop started now would wait for
    // a hide that has already happened.
    if (result() != 0) return result();
    if (!isVisible() || QCoreApplication::closingDown()) return cResultatEchec;
    // The dialog belongs to the foreground form, which a notification may close while the loop
    // runs: the loop ends with 3 when the dialog is destroyed, and nothing of it is read after.
    QEventLoop boucle;
    // The loop itself is the context object of both connections, so they vanish with it and cannot
    // reach a dead stack variable later.
    QObject::connect(this, &QObject::destroyed, &boucle, [&boucle] { boucle.exit(cResultatEchec); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &boucle, [&boucle] { boucle.exit(cResultatEchec); });
    // Lets hideEvent end this wait through TerminerAttente. It must be reset after exec, because
    // the loop lives on this stack frame.
    FBoucle = &boucle;
    const int32_t r = boucle.exec();
    if (garde) garde->FBoucle = nullptr;
    return r;
}

// Self-destruction is taken out because the callers read the chosen lines from the list after the
// dialog has closed. Staying open on loss of focus is taken out too, so a non-modal choice closes,
// and its wait ends, when the user turns to another window.
void TVWSelec::PreparerChoix(TypeOptionsSelec AOptionsSelec)
{
    FOptionsSelec = AOptionsSelec;
    FOptionsSelec.Exclure(OS::cSelecResterSurPerteFocus);
    FOptionsSelec.Exclure(OS::cSelecAutodetruire);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// Called once the content is in the list; it does for the choice methods what the end of Executer
// does for a plain run.
int32_t TVWSelec::AfficherChoix()
{
    BoutonValider->ModalResult = cResultatValide;
    if (FOptionsSelec.Contient(OS::cSelecResizeable)) SetResizeable(true);
    FEnExecution = true;
    return Afficher();
}

int32_t TVWSelec::ChoisirDansContenuSimple(TContenuSelecSimple* AContenu, int32_t ANbLignes, int32_t ALigneInitiale,
                                           int32_t AValeurDefaut, TypeOptionsSelec AOptionsSelec,
                                           TypeOptionsListeSelec AOptionsListe, int32_t ALargeurMin)
{
    // 1
    PreparerChoix(AOptionsSelec);
    // 2
    const int32_t w = std::max(FListe->GetLargeurIdeale(), ClientWidth() - GetTailleHorsListe().width());
    // The content gets the wider of the list's ideal width and the room the dialog currently
    // leaves for the list.
    FListe->SetContenuSimple(AContenu, ANbLignes, ALigneInitiale, AOptionsListe, w);
    // 3
    if (FListe->GetNbColonnesVisibles() == 1) {
        // A single column must also leave room for the window title, estimated from the bold
        // caption, two frame borders and an icon. With ALargeurMin at 120, an ideal column of 90
        // and a title of 150, the column becomes 150 wide.
        QFont gras = font();
        gras.setBold(true);
        const int32_t bordure = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int32_t icone = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
        const int32_t titre = QFontMetrics(gras).horizontalAdvance(windowTitle()) + 2 * bordure + icone;
        const int32_t l = std::max({ALargeurMin, FListe->GetLargeurIdealeColonne(0), titre});
        FListe->SetLargeurColonne(FListe->GetColonnesVisibles().value(0), l, false);
        FListe->AjusterTaille();
        // Adds back what surrounds the column: the list's own parts, the margins and extra
        // control, and the form's border. The height is left alone.
        resize(l + FListe->GetLargeurHorsColonnes() + GetTailleHorsListe().width() + (width() - ClientWidth()),
               height());
    } else {
        FListe->AjusterTaille();
    }
    // 4, 5
    const QPointer<TVWSelec> garde(this);
    const int32_t r = AfficherChoix();
    // The guard is tested before FListe is touched. A cancel, a destroyed dialog and an empty
    // choice all give AValeurDefaut; otherwise the first added line is returned.
    if (r == cResultatAnnule || !garde) return AValeurDefaut;
    const TypeLignesSelec lignes = FListe->GetLignesAjoutees();
    return lignes.isEmpty() ? AValeurDefaut : lignes.first();
}

// An empty result may mean a cancel or a choice without lines; AResultat tells them apart.
TypeLignesSelec TVWSelec::ChoisirDansContenuStrings(TContenuSelecStrings* AContenu, int32_t ANbLignes,
                                                    const TypeLignesSelec& ALignes, int32_t& AResultat,
                                                    TypeOptionsSelec AOptionsSelec, TypeOptionsListeSelec AOptionsListe)
{
    PreparerChoix(AOptionsSelec);
    const int32_t w = std::max(FListe->GetLargeurIdeale(), ClientWidth() - GetTailleHorsListe().width());
    FListe->SetContenuStrings(AContenu, ANbLignes, ALignes, AOptionsListe, w);
    const QPointer<TVWSelec> garde(this);
    AResultat = AfficherChoix();
    if (AResultat == cResultatAnnule || !garde) return {};
    return FListe->GetLignesAjoutees();
}

// For callers that do not need to tell a cancel from an empty choice, as the answer is dropped.
TypeLignesSelec TVWSelec::ChoisirDansContenuStrings(TContenuSelecStrings* AContenu, int32_t ANbLignes,
                                                    const TypeLignesSelec& ALignes, TypeOptionsSelec AOptionsSelec,
                                                    TypeOptionsListeSelec AOptionsListe)
{
    int32_t resultat = 0;
    return ChoisirDansContenuStrings(AContenu, ANbLignes, ALignes, resultat, AOptionsSelec, AOptionsListe);
}

// An empty caption hides the button. The row is then laid out again, since the help button sits to
// the left of this one.
void TVWSelec::SetActionCustom(const QString& ACaption, TypeActionCustom AAction)
{
    BoutonCustom->SetCaption(ACaption);
    BoutonCustom->setVisible(!ACaption.isEmpty());
    FActionCustom = std::move(AAction);
    Disposer();
}

void TVWSelec::SetControleAdditionnel(QWidget* AControle, TAlign AAlign, bool APlacer)
{
    // A lent control that is being replaced goes back to its owner without a parent; one the
    // dialog owns is left where it is.
    if (FControleAdditionnel && FControleAdditionnel != AControle && !FControlePossede) {
        FControleAdditionnel->hide();
        FControleAdditionnel->setParent(nullptr);
    }
    FControleAdditionnel = AControle;
    // Must be decided before setParent below, after which any control would look like the dialog's
    // own. The destructor relies on it to know what to give back.
    FControlePossede = AControle && (AControle->parent() == this || AControle->parent() == Contenu());
    if (AControle) {
        // its own size, before the alignment stretches it: what the dialog makes room for
        FLargeurControleInitiale = AControle->width();
        FHauteurControleInitiale = AControle->height();
        AControle->setParent(Contenu());
        // Qt hides a widget whose parent changes, so it has to be shown again.
        AControle->show();
    }
    FAlignControle = AControle ? AAlign : TAlign::alNone;
    // Without APlacer the room reserved for the control stays as it was until
    // PlacerControleAdditionnel runs, at the latest just before the dialog is shown.
    if (APlacer && AControle) PlacerControleAdditionnel();
    Disposer();
}

// Records the answer, then ends the run. A modal dialog leaves exec through done; otherwise close
// leads to closeEvent, then to hideEvent, which ends the local loop with the recorded result.
void TVWSelec::Fermer(int32_t AResultat)
{
    setResult(AResultat);
    if (FOptionsSelec.Contient(OS::cSelecModale)) {
        if (isVisible()) done(AResultat);
        return;
    }
    close();
}

// A list that cannot be refreshed ends the dialog with the failure answer instead of leaving stale
// lines on screen.
void TVWSelec::ActualiserOuFermer(bool AGarderSelection)
{
    if (!FListe->Actualiser(AGarderSelection)) Fermer(cResultatEchec);
}

// ---------------------------------------------------------------- buttons

void TVWSelec::BoutonValiderClick(QObject*)
{
    // the list's report closes the dialog (3 → 1, 2 → 3) or leaves it open (0)
    FListe->Valider(true);
}

void TVWSelec::BoutonFermerClick(QObject*)
{
    if (!FListe->AvecOption(OL::cSelecEditionPure) && BoutonValider->isHidden()) {
        // without a Valider button, closing commits the choice; the close below gives the answer
        const QScopedValueRollback<bool> s(FValidationAvantFermeture, true);
        // The flag makes SurResultatRemplissage return early, so validating cannot close the
        // dialog first with its own answer. The answer is thus 2 even though the choice has been
        // committed.
        FListe->Valider(false);
    }
    Fermer(cResultatAnnule);
}

void TVWSelec::BoutonCustomClick(QObject*)
{
    if (!FActionCustom) return;
    // The action receives the grid's rectangle in the grid's own coordinates, starting at 0, 0 and
    // not at a screen position. Its return value decides whether the list is reloaded, and with or
    // without its selection.
    switch (FActionCustom(VersTRect(FListe->ListeChoix->rect()))) {
    case TypeResultatActionCustom::cActionMajGarderSelection: ActualiserOuFermer(true); break;
    case TypeResultatActionCustom::cActionMajOublierSelection: ActualiserOuFermer(false); break;
    case TypeResultatActionCustom::cActionNeutre: break;
    }
}

// ---------------------------------------------------------------- the list's notifications

void TVWSelec::SurResultatRemplissage(TListeSelec*, int32_t AEtat)
{
    // Ignored during destruction and while BoutonFermerClick validates, since that method closes
    // the dialog itself. States other than the two below leave the dialog open.
    if (EnDestruction() || FValidationAvantFermeture) return;
    if (AEtat == cResultatRemplissageEchec)
        Fermer(cResultatEchec);
    else if (AEtat == cResultatRemplissageChoixPris)
        Fermer(cResultatValide);
}

void TVWSelec::SurChangementSelection(TListeSelec* AListe)
{
    if (EnDestruction() || !AListe) return;
    BoutonValider->setEnabled(AListe->EstValidable());
}

void TVWSelec::SurModificationContenu(TListeSelec*, int32_t, int32_t) {}

// An edit in progress disables all three buttons. As keyPressEvent tests BoutonFermer, Escape
// cannot close the dialog during an edit either.
void TVWSelec::SurEtatEdition(TListeSelec* AListe, bool AEdition)
{
    if (EnDestruction() || !AListe) return;
    BoutonCustom->setEnabled(!AEdition);
    BoutonFermer->setEnabled(!AEdition);
    BoutonValider->setEnabled(!AEdition && AListe->EstValidable());
}

// Fits the list, and the dialog if it is visible, to the size the list asks for. The width never
// falls below the button row: a request for 100 becomes 141 with two buttons.
void TVWSelec::SurRedimensionnementListe(TListeSelec* AListe, int32_t ALargeur, int32_t AHauteur)
{
    if (EnDestruction() || !AListe) return;
    // 1
    int32_t w = std::max(ALargeur, GetLargeurBoutons());
    if (FControleAdditionnel && ControleEnHautOuEnBas()) w = std::max(w, FLargeurControleInitiale);
    // 2
    const int32_t h0 = AListe->height();
    // The requested height is dropped under cSelecSansAdapterHauteurListe. During a run the list
    // does not shrink here: a request for 120 on a list 200 high keeps 200.
    int32_t h = FOptionsSelec.Contient(OS::cSelecSansAdapterHauteurListe) ? h0 : AHauteur;
    if (FEnExecution) h = std::max(h, h0);
    // 3
    AListe->setGeometry(AListe->x(), AListe->y(), w, h);
    if (isVisible()) AjusterTaille(h0, w, h);
    // Kept for AjusterAListe, which sizes a dialog that was still hidden when the list reported
    // its width.
    FLargeurListe = w;
    // 4: an empty list shows the panel's caption instead
    AListe->setVisible(!(AListe->NbLignes() <= 0 && !PanelPrincipal->Caption().isEmpty()));
}

// ---------------------------------------------------------------- sizing

QSize TVWSelec::GetTailleHorsListe() const
{
    // FLargeurControle and FHauteurControle already contain the gap beside the control. With
    // buttons and no control this gives 6 wide and 6 + 22 + 6 = 34 high.
    const int32_t largeur = FLargeurControle + 2 * cMarge;
    int32_t hauteur = FHauteurControle + 2 * cMarge;
    // isHidden is used, and not isVisible, because children of a form that is not shown yet are
    // not visible although they will take up room.
    if (!PanelBoutons->isHidden()) hauteur += PanelBoutons->height() + 2 * cMarge;
    return {largeur, hauteur};
}

// Everything in the dialog's width that is not list: the form's border plus the margins and any
// control at the side. Adding it to a list width gives a dialog width.
int32_t TVWSelec::GetLargeurDecor() const { return width() + GetTailleHorsListe().width() - ClientWidth(); }

int32_t TVWSelec::GetHauteurDecor() const { return height() + GetTailleHorsListe().height() - ClientHeight(); }

int32_t TVWSelec::GetLargeurBoutons() const
{
    // The validate button counts even when hidden, and the help button does not count at all.
    int32_t l = BoutonFermer->width() + BoutonValider->width() + cMarge;
    if (!BoutonCustom->isHidden()) l += BoutonCustom->width() + cMarge;
    return l;
}

// The work area is taken from the enclosing window for an embedded dialog, then from the anchor,
// then from the foreground form, and last from the dialog itself.
QRect TVWSelec::GetMoniteur()
{
    if (!isWindow()) return ZoneDeTravailDe(window()->geometry());
    if (!FRectAncrage.IsEmpty()) return ZoneDeTravailDe(VersQRect(FRectAncrage));
    QWidget* premierPlan = GetFichePremierPlan(this);
    return ZoneDeTravailDe(premierPlan ? premierPlan->geometry() : geometry());
}

bool TVWSelec::ControleEnHautOuEnBas() const
{
    return FAlignControle == TAlign::alTop || FAlignControle == TAlign::alBottom;
}

// The buttons at the bottom, the additional control on its side, the list's panel in the rest.
void TVWSelec::Disposer()
{
    if (!PanelBoutons || !PanelPrincipal) return;
    // a hidden form gets its resize event only when shown: the size is taken from the form
    if (Contenu()->parentWidget() == this) Contenu()->setGeometry(rect());
    const QSize t = Contenu()->size();
    QRect reste(cMarge, cMarge, t.width() - 2 * cMarge, t.height() - 2 * cMarge);
    if (!PanelBoutons->isHidden()) {
        PanelBoutons->setGeometry(cMarge, t.height() - cMarge - cHauteurBoutons, t.width() - 2 * cMarge,
                                  cHauteurBoutons);
        // The right edge still free in the row. In a panel 200 wide the close button goes to 131
        // and the validate button to 59; a hidden button leaves no gap.
        int32_t droite = PanelBoutons->width();
        for (QWidget* b : {static_cast<QWidget*>(BoutonFermer), static_cast<QWidget*>(BoutonValider),
                           static_cast<QWidget*>(BoutonCustom), static_cast<QWidget*>(BoutonAide)}) {
            if (b->isHidden()) continue;
            b->move(droite - b->width(), 0);
            droite -= b->width() + cMarge;
        }
        // The minus 1 is there because QRect's bottom is inclusive. With a content height of 200
        // the panel starts at 175 and the rest ends at 171, which leaves 3 pixels between them.
        reste.setBottom(PanelBoutons->y() - 1 - cMarge);
    }
    if (QWidget* c = FControleAdditionnel.data(); c && FAlignControle != TAlign::alNone) {
        // The control is stretched along its side but keeps its own thickness, so repeated layouts
        // do not make it grow. The remaining rectangle then loses that thickness plus a gap of 6.
        switch (FAlignControle) {
        case TAlign::alTop:
            c->setGeometry(reste.left(), reste.top(), reste.width(), c->height());
            reste.setTop(reste.top() + c->height() + 2 * cMarge);
            break;
        case TAlign::alBottom:
            c->setGeometry(reste.left(), reste.bottom() + 1 - c->height(), reste.width(), c->height());
            reste.setBottom(reste.bottom() - c->height() - 2 * cMarge);
            break;
        case TAlign::alLeft:
            c->setGeometry(reste.left(), reste.top(), c->width(), reste.height());
            reste.setLeft(reste.left() + c->width() + 2 * cMarge);
            break;
        case TAlign::alRight:
            c->setGeometry(reste.right() + 1 - c->width(), reste.top(), c->width(), reste.height());
            reste.setRight(reste.right() - c->width() - 2 * cMarge);
            break;
        default: break;
        }
    }
    // In a very small dialog the remaining rectangle can turn negative, hence the floor at 0.
    PanelPrincipal->setGeometry(reste.left(), reste.top(), std::max(reste.width(), 0), std::max(reste.height(), 0));
    // While the layout is suspended the list keeps its size, because the method that suspended it
    // sets that size itself.
    if (!FDispositionSuspendue && FListe && FListe->parentWidget() == PanelPrincipal)
        FListe->setGeometry(FListe->x(), FListe->y(), PanelPrincipal->width(), PanelPrincipal->height());
}

// The smallest size the user may give a resizeable dialog.
void TVWSelec::AppliquerContraintes()
{
    if (!FListe) return;
    const int32_t controleL = FControleAdditionnel ? FLargeurControleInitiale : 0;
    const int32_t controleH = FControleAdditionnel ? FHauteurControleInitiale : 0;
    int32_t l, h;
    // A control above or below must fit in the width, and its height already comes in through
    // GetHauteurDecor. For the other alignments it is the reverse: a side control's width is in
    // GetLargeurDecor, and the height must hold the taller of control and list.
    if (FControleAdditionnel && ControleEnHautOuEnBas()) {
        l = std::max({GetLargeurBoutons(), FListe->LargeurPanelTri(), controleL}) + GetLargeurDecor();
        h = FListe->HauteurMin() + GetHauteurDecor();
    } else {
        h = std::max(controleH, FListe->HauteurMin()) + GetHauteurDecor();
        l = std::max(GetLargeurBoutons(), FListe->LargeurPanelTri()) + GetLargeurDecor();
    }
    setMinimumSize(std::max(l, 0), std::max(h, 0));
}

void TVWSelec::AjusterAListe(bool APlacer, bool AHauteurCourante)
{
    const int32_t h0 = FListe->height();
    // Must precede AjusterTaille, which computes the dialog's size from the room reserved here.
    if (APlacer) PlacerControleAdditionnel();
    const bool courante = AHauteurCourante || FOptionsSelec.Contient(OS::cSelecSansAdapterHauteurListe);
    AjusterTaille(h0, FLargeurListe, courante ? FListe->height() : FListe->GetHauteurIdeale());
}

// Sizes the dialog around a list of the given size, then brings it back into the work area. AH0 is
// the list height before the change, used as the limit below which the list is not shortened.
void TVWSelec::AjusterTaille(int32_t AH0, int32_t ALargeur, int32_t AHauteur)
{
    {
        // Keeps the resize below from stretching the columns or moving the list through
        // resizeEvent. The scope ends before the work area check, which suspends the layout for
        // itself.
        const QScopedValueRollback<bool> s(FDispositionSuspendue, true);
        const QSize hors = GetTailleHorsListe();
        // The minimum size is updated first, because Qt holds resize to it and an old, larger
        // minimum would win.
        AppliquerContraintes();
        resize(ALargeur + hors.width() + (width() - ClientWidth()), AHauteur + hors.height() + (height() - ClientHeight()));
        Disposer();
        // Done by hand, since Disposer skips the list while the layout is suspended.
        FListe->setGeometry(FListe->x(), FListe->y(), PanelPrincipal->width(), PanelPrincipal->height());
    }
    ContraindreALaZoneDeTravail(AH0);
}

void TVWSelec::PlacerControleAdditionnel()
{
    int32_t m = FListe->HauteurMin();
    // Cleared first, so that a control since removed gives its room back.
    FLargeurControle = 0;
    FHauteurControle = 0;
    if (FControleAdditionnel) {
        // A control of 80 by 40 reserves 46 in height at the top or bottom. At the left or right
        // it reserves 86 in width, and the list's minimum height becomes 40.
        if (ControleEnHautOuEnBas()) {
            FHauteurControle = FHauteurControleInitiale + 2 * cMarge;
        } else if (FAlignControle == TAlign::alLeft || FAlignControle == TAlign::alRight) {
            FLargeurControle = FLargeurControleInitiale + 2 * cMarge;
            m = FHauteurControleInitiale;
        }
    }
    FListe->SetHauteurMin(m);
}

// Below and right of the anchor, moved to stay in the work area. A dialog that passes both the
// right and the bottom edge moves by its shorter side: above the anchor when wider than tall,
// to its left otherwise.
void TVWSelec::PlacerSurAncrage()
{
    if (FRectAncrage.IsEmpty()) return;
    // Read before the anchor is emptied below, since GetMoniteur uses the anchor to find the
    // screen.
    const QRect zone = GetMoniteur();
    const int32_t zoneDroite = zone.x() + zone.width(), zoneBas = zone.y() + zone.height();
    // the dialog as the user sees it: with the frame a window manager draws around it, which
    // must neither cover the anchor nor pass the work area (the manager would move it)
    const QMargins cadre = MargesCadre();
    // From here on the position and size include the window frame; setGeometry, which excludes it,
    // gets them with the margins taken off again.
    const int32_t w = width() + cadre.left() + cadre.right();
    int32_t h = height() + cadre.top() + cadre.bottom();
    // 1
    int32_t x = FRectAncrage.Right + cDecalageAncrage;
    int32_t y = FRectAncrage.Bottom + cDecalageAncrage;
    const int32_t dx = x + w - zoneDroite;
    // How far the dialog passes the bottom of the area. With y at 1000, a height of 200 and a
    // bottom at 1080 it is 120, and if only this edge is passed, y slides up to 880.
    const int32_t dy = y + h - zoneBas;
    // 2
    if (dx > 0 && dy > 0) {
        if (h < w) {
            y = std::max(zone.y(), FRectAncrage.Top - h - cDecalageAncrage);
            x -= dx;
        } else {
            x = std::max(zone.x(), FRectAncrage.Left - w - cDecalageAncrage);
            y -= dy;
        }
    } else if (dx > 0) {
        x -= dx;
    } else if (dy > 0) {
        y -= dy;
    }
    // 3
    if (y < zone.y()) {
        // The part above the area is cut off and the bottom edge stays put: y at -50 and a height
        // of 400 in an area starting at 0 become 0 and 350. At least 20 pixels remain inside the
        // frame.
        h = std::max(20 + cadre.top() + cadre.bottom(), h + y - zone.y());
        y = zone.y();
    }
    // 4
    setGeometry(x + cadre.left(), y + cadre.top(), w - cadre.left() - cadre.right(), h - cadre.top() - cadre.bottom());
    Disposer();   // a shortened dialog shortens its list
    // an X11 window manager frames the window only once it is mapped: placed again then
    FAncragePlace = FRectAncrage;
    FCadreAttendu = cadre.isNull() && !windowFlags().testFlag(Qt::FramelessWindowHint);
    // An emptied anchor makes later calls return at once. The copy in FAncragePlace allows the
    // second placement, and FPlaceParAncrage stops AppliquerPosition from overriding this one.
    FRectAncrage = {};
    FPlaceParAncrage = true;
}

// All margins are 0 for an embedded dialog, and for a window that has not been given a frame yet.
// Both rectangles have inclusive edges, so plain differences are right.
QMargins TVWSelec::MargesCadre() const
{
    if (!isWindow()) return {};
    const QRect f = frameGeometry(), g = geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Repeats the anchored placement once the frame is known. It is tried on show and on activation
// changes, and the flag is cleared first so that it happens once per display.
void TVWSelec::PlacerSelonCadre()
{
    if (!FCadreAttendu || !isVisible() || MargesCadre().isNull()) return;
    FCadreAttendu = false;
    FRectAncrage = FAncragePlace;
    PlacerSurAncrage();
}

// Returns true only when shortening the list was enough to bring the dialog back above the bottom
// of the work area. FCanResizeAttache limits this to a resizeable dialog that has already been
// active.
bool TVWSelec::ContraindreALaZoneDeTravail(int32_t AHauteurMin)
{
    if (!isVisible() || !PanelPrincipal->parentWidget() || !FListe || !FCanResizeAttache || FContrainteEnCours)
        return false;
    // laying the list out again resizes the dialog, which comes back here
    const QScopedValueRollback<bool> enCours(FContrainteEnCours, true);
    const QScopedValueRollback<bool> s(FDispositionSuspendue, true);
    const QRect zone = GetMoniteur();
    bool r = false;
    // 1: the frame included
    const int32_t o = y() + height() + MargesCadre().bottom() - (zone.y() + zone.height());
    // 2
    if (o > 0) {
        bool tient = false;
        // The list is shortened only if it stays at least AHauteurMin high: 300 with an excess of
        // 80 gives 220, accepted for a minimum of 200. The first pass skips this and moves the
        // dialog instead.
        if (FListe->height() - o >= AHauteurMin && FAjusteUneFois) {
            FListe->AjusterTailleAvecHauteur(FListe->height() - o);
            // Measured again, because the list may not end up at exactly the height asked for.
            tient = y() + height() <= zone.y() + zone.height();
            r = tient;
        }
        if (!tient) {
            // The original anchor is normally used up by now, so a one-pixel anchor is made near
            // the dialog's corner, raised by the excess.
            if (FRectAncrage.IsEmpty()) FRectAncrage = Bounds(x() - 6, y() - o - 6, 1, 1);
            PlacerSurAncrage();
            // The layout is suspended here, so the list has to be given its new height directly.
            FListe->resize(FListe->width(), height() - GetHauteurDecor());
        }
    }
    // 3
    FAjusteUneFois = true;
    return r;
}

// Follows a resize made outside the dialog's own sizing: the minimum line count is worked out
// again when the height changed, and the columns take the new width less the surroundings unless
// an option forbids it.
void TVWSelec::SelecCanResize(const QSize& AAncienne, const QSize& ANouvelle)
{
    if (!FEnExecution || !PanelPrincipal->parentWidget() || !FListe) return;
    if (AAncienne != ANouvelle) FRedimensionne = true;
    if (AAncienne.height() != ANouvelle.height()) FListe->CalculerNbLignesMin();
    if (AAncienne != ANouvelle && !FListe->AvecOption(OL::cSansAjusterLargeurAuto))
        FListe->EtirerColonnes(ANouvelle.width() - GetLargeurDecor(), false, 0);
}

// ---------------------------------------------------------------- showing and closing

void TVWSelec::AvantAffichage()
{
    inherited::AvantAffichage();
    // 1
    FCanResizeAttache = false;
    // 2
    BoutonValider->setEnabled(FListe->EstValidable());
    // 3: a list that offers nothing to choose has only a close button
    const bool rienAChoisir = FListe->AvecOption(OL::cSelecSansColorierSelection) && !FListe->EstListeAvecCoche()
                              && !FListe->AvecOption(OL::cSelecEditableDoubleClic)
                              && !FListe->AvecOption(OL::cSelecEditableCrayon);
    if (FOptionsSelec.Contient(OS::cSelecAvecBoutonFermer) || FListe->AvecOption(OL::cSelecEditionPure)
        || rienAChoisir) {
        // Besides the look, this changes what closing does: BoutonFermerClick commits the choice
        // when this button is hidden, except for a list in pure edition.
        BoutonValider->hide();
        BoutonFermer->SetCaption(LoadResString(SSelecFermer));
    }
    Disposer();
    // 4
    AjusterAListe(true, false);
    ContraindreALaZoneDeTravail(FListe->height());
    // Comes last, as the side on which the dialog is placed depends on its final width and height.
    PlacerSurAncrage();
}

void TVWSelec::AppliquerPosition()
{
    // The inherited positioning would move the dialog away from its anchor.
    if (FPlaceParAncrage) return;
    inherited::AppliquerPosition();
}

void TVWSelec::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    PlacerSelonCadre();
    // 5: the grid, which takes the keys, rather than its panel, which takes no focus; errors ignored
    if (FListe && FListe->ListeChoix) SetFocusSiPossible(FListe->ListeChoix->Liste());
}

void TVWSelec::hideEvent(QHideEvent* AEvent)
{
    inherited::hideEvent(AEvent);
    FCadreAttendu = false;
    // a hidden dialog cannot be answered any more: its wait ends
    if (FBoucle && !AEvent->spontaneous()) {
        // Gives the wait a real answer, since 0 stands for "not answered". A spontaneous hide
        // comes from the window system, for instance on minimising, and does not end the wait.
        if (result() == 0) setResult(cResultatAnnule);
        TerminerAttente();
    }
}

void TVWSelec::TerminerAttente()
{
    // The result must be set before this call, as it becomes the return value of Afficher. Without
    // a running loop nothing happens.
    if (FBoucle) FBoucle->exit(result());
}

void TVWSelec::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    Disposer();
    // Resizes that the dialog makes itself run with the layout suspended and do not reach the
    // columns.
    if (FCanResizeAttache && !FDispositionSuspendue) SelecCanResize(AEvent->oldSize(), AEvent->size());
}

void TVWSelec::closeEvent(QCloseEvent* AEvent)
{
    // QDialog's own close would reject, which replaces the answer given by Fermer
    if (!GetFermetureForcee() && OnCloseQuery) {
        // The handler may refuse the close, and the dialog then stays open. A forced close does
        // not ask it.
        bool peutFermer = true;
        OnCloseQuery(this, peutFermer);
        if (!peutFermer) {
            AEvent->ignore();
            return;
        }
    }
    // An answer given by Fermer is kept; a window closed in any other way counts as cancelled.
    if (result() == 0) setResult(cResultatAnnule);
    AEvent->accept();
}

void TVWSelec::changeEvent(QEvent* AEvent)
{
    inherited::changeEvent(AEvent);
    if (AEvent->type() != QEvent::ActivationChange || !isVisible()) return;
    PlacerSelonCadre();
    if (isActiveWindow()) {
        // Attached only once the dialog is active, so the resizes made while it is prepared and
        // first shown are not handled as the user's.
        if (Resizeable()) FCanResizeAttache = true;
        return;
    }
    // a pop-up disappears as soon as another window becomes active
    if (FOptionsSelec.Contient(OS::cSelecResterSurPerteFocus) || FOptionsSelec.Contient(OS::cSelecModale)) return;
    // A window opened from the pop-up, and parented to it, may take the focus without closing it.
    if (ActiveEstDescendante()) return;
    close();
}

bool TVWSelec::ActiveEstDescendante() const
{
    // Climbs from the active window through its parents. When no window of the application is
    // active the loop does not run and the answer is false, so the pop-up closes.
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void TVWSelec::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
        // Accepted even when the button is disabled or hidden, so Escape does not reach the
        // inherited handling and close the dialog by another way.
        AEvent->accept();
        if (BoutonFermer->isEnabled() && !BoutonFermer->isHidden()) BoutonFermer->Click();
        return;
    }
    inherited::keyPressEvent(AEvent);
}
