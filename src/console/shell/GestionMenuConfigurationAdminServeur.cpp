#include "console/shell/GestionMenuConfigurationAdminServeur.h"
#include "core/DictionnaireExtensions.h"
#include "servers/GestionServeurAdministreSignale.h"

namespace {

RefPtr<IInterface> ConnexionServeur(TEntiteAdministrable* AEntite)
{
    auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(AEntite);
    return serveur ? RefPtr<IInterface>(serveur->InterlocuteurServeur) : RefPtr<IInterface>();
}

} // namespace

TGestionMenuConfigurationAdminServeur::TGestionMenuConfigurationAdminServeur(QWidget* AFenetrePrincipale,
                                                                             TEntiteAdministrable* AEntite,
                                                                             ISessionsClientsHttp* ASessionsClientsHttp,
                                                                             IAttente* AAttente)
    : TGestionMenuConfiguration(AFenetrePrincipale, false, false, nullptr, nullptr,
                                Interroger<IDossiersConfiguration>(AEntite).Get(),
                                Interroger<IParametresMessagerie>(AEntite).Get(), nullptr, ConnexionServeur(AEntite).Get(),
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

void TGestionMenuConfigurationAdminServeur::Action_GestionProfilMessagerieUpdate(QObject* ASender)
{
    TGestionMenuConfiguration::Action_GestionProfilMessagerieUpdate(ASender);
    Action_GestionProfilMessagerie->setVisible(false);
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
