// THashMap<K,V> and THashSet<T>: growth, capacities, duplicates, collisions
// across the end of the slot array, copy on write, removals that free slots in full groups,
// and differential checks against std::unordered_map.
#include "core/Object.h"
#include "core/containers/HashMap.h"
#include <gtest/gtest.h>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

TEST(THashMap, Croissance)
{
    THashMap<uint32_t, QString> m;
    EXPECT_EQ(m.Capacity(), 0);
    struct Cas { int32_t apres; int32_t capacite; int32_t seuil; };
    const Cas cas[] = {{1, 4, 3}, {2, 4, 3}, {3, 4, 3}, {4, 8, 6}, {6, 8, 6}, {7, 16, 12}, {13, 32, 24}};
    int32_t n = 0;
    for (const Cas& c : cas) {
        while (n < c.apres) {
            EXPECT_TRUE(m.TryAdd(uint32_t(n), QString::number(n)));
            ++n;
        }
        EXPECT_EQ(m.Capacity(), c.capacite) << "after " << c.apres;
        EXPECT_EQ(m.GrowThreshold(), c.seuil) << "after " << c.apres;
    }
    m.Clear();
    EXPECT_EQ(m.Capacity(), 0);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.GrowThreshold(), 0);
}

TEST(THashMap, SetCapacity)
{
    THashMap<uint32_t, uint32_t> m;
    m.SetCapacity(5);
    EXPECT_EQ(m.Capacity(), 8);
    m.SetCapacity(0);
    EXPECT_EQ(m.Capacity(), 0);
    m.SetCapacity(1);
    EXPECT_EQ(m.Capacity(), 4);
    m.Add(1, 10);
    m.Add(2, 20);
    EXPECT_THROW(m.SetCapacity(1), EArgumentOutOfRangeException);
    try {
        m.SetCapacity(1);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Argument hors limites"));
    }
    m.SetCapacity(100);
    EXPECT_EQ(m.Capacity(), 128);
    EXPECT_EQ(m.GetItem(2), 20u);
    // A full power of two keeps one empty slot, so that a miss still ends.
    THashMap<uint32_t, uint32_t> p;
    for (uint32_t i = 0; i < 4; ++i) p.Add(i, i);
    p.SetCapacity(4);
    EXPECT_EQ(p.Capacity(), 8);
    EXPECT_FALSE(p.ContainsKey(99));
}

TEST(THashMap, DoublonsEtAbsents)
{
    THashMap<uint32_t, TObject*> m;
    TObject o;
    EXPECT_TRUE(m.TryAdd(7, &o));
    EXPECT_FALSE(m.TryAdd(7, nullptr));
    EXPECT_EQ(m.GetItem(7), &o);
    EXPECT_THROW(m.Add(7, nullptr), EListError);
    try {
        m.Add(7, nullptr);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Doublons non autorisés"));
    }
    EXPECT_EQ(m.GetItem(8), nullptr);
    TObject* v = &o;
    EXPECT_FALSE(m.TryGetValue(8, v));
    EXPECT_EQ(v, nullptr);
    m.AddOrSetValue(7, nullptr);
    EXPECT_EQ(m.GetItem(7), nullptr);
    EXPECT_EQ(m.Count(), 1);
    m.AddOrSetValue(8, &o);
    EXPECT_EQ(m.Count(), 2);
}

// Every key hashes to the same slot, so to the same group: the first group fills and the
// search goes on past it, wrapping round the slot array.
struct TMemeHachage
{
    static bool Equals(uint32_t a, uint32_t b) { return a == b; }
    static int32_t GetHashCode(uint32_t) { return 6; }
};

TEST(THashMap, CollisionsAuBoutDuTableau)
{
    THashMap<uint32_t, uint32_t, TMemeHachage> m;
    m.SetCapacity(8);
    for (uint32_t k : {5u, 1u, 9u, 3u}) m.Add(k, k * 10);
    for (uint32_t k : {5u, 1u, 9u, 3u}) EXPECT_EQ(m.GetItem(k), k * 10) << k;
    EXPECT_FALSE(m.ContainsKey(4));
    EXPECT_TRUE(m.Remove(1));   // the keys after it stay reachable
    for (uint32_t k : {5u, 9u, 3u}) EXPECT_EQ(m.GetItem(k), k * 10) << k;
    EXPECT_FALSE(m.ContainsKey(1));
    for (uint32_t k = 100; k < 140; ++k) m.Add(k, k);   // grows, same sequence after rebuilds
    for (uint32_t k = 100; k < 140; ++k) EXPECT_EQ(m.GetItem(k), k);
}

