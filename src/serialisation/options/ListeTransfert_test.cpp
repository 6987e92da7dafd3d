/*
 * Checks EstRequeteSelection on each of the four TypeRequete values, two expected true and two
 * expected false.
 */
#include "serialisation/options/ListeTransfert.h"
#include <gtest/gtest.h>

TEST(ListeTransfert, RequetesDeSelection)
{
    EXPECT_TRUE(EstRequeteSelection(TypeRequete::SelecVersOrig));
    EXPECT_TRUE(EstRequeteSelection(TypeRequete::SelecVersDest));
    EXPECT_FALSE(EstRequeteSelection(TypeRequete::ToutVersOrig));
    EXPECT_FALSE(EstRequeteSelection(TypeRequete::ToutVersDest));
}
