/*
 * Runs TLS entirely in memory on OpenSSL: encrypted bytes go in and come out as byte arrays, and
 * carrying them to the peer is the caller's work. An identity object holds the SSL_CTX and makes a
 * new SSL at each Demarrer; the context then takes that SSL through negotiation, data and closure,
 * with FEtat deciding how received bytes are read. After AjouterDonneesRecues the caller collects
 * the plaintext and also sends what RecupererDonneesAEnvoyer returns, because reading can produce
 * answers. An exception in a guarded operation abandons the context for good. The free functions
 * at the end fill a trust store and check a server certificate, by its chain and by a trial
 * exchange between two contexts.
 */
#include "network/ContexteSecuriteTLS.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "security/OpenSslExcept.h"
#include <QDateTime>
#include <QTimeZone>
#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

VW_RESOURCESTRING(SErreurTLS, "Impossible de sécuriser l'échange avec TLS (0x%0:8x - %1:s)");
VW_RESOURCESTRING(SEtatContexteTLS, "L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité SChannel n'est pas "
                                    "dans l'état attendu (%d).");
VW_RESOURCESTRING(SCertificatClientServeur, "On ne gère pas encore côté serveur la présence d'un certificat client.");
VW_RESOURCESTRING(SSuiteInaccessible, "Les informations sur la suite de chiffrement ne sont pas accessibles.");
VW_RESOURCESTRING(SCertificatIntrouvable, "Le certificat est introuvable.");
VW_RESOURCESTRING(SCertificatSansRoleServeur,
                  "Le certificat ne convient pas car il n'a pas pour rôle de garantir l'identité d'un serveur distant.");
