// The communication sequencer over a real socket pair, run on the test's thread: headed
// messages however the bytes arrive, bad heads, writes, closings, stops and the end point lock.
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "network/AbonneEnregistreur_testsupport.h"
#include "network/ConstantesReseau.h"
#include "network/PointDAttachePaireSockets.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/LocalSocket.h"
#include <QTemporaryDir>
#include <atomic>
#include "platform/SocketPair.h"
#include "platform/WaitableEvent.h"
#include <cstring>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

// A sequencer on one end of a pair, a recording subscriber, and the other end for the test.
struct TBanc
{
    explicit TBanc(bool AEntetes = true, bool AModeMessage = false)
        : Point(NewObject<TPointDAttachePaireSockets>(AModeMessage)), Abonne(NewObject<TAbonneEnregistreur>())
    {
        Pair = Point->PrendreExtremiteDistante();
        Sequenceur = std::make_unique<TSequenceurCommunication>(Point.Get(), Abonne.Get(), AEntetes);
    }
    ~TBanc()
    {
        Sequenceur.reset();
        FermerPair();
    }
    void Executer()
    {
        Sequenceur->Initialiser();
        try {
            Sequenceur->Boucler();
        } catch (...) {
            Sequenceur->Finaliser();
            throw;
        }
        Sequenceur->Finaliser();
    }
    void FermerPair()
    {
        if (Pair >= 0) CloseSocket(Pair);
        Pair = -1;
    }
    // Everything the far end receives until the channel closes.
    QByteArray LireJusquALaFin() const { return ::LireJusquALaFin(Pair); }
    // Each piece sent apart from the others, then the far end closes.
    std::thread Envoyer(QList<QByteArray> AMorceaux)
    {
        return std::thread([this, m = std::move(AMorceaux)] {
            for (const QByteArray& morceau : m) {
                SendAll(Pair, morceau.constData(), size_t(morceau.size()));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ShutdownSend(Pair);
        });
    }
    QStringList Apres() const { return Abonne->ApresOuverture(); }

    RefPtr<TPointDAttachePaireSockets> Point;
    RefPtr<TAbonneEnregistreur> Abonne;
    std::unique_ptr<TSequenceurCommunication> Sequenceur;
    int64_t Pair = -1;
};

QList<QByteArray> Decouper(const QByteArray& AOctets, qsizetype ATaille)
{
    QList<QByteArray> morceaux;
    for (qsizetype i = 0; i < AOctets.size(); i += ATaille) morceaux.append(AOctets.mid(i, ATaille));
    return morceaux;
}

const QString EnteteIncorrecte = QStringLiteral("erreur En-tête de message incorrect.");
const QString CanalFerme = QStringLiteral("erreur Impossible d'accéder à un canal de communication fermé.");

} // namespace

TEST(SequenceurCommunication, HeadedMessagesHoweverTheBytesArrive)
{
    const int64_t m = MultiplicateurLongueurMessage;
    const QByteArray long100k(100000, 'x');
    const QByteArray bonjour = AvecEntete("bonjour le monde");
    struct Cas
    {
        const char* nom;
        QList<QByteArray> morceaux;
        QStringList attendu;
    };
    const Cas cas[] = {
        {"un message", {AvecEntete("abc")}, {"reçu abc", "fermeture"}},
        {"deux messages dans une lecture", {AvecEntete("abc") + AvecEntete("de")}, {"reçu abc", "reçu de", "fermeture"}},
        {"longueur nulle en fin de flux", {AvecEntete("")}, {"reçu ", "fermeture"}},
        {"longueur nulle entre deux", {AvecEntete("a") + AvecEntete("") + AvecEntete("b")}, {"reçu a", "reçu ", "reçu b", "fermeture"}},
        {"en-tête coupé", {bonjour.left(9), bonjour.mid(9)}, {"reçu bonjour le monde", "fermeture"}},
        {"message en morceaux puis un autre", {bonjour.left(20), bonjour.mid(20, 5), bonjour.mid(25) + AvecEntete("z")},
         {"reçu bonjour le monde", "reçu z", "fermeture"}},
        {"plus long qu'une lecture", Decouper(AvecEntete(long100k) + AvecEntete("fin"), 7000),
         {"reçu 100000 octets", "reçu fin", "fermeture"}},
        {"signature incorrecte après un message", {AvecEntete("ok") + QByteArray("\xA1VllrWks") + QByteArray(8, 0)},
         {"reçu ok", EnteteIncorrecte, "fermeture"}},
        {"longueur qui n'est pas un multiple", {EnteteBrute(5 * m + 1) + "12345"}, {EnteteIncorrecte, "fermeture"}},
        {"longueur négative", {EnteteBrute(-m)}, {EnteteIncorrecte, "fermeture"}},
        {"au-delà du plafond, refusé sur l'en-tête seul", {EnteteBrute((TailleMaxMessageFlux + 1) * m)}, {EnteteIncorrecte, "fermeture"}},
        {"longueur qui déborde 32 bits", {EnteteBrute((int64_t(1) << 32) * m)}, {EnteteIncorrecte, "fermeture"}},
        {"message tronqué par la fin du flux", {AvecEntete("abcdef").left(19)}, {"fermeture"}},
        {"moins d'un en-tête", {QByteArray("\xA0Vll")}, {"fermeture"}},
    };
    for (const Cas& c : cas) {
        TBanc b;
        std::thread pair = b.Envoyer(c.morceaux);
        b.Executer();
        pair.join();
        EXPECT_EQ(b.Apres(), c.attendu) << c.nom;
        for (const THandleCanal canal : b.Abonne->Canaux.mid(1)) EXPECT_EQ(canal, b.Abonne->CanalOuvert) << c.nom;
        if (b.Abonne->Messages.size() > 0 && b.Abonne->Messages[0].size() == long100k.size()) {
            EXPECT_EQ(b.Abonne->Messages[0], long100k) << c.nom;
        }
    }
}

