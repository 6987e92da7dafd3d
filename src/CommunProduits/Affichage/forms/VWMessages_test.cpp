/*
 * Exercises the message boxes and the queue that opens stackable ones one after another at idle.
 * The boxes run modal loops that block the test body, so the checks made while a box is open are
 * attached to it beforehand and run inside its own loop, then close it with a click. Queued boxes
 * are set going by invoking the idle services by hand. The tests share the global queue and the
 * extension dictionary, so they check that no box is left displayed and remove the service they
 * register.
 */
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "core/DictionnaireExtensions.h"
#include "core/execution/MainLoopServices.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

QLabel* Texte(const char* ATexte = "Les données ont été enregistrées.")
{
    return new QLabel(QString::fromUtf8(ATexte));
}

// The context object bounds the action's life: if it is destroyed before the delay ends, Qt drops
// the call, so captured references to it are not used afterwards.
void PlusTard(QObject* AContexte, int32_t AMs, std::function<void()> AAction)
{
    QTimer::singleShot(AMs, AContexte, std::move(AAction));
}

// Runs the action in the box's own loop, once it is shown.
class TSurAffichage : public QObject
{
public:
    // The box is the parent, so it frees this filter with itself. The filter sees only events sent
    // after this point, so it has to be made before the box is shown.
    TSurAffichage(QWidget* ABoite, std::function<void()> AAction) : QObject(ABoite), FAction(std::move(AAction))
    {
        ABoite->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* AEvenement) override
    {
        // The zero delay posts the action, so it runs once the event loop turns, when exec() has
        // been entered. The exchange empties FAction, so a box shown a second time does not run it
        // again.
        if (AEvenement->type() == QEvent::Show && FAction) QTimer::singleShot(0, this, std::exchange(FAction, nullptr));
        // False lets the Show event go on to the box; the filter only observes.
        return false;
    }

private:
    std::function<void()> FAction;
};

void QuandVisible(QWidget* ABoite, std::function<void()> AAction)
{
    // Nothing keeps the pointer because the box owns the new object as its Qt child.
    new TSurAffichage(ABoite, std::move(AAction));
}

// Goes through a real left click on the close button, so the button's own handling sets the result
// and ends the modal loop. The box must have that button, as those made with bits 1024 do.
void Fermer(TVWCustomMessage* ABoite)
{
    QTest::mouseClick(ABoite->Bouton(TVWBDBouton::VWBFermer), Qt::LeftButton);
}

// User plus system time used by the whole process so far, so callers subtract two readings.
// Seconds and microseconds are summed apart: 1 s 500000 µs of user time and 0 s 250000 µs of
// system time give 1.75.
double SecondesCPU()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

QColor QCouleur(TColor ACouleur)
{
    return QColor(GetRValue(ACouleur), GetGValue(ACouleur), GetBValue(ACouleur));
}

// A box whose modal showing fails.
class TBoiteQuiLeve : public TVWConfirmation
{
public:
    using TVWConfirmation::TVWConfirmation;
    // Throws in place of entering the loop, so the code that shows the box has to undo its
    // bookkeeping while the exception passes through it.
    int exec() override { throw std::runtime_error("affichage impossible"); }
};

} // namespace

