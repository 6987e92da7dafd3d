/*
 * Keeps a receiver subscribed to matching peers by following the interlocutor's connection events.
 * The nested subscriber registers itself with the interlocutor when built, then adds or removes
 * the receiver as peers come and go. The owner's destructor undoes both levels through
 * Desinscrire.
 */
#include "servers/GestionNotificationsDeconnexion.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/Interlocuteur.h"

TGestionNotificationsDeconnexion::TGestionNotificationsDeconnexion(IInterlocuteur* AInterlocuteur,
                                                                   INotifCSDeconnexion* ANotifCSDeconnexion,
                                                                   int32_t AFonctionServeur)
    : FAbonne(NewObject<TAbonneInterlocuteur>(AInterlocuteur, ANotifCSDeconnexion, AFonctionServeur))
{
}

TGestionNotificationsDeconnexion::~TGestionNotificationsDeconnexion()
{
    FAbonne->Desinscrire();
}

TGestionNotificationsDeconnexion::TAbonneInterlocuteur::TAbonneInterlocuteur(IInterlocuteur* AInterlocuteur,
                                                                             INotifCSDeconnexion* ANotif,
                                                                             int32_t AFonctionServeur)
    : inherited(false), FInterlocuteur(AInterlocuteur), FNotif(ANotif), FFonctionServeur(AFonctionServeur)
{
    FInterlocuteur->GetAbonnes()->Abonner(this, false);
}

void TGestionNotificationsDeconnexion::TAbonneInterlocuteur::Desinscrire()
{
    // FInterlocuteur doubles as the "still subscribed" mark: it is cleared last, so a second call
    // returns here.
    if (!FInterlocuteur) return;
    // A peer still connected has had no SurDeconnexion, so the receiver must be taken off its
    // invoker here, while FNotif still holds it.
    if (const RefPtr<IInterlocuteur> pair = TrouverInterlocuteurConnecteAvecAttributs(FInterlocuteur.Get(), FFonctionServeur))
        pair->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifCSDeconnexion>()->Desabonner(FNotif.Get());
    FNotif = nullptr;
    FInterlocuteur->GetAbonnes()->Desabonner(this);
    FInterlocuteur = nullptr;
}

void TGestionNotificationsDeconnexion::TAbonneInterlocuteur::SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur)
{
    // One common bit is enough: with a mask of 6, attributes 2 match (2 & 6 = 2) and attributes 8
    // do not.
    if (AInterlocuteur && (AInterlocuteur->GetAttributs() & FFonctionServeur) != 0)
        AInterlocuteur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifCSDeconnexion>()->Abonner(FNotif.Get(), false);
}

void TGestionNotificationsDeconnexion::TAbonneInterlocuteur::SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur)
{
    if (AInterlocuteur && (AInterlocuteur->GetAttributs() & FFonctionServeur) != 0)
        AInterlocuteur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifCSDeconnexion>()->Desabonner(FNotif.Get());
}
