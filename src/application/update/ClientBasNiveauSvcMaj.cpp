/*
 * Links a program to the machine's update service over a named pipe, with calls going both ways.
 * Outgoing calls pass through Service() or ServiceMajeur(), which throw EAbort until SurConnexion
 * has fetched the proxies and the service has called PretAServir. Incoming calls and events reach
 * small adapter objects, which forward them to the client through a raw pointer that Oublier
 * clears when the client is destroyed. An idle service restarts the connector at intervals. The
 * stored parameters feed both the description given to the service and the schedule held by the
 * notifier.
 */
#include "application/update/ClientBasNiveauSvcMaj.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/TempsUtc.h"
#include "core/execution/MainLoopServices.h"
#include "core/system/File.h"
#include "core/system/LigneDeCommande.h"
#include "communication/InvocateursInterlocuteur.h"
#include "network/PointDAttacheTubesNommes.h"
#include "serialisation/Serialisation.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QDir>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

VW_RESOURCESTRING(SSvcMajNonConnecte, "La connexion avec le service de mise à jour n'est pas établie.");
VW_RESOURCESTRING(SSvcMajObsolete, "Le service de mise à jour est obsolète et ne permet pas des mises à jour majeures.");
VW_RESOURCESTRING(SSvcMajDossierNonInscriptible, "Le service de mise à jour ne parvient pas à écrire dans le dossier %s.");

namespace {

constexpr uint32_t AutorisationsMethodesOffertes = 256;
constexpr uint32_t AutorisationsProxiesOfferts = 64;
constexpr uint32_t MasqueCiblesInvocateurs = 32;

// The command line as the kernel holds it: its arguments separated by blanks. Bounded, so a
// strange process table cannot make it huge.
QString LireLigneDeCommande()
{
    QFile f(QStringLiteral("/proc/self/cmdline"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray octets = f.read(1 << 20);
    while (octets.endsWith('\0')) octets.chop(1);
    // The kernel ends each argument with a NUL: "prog\0-x\0" first loses its last NUL, then
    // becomes "prog -x". Without the loop above, the text would end in a blank. An argument that
    // itself holds blanks can no longer be told from two arguments.
    octets.replace('\0', ' ');
    return QString::fromLocal8Bit(octets);
}

// --- the services the client offers the update service ---

class TNotifClientSvcMaj : public TAvecInterfaces<TServiceInvocable, INotifClientSvcMaj>
{
    VW_CLASS(TNotifClientSvcMaj, TServiceInvocable)
public:
    TNotifClientSvcMaj(TListeProxiesServicesInvocables* AListe, TClientBasNiveauSvcMaj* AClient)
        : inherited(AListe), FClient(AClient) {}
    // These objects are reference-counted and may outlive the client. Once the pointer is cleared,
    // a late call from the service does nothing instead of reaching a destroyed client.
    void Oublier() { FClient = nullptr; }
    void PretAServir() override
    {
        if (FClient) FClient->PretAServir();
    }
    void NouvelleVersionDisponible(const TypeVersionV1& AVersion) override
    {
        if (FClient) FClient->NouvelleVersionDisponible(TypeVersion::DepuisOctets(AVersion));
    }
    void ProgressionTelechargement(int32_t ATelecharge, int32_t ATailleTotale) override
    {
        if (FClient) FClient->ProgressionTelechargement(ATelecharge, ATailleTotale);
    }

protected:
    void DeclarerProxies() override
    {
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<INotifClientSvcMaj>();
        // The methods are found by their text names, and each result is used at once, so a method
        // renamed in the interface must be renamed here too. The authorisations are set before the
        // proxy is built from this description.
        for (const char* m : {"PretAServir", "NouvelleVersionDisponible", "ProgressionTelechargement"})
            d->GetMethodeParNom(QString::fromLatin1(m))->AutorisationsSpeciales = AutorisationsMethodesOffertes;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(
                         NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), AutorisationsProxiesOfferts, true))
                         .Get());
    }

private:
    TClientBasNiveauSvcMaj* FClient;
};

