/*
 * Gives each message text a number in this process, hashes the text into a socket name, and sends
 * or receives requests over local sockets bearing that name. Numbers are positions in a list
 * private to the process, so only the name has to agree between processes. A sender writes the
 * name, optionally a colon and a number, then a line end, to each matching socket. On the
 * listening side, accepted connections collect bytes until they match or fail, then hand
 * themselves back to the listener, which frees them and runs the handler later from the event
 * loop.
 */
#include "network/MessagesInterProcessus.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/LocalSocket.h"
#include "platform/ProcessMessages.h"
#include "platform/WindowsErrors.h"
#include <QCryptographicHash>
#include <QHash>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <list>

VW_RESOURCESTRING(SEcouteMessageImpossible, "Impossible d'écouter les demandes des autres copies du programme (%s) : erreur %d.");

namespace {

constexpr uint32_t PremierMessage = 0xC000;   // the numbers the system gives registered messages
constexpr int32_t ConnexionsMax = 16;
// Covers the whole request: the timer starts on acceptance and is not restarted when bytes arrive.
constexpr int32_t DelaiConnexionMs = 2000;

QList<QString>& TextesEnregistres()
{
    static QList<QString> textes;
    return textes;
}

QByteArray RequeteDe(const QString& ANom)
{
    return ANom.toUtf8() + '\n';
}

} // namespace

uint32_t EnregistrerMessageInterProcessus(const QString& AIdentifiant, TypeOperationInterProcessus AOperation)
{
    if (AIdentifiant.isEmpty()) return 0;
    const QString texte = Format(QStringLiteral("%s#%s"),
                                 {QLocale::system().toLower(AIdentifiant), NomValeur(AOperation)});
    QList<QString>& textes = TextesEnregistres();
    // Texts are only appended, so an index stays valid once given: the first text registered gets
    // 0xC000, the second 0xC001, and registering the first again finds 0xC000.
    qsizetype i = textes.indexOf(texte);
    if (i < 0) {
        textes.append(texte);
        i = textes.size() - 1;
    }
    return PremierMessage + uint32_t(i);
}

uint32_t EnregistrerMessageInterProcessusNomme(const QString& ANom)
{
    if (ANom.isEmpty()) return 0;
    const QString texte = QStringLiteral("message#") + QLocale::system().toLower(ANom);
    QList<QString>& textes = TextesEnregistres();
    qsizetype i = textes.indexOf(texte);
    if (i < 0) {
        textes.append(texte);
        i = textes.size() - 1;
    }
    return PremierMessage + uint32_t(i);
}

QString TexteMessageInterProcessus(uint32_t AMessage)
{
    // Tested before the unsigned subtraction, which would wrap for a smaller number; past the end
    // of the list, value() gives an empty string.
    if (AMessage < PremierMessage) return {};
    return TextesEnregistres().value(qsizetype(AMessage - PremierMessage));
}

