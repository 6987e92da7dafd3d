/*
 * Checks rank and boolean fields that are calculated from other fields of a table's records. A
 * small tree fixture creates nodes with ranks and inherited flags unset; a sort or boolean
 * calculator then reads the records, writes the results into the same table, and is run again
 * after a change. Hooks attached to the table count or refuse those writes, and counters captured
 * by the callbacks show whether a run did any work. A calculator keeps its results current only
 * when run again, so the tests change the table first, run it, and then read ranks, flags, indexes
 * or effective parents.
 */
#include "database/TablesClientServeur_testsupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>

// The record used by the tests in this document. Noeud and several direct writes fill it by
// position, so the order of the fields matters: a field inserted in the middle would shift the
// values after it. Parent holds an article number, with 0 for no parent; Rang and Herite are
// normally left for the calculators to write.
struct TypeNoeudEssai
{
    QString Nom;
    uint32_t Parent = 0;
    uint32_t Rang = 0;
    bool Marque = false;
    bool Herite = false;
};
// The fields are later looked up by these names, as in GetInfoChamp("Rang") or ChampTri("Rang"),
// so renaming a member also means changing the strings in the tests.
VW_RECORD(TypeNoeudEssai, Nom, Parent, Rang, Marque, Herite)

namespace {

// Counts the modifications the table reports, so that a test can show a second run wrote nothing:
// it keeps the count before the run and expects the same count after it. Commit and Rollback do
// nothing here, so undoing a transaction does not reset the count.
class THookCompteur : public THookXi
{
    VW_CLASS(THookCompteur, THookXi)
public:
    using inherited::inherited;
    void ApresModification(uint32_t) override { ++Modifications; }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
    int32_t Modifications = 0;
};

struct TArbreEssai
{
    // Declared before Compteur because members are initialised in declaration order and the hook
    // is constructed with Table.get().
    TTable<TXi<TypeNoeudEssai>> Table{NewObject<TXi<TypeNoeudEssai>>()};
    THookCompteur* Compteur = NewObject<THookCompteur>(Table.get());

    TArbreEssai() { Table->AjouterHook(Compteur); }

