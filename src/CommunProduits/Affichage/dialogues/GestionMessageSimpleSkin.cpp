/*
 * Turns a message request into one of the skinned boxes and the clicked button into a modal
 * result. The asked buttons are mapped first, then the kind picks the box class, and the front
 * window is passed as the box's first argument. Plain text goes through one shared path that
 * fills, shows and frees the box, whether timed or not; a caller's own control takes a separate
 * path that lends it to the box and puts it back. The wait flag decides who frees the box. The two
 * free functions at the end put the service, wrapped in its stack, into the extensions dictionary
 * and take it out.
 */
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "core/DictionnaireExtensions.h"
#include "core/text/UtilitairesChaines.h"

#include <QPointer>

namespace {

// The box as made: the caller frees it under the wait flag, else its owner or the queue does.
template <typename T, typename... A>
T* Creer(A&&... AArguments)
{
    return CreerFiche<T>(std::forward<A>(AArguments)...);
}

// Three states: 0 keeps the setting the box was made with, 2 makes it stackable, and another value
// makes it not stackable. A box without the interface is left as it is.
void AppliquerEmpilable(QObject* ABoite, uint8_t AEmpilable)
{
    if (AEmpilable == 0) return;
    if (const RefPtr<IGestionEmpilable> e = InterfaceDe<IGestionEmpilable>(ABoite)) e->SetEmpilable(AEmpilable == 2);
}

// Shows the box and answers the clicked button's result; frees it under the wait flag, also
// when the showing raises. Without the wait flag a box that nobody owns frees itself when closed.
int32_t Montrer(TVWCustomBoiteDeDialogue* ABoite, bool ALiberer)
{
    // The box can be destroyed while it is shown, for instance with its owner. The guarded pointer
    // then turns null, and deleting null does nothing, so the box is not freed twice.
    const QPointer<TVWCustomBoiteDeDialogue> garde(ABoite);
    if (!ALiberer && !ABoite->parent()) ABoite->setAttribute(Qt::WA_DeleteOnClose, true);
    try {
        ABoite->Afficher(ALiberer);
    } catch (...) {
        if (ALiberer) delete garde.data();
        throw;
    }
    if (!garde) return mrNone;
    // The result is read from the box itself, so this has to come before the delete.
    const int32_t reponse = TVWCustomBoiteDeDialogue::GetModalResultBouton(garde->ModalResultBouton());
    if (ALiberer) delete garde.data();
    return reponse;
}

// Fills the box of a message without content control and shows it.
int32_t Remplir(TVWCustomBoiteDeDialogue* ABoite, const QString& AMessage, const QString& ATitre, uint8_t AGenre,
                bool ALargeurAuto, bool ALiberer, uint8_t AEmpilable, uint8_t AOptions)
{
    {
        // released before the box may be freed
        const RefPtr<INCheckBoxable> n = InterfaceDe<INCheckBoxable>(ABoite);
        AppliquerEmpilable(ABoite, AEmpilable);
        // Only the width changes; the content keeps its present height.
        if (ALargeurAuto && ABoite->Controle())
            ABoite->RedimensionnerControle(TGestionMessageSimpleSkin::LargeurAutomatique(AMessage, ATitre),
                                           ABoite->Controle()->height());
        // The boxes of these kinds are made without a title and get it here. The other kinds
        // received it as a constructor argument.
        if (AGenre == 0 || AGenre == 1 || AGenre == 3) n->SetTitreMessage(ATitre);
        if (AOptions & OptionMessageHtml) n->SetDisplayHTML(true);
        n->SetTexteMessage(AMessage);
    }
    return Montrer(ABoite, ALiberer);
}

} // namespace

TGestionMessageSimpleSkin::TGestionMessageSimpleSkin(bool AParametre) : inherited(true), FParametre(AParametre) {}

