#include "baseutilisateurs/TablesBUEssai_testsupport.h"
#include "core/containers/CollationService.h"
#include "sessions/types/FormatIdentite.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using F = TypeFonctionUtilisateur;

struct TypePaireLogins
{
    QString A, B;
    bool Egal;
};

// The pairs the servers' side shares: login A, login B, "egal" or "different", a remark.
std::vector<TypePaireLogins> PairesLogins()
{
    QFile f(QStringLiteral(PAIRES_LOGINS));
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<TypePaireLogins> r;
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = ligne.split(QLatin1Char('\t'));
        if (c.size() >= 3) r.push_back({c[0], c[1], c[2] == QStringLiteral("egal")});
    }
    return r;
}

TypeLoginChiffre LoginSansCasseNiAccents(const QString& ATexte)
{
    TypeLoginChiffre l = TypeLoginChiffre::Create(ATexte);
    l.FModeComparaison = OptionsComparaisonLoginIndex;
    return l;
}

TEST(Utilisateur, LoginsEgauxSansCasseNiAccentsCommeLesServeurs)
{
    const std::vector<TypePaireLogins> paires = PairesLogins();
    ASSERT_FALSE(paires.empty());
    for (const TypePaireLogins& p : paires) {
        SCOPED_TRACE((p.A + QStringLiteral(" / ") + p.B).toStdString());
        TTablesBUEssai b;
        const uint32_t a = b.Utilisateur(p.A);
        EXPECT_EQ(b.Utilisateurs->TrouverParLogin(LoginSansCasseNiAccents(p.B)), p.Egal ? a : 0u);
        if (p.Egal) {
            EXPECT_THROW(b.Utilisateur(p.B), EExceptionCreationImpossible);
            EXPECT_EQ(b.Utilisateurs->NbArticles(), 1);
        } else {
            EXPECT_NE(b.Utilisateur(p.B), 0u);
        }
    }
}

TEST(Utilisateur, UnLoginPlusStrictDoitAussiEtreLaMemeValeur)
{
    TTablesBUEssai b;
    const uint32_t u = b.Utilisateur(QStringLiteral("jerome"));
    TypeLoginChiffre strict = TypeLoginChiffre::Create(QStringLiteral("JEROME"));
    strict.FModeComparaison = 0;
    // under the stored login's mode case is still ignored, accents are not
    EXPECT_EQ(b.Utilisateurs->TrouverParLogin(strict), u);
    strict = TypeLoginChiffre::Create(QStringLiteral("Jérôme"));
    strict.FModeComparaison = 0;
    EXPECT_EQ(b.Utilisateurs->TrouverParLogin(strict), 0u);
    strict.FModeComparaison = OptionsComparaisonLoginIndex;
    EXPECT_EQ(b.Utilisateurs->TrouverParLogin(strict), u);
    // a login in clear takes the default mode of logins: case ignored, accents not
    EXPECT_EQ(b.Utilisateurs->TrouverParLoginEnClair(QStringLiteral("JEROME")), u);
    EXPECT_EQ(b.Utilisateurs->TrouverParLoginEnClair(QStringLiteral("jérôme")), 0u);
}

TEST(Utilisateur, ValeursParDefautEtNomPrenomUniques)
{
    TTablesBUEssai b;
    TypeUtilisateur u{};
    b.Utilisateurs->ValeursParDefaut(u);
    EXPECT_EQ(u.FonctionsUtilisateur, (TypeFonctionsUtilisateur{F::FU_UtilisateurBase, F::FU_AdminBasePotentiel}));
    EXPECT_TRUE(u.Synchronise);
    EXPECT_TRUE(u.SecretAuthentification.Login.EnClair().isEmpty());
    EXPECT_GT(u.SecretAuthentification.DateModif_, 0.0);
    EXPECT_EQ(u.GestionDoubleAuthentification.Mode, TypeModeGestionDoubleAuthentification::MGDA_PasEncoreChoisi);

    b.Utilisateur(QStringLiteral("pdurand"), QStringLiteral("Durand"), QStringLiteral("Paul"));
    EXPECT_THROW(b.Utilisateur(QStringLiteral("pdurand2"), QStringLiteral("Durand"), QStringLiteral("Paul")),
                 EExceptionCreationImpossible);
    const uint32_t autre = b.Utilisateur(QStringLiteral("pdurand3"), QStringLiteral("Durand"), QStringLiteral("Pierre"));
    EXPECT_EQ(b.Utilisateurs->TrouverParNomPrenom(QStringLiteral("Durand"), QStringLiteral("Pierre")), autre);
    EXPECT_EQ(b.Utilisateurs->TrouverParNomPrenom(QStringLiteral("Durand"), QStringLiteral("Jean")), 0u);
}

TEST(Utilisateur, ReferencesGeographiques)
{
    TTablesBUEssai b;
    TypeVilleBU v{0, QStringLiteral("Rennes")};
    const uint32_t rennes = b.Villes->CreerAvecControle(v);
    TypeUtilisateur u{};
    b.Utilisateurs->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Sans lieu");
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("sanslieu"));
    EXPECT_NE(b.Utilisateurs->CreerAvecControle(u), 0u);
    u.Nom = QStringLiteral("Ailleurs");
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("ailleurs"));
    u.NumeroVille = rennes + 1;
    EXPECT_THROW(b.Utilisateurs->CreerAvecControle(u), EExceptionReferencementInvalide);
    u.NumeroVille = rennes;
    const uint32_t n = b.Utilisateurs->CreerAvecControle(u);
    EXPECT_THROW(b.Villes->SupprimerAvecControle(std::vector<uint32_t>{rennes}), EExceptionReferencementArticleSurSuppression);
    b.Utilisateurs->SupprimerAvecControle(std::vector<uint32_t>{n});
    b.Villes->SupprimerAvecControle(std::vector<uint32_t>{rennes});
    EXPECT_EQ(b.Villes->NbArticles(), 0);
}

