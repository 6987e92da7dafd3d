/*
 * Keeps exceptions out of a Qt event loop, and carries requests for administrator work, such as
 * service operations or folder rights, to the code that performs them. An exception that leaves an
 * event handler goes to one process-wide handler, or is shown as a message. A request goes through
 * LancerConfigAdminWindows to the installed launcher, which runs it in this process or passes it
 * as one string to a copy started through pkexec. The application object registers its shared
 * pieces as extensions in Initialiser and withdraws them in Finaliser, so the pieces must be set
 * before Initialiser runs.
 */
#include "application/ApplicationGraphique.h"

#include "application/ApplicationVelloriaVcl.h"
#include "application/FichePrincipale.h"
#include "application/ParametresServiceNT.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "core/Diagnostic.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/File.h"
#include "core/text/UtilitairesChaines.h"
#include "platform/HostInfo.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>

// VerifierDroitsDossierDonnees joins this text and the next into one question, in this order; the
// %s takes the folder.
VW_RESOURCESTRING(SDroitsEcritureDossier, "Vous devez avoir les droits en écriture sur le dossier \"%s\" pour continuer.");
VW_RESOURCESTRING(SCorrigerDroitsDossier, "Voulez-vous corriger les droits sur ce dossier en tant qu'administrateur Windows ?");
VW_RESOURCESTRING(SDroitsInsuffisantsDossier, "Droits insuffisants");
VW_RESOURCESTRING(STitreAttributionDroits, "Attribution des droits");
// One message covers a wrong number of elements, a wrong signature and an out-of-range display
// mask.
VW_RESOURCESTRING(SParametreConfigAdminWindowsIncorrect, "Paramètre incorrect");
VW_RESOURCESTRING(SValeurNonBooleenne, "'%s' n'est pas une valeur booléenne correcte");
VW_RESOURCESTRING(SValeurNonHexadecimale, "'%s' n'est pas une valeur entière correcte");
VW_RESOURCESTRING(STitreGestionServicesWindows, "Gestion des services Windows");
VW_RESOURCESTRING(SExecutableServiceNonRenseigne, "Chemin de l'exécutable du service Windows non renseigné");

namespace {

// The single handler shared by the whole process, built on first use, so that it can be set before
// an application object exists.
TApplicationGraphique::TGestionnaireException& GestionnaireException()
{
    static TApplicationGraphique::TGestionnaireException g;
    return g;
}

} // namespace

TApplicationGraphique::TApplicationGraphique(int& AArgc, char** AArgv) : QApplication(AArgc, AArgv)
{
}

// Qt sends its events through here, which makes it the one place where an exception from a widget
// or an object can be stopped.
bool TApplicationGraphique::notify(QObject* ADestinataire, QEvent* AEvenement)
{
    return NotifierProtege(this, ADestinataire, AEvenement);
}

void TApplicationGraphique::SetOnException(TGestionnaireException AGestionnaire)
{
    GestionnaireException() = std::move(AGestionnaire);
}

TApplicationGraphique::TGestionnaireException TApplicationGraphique::OnException()
{
    return GestionnaireException();
}

bool TApplicationGraphique::AvecOnException()
{
    return bool(GestionnaireException());
}

bool TApplicationGraphique::NotifierProtege(QApplication* AApplication, QObject* ADestinataire, QEvent* AEvenement)
{
    try {
        // The qualified name calls Qt's own version directly; a virtual call would come back to
        // the override above and recurse without end.
        return AApplication->QApplication::notify(ADestinataire, AEvenement);
    } catch (const EAbort&) {
        // EAbort is a silent cancellation: nothing is shown, and the event is answered as not
        // handled. Its clause precedes the general one, which would otherwise take it.
        return false;
    } catch (const std::exception& e) {
        TraiterExceptionApplication(ADestinataire, e);
        return false;
    } catch (...) {
        // Something thrown that is not a std::exception has no text to read, so an Exception is
        // made for the handler to receive.
        TraiterExceptionApplication(ADestinataire, Exception(QStringLiteral("Exception inconnue")));
        return false;
    }
}

