/*
 * Checks the in-place input state by registering a fake control whose answers the tests set, then
 * sending clicks through Qt or handing events straight to the mouse hook. The state under test is
 * static and outlives each test, so the fixture registers a fresh control beforehand, which puts
 * the state back to esInit, and unregisters it afterwards. The checks look at two results: whether
 * the form's buttons logged a click, and which state the input was left in.
 */
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"

#include "CommunProduits/Affichage/saisie/VWEditEntier.h"
#include "application/FermetureFenetres.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Plays the editor's side of an input: EnSaisie is the answer the tests flip, and the window given
// at construction is the one clicks are compared with. A null window plays an edited window that
// is gone.
class TControleEssai : public TAvecInterfaces<TObjetInterfacable, IControleDynamiqueSaisie>
{
    VW_CLASS(TControleEssai, TObjetInterfacable)
public:
    explicit TControleEssai(QWidget* AFenetre) : inherited(true), FFenetre(AFenetre) {}
    bool EstEnSaisie() override { return EnSaisie; }
    QWidget* GetHandle() override { return FFenetre; }
    QString GetTexte() override { return {}; }
    bool EnSaisie = true;

private:
    // Not owned: the panel belongs to the fixture's form.
    QWidget* FFenetre;
};

// A form with the edited control (an integer edit inside a panel that also holds a small
// button of its own) and, beside it, a button of the form.
class Saisie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* couche = new QHBoxLayout(&fiche);
        panneau = new QWidget;
        auto* couchePanneau = new QHBoxLayout(panneau);
        edit = new TVWEditEntier;
        boutonInterne = new QPushButton("...");
        couchePanneau->addWidget(edit);
        couchePanneau->addWidget(boutonInterne);
        bouton = new QPushButton("OK");
        couche->addWidget(panneau);
        couche->addWidget(bouton);
        fiche.show();
        // Each button logs its caption, so a swallowed click shows as a missing entry.
        for (QPushButton* b : {bouton, boutonInterne})
            QObject::connect(b, &QPushButton::clicked, [this, b] { cliques << b->text(); });
        // The panel, not the edit, is registered as the edited window, so the panel's own small
        // button counts as inside the input.
        controle = RefPtr<TControleEssai>(NewObject<TControleEssai>(panneau));
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(controle.Get());
    }
    // Runs before the form is destroyed, so the mouse watch never outlasts the widgets it compares
    // clicks with.
    void TearDown() override { TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr); }

    // Owns the panel, the edit and the buttons through its layouts, so the raw pointers below need
    // no delete.
    QWidget fiche;
    QWidget* panneau = nullptr;
    TVWEditEntier* edit = nullptr;
    QPushButton* boutonInterne = nullptr;
    QPushButton* bouton = nullptr;
    QStringList cliques;
    RefPtr<TControleEssai> controle;
};

} // namespace

TEST_F(Saisie, ClickOutsideIsSwallowedAndEndsTheInput)
{
    ASSERT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esInit);
    // QTest sends a press, then a release. The press is swallowed and ends the input; the left
    // release is let through, but without its press the button emits no clicked.
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(cliques.isEmpty());   // the button never saw the click
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParClickAilleurs);

    // once the input is over, the form's controls work again
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(cliques, QStringList{"OK"});
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParClickAilleurs);   // kept
}

TEST_F(Saisie, ClicksInsideTheEditedControlReachIt)
{
    // Both targets are children of the registered panel, so their clicks and the double click go
    // through and the input stays open.
    QTest::mouseClick(boutonInterne, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(cliques, QStringList{"..."});
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esInit);
}

TEST_F(Saisie, ClickWhileAModalWindowIsOpenIsPassedOn)
{
    // The dialog lies outside the edited panel, so without the exception for modal windows the
    // click on its button would be swallowed.
    QDialog modale(&fiche);
    modale.setModal(true);
    auto* boutonModale = new QPushButton("Fermer", &modale);
    QObject::connect(boutonModale, &QPushButton::clicked, [&] { cliques << "Fermer"; });
    modale.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modale);
    QTest::mouseClick(boutonModale, Qt::LeftButton);
    EXPECT_EQ(cliques, QStringList{"Fermer"});
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esInit);
    modale.hide();
}

