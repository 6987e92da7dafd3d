#include "database/TablesXi_testsupport.h"
#include "core/text/Comparaisons.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <set>
#include <tuple>

struct TypeFicheCodeIndexXi
{
    uint32_t Code = 0;
    int32_t Age = 0;
};
VW_RECORD(TypeFicheCodeIndexXi, Code, Age)

struct TypeFicheNomPrenomIndexXi
{
    QString Nom;
    QString Prenom;
    int32_t Age = 0;
};
VW_RECORD(TypeFicheNomPrenomIndexXi, Nom, Prenom, Age)

VW_ENUM(TypeCouleurIndexXi, uint8_t, CouleurRouge, CouleurVert, CouleurBleu);

struct TypeFicheEntiersIndexXi
{
    int8_t Petit = 0;
    TypeCouleurIndexXi Couleur = TypeCouleurIndexXi::CouleurRouge;
    int16_t Moyen = 0;
    uint16_t Mot = 0;
    int32_t Entier = 0;
    uint32_t Code = 0;
};
VW_RECORD(TypeFicheEntiersIndexXi, Petit, Couleur, Moyen, Mot, Entier, Code)

namespace {

uint32_t Creer(TCustomXi& ATable, const QString& ANom, int32_t AAge = 0, bool AActif = false)
{
    const TypeFicheTest f = Fiche(ANom, AAge, AActif);
    return ATable.Creer(&f);
}

bool Modifier(TCustomXi& ATable, uint32_t ANumero, const QString& ANom, int32_t AAge = 0, bool AActif = false)
{
    const TypeFicheTest f = Fiche(ANom, AAge, AActif);
    return ATable.Modifier(ANumero, &f);
}

const TypeFicheTest& F(const void* ARecord)
{
    return *static_cast<const TypeFicheTest*>(ARecord);
}

int32_t ComparerAges(const void* A, const void* B, int32_t)
{
    return F(A).Age < F(B).Age ? -1 : (F(A).Age > F(B).Age ? 1 : 0);
}

int32_t ComparerNoms(const void* A, const void* B, int32_t)
{
    const int r = F(A).Nom.compare(F(B).Nom);
    return (r > 0) - (r < 0);
}

TIndexComparaison_* IndexSurFonction(TCustomXi* ATable, TComparateurContenu_ AComparaison, bool AUnique)
{
    return TIndexComparaison_::CreateAvecFonction(ATable, {}, std::move(AComparaison), ModeIndexation(AUnique));
}

// Names without case, by the bytes of their lower-case form; a name ending in 7 gets no key (the
// index then compares its record, as under a comparer that gives no keys for a while).
class TComparateurNomAvecCle : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType, IComparateurAvecCle>
{
    VW_CLASS(TComparateurNomAvecCle, TObjetInterfacable)
public:
    TComparateurNomAvecCle() : inherited(true) {}
    static QByteArray Octets(const void* AValeur) { return static_cast<const QString*>(AValeur)->toLower().toUtf8(); }
    int32_t ComparerValeurs(const void* A, const void* B) override
    {
        ++NbComparaisons;
        const int r = Octets(A).compare(Octets(B));
        return (r > 0) - (r < 0);
    }
    bool CleDeTri(const void* AValeur, QByteArray& ACle) override
    {
        if (static_cast<const QString*>(AValeur)->endsWith(QLatin1Char('7'))) return false;
        ACle = Octets(AValeur);
        ++NbCles;
        return true;
    }
    int32_t NbCles = 0;
    int32_t NbComparaisons = 0;
};

TComparateurNomAvecCle* InstallerNomAvecCle(TCustomXi* ATable)
{
    auto* c = NewObject<TComparateurNomAvecCle>();
    ATable->GetInfosChamps()->GetInfoChamp(QStringLiteral("Nom"))->FComparateur = c;
    return c;
}

std::vector<uint32_t> Parcourir(TIndexXi* AIndex)
{
    std::vector<uint32_t> r;
    TParcoursIndexXi p;
    p.Init(AIndex);
    while (p.Suivant()) r.push_back(p.FNumero);
    return r;
}

// Placed after the indexes: refuses the creation of an age 1, throws at an age 2.
class THookCreationEssai : public THookXi
{
    VW_CLASS(THookCreationEssai, THookXi)
public:
    using THookXi::THookXi;
    bool AvantCreation(uint32_t, const void* AValeurs) override
    {
        if (F(AValeurs).Age == 2) throw Exception(QStringLiteral("refus"));
        return F(AValeurs).Age != 1;
    }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

} // namespace

// Positions read one after another step through the tree's leaves; any change in between, a
// rolled-back level included, must be seen by the next position read.
TEST(IndexXi, PositionsLuesALaSuite)
{
    TTableTest t = NouvelleTable();
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, false);
    for (int32_t i = 0; i < 2000; ++i) Creer(*t, QStringLiteral("n%1").arg((i * 7919) % 2000, 4, 10, QLatin1Char('0')));
    const auto ordre = [&] { return Vecteur(parNom->TousLesNumeros()); };
    const auto lire = [&](int32_t ADe, int32_t AA) {
        std::vector<uint32_t> r;
        for (int32_t p = ADe; p <= AA; ++p) r.push_back(parNom->NumeroAPosition(p));
        return r;
    };
    std::vector<uint32_t> attendu = ordre();
    ASSERT_EQ(attendu.size(), 2000u);
    EXPECT_EQ(lire(1, 2000), attendu);
    EXPECT_EQ(parNom->NumeroAPosition(2001), 0u);
    EXPECT_EQ(parNom->NumeroAPosition(0), 0u);
    // the same position twice, then backwards and a jump
    EXPECT_EQ(parNom->NumeroAPosition(700), attendu[699]);
    EXPECT_EQ(parNom->NumeroAPosition(700), attendu[699]);
    EXPECT_EQ(parNom->NumeroAPosition(699), attendu[698]);
    EXPECT_EQ(parNom->NumeroAPosition(1500), attendu[1499]);

    // after position 1000, far from the first leaves: an article near the start deleted, one
    // created there, one moved there by its name, the article read last deleted
    EXPECT_EQ(lire(991, 1000), std::vector<uint32_t>(attendu.begin() + 990, attendu.begin() + 1000));
    ASSERT_TRUE(t->SupprimerArticle(attendu[2]));
    EXPECT_EQ(parNom->NumeroAPosition(1001), ordre()[1000]);
    EXPECT_NE(Creer(*t, QStringLiteral("a")), 0u);
    EXPECT_EQ(parNom->NumeroAPosition(1002), ordre()[1001]);
    ASSERT_TRUE(Modifier(*t, attendu[1999], QStringLiteral("b")));
    EXPECT_EQ(parNom->NumeroAPosition(1003), ordre()[1002]);
    ASSERT_TRUE(t->SupprimerArticle(ordre()[1002]));
    EXPECT_EQ(parNom->NumeroAPosition(1004), ordre()[1003]);
    attendu = ordre();
    EXPECT_EQ(lire(1, int32_t(attendu.size())), attendu);

    t->DebuterTransaction();
    EXPECT_EQ(lire(1496, 1500), std::vector<uint32_t>(attendu.begin() + 1495, attendu.begin() + 1500));
    EXPECT_NE(Creer(*t, QStringLiteral("0")), 0u);
    EXPECT_EQ(parNom->NumeroAPosition(1501), ordre()[1500]);
    t->Rollback();
    EXPECT_EQ(parNom->NumeroAPosition(1502), attendu[1501]);
    EXPECT_EQ(lire(1, int32_t(attendu.size())), attendu);
}

TEST(IndexXi, UniciteEtRecherches)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom"), QStringLiteral("Age")}, true);
    EXPECT_TRUE(parNom->EstUnique());
    EXPECT_EQ(parNom->ToString(), QStringLiteral("TIndexComparaison_ [Nom, Age]"));
    Creer(*t, QStringLiteral("dupont"), 30);
    Creer(*t, QStringLiteral("martin"), 20);
    Creer(*t, QStringLiteral("dupont"), 25);

    EXPECT_EQ(Creer(*t, QStringLiteral("Dupont"), 30), 0u);   // names compare without case
    EXPECT_EQ(t->DernierResultat(), ResultatXi::CreationRefusee);
    EXPECT_EQ(t->DernierHookRefusant(), parNom);
    EXPECT_FALSE(Modifier(*t, 2, QStringLiteral("dupont"), 25));
    EXPECT_EQ(t->DernierResultat(), ResultatXi::ModificationRefusee);
    EXPECT_TRUE(Modifier(*t, 2, QStringLiteral("martin"), 20));   // its own key stays free for it

    EXPECT_EQ(Vecteur(parNom->TousLesNumeros()), (std::vector<uint32_t>{3, 1, 2}));
    const TypeFicheTest cle = Fiche(QStringLiteral("dupont"));
    EXPECT_EQ(parNom->Compter(&cle, 1), 2);
    EXPECT_EQ(Vecteur(parNom->GetNumeros(&cle, 1)), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(parNom->Chercher(&cle, 1), 3u);
    EXPECT_EQ(parNom->Chercher(&cle, 0), 0u);   // age 0 is not there
    const TypeFicheTest absente = Fiche(QStringLiteral("durand"));
    EXPECT_EQ(parNom->Chercher(&absente, 1), 0u);
    EXPECT_EQ(parNom->GetNumeros(&absente, 1).Length(), 0);
    EXPECT_EQ(parNom->GetArticles(&cle, 1).size(), 2u);

    TParcoursIndexXi p;
    EXPECT_TRUE(p.InitSurCle(parNom, &cle, 1));
    std::vector<uint32_t> vus;
    while (p.Suivant() && p.CorrespondCle(&cle, 1)) vus.push_back(p.FNumero);
    EXPECT_EQ(vus, (std::vector<uint32_t>{3, 1}));
    EXPECT_FALSE(p.InitSurCle(parNom, &absente, 1));

    ASSERT_TRUE(t->SupprimerArticle(1));
    EXPECT_EQ(Creer(*t, QStringLiteral("Dupont"), 30), 1u);
    for (int32_t pos = 1; pos <= parNom->Nombre(); ++pos)
        EXPECT_EQ(parNom->PositionDeNumero(parNom->NumeroAPosition(pos)), pos);
    EXPECT_EQ(parNom->PositionDeNumero(99), 0);

    // the current article deleted during the walk no longer matches: one in the middle of the
    // table, then the last one
    for (const uint32_t supprime : {2u, uint32_t(t->NbArticles())}) {
        const TypeFicheTest cle = Valeurs(*t, supprime);
        ASSERT_TRUE(p.InitSurCle(parNom, &cle, 0));
        ASSERT_TRUE(p.Suivant());
        ASSERT_EQ(p.FNumero, supprime);
        ASSERT_TRUE(t->SupprimerArticle(supprime));
        EXPECT_FALSE(p.CorrespondCle(&cle, 0));
        EXPECT_FALSE(p.CorrespondCle(&cle, 1));
    }
}

// An index over a field whose comparer gives keys keeps one per article: each must follow its
// article through changes, deletions, reused numbers, rollbacks and emptying, or searches and
// the uniqueness check go by an old value.
// Other hooks between the indexes (the table calls the indexes' creation hooks without the
// virtual call): every hook in its order before and after, the first refusal stops the rest and
// names its hook, and a refused creation leaves no number taken nor anything indexed.
class THookJournal : public THookXi
{
    VW_CLASS(THookJournal, THookXi)
public:
    THookJournal(TCustomXi* ATable, QString ANom, std::vector<QString>* AJournal, int32_t AAgeRefuse)
        : inherited(ATable), FNom(std::move(ANom)), FJournal(AJournal), FAgeRefuse(AAgeRefuse)
    {
    }
    bool AvantCreation(uint32_t ANumero, const void* AValeurs) override
    {
        FJournal->push_back(QStringLiteral("avant %1 %2").arg(FNom).arg(ANumero));
        return F(AValeurs).Age != FAgeRefuse;
    }
    void ApresCreation(uint32_t ANumero) override { FJournal->push_back(QStringLiteral("après %1 %2").arg(FNom).arg(ANumero)); }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

private:
    QString FNom;
    std::vector<QString>* FJournal;
    int32_t FAgeRefuse;
};

TEST(IndexXi, HooksDeCreationEntreLesIndex)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    std::vector<QString> journal;
    auto* a = NewObject<THookJournal>(t.get(), QStringLiteral("A"), &journal, -1);
    t->AjouterHook(a);
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    auto* b = NewObject<THookJournal>(t.get(), QStringLiteral("B"), &journal, 1);
    t->AjouterHook(b);
    TIndexComparaison_* parAge = IndexSurFonction(t.get(), ComparerAges, false);
    EXPECT_TRUE(parNom->EstIndexComparaison());
    EXPECT_FALSE(a->EstIndexComparaison());
    struct TCas
    {
        const char* Nom;
        int32_t Age;
        uint32_t Numero;   // 0: refused
        THookXi* Refusant;
        std::vector<QString> Journal;
    };
    const TCas cas[] = {
        {"dupont", 30, 1, nullptr, {"avant A 1", "avant B 1", "après A 1", "après B 1"}},
        {"Dupont", 20, 0, parNom, {"avant A 2"}},
        {"martin", 1, 0, b, {"avant A 2", "avant B 2"}},
        {"martin", 10, 2, nullptr, {"avant A 2", "avant B 2", "après A 2", "après B 2"}},
        {"durand", 20, 3, nullptr, {"avant A 3", "avant B 3", "après A 3", "après B 3"}},
        {"durand", 1, 0, parNom, {"avant A 4"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom + QStringLiteral(" %1").arg(c.Age).toStdString());
        journal.clear();
        EXPECT_EQ(Creer(*t, QString::fromUtf8(c.Nom), c.Age), c.Numero);
        EXPECT_EQ(t->DernierResultat(), c.Numero ? ResultatXi::Cree : ResultatXi::CreationRefusee);
        EXPECT_EQ(t->DernierHookRefusant(), c.Refusant);
        EXPECT_EQ(journal, c.Journal);
    }
    EXPECT_EQ(Vecteur(parNom->TousLesNumeros()), (std::vector<uint32_t>{1, 3, 2}));
    EXPECT_EQ(Vecteur(parAge->TousLesNumeros()), (std::vector<uint32_t>{2, 3, 1}));
    EXPECT_EQ(t->NbArticles(), 3);
}