// The cutting itself: where the next read is sized, when a message is whole, and that a long
// message ending the data takes them over while a short one leaves the buffer to the next read.
TEST(SequenceurCommunication, CuttingMessagesOutOfReceivedBytes)
{
    QByteArray message;
    bool incorrecte = false;
    int32_t suivante = -1;
    qsizetype position = 0;

    QByteArray donnees = AvecEntete("").left(15);
    EXPECT_FALSE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_FALSE(incorrecte);
    EXPECT_EQ(suivante, -1);   // nothing to size the read on yet

    donnees = EnteteBrute(TailleMaxMessageFlux * MultiplicateurLongueurMessage);
    EXPECT_FALSE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_FALSE(incorrecte);   // at the cap: accepted, and the next read covers the rest
    EXPECT_EQ(suivante, TailleMaxMessageFlux);

    donnees = AvecEntete("abc") + AvecEntete("de");
    ASSERT_TRUE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_EQ(message, "abc");
    EXPECT_EQ(position, 19);
    EXPECT_EQ(suivante, TSequenceurCommunication::TailleTamponLecture);
    ASSERT_TRUE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_EQ(message, "de");
    EXPECT_TRUE(donnees.isEmpty());
    EXPECT_EQ(position, 0);

    // a short message is copied out and the buffer kept for the next read; a long one takes
    // the buffer over, without a copy
    donnees = AvecEntete("court");
    donnees.reserve(TSequenceurCommunication::TailleTamponLecture);
    const char* tampon = donnees.constData();
    ASSERT_TRUE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_EQ(message, "court");
    EXPECT_TRUE(donnees.isEmpty());
    EXPECT_EQ(donnees.constData(), tampon);
    EXPECT_GE(donnees.capacity(), TSequenceurCommunication::TailleTamponLecture);
    const QByteArray long5k(TSequenceurCommunication::TailleMaxMessageCopie + 1, 'l');
    donnees = AvecEntete(long5k);
    tampon = donnees.constData();
    ASSERT_TRUE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_EQ(message, long5k);
    EXPECT_EQ(message.constData(), tampon + TSequenceurCommunication::TailleEnteteMessage);
    EXPECT_TRUE(donnees.isEmpty());
    // a short message after a long one in the same bytes: the grown buffer is not kept
    donnees = AvecEntete(QByteArray(100000, 'g')) + AvecEntete("court");
    position = 0;
    ASSERT_TRUE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_EQ(message.size(), 100000);
    ASSERT_TRUE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_EQ(message, "court");
    EXPECT_TRUE(donnees.isEmpty());
    EXPECT_EQ(position, 0);
    EXPECT_LT(donnees.capacity(), 100000);

    donnees = AvecEntete(QByteArray(40000, 'q')).left(100);
    EXPECT_FALSE(TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte));
    EXPECT_EQ(suivante, 49152);   // 39916 bytes missing, rounded up to whole reads
}

