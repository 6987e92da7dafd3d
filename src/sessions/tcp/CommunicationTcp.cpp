/*
 * Carries orders as frames over a Qt TCP socket, with a shared base and a client built on it.
 * Outgoing orders are framed, then written to the socket or, when it takes no more, kept in an
 * emission buffer that write events drain. Incoming bytes go into a reception buffer, from which a
 * bounded pass extracts orders and hands them to TraiterOrdre. Both directions are tied together:
 * too many unsent replies suspend reading until the peer has taken about half of them. FActif, set
 * by Activer and cleared on deactivation, gates reading and the keep-alive timer, and callbacks
 * may close the connection in the middle of a pass.
 */
#include "sessions/tcp/CommunicationTcp.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "core/execution/EnvoisRetenus.h"
#include "core/system/DossiersDuSysteme.h"
#include <QDir>
#include <QHostAddress>
#include <QScopedValueRollback>
#include <QSettings>
#include <utility>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <sys/socket.h>
#include <unistd.h>

VW_RESOURCESTRING(SModifierAdresseActif, "Impossible de modifier l'adresse après avoir activé la communication");
VW_RESOURCESTRING(SHeartBitAvecParametres, "Heart bit avec paramètres (taille paramètres = %d)");
VW_RESOURCESTRING(STailleOrdreReseau, "Taille erronée %d pour ordre CM_ENVOYER_OrdreReseau");
VW_RESOURCESTRING(SOrdreNonTrouve, "Ordre réseau 0x%x non trouvé");
VW_RESOURCESTRING(STailleEnvoyerHost, "Taille erronée %d pour ordre CM_ENVOYER_HOST");
VW_RESOURCESTRING(STailleEnvoyerIdent, "Taille erronée %d pour ordre CM_ENVOYER_IDENT_CONNEXION");

namespace {

// Qt keeps what was written until the system takes it: past this, the socket takes nothing more
// and the rest waits in the emission buffer.
constexpr qint64 SeuilEcritureSocket = 64 * 1024;
// What Qt reads ahead of us per socket.
constexpr qint64 TailleLectureSocket = 1 << 20;

struct TCodeErreurSocket
{
    TErrorEvent Genre;
    int32_t Code;
};

// The socket error codes of the system the servers speak of.
TCodeErreurSocket CodeErreurSocket(QAbstractSocket::SocketError AErreur)
{
    // The default branch shifts Qt's value by 10001, so UnknownSocketError (-1) gives 10000 and
    // SocketAccessError (3) gives 10004.
    switch (AErreur) {
    case QAbstractSocket::ConnectionRefusedError: return {TErrorEvent::eeConnect, 10061};
    case QAbstractSocket::HostNotFoundError: return {TErrorEvent::eeLookup, 11001};
    case QAbstractSocket::SocketTimeoutError: return {TErrorEvent::eeConnect, 10060};
    case QAbstractSocket::RemoteHostClosedError: return {TErrorEvent::eeDisconnect, 10054};
    case QAbstractSocket::NetworkError: return {TErrorEvent::eeReceive, 10050};
    default: return {TErrorEvent::eeGeneral, 10000 + int32_t(AErreur) + 1};
    }
}

} // namespace

// The timer is a child of FContexte, and FContexte is also the receiver of the connections made
// here and in BrancherSocket. Deleting it therefore stops the timer and cuts the lambdas that hold
// this.
TCommunicationTcp::TCommunicationTcp(TGestionnaireInvocateursMultiples* AGestionnaireEvenements)
    : FGestionnaireEvenements(AGestionnaireEvenements), FContexte(std::make_unique<QObject>()),
      FTimerKeepAlive(new QTimer(FContexte.get()))
{
    FTimerKeepAlive->setInterval(ConstantesTcp::IntervalleKeepAliveMs);
    QObject::connect(FTimerKeepAlive, &QTimer::timeout, FContexte.get(), [this] { SendHeartBeat(); });
}

TCommunicationTcp::~TCommunicationTcp()
{
    // the sockets go with the context, their signals with them
    FContexte.reset();
}

// A second call while active returns true without calling SurActivation again. The hook's result
// becomes FActif, so a failed activation leaves the object inactive even if the hook had already
// set the flag.
bool TCommunicationTcp::Activer()
{
    if (FActif) return true;
    FActif = ActiverCommunication();
    if (FActif && SurActivation) SurActivation(this);
    return FActif;
}

// The hook clears FActif itself before it returns, so a Desactiver called from a later callback
// finds the object inactive and returns true at once. SurDesactivation comes last, when the hook
// has finished its work.
bool TCommunicationTcp::Desactiver(TypeModeDeconnexionApplicatif AMode)
{
    if (!FActif) return true;
    const bool fait = DesactiverCommunication(AMode);
    FActif = !fait;
    if (fait && SurDesactivation) SurDesactivation(this);
    return fait;
}

void TCommunicationTcp::SetAdresseDistant(const QString& A)
{
    // Address and port are fixed while active, since the host information sent to the server
    // repeats them and must match the connection in use.
    if (FActif) throw Exception(LoadResString(SModifierAdresseActif));
    FAdresseDistant = A;
}

void TCommunicationTcp::SetPortDistant(uint16_t A)
{
    if (FActif) throw Exception(LoadResString(SModifierAdresseActif));
    FPortDistant = A;
}

void TCommunicationTcp::SetKeepAlive(bool A)
{
    FKeepAlive = A;
    if (!A) FTimerKeepAlive->stop();
    else RelancerKeepAlive();
}

// Starting a running QTimer restarts its interval. As the write paths call this after sending, a
// heart beat falls due after a full interval without emission, not at a fixed rhythm.
void TCommunicationTcp::RelancerKeepAlive()
{
    if (FKeepAlive && FActif) FTimerKeepAlive->start();
}

