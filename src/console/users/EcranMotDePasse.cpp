/*
 * Lets the current operator replace his own password in a modal form whose progress is held in
 * FEtatEdition. A change in one of the four edits makes ControlerEtatEdition recompute that state,
 * which opens or empties the new-password edits and enables Valider; Enter is caught by the event
 * filter and handled by ToucheEntree. BValiderClick then checks the rules and asks the base's user
 * service for the change. SetGestionBase must come before the form is shown, because FormShow
 * reads the operator and builds the rules viewer from that base. The free functions at the end run
 * the form and register it for the rest of the program.
 */
#include "console/users/EcranMotDePasse.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "baseutilisateurs/import/ImportUtilisateurs.h"
#include "console/users/FicheCreationNouvelUtilisateur.h"
#include "console/users/FicheSaisirMotDePasse.h"
#include "console/users/UtilitaireMotDePasseFrame.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "database/base/InterfacesSessionsBase.h"
#include "servers/MiseEnServiceServeur.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ParametresSaisieMotsDePasse.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SEMPTitre, "Édition du mot de passe");
VW_RESOURCESTRING(SEMPCodeUtilisateur, "Code utilisateur");
VW_RESOURCESTRING(SEMPAncien, "Ancien mot de passe");
VW_RESOURCESTRING(SEMPNouveau, "Nouveau mot de passe");
VW_RESOURCESTRING(SEMPConfirmation, "Confirmation du nouveau");
VW_RESOURCESTRING(SEMPAnnuler, "Annuler");
VW_RESOURCESTRING(SEMPValider, "Valider");
VW_RESOURCESTRING(SEMPIncorrect, "Mot de passe actuel incorrect !");
VW_RESOURCESTRING(SEMPConfirmationDiffere, "La confirmation ne correspond pas au nouveau mot de passe !");
VW_RESOURCESTRING(SEMPModificationImpossible, "Modification impossible !");

namespace {

// Serves both the grid's margins and FormShow's width and height sums, so that the computed size
// follows the layout.
constexpr int32_t MargeEMP = 10;

// Stateless adapter: callers that know only the interface reach the free function through the
// extensions dictionary.
class TEditionMotDePasse : public TAvecInterfaces<TObjetInterfacable, IEditionMotDePasse>
{
    VW_CLASS(TEditionMotDePasse, TObjetInterfacable)
public:
    TEditionMotDePasse() : inherited(true) {}
    bool EditerMotDePasse(IGestionBaseUtilisateurs* AGestionBase, IGestionSessionsUtilisateurs* ASessions) override
    {
        // The leading :: is required: unqualified, the name would find this very method, which
        // would call itself without end.
        return ::EditerMotDePasse(AGestionBase, ASessions);
    }
};

} // namespace

