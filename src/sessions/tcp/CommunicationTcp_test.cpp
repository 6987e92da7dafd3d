// The framed TCP orders between real sockets on 127.0.0.1: our server against a raw peer that
// writes whatever bytes a case needs, our client against a raw listener, and both of ours
// together. Hostile peers end their own connection, never the process.
#include "sessions/tcp/CommunicationTcpServeur.h"
#include "core/execution/EnvoisRetenus.h"
#include "sessions/tcp/TramesTcp.h"
#include "testing/EcouteLocale.h"
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QtCore/qtestsupport_core.h>
#include <QtEndian>
#include <algorithm>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Fixes the byte order to the wire's whatever the host's own is. 258, for example, gives 02 01 00
// 00. The ids and lengths built by hand in these tests go through it.
QByteArray Le32(int32_t A)
{
    char o[4];
    qToLittleEndian<int32_t>(A, o);
    return QByteArray(o, 4);
}

// Wraps one block of parameters as a whole frame. The pieces go in a named list because the
// encoder works on a list, here of a single piece that may be empty, as for a plain keep-alive.
QByteArray Ordre(uint32_t AOrdre, const QByteArray& AParametres = {}, int32_t AIdent = 0)
{
    QList<QByteArray> pieces{AParametres};
    return TramesTcp::EncoderOrdre(AOrdre, AIdent, pieces);
}

// The pieces of an order are listed last first: the data comes first in the list, and the head
// that precedes it on the wire comes second. The head repeats the id and states the exact size of
// the data; a false size there is a case of its own in the table test.
QByteArray OrdreReseau(const QByteArray& ADonnees, int32_t AIdent = 0)
{
    QList<QByteArray> pieces{ADonnees, TramesTcp::EnteteOrdreReseau(AIdent, 0x400, int32_t(ADonnees.size()))};
    return TramesTcp::EncoderOrdre(OrdresTcp::CM_ENVOYER_OrdreReseau, AIdent, pieces);
}

// A network order whose inner kind is 1: consumed, never executed.
QByteArray OrdreReseauGenre1()
{
    // Built by hand, since the ordinary encoder is not asked for this kind. Written in
    // little-endian order, the signature's low byte, 5, comes first on the wire. The block repeats
    // the signature, a 1 and the order's code before being compressed, and the length in the outer
    // head is that of the compressed block, not of the 21 bytes it unpacks to.
    char s[8];
    qToLittleEndian<uint64_t>(ConstantesTcp::Signature | 5, s);
    const QByteArray sig(s, 8);
    const QByteArray bloc = sig + char(1) + Le32(int32_t(OrdresTcp::CM_ENVOYER_OrdreReseau)) + Le32(0) + Le32(0);
    const QByteArray z = TramesTcp::Compresser(bloc);
    return sig + char(1) + Le32(int32_t(z.size())) + z;
}

// Gives a valid client host record in which the application kind alone varies. GAV_Relais is what
// makes a connection declare itself a relay; the product and the host name are there to make the
// record complete.
QByteArray HostClient(TypeGenreApplicationVelloria AGenre)
{
    TEnvoiHostClient h;
    h.SetGenreApplication(AGenre);
    h.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    h.SetHost(QStringLiteral("poste"));
    QByteArray o;
    h.Serialiser(TypeVersionHostClient::VHC_HostClient, o);
    return o;
}

// Lays out the parameters of a relay's announcement: the id the relay itself uses for its client,
// the raw address structure, the name's length, then the name. The address is 10.0.0.x with x the
// last argument, so a test can tell the clients apart. The length counts bytes, not characters: an
// accented letter in UTF-8 counts for two.
QByteArray DemandeIdent(int32_t AIdentClient, uint8_t ADernierOctet, const QByteArray& ANom)
{
    TypeAdresseWinsockIpv4 a{};
    // The structure starts zeroed, so the bytes not set here, the port's among them, go out as
    // zeros and not as leftovers of the stack.
    a.Family = 2;
    a.Address[0] = 10, a.Address[3] = ADernierOctet;
    return Le32(AIdentClient) + QByteArray(reinterpret_cast<const char*>(&a), sizeof a) + Le32(int32_t(ANom.size())) + ANom;
}

// What the server and its event manager said.
struct Journal
{
    QStringList Formats;
    int32_t OrdresReseau = 0;
    QList<QByteArray> DonneesReseau;
    int32_t HostsClient = 0;
    QList<QPair<TypeGenreChangementTableCommunication, int>> Changements;
    // These two flags are set by a test while the server runs; the handlers below read them at
    // each question, so a change holds from the next opening or read on.
    bool RefuserOuverture = false;
    bool RefuserLecture = false;
    int32_t Ouvertures = 0;
    QList<QPair<TypeModeDeconnexionApplicatif, int32_t>> Deconnectes;
    // Started when a disconnection is told, so that a test can measure how long the socket stays
    // open after it.
    QElapsedTimer DepuisRefus;
    int32_t Activations = 0;
    int32_t Desactivations = 0;

    void SurFormat(const QString&, const QString& ARaison) { Formats << ARaison; }
    void SurReseau(TCommunicationTcp*, const TypeAdresseWinsockIpv4&, int32_t, int32_t, QByteArray& AParametre)
    {
        ++OrdresReseau;
        DonneesReseau << AParametre;
    }
    void SurHostClient(int32_t, const TEnvoiHostClient&, bool) { ++HostsClient; }
    void SurChangements(TypeGenreChangementTableCommunication AChangement, const QList<TypeInfosConnexionTcp>& AInfos)
    {
        Changements.append({AChangement, int(AInfos.size())});
    }
    // Counts the question even when the answer is a refusal. The fixture relies on this to know
    // that the server has dealt with a new connection, accepted or not.
    void SurOuverture(const TypeIpv4&, bool& AAcceptee)
    {
        ++Ouvertures;
        if (RefuserOuverture) AAcceptee = false;
    }
    // AAcceptee is left as received unless a refusal is asked for. The duration 1234 is an
    // arbitrary mark: found again in the disconnection event, it shows that the value given here
    // was carried through.
    void SurLecture(const QString&, bool& AAcceptee, int32_t& ADuree)
    {
        if (!RefuserLecture) return;
        AAcceptee = false;
        ADuree = 1234;
    }
    void SurDeconnecte(const TypeClientIP&, TypeModeDeconnexionApplicatif AMode, int32_t ADuree)
    {
        Deconnectes.append({AMode, ADuree});
        DepuisRefus.start();
    }
    void SurActivation(TCommunicationTcp*) { ++Activations; }
    void SurDesactivation(TCommunicationTcp*) { ++Desactivations; }
    // Adds up rows, not notices: one notice of three removed rows counts for 3, as would three
    // notices of one row. Tests that care about the grouping also look at the last entry of
    // Changements.
    int32_t Suppressions() const
    {
        int32_t n = 0;
        for (const auto& c : Changements)
            if (c.first == TypeGenreChangementTableCommunication::GCTC_Suppression) n += c.second;
        return n;
    }
};

