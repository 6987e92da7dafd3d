/*
 * Supplies the TCP tests with a wait that keeps Qt's loop running, a client or server object, and
 * one complete end of a connection built from them. On the application's thread every block ends
 * up in processEvents, bounded by a timer; on other threads the inherited waits are used
 * unchanged. TPosteTcpEssai builds its chain from the wait up to the interlocutor and takes it
 * down in the opposite direction. ServiceDistant relies on that wait: the connection can only
 * progress while Qt's events are being run.
 */
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include "platform/WaitableEvent.h"
#include "platform/WindowsErrors.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <poll.h>
#include <vector>

namespace {
// The application's thread, where Qt's loop serves the sockets.
bool SurFilApplication()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object this is false, and the waits below fall back to the inherited
    // ones.
    return app && QThread::currentThread() == app->thread();
}
} // namespace

// The inherited wake-up comes first, then Qt's dispatcher is woken, since a thread blocked in
// processEvents does not watch the inherited wait's event. The dispatcher is the application
// thread's whatever AThread is; wakeUp may be called from any thread.
void TAttenteEvenementsEssai::Reveiller(TThread* AThread)
{
    inherited::Reveiller(AThread);
    if (const QCoreApplication* app = QCoreApplication::instance())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread())) d->wakeUp();
}

void TAttenteEvenementsEssai::Attendre(IConditionFinDAttente* ACondition, int64_t)
{
    // The caller's step is ignored: a request for 100 still waits in steps of 2.
    inherited::Attendre(ACondition, 2);
}

namespace {
// One block in Qt's loop: the step's timer only ends it; whatever event comes first ends it sooner.
uint32_t BloquerDansLaBoucle(uint32_t AAttenteMs)
{
    // Started before the block, as WaitForMoreEvents alone could sleep for as long as no event
    // comes.
    QTimer pas;
    pas.setSingleShot(true);
    pas.setTimerType(Qt::PreciseTimer);
    pas.start(int(AAttenteMs));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // A single-shot timer is inactive once it has fired. Still active therefore means that
    // something else ended the block, reported as WAIT_OBJECT_0.
    return pas.isActive() ? WinErr::WAIT_OBJECT_0 : WinErr::WAIT_TIMEOUT;
}
} // namespace

uint32_t TAttenteEvenementsEssai::Bloquer(uint32_t AAttenteMs)
{
    // with sources, the blocking wait's own block, which gives their descriptors to the loop below
    if (!SurFilApplication() || AvecSources()) return inherited::Bloquer(AAttenteMs);
    return BloquerDansLaBoucle(AAttenteMs);
}

// Returns WAIT_OBJECT_0 + 1 when a descriptor is ready, WAIT_OBJECT_0 when another event ended the
// block, WAIT_TIMEOUT when the step ran out and WAIT_FAILED when poll fails; APrets is not written
// in that last case.
uint32_t TAttenteEvenementsEssai::AttendreEvenementOuDescripteurs(const int* ADescripteurs, bool* APrets, size_t ANombre,
                                                                  uint32_t AAttenteMs)
{
    if (!SurFilApplication()) return inherited::AttendreEvenementOuDescripteurs(ADescripteurs, APrets, ANombre, AAttenteMs);
    // a descriptor that becomes readable wakes Qt's loop; one notifier per descriptor
    std::vector<pollfd> fds;
    std::vector<std::unique_ptr<QSocketNotifier>> notificateurs;
    for (size_t i = 0; i < ANombre; ++i) {
        // Repeated descriptors keep their own entry, so that fds and APrets share their indexes.
        // For 5, 7, 5 there are three entries but two notifiers, as Qt does not accept two of the
        // same type on one descriptor.
        fds.push_back({ADescripteurs[i], POLLIN, 0});
        if (std::none_of(ADescripteurs, ADescripteurs + i, [&](int d) { return d == ADescripteurs[i]; }))
            notificateurs.push_back(std::make_unique<QSocketNotifier>(ADescripteurs[i], QSocketNotifier::Read));
    }
    // already readable: no block
    int prets = ::poll(fds.data(), fds.size(), 0);
    uint32_t resultat = WinErr::WAIT_OBJECT_0 + 1;
    if (prets == 0) {
        resultat = BloquerDansLaBoucle(AAttenteMs);
        // The notifiers go before the second poll, so nothing runs between a failing poll and the
        // reading of errno.
        notificateurs.clear();
        prets = ::poll(fds.data(), fds.size(), 0);
    }
    if (prets < 0) {
        SetLastErrorFromErrno();
        return WinErr::WAIT_FAILED;
    }
    // Any returned event counts, not just POLLIN: poll also reports hang-ups and errors unasked,
    // and the source has to see them.
    for (size_t i = 0; i < ANombre; ++i) APrets[i] = fds[i].revents != 0;
    // A ready descriptor wins over the way the block ended: if the timer fired but a byte came in
    // before the second poll, the result is WAIT_OBJECT_0 + 1 and not WAIT_TIMEOUT.
    return prets > 0 ? WinErr::WAIT_OBJECT_0 + 1 : resultat;
}

