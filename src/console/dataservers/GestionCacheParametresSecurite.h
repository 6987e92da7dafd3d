#pragma once
// The last client-server security parameters read from a server, its connected stations and its
// UDP saturation dates, and the server's security service for the security screens. The data
// server's variant lives in its entity, refreshed before the pages.
#include "application/ServiceVelloriaActualisation.h"
#include "sessions/types/IPPosteConnecte.h"

struct IInterlocuteur;
class TEntiteAdministrable;

class TGestionCacheParametresSecurite : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TGestionCacheParametresSecurite, TObjetInterfacable)
public:
    explicit TGestionCacheParametresSecurite(bool ALiberationAuto = true) : inherited(ALiberationAuto) {}

    virtual bool TryGetInvocateur(RefPtr<IInterlocuteur>& AInvocateur) = 0;
    // The server's service through the invoker; tests give theirs.
    virtual bool TryGetServiceSecurite(RefPtr<IServiceSecuriteServeurTCP>& AService);
    // The server's event journals through the invoker; tests and the fuzz target give theirs.
    virtual bool TryGetServiceJournal(RefPtr<IServiceFournisseurJournalEvenements>& AService);

    // The server's values; without its service nothing changes.
    void Actualiser() override;
    void GetParametres(int32_t& ANiveau, bool& AFiltrage, bool& AGererParInterdiction,
                       TypeParametreInterdictionApplication& AInterdiction, TypePlagesIpBlacklistage& APlages) const;
    const TArrayIPPosteConnecte& GetListePostesConnectes() const { return PostesConnectes; }
    // A refusal of the server shows its message once.
    void EffacerBlackList();

    int32_t NiveauSecurite = 0;
    bool FiltrageDesApplications = false;
    bool GererParInterdiction = false;
    TypeParametreInterdictionApplication InterdictionApplication;
    TypePlagesIpBlacklistage PlagesIpBlacklistage;
    TArrayIPPosteConnecte PostesConnectes;
    TArrayDatesSaturation DatesSaturation;
};

class TGestionASCacheParametresSecurite : public TGestionCacheParametresSecurite
{
    VW_CLASS(TGestionASCacheParametresSecurite, TGestionCacheParametresSecurite)
public:
    // Registered in the entity under TGestionCacheParametresSecurite, owned by it, refreshed
    // with the entity's first list.
    TGestionASCacheParametresSecurite(TEntiteAdministrable* AEntite, int32_t AMasque);
    bool TryGetInvocateur(RefPtr<IInterlocuteur>& AInvocateur) override;

private:
    TEntiteAdministrable* FEntite;   // not owned: it owns this
    int32_t FMasque;
};