// Server, peers and journal share one thread. Nothing happens on the server's side until the event
// loop runs, which is why the tests wait with qWaitFor instead of reading a result right after a
// write.
struct ServeurTcp : ::testing::Test
{
    void SetUp() override
    {
        Gestionnaire = std::make_unique<TGestionnaireInvocateursMultiples>(TypeGestionExceptionInvocationMultiple::geiAbandonner);
        Serveur = std::make_unique<TCommunicationTcpServeur>(Gestionnaire.get());
        // No local port is set, so the system picks a free one and tests can run side by side; the
        // peers ask PortEcoute for it.
        Serveur->SetAdresseLocal(QStringLiteral("127.0.0.1"));
        // The subscriptions and handlers are all in place before Activer. The activation itself
        // raises events, among them the initialisation of the table, and a test counts that one.
        Gestionnaire->GetInvocateur<TEvenementMauvaisFormatEchangeDonnees>()->Abonner(Methode<&Journal::SurFormat>(&J), false);
        Gestionnaire->GetInvocateur<TEvenementBlacklistageSurOuvertureCanal>()->Abonner(Methode<&Journal::SurOuverture>(&J), false);
        Gestionnaire->GetInvocateur<TEvenementBlacklistageSurLectureDonnees>()->Abonner(Methode<&Journal::SurLecture>(&J), false);
        Gestionnaire->GetInvocateur<TEvenementDeconnecteClient>()->Abonner(Methode<&Journal::SurDeconnecte>(&J), false);
        Serveur->ExecuterOrdreReseau = Methode<&Journal::SurReseau>(&J);
        Serveur->OnReceptionHostClient = Methode<&Journal::SurHostClient>(&J);
        Serveur->SurChangementsClientsConnectes = Methode<&Journal::SurChangements>(&J);
        Serveur->SurActivation = Methode<&Journal::SurActivation>(&J);
        Serveur->SurDesactivation = Methode<&Journal::SurDesactivation>(&J);
        ASSERT_TRUE(Serveur->Activer());
        ASSERT_NE(Serveur->PortEcoute(), 0);
    }
    void TearDown() override
    {
        // The server goes first because it was given a plain pointer to the manager. The loop then
        // runs once more so that events still queued are delivered while the journal exists.
        Serveur.reset();
        Gestionnaire.reset();
        QCoreApplication::processEvents();
    }

    // Returns once the server has asked the blacklist about the connection, whatever the answer.
    // It does not suit a connection turned away before that question, such as one above
    // ConnexionsMax: the wait would run its 5 seconds and fail.
    std::unique_ptr<QTcpSocket> Pair()
    {
        auto p = std::make_unique<QTcpSocket>();
        p->connectToHost(QHostAddress::LocalHost, Serveur->PortEcoute());
        EXPECT_TRUE(p->waitForConnected(5000));
        // Read after waitForConnected and still in time: that call waits on its own socket without
        // running the event loop, so the server cannot accept, and count the opening, before the
        // wait below.
        const int32_t avant = J.Ouvertures;
        EXPECT_TRUE(QTest::qWaitFor([&] { return J.Ouvertures > avant; }, 5000));
        return p;
    }
    // flush hands the system what it will take at once; what is left goes out when the event loop
    // runs. A large write is therefore not fully sent on return.
    static void Ecrire(QTcpSocket& APair, const QByteArray& AOctets)
    {
        APair.write(AOctets);
        APair.flush();
    }
    int32_t Lignes() const { return TCustomXi::NombreArticles(Serveur->TableClientConnecte()); }
    // The peer sees its connection closed.
    static bool Ferme(QTcpSocket& APair, int ADelaiMs = 3000)
    {
        // Between two tries qWaitFor runs the loop, which lets the server close its end. What
        // arrived is read and thrown away, since unread data could fill a limited read buffer and
        // keep the end of the connection from being noticed. Replies not yet read by the test are
        // lost here.
        return QTest::qWaitFor([&] {
            APair.waitForReadyRead(1);
            APair.readAll();
            return APair.state() == QAbstractSocket::UnconnectedState;
        }, ADelaiMs);
    }

    Journal J;
    std::unique_ptr<TGestionnaireInvocateursMultiples> Gestionnaire;
    std::unique_ptr<TCommunicationTcpServeur> Serveur;
};

} // namespace

// Each row of the table opens a fresh connection and states either the one format error that ends
// it, or the orders that must come through on a connection that stays open.
TEST_F(ServeurTcp, WhatAPeerSendsTable)
{
    const QByteArray reseau = OrdreReseau("abc");
    // the cap is a setting: a small one keeps the bomb small
    QByteArray bombe(3 << 20, '\0');
    const QByteArray tete = QByteArray("\x05VllrWks\x01", 9);
    // The head announces 3 bytes and 2 follow. The size reported by the error is that of all the
    // parameters: 14 bytes of head plus 2 of data, hence the 16 expected in the table.
    const QByteArray tropLong = [] {
        QList<QByteArray> p{QByteArray("ab"), TramesTcp::EnteteOrdreReseau(0, 0, 3)};
        return TramesTcp::EncoderOrdre(OrdresTcp::CM_ENVOYER_OrdreReseau, 0, p);
    }();
    struct Cas
    {
        const char* nom;
        QList<QByteArray> ecritures;   // one write each, a pause between them
        int32_t ordresReseau;
        int32_t hosts;
        const char* format;            // the format error, empty for none
        int32_t plafond = 1 << 20;     // the connection's cap
    };
    // Several rows work in pairs around a limit: host records of 9 and 102401 bytes are refused,
    // of 10 and 102400 taken; a length equal to the cap waits, one more is refused at once. The
    // bomb is 3 MiB of zeros that compress far below the 1 MiB cap: it is refused for the size it
    // unpacks to. In the row on another inner kind, the good frame behind the first is not lost:
    // it waits for the next read, which brings the count to 2.
    const Cas cas[] = {
        {"a frame split over several reads", {reseau.left(3), reseau.mid(3, 9), reseau.mid(12)}, 1, 0, ""},
        {"two frames in one read", {reseau + reseau}, 2, 0, ""},
        {"a first byte other than 5", {QByteArray("\x06") + reseau.mid(1)}, 0, 0, "Version 6 non supportée"},
        {"a wrong signature", {QByteArray("\x05VllrWkz") + reseau.mid(8)}, 0, 0, "Signature inconnue \"7A6B57726C6C5605\""},
        {"a keep-alive carrying a byte", {Ordre(OrdresTcp::KeepAlive, "x")}, 0, 0, "Heart bit avec paramètres (taille paramètres = 1)"},
        {"a plain keep-alive", {Ordre(OrdresTcp::KeepAlive)}, 0, 0, ""},
        {"an order no class handles", {Ordre(0x123)}, 0, 0, "Ordre réseau 0x123 non trouvé"},
        {"order 6 of 9 bytes", {Ordre(6, QByteArray(9, 'h'))}, 0, 0, "Taille erronée 9 pour ordre CM_ENVOYER_HOST"},
        {"order 6 of 102401 bytes", {Ordre(6, QByteArray(102401, 'h'))}, 0, 0, "Taille erronée 102401 pour ordre CM_ENVOYER_HOST"},
        {"order 6 of 10 bytes", {Ordre(6, QByteArray(10, 'h'))}, 0, 1, ""},
        {"order 6 of 102400 bytes", {Ordre(6, QByteArray(102400, 'h'))}, 0, 1, ""},
        {"a network order of another inner kind stops that read", {OrdreReseauGenre1() + reseau, reseau}, 2, 0, ""},
        {"a network head announcing more than follows", {tropLong}, 0, 0, "Taille erronée 16 pour ordre CM_ENVOYER_OrdreReseau"},
        {"a zlib bomb", {Ordre(OrdresTcp::KeepAlive, bombe)}, 0, 0, "Exception (Taille erronée !) pendant le décodage de l'ordre"},
        {"the largest length waits for its block", {tete + Le32(524288000) + QByteArray(100, 'x')}, 0, 0, "", 524288000},
        {"one byte more is refused", {tete + Le32(524288001)}, 0, 0, "Exception (Taille erronée !) pendant le décodage de l'ordre",
         524288000},
    };
    for (const Cas& c : cas) {
        // Emptied before the connection is made, so that the opening and the errors of this row
        // are not mixed with those of the previous one.
        J = Journal{};
        // Set while the server is active and before the peer connects, so that the connection
        // works under this row's cap from its first byte.
        Serveur->SetTailleMaxDonnees(c.plafond);
        std::unique_ptr<QTcpSocket> pair = Pair();
        for (const QByteArray& e : c.ecritures) {
            Ecrire(*pair, e);
            // The pause runs the loop, so the server reads this write before the next one is made.
            // Without it the system could join the pieces and the split frame would arrive in one
            // read.
            QTest::qWait(30);
        }
        if (*c.format) {
            EXPECT_TRUE(Ferme(*pair)) << c.nom;
            // Compares the whole list, so a second error told for the same connection fails as
            // well as a wrong text.
            EXPECT_EQ(J.Formats, QStringList{QString::fromUtf8(c.format)}) << c.nom;
        } else {
            (void)QTest::qWaitFor([&] { return J.OrdresReseau >= c.ordresReseau && J.HostsClient >= c.hosts; }, 3000);
            // When the expected counts are 0 the wait above ends at once. This pause leaves time
            // for an order too many or a late error to show before the checks.
            QTest::qWait(30);
            EXPECT_EQ(pair->state(), QAbstractSocket::ConnectedState) << c.nom;
            EXPECT_TRUE(J.Formats.isEmpty()) << c.nom << ": " << J.Formats.join(' ').toStdString();
        }
        EXPECT_EQ(J.OrdresReseau, c.ordresReseau) << c.nom;
        EXPECT_EQ(J.HostsClient, c.hosts) << c.nom;
        if (c.ordresReseau) {
            EXPECT_EQ(J.DonneesReseau.value(0), QByteArrayLiteral("abc")) << c.nom;
        }
    }
}