// Writes pending together go out whole and in their order, even one far larger than the socket
// buffers in front of small ones.
TEST(SequenceurCommunication, WritesCarryHeadsAndAcknowledgeTheirNumber)
{
    TBanc b;
    QByteArray gros(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < gros.size(); ++i) gros[i] = char(i % 251);
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ouverture"))) {
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, gros, 7);
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "", 0);   // no acknowledgement
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "fin", 8);
        } else if (e == QStringLiteral("envoi 8")) {
            b.Sequenceur->DemanderFermetureCanal(b.Abonne->CanalOuvert, QStringLiteral("raison donnée"));
        }
    };
    QByteArray recu;
    std::thread pair([&] { recu = b.LireJusquALaFin(); });
    b.Executer();
    pair.join();
    EXPECT_TRUE(recu == AvecEntete(gros) + AvecEntete("") + AvecEntete("fin"));
    EXPECT_EQ(b.Apres(), (QStringList{"envoi 7", "envoi 8", "erreur raison donnée", "fermeture"}));
    EXPECT_TRUE(b.Abonne->Evenements[0] == QStringLiteral("init"));
    EXPECT_EQ(b.Abonne->Evenements[1],
              Format(QStringLiteral("ouverture {\"type\":\"socketpair\",\"handle\":\"0x%0:x\"}"), b.Abonne->CanalOuvert));
}

// A message's opening bytes (a frame's head) go out from their own room right before its data and
// inside its head's length: the same bytes as the message written whole. The rest of a frame takes
// no head, its opening bytes still first.
TEST(SequenceurCommunication, OpeningBytesGoOutInsideTheMessage)
{
    TBanc b;
    QByteArray gros(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < gros.size(); ++i) gros[i] = char(i % 241);
    TTeteMessage tete;
    std::memcpy(tete.Octets, "0123456789abcdef", 16);
    tete.Taille = 16;
    TTeteMessage courte;
    std::memcpy(courte.Octets, "xy", 2);
    courte.Taille = 2;
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ouverture"))) {
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, gros, 1, 0, false, tete);
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "", 2, 0, false, courte);
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "suite", 3, 0, true, courte);
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "fin", 4);
        } else if (e == QStringLiteral("envoi 4")) {
            b.Sequenceur->DemanderFermetureCanal(b.Abonne->CanalOuvert, QStringLiteral("fini"));
        }
    };
    QByteArray recu;
    std::thread pair([&] { recu = b.LireJusquALaFin(); });
    b.Executer();
    pair.join();
    EXPECT_TRUE(recu == AvecEntete(QByteArray("0123456789abcdef") + gros) + AvecEntete("xy") + "xysuite" + AvecEntete("fin"));
    EXPECT_EQ(b.Apres(), (QStringList{"envoi 1", "envoi 2", "envoi 3", "envoi 4", "erreur fini", "fermeture"}));
}

TEST(SequenceurCommunication, WriteOnAClosedChannelIsRefusedWithoutClosing)
{
    TBanc b;
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e == QStringLiteral("fermeture")) {
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "x", 3);
            b.Sequenceur->DemanderArret(true);   // nothing left to close
        }
    };
    std::thread pair = b.Envoyer({});   // the peer closes at once
    b.Executer();
    pair.join();
    EXPECT_EQ(b.Apres(), (QStringList{"fermeture", CanalFerme}));
    EXPECT_EQ(b.Abonne->Canaux.last(), b.Abonne->CanalOuvert);
}

// A stop that is not forced leaves a channel whose write is pending; the next stop, once it has
// gone, closes it.
TEST(SequenceurCommunication, StopNotForcedWaitsForThePendingWrite)
{
    TBanc b;
    const QByteArray gros(4 << 20, 'g');   // far more than the socket buffers
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ouverture"))) {
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, gros, 9);
            b.Sequenceur->DemanderArret(false);
        } else if (e == QStringLiteral("envoi 9")) {
            b.Sequenceur->DemanderArret(false);
        }
    };
    QByteArray recu;
    std::thread pair([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        recu = b.LireJusquALaFin();
    });
    b.Executer();
    pair.join();
    EXPECT_EQ(b.Apres(), (QStringList{"envoi 9", "fermeture"}));
    EXPECT_EQ(recu, AvecEntete(gros));
}

