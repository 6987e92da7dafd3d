// The communication thread seen from its owner: requests and notifications in order, one
// wake-up per burst, requests the thread never ran, the end point lock and the thread's end.
#include "core/execution/Attente.h"
#include "network/AbonneEnregistreur_testsupport.h"
#include "network/PointDAttachePaireSockets.h"
#include "network/ThreadCommunication.h"
#include "platform/SocketPair.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The owner's wait, counting the wake-ups the thread gives it.
class TAttenteComptee : public TAttenteBloquante
{
    VW_CLASS(TAttenteComptee, TAttenteBloquante)
public:
    void Reveiller(TThread* AThread) override
    {
        ++NbReveils;
        std::function<void()> apres;
        {
            const std::lock_guard verrou(FVerrou);
            if (FQuand && FQuand()) {
                apres = std::move(FApres);
                FQuand = {};
                FApres = {};
            }
        }
        inherited::Reveiller(AThread);
        if (apres) apres();
    }
    // On the waking thread: the first wake-up before which AQuand answers true runs AApres
    // once it is given.
    void SetApresReveil(std::function<bool()> AQuand, std::function<void()> AApres)
    {
        const std::lock_guard verrou(FVerrou);
        FQuand = std::move(AQuand);
        FApres = std::move(AApres);
    }
    std::atomic<int> NbReveils{0};

private:
    std::mutex FVerrou;
    std::function<bool()> FQuand;
    std::function<void()> FApres;
};

// The owner: its thread, the far end of the pair, and a subscriber that the notifications
// reach on the test's thread.
struct TProprietaire
{
    explicit TProprietaire(TPointDAttachePaireSockets* APoint = nullptr)
        : Attente(NewObject<TAttenteComptee>()), Point(APoint ? APoint : NewObject<TPointDAttachePaireSockets>()),
          Abonne(NewObject<TAbonneEnregistreur>())
    {
        Pair = Point->PrendreExtremiteDistante();
        Thread.reset(NewObject<TThreadCommunication>(Attente.Get(), Point.Get(), true));
    }
    ~TProprietaire()
    {
        Thread.reset();
        if (Pair >= 0) CloseSocket(Pair);
    }
    // Plays the waiting notifications; how many there were.
    int Collecter()
    {
        TPileObjetsEmpilables pile;
        Thread->RecupererParamPourService(pile);
        int n = 0;
        TObjetEmpilable* p;
        while (pile.TryDepiler(p)) {
            const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> notification(p);
            static_cast<TParamPourServiceCommunication*>(p)->InvoquerAbonne(Abonne.Get());
            ++n;
        }
        return n;
    }
    // Waits, collecting whenever the thread wakes us, until AFin holds (10 s at most).
    bool AttendreQue(const std::function<bool()>& AFin)
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool atteinte = false;
        const RefPtr<TConditionFonction> c(NewObject<TConditionFonction>([&] {
            Collecter();
            atteinte = AFin();
            return atteinte || std::chrono::steady_clock::now() > limite;
        }));
        Attente->Attendre(c.Get(), 100);
        return atteinte;
    }
    bool AttendreEvenement(const QString& AEvenement)
    {
        return AttendreQue([&] { return Abonne->Evenements.contains(AEvenement); });
    }
    bool AttendreOuverture()
    {
        return AttendreQue([&] { return Abonne->CanalOuvert != CanalAucun; });
    }

    RefPtr<TAttenteComptee> Attente;
    RefPtr<TPointDAttachePaireSockets> Point;
    RefPtr<TAbonneEnregistreur> Abonne;
    std::unique_ptr<TThreadCommunication, FreeObjectDeleter> Thread;
    int64_t Pair = -1;
};

const QString MessageInterrompue = QStringLiteral("erreur La communication a dû être interrompue.");

} // namespace

