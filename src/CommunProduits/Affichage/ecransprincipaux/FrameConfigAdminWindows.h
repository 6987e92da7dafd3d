#pragma once
// The body of the Windows-configuration window: it carries out a request when it is initialised,
// then shows the URL reservations, the certificate bindings (over the web services' store) and
// the family's services (over the service manager) on three pages of skinned lists. Without root
// the lists are read-only. Every change made from the window passes the checks the request passes.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "application/ServiceControlManager.h"
#include "network/AdminConfigHttp.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QLineEdit;
class QSpinBox;
class TVWButton;
class TVWCheckBox;
class TVWGroupBox;
class TVWLabel;
class TVWPageControl;
class TVWPopupMenu;
class TVWSkinListe;
class TVWPanelEdit;
struct ICertificat;
class TFrameConfigAdminWindows;

// The columns of the three lists: each draws its cell from the frame's rows, by its kind.
class TInfoColonneConfigAdminWindows : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneConfigAdminWindows(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe, int32_t AGenre,
                                   const QString& ANom, const QString& ATitre, int32_t ALargeur);
    // The text of the cell of row AIndex (from 0).
    virtual QString Texte(int32_t AIndex) const = 0;
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

    int32_t Genre() const { return FGenre; }

protected:
    // The ground of a cell not selected (clNone: the list's) and the colour of its text.
    virtual TColor Fond(int32_t) const { return clNone; }
    virtual TColor CouleurTexte(int32_t) const { return clNone; }
    // Drawn in the not-editable state.
    virtual bool CelluleNonEditable() const { return true; }
    int32_t IndexLigne(int32_t ARow) const;

    TFrameConfigAdminWindows* FFrame;
    int32_t FGenre;
    QString FTitre;
};

// "Préfixe d'URL" (0) and "Autorisations" (1); the creation line reserves, the rights cell edits.
class TInfoColonneReservation : public TInfoColonneConfigAdminWindows
{
public:
    TInfoColonneReservation(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe, int32_t AGenre);
    QString Texte(int32_t AIndex) const override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    bool EditableAvecProcedureEdition() override { return true; }

protected:
    TColor Fond(int32_t AIndex) const override;
    TColor CouleurTexte(int32_t AIndex) const override;
    // the rights open their editor
    bool CelluleNonEditable() const override { return FGenre == 0; }
};

// "Hôte" (0), "Port TCP" (1), "Certificat" (2); editing the certificate shows it.
class TInfoColonneLiaison : public TInfoColonneConfigAdminWindows
{
public:
    TInfoColonneLiaison(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe, int32_t AGenre);
    QString Texte(int32_t AIndex) const override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    bool EditableAvecProcedureEdition() override { return FGenre == 2; }

protected:
    // the certificate opens its viewer
    bool CelluleNonEditable() const override { return FGenre != 2; }
};

// "Nom" (0), "Version" (1), "État" (2), "Démarrage" (3); the state coloured by its value.
class TInfoColonneService : public TInfoColonneConfigAdminWindows
{
public:
    TInfoColonneService(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe, int32_t AGenre);
    QString Texte(int32_t AIndex) const override;

protected:
    TColor CouleurTexte(int32_t AIndex) const override;
};

class TFrameConfigAdminWindows : public TVWSkinFrame
{
    VW_CLASS(TFrameConfigAdminWindows, TVWSkinFrame)
public:
    // AFichierConfigHttp: the store's file (empty: the system's).
    explicit TFrameConfigAdminWindows(QWidget* AParent = nullptr, const QString& AFichierConfigHttp = {});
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

    // The page's actions, also run by its lists and buttons.
    void ReserverPrefixe(const QString& APrefixe);
    // The creation line: the prefix entered in place, reserved when the entry ends with Enter.
    void NouvelleReservation();
    void SupprimerReservationSelectionnee();
    // The rights of the selected reservation: "Écouter" (GX) and "Déléguer" (GW) for each account.
    void ModifierDroitsReservationSelectionnee();
    void CreerLiaisons();
    void SupprimerLiaisonSelectionnee();
    // The certificate of binding AIndex, found by its thumbprint in its store of the machine.
    void VoirCertificatLiaison(int32_t AIndex);
    // A PEM file (certificate, then its key, in one file or AFichierCle) or a PKCS#12 file.
    void ImporterCertificat(const QString& AFichier, const QString& AMotDePasse, const QString& AFichierCle = {});
    void LancerServices();
    void ArreterServices();
    void SupprimerServices();

    // The rows selected in a list, from 0, in row order.
    static QList<int32_t> LignesSelectionnees(const TVWSkinListe* AListe);
    // Selects row AIndex (from 0) alone; -1 clears the selection.
    static void SelectionnerLigne(TVWSkinListe* AListe, int32_t AIndex);
    // The cell's text (column by its number, from 1; row from 0), as drawn and as its hint.
    static QString TexteCellule(const TVWSkinListe* AListe, int32_t AColonne, int32_t AIndex);
    // The ghost text a drag of row AIndex carries.
    QString TexteFantome(const TVWSkinListe* AListe, int32_t AIndex) const;

