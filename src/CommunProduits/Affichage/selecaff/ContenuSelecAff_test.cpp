#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/tablesaff/TablesAffEssai_test.h"

#include <gtest/gtest.h>

// Every member compiles for a record type.
template class TContenuSelecAff<EssaiTablesAff::TypeLigneAff>;
