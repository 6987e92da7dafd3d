/*
 * Checks scrambled logins and passwords from creation to remote transport: trimming, comparison
 * modes, the hexadecimal form, conversion of the two older forms and serialisation as a record.
 * Values are mostly judged by their clear text or by comparison, because scrambling the same text
 * twice gives different bytes. The fixture fixes the locale that login comparison uses, and a
 * helper rebuilds the oldest buffers.
 */
#include "core/Exception.h"
#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "security/Brouilleur.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/BinaryFormatter.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// An old fixed buffer as earlier versions stored it.
template <typename V1>
V1 AncienneForme(const QString& ATexte)
{
    V1 v{};
    auto* o = reinterpret_cast<uint8_t*>(v.Mots);
    const uint8_t entete[4] = {0x11, 0x22, 0x33, 0x44};
    std::memcpy(o, entete, 4);
    // The room after the 4-byte header is 64 bytes for a login and 24 for a password, that is 32
    // or 12 UTF-16 characters. Zeros fill what the text leaves free, and the text must not be
    // longer than that room.
    QByteArray clair(int(sizeof v.Mots) - 4, '\0');
    std::memcpy(clair.data(), ATexte.utf16(), size_t(ATexte.size()) * 2);
    // The header written in clear at the front is also the one the transformation works with, so
    // the two must be the same 4 bytes for the buffer to read back.
    TransformerMots(clair.constData(), o + 4, int32_t(clair.size()), entete);
    return v;
}

// Fixes the user's locale for the login orders and equalities expected below, and resets it after
// each test.
class LoginChiffre : public ::testing::Test
{
protected:
    void SetUp() override { DefinirLocaleUtilisateur(QStringLiteral("fr_FR")); }
    void TearDown() override { DefinirLocaleUtilisateur(QString()); }
};

} // namespace

TEST_F(LoginChiffre, LoginsTrimAndIgnoreCasePasswordsDoNot)
{
    const TypeLoginChiffre login = TypeLoginChiffre::Create(QStringLiteral("  Dupont \t"));
    EXPECT_EQ(login.EnClair(), QStringLiteral("Dupont"));
    EXPECT_TRUE(login.MemeValeurQue(TypeLoginChiffre::Create(QStringLiteral("DUPONT"))));
    EXPECT_FALSE(login.MemeValeurQue(TypeLoginChiffre::Create(QStringLiteral("Dupond"))));

    // Passwords are trimmed like logins, but their default mode is 0, so case counts.
    const TypeMotDePasseChiffre mdp = TypeMotDePasseChiffre::Create(QStringLiteral(" Secret1 "));
    EXPECT_EQ(mdp.EnClair(), QStringLiteral("Secret1"));
    EXPECT_FALSE(mdp.MemeValeurQue(TypeMotDePasseChiffre::Create(QStringLiteral("SECRET1"))));
    EXPECT_TRUE(mdp.MemeValeurQue(TypeMotDePasseChiffre::Create(QStringLiteral("Secret1"))));

    // two scramblings of one login: other bytes, the same value
    const TypeLoginChiffre encore = TypeLoginChiffre::Create(QStringLiteral("Dupont"));
    // Different bytes for one login mean that FValeurChiffree cannot be compared directly;
    // Comparer has to be used.
    EXPECT_NE(encore.FValeurChiffree, login.FValeurChiffree);
    EXPECT_EQ(encore.Comparer(login), 0);

    const TypeLoginChiffre copie = login.Dupliquer();
    EXPECT_EQ(copie.FValeurChiffree, login.FValeurChiffree);
    // Equal content at another address: Dupliquer made its own copy, where a plain copy of the
    // array would share it.
    EXPECT_NE(copie.FValeurChiffree.constData(), login.FValeurChiffree.constData());
    EXPECT_EQ(copie.FModeComparaison, login.FModeComparaison);
}

