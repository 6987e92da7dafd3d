/*
 * Carries named pipes over local sockets. The server's first channel opening takes the name; each
 * opening then hands out a socket handle at once and starts a wait, and the accepted connection is
 * later moved onto that handle. A channel sits in FAttentes until its client arrives, then in
 * FCanauxConnectes, which is what the instance limit counts. The client connects within the
 * opening call and checks who serves the name before its channel reaches the port.
 */
#include "network/PointDAttacheTubesNommes.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/PortTerminaison.h"
#include "platform/ByteSocket.h"
#include "platform/LocalSocket.h"
#include "platform/SocketPair.h"
#include "platform/UserIds.h"
#include "platform/WindowsErrors.h"
#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <climits>
#include <asio/io_context.hpp>

VW_RESOURCESTRING(SServeurAutreUtilisateur,
                  "Connexion refusée : le processus qui sert « %0:s » s'exécute sous l'utilisateur %1:s (%2:d), qui n'est pas un utilisateur du produit.");
#include <asio/posix/stream_descriptor.hpp>

namespace {

QString& DossierChoisi()
{
    static QString dossier;
    return dossier;
}

// Doubles each backslash because the name is placed inside a JSON string: \\.\pipe\A is written
// \\\\.\\pipe\\A.
QString NomJson(const QString& ANom)
{
    QString nom = ANom;
    return nom.replace(u'\\', QStringLiteral("\\\\"));
}

} // namespace

void DefinirDossierSocketsLocaux(const QString& ADossier)
{
    DossierChoisi() = ADossier;
}

QString DossierSocketsLocaux()
{
    if (!DossierChoisi().isEmpty())
        return DossierChoisi();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The user number keeps users apart in the shared /tmp: user 1000 without a runtime folder
    // gets /tmp/velloria-1000.
    return runtime.isEmpty() ? QStringLiteral("/tmp/velloria-%1").arg(CurrentUser()) : runtime + QStringLiteral("/velloria");
}

QString CheminSocketLocal(const QString& ANom)
{
    static const QString PrefixeTube = QStringLiteral("\\\\.\\pipe\\");
    // The prefix is dropped whatever its case, so for a short plain name \\.\PIPE\Annonces and
    // Annonces lead to the same socket.
    const QString nom = ANom.startsWith(PrefixeTube, Qt::CaseInsensitive) ? ANom.mid(PrefixeTube.size()) : ANom;
    const QString dossier = DossierSocketsLocaux();
    // "." and ".." pass the character test below but would name the folder itself or its parent.
    bool simple = !nom.isEmpty() && nom != u"." && nom != u"..";
    // Keeping to ASCII also makes nom.size() a byte count, as the length test needs: a folder of
    // 20 bytes and a name of 8 give 20 + 1 + 8 = 29.
    for (QChar c : nom)
        simple = simple && ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-' || c == u'.');
    if (simple && size_t(dossier.toUtf8().size() + 1 + nom.size()) <= MaxLocalSocketPath())
        return dossier + u'/' + nom;
    // Distinct names must not meet on one path: the hash of the whole name, not a shortening.
    const QByteArray empreinte = QCryptographicHash::hash(ANom.toUtf8(), QCryptographicHash::Sha256).toHex().left(40);
    return dossier + QStringLiteral("/h-") + QString::fromLatin1(empreinte);
}

// -- Server ----------------------------------------------------------------------------------

struct TPointDAttacheServeurTubesNommes::TAttente
{
    TAttente(asio::io_context& AContexte, THandleCanal ACanal, const void* APtrOverlapped)
        : Ecoute(AContexte), Canal(ACanal), PtrOverlapped(APtrOverlapped) {}
    asio::posix::stream_descriptor Ecoute;   // its own descriptor of the listening socket, so that
                                             // closing one channel cancels only its wait
    THandleCanal Canal;
    const void* PtrOverlapped;
};

TPointDAttacheServeurTubesNommes::TPointDAttacheServeurTubesNommes(
    const QString& ANom, uint32_t AModeOuverture, uint32_t AModeDonnees, uint32_t ANbInstancesMax,
    uint32_t ATailleTamponSortie, uint32_t ATailleTamponEntree, uint32_t ATimeoutParDefaut, const QString& ASddl)
    : inherited(true), FNom(ANom), FModeOuverture(AModeOuverture), FModeDonnees(AModeDonnees),
      FNbInstancesMax(ANbInstancesMax), FTailleTamponSortie(ATailleTamponSortie),
      FTailleTamponEntree(ATailleTamponEntree), FTimeoutParDefaut(ATimeoutParDefaut),
      FDroits(ASddl.isEmpty() ? RefPtr<IDroitsWindows>(NewObject<TDroitsWindows>(DescripteurUtilisateursProduit(), false))
                              : CreerDroitsWindows(ASddl, false))
{
}

