/*
 * Checks the standard dialog through real instances: modal results, Escape, button placement,
 * sizing, actions and the painted border. Modal cases go through Executer, which queues an action
 * that runs once the dialog's own loop is turning, so clicks and keys arrive as they would from a
 * user. The expected sizes are written as sums of frame, margins, content and button band. They
 * assume a density at which lengths are not scaled.
 */
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TDialogue = std::unique_ptr<TVWBoiteDeDialogueGenerale>;

// The content becomes a child of the dialog and is freed with it, so the pointer given back
// through AControle is valid only as long as the returned dialog.
TDialogue Dialogue(uint32_t ABits, const QString& ATitre = QStringLiteral("Essai"), QSize AContenu = QSize(200, 40),
                   QWidget** AControle = nullptr)
{
    auto* contenu = new QWidget;
    contenu->resize(AContenu);
    if (AControle) *AControle = contenu;
    return TDialogue(CreerFiche<TVWBoiteDeDialogueGenerale>(nullptr, BoutonsDepuisBits(ABits), ATitre, contenu));
}

// Runs the dialog modally; AAction acts on it once its loop runs.
int32_t Executer(TVWCustomBoiteDeDialogue& ADialogue, std::function<void()> AAction)
{
    // A zero timer fires only when events are processed, thus inside exec. Tied to the dialog, it
    // is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &ADialogue, std::move(AAction));
    return ADialogue.exec();
}

// Receives the button actions: counts the calls and keeps the last sender, to check that it is the
// clicked button.
struct TCompteur
{
    int32_t Nb = 0;
    QObject* Dernier = nullptr;
    void Noter(QObject* ASender)
    {
        ++Nb;
        Dernier = ASender;
    }
};

} // namespace

TEST(VWBoiteDeDialogue, ModalResultOfEachKind)
{
    // Indexed by the button kind, from VWBAucun to VWBInfo; a kind inserted in the enumeration
    // shifts every value after it.
    const int32_t attendus[] = {0, 6, 14, 7, 13, 2, 1, 4, 1, 1, 1, 0, 0, 1, 1, 6, 0};
    for (int32_t n = 0; n < TVWCustomBoiteDeDialogue::NombreBoutons; ++n)
        EXPECT_EQ(TVWCustomBoiteDeDialogue::GetModalResultBouton(TVWBDBouton(n)), attendus[n]) << n;
    // Bit n stands for value n: VWBFermer is 10, hence 1024, and VWBCancel with VWBOK gives 32 +
    // 64 = 96.
    EXPECT_EQ(BitsBoutons({TVWBDBouton::VWBFermer}), 1024u);
    EXPECT_EQ(BitsBoutons({TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK}), 96u);
    EXPECT_EQ(BitsBoutons({TVWBDBouton::VWBYes, TVWBDBouton::VWBNo}), 10u);
    // bit 0 and the bits above 16 make no button
    EXPECT_EQ(BitsBoutons(BoutonsDepuisBits(0xFFFFFFFFu)), 0x1FFFEu);
}

// Each case checks both the recorded kind and the number returned by exec, since several kinds
// share a modal result.
TEST(VWBoiteDeDialogue, EscapeAndButtonsAnswerTheSetsResult)
{
    TEnvironnementFichesEssai environnement;
    struct Cas { uint32_t Bits; TVWBDBouton Echap; int32_t Reponse; };
    const Cas cas[] = {
        {96, TVWBDBouton::VWBCancel, 2},
        {1024, TVWBDBouton::VWBFermer, 1},
        {10, TVWBDBouton::VWBNo, 7},
        {(1u << 3) | (1u << 4), TVWBDBouton::VWBNoToAll, 13},   // no-to-all before no
    };
    for (const Cas& c : cas) {
        TDialogue d = Dialogue(c.Bits);
        // The dialog is kept after exec, as it does not delete itself on closing, so its recorded
        // answer can be read.
        const int32_t r = Executer(*d, [&] { QTest::keyClick(d.get(), Qt::Key_Escape); });
        EXPECT_EQ(d->ModalResultBouton(), c.Echap) << c.Bits;
        EXPECT_EQ(r, c.Reponse) << c.Bits;
        EXPECT_FALSE(d->isVisible());
    }
    // "&Annuler" left of "&Valider"; clicking "&Valider" answers mrOk
    TDialogue d = Dialogue(96);
    TVWButton* annuler = d->Bouton(TVWBDBouton::VWBCancel);
    TVWButton* valider = d->Bouton(TVWBDBouton::VWBOK);
    ASSERT_TRUE(annuler && valider);
    EXPECT_EQ(annuler->Caption(), QStringLiteral("&Annuler"));
    EXPECT_EQ(valider->Caption(), QStringLiteral("&Valider"));
    EXPECT_LT(annuler->x(), valider->x());
    // This run leaves VWBOK recorded in d, which the last check of the test relies on.
    EXPECT_EQ(Executer(*d, [&] { QTest::mouseClick(valider, Qt::LeftButton); }), 1);
    EXPECT_EQ(d->ModalResultBouton(), TVWBDBouton::VWBOK);
    // the close box answers mrNone, unless a button set the result before
    TDialogue f = Dialogue(96);
    EXPECT_EQ(Executer(*f, [&] { f->close(); }), 0);
    EXPECT_EQ(f->ModalResultBouton(), TVWBDBouton::VWBAucun);
    EXPECT_EQ(Executer(*d, [&] { d->close(); }), 1);   // kept across showings
}

