#pragma once
// The small types a base file shares with the layers that open bases: how a base file is opened
// and the 4 bytes that start it.
#include "core/EnumSet.h"
#include <QList>
#include <cstdint>

VW_ENUM(TypeModeOuvertureFichier, uint8_t, GOF_Aucun, GOF_LectureSeule, GOF_LectureEcriture,
        GOF_LectureEcritureExclusive, GOF_LectureSeuleExclusive);
using TModeOuvertureFichierDynArray = QList<TypeModeOuvertureFichier>;

// The 4 first bytes of a base file.
struct TypeEnteteNetFichier
{
    uint16_t Signature = 0;
    uint8_t VersionFichier = 0;
    uint8_t SousVersionFichier = 0;
};
