/*
 * Drives TVWCustomForm through a small descendant of TVWSkinForm that counts its notifications,
 * covering placement, borders, fitting, closing, resizing and captions. Forms are made through
 * CreerFiche, so the end of their creation has run before a test touches them. Tests that depend
 * on a main form, the mouse or a work area first build TEnvironnementFichesEssai, whose work area
 * is 1024 x 740. Placement and notifications can be queued, so results are read after Attendre or
 * a timed QTest wait.
 */
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "application/FermetureFenetres.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// A form that sets other minimums in its constructor, as a screen could.
class TFicheEssaiForm : public TVWSkinForm
{
public:
    explicit TFicheEssaiForm(QObject* AOwner) : TVWSkinForm(AOwner)
    {
        // TerminerCreation sets the minimum size after this constructor has run, so these values
        // do not last: OwnersAndDefaults reads back 100 x 100.
        setMinimumSize(10, 10);
        resize(200, 150);
    }
    // Goes up in the override, which CreerFiche can reach because it calls TerminerCreation on the
    // complete object.
    int32_t NbFinInitialisation = 0;
    // Counts calls of SurPostResize, which the title help test also connects to the button's
    // event; tests set it back to 0 before the part they measure.
    int32_t NbPostResize = 0;
    int32_t NbCloseQuery = 0;
    bool RefuserFermeture = false;

    void SurPostResize(QObject*) { ++NbPostResize; }
    // The answer goes back through the reference: with RefuserFermeture true the form must stay
    // open, unless the close is forced, in which case this is not called at all.
    void SurCloseQuery(QObject*, bool& APeutFermer)
    {
        ++NbCloseQuery;
        APeutFermer = !RefuserFermeture;
    }

protected:
    void FinInitialisation() override { ++NbFinInitialisation; }
};

// An edit that keeps every key for itself.
class TSaisieGourmande : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // An accepted key does not travel on to the parent widgets, so the form's own key handler gets
    // nothing from here. Escape can close the form only if it is caught before the focused control
    // receives it.
    void keyPressEvent(QKeyEvent* AEvent) override { AEvent->accept(); }
};

// Several passes let work queued by one pass run in a later one. It does not wait for a delay to
// elapse, so timed behaviour needs QTest::qWait or qWaitFor instead.
void Attendre()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

} // namespace

TEST(VWForm, PositionValues)
{
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    struct Cas { TPosition Donnee; TPosition Lue; };
    // The rows run in order on one form, and the last depends on the one before it: an
    // out-of-range value leaves poOwnerFormCenter in place.
    const Cas cas[] = {
        {TPosition::poDesktopCenter, TPosition::poScreenCenter},
        {TPosition::poDefault, TPosition::poDesigned},
        {TPosition::poDefaultPosOnly, TPosition::poDesigned},
        {TPosition::poDefaultSizeOnly, TPosition::poDesigned},
        {TPosition::poMainFormCenter, TPosition::poMainFormCenter},
        {TPosition::poOwnerFormCenter, TPosition::poOwnerFormCenter},
        {TPosition(8), TPosition::poOwnerFormCenter},   // not a position: the last one stays
    };
    for (const Cas& c : cas) {
        f->SetPosition(c.Donnee);
        EXPECT_EQ(f->Position(), c.Lue) << int(c.Donnee);
    }
}