// The set leaves gaps in the enumeration (values 1, 3, 5, 10 and 15), to show that absent kinds
// take neither space nor a place in the tab order.
TEST(VWBoiteDeDialogue, ButtonsRightAlignedInEnumerationOrderWithThatTabOrder)
{
    TEnvironnementFichesEssai environnement;
    TDialogue d = Dialogue((1u << 1) | (1u << 3) | (1u << 5) | (1u << 10) | (1u << 15));
    d->resize(700, d->height());
    d->show();
    TVWSkinPanel* panneau = d->PanneauBoutons();
    EXPECT_EQ(panneau->height(), 32);
    EXPECT_EQ(panneau->width(), d->width());
    EXPECT_EQ(panneau->y() + panneau->height(), d->height());
    // The band counts 32 for the panel and 4 above it.
    EXPECT_EQ(d->GetHauteurBoutons(), 36);
    const TVWBDBouton ordre[] = {TVWBDBouton::VWBYes, TVWBDBouton::VWBNo, TVWBDBouton::VWBCancel, TVWBDBouton::VWBFermer,
                                 TVWBDBouton::VWBSuppression};
    for (size_t i = 0; i + 1 < std::size(ordre); ++i) {
        TVWButton* a = d->Bouton(ordre[i]);
        TVWButton* b = d->Bouton(ordre[i + 1]);
        // Neighbours are exactly 6 pixels apart; with the last button 6 pixels from the panel's
        // edge, this fixes the whole row.
        EXPECT_EQ(a->x() + a->width() + 6, b->x()) << i;
        EXPECT_EQ(a->y(), (32 - a->height()) / 2);
        // Qt inserts new widgets into the focus chain in creation order, so direct succession
        // proves that the buttons were made in enumeration order.
        EXPECT_EQ(a->nextInFocusChain(), b) << i;
        EXPECT_EQ(d->LargeurBouton(ordre[i]), a->width());
    }
    TVWButton* dernier = d->Bouton(TVWBDBouton::VWBSuppression);
    EXPECT_EQ(dernier->x() + dernier->width(), panneau->width() - 6);
    EXPECT_EQ(d->Bouton(TVWBDBouton::VWBOK), nullptr);
    // the minimum width: the buttons, one pixel, the dialog's margins, 15 a button without skin
    int32_t somme = 0;
    for (TVWBDBouton b : ordre) somme += d->LargeurBouton(b);
    // With five buttons the fixed part is 1 + 6 + 75 = 82 pixels. The 15 a button apply because no
    // skin data is loaded.
    EXPECT_EQ(d->minimumWidth(), 1 + somme + 6 + 15 * 5);
    // a disabled kind stays disabled in a new set
    d->SetBoutonActif(TVWBDBouton::VWBOK, false);
    d->SetBoutons({TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK});
    // VWBOK was disabled while it had no button, so the state can only come from the table kept by
    // kind.
    EXPECT_FALSE(d->Bouton(TVWBDBouton::VWBOK)->isEnabled());
    EXPECT_TRUE(d->Bouton(TVWBDBouton::VWBCancel)->isEnabled());
    EXPECT_EQ(d->Bouton(TVWBDBouton::VWBYes), nullptr);
    // an empty set hides the panel
    d->SetBoutons({});
    EXPECT_TRUE(panneau->isHidden());
    EXPECT_EQ(d->GetHauteurBoutons(), 0);
    EXPECT_EQ(d->minimumWidth(), 0);
    // A dialog created without buttons takes another path than one emptied later, and must end in
    // the same state.
    TDialogue vide = Dialogue(0);
    vide->show();
    EXPECT_EQ(vide->GetHauteurBoutons(), 0);
    EXPECT_EQ(vide->minimumWidth(), 0);
}

