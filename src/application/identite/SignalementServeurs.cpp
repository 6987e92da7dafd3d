#include "application/identite/SignalementServeurs.h"
#include "core/Format.h"

QString NomBaseTubeSignalement(IInformationApplication* AInformationApplication)
{
    const TypeVersion v(AInformationApplication->GetVersion(), 4);
    return Format(QStringLiteral("\\\\.\\pipe\\VelloriaWorks\\%s\\%s\\%s\\%u.%u.%u.%u"),
                  AInformationApplication->GetNom(), AInformationApplication->GetCodeGenre(),
                  NomPaysDistribution(AInformationApplication->GetPaysDistribution()), v.Numeros[0], v.Numeros[1],
                  v.Numeros[2], v.Numeros[3]);
}
