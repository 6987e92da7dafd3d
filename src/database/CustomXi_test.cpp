/*
 * Drives the in-memory record table through its public interface and checks the numbers, result
 * codes, stored values and memory counts that come out. Spy hooks attached with AjouterHook refuse
 * or throw on chosen record values and note what the table tells them, so a test sees both sides
 * of a change. Most tests start from a fresh table, and many run rows of cases, some of which
 * build on the state left by the row before. Creation and modification are tried with copied,
 * moved and in-place records, inside and outside a transaction level. The later tests cover the
 * debugger texts and the comparison of records without the fields' comparers.
 */
#include "core/TamponEvaluationsDebogueur.h"
#include "database/DbgXi.h"
#include "database/TablesXi_testsupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

// A record whose compared fields hold byte arrays, directly and in a record of their own (as a
// scrambled login does).
struct TypeCleEssaiChampsInchanges
{
    QByteArray Octets;
    uint16_t Mode = 0;
};
VW_RECORD(TypeCleEssaiChampsInchanges, Octets, Mode)
struct TypeFicheEssaiChampsInchanges
{
    uint32_t Ident = 0;
    TypeCleEssaiChampsInchanges Cle;
    QByteArray Brut;
    // Neither Ident nor Note is among the fields compared in ChampsInchangesOctets, so moving Note
    // from 2.5 to 3 must still count as unchanged.
    double Note = 0;
};
VW_RECORD(TypeFicheEssaiChampsInchanges, Ident, Cle, Brut, Note)

namespace {

// Gives the new number, or 0 when a hook refused. The record is a local that dies on return, so
// the table has to hold values of its own.
uint32_t Creer(TCustomXi& ATable, const QString& ANom, int32_t AAge = 0)
{
    const TypeFicheTest f = Fiche(ANom, AAge);
    return ATable.Creer(&f);
}

// The array behind the initializer list lives until the end of the calling expression, so the span
// stays valid during the deletion but must not be kept after it. An empty list gives a span of
// length 0.
bool Supprimer(TCustomXi& ATable, std::initializer_list<uint32_t> ANumeros)
{
    return ATable.Supprimer(std::span<const uint32_t>(ANumeros.begin(), ANumeros.size()));
}

// Refuses what its predicate names, and notes what it is told.
class THookEspion : public THookXi
{
    VW_CLASS(THookEspion, THookXi)
public:
    using inherited::inherited;
    bool AvantCreation(uint32_t, const void* AValeurs) override
    {
        return static_cast<const TypeFicheTest*>(AValeurs)->Nom != QStringLiteral("refusé");
    }
    // Called after an accepted creation, so a refused record leaves no number here.
    void ApresCreation(uint32_t ANumero) override { Crees.push_back(ANumero); }
    bool AvantModification(uint32_t, const void*, const void* ANouvelles) override
    {
        return static_cast<const TypeFicheTest*>(ANouvelles)->Nom != QStringLiteral("refusé");
    }
    // One protected number refuses the whole list, the other numbers included.
    bool AvantSuppression(std::span<const uint32_t> ANumeros) override
    {
        return std::find(ANumeros.begin(), ANumeros.end(), Protege) == ANumeros.end();
    }
    // Replaces the previous content, so Supprimes holds the last deletion told and not a running
    // total.
    void Suppression(std::span<const uint32_t> ANumeros) override { Supprimes.assign(ANumeros.begin(), ANumeros.end()); }
    // The hook saves no state for a level, so a rollback leaves Crees and Supprimes as they are.
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

    // 0 stands for no article, so by default nothing is protected.
    uint32_t Protege = 0;
    std::vector<uint32_t> Crees;
    std::vector<uint32_t> Supprimes;
};

} // namespace

// Checks that the lowest free number is given first and that numbers grow past the range once the
// holes are used up.
TEST(TCustomXi, NumerotationAvecTrous)
{
    // Each row: articles created first, deletions (one list per call), then the numbers the
    // next creations receive.
    struct Cas
    {
        const char* nom;
        int32_t nbCrees;
        std::vector<std::vector<uint32_t>> suppressions;
        std::vector<uint32_t> suivants;
        // Counted after the deletions and before the creations listed in suivants.
        int32_t nbRestants;
    };
    // In "trous puis le haut", five articles lose 2, 4 and then 5. Articles 1 and 3 remain, and
    // the next creations get 2, 4 and 5, then 6 beyond the former range. In "doublon dans la
    // liste", {2, 2, 3} takes two articles away from four, not three.
    const Cas cas[] = {
        {"table neuve", 0, {}, {1, 2}, 0},
        {"trou au milieu", 3, {{2}}, {2, 4}, 2},
        {"le plus haut", 3, {{3}}, {3, 4}, 2},
        {"2 puis 3 séparément", 3, {{2}, {3}}, {2, 3, 4}, 1},
        {"liste 2 et 4", 4, {{2, 4}}, {2, 4, 5}, 2},
        {"liste 4 et 2", 4, {{4, 2}}, {2, 4, 5}, 2},
        {"liste 3 et 4", 4, {{3, 4}}, {3, 4, 5}, 2},
        {"tout", 3, {{1, 2, 3}}, {1, 2}, 0},
        {"trous puis le haut", 5, {{2}, {4}, {5}}, {2, 4, 5, 6}, 2},
        {"doublon dans la liste", 4, {{2, 2, 3}}, {2, 3, 5}, 2},
    };
    for (const Cas& c : cas) {
        // A new table for each row, so that numbering starts again at 1.
        TTableTest t = NouvelleTable();
        for (int32_t i = 0; i < c.nbCrees; ++i) Creer(*t, QString::number(i));
        for (const auto& s : c.suppressions) ASSERT_TRUE(t->Supprimer(s)) << c.nom;
        EXPECT_EQ(t->NbArticles(), c.nbRestants) << c.nom;
        EXPECT_EQ(int32_t(t->GetNumerosArticles().Length()), c.nbRestants) << c.nom;
        for (uint32_t attendu : c.suivants) {
            // Asked before the creation: ProchainNumero must announce the number without taking
            // it, since the creation that follows has to receive the same one.
            EXPECT_EQ(t->ProchainNumero(), attendu) << c.nom;
            EXPECT_EQ(Creer(*t, QStringLiteral("n")), attendu) << c.nom;
            EXPECT_EQ(t->DernierResultat(), ResultatXi::Cree) << c.nom;
        }
        // Every number of the slot range is an article or a hole, never both.
        for (uint32_t n = 1; n <= uint32_t(t->LimiteNumeros()); ++n) {
            bool trou = false;
            // Holes are stored relative to the base. The base is 0 here, so they compare directly
            // with article numbers; with a shifted base this line would need the base added.
            for (int32_t i = 0; i < t->Trous().Count(); ++i) trou |= t->Trous().GetVal(i) == n;
            EXPECT_NE(t->ArticleExiste(n), trou) << c.nom << " " << n;
        }
    }
}

