/*
 * Checks on real shown windows which ones are disabled, what is given back afterwards, and that a
 * freed window is skipped. The Fenetre helper builds each window and waits until it is exposed,
 * and the tests then drive the object through its interface. The keyboard focus has its own test.
 */
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/DesactivateurFenetres.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

// A wait window: it stays enabled while the others are disabled.
class TFenetreAttente : public QWidget, public TAvecInterfaces<TComposantInterfacable, IRequeteFenetreDesactivable>
{
    VW_CLASS(TFenetreAttente, TComposantInterfacable)
public:
    bool ResterActive() override { return FResterActive; }
    // When false, the window still answers the interface but agrees to be disabled, which tests
    // the answer and not just the presence of the interface.
    bool FResterActive = true;
};

template <typename W = QWidget>
std::unique_ptr<W> Fenetre(bool AResterActive = true)
{
    auto f = std::make_unique<W>();
    // Other window types have no such flag, so the argument is ignored for them.
    if constexpr (std::is_same_v<W, TFenetreAttente>) f->FResterActive = AResterActive;
    f->resize(120, 80);
    // Desactiver passes over a window that is hidden or has no native window yet.
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    return f;
}

TEST(DesactivateurFenetres, DisablesTheFormsButTheWaitWindowAndGivesThemBack)
{
    auto principale = Fenetre();
    auto attente = Fenetre<TFenetreAttente>();
    auto refusante = Fenetre<TFenetreAttente>(false);
    // Never shown, so it must stay enabled.
    auto cachee = std::make_unique<QWidget>();
    auto dejaInactive = Fenetre();
    dejaInactive->setEnabled(false);
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));

    RefPtr<IDesactivateurFenetres> d = CreerDesactivateurFenetres();
    d->Desactiver();
    EXPECT_FALSE(principale->isEnabled());
    EXPECT_FALSE(refusante->isEnabled());
    EXPECT_TRUE(attente->isEnabled());
    EXPECT_TRUE(cachee->isEnabled());
    // Activation moves away from the main window, so the check after Reactiver cannot pass just
    // because that window had stayed active.
    attente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(attente.get()));

    d->Reactiver();
    EXPECT_TRUE(QTest::qWaitForWindowActive(principale.get()));   // the active one before
    EXPECT_TRUE(principale->isEnabled());
    EXPECT_TRUE(refusante->isEnabled());
    EXPECT_FALSE(dejaInactive->isEnabled());   // it was not ours to disable
    d->Reactiver();                            // nothing left: nothing happens
    EXPECT_FALSE(dejaInactive->isEnabled());
}

TEST(DesactivateurFenetres, FormClosedBeforeReactiverIsSkipped)
{
    auto principale = Fenetre();
    // The window will delete itself on closing, so the unique_ptr gives it up and a QPointer
    // watches it instead.
    QPointer<QWidget> fermee = Fenetre().release();
    fermee->setAttribute(Qt::WA_DeleteOnClose);
    {
        RefPtr<IDesactivateurFenetres> d = CreerDesactivateurFenetres();
        d->Desactiver();
        EXPECT_FALSE(principale->isEnabled());
        fermee->close();
        QTest::qWait(0);
        // WA_DeleteOnClose goes through a deferred delete event, which is delivered here
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(fermee.isNull());
        // The last reference gives the windows back.
    }
    EXPECT_TRUE(principale->isEnabled());
}

} // namespace

// A remote call made while a dialog is being typed in disables it for a moment: the keyboard goes
// back to the edit it was in, not nowhere.
TEST(DesactivateurFenetres, TheFocusedControlGetsTheKeyboardBack)
{
    auto dialogue = Fenetre();
    auto* identifiant = new QLineEdit(dialogue.get());
    auto* motDePasse = new QLineEdit(dialogue.get());
    motDePasse->move(0, 40);
    identifiant->show();
    motDePasse->show();
    dialogue->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialogue.get()));
    // The second edit is chosen, so falling back on the first one in tab order would fail the
    // test.
    motDePasse->setFocus();
    ASSERT_TRUE(motDePasse->hasFocus());

    RefPtr<IDesactivateurFenetres> d = CreerDesactivateurFenetres();
    d->Desactiver();
    // A disabled widget cannot hold the focus, and this is the loss that Reactiver makes up for.
    EXPECT_FALSE(motDePasse->hasFocus());
    d->Reactiver();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialogue.get()));
    EXPECT_TRUE(motDePasse->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), motDePasse);
}
