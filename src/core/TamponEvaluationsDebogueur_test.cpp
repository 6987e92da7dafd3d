/*
 * Stores two texts and checks their keys, their quoted lengths and the special key 0, then that a
 * key not handed out raises.
 */
#include "core/TamponEvaluationsDebogueur.h"
#include "core/Exception.h"
#include <gtest/gtest.h>

TEST(TamponEvaluationsDebogueur, TextesParCle)
{
    EXPECT_EQ(TTamponEvaluationsDebogueur::AjouterEvaluation(QString()), 0u);
    EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(0), QString());
    const uint32_t a = TTamponEvaluationsDebogueur::AjouterEvaluation(QStringLiteral("l'été"));
    const uint32_t b = TTamponEvaluationsDebogueur::AjouterEvaluation(QStringLiteral("x"));
    EXPECT_NE(a, 0u);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(a), QStringLiteral("l'été"));
    EXPECT_EQ(TTamponEvaluationsDebogueur::TailleEvaluation(a), 8u);   // 'l''été'
    // Key 0 reads as an empty text, which leaves just the two outer quotes.
    EXPECT_EQ(TTamponEvaluationsDebogueur::TailleEvaluation(0), 2u);
    EXPECT_THROW(TTamponEvaluationsDebogueur::GetEvaluation(b + 100), Exception);
}
