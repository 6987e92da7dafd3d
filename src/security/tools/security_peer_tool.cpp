// Peer-check tool: reads one request a line on stdin, answers one line on stdout (hexadecimal,
// "refus" when a decipherment is refused, or "erreur <message>"). Byte strings and numbers are
// hexadecimal; numbers are big-endian, 4k bytes for k limbs.
//   chiffrer|dechiffrer aes|3des <key> <iv|-> <data>     the factory's ciphers
//   capi aes|3des <key> <data>                           the zero-IV second implementation
//   empreinte md5|sha1|sha256|sha384 <data>
//   session <agreed key bytes> <data>                    the session cipher of a channel
//   rsa-chiffrer|rsa-dechiffrer <k> <e> <d|-> <n> <data>
//   puissance <k> <b> <e> <m>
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

// "-" stands for an empty byte string: main splits the request with empty parts skipped, so an
// empty argument could not be sent as such.
QByteArray Octets(const QString& AHexa)
{
    return AHexa == QLatin1String("-") ? QByteArray() : QByteArray::fromHex(AHexa.toLatin1());
}

// Gives a number of AK limbs, or an empty vector for "-", which is how an RSA request leaves d
// out. The length must match exactly because the copy fills the vector to its end: k = 2 asks for
// 8 bytes, that is 16 hexadecimal digits. A negative k matches no length, so it is refused before
// the vector is sized.
std::vector<uint32_t> Nombre(const QString& AHexa, int32_t AK)
{
    if (AHexa == QLatin1String("-")) return {};
    const QByteArray o = Octets(AHexa);
    if (o.size() != 4 * AK) throw Exception(QStringLiteral("nombre de %1 octets attendu").arg(4 * AK));
    std::vector<uint32_t> n(static_cast<size_t>(AK));
    std::memcpy(n.data(), o.constData(), size_t(o.size()));
    EntiersMultiPrecision::InverserOctets(n.data(), AK);
    return n;
}

// Takes its argument by value because the bytes are reversed in place; the caller's limbs stay as
// they were.
QByteArray OctetsDe(std::vector<uint32_t> ANombre)
{
    EntiersMultiPrecision::InverserOctets(ANombre.data(), int32_t(ANombre.size()));
    return QByteArray(reinterpret_cast<const char*>(ANombre.data()), qsizetype(ANombre.size() * 4));
}

TypeHandleAlgorithme Algorithme(const QString& ANom)
{
    if (ANom == QLatin1String("aes")) return PseudoHandlesBCrypt::AesCbc;
    if (ANom == QLatin1String("3des")) return PseudoHandlesBCrypt::DesTripleCbc;
    throw Exception(QStringLiteral("algorithme inconnu"));
}

// ARefus is set on success as well as on refusal. When it is true, main prints "refus" and ignores
// the bytes returned here.
QByteArray Dechiffrer(IChiffreur* AChiffreur, const QByteArray& AChiffre, bool& ARefus)
{
    QByteArray clair;
    ARefus = !AChiffreur->TryDechiffrer(AChiffre, clair);
    return clair;
}

// Past the end of the list, A.value(i) yields an empty string, so a request with too few words
// reaches the later checks instead of reading outside the list. ARefus is written by the two
// deciphering branches alone; for the other requests the caller must pass it in as false.
QByteArray Traiter(const QStringList& A, bool& ARefus)
{
    const QString& quoi = A.value(0);
    if (quoi == QLatin1String("chiffrer") || quoi == QLatin1String("dechiffrer")) {
        RefPtr<IChiffreur> c = CreerChiffreurSymetrique(Algorithme(A.value(1)), Octets(A.value(2)), Octets(A.value(3)));
        if (quoi == QLatin1String("chiffrer")) return c->Chiffrer(Octets(A.value(4)));
        return Dechiffrer(c.Get(), Octets(A.value(4)), ARefus);
    }
    if (quoi == QLatin1String("capi")) {
        RefPtr<IChiffreur> c(NewObject<TChiffreurSymetriqueCapi>(Algorithme(A.value(1)), Octets(A.value(2))));
        return c->Chiffrer(Octets(A.value(3)));
    }
    if (quoi == QLatin1String("empreinte")) {
        static const std::map<QString, std::pair<TypeHandleAlgorithme, int32_t>> algorithmes = {
            {QStringLiteral("md5"), {PseudoHandlesBCrypt::Md5, 16}},
            {QStringLiteral("sha1"), {PseudoHandlesBCrypt::Sha1, 20}},
            {QStringLiteral("sha256"), {PseudoHandlesBCrypt::Sha256, 32}},
            {QStringLiteral("sha384"), {PseudoHandlesBCrypt::Sha384, 48}},
        };
        // at() raises std::out_of_range for an unknown name, which main turns into an "erreur"
        // line. The size found beside the algorithm both allots the output buffer and is passed as
        // its length.
        const auto& [algorithme, taille] = algorithmes.at(A.value(1));
        QByteArray e(taille, '\0');
        CalculerEmpreinteOctets(algorithme, Octets(A.value(2)), e.data(), taille);
        return e;
    }
    if (quoi == QLatin1String("session")) return CreerChiffreurAESDepuisCle(Octets(A.value(1)))->Chiffrer(Octets(A.value(2)));
    if (quoi == QLatin1String("rsa-chiffrer") || quoi == QLatin1String("rsa-dechiffrer")) {
        const int32_t k = A.value(1).toInt();
        RefPtr<IChiffreur> c =
            CreerChiffreurEntiersRsa(Nombre(A.value(2), k), Nombre(A.value(3), k), Nombre(A.value(4), k), k);
        if (quoi == QLatin1String("rsa-chiffrer")) return c->Chiffrer(Octets(A.value(5)));
        return Dechiffrer(c.Get(), Octets(A.value(5)), ARefus);
    }
    if (quoi == QLatin1String("puissance")) {
        const int32_t k = A.value(1).toInt();
        const std::vector<uint32_t> b = Nombre(A.value(2), k), e = Nombre(A.value(3), k), m = Nombre(A.value(4), k);
        // A remainder is smaller than its modulus, so k limbs are enough for the result.
        std::vector<uint32_t> r(static_cast<size_t>(k));
        EntiersMultiPrecision::PuissanceModulaire(r.data(), b.data(), e.data(), m.data(), k);
        return OctetsDe(r);
    }
    throw Exception(QStringLiteral("requête inconnue"));
}

} // namespace

// An exception costs its own request one "erreur" line and the loop goes on; the tool stops at the
// end of the input.
int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        try {
            // Declared inside the loop so that one refusal does not carry over to the next
            // request.
            bool refus = false;
            const QByteArray r = Traiter(QString::fromStdString(ligne).split(QLatin1Char(' '), Qt::SkipEmptyParts), refus);
            std::cout << (refus ? std::string("refus") : r.toHex().toStdString()) << '\n';
        } catch (const std::exception& e) {
            std::cout << "erreur " << TexteException(e).toStdString() << '\n';
        }
        // Each answer is flushed because the program at the other end may wait for it before
        // sending its next request.
        std::cout.flush();
    }
    return 0;
}