void TApplicationGraphique::TraiterExceptionApplication(QObject* ASender, const std::exception& AException)
{
    // Tested again for callers that come here without passing through NotifierProtege.
    if (dynamic_cast<const EAbort*>(&AException)) return;
    // a copy: the handler may be replaced while it runs (its object going away)
    const TGestionnaireException gestionnaire = GestionnaireException();
    try {
        if (gestionnaire) {
            gestionnaire(ASender, AException);
        } else {
            // With no handler installed the text is shown directly; an exception with an empty
            // text shows nothing.
            const QString message = TexteException(AException);
            if (!message.isEmpty()) AfficherMessageApplication(message);
        }
    } catch (const std::exception& e) {
        // the handler's own failure must not reach the event loop either
        SignalerExceptionIgnoree(QStringLiteral("OnException"), TexteException(e));
    } catch (...) {
        SignalerExceptionIgnoree(QStringLiteral("OnException"), QStringLiteral("Exception inconnue"));
    }
}

// ---- Entry points ------------------------------------------------------------------------------

namespace {

// This accessor and the two after it each hold one process-wide hook, empty until its Definir
// function is called. The code that uses them accepts an empty hook.
TFabriqueInstanciateurF11& FabriqueF11()
{
    static TFabriqueInstanciateurF11 f;
    return f;
}

TGestionAssertionsInteractive& GestionAssertions()
{
    static TGestionAssertionsInteractive g;
    return g;
}

TLanceurConfigAdminWindows& LanceurConfig()
{
    static TLanceurConfigAdminWindows l;
    return l;
}

} // namespace

// Starting values for the F11 spy. Initialiser applies them once; after that,
// SurMessageApplication keeps what the user changed from one opening to the next.
void InitialiserParametresF11(TypeParametresF11& AParams)
{
    AParams.CheckBoxDebugState = {true, true, false, false, true};
    AParams.ShowEfficiency = true;
    AParams.ShowPictures = true;
    AParams.ShowInvisibles = true;
    AParams.DrawingType = TypeDrawingType::dtControls;
}

void DefinirFabriqueInstanciateurF11(TFabriqueInstanciateurF11 AFabrique)
{
    FabriqueF11() = std::move(AFabrique);
}

void DefinirGestionAssertionsInteractive(TGestionAssertionsInteractive AGestion)
{
    GestionAssertions() = std::move(AGestion);
}

// Called by Initialiser, with RetirerGestionAssertions as its counterpart in Finaliser; each does
// nothing when its hook was not supplied.
void InstallerGestionAssertions()
{
    if (GestionAssertions().Installer) GestionAssertions().Installer();
}

void RetirerGestionAssertions()
{
    if (GestionAssertions().Retirer) GestionAssertions().Retirer();
}

void DefinirLanceurConfigAdminWindows(TLanceurConfigAdminWindows ALanceur)
{
    LanceurConfig() = std::move(ALanceur);
}

// Without an installed launcher the request is dropped silently. Nothing is returned either, so a
// caller that needs the outcome must check it itself, as VerifierDroitsDossierDonnees does.
void LancerConfigAdminWindows(QWidget* AParent, const TypeParamConfigAdminWindows& AParam,
                              ISessionsClientsHttp* ASessions)
{
    // a copy: the launcher may be replaced while the mode runs
    const TLanceurConfigAdminWindows lanceur = LanceurConfig();
    if (lanceur) lanceur(AParent, AParam, ASessions);
}

// ---- The request's text form -------------------------------------------------------------------

