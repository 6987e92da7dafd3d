// The fixed-hour warnings on a clock the test moves: when each window warns, that each warns
// once, when a schedule is dropped, and what the same minute again changes.
#include "application/update/NotificateurMajProgrammee.h"
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using N = TypeNatureDelaiAvantMaj;

// One call the subscriber received. A cancellation fills only Annulee, so the other fields mean
// something only when it is false.
struct TNotification
{
    bool Annulee = false;
    int32_t Secondes = 0;
    N Nature = N::ndmDelaiLong;
    TypeVersion Version;
};

// Stands in for a real subscriber and keeps the calls in arrival order, so a test can check how
// many came and which came first.
class TAbonneNote : public TAvecInterfaces<TObjetInterfacable, IAbonneClientSvcMaj>
{
    VW_CLASS(TAbonneNote, TObjetInterfacable)
public:
    TAbonneNote() : inherited(true) {}
    void SurArretPourMaj() override {}
    void SurMajProgrammee(TypeProduitVelloriaWorks, TypeGenreApplicationVelloria, const QByteArray& AVersion,
                          int32_t ANbSecondesAvantMaj, uint8_t ANatureDelai) override
    {
        // The window comes as an ordinal and the version in its byte form; both are turned back
        // into their types here so that tests compare values.
        Notes.push_back({false, ANbSecondesAvantMaj, N(ANatureDelai), TypeVersion::DepuisOctets(AVersion)});
    }
    void SurMajAnnulee() override { Notes.push_back({true, 0, N::ndmDelaiLong, {}}); }
    std::vector<TNotification> Notes;
};

// Fixture whose clock moves only through Avancer. The notifier made by Creer calls back into the
// fixture through its two lambdas, so it must not outlive it; each test keeps it in a local.
class NotificateurMajProgrammee : public ::testing::Test
{
protected:
    // The local time and the tick move together.
    void Avancer(int64_t AMs) { Tick += AMs; }
    // Derived from the tick, so the two clocks cannot drift apart: after Regler(9:56:00) and
    // Avancer(10000) it gives 9:56:10.
    QDateTime Maintenant() const { return Origine.addMSecs(Tick - TickOrigine); }
    // Taking the current tick as the new origin makes the local time start exactly at AHeure, even
    // after an earlier loop case has moved the tick. UTC has no daylight saving, so the next day's
    // minute is exactly 24 hours away.
    void Regler(QTime AHeure) { Origine = QDateTime(QDate(2026, 12, 30), AHeure, QTimeZone::utc()); TickOrigine = Tick; }

    std::unique_ptr<TNotificateurMajProgrammee> Creer()
    {
        return std::make_unique<TNotificateurMajProgrammee>(
            Abonne.Get(), TNotificateurMajProgrammee::THorloges{[this] { return Tick; }, [this] { return Maintenant(); }});
    }
    void Programmer(TNotificateurMajProgrammee& ANotif, int32_t AMinute, TypeVersion AVersion = {2027, 1, 0, 3})
    {
        ANotif.SetProchaineMaj(TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
                               AVersion, AMinute);
    }

    int64_t Tick = 5000000;
    int64_t TickOrigine = 5000000;
    QDateTime Origine;
    RefPtr<TAbonneNote> Abonne{NewObject<TAbonneNote>()};
};

} // namespace

TEST_F(NotificateurMajProgrammee, MinuteDuJourAujourdhuiOuDemain)
{
    struct Cas { QTime Heure; int64_t Attendu; };
    // Minute 600 is 10:00. One minute before, the wait is 60000 ms; at 10:00:00 sharp the minute
    // already counts as past and the wait is a full day; one second later it is a day less 1000
    // ms.
    const Cas cas[] = {{QTime(9, 59, 0), 60000}, {QTime(10, 0, 0), 24 * 3600000LL}, {QTime(10, 0, 1), 24 * 3600000LL - 1000}};
    for (const Cas& c : cas) {
        Regler(c.Heure);
        auto n = Creer();
        Programmer(*n, 600);
        EXPECT_EQ(n->TickProchaineMaj() - Tick, c.Attendu) << c.Heure.toString().toStdString();
    }
}

TEST_F(NotificateurMajProgrammee, QuatreMinutesAvantSeulLAvertissementCourt)
{
    Regler(QTime(9, 56, 0));
    auto n = Creer();
    Programmer(*n, 600);
    // Five passes with 240 down to 200 seconds left, all within the short window. The time left is
    // also under two hours, but the short window is tried first, so no long warning comes.
    for (int i = 0; i < 5; ++i) { n->Traiter(); Avancer(10000); }
    ASSERT_EQ(Abonne->Notes.size(), 1u);
    EXPECT_EQ(Abonne->Notes[0].Nature, N::ndmDelaiCourt);
    EXPECT_EQ(Abonne->Notes[0].Secondes, 240);
}

