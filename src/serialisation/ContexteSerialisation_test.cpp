/*
 * Checks how contexts resolve names, using them through IContexteSerialisation. The first test
 * covers chaining, hiding and removal of objects, along with the error for an unknown name. The
 * second covers the lifetime of interfaces and the clearing of the output variable.
 */
#include "core/Exception.h"
#include "core/Stream.h"
#include "serialisation/ContexteSerialisation.h"
#include <gtest/gtest.h>

namespace {
// Has no behaviour of its own; the tests need only its identity and its reference count.
class TJeton : public TObjetInterfacable
{
    VW_CLASS(TJeton, TObjetInterfacable)
public:
    TJeton() : TObjetInterfacable(true) {}
};
} // namespace

TEST(ContexteSerialisation, ChainedNamesAreExactAndHideTheParent)
{
    RefPtr<IContexteSerialisation> parent(NewObject<TContexteSerialisation>());
    RefPtr<IContexteSerialisation> enfant(NewObject<TContexteSerialisation>(parent.Get()));
    TMemoryStream a, b;   // objects are not owned
    parent->SetObjet("Interlocuteur", &a);

    TObject* o = nullptr;
    EXPECT_TRUE(enfant->TryGetObjet("Interlocuteur", o));
    EXPECT_EQ(o, &a);
    EXPECT_FALSE(enfant->TryGetObjet("interlocuteur", o));   // names differ by case
    enfant->SetObjet("Interlocuteur", &b);
    EXPECT_EQ(enfant->GetObjet("Interlocuteur"), &b);
    enfant->SetObjet("Interlocuteur", nullptr);   // removes only the child's entry
    // With the child's entry gone, the parent's object shows through again.
    EXPECT_EQ(enfant->GetObjet("Interlocuteur"), &a);
    enfant->SetObjet("Absent", nullptr);          // no error

    try {
        enfant->GetObjet("Absent");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Élément introuvable");
    }
    EXPECT_THROW(enfant->GetInterfaceParNom("Absent"), Exception);
}

TEST(ContexteSerialisation, InterfacesAreKeptAlive)
{
    RefPtr<IInterface> jeton(static_cast<IAvecConteneur*>(NewObject<TJeton>()));
    auto* brut = jeton.Get();
    RefPtr<IContexteSerialisation> c(NewObject<TContexteSerialisationMemorisationJeton>(brut));
    jeton = nullptr;   // the context holds it
    RefPtr<IInterface> lu = c->GetInterfaceParNom("MemorisationJetonLogin");
    EXPECT_EQ(lu.Get(), brut);

    RefPtr<IContexteSerialisation> enfant(NewObject<TContexteSerialisation>(c.Get()));
    // Starts non-null, so that the failed look-up can be seen to clear it.
    RefPtr<IInterface> sortie = lu;
    EXPECT_FALSE(enfant->TryGetInterfaceParNom("Autre", sortie));
    EXPECT_EQ(sortie, nullptr);   // cleared first
    EXPECT_TRUE(enfant->TryGetInterfaceParNom("MemorisationJetonLogin", sortie));
    // The child holds no copy of what it found in its parent, so a removal there is seen through
    // the child at once.
    c->SetInterfaceParNom("MemorisationJetonLogin", nullptr);
    EXPECT_FALSE(enfant->TryGetInterfaceParNom("MemorisationJetonLogin", lu));
}
