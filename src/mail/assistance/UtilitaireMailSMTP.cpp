#include "mail/assistance/UtilitaireMailSMTP.h"

#include "mail/assistance/CourrierAssistance.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "mail/parametres/StockageParametresInternet.h"

VW_RESOURCESTRING(SUmsIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");
VW_RESOURCESTRING(SUmsEchecOAuth, "L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué.");
VW_RESOURCESTRING(SUmsVerification, "Vérification de la connexion au serveur de messagerie");

bool TDemandeParametresInternet::EditerParametres(IStockageParametresInternet* AStockageParametresInternet,
                                                  bool AMasquerCopieSauvegardeMail, TCustomTraceur* ATraceur)
{
    if (!AStockageParametresInternet) return false;
    const RefPtr<IEditeurParametresEMails> editeur = AStockageParametresInternet->GetEditeurParametresEMails();
    if (!editeur) return false;
    TypeParametresSmtp parametres = AStockageParametresInternet->GetParametresSmtp();
    uint32_t flags = 0;
    if (AStockageParametresInternet->GetOptions() & OptionStockageEditeurFlag1) flags |= 1;
    if (AMasquerCopieSauvegardeMail) flags |= 2;
    const RefPtr<IGestionnaireMethodeEnvoiEMail> gestionnaire = AStockageParametresInternet->GetGestionnaireMethodeEnvoiEMail();
    if (!editeur->EditerParametres(parametres, gestionnaire.Get(), flags, ATraceur,
                                   AStockageParametresInternet->GetComplementEditeur().Get()))
        return false;
    AStockageParametresInternet->SetParametresSmtp(parametres);
    return true;
}

TypeParametresEmail GetParametresEnvoiEmailComplets(IStockageParametresInternet* AStockage)
{
    if (!AStockage) throw EAbort(LoadResString(SUmsIncomplets));
    for (;;) {
        QString cause;
        if (AStockage->GetParametresSmtp().ParametresIncomplets()) {
            cause = LoadResString(SUmsIncomplets);
        } else if (AStockage->ActualiserEtatJetonsOAuth(true) == TypeEtatJetonsOAuth::ejoEchecActualisation) {
            cause = LoadResString(SUmsEchecOAuth);
            MessageInformationSansTitre(cause);
        } else {
            return AStockage->GetMethodeEnvoiEMail();
        }
        if (!TDemandeParametresInternet::EditerParametres(AStockage, false, nullptr)) throw EAbort(cause);
    }
}

bool TUtilitaireMailSMTP::VerificationParamSMTP(const QString& ACaption)
{
    RefPtr<IStockageParametresInternet> stockage;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage) || !stockage) return false;
    const RefPtr<IProgression> patience = CreerProgression(
        TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, ACaption.isEmpty() ? LoadResString(SUmsVerification) : ACaption);
    auto masquer = [&] {
        if (patience && patience->EstAffiche()) patience->Masquer();
    };
    if (patience) patience->Afficher();
    TypeParametresEmail parametres;
    try {
        parametres = GetParametresEnvoiEmailComplets(stockage.Get());
    } catch (const EAbort&) {
        // the user cancelled the editor: nothing more to say
        masquer();
        return false;
    }
    while (!TCourrierAssistance::TestConnectionInternet(parametres, patience.Get())) {
        if (!TDemandeParametresInternet::EditerParametres(stockage.Get(), false, nullptr)) {
            masquer();
            return false;
        }
        if (patience && !patience->EstAffiche()) patience->Afficher();
        try {
            parametres = stockage->GetMethodeEnvoiEMail();
        } catch (const std::exception&) {
            // incomplete again: the next test says so and the editor opens again
            parametres = TypeParametresEmail();
        }
    }
    masquer();
    return true;
}
