/*
 * Checks the message boxes that carry extra check boxes, radio buttons and buttons: how controls
 * are keyed and placed, how the texts become an HTML body, how the box is sized and how a timed
 * one closes by itself. The tests set the content through INCheckBoxable and read the outcome from
 * the box or from the frame that FrameNCheckBox() returns. Several boxes are never shown, so
 * visibility is asked with isVisibleTo. Where a test calls exec(), its answer or probe is
 * registered beforehand, because exec() returns only once the box has closed.
 */
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The unique_ptr takes over the box made by CreerFiche. In the tests it is declared after the
// environment, so the box is destroyed first.
template <typename T, typename... A>
std::unique_ptr<T> Boite(A&&... AArguments)
{
    return std::unique_ptr<T>(CreerFiche<T>(std::forward<A>(AArguments)...));
}

// Started by the box's own showing.
struct THorlogeAffichage : QObject
{
    QElapsedTimer Horloge;
    // An event filter receives the event before the box does, so the clock is already running when
    // the box handles its own showing.
    explicit THorlogeAffichage(QWidget* ABoite) { ABoite->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* AEvenement) override
    {
        if (AEvenement->type() == QEvent::Show) Horloge.start();
        // False lets the event go on to the box; true would swallow it.
        return false;
    }
};

TVWBDBoutons AnnulerOk() { return {TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK}; }

} // namespace

TEST(VWNCheckBox, ControlsAreFoundByKeyInAnyCaseAndPlacedInListOrder)
{
    TEnvironnementFichesEssai environnement;
    auto b = Boite<TVWConfirmationNCheckBox>(nullptr, AnnulerOk());
    INCheckBoxable& n = *b;
    n.AjouterUneCheckBox(QStringLiteral("Conserver la séquence"), 0, QStringLiteral("ConserverSequence"), 0, true, {});
    EXPECT_TRUE(n.GetCheckBoxChecked(QStringLiteral("conserverseQUENCE")));
    // an empty key: the caption is the key, whatever the position
    n.AjouterUnRadioButton(QStringLiteral("Sans clé"), 0, QString(), 1, false, {});
    // False is also the answer for an unknown key, so the set and read that follow are what prove
    // the caption works as a key.
    EXPECT_FALSE(n.GetCheckBoxChecked(QStringLiteral("sans clé")));
    n.SetCheckBoxChecked(QStringLiteral("Sans clé"), true);
    EXPECT_TRUE(n.GetCheckBoxChecked(QStringLiteral("Sans clé")));
    EXPECT_EQ(n.GetNomIemeCheckBoxVisible(0), QStringLiteral("ConserverSequence"));
    EXPECT_EQ(n.GetNomIemeCheckBoxVisible(1), QStringLiteral("Sans clé"));
    // position 0 on a list of two: in front, and shown first
    n.AjouterUnBouton(QStringLiteral("Détails"), QStringLiteral("Details"), 0, {});
    // The insertion at 0 pushes the two earlier controls to positions 1 and 2.
    EXPECT_EQ(n.GetNomIemeCheckBoxVisible(0), QStringLiteral("Details"));
    TFrameNCheckBox* f = b->FrameNCheckBox();
    QWidget* bouton = f->GetControle(QStringLiteral("details"));
    QWidget* premiere = f->GetControle(QStringLiteral("ConserverSequence"));
    ASSERT_TRUE(bouton && premiere);
    EXPECT_LT(bouton->y(), premiere->y());
    // the button keeps its natural width at the left
    EXPECT_EQ(bouton->x(), 0);
    EXPECT_LT(bouton->width(), f->FPanelCheckBox->width());
    // a key never added
    EXPECT_EQ(f->GetControle(QStringLiteral("Absente")), nullptr);
    EXPECT_FALSE(n.GetCheckBoxChecked(QStringLiteral("Absente")));

    // levels indent by the control's default left margin
    n.AjouterUneCheckBox(QStringLiteral("Niveau deux"), 2, QStringLiteral("N2"), -1, false, {});
    // Two levels give 6 pixels, so 3 per level, and level 0 stays at 0. Position -1 puts the
    // control at the end of the list.
    EXPECT_EQ(f->GetControle(QStringLiteral("N2"))->x(), 6);
    EXPECT_EQ(premiere->x(), 0);

    // hidden controls are not counted
    EXPECT_EQ(n.GetNbCheckBox(), 4u);
    // The order is Details, ConserverSequence, Sans clé, N2. With the third hidden, N2 moves from
    // index 3 to 2, and index 3 gives an empty name.
    f->GetControle(QStringLiteral("Sans clé"))->hide();
    EXPECT_EQ(n.GetNbCheckBox(), 3u);
    EXPECT_EQ(n.GetNomIemeCheckBoxVisible(2), QStringLiteral("N2"));
    EXPECT_EQ(n.GetNomIemeCheckBoxVisible(3), QString());
    n.SetCheckBoxEnabled(QStringLiteral("details"), false);
    EXPECT_FALSE(n.GetCheckBoxEnabled(QStringLiteral("Details")));
}

