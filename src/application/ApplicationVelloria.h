#pragma once
// The application object every start mode runs in: three phases, each guarded by its own error
// hook, and the services it registers in the process-wide extensions dictionary.
#include "communication/GestionnaireInvocateursMultiples.h"
#include "core/DictionnaireExtensions.h"
#include "core/Methode.h"
#include "core/containers/GestionIcu.h"
#include "core/system/ContexteExecution.h"
#include "core/system/DossiersDuSysteme.h"
#include "core/system/SurchargeRepertoiresWindows.h"
#include <functional>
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

// What the application object takes of the application's identity layer (information, special
// folders, list of parameter files), which is built apart. Every member may stay empty: the
// application then runs as one created without application information.
struct TEnvironnementApplication
{
    // The application information and the GUID of its interface.
    TGUID GuidInformation{};
    RefPtr<IInterface> Information;
    // Makes the special-folder service (information, execution context or nil, folder overrides).
    std::function<RefPtr<IDossierSpecial>(IInterface*, IContexteExecution*, ISurchargeRepertoiresWindows*)> CreerDossierSpecial;
    // Makes the list of the application's parameter files, registered under its GUID.
    TGUID GuidListePersistance{};
    std::function<RefPtr<IInterface>()> CreerListePersistance;
    // True when the information reports an incorrect installation (distribution file missing or
    // invalid).
    std::function<bool(IInterface*)> InstallationIncorrecte;
};

class TApplicationVelloria : public TObject
{
    VW_CLASS(TApplicationVelloria, TObject)
public:
    // AContexteExecution is registered only together with an application information.
    // AOrdreStrictSuppressions: the dictionary has no such mode; kept for the callers.
    TApplicationVelloria(TEnvironnementApplication AEnvironnement, IContexteExecution* AContexteExecution,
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

    bool TryGetInformationApplication(RefPtr<IInterface>& AInformation);
    // Raises the dictionary's error when no information is registered.
    RefPtr<IInterface> GetInformationApplication();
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

    const TEnvironnementApplication& Environnement() const { return FEnvironnement; }

private:
    QString FNom;
    TDictionnaireExtensions* FDictionnaireExtensions;   // the process's; not owned
    TEnvironnementApplication FEnvironnement;
};

// Typed look-ups on the process-wide dictionary: Get raises the dictionary's error when nothing
// is registered.
RefPtr<IGestionIcu> GetGestionIcu();
RefPtr<IDossierSpecial> GetDossierSpecial();
