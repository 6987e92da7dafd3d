/*
 * Runs the calls that put a server into service or stop it, repeating them with fewer checks when
 * the handling of an error lifts one. Both public functions start with their checks on and share
 * the Executer loop, which differs only by error and context type. The rest supplies the message
 * boxes used for these errors and tells whether a controller is present before an edit.
 */
#include "servers/MiseEnServiceServeur.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SControleurDesactiveEdition, "Le controleur est désactivé");
VW_RESOURCESTRING(SModificationImpossibleSansControleur, "Modification impossible !");

namespace {

bool MemeActivation(const TypeContexteActivation& A, const TypeContexteActivation& B)
{
    // Covers the two checks alone: a field added to the context must be compared here too, or a
    // change to it would pass for no change.
    return A.VerifierEmplacementBase == B.VerifierEmplacementBase && A.VerifierArchiveSauvegarde == B.VerifierArchiveSauvegarde;
}

bool MemeDesactivation(const TypeContexteDesactivation& A, const TypeContexteDesactivation& B)
{
    return A.Motif == B.Motif && A.VerifierClients == B.VerifierClients;
}

// A check may only go from True to False: an error that sets one back, or changes nothing, is
// not given another call.
bool ChecksLevesSeulement(const TypeContexteActivation& AAvant, const TypeContexteActivation& AApres)
{
    // From (true, true) to (false, true) is accepted. From (false, true) to (true, false) is
    // refused, because the first check came back even though the second was lifted.
    return !MemeActivation(AAvant, AApres) && !(AApres.VerifierEmplacementBase && !AAvant.VerifierEmplacementBase) &&
           !(AApres.VerifierArchiveSauvegarde && !AAvant.VerifierArchiveSauvegarde);
}

bool ChecksLevesSeulement(const TypeContexteDesactivation& AAvant, const TypeContexteDesactivation& AApres)
{
    // The reason must stay the same, so a repeated call cannot turn into another kind of
    // disconnection.
    return !MemeDesactivation(AAvant, AApres) && AApres.Motif == AAvant.Motif && !(AApres.VerifierClients && !AAvant.VerifierClients);
}

template <typename TErreur, typename TContexte>
bool Executer(const std::function<void(const TContexte&)>& AAppel, TContexte AContexte, QString& AIDAffichage)
{
    for (int32_t appel = 1;; ++appel) {
        try {
            AAppel(AContexte);
            return true;
        } catch (const TErreur& e) {
            // The handler changes a copy, which leaves AContexte as it was sent, ready for the
            // comparison.
            TContexte change = AContexte;
            if (!e.GererErreur(change, AIDAffichage)) return false;
            // Tested after GererErreur, so the error of the last permitted call is still handled
            // and can still fill AIDAffichage. Each repeat must lift at least one check, so an
            // activation with two checks makes three calls at most, even under a higher limit.
            if (appel >= NombreMaxAppelsMiseEnService || !ChecksLevesSeulement(AContexte, change)) return false;
            AContexte = change;
        } catch (const Exception& e) {
            MessageInformation(e.Message(), QString());
            return false;
        }
    }
}

} // namespace

bool ExecuterMiseEnService(const std::function<void(const TypeContexteActivation&)>& AAppel, QString& AIDAffichage)
{
    return Executer<EErreurActivationServeur>(AAppel, TypeContexteActivation::Create(true, true), AIDAffichage);
}

bool ExecuterArretMiseEnService(const std::function<void(const TypeContexteDesactivation&)>& AAppel,
                                TypeModeDeconnexionApplicatif AMotif)
{
    // The identifier filled in by the error is dropped here, as a stop has no output parameter for
    // it.
    QString page;
    return Executer<EErreurDesactivationServeur>(AAppel, TypeContexteDesactivation::Create(AMotif, true), page);
}

void InstallerAffichageErreursMiseEnService()
{
    TAffichageErreursMiseEnService a;
    a.Informer = [](const QString& AMessage, const QString& ATitre) { MessageInformationAvecTitre(AMessage, ATitre); };
    a.InformerAvecDelai = [](const QString& AMessage, const QString& ATitre, int32_t ADelaiMs) {
        MessageSimpleAvecDelai(AMessage, ATitre, ADelaiMs, GenreMessageInformation, TMsgDlgButtons{TMsgDlgBtn::mbClose},
                               true, 0, 0);
    };
    // Yes alone confirms; any other result counts as a refusal.
    a.Confirmer = [](const QString& AMessage, const QString& ATitre) { return MessageConfirmation(AMessage, ATitre) == mrYes; };
    DefinirAffichageErreursMiseEnService(a);
}

bool ControleurActif()
{
    // Finding an interlocutor is enough: nothing is sent to it here.
    return bool(TrouverInterlocuteurPourFonction(FonctionApplicationControleur, FonctionApplicationRelaisControleur));
}

void AfficherMessageControleurDesactive()
{
    MessageInformation(LoadResString(SControleurDesactiveEdition), LoadResString(SModificationImpossibleSansControleur));
}

// Shows the message itself, so a caller only has to give up the edit on false. The answer holds
// for the moment of the call.
bool VerifierControleurActif()
{
    if (ControleurActif()) return true;
    AfficherMessageControleurDesactive();
    return false;
}