TEST(VWNCheckBox, BodyJoinsTheFourTextsEncodedUnlessTheMessageIsHtml)
{
    TEnvironnementFichesEssai environnement;
    auto b = Boite<TVWSkinBoiteDeDialogueNCheckBox>(nullptr, AnnulerOk(), QStringLiteral("Titre"));
    INCheckBoxable& n = *b;
    TFrameNCheckBox* f = b->FrameNCheckBox();
    n.SetTitreMessage(QStringLiteral("  Sauvegarde & reprise\n"));
    n.SetTexteMessage(QStringLiteral("Le fichier <b>base</b> \"2024\"\r\nest plein."));
    n.SetTexteQuestion(QStringLiteral("Continuer ?"));
    // The title is trimmed at both ends, and the getter returns it unencoded.
    EXPECT_EQ(n.GetTitreMessage(), QStringLiteral("Sauvegarde & reprise"));
    // The question title was not set and leaves no empty div. The pair \r\n becomes one line
    // break, not two.
    EXPECT_EQ(f->CorpsHTML(),
              QStringLiteral("<div style=\"font-weight: bold;\">Sauvegarde &amp; reprise</div><br />"
                             "<div>Le fichier &lt;b&gt;base&lt;/b&gt; &quot;2024&quot;<br />est plein.</div><br />"
                             "<div>Continuer ?</div>"));
    EXPECT_TRUE(f->HTMLViewer->isVisibleTo(f));
    // Read back as plain text, the body holds just the ampersand of the title. Encoding twice
    // would show seven: one from the title, four from the bold tags and two from the quotes.
    EXPECT_EQ(f->HTMLViewer->Document().ToPlainText(QString()).count(QStringLiteral("&")), 1);

    // declared HTML before the text: inserted as it is
    n.SetDisplayHTML(true);
    n.SetTexteMessage(QStringLiteral("<b>gras</b>"));
    EXPECT_TRUE(f->CorpsHTML().contains(QStringLiteral("<div><b>gras</b></div>")));

    // the same text with a trailing space rebuilds nothing
    const int32_t constructions = f->NombreConstructions();
    // Trimming makes this equal to the text already set, so the construction counter must not
    // move.
    n.SetTexteQuestion(QStringLiteral("Continuer ? "));
    EXPECT_EQ(f->NombreConstructions(), constructions);

    // nothing to say: no viewer, only the panel and the bottom check box
    for (auto setter : {&INCheckBoxable::SetTitreMessage, &INCheckBoxable::SetTexteMessage,
                        &INCheckBoxable::SetTitreQuestion, &INCheckBoxable::SetTexteQuestion})
        (n.*setter)(QString());
    EXPECT_FALSE(f->HTMLViewer->isVisibleTo(f));
    n.SetTexteCheckBoxBas(QStringLiteral("Ne plus afficher"));
    EXPECT_TRUE(f->FCheckBoxBas->isVisibleTo(f));
    // No control was added to the panel and the viewer is hidden, so what remains above the bottom
    // check box is its 15 pixel gap.
    EXPECT_EQ(f->FCheckBoxBas->y(), 15);
    EXPECT_FALSE(n.GetCheckBoxBasChecked());
    n.SetCheckBoxBasChecked(true);
    EXPECT_TRUE(n.GetCheckBoxBasChecked());
    EXPECT_GE(b->TailleControle().width(), 450);
    EXPECT_GE(b->TailleControle().height(), 80);
}

