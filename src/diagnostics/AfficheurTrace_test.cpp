// The trace displayers' base: what reaches the display, and with which previous text.
#include "application/AfficheurTrace.h"

#include <gtest/gtest.h>

namespace {

class TAfficheurReleve : public TAfficheurTrace
{
    VW_CLASS(TAfficheurReleve, TAfficheurTrace)
public:
    QStringList Vus;

protected:
    void Montrer(const QString& AEntete, const QString& ATexte, const QString& AAncienTexte, uint8_t AMode) override
    {
        Vus.append(QStringLiteral("%1|%2|%3|%4").arg(AEntete, ATexte, AAncienTexte).arg(AMode));
    }
};

} // namespace

TEST(AfficheurTrace, ChangementsSuspensionEtOubli)
{
    const RefPtr<TAfficheurReleve> a(NewObject<TAfficheurReleve>());
    a->Afficher("E", "un", "K", true, 1);      // first: no previous text
    a->Afficher("E", "un", "K", true, 1);      // unchanged: nothing
    a->Afficher("E", "deux", "K", true, 2);    // changed: the previous one
    a->Afficher("E", "deux", "K", false, 1);   // without the request: shown, no previous
    a->Afficher("E", "x", "L", true, 0);       // another key, mode 0 still reaches the display
    a->Suspendre();
    a->Afficher("E", "trois", "K", false, 1);  // suspended: nothing, not even recorded
    a->Reprendre();
    a->Afficher("E", "trois", "K", true, 1);   // the last recorded was "deux"
    a->Oublier("K");
    a->Afficher("E", "trois", "K", true, 1);   // forgotten: first again
    EXPECT_EQ(a->Vus, (QStringList{"E|un||1", "E|deux|un|2", "E|deux||1", "E|x||0", "E|trois|deux|1", "E|trois||1"}));
}