TEST(TCustomXi, ExistenceEtLecture)
{
    TGardeOptions garde;
    TTableTest t = NouvelleTable();
    EXPECT_FALSE(t->ArticleExiste(0));
    EXPECT_FALSE(t->ArticleExiste(1));
    EXPECT_EQ(t->GetNumerosArticles().Length(), 0);
    Creer(*t, QStringLiteral("a"), 1);
    Creer(*t, QStringLiteral("b"), 2);
    Creer(*t, QStringLiteral("c"), 3);
    ASSERT_TRUE(Supprimer(*t, {2}));
    EXPECT_EQ(Vecteur(t->GetNumerosArticles()), (std::vector<uint32_t>{1, 3}));
    std::vector<uint32_t> enumeres;
    for (uint32_t n : t->Numeros()) enumeres.push_back(n);
    EXPECT_EQ(enumeres, (std::vector<uint32_t>{1, 3}));
    // The enumerator starts before the first article, so MoveNext has to come before Current. Once
    // past the end it goes on answering False, which the second call below checks.
    TEnumerateurNumerosXi e = t->Numeros().GetEnumerator();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 1u);
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 3u);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    // The filter keeps the order and the duplicates of the list it is given. The hole 2 and the
    // number 9 beyond the range drop out, leaving 3, 1, 3.
    EXPECT_EQ(Vecteur(t->FiltrerNumerosExistants(std::vector<uint32_t>{3, 2, 9, 1, 3})), (std::vector<uint32_t>{3, 1, 3}));

    TypeFicheTest f = Fiche(QStringLiteral("reste"), 7, true);
    EXPECT_TRUE(t->LireArticle(3, &f));
    EXPECT_EQ(f.Nom, QStringLiteral("c"));
    // Three ways of being absent: 0 is no article, 2 is a hole, and 4 lies just past the range,
    // whose limit is 3 (two articles plus one hole).
    for (uint32_t absent : {0u, 2u, 4u}) {
        // Filled again at each pass, so that empty values can come from this failed read alone:
        // LireArticle must reset the record and not leave the caller's old values in it.
        f = Fiche(QStringLiteral("reste"), 7, true);
        EXPECT_FALSE(t->LireArticle(absent, &f)) << absent;
        EXPECT_TRUE(f.Nom.isEmpty() && f.Age == 0 && !f.Actif) << absent;
    }
    EXPECT_EQ(t->GetArticle(2, LectureXi::NilSiAbsent), nullptr);
    // 7 is none of the LectureXi modes, and such a mode reads an absent article as nil.
    EXPECT_EQ(t->GetArticle(2, 7), nullptr);
    // Both model modes give the same shared record, numbered 0, whether the number is a hole (2)
    // or beyond the range (99).
    const TArticleXi_* modele = t->GetArticle(2, LectureXi::ModeleSiAbsent);
    ASSERT_NE(modele, nullptr);
    EXPECT_EQ(modele->Numero, 0u);
    EXPECT_EQ(modele, t->GetArticle(99, LectureXi::ModeleSiAbsentCopie));
    EXPECT_EQ(TCustomXi::ValeursArticle(nullptr, 1), nullptr);
    EXPECT_EQ(TCustomXi::NombreArticles(nullptr), 0);
    // NumeroDeValeurs steps back from the values to the article that holds them. It is valid on a
    // pointer into a stored article, not on a free-standing record such as f.
    EXPECT_EQ(TCustomXi::NumeroDeValeurs(TCustomXi::ValeursArticle(t.get(), 3)), 3u);

    // The debug option changes the message alone: with it on, the table's class name comes first.
    // The type of the exception and the number it carries do not depend on it.
    GOptionsLibrairies.debug = false;
    try {
        t->GetArticle(2, LectureXi::ExceptionSiAbsent);
        ADD_FAILURE();
    } catch (const EExceptionArticleInexistant& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Article inexistant"));
        EXPECT_EQ(e.Numero(), 2u);
    }
    GOptionsLibrairies.debug = true;
    try {
        t->GetArticle(5, LectureXi::ExceptionSiAbsent);
        ADD_FAILURE();
    } catch (const EExceptionArticleInexistant& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TCustomXi Article inexistant"));
    }
}