TEST(VWNCheckBox, LongTextStaysWithinTheFrameLessTheControlsBelow)
{
    TEnvironnementFichesEssai environnement;
    auto b = Boite<TVWConfirmationNCheckBox>(nullptr, AnnulerOk());
    INCheckBoxable& n = *b;
    TFrameNCheckBox* f = b->FrameNCheckBox();
    n.AjouterUneCheckBox(QStringLiteral("Une"), 0, QStringLiteral("A"), -1, false, {});
    n.AjouterUnRadioButton(QStringLiteral("Deux"), 0, QStringLiteral("B"), -1, true, {});
    n.SetTexteCheckBoxBas(QStringLiteral("En bas"));
    QStringList lignes;
    // 200 lines are far more than 450 pixels can show, which forces the height limit to apply.
    for (int i = 0; i < 200; ++i) lignes << QStringLiteral("Ligne %1 d'un très long message").arg(i);
    n.SetTexteMessage(lignes.join(u'\n'));
    // Everything under the viewer, gaps included. With a panel of 40 and a bottom box of 17, this
    // gives 40 + 3 + 17 + 15 + 3 = 78, so the viewer may take at most 450 - 6 - 78 = 366.
    const int32_t dessous = f->FPanelCheckBox->height() + 3 + f->FCheckBoxBas->height() + 15 + 3;
    EXPECT_LE(f->HTMLViewer->height(), 450 - 6 - dessous);
    // Without a lower bound, a viewer squeezed to nothing would also pass the check above.
    EXPECT_GT(f->HTMLViewer->height(), 100);
    EXPECT_LE(b->TailleControle().height(), 450);
    // the stack: viewer, panel, bottom check box
    EXPECT_LT(f->HTMLViewer->y(), f->FPanelCheckBox->y());
    EXPECT_LT(f->FPanelCheckBox->y(), f->FCheckBoxBas->y());
}

TEST(VWNCheckBox, ShortMessageTakesTheMinimumContentOfEachKind)
{
    TEnvironnementFichesEssai environnement;
    // 450 × 80 and not the size a frame has before it is first laid out
    auto q = Boite<TVWConfirmationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBYes, TVWBDBouton::VWBNo});
    auto i = Boite<TVWInformationNCheckBox>(nullptr, TVWBDBoutons{});
    // The two boxes have different classes, so the casts give the list one common pointer type.
    for (INCheckBoxable* n : {static_cast<INCheckBoxable*>(q.get()), static_cast<INCheckBoxable*>(i.get())}) {
        n->SetTitreMessage(QStringLiteral("Arrêt du planning Lycée"));
        n->SetTexteMessage(QStringLiteral("Confirmez-vous l'arrêt ?"));
    }
    EXPECT_EQ(q->TailleControle().width(), 450);
    EXPECT_EQ(i->TailleControle().width(), 450);
    // The outer width adds 3 on both sides, then 5 and 5: 450 + 6 + 10 = 466.
    EXPECT_EQ(q->width(), 450 + 2 * 3 + 5 + 5);
}

