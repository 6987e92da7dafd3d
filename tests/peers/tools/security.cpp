// Peer-check tool: reads one request a line on stdin, answers one line on stdout (hexadecimal,
// "refused" when a decipherment is refused, or "error <message>"). Byte strings and numbers are
// hexadecimal; numbers are big-endian, 4k bytes for k limbs.
//   encrypt|decrypt aes|3des <key> <iv|-> <data>     the factory's ciphers
//   capi aes|3des <key> <data>                       the zero-IV second implementation
//   digest md5|sha1|sha256|sha384 <data>
//   session <agreed key bytes> <data>                the session cipher of a channel
//   rsa-encrypt|rsa-decrypt <k> <e> <d|-> <n> <data>
//   power <k> <b> <e> <m>
#include "core/Exception.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ChiffreurEntiersRsa.h"
#include "security/ChiffreurSymetriqueCapi.h"
#include "security/FabriqueChiffreurs.h"
#include "security/Hachage.h"
#include <QStringList>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

QByteArray Bytes(const QString& AHex)
{
    return AHex == QLatin1String("-") ? QByteArray() : QByteArray::fromHex(AHex.toLatin1());
}

std::vector<uint32_t> Number(const QString& AHex, int32_t AK)
{
    if (AHex == QLatin1String("-")) return {};
    const QByteArray o = Bytes(AHex);
    if (o.size() != 4 * AK) throw Exception(QStringLiteral("a number of %1 bytes is expected").arg(4 * AK));
    std::vector<uint32_t> n(static_cast<size_t>(AK));
    std::memcpy(n.data(), o.constData(), size_t(o.size()));
    EntiersMultiPrecision::InverserOctets(n.data(), AK);
    return n;
}

QByteArray BytesOf(std::vector<uint32_t> ANumber)
{
    EntiersMultiPrecision::InverserOctets(ANumber.data(), int32_t(ANumber.size()));
    return QByteArray(reinterpret_cast<const char*>(ANumber.data()), qsizetype(ANumber.size() * 4));
}

TypeHandleAlgorithme Algorithm(const QString& AName)
{
    if (AName == QLatin1String("aes")) return PseudoHandlesBCrypt::AesCbc;
    if (AName == QLatin1String("3des")) return PseudoHandlesBCrypt::DesTripleCbc;
    throw Exception(QStringLiteral("unknown algorithm"));
}

QByteArray Decrypt(IChiffreur* ACipher, const QByteArray& AData, bool& ARefused)
{
    QByteArray plain;
    ARefused = !ACipher->TryDechiffrer(AData, plain);
    return plain;
}

QByteArray Handle(const QStringList& A, bool& ARefused)
{
    const QString& what = A.value(0);
    if (what == QLatin1String("encrypt") || what == QLatin1String("decrypt")) {
        RefPtr<IChiffreur> c = CreerChiffreurSymetrique(Algorithm(A.value(1)), Bytes(A.value(2)), Bytes(A.value(3)));
        if (what == QLatin1String("encrypt")) return c->Chiffrer(Bytes(A.value(4)));
        return Decrypt(c.Get(), Bytes(A.value(4)), ARefused);
    }
    if (what == QLatin1String("capi")) {
        RefPtr<IChiffreur> c(NewObject<TChiffreurSymetriqueCapi>(Algorithm(A.value(1)), Bytes(A.value(2))));
        return c->Chiffrer(Bytes(A.value(3)));
    }
    if (what == QLatin1String("digest")) {
        static const std::map<QString, std::pair<TypeHandleAlgorithme, int32_t>> algorithms = {
            {QStringLiteral("md5"), {PseudoHandlesBCrypt::Md5, 16}},
            {QStringLiteral("sha1"), {PseudoHandlesBCrypt::Sha1, 20}},
            {QStringLiteral("sha256"), {PseudoHandlesBCrypt::Sha256, 32}},
            {QStringLiteral("sha384"), {PseudoHandlesBCrypt::Sha384, 48}},
        };
        const auto& [algorithm, size] = algorithms.at(A.value(1));
        QByteArray e(size, '\0');
        CalculerEmpreinteOctets(algorithm, Bytes(A.value(2)), e.data(), size);
        return e;
    }
    if (what == QLatin1String("session")) {
        // no agreed bytes, no session cipher: an error line, not a crash
        const RefPtr<IChiffreur> c = CreerChiffreurAESDepuisCle(Bytes(A.value(1)));
        if (!c) throw Exception(QStringLiteral("no session cipher without agreed key bytes"));
        return c->Chiffrer(Bytes(A.value(2)));
    }
    if (what == QLatin1String("rsa-encrypt") || what == QLatin1String("rsa-decrypt")) {
        const int32_t k = A.value(1).toInt();
        RefPtr<IChiffreur> c =
            CreerChiffreurEntiersRsa(Number(A.value(2), k), Number(A.value(3), k), Number(A.value(4), k), k);
        if (what == QLatin1String("rsa-encrypt")) return c->Chiffrer(Bytes(A.value(5)));
        return Decrypt(c.Get(), Bytes(A.value(5)), ARefused);
    }
    if (what == QLatin1String("power")) {
        const int32_t k = A.value(1).toInt();
        const std::vector<uint32_t> b = Number(A.value(2), k), e = Number(A.value(3), k), m = Number(A.value(4), k);
        std::vector<uint32_t> r(static_cast<size_t>(k));
        EntiersMultiPrecision::PuissanceModulaire(r.data(), b.data(), e.data(), m.data(), k);
        return BytesOf(r);
    }
    throw Exception(QStringLiteral("unknown request"));
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            bool refused = false;
            const QByteArray r = Handle(QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts), refused);
            std::cout << (refused ? std::string("refused") : r.toHex().toStdString()) << '\n';
        } catch (const std::exception& e) {
            std::cout << "error " << TexteException(e).toStdString() << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