void TCommunicationTcp::EnvoyerOrdre(int32_t AIdentConnexion, uint32_t AOrdreId)
{
    QList<QByteArray> pieces;
    EnvoyerOrdre(AIdentConnexion, AOrdreId, pieces);
}

// Takes over the content of ABuffer: the list is empty on return, whether the frame was written,
// put off or dropped.
void TCommunicationTcp::EnvoyerOrdre(int32_t AIdentConnexion, uint32_t AOrdreId, QList<QByteArray>& ABuffer)
{
    QByteArray trame = TramesTcp::EncoderOrdre(AOrdreId, AIdentConnexion, ABuffer);
    ABuffer.clear();
    // While a TEnvoisRetenus is current, the write is handed to it as a closure that owns the
    // frame. The connection is looked up by its ident when the closure runs, so no socket pointer
    // is kept meanwhile.
    if (TEnvoisRetenus* retenus = TEnvoisRetenus::Courante()) {
        // framed now, written when sent: a connection gone by then takes nothing
        retenus->Retenir([this, AIdentConnexion, trame = std::move(trame)]() mutable { EcrireTrame(AIdentConnexion, trame); });
        return;
    }
    EcrireTrame(AIdentConnexion, trame);
}

// Ends with ATrame empty in both cases. An ident that no longer leads to a socket drops the frame
// silently, with no exception for the sender.
void TCommunicationTcp::EcrireTrame(int32_t AIdentConnexion, QByteArray& ATrame)
{
    RefPtr<TBufferDynamique> emission;   // held while in use: a write may close the socket and free its row
    QTcpSocket* socket = SocketEmission(AIdentConnexion, emission);
    if (!socket || !emission) {
        ATrame = QByteArray();
        return;
    }
    EcrireBuffer(socket, *emission, ATrame);
}

void TCommunicationTcp::EnvoyerOrdreReseau(int32_t AIdentConnexion, uint32_t AAutorisations, QByteArray& AOctets)
{
    // The exchange moves the octets out without copying them and leaves the caller's array empty.
    QList<QByteArray> pieces{std::exchange(AOctets, QByteArray())};
    EnvoyerOrdreReseauEnPieces(AIdentConnexion, AAutorisations, pieces);
}

void TCommunicationTcp::EnvoyerOrdreReseauEnPieces(int32_t AIdentConnexion, uint32_t AAutorisations, QList<QByteArray>& APieces)
{
    // The size is summed before the head joins the list, so it counts the caller's data alone:
    // pieces of 10 and 5 octets announce 15. The head is appended last, after the data pieces.
    qsizetype taille = 0;
    for (const QByteArray& p : APieces) taille += p.size();
    APieces.append(TramesTcp::EnteteOrdreReseau(AIdentConnexion, AAutorisations, int32_t(taille)));
    EnvoyerOrdre(AIdentConnexion, OrdresTcp::CM_ENVOYER_OrdreReseau, APieces);
}

void TCommunicationTcp::EnvoyerOrdreRecord(int32_t AIdentConnexion, uint32_t AOrdreId, const void* ABuffer, int32_t ATaille)
{
    // This QByteArray constructor copies the octets, so the caller may free or reuse ABuffer on
    // return even if the send is held back. ATaille must not be negative.
    QList<QByteArray> pieces{QByteArray(static_cast<const char*>(ABuffer), ATaille)};
    EnvoyerOrdre(AIdentConnexion, AOrdreId, pieces);
}

void TCommunicationTcp::EnvoyerHostClient(int32_t AIdentConnexion, TypeVersionHostClient AVersionFormatHost)
{
    TEnvoiHostClient host;
    RemplirInfosHostClient(AIdentConnexion, host);
    EnvoyerHostClient(AIdentConnexion, host, AVersionFormatHost);
}

void TCommunicationTcp::EnvoyerHostClient(int32_t AIdentConnexion, const TEnvoiHostClient& AHostClient,
                                          TypeVersionHostClient AVersionFormatHost)
{
    QByteArray octets;
    AHostClient.Serialiser(AVersionFormatHost, octets);
    QList<QByteArray> pieces{octets};
    EnvoyerOrdre(AIdentConnexion, OrdresTcp::CM_ENVOYER_HOST, pieces);
}

void TCommunicationTcp::EnvoyerHostServeur(int32_t AIdentConnexion, TypeVersionHostServeur AVersionFormatHost)
{
    TEnvoiHostServeur host;
    // The callback fills the structure first; host name, product and application are set after it
    // and replace whatever it put there.
    if (OnRemplirInfosHostServeur) OnRemplirInfosHostServeur(this, AIdentConnexion, host);
    host.SetHost(NomHoteComplet());
    host.SetGenreProduit(FGenreProduit);
    host.SetGenreApplication(FGenreApplication);
    EnvoyerHostServeur(AIdentConnexion, host, AVersionFormatHost);
}

void TCommunicationTcp::EnvoyerHostServeur(int32_t AIdentConnexion, const TEnvoiHostServeur& AHostServeur,
                                           TypeVersionHostServeur AVersionFormatHost)
{
    QByteArray octets;
    AHostServeur.Serialiser(AVersionFormatHost, octets);
    QList<QByteArray> pieces{octets};
    EnvoyerOrdre(AIdentConnexion, OrdresTcp::CM_ENVOYER_HOST, pieces);
}

// The base only reports the fault through the event, if someone listens. Closing the connection is
// left to the overriding class, as the client does.
void TCommunicationTcp::SurMauvaisFormatEchangeDonnees(QTcpSocket*, const QString& ANomCanal, const QString& ARaison)
{
    if (FGestionnaireEvenements)
        if (const auto i = FGestionnaireEvenements->GetInvocateur<TEvenementMauvaisFormatEchangeDonnees>())
            i->Invoquer()(ANomCanal, ARaison);
}

