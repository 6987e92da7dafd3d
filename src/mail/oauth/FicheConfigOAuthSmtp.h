#pragma once
// The OAuth 2 part of an SMTP account: the grant, the registered application (a predefined one
// of the product, offered for the provider's SMTP server when the settings name it, or the
// administrator's own), the endpoints and the scope; obtaining, refreshing and testing the
// tokens. Tokens obtained or refreshed here are handed at once to OnJetonsObtenus (the caller
// writes them through the settings store): a provider that rotates its refresh tokens has
// already dropped the old ones, whether the dialog is then validated or not.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/execution/Attente.h"
#include "core/execution/Traceur.h"
#include "network/ParametresInternet.h"
#include <array>
#include <functional>

class TSessionClientsHttp;
class TVWButton;
class TVWCheckBox;
class TVWEdit;
class TVWEditPassword;
class TVWGroupBox;
class TVWLabel;
class TVWRadioButton;
struct IInformationApplication;
struct IStockageParametresInternet;

VW_RESOURCESTRING_EXTERNE(SConfigOAuthIncomplete);
VW_RESOURCESTRING_EXTERNE(SJetonsOAuthObtenus);
VW_RESOURCESTRING_EXTERNE(SJetonsOAuthActualises);

// The same SMTP account: the server and the identifier, ignoring case.
bool MemeCompteSmtp(const TypeConfigSmtp& A, const TypeConfigSmtp& B);
// The OAuth configuration of the account in the store replaced by AConfig's when the store holds
// that very account (server and identifier); false otherwise.
bool EcrireConfigOAuthDansStockage(IStockageParametresInternet* AStockage, const TypeConfigSmtp& ACompte,
                                   const TypeConfigOAuthSmtp& AConfig);

class TFicheConfigOAuthSmtp : public TVWSkinForm
{
    VW_CLASS(TFicheConfigOAuthSmtp, TVWSkinForm)
public:
    struct TAppPredefinie
    {
        bool Presente = false;
        TypeConfigOAuthSmtp Config;
    };

    TFicheConfigOAuthSmtp(QObject* AOwner, IInformationApplication* AInformation, TSessionClientsHttp* ASessionHttp,
                          IAttente* AAttente, const TypeParametresSmtp& AParametresSmtp, const QString& AUrlPasserelle,
                          bool AAvecChoixScenario, TCustomTraceur* ATraceur);

    // The configuration edited, tokens included; read after "Valider".
    TypeConfigOAuthSmtp GetConfigOAuth();
    std::function<void(const TypeConfigOAuthSmtp&)> OnJetonsObtenus;

    bool AppPredefinieUtilisee() const { return FAppPredefinieUtilisee; }
    TypeScenarioOAuth Scenario() const { return FScenario; }
    const TAppPredefinie& AppPredefinie(TypeScenarioOAuth AScenario) const { return FAppPredefinies[size_t(AScenario)]; }
    const TypeParametresSmtp& Parametres() const { return FParametresSmtp; }

    void rbCodeGrantClick(QObject* ASender = nullptr);
    void rbDeviceGrantClick(QObject* ASender = nullptr);
    void btnVersAppVelloriaClick(QObject* ASender = nullptr);
    void btnVersAppPersoClick(QObject* ASender = nullptr);
    void lbEnSavoirPlusClick(QObject* ASender = nullptr);
    void btnDemanderJetonsClick(QObject* ASender = nullptr);
    void btnActualiserJetonsClick(QObject* ASender = nullptr);
    void btnTestEMailClick(QObject* ASender = nullptr);

