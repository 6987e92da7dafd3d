// An interlocutor on a communication connector over one end of a socket pair; the test plays the
// process at the other end with raw bytes: the frames it reads, the frames it sends, the
// malformed frames that close the channel, the messages echoed or closing the channel, and the
// kind-3 layout whose peer declares nothing and answers overlapping requests in any order.
#include "communication/MessagesInterlocuteur.h"
#include "core/containers/ReserveBlocs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/ConstantesReseau.h"
#include "network/PointDAttachePaireSockets.h"
#include "platform/SocketPair.h"
#include "core/TempsUtc.h"
#include "security/ChiffreurAESSerialisable.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/MessageException.h"
#include "core/execution/EnvoisRetenus.h"
#include <QTemporaryDir>
#include <poll.h>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using namespace DrapeauxMessage;

// Notes what the connector's service tells about the channels.
class TJournalService : public TAvecInterfaces<TObjetInterfacable, IAbonneServiceCommunication>
{
    VW_CLASS(TJournalService, TObjetInterfacable)
public:
    TJournalService() : inherited(true) {}
    void TraiterFinInitialisation() override {}
    void TraiterOuvertureCanal(THandleCanal, const QString&) override {}
    void TraiterFermetureCanal(THandleCanal) override { Lignes << QStringLiteral("fermeture"); }
    void TraiterReceptionDonnees(THandleCanal, QByteArray&) override {}
    void TraiterEnvoiDonnees(THandleCanal, int32_t AIdEchange) override { Lignes << QStringLiteral("envoi %1").arg(AIdEchange); }
    void TraiterDiffusionParametre(THandleCanal, RefPtr<IInterface>) override {}
    void TraiterTrace(const QString&) override {}
    void TraiterErreur(THandleCanal, const QString& AErreur) override { Lignes << QStringLiteral("erreur ") + AErreur; }
    void TraiterArret(int32_t) override {}
    QStringList Lignes;
};

class TCompteurDiffusions : public TJournalService
{
    VW_CLASS(TCompteurDiffusions, TJournalService)
public:
    void TraiterDiffusionParametre(THandleCanal, RefPtr<IInterface>) override { ++N; }
    int N = 0;
};

struct TTrame
{
    int32_t Genre = 0;
    uint32_t Autorisations = 0;
    int32_t Echange = 0;
    QByteArray Tete;    // kind 3: bytes 16 to 35
    QByteArray Corps;   // deciphered
    QByteArray Brute;   // every byte received, the channel's head included
};

QByteArray Entier(int32_t AValeur)
{
    char o[4];
    qToLittleEndian<int32_t>(AValeur, o);
    return QByteArray(o, 4);
}

// The console's end over a socket pair; the test holds the other end.
QByteArray DeclarationPair(const TGUID& APair);

struct TBanc
{
    explicit TBanc(int32_t AGenre, bool AActiver = true)
        : Attente(NewObject<TAttenteServicesEssai>()), Point(NewObject<TPointDAttachePaireSockets>(false)),
          Journal(NewObject<TJournalService>())
    {
        Pair = Point->PrendreExtremiteDistante();
        const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(NewObject<TFabriqueInvocateursInterlocuteurs>(128, Attente.Get(), nullptr));
        Connecteur = NewObject<TConnecteurServiceCommunication>(Point.Get(), Attente.Get(), fabrique.Get(), AGenre);
        Interlocuteur = NewObject<TInterlocuteurServiceCommunication>(1024, Connecteur.Get());
        Connecteur->GetAbonnes()->Abonner(Journal.Get(), false);
        Interlocuteur->GetAbonnes()->Abonner(RefPtr<IAbonneInterlocuteur>(NewObject<TAbonneErreursEssai>(&Erreurs)).Get(), false);
        if (AActiver) Interlocuteur->Activer(true);
    }
    ~TBanc()
    {
        Interlocuteur->Activer(false);
        Interlocuteur->GetAbonnes()->DesabonnerTout();
        Interlocuteur->SetConnecte(false);
        if (Pair >= 0) CloseSocket(Pair);
    }

    // Runs the loop until AFin holds (5 s at most).
    bool Pomper(const std::function<bool()>& AFin) { return AttendreQue(Attente.Get(), AFin, 5000); }
    void Pomper(int64_t AMs)
    {
        const int64_t fin = int64_t(TickCourantMs()) + AMs;
        AttendreQue(Attente.Get(), [&] { return int64_t(TickCourantMs()) > fin; }, AMs + 1000);
    }