// Handles one extracted order. True lets LectureSocket go on with the next order, false ends its
// pass, and an exception goes to GestionExceptionErreurCommunication.
bool TCommunicationTcp::TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, uint32_t AOrdre,
                                     QByteArray& AParametres)
{
    // Builds the exception without throwing it, so that each case keeps its own throw. The
    // connection is described at that moment, while the socket can still give its addresses.
    const auto erreur = [&](const TResourceString& AFormat, std::initializer_list<FormatArg> AArgs) {
        return EMauvaisFormatEchangeDonneesException(GetInfoConnexionDepuisIdent(AIdentConnexion),
                                                     Format(LoadResString(AFormat), AArgs));
    };
    switch (AOrdre) {
    case OrdresTcp::KeepAlive:
        if (!AParametres.isEmpty()) throw erreur(SHeartBitAvecParametres, {int32_t(AParametres.size())});
        return true;
    case OrdresTcp::CM_ENVOYER_OrdreReseau: {
        uint32_t autorisations = 0;
        QByteArray donnees;
        // a head that announces more than follows is refused, never read past
        if (!TramesTcp::LireOrdreReseau(AParametres, autorisations, donnees))
            throw erreur(STailleOrdreReseau, {int32_t(AParametres.size())});
        // Drops this reference to the frame before the handler runs, which may take long or send
        // large replies; the handler works on donnees.
        AParametres = QByteArray();
        if (ExecuterOrdreReseau) ExecuterOrdreReseau(this, AAdresse, AIdentConnexion, int32_t(autorisations), donnees);
        return true;
    }
    default:
        throw erreur(SOrdreNonTrouve, {AOrdre});
    }
}

bool TCommunicationTcp::ActiverCommunication()
{
    FActif = true;
    return true;
}

bool TCommunicationTcp::DesactiverCommunication(TypeModeDeconnexionApplicatif AMode)
{
    // The warning goes out before FActif is cleared, so listeners can still send on a live
    // connection. With MDA_Aucun there is no warning, which is what internal closures use.
    if (AMode != TypeModeDeconnexionApplicatif::MDA_Aucun && FGestionnaireEvenements)
        if (const auto i = FGestionnaireEvenements->GetInvocateur<TEvenementDesactivationImminente>()) i->Invoquer()(AMode);
    FActif = false;
    FTimerKeepAlive->stop();
    return true;
}

void TCommunicationTcp::RemplirInfosHostClient(int32_t AIdentConnexion, TEnvoiHostClient& AHostClient)
{
    if (OnRemplirInfosHostClient) OnRemplirInfosHostClient(this, AIdentConnexion, AHostClient);
    AHostClient.SetHost(NomHoteComplet());
    AHostClient.SetAdresseServeurDistant(FAdresseDistant);
    AHostClient.SetPortServeurDistant(FPortDistant);
}

// A malformed exchange goes through the reporting path, which names the channel and the reason.
// Other exceptions simply close the socket.
void TCommunicationTcp::GestionExceptionErreurCommunication(QTcpSocket* ASocket, const std::exception& E)
{
    if (const auto* f = dynamic_cast<const EMauvaisFormatEchangeDonneesException*>(&E))
        SurMauvaisFormatEchangeDonnees(ASocket, f->FNomCanal, f->Message());
    else
        FermerSocket(ASocket);
}

void TCommunicationTcp::BrancherSocket(QTcpSocket* ASocket)
{
    // With a bounded read-ahead, Qt stops taking from the system once it holds this much, and TCP
    // then slows the peer down. Unbounded, the pauses in LectureSocket would only move the data
    // into Qt's memory.
    ASocket->setReadBufferSize(TailleLectureSocket);
    // A frame's tail shorter than a segment would otherwise wait for the acknowledgement of what
    // went before it, which the peer delays up to 40 ms: every order is written whole at once, so
    // nothing is gained by holding small segments back. Qt keeps the option only once the socket
    // has its descriptor: an outgoing socket gets it when connected (ConnexionSocket).
    if (ASocket->state() == QAbstractSocket::ConnectedState) ASocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QObject::connect(ASocket, &QTcpSocket::readyRead, FContexte.get(), [this, ASocket] { LectureSocket(ASocket); });
    QObject::connect(ASocket, &QTcpSocket::bytesWritten, FContexte.get(), [this, ASocket] { EcritureSocket(ASocket); });
    QObject::connect(ASocket, &QTcpSocket::errorOccurred, FContexte.get(),
                     [this, ASocket](QAbstractSocket::SocketError e) { ErreurSocket(ASocket, e); });
    QObject::connect(ASocket, &QTcpSocket::disconnected, FContexte.get(), [this, ASocket] { DeconnexionSocket(ASocket); });
    // At this signal the object is no longer a usable QTcpSocket, so the pointer serves only as a
    // key. Removing it keeps a later socket allocated at the same address from passing for
    // suspended.
    QObject::connect(ASocket, &QObject::destroyed, FContexte.get(), [this, ASocket] {
        FLecturesSuspendues.remove(ASocket);
        FLecturesAReprendre.remove(ASocket);
    });
}

void TCommunicationTcp::FermerPlusTard(QTcpSocket* ASocket, int32_t ADelaiMs)
{
    // The QPointer becomes null if the socket dies before the delay ends, and using FContexte as
    // receiver cancels the call if the communication itself goes.
    const QPointer<QTcpSocket> socket(ASocket);
    QTimer::singleShot(ADelaiMs, FContexte.get(), [this, socket] {
        if (socket) FermerSocket(socket.data());
    });
}

