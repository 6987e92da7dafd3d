#pragma once
// Stand-ins of the sessions' interfaces for the tests of the layers below the sessions manager:
// every operation answers nothing; a test overrides what it asks.
#include "core/ObjetInterfacable.h"
#include "database/base/InterfacesSessionsBase.h"

class TSessionUtilisateurEssai : public TAvecInterfaces<TObjetInterfacable, ISessionUtilisateur>
{
    VW_CLASS(TSessionUtilisateurEssai, TObjetInterfacable)
public:
    TSessionUtilisateurEssai() : inherited(true) {}
    void ReinitialiserQui() override {}
    void Invalider() override {}
    void CompleterRemplissage() override {}
    TypeGenreSession GetGenre() override { return {}; }
    TGUID GetIdSession() override { return {}; }
    TGUID GetIdInterlocuteur() override { return {}; }
    void SetIdInterlocuteur(const TGUID&) override {}
    TDateTime GetHeureCreation() override { return 0; }
    TQui* GetQui() override { return nullptr; }
    void AjouterExtension(const TGUID&, IInterface*) override {}
    void AjouterExtensionTemporaire(const TGUID&, IInterface*) override {}
    void SupprimerExtensionTemporaire(const TGUID&) override {}
    TDictionnaireExtensions* GetExtensions() override { return nullptr; }
    TDictionnaireExtensions* GetExtensionsTemporaires() override { return nullptr; }
    void ViderExtensionsTemporaires() override {}
    TypeInfosConnexionSession GetInfosConnexion() override { return InfosConnexion; }
    QList<RefPtr<IInterface>> GetObjetsAssocies() override { return {}; }
    RefPtr<ISessionUtilisateur> DepilerSession() override { return {}; }
    void EmpilerSession(ISessionUtilisateur*) override {}
    int32_t GetNombreSessionsEmpilees() override { return 0; }
    bool ConnaitExtension(const TGUID&) override { return false; }
    bool TryGetExtension(const TGUID&, void** AExtension) override
    {
        *AExtension = nullptr;
        return false;
    }

    TypeInfosConnexionSession InfosConnexion;
};

class TGestionSessionsUtilisateursEssai : public TAvecInterfaces<TObjetInterfacable, IGestionSessionsUtilisateurs>
{
    VW_CLASS(TGestionSessionsUtilisateursEssai, TObjetInterfacable)
public:
    TGestionSessionsUtilisateursEssai() : inherited(true) {}
    RefPtr<IAccesseurLectureSessionCourante> GetAccesseurSessionCourante() override { return {}; }
    RefPtr<ISessionUtilisateur> GetSession(const TGUID&) override { return {}; }
    void DeclarerInstanciateurQui(IInstanciateurQui*) override {}
    void DeclarerRemplisseurSession(IRemplisseurSessionUtilisateur*) override {}
    void ToutVider() override {}
    void CreerSessionApplicative() override {}
    RefPtr<ISessionUtilisateur> CreerSessionClientExecutable(TypeProduitVelloriaWorks, TypeGenreApplicationVelloria,
                                                             const TypeVersion&, const QString&, bool, const TGUID&, bool,
                                                             const TGUID&, const TGUID&, IInterlocuteur*,
                                                             TypeStatutConnexion, TypeStatutConnexion, uint8_t, uint32_t,
                                                             TypeProtocoleLogin, TypeModeDeLogin, bool) override
    {
        return {};
    }
    RefPtr<ISessionUtilisateur> CreerSessionClientHttp(const TGUID&, const TGUID&, IInterlocuteur*, TypeStatutConnexion,
                                                       TypeStatutConnexion, uint8_t, uint32_t, TypeProtocoleLogin, bool,
                                                       const QString&) override
    {
        return {};
    }
    RefPtr<ISessionUtilisateur> CreerSessionApi(const TGUID&, uint8_t, uint32_t, const QStringList&) override { return {}; }
    RefPtr<ISessionUtilisateur> DupliquerSession(ISessionUtilisateur*) override { return {}; }
    RefPtr<ISessionUtilisateur> DupliquerSessionCourante() override { return {}; }
    void FermerSessionCourante() override {}
    QList<TGUID> FermerSessionsInterlocuteur(const TGUID&, IInterlocuteur*, const QList<RefPtr<IActionSurSession>>&) override
    {
        return {};
    }
    void FermerSessionClient(const TGUID&, const TGUID&, IInterlocuteur*) override {}
    void FermerSessionApi(const TGUID&) override {}
    RefPtr<ISessionUtilisateur> ActiverSession(const TGUID&, bool) override { return {}; }
    void SetSessionCourante(ISessionUtilisateur*, int32_t) override {}
    void TransfererSession(const TGUID&, const TGUID&, IInterlocuteur*, const TGUID&) override {}
    TypeContexteSessionCourante GetContexteSessionCourante() override { return {}; }
    void RestaurerContexteSessionCourante(const TypeContexteSessionCourante&) override {}
    void CompleterRemplissageSessions() override {}
    void FermerSessionApplicative() override {}
    bool ExisteSession(TypeGenreSession, TypeProduitVelloriaWorks, TypeGenreApplicationVelloria, uint8_t, int32_t) override
    {
        return false;
    }
    TypeDecompteSessions GetDecompteSessions() override { return {}; }
    QList<RefPtr<ISessionUtilisateur>> GetSessions(uint8_t) override { return {}; }
    QList<TypeAffichageSession> GetAffichageSessions(const EnumSet<TypeFiltreAffSession>&) override { return {}; }
    QList<TypeDecompteSurveillanceSessions> GetDecompteSurveillanceSessions() override { return {}; }
};