// A forced stop closes it at once: the write's completion is swallowed.
TEST(SequenceurCommunication, ForcedStopDropsThePendingWrite)
{
    TBanc b;
    const QByteArray gros(4 << 20, 'g');
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ouverture"))) {
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, gros, 9);
            b.Sequenceur->DemanderArret(true);
        }
    };
    b.Executer();   // returns although the peer never reads
    EXPECT_EQ(b.Apres(), QStringList{"fermeture"});
    EXPECT_EQ(b.Sequenceur->NbOperations(), 0);
    EXPECT_LT(b.LireJusquALaFin().size(), gros.size());
}

// A peer that never reads: once the answers waiting for it pass the cap, its channel is closed
// with a trace, instead of the writes piling up for ever.
TEST(SequenceurCommunication, PeerThatNeverReadsIsClosedPastTheWriteCap)
{
    TBanc b;
    b.Sequenceur->SetMaxOctetsEnAttenteEcriture(64 * 1024);
    const QByteArray bloc(1000, 'r');
    int32_t envoyes = 0;
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (!e.startsWith(QStringLiteral("ouverture"))) return;
        const THandleCanal canal = b.Abonne->CanalOuvert;
        // none of these can complete before this handler returns: all of them wait together
        while (envoyes < 10000 && b.Sequenceur->OctetsEnAttenteEcriture(canal) + 1016 <= 64 * 1024) {
            b.Sequenceur->DemanderEnvoiDonnees(canal, bloc, 0);
            ++envoyes;
        }
        b.Sequenceur->DemanderEnvoiDonnees(canal, bloc, 0);
    };
    b.Executer();   // returns although the peer never reads
    const QString texte = QStringLiteral("Le correspondant ne lit pas ses réponses : plus de 65536 octets attendent d'être écrits, le canal est fermé.");
    EXPECT_EQ(b.Apres(), (QStringList{"trace " + texte, "erreur " + texte, "fermeture"}));
    EXPECT_EQ(envoyes, 64);
    EXPECT_EQ(b.Sequenceur->NbOperations(), 0);
    EXPECT_EQ(b.Sequenceur->OctetsEnAttenteEcriture(b.Abonne->CanalOuvert), 0);
}

// A write longer than the queue's cap (an archive) is out of the count while it drains: the
// short writes asked behind it go; a second long one behind it counts as a peer that does not
// read.
TEST(SequenceurCommunication, LongWriteLeavesRoomForTheShortOnesBehindIt)
{
    const QByteArray longue(1 << 20, 'L'), courte(1000, 'c');
    const QString texte = QStringLiteral("Le correspondant ne lit pas ses réponses : plus de 65536 octets attendent d'être écrits, le canal est fermé.");
    const struct
    {
        const char* cas;
        QList<QByteArray> ecritures;   // all asked together, the first one long
        bool fermeParLaFile;
    } cas[] = {
        {"courtes derrière une longue", {longue, courte, courte, courte, courte, courte, courte, courte, courte}, false},
        {"courtes au-delà du plafond", QList<QByteArray>{longue} + QList<QByteArray>(70, courte), true},
        {"deux longues", {longue, longue}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        TBanc b;
        b.Sequenceur->SetMaxOctetsEnAttenteEcriture(64 * 1024);
        const int32_t derniere = int32_t(c.ecritures.size());
        b.Abonne->SurEvenement = [&](const QString& e) {
            if (e.startsWith(QStringLiteral("ouverture"))) {
                for (int32_t i = 0; i < derniere; ++i) b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, c.ecritures[i], i + 1);
            } else if (e == QStringLiteral("envoi %1").arg(derniere)) {
                b.Sequenceur->DemanderFermetureCanal(b.Abonne->CanalOuvert, QStringLiteral("fini"));
            }
        };
        QByteArray recu;
        std::thread pair([&] { recu = b.LireJusquALaFin(); });
        b.Executer();
        pair.join();
        QByteArray attendu;
        for (const QByteArray& e : c.ecritures) attendu += AvecEntete(e);
        EXPECT_EQ(b.Apres().contains("trace " + texte), c.fermeParLaFile);
        if (!c.fermeParLaFile) {
            EXPECT_TRUE(recu == attendu);
        }
        EXPECT_TRUE(b.Apres().contains(QStringLiteral("fermeture")));
        EXPECT_EQ(b.Apres().contains(QStringLiteral("envoi %1").arg(derniere)), !c.fermeParLaFile);
    }
}