// Requests run in the order they were posted, a closing after the sends it follows; the
// notifications come back in the sequencer's order.
TEST(ThreadCommunication, RequestsAndNotificationsKeepTheirOrder)
{
    TProprietaire p;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    const THandleCanal canal = p.Abonne->CanalOuvert;
    QByteArray recu;
    std::thread pair([&] { recu = LireJusquALaFin(p.Pair); });
    const RefPtr<TObjetInterfacable> parametre(NewObject<TObjetInterfacable>(true));
    p.Thread->DemanderEnvoiDonnees(canal, "premier", 1);
    p.Thread->DemanderDiffusionParametre(canal, parametre.Get());
    p.Thread->DemanderEnvoiDonnees(canal, "second", 2);
    p.Thread->DemanderFermetureCanal(canal, QStringLiteral("raison"));
    ASSERT_TRUE(p.AttendreEvenement(QStringLiteral("fermeture")));
    pair.join();
    p.Thread->WaitFor();   // its only channel closed: the loop, then the thread, end
    p.Collecter();

    EXPECT_EQ(recu, AvecEntete("premier") + AvecEntete("second"));
    // a send may be acknowledged before the closing swallows its completion, never after
    QStringList sansEnvois;
    for (const QString& e : p.Abonne->ApresOuverture())
        if (!e.startsWith(QStringLiteral("envoi"))) sansEnvois.append(e);
    EXPECT_EQ(sansEnvois, (QStringList{"diffusion", "erreur raison", "fermeture"}));
    const QStringList tous = p.Abonne->ApresOuverture();
    const qsizetype envoi1 = tous.indexOf(QStringLiteral("envoi 1")), envoi2 = tous.indexOf(QStringLiteral("envoi 2"));
    const qsizetype raison = tous.indexOf(QStringLiteral("erreur raison"));
    EXPECT_LT(envoi1, raison);
    EXPECT_LT(envoi2, raison);
    if (envoi2 >= 0) {
        EXPECT_LT(envoi1, envoi2);
        EXPECT_GE(envoi1, 0);
    }
    EXPECT_EQ(p.Abonne->Parametres, QList<IInterface*>{static_cast<IInterface*>(parametre.Get())});
    for (qsizetype i = 1; i < p.Abonne->Canaux.size(); ++i) EXPECT_EQ(p.Abonne->Canaux[i], canal);
    EXPECT_FALSE(p.Thread->GetExceptionNonGeree(false, false));
}

// Notifications that pile up before the owner collects wake it once; it gets them all in one
// collection, in order.
TEST(ThreadCommunication, BurstOfNotificationsWakesTheOwnerOnce)
{
    TProprietaire p;
    QByteArray rafale;
    QStringList attendu{"init"};
    for (int i = 0; i < 10; ++i) {
        rafale += AvecEntete(QByteArray::number(i));
        attendu.append(QStringLiteral("reçu %1").arg(i));
    }
    attendu.append(QStringLiteral("fermeture"));
    ASSERT_EQ(SendAll(p.Pair, rafale.constData(), size_t(rafale.size())), 0u);
    ASSERT_EQ(ShutdownSend(p.Pair), 0u);
    p.Thread->Start();
    p.Thread->WaitFor();
    EXPECT_EQ(p.Attente->NbReveils.load(), 1);
    EXPECT_EQ(p.Collecter(), 13);
    attendu.insert(1, p.Abonne->Evenements.value(1));   // the opening, with the channel's name
    EXPECT_TRUE(p.Abonne->Evenements.value(1).startsWith(QStringLiteral("ouverture {\"type\":\"socketpair\"")));
    EXPECT_EQ(p.Abonne->Evenements, attendu);
}

TEST(ThreadCommunication, SecondThreadOnAHeldEndPointIsRefused)
{
    TProprietaire p;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    try {
        TThreadCommunication second(p.Attente.Get(), p.Point.Get(), true);
        FAIL() << "second thread accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'accéder aux mêmes canaux de communication depuis plusieurs threads."));
    }
    p.Thread->DemanderArret(true);
    p.Thread->WaitFor();
    p.Collecter();
    EXPECT_EQ(p.Abonne->ApresOuverture(), QStringList{"fermeture"});
}