namespace {

// The writer's array and the reader's indexes 0 to 19 both depend on this count and on the order
// of the elements; a change on one side must be made on the other.
constexpr int32_t NombreElementsConfigAdminWindows = 20;
// First element of the text. The reader rejects a request that begins with anything else, before
// it converts a single value.
const QString SignatureConfigAdminWindows = QStringLiteral("CAW3");

// True is written as -1, which LireBooleen reads back as a number other than zero.
QString Booleen(bool AValeur)
{
    return AValeur ? QStringLiteral("-1") : QStringLiteral("0");
}

// A number (zero false) or "True"/"False" in any case.
bool LireBooleen(const QString& ATexte)
{
    bool ok = false;
    // Numbers are tried first: "-1" and "0.5" are true, "0" is false. An empty text is neither a
    // number nor a word, and ends in the exception.
    const double n = ATexte.toDouble(&ok);
    if (ok) return n != 0;
    if (ATexte.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (ATexte.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    throw EConvertError(Format(LoadResString(SValeurNonBooleenne), {ATexte}));
}

uint32_t LireHexa(const QString& ATexte)
{
    bool ok = false;
    // An empty or signed text skips the conversion and leaves ok false, so it is refused like a
    // bad digit. "1F" gives 31; a value beyond 32 bits is refused too.
    const uint32_t n = ATexte.isEmpty() || ATexte.startsWith(u'-') || ATexte.startsWith(u'+') ? 0 : ATexte.toUInt(&ok, 16);
    if (!ok) throw EConvertError(Format(LoadResString(SValeurNonHexadecimale), {QStringLiteral("$") + ATexte}));
    return n;
}

} // namespace

QString ParamConfigAdminWindowsVersChaine(const TypeParamConfigAdminWindows& AParam)
{
    const TypeParamGestionServiceWindows& s = AParam.ServiceWindows;
    uint32_t affichages = 0;
    // One bit per display, at the position of its enum value. With values 0 and 1 present the mask
    // is 3, written as "03".
    for (const TypeAffichageConfigAdminWindows a : AParam.Affichages.Valeurs()) affichages |= 1u << uint32_t(a);
    // The dependencies are joined on their own, then enter the outer join as a single element; the
    // reader therefore splits twice, with the same separator and escape character.
    const QList<QString> dependances(s.Dependances.begin(), s.Dependances.end());
    const QString elements[NombreElementsConfigAdminWindows] = {
        SignatureConfigAdminWindows,
        Booleen(AParam.ModeSilencieux),
        Booleen(AParam.SansMessageReussite),
        QStringLiteral("%1").arg(affichages, 2, 16, QLatin1Char('0')).toUpper(),
        AParam.Titre,
        Booleen(AParam.SignalementSvcMiseAJour),
        AParam.DossierConfig,
        Booleen(AParam.ChangerConfigHttpSysteme),
        AParam.UrlAReserver,
        AParam.FiltreReservations,
        AParam.HotePourLiaisonSni,
        NomValeur(s.Action),
        s.NomApplication,
        s.Identifiant,
        s.Titre,
        s.Description,
        s.Executable,
        s.LigneDeCommande,
        s.CritereTitre,
        JoindreAvecEchappement(std::span<const QString>(dependances.constData(), size_t(dependances.size())), u';', u'\\'),
    };
    return JoindreAvecEchappement(std::span<const QString>(elements), u';', u'\\');
}

TypeParamConfigAdminWindows ChaineVersParamConfigAdminWindows(const QString& AChaine)
{
    // The count is tested before the signature, because e[0] may not exist in an empty list. Past
    // this test, the indexes up to 19 are valid.
    const TArray<QString> e = DecouperAvecEchappement(AChaine, u';', u'\\');
    if (e.Length() != NombreElementsConfigAdminWindows || e[0] != SignatureConfigAdminWindows)
        throw Exception(LoadResString(SParametreConfigAdminWindowsIncorrect));
    TypeParamConfigAdminWindows r;
    r.ModeSilencieux = LireBooleen(e[1]);
    r.SansMessageReussite = LireBooleen(e[2]);
    const uint32_t affichages = LireHexa(e[3]);
    // Two displays are known, so 3 is the largest mask; "04" would carry a bit that stands for
    // nothing here and is refused rather than ignored.
    if (affichages > 3) throw Exception(LoadResString(SParametreConfigAdminWindowsIncorrect));
    // Bits 0 and 1 must match the enum positions used by the writer. A mask of 2 includes
    // cawServices alone.
    if (affichages & 1u) r.Affichages.Inclure(TypeAffichageConfigAdminWindows::cawServeurHttp);
    if (affichages & 2u) r.Affichages.Inclure(TypeAffichageConfigAdminWindows::cawServices);
    r.Titre = e[4];
    r.SignalementSvcMiseAJour = LireBooleen(e[5]);
    r.DossierConfig = e[6];
    r.ChangerConfigHttpSysteme = LireBooleen(e[7]);
    r.UrlAReserver = e[8];
    r.FiltreReservations = e[9];
    r.HotePourLiaisonSni = e[10];
    TypeParamGestionServiceWindows& s = r.ServiceWindows;
    // an unknown name is no operation: the frame reports it
    if (!ValeurParNom(e[11], s.Action)) s.Action = static_cast<TypeGenreActionServiceWindows>(255);
    s.NomApplication = e[12];
    s.Identifiant = e[13];
    s.Titre = e[14];
    s.Description = e[15];
    s.Executable = e[16];
    s.LigneDeCommande = e[17];
    s.CritereTitre = e[18];
    for (const QString& d : DecouperAvecEchappement(e[19], u';', u'\\')) s.Dependances.append(d);
    return r;
}

// ---- The launcher --------------------------------------------------------------------------------

QStringList ArgumentsLanceurConfigAdminWindows(const QString& AExecutable, const TypeParamConfigAdminWindows& AParam)
{
    // one argument each, never through a shell: the request's quotes and blanks cross unchanged
    return {AExecutable, QStringLiteral("CONFIG_ADMIN_WINDOWS"), ParamConfigAdminWindowsVersChaine(AParam)};
}

namespace {

// Reached when the copy has ended, or when this application stops.
class TConditionFinCopieElevee : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFinCopieElevee, TObjetInterfacable)
public:
    explicit TConditionFinCopieElevee(QProcess* AProcessus) : inherited(true), FProcessus(AProcessus) {}
    bool EstAtteinte(bool AArretEnCours, bool) override
    {
        // Records that the wait ended because of the stop, which the return value alone does not
        // tell apart from the copy's own end.
        if (AArretEnCours) FArret = true;
        // A zero wait returns at once but lets QProcess notice an end that its state does not show
        // yet.
        return AArretEnCours || FProcessus->state() == QProcess::NotRunning || FProcessus->waitForFinished(0);
    }
    bool Arret() const { return FArret; }

private:
    // Borrowed: the QProcess is a local of LancerCopieElevee, declared outside the block that
    // holds the condition, so it outlives it.
    QProcess* FProcessus;
    bool FArret = false;
};

// pkexec: 126 the prompt was dismissed, 127 not authorised (or no agent).
bool ElevationRefusee(int ACode)
{
    return ACode == 126 || ACode == 127;
}

// True when the copy ran to its end; false when it could not start or was not authorised.
bool LancerCopieElevee(const TOptionsLanceurConfigAdminWindows& AOptions, QWidget* AParent,
                       const TypeParamConfigAdminWindows& AParam, IAttente* AAttente)
{
    // A name with a slash is taken as a path, any other is searched for in PATH. Not found means
    // false, and the launcher then handles the request in this process.
    const QString pkexec = AOptions.Pkexec.contains(u'/') ? AOptions.Pkexec : QStandardPaths::findExecutable(AOptions.Pkexec);
    if (pkexec.isEmpty()) return false;
    // By default the elevated copy is this same program, started in its administration mode.
    const QString executable =
        AOptions.Executable.isEmpty() ? QCoreApplication::applicationFilePath() : AOptions.Executable;
    QProcess processus;
    processus.setProgram(pkexec);
    processus.setArguments(ArgumentsLanceurConfigAdminWindows(executable, AParam));
    // the copy's output is the user's terminal, as a program started from it
    processus.setProcessChannelMode(QProcess::ForwardedChannels);
    // standard input stays a pipe held here: the stop byte, or its end if this process dies
    processus.start(QIODevice::ReadWrite);
    // No time limit on the start itself; false means that pkexec could not be run at all.
    if (!processus.waitForStarted(-1)) return false;
    // the owner's window must exist for the main-loop wait; otherwise the thread blocks
    IAttente* attente = AParent && AParent->testAttribute(Qt::WA_WState_Created) ? AAttente : nullptr;
    if (attente) {
        const RefPtr<TConditionFinCopieElevee> condition(NewObject<TConditionFinCopieElevee>(&processus));
        attente->Attendre(condition.Get(), 50);
        // The condition is met by the copy's end or by the stop, so a copy still running here
        // means that the application is stopping.
        if (processus.state() != QProcess::NotRunning) {
            // the console is closing: the copy ends too
            processus.write(&OctetArretConfigAdminWindows, 1);
            processus.closeWriteChannel();
            // The copy gets five seconds to react to the byte or to the closed input before it is
            // killed.
            if (!processus.waitForFinished(5000)) {
                processus.kill();
                processus.waitForFinished(1000);
            }
            // Thrown rather than returned: false would send the launcher on to the in-process
            // path, and true would report a request carried through.
            throw CreerExceptionArretApplication();
        }
    } else {
        // With no window or no wait service, this thread blocks until the copy ends, however long
        // the user takes.
        processus.waitForFinished(-1);
    }
    // Just these two codes mean that the request was not carried out. Any other end, a crash
    // included, counts as run, so the launcher does not repeat the work here.
    if (processus.exitStatus() == QProcess::NormalExit && ElevationRefusee(processus.exitCode())) return false;
    return true;
}

} // namespace

