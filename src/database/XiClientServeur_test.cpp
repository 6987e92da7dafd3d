/*
 * Exercises client-server tables through a small base of groups, users, rights and accounts, and
 * compares what the checked operations return, raise and leave behind. The tests build their own
 * base or table, so identifiers and counters start afresh and the literal numbers can be traced by
 * hand. A checked change goes through the article, reference and identifier checks first, and then
 * reaches either the table or the delegate set on it. After a refusal the tests therefore look at
 * the state left (article count, counter, stored values) as well as at the error. The last test
 * leaves references aside and covers the typed access and index functions underneath.
 */
#include "database/TablesClientServeur_testsupport.h"
#include <gtest/gtest.h>

namespace {

// Runs the action and returns the message of the exception it raises. E is caught by reference, so
// a class derived from E matches too; an exception of an unrelated class passes through and fails
// the calling test.
template <typename E, typename F>
QString MessageDe(F&& AAction)
{
    try {
        AAction();
    } catch (const E& e) {
        return e.Message();
    }
    // A visible text rather than a blank one: when nothing is raised, the comparison in the caller
    // fails and says why.
    return QStringLiteral("<aucune exception>");
}

TEST(XiClientServeur, IdentifiantsDonnesALaCreationEtRetrouves)
{
    TBaseEssai b;
    const uint32_t g1 = b.Groupe(QStringLiteral("Profs"));
    const uint32_t g2 = b.Groupe(QStringLiteral("Élèves"));
    EXPECT_EQ(b.Groupes->IdentDeNumero(g1), 1u);
    EXPECT_EQ(b.Groupes->IdentDeNumero(g2), 2u);
    EXPECT_EQ(b.Groupes->NumeroDeIdent(2), g2);
    // The two lookups differ on an unknown identifier: NumeroDeIdent answers 0,
    // NumeroDeIdentExistant raises. 0 itself means "no article" and passes through the strict one
    // without an error.
    EXPECT_EQ(b.Groupes->NumeroDeIdent(7), 0u);
    EXPECT_EQ(b.Groupes->NumeroDeIdentExistant(0), 0u);
    EXPECT_THROW(b.Groupes->NumeroDeIdentExistant(7), EExceptionArticleInexistant);
    EXPECT_THROW(b.Groupes->IdentDeNumeroExistant(9), EExceptionArticleInexistant);
    EXPECT_EQ(b.Groupes->CompteurIdent(), 2u);
    EXPECT_EQ(Vecteur(b.Groupes->NumerosParIdent()), (std::vector<uint32_t>{g1, g2}));

    // Without a Cardinal "Ident" field: no identifier index, nothing written.
    TTable<TXiSansIdentEssai> t(NewObject<TXiSansIdentEssai>());
    // The 7 must come back untouched: the table does not take this field for its identifier, so
    // creation neither overwrites it nor moves the counter, and a lookup of 7 finds nothing.
    TypeSansIdentEssai v{7, QStringLiteral("x")};
    const uint32_t n = t->CreerAvecControle(v);
    EXPECT_EQ(t->IndexIdent(), nullptr);
    EXPECT_EQ(t->NumeroDeIdent(7), 0u);
    EXPECT_EQ(t->GetArticle(n).Ident, 7);
    EXPECT_EQ(t->CompteurIdent(), 0u);
}

TEST(XiClientServeur, CreationRefuseeRendLIdentifiant)
{
    TBaseEssai b;
    // The unique index makes the second "Profs" fail. The counter must then still be 1, so that
    // "Autres" receives 2; a refused creation that kept its identifier would leave a gap and give
    // 3.
    b.Groupes->CreerIndex(true, {QStringLiteral("Nom")});
    b.Groupe(QStringLiteral("Profs"));
    TypeGroupeEssai g{0, QStringLiteral("Profs")};
    EXPECT_EQ(MessageDe<EExceptionCreationImpossible>([&] { b.Groupes->CreerAvecControle(g); }),
              QStringLiteral("Erreur : création de l'article impossible"));
    EXPECT_EQ(b.Groupes->CompteurIdent(), 1u);
    EXPECT_EQ(b.Groupes->NbArticles(), 1);
    EXPECT_EQ(b.Groupes->IdentDeNumero(b.Groupe(QStringLiteral("Autres"))), 2u);
}

// A counter at the end of the shared range never gives a local identifier nor wraps to 0.
TEST(XiClientServeur, CompteurEpuiseRefuseLaCreation)
{
    struct Cas { uint32_t compteur; bool accepte; };
    // The limit itself is the last shared identifier, because EstIdentLocal tests strictly above
    // it. A counter at 4294767294 therefore still gives 4294767295; at 4294767295 the next value
    // would be local, and at 0xFFFFFFFF it would wrap to 0, which means no identifier.
    const Cas cas[] = {
        {TXiClientServeur_::LimiteIdentsLocaux - 1, true},
        {TXiClientServeur_::LimiteIdentsLocaux, false},
        {0xFFFFFFFEu, false},
        {0xFFFFFFFFu, false},
    };
    for (const Cas& c : cas) {
        TBaseEssai b;
        b.Groupes->SetCompteurIdent(c.compteur);
        TypeGroupeEssai g{0, QStringLiteral("Profs")};
        if (c.accepte) {
            const uint32_t n = b.Groupes->CreerAvecControle(g);
            EXPECT_EQ(b.Groupes->IdentDeNumero(n), TXiClientServeur_::LimiteIdentsLocaux) << c.compteur;
            EXPECT_FALSE(TXiClientServeur_::EstIdentLocal(b.Groupes->IdentDeNumero(n)));
            continue;
        }
        // Asks for the derived class, so an ordinary creation failure would not be caught here.
        // Its message keeps the general text as its beginning and adds the cause.
        const QString m = MessageDe<EExceptionIdentsEpuises>([&] { b.Groupes->CreerAvecControle(g); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("Erreur : création de l'article impossible"))) << c.compteur;
        EXPECT_TRUE(m.contains(QStringLiteral("plus d'identifiant disponible"))) << c.compteur;
        // The refusal must not move the counter; otherwise repeated attempts would walk it through
        // the local range.
        EXPECT_EQ(b.Groupes->CompteurIdent(), c.compteur);
        EXPECT_EQ(b.Groupes->NbArticles(), 0) << c.compteur;
    }
}

TEST(XiClientServeur, CompteurRevientAvecLaTransaction)
{
    TBaseEssai b;
    b.Groupe(QStringLiteral("A"));
    // Each transaction level keeps the counter it started with. A, B and C bring it to 1, 2 and 3;
    // the inner rollback returns it to 2, the outer one to 1. D then gets 2, the identifier B had,
    // which is free again since B is gone.
    b.Groupes->DebuterTransaction();
    b.Groupe(QStringLiteral("B"));
    b.Groupes->DebuterTransaction();
    b.Groupe(QStringLiteral("C"));
    EXPECT_EQ(b.Groupes->CompteurIdent(), 3u);
    b.Groupes->Rollback();
    EXPECT_EQ(b.Groupes->CompteurIdent(), 2u);
    b.Groupes->Rollback();
    EXPECT_EQ(b.Groupes->CompteurIdent(), 1u);
    EXPECT_EQ(b.Groupes->NbArticles(), 1);
    EXPECT_EQ(b.Groupes->IdentDeNumero(b.Groupe(QStringLiteral("D"))), 2u);

    // Committed, the counter stays.
    b.Groupes->DebuterTransaction();
    b.Groupe(QStringLiteral("E"));
    b.Groupes->Commit();
    EXPECT_EQ(b.Groupes->CompteurIdent(), 3u);
}

TEST(XiClientServeur, IdentifiantNonModifiable)
{
    TBaseEssai b;
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));
    TypeGroupeEssai v = b.Groupes->GetArticle(g);
    // The same changed identifier is refused in two ways: ModifierAvecControle raises, the plain
    // Modifier returns false. Callers of Modifier must therefore test its result.
    v.Ident = 9;
    EXPECT_EQ(MessageDe<EExceptionModificationIdent>([&] { b.Groupes->ModifierAvecControle(g, v); }),
              QStringLiteral("Tentative de modification d'un champ protégé (ident)"));
    EXPECT_FALSE(b.Groupes->Modifier(g, v));
    EXPECT_EQ(b.Groupes->IdentDeNumero(g), 1u);
    // With the identifier put back to its stored value, the rest of the record can change: the
    // check compares values and does not forbid passing the field.
    v.Ident = 1;
    v.Nom = QStringLiteral("Enseignants");
    EXPECT_TRUE(b.Groupes->ModifierAvecControle(g, v));
    EXPECT_EQ(b.Groupes->GetArticle(g).Nom, QStringLiteral("Enseignants"));
}

