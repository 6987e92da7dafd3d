#pragma once
// An invoker that carries calls to a list of proxies of the same process: the tests, the
// benchmark and the fuzz target use it. Errors cross encoded as between two processes; a
// synchronous call's answer goes straight back to the caller, which waits in the same call.
#include "serialisation/invocation/GestionnaireReponsesServicesInvocables.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"

// Keeps what the manager delivers for one call answered at once (no wait to run): a call carried
// in the same process or by a test channel.
class TAbonneReponseRetenue : public TAvecInterfaces<TObjetInterfacable, IAbonneReponseServiceInvocable>
{
    VW_CLASS(TAbonneReponseRetenue, TObjetInterfacable)
public:
    TAbonneReponseRetenue() : inherited(true) {}

    void TraiterReponse(int32_t, IContexteSerialisation*, const QByteArray& AReponse, uint32_t) override
    {
        Reponse = AReponse;
    }
    void TraiterException(std::unique_ptr<Exception> AException) override { Erreur = std::move(AException); }
    void FinAttente(bool AInterrompu, const QString& AMessage) override
    {
        if (Termine) return;
        Termine = true;
        if (AInterrompu && !Erreur) Erreur = std::make_unique<Exception>(AMessage);
    }

    QByteArray Reponse;
    std::unique_ptr<Exception> Erreur;
    bool Termine = false;
};

class LoopbackInvoker : public TAvecInterfaces<TObjetInterfacable, IInvocateurService>
{
    VW_CLASS(LoopbackInvoker, TObjetInterfacable)
public:
    LoopbackInvoker(TListeProxiesServicesInvocables* AProxies, IGestionDonneesAnnexes* AAnnexes = nullptr);

    uint32_t GetAttributsCible() override { return 0; }
    int32_t GetNumeroAppelCallback() override { return 0; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return FContexte; }
    void Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode, QByteArray& AParametres,
                  uint32_t AAutorisations, bool AAsynchrone) override;

    TGestionnaireReponsesServicesInvocables* Reponses() const { return FReponses.Get(); }
    // What the last call to end carried, for tests that ask for it first (a copy per call).
    void GarderDerniers(bool AGarder) { FGarderDerniers = AGarder; }
    const QByteArray& DerniereRequete() const { return FDerniereRequete; }
    const QByteArray& DerniereReponse() const { return FDerniereReponse; }
    uint32_t DernieresAutorisations() const { return FDernieresAutorisations; }
    // Flags forced into every request, to play a caller that sets its own.
    void SetAutorisationsImposees(uint32_t AAjout, uint32_t ARetrait) { FAjout = AAjout; FRetrait = ARetrait; }

private:
    TListeProxiesServicesInvocables* FProxies;   // not owned
    RefPtr<IGestionDonneesAnnexes> FAnnexes;
    RefPtr<IContexteSerialisation> FContexte;
    RefPtr<TGestionnaireReponsesServicesInvocables> FReponses;
    QByteArray FDerniereRequete;
    QByteArray FDerniereReponse;
    uint32_t FDernieresAutorisations = 0;
    bool FGarderDerniers = false;
    uint32_t FAjout = 0;
    uint32_t FRetrait = 0;
};