    // Runs the loop while it waits: the console only sends what its loop has handled.
    bool Lire(void* ATampon, int64_t ATaille)
    {
        auto* p = static_cast<char*>(ATampon);
        const int64_t limite = int64_t(TickCourantMs()) + 5000;
        while (ATaille > 0 && int64_t(TickCourantMs()) < limite) {
            const int64_t n = ReceiveSome(Pair, p, size_t(ATaille), 5);
            if (n == 0) return false;
            if (n < 0) {
                Pomper(5);
                continue;
            }
            p += n;
            ATaille -= n;
        }
        return ATaille == 0;
    }
    // The next frame the console wrote, its head checked against its length.
    TTrame LireTrame(const RefPtr<IChiffreur>& ASession = {})
    {
        TTrame t;
        char entete[16];
        if (!Lire(entete, 16)) return t;
        const int64_t taille = qFromLittleEndian<int64_t>(entete + 8) / MultiplicateurLongueurMessage;
        QByteArray trame(taille, '\0');
        if (!Lire(trame.data(), taille)) return t;
        t.Genre = qFromLittleEndian<int32_t>(trame.constData());
        t.Autorisations = qFromLittleEndian<uint32_t>(trame.constData() + 4);
        t.Echange = qFromLittleEndian<int32_t>(trame.constData() + 8);
        const int32_t n = qFromLittleEndian<int32_t>(trame.constData() + 12);
        const int32_t tete = t.Genre == 3 ? 36 : 16;
        EXPECT_EQ(n, trame.size() - tete);
        t.Tete = trame.mid(16, tete - 16);
        const QByteArray chiffre = trame.mid(tete);
        t.Brute = QByteArray(entete, 16) + trame;
        t.Corps = (t.Autorisations & ChiffrementConnexion) || !ASession ? CreerChiffreurConnexion()->Dechiffrer(chiffre)
                                                                        : ASession->Dechiffrer(chiffre);
        return t;
    }
    void Ecrire(const QByteArray& ATrame)
    {
        char entete[16];
        TSequenceurCommunication::RemplirEntete(entete, ATrame.size());
        ASSERT_EQ(SendAll(Pair, entete, 16), 0u);
        ASSERT_EQ(SendAll(Pair, ATrame.constData(), size_t(ATrame.size())), 0u);
    }
    static QByteArray Trame14(uint32_t AAutorisations, int32_t AEchange, const QByteArray& ACorpsClair)
    {
        const QByteArray chiffre = CreerChiffreurConnexion()->Chiffrer(ACorpsClair);
        return Entier(14) + Entier(int32_t(AAutorisations)) + Entier(AEchange) + Entier(int32_t(chiffre.size())) + chiffre;
    }
    bool CanalFerme() { return Pomper([this] { return Journal->Lignes.contains(QStringLiteral("fermeture")); }); }

    // The route of the interlocutor that the peer stands for.
    RefPtr<IIntermediaire> IntermediaireVers(const TGUID& AId)
    {
        TypeInfoRoutageInterlocuteur route;
        return Interlocuteur->TryGetRoute(AId, route) ? route.Intermediaire : RefPtr<IIntermediaire>();
    }
    // The peer declares itself on the channel; true once its route is there.
    bool DeclarerPair(const TGUID& APair)
    {
        Ecrire(Trame14(Declaration | ChiffrementConnexion, 0, DeclarationPair(APair) + APair.ToBytes() + GUID_VOISIN.ToBytes()));
        return Pomper([&] { return bool(IntermediaireVers(APair)); });
    }

    RefPtr<TAttenteServicesEssai> Attente;
    RefPtr<TPointDAttachePaireSockets> Point;
    int64_t Pair = -1;
    RefPtr<TJournalService> Journal;
    RefPtr<TConnecteurServiceCommunication> Connecteur;
    RefPtr<TInterlocuteurServiceCommunication> Interlocuteur;
    QStringList Erreurs;
};

// A peer's declaration of itself, as a server's interlocutor makes it.
QByteArray DeclarationPair(const TGUID& APair)
{
    TypeInfoInterlocuteursConnectesPortableEtDeclarant d;
    d.IdInterlocuteurDeclarant = APair;
    TypeInfoInterlocuteurConnectePortable e;
    e.Identifiant = e.IdCible = e.IdInterlocuteurOrig = APair;
    e.Fonctions = 128;
    e.InfoItineraire = {TypeInfoEtapeItineraire{QStringLiteral("{\"type\":\"endpoint\"}"), true, APair, nullptr},
                        TypeInfoEtapeItineraire{QStringLiteral("{\"type\":\"channel\",\"name\":\"pair\"}"), false, TGUID(), nullptr}};
    d.InfoConnectes = {e};
    return MessagesInterlocuteur::EcrireDeclaration(d);
}

