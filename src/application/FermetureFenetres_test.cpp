// Closing the program's open windows before an action: what is listed, how each kind of window
// is closed, and what is left alone.
#include "application/FermetureFenetres.h"
#include "application/FichePrincipale.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Each test starts with FPrincipale shown and declared as the main form, so there is one visible
// form that listing must leave out and closing must spare.
class FermetureFenetres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPrincipale.setWindowTitle("Principale");
        FPrincipale.show();
        DefinirFichePrincipale(&FPrincipale);
    }
    // The declaration is withdrawn before FPrincipale is destroyed, and the next test declares its
    // own.
    void TearDown() override { DefinirFichePrincipale(nullptr); }
    QWidget FPrincipale;
};

// Keeps the order of the listing, so a comparison of titles also checks the order of the windows.
QStringList Titres(const QList<TypeInfosFenetre>& AFenetres)
{
    QStringList titres;
    for (const TypeInfosFenetre& f : AFenetres) titres.append(f.Titre);
    return titres;
}

} // namespace

TEST_F(FermetureFenetres, OnlyTheMainFormOpenFindsNothing)
{
    QWidget cachee;   // never shown
    EXPECT_TRUE(ListerFenetresOuvertes(nullptr).isEmpty());
    // Both halves must find nothing: no window is listed, and the default way of leaving an input
    // meets no item view editor holding the focus.
    EXPECT_FALSE(SortirDeSaisieEtFermerFenetres(nullptr));
    EXPECT_TRUE(FPrincipale.isVisible());
}

TEST_F(FermetureFenetres, SecondaryFormsAndBareWindowsAreListedAndClosed)
{
    QWidget secondaire;
    secondaire.setWindowTitle("Secondaire");
    secondaire.show();
    QWidget controle;   // the form of the control that asks is left alone
    controle.setWindowTitle("Contrôle");
    controle.show();
    QWindow nue;
    nue.setTitle("Nue");
    nue.show();
    // Exists but is never shown, so the visibility test of the second listing loop must drop it.
    QWindow nueCachee;

    const QList<TypeInfosFenetre> fenetres = ListerFenetresOuvertes(&controle);
    // Forms are gathered before bare windows, hence this order. The native windows behind the
    // forms must not come back as bare windows, which would give more than two entries.
    EXPECT_EQ(Titres(fenetres), QStringList({"Secondaire", "Nue"}));
    EXPECT_EQ(fenetres[0].CustomForm, &secondaire);
    EXPECT_EQ(fenetres[0].NomClasse, "QWidget");
    EXPECT_EQ(fenetres[1].CustomForm, nullptr);
    EXPECT_EQ(fenetres[1].Handle, &nue);

    EXPECT_TRUE(FermerFenetresOuvertes(&controle));
    EXPECT_FALSE(secondaire.isVisible());
    EXPECT_FALSE(nue.isVisible());
    EXPECT_TRUE(controle.isVisible());
    EXPECT_TRUE(FPrincipale.isVisible());
    // The forms were hidden, not destroyed. They still exist as top-level widgets, but being
    // invisible they no longer count, so the second call reports nothing.
    EXPECT_FALSE(FermerFenetresOuvertes(&controle));

    // without a control its form is closed too
    EXPECT_TRUE(FermerFenetresOuvertes(nullptr));
    EXPECT_FALSE(controle.isVisible());
}

TEST_F(FermetureFenetres, AModalDialogGetsTheCancelResultAndAnOpenMenuEnds)
{
    QDialog dialogue(&FPrincipale);
    QMenu menu;
    menu.addAction("Entrée");
    bool listee = false, trouve = false;
    // Fires once exec() runs its event loop, so the dialog is already visible and modal when the
    // menu opens over it.
    QTimer::singleShot(0, [&] {
        menu.popup(QPoint(10, 10));
        listee = Titres(ListerFenetresOuvertes(nullptr)).size() == 2;   // the dialog and the menu
        // The list is taken before the menus are closed, so it still holds the menu. The dialog's
        // done() only marks its loop as finished: exec() returns after this lambda has ended.
        trouve = SortirDeSaisieEtFermerFenetres(nullptr);
    });
    // 42 differs from Rejected (0), so a dialog that only this timer ends shows up as a failed
    // comparison.
    QTimer::singleShot(5000, &dialogue, [&] { dialogue.done(42); });   // a dialog left open fails, not hangs
    EXPECT_EQ(dialogue.exec(), QDialog::Rejected);
    EXPECT_TRUE(listee);
    EXPECT_TRUE(trouve);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Four names must match in full, while "TeamViewer_" matches as a prefix: "TeamViewer" lacks the
// underscore and is therefore kept.
TEST_F(FermetureFenetres, OverlayClassesAreNeverListed)
{
    struct Cas { const char* classe; bool retenue; };
    const Cas cas[] = {
        {"Internet Explorer_Hidden", false},
        {"TeamViewer_Anything", false},
        {"TeamViewer", true},   // the prefix is 11 characters
        {"NviewButtonWnd", false},
        {"UltraMonWndExtInproc", false},
        {"CaptionButton_Floating_Window", false},
        {"#32768", true},
        {"QDialog", true},
    };
    for (const Cas& c : cas) EXPECT_EQ(EstClasseFenetreRetenue(c.classe), c.retenue) << c.classe;
}

TEST_F(FermetureFenetres, TheEditorOfAnItemViewIsLeftAbandoned)
{
    QStandardItemModel modele(1, 1);
    modele.setItem(0, 0, new QStandardItem("avant"));
    // A child of the main form is not a top-level window, so no window is listed and the true
    // result expected below can only come from the editor.
    QTableView vue(&FPrincipale);
    vue.setModel(&modele);
    vue.show();
    QApplication::setActiveWindow(&FPrincipale);   // offscreen windows are not activated by the system
    const QModelIndex index = modele.index(0, 0);
    vue.setCurrentIndex(index);
    vue.edit(index);
    auto* editeur = vue.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    editeur->setFocus();
    editeur->setText("saisie abandonnée");
    // The default way out starts from the focus widget and climbs its parents, so without the
    // focus on the editor the test would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), editeur);

    EXPECT_TRUE(SortirDeSaisieEtFermerFenetres(&FPrincipale));
    QCoreApplication::processEvents();
    // Abandoning skips commitData, so the typed text never reaches the model.
    EXPECT_EQ(modele.item(0, 0)->text(), "avant");
    // The editor no longer has the focus, so a second attempt finds nothing to leave.
    EXPECT_FALSE(SortirSiEnSaisie(true));

    // a display layer installs its own input-state service
    TSortieDeSaisie precedente = DefinirSortieDeSaisie([](bool AAbandon) { return AAbandon; });
    // The installed function returns its own argument, so true shows both that it was called and
    // that it was asked to abandon.
    EXPECT_TRUE(SortirDeSaisieEtFermerFenetres(&FPrincipale));
    // The installed function is global to the program and would otherwise stay in place for later
    // tests.
    DefinirSortieDeSaisie(precedente);
}
