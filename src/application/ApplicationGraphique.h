#pragma once
// The Qt application object of the programs with windows, and the application object they run in.
//
// TApplicationGraphique: every event goes through notify, which catches what an event handler or
// a slot throws: an exception must never unwind through Qt's event loop. A caught exception goes
// to the application's exception handler (OnException), or, without one, its message is shown;
// EAbort ends the operation silently.
//
// TApplicationCommuneGraphique: what every window needs before the first form exists (the
// message boxes, the image cache, the hint pause, the factories of the shared windows), the check
// that the product's data folder is writable, and the developers' structure spy on F11. The
// windowed modes' common object (TApplicationVelloriaVcl) already loads the icon font and installs
// the skin and hint managers.
#include "application/ApplicationCommuneVelloria.h"
#include "core/EnumSet.h"
#include "core/TypeInfo.h"
#include <QApplication>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

struct IGestionMessageSimple;
struct ISessionsClientsHttp;
struct IAttente;

class TApplicationGraphique : public QApplication
{
public:
    TApplicationGraphique(int& AArgc, char** AArgv);

    bool notify(QObject* ADestinataire, QEvent* AEvenement) override;

    using TGestionnaireException = std::function<void(QObject* ASender, const std::exception& AException)>;
    // The handler of the exceptions that reach the event loop; nil: the message is shown.
    static void SetOnException(TGestionnaireException AGestionnaire);
    // The handler in place, so that one who swaps it for a while can put it back.
    static TGestionnaireException OnException();
    static bool AvecOnException();

    // What notify does, on any Qt application: the event delivered by QApplication's own notify,
    // an exception handed to the handler. Never raises; an exception is answered false.
    static bool NotifierProtege(QApplication* AApplication, QObject* ADestinataire, QEvent* AEvenement);
    // Hands a caught exception to the handler (or shows it); never raises.
    static void TraiterExceptionApplication(QObject* ASender, const std::exception& AException);
};

// ---- The structure spy's parameters and factory -----------------------------------------------

VW_ENUM(TypeDrawingType, uint8_t, dtControls, dtMargins, dtControl, dtFindFormControls, dtFindTVControls, dtNone);

// Nine bytes, kept from one opening of the spy to the next.
struct TypeParametresF11
{
    std::array<bool, 5> CheckBoxDebugState{};
    bool ShowEfficiency = false;
    bool ShowPictures = false;
    bool ShowInvisibles = false;
    TypeDrawingType DrawingType = TypeDrawingType::dtControls;

    friend bool operator==(const TypeParametresF11&, const TypeParametresF11&) = default;
};

// Check boxes 0, 1 and 4 on, the three Show flags on, drawing of the controls.
void InitialiserParametresF11(TypeParametresF11& AParams);

// The spy, shown modally on the control under the mouse cursor by ShowInfos; its parameters are
// read back once it has closed.
class TInstanciateurF11
{
public:
    explicit TInstanciateurF11(const TypeParametresF11& AParams) : Params(AParams) {}
    virtual ~TInstanciateurF11() = default;
    virtual void ShowInfos() = 0;

    TypeParametresF11 Params;
};

using TFabriqueInstanciateurF11 = std::function<std::unique_ptr<TInstanciateurF11>(const TypeParametresF11& AParams)>;
// Filled by the developer tools; without a factory F11 opens nothing.
void DefinirFabriqueInstanciateurF11(TFabriqueInstanciateurF11 AFabrique);

// ---- Entry points that later layers fill ------------------------------------------------------

// The interactive assertion handler: installed while the graphical application runs.
struct TGestionAssertionsInteractive
{
    std::function<void()> Installer;
    std::function<void()> Retirer;
};
void DefinirGestionAssertionsInteractive(TGestionAssertionsInteractive AGestion);
void InstallerGestionAssertions();
void RetirerGestionAssertions();

VW_ENUM(TypeAffichageConfigAdminWindows, uint8_t, cawServeurHttp, cawServices);