// Requests a thread never ran: a send nobody waits for vanishes, one that is awaited ends in
// an error of its channel, a parameter arrives anyway.
TEST(ThreadCommunication, RequestsNeverRunAreAnsweredByTheOwner)
{
    TProprietaire p;   // never started
    const RefPtr<TObjetInterfacable> parametre(NewObject<TObjetInterfacable>(true));
    p.Thread->DemanderEnvoiDonnees(77, "x", 0);
    p.Thread->DemanderEnvoiDonnees(77, "y", 5);
    p.Thread->DemanderDiffusionParametre(78, parametre.Get());
    p.Thread->DemanderFermetureCanal(77, QStringLiteral("raison"));
    p.Thread->DemanderArret(false);
    p.Thread->AnnulerParamDeService(p.Abonne.Get());
    EXPECT_EQ(p.Abonne->Evenements, (QStringList{MessageInterrompue, "diffusion"}));
    EXPECT_EQ(p.Abonne->Canaux, (QList<THandleCanal>{77, 78}));
    EXPECT_EQ(p.Abonne->Parametres, QList<IInterface*>{static_cast<IInterface*>(parametre.Get())});
    EXPECT_EQ(p.Collecter(), 0);
}

namespace {

// Its channel closes, then the closing raises.
class TPointDAttacheFermetureLevant : public TPointDAttachePaireSockets
{
    VW_CLASS(TPointDAttacheFermetureLevant, TPointDAttachePaireSockets)
public:
    uint32_t FermerCanal(THandleCanal ACanal) override
    {
        inherited::FermerCanal(ACanal);
        throw Exception(QStringLiteral("fermeture impossible"));
    }
};

} // namespace

// A raising request ends the thread; the requests behind it in the same batch are answered as
// if the thread had never seen them.
TEST(ThreadCommunication, RaisingRequestEndsTheThread)
{
    TProprietaire p(NewObject<TPointDAttacheFermetureLevant>());
    const THandleCanal canal = p.Point->Canal();
    const RefPtr<TObjetInterfacable> parametre(NewObject<TObjetInterfacable>(true));
    // queued before the start: one batch, run before the channel has even been described
    p.Thread->DemanderFermetureCanal(canal, QStringLiteral("raison"));
    p.Thread->DemanderEnvoiDonnees(canal, "x", 5);
    p.Thread->DemanderDiffusionParametre(canal, parametre.Get());
    p.Thread->Start();
    p.Thread->WaitFor();
    p.Collecter();
    const std::exception_ptr e = p.Thread->GetExceptionNonGeree(false, false);
    ASSERT_TRUE(e);
    try {
        std::rethrow_exception(e);
    } catch (const Exception& x) {
        EXPECT_EQ(x.Message(), QStringLiteral("fermeture impossible"));
    }
    p.Thread->AnnulerParamDeService(p.Abonne.Get());
    EXPECT_EQ(p.Abonne->Evenements, (QStringList{"init", "erreur raison", "fermeture", MessageInterrompue, "diffusion"}));
}

TEST(ThreadCommunication, DestroyingARunningThreadClosesItsChannels)
{
    TProprietaire p;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    p.Thread.reset();   // no stop asked: it is stopped, forced, before it goes
    char c;
    EXPECT_EQ(ReceiveSome(p.Pair, &c, 1, 10000), 0);
}