// Both calls can be repeated: the second returns true again, but the event is not told twice. Once
// inactive, the server has neither table nor port, so callers must not keep the table's pointer
// across a deactivation.
TEST_F(ServeurTcp, ActivationAndDeactivationTwice)
{
    EXPECT_TRUE(Serveur->Activer());
    EXPECT_EQ(J.Activations, 1);
    EXPECT_TRUE(Serveur->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun));
    EXPECT_TRUE(Serveur->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun));
    EXPECT_EQ(J.Desactivations, 1);
    EXPECT_FALSE(Serveur->Actif());
    EXPECT_EQ(Serveur->TableClientConnecte(), nullptr);
    EXPECT_EQ(Serveur->PortEcoute(), 0);
}

TEST_F(ServeurTcp, AnotherProgramOnThePortRefusesTheActivation)
{
    TCommunicationTcpServeur autre(Gestionnaire.get());
    autre.SetAdresseLocal(QStringLiteral("127.0.0.1"));
    // The port is already held by the fixture's server, so listening on it must fail. The failure
    // is an exception, not a false result, and it must leave the second server as if it had not
    // been started, without a table.
    autre.SetPortLocal(Serveur->PortEcoute());
    EXPECT_THROW(autre.Activer(), EActivationImpossible);
    EXPECT_FALSE(autre.Actif());
    EXPECT_EQ(autre.TableClientConnecte(), nullptr);
}

TEST_F(ServeurTcp, ARelaysRemovalTakesItsClientsInOneNotice)
{
    Serveur->Reglages().Relais = {CreerBlocIpv4({127, 0, 0, 1}, 32).Plage};
    std::unique_ptr<QTcpSocket> relais = Pair();
    // not declared as a relay yet: its announcement ends its connection
    std::unique_ptr<QTcpSocket> intrus = Pair();
    // This peer has a relay's address but has sent no host record. The address alone is not
    // enough: both conditions must hold before an announcement is taken.
    Ecrire(*intrus, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(7, 1, "intrus")));
    EXPECT_TRUE(Ferme(*intrus));
    EXPECT_TRUE(J.Formats.value(0).contains(QStringLiteral("n'est pas déclarée comme relais"))) << J.Formats.join(' ').toStdString();

    Ecrire(*relais, Ordre(OrdresTcp::CM_ENVOYER_HOST, HostClient(TypeGenreApplicationVelloria::GAV_Relais)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.HostsClient == 1; }, 3000));
    // it is answered with the server's own host record
    ASSERT_TRUE(QTest::qWaitFor([&] { return relais->bytesAvailable() > 0; }, 3000));
    // Exactly as many as are announced next: the third is still accepted, the limit being the
    // greatest number allowed.
    Serveur->NombreMaxClientsRelayes = 3;
    for (int i = 1; i <= 3; ++i)
        Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(100 + i, uint8_t(i), "relayé")));
    // The relay's own row plus its three clients.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 4; }, 3000));
    uint32_t n;
    TypeClientIP c;
    // 102 is the number the relay gave; the server hands out an id of its own, which the row
    // carries in IdentConnexion. The search by the relay's number is how a test gets from one to
    // the other.
    ASSERT_TRUE(Serveur->TrouverClientConnecteAuRelais(102, n, c));
    EXPECT_FALSE(c.ConnexionDirecte);
    EXPECT_EQ(c.NomCanal, QStringLiteral("relayé"));
    EXPECT_EQ(c.Adresse.Address[3], 2);
    // a relayed client that went away
    Ecrire(*relais, Ordre(OrdresTcp::CM_NOTIFDECONNEXIONCLIENTPASSERELLE, Le32(c.IdentConnexion)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 3; }, 3000));
    // Taken after the single removal above, so that the difference below counts the relay's end
    // alone.
    const int32_t avant = J.Suppressions();
    // the relay's end removes it and its two remaining clients at once
    relais->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 0; }, 3000));
    ASSERT_FALSE(J.Changements.isEmpty());
    EXPECT_EQ(J.Changements.last().first, TypeGenreChangementTableCommunication::GCTC_Suppression);
    // The relay and its two remaining clients in the same notice. With the total of 3 checked
    // next, this rules out a further notice for one of them.
    EXPECT_EQ(J.Changements.last().second, 3);
    EXPECT_EQ(J.Suppressions() - avant, 3);
}

// A relayed client's orders go through its relay's socket under the client's own id; an order for
// a client that went away, or for an id never given, is dropped without reaching any socket.
TEST_F(ServeurTcp, OrdersReachARelayedClientThroughItsRelayAndNoOneElse)
{
    Serveur->Reglages().Relais = {CreerBlocIpv4({127, 0, 0, 1}, 32).Plage};
    std::unique_ptr<QTcpSocket> relais = Pair();
    Ecrire(*relais, Ordre(OrdresTcp::CM_ENVOYER_HOST, HostClient(TypeGenreApplicationVelloria::GAV_Relais)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.HostsClient == 1; }, 3000));
    for (int i = 1; i <= 2; ++i)
        Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(100 + i, uint8_t(i), "relayé")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 3; }, 3000));
    uint32_t n;
    TypeClientIP c;
    ASSERT_TRUE(Serveur->TrouverClientConnecteAuRelais(101, n, c));
    const int32_t parti = c.IdentConnexion;
    // The parent of a relayed row is the direct connection that carries it, so this is the relay's
    // own id.
    const int32_t direct = c.IdentConnexionParent;
    ASSERT_TRUE(Serveur->TrouverClientConnecteAuRelais(102, n, c));
    const int32_t present = c.IdentConnexion;
    Ecrire(*relais, Ordre(OrdresTcp::CM_NOTIFDECONNEXIONCLIENTPASSERELLE, Le32(parti)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 2; }, 3000));

    // The two ids that lead nowhere stand first and third, between good ones. An order wrongly
    // sent for them would appear in the list received and shift the ones expected.
    const int32_t destinataires[] = {parti, present, 99999, direct};
    for (const int32_t d : destinataires) {
        // Listed last first, these two pieces arrive as "pour " followed by the id: each text
        // tells for whom it was meant, whatever id its frame carries.
        QList<QByteArray> pieces{QByteArray::number(d), QByteArrayLiteral("pour ")};
        Serveur->EnvoyerOrdreReseauEnPieces(d, 0x400, pieces);
    }
    // the network orders the relay reads, in order, after the replies to its announcements: the
    // frame's id and its parameters, head included
    QList<QPair<int32_t, QByteArray>> recus;
    const RefPtr<TBufferDynamique> recu = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    (void)QTest::qWaitFor([&] {
        const QByteArray o = relais->readAll();
        recu->Put(o.constData(), int32_t(o.size()));
        // One read may bring several frames or a part of one. Whole frames are taken out until
        // none is left; the rest stays in the buffer for the next read. The replies to the
        // announcements pass here too and are left out by their order's code.
        TypeOrdreTcp ordre;
        while (TramesTcp::ExtraireOrdre(*recu, QString(), 1 << 20, ordre) == TypeResultatExtraction::Ordre)
            if (ordre.Ordre == OrdresTcp::CM_ENVOYER_OrdreReseau) recus.append({ordre.IdentConnexion, ordre.Parametres});
        return recus.size() >= 2;
    }, 3000);
    QList<QPair<int32_t, QByteArray>> attendus;
    // The gone client and the unknown id are absent. The frame carries the id of its target, so
    // the relay can tell an order for its client from one for itself although both come by the
    // same socket.
    for (const int32_t d : {present, direct}) {
        const QByteArray donnees = "pour " + QByteArray::number(d);
        attendus.append({d, TramesTcp::EnteteOrdreReseau(d, 0x400, int32_t(donnees.size())) + donnees});
    }
    EXPECT_EQ(recus, attendus);
}

