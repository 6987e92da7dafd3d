/*
 * Shows a list of three days under a line edit and checks that it leaves the focus alone, reports
 * a choice only after the click or key has been handled, and hides when a modal window opens.
 * Since a choice travels as a posted event, the tests read Choix before and after processEvents to
 * tell the two moments apart.
 */
#include "CommunProduits/Affichage/saisie/SuggestListBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Records the current row's text at the moment Valider runs; an empty string marks a choice made
// without a current row.
class TListeEssai : public TSuggestListBox
{
public:
    using TSuggestListBox::TSuggestListBox;
    QStringList Choix;

protected:
    void Valider() override { Choix << (currentItem() ? currentItem()->text() : QString()); }
};

class Suggestions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* couche = new QVBoxLayout(&fiche);
        edit = new QLineEdit;
        couche->addWidget(edit);
        fiche.show();
        liste = new TListeEssai(edit);
        liste->addItems({"Lundi", "Mardi", "Mercredi"});
        // The list is a window of its own, so it is placed in screen coordinates, just under the
        // edit's bottom-left corner.
        liste->setGeometry(QRect(edit->mapToGlobal(QPoint(0, edit->height())), QSize(120, 80)));
        liste->Afficher();
    }

    QWidget fiche;
    QLineEdit* edit = nullptr;
    TListeEssai* liste = nullptr;
};

} // namespace

TEST_F(Suggestions, PopupWindowThatTakesNoFocus)
{
    EXPECT_TRUE(liste->isWindow());
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->parentWidget(), edit);
    EXPECT_TRUE(liste->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(liste->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(liste->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(liste->focusPolicy(), Qt::NoFocus);

    fiche.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    // Without keyboard focus the rest would prove nothing; the flag checks above have already run.
    if (QApplication::focusWidget() != edit) GTEST_SKIP() << "pas de focus clavier sur cette plateforme";
    const QRect r = liste->visualItemRect(liste->item(1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(liste->currentRow(), 1);
    EXPECT_TRUE(liste->Choix.isEmpty());   // a single click only selects
}

TEST_F(Suggestions, DoubleClickAndReturnChooseAfterTheirHandling)
{
    const QRect r = liste->visualItemRect(liste->item(2));
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(liste->Choix.isEmpty());   // posted, not called from within the click
    QApplication::processEvents();
    EXPECT_EQ(liste->Choix, QStringList{"Mercredi"});

    liste->setCurrentRow(0);
    QTest::keyClick(liste, Qt::Key_Return);
    // Still only the double click's choice: Return has been posted but not yet delivered.
    EXPECT_EQ(liste->Choix.size(), 1);
    QApplication::processEvents();
    EXPECT_EQ(liste->Choix, (QStringList{"Mercredi", "Lundi"}));
}

TEST_F(Suggestions, HiddenWhenAModalWindowOpens)
{
    liste->Masquer();
    EXPECT_FALSE(liste->isVisible());
    liste->Masquer();   // twice: nothing
    liste->Afficher();
    ASSERT_TRUE(liste->isVisible());
    QDialog modale;
    // Application-wide modality also blocks the list's window, although the dialog has no parent.
    modale.setWindowModality(Qt::ApplicationModal);
    modale.show();
    QApplication::processEvents();
    EXPECT_FALSE(liste->isVisible());
    modale.hide();
}
