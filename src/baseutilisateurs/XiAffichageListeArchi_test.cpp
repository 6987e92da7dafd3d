/*
 * Inserts rows out of date order, then reads them back by display position to check that the
 * newest comes first and that positions outside the table give an empty row.
 */
#include "baseutilisateurs/XiAffichageListeArchi.h"
#include <QDate>
#include <gtest/gtest.h>

namespace EssaiXiAffichageListeArchi {

TDateTime Date(int32_t AAnnee, int32_t AMois, int32_t AJour)
{
    // Days since 30 December 1899, so 3 January 2024 gives 45294.
    return double(QDate(1899, 12, 30).daysTo(QDate(AAnnee, AMois, AJour)));
}

TEST(XiAffichageListeArchi, LaPlusRecenteDAbord)
{
    std::unique_ptr<TXiAffichageListeArchi, FreeObjectDeleter> t(NewObject<TXiAffichageListeArchi>());
    for (const auto& [date, chemin] : {std::pair{Date(2024, 1, 3), "janvier"}, std::pair{Date(2024, 3, 1), "mars"},
                                       std::pair{Date(2024, 2, 15), "fevrier"}}) {
        TypeAffichageListeArchi r;
        r.DateArchi = date;
        r.CheminCompletBase = QString::fromLatin1(chemin);
        ASSERT_NE(t->Creer(r), 0u);
    }
    const auto ordre = [&] {
        QStringList l;
        for (int32_t i = 0; i < t->NbArticles(); ++i) l << t->ArticleAPosition(i).CheminCompletBase;
        return l;
    };
    EXPECT_EQ(ordre(), (QStringList{"mars", "fevrier", "janvier"}));
    TypeAffichageListeArchi ancienne;
    // Half a day is noon: 31 December 2023 is still older than the three dates above.
    ancienne.DateArchi = Date(2023, 12, 31) + 0.5;
    ancienne.CheminCompletBase = QStringLiteral("decembre");
    ASSERT_NE(t->Creer(ancienne), 0u);
    EXPECT_EQ(ordre(), (QStringList{"mars", "fevrier", "janvier", "decembre"}));
    // Four rows fill positions 0 to 3, so 4 is the first one past the end.
    EXPECT_TRUE(t->ArticleAPosition(4).CheminCompletBase.isEmpty());
    EXPECT_TRUE(t->ArticleAPosition(-1).CheminCompletBase.isEmpty());
}

} // namespace EssaiXiAffichageListeArchi
