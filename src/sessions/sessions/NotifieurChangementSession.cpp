#include "sessions/sessions/NotifieurChangementSession.h"

TNotifieurChangementSession::TNotifieurChangementSession()
    : inherited(true),
      FInvocateur(TInvocateurMultiple::CreerPourType<INotifSession>(TypeGestionExceptionInvocationMultiple::geiPoursuivre))
{
}

TNotifieurEventImpactantSession::TNotifieurEventImpactantSession()
    : inherited(true),
      FInvocateur(TInvocateurMultiple::CreerPourType<INotifImpactSessionsUtilisateur>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre))
{
}
