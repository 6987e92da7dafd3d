/*
 * Checks password acceptance, the conversion of sets to and from cardinals, the account-securing
 * records and the stored forms of double authentication. The password tests go through
 * VerifierMdp, which gathers the output parameters of VerifContrainte into one TVerificationMdp,
 * and the tests that depend on letter case first fix the user's locale with TLocaleMdp. The
 * storage test uses TChiffreurBaseMarqueur as its cipher: a one-letter prefix shows which
 * sensitivity level a value was enciphered for, so a conversion made with the wrong level becomes
 * visible.
 */
#include "core/Exception.h"
#include "core/containers/CollationService.h"
#include "serialisation/invocation/DeclarationService.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include <gtest/gtest.h>

namespace {

using O = TypeOptionGenerationMotDePasse;
using M = TypeModeGestionDoubleAuthentification;

// Manquants is the first byte of the set of missing classes, read as a bit mask: a password of
// digits only, checked against the letter and mixed-case options, gives 2 | 4 | 8 = 14.
struct TVerificationMdp
{
    bool Accepte;
    uint8_t Manquants;
    bool TropCourt, Chaines;
};

TVerificationMdp VerifierMdp(int32_t ATaille, TypeOptionsGenerationMotDePasse AOptions, const QString& AMdp,
                             const QStringList& AInterdites = {}, bool AInterdireIdentique = false,
                             bool AIdentique = false)
{
    TypeClassesCaracteres manquants;
    // The flags start true so that an expected false proves VerifContrainte writes them itself and
    // does not just leave the caller's value.
    bool tropCourt = true, repetitions = true, chaines = true;
    const bool ok = TUtilitaireMotDePasse::VerifContrainte(ATaille, AOptions, AMdp, AInterdites, AInterdireIdentique,
                                                           AIdentique, manquants, tropCourt, repetitions, chaines);
    // Not part of the returned record: it must be false for each password, even "aaaaaaaa".
    EXPECT_FALSE(repetitions) << AMdp.toStdString();
    return {ok, manquants.Octets()[0], tropCourt, chaines};
}

// Sets the user's locale for one test and puts the environment's back.
struct TLocaleMdp
{
    explicit TLocaleMdp(const char* ALocale) { DefinirLocaleUtilisateur(QString::fromLatin1(ALocale)); }
    // Runs at the end of the enclosing block, so a test that needs two locales gives each its own
    // block.
    ~TLocaleMdp() { DefinirLocaleUtilisateur(QString()); }
};

// A base cipher that marks each value with the level it is enciphered for ("N" or "S").
class TChiffreurBaseMarqueur : public TAvecInterfaces<TObjetInterfacable, IChiffreurBase>
{
    VW_CLASS(TChiffreurBaseMarqueur, TObjetInterfacable)
public:
    TChiffreurBaseMarqueur() : inherited(true) {}
    void SetGestionSecret(IGestionSecretChiffrementSymetrique*) override {}
    RefPtr<IGestionSecretChiffrementSymetrique> GetGestionSecret() override { return {}; }
    bool ChangementDeSecretEnAttente() override { return false; }
    RefPtr<IChiffreur> GetChiffreur(int32_t, TypeSensibiliteDonnees) override { return {}; }
    void OublierChiffreursPrecedents() override {}
    // Refuses a value whose marker is not that of the requested level, so reading "Salea" as
    // normal data throws and fails the test. The integer argument plays no part.
    QByteArray DechiffrerDonnees(const QByteArray& AChiffre, int32_t, TypeSensibiliteDonnees ASensibilite) override
    {
        if (!AChiffre.startsWith(Marque(ASensibilite))) throw Exception(QStringLiteral("mauvais chiffreur"));
        // Drops the marker: "Salea" gives back "alea".
        return AChiffre.mid(1);
    }
    QByteArray ChiffrerDonnees(const QByteArray& AClair, TypeSensibiliteDonnees ASensibilite) override
    {
        return Marque(ASensibilite) + AClair;
    }
    // A level other than SD_Normale is marked "S".
    static QByteArray Marque(TypeSensibiliteDonnees S) { return S == TypeSensibiliteDonnees::SD_Normale ? "N" : "S"; }
};

} // namespace