// Answers the service's calls about this program and its stop. Unlike the notifications above,
// these calls return values, so each one has a fallback for when the client is gone.
class TServiceClientSvcMaj : public TAvecInterfaces<TServiceInvocable, IServiceClientSvcMaj>
{
    VW_CLASS(TServiceClientSvcMaj, TServiceInvocable)
public:
    TServiceClientSvcMaj(TListeProxiesServicesInvocables* AListe, TClientBasNiveauSvcMaj* AClient)
        : inherited(AListe), FClient(AClient) {}
    void Oublier() { FClient = nullptr; }
    TypeInfoMajSvcMaj GetInfoMaj() override { return FClient ? FClient->GetInfoMaj() : TypeInfoMajSvcMaj{}; }
    bool ArretPossiblePourMaj(TSortie<QString> ARaisonRefus) override
    {
        QString raison;
        // Without a client the answer is a refusal with an empty reason. The local string is there
        // because the client fills a plain QString reference, while the caller's output is a
        // TSortie, assigned once the answer is known.
        const bool possible = FClient && FClient->ArretPossiblePourMajParService(raison);
        ARaisonRefus = raison;
        return possible;
    }
    void ArretPourMaj(TSortie<bool> ARelancer) override
    {
        // The value that stands when the client is gone: the caller is told to relaunch. A live
        // client overwrites it in ArretPourMaj.
        bool relancer = true;
        if (FClient) FClient->ArretPourMaj(relancer);
        ARelancer = relancer;
    }

protected:
    void DeclarerProxies() override
    {
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceClientSvcMaj>();
        for (const char* m : {"GetInfoMaj", "ArretPossiblePourMaj", "ArretPourMaj"})
            d->GetMethodeParNom(QString::fromLatin1(m))->AutorisationsSpeciales = AutorisationsMethodesOffertes;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(
                         NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), AutorisationsProxiesOfferts, false))
                         .Get());
    }

private:
    TClientBasNiveauSvcMaj* FClient;
};

// Tells the client of connections and disconnections.
class TAbonneSvcMaj : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneSvcMaj, TObjetInterfacable)
public:
    explicit TAbonneSvcMaj(TClientBasNiveauSvcMaj* AClient) : inherited(true), FClient(AClient) {}
    void Oublier() { FClient = nullptr; }
    void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (FClient) FClient->SurConnexion(AInterlocuteur.Get());
    }
    void SurDeconnexion(RefPtr<IInterlocuteur>) override
    {
        if (FClient) FClient->SurDeconnexion();
    }
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    TClientBasNiveauSvcMaj* FClient;
};

// The end of the ready wait: ready, disconnected, in error, interrupted or past its deadline.
class TConditionAttenteSvcMajPretAServir
    : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente, IAbonneInterlocuteur>
{
    VW_CLASS(TConditionAttenteSvcMajPretAServir, TObjetInterfacable)
public:
    // The deadline is an absolute tick, on the same clock as ATick, not a duration.
    TConditionAttenteSvcMajPretAServir(TClientBasNiveauSvcMaj* AClient, std::function<int64_t()> ATick, int64_t AEcheance)
        : inherited(true), FClient(AClient), FTick(std::move(ATick)), FEcheance(AEcheance) {}
    bool EstAtteinte(bool AArretEnCours, bool) override
    {
        // The result is latched: once the wait has ended, later tests still answer true, even if
        // the client changes state. The tests run from left to right, so the client and the clock
        // are not asked after a stop, a disconnection or an error.
        FTerminee = AArretEnCours || FTerminee || FClient->EstPretAServir() || FTick() >= FEcheance;
        return FTerminee;
    }
    void SurConnexion(RefPtr<IInterlocuteur>) override {}
    void SurDeconnexion(RefPtr<IInterlocuteur>) override { FTerminee = true; }
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    // An error ends the wait early, but its text is not kept here; the waiting code only finds
    // that the client is not ready.
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override { FTerminee = true; }
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    // Not owned, and there is no Oublier here: the condition serves a single wait of
    // AttendrePretAServir, which unsubscribes it whether the wait returns or throws.
    TClientBasNiveauSvcMaj* FClient;
    std::function<int64_t()> FTick;
    int64_t FEcheance;
    bool FTerminee = false;
};

// Forwards a change of the HTTP settings to the client, which asks the service to validate them if
// it is connected and ready.
class TAbonneChangementConfigHttpClientSvcMaj
    : public TAvecInterfaces<TObjetInterfacable, IAbonneChangementConfigClientsHttp>
{
    VW_CLASS(TAbonneChangementConfigHttpClientSvcMaj, TObjetInterfacable)
public:
    explicit TAbonneChangementConfigHttpClientSvcMaj(TClientBasNiveauSvcMaj* AClient) : inherited(true), FClient(AClient) {}
    void Oublier() { FClient = nullptr; }
    void SurChangementConfig() override
    {
        if (FClient) FClient->SurChangementConfigHttp();
    }

private:
    TClientBasNiveauSvcMaj* FClient;
};

} // namespace

// --- environment ---