VW_RESOURCESTRING(SCertificatSansClePrivee, "Le certificat ne convient pas car il n'y a pas de clé privée associée.");
VW_RESOURCESTRING(SCertificatHorsValidite, "Le certificat n'est valide que du %0:s au %1:s.");
VW_RESOURCESTRING(SCertificatChaine, "Le certificat ne convient pas (%2:s, 0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SNomHoteAbsent, "Impossible de sécuriser l'échange avec TLS : nom d'hôte absent, le certificat du serveur ne peut pas être vérifié.");
VW_RESOURCESTRING(SEchangesNonSecurises, "Les échanges de données ne peuvent pas être sécurisés avec ce certificat");

namespace {

// The thread's last OpenSSL error, with the reason the peer's certificate was refused.
[[noreturn]] void LeverErreurTLS(SSL* ASsl = nullptr, int32_t ACodeParDefaut = 0)
{
    QString texte;
    int32_t code = OpenSslExcept::ExtraireDerniereErreur(texte);
    // An empty OpenSSL queue gives 0; the caller's code, usually from SSL_get_error, then stands
    // in for it.
    if (code == 0) code = ACodeParDefaut;
    if (ASsl) {
        // The queue only says that verification failed; the precise reason, such as an expired
        // certificate, is kept in the SSL. It must therefore be read before the SSL is freed.
        const long verification = SSL_get_verify_result(ASsl);
        if (verification != X509_V_OK) {
            const QString raison = QString::fromUtf8(X509_verify_cert_error_string(verification));
            texte = texte.isEmpty() ? raison : texte + QStringLiteral(" : ") + raison;
        }
    }
    if (texte.isEmpty()) texte = QStringLiteral("erreur %1").arg(ACodeParDefaut);
    throw Exception(Format(LoadResString(SErreurTLS), uint32_t(code), texte));
}

// Hands each certificate of one named store to AAjouter. The pointer passed is borrowed from the
// listed certificate, so AAjouter must take its own reference if it keeps it, as
// X509_STORE_add_cert does.
template <typename F>
void AjouterMagasin(const QString& ANom, bool AMachine, F&& AAjouter)
{
    RefPtr<IMagasinCertificats> magasin;
    try {
        magasin = OuvrirMagasinCertificats(ANom, AMachine);
    } catch (const Exception&) {
        return;   // a store that does not exist holds nothing
    }
    for (const auto& c : magasin->ListerCertificats()) AAjouter(c->GetContexte(false));
}

// The server's identity, and the base of the client's: it owns the SSL_CTX, configured once in the
// constructor and shared by the SSL objects made from it.
class TInfoIdentificationTLS : public TAvecInterfaces<TObjetInterfacable, IInfoIdentificationTLS>
{
    VW_CLASS(TInfoIdentificationTLS, TObjetInterfacable)
public:
    TInfoIdentificationTLS(ICertificat* ACertificat, uint32_t AExigences, uint32_t AProtocoles, bool AClient)
        : inherited(true), FCertificat(ACertificat), FExigences(AExigences), FProtocoles(AProtocoles)
    {
        // The error queue belongs to the thread: a leftover from an earlier call would otherwise
        // be reported as the cause of a failure here.
        OpenSslExcept::OublierErreurs();
        FCtx = SSL_CTX_new(AClient ? TLS_client_method() : TLS_server_method());
        if (!FCtx) LeverErreurTLS();
        // One flag of TLS 1.0 or 1.1, for either side, lowers the floor to TLS 1.0; without any,
        // the floor is TLS 1.2. No ceiling is set, so the newest version both peers know can still
        // be chosen.
        const bool anciens = AProtocoles & (ProtocolesTLS::TLS1_0_CLIENT | ProtocolesTLS::TLS1_0_SERVEUR | ProtocolesTLS::TLS1_1_CLIENT
                                            | ProtocolesTLS::TLS1_1_SERVEUR);
        SSL_CTX_set_min_proto_version(FCtx, anciens ? TLS1_VERSION : TLS1_2_VERSION);
        // TLS 1.0 and 1.1 sign with SHA-1, refused above the lowest level
        if (anciens) SSL_CTX_set_security_level(FCtx, 0);
        // A certificate without a key is accepted at this point. When there is a key, it is also
        // checked against the certificate, so a mismatched pair fails here and not in the middle
        // of a handshake.
        if (FCertificat) {
            EVP_PKEY* cle = FCertificat->GetClePrivee();
            if (SSL_CTX_use_certificate(FCtx, FCertificat->GetContexte(false)) != 1
                || (cle && (SSL_CTX_use_PrivateKey(FCtx, cle) != 1 || SSL_CTX_check_private_key(FCtx) != 1)))
                LeverErreurTLS();
        }
    }
    // OpenSSL counts references on the SSL_CTX: an SSL still alive keeps it in existence after
    // this identity is gone.
    ~TInfoIdentificationTLS() override { SSL_CTX_free(FCtx); }

    RefPtr<IInfoIdentificationTLS> IdentificationAvecCertificatClient(SSL*) override
    {
        throw Exception(LoadResString(SCertificatClientServeur));
    }
    bool EstClient() override { return false; }

    // The SSL returned belongs to the caller, who frees it with SSL_free. It has no BIO yet;
    // Demarrer attaches them.
    SSL* NegocierContexte() override
    {
        SSL* ssl = SSL_new(FCtx);
        if (!ssl) LeverErreurTLS();
        SSL_set_accept_state(ssl);
        return ssl;
    }

protected:
    SSL_CTX* FCtx = nullptr;
    RefPtr<ICertificat> FCertificat;
    uint32_t FExigences;
    uint32_t FProtocoles;
};

// The client's identity adds what a client must check, the server's chain and name, and the answer
// to a server that asks for a certificate.
class TInfoIdentificationTLSClient : public TInfoIdentificationTLS
{
    VW_CLASS(TInfoIdentificationTLSClient, TInfoIdentificationTLS)
public:
    TInfoIdentificationTLSClient(const QString& ANomServeur, ICertificat* ACertificat, uint32_t AExigences, uint32_t AProtocoles)
        : inherited(ACertificat, AExigences, AProtocoles, true), FNomServeur(ANomServeur)
    {
        // OpenSSL checks nothing it is not told to: the chain and the name are checked here
        SSL_CTX_set_verify(FCtx, SSL_VERIFY_PEER, nullptr);
        // The user's own authorities count here as well as the machine's, unlike in
        // VerifierCertificatServeurTLS, which passes false.
        AjouterAutoritesDeConfiance(SSL_CTX_get_cert_store(FCtx), true);
        // A certificate given by the caller is already in the SSL_CTX and takes precedence; the
        // personal store is searched during the handshake only when none was given.
        if (!FCertificat) SSL_CTX_set_client_cert_cb(FCtx, &TInfoIdentificationTLSClient::CertificatDemande);
    }

    bool EstClient() override { return true; }

    SSL* NegocierContexte() override
    {
        // without a name any certificate of a trusted authority would pass
        if (FNomServeur.trimmed().isEmpty()) throw Exception(LoadResString(SNomHoteAbsent));
        SSL* ssl = SSL_new(FCtx);
        if (!ssl) LeverErreurTLS();
        SSL_set_connect_state(ssl);
        const QByteArray nom = FNomServeur.toUtf8();
        unsigned char adresse[16];
        const bool ip = inet_pton(AF_INET, nom.constData(), adresse) == 1 || inet_pton(AF_INET6, nom.constData(), adresse) == 1;
        if (!ip) {
            // The name is used twice: sent in the handshake so that a server hosting several names
            // can pick its certificate, then set as the name the certificate must match. An
            // address is not sent, since that extension carries only DNS names.
            SSL_set_tlsext_host_name(ssl, nom.constData());
            SSL_set1_host(ssl, nom.constData());
            // the name must be among the subject alternative names: the common name is never read
            SSL_set_hostflags(ssl, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
        } else {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), nom.constData());
        }
        return ssl;
    }

    // The server asks for a certificate: the user's "MY" store is searched for one meant to
    // authenticate a client, with its key, issued by an authority the server accepts.
    RefPtr<IInfoIdentificationTLS> IdentificationAvecCertificatClient(SSL* AContexte) override
    {
        // The result may be nil; the new identity then behaves like one created without a
        // certificate. The context passed in is only read: the caller has to start another one
        // with the identity returned.
        const RefPtr<ICertificat> trouve = CertificatPourServeur(AContexte);
        return RefPtr<IInfoIdentificationTLS>(NewObject<TInfoIdentificationTLSClient>(FNomServeur, trouve.Get(), FExigences, FProtocoles));
    }

private:
    QString FNomServeur;

    // The first certificate of the personal store with its key and the client role, issued by an
    // authority the server names; nil when there is none or no store.
    static RefPtr<ICertificat> CertificatPourServeur(SSL* AContexte)
    {
        // On the client side this is the list of authorities the server sent with its request.
        // With no list there is nothing to match against, so no certificate is proposed.
        const STACK_OF(X509_NAME)* emetteurs = SSL_get_client_CA_list(AContexte);
        if (!emetteurs || sk_X509_NAME_num(emetteurs) == 0) return {};
        RefPtr<IMagasinCertificats> magasin;
        try {
            magasin = OuvrirMagasinCertificats(QStringLiteral("MY"), false);
        } catch (const Exception&) {
            return {};
        }
        for (const auto& c : magasin->ListerCertificats()) {
            if (!c->PossedeClePrivee() || !c->GetRoles().Contient(TypeRoleCertificat::RoleAuthentificationClient)) continue;
            const X509_NAME* emetteur = X509_get_issuer_name(c->GetContexte(false));
            // The certificate's direct issuer is what gets compared, not the authorities above it.
            // The first match in store order wins.
            for (int i = 0; i < sk_X509_NAME_num(emetteurs); ++i)
                if (X509_NAME_cmp(sk_X509_NAME_value(emetteurs, i), emetteur) == 0) return c;
        }
        return {};
    }

    // Called by OpenSSL in the middle of the handshake: 1 means a certificate and key were
    // supplied, 0 that there are none. No exception may cross the library's C code, hence the
    // catch of everything.
    static int CertificatDemande(SSL* ASsl, X509** ACertificat, EVP_PKEY** ACle)
    {
        try {
            const RefPtr<ICertificat> c = CertificatPourServeur(ASsl);
            if (!c) return 0;   // the handshake goes on without, the server decides
            X509* x = c->GetContexte(false);
            EVP_PKEY* k = c->GetClePrivee();
            // OpenSSL releases both objects once it has used them, while c releases its own at the
            // end of this block; without the extra references they would be freed twice.
            X509_up_ref(x);
            EVP_PKEY_up_ref(k);
            *ACertificat = x;
            *ACle = k;
            return 1;
        } catch (...) {
            return 0;
        }
    }
};

// Where the received bytes stand in the records' framing: a 5-byte head (type, version, length
// on two bytes, most significant first), then that many bytes.
class TDecoupageEnregistrementsTLS
{
public:
    // Bytes may be cut anywhere, even inside a head, so the position is kept from one call to the
    // next. Body bytes are skipped in one step, head bytes are gathered one at a time.
    void Avancer(const QByteArray& AOctets)
    {
        for (qsizetype i = 0; i < AOctets.size();) {
            if (FResteCorps > 0) {
                const qsizetype pris = std::min<qsizetype>(FResteCorps, AOctets.size() - i);
                FResteCorps -= uint32_t(pris);
                i += pris;
                continue;
            }
            FTete[FDansTete++] = uint8_t(AOctets[i++]);
            if (FDansTete == 5) {
                // Length bytes 1 and 2 give 1 * 256 + 2 = 258 body bytes to skip. A length of 0
                // leaves nothing to skip, and the next byte starts a new head.
                FResteCorps = uint32_t(FTete[3]) << 8 | FTete[4];
                FDansTete = 0;
            }
        }
    }
    // True before the first byte as well. Three bytes of a head, or 100 of the 258 body bytes,
    // make it false.
    bool AUneFrontiere() const { return FDansTete == 0 && FResteCorps == 0; }

private:
    uint8_t FTete[5] = {};
    int FDansTete = 0;
    uint32_t FResteCorps = 0;
};

// The engine of one TLS exchange. FSsl exists from Demarrer until closure or abandonment, and its
// absence is what tells the other methods that there is nothing left to read or collect.
class TContexteSecuriteTLS : public TAvecInterfaces<TObjetInterfacable, IContexteSecuriteTLS>
{
    VW_CLASS(TContexteSecuriteTLS, TObjetInterfacable)
public:
    explicit TContexteSecuriteTLS(IInfoIdentificationTLS* AIdentification) : inherited(true), FIdentification(AIdentification) {}
    ~TContexteSecuriteTLS() override { SupprimerContexte(); }

    TypeEtatContexteTLS GetEtat() override { return FEtat; }

    void Demarrer() override
    {
        Proteger([&] {
            // A closed context can be started again with the same identity; an abandoned one
            // cannot, and neither can one in use, which the failed check abandons.
            VerifierEtat(FEtat == TypeEtatContexteTLS::ECT_Initial || FEtat == TypeEtatContexteTLS::ECT_Ferme);
            SupprimerContexte();
            // A previous exchange may have stopped inside a record; its position would shift the
            // framing of the new one.
            FDecoupage = {};
            FEtat = TypeEtatContexteTLS::ECT_Negociation;
            OpenSslExcept::OublierErreurs();
            FSsl = FIdentification->NegocierContexte();
            FEntree = BIO_new(BIO_s_mem());
            BIO* sortie = BIO_new(BIO_s_mem());
            BIO_set_mem_eof_return(FEntree, -1);   // no bytes yet is "retry", never the end
            // From here FSsl owns both BIOs, and SSL_free releases them with it.
            SSL_set_bio(FSsl, FEntree, sortie);
            // The client speaks first, so its opening message is ready to be collected when
            // Demarrer returns. A server has nothing to say until bytes arrive.
            if (FIdentification->EstClient()) Negocier();
        });
    }

    void Fermer() override
    {
        // Nothing to do before the start, after the end, or when closing has already begun. A
        // handshake still under way passes this line but fails the check below, which abandons the
        // context and raises.
        if (FEtat != TypeEtatContexteTLS::ECT_Negociation && FEtat != TypeEtatContexteTLS::ECT_Etabli) return;
        Proteger([&] {
            VerifierEtat(FEtat == TypeEtatContexteTLS::ECT_Etabli);
            FEtat = TypeEtatContexteTLS::ECT_FermetureEnCours;
            // 0 means our closure notice is written but the peer's has not come: the state stays
            // FermetureEnCours until Dechiffrer sees it. 1 means both are done, and the context
            // closes at once.
            const int r = SSL_shutdown(FSsl);
            if (r < 0 && SSL_get_error(FSsl, r) != SSL_ERROR_WANT_READ) LeverErreurTLS(FSsl, SSL_get_error(FSsl, r));
            RecueillirSortie();
            if (r == 1) Clore();
        });
    }

    // Ends the exchange without a word to the peer: bytes waiting to go out are dropped. Plaintext
    // already decrypted stays in FDechiffrees and can still be collected.
    void Abandonner() override
    {
        FEtat = TypeEtatContexteTLS::ECT_Abandonne;
        SupprimerContexte();
        FAEnvoyer.clear();
    }

    void Chiffrer(const QByteArray& ADonnees) override
    {
        Proteger([&] {
            VerifierEtat(FEtat == TypeEtatContexteTLS::ECT_Etabli);
            for (qsizetype fait = 0; fait < ADonnees.size();) {
                // SSL_write takes an int length, so the data goes in pieces of at most 1 MiB:
                // 2,621,440 bytes are written as 1,048,576 twice, then 524,288. The memory BIO
                // grows as needed, so a write never waits for room. Empty data writes nothing.
                const int morceau = int(std::min<qsizetype>(ADonnees.size() - fait, 1 << 20));
                const int n = SSL_write(FSsl, ADonnees.constData() + fait, morceau);
                if (n <= 0) LeverErreurTLS(FSsl, SSL_get_error(FSsl, n));
                fait += n;
            }
            RecueillirSortie();
        });
    }

    // Hands the bytes over and leaves the field empty, so nothing is given twice.
    QByteArray RecupererDonneesRecues() override { return std::exchange(FDechiffrees, {}); }

    // Returns whether the bytes so far end on a record boundary with nothing left unread; false
    // means that the rest of a record is still to come. It says nothing of whether plaintext was
    // produced: a handshake message alone can return true.
    bool AjouterDonneesRecues(const QByteArray& ADonnees) override
    {
        bool complet = true;
        Proteger([&] {
            if (!FSsl) return;   // closed: nothing more is read
            if (!ADonnees.isEmpty() && BIO_write(FEntree, ADonnees.constData(), int(ADonnees.size())) != int(ADonnees.size()))
                LeverErreurTLS();
            FDecoupage.Avancer(ADonnees);
            // the library takes a record's head out of its buffer before the body has come
            complet = Traiter() && FDecoupage.AUneFrontiere();
        });
        return complet;
    }

    QByteArray RecupererDonneesAEnvoyer() override { return std::exchange(FAEnvoyer, {}); }

    QString DescriptionProtocole(bool& AObsolete) override
    {
        // Set before anything can fail, so a caller that catches the exception is left with the
        // cautious answer; only TLS 1.2 and 1.3 change it.
        AObsolete = true;
        if (!FSsl || FEtat != TypeEtatContexteTLS::ECT_Etabli) LeverErreurTLS(nullptr, SSL_ERROR_SSL);
        QString texte;
        switch (SSL_version(FSsl)) {
        case TLS1_VERSION: texte = QStringLiteral("TLS 1.0"); break;
        case TLS1_1_VERSION: texte = QStringLiteral("TLS 1.1"); break;
        case TLS1_2_VERSION: texte = QStringLiteral("TLS 1.2"), AObsolete = false; break;
        case TLS1_3_VERSION: texte = QStringLiteral("TLS 1.3"), AObsolete = false; break;
        default: texte = QStringLiteral("0x%1").arg(uint32_t(SSL_version(FSsl)), 8, 16, QLatin1Char('0')); break;
        }
        texte += QStringLiteral(", ");
        const SSL_CIPHER* suite = SSL_get_current_cipher(FSsl);
        const char* nom = suite ? SSL_CIPHER_standard_name(suite) : nullptr;
        if (!nom) return texte + LoadResString(SSuiteInaccessible);
        // Gives for example "TLS 1.3, TLS_AES_128_GCM_SHA256 (0x1301)": the standard name, cut at
        // 64 characters, then the suite's two-byte identifier in hexadecimal.
        return texte + QString::fromLatin1(nom).left(64) + QStringLiteral(" (0x")
               + QStringLiteral("%1").arg(SSL_CIPHER_get_protocol_id(suite), 4, 16, QLatin1Char('0')) + u')';
    }

private:
    // Kept for the life of the context, since each Demarrer asks it for a new SSL.
    RefPtr<IInfoIdentificationTLS> FIdentification;
    TypeEtatContexteTLS FEtat = TypeEtatContexteTLS::ECT_Initial;
    SSL* FSsl = nullptr;
    BIO* FEntree = nullptr;   // owned by FSsl
    // Bytes accumulate here and in FDechiffrees over several calls until the caller takes them;
    // both outlive FSsl, so what was produced just before a closure is not lost.
    QByteArray FAEnvoyer;
    QByteArray FDechiffrees;
    TDecoupageEnregistrementsTLS FDecoupage;

    // Runs an operation so that a failure leaves no half-usable SSL behind: the context is
    // abandoned first, then the same exception goes on to the caller. A call made in the wrong
    // state therefore also ends the exchange.
    template <typename F>
    void Proteger(F&& AAction)
    {
        try {
            AAction();
        } catch (...) {
            Abandonner();
            throw;
        }
    }

    void VerifierEtat(bool AAttendu)
    {
        if (!AAttendu) throw Exception(Format(LoadResString(SEtatContexteTLS), int32_t(FEtat)));
    }

    void SupprimerContexte()
    {
        // FEntree was owned by the SSL just freed, so it is cleared along with it. Calling this
        // again is harmless.
        if (FSsl) SSL_free(FSsl);
        FSsl = nullptr;
        FEntree = nullptr;
    }

    // Read out rather than reset: a reset clears the whole buffer byte by byte.
    void RecueillirSortie()
    {
        // Appends to what the caller has not yet collected, so the order of the records is kept;
        // the array is then cut to the bytes actually read.
        if (!FSsl) return;
        BIO* sortie = SSL_get_wbio(FSsl);
        const auto n = qsizetype(BIO_ctrl_pending(sortie));
        if (n <= 0) return;
        const qsizetype avant = FAEnvoyer.size();
        FAEnvoyer.resize(avant + n);
        const int lus = BIO_read(sortie, FAEnvoyer.data() + avant, int(n));
        FAEnvoyer.resize(avant + std::max(lus, 0));
    }

    // Whether every byte received was used: a record cut short waits for the rest.
    bool ToutConsomme() const { return !FSsl || (BIO_ctrl_pending(FEntree) == 0 && !SSL_has_pending(FSsl)); }

    // Reached only while FSsl exists, so the states left for Negocier come down to the handshake
    // itself.
    bool Traiter()
    {
        if (FEtat == TypeEtatContexteTLS::ECT_Etabli || FEtat == TypeEtatContexteTLS::ECT_FermetureEnCours) return Dechiffrer();
        return Negocier();
    }

    bool Negocier()
    {
        const int r = SSL_do_handshake(FSsl);
        if (r != 1) {
            const int e = SSL_get_error(FSsl, r);
            RecueillirSortie();   // an alert for the peer
            // Waiting for more bytes is the normal course of a handshake, not a failure: the next
            // AjouterDonneesRecues resumes it where it stopped.
            if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) LeverErreurTLS(FSsl, e);
            return ToutConsomme();
        }
        // The final handshake message may be in the output: it is collected before the state
        // changes, so it precedes any data encrypted later.
        RecueillirSortie();
        FEtat = TypeEtatContexteTLS::ECT_Etabli;
        // what came with the last handshake message (data, tickets) is read in turn
        return Dechiffrer();
    }

    // Decrypts until the library asks for more bytes or the peer closes. The plaintext is appended
    // to FDechiffrees, after whatever the caller has not collected.
    bool Dechiffrer()
    {
        constexpr int Morceau = 16384;   // one record's plaintext at most
        // the plaintext is no longer than the ciphertext: one allocation for all of it
        FDechiffrees.reserve(FDechiffrees.size() + qsizetype(BIO_ctrl_pending(FEntree)) + Morceau);
        for (;;) {
            // read straight into the end of the decrypted bytes
            const qsizetype avant = FDechiffrees.size();
            // The array is enlarged by a full record before each read, then cut back to what was
            // read: with 100 bytes present and 40 read, it goes to 16,484 and back to 140. A
            // failed read returns 0 or less and adds nothing.
            FDechiffrees.resize(avant + Morceau);
            const int n = SSL_read(FSsl, FDechiffrees.data() + avant, Morceau);
            FDechiffrees.resize(avant + std::max(n, 0));
            if (n > 0) continue;
            // Must come directly after SSL_read: the answer depends on its result and on the
            // thread's error queue, which another OpenSSL call could change.
            const int e = SSL_get_error(FSsl, n);
            RecueillirSortie();   // key updates, closure answers
            if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) break;
            if (e == SSL_ERROR_ZERO_RETURN) {
                // the peer closed: answered when we were closing, else the context ends here
                if (FEtat == TypeEtatContexteTLS::ECT_FermetureEnCours) {
                    SSL_shutdown(FSsl);
                    RecueillirSortie();
                }
                // FSsl is gone after this, so the output has to be collected before it. Data
                // received ahead of the closure notice is already in FDechiffrees.
                Clore();
                return true;
            }
            LeverErreurTLS(FSsl, e);
        }
        return ToutConsomme();
    }

    void Clore()
    {
        FEtat = TypeEtatContexteTLS::ECT_Ferme;
        SupprimerContexte();
    }
};

} // namespace