TEST(SecuriteMotDePasse, LengthAndCharacterClasses)
{
    // The mixed-case option asks for two classes, a small letter (4) and a capital (8), on top of
    // the class for any letter (2).
    const TypeOptionsGenerationMotDePasse defaut{O::OGMDP_AvecAuMoinsUneLettre, O::OGMDP_AvecAuMoinsUnChiffre,
                                                 O::OGMDP_AvecMelangeMinusculeMajuscule};
    struct Cas
    {
        int32_t Taille;
        TypeOptionsGenerationMotDePasse Options;
        const char* Mdp;
        TVerificationMdp Attendu;
    };
    // Length and classes are judged separately: "Abcdefgh1" is too short for 10 but misses no
    // class, while "abcdef12" is long enough for 8 and misses one.
    const Cas cas[] = {
        {10, defaut, "Abcdefgh1", {false, 0, true, false}},       // 9 characters for 10
        {10, defaut, "Abcdefgh12", {true, 0, false, false}},
        {8, defaut, "abcdef12", {false, 8, false, false}},         // no capital: class 8
        {8, defaut, "ABCDEF12", {false, 4, false, false}},         // no small letter: class 4
        {8, defaut, "12345678", {false, 2 | 4 | 8, false, false}}, // no letter at all
        {8, {O::OGMDP_AvecAuMoinsUnCaractereSpecial}, "abcdefgh", {false, 16, false, false}},
        {8, {O::OGMDP_AvecAuMoinsUnCaractereSpecial}, "abcdéfgh", {true, 0, false, false}},   // accents count as special
        {8, {O::OGMDP_AvecControleIdentifiantDifferent}, "aaaaaaaa", {true, 0, false, false}}, // asks no class
        {0, {}, "", {true, 0, false, false}},
    };
    for (const Cas& c : cas) {
        // The table holds UTF-8 bytes, so decoding matters for the length: "abcdéfgh" takes 9
        // bytes but counts as 8 characters, exactly the minimum asked.
        const TVerificationMdp v = VerifierMdp(c.Taille, c.Options, QString::fromUtf8(c.Mdp));
        EXPECT_EQ(v.Accepte, c.Attendu.Accepte) << c.Mdp;
        EXPECT_EQ(v.Manquants, c.Attendu.Manquants) << c.Mdp;
        EXPECT_EQ(v.TropCourt, c.Attendu.TropCourt) << c.Mdp;
        // No row passes forbidden strings, so this flag has to be false whatever the other
        // outcomes are.
        EXPECT_FALSE(v.Chaines) << c.Mdp;
    }
}

TEST(SecuriteMotDePasse, ForbiddenStringsByEqualityInTheUsersLocale)
{
    TLocaleMdp locale("fr_FR");
    // Two entries differ only by case. Both sides of the comparison are lower-cased, so "VELLORIA"
    // matches either of them.
    const QStringList interdites{QStringLiteral("Velloria"), QStringLiteral("motdepasse"), QStringLiteral("velloria")};
    EXPECT_TRUE(VerifierMdp(4, {}, QStringLiteral("VELLORIA"), interdites).Chaines);
    EXPECT_FALSE(VerifierMdp(4, {}, QStringLiteral("VELLORIA"), interdites).Accepte);
    EXPECT_TRUE(VerifierMdp(4, {}, QStringLiteral("MotDePasse"), interdites).Chaines);
    // containing one is not caught by this test
    const TVerificationMdp contient = VerifierMdp(4, {}, QStringLiteral("Velloria2024"), interdites);
    EXPECT_FALSE(contient.Chaines);
    EXPECT_TRUE(contient.Accepte);
    // accents are letters of their own
    EXPECT_FALSE(VerifierMdp(4, {}, QStringLiteral("Vellória"), interdites).Chaines);
}

TEST(SecuriteMotDePasse, ForbiddenStringsFollowTheLocalesCaseRules)
{
    const QStringList interdites{QStringLiteral("ıstanbul")};   // dotless i
    {
        TLocaleMdp locale("tr_TR");   // I lowers to the dotless i here
        EXPECT_TRUE(VerifierMdp(4, {}, QStringLiteral("ISTANBUL"), interdites).Chaines);
    }
    {
        TLocaleMdp locale("fr_FR");
        EXPECT_FALSE(VerifierMdp(4, {}, QStringLiteral("ISTANBUL"), interdites).Chaines);
    }
}

