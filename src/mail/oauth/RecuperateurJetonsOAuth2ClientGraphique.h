#pragma once
// Obtains the OAuth 2 tokens of an SMTP account for the administrator: the authorisation-code
// grant through the product's web gateway (the console cannot receive the provider's
// redirection), the device grant against the provider, and the refresh. The waiting is done in
// TFicheLancementAuthNavigateur; nothing is stored here, the tokens go back through the results.
#include "core/execution/Attente.h"
#include "core/execution/Traceur.h"
#include "network/ClientHttp.h"
#include "network/ParametresInternet.h"
#include "network/JSONUtilitaire.h"
#include <QString>
#include <QWidget>

VW_RESOURCESTRING_EXTERNE(SParametreAbsentReponseJeton);
VW_RESOURCESTRING_EXTERNE(SRejetDemandeJeton);
VW_RESOURCESTRING_EXTERNE(STypeMediaInattendu);
VW_RESOURCESTRING_EXTERNE(SCodeAutorisationAbsent);
VW_RESOURCESTRING_EXTERNE(SEtatDemandeIncorrect);
VW_RESOURCESTRING_EXTERNE(SAdresseOAuthNonSecurisee);

// prefix + the form-encoded value, or nothing for an empty value.
QString ParametreFormulaireOptionnel(const QString& APrefixe, const QString& AValeur);
// The member's text (a string, or a whole number written out), else the alternative member's;
// empty when neither is there.
QString LireValeurJson(const TJsonValeur& AObjet, const QString& ANom, const QString& ANomAlternatif = {});
// The same; a missing member raises "La réponse du serveur ne contient pas le paramètre…" with the answer.
QString LireValeurJsonObligatoire(const TJsonValeur& AObjet, const QString& ANom, const QByteArray& AReponse,
                                  const QString& ANomAlternatif = {});
// base64url without padding.
QString Base64Url(const QByteArray& AOctets);
// The S256 challenge of a PKCE verifier.
QString DefiPkce(const QString& AVerificateur);
// What the gateway checks the request with: an HMAC-SHA256 of the authorisation address and the
// callback parameter under the configured key, base64url.
QString CalculerControlePasserelle(const QString& AUrlAutorisation, const QString& AParamCallback, const QString& ACle);
// The value of the first "state=" item of a callback's query text, compared with the one sent in
// constant time; false when missing or different.
bool EtatCallbackConforme(const QString& AReponse, const QString& AEtatEnvoye);
// The first item of the query text beginning with "code="; empty when none.
QString ItemCodeCallback(const QString& AReponse);
// The text with the values of the token, code and device-code members (JSON or form items) masked.
QString MasquerSecretsTrace(const QString& ATexte);
// https, or plain http to this machine only (tests).
bool AdresseOAuthAdmise(const QString& AUrl);
// The authorisation address of the code grant.
QString ConstruireUrlAutorisation(const QString& APointTermAutorisation, const QString& AParametres);

// The device authorisation answer (JSON): its required members raise when missing; the interval
// is 5 s when missing or out of range, the expiry 0 (none) when not a positive number.
struct TypeReponsePeripherique
{
    QString CodePeripherique;
    QString CodeUtilisateur;
    QString Adresse;
    QString AdresseComplete;
    int32_t IntervalleMs = 5000;
    int64_t ExpirationMs = 0;
};
TypeReponsePeripherique LireReponsePeripherique(const QByteArray& AReponse);

// What the waiting dialog is given and gives back.
struct TypeAttenteAuthNavigateur
{
    QString Code;
    QString Adresse;          // opened in the browser, shown and copied
    QString AdresseQRCode;    // in the QR code (the address when empty)
    QString CodeUtilisateur;  // the device grant's code to type, shown when not empty
    TClientHttp* Client = nullptr;
    IAttente* Attente = nullptr;
    QString CheminPull;
    bool Https = false;
    QString Entete;
    QByteArray Corps;
    int32_t IntervalleMs = 5000;
    int64_t ExpirationMs = 0;   // a steady-clock delay from the start; 0 none
    TCustomTraceur* Traceur = nullptr;
    QString Explications;

