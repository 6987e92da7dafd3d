#pragma once
// The errors a server sends back when an administration call fails: remote file management,
// a base that must be loaded, a refused login, insufficient rights and a client's
// disconnection. Each is re-created by class name on reception and raised again.
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Resultat.h"
#include "database/base/InterfacesSessionsBase.h"
#include "sessions/types/TypesLogin.h"
#include <functional>

class EExceptionGestionFichierADistance : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionGestionFichierADistance, EExceptionSerialisable)
public:
    explicit EExceptionGestionFichierADistance(const QString& AMessage = QString(), const QString& ATitre = QString())
        : EExceptionSerialisable(AMessage), FTitre(ATitre) {}

    const QString& Titre() const { return FTitre; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FTitre;   // title of the dialog that shows the error
};

// The server asks for another file name before it opens or saves.
class EExceptionGFADDemandeEnregistrerSous : public EExceptionGestionFichierADistance
{
    VW_EXCEPTION_SERIALISABLE(EExceptionGFADDemandeEnregistrerSous, EExceptionGestionFichierADistance)
public:
    using EExceptionGestionFichierADistance::EExceptionGestionFichierADistance;
};

// The operation needs the server's base to be loaded. A message given at creation is ignored;
// one read from a stream replaces the fixed text.
class ExceptionNecessiteBaseChargee : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(ExceptionNecessiteBaseChargee, EExceptionSerialisable)
public:
    explicit ExceptionNecessiteBaseChargee(const QString& AMessage = QString());
};

// A refused login: the server's text, or the default one when it gave none.
class ESAEchecAuthentification : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(ESAEchecAuthentification, EExceptionSerialisable)
public:
    explicit ESAEchecAuthentification(const QString& AMessage = QString());
};

class ESANonAutorise : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(ESANonAutorise, EExceptionSerialisable)
public:
    explicit ESANonAutorise(const QString& AMessage = QString());
};

class EExceptionDeconnexionClient : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionDeconnexionClient, EExceptionSerialisable)
public:
    explicit EExceptionDeconnexionClient(
        const QString& AMessage = QString(),
        TypeModeDeconnexionApplicatif AMode = TypeModeDeconnexionApplicatif::MDA_Aucun)
        : EExceptionSerialisable(AMessage), FModeDeconnexion(AMode) {}

    TypeModeDeconnexionApplicatif ModeDeconnexion() const { return FModeDeconnexion; }
    // The mode travels as one signed byte after the message; a byte that is no mode is a read
    // error, never an out-of-range value.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    TypeModeDeconnexionApplicatif FModeDeconnexion;
};

// An error result (not an exception) of a server that cannot extract an archive.
class TErreurExtracteurArchiveInconnu : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurExtracteurArchiveInconnu, TErreur)
public:
    TErreurExtracteurArchiveInconnu();
    QString GetMessage() override;
};

// --- Refusals of a data server asked to go into service or to stop its service.
//
// The server builds the message and the caption; the console shows them as received and asks the
// error what to do next (GererErreur): True, call again with the context as the error changed it;
// False, give up. Either way the page identifier names the page to show afterwards.
class EErreurActivationDesactivationServeur : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EErreurActivationDesactivationServeur, EExceptionSerialisable)
public:
    explicit EErreurActivationDesactivationServeur(const QString& AMessage = QString(), const QString& ATitre = QString(),
                                                   bool ARecuperable = false)
        : EExceptionSerialisable(AMessage), FTitre(ATitre), FRecuperable(ARecuperable) {}

    const QString& Titre() const { return FTitre; }
    bool Recuperable() const { return FRecuperable; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // The message under its caption; a box that closes itself when the process runs as a system
    // service.
    void AfficherMessageDErreur() const;

protected:
    QString FTitre;
    bool FRecuperable;
};

class EErreurActivationServeur : public EErreurActivationDesactivationServeur
{
    VW_EXCEPTION_SERIALISABLE(EErreurActivationServeur, EErreurActivationDesactivationServeur)
public:
    using EErreurActivationDesactivationServeur::EErreurActivationDesactivationServeur;
    // A non-recoverable error shows its message; nothing is retried.
    virtual bool GererErreur(TypeContexteActivation& AContexte, QString& AIDAffichage) const;
};

class EErreurDesactivationServeur : public EErreurActivationDesactivationServeur
{
    VW_EXCEPTION_SERIALISABLE(EErreurDesactivationServeur, EErreurActivationDesactivationServeur)
public:
    using EErreurActivationDesactivationServeur::EErreurActivationDesactivationServeur;
    virtual bool GererErreur(TypeContexteDesactivation& AContexte, QString& AIDAffichage) const;
};

#define VW_ERREUR_MISE_EN_SERVICE(Nom, Parent)          \
    class Nom : public Parent                            \
    {                                                    \
        VW_EXCEPTION_SERIALISABLE(Nom, Parent)           \
    public:                                              \
        using Parent::Parent;                            \
    };

VW_ERREUR_MISE_EN_SERVICE(EErreurRecuperableActivationServeur, EErreurActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurNonRecuperableActivationServeur, EErreurActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurRecuperableDesactivationServeur, EErreurDesactivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurNonRecuperableDesactivationServeur, EErreurDesactivationServeur)

VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceServeurDeconnecteDuControleur, EErreurNonRecuperableActivationServeur)

// The base lies where the server should not serve it from: told once, then tried again without
// that check.
class EErreurMiseEnServiceEmplacementBaseInaproprie : public EErreurRecuperableActivationServeur
{
    VW_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceEmplacementBaseInaproprie, EErreurRecuperableActivationServeur)
