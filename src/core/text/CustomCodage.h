#pragma once
// Random strings drawn from character classes, and the check of a string against a
// composition policy (password rules of the security settings, generated passwords).
#include "core/EnumSet.h"
#include <QString>
#include <array>
#include <cstdint>
#include <span>

VW_ENUM(TypeClasseCaracteres, uint8_t, ccChiffres, ccLettres, ccMinuscules, ccMajuscules, ccSpeciaux);
using TypeClassesCaracteres = EnumSet<TypeClasseCaracteres>;   // one byte, bit n = class n
// Per-class counts, -1 meaning no limit.
using TypeOccurencesClasses = std::array<int32_t, 5>;
constexpr TypeOccurencesClasses OccurencesSansLimite = {-1, -1, -1, -1, -1};

class TCustomCodage
{
public:
    // Draws from the system's cryptographic random source. Without mandatory classes the
    // characters come from the pool of APossibles (AOccurencesMax unused); with them, each
    // mandatory class gets at least one character and generation may end early when no
    // mandatory class can give any more. Raises EArgumentException when nothing can be drawn
    // (no class possible, or more distinct characters asked than the pool holds).
    static QString GetRandomString(int32_t ANombreCaracteres, bool ASansRepetition, TypeClassesCaracteres APossibles,
                                   TypeClassesCaracteres AObligatoires,
                                   const TypeOccurencesClasses& AOccurencesMax = OccurencesSansLimite);

    // True when no error was found. A class is missing when it is mandatory and absent, or when
    // its minimum in AOccurencesMin (other than -1) is above its count.
    static bool VerifierString(const QString& AString, int32_t ANbCaracteresMin, bool ASansRepetition,
                               TypeClassesCaracteres AObligatoires, std::span<const QString> AChainesInterdites,
                               const TypeOccurencesClasses& AOccurencesMin, TypeClassesCaracteres& AErrTypesManquants,
                               bool& AErrTropCourt, bool& AErrRepetitions, bool& AErrChaines);
};