TEST(VWMessages, KindsCaptionsColoursAndGlyphs)
{
    TEnvironnementFichesEssai environnement;
    EXPECT_FALSE(EstMessageEnAttenteAffiche());
    const QString application = GetTitreApplication();
    ASSERT_FALSE(application.isEmpty());
    // One row per kind of box with what it must report. The row owns its box, which is shown and
    // hidden here without going through Afficher.
    struct Cas
    {
        std::unique_ptr<TVWCustomMessage> Boite;
        QString Legende;
        uint32_t Couleur;
        TypeCodeChar Glyphe;
        bool Empilable;
        uint32_t Boutons;
    };
    Cas cas[] = {
        {std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWInformation>(nullptr, Texte())),
         QStringLiteral("Information - ") + application, 0x1B9465, C_icon_info_sign, true, 1024},
        {std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWConfirmation>(nullptr, BoutonsDepuisBits(10), Texte())),
         QStringLiteral("Confirmation - ") + application, 0xE55555, C_icon_exclamation_sign, false, 10},
        {std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWMrFiche>(nullptr, QStringLiteral("Aide"), Texte())),
         QStringLiteral("Aide"), 0xF38F19, C_icon_question_sign, false, 1024},
        {std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWCustomMessage>(nullptr, BoutonsDepuisBits(96), QStringLiteral("Autre"), Texte())),
         QStringLiteral("Autre"), 0x8855A3, 0, false, 96},
    };
    // The codes are pinned as plain numbers too, since comparing a glyph with its constant would
    // not notice the constant itself changing.
    EXPECT_EQ(C_icon_info_sign, 61530);
    EXPECT_EQ(C_icon_exclamation_sign, 61546);
    EXPECT_EQ(C_icon_question_sign, 61529);
    for (Cas& c : cas) {
        TVWCustomMessage& b = *c.Boite;
        EXPECT_EQ(b.windowTitle(), c.Legende);
        EXPECT_EQ(b.Titre()->Caption(), c.Legende);
        EXPECT_EQ(b.CouleurTitre(), HtmlColor(c.Couleur)) << c.Legende.toStdString();
        // the band keeps the kind's hue, darkened just enough for its white title to read
        const TColor bande = b.Titre()->Color();
        EXPECT_EQ(bande, b.CouleurBandeau());
        EXPECT_GE(RapportContraste(bande, clWhite), 4.5) << c.Legende.toStdString();
        // A colour already at 4.5 or more against white must be kept exactly. One below it must
        // land from 4.5 up to, but not including, 5.0, so that darkening it too far fails as well.
        if (RapportContraste(HtmlColor(c.Couleur), clWhite) >= 4.5) EXPECT_EQ(bande, HtmlColor(c.Couleur));
        else EXPECT_LT(RapportContraste(bande, clWhite), 5.0) << c.Legende.toStdString();
        // Darkening may change the lightness but has to leave the hue within 3 of the original, so
        // the kind stays recognisable.
        EXPECT_NEAR(CouleurVersTSL(bande).Teinte, CouleurVersTSL(HtmlColor(c.Couleur)).Teinte, 3) << c.Legende.toStdString();
        EXPECT_EQ(b.Titre()->TaillePoliceTitre(), 9);
        EXPECT_EQ(b.Titre()->CouleurPoliceTitre(), clWhite);
        EXPECT_EQ(b.Glyphe(), c.Glyphe);
        EXPECT_EQ(b.Empilable(), c.Empilable);
        EXPECT_EQ(BitsBoutons(b.Boutons()), c.Boutons);
        EXPECT_FALSE(b.EstModale());
        EXPECT_EQ(b.LargeurCadre(), 3);
        EXPECT_EQ(b.BorderStyle(), TFormBorderStyle::bsNone);
        // the three-pixel border in the title's colour, the band under it
        b.show();
        const QImage image = b.grab().toImage();
        // The border covers columns 0 to 2 on the left, so x = 1 is its middle. The next check
        // takes the same middle position in the bottom right corner.
        EXPECT_EQ(image.pixelColor(1, image.height() / 2), QCouleur(bande));
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QCouleur(bande));
        EXPECT_EQ(b.Titre()->geometry().topLeft(), QPoint(3, 3));
        // Three pixels of border on each side make the 6. Below, the content starts after the
        // border, the title and a gap of 10: a title 30 high would put it at y = 43.
        EXPECT_EQ(b.Titre()->width(), b.width() - 6);
        EXPECT_EQ(b.Controle()->y(), 3 + 10 + b.Titre()->height());
        b.hide();
    }
    // The flag is changed through the interface and read back from the box, which shows that both
    // reach the same state.
    const RefPtr<IGestionEmpilable> empilable = InterfaceDe<IGestionEmpilable>(cas[0].Boite.get());
    ASSERT_TRUE(empilable);
    empilable->SetEmpilable(false);
    EXPECT_FALSE(cas[0].Boite->Empilable());
}

// Each set of buttons decides what has the focus on opening: bits 1024 give it to the close
// button, bits 10 to the Yes button, and bits 96 to no button at all.
TEST(VWMessages, DefaultButtonGetsTheFocusWhenShown)
{
    TEnvironnementFichesEssai environnement;
    struct Cas { uint32_t Bits; TVWBDBouton Focus; };
    const Cas cas[] = {
        {1024, TVWBDBouton::VWBFermer},
        {10, TVWBDBouton::VWBYes},
        {96, TVWBDBouton::VWBAucun},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<TVWConfirmation> b(CreerFiche<TVWConfirmation>(nullptr, BoutonsDepuisBits(c.Bits), Texte()));
        b->show();
        QCoreApplication::processEvents();   // the window's activation too
        QWidget* focus = b->focusWidget();
        // The cast gives null both when nothing has the focus and when something other than a
        // button has it; either is accepted here.
        if (c.Focus == TVWBDBouton::VWBAucun)
            EXPECT_EQ(dynamic_cast<TVWButton*>(focus), nullptr) << c.Bits;
        else
            EXPECT_EQ(focus, b->Bouton(c.Focus)) << c.Bits;
    }
}

