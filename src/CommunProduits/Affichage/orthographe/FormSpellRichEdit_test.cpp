/*
 * Drives the real dialog against a French checker and looks at what comes back to the edit or the
 * caller. Opening blocks until the dialog closes, so each test hands QuandFicheModale a lambda
 * beforehand; it runs while the dialog is up, clicks and types in it, and has to bring it to an
 * end. The bench registers the instantiator and the message answers, and removes them when it is
 * destroyed. Checks after the opening call therefore see the final text.
 */
#include "CommunProduits/Affichage/orthographe/FormSpellRichEdit.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/orthographe/ModalesEssai_test.h"
#include "CommunProduits/Affichage/orthographe/OrthographeEssai_test.h"
#include "core/DictionnaireExtensions.h"
#include "network/UrlDecomposee.h"

#include <QListWidgetItem>
#include <QUrl>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <deque>

namespace {

// The menu entry is looked up by this caption, so it has to match the edit's menu exactly.
const QString EntreeCorrecteurAvance = QStringLiteral("Afficher le correcteur avancé");

// The confirmations asked meanwhile, answered from a list.
class TReponsesCorrecteur : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TReponsesCorrecteur, TObjetInterfacable)
public:
    TReponsesCorrecteur() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        // Keeps the question for the test to compare, then gives the next answer in order. With
        // the list used up the answer is no, which for the too long text means that the dialog
        // stays open.
        Questions << AMessage;
        if (Reponses.empty()) return mrNo;
        const int32_t r = Reponses.front();
        Reponses.pop_front();
        return r;
    }
    int32_t AfficherMessageAvecDelai(const QString&, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        return mrNo;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Questions;
    std::deque<int32_t> Reponses;
};

// The French checker, the dialog registered as the program does, the questions answered, and a
// window whose edit opens it.
struct TBancCorrecteur
{
    // Declared first, so it is built before the window with its edit and destroyed after it.
    TEnvironnementOrthographe Environnement;
    RefPtr<TInstanciateurRichEditDialog> Instanciateur;
    RefPtr<TReponsesCorrecteur> Reponses;
    RefPtr<IPileGestionMessageSimple> Pile;
    TFenetreOrthographe Fenetre;

    TBancCorrecteur()
        : Instanciateur(NewObject<TInstanciateurRichEditDialog>()), Reponses(NewObject<TReponsesCorrecteur>()),
          Pile(NewObject<TPileGestionMessageSimple>(Reponses.Get()))
    {
        // The edit finds the dialog, and the dialog its message handler, through this shared
        // dictionary, so both must be registered before a test opens anything.
        TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
        d->AjouterExtension(IInstanciateurSpellRichEditDialog::IID, Instanciateur.Get());
        d->AjouterExtension(IPileGestionMessageSimple::IID, Pile.Get());
        Fenetre.move(20, 200);
        Fenetre.Edit->setGeometry(10, 10, 150, 60);
    }
    ~TBancCorrecteur()
    {
        // The dictionary outlives the bench, so without this the next test would find the objects
        // of this one.
        TSingletonDictionnaireExtensions::SupprimerExtension(IInstanciateurSpellRichEditDialog::IID);
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }

    // Opens the dialog from the edit's context menu; returns once it has closed.
    void OuvrirDepuisLeMenu()
    {
        TVWSpellRichEdit* e = Fenetre.Edit;
        // Replaces the display of the menu by nothing, so that the call returns and the entry can
        // be triggered by hand.
        e->ExecuterMenu = [](TVWPopupMenu*, QPoint) {};
        e->MontrerMenuContextuel(QPoint(-1, -1));
        QAction* entree = e->EntreeMenu(EntreeCorrecteurAvance);
        // A failed ASSERT leaves this method only; the calling test continues with its own checks.
        ASSERT_NE(entree, nullptr);
        ASSERT_TRUE(entree->isVisible());
        // Returns after the dialog has closed, since the entry runs it in its own event loop.
        entree->trigger();
    }
};

QString SelectionDialogue(TFormSpellRichEdit* AFiche)
{
    return AFiche->RichEditCorrecteurSaisie->textCursor().selectedText();
}

