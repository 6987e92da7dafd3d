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
    void ChiffrerEnPlace(QByteArray& ABloc) override;
    int32_t TailleChiffree(int32_t ALongueur) override;
    void ChiffrerVers(const void* ASource, int32_t ALongueur, char* ADestination) override;
    void ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre) override;
    bool PeutDechiffrer() override;
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override;
    bool TryDechiffrer(const QByteArray& ASource, QByteArray& ASortie) override;
    bool TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut) override;
    QByteArray DechiffrerTampon(const void* ASource, int32_t ALongueur) override;
    QByteArray Dechiffrer(const QByteArray& ASource) override;
    bool DechiffrementEgal(const QByteArray& AClair, const QByteArray& AChiffre) override;
    bool VerifierDechiffrement(const QByteArray& AClair, const QByteArray& AChiffre) override;
    // The built cipher's own copy (nil before a read): what every operation here goes to.
    RefPtr<IChiffreur> Dupliquer() override;

private:
    IChiffreur* Interne() const;

    QByteArray         FCleStockee;       // masked
    QByteArray         FVecteurStocke;    // masked; may be empty
    RefPtr<IChiffreur> FChiffreurInterne;
};

// The connection key is a setting, the same in every process of the system: the built-in value
// of ConstantesSecurite.h until the application's parameter files give another. Read it here only.
QByteArray CleConnexion();
// Sets it for the whole process; an empty array restores the built-in value. A key of another
// length than 16 bytes raises "Échec de l'opération de chiffrement" and changes nothing.
void DefinirCleConnexion(const QByteArray& ACle);
// Its form in the parameter files: the scrambled key in hexadecimal, never the clear bytes (the
// file itself is written owner-only, FichierProtege.h).
QString CleConnexionStockee();
// Reads that form; a text that is not one raises "Valeur héxadécimale incorrecte" or "Erreur de
// déchiffrement." and changes nothing.
void AffecterCleConnexionStockee(const QString& AValeur);
// AES-128-CBC with the connection key and a zero IV: the same bytes at both ends of a channel.
RefPtr<IChiffreur> CreerChiffreurConnexion();
// The session cipher of agreed key bytes (CreerChiffreurAESDepuisSecret); none for no bytes.
RefPtr<IChiffreur> CreerChiffreurAESDepuisCle(const QByteArray& ACle);

// Declares the classes of the security layer that cross process boundaries.
void DeclarerClassesSecurite();