QString NomSocketsMessageInterProcessus(uint32_t AMessage)
{
    const QString texte = TexteMessageInterProcessus(AMessage);
    if (texte.isEmpty()) return {};
    // 3 characters and the first 32 hexadecimal digits make 35, whatever the text's length.
    return QStringLiteral("ip-")
           + QString::fromLatin1(QCryptographicHash::hash(texte.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

int32_t DiffuserMessageInterProcessus(uint32_t AMessage, bool AAvecSession)
{
    const QString nom = NomSocketsMessageInterProcessus(AMessage);
    if (nom.isEmpty()) return 0;
    return DiffuserMessageInterProcessus(AMessage, AAvecSession, 0);
}

int32_t DiffuserMessageInterProcessus(uint32_t AMessage, bool /*AAvecSession*/, uint32_t AParametre)
{
    const QString nom = NomSocketsMessageInterProcessus(AMessage);
    if (nom.isEmpty()) return 0;
    // the parameter after a colon
    const QByteArray octets = AParametre == 0 ? RequeteDe(nom) : nom.toUtf8() + ':' + QByteArray::number(AParametre) + '\n';
    const std::string requete = octets.toStdString();
    int32_t atteints = 0;
    for (const std::string& chemin :
         ProcessMessageSockets(DossierSocketsLocaux().toStdString(), nom.toStdString(), CurrentProcessId()))
        if (SendProcessMessage(chemin, requete) == 0) ++atteints;
    return atteints;
}

// One accepted connection: its bytes are read until they make the request, differ from it, or
// the delay runs out.
class TEcouteMessageInterProcessus::TConnexion
{
public:
    TConnexion(TEcouteMessageInterProcessus* AEcoute, SocketHandle AHandle)
        : FEcoute(AEcoute), FHandle(AHandle), FSocket(AHandle), FLecture(qintptr(AHandle), QSocketNotifier::Read)
    {
        QObject::connect(&FLecture, &QSocketNotifier::activated, &FLecture, [this] { Lire(); });
        FDelai.setSingleShot(true);
        QObject::connect(&FDelai, &QTimer::timeout, &FLecture, [this] { FEcoute->Terminer(this); });
        FDelai.start(DelaiConnexionMs);
    }
    ~TConnexion() { CloseProcessMessageSocket(FHandle); }

private:
    void Lire()
    {
        char tampon[256];
        const int32_t n = FSocket.ReceiveBuf(tampon, int32_t(sizeof tampon));
        // A wake-up with nothing to read yet: the connection stays open for the next one.
        if (n < 0 && FSocket.LastError() == WinErr::WSAEWOULDBLOCK) return;
        if (n <= 0) {
            FEcoute->Terminer(this);
            return;
        }
        FRecu.append(tampon, n);
        // the request: its name, then a line end, or a colon, at most ten digits and a line end
        const QByteArray& attendu = FEcoute->FRequete;
        const QByteArray nom = attendu.left(attendu.size() - 1);
        // Compares only as much of the name as has arrived, so a request split over several reads
        // is still accepted, and a wrong byte ends the connection at once.
        if (!nom.startsWith(FRecu.left(nom.size()))) {
            FEcoute->Terminer(this);   // not the request: ignored
            return;
        }
        if (FRecu.size() <= nom.size()) return;
        const char apres = FRecu.at(nom.size());
        if (apres == '\n') {
            // Terminer only moves this object to another list, so FEcoute can still be used on the
            // next line. Bytes after the line end are ignored.
            FEcoute->Terminer(this);
            FEcoute->Signaler(0);
            return;
        }
        const qsizetype fin = FRecu.indexOf('\n', nom.size());
        // The colon and ten digits take 11 bytes: with a 35-character name, more than 46 bytes
        // without a line end can no longer become a request.
        if (apres != ':' || (fin < 0 && FRecu.size() > nom.size() + 11)) {
            FEcoute->Terminer(this);
            return;
        }
        if (fin < 0) return;
        // With a 35-character name and ":4242", the line end is at 40, so 40 - 35 - 1 = 4 digits
        // are taken from position 36.
        const QByteArray chiffres = FRecu.mid(nom.size() + 1, fin - nom.size() - 1);
        bool decimal = !chiffres.isEmpty() && chiffres.size() <= 10;
        for (const char c : chiffres) decimal = decimal && c >= '0' && c <= '9';
        bool ok = false;
        // Ten digits may still pass 32 bits: 4294967295 is delivered, while 4294967296 leaves ok
        // false and nothing is signalled.
        const uint32_t parametre = decimal ? chiffres.toUInt(&ok) : 0;
        FEcoute->Terminer(this);
        if (ok) FEcoute->Signaler(parametre);
    }

public:
    // Silences the notifier and the timer, since the object outlives its end until Finies is
    // cleared.
    void Fermer()
    {
        FLecture.setEnabled(false);
        FDelai.stop();
    }

private:

    TEcouteMessageInterProcessus* FEcoute;
    SocketHandle FHandle;
    SystemByteSocket FSocket;
    QSocketNotifier FLecture;
    QTimer FDelai;
    QByteArray FRecu;
};

struct TEcouteMessageInterProcessus::TPrive
{
    std::unique_ptr<QSocketNotifier> Ecoute;
    std::list<std::unique_ptr<TConnexion>> Connexions;
    std::list<std::unique_ptr<TConnexion>> Finies;   // freed outside their own notifier's signal
};

TEcouteMessageInterProcessus::TEcouteMessageInterProcessus(uint32_t AMessage, std::function<void()> ASurRequete)
    : TEcouteMessageInterProcessus(AMessage, std::function<void(uint32_t)>([f = std::move(ASurRequete)](uint32_t) {
                                       // The wrapper itself is never empty, so an empty handler
                                       // has to be caught here.
                                       if (f) f();
                                   }))
{
}

TEcouteMessageInterProcessus::TEcouteMessageInterProcessus(uint32_t AMessage, std::function<void(uint32_t)> ASurRequete)
    : FSurRequete(std::move(ASurRequete)), FPrive(std::make_unique<TPrive>())
{
    const QString nom = NomSocketsMessageInterProcessus(AMessage);
    std::string chemin;
    // An unregistered number has no socket name and takes the same error path as a failed listen.
    const uint32_t code = nom.isEmpty() ? uint32_t(87)   // ERROR_INVALID_PARAMETER
                                        : ListenProcessMessages(DossierSocketsLocaux().toStdString(), nom.toStdString(),
                                                                FEcoute, chemin);
    if (code != 0) throw Exception(Format(LoadResString(SEcouteMessageImpossible), {TexteMessageInterProcessus(AMessage), int32_t(code)}));
    FRequete = RequeteDe(nom);
    FChemin = QString::fromStdString(chemin);
    FPrive->Ecoute = std::make_unique<QSocketNotifier>(qintptr(FEcoute), QSocketNotifier::Read);
    QObject::connect(FPrive->Ecoute.get(), &QSocketNotifier::activated, FPrive->Ecoute.get(), [this] { Accepter(); });
}

TEcouteMessageInterProcessus::~TEcouteMessageInterProcessus()
{
    // Connections go first, as they point back to this object. Resetting Ecoute then cancels the
    // pending zero-delay timers that use it as context, so no handler runs after destruction; the
    // listening socket is closed only once its notifier is gone.
    FPrive->Connexions.clear();
    FPrive->Finies.clear();
    FPrive->Ecoute.reset();
    CloseProcessMessageSocket(FEcoute);
    if (!FChemin.isEmpty()) RemoveLocalSocket(FChemin.toStdString());
}

void TEcouteMessageInterProcessus::Accepter()
{
    // Takes all waiting connections in one activation, until the accept call returns a non-zero
    // code.
    for (;;) {
        SocketHandle client = -1;
        bool refuse = false;
        const uint32_t code = AcceptProcessMessage(FEcoute, client, refuse);
        if (refuse) {
            ++FNombreRefus;
            continue;
        }
        if (code != 0) return;
        // A connection over the limit is accepted and closed rather than left in the queue, where
        // it would keep waking the notifier.
        if (int32_t(FPrive->Connexions.size()) >= ConnexionsMax) {
            CloseProcessMessageSocket(client);
            continue;
        }
        FPrive->Connexions.push_back(std::make_unique<TConnexion>(this, client));
    }
}

void TEcouteMessageInterProcessus::Terminer(TConnexion* AConnexion)
{
    for (auto it = FPrive->Connexions.begin(); it != FPrive->Connexions.end(); ++it) {
        if (it->get() != AConnexion) continue;
        AConnexion->Fermer();
        // Splicing moves the list node without destroying the connection, whose own method or
        // timer may be the caller. The zero-delay timer frees it once that call has returned; a
        // later timer finding the list empty does nothing.
        FPrive->Finies.splice(FPrive->Finies.end(), FPrive->Connexions, it);
        QTimer::singleShot(0, FPrive->Ecoute.get(), [this] { FPrive->Finies.clear(); });
        return;
    }
}

void TEcouteMessageInterProcessus::Signaler(uint32_t AParametre)
{
    // from the event loop: the handler may free this object
    if (FSurRequete)
        QTimer::singleShot(0, FPrive->Ecoute.get(), [this, AParametre] {
            // The local copy keeps the callable alive if the handler destroys this object and
            // FSurRequete with it; nothing of the object is touched afterwards.
            const std::function<void(uint32_t)> surRequete = FSurRequete;
            surRequete(AParametre);
        });
}
