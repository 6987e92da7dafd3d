#pragma once
// The update options of a program and their parameters, as the update service and the
// administered servers carry them, with their XML form in a parameter file.
#include "application/identite/Version.h"
#include "core/EnumSet.h"
#include "serialisation/invocation/DeclarationService.h"
#include "serialisation/xml/DOM.h"
#include <cstdint>

VW_ENUM(TypeOptionSvcMaj, uint8_t, osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion);
using TypeOptionsSvcMaj = EnumSet<TypeOptionSvcMaj>;
VW_ENUM(TypeNatureDelaiAvantMaj, uint8_t, ndmDelaiLong, ndmDelaiCourt);

struct TypeParamClientSvcMaj
{
    TypeOptionsSvcMaj OptionsMaj;
    int32_t HeureMaj = 0;   // minute of the day of the fixed-hour update
    bool MajDemarrage = false;

    // The element "TypeParamClientSvcMajV1" under ANoeud, made when missing.
    void SerialiserDansXml(TNoeudDOM ANoeud) const;
    // False, the record unchanged, without the element. An attribute that does not read raises
    // EConvertError and leaves the record as it was: every attribute is read before any is kept.
    bool DeserialiserDepuisXml(const TNoeudDOM& ANoeud);

    // The options and minute the service is told: none and 0 while automatic update is off.
    TypeOptionsSvcMaj OptionsEffectives() const;
    int32_t HeureEffective() const;

    friend bool operator==(const TypeParamClientSvcMaj& A, const TypeParamClientSvcMaj& B)
    {
        return A.OptionsMaj == B.OptionsMaj && A.HeureMaj == B.HeureMaj && A.MajDemarrage == B.MajDemarrage;
    }
};

// A version travels as its list of numbers.
template <>
struct TTraitsSerialisation<TypeVersion>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        using VwRecord = TypeVersion;
        TConstructeurRecord<VwRecord> constructeur;
        (VW_PP_POUR_CHAQUE_NOM(VW_RECORD_CHAMP, Numeros));
        return constructeur.Terminer();
    }
};

VW_RECORD_INVOCABLE(TypeParamClientSvcMaj, OptionsMaj, HeureMaj, MajDemarrage)