TEST(IndexXi, ClesGardeesSuiventLesArticles)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    TComparateurNomAvecCle* comparateur = InstallerNomAvecCle(t.get());
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    ASSERT_TRUE(parNom->ParCles());
    EXPECT_FALSE(TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("!Nom")}, false)->ParCles());
    const auto chercher = [&](const char* ANom) {
        const TypeFicheTest cle = Fiche(QString::fromUtf8(ANom));
        return parNom->Chercher(&cle, 0);
    };
    const uint32_t alpha = Creer(*t, QStringLiteral("Alpha"));
    const uint32_t beta = Creer(*t, QStringLiteral("beta"));
    Creer(*t, QStringLiteral("k7"));   // no key: compared by its record
    EXPECT_EQ(chercher("ALPHA"), alpha);
    EXPECT_EQ(chercher("K7"), 3u);
    EXPECT_EQ(Creer(*t, QStringLiteral("BETA")), 0u);
    EXPECT_GT(comparateur->NbCles, 0);

    ASSERT_TRUE(Modifier(*t, alpha, QStringLiteral("gamma")));
    EXPECT_EQ(chercher("alpha"), 0u);
    EXPECT_EQ(chercher("Gamma"), alpha);
    const uint32_t autre = Creer(*t, QStringLiteral("alpha"));   // the old value is free again
    ASSERT_NE(autre, 0u);
    ASSERT_TRUE(t->SupprimerArticle(autre));
    EXPECT_EQ(chercher("alpha"), 0u);

    // a rolled-back level: the records and their keys as before it
    t->DebuterTransaction();
    ASSERT_TRUE(Modifier(*t, beta, QStringLiteral("delta")));
    EXPECT_EQ(chercher("beta"), 0u);
    ASSERT_TRUE(t->SupprimerArticle(alpha));
    EXPECT_NE(Creer(*t, QStringLiteral("gamma")), 0u);
    t->Rollback();
    EXPECT_EQ(chercher("BETA"), beta);
    EXPECT_EQ(chercher("delta"), 0u);
    EXPECT_EQ(chercher("gamma"), alpha);
    EXPECT_NE(Creer(*t, QStringLiteral("Delta")), 0u);
    EXPECT_EQ(Creer(*t, QStringLiteral("Beta")), 0u);

    // a number given again after a deletion carries its new value only
    ASSERT_TRUE(t->SupprimerArticle(beta));
    const uint32_t epsilon = Creer(*t, QStringLiteral("epsilon"));
    EXPECT_EQ(epsilon, beta);
    EXPECT_EQ(chercher("beta"), 0u);
    EXPECT_EQ(chercher("EPSILON"), epsilon);

    t->Vider();
    EXPECT_EQ(chercher("gamma"), 0u);
    EXPECT_EQ(Creer(*t, QStringLiteral("gamma")), 1u);
    EXPECT_EQ(chercher("GAMMA"), 1u);
}

// A created article's key is made before the later hooks agree: a creation refused after it (by
// a later hook, by an exception, by the index itself before a renaming, or only asked about)
// leaves nothing a search or the next article at that number could take for a key.
TEST(IndexXi, CleFaiteAvantUneCreationRefusee)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    InstallerNomAvecCle(t.get());
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    ASSERT_TRUE(parNom->ParCles());
    t->AjouterHook(NewObject<THookCreationEssai>(t.get()));
    const auto chercher = [&](const char* ANom) {
        const TypeFicheTest cle = Fiche(QString::fromUtf8(ANom));
        return parNom->Chercher(&cle, 0);
    };
    for (const char* n : {"b", "d", "f"}) ASSERT_NE(Creer(*t, QString::fromUtf8(n)), 0u);

    EXPECT_EQ(Creer(*t, QStringLiteral("c"), 1), 0u);
    EXPECT_THROW(Creer(*t, QStringLiteral("e"), 2), Exception);
    const TypeFicheTest sonde = Fiche(QStringLiteral("g"), 1);
    EXPECT_EQ(t->HooksRefusantCreation(&sonde).size(), 1u);
    // number 4 again, for a name without a key: compared by its record, never by a key left
    EXPECT_EQ(Creer(*t, QStringLiteral("k7")), 4u);
    for (const char* n : {"c", "e", "g"}) EXPECT_EQ(chercher(n), 0u) << n;
    EXPECT_EQ(chercher("K7"), 4u);

    // refused by the index itself, renamed and created at the number its key was made for
    TypeFicheTest double_ = Fiche(QStringLiteral("D"));
    EXPECT_EQ(t->Creer(&double_), 0u);
    ASSERT_TRUE(parNom->DedoublonnerCle(&double_));
    EXPECT_EQ(t->Creer(&double_), 5u);
    EXPECT_EQ(chercher("d_dupl"), 5u);
    EXPECT_EQ(chercher("D"), 2u);
    EXPECT_THROW(Creer(*t, QStringLiteral("a"), 2), Exception);
    EXPECT_EQ(Creer(*t, QStringLiteral("e")), 6u);
    EXPECT_EQ(Creer(*t, QStringLiteral("C")), 7u);
    EXPECT_EQ(Creer(*t, QStringLiteral("c")), 0u);
    EXPECT_EQ(chercher("a"), 0u);
    EXPECT_EQ(chercher("E"), 6u);
    EXPECT_EQ(Vecteur(parNom->TousLesNumeros()), (std::vector<uint32_t>{1, 7, 2, 5, 6, 3, 4}));
}

// A rollback forgets only the keys of the articles its level created or changed: the others are
// not made again, and a key made inside the level from values the rollback undoes is never used.
TEST(IndexXi, ClesGardeesAuRetourDUnNiveau)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    TComparateurNomAvecCle* comparateur = InstallerNomAvecCle(t.get());
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    const auto chercher = [&](const QString& ANom) {
        const TypeFicheTest cle = Fiche(ANom);
        return parNom->Chercher(&cle, 0);
    };
    std::vector<QString> noms;
    for (int32_t i = 0; i < 200; ++i) noms.push_back(QStringLiteral("nom%1x").arg(i * 7919 % 1000, 3, 10, QLatin1Char('0')));
    for (const QString& n : noms) ASSERT_NE(Creer(*t, n), 0u);
    // every article's key made; then a search makes the searched key only and compares no record
    const auto toutChercher = [&] {
        for (uint32_t i = 0; i < noms.size(); ++i) ASSERT_EQ(chercher(noms[i].toUpper()), i + 1) << i;
    };
    toutChercher();
    comparateur->NbCles = comparateur->NbComparaisons = 0;
    toutChercher();
    EXPECT_EQ(comparateur->NbCles, int32_t(noms.size()));
    EXPECT_EQ(comparateur->NbComparaisons, 0);

    const uint32_t change = 17, supprime = 60, autre = 150;
    const auto nouveau = [](int32_t ANiveau) { return QStringLiteral("zz%1").arg(ANiveau); };
    struct Cas
    {
        const char* nom;
        std::vector<bool> commits;   // the levels from the innermost out: kept or rolled back
        bool gardee;                 // the change survives
    };
    const Cas cas[] = {
        {"un niveau annule", {false}, false},
        {"interieur garde, exterieur annule", {true, false}, false},
        {"interieur annule, exterieur garde", {false, true}, false},
        {"deux niveaux gardes", {true, true}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const int32_t profondeur = int32_t(c.commits.size());
        for (int32_t n = 0; n < profondeur; ++n) {
            t->DebuterTransaction();
            // a change opens each enclosing level at once (its values as before)
            if (n + 1 < profondeur) {
                ASSERT_TRUE(Modifier(*t, 1, noms[0]));
            }
        }
        // the innermost level changes one article, deletes one, creates one, and makes the keys
        // of their new values by searching them
        ASSERT_TRUE(Modifier(*t, change, nouveau(profondeur)));
        ASSERT_TRUE(t->SupprimerArticle(supprime));
        const uint32_t cree = Creer(*t, QStringLiteral("cree"));
        ASSERT_NE(cree, 0u);
        EXPECT_EQ(chercher(nouveau(profondeur)), change);
        EXPECT_EQ(chercher(QStringLiteral("CREE")), cree);
        EXPECT_EQ(chercher(noms[supprime - 1]), 0u);
        for (const bool commit : c.commits) {
            if (commit) t->Commit();
            else t->Rollback();
        }
        ASSERT_FALSE(t->EnTransaction());
        if (c.gardee) {
            EXPECT_EQ(chercher(nouveau(profondeur)), change);
            EXPECT_EQ(chercher(noms[change - 1]), 0u);
            EXPECT_EQ(chercher(QStringLiteral("cree")), cree);
            EXPECT_EQ(chercher(noms[supprime - 1]), 0u);
            // back to the starting table
            ASSERT_TRUE(t->SupprimerArticle(cree));
            ASSERT_TRUE(Modifier(*t, change, noms[change - 1]));
            ASSERT_EQ(Creer(*t, noms[supprime - 1]), supprime);
            EXPECT_EQ(chercher(noms[change - 1]), change);
        } else {
            EXPECT_EQ(chercher(nouveau(profondeur)), 0u);
            EXPECT_EQ(chercher(noms[change - 1]), change);
            EXPECT_EQ(chercher(QStringLiteral("cree")), 0u);
            EXPECT_EQ(chercher(noms[supprime - 1]), supprime);
        }
        EXPECT_EQ(Vecteur(parNom->TousLesNumeros()).size(), noms.size());
        EXPECT_EQ(chercher(noms[0]), 1u);
        // the articles the levels left alone kept their keys
        comparateur->NbCles = comparateur->NbComparaisons = 0;
        EXPECT_EQ(chercher(noms[autre - 1]), autre);
        toutChercher();
        EXPECT_EQ(comparateur->NbCles, int32_t(noms.size()) + 1);
        EXPECT_EQ(comparateur->NbComparaisons, 0);
    }
}

