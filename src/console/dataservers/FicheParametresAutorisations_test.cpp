// The timetable grid dialog driven through its controls: the school year's weeks, the steps a
// sequence length allows, the day's length, the working days, the conversion's question, and
// the defaults when the server gives no grid.
#include "console/dataservers/CheminsServeur.h"
#include "console/dataservers/FicheParametresAutorisations.h"
#include "console/dataservers/FichesServeursEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "serialisation/datetime/DateFormat.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Midnight of the given day. A TDateTime counts in days, so these values compare exactly with the
// whole dates the dialog holds, and a difference of two of them is a number of days.
TDateTime Jour(int AAnnee, int AMois, int AJour)
{
    return DateHeureDepuisQDateTime(QDateTime(QDate(AAnnee, AMois, AJour), QTime(0, 0)));
}

class GrilleHoraire : public ::testing::Test
{
protected:
    // Pile is built from Boites, and ExtPile from Pile, so the three members must stay declared in
    // that order: C++ initialises them as declared, whatever the order written here.
    GrilleHoraire() : Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())), ExtPile(Pile.Get()) {}

    // A creation dialog on the defaults with the school year 2024-2025.
    std::unique_ptr<TFicheParametresAutorisations> Fiche(bool AConversion = false)
    {
        // The default grid starts on the Monday nearest to today. Fixing it at 2 September 2024,
        // itself a Monday, keeps the expected dates and week counts the same whatever day the
        // tests run.
        TypeParametresGrilleNouvelleBase g = ParametresGrilleSelonPays();
        g.FDatePremierLundi = Jour(2024, 9, 2);
        std::unique_ptr<TFicheParametresAutorisations> f(CreerFiche<TFicheParametresAutorisations>(nullptr));
        f->Initialiser(AConversion, g);
        return f;
    }
    // Valider: true when the dialog closed validated, else the boxes shown say why.
    bool Valider(TFicheParametresAutorisations& AFiche)
    {
        // Boxes and result are reset before the click, so a refusal cannot be confused with a
        // message or an mrOk left by an earlier validation of the same dialog.
        Boites->Boites.clear();
        AFiche.setResult(0);
        QTest::mouseClick(AFiche.OKBtn, Qt::LeftButton);
        return AFiche.result() == mrOk;
    }
    void ChoisirDuree(TFicheParametresAutorisations& AFiche, int AUnite, const char* AValeur)
    {
        // The unit goes first so that the text is read in it: index 0 is hours, 1 is minutes. "55"
        // with unit 1 gives 55/1440 of a day.
        AFiche.ComboUniteDuree->setCurrentIndex(AUnite);
        AFiche.EditDureeSequence->setText(QString::fromLatin1(AValeur));
    }

    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
};

} // namespace

TEST_F(GrilleHoraire, TheWeeksOfTheSchoolYear)
{
    // The dates are all Sundays, so rounding to the nearest Sunday leaves them alone. From 2
    // September 2024, 31 August 2025 is day 364 with both ends counted, hence 52 weeks; 16
    // November is 11 weeks later, hence 63, one above the limit. In refused rows semaines is not
    // read.
    struct Cas { const char* nom; TDateTime dimanche; bool accepte; uint32_t semaines; const char* refus; };
    const Cas cas[] = {
        {"31 août 2025", Jour(2025, 8, 31), true, 52, ""},
        {"une semaine après", Jour(2025, 9, 7), true, 53, ""},
        {"16 novembre 2025", Jour(2025, 11, 16), false, 0,
         "Votre année scolaire définie du 02/09/2024 au 16/11/2025, soit sur 63 semaines.\r\n"
         "Vous ne pouvez pas dépasser les 62 semaines."},
        {"avant le lundi", Jour(2024, 8, 25), false, 0, "La date de début est plus grande que la date de fin."},
    };
    for (const Cas& c : cas) {
        const auto f = Fiche();
        f->VWEditDateDimanche->SetDate(c.dimanche);
        EXPECT_EQ(Valider(*f), c.accepte) << c.nom;
        if (c.accepte) {
            EXPECT_EQ(f->Grille().FNombreSemaines, c.semaines) << c.nom;
            EXPECT_TRUE(Boites->Boites.isEmpty()) << c.nom;
        } else {
            // Comparing the whole list also proves that a single box was shown.
            EXPECT_EQ(Boites->Boites, QStringList{QString::fromUtf8(c.refus)}) << c.nom;
        }
    }
}