TEST_F(ServeurTcp, ARelayAnnouncesABoundedNumberOfClientsAndEachIsHeldToTheBlacklist)
{
    Serveur->Reglages().Relais = {CreerBlocIpv4({127, 0, 0, 0}, 8).Plage};
    std::unique_ptr<QTcpSocket> relais = Pair();
    Ecrire(*relais, Ordre(OrdresTcp::CM_ENVOYER_HOST, HostClient(TypeGenreApplicationVelloria::GAV_Relais)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.HostsClient == 1; }, 3000));
    Serveur->NombreMaxClientsRelayes = 2;
    J.RefuserOuverture = true;   // the blacklist refuses the first announced address
    Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(1, 1, "a")));
    // One question for the relay's own connection, one for the address it announced. The refused
    // client gets no row and uses up none of the relay's places: with a limit of 2, both "b" and
    // "c" are still accepted after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.Ouvertures == 2; }, 3000));
    J.RefuserOuverture = false;
    Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(2, 2, "b")));
    Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(3, 3, "c")));
    // The relay, "b" and "c". The limit is now reached, so "d" ends the relay's connection, and
    // the rows that depended on it go too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 3; }, 3000));
    Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(4, 4, "d")));
    EXPECT_TRUE(Ferme(*relais));
    EXPECT_TRUE(J.Formats.value(0).contains(QStringLiteral("annonce plus de 2 clients"))) << J.Formats.join(' ').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lignes() == 0; }, 3000));
}

TEST_F(ServeurTcp, TheBlacklistRefusesOnOpeningAndOnReading)
{
    J.RefuserOuverture = true;
    // The pair is returned although the connection is refused, because the blacklist was asked;
    // the close is seen by the wait that follows.
    std::unique_ptr<QTcpSocket> refuse = Pair();
    EXPECT_TRUE(Ferme(*refuse));
    EXPECT_EQ(Lignes(), 0);
    EXPECT_EQ(J.Changements.size(), 1);   // the table's initialisation only
    J.RefuserOuverture = false;

    std::unique_ptr<QTcpSocket> pair = Pair();
    // Set once the connection is open: the opening was accepted, and the refusal falls on the
    // first data read.
    J.RefuserLecture = true;
    Ecrire(*pair, Ordre(OrdresTcp::KeepAlive));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !J.Deconnectes.isEmpty(); }, 3000));
    EXPECT_EQ(J.Deconnectes.first().first, TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee);
    EXPECT_EQ(J.Deconnectes.first().second, 1234);
    // more data meanwhile does not tell it again
    Ecrire(*pair, Ordre(OrdresTcp::KeepAlive));
    EXPECT_TRUE(Ferme(*pair));
    // The disconnection is told first and the socket closed later by a timer. The test asks for at
    // least 90 ms between them, and uses that interval to send more data to a connection already
    // refused.
    EXPECT_GE(J.DepuisRefus.elapsed(), 90);
    EXPECT_EQ(J.Deconnectes.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lignes() == 0; }, 3000));
}

TEST_F(ServeurTcp, ASlowReaderIsBufferedUpToTheCap)
{
    std::unique_ptr<QTcpSocket> pair = Pair();
    pair->setReadBufferSize(4096);   // Qt reads little for it: the system's buffers fill
    uint32_t n;
    TypeClientIP c;
    // This is the one connection of the test, so the first row of the table is its row.
    const int32_t ident = Serveur->TableClientConnecte()->GetArticle(Serveur->TableClientConnecte()->GetNumerosArticles()[0]).IdentConnexion;
    // Frames are compressed, so the content must be random to keep its size: a regular one would
    // shrink and fit in the system's buffers. The fixed seed gives the same bytes at each run.
    QByteArray alea(1 << 20, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (qsizetype i = 0; i < alea.size(); i += 4) *reinterpret_cast<quint32*>(alea.data() + i) = gen.generate();
    constexpr int Nombre = 10;
    for (int i = 0; i < Nombre; ++i) {
        QList<QByteArray> p{alea};
        Serveur->EnvoyerOrdre(ident, 0x4242, p);
    }
    // The row is copied into c, but its buffer and its socket are shared with the server's. The
    // sizes read through c later in the test are therefore the current ones, not those of this
    // moment.
    ASSERT_TRUE(Serveur->TrouverClientConnecteDIdent(ident, n, c));
    EXPECT_GT(c.BuffersCommunication[0]->GetSize(), 4 << 20);   // waits in our buffer, not in Qt's
    // Ten orders of 1 MiB were sent. What the system did not take waits in our buffer, where the
    // emission cap can see it; Qt's own buffer, outside that cap, is kept to a few tens of KiB.
    EXPECT_LT(c.SocketClient->bytesToWrite(), 80 * 1024);
    // the reader catches up: every frame arrives whole and in order
    pair->setReadBufferSize(0);
    const RefPtr<TBufferDynamique> recu = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    int lus = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QByteArray o = pair->readAll();
        recu->Put(o.constData(), int32_t(o.size()));
        TypeOrdreTcp ordre;
        // The cap is 2 MiB and not 1: the parameters alone are 1 MiB, and the order's own head
        // inside the block brings it above that.
        while (TramesTcp::ExtraireOrdre(*recu, QString(), 2 << 20, ordre) == TypeResultatExtraction::Ordre) {
            EXPECT_EQ(ordre.Parametres, alea);
            ++lus;
        }
        return lus == Nombre;
    }, 8000));
    EXPECT_EQ(c.BuffersCommunication[0]->GetSize(), 0);

    // past the emission cap the connection closes
    Serveur->SetTailleMaxEmission(2 << 20);
    pair->setReadBufferSize(4096);
    // the system's buffers, grown while the reader caught up, may take some megabytes first
    for (int i = 0; i < 64 && Lignes() == 1; ++i) {
        // A new list at each turn, because sending empties the list it is given. The bytes
        // themselves are shared by the copies, so 64 turns do not allocate 64 MiB here.
        QList<QByteArray> p{alea};
        Serveur->EnvoyerOrdre(ident, 0x4242, p);
    }
    // the close may take a while on a loaded machine: the wait ends as soon as it is seen
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lignes() == 0; }, 10000));
}

