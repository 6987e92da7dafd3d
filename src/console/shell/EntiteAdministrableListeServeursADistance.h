#pragma once
// The home entity of remote administration: no server behind it, one page (the list of the
// remote servers of the user's parameter file) and a band that is a plain title. It is never
// connected nor unreachable, and unlocks without a login: what it shows is the desktop user's
// own settings file.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "core/system/DossiersDuSysteme.h"
#include "console/shell/InfosMenus.h"
#include "core/Methode.h"
#include "servers/EntiteAdministrable.h"
#include <QPointer>
#include <cstdint>

struct IListeServeursAdministresADistance;
class TAction_MiseAJour;
class TVWLabel;
class TVWSkinPanel;

class TEntiteAdministrableListeServeursADistance : public TEntiteAdministrable
{
    VW_CLASS(TEntiteAdministrableListeServeursADistance, TEntiteAdministrable)
public:
    static constexpr char CleOnglet[] = "LISTESERVEURSADISTANCE";

    // Empty captions select the defaults.
    TEntiteAdministrableListeServeursADistance(IVerrouillageAdministrationAuthentification* AVerrouillage,
                                               IGestionTraitementDiffere* AGestionTraitementDiffere, const QString& ANom,
                                               const QString& ALibelleOnglet, const QString& ANomIcone,
                                               const QString& ANomIcone64, IListeServeursAdministresADistance* AListeServeurs,
                                               uint16_t APortParDefaut, const QString& ATitreListe,
                                               const QString& ALibelleCreation);
    ~TEntiteAdministrableListeServeursADistance() override;

    TCollectionAffichage* CreerCollectionAffichage() override;
    // No login token, no connection: only the flag.
    void SetVerrouille(bool AVerrouille) override { Verrouille = AVerrouille; }
    bool EstConnecte() override { return true; }
    uint8_t GetGenreEntite() override { return 1; }
    QString GetTitre() override;
    bool EstAccessible() override { return true; }
    QString GetMessageInaccessible() override { return {}; }
    bool Deverrouiller() override;
    bool EstDisponible() override { return false; }

    IListeServeursAdministresADistance* ListeServeurs() const { return FListeServeurs.Get(); }
    uint16_t PortParDefaut() const { return FPortParDefaut; }

    RefPtr<IDossierSpecial> DossierSpecial;

private:
    RefPtr<IListeServeursAdministresADistance> FListeServeurs;
    uint16_t FPortParDefaut;
    QString FLibelleOnglet;
    QString FTitreListe;
    QString FLibelleCreation;
};

// The band: a title in 18-point bold.
class TFrameBandeauListeServeursADistance : public TVWSkinFrame
{
    VW_CLASS(TFrameBandeauListeServeursADistance, TVWSkinFrame)
public:
    // An empty title selects the default.
    TFrameBandeauListeServeursADistance(QWidget* AOwner, TVWSkinData* ASkinData, TColor ACouleur, const QString& ATitre);

    TVWSkinPanel* PanelEtat = nullptr;
    TVWLabel* LabelGestionDesPlannings = nullptr;
    TEntiteAdministrableListeServeursADistance* Entite = nullptr;
    QPointer<QMenuBar> MenuPrincipal;   // kept, not used

private:
    void VWSkinFrameCreate();
};

class TInstanciateurFrameBandeauListeServeursADistance
    : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFrameAdminServeur>
{
    VW_CLASS(TInstanciateurFrameBandeauListeServeursADistance, TObjetInterfacable)
public:
    TInstanciateurFrameBandeauListeServeursADistance(TMethode<void()> AAfficherAPropos, const QString& ATitreBandeau)
        : inherited(true), FAfficherAPropos(AAfficherAPropos), FTitreBandeau(ATitreBandeau)
    {
    }
    // Raises the invalid-cast error for another entity.
    QWidget* CreerFrameBandeau(QWidget* AOwner, QMenuBar* AMenuPrincipal, TEntiteAdministrable* AEntite,
                               TVWSkinData* ASkinData, TColor ACouleurFond, const QString& ANomLogoAssistance,
                               TGestionMenuConfiguration* AGestionMenuConfiguration, QList<TypeInfosMenus>& AInfosMenus,
                               RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance) override;

private:
    void ExecuterAPropos(QObject* ASender);

    TMethode<void()> FAfficherAPropos;
    QString FTitreBandeau;
};