// The options move into the returned function, so the launcher stays usable after its creator's
// variables are gone. Each option left empty falls back to the real system state.
TLanceurConfigAdminWindows CreerLanceurConfigAdminWindows(TOptionsLanceurConfigAdminWindows AOptions)
{
    return [options = std::move(AOptions)](QWidget* AParent, const TypeParamConfigAdminWindows& AParam,
                                           ISessionsClientsHttp* ASessions) {
        RefPtr<IAttente> attente;
        // Without a registered wait service the pointer stays null, and LancerCopieElevee then
        // waits by blocking.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(attente);
        TypeParamConfigAdminWindows param = AParam;
        // whatever the caller set: the copy registers an update-service client only when this
        // process has one
        param.SignalementSvcMiseAJour = options.ClientSvcMajEnregistre && options.ClientSvcMajEnregistre();
        // Equality, not a mask: Shift and Ctrl together with no other modifier and no mouse
        // button. Adding Alt, for example, leaves the caller's displays unchanged.
        const bool shiftCtrl = options.ShiftCtrlSeuls ? options.ShiftCtrlSeuls()
                                                      : QGuiApplication::queryKeyboardModifiers() ==
                                                                (Qt::ShiftModifier | Qt::ControlModifier) &&
                                                            QGuiApplication::mouseButtons() == Qt::NoButton;
        if (shiftCtrl)
            param.Affichages = {TypeAffichageConfigAdminWindows::cawServeurHttp, TypeAffichageConfigAdminWindows::cawServices};
        const bool administrateur = options.EstAdministrateur ? options.EstAdministrateur() : HostInfo::IsSuperUser();
        // An administrator skips the copy. For anyone else, a copy that ran ends the work here,
        // while one that was refused or could not start falls through to the display in this
        // process.
        if (!administrateur && LancerCopieElevee(options, AParent, param, attente.Get())) return;
        if (options.AfficherDansProcessus) options.AfficherDansProcessus(AParent, param, ASessions, attente.Get());
    };
}

