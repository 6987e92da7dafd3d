#include "servers/GestionASConnexionServeur.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "servers/EntiteAdministrable.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "servers/LoginServeurAdministre.h"

VW_RESOURCESTRING(SConfirmationPosteEtAdresses,
                  "Le lancement depuis ce poste aura pour effet de réinitialiser le nom et l'adresse IP du poste associé "
                  "(ancien nom = \"%s\", nouveau nom = \"%s\" et ancienne IP = \"%s\", nouvelle IP = \"%s\").");
VW_RESOURCESTRING(SConfirmationPoste,
                  "Le lancement depuis ce poste aura pour effet de réinitialiser le nom du poste associé (ancien nom = "
                  "\"%s\", nouveau nom = \"%s\").");
VW_RESOURCESTRING(SConfirmationAdresses,
                  "Le lancement depuis ce poste aura pour effet de réinitialiser l'adresse IP du poste associé (ancienne "
                  "valeur = \"%s\", nouvelle valeur = \"%s\").");
VW_RESOURCESTRING(SConfirmationAutrePoste, "Lors de son dernier lancement ce planning était associé à un autre poste.");
VW_RESOURCESTRING(SConfirmationLancement, "Confirmez-vous le lancement ?");
VW_RESOURCESTRING(SConfirmationAdresseEcoute,
                  "Impossible d'écouter sur l'adresse IP %s (elle ne correspond pas à ce poste).");
VW_RESOURCESTRING(SConfirmationReinitialiserEcoute, "Confirmez-vous le lancement en réinitialisant cette adresse ?");
VW_RESOURCESTRING(SConfirmationPlusieursAdresses,
                  "Vous pourrez ensuite configurer votre adresse d'écoute parmi celles disponibles dans les paramètres de "
                  "publication.");

namespace {

TGestionnaireInvocateursMultiplesCS* NotificationsDe(TGestionServeurAdministre* AEntite)
{
    auto* signale = dynamic_cast<TGestionServeurAdministreSignale*>(AEntite);
    return signale && signale->Interlocuteur ? signale->Interlocuteur->GetGestionnaireInvocateursMultiplesCS() : nullptr;
}

} // namespace

TGestionASConnexionServeur::TGestionASConnexionServeur(TGestionServeurAdministre* AEntite)
    : inherited(false), FEntite(AEntite)
{
    FInfosEtat = TypeInfosEtatInformationsConnexion{};
    if (TGestionnaireInvocateursMultiplesCS* g = NotificationsDe(FEntite)) {
        FAbonne = NewObject<TAbonneConfirmationConnexionServeur>(this);
        FNotifications = g->GetInvocateur<INotificationCSConfirmationConnexionPosteDifferent>();
        FNotifications->Abonner(FAbonne.Get(), false);
    }
}

TGestionASConnexionServeur::~TGestionASConnexionServeur()
{
    if (FNotifications) FNotifications->Desabonner(FAbonne.Get());
    if (FAbonne) FAbonne->Oublier();
}

void TAbonneConfirmationConnexionServeur::SurDemandeConfirmationPosteOuAdressesIP(
    bool AChangementPoste, const QString& AAncienNomMachine, const QString& ANouveauNomMachine, bool AChangementAdressesIP,
    const QString& AListeAnciennesAdressesIP, const QString& AListeNouvellesAdressesIP)
{
    if (FConnexion)
        FConnexion->SurDemandeConfirmationPosteOuAdressesIP(AChangementPoste, AAncienNomMachine, ANouveauNomMachine,
                                                           AChangementAdressesIP, AListeAnciennesAdressesIP,
                                                           AListeNouvellesAdressesIP);
}

void TAbonneConfirmationConnexionServeur::SurDemandeConfirmationReInitialisationAdresseEcoute(
    const QString& AAncienneAdresseIPEcoute, bool APlusieursAdressesIPEcoutePossibles)
{
    if (FConnexion)
        FConnexion->SurDemandeConfirmationReInitialisationAdresseEcoute(AAncienneAdresseIPEcoute, APlusieursAdressesIPEcoutePossibles);
}