// Written bytes leave the count as their writes complete: a channel that is read from is never
// closed, however much goes through it.
TEST(SequenceurCommunication, WrittenBytesLeaveTheCount)
{
    TBanc b;
    b.Sequenceur->SetMaxOctetsEnAttenteEcriture(64 * 1024);
    const QByteArray bloc(30000, 'w');
    int32_t restants = 40;
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ouverture")) || e == QStringLiteral("envoi 1")) {
            if (restants-- > 0) b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, bloc, 1);
            else b.Sequenceur->DemanderFermetureCanal(b.Abonne->CanalOuvert, QStringLiteral("fini"));
        }
    };
    QByteArray recu;
    std::thread pair([&] { recu = b.LireJusquALaFin(); });
    b.Executer();
    pair.join();
    EXPECT_EQ(recu.size(), 40 * (30000 + 16));
    EXPECT_EQ(b.Apres().count(QStringLiteral("envoi 1")), 40);
    EXPECT_EQ(b.Apres().mid(40), (QStringList{"erreur fini", "fermeture"}));
}

namespace {

// Runs a function at each tick of the loop: what a test looks at between completions.
class TTic : public TParamOperationOverlapped
{
public:
    explicit TTic(std::function<void()> AFonction) : FFonction(std::move(AFonction)) {}
    void TraiterFinOperation(uint32_t, uint32_t) override { FFonction(); }

private:
    std::function<void()> FFonction;
};

} // namespace

// A head announcing a long message (a base's archive) holds one read's room until its bytes
// arrive; the message then grows as they come and arrives whole.
TEST(SequenceurCommunication, ReadBufferGrowsAsTheBytesArrive)
{
    TBanc b;
    QByteArray message(200'000'000, 'c');   // marked every page: a piece out of place shows
    for (qsizetype i = 0; i < message.size(); i += 4096) message[i] = char(i / 4096);
    std::atomic<bool> corpsEnvoye{false};
    int64_t reserveAvantCorps = 0;
    b.Abonne->SurReception = [](QByteArray&) {};
    b.Sequenceur->SetAttenteMax(20);
    b.Sequenceur->SetParamCommandes(std::make_unique<TTic>([&] {
        if (!corpsEnvoye) reserveAvantCorps = std::max(reserveAvantCorps, b.Sequenceur->OctetsReservesEnLecture());
    }));
    std::thread pair([&] {
        const QByteArray entete = AvecEntete(message).left(16);
        SendAll(b.Pair, entete.constData(), 16);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        corpsEnvoye = true;
        for (qsizetype i = 0; i < message.size(); i += 1 << 20)
            SendAll(b.Pair, message.constData() + i, size_t(std::min<qsizetype>(1 << 20, message.size() - i)));
        ShutdownSend(b.Pair);
    });
    b.Executer();
    pair.join();
    EXPECT_GT(reserveAvantCorps, 0);
    EXPECT_LE(reserveAvantCorps, 4 * TSequenceurCommunication::TailleTamponLecture);
    ASSERT_EQ(b.Apres(), (QStringList{QStringLiteral("reçu %1 octets").arg(message.size()), "fermeture"}));
    EXPECT_TRUE(b.Abonne->Messages[0] == message);
}

// A hundred clients that each announce a message at the cap and send nothing more: the server
// holds a read's room for each, not a hundred times the cap.
TEST(SequenceurCommunication, HundredHeadsAtTheCapHoldLittle)
{
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(dossier.path() + QStringLiteral("/s"));
    const RefPtr<TPointDAttacheServeurTubesNommes> point(NewObject<TPointDAttacheServeurTubesNommes>(
        QStringLiteral("Plafond"), 0x40080003u, 0u, 255u, 65536u, 65536u, 50u, QStringLiteral("D:(A;;GA;;;WD)")));
    const RefPtr<TAbonneEnregistreur> abonne(NewObject<TAbonneEnregistreur>());
    TSequenceurCommunication s(point.Get(), abonne.Get(), true);
    constexpr int NbClients = 100;
    std::atomic<bool> tousEnvoyes{false};
    int64_t reserve = -1;
    int32_t ticsApresEnvoi = 0;
    s.SetAttenteMax(20);
    s.SetParamCommandes(std::make_unique<TTic>([&] {
        if (!tousEnvoyes || abonne->Evenements.filter(QStringLiteral("ouverture")).size() < NbClients) return;
        if (++ticsApresEnvoi < 5) return;   // the heads have been read by now
        reserve = s.OctetsReservesEnLecture();
        s.DemanderArret(true);
    }));
    std::vector<int64_t> clients;
    std::thread pair([&] {
        const std::string chemin = CheminSocketLocal(QStringLiteral("Plafond")).toStdString();
        const QByteArray entete = EnteteBrute(TailleMaxMessageFlux * MultiplicateurLongueurMessage);
        for (int i = 0; i < NbClients; ++i) {
            int64_t c = -1;
            for (int essai = 0; essai < 500 && ConnectLocalSocket(chemin, false, c) != 0; ++essai)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (c < 0) break;
            SendAll(c, entete.constData(), size_t(entete.size()));
            clients.push_back(c);
        }
        tousEnvoyes = true;
    });
    s.Initialiser();
    s.Boucler();
    s.Finaliser();
    pair.join();
    for (const int64_t c : clients) CloseSocket(c);
    DefinirDossierSocketsLocaux(QString());
    ASSERT_EQ(int(clients.size()), NbClients);
    EXPECT_GT(reserve, 0);
    EXPECT_LE(reserve, NbClients * 4 * TSequenceurCommunication::TailleTamponLecture);
    EXPECT_EQ(abonne->Evenements.filter(QStringLiteral("erreur")), QStringList());
}