// A peer that sends far faster than the owner plays its messages is read no further ahead than
// the limit (and one read's messages) while the owner does not collect; all its messages then
// arrive, in order, as the owner plays them.
TEST(ThreadCommunication, FloodingPeerIsReadNoFasterThanTheOwnerPlays)
{
    TProprietaire p;
    p.Thread->SetMaxReceptionsEnAttente(8);
    constexpr int NbMessages = 5000;
    const QByteArray remplissage(180, 'f');
    std::thread pair;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    const THandleCanal canal = p.Abonne->CanalOuvert;
    pair = std::thread([&] {
        QByteArray tout;
        for (int i = 0; i < NbMessages; ++i) tout += AvecEntete(QByteArray::number(i).rightJustified(5, '0') + remplissage);
        SendAll(p.Pair, tout.constData(), size_t(tout.size()));
        ShutdownSend(p.Pair);
    });
    // the owner collects nothing: the thread reads up to the limit, then waits however long
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (p.Thread->ReceptionsEnAttente(canal) < 8 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int32_t enAttente = p.Thread->ReceptionsEnAttente(canal);
    const int32_t parLecture = TSequenceurCommunication::TailleTamponLecture / (16 + 185) + 1;
    EXPECT_GE(enAttente, 8);
    EXPECT_LE(enAttente, 8 + parLecture);
    EXPECT_TRUE(p.AttendreEvenement(QStringLiteral("fermeture")));
    pair.join();
    ASSERT_EQ(p.Abonne->Messages.size(), NbMessages);
    for (int i = 0; i < NbMessages; i += 997) EXPECT_TRUE(p.Abonne->Messages[i].startsWith(QByteArray::number(i).rightJustified(5, '0')));
    EXPECT_TRUE(p.Abonne->Messages.last().startsWith(QByteArray::number(NbMessages - 1).rightJustified(5, '0')));
    EXPECT_EQ(p.Thread->ReceptionsEnAttente(canal), 0);
}

// A write's acknowledgement that the loop gives wakes the owner of its own only once nothing
// else has for a short while: alone it still arrives, without the owner looking before its wait
// runs out. (A message larger than the socket takes: the loop writes its end once the peer,
// late, reads.)
TEST(ThreadCommunication, LoneAcknowledgementStillWakesTheOwner)
{
    TProprietaire p;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    const THandleCanal canal = p.Abonne->CanalOuvert;
    p.Collecter();
    const int reveils = p.Attente->NbReveils.load();
    const QByteArray message(1 << 20, 's');
    const QByteArray attendu = AvecEntete(message);
    QByteArray recuPair;
    recuPair.reserve(attendu.size());
    std::thread pair([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        char tampon[65536];
        int64_t n;
        while (recuPair.size() < attendu.size() && (n = ReceiveSome(p.Pair, tampon, sizeof tampon, 10000)) > 0)
            recuPair.append(tampon, qsizetype(n));
    });
    const auto debut = std::chrono::steady_clock::now();
    p.Thread->DemanderEnvoiDonnees(canal, message, 7);
    // one step of 10 s: the condition is looked at again only when the thread wakes us
    bool recu = false;
    const RefPtr<TConditionFonction> c(NewObject<TConditionFonction>([&] {
        p.Collecter();
        recu = p.Abonne->Evenements.contains(QStringLiteral("envoi 7"));
        return recu || std::chrono::steady_clock::now() - debut > std::chrono::seconds(10);
    }));
    p.Attente->Attendre(c.Get(), 10000);
    const auto fin = std::chrono::steady_clock::now();
    pair.join();
    EXPECT_TRUE(recu);
    EXPECT_LT(fin - debut, std::chrono::seconds(3));
    EXPECT_GT(p.Attente->NbReveils.load(), reveils);
    EXPECT_TRUE(recuPair == attendu);
}

// A send the owner's thread wrote itself: its acknowledgement waits on the pile for the owner,
// awake, to collect before it blocks, without a wake-up of its own; a send after which the
// channel closes still wakes it.
TEST(ThreadCommunication, AcknowledgementOfTheOwnersOwnWriteWakesItOnlyBeforeAClosing)
{
    struct Cas { const char* nom; int32_t echange; bool reveil; };
    const Cas cas[] = {
        {"envoi numerote", 7, false},
        {"fermeture apres envoi", -1, true},
    };
    for (const Cas& c : cas) {
        TProprietaire p;
        p.Thread->Start();
        ASSERT_TRUE(p.AttendreOuverture()) << c.nom;
        const THandleCanal canal = p.Abonne->CanalOuvert;
        p.Collecter();
        const int reveils = p.Attente->NbReveils.load();
        p.Thread->DemanderEnvoiDonnees(canal, "seul", c.echange);
        // written from here: the peer has it at once, and the acknowledgement is already waiting
        char tampon[64];
        EXPECT_EQ(ReceiveSome(p.Pair, tampon, sizeof tampon, 10000), int64_t(AvecEntete("seul").size())) << c.nom;
        EXPECT_EQ(p.Attente->NbReveils.load() - reveils, c.reveil ? 1 : 0) << c.nom;
        EXPECT_EQ(p.Collecter(), 1) << c.nom;
        EXPECT_TRUE(p.Abonne->Evenements.contains(QStringLiteral("envoi %1").arg(c.echange))) << c.nom;
    }
}

// Sends asked while the peer does not read: the first go out from the owner's thread until the
// socket is full, one is cut short and the loop writes its rest, the later ones wait in the
// loop behind it. Once the peer reads, every message arrives whole and in order, and every
// acknowledgement reaches the owner, in order.
TEST(ThreadCommunication, SendsOfTheOwnerAndOfTheLoopNeverMix)
{
    TProprietaire p;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    const THandleCanal canal = p.Abonne->CanalOuvert;
    // about 1.4 MB in all: far more than the socket holds, far less than the queue's cap
    const int tailles[] = {1, 300, 70000, 0, 5000, 131072};
    QByteArray attendu;
    QStringList envois;
    for (int i = 0; i < 40; ++i) {
        QByteArray message(tailles[i % 6], char('a' + i % 26));
        if (!message.isEmpty()) message[0] = char(i);
        attendu += AvecEntete(message);
        envois.append(QStringLiteral("envoi %1").arg(i + 1));
        p.Thread->DemanderEnvoiDonnees(canal, message, i + 1);
    }
    QByteArray recu(attendu.size(), Qt::Uninitialized);
    qsizetype n = 0;
    while (n < recu.size()) {
        const int64_t lus = ReceiveSome(p.Pair, recu.data() + n, size_t(recu.size() - n), 10000);
        if (lus <= 0) break;
        n += qsizetype(lus);
    }
    ASSERT_EQ(n, attendu.size());
    EXPECT_TRUE(recu == attendu);
    EXPECT_TRUE(p.AttendreQue([&] { return p.Abonne->Evenements.filter(QStringLiteral("envoi ")).size() >= envois.size(); }));
    EXPECT_EQ(p.Abonne->Evenements.filter(QStringLiteral("envoi ")), envois);
    EXPECT_FALSE(p.Abonne->Evenements.contains(QStringLiteral("fermeture")));
}

namespace {

// Sends message after message, each a little after the owner began to wait for it (so that it
// arrives while the owner blocks), until the loop has handed the channel's reads to the owner;
// the messages sent, "reçu" lines.
bool CederLectureAuProprietaire(TProprietaire& AProprietaire, THandleCanal ACanal, QStringList& AAttendus)
{
    for (int i = 0; i < 50 && !AProprietaire.Thread->LectureCedee(ACanal); ++i) {
        const QByteArray message = "avant " + QByteArray::number(i);
        const QByteArray trame = AvecEntete(message);
        AAttendus.append(QStringLiteral("reçu ") + QString::fromLatin1(message));
        bool envoye = false;
        std::thread pair([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + 5 * (i % 4)));
            envoye = SendAll(AProprietaire.Pair, trame.constData(), size_t(trame.size())) == 0;
        });
        const bool recu = AProprietaire.AttendreEvenement(AAttendus.last());
        pair.join();
        if (!envoye || !recu) return false;
    }
    return AProprietaire.Thread->LectureCedee(ACanal);
}

} // namespace