// Builds widgets and connections only. The user base is not known yet, so the login, the rules and
// the policy link wait for FormShow.
TEcranMotDePasse::TEcranMotDePasse(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("EcranMotDePasse"));
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    Panel3 = new QWidget(Contenu());
    auto* grille = new QGridLayout(Panel3);
    grille->setContentsMargins(MargeEMP, MargeEMP, MargeEMP, MargeEMP);
    grille->setVerticalSpacing(8);
    LUserName = new TVWLabel(Panel3);
    LOldPassword = new TVWLabel(Panel3);
    LNewPassword = new TVWLabel(Panel3);
    LConfirmation = new TVWLabel(Panel3);
    PUserName = new TVWEdit(Panel3);
    PUserName->setReadOnly(true);
    PUserName->setEnabled(false);
    POldPassword = new TVWEditPassword(Panel3);
    PNewPassword = new TVWEditPassword(Panel3);
    PConfirmation = new TVWEditPassword(Panel3);
    // The order of the pairs is the row order: login on row 0, then current password, new password
    // and confirmation on row 3.
    const std::pair<TVWLabel*, TVWEdit*> lignes[] = {
        {LUserName, PUserName}, {LOldPassword, POldPassword}, {LNewPassword, PNewPassword}, {LConfirmation, PConfirmation}};
    int32_t rang = 0;
    for (const auto& [libelle, edit] : lignes) {
        edit->setMinimumWidth(180);
        grille->addWidget(libelle, rang, 0);
        grille->addWidget(edit, rang++, 1);
        // Enter has to be seen before the edit and the dialog treat it, hence a filter on each
        // edit.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] { ControlerEtatEdition(); });
    }
    // rang is 4 here: an empty fifth row takes the spare height and keeps the four edits together
    // at the top.
    grille->setRowStretch(rang, 1);
    const TDispositionSaisieMotDePasse d =
        DisposerSaisieMotDePasse(Contenu(), Panel3, LoadResString(SEMPAnnuler), LoadResString(SEMPValider));
    PanelMessages = d.PanelRegles;
    Panel4 = d.PanelBoutons;
    BAnnuler = d.BtnAnnuler;
    BValider = d.BtnValider;
    BValider->setEnabled(false);
    BValider->OnClick = TNotifyEvent::De<&TEcranMotDePasse::BValiderClick>(this);
    // FormCreate
    setWindowTitle(LoadResString(SEMPTitre));
    LUserName->SetCaption(LoadResString(SEMPCodeUtilisateur));
    LOldPassword->SetCaption(LoadResString(SEMPAncien));
    LNewPassword->SetCaption(LoadResString(SEMPNouveau));
    LConfirmation->SetCaption(LoadResString(SEMPConfirmation));
    resize(640, 220);
}

// To be called before the first showing: FormShow creates the viewer and the link once, and a base
// given later would not change them.
void TEcranMotDePasse::SetGestionBase(IGestionBaseUtilisateurs* AGestionBase, IGestionSessionsUtilisateurs* ASessions)
{
    FGestionBase = AGestionBase;
    FSessions = ASessions;
}

// Gives null as soon as one link is missing: no base, sessions, accessor or current session, or a
// session user who is not a TQuiUTI. Callers must test the result.
TQuiUTI* TEcranMotDePasse::Operateur()
{
    if (FournisseurOperateur) return FournisseurOperateur();
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    if (!base) return nullptr;
    // A std::exception raised while the session is read counts as having no operator, so it does
    // not escape into the typing or showing handlers.
    try {
        if (const auto sessions = FSessions ? FSessions : Interroger<IGestionSessionsUtilisateurs>(base->FournisseurSession()))
            if (const auto accesseur = sessions->GetAccesseurSessionCourante())
                if (const auto session = accesseur->GetSessionCourante()) return dynamic_cast<TQuiUTI*>(session->GetQui());
    } catch (const std::exception&) {
    }
    return nullptr;
}

bool TEcranMotDePasse::LireOperateur(TypeUtilisateur& AUtilisateur)
{
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    TQuiUTI* qui = Operateur();
    if (!base || !qui) return false;
    const int32_t numero = qui->GetNumeroUtilisateur();
    // The sign is tested before the conversion: -1 would otherwise become 4294967295 and be looked
    // up as a real number.
    return numero > 0 && base->XiUtilisateur()->TryGetArticle(uint32_t(numero), AUtilisateur);
}

void TEcranMotDePasse::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    FormShow();
}

