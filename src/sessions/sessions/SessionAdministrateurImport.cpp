#include "sessions/sessions/SessionAdministrateurImport.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/types/SecuriteMotDePasse.h"

bool TSessionAdministrateurImport::EstSuperAdministrateur()
{
    const RefPtr<ISessionUtilisateur> session = Session();
    TQui* qui = session ? session->GetQui() : nullptr;
    return qui && qui->EstSuperAdministrateur();
}

uint32_t TSessionAdministrateurImport::GetNumeroUtilisateur()
{
    const RefPtr<ISessionUtilisateur> session = Session();
    TQui* qui = session ? session->GetQui() : nullptr;
    const int32_t n = qui ? qui->GetNumeroUtilisateur() : 0;
    return n > 0 ? uint32_t(n) : 0;
}

bool TSessionAdministrateurImport::PeutModifierMotDePasseUtilisateur(uint32_t ANumeroUtilisateur)
{
    const RefPtr<IDroitGestionSecuriteUTI> droit = ExtensionSession<IDroitGestionSecuriteUTI>(Session().Get());
    return droit && droit->PeutModifierMotDePasseUtilisateur(
                        ANumeroUtilisateur, uint8_t(TypeActionIHMSecurisationCompte::AIHMSC_PersonnalisationMotDePasse));
}
