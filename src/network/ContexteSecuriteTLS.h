#pragma once
// A TLS engine independent of any transport: the caller gives it the bytes received from the
// peer and takes from it the bytes to send. An OpenSSL connection over two memory buffers, the
// peer's certificate chain and, on a client, the server's name checked (SNI sent). Beside it,
// the check that a certificate can serve a TLS server, and a handshake run in memory with it.
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include "security/Certificat.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

VW_ENUM(TypeEtatContexteTLS, uint8_t, ECT_Initial, ECT_Negociation, ECT_Etabli, ECT_FermetureEnCours, ECT_Ferme, ECT_Abandonne);

// Protocols (bits as the settings store them): TLS 1.0 to 1.3, client and server sides.
namespace ProtocolesTLS {
inline constexpr uint32_t TLS1_0_SERVEUR = 0x40, TLS1_0_CLIENT = 0x80;
inline constexpr uint32_t TLS1_1_SERVEUR = 0x100, TLS1_1_CLIENT = 0x200;
inline constexpr uint32_t TLS1_2_SERVEUR = 0x400, TLS1_2_CLIENT = 0x800;
inline constexpr uint32_t TLS1_3_SERVEUR = 0x1000, TLS1_3_CLIENT = 0x2000;
} // namespace ProtocolesTLS

struct ssl_ctx_st;
struct ssl_st;
struct x509_store_st;

struct IInfoIdentificationTLS : virtual IInterface
{
    VW_INTERFACE(IInfoIdentificationTLS, "{881813CB-1752-49AD-9869-CC61351C9A28}")
    // A new connection object for one handshake, set for this side.
    virtual ssl_st* NegocierContexte() = 0;
    // The server asked for a client certificate: the identification to go on with.
    virtual RefPtr<IInfoIdentificationTLS> IdentificationAvecCertificatClient(ssl_st* AContexte) = 0;
    virtual bool EstClient() = 0;
};

struct IContexteSecuriteTLS : virtual IInterface
{
    VW_INTERFACE(IContexteSecuriteTLS, "{72A36F29-B556-4376-A3E3-9ABFB50C8C1F}")
    virtual TypeEtatContexteTLS GetEtat() = 0;
    virtual void Demarrer() = 0;
    virtual void Fermer() = 0;
    virtual void Abandonner() = 0;
    virtual void Chiffrer(const QByteArray& ADonnees) = 0;
    virtual QByteArray RecupererDonneesRecues() = 0;
    // False while the bytes received end in an incomplete record.
    virtual bool AjouterDonneesRecues(const QByteArray& ADonnees) = 0;
    virtual QByteArray RecupererDonneesAEnvoyer() = 0;
    // "TLS 1.2, <IANA suite name> (0x<number>)".
    virtual QString DescriptionProtocole(bool& AObsolete) = 0;
};

// Protocols TLS 1.2 and 1.3, or from TLS 1.0 when AAutoriserAnciensProtocoles (then at the
// lowest security level, which the old protocols need). The client trusts the system's
// authorities and the "ROOT" stores (machine and user).
RefPtr<IInfoIdentificationTLS> CreerIdentificationTLSClient(const QString& ANomServeur, bool AAutoriserAnciensProtocoles,
                                                            ICertificat* ACertificat, uint32_t AExigences);
RefPtr<IInfoIdentificationTLS> CreerIdentificationTLSServeur(ICertificat* ACertificat, bool AAutoriserAnciensProtocoles,
                                                             uint32_t AExigences);
RefPtr<IContexteSecuriteTLS> CreerContexteSecuriteTLS(IInfoIdentificationTLS* AIdentification);

// Raises the reason a certificate cannot serve a TLS server: missing, without the server role,
// without private key, out of its validity, or a chain that does not verify.
void VerifierCertificatServeurTLS(ICertificat* ACertificat);
// A handshake in memory between a server with the certificate and a client expecting
// ANomServeur, then a greeting each way and the closure.
void TesterCertificatServeurTLS(const QString& ANomServeur, ICertificat* ACertificat);
// The system's authorities, then the certificates of the machine's "ROOT" and "CA" stores, and
// of the user's with AUtilisateur.
void AjouterAutoritesDeConfiance(x509_store_st* AMagasin, bool AUtilisateur);
// Moves the bytes to send of each into the other until a pass moves nothing.
void PomperTLS(IContexteSecuriteTLS* A, IContexteSecuriteTLS* B);