namespace {

// The connector's wait: the application's while its loop runs; once the loop has ended nothing
// else runs the channel's steps, so this wait runs them itself, for a bounded time: the stop of a
// connected channel must never hold the program's end.
class TAttenteConnecteurSvcMaj : public TAvecInterfaces<TObjetInterfacable, IReveilThread, IAttente>
{
    VW_CLASS(TAttenteConnecteurSvcMaj, TObjetInterfacable)
public:
    static constexpr int64_t DelaiMaxApresBoucleMs = 5000;
    explicit TAttenteConnecteurSvcMaj(IAttente* AAttente) : inherited(true), FAttente(AAttente) {}
    void Reveiller(TThread* AThread) override
    {
        if (FAttente) FAttente->Reveiller(AThread);
    }
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override
    {
        // The loop's state is tested at each call, not at construction, because the same object
        // serves the connector both while the application runs and during its shutdown.
        if (FAttente && !MainLoopServices::Termine()) {
            FAttente->Attendre(ACondition, APas);
            return;
        }
        // The deadline is fixed once, before the loop: starting at tick 12000, the wait gives up
        // at 17000. It then returns without an error, so a caller cannot tell from the return that
        // the condition was met.
        const int64_t fin = int64_t(TickCourantMs()) + DelaiMaxApresBoucleMs;
        // The first argument tells the condition that a stop is under way. A condition such as the
        // ready wait above is then met at its first test, without one turn of the loop.
        while (!ACondition->EstAtteinte(true, true) && int64_t(TickCourantMs()) < fin) {
            // Runs the idle services by hand, since the ended main loop no longer does it; without
            // this step the condition could wait on work that never advances. The short sleep
            // keeps the loop from using a whole processor.
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
            QThread::msleep(5);
        }
    }
    bool EnAttente() override { return FAttente && FAttente->EnAttente(); }
    void* DesactiverFenetres() override { return FAttente ? FAttente->DesactiverFenetres() : nullptr; }
    void ReactiverFenetres(void* AJeton) override
    {
        if (FAttente) FAttente->ReactiverFenetres(AJeton);
    }

private:
    RefPtr<IAttente> FAttente;
};

} // namespace

// Describes the running process for the client's constructor. The fields are filled here rather
// than read where they are used, so another environment, with its own clock or its own way of
// ending, can be passed instead.
TEnvironnementClientSvcMaj TEnvironnementClientSvcMaj::DuProcessus()
{
    TEnvironnementClientSvcMaj e;
    e.IdProcessus = uint32_t(getpid());
    // Follows the kernel's link to the real executable. Qt returns an empty string when the target
    // no longer exists, for instance after the file was removed while the program runs.
    e.NomExecutable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    e.LigneDeCommande = LireLigneDeCommande();
    // The directory is read at this call, so a change of directory made earlier by the program is
    // what the service will be told.
    e.CheminDemarrage = QDir::currentPath();
    e.LancePourMaj = TLigneDeCommande::ParametrePresent(QStringLiteral("maj"));
    // systemd sets this variable for the processes of a unit, and their children inherit it. It
    // decides whether a service name is put in the information below.
    e.EstUniteSysteme = !qEnvironmentVariableIsEmpty("INVOCATION_ID");
    // the account the machine's update service runs as, when it is not root: the user's own
    // environment names it (it decides nothing the user could not decide already)
    bool ok = false;
    // The value must be a plain number: "1001" adds account 1001, while an absent variable, an
    // empty one or a name such as "abc" leaves ok false and adds nothing.
    const uint32_t compte = qEnvironmentVariable("VW_COMPTE_SERVICE_MAJ").toUInt(&ok);
    if (ok) e.UtilisateursService.insert(compte);
    e.Tick = [] { return int64_t(TickCourantMs()); };
    e.TerminerApplication = [] { MainLoopServices::Terminer(); };
    return e;
}

// --- reconnection ---

TServiceReconnexionServeurSvcMaj::TServiceReconnexionServeurSvcMaj(IConnecteurServiceCommunication* AConnecteur,
                                                                   std::function<int64_t()> ATick)
    : inherited(true), FConnecteur(AConnecteur), FTick(std::move(ATick)),
      FProchaineTentative(FTick() + ConstantesSvcMaj::DelaiReconnexionMs)
{
}

// Runs at idle time and starts the connector again at each deadline, whether or not the channel is
// up. The first deadline lies one full delay after construction, because ConnecterSansAttendre
// makes the immediate attempt itself.
bool TServiceReconnexionServeurSvcMaj::Executer()
{
    if (FTick() >= FProchaineTentative) {
        // Moved before the attempt, so a Demarrer that throws is not tried again at the very next
        // idle turn. The delay counts from now, not from the missed deadline: if idle time comes
        // 700 ms late, the following attempt shifts by 700 ms and none are bunched together.
        FProchaineTentative = FTick() + ConstantesSvcMaj::DelaiReconnexionMs;
        if (FConnecteur) FConnecteur->Demarrer();
    }
    return true;
}

// --- client ---

