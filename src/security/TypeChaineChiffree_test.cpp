/*
 * Exercises enciphered strings with a real AES cipher, both through the free functions and through
 * the typed wrappers with their provider. The fixture supplies one cipher and a provider built on
 * it, and fixes the locale since comparisons depend on it. The tests cover reading back, ordering,
 * empty values, failures, and the work buffer that successive decipherings on a thread share.
 */
#include "core/Exception.h"
#include "core/containers/CollationService.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include "security/TypeChaineChiffree.h"
#include <gtest/gtest.h>

namespace {

// Supplies the one thing the abstract comparer lacks, its cipher, so that Compare can be called
// without a record table.
class TComparateurEssai : public TComparateurChaineChiffree_
{
public:
    explicit TComparateurEssai(RefPtr<IChiffreur> AChiffreur) : FChiffreur(std::move(AChiffreur)) {}
    RefPtr<IChiffreur> GetChiffreur() const override { return FChiffreur; }

private:
    RefPtr<IChiffreur> FChiffreur;
};

class ChaineChiffree : public ::testing::Test
{
protected:
    // Comparison follows the user's locale, so it is fixed for the expected orders to hold on any
    // machine, and reset in TearDown.
    void SetUp() override { DefinirLocaleUtilisateur(QStringLiteral("fr_FR")); }
    void TearDown() override { DefinirLocaleUtilisateur(QString()); }

    RefPtr<IChiffreur> FChiffreur = CreerChiffreurAESDepuisChaine(QStringLiteral("secret de la base"));
    // Built from FChiffreur, so it must stay declared after it: members are initialised in
    // declaration order.
    RefPtr<IFournisseurChiffreurs> FFournisseur{NewObject<TFournisseurChiffreurNormale>(FChiffreur)};
};

} // namespace

TEST_F(ChaineChiffree, EncipheredTextsReadBackAndCompare)
{
    const TypeChaineChiffree a = TypeChaineChiffree::CreateEnClair(QStringLiteral("  Rue de l'Église "), FFournisseur.Get());
    const TypeChaineChiffree b = TypeChaineChiffree::CreateEnClair(QStringLiteral("Rue de l'Église"), FFournisseur.Get());
    EXPECT_EQ(a.EnClair(FFournisseur.Get()), QStringLiteral("Rue de l'Église"));
    // The texts are equal once trimmed, so only the random prefix can make the bytes differ.
    // Equality must then come from deciphering, as the next check shows.
    EXPECT_NE(a.FValeurChiffree, b.FValeurChiffree) << "4 octets aléatoires devant le texte";
    EXPECT_EQ(a.Comparer(b, FFournisseur.Get()), 0);
    const TypeChaineChiffree haut = TypeChaineChiffree::CreateEnClair(QStringLiteral("RUE DE L'ÉGLISE"), FFournisseur.Get());
    EXPECT_EQ(a.Comparer(haut, FFournisseur.Get()), 0);
    // Starts at a value no equal comparison gives, so the check for 0 proves that Differe wrote
    // its result.
    int32_t r = 99;
    EXPECT_FALSE(a.Differe(haut, FFournisseur.Get(), r));
    EXPECT_EQ(r, 0);
    const TypeChaineChiffree autre = TypeChaineChiffree::CreateEnClair(QStringLiteral("Rue des Lilas"), FFournisseur.Get());
    EXPECT_TRUE(a.Differe(autre, FFournisseur.Get(), r));
    // The texts part after "Rue de", where a space meets an s, and the space sorts first.
    EXPECT_LT(r, 0);

    TComparateurEssai comparateur(FChiffreur);
    EXPECT_EQ(comparateur.Compare(a, haut), 0);
    EXPECT_GT(comparateur.Compare(autre, a), 0);
    const TypeChaineChiffree partage = TypeChaineChiffree::CreateValChiffree(a.FValeurChiffree);
    // Equal pointers show that the array is shared and not copied; ComparerTextesChiffres answers
    // 0 for such a pair without deciphering.
    EXPECT_EQ(partage.FValeurChiffree.constData(), a.FValeurChiffree.constData());
}