// A creation goes where its uniqueness search found, its key made then: in every order of
// arrival, with refused duplicates renamed and created again, in and out of levels, and without
// the order checks (which take another way), each article is in its place and its key current
// (found again without making it).
TEST(IndexXi, CreationsALaPlaceDeLaRecherche)
{
    struct Cas
    {
        const char* nom;
        bool verifier;
        int32_t ordre;   // 0 ascending, 1 descending, 2 shuffled, 3 ascending but a name out of order now and then
        int32_t niveau;  // 0 none, 1 committed, 2 rolled back
    };
    const Cas cas[] = {
        {"croissant", false, 0, 0},      {"decroissant", false, 1, 0},   {"desordre", false, 2, 0},
        {"presque croissant", false, 3, 0}, {"desordre garde", false, 2, 1}, {"croissant annule", false, 0, 2},
        {"desordre annule, ordre verifie", true, 2, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TGardeOptions garde;
        GOptionsLibrairies.xi.verifindexes = c.verifier;
        TTableTest t = NouvelleTable();
        TComparateurNomAvecCle* comparateur = InstallerNomAvecCle(t.get());
        TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
        TIndexComparaison_* parAge = IndexSurFonction(t.get(), ComparerAges, true);
        ASSERT_TRUE(parNom->ParCles());
        ASSERT_FALSE(parAge->ParCles());
        constexpr int32_t N = 700;
        std::vector<int32_t> ordre(N);
        for (int32_t i = 0; i < N; ++i) ordre[size_t(i)] = c.ordre == 1 ? N - 1 - i : i;
        if (c.ordre == 2) std::shuffle(ordre.begin(), ordre.end(), std::mt19937(5));
        if (c.ordre == 3)
            for (int32_t i = 0; i + 40 < N; i += 37) std::swap(ordre[size_t(i)], ordre[size_t(i + 40)]);
        // one name in 50 taken already by the previous one (refused, renamed, created); names
        // ending in 7 have no key
        const auto nomDe = [](int32_t I) { return QStringLiteral("n%1").arg(I - (I % 50 == 49), 4, 10, QLatin1Char('0')); };
        std::map<uint32_t, TypeFicheTest> modele;
        const auto creerTout = [&] {
            for (const int32_t i : ordre) {
                TypeFicheTest f = Fiche(nomDe(i), 1000 + i);
                uint32_t n = t->Creer(&f);
                const bool pris = std::any_of(modele.begin(), modele.end(), [&](const auto& e) { return e.second.Nom == f.Nom; });
                ASSERT_EQ(n == 0, pris) << i;
                if (n == 0) {
                    ASSERT_EQ(t->DernierHookRefusant(), parNom) << i;
                    ASSERT_TRUE(parNom->DedoublonnerCle(&f)) << i;
                    n = t->Creer(&f);
                    ASSERT_NE(n, 0u) << i;
                }
                modele[n] = f;
            }
        };
        const auto verifierTout = [&] {
            std::vector<uint32_t> noms, ages;
            for (const auto& e : modele) noms.push_back(e.first);
            ages = noms;
            std::sort(noms.begin(), noms.end(), [&](uint32_t a, uint32_t b) { return modele[a].Nom < modele[b].Nom; });
            std::sort(ages.begin(), ages.end(), [&](uint32_t a, uint32_t b) { return modele[a].Age < modele[b].Age; });
            EXPECT_EQ(Vecteur(parNom->TousLesNumeros()), noms);
            EXPECT_EQ(Vecteur(parAge->TousLesNumeros()), ages);
            comparateur->NbCles = comparateur->NbComparaisons = 0;
            int32_t sansCle = 0;
            for (const auto& [n, f] : modele) {
                const TypeFicheTest cle = Fiche(f.Nom.toUpper());
                EXPECT_EQ(parNom->Chercher(&cle, 0), n) << f.Nom.toStdString();
                sansCle += f.Nom.endsWith(QLatin1Char('7'));
            }
            // the searched keys only: every article's is current
            EXPECT_EQ(comparateur->NbCles, int32_t(modele.size()) - sansCle);
        };
        if (c.niveau == 0) {
            creerTout();
            verifierTout();
            continue;
        }
        t->DebuterTransaction();
        creerTout();
        verifierTout();
        if (c.niveau == 1) {
            t->Commit();
        } else {
            t->Rollback();
            modele.clear();
        }
        verifierTout();
        // created again after the level: the same numbers, in place
        if (c.niveau == 2) {
            creerTout();
            verifierTout();
        }
    }
}

// The field with keys last: the fields before it decide first, from the records.
TEST(IndexXi, ClesApresLesAutresChamps)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    InstallerNomAvecCle(t.get());
    TIndexComparaison_* parAgeNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age"), QStringLiteral("Nom")}, true);
    ASSERT_TRUE(parAgeNom->ParCles());
    EXPECT_FALSE(TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom"), QStringLiteral("Age")}, true)->ParCles());
    const uint32_t b2 = Creer(*t, QStringLiteral("b"), 2);
    const uint32_t a2 = Creer(*t, QStringLiteral("A"), 2);
    const uint32_t c1 = Creer(*t, QStringLiteral("c"), 1);
    const uint32_t k7 = Creer(*t, QStringLiteral("k7"), 1);
    EXPECT_EQ(Creer(*t, QStringLiteral("B"), 2), 0u);
    EXPECT_NE(Creer(*t, QStringLiteral("B"), 3), 0u);
    EXPECT_EQ(Vecteur(parAgeNom->TousLesNumeros()), (std::vector<uint32_t>{c1, k7, a2, b2, 5}));
    const TypeFicheTest cle = Fiche(QStringLiteral("a"), 2);
    EXPECT_EQ(parAgeNom->Chercher(&cle, 0), a2);
    EXPECT_EQ(parAgeNom->Compter(&cle, 1), 2);   // the first field alone
    const TypeFicheTest autreAge = Fiche(QStringLiteral("a"), 1);
    EXPECT_EQ(parAgeNom->Chercher(&autreAge, 0), 0u);
}

// Text fields of the type's own order keep the collation service's keys, one field after the
// other: the order, the refusals and the searches are those of the fields compared one by one.
TEST(IndexXi, ClesDeTextesSurPlusieursChamps)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    using TFiche = TypeFicheNomPrenomIndexXi;
    std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<TFiche>::Description()));
    TIndexComparaison_* parNomPrenom =
        TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom"), QStringLiteral("Prenom")}, true);
    ASSERT_TRUE(parNomPrenom->ParCles());
    TIndexComparaison_* parAgeNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age"), QStringLiteral("Nom")}, false);
    ASSERT_TRUE(parAgeNom->ParCles());
    EXPECT_FALSE(TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom"), QStringLiteral("Age")}, false)->ParCles());

    struct TCas
    {
        const char* Nom;
        const char* Prenom;
        bool Accepte;
    };
    // where one field's key ends and the next begins, empty fields, case, accents
    const TCas cas[] = {
        {"ab", "c", true},        {"a", "bc", true},         {"abc", "", true},      {"", "abc", true},
        {"", "", true},           {"x", "", true},           {"", "x", true},        {"Dupont", "Jean", true},
        {"DUPONT", "jean", false}, {"dupont", "Jeanne", true}, {"Dupônt", "Jean", true}, {"dupont", "jean-", true},
        {"Dupont", "", true},     {"dupont", "", false},     {"AB", "C", false},     {"a", "BC", false},
        {"d", "upont", true},     {"dupon", "tjean", true},  {"zz", "a", true},      {"z", "za", true},
    };
    std::vector<uint32_t> acceptes;
    for (const TCas& c : cas) {
        const TFiche f{QString::fromUtf8(c.Nom), QString::fromUtf8(c.Prenom), int32_t(std::strlen(c.Prenom)) % 2};
        const uint32_t n = t->Creer(&f);
        EXPECT_EQ(n != 0, c.Accepte) << c.Nom << "/" << c.Prenom;
        if (n) acceptes.push_back(n);
    }
    // the order of the records compared field by field, without case
    const auto ordre = [&](const std::vector<int32_t>& AChamps) {
        std::vector<uint32_t> r = acceptes;
        std::stable_sort(r.begin(), r.end(), [&](uint32_t A, uint32_t B) {
            const auto& a = *static_cast<const TFiche*>(t->ValeursDe(A));
            const auto& b = *static_cast<const TFiche*>(t->ValeursDe(B));
            for (const int32_t champ : AChamps) {
                int32_t c = 0;
                if (champ == 2) c = a.Age < b.Age ? -1 : (a.Age > b.Age ? 1 : 0);
                else ComparerChainesSansCasse(champ == 0 ? a.Nom : a.Prenom, champ == 0 ? b.Nom : b.Prenom, c);
                if (c) return c < 0;
            }
            return false;
        });
        return r;
    };
    EXPECT_EQ(Vecteur(parNomPrenom->TousLesNumeros()), ordre({0, 1}));
    EXPECT_EQ(Vecteur(parAgeNom->TousLesNumeros()), ordre({2, 0}));

    for (const TCas& c : cas) {
        const TFiche cle{QString::fromUtf8(c.Nom).toUpper(), QString::fromUtf8(c.Prenom).toLower(), 0};
        const uint32_t n = parNomPrenom->Chercher(&cle, 0);
        ASSERT_NE(n, 0u) << c.Nom << "/" << c.Prenom;
        const auto& trouve = *static_cast<const TFiche*>(t->ValeursDe(n));
        EXPECT_EQ(trouve.Nom.compare(cle.Nom, Qt::CaseInsensitive), 0) << c.Nom << "/" << c.Prenom;
        EXPECT_EQ(trouve.Prenom.compare(cle.Prenom, Qt::CaseInsensitive), 0) << c.Nom << "/" << c.Prenom;
    }
    // the first field alone goes by the records
    const TFiche dupont{QStringLiteral("DUPONT"), QString(), 0};
    EXPECT_EQ(parNomPrenom->Compter(&dupont, 1), 4);
    // a changed record is placed by its new key
    const TFiche change{QStringLiteral("aa"), QStringLiteral("z"), 0};
    ASSERT_TRUE(t->Modifier(acceptes.back(), &change));
    EXPECT_EQ(Vecteur(parNomPrenom->TousLesNumeros()), ordre({0, 1}));
    EXPECT_EQ(parNomPrenom->Chercher(&change, 0), acceptes.back());
}

namespace {

// Texts in the order of their UTF-16 units, keyed by those units' big-endian bytes: keys full of
// zero bytes (every Latin-1 letter gives one).
class TComparateurUnitesAvecCle : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType, IComparateurAvecCle>
{
    VW_CLASS(TComparateurUnitesAvecCle, TObjetInterfacable)
public:
    TComparateurUnitesAvecCle() : inherited(true) {}
    int32_t ComparerValeurs(const void* A, const void* B) override
    {
        const int r = static_cast<const QString*>(A)->compare(*static_cast<const QString*>(B));
        return (r > 0) - (r < 0);
    }
    bool CleDeTri(const void* AValeur, QByteArray& ACle) override
    {
        ACle.resize(0);
        for (const QChar c : *static_cast<const QString*>(AValeur)) {
            ACle.append(char(c.unicode() >> 8));
            ACle.append(char(c.unicode() & 0xFF));
        }
        return true;
    }
};

} // namespace

// Fields whose keys hold zero bytes (at the start, the end, several in a row): each field's key
// still ends before any longer one it starts, so the order, the refusals and the searches are
// those of the fields compared one by one.
TEST(IndexXi, ClesAOctetsNulsSurPlusieursChamps)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    using TFiche = TypeFicheNomPrenomIndexXi;
    std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<TFiche>::Description()));
    for (const QString& champ : {QStringLiteral("Nom"), QStringLiteral("Prenom")})
        t->GetInfosChamps()->GetInfoChamp(champ)->FComparateur = NewObject<TComparateurUnitesAvecCle>();
    TIndexComparaison_* index = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom"), QStringLiteral("Prenom")}, true);
    ASSERT_TRUE(index->ParCles());

    const QChar nul(u'\0'), un(u'\x01'), ff(u'\xFF'), a100(u'\x100'), b00(u'\xB00'), b0b(u'\xB0B');
    const auto texte = [](std::initializer_list<QChar> AUnites) { return QString(AUnites.begin(), qsizetype(AUnites.size())); };
    struct TCas
    {
        QString Nom;
        QString Prenom;
        bool Accepte;
    };
    // keys: "a" 00 61, U+0100 01 00, U+0B00 0B 00, U+0000 00 00, U+0001 00 01, U+00FF 00 FF
    const TCas cas[] = {
        {QStringLiteral("a"), QStringLiteral("b"), true},
        {QStringLiteral("ab"), QString(), true},
        {QString(), QStringLiteral("ab"), true},
        {texte({a100}), QStringLiteral("a"), true},
        {texte({a100, nul}), QString(), true},
        {texte({a100}), texte({nul}), true},
        {texte({nul}), texte({a100}), true},
        {texte({nul, nul}), QString(), true},
        {texte({nul}), texte({nul}), true},
        {texte({nul}), QString(), true},
        {QString(), texte({nul, nul}), true},
        {QString(), QString(), true},
        {texte({un}), texte({ff}), true},
        {texte({ff}), texte({un}), true},
        {texte({b00, a100}), texte({un, nul}), true},
        {texte({b00}), texte({a100, un, nul}), true},
        {texte({b00, a100}), texte({un, nul}), false},
        {texte({nul}), texte({nul}), false},
        {texte({a100}), texte({nul}), false},
        {QString(), texte({nul, nul}), false},
        // keys longer than their in-place bytes; a second field's key longer than the room the
        // first ones left
        {QString(30, a100), QStringLiteral("b"), true},
        {QString(30, a100), QStringLiteral("c"), true},
        {QStringLiteral("a"), QString(40, nul), true},
        {QStringLiteral("a"), QString(40, nul) + QStringLiteral("a"), true},
        {QStringLiteral("a"), QString(39, nul), true},
        {QString(30, a100), QStringLiteral("c"), false},
        {QStringLiteral("a"), QString(40, nul), false},
        // joined keys about as long as the in-place bytes (U+0B0B 0B 0B: two bytes, U+0100:
        // three once escaped): exactly filling them, the room of a field's bytes all doubled
        // just enough or just short while its key fits, differing only past them
        {QString(22, b0b), QString(), true},
        {QString(12, a100), QString(2, a100), true},
        {QString(10, a100), QString(4, a100), true},
        {QString(22, b0b), QString(1, b0b), true},
        {QString(22, b0b), QString(1, a100), true},
        {QString(22, b0b), QString(), false},
        {QString(12, a100), QString(2, a100), false},
        {QString(10, a100), QString(4, a100), false},
        {QString(22, b0b), QString(1, a100), false},
    };
    std::vector<uint32_t> acceptes;
    for (const TCas& c : cas) {
        const TFiche f{c.Nom, c.Prenom, 0};
        const uint32_t n = t->Creer(&f);
        EXPECT_EQ(n != 0, c.Accepte) << c.Nom.size() << "/" << c.Prenom.size();
        if (n) acceptes.push_back(n);
    }
    const auto verifier = [&](const char* AEtape) {
        std::vector<uint32_t> attendu = acceptes;
        std::sort(attendu.begin(), attendu.end(), [&](uint32_t A, uint32_t B) {
            const auto& a = *static_cast<const TFiche*>(t->ValeursDe(A));
            const auto& b = *static_cast<const TFiche*>(t->ValeursDe(B));
            if (const int c = a.Nom.compare(b.Nom)) return c < 0;
            return a.Prenom.compare(b.Prenom) < 0;
        });
        EXPECT_EQ(Vecteur(index->TousLesNumeros()), attendu) << AEtape;
        for (const uint32_t n : acceptes) EXPECT_EQ(index->Chercher(t->ValeursDe(n), 0), n) << AEtape;
        const TFiche absent{texte({nul}), texte({nul, nul}), 0};
        EXPECT_EQ(index->Chercher(&absent, 0), 0u) << AEtape;
    };
    verifier("creations");
    // a slot's key made again: long where it was in place, in place where it was long
    const TFiche longue{QString(30, b0b), QString(30, a100), 0}, courte{texte({b0b}), QString(), 0};
    ASSERT_TRUE(t->Modifier(acceptes[0], &longue));
    ASSERT_TRUE(t->Modifier(acceptes[acceptes.size() - 1], &courte));
    verifier("modifications");
    const TFiche courte2{texte({b0b, b0b}), QString(), 0}, longue2{QString(25, a100), QString(25, b0b), 0};
    ASSERT_TRUE(t->Modifier(acceptes[0], &courte2));
    ASSERT_TRUE(t->Modifier(acceptes[acceptes.size() - 1], &longue2));
    verifier("modifications en retour");
}

namespace {

// The index holds the expected articles (lower-case name: number) in their names' order, and
// finds each by its name written in capitals.
void VerifierIndexParNomXi(TIndexComparaison_* AIndex, const std::map<QString, uint32_t>& AAttendus, const char* AEtape)
{
    std::vector<uint32_t> dansLOrdre;
    for (const auto& [nom, n] : AAttendus) dansLOrdre.push_back(n);
    EXPECT_EQ(Vecteur(AIndex->TousLesNumeros()), dansLOrdre) << AEtape;
    for (const auto& [nom, n] : AAttendus) {
        const TypeFicheTest cle = Fiche(nom.toUpper());
        ASSERT_EQ(AIndex->Chercher(&cle, 0), n) << AEtape << " " << nom.toStdString();
    }
}

} // namespace

// Enough articles for the kept keys to span several pages: creations in random order, searches,
// numbers given again after deletions, emptying.
TEST(IndexXi, ClesSurPlusieursPages)
{
    TTableTest t = NouvelleTable();
    InstallerNomAvecCle(t.get());
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    ASSERT_TRUE(parNom->ParCles());
    constexpr int32_t nb = 2600;
    std::mt19937 alea(5);
    std::vector<int32_t> ordre(nb);
    for (int32_t i = 0; i < nb; ++i) ordre[size_t(i)] = i;
    std::shuffle(ordre.begin(), ordre.end(), alea);
    std::map<QString, uint32_t> attendus;   // lower-case name: number
    for (const int32_t i : ordre) {
        const QString nom = QStringLiteral("n%1").arg(i, 5, 10, QLatin1Char('0'));
        const uint32_t n = Creer(*t, nom);
        ASSERT_NE(n, 0u) << i;
        attendus[nom] = n;
    }
    const auto verifier = [&](const char* AEtape) { VerifierIndexParNomXi(parNom, attendus, AEtape); };
    verifier("créés");
    // every third goes; the numbers come back with other names
    std::vector<uint32_t> supprimes;
    std::vector<QString> nomsSupprimes;
    for (auto it = attendus.begin(); it != attendus.end();) {
        if (it->second % 3 == 0) {
            supprimes.push_back(it->second);
            nomsSupprimes.push_back(it->first);
            it = attendus.erase(it);
        } else {
            ++it;
        }
    }
    ASSERT_TRUE(t->Supprimer(supprimes));
    for (const QString& nom : nomsSupprimes) {
        const TypeFicheTest cle = Fiche(nom);
        EXPECT_EQ(parNom->Chercher(&cle, 0), 0u) << nom.toStdString();
    }
    for (size_t k = 0; k < supprimes.size(); ++k) {
        const QString nom = QStringLiteral("m%1").arg(k, 5, 10, QLatin1Char('0'));
        const uint32_t n = Creer(*t, nom);
        ASSERT_NE(n, 0u) << k;
        attendus[nom] = n;
    }
    verifier("numéros redonnés");
    t->Vider();
    attendus.clear();
    for (const char* nom : {"b", "a", "c"}) attendus[QString::fromLatin1(nom)] = Creer(*t, QString::fromLatin1(nom));
    verifier("vidée");
}