TClientBasNiveauSvcMaj::TClientBasNiveauSvcMaj(IInformationApplication* AInformation, IAttente* AAttente,
                                               TPersistanceParametresApplicatif* AParametres, IConfigClientsHttp* AConfigHttp,
                                               const TypeParamClientSvcMaj& ADefaut,
                                               IGestionAttenteMaxInterlocuteur* AAttenteMax,
                                               TFournisseurNomService ANomService, bool AConnecterMaintenant,
                                               const TypeVersion& AVersionParametres,
                                               TEnvironnementClientSvcMaj AEnvironnement)
    : inherited(true),
      FInformation(AInformation),
      FAttente(AAttente),
      FStockage(AParametres),
      FConfigHttp(AConfigHttp),
      FNomService(std::move(ANomService)),
      FEnvironnement(std::move(AEnvironnement)),
      FConnecterMaintenant(AConnecterMaintenant)
{
    // An environment built by hand may leave the clock out. It is filled in before anything else
    // because the reconnection service and the ready wait call it without testing it.
    if (!FEnvironnement.Tick) FEnvironnement.Tick = [] { return int64_t(TickCourantMs()); };
    // Must come before ActualiserInfoMaj below, which derives the options and the hour told to the
    // service from these parameters.
    ChargerParametres(ADefaut, AVersionParametres);

    // what the service is told of this program
    const TypeProduitVelloriaWorks produit = FInformation->GetProduit();
    FInfoMaj.IdProcessus = FEnvironnement.IdProcessus;
    FInfoMaj.NomProduit = CodesSvcMaj::IdentifiantProduit(produit) + CodesSvcMaj::SuffixePlateforme(FInformation->GetPlateforme());
    FInfoMaj.NomComposant = CodesSvcMaj::NomComposant(FInformation->GetGenre());
    FInfoMaj.PaysDistrib = CodesSvcMaj::CodePays(FInformation->GetPaysDistribution());
    FInfoMaj.NomCommercial = FInformation->GetNomAvecVersion(4, 2);
    FInfoMaj.NomExecutable = FEnvironnement.NomExecutable;
    FInfoMaj.LigneDeCommande = FEnvironnement.LigneDeCommande;
    FInfoMaj.CheminDemarrage = FEnvironnement.CheminDemarrage;
    if (FNomService && FEnvironnement.EstUniteSysteme) FInfoMaj.NomServiceNT = FNomService();
    FInfoMaj.Version = QByteArray(FInformation->GetVersion());
    ActualiserInfoMaj();
    FIdsProduit = CodesSvcMaj::IdentifiantsProduitToutesPlateformes(produit);
    // The suffix comes from PlateformeExecutable(), whereas NomProduit above takes it from the
    // application's information, so the two identifiers can differ. This one goes with the major
    // version calls.
    FMeilleurIdProduit = CodesSvcMaj::IdentifiantProduit(produit) + CodesSvcMaj::SuffixePlateforme(PlateformeExecutable());

    // the connection: only a process of root or of the service's account may serve the socket
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(MasqueCiblesInvocateurs, FAttente.Get(), AAttenteMax));
    const RefPtr<TPointDAttacheClientTubeNomme> point(NewObject<TPointDAttacheClientTubeNomme>(
        QString::fromLatin1(ConstantesSvcMaj::NomTube), 0xC0000000u, PipeReadModeMessage));
    // Set while the point is still known only here, before the connector receives it and can open
    // a connection.
    point->ExigerUtilisateursServeur(FEnvironnement.UtilisateursService);
    // The connector gets the wrapped wait, while the invoker factory above keeps the application's
    // own: closing the channel must still be able to progress after the main loop has ended.
    const RefPtr<IAttente> attenteConnecteur(NewObject<TAttenteConnecteurSvcMaj>(FAttente.Get()));
    const RefPtr<TConnecteurServiceCommunication> connecteur(NewObject<TConnecteurServiceCommunication>(
        RefPtr<IPointDAttacheCanauxCommunication>(point.Get()).Get(), attenteConnecteur.Get(), fabrique.Get(),
        GenreProtocole::ServiceMiseAJour));
    FConnecteur = connecteur.Get();
    FInterlocuteur = NewObject<TInterlocuteurServiceCommunication>(0, connecteur.Get(), false, nullptr,
                                                                   TFSSerialisationGeneriqueV1::Classe());
    FAbonneInterlocuteur = NewObject<TAbonneSvcMaj>(this);
    FInterlocuteur->GetAbonnes()->Abonner(FAbonneInterlocuteur.Get(), false);
    // The two positions are fixed: the destructor casts slot 0 back to TNotifClientSvcMaj and slot
    // 1 to TServiceClientSvcMaj, and uses the results without a test. Swapping them here would
    // make those casts yield null.
    FServicesOfferts[0] = RefPtr<IInterface>(
        static_cast<INotifClientSvcMaj*>(NewObject<TNotifClientSvcMaj>(FInterlocuteur->GetListeProxies(), this)));
    FServicesOfferts[1] = RefPtr<IInterface>(
        static_cast<IServiceClientSvcMaj*>(NewObject<TServiceClientSvcMaj>(FInterlocuteur->GetListeProxies(), this)));
    FAbonneConfigHttp = NewObject<TAbonneChangementConfigHttpClientSvcMaj>(this);
    if (FConfigHttp) FConfigHttp->AjouterAbonne(FAbonneConfigHttp.Get());
    FAbonnes = TInvocateurMultiple::CreerPourType<IAbonneClientSvcMaj>();
    // Created last because it calls the subscribers through FAbonnes, which must already exist.
    FNotificateur = std::make_unique<TNotificateurMajProgrammee>(FAbonnes->Invoquer().Get(), FEnvironnement.Horloges);
}