// Groupe: null not allowed; Responsable (same table): null allowed; Cible by kind and identifier.
TEST(XiClientServeur, ReglesDesReferences)
{
    TBaseEssai b;
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));
    const uint32_t u = b.Utilisateur(QStringLiteral("dupont"), g);
    const uint32_t identU = b.Utilisateurs->IdentDeNumero(u);
    // The name only labels a failed row. The rows call ReferencesInvalides directly, so nothing is
    // created and they do not influence one another.
    struct Cas { const char* nom; uint32_t groupe; uint32_t responsable; bool valide; };
    const Cas casUtilisateurs[] = {
        {"groupe existant, sans responsable", g, 0, true},
        {"groupe nul refusé", 0, 0, false},
        {"groupe absent", 99, 0, false},
        {"responsable existant", g, u, true},
        {"responsable absent", g, 99, false},
    };
    for (const Cas& c : casUtilisateurs) {
        TypeUtilisateurEssai v{0, QStringLiteral("x"), c.groupe, c.responsable};
        EXPECT_EQ(b.Utilisateurs->ReferencesInvalides(&v).empty(), c.valide) << c.nom;
    }
    struct CasGenre { const char* nom; TypeGenreCibleEssai genre; uint32_t cible; bool valide; };
    const CasGenre casDroits[] = {
        {"groupe par identifiant", TypeGenreCibleEssai::gceGroupe, 1, true},
        {"utilisateur par identifiant", TypeGenreCibleEssai::gceUtilisateur, identU, true},
        {"le numéro n'est pas l'identifiant", TypeGenreCibleEssai::gceUtilisateur, 7, false},
        {"identifiant absent", TypeGenreCibleEssai::gceGroupe, 5, false},
        {"nul autorisé", TypeGenreCibleEssai::gceGroupe, 0, true},
    };
    // The next user receives 21 while its article number stays different. Without this gap a
    // reference resolved by number instead of by identifier could pass unnoticed.
    b.Utilisateurs->SetCompteurIdent(20);   // identifiers and numbers of users now differ
    const uint32_t u2 = b.Utilisateur(QStringLiteral("durand"), g);
    ASSERT_NE(b.Utilisateurs->IdentDeNumero(u2), u2);
    for (const CasGenre& c : casDroits) {
        TypeDroitEssai v{0, c.genre, c.cible};
        EXPECT_EQ(b.Droits->ReferencesInvalides(&v).empty(), c.valide) << c.nom;
    }
    // Names the user by identifier 21, not by number. The creation succeeds only if the kind byte
    // selects the users' table and that table translates 21 through its identifier index.
    TypeDroitEssai d{0, TypeGenreCibleEssai::gceUtilisateur, b.Utilisateurs->IdentDeNumero(u2)};
    EXPECT_NE(b.Droits->CreerAvecControle(d), 0u);

    TypeUtilisateurEssai invalide{0, QStringLiteral("y"), 99, 0};
    EXPECT_EQ(MessageDe<EExceptionReferencementInvalide>([&] { b.Utilisateurs->CreerAvecControle(invalide); }),
              QStringLiteral("Erreur de référencement"));
    TGardeOptions garde;
    // The refusal is the same with or without the debug option; only the message grows, naming the
    // owning table, the field and the destination. Both attempts leave the table with its two
    // valid users.
    GOptionsLibrairies.debug = true;
    EXPECT_EQ(MessageDe<EExceptionReferencementInvalide>([&] { b.Utilisateurs->CreerAvecControle(invalide); }),
              QStringLiteral("Erreur de référencement : TXiUtilisateursEssai : Groupe -> TXiGroupesEssai"));
    EXPECT_EQ(b.Utilisateurs->NbArticles(), 2);
}