struct Preparation : ::testing::Environment
{
    void SetUp() override { PreparerCanalEssai(); }
};
const auto* const GPreparation = ::testing::AddGlobalTestEnvironment(new Preparation);

} // namespace

TEST(IntermediaireServiceCommunication, DeclaresItselfInAKind14FrameUnderTheConnectionCipher)
{
    TBanc banc(GenreProtocole::Courant);
    const TTrame t = banc.LireTrame();
    EXPECT_EQ(t.Genre, 14);
    EXPECT_EQ(t.Autorisations, Declaration | ChiffrementConnexion);
    EXPECT_EQ(t.Echange, 0);
    ASSERT_GE(t.Corps.size(), 32);
    // payload, then the source and the target identifiers
    EXPECT_EQ(TGUID::FromBytes(reinterpret_cast<const uint8_t*>(t.Corps.constData() + t.Corps.size() - 32)),
              banc.Interlocuteur->GetIdentifiant());
    EXPECT_EQ(TGUID::FromBytes(reinterpret_cast<const uint8_t*>(t.Corps.constData() + t.Corps.size() - 16)), GUID_VOISIN);
    const auto d = MessagesInterlocuteur::LireDeclaration(t.Corps.left(t.Corps.size() - 32));
    EXPECT_EQ(d.IdInterlocuteurDeclarant, banc.Interlocuteur->GetIdentifiant());
}

TEST(IntermediaireServiceCommunication, AMalformedFrameClosesTheChannelWithItsReason)
{
    const QString format = QStringLiteral("Les données reçues ont un format incorrect");
    const TGUID pair = TGUID::Creer();
    const QByteArray bloc = MessagesInterlocuteur::EcrireRequete(TGUID::Creer(), 3, {}, {}) + pair.ToBytes() + GUID_VOISIN.ToBytes();
    const QByteArray bonne = TBanc::Trame14(Requete | ChiffrementConnexion, 1, bloc);
    struct Cas { const char* nom; QByteArray trame; QString raison; };
    const Cas cas[] = {
        {"trop courte", QByteArray("\x0e\0\0", 3), format},
        {"autre genre", Entier(3) + bonne.mid(4), format},
        {"tête sans corps", bonne.left(15), format},
        {"longueur annoncée plus grande", bonne.left(12) + Entier(int32_t(bonne.size() - 15)) + bonne.mid(16), format},
        {"longueur négative", bonne.left(12) + Entier(-1) + bonne.mid(16), format},
        {"corps sans identifiants", TBanc::Trame14(Requete | ChiffrementConnexion, 1, QByteArray(31, 'x')), format},
        {"requête sans clé de session", Entier(14) + Entier(Requete) + Entier(1) + Entier(16) + QByteArray(16, 'x'),
         QStringLiteral("Clé de chiffrement non définie.")},
    };
    for (const Cas& c : cas) {
        TBanc banc(GenreProtocole::Courant);
        banc.LireTrame();
        banc.Ecrire(c.trame);
        EXPECT_TRUE(banc.CanalFerme()) << c.nom;
        EXPECT_TRUE(banc.Journal->Lignes.contains(QStringLiteral("erreur ") + c.raison))
            << c.nom << ": " << banc.Journal->Lignes.join(" | ").toStdString();
        // the peer sees the end of the stream
        char o;
        EXPECT_EQ(ReceiveSome(banc.Pair, &o, 1, 5000), 0) << c.nom;
    }
}