    int32_t ModalResult = 0;
    QString StatutReponse;
    QString StrStatutReponse;
    QString TypeContenu;
    QByteArray Reponse;
};

class TRecuperateurJetonsOAuth2ClientGraphique
{
public:
    // The dialog's run: shows it modally over AOwner and fills the results.
    using TAfficherAttente = std::function<void(QWidget* AOwner, TypeAttenteAuthNavigateur& AAttente)>;

    TRecuperateurJetonsOAuth2ClientGraphique(IAttente* AAttente, TSessionClientsHttp* ASessionHttp, TypeScenarioOAuth AScenario,
                                             const QString& AUrlPasserelle, const QString& APointTermAutorisation,
                                             const QString& APointTermPeripherique, const QString& APointTermJeton,
                                             const TypeLoginChiffre& AIdClient, const TypeMotDePasseChiffre& ASecretClient,
                                             const QString& AEtendue, const QString& ALoginHint, bool AAvecPkce,
                                             const QString& AHtmlExplications);

    TCustomTraceur* Traceur() const { return FTraceur; }
    void SetTraceur(TCustomTraceur* ATraceur) { FTraceur = ATraceur; }
    // Tests run the dialog their own way; the default shows TFicheLancementAuthNavigateur.
    void SetAfficherAttente(TAfficherAttente A) { FAfficherAttente = std::move(A); }
    // The key the gateway's control is computed with (the settings' by default).
    void SetCleControle(const QString& ACle) { FCleControle = ACle; }

    void DemanderJetonsCodeGrant(QWidget* AOwnerForm, TCustomTraceur* ATraceur, bool& ARecuperationOk, bool& AAvecJetons,
                                 TypeMotDePasseChiffre& AJetonAcces, TypeMotDePasseChiffre& AJetonActualisation,
                                 int64_t& AExpirationJetonAcces);
    void DemanderJetonsDeviceGrant(QWidget* AOwnerForm, TCustomTraceur* ATraceur, bool& ARecuperationOk, bool& AAvecJetons,
                                   TypeMotDePasseChiffre& AJetonAcces, TypeMotDePasseChiffre& AJetonActualisation,
                                   int64_t& AExpirationJetonAcces);
    void ActualiserJetons(bool& ARecuperationOk, bool& AAvecJetons, TypeMotDePasseChiffre& AJetonAcces,
                          TypeMotDePasseChiffre& AJetonActualisation, int64_t& AExpirationJetonAcces);
    // AExpirationJetonAcces in ms since 1601 UTC, the time base of the saved settings.
    void InterpreterReponse(const QString& AStatut, const QString& AStrStatut, const QString& ATypeContenu,
                            const QByteArray& AReponse, bool AJetonActualisationObligatoire, bool& ARecuperationOk,
                            bool& AAvecJetons, TypeMotDePasseChiffre& AJetonAcces, TypeMotDePasseChiffre& AJetonActualisation,
                            int64_t& AExpirationJetonAcces);

    // The last state and verifier sent (tests).
    const QString& DernierEtat() const { return FEtat; }
    const QString& DernierVerificateur() const { return FVerificateur; }

private:
    struct TReponse
    {
        QString Statut, StrStatut, TypeContenu;
        QByteArray Corps;
    };
    TReponse Poster(TClientHttp& AClient, const TypeUrlDecomposee& AUrl, const QString& AChemin, const QString& AEntete,
                    const QByteArray& ACorps);
    void VerifierAdresse(const QString& AUrl) const;
    void Tracer(TCustomTraceur* ATraceur, const QString& ATitre, const QString& ATexte) const;

    RefPtr<IAttente> FAttente;
    TSessionClientsHttp* FSessionHttp;
    TypeScenarioOAuth FScenario;
    QString FUrlPasserelle;
    QString FPointTermAutorisation;
    QString FPointTermPeripherique;
    QString FPointTermJeton;
    TypeLoginChiffre FIdClient;
    TypeMotDePasseChiffre FSecretClient;
    QString FEtendue;
    QString FLoginHint;
    bool FAvecPKCE;
    TCustomTraceur* FTraceur = nullptr;
    QString FHtmlExplications;
    QString FCleControle;
    TAfficherAttente FAfficherAttente;
    QString FEtat;
    QString FVerificateur;
};
