#pragma once
// Putting a data server's planning into service and stopping it, and the server's own record
// (in service, base loaded) from which the entity derives its planning state. After each
// operation the main window ends on the page where the administrator can mend its cause.
#include "application/ServiceVelloriaActualisation.h"
#include "application/TraitementDiffere.h"
#include "servers/EntiteAdministrable.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QPointer>

class TGestionServeurAdministreSignale;

inline constexpr char PageParametresConnexion[] = "PARAMETRESCONNEXION";
inline constexpr char PageSauvegardeEtArchivage[] = "SAUVEGARDEETARCHIVAGE";

class TGestionASPublicationServeurMD
    : public TAvecInterfaces<TObjetInterfacable, INotifieurASEvenementBase, IActualisable>
{
    VW_CLASS(TGestionASPublicationServeurMD, TObjetInterfacable)
public:
    // Registers itself in the entity's dictionary (owned, periodic refresh) and subscribes to
    // the entity and to the server's base notifications.
    explicit TGestionASPublicationServeurMD(TGestionServeurAdministreSignale* AEntite);
    bool BeforeDestruction() override;

    // Reads the server's record when the server offers the service; nothing changes otherwise.
    void ActualiserEtat();
    void Actualiser() override { ActualiserEtat(); }
    // Raises "Service non recensé %s" when the server does not offer the publication.
    void MettreEnService();
    // Nothing when the server does not offer the publication.
    void ArreterMiseEnService();
    // Empty without the service.
    QString GetTexteClientsConnectes();
    // 0 without a user base or without the server's row in it.
    uint32_t GetNumeroServeurDonnees();
    QString GetGUIDPlanning();

    void SurErreurArchiveSauvegardeSurMiseEnService() override;

    TypeInfosEtatServeur InfosEtat;

private:
    void SurEvenementEntite(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement);
    void SelectionnerPage(const QString& APage);
    void ApresOperation();
    TGestionServeurAdministreSignale* FEntite;   // not owned: it owns this object
    bool FAbonneNotifications = false;
};

// Selects a page of an entity from the main loop, once; nothing when the entity went or shows
// no pages.
class TTraitementDifferePermuterAffichage : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDifferePermuterAffichage, TTraitementDiffereAbonneEntiteAdministrable)
public:
    TTraitementDifferePermuterAffichage(TEntiteAdministrable* AEntite, const QString& APage)
        : inherited(AEntite), FPage(APage) {}
    bool Executer() override;

private:
    QString FPage;
};

// The entity's publication extension; nil when it has none.
TGestionASPublicationServeurMD* GetGestionASPublicationServeurMD(TEntiteAdministrable* AEntite);
