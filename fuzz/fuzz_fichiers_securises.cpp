// Arbitrary bytes read as a secured data file. The first byte picks the form: the whole file as
// it comes, or the rest as the enciphered content of a version 2 file whose RSA block is already
// in the reader's cache (the fuzzer cannot forge an RSA block: this reaches the content's
// deciphering, inflation and checks).
#include "core/Exception.h"
#include "security/FabriqueChiffreurs.h"
#include "security/FluxSecuriseFormatBinaire.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

QByteArray Le32(int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }
QByteArray Le64(int64_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 8); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    static TCacheChiffreur cache;
    static const TypeEmpreinteSha256 empreinteConnue{};
    static const RefPtr<IChiffreur> aes = CreerChiffreurAESCBC(QByteArray(16, 'k'), QByteArray(16, 'v'));
    static const bool pret = [] {
        cache.AjouterChiffreur(empreinteConnue, aes.Get());
        return true;
    }();
    (void)pret;
    const auto lecteur = TFluxSecuriseDechiffrement::CreateChiffreurVelloria(&cache, 1);
    const QByteArray reste(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    QByteArray fichier;
    if (AData[0] & 1) {
        // the announced size comes from the first bytes, the flags from the selector
        int64_t taille = 0;
        if (reste.size() >= 2) std::memcpy(&taille, reste.constData(), 2);
        fichier = Le32(0x42465346) + Le32(2) + QByteArray(48, '\0') + QByteArray(1, char((AData[0] >> 1) & 1)) + Le64(taille)
                  + Le64(0) + QByteArray(32, '\0') + Le32(256) + QByteArray(256, 'r') + Le32(int32_t(reste.size()))
                  + ((AData[0] & 4) ? aes->Chiffrer(reste) : reste);
    } else fichier = reste;
    try {
        (void)lecteur->DechiffrerDepuisOctets(fichier);
    } catch (const std::exception&) {
    }
    return 0;
}