// The walk starts from a posted call, so the selection appears a little after the window. This
// keeps events running until it does, for 3 seconds at most.
bool AttendreSelection(TFormSpellRichEdit* AFiche, const QString& ATexte)
{
    return QTest::qWaitFor([&] { return SelectionDialogue(AFiche) == ATexte; }, 3000);
}

// In viewport coordinates, as the simulated clicks are sent to the list's viewport.
QPoint CentreItem(TVWListBox* AListe, int32_t ARang)
{
    return AListe->visualItemRect(AListe->item(ARang)).center();
}

} // namespace

// The whole path through the menu: two errors, one corrected with the button and the other with
// Enter. Correcting the last one closes the dialog, so the lambda does not press the close button.
TEST(FormSpellRichEdit, TwoErrorsFromTheMenuAreWalkedBesideTheEditThenTheEditGetsTheText)
{
    TBancCorrecteur banc;
    TVWSpellRichEdit* e = banc.Fenetre.Montrer();
    e->SetTexte(QStringLiteral("La maisonn a un jardinn"));
    // Checks inside a lambda that never ran would pass unnoticed; this flag proves that the dialog
    // came up.
    bool vu = false;
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        vu = true;
        EXPECT_EQ(banc.Instanciateur->Dialogue(), f);
        ASSERT_TRUE(AttendreSelection(f, QStringLiteral("maisonn")));
        // just right of the edit, centred on it
        const QPoint origine = e->mapToGlobal(QPoint(0, 0));
        // The anchor is the edit's rectangle moved right by its own width. Left justified in it,
        // the dialog starts where the edit ends.
        const TRect attendu = RectAligne(f->width(), f->height(), Bounds(origine.x() + e->width(), origine.y(), e->width(), e->height()),
                                         TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
        EXPECT_EQ(f->pos(), QPoint(attendu.Left, attendu.Top));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Correcteur orthographique"));
        // The expected name comes from the outer edit, so the test does not depend on which
        // dictionary is installed; the next check makes sure that it is not empty.
        EXPECT_EQ(f->BtnAdd->Caption(), QStringLiteral("Ajouter au dictionnaire (%1)").arg(e->NomDictionnaireCourant()));
        EXPECT_FALSE(e->NomDictionnaireCourant().isEmpty());
        ASSERT_GT(f->ListboxSuggestions->count(), 0);
        EXPECT_EQ(f->ListboxSuggestions->item(0)->text(), QStringLiteral("maison"));
        EXPECT_EQ(f->ListboxSuggestions->currentRow(), 0);
        EXPECT_TRUE(f->BtnAppliquerCorrection->isEnabled());
        EXPECT_TRUE(f->BtnIgnoreAll->isEnabled());
        QTest::mouseClick(f->BtnAppliquerCorrection, Qt::LeftButton);
        // Applying moves the walk on by itself, without another action from the user.
        ASSERT_TRUE(AttendreSelection(f, QStringLiteral("jardinn")));
        EXPECT_EQ(f->ListboxSuggestions->item(0)->text(), QStringLiteral("jardin"));
        // Enter in the list applies too
        f->ListboxSuggestions->setFocus();
        QTest::keyClick(f->ListboxSuggestions, Qt::Key_Return);
    });
    banc.OuvrirDepuisLeMenu();
    EXPECT_TRUE(vu);
    // The instantiator must have let go of the dialog by the time the opening call returns.
    EXPECT_EQ(banc.Instanciateur->Dialogue(), nullptr);
    EXPECT_EQ(e->GetTexte(), QStringLiteral("La maison a un jardin"));
}

