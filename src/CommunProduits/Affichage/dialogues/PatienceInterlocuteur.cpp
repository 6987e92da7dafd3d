#include "CommunProduits/Affichage/dialogues/PatienceInterlocuteur.h"

#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"

#include <QGuiApplication>

VW_RESOURCESTRING(SAppelInterrompuUtilisateur, "Appel interrompu sur demande de l'utilisateur");

TPatienceInterlocuteur::TPatienceInterlocuteur(bool AAvecInterruption)
    : FHorloge([] { return int64_t(TickCourantMs()); }),
      FFabriqueProgression(CreerFabriqueMerePatience(true)),
      FAvecInterruption(AAvecInterruption)
{
}

TPatienceInterlocuteur::~TPatienceInterlocuteur() = default;

void TPatienceInterlocuteur::DemarrerSurveillance()
{
    inherited::DemarrerSurveillance();
    FEcheance = FHorloge() + DelaiAffichageMs;
    TVWPatienceOptions options{TVWPatienceOption::VWPOInfinie};
    if (FAvecInterruption) options.Inclure(TVWPatienceOption::VWPOAvecInterruption);
    // the creation is only recorded: the other windows are disabled at once, no window yet
    FProgression = FFabriqueProgression->NouvelleProgression(options, QString());
    if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TPatienceInterlocuteur::ArreterSurveillance()
{
    inherited::ArreterSurveillance();
    // the default cursor, whatever the program had set before the wait
    while (qGuiApp && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // its release frees the window, or drops the record, and gives the windows back
    FProgression = nullptr;
}

void TPatienceInterlocuteur::Verifier()
{
    // held here: the messages processed by the question may end the wait
    const RefPtr<IProgression> progression = FProgression;
    if (!progression) return;
    if (progression->Interruption()) {
        if (FProgression == progression) InterrompreEchanges(LoadResString(SAppelInterrompuUtilisateur));
        return;
    }
    if (FProgression != progression) return;
    if (!progression->EstAffiche() && FHorloge() > FEcheance && DoitAfficherPatience()) progression->Afficher();
}