TEST_F(ServeurTcp, WhoIsARelayIsTheServersSettingAndRelayedNamesAreBounded)
{
    // its record says relay, the settings name none: it is not one
    std::unique_ptr<QTcpSocket> pretendu = Pair();
    // The record is received and counted like that of a client; it merely does not make the
    // connection a relay. That shows at the announcement, which is refused.
    Ecrire(*pretendu, Ordre(OrdresTcp::CM_ENVOYER_HOST, HostClient(TypeGenreApplicationVelloria::GAV_Relais)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.HostsClient == 1; }, 3000));
    Ecrire(*pretendu, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(1, 1, "a")));
    EXPECT_TRUE(Ferme(*pretendu));
    EXPECT_TRUE(J.Formats.value(0).contains(QStringLiteral("n'est pas déclarée comme relais"))) << J.Formats.join(' ').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 0; }, 3000));

    // named by the settings, it relays; each name it gives is bounded
    J = Journal{};
    Serveur->Reglages().Relais = {CreerBlocIpv4({127, 0, 0, 1}, 32).Plage};
    std::unique_ptr<QTcpSocket> relais = Pair();
    Ecrire(*relais, Ordre(OrdresTcp::CM_ENVOYER_HOST, HostClient(TypeGenreApplicationVelloria::GAV_Relais)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.HostsClient == 1; }, 3000));
    // 1024 bytes is the longest name taken, and gives a second row. One byte more ends the
    // connection of the relay itself, along with the client already announced.
    Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(1, 1, QByteArray(1024, 'n'))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 2; }, 3000));
    Ecrire(*relais, Ordre(OrdresTcp::CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(2, 2, QByteArray(1025, 'n'))));
    EXPECT_TRUE(Ferme(*relais));
    EXPECT_EQ(J.Formats, QStringList{QStringLiteral("Ordre CM_DEMANDER_IDENT_CONNEXION refusé : nom de canal de 1025 octets (au plus 1024)")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lignes() == 0; }, 3000));
}

// The file is read on its own, then its result is put in a server that is not activated: telling a
// relay's address needs the settings alone.
TEST(ReglagesServeurTcp, TheFileAndTheRelayNetworks)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    struct Cas
    {
        const char* nom;
        const char* texte;
        int32_t connexions;
        int64_t memoire;
        int32_t donnees;
        // Addresses that must be told as relays, then addresses that must not.
        QStringList relaisOui, relaisNon;
    };
    const TypeReglagesServeurTcp d;
    const Cas cas[] = {
        {"every key", "[serveur]\nconnexionsmax=20\nmemoirereceptionmax=2048\ntaillemaxdonnees=512\nrelais=10.0.0.7, 192.168.1.0/24\n",
         20, 2 << 20, 512 << 10, {"10.0.0.7", "192.168.1.200"}, {"10.0.0.8", "192.168.2.1", "127.0.0.1"}},
        {"one relay", "[serveur]\nrelais=127.0.0.1\n", d.ConnexionsMax, d.MemoireReceptionMax, d.TailleMaxDonnees, {"127.0.0.1"},
         {"127.0.0.2"}},
        {"values out of range or unreadable keep the defaults",
         "[serveur]\nconnexionsmax=0\nmemoirereceptionmax=-5\ntaillemaxdonnees=999999999\nrelais=nom, 10.0.0.1/33, ::1\n",
         d.ConnexionsMax, d.MemoireReceptionMax, d.TailleMaxDonnees, {}, {"10.0.0.1", "127.0.0.1"}},
        {"another section", "[sockets]\nconnexionsmax=3\n", d.ConnexionsMax, d.MemoireReceptionMax, d.TailleMaxDonnees, {},
         {"127.0.0.1"}},
    };
    for (const Cas& c : cas) {
        const QString fichier = dossier.filePath(QStringLiteral("ConfigReseau.ini"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.texte);
        // Closed before the reading, so that the text is in the file and no longer in QFile's
        // buffer.
        f.close();
        // A fresh structure for each row: keys absent from the file keep what was there, and
        // values of the previous row would otherwise pass for defaults.
        TypeReglagesServeurTcp r;
        ASSERT_TRUE(LireReglagesServeurTcp(fichier, r)) << c.nom;
        EXPECT_EQ(r.ConnexionsMax, c.connexions) << c.nom;
        EXPECT_EQ(r.MemoireReceptionMax, c.memoire) << c.nom;
        EXPECT_EQ(r.TailleMaxDonnees, c.donnees) << c.nom;
        TGestionnaireInvocateursMultiples g(TypeGestionExceptionInvocationMultiple::geiAbandonner);
        TCommunicationTcpServeur serveur(&g);
        serveur.Reglages() = r;
        const auto adresse = [](const QString& ATexte) {
            TypeAdresseWinsockIpv4 a{};
            qToBigEndian<uint32_t>(QHostAddress(ATexte).toIPv4Address(), a.Address);
            return a;
        };
        for (const QString& a : c.relaisOui) EXPECT_TRUE(serveur.EstAdresseRelais(adresse(a))) << c.nom << " " << a.toStdString();
        for (const QString& a : c.relaisNon) EXPECT_FALSE(serveur.EstAdresseRelais(adresse(a))) << c.nom << " " << a.toStdString();
    }
    TypeReglagesServeurTcp r;
    // A missing file gives false, whereas a file that can be read gives true even when all its
    // values are bad. The caller can thus tell the two apart.
    EXPECT_FALSE(LireReglagesServeurTcp(dossier.filePath(QStringLiteral("absent.ini")), r));
}

TEST_F(ServeurTcp, TheConnectionsAreBoundedBySetting)
{
    Serveur->Reglages().ConnexionsMax = 2;
    std::unique_ptr<QTcpSocket> a = Pair();
    std::unique_ptr<QTcpSocket> b = Pair();
    // Connected by hand and not with Pair, which would wait for a question to the blacklist that
    // is not asked here.
    QTcpSocket trop;
    trop.connectToHost(QHostAddress::LocalHost, Serveur->PortEcoute());
    EXPECT_TRUE(Ferme(trop));
    EXPECT_EQ(Lignes(), 2);
    EXPECT_EQ(J.Ouvertures, 2);   // refused before the blacklist is asked: no row, no event
    // The place is freed when the server sees the end of the connection, hence the wait for the
    // row to go before the next peer tries.
    a->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lignes() == 1; }, 3000));
    std::unique_ptr<QTcpSocket> c = Pair();
    EXPECT_EQ(Lignes(), 2);
    EXPECT_EQ(c->state(), QAbstractSocket::ConnectedState);
}

TEST_F(ServeurTcp, IncompleteFramesTogetherAreBoundedAndTheLargestGoes)
{
    Serveur->Reglages().MemoireReceptionMax = 4 << 20;
    // The cap on one frame is well above the 60 MiB announced, so neither peer is refused for its
    // length: the common limit of 4 MiB is the one that acts.
    Serveur->SetTailleMaxDonnees(64 << 20);
    // a head announcing 60 MiB, then only part of it
    const QByteArray tete = QByteArray("\x05VllrWks\x01", 9) + Le32(60 << 20);
    std::unique_ptr<QTcpSocket> gros = Pair();
    Ecrire(*gros, tete + QByteArray(3 << 20, 'x'));
    // The 13 bytes are the head: 9 fixed ones and 4 of length. Waiting for the full count makes
    // sure that the first peer holds 3 MiB before the second starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Serveur->OctetsEnReception() >= (3 << 20) + 13; }, 5000));
    std::unique_ptr<QTcpSocket> moyen = Pair();
    // 3 MiB held and 2 more coming pass the limit of 4 before this peer is done. It then holds
    // less than 3 MiB, so the first peer is the one closed, although it is the second one's data
    // that passed the limit.
    Ecrire(*moyen, tete + QByteArray(2 << 20, 'y'));
    EXPECT_TRUE(Ferme(*gros, 5000));
    ASSERT_FALSE(J.Formats.isEmpty());
    EXPECT_TRUE(J.Formats.first().startsWith(QStringLiteral("Connexion fermée : les trames incomplètes des connexions dépassent 4096 Kio")))
        << J.Formats.first().toStdString();
    // With the first peer's bytes given back, the second may finish its 2 MiB and the total stays
    // under the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Serveur->OctetsEnReception() >= 2 << 20; }, 5000));
    EXPECT_LE(Serveur->OctetsEnReception(), 4 << 20);
    EXPECT_EQ(moyen->state(), QAbstractSocket::ConnectedState);
    // a small order of a third connection is served all the same
    std::unique_ptr<QTcpSocket> petit = Pair();
    Ecrire(*petit, Ordre(OrdresTcp::CM_ENVOYER_HOST, HostClient(TypeGenreApplicationVelloria::GAV_Client)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return J.HostsClient == 1; }, 3000));
    EXPECT_EQ(petit->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(moyen->state(), QAbstractSocket::ConnectedState);
    // A single error in the whole test: closing the largest was enough, and the other two were not
    // touched.
    EXPECT_EQ(J.Formats.size(), 1);
}