// Runs one reading pass: move what the socket holds into the reception queue, then extract and
// handle orders until none is complete, the quota is reached or the emission is too full. AReprise
// marks a pass started by ReprendreLecturePlusTard, as opposed to one started by new data.
void TCommunicationTcp::LectureSocket(QTcpSocket* ASocket, bool AReprise)
{
    // a pass is already due: it reads what came meanwhile once it is done with what it has
    if (!AReprise && (FLecturesAReprendre.contains(ASocket) || FLecturesSuspendues.contains(ASocket))) return;
    // Each pass pushes the deadline 300000 ms, that is five minutes, beyond the current tick.
    FTickCountAlerteAbsenceLectureSocket = int64_t(TickCourantMs()) + 300000;
    FAlerteAbsenceLecturePremierPassage = true;
    try {
        // The reference keeps the queue alive through the pass, even if an order closes the
        // connection and its owner lets the buffer go.
        RefPtr<TBufferDynamique> buffer;
        int32_t ident = 0;
        if (!GetBufferSocket(ASocket, 1, buffer, ident) || !buffer) return;
        if (!AccepterLectureDonnees(ident)) return;
        // An order's handler may destroy the socket. The guard is tested at each turn of the loop
        // and again after it, before the socket is touched.
        const QPointer<QTcpSocket> garde(ASocket);
        const TypeAdresseWinsockIpv4 adresse = AdresseDistanteSocket(ASocket);
        // what the socket holds goes straight into the queue, as one block
        const auto lire = [&] {
            // PutLu takes a 32-bit size, hence the cap. The lambda reads directly into the room
            // PutLu provides, without an intermediate copy.
            const qint64 n = std::min<qint64>(ASocket->bytesAvailable(), std::numeric_limits<int32_t>::max());
            return n > 0 && buffer->PutLu(int32_t(n), [&](uint8_t* AOctets, int32_t ATaille) {
                return int64_t(ASocket->read(reinterpret_cast<char*>(AOctets), ATaille));
            }) > 0;
        };
        // what was already received goes first: reading more before would let a peer that
        // sends faster than its orders are done fill our memory instead of its TCP window
        bool lu = !AReprise;
        // The variable lu allows one read per pass. A pass on new data reads here and ends when no
        // order is left; a resumed pass first empties the queue, then reads once below and tries
        // again.
        if (lu) lire();
        int32_t traites = 0;
        while (FActif && garde) {
            // a peer that does not read its replies is sent no more: its orders wait (and,
            // through TCP, so does the peer) until it has taken them
            if (EmissionEnAttente(ASocket) > ConstantesTcp::EmissionMaxAvantPauseLecture) {
                // No timer is set here: EcritureSocket lifts the suspension once enough has been
                // sent. New readyRead signals are ignored until then.
                FLecturesSuspendues.insert(ASocket);
                break;
            }
            // the other connections get their turn
            if (traites == ConstantesTcp::OrdresParPassage) {
                // The quota is tested before extraction, so a pass handles at most
                // OrdresParPassage orders. The rest stays queued and a pass is scheduled for it,
                // since no new readyRead may come.
                ReprendreLecturePlusTard(ASocket);
                break;
            }
            TypeOrdreTcp ordre;
            // The connection's description is passed as a function, so its string is built only if
            // the extraction asks for it. FTailleMaxDonnees is handed over as the size limit.
            const TypeResultatExtraction r = TramesTcp::ExtraireOrdre(
                *buffer, [&] { return GetInfoConnexion(ASocket); }, FTailleMaxDonnees, ordre);
            if (r != TypeResultatExtraction::Ordre) {
                if (lu) break;
                lu = true;
                if (!lire()) break;
                continue;
            }
            ++traites;
            // The ident goes through ResoudreIdent first, so a class can choose between the
            // connection's ident and the one in the frame.
            if (!TraiterOrdre(adresse, ResoudreIdent(ident, ordre.IdentConnexion), ordre.Ordre, ordre.Parametres)) break;
        }
        // Receives what remains queued after the pass, such as the start of an unfinished frame,
        // and whether at least one order was handled.
        if (garde) ControlerReception(ASocket, buffer->GetSize(), traites > 0);
    } catch (const std::exception& E) {
        GestionExceptionErreurCommunication(ASocket, E);
    }
}

// Counts the octets Qt has not yet given to the system plus those in our emission buffer (number
// 0): 3000 in Qt and 5000 in the buffer make 8000. Without a buffer for this socket, Qt's share
// alone is returned.
int64_t TCommunicationTcp::EmissionEnAttente(QTcpSocket* ASocket)
{
    RefPtr<TBufferDynamique> emission;
    int32_t ident = 0;
    const int64_t qt = ASocket->bytesToWrite();
    return GetBufferSocket(ASocket, 0, emission, ident) && emission ? qt + emission->GetSize() : qt;
}

void TCommunicationTcp::ReprendreLecturePlusTard(QTcpSocket* ASocket)
{
    // The set holds the sockets whose pass is already scheduled, so repeated requests cost one
    // timer.
    if (FLecturesAReprendre.contains(ASocket)) return;
    FLecturesAReprendre.insert(ASocket);
    const QPointer<QTcpSocket> socket(ASocket);
    QTimer::singleShot(0, FContexte.get(), [this, socket, ASocket] {
        // The raw pointer is removed from the set even when the socket has died; only the QPointer
        // is used to reach the object. A zero delay lets the event loop serve the other sockets
        // first.
        FLecturesAReprendre.remove(ASocket);
        if (socket && FActif) LectureSocket(socket.data(), true);
    });
}

int32_t TCommunicationTcp::ResoudreIdent(int32_t, int32_t AIdentTrame)
{
    // By default the frame's ident is used as it stands and the connection's own is ignored.
    return AIdentTrame;
}

// Whether the socket takes a chunk now: Qt keeps what it could not hand to the system yet, up to
// a threshold; past it, what the system takes now is handed over first.
static bool PrendreMorceau(QTcpSocket* ASocket, const char* AOctets, qint64 ATaille, bool& AErreur)
{
    // The threshold is tested before the write, so Qt may hold up to one chunk more than 65536
    // octets. With 70000 waiting, a flush that leaves 66000 refuses the chunk, and one that leaves
    // 60000 accepts it.
    if (ASocket->bytesToWrite() >= SeuilEcritureSocket) {
        ASocket->flush();
        if (ASocket->bytesToWrite() >= SeuilEcritureSocket) return false;
    }
    // Both refusals return false; AErreur tells them apart. Untouched, it means try again later;
    // true means the write failed and the connection must be closed.
    if (ASocket->write(AOctets, ATaille) != ATaille) {
        AErreur = true;
        return false;
    }
    return true;
}

