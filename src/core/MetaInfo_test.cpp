/*
 * Checks the process-wide registry that gives one shared description per interface GUID or class,
 * and finds it again by GUID, class reference or name. The start-up test finalises that registry
 * and has it built again; the other tests leave their declarations in it, so what they declare
 * must not clash by accident. The small class chain also serves to check creation from a class
 * reference, through an instantiator attached to a description or used alone. The last test stands
 * apart and checks set sizes in bytes.
 */
#include "core/MetaInfo.h"
#include <gtest/gtest.h>

namespace {
class TNiveau1 : public TObjetInterfacable
{
    VW_CLASS(TNiveau1, TObjetInterfacable)
public:
    // Passes true so that an instance frees itself at its last Release. Having a default
    // constructor also gives this class and its two descendants a non-null Creer.
    TNiveau1() : TObjetInterfacable(true) {}
};
class TNiveau2 : public TNiveau1
{
    VW_CLASS(TNiveau2, TNiveau1)
};
class TResultatEssai : public TNiveau2
{
    VW_CLASS(TResultatEssai, TNiveau2)
};

class TInstanciateurEssai : public TCustomInstanciateur
{
    VW_CLASS(TInstanciateurEssai, TCustomInstanciateur)
public:
    using TCustomInstanciateur::TCustomInstanciateur;
    // CreateurDe leaves Creer null for a class it cannot default-construct, so the pointer is
    // tested before the call.
    TObject* Instancier() override { return FClasse->Creer ? FClasse->Creer() : nullptr; }
};

struct IDeclare : virtual IInterface
{
    VW_INTERFACE(IDeclare, "{6E0C8B1A-2F3D-4C5B-9A8E-7D6C5B4A3F21}")
};

// A module's start-up declaration: the registry runs it, nobody calls it.
class TDeclareAuDemarrage : public TObjetInterfacable
{
    VW_CLASS(TDeclareAuDemarrage, TObjetInterfacable)
public:
    TDeclareAuDemarrage() : TObjetInterfacable(true) {}
};
// Goes up at each run of the declaration and is not reset, so a test compares it with an earlier
// reading.
int GDeclarations = 0;
void DeclarerAuDemarrage()
{
    ++GDeclarations;
    TSingletonMetaInfo::GetMetaInfoClasse(TDeclareAuDemarrage::StaticClass());
}
const TDeclarationsDemarrage GDeclarationsEssai(&DeclarerAuDemarrage);

// A GUID already known keeps its first description, so each declaration needs a GUID of its own;
// these differ only in their last digits.
constexpr TGUID G1 = TGUID::Parse("{6E0C8B1A-2F3D-4C5B-9A8E-7D6C5B4A3F22}");
constexpr TGUID G2 = TGUID::Parse("{6E0C8B1A-2F3D-4C5B-9A8E-7D6C5B4A3F23}");
constexpr TGUID G3 = TGUID::Parse("{6E0C8B1A-2F3D-4C5B-9A8E-7D6C5B4A3F24}");
} // namespace

TEST(MetaInfo, DeclarationsDeDemarrage)
{
    // Known from the first look-up, and again in a registry made anew after finalisation.
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TDeclareAuDemarrage")));
    // Read after the look-up, which needs the declaration to have run. A repeated run in one
    // process starts from a higher count, hence "at least 1" here and a difference below.
    const int avant = GDeclarations;
    EXPECT_GE(avant, 1);
    TSingletonMetaInfo::Finaliser();
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TDeclareAuDemarrage")));
    EXPECT_EQ(GDeclarations, avant + 1);
}

TEST(MetaInfo, InterfacesParGuidEtParNom)
{
    auto m = TSingletonMetaInfo::GetMetaInfo<IDeclare>({QStringLiteral("AliasDeclare")});
    EXPECT_EQ(m->GetNom(), QStringLiteral("IDeclare"));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfo(IDeclare::IID, QStringLiteral("AutreNom")), m)
        << "a known GUID keeps its first description";
    // The second name was dropped along with the second description, so it must not have entered
    // the name index.
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("AutreNom")));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("aliasdeclare")), m);
    EXPECT_EQ(Interroger<ICacheGuid>(m)->GetGuidValide(), 1);

    // two GUIDs under one name make the name unusable, each GUID stays reachable
    auto a = TSingletonMetaInfo::GetMetaInfo(G1, QStringLiteral("Ambigu"));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("Ambigu")), a);
    // The clash comes from an alias, not a main name, and only once case is folded: "AMBIGU" meets
    // the "Ambigu" of the first description.
    auto b = TSingletonMetaInfo::GetMetaInfo(G2, QStringLiteral("Autre"), {QStringLiteral("AMBIGU")});
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("ambigu")));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfo(G1, QString()), a);
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfo(G2, QString()), b);

    // any case of a name finds it, its other characters kept; a name beyond ASCII folds as the key
    const TGUID g4 = TGUID::Parse("{6E0C8B1A-2F3D-4C5B-9A8E-7D6C5B4A3F31}");
    const TGUID g5 = TGUID::Parse("{6E0C8B1A-2F3D-4C5B-9A8E-7D6C5B4A3F32}");
    auto c = TSingletonMetaInfo::GetMetaInfo(g4, QStringLiteral("TNom_2-Composé"));
    auto d = TSingletonMetaInfo::GetMetaInfo(g5, QStringLiteral("Tz{9}@"));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tnom_2-composÉ")), c);
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TNOM_2-COMPOSé")), c);
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tZ{9}@")), d);
    // In ASCII, '{' (0x7B) and '[' (0x5B) differ by 0x20, exactly like 'z' and 'Z'. A fold that
    // cleared that bit on every character would wrongly match this name with "Tz{9}@".
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TZ[9]@")));
    // Without its final '@' the name is only a prefix of the declared one, and a prefix must not
    // match.
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tz{9}")));
}

