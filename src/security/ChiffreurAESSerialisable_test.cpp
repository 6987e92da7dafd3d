#include "core/Exception.h"
#include "security/Brouilleur.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ConstantesSecurite.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include "serialisation/BinaryFormatter.h"
#include <gtest/gtest.h>

namespace {

QByteArray Masquer(const QByteArray& AOctets)
{
    QByteArray o = AOctets;
    for (char& c : o) c = char(uint8_t(c) ^ ConstantesSecurite::MasqueCleSerialisee);
    return o;
}

// What another process sends: the class name, then the masked key and IV.
QByteArray ObjetEnvoye(const QByteArray& ACle, const QByteArray& AVecteur)
{
    TBinaryFormatter f;
    f.EcrireString(QStringLiteral("TCHIFFREURAESSERIALISABLE"));
    f.EcrireBytes(Masquer(ACle));
    f.EcrireBytes(Masquer(AVecteur));
    return static_cast<TMemoryStream*>(f.GetFlux())->Bytes();
}

RefPtr<IChiffreur> Recevoir(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux);
    return f.DeserialiserInterfaceDe<IChiffreur>(TFSTout::Classe());
}

class ChiffreurAESSerialisable : public ::testing::Test
{
protected:
    void SetUp() override { DeclarerClassesSecurite(); }
};

} // namespace

TEST_F(ChiffreurAESSerialisable, ReceivedCipherWorksAndTravelsOnUnchanged)
{
    const QByteArray cle("0123456789abcdef0123456789abcdef");
    for (const QByteArray& vecteur : {QByteArray("fedcba9876543210"), QByteArray()}) {
        const QByteArray envoye = ObjetEnvoye(cle, vecteur);
        RefPtr<IChiffreur> recu = Recevoir(envoye);
        ASSERT_TRUE(recu);
        EXPECT_TRUE(recu->PeutDechiffrer());
        RefPtr<IChiffreur> reference = CreerChiffreurAESCBC(cle, vecteur);
        const QByteArray message("un message de l'autre processus");
        EXPECT_EQ(recu->Dechiffrer(reference->Chiffrer(message)), message);
        EXPECT_EQ(recu->Chiffrer(message), reference->Chiffrer(message));

        // sent on again: the same bytes, and a cipher that reads what the first one wrote
        TBinaryFormatter f;
        f.SerialiserInterface(recu.Get(), TFSTout::Classe());
        const QByteArray renvoye = static_cast<TMemoryStream*>(f.GetFlux())->Bytes();
        EXPECT_EQ(renvoye, envoye);
        EXPECT_EQ(Recevoir(renvoye)->Dechiffrer(recu->Chiffrer(message)), message);

        // its copy for another thread: the same bytes both ways
        RefPtr<IChiffreur> copie = recu->Dupliquer();
        ASSERT_TRUE(copie);
        EXPECT_EQ(copie->Dechiffrer(reference->Chiffrer(message)), message);
        EXPECT_EQ(copie->Chiffrer(message), reference->Chiffrer(message));

        // several messages at once, as the journal enciphers its records
        const QByteArray autre(100, 'z');
        QByteArray sorties[2] = {QByteArray(reference->TailleChiffree(int32_t(message.size())), '\0'),
                                 QByteArray(reference->TailleChiffree(int32_t(autre.size())), '\0')};
        const TMessageAChiffrer messages[2] = {{message.constData(), int32_t(message.size()), sorties[0].data()},
                                               {autre.constData(), int32_t(autre.size()), sorties[1].data()}};
        recu->ChiffrerPlusieursVers(messages, 2);
        EXPECT_EQ(sorties[0], reference->Chiffrer(message));
        EXPECT_EQ(sorties[1], reference->Chiffrer(autre));
    }
}

