#pragma once
// The application object every start mode runs in: three phases, each guarded by its own error
// hook, and the services it registers in the process-wide extensions dictionary.
#include "communication/GestionnaireInvocateursMultiples.h"
#include "core/DictionnaireExtensions.h"
#include "core/Methode.h"
#include "core/containers/GestionIcu.h"
#include "core/system/ContexteExecution.h"
#include "core/system/DossiersDuSysteme.h"
#include "application/identite/InformationApplication.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "core/system/SurchargeRepertoiresWindows.h"
#include <memory>

struct IGestionGlobaleEvenements : virtual IInterface
{
    VW_INTERFACE(IGestionGlobaleEvenements, "{B687BBC8-AF2D-44AE-BD9F-EB8D62C33AF0}")
    // The invokers of every application-wide notification.
    virtual TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() = 0;
};

// Owns the application's invoker manager (an exception of a subscriber stops the call).
class TGestionGlobaleEvenements : public TAvecInterfaces<TObjetInterfacable, IGestionGlobaleEvenements>
{
    VW_CLASS(TGestionGlobaleEvenements, TObjetInterfacable)
public:
    TGestionGlobaleEvenements();
    TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() override { return FGestionnaire.get(); }

private:
    std::unique_ptr<TGestionnaireInvocateursMultiples> FGestionnaire;
};

// The application is closing: sent at the start of the base class's Finaliser.
using TNotifFermetureApplication = TMethode<void()>;

class TApplicationVelloria : public TObject
{
    VW_CLASS(TApplicationVelloria, TObject)
public:
    // The program's identity. Without an application information the application runs with
    // neither special folders nor execution context (AContexteExecution is then not registered).
    // AOrdreStrictSuppressions: the order of removals of the process-wide dictionary, when this
    // call creates it (the last registered service released first when it is freed).
    TApplicationVelloria(IInformationApplication* AInformation, IContexteExecution* AContexteExecution,
                         bool AOrdreStrictSuppressions = false);
    ~TApplicationVelloria() override;

    // Initialiser, then Executer unless Initialiser failed, then Finaliser in every case. A
    // failure of a phase goes to its hook; only what is not a std::exception, or what a hook
    // raises, leaves.
    void Execute();

    const QString& Nom() const { return FNom; }

    void AjouterExtension(const TGUID& AGuid, IInterface* AExtension);
    void AjouterExtensions(const QList<TGUID>& AGuids, IInterface* AExtension);
    void SupprimerExtension(const TGUID& AGuid);

    bool TryGetInformationApplication(RefPtr<IInformationApplication>& AInformation);
    // Raises the dictionary's error when no information is registered.
    RefPtr<IInformationApplication> GetInformationApplication();
    bool TryGetContexteExecution(RefPtr<IContexteExecution>& AContexte);
    bool TryGetDossierSpecial(RefPtr<IDossierSpecial>& ADossier);
    RefPtr<ISurchargeRepertoiresWindows> GetSurchargeRepertoiresWindows();
    RefPtr<IGestionGlobaleEvenements> GetGestionGlobaleEvenements();
    TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs();
    static RefPtr<IInvocateurMultiple<TNotifFermetureApplication>> GetNotifFermetureApplication(
        TGestionnaireInvocateursMultiples* AGestionnaire);

protected:
    virtual void Initialiser();
    virtual void Executer() = 0;
    virtual void Finaliser();
    // AClasse: the exception's class name.
    virtual void SurErreurInitialisation(const QString& AClasse, const QString& AMessage) = 0;
    virtual void SurErreurExecution(const QString& AClasse, const QString& AMessage) = 0;
    virtual void SurErreurFinalisation(const QString& AClasse, const QString& AMessage) = 0;
    // Help has no form in this program.
    virtual void AfficherAide(const QString& AIdentifiant) { (void)AIdentifiant; }
    virtual QString TitreAide(const QString& AIdentifiant)
    {
        (void)AIdentifiant;
        return {};
    }

private:
    QString FNom;
    TDictionnaireExtensions* FDictionnaireExtensions;   // the process's; not owned
    RefPtr<IInformationApplication> FInformation;   // the one this object registered
};

// Typed look-ups on the process-wide dictionary: Get raises the dictionary's error when nothing
// is registered.
RefPtr<IGestionIcu> GetGestionIcu();
RefPtr<IDossierSpecial> GetDossierSpecial();
RefPtr<IListePersistanceParametresApplicatif> GetListePersistanceParametresApplicatif();

// The console's own identity: its product, the data servers' console kind, the country read
// from the distribution file beside the executable (France by default).
RefPtr<IInformationApplication> CreerInformationApplication();
