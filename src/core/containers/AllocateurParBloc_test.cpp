// Block allocators, object-by-class dictionary and queue of objects.
#include "core/ObjetInterfacable.h"
#include "core/containers/AllocateurParBloc.h"
#include "core/containers/DictionnaireObjetParClasse.h"
#include "core/containers/PileObjetsEmpilables.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

TEST(TAllocateurParBloc, BlocsCroissants)
{
    TAllocateurParBloc a(12, 10);
    EXPECT_EQ(a.TailleBloc(), 16);
    std::vector<int32_t> tailles;
    for (int i = 0; i < 10 + 16 + 25 + 1; ++i) {
        a.AllouerElement();
        if (tailles.empty() || a.DernierBloc()->NbElems != tailles.back()) tailles.push_back(a.DernierBloc()->NbElems);
    }
    EXPECT_EQ(tailles, (std::vector<int32_t>{10, 16, 25, 38}));
    EXPECT_EQ(a.Count(), 52);
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.NbElementsProchaineAlloc(), 10);
    a.AllouerElement();
    EXPECT_EQ(a.DernierBloc()->NbElems, 10);
}

// Blocks of 2 MB and more start on a 2 MB page and take every element that fits in whole such
// pages; smaller blocks keep the count asked. Every element handed out lies in its block and is
// written to its last byte.
TEST(TAllocateurParBloc, GrandsBlocsEnPagesEntieres)
{
    constexpr uintptr_t Page = uintptr_t(2) << 20;
    struct TCas
    {
        int32_t Taille;
        int32_t PremierBloc;
        int32_t NbElements;
        int32_t NbDuPremierBloc;
    };
    const TCas cas[] = {
        {1000, 2000, 2001, 2000},   // 2,000,032 bytes: below one page
        {2048, 1024, 1025, 2047},   // just over one page: two pages, less the header
        {4096, 1000, 1024, 1023},
        {600, 10, 20000, 10},       // grows from small blocks to large ones
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Taille);
        TAllocateurParBloc a(c.Taille, c.PremierBloc);
        std::vector<char*> elements;
        for (int32_t i = 0; i < c.NbElements; ++i) {
            auto* e = static_cast<char*>(a.AllouerElement());
            std::memset(e, 0xA5, size_t(a.TailleBloc()));
            elements.push_back(e);
        }
        std::vector<TypeBlocMemoire*> blocs;
        for (TypeBlocMemoire* b = a.DernierBloc(); b; b = b->BlocPrecedent) blocs.insert(blocs.begin(), b);
        EXPECT_EQ(blocs.front()->NbElems, c.NbDuPremierBloc);
        size_t k = 0;
        for (TypeBlocMemoire* b : blocs) {
            const auto debut = reinterpret_cast<uintptr_t>(b);
            const auto premier = reinterpret_cast<uintptr_t>(b->Adresse);
            const uintptr_t etendue = premier - debut + uintptr_t(b->NbElems) * uintptr_t(a.TailleBloc());
            if (etendue >= Page) {
                EXPECT_EQ(debut % Page, 0u);
                // one more element would not fit in the whole pages
                EXPECT_GT(etendue + uintptr_t(a.TailleBloc()), (etendue + Page - 1) / Page * Page);
            }
            for (int32_t i = 0; i < b->NbElems && k < elements.size(); ++i, ++k)
                EXPECT_EQ(reinterpret_cast<uintptr_t>(elements[k]), premier + uintptr_t(i) * uintptr_t(a.TailleBloc()));
        }
        EXPECT_EQ(k, elements.size());
        a.RecyclerElement(elements.back());
        EXPECT_EQ(a.AllouerElement(), elements.back());
    }
}

// A large block given back serves the next block of its size, also after a block of another
// size was made in between; each is written whole (ASan checks that it is addressable).
TEST(TAllocateurParBloc, GrandsBlocsRendusPuisRepris)
{
    const auto premierBloc = [](TAllocateurParBloc& A) {
        auto* e = static_cast<char*>(A.AllouerElement());
        TypeBlocMemoire* b = A.DernierBloc();
        std::memset(b->Adresse, 0x5A, size_t(b->NbElems) * size_t(A.TailleBloc()));
        EXPECT_EQ(e, b->Adresse);
        return b;
    };
    TypeBlocMemoire* rendu = nullptr;
    {
        TAllocateurParBloc a(3000, 1100);   // 3.3 MB: two large pages
        rendu = premierBloc(a);
    }
    TAllocateurParBloc autre(3000, 300);    // 0.9 MB: not a large block
    EXPECT_NE(premierBloc(autre), rendu);
    TAllocateurParBloc autreGrand(3000, 2100);   // 6.3 MB: four large pages
    EXPECT_NE(premierBloc(autreGrand), rendu);
    TAllocateurParBloc repris(3000, 1100);
    EXPECT_EQ(premierBloc(repris), rendu);
}

