#pragma once
// The support actions of the console's administered entities and their two providers: the
// administered servers' (controller and data servers) and the list of remote servers'. The
// actions that speak to a server first make sure the administrator is authenticated on it.
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"

class TEntiteAdministrable;

struct TypeDonneesActionAssistanceAdminServeur
{
    TEntiteAdministrable* EntiteAdministrable = nullptr;   // the band's entity, not counted
};

// An entity is set and connected.
bool EntiteAssistanceConnectee(TEntiteAdministrable* AEntite);
// An entity is set and the administrator is authenticated on it (logging in when needed).
bool EntiteAssistanceDeverrouillee(TEntiteAdministrable* AEntite);

class TAAS_AccederForumDiscussionAdminServeur : public TAAS_AccederForumDiscussionCP
{
public:
    TAAS_AccederForumDiscussionAdminServeur(const TypeDonneesActionAssistanceCP& ADonnees,
                                            const TypeDonneesActionAssistanceAdminServeur& ADonneesAdminServeur);
    TypeGenreVisibiliteActionAssistance Visibilite() override;
    void Execute() override;

    TypeDonneesActionAssistanceAdminServeur FDonneesAdminServeur;
};

class TAAS_AccederForumDiscussionAdminServeurMD : public TAAS_AccederForumDiscussionAdminServeur
{
public:
    using TAAS_AccederForumDiscussionAdminServeur::TAAS_AccederForumDiscussionAdminServeur;
};

class TAAS_ContacterParTelephoneAdminServeur : public TAAS_ContacterParTelephoneCP
{
public:
    TAAS_ContacterParTelephoneAdminServeur(const TypeDonneesActionAssistanceCP& ADonnees,
                                           const TypeDonneesActionAssistanceAdminServeur& ADonneesAdminServeur);
    TypeGenreVisibiliteActionAssistance Visibilite() override;
    void Execute() override;

    TypeDonneesActionAssistanceAdminServeur FDonneesAdminServeur;
};

class TAAS_ContacterParMailAdminServeur : public TAAS_ContacterParMailCP
{
public:
    TAAS_ContacterParMailAdminServeur(const TypeDonneesActionAssistanceCP& ADonnees,
                                      const TypeDonneesActionAssistanceAdminServeur& ADonneesAdminServeur);
    TypeGenreVisibiliteActionAssistance Visibilite() override;
    // The capture, then the support mail.
    void Execute() override;

    TypeDonneesActionAssistanceAdminServeur FDonneesAdminServeur;

protected:
    void LancerCourrier(IPieceJointeCourrierAssistance* ACapture);
};

class TAAS_ContacterParMailAdminServeurMD : public TAAS_ContacterParMailAdminServeur
{
public:
    using TAAS_ContacterParMailAdminServeur::TAAS_ContacterParMailAdminServeur;
    // The capture before the login: it holds what the clipboard held at the click.
    void Execute() override;
};

class TFournisseurActionsAssistanceBase : public TAvecInterfaces<TObjetInterfacable, IFournisseurActionsAssistance>
{
    VW_CLASS(TFournisseurActionsAssistanceBase, TObjetInterfacable)
public:
    TFournisseurActionsAssistanceBase(TEntiteAdministrable* AEntite, const QString& ANomImage);
    QString GetNomImageEntete() override { return FNomImage; }
    TListeActionsAssistance<TActionQuestion> GetActionsQuestion() override { return {}; }
    TListeActionsAssistance<TActionFooter> GetActionsFooter() override { return {}; }

protected:
    // The five pages of the maker's site, in their order.
    void AjouterPagesSite(TListeActionsAssistance<TActionReponse>& AActions);

    QString FNomImage;
    TypeDonneesActionAssistanceCP FDonneesCP;
    TypeDonneesActionAssistanceAdminServeur FDonneesAdminServeur;
};

class TFournisseurActionsAssistanceAdminServeurMD : public TFournisseurActionsAssistanceBase
{
    VW_CLASS(TFournisseurActionsAssistanceAdminServeurMD, TFournisseurActionsAssistanceBase)
public:
    using inherited::inherited;
    TListeActionsAssistance<TActionReponse> GetActionsReponse() override;
    TListeActionsAssistance<TActionService> GetActionsService() override;
};

class TFournisseurActionsAssistanceListeServeursADistance : public TFournisseurActionsAssistanceBase
{
    VW_CLASS(TFournisseurActionsAssistanceListeServeursADistance, TFournisseurActionsAssistanceBase)
public:
    using inherited::inherited;
    TListeActionsAssistance<TActionReponse> GetActionsReponse() override;
    TListeActionsAssistance<TActionService> GetActionsService() override;
};
