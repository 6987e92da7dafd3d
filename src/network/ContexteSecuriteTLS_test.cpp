/*
 * Runs client and server TLS contexts against each other in memory, with no socket. The fixture
 * points the certificate stores at a temporary folder and puts the test authority in "ROOT", so
 * whether a client accepts a server depends on what each test signs. Etablir starts both sides and
 * pumps bytes until the handshake ends; a refused handshake leaves it as an exception. Tests then
 * encrypt on one side and hand the bytes to the other, whole or cut, or check the closure, the
 * abandoned states and the server certificate check.
 */
#include "network/CertificatsEssai_testsupport.h"
#include "network/ContexteSecuriteTLS.h"
#include "testing/MessageException.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stores of their own: the machine's "ROOT" trusts the test authority.
class TLS : public ::testing::Test
{
protected:
    // Googletest builds a new fixture for each test, so the stores start without what an earlier
    // test added.
    QTemporaryDir FDossier;
    RefPtr<ICertificat> FAutorite = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    // Signed by FAutorite, so it must stay declared after it: members are initialised in
    // declaration order.
    RefPtr<ICertificat> FServeur = FabriquerCertificatEssai({}, FAutorite.Get());

    // The folders are redirected before "ROOT" is opened; in the other order the test authority
    // would be added to whatever stores were in use before.
    void SetUp() override
    {
        QDir().mkpath(FDossier.path() + QStringLiteral("/machine/ROOT"));
        QDir().mkpath(FDossier.path() + QStringLiteral("/utilisateur"));
        DefinirDossiersMagasinsCertificats(FDossier.path() + QStringLiteral("/utilisateur"), FDossier.path() + QStringLiteral("/machine"));
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), true)->AjouterCertificat(FAutorite.Get(), {});
    }
    // The folders are set through a free function and so outlast the fixture. They are set again
    // here, before FDossier is destroyed and its directory removed.
    void TearDown() override { DefinirDossiersMagasinsCertificats({}, {}); }

    struct Paire
    {
        RefPtr<IContexteSecuriteTLS> Client, Serveur;
    };
    // Both sides must be started before the pump. The default name is one FServeur is accepted
    // under, so a test that passes only a certificate varies only the certificate.
    Paire Etablir(ICertificat* ACertificat, const QString& ANom = QStringLiteral("serveur.essai"))
    {
        Paire p{CreerContexteSecuriteTLS(CreerIdentificationTLSClient(ANom, false, nullptr, 0x801C).Get()),
                CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(ACertificat, false, 0x1001C).Get())};
        p.Client->Demarrer();
        p.Serveur->Demarrer();
        // The pump goes on until nothing moves, so messages the server sends after its handshake
        // are delivered too. What a test later takes from the client is then only what it
        // encrypted itself.
        PomperTLS(p.Client.Get(), p.Serveur.Get());
        return p;
    }
};

TEST_F(TLS, BoucleEnMemoireEtDescription)
{
    // Passes by returning: a refusal would be raised and fail the test.
    TesterCertificatServeurTLS(QStringLiteral("serveur.essai"), FServeur.Get());
    auto p = Etablir(FServeur.Get());
    ASSERT_EQ(p.Client->GetEtat(), TypeEtatContexteTLS::ECT_Etabli);
    ASSERT_EQ(p.Serveur->GetEtat(), TypeEtatContexteTLS::ECT_Etabli);
    // Starts at true so that the check below proves the call writes it.
    bool obsolete = true;
    const QString description = p.Client->DescriptionProtocole(obsolete);
    EXPECT_FALSE(obsolete);
    // The suite is negotiated, so only its beginning is fixed. TLS 1.3 suites are numbered from
    // 0x1301, for example "TLS 1.3, TLS_AES_256_GCM_SHA384 (0x1302)".
    EXPECT_TRUE(description.startsWith(QStringLiteral("TLS 1.3, TLS_AES_"))) << description.toStdString();
    EXPECT_TRUE(description.endsWith(QStringLiteral(")")) && description.contains(QStringLiteral(" (0x13")));
    // the peer's closure closes the server at once; the client waits for the server's
    p.Client->Fermer();
    EXPECT_EQ(p.Client->GetEtat(), TypeEtatContexteTLS::ECT_FermetureEnCours);
    PomperTLS(p.Client.Get(), p.Serveur.Get());
    EXPECT_EQ(p.Serveur->GetEtat(), TypeEtatContexteTLS::ECT_Ferme);
    EXPECT_EQ(p.Client->GetEtat(), TypeEtatContexteTLS::ECT_FermetureEnCours);
    p.Serveur->Fermer();   // closed: nothing
    // a closed context starts again
    const auto client = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(QStringLiteral("serveur.essai"), false, nullptr, 0).Get());
    client->Demarrer();
    // The same server object serves a second handshake with another client, so nothing of the
    // ended session may carry over into this start.
    p.Serveur->Demarrer();
    PomperTLS(client.Get(), p.Serveur.Get());
    EXPECT_EQ(p.Serveur->GetEtat(), TypeEtatContexteTLS::ECT_Etabli);
}

