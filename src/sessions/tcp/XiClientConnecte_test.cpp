// The connected-clients table: its unique connection order and its lookups.
#include "sessions/tcp/XiClientConnecte.h"
#include <gtest/gtest.h>

namespace {

TypeClientIP Client(int32_t AIdent, int32_t AParent, int32_t AServeur = 0)
{
    TypeClientIP c;
    c.IdentConnexion = AIdent;
    c.IdentConnexionParent = AParent;
    c.IdentConnexionServeur = AServeur;
    c.ConnexionDirecte = AIdent == AParent;
    return c;
}

} // namespace

TEST(XiClientConnecte, LookupsAndChildren)
{
    std::unique_ptr<TXiClientConnecte, FreeObjectDeleter> t(NewObject<TXiClientConnecte>());
    ASSERT_NE(t->Creer(Client(5, 5)), 0u);   // a relay names itself as its parent
    ASSERT_NE(t->Creer(Client(7, 5, 100)), 0u);
    ASSERT_NE(t->Creer(Client(-2, 5, 101)), 0u);   // ids compare unsigned: after 7
    ASSERT_NE(t->Creer(Client(9, 8)), 0u);
    EXPECT_EQ(t->Creer(Client(7, 1)), 0u);   // one row per connection id

    uint32_t n = 0;
    TypeClientIP c;
    ASSERT_TRUE(t->TrouverParIdent(7, n, c));
    EXPECT_EQ(c.IdentConnexionServeur, 100);
    ASSERT_TRUE(t->TrouverParRelais(101, n, c));
    EXPECT_EQ(c.IdentConnexion, -2);
    c.NomCanal = QStringLiteral("x");
    EXPECT_FALSE(t->TrouverParRelais(555, n, c));
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(c.NomCanal.isEmpty());

    QList<int32_t> enfants;
    for (const uint32_t e : t->NumerosEnfants(5)) enfants.append(t->GetArticle(e).IdentConnexion);
    EXPECT_EQ(enfants, (QList<int32_t>{7, -2}));
    EXPECT_TRUE(t->NumerosEnfants(9).isEmpty());
}