// Sends a frame without ever passing older data: it goes straight to the socket only if the buffer
// is empty. Otherwise the buffer is drained as far as possible and the frame is placed behind what
// is left.
void TCommunicationTcp::EcrireBuffer(QTcpSocket* ASocket, TBufferDynamique& ABuffer, QByteArray& ATrame)
{
    // a flush may tell of written bytes at once: that write event must not take from the
    // buffer in the middle of this write
    const bool imbriquee = FEcritureEnCours;
    const QScopedValueRollback<bool> ecriture(FEcritureEnCours, true);
    // a nested write leaves the outer one's missed event for the outer one to take up
    if (!imbriquee) FEcritureManquee = false;
    // Stopped during the write so that no heart beat falls due meanwhile; RelancerKeepAlive starts
    // a full interval again at the end.
    FTimerKeepAlive->stop();
    bool fermer = false;
    qsizetype envoye = 0;
    // Tested again at each step, because a flush can discover that the peer has gone and change
    // the state under the loop.
    const auto connecte = [ASocket] { return ASocket->state() == QAbstractSocket::ConnectedState; };
    if (ABuffer.EstVide()) {
        while (envoye < ATrame.size() && connecte()) {
            const qsizetype n = qMin<qsizetype>(ConstantesTcp::TailleMorceauEmission, ATrame.size() - envoye);
            if (!PrendreMorceau(ASocket, ATrame.constData() + envoye, n, fermer)) break;
            envoye += n;
        }
        // the rest of a frame that failed half-way is of no use
        if (fermer) envoye = ATrame.size();
    } else if (!ViderBuffer(ASocket, ABuffer)) {
        fermer = true;
    }
    // hand the frame to the system now rather than at the loop's next write notification: a
    // small order then costs one wake-up of the loop instead of two
    if (!fermer && ASocket->bytesToWrite() > 0 && connecte()) ASocket->flush();
    if (!fermer && envoye < ATrame.size() && connecte()) {
        // The limit is tested once the rest is added: a peer that lets more than
        // FTailleMaxEmission octets pile up is disconnected instead of using ever more memory.
        ABuffer.Put(ATrame.constData() + envoye, int32_t(ATrame.size() - envoye));
        if (ABuffer.GetSize() > FTailleMaxEmission) fermer = true;
    }
    ATrame = QByteArray();
    if (fermer) FermerSocket(ASocket);
    RelancerKeepAlive();
    // The write event a flush told of was put off. When that flush handed Qt's last bytes to the
    // system, no other event comes: the rest of the buffer would wait for our next write (and
    // reads paused until the peer takes its replies would not resume).
    if (!fermer && FEcritureManquee && !imbriquee && !ABuffer.EstVide()) {
        // The flag must drop first, or EcritureSocket would only note another missed event and
        // return. The rollback object still restores the earlier value, false here, on exit.
        FEcritureEnCours = false;
        EcritureSocket(ASocket);
    }
}

// Moves the buffer to the socket chunk by chunk. False means a write error only; true covers an
// emptied buffer, a full socket and a lost connection, so callers must look at the buffer to know
// what remains.
bool TCommunicationTcp::ViderBuffer(QTcpSocket* ASocket, TBufferDynamique& ABuffer)
{
    char morceau[ConstantesTcp::TailleMorceauEmission];
    bool erreur = false;
    while (!ABuffer.EstVide() && ASocket->state() == QAbstractSocket::ConnectedState) {
        const int32_t n = qMin(ConstantesTcp::TailleMorceauEmission, ABuffer.GetSize());
        // what was not taken stays first in the buffer
        ABuffer.Sauver();
        // Get consumes the octets, hence the saved position: Restaurer puts a refused chunk back
        // at the head, and ReInitSauvegarde gives up the saved position once the chunk is
        // accepted.
        ABuffer.Get(morceau, n);
        if (!PrendreMorceau(ASocket, morceau, n, erreur)) {
            ABuffer.Restaurer();
            return !erreur;
        }
        ABuffer.ReInitSauvegarde();
    }
    return true;
}

// Runs when the system has taken octets: it refills the socket from the emission buffer, then
// resumes a suspended reading if the backlog has shrunk enough.
void TCommunicationTcp::EcritureSocket(QTcpSocket* ASocket)
{
    RefPtr<TBufferDynamique> buffer;
    int32_t ident = 0;
    // The signal can come from a flush inside EcrireBuffer or ViderBuffer. Draining here would
    // take octets out of order, so the event is only noted.
    if (FEcritureEnCours) {
        FEcritureManquee = true;
        return;
    }
    if (!GetBufferSocket(ASocket, 0, buffer, ident) || !buffer) return;
    if (!buffer->EstVide()) {
        const QScopedValueRollback<bool> ecriture(FEcritureEnCours, true);
        FTimerKeepAlive->stop();
        const bool ok = ViderBuffer(ASocket, *buffer);
        if (!ok) {
            FermerSocket(ASocket);
            return;
        }
        RelancerKeepAlive();
    }
    // the peer took enough of its replies: its orders go on
    if (FLecturesSuspendues.contains(ASocket) && EmissionEnAttente(ASocket) <= ConstantesTcp::EmissionMaxAvantPauseLecture / 2) {
        // Reading pauses above the limit and resumes at half of it: with a limit of 1000, it stops
        // at 1001 and restarts at 500, which avoids switching at each reply. The socket must leave
        // the set, or later readyRead signals would still be ignored.
        FLecturesSuspendues.remove(ASocket);
        ReprendreLecturePlusTard(ASocket);
    }
}