VW_ENUM(TypeGenreActionServiceWindows, uint8_t, GASW_Aucune, GASW_Creation, GASW_CreationDemarrage, GASW_Suppression,
        GASW_SuppressionServicesWindowsVelloria, GASW_Demarrage, GASW_Arret);

// The service part of a request to the Windows-configuration mode.
struct TypeParamGestionServiceWindows
{
    TypeGenreActionServiceWindows Action = TypeGenreActionServiceWindows::GASW_Aucune;
    QString NomApplication;
    QString Identifiant;
    QString Titre;
    QString Description;
    QString Executable;
    QString LigneDeCommande;
    QString CritereTitre;
    QStringList Dependances;

    friend bool operator==(const TypeParamGestionServiceWindows&, const TypeParamGestionServiceWindows&) = default;
};

// A request to the Windows-configuration mode.
struct TypeParamConfigAdminWindows
{
    bool ModeSilencieux = false;
    bool SansMessageReussite = false;
    EnumSet<TypeAffichageConfigAdminWindows> Affichages;
    QString Titre;
    bool SignalementSvcMiseAJour = false;
    QString DossierConfig;
    bool ChangerConfigHttpSysteme = false;
    QString UrlAReserver;
    QString FiltreReservations;
    QString HotePourLiaisonSni;
    TypeParamGestionServiceWindows ServiceWindows;

    friend bool operator==(const TypeParamConfigAdminWindows&, const TypeParamConfigAdminWindows&) = default;
};

// The request's text form, the only channel between the console and its elevated copy: 20
// elements, each followed by ";", semicolons and backslashes escaped by a backslash.
QString ParamConfigAdminWindowsVersChaine(const TypeParamConfigAdminWindows& AParam);
// Raises "Paramètre incorrect" (element count, signature, display set), "Chaîne de caractères
// tronquée" (a last element without its ";") or the conversion error of a Boolean or of the
// display set. An unknown action name is kept as the value 255, which no operation matches.
TypeParamConfigAdminWindows ChaineVersParamConfigAdminWindows(const QString& AChaine);

// Runs the configuration mode (elevated, in another process) and returns once it has ended;
// ASessions: the caller's HTTP client sessions, or nil.
using TLanceurConfigAdminWindows =
    std::function<void(QWidget* AParent, const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions)>;
void DefinirLanceurConfigAdminWindows(TLanceurConfigAdminWindows ALanceur);
// Without a launcher nothing runs: the caller finds the situation unchanged.
void LancerConfigAdminWindows(QWidget* AParent, const TypeParamConfigAdminWindows& AParam,
                              ISessionsClientsHttp* ASessions);

// The launcher of this program: when the process is not root, a copy of the executable runs the
// request through pkexec, which shows the system's authentication prompt; the console waits for
// it, its main loop served through the wait service. The copy's standard input is a pipe held
// here: one byte on it, or its end when this process dies, stops the copy. Root already, or an
// elevation that failed or was refused (pkexec ends with 126 or 127): the window is shown in
// this process, where without root the lists are read-only.
struct TOptionsLanceurConfigAdminWindows
{
    QString Pkexec = QStringLiteral("pkexec");   // looked up in PATH
    QString Executable;                          // empty: this program's own file
    std::function<bool()> EstAdministrateur;     // empty: an effective user id of 0
    // Whether this process holds an update-service client (that library lies above this one).
    std::function<bool()> ClientSvcMajEnregistre;
    // Whether exactly Shift+Ctrl is held, no mouse button (empty: the keyboard's state now).
    std::function<bool()> ShiftCtrlSeuls;
    // Shows the window in this process; nil: nothing is shown.
    std::function<void(QWidget* AParent, const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions,
                       IAttente* AAttente)>
        AfficherDansProcessus;
};
TLanceurConfigAdminWindows CreerLanceurConfigAdminWindows(TOptionsLanceurConfigAdminWindows AOptions);
// pkexec's arguments: the executable, "CONFIG_ADMIN_WINDOWS" and the request's text, one each.
QStringList ArgumentsLanceurConfigAdminWindows(const QString& AExecutable, const TypeParamConfigAdminWindows& AParam);
// The byte that asks the elevated copy to stop.
inline constexpr char OctetArretConfigAdminWindows = 'S';