TPointDAttacheServeurTubesNommes::~TPointDAttacheServeurTubesNommes()
{
    FAttentes.clear();
    FermerEcoute();
}

void TPointDAttacheServeurTubesNommes::FermerEcoute()
{
    // Without a listening socket, the file at FChemin may belong to the server that holds the
    // name, so it must stay. The test also lets the destructor call this again after
    // FermerPointDAttache.
    if (FEcoute == CanalAucun)
        return;
    // Removed while we still listen: after the close another server could take the name, and we
    // would delete its file.
    RemoveLocalSocket(FChemin.toStdString());
    CloseSocket(FEcoute);
    FEcoute = CanalAucun;
}

uint32_t TPointDAttacheServeurTubesNommes::OuvrirPointDAttache(TPortTerminaison& APort)
{
    // A reopened end point tries to take the name again.
    FEchecEcoute = false;
    FPort = &APort;
    return 0;
}

uint32_t TPointDAttacheServeurTubesNommes::FermerPointDAttache()
{
    for (auto& [canal, attente] : FAttentes) {
        std::error_code e;
        // Cancels the wait. Its handler runs later and holds its own reference to the TAttente, so
        // clearing the map below does not destroy it too early.
        attente->Ecoute.close(e);
    }
    FAttentes.clear();
    FermerEcoute();
    FPort = nullptr;
    return 0;
}

uint32_t TPointDAttacheServeurTubesNommes::OuvrirCanal(TPortTerminaison& APort, const void* APtrOverlapped,
                                                       QByteArray&, THandleCanal& ACanal)
{
    if (FEcoute == CanalAucun) {
        // the name could not be taken: said once, by the first opening
        if (FEchecEcoute)
            return 0;
        FChemin = CheminSocketLocal(FNom);
        // A folder that cannot be prepared counts as a refusal as well: state 2, then silence
        // until the end point is reopened.
        uint32_t c = PrepareLocalSocketFolder(DossierSocketsLocaux().toStdString());
        if (c == 0)
            c = ListenLocalSocket(FChemin.toStdString(), EstEnModeMessage(), FDroits->GetDescripteur()->Mode, FEcoute);
        if (c != 0) {
            FEchecEcoute = true;
            FEtatEcoute = 2;
            return c;
        }
        FEtatEcoute = 1;
    }
    // The channel's handle is a socket made now; the accepted connection is moved onto it.
    if (const uint32_t c = CreateLocalSocket(EstEnModeMessage(), ACanal))
        return c;
    int64_t copie = CanalAucun;
    if (const uint32_t c = DuplicateSocket(FEcoute, copie))
        return c;
    auto attente = std::make_shared<TAttente>(APort.Contexte(), ACanal, APtrOverlapped);
    std::error_code e;
    attente->Ecoute.assign(int(copie), e);
    if (e) {
        // The descriptor takes ownership only when assign succeeds, so the copy is closed by hand
        // here.
        CloseSocket(copie);
        return WinErr::ERROR_INVALID_HANDLE;
    }
    FAttentes[ACanal] = attente;
    Attendre(APort, attente);
    return WinErr::ERROR_IO_PENDING;
}

// Runs one wait for one channel. A client that is lost to another wait, refused or in excess
// restarts the same wait, so the caller hears nothing of it; a cancelled wait, a failed accept or
// a connected client ends it with one completion.
void TPointDAttacheServeurTubesNommes::Attendre(TPortTerminaison& APort, const std::shared_ptr<TAttente>& AAttente)
{
    TPortTerminaison* port = &APort;
    AAttente->Ecoute.async_wait(asio::posix::stream_descriptor::wait_read, [this, port, AAttente](std::error_code e) {
        // Comes here when the channel or the end point is closed. Only the port and the TAttente
        // are used, since the end point has already dropped this wait.
        if (e) {
            port->Terminer(AAttente->PtrOverlapped, e, 0);
            return;
        }
        int64_t client = CanalAucun;
        // All waits watch the same listening socket, so one client can wake several of them: with
        // two waits, one accepts and the other gets ERROR_IO_PENDING.
        uint32_t code = AcceptLocalSocket(AAttente->Ecoute.native_handle(), client);
        if (code == WinErr::ERROR_IO_PENDING) {
            Attendre(*port, AAttente);   // another wait took that client
            return;
        }
        uint32_t utilisateur = 0, groupe = 0;
        // Unreadable credentials count as a refusal. The order matters: FFiltre must not be asked
        // about the initial 0, 0, which would pass for root.
        if (code == 0 && (GetPeerCredentials(client, utilisateur, groupe) != 0
                          || !AccesLectureEcriture(*FDroits->GetDescripteur(), utilisateur, groupe)
                          || (FFiltre && !FFiltre(utilisateur, groupe)))) {
            // Not one of the product's users: it gets the end of the stream, and we keep waiting.
            CloseSocket(client);
            Attendre(*port, AAttente);
            return;
        }
        // With a limit of 1 and one client connected, 1 >= 1 holds and the newcomer is closed;
        // FermerCanal frees the place.
        if (code == 0 && FNbInstancesMax < NbInstancesIllimite && FCanauxConnectes.size() >= FNbInstancesMax) {
            // every instance is taken: the client finds the pipe busy (the end of the stream)
            CloseSocket(client);
            Attendre(*port, AAttente);
            return;
        }
        // The wait is over even if a step below fails; from here FermerCanal treats the channel as
        // one known to the port. Each step runs only if those before it succeeded, and the first
        // error is what gets posted.
        FAttentes.erase(AAttente->Canal);
        // the pipe's buffer sizes, as the system's advice for the connection's
        if (code == 0) code = SetSocketBufferSizes(client, int32_t(std::min<uint32_t>(FTailleTamponSortie, INT32_MAX)),
                                                   int32_t(std::min<uint32_t>(FTailleTamponEntree, INT32_MAX)));
        // The connection takes over the handle the caller already holds. This must precede
        // Associer, so that the port watches the connected socket.
        if (code == 0) code = MoveSocket(client, AAttente->Canal);
        if (code == 0) FCanauxConnectes.insert(AAttente->Canal);
        if (code == 0) code = port->Associer(AAttente->Canal);
        std::error_code f;
        AAttente->Ecoute.close(f);
        // The caller learns the outcome here, success or error, because OuvrirCanal has long since
        // returned ERROR_IO_PENDING.
        port->Poster(AAttente->PtrOverlapped, code, 0);
    });
}