TEST(VWForm, OwnersAndDefaults)
{
    TEnvironnementFichesEssai env;
    // Must be declared before the forms it owns. Locals are destroyed in reverse order, so each
    // form goes before its parent; otherwise Qt would delete the child with the parent and the
    // unique_ptr would delete it again.
    QWidget principale;
    DefinirFichePrincipale(&principale);
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(QCoreApplication::instance()));
    EXPECT_EQ(f->parentWidget(), &principale);
    EXPECT_EQ(f->PopupParent(), &principale);
    EXPECT_TRUE(f->isWindow());
    std::unique_ptr<TFicheEssaiForm> g(CreerFiche<TFicheEssaiForm>(f.get()));
    EXPECT_EQ(g->PopupParent(), f.get());
    // made without construction of its own: the application object stays the owner
    std::unique_ptr<TVWSkinForm> h(TVWSkinForm::CreateNewAvecSkin(QCoreApplication::instance(), QStringLiteral("Titre")));
    EXPECT_EQ(h->parentWidget(), nullptr);
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Titre"));

    EXPECT_EQ(f->minimumSize(), QSize(100, 100));   // whatever its constructor said
    EXPECT_EQ(f->NbFinInitialisation, 1);
    EXPECT_EQ(f->BorderWidth(), 1);
    EXPECT_TRUE(f->KeyPreview());
    EXPECT_EQ(f->BorderStyle(), TFormBorderStyle::bsSingle);
    EXPECT_EQ(f->BorderIcons(), TBorderIcons{TBorderIcon::biSystemMenu});
    const Qt::WindowFlags drapeaux = f->windowFlags();
    EXPECT_FALSE(drapeaux & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(drapeaux & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(drapeaux & Qt::NoDropShadowWindowHint);   // no drop shadow under forms
}

TEST(VWForm, BorderModes)
{
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    struct Cas { bool Resizeable, Maximiser, SansBordure; TFormBorderStyle Style; bool Maximise; };
    // Maximiser counts only together with Resizeable: the second row asks for it on a fixed form
    // and gets neither the icon nor the button.
    const Cas cas[] = {
        {false, false, false, TFormBorderStyle::bsSingle, false},
        {false, true, false, TFormBorderStyle::bsSingle, false},
        {true, false, false, TFormBorderStyle::bsSizeable, false},
        {true, true, false, TFormBorderStyle::bsSizeable, true},
        {true, true, true, TFormBorderStyle::bsNone, true},
        {false, false, true, TFormBorderStyle::bsNone, false},
    };
    for (const Cas& c : cas) {
        f->SetSansBordure(false);
        f->SetMaximiser(c.Maximiser);
        f->SetResizeable(c.Resizeable);
        f->SetSansBordure(c.SansBordure);
        const Qt::WindowFlags d = f->windowFlags();
        EXPECT_EQ(f->BorderStyle(), c.Style) << c.Resizeable << c.Maximiser << c.SansBordure;
        EXPECT_EQ(bool(d & Qt::FramelessWindowHint), c.SansBordure);
        // Without a border the window flag goes, but biMaximize stays in BorderIcons, as the fifth
        // row shows.
        EXPECT_EQ(bool(d & Qt::WindowMaximizeButtonHint), c.Maximise && !c.SansBordure);
        EXPECT_FALSE(d & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(f->BorderIcons().Contient(TBorderIcon::biMaximize), c.Maximise);
        // the border comes back as the two others describe it
        f->SetSansBordure(false);
        EXPECT_EQ(f->BorderStyle(), c.Resizeable ? TFormBorderStyle::bsSizeable : TFormBorderStyle::bsSingle);
        EXPECT_FALSE(f->windowFlags() & Qt::FramelessWindowHint);
    }
}

TEST(VWForm, LargerThanTheWorkAreaGetsItsBoundsAndBars)
{
    TEnvironnementFichesEssai env;
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    f->setGeometry(50, 40, 1500, 1000);
    // All four flags are expected because everything changes: 50 and 40 become 0, 1500 becomes
    // 1024 and 1000 becomes 740.
    EXPECT_EQ(f->AjusterALaZoneDeTravail(), 0b1111);
    EXPECT_EQ(f->geometry(), QRect(0, 0, 1024, 740));
    EXPECT_TRUE(f->HorzScrollBar().Visible);
    EXPECT_TRUE(f->VertScrollBar().Visible);
    // The ranges keep the size the form had before it was cut down, so the whole content stays
    // reachable.
    EXPECT_EQ(f->HorzScrollBar().Range, 1500);
    EXPECT_EQ(f->VertScrollBar().Range, 1000);
    EXPECT_EQ(f->PositionBarreH(), 0);
    EXPECT_EQ(f->PositionBarreV(), 0);
    // the inner scroll area really scrolls over the whole content
    f->show();
    Attendre();
    auto* zone = f->findChild<QScrollArea*>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->horizontalScrollBar()->isVisible());
    EXPECT_EQ(f->Contenu()->width(), 1500);
    // One wheel notch down, sent straight to the viewport. At most 740 of the 1000 pixels are
    // visible, which leaves at least 260 to scroll, so the expected 120 is not cut short by the
    // end of the range.
    QWheelEvent cran(QPointF(50, 50), f->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(zone->viewport(), &cran);
    EXPECT_EQ(f->PositionBarreV(), 120);

    std::unique_ptr<TFicheEssaiForm> m(CreerFiche<TFicheEssaiForm>(nullptr));
    m->setGeometry(50, 40, 1500, 1000);
    // Same oversized geometry, but a maximized form gets no scroll bars.
    m->setWindowState(Qt::WindowMaximized);
    m->AjusterALaZoneDeTravail();
    EXPECT_FALSE(m->HorzScrollBar().Visible);
    EXPECT_FALSE(m->VertScrollBar().Visible);
}

TEST(VWForm, FirstShowOverAModalForm)
{
    TEnvironnementFichesEssai env;
    QWidget principale;
    principale.setGeometry(0, 0, 1024, 740);
    DefinirFichePrincipale(&principale);
    principale.show();
    std::unique_ptr<TFicheEssaiForm> modale(CreerFiche<TFicheEssaiForm>(&principale));
    modale->setModal(true);
    modale->show();
    Attendre();
    // Set after Attendre, so that the placement done by the modal form's own first show cannot
    // overwrite it.
    modale->setGeometry(300, 300, 400, 300);
    ASSERT_EQ(GetFichePremierPlan(nullptr), modale.get());

    struct Cas { TPosition Position; std::optional<QPoint> Souris; QPoint Attendu; };
    // At the mouse, x is shifted by 32: 300 gives 332. For the second row 1032 would overflow, so
    // the corner becomes 1024 - 200 = 824 and 740 - 150 = 590. Both centred rows use the modal
    // form, even poMainFormCenter: 300 + (400 - 200) / 2 = 400 and 300 + (300 - 150) / 2 = 375;
    // centring on the main form would have given 412, 295.
    const Cas cas[] = {
        {TPosition::poDesigned, QPoint(300, 200), QPoint(332, 200)},   // at the mouse, right of the cursor
        {TPosition::poDesigned, QPoint(1000, 700), QPoint(824, 590)},  // kept inside the work area
        {TPosition::poOwnerFormCenter, QPoint(1000, 700), QPoint(400, 375)},
        {TPosition::poMainFormCenter, QPoint(1000, 700), QPoint(400, 375)},
        {TPosition::poScreenCenter, QPoint(1000, 700), QPoint(10, 10)},   // left where it was put
    };
    for (const Cas& c : cas) {
        // Replaces the mouse position, and has to be in place before show, which starts the
        // placement.
        TEnvironnementFichesEssai::Souris() = c.Souris;
        std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(modale.get()));
        f->SetPosition(c.Position);
        f->setGeometry(10, 10, 200, 150);
        f->show();
        Attendre();
        EXPECT_EQ(f->geometry().topLeft(), c.Attendu) << int(c.Position);
        EXPECT_EQ(f->FicheReference(), modale.get());
        EXPECT_TRUE(f->PositionAppliquee());
    }
    modale->hide();
}

TEST(VWForm, AloneWithAHiddenMainFormItIsCentredOnItsMonitor)
{
    TEnvironnementFichesEssai env;
    QWidget principale;   // never shown: no window
    DefinirFichePrincipale(&principale);
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    // No position is set and no modal form is open, yet 5, 5 is not kept: the first show centres
    // the form.
    f->setGeometry(5, 5, 200, 150);
    f->show();
    Attendre();
    EXPECT_EQ(f->FicheReference(), nullptr);
    EXPECT_EQ(f->geometry().topLeft(), QPoint(412, 295));   // (1024 - 200) / 2, (740 - 150) / 2
}

TEST(VWForm, EscapeClosesATopLevelFormOnly)
{
    TEnvironnementFichesEssai env;
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    auto* saisie = new TSaisieGourmande(f->Contenu());
    f->show();
    f->activateWindow();
    // Keyboard shortcuts work only in an active window, so going on without activation would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    saisie->setFocus();
    QTest::keyClick(saisie, Qt::Key_Escape);
    Attendre();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);

    QWidget hote;
    hote.resize(400, 300);
    std::unique_ptr<TFicheEssaiForm> incorporee(CreerFiche<TFicheEssaiForm>(nullptr));
    incorporee->Incorporer(&hote);
    auto* saisie2 = new TSaisieGourmande(incorporee->Contenu());
    incorporee->show();
    hote.show();
    hote.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hote));
    EXPECT_FALSE(incorporee->isWindow());
    // Embedding also drops the border and the 100 x 100 minimum, leaving the size to the host.
    EXPECT_EQ(incorporee->BorderWidth(), 0);
    EXPECT_EQ(incorporee->minimumSize(), QSize(0, 0));
    saisie2->setFocus();
    QTest::keyClick(saisie2, Qt::Key_Escape);
    // QDialog rejects itself on Escape in its own key handler, so the key is also sent directly to
    // the form, not only through the control.
    QTest::keyClick(incorporee.get(), Qt::Key_Escape);
    Attendre();
    EXPECT_TRUE(incorporee->isVisible());
    EXPECT_TRUE(hote.isVisible());
    // The form is now a child of hote, which deletes the children it still has; it must therefore
    // be destroyed while hote is alive.
    incorporee.reset();
}

