#include "sessions/login/CalculsLoginVelloria.h"
#include "security/FabriqueChiffreurs.h"
#include <gtest/gtest.h>

namespace {

constexpr uint16_t Casse = 1u << 2;
constexpr uint16_t Accents = 1u << 4;

// Written out: the servers build the same texts on their side.
QString Cle(const QString& AMilieu)
{
    return u'$' + AMilieu + u'$';
}

QByteArray Chiffrer(const RefPtr<IChiffreur>& AChiffreur, const QByteArray& AClair)
{
    return AChiffreur->Chiffrer(AClair);
}

} // namespace

// Expected values from Python's unicodedata (NFD, marks dropped, casefold, NFC).
TEST(CalculsLoginVelloria, PreparationPourComparaison)
{
    struct Cas { const char16_t* texte; uint16_t options; const char16_t* attendu; };
    const Cas cas[] = {
        {u"Élève", Casse | Accents, u"eleve"},
        {u"ÀÉÎÕÜ", Casse | Accents, u"aeiou"},
        {u"İstanbul", Casse | Accents, u"istanbul"},
        {u"ılık", Casse | Accents, u"ilik"},
        {u"DIYARBAKIR", Casse, u"diyarbakir"},
        {u"Straße", Casse, u"strasse"},
        {u"ŒUVRE", Casse | Accents, u"œuvre"},
        {u"\uFB01chier", Casse, u"fichier"},
        // marks kept without the option: only the case changes, composed again
        {u"Élève", Casse, u"élève"},
        {u"Élève", Accents, u"Eleve"},
        // no option: the text as given, Turkish letters included
        {u"Iİı", 0, u"Iİı"},
        {u"", Casse | Accents, u""},
        // a letter beyond the basic plane with a mark
        {u"\U0001D400\u0301", Accents, u"\U0001D400"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PreparerPourComparaison(QString::fromUtf16(c.texte), c.options), QString::fromUtf16(c.attendu))
            << QString::fromUtf16(c.texte).toStdString() << " " << c.options;
}

// Digests from Python's hashlib.sha256 of the random text followed by the password.
TEST(CalculsLoginVelloria, EmpreinteEtTextesDesCles)
{
    EXPECT_EQ(CalculerEmpreinteMotDePasse("A1B2", "Secret", 0),
              "08C317277320A6FC979F000943DB78277C2095152F6CE9CA2D504D890B0DC0A5");
    // the password prepared under the server's mode
    EXPECT_EQ(CalculerEmpreinteMotDePasse("A1B2", QString::fromUtf8("École"), Casse | Accents),
              "6BEBB980F6D1F2AAECB57D9A59DDD9500D1F9B024720B81C615FC99D19EF69CA");

    EXPECT_EQ(TexteCleIdentification(QString::fromUtf8("Élodie.MARTIN")), QStringLiteral("$elodie.martin$"));
    EXPECT_EQ(TexteCleAuthentification(QString::fromUtf8("Élodie"), Casse, "ABCD"),
              QString::fromUtf8("$élodie-ABCD$"));
    EXPECT_EQ(TexteCleAuthentification(QString::fromUtf8("Élodie"), 0, "ABCD"),
              QString::fromUtf8("$Élodie-ABCD$"));
}

TEST(CalculsLoginVelloria, CiphersOfOneExchange)
{
    const auto login = TypeLoginChiffre::Create(QString::fromUtf8("Élodie"));
    const auto motDePasse = TypeMotDePasseChiffre::Create("Secret");
    TypeReponseIdentificationUtilisateur reponse;
    reponse.ModeComparaisonLogin.Inclure(TypeOptionComparaison::coIgnoreCase);
    reponse.AleaPourEmpreinteMotDePasse = TypeMotDePasseChiffre::Create("A1B2").EnHexa();
    const QByteArray clair("bloc du serveur");

    // identification: keyed from the login alone, whatever its case or accents
    TCalculsLoginVelloria calculs(login, motDePasse, TypeMotDePasseChiffre::Create(QString()));
    EXPECT_EQ(Chiffrer(calculs.ChiffreurIdentification(), clair),
              Chiffrer(CreerChiffreurAESDepuisChaine(Cle("elodie")), clair));

    // authentication: the digest computed from the random and the password
    const QString attendue = TexteCleAuthentification(QString::fromUtf8("Élodie"), Casse, "08C317277320A6FC979F000943DB78277C2095152F6CE9CA2D504D890B0DC0A5");
    EXPECT_EQ(Chiffrer(calculs.ChiffreurAuthentification(reponse), clair),
              Chiffrer(CreerChiffreurAESDepuisChaine(attendue), clair));

    // a stored digest is used as it is: the password is not needed
    TCalculsLoginVelloria avecEmpreinte(login, TypeMotDePasseChiffre::Create(QString()),
                                        TypeMotDePasseChiffre::Create("08C317277320A6FC979F000943DB78277C2095152F6CE9CA2D504D890B0DC0A5"));
    EXPECT_EQ(Chiffrer(avecEmpreinte.ChiffreurAuthentification(reponse), clair),
              Chiffrer(CreerChiffreurAESDepuisChaine(attendue), clair));
}

TEST(CalculsLoginVelloria, EffacerTexteNeToucheQueSaCopie)
{
    QString secret = QStringLiteral("motdepasse");
    const QString partage = secret;
    EffacerTexte(secret);
    EXPECT_TRUE(secret.isEmpty());
    EXPECT_EQ(partage, "motdepasse");
}