// Fills a store from OpenSSL's default locations, then from the "ROOT" and "CA" stores, the
// machine's first and the user's only if asked. A named store that cannot be opened is skipped.
void AjouterAutoritesDeConfiance(X509_STORE* AMagasin, bool AUtilisateur)
{
    X509_STORE_set_default_paths(AMagasin);
    auto ajouter = [&](X509* C) { X509_STORE_add_cert(AMagasin, C); };
    for (const bool machine : {true, false}) {
        if (!machine && !AUtilisateur) continue;
        AjouterMagasin(QStringLiteral("ROOT"), machine, ajouter);
        AjouterMagasin(QStringLiteral("CA"), machine, ajouter);
    }
    OpenSslExcept::OublierErreurs();   // duplicates already there
}

RefPtr<IInfoIdentificationTLS> CreerIdentificationTLSClient(const QString& ANomServeur, bool AAutoriserAnciensProtocoles,
                                                            ICertificat* ACertificat, uint32_t AExigences)
{
    const uint32_t protocoles = AAutoriserAnciensProtocoles ? 0x2A80u : 0x2800u;
    return RefPtr<IInfoIdentificationTLS>(NewObject<TInfoIdentificationTLSClient>(ANomServeur, ACertificat, AExigences, protocoles));
}

RefPtr<IInfoIdentificationTLS> CreerIdentificationTLSServeur(ICertificat* ACertificat, bool AAutoriserAnciensProtocoles,
                                                             uint32_t AExigences)
{
    const uint32_t protocoles = AAutoriserAnciensProtocoles ? 0x1540u : 0x1400u;
    return RefPtr<IInfoIdentificationTLS>(NewObject<TInfoIdentificationTLS>(ACertificat, AExigences, protocoles, false));
}