TEST(VWMessages, QueuedBoxesOpenOneAfterAnotherAtIdle)
{
    TEnvironnementFichesEssai environnement;
    // Boxes shown through the queue free themselves after closing, so QPointer is used: it turns
    // null when that happens, which the end of the test relies on.
    QPointer<TVWCustomMessage> a = CreerFiche<TVWInformation>(nullptr, Texte("premier"));
    QPointer<TVWCustomMessage> b = CreerFiche<TVWInformation>(nullptr, Texte("second"));
    TPileMessagesEnAttente* pile = GetPileMessagesEnAttente();
    // both from one handler, without waiting: nothing opens yet
    a->Afficher(false);
    b->Afficher(false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(pile->NombreEnAttente(), 2);
    EXPECT_FALSE(EstMessageEnAttenteAffiche());
    QStringList suite;
    // Held in a named std::function and captured by reference so that it can hand itself to the
    // second box. The local must outlive both boxes' loops, which it does because the idle call
    // below returns after they have closed.
    std::function<void()> etape = [&] {
        TVWCustomMessage* visible = nullptr;
        ASSERT_TRUE(pile->GetMessageVisible(visible));
        suite << static_cast<QLabel*>(visible->Controle())->text();
        EXPECT_TRUE(EstMessageEnAttenteAffiche());
        // one at a time: the other waits; the idle step shows nothing meanwhile
        EXPECT_EQ(pile->NombreEnAttente(), visible == a ? 1 : 0);
        // Runs the queue's idle step again from inside the open box. It must report true yet leave
        // the count unchanged, otherwise the second box would open over the first.
        EXPECT_TRUE(pile->Executer());
        EXPECT_EQ(pile->NombreEnAttente(), visible == a ? 1 : 0);
        // The second box is hooked before the first is closed, because closing the first is what
        // lets it open, and a hook installed after its Show event would miss it.
        if (visible == a) QuandVisible(b, etape);
        Fermer(visible);
    };
    QuandVisible(a, etape);
    // the next idle
    EXPECT_TRUE(TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle));
    // The texts were recorded in opening order, so this also proves that the first queued is the
    // first shown.
    EXPECT_EQ(suite, QStringList({QStringLiteral("premier"), QStringLiteral("second")}));
    EXPECT_FALSE(EstMessageEnAttenteAffiche());
    // each freed itself once closed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred deletions had to be flushed by hand just above, since no event loop is running
    // in the test body to carry them out.
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

// Three boxes overlap here. The first is open, the second is queued from inside it, and the third
// is shown from the same handler with a call that waits. The waiting call may return only after
// the first two have closed and the third has been shown and closed in its turn.
TEST(VWMessages, WaitingBoxReturnsAfterTheOpenAndThePendingBoxesWithoutSpinning)
{
    TEnvironnementFichesEssai environnement;
    // the idle services run as in the program
    MainLoopServices boucle;
    QPointer<TVWCustomMessage> ouverte = CreerFiche<TVWInformation>(nullptr, Texte("ouverte"));
    QPointer<TVWCustomMessage> enAttente = CreerFiche<TVWInformation>(nullptr, Texte("en attente"));
    // Owned by the test, unlike the other two, because its result is read after it has closed.
    std::unique_ptr<TVWCustomMessage> attendue(CreerFiche<TVWInformation>(nullptr, Texte("attendue")));
    QStringList ouvertes;
    // Negative until the timer has measured the wait, so the later check for at least 0 fails if
    // the timer never ran.
    double cpuAttente = -1;
    QElapsedTimer horloge;
    bool retournee = false;
    auto noterOuverture = [&](TVWCustomMessage* ABoite) {
        ouvertes << static_cast<QLabel*>(ABoite->Controle())->text();
    };
    // inside the open box: another queued without waiting, then one that waits
    QuandVisible(ouverte, [&] {
        noterOuverture(ouverte);
        enAttente->Afficher(false);
        QuandVisible(enAttente, [&] {
            noterOuverture(enAttente);
            // Nested in the second box's action, so the third is hooked only once the second is
            // open. Were it to open earlier, its Show event would be missed and its text would not
            // be recorded.
            QuandVisible(attendue.get(), [&] {
                noterOuverture(attendue.get());
                // The flag is set on the line after the waiting call, so it must still be false
                // while that box is open.
                EXPECT_FALSE(retournee);
                Fermer(attendue.get());
            });
            Fermer(enAttente);
        });
        // the waiting one sits behind the open box for 2 seconds
        const double cpuAvant = SecondesCPU();
        horloge.start();
        // Captures cpuAvant by reference although it is a local of this action. That holds because
        // the waiting call below keeps the action on the stack until the timer has fired.
        PlusTard(ouverte, 2000, [&] {
            cpuAttente = SecondesCPU() - cpuAvant;
            EXPECT_TRUE(ouverte->isVisible());
            Fermer(ouverte);
        });
        // Blocks here while events go on being handled, otherwise the timer that closes the first
        // box could not fire.
        attendue->Afficher(true);
        retournee = true;
    });
    ouverte->Afficher(false);
    TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    EXPECT_TRUE(retournee);
    EXPECT_EQ(ouvertes, QStringList({QStringLiteral("ouverte"), QStringLiteral("en attente"), QStringLiteral("attendue")}));
    EXPECT_EQ(attendue->ModalResultBouton(), TVWBDBouton::VWBFermer);
    EXPECT_FALSE(attendue->isVisible());
    // The lower bound is 100 ms short of the delay, because Qt's coarse timers, used by default
    // from 2000 ms up, may be off by 5 percent.
    EXPECT_GE(horloge.elapsed(), 1900);
    // asleep while waiting, as an idle modal loop is: a plain dialog left open for a second
    QDialog repere;
    QTimer::singleShot(1000, &repere, &QDialog::reject);
    const double cpuAvantRepere = SecondesCPU();
    repere.exec();
    const double cpuRepere = SecondesCPU() - cpuAvantRepere;
    EXPECT_GE(cpuAttente, 0.0);
    // A loop that polled without sleeping would use close to 2 s of processor time over the 2 s
    // wait; 0.2 allows a tenth of that.
    EXPECT_LT(cpuAttente, 0.2);
    // The reference dialog stays open for 1 s and the wait lasted 2, hence the factor of 2, with
    // 0.1 s of margin. A reference of 0.02 s gives a limit of 0.14 s.
    EXPECT_LE(cpuAttente, 2 * cpuRepere + 0.1) << cpuAttente << " s against " << cpuRepere << " s a second";
    EXPECT_FALSE(EstMessageEnAttenteAffiche());
}

TEST(VWMessages, NotStackableBoxesOpenAtOnceOverTheQueue)
{
    TEnvironnementFichesEssai environnement;
    QPointer<TVWCustomMessage> info = CreerFiche<TVWInformation>(nullptr, Texte());
    std::unique_ptr<TVWConfirmation> confirmation(CreerFiche<TVWConfirmation>(nullptr, BoutonsDepuisBits(10), Texte()));
    std::unique_ptr<TVWCustomMessage> directe(CreerFiche<TVWInformation>(nullptr, Texte()));
    directe->SetEmpilable(false);
    // These start at values that fail the final checks, so an action that never ran is noticed.
    bool vuDessus = false, vueDirecte = false;
    int32_t reponse = -1;
    // While the queued box is open, a confirmation and then an information box with stacking
    // turned off are shown over it. Neither may wait for the queue to empty.
    QuandVisible(info, [&] {
        QuandVisible(confirmation.get(), [&] {
            vuDessus = confirmation->isVisible() && info->isVisible();
            QTest::mouseClick(confirmation->Bouton(TVWBDBouton::VWBYes), Qt::LeftButton);
        });
        confirmation->Afficher(true);
        // Read after the box has closed, which works because the test owns it. The button is
        // converted to the matching modal result, mrYes for the Yes button.
        reponse = TVWCustomBoiteDeDialogue::GetModalResultBouton(confirmation->ModalResultBouton());
        // the queued box is still open; a box made not stackable shows at once too
        QuandVisible(directe.get(), [&] {
            vueDirecte = directe->isVisible();
            Fermer(directe.get());
        });
        directe->Afficher(false);
        EXPECT_TRUE(info->isVisible());
        // Closed last: ending this loop is what lets the idle call below return.
        Fermer(info);
    });
    info->Afficher(false);
    TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    EXPECT_TRUE(vuDessus);
    EXPECT_TRUE(vueDirecte);
    EXPECT_EQ(reponse, mrYes);
    EXPECT_FALSE(EstMessageEnAttenteAffiche());
}

TEST(VWMessages, BoxWhoseShowingRaisesLeavesTheDisplayedList)
{
    TEnvironnementFichesEssai environnement;
    std::unique_ptr<TBoiteQuiLeve> b(CreerFiche<TBoiteQuiLeve>(nullptr, BoutonsDepuisBits(96), Texte()));
    // A confirmation is not stackable, so this shows it directly and the exception comes straight
    // back to the caller.
    EXPECT_THROW(b->Afficher(true), std::runtime_error);
    EXPECT_FALSE(EstMessageEnAttenteAffiche());
    // through the queue: the error goes to whoever showed it, the list stays clean
    b->SetEmpilable(true);
    // Only queues the box now that it is stackable, so nothing is thrown until AfficherTout opens
    // it.
    b->Afficher(false);
    b->setAttribute(Qt::WA_DeleteOnClose, false);   // the test keeps it
    EXPECT_THROW(GetPileMessagesEnAttente()->AfficherTout(), std::runtime_error);
    EXPECT_FALSE(EstMessageEnAttenteAffiche());
    // The failed box must have left the queue as well, or the next idle would try to show it
    // again.
    EXPECT_FALSE(GetPileMessagesEnAttente()->ContientEnAttente());
}

TEST(VWMessages, FreedPendingBoxIsPassedOver)
{
    TEnvironnementFichesEssai environnement;
    auto* b = CreerFiche<TVWInformation>(nullptr, Texte());
    b->Afficher(false);
    delete b;   // its creator should not, but the queue must not show a freed box
    // Asked before anything is popped, so the count of waiting boxes must already disregard the
    // freed one, and popping then yields null.
    EXPECT_FALSE(GetPileMessagesEnAttente()->ContientEnAttente());
    EXPECT_EQ(GetPileMessagesEnAttente()->Depiler(), nullptr);
}

namespace {

// Stands in for the help service. Both ways of showing help end in AfficherFiche, so each request
// lands in the same list whichever one the box calls.
class TAideEssai : public TAvecInterfaces<TObjetInterfacable, IMonsieurFiche>
{
    VW_CLASS(TAideEssai, TObjetInterfacable)
public:
    TAideEssai() : inherited(true) {}
    QStringList Affichees;
    int32_t Afficher(const QString& AIdentifiant) override { return AfficherFiche(AIdentifiant); }
    QString GetTitre(const QString& AIdentifiant) override { return GetTitreFiche(AIdentifiant); }
    int32_t AfficherFiche(const QString& AIdentifiant) override
    {
        Affichees << AIdentifiant;
        return 1;
    }
    QString GetTitreFiche(const QString& AIdentifiant) override { return QStringLiteral("Titre de ") + AIdentifiant; }
};

struct TCompteurAide
{
    int32_t Nb = 0;
    void Noter(QObject*) { ++Nb; }
};

} // namespace

TEST(VWMessages, TitleHelpButtonGoesToTheHelpServiceElseToTheBox)
{
    TEnvironnementFichesEssai environnement;
    std::unique_ptr<TVWMrFiche> b(CreerFiche<TVWMrFiche>(nullptr, QStringLiteral("Aide"), Texte()));
    TCompteurAide compteur;
    b->OnAideTitreClick = TNotifyEvent::De<&TCompteurAide::Noter>(&compteur);
    b->SetAideTitre(QStringLiteral("SAUVEGARDES"), nullptr);
    // no help service: the button stays hidden
    b->show();
    // Button 5 of the title is the help button. A topic has been set, but with no service
    // registered that is not enough to show it.
    EXPECT_FALSE(b->Titre()->GetBouton(5));
    b->hide();
    const RefPtr<TAideEssai> aide(NewObject<TAideEssai>());
    TDictionnaireExtensions* dictionnaire = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    dictionnaire->Ajouter<IMonsieurFiche>(aide.Get());
    // Hidden and shown again because the service was registered in between, and showing the box
    // brings the button up to date.
    b->show();
    EXPECT_TRUE(b->Titre()->GetBouton(5));
    // The tooltip is the service's title for the topic, built by GetTitreFiche from the identifier
    // given to SetAideTitre.
    EXPECT_EQ(b->Titre()->Bouton(5)->toolTip(), QStringLiteral("Titre de SAUVEGARDES"));
    b->Titre()->Bouton(5)->Click();
    EXPECT_EQ(aide->Affichees, QStringList{QStringLiteral("SAUVEGARDES")});
    // The service took the click, so the box's own event must not be raised in addition.
    EXPECT_EQ(compteur.Nb, 0);
    // the service gone while the box is open: the box's own event
    dictionnaire->SupprimerExtension(IMonsieurFiche::IID);
    // The service is looked up at the click: the button is still there, but the request now falls
    // back to OnAideTitreClick. The test still holds the service object, so its list can be
    // checked for staying at one entry.
    b->Titre()->Bouton(5)->Click();
    EXPECT_EQ(compteur.Nb, 1);
    EXPECT_EQ(aide->Affichees.size(), 1);
    b->hide();
}