// An index made over a filled table keys its articles in the order its sort compares them, not
// by number: keys are made anywhere in a page first, short ones and long ones (kept beside).
TEST(IndexXi, ClesFaitesDansLeDesordre)
{
    TTableTest t = NouvelleTable();
    InstallerNomAvecCle(t.get());
    constexpr int32_t nb = 2600;
    std::mt19937 alea(11);
    std::vector<int32_t> ordre(nb);
    for (int32_t i = 0; i < nb; ++i) ordre[size_t(i)] = i;
    std::shuffle(ordre.begin(), ordre.end(), alea);
    const auto nomDe = [](int32_t I) {
        const QString n = QStringLiteral("n%1").arg(I, 5, 10, QLatin1Char('0'));
        return I % 4 == 0 ? QString(60, QLatin1Char('L')) + n : n;   // a key longer than the in-place bytes
    };
    std::map<QString, uint32_t> attendus;   // lower-case name: number
    for (const int32_t i : ordre) {
        const uint32_t n = Creer(*t, nomDe(i));
        ASSERT_NE(n, 0u) << i;
        attendus[nomDe(i).toLower()] = n;
    }
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    ASSERT_TRUE(parNom->ParCles());
    const auto verifier = [&](const char* AEtape) { VerifierIndexParNomXi(parNom, attendus, AEtape); };
    verifier("index fait sur la table remplie");
    // renamed articles, long names becoming short and the other way round
    for (const int32_t i : {0, 1, 4, 1023, 1024, 2599}) {
        const uint32_t n = attendus.at(nomDe(i).toLower());
        attendus.erase(nomDe(i).toLower());
        const QString nouveau = i % 4 == 0 ? QStringLiteral("r%1").arg(i) : QString(70, QLatin1Char('R')) + QString::number(i);
        ASSERT_TRUE(Modifier(*t, n, nouveau)) << i;
        attendus[nouveau.toLower()] = n;
    }
    verifier("renommés");
}

TEST(IndexXi, FiltreSurChampBooleen)
{
    TTableTest t = NouvelleTable();
    Creer(*t, QStringLiteral("a"), 1, false);
    Creer(*t, QStringLiteral("b"), 2, true);
    TIndexComparaison_* inactifs = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age")}, false, QStringLiteral("!Actif"));
    TIndexComparaison_* actifs = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age")}, true, QStringLiteral("Actif"));
    EXPECT_FALSE(inactifs->SansFiltre());
    Creer(*t, QStringLiteral("c"), 0, false);
    Creer(*t, QStringLiteral("d"), 0, true);
    EXPECT_EQ(Vecteur(inactifs->TousLesNumeros()), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(Vecteur(actifs->TousLesNumeros()), (std::vector<uint32_t>{4, 2}));
    // Unique among the indexed ones only: a second inactive article of age 0 is not checked.
    EXPECT_NE(Creer(*t, QStringLiteral("e"), 2, false), 0u);
    EXPECT_EQ(Creer(*t, QStringLiteral("f"), 2, true), 0u);

    ASSERT_TRUE(Modifier(*t, 1, QStringLiteral("a"), 1, true));   // leaves one index, joins the other
    EXPECT_EQ(Vecteur(inactifs->TousLesNumeros()), (std::vector<uint32_t>{3, 5}));
    EXPECT_EQ(Vecteur(actifs->TousLesNumeros()), (std::vector<uint32_t>{4, 1, 2}));
    EXPECT_EQ(Vecteur(inactifs->TrierNumeros(std::vector<uint32_t>{1, 2, 3, 5}, false)), (std::vector<uint32_t>{3, 5}));

    for (const char* mauvais : {"Absent", "!Age", "Nom"}) {
        try {
            TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age")}, false, QString::fromUtf8(mauvais));
            ADD_FAILURE() << mauvais;
        } catch (const EExceptionErreurCreationIndex& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(mauvais).remove(QLatin1Char('!')))) << mauvais;
        }
    }
}

TEST(IndexXi, OrdreDesClesEgalesEtDesModes)
{
    TTableTest t = NouvelleTable();
    // Age 0: unique; others non-unique; the key is the name alone.
    const TModeIndex mode{[](const void*, const void* R) {
                              return F(R).Age == 0 ? TypeModeIndexation::modeUnique : TypeModeIndexation::modeNonUnique;
                          },
                          nullptr};
    TIndexComparaison_* index = TIndexComparaison_::CreateAvecFonction(t.get(), {}, ComparerNoms, mode);
    Creer(*t, QStringLiteral("b"), 5);   // 1
    Creer(*t, QStringLiteral("a"), 5);   // 2
    Creer(*t, QStringLiteral("b"), 7);   // 3
    Creer(*t, QStringLiteral("b"), 0);   // 4: unique mode, first of the "b"s
    Creer(*t, QStringLiteral("a"), 1);   // 5
    EXPECT_EQ(Creer(*t, QStringLiteral("b"), 0), 0u);
    EXPECT_EQ(Vecteur(index->TousLesNumeros()), (std::vector<uint32_t>{2, 5, 4, 1, 3}));
    EXPECT_EQ(Vecteur(index->TrierNumeros(std::vector<uint32_t>{3, 1, 9, 3, 4, 1}, true)), (std::vector<uint32_t>{4, 1, 3}));
    EXPECT_EQ(Vecteur(index->TrierNumeros(std::vector<uint32_t>{3, 1, 3}, false)), (std::vector<uint32_t>{1, 3, 3}));
    EXPECT_EQ(Vecteur(TrierNumerosXi(t.get(), std::vector<uint32_t>{3, 2, 1, 2, 7}, ComparerAges,
                                     [](uint32_t ANumero, const void*) { return ANumero != 1; }, true)),
              (std::vector<uint32_t>{2, 3}));
}

TEST(IndexXi, PlacementGroupeEnUnTri)
{
    TTableTest t = NouvelleTable();
    int64_t comparaisons = 0;
    TIndexComparaison_* index = IndexSurFonction(
        t.get(), [&comparaisons](const void* A, const void* B, int32_t N) { ++comparaisons; return ComparerAges(A, B, N); }, false);
    constexpr int32_t N = 20000;
    // Keys in runs: a sort finds them at once, a search per article would cost N log N.
    for (int32_t i = 0; i < N; ++i) Creer(*t, QString(), i / 3);
    EXPECT_EQ(comparaisons, 0);
    EXPECT_EQ(index->NbEnAttente(), N);
    EXPECT_EQ(index->Nombre(), N);
    EXPECT_LT(comparaisons, 2 * N);
    EXPECT_EQ(index->NbEnAttente(), 0);

    // More articles past the last key are appended without searching each one.
    comparaisons = 0;
    for (int32_t i = 0; i < N; ++i) Creer(*t, QString(), N + i);
    index->Nombre();
    EXPECT_LT(comparaisons, 2 * N);

    // Random keys: one sort.
    TTableTest t2 = NouvelleTable();
    int64_t c2 = 0;
    TIndexComparaison_* index2 = IndexSurFonction(
        t2.get(), [&c2](const void* A, const void* B, int32_t N) { ++c2; return ComparerAges(A, B, N); }, false);
    std::mt19937 alea(3);
    for (int32_t i = 0; i < N; ++i) Creer(*t2, QString(), int32_t(alea() % 1000));
    const TArray<uint32_t> ordre = index2->TousLesNumeros();
    EXPECT_LT(c2, int64_t(N) * 16);   // log2(20000) < 15
    for (int32_t i = 1; i < ordre.Length(); ++i) {
        const int32_t a = Valeurs(*t2, ordre[i - 1]).Age, b = Valeurs(*t2, ordre[i]).Age;
        ASSERT_TRUE(a < b || (a == b && ordre[i - 1] < ordre[i])) << i;
    }

    // Random keys into a full tree: the batch is merged into it. The comparisons of a new
    // article with one already placed are the placement's own (the sort compares new ones
    // only); a search of the tree per article would make them N log2 N.
    int64_t melangees = 0;
    TTableTest t3 = NouvelleTable();
    TIndexComparaison_* index3 = IndexSurFonction(
        t3.get(),
        [&melangees](const void* A, const void* B, int32_t N) {
            if (F(A).Nom != F(B).Nom) ++melangees;
            return ComparerAges(A, B, N);
        },
        false);
    for (int32_t i = 0; i < N; ++i) Creer(*t3, QStringLiteral("placé"), int32_t(alea() % 100000));
    index3->PlacerEnAttente();
    ASSERT_EQ(melangees, 0);
    for (int32_t i = 0; i < N; ++i) Creer(*t3, QStringLiteral("nouveau"), int32_t(alea() % 100000));
    const TArray<uint32_t> ordre3 = index3->TousLesNumeros();
    ASSERT_EQ(ordre3.Length(), 2 * N);
    EXPECT_LT(melangees, int64_t(N) * 7);   // N log2 N / 2 at this size; a search each: over N log2 N
    for (int32_t i = 1; i < ordre3.Length(); ++i) {
        const int32_t a = Valeurs(*t3, ordre3[i - 1]).Age, b = Valeurs(*t3, ordre3[i]).Age;
        ASSERT_TRUE(a < b || (a == b && ordre3[i - 1] < ordre3[i])) << i;
    }
    // a few new articles in a large tree cost a few comparisons each
    melangees = 0;
    for (const int32_t age : {-1, 50000, 50001, 200000}) Creer(*t3, QStringLiteral("tard"), age);
    index3->PlacerEnAttente();
    EXPECT_LT(melangees, 4 * 2 * 16 + 8);
}

// Pending articles merged into a tree at every ratio of batch to tree (empty tree, batch larger
// than the tree, places close together, a few leaves apart, far apart) and at every spot (spread
// out, crowded into one leaf that splits again and again, past the end, before the start): the
// order is the model's, whether read through the nodes or along the leaf links.
TEST(IndexXi, PlacementDesArticlesEnAttenteSelonLEcart)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    enum Endroit { Partout, Serres, Apres, Avant };
    struct Cas
    {
        const char* nom;
        int32_t arbre, lot;
        Endroit endroit;
    };
    const Cas cas[] = {
        {"arbre vide", 0, 500, Partout},
        {"lot plus grand que l'arbre", 300, 5000, Partout},
        {"places proches", 20000, 2000, Partout},
        {"quelques feuilles d'ecart", 20000, 400, Partout},
        {"une dizaine de feuilles d'ecart", 20000, 90, Partout},
        {"places lointaines", 20000, 5, Partout},
        {"lot serre dans une feuille", 20000, 400, Serres},
        {"lot serre, places proches", 2000, 1000, Serres},
        {"apres la fin", 20000, 400, Apres},
        {"avant le debut", 20000, 400, Avant},
    };
    std::mt19937 alea(5);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TTableTest t = NouvelleTable();
        int64_t melangees = 0;
        TIndexComparaison_* index = IndexSurFonction(
            t.get(),
            [&melangees](const void* A, const void* B, int32_t N) {
                if (F(A).Nom != F(B).Nom) ++melangees;
                return ComparerAges(A, B, N);
            },
            false);
        for (int32_t i = 0; i < c.arbre; ++i) ASSERT_NE(Creer(*t, QStringLiteral("place"), 1000 + int32_t(alea() % 100000)), 0u);
        index->PlacerEnAttente();
        ASSERT_EQ(index->NbEnAttente(), 0);
        for (int32_t i = 0; i < c.lot; ++i) {
            const int32_t age = c.endroit == Partout  ? 1000 + int32_t(alea() % 100000)
                                : c.endroit == Serres ? 50000 + int32_t(alea() % 40)
                                : c.endroit == Apres  ? 200000 + int32_t(alea() % 1000)
                                                      : int32_t(alea() % 500);
            ASSERT_NE(Creer(*t, QStringLiteral("nouveau"), age), 0u);
        }
        melangees = 0;
        index->PlacerEnAttente();
        ASSERT_EQ(index->NbEnAttente(), 0);
        // never a walk along the tree: a few leaves at most per article, else a search
        EXPECT_LT(melangees, int64_t(c.lot) * 32);
        std::vector<uint32_t> attendu;
        for (uint32_t n = 1; n <= uint32_t(c.arbre + c.lot); ++n) attendu.push_back(n);
        std::sort(attendu.begin(), attendu.end(),
                  [&](uint32_t A, uint32_t B) { return std::pair(Valeurs(*t, A).Age, A) < std::pair(Valeurs(*t, B).Age, B); });
        EXPECT_EQ(Vecteur(index->TousLesNumeros()), attendu);
        EXPECT_EQ(Parcourir(index), attendu);
    }
}

namespace {

// A table with a unique index by name, a non-unique one by age, and one by age of the inactive only.
struct TTableTroisIndex
{
    TTableTest Table;
    TIndexComparaison_* ParNom;
    TIndexComparaison_* ParAge;
    TIndexComparaison_* Inactifs;
    bool EnMasse = false;   // inside bulk changes

    void BasculerEnMasse()
    {
        if (EnMasse) Table->FinModificationsEnMasse();
        else Table->DebutModificationsEnMasse();
        EnMasse = !EnMasse;
    }
};

TTableTroisIndex TableTroisIndex()
{
    TTableTest t = NouvelleTable();
    TIndexComparaison_* parNom = IndexSurFonction(t.get(), ComparerNoms, true);
    TIndexComparaison_* parAge = IndexSurFonction(t.get(), ComparerAges, false);
    std::unique_ptr<TFiltreChampBool> filtre;
    TModeIndex mode;
    t->ConstruireFiltre(QStringLiteral("!Actif"), false, mode, filtre);
    TIndexComparaison_* inactifs = TIndexComparaison_::CreateAvecFonction(t.get(), {}, ComparerAges, mode, std::move(filtre));
    return {std::move(t), parNom, parAge, inactifs};
}

} // namespace