// Cancel becomes "Fermer" only when it stands alone: {mbCancel} gives {VWBFermer}, but {mbOK,
// mbCancel} gives {VWBOK, VWBCancel}. A request with none of the buttons in the table gives an
// empty set.
TVWBDBoutons TGestionMessageSimpleSkin::BoutonsDialogue(TMsgDlgButtons ABoutons)
{
    if (ABoutons == TMsgDlgButtons{TMsgDlgBtn::mbCancel}) return {TVWBDBouton::VWBFermer};
    TVWBDBoutons r;
    const std::pair<TMsgDlgBtn, TVWBDBouton> table[] = {
        {TMsgDlgBtn::mbYes, TVWBDBouton::VWBYes},           {TMsgDlgBtn::mbNo, TVWBDBouton::VWBNo},
        {TMsgDlgBtn::mbOK, TVWBDBouton::VWBOK},             {TMsgDlgBtn::mbCancel, TVWBDBouton::VWBCancel},
        {TMsgDlgBtn::mbRetry, TVWBDBouton::VWBRetry},       {TMsgDlgBtn::mbYesToAll, TVWBDBouton::VWBYesToAll},
        {TMsgDlgBtn::mbNoToAll, TVWBDBouton::VWBNoToAll},   {TMsgDlgBtn::mbClose, TVWBDBouton::VWBFermer},
    };
    for (const auto& [m, b] : table)
        if (ABoutons.Contient(m)) r.Inclure(b);
    return r;
}

int32_t TGestionMessageSimpleSkin::ResultatParDefaut(uint8_t AGenre)
{
    return AGenre == 3 || AGenre == 4 ? mrOk : mrYes;
}

int32_t TGestionMessageSimpleSkin::LargeurAutomatique(const QString& AMessage, const QString& ATitre)
{
    int32_t largeur = 300;
    TFont police;
    InitPolice9(&police);
    // Line ends are brought to a bare LF first, so that CR LF and a lone CR also split the text
    // and no CR is measured with a line.
    const QStringList lignes = AjusterFinsDeLigne(AMessage, TTextLineBreakStyle::tlbsLF).split(u'\n');
    for (const QString& l : lignes) largeur = std::max(largeur, TVWRetaillageObjet::LargeurTexteSelonPolice(police, l) + 30);
    // Bold is added after the lines are measured because the same font object serves both. With a
    // widest line of 400 and a bold title of 420, the lines give 430 and the result is 450.
    police.Style.Inclure(TFontStyle::fsBold);
    return std::max(largeur, TVWRetaillageObjet::LargeurTexteSelonPolice(police, ATitre) + 30);
}