    // Returns the number given by the table, which callers use as AParent for later nodes. The
    // rank starts at 0 and Herite at false, so a result found later in these fields was written
    // after creation. AParent is not checked: it may name a node that does not exist yet.
    uint32_t Noeud(const char* ANom, uint32_t AParent = 0, bool AMarque = false)
    {
        return Table->Creer(TypeNoeudEssai{QString::fromUtf8(ANom), AParent, 0, AMarque, false});
    }
    // The names in rank order.
    QString Ordre() const
    {
        // Pairs compare by rank first and by name second, so nodes that share a rank come out in
        // name order. The ranks are read from the records themselves, not from an index.
        std::vector<std::pair<uint32_t, QString>> r;
        for (uint32_t n : Table->Numeros()) r.emplace_back(Table->GetArticle(n).Rang, Table->GetArticle(n).Nom);
        std::sort(r.begin(), r.end());
        QStringList noms;
        for (const auto& e : r) noms << e.second;
        return noms.join(QLatin1Char(' '));
    }
    // Three-way comparison: negative, zero or positive, as the sort fields expect. Being static
    // with two typed records, it can be passed directly to ChampTri and negated for the reverse
    // order.
    static int32_t ParNom(const TypeNoeudEssai& A, const TypeNoeudEssai& B) { return QString::compare(A.Nom, B.Nom); }
};

// The nodes are numbered in creation order: d is 1, b is 2, a is 3 and c is 4. Sorted by name, d
// comes last, hence rank 4 for article 1.
TEST(ChampsCalcules, RangSelonLaComparaison)
{
    TArbreEssai a;
    RefPtr<IChampTri> rang = a.Table->ChampTri(QStringLiteral("Rang"), &TArbreEssai::ParNom);
    a.Noeud("d");
    rang->Recalculer();
    EXPECT_EQ(a.Table->GetArticle(1).Rang, 0u);   // one article: left as it is
    a.Noeud("b");
    a.Noeud("a");
    a.Noeud("c");
    rang->Recalculer();
    EXPECT_EQ(a.Ordre(), QStringLiteral("a b c d"));
    EXPECT_EQ(a.Table->GetArticle(1).Rang, 4u);
    // The order is already right here, so a further run must not report a single modification.
    const int32_t avant = a.Compteur->Modifications;
    rang->Recalculer();
    EXPECT_EQ(a.Compteur->Modifications, avant);

    // A change of order is seen at the next run; the ranks go through Modifier, so a
    // rollback takes them back.
    a.Table->DebuterTransaction();
    // Article 3 is "a", whose rank is 1; the whole record is replaced, so that rank is passed
    // again. Renamed "e", it has to move from first to last.
    a.Table->Modifier(3, TypeNoeudEssai{QStringLiteral("e"), 0, 1, false, false});
    rang->Recalculer();
    EXPECT_EQ(a.Ordre(), QStringLiteral("b c d e"));
    a.Table->Rollback();
    EXPECT_EQ(a.Ordre(), QStringLiteral("a b c d"));
    // Removing article 2, "b", leaves a gap at rank 2. The next run closes it: "c", article 4,
    // goes from rank 3 to rank 2.
    a.Table->SupprimerArticle(2);
    rang->Recalculer();
    EXPECT_EQ(a.Ordre(), QStringLiteral("a c d"));
    EXPECT_EQ(a.Table->GetArticle(4).Rang, 2u);
}

// Refuses modifications of one chosen article by returning false from AvantModification. Articles
// are numbered from 1 in these tests, so Refuse = 0 lets them through. The field is public so that
// a test can switch the refusal on and off between two runs.
class THookRefus : public THookXi
{
    VW_CLASS(THookRefus, THookXi)
public:
    THookRefus(TCustomXi* ATable, uint32_t ARefuse) : inherited(ATable), Refuse(ARefuse) {}
    bool AvantModification(uint32_t ANumero, const void* AAnciennes, const void* ANouvelles) override
    {
        // the hook sees the whole new record: the name kept, only the rank new
        const auto* a = static_cast<const TypeNoeudEssai*>(AAnciennes);
        const auto* n = static_cast<const TypeNoeudEssai*>(ANouvelles);
        // A rank run must leave name and parent alone, so a difference in either means the hook
        // was shown a partly filled or mixed record. It is counted here and checked once at the
        // end, rather than failing in the middle of a run.
        if (a->Nom != n->Nom || a->Parent != n->Parent) ++Incoherences;
        return ANumero != Refuse;
    }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
    uint32_t Refuse;
    int32_t Incoherences = 0;
};

// The ranks are written one field at a time: an index over the rank follows them, a few
// changes or most of the table (the bulk rebuild), hooks see the old and new records whole and
// may refuse, and the records' other values stay theirs.
TEST(ChampsCalcules, LesRangsEcritsChampParChampSuiventIndexEtHooks)
{
    for (const int32_t nombre : {3, 200}) {
        TArbreEssai a;
        // The index has to accept equal keys: the nodes start with rank 0, and a refused rank
        // later leaves two articles with the same one.
        TIndexComparaison<TypeNoeudEssai>* parRang = a.Table->CreerIndex(false, {QStringLiteral("Rang")});
        THookRefus* refus = NewObject<THookRefus>(a.Table.get(), 0);
        a.Table->AjouterHook(refus);
        RefPtr<IChampTri> rang = a.Table->ChampTri(QStringLiteral("Rang"), &TArbreEssai::ParNom);
        // 7 shares no factor with 3 or 200, so i * 7 modulo nombre gives each value from 0 to
        // nombre - 1 once. With 200 nodes the names start n000, n007, n014 and wrap around after
        // n196 to n003, out of name order. The three-digit padding makes text order equal to
        // numeric order.
        for (int32_t i = 0; i < nombre; ++i) a.Noeud(QStringLiteral("n%1").arg((i * 7) % nombre, 3, 10, QChar(u'0')).toUtf8().constData());
        const auto verifier = [&](const char* AEtape) {
            // A fatal assertion returns from the function it stands in, here the lambda, which
            // must therefore return void. It stops the loop below from asking for positions the
            // index does not have.
            ASSERT_EQ(parRang->Nombre(), nombre) << AEtape;
            for (int32_t p = 1; p <= nombre; ++p) {
                // Positions and ranks both start at 1 while the names start at n000, so position p
                // must hold rank p and name p - 1.
                const TypeNoeudEssai& v = a.Table->GetArticle(parRang->NumeroAPosition(p));
                EXPECT_EQ(v.Rang, uint32_t(p)) << AEtape << ' ' << p;
                EXPECT_EQ(v.Nom, QStringLiteral("n%1").arg(p - 1, 3, 10, QChar(u'0'))) << AEtape << ' ' << p;
            }
        };
        rang->Recalculer();
        verifier("first");
        // reversed order: every rank moves
        RefPtr<IChampTri> inverse = a.Table->ChampTri(QStringLiteral("Rang"), [](const TypeNoeudEssai& A, const TypeNoeudEssai& B) {
            return -TArbreEssai::ParNom(A, B);
        });
        inverse->Recalculer();
        EXPECT_EQ(a.Table->GetArticle(parRang->NumeroAPosition(1)).Nom, QStringLiteral("n%1").arg(nombre - 1, 3, 10, QChar(u'0')));
        // Both sort fields write the same Rang, so the last one run decides the order. Going back
        // to the first comparison must rewrite what the reversed one left.
        rang->Recalculer();
        verifier("back");
        EXPECT_EQ(refus->Incoherences, 0);

        // a refused rank stays as it was
        const uint32_t premier = parRang->NumeroAPosition(1);
        // The first article is n000, which the reversed order would send to the last rank.
        // Refusing that write leaves it at 1, a rank that the article with the highest name also
        // receives.
        refus->Refuse = premier;
        inverse->Recalculer();
        EXPECT_EQ(a.Table->GetArticle(premier).Rang, 1u) << nombre;
        // the index holds the ranks the records hold, the refused one included
        for (int32_t p = 2; p <= nombre; ++p)
            EXPECT_LE(a.Table->GetArticle(parRang->NumeroAPosition(p - 1)).Rang, a.Table->GetArticle(parRang->NumeroAPosition(p)).Rang)
                << nombre << ' ' << p;
        // With 3 nodes, n002 gets 1, n001 gets 2 and n000 keeps 1: the index reads 1, 1, 2. Hence
        // the "less or equal" between neighbours above, and a highest rank of nombre - 1 here,
        // since the refused article was the one due for rank nombre.
        EXPECT_EQ(a.Table->GetArticle(parRang->NumeroAPosition(nombre)).Rang, uint32_t(nombre - 1)) << nombre;
    }
}

// After a run that left the ranks in order, RecalculerSiModifie compares nothing until the table
// changes (a write, a creation, a deletion, a rollback), nor inside a level; a refused rank is
// tried again.
TEST(ChampsCalcules, UnOrdreVerifieNEstReverifieQuApresUnChangement)
{
    struct TCas
    {
        const char* Nom;
        std::function<void(TArbreEssai&)> Changement;
        // Whether RecalculerSiModifie is expected to call the comparison at least once after the
        // change.
        bool Verifie;
        const char* Ordre;
    };
    const auto renommer = [](TArbreEssai& A, uint32_t ANumero, const char* ANom) {
        // Works on a copy of the whole record, so the rank already calculated is written back
        // unchanged and the name is the one field that differs.
        TypeNoeudEssai v = A.Table->GetArticle(ANumero);
        v.Nom = QString::fromUtf8(ANom);
        A.Table->Modifier(ANumero, v);
    };
    // Numbers refer to the creation order below: d is 1, b is 2, a is 3, c is 4. The rollback case
    // ends with the same data as before and must still be checked again. With a transaction left
    // open the run compares too, although nothing was written.
    const std::vector<TCas> cas = {
        {"nothing", [](TArbreEssai&) {}, false, "a b c d"},
        {"a write", [&](TArbreEssai& A) { renommer(A, 1, "e"); }, true, "a b c e"},
        {"a creation", [](TArbreEssai& A) { A.Noeud("bb"); }, true, "a b bb c d"},
        {"a deletion", [](TArbreEssai& A) { A.Table->SupprimerArticle(3); }, true, "b c d"},
        {"a rollback",
         [&](TArbreEssai& A) {
             A.Table->DebuterTransaction();
             renommer(A, 1, "0");
             A.Table->Rollback();
         },
         true, "a b c d"},
        {"a level open", [](TArbreEssai& A) { A.Table->DebuterTransaction(); }, true, "a b c d"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TArbreEssai a;
        int32_t comparaisons = 0;
        // Built through CreerChampTri with an untyped comparison, so that the calls can be
        // counted. The lambda holds comparaisons by reference; the counter is declared first and
        // so outlives the sort field.
        RefPtr<IChampTri> rang = CreerChampTri(a.Table.get(), a.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Rang")),
                                               [&](const void* A, const void* B, int32_t) {
                                                   ++comparaisons;
                                                   return TArbreEssai::ParNom(*static_cast<const TypeNoeudEssai*>(A),
                                                                              *static_cast<const TypeNoeudEssai*>(B));
                                               });
        for (const char* nom : {"d", "b", "a", "c"}) a.Noeud(nom);
        rang->Recalculer();
        ASSERT_EQ(a.Ordre(), QStringLiteral("a b c d"));
        c.Changement(a);
        // Reset after the change and just before the conditional run, so the comparisons of the
        // first Recalculer are not counted.
        comparaisons = 0;
        rang->RecalculerSiModifie();
        EXPECT_EQ(comparaisons > 0, c.Verifie);
        EXPECT_EQ(a.Ordre(), QString::fromUtf8(c.Ordre));
        // The last case leaves its transaction open on purpose; it is closed here, before the
        // table goes out of scope.
        if (a.Table->EnTransaction()) a.Table->Rollback();
    }

    // a rank refused stays out of order: the next run tries it again
    TArbreEssai a;
    THookRefus* refus = NewObject<THookRefus>(a.Table.get(), 0);
    a.Table->AjouterHook(refus);
    RefPtr<IChampTri> rang = a.Table->ChampTri(QStringLiteral("Rang"), &TArbreEssai::ParNom);
    for (const char* nom : {"d", "b", "a", "c"}) a.Noeud(nom);
    refus->Refuse = 3;
    rang->Recalculer();
    // Article 3 is "a", due for rank 1; the refusal leaves it the 0 it was created with. Lifting
    // the refusal changes nothing in the table, so the conditional run below has to remember that
    // the previous one was incomplete.
    EXPECT_EQ(a.Table->GetArticle(3).Rang, 0u);
    refus->Refuse = 0;
    rang->RecalculerSiModifie();
    EXPECT_EQ(a.Ordre(), QStringLiteral("a b c d"));
}

// Children follow their parent, siblings the inner order; a cycle, an article that is its own
// parent and a missing parent make roots, and the run ends.
TEST(ChampsCalcules, RangAvecParentsEtCycles)
{
    TArbreEssai a;
    RefPtr<IChampTri> rang = a.Table->ChampTriAvecParente(QStringLiteral("Rang"), QStringLiteral("Parent"), &TArbreEssai::ParNom);
    const uint32_t m = a.Noeud("m");
    const uint32_t f = a.Noeud("f");
    const uint32_t enfantA = a.Noeud("a", m);
    a.Noeud("z", m);
    a.Noeud("b", f);
    a.Noeud("c", enfantA);
    rang->Recalculer();
    // Roots f and m are sorted by name, and a node's whole subtree comes before its next sibling:
    // under m, "a" is followed by its own child "c" and only then by "z".
    EXPECT_EQ(a.Ordre(), QStringLiteral("f b m a c z"));

    // Read before the creations because "k" must name "j" as its parent before "j" exists. The
    // value is 7, so j is 8, q is 9 and names itself, d is 10 and e is 11.
    const uint32_t k = a.Table->ProchainNumero();
    a.Noeud("k", k + 1);   // k <-> j
    a.Noeud("j", k);
    a.Noeud("q", k + 2);   // itself
    a.Noeud("d", 99);      // missing
    a.Noeud("e", k);       // under the cycle
    rang->Recalculer();
    // Both members of the cycle become roots, so "j" and "k" are placed by name among d, f, m and
    // q. "e" is not part of the cycle and keeps its parent, directly after "k".
    EXPECT_EQ(a.Ordre(), QStringLiteral("d f b j k e m a c z q"));
    const int32_t avant = a.Compteur->Modifications;
    rang->Recalculer();
    EXPECT_EQ(a.Compteur->Modifications, avant);
}

// A sort out of order compares numbers through a preparation made once for it, with the order
// of the records; an ordered table is only checked, without a preparation.
TEST(ChampsCalcules, UnTriPrepareDonneLOrdreDesRecords)
{
    for (const bool avecParente : {false, true}) {
        SCOPED_TRACE(avecParente ? "parente" : "plat");
        TArbreEssai a;
        int32_t preparations = 0, parNumeros = 0, parRecords = 0;
        // Called with the numbers to sort; returns the comparison to use for that sort. The two
        // counters tell apart work done through this comparison and work done on the records.
        const auto preparation = [&](std::span<const uint32_t> ANumeros) -> TComparaisonNumeros {
            ++preparations;
            // the names read once, compared by number afterwards
            auto noms = std::make_shared<std::map<uint32_t, QString>>();
            for (uint32_t n : ANumeros) (*noms)[n] = a.Table->GetArticle(n).Nom;
            return [&parNumeros, noms](uint32_t A, uint32_t B) {
                ++parNumeros;
                return QString::compare(noms->at(A), noms->at(B));
            };
        };
        const auto parRecord = [&](const void* A, const void* B, int32_t) {
            ++parRecords;
            return QString::compare(static_cast<const TypeNoeudEssai*>(A)->Nom, static_cast<const TypeNoeudEssai*>(B)->Nom);
        };
        TInfoChamp* champRang = a.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Rang"));
        TInfoChamp* champParent = a.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Parent"));
        RefPtr<IChampTri> rang = avecParente ? CreerChampTriAvecParente(a.Table.get(), champRang, champParent, parRecord, preparation)
                                             : CreerChampTri(a.Table.get(), champRang, parRecord, preparation);
        const uint32_t m = a.Noeud("m");
        for (const char* nom : {"q", "e", "x", "b", "t", "h", "a"}) a.Noeud(nom, avecParente ? m : 0);
        a.Noeud("c");
        // The ranks are still 0, so there is an order to establish. In number order the flat list
        // starts m, q, e: m before q holds, q before e does not, which makes two record
        // comparisons before the prepared one takes over.
        rang->Recalculer();
        EXPECT_EQ(a.Ordre(), avecParente ? QStringLiteral("c m a b e h q t x") : QStringLiteral("a b c e h m q t x"));
        EXPECT_EQ(preparations, 1);
        EXPECT_GT(parNumeros, 0);
        EXPECT_LE(parRecords, 2) << "the records only until the first pair out of order";

        // ordered: checked on the records, nothing prepared
        parRecords = 0;
        rang->Recalculer();
        EXPECT_EQ(preparations, 1);
        EXPECT_GT(parRecords, 0);
        // Checking a list that is in order takes one comparison per neighbouring pair: at most 8
        // for these 9 articles. Under parents, fewer pairs are siblings.
        EXPECT_LE(parRecords, a.Table->NbArticles() - 1);

        // an empty preparation leaves the records compared
        TArbreEssai b;
        // The preparation returns a default-constructed comparison. The sort must notice that it
        // is empty and use parRecord instead of calling it.
        RefPtr<IChampTri> rangB = CreerChampTri(b.Table.get(), b.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Rang")),
                                                parRecord, [](std::span<const uint32_t>) { return TComparaisonNumeros(); });
        for (const char* nom : {"d", "b", "c", "a"}) b.Noeud(nom);
        rangB->Recalculer();
        EXPECT_EQ(b.Ordre(), QStringLiteral("a b c d"));
    }
}

// Heads given with a prepared comparison order the articles wherever they differ; the comparison
// is asked only between equal heads, and the order is the records' (flat and under parents, up
// and down).
TEST(ChampsCalcules, LesTetesDUnTriPrepareDecidentQuandEllesDifferent)
{
    for (const bool avecParente : {false, true})
        for (const int32_t sens : {1, -1}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(avecParente).arg(sens).toStdString());
            TArbreEssai a;
            int32_t inegales = 0;
            const auto preparation = [&](std::span<const uint32_t>) {
                TComparaisonNumeros c = [&a, &inegales, sens](uint32_t A, uint32_t B) {
                    const QString &x = a.Table->GetArticle(A).Nom, &y = a.Table->GetArticle(B).Nom;
                    // Counts the calls for names with different first letters. The heads already
                    // separate those, so the count must stay at 0.
                    if (x.front() != y.front()) ++inegales;
                    return sens * QString::compare(x, y);
                };
                // the first letter: many equal heads
                c.Tete = [&a, sens](uint32_t N) {
                    const uint64_t t = a.Table->GetArticle(N).Nom.front().unicode();
                    return sens > 0 ? t : ~t;
                };
                return c;
            };
            const auto parRecord = [sens](const void* A, const void* B, int32_t) {
                return sens * QString::compare(static_cast<const TypeNoeudEssai*>(A)->Nom, static_cast<const TypeNoeudEssai*>(B)->Nom);
            };
            TInfoChamp* champRang = a.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Rang"));
            TInfoChamp* champParent = a.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Parent"));
            RefPtr<IChampTri> rang = avecParente ? CreerChampTriAvecParente(a.Table.get(), champRang, champParent, parRecord, preparation)
                                                 : CreerChampTri(a.Table.get(), champRang, parRecord, preparation);
            const uint32_t m = a.Noeud("m");
            for (const char* nom : {"bz", "ab", "ba", "aa", "c", "bb", "ac", "ca"}) a.Noeud(nom, avecParente ? m : 0);
            rang->Recalculer();
            QString attendu = avecParente ? QStringLiteral("m aa ab ac ba bb bz c ca") : QStringLiteral("aa ab ac ba bb bz c ca m");
            // The two descending results are the same text for different reasons: under parents
            // "m" is first as the only root, and in the flat list it is first as the highest name.
            if (sens < 0) attendu = avecParente ? QStringLiteral("m ca c bz bb ba ac ab aa") : QStringLiteral("m ca c bz bb ba ac ab aa");
            EXPECT_EQ(a.Ordre(), attendu);
            EXPECT_EQ(inegales, 0) << "different heads decide alone";
        }
}

// Herite = Marque of the article or Herite of its parent: a parent numbered after its child is
// still computed first; the articles of a cycle are taken as roots, in number order.
TEST(ChampsCalcules, BooleenCalculeAvecParents)
{
    TArbreEssai a;
    TXi<TypeNoeudEssai>* t = a.Table.get();
    const TInfosChamps* infos = t->GetInfosChamps();
    // Reads the parent's Herite from the table, so the parent must have been written before its
    // child is computed. The last condition stops an article that is its own parent from
    // inheriting its own earlier flag, which would then stay set after Marque is cleared.
    TCalculBool herite = [t](uint32_t, const void* ARecord) {
        const auto* r = static_cast<const TypeNoeudEssai*>(ARecord);
        TypeNoeudEssai p;
        return r->Marque || (t->TryGetArticle(r->Parent, p) && p.Herite && r->Parent != TCustomXi::NumeroDeValeurs(ARecord));
    };
    RefPtr<IMajChampBool> calcul = CreerCalculChampBoolAvecParente(t, infos->GetInfoChamp(QStringLiteral("Herite")),
                                                                     infos->GetInfoChamp(QStringLiteral("Parent")), herite);
    // The chain is numbered backwards: 1 has parent 2, 2 has parent 3, and the marked root is 3.
    // Computed in plain number order, 1 would read a flag not yet set on 2.
    const uint32_t petit = a.Noeud("petit-enfant", 2);
    const uint32_t enfant = a.Noeud("enfant", 3);
    const uint32_t racine = a.Noeud("racine", 0, true);
    // Articles 4 and 5 are each other's parent. 4 is computed first and is true through its own
    // mark; 5 then reads the flag of 4 and becomes true.
    const uint32_t c1 = a.Noeud("cycle1", 5, true);
    const uint32_t c2 = a.Noeud("cycle2", 4);
    calcul->MettreAJour();
    EXPECT_TRUE(t->GetArticle(petit).Herite);
    EXPECT_TRUE(t->GetArticle(enfant).Herite);
    EXPECT_TRUE(t->GetArticle(racine).Herite);
    EXPECT_TRUE(t->GetArticle(c1).Herite);
    EXPECT_TRUE(t->GetArticle(c2).Herite);   // its parent c1 came first
    const int32_t avant = a.Compteur->Modifications;
    calcul->MettreAJour();
    EXPECT_EQ(a.Compteur->Modifications, avant);

    // Without parents: only what changed is written.
    RefPtr<IMajChampBool> marque = CreerCalculChampBool(t, infos->GetInfoChamp(QStringLiteral("Marque")),
                                                        [](uint32_t ANumero, const void*) { return ANumero % 2 == 0; });
    marque->MettreAJour();
    EXPECT_EQ(a.Compteur->Modifications, avant + 2);   // 2 set, 3 cleared
    for (uint32_t n : t->Numeros()) EXPECT_EQ(t->GetArticle(n).Marque, n % 2 == 0) << n;
}

// After a run that wrote every value, MettreAJourSiModifie computes nothing until the table
// changes (a write, a creation, a deletion, a rollback), nor inside a level; a refused write is
// tried again. With and without parents.
TEST(ChampsCalcules, UnBooleenCalculeNEstRecalculeQuApresUnChangement)
{
    struct TCas
    {
        const char* Nom;
        std::function<void(TArbreEssai&)> Changement;
        bool Calcule;
        // the nodes whose flag is set afterwards, by name
        const char* Herites;
    };
    const auto marquer = [](TArbreEssai& A, uint32_t ANumero, bool AMarque) {
        TypeNoeudEssai v = A.Table->GetArticle(ANumero);
        v.Marque = AMarque;
        A.Table->Modifier(ANumero, v);
    };
    // The nodes are a (1, marked), b (2, under a), c (3) and d (4, under c). Marking c therefore
    // adds both c and d; deleting b leaves a alone. The rollback case restores the same values and
    // is still expected to be computed again.
    const std::vector<TCas> cas = {
        {"nothing", [](TArbreEssai&) {}, false, "a b"},
        {"a write", [&](TArbreEssai& A) { marquer(A, 3, true); }, true, "a b c d"},
        {"a creation", [](TArbreEssai& A) { A.Noeud("e", 1); }, true, "a b e"},
        {"a deletion", [](TArbreEssai& A) { A.Table->SupprimerArticle(2); }, true, "a"},
        {"a rollback",
         [&](TArbreEssai& A) {
             A.Table->DebuterTransaction();
             marquer(A, 1, false);
             A.Table->Rollback();
         },
         true, "a b"},
        {"a level open", [](TArbreEssai& A) { A.Table->DebuterTransaction(); }, true, "a b"},
    };
    for (const bool avecParente : {false, true}) {
        for (const TCas& c : cas) {
            SCOPED_TRACE(std::string(c.Nom) + (avecParente ? " (parents)" : ""));
            TArbreEssai a;
            TXi<TypeNoeudEssai>* t = a.Table.get();
            const TInfosChamps* infos = t->GetInfosChamps();
            int32_t calculs = 0;
            // a node inherits its parent's mark; without parents, the mark of its parent read directly
            const TCalculBool herite = [&calculs, t](uint32_t, const void* ARecord) {
                ++calculs;
                const auto* r = static_cast<const TypeNoeudEssai*>(ARecord);
                TypeNoeudEssai p;
                return r->Marque || (r->Parent != 0 && t->TryGetArticle(r->Parent, p) && p.Marque);
            };
            RefPtr<IMajChampBool> calcul =
                avecParente ? CreerCalculChampBoolAvecParente(t, infos->GetInfoChamp(QStringLiteral("Herite")),
                                                              infos->GetInfoChamp(QStringLiteral("Parent")), herite)
                            : CreerCalculChampBool(t, infos->GetInfoChamp(QStringLiteral("Herite")), herite);
            a.Noeud("a", 0, true);   // 1
            a.Noeud("b", 1);         // 2
            a.Noeud("c");            // 3
            a.Noeud("d", 3);         // 4
            calcul->MettreAJour();
            c.Changement(a);
            // Set back to 0 after the change, so that what is counted is the conditional run
            // alone.
            calculs = 0;
            calcul->MettreAJourSiModifie();
            EXPECT_EQ(calculs > 0, c.Calcule);
            QStringList herites;
            for (uint32_t n : t->Numeros())
                if (t->GetArticle(n).Herite) herites << t->GetArticle(n).Nom;
            EXPECT_EQ(herites.join(QLatin1Char(' ')), QString::fromUtf8(c.Herites));
            if (t->EnTransaction()) t->Rollback();
        }
    }

    // a value refused stays wrong: the next run tries it again
    TArbreEssai a;
    TXi<TypeNoeudEssai>* t = a.Table.get();
    THookRefus* refus = NewObject<THookRefus>(t, 0);
    t->AjouterHook(refus);
    RefPtr<IMajChampBool> marque = CreerCalculChampBool(t, t->GetInfosChamps()->GetInfoChamp(QStringLiteral("Herite")),
                                                        [](uint32_t, const void*) { return true; });
    a.Noeud("a");
    a.Noeud("b");
    refus->Refuse = 2;
    marque->MettreAJour();
    EXPECT_FALSE(t->GetArticle(2).Herite);
    // Nothing in the table changes between the two runs; the refused write alone must make the
    // conditional run compute again.
    refus->Refuse = 0;
    marque->MettreAJourSiModifie();
    EXPECT_TRUE(t->GetArticle(2).Herite);
}

// A root marked then unmarked: every node below changes, the indexes over the flag are rebuilt
// once and read back exact.
TEST(ChampsCalcules, BooleenCalculeSurUnGrandSousArbre)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TArbreEssai a;
    TXi<TypeNoeudEssai>* t = a.Table.get();
    const TInfosChamps* infos = t->GetInfosChamps();
    // Holds the articles whose Herite is set, in name order. It is empty after the first run, when
    // no node is marked, and is compared with the sorted expected numbers after each later run.
    TIndexComparaison_* herites = TIndexComparaison_::SurChamps(t, {QStringLiteral("Nom")}, false, QStringLiteral("Herite"));
    RefPtr<IMajChampBool> calcul = CreerCalculChampBoolAvecParente(
        t, infos->GetInfoChamp(QStringLiteral("Herite")), infos->GetInfoChamp(QStringLiteral("Parent")),
        [t](uint32_t, const void* ARecord) {
            const auto* r = static_cast<const TypeNoeudEssai*>(ARecord);
            TypeNoeudEssai p;
            return r->Marque || (r->Parent != 0 && t->TryGetArticle(r->Parent, p) && p.Herite);
        });
    const uint32_t racine = a.Noeud("racine");
    std::vector<uint32_t> attendus{racine};
    // Builds two levels below the root. The first 100 nodes hang on racine and take places 1 to
    // 100 of attendus; the other 200 go in pairs under those: i = 100 and 101 under place 1, i =
    // 298 and 299 under place 100. Names run down from n299 to n000, so name order is the reverse
    // of number order.
    for (int32_t i = 0; i < 300; ++i) {
        const QByteArray nom = QByteArray("n") + QByteArray::number(299 - i).rightJustified(3, '0');
        attendus.push_back(a.Noeud(nom.constData(), i < 100 ? racine : attendus[size_t(1 + (i - 100) / 2)]));
    }
    // A root outside the marked tree: its flag must stay false in each round.
    const uint32_t seul = a.Noeud("seul");
    calcul->MettreAJour();
    EXPECT_EQ(herites->Nombre(), 0);
    // Switching on, off and on again makes the flags of all 301 nodes of the tree change in each
    // round, so the index is filled, emptied and filled once more.
    for (const bool marque : {true, false, true}) {
        TypeNoeudEssai r = t->GetArticle(racine);
        r.Marque = marque;
        ASSERT_TRUE(t->Modifier(racine, r));
        calcul->MettreAJour();
        // Stays empty when the mark is removed, since the index must then hold no article.
        std::vector<uint32_t> parNom;
        if (marque) {
            parNom = attendus;
            std::sort(parNom.begin(), parNom.end(), [t](uint32_t x, uint32_t y) { return t->GetArticle(x).Nom < t->GetArticle(y).Nom; });
        }
        EXPECT_EQ(Vecteur(herites->TousLesNumeros()), parNom) << marque;
        EXPECT_FALSE(t->GetArticle(seul).Herite);
    }
}