TEST(XiClientServeur, TextesDesReferences)
{
    TBaseEssai b;
    // This users' table is built outside the base and has no reference yet, so the one declared
    // here without a destination is its References()[0].
    TTable<TXiUtilisateursEssai> orphelins(NewObject<TXiUtilisateursEssai>());
    orphelins->DeclarerReferencesSimples({QStringLiteral("Groupe")}, nullptr, true);
    struct Cas { TReferencement* ref; const char* attendu; };
    // The flags appear in brackets before the field name, and the brackets are left out when there
    // are none. A reference by kind has several possible tables, so its text gives the kind field
    // instead of a table class. The pointers belong to their tables and are valid only while those
    // tables live.
    const Cas cas[] = {
        {b.Utilisateurs->References()[0], "TXiUtilisateursEssai : Groupe -> TXiGroupesEssai"},
        {b.Utilisateurs->References()[1], "TXiUtilisateursEssai : (null_ok) Responsable -> TXiUtilisateursEssai"},
        {b.Droits->References()[0], "TXiDroitsEssai : (par_ident, null_ok) Cible -> Table du genre Genre"},
        {orphelins->References()[0], "TXiUtilisateursEssai : (null_ok) Groupe -> NIL"},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.ref->ToString(), QString::fromUtf8(c.attendu));
    // The numbers are only written after the description, not looked up: no user 3 or 5 has been
    // created here.
    const uint32_t n[] = {3, 5};
    EXPECT_EQ(cas[0].ref->ToStringAvecNumeros(n), QStringLiteral("TXiUtilisateursEssai : Groupe -> TXiGroupesEssai[3, 5]"));
}

TEST(XiClientServeur, ModificationDesReferences)
{
    TBaseEssai b;
    const uint32_t g1 = b.Groupe(QStringLiteral("Profs"));
    const uint32_t g2 = b.Groupe(QStringLiteral("Élèves"));
    const uint32_t u = b.Utilisateur(QStringLiteral("dupont"), g1);
    TypeUtilisateurEssai v = b.Utilisateurs->GetArticle(u);
    v.Groupe = g2;
    // The plain Modifier refuses any change of a reference; the checked one accepts a valid one.
    EXPECT_FALSE(b.Utilisateurs->Modifier(u, v));
    EXPECT_TRUE(b.Utilisateurs->ModifierAvecControle(u, v));
    EXPECT_EQ(b.Utilisateurs->GetArticle(u).Groupe, g2);
    v.Groupe = 42;
    EXPECT_THROW(b.Utilisateurs->ModifierAvecControle(u, v), EExceptionReferencementInvalide);
    EXPECT_EQ(b.Utilisateurs->GetArticle(u).Groupe, g2);
    // The record still holds the invalid group 42, yet the error is about article 77: the
    // existence of the article is checked before its references.
    EXPECT_THROW(b.Utilisateurs->ModifierAvecControle(77, v), EExceptionArticleInexistant);
    // g1 is free again.
    EXPECT_FALSE(b.Groupes->EstReference(g1));
    EXPECT_EQ(b.Groupes->NombreReferences(g2), 1);
}

