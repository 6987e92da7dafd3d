/*
 * Drives the phone editor in a shown window and checks both the size it gives itself and what it
 * reports. A setter only marks a layout as pending, so the cases call Peindre before they read
 * positions, sizes or visible lines. Values set by the program and keys typed by the user are kept
 * apart: only typing and clicking reach the event handlers, which here append to lists. The kinds
 * appear in those lists as integers: 0 for the fixed line, 1 for the mobile and 2 for the office.
 */
#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using G = TypeGenreTelephone;

// The window is a value member and the editor is its child, so Qt frees the editor with the window
// and the raw pointer needs no delete.
struct TFenetreTelephones
{
    QWidget Fenetre;
    TVWTelephonesEdit* Edit;
    TFenetreTelephones()
    {
        Fenetre.resize(500, 300);
        Edit = new TVWTelephonesEdit(&Fenetre);
        Fenetre.show();
        // setFocus gives a widget the keyboard only in an active window, so the window is
        // activated before any typing.
        QApplication::setActiveWindow(&Fenetre);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
        Peindre();
    }
    void Peindre()
    {
        // repaint paints at once, which is when a pending layout is applied; the events this
        // leaves in the queue are then delivered before the case goes on.
        Edit->repaint();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(VWTelephonesEdit, LinesOfTheKindsShownAndTheSizeTheyNeed)
{
    TFenetreTelephones f;
    TVWTelephonesEdit* e = f.Edit;
    EXPECT_EQ(e->Titre()->Caption(), QStringLiteral("Téléphones"));
    // Each line takes 20 pixels plus 1 of spacing, so three lines add 63 below the title.
    EXPECT_EQ(e->height(), e->Titre()->height() + 3 * (20 + 1));   // fixed line, mobile and office at creation
    e->SetGenreTelephones({G::TGTFixe, G::TGTMobile});
    f.Peindre();
    EXPECT_EQ(e->height(), e->Titre()->height() + 2 * (20 + 1));
    EXPECT_TRUE(e->Ligne(G::TGTFixe)->isVisible());
    EXPECT_TRUE(e->Ligne(G::TGTMobile)->isVisible());
    EXPECT_FALSE(e->Ligne(G::TGTBureau)->isVisible());
    EXPECT_FALSE(e->Ligne(G::TGTFax)->isVisible());
    EXPECT_EQ(e->Ligne(G::TGTFixe)->y(), e->Titre()->height());
    EXPECT_EQ(e->Ligne(G::TGTMobile)->y(), e->Titre()->height() + 21);
    // Without an alignment the width also follows the lines; the SMS box is off by default and
    // adds nothing to it.
    EXPECT_EQ(e->width(), e->Ligne(G::TGTFixe)->LargeurUtile());
    // aligned to the top: the height only
    e->SetAlign(TAlign::alTop);
    // The width of 450 must survive the layout, while the height of 10 is replaced by the title
    // plus 42.
    e->resize(450, 10);
    f.Peindre();
    EXPECT_EQ(e->size(), QSize(450, e->Titre()->height() + 2 * 21));
    // no kind left: the title's width
    e->SetAlign(TAlign::alNone);
    e->SetGenreTelephones({});
    f.Peindre();
    EXPECT_EQ(e->width(), e->Titre()->width());
    EXPECT_EQ(e->height(), e->Titre()->height());
}

TEST(VWTelephonesEdit, NumbersByKindAndTheSMSConsent)
{
    TFenetreTelephones f;
    TVWTelephonesEdit* e = f.Edit;
    QStringList numeros, indicatifs;
    QList<bool> consentements;
    e->NumeroDuGenreChanged = [&](G AGenre, const QString& v) { numeros << QStringLiteral("%1:%2").arg(int(AGenre)).arg(v); };
    e->IndicatifDuGenreChanged = [&](G AGenre, const QString& v) { indicatifs << QStringLiteral("%1:%2").arg(int(AGenre)).arg(v); };
    e->AccepteSMSChanged = [&](bool a) { consentements << a; };

    // the last 12 of 14 digits; the same digits again ask for no layout
    e->SetNumero(G::TGTMobile, QStringLiteral("06 12 34 56 78 90 12"));
    // The spaces are dropped, then the leading 06 falls off the digits 06123456789012.
    EXPECT_EQ(e->GetNumero(G::TGTMobile), QStringLiteral("123456789012"));
    EXPECT_TRUE(e->DispositionDemandee());
    f.Peindre();
    EXPECT_FALSE(e->DispositionDemandee());
    // Once its dashes are gone this is the number already stored, so no layout may be left
    // pending.
    e->SetNumero(G::TGTMobile, QStringLiteral("1234-5678-9012"));
    EXPECT_FALSE(e->DispositionDemandee());
    EXPECT_EQ(e->Ligne(G::TGTMobile)->EditNumero()->Texte(), QStringLiteral("123456789012"));
    // a kind outside the four
    EXPECT_EQ(e->GetNumero(G(7)), QString());
    // Seven is past the four stored entries, so the setter must ignore it.
    e->SetNumero(G(7), QStringLiteral("123"));
    EXPECT_FALSE(e->DispositionDemandee());
    EXPECT_TRUE(numeros.isEmpty());   // what the program sets is no change of the user's

    // the SMS box: only with the management, only on the mobile line, enabled by a number
    TVWCheckBox* sms = e->Ligne(G::TGTMobile)->CheckSMS();
    EXPECT_FALSE(sms->isVisible());
    e->SetGestionSMS(true);
    // The mobile number set earlier would leave the box enabled, so the numbers are emptied before
    // its disabled state is checked.
    e->Vider();
    f.Peindre();
    EXPECT_TRUE(sms->isVisible());
    EXPECT_FALSE(e->Ligne(G::TGTFixe)->CheckSMS()->isVisible());
    EXPECT_FALSE(sms->isEnabled());
    EXPECT_FALSE(sms->EstCoche());
    TVWEditMask* mobile = e->Ligne(G::TGTMobile)->EditNumero();
    mobile->setFocus();
    // The cursor goes to the start with nothing selected, so the typed digit lands in the first
    // place of the mask.
    mobile->home(false);
    QTest::keyClicks(mobile, QStringLiteral("6"));
    // No paint happens in between: the box must follow the number as soon as the digit is typed.
    EXPECT_TRUE(sms->isEnabled());
    ASSERT_FALSE(numeros.isEmpty());
    EXPECT_EQ(numeros.last(), QStringLiteral("1:") + e->GetNumero(G::TGTMobile));
    EXPECT_FALSE(e->GetNumero(G::TGTMobile).isEmpty());
    QTest::mouseClick(sms, Qt::LeftButton);
    EXPECT_EQ(consentements, QList<bool>{true});
    EXPECT_TRUE(e->AccepteSMS());
    // each typed digit of the fixed line fires with its kind
    const qsizetype avant = numeros.size();
    TVWEditMask* fixe = e->Ligne(G::TGTFixe)->EditNumero();
    fixe->setFocus();
    fixe->home(false);
    QTest::keyClicks(fixe, QStringLiteral("12"));
    // The count is relative to the mobile's own events: two digits give exactly two more.
    EXPECT_EQ(numeros.size(), avant + 2);
    EXPECT_TRUE(numeros.last().startsWith(QStringLiteral("0:")));
    TVWEditMask* code = e->Ligne(G::TGTBureau)->EditIndicatif();
    code->setFocus();
    code->home(false);
    QTest::keyClicks(code, QStringLiteral("33"));
    ASSERT_FALSE(indicatifs.isEmpty());
    // The event carries the whole code so far, 33, and not just the last digit typed.
    EXPECT_EQ(indicatifs.last(), QStringLiteral("2:33"));
    EXPECT_EQ(e->GetIndicatif(G::TGTBureau), QStringLiteral("33"));
}
