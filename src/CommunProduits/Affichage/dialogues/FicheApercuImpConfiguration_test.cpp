/*
 * Drives the print range window through its real controls and checks the record behind it after
 * each step. The window is shown without a modal loop, so the tests type and click directly and
 * read the record while it is open. Values are stored when an edit loses the focus, so the helpers
 * here take care to move the focus as a user would.
 */
#include "CommunProduits/Affichage/dialogues/FicheApercuImpConfiguration.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWForm.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The record is filled before show(), because the captions and edits are filled from it at that
// moment. The two bounds are left at 0, so the range found afterwards was set by the window
// itself.
std::unique_ptr<TFicheApercuImpConfiguration> OuvrirFiche(int32_t APages, int32_t ACourante, int32_t ACopies)
{
    std::unique_ptr<TFicheApercuImpConfiguration> f(CreerFiche<TFicheApercuImpConfiguration>(nullptr));
    f->Document()->FNombrePage = APages;
    f->Document()->FPageCourante = ACourante;
    f->Document()->FNombreCopie = ACopies;
    f->show();
    // The checks hang on focus changes, which need an active window.
    QApplication::setActiveWindow(f.get());
    return f;
}

// Types the text in the edit and leaves it for the copies' edit or the first page's.
void Saisir(TFicheApercuImpConfiguration& AFiche, TVWEdit* AEdit, const QString& ATexte)
{
    AEdit->setFocus();
    AEdit->selectAll();
    // Typing an empty text sends no key at all, so it is this Backspace over the selection that
    // empties the edit in the "" case.
    QTest::keyClick(AEdit, Qt::Key_Backspace);
    QTest::keyClicks(AEdit, ATexte);
    // The focus has to reach a different edit, or the exit handler under test would not run.
    if (AEdit == AFiche.EditNombreCopies()) AFiche.EditPremierePageImp()->setFocus();
    else AFiche.EditNombreCopies()->setFocus();
}

} // namespace

TEST(FicheApercuImpConfiguration, TheWholeDocumentAtShowAndOnlyAllForOnePage)
{
    struct Cas { int32_t Pages; int32_t Premiere; int32_t Derniere; bool Choix; };
    // No page gives 0 to 0, one page 1 to 1, and both leave the other choices disabled; 12 pages
    // give 1 to 12 with them enabled.
    const Cas cas[] = {{0, 0, 0, false}, {1, 1, 1, false}, {12, 1, 12, true}};
    for (const Cas& c : cas) {
        auto f = OuvrirFiche(c.Pages, 1, 2);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Pages à imprimer"));
        EXPECT_TRUE(f->RadioBoutonToutesLesPages()->Checked()) << c.Pages;
        EXPECT_EQ(f->Document()->FPremierePage, c.Premiere) << c.Pages;
        EXPECT_EQ(f->Document()->FDernierePage, c.Derniere) << c.Pages;
        EXPECT_EQ(f->RadioBoutonPageEnCours()->isEnabled(), c.Choix) << c.Pages;
        EXPECT_EQ(f->RadioBoutonPagesChoisies()->isEnabled(), c.Choix) << c.Pages;
        EXPECT_EQ(f->EditPremierePageImp()->isEnabled(), c.Choix) << c.Pages;
        EXPECT_EQ(f->EditDernierePageImp()->isEnabled(), c.Choix) << c.Pages;
        EXPECT_TRUE(f->EditNombreCopies()->isEnabled());
        EXPECT_EQ(f->EditPremierePageImp()->text(), QString::number(c.Premiere));
        EXPECT_EQ(f->EditDernierePageImp()->text(), QString::number(c.Derniere));
        EXPECT_EQ(f->EditNombreCopies()->text(), QStringLiteral("2"));
    }
    auto f = OuvrirFiche(12, 7, 1);
    EXPECT_EQ(f->RadioBoutonPageEnCours()->Caption(), QStringLiteral("Page courante (n°7)"));
    EXPECT_EQ(f->RadioBoutonPagesChoisies()->Caption(), QStringLiteral("Pages de"));
    EXPECT_EQ(f->BoutonImprimer()->Caption(), QStringLiteral("Imprimer"));
    QTest::mouseClick(f->RadioBoutonPageEnCours(), Qt::LeftButton);
    EXPECT_EQ(f->Document()->FPremierePage, 7);
    EXPECT_EQ(f->Document()->FDernierePage, 7);
}

