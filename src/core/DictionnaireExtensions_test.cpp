/*
 * Checks the extension table alone, then the singleton's owner thread and renewal, then the order
 * of releases. TService implements two interfaces, so one object can be registered under several
 * GUIDs, and TNote records its own destruction in a journal. The singleton's table is
 * process-wide, so its owner thread stays the same for later tests.
 */
#include "core/DictionnaireExtensions.h"
#include <gtest/gtest.h>
#include <thread>

namespace {
struct IService : virtual IInterface
{
    VW_INTERFACE(IService, "{3C2D1E0F-1111-4A4A-8B8B-000000000001}")
    virtual int Valeur() = 0;
};
struct IAutreService : virtual IInterface
{
    VW_INTERFACE(IAutreService, "{3C2D1E0F-1111-4A4A-8B8B-000000000002}")
};
class TService : public TAvecInterfaces<TObjetInterfacable, IService, IAutreService>
{
    VW_CLASS(TService, TObjetInterfacable)
public:
    TService() : inherited(true) {}
    int Valeur() override { return 7; }
};
// A well-formed GUID that neither interface carries.
constexpr TGUID GInconnu = TGUID::Parse("{3C2D1E0F-1111-4A4A-8B8B-0000000000FF}");
} // namespace

TEST(DictionnaireExtensions, AjoutRetraitEtRecherche)
{
    std::unique_ptr<TDictionnaireExtensions, FreeObjectDeleter> d(NewObject<TDictionnaireExtensions>());
    RefPtr<IService> s(NewObject<TService>());
    d->AjouterExtension(GInconnu, nullptr);
    EXPECT_TRUE(d->EstVide());

    d->AjouterExtensions({IService::IID, IAutreService::IID}, s.Get());
    EXPECT_THROW(d->AjouterExtension(IService::IID, s.Get()), EListError);
    EXPECT_EQ(d->Get<IService>()->Valeur(), 7);

    // registered under a GUID it does not implement: reported as missing
    d->AjouterExtension(GInconnu, s.Get());
    // Starts non-null to show that a failed lookup clears the output.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_FALSE(d->TryGetNonType(GInconnu, &p));
    EXPECT_EQ(p, nullptr);

    d->SupprimerExtension(IService::IID);   // every GUID of the same extension goes
    EXPECT_FALSE(d->Connait(IAutreService::IID));
    EXPECT_FALSE(d->Connait(GInconnu));
    EXPECT_TRUE(d->EstVide());
    d->SupprimerExtension(IService::IID);   // unknown: ignored
    // Caught by hand rather than with EXPECT_THROW, since the message is compared too.
    try {
        d->Get<IService>();
        ADD_FAILURE();
    } catch (const EExtensionNonSupportee_GraveNePasIgnorer& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Extension non recensée {3C2D1E0F-1111-4A4A-8B8B-000000000001}"));
    }
}

TEST(DictionnaireExtensions, SingletonAUnSeulThread)
{
    // Makes this thread the owner if none is set yet, so the worker below must be refused.
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    ASSERT_TRUE(d);
    QString erreur;
    // The exception is caught inside the worker: one that left the thread's function would end the
    // process.
    std::thread t([&] {
        try {
            TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
        } catch (const Exception& e) {
            erreur = e.Message();
        }
    });
    t.join();
    EXPECT_EQ(erreur, QStringLiteral("On ne doit pas accéder aux extensions plusieurs threads."));

    RefPtr<IService> s(NewObject<TService>());
    TSingletonDictionnaireExtensions::AjouterExtensions({IService::IID}, s.Get());
    // Frees the table while it holds an entry, so an empty one afterwards can only be new; s keeps
    // the service itself alive.
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    // after the early stage the owner thread gets a new, empty table
    EXPECT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->EstVide());
}

// In the strict order the table releases its extensions one at a time, the last registered
// first, each out of the table before it goes; an extension under two GUIDs goes once.
TEST(DictionnaireExtensions, OrdreStrictDesSuppressions)
{
    struct TNote : public TObjetInterfacable
    {
        TNote(TDictionnaireExtensions* ATable, QStringList* AJournal, QString ANom)
            : TObjetInterfacable(true), Table(ATable), Journal(AJournal), Nom(std::move(ANom)) {}
        // Adds "+" when the table still knows IService at that moment, which shows what a
        // destructor calling back would find.
        ~TNote() override { Journal->append(Nom + (Table->Connait(IService::IID) ? "+" : "")); }
        TDictionnaireExtensions* Table;
        QStringList* Journal;
        QString Nom;
    };
    const TGUID g1 = TGUID::Parse("{3C2D1E0F-1111-4A4A-8B8B-000000000011}");
    const TGUID g2 = TGUID::Parse("{3C2D1E0F-1111-4A4A-8B8B-000000000012}");
    const TGUID g3 = TGUID::Parse("{3C2D1E0F-1111-4A4A-8B8B-000000000013}");
    // Emptying explicitly and merely freeing the table must give the same journal.
    for (const bool parVider : {true, false}) {
        QStringList journal;
        auto* d = NewObject<TDictionnaireExtensions>(true);
        EXPECT_TRUE(d->OrdreStrictSuppressions());
        RefPtr<IService> service(NewObject<TService>());
        d->AjouterExtension(g1, static_cast<IInterface*>(NewObject<TNote>(d, &journal, "a")));
        d->AjouterExtension(IService::IID, service.Get());
        // Drops the test's own reference, so the service now depends on its table entry.
        service = nullptr;
        d->AjouterExtension(g2, static_cast<IInterface*>(NewObject<TNote>(d, &journal, "b")));
        auto* c = NewObject<TNote>(d, &journal, "c");
        d->AjouterExtensions({g3, IAutreService::IID}, static_cast<IInterface*>(c));
        // Destroys b at once, with the service still registered: "b+".
        d->SupprimerExtension(g2);   // removed ones leave the order too
        // The order is now g1, IService, g3, IAutreService. Taken from the end, IAutreService goes
        // while g3 still holds c, then g3 gives "c+", then the service goes, and g1 gives "a"
        // without the mark.
        if (parVider) {
            d->Vider();
            EXPECT_TRUE(d->EstVide());
        }
        FreeAndNil(d);
        // "a" sees the service registered after it already gone
        EXPECT_EQ(journal.join(' ').toStdString(), "b+ c+ a") << parVider;
    }
    std::unique_ptr<TDictionnaireExtensions, FreeObjectDeleter> ordinaire(NewObject<TDictionnaireExtensions>());
    EXPECT_FALSE(ordinaire->OrdreStrictSuppressions());
}