// ---- The service requests ------------------------------------------------------------------------

void GererServiceWindows(TypeGenreActionServiceWindows AAction, IParametresServicesNT* AParametres,
                         const QString& ANomApplication, bool AModeSilencieux, bool ASansMessageReussite)
{
    TypeParamConfigAdminWindows param;
    param.ModeSilencieux = AModeSilencieux;
    param.SansMessageReussite = ASansMessageReussite;
    param.Titre = LoadResString(STitreGestionServicesWindows);
    TypeParamGestionServiceWindows& s = param.ServiceWindows;
    s.Action = AAction;
    s.NomApplication = ANomApplication;
    // Without parameters the service fields stay empty; a creation then fails on its missing
    // executable, while the other actions go on with the application name alone.
    if (AParametres) {
        s.Identifiant = AParametres->GetIdentifiant();
        s.Titre = AParametres->GetTitre();
        s.Description = AParametres->GetDescription();
        s.Executable = AParametres->GetExecutable();
        s.LigneDeCommande = AParametres->GetParametresLigneDeCommande();
        s.Dependances = AParametres->GetDependances();
    }
    // Checked before the launch, so that the user is not asked for a password for a creation that
    // has no executable.
    if ((AAction == TypeGenreActionServiceWindows::GASW_Creation ||
         AAction == TypeGenreActionServiceWindows::GASW_CreationDemarrage) &&
        s.Executable.isEmpty())
        throw Exception(LoadResString(SExecutableServiceNonRenseigne));
    LancerConfigAdminWindows(FichePrincipale(), param, nullptr);
}

namespace {

// For callers that know nothing but the service's identifier: it wraps it in the interface that
// GererServiceWindows reads.
RefPtr<IParametresServicesNT> ParametresParIdentifiant(const QString& AIdentifiant)
{
    return RefPtr<IParametresServicesNT>(NewObject<TParametresServiceNTStd>(nullptr, AIdentifiant));
}

} // namespace

void CreerServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                         bool ASansMessageReussite, bool ADemarrer)
{
    // Creating and starting is one action of its own, so both steps travel in a single request and
    // not in two elevated runs.
    GererServiceWindows(ADemarrer ? TypeGenreActionServiceWindows::GASW_CreationDemarrage
                                  : TypeGenreActionServiceWindows::GASW_Creation,
                        AParametres, ANomApplication, AModeSilencieux, ASansMessageReussite);
}

void SupprimerServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                             bool ASansMessageReussite)
{
    GererServiceWindows(TypeGenreActionServiceWindows::GASW_Suppression, AParametres, ANomApplication, AModeSilencieux,
                        ASansMessageReussite);
}

void SupprimerServiceWindowsParIdentifiant(const QString& AIdentifiant, bool AModeSilencieux, bool ASansMessageReussite)
{
    // The temporary RefPtr lives until the end of this statement, which keeps the raw pointer from
    // Get valid for the whole call. The start and stop variants rely on the same thing.
    SupprimerServiceWindows(ParametresParIdentifiant(AIdentifiant).Get(), QString(), AModeSilencieux, ASansMessageReussite);
}

void DemarrerServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                            bool ASansMessageReussite)
{
    GererServiceWindows(TypeGenreActionServiceWindows::GASW_Demarrage, AParametres, ANomApplication, AModeSilencieux,
                        ASansMessageReussite);
}

void DemarrerServiceWindowsParIdentifiant(const QString& AIdentifiant, bool AModeSilencieux, bool ASansMessageReussite)
{
    DemarrerServiceWindows(ParametresParIdentifiant(AIdentifiant).Get(), QString(), AModeSilencieux, ASansMessageReussite);
}

void ArreterServiceWindows(IParametresServicesNT* AParametres, const QString& ANomApplication, bool AModeSilencieux,
                           bool ASansMessageReussite)
{
    GererServiceWindows(TypeGenreActionServiceWindows::GASW_Arret, AParametres, ANomApplication, AModeSilencieux,
                        ASansMessageReussite);
}

void ArreterServiceWindowsParIdentifiant(const QString& AIdentifiant, bool AModeSilencieux, bool ASansMessageReussite)
{
    ArreterServiceWindows(ParametresParIdentifiant(AIdentifiant).Get(), QString(), AModeSilencieux, ASansMessageReussite);
}

// ---- The application object -------------------------------------------------------------------

TApplicationCommuneGraphique::TApplicationCommuneGraphique(IInformationApplication* AInformation,
                                                           IContexteExecution* AContexteExecution,
                                                           bool AOrdreStrictSuppressions)
    : inherited(AInformation, AContexteExecution, AOrdreStrictSuppressions)
{
}

// One slot per kind, so a second definition replaces the first. Initialiser reads the slots once,
// and a later change has no effect on what is registered.
void TApplicationCommuneGraphique::DefinirInstanciateur(TypeInstanciateurPartage AGenre, const TGUID& AInterface,
                                                        std::function<RefPtr<IInterface>()> ACreer)
{
    FPieces.Instanciateurs[size_t(AGenre)] = {AInterface, std::move(ACreer)};
}

void TApplicationCommuneGraphique::Initialiser()
{
    // the icon font: loaded by the windowed modes' Initialiser, before any form
    InitialiserParametresF11(FParams);
    // Registered before the inherited call, so that messages are available while the base
    // initialises. Finaliser keeps the symmetry by removing it after the inherited part.
    if (FPieces.CreerServiceMessages) {
        const RefPtr<IGestionMessageSimple> service = FPieces.CreerServiceMessages();
        const RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(service.Get()));
        AjouterExtension(IPileGestionMessageSimple::IID, pile.Get());
    }
    // the skin manager and the hint manager come with the windowed modes' Initialiser
    inherited::Initialiser();
    const RefPtr<IGestionCacheImages> images(NewObject<TGestionCacheImages>(0, false));
    AjouterExtension(IGestionCacheImages::IID, images.Get());
    // Walks the kinds in enum order, which is also the order of registration. A slot without a
    // creator is skipped.
    for (int32_t i = 0; i < TraitsEnum<TypeInstanciateurPartage>::Nombre; ++i) {
        const auto genre = TypeInstanciateurPartage(i);
        // the spelling inputs may check once their dialog and the windows before it exist
        if (genre == TypeInstanciateurPartage::ipVisuTableAff && FPieces.AutoriserCorrection) FPieces.AutoriserCorrection();
        const TPiecesGraphiques::TInstanciateur& instanciateur = FPieces.Instanciateurs[size_t(i)];
        if (!instanciateur.Creer) continue;
        const RefPtr<IInterface> objet = instanciateur.Creer();
        AjouterExtension(instanciateur.Interface, objet.Get());
        // Keeps what was really registered, so that Finaliser does not withdraw the interface of
        // an empty slot.
        FInstanciateursEnregistres.append(instanciateur.Interface);
    }
    InstallerGestionAssertions();
    if (THintManager* bulles = GestionnaireBulles()) bulles->SetPauseMasquage(PauseMasquageBulles);
    // Last, because it may ask the user a question and launch the administration mode, and an
    // exception from it stops the initialisation.
    VerifierDroitsDossierDonnees();
}