// Connecting blocks in a wait during which the service can call back into this object. It is
// therefore kept out of the constructor, where the part belonging to a derived class would not be
// built yet.
void TClientBasNiveauSvcMaj::AfterConstruction()
{
    inherited::AfterConstruction();
    if (FConnecterMaintenant) Connecter();
}

TClientBasNiveauSvcMaj::~TClientBasNiveauSvcMaj()
{
    // The notifier goes first, since it was given the invoker of FAbonnes and should raise nothing
    // while the rest is taken down.
    FNotificateur.reset();
    if (FConfigHttp) FConfigHttp->RetirerAbonne(FAbonneConfigHttp.Get());
    dynamic_cast<TAbonneChangementConfigHttpClientSvcMaj*>(FAbonneConfigHttp.Get())->Oublier();
    // Stopped and removed before the channel is closed, otherwise an idle turn could start the
    // connector again during the destruction. The pointer is null when no connection was ever
    // asked for.
    if (FServiceReconnexion) {
        FServiceReconnexion->SetActif(false);
        TServicesApplication::Enlever(FServiceReconnexion.Get());
    }
    // The adapters forget the client before the channel closes, so the disconnection that follows
    // is not forwarded to an object being destroyed. SurDeconnexion will thus not run, which is
    // why the two service pointers are cleared by hand just below.
    dynamic_cast<TNotifClientSvcMaj*>(FServicesOfferts[0].Get())->Oublier();
    dynamic_cast<TServiceClientSvcMaj*>(FServicesOfferts[1].Get())->Oublier();
    dynamic_cast<TAbonneSvcMaj*>(FAbonneInterlocuteur.Get())->Oublier();
    FService = nullptr;
    FServiceMajeur = nullptr;
    FInterlocuteur->Activer(false);
    FInterlocuteur->GetAbonnes()->Desabonner(FAbonneInterlocuteur.Get());
    FInterlocuteur->SetConnecte(false);
    // The offered services were built over the proxy list of FInterlocuteur, so they are released
    // before it, and it is released before the connector it was given.
    FServicesOfferts[0] = nullptr;
    FServicesOfferts[1] = nullptr;
    FInterlocuteur = nullptr;
    FConnecteur = nullptr;
}

// Leaves FParametres usable in every case: the stored values when they can be read, else the
// defaults, which are then saved. Without storage, the defaults simply hold for the life of the
// client.
void TClientBasNiveauSvcMaj::ChargerParametres(const TypeParamClientSvcMaj& ADefaut, const TypeVersion& AVersionParametres)
{
    FParametres = ADefaut;
    if (!FStockage) return;
    bool lus = false;
    try {
        // Stored parameters older than the requested version are ignored: with 3.1 in storage and
        // 4.0 requested, the defaults replace them. An empty requested version turns this test
        // off.
        const bool perime = !AVersionParametres.EstVide() && FStockage->GetVersion() < AVersionParametres;
        lus = !perime && FStockage->GetNodeRoot() && FParametres.DeserialiserDepuisXml(FStockage->GetNodeRoot());
    } catch (const EConvertError&) {
        // a malformed element is replaced by the defaults, as a missing one
        FParametres = ADefaut;
    }
    if (lus) return;
    // Reached only when the defaults are in use; parameters read from storage are kept as they
    // are. A program started from a remote disk, whose original folder it cannot write to, loses
    // the automatic update and the update at start-up.
    if (TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant() &&
        !TFile::DroitReelDEcrireDansRepertoire(QFileInfo(TSingletonLancementADistance::ExeOriginalDistant()).absolutePath())) {
        FParametres.OptionsMaj.Exclure(TypeOptionSvcMaj::osmMajAutomatique);
        FParametres.MajDemarrage = false;
    }
    EnregistrerParametres();
}

void TClientBasNiveauSvcMaj::EnregistrerParametres()
{
    // Without storage or a root node the save is silently skipped, and the parameters then live
    // only in memory.
    if (!FStockage || !FStockage->GetNodeRoot()) return;
    FParametres.SerialiserDansXml(FStockage->GetNodeRoot());
    FStockage->Enregistrer();
}

void TClientBasNiveauSvcMaj::ActualiserInfoMaj()
{
    FInfoMaj.OptionsMaj = FParametres.OptionsEffectives();
    FInfoMaj.HeureMaj = FParametres.HeureEffective();
}

// Refreshed at each request, so the service receives the options and hour that follow from the
// current parameters, not those of its last call.
TypeInfoMajSvcMaj TClientBasNiveauSvcMaj::GetInfoMaj()
{
    ActualiserInfoMaj();
    return FInfoMaj;
}