RefPtr<IContexteSecuriteTLS> CreerContexteSecuriteTLS(IInfoIdentificationTLS* AIdentification)
{
    return RefPtr<IContexteSecuriteTLS>(NewObject<TContexteSecuriteTLS>(AIdentification));
}

// Plays the network between two contexts in memory, carrying bytes both ways until a full round
// moves nothing. One call completes a whole handshake, since each answer is delivered in the same
// or the next round. An exception from either side comes straight out.
void PomperTLS(IContexteSecuriteTLS* A, IContexteSecuriteTLS* B)
{
    for (;;) {
        const QByteArray deA = A->RecupererDonneesAEnvoyer();
        if (!deA.isEmpty()) B->AjouterDonneesRecues(deA);
        const QByteArray deB = B->RecupererDonneesAEnvoyer();
        if (!deB.isEmpty()) A->AjouterDonneesRecues(deB);
        if (deA.isEmpty() && deB.isEmpty()) return;
    }
}

// Raises at the first condition that fails and returns normally when they are all met. The role,
// the key and the dates come before the chain, so each has its own message instead of a general
// chain error.
void VerifierCertificatServeurTLS(ICertificat* ACertificat)
{
    if (!ACertificat) throw Exception(LoadResString(SCertificatIntrouvable));
    if (!ACertificat->GetRoles().Contient(TypeRoleCertificat::RoleAuthentificationServeur))
        throw Exception(LoadResString(SCertificatSansRoleServeur));
    if (!ACertificat->PossedeClePrivee()) throw Exception(LoadResString(SCertificatSansClePrivee));
    const int64_t maintenant = MsDepuis1601Courant();
    // Both ends of the period are included. The three values count milliseconds from 1601, like
    // the clock read above.
    if (maintenant < ACertificat->GetDebutValidite() || maintenant > ACertificat->GetFinValidite()) {
        auto date = [](int64_t AMs) {
            // Moves the origin from 1601 to 1970 for Qt: a value equal to Ms1601A1970 becomes 0,
            // which is 1 January 1970 UTC, then shown in local time.
            return QDateTime::fromMSecsSinceEpoch(AMs - Ms1601A1970, Qt::UTC).toLocalTime().toString(FormatSettings().ShortDateFormat);
        };
        throw Exception(Format(LoadResString(SCertificatHorsValidite), date(ACertificat->GetDebutValidite()),
                               date(ACertificat->GetFinValidite())));
    }
    // The chain up to a trusted root, checked for real; no store is ever changed by the check.
    X509_STORE* magasin = X509_STORE_new();
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    // Frees both objects on the way out, including through the exceptions below. The context goes
    // first because it refers to the store.
    struct Liberer
    {
        X509_STORE* M;
        X509_STORE_CTX* C;
        ~Liberer()
        {
            X509_STORE_CTX_free(C);
            X509_STORE_free(M);
        }
    } liberer{magasin, ctx};
    AjouterAutoritesDeConfiance(magasin, false);
    // The last argument would be a list of extra intermediate certificates; none is given, so
    // intermediates have to be found in the store just filled.
    if (X509_STORE_CTX_init(ctx, magasin, ACertificat->GetContexte(false), nullptr) != 1) {
        QString texte;
        const int32_t code = OpenSslExcept::ExtraireDerniereErreur(texte);
        throw Exception(Format(LoadResString(SCertificatChaine), code, texte, QStringLiteral("X509_STORE_CTX_init")));
    }
    // The whole chain is then judged for use by a TLS server, which goes further than the role
    // read on the certificate itself above.
    X509_STORE_CTX_set_purpose(ctx, X509_PURPOSE_SSL_SERVER);
    if (X509_verify_cert(ctx) != 1) {
        const int erreur = X509_STORE_CTX_get_error(ctx);
        OpenSslExcept::OublierErreurs();
        throw Exception(Format(LoadResString(SCertificatChaine), erreur, QString::fromUtf8(X509_verify_cert_error_string(erreur)),
                               QStringLiteral("X509_verify_cert")));
    }
}

