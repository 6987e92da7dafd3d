#include "network/ThreadCommunication.h"
#include "core/ObjetInterfacable.h"

VW_RESOURCESTRING(SCommunicationInterrompue, "La communication a dû être interrompue.");

void TParamDeServiceCommunication::Annuler(IAbonneSequenceurCommunication*)
{
}

namespace {

// --- notifications: each holds its own copy of what it carries ---

class TParamTraiterFinInitialisation : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterFinInitialisation, TParamPourServiceCommunication)
public:
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterFinInitialisation(); }
};

class TParamTraiterOuvertureCanal : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterOuvertureCanal, TParamPourServiceCommunication)
public:
    TParamTraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) : FCanal(ACanal), FNomCanal(ANomCanal) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterOuvertureCanal(FCanal, FNomCanal); }

private:
    THandleCanal FCanal;
    QString FNomCanal;
};

class TParamTraiterFermetureCanal : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterFermetureCanal, TParamPourServiceCommunication)
public:
    explicit TParamTraiterFermetureCanal(THandleCanal ACanal) : FCanal(ACanal) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterFermetureCanal(FCanal); }

private:
    THandleCanal FCanal;
};

class TParamTraiterReceptionDonnees : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterReceptionDonnees, TParamPourServiceCommunication)
public:
    // Takes the bytes over: the sequencer's array is left empty.
    TParamTraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) : FCanal(ACanal), FDonnees(std::move(ADonnees)) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterReceptionDonnees(FCanal, FDonnees); }

private:
    THandleCanal FCanal;
    QByteArray FDonnees;
};

class TParamTraiterEnvoiDonnees : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterEnvoiDonnees, TParamPourServiceCommunication)
public:
    TParamTraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange) : FCanal(ACanal), FIdEchange(AIdEchange) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterEnvoiDonnees(FCanal, FIdEchange); }

private:
    THandleCanal FCanal;
    int32_t FIdEchange;
};

class TParamTraiterDiffusionParametre : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterDiffusionParametre, TParamPourServiceCommunication)
public:
    TParamTraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) : FCanal(ACanal), FParametre(AParametre) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override
    {
        AAbonne->TraiterDiffusionParametre(FCanal, FParametre.Get());
    }

private:
    THandleCanal FCanal;
    RefPtr<IInterface> FParametre;
};

class TParamTraiterTrace : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterTrace, TParamPourServiceCommunication)
public:
    explicit TParamTraiterTrace(const QString& ATrace) : FTrace(ATrace) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterTrace(FTrace); }

private:
    QString FTrace;
};

class TParamTraiterErreur : public TParamPourServiceCommunication
{
    VW_CLASS(TParamTraiterErreur, TParamPourServiceCommunication)
public:
    TParamTraiterErreur(THandleCanal ACanal, const QString& AErreur) : FCanal(ACanal), FErreur(AErreur) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterErreur(FCanal, FErreur); }

private:
    THandleCanal FCanal;
    QString FErreur;
};

// --- requests ---

class TParamDemanderEnvoiDonnees : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderEnvoiDonnees, TParamDeServiceCommunication)
public:
    TParamDemanderEnvoiDonnees(THandleCanal ACanal, const QByteArray& ADonnees, int32_t AIdEchange)
        : FCanal(ACanal), FDonnees(ADonnees), FIdEchange(AIdEchange)
    {
    }
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override
    {
        ASequenceur.DemanderEnvoiDonnees(FCanal, std::move(FDonnees), FIdEchange);
    }
    // A send nobody waits for goes unmentioned.
    void Annuler(IAbonneSequenceurCommunication* AAbonne) override
    {
        if (FIdEchange != 0) AAbonne->TraiterErreur(FCanal, LoadResString(SCommunicationInterrompue));
    }

private:
    THandleCanal FCanal;
    QByteArray FDonnees;
    int32_t FIdEchange;
};

class TParamDemanderDiffusionParametre : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderDiffusionParametre, TParamDeServiceCommunication)
public:
    TParamDemanderDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) : FCanal(ACanal), FParametre(AParametre) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override
    {
        ASequenceur.DemanderDiffusionParametre(FCanal, FParametre.Get());
    }
    // The parameter is delivered all the same.
    void Annuler(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterDiffusionParametre(FCanal, FParametre.Get()); }

private:
    THandleCanal FCanal;
    RefPtr<IInterface> FParametre;
};

class TParamDemanderFermetureCanal : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderFermetureCanal, TParamDeServiceCommunication)
public:
    TParamDemanderFermetureCanal(THandleCanal ACanal, const QString& ARaison) : FCanal(ACanal), FRaison(ARaison) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override { ASequenceur.DemanderFermetureCanal(FCanal, FRaison); }

private:
    THandleCanal FCanal;
    QString FRaison;
};

class TParamDemanderArret : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderArret, TParamDeServiceCommunication)
public:
    explicit TParamDemanderArret(bool AForcerFermeture) : FForcerFermeture(AForcerFermeture) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override { ASequenceur.DemanderArret(FForcerFermeture); }

private:
    bool FForcerFermeture;
};

// The sequencer's subscriber: turns each notification into an object for the owner's pile.
class TProxyAbonneSequenceurCommunication : public TAvecInterfaces<TObjetInterfacable, IAbonneSequenceurCommunication>
{
    VW_CLASS(TProxyAbonneSequenceurCommunication, TObjetInterfacable)
public:
    explicit TProxyAbonneSequenceurCommunication(TThreadCommunication* AThread) : inherited(true), FThread(AThread) {}