void TApplicationCommuneGraphique::Finaliser()
{
    // the hints go with the windowed modes' Finaliser, after the image cache
    while (!FInstanciateursEnregistres.isEmpty()) SupprimerExtension(FInstanciateursEnregistres.takeLast());
    SupprimerExtension(IGestionCacheImages::IID);
    inherited::Finaliser();
    SupprimerExtension(IPileGestionMessageSimple::IID);
    RetirerGestionAssertions();
}

QString TApplicationCommuneGraphique::DossierDonneesProduit()
{
    return GetDossierSpecial()->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                           TypeNiveauDossierSpecial::NDS_Produit, 0, QString());
}

void TApplicationCommuneGraphique::VerifierDroitsDossierDonnees()
{
    // No silent widening of the folder's rights: the user is asked, and the elevated mode only
    // gives the folder its documented owner group and mode.
    const QString dossier = DossierDonneesProduit();
    // The usual case ends here, without a question.
    if (TFile::DroitReelDEcrireDansRepertoire(dossier)) return;
    const QString question = Format(LoadResString(SDroitsEcritureDossier), {dossier}) + QStringLiteral("\r\n")
                             + LoadResString(SCorrigerDroitsDossier);
    if (MessageConfirmation(question, QString()) == mrYes) {
        TypeParamConfigAdminWindows requete;
        requete.Titre = LoadResString(STitreAttributionDroits);
        requete.DossierConfig = dossier;
        LancerConfigAdminWindows(nullptr, requete, nullptr);   // no main form nor sessions yet
    }
    // Tested again after either answer: a refusal, a failed elevation and an ineffective
    // correction all end in the same exception, and just a writable folder lets the start
    // continue.
    if (!TFile::DroitReelDEcrireDansRepertoire(dossier)) throw Exception(LoadResString(SDroitsInsuffisantsDossier));
}

void TApplicationCommuneGraphique::SurMessageApplication(QObject* ADestinataire, QEvent* AEvenement, bool& ATraite)
{
    inherited::SurMessageApplication(ADestinataire, AEvenement, ATraite);
    // Leaves unless the spy option is on and no spy exists yet. The last test also keeps a second
    // F11 from opening another one if events arrive while ShowInfos runs.
    if (AEvenement->type() != QEvent::KeyRelease || !GOptionsLibrairies.EspionStructureVelloria || FInstanciateurF11)
        return;
    const auto* touche = static_cast<const QKeyEvent*>(AEvenement);
    // A key held down can produce repeated releases; these are ignored, so one press opens the spy
    // once.
    if (touche->key() != Qt::Key_F11 || touche->isAutoRepeat()) return;
    const TFabriqueInstanciateurF11 fabrique = FabriqueF11();
    if (!fabrique) return;
    FInstanciateurF11 = fabrique(FParams);
    // A factory may decline by returning nothing; the key then stays unhandled.
    if (!FInstanciateurF11) return;
    // the parameters come back even when the spy fails, and the factory goes in every case
    struct TFinEspion
    {
        TApplicationCommuneGraphique* Application;
        ~TFinEspion()
        {
            // The values are read from the spy before reset destroys it. They replace FParams,
            // which the next F11 passes to the factory.
            Application->FParams = Application->FInstanciateurF11->Params;
            Application->FInstanciateurF11.reset();
        }
    } fin{this};
    // Set before the display, so the key counts as handled even if ShowInfos throws.
    ATraite = true;
    FInstanciateurF11->ShowInfos();
}