// Keys added and removed in turn, a few present at a time: freed slots are reused or dropped
// by a rebuild, so the table neither grows without end nor loses a search's way, even when every
// key falls in the same group.
template <typename Egalite>
void Rotation()
{
    THashMap<uint32_t, QString, Egalite> m;
    constexpr uint32_t fenetre = 40;
    for (uint32_t k = 0; k < 20000; ++k) {
        m.Add(k * 16, QString::number(k));
        if (k >= fenetre) {
            ASSERT_TRUE(m.Remove((k - fenetre) * 16)) << k;
        }
    }
    EXPECT_EQ(m.Count(), int32_t(fenetre));
    EXPECT_LE(m.Capacity(), 64);
    for (uint32_t k = 20000 - fenetre; k < 20000; ++k) EXPECT_EQ(m.GetItem(k * 16), QString::number(k)) << k;
    for (uint32_t k = 0; k < 20000 - fenetre; k += 97) EXPECT_FALSE(m.ContainsKey(k * 16)) << k;
    int32_t n = 0;
    for (const auto& it : m) n += it.Value == QString::number(it.Key / 16);
    EXPECT_EQ(n, int32_t(fenetre));
}

TEST(THashMap, RotationDesCles)
{
    Rotation<TEqualityComparer<uint32_t>>();
    Rotation<TMemeHachage>();
}

// Many keys over many groups, with copies taken along the way: a copy keeps what it held
// whatever the original does after (additions, removals, rebuilds, reuse of freed slots).
TEST(THashMap, DifferentielGrandesTablesEtCopies)
{
    std::mt19937 alea(99);
    THashMap<uint32_t, QString> m;
    std::unordered_map<uint32_t, QString> r;
    std::vector<std::pair<THashMap<uint32_t, QString>, std::unordered_map<uint32_t, QString>>> copies;
    for (int op = 0; op < 120000; ++op) {
        const uint32_t k = alea() % 30000;
        switch (alea() % 8) {
        case 0:
        case 1:
        case 2:
            EXPECT_EQ(m.TryAdd(k, QString::number(op)), r.emplace(k, QString::number(op)).second);
            break;
        case 3:
            m.AddOrSetValue(k, QString::number(op));
            r[k] = QString::number(op);
            break;
        case 4:
        case 5:
            EXPECT_EQ(m.Remove(k), r.erase(k) == 1);
            break;
        case 6: {
            const auto it = r.find(k);
            EXPECT_EQ(m.ExtractValue(k), it == r.end() ? QString() : it->second);
            if (it != r.end()) r.erase(it);
            break;
        }
        case 7: {
            const QString* v = m.Trouver(k);
            const auto it = r.find(k);
            ASSERT_EQ(v != nullptr, it != r.end()) << op;
            if (v) {
                EXPECT_EQ(*v, it->second);
            }
            break;
        }
        }
        if (op % 12000 == 0) copies.emplace_back(m, r);
    }
    copies.emplace_back(m, r);
    for (const auto& [copie, attendu] : copies) {
        ASSERT_EQ(copie.Count(), int32_t(attendu.size()));
        std::unordered_map<uint32_t, QString> vus;
        for (const auto& it : copie) EXPECT_TRUE(vus.emplace(it.Key, it.Value).second) << it.Key;
        EXPECT_EQ(vus, attendu);
        for (uint32_t k = 0; k < 30000; k += 7) EXPECT_EQ(copie.ContainsKey(k), attendu.count(k) == 1) << k;
    }
    // Trimmed to the count, then filled again.
    m.TrimExcess();
    EXPECT_GT(m.GrowThreshold(), m.Count());
    EXPECT_LE(m.GrowThreshold() / 2, m.Count());
    for (const auto& [k, v] : r) ASSERT_EQ(m.GetItem(k), v) << k;
}