TEST_F(ChiffreurAESSerialisable, RefusedKeyAndUnreadObject)
{
    EXPECT_THROW(Recevoir(ObjetEnvoye(QByteArray(20, 'k'), {})), Exception);
    EXPECT_THROW(Recevoir(ObjetEnvoye(QByteArray(16, 'k'), QByteArray(8, 'v'))), EExceptionChiffrement);
    EXPECT_THROW(Recevoir(ObjetEnvoye(QByteArray(16, 'k'), {}).left(30)), Exception);

    RefPtr<TChiffreurAESSerialisable> vide(NewObject<TChiffreurAESSerialisable>());
    EXPECT_THROW(vide->Chiffrer("x"), EExceptionChiffrement);
    EXPECT_THROW(vide->Dechiffrer("x"), EExceptionChiffrement);
    char piece[16];
    const TMessageAChiffrer message{"x", 1, piece};
    EXPECT_THROW(vide->ChiffrerPlusieursVers(&message, 1), EExceptionChiffrement);
    QByteArray sortie;
    EXPECT_FALSE(vide->TryDechiffrer(QByteArray(16, 'x'), sortie));
    EXPECT_FALSE(vide->PeutDechiffrer());
    EXPECT_FALSE(vide->DechiffrementEgal("x", QByteArray(16, 'x')));
    EXPECT_FALSE(vide->Dupliquer());
}

TEST_F(ChiffreurAESSerialisable, ConnectionAndSessionCiphers)
{
    const QByteArray message("ouverture de la connexion");
    EXPECT_EQ(CleConnexion().size(), 16);
    EXPECT_EQ(CreerChiffreurConnexion()->Chiffrer(message), CreerChiffreurConnexion()->Chiffrer(message));
    EXPECT_EQ(CreerChiffreurConnexion()->Chiffrer(message),
              CreerChiffreurAESCBC(CleConnexion(), QByteArray(16, '\0'))->Chiffrer(message));

    EXPECT_FALSE(CreerChiffreurAESDepuisCle({}));
    const QByteArray convenue("octets convenus par les deux bouts");
    EXPECT_EQ(CreerChiffreurAESDepuisCle(convenue)->Chiffrer(message),
              CreerChiffreurAESDepuisSecret(convenue)->Chiffrer(message));
}

// The connection key is a setting: the built-in value by default, another for the whole process
// once set, stored scrambled.
TEST_F(ChiffreurAESSerialisable, ConnectionKeyIsASetting)
{
    struct Retablir
    {
        ~Retablir() { DefinirCleConnexion({}); }
    } retablir;
    const auto& d = ConstantesSecurite::CleConnexionDefaut;
    const QByteArray parDefaut(reinterpret_cast<const char*>(d.data()), qsizetype(d.size()));
    EXPECT_EQ(CleConnexion(), parDefaut);
    const QByteArray message("ouverture de la connexion");
    const QByteArray avecDefaut = CreerChiffreurConnexion()->Chiffrer(message);

    const QByteArray autre("une autre cle !!");
    ASSERT_EQ(autre.size(), 16);
    DefinirCleConnexion(autre);
    EXPECT_EQ(CleConnexion(), autre);
    EXPECT_EQ(CreerChiffreurConnexion()->Chiffrer(message), CreerChiffreurAESCBC(autre, {})->Chiffrer(message));

    const QString stockee = CleConnexionStockee();
    EXPECT_EQ(stockee.indexOf(QString::fromLatin1(autre.toHex()), 0, Qt::CaseInsensitive), -1) << "clé en clair";
    DefinirCleConnexion({});
    EXPECT_EQ(CreerChiffreurConnexion()->Chiffrer(message), avecDefaut);
    AffecterCleConnexionStockee(stockee);
    EXPECT_EQ(CleConnexion(), autre);

    // a refused value changes nothing
    EXPECT_THROW(DefinirCleConnexion(QByteArray(24, 'k')), EExceptionChiffrement);
    EXPECT_THROW(AffecterCleConnexionStockee(stockee.left(stockee.size() - 1)), EConvertError);
    EXPECT_THROW(AffecterCleConnexionStockee(QStringLiteral("00112233")), Exception);
    EXPECT_THROW(AffecterCleConnexionStockee(QString::fromLatin1(BrouillerOctets({}).toHex())), EExceptionChiffrement);
    EXPECT_EQ(CleConnexion(), autre);
}
