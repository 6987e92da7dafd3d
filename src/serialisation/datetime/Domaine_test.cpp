// Domains: their text form, their two views of the same bits, and their serialiser as the type
// declares it, through the binary formatter.
#include "serialisation/datetime/DateFormat.h"
#include "serialisation/datetime/Domaine.h"
#include "serialisation/BinaryFormatter.h"
#include <gtest/gtest.h>

namespace {

QByteArray Serialise(TypeDomaine ADomaine)
{
    TBinaryFormatter f;
    TAttributsType::De(&TTraitsRecord<TypeDomaine>::Description().Info)->DefaultSerializer(false, &ADomaine, &f);
    return static_cast<TMemoryStream*>(f.GetFlux())->Bytes();
}

TypeDomaine Relu(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux);
    TypeDomaine d;
    TAttributsType::De(&TTraitsRecord<TypeDomaine>::Description().Info)->DefaultSerializer(true, &d, &f);
    return d;
}

} // namespace

TEST(Domaine, SerialisationParLeTypeDeclare)
{
    const TAttributsType* attributs = TAttributsType::De(&TTraitsRecord<TypeDomaine>::Description().Info);
    ASSERT_TRUE(attributs && attributs->DefaultSerializer);
    TypeDomaine d;
    for (int c : {1, 2, 3, 9, 62}) d.Inclure(TypeNumeroCycle(c));
    // one 64-bit integer, little-endian, bit n for cycle n
    const QByteArray octets = Serialise(d);
    EXPECT_EQ(octets.toHex(), QByteArray("0e02000000000040"));
    const TypeDomaine r = Relu(octets);
    EXPECT_EQ(r.Valeur, d.Valeur);
    EXPECT_EQ(r.ToString(), QStringLiteral("[1..3,9,62]"));
    EXPECT_EQ(Relu(Serialise(TypeDomaine())).ToString(), QStringLiteral("[]"));
    // too short: the formatter's read error, not a value
    EXPECT_THROW(Relu(octets.left(5)), Exception);
}

TEST(Domaine, CyclesVueDesMemesBits)
{
    TypeDomaine d;
    d.Inclure(1);
    d.Inclure(62);
    d.Inclure(63);   // outside 1..62: ignored
    d.Inclure(0);
    EXPECT_EQ(d.Valeur, (uint64_t(1) << 1) | (uint64_t(1) << 62));
    TypeNumerosCycles c = d.Cycles();
    EXPECT_EQ(c.Valeurs(), (QList<int32_t>{1, 62}));
    c.Inclure(5).Exclure(62);
    d.SetCycles(c);
    EXPECT_EQ(d.ToString(), QStringLiteral("[1,5]"));
    // bits 0 and 63 of a value read from elsewhere are no cycles
    TypeDomaine lu;
    lu.Valeur = ~uint64_t(0);
    EXPECT_EQ(lu.Cycles().Valeurs().size(), 62);
    EXPECT_FALSE(lu.Cycles().Contient(0));
    EXPECT_EQ(lu.ToString(), QStringLiteral("[1..62]"));

    TypeJoursSemaine jours{0, 6};
    static_assert(sizeof(TypeJoursSemaine) == 1);
    EXPECT_EQ(jours.Octets()[0], 0x41);
    EXPECT_TRUE(jours.Contient(6));
    EXPECT_FALSE(jours.Inclure(7).Contient(7));
}
