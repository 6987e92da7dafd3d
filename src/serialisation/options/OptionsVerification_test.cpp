#include "serialisation/options/OptionsVerification.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

TEST(OptionsVerification, RapportsParNom)
{
    const RefPtr<IOptionsVerification> sans = CreerOptionsVerification(0x05, {});
    EXPECT_EQ(sans->GetOptions(), 0x05);
    EXPECT_TRUE(sans->GetRapports().isEmpty());
    EXPECT_FALSE(sans->GetRapport("index"));
    EXPECT_FALSE(sans->GetIndicateur());
    sans->SetIndicateur(true);
    EXPECT_TRUE(sans->GetIndicateur());

    const RefPtr<TRapportVerification> index(NewObject<TRapportVerification>("index"));
    const RefPtr<TRapportVerification> liens(NewObject<TRapportVerification>("liens"));
    const RefPtr<IOptionsVerification> avec = CreerOptionsVerification(0x01, {index, liens});
    EXPECT_EQ(avec->GetOptions(), 0x09);
    EXPECT_EQ(avec->GetRapports().size(), 2);
    EXPECT_EQ(avec->GetRapport("liens").Get(), liens.Get());
    EXPECT_EQ(MessageDe([&] { avec->GetRapport("Liens"); }), "EListError: Élément introuvable");

    const RefPtr<TRapportVerification> double_(NewObject<TRapportVerification>("index"));
    EXPECT_EQ(MessageDe([&] { CreerOptionsVerification(0, {index, double_}); }), "EListError: Doublons non autorisés");
}