// Follows DernierResultat and DernierHookRefusant through refusals, absent numbers and successes.
// The steps share one table and one hook, so their order matters.
TEST(TCustomXi, CodesResultatEtRefus)
{
    TTableTest t = NouvelleTable();
    auto* espion = NewObject<THookEspion>(t.get());
    t->AjouterHook(espion);
    Creer(*t, QStringLiteral("a"));
    Creer(*t, QStringLiteral("b"));

    EXPECT_EQ(Creer(*t, QStringLiteral("refusé")), 0u);
    EXPECT_EQ(t->DernierResultat(), ResultatXi::CreationRefusee);
    EXPECT_EQ(t->DernierHookRefusant(), espion);
    // The refusal used up no number: 3 is still the next one after articles 1 and 2.
    EXPECT_EQ(t->ProchainNumero(), 3u);
    EXPECT_EQ(espion->Crees, (std::vector<uint32_t>{1, 2}));
    const TypeFicheTest refuse = Fiche(QStringLiteral("refusé"));
    EXPECT_EQ(t->HooksRefusantCreation(&refuse), (std::vector<THookXi*>{espion}));

    EXPECT_FALSE(t->Modifier(1, &refuse));
    EXPECT_EQ(t->DernierResultat(), ResultatXi::ModificationRefusee);
    EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("a"));
    const TypeFicheTest autre = Fiche(QStringLiteral("z"));
    // The hook would accept this record, so the failure comes from the absent number and has its
    // own code, distinct from a refusal.
    EXPECT_FALSE(t->Modifier(9, &autre));
    EXPECT_EQ(t->DernierResultat(), ResultatXi::ModificationInexistant);
    EXPECT_TRUE(t->Modifier(1, &autre));
    EXPECT_EQ(t->DernierResultat(), ResultatXi::ModifieOuSupprime);
    // A successful change clears the refusing hook left by the earlier failure, so the pointer
    // does not outlive the refusal it explains.
    EXPECT_EQ(t->DernierHookRefusant(), nullptr);

    // One absent number: nothing is deleted.
    EXPECT_FALSE(Supprimer(*t, {1, 7}));
    EXPECT_EQ(t->DernierResultat(), ResultatXi::SuppressionInexistant);
    EXPECT_EQ(t->NbArticles(), 2);

    // A refused deletion is reported, not taken for done.
    espion->Protege = 2;
    EXPECT_FALSE(Supprimer(*t, {1, 2}));
    EXPECT_EQ(t->DernierResultat(), ResultatXi::SuppressionRefusee);
    EXPECT_EQ(t->DernierHookRefusant(), espion);
    EXPECT_EQ(t->NbArticles(), 2);

    // A repeated number is deleted once and told once.
    EXPECT_TRUE(Supprimer(*t, {1, 1}));
    EXPECT_EQ(espion->Supprimes, (std::vector<uint32_t>{1}));
    EXPECT_EQ(t->NbArticles(), 1);
    // The article's memory must be given back once as well: one allocated article for the one
    // still stored.
    EXPECT_EQ(t->NbArticlesAlloues(), 1);
    // Deleting nothing is a success and sets the success code over the previous one.
    EXPECT_TRUE(Supprimer(*t, {}));
    EXPECT_EQ(t->DernierResultat(), ResultatXi::ModifieOuSupprime);

    // The hook leaves the table before it is freed, otherwise the next creation would call a
    // destroyed object. With it gone, the name it used to refuse is accepted and takes 1, the
    // number freed above.
    t->RetirerHook(espion);
    FreeObject(espion);
    EXPECT_EQ(Creer(*t, QStringLiteral("refusé")), 1u);
}

TEST(TCustomXi, BasesDeNumerotationDecalees)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.decalagenumeros = TypeOptionDecalage::cDecalageFixe;
    // The two tables must be created one right after the other: each new table takes a base 1000
    // above the last, and the difference is checked next.
    TTableTest t1 = NouvelleTable();
    TTableTest t2 = NouvelleTable();
    EXPECT_EQ(t2->Base() - t1->Base(), 1000u);
    EXPECT_EQ(t1->Base() % 1000, 0u);
    // A lower bound and not an exact value, as the base depends on the tables created before this
    // test in the same process.
    EXPECT_GE(t1->Base(), 11000u);
    EXPECT_EQ(Creer(*t1, QStringLiteral("a")), t1->Base() + 1);
    // The base itself is not an article: numbers start at base + 1, and anything up to the base is
    // rejected before the slots are looked at.
    EXPECT_FALSE(t1->ArticleExiste(t1->Base()));
    EXPECT_FALSE(t1->ArticleExiste(1));
    EXPECT_TRUE(Supprimer(*t1, {t1->Base() + 1}));
    // The freed slot is kept as a hole relative to the base, so the base has to be added back to
    // give the number.
    EXPECT_EQ(t1->ProchainNumero(), t1->Base() + 1);
}

TEST(TCustomXi, ViderHorsTransaction)
{
    TTableTest t = NouvelleTable();
    for (int32_t i = 0; i < 30; ++i) Creer(*t, QString(40, QLatin1Char('x')) + QString::number(i));
    // Leaves two holes, so Vider must forget the holes along with the articles. Had they survived,
    // the next number would be 3 and not 1.
    Supprimer(*t, {3, 9});
    t->Vider();
    EXPECT_EQ(t->NbArticles(), 0);
    EXPECT_EQ(t->NbArticlesAlloues(), 0);
    EXPECT_EQ(t->ProchainNumero(), 1u);
    EXPECT_EQ(Creer(*t, QStringLiteral("après")), 1u);
    EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("après"));
}

TEST(TCustomXi, VerifierValeursEtTampons)
{
    TTableTest t = NouvelleTable();
    const TInfosChamps* infos = t->GetInfosChamps();
    ASSERT_NE(infos, nullptr);
    // The field descriptions are built once and kept by the table, so later callers get the same
    // object. EcrituresAvecEtSansChangementDesChampsIndexes relies on this when it replaces a
    // comparer in them.
    EXPECT_EQ(infos, t->GetInfosChamps());
    TypeFicheTest f = Fiche(QStringLiteral("a"));
    EXPECT_TRUE(t->VerifierValeurs(&f, infos->GetListeChamps(), 2, 0));
    void* tampon = t->AllouerTampon(true);
    EXPECT_TRUE(static_cast<TypeFicheTest*>(tampon)->Nom.isEmpty());
    // The buffer now owns a text. Releasing it with AFinaliser at True frees that text; with False
    // it would be left behind.
    static_cast<TypeFicheTest*>(tampon)->Nom = QStringLiteral("libéré avec le tampon");
    t->LibererTampon(tampon, true);
    // A nil buffer is accepted and ignored.
    t->LibererTampon(nullptr, true);
}