// Articles created one after the other wait in a run of numbers; whatever breaks the run (a
// number given again, an article the filter leaves out, a change, a deletion, a level, bulk
// changes) must leave every pending article to be placed once. Reads come seldom, so that runs
// grow long and meet all of these; after each one the orders are the model's.
TEST(IndexXi, ArticlesEnAttenteParSuitesDeNumeros)
{
    std::mt19937 alea(17);
    for (int32_t partie = 0; partie < 8; ++partie) {
        TTableTroisIndex trois = TableTroisIndex();
        TTableTest& t = trois.Table;
        TIndexComparaison_ *parNom = trois.ParNom, *parAge = trois.ParAge, *inactifs = trois.Inactifs;
        TModeleXi m;
        auto& modele = m.Articles;
        int32_t suivant = 0;
        const auto verifier = [&](int32_t APas) {
            std::vector<uint32_t> ages, filtres;
            for (const auto& [n, f] : modele) {
                ages.push_back(n);
                if (!f.Actif) filtres.push_back(n);
            }
            const auto parAgeEtNumero = [&](uint32_t a, uint32_t b) {
                return std::pair(modele[a].Age, a) < std::pair(modele[b].Age, b);
            };
            std::sort(ages.begin(), ages.end(), parAgeEtNumero);
            std::sort(filtres.begin(), filtres.end(), parAgeEtNumero);
            ASSERT_EQ(Parcourir(parAge), ages) << partie << " " << APas;
            ASSERT_EQ(Vecteur(inactifs->TousLesNumeros()), filtres) << partie << " " << APas;
            ASSERT_EQ(parAge->NbEnAttente(), 0);
            ASSERT_EQ(inactifs->NbEnAttente(), 0);
            ASSERT_EQ(parNom->Nombre(), int32_t(modele.size()));
        };
        for (int32_t pas = 0; pas < 400; ++pas) {
            const uint32_t r = alea() % 100;
            const uint32_t cible = modele.empty() ? 0 : std::next(modele.begin(), alea() % modele.size())->first;
            const int32_t age = int32_t(alea() % 20);
            if (r < 45) {
                // a stretch of creations, counted as pending when placed just before
                const bool compter = !trois.EnMasse && alea() % 2 == 0;
                if (compter) {
                    parAge->PlacerEnAttente();
                    inactifs->PlacerEnAttente();
                }
                const int32_t nb = 1 + int32_t(alea() % 40);
                int32_t nbInactifs = 0;
                for (int32_t i = 0; i < nb; ++i) {
                    const bool actif = alea() % 4 == 0;
                    const QString nom = QStringLiteral("n%1").arg(suivant++);
                    const uint32_t n = Creer(*t, nom, int32_t(alea() % 20), actif);
                    ASSERT_NE(n, 0u);
                    modele[n] = Fiche(nom, Valeurs(*t, n).Age, actif);
                    nbInactifs += !actif;
                }
                if (compter) {
                    ASSERT_EQ(parAge->NbEnAttente(), nb) << partie << " " << pas;
                    ASSERT_EQ(inactifs->NbEnAttente(), nbInactifs) << partie << " " << pas;
                }
            } else if (r < 55 && cible) {
                const bool actif = alea() % 2 == 0;
                ASSERT_TRUE(Modifier(*t, cible, modele[cible].Nom, age, actif));
                modele[cible] = Fiche(modele[cible].Nom, age, actif);
            } else if (r < 65 && cible) {
                ASSERT_TRUE(m.SupprimerAuHasard(*t, cible, alea, 8));
            } else if (r < 70) {
                verifier(pas);
            } else if (r >= 78) {
                m.PasDeNiveaux(*t, r);
            }
            if (alea() % 30 == 0) {
                trois.BasculerEnMasse();
            }
        }
        m.AnnulerTout(*t);
        if (trois.EnMasse) trois.BasculerEnMasse();
        verifier(-1);
    }
}

// A batch deletion reaches each article's place in every index without comparing records, in a
// transaction rolled back or kept, and a modification finds the old place the same way.
TEST(IndexXi, SuppressionsSansComparerLesArticles)
{
    TTableTest t = NouvelleTable();
    int64_t comparaisons = 0;
    auto compter = [&comparaisons](TComparateurContenu_ AComparaison) {
        return [&comparaisons, AComparaison](const void* A, const void* B, int32_t N) {
            ++comparaisons;
            return AComparaison(A, B, N);
        };
    };
    TIndexComparaison_* parNom = IndexSurFonction(t.get(), compter(ComparerNoms), true);
    TIndexComparaison_* parAge = IndexSurFonction(t.get(), compter(ComparerAges), false);
    constexpr int32_t N = 20000;
    std::mt19937 alea(11);
    std::vector<uint32_t> numeros;
    for (int32_t i = 0; i < N; ++i)
        numeros.push_back(Creer(*t, QStringLiteral("n%1").arg(alea(), 8, 16, QLatin1Char('0')), int32_t(alea() % 500)));
    parAge->PlacerEnAttente();
    const std::vector<uint32_t> avantNoms = Parcourir(parNom), avantAges = Parcourir(parAge);
    std::shuffle(numeros.begin(), numeros.end(), alea);
    const std::vector<uint32_t> cibles(numeros.begin(), numeros.begin() + N / 4);
    auto sans = [&](const std::vector<uint32_t>& AOrdre) {
        std::vector<uint32_t> r;
        const std::set<uint32_t> retires(cibles.begin(), cibles.end());
        for (uint32_t n : AOrdre)
            if (!retires.count(n)) r.push_back(n);
        return r;
    };
    for (const bool garder : {false, true}) {
        t->DebuterTransaction();
        comparaisons = 0;
        ASSERT_TRUE(t->Supprimer(cibles));
        EXPECT_EQ(comparaisons, 0) << garder;
        EXPECT_EQ(Parcourir(parNom), sans(avantNoms)) << garder;
        EXPECT_EQ(Parcourir(parAge), sans(avantAges)) << garder;
        if (garder) {
            t->Commit();
        } else {
            t->Rollback();
            EXPECT_EQ(Parcourir(parNom), avantNoms);
            EXPECT_EQ(Parcourir(parAge), avantAges);
        }
    }
    // a modification that moves an article: the comparisons are the new place's only
    const uint32_t n = numeros[N / 2];
    comparaisons = 0;
    ASSERT_TRUE(Modifier(*t, n, QStringLiteral("zzzz"), 7));
    parAge->PlacerEnAttente();
    EXPECT_LT(comparaisons, 3 * 16);
    EXPECT_EQ(Parcourir(parNom).back(), n);
}

TEST(IndexXi, ParcoursAvecSuppressionsEtDeplacements)
{
    TTableTest t = NouvelleTable();
    TIndexComparaison_* parAge = IndexSurFonction(t.get(), ComparerAges, false);
    for (int32_t i = 1; i <= 6; ++i) Creer(*t, QStringLiteral("n%1").arg(i), i * 10);   // ages 10..60

    // Creation order: deleting the current article passes over nothing.
    {
        std::vector<uint32_t> vus;
        TParcoursIndexXi p;
        p.Init(t->IndexCreation());
        while (p.Suivant()) {
            vus.push_back(p.FNumero);
            if (p.FNumero == 2 || p.FNumero == 6) t->SupprimerArticle(p.FNumero);
        }
        EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Parcourir(t->IndexCreation()), (std::vector<uint32_t>{1, 3, 4, 5}));
        Creer(*t, QStringLiteral("n2"), 20);
        Creer(*t, QStringLiteral("n6"), 60);
    }
    // Comparison index: the current article moves further on; the walk resumes right after
    // its new place and passes over none of the articles after it.
    {
        std::vector<uint32_t> vus;
        TParcoursIndexXi p;
        p.Init(parAge);
        while (p.Suivant()) {
            vus.push_back(p.FNumero);
            if (p.FNumero == 2) Modifier(*t, 2, QStringLiteral("n2"), 45);   // 20 -> between 40 and 50
        }
        EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 5, 6}));
        Modifier(*t, 2, QStringLiteral("n2"), 20);
    }
    // A move to the very end: the walk goes on to it... and ends there.
    {
        std::vector<uint32_t> vus;
        TParcoursIndexXi p;
        p.Init(parAge);
        while (p.Suivant()) {
            vus.push_back(p.FNumero);
            if (p.FNumero == 3) Modifier(*t, 3, QStringLiteral("n3"), 99);
        }
        EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 3}));
        Modifier(*t, 3, QStringLiteral("n3"), 30);
    }
    // Changes to other articles behind the walk keep it going when the current one stays put.
    {
        std::vector<uint32_t> vus;
        TParcoursIndexXi p;
        p.Init(parAge);
        while (p.Suivant()) {
            vus.push_back(p.FNumero);
            if (p.FNumero == 3) Modifier(*t, 5, QStringLiteral("n5"), 65);   // ahead: 50 -> after 60
        }
        EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 3, 4, 6, 5}));
    }
    // The current article deleted: the walk ends at the next step.
    {
        std::vector<uint32_t> vus;
        TParcoursIndexXi p;
        p.Init(parAge);
        while (p.Suivant()) {
            vus.push_back(p.FNumero);
            if (p.FNumero == 3) t->SupprimerArticle(3);
        }
        EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 3}));
    }
    TParcoursIndexXi vide;
    TTableTest t2 = NouvelleTable();
    vide.Init(t2->IndexCreation());
    EXPECT_FALSE(vide.Suivant());
    EXPECT_FALSE(vide.Suivant());
}

TEST(IndexXi, DedoublonnerCle)
{
    TTableTest t = NouvelleTable();
    TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
    for (const char* n : {"photo.v2.jpg", "photo.v2_dupl.jpg", "sans point", "sans point_dupl", "sans point_dupl_dupl",
                          "sans point_dupl_dupl_dupl", "sans point_dupl_dupl_dupl_dupl", "sans point_dupl_dupl_dupl_dupl_dupl"})
        Creer(*t, QString::fromUtf8(n));
    struct Cas
    {
        const char* depart;
        bool libre;
        const char* attendu;
    };
    for (const Cas& c : {Cas{"photo.v2.jpg", true, "photo.v2_dupl_dupl.jpg"}, Cas{"libre", true, "libre_dupl"},
                         Cas{"sans point", false, "sans point_dupl_dupl_dupl_dupl_dupl"}}) {
        TypeFicheTest f = Fiche(QString::fromUtf8(c.depart));
        EXPECT_EQ(parNom->DedoublonnerCle(&f), c.libre) << c.depart;
        EXPECT_EQ(f.Nom, QString::fromUtf8(c.attendu)) << c.depart;
    }
    TIndexComparaison_* parAge = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age")}, false);
    TypeFicheTest f = Fiche(QStringLiteral("x"));
    EXPECT_FALSE(parAge->DedoublonnerCle(&f));
}

TEST(IndexXi, VerificationDeLOrdre)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    TTableTest t = NouvelleTable();
    TIndexComparaison_* parAge = IndexSurFonction(t.get(), ComparerAges, true);
    Creer(*t, QString(), 1);
    Creer(*t, QString(), 2);
    // Written behind the index's back: the next check of the order sees it.
    static_cast<TypeFicheTest*>(TCustomXi::ValeursArticle(t.get(), 1))->Age = 3;
    try {
        Creer(*t, QString(), 9);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de tri !"));
    }
    static_cast<TypeFicheTest*>(TCustomXi::ValeursArticle(t.get(), 1))->Age = 2;
    try {
        Modifier(*t, 3, QString(), 10);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de tri (doublon) !"));
    }
    static_cast<TypeFicheTest*>(TCustomXi::ValeursArticle(t.get(), 1))->Age = 1;
    EXPECT_EQ(parAge->Nombre(), 3);
}

// Random changes in nested levels with three indexes, checked against the model's order after
// every step.
TEST(IndexXi, ModeleAleatoireEnTransactions)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    std::mt19937 alea(11);
    for (int32_t partie = 0; partie < 12; ++partie) {
        TTableTroisIndex trois = TableTroisIndex();
        TTableTest& t = trois.Table;
        TIndexComparaison_ *parNom = trois.ParNom, *parAge = trois.ParAge, *inactifs = trois.Inactifs;
        // the same order as parNom through kept keys (names ending in 7 have none)
        InstallerNomAvecCle(t.get());
        TIndexComparaison_* parCle = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);

        TModeleXi m;
        auto& modele = m.Articles;
        auto nomLibre = [&](const QString& ANom) {
            return std::none_of(modele.begin(), modele.end(), [&](const auto& e) { return e.second.Nom == ANom; });
        };
        for (int32_t pas = 0; pas < 300; ++pas) {
            const uint32_t r = alea() % 100;
            const uint32_t cible = modele.empty() ? 0 : std::next(modele.begin(), alea() % modele.size())->first;
            const QString nom = QStringLiteral("k%1").arg(alea() % 60);
            const int32_t age = int32_t(alea() % 12);
            const bool actif = alea() % 3 == 0;
            if (r < 35) {
                const uint32_t n = Creer(*t, nom, age, actif);
                ASSERT_EQ(n != 0, nomLibre(nom));
                if (n) modele[n] = Fiche(nom, age, actif);
            } else if (r < 60 && cible) {
                const bool accepte = Modifier(*t, cible, nom, age, actif);
                ASSERT_EQ(accepte, nomLibre(nom) || modele[cible].Nom == nom);
                if (accepte) modele[cible] = Fiche(nom, age, actif);
            } else if (r < 62 && cible && pas % 3 == 0) {
                // Reads in between place the pending articles inside the level.
                parAge->Nombre();
            } else if (r < 75 && cible) {
                ASSERT_TRUE(m.SupprimerAuHasard(*t, cible, alea, 6));
            } else if (r >= 75) {
                m.PasDeNiveaux(*t, r);
            }
            // stretches of modifications in bulk: the non-unique indexes set their order aside and
            // rebuild it at their next use, also across creations, deletions and transactions
            if (alea() % 20 == 0) {
                trois.BasculerEnMasse();
            }
            if (trois.EnMasse && pas % 5 != 0) continue;
            std::vector<uint32_t> noms, ages, filtres;
            for (const auto& [n, f] : modele) {
                noms.push_back(n);
                ages.push_back(n);
                if (!f.Actif) filtres.push_back(n);
            }
            std::sort(noms.begin(), noms.end(), [&](uint32_t a, uint32_t b) { return modele[a].Nom < modele[b].Nom; });
            auto parAgeEtNumero = [&](uint32_t a, uint32_t b) {
                return std::pair(modele[a].Age, a) < std::pair(modele[b].Age, b);
            };
            std::sort(ages.begin(), ages.end(), parAgeEtNumero);
            std::sort(filtres.begin(), filtres.end(), parAgeEtNumero);
            ASSERT_EQ(Vecteur(parNom->TousLesNumeros()), noms) << partie << " " << pas;
            ASSERT_EQ(Vecteur(parCle->TousLesNumeros()), noms) << partie << " " << pas;
            if (!noms.empty()) {
                const TypeFicheTest cle = Fiche(modele[noms[pas % noms.size()]].Nom.toUpper());
                ASSERT_EQ(parCle->Chercher(&cle, 0), noms[pas % noms.size()]) << partie << " " << pas;
            }
            ASSERT_EQ(Parcourir(parAge), ages) << partie << " " << pas;
            ASSERT_EQ(Vecteur(inactifs->TousLesNumeros()), filtres) << partie << " " << pas;
        }
        if (trois.EnMasse) trois.BasculerEnMasse();
    }
}