    void TraiterFinInitialisation() override { Poser(NewObject<TParamTraiterFinInitialisation>()); }
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) override
    {
        Poser(NewObject<TParamTraiterOuvertureCanal>(ACanal, ANomCanal));
    }
    void TraiterFermetureCanal(THandleCanal ACanal) override { Poser(NewObject<TParamTraiterFermetureCanal>(ACanal)); }
    void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) override
    {
        Poser(NewObject<TParamTraiterReceptionDonnees>(ACanal, ADonnees));
    }
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange) override
    {
        Poser(NewObject<TParamTraiterEnvoiDonnees>(ACanal, AIdEchange));
    }
    void TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) override
    {
        Poser(NewObject<TParamTraiterDiffusionParametre>(ACanal, AParametre));
    }
    void TraiterTrace(const QString& ATrace) override { Poser(NewObject<TParamTraiterTrace>(ATrace)); }
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur) override { Poser(NewObject<TParamTraiterErreur>(ACanal, AErreur)); }

private:
    void Poser(TParamPourServiceCommunication* AParam) { FThread->AjouterParamPourService(AParam); }

    TThreadCommunication* FThread;   // owns the sequencer that holds us
};

// The sequencer's commands object: whatever wakes it, the queued requests run.
class TParamCommandeTraiterPileParamDeService : public TParamOperationOverlapped
{
public:
    explicit TParamCommandeTraiterPileParamDeService(TThreadCommunication* AThread) : FThread(AThread) {}
    void TraiterFinOperation(uint32_t, uint32_t) override { FThread->TraiterPileParamDeService(); }

private:
    TThreadCommunication* FThread;
};

} // namespace

TThreadCommunication::TThreadCommunication(IReveilThread* AReveilThreadService, IPointDAttacheCanauxCommunication* APointDAttache,
                                           bool AEncapsulerMessagesEnModeFlux)
    : TVWThread(AReveilThreadService, false)
{
    const RefPtr<IAbonneSequenceurCommunication> proxy(NewObject<TProxyAbonneSequenceurCommunication>(this));
    FSequenceur = std::make_unique<TSequenceurCommunication>(APointDAttache, proxy.Get(), AEncapsulerMessagesEnModeFlux);
    FSequenceur->SetParamCommandes(std::make_unique<TParamCommandeTraiterPileParamDeService>(this));
}

TThreadCommunication::~TThreadCommunication()
{
    ArreterEtAttendre();
    if (FSequenceur) FSequenceur->DetruireParamCommandes();
    FSequenceur.reset();
}

bool TThreadCommunication::BeforeDestruction()
{
    ArreterEtAttendre();
    return inherited::BeforeDestruction();
}

void TThreadCommunication::ArreterEtAttendre()
{
    // its loop ends only once its channels are closed
    if (Started() && !Finished()) DemanderArret(true);
    WaitFor();
}

void TThreadCommunication::Execute()
{
    try {
        FSequenceur->Initialiser();
        FSequenceur->Boucler();
    } catch (...) {
        FSequenceur->Finaliser();
        throw;
    }
    FSequenceur->Finaliser();
}

void TThreadCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, const QByteArray& ADonnees, int32_t AIdEchange)
{
    AjouterParamDeService(NewObject<TParamDemanderEnvoiDonnees>(ACanal, ADonnees, AIdEchange));
}

void TThreadCommunication::DemanderDiffusionParametre(THandleCanal ACanal, IInterface* AParametre)
{
    AjouterParamDeService(NewObject<TParamDemanderDiffusionParametre>(ACanal, AParametre));
}

void TThreadCommunication::DemanderFermetureCanal(THandleCanal ACanal, const QString& ARaison)
{
    AjouterParamDeService(NewObject<TParamDemanderFermetureCanal>(ACanal, ARaison));
}

void TThreadCommunication::DemanderArret(bool AForcerFermeture)
{
    AjouterParamDeService(NewObject<TParamDemanderArret>(AForcerFermeture));
}

void TThreadCommunication::RecupererParamPourService(TPileObjetsEmpilables& APile)
{
    std::lock_guard verrou(FSectionCritique);
    APile.TransfererDepuis(FPileParamPourService);
}

void TThreadCommunication::AnnulerParamDeService(IAbonneSequenceurCommunication* AAbonne)
{
    // what a failing request left behind was never run either, and is older
    TPileObjetsEmpilables requetes;
    requetes.TransfererDepuis(FPileParamDeServiceInterne);
    {
        std::lock_guard verrou(FSectionCritique);
        requetes.TransfererDepuis(FPileParamDeService);
    }
    TObjetEmpilable* p;
    while (requetes.TryDepiler(p)) {
        const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> requete(p);
        static_cast<TParamDeServiceCommunication*>(p)->Annuler(AAbonne);
    }
}

void TThreadCommunication::AjouterParamDeService(TParamDeServiceCommunication* AParam)
{
    {
        std::lock_guard verrou(FSectionCritique);
        FPileParamDeService.Empiler(AParam);
    }
    FSequenceur->SignalerCommandes();
}

void TThreadCommunication::AjouterParamPourService(TParamPourServiceCommunication* AParam)
{
    bool etaitVide;
    {
        std::lock_guard verrou(FSectionCritique);
        etaitVide = FPileParamPourService.EstVide();
        FPileParamPourService.Empiler(AParam);
    }
    if (etaitVide) ReveillerThreadPrincipal();
}

void TThreadCommunication::TraiterPileParamDeService()
{
    {
        std::lock_guard verrou(FSectionCritique);
        FPileParamDeServiceInterne.TransfererDepuis(FPileParamDeService);
    }
    TObjetEmpilable* p;
    while (FPileParamDeServiceInterne.TryDepiler(p)) {
        const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> requete(p);
        static_cast<TParamDeServiceCommunication*>(p)->InvoquerSequenceur(*FSequenceur);
    }
}