// Raw memory made a copy of a record in one pass: the source's values, kept once the source is
// gone (a managed record, and a plain one copied as bytes).
TEST(TCustomXi, CopieEnUnePasse)
{
    const TDescriptionArticleXi& d = TArticle<TypeFicheTest>::Description();
    // Bytes with the size and alignment of the record, on which no constructor has run.
    // ConstruireCopie must therefore build the members and not assign them, as an assignment would
    // first treat these bytes as an existing QString.
    alignas(TypeFicheTest) unsigned char brut[sizeof(TypeFicheTest)];
    {
        TypeFicheTest source = Fiche(QStringLiteral("Élise"), 42, true);
        d.ConstruireCopie(&source, brut);
        // Writing through the non-const operator detaches the source's text, so a copy that shared
        // its buffer must keep the accented letter.
        source.Nom[0] = QLatin1Char('E');
    }
    const auto* copie = reinterpret_cast<const TypeFicheTest*>(brut);
    EXPECT_EQ(copie->Nom, QStringLiteral("Élise"));
    EXPECT_EQ(copie->Age, 42);
    EXPECT_TRUE(copie->Actif);
    // The array is plain bytes to the compiler, so no destructor runs for the copy at the end of
    // the scope. Without this call its text would leak.
    d.Detruire(brut);

    struct TypeSimple
    {
        int32_t A = 0;
        double B = 0;
    };
    const TypeSimple simple{-7, 2.5};
    TypeSimple cible{};
    TArticle<TypeSimple>::Description().ConstruireCopie(&simple, &cible);
    EXPECT_EQ(cible.A, -7);
    EXPECT_EQ(cible.B, 2.5);
}

