// Associations: null value, slot reuse, walks, and sound ownership of values
// (mended: an object held under two keys without the value index was freed twice, and a
// replaced value leaked).
#include "core/containers/Association.h"
#include <gtest/gtest.h>
#include <set>

namespace {

// Counts its live instances and tells when one is destroyed twice (ASan would too).
class TObjetCompte : public TObject
{
    VW_CLASS(TObjetCompte, TObject)
public:
    explicit TObjetCompte(int& AVivants) : FVivants(AVivants) { ++FVivants; }
    ~TObjetCompte() override { --FVivants; }

private:
    int& FVivants;
};

TEST(Association, ValeurNulleEtReutilisationDesSlots)
{
    RefPtr<TAssociationStringCardinal> a(NewObject<TAssociationStringCardinal>(0u, false));
    a->SetValue(QStringLiteral("un"), 1);
    a->SetValue(QStringLiteral("deux"), 2);
    a->SetValue(QStringLiteral("trois"), 3);
    const int32_t slotDeux = a->SlotDe(QStringLiteral("deux"));
    a->SetValue(QStringLiteral("deux"), 0);   // the null value removes the pair
    EXPECT_FALSE(a->HasKey(QStringLiteral("deux")));
    EXPECT_EQ(a->GetValue(QStringLiteral("deux")), 0u);
    EXPECT_EQ(a->KeyCount(), 2);
    a->SetValue(QStringLiteral("quatre"), 4);
    EXPECT_EQ(a->SlotDe(QStringLiteral("quatre")), slotDeux);
    QString k;
    std::vector<QString> cles;
    for (bool ok = a->FirstKey(k); ok; ok = a->NextKey(k)) cles.push_back(k);
    EXPECT_EQ(cles, (std::vector<QString>{QStringLiteral("quatre"), QStringLiteral("trois"), QStringLiteral("un")}));
}

TEST(Association, ParcoursDesValeursDistinctes)
{
    RefPtr<TAssociationCardinalCardinal> a(NewObject<TAssociationCardinalCardinal>(0u, true));
    a->SetValue(1, 30);
    a->SetValue(2, 10);
    a->SetValue(3, 30);
    a->SetValue(4, 20);
    uint32_t v = 0;
    std::vector<uint32_t> valeurs;
    for (bool ok = a->FirstValue(v); ok; ok = a->NextValue(v)) valeurs.push_back(v);
    EXPECT_EQ(valeurs, (std::vector<uint32_t>{10, 20, 30}));
    RefPtr<TAssociationCardinalCardinal> sans(NewObject<TAssociationCardinalCardinal>(0u, false));
    sans->SetValue(1, 1);
    EXPECT_FALSE(sans->FirstValue(v));
}

TEST(Association, ObjetsPossedes)
{
    struct Cas { const char* nom; bool indexValeurs; };
    const Cas cas[] = {{"avec l'index des valeurs", true}, {"sans l'index des valeurs", false}};
    for (const Cas& c : cas) {
        int vivants = 0;
        {
            RefPtr<TAssociationStringObject> a(NewObject<TAssociationStringObject>(true, c.indexValeurs));
            auto* partage = NewObject<TObjetCompte>(vivants);
            a->SetValue(QStringLiteral("a"), partage);
            a->SetValue(QStringLiteral("b"), partage);
            a->SetValue(QStringLiteral("a"), nullptr);
            EXPECT_EQ(vivants, 1) << c.nom << ": still held by b";
            a->SetValue(QStringLiteral("b"), nullptr);
            EXPECT_EQ(vivants, 0) << c.nom << ": destroyed with its last key";

            auto* ancien = NewObject<TObjetCompte>(vivants);
            a->SetValue(QStringLiteral("x"), ancien);
            a->SetValue(QStringLiteral("x"), NewObject<TObjetCompte>(vivants));
            EXPECT_EQ(vivants, 1) << c.nom << ": the replaced object is destroyed";
            a->SetValue(QStringLiteral("x"), a->GetValue(QStringLiteral("x")));   // same value: nothing
            EXPECT_EQ(vivants, 1) << c.nom;

            auto* double_ = NewObject<TObjetCompte>(vivants);
            a->SetValue(QStringLiteral("y"), double_);
            a->SetValue(QStringLiteral("z"), double_);
            a->SetValue(QStringLiteral("w"), NewObject<TObjetCompte>(vivants));
            EXPECT_EQ(vivants, 3) << c.nom;
            a->Clear();
            EXPECT_EQ(vivants, 0) << c.nom << ": each object once on Clear";

            a->SetValue(QStringLiteral("p"), NewObject<TObjetCompte>(vivants));
            a->SetValue(QStringLiteral("q"), a->GetValue(QStringLiteral("p")));
        }
        EXPECT_EQ(vivants, 0) << c.nom << ": destroyed with the association, once";
    }
}

TEST(Association, ObjetsNonPossedes)
{
    int vivants = 0;
    TObjetCompte o(vivants);
    {
        RefPtr<TAssociationStringObject> a(NewObject<TAssociationStringObject>(false, false));
        a->SetValue(QStringLiteral("o"), &o);
        a->SetValue(QStringLiteral("o"), nullptr);
        a->SetValue(QStringLiteral("p"), &o);
    }
    EXPECT_EQ(vivants, 1);
}

TEST(Association, Classes)
{
    EXPECT_EQ(TAssociationStringObject::StaticClass()->Parent, TAssociationStringObject_BASE::StaticClass());
    EXPECT_EQ(TAssociationStringObject_BASE::StaticClass()->Parent, TObjetInterfacable::StaticClass());
}

} // namespace