TEST(THashMap, CopieSurEcriture)
{
    THashMap<QString, uint32_t> a;
    a.Add(QStringLiteral("un"), 1);
    a.Add(QStringLiteral("deux"), 2);
    THashMap<QString, uint32_t> b = a;
    b.AddOrSetValue(QStringLiteral("un"), 11);
    b.Add(QStringLiteral("trois"), 3);
    b.Remove(QStringLiteral("deux"));
    EXPECT_EQ(a.GetItem(QStringLiteral("un")), 1u);
    EXPECT_EQ(a.GetItem(QStringLiteral("deux")), 2u);
    EXPECT_FALSE(a.ContainsKey(QStringLiteral("trois")));
    EXPECT_EQ(b.GetItem(QStringLiteral("un")), 11u);

    // A walk sees the pairs as they were when it began.
    int32_t n = 0;
    for (const auto& it : a) {
        a.AddOrSetValue(it.Key + QStringLiteral("!"), 0);
        ++n;
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(a.Count(), 4);
    const auto cles = b.Keys();
    EXPECT_EQ(cles.Count(), 2);
    int32_t m = 0;
    for (const QString& k : cles) m += b.ContainsKey(k);
    EXPECT_EQ(m, 2);
}

TEST(THashMap, ClesGuidEtClasses)
{
    THashMap<TGUID, uint32_t> g;
    const TGUID a = TGUID::Parse("{236458AE-F0C9-41F0-B0FF-8ABF9ED6B0E2}");
    const TGUID b = TGUID::Parse("{44B5EEF8-E09E-4EC9-BEFB-D4F22BDC7FA6}");
    g.Add(a, 1);
    g.Add(b, 2);
    EXPECT_EQ(g.GetItem(TGUID::Parse("{236458AE-F0C9-41F0-B0FF-8ABF9ED6B0E2}")), 1u);
    THashMap<TClass, TObject*> c;
    c.Add(TObject::StaticClass(), nullptr);
    EXPECT_TRUE(c.ContainsKey(TObject::StaticClass()));
}

TEST(THashSet, CreationEtAjouts)
{
    const uint32_t run[] = {4, 1, 4, 9, 1};
    THashSet<uint32_t> s(run);
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Capacity(), 8);   // for 5 + 2 elements
    EXPECT_TRUE(s.Contains(9));
    EXPECT_FALSE(s.Add(9));
    EXPECT_TRUE(s.Add(10));
    EXPECT_TRUE(s.Remove(4));
    EXPECT_FALSE(s.Contains(4));
    THashSet<uint32_t> t = s;
    t.Add(99);
    EXPECT_FALSE(s.Contains(99));
    s.Clear();
    EXPECT_EQ(s.Capacity(), 0);
    EXPECT_EQ(THashSet<uint32_t>::CreateWithCapacity(20).Capacity(), 32);
}

TEST(THashMap, DifferentielAvecUnorderedMap)
{
    std::mt19937 alea(1234);
    for (int tour = 0; tour < 20; ++tour) {
        THashMap<uint32_t, uint32_t> m;
        std::unordered_map<uint32_t, uint32_t> r;
        THashSet<uint32_t> s;
        std::unordered_set<uint32_t> rs;
        const uint32_t domaine = 50 + alea() % 2000;
        for (int op = 0; op < 3000; ++op) {
            const uint32_t k = (alea() % domaine) * 1024;   // keys that share their low bits
            const uint32_t v = alea();
            switch (alea() % 6) {
            case 0:
                EXPECT_EQ(m.TryAdd(k, v), r.emplace(k, v).second);
                break;
            case 1:
                m.AddOrSetValue(k, v);
                r[k] = v;
                break;
            case 2:
                EXPECT_EQ(m.Remove(k), r.erase(k) == 1);
                break;
            case 3: {
                uint32_t x = 0;
                const auto it = r.find(k);
                EXPECT_EQ(m.TryGetValue(k, x), it != r.end());
                EXPECT_EQ(x, it == r.end() ? 0u : it->second);
                break;
            }
            case 4:
                EXPECT_EQ(s.Add(k), rs.insert(k).second);
                break;
            case 5:
                EXPECT_EQ(s.Remove(k), rs.erase(k) == 1);
                break;
            }
        }
        ASSERT_EQ(m.Count(), int32_t(r.size()));
        std::unordered_map<uint32_t, uint32_t> vus;
        for (const auto& it : m) vus.emplace(it.Key, it.Value);
        EXPECT_EQ(vus, r);
        std::unordered_set<uint32_t> vusS;
        for (uint32_t k : s) vusS.insert(k);
        EXPECT_EQ(vusS, rs);
        EXPECT_LE(m.Count(), m.GrowThreshold());
    }
}

} // namespace
