#include "servers/GestionASConnexionServeur.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Exception.h"
#include "servers/EntiteAdministrable.h"
#include "servers/LoginServeurAdministre.h"

TGestionASConnexionServeur::TGestionASConnexionServeur(TGestionServeurAdministre* AEntite)
    : inherited(false), FEntite(AEntite)
{
}

void TGestionASConnexionServeur::Actualiser()
{
    // a locked entity has no session with the server: nothing to ask it yet
    if (!FEntite || FEntite->Verrouille) return;
    RefPtr<IServiceASConnexionServeurLicences> service;
    if (!GetService(service)) return;
    FInfosEtat = service->GetInfosEtatConnexion();
    FParametres = service->GetParametresConnexion();
}

uint8_t TGestionASConnexionServeur::GetEtatConnexion()
{
    if (FInfosEtat.EnRecherche) return 1;
    return FInfosEtat.Connecte ? 2 : 0;
}

void TGestionASConnexionServeur::ActualiserApresCommande()
{
    if (FEntite) FEntite->ForcerActualisationPendant(4000, 400);
}

void TGestionASConnexionServeur::SetPortTCP(uint16_t APort)
{
    RefPtr<IServiceASConnexionServeurLicences> service;
    if (!GetService(service)) return;
    service->SetPortTCP(APort);
    ActualiserApresCommande();
}

void TGestionASConnexionServeur::SetAdresseIP(const QString& AAdresse)
{
    RefPtr<IServiceASConnexionServeurLicences> service;
    if (!GetService(service)) return;
    service->SetAdresseIP(AAdresse);
    ActualiserApresCommande();
}

void TGestionASConnexionServeur::InitialiserParametres()
{
    RefPtr<IServiceASConnexionServeurLicences> service;
    if (!GetService(service)) return;
    service->InitialiserParametres();
    ActualiserApresCommande();
}

void TGestionASConnexionServeur::ConnecterOuDeconnecter()
{
    if (GetEtatConnexion() != 0) SeDeconnecterServeur();
    else SeConnecterAvecLogin(TypeConfirmationSurConnexion{});
}

void TGestionASConnexionServeur::SeConnecterAvecLogin(const TypeConfirmationSurConnexion& AConfirmations)
{
    RefPtr<IServiceASConnexionServeurLicences> service;
    if (!GetService(service)) return;
    const RefPtr<IDialoguesLoginServeur> dialogues = GetDialoguesLoginServeur();
    QString login, motDePasse;
    if (!dialogues || !dialogues->DemanderLoginEtMotDePasse(QString(), QString(), QString(), login, motDePasse)) return;
    try {
        const TypeLoginChiffre loginChiffre = TypeLoginChiffre::Create(login);
        const TypeMotDePasseChiffre motDePasseChiffre = TypeMotDePasseChiffre::Create(motDePasse);
        FEntite->MemoriserIdentifiants(login, motDePasse);
        motDePasse.fill(u'\0');
        FEntite->GetInvocateurMemorisationLogin()->Invoquer()(loginChiffre);
        service->SeConnecter(loginChiffre, motDePasseChiffre, AConfirmations);
        ActualiserApresCommande();
    } catch (const std::exception& E) {
        MessageInformation(TexteException(E), QString());
    }
}

void TGestionASConnexionServeur::SeDeconnecterServeur()
{
    if (!FEntite->Deverrouiller()) return;
    RefPtr<IServiceASConnexionServeurLicences> service;
    if (!GetService(service)) return;
    try {
        service->SeDeconnecter();
        ActualiserApresCommande();
    } catch (const std::exception& E) {
        MessageInformation(TexteException(E), QString());
    }
}

TGestionASConnexionServeurLicences::TGestionASConnexionServeurLicences(TGestionServeurAdministre* AEntite)
    : inherited(AEntite)
{
    AEntite->EnregistrerObjet(StaticClass(), this, true, true, true);
}

bool TGestionASConnexionServeurLicences::GetService(RefPtr<IServiceASConnexionServeurLicences>& AService)
{
    return FEntite && FEntite->TryGetService(AService);
}
