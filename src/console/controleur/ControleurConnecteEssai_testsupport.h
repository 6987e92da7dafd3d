#pragma once
// The test controller in its own process and the console's controller entity logged in to it
// over TCP, as the tests of the controller's pages use them.
#include "console/controleur/GestionServeurAdministreClientControleur.h"

#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

struct IStockageFichiers;

// The test controller started over a folder: its base "base.xi", its port written to "port".
struct TControleurEssai
{
    TControleurEssai(const QTemporaryDir& ADossier, const QStringList& AOptions);
    uint16_t Port() const;
    QString FichierPort;
    TProcessusEssai Processus;
};

// What the controller entity needs in a test, the entity itself and its test controller. The
// application's information is registered for the object's life.
class TControleurConnecteEssai
{
public:
    TControleurConnecteEssai();
    ~TControleurConnecteEssai();
    TControleurConnecteEssai(const TControleurConnecteEssai&) = delete;
    TControleurConnecteEssai& operator=(const TControleurConnecteEssai&) = delete;

    // The controller's option naming a fixture file written with these lines.
    QString OptionFixture(const QByteArray& ALignes, const QString& ANom = QStringLiteral("fixture.txt")) const;
    // False when the controller does not start.
    bool DemarrerControleur(const QStringList& AOptions);
    // The application-level parameter file, where the lists keep their layout, registered until
    // the object goes; its path.
    QString DeclarerFichierApplication();
    // The entity, the controller's address and port stored in its parameter file.
    void CreerEntite(uint16_t APort, IStockageFichiers* AStockage = nullptr);
    // The entity logged in as "admin": false when it never reaches the login or state 4.
    bool SeConnecter(const QString& AMotDePasse);
    // Steps the entity and the sockets' events until the condition holds or ADelaiMs pass.
    bool Jusqua(const std::function<bool()>& AFin, int ADelaiMs = 20000);
    // Starts the controller with its password and these options, creates the entity and logs in.
    bool DemarrerEtSeConnecter(const QString& AMotDePasse, const QStringList& AOptions);
    // The lines of one of the controller's journals ("controleur.journal", ...), empty when unreadable.
    QStringList LignesFichier(const QString& ANom) const;
    void LibererEntite();

    QTemporaryDir Dossier;
    RefPtr<IInformationApplication> Info;
    RefPtr<TVerrouillageEssai> Verrouillage{NewObject<TVerrouillageEssai>()};
    RefPtr<TControleEssai> Controle{NewObject<TControleEssai>()};
    // the remote calls wait running Qt's events
    RefPtr<TAttenteEvenementsEssai> Attente{NewObject<TAttenteEvenementsEssai>()};
    RefPtr<IPersistanceParametresApplicatif> Parametres;
    RefPtr<IListePersistanceParametresApplicatif> FichiersApplication;
    std::unique_ptr<TControleurEssai> Controleur;
    TGestionServeurAdministreClientControleurServeurMD* Entite = nullptr;
};
