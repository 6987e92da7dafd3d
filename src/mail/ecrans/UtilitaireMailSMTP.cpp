/*
 * Makes sure mail settings can be used before a send, and asks for consent when recipients are
 * outside the internal domains. Both settings checks resolve the store, test its parameters and
 * open its editor when they fall short; one raises an abort on failure, the other loops and
 * returns false. The message display and the confirmation question each go through a process-wide
 * handler that falls back to a real box when empty.
 */
#include "mail/ecrans/UtilitaireMailSMTP.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SSmtpParametresEnvoiIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");
VW_RESOURCESTRING(SEchecActualisationJetonsEnvoi, "L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué.");
VW_RESOURCESTRING(SCompleterParametresMessagerie, "Veuillez compléter vos paramètres de connexion au serveur de messagerie.");
VW_RESOURCESTRING(SConfirmerEnvoiHorsDomaines,
                  "Veuillez confirmer ou annuler l'envoi de courriers électroniques à ces adresses : %s");
VW_RESOURCESTRING(STitreConfirmerEnvoiHorsDomaines,
                  "Message interne : confirmation d'envoi de courriers électroniques à des adresses hors Velloria Works");

namespace {

TAfficheurMessageSmtp& Afficheur()
{
    static TAfficheurMessageSmtp a;
    return a;
}

void Afficher(const QString& AMessage)
{
    if (Afficheur()) Afficheur()(AMessage);
    else MessageInformationSansTitre(AMessage);
}

// The caller's store wins; otherwise the registered one is looked up. The result is never null,
// because a failed lookup raises EAbort.
RefPtr<IStockageParametresInternet> Stockage(IStockageParametresInternet* AStockage)
{
    if (AStockage) return RefPtr<IStockageParametresInternet>(AStockage);
    RefPtr<IStockageParametresInternet> s;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(s);
    if (!s) throw EAbort(LoadResString(SSmtpParametresEnvoiIncomplets));
    return s;
}

} // namespace

void DefinirAfficheurMessageSmtp(TAfficheurMessageSmtp AAfficheur)
{
    // An empty function brings the standard information box back.
    Afficheur() = std::move(AAfficheur);
}

bool TDemandeParametresInternet::EditerParametres(IStockageParametresInternet* AStockage, bool AMasquerCopieSauvegardeMail,
                                                  TCustomTraceur* ATraceur)
{
    const RefPtr<IEditeurParametresEMails> editeur = AStockage->GetEditeurParametresEMails();
    // A store without an editor looks like a cancelled edit to the callers.
    if (!editeur) return false;
    // The editor works on a duplicate, so a cancelled edit leaves the store's parameters as they
    // were.
    TypeParametresSmtp parametres = AStockage->GetParametresSmtp().Dupliquer();
    const RefPtr<IInterface> complement = AStockage->GetComplementEditeur();
    const uint8_t options = AStockage->GetOptions();
    const RefPtr<IGestionnaireMethodeEnvoiEMail> gestionnaire = AStockage->GetGestionnaireMethodeEnvoiEMail();
    // Bit 1 carries the hide request and bit 0 mirrors bit 1 of the store's options: hiding with
    // options 2 gives 3, not hiding with options 0 gives 0.
    const uint32_t flags = (AMasquerCopieSauvegardeMail ? 2u : 0u) | ((options & 2u) ? 1u : 0u);
    const bool ok = editeur->EditerParametres(parametres, gestionnaire.Get(), flags, ATraceur, complement.Get());
    if (ok) AStockage->SetParametresSmtp(parametres);
    return ok;
}

TypeParametresEmail GetParametresEnvoiEmailComplets(IStockageParametresInternet* AStockage)
{
    const RefPtr<IStockageParametresInternet> stockage = Stockage(AStockage);
    const TypeParametresSmtp parametres = stockage->GetParametresSmtp();
    QString raison;
    // Completeness is tested first, so no token refresh is tried on incomplete settings.
    // Incomplete settings show no message here: their reason travels only in the abort, while a
    // failed refresh is also displayed.
    if (parametres.ParametresIncomplets()) {
        raison = LoadResString(SSmtpParametresEnvoiIncomplets);
    } else if (stockage->ActualiserEtatJetonsOAuth(true) == TypeEtatJetonsOAuth::ejoEchecActualisation) {
        raison = LoadResString(SEchecActualisationJetonsEnvoi);
        Afficher(raison);
    }
    // The editor opens at most once, and only when there is a reason; a refusal turns that reason
    // into the text of the abort.
    if (!raison.isEmpty() && !TDemandeParametresInternet::EditerParametres(stockage.Get(), false, nullptr)) throw EAbort(raison);
    return stockage->GetMethodeEnvoiEMail();
}

bool TUtilitaireMailSMTP::VerificationParamSMTP(IStockageParametresInternet* AStockage)
{
    RefPtr<IStockageParametresInternet> stockage;
    try {
        stockage = Stockage(AStockage);
    } catch (const EAbort&) {
        // Having no store at all is reported as a plain refusal, since this check answers by its
        // result.
        return false;
    }
    // Reads the store again on each call, because a confirmed edit is written there; parameters
    // fetched once before the loop would stay out of date.
    auto utilisable = [&] {
        const TypeParametresSmtp p = stockage->GetParametresSmtp();
        return p.ComptesExpediteur.EnvoyerSurLeServeur || !p.ParametresIncomplets();
    };
    if (utilisable()) return true;
    // Confirming is not enough to leave: settings still unusable bring the message and the editor
    // back until they are usable or the edit returns false.
    for (;;) {
        Afficher(LoadResString(SCompleterParametresMessagerie));
        if (!TDemandeParametresInternet::EditerParametres(stockage.Get(), false, nullptr)) return false;
        if (utilisable()) return true;
    }
}

std::function<int32_t(const QString&, const QString&)>& TProtectionEnvoiCasParCas::Question()
{
    static std::function<int32_t(const QString&, const QString&)> q;
    return q;
}

bool TProtectionEnvoiCasParCas::Confirmer(const QStringList& ADestinatairesExternes)
{
    const QString texte = Format(LoadResString(SConfirmerEnvoiHorsDomaines), {ADestinatairesExternes.join(QStringLiteral(", "))});
    const QString titre = LoadResString(STitreConfirmerEnvoiHorsDomaines);
    int32_t resultat;
    // An empty std::function tests false, which sends the question to the real box.
    if (Question()) resultat = Question()(texte, titre);
    else
        resultat = MessageSimple(true, texte, titre, 5, TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, nullptr, true, true, 0, 0);
    return resultat == 1;
}

RefPtr<IProtectionEnvoi> TInstanciateurProtectionEnvoiCasParCas::CreerProtection()
{
    return RefPtr<IProtectionEnvoi>(NewObject<TProtectionEnvoiCasParCas>(Config()));
}

TypeConfigProtectionEnvoi ConfigProtectionEnvoiConsole()
{
    TypeConfigProtectionEnvoi c;
    c.DomainesInternes = {QStringLiteral("velloria-works.fr"), QStringLiteral("velloria-works.com")};
    return c;
}
