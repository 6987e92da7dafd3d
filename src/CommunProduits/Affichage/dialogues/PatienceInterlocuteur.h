#pragma once
// The graphical wait of synchronous calls to a remote interlocutor: from the first pending
// exchange the cursor is the hourglass and the other windows are disabled; when no answer has
// come after 3 seconds a wait window with an endless gauge shows, with an interrupt button that
// aborts every pending exchange when the wait was made with it.
#include "communication/AttenteMaxInterlocuteur.h"
#include "core/execution/Progression.h"

#include <functional>

class TPatienceInterlocuteur : public TGestionAttenteMaxInterlocuteur
{
    VW_CLASS(TPatienceInterlocuteur, TGestionAttenteMaxInterlocuteur)
public:
    using THorloge = std::function<int64_t()>;
    static constexpr int64_t DelaiAffichageMs = 3000;

    explicit TPatienceInterlocuteur(bool AAvecInterruption);
    ~TPatienceInterlocuteur() override;

    // The idle step while a wait goes on.
    void Verifier() override;
    // Whether the wait window may show now.
    virtual bool DoitAfficherPatience() { return true; }

    // Tests run on their own clock; the tick counter otherwise.
    void SetHorloge(THorloge AHorloge) { FHorloge = std::move(AHorloge); }
    bool AvecInterruption() const { return FAvecInterruption; }
    // The indicator of the current wait; nil between waits.
    IProgression* Progression() const { return FProgression.Get(); }
    IFabriqueProgression* FabriqueProgression() const { return FFabriqueProgression.Get(); }
    int64_t Echeance() const { return FEcheance; }

protected:
    void DemarrerSurveillance() override;
    void ArreterSurveillance() override;

private:
    THorloge FHorloge;
    int64_t FEcheance = 0;
    RefPtr<IFabriqueProgression> FFabriqueProgression;
    RefPtr<IProgression> FProgression;
    bool FAvecInterruption;
};
