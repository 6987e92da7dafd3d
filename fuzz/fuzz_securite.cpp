// Arbitrary bytes given to every decoder of enciphered or scrambled values that come from files
// or peers: scrambled values and old fixed buffers, hexadecimal forms of logins, passwords and
// the connection key, RSA blocks, AES-CBC data, enciphered strings and serialised AES ciphers.
// The first byte picks the decoder.
#include "core/Exception.h"
#include "security/Brouilleur.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ChiffreurEntiersRsa.h"
#include "security/FabriqueChiffreurs.h"
#include "security/TypeChaineChiffree.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/BinaryFormatter.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A 128-bit key pair (k = 4), enough to exercise the arithmetic and the unpadding.
const uint32_t GModule[] = {0xB23A521Fu, 0x5AA5A68Fu, 0xD7F106F1u, 0xC519DCA3u};
const uint32_t GPublic[] = {0x00010001u, 0, 0, 0};
const uint32_t GPrive[] = {0x568E6281u, 0x25178DD8u, 0xBE7CAF55u, 0x2BB778C0u};

IChiffreur* Aes()
{
    static RefPtr<IChiffreur> c = CreerChiffreurAESCBC(QByteArray(16, 'k'), QByteArray(16, 'v'));
    return c.Get();
}

IChiffreur* Rsa()
{
    static RefPtr<IChiffreur> c = CreerChiffreurEntiersRsa(GPublic, GPrive, GModule, 4);
    return c.Get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    QByteArray sortie;
    QString texte;
    try {
        switch (AData[0] % 8) {
        case 0:
            TryDebrouillerOctets(octets, sortie);
            TryDebrouillerChaine(octets, texte);
            break;
        case 1: DechiffrerTamponEnChaine(octets.constData(), int32_t(octets.size())); break;
        case 2:
            try {
                AffecterCleConnexionStockee(QString::fromLatin1(octets));
            } catch (const std::exception&) {
            }
            DefinirCleConnexion({});
            TypeLoginChiffre::CreateHexa(QString::fromLatin1(octets)).EnClair();
            break;
        case 3: {
            const TypeMotDePasseChiffre a = TypeMotDePasseChiffre::CreateHexa(QString::fromLatin1(octets));
            a.MemeValeurQue(TypeMotDePasseChiffre::Create(QStringLiteral("mot de passe")));
            break;
        }
        case 4:
            if (octets.size() >= qsizetype(sizeof(TypeLoginChiffreV1))) {
                TypeLoginChiffreV1 v1;
                std::memcpy(&v1, octets.constData(), sizeof v1);
                TypeLoginChiffre(v1).EnClair();
            }
            break;
        case 5:
            Rsa()->TryDechiffrer(octets, sortie);
            Aes()->TryDechiffrer(octets, sortie);
            break;
        case 6: DechiffrerTexteAvecChiffreur(octets, Aes()); break;
        case 7: {
            DeclarerClassesSecurite();
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux);
            if (RefPtr<IChiffreur> c = f.DeserialiserInterfaceDe<IChiffreur>(TFSTout::Classe())) c->TryDechiffrer(octets, sortie);
            break;
        }
        }
    } catch (const std::exception&) {
        // refused input: a clear error, never a crash
    }
    return 0;
}