    QWidget* gbScenario() const;
    TVWRadioButton* rbCodeGrant() const { return FrbCodeGrant; }
    TVWRadioButton* rbDeviceGrant() const { return FrbDeviceGrant; }
    QWidget* gbAppPerso() const;
    QWidget* gbAppVelloria() const;
    TVWLabel* lbAppVelloria() const { return FlbAppVelloria; }
    TVWButton* btnVersAppVelloria() const { return FbtnVersAppVelloria; }
    TVWButton* btnVersAppPerso() const { return FbtnVersAppPerso; }
    TVWEdit* edIdClient() const { return FedIdClient; }
    TVWEditPassword* edSecretClient() const { return FedSecretClient; }
    QWidget* pnPointTermAutorisation() const { return FpnPointTermAutorisation; }
    QWidget* pnPointTermPeripherique() const { return FpnPointTermPeripherique; }
    TVWEdit* edPointTermAutorisation() const { return FedPointTermAutorisation; }
    TVWEdit* edPointTermPeripherique() const { return FedPointTermPeripherique; }
    TVWEdit* edPointTermJeton() const { return FedPointTermJeton; }
    TVWEdit* edEtendue() const { return FedEtendue; }
    TVWCheckBox* cbPkce() const { return FcbPkce; }
    TVWLabel* lbInfoJetons() const { return FlbInfoJetons; }
    TVWButton* btnDemanderJetons() const { return FbtnDemanderJetons; }
    TVWButton* btnActualiserJetons() const { return FbtnActualiserJetons; }
    TVWButton* btnTestEMail() const { return FbtnTestEMail; }
    TVWButton* btnAnnuler() const { return FbtnAnnuler; }
    TVWButton* btnValider() const { return FbtnValider; }

private:
    void VWSkinFormCreate();
    void InitialiserAppsPredefinies();
    void AfficherConfigOAuth(const TypeConfigOAuthSmtp& AConfig, bool AAvecScenario);
    void LireConfigOAuth(TypeConfigOAuthSmtp& AConfig);
    void MajVisibilite(QObject* ASender = nullptr);
    void ChangerScenario(TypeScenarioOAuth AScenario);
    void AfficherEtatJetons(const TypeConfigOAuthSmtp& AConfig);
    void ObtenirJetons(bool AActualiser);
    void JetonsObtenus(const QString& AMessage);
    void btnAnnulerClick(QObject*);
    void btnValiderClick(QObject*);
    TypeConfigOAuthSmtp& Config() { return FParametresSmtp.ConfigSmtp.ConfigOAuth; }

    RefPtr<IInformationApplication> FInformation;
    TSessionClientsHttp* FSessionHttp;
    RefPtr<IAttente> FAttente;
    TypeParametresSmtp FParametresSmtp;
    bool FAvecChoixScenario;
    bool FAppPredefinieUtilisee = false;
    QString FUrlPasserelle;
    std::array<TAppPredefinie, 2> FAppPredefinies;
    QString FLibelleAppPredefinie;
    TypeScenarioOAuth FScenario = TypeScenarioOAuth::soaCodeGrant;
    QString FLoginHint;
    TCustomTraceur* FTraceur;

    TVWGroupBox* FgbScenario = nullptr;
    TVWRadioButton* FrbCodeGrant = nullptr;
    TVWRadioButton* FrbDeviceGrant = nullptr;
    TVWGroupBox* FgbAppPerso = nullptr;
    TVWLabel* FlbIdClient = nullptr;
    TVWEdit* FedIdClient = nullptr;
    TVWLabel* FlbSecretClient = nullptr;
    TVWEditPassword* FedSecretClient = nullptr;
    TVWButton* FbtnVersAppVelloria = nullptr;
    TVWGroupBox* FgbAppVelloria = nullptr;
    TVWLabel* FlbAppVelloria = nullptr;
    TVWButton* FbtnVersAppPerso = nullptr;
    QWidget* FpnPointTermAutorisation = nullptr;
    TVWLabel* FlbPointTermAutorisation = nullptr;
    TVWEdit* FedPointTermAutorisation = nullptr;
    QWidget* FpnPointTermPeripherique = nullptr;
    TVWLabel* FlbPointTermPeripherique = nullptr;
    TVWEdit* FedPointTermPeripherique = nullptr;
    QWidget* FpnPointTermJeton = nullptr;
    TVWLabel* FlbPointTermJeton = nullptr;
    TVWEdit* FedPointTermJeton = nullptr;
    QWidget* FpnEtendue = nullptr;
    TVWLabel* FlbEtendue = nullptr;
    TVWEdit* FedEtendue = nullptr;
    TVWCheckBox* FcbPkce = nullptr;
    TVWLabel* FlbInfoJetons = nullptr;
    TVWLabel* FlbEnSavoirPlus = nullptr;
    TVWButton* FbtnDemanderJetons = nullptr;
    TVWButton* FbtnActualiserJetons = nullptr;
    TVWButton* FbtnTestEMail = nullptr;
    TVWButton* FbtnAnnuler = nullptr;
    TVWButton* FbtnValider = nullptr;
};
