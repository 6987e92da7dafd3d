#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "security/Brouilleur.h"
#include "security/SecretAuthentification.h"
#include <gtest/gtest.h>

namespace {

TypeMotDePasseChiffre Mdp(const QString& ATexte) { return TypeMotDePasseChiffre::Create(ATexte); }

TypeMotDePasseChiffre MdpSansCasse(const QString& ATexte)
{
    TypeMotDePasseChiffre v = Mdp(ATexte);
    v.FModeComparaison = OptionsComparaison::IgnorerCasse;
    return v;
}

class SecretAuthentification : public ::testing::Test
{
protected:
    void SetUp() override { DefinirLocaleUtilisateur(QStringLiteral("fr_FR")); }
    void TearDown() override { DefinirLocaleUtilisateur(QString()); }
};

} // namespace

TEST_F(SecretAuthentification, WhichPasswordsEachKindOfSecretAccepts)
{
    TypeSecretAuthentification initial;
    initial.Initialiser();
    initial.AffecterMotDePasseInitial(Mdp(QStringLiteral("Tulipe")));
    TypeSecretAuthentification perso;
    perso.Initialiser();
    perso.AffecterMotDePassePersonnalise(Mdp(QStringLiteral("Tulipe")));
    TypeSecretAuthentification projete;
    projete.Convertir(TypeLoginChiffre::Create(QStringLiteral("dupont")), MdpSansCasse(QStringLiteral("Tulipe")), true, 7);
    TypeSecretAuthentification converti;
    converti.Convertir(TypeLoginChiffre::Create(QStringLiteral("dupont")), Mdp(QStringLiteral("Tulipe")), true, 7);

    EXPECT_EQ(projete.StatutMDP_, TypeStatutMotDePasse::SMDP_PersonnaliseProjete);
    EXPECT_EQ(converti.StatutMDP_, TypeStatutMotDePasse::SMDP_Personnalise);
    EXPECT_EQ(projete.Login.EnClair(), QStringLiteral("dupont"));

    struct Cas { const char* nom; const TypeSecretAuthentification* secret; const char* mdp; bool accepte; };
    const Cas cas[] = {
        {"initial", &initial, "Tulipe", true},        {"initial", &initial, "TULIPE", false},
        {"initial", &initial, "Tulip", false},        {"personnalisé", &perso, "Tulipe", true},
        {"personnalisé", &perso, "TULIPE", false},    {"personnalisé", &perso, "", false},
        {"projeté", &projete, "Tulipe", true},        {"projeté", &projete, "TULIPE", true},
        {"projeté", &projete, "Tulipé", true},        {"projeté", &projete, "Tulipes", false},
        {"converti", &converti, "Tulipe", true},      {"converti", &converti, "tulipe", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.secret->VerifierMotDePasse(Mdp(QString::fromUtf8(c.mdp))), c.accepte) << c.nom << " " << c.mdp;

    EXPECT_EQ(perso.MotDePasseInitial_.EnClair(), QStringLiteral("◌◌◌◌◌"));
    EXPECT_EQ(initial.StrMotDePasseEdition(false), QStringLiteral("Tulipe"));
    EXPECT_EQ(initial.StrMotDePasseEdition(true), QStringLiteral("●●●●●"));
    EXPECT_EQ(perso.StrMotDePasseEdition(false), QStringLiteral("◌◌◌◌◌"));
    EXPECT_EQ(perso.StrMotDePasseVisu(false), QStringLiteral("◌◌◌◌◌"));
    EXPECT_EQ(perso.StrMotDePasseVisu(true), QString());
    EXPECT_EQ(initial.StrMotDePasseVisu(true), QStringLiteral("●●●●●"));
}

TEST_F(SecretAuthentification, SaltsAreRandomAndDigestsTheSha256OfSaltThenPassword)
{
    TypeSecretAuthentification a, b;
    a.AffecterMotDePassePersonnalise(Mdp(QStringLiteral("Tulipe")));
    b.AffecterMotDePassePersonnalise(Mdp(QStringLiteral("Tulipe")));
    EXPECT_FALSE(a.GetEmpreinteNumerique().MemeValeurQue(b.GetEmpreinteNumerique()));
    EXPECT_EQ(a.Alea_.EnClair().size(), 38);
    EXPECT_TRUE(a.Alea_.EnClair().startsWith(QLatin1Char('{')));
    EXPECT_EQ(a.GetEmpreinteNumerique().EnClair(), CalculerEmpreinteSecret(a.Alea_.EnClair(), QStringLiteral("Tulipe"), false).EnClair());
    // A converted secret's salt owes nothing to the user's number or password.
    TypeSecretAuthentification c, d;
    c.Convertir(TypeLoginChiffre::Create(QStringLiteral("x")), Mdp(QStringLiteral("Tulipe")), true, 7);
    d.Convertir(TypeLoginChiffre::Create(QStringLiteral("x")), Mdp(QStringLiteral("Tulipe")), true, 7);
    EXPECT_NE(c.Alea_.EnClair(), d.Alea_.EnClair());
}

// A fresh secret: four empty texts, each scrambled under a header of its own, with the modes
// Create gives.
TEST_F(SecretAuthentification, AFreshSecretHoldsFourEmptyValues)
{
    for (int essai = 0; essai < 3; ++essai) {
        TypeSecretAuthentification s;
        s.Login = TypeLoginChiffre::Create(QStringLiteral("ancien"));
        s.Initialiser();
        const struct
        {
            const char* quoi;
            const QByteArray& octets;
            uint16_t mode, modeAttendu;
        } valeurs[] = {
            {"Login", s.Login.FValeurChiffree, s.Login.FModeComparaison, TypeLoginChiffre::Create(QString()).FModeComparaison},
            {"EmpreinteNumerique_", s.EmpreinteNumerique_.FValeurChiffree, s.EmpreinteNumerique_.FModeComparaison, 0},
            {"Alea_", s.Alea_.FValeurChiffree, s.Alea_.FModeComparaison, 0},
            {"MotDePasseInitial_", s.MotDePasseInitial_.FValeurChiffree, s.MotDePasseInitial_.FModeComparaison,
             TypeMotDePasseChiffre::Create(QString()).FModeComparaison},
        };
        for (const auto& v : valeurs) {
            EXPECT_EQ(v.octets.size(), 20) << v.quoi;
            QString clair = QStringLiteral("reste");
            EXPECT_TRUE(TryDebrouillerChaine(v.octets, clair)) << v.quoi;
            EXPECT_EQ(clair, QString()) << v.quoi;
            EXPECT_EQ(v.mode, v.modeAttendu) << v.quoi;
            for (const auto& w : valeurs) {
                if (&w == &v) continue;
                EXPECT_NE(v.octets.left(4), w.octets.left(4)) << v.quoi << " / " << w.quoi;
            }
        }
        EXPECT_EQ(s.StatutMDP_, TypeStatutMotDePasse::SMDP_Initial);
        EXPECT_TRUE(s.EstUnMotDePasseVide());
    }
}

TEST_F(SecretAuthentification, AnEmptyPasswordVerifiesNothing)
{
    TypeSecretAuthentification s;
    s.Initialiser();
    EXPECT_TRUE(s.EstUnMotDePasseVide());
    EXPECT_FALSE(s.VerifierMotDePasse(Mdp(QString())));
    s.AffecterMotDePasseInitial(Mdp(QString()));
    EXPECT_FALSE(s.VerifierMotDePasse(Mdp(QString())));
    EXPECT_FALSE(s.VerifierMotDePasse(Mdp(QStringLiteral(" "))));
    EXPECT_EQ(s.StrMotDePasseVisu(false), QString());
    EXPECT_EQ(s.StrHintMotDePasse(false), QString());
    // Converted from an empty personalised password: kept as an empty initial one.
    TypeSecretAuthentification c;
    c.Convertir(TypeLoginChiffre::Create(QStringLiteral("x")), Mdp(QString()), true, 1);
    EXPECT_EQ(c.StatutMDP_, TypeStatutMotDePasse::SMDP_Initial);
    EXPECT_FALSE(c.VerifierMotDePasse(Mdp(QString())));
}

TEST_F(SecretAuthentification, HintOnAFixedClock)
{
    const QString perso = QStringLiteral("L'utilisateur a personnalisé son mot de passe");
    const QString temporaire =
        QStringLiteral("L'utilisateur devra impérativement personnaliser son mot de passe à la prochaine connexion");
    TypeSecretAuthentification p;
    p.AffecterMotDePassePersonnalise(Mdp(QStringLiteral("Tulipe")));
    p.DateModif_ = 45000.25;
    TypeSecretAuthentification i;
    i.AffecterMotDePasseInitial(Mdp(QStringLiteral("Tulipe")));
    TypeSecretAuthentification f = p;
    f.StatutMDP_ = TypeStatutMotDePasse::SMDP_ForcerModif;

    struct Cas { const char* nom; const TypeSecretAuthentification* s; bool masquer; double jours; QString attendu; };
    const Cas cas[] = {
        {"269 jours", &p, false, 269.9, perso},
        {"270 jours", &p, false, 270.0,
         perso + QStringLiteral("\r\nLe mot de passe n'a pas été modifié depuis 270 jours.")},
        {"masqué 300 jours", &p, true, 300.5,
         perso + QStringLiteral("\r\nLe mot de passe n'a pas été modifié depuis 300 jours.")},
        {"initial", &i, false, 0, QStringLiteral("Mot de passe : Tulipe\r\n") + temporaire},
        {"initial masqué", &i, true, 0, temporaire},
        {"forcer", &f, false, 1, perso + QStringLiteral("\r\n") + temporaire},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.s->StrHintMotDePasse(c.masquer, c.s->DateModif_ + c.jours), c.attendu) << c.nom;
    TypeSecretAuthentification sansDate = p;
    sansDate.DateModif_ = 0;
    EXPECT_EQ(sansDate.StrHintMotDePasse(false, 45000.0), perso);
}

TEST_F(SecretAuthentification, NewLoginChecks)
{
    TypeSecretAuthentification s;
    s.Initialiser();
    s.Login = TypeLoginChiffre::Create(QStringLiteral("dupont"));
    s.AffecterMotDePasseInitial(Mdp(QStringLiteral("Tulipe")));
    TypeSecretAuthentification p = s;
    p.AffecterMotDePassePersonnalise(Mdp(QStringLiteral("Tulipe")));

    struct Cas { const TypeSecretAuthentification* s; const char* login; bool refuserIdentique; bool ok; const char* message; };
    const Cas cas[] = {
        {&s, "DUPONT", true, false, "Vous avez spécifié le même identifiant !"},
        {&s, "dupont", false, true, ""},
        {&s, "a", false, false, "Le nouvel identifiant doit avoir au minimum 2 caractères."},
        {&s, "", false, false, "Le nouvel identifiant doit avoir au minimum 2 caractères."},
        {&s, "tulipe", false, false, "Le nouvel identifiant doit être différent du mot de passe."},
        {&p, "tulipe", false, true, ""},
        {&s, "martin", true, true, ""},
    };
    for (const Cas& c : cas) {
        QString message = QStringLiteral("avant");
        EXPECT_EQ(c.s->ControlerNouveauLogin(TypeLoginChiffre::Create(QString::fromUtf8(c.login)), message,
                                             c.refuserIdentique),
                  c.ok)
            << c.login;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.login;
    }
}