// The body is deciphered where it lies in the frame: a body too short for the cipher, or cut
// inside its last block, is refused as undecipherable and closes the channel.
TEST(IntermediaireServiceCommunication, AnUndecipherableBodyClosesTheChannelOnTheConnectionKey)
{
    const QString prefixe = QStringLiteral("erreur Message du correspondant indéchiffrable avec la clé de connexion");
    const QByteArray chiffre = TBanc::Trame14(Requete | ChiffrementConnexion, 1, QByteArray(40, 'x')).mid(16);
    ASSERT_GT(chiffre.size(), 1);
    const QByteArray tete = Entier(14) + Entier(int32_t(Requete | ChiffrementConnexion)) + Entier(1);
    struct Cas { const char* nom; QByteArray corps; };
    const Cas cas[] = {
        {"corps vide", QByteArray()},
        {"un octet", QByteArray(1, 'x')},
        {"dernier bloc coupé", chiffre.left(chiffre.size() - 1)},
    };
    for (const Cas& c : cas) {
        TBanc banc(GenreProtocole::Courant);
        banc.LireTrame();
        banc.Ecrire(tete + Entier(int32_t(c.corps.size())) + c.corps);
        EXPECT_TRUE(banc.CanalFerme()) << c.nom;
        bool trouve = false;
        for (const QString& l : banc.Journal->Lignes) trouve = trouve || l.startsWith(prefixe);
        EXPECT_TRUE(trouve) << c.nom << ": " << banc.Journal->Lignes.join(" | ").toStdString();
        char o;
        EXPECT_EQ(ReceiveSome(banc.Pair, &o, 1, 5000), 0) << c.nom;
    }
}

TEST(IntermediaireServiceCommunication, ANotificationBeforeTheSessionKeyIsDroppedAndTheChannelStays)
{
    TBanc banc(GenreProtocole::Courant);
    banc.LireTrame();
    const TGUID pair = TGUID::Creer();
    ASSERT_TRUE(banc.DeclarerPair(pair));
    banc.Ecrire(Entier(14) + Entier(NotificationCS | Requete) + Entier(0) + Entier(32) + QByteArray(32, 'x'));
    banc.Pomper(200);
    EXPECT_TRUE(banc.IntermediaireVers(pair));
    EXPECT_FALSE(banc.Journal->Lignes.contains(QStringLiteral("fermeture"))) << banc.Journal->Lignes.join(" | ").toStdString();
    EXPECT_TRUE(banc.Erreurs.isEmpty());
}

// Closing on request: the peer sees the end of the stream and the closing comes back as any
// other, without its reason; once closed, a second request does nothing.
TEST(IntermediaireServiceCommunication, AChannelClosedOnRequestEndsTheStreamOnce)
{
    TBanc banc(GenreProtocole::Courant);
    banc.LireTrame();
    const TGUID pair = TGUID::Creer();
    ASSERT_TRUE(banc.DeclarerPair(pair));
    const RefPtr<IIntermediaire> route = banc.IntermediaireVers(pair);
    auto* canal = dynamic_cast<TIntermediaireServiceCommunication*>(route.Get());
    ASSERT_NE(canal, nullptr);
    canal->FermerCanal(QStringLiteral("refusé"));
    EXPECT_TRUE(banc.CanalFerme());
    EXPECT_TRUE(canal->EstFerme());
    // the one that closed knows why: its reason does not come back as an error of the channel
    EXPECT_TRUE(banc.Erreurs.isEmpty()) << banc.Erreurs.join(" | ").toStdString();
    // after the frames already on their way
    char o[4096];
    int64_t n = 0;
    for (int i = 0; i < 100 && (n = ReceiveSome(banc.Pair, o, sizeof o, 5000)) > 0; ++i) {}
    EXPECT_EQ(n, 0);
    canal->FermerCanal(QStringLiteral("refusé"));
    banc.Pomper(100);
    EXPECT_EQ(banc.Journal->Lignes.count(QStringLiteral("fermeture")), 1) << banc.Journal->Lignes.join(" | ").toStdString();
}

TEST(IntermediaireServiceCommunication, AChannelClosedBeforeAnyFrameIsReportedAsARejectedConnection)
{
    TBanc banc(GenreProtocole::Courant);
    CloseSocket(banc.Pair);
    banc.Pair = -1;
    EXPECT_TRUE(banc.CanalFerme());
    EXPECT_TRUE(banc.Pomper([&] { return !banc.Erreurs.isEmpty(); }));
    // the read's failure on the channel first, then the rejection
    EXPECT_EQ(banc.Erreurs.last().toStdString(), "Le processus distant a rejeté la connexion (le canal de communication a été "
                                                 "ouvert et fermé aussitôt).");
}

