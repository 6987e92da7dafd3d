/*
 * Keeps track of the interlocutor calls in progress and interrupts them, either all together or
 * singly when their time is up. DebutEchange records a call and FinEchange removes it; the idle
 * service is switched on with the first and off with the last. While it runs, the service calls
 * Verifier, where the timeout manager compares deadlines with its clock. Interrupting a call does
 * not itself unlist it: that is left to FinEchange.
 */
#include "communication/AttenteMaxInterlocuteur.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <limits>

VW_RESOURCESTRING(SInterruptionEnCours, "Interruption en cours.");
VW_RESOURCESTRING(SDureeExecutionMaxDepassee, "La durée d'exécution maximale est dépassée.");

void TInfoEchangeInterlocuteur::Interrompre(const QString& AMessage)
{
    if (FInterrompu) return;
    // Set before the call goes out, because an expired exchange stays listed until FinEchange and
    // later checks will come back to it.
    FInterrompu = true;
    FInterlocuteur->InterrompreAttente(FIdSource, FIdCible, FIdEchange, FAutorisations, AMessage);
}

bool TServiceAttenteMaxInterlocuteur::Executer()
{
    if (FGestion) FGestion->Verifier();
    return true;
}

TGestionAttenteMaxInterlocuteur::TGestionAttenteMaxInterlocuteur()
    : inherited(true), FService(NewObject<TServiceAttenteMaxInterlocuteur>(this))
{
    TServicesApplication::Ajouter(FService.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, false);
}

TGestionAttenteMaxInterlocuteur::~TGestionAttenteMaxInterlocuteur()
{
    // The service's pointer to the manager is not counted, so it is cut first; a late Executer
    // then does nothing.
    FService->Detacher();
    TServicesApplication::Enlever(FService.Get());
}

void TGestionAttenteMaxInterlocuteur::DebutEchange(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource,
                                                   const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations)
{
    // Refused before anything is recorded, so a refused call leaves no entry behind.
    if (FEnInterruption) throw Exception(LoadResString(SInterruptionEnCours));
    FEchanges.append(RefPtr<TInfoEchangeInterlocuteur>(
        NewObject<TInfoEchangeInterlocuteur>(AInterlocuteur, AIdSource, AIdCible, AIdEchange, AAutorisations)));
    if (FEchanges.size() == 1) DemarrerSurveillance();
}

void TGestionAttenteMaxInterlocuteur::FinEchange(IInterlocuteur* AInterlocuteur, int32_t AIdEchange)
{
    for (qsizetype i = 0; i < FEchanges.size(); ++i) {
        const RefPtr<TInfoEchangeInterlocuteur>& e = FEchanges[i];
        // Both the number and the interlocutor must match; an unknown pair changes nothing.
        if (e->GetIdEchange() == AIdEchange && e->GetInterlocuteur().Get() == AInterlocuteur) {
            FEchanges.removeAt(i);
            if (FEchanges.isEmpty()) ArreterSurveillance();
            // The reference e points into the list and is no longer valid after the removal, hence
            // the immediate return.
            return;
        }
    }
}

void TGestionAttenteMaxInterlocuteur::DemarrerSurveillance()
{
    FService->SetActif(true);
}

void TGestionAttenteMaxInterlocuteur::ArreterSurveillance()
{
    // The end of the last exchange also ends the interruption, which lets DebutEchange accept
    // calls again.
    FEnInterruption = false;
    FService->SetActif(false);
}

void TGestionAttenteMaxInterlocuteur::InterrompreEchanges(const QString& AMessage)
{
    if (FEnInterruption) return;
    FEnInterruption = true;
    // The loop runs on a copy because an interrupted call may reach FinEchange and shorten the
    // list meanwhile; the counted references keep the entries alive.
    const QList<RefPtr<TInfoEchangeInterlocuteur>> copie = FEchanges;
    for (const RefPtr<TInfoEchangeInterlocuteur>& e : copie) e->Interrompre(AMessage);
}

TTimeoutInterlocuteur::TTimeoutInterlocuteur() : TTimeoutInterlocuteur(GOptionsLibrairies.Interlocuteur.DelaiAttenteMax) {}

TTimeoutInterlocuteur::TTimeoutInterlocuteur(int32_t ADureeMs)
    : FDureeMs(std::max(ADureeMs, 0)), FHorloge([] { return int64_t(TickCourantMs()); })
{
}

void TTimeoutInterlocuteur::DebutEchange(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible,
                                         int32_t AIdEchange, uint32_t AAutorisations)
{
    inherited::DebutEchange(AInterlocuteur, AIdSource, AIdCible, AIdEchange, AAutorisations);
    // The inherited method has just appended this call, so it is the last one. Started at 1000
    // with a limit of 3000, it is due once the clock reads 4000; without a limit the largest
    // int64_t marks it as never due.
    Echanges().last()->Echeance =
        FDureeMs == 0 ? std::numeric_limits<int64_t>::max() : FHorloge() + int64_t(FDureeMs);
}

void TTimeoutInterlocuteur::Verifier()
{
    const int64_t maintenant = FHorloge();
    const QList<RefPtr<TInfoEchangeInterlocuteur>> copie = Echanges();
    for (const RefPtr<TInfoEchangeInterlocuteur>& e : copie)
        if (e->Echeance != std::numeric_limits<int64_t>::max() && maintenant >= e->Echeance)
            e->Interrompre(LoadResString(SDureeExecutionMaxDepassee));
}