TEST(IndexXi, ReecritureEnMasseReconstruitUneFois)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<TypeFicheCodeIndexXi>::Description()));
    TIndexComparaison_* multiple = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Code")}, false);
    TIndexComparaison_* descendant = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("!Code")}, false);
    TIndexComparaison_* unique = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age")}, true);
    constexpr int32_t N = 2000;
    std::map<uint32_t, TypeFicheCodeIndexXi> modele;
    for (int32_t i = 0; i < N; ++i) {
        const TypeFicheCodeIndexXi f{uint32_t(i % 7), i};
        modele[t->Creer(&f)] = f;
    }
    auto verifier = [&](const char* AEtape) {
        std::vector<uint32_t> croissant;
        for (const auto& e : modele) croissant.push_back(e.first);
        std::stable_sort(croissant.begin(), croissant.end(), [&](uint32_t a, uint32_t b) { return modele[a].Code < modele[b].Code; });
        EXPECT_EQ(Vecteur(multiple->TousLesNumeros()), croissant) << AEtape;
        std::vector<uint32_t> decroissant = croissant;
        std::stable_sort(decroissant.begin(), decroissant.end(), [&](uint32_t a, uint32_t b) { return modele[a].Code > modele[b].Code; });
        EXPECT_EQ(Vecteur(descendant->TousLesNumeros()), decroissant) << AEtape;
        std::vector<uint32_t> parAge;
        for (const auto& e : modele) parAge.push_back(e.first);
        std::sort(parAge.begin(), parAge.end(), [&](uint32_t a, uint32_t b) { return modele[a].Age < modele[b].Age; });
        EXPECT_EQ(Vecteur(unique->TousLesNumeros()), parAge) << AEtape;
    };
    verifier("départ");

    // Every code rewritten: the set-aside indexes do not move one article until read.
    const int64_t avant = multiple->NbModifs();
    t->DebutModificationsEnMasse();
    for (auto& [n, f] : modele) {
        f.Code = uint32_t(N - f.Age) % 13;
        ASSERT_TRUE(t->Modifier(n, &f));
    }
    EXPECT_EQ(multiple->NbModifs(), avant);
    // the unique index still refuses a duplicate at once
    TypeFicheCodeIndexXi double_ = modele.begin()->second;
    double_.Age = std::next(modele.begin())->second.Age;
    EXPECT_FALSE(t->Modifier(modele.begin()->first, &double_));
    // creations and deletions while the order is set aside
    const TypeFicheCodeIndexXi nouvelle{3, N + 1};
    modele[t->Creer(&nouvelle)] = nouvelle;
    const uint32_t partis[] = {modele.begin()->first, std::next(modele.begin(), 5)->first};
    ASSERT_TRUE(t->Supprimer(partis));
    for (const uint32_t n : partis) modele.erase(n);
    t->FinModificationsEnMasse();
    verifier("après la réécriture");

    // Set aside, then a transaction: its level starts from the exact order and its rollback
    // gives it back.
    t->DebutModificationsEnMasse();
    auto& [premier, fichePremier] = *modele.begin();
    fichePremier.Code = 100;
    ASSERT_TRUE(t->Modifier(premier, &fichePremier));
    t->DebuterTransaction();
    const auto copie = modele;
    for (auto& [n, f] : modele) {
        f.Code = f.Code * 3 % 11;
        ASSERT_TRUE(t->Modifier(n, &f));
    }
    t->FinModificationsEnMasse();
    verifier("dans la transaction");
    t->Rollback();
    modele = copie;
    verifier("après l'annulation");
}

TEST(IndexXi, PositionDInsertionRefusee)
{
    TListeTrieeParNumeros l(3);
    for (uint32_t v = 1; v <= 20; ++v) l.Add(v * 10);
    for (int32_t position : {0, -1, -100, 22}) {
        try {
            l.InsererAPosition(position, 5);
            ADD_FAILURE() << position;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur interne : position "))) << position;
        }
        EXPECT_EQ(l.GetCount(), 20) << position;
        EXPECT_EQ(l.NbModifs(), 20) << position;
    }
    l.InsererAPosition(1, 5);
    l.InsererAPosition(22, 500);
    EXPECT_EQ(l.FindNThElement(1), 5u);
    EXPECT_EQ(l.FindNThElement(2), 10u);
    EXPECT_EQ(l.FindNThElement(22), 500u);
    EXPECT_EQ(l.GetCount(), 22);
}

TEST(IndexXi, UnChampCardinalCompareEnPlaceCommeLeComparateurDuType)
{
    // Codes around the sign bit and the ends of the range: an in-place comparison done on
    // signed values, or a descending field taken for an ascending one, would misplace them.
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<TypeFicheCodeIndexXi>::Description()));
    TIndexComparaison_* unique = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Code")}, true);
    TIndexComparaison_* multiple = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Code")}, false);
    TIndexComparaison_* descendant = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("!Code")}, false);
    TIndexComparaison_* deuxChamps = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Code"), QStringLiteral("Age")}, false);
    EXPECT_TRUE(unique->EstCleCardinale());
    EXPECT_TRUE(multiple->EstCleCardinale());
    EXPECT_FALSE(descendant->EstCleCardinale());
    EXPECT_FALSE(deuxChamps->EstCleCardinale());

    const uint32_t codes[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu, 12345u};
    std::mt19937 alea(5);
    std::map<uint32_t, uint32_t> modele;   // number -> code
    auto creer = [&](uint32_t ACode) {
        const TypeFicheCodeIndexXi f{ACode, int32_t(alea() % 7)};
        const uint32_t n = t->Creer(&f);
        if (n) modele[n] = ACode;
        return n;
    };
    for (const uint32_t c : codes) ASSERT_NE(creer(c), 0u);
    EXPECT_EQ(creer(0x80000000u), 0u);   // the unique index refuses a second one
    // moves across the sign bit, then deletions
    for (int32_t i = 0; i < 40; ++i) {
        const uint32_t n = std::next(modele.begin(), alea() % modele.size())->first;
        const TypeFicheCodeIndexXi f{alea() % 2 ? codes[alea() % 8] ^ 0x80000000u : uint32_t(alea()), 0};
        if (t->Modifier(n, &f)) modele[n] = f.Code;
    }
    const uint32_t partis[] = {modele.begin()->first, std::prev(modele.end())->first};
    ASSERT_TRUE(t->Supprimer(partis));
    for (const uint32_t n : partis) modele.erase(n);

    std::vector<uint32_t> croissant;
    for (const auto& e : modele) croissant.push_back(e.first);
    std::sort(croissant.begin(), croissant.end(), [&](uint32_t a, uint32_t b) { return modele[a] < modele[b]; });
    EXPECT_EQ(Vecteur(unique->TousLesNumeros()), croissant);
    EXPECT_EQ(Vecteur(multiple->TousLesNumeros()), croissant);
    EXPECT_EQ(Vecteur(descendant->TousLesNumeros()), std::vector<uint32_t>(croissant.rbegin(), croissant.rend()));
    // searched by value and by a key record, present and absent values
    std::vector<uint32_t> cherches(std::begin(codes), std::end(codes));
    for (const auto& e : modele) cherches.push_back(e.second), cherches.push_back(e.second + 1);
    for (const uint32_t code : cherches) {
        const auto trouve = std::find_if(modele.begin(), modele.end(), [&](const auto& e) { return e.second == code; });
        const uint32_t attendu = trouve == modele.end() ? 0 : trouve->first;
        const TypeFicheCodeIndexXi cle{code, 0};
        EXPECT_EQ(unique->ChercherCardinal(code), attendu) << code;
        EXPECT_EQ(unique->Chercher(&cle, 0), attendu) << code;
        EXPECT_EQ(multiple->ChercherCardinal(code), attendu) << code;
        EXPECT_EQ(descendant->Chercher(&cle, 0), attendu) << code;
    }
    // In rising order, as a replay looks them up, with absent keys between and a change midway.
    std::map<uint32_t, uint32_t> parCode;
    for (const auto& e : modele) parCode[e.second] = e.first;
    for (int32_t tour = 0; tour < 2; ++tour) {
        for (const auto& [code, numero] : parCode) {
            if (code > 0) {
                EXPECT_EQ(multiple->ChercherCardinal(code - 1), parCode.count(code - 1) ? parCode[code - 1] : 0u) << code;
            }
            EXPECT_EQ(multiple->ChercherCardinal(code), numero) << code;
            EXPECT_EQ(multiple->ChercherCardinal(code), numero) << code;
        }
        const auto milieu = std::next(parCode.begin(), int(parCode.size() / 2));
        const TypeFicheCodeIndexXi f{milieu->first + 1, 0};
        if (!parCode.count(f.Code) && t->Modifier(milieu->second, &f)) {
            parCode[f.Code] = milieu->second;
            parCode.erase(milieu);
        }
    }
}

TEST(IndexXi, ChampsEntiersComparesEnPlaceCommeLeursComparateurs)
{
    // Indexes of several integer fields of every size and sign, some descending: values around
    // each sign bit and range end, compared as signed where unsigned (or the reverse), a field's
    // direction lost or a field of a prefix search compared past its level would misplace them.
    using F = TypeFicheEntiersIndexXi;
    std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<F>::Description()));
    struct TCas
    {
        QStringList Champs;
        std::function<std::tuple<int64_t, int64_t, int64_t>(const F&)> Cle;   // ascending order of the fields
    };
    const TCas cas[] = {
        {{QStringLiteral("Petit"), QStringLiteral("Moyen"), QStringLiteral("Mot")},
         [](const F& A) { return std::tuple<int64_t, int64_t, int64_t>{A.Petit, A.Moyen, A.Mot}; }},
        {{QStringLiteral("Couleur"), QStringLiteral("!Entier"), QStringLiteral("Code")},
         [](const F& A) { return std::tuple<int64_t, int64_t, int64_t>{int64_t(A.Couleur), -int64_t(A.Entier), A.Code}; }},
        {{QStringLiteral("!Code"), QStringLiteral("Mot"), QStringLiteral("!Petit")},
         [](const F& A) { return std::tuple<int64_t, int64_t, int64_t>{-int64_t(A.Code), A.Mot, -int64_t(A.Petit)}; }},
    };
    std::vector<TIndexComparaison_*> index;
    for (const TCas& c : cas) index.push_back(TIndexComparaison_::SurChamps(t.get(), c.Champs, false));

    const int8_t petits[] = {0, 1, -1, 127, -128};
    const int16_t moyens[] = {0, 1, -1, 32767, -32768};
    const uint16_t mots[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF};
    const int32_t entiers[] = {0, 1, -1, 0x7FFFFFFF, int32_t(0x80000000u)};
    const uint32_t codes[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    std::mt19937 alea(17);
    std::map<uint32_t, F> modele;
    for (int32_t i = 0; i < 400; ++i) {
        const F f{petits[alea() % 5], TypeCouleurIndexXi(alea() % 3), moyens[alea() % 5], mots[alea() % 5], entiers[alea() % 5], codes[alea() % 5]};
        const uint32_t n = t->Creer(&f);
        ASSERT_NE(n, 0u);
        modele[n] = f;
    }
    for (size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].Champs.join(u',').toStdString());
        // equal keys in the order of their numbers
        std::vector<uint32_t> attendu;
        for (const auto& e : modele) attendu.push_back(e.first);
        std::stable_sort(attendu.begin(), attendu.end(), [&](uint32_t a, uint32_t b) { return cas[i].Cle(modele[a]) < cas[i].Cle(modele[b]); });
        EXPECT_EQ(Vecteur(index[i]->TousLesNumeros()), attendu);
        // prefix searches of one and two fields, for keys present and absent
        for (const auto& [n, f] : std::vector<std::pair<uint32_t, F>>(modele.begin(), std::next(modele.begin(), 40))) {
            for (int32_t niveau = 1; niveau <= 2; ++niveau) {
                const auto prefixe = [&](const F& A) {
                    const auto k = cas[i].Cle(A);
                    return niveau == 1 ? std::tuple<int64_t, int64_t>{std::get<0>(k), 0} : std::tuple<int64_t, int64_t>{std::get<0>(k), std::get<1>(k)};
                };
                std::vector<uint32_t> memes;
                for (const uint32_t m : attendu)
                    if (prefixe(modele[m]) == prefixe(f)) memes.push_back(m);
                EXPECT_EQ(Vecteur(index[i]->GetNumeros(&f, niveau)), memes) << n << " " << niveau;
            }
        }
    }
}

TEST(IndexXi, IdentifiantsCherchesALaDifferenceDuPrecedent)
{
    // Codes that follow their numbers (as a stream read brings them), then articles deleted, a
    // code moved onto the place the previous difference points at, a second table looked up in
    // between: each search must still give the article holding the code, or none.
    std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<TypeFicheCodeIndexXi>::Description()));
    std::unique_ptr<TCustomXi, FreeObjectDeleter> u(NewObject<TCustomXi>(TArticle<TypeFicheCodeIndexXi>::Description()));
    TIndexComparaison_* index = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Code")}, true);
    TIndexComparaison_* autre = TIndexComparaison_::SurChamps(u.get(), {QStringLiteral("Code")}, true);
    ASSERT_TRUE(index->EstCleCardinale());
    std::map<uint32_t, uint32_t> parCode, autreParCode;   // code -> number
    for (uint32_t i = 0; i < 300; ++i) {
        const TypeFicheCodeIndexXi f{1000 + i, 0}, g{5 * i + 7, 0};
        parCode[f.Code] = t->Creer(&f);
        autreParCode[g.Code] = u->Creer(&g);
    }
    const auto verifier = [&](const char* AEtape) {
        for (uint32_t code = 990; code < 1320; ++code) {
            EXPECT_EQ(index->ChercherCardinal(code), parCode.count(code) ? parCode[code] : 0u) << AEtape << " " << code;
            const uint32_t c = 5 * (code - 990) + 7;
            EXPECT_EQ(autre->ChercherCardinal(c), autreParCode.count(c) ? autreParCode[c] : 0u) << AEtape << " " << c;
        }
    };
    verifier("créés");
    // the article after a found one deleted, another's code moved to where the difference points
    const uint32_t partis[] = {parCode[1101], parCode[1200]};
    ASSERT_TRUE(t->Supprimer(partis));
    parCode.erase(1101);
    parCode.erase(1200);
    const uint32_t deplace = parCode[1150];
    const TypeFicheCodeIndexXi f{1101 + 7, 0};   // its old code freed, 1108 taken by another: refused
    EXPECT_FALSE(t->Modifier(deplace, &f));
    const TypeFicheCodeIndexXi g{5000, 0};
    ASSERT_TRUE(t->Modifier(deplace, &g));
    parCode.erase(1150);
    parCode[5000] = deplace;
    verifier("changés");
    EXPECT_EQ(index->ChercherCardinal(5000), deplace);
    EXPECT_EQ(index->ChercherCardinal(1150), 0u);
}

