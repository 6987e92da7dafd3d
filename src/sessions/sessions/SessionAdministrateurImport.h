#pragma once
// The administrator who runs a user import, as the console's current session knows him: the
// session's identity says who he is, its rights object of user-base security which passwords
// he may set. The user base hands it to the import as its session object.
#include "baseutilisateurs/import/ImportUtilisateurs.h"
#include "database/base/InterfacesSessionsBase.h"

class TSessionAdministrateurImport : public TAvecInterfaces<TObjetInterfacable, ISessionAdministrateurImport>
{
    VW_CLASS(TSessionAdministrateurImport, TObjetInterfacable)
public:
    explicit TSessionAdministrateurImport(IAccesseurLectureSessionCourante* AAccesseur) : inherited(true), FAccesseur(AAccesseur) {}

    // Without a current session, an identity or a rights object: no.
    bool EstSuperAdministrateur() override;
    uint32_t GetNumeroUtilisateur() override;
    bool PeutModifierMotDePasseUtilisateur(uint32_t ANumeroUtilisateur) override;

private:
    RefPtr<ISessionUtilisateur> Session() const { return FAccesseur ? FAccesseur->GetSessionCourante() : nullptr; }

    RefPtr<IAccesseurLectureSessionCourante> FAccesseur;
};