// A typed date moves to the nearest Monday (first) or Sunday (last), as the dialog shows it.
TEST_F(GrilleHoraire, DatesMoveToTheNearestMondayAndSunday)
{
    const auto f = Fiche();
    EXPECT_EQ(f->VWEditDateDimanche->Date(), Jour(2025, 8, 31)) << "52 weeks after the first Monday";
    // Friday the 6th is 3 days before the 9th and 4 after the 2nd, so it moves forward. The grid
    // follows at once, without validation.
    f->Edit1erLundi->SetDate(Jour(2024, 9, 6));   // a Friday
    EXPECT_EQ(f->Edit1erLundi->Date(), Jour(2024, 9, 9));
    EXPECT_EQ(f->Grille().FDatePremierLundi, Jour(2024, 9, 9));
    // Thursday the 26th is 3 days before Sunday the 29th and 4 after the 22nd.
    f->VWEditDateDimanche->SetDate(Jour(2025, 6, 26));   // a Thursday
    EXPECT_EQ(f->VWEditDateDimanche->Date(), Jour(2025, 6, 29));
}

TEST_F(GrilleHoraire, ASequenceLengthAllowsTheStepsThatDivideIt)
{
    const auto f = Fiche();
    // Starting from a division in two shows that a length which forbids it also moves the choice
    // back to Aucun, not just greys the button.
    QTest::mouseClick(f->en2, Qt::LeftButton);
    ASSERT_TRUE(f->en2->Checked());
    // 55 minutes divided by 2, 3, 4, 6 or 12 leaves a fraction of a minute (27.5 for 2), so the
    // undivided sequence remains, stored as 1 step.
    ChoisirDuree(*f, 1, "55");
    EXPECT_FALSE(f->en2->isEnabled());
    EXPECT_TRUE(f->Aucun->Checked());
    for (TVWRadioButton* b : {f->en3, f->en4, f->en6, f->en12}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(f->Grille().FPlacesParHeure, 1u);
    EXPECT_NEAR(f->Grille().FDureeSequence, 55.0 / 1440, 1e-9);

    ChoisirDuree(*f, 1, "60");
    for (TVWRadioButton* b : {f->en2, f->en3, f->en4, f->en6, f->en12}) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // 60 / 12 gives steps of 5 minutes, which is why the caption must end in 05.
    QTest::mouseClick(f->en12, Qt::LeftButton);
    EXPECT_EQ(f->Grille().FPlacesParHeure, 12u);
    EXPECT_TRUE(f->LabelCalculDureePasHoraire->Caption().endsWith(QStringLiteral("05"))) << f->LabelCalculDureePasHoraire->Caption().toStdString();
}

TEST_F(GrilleHoraire, TheDaysLengthAndItsSteps)
{
    // bouton is an index into the array of buttons below, not a number of steps: 0 is Aucun, 1 is
    // en2, 5 is en12.
    struct Cas { const char* nom; int sequences; int unite; const char* duree; int bouton; bool accepte; const char* refus; };
    const char* douze = "Le découpage d'une séquence en 12 ne permet pas d'avoir plus de 21 séquences dans la journée.";
    const char* longue = "La durée maximale d'une journée est 24 heures.";
    // Both limits are tried on each side. In twelfths, 21 sequences make 252 steps and pass, 22
    // make 264 and are refused although 22 hours fit in a day. For the length, 12 x 120 minutes is
    // exactly 1440 and passes, 12 x 121 is 1452 and does not.
    const Cas cas[] = {
        {"1 h en 12, 22 séquences", 22, 0, "1", 5, false, douze},
        {"1 h en 12, 21 séquences", 21, 0, "1", 5, true, ""},
        {"24 séquences d'une heure", 24, 0, "1", 0, true, ""},
        {"12 séquences de 2 h 01", 12, 1, "121", 0, false, longue},
        {"12 séquences de 2 h", 12, 0, "2", 1, true, ""},
    };
    for (const Cas& c : cas) {
        const auto f = Fiche();
        // The list starts at one sequence, so n sequences sit at index n - 1.
        f->CBSequences->setCurrentIndex(c.sequences - 1);
        ChoisirDuree(*f, c.unite, c.duree);
        const std::array<TVWRadioButton*, 6> boutons{f->Aucun, f->en2, f->en3, f->en4, f->en6, f->en12};
        // The step is clicked after the length, because a new length can disable buttons and
        // change the checked one.
        QTest::mouseClick(boutons[size_t(c.bouton)], Qt::LeftButton);
        EXPECT_EQ(Valider(*f), c.accepte) << c.nom;
        if (!c.accepte) {
            EXPECT_EQ(Boites->Boites, QStringList{QString::fromUtf8(c.refus)}) << c.nom;
        } else {
            EXPECT_EQ(f->Grille().FHeuresParJour, uint32_t(c.sequences)) << c.nom;
        }
    }
    const auto f = Fiche();
    EXPECT_EQ(f->CBSequences->count(), 24) << "25 sequences cannot be chosen";
    EXPECT_EQ(f->CBSequences->itemText(23), QStringLiteral("24 séquences"));
    EXPECT_EQ(f->CBSequences->currentIndex(), 9);
}

TEST_F(GrilleHoraire, WithoutAWorkingDayNothingCanBeValidated)
{
    const auto f = Fiche();
    ASSERT_TRUE(f->OKBtn->isEnabled());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    auto* liste = f->ListeJoursOuvres;
    // A point 20 pixels inside the 47-pixel column, so column 6 (Sunday) is hit at x = 302.
    const auto colonne = [&](int c) { return QPoint(c * TListeJoursOuvres::LargeurColonne + 20, 10); };
    // The default days are Monday to Saturday, so one click on columns 0 to 5 empties the set.
    for (int c = 0; c < 6; ++c) QTest::mouseClick(liste, Qt::LeftButton, {}, colonne(c));
    EXPECT_TRUE(f->Grille().FJoursOuvres.EstVide());
    EXPECT_FALSE(f->OKBtn->isEnabled());
    QTest::mouseClick(liste, Qt::LeftButton, {}, colonne(6));
    EXPECT_TRUE(f->Grille().FJoursOuvres.Contient(TypeJourMD::MD_Dimanche));
    EXPECT_TRUE(f->OKBtn->isEnabled());
    // Sunday is in the set at this point; a right click that toggled would take it out.
    QTest::mouseClick(liste, Qt::RightButton, {}, colonne(6));
    EXPECT_TRUE(f->Grille().FJoursOuvres.Contient(TypeJourMD::MD_Dimanche)) << "only the left button toggles";
}

// Converting: the dates are hidden; a changed length asks how the courses keep their length.
TEST_F(GrilleHoraire, AConversionAsksOnlyWhenTheLengthChanged)
{
    {
        const auto f = Fiche(true);
        // isHidden reads the explicit hiding of the control. isVisible would be false here in any
        // case, since the form is not shown.
        EXPECT_TRUE(f->pnlDate->isHidden());
        EXPECT_TRUE(f->BtnFicheAide->isHidden());
        // Index 7 is 8 sequences instead of 10: a changed number of sequences alone raises no
        // question.
        f->CBSequences->setCurrentIndex(7);
        EXPECT_TRUE(Valider(*f)) << "same length: nothing asked";
    }
    struct Cas { const char* nom; bool heures; bool valider; bool accepte; TypeConservationDureeDesCours choix; };
    using C = TypeConservationDureeDesCours;
    const Cas cas[] = {
        {"séquences", false, true, true, C::cdc_EnNombreDeSequences},
        {"heures", true, true, true, C::cdc_EnNombredHeure},
        {"annulée", false, false, false, C::cdc_EnNombreDeSequences},
    };
    for (const Cas& c : cas) {
        const auto f = Fiche(true);
        ChoisirDuree(*f, 1, "55");
        QString question;
        // The answer is prepared before Valider, since the click on OK does not return until the
        // modal question is closed. If no question appeared, the text would stay empty and the
        // comparison below would fail.
        QuandFicheModale<TVWConfirmationNCheckBox>([&](TVWConfirmationNCheckBox* b) {
            INCheckBoxable& q = *b;
            question = q.GetTexteQuestion();
            // Ticking the box keeps the courses' length in hours; left unticked, they keep their
            // number of sequences.
            if (c.heures) q.SetCheckBoxChecked(QStringLiteral("ConserverDuree"), true);
            QTest::mouseClick(b->Bouton(c.valider ? TVWBDBouton::VWBOK : TVWBDBouton::VWBCancel), Qt::LeftButton);
        });
        EXPECT_EQ(Valider(*f), c.accepte) << c.nom;
        EXPECT_EQ(question, QStringLiteral("Conserver la durée des cours...")) << c.nom;
        if (c.accepte) {
            EXPECT_EQ(f->Conservation(), c.choix) << c.nom;
        }
    }
}

TEST_F(GrilleHoraire, TheDefaultsWhenTheServerGivesNone)
{
    const TypeParametresGrilleNouvelleBase g = ParametresGrilleSelonPays();
    const TDateTime aujourdhui = DateHeureDepuisQDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(g.FDatePremierLundi, TMethodesCalendrier::LundiLePlusProche(aujourdhui));
    // The nearest Monday is at most 3 days away: a Thursday goes back 3, a Friday goes forward 3.
    EXPECT_LE(std::abs(g.FDatePremierLundi - aujourdhui), 3.0);
    // This numbering puts Monday at 2, unlike the day list, where Monday is 1.
    EXPECT_EQ(TMethodesCalendrier::JourDeLaSemaine(g.FDatePremierLundi), 2) << "a Monday";
    using J = TypeJourMD;
    EXPECT_EQ(g.FJoursOuvres, (TypeEnsembleJoursMD{J::MD_Lundi, J::MD_Mardi, J::MD_Mercredi, J::MD_Jeudi, J::MD_Vendredi, J::MD_Samedi}));
    EXPECT_EQ(g.FPlacesParHeure, 2u);
    EXPECT_EQ(g.FHeuresParJour, 10u);
    EXPECT_EQ(g.FNombreSemaines, 52u);
    EXPECT_DOUBLE_EQ(g.FDureeSequence, 1.0 / 24);

    std::unique_ptr<TFicheParametresAutorisations> f(CreerFiche<TFicheParametresAutorisations>(nullptr));
    f->Initialiser(false, g);
    EXPECT_TRUE(f->en2->Checked());
    EXPECT_EQ(f->ComboUniteDuree->currentIndex(), 0);
    // 1/24 of a day is shown as 1 with the unit on hours; ten such sequences make the total that
    // begins with 10.
    EXPECT_EQ(f->EditDureeSequence->GetValue(), 1.0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Paramétrage de la grille horaire"));
    EXPECT_TRUE(f->LabelCalculDureeTotale->Caption().startsWith(QStringLiteral("10"))) << f->LabelCalculDureeTotale->Caption().toStdString();
    EXPECT_FALSE(f->BtnFicheAide->isHidden());
}
