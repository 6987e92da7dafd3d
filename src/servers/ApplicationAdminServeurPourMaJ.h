#pragma once
// The window-less update mode (switch "maj"), run by installers: it asks every listed remote
// server for its version, and when the best compatible one is newer than the running console,
// has the update service install it; otherwise it ends. What happens goes to the update trace
// (switch "traces").
#include "application/ApplicationVelloriaVcl.h"
#include "application/ListeServeursAdministresADistance.h"
#include "application/TraitementDiffere.h"
#include "application/identite/Version.h"
#include "application/update/ClientSvcMaj.h"
#include <QTimer>
#include <functional>
#include <list>
#include <memory>

class TApplicationAdminServeurPourMaJ;
class TTraceSimple;
class TInterlocuteurServiceCommunication;
struct IConnecteurServiceCommunication;
struct IAbonneInterlocuteur;
struct ISessionsClientsHttp;

// The connection to one remote server, until it has reported once.
class TGestionConnexionServeurAdministre
{
public:
    // Longest wait for a server's answer: a server that never answers reports an empty version.
    static constexpr int32_t DelaiReponseMs = 5000;
    static constexpr int32_t DelaiMaxRapportMs = 15000;

    TGestionConnexionServeurAdministre(const TypeServeurAdministreADistance& AServeur,
                                       TypeGenreApplicationVelloria AGenreServeurCompatible,
                                       TApplicationAdminServeurPourMaJ* AApplication,
                                       IGestionTraitementDiffere* AGestionTraitementDiffere,
                                       IInformationApplication* AInformationApplication, IAttente* AAttente);
    ~TGestionConnexionServeurAdministre();

    // False when the address does not resolve or no end point can be made.
    bool Demarrer();
    void NotifierConnexion(IInformationApplication* AInfoApp);
    void NotifierErreur();
    const TypeServeurAdministreADistance& Serveur() const { return FServeurAdministreADistance; }

private:
    class TAbonneInterlocuteurClient;
    void Signaler(const TypeVersion& AVersion);

    TypeServeurAdministreADistance FServeurAdministreADistance;
    RefPtr<IConnecteurServiceCommunication> FConnecteur;
    RefPtr<TInterlocuteurServiceCommunication> FInterlocuteurLocal;
    RefPtr<IAbonneInterlocuteur> FAbonneInterlocuteur;
    TApplicationAdminServeurPourMaJ* FApplicationAdminServeurPourMaJ;
    RefPtr<IGestionTraitementDiffere> FGestionTraitementDiffere;
    RefPtr<IInformationApplication> FInformationApplication;
    RefPtr<IInformationApplication> FInfoAppServeurCompatible;
    RefPtr<IAttente> FAttente;
    bool FSignale = false;
    std::unique_ptr<QTimer> FLimite;
};

class TApplicationAdminServeurPourMaJ : public TApplicationVelloriaVcl
{
    VW_CLASS(TApplicationAdminServeurPourMaJ, TApplicationVelloriaVcl)
public:
    static inline const QString NomTrace = QStringLiteral("TracesMaJ");
    static inline const QString NomFichierTrace = QStringLiteral("MisesAJour.traces");
    // The HTTP client sessions; main gives them (their layer is above this one's reach).
    using TFabriqueSessions = std::function<RefPtr<ISessionsClientsHttp>(IInformationApplication*, IDossierSpecial*)>;
    // The update client over the low-level one; tests give theirs.
    using TFabriqueClient = std::function<RefPtr<IClientSvcMajSecondaire>(
        IInformationApplication*, IAttente*, TPersistanceParametresApplicatif*, ISessionsClientsHttp*)>;

    TApplicationAdminServeurPourMaJ(IInformationApplication* AInformationApplication,
                                    TypeGenreApplicationVelloria AApplicationCompatible, TFabriqueSessions ASessions = {},
                                    TFabriqueClient AClient = {});
    ~TApplicationAdminServeurPourMaJ() override;

    // Run by the deferred job on the main loop.
    void SurVersionRecue(TGestionConnexionServeurAdministre* AConnexion, const TypeVersion& AVersion);
    const TypeVersion& MeilleureVersion() const { return FMeilleureVersion; }

protected:
    void Initialiser() override;
    void AvantBouclePrincipale() override;
    void ApresBouclePrincipale() override;
    void Finaliser() override;

private:
    void Finir();

    TypeGenreApplicationVelloria FApplicationCompatible;
    std::list<std::unique_ptr<TGestionConnexionServeurAdministre>> FListeConnexionServeurAdministre;
    TypeVersion FMeilleureVersion;
    TypeVersion FVersionActuelle;
    TFabriqueSessions FFabriqueSessions;
    TFabriqueClient FFabriqueClient;
    TTraceSimple* FTrace = nullptr;
    RefPtr<IPersistanceParametresApplicatif> FParametresMaj;
    RefPtr<IPersistanceParametresApplicatif> FParametresApplication;
};