void TClientBasNiveauSvcMaj::SetParametres(const TypeParamClientSvcMaj& AParametres)
{
    FParametres = AParametres;
    EnregistrerParametres();
    // The values last derived are copied before ActualiserInfoMaj overwrites them. The comparison
    // that follows spares the service a call when the effective options and hour have not moved.
    const TypeOptionsSvcMaj options = FInfoMaj.OptionsMaj;
    const int32_t heure = FInfoMaj.HeureMaj;
    ActualiserInfoMaj();
    if (options == FInfoMaj.OptionsMaj && heure == FInfoMaj.HeureMaj) return;
    // While the client is not ready nothing is sent and nothing is lost: the new values stay in
    // FInfoMaj, which GetInfoMaj hands to the service on request.
    if (FPret && FService) FService->ChangerOptionsMaj(FInfoMaj.IdProcessus, FInfoMaj.OptionsMaj, FInfoMaj.HeureMaj);
    Reprogrammer();
}

void TClientBasNiveauSvcMaj::SetVersionCible(const TypeVersion& AVersion)
{
    // Setting the same target again must keep what is known of its availability. A different
    // target starts as unavailable until VersionDisponible or an announcement from the service
    // says otherwise.
    if (AVersion == FVersionCible) return;
    FVersionCible = AVersion;
    FVersionCibleDisponible = false;
}

void TClientBasNiveauSvcMaj::SetMajProgrammeeAutorisee(bool AAutorisee)
{
    FMajProgrammeeAutorisee = AAutorisee;
    Reprogrammer();
}

// Works out the schedule from the present state alone, so it can be called after any change, and
// repeated calls are harmless to its result. If one condition is missing, a schedule set earlier
// is cancelled.
void TClientBasNiveauSvcMaj::Reprogrammer()
{
    // Both options are required: a fixed hour without the automatic update schedules nothing.
    const bool heureFixe = FParametres.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique) &&
                           FParametres.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajHeureFixe);
    // the test option schedules as if the service had the target version
    const bool disponible = FVersionCibleDisponible || GOptionsCommunProduits.SimulerMajDisponible;
    if (FMajProgrammeeAutorisee && disponible && heureFixe)
        FNotificateur->SetProchaineMaj(FInformation->GetProduit(), FInformation->GetGenre(), FVersionCible,
                                       FParametres.HeureMaj);
    else
        FNotificateur->AnnulerMaj();
}

IServiceSvcMaj* TClientBasNiveauSvcMaj::Service()
{
    // Both tests are needed. Just after a connection the proxy exists but the service has not yet
    // declared itself ready, and after ArretPourMaj the proxy is still held though the client must
    // not use it.
    if (!FPret || !FService) throw EAbort(LoadResString(SSvcMajNonConnecte));
    // The pointer is borrowed from FService, which a disconnection clears, so callers should ask
    // for it at each use instead of keeping it.
    return FService.Get();
}

IServiceSvcMajMajeure* TClientBasNiveauSvcMaj::ServiceMajeur()
{
    // Called for its exception alone, so a missing connection is reported as such and not as an
    // obsolete service.
    Service();
    if (!FServiceMajeur) throw EAbort(LoadResString(SSvcMajObsolete));
    return FServiceMajeur.Get();
}

TypeVersion TClientBasNiveauSvcMaj::ChercherDerniereVersion(bool AForcerInterrogation)
{
    TypeVersionV1 octets;
    Service()->ChercherDerniereVersionEx(FInfoMaj.IdProcessus, AForcerInterrogation, octets);
    return TypeVersion::DepuisOctets(octets);
}

bool TClientBasNiveauSvcMaj::VersionDisponible(const TypeVersion& AVersion)
{
    const bool disponible = Service()->VersionDisponible(FInfoMaj.IdProcessus, QByteArray(AVersion));
    // An answer about another version says nothing of the target, so it is returned without being
    // remembered.
    if (AVersion == FVersionCible) FVersionCibleDisponible = disponible;
    return disponible;
}

void TClientBasNiveauSvcMaj::TelechargerVersion(const TypeVersion& AVersion)
{
    Service()->TelechargerVersion(FInfoMaj.IdProcessus, QByteArray(AVersion));
}

int32_t TClientBasNiveauSvcMaj::NombreAutresClientsDeMemeExecutable()
{
    return Service()->NombreAutresClientsDeMemeExecutable(FInfoMaj.IdProcessus);
}

void TClientBasNiveauSvcMaj::InstallerVersion(const TypeVersion& AVersion)
{
    IServiceSvcMaj* service = Service();
    // The folder is passed with a final slash: "/opt/app/prog" gives "/opt/app/".
    const QString dossier = QFileInfo(FInfoMaj.NomExecutable).absolutePath() + u'/';
    // Asked of the service, because it is the service's own right to write that counts, not this
    // program's. The check comes first, so a refusal names the folder before any installation is
    // requested.
    if (!service->DroitDEcrireDans(dossier))
        throw Exception(Format(LoadResString(SSvcMajDossierNonInscriptible), dossier));
    service->InstallerVersion(FInfoMaj.IdProcessus, QByteArray(AVersion));
}