// State 3 of the dialog: the delete entry comes first and is selected, while the apply and ignore
// buttons are off, so the entry is used by double click.
TEST(FormSpellRichEdit, RepeatedWordIsDeletedByADoubleClickOnItsSpecialEntry)
{
    TBancCorrecteur banc;
    TVWSpellRichEdit* e = banc.Fenetre.Montrer();
    e->SetTexte(QStringLiteral("le le chat dort"));
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ListboxSuggestions->count() > 0; }, 3000));
        QListWidgetItem* special = f->ListboxSuggestions->item(0);
        EXPECT_EQ(special->text(), QStringLiteral("Supprimer le mot en doublon"));
        EXPECT_EQ(special->data(Qt::UserRole).toInt(), TFormSpellRichEdit::ObjetSupprimerDoublon);
        EXPECT_EQ(f->ListboxSuggestions->currentRow(), 0);
        EXPECT_FALSE(f->BtnAppliquerCorrection->isEnabled());
        EXPECT_FALSE(f->BtnIgnoreAll->isEnabled());
        // the line under the special entry, in the border colour, 2 pixels short of each side
        const QImage image = f->ListboxSuggestions->viewport()->grab().toImage();
        const QRect r = f->ListboxSuggestions->visualItemRect(special);
        // A TColor holds red in its low byte, then green, then blue, hence the shifts by 0, 8 and
        // 16.
        const QColor bordure(ColorToRGB(CouleurBordure()) & 0xFF, (ColorToRGB(CouleurBordure()) >> 8) & 0xFF,
                             (ColorToRGB(CouleurBordure()) >> 16) & 0xFF);
        // QRect::bottom is the last pixel row, 19 for a row of 20 at the top, which is where the
        // delegate draws its line. At the left edge the line has not started yet, so the next
        // check expects another colour.
        EXPECT_EQ(image.pixelColor(r.center().x(), r.bottom()), bordure);
        EXPECT_NE(image.pixelColor(r.left(), r.bottom()), bordure);
        const QPoint p = CentreItem(f->ListboxSuggestions, 0);
        // a double click as the mouse makes it: the first click, then the second
        QTest::mouseClick(f->ListboxSuggestions->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->ListboxSuggestions->viewport(), Qt::LeftButton, {}, p);
    });
    banc.OuvrirDepuisLeMenu();
    EXPECT_EQ(e->GetTexte(), QStringLiteral("le chat dort"));
}

// One click must do for both occurrences. If the second were still an error, the dialog would stay
// open on it and the opening call would not return.
TEST(FormSpellRichEdit, IgnoreAllAcceptsTheWordAndItsOtherOccurrences)
{
    TBancCorrecteur banc;
    TVWSpellRichEdit* e = banc.Fenetre.Montrer();
    e->SetTexte(QStringLiteral("la maisonn et la maisonn"));
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        ASSERT_TRUE(AttendreSelection(f, QStringLiteral("maisonn")));
        // "la " takes positions 0 to 2, so this is the first occurrence and not the second.
        EXPECT_EQ(f->RichEditCorrecteurSaisie->textCursor().selectionStart(), 3);
        QTest::mouseClick(f->BtnIgnoreAll, Qt::LeftButton);
    });
    banc.OuvrirDepuisLeMenu();
    EXPECT_EQ(e->GetTexte(), QStringLiteral("la maisonn et la maisonn"));
}

// The limit is 10 and the text has 23 characters, all spelled correctly, so the question about the
// length is the only obstacle to closing.
TEST(FormSpellRichEditOuverture, TooLongATextIsCutOnlyOnceTheUserSaysYes)
{
    TBancCorrecteur banc;
    TVWSpellRichEdit* e = banc.Fenetre.Montrer();
    e->SetMaxLength(10);
    e->SetTexte(QStringLiteral("Bonjour à tous les amis"));
    // The first click on the close button is refused by no, the second accepted by yes.
    banc.Reponses->Reponses = {mrNo, mrYes};
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(f, 3000));
        // Lets the start posted by the activation run, so that the empty selection below is its
        // result and not the state before it.
        QApplication::processEvents();
        // a correct text: the dialog waits on it
        EXPECT_TRUE(SelectionDialogue(f).isEmpty());
        QTest::mouseClick(f->BtnFermer, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        // "Bonjour à " fills the 10 characters allowed; what follows is selected to show what
        // would be cut.
        EXPECT_EQ(SelectionDialogue(f), QStringLiteral("tous les amis"));
        QTest::mouseClick(f->BtnFermer, Qt::LeftButton);
    });
    banc.OuvrirDepuisLeMenu();
    // The same question twice: a no is not remembered, and the next attempt to close asks again.
    EXPECT_EQ(banc.Reponses->Questions, (QStringList(2, QStringLiteral("Le texte corrigé est plus long que le maximum "
                                                                          "autorisé, il va être tronqué"))));
    // cut to the limit (the edit trims the blank it ends with)
    EXPECT_EQ(e->GetTexte(), QStringLiteral("Bonjour à"));
}