// A held read leaves the peer's next bytes in its socket, and keeps the loop going although no
// operation is under way, until it is resumed; a forced stop ends a held channel like another.
TEST(SequenceurCommunication, HeldReadWaitsForItsResumption)
{
    for (const bool reprendre : {true, false}) {
        TBanc b;
        std::atomic<bool> secondEnvoye{false};
        bool retenir = true, vuRetenu = false;
        QStringList avantReprise;
        int32_t tics = 0;
        b.Sequenceur->SetLectureARetenir([&](THandleCanal) { return retenir; });
        b.Sequenceur->SetAttenteMax(20);
        b.Sequenceur->SetParamCommandes(std::make_unique<TTic>([&] {
            if (!secondEnvoye || !retenir || ++tics < 5) return;
            const THandleCanal canal = b.Abonne->CanalOuvert;
            vuRetenu = b.Sequenceur->LectureRetenue(canal) && b.Sequenceur->NbOperations() == 0;
            avantReprise = b.Apres();
            retenir = false;
            if (reprendre) b.Sequenceur->ReprendreLecture(canal);
            else b.Sequenceur->DemanderArret(true);
        }));
        std::atomic<bool> premierRecu{false};
        b.Abonne->SurEvenement = [&](const QString& e) {
            if (e == QStringLiteral("reçu a")) premierRecu = true;
        };
        std::thread pair([&] {
            SendAll(b.Pair, AvecEntete("a").constData(), 17);
            // the second message comes once the first was read: it waits behind the held read
            for (int i = 0; i < 1000 && !premierRecu; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            SendAll(b.Pair, AvecEntete("b").constData(), 17);
            secondEnvoye = true;
            ShutdownSend(b.Pair);
        });
        b.Executer();
        pair.join();
        EXPECT_TRUE(vuRetenu) << reprendre;
        EXPECT_EQ(avantReprise, QStringList{"reçu a"}) << reprendre;
        const QStringList attendu = reprendre ? QStringList{"reçu a", "reçu b", "fermeture"} : QStringList{"reçu a", "fermeture"};
        EXPECT_EQ(b.Apres(), attendu);
        EXPECT_FALSE(b.Sequenceur->LectureRetenue(b.Abonne->CanalOuvert));
    }
}

TEST(SequenceurCommunication, MessageEndPointHasNoHead)
{
    TBanc b(true, true);
    EXPECT_FALSE(b.Sequenceur->EncapsulerMessages());
    b.Abonne->SurReception = [](QByteArray& d) { d.clear(); };
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ouverture"))) b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "xyz", 1);
    };
    QByteArray recu;
    std::thread pair([&] {
        char t[64];
        const int64_t n = ReceiveSome(b.Pair, t, sizeof t, 10000);
        recu = QByteArray(t, int(std::max<int64_t>(n, 0)));
        SendAll(b.Pair, "abc", 3);
        SendAll(b.Pair, "de", 2);
        ShutdownSend(b.Pair);
    });
    b.Executer();
    pair.join();
    EXPECT_EQ(recu, "xyz");
    EXPECT_EQ(b.Apres(), (QStringList{"envoi 1", "reçu abc", "reçu de", "fermeture"}));
}