TEST(XiClientServeur, SuppressionDUnArticleReference)
{
    TBaseEssai b;
    const uint32_t g1 = b.Groupe(QStringLiteral("Profs"));
    const uint32_t g2 = b.Groupe(QStringLiteral("Vide"));
    const uint32_t u = b.Utilisateur(QStringLiteral("dupont"), g1);
    const uint32_t liste1[] = {g1};
    EXPECT_EQ(MessageDe<EExceptionReferencementArticleSurSuppression>([&] { b.Groupes->SupprimerAvecControle(liste1); }),
              QStringLiteral("Tentative de suppression d'un article référencé"));
    // g2 is free and comes first in the list, but g1 is still referenced. The whole list is
    // checked before anything is removed, so both groups stay; deleting one by one would have lost
    // g2.
    const uint32_t liste2[] = {g2, g1};
    EXPECT_THROW(b.Groupes->SupprimerAvecControle(liste2), EExceptionReferencementArticleSurSuppression);
    EXPECT_EQ(b.Groupes->NbArticles(), 2);

    // By kind and identifier: a right on the group holds it too.
    TypeDroitEssai d{0, TypeGenreCibleEssai::gceGroupe, b.Groupes->IdentDeNumero(g2)};
    const uint32_t nd = b.Droits->CreerAvecControle(d);
    const uint32_t liste3[] = {g2};
    TGardeOptions garde;
    GOptionsLibrairies.debug = true;
    EXPECT_EQ(MessageDe<EExceptionReferencementArticleSurSuppression>([&] { b.Groupes->SupprimerAvecControle(liste3); }),
              QStringLiteral("Tentative de suppression d'un article référencé : "
                             "TXiDroitsEssai : (par_ident, null_ok) Cible -> Table du genre Genre[%1]").arg(nd));
    // From here the deletions go from the referencing article to the referenced one: the right
    // frees g2, then the user frees g1. The other order would raise at each step.
    b.Droits->SupprimerAvecControle(std::span<const uint32_t>(&nd, 1));
    b.Groupes->SupprimerAvecControle(liste3);
    EXPECT_FALSE(b.Groupes->ArticleExiste(g2));
    const uint32_t lu[] = {u};
    b.Utilisateurs->SupprimerAvecControle(lu);
    b.Groupes->SupprimerAvecControle(liste1);
    EXPECT_EQ(b.Groupes->NbArticles(), 0);
}

// Articles of one table that reference each other go in one batch, not one by one.
TEST(XiClientServeur, SuppressionEnLotDArticlesAutoReferences)
{
    TBaseEssai b;
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));
    const uint32_t chef = b.Utilisateur(QStringLiteral("chef"), g);
    // Builds a chain in which agent names adjoint and adjoint names chef, so only agent could be
    // deleted alone.
    const uint32_t adjoint = b.Utilisateur(QStringLiteral("adjoint"), g, chef);
    const uint32_t agent = b.Utilisateur(QStringLiteral("agent"), g, adjoint);
    // Its own responsible: deletable alone.
    const uint32_t seul = b.Utilisateur(QStringLiteral("seul"), g);
    // An article's number is known only after its creation, so a reference to itself has to be set
    // by a second, checked modification.
    TypeUtilisateurEssai v = b.Utilisateurs->GetArticle(seul);
    v.Responsable = seul;
    ASSERT_TRUE(b.Utilisateurs->ModifierAvecControle(seul, v));

    const uint32_t chefSeul[] = {chef};
    EXPECT_THROW(b.Utilisateurs->SupprimerAvecControle(chefSeul), EExceptionReferencementArticleSurSuppression);
    // The reference from adjoint to chef does not count, since both leave together. The one from
    // agent to adjoint does, because agent stays, and the whole batch is refused.
    const uint32_t sansAgent[] = {chef, adjoint};
    EXPECT_THROW(b.Utilisateurs->SupprimerAvecControle(sansAgent), EExceptionReferencementArticleSurSuppression);
    EXPECT_EQ(b.Utilisateurs->NbArticles(), 4);
    const uint32_t soi[] = {seul};
    b.Utilisateurs->SupprimerAvecControle(soi);
    // The order inside the batch is free: adjoint comes before chef, which it references, and
    // before agent, which references it. What matters is that no article outside the list points
    // into it.
    const uint32_t tous[] = {adjoint, chef, agent};
    b.Utilisateurs->SupprimerAvecControle(tous);
    EXPECT_EQ(b.Utilisateurs->NbArticles(), 0);
    EXPECT_FALSE(b.Groupes->EstReference(g));
}