// The same correct text under both opening modes. Both return true with the text unchanged, but
// the visible one waits for the user while the hidden one finishes alone.
TEST(FormSpellRichEditOuverture, CorrectTextVisibleOrNotFromTheOpening)
{
    TBancCorrecteur banc;
    banc.Fenetre.Montrer();
    const QString texte = QStringLiteral("Le chat dort sur le tapis");
    // visible: the dialog shows the text and "Fermer" gives it back unchanged
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(f, 3000));
        QApplication::processEvents();
        EXPECT_EQ(f->RichEditCorrecteurSaisie->GetTexte(), texte);
        EXPECT_TRUE(f->isVisible());
        QTest::mouseClick(f->BtnFermer, Qt::LeftButton);
    });
    QString corrige;
    // The limit of 0 cuts nothing here: the text comes back whole.
    EXPECT_TRUE(banc.Instanciateur->OuvrirDialogue(banc.Fenetre.Edit, 0, Bounds(10, 10, 50, 20), 0, 2, texte, corrige, {},
                                                   {}, {}, true));
    EXPECT_EQ(corrige, texte);
    // not visible: nothing found, it closes by itself without ever showing
    bool montre = false;
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        montre = true;
        // Should the dialog show after all, this closes it, and the test fails on the flag instead
        // of hanging.
        f->done(mrCancel);
    }, 500);
    corrige.clear();
    EXPECT_TRUE(banc.Instanciateur->OuvrirDialogue(banc.Fenetre.Edit, 0, Bounds(10, 10, 50, 20), 0, 2, texte, corrige, {},
                                                   {}, {}, false));
    EXPECT_EQ(corrige, texte);
    // Waits longer than the 500 given to the hook above, so a late appearance would still set the
    // flag.
    QTest::qWait(600);
    EXPECT_FALSE(montre);
    // no dialog shown: nothing to exchange
    QString actuel = QStringLiteral("x");
    EXPECT_FALSE(banc.Instanciateur->EchangerTexte(QStringLiteral("y"), actuel));
    EXPECT_TRUE(actuel.isEmpty());
}

// Opened hidden, the dialog appears because of the error and calls the handler. The same test
// swaps the text while the dialog is open.
TEST(FormSpellRichEditOuverture, HiddenAtOpeningShowsAtTheFirstErrorAndTellsIt)
{
    TBancCorrecteur banc;
    banc.Fenetre.Montrer();
    int affichees = 0;
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        ASSERT_TRUE(AttendreSelection(f, QStringLiteral("voitur")));
        // At least once, not exactly once: the activation after showing starts the walk again, and
        // the same error is then announced a second time.
        EXPECT_GE(affichees, 1);
        QString actuel;
        // Gives back the text as it was and puts the new one in its place. The walk does not
        // restart from this, so the close button is still needed, and the caller receives the
        // swapped text.
        EXPECT_TRUE(banc.Instanciateur->EchangerTexte(QStringLiteral("Une voiture"), actuel));
        EXPECT_EQ(actuel, QStringLiteral("Une voitur"));
        QTest::mouseClick(f->BtnFermer, Qt::LeftButton);
    });
    QString corrige;
    const TNotifyEvent compter([](void* ACompte, QObject*) { ++*static_cast<int*>(ACompte); }, &affichees);
    EXPECT_TRUE(banc.Instanciateur->OuvrirDialogue(banc.Fenetre.Edit, 0, Bounds(10, 10, 50, 20), 0, 2,
                                                   QStringLiteral("Une voitur"), corrige, {}, {}, compter, false));
    EXPECT_EQ(corrige, QStringLiteral("Une voiture"));
}