TEST(FicheApercuImpConfiguration, PageAndCopyFieldsRefuseWhatIsOutOfRangeOrNotANumber)
{
    auto f = OuvrirFiche(12, 3, 2);
    TVWEdit* premiere = f->EditPremierePageImp();
    TVWEdit* derniere = f->EditDernierePageImp();
    TVWEdit* copies = f->EditNombreCopies();
    // Edit and Texte are what is typed, Affiche what the edit must show afterwards, then come the
    // record's three numbers and whether the tip is expected.
    struct Cas { TVWEdit* Edit; const char* Texte; const char* Affiche; int32_t Premiere; int32_t Derniere; int32_t Copies; bool Bulle; };
    const Cas cas[] = {
        {premiere, "4", "4", 4, 12, 2, false},
        {premiere, "0", "4", 4, 12, 2, false},        // refused: below 1
        {premiere, "13", "4", 4, 12, 2, false},       // refused: past the last page
        {derniere, "9", "9", 4, 9, 2, false},
        {derniere, "3", "9", 4, 9, 2, false},         // before the first page
        {derniere, "11", "11", 4, 11, 2, false},      // raised again, up to the document's end
        {derniere, "13", "11", 4, 11, 2, false},
        {premiere, "1a", "4", 4, 11, 2, true},        // a typo: the previous value and a tip
        {derniere, "x", "11", 4, 11, 2, true},
        {copies, "0", "1", 4, 11, 1, false},
        {copies, "5", "5", 4, 11, 5, false},
        {copies, "", "1", 4, 11, 1, false},
        {copies, "trois", "1", 4, 11, 1, true},
    };
    // The cases share one window and build on each other, so their order matters: 3 is refused as
    // last page because an earlier case made 4 the first page, and 11 counts as raising it again
    // only after the 9.
    for (const Cas& c : cas) {
        Saisir(*f, c.Edit, QString::fromUtf8(c.Texte));
        // The return of the focus and the tip are posted with a zero timer, so the pending events
        // must run before they can be checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(c.Edit->text(), QString::fromUtf8(c.Affiche)) << c.Texte;
        EXPECT_EQ(f->Document()->FPremierePage, c.Premiere) << c.Texte;
        EXPECT_EQ(f->Document()->FDernierePage, c.Derniere) << c.Texte;
        EXPECT_EQ(f->Document()->FNombreCopie, c.Copies) << c.Texte;
        if (c.Bulle) {
            EXPECT_EQ(QApplication::focusWidget(), c.Edit) << c.Texte;
            EXPECT_EQ(c.Edit->TexteInfo(), QStringLiteral("Saisissez un nombre entier.")) << c.Texte;
        }
        // the form stays the only modal window: no error box
        EXPECT_TRUE(f->isVisible());
        // The form was opened with show(), so a modal window found here could only be a message
        // box.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // choosing the range takes both fields; a typo there keeps the range
    Saisir(*f, premiere, QStringLiteral("zz"));
    // Lets the edit take the focus back with its 4 restored before the button is clicked.
    QCoreApplication::processEvents();
    QTest::mouseClick(f->RadioBoutonPagesChoisies(), Qt::LeftButton);
    // The range left by the last case of the table: neither the typo nor the click has changed it.
    EXPECT_EQ(f->Document()->FPremierePage, 4);
    EXPECT_EQ(f->Document()->FDernierePage, 11);
}

TEST(FicheApercuImpConfiguration, PrintOrCloseAndTheCopiesGoBack)
{
    {
        auto f = OuvrirFiche(5, 1, 1);
        Saisir(*f, f->EditNombreCopies(), QStringLiteral("3"));
        QTest::mouseClick(f->BoutonFermer(), Qt::LeftButton);
        EXPECT_FALSE(f->Document()->FImprimerDepuisConfig);
        EXPECT_EQ(f->result(), mrCancel);
        // The copies are stored on leaving the edit, so Fermer does not bring the old count back.
        EXPECT_EQ(f->Document()->FNombreCopie, 3);
    }
    {
        auto f = OuvrirFiche(5, 1, 1);
        Saisir(*f, f->EditNombreCopies(), QStringLiteral("4"));
        f->close();   // the close box
        // The flag stays false and the copies are kept, as with Fermer.
        EXPECT_FALSE(f->Document()->FImprimerDepuisConfig);
        EXPECT_EQ(f->Document()->FNombreCopie, 4);
    }
    {
        auto f = OuvrirFiche(5, 1, 1);
        QTest::mouseClick(f->BoutonImprimer(), Qt::LeftButton);
        EXPECT_TRUE(f->Document()->FImprimerDepuisConfig);
        EXPECT_EQ(f->result(), mrOk);
        // Nothing was chosen, so the range set at the show goes to the caller: all 5 pages.
        EXPECT_EQ(f->Document()->FPremierePage, 1);
        EXPECT_EQ(f->Document()->FDernierePage, 5);
    }
}
