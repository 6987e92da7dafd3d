/*
 * Exercises the life cycle of counted objects: automatic and explicit release, refused
 * destruction, and aggregation into a container. Each test class writes its name to one journal as
 * it is destroyed, and the fixture sends internal errors to the same journal, so a test reads
 * there what happened and how often. The fixture empties the journal before each test. Raw
 * pointers are used beside counted ones wherever a test must look at an object's own count or act
 * as its owner.
 */
#include "core/Diagnostic.h"
#include "core/ObjetInterfacable.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct IAlpha : virtual IInterface
{
    VW_INTERFACE(IAlpha, "{0B1E54C2-9F11-4D0A-8D9E-6A3D1C2B7E01}")
    virtual int Alpha() = 0;
};
struct IBeta : virtual IInterface
{
    VW_INTERFACE(IBeta, "{0B1E54C2-9F11-4D0A-8D9E-6A3D1C2B7E02}")
    virtual int Beta() = 0;
};
struct IGamma : virtual IInterface
{
    VW_INTERFACE(IGamma, "{0B1E54C2-9F11-4D0A-8D9E-6A3D1C2B7E03}")
};

QStringList GJournal;   // destructions and internal errors, in order

class TAlpha : public TAvecInterfaces<TObjetInterfacable, IAlpha>
{
    VW_CLASS(TAlpha, TObjetInterfacable)
public:
    explicit TAlpha(bool ALiberationAuto, QString ANom = QStringLiteral("alpha"), bool ASeReferencer = false)
        : inherited(ALiberationAuto), FNom(std::move(ANom))
    {
        // The count goes from 0 to 1 and back to 0 here. FConstruit is still false, so that
        // Release does not free the object under construction.
        if (ASeReferencer) {
            // a constructor that hands itself out and drops it again
            RefPtr<IAlpha> moi(this);
        }
    }
    ~TAlpha() override { GJournal << QStringLiteral("~") + FNom; }
    int Alpha() override { return 1; }

private:
    QString FNom;
};

class TBeta : public TAvecInterfaces<TObjetInterfacable, IBeta>
{
    VW_CLASS(TBeta, TObjetInterfacable)
public:
    explicit TBeta(bool ALiberationAuto, QString ANom = QStringLiteral("beta"))
        : inherited(ALiberationAuto), FNom(std::move(ANom)) {}
    ~TBeta() override { GJournal << QStringLiteral("~") + FNom; }
    int Beta() override { return 2; }

private:
    QString FNom;
};

class TAgregat : public TAvecInterfaces<TObjetInterfacableExtensible, IGamma>
{
    VW_CLASS(TAgregat, TObjetInterfacableExtensible)
public:
    TAgregat() : inherited(true) {}
    ~TAgregat() override { GJournal << QStringLiteral("~agregat"); }
};

void Capturer(const QString& m) { GJournal << m; }

struct ObjetInterfacable : ::testing::Test
{
    // Handler in place before the test, put back by TearDown so that errors outside these tests
    // are not captured.
    TGestionnaireErreurInterne FAncien = nullptr;
    void SetUp() override
    {
        GJournal.clear();
        FAncien = DefinirGestionnaireErreurInterne(&Capturer);
    }
    void TearDown() override { DefinirGestionnaireErreurInterne(FAncien); }
};

} // namespace

TEST_F(ObjetInterfacable, LiberationAutoOuParLeProprietaire)
{
    {
        RefPtr<IAlpha> a(NewObject<TAlpha>(true, QStringLiteral("auto")));
        EXPECT_EQ(a->Alpha(), 1);
    }
    EXPECT_EQ(GJournal, QStringList{QStringLiteral("~auto")});

    GJournal.clear();
    TAlpha* o = NewObject<TAlpha>(false, QStringLiteral("garde"));
    { RefPtr<IAlpha> a(o); }
    EXPECT_TRUE(GJournal.isEmpty()) << "an owned object survives its last release";
    // The count is 0 and there is no container, so the object is destroyed inside this call and o
    // must not be used afterwards.
    o->Liberer();
    EXPECT_EQ(GJournal, QStringList{QStringLiteral("~garde")});

    // Liberer while referenced only arms the last release
    GJournal.clear();
    o = NewObject<TAlpha>(false, QStringLiteral("differe"));
    RefPtr<IAlpha> r(o);
    o->Liberer();
    EXPECT_TRUE(GJournal.isEmpty());
    r = nullptr;
    EXPECT_EQ(GJournal, QStringList{QStringLiteral("~differe")});
}