TEST_F(ServeurTcp, APeerThatNeverReadsItsRepliesDelaysNoOne)
{
    (void)NomHoteComplet();   // looked up once per process: not in the time measured below
    std::unique_ptr<QTcpSocket> flot = Pair();
    flot->setReadBufferSize(4096);   // it never reads: the system's buffers fill
    const QByteArray requete = Ordre(OrdresTcp::CM_ENVOYER_HOST, HostClient(TypeGenreApplicationVelloria::GAV_Client));
    QByteArray requetes;
    // Each request calls for a reply holding the server's host record, so ten thousand of them
    // produce far more than a peer that does not read can have waiting.
    for (int i = 0; i < 10000; ++i) requetes += requete;
    Ecrire(*flot, requetes);
    // Gives the server time to run into the full buffers, so that the second peer arrives when the
    // first is already blocked.
    QTest::qWait(200);
    std::unique_ptr<QTcpSocket> autre = Pair();
    QElapsedTimer t;
    t.start();
    Ecrire(*autre, requete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return autre->bytesAvailable() > 0; }, 5000));
    EXPECT_LT(t.elapsed(), 1000);
    // the flood's replies wait for it in a bounded buffer: its orders wait with them
    QTest::qWait(300);
    const auto numeros = Serveur->TableClientConnecte()->GetNumerosArticles();
    ASSERT_EQ(Lignes(), 2);
    // The first row is that of the peer connected first, the one that does not read.
    const TypeClientIP f = Serveur->TableClientConnecte()->GetArticle(numeros[0]);
    EXPECT_LT(f.BuffersCommunication[0]->GetSize(), 2 << 20);
    // Not all requests were handled: the server stops taking the orders of a connection whose
    // replies pile up, instead of letting its buffer grow.
    EXPECT_LT(J.HostsClient, 10000);
    // once it reads, the rest is done
    flot->setReadBufferSize(0);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        flot->readAll();
        // The 10000 requests of the first peer and the one of the second: none was dropped while
        // they waited.
        return J.HostsClient == 10001;
    }, 60000));
}

// --- our client ---

TEST_F(ServeurTcp, OurClientGetsItsIdAndTheHostRecordsCross)
{
    Serveur->SurCommunicationPrete = {};
    struct Pret
    {
        TCommunicationTcpServeur* S;
        void SurPrete(int32_t ALocal, int32_t ADirect, int32_t, int32_t)
        {
            // The server answers a new connection, whose local id is still 0, with the id it gave
            // it. 77 and 88 are arbitrary values for the two other ids, looked for on the client's
            // side below.
            if (ALocal == 0) S->EnvoyerIdentConnexion(ADirect, 0, ADirect, 77, 88);
        }
        int32_t HostsServeur = 0;
        void SurHostServeur(int32_t, const TypeAdresseWinsockIpv4&, const TEnvoiHostServeur& AHost, bool&)
        {
            // Counts the record only if it carries the product set on the server below. A record
            // arriving with another product leaves the count at 0 and the wait fails.
            HostsServeur += AHost.GenreProduit() == TypeProduitVelloriaWorks::PVW_MD;
        }
    } pret{Serveur.get()};
    Serveur->SurCommunicationPrete = Methode<&Pret::SurPrete>(&pret);
    Serveur->SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    TGestionnaireInvocateursMultiples g(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    TCommunicationTcpClient client(&g);
    client.SetPortDistant(Serveur->PortEcoute());
    client.OnReceptionHostServeur = Methode<&Pret::SurHostServeur>(&pret);
    ASSERT_TRUE(client.Activer());
    // As with the server, a second activation is accepted and does nothing more. The port, on the
    // other hand, can no longer be changed once active: the setter throws.
    EXPECT_TRUE(client.Activer());
    EXPECT_THROW(client.SetPortDistant(1), Exception);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pret.HostsServeur == 1; }, 5000));
    EXPECT_EQ(J.HostsClient, 1);
    EXPECT_EQ(client.IdentConnexionServeurDonnees(), 77);
    EXPECT_EQ(client.IdentConnexionAuxiliaire(), 88);
    uint32_t n;
    TypeClientIP c;
    // The client's id was received from the server, so the server must find a row under that same
    // number.
    ASSERT_TRUE(Serveur->TrouverClientConnecteDIdent(client.IdentConnexionDirecte(), n, c));
    EXPECT_TRUE(client.NomCanal().contains(QStringLiteral("\"role\":\"client\""))) << client.NomCanal().toStdString();
    EXPECT_TRUE(client.EstEnConnexionInterne());

    // a network order from the client reaches the server's handler
    QByteArray donnees = QByteArrayLiteral("abc");
    client.EnvoyerOrdreReseau(client.IdentConnexionDirecte(), 0x400, donnees);
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.OrdresReseau == 1; }, 3000));
    // the same order in pieces, the last first, arrives as one
    QByteArray entier = QByteArrayLiteral("abcdefg");
    client.EnvoyerOrdreReseau(client.IdentConnexionDirecte(), 0x401, entier);
    // Read from the end, the pieces give "abc", nothing, "def", "g": an empty piece in the middle
    // changes nothing. The order sent just before with the whole text serves as the model.
    QList<QByteArray> pieces{QByteArrayLiteral("g"), QByteArrayLiteral("def"), QByteArray(), QByteArrayLiteral("abc")};
    client.EnvoyerOrdreReseauEnPieces(client.IdentConnexionDirecte(), 0x401, pieces);
    // The pieces are emptied by the call. A caller that still needs them must keep copies.
    for (const QByteArray& p : pieces) EXPECT_TRUE(p.isEmpty()) << "consumed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return J.OrdresReseau == 3; }, 3000));
    // The whole content is compared, not the text alone, so a head computed wrongly from the
    // pieces would show too.
    EXPECT_TRUE(J.DonneesReseau[2] == J.DonneesReseau[1]);
    EXPECT_TRUE(J.DonneesReseau[1].endsWith("abcdefg"));

    EXPECT_TRUE(client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun));
    EXPECT_TRUE(client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lignes() == 0; }, 3000));
}

// Both ends of a connection send without delay: a frame's tail shorter than a segment would
// otherwise wait for the acknowledgement of its first part, which the peer holds up to 40 ms. The
// outgoing socket takes the option only once connected (Qt drops it before).
TEST_F(ServeurTcp, BothEndsOfAConnectionSendWithoutDelay)
{
    struct Pret
    {
        TCommunicationTcpServeur* S;
        void SurPrete(int32_t ALocal, int32_t ADirect, int32_t, int32_t)
        {
            if (ALocal == 0) S->EnvoyerIdentConnexion(ADirect, 0, ADirect, 0, 0);
        }
    } pret{Serveur.get()};
    Serveur->SurCommunicationPrete = Methode<&Pret::SurPrete>(&pret);
    TGestionnaireInvocateursMultiples g(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    TCommunicationTcpClient client(&g);
    client.SetPortDistant(Serveur->PortEcoute());
    ASSERT_TRUE(client.Activer());
    // The id comes from the server once the connection is made, so waiting for it ensures that
    // both sockets are connected before their option is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.IdentConnexionDirecte() != 0; }, 5000));
    uint32_t n;
    TypeClientIP c;
    ASSERT_TRUE(Serveur->TrouverClientConnecteDIdent(client.IdentConnexionDirecte(), n, c));
    for (QTcpSocket* s : {client.Socket(), c.SocketClient}) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
    }
    EXPECT_TRUE(client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun));
}