TEST(MetaInfo, ClassesEtParents)
{
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasse(nullptr));
    auto m = TSingletonMetaInfo::GetMetaInfoClasse(TResultatEssai::StaticClass());
    // A class description gives its name in upper case, whereas the interface above kept
    // "IDeclare" as written.
    EXPECT_EQ(m->GetNom(), QStringLiteral("TRESULTATESSAI"));
    EXPECT_EQ(m, TSingletonMetaInfo::GetMetaInfoClasse(TResultatEssai::StaticClass()));
    QStringList chaine;
    // Ends at TObject, whose class information has a null parent. The TAvecInterfaces base of
    // TObjetInterfacable does not appear, because only classes declared with VW_CLASS have class
    // information.
    for (auto p = m; p; p = p->GetMetaInfoParent()) chaine << p->GetNom();
    EXPECT_EQ(chaine, (QStringList{"TRESULTATESSAI", "TNIVEAU2", "TNIVEAU1", "TOBJETINTERFACABLE", "TOBJECT"}));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tresultatessai")), RefPtr<IMetaInfo>(m));
    // a class and an interface under one name: ambiguous
    TSingletonMetaInfo::GetMetaInfoClasse(TNiveau1::StaticClass());
    // The class must be described first, on the line above, for the names to meet. Nothing here
    // undoes the clash, so the name stays ambiguous for whatever runs next on the same registry.
    TSingletonMetaInfo::GetMetaInfo(G3, QStringLiteral("TNiveau1"));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TNiveau1")));
    // descriptions describe themselves through the registry
    auto mm = Interroger<IAvecMetaInfoClasse>(m)->GetMetaInfoClasse();
    EXPECT_EQ(mm->GetNom(), QStringLiteral("TMETAINFOCLASSE"));
}

TEST(MetaInfo, InstanciateurAgrege)
{
    auto m = TSingletonMetaInfo::GetMetaInfoClasse(TNiveau2::StaticClass());
    // The description outlives the test, so a repeated run can find the instantiator already
    // attached.
    if (!Interroger<IInstanciateur>(m)) {
        EXPECT_TRUE(m->AjouterExtension(IInstanciateur::IID, NewObject<TInstanciateurEssai>(TNiveau2::StaticClass())));
    }
    // Goes back through the name instead of reusing m, which shows that the extension belongs to
    // the shared description and not to one reference.
    auto inst = Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TNiveau2")));
    ASSERT_TRUE(inst);
    RefPtr<IInterface> o = inst->InstancierInterface();
    ASSERT_TRUE(o);
    // TObject does not derive from IInterface, so only a dynamic_cast can cross from one to the
    // other inside the complete object.
    EXPECT_EQ(dynamic_cast<TObject*>(o.Get())->ClassName(), QStringLiteral("TNiveau2"));
}

TEST(MetaInfo, InstanciationSansInterface)
{
    // an object without interfaces cannot be handed out as one: it is freed, not leaked
    class TObjetSimple : public TObject
    {
        VW_CLASS(TObjetSimple, TObject)
    };
    RefPtr<IInstanciateur> inst(NewObject<TInstanciateurEssai>(TObjetSimple::StaticClass()));
    EXPECT_FALSE(inst->InstancierInterface());
    // The parent here is TObjetInterfacable. Its constructor requires a bool, so its Creer is null
    // and Instancier returns nullptr.
    RefPtr<IInstanciateur> vide(NewObject<TInstanciateurEssai>(TNiveau1::StaticClass()->Parent));
    EXPECT_FALSE(vide->InstancierInterface()) << "an abstract class gives nothing";
}

TEST(MetaInfo, TailleEnsembles)
{
    struct Cas { int mini, maxi; bool arrondi; int attendu; };
    // Without rounding, the size counts the bytes touched from mini to maxi: 0..19 touches bytes
    // 0, 1 and 2, so 3, and 8..15 touches byte 1 alone, so 1. With rounding, 3 becomes 4, and the
    // 6 bytes of 0..40 become 8.
    const Cas cas[] = {{0, 19, false, 3}, {0, 19, true, 4}, {0, 127, false, 16}, {0, 127, true, 16},
                       {0, 7, true, 1},  {8, 15, false, 1}, {0, 40, true, 8},    {0, 255, true, 32}};
    for (const Cas& c : cas)
        EXPECT_EQ(TailleEnsembleEnOctets(c.mini, c.maxi, c.arrondi), c.attendu) << c.mini << ".." << c.maxi;
    // Sizes up to 8 go up to the next power of two (3 to 4, 5 to 8); larger ones stay as they are,
    // so 9 remains 9.
    const int arrondis[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {7, 8}, {8, 8}, {9, 9}, {16, 16}};
    for (auto [t, a] : arrondis) EXPECT_EQ(ArrondirTailleEnsemble(t), a) << t;
}