// Records and reports the error but closes nothing. The fields are set before the callback, which
// can therefore read them, and errors arriving once FSocketValide is false are dropped.
void TCommunicationTcp::ErreurSocket(QTcpSocket* ASocket, QAbstractSocket::SocketError AErreur)
{
    const TCodeErreurSocket e = CodeErreurSocket(AErreur);
    int32_t code = e.Code;
    if (FSocketValide) {
        FCodeErreur = code;
        FErreurEvenement = e.Genre;
        if (SurErreurSocket) SurErreurSocket(this, ASocket, e.Genre, code);
    }
}

QString TCommunicationTcp::DescriptionConnexion(const char* ARole, QTcpSocket* ASocket, int32_t AIdentConnexion)
{
    if (ASocket && ASocket->state() == QAbstractSocket::ConnectedState) {
        return QStringLiteral("{\"type\":\"tcp\",\"role\":\"%1\",\"localaddress\":\"%2:%3\",\"remoteaddress\":\"%4:%5\",\"cnxid\":\"#%6\"}")
            .arg(QLatin1String(ARole), ASocket->localAddress().toString())
            .arg(ASocket->localPort())
            .arg(QHostAddress(ASocket->peerAddress().toIPv4Address()).toString())
            .arg(ASocket->peerPort())
            .arg(AIdentConnexion);
    }
    return QStringLiteral("{\"type\":\"tcp\",\"role\":\"%1\",\"cnxid\":\"#%2\"}").arg(QLatin1String(ARole)).arg(AIdentConnexion);
}

// Port and address are stored in network order: port 8080 (0x1F90) is written as 1F then 90. A
// null socket or a peer without an IPv4 form leaves the address at zero.
TypeAdresseWinsockIpv4 TCommunicationTcp::AdresseDistanteSocket(QTcpSocket* ASocket)
{
    TypeAdresseWinsockIpv4 a{};
    a.Family = AF_INET;
    if (!ASocket) return a;
    qToBigEndian<uint16_t>(ASocket->peerPort(), a.Port);
    bool ok = false;
    const uint32_t ip = ASocket->peerAddress().toIPv4Address(&ok);
    if (ok) qToBigEndian<uint32_t>(ip, a.Address);
    return a;
}

// Gives the sizes the system reports, or 0 for both when the socket is null or has no descriptor
// yet.
void LireTaillesBuffersSocket(QTcpSocket* ASocket, int32_t& AReception, int32_t& AEmission)
{
    AReception = 0;
    AEmission = 0;
    if (!ASocket || ASocket->socketDescriptor() == -1) return;
    const QVariant r = ASocket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption);
    const QVariant e = ASocket->socketOption(QAbstractSocket::SendBufferSizeSocketOption);
    AReception = r.isValid() ? r.toInt() : 0;
    AEmission = e.isValid() ? e.toInt() : 0;
}

// A size of 0 keeps the system's own setting, which is what LireTaillesBuffersConfigReseau returns
// when nothing is configured.
void AppliquerTaillesBuffersSocket(qintptr ADescripteur, int32_t AReception, int32_t AEmission)
{
    if (ADescripteur == -1) return;
    if (AReception > 0) setsockopt(int(ADescripteur), SOL_SOCKET, SO_RCVBUF, &AReception, sizeof AReception);
    if (AEmission > 0) setsockopt(int(ADescripteur), SOL_SOCKET, SO_SNDBUF, &AEmission, sizeof AEmission);
}

// Reads the sizes in units of 1024 octets: rcvbuf=256 gives 262144. A missing or non-numeric key
// counts as 0, while a negative result or one above INT32_MAX rejects both values. No failure
// leaves this function: the configuration is optional.
void LireTaillesBuffersConfigReseau(int32_t& AReception, int32_t& AEmission)
{
    AReception = 0;
    AEmission = 0;
    try {
        RefPtr<IDossierSpecial> dossier;
        if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(dossier) || !dossier) return;
        const QString fichier = QDir(dossier->GetDossierDonnees()).filePath(QStringLiteral("ConfigReseau.ini"));
        if (!QFileInfo::exists(fichier)) return;
        QSettings ini(fichier, QSettings::IniFormat);
        bool ok = false;
        const int64_t r = ini.value(QStringLiteral("sockets/rcvbuf")).toLongLong(&ok);
        const int64_t rk = ok ? r * 1024 : 0;
        const int64_t e = ini.value(QStringLiteral("sockets/sndbuf")).toLongLong(&ok);
        const int64_t ek = ok ? e * 1024 : 0;
        if (rk < 0 || rk > INT32_MAX || ek < 0 || ek > INT32_MAX) return;
        AReception = int32_t(rk);
        AEmission = int32_t(ek);
    } catch (const std::exception&) {
        AReception = 0;
        AEmission = 0;
    }
}

// --- client ---

TCommunicationTcpClient::TCommunicationTcpClient(TGestionnaireInvocateursMultiples* AGestionnaireEvenements)
    : TCommunicationTcp(AGestionnaireEvenements)
{
    // Two buffers serve the single connection: number 0 for emission, number 1 for reception.
    for (auto& b : FBuffersCommunication) b = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    FAlerteAbsenceLecturePremierPassage = true;
}

TCommunicationTcpClient::~TCommunicationTcpClient()
{
    // The hook is called directly and SurDeconnexion is emptied first, so neither the owner's
    // disconnection callback nor SurDesactivation runs during destruction.
    if (FActif) {
        SurDeconnexion = {};
        DesactiverCommunication(TypeModeDeconnexionApplicatif::MDA_Aucun);
    }
    LibererSocket();
}

void TCommunicationTcpClient::CreerSocket()
{
    LibererSocket();
    FSocket = new QTcpSocket(Contexte());
    // These connections come before the ones below, and Qt calls slots in connection order.
    // ErreurSocket thus stores the error code before a failed attempt deactivates the client,
    // which clears FSocketValide.
    BrancherSocket(FSocket);
    QObject::connect(FSocket, &QTcpSocket::connected, Contexte(), [this, s = FSocket] { ConnexionSocket(s); });
    // a connection that could not be made leaves the client inactive
    QObject::connect(FSocket, &QTcpSocket::errorOccurred, Contexte(), [this, s = FSocket](QAbstractSocket::SocketError) {
        if (s == FSocket && !FConnecte && FActif) Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
    });
    FSocketValide = true;
}

