// The TLS engine's record layer after a handshake, on the server's side: a peer (a plain OpenSSL
// client, TLS 1.3 or 1.2) sends what the input says, with valid keys, so that the records get past
// their check and what they carry is read: application data of any size, key updates,
// renegotiations, close alerts, records cut anywhere, altered, cut short or mixed with raw bytes.
// The engine answers (data of its own, its close) and the peer reads it. Refused with an
// exception or read, never a crash or a leak. Beside it, our own client receives the input as
// raw bytes after a handshake with our server (the refusal path).
//
// A handshake costs a few milliseconds: the established pairs serve input after input and are
// made again only once one of their ends closed or refused, resuming the last session (no
// certificate, no signature), with a full handshake every 256 inputs.
//
// Input: a first byte (bit 0: TLS 1.2; bits 1 to 6 equal to 1: also the raw bytes to our
// client), then operations,
// each a byte whose value modulo 10 picks it and the bytes it reads:
//   0 data of the peer: size (2 bytes LE, modulo 16 KiB + 1), bytes from the input (repeated)
//   1 key update of the peer (next byte, bit 0: the engine asked to update its own)
//   2 renegotiation asked by the peer     3 close alert of the peer
//   4 what the peer sent so far delivered, in pieces of the next byte's size (0: whole)
//   5 a byte of what waits altered: position (2 bytes LE), value (1 byte)
//   6 raw bytes between the records: size (1 byte), bytes
//   7 data of the engine to the peer: size (1 byte)   8 close of the engine
//   9 what waits cut short by the next byte's count
// Whatever waits is delivered at the end.
#include "core/Exception.h"
#include "network/CertificatsEssai_testsupport.h"
#include "network/ContexteSecuriteTLS.h"
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

// A server certificate whose authority the machine's "ROOT" store trusts.
RefPtr<ICertificat> Certificat()
{
    static QTemporaryDir dossier;
    static RefPtr<ICertificat> certificat = [] {
        const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("fuzz"));
        QDir().mkpath(dossier.path() + QStringLiteral("/m/ROOT"));
        DefinirDossiersMagasinsCertificats(dossier.path() + QStringLiteral("/u"), dossier.path() + QStringLiteral("/m"));
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), true)->AjouterCertificat(autorite.Get(), {});
        return FabriquerCertificatEssai({}, autorite.Get());
    }();
    return certificat;
}

IInfoIdentificationTLS* IdentificationServeur()
{
    static const RefPtr<IInfoIdentificationTLS> serveur = CreerIdentificationTLSServeur(Certificat().Get(), false, 0);
    return serveur.Get();
}

bool Vivant(IContexteSecuriteTLS* AContexte)
{
    return AContexte->GetEtat() == TypeEtatContexteTLS::ECT_Etabli;
}

// Takes what the engine has for the peer; an exception must leave it abandoned.
bool Recevoir(IContexteSecuriteTLS* AContexte, const QByteArray& AOctets)
{
    // what the peer left in the thread's error queue is not the engine's
    ERR_clear_error();
    try {
        AContexte->AjouterDonneesRecues(AOctets);
        AContexte->RecupererDonneesRecues();
        return true;
    } catch (const Exception&) {
        if (AContexte->GetEtat() != TypeEtatContexteTLS::ECT_Abandonne) std::abort();
        return false;
    }
}

// A plain OpenSSL client against our server engine, over memory.
struct Paire
{
    SSL* Pair = nullptr;
    BIO* VersPair = nullptr;    // what the engine sends, read by the peer
    BIO* DuPair = nullptr;      // what the peer sends, for the engine
    RefPtr<IContexteSecuriteTLS> Moteur;
    QByteArray EnAttente;       // sent by the peer, not delivered yet
    bool Ouverte = false;
    int Usage = 0;
    // the last session the server gave: the next pair resumes it, without certificates or
    // signatures (a full handshake costs a hundred times as much)
    SSL_SESSION* Session = nullptr;