// Once the owner reads its channel itself while it blocks, every message arrives whole and in
// order however the peer cuts its bytes, and none costs the owner a wake-up from the thread.
TEST(ThreadCommunication, MessagesReadByTheBlockedOwnerArriveWholeAndInOrder)
{
    TProprietaire p;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    const THandleCanal canal = p.Abonne->CanalOuvert;
    QStringList attendus;
    ASSERT_TRUE(CederLectureAuProprietaire(p, canal, attendus));
    const int reveils = p.Attente->NbReveils.load();
    // each entry: the messages of one send, and where the send is cut (in bytes, 0: whole)
    struct Envoi { QList<QByteArray> messages; int coupure; };
    const QList<Envoi> envois = {
        {{"seul"}, 0},
        {{"a", "b", "c"}, 0},
        {{"tete coupee"}, 7},
        {{"corps coupe"}, 20},
        {{"fin", "suivant coupe"}, 25},
        {{QByteArray(100000, 'g')}, 9000},   // longer than a read
        {{QByteArray(), "apres vide"}, 0},
    };
    QList<QByteArray> messages;
    std::thread pair([&] {
        for (const Envoi& e : envois) {
            QByteArray octets;
            for (const QByteArray& m : e.messages) octets += AvecEntete(m);
            const qsizetype coupure = e.coupure == 0 ? octets.size() : e.coupure;
            SendAll(p.Pair, octets.constData(), size_t(coupure));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (coupure < octets.size()) SendAll(p.Pair, octets.constData() + coupure, size_t(octets.size() - coupure));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    for (const Envoi& e : envois) messages += e.messages;
    const qsizetype avant = p.Abonne->Messages.size();
    EXPECT_TRUE(p.AttendreQue([&] { return p.Abonne->Messages.size() >= avant + messages.size(); }));
    pair.join();
    EXPECT_EQ(p.Abonne->Messages.mid(avant), messages);
    // read by the owner itself: the thread woke it for none of the eight sends that completed
    // messages (it does when it took the reads back, the owner being kept from its wait by a
    // loaded machine for a few ms)
    EXPECT_LT(p.Attente->NbReveils.load() - reveils, 8);
    EXPECT_EQ(p.Abonne->Evenements.filter(QStringLiteral("reçu avant")), attendus);
}

// A channel the owner reads itself still ends as the loop ends it: the peer closing it, a bad
// head, the owner closing it; and one the owner no longer watches goes back to the loop, whose
// wake-up brings its next message.
TEST(ThreadCommunication, ChannelReadByTheOwnerEndsAndComesBackAsTheLoopWould)
{
    enum class Fin { PairFerme, EnteteIncorrecte, ProprietaireFerme, ProprietaireNeBloquePlus };
    struct Cas { const char* nom; Fin fin; QStringList suite; };
    const Cas cas[] = {
        {"le pair ferme", Fin::PairFerme, {"fermeture"}},
        {"en-tete incorrect", Fin::EnteteIncorrecte, {"erreur En-tête de message incorrect.", "fermeture"}},
        {"le proprietaire ferme", Fin::ProprietaireFerme, {"erreur raison", "fermeture"}},
        {"le proprietaire ne bloque plus", Fin::ProprietaireNeBloquePlus, {"reçu apres"}},
    };
    for (const Cas& c : cas) {
        TProprietaire p;
        p.Thread->Start();
        ASSERT_TRUE(p.AttendreOuverture()) << c.nom;
        const THandleCanal canal = p.Abonne->CanalOuvert;
        QStringList attendus;
        ASSERT_TRUE(CederLectureAuProprietaire(p, canal, attendus)) << c.nom;
        const qsizetype avant = p.Abonne->Evenements.size();
        switch (c.fin) {
        case Fin::PairFerme:
            ShutdownSend(p.Pair);
            break;
        case Fin::EnteteIncorrecte: {
            const QByteArray mauvais(16, 'x');
            SendAll(p.Pair, mauvais.constData(), size_t(mauvais.size()));
            break;
        }
        case Fin::ProprietaireFerme:
            p.Thread->DemanderFermetureCanal(canal, QStringLiteral("raison"));
            break;
        case Fin::ProprietaireNeBloquePlus: {
            // not blocked in its wait for a while: the loop takes the reads back
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (p.Thread->LectureCedee(canal) && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_FALSE(p.Thread->LectureCedee(canal)) << c.nom;
            const int reveils = p.Attente->NbReveils.load();
            const QByteArray trame = AvecEntete("apres");
            SendAll(p.Pair, trame.constData(), size_t(trame.size()));
            while (p.Attente->NbReveils.load() == reveils && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_GT(p.Attente->NbReveils.load(), reveils) << c.nom;
            break;
        }
        }
        EXPECT_TRUE(p.AttendreQue([&] { return p.Abonne->Evenements.size() >= avant + c.suite.size(); })) << c.nom;
        EXPECT_EQ(p.Abonne->Evenements.mid(avant), c.suite) << c.nom;
        EXPECT_FALSE(p.Thread->LectureCedee(canal) && c.fin != Fin::ProprietaireNeBloquePlus) << c.nom;
    }
}

namespace {

// Counts the owner's blocks, and those that begin once AEvenement was played (on the owner's
// thread alone).
class TSourceBlocagesApres final : public TSourceAttente
{
public:
    TSourceBlocagesApres(const TAbonneEnregistreur& AAbonne, QString AEvenement)
        : FAbonne(AAbonne), FEvenement(std::move(AEvenement)), FThreadProprietaire(std::this_thread::get_id()) {}
    void DebutBlocage(std::vector<int>&) override
    {
        if (std::this_thread::get_id() != FThreadProprietaire) return;
        ++Blocages;
        if (FAbonne.Evenements.contains(FEvenement)) ++Apres;
    }
    void FinBlocage(const int*, const bool*, size_t) override {}
    std::atomic<int> Blocages{0};
    std::atomic<int> Apres{0};

private:
    const TAbonneEnregistreur& FAbonne;
    const QString FEvenement;
    const std::thread::id FThreadProprietaire;
};

} // namespace

// The loop hands the channel over only after the owner has played the message that brought it
// and blocked again, that block watching nothing of the channel: the hand-over wakes it, so that
// the peer's next message is read by the owner's next block at once, not when the wait's step ends.
TEST(ThreadCommunication, ChannelHandedToAnOwnerBlockedAgainIsWatchedAtOnce)
{
    using namespace std::chrono;
    constexpr int64_t PasAttente = 5000;
    TProprietaire p;
    p.Thread->Start();
    ASSERT_TRUE(p.AttendreOuverture());
    const THandleCanal canal = p.Abonne->CanalOuvert;
    p.Collecter();
    ASSERT_FALSE(p.Thread->LectureCedee(canal));
    // added after the thread's own source: a block it counts is one the thread counted already
    const auto source = std::make_shared<TSourceBlocagesApres>(*p.Abonne, QStringLiteral("reçu premier"));
    p.Attente->AjouterSource(source);
    // the wake-up for the first message holds the loop, before it decides on the hand-over,
    // until the owner has played that message and blocked again
    std::atomic<bool> tenu{false};
    p.Attente->SetApresReveil([&] { return p.Thread->ReceptionsEnAttente(canal) > 0; },
                              [&] {
                                  const auto limite = steady_clock::now() + seconds(10);
                                  while (source->Apres.load() == 0 && steady_clock::now() < limite)
                                      std::this_thread::sleep_for(milliseconds(1));
                                  tenu = source->Apres.load() > 0;
                              });
    steady_clock::time_point envoi{};
    bool cedee = false;
    std::thread pair([&] {
        const QByteArray premier = AvecEntete("premier"), suivant = AvecEntete("suivant");
        // once the owner blocks: only the wake-up for this message lets it play it
        const auto limite = steady_clock::now() + seconds(10);
        while (source->Blocages.load() == 0 && steady_clock::now() < limite) std::this_thread::sleep_for(milliseconds(1));
        SendAll(p.Pair, premier.constData(), size_t(premier.size()));
        while (!p.Thread->LectureCedee(canal) && steady_clock::now() < limite) std::this_thread::sleep_for(milliseconds(1));
        cedee = p.Thread->LectureCedee(canal);
        envoi = steady_clock::now();
        SendAll(p.Pair, suivant.constData(), size_t(suivant.size()));
    });
    bool recu = false;
    const auto debut = steady_clock::now();
    const RefPtr<TConditionFonction> c(NewObject<TConditionFonction>([&] {
        p.Collecter();
        recu = p.Abonne->Evenements.contains(QStringLiteral("reçu suivant"));
        return recu || steady_clock::now() - debut > seconds(30);
    }));
    p.Attente->Attendre(c.Get(), PasAttente);
    const auto fin = steady_clock::now();
    pair.join();
    p.Attente->SetApresReveil({}, {});
    p.Attente->EnleverSource(source.get());
    ASSERT_TRUE(tenu) << "the owner did not block again after the first message";
    ASSERT_TRUE(cedee);
    EXPECT_TRUE(recu);
    EXPECT_LT(duration_cast<milliseconds>(fin - envoi).count(), PasAttente / 2) << "played only at the end of the step";
    EXPECT_EQ(p.Abonne->Evenements.filter(QStringLiteral("reçu ")), (QStringList{"reçu premier", "reçu suivant"}));
}