void TEcranMotDePasse::FormShow()
{
    // 1
    FEtatEdition = 0;
    TypeUtilisateur u;
    const QString login = LireOperateur(u) ? u.SecretAuthentification.Login.EnClair() : QString();
    // A known login locks the edit, an empty one leaves it open. The state was just reset to 0,
    // which ControlerEtatEdition does not produce, so its next run sees a change and applies the
    // enabled states again.
    PUserName->setText(login);
    PUserName->setEnabled(login.isEmpty());
    PUserName->setReadOnly(!login.isEmpty());
    // 2
    ControlerEtatEdition();
    FEssaisRestants = NombreEssais;
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    TParametresSaisieMotsDePasse* p = base ? base->ParametresSaisieMotsDePasse() : nullptr;
    // 3, 4: made once, the screen may be shown again
    if (!FViewer) {
        if (const auto information = TUtilitaireMotDePasseFrame::InformationOuProcessus(
                FGestionBase ? FGestionBase->GetInformationApplication().Get() : nullptr)) {
            FLabelLien = new TLabelLienPolitiqueMdP(Panel4, information.Get());
            PlacerLienPolitique(Panel4, FLabelLien);
        }
        const int32_t tailleMin = p ? p->GetTailleMinMotDePasse() : 0;
        const TypeOptionsGenerationMotDePasse options = p ? p->GetOptionsGenerationMotDePasse() : TypeOptionsGenerationMotDePasse{};
        // The viewer created next gets the same arguments, which keeps FLignes equal to the lines
        // on display: the name-and-login rule is listed, the current password's is not, and null
        // means no check has run.
        FLignes = TUtilitaireMotDePasseFrame::LignesMarquees(tailleMin, options, true, false, nullptr);
        FViewer = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(PanelMessages, tailleMin, options, true, false,
                                                                              PanelMessages->maximumWidth() - MargeEMP);
        // The cast is unchecked: PanelMessages must keep a QVBoxLayout. Index 0 puts the rules
        // above whatever the panel already holds.
        static_cast<QVBoxLayout*>(PanelMessages->layout())->insertWidget(0, FViewer);
        // as high as the four edits or the rules, whichever is taller, and the buttons
        const int32_t besoin = std::max(Panel3->layout()->totalSizeHint().height(), MargeEMP + FViewer->height()) +
                               Panel4->sizeHint().height() + 2 * BorderWidth();
        // Only the height changes. With edits needing 150, a viewer of 190, buttons of 40 and a
        // border of 1, it is max(150, 200) + 40 + 2 = 242.
        resize(width(), besoin);
    }
    if (PUserName->isEnabled()) PUserName->setFocus();
    else FocusControleSiPossible(POldPassword);
}

bool TEcranMotDePasse::VerifierAncienMotDePasse()
{
    TypeUtilisateur u;
    return LireOperateur(u) && u.SecretAuthentification.VerifierMotDePasse(TypeMotDePasseChiffre::Create(POldPassword->text()));
}

// Recomputes the state from the texts at each call, so it can fall straight from 3 to 1 when the
// current password is altered.
void TEcranMotDePasse::ControlerEtatEdition()
{
    // 1
    const uint8_t avant = FEtatEdition;
    FEtatEdition = 1;
    // 2
    if (VerifierAncienMotDePasse()) {
        FEtatEdition = 2;
        // Two empty edits are equal too: a right current password alone gives 3, and the first
        // character of the new one brings it back to 2. Length and content are left to
        // BValiderClick.
        if (PConfirmation->text() == PNewPassword->text()) FEtatEdition = 3;
    }
    // 3
    if (FEtatEdition == avant) return;
    // clear() emits textChanged and so re-enters ControlerEtatEdition. The new state is already
    // stored, so the inner call finds no change and returns; storing it after the clearing would
    // break that.
    const auto activer = [](TVWEdit* AEdit, bool AActif) {
        AEdit->setEnabled(AActif);
        if (!AActif && !AEdit->text().isEmpty()) AEdit->clear();
    };
    activer(POldPassword, FEtatEdition >= 1);
    activer(PNewPassword, FEtatEdition >= 2);
    activer(PConfirmation, FEtatEdition >= 2);
    BValider->setEnabled(FEtatEdition == 3);
}

bool TEcranMotDePasse::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(AEvent)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            ToucheEntree(AObjet);
            // Consuming the key keeps the dialog from also treating Enter as a click on a default
            // button.
            return true;
        }
    }
    return inherited::eventFilter(AObjet, AEvent);
}