// The edit inside the dialog must not open a second dialog from its own menu.
TEST(FormSpellRichEditOuverture, TheDialogsOwnEditNeverOffersIt)
{
    TBancCorrecteur banc;
    banc.Fenetre.Montrer();
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        TVWSpellRichEdit* interne = f->RichEditCorrecteurSaisie;
        interne->ExecuterMenu = [](TVWPopupMenu*, QPoint) {};
        interne->MontrerMenuContextuel(QPoint(-1, -1));
        EXPECT_FALSE(interne->EntreeMenu(EntreeCorrecteurAvance)->isVisible());
        f->done(mrCancel);
    });
    // Filled beforehand to prove that a cancelled dialog empties the result and does not leave the
    // old text.
    QString corrige = QStringLiteral("inchangé");
    // No control is given, so the application owns the dialog.
    EXPECT_FALSE(banc.Instanciateur->OuvrirDialogue(nullptr, 0, Bounds(10, 10, 50, 20), 0, 2, QStringLiteral("Bonjour"),
                                                    corrige, {}, {}, {}, true));
    EXPECT_TRUE(corrige.isEmpty());
    // an edit with a counter handler does not offer it either
    TVWSpellRichEdit* e = banc.Fenetre.Edit;
    e->OnCountChar = TOnCountCharProc([](void*, TVWSpellRichEdit*, const QString&, TCountCharInfo&) {}, nullptr);
    e->ExecuterMenu = [](TVWPopupMenu*, QPoint) {};
    e->MontrerMenuContextuel(QPoint(-1, -1));
    EXPECT_FALSE(e->EntreeMenu(EntreeCorrecteurAvance)->isVisible());
}

// Mouse handling in the dialog's edit: a single click drops the current error, a double click on a
// wrong word takes it up again.
TEST(FormSpellRichEdit, ClickingAwayClearsTheListAndADoubleClickOnTheWordBringsItsSuggestions)
{
    TBancCorrecteur banc;
    TVWSpellRichEdit* e = banc.Fenetre.Montrer();
    e->SetTexte(QStringLiteral("La maisonn est grande"));
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        ASSERT_TRUE(AttendreSelection(f, QStringLiteral("maisonn")));
        TVWSpellRichEdit* interne = f->RichEditCorrecteurSaisie;
        // Turns a text position into a point of the viewport, 2 pixels right of the caret so that
        // the click lands in the character that follows.
        const auto point = [interne](int32_t APosition) {
            QTextCursor c(interne->document());
            c.setPosition(APosition);
            const QRect r = interne->cursorRect(c);
            return QPoint(r.left() + 2, r.center().y());
        };
        // a click elsewhere in the text: no error any more, no suggestion
        QTest::mouseClick(interne->viewport(), Qt::LeftButton, {}, point(16));
        // The list is emptied by a call posted at the release, hence the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ListboxSuggestions->count() == 0; }, 2000));
        EXPECT_FALSE(f->BtnAppliquerCorrection->isEnabled());
        // a double click on the misspelled word: its suggestions again, the first selected
        QTest::mouseClick(interne->viewport(), Qt::LeftButton, {}, point(5));
        QTest::mouseDClick(interne->viewport(), Qt::LeftButton, {}, point(5));
        // QTest's double click ends on the second press: the release the mouse sends comes here
        QTest::mouseRelease(interne->viewport(), Qt::LeftButton, {}, point(5));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ListboxSuggestions->count() > 0; }, 2000));
        EXPECT_EQ(SelectionDialogue(f), QStringLiteral("maisonn"));
        EXPECT_EQ(f->ListboxSuggestions->item(0)->text(), QStringLiteral("maison"));
        EXPECT_TRUE(f->BtnAppliquerCorrection->isEnabled());
        // The only error is corrected, so the dialog closes by itself.
        QTest::mouseClick(f->BtnAppliquerCorrection, Qt::LeftButton);
    });
    banc.OuvrirDepuisLeMenu();
    EXPECT_EQ(e->GetTexte(), QStringLiteral("La maison est grande"));
}