TEST_F(LoginChiffre, HexadecimalForms)
{
    const TypeLoginChiffre login = TypeLoginChiffre::Create(QStringLiteral("élève"));
    const TypeMotDePasseChiffre mdp = TypeMotDePasseChiffre::Create(QStringLiteral("élève"));
    const QString hLogin = login.EnHexa();
    const QString hMdp = mdp.EnHexa();
    // Ignoring case has storage code 1, written low byte first as 01 00 00 00; a password's mode 0
    // gives only zeros.
    EXPECT_TRUE(hLogin.endsWith(QStringLiteral("01000000"))) << hLogin.toStdString();
    EXPECT_TRUE(hMdp.endsWith(QStringLiteral("00000000"))) << hMdp.toStdString();
    // Two digits for each scrambled byte, then the 8 of the code.
    EXPECT_EQ(hLogin.size(), 2 * login.FValeurChiffree.size() + 8);
    EXPECT_EQ(hLogin, hLogin.toUpper());

    const TypeLoginChiffre relu = TypeLoginChiffre::CreateHexa(hLogin);
    EXPECT_EQ(relu.FValeurChiffree, login.FValeurChiffree);
    EXPECT_EQ(relu.FModeComparaison, login.FModeComparaison);
    EXPECT_TRUE(relu.MemeValeurQue(login));
    TypeMotDePasseChiffre mdpRelu;
    // EnHexa writes upper case, but lower-case digits are read as well.
    mdpRelu.AffecterHexa(hMdp.toLower());
    EXPECT_EQ(mdpRelu.FModeComparaison, 0);
    EXPECT_EQ(mdpRelu.EnClair(), QStringLiteral("élève"));

    // In turn: nothing at all, 7 digits where the code needs 8, an odd number of digits once the
    // first is dropped, a letter that is not hexadecimal in the value, and another in the code.
    const QString refuses[] = {QString(), QStringLiteral("0100000"), hLogin.mid(1), hLogin.left(10) + "G" + hLogin.mid(11),
                               hLogin.left(hLogin.size() - 1) + "x"};
    for (const QString& r : refuses) {
        try {
            TypeLoginChiffre::CreateHexa(r);
            ADD_FAILURE() << r.toStdString();
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Valeur héxadécimale incorrecte")) << r.toStdString();
        }
    }
    // a well-formed text whose value is damaged reads, and refuses to give its text
    const TypeLoginChiffre abime = TypeLoginChiffre::CreateHexa(QStringLiteral("00112233") + "01000000");
    try {
        abime.EnClair();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de déchiffrement."));
    }
    // Comparing needs the clear text of both values, so a damaged one raises here too and does not
    // merely count as different.
    EXPECT_THROW(abime.Comparer(login), Exception);
}

TEST_F(LoginChiffre, OlderFormsConvert)
{
    // The sizes are part of the stored format: 4 + 32 × 2 = 68 bytes for a login and 4 + 12 × 2 =
    // 28 for a password.
    static_assert(sizeof(TypeLoginChiffreV1) == 68 && sizeof(TypeMotDePasseChiffreV1) == 28);
    const TypeLoginChiffre login(AncienneForme<TypeLoginChiffreV1>(QStringLiteral(" Martin ")));
    EXPECT_EQ(login.EnClair(), QStringLiteral("Martin"));
    EXPECT_TRUE(login.MemeValeurQue(TypeLoginChiffre::Create(QStringLiteral("MARTIN"))));
    // a password of the old form compares ignoring case
    const TypeMotDePasseChiffre mdp(AncienneForme<TypeMotDePasseChiffreV1>(QStringLiteral("Secret")));
    EXPECT_EQ(mdp.EnClair(), QStringLiteral("Secret"));
    // The new password's mode is 0, yet the union with the old one's mode ignores case for the
    // pair.
    EXPECT_TRUE(mdp.MemeValeurQue(TypeMotDePasseChiffre::Create(QStringLiteral("SECRET"))));
    EXPECT_TRUE(mdp.EnHexa().endsWith(QStringLiteral("01000000")));
    // a full buffer has no terminating zero: all 12 characters
    const TypeMotDePasseChiffre plein(AncienneForme<TypeMotDePasseChiffreV1>(QStringLiteral("douzecaract.")));
    EXPECT_EQ(plein.EnClair(), QStringLiteral("douzecaract."));

    // Code 3 holds two options, ignoring case (1) and ignoring accents (2), and both must come
    // through the conversion.
    const TypeLoginChiffreV2 v2{login.FValeurChiffree, 3};
    const TypeLoginChiffre depuisV2(v2);
    EXPECT_EQ(depuisV2.FValeurChiffree, login.FValeurChiffree);
    EXPECT_EQ(depuisV2.FModeComparaison, OptionsComparaison::IgnorerCasse | OptionsComparaison::IgnorerAccents);
    // These bytes came from a password that ignored case, but the code given with them is 0 and
    // that is what remains.
    EXPECT_TRUE(TypeMotDePasseChiffre(TypeMotDePasseChiffreV2{mdp.FValeurChiffree, 0}).EnHexa().endsWith("00000000"));
}

