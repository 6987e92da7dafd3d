#include "sessions/delegation/DelegationAuthentificationAS.h"

void TParametresASDelegationAuthentification::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireGUID(FId);
    AFormateur->EcrireString(FNom);
    AFormateur->EcrireBoolean(FPremierIndicateur);
    AFormateur->EcrireBoolean(FSecondIndicateur);
    AFormateur->GetMethodesParametrees()->EcrireValeur(FModes);
    AFormateur->EcrireBuffer(FEspaces.Octets(), TypeOrdinauxEspaces::TailleStockage);
}

void TParametresASDelegationAuthentification::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FId = AFormateur->LireGUID();
    FNom = AFormateur->LireString();
    FPremierIndicateur = AFormateur->LireBoolean();
    FSecondIndicateur = AFormateur->LireBoolean();
    FModes = AFormateur->GetMethodesParametrees()->LireValeur<TypeModesDeLogin>();
    AFormateur->LireBuffer(FEspaces.Octets(), TypeOrdinauxEspaces::TailleStockage);
}

void TDelegationAuthentificationAS::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->GetMethodesParametrees()->EcrireValeur(FProtocole);
    AFormateur->GetMethodesParametrees()->EcrireValeur(FModes);
    AFormateur->EcrireBuffer(FEspaces.Octets(), TypeOrdinauxEspaces::TailleStockage);
    AFormateur->EcrireBoolean(FPremierIndicateur);
    AFormateur->EcrireBoolean(FSecondIndicateur);
    AFormateur->EcrireInteger(int32_t(FParametres.size()));
    for (const RefPtr<IParametresASDelegation>& p : FParametres) AFormateur->SerialiserInterface(p.Get(), AFormat);
}

void TDelegationAuthentificationAS::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FProtocole = AFormateur->GetMethodesParametrees()->LireValeur<TypeDelegationAuthentification>();
    FModes = AFormateur->GetMethodesParametrees()->LireValeur<TypeModesDeLogin>();
    AFormateur->LireBuffer(FEspaces.Octets(), TypeOrdinauxEspaces::TailleStockage);
    FPremierIndicateur = AFormateur->LireBoolean();
    FSecondIndicateur = AFormateur->LireBoolean();
    // each object is at least its class name's length
    const int32_t nombre = LireNombreElements(AFormateur, 4);
    FParametres.clear();
    LireElementsAnnonces(
        AFormateur, nombre, [&](int64_t ATaille) { FParametres.resize(ATaille); },
        [&](int64_t ADebut, int64_t AFin) {
            for (int64_t i = ADebut; i < AFin; ++i)
                FParametres[i] = AFormateur->DeserialiserInterfaceDe<IParametresASDelegation>(AFormat);
        });
}