// A record given up to the table: created, its values are the article's and the record is left
// empty (the text's only reference moved, none copied); refused by a hook, the record is intact
// and can be offered again; the table behaves as with a copy.
TEST(TCustomXi, CreationEnDeplacant)
{
    TTableTest t = NouvelleTable();
    auto* espion = NewObject<THookEspion>(t.get());
    t->AjouterHook(espion);
    struct Cas
    {
        const char* nom;
        uint32_t numero;       // 0: refused
        bool resteIntact;
    };
    // The refused row stands between two accepted ones: the last row getting 2 shows that the
    // refusal left no gap.
    const Cas cas[] = {{"Élise", 1, false}, {"refusé", 0, true}, {"Zoé", 2, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TypeFicheTest f = Fiche(QString::fromUtf8(c.nom), 7, true);
        // Shares the text's buffer and keeps it alive, so the address taken below stays valid once
        // the record has been emptied.
        const QString attendu = f.Nom;
        const QChar* donnees = f.Nom.constData();
        EXPECT_EQ(t->CreerEnDeplacant(&f), c.numero);
        if (c.resteIntact) {
            EXPECT_EQ(f.Nom, attendu);
            EXPECT_EQ(t->DernierResultat(), ResultatXi::CreationRefusee);
            continue;
        }
        // The null text is what tells a move: a copy would leave f.Nom holding the same
        // characters.
        EXPECT_TRUE(f.Nom.isNull());
        const TypeFicheTest& stocke = Valeurs(*t, c.numero);
        EXPECT_EQ(stocke.Nom, attendu);
        EXPECT_EQ(stocke.Nom.constData(), donnees);
        EXPECT_EQ(stocke.Age, 7);
        EXPECT_TRUE(stocke.Actif);
    }
    EXPECT_EQ(t->NbArticles(), 2);
    EXPECT_EQ(espion->Crees, (std::vector<uint32_t>{1, 2}));
}

// A record given up to a change: written, its values are the article's and the record is left
// empty (moved, not copied); refused by a hook, the record and the article are intact; in a level,
// a rollback gives back the former values whether the level changed the article once or twice,
// and a commit keeps the last.
TEST(TCustomXi, ModificationEnDeplacant)
{
    struct Cas
    {
        const char* nom;
        bool transaction;
        std::vector<const char*> changements;   // the names offered, in turn
        bool valider;                           // at the end of the level: commit, else rollback
        const char* attendu;                    // the article's name in the end
    };
    // In the rows that change the article twice and roll back, the level must keep the backup
    // taken at the first change. A backup renewed at the second change would bring back the first
    // new name and not the original one. A refusal within a level undoes nothing already accepted
    // there, so the last row commits its first change.
    const Cas cas[] = {
        {"hors niveau", false, {"Zoé"}, false, "Zoé"},
        {"refusé hors niveau", false, {"refusé"}, false, "Élise"},
        {"annulé", true, {"Zoé"}, false, "Élise"},
        {"deux fois puis annulé", true, {"Zoé", "Inès"}, false, "Élise"},
        {"deux fois puis validé", true, {"Zoé", "Inès"}, true, "Inès"},
        {"refusé dans le niveau", true, {"Zoé", "refusé"}, true, "Zoé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TTableTest t = NouvelleTable();
        t->AjouterHook(NewObject<THookEspion>(t.get()));
        ASSERT_EQ(Creer(*t, QStringLiteral("Élise"), 7), 1u);
        // Started after the creation, so a rollback restores the article's values but does not
        // remove it: each row ends with one article.
        if (c.transaction) t->DebuterTransaction();
        int32_t age = 7;
        for (const char* nom : c.changements) {
            TypeFicheTest f = Fiche(QString::fromUtf8(nom), age + 1);
            const QString texte = f.Nom;
            const QChar* donnees = f.Nom.constData();
            const QString avant = Valeurs(*t, 1).Nom;
            // Mirrors the condition in THookEspion::AvantModification; the two must change
            // together.
            const bool refuse = texte == QStringLiteral("refusé");
            EXPECT_EQ(t->ModifierEnDeplacant(1, &f), !refuse) << nom;
            if (refuse) {
                EXPECT_EQ(f.Nom, texte) << "a refused record stays whole";
                EXPECT_EQ(Valeurs(*t, 1).Nom, avant);
                continue;
            }
            // Moves on with accepted changes alone, so it stays the age expected in the table: 8
            // after the first, 9 after a second.
            ++age;
            EXPECT_TRUE(f.Nom.isNull()) << nom;
            EXPECT_EQ(Valeurs(*t, 1).Nom.constData(), donnees) << "taken, not copied";
            EXPECT_EQ(Valeurs(*t, 1).Age, age);
        }
        if (c.transaction) {
            if (c.valider) t->Commit();
            else t->Rollback();
        }
        EXPECT_EQ(Valeurs(*t, 1).Nom, QString::fromUtf8(c.attendu));
        EXPECT_EQ(t->NbArticles(), 1);
    }
}

namespace {

// A record without managed parts whose own defaults are not zeros.
struct TypeFicheSimple
{
    // Non-zero initialisers, so that the comparison in VerifierCreationsEnPlace would catch a
    // prepared record that ran them beside a buffer that did not.
    int32_t Age = 5;
    double Taux = 1.5;
};

bool operator==(const TypeFicheSimple& A, const TypeFicheSimple& B)
{
    return A.Age == B.Age && A.Taux == B.Taux;
}

// Standing above VerifierCreationsEnPlace lets the template find this operator by ordinary lookup
// where it is defined.
bool operator==(const TypeFicheTest& A, const TypeFicheTest& B)
{
    return A.Nom == B.Nom && A.Age == B.Age && A.Actif == B.Actif;
}

// By age: 1 refused, 2 throws before the creation, 3 refused but renamed by DedoublonnerCle
// (to 30, then accepted), 4 throws once created. Notes the records it is shown.
template <typename T>
class THookEnPlace : public THookXi
{
public:
    using THookXi::THookXi;
    bool AvantCreation(uint32_t, const void* AValeurs) override
    {
        // Noted before the exception below, so the address of the record is known even for age 2.
        Vus.push_back(AValeurs);
        const int32_t age = static_cast<const T*>(AValeurs)->Age;
        if (age == 2) throw Exception(QStringLiteral("refus par exception"));
        return age != 1 && age != 3;
    }
    void ApresCreation(uint32_t ANumero) override
    {
        // By now the article exists. The exception reaches the caller, but the creation is not
        // undone.
        if (static_cast<const T*>(FTable->ValeursDe(ANumero))->Age == 4) throw Exception(QStringLiteral("exception après création"));
    }
    bool DedoublonnerCle(void* ARecord) override
    {
        T& r = *static_cast<T*>(ARecord);
        // Only age 3 can be renamed. For age 1 the answer is False, so the caller gives up after
        // one refusal.
        if (r.Age != 3) return false;
        r.Age = 30;
        return true;
    }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

    std::vector<const void*> Vus;
};

// Fills a prepared record, offers it as a reader does (one renamed retry), then gives it back:
// the number, or 0 when refused, -1 when an exception came out.
template <typename T>
int64_t CreerEnPlaceCommeUnLecteur(TCustomXi& ATable, void* AValeurs)
{
    struct TRendu
    {
        TCustomXi& Table;
        void* Valeurs;
        // Runs on each way out, exceptions included. It may follow a successful creation too, as
        // AbandonnerArticle destroys a record that did not become an article and leaves a created
        // one to the table.
        ~TRendu() { Table.AbandonnerArticle(Valeurs); }
    } rendu{ATable, AValeurs};
    try {
        uint32_t n = ATable.CreerEnPlace(AValeurs);
        // The same record is offered again: a refusal leaves it whole and in the caller's hands,
        // so changing its key in place is enough. The refusing hook is read at once, before
        // another change replaces it.
        if (n == 0)
            if (THookXi* h = ATable.DernierHookRefusant(); h && h->DedoublonnerCle(AValeurs)) n = ATable.CreerEnPlace(AValeurs);
        return n;
    } catch (const Exception&) {
        // Does not tell whether the article exists: an exception before the creation (age 2) and
        // one after it (age 4) both give -1. The caller checks the numbers to tell them apart.
        return -1;
    }
}

template <typename T>
void VerifierCreationsEnPlace(TCustomXi& ATable, bool ATransaction, void (*ARemplir)(T&, int32_t))
{
    auto* hook = NewObject<THookEnPlace<T>>(&ATable);
    ATable.AjouterHook(hook);
    // ValeursDe makes no check, so this must be given existing numbers.
    const auto age = [&](uint32_t n) { return static_cast<const T*>(ATable.ValeursDe(n))->Age; };
    for (int32_t i = 10; i <= 12; ++i) {
        void* p = ATable.PreparerArticle();
        ARemplir(*static_cast<T*>(p), i);
        // Ages 10, 11 and 12 become articles 1, 2 and 3, hence i - 9.
        ASSERT_EQ(CreerEnPlaceCommeUnLecteur<T>(ATable, p), i - 9);
    }
    // Opens hole 2 before the level starts, which makes the hole part of the state a rollback has
    // to restore.
    ASSERT_TRUE(ATable.SupprimerArticle(2));
    if (ATransaction) ATable.DebuterTransaction();

    // Each row: the age offered, the outcome, and the numbers of the table after it.
    struct Cas
    {
        int32_t age;
        int64_t resultat;
        std::vector<uint32_t> numeros;
    };
    // The rows build on one another. Ages 1 and 2 leave articles 1 and 3 alone. Age 3 is refused,
    // renamed to 30 and accepted in hole 2. Age 4 gives -1 although article 4 stays. Age 20 then
    // takes 5.
    const Cas cas[] = {
        {1, 0, {1, 3}},
        {2, -1, {1, 3}},
        {3, 2, {1, 2, 3}},
        {4, -1, {1, 2, 3, 4}},
        {20, 5, {1, 2, 3, 4, 5}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.age);
        void* p = ATable.PreparerArticle();
        void* tampon = ATable.AllouerTampon(true);
        EXPECT_TRUE(*static_cast<T*>(p) == *static_cast<T*>(tampon)) << "a prepared record starts as a zeroed buffer";
        ATable.LibererTampon(tampon, true);
        ARemplir(*static_cast<T*>(p), c.age);
        EXPECT_EQ(CreerEnPlaceCommeUnLecteur<T>(ATable, p), c.resultat);
        EXPECT_EQ(hook->Vus.back(), p) << "the hooks see the values where they are built";
        EXPECT_EQ(Vecteur(ATable.GetNumerosArticles()), c.numeros);
        // no slot lost or given back twice
        EXPECT_EQ(ATable.NbArticlesAlloues(), ATable.NbArticles());
        if (c.resultat > 0) {
            EXPECT_EQ(ATable.ValeursDe(uint32_t(c.resultat)), p) << "linked, not copied";
        }
    }
    // The renaming was done in the prepared record itself, so the article holds 30 and not the 3
    // first offered.
    EXPECT_EQ(age(2), 30);
    EXPECT_EQ(age(4), 4);
    EXPECT_EQ(age(5), 20);

    // given back without being offered
    ATable.AbandonnerArticle(ATable.PreparerArticle());
    ATable.AbandonnerArticle(nullptr);
    EXPECT_EQ(ATable.NbArticlesAlloues(), 5);

    if (ATransaction) {
        ATable.Rollback();
        // Articles 2, 4 and 5 were created in the level and go, the one whose hook threw included.
        // Hole 2 opens again and the allocated count falls from 5 to 2.
        EXPECT_EQ(Vecteur(ATable.GetNumerosArticles()), (std::vector<uint32_t>{1, 3}));
        EXPECT_EQ(ATable.NbArticlesAlloues(), 2);
        EXPECT_EQ(ATable.Trous().Count(), 1);
        EXPECT_EQ(ATable.ProchainNumero(), 2u);
        EXPECT_EQ(age(3), 12);
    }
    // the table goes on as before
    void* p = ATable.PreparerArticle();
    ARemplir(*static_cast<T*>(p), 40);
    // After a rollback the lowest free number is hole 2. Without a level, 1 to 5 are all taken and
    // the next is 6.
    EXPECT_EQ(CreerEnPlaceCommeUnLecteur<T>(ATable, p), ATransaction ? 2 : 6);
    EXPECT_EQ(ATable.NbArticlesAlloues(), ATable.NbArticles());
}

} // namespace

// A record read where its article will stay: refused (by a hook, by an exception, or renamed and
// offered again), created, or created with a hook failing after it, the table holds exactly the
// articles, numbers and holes a copied record gives, in and out of a level rolled back; a record
// with strings (their lifetimes under the sanitizers) and a plain one.
TEST(TCustomXi, CreationEnPlace)
{
    for (const bool transaction : {false, true}) {
        SCOPED_TRACE(transaction);
        {
            TTableTest t = NouvelleTable();
            VerifierCreationsEnPlace<TypeFicheTest>(*t, transaction, [](TypeFicheTest& f, int32_t a) {
                f = Fiche(QStringLiteral("un nom assez long pour être alloué %1").arg(a), a, true);
            });
        }
        {
            auto t = TTableTest(NewObject<TCustomXi>(TArticle<TypeFicheSimple>::Description()));
            VerifierCreationsEnPlace<TypeFicheSimple>(*t, transaction, [](TypeFicheSimple& f, int32_t a) {
                f.Age = a;
                f.Taux = a / 4.0;
            });
            // Article 1 was filled with 10, so its rate is 10 / 4.0 = 2.5. It was created before
            // any level, so the value holds in both passes.
            EXPECT_EQ(static_cast<const TypeFicheSimple*>(t->ValeursDe(1))->Taux, 2.5);
        }
    }
}

TEST(TDbgXi, TextesDesArticles)
{
    TTableTest t = NouvelleTable();
    Creer(*t, QStringLiteral("a"), 4);
    const QStringList noms = TDbgXi::NomsChamps(t.get());
    ASSERT_EQ(noms.size(), 4);
    EXPECT_EQ(noms[0], QStringLiteral("_Numero @0 : tkInteger"));
    const QStringList contenu = TDbgXi::ContenuArticles(t.get(), std::vector<uint32_t>{1, 2});
    // One flat list, four texts per article asked for: the number, then its three fields. The
    // second article starts at index 4.
    ASSERT_EQ(contenu.size(), 8);
    EXPECT_EQ(contenu[0], QStringLiteral("1"));
    EXPECT_EQ(contenu[1], QStringLiteral("a"));
    EXPECT_EQ(contenu[4], QStringLiteral("2"));
    // An absent article still gives its number, with a placeholder for each field, so the rows
    // keep their length.
    EXPECT_EQ(contenu.mid(5), (QStringList{QStringLiteral("<>"), QStringLiteral("<>"), QStringLiteral("<>")}));
    EXPECT_TRUE(TDbgXi::ContenuArticles(nullptr, std::vector<uint32_t>{1}).isEmpty());

    // the evaluation views: joined texts in the debugger's buffer, by key
    Creer(*t, QStringLiteral("b;c"), 5);
    EXPECT_EQ(TDbgXi::EvaluerNomsChamps(nullptr), 0u);
    EXPECT_EQ(TDbgXi::EvaluerArticles(t.get(), nullptr, 1, 0), 0u);
    const uint32_t cle = TDbgXi::EvaluerArticles(t.get(), nullptr, 2, 1);
    ASSERT_NE(cle, 0u);
    // The semicolon separates the texts, so one inside a name is escaped with a backslash: "b;c"
    // becomes "b\;c".
    EXPECT_TRUE(TTamponEvaluationsDebogueur::GetEvaluation(cle).startsWith(QStringLiteral("2;b\\;c;5;")))
        << TTamponEvaluationsDebogueur::GetEvaluation(cle).toStdString();
    const uint32_t cleNoms = TDbgXi::EvaluerNomsChamps(t.get());
    EXPECT_TRUE(TTamponEvaluationsDebogueur::GetEvaluation(cleNoms).startsWith(QStringLiteral("_Numero @0 : tkInteger;")));
}

namespace {

// The names' own comparer (their collation), counting its calls.
class TCollationComptee : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType>
{
    VW_CLASS(TCollationComptee, TObjetInterfacable)
public:
    explicit TCollationComptee(RefPtr<IComparateurNonType> AOrigine) : inherited(true), FOrigine(std::move(AOrigine)) {}
    int32_t ComparerValeurs(const void* A, const void* B) override
    {
        ++NbAppels;
        // Passes the comparison on to the original comparer, so counting does not alter the order
        // of the indexes.
        return FOrigine->ComparerValeurs(A, B);
    }
    int32_t NbAppels = 0;

private:
    RefPtr<IComparateurNonType> FOrigine;
};

// Numbers of the articles an index holds, in the order it should give them.
std::vector<uint32_t> OrdreAttendu(const TCustomXi& ATable, const std::function<bool(const TypeFicheTest&)>& AInclus,
                                   const std::function<bool(const TypeFicheTest&, const TypeFicheTest&)>& AAvant)
{
    std::vector<uint32_t> r;
    for (uint32_t n : ATable.Numeros())
        if (AInclus(Valeurs(ATable, n))) r.push_back(n);
    // Numeros gives ascending numbers and the sort is stable, so records with equal keys are
    // expected in number order.
    std::stable_sort(r.begin(), r.end(), [&](uint32_t A, uint32_t B) { return AAvant(Valeurs(ATable, A), Valeurs(ATable, B)); });
    return r;
}

} // namespace

// A write compares an article's old and new records in every index: fields holding the same
// bytes, or texts of the same content, are equal without the text's collation; any other change
// still goes through it, and the indexes end in the order of the records, in a level rolled back
// too.
TEST(TCustomXi, EcrituresAvecEtSansChangementDesChampsIndexes)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    TInfoChamp* champNom = t->GetInfosChamps()->GetInfoChamp(QStringLiteral("Nom"));
    auto* collation = NewObject<TCollationComptee>(champNom->FComparateur);
    // Put in place before the indexes are created, so that their comparisons of names go through
    // the counter. The original comparer was handed to the wrapper first; otherwise it would call
    // itself.
    champNom->FComparateur = collation;
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    TIndexComparaison_* actifsParAge = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age")}, false, QStringLiteral("Actif"));
    TIndexComparaison_* parAgeNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age"), QStringLiteral("Nom")}, false);
    const QStringList noms{QStringLiteral("Bruno"), QStringLiteral("Élise"), QStringLiteral("alice"), QStringLiteral("Denis"),
                           QStringLiteral("claire")};
    for (int32_t i = 0; i < noms.size(); ++i) {
        const TypeFicheTest f = Fiche(noms[i], 10 * (i + 1), i % 2 == 0);
        ASSERT_NE(t->Creer(&f), 0u);
    }
    // Stands in for the collation when computing the expected order: decomposes letters, lowers
    // the case and removes the combining acute accent (U+0301). Other accents are kept, so a new
    // test name carrying one may need more here.
    const auto pliee = [](const QString& A) { return A.normalized(QString::NormalizationForm_D).toLower().remove(QChar(0x301)); };
    const auto verifier = [&] {
        EXPECT_EQ(Vecteur(parNom->TousLesNumeros()),
                  OrdreAttendu(*t, [](const TypeFicheTest&) { return true; },
                               [&](const TypeFicheTest& A, const TypeFicheTest& B) { return pliee(A.Nom) < pliee(B.Nom); }));
        EXPECT_EQ(Vecteur(actifsParAge->TousLesNumeros()),
                  OrdreAttendu(*t, [](const TypeFicheTest& F) { return F.Actif; },
                               [](const TypeFicheTest& A, const TypeFicheTest& B) { return A.Age < B.Age; }));
        EXPECT_EQ(Vecteur(parAgeNom->TousLesNumeros()),
                  OrdreAttendu(*t, [](const TypeFicheTest&) { return true; }, [&](const TypeFicheTest& A, const TypeFicheTest& B) {
                      return A.Age != B.Age ? A.Age < B.Age : pliee(A.Nom) < pliee(B.Nom);
                  }));
    };
    verifier();
    const uint32_t premier = t->Base() + 1;
    struct Cas
    {
        const char* quoi;
        uint32_t numero;
        std::function<void(TypeFicheTest&)> changer;
        bool accepte;
        bool collationAppelee;   // by the write itself
    };
    // Ages stand 10 apart, so adding 1 to article 2 (20, then 21) creates no tie, and the index on
    // age and name settles without comparing names. "BRUNO" differs from the first name by case
    // alone, so the unique index refuses it. The case row switches between upper and lower case,
    // so it is still a change in the second round.
    const Cas cas[] = {
        {"le filtre seul", premier, [](TypeFicheTest& F) { F.Actif = !F.Actif; }, true, false},
        {"l'âge seul, le nom lu", premier + 1, [](TypeFicheTest& F) { F.Age += 1; }, true, false},
        {"rien", premier + 2, [](TypeFicheTest&) {}, true, false},
        {"le même nom, un autre texte", premier + 3,
         [](TypeFicheTest& F) { F.Nom = QString::fromUtf8(F.Nom.toUtf8()); }, true, false},
        {"le nom changé de casse", premier + 2,
         [](TypeFicheTest& F) { F.Nom = F.Nom == F.Nom.toUpper() ? F.Nom.toLower() : F.Nom.toUpper(); }, true, true},
        {"le nom d'un autre", premier + 4, [](TypeFicheTest& F) { F.Nom = QStringLiteral("BRUNO"); }, false, true},
        {"un nouveau nom", premier + 4, [](TypeFicheTest& F) { F.Nom.prepend(QLatin1Char('A')); }, true, true},
    };
    // The first round runs outside any level and its accepted changes stay, so the second starts
    // from the altered records and rolls each row back.
    for (const bool enNiveau : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(QString::fromUtf8(c.quoi), enNiveau ? QStringLiteral(", annulé") : QString()).toStdString());
            const std::vector<uint32_t> avant = Vecteur(parNom->TousLesNumeros());
            TypeFicheTest f{};
            ASSERT_TRUE(t->LireArticle(c.numero, &f));
            c.changer(f);
            if (enNiveau) t->DebuterTransaction();
            // Reset just before the write, so that comparisons made while creating records or by
            // earlier rows are not counted.
            collation->NbAppels = 0;
            EXPECT_EQ(t->Modifier(c.numero, &f), c.accepte);
            if (!c.collationAppelee) {
                EXPECT_EQ(collation->NbAppels, 0);
            }
            else EXPECT_GT(collation->NbAppels, 0);
            if (c.accepte) {
                EXPECT_EQ(Valeurs(*t, c.numero).Nom, f.Nom);
            }
            // Checked after a refusal too: the refused name must leave all three indexes as they
            // were.
            verifier();
            if (enNiveau) {
                t->Rollback();
                verifier();
                EXPECT_EQ(Vecteur(parNom->TousLesNumeros()), avant);
            }
        }
    }
}