    ~Paire() { Fermer(); }
    void Fermer()
    {
        if (Pair) SSL_free(Pair);   // frees both memory buffers
        Pair = nullptr;
        Moteur = {};
        EnAttente.clear();
        Ouverte = false;
    }
    static SSL_CTX* Contexte(bool ATls12)
    {
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_verify(c, SSL_VERIFY_NONE, nullptr);
        SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION);
        SSL_CTX_set_max_proto_version(c, ATls12 ? TLS1_2_VERSION : TLS1_3_VERSION);
        // a key exchange the library does fast (a resumption still makes one), among those the
        // machine's settings let the server take
        SSL_CTX_set1_groups_list(c, "P-256");
        return c;
    }
    void PrendreSortiePair()
    {
        char tampon[16384];
        for (int n; (n = BIO_read(DuPair, tampon, sizeof tampon)) > 0;) EnAttente.append(tampon, n);
    }
    // What the engine has for the peer goes to it, the peer reads all it can.
    void VersLePair()
    {
        const QByteArray o = Moteur->RecupererDonneesAEnvoyer();
        if (!o.isEmpty()) BIO_write(VersPair, o.constData(), int(o.size()));
        char tampon[16384];
        while (SSL_read(Pair, tampon, sizeof tampon) > 0) {
        }
        ERR_clear_error();
        PrendreSortiePair();
    }
    void Livrer(int AMorceau)
    {
        const QByteArray tout = std::exchange(EnAttente, {});
        for (qsizetype i = 0; i < tout.size() && Ouverte;) {
            const qsizetype n = AMorceau > 0 ? std::min<qsizetype>(AMorceau, tout.size() - i) : tout.size();
            Ouverte = Recevoir(Moteur.Get(), tout.mid(i, n)) && Vivant(Moteur.Get());
            i += n;
        }
        if (Ouverte) VersLePair();
    }
    bool Ouvrir(bool ATls12, bool AComplete)
    {
        static SSL_CTX* const contextes[2] = {Contexte(false), Contexte(true)};
        Fermer();
        if (AComplete && Session) SSL_SESSION_free(std::exchange(Session, nullptr));
        Pair = SSL_new(contextes[ATls12 ? 1 : 0]);
        if (Session) SSL_set_session(Pair, Session);
        VersPair = BIO_new(BIO_s_mem());
        DuPair = BIO_new(BIO_s_mem());
        BIO_set_mem_eof_return(VersPair, -1);
        SSL_set_bio(Pair, VersPair, DuPair);
        SSL_set_connect_state(Pair);
        SSL_set_tlsext_host_name(Pair, "serveur.essai");
        Moteur = CreerContexteSecuriteTLS(IdentificationServeur());
        Moteur->Demarrer();
        Ouverte = true;
        for (int tour = 0; tour < 16; ++tour) {
            const int r = SSL_do_handshake(Pair);
            ERR_clear_error();
            PrendreSortiePair();
            const QByteArray o = std::exchange(EnAttente, {});
            if (!o.isEmpty() && !Recevoir(Moteur.Get(), o)) std::abort();
            const QByteArray retour = Moteur->RecupererDonneesAEnvoyer();
            if (!retour.isEmpty()) BIO_write(VersPair, retour.constData(), int(retour.size()));
            if (r == 1 && Vivant(Moteur.Get()) && o.isEmpty() && retour.isEmpty()) break;
        }
        if (!Ouverte || !Vivant(Moteur.Get())) std::abort();
        // the server's tickets, read now: the session to resume next
        VersLePair();
        if (SSL_SESSION* nouvelle = SSL_get1_session(Pair)) {
            if (SSL_SESSION_is_resumable(nouvelle)) {
                if (Session) SSL_SESSION_free(Session);
                Session = nouvelle;
            } else {
                SSL_SESSION_free(nouvelle);
            }
        }
        return true;
    }
};

struct Lecteur
{
    const uint8_t* D;
    size_t N, I = 0;
    bool Fin() const { return I >= N; }
    uint8_t Octet() { return I < N ? D[I++] : 0; }
    uint16_t Mot()
    {
        const uint16_t a = Octet();
        return uint16_t(a | (Octet() << 8));
    }
    // ATaille bytes: those left, taken at most ATaille, repeated to the size
    QByteArray Octets(size_t ATaille)
    {
        const size_t pris = std::min(ATaille, N - std::min(I, N));
        if (pris == 0) return QByteArray(qsizetype(ATaille), 'x');
        const QByteArray motif(reinterpret_cast<const char*>(D + I), qsizetype(pris));
        I += pris;
        return pris == ATaille ? motif : motif.repeated(qsizetype((ATaille + pris - 1) / pris)).left(qsizetype(ATaille));
    }
};