// Runs a real exchange between a client and a server in memory: handshake, one text each way,
// closure. The client applies its usual checks, so the certificate must also match ANomServeur and
// lead to an authority it accepts.
void TesterCertificatServeurTLS(const QString& ANomServeur, ICertificat* ACertificat)
{
    const auto serveur = CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(ACertificat, false, 0x1001C).Get());
    const auto client = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(ANomServeur, false, nullptr, 0x801C).Get());
    client->Demarrer();
    serveur->Demarrer();
    PomperTLS(client.Get(), serveur.Get());
    auto echanger = [](IContexteSecuriteTLS* AEmetteur, IContexteSecuriteTLS* ARecepteur, const QString& ATexte) {
        AEmetteur->Chiffrer(ATexte.toUtf8());
        PomperTLS(AEmetteur, ARecepteur);
        // Compares the received text with the one sent, so an exchange that raises nothing but
        // alters or loses data is refused too.
        if (QString::fromUtf8(ARecepteur->RecupererDonneesRecues()) != ATexte) throw Exception(LoadResString(SEchangesNonSecurises));
    };
    // Checked before the first text, so an unfinished handshake gives this message and not the
    // state error that Chiffrer would raise.
    if (client->GetEtat() != TypeEtatContexteTLS::ECT_Etabli || serveur->GetEtat() != TypeEtatContexteTLS::ECT_Etabli)
        throw Exception(LoadResString(SEchangesNonSecurises));
    echanger(client.Get(), serveur.Get(), QStringLiteral("Coucou serveur !"));
    echanger(serveur.Get(), client.Get(), QStringLiteral("Coucou client !"));
    client->Fermer();
    PomperTLS(client.Get(), serveur.Get());
    // The client's notice has already moved the server to ECT_Ferme, in which case this returns at
    // once.
    serveur->Fermer();
}