TEST(TAllocateurParBloc, Recyclage)
{
    TAllocateurParBloc a(8, 4);
    void* x = a.AllouerElement();
    void* y = a.AllouerElement();
    a.RecyclerElement(x);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(a.AllouerElement(), x);
    a.RecyclerElement(y);
    a.RecyclerElement(x);
    EXPECT_EQ(a.AllouerElement(), x);   // last given back, first reused
    EXPECT_EQ(a.AllouerElement(), y);
}

class TArticle : public TObject, public TAlloueParBloc
{
    VW_CLASS(TArticle, TObject)
public:
    static inline int Vivants = 0;
    TArticle() { ++Vivants; }
    ~TArticle() override { --Vivants; }
    QString Nom = QStringLiteral("article");
};

TEST(TAllocateurRawObjects, ObjetsDUneClasse)
{
    auto* a = TAllocateurRawObjects::Creer<TArticle>(4, true);
    EXPECT_EQ(a->Classe(), TArticle::StaticClass());
    EXPECT_TRUE(a->CleanupNecessaire());
    EXPECT_GT(a->OffsetOwner(), 0);
    EXPECT_EQ(a->TailleBloc(), a->OffsetOwner() + 8);
    std::vector<TArticle*> objets;
    for (int i = 0; i < 9; ++i) objets.push_back(static_cast<TArticle*>(a->AllouerObjet()));
    EXPECT_EQ(TArticle::Vivants, 9);
    EXPECT_EQ(TAllocateurParBloc::Proprietaire(objets[0], a->OffsetOwner()), a);
    a->DetruireObjet(objets[3]);
    EXPECT_EQ(TArticle::Vivants, 8);
    EXPECT_EQ(a->Count(), 8);
    EXPECT_EQ(a->AllouerObjet(), objets[3]);
    EXPECT_EQ(objets[3]->Nom, QStringLiteral("article"));
    FreeObject(a);   // destroys every object still out
    EXPECT_EQ(TArticle::Vivants, 0);
}

class TArticleCompte : public TObjetInterfacable, public TAlloueParBloc
{
    VW_CLASS(TArticleCompte, TObjetInterfacable)
public:
    static inline int Vivants = 0;
    TArticleCompte() : inherited(true) { ++Vivants; }
    ~TArticleCompte() override { --Vivants; }
    QString Nom = QStringLiteral("compté");
};

// Freeing a block object, by FreeObject or by its last Release, gives its element back to its
// allocator; the same class made by NewObject goes back to the heap.
TEST(TAllocateurRawObjects, LiberationParLeProprietaireDuBloc)
{
    std::unique_ptr<TAllocateurRawObjects, FreeObjectDeleter> a(TAllocateurRawObjects::Creer<TArticleCompte>(4, true));
    auto* x = static_cast<TArticleCompte*>(a->AllouerObjet());
    auto* y = static_cast<TArticleCompte*>(a->AllouerObjet());
    EXPECT_EQ(a->Count(), 2);
    {
        RefPtr<IAvecConteneur> r(x);   // counted: the last Release frees it
    }
    EXPECT_EQ(TArticleCompte::Vivants, 1);
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(TAllocateurParBloc::Proprietaire(x, a->OffsetOwner()), nullptr);
    EXPECT_EQ(a->AllouerObjet(), x);   // the element given back is the next one handed out
    FreeObject(y);
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(a->AllouerObjet(), y);
    EXPECT_EQ(y->Nom, QStringLiteral("compté"));

    {
        RefPtr<IAvecConteneur> tas(NewObject<TArticleCompte>());
    }
    FreeObject(NewObject<TArticleCompte>());
    EXPECT_EQ(a->Count(), 2);
    a.reset();   // destroys the two still out
    EXPECT_EQ(TArticleCompte::Vivants, 0);
}

