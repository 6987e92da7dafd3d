#include "console/shell/GestionMenuConfigurationAdminServeur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "mail/ecrans/AfficheurProfilsMessagerie.h"
#include "servers/GestionServeurAdministreSignale.h"

namespace {

RefPtr<IInterface> ConnexionServeur(TEntiteAdministrable* AEntite)
{
    auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(AEntite);
    return serveur ? RefPtr<IInterface>(serveur->InterlocuteurServeur) : RefPtr<IInterface>();
}

// The entity's own e-mail settings, else the workstation's store.
RefPtr<IParametresMessagerie> ParametresMessagerie(TEntiteAdministrable* AEntite)
{
    const RefPtr<IParametresMessagerie> parametres = Interroger<IParametresMessagerie>(AEntite);
    return parametres ? parametres : CreerParametresMessagerie();
}

} // namespace

TGestionMenuConfigurationAdminServeur::TGestionMenuConfigurationAdminServeur(QWidget* AFenetrePrincipale,
                                                                             TEntiteAdministrable* AEntite,
                                                                             ISessionsClientsHttp* ASessionsClientsHttp,
                                                                             IAttente* AAttente)
    : TGestionMenuConfiguration(AFenetrePrincipale, true, false, nullptr, nullptr,
                                Interroger<IDossiersConfiguration>(AEntite).Get(), ParametresMessagerie(AEntite).Get(),
                                nullptr, ConnexionServeur(AEntite).Get(),
                                ASessionsClientsHttp, AAttente, {}),
      FEntiteAffichee(AEntite)
{
    TStructureMenu* structure = StructureMenu();
    const int32_t secteur = structure->AjouterSecteur(structure->NumeroSecteur(SecteurConfigurationVelloria1),
                                                      SecteurConfigurationComplement);
    structure->SetSeparateur(secteur, true);
    // remote administration registers the update client: its settings beside the about boxes
    RefPtr<IClientSvcMaj> clientMaj;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(clientMaj))
        AjouterActionMiseAJour(SecteurAPropos, new TAction_MiseAJour(this), TypePositionDansSecteur::aLaSuite);
    MettreAJourVisibilites();
}

bool TGestionMenuConfigurationAdminServeur::EntiteSurCetteMachine() const
{
    return FEntiteAffichee && FEntiteAffichee->EstLocal;
}

void TGestionMenuConfigurationAdminServeur::MettreAJourVisibilites()
{
    Action_GestionProfilMessagerie->setVisible(true);
    Action_ConfigClientsHttp->setVisible(EntiteSurCetteMachine());
    Action_TesterPerformancesConnexion->setVisible(false);
    Action_MettreAJourFichierVacances->setVisible(false);
    Action_AdministrerParametresWindows->setVisible(true);
    Action_AccederFichiersConfiguration->setVisible(true);
    Action_APropos->setVisible(true);
    Action_AProposDeLaBase->setVisible(FAvecAProposDeLaBase);
    StructureMenu()->ViderContenu(SecteurConfigurationComplement);
    MettreAJourMenuConfiguration();
}

void TGestionMenuConfigurationAdminServeur::Action_GestionProfilMessagerieUpdate(QObject*)
{
    // a data server's own profiles: the displayed server must be one
    Action_GestionProfilMessagerie->setVisible(FAvecProfilsMessagerie && dynamic_cast<TGestionServeurAdministreSignale*>(FEntiteAffichee));
}

void TGestionMenuConfigurationAdminServeur::Action_GestionProfilMessagerieExecute(QObject*)
{
    try {
        RefPtr<IServiceProfilsMessagerie> service;
        auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(FEntiteAffichee);
        if (!serveur || !serveur->TryGetService(service) || !service)
            throw Exception(LoadResString(SActionNonRealisable));
        AfficherProfilsMessagerie(FParametresMessagerie.Get(), FSessionsClientsHttp.Get(), FAttente.Get(), service.Get());
    } catch (const std::exception&) {
        MessageInformationSansTitre(LoadResString(SActionNonRealisable));
    }
}

void TGestionMenuConfigurationAdminServeur::Action_AdministrerParametresWindowsUpdate(QObject*)
{
    const uint8_t genre = FEntiteAffichee ? FEntiteAffichee->GetGenreEntite() : 0;
    Action_AdministrerParametresWindows->setVisible(genre == 1 || genre == 3);
}

void TGestionMenuConfigurationAdminServeur::Action_AccederFichiersConfigurationUpdate(QObject*)
{
    Action_AccederFichiersConfiguration->setVisible(EntiteSurCetteMachine());
}
