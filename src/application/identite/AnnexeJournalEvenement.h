#pragma once
// The attachments a support request may carry, and the event journal offered as one.
#include "core/ObjetInterfacable.h"
#include "core/Stream.h"
#include "serialisation/formateurs/JournalEvenements.h"

struct IPieceJointeCourrierAssistance : virtual IInterface
{
    VW_INTERFACE(IPieceJointeCourrierAssistance, "{2AF403BE-2F89-454F-AB1D-51F029C3070D}")
    virtual bool GetAJoindre() = 0;
    virtual void SetAJoindre(bool AValeur) = 0;
    virtual bool EstDisponible() = 0;
    // False: the form handles it as a special attachment rather than a check box.
    virtual bool AvecCaseACocher() = 0;
    virtual QString GetLibelle() = 0;
    virtual QString GetNomFichier() = 0;
    // False on failure.
    virtual bool EcrireDansFlux(TStream* AFlux) = 0;
};

class TPieceJointeJournalEvenement : public TAvecInterfaces<TObjetInterfacable, IPieceJointeCourrierAssistance>
{
    VW_CLASS(TPieceJointeJournalEvenement, TObjetInterfacable)
public:
    explicit TPieceJointeJournalEvenement(ISourceJournalEvenements* ASourceJournal)
        : inherited(true), FSourceJournal(ASourceJournal)
    {
    }

    bool GetAJoindre() override { return FAJoindre; }
    void SetAJoindre(bool AValeur) override { FAJoindre = AValeur; }
    bool EstDisponible() override { return true; }
    bool AvecCaseACocher() override { return true; }
    QString GetLibelle() override;
    QString GetNomFichier() override;
    // Every entry of the journal as one XML document.
    bool EcrireDansFlux(TStream* AFlux) override;

private:
    RefPtr<ISourceJournalEvenements> FSourceJournal;
    bool FAJoindre = true;
};