TEST_F(ObjetInterfacable, ConstructeurQuiSeReference)
{
    TAlpha* o = NewObject<TAlpha>(true, QStringLiteral("c"), true);
    EXPECT_TRUE(GJournal.isEmpty());
    // The reference taken in the constructor left no trace, so the next one behaves as the first
    // and frees the object when it goes.
    EXPECT_EQ(o->NbReferences(), 0);
    { RefPtr<IAlpha> a(o); }
    EXPECT_EQ(GJournal, QStringList{QStringLiteral("~c")});
}

TEST_F(ObjetInterfacable, GardesDeDestruction)
{
    TAlpha* o = NewObject<TAlpha>(false, QStringLiteral("g"));
    RefPtr<IAlpha> r(o);
    FreeObject(o);   // refused: still referenced, the object stays usable
    ASSERT_EQ(GJournal.size(), 1);
    EXPECT_EQ(GJournal[0],
              QStringLiteral("Erreur interne : tentative de destruction d'un objet de classe TAlpha référencé comme interface."));
    EXPECT_EQ(r->Alpha(), 1);
    r = nullptr;   // not auto-free: still ours
    GJournal.clear();
    // The refusal above returned before marking the object as being destroyed, so this second
    // attempt can succeed.
    FreeObject(o);
    EXPECT_EQ(GJournal, QStringList{QStringLiteral("~g")});
}

namespace {
class TAutoDestructeur : public TObjetInterfacable
{
    VW_CLASS(TAutoDestructeur, TObjetInterfacable)
public:
    TAutoDestructeur() : TObjetInterfacable(false) {}
    ~TAutoDestructeur() override
    {
        Liberer();          // ignored during destruction
        // The base part is still alive at this point and holds the mark set by the first
        // FreeObject, so BeforeDestruction returns false and delete is not reached again.
        // ClassName still gives this class, because its destructor is the one running.
        FreeObject(this);   // a second destruction: refused and reported
    }
};
} // namespace

TEST_F(ObjetInterfacable, DoubleDestructionSignalee)
{
    FreeObject(NewObject<TAutoDestructeur>());
    ASSERT_EQ(GJournal.size(), 1);
    EXPECT_EQ(GJournal[0], QStringLiteral("Erreur interne : double destruction d'un objet de classe TAutoDestructeur."));
}

TEST_F(ObjetInterfacable, QueryInterface)
{
    RefPtr<IAlpha> a(NewObject<TAlpha>(true));
    EXPECT_TRUE(Interroger<IAvecConteneur>(a));
    EXPECT_TRUE(Interroger<IInterface>(a));
    void* p = nullptr;
    EXPECT_EQ(a->QueryInterface(IBeta::IID, &p), E_NOINTERFACE);
    // QueryInterface writes to the caller's pointer only on success, so a refused query leaves it
    // untouched.
    EXPECT_EQ(p, nullptr);
}

TEST_F(ObjetInterfacable, SetConteneur)
{
    RefPtr<IAlpha> conteneur(NewObject<TAlpha>(true, QStringLiteral("conteneur")));
    auto* c = dynamic_cast<TAlpha*>(conteneur.Get());
    TBeta* b = NewObject<TBeta>(true);
    RefPtr<IBeta> r1(b), r2(b), r3(b);
    EXPECT_EQ(b->NbReferences(), 3);
    EXPECT_TRUE(b->SetConteneur(conteneur.Get(), false));
    EXPECT_EQ(b->NbReferences(), 0);
    // One reference from the variable conteneur plus the three moved from b.
    EXPECT_EQ(c->NbReferences(), 4);
    // A refused call changes nothing: delegation stays off although true is passed here, which the
    // queries below rely on.
    EXPECT_FALSE(b->SetConteneur(conteneur.Get(), true));
    EXPECT_EQ(c->NbReferences(), 4);
    // without delegation only its own interfaces answer, but counts go to the container
    EXPECT_FALSE(Interroger<IAlpha>(r1));
    EXPECT_TRUE(Interroger<IBeta>(r1));
    EXPECT_EQ(c->NbReferences(), 4);
    EXPECT_EQ(b->GetConteneur().Get(), static_cast<IInterface*>(c));
    r1 = nullptr;
    r2 = nullptr;
    // Two of the four are gone; conteneur and r3 hold the others.
    EXPECT_EQ(c->NbReferences(), 2);
    // the last reference through the contained object destroys both
    conteneur = nullptr;
    EXPECT_TRUE(GJournal.isEmpty());
    // The count reaches 0 through b's Release, which lets the container go first and then frees b.
    // The container is a plain TAlpha with no extension table, so there is no entry to remove.
    r3 = nullptr;
    EXPECT_TRUE(GJournal.contains(QStringLiteral("~beta")));
}