TEST(VWNCheckBox, HtmlCheckBoxOfTheBodyIsReadBack)
{
    TEnvironnementFichesEssai environnement;
    auto b = Boite<TVWConfirmationNCheckBox>(nullptr, AnnulerOk());
    INCheckBoxable& n = *b;
    n.SetDisplayHTML(true);
    n.SetTexteMessage(QStringLiteral("Supprimer ?<br /><input type=\"checkbox\" id=\"CB_Suppression\" checked> "
                                     "avec ses fichiers <input type=\"text\" id=\"T\" value=\"x\">"));
    EXPECT_TRUE(b->NCheckBox()->GetHtmlNodeChecked(QStringLiteral("CB_Suppression")));
    // The id exists but belongs to a text input, which counts as not checked, just like an id that
    // is absent.
    EXPECT_FALSE(b->NCheckBox()->GetHtmlNodeChecked(QStringLiteral("T")));
    EXPECT_FALSE(b->NCheckBox()->GetHtmlNodeChecked(QStringLiteral("Absente")));
    // The same id in a new text must give the new state, not the one read from the previous body.
    n.SetTexteMessage(QStringLiteral("<input type=\"checkbox\" id=\"CB_Suppression\">"));
    EXPECT_FALSE(b->NCheckBox()->GetHtmlNodeChecked(QStringLiteral("CB_Suppression")));
}

TEST(VWNCheckBox, TimedBoxCountsFromItsShowingAndClosesWithoutAnswer)
{
    TEnvironnementFichesEssai environnement;
    {
        // the delay of a box not yet shown waits for the showing
        auto b = Boite<TVWConfirmationNCheckBoxAvecDelai>(nullptr, AnnulerOk());
        b->SetTexteMessage(QStringLiteral("Mise à jour"));
        b->SetDelai(20000);
        EXPECT_EQ(b->GetDelai(), 20000);
        ASSERT_NE(b->Delai()->Timer(), nullptr);
        EXPECT_FALSE(b->Delai()->Timer()->isActive());
        int restant = -1;
        // Runs inside exec(), while b and restant are still alive, so capturing them by reference
        // holds.
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue*) {
            restant = b->Delai()->Timer()->remainingTime();
            b->SurDelaiEcoule();   // the 20 seconds have gone
        });
        EXPECT_EQ(b->exec(), mrNone);
        // QTimer gives -1 when inactive, and restant also starts at -1, so this fails if the timer
        // had not started or the probe never ran. One second of slack is left for the showing.
        EXPECT_GT(restant, 19000);
        EXPECT_EQ(b->ModalResultBouton(), TVWBDBouton::VWBAucun);
        EXPECT_FALSE(b->Delai()->Timer()->isActive());   // fired once, then stopped
    }
    {
        // a real delay, set well before the showing: the box stays its whole delay
        auto b = Boite<TVWConfirmationNCheckBoxAvecDelai>(nullptr, AnnulerOk());
        b->SetDelai(300);
        // qWait processes events, so a timer already started by SetDelai would fire during these
        // 400 ms, before exec().
        QTest::qWait(400);
        THorlogeAffichage horloge(b.get());
        EXPECT_EQ(b->exec(), mrNone);
        // counted from SetDelai it would close at once; a coarse timer may fire 5 % early
        EXPECT_GE(horloge.Horloge.elapsed(), 250);
    }
    {
        auto b = Boite<TVWConfirmationNCheckBoxAvecDelai>(nullptr, AnnulerOk());
        b->SetDelai(3000);
        // The click comes well before the 3 seconds are up, so the button's result must win over
        // mrNone.
        RepondreAvec(TVWBDBouton::VWBCancel);
        EXPECT_EQ(b->exec(), mrCancel);
        EXPECT_EQ(b->ModalResultBouton(), TVWBDBouton::VWBCancel);
    }
    {
        // 0 stops it for good
        auto b = Boite<TVWInformationNCheckBoxAvecDelai>(nullptr, TVWBDBoutons{});
        b->SetDelai(200);
        b->SetDelai(0);
        EXPECT_EQ(b->GetDelai(), 0);
        // An empty set of buttons gives the information box a single close button, whose click
        // answers mrOk.
        EXPECT_EQ(b->Boutons(), TVWBDBoutons{TVWBDBouton::VWBFermer});
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            // The click waits 500 ms, longer than the first delay of 200. Had that delay survived,
            // the box would already have closed with mrNone.
            QTimer::singleShot(500, d, [d] { QTest::mouseClick(d->Bouton(TVWBDBouton::VWBFermer), Qt::LeftButton); });
        });
        EXPECT_EQ(b->exec(), mrOk);
    }
}