TEST_F(TLS, EnregistrementsCoupesOuGroupes)
{
    auto p = Etablir(FServeur.Get());
    // With TLS 1.3 the record takes 29 bytes: 5 of head, 7 of text, 1 of content type and 16 of
    // authentication tag.
    p.Client->Chiffrer(QByteArrayLiteral("premier"));
    const QByteArray un = p.Client->RecupererDonneesAEnvoyer();
    ASSERT_GT(un.size(), 10);
    // Three bytes are less than the 5-byte head, so even the record's length is unknown. The next
    // piece brings the total to 13, inside the body, and the last one starts at 13.
    EXPECT_FALSE(p.Serveur->AjouterDonneesRecues(un.left(3)));
    EXPECT_FALSE(p.Serveur->AjouterDonneesRecues(un.mid(3, 10)));
    EXPECT_TRUE(p.Serveur->RecupererDonneesRecues().isEmpty());
    EXPECT_TRUE(p.Serveur->AjouterDonneesRecues(un.mid(13)));
    EXPECT_EQ(p.Serveur->RecupererDonneesRecues(), QByteArrayLiteral("premier"));
    // two records in one reception, and a large message over several records
    p.Client->Chiffrer(QByteArrayLiteral("deux"));
    p.Client->Chiffrer(QByteArrayLiteral("trois"));
    // A TLS record holds at most 16384 bytes of text, so 100000 bytes need at least seven records.
    const QByteArray gros(100000, 'g');
    p.Client->Chiffrer(gros);
    EXPECT_TRUE(p.Serveur->AjouterDonneesRecues(p.Client->RecupererDonneesAEnvoyer()));
    // TLS carries a stream: the texts come out joined in sending order, without the limits between
    // the calls to Chiffrer.
    EXPECT_EQ(p.Serveur->RecupererDonneesRecues(), QByteArrayLiteral("deuxtrois") + gros);
}