int32_t TGestionMessageSimpleSkin::AfficherMessage(bool AAfficher, const QString& AMessage, const QString& ATitre,
                                                   uint8_t AGenre, TMsgDlgButtons ABoutons, QWidget* AControle,
                                                   bool ALargeurAuto, bool ALiberer, uint8_t AEmpilable,
                                                   uint8_t AOptions)
{
    // Nothing has been created yet and the caller's control has not been touched, so there is
    // nothing to undo.
    if (!AAfficher) return ResultatParDefaut(AGenre);
    const TVWBDBoutons boutons = BoutonsDialogue(ABoutons);
    QWidget* proprietaire = GetFichePremierPlan();

    if (!AControle) {
        TVWCustomBoiteDeDialogue* boite = nullptr;
        switch (AGenre) {
        case 0:
        // Informations pass an empty button set: what the caller asked for is ignored for kinds 0
        // and 3.
        case 3: boite = Creer<TVWInformationNCheckBox>(proprietaire, TVWBDBoutons{}); break;
        case 1: boite = Creer<TVWConfirmationNCheckBox>(proprietaire, boutons); break;
        default: boite = Creer<TVWSkinBoiteDeDialogueNCheckBox>(proprietaire, boutons, ATitre);
        }
        return Remplir(boite, AMessage, ATitre, AGenre, ALargeurAuto, ALiberer, AEmpilable, AOptions);
    }

    // the control is the caller's: it goes back where it was, also when the box raises
    const TAlignementControle alignement = AlignementDe(AControle);
    const QPointer<QWidget> parent = AControle->parentWidget();
    const QRect geometrie = AControle->geometry();
    // isHidden tells whether the control itself was hidden. isVisible would also be false for a
    // control whose parent is not shown yet, and the control would then come back hidden.
    const bool visible = !AControle->isHidden();
    const QPointer<QWidget> controle(AControle);
    // The order matters: setParent hides a widget and the geometry is relative to the parent, so
    // the parent comes first and the visibility last. A control destroyed meanwhile is skipped.
    auto restaurer = [&] {
        if (!controle) return;
        controle->setParent(parent);
        controle->setGeometry(geometrie);
        DefinirAlignement(controle, alignement.Align);
        DefinirMarges(controle, alignement.AvecMarges, alignement.Marges);
        controle->setVisible(visible);
    };
    QPointer<TVWCustomBoiteDeDialogue> boite;
    try {
        switch (AGenre) {
        case 0:
        case 3: boite = Creer<TVWInformation>(proprietaire, AControle); break;
        case 1: boite = Creer<TVWConfirmation>(proprietaire, boutons, AControle); break;
        case 4: boite = Creer<TVWMrFiche>(proprietaire, ATitre, AControle); break;
        default: boite = Creer<TVWBoiteDeDialogueGenerale>(proprietaire, boutons, ATitre, AControle);
        }
        if (!ALiberer && !boite->parent()) boite->setAttribute(Qt::WA_DeleteOnClose, true);
        boite->Afficher(ALiberer);
    } catch (...) {
        // The control goes home before the box is deleted: as a child of the box it would be
        // destroyed with it. The normal path below keeps the same order.
        restaurer();
        if (ALiberer) delete boite.data();
        throw;
    }
    // A box that destroyed itself while shown has no button left to ask, hence mrNone.
    const int32_t reponse = boite ? TVWCustomBoiteDeDialogue::GetModalResultBouton(boite->ModalResultBouton()) : mrNone;
    restaurer();
    if (ALiberer) delete boite.data();
    return reponse;
}

int32_t TGestionMessageSimpleSkin::AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre,
                                                            int32_t ADelai, uint8_t AGenre, TMsgDlgButtons ABoutons,
                                                            bool ALiberer, uint8_t AEmpilable, uint8_t AOptions)
{
    const TVWBDBoutons boutons = BoutonsDialogue(ABoutons);
    QWidget* proprietaire = GetFichePremierPlan();
    TVWCustomBoiteDeDialogue* boite = nullptr;
    switch (AGenre) {
    case 0:
    case 3: boite = Creer<TVWInformationNCheckBoxAvecDelai>(proprietaire, TVWBDBoutons{}); break;
    case 1: boite = Creer<TVWConfirmationNCheckBoxAvecDelai>(proprietaire, boutons); break;
    default: boite = Creer<TVWSkinBoiteDeDialogueNCheckBoxAvecDelai>(proprietaire, boutons, ATitre);
    }
    AppliquerEmpilable(boite, AEmpilable);
    // A delay of 0 leaves the box with the delay it was made with.
    if (ADelai != 0)
        if (const RefPtr<IDelai> d = InterfaceDe<IDelai>(boite)) d->SetDelai(ADelai);
    // The stackable setting was applied above, so 0 is passed here to leave it alone. The width is
    // not fitted to the text for timed boxes.
    return Remplir(boite, AMessage, ATitre, AGenre, false, ALiberer, 0, AOptions);
}

void EnregistrerGestionMessageSimpleSkin()
{
    const RefPtr<IGestionMessageSimple> service(NewObject<TGestionMessageSimpleSkin>(true));
    const RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(service.Get()));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IPileGestionMessageSimple::IID, pile.Get());
}

void RetirerGestionMessageSimpleSkin()
{
    // Removal uses the same IID as the registration, that of the stack and not that of the service
    // inside it.
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
}