bool TClientBasNiveauSvcMaj::ServiceTelechargementAccessible()
{
    return Service()->ServiceTelechargementAccessible();
}

bool TClientBasNiveauSvcMaj::DroitDEcrireDans(const QString& ACheminUnc)
{
    return Service()->DroitDEcrireDans(ACheminUnc);
}

QString TClientBasNiveauSvcMaj::GetJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    return Service()->GetJournal(TTableauOuvert<QString>(ACategories), AIndiceJournal);
}

bool TClientBasNiveauSvcMaj::InstallerVersionAEchoue(const TypeVersion& AVersion, int32_t AIntervalle)
{
    return Service()->InstallerVersionAEchoue(FInfoMaj.IdProcessus, QByteArray(AVersion), AIntervalle);
}

QString TClientBasNiveauSvcMaj::LaVersionEstInstallee(const TypeVersion& AVersion)
{
    // Every identifier of the product, over all platforms, is given along with the preferred one.
    // The version goes as a TypeVersion here, where the calls of the basic service take its bytes.
    return ServiceMajeur()->LaVersionEstInstallee(FIdsProduit, FMeilleurIdProduit, FInfoMaj.NomComposant,
                                                  FInfoMaj.PaysDistrib, AVersion);
}

QString TClientBasNiveauSvcMaj::InstallerVersionMajeure(const TypeVersion& AVersion)
{
    IServiceSvcMajMajeure* service = ServiceMajeur();
    return service->InstallerVersionMajeure(FInfoMaj.IdProcessus, FMeilleurIdProduit,
                                            FInformation->GetNomAvecVersionDe(AVersion, 4, 2), AVersion);
}

// The answer given here is always yes, and the reason is cleared so that a text left by an earlier
// refusal cannot remain in the caller's string.
bool TClientBasNiveauSvcMaj::ArretPossible(bool, QString& ARaisonRefus)
{
    ARaisonRefus.clear();
    return true;
}

void TClientBasNiveauSvcMaj::Deconnecter()
{
    // Without this, the idle service would start the connector again once its delay had passed and
    // undo the disconnection.
    if (FServiceReconnexion) FServiceReconnexion->SetActif(false);
    // Lowered before the channel closes, so a call made meanwhile fails in Service() with the "not
    // connected" message.
    FPret = false;
    // the channel closed first: its service then stops without waiting for the peer
    if (FInterlocuteur) {
        FInterlocuteur->SetConnecte(false);
        FInterlocuteur->Activer(false);
    }
}

void TClientBasNiveauSvcMaj::Connecter()
{
    ConnecterSansAttendre();
    AttendrePretAServir();
}

void TClientBasNiveauSvcMaj::ConnecterSansAttendre()
{
    // The reconnection service is created once and its presence marks that the first call has been
    // made; later calls do not register it a second time.
    if (!FServiceReconnexion) {
        FServiceReconnexion = NewObject<TServiceReconnexionServeurSvcMaj>(FConnecteur.Get(), FEnvironnement.Tick);
        TServicesApplication::Ajouter(FServiceReconnexion.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                      TypePrioriteServiceVelloria::psvIndifferent, true);
        FInterlocuteur->Activer(true);
    }
    // Tries at once, where the idle service would first let its delay pass.
    if (!FPret) FConnecteur->Demarrer();
}

// Waits until the service is ready, but returns normally in the other cases too: deadline passed,
// disconnection or error. The caller learns the outcome from EstPretAServir, or from the exception
// of the next call to Service().
void TClientBasNiveauSvcMaj::AttendrePretAServir()
{
    if (FPret) return;
    const RefPtr<TConditionAttenteSvcMajPretAServir> condition(NewObject<TConditionAttenteSvcMajPretAServir>(
        this, FEnvironnement.Tick, FEnvironnement.Tick() + ConstantesSvcMaj::DelaiPretAServirMs));
    const RefPtr<IAbonneInterlocuteur> abonne(condition.Get());
    // Subscribed before the connector starts, so a failure raised during the start itself ends the
    // wait instead of being missed until the deadline.
    FInterlocuteur->GetAbonnes()->Abonner(abonne.Get(), false);
    try {
        FConnecteur->Demarrer();
        FAttente->Attendre(condition.Get(), ConstantesSvcMaj::DelaiPretAServirMs);
    } catch (...) {
        // The condition holds a raw pointer to this client and must not stay subscribed when the
        // wait throws. The same interface pointer serves to subscribe and to unsubscribe.
        FInterlocuteur->GetAbonnes()->Desabonner(abonne.Get());
        throw;
    }
    FInterlocuteur->GetAbonnes()->Desabonner(abonne.Get());
}

bool TClientBasNiveauSvcMaj::MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp,
                                           TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj,
                                           TypeNatureDelaiAvantMaj& ANatureDelai)
{
    return FNotificateur->MajProgrammee(AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj, ANatureDelai);
}