// What a write tells equal without the fields' comparers, and what it leaves to them.
TEST(TCustomXi, ChampsInchanges)
{
    TTableTest t = NouvelleTable();
    // Actif is left out of the compared fields, so a row that changes it alone must be told
    // unchanged.
    const std::unique_ptr<TComparateurChamps> nomAge =
        TComparateurChamps::CreerDepuisChamps({QStringLiteral("Nom"), QStringLiteral("Age")}, t->GetInfosChamps());
    const TypeFicheTest a = Fiche(QStringLiteral("Élise"), 30, true);
    struct Cas
    {
        const char* quoi;
        std::function<void(TypeFicheTest&)> changer;
        bool inchanges;
    };
    // False does not mean that the values differ, but that the fields' comparers must decide. This
    // is why the name in capitals gives False even where a collation would find it equal, while
    // the same content in another buffer gives True.
    const Cas cas[] = {
        {"une copie", [](TypeFicheTest&) {}, true},
        {"un champ non comparé", [](TypeFicheTest& F) { F.Actif = false; }, true},
        {"le même texte ailleurs", [](TypeFicheTest& F) { F.Nom = QString::fromUtf8(F.Nom.toUtf8()); }, true},
        {"un texte égal sans la casse", [](TypeFicheTest& F) { F.Nom = F.Nom.toUpper(); }, false},
        {"un autre texte", [](TypeFicheTest& F) { F.Nom = QStringLiteral("Elise"); }, false},
        {"la dernière lettre autre", [](TypeFicheTest& F) { F.Nom = QStringLiteral("Élisf"); }, false},
        {"un texte plus long", [](TypeFicheTest& F) { F.Nom += u'e'; }, false},
        {"le texte vide", [](TypeFicheTest& F) { F.Nom = QString(); }, false},
        {"un autre âge", [](TypeFicheTest& F) { F.Age = 31; }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        TypeFicheTest b = a;
        c.changer(b);
        EXPECT_EQ(TCustomXi::ChampsInchanges(nomAge->Comparateurs(), &a, &b), c.inchanges);
        // Asked in both directions, since the answer must not depend on which record is the old
        // one.
        EXPECT_EQ(TCustomXi::ChampsInchanges(nomAge->Comparateurs(), &b, &a), c.inchanges);
    }
}

// Byte arrays, directly or as the members of a record: the same bytes elsewhere (a record read
// again, a change replayed) are unchanged; other bytes or another member are left to the comparers.
TEST(TCustomXi, ChampsInchangesOctets)
{
    using TFiche = TypeFicheEssaiChampsInchanges;
    const std::unique_ptr<TInfosChamps> infos = TInfosChamps::Pour<TFiche>();
    // Set before the comparer list is built from these descriptions, so that the record field Cle
    // is compared through ComparerBlob.
    infos->GetInfoChamp(QStringLiteral("Cle"))->FComparateur = TBaseComparer::Enveloppe(&TBaseComparer::ComparerBlob);
    const std::unique_ptr<TComparateurChamps> cleBrut =
        TComparateurChamps::CreerDepuisChamps({QStringLiteral("Cle"), QStringLiteral("Brut")}, infos.get());
    TFiche a;
    a.Ident = 1;
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow:
    // written in one piece, "\x02c" would be read as the single byte 0x2C. The length 5 counts two
    // bytes and three letters.
    a.Cle.Octets = QByteArray("\x01\x02" "cle", 5);
    a.Cle.Mode = 3;
    a.Brut = QByteArray("brut", 4);
    a.Note = 2.5;
    // Building from a pointer and a size copies the bytes into a new buffer, whereas assigning a
    // QByteArray would share the old one and the row would test nothing beyond a plain copy.
    const auto ailleurs = [](const QByteArray& A) { return QByteArray(A.constData(), A.size()); };
    struct Cas
    {
        const char* quoi;
        std::function<void(TFiche&)> changer;
        bool inchanges;
    };
    // In "un autre mode", the key's bytes are equal but held elsewhere while Mode goes from 3 to
    // 4, so finding the byte arrays equal must not end the comparison of the record's other
    // members.
    const Cas cas[] = {
        {"une copie", [](TFiche&) {}, true},
        {"un champ non comparé", [](TFiche& F) { F.Note = 3; }, true},
        {"la même clé ailleurs", [&](TFiche& F) { F.Cle.Octets = ailleurs(F.Cle.Octets); }, true},
        {"les mêmes octets ailleurs", [&](TFiche& F) { F.Brut = ailleurs(F.Brut); }, true},
        {"les deux ailleurs", [&](TFiche& F) { F.Cle.Octets = ailleurs(F.Cle.Octets); F.Brut = ailleurs(F.Brut); }, true},
        {"une autre clé de même taille", [](TFiche& F) { F.Cle.Octets = QByteArray("\x01\x02" "clf", 5); }, false},
        {"une clé plus courte", [](TFiche& F) { F.Cle.Octets.chop(1); }, false},
        {"la clé vide", [](TFiche& F) { F.Cle.Octets = QByteArray(); }, false},
        {"un autre mode", [&](TFiche& F) { F.Cle.Octets = ailleurs(F.Cle.Octets); F.Cle.Mode = 4; }, false},
        {"d'autres octets", [](TFiche& F) { F.Brut = QByteArray("bruT", 4); }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        TFiche b = a;
        c.changer(b);
        EXPECT_EQ(TCustomXi::ChampsInchanges(cleBrut->Comparateurs(), &a, &b), c.inchanges);
        EXPECT_EQ(TCustomXi::ChampsInchanges(cleBrut->Comparateurs(), &b, &a), c.inchanges);
    }
}