// The tree fields of one table share its effective parents: computed once for the visibility and
// the ranks while only other fields change, computed again after any change that can move a parent.
TEST(ChampsCalcules, LesParentsPartagesSuiventChaqueChangementDeParent)
{
    struct TCas
    {
        const char* Nom;
        std::function<void(TArbreEssai&)> Changement;
        const char* Ordre;
        const char* Herites;   // by number
        bool Gardes;           // the parents of the first run serve again
    };
    // Changes the parent through a full record write; the cases below reach the same result by
    // other routes.
    const auto deplacer = [](TArbreEssai& A, uint32_t ANumero, uint32_t AParent) {
        TypeNoeudEssai v = A.Table->GetArticle(ANumero);
        v.Parent = AParent;
        A.Table->Modifier(ANumero, v);
    };
    const auto champParent = [](TArbreEssai& A) { return A.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Parent")); };
    // Starting tree: a (1, marked), b under a, c (3), d (4) under c, and e (5) under the missing
    // 6. Moving d under a gives the order a b d c e and makes d inherit. The routes that move it
    // differ in what the table gets to see, yet each must lead to new parents.
    const std::vector<TCas> cas = {
        {"nothing", [](TArbreEssai&) {}, "a b c d e", "a b", true},
        {"another field written",
         [](TArbreEssai& A) {
             TypeNoeudEssai v = A.Table->GetArticle(4);
             v.Nom = QStringLiteral("dd");
             A.Table->Modifier(4, v);
         },
         "a b c dd e", "a b", true},
        {"a parent written with its record", [&](TArbreEssai& A) { deplacer(A, 4, 1); }, "a b d c e", "a b d", false},
        {"a parent written alone",
         [&](TArbreEssai& A) {
             const uint32_t un = 1;
             A.Table->ModifierChampSimple(4, champParent(A), &un);
         },
         "a b d c e", "a b d", false},
        {"parents written in place",
         [&](TArbreEssai& A) {
             // the fixture's hook takes no field written in place
             A.Table->RetirerHook(A.Compteur);
             // The pointer is set to null along with the release, so the fixture does not keep the
             // address of a freed hook.
             FreeObject(std::exchange(A.Compteur, nullptr));
             // Parallel arrays: the article at one position receives the parent at the same
             // position.
             const uint32_t numeros[] = {4}, parents[] = {1};
             ASSERT_TRUE(EcrireCardinauxEnMasse(A.Table.get(), champParent(A), numeros, parents));
         },
         "a b d c e", "a b d", false},
        {"a parent changed in the article's own record",
         [](TArbreEssai& A) {
             // Writes into the stored record before Modifier is called. The old and new values
             // then both show parent 1, so comparing them cannot reveal the move; the parents must
             // be recomputed all the same.
             auto* v = static_cast<TypeNoeudEssai*>(const_cast<void*>(A.Table->ValeursDe(4)));
             v->Parent = 1;
             A.Table->Modifier(4, *v);
         },
         "a b d c e", "a b d", false},
        {"emptied and filled again",
         [](TArbreEssai& A) {
             // The expected flags show that numbering starts again at 1 after Vider: "b" names
             // parent 1 and inherits from the new "a".
             A.Table->Vider();
             A.Noeud("a", 0, true);
             A.Noeud("b", 1);
         },
         "a b", "a b", false},
        {"the parent of a dangling one created", [](TArbreEssai& A) { A.Noeud("f"); }, "a b c d f e", "a b", false},
        {"a parent deleted", [](TArbreEssai& A) { A.Table->SupprimerArticle(1); }, "b c d e", "", false},
        {"a move rolled back",
         [&](TArbreEssai& A) {
             A.Table->DebuterTransaction();
             deplacer(A, 4, 1);
             A.Table->Rollback();
         },
         "a b c d e", "a b", false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TArbreEssai a;
        TXi<TypeNoeudEssai>* t = a.Table.get();
        const TInfosChamps* infos = t->GetInfosChamps();
        const TCalculBool herite = [t](uint32_t, const void* ARecord) {
            const auto* r = static_cast<const TypeNoeudEssai*>(ARecord);
            TypeNoeudEssai p;
            return r->Marque || (t->TryGetArticle(r->Parent, p) && p.Herite);
        };
        RefPtr<IMajChampBool> visibles = CreerCalculChampBoolAvecParente(t, infos->GetInfoChamp(QStringLiteral("Herite")),
                                                                         infos->GetInfoChamp(QStringLiteral("Parent")), herite);
        RefPtr<IChampTri> rang = t->ChampTriAvecParente(QStringLiteral("Rang"), QStringLiteral("Parent"), &TArbreEssai::ParNom);
        a.Noeud("a", 0, true);   // 1
        a.Noeud("b", 1);         // 2
        a.Noeud("c");            // 3
        a.Noeud("d", 3);         // 4
        a.Noeud("e", 6);         // 5, its parent not there yet
        visibles->MettreAJour();
        rang->Recalculer();
        const int32_t offset = champParent(a)->FOffset;
        // Taken after both calculators have run. The address is kept only to be compared later,
        // not read through, since the list may have been replaced by then.
        const uint32_t* premiers = TCompteurChangementsXi::De(t)->Parents(offset).data();
        c.Changement(a);
        visibles->MettreAJour();
        rang->Recalculer();
        EXPECT_EQ(a.Ordre(), QString::fromUtf8(c.Ordre));
        QStringList herites;
        for (uint32_t n : t->Numeros())
            if (t->GetArticle(n).Herite) herites << t->GetArticle(n).Nom;
        EXPECT_EQ(herites.join(QLatin1Char(' ')), QString::fromUtf8(c.Herites));
        // Whether kept or computed again, the shared list must equal one computed directly from
        // the table as it now stands.
        EXPECT_EQ(TCompteurChangementsXi::De(t)->Parents(offset), ParentsEffectifs(t, offset));
        // An equal address means the first list is still in use; a different one means it was
        // rebuilt.
        EXPECT_EQ(TCompteurChangementsXi::De(t)->Parents(offset).data() == premiers, c.Gardes);
    }
}

// The result has one entry per article, the first for article 1. Members of the cycle 1, 2, 3 get
// 0, as does 7, whose parent 70 does not exist. 4 hangs on the cycle without being part of it and
// keeps parent 1, and 5 keeps 4.
TEST(ChampsCalcules, ParentsEffectifs)
{
    TArbreEssai a;
    a.Noeud("1", 2);
    a.Noeud("2", 3);
    a.Noeud("3", 1);   // 1 -> 2 -> 3 -> 1
    a.Noeud("4", 1);
    a.Noeud("5", 4);
    a.Noeud("6", 0);
    a.Noeud("7", 70);
    const int32_t offset = a.Table->GetInfosChamps()->GetInfoChamp(QStringLiteral("Parent"))->FOffset;
    EXPECT_EQ(ParentsEffectifs(a.Table.get(), offset), (std::vector<uint32_t>{0, 0, 0, 1, 4, 0, 0}));
}

} // namespace