// A record is incomplete until its last byte, wherever it is cut, its head included; so is a
// record that follows a complete one.
TEST_F(TLS, EnregistrementIncompletJusquASonDernierOctet)
{
    auto p = Etablir(FServeur.Get());
    p.Client->Chiffrer(QByteArrayLiteral("bonjour"));
    const QByteArray un = p.Client->RecupererDonneesAEnvoyer();
    p.Client->Chiffrer(QByteArrayLiteral("suite"));
    const QByteArray deux = p.Client->RecupererDonneesAEnvoyer();
    // Keeps the cut at 20 inside the record and distinct from the one that lacks only the last
    // byte.
    ASSERT_GT(un.size(), 21);
    // 1 and 3 fall inside the 5-byte head, 5 just after it, 6 after one byte of body, 20 further
    // in, and the last cut leaves out a single byte.
    for (qsizetype coupe : {qsizetype(1), qsizetype(3), qsizetype(5), qsizetype(6), qsizetype(20), un.size() - 1}) {
        // A record can be decrypted only once and in its turn, because its sequence number enters
        // the computation. Each cut therefore needs a new pair and a new record.
        auto q = Etablir(FServeur.Get());
        q.Client->Chiffrer(QByteArrayLiteral("bonjour"));
        const QByteArray r = q.Client->RecupererDonneesAEnvoyer();
        EXPECT_FALSE(q.Serveur->AjouterDonneesRecues(r.left(coupe))) << coupe;
        // The tag that authenticates the text ends the record, so no part of the text may come out
        // earlier.
        EXPECT_TRUE(q.Serveur->RecupererDonneesRecues().isEmpty()) << coupe;
        EXPECT_TRUE(q.Serveur->AjouterDonneesRecues(r.mid(coupe))) << coupe;
        EXPECT_EQ(q.Serveur->RecupererDonneesRecues(), QByteArrayLiteral("bonjour")) << coupe;
    }
    // False here does not mean that nothing was received: the first record is complete and its
    // text can be taken at once, while the head of the second waits.
    EXPECT_FALSE(p.Serveur->AjouterDonneesRecues(un + deux.left(5)));
    EXPECT_EQ(p.Serveur->RecupererDonneesRecues(), QByteArrayLiteral("bonjour"));
    EXPECT_TRUE(p.Serveur->AjouterDonneesRecues(deux.mid(5)));
    EXPECT_EQ(p.Serveur->RecupererDonneesRecues(), QByteArrayLiteral("suite"));

    // during the handshake too: the client's hello cut after its head
    const auto client = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(QStringLiteral("serveur.essai"), false, nullptr, 0).Get());
    const auto serveur = CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(FServeur.Get(), false, 0x1001C).Get());
    client->Demarrer();
    serveur->Demarrer();
    const QByteArray bonjour = client->RecupererDonneesAEnvoyer();
    EXPECT_FALSE(serveur->AjouterDonneesRecues(bonjour.left(5)));
    // With only the head of the hello the server has nothing to answer yet.
    EXPECT_TRUE(serveur->RecupererDonneesAEnvoyer().isEmpty());
    EXPECT_TRUE(serveur->AjouterDonneesRecues(bonjour.mid(5)));
    // Receiving the rest of the hello is enough to prepare the server's answer; no other call is
    // needed.
    EXPECT_FALSE(serveur->RecupererDonneesAEnvoyer().isEmpty());
}

TEST_F(TLS, EtatsEtAbandons)
{
    const auto client = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(QStringLiteral("x"), false, nullptr, 0).Get());
    client->Fermer();   // never started: nothing
    EXPECT_EQ(client->GetEtat(), TypeEtatContexteTLS::ECT_Initial);
    client->Demarrer();
    EXPECT_FALSE(client->RecupererDonneesAEnvoyer().isEmpty());   // the client's hello
    // The handshake is not finished, so nothing can be encrypted. The number in the message is the
    // state's rank: ECT_Initial is 0, ECT_Negociation 1.
    EXPECT_EQ(MessageDe([&] { client->Chiffrer("x"); }),
              "Exception: L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité SChannel n'est pas dans "
              "l'état attendu (1).");
    // The call out of turn does more than fail: it abandons the context.
    EXPECT_EQ(client->GetEtat(), TypeEtatContexteTLS::ECT_Abandonne);
    // Unlike a closed context, an abandoned one refuses to start again.
    EXPECT_EQ(MessageDe([&] { client->Demarrer(); }).find("Exception: L'échange ne peut pas être sécurisé"), 0u);
    // garbage instead of a server's hello
    const auto autre = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(QStringLiteral("x"), false, nullptr, 0).Get());
    autre->Demarrer();
    // "Z" is not a TLS content type, so these bytes are refused rather than awaited as an
    // incomplete record. The error number after "0x" is not compared.
    EXPECT_EQ(MessageDe([&] { autre->AjouterDonneesRecues(QByteArray(64, 'Z')); }).find("Exception: Impossible de sécuriser l'échange avec TLS (0x"),
              0u);
    EXPECT_EQ(autre->GetEtat(), TypeEtatContexteTLS::ECT_Abandonne);
}