void TEcranMotDePasse::ToucheEntree(QObject* AEdit)
{
    if (AEdit == PUserName) {
        POldPassword->setFocus();
    } else if (AEdit == PNewPassword) {
        PConfirmation->setFocus();
    } else if (AEdit == POldPassword) {
        if (FEtatEdition >= 2) {
            PNewPassword->setFocus();
            return;
        }
        MessageInformationSansTitre(LoadResString(SEMPIncorrect));
        // From 3 the count goes 2, 1, 0, and the third wrong Enter closes the form as a cancel. An
        // empty edit costs a try as well; a right password costs none.
        if (--FEssaisRestants <= 0) done(mrCancel);
    } else if (AEdit == PConfirmation) {
        if (FEtatEdition == 3) BValiderClick(BValider);
        else MessageInformationSansTitre(LoadResString(SEMPConfirmationDiffere));
    }
}

// Closes the form only once the service has accepted the change; the other exits leave it open
// with the texts as typed.
void TEcranMotDePasse::BValiderClick(QObject*)
{
    // 1
    const auto information =
        TUtilitaireMotDePasseFrame::InformationOuProcessus(FGestionBase ? FGestionBase->GetInformationApplication().Get() : nullptr);
    if (information && information->GetGenre() == TypeGenreApplicationVelloria::GAV_Client && !VerifierControleurActif()) return;
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    TQuiUTI* qui = Operateur();
    if (!base || !qui) return;
    // 2: stored trimmed; the confirmation was compared untrimmed
    TypeMotDePasseChiffre motDePasse;
    // The rules below are applied to this trimmed text: " abcdefg" counts 7 characters, not 8.
    motDePasse.AffecterEnClair(PNewPassword->text());
    // 3
    QStringList interdites;
    TypeUtilisateur u;
    if (LireOperateur(u)) interdites << u.Nom << u.SecretAuthentification.Login.EnClair();
    // 4
    TParametresSaisieMotsDePasse* p = base->ParametresSaisieMotsDePasse();
    if (!TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(
            p ? p->GetTailleMinMotDePasse() : 0, p ? p->GetOptionsGenerationMotDePasse() : TypeOptionsGenerationMotDePasse{},
            motDePasse.EnClair(), interdites, false, false, FViewer, &FLignes)) {
        // Set on a refusal as on a success, since in both cases the check has run and the lines
        // carry its marks.
        FCoche = true;
        return;
    }
    FCoche = true;
    // 5
    uint32_t serveur = 0;
    // The server number stays 0 when no such extension is registered in the process.
    RefPtr<IInfosServeurDonneesEnCours> infos;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(infos) && infos)
        serveur = infos->GetNumeroServeurDonneesEnCours();
    try {
        base->ServiceUtilisateur()->AffecterMotDePassePersonnalise(uint32_t(qui->GetNumeroUtilisateur()), motDePasse, serveur);
    } catch (const std::exception& E) {
        // a refused change is no change: the screen stays for another try or a cancel
        MessageInformation(TexteException(E), LoadResString(SEMPModificationImpossible));
        return;
    }
    done(mrOk);
}

bool EditerMotDePasse(IGestionBaseUtilisateurs* AGestionBase, IGestionSessionsUtilisateurs* ASessions)
{
    std::unique_ptr<TEcranMotDePasse> ecran(CreerFiche<TEcranMotDePasse>(nullptr));
    ecran->SetGestionBase(AGestionBase, ASessions);
    // Annuler and the third wrong password both come back as something other than mrOk, hence
    // false.
    return ecran->exec() == mrOk;
}

void DeclarerEcransMotDePasse()
{
    DeclarerDialoguesServeurs(RefPtr<TDialoguesLoginServeur>(NewObject<TDialoguesLoginConsole>()));
    const RefPtr<TEditionMotDePasse> edition(NewObject<TEditionMotDePasse>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IEditionMotDePasse>(edition.Get());
}
