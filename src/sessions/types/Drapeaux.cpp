/*
 * Builds a flag's picture name from the country code; every country but FRANCE shows one.
 */
#include "sessions/types/Drapeaux.h"
#include "application/identite/InformationApplication.h"

QString NomImageDrapeau(TypePaysDistribution APays)
{
    return QStringLiteral("flag") + CodePaysDistribution(APays);
}

bool AvecDrapeau(TypePaysDistribution APays)
{
    return APays != TypePaysDistribution::FRANCE;
}