// Follows the content through the successive rules: automatic size, minimum, the control's maximum
// height, caption width, then an exact size.
TEST(VWBoiteDeDialogue, SizeAroundTheContent)
{
    TEnvironnementFichesEssai environnement;
    QWidget* contenu = nullptr;
    TDialogue d = Dialogue(96, QStringLiteral("Essai"), QSize(200, 40), &contenu);
    // laid out at creation: margins 5, 10, 5, 5 and the frame of 3
    EXPECT_EQ(contenu->geometry(), QRect(5, 13, 200, 40));
    // The width is two frames of 3, the content and two side margins of 5: 216 in all.
    EXPECT_EQ(d->width(), 6 + 200 + 10);
    d->CalculerTaille(true);
    EXPECT_GE(d->TailleControle().width(), 450);
    EXPECT_GE(d->TailleControle().height(), 80);
    EXPECT_EQ(contenu->size(), d->TailleControle());
    // The minimum gives 466 × 137: the height adds two frames (6), the content (80), top and
    // bottom margins (15) and the button band (36).
    EXPECT_EQ(d->size(), QSize(6 + 450 + 10, 6 + 80 + 15 + 36));
    contenu->setMaximumHeight(60);
    d->CalculerTaille(true);
    // The control's maximum of 60 is applied after the floor of 80 and wins.
    EXPECT_EQ(d->TailleControle().height(), 60);
    // the caption widens the content; a size asked for stays exact
    TDialogue large = Dialogue(96, QStringLiteral("Un titre de dialogue nettement plus large que son contenu"),
                               QSize(200, 40), &contenu);
    // The width reserved for the caption is its text plus 57, and this caption is long enough to
    // pass the content's 200.
    EXPECT_GT(large->TailleControle().width(), 200 + 57);
    large->RedimensionnerControle(500, 300);
    EXPECT_FALSE(large->TailleAutomatique());
    EXPECT_EQ(contenu->size(), QSize(500, 300));
    // A size smaller than the caption needs is kept as asked, which shows that the automatic
    // widening is off.
    large->RedimensionnerControle(100, 30);
    EXPECT_EQ(contenu->size(), QSize(100, 30));
    // without content: 300 × 100 plus the bands
    TDialogue sans(CreerFiche<TVWBoiteDeDialogueGenerale>(nullptr, BoutonsDepuisBits(1024), QStringLiteral("Vide"), nullptr));
    // 300 plus two frames of 3 gives 306; the height is 100 plus the 36 of the button band, with
    // no frame added.
    EXPECT_EQ(sans->size(), QSize(306, 136));
    // The variable was filled again when large was created, so it now points to that dialog's
    // content and no longer to the first one's.
    EXPECT_EQ(TVWCustomBoiteDeDialogue::GetBoiteDeDialogueParente(contenu), large.get());
    EXPECT_EQ(TVWCustomBoiteDeDialogue::GetBoiteDeDialogueParente(sans.get()), nullptr);
}

// Both clicks happen within one modal run: the first must leave the loop running, otherwise the
// second would not reach an open dialog.
TEST(VWBoiteDeDialogue, HandlersAndTheInfoButtonThatLeavesTheDialogOpen)
{
    TEnvironnementFichesEssai environnement;
    TDialogue d = Dialogue((1u << 6) | (1u << 16));
    TCompteur info, ok;
    d->SetActionBouton(TVWBDBouton::VWBInfo, TNotifyEvent::De<&TCompteur::Noter>(&info));
    d->SetActionBouton(TVWBDBouton::VWBOK, TNotifyEvent::De<&TCompteur::Noter>(&ok));
    bool ouvertApresInfo = false;
    const int32_t r = Executer(*d, [&] {
        QTest::mouseClick(d->Bouton(TVWBDBouton::VWBInfo), Qt::LeftButton);
        // Read between the two clicks, because after exec the dialog is closed in any case.
        ouvertApresInfo = d->isVisible();
        QTest::mouseClick(d->Bouton(TVWBDBouton::VWBOK), Qt::LeftButton);
    });
    EXPECT_EQ(info.Nb, 1);
    EXPECT_EQ(info.Dernier, d->Bouton(TVWBDBouton::VWBInfo));
    EXPECT_TRUE(ouvertApresInfo);
    EXPECT_EQ(ok.Nb, 1);
    // The answer is that of VWBOK; VWBInfo, clicked before it, left no trace in the result.
    EXPECT_EQ(r, 1);
    // the focus goes where it can
    d->show();
    d->DonnerFocusBouton(TVWBDBouton::VWBOK);
    EXPECT_EQ(d->focusWidget(), d->Bouton(TVWBDBouton::VWBOK));
    d->DonnerFocusBouton(TVWBDBouton::VWBCancel);   // none: the panel, which takes no focus
    EXPECT_EQ(d->focusWidget(), d->Bouton(TVWBDBouton::VWBOK));
    d->hide();
}

// Compares one pixel on the left edge, 40 pixels down, before and after the border is removed: the
// frame must appear in the second state alone.
TEST(VWBoiteDeDialogue, BorderlessGeneralDialogFramesItsClient)
{
    TEnvironnementFichesEssai environnement;
    TDialogue d = Dialogue(1024);
    const QColor bordure(GetRValue(ColorToRGB(CouleurBordure())), GetGValue(ColorToRGB(CouleurBordure())),
                         GetBValue(ColorToRGB(CouleurBordure())));
    d->show();
    EXPECT_NE(d->grab().toImage().pixelColor(0, 40), bordure);   // single border: nothing drawn
    d->SetSansBordure(true);
    d->show();
    const QImage image = d->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 40), bordure);
    // The right edge is checked too, which shows that the frame spans the full width of the
    // dialog.
    EXPECT_EQ(image.pixelColor(image.width() - 1, 40), bordure);
    d->hide();
}
