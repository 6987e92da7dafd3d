#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/Utilisateur.h"

namespace {

bool EstClientOuWebDeLaBase(TypeGenreSession AGenre, uint8_t AGenreUtilisateur)
{
    return (AGenre == TypeGenreSession::gsClientExecutable || AGenre == TypeGenreSession::gsClientHttp) &&
           AGenreUtilisateur == uint8_t(TypeGenreUtilisateur::GU_BaseUti);
}

template <typename T, typename... A>
void Ajouter(ISessionUtilisateur* ASession, const TGUID& AGuid, A&&... AArgs)
{
    const RefPtr<IInterface> droit(static_cast<IInterface*>(NewObject<T>(std::forward<A>(AArgs)...)));
    ASession->AjouterExtension(AGuid, droit.Get());
}

} // namespace

bool TInstanciateurQuiAdminServeurAnonyme::Accepte(TypeGenreSession AGenre, const TGUID&, IInterface* AValeur,
                                                   uint8_t AGenreUtilisateur, int32_t AIdent)
{
    return EstClientOuWebDeLaBase(AGenre, AGenreUtilisateur) && AIdent == IdentAdminServeurAnonyme &&
           Interroger<IOrigineSessionProgramme>(AValeur);
}

TQui* TInstanciateurQuiAdminServeurAnonyme::Instancier(TypeGenreSession, const TGUID&, IInterface*, uint8_t, int32_t AIdent)
{
    return NewObject<TQuiAdminServeur>(AIdent);
}

bool TRemplisseurSessionAdminServeurAnonyme::Concerne(ISessionUtilisateur* ASession)
{
    auto* qui = dynamic_cast<TQuiAdminServeur*>(ASession->GetQui());
    return qui && qui->GetIdentUtilisateur() == IdentAdminServeurAnonyme;
}

void TRemplisseurSessionAdminServeurAnonyme::Remplir(ISessionUtilisateur* ASession)
{
    Ajouter<TDroitAdministrationServeur>(ASession, IDroitAdministrationServeur::IID, false, true);
}

bool TInstanciateurQuiAdministratifASUTI::Accepte(TypeGenreSession AGenre, const TGUID&, IInterface*,
                                                  uint8_t AGenreUtilisateur, int32_t AIdent)
{
    return EstClientOuWebDeLaBase(AGenre, AGenreUtilisateur) && AIdent != IdentAdminServeurAnonyme &&
           AIdent != IdentUtilisateurReserve;
}

TQui* TInstanciateurQuiAdministratifASUTI::Instancier(TypeGenreSession, const TGUID&, IInterface*, uint8_t, int32_t AIdent)
{
    return NewObject<TQuiAdminServeurUTI>(FGestionBase.Get(), AIdent);
}

bool TRemplisseurSessionAdministratifASUTI::Concerne(ISessionUtilisateur* ASession)
{
    return dynamic_cast<TQuiAdminServeurUTI*>(ASession->GetQui()) != nullptr;
}

void TRemplisseurSessionAdministratifASUTI::Remplir(ISessionUtilisateur* ASession)
{
    auto* qui = static_cast<TQuiUTI*>(ASession->GetQui());
    Ajouter<TDroitGestionServeurAdministratifMD>(ASession, IDroitGestionServeur::IID, FGestionBase.Get(), qui);
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    const uint32_t n = uint32_t(qui->GetNumeroUtilisateur());
    if (base && n != 0 && base->XiUtilisateur()->EstSuperAdministrateurDeNumero(n))
        Ajouter<TDroitAdministrationServeurSuperAdministrateur>(ASession, IDroitAdministrationServeur::IID);
}

void TRemplisseurSessionAdministratifASUTIMD::Remplir(ISessionUtilisateur* ASession)
{
    inherited::Remplir(ASession);
    auto* qui = static_cast<TQuiUTI*>(ASession->GetQui());
    Ajouter<TDroitGestionSecuriteUTIAdministratifMD>(ASession, IDroitGestionSecuriteUTI::IID, FGestionBase.Get(), qui);
    if (qui->EstAdminBasePotentiel())
        Ajouter<TDroitAdministrationUtilisateurs>(ASession, IDroitAdministrationUtilisateurs::IID);
    Ajouter<TDroitsAdministrationMetierAdministratifMD>(ASession, IDroitsAdministrationMetier::IID, FGestionBase.Get(), qui);
    Ajouter<TDroitHebergementAdministratif>(ASession, IDroitHebergement::IID, FGestionBase.Get(), qui, uint8_t(0));
}

void DeclarerInstanciateursSessionAdministratifs(IGestionSessionsUtilisateurs* ASessions,
                                                IGestionBaseUtilisateurs* AGestionBase, bool AAvecAnonyme)
{
    ASessions->DeclarerInstanciateurQui(RefPtr<IInstanciateurQui>(NewObject<TInstanciateurQuiAdministratifASUTI>(AGestionBase)).Get());
    ASessions->DeclarerRemplisseurSession(
        RefPtr<IRemplisseurSessionUtilisateur>(NewObject<TRemplisseurSessionAdministratifASUTIMD>(AGestionBase)).Get());
    if (!AAvecAnonyme) return;
    ASessions->DeclarerInstanciateurQui(RefPtr<IInstanciateurQui>(NewObject<TInstanciateurQuiAdminServeurAnonyme>()).Get());
    ASessions->DeclarerRemplisseurSession(
        RefPtr<IRemplisseurSessionUtilisateur>(NewObject<TRemplisseurSessionAdminServeurAnonyme>()).Get());
}