// OpenSSL checks nothing it is not told to: each of these handshakes must fail.
TEST_F(TLS, PoigneesDeMainRefusees)
{
    TypeCertificatEssai expire;
    // In seconds, at 86400 a day: valid from ten days ago until yesterday.
    expire.DebutSecondes = -10 * 86400, expire.FinSecondes = -86400;
    TypeCertificatEssai sansRoleServeur;
    sansRoleServeur.RoleServeur = false;
    // Never added to a store, so what it signs has no trusted issuer.
    const auto etrangere = FabriquerAutoriteEssai(QStringLiteral("Autorité inconnue"));
    struct Cas
    {
        const char* Nom;
        RefPtr<ICertificat> Certificat;
        QString Hote;
        const char* Raison;
    };
    // Each case departs from an accepted handshake in one point only, so the reason found shows
    // which check refused it. The reasons are OpenSSL's own wording.
    const Cas cas[] = {
        {"mauvais nom d'hôte", FServeur, QStringLiteral("autre.essai"), "hostname mismatch"},
        {"autorité non reconnue", FabriquerCertificatEssai({}, etrangere.Get()), QStringLiteral("serveur.essai"), "unable to get local issuer"},
        {"certificat expiré", FabriquerCertificatEssai(expire, FAutorite.Get()), QStringLiteral("serveur.essai"), "certificate has expired"},
        {"sans rôle de serveur", FabriquerCertificatEssai(sansRoleServeur, FAutorite.Get()), QStringLiteral("serveur.essai"),
         "unsuitable certificate purpose"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const std::string message = MessageDe([&] { Etablir(c.Certificat.Get(), c.Hote); });
        EXPECT_NE(message.find("Impossible de sécuriser l'échange avec TLS"), std::string::npos) << message;
        EXPECT_NE(message.find(c.Raison), std::string::npos) << message;
        // The ready-made test must refuse the same certificates. MessageDe gives "(rien)" when
        // nothing is raised.
        EXPECT_NE(MessageDe([&] { TesterCertificatServeurTLS(c.Hote, c.Certificat.Get()); }), "(rien)");
    }
}

TEST_F(TLS, CertificatDeServeurVerifie)
{
    TypeCertificatEssai expire;
    expire.DebutSecondes = -10 * 86400, expire.FinSecondes = -86400;
    TypeCertificatEssai client;
    client.RoleServeur = false, client.RoleClient = true;
    const auto etrangere = FabriquerAutoriteEssai(QStringLiteral("Autorité inconnue"));
    // 0x14 is 20, OpenSSL's code for an issuer certificate that cannot be found locally.
    const std::string chaine = "Exception: Le certificat ne convient pas (X509_verify_cert, 0x00000014) : unable to get local issuer certificate";
    struct Cas
    {
        const char* Nom;
        RefPtr<ICertificat> Certificat;
        std::string Attendu;
    };
    // The certificate without a key is FServeur itself, reloaded from its PEM text, so only the
    // key is lacking. The last case shows that the same certificate with its key is accepted.
    const Cas cas[] = {
        {"aucun", {}, "Exception: Le certificat est introuvable."},
        {"rôle client seulement", FabriquerCertificatEssai(client, FAutorite.Get()),
         "Exception: Le certificat ne convient pas car il n'a pas pour rôle de garantir l'identité d'un serveur distant."},
        {"sans clé privée", ChargerCertificat(PemCertificat(FServeur.Get())),
         "Exception: Le certificat ne convient pas car il n'y a pas de clé privée associée."},
        {"chaîne non reconnue", FabriquerCertificatEssai({}, etrangere.Get()), chaine},
        {"convenable", FServeur, "(rien)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(MessageDe([&] { VerifierCertificatServeurTLS(c.Certificat.Get()); }), c.Attendu);
    }
    // The message goes on with dates that change at each run, so only its beginning is compared,
    // outside the table. Its wording differs from the chain error's, so the dates have a check of
    // their own.
    const std::string horsValidite = MessageDe([&] { VerifierCertificatServeurTLS(FabriquerCertificatEssai(expire, FAutorite.Get()).Get()); });
    EXPECT_EQ(horsValidite.find("Exception: Le certificat n'est valide que du "), 0u) << horsValidite;
}

} // namespace