    // Where the questions and notices go; tests answer and record them.
    std::function<bool(const QString& AQuestion)> Confirmer;
    std::function<void(const QString& AMessage, uint8_t AGenre)> AfficherMessage;
    // The certificate chosen for a binding among the machine's "MY" store (empty: cancelled).
    std::function<QString(const QStringList& AChoix)> ChoisirCertificat;
    // The rights editor: the prefix and its rights with "GA" written "GXGW"; the rights as edited,
    // or empty when cancelled.
    std::function<QString(const QString& APrefixe, const QString& ASddl)> EditerDroits;
    // The prefix entered on the creation line; false when the entry did not end with Enter.
    std::function<bool(QString& APrefixe)> SaisirPrefixe;
    // Shows a certificate found for a binding.
    std::function<void(ICertificat* ACertificat)> MontrerCertificat;

    bool Administrateur() const { return FAdministrateur; }
    const TypeParamConfigAdminWindows& Param() const { return FParam; }
    const QList<TypeReservationUrl>& Reservations() const { return FReservations; }
    const QStringList& DroitsReservations() const { return FDroitsReservations; }
    const QList<TypeLiaisonCertificat>& Liaisons() const { return FLiaisons; }
    const QList<TypeInfosServiceNT>& Services() const { return FServices; }
    TAdminConfigHttp& AdminConfigHttp() { return *FAdminConfigHttp; }

    TVWPageControl* Onglets = nullptr;
    QWidget* OngletReservations = nullptr;
    QWidget* OngletLiaisons = nullptr;
    QWidget* OngletServices = nullptr;
    TVWLabel* LabelExplicationReservations = nullptr;
    TVWSkinListe* ListeReservations = nullptr;
    TVWLabel* LabelExplicationLiaisons = nullptr;
    TVWGroupBox* GroupeCreationLiaisons = nullptr;
    QSpinBox* EdPortTcp = nullptr;
    TVWCheckBox* cbHote = nullptr;
    QLineEdit* edHote = nullptr;
    TVWCheckBox* cbDefautIpV4 = nullptr;
    TVWCheckBox* cbDefautIpV6 = nullptr;
    TVWButton* BtnCreerLiaisons = nullptr;
    TVWButton* BtnAssistantImportCertificats = nullptr;
    TVWSkinListe* ListeLiaisons = nullptr;
    TVWButton* VWbsSkinButtonRefresh = nullptr;
    TVWSkinListe* ListeServices = nullptr;
    TVWLabel* LabelContenuDescription = nullptr;
    TVWPanelEdit* EditExecutable = nullptr;
    TVWButton* BtnFermer = nullptr;
    QAction* ActionLancerService = nullptr;
    QAction* ActionArreterService = nullptr;
    QAction* ActionSupprimerService = nullptr;
    TVWPopupMenu* MenuServices = nullptr;

protected:
    bool event(QEvent* AEvenement) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void ConstruireReservations();
    void BtnFermerClick(QObject* ASender);
    void TypesLiaisonsClick(QObject* ASender);
    void BtnCreerLiaisonsClick(QObject* ASender);
    void BtnImportClick(QObject* ASender);
    void BtnActualiserClick(QObject* ASender);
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

// The window of the elevated copy (its main form): a plain window holding the frame, with the
// skin data of number 1; also modal in the console's process for the tests.
class TFicheConfigAdminWindows : public IFicheConfigAdminWindows
{
public:
    // AModale: a dialog over its owner.
    TFicheConfigAdminWindows(QWidget* AOwner, bool AModale, const QString& AFichierConfigHttp = {});
    ~TFicheConfigAdminWindows() override;

    QWidget* Fenetre() override;
    bool Preparer(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions, IAttente* AAttente) override;
    TFrameConfigAdminWindows* Frame() const { return FFrame; }

private:
    QDialog* FFenetre = nullptr;
    TFrameConfigAdminWindows* FFrame = nullptr;
};

// The skinned window the console shows in its own process (skin number 1), over the same frame.
class TFicheConfigAdminWindowsSkinnee : public TVWSkinForm
{
    VW_CLASS(TFicheConfigAdminWindowsSkinnee, TVWSkinForm)
public:
    explicit TFicheConfigAdminWindowsSkinnee(QObject* AOwner, const QString& AFichierConfigHttp = {});

    // The request's title as caption, then the frame's initialisation: true when it is to be shown.
    bool Initialiser(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions, IAttente* AAttente);
    TFrameConfigAdminWindows* Frame() const { return FFrame; }

protected:
    void keyReleaseEvent(QKeyEvent* AEvenement) override;

private:
    void SurFermeture(QObject* ASender, bool& AAccepter);

    TFrameConfigAdminWindows* FFrame = nullptr;
};

// The console's in-process window: created over the owner, shown modally when the frame has a
// page to show, otherwise the notices of the initialisation only.
void AfficherConfigAdminWindowsDansProcessus(QWidget* AOwner, const TypeParamConfigAdminWindows& AParam,
                                             ISessionsClientsHttp* ASessions, IAttente* AAttente);

// The fields of a certificate as the viewer lists them: name, value.
QList<QPair<QString, QString>> ChampsCertificat(ICertificat* ACertificat);
// The viewer: the fields in a read-only list, "Fermer"; made, or shown modally.
QDialog* CreerFicheCertificat(QWidget* AOwner, ICertificat* ACertificat);
void AfficherCertificat(QWidget* AOwner, ICertificat* ACertificat);