// An import moves a right from a group to a user: the callback gets the group's number and
// accepts the users' table, whose kind is then written with the new identifier.
TEST(XiClientServeur, TransformationDUneReferenceParGenre)
{
    TBaseEssai b;
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));
    b.Utilisateurs->SetCompteurIdent(60);
    const uint32_t u = b.Utilisateur(QStringLiteral("dupont"), g);
    TypeDroitEssai d{0, TypeGenreCibleEssai::gceGroupe, b.Groupes->IdentDeNumero(g)};
    TReferencement* r = b.Droits->References()[0];
    uint32_t recu = 0;
    // The destination and the value describe the reference as it stands: the group table and the
    // number of the group, already translated from its identifier. AParIdent tells how the field
    // stores its value, not what AValeur holds.
    r->TransformerValeur(&d, [&](TXiClientServeur_* ADest, uint32_t AValeur, bool AParIdent, bool ANull, const TAccepterClasseCible& AAccepter) {
        EXPECT_EQ(ADest, b.Groupes.get());
        EXPECT_TRUE(AParIdent && ANull);
        recu = AValeur;
        EXPECT_FALSE(AAccepter(ADest->ClasseTable(), TXiComptesEssai::StaticClass()));
        // Accepting the class has an effect: the reference keeps the kind whose table has that
        // class and writes it with the new value. Accounts are not a destination of this
        // reference, so the call above is refused and keeps no kind.
        EXPECT_TRUE(AAccepter(ADest->ClasseTable(), TXiUtilisateursEssai::StaticClass()));
        // The result is stored as it is, so it must have the field's form: the identifier 61 here,
        // not the number u. ValeurReference below translates it back to u.
        return b.Utilisateurs->IdentDeNumero(u);
    });
    EXPECT_EQ(recu, g);
    EXPECT_EQ(d.Genre, TypeGenreCibleEssai::gceUtilisateur);
    EXPECT_EQ(d.Cible, 61u);
    EXPECT_TRUE(b.Droits->ReferencesInvalides(&d).empty());
    EXPECT_EQ(r->ValeurReference(&d), u);
}

// Checking values for a search mask: a reference must be valid, unless the option lets an
// empty one through.
TEST(XiClientServeur, VerificationDesValeurs)
{
    TBaseEssai b;
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));
    const QList<TInfoChamp*> champs = b.Utilisateurs->GetInfosChamps()->GetListeChamps();
    struct Cas { uint32_t groupe; bool option; bool attendu; };
    // Groupe does not allow null, so 0 is refused like the unknown 9 until the option is set. The
    // option excuses 0 alone: 9 stays invalid. Responsable is left at 0, which it allows, so
    // Groupe decides each row.
    const Cas cas[] = {{g, false, true}, {9, false, false}, {0, false, false}, {0, true, true}, {9, true, false}};
    TGardeOptions garde;
    for (const Cas& c : cas) {
        GOptionsLibrairies.xi.autoriseZeroDansMasqueRecherche = c.option;
        TypeUtilisateurEssai v{0, QString(), c.groupe, 0};
        EXPECT_EQ(b.Utilisateurs->VerifierValeurs(&v, champs, int32_t(champs.size()) - 1, 0), c.attendu) << c.groupe << c.option;
    }
    // Only the fields checked count: the first two leave the reference out.
    TypeUtilisateurEssai v{0, QString(), 9, 0};
    // The option is still on from the last row, but it does not excuse 9. The values pass because
    // the final argument, 2, stops the check after Ident and Login; with 0 above, Groupe was
    // reached.
    EXPECT_TRUE(b.Utilisateurs->VerifierValeurs(&v, champs, int32_t(champs.size()) - 1, 2));
}

// Counts what it receives and changes no table. ModificationEnDeplacant is not overridden, so the
// interface's default forwards a given-up record to Modification and leaves that record whole.
class TDelegueEssai : public TAvecInterfaces<TObjetInterfacable, IDelegueModifications>
{
    VW_CLASS(TDelegueEssai, TObjetInterfacable)
public:
    TDelegueEssai() : inherited(true) {}
    // The first call gives 101, a number a nearly empty table would not return, so the test can
    // tell that the delegate's result reached the caller.
    uint32_t Creation(const void*) override { return ++Creations + 100; }
    bool Modification(uint32_t, const void*) override { return ++Modifications > 0; }
    // Adds up articles, not calls: a batch of three would count 3.
    void Suppression(std::span<const uint32_t> ANumeros) override { Supprimes += int32_t(ANumeros.size()); }
    int32_t Creations = 0, Modifications = 0, Supprimes = 0;
};