TEST(IntermediaireServiceCommunication, AnEchoComesBackToTheLocalInterlocutorAndAClosingMessageClosesOnceSent)
{
    TBanc banc(GenreProtocole::Courant);
    banc.LireTrame();
    const TGUID pair = TGUID::Creer();
    ASSERT_TRUE(banc.DeclarerPair(pair));
    const RefPtr<IIntermediaire> canal = banc.IntermediaireVers(pair);
    const TGUID moi = banc.Interlocuteur->GetIdentifiant();

    // echoed: the interlocutor receives a request from the peer, and answers it over the channel
    const QByteArray requete = MessagesInterlocuteur::EcrireRequete(TGUID::Creer(), 3, {}, {});
    canal->RecevoirMessage(nullptr, moi, pair, 7, Echo | Requete | ChiffrementConnexion, requete);
    banc.Pomper(100);
    TTrame reponse = banc.LireTrame();
    while (reponse.Genre != 0 && !(reponse.Autorisations & Reponse)) reponse = banc.LireTrame();   // route news first
    EXPECT_EQ(reponse.Autorisations & (Reponse | Requete | Echo), Reponse);
    EXPECT_EQ(reponse.Echange, 7);
    ASSERT_GE(reponse.Corps.size(), 32);
    EXPECT_EQ(reponse.Corps.right(32), moi.ToBytes() + pair.ToBytes());
    EXPECT_EQ(MessagesInterlocuteur::LireReponse(reponse.Corps.left(reponse.Corps.size() - 32)).Statut, 1);

    // a closing message goes with exchange number -1; once written the channel closes
    canal->RecevoirMessage(nullptr, moi, pair, 0, FermetureCanal | ChiffrementConnexion, MessagesInterlocuteur::EcrireFermeture(pair));
    EXPECT_TRUE(banc.CanalFerme());
    EXPECT_EQ(banc.Journal->Lignes.mid(banc.Journal->Lignes.indexOf("envoi -1")),
              QStringList({"envoi -1", "erreur Fermeture négociée du canal de communication.", "fermeture"}));
    EXPECT_EQ(banc.LireTrame().Autorisations, FermetureCanal | ChiffrementConnexion);
    EXPECT_FALSE(banc.IntermediaireVers(pair));
    // a closed intermediary refuses messages, but lets removals pass silently
    EXPECT_EQ(QString::fromStdString(MessageDe([&] { canal->RecevoirMessage(nullptr, moi, pair, 0, ChiffrementConnexion | Requete, requete); })),
              QStringLiteral("Exception: Le canal de communication a été fermé."));
    canal->RecevoirMessage(nullptr, moi, pair, 0, Retrait, QByteArray());
}

// Messages held back leave nothing on the wire until they are sent, then go in their order;
// held ones that are dropped never go.
TEST(IntermediaireServiceCommunication, HeldMessagesGoOutOnlyOnceSentAndInTheirOrder)
{
    const auto disponible = [](int64_t APair) {
        pollfd p{int(APair), POLLIN, 0};
        return ::poll(&p, 1, 50) > 0;
    };
    for (const bool envoyer : {true, false}) {
        SCOPED_TRACE(envoyer);
        TBanc banc(GenreProtocole::Courant);
        banc.LireTrame();
        const TGUID pair = TGUID::Creer();
        ASSERT_TRUE(banc.DeclarerPair(pair));
        const RefPtr<IIntermediaire> canal = banc.IntermediaireVers(pair);
        const TGUID moi = banc.Interlocuteur->GetIdentifiant();
        banc.Pomper(100);
        while (disponible(banc.Pair)) banc.LireTrame();   // route news
        {
            TEnvoisRetenus retenus;
            {
                const TEnvoisRetenus::TRetenue retenue(retenus);
                for (int32_t e : {7, 8})
                    canal->RecevoirMessage(nullptr, moi, pair, e, Requete | ChiffrementConnexion,
                                           MessagesInterlocuteur::EcrireRequete(TGUID::Creer(), e, {}, {}));
            }
            EXPECT_EQ(retenus.Nombre(), 2);
            banc.Pomper(50);
            EXPECT_FALSE(disponible(banc.Pair));
            if (envoyer) retenus.Envoyer();
            EXPECT_EQ(retenus.Nombre(), envoyer ? 0 : 2);
        }
        if (envoyer)
            for (int32_t e : {7, 8}) EXPECT_EQ(banc.LireTrame().Echange, e);
        banc.Pomper(50);
        EXPECT_FALSE(disponible(banc.Pair));
    }
}