public:
    explicit EErreurMiseEnServiceEmplacementBaseInaproprie(const QString& AMessage = QString(),
                                                           const QString& ATitre = QString(), bool ARecuperable = true,
                                                           const QString& ANomBase = QString(), bool ADisqueReseau = false)
        : EErreurRecuperableActivationServeur(AMessage, ATitre, ARecuperable), FNomBase(ANomBase),
          FDisqueReseau(ADisqueReseau) {}

    const QString& NomBase() const { return FNomBase; }
    bool DisqueReseau() const { return FDisqueReseau; }
    bool GererErreur(TypeContexteActivation& AContexte, QString& AIDAffichage) const override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FNomBase;
    bool FDisqueReseau;
};

// Backup or archive settings the server cannot work with: the backup and archive page follows.
class EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage : public EErreurNonRecuperableActivationServeur
{
    VW_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage,
                              EErreurNonRecuperableActivationServeur)
public:
    using EErreurNonRecuperableActivationServeur::EErreurNonRecuperableActivationServeur;
    bool GererErreur(TypeContexteActivation& AContexte, QString& AIDAffichage) const override;
};

VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule,
                          EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule,
                          EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceBaseNonChargee, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceFichierInaccessible, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceBaseNonSauvee, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceFichiersBaseInvalides, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceFormatFichierInconnu, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceArchiveOuverte, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceMdPAdminNonValide, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceServiceNTPresent, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceServeurDonneesSansNomPublie, EErreurNonRecuperableActivationServeur)
VW_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceParametresSecuriteIncorrects, EErreurNonRecuperableActivationServeur)

// Delegated authentication settings the server refuses: the delegation page follows.
class EErreurMiseEnServiceParametresDelegationsIncorrects : public EErreurNonRecuperableActivationServeur
{
    VW_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceParametresDelegationsIncorrects, EErreurNonRecuperableActivationServeur)
public:
    using EErreurNonRecuperableActivationServeur::EErreurNonRecuperableActivationServeur;
    bool GererErreur(TypeContexteActivation& AContexte, QString& AIDAffichage) const override;
};

VW_ERREUR_MISE_EN_SERVICE(EErreurArretMiseEnServiceClientEnModeExclusif, EErreurNonRecuperableDesactivationServeur)

// Users are connected: the administrator is asked whether to stop anyway; Yes calls again
// without that check. The server builds caption and text (ConstruireTitre, ConstruireMessage);
// the console shows them as received.
class EErreurArretMiseEnServiceClientsConnectes : public EErreurRecuperableDesactivationServeur
{
    VW_EXCEPTION_SERIALISABLE(EErreurArretMiseEnServiceClientsConnectes, EErreurRecuperableDesactivationServeur)
public:
    explicit EErreurArretMiseEnServiceClientsConnectes(const QString& AMessage = QString(),
                                                       const QString& ATitre = QString(), bool ARecuperable = true,
                                                       const QString& ANomServeurDonnees = QString(),
                                                       const TypeDecompteSessions& ADecompte = {})
        : EErreurRecuperableDesactivationServeur(AMessage, ATitre, ARecuperable),
          FNomServeurDonnees(ANomServeurDonnees), FDecompteSessions(ADecompte) {}

    const QString& NomServeurDonnees() const { return FNomServeurDonnees; }
    const TypeDecompteSessions& DecompteSessions() const { return FDecompteSessions; }
    bool GererErreur(TypeContexteDesactivation& AContexte, QString& AIDAffichage) const override;
    // The raising side's builders; this class, read from the wire, answers what it received.
    virtual QString ConstruireTitre() const { return FTitre; }
    virtual QString ConstruireMessage() const { return Message(); }
    // The data server's name, then five counts; the data-exchange clients do not travel and
    // read back as 0. A record cut short or out of bounds ends the read with an error.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    QString FNomServeurDonnees;
    TypeDecompteSessions FDecompteSessions;
};

class EErreurArretMiseEnServiceClientsConnectesServeurMD : public EErreurArretMiseEnServiceClientsConnectes
{
    VW_EXCEPTION_SERIALISABLE(EErreurArretMiseEnServiceClientsConnectesServeurMD, EErreurArretMiseEnServiceClientsConnectes)
public:
    using EErreurArretMiseEnServiceClientsConnectes::EErreurArretMiseEnServiceClientsConnectes;
    // Message and caption built from the name and the counts, as a data server raises it.
    static EErreurArretMiseEnServiceClientsConnectesServeurMD Construire(const QString& ANomServeurDonnees,
                                                                         const TypeDecompteSessions& ADecompte);
    QString ConstruireTitre() const override;
    QString ConstruireMessage() const override;
};

#undef VW_ERREUR_MISE_EN_SERVICE

// The names of the seventeen refusals the wire knows, in their declaration order.
const QStringList& NomsErreursMiseEnService();

// How these errors reach the administrator: set by the display layer at start-up. Without it,
// nothing is shown and every question is answered No.
struct TAffichageErreursMiseEnService
{
    std::function<void(const QString& AMessage, const QString& ATitre)> Informer;
    std::function<void(const QString& AMessage, const QString& ATitre, int32_t ADelaiMs)> InformerAvecDelai;
    std::function<bool(const QString& AMessage, const QString& ATitre)> Confirmer;   // True for Yes
};
void DefinirAffichageErreursMiseEnService(const TAffichageErreursMiseEnService& AAffichage);
const TAffichageErreursMiseEnService& AffichageErreursMiseEnService();

// The console never runs as a system service; the tests of the self-closing box say it does.
void DefinirExecutionCommeServiceSysteme(bool AService);
bool ExecutionCommeServiceSysteme();

// Declares the classes above for re-creation by name; runs at start-up, and again harmlessly.
void DeclarerExceptionsAdministration();