// A delegate carries the changes out; the table itself does not change.
TEST(XiClientServeur, DelegueDesModifications)
{
    TBaseEssai b;
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));
    RefPtr<TDelegueEssai> d(NewObject<TDelegueEssai>());
    b.Groupes->SetDelegueModifications(d.Get());
    TypeGroupeEssai v{0, QStringLiteral("Autre")};
    EXPECT_EQ(b.Groupes->CreerAvecControle(v), 101u);
    v = b.Groupes->GetArticle(g);
    v.Nom = QStringLiteral("Changé");
    EXPECT_TRUE(b.Groupes->ModifierAvecControle(g, v));
    // The table still holds the group afterwards with its old name, and its counter is still 1:
    // with a delegate set, the table itself gives no identifier and applies no change.
    b.Groupes->SupprimerAvecControle(std::span<const uint32_t>(&g, 1));
    EXPECT_EQ(d->Supprimes, 1);
    EXPECT_EQ(b.Groupes->NbArticles(), 1);
    EXPECT_EQ(b.Groupes->GetArticle(g).Nom, QStringLiteral("Profs"));
    EXPECT_EQ(b.Groupes->CompteurIdent(), 1u);
    RefPtr<IDelegueModifications> lu;
    b.Groupes->GetDelegueModifications(lu);
    // An object and its interface part may have different addresses, so the object's pointer is
    // converted before the two are compared.
    EXPECT_EQ(lu.Get(), static_cast<IDelegueModifications*>(d.Get()));
    b.Groupes->SetDelegueModifications(nullptr);
}