TEST_F(LoginChiffre, ComparisonModes)
{
    using namespace OptionsComparaison;
    auto l = [](const char* t) { return TypeLoginChiffre::Create(QString::fromUtf8(t)); };
    // the union of both modes applies
    TypeLoginChiffre accents = l("Hélène");
    // Set after creation, because Create gives the kind's default mode.
    accents.FModeComparaison = IgnorerCasse | IgnorerAccents;
    EXPECT_EQ(accents.Comparer(l("HELENE")), 0);
    EXPECT_EQ(l("HELENE").Comparer(accents), 0);
    // Both logins have the default mode here, which ignores case but not accents.
    EXPECT_NE(l("Hélène").Comparer(l("HELENE")), 0);
    // By character code, B (66) would come before a (97); the locale's order puts abel first.
    EXPECT_LT(l("abel").Comparer(l("Bernard")), 0);

    const uint16_t index = IgnorerCasse | IgnorerAccents;
    // The index order takes its options as a parameter, so accents are ignored although these
    // logins' own modes do not ask for it.
    EXPECT_EQ(TypeLoginChiffre::ComparerPourIndex(l("Édouard").FValeurChiffree, l("edouard").FValeurChiffree, index), 0);
    EXPECT_LT(TypeLoginChiffre::ComparerPourIndex(l("Émile").FValeurChiffree, l("Fanny").FValeurChiffree, index), 0);

    // passwords: exact text of the mode, whatever the locale finds equal
    TypeMotDePasseChiffre ancien = TypeMotDePasseChiffre::Create(QStringLiteral("secret"));
    // Gives the password the mode that one converted from the oldest form has.
    ancien.FModeComparaison = IgnorerCasse;
    EXPECT_TRUE(ancien.MemeValeurQue(TypeMotDePasseChiffre::Create(QStringLiteral("SeCrEt"))));
    // The three escaped bytes are U+200B, a zero-width space. Collation can ignore it, so a
    // password compared as logins are could match; the exact comparison must not.
    EXPECT_FALSE(ancien.MemeValeurQue(TypeMotDePasseChiffre::Create(QString::fromUtf8("SEC\xE2\x80\x8BRET"))));
    EXPECT_FALSE(TypeMotDePasseChiffre::Create(QStringLiteral("secret"))
                     .MemeValeurQue(TypeMotDePasseChiffre::Create(QStringLiteral("secrèt"))));
}

// As a parameter of a remote call: the record's fields, still scrambled, and the same value back.
TEST_F(LoginChiffre, TravelsScrambledAsARecord)
{
    const TypeLoginChiffre login = TypeLoginChiffre::Create(QStringLiteral("Durand"));
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeLoginChiffre>::Creer();
    TBinaryFormatter ecriture;
    // A container carries the parameter's value between the caller and the formatter. The
    // serialiser that creates it also frees it, once in the writing half and once in the reading
    // half.
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("login"));
    s->CopierValeur(&login, c->AdresseValeur(), false);
    s->EcrireValeur(c, &ecriture, TFSTout::Classe(), false);
    s->LibererConteneur(c, false);
    // The cast relies on a formatter built without a stream writing into a TMemoryStream. The
    // bytes are copied out here and serve as input for the reading half.
    const QByteArray octets = static_cast<TMemoryStream*>(ecriture.GetFlux())->Bytes();
    // Finding the scrambled bytes in one piece shows that the field is sent as stored; the clear
    // name, which is plain ASCII, must not appear.
    EXPECT_NE(octets.indexOf(login.FValeurChiffree), -1);
    EXPECT_EQ(octets.indexOf("Durand"), -1);

    TBytesStream flux(octets);
    TBinaryFormatter lecture(QStringConverter::Utf8, &flux);
    // A new container is used, so the value read back can only come from the stream.
    c = s->CreerConteneur(QStringLiteral("login"));
    s->LireValeur(c, &lecture, TFSTout::Classe(), false);
    TypeLoginChiffre relu;
    s->CopierValeur(c->AdresseValeur(), &relu, false);
    s->LibererConteneur(c, false);
    EXPECT_EQ(relu.FValeurChiffree, login.FValeurChiffree);
    EXPECT_EQ(relu.FModeComparaison, login.FModeComparaison);
    EXPECT_EQ(relu.EnClair(), QStringLiteral("Durand"));
}