// Our client receives the raw bytes after a handshake with our server.
void ClientRecoitBrut(const QByteArray& AOctets)
{
    static const RefPtr<IInfoIdentificationTLS> client =
        CreerIdentificationTLSClient(QStringLiteral("serveur.essai"), false, nullptr, 0);
    static RefPtr<IContexteSecuriteTLS> c, s;
    if (!c || !Vivant(c.Get())) {
        s = CreerContexteSecuriteTLS(IdentificationServeur());
        c = CreerContexteSecuriteTLS(client.Get());
        c->Demarrer();
        s->Demarrer();
        PomperTLS(c.Get(), s.Get());
        if (!Vivant(c.Get())) std::abort();
    }
    Recevoir(c.Get(), AOctets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    if (ASize < 1 || ASize > 64 * 1024) return 0;
    // never destroyed: OpenSSL's own clean-up at exit comes first
    static Paire* const paires = new Paire[2];
    Lecteur l{AData, ASize};
    const uint8_t tete = l.Octet();
    const bool tls12 = tete & 1;
    Paire& p = paires[tls12 ? 1 : 0];
    // a full handshake now and then, the certificate's path with it
    if (!p.Ouverte || ++p.Usage % 256 == 0) p.Ouvrir(tls12, p.Usage % 256 == 0);
    while (!l.Fin() && p.Ouverte) {
        switch (l.Octet() % 10) {
        case 0: {
            const QByteArray d = l.Octets(l.Mot() % (16 * 1024 + 1));
            if (!d.isEmpty() && SSL_write(p.Pair, d.constData(), int(d.size())) <= 0) ERR_clear_error();
            break;
        }
        case 1:
            if (!tls12) SSL_key_update(p.Pair, (l.Octet() & 1) ? SSL_KEY_UPDATE_REQUESTED : SSL_KEY_UPDATE_NOT_REQUESTED);
            SSL_do_handshake(p.Pair);
            ERR_clear_error();
            break;
        case 2:
            if (tls12 && SSL_renegotiate(p.Pair) == 1) SSL_do_handshake(p.Pair);
            ERR_clear_error();
            break;
        case 3: SSL_shutdown(p.Pair), ERR_clear_error(); break;
        case 4: p.PrendreSortiePair(), p.Livrer(l.Octet()); continue;
        case 5: {
            p.PrendreSortiePair();
            const uint16_t position = l.Mot();
            const uint8_t valeur = l.Octet();
            if (!p.EnAttente.isEmpty()) p.EnAttente[position % p.EnAttente.size()] = char(valeur);
            continue;
        }
        case 6: p.PrendreSortiePair(), p.EnAttente += l.Octets(l.Octet()); continue;
        case 7:
            ERR_clear_error();
            try {
                p.Moteur->Chiffrer(l.Octets(l.Octet() + 1));
            } catch (const Exception&) {
                if (p.Moteur->GetEtat() != TypeEtatContexteTLS::ECT_Abandonne) std::abort();
                p.Ouverte = false;
                continue;
            }
            p.VersLePair();
            continue;
        case 8:
            ERR_clear_error();
            try {
                p.Moteur->Fermer();
            } catch (const Exception&) {
                if (p.Moteur->GetEtat() != TypeEtatContexteTLS::ECT_Abandonne) std::abort();
            }
            p.VersLePair();
            p.Ouverte = false;
            continue;
        case 9: p.PrendreSortiePair(), p.EnAttente.chop(std::min<qsizetype>(l.Octet(), p.EnAttente.size())); continue;
        }
        p.PrendreSortiePair();
    }
    if (p.Ouverte) p.Livrer(0);
    // a full handshake of our own client each time (the bytes refused end it), which costs as much
    // as a hundred inputs: one input in 64
    if ((tete & 0x7E) == 0x02) ClientRecoitBrut(QByteArray(reinterpret_cast<const char*>(AData) + 1, qsizetype(ASize - 1)));
    return 0;
}