// A message handed over in its own block, with room past its bytes, is framed and enciphered
// where it lies, its head written apart; shared, without room or small, it is copied. Either way
// every byte on the wire is the frame made the former way: its head, then the whole body
// enciphered apart (Trame14); a caller that keeps its array keeps its bytes.
TEST(IntermediaireServiceCommunication, ALargeAnswerTravelsTheSameEncipheredInPlaceOrCopied)
{
    TBanc banc(GenreProtocole::Courant);
    banc.LireTrame();
    const TGUID pair = TGUID::Creer();
    ASSERT_TRUE(banc.DeclarerPair(pair));
    const RefPtr<IIntermediaire> canal = banc.IntermediaireVers(pair);
    const TGUID moi = banc.Interlocuteur->GetIdentifiant();
    QByteArray grand(2 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < grand.size(); ++i) grand[i] = char(i * 7);
    // an answer's stream: a kept block with room on both sides
    const auto flux = [&] {
        QByteArray b = ReserveBlocs::Prendre(grand.size(), 16, 64);
        std::memcpy(b.data(), grand.constData(), size_t(grand.size()));
        return b;
    };
    // each block made for its send, as an answer is
    struct Cas { const char* nom; std::function<QByteArray()> faire; bool partage; };
    const Cas cas[] = {
        {"large, with room", [&] { return MessagesInterlocuteur::EcrireReponse(0, grand); }, false},
        {"large, its head in its room", [&] { return MessagesInterlocuteur::EcrireReponse(0, flux()); }, false},
        {"large, shared", [&] { return MessagesInterlocuteur::EcrireReponse(0, grand); }, true},
        {"large, without room", [&] { return QByteArray(grand.constData(), grand.size()); }, false},
        {"small, with room", [] { return MessagesInterlocuteur::EcrireReponse(0, "abc"); }, false},
        {"empty", [] { return QByteArray(); }, false},
    };
    int32_t echange = 20;
    for (const Cas& c : cas) {
        QByteArray bloc = c.faire();
        const QByteArray attendu(bloc.constData(), bloc.size());
        const QByteArray garde = c.partage ? bloc : QByteArray();
        canal->RecevoirMessage(nullptr, moi, pair, ++echange, Reponse | ChiffrementConnexion, std::move(bloc));
        TTrame t = banc.LireTrame();
        while (t.Genre != 0 && t.Echange != echange) t = banc.LireTrame();   // route news first
        ASSERT_EQ(t.Echange, echange) << c.nom;
        EXPECT_TRUE(t.Corps == attendu + moi.ToBytes() + pair.ToBytes()) << c.nom;
        const QByteArray avant = TBanc::Trame14(Reponse | ChiffrementConnexion, echange, attendu + moi.ToBytes() + pair.ToBytes());
        char entete[16];
        TSequenceurCommunication::RemplirEntete(entete, avant.size());
        EXPECT_TRUE(t.Brute == QByteArray(entete, 16) + avant) << c.nom;
        if (c.partage) {
            EXPECT_TRUE(garde == attendu) << c.nom;
            EXPECT_EQ(garde.constData()[garde.size()], '\0') << c.nom;
        }
    }
}

// Large frames written the former way (head and body built apart) are deciphered where they
// were received: each answer reaches its caller whole, one after the other (the cipher's chain
// runs on across them), and a damaged one closes the channel as before.
TEST(IntermediaireServiceCommunication, LargeFramesAreDecipheredWhereTheyWereReceived)
{
    TBanc banc(GenreProtocole::Courant);
    banc.LireTrame();
    const TGUID pair = TGUID::Creer();
    ASSERT_TRUE(banc.DeclarerPair(pair));
    const TGUID moi = banc.Interlocuteur->GetIdentifiant();
    for (const qsizetype taille : {qsizetype(3) << 20, qsizetype(5), (qsizetype(1) << 20) + 7}) {
        QByteArray grand(taille, Qt::Uninitialized);
        for (qsizetype i = 0; i < grand.size(); ++i) grand[i] = char(i * 13 + taille);
        const RefPtr<TAbonneReponseServiceInvocableSynchrone> abonne(NewObject<TAbonneReponseServiceInvocableSynchrone>(false));
        const int32_t numero = banc.Interlocuteur->GetGestionnaireReponses()->Abonner(abonne.Get());
        banc.Ecrire(TBanc::Trame14(Reponse | ChiffrementConnexion, numero,
                                   MessagesInterlocuteur::EcrireReponse(0, grand) + pair.ToBytes() + moi.ToBytes()));
        ASSERT_TRUE(banc.Pomper([&] { return abonne->EstTermine(); })) << taille;
        QByteArray resultat;
        abonne->AttendreReponse(resultat, banc.Attente.Get(), 5);
        EXPECT_TRUE(resultat == grand) << taille;
    }
    QByteArray abime = TBanc::Trame14(Reponse | ChiffrementConnexion, 1, MessagesInterlocuteur::EcrireReponse(0, QByteArray(2 << 20, 'a')));
    abime[abime.size() - 1] = char(abime[abime.size() - 1] ^ 0x5A);
    banc.Ecrire(abime);
    EXPECT_TRUE(banc.CanalFerme());
    EXPECT_TRUE(banc.Erreurs.join('|').contains(QStringLiteral("clé de connexion"))) << banc.Erreurs.join('|').toStdString();
}

