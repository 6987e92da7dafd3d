#pragma once
// The HTTP client sessions of a program with windows: the plain service plus what needs a user,
// the proxy credentials question and the HTTP configuration form. The question may come from
// the thread of any request: it is always asked on the main thread, the requesting thread
// waiting for the answer (the main thread's waits keep serving queued calls, so a main thread
// that itself waits for that request still answers).
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/execution/ServicesApplication.h"

#include <functional>
#include <memory>
#include <thread>

VW_RESOURCESTRING_EXTERNE(STitreDemandeAuthentification);
VW_RESOURCESTRING_EXTERNE(SExplicationAuthentificationProxy);

class TSessionsClientsHttpAppGraphique
    : public TAvecInterfaces<TSessionsClientsHttp, ISessionsClientsHttpAppGraphique>
{
    VW_CLASS(TSessionsClientsHttpAppGraphique, TSessionsClientsHttp)
public:
    // The identification dialog (title, explanation; what was typed); the tests replace it.
    using TDemandeIdentification =
        std::function<bool(const QString& ATitre, const QString& AExplication, QString& ALogin, QString& AMotDePasse)>;
    static void DefinirDemandeIdentification(TDemandeIdentification ADemande);

    // On the main thread, as the parent's.
    TSessionsClientsHttpAppGraphique(IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
                                     bool AAvecNomMachine);
    TSessionsClientsHttpAppGraphique(IInformationApplication* AInformationApplication, const QString& ADossierFichier,
                                     bool AAvecNomMachine, TTraceSimple* ATrace);
    ~TSessionsClientsHttpAppGraphique() override;

    // ISessionsClientsHttpAppGraphique: AOption not 0 searches a better configuration at opening.
    void AfficherConfiguration(QWidget* AOwner, IAttente* AAttente, int32_t AOption) override;

    // Any thread: the question, always put on the main thread.
    bool DemanderInfoAuthProxy(const QString& AProxy, TypeInfoAuthHttp& AInfoAuth) override;
    // The sessions of a worker's request: their credentials question comes here.
    RefPtr<ISessionsClientsHttp> CreerSessionsSecondaires() override;

private:
    bool DemanderSurFilPrincipal(const QString& AProxy, TypeInfoAuthHttp& AInfoAuth);
    void Preparer();

    std::thread::id FFilPrincipal;
    std::unique_ptr<QObject> FRelais;   // lives on the main thread: the workers' questions go through it
};

// Brings the configuration's changes into the open form at each idle step.
class TServiceVerificationChangementConfig : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceVerificationChangementConfig, TServiceVelloriaNonReentrant)
public:
    explicit TServiceVerificationChangementConfig(IConfigClientsHttp* ASessions);
    bool Executer() override;

private:
    RefPtr<IConfigClientsHttp> FSessions;
};