void TClientBasNiveauSvcMaj::AjouterAbonne(IAbonneClientSvcMaj* AAbonne)
{
    FAbonnes->Abonner(AAbonne, false);
}

void TClientBasNiveauSvcMaj::RetirerAbonne(IAbonneClientSvcMaj* AAbonne)
{
    FAbonnes->Desabonner(AAbonne);
}

void TClientBasNiveauSvcMaj::PretAServir()
{
    // The service's own signal, distinct from the connection: it opens Service() to callers and
    // ends a wait in progress at its next test.
    FPret = true;
}

void TClientBasNiveauSvcMaj::SurNouvelleVersionDisponible(const TypeVersion& AVersion)
{
    const int32_t c = TypeVersion::Comparer(AVersion, FVersionCible);
    // With a target of 4.2, an announced 4.2 makes it available; 4.3 becomes the new target only
    // if osmDerniereVersion is set; 4.1 changes nothing.
    if (c == 0) {
        FVersionCibleDisponible = true;
    } else if (c > 0 && FParametres.OptionsMaj.Contient(TypeOptionSvcMaj::osmDerniereVersion)) {
        FVersionCible = AVersion;
        FVersionCibleDisponible = true;
    }
    Reprogrammer();
}

bool TClientBasNiveauSvcMaj::ArretPossiblePourMajParService(QString& ARaisonRefus)
{
    const bool possible = ArretPossible(true, ARaisonRefus);
    // A refused stop also drops the scheduled update, so the subscribers are not left with a
    // countdown to an update that cannot take place.
    if (!possible) FNotificateur->AnnulerMaj();
    return possible;
}

void TClientBasNiveauSvcMaj::ArretPourMaj(bool& ARelancer)
{
    // A program that was itself started with the "maj" parameter asks not to be relaunched; in the
    // other cases it asks to be.
    ARelancer = !FEnvironnement.LancePourMaj;
    // Lowered before the end is requested and the subscribers are told, so neither can start a new
    // call to the service through Service().
    FPret = false;
    FArretDemande = true;
    if (FEnvironnement.TerminerApplication) FEnvironnement.TerminerApplication();
    FAbonnes->Invoquer()->SurArretPourMaj();
}

void TClientBasNiveauSvcMaj::SurChangementConfigHttp()
{
    if (FPret && FService) FService->ValiderParametresWinhttp();
}

void TClientBasNiveauSvcMaj::SurConnexion(IInterlocuteur* AInterlocuteur)
{
    // The remote proxies must be fetched first, for the lookups below search the list that this
    // call fills. FPret is left alone: the client stays unready until the service says so.
    AInterlocuteur->RecupererProxiesDistants(nullptr);
    TListeProxiesServicesInvocables* liste = AInterlocuteur->GetListeProxies();
    FService = liste->GetService<IServiceSvcMaj>();
    RefPtr<IInterface> majeur;
    // The major update interface is optional: a service that does not offer it leaves a null
    // pointer, which ServiceMajeur() reports as an obsolete service, while the basic calls go on
    // working.
    FServiceMajeur = liste->TryGetServiceDeGuid(IServiceSvcMajMajeure::IID, majeur) ? Interroger<IServiceSvcMajMajeure>(majeur)
                                                                                     : RefPtr<IServiceSvcMajMajeure>();
}

QString TClientBasNiveauSvcMaj::ExplicationEchecConnexion() const
{
    // An empty string means that there is no connector or attachment point to ask, or that the
    // point has no explanation to give.
    const RefPtr<IPointDAttacheCanauxCommunication> point = FConnecteur ? FConnecteur->GetPointDAttache() : nullptr;
    return point ? point->ExplicationEchecOuverture() : QString();
}

void TClientBasNiveauSvcMaj::SurDeconnexion()
{
    // The proxies belong to the closed channel and are dropped with it. The reconnection service
    // stays active, and a new connection goes through SurConnexion and PretAServir again.
    FPret = false;
    FService = nullptr;
    FServiceMajeur = nullptr;
}

// --- headless ---

TClientBasNiveauSvcMajNonGraphique::TClientBasNiveauSvcMajNonGraphique(
    IInformationApplication* AInformation, IAttente* AAttente, TPersistanceParametresApplicatif* AParametres,
    IConfigClientsHttp* AConfigHttp, const TypeParamClientSvcMaj& ADefaut, TFournisseurNomService ANomService,
    bool AConnecterMaintenant, const TypeVersion& AVersionParametres, TEnvironnementClientSvcMaj AEnvironnement)
    : inherited(AInformation, AAttente, AParametres, AConfigHttp, ADefaut,
                RefPtr<IGestionAttenteMaxInterlocuteur>(NewObject<TTimeoutInterlocuteur>()).Get(), std::move(ANomService),
                AConnecterMaintenant, AVersionParametres, std::move(AEnvironnement))
{
}
