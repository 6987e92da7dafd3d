#pragma once
// One SMTP server configuration edited: the server and its port, the time-out, TLS, and the
// authentication by identifier and password or by OAuth 2. "Interroger le serveur SMTP" asks the
// server what it offers (port's TLS mode, authentication kinds) and, when an identifier is given,
// checks the login; the messages are listed together at the end. With Shift and Ctrl held, every
// line of the exchange (credentials masked) goes to a trace file of the user's own, created for
// that probe alone.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "core/execution/Attente.h"
#include "network/ClientSmtp.h"
#include "network/ParametresInternet.h"
#include <QFile>
#include <QStringList>
#include <functional>
#include <memory>

class TFicheConfigOAuthSmtp;
class TVWButton;
class TVWCheckBox;
class TVWEdit;
class TVWEditPassword;
class TVWFlatBoutonImage;
class TVWGroupBox;
class TVWLabel;
class TVWRadioButton;
class TVWSpinEdit;
class TVWTrackBar;
struct IInformationApplication;
struct ISessionsClientsHttp;

VW_RESOURCESTRING_EXTERNE(SServeurSmtpObligatoire);
VW_RESOURCESTRING_EXTERNE(SIdentifiantSmtpObligatoire);
VW_RESOURCESTRING_EXTERNE(SCommunicationEtablie);

// The probe's own interface: the end of the probe.
struct ICallBackClientSmtpInterrogateurServeur : virtual IInterface
{
    VW_INTERFACE(ICallBackClientSmtpInterrogateurServeur, "{FD9CDD2A-9033-4C53-85D2-BBD2E7589C30}")
    // Shows the messages collected (or the success) and closes the trace.
    virtual void TerminerInterrogation() = 0;
};

class TCallBackClientSmtpInterrogateurServeur
    : public TAvecInterfaces<TObjetInterfacable, ICallBackClientSmtp, ICallBackClientSmtpInterrogateurServeur>
{
    VW_CLASS(TCallBackClientSmtpInterrogateurServeur, TObjetInterfacable)
public:
    // With tracing, the trace file is created exclusively, readable by its owner only, under a
    // unique name in the user's runtime folder; raises when it cannot be.
    explicit TCallBackClientSmtpInterrogateurServeur(bool AAvecTrace);
    ~TCallBackClientSmtpInterrogateurServeur() override;

    void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) override;
    void TraiterTrace(const QString& ATrace) override;
    void TraiterErreur(const QString& AErreur, bool AFermeture) override;
    void TraiterEchecCourrierEnvoye(const QString&, const TypeCourrierSmtp&) override {}
    void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp&) override {}
    void TerminerInterrogation() override;

    const QStringList& Erreurs() const { return FErreurs; }
    QString CheminTrace() const { return FCheminTrace; }
    // Opens the closed trace file; by default the desktop's handler of the file.
    static std::function<void(const QString&)>& OuvreurTrace();
    // The folder the trace files go to: the user's runtime folder.
    static QString DossierTraces();

private:
    QString FCheminTrace;
    std::unique_ptr<QFile> FTraceur;
    QStringList FErreurs;
};

class TFrameParametresMessagerie : public TVWSkinFrame
{
    VW_CLASS(TFrameParametresMessagerie, TVWSkinFrame)
public:
    // The host of the provider whose application passwords the warning is about.
    static inline const QString ServeurSmtpGMail = QStringLiteral("smtp.gmail.com");

    TFrameParametresMessagerie(QWidget* AOwner, IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                               IAttente* AAttente, const TypeParametresSmtp& AParametresSmtp, bool AAvecAnciennesVersionsTLS);
    ~TFrameParametresMessagerie() override;

    void AfficherConfigSmtp(const TypeConfigSmtp& AConfig);
    void LireConfigSmtp(TypeConfigSmtp& AConfig);
    // The entries read into the frame's configuration; a copy of it.
    TypeConfigSmtp GetConfigSmtpSaisie();
    void SetConfigSmtpSaisie(const TypeConfigSmtp& AConfig);
    // False, with the message shown and the focus on the field, when an entry is missing.
    bool VerifierSaisie();

    void MajVisibilite(QObject* ASender = nullptr);
    void MettreAJourLabelValeurTimeout(QObject* ASender = nullptr);
    void btnInterrogerClick(QObject* ASender = nullptr);
    void btnOAuthClick(QObject* ASender = nullptr);

    // Seams of the tests: the keys held, and the OAuth dialog shown modally.
    std::function<Qt::KeyboardModifiers()> LireTouches;
    std::function<int(TFicheConfigOAuthSmtp&)> ExecuterFicheOAuth;
    // The frame's configuration each time the OAuth dialog obtains or refreshes tokens, before the
    // dialog's outcome: the owner writes them to its store at once.
    std::function<void(const TypeConfigSmtp&)> OnJetonsObtenus;

    const TypeConfigSmtp& ConfigSmtp() const { return FParametresSmtp.ConfigSmtp; }

    TVWGroupBox* gbServeurSmtp = nullptr;
    TVWLabel* lbServeurSmtp = nullptr;
    TVWEdit* EditSmtp = nullptr;
    TVWLabel* lbPortTcp = nullptr;
    TVWSpinEdit* EditPortSmtp = nullptr;
    TVWButton* btnInterroger = nullptr;
    TVWGroupBox* gbConfig = nullptr;
    TVWLabel* LabelTimeout = nullptr;
    TVWTrackBar* RegletteTimeout = nullptr;
    TVWLabel* LabelValeurTimeout = nullptr;
    TVWCheckBox* cbChiffrement = nullptr;
    QWidget* pnChiffrement = nullptr;
    TVWRadioButton* rbTLSExplicite = nullptr;
    TVWRadioButton* rbTLSImplicite = nullptr;
    TVWCheckBox* cbAccepterAnciennesVersionsTLS = nullptr;
    TVWCheckBox* CheckBoxRequiertAuthentification = nullptr;
    QWidget* pnAuthentification = nullptr;
    QWidget* pnIdentifiant = nullptr;
    TVWLabel* LabelNomCompteSMTP = nullptr;
    TVWEdit* EditNomCompteSMTP = nullptr;
    TVWRadioButton* rbIdMdp = nullptr;
    QWidget* pnMotDePasse = nullptr;
    TVWLabel* LabelMotDePasseSMTP = nullptr;
    TVWEditPassword* EditMotDePasseSMTP = nullptr;
    TVWLabel* lbMdpGMail = nullptr;
    TVWRadioButton* rbOAuth = nullptr;
    QWidget* pnOAuth = nullptr;
    TVWLabel* lbOAuth = nullptr;
    TVWFlatBoutonImage* btnOAuth = nullptr;

private:
    void VWSkinFrameCreate();
    void AfficherInfoJetons();
    bool ShiftEtCtrl() const;

    RefPtr<IInformationApplication> FInformation;
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
    TypeParametresSmtp FParametresSmtp;
    QString FIdentifiantParDefaut;
    bool FAvecAnciennesVersionsTLS;
};