TEST(IntermediaireServiceCommunication, Kind3PeerGetsAnImageWithoutTrafficAndOverlappingAnswersReachTheirRequesters)
{
    TBanc banc(GenreProtocole::ServiceMiseAJour);
    // the intermediary answered the declaration itself: a neighbour, and nothing was sent
    EXPECT_TRUE(banc.Pomper([&] { return !banc.Interlocuteur->GetInterlocuteursConnectes().isEmpty(); }));
    const QList<RefPtr<IInterlocuteur>> voisins = banc.Interlocuteur->GetInterlocuteursConnectes();
    ASSERT_EQ(voisins.size(), 1);
    const TGUID image = voisins[0]->GetIdentifiantOrigine();
    char o;
    EXPECT_EQ(ReceiveSome(banc.Pair, &o, 1, 100), -1);

    // a second requester in the same process, behind the console's interlocutor
    const RefPtr<TInterlocuteur> autre(NewObject<TInterlocuteur>(4096));
    ConnecterInterlocuteurs(banc.Interlocuteur.Get(), autre.Get());
    const TGUID service = TGUID::Creer();
    auto appeler = [&](IInterlocuteur* AQui, const QByteArray& AParametres) {
        const RefPtr<TAbonneReponseServiceInvocableSynchrone> abonne(NewObject<TAbonneReponseServiceInvocableSynchrone>(false));
        const int32_t numero = AQui->GetGestionnaireReponses()->Abonner(abonne.Get());
        AQui->RouterRequete(AQui->GetIdentifiant(), image, numero, ChiffrementConnexion, service, 2, AParametres, {});
        return std::make_pair(numero, abonne);
    };
    const auto [n1, a1] = appeler(banc.Interlocuteur.Get(), "un");
    const auto [n2, a2] = appeler(autre.Get(), "deux");
    EXPECT_EQ(n1, n2);   // each requester numbers its own exchanges

    TTrame r[2] = {banc.LireTrame(), banc.LireTrame()};
    for (const TTrame& t : r) {
        EXPECT_EQ(t.Genre, 3);
        EXPECT_EQ(t.Tete.left(4), QByteArray(4, '\0'));   // a request
        EXPECT_EQ(t.Tete.mid(4), TramesCanal::MarqueurTrame.ToBytes());
        EXPECT_EQ(t.Corps.left(16), TramesCanal::MarqueurRequete.ToBytes());
    }
    EXPECT_NE(r[0].Echange, r[1].Echange);
    EXPECT_EQ(MessagesInterlocuteur::LireRequete(r[1].Corps.mid(16)).Parametres, QByteArray("deux"));

    // answered in the other order; the response block travels rotated, with three filler bytes
    auto repondre = [&](const TTrame& ARequete, const QByteArray& APayload) {
        const QByteArray bloc = MessagesInterlocuteur::EcrireReponse(0, APayload);
        const QByteArray corps = bloc.mid(1, 4) + bloc.left(1) + QByteArray(3, '\xEE') + bloc.mid(5);
        const QByteArray chiffre = CreerChiffreurConnexion()->Chiffrer(corps);
        banc.Ecrire(Entier(3) + Entier(0) + Entier(ARequete.Echange) + Entier(int32_t(chiffre.size())) + QByteArray("\x01\0\0\0", 4) +
                    TramesCanal::MarqueurTrame.ToBytes() + chiffre);
    };
    repondre(r[1], "pour deux");
    repondre(r[0], "");   // a block of exactly five bytes travels as eight
    ASSERT_TRUE(banc.Pomper([&t1 = a1, &t2 = a2] { return t1->EstTermine() && t2->EstTermine(); }));
    QByteArray resultat;
    a1->AttendreReponse(resultat, banc.Attente.Get(), 0);
    EXPECT_EQ(resultat, QByteArray());
    a2->AttendreReponse(resultat, banc.Attente.Get(), 0);
    EXPECT_EQ(resultat, QByteArray("pour deux"));
    DeconnecterInterlocuteurs(banc.Interlocuteur.Get(), autre.Get());
    autre->SetConnecte(false);
}