// Which mouse events end the input, sent to the form's button.
TEST_F(Saisie, WatchedMouseEvents)
{
    // avale is the expected return and also tells whether the state must become
    // esValidationParClickAilleurs: an event that is let through must not end the input.
    struct Cas { QEvent::Type type; Qt::MouseButton bouton; bool avale; };
    const Cas cas[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, true},
        {QEvent::MouseButtonPress, Qt::RightButton, true},
        {QEvent::MouseButtonPress, Qt::MiddleButton, true},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, true},
        {QEvent::MouseButtonDblClick, Qt::RightButton, true},
        {QEvent::MouseButtonRelease, Qt::RightButton, true},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, true},
        {QEvent::MouseButtonRelease, Qt::LeftButton, false},   // ends the click that started the input
        {QEvent::MouseMove, Qt::NoButton, false},
        {QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton, true},
        {QEvent::NonClientAreaMouseButtonPress, Qt::RightButton, false},
    };
    for (const Cas& c : cas) {
        // A swallowed event leaves the state changed, so without this reset the later rows that
        // expect no change would fail.
        TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
        QMouseEvent e(c.type, QPointF(2, 2), bouton->mapToGlobal(QPointF(2, 2)), c.bouton, c.bouton, Qt::NoModifier);
        // The hook is called directly so that its answer can be read; the button itself does not
        // receive these events.
        EXPECT_EQ(TSingletonGestionSaisies::ProcedureCrochetSouris(bouton, &e), c.avale) << int(c.type) << " " << c.bouton;
        EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie() == TEtatSaisie::esValidationParClickAilleurs, c.avale);
    }
    // a hidden or disabled window is left alone
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The button is enabled again before it is hidden, so each of the two answers has a single
    // cause.
    bouton->setEnabled(false);
    EXPECT_FALSE(TSingletonGestionSaisies::ProcedureCrochetSouris(bouton, &e));
    bouton->setEnabled(true);
    bouton->hide();
    EXPECT_FALSE(TSingletonGestionSaisies::ProcedureCrochetSouris(bouton, &e));
}

TEST_F(Saisie, ClickOutsideWhenNotEditingIsStillSwallowedButKeepsTheState)
{
    // The control stays registered, so the mouse is still watched. Swallowing depends on the
    // registration, the change of state on the control's own answer.
    controle->EnSaisie = false;
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(cliques.isEmpty());
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esInit);
}

TEST_F(Saisie, LeavingOnRequest)
{
    // The fake control goes on answering that it is in input, so the second request is accepted
    // too and replaces the state left by the first.
    EXPECT_TRUE(TSingletonGestionSaisies::SortirSiEnSaisie(false));
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParSortirSiEnSaisie);
    EXPECT_TRUE(TSingletonGestionSaisies::SortirSiEnSaisie(true));
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esAnnulation);
    // the application's way out reaches it too
    TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
    // The unqualified name is the application's free function, not the singleton's method; it must
    // leave the same state.
    EXPECT_TRUE(SortirSiEnSaisie(false));
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParSortirSiEnSaisie);

    // no input in progress: false, and the state as it was
    controle->EnSaisie = false;
    // Abandoning a live input would give esAnnulation, so the unchanged state shows that nothing
    // was written.
    EXPECT_FALSE(TSingletonGestionSaisies::SortirSiEnSaisie(true));
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParSortirSiEnSaisie);
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());
    EXPECT_FALSE(TSingletonGestionSaisies::SortirSiEnSaisie(false));
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParSortirSiEnSaisie);
    // a new registration starts from esInit
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(controle.Get());
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esInit);
}

// Without a window left to edit, no click can be told apart from one inside: all are passed on.
TEST_F(Saisie, ClicksArePassedOnWhenTheEditedWindowIsGone)
{
    // Takes the place of the fixture's control without unregistering it first; GetHandle now
    // answers null.
    const RefPtr<TControleEssai> sansFenetre(NewObject<TControleEssai>(nullptr));
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(sansFenetre.Get());
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(cliques, QStringList{"OK"});
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esInit);
}
