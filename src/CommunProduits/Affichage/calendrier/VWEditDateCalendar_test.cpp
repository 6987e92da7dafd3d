/*
 * Drives a date edit inside a shown window and compares its date, text, tip and drop-down with
 * what typed text, setter calls, keys and clicks should give. Each test builds its own fixture,
 * whose constructor shows the window and gives the edit the focus, and whose handlers write the
 * change notifications to a list. Focus changes, closing and destruction can take effect through
 * queued events, so the tests call TraiterEvenements between an action and the checks that depend
 * on it.
 */
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"

#include "CommunProduits/Affichage/calendrier/CalendrierEssai_test.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace OutilsDates;

namespace {

struct TEditEssai
{
    // Declared first, so it is built before the window and its widgets and destroyed after them.
    TEnvironnementCalendrier Env;
    QWidget Fenetre;
    // The window is the Qt parent of both children and deletes them; the fixture never does.
    TVWEditDateCalendar* E;
    QWidget* Autre;
    // Notifications in the order received, which lets a test check both their sequence and their
    // number.
    QStringList Notes;

    TEditEssai()
    {
        Fenetre.resize(400, 300);
        Fenetre.move(40, 40);
        E = new TVWEditDateCalendar(&Fenetre);
        E->setGeometry(10, 10, 120, 20);
        Autre = new QLineEdit(&Fenetre);
        Autre->setGeometry(10, 200, 100, 20);
        // The handlers are bound after construction, so nothing the edit does while being built is
        // noted.
        E->OnDateChanging = TOnDateChanging::De<&TEditEssai::Changement>(this);
        E->OnDateChange = TNotifyEvent::De<&TEditEssai::Change>(this);
        Fenetre.show();
        Fenetre.activateWindow();
        (void)QTest::qWaitForWindowActive(&Fenetre, 2000);
        E->setFocus();
        TraiterEvenements();
    }
    // ANouvelle is a reference through which a handler may replace the date; this one leaves it as
    // it came, so the edit's own choice is what gets tested.
    void Changement(QObject*, TDateTime AAncienne, TDateTime& ANouvelle)
    {
        Notes << QStringLiteral("changement %1 %2").arg(AAncienne).arg(ANouvelle);
    }
    void Change(QObject*) { Notes << QStringLiteral("change"); }
    // Puts the whole text in at once instead of key by key, so the edit reacts to the complete
    // date and not to each partial one.
    void Taper(const QString& ATexte)
    {
        E->setText(ATexte);
        TraiterEvenements();
    }
};

} // namespace

TEST(VWEditDateCalendar, FormatsFromTheLocaleAndTheEmptyDate)
{
    TEditEssai e;
    EXPECT_EQ(e.E->FormatAffichage(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(e.E->TexteMasqueVide(), QStringLiteral("00/00/0000"));
    EXPECT_EQ(e.E->GlypheBouton(), QString(QChar(0xF073)));
    EXPECT_EQ(e.E->height(), 20);
    e.E->SetDate(EncodeDate(2024, 3, 12));
    EXPECT_EQ(e.E->Texte(), QStringLiteral("12/03/2024"));
    EXPECT_TRUE(e.Notes.contains(QStringLiteral("change")));
    e.Notes.clear();
    e.E->SetDate(0);
    EXPECT_EQ(e.E->Date(), 0);
    EXPECT_EQ(e.E->Texte(), QStringLiteral("00/00/0000"));
    // The exact list proves the order and the count: one changing event with the old date and 0,
    // then one change event.
    EXPECT_EQ(e.Notes, QStringList({QStringLiteral("changement %1 0").arg(EncodeDate(2024, 3, 12)), QStringLiteral("change")}));
    // a date typed in full
    e.Notes.clear();
    e.Taper(QStringLiteral("05/04/2024"));
    // Day first: 05/04 is 5 April, not 4 May.
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 4, 5));
    EXPECT_TRUE(e.Notes.contains(QStringLiteral("change")));
    // without event
    e.Notes.clear();
    e.E->SetDateSansEvenement(EncodeDate(2024, 4, 6));
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 4, 6));
    // contains compares whole entries, so a "changement ..." note would not count as "change"
    // here.
    EXPECT_FALSE(e.Notes.contains(QStringLiteral("change")));
}

