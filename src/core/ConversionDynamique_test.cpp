// The cast cache gives what dynamic_cast gives, whatever order the types come in and however
// many there are (more than the cache holds), failures included.
#include "core/ConversionDynamique.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct TBaseConversionEssai
{
    virtual ~TBaseConversionEssai() = default;
};
struct IConversionEssai
{
    virtual ~IConversionEssai() = default;
    virtual int Valeur() const = 0;
};
// The interface lies at another offset in each type.
template <int N>
struct TConversionEssai : virtual TBaseConversionEssai, virtual IConversionEssai
{
    char Rembourrage[N * 8 + 1] = {};
    int Valeur() const override { return N; }
};
struct TSansInterfaceEssai : virtual TBaseConversionEssai
{
};

template <int... N>
void Ajouter(std::vector<std::unique_ptr<TBaseConversionEssai>>& AObjets, std::integer_sequence<int, N...>)
{
    (AObjets.push_back(std::make_unique<TConversionEssai<N>>()), ...);
}

TEST(ConversionDynamique, GivesWhatDynamicCastGives)
{
    std::vector<std::unique_ptr<TBaseConversionEssai>> objets;
    Ajouter(objets, std::make_integer_sequence<int, 12>());
    objets.push_back(std::make_unique<TSansInterfaceEssai>());
    for (int tour = 0; tour < 3; ++tour)
        for (size_t k = 0; k < objets.size(); ++k) {
            // forwards, then from the end: each type misses and hits the cache in turn
            TBaseConversionEssai* o = objets[tour == 1 ? objets.size() - 1 - k : k].get();
            IConversionEssai* attendu = dynamic_cast<IConversionEssai*>(o);
            EXPECT_EQ(ConversionDynamique<IConversionEssai>(o), attendu) << tour << " " << k;
            EXPECT_EQ(ConversionDynamique<IConversionEssai>(o), attendu) << tour << " " << k;
            if (attendu) {
                EXPECT_EQ(ConversionDynamique<IConversionEssai>(o)->Valeur(), attendu->Valeur());
            }
        }
    EXPECT_EQ(ConversionDynamique<IConversionEssai>(static_cast<TBaseConversionEssai*>(nullptr)), nullptr);
}

} // namespace
