#pragma once
// Keeps the OAuth 2 access token of the SMTP account fresh: when it is within 5 minutes of its
// expiry, the refresh_token request runs on a worker thread and its answer is written through
// the settings store on the main thread. One request at a time per store; a request that failed
// is not sent again for 10 minutes (network, 5xx, 429...), or never again once the endpoint
// refused it (400, 401), until the endpoint, client, secret or refresh token changes.
#include "configuration/RequeteHttpThreadSecondaire.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "security/Hachage.h"
#include <functional>
#include <optional>

VW_RESOURCESTRING_EXTERNE(SEchecEcritureJetonsOAuth);

// Milliseconds since 1601-01-01 UTC, the time base of the tokens' expiry.
using THorlogeJetons = std::function<int64_t()>;

struct IServiceVelloriaActualisationJetonsOAuthSmtp : virtual IServiceVelloria
{
    VW_INTERFACE(IServiceVelloriaActualisationJetonsOAuthSmtp, "{B6E03F29-7A15-4C8D-9E42-D18C5A7F0B63}")
    virtual TypeEtatJetonsOAuth EvaluerEtatJetons(IStockageParametresInternet* AStockage, ISessionsClientsHttp* ASessions) = 0;
    virtual void Arreter() = 0;
};

// The body of the refresh request, UTF-8, form-encoded values.
QByteArray ConstruireRequeteActualisationJetons(const TypeConfigOAuthSmtp& AConfig);
// What makes two refresh requests the same one: the SHA-256 of the body and the endpoint.
TypeEmpreinteSha256 EmpreinteRequeteActualisation(const TypeConfigOAuthSmtp& AConfig);
// Only https carries the secret and the refresh token; plain http only to this machine.
bool PointTermJetonAdmis(const QString& AUrl);
// Fills the tokens from a "200" JSON answer; AMaintenant on the tokens' time base.
bool LireReponseJetonsOAuth(const QByteArray& AReponse, const QString& AStatut, const QString& ATypeContenu,
                            TypeConfigOAuthSmtp& AConfig, int64_t AMaintenant);
// A refused request (400, 401) is never sent again; any other failure is retried later.
bool RefusDefinitifJetons(const QString& AStatut);
// The refresh on the calling thread (waiting through AAttente); false on any failure.
bool ActualiserJetonsOAuth(ISessionsClientsHttp* ASessions, IAttente* AAttente, TypeConfigOAuthSmtp& AConfig,
                           int64_t AMaintenant);

class TServiceVelloriaActualisationJetonsOAuthSmtp
    : public TAvecInterfaces<TServiceRequeteHttpThreadSecondaire, IServiceVelloriaActualisationJetonsOAuthSmtp>
{
    VW_CLASS(TServiceVelloriaActualisationJetonsOAuthSmtp, TServiceRequeteHttpThreadSecondaire)
public:
    static constexpr int64_t MargeExpirationMs = 300000;
    static constexpr int64_t DelaiNouvelEssaiMs = 600000;

    explicit TServiceVelloriaActualisationJetonsOAuthSmtp(THorlogeJetons AHorloge = {});

    TypeEtatJetonsOAuth EvaluerEtatJetons(IStockageParametresInternet* AStockage, ISessionsClientsHttp* ASessions) override;
    void Arreter() override { FArret = true; }

    // New tokens that could not be written yet, laid over what the store reads as long as it
    // still holds the refresh token they replaced (which must never be sent again).
    void AppliquerJetonsEnAttente(TypeConfigSmtp& AConfig);
    bool JetonsEnAttente() const { return FEnAttente.has_value(); }
    // The last write failure's message (empty once written).
    const QString& EchecEcriture() const { return FEchecEcriture; }
    int64_t HeureNouvelEssai() const { return FNouvelEssai; }
    int64_t Maintenant() const { return FHorloge(); }

protected:
    void TraiterReponse(const QByteArray& AReponse, const QString& AStatut, const QString& AStrStatut,
                        const QString& ATypeMime, std::exception_ptr& AException) override;
    void ApresFinThread() override;

private:
    // Writes pending tokens; false when they are still pending.
    bool EcrireJetons(IStockageParametresInternet* AStockage, const TypeConfigSmtp& AConfig);

    THorlogeJetons FHorloge;
    bool FArret = false;
    RefPtr<IStockageParametresInternet> FStockageRequete;
    RefPtr<ISessionsClientsHttp> FSessionsRequete;
    QString FUrl;
    TypeEmpreinteSha256 FEmpreinte;
    int64_t FNouvelEssai = 0;
    std::optional<TypeConfigSmtp> FEnAttente;
    TypeEmpreinteSha256 FEmpreinteRemplacee;
    QString FEchecEcriture;
};

// Reached once the refresh service runs no request; a wait ended by the application's closing
// stops the service once when AArreter.
class TConditionFinDAttenteMajJetonsOAuthSmtp : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFinDAttenteMajJetonsOAuthSmtp, TObjetInterfacable)
public:
    TConditionFinDAttenteMajJetonsOAuthSmtp(IServiceVelloriaActualisationJetonsOAuthSmtp* AService, bool AArreter)
        : inherited(true), FService(AService), FArreter(AArreter)
    {
    }
    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;

private:
    RefPtr<IServiceVelloriaActualisationJetonsOAuthSmtp> FService;
    bool FArreter;
};