void TAttenteEvenementsEssai::DoitAttendre(bool& AAttendre, bool& AReverifier)
{
    if (Action) Action();
    // The 5 ms limit stops a steady flow of events from holding back the next check of the
    // condition.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    AAttendre = true;
    AReverifier = true;
}

TVwClientServeurEssai::TVwClientServeurEssai(bool AServeur) : inherited(nullptr), FServeur(AServeur)
{
    // The cast gives both branches of the conditional one common pointer type.
    TCommunicationTcp* c = AServeur ? static_cast<TCommunicationTcp*>(new TCommunicationTcpServeur(GetGestionnaireEvenements()))
                                    : new TCommunicationTcpClient(GetGestionnaireEvenements());
    c->SetAdresseLocal(QStringLiteral("127.0.0.1"));
    SetCommunication(c);
    c->ExecuterOrdreReseau = Methode<&TVwClientServeurEssai::SurOrdreReseau>(this);
    if (AServeur)
        SurCommunicationPreteProprietaire = [this](int32_t AIdentLocal, int32_t AIdentDirect, int32_t, int32_t) {
            // Only a local id of 0 is answered, with the direct id as both destination and
            // content. The callback is installed for a server alone, where Serveur() does not
            // return null on account of the mode.
            if (AIdentLocal == 0) Serveur()->EnvoyerIdentConnexion(AIdentDirect, 0, AIdentDirect, 0, 0);
        };
}

void TVwClientServeurEssai::SurOrdreReseau(TCommunicationTcp*, const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion,
                                          int32_t AAutorisations, QByteArray& AParametre)
{
    GererOrdreReseau(AAdresse, AIdentConnexion, AAutorisations, AParametre);
}

// The port is the one to listen on for a server and the one to reach for a client. The wait must
// exist before the factory, which receives it.
TPosteTcpEssai::TPosteTcpEssai(bool AServeur, uint16_t APort, int32_t AAttributs)
    : Attente(NewObject<TAttenteEvenementsEssai>()), ClientServeur(NewObject<TVwClientServeurEssai>(AServeur))
{
    if (AServeur) ClientServeur->SetPortLocal(APort);
    else ClientServeur->SetPortDistant(APort);
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(uint32_t(AAttributs), Attente.Get(), nullptr));
    Connecteur = NewObject<TConnecteurReseau>(static_cast<ICommuniquantReseau*>(ClientServeur.Get()), fabrique.Get());
    Interlocuteur = NewObject<TInterlocuteurReseau>(AAttributs, Connecteur.Get());
    // The subscriber keeps a pointer to Erreurs, a member of this object, so it has to be
    // unsubscribed before Erreurs is destroyed.
    Interlocuteur->GetAbonnes()->Abonner(RefPtr<IAbonneInterlocuteur>(NewObject<TAbonneErreursEssai>(&Erreurs)).Get(), false);
    if (AServeur) Service = NewObject<TServiceEssaiCanal>(Interlocuteur.Get());
}

// The explicit order matters: Erreurs is declared last and would be destroyed first, while the
// interlocutor could still report to it. The service goes before the interlocutor it was built on,
// and the subscribers go before the disconnection.
TPosteTcpEssai::~TPosteTcpEssai()
{
    Service = nullptr;
    Interlocuteur->Activer(false);
    Interlocuteur->GetAbonnes()->DesabonnerTout();
    Interlocuteur->SetConnecte(false);
    Interlocuteur = nullptr;
    Connecteur = nullptr;
    ClientServeur = nullptr;
    // the sockets and the posted deliveries go with the events still queued
    QCoreApplication::processEvents();
}

uint16_t TPosteTcpEssai::PortEcoute() const
{
    return ClientServeur->Serveur() ? ClientServeur->Serveur()->PortEcoute() : 0;
}

RefPtr<IInterlocuteur> TPosteTcpEssai::ImageServeur()
{
    return TrouverInterlocuteurConnecteAvecAttributs(Interlocuteur.Get(), AttributsServeurEssai);
}

RefPtr<IServiceEssaiCanal> TPosteTcpEssai::ServiceDistant(int64_t ADelaiMs)
{
    // The wait runs Qt's events until the server's image appears; past the delay the result is a
    // null reference.
    if (!AttendreQue(Attente.Get(), [this] { return bool(ImageServeur()); }, ADelaiMs)) return {};
    const RefPtr<IInterlocuteur> image = ImageServeur();
    // The remote proxies are fetched before the list is searched for the service.
    image->RecupererProxiesDistants(nullptr);
    return image->GetListeProxies()->GetService<IServiceEssaiCanal>();
}
