#include "security/SecretChiffrementAsym.h"
#include "core/Stream.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ConstantesSecurite.h"
#include "serialisation/BinaryFormatter.h"
#include <memory>
#include <openssl/crypto.h>

namespace {

QByteArray Masquer(const QByteArray& AOctets)
{
    QByteArray o(AOctets.constData(), AOctets.size());
    for (char& c : o) c = char(uint8_t(c) ^ ConstantesSecurite::MasqueCleSerialisee);
    return o;
}

} // namespace

RefPtr<IChiffreur> CreerChiffreurAESTransmissible(const QByteArray& ACle, const QByteArray& AVecteur)
{
    // built through its own reading, so that the stored form is the one that travels
    TMemoryStream flux;
    {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
            NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        f->EcrireBytes(Masquer(ACle));
        f->EcrireBytes(Masquer(AVecteur));
    }
    flux.SetPosition(0);
    const RefPtr<TChiffreurAESSerialisable> c(NewObject<TChiffreurAESSerialisable>());
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
        NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    c->Deserialiser(f.get(), nullptr);
    QByteArray octets = flux.Bytes();
    OPENSSL_cleanse(octets.data(), size_t(octets.size()));
    return RefPtr<IChiffreur>(c.Get());
}