TEST(TAllocateurParBloc, SlotProprietaire)
{
    // An element size of 12 becomes 16; an owner slot then lies at 16 and the size becomes 24.
    struct Douze { int32_t a, b, c; ~Douze() {} };
    auto* a = TAllocateurRawObjects::Creer<Douze>(2, false);
    EXPECT_EQ(a->OffsetOwner(), 16);
    EXPECT_EQ(a->TailleBloc(), 24);
    FreeObject(a);
}

class TService : public TObject
{
    VW_CLASS(TService, TObject)
public:
    explicit TService(std::vector<int>* AJournal = nullptr, int AId = 0) : FJournal(AJournal), FId(AId) {}
    ~TService() override
    {
        if (FJournal) FJournal->push_back(FId);
    }

private:
    std::vector<int>* FJournal;
    int FId;
};
class TAutreService : public TService
{
    VW_CLASS(TAutreService, TService)
public:
    using TService::TService;
};
class TTroisiemeService : public TService
{
    VW_CLASS(TTroisiemeService, TService)
public:
    using TService::TService;
};

TEST(TDictionnaireObjetParClasse, EnregistrementEtVidage)
{
    std::vector<int> detruits;
    TAutreService libre(&detruits, 99);
    {
        TDictionnaireObjetParClasse d(false);
        d.EnregistrerObjet(TService::StaticClass(), NewObject<TService>(&detruits, 1), true);
        d.EnregistrerObjet(TAutreService::StaticClass(), &libre, false);
        d.EnregistrerObjet(TTroisiemeService::StaticClass(), NewObject<TTroisiemeService>(&detruits, 3), true);
        EXPECT_THROW(d.EnregistrerObjet(TService::StaticClass(), nullptr, false), EListError);
        EXPECT_EQ(d.Get<TAutreService>(), &libre);
        EXPECT_EQ(d.Get_(TObject::StaticClass(), true), nullptr);
        try {
            d.Get_(TObject::StaticClass());
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Classe non recensée TObject"));
        }
        d.Vider();
        EXPECT_EQ(detruits, (std::vector<int>{3, 1}));   // last registered first; the free one stays
        EXPECT_EQ(d.Count(), 0);
        d.EnregistrerObjet(TService::StaticClass(), NewObject<TService>(&detruits, 4), true);
        d.DeEnregistrerObjet(TService::StaticClass(), true);
        EXPECT_EQ(detruits.back(), 4);
        d.EnregistrerObjet(TService::StaticClass(), NewObject<TService>(&detruits, 5), true);
    }
    EXPECT_EQ(detruits.back(), 5);
    TDictionnaireObjetParClasseEx permissif(true);
    EXPECT_EQ(permissif.Get_(TObject::StaticClass()), nullptr);
}

class TTravail : public TObjetEmpilable
{
    VW_CLASS(TTravail, TObjetEmpilable)
public:
    explicit TTravail(int AId) : Id(AId) {}
    int Id;
};

std::vector<int> Ids(TPileObjetsEmpilables& APile)
{
    std::vector<int> r;
    for (TObjetEmpilable* o = APile.Premier(); o; o = o->Suivant()) r.push_back(static_cast<TTravail*>(o)->Id);
    return r;
}

TEST(TPileObjetsEmpilables, PremierEntrePremierSorti)
{
    TPileObjetsEmpilables p, q;
    auto* un = NewObject<TTravail>(1);
    p.Empiler(un);
    p.Empiler(nullptr);
    p.Empiler(NewObject<TTravail>(2));
    TObjetEmpilable* o = nullptr;
    EXPECT_FALSE(p.TryDepiler(o, un));
    EXPECT_EQ(Ids(p), (std::vector<int>{1, 2}));
    ASSERT_TRUE(p.TryDepiler(o));
    EXPECT_EQ(o, un);
    EXPECT_EQ(o->Suivant(), nullptr);
    FreeObject(o);
    p.TransfererDepuis(q);   // empty: nothing
    EXPECT_EQ(Ids(p), (std::vector<int>{2}));
    q.TransfererDepuis(p);   // into an empty one: the exact copy
    EXPECT_EQ(Ids(q), (std::vector<int>{2}));
    EXPECT_TRUE(p.EstVide());
    q.Empiler(NewObject<TTravail>(3));
    p.Empiler(NewObject<TTravail>(0));
    p.TransfererDepuis(q);
    EXPECT_EQ(Ids(p), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(q.EstVide());
    // the destructor frees what is left
}

} // namespace
