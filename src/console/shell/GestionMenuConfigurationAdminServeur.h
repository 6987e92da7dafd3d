#pragma once
// The console's Configuration menu: the family's menu tied to the displayed administered
// entity. The HTTP configuration and the configuration folder are offered only for an entity
// on this machine, the Windows settings only for the controller, the list of remote servers or
// a local server; the e-mail sending profiles for a data server. The about action does what the entity's band binds.
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"

class TEntiteAdministrable;

class TGestionMenuConfigurationAdminServeur : public TGestionMenuConfiguration
{
public:
    static inline const QString SecteurConfigurationComplement = QStringLiteral("SecteurConfigurationComplement");

    // AEntite may be nil; the entity may give its e-mail settings (IParametresMessagerie) and its
    // configuration folder (IDossiersConfiguration).
    TGestionMenuConfigurationAdminServeur(QWidget* AFenetrePrincipale, TEntiteAdministrable* AEntite,
                                          ISessionsClientsHttp* ASessionsClientsHttp, IAttente* AAttente);

    // Shows the actions the console keeps and empties the console's own sector.
    void MettreAJourVisibilites();
    // The Windows-configuration options, set by the main window after creation.
    void SetAffichagesConfigAdminWindows(TypeAffichagesConfigAdminWindows AAffichages) { FAffichages = AAffichages; }
    TEntiteAdministrable* Entite() const { return FEntiteAffichee; }
    // "Paramétrer l'envoi d'e-mails pour ce poste": the store's editor, saved on "Valider".
    TAction* Action_ParametresEMailsPoste = nullptr;
    void Action_ParametresEMailsPosteExecute(QObject* ASender = nullptr);
    void Action_ParametresEMailsPosteUpdate(QObject* ASender = nullptr);

protected:
    void Action_GestionProfilMessagerieUpdate(QObject* ASender) override;
    void Action_AdministrerParametresWindowsUpdate(QObject* ASender) override;
    void Action_AccederFichiersConfigurationUpdate(QObject* ASender) override;
    void Action_AProposUpdate(QObject*) override {}
    // the displayed data server's profiles service
    void Action_GestionProfilMessagerieExecute(QObject* ASender) override;

private:
    bool EntiteSurCetteMachine() const;

    TEntiteAdministrable* FEntiteAffichee;   // not owned
};