bool TPointDAttacheServeurTubesNommes::Description(THandleCanal ACanal, QString& ANom)
{
    ANom = Format(QStringLiteral("{\"type\":\"namedpipe\",\"role\":\"server\",\"name\":\"%0:s\",\"handle\":\"0x%1:x\"}"),
                  NomJson(FNom), ACanal);
    return true;
}

uint32_t TPointDAttacheServeurTubesNommes::FermerCanal(THandleCanal ACanal)
{
    if (ACanal == CanalAucun)
        return 0;
    // Frees the instance for a next client; does nothing for a channel that is still waiting.
    FCanauxConnectes.erase(ACanal);
    if (const auto a = FAttentes.find(ACanal); a != FAttentes.end()) {
        std::error_code e;
        a->second->Ecoute.close(e);   // its wait completes with 995
        FAttentes.erase(a);
    } else if (FPort) {
        // Done before the close, while the handle still names this socket and the system cannot
        // have reused its number.
        FPort->Dissocier(ACanal);
    }
    return CloseSocket(ACanal);
}

// -- Client ----------------------------------------------------------------------------------

TPointDAttacheClientTubeNomme::TPointDAttacheClientTubeNomme(const QString& ANom, uint32_t AAccesDesire, uint32_t AMode)
    : FNom(ANom), FAccesDesire(AAccesDesire), FMode(AMode)
{
}

uint32_t TPointDAttacheClientTubeNomme::OuvrirCanalUnique(TPortTerminaison& APort, const void*, THandleCanal& ACanal)
{
    if (const uint32_t c = PrepareLocalSocketFolder(DossierSocketsLocaux().toStdString()))
        return c;
    if (const uint32_t c = ConnectLocalSocket(CheminSocketLocal(FNom).toStdString(), EstEnModeMessage(), ACanal))
        return c;
    // A process of another user that took the name must not receive what we send.
    FExplicationEchec.clear();
    uint32_t utilisateur = 0, groupe = 0;
    // No user is known at this point, so the refusal carries no explanation.
    if (GetPeerCredentials(ACanal, utilisateur, groupe) != 0) return WinErr::ERROR_ACCESS_DENIED;
    // A required list replaces the product's descriptor instead of adding to it: with {0, 120}, a
    // server run by user 1000 is refused even if it is a product user, and an empty list refuses
    // everyone.
    if (FAvecUtilisateurExige ? FUtilisateursExiges.count(utilisateur) == 0
                              : !AccesLectureEcriture(DescripteurUtilisateursProduit(), utilisateur, groupe)) {
        // A user without a name is shown by number, so the message can read 65534 (65534).
        const QString nom = QString::fromStdString(UserName(utilisateur));
        FExplicationEchec = Format(LoadResString(SServeurAutreUtilisateur),
                                   {FNom, nom.isEmpty() ? QString::number(utilisateur) : nom, int32_t(utilisateur)});
        return WinErr::ERROR_ACCESS_DENIED;
    }
    // Comes last, so that the port never handles a channel whose server failed the check.
    return APort.Associer(ACanal);
}

bool TPointDAttacheClientTubeNomme::Description(THandleCanal ACanal, QString& ANom)
{
    ANom = Format(QStringLiteral("{\"type\":\"namedpipe\",\"role\":\"client\",\"name\":\"%0:s\",\"handle\":\"0x%1:x\"}"),
                  NomJson(FNom), ACanal);
    return true;
}