TEST_F(ChaineChiffree, EmptyTextsAndFailures)
{
    // Blanks trim to nothing, and an empty text gives an empty array with no random prefix and no
    // call to the cipher.
    EXPECT_TRUE(ChiffrerTexteAvecChiffreur(QStringLiteral(" \t "), FChiffreur.Get()).isEmpty());
    EXPECT_EQ(DechiffrerTexteAvecChiffreur({}, FChiffreur.Get()), QString());
    EXPECT_TRUE(TypeChaineChiffree::CreateEnClair(QString(), FFournisseur.Get()).FValeurChiffree.isEmpty());

    // A second cipher with another secret stands for a value written under a key the provider does
    // not have.
    RefPtr<IChiffreur> etranger = CreerChiffreurAESDepuisChaine(QStringLiteral("autre secret"));
    const QByteArray chiffre = ChiffrerTexteAvecChiffreur(QStringLiteral("adresse"), etranger.Get());
    try {
        TypeChaineChiffree::CreateValChiffree(chiffre).EnClair(FFournisseur.Get());
        // one key in 256 unpads by chance: never to the text
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    }
    // fewer clear bytes than the random prefix: a damaged value
    EXPECT_THROW(DechiffrerTexteAvecChiffreur(FChiffreur->Chiffrer("abc"), FChiffreur.Get()), EExceptionChiffrement);
    try {
        // This provider has no sensitive cipher: it raises while being asked for one, before any
        // text is enciphered. The exception is a plain Exception, not the cipher's own kind.
        TypeChaineChiffreeSensible::CreateEnClair(QStringLiteral("x"), FFournisseur.Get());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Appel hors de propos"));
    }
}

// Texts deciphered one after another (a list read or sorted) each give their own text, whatever
// the length of the one before; a cipher that cannot decipher still raises as it raises.
TEST_F(ChaineChiffree, TextsDecipheredOneAfterAnotherEachGiveTheirOwn)
{
    // Long and short texts alternate so that bytes left in the shared work buffer, or a stale
    // length, would show in the next result. The empty one returns before the buffer is touched.
    const QString textes[] = {QStringLiteral("Une adresse assez longue pour tenir sur plusieurs blocs du chiffre"),
                              QStringLiteral("75005"), QStringLiteral("é"), QString(),
                              QStringLiteral("Une autre adresse, plus longue encore que la première de cette liste"),
                              QStringLiteral("69001")};
    QList<QByteArray> chiffres;
    for (const QString& t : textes) chiffres << ChiffrerTexteAvecChiffreur(t, FChiffreur.Get());
    // The second round starts with the buffer as the last short text left it, and goes back to a
    // long one.
    for (int tour = 0; tour < 2; ++tour)
        for (qsizetype i = 0; i < chiffres.size(); ++i)
            EXPECT_EQ(DechiffrerTexteAvecChiffreur(chiffres[i], FChiffreur.Get()), textes[i]) << tour << " " << i;
    // in the middle of them, a damaged value and a cipher without its key raise, and change nothing after
    EXPECT_THROW(DechiffrerTexteAvecChiffreur(chiffres[0].left(chiffres[0].size() - 1), FChiffreur.Get()), EExceptionChiffrement);
    // A cipher created without a key must fail through the same exception as damaged bytes.
    const RefPtr<IChiffreur> sansCle(NewObject<TChiffreurAESSerialisable>());
    try {
        DechiffrerTexteAvecChiffreur(chiffres[1], sansCle.Get());
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    }
    // Read after both failures, this long text shows that they left nothing behind in the work
    // buffer.
    EXPECT_EQ(DechiffrerTexteAvecChiffreur(chiffres[4], FChiffreur.Get()), textes[4]);
}
