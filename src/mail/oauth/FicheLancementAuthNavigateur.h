#pragma once
// The dialog in which the administrator completes an OAuth 2 authorisation outside the console
// (this workstation's browser, or another device through the QR code, the address and, for the
// device grant, the code to type) while a timer pulls the result: the wait ends once an answer
// is no longer pending (modal result 1, the answer kept), or on "Annuler ma demande" (2).
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "mail/oauth/RecuperateurJetonsOAuth2ClientGraphique.h"
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <functional>

class QLabel;
class TVWButton;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWGaugeInfinie;
class TVWHTMLViewer;
class TVWLabel;
class TVWPanelTitre;
struct ISessionsClientsHttp;

VW_RESOURCESTRING_EXTERNE(SNavigateurNonLance);
VW_RESOURCESTRING_EXTERNE(SDemandeAutorisationExpiree);

// The QR code of the text, one pixel per module, quiet zone of 2 modules; null when it cannot be made.
QImage ImageQRCode(const QString& ATexte);
// The answer is still pending: 428, or an error "authorization_pending" (or "slow_down").
bool ReponsePullEnAttente(const QString& AStatut, const QByteArray& ACorps);
bool ReponsePullRalentir(const QByteArray& ACorps);
// The HTTP sessions service of the application, or nil.
RefPtr<ISessionsClientsHttp> GetSessionsClientsHttp();
// Shows the dialog modally over AOwner and fills the results of AAttente.
void AfficherLancementAuthNavigateur(QWidget* AOwner, TypeAttenteAuthNavigateur& AAttente);

class TFicheLancementAuthNavigateur : public TVWSkinForm
{
    VW_CLASS(TFicheLancementAuthNavigateur, TVWSkinForm)
public:
    // Opens an https address in the browser; false when it could not. Tests give their own.
    using TOuvreurNavigateur = std::function<bool(const QUrl&)>;
    static void SetOuvreurNavigateur(TOuvreurNavigateur AOuvreur);

    TFicheLancementAuthNavigateur(QObject* AOwner, TypeAttenteAuthNavigateur& AAttente);
    ~TFicheLancementAuthNavigateur() override;

    // One tick of the pull timer (also for tests).
    void tmPullTimer();
    void btnNavigateurClick(QObject* ASender = nullptr);
    void btnCopierUrlClick(QObject* ASender = nullptr);
    void btnAnnulerClick(QObject* ASender = nullptr);

    bool PullEnCours() const { return FRequete != nullptr; }
    int32_t Intervalle() const;
    bool Expiree() const { return FExpiree; }
    const QImage& QRCode() const { return FQRCode; }

    TVWButton* btnAnnuler() const { return FbtnAnnuler; }
    TVWButton* btnNavigateur() const { return FbtnNavigateur; }
    TVWLabel* LabelErreur() const { return FLabelErreur; }
    TVWLabel* LabelPatience() const { return FLabelPatience; }
    TVWLabel* LabelCodeUtilisateur() const { return FLabelCodeUtilisateur; }
    TVWPanelTitre* LabelDepuisCePoste() const { return FLabelDepuisCePoste; }
    TVWPanelTitre* LabelDepuisAutrePeripherique() const { return FLabelDepuisAutrePeripherique; }
    TVWEdit* edUrl() const { return FedUrl; }
    QLabel* imgFlashCode() const { return FimgFlashCode; }

    void done(int ARes) override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void VWSkinFormCreate();
    void VWSkinFormClose();
    void AfficherErreur(const QString& AMessage);
    void AjusterHauteur();

    TypeAttenteAuthNavigateur& FAttente;
    TRequeteHttp* FRequete = nullptr;
    bool FFermee = false;
    bool FExpiree = false;
    QElapsedTimer FDepuis;
    QImage FQRCode;

    QTimer* FtmPull = nullptr;
    QWidget* FPanelAnnuler = nullptr;
    TVWLabel* FLabelPatience = nullptr;
    TVWButton* FbtnAnnuler = nullptr;
    TVWGaugeInfinie* FVWGauge = nullptr;
    TVWHTMLViewer* FHtlmViewerExplications = nullptr;
    QWidget* FPanelDemandes = nullptr;
    TVWLabel* FLabelErreur = nullptr;
    TVWPanelTitre* FLabelDepuisCePoste = nullptr;
    TVWButton* FbtnNavigateur = nullptr;
    TVWPanelTitre* FLabelDepuisAutrePeripherique = nullptr;
    TVWLabel* FLabelCodeUtilisateur = nullptr;
    TVWLabel* FLabelQRCode = nullptr;
    QLabel* FimgFlashCode = nullptr;
    TVWLabel* FLabelAdresse = nullptr;
    TVWEdit* FedUrl = nullptr;
    TVWFlatBoutonImage* FbtnCopierUrl = nullptr;
};
