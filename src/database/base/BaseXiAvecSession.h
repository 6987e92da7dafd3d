#pragma once
// A base of record tables that reaches the current user's session through what its creator
// gives it.
#include "database/base/BaseXi.h"

class TBaseXiAvecSession : public TBaseXi
{
    VW_CLASS(TBaseXiAvecSession, TBaseXi)
public:
    // Either provider may be nil.
    TBaseXiAvecSession(int32_t AValeurGenre, IInterface* AFournisseurSession, IInterface* AFournisseurSecondaire)
        : inherited(AValeurGenre), FFournisseurSession(AFournisseurSession), FFournisseurSecondaire(AFournisseurSecondaire)
    {
    }

    IInterface* FournisseurSession() const { return FFournisseurSession.Get(); }
    IInterface* FournisseurSecondaire() const { return FFournisseurSecondaire.Get(); }

private:
    RefPtr<IInterface> FFournisseurSession;
    RefPtr<IInterface> FFournisseurSecondaire;
};
