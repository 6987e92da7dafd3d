// Peer-check tool of the secrets at rest: reads one request a line on stdin, answers one line on
// stdout (hexadecimal, or "error <message>"). Byte strings are hexadecimal; numbers big-endian,
// 256 bytes.
//   secret-digest <salt utf-8> <password utf-8> <ignore case 0|1>   the digest text's UTF-8
//   secured <exponent> <modulus> <file>                             the clear content
//   thumbprint <certificate PEM>                                    its SHA-1 thumbprint
//   sign <certificate PEM> <key PEM> <data>                         SHA-256 PKCS #1 v1.5 signature
//   verify <certificate PEM> <data> <signature>                     empty when valid
//   xml-sign <certificate PEM> <key PEM> <document>                 the document with an enveloped signature
#include "core/Exception.h"
#include "security/Certificat.h"
#include "security/EntiersMultiPrecision.h"
#include "security/FluxSecuriseFormatBinaire.h"
#include "security/SecretAuthentification.h"
#include "security/SignatureXml.h"
#include <openssl/x509.h>
#include <QStringList>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int32_t K = 64;

QByteArray Bytes(const QString& AHex)
{
    return AHex == QLatin1String("-") ? QByteArray() : QByteArray::fromHex(AHex.toLatin1());
}

std::vector<uint32_t> Number(const QString& AHex)
{
    const QByteArray o = Bytes(AHex);
    if (o.size() != 4 * K) throw Exception(QStringLiteral("a number of 256 bytes is expected"));
    std::vector<uint32_t> n(K);
    std::memcpy(n.data(), o.constData(), size_t(o.size()));
    EntiersMultiPrecision::InverserOctets(n.data(), K);
    return n;
}

QByteArray Answer(const QStringList& w)
{
    if (w.value(0) == QLatin1String("secret-digest") && w.size() == 4)
        return CalculerEmpreinteSecret(QString::fromUtf8(Bytes(w[1])), QString::fromUtf8(Bytes(w[2])), w[3] == QLatin1String("1"))
            .EnClair()
            .toUtf8();
    if (w.value(0) == QLatin1String("secured") && w.size() == 4) {
        TFluxSecuriseDechiffrement lecteur(nullptr, 1, Number(w[1]), Number(w[2]), K);
        return lecteur.DechiffrerDepuisOctets(Bytes(w[3]))->Bytes();
    }
    if (w.value(0) == QLatin1String("thumbprint") && w.size() == 2) {
        const TypeEmpreinteSha1 e = ChargerCertificat(Bytes(w[1]))->GetEmpreinteSha1();
        return QByteArray(reinterpret_cast<const char*>(e.Valeur.data()), 20);
    }
    if (w.value(0) == QLatin1String("sign") && w.size() == 4)
        return ChargerCertificatEtCle(Bytes(w[1]), Bytes(w[2]))->Signer(Bytes(w[3]), PseudoHandlesBCrypt::Sha256);
    if (w.value(0) == QLatin1String("verify") && w.size() == 4) {
        ChargerCertificat(Bytes(w[1]))->VerifierSignature(Bytes(w[2]), Bytes(w[3]), PseudoHandlesBCrypt::Sha256);
        return {};
    }
    if (w.value(0) == QLatin1String("xml-sign") && w.size() == 4) {
        const RefPtr<ICertificat> c = ChargerCertificatEtCle(Bytes(w[1]), Bytes(w[2]));
        unsigned char* der = nullptr;
        const int n = i2d_X509(c->GetContexte(false), &der);
        const QByteArray certificat(reinterpret_cast<const char*>(der), n);
        OPENSSL_free(der);
        return SignerDocumentXml(Bytes(w[3]), c->GetClePrivee(), certificat);
    }
    throw Exception(QStringLiteral("unknown request"));
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList w = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        try {
            std::cout << Answer(w).toHex().toStdString() << std::endl;
        } catch (const std::exception& E) {
            std::cout << "error " << E.what() << std::endl;
        }
    }
    return 0;
}
