#pragma once
// The ten typed parameters, one per basic value type, each with its typed interface.
#include "serialisation/types/CustomMethodes.h"
#include "serialisation/parametres/CustomParametre.h"

VW_INTERFACE_PARAMETRE(IParametreBooleen, bool, "{BB724B66-4DB2-412F-97E0-C83D40888493}");
VW_INTERFACE_PARAMETRE(IParametreByte, uint8_t, "{E4119604-CC4E-43F0-B233-9416EAFD138F}");
VW_INTERFACE_PARAMETRE(IParametreBytes, QByteArray, "{60F1DA2A-91F1-40FF-AB3C-C28EB53E8267}");
VW_INTERFACE_PARAMETRE(IParametreCardinal, uint32_t, "{3876637E-0BD0-4A5F-89D1-E4C5525CB419}");
VW_INTERFACE_PARAMETRE(IParametreDateTime, TDateTime, "{4BE75FF8-C12C-42F6-83D8-71A45509477F}");
VW_INTERFACE_PARAMETRE(IParametreDouble, double, "{5D8B95CA-9F89-477D-84F2-416E4BBA9F0E}");
VW_INTERFACE_PARAMETRE(IParametreInt64, int64_t, "{5B2A8738-BB69-4192-A5CF-2179D99F5F71}");
VW_INTERFACE_PARAMETRE(IParametreInteger, int32_t, "{F90C7656-A512-40A2-928E-3ECD57D22DBF}");
VW_INTERFACE_PARAMETRE(IParametreIntegerDynArray, QList<int32_t>, "{B932B854-AE5E-47B2-90A3-0EE48ED04DD3}");
VW_INTERFACE_PARAMETRE(IParametreString, QString, "{6D8697E6-0023-4FFE-B7F1-DEFE28B0A871}");

#define VW_PARAMETRE_TYPE(Name, Interface, Table)                    \
    class Name : public TParametreType<Interface, Table>             \
    {                                                                \
        VW_OBJET_SERIALISABLE(Name, TCustomParametre)                \
    }

VW_PARAMETRE_TYPE(TParametreBooleen, IParametreBooleen, TMethodesBooleen);
VW_PARAMETRE_TYPE(TParametreByte, IParametreByte, TMethodesByte);
VW_PARAMETRE_TYPE(TParametreBytes, IParametreBytes, TMethodesBytes);
VW_PARAMETRE_TYPE(TParametreCardinal, IParametreCardinal, TMethodesCardinal);
VW_PARAMETRE_TYPE(TParametreDateTime, IParametreDateTime, TMethodesDateTime);
VW_PARAMETRE_TYPE(TParametreDouble, IParametreDouble, TMethodesDouble);
VW_PARAMETRE_TYPE(TParametreInt64, IParametreInt64, TMethodesInt64);
VW_PARAMETRE_TYPE(TParametreInteger, IParametreInteger, TMethodesInteger);
VW_PARAMETRE_TYPE(TParametreIntegerDynArray, IParametreIntegerDynArray, TMethodesIntegerDynArray);
VW_PARAMETRE_TYPE(TParametreString, IParametreString, TMethodesString);

#undef VW_PARAMETRE_TYPE

// A new parameter holding the value under the name; its release flag is false.
RefPtr<IParametreBooleen> CreerParametreBooleen(bool AValeur, const QString& ANom);
RefPtr<IParametreCardinal> CreerParametreCardinal(uint32_t AValeur, const QString& ANom);
RefPtr<IParametreInteger> CreerParametreInteger(int32_t AValeur, const QString& ANom);