TEST(VWForm, ResizesSettleIntoOnePostResize)
{
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    f->OnPostResize = TNotifyEvent::De<&TFicheEssaiForm::SurPostResize>(f.get());
    f->show();
    // Showing the form can itself cause a notification; it is left to arrive before the counter is
    // cleared.
    QTest::qWait(20);
    f->NbPostResize = 0;
    for (int i = 0; i < 10; ++i) f->resize(300 + i, 200 + i);
    EXPECT_EQ(f->NbPostResize, 0);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f->NbPostResize > 0; }, 5000));
    // Leaves time for a surplus second notification to show up before the count is checked.
    QTest::qWait(20);
    EXPECT_EQ(f->NbPostResize, 1);
    // resized while hidden: at once when shown again
    f->hide();
    f->resize(500, 400);
    f->show();
    // No event is processed between show and this check, so the notification has to come from
    // within show itself.
    EXPECT_EQ(f->NbPostResize, 2);
}

TEST(VWForm, ForcedCloseDoesNotAsk)
{
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    f->OnCloseQuery = TMethode<void(QObject*, bool&)>::De<&TFicheEssaiForm::SurCloseQuery>(f.get());
    f->RefuserFermeture = true;
    f->show();
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->NbCloseQuery, 1);
    // the program's closing of every window forces it
    FermerFiche(f.get());
    // RefuserFermeture is still true here, so the form could only be hidden by skipping the
    // question.
    EXPECT_TRUE(f->GetFermetureForcee());
    EXPECT_FALSE(f->isVisible());
    f->show();
    EXPECT_FALSE(f->GetFermetureForcee());   // cleared at each show
    // Set after show, since each show clears the flag.
    f->SetFermetureForcee(true);
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->NbCloseQuery, 1);
}