void TGestionASConnexionServeur::SurDemandeConfirmationPosteOuAdressesIP(bool AChangementPoste, const QString& AAncienNomMachine,
                                                                         const QString& ANouveauNomMachine,
                                                                         bool AChangementAdressesIP,
                                                                         const QString& AListeAnciennesAdressesIP,
                                                                         const QString& AListeNouvellesAdressesIP)
{
    if (!FEntite || FEntite->Verrouille) return;
    QString detail;
    if (AChangementPoste && AChangementAdressesIP)
        detail = Format(LoadResString(SConfirmationPosteEtAdresses),
                        {AAncienNomMachine, ANouveauNomMachine, AListeAnciennesAdressesIP, AListeNouvellesAdressesIP});
    else if (AChangementPoste)
        detail = Format(LoadResString(SConfirmationPoste), {AAncienNomMachine, ANouveauNomMachine});
    else
        detail = Format(LoadResString(SConfirmationAdresses), {AListeAnciennesAdressesIP, AListeNouvellesAdressesIP});
    TypeConfirmationSurConnexion confirmations;
    confirmations.ConfirmerChangementPosteOuAdressesIP = true;
    PoserQuestion(LoadResString(SConfirmationAutrePoste) + QStringLiteral("\r\n") + detail + QStringLiteral("\r\n") +
                      LoadResString(SConfirmationLancement),
                  confirmations);
}

void TGestionASConnexionServeur::SurDemandeConfirmationReInitialisationAdresseEcoute(const QString& AAncienneAdresseIPEcoute,
                                                                                     bool APlusieursAdressesIPEcoutePossibles)
{
    if (!FEntite || FEntite->Verrouille) return;
    QString question = Format(LoadResString(SConfirmationAdresseEcoute), {AAncienneAdresseIPEcoute}) + QStringLiteral("\r\n") +
                       LoadResString(SConfirmationReinitialiserEcoute);
    if (APlusieursAdressesIPEcoutePossibles) question += QStringLiteral("\r\n") + LoadResString(SConfirmationPlusieursAdresses);
    TypeConfirmationSurConnexion confirmations;
    confirmations.ConfirmerReInitialisationAdresseIPEcoute = true;
    PoserQuestion(question, confirmations);
}

void TGestionASConnexionServeur::PoserQuestion(const QString& AQuestion, const TypeConfirmationSurConnexion& AConfirmations)
{
    IGestionTraitementDiffere* traitements = FEntite->GetGestionTraitementDiffere();
    if (!traitements) return;
    const RefPtr<ITraitementDiffere> t(
        NewObject<TTraitementDiffereAfficherMessageErreurConnexionControleur>(FEntite, this, AConfirmations, AQuestion));
    traitements->Ajouter(t.Get(), false);
}

TTraitementDiffereAfficherMessageErreurConnexionControleur::TTraitementDiffereAfficherMessageErreurConnexionControleur(
    TGestionServeurAdministre* AEntite, TGestionASConnexionServeur* AConnexion, const TypeConfirmationSurConnexion& AConfirmations,
    const QString& AQuestion)
    : inherited(AEntite), FConnexion(AConnexion), FConfirmations(AConfirmations), FQuestion(AQuestion)
{
}

bool TTraitementDiffereAfficherMessageErreurConnexionControleur::Executer()
{
    // the entity went first: so did its connection object
    if (!Entite()) return true;
    TMsgDlgButtons boutons;
    boutons.Inclure(TMsgDlgBtn::mbYes).Inclure(TMsgDlgBtn::mbNo);
    if (MessageSimpleAvecDelai(FQuestion, QString(), TGestionASConnexionServeur::DelaiQuestionMs, GenreMessageConfirmation,
                               boutons, true, 0, 0) == mrYes)
        FConnexion->SeConnecterAvecLogin(FConfirmations);
    return true;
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
    // the controller's account goes only over an unlocked (enciphered) session: a refused unlock
    // asks and sends nothing
    if (!FEntite->Deverrouiller()) return;
    RefPtr<IServiceASConnexionServeurLicences> service;
    if (!GetService(service)) return;
    const RefPtr<IDialoguesLoginServeur> dialogues = GetDialoguesLoginServeur();
    QString login, motDePasse;
    if (!dialogues || !dialogues->DemanderLoginEtMotDePasse(QString(), QString(), QString(), login, motDePasse)) return;
    try {
        const TypeLoginChiffre loginChiffre = TypeLoginChiffre::Create(login);
        const TypeMotDePasseChiffre motDePasseChiffre = TypeMotDePasseChiffre::Create(motDePasse);
        motDePasse.fill(u'\0');
        // that account is the controller's: neither the entity's remembered login nor told to
        // the entity's login subscribers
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
