#include "core/EnumSet.h"
#include "core/TypeInfo.h"
#include <gtest/gtest.h>

namespace {

VW_ENUM(TypeCouleurTI, uint8_t, coRouge, coVert, coBleu);
VW_ENUM(TypeDecale, int16_t, dTrois = 3, dQuatre, dCinq, );   // first value given, trailing comma

class TPorteur
{
public:
    VW_ENUM_MEMBRE(TypeEtat, uint32_t, etArret, etMarche);
};

struct TSansTypeInfo {};

} // namespace

TEST(TypeInfo, EnumerationNamesAndRange)
{
    static_assert(TraitsEnum<TypeCouleurTI>::Nombre == 3 && TraitsEnum<TypeCouleurTI>::Max == 2);
    static_assert(TraitsEnum<TypeDecale>::Min == 3 && TraitsEnum<TypeDecale>::Max == 5);
    static_assert(int(TypeDecale::dCinq) == 5);   // the compiler and the names agree
    static_assert(TraitsEnum<TPorteur::TypeEtat>::Nombre == 2);

    EXPECT_EQ(NomValeur(TypeCouleurTI::coBleu), "coBleu");
    EXPECT_EQ(NomValeur(TypeDecale::dTrois), "dTrois");
    EXPECT_EQ(NomValeur(TPorteur::TypeEtat::etMarche), "etMarche");
    EXPECT_EQ(NomValeur(static_cast<TypeCouleurTI>(7)), "");

    TypeDecale d{};
    EXPECT_TRUE(ValeurParNom(QStringLiteral("DQUATRE"), d));   // without case
    EXPECT_EQ(d, TypeDecale::dQuatre);
    EXPECT_FALSE(ValeurParNom(QStringLiteral("dSix"), d));
    EXPECT_EQ(d, TypeDecale::dQuatre);
    EXPECT_EQ(NomValeur(TTypeKind::tkFloat), "tkFloat");
}

TEST(TypeInfo, KindsOfTypes)
{
    struct Cas { const TTypeInfo* info; TTypeKind kind; const char* nom; };
    const Cas cas[] = {
        {TypeInfo<bool>(), TTypeKind::tkEnumeration, "Boolean"},
        {TypeInfo<int8_t>(), TTypeKind::tkInteger, "ShortInt"},
        {TypeInfo<uint16_t>(), TTypeKind::tkInteger, "Word"},
        {TypeInfo<uint32_t>(), TTypeKind::tkInteger, "Cardinal"},
        {TypeInfo<int64_t>(), TTypeKind::tkInt64, "Int64"},
        {TypeInfo<uint64_t>(), TTypeKind::tkInt64, "UInt64"},
        {TypeInfo<float>(), TTypeKind::tkFloat, "Single"},
        {TypeInfo<long double>(), TTypeKind::tkFloat, "Extended"},
        {TypeInfo<QString>(), TTypeKind::tkUString, "string"},
        {TypeInfo<TypeDecale>(), TTypeKind::tkEnumeration, "TypeDecale"},
        {TypeInfo<EnumSet<TypeCouleurTI>>(), TTypeKind::tkSet, "set of TypeCouleurTI"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.info->Kind, c.kind) << c.nom;
        EXPECT_STREQ(c.info->Nom, c.nom);
    }
    EXPECT_EQ(TypeInfo<TypeDecale>()->OrdType, TOrdType::otSWord);
    EXPECT_EQ(TypeInfo<TPorteur::TypeEtat>()->OrdType, TOrdType::otULong);
    EXPECT_EQ(TypeInfo<uint64_t>()->MinValue, 0);
    EXPECT_EQ(TypeInfo<EnumSet<TypeCouleurTI>>()->CompType, TypeInfo<TypeCouleurTI>());

    const TTypeInfo* t = TypeInfo<QList<TypeCouleurTI>>();
    EXPECT_EQ(t->Kind, TTypeKind::tkDynArray);
    EXPECT_EQ(t->ElType, TypeInfo<TypeCouleurTI>());
    QList<TypeCouleurTI> l;
    t->Tableau->Redimensionner(&l, 2);
    *static_cast<TypeCouleurTI*>(t->Tableau->Element(&l, 1)) = TypeCouleurTI::coVert;
    EXPECT_EQ(t->Tableau->Longueur(&l), 2);
    EXPECT_EQ(l[1], TypeCouleurTI::coVert);

    EXPECT_EQ(TypeInfo<std::vector<TSansTypeInfo>>()->ElType, nullptr);
    EXPECT_TRUE(QString::fromUtf8(TypeInfo<std::vector<TSansTypeInfo>>()->Nom).contains("TSansTypeInfo"));
}

TEST(TypeInfo, OrdinalsByWidth)
{
    const uint8_t octets[4] = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(LireOrdinal(octets, TOrdType::otSByte), -2);
    EXPECT_EQ(LireOrdinal(octets, TOrdType::otUByte), 254);
    EXPECT_EQ(LireOrdinal(octets, TOrdType::otUWord), 0xFFFE);
    EXPECT_EQ(LireOrdinal(octets, TOrdType::otULong), 0xFFFFFFFEll);
    uint8_t v[4] = {9, 9, 9, 9};
    EcrireOrdinal(v, TOrdType::otSWord, 0x0102);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 9);   // nothing past the width
}