// With the checker marked unusable the dialog still opens and returns the text, but without
// suggestions or settings buttons.
TEST(FormSpellRichEditOuverture, WithoutAUsableCheckerOnlyTheTextAndFermerRemain)
{
    TBancCorrecteur banc;
    banc.Fenetre.Montrer();
    // A global flag read while the form is created, so it is set before the opening and put back
    // afterwards for the other tests.
    RestrictionsApiWindows.SpellCheckerFactoryNonRecense = true;
    QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(f, 3000));
        QApplication::processEvents();
        EXPECT_TRUE(f->PanelAlRight->isHidden());
        EXPECT_TRUE(f->PanelBoutonAlClient->isHidden());
        EXPECT_FALSE(f->BtnFermer->isHidden());
        // "voitur" is misspelled and yet nothing gets selected, so the walk does not run into it.
        EXPECT_TRUE(SelectionDialogue(f).isEmpty());
        QTest::mouseClick(f->BtnFermer, Qt::LeftButton);
    });
    QString corrige;
    const bool ferme = banc.Instanciateur->OuvrirDialogue(banc.Fenetre.Edit, 0, Bounds(10, 10, 50, 20), 0, 2,
                                                          QStringLiteral("Une voitur"), corrige, {}, {}, {}, true);
    RestrictionsApiWindows.SpellCheckerFactoryNonRecense = false;
    EXPECT_TRUE(ferme);
    // The misspelling comes back untouched, and closing still counts as accepted.
    EXPECT_EQ(corrige, QStringLiteral("Une voitur"));
}

// Runs the three ways to the language settings, once without an address and once with one. The
// expected number of openings is 0 in the first case and 3 in the second.
TEST(FormSpellRichEditOuverture, LanguageSettingsAreOfferedOnlyWithAnAddress)
{
    const QString entree = QStringLiteral("Paramètres de Langues");
    for (const QString& adresse : {QString(), QStringLiteral("https://exemple.fr/langues")}) {
        SCOPED_TRACE(adresse.toStdString());
        DefinirAdresseParametresLangues(adresse);
        QStringList ouvertes;
        // Takes the place of the real opener and notes the address, so no browser starts. It
        // refers to a variable of this loop round and is removed before that variable ends.
        DefinirOuvreurUrl([&ouvertes](const QUrl& AUrl) {
            ouvertes << AUrl.toString();
            return true;
        });
        {
            TBancCorrecteur banc;
            TVWSpellRichEdit* e = banc.Fenetre.Montrer();
            QList<QAction*> visibles;
            // Stands in for the display of the menu and collects the entries a user would see;
            // hidden ones are left out.
            e->ExecuterMenu = [&visibles](TVWPopupMenu* AMenu, QPoint) {
                visibles.clear();
                for (QAction* a : AMenu->actions())
                    if (a->isVisible()) visibles << a;
            };
            e->OuvrirMenuDictionnaires();
            const auto trouvee = std::find_if(visibles.begin(), visibles.end(), [&](QAction* a) { return a->text() == entree; });
            EXPECT_EQ(trouvee != visibles.end(), !adresse.isEmpty());
            // First opening, from the dictionaries menu; the direct call that follows is the
            // second.
            if (trouvee != visibles.end()) (*trouvee)->trigger();
            // asked anyway, nothing opens without an address
            e->OuvrirParametresLangues();

            bool vu = false;
            QuandFicheModale<TFormSpellRichEdit>([&](TFormSpellRichEdit* f) {
                vu = true;
                ASSERT_TRUE(QTest::qWaitForWindowActive(f, 3000));
                QApplication::processEvents();
                EXPECT_TRUE(f->BtnDicos->isVisible());
                EXPECT_EQ(f->BtnLangues->isVisible(), !adresse.isEmpty());
                EXPECT_EQ(f->BtnLangues->Caption(), entree);
                // Third opening. The button is hidden when there is no address, so it is clicked
                // only if visible.
                if (f->BtnLangues->isVisible()) QTest::mouseClick(f->BtnLangues, Qt::LeftButton);
                QTest::mouseClick(f->BtnFermer, Qt::LeftButton);
            });
            QString corrige;
            EXPECT_TRUE(banc.Instanciateur->OuvrirDialogue(e, 0, Bounds(10, 10, 50, 20), 0, 2, QStringLiteral("Le chat dort"),
                                                           corrige, {}, {}, {}, true));
            EXPECT_TRUE(vu);
        }
        DefinirOuvreurUrl({});
        // the menu entry, the explicit call and the button
        EXPECT_EQ(ouvertes, adresse.isEmpty() ? QStringList() : QStringList(3, adresse));
    }
    // Puts the shared setting back to empty, so that later tests do not inherit the address.
    DefinirAdresseParametresLangues(QString());
}