// The service requests of a server, each carried out by the elevated copy without a window
// (Shift+Ctrl held shows both pages). The creation raises "Chemin de l'exécutable du service
// Windows non renseigné" without an executable, before anything is started.
struct IParametresServicesNT;
void GererServiceWindows(TypeGenreActionServiceWindows AAction, IParametresServicesNT* AParametres,
                         const QString& ANomApplication, bool AModeSilencieux, bool ASansMessageReussite);
void CreerServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                         bool ASansMessageReussite, bool ADemarrer);
void SupprimerServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                             bool ASansMessageReussite);
void SupprimerServiceWindowsParIdentifiant(const QString& AIdentifiant, bool AModeSilencieux, bool ASansMessageReussite);
void DemarrerServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                            bool ASansMessageReussite);
void DemarrerServiceWindowsParIdentifiant(const QString& AIdentifiant, bool AModeSilencieux, bool ASansMessageReussite);
void ArreterServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                           bool ASansMessageReussite);
void ArreterServiceWindowsParIdentifiant(const QString& AIdentifiant, bool AModeSilencieux, bool ASansMessageReussite);

// ---- The application object -------------------------------------------------------------------

// The shared windows that lower layers open without knowing their classes, in the order the
// application object creates them.
VW_ENUM(TypeInstanciateurPartage, uint8_t, ipTVDebugger, ipMemoDebugger, ipFicheChoixColonne, ipSpellRichEditDialog,
        ipStatistiquesListe, ipVisuTableAff, ipToast);

// What the display layers, above this one, give the graphical application object.
struct TPiecesGraphiques
{
    struct TInstanciateur
    {
        TGUID Interface{};
        std::function<RefPtr<IInterface>()> Creer;   // nil: that window is not in the program
    };
    // The skinned simple-message service, first entry of the message-service stack.
    std::function<RefPtr<IGestionMessageSimple>()> CreerServiceMessages;
    std::array<TInstanciateur, TraitsEnum<TypeInstanciateurPartage>::Nombre> Instanciateurs;
    // Lets the spell-checking inputs check spelling.
    std::function<void()> AutoriserCorrection;
};

class TApplicationCommuneGraphique : public TApplicationCommuneVelloria
{
    VW_CLASS(TApplicationCommuneGraphique, TApplicationCommuneVelloria)
public:
    TApplicationCommuneGraphique(IInformationApplication* AInformation, IContexteExecution* AContexteExecution,
                                 bool AOrdreStrictSuppressions = false);

    // Before Execute.
    void DefinirPieces(TPiecesGraphiques APieces) { FPieces = std::move(APieces); }
    void DefinirInstanciateur(TypeInstanciateurPartage AGenre, const TGUID& AInterface,
                              std::function<RefPtr<IInterface>()> ACreer);

    const TypeParametresF11& ParametresF11() const { return FParams; }
    bool EspionOuvert() const { return FInstanciateurF11 != nullptr; }

    // The hint stays until the pointer leaves its control.
    static constexpr int32_t PauseMasquageBulles = 2147483647;

protected:
    // Raises "Droits insuffisants" when the data folder stays read-only.
    void Initialiser() override;
    void Finaliser() override;
    // Opens the structure spy on the release of F11.
    void SurMessageApplication(QObject* ADestinataire, QEvent* AEvenement, bool& ATraite) override;

    // The product level of the common application-data folder.
    QString DossierDonneesProduit();
    void VerifierDroitsDossierDonnees();

private:
    std::unique_ptr<TInstanciateurF11> FInstanciateurF11;   // while the spy is open
    TypeParametresF11 FParams;
    TPiecesGraphiques FPieces;
    QList<TGUID> FInstanciateursEnregistres;
};
