#pragma once
// Constants of the base file: its version, its block names, the marker before the key block and
// the products that the old writer block names.
#include "security/ConstantesSecurite.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include <QByteArray>
#include <QString>
#include <array>

namespace ConstantesBase {

inline constexpr uint8_t VersionFichier = 1;
inline constexpr uint8_t SousVersionFichier = 6;

inline const QString BlocParametres = QStringLiteral("PARAM");
inline const QString BlocDonnee = QStringLiteral("DATA");
inline const QString BlocCommande = QStringLiteral("CMD");
// The frame of one appended batch of CMD blocks: the string "LOT", the Int32 size of the
// blocks that follow and the UInt32 check value (zlib's crc32) of their bytes.
inline const QString BlocLotCommandes = QStringLiteral("LOT");
inline constexpr int64_t TailleEnteteLotCommandes = 15;

// The 16 bytes between the base header and the key block: the base cipher's marker, which
// also finds the key block in a stream.
inline QByteArray MarqueurBlocChiffrement()
{
    return ConstantesSecurite::CanaryChiffrement.ToBytes();
}

// Size of the base header as stored, and of its identifier (length byte, then the characters).
inline constexpr int32_t TailleEnteteNetBase = 48;
inline constexpr int32_t LongueurMaxIdentifiantBase = 38;
// The old writer block: a short string of 256 bytes, then 4 numbers.
inline constexpr int32_t TailleBlocEcrivainAncien = 256;

// The products that the old writer block names (compared without regard to case); any other
// name is PVW_NONASSIGNE.
struct TypeProduitAncien
{
    const char* Nom;
    TypeProduitVelloriaWorks Produit;
};
inline constexpr std::array<TypeProduitAncien, 5> ProduitsAnciens{{
    {"OKT", TypeProduitVelloriaWorks::PVW_OKT},
    {"SCRIVO", TypeProduitVelloriaWorks::PVW_SCRIVO},
    {"MERIDAL", TypeProduitVelloriaWorks::PVW_MD},
    {"ApplicationCSTest", TypeProduitVelloriaWorks::PVW_CSTEST},
    {"CLIENTSERVEURTEST", TypeProduitVelloriaWorks::PVW_CSTEST},
}};

inline TypeProduitVelloriaWorks ProduitDepuisNomAncien(const QString& ANom)
{
    for (const auto& p : ProduitsAnciens)
        if (ANom.compare(QLatin1String(p.Nom), Qt::CaseInsensitive) == 0) return p.Produit;
    return TypeProduitVelloriaWorks::PVW_NONASSIGNE;
}

} // namespace ConstantesBase
