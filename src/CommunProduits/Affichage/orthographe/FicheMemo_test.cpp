/*
 * Runs the memo box through SaisirMemo as its callers do. Because that call blocks in a modal
 * loop, each test first hands over a function to be run on the form once it is open; that function
 * checks the form, types into it and has to close it. The test then checks the answer and the
 * caller's text. Between them the tests cover the two meanings of Enter, the length limit,
 * cancelling, the read-only mode and the minimum size.
 */
#include "CommunProduits/Affichage/orthographe/FicheMemo.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/orthographe/ModalesEssai_test.h"
#include "CommunProduits/Affichage/orthographe/OrthographeEssai_test.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Written out again instead of read from the form's resource, so a change to the displayed
// sentence makes the tests fail.
const QString RetourALaLigne = QStringLiteral("Pour insérer un retour à la ligne taper Maj. + Entrée");

// Gives the form time to become active and to handle its pending events, so the focus and the
// layout are settled before the checks. The wait is limited to two seconds and its result is not
// tested.
void MontrerMemo(TFicheMemo* AFiche)
{
    AFiche->activateWindow();
    (void)QTest::qWaitForWindowActive(AFiche, 2000);
    QApplication::processEvents();
}

} // namespace

TEST(FicheMemo, EnterValidatesTheLimitHoldsAndAnEmptyLabelHidesTheTitle)
{
    TEnvironnementOrthographe environnement;
    // Proves that the function below really ran; otherwise its checks could be skipped without a
    // failure.
    bool vu = false;
    QuandFicheModale<TFicheMemo>([&](TFicheMemo* f) {
        MontrerMemo(f);
        vu = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Saisie"));
        EXPECT_TRUE(f->PanelTitre->isHidden());
        EXPECT_EQ(f->LabelRetourALaLigne->Caption(), RetourALaLigne);
        EXPECT_FALSE(f->LabelRetourALaLigne->Font().Style.Contient(TFontStyle::fsItalic));
        EXPECT_EQ(f->focusWidget(), f->MemoTexte);
        // Eleven letters against a limit of 10: the "k" is refused and the first ten stay.
        QTest::keyClicks(f->MemoTexte, QStringLiteral("abcdefghijk"));
        EXPECT_EQ(f->MemoTexte->GetTexte(), QStringLiteral("abcdefghij"));
        // Closes the form by validating, which lets SaisirMemo return true.
        QTest::keyClick(f->MemoTexte, Qt::Key_Return);
    });
    QString texte;
    EXPECT_TRUE(SaisirMemo(QStringLiteral("Saisie"), QString(), 0, 0, 10, texte, true, QString(), false));
    EXPECT_TRUE(vu);
    EXPECT_EQ(texte, QStringLiteral("abcdefghij"));
}

TEST(FicheMemo, ShiftEnterBreaksTheLineUnderAnItalicHint)
{
    TEnvironnementOrthographe environnement;
    QuandFicheModale<TFicheMemo>([&](TFicheMemo* f) {
        MontrerMemo(f);
        EXPECT_FALSE(f->PanelTitre->isHidden());
        EXPECT_EQ(f->LabelMemo->Caption(), QStringLiteral("Complément"));
        EXPECT_EQ(f->LabelRetourALaLigne->Caption(), QStringLiteral("Indice\n") + RetourALaLigne);
        EXPECT_TRUE(f->LabelRetourALaLigne->Font().Style.Contient(TFontStyle::fsItalic));
        // the caret after the text given
        QTest::keyClick(f->MemoTexte, Qt::Key_Return, Qt::ShiftModifier);
        // The "y" lands after the new line only if the caret started behind the "x" given by the
        // caller.
        QTest::keyClicks(f->MemoTexte, QStringLiteral("y"));
        EXPECT_TRUE(f->isVisible());
        // The keypad's Enter has to validate just as the main one does.
        QTest::keyClick(f->MemoTexte, Qt::Key_Enter);
    });
    QString texte = QStringLiteral("x");
    EXPECT_TRUE(SaisirMemo(QStringLiteral("T"), QStringLiteral("Complément"), 0, 0, 0, texte, true, QStringLiteral("Indice"), false));
    // The line break comes back as a carriage return and a line feed.
    EXPECT_EQ(texte, QStringLiteral("x\r\ny"));
}

