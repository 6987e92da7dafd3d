#pragma once
// The ciphers of the communication channels: an AES cipher whose key and IV travel with it in a
// serialised call, the connection cipher every channel computes alone, and the session cipher
// built from key bytes both ends agreed on.
#include "security/Chiffreur.h"
#include "serialisation/ObjetSerialisable.h"
#include <QByteArray>

// An AES-CBC cipher received from another process. Key and IV are stored masked (each byte
// XOR-ed with one mask byte shared by every process); the cipher is built when the object is
// read, and every IChiffreur operation goes to it.
class TChiffreurAESSerialisable : public TAvecInterfaces<TObjetSerialisable, IChiffreur>
{
    VW_OBJET_SERIALISABLE(TChiffreurAESSerialisable, TObjetSerialisable)
public:
    explicit TChiffreurAESSerialisable(bool ALiberationAuto = true) : inherited(ALiberationAuto) {}

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // A key of a length AES refuses raises here.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // Before a read there is no cipher: the operations raise "Échec de l'opération de chiffrement"
    // and the Try forms answer false.
    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override;
    QByteArray Chiffrer(const QByteArray& ASource) override;
    bool PeutDechiffrer() override;
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override;
    bool TryDechiffrer(const QByteArray& ASource, QByteArray& ASortie) override;
    QByteArray DechiffrerTampon(const void* ASource, int32_t ALongueur) override;
    QByteArray Dechiffrer(const QByteArray& ASource) override;
    bool DechiffrementEgal(const QByteArray& AClair, const QByteArray& AChiffre) override;
    bool VerifierDechiffrement(const QByteArray& AClair, const QByteArray& AChiffre) override;

private:
    IChiffreur* Interne() const;

    QByteArray         FCleStockee;       // masked
    QByteArray         FVecteurStocke;    // masked; may be empty
    RefPtr<IChiffreur> FChiffreurInterne;
};

// The connection key: today the built-in default of ConstantesSecurite.h, the one place to
// read it from once it is a setting.
QByteArray CleConnexion();
// AES-128-CBC with the connection key and a zero IV: the same bytes at both ends of a channel.
RefPtr<IChiffreur> CreerChiffreurConnexion();
// The session cipher of agreed key bytes (CreerChiffreurAESDepuisSecret); none for no bytes.
RefPtr<IChiffreur> CreerChiffreurAESDepuisCle(const QByteArray& ACle);

// Declares the classes of the security layer that cross process boundaries.
void DeclarerClassesSecurite();