// The list's sort takes the login key the base keeps only for the very text the base gave, and
// the key is that of the text.
TEST(Utilisateur, CleDeTriDuLoginGardeePourLeTexteQueLaBaseADonne)
{
    TTablesBUEssai b;
    const uint32_t u = b.Utilisateur(QStringLiteral("pdurand"));
    const QString login = b.Utilisateurs->LoginEnClair(u);
    QByteArray attendue;
    ASSERT_TRUE(CleTriUtilisateur(WinLocale::NORM_IGNORECASE, QStringView(login), attendue));
    const QByteArray* cle = b.Utilisateurs->CleTriLoginEnClair(u, login, WinLocale::NORM_IGNORECASE);
    ASSERT_NE(cle, nullptr);
    EXPECT_EQ(*cle, attendue);
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u, login, WinLocale::NORM_IGNORECASE), cle);
    // other flags give that order's key
    ASSERT_TRUE(CleTriUtilisateur(0, QStringView(login), attendue));
    const QByteArray* sansCasse = b.Utilisateurs->CleTriLoginEnClair(u, login, 0);
    ASSERT_NE(sansCasse, nullptr);
    EXPECT_EQ(*sansCasse, attendue);
    // an equal text of its own, no login, a number the base does not hold: the caller keys it
    const QString copie(login.constData(), login.size());
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u, copie, 0), nullptr);
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u, QString(), 0), nullptr);
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u + 1000, login, 0), nullptr);
}

TEST(Utilisateur, LecturesParNumero)
{
    TTablesBUEssai b;
    TypeUtilisateur u{};
    b.Utilisateurs->ValeursParDefaut(u);
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("Anonyme"));
    u.Nom = QLatin1String("");
    u.Email = b.Utilisateurs->ChiffrerChaineSensible(QStringLiteral("a@exemple.fr"));
    u.FonctionsUtilisateur.Inclure(F::FU_SuperAdministrateur);
    const uint32_t anonyme = b.Utilisateurs->CreerAvecControle(u);
    const uint32_t durand = b.Utilisateur(QStringLiteral("pdurand"), QStringLiteral("Durand"), QStringLiteral("Paul"));

    EXPECT_EQ(b.Utilisateurs->GetIdentite(anonyme, 0), QStringLiteral("Anonyme"));
    EXPECT_EQ(b.Utilisateurs->GetIdentite(durand, 2), FormaterIdentite(QStringLiteral("Durand"), {QStringLiteral("Paul")},
                                                                        QStringLiteral("Paul"), QString(), 2));
    EXPECT_EQ(b.Utilisateurs->GetIdentite(99, 0), QString());
    EXPECT_EQ(b.Utilisateurs->GetEmail(anonyme), QStringLiteral("a@exemple.fr"));
    EXPECT_EQ(b.Utilisateurs->GetEmail(99), QString());
    EXPECT_EQ(b.Utilisateurs->GetLogin(durand).EnClair(), QStringLiteral("pdurand"));
    EXPECT_TRUE(b.Utilisateurs->GetLogin(99).EnClair().isEmpty());
    EXPECT_TRUE(b.Utilisateurs->EstSuperAdministrateurDeNumero(anonyme));
    EXPECT_FALSE(b.Utilisateurs->EstSuperAdministrateurDeNumero(durand));
    EXPECT_TRUE(b.Utilisateurs->EstAdminBasePotentiel(durand));
    EXPECT_FALSE(b.Utilisateurs->EstAdminBasePotentiel(99));
    EXPECT_EQ(b.Utilisateurs->TrouverPremierAvecFonction(F::FU_SuperAdministrateur), anonyme);
    EXPECT_EQ(b.Utilisateurs->TrouverPremierAvecFonction(F::FU_SPRHistorique), 0u);
    EXPECT_EQ(b.Utilisateurs->TrouverPremierAvecFonction(static_cast<F>(8)), 0u);

    TypeUtilisateur v = b.Utilisateurs->GetArticle(durand);
    TXiUtilisateur::SetConnexionInterdite(v, true);
    EXPECT_TRUE(TXiUtilisateur::EstConnexionInterdite(v));
    TXiUtilisateur::SetConnexionInterdite(v, false);
    EXPECT_FALSE(TXiUtilisateur::EstConnexionInterdite(v));
}

TEST(Utilisateur, SuperviseurProtegeJusquAuVidage)
{
    TTablesBUEssai b;
    const uint32_t spr = b.Utilisateur(QStringLiteral("SPR"));
    EXPECT_TRUE(b.Utilisateurs->PeutModifier(spr));
    {
        TypeTransactionXi t{b.Utilisateurs->DebuterTransaction()};
        b.Utilisateurs->SetNumeroSPR(spr);
        b.Utilisateurs->ProtegerArticle(spr);
        t.Rollback();
    }
    EXPECT_FALSE(b.Utilisateurs->EstSPR(spr));
    EXPECT_TRUE(b.Utilisateurs->PeutModifier(spr));

    b.Utilisateurs->SetNumeroSPR(spr);
    b.Utilisateurs->ProtegerArticle(spr);
    EXPECT_TRUE(b.Utilisateurs->EstSPR(spr));
    EXPECT_FALSE(b.Utilisateurs->PeutModifier(spr));
    b.Utilisateurs->Vider();
    EXPECT_TRUE(b.Utilisateurs->PeutModifier(spr));
    EXPECT_FALSE(b.Utilisateurs->EstSPR(spr));
}

} // namespace
