#pragma once
// The actions of a main window's Configuration menu, arranged in named sectors of the container
// "SecteurMenuConfiguration": e-mail profiles, HTTP configuration, network diagnosis, holiday
// file, the Windows settings that need administrator rights, the configuration files, the
// languages and the "about" boxes. An action whose service is absent hides itself; an idle
// service updates every action's state, as the platform does between two messages. The handlers
// are virtual so that the console's own menu can replace them.
#include "CommunProduits/Affichage/boutons/StructureMenu.h"
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"
#include "core/ResourceString.h"

#include <QObject>
#include <QPointer>

// What an action that cannot run says.
VW_RESOURCESTRING_EXTERNE(SActionNonRealisable);

class QMenu;
class QWidget;

// The operations the menu needs of the services of other layers.
struct IGestionFichierVacances : virtual IInterface
{
    VW_INTERFACE(IGestionFichierVacances, "{DF0E7DFC-0643-4532-A250-A5CE7E140E88}")
    virtual void MettreAJourFichierVacances(TAction* AAction) = 0;
    virtual bool FichierVacancesDisponible() = 0;
};

struct IDroitsMenuConfiguration : virtual IInterface
{
    VW_INTERFACE(IDroitsMenuConfiguration, "{C211406C-2139-46CD-9F8F-6652576CABA1}")
    virtual bool AutoriseGestionProfilsMessagerie() = 0;
};

struct IDossiersConfiguration : virtual IInterface
{
    VW_INTERFACE(IDossiersConfiguration, "{66438822-DB7D-496F-9022-BCFCD6BF777E}")
    virtual QString GetDossierConfigurationApplication() = 0;
};

struct IGestionTestConnexion : virtual IInterface
{
    VW_INTERFACE(IGestionTestConnexion, "{9B7CC0EF-C5CA-4A32-9268-62FD00B70AAB}")
    virtual void TestConnexionUpdate(TAction* AAction) = 0;
    virtual void TestConnexionExecute(TAction* AAction) = 0;
};

// "Mise à jour ...": the update settings of the registered update client, in a dialog with a
// single Fermer; placed in the menu by its owner.
class TAction_MiseAJour : public TAction
{
public:
    explicit TAction_MiseAJour(QObject* AOwner = nullptr);
    bool Execute() override;
};

using TypeAffichagesConfigAdminWindows = EnumSet<TypeAffichageConfigAdminWindows>;

class TGestionMenuConfiguration : public QObject
{
public:
    static inline const QString SecteurMenuConfiguration = QStringLiteral("SecteurMenuConfiguration");
    static inline const QString SecteurConfigurationVelloria1 = QStringLiteral("SecteurConfigurationVelloria1");
    static inline const QString SecteurConfigurationVelloria2 = QStringLiteral("SecteurConfigurationVelloria2");
    static inline const QString SecteurConfigurationTuto = QStringLiteral("SecteurConfigurationTuto");
    static inline const QString SecteurConfigurationConfig = QStringLiteral("SecteurConfigurationConfig");
    static inline const QString SecteurConfigurationAdmin = QStringLiteral("SecteurConfigurationAdmin");
    static inline const QString SecteurAPropos = QStringLiteral("SecteurAPropos");

    // The module alone: its actions without captions, sectors or services.
    explicit TGestionMenuConfiguration(QWidget* AOwner);
    TGestionMenuConfiguration(QWidget* AOwner, bool AAvecProfilsMessagerie, bool AAvecAProposDeLaBase,
                              IGestionFichierVacances* AFichierVacances, IDroitsMenuConfiguration* ADroits,
                              IDossiersConfiguration* ADossiersConfiguration, IParametresMessagerie* AParametresMessagerie,
                              IGestionTestConnexion* ATestConnexion, IInterface* AEntite,
                              ISessionsClientsHttp* ASessionsClientsHttp, IAttente* AAttente,
                              TypeAffichagesConfigAdminWindows AAffichages);
    ~TGestionMenuConfiguration() override;

    void AttacherAuMenu(QMenu* AMenu);
    void MettreAJourMenuConfiguration();
    void AjouterActionMiseAJour(const QString& ASecteur, TAction_MiseAJour* AAction, TypePositionDansSecteur APosition);

    TActionList& ActionsMenuConfiguration() { return FActions; }
    TStructureMenu* StructureMenu() const { return FStructureMenu.get(); }
    QMenu* MenuParent() const { return FMenuParent; }
    // Those of "Configuration HTTP...", the e-mail screens and the connection test.
    ISessionsClientsHttp* SessionsClientsHttp() const { return FSessionsClientsHttp.Get(); }
    // Runs the idle update of the actions at once.
    void MettreAJourActions() { FActions.MettreAJourActions(); }

    TAction* Action_GestionProfilMessagerie;
    TAction* Action_ConfigClientsHttp;
    TAction* Action_TesterPerformancesConnexion;
    TAction* Action_MettreAJourFichierVacances;
    TAction* Action_AdministrerParametresWindows;
    TAction* Action_AccederFichiersConfiguration;
    TAction* Action_ChoixLangues;
    TAction* Action_APropos;
    TAction* Action_AProposDeLaBase;

protected:
    virtual void Action_GestionProfilMessagerieUpdate(QObject* ASender);
    virtual void Action_MettreAJourFichierVacancesUpdate(QObject* ASender);
    virtual void Action_AdministrerParametresWindowsUpdate(QObject* ASender);
    virtual void Action_AccederFichiersConfigurationUpdate(QObject* ASender);
    virtual void Action_AProposUpdate(QObject* ASender);
    virtual void Action_AProposDeLaBaseUpdate(QObject* ASender);
    virtual void Action_ChoixLanguesUpdate(QObject* ASender);
    virtual void Action_GestionProfilMessagerieExecute(QObject* ASender);
    virtual void Action_MettreAJourFichierVacancesExecute(QObject* ASender);
    virtual void Action_AdministrerParametresWindowsExecute(QObject* ASender);
    virtual void Action_AccederFichiersConfigurationExecute(QObject* ASender);
    virtual void Action_AProposExecute(QObject* ASender);
    virtual void Action_AProposDeLaBaseExecute(QObject* ASender);
    virtual void Action_ChoixLanguesExecute(QObject* ASender);

    void Action_TesterPerformancesConnexionUpdate(QObject* ASender);
    void Action_TesterPerformancesConnexionExecute(QObject* ASender);
    void Action_ConfigClientsHttpExecute(QObject* ASender);

    QWidget* FicheProprietaire() const { return FProprietaire; }

    bool FAvecProfilsMessagerie = false;
    bool FAvecAProposDeLaBase = false;
    RefPtr<IGestionFichierVacances> FFichierVacances;
    RefPtr<IDroitsMenuConfiguration> FDroits;
    RefPtr<IDossiersConfiguration> FDossiersConfiguration;
    RefPtr<IParametresMessagerie> FParametresMessagerie;
    RefPtr<IGestionTestConnexion> FTestConnexion;
    RefPtr<IInterface> FEntite;   // kept for descendants
    RefPtr<ISessionsClientsHttp> FSessionsClientsHttp;
    RefPtr<IAttente> FAttente;
    TypeAffichagesConfigAdminWindows FAffichages;

private:
    void CreerActions();
    void LierGestionnaires();

    QPointer<QWidget> FProprietaire;
    TActionList FActions;
    TListeImagesMenu FImages;   // no picture on this platform: the shield has no counterpart
    std::unique_ptr<TStructureMenu> FStructureMenu;
    QPointer<QMenu> FMenuParent;
    RefPtr<TServiceMiseAJourActions> FServiceMiseAJour;
};
