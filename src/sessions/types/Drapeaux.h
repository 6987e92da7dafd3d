#pragma once
// The flag of the country an installation is distributed for: the name of its picture among
// the program's PNG resources, and whether it is shown at all (not for France).
#include "serialisation/types/PaysDistribution.h"
#include <QString>

// "flag" followed by the country's two-letter code ("flagUS").
QString NomImageDrapeau(TypePaysDistribution APays);
bool AvecDrapeau(TypePaysDistribution APays);