TEST(SecuriteMotDePasse, PasswordEqualToTheLoginOnlyWhenAsked)
{
    // The last two arguments are the rule and the fact: whether an identical password is
    // forbidden, and whether it is identical. VerifContrainte receives no login to compare, so the
    // caller has to supply the fact.
    EXPECT_TRUE(VerifierMdp(4, {}, QStringLiteral("dupont"), {}, false, true).Accepte);
    EXPECT_FALSE(VerifierMdp(4, {}, QStringLiteral("dupont"), {}, true, true).Accepte);
    EXPECT_TRUE(VerifierMdp(4, {}, QStringLiteral("dupont"), {}, true, false).Accepte);
}

TEST(SecuriteMotDePasse, SetsAsCardinalsKeepOnlyTheirValues)
{
    // 255 sets bits 0 to 7, but the four modes only own bits 0 to 3; the mask drops the rest,
    // which leaves 1 + 2 + 4 + 8 = 15.
    const TypeModesGestionDoubleAuthentification tous = TMethodesModesGestionDoubleAuthentification::CardinalEnEnsemble(255);
    EXPECT_TRUE(tous == TypeModesGestionDoubleAuthentification::Tous());
    EXPECT_EQ(TMethodesModesGestionDoubleAuthentification::EnsembleEnCardinal(tous), 15u);
    // Five options own bits 0 to 4, hence 31 out of a cardinal with all 32 bits set.
    EXPECT_EQ(TMethodesOptionsGenerationMotDePasse::EnsembleEnCardinal(
                  TMethodesOptionsGenerationMotDePasse::CardinalEnEnsemble(0xFFFFFFFFu)),
              31u);
    // the default modes of a base: 14
    EXPECT_EQ(TMethodesModesGestionDoubleAuthentification::EnsembleEnCardinal(
                  {M::MGDA_Inactive, M::MGDA_NotificationSeulement, M::MGDA_SaisieCodePIN}),
              14u);
    // The first mode has ordinal 0 and so owns bit 0: the cardinal 1 is a set with one member, and
    // the empty set is 0.
    EXPECT_TRUE(TMethodesModesGestionDoubleAuthentification::CardinalEnEnsemble(1).Contient(M::MGDA_PasEncoreChoisi));
}

TEST(SecuriteMotDePasse, ReinforcedPolicyAndModeTexts)
{
    const TypeOptionsGenerationMotDePasse trois{O::OGMDP_AvecAuMoinsUneLettre, O::OGMDP_AvecAuMoinsUnChiffre,
                                                O::OGMDP_AvecMelangeMinusculeMajuscule};
    // Exactly on both limits, 10 characters and 3 options. The next two checks each miss one
    // limit: 8 characters with enough options, then 12 characters with only 2 options.
    EXPECT_TRUE(PolitiqueMotDePasseRenforcee(10, trois));
    EXPECT_FALSE(PolitiqueMotDePasseRenforcee(8, trois));
    EXPECT_FALSE(PolitiqueMotDePasseRenforcee(12, {O::OGMDP_AvecAuMoinsUneLettre, O::OGMDP_AvecAuMoinsUnChiffre}));
    EXPECT_EQ(TUtilitaireMotDePasse::TaillesPossiblesMinMotDePasse(), (QList<int32_t>{8, 10, 12, 14, 16, 18, 20}));

    // The text starts non-empty so that an unwanted write shows: 9 lies outside the modes 0 to 3
    // and has to leave it alone, whereas a real mode replaces it.
    QString texte = QStringLiteral("inchangé");
    TexteModeGestionDoubleAuthentification(static_cast<M>(9), texte);
    EXPECT_EQ(texte, QStringLiteral("inchangé"));
    TexteModeGestionDoubleAuthentification(M::MGDA_SaisieCodePIN, texte);
    EXPECT_EQ(texte, QStringLiteral("L'utilisateur a choisi de sécuriser son compte via la saisie d'un code PIN."));
}