TEST(VWEditDateCalendar, RefusedDatesAndTheirMessages)
{
    TEditEssai e;
    e.E->SetDate(EncodeDate(2024, 3, 12));   // a Tuesday
    // Weekday 0 is Sunday, as the refusal of the 17th shows.
    e.E->InterdireJour(0);
    e.E->SetDate(EncodeDate(2024, 3, 17));   // a Sunday: the previous date stays
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 3, 12));
    EXPECT_EQ(e.E->Texte(), QStringLiteral("12/03/2024"));
    e.E->InterdireDate(EncodeDate(2024, 3, 13));
    e.E->SetDateMin(EncodeDate(2024, 1, 1));
    e.E->SetDateMax(EncodeDate(2024, 12, 31));

    struct Cas
    {
        QString Texte, Message;
    };
    // 31/12/2023 is a Sunday as well as being below the lowest date, yet the range message is
    // expected: the range is judged before the weekday. The other texts each break a single rule.
    const Cas cas[] = {
        {QStringLiteral("17/03/2024"), QStringLiteral("Ce jour de la semaine (dimanche) n'est pas autorisé")},
        {QStringLiteral("31/12/2023"), QStringLiteral("La date doit être comprise entre 01/01/2024 et 31/12/2024")},
        {QStringLiteral("31/02/2024"), QStringLiteral("Ce format de date n'est pas valide")},
        {QStringLiteral("13/03/2024"), QStringLiteral("Cette date ne fait pas partie des dates autorisées")},
    };
    for (const Cas& c : cas) {
        e.Taper(c.Texte);
        EXPECT_EQ(e.E->TexteInfo(), c.Message) << c.Texte.toStdString();
        // A refused text changes the tip only; the date accepted earlier stays through all the
        // cases.
        EXPECT_EQ(e.E->Date(), EncodeDate(2024, 3, 12));
    }
    // an allowed date hides the tip
    e.Taper(QStringLiteral("14/03/2024"));
    EXPECT_EQ(e.E->TexteInfo(), QString());
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 3, 14));

    // without a lowest date a year still being typed says nothing and changes nothing
    e.E->SetDateMin(0);
    e.Taper(QStringLiteral("14/03/0020"));
    EXPECT_EQ(e.E->TexteInfo(), QString());
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 3, 14));

    // leaving with a refused text shows the date again, without the mask's refusal
    e.Taper(QStringLiteral("31/02/2024"));
    // In a QLineEdit, setText clears the modified flag. It is raised again so that leaving the
    // field is treated as after real typing.
    e.E->setModified(true);
    e.Autre->setFocus();
    TraiterEvenements();
    EXPECT_EQ(e.E->Texte(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(e.E->TexteInfo(), QString());
    // The refused text must not hold the focus back in the edit.
    EXPECT_TRUE(e.Autre->hasFocus());
}

TEST(VWEditDateCalendar, BoundsFollowEachOther)
{
    TEditEssai e;
    e.E->SetDate(EncodeDate(2024, 3, 12));
    e.E->SetDateMax(EncodeDate(2024, 6, 1));
    // The half day is dropped, leaving 1 July. That is past the highest date of 1 June, so the
    // highest date moves up to 1 July, and the current date of 12 March is raised to it too.
    e.E->SetDateMin(EncodeDate(2024, 7, 1) + 0.5);
    EXPECT_EQ(e.E->DateMin(), EncodeDate(2024, 7, 1));
    EXPECT_EQ(e.E->DateMax(), EncodeDate(2024, 7, 1));
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 7, 1));
    // The same in the other direction: 1 May is below the lowest date of 1 July, which comes down
    // with it, and so does the date.
    e.E->SetDateMax(EncodeDate(2024, 5, 1));
    EXPECT_EQ(e.E->DateMin(), EncodeDate(2024, 5, 1));
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 5, 1));
    // the date edit is reached through the calendar's interface
    RefPtr<IGestionCalendrier> g = InterfaceDe<IGestionCalendrier>(e.E);
    ASSERT_TRUE(g);
    // The period lies beyond both bounds, now at 1 May, and the call still returns true.
    EXPECT_TRUE(g->InterdirePeriode(EncodeDate(2024, 5, 2), EncodeDate(2024, 5, 4)));
}