TEST(FicheMemoAnnulation, EnterStartingLinesAndCancellingLeavesTheText)
{
    TEnvironnementOrthographe environnement;
    QuandFicheModale<TFicheMemo>([&](TFicheMemo* f) {
        MontrerMemo(f);
        // Enter starts a line here, so the hint stands alone, without the Shift+Enter reminder.
        EXPECT_EQ(f->LabelRetourALaLigne->Caption(), QStringLiteral("Indice"));
        QTest::keyClick(f->MemoTexte, Qt::Key_Return);
        QTest::keyClicks(f->MemoTexte, QStringLiteral("z"));
        EXPECT_TRUE(f->isVisible());
        // The memo has changed by now, which gives the final check its meaning: cancelling must
        // not pass this text on to the caller.
        EXPECT_EQ(f->MemoTexte->GetTexte(), QStringLiteral("avant\r\nz"));
        QTest::mouseClick(f->BtnAnnule, Qt::LeftButton);
    });
    QString texte = QStringLiteral("avant");
    EXPECT_FALSE(SaisirMemo(QStringLiteral("T"), QStringLiteral("L"), 0, 0, 0, texte, true, QStringLiteral("Indice"), true));
    EXPECT_EQ(texte, QStringLiteral("avant"));
}

// In read-only mode the two keyboard routes are tried in turn: Enter must leave the form open and
// Escape must close it as cancelled.
TEST(FicheMemoAnnulation, NotEditableOnlyCancels)
{
    TEnvironnementOrthographe environnement;
    QuandFicheModale<TFicheMemo>([&](TFicheMemo* f) {
        MontrerMemo(f);
        EXPECT_FALSE(f->MemoTexte->isEnabled());
        EXPECT_FALSE(f->BtnValider->isEnabled());
        EXPECT_EQ(f->focusWidget(), f->BtnAnnule);
        // neither the memo nor its Enter can validate
        QTest::keyClick(f->MemoTexte, Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        QTest::keyClick(f, Qt::Key_Escape);
    });
    QString texte = QStringLiteral("lecture seule");
    EXPECT_FALSE(SaisirMemo(QStringLiteral("T"), QStringLiteral("L"), 0, 0, 0, texte, false, QString(), false));
    EXPECT_EQ(texte, QStringLiteral("lecture seule"));
}

TEST(FicheMemoAnnulation, NeverLowerThanSixtyPixelsOfMemoNorNarrowerThanItsBottomLabel)
{
    TEnvironnementOrthographe environnement;
    const QString longue = QStringLiteral("Merci de saisir ici les circonstances d'utilisation ayant générées l'erreur "
                                          "(fonctionnalité utilisée, commande activée ...)");
    QuandFicheModale<TFicheMemo>([&](TFicheMemo* f) {
        MontrerMemo(f);
        // Asks for far less than the minimum, so the size obtained is the one the form imposes.
        f->resize(40, 40);
        QApplication::processEvents();
        EXPECT_GE(f->MemoTexte->height(), 60);
        // The label's right edge in the form's own coordinates, so its left offset and the borders
        // are counted as well.
        const QPoint droite = f->LabelRetourALaLigne->mapTo(f, QPoint(f->LabelRetourALaLigne->width(), 0));
        EXPECT_GE(f->width(), droite.x());
        // Nothing else closes the form in this test, and the modal call would not return without
        // it.
        f->done(mrCancel);
    });
    QString texte;
    SaisirMemo(QStringLiteral("T"), QStringLiteral("L"), 0, 0, 0, texte, true, longue, true);
}