// FSocket is cleared and the signals cut before abort, which would otherwise call
// DeconnexionSocket back. Deletion is deferred because this often runs inside one of the socket's
// own signals.
void TCommunicationTcpClient::LibererSocket()
{
    if (FSocket) {
        QTcpSocket* s = FSocket;
        FSocket = nullptr;
        s->disconnect(Contexte());
        s->abort();
        s->deleteLater();
    }
    FSocketValide = false;
    FConnecte = false;
}

// connectToHost returns before the connection is made: true means the attempt has started. Success
// comes later through ConnexionSocket, and failure through errorOccurred, which deactivates the
// client.
bool TCommunicationTcpClient::ActiverCommunication()
{
    try {
        CreerSocket();
        FIdentConnexionDirecte = 0;
        FIdentConnexionServeurDonnees = 0;
        FIdentConnexionAuxiliaire = 0;
        FNomCanal.clear();
        QString adresse = FAdresseDistant;
        // Spaces are removed only to recognise a numeric address, so "10.0.0. 5" connects to
        // 10.0.0.5. Anything else goes to name lookup exactly as configured.
        adresse.remove(QLatin1Char(' '));
        TypeIpv4 ip;
        if (TryChaineEnAdresseIpv4(adresse, ip))
            FSocket->connectToHost(QHostAddress(adresse), FPortDistant);
        else
            FSocket->connectToHost(FAdresseDistant, FPortDistant);
        TCommunicationTcp::ActiverCommunication();
        int32_t reception = 0, emission = 0;
        LireTaillesBuffersConfigReseau(reception, emission);
        AppliquerTaillesBuffersSocket(FSocket->socketDescriptor(), reception, emission);
        // Both buffers start empty, so that a partial frame from an earlier connection cannot
        // precede the new stream.
        for (auto& b : FBuffersCommunication) b->Clear();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TCommunicationTcpClient::DesactiverCommunication(TypeModeDeconnexionApplicatif AMode)
{
    TCommunicationTcp::DesactiverCommunication(AMode);
    for (auto& b : FBuffersCommunication) b->Clear();
    // Read before LibererSocket resets it: the owner is told of an end only if the connection had
    // been established.
    const bool etaitConnecte = FConnecte;
    LibererSocket();
    // the socket's own signal no longer comes: the owner learns of the end here
    if (etaitConnecte && SurDeconnexion) SurDeconnexion(this, FIdentConnexionDirecte, 0, FNomCanal);
    return true;
}

// TCP lets a socket connect to itself when the system picks, as local port, the very port
// requested on this machine. If 50000 is asked for with nothing listening and the local port is
// also 50000, the client would be talking to itself.
bool TCommunicationTcpClient::EstConnexionASoiMeme(uint16_t APortLocal, uint16_t APortDemande, const QString& AAdresseDistante)
{
    return APortLocal == APortDemande && EstAdresseIpv4DeCetteMachine(AAdresseDistante, true);
}

void TCommunicationTcpClient::ConnexionSocket(QTcpSocket* ASocket)
{
    if (ASocket != FSocket) return;
    ASocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    FCodeErreur = 0;
    if (EstConnexionASoiMeme(ASocket->localPort(), FPortDistant, QHostAddress(ASocket->peerAddress().toIPv4Address()).toString())) {
        // FConnecte is still false here, so the owner hears of neither a connection nor a
        // disconnection, only of the deactivation.
        FermerSocket(ASocket);
        return;
    }
    // Set before the callback, so that an owner who deactivates from SurConnexion also receives
    // the matching SurDeconnexion.
    FConnecte = true;
    if (SurConnexion) SurConnexion(this, FIdentConnexionDirecte, 0);
    RelancerKeepAlive();
}

void TCommunicationTcpClient::DeconnexionSocket(QTcpSocket* ASocket)
{
    if (ASocket != FSocket) return;
    FConnecte = false;
    if (FActif) {
        // the owner hears of it once, from here
        const TSurDeconnexionInterne surDeconnexion = SurDeconnexion;
        // Emptied while Desactiver runs, then restored, so the single call comes at the end.
        // SurDesactivation therefore precedes SurDeconnexion on this path.
        SurDeconnexion = {};
        Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
        SurDeconnexion = surDeconnexion;
    }
    if (SurDeconnexion) SurDeconnexion(this, FIdentConnexionDirecte, 0, FNomCanal);
}

void TCommunicationTcpClient::FermerSocket(QTcpSocket* ASocket)
{
    // The client has one socket, so closing it amounts to deactivating; a pointer to an earlier
    // socket is ignored.
    if (ASocket == FSocket) Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
}

void TCommunicationTcpClient::SurMauvaisFormatEchangeDonnees(QTcpSocket* ASocket, const QString& ANomCanal, const QString& ARaison)
{
    // Deactivates before reporting, so listeners find the client already inactive. The channel
    // name was captured when the exception was built, so it survives the loss of the socket.
    Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
    TCommunicationTcp::SurMauvaisFormatEchangeDonnees(ASocket, ANomCanal, ARaison);
}

void TCommunicationTcpClient::SendHeartBeat()
{
    // Goes through the ordinary sending path, with no parameters since TraiterOrdre refuses a
    // heart beat that carries any.
    if (FConnecte) EnvoyerOrdre(FIdentConnexionDirecte, OrdresTcp::KeepAlive);
}

QString TCommunicationTcpClient::GetAdresseIPSocketServeur()
{
    return FSocket ? QHostAddress(FSocket->peerAddress().toIPv4Address()).toString() : QString();
}

QString TCommunicationTcpClient::GetInfoConnexion(QTcpSocket* ASocket)
{
    return DescriptionConnexion("client", ASocket ? ASocket : FSocket, FIdentConnexionDirecte);
}

QString TCommunicationTcpClient::GetInfoConnexionDepuisIdent(int32_t AIdentConnexion)
{
    return DescriptionConnexion("client", FSocket, AIdentConnexion);
}

int32_t TCommunicationTcpClient::DuClientOuAuClient(int32_t AIdentConnexion)
{
    // Ident 0 stands for the client's own connection and is replaced by the direct ident; others
    // pass unchanged.
    return AIdentConnexion == 0 ? FIdentConnexionDirecte : AIdentConnexion;
}

bool TCommunicationTcpClient::EstEnConnexionInterne()
{
    if (!FSocket) return false;
    bool ok = false;
    const uint32_t v = FSocket->peerAddress().toIPv4Address(&ok);
    if (!ok) return false;
    // Splits the address from its high octet down: 0x0A000005 becomes 10, 0, 0, 5. Private and
    // loopback addresses count as internal, and a peer without an IPv4 form does not.
    const TypeIpv4 ip{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return EstAdresseIpv4Privee(ip) || EstAdresseIpv4Bouclage(ip);
}

void TCommunicationTcpClient::GetTailleBuffersSocket(int32_t& AReception, int32_t& AEmission)
{
    LireTaillesBuffersSocket(FSocket, AReception, AEmission);
}

void TCommunicationTcpClient::RemplirInfosHostClient(int32_t AIdentConnexion, TEnvoiHostClient& AHostClient)
{
    TCommunicationTcp::RemplirInfosHostClient(AIdentConnexion, AHostClient);
    int32_t reception = 0, emission = 0;
    // Measured on the live socket after the base has run the callback, so these values replace any
    // the callback set.
    LireTaillesBuffersSocket(FSocket, reception, emission);
    AHostClient.SetTailleBufferReception(reception);
    AHostClient.SetTailleBufferEmission(emission);
    AHostClient.SetConnexionInterne(EstEnConnexionInterne());
    AHostClient.SetProcessId(uint32_t(getpid()));
}

bool TCommunicationTcpClient::GetBufferSocket(QTcpSocket* ASocket, int ANumero, RefPtr<TBufferDynamique>& ABuffer,
                                              int32_t& AIdentConnexion)
{
    // A socket that is no longer the current one is refused, which stops a late reading or writing
    // pass from touching the buffers of its successor.
    if (!ASocket || ASocket != FSocket || ANumero < 0 || ANumero > 1) return false;
    ABuffer = FBuffersCommunication[ANumero];
    AIdentConnexion = 0;
    return true;
}

QTcpSocket* TCommunicationTcpClient::SocketEmission(int32_t, RefPtr<TBufferDynamique>& AEmission)
{
    // The ident is ignored, as there is one connection. FSocket may be null when inactive, in
    // which case EcrireTrame drops the frame.
    AEmission = FBuffersCommunication[0];
    return FSocket;
}

bool TCommunicationTcpClient::TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, uint32_t AOrdre,
                                           QByteArray& AParametres)
{
    const int32_t taille = int32_t(AParametres.size());
    if (AOrdre == OrdresTcp::CM_ENVOYER_HOST) {
        // The size is checked before decoding, so an implausible host block raises a format error
        // without reaching Deserialiser.
        if (taille < ConstantesTcp::MinOctetsHost || taille > ConstantesTcp::MaxOctetsHost)
            throw EMauvaisFormatEchangeDonneesException(GetInfoConnexionDepuisIdent(AIdentConnexion),
                                                        Format(LoadResString(STailleEnvoyerHost), {taille}));
        TEnvoiHostServeur host;
        host.Deserialiser(AParametres);
        bool resultat = true;
        if (OnReceptionHostServeur) OnReceptionHostServeur(AIdentConnexion, AAdresse, host, resultat);
        // A callback that sets resultat to false ends the current reading pass; with no callback
        // the host is accepted.
        return resultat;
    }
    if (AOrdre == OrdresTcp::CM_ENVOYER_IDENT_CONNEXION) {
        if (taille != 16)
            throw EMauvaisFormatEchangeDonneesException(GetInfoConnexionDepuisIdent(AIdentConnexion),
                                                        Format(LoadResString(STailleEnvoyerIdent), {taille}));
        const char* p = AParametres.constData();
        // Four little-endian 32-bit integers in a row, which is why the size must be 16: octets 05
        // 00 00 00 read as 5 on any processor.
        const int32_t local = qFromLittleEndian<int32_t>(p);
        const int32_t final = qFromLittleEndian<int32_t>(p + 4);
        const int32_t serveurDonnees = qFromLittleEndian<int32_t>(p + 8);
        const int32_t auxiliaire = qFromLittleEndian<int32_t>(p + 12);
        // A local ident of 0 designates this client's own connection, so its idents are adopted.
        // The channel name is fixed now, while the socket is connected, and still describes the
        // connection when its end is reported.
        if (local == 0) {
            FIdentConnexionServeurDonnees = serveurDonnees;
            FIdentConnexionAuxiliaire = auxiliaire;
            FIdentConnexionDirecte = AIdentConnexion;
            FNomCanal = GetInfoConnexionDepuisIdent(AIdentConnexion);
        }
        if (SurAffectationIdentConnexion) SurAffectationIdentConnexion(local, final);
        if (SurCommunicationPrete) SurCommunicationPrete(local, final, serveurDonnees, auxiliaire);
        // The client answers with its host information once the callbacks know the idents. FActif
        // is tested again because one of them may have deactivated the client.
        if (local == 0 && FActif) EnvoyerHostClient(FIdentConnexionDirecte, TypeVersionHostClient::VHC_HostClient);
        return true;
    }
    return TCommunicationTcp::TraiterOrdre(AAdresse, AIdentConnexion, AOrdre, AParametres);
}