// A message longer than the read comes in several reads of the same message, as from a
// message pipe, and is delivered once, whole; the next message follows on its own.
TEST(SequenceurCommunication, MessageLongerThanTheReadArrivesWhole)
{
    for (const qsizetype taille : {qsizetype(16384), qsizetype(16385), qsizetype(50000)}) {
        TBanc b(true, true);
        b.Abonne->SurReception = [](QByteArray& d) { d.clear(); };
        QByteArray message(taille, Qt::Uninitialized);
        for (qsizetype i = 0; i < taille; ++i) message[i] = char(i * 7);
        std::thread pair([&] {
            SendAll(b.Pair, message.constData(), size_t(taille));
            SendAll(b.Pair, "suite", 5);
            ShutdownSend(b.Pair);
        });
        b.Executer();
        pair.join();
        EXPECT_EQ(b.Apres(), (QStringList{QStringLiteral("reçu %1 octets").arg(taille), "reçu suite", "fermeture"})) << taille;
        EXPECT_EQ(b.Abonne->Messages.value(0), message) << taille;
    }
}

// Without heads the subscriber may leave bytes: they come back in front of the next read's.
TEST(SequenceurCommunication, BytesLeftByTheSubscriberComeBackFirst)
{
    TBanc b(false);
    WaitableEvent lu(false, false);
    b.Abonne->SurReception = [&](QByteArray& d) {
        if (d.endsWith('\n')) d.clear();
        lu.Set();
    };
    // each piece goes once the previous one was read, so that none merge
    std::thread pair([&] {
        for (const char* morceau : {"ab", "c\n", "d\n"}) {
            SendAll(b.Pair, morceau, strlen(morceau));
            lu.Wait(10000);
        }
        ShutdownSend(b.Pair);
    });
    b.Executer();
    pair.join();
    EXPECT_EQ(b.Apres(), (QStringList{"reçu ab", "reçu abc\n", "reçu d\n", "fermeture"}));
}

// A message over the cap is not sent, and its channel closes: the peer may be waiting for it
// as an answer, and learns at once that it will not come.
TEST(SequenceurCommunication, MessageBeyondTheCapClosesItsChannel)
{
    TBanc b;
    const QByteArray tropLong(TailleMaxMessageFlux + 1, 0);   // made before the peer's clock starts
    b.Abonne->SurEvenement = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ouverture"))) {
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, tropLong, 4);
            b.Sequenceur->DemanderEnvoiDonnees(b.Abonne->CanalOuvert, "suite", 5);
        } else if (e == QStringLiteral("fermeture")) {
            b.Sequenceur->DemanderArret(true);
        }
    };
    // a channel left open would hold the peer until this stop
    const auto lancement = std::chrono::steady_clock::now();
    b.Sequenceur->SetAttenteMax(20);
    b.Sequenceur->SetParamCommandes(std::make_unique<TTic>([&] {
        if (std::chrono::steady_clock::now() - lancement > std::chrono::seconds(3)) b.Sequenceur->DemanderArret(true);
    }));
    QByteArray recu("non lu");
    std::chrono::steady_clock::duration attente{};
    std::thread pair([&] {
        const auto debut = std::chrono::steady_clock::now();
        recu = b.LireJusquALaFin();
        attente = std::chrono::steady_clock::now() - debut;
    });
    b.Executer();
    pair.join();
    const QStringList apres = b.Apres();
    ASSERT_GE(apres.size(), 2);
    EXPECT_EQ(apres[0], Format(QStringLiteral("erreur Le message est trop long pour être envoyé (%d octets au plus)."),
                               int32_t(TailleMaxMessageFlux)));
    EXPECT_EQ(apres[1], QStringLiteral("fermeture"));
    EXPECT_EQ(apres.filter(QStringLiteral("envoi")), QStringList());
    EXPECT_TRUE(recu.isEmpty());
    EXPECT_LT(attente, std::chrono::seconds(1));
}

TEST(SequenceurCommunication, SecondSequencerOnTheSameEndPointIsRefused)
{
    const RefPtr<TPointDAttachePaireSockets> point(NewObject<TPointDAttachePaireSockets>());
    const RefPtr<TAbonneEnregistreur> abonne(NewObject<TAbonneEnregistreur>());
    auto premier = std::make_unique<TSequenceurCommunication>(point.Get(), abonne.Get(), true);
    try {
        TSequenceurCommunication second(point.Get(), abonne.Get(), true);
        FAIL() << "second sequencer accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'accéder aux mêmes canaux de communication depuis plusieurs threads."));
    }
    EXPECT_TRUE(point->GetVerrouille());   // the refused one left the holder's lock alone
    premier.reset();
    EXPECT_FALSE(point->GetVerrouille());
    EXPECT_NO_THROW(TSequenceurCommunication(point.Get(), abonne.Get(), true));
}

