#pragma once
// The support actions of a data server's band: its e-mail request carries what the server says of
// its base (school, identifier, version) and may attach the base itself, archived by the server.
// The base holds the school's personal data: it is attached only once the administrator has agreed,
// told what goes with it.
#include "console/shell/FournisseursActionsAssistance.h"
#include "mail/assistance/CourrierAssistanceUtile.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <functional>

class TGestionServeurAdministre;

class TInfosBasePourAssistanceAS : public TAvecInterfaces<TObjetInterfacable, IInfoBasePourEnvoiAssistance>
{
    VW_CLASS(TInfosBasePourAssistanceAS, TObjetInterfacable)
public:
    explicit TInfosBasePourAssistanceAS(TGestionServeurAdministre* AEntite) : inherited(true), FEntite(AEntite) {}

    bool EstBaseDisponible() override;
    QString GetNomBase() override;
    TypeVersion GetVersionBase() override;
    QString GetNomEtablissement() override;
    QString GetRneEtablissement() override;
    QString GetNumeroClient() override { return {}; }
    bool GetVersionHebergee() override { return false; }
    // The loaded base, archived and compressed by the server with the user profiles.
    bool GetCopieBaseEnMemoire(int32_t ANombreJours, const QString& ARepertoireTemp, QByteArray& AOctets) override;
    // That base; AAvecFichiersAnnexes adds the event journal to the profiles.
    bool GetCopieFichierBase(int32_t ANombreJours, const QString& ANomBase, const QString& ARepertoireTemp,
                             bool AAvecFichiersAnnexes, QByteArray& AOctets) override;
    void GetInfosRechercheBase(QString& AExtension, QString& AEmplacementParDefaut, QString& AFiltre) override;

    // The annex files an archive for the support request holds.
    static TypeFichiersAnnexesArchives FichiersAnnexes(bool AAvecFichiersAnnexes);
    // The question put before the base leaves: what is attached and that it holds personal data.
    static QString TexteConsentement(const QString& ANomBase, bool AAvecFichiersAnnexes);
    // Asks it; true when the administrator agrees. Replaceable by tests.
    static std::function<bool(const QString& AQuestion)>& DemanderConsentement();

private:
    bool FabriquerArchive(int32_t ANombreJours, const QString& ANomBase, bool AAvecFichiersAnnexes, QByteArray& AOctets);
    TGestionServeurAdministre* FEntite;   // not counted
};

class TAAS_ContacterParMailAdminServeurMDAvecBase : public TAAS_ContacterParMailAdminServeur
{
public:
    using TAAS_ContacterParMailAdminServeur::TAAS_ContacterParMailAdminServeur;
    // The capture of the console's window, the unlock, then the support mail with the base's
    // information.
    void Execute() override;
};

class TFournisseurActionsAssistanceAdminServeurMDAvecBase : public TFournisseurActionsAssistanceAdminServeurMD
{
    VW_CLASS(TFournisseurActionsAssistanceAdminServeurMDAvecBase, TFournisseurActionsAssistanceAdminServeurMD)
public:
    using inherited::inherited;
    TListeActionsAssistance<TActionService> GetActionsService() override;
};