TEST(IndexXi, IdentifiantsCherchesSouventDonnentToujoursLArticleCourant)
{
    // Looked up many times with no change (as a read converts references), then after each kind
    // of change, the first search right after it included: keys packed from 1000, near the top
    // of the range (a key below the first, or past the last, must not wrap onto an article),
    // and spread too far apart for a table by key.
    struct TCas
    {
        const char* Nom;
        std::function<uint32_t(uint32_t)> Code;
        uint32_t Nombre;
    };
    const TCas cas[] = {
        {"serrés", [](uint32_t i) { return 1000 + i; }, 600},
        {"haut", [](uint32_t i) { return 0xFFFFFFFFu - 299 + i; }, 300},
        {"bas", [](uint32_t i) { return 1 + 2 * i; }, 300},
        {"épars", [](uint32_t i) { return 1 + 977 * i; }, 300},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<TypeFicheCodeIndexXi>::Description()));
        TIndexComparaison_* index = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Code")}, true);
        ASSERT_TRUE(index->EstCleCardinale());
        std::map<uint32_t, uint32_t> parCode;   // code -> number
        for (uint32_t i = 0; i < c.Nombre; ++i) {
            const TypeFicheCodeIndexXi f{c.Code(i), 0};
            parCode[f.Code] = t->Creer(&f);
            ASSERT_NE(parCode[f.Code], 0u);
        }
        const uint32_t premier = parCode.begin()->first, dernier = std::prev(parCode.end())->first;
        std::vector<uint32_t> cherches{0u, 1u, 0xFFFFFFFFu, premier - 1, dernier + 1, premier - 0x80000000u};
        for (const auto& e : parCode) cherches.push_back(e.first), cherches.push_back(e.first + 1);
        const auto attendu = [&](uint32_t ACode) { return parCode.count(ACode) ? parCode[ACode] : 0u; };
        const auto verifier = [&](const char* AEtape) {
            for (int32_t tour = 0; tour < 3; ++tour)
                for (const uint32_t code : cherches) ASSERT_EQ(index->ChercherCardinal(code), attendu(code)) << AEtape << " " << code;
        };
        verifier("créés");
        // each change, then its code looked up first
        const uint32_t parti = parCode[c.Code(c.Nombre / 2)];
        ASSERT_TRUE(t->SupprimerArticle(parti));
        parCode.erase(c.Code(c.Nombre / 2));
        EXPECT_EQ(index->ChercherCardinal(c.Code(c.Nombre / 2)), 0u);
        verifier("supprimé");
        const uint32_t deplace = parCode[c.Code(3)];
        const TypeFicheCodeIndexXi f{c.Code(c.Nombre / 2), 0};
        ASSERT_TRUE(t->Modifier(deplace, &f));
        parCode.erase(c.Code(3));
        parCode[f.Code] = deplace;
        EXPECT_EQ(index->ChercherCardinal(c.Code(3)), 0u);
        EXPECT_EQ(index->ChercherCardinal(f.Code), deplace);
        verifier("déplacé");
        const TypeFicheCodeIndexXi g{c.Code(3), 0};
        const uint32_t nouveau = t->Creer(&g);
        ASSERT_NE(nouveau, 0u);
        parCode[g.Code] = nouveau;
        EXPECT_EQ(index->ChercherCardinal(g.Code), nouveau);
        verifier("créé");
        // one made in a transaction, found there, gone with its rollback
        t->DebuterTransaction();
        uint32_t libre = premier + 1;
        while (parCode.count(libre) && libre != dernier) ++libre;
        const TypeFicheCodeIndexXi h{parCode.count(libre) ? dernier + 1 : libre, 0};
        const uint32_t passager = t->Creer(&h);
        ASSERT_NE(passager, 0u);
        EXPECT_EQ(index->ChercherCardinal(h.Code), passager);
        t->Rollback();
        EXPECT_EQ(index->ChercherCardinal(h.Code), attendu(h.Code));
        verifier("annulé");
    }
}

TEST(IndexXi, ReconstructionDansUnOrdreDonne)
{
    // Eight articles over an index of the active ones by age; 4 and 6 share an age (the number
    // breaks the tie). After a bulk rewrite the index is handed an order: taken only when it is
    // exactly the index's, else sorted as any rebuild.
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    const std::vector<uint32_t> exact{7, 5, 4, 6, 2, 1};   // active ones by age after the rewrite
    struct TypeCas
    {
        const char* Nom;
        std::vector<uint32_t> Donne;
        bool EnMasse;
        bool Pris;
    };
    const TypeCas cas[] = {
        {"exact", exact, true, true},
        {"deux échangés", {7, 5, 4, 6, 1, 2}, true, false},
        {"égaux dans le mauvais ordre", {7, 5, 6, 4, 2, 1}, true, false},
        {"un manquant", {7, 5, 4, 6, 2}, true, false},
        {"un de trop, hors de l'index", {7, 5, 4, 6, 2, 1, 3}, true, false},
        {"un hors de l'index à la place d'un autre", {7, 5, 4, 6, 3, 1}, true, false},
        {"un répété à la place d'un autre", {7, 5, 4, 6, 2, 2}, true, false},
        {"un absent", {7, 5, 4, 6, 2, 99}, true, false},
        {"vide", {}, true, false},
        {"rien de mis de côté", exact, false, false},
    };
    for (const TypeCas& c : cas) {
        TTableTest t = NouvelleTable();
        TIndexComparaison_* actifs = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age")}, false, QStringLiteral("Actif"));
        for (int32_t i = 1; i <= 8; ++i) Creer(*t, QStringLiteral("n%1").arg(i), i, i != 3 && i != 8);
        const int32_t ages[] = {60, 50, 0, 30, 20, 30, 10, 5};   // 3 and 8 stay inactive
        if (c.EnMasse) t->DebutModificationsEnMasse();
        for (uint32_t n = 1; n <= 8; ++n) ASSERT_TRUE(Modifier(*t, n, Valeurs(*t, n).Nom, ages[n - 1], n != 3 && n != 8)) << c.Nom;
        if (c.EnMasse) t->FinModificationsEnMasse();
        EXPECT_EQ(actifs->ReconstruireDansLOrdre(c.Donne), c.Pris) << c.Nom;
        EXPECT_EQ(actifs->NbEnAttente(), c.EnMasse ? 0 : 6) << c.Nom;
        EXPECT_EQ(Vecteur(actifs->TousLesNumeros()), exact) << c.Nom;
        EXPECT_EQ(actifs->PositionDeNumero(6), 4) << c.Nom;
    }
}

// The uniqueness check of a created or changed key starts from the place of the previous
// creation: whatever the order of the keys (in order, backwards, near each other, anywhere),
// duplicates are refused and the order is the keys' order, across many leaves.
TEST(IndexXi, UniciteDepuisLaPlaceDeLaCreationPrecedente)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = false;
    struct Cas
    {
        const char* Nom;
        std::function<QString(int32_t)> Cle;
    };
    std::mt19937 alea(17);
    const Cas cas[] = {
        {"croissant", [](int32_t i) { return QStringLiteral("login%1").arg(i); }},
        {"décroissant", [](int32_t i) { return QStringLiteral("n%1").arg(100000 - i, 6, 10, QLatin1Char('0')); }},
        {"proches", [](int32_t i) { return QStringLiteral("p%1").arg(i % 2 ? 5000 + i : 5000 - i); }},
        {"au hasard", [&](int32_t) { return QStringLiteral("h%1").arg(alea() % 6000); }},
    };
    for (const Cas& c : cas) {
        TTableTest t = NouvelleTable();
        InstallerNomAvecCle(t.get());
        TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true);
        std::map<QByteArray, uint32_t> modele;
        const auto creer = [&](const QString& ANom) {
            const uint32_t n = Creer(*t, ANom);
            const QByteArray cle = ANom.toLower().toUtf8();
            ASSERT_EQ(n != 0, !modele.contains(cle)) << c.Nom << " " << ANom.toStdString();
            if (n) modele[cle] = n;
        };
        for (int32_t i = 0; i < 3000; ++i) {
            const QString nom = c.Cle(i);
            creer(nom);
            // the same key again, in capitals, right after it and a little later
            if (i % 5 == 0) creer(nom.toUpper());
            if (i % 7 == 3) creer(c.Cle(i - 2).toUpper());
            // the key next to it in the order of creation: before it in ascending order, after it
            // in descending order
            if (i % 11 == 4) creer(c.Cle(i - 1).toUpper());
        }
        // changes: a key moved near its neighbour's, and onto it
        for (int32_t i = 0; i < 200; ++i) {
            const auto it = std::next(modele.begin(), alea() % modele.size());
            const auto voisin = std::next(it) == modele.end() ? modele.begin() : std::next(it);
            const QString nouveau = QString::fromUtf8(voisin->first) + (i % 2 ? QStringLiteral("a") : QString());
            const bool libre = !modele.contains(nouveau.toLower().toUtf8());
            ASSERT_EQ(Modifier(*t, it->second, nouveau.toUpper()), libre) << c.Nom << " " << nouveau.toStdString();
            if (libre) {
                const uint32_t n = it->second;
                modele.erase(it);
                modele[nouveau.toLower().toUtf8()] = n;
            }
        }
        std::vector<uint32_t> ordre;
        for (const auto& e : modele) ordre.push_back(e.second);
        EXPECT_EQ(Vecteur(parNom->TousLesNumeros()), ordre) << c.Nom;
    }
}

// Creations above the largest value, next to it, onto it, deletions of the largest ones (their
// leaves merged and released) and levels rolled back in between: a creation is sought from the
// place of the previous one only while the tree is unchanged since.
TEST(IndexXi, CreationsApresLaPlusGrandeQuandLArbreChange)
{
    TGardeOptions garde;
    GOptionsLibrairies.xi.verifindexes = true;
    struct Cas
    {
        const char* Nom;
        std::function<TTableTest()> Table;
        std::function<TIndexComparaison_*(TCustomXi*)> Index;
        std::function<uint32_t(TCustomXi&, uint32_t)> Creer;
    };
    const Cas cas[] = {
        {"valeur en place",
         [] { return TTableTest(NewObject<TCustomXi>(TArticle<TypeFicheCodeIndexXi>::Description())); },
         [](TCustomXi* ATable) { return TIndexComparaison_::SurChamps(ATable, {QStringLiteral("Code")}, true); },
         [](TCustomXi& ATable, uint32_t AValeur) {
             const TypeFicheCodeIndexXi f{AValeur, 0};
             return ATable.Creer(&f);
         }},
        // names ending in 7 have no key: both ways of comparing meet in one tree
        {"clés",
         [] { return NouvelleTable(); },
         [](TCustomXi* ATable) {
             InstallerNomAvecCle(ATable);
             return TIndexComparaison_::SurChamps(ATable, {QStringLiteral("Nom")}, true);
         },
         [](TCustomXi& ATable, uint32_t AValeur) { return Creer(ATable, QStringLiteral("n%1").arg(AValeur, 7, 10, QLatin1Char('0'))); }},
    };
    std::mt19937 alea(23);
    for (const Cas& c : cas) {
        for (int32_t partie = 0; partie < 4; ++partie) {
            TTableTest t = c.Table();
            TIndexComparaison_* index = c.Index(t.get());
            std::map<uint32_t, uint32_t> valeurs;   // number -> value
            std::vector<std::map<uint32_t, uint32_t>> niveaux;
            const auto creer = [&](uint32_t AValeur) {
                const bool libre = std::none_of(valeurs.begin(), valeurs.end(), [&](const auto& e) { return e.second == AValeur; });
                const uint32_t n = c.Creer(*t, AValeur);
                EXPECT_EQ(n != 0, libre) << c.Nom << " " << AValeur;
                if (n) valeurs[n] = AValeur;
            };
            for (int32_t pas = 0; pas < 500; ++pas) {
                const uint32_t r = alea() % 100;
                std::vector<std::pair<uint32_t, uint32_t>> parValeur;   // value, number
                for (const auto& [n, v] : valeurs) parValeur.emplace_back(v, n);
                std::sort(parValeur.begin(), parValeur.end());
                const uint32_t plusGrande = parValeur.empty() ? 0 : parValeur.back().first;
                if (r < 50) {
                    creer(plusGrande + 1 + alea() % 3);
                } else if (r < 58) {
                    creer(plusGrande);
                } else if (r < 64) {
                    creer(alea() % (plusGrande + 2));
                } else if (r < 78 && !parValeur.empty()) {
                    std::vector<uint32_t> partis;
                    const size_t nb = std::min<size_t>(parValeur.size(), 1 + alea() % 40);
                    for (size_t i = 0; i < nb; ++i) partis.push_back(parValeur[parValeur.size() - 1 - i].second);
                    ASSERT_TRUE(t->Supprimer(partis));
                    for (uint32_t n : partis) valeurs.erase(n);
                } else if (r < 83 && !parValeur.empty()) {
                    const uint32_t parti[] = {parValeur[alea() % parValeur.size()].second};
                    ASSERT_TRUE(t->Supprimer(parti));
                    valeurs.erase(parti[0]);
                } else if (r < 89 && niveaux.size() < 3) {
                    t->DebuterTransaction();
                    niveaux.push_back(valeurs);
                } else if (r < 93 && !niveaux.empty()) {
                    t->Commit();
                    niveaux.pop_back();
                } else if (r >= 97) {
                    // in a level the emptied tree is kept whole for a rollback
                    t->Vider();
                    valeurs.clear();
                } else if (!niveaux.empty()) {
                    t->Rollback();
                    valeurs = niveaux.back();
                    niveaux.pop_back();
                }
                parValeur.clear();
                for (const auto& [n, v] : valeurs) parValeur.emplace_back(v, n);
                std::sort(parValeur.begin(), parValeur.end());
                std::vector<uint32_t> ordre;
                for (const auto& e : parValeur) ordre.push_back(e.second);
                ASSERT_EQ(Vecteur(index->TousLesNumeros()), ordre) << c.Nom << " " << partie << " " << pas;
            }
            while (!niveaux.empty()) {
                t->Rollback();
                niveaux.pop_back();
            }
        }
    }
}

