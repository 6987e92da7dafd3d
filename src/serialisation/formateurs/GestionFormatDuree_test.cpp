// The duration-formatting service: the formatter chosen for each format.
#include "serialisation/formateurs/GestionFormatDuree.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(GestionFormatDuree, FormateurSelonLeFormat)
{
    using F = TypeFormatDureeEnChaine;
    const RefPtr<IGestionFormatDuree> minutes(NewObject<TImplGestionFormatDuree>(F::fdcHeuresMinutes, "h", "mn", "", 0.0));
    const RefPtr<IGestionFormatDuree> perso(NewObject<TImplGestionFormatDuree>(F::fdcPersonnalise, "h", "mn", "", 0.0));
    const RefPtr<IGestionFormatDuree> centiemes(NewObject<TImplGestionFormatDuree>(F::fdcHeuresCentiemes, "h", "mn", "", 0.0));
    // Durations are in days: 1.0 / 24 is one hour.
    const RefPtr<IGestionFormatDuree> sequences(NewObject<TImplGestionFormatDuree>(F::fdcSequences, "h", "mn", "", 1.0 / 24));
    const TypeDuree duree = 1.5 / 24;   // 1 h 30
    // Zero and 26 h 15, which is longer than a day, are compared besides the ordinary case.
    for (TypeDuree d : {duree, 0.0, 26.25 / 24})
        EXPECT_EQ(perso->DureeEnChaine(d), minutes->DureeEnChaine(d));
    EXPECT_EQ(minutes->DureeEnChaineAffichage(duree), minutes->DureeEnChaine(duree));
    // The expected text comes from the formatter itself, so the test checks which one was chosen,
    // not how it writes.
    EXPECT_EQ(centiemes->DureeEnChaine(duree),
              TFormateurDureeEnHeuresEtCentiemes(QString()).DureeEnChaine(duree));
    // sequences of one hour: 60 whole minutes
    TFormateurDureeEnSequences heure;
    heure.SetDureeSequence(60);
    EXPECT_EQ(sequences->DureeEnChaine(3.0 / 24), heure.DureeEnChaine(3.0 / 24));
    EXPECT_FALSE(sequences->DureeEnChaine(3.0 / 24).isEmpty());

    TypeDuree lue = 0;
    // A nil error means success, hence EXPECT_FALSE for a text that converts.
    EXPECT_FALSE(minutes->TryChaineEnDuree(minutes->DureeEnChaine(duree), lue));
    // The tolerance, in days, is under a tenth of a millisecond.
    EXPECT_NEAR(lue, duree, 1e-9);
    EXPECT_TRUE(minutes->TryChaineEnDuree("n'importe quoi", lue));
    // With this formatter a refused text leaves NaN, not the value read before.
    EXPECT_TRUE(std::isnan(lue));
    EXPECT_EQ(UniteMinutesDuree(), "mn");
}