TEST(ClientTcp, KeepAliveAtTheIntervalAndNothingElse)
{
    QTcpServer ecoute;
    ASSERT_TRUE(ecoute.listen(QHostAddress::LocalHost, 0));
    TGestionnaireInvocateursMultiples g(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    TCommunicationTcpClient client(&g);
    client.SetPortDistant(ecoute.serverPort());
    // 40 ms in place of the usual interval lets three keep-alives arrive well within the 3 seconds
    // allowed.
    client.SetIntervalleKeepAlive(40);
    client.SetKeepAlive(true);
    ASSERT_TRUE(client.Activer());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.hasPendingConnections(); }, 3000));
    // The socket is also a child of the listener. Declared after it, it is destroyed first and
    // takes itself off the listener's list, so it is not deleted twice.
    std::unique_ptr<QTcpSocket> pair(ecoute.nextPendingConnection());
    const RefPtr<TBufferDynamique> recu = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    int keepAlive = 0;
    (void)QTest::qWaitFor([&] {
        const QByteArray o = pair->readAll();
        recu->Put(o.constData(), int32_t(o.size()));
        TypeOrdreTcp ordre;
        while (TramesTcp::ExtraireOrdre(*recu, QString(), 1 << 20, ordre) == TypeResultatExtraction::Ordre) {
            // This peer sends no reply, so the client has not been given an id and has nothing
            // else to say: any other order here is an error.
            EXPECT_EQ(ordre.Ordre, OrdresTcp::KeepAlive);
            EXPECT_TRUE(ordre.Parametres.isEmpty());
            ++keepAlive;
        }
        return keepAlive >= 3;
    }, 3000);
    EXPECT_GE(keepAlive, 3);
    // a format error from the server's side deactivates the client
    pair->write(QByteArray("\x07") + QByteArray(20, 'x'));
    pair->flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.Actif(); }, 3000));
}

