// TEMPLATE_MAPPING<K,V>: key and value orders, reverse walks, slot reuse,
// copy on write, the string-to-numbers instance, and a differential check against std::map.
#include "core/containers/Mapping.h"
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

namespace {

// Takes the iterator by value, so it is drained and then destroyed here. GetCurrent returns a
// reference into the iterator's arrays, hence the decayed element type: the vector holds copies
// that outlive it.
template <typename It>
auto Parcourir(std::unique_ptr<It> AIt)
{
    std::vector<std::decay_t<decltype(AIt->GetCurrent())>> r;
    while (AIt->MoveNext()) r.push_back(AIt->GetCurrent());
    return r;
}

TEST(Mapping, OrdresEtParcours)
{
    TMappingCardinalString m(true);
    // Inserted out of order so that slot order (3, 1, 2), key order (1, 2, 3) and value order
    // (a=2, c=3, z=1) all differ, and a walk over the wrong index cannot pass.
    m.SetValue(3, QStringLiteral("c"));
    m.SetValue(1, QStringLiteral("z"));
    m.SetValue(2, QStringLiteral("a"));
    EXPECT_EQ(m.Count(), 3);
    struct Cas { bool parValeur; bool inverse; std::vector<uint32_t> cles; };
    const Cas cas[] = {
        {false, false, {1, 2, 3}},
        {false, true, {3, 2, 1}},
        {true, false, {2, 3, 1}},
        {true, true, {1, 3, 2}},
    };
    for (const Cas& c : cas) EXPECT_EQ(Parcourir(m.Keys(c.parValeur, c.inverse)), c.cles) << c.parValeur << c.inverse;
    EXPECT_EQ(Parcourir(m.Values(true)), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("z")}));

    // Without the value index, value order falls back to key order.
    TMappingCardinalString sans;
    // By value these would list 2 then 1, so getting 1, 2 shows that the key index was used.
    sans.SetValue(2, QStringLiteral("a"));
    sans.SetValue(1, QStringLiteral("b"));
    EXPECT_EQ(Parcourir(sans.Keys(true)), (std::vector<uint32_t>{1, 2}));

    // With no pairs the start position already equals the limit, -1 forwards and 0 backwards, so
    // the first MoveNext is false.
    TMappingCardinalString vide;
    EXPECT_TRUE(Parcourir(vide.Keys()).empty());
    EXPECT_TRUE(Parcourir(vide.Keys(false, true)).empty());

    std::vector<uint32_t> parBoucle;
    const auto iterateur = m.Keys(false, true);   // the caller owns the iterator: keep it for the loop
    // Building the cursor in begin() already makes the first MoveNext, so the loop starts on key
    // 3. The position lives in the iterator, which therefore serves for one pass.
    for (uint32_t k : *iterateur) parBoucle.push_back(k);
    EXPECT_EQ(parBoucle, (std::vector<uint32_t>{3, 2, 1}));
}

TEST(Mapping, RemplacementAvecIndexDesValeurs)
{
    TMappingCardinalString m(true);
    m.SetValue(1, QStringLiteral("b"));
    m.SetValue(2, QStringLiteral("c"));
    // Moves key 1 behind key 2 in the value index: b(1), c(2) becomes c(2), d(1).
    m.SetValue(1, QStringLiteral("d"));
    EXPECT_EQ(m.GetValue(1), QStringLiteral("d"));
    EXPECT_EQ(Parcourir(m.Keys(true)), (std::vector<uint32_t>{2, 1}));
    EXPECT_EQ(m.GetValue(9), QString());
    EXPECT_FALSE(m.HasKey(9));
    uint32_t k = 0;
    EXPECT_TRUE(m.HasValue(QStringLiteral("c"), k));
    EXPECT_EQ(k, 2u);
    EXPECT_FALSE(m.HasValue(QStringLiteral("b")));
    EXPECT_EQ(m.KeyOfIndex(1), 2u);
    EXPECT_EQ(m.ValueOfIndex(0), QStringLiteral("d"));
    EXPECT_EQ(m.IndexOf(2), 1);
    // Two pairs remain because the replacement added none, so position 2 is the first one out of
    // range.
    EXPECT_THROW(m.KeyOfIndex(2), ERangeError);
}