// An index told the integer its comparison starts with sorts its pending articles on it: the
// order must stay the comparison's, equal integers decided by the rest of it (name, then number),
// the articles a filter leaves out left out, ascending and descending, in a first batch and in a
// batch merged into a full tree. An integer read from the wrong place, a direction lost or a tie
// settled by the number before the name would misplace some of them. The sort may also compare
// two records only where their integers are equal.
TEST(IndexXi, ArticlesEnAttenteTriesSurLEntierDeTete)
{
    using K = TypeCleEntiereTete::TType;
    const auto signe = [](auto a, auto b) { return int32_t(b < a) - int32_t(a < b); };
    const auto nom = [](const void* A, const void* B) {
        const int r = F(A).Nom.compare(F(B).Nom);
        return (r > 0) - (r < 0);
    };
    struct TCas
    {
        const char* Nom;
        TypeCleEntiereTete Cle;
        std::function<int32_t(const void*, const void*)> Tete;
        bool Filtre;   // articles not Actif left out
    };
    const TCas cas[] = {
        {"age", {int32_t(offsetof(TypeFicheTest, Age)), K::Entier32}, [&](const void* A, const void* B) { return signe(F(A).Age, F(B).Age); }, false},
        {"!age", {int32_t(offsetof(TypeFicheTest, Age)), K::Entier32, true}, [&](const void* A, const void* B) { return signe(F(B).Age, F(A).Age); }, false},
        {"actif", {int32_t(offsetof(TypeFicheTest, Actif)), K::Naturel8}, [&](const void* A, const void* B) { return signe(F(A).Actif, F(B).Actif); }, false},
        {"age filtré", {int32_t(offsetof(TypeFicheTest, Age)), K::Entier32}, [&](const void* A, const void* B) { return signe(F(A).Age, F(B).Age); }, true},
    };
    const int32_t ages[] = {0, 1, -1, 7, 0x7FFFFFFF, int32_t(0x80000000u), 1000};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TTableTest t = NouvelleTable();
        int64_t horsEgaux = 0;   // records compared whose integers differ
        const auto comparaison = [&](const void* A, const void* B, int32_t) {
            const int32_t r = c.Tete(A, B);
            if (r) ++horsEgaux;
            return r ? r : nom(A, B);
        };
        TModeIndex mode = ModeIndexation(false);
        std::unique_ptr<TFiltreChampBool> filtre;
        if (c.Filtre) {
            filtre = std::make_unique<TFiltreChampBool>(int32_t(offsetof(TypeFicheTest, Actif)), TypeModeIndexation::modeNonIndexe,
                                                        TypeModeIndexation::modeNonUnique);
            mode = filtre->Mode();
        }
        TIndexComparaison_* declare = TIndexComparaison_::CreateAvecFonction(t.get(), {}, comparaison, mode, std::move(filtre));
        declare->DeclarerCleEntiereTete(c.Cle);
        std::mt19937 alea(41);
        std::map<uint32_t, TypeFicheTest> modele;
        for (int32_t lot = 0; lot < 2; ++lot) {
            for (int32_t i = 0; i < 600; ++i) {
                // few integers and few names: many articles equal on both
                const TypeFicheTest f = Fiche(QString(QChar(u'a' + char16_t(alea() % 4))), ages[alea() % std::size(ages)], alea() % 3 != 0);
                modele[t->Creer(&f)] = f;
            }
            if (lot == 0) horsEgaux = 0;
            std::vector<uint32_t> attendu;
            for (const auto& [n, f] : modele)
                if (!c.Filtre || f.Actif) attendu.push_back(n);
            std::stable_sort(attendu.begin(), attendu.end(), [&](uint32_t a, uint32_t b) { return c.Tete(&modele[a], &modele[b]) ? c.Tete(&modele[a], &modele[b]) < 0 : nom(&modele[a], &modele[b]) < 0; });
            EXPECT_EQ(Vecteur(declare->TousLesNumeros()), attendu) << "lot " << lot;
            // the first batch sorted on the integers alone
            if (lot == 0) {
                EXPECT_EQ(horsEgaux, 0);
            }
        }
    }
}

namespace {

int32_t ComparerCodesALEnvers(const void* A, const void* B)
{
    return TBaseComparer::ComparerCardinal(B, A);
}

} // namespace

// Comparisons of fields made one after the other for field comparers living at one address (as
// the comparers of indexes freed and made again): each must answer as its own comparer, whatever
// was decided for the one before at that address: ascending, descending, a field whose comparer
// is not its type's (compared in reverse here), another field, the first kind again.
TEST(IndexXi, ComparaisonDesChampsPropreAChaqueComparateurALaMemeAdresse)
{
    using F = TypeFicheEntiersIndexXi;
    std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<F>::Description()));
    std::unique_ptr<TCustomXi, FreeObjectDeleter> aLEnvers(NewObject<TCustomXi>(TArticle<F>::Description()));
    aLEnvers->GetInfosChamps()->GetInfoChamp(QStringLiteral("Code"))->FComparateur = TBaseComparer::Enveloppe(&ComparerCodesALEnvers);
    struct TCas
    {
        const char* Nom;
        TCustomXi* Table;
        QStringList Champs;
    };
    const TCas cas[] = {
        {"Code", t.get(), {QStringLiteral("Code")}},
        {"!Code", t.get(), {QStringLiteral("!Code")}},
        {"Code à l'envers", aLEnvers.get(), {QStringLiteral("Code")}},
        {"Entier, Code", t.get(), {QStringLiteral("Entier"), QStringLiteral("Code")}},
        {"Code encore", t.get(), {QStringLiteral("Code")}},
        {"Code à l'envers encore", aLEnvers.get(), {QStringLiteral("Code")}},
    };
    const uint32_t codes[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    const int32_t entiers[] = {0, -1, 1};
    alignas(TComparateurChamps) unsigned char place[sizeof(TComparateurChamps)];
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const auto* comparateur = new (place) TComparateurChamps(std::move(*TComparateurChamps::CreerDepuisChamps(c.Champs, c.Table->GetInfosChamps())));
        const TComparateurContenu_ comparaison = ComparaisonDesChamps(comparateur);
        for (const uint32_t ca : codes)
            for (const uint32_t cb : codes)
                for (const int32_t ea : entiers)
                    for (const int32_t eb : entiers) {
                        F a, b;
                        a.Code = ca;
                        b.Code = cb;
                        a.Entier = ea;
                        b.Entier = eb;
                        for (int32_t niveau = 0; niveau <= 2; ++niveau) {
                            const int32_t attendu = comparateur->ComparerArticles(&a, &b, niveau);
                            const int32_t r = comparaison(&a, &b, niveau);
                            ASSERT_EQ((r > 0) - (r < 0), (attendu > 0) - (attendu < 0)) << ca << " " << cb << " " << ea << " " << eb << " " << niveau;
                        }
                    }
        comparateur->~TComparateurChamps();
    }
}

// A unique index whose articles come into an empty tree in its order keeps them aside and puts
// them in its tree at its next use: the same script of changes, played once as is and once with
// every index used after each step (so that each creation searches the tree), gives the same
// answers, the same refusals and the same orders, whatever the index compares (keys of a text,
// records of two fields, a function).
TEST(IndexXi, ArticlesEnFinCommeRechercheParArticle)
{
    struct Cas
    {
        const char* nom;
        // "+nom:age" creates, "-k" deletes the k-th created, "=k:nom:age" changes it,
        // "I" begins a transaction, "R" rolls it back, "C" commits it
        const char* script;
    };
    const Cas cas[] = {
        {"dans l'ordre", "+a:1 +b:2 +c:3 +d:4"},
        {"un doublon dans la suite", "+a:1 +b:2 +c:3 +B:4 +d:5 +e:5"},
        {"un doublon du dernier", "+a:1 +b:2 +B:3 +c:3 +d:4"},
        {"un article plus petit", "+c:3 +d:4 +e:5 +a:1 +f:6 +g:7"},
        {"dans l'ordre inverse", "+d:4 +c:3 +b:2 +a:1"},
        {"une modification dans la suite", "+a:1 +b:2 +c:3 =2:z:9 +d:4 +y:10 +zz:11"},
        {"une suppression dans la suite", "+a:1 +b:2 +c:3 -1 +d:4 -4 +e:5 +a:0"},
        {"une transaction annulée", "+a:1 +b:2 I +c:3 +d:4 R +e:5 +c:6"},
        {"une transaction validée", "+a:1 I +b:2 +c:3 C +d:4 +b:7"},
        {"une transaction dès le début", "I +a:1 +b:2 R +a:1 +c:2"},
        {"un nom sans clé", "+a:1 +b7:2 +c:3"},
    };
    // many names in order, now and then one already there or out of order
    std::string long_;
    std::mt19937 alea(11);
    for (int32_t i = 0; i < 3000; ++i) {
        const int32_t n = alea() % 50 == 0 ? int32_t(alea() % uint32_t(i + 1)) : i;
        long_ += "+n" + std::to_string(100000 + n) + ":" + std::to_string(n) + " ";
    }
    std::vector<Cas> tous(std::begin(cas), std::end(cas));
    tous.push_back({"longue suite", long_.c_str()});

    struct TResultat
    {
        std::vector<uint32_t> reponses;   // per step: the created number (0: refused), or the change's success
        std::vector<std::vector<uint32_t>> ordres;
        std::vector<std::vector<uint32_t>> trouves;   // each live article through each index
        int32_t misDeCote = 0;   // the name index's articles still aside at the script's end
    };
    const auto jouer = [](const char* AScript, bool AUtiliserChaqueFois) {
        TResultat r;
        TTableTest t = NouvelleTable();
        InstallerNomAvecCle(t.get());
        const std::vector<TIndexComparaison_*> indexes = {
            TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Nom")}, true),
            TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Age"), QStringLiteral("Nom")}, true),
            IndexSurFonction(t.get(), &ComparerAges, true),
        };
        std::vector<uint32_t> crees;
        for (const QString& pas : QString::fromUtf8(AScript).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList p = pas.mid(1).split(QLatin1Char(':'));
            switch (pas[0].toLatin1()) {
            case '+': crees.push_back(Creer(*t, p[0], p[1].toInt())); r.reponses.push_back(crees.back()); break;
            case '-': r.reponses.push_back(t->SupprimerArticle(crees[size_t(p[0].toInt() - 1)])); break;
            case '=': r.reponses.push_back(Modifier(*t, crees[size_t(p[0].toInt() - 1)], p[1], p[2].toInt())); break;
            case 'I': t->DebuterTransaction(); break;
            case 'R': t->Rollback(); break;
            case 'C': t->Commit(); break;
            default: ADD_FAILURE() << pas.toStdString();
            }
            if (AUtiliserChaqueFois)
                for (TIndexComparaison_* i : indexes) i->Nombre();
        }
        r.misDeCote = indexes[0]->NbEnAttente();
        for (TIndexComparaison_* i : indexes) {
            const TArray<uint32_t> n = i->TousLesNumeros();
            r.ordres.emplace_back(n.begin(), n.end());
            EXPECT_EQ(Parcourir(i), r.ordres.back());
            std::vector<uint32_t> trouves;
            for (const uint32_t a : t->GetNumerosArticles()) trouves.push_back(i->Chercher(t->ValeursDe(a), 0));
            r.trouves.push_back(trouves);
        }
        return r;
    };
    for (const Cas& c : tous) {
        SCOPED_TRACE(c.nom);
        const TResultat enFin = jouer(c.script, false);
        const TResultat parArticle = jouer(c.script, true);
        EXPECT_EQ(enFin.reponses, parArticle.reponses);
        EXPECT_EQ(enFin.ordres, parArticle.ordres);
        EXPECT_EQ(enFin.trouves, parArticle.trouves);
        // the two plays differ in the way they took: in order, the first kept its articles aside
        if (std::string_view(c.nom) == "dans l'ordre") {
            EXPECT_GT(enFin.misDeCote, 0);
        }
        EXPECT_EQ(parArticle.misDeCote, 0);
    }
}

// The same over one Cardinal field (the identifiers of a read), compared in place.
TEST(IndexXi, ArticlesEnFinSurUnCardinalCommeRechercheParArticle)
{
    const std::vector<std::vector<int64_t>> scripts = {
        // a code creates, -k deletes the k-th created, 0 begins a transaction, -1000 rolls it back
        {1, 2, 3, 4, 5},
        {1, 2, 3, 2, 4, 4, 5},
        {1, 1, 2},
        {1, 2, 3, 3, 4},
        {5, 6, 7, 1, 8},
        {1, 2, -2, 3, 2},
        {1, 2, 0, 3, 4, -1000, 3, 5},
        {10, 20, 30, 25, 40},
    };
    const auto jouer = [](const std::vector<int64_t>& AScript, bool AUtiliserChaqueFois) {
        std::unique_ptr<TCustomXi, FreeObjectDeleter> t(NewObject<TCustomXi>(TArticle<TypeFicheCodeIndexXi>::Description()));
        TIndexComparaison_* index = TIndexComparaison_::SurChamps(t.get(), {QStringLiteral("Code")}, true);
        EXPECT_TRUE(index->EstCleCardinale());
        std::vector<uint32_t> crees, reponses;
        for (const int64_t pas : AScript) {
            if (pas > 0) {
                const TypeFicheCodeIndexXi f{uint32_t(pas), 0};
                crees.push_back(t->Creer(&f));
                reponses.push_back(crees.back());
            } else if (pas == 0) {
                t->DebuterTransaction();
            } else if (pas == -1000) {
                t->Rollback();
            } else {
                reponses.push_back(t->SupprimerArticle(crees[size_t(-pas - 1)]));
            }
            if (AUtiliserChaqueFois) index->Nombre();
        }
        // in order and untouched between creations, the articles wait aside
        if (!AUtiliserChaqueFois && AScript == std::vector<int64_t>{1, 2, 3, 4, 5}) EXPECT_GT(index->NbEnAttente(), 0);
        std::vector<uint32_t> trouves;
        for (uint32_t code = 0; code <= 50; ++code) trouves.push_back(index->ChercherCardinal(code));
        const TArray<uint32_t> ordre = index->TousLesNumeros();
        return std::make_tuple(reponses, std::vector<uint32_t>(ordre.begin(), ordre.end()), trouves);
    };
    for (const auto& s : scripts) EXPECT_EQ(jouer(s, false), jouer(s, true)) << ::testing::PrintToString(s);
}
