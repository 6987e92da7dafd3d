#pragma once
// The body of the Windows-configuration window: it carries out a request when it is initialised,
// then shows the URL reservations, the certificate bindings (over the web services' store) and
// the family's services (over the service manager) on three pages. Without root the lists are
// read-only. Every change made from the window passes the checks the request passes.
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"
#include "application/ServiceControlManager.h"
#include "network/AdminConfigHttp.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QDialog;

class TFrameConfigAdminWindows : public QWidget
{
public:
    // AFichierConfigHttp: the store's file (empty: the system's).
    explicit TFrameConfigAdminWindows(QWidget* AParent, const QString& AFichierConfigHttp = {});
    ~TFrameConfigAdminWindows() override;

    // Whether the process may change the machine's settings (root); tests set theirs.
    static void DefinirAdministrateur(std::function<bool()> AAdministrateur);
    // Performs the request; true when a page remains to be shown.
    bool Initialiser(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions, IAttente* AAttente);
    void Actualiser();
    void ActualiserServices();
    bool FermetureAutorisee();
    // One notice kept at a time (kind 0 failure, 3 notice), shown once the event loop runs.
    void SignalerMessage(const QString& AMessage, uint8_t AGenre);

    // The page's actions, also run by its buttons.
    void ReserverPrefixe(const QString& APrefixe);
    void SupprimerReservationSelectionnee();
    // The rights of the selected reservation: "Écouter" (GX) and "Déléguer" (GW) for each account.
    void ModifierDroitsReservationSelectionnee();
    void CreerLiaisons();
    void SupprimerLiaisonSelectionnee();
    // A PEM file (certificate, then its key, in one file or AFichierCle) or a PKCS#12 file.
    void ImporterCertificat(const QString& AFichier, const QString& AMotDePasse, const QString& AFichierCle = {});
    void LancerServices();
    void ArreterServices();
    void SupprimerServices();

    // Where the questions and notices go; tests answer and record them.
    std::function<bool(const QString& AQuestion)> Confirmer;
    std::function<void(const QString& AMessage, uint8_t AGenre)> AfficherMessage;
    // The certificate chosen for a binding among the machine's "MY" store (empty: cancelled).
    std::function<QString(const QStringList& AChoix)> ChoisirCertificat;
    // The rights editor: the prefix and its rights with "GA" written "GXGW"; the rights as edited,
    // or empty when cancelled.
    std::function<QString(const QString& APrefixe, const QString& ASddl)> EditerDroits;

    bool Administrateur() const { return FAdministrateur; }
    const QList<TypeReservationUrl>& Reservations() const { return FReservations; }
    const QList<TypeLiaisonCertificat>& Liaisons() const { return FLiaisons; }
    const QList<TypeInfosServiceNT>& Services() const { return FServices; }
    TAdminConfigHttp& AdminConfigHttp() { return *FAdminConfigHttp; }

    QTabWidget* Onglets = nullptr;
    QWidget* OngletReservations = nullptr;
    QWidget* OngletLiaisons = nullptr;
    QWidget* OngletServices = nullptr;
    QLabel* LabelExplicationReservations = nullptr;
    QTableWidget* ListeReservations = nullptr;
    QLineEdit* EdNouveauPrefixe = nullptr;
    QPushButton* BtnReserver = nullptr;
    QPushButton* BtnSupprimerReservation = nullptr;
    QPushButton* BtnDroitsReservation = nullptr;
    QLabel* LabelExplicationLiaisons = nullptr;
    QSpinBox* EdPortTcp = nullptr;
    QCheckBox* cbHote = nullptr;
    QLineEdit* edHote = nullptr;
    QCheckBox* cbDefautIpV4 = nullptr;
    QCheckBox* cbDefautIpV6 = nullptr;
    QPushButton* BtnCreerLiaisons = nullptr;
    QPushButton* BtnAssistantImportCertificats = nullptr;
    QTableWidget* ListeLiaisons = nullptr;
    QPushButton* BtnSupprimerLiaison = nullptr;
    QPushButton* VWbsSkinButtonRefresh = nullptr;
    QTableWidget* ListeServices = nullptr;
    QLabel* LabelContenuDescription = nullptr;
    QLineEdit* EditExecutable = nullptr;
    QPushButton* BtnFermer = nullptr;
    QAction* ActionLancerService = nullptr;
    QAction* ActionArreterService = nullptr;
    QAction* ActionSupprimerService = nullptr;

protected:
    bool event(QEvent* AEvenement) override;

private:
    void ConstruireReservations();
    void ConstruireLiaisons();
    void ConstruireServices();
    void RemplirReservations();
    void RemplirLiaisons();
    void SelectionServicesChangee();
    void SurChangementTypesLiaisons();
    void ActionDeService(const TypeParamGestionServiceWindows& AService, bool AModeSilencieux, bool ASansMessageReussite);
    bool ChangerEtatService(const TypeInfosServiceNT& AService, uint32_t AEtat);
    QList<TypeInfosServiceNT> ServicesSelectionnes() const;
    void SelectionnerReservation(const QString& APrefixe);
    void Signaler(const std::exception& AException);

    std::unique_ptr<TAdminConfigHttp> FAdminConfigHttp;
    TypeParamConfigAdminWindows FParam;
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
    bool FAdministrateur = false;
    QList<TypeReservationUrl> FReservations;
    QStringList FDroitsReservations;
    QList<TypeLiaisonCertificat> FLiaisons;
    QList<TypeInfosServiceNT> FServices;
    QString FMessage;
    uint8_t FGenreMessage = 0;
    bool FMessageEnAttente = false;
};

// The window of the elevated copy (its main form), or shown modally in the console's process.
class TFicheConfigAdminWindows : public IFicheConfigAdminWindows
{
public:
    // AModale: the console's in-process window (a dialog over its owner).
    TFicheConfigAdminWindows(QWidget* AOwner, bool AModale, const QString& AFichierConfigHttp = {});
    ~TFicheConfigAdminWindows() override;

    QWidget* Fenetre() override;
    bool Preparer(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions, IAttente* AAttente) override;
    TFrameConfigAdminWindows* Frame() const { return FFrame; }

private:
    QDialog* FFenetre = nullptr;
    TFrameConfigAdminWindows* FFrame = nullptr;
};

// The console's in-process window: created over the owner, shown modally when the frame has a
// page to show, otherwise the notices of the initialisation only.
void AfficherConfigAdminWindowsDansProcessus(QWidget* AOwner, const TypeParamConfigAdminWindows& AParam,
                                             ISessionsClientsHttp* ASessions, IAttente* AAttente);
