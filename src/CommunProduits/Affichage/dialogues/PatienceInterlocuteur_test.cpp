/*
 * Drives the wait cycle by hand: a test opens an exchange, moves a fake clock, calls the idle step
 * and closes the exchange. What it observes is mostly application-wide, namely the override
 * cursor, the enabled state of another window and the wait windows among the top-level widgets, so
 * a wait left open would show in later tests. The fixture supplies the clock, the other window and
 * an interlocutor that records interruptions. The last test stands apart and works on the dialog
 * that sets how many bases the reopen menu lists.
 */
#include "CommunProduits/Affichage/dialogues/PatienceInterlocuteur.h"
#include "CommunProduits/Affichage/dialogues/VWReouvertureBases.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "communication/Interlocuteur.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Notes the interruptions routed to it instead of sending them.
class TInterlocuteurPatienceEssai : public TInterlocuteur
{
    VW_CLASS(TInterlocuteurPatienceEssai, TInterlocuteur)
public:
    TInterlocuteurPatienceEssai() : TInterlocuteur(1) {}
    void InterrompreAttente(const TGUID&, const TGUID&, int32_t AIdEchange, uint32_t, const QString& AMessage) override
    {
        Interruptions.append(QStringLiteral("%1: %2").arg(AIdEchange).arg(AMessage));
    }
    QStringList Interruptions;
};

// Refuses the window through the virtual hook alone, so the rest of the wait runs as in the base
// class.
class TPatienceMasqueeEssai : public TPatienceInterlocuteur
{
    VW_CLASS(TPatienceMasqueeEssai, TPatienceInterlocuteur)
public:
    using TPatienceInterlocuteur::TPatienceInterlocuteur;
    bool DoitAfficherPatience() override { return false; }
};

// Looks at the real top-level widgets and not at the indicator, so a wait whose window is only
// recorded gives an empty list.
QList<TVWMerePatience*> FenetresDePatience()
{
    QList<TVWMerePatience*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TVWMerePatience*>(w)) r.append(f);
    return r;
}

struct AttenteEssai : ::testing::Test
{
    void SetUp() override
    {
        // A second visible top-level window; its enabled state is how the tests see that a wait
        // blocks the rest of the program.
        Autre.resize(200, 100);
        Autre.show();
        Interlocuteur = RefPtr<TInterlocuteurPatienceEssai>(NewObject<TInterlocuteurPatienceEssai>());
    }
    void TearDown() override
    {
        Interlocuteur->SetConnecte(false);
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
    template <typename T = TPatienceInterlocuteur>
    RefPtr<T> Patience(bool AAvecInterruption)
    {
        RefPtr<T> p(NewObject<T>(AAvecInterruption));
        // The clock must be in place before the first exchange, because the deadline is computed
        // from it when the wait starts: Temps at 1000 gives 4000.
        p->SetHorloge([this] { return Temps; });
        return p;
    }
    void Debut(TPatienceInterlocuteur* AP, int32_t AEchange)
    {
        // The identifiers are new on each call; the tests tell exchanges apart by their number,
        // which they give again to FinEchange.
        AP->DebutEchange(Interlocuteur.Get(), TGUID::Creer(), TGUID::Creer(), AEchange, 0);
    }
    bool Sablier() const
    {
        // overrideCursor() is null when no override is set, hence the test before its shape is
        // read.
        return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }

    // Milliseconds, moved only by the tests, so no test has to sleep through the delay.
    int64_t Temps = 1000;
    QWidget Autre;
    RefPtr<TInterlocuteurPatienceEssai> Interlocuteur;
};

} // namespace