TEST(VWEditDateCalendar, DropDownChoosesClosesAndPlacesItself)
{
    TEditEssai e;
    e.E->SetDate(EncodeDate(2024, 3, 12));
    e.E->DeroulerCalendrier();
    TraiterEvenements();
    TVWPopupMonthCalendar* c = e.E->Calendrier();
    ASSERT_TRUE(c && c->isVisible());
    EXPECT_TRUE(e.E->DroppedDown());
    EXPECT_EQ(c->Date(), EncodeDate(2024, 3, 12));
    const QPoint o = e.E->mapToGlobal(QPoint(0, 0));
    // With room on the screen, the calendar's top-left corner touches the edit's bottom-left one.
    EXPECT_EQ(c->geometry().topLeft(), QPoint(o.x(), o.y() + e.E->height()));

    // a click elsewhere closes it without a choice
    QTest::mouseClick(e.Fenetre.windowHandle(), Qt::LeftButton, {}, QPoint(300, 250));
    TraiterEvenements();
    EXPECT_FALSE(e.E->DroppedDown());
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 3, 12));
    // Calendrier reads a QPointer, which becomes null only once the calendar is destroyed; that
    // comes after the closing itself, hence another round of events.
    TraiterEvenements();
    EXPECT_EQ(e.E->Calendrier(), nullptr);

    // a click on a day chooses it and closes
    e.E->DeroulerCalendrier();
    TraiterEvenements();
    c = e.E->Calendrier();
    ASSERT_TRUE(c);
    // Painting first makes sure the day cells have their rectangles before these are read.
    c->Zone()->Repaint();
    // If no cell matches, the click falls outside the zone and the date check below fails.
    QPoint centre(-1, -1);
    for (THtmlContent* n : c->Document()->FlatChildNodes()) {
        auto* b = dynamic_cast<THtmlBlock*>(n);
        // A day cell is a td block whose id is the day's number as text.
        if (b && b->BlockType() == TypeHtmlBlock::hbTd && b->Id() == QString::number(NumeroJour(EncodeDate(2024, 3, 21)))) {
            const TRect r = b->ZoneRect();
            centre = QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        }
    }
    QTest::mouseClick(c->Zone(), Qt::LeftButton, {}, centre);
    TraiterEvenements();
    EXPECT_FALSE(e.E->DroppedDown());
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 3, 21));
    EXPECT_EQ(e.E->Texte(), QStringLiteral("21/03/2024"));

    // a key reaching the edit while open cancels
    int32_t annulations = 0;
    // An event is bound to a method of an object, so a small local type carries the counter's
    // address.
    struct TCompte
    {
        int32_t* N;
        void Annule(QObject*) { ++*N; }
    } compte{&annulations};
    e.E->OnCancel = TNotifyEvent::De<&TCompte::Annule>(&compte);
    e.E->DeroulerCalendrier();
    TraiterEvenements();
    // The key goes to the edit itself, not to the calendar.
    QTest::keyClick(e.E, Qt::Key_A);
    TraiterEvenements();
    EXPECT_EQ(annulations, 1);
    EXPECT_FALSE(e.E->DroppedDown());

    // near the bottom-right corner: above the edit, right-aligned with it
    const QRect travail = QGuiApplication::primaryScreen()->availableGeometry();
    // The edit sits at 10,10 in the window and measures 120 by 20, so about 10 pixels remain to
    // its right and below it: too little for the calendar on either side.
    e.Fenetre.move(travail.right() - 140, travail.bottom() - 40);
    TraiterEvenements();
    e.E->DeroulerCalendrier();
    TraiterEvenements();
    c = e.E->Calendrier();
    ASSERT_TRUE(c);
    const QPoint p = e.E->mapToGlobal(QPoint(0, 0));
    // QRect's bottom and right are the last pixels inside, so one is added to get the edge that
    // must meet the edit.
    EXPECT_EQ(c->geometry().bottom() + 1, p.y());
    EXPECT_EQ(c->geometry().right() + 1, p.x() + e.E->width());
    e.E->CloseUp(false);
    TraiterEvenements();
}

TEST(VWEditDateCalendar, KeysOfTheOpenCalendarsHeader)
{
    TEditEssai e;
    e.E->SetDate(EncodeDate(2024, 3, 12));
    e.E->DeroulerCalendrier();
    TraiterEvenements();
    TVWPopupMonthCalendar* c = e.E->Calendrier();
    ASSERT_TRUE(c);
    // Tab goes from the month list to the year and back
    c->ListeMois()->setFocus();
    TraiterEvenements();
    QTest::keyClick(c->ListeMois(), Qt::Key_Tab);
    TraiterEvenements();
    // The focus lands on the edit inside the year control, which is also where the later keys are
    // sent.
    EXPECT_TRUE(c->SpinAnnee()->Edit()->hasFocus());
    QTest::keyClick(c->SpinAnnee()->Edit(), Qt::Key_Tab);
    TraiterEvenements();
    EXPECT_TRUE(c->ListeMois()->hasFocus());
    // Escape in the header closes without the shown date; Enter closes with it
    c->SetDate(EncodeDate(2024, 5, 2));
    // The calendar shows 2 May while the edit still holds 12 March, so the date tells which way
    // the closing went.
    QTest::keyClick(c->ListeMois(), Qt::Key_Escape);
    TraiterEvenements();
    EXPECT_FALSE(e.E->DroppedDown());
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 3, 12));
    e.E->DeroulerCalendrier();
    TraiterEvenements();
    // Fetched again after reopening, because the earlier calendar may have been destroyed when it
    // closed.
    c = e.E->Calendrier();
    ASSERT_TRUE(c);
    c->SetDate(EncodeDate(2024, 5, 2));
    QTest::keyClick(c->SpinAnnee()->Edit(), Qt::Key_Return);
    TraiterEvenements();
    EXPECT_FALSE(e.E->DroppedDown());
    EXPECT_EQ(e.E->Date(), EncodeDate(2024, 5, 2));
}
