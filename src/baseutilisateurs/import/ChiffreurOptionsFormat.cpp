/*
 * Encrypts option values under the user's key and decrypts both these and the older ones. A new
 * value is laid out as mark, IV and ciphertext, and decryption chooses key and IV by looking for
 * that mark. Cle serves both directions: it loads or creates the key at first need, then keeps it
 * in FCle. A failed decryption comes back as false with an empty output, whereas encryption lets
 * exceptions through.
 */
#include "baseutilisateurs/import/ChiffreurOptionsFormat.h"
#include "core/system/Registre.h"
#include "security/FabriqueChiffreurs.h"
#include "security/FichierProtege.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <openssl/crypto.h>

namespace {

// Cle compares a key file with this size, so changing it would set every existing key file aside
// and leave the values written under those keys unreadable.
constexpr int32_t TailleCle = 32;
constexpr int32_t TailleVecteur = 16;
// In front of every new value: 4 + 16 + 16k bytes, which no older value (16k bytes) can be.
constexpr char Marque[] = {'V', 'W', 'O', '1'};
constexpr int32_t TailleMarque = int32_t(sizeof Marque);

// The key older versions built in: only ever used to read their values.
QByteArray CleAncienne()
{
    static const unsigned char c[16] = {0x3B, 0x91, 0x5E, 0x07, 0xC4, 0x2A, 0x68, 0xF1,
                                        0x0D, 0xB7, 0x53, 0x9C, 0xE2, 0x46, 0x1F, 0x8A};
    return QByteArray(reinterpret_cast<const char*>(c), sizeof c);
}

} // namespace

TChiffreurOptionsFormat::TChiffreurOptionsFormat(const QString& AFichierCle) : FFichierCle(AFichierCle) {}

QString TChiffreurOptionsFormat::CheminCleUtilisateur()
{
    return QFileInfo(CheminRegistreUtilisateur()).absolutePath() + QStringLiteral("/cle-options-import.bin");
}

QByteArray TChiffreurOptionsFormat::ChiffrerAncienFormat(const QByteArray& AClair)
{
    return CreerChiffreurAESCBC(CleAncienne(), QByteArray())->Chiffrer(AClair);
}

const QByteArray& TChiffreurOptionsFormat::Cle()
{
    if (!FCle.isEmpty()) return FCle;
    QFile f(FFichierCle);
    if (f.exists()) {
        // a key others could read is no longer the user's alone: tighten it before use
        constexpr QFileDevice::Permissions autres = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if (f.permissions() & autres) f.setPermissions(PermissionsFichierProtege);
        if (f.open(QIODevice::ReadOnly)) {
            // Asks for one byte too many, so that a longer file comes back as 33 bytes and is
            // refused instead of being cut to a plausible key.
            QByteArray cle = f.read(TailleCle + 1);
            f.close();
            if (cle.size() == TailleCle) return FCle = cle;
        }
        // unreadable or damaged: kept aside, never overwritten
        const QString aCote = FFichierCle + QStringLiteral(".illisible");
        // QFile::rename does not replace an existing file, so an earlier set-aside copy has to go
        // first.
        QFile::remove(aCote);
        QFile::rename(FFichierCle, aCote);
    }
    QDir().mkpath(QFileInfo(FFichierCle).absolutePath());
    QByteArray cle = OctetsAleatoires(TailleCle);
    // Written before it is cached: if this raises, FCle stays empty and no value is encrypted
    // under a key that was never stored.
    EcrireFichierProtege(FFichierCle, cle);
    return FCle = cle;
}

QByteArray TChiffreurOptionsFormat::ChiffrerTampon(const void* ASource, int32_t ALongueur)
{
    const QByteArray vecteur = OctetsAleatoires(TailleVecteur);
    // The IV travels in clear ahead of the ciphertext, since decryption needs it. A 20-byte text,
    // padded to 32, gives 4 + 16 + 32 = 52 bytes.
    QByteArray r(Marque, TailleMarque);
    r += vecteur;
    r += CreerChiffreurAESCBC(Cle(), vecteur)->ChiffrerTampon(ASource, ALongueur);
    return r;
}

bool TChiffreurOptionsFormat::TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie)
{
    ASortie.clear();
    if (ALongueur < 0 || (ALongueur > 0 && !ASource)) return false;
    const char* o = static_cast<const char*>(ASource);
    try {
        // The length is tested first, so that comparing the mark and copying the IV stay inside
        // the buffer.
        if (ALongueur >= TailleMarque + TailleVecteur && QByteArrayView(o, TailleMarque) == QByteArrayView(Marque, TailleMarque)) {
            const QByteArray vecteur(o + TailleMarque, TailleVecteur);
            return CreerChiffreurAESCBC(Cle(), vecteur)
                ->TryDechiffrerTampon(o + TailleMarque + TailleVecteur, ALongueur - TailleMarque - TailleVecteur, ASortie);
        }
        return CreerChiffreurAESCBC(CleAncienne(), QByteArray())->TryDechiffrerTampon(o, ALongueur, ASortie);
    } catch (const std::exception&) {
        ASortie.clear();
        return false;
    }
}