TEST_F(AttenteEssai, ShortCallShowsNoWindowButTheHourglassAndDisabledWindows)
{
    const RefPtr<TPatienceInterlocuteur> p = Patience(true);
    Debut(p.Get(), 1);
    EXPECT_TRUE(Sablier());
    EXPECT_FALSE(Autre.isEnabled());
    EXPECT_TRUE(p->ServiceVerification()->GetActif());
    // 1000 + 2999 = 3999, still under the deadline of 4000.
    Temps += 2999;
    p->Verifier();
    EXPECT_TRUE(FenetresDePatience().isEmpty());
    p->FinEchange(Interlocuteur.Get(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Autre.isEnabled());
    EXPECT_EQ(p->Progression(), nullptr);
    EXPECT_FALSE(p->ServiceVerification()->GetActif());
}

TEST_F(AttenteEssai, WindowAtTheFirstIdleAfterThreeSecondsCountedFromTheFirstExchange)
{
    const RefPtr<TPatienceInterlocuteur> p = Patience(false);
    Debut(p.Get(), 1);
    Temps += 1000;
    Debut(p.Get(), 2);   // the same wait
    Temps += 2000;       // exactly 3000 ms after the first
    // The comparison is strict: 4000 > 4000 is false, so the window is not due yet.
    p->Verifier();
    EXPECT_TRUE(FenetresDePatience().isEmpty());
    // 4001 passes. Had the second exchange restarted the delay, the deadline would be 5000 and no
    // window would show here.
    Temps += 1;
    p->Verifier();
    ASSERT_EQ(FenetresDePatience().size(), 1);
    TVWMerePatience* f = FenetresDePatience().first();
    EXPECT_TRUE(f->isVisible());
    // The wait window is a top-level window too, but it must escape the disabling that hits the
    // others.
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Autre.isEnabled());
    EXPECT_EQ(f->LabelTitre()->Caption(), QStringLiteral("Traitement en cours..."));
    EXPECT_TRUE(f->JaugeInfinie()->isVisible());
    EXPECT_FALSE(f->BoutonInterrompre()->isVisible());
    p->FinEchange(Interlocuteur.Get(), 1);
    EXPECT_EQ(FenetresDePatience().size(), 1);   // stays until the second one ends
    p->FinEchange(Interlocuteur.Get(), 2);
    EXPECT_TRUE(FenetresDePatience().isEmpty());
    EXPECT_TRUE(Autre.isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(AttenteEssai, InterruptButtonAbortsEveryPendingExchangeOnce)
{
    const RefPtr<TPatienceInterlocuteur> p = Patience(true);
    Debut(p.Get(), 1);
    Debut(p.Get(), 2);
    p->Verifier();   // before the window shows, no interruption can be read
    EXPECT_TRUE(Interlocuteur->Interruptions.isEmpty());
    Temps += 3001;
    p->Verifier();
    ASSERT_EQ(FenetresDePatience().size(), 1);
    TVWMerePatience* f = FenetresDePatience().first();
    ASSERT_TRUE(f->BoutonInterrompre()->isVisible());
    EXPECT_EQ(f->BoutonInterrompre()->Caption(), QStringLiteral("&Interrompre"));
    // The click reaches the exchanges through the idle step: Verifier finds the interruption on
    // the indicator and then aborts what is pending.
    f->BoutonInterrompre()->click();
    p->Verifier();
    const QString message = QStringLiteral("Appel interrompu sur demande de l'utilisateur");
    EXPECT_EQ(Interlocuteur->Interruptions, (QStringList{QStringLiteral("1: ") + message, QStringLiteral("2: ") + message}));
    EXPECT_TRUE(p->EnInterruption());
    // The wait is still open and its button still pressed, yet a further idle step must not send
    // the interruptions again.
    p->Verifier();
    EXPECT_EQ(Interlocuteur->Interruptions.size(), 2);
    // An interrupted exchange must still be ended; the interruption state lasts until the last one
    // is.
    p->FinEchange(Interlocuteur.Get(), 1);
    p->FinEchange(Interlocuteur.Get(), 2);
    EXPECT_FALSE(p->EnInterruption());

    // the next wait has a new window and nothing pressed
    Debut(p.Get(), 3);
    Temps += 3001;
    // The first idle step shows the window, the second reads its button. A press kept from the
    // previous wait would add a third interruption.
    p->Verifier();
    p->Verifier();
    EXPECT_EQ(Interlocuteur->Interruptions.size(), 2);
    p->FinEchange(Interlocuteur.Get(), 3);
}

TEST_F(AttenteEssai, DescendantMayKeepTheWindowHidden)
{
    const RefPtr<TPatienceMasqueeEssai> p = Patience<TPatienceMasqueeEssai>(true);
    Debut(p.Get(), 1);
    // Far beyond the 3000 ms, so the hook alone holds the window back. The cursor and the disabled
    // windows come from the start of the wait and stay.
    Temps += 60000;
    p->Verifier();
    EXPECT_TRUE(FenetresDePatience().isEmpty());
    EXPECT_TRUE(Sablier());
    EXPECT_FALSE(Autre.isEnabled());
    p->FinEchange(Interlocuteur.Get(), 1);
    EXPECT_TRUE(Autre.isEnabled());
}

TEST_F(AttenteEssai, DefaultCursorAfterTheWaitWhateverItWasBefore)
{
    // Override cursors form a stack: the hourglass goes on top of this cross, and the end of the
    // wait empties the whole stack instead of removing one entry.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    const RefPtr<TPatienceInterlocuteur> p = Patience(false);
    Debut(p.Get(), 1);
    EXPECT_TRUE(Sablier());
    p->FinEchange(Interlocuteur.Get(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(FicheNombreBases, ValidateOnlyOnceTheNumberChanged)
{
    TFicheNombreBases* fiche = CreerFiche<TFicheNombreBases>();
    // With a maximum of 10 the list runs from 1 to 10, so the entry at index i is the number i +
    // 1.
    fiche->NombreActuel = 5;
    fiche->NombreMax = 10;
    fiche->show();
    TVWComboBox* combo = fiche->ComboNombreBases();
    ASSERT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(combo->itemText(9), QStringLiteral("10"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("5"));
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Paramétrage"));
    EXPECT_EQ(fiche->LabelNombreBases()->Caption(), QStringLiteral("Nombre de bases précédemment ouvertes"));
    EXPECT_EQ(fiche->LabelAfficherMenuRouvrir()->Caption(), QStringLiteral("à afficher dans le menu rouvrir."));
    EXPECT_EQ(fiche->BtnValider()->Caption(), QStringLiteral("Valider"));
    EXPECT_EQ(fiche->BtnAnnuler()->Caption(), QStringLiteral("Annuler"));
    EXPECT_FALSE(fiche->BtnValider()->isEnabled());
    EXPECT_EQ(fiche->focusWidget(), fiche->BtnAnnuler());

    // Index 6 is the number 7, which differs from the starting 5, so validating becomes possible
    // and takes the focus.
    combo->setCurrentIndex(6);
    EXPECT_TRUE(fiche->BtnValider()->isEnabled());
    EXPECT_EQ(fiche->focusWidget(), fiche->BtnValider());
    // Index 4 is 5 again: the button follows the comparison with the starting number, not the fact
    // that the list was touched.
    combo->setCurrentIndex(4);
    EXPECT_FALSE(fiche->BtnValider()->isEnabled());
    EXPECT_EQ(fiche->focusWidget(), fiche->BtnAnnuler());

    combo->setCurrentIndex(6);
    fiche->BtnValider()->click();
    EXPECT_EQ(fiche->result(), mrOk);
    EXPECT_EQ(fiche->NombreActuel, 7);
    // Closing leaves the dialog alive, which lets the result and the number be read; the test
    // deletes it.
    delete fiche;

    // Escape or the close box: mrCancel, the number unchanged
    fiche = CreerFiche<TFicheNombreBases>();
    fiche->NombreActuel = 2;
    fiche->NombreMax = 3;
    fiche->show();
    // Index 0 is the number 1, a pending change from 2 that closing must drop.
    fiche->ComboNombreBases()->setCurrentIndex(0);
    fiche->close();
    EXPECT_EQ(fiche->result(), mrCancel);
    EXPECT_EQ(fiche->NombreActuel, 2);
    delete fiche;
}