TEST(Mapping, ChainesParUnitesDeCode)
{
    TEMPLATE_MAPPING<QString, uint32_t> m;
    for (const char16_t* s : {u"b", u"B", u"é", u"e", u"\U00010000", u"\uFFFF"}) m.SetValue(QString::fromUtf16(s), 1);
    // Code units, no locale: "B" < "b" < "e" < "é" < U+10000 (D800 DC00) < U+FFFF.
    EXPECT_EQ(Parcourir(m.Keys()), (std::vector<QString>{QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("e"),
                                                         QStringLiteral("é"), QString::fromUtf16(u"\U00010000"),
                                                         QString::fromUtf16(u"\uFFFF")}));
}

TEST(Mapping, CopieEtParcoursInstantane)
{
    TMappingCardinalString a;
    a.SetValue(1, QStringLiteral("un"));
    // Shares a's arrays; the first write to b must copy them, otherwise "uno" would show in a.
    TMappingCardinalString b = a;
    b.SetValue(1, QStringLiteral("uno"));
    b.SetValue(2, QStringLiteral("dos"));
    EXPECT_EQ(a.GetValue(1), QStringLiteral("un"));
    EXPECT_EQ(a.Count(), 1);
    // The iterator keeps its own handles on the index and the slots. Deleting key 1 frees slot 0,
    // which key 0 then reuses, so writing in place would make this walk see 0, 2 instead of 1, 2.
    auto it = b.Keys();
    b.DelKey(1);
    b.SetValue(0, QStringLiteral("cero"));
    std::vector<uint32_t> vus;
    while (it->MoveNext()) vus.push_back(it->GetCurrent());
    EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2}));
}

TEST(Mapping, ChaineVersListeDeCardinaux)
{
    TMappingStringListeCardinal m(true);
    m.AddTo(QStringLiteral("x"), 5);
    // Appends without sorting: the list of x is now 5, 3.
    m.AddTo(QStringLiteral("x"), 3);
    m.AddTo(QStringLiteral("y"), 1);
    EXPECT_EQ(m.GetItems(QStringLiteral("x")).Count(), 2);
    EXPECT_TRUE(m.Contains(QStringLiteral("x"), 3));
    // Values ordered by their count first: y (1 element) before x (2).
    EXPECT_EQ(Parcourir(m.Keys(true)), (std::vector<QString>{QStringLiteral("y"), QStringLiteral("x")}));
    const TypeListe<uint32_t> avant = m.GetValue(QStringLiteral("x"));
    m.AddTo(QStringLiteral("x"), 9);
    EXPECT_EQ(avant.Count(), 2);   // the stored list was copied, not changed in place
    // The list of y held a single number, so removing it takes the whole pair away.
    EXPECT_TRUE(m.RemoveOf(QStringLiteral("y"), 1));
    EXPECT_FALSE(m.HasKey(QStringLiteral("y")));
    EXPECT_FALSE(m.RemoveOf(QStringLiteral("x"), 42));
}

TEST(Mapping, DifferentielAvecStdMap)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 alea(99);
    for (int tour = 0; tour < 20; ++tour) {
        // Even rounds keep the value index and odd rounds do not, so both paths of replacing and
        // removing are run.
        TEMPLATE_MAPPING<uint32_t, uint32_t> m(tour % 2 == 0);
        std::map<uint32_t, uint32_t> r;
        for (int op = 0; op < 500; ++op) {
            // Narrow ranges over 500 operations force replaced keys, reused slots and values
            // shared by several keys.
            const uint32_t k = alea() % 60, v = alea() % 20;
            switch (alea() % 4) {
            case 0:
            case 1:
                m.SetValue(k, v);
                r[k] = v;
                break;
            case 2:
                EXPECT_EQ(m.DelKey(k), r.erase(k) == 1);
                break;
            case 3:
                // The count is tested first because r[k] would insert a missing key and spoil the
                // later comparison of keys.
                EXPECT_EQ(m.GetValue(k), r.count(k) ? r[k] : 0u);
                break;
            }
        }
        std::vector<uint32_t> cles;
        for (const auto& [k, v] : r) cles.push_back(k);
        ASSERT_EQ(Parcourir(m.Keys()), cles);
        if (m.AvecLookupInverse()) {
            std::vector<std::pair<uint32_t, uint32_t>> parValeur;
            // Swapped to (value, key) so that the sort breaks ties by key, as the value index
            // does: 1→5, 2→3, 4→3 gives keys 2, 4, 1.
            for (const auto& [k, v] : r) parValeur.emplace_back(v, k);
            std::sort(parValeur.begin(), parValeur.end());
            std::vector<uint32_t> attendu;
            for (const auto& p : parValeur) attendu.push_back(p.second);
            EXPECT_EQ(Parcourir(m.Keys(true)), attendu);
        }
    }
}

} // namespace