TEST(SecuriteMotDePasse, AccountSecuringRecords)
{
    TypeInfosSecurisationCompte infos;
    EXPECT_FALSE(infos.AuMoinsUneActionEstNecessaire());
    infos.FActions.Inclure(TypeActionIHMSecurisationCompte::AIHMSC_ChoixStrategie);
    EXPECT_TRUE(infos.AuMoinsUneActionEstNecessaire());
    EXPECT_TRUE(infos.ActionAFaire(TypeActionIHMSecurisationCompte::AIHMSC_ChoixStrategie));
    // The actions run from 0 to 5; asking for a value beyond them answers false.
    EXPECT_FALSE(infos.ActionAFaire(static_cast<TypeActionIHMSecurisationCompte>(9)));

    TypeIdentifiantsSourceConnexion source = TypeIdentifiantsSourceConnexion::Create(
        TypeGenreSourceConnexion::GSC_Navigateur, TypeMotDePasseChiffre::Create(QStringLiteral("id-1")), {},
        TypeMotDePasseChiffre::Create(QStringLiteral("Firefox")));
    EXPECT_EQ(source.FJetonReconnexionDoubleAuth.EnClair(), QString());
    source.AffecterJetonReconnexionDoubleAuth(TypeMotDePasseChiffre::Create(QStringLiteral("jeton")));
    EXPECT_EQ(source.FJetonReconnexionDoubleAuth.EnClair(), QStringLiteral("jeton"));
    source.SupprimerJetonReconnexionDoubleAuth();
    // A null and an empty QString compare equal, so these checks do not tell one from the other.
    EXPECT_EQ(source.FJetonReconnexionDoubleAuth.EnClair(), QString());

    TypeGestionDoubleAuthentification g;
    // Each field gets a value other than its default, so that Initialiser has something to reset.
    g.Mode = M::MGDA_SaisieCodePIN;
    g.Temporaire_ = true;
    g.DateModif_ = 45000;
    g.Initialiser();
    EXPECT_EQ(g.Mode, M::MGDA_PasEncoreChoisi);
    EXPECT_FALSE(g.Temporaire_);
    EXPECT_EQ(g.DateModif_, 0.0);
}

TEST(SecuriteMotDePasse, StoredDoubleAuthenticationForms)
{
    const RefPtr<TChiffreurBaseMarqueur> chiffreur(NewObject<TChiffreurBaseMarqueur>());
    TypeNetGestionDoubleAuthentification stockee;
    stockee.Mode = M::MGDA_SaisieCodePIN;
    // The stored values are already enciphered, and their "S" marker has to agree with the level
    // given to Deserialiser below.
    stockee.Alea.FValeurChiffree = "Salea";
    stockee.EmpreinteCodePIN.FValeurChiffree = "Sempreinte";
    stockee.DateModif = 45100.25;
    stockee.Temporaire = true;

    TypeGestionDoubleAuthentification memoire;
    stockee.Deserialiser(memoire, chiffreur.Get(), TypeSensibiliteDonnees::SD_Sensible);
    EXPECT_EQ(memoire.Mode, M::MGDA_SaisieCodePIN);
    EXPECT_EQ(memoire.Alea_.FValeurChiffree, QByteArray("Salea"));
    EXPECT_EQ(memoire.EmpreinteCodePIN.FValeurChiffree, QByteArray("Sempreinte"));
    EXPECT_EQ(memoire.DateModif_, 45100.25);
    EXPECT_TRUE(memoire.Temporaire_);

    // Depuis takes no cipher, so the values go to the stored form still enciphered, at the level
    // they have in memory.
    const TypeNetGestionDoubleAuthentification retour = TypeNetGestionDoubleAuthentification::Depuis(memoire);
    EXPECT_EQ(retour.Alea.FValeurChiffree, QByteArray("Salea"));
    EXPECT_EQ(retour.EmpreinteCodePIN.FValeurChiffree, QByteArray("Sempreinte"));
    EXPECT_EQ(retour.Mode, stockee.Mode);
    EXPECT_TRUE(retour.Temporaire);

    // the older form kept them as normal data: enciphered again as sensitive, never temporary
    TypeNetGestionDoubleAuthentificationAvantPINTemporaire ancienne;
    ancienne.Mode = M::MGDA_NotificationSeulement;
    // Deciphered as normal data, "Nalea" gives "alea", which is then enciphered as sensitive into
    // "Salea".
    ancienne.Alea.FValeurChiffree = "Nalea";
    ancienne.DateModif = 44000;
    // The same memoire is reused on purpose: it still holds a temporary flag and a fingerprint
    // from the first form, and both have to be overwritten.
    ancienne.Deserialiser(memoire, chiffreur.Get());
    EXPECT_EQ(memoire.Mode, M::MGDA_NotificationSeulement);
    EXPECT_EQ(memoire.Alea_.FValeurChiffree, QByteArray("Salea"));
    // The older form has no fingerprint set. An empty value has to stay empty and not become a
    // lone "S" marker.
    EXPECT_TRUE(memoire.EmpreinteCodePIN.FValeurChiffree.isEmpty());
    EXPECT_FALSE(memoire.Temporaire_);
}