// A record given up to a checked change: done, the article holds its very values and the record
// is left empty; refused by a check, the record and the article are as they were. A delegate that
// only copies receives the change as a plain one, and the record stays whole.
TEST(XiClientServeur, ModificationControleeEnDeplacant)
{
    struct Cas
    {
        const char* nom;
        uint32_t groupe;    // 0: the second group
        uint32_t ident;     // 0: the article's own
        bool numeroAbsent;
        bool delegue;
        const char* exception;   // nullptr: done
    };
    const Cas cas[] = {
        {"faite", 0, 0, false, false, nullptr},
        {"référence invalide", 42, 0, false, false, "EExceptionReferencementInvalide"},
        {"identifiant changé", 0, 9, false, false, "EExceptionModificationIdent"},
        {"article absent", 0, 0, true, false, "EExceptionArticleInexistant"},
        {"délégué qui copie", 0, 0, false, true, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TBaseEssai b;
        const uint32_t g1 = b.Groupe(QStringLiteral("Profs"));
        const uint32_t g2 = b.Groupe(QStringLiteral("Élèves"));
        const uint32_t u = b.Utilisateur(QStringLiteral("dupont"), g1);
        RefPtr<TDelegueEssai> d(NewObject<TDelegueEssai>());
        if (c.delegue) b.Utilisateurs->SetDelegueModifications(d.Get());
        TypeUtilisateurEssai v = b.Utilisateurs->GetArticle(u);
        v.Login = QStringLiteral("durand");
        v.Groupe = c.groupe ? c.groupe : g2;
        if (c.ident) v.Ident = c.ident;
        // Read after the last change to Login and before the call. constData() does not detach, so
        // this is the address of the array the record really holds.
        const QChar* donnees = v.Login.constData();
        const uint32_t numero = c.numeroAbsent ? 77 : u;
        QString leve;
        try {
            // When a check raises, control leaves before the result can be tested, so this
            // expectation concerns only the rows that should succeed.
            EXPECT_TRUE(b.Utilisateurs->ModifierAvecControleEnDeplacant(numero, &v));
        } catch (const EExceptionReferencementInvalide&) {
            leve = QStringLiteral("EExceptionReferencementInvalide");
        } catch (const EExceptionModificationIdent&) {
            leve = QStringLiteral("EExceptionModificationIdent");
        } catch (const EExceptionArticleInexistant&) {
            leve = QStringLiteral("EExceptionArticleInexistant");
        }
        EXPECT_EQ(leve, QString::fromUtf8(c.exception ? c.exception : ""));
        // Reads u, not numero: in the row with the absent article 77, it is the existing user that
        // must be found unchanged.
        const TypeUtilisateurEssai stocke = b.Utilisateurs->GetArticle(u);
        // A refused change and a delegated one leave the same picture, a whole record and an
        // unchanged article. Only the delegate's count differs, 1 against 0.
        if (c.exception || c.delegue) {
            EXPECT_EQ(v.Login, QStringLiteral("durand")) << "the record stays whole";
            EXPECT_EQ(stocke.Login, QStringLiteral("dupont"));
            EXPECT_EQ(stocke.Groupe, g1);
            EXPECT_EQ(d->Modifications, c.delegue ? 1 : 0);
            continue;
        }
        // The null string shows that the record gave its value up; a copy would have left "durand"
        // in it.
        EXPECT_TRUE(v.Login.isNull());
        EXPECT_EQ(stocke.Login.constData(), donnees) << "taken, not copied";
        EXPECT_EQ(stocke.Groupe, g2);
        EXPECT_FALSE(b.Groupes->EstReference(g1));
        EXPECT_EQ(b.Groupes->NombreReferences(g2), 1);
    }
}

// Enciphered logins compare deciphered, ignoring case: equal texts enciphered twice collide in
// a unique index, whichever cipher texts they got.
TEST(XiClientServeur, ChainesChiffreesComparees)
{
    TBaseEssai b;
    TIndexComparaison<TypeCompteEssai>* index = b.Comptes->CreerIndex(true, {QStringLiteral("Login")});
    for (const char* l : {"martin", "Bernard", "alice"}) {
        TypeCompteEssai c{0, b.Comptes->ChiffrerChaine(QString::fromUtf8(l)), {}};
        ASSERT_NE(b.Comptes->CreerAvecControle(c), 0u) << l;
    }
    // Equal to "martin" once deciphered and compared without case, so the unique index must refuse
    // it even though it was enciphered separately.
    TypeCompteEssai doublon{0, b.Comptes->ChiffrerChaine(QStringLiteral("MARTIN")), {}};
    EXPECT_THROW(b.Comptes->CreerAvecControle(doublon), EExceptionCreationImpossible);
    QStringList ordre;
    for (uint32_t n : index->TousLesNumeros()) ordre << b.Comptes->GetArticle(n).Login.EnClair(b.Fournisseur.Get());
    // Comparing character codes would put the capital B of "Bernard" before "alice"; this order
    // shows that case is ignored.
    EXPECT_EQ(ordre, (QStringList{QStringLiteral("alice"), QStringLiteral("Bernard"), QStringLiteral("martin")}));
    TypeCompteEssai cle{0, b.Comptes->ChiffrerChaine(QStringLiteral("BERNARD")), {}};
    EXPECT_EQ(index->Chercher(cle, 0), 2u);

    // Sensitive strings and the comparer that keeps nothing give the same order.
    const TypeChaineChiffreeSensible s = b.Comptes->ChiffrerChaineSensible(QStringLiteral("secret"));
    EXPECT_EQ(b.Comptes->DechiffrerChaineSensible(s), QStringLiteral("secret"));
    TComparateurChaineChiffreeXi* c = b.Comptes->ComparateurChiffre(TypeSensibiliteDonnees::SD_Normale);
    c->SetGarderClairs(false);
    EXPECT_LT(c->Compare(b.Comptes->ChiffrerChaine(QStringLiteral("a")), b.Comptes->ChiffrerChaine(QStringLiteral("B"))), 0);
    c->SetGarderClairs(true);
    EXPECT_EQ(c->Compare(b.Comptes->ChiffrerChaine(QStringLiteral("é")), b.Comptes->ChiffrerChaine(QStringLiteral("É"))), 0);

    // Outside a base there is no cipher: a clear error, not a crash.
    TTable<TXiComptesEssai> seule(NewObject<TXiComptesEssai>());
    EXPECT_EQ(MessageDe<Exception>([&] { seule->ChiffrerChaine(QStringLiteral("x")); }), QStringLiteral("Chiffreur non assigné"));
    // The comparer can be obtained without a cipher; the error comes only when it has to decipher
    // something.
    TComparateurChaineChiffreeXi* sans = seule->ComparateurChiffre(TypeSensibiliteDonnees::SD_Normale);
    EXPECT_THROW(sans->Compare(b.Comptes->ChiffrerChaine(QStringLiteral("a")), b.Comptes->ChiffrerChaine(QStringLiteral("b"))),
                 Exception);
}

// Indexing enciphered values deciphers each value once; a change of the base's cipher
// forgets what was kept.
TEST(XiClientServeur, ChaqueValeurDechiffreeUneFois)
{
    TBaseEssai b;
    TIndexComparaison<TypeCompteEssai>* index = b.Comptes->CreerIndex(true, {QStringLiteral("Login")});
    for (int32_t i = 0; i < 200; ++i) {
        // 37 and 200 have no common factor, so i * 37 modulo 200 takes each value from 0 to 199
        // once, in scattered order: 0, 37, 74 and so on, then 22 for i = 6. The unique index thus
        // accepts them all, and each insertion is compared with values already placed.
        TypeCompteEssai c{0, b.Comptes->ChiffrerChaine(QStringLiteral("login%1").arg((i * 37) % 200)), {}};
        b.Comptes->CreerAvecControle(c);
    }
    // Insertions compare the same articles again and again, yet there is one deciphering per
    // value: the comparer keeps the clear text under the address of the enciphered array.
    EXPECT_EQ(b.Fournisseur->Normal->Dechiffrements, 200);
    // A changed value is a new array: its own text is used, not the one kept for the old value.
    const uint32_t premier = index->NumeroAPosition(1);
    TypeCompteEssai v = b.Comptes->GetArticle(premier);
    v.Login = b.Comptes->ChiffrerChaine(QStringLiteral("zzz"));
    ASSERT_TRUE(b.Comptes->ModifierAvecControle(premier, v));
    EXPECT_EQ(index->NumeroAPosition(200), premier);

    TComparateurChaineChiffreeXi* c = b.Comptes->ComparateurChiffre(TypeSensibiliteDonnees::SD_Normale);
    EXPECT_LT(c->Compare(b.Comptes->ChiffrerChaine(QStringLiteral("a")), b.Comptes->ChiffrerChaine(QStringLiteral("b"))), 0);
    // The comparison just before leaves texts kept from the old cipher. After the change the
    // comparer must drop them; the count of 2 is then x2 and y2 deciphered once each, the second
    // comparison using the kept texts.
    b.Fournisseur->ChangerSecret(QStringLiteral("autre secret"));
    const TypeChaineChiffree x2 = b.Comptes->ChiffrerChaine(QStringLiteral("x"));
    const TypeChaineChiffree y2 = b.Comptes->ChiffrerChaine(QStringLiteral("y"));
    EXPECT_LT(c->Compare(x2, y2), 0);
    EXPECT_LT(c->Compare(x2, y2), 0);
    EXPECT_EQ(b.Fournisseur->Normal->Dechiffrements, 2);

    // With keeping turned off, the comparison deciphers both values again, which takes the count
    // from 2 to 4.
    c->SetGarderClairs(false);
    EXPECT_LT(c->Compare(x2, y2), 0);
    EXPECT_EQ(b.Fournisseur->Normal->Dechiffrements, 4);
}

TEST(Xi, CoucheTypee)
{
    TTable<TXiFichesEssai> t(NewObject<TXiFichesEssai>());
    TypeFicheEssai f{QStringLiteral("x"), 5};
    // The defaults replace whatever the record held: "x" and 5 become an empty name and 18.
    static_cast<TCustomXi&>(*t).ValeursParDefaut(&f);
    EXPECT_EQ(f.Nom, QString());
    EXPECT_EQ(f.Age, 18);
    const uint32_t a = t->Creer(TypeFicheEssai{QStringLiteral("Zoé"), 30});
    const uint32_t b = t->Creer(TypeFicheEssai{QStringLiteral("Adam"), 40});
    EXPECT_EQ(t->GetArticle(b).Nom, QStringLiteral("Adam"));
    EXPECT_THROW(t->GetArticle(9), EExceptionArticleInexistant);
    TypeFicheEssai lu;
    EXPECT_FALSE(t->TryGetArticle(9, lu));
    EXPECT_TRUE(t->TryGetArticle(a, lu));
    TArticle<TypeFicheEssai>* objet = nullptr;
    EXPECT_TRUE(t->TryGetArticleObjet(a, objet));
    EXPECT_EQ(objet->Valeurs().Age, 30);
    EXPECT_TRUE(t->Modifier(a, TypeFicheEssai{QStringLiteral("Zoé"), 31}));

    TIndexComparaison<TypeFicheEssai>* parNom = t->CreerIndex(true, {QStringLiteral("Nom")});
    // Only the indexed field of the key matters for the search. On success the record is filled
    // with the article found, which is why Age goes from 0 to 31.
    TypeFicheEssai cle{QStringLiteral("Zoé"), 0};
    EXPECT_EQ(parNom->ChercherArticle(cle, 0), a);
    EXPECT_EQ(cle.Age, 31);
    // The comparison subtracts A from B, which sorts by descending age: Adam (40) comes before Zoé
    // (31).
    TIndexComparaison<TypeFicheEssai>* parAge = t->CreerIndexAvecComparaison(
        false, [](const TypeFicheEssai& A, const TypeFicheEssai& B) { return B.Age - A.Age; });
    EXPECT_EQ(Vecteur(parAge->TousLesNumeros()), (std::vector<uint32_t>{b, a}));
    EXPECT_EQ(parAge->GetArticles(TypeFicheEssai{{}, 40}, 0).size(), 1u);

    std::vector<uint32_t> vus;
    // The traversal follows article numbers, not the indexes created above, by which Adam would
    // come first.
    for (TParcoursIndexXi p = t->Parcours(); p.Suivant();) vus.push_back(p.FNumero);
    EXPECT_EQ(vus, (std::vector<uint32_t>{a, b}));

    // the mode of each article from a typed procedure: the adults only, unique among them
    TIndexComparaison<TypeFicheEssai>* adultes = t->CreerIndexAvecMode({QStringLiteral("Age")}, [](const TypeFicheEssai& F) {
        return F.Age >= 18 ? TypeModeIndexation::modeUnique : TypeModeIndexation::modeNonIndexe;
    });
    // The name and age of a refused article matter below: creation returns 0 instead of raising,
    // and since the names are all different, only the index of adults can refuse Eve.
    const uint32_t c = t->Creer(TypeFicheEssai{QStringLiteral("Léa"), 12});
    ASSERT_NE(c, 0u);
    EXPECT_NE(t->Creer(TypeFicheEssai{QStringLiteral("Tom"), 12}), 0u);   // not held: no key to share
    EXPECT_EQ(t->Creer(TypeFicheEssai{QStringLiteral("Eve"), 40}), 0u);   // Adam has it
    EXPECT_EQ(Vecteur(adultes->TousLesNumeros()), (std::vector<uint32_t>{a, b}));
    // The mode is worked out again on modification: at 20, Léa enters the index and takes the
    // first place, before 31 and 40.
    EXPECT_TRUE(t->Modifier(c, TypeFicheEssai{QStringLiteral("Léa"), 20}));
    EXPECT_EQ(Vecteur(adultes->TousLesNumeros()), (std::vector<uint32_t>{c, a, b}));
}

} // namespace