TEST(VWForm, TitleHelpButtonGoesToTheFormWithoutHelpService)
{
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    // Declared after the form so that it is destroyed first: it is a child of Contenu and lives on
    // the stack, where the form must not delete it.
    TVWFlatBoutonImage bouton(f->Contenu());
    f->OnBoutonAideTitreClick = TNotifyEvent::De<&TFicheEssaiForm::SurPostResize>(f.get());
    f->SetAideTitre(QStringLiteral("AIDE_FICHE"), &bouton);
    EXPECT_EQ(f->IdentifiantAide(), QStringLiteral("AIDE_FICHE"));
    EXPECT_TRUE(bouton.Autosize());
    f->NbPostResize = 0;
    bouton.Click();   // no help service registered: the form's event
    EXPECT_EQ(f->NbPostResize, 1);
}

TEST(VWForm, FadeInMoveByMouseAndCaption)
{
    std::unique_ptr<TFicheEssaiForm> f(CreerFiche<TFicheEssaiForm>(nullptr));
    f->AfficherAnime();
    ASSERT_NE(f->AnimationAffichage(), nullptr);
    EXPECT_TRUE(f->isVisible());   // shown whatever the animation does
    EXPECT_EQ(f->AnimationAffichage()->duration(), 200);
    EXPECT_EQ(f->AnimationAffichage()->endValue().toDouble(), 1.0);
    EXPECT_EQ(f->AnimationAffichage()->propertyName(), QByteArray("windowOpacity"));
    QTest::qWait(250);
    EXPECT_DOUBLE_EQ(f->windowOpacity(), 1.0);

    static int deplacements = 0;
    // A plain function pointer allows no capture, hence the static counter. The starter is shared
    // by all forms, so the previous one is kept and put back below.
    const auto ancien = TVWCustomForm::DefinirDemarreurDeplacement([](QWidget*) {
        ++deplacements;
        return true;
    });
    EXPECT_FALSE(f->DeplacerParSouris(Qt::RightButton));
    EXPECT_TRUE(f->DeplacerParSouris(Qt::LeftButton));
    // Still 1 after both calls: the right button is refused without reaching the starter.
    EXPECT_EQ(deplacements, 1);
    TVWCustomForm::DefinirDemarreurDeplacement(ancien);

    f->SetShowCaption(QStringLiteral("Libellé"));
    // Renders the form at once, which draws the caption and updates RectLibelle; changing the
    // caption is not enough to read a new rectangle.
    f->grab();
    EXPECT_FALSE(f->RectLibelle().IsEmpty());
    f->SetShowCaption(QString());
    f->grab();
    EXPECT_TRUE(f->RectLibelle().IsEmpty());
}