TEST_F(NotificateurMajProgrammee, TroisHeuresAvantLongPuisCourtUneFoisChacun)
{
    Regler(QTime(7, 0, 0));
    auto n = Creer();
    Programmer(*n, 600);
    const int64_t debut = n->TickProchaineMaj() - Tick;   // 3 h
    int64_t restant = debut;
    // Moves the clock until exactly ARestant ms are left, then runs one idle pass. Values must go
    // down from call to call: from 10800000, aller(7200001) advances 3599999 ms.
    auto aller = [&](int64_t ARestant) { Avancer(restant - ARestant); restant = ARestant; n->Traiter(); };
    aller(7200001);
    EXPECT_TRUE(Abonne->Notes.empty());
    aller(7200000);
    aller(7000000);
    // One millisecond before the short window opens; the long warning was given at 7200000, so the
    // count stays at one.
    aller(300001);
    ASSERT_EQ(Abonne->Notes.size(), 1u);
    EXPECT_EQ(Abonne->Notes[0].Nature, N::ndmDelaiLong);
    EXPECT_EQ(Abonne->Notes[0].Secondes, 7200);
    // The bound belongs to the window: exactly 300000 ms left is enough for the short warning.
    aller(300000);
    aller(1000);
    ASSERT_EQ(Abonne->Notes.size(), 2u);
    EXPECT_EQ(Abonne->Notes[1].Nature, N::ndmDelaiCourt);
    EXPECT_EQ(Abonne->Notes[1].Secondes, 300);

    // the question changes nothing: short window, even after both warnings
    TypeProduitVelloriaWorks p{};
    TypeGenreApplicationVelloria g{};
    TypeVersion v;
    int32_t s = 0;
    N nature{};
    EXPECT_TRUE(n->MajProgrammee(p, g, v, s, nature));
    EXPECT_EQ(nature, N::ndmDelaiCourt);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(Abonne->Notes.size(), 2u);
}

TEST_F(NotificateurMajProgrammee, AbandonATroisMinutesDeRetard)
{
    struct Cas { int64_t Retard; bool Abandon; };
    for (const Cas c : {Cas{179999, false}, Cas{180000, true}}) {
        // The subscriber is shared by both cases, so the first one's notes must go before counting
        // again.
        Abonne->Notes.clear();
        Regler(QTime(9, 58, 0));
        auto n = Creer();
        Programmer(*n, 600);
        // Without this pass no warning would have been given, and dropping the schedule would then
        // have nothing to cancel.
        n->Traiter();   // short warning
        ASSERT_EQ(Abonne->Notes.size(), 1u);
        // Jumps over the two remaining minutes and the lateness at once: 120000 + 179999 = 299999
        // ms in the first case.
        Avancer(n->TickProchaineMaj() - Tick + c.Retard);
        n->Traiter();
        EXPECT_EQ(Abonne->Notes.size(), c.Abandon ? 2u : 1u) << c.Retard;
        if (c.Abandon) {
            EXPECT_TRUE(Abonne->Notes[1].Annulee);
        }
        // A dropped schedule shows as minute -1; one that is still waited for keeps 600.
        EXPECT_EQ(n->HeureMaj(), c.Abandon ? -1 : 600);
    }
}

TEST_F(NotificateurMajProgrammee, RetardEnSecondesNegatives)
{
    Regler(QTime(9, 59, 0));
    auto n = Creer();
    Programmer(*n, 600);
    Avancer(60000 + 2500);
    TypeProduitVelloriaWorks p{};
    TypeGenreApplicationVelloria g{};
    TypeVersion v;
    int32_t s = 0;
    N nature{};
    ASSERT_TRUE(n->MajProgrammee(p, g, v, s, nature));
    // 2500 ms late gives -2, not -3: the division to seconds drops the fraction toward zero.
    EXPECT_EQ(s, -2);
    EXPECT_EQ(p, TypeProduitVelloriaWorks::PVW_MD);
    EXPECT_EQ(v, (TypeVersion{2027, 1, 0, 3}));
}

TEST_F(NotificateurMajProgrammee, MemeMinuteNeChangeQueLaVersion)
{
    Regler(QTime(9, 58, 0));
    auto n = Creer();
    Programmer(*n, 600);
    n->Traiter();
    const int64_t tick = n->TickProchaineMaj();
    Avancer(30000);
    // At 9:58:30 the short window is still open, so if this call forgot the warning already given,
    // the next pass would add a second note.
    Programmer(*n, 600, {2027, 2});
    n->Traiter();
    ASSERT_EQ(Abonne->Notes.size(), 1u);
    EXPECT_EQ(n->TickProchaineMaj(), tick);
    TypeProduitVelloriaWorks p{};
    TypeGenreApplicationVelloria g{};
    TypeVersion v;
    int32_t s = 0;
    N nature{};
    ASSERT_TRUE(n->MajProgrammee(p, g, v, s, nature));
    EXPECT_EQ(v, (TypeVersion{2027, 2}));
}

TEST_F(NotificateurMajProgrammee, AnnulationDiteUneFoisEtSeulementApresUnAvertissement)
{
    Regler(QTime(9, 0, 0));
    auto n = Creer();
    Programmer(*n, 600);   // one hour ahead: long warning at the first pass
    n->AnnulerMaj();
    n->Traiter();
    EXPECT_TRUE(Abonne->Notes.empty());   // cancelled before any warning: nothing to tell

    Programmer(*n, 600);
    n->Traiter();
    n->AnnulerMaj();
    n->Traiter();
    // A second pass after the cancellation, to show that it is told only once.
    n->Traiter();
    ASSERT_EQ(Abonne->Notes.size(), 2u);
    EXPECT_FALSE(Abonne->Notes[0].Annulee);
    EXPECT_TRUE(Abonne->Notes[1].Annulee);

    // a new minute that falls at once within a window replaces the cancellation by its warning
    Abonne->Notes.clear();
    Programmer(*n, 610);
    n->Traiter();
    // From 9:00, minute 610 is 70 minutes ahead and 605 is 65, both in the long window. The
    // changed minute makes the warning due again, and that warning is the second note instead of a
    // cancellation.
    Programmer(*n, 605);
    n->Traiter();
    ASSERT_EQ(Abonne->Notes.size(), 2u);
    EXPECT_FALSE(Abonne->Notes[1].Annulee);
}