namespace {

// An end point whose every answer the test chooses: the failures a socket pair cannot give.
class TPointDAttacheEnEchec : public TAvecInterfaces<TObjetInterfacable, IPointDAttacheCanauxCommunication>
{
    VW_CLASS(TPointDAttacheEnEchec, TObjetInterfacable)
public:
    TPointDAttacheEnEchec() : inherited(true) {}
    uint32_t CodeOuverture = 0, CodeCanal = 0, CodeFermeture = 0;
    THandleCanal CanalRendu = CanalAucun;
    bool Accepter = true;
    QList<THandleCanal> Fermes;

    bool GetVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool AValeur) override { FVerrouille = AValeur; }
    uint32_t OuvrirPointDAttache(TPortTerminaison&) override { return CodeOuverture; }
    uint32_t FermerPointDAttache() override { return CodeFermeture; }
    uint32_t OuvrirCanal(TPortTerminaison&, const void*, QByteArray&, THandleCanal& ACanal) override
    {
        ACanal = std::exchange(CanalRendu, CanalAucun);
        return CodeCanal;
    }
    bool Description(THandleCanal, QString& ANom) override
    {
        ANom = QStringLiteral("refusé");
        return Accepter;
    }
    uint32_t FermerCanal(THandleCanal ACanal) override
    {
        Fermes.append(ACanal);
        return 0;
    }
    bool EstEnModeMessage() override { return false; }

private:
    bool FVerrouille = false;
};

QStringList Executer(TPointDAttacheEnEchec* APoint, const std::function<void(TSequenceurCommunication&)>& AAvant = {})
{
    const RefPtr<TAbonneEnregistreur> abonne(NewObject<TAbonneEnregistreur>());
    TSequenceurCommunication s(APoint, abonne.Get(), true);
    s.Initialiser();
    if (AAvant) AAvant(s);
    s.Boucler();
    s.Finaliser();
    return abonne->Evenements;
}

QString AvecCode(const char* AFormat, uint32_t ACode)
{
    return FormaterErreurWindows(QString::fromUtf8(AFormat), int32_t(ACode), QString());
}

} // namespace

TEST(SequenceurCommunication, EndPointFailuresAreReportedInFrench)
{
    {
        const RefPtr<TPointDAttacheEnEchec> p(NewObject<TPointDAttacheEnEchec>());
        p->CodeOuverture = WinErr::ERROR_ACCESS_DENIED;
        p->CodeFermeture = WinErr::ERROR_INVALID_HANDLE;
        EXPECT_EQ(Executer(p.Get()),
                  (QStringList{"erreur " + AvecCode("Communication impossible (0x%0:.8x) : %1:s", 5),
                               "erreur " + AvecCode("La communication ne s'est pas terminée correctement (0x%0:.8x) : %1:s", 6)}));
        EXPECT_TRUE(AvecCode("(0x%0:.8x) : %1:s", 5).startsWith(QStringLiteral("(0x00000005) : ")));
    }
    {
        // both openings fail: reported on the end point as a whole, nothing left to wait for
        const RefPtr<TPointDAttacheEnEchec> p(NewObject<TPointDAttacheEnEchec>());
        p->CodeCanal = WinErr::ERROR_FILE_NOT_FOUND;
        const QString e = "erreur " + AvecCode("Erreur de connexion (0x%0:.8x) : %1:s", 2);
        EXPECT_EQ(Executer(p.Get()), (QStringList{"init", e, e}));
    }
    {
        // a channel its end point will not describe is closed without a word
        const RefPtr<TPointDAttacheEnEchec> p(NewObject<TPointDAttacheEnEchec>());
        p->CanalRendu = 4321;
        p->Accepter = false;
        int autre = 0;
        EXPECT_EQ(Executer(p.Get(), [&](TSequenceurCommunication& s) { s.SignalerPtrOverlapped(&autre); }),
                  (QStringList{"init", "trace Signalement inattendu de fin d'opération overlapped"}));
        EXPECT_EQ(p->Fermes, QList<THandleCanal>{4321});
    }
}
