/*
 * Brings the SMTP settings of a store to a usable state by opening the store's editor, and hands
 * over the send parameters once they are. Both loops rest on EditerParametres: it writes accepted
 * settings to the store, and each turn reads the store again. They differ in how they give up:
 * GetParametresEnvoiEmailComplets raises EAbort, VerificationParamSMTP returns False.
 */
#include "mail/assistance/UtilitaireMailSMTP.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "mail/parametres/StockageParametresInternet.h"

VW_RESOURCESTRING(SUmsIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");
VW_RESOURCESTRING(SUmsEchecOAuth, "L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué.");
VW_RESOURCESTRING(SUmsACompleter, "Veuillez compléter vos paramètres de connexion au serveur de messagerie.");

bool TDemandeParametresInternet::EditerParametres(IStockageParametresInternet* AStockageParametresInternet,
                                                  bool AMasquerCopieSauvegardeMail, TCustomTraceur* ATraceur)
{
    if (!AStockageParametresInternet) return false;
    const RefPtr<IEditeurParametresEMails> editeur = AStockageParametresInternet->GetEditeurParametresEMails();
    if (!editeur) return false;
    // The editor works on this local value; the store is written only after acceptance, so a
    // cancelled edit leaves its settings as they were.
    TypeParametresSmtp parametres = AStockageParametresInternet->GetParametresSmtp();
    uint32_t flags = 0;
    if (AStockageParametresInternet->GetOptions() & OptionStockageEditeurFlag1) flags |= 1;
    // The two bits are independent: with both conditions true the editor receives 3.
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
        // Completeness is tested first, so no token refresh is waited for while the settings are
        // incomplete.
        if (AStockage->GetParametresSmtp().ParametresIncomplets()) {
            cause = LoadResString(SUmsIncomplets);
        } else if (AStockage->ActualiserEtatJetonsOAuth(true) == TypeEtatJetonsOAuth::ejoEchecActualisation) {
            cause = LoadResString(SUmsEchecOAuth);
            MessageInformationSansTitre(cause);
        } else {
            return AStockage->GetMethodeEnvoiEMail();
        }
        // A store without an editor also answers False here, which ends the loop instead of
        // repeating it forever.
        if (!TDemandeParametresInternet::EditerParametres(AStockage, false, nullptr)) throw EAbort(cause);
    }
}

bool TUtilitaireMailSMTP::VerificationParamSMTP()
{
    RefPtr<IStockageParametresInternet> stockage;
    // With no store registered there is nothing to edit: False, without a message.
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage) || !stockage) return false;
    const auto utilisables = [&] {
        const TypeParametresSmtp p = stockage->GetParametresSmtp();
        // the server sends: this workstation's SMTP settings are not used
        return p.ComptesExpediteur.EnvoyerSurLeServeur || !p.ParametresIncomplets();
    };
    if (utilisables()) return true;
    for (;;) {
        MessageInformationSansTitre(LoadResString(SUmsACompleter));
        if (!TDemandeParametresInternet::EditerParametres(stockage.Get(), false, nullptr)) return false;
        if (utilisables()) return true;
    }
}