// An end point that the system refuses to open.
class TPointDAttacheRefuse : public TPointDAttachePaireSockets
{
    VW_CLASS(TPointDAttacheRefuse, TPointDAttachePaireSockets)
public:
    uint32_t OuvrirPointDAttache(TPortTerminaison&) override { return 5; }
};

TEST(ServiceCommunication, AFailedActivationRaisesTheErrorTheThreadReported)
{
    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
    const RefPtr<TPointDAttacheRefuse> point(NewObject<TPointDAttacheRefuse>());
    const RefPtr<TConnecteurServiceCommunication> connecteur(
        NewObject<TConnecteurServiceCommunication>(point.Get(), attente.Get(), nullptr, GenreProtocole::Courant));
    const std::string erreur = MessageDe([&] { connecteur->SetActif(true); });
    EXPECT_EQ(erreur.rfind("Exception: Communication impossible (0x00000005) : ", 0), 0u) << erreur;
    EXPECT_EQ(erreur.find("Échec de l'ouverture"), std::string::npos) << erreur;
    EXPECT_TRUE(AttendreQue(attente.Get(), [&] { return !connecteur->EstActif(); }, 5000));
}

TEST(ServiceCommunication, AClientThatFindsNoServerIsActiveUntilItsErrorArrives)
{
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(dossier.path());
    TPosteCanalEssai console(false, QStringLiteral("Personne"), 1024);
    console.Interlocuteur->Activer(true);   // the end point opened: the failure is the channel's
    EXPECT_TRUE(AttendreQue(console.Attente.Get(), [&] { return !console.Erreurs.isEmpty(); }, 5000));
    EXPECT_TRUE(console.Erreurs.value(0).startsWith(QStringLiteral("Erreur de connexion (0x00000002) : ")))
        << console.Erreurs.join('\n').toStdString();
    EXPECT_TRUE(AttendreQue(console.Attente.Get(), [&] { return !console.Connecteur->EstActif(); }, 5000));
    DefinirDossierSocketsLocaux(QString());
}

TEST(ServiceCommunication, AnInactiveServiceDropsSendsAndDeliversBroadcastsAtOnce)
{
    TBanc banc(GenreProtocole::Courant, false);
    const RefPtr<IServiceCommunication> service = banc.Connecteur->GetService();
    EXPECT_EQ(service->NouvelIdEchange(), 1);
    EXPECT_EQ(service->NouvelIdEchange(), 2);
    QByteArray donnees("abc");
    service->EnvoyerDonnees(1, donnees, 5, {});
    EXPECT_TRUE(donnees.isEmpty());
    const RefPtr<TPrmDiffusionServiceCommunication> p(NewObject<TPrmDiffusionServiceCommunication>(TGUID(), TGUID(), 0, 0, QByteArray()));
    const RefPtr<TCompteurDiffusions> compteur(NewObject<TCompteurDiffusions>());
    service->GetAbonnes()->Abonner(compteur.Get(), false);
    service->DiffuserParametre(1, static_cast<IPrmDiffusionServiceCommunication*>(p.Get()));
    EXPECT_EQ(compteur->N, 1);
    service->GetAbonnes()->Desabonner(compteur.Get());
    service->SetActif(false);   // already inactive: nothing, no wait
    EXPECT_TRUE(banc.Journal->Lignes.isEmpty());
}

TEST(ServiceCommunication, RebindingTheConnectorStopsAndUnregistersTheOldService)
{
    TBanc banc(GenreProtocole::Courant);
    banc.LireTrame();
    const RefPtr<IServiceCommunication> ancien = banc.Connecteur->GetService();
    EXPECT_TRUE(ancien->GetActif());
    const RefPtr<TPointDAttachePaireSockets> autre(NewObject<TPointDAttachePaireSockets>(false));
    const int64_t pair = autre->PrendreExtremiteDistante();
    banc.Connecteur->SetPointDAttache(autre.Get());
    EXPECT_FALSE(ancien->GetActif());
    EXPECT_FALSE(TServicesApplication::Enlever(ancien.Get()));   // no longer registered
    EXPECT_TRUE(TServicesApplication::Enlever(banc.Connecteur->GetService().Get()));
    TServicesApplication::Ajouter(banc.Connecteur->GetService().Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, false);
    EXPECT_FALSE(banc.Connecteur->EstActif());
    EXPECT_TRUE(banc.CanalFerme());   // the old channel closed with its thread
    CloseSocket(pair);
}