TEST(ClientTcp, AConnectionToItselfIsTold)
{
    // When nothing listens on a local port, the system may pick that same port as the outgoing
    // one, and TCP then joins the socket to itself. The sign is equal ports at both ends on this
    // machine; equal ports with another machine, as in the last line, are a plain connection.
    EXPECT_TRUE(TCommunicationTcpClient::EstConnexionASoiMeme(4321, 4321, QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(TCommunicationTcpClient::EstConnexionASoiMeme(4322, 4321, QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(TCommunicationTcpClient::EstConnexionASoiMeme(4321, 4321, QStringLiteral("192.0.2.7")));
}

TEST(ClientTcp, AConnectionRefusedLeavesItInactive)
{
    QTcpServer ecoute;
    ASSERT_TRUE(ecoute.listen(QHostAddress::LocalHost, 0));
    const uint16_t port = ecoute.serverPort();
    // Listening then closing yields a port number on which nothing answers any more, so the
    // connection is refused at once.
    ecoute.close();
    TGestionnaireInvocateursMultiples g(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    TCommunicationTcpClient client(&g);
    client.SetPortDistant(port);
    // Activation only starts the connection and returns true. The refusal comes later through the
    // event loop and shows as a return to the inactive state, with the error's code kept for the
    // caller.
    ASSERT_TRUE(client.Activer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.Actif(); }, 3000));
    EXPECT_EQ(client.CodeErreur(), 10061);
}

// --- the emission buffer and the socket's write notifications ---

namespace {

// The amount held by the socket from which this test takes the writer to have stopped feeding it.
// It must agree with the level at which the base stops writing, or the peer's read would not be
// triggered.
constexpr qint64 SeuilSocket = 64 * 1024;

// A socket whose peer, once armed, reads everything it was sent at the moment the writer finds
// the system full: asked twice in a row, with no write between, it still holds 64 KiB.
class TSocketPairLecteur : public QTcpSocket
{
public:
    // The peer is a bare descriptor, not a Qt socket, so nothing reads it behind the test's back;
    // this class owns it and closes it.
    int PairFd = -1;

    ~TSocketPairLecteur() override
    {
        if (PairFd >= 0) ::close(PairFd);
    }
    // Connected to a peer of its own on 127.0.0.1, listening with AOptions.
    bool Relier(const TOptionsEcouteLocale& AOptions)
    {
        uint16_t port = 0;
        const int ecoute = EcouteLocale(port, AOptions);
        if (ecoute < 0) return false;
        connectToHost(QHostAddress::LocalHost, port);
        const bool connecte = waitForConnected(5000);
        // The system completes the connection before accept is called, so accept finds it in the
        // queue and does not block. It is skipped if the connection failed, where it would wait
        // for good.
        PairFd = connecte ? ::accept(ecoute, nullptr, nullptr) : -1;
        ::close(ecoute);
        return PairFd >= 0;
    }
    // The loop's write notifications run until the peer read ATaille bytes (10 s at most).
    void AttendreRecus(qsizetype ATaille)
    {
        // Each turn lets the loop write what it can, then empties the peer to make room for more.
        // Past the time limit it returns without an error: the caller must compare what was
        // received.
        QElapsedTimer t;
        t.start();
        while (Recus.size() < ATaille && t.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            ViderPair();
        }
    }
    mutable bool Arme = false;
    mutable bool Lu = false;   // the peer read at that moment
    QByteArray Recus;   // all the peer read, in order

    // Stands in the way of the writer's own question to act at a precise moment. After a write,
    // FPrecedent is 0: a first answer of 64 KiB or more is merely noted, and a second in a row
    // triggers the peer's read. The writer still gets n as measured before that read, so it
    // believes the socket full while the system has just been emptied.
    qint64 bytesToWrite() const override
    {
        const qint64 n = QTcpSocket::bytesToWrite();
        if (Arme && n >= SeuilSocket && FPrecedent >= SeuilSocket) {
            // Disarmed before the read, so that it happens once and a nested question cannot start
            // it again.
            Arme = false;
            Lu = true;
            const_cast<TSocketPairLecteur*>(this)->ViderPair();
        }
        FPrecedent = n;
        return n;
    }
    void Armer()
    {
        Arme = true;
        // Forgets what was measured before arming; otherwise the first question of the new write
        // could already count as the second.
        FPrecedent = 0;
    }
    // What the peer can read now, and until our system holds nothing unsent or unacknowledged.
    void ViderPair()
    {
        char o[65536];
        QElapsedTimer t;
        t.start();
        for (;;) {
            const ssize_t n = ::recv(PairFd, o, sizeof o, MSG_DONTWAIT);
            if (n > 0) {
                Recus.append(o, n);
                continue;
            }
            // An empty read does not prove that all has arrived. SIOCOUTQ gives the bytes our side
            // has sent or queued and that are not yet acknowledged; while there are some, the read
            // is tried again. The 2 seconds stop a wait that would not end.
            int enAttente = 0;
            if (::ioctl(int(socketDescriptor()), SIOCOUTQ, &enAttente) != 0 || enAttente == 0 || t.elapsed() > 2000) return;
        }
    }

protected:
    qint64 writeData(const char* AOctets, qint64 ATaille) override
    {
        // Any write breaks the run of two questions: the writer is still feeding the socket and
        // has not yet given up on it.
        FPrecedent = 0;
        return QTcpSocket::writeData(AOctets, ATaille);
    }

private:
    mutable qint64 FPrecedent = 0;
};

// The base's writing on one socket, whose emission buffer is the only one.
class TEcrivainTcpEssai : public TCommunicationTcp
{
public:
    explicit TEcrivainTcpEssai(QTcpSocket* ASocket) : TCommunicationTcp(nullptr), FSocket(ASocket)
    {
        // Set by hand, since this writer is given a socket already connected and does not go
        // through an activation.
        FActif = true;
        BrancherSocket(ASocket);
    }
    void Envoyer(QByteArray AOctets) { EcrireBuffer(FSocket, *Emission, AOctets); }
    RefPtr<TBufferDynamique> Emission = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    bool Ferme = false;

    QString GetInfoConnexionDepuisIdent(int32_t) override { return {}; }
    int32_t DuClientOuAuClient(int32_t) override { return 0; }

protected:
    QString GetAdresseIPSocketServeur() override { return {}; }
    uint16_t GetPortServeur() override { return 0; }
    QTcpSocket* SocketEmission(int32_t, RefPtr<TBufferDynamique>& AEmission) override
    {
        AEmission = Emission;
        return FSocket;
    }
    bool GetBufferSocket(QTcpSocket* ASocket, int ANumero, RefPtr<TBufferDynamique>& ABuffer, int32_t& AIdent) override
    {
        // Number 0 is the emission buffer, the one provided here; any other number or socket gets
        // false, which leaves ABuffer as it was.
        if (ASocket != FSocket || ANumero != 0) return false;
        ABuffer = Emission;
        AIdent = 1;
        return true;
    }
    bool AccepterLectureDonnees(int32_t) override { return true; }
    // Records the request and leaves the socket alone: it belongs to the test, which checks
    // afterwards that no close was asked for.
    void FermerSocket(QTcpSocket*) override { Ferme = true; }
    QString GetInfoConnexion(QTcpSocket*) override { return {}; }

private:
    QTcpSocket* FSocket;
};

// Where two byte strings first differ (-1 when they are equal): megabytes are not printed whole.
qsizetype PremiereDifference(const QByteArray& A, const QByteArray& B)
{
    // Given both ends, mismatch stops at the shorter string. "abc" and "abd" give 2; "abc" and
    // "abcd" give 3, the length of the common part; -1 needs both to end together.
    const auto [a, b] = std::mismatch(A.begin(), A.end(), B.begin(), B.end());
    return a == A.end() && b == B.end() ? -1 : qsizetype(a - A.begin());
}

QByteArray OctetsAleatoires(qsizetype ATaille, quint32 AGraine)
{
    QByteArray o(ATaille, Qt::Uninitialized);
    QRandomGenerator gen(AGraine);
    // Fills whole groups of four bytes. The size must be a multiple of 4, as it is in the calls
    // here, or the last bytes would not be drawn from the seed.
    for (qsizetype i = 0; i + 4 <= o.size(); i += 4) *reinterpret_cast<quint32*>(o.data() + i) = gen.generate();
    return o;
}

} // namespace

// A flush during a write may hand the socket's last bytes to the system, and the write
// notification it gives comes while the write is under way: the rest of the buffer must still
// go, with no further write of ours.
TEST(EcritureTcp, TheBufferGoesWholeWhenTheSystemTakesEverythingDuringAWrite)
{
    struct Cas
    {
        const char* Nom;
        bool BufferDejaPlein;   // an earlier frame's tail already waits in our buffer
    };
    for (const Cas& cas : {Cas{"empty buffer", false}, Cas{"buffer holding a tail", true}}) {
        SCOPED_TRACE(cas.Nom);
        // a large window once the peer has read: the flush that follows can take all Qt holds
        const int grand = 1 << 20;
        TSocketPairLecteur socket;
        // The reception buffer is given to the listening socket because the accepted one inherits
        // it and the window's scale is settled while connecting; enlarged later, it would not have
        // the same effect.
        ASSERT_TRUE(socket.Relier({.File = 1, .TamponReception = grand}));
        ::setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_SNDBUF, &grand, sizeof grand);
        TEcrivainTcpEssai ecrivain(&socket);

        // Different seeds, so that bytes of one sending found in the place of the other do not
        // pass unseen.
        const QByteArray premiere = OctetsAleatoires(8 << 20, 3);
        const QByteArray seconde = OctetsAleatoires(8 << 20, 4);
        QByteArray attendus;
        if (cas.BufferDejaPlein) {
            ecrivain.Envoyer(premiere);
            attendus += premiere;
            // The case makes sense only if something is waiting: 8 MiB to a peer that has not read
            // yet must exceed what the system and the socket take.
            ASSERT_FALSE(ecrivain.Emission->EstVide());
        }
        socket.Armer();
        ecrivain.Envoyer(seconde);
        attendus += seconde;
        // Shows that the peer did read in the middle of the write. Without this check the test
        // could pass without having produced the situation it is about.
        EXPECT_TRUE(socket.Lu);
        ASSERT_FALSE(ecrivain.Ferme);
        // only the loop's notifications take the rest to the peer
        socket.AttendreRecus(attendus.size());
        // the bytes themselves, not their count alone: a reordered or corrupted tail is as long
        EXPECT_EQ(socket.Recus.size(), attendus.size());
        EXPECT_EQ(PremiereDifference(socket.Recus, attendus), -1);
        EXPECT_TRUE(ecrivain.Emission->EstVide());
    }
}

// Orders made while this thread's sends are held leave nothing on the socket; sent, they go in
// their order, byte for byte the frames an unheld send writes; dropped, they never go.
TEST(EcritureTcp, HeldOrdersGoOutOnlyOnceSentAndInTheirOrder)
{
    for (const bool envoyer : {true, false}) {
        SCOPED_TRACE(envoyer);
        TSocketPairLecteur socket;
        ASSERT_TRUE(socket.Relier({.File = 1}));
        TEcrivainTcpEssai ecrivain(&socket);
        // A long order then a very short one: if the order of sending were lost, the short one
        // could go ahead of the long one.
        const QList<QByteArray> ordres{OctetsAleatoires(300000, 5), OctetsAleatoires(40, 6)};
        QByteArray attendus;
        for (const QByteArray& o : ordres) {
            QList<QByteArray> pieces{o};
            // The model is encoded apart from its own list, since the sending below empties the
            // one it gets. The id and the code must be the same in both for the frames to be
            // equal.
            attendus += TramesTcp::EncoderOrdre(0x70003, 1, pieces);
        }
        {
            // Lives longer than the holding scope opened inside it: when that scope ends, sends
            // are direct again, but the orders already held remain until they are sent or this
            // object is destroyed.
            TEnvoisRetenus retenus;
            {
                const TEnvoisRetenus::TRetenue retenue(retenus);
                for (const QByteArray& o : ordres) {
                    QList<QByteArray> pieces{o};
                    ecrivain.EnvoyerOrdre(1, 0x70003, pieces);
                    // The pieces are taken over at the call even though nothing goes out yet, so
                    // the caller may reuse its list at once.
                    EXPECT_TRUE(pieces.isEmpty());
                }
            }
            EXPECT_EQ(retenus.Nombre(), 2);
            // Runs the loop and reads the peer on purpose: an order that had slipped to the socket
            // would show here.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            socket.ViderPair();
            EXPECT_TRUE(socket.Recus.isEmpty());
            if (envoyer) retenus.Envoyer();
            EXPECT_EQ(retenus.Nombre(), envoyer ? 0 : 2);
        }
        // At this point the holder has been destroyed. In the second pass its two orders went with
        // it, and the last reading checks that this did not send them.
        if (envoyer) socket.AttendreRecus(attendus.size());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        socket.ViderPair();
        if (envoyer) {
            EXPECT_EQ(socket.Recus.size(), attendus.size());
            EXPECT_EQ(PremiereDifference(socket.Recus, attendus), -1);
        } else {
            EXPECT_TRUE(socket.Recus.isEmpty());
        }
    }
}