TEST_F(ObjetInterfacable, AgregationDExtensions)
{
    RefPtr<IGamma> agregat(NewObject<TAgregat>());
    auto ext = Interroger<IInterfaceExtensible>(agregat);
    ASSERT_TRUE(ext);

    TBeta* e = NewObject<TBeta>(true, QStringLiteral("e"));
    EXPECT_FALSE(ext->AjouterExtension(IAlpha::IID, e)) << "does not support the GUID";
    // The query fails before taking a reference, so the extension is unharmed and can be offered
    // again under the right GUID.
    EXPECT_EQ(e->NbReferences(), 0);
    EXPECT_TRUE(ext->AjouterExtension(IBeta::IID, e));
    // The count is 0 because the references now go to the aggregate, not because the extension is
    // about to be freed.
    EXPECT_EQ(e->NbReferences(), 0);
    EXPECT_FALSE(ext->AjouterExtension(IBeta::IID, NewObject<TBeta>(true, QStringLiteral("doublon"))))
        << "GUID already aggregated";
    // The refused duplicate was held by nobody else, so releasing the query's reference destroyed
    // it.
    EXPECT_EQ(GJournal, QStringList{QStringLiteral("~doublon")});
    GJournal.clear();

    // already contained elsewhere
    RefPtr<IGamma> autre(NewObject<TAgregat>());
    auto extAutre = Interroger<IInterfaceExtensible>(autre);
    // The query itself succeeds, since e passes it on to its first aggregate; SetConteneur is what
    // refuses, and the reference is then given back to that first aggregate.
    EXPECT_FALSE(extAutre->AjouterExtension(IBeta::IID, e));

    // the aggregate behaves as one object
    auto b = Interroger<IBeta>(agregat);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Beta(), 2);
    // Starting from the extension, the query is delegated to the aggregate, so its interfaces can
    // be reached from either side.
    EXPECT_TRUE(Interroger<IGamma>(b));
    EXPECT_TRUE(Interroger<IInterfaceExtensible>(b));
    b = nullptr;
    ext = nullptr;
    extAutre = nullptr;
    autre = nullptr;
    GJournal.clear();
    // The other references were dropped first, so this one is the last. ~TAgregat writes its
    // entry, then the base destructor makes the extension free itself.
    agregat = nullptr;
    EXPECT_EQ(GJournal.size(), 2);
    EXPECT_TRUE(GJournal.contains(QStringLiteral("~e")));
    EXPECT_TRUE(GJournal.contains(QStringLiteral("~agregat")));
}

TEST_F(ObjetInterfacable, DerniereReferenceParUneExtension)
{
    RefPtr<IBeta> b;
    {
        RefPtr<IGamma> agregat(NewObject<TAgregat>());
        Interroger<IInterfaceExtensible>(agregat)->AjouterExtension(IBeta::IID, NewObject<TBeta>(true, QStringLiteral("e")));
        // This reference is counted on the aggregate, which therefore outlives the variable
        // agregat.
        b = Interroger<IBeta>(agregat);
    }
    EXPECT_TRUE(GJournal.isEmpty());
    // Unlike a release through the aggregate, this one starts in the extension, which leaves the
    // table before the aggregate goes and frees itself last.
    b = nullptr;   // destroys the extension and the aggregate exactly once each (ASan watches)
    EXPECT_EQ(GJournal.size(), 2);
    EXPECT_EQ(GJournal.count(QStringLiteral("~e")), 1);
    EXPECT_EQ(GJournal.count(QStringLiteral("~agregat")), 1);
}

TEST_F(ObjetInterfacable, ExtensionNonAutoSurvitAuConteneur)
{
    TBeta* e = NewObject<TBeta>(false, QStringLiteral("proprio"));
    {
        RefPtr<IGamma> agregat(NewObject<TAgregat>());
        EXPECT_TRUE(Interroger<IInterfaceExtensible>(agregat)->AjouterExtension(IBeta::IID, e));
    }
    EXPECT_EQ(GJournal, QStringList{QStringLiteral("~agregat")});
    // The aggregate's destructor cleared the link, so the extension counts its own references
    // again and keeps no pointer to a destroyed container.
    EXPECT_FALSE(e->GetConteneur());
    // With no container and a count of 0, the owner's release takes effect at once.
    e->Liberer();
    EXPECT_EQ(GJournal.last(), QStringLiteral("~proprio"));
}
