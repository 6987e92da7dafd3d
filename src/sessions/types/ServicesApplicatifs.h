/*
 * Turns macro lists of method signatures into typed remote interfaces, so that both ends of a
 * connection are built from one description of the calls. The structs and enums are named field by
 * field to the invocation layer, then serve as arguments, return values or TSortie outputs in the
 * method lists. Calls run both ways: the console calls the services, and hands over callback
 * interfaces, by way of a callback serialiser, that the server can call later. A record has to be
 * declared ahead of the service that uses it, and the position of a method in its list is part of
 * the contract.
 */
#pragma once
// The remote interfaces through which the console drives a server and the server notifies the
// console: publication, start and stop, the user base and its data servers, archives and
// backups, remote administration, e-mail settings and server information. Each is declared
// once, with its methods and parameters in the order the servers number them; the identifiers
// are in ConstantesSessions.h. Interfaces that other layers declare (the application
// constraints check, the command notifications, the end of a stream's making, the e-mail
// callback, the asymmetric secret) are used from there.
#include "application/identite/AffichageUtilisateursConnectes.h"
#include "application/update/TypesSvcMaj.h"
#include "communication/SerialisateurParametreCallback.h"
#include "database/ConversionIdents.h"
#include "network/AdressesIp.h"
#include "network/CourrierElectronique.h"
#include "network/ParametresInternet.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include "sessions/types/ConstantesSessions.h"
#include "sessions/types/TypesDomaine.h"
#include "sessions/types/TypesLogin.h"

// --- Records of other layers that these calls carry

VW_RECORD_INVOCABLE(TypePlageIpv4, Debut, Fin)
VW_RECORD_INVOCABLE(TypePlageIpv6, Debut, Fin)
VW_RECORD_INVOCABLE(TypePlagesIp, PlagesIpv4, PlagesIpv6)
VW_RECORD_INVOCABLE(TypeConfigOAuthSmtp, Scenario, IdClient, SecretClient, PointTermAutorisation, PointTermJeton,
                    PointTermPeripherique, Etendue, Pkce, AvecJetons, JetonAcces, JetonActualisation,
                    ExpirationJetonAcces)
VW_RECORD_INVOCABLE(TypeConfigSmtp, NomServeur, PortTcpServeur, AvecAuthentification, Identifiant,
                    GenreAuthentification, MotDePasse, ConfigOAuth, TLSImplicite, SansChiffrement,
                    AccepterAnciennesVersionsTLS, TimeOut, Confirmes)
VW_RECORD_INVOCABLE(TypeProfilMessagerie, Identifiant, Nom, ConfigSmtp)
VW_RECORD_INVOCABLE(TypeInfosEnvoiMailServeur, EnvoiMailParApiPossible, EnvoiMailParApi, NomExpediteurServeur,
                    AdresseExpediteurServeurApi, AdresseExpediteurServeurSmtp, DomaineServeurSmtp,
                    ListeDomainesAutorises, DesactivationProtectionDomaineNonAutorise)

VW_RECORD_INVOCABLE(TypeAffUtilisateurConnecte, ValeurTri, Visible, Deploye, Deployable, Pere, ConnexionDirecte,
                    IdentifiantPasserelle, IdSession, IdentUtilisateur, GenreClient, Statut, Produit, Poste, Espace,
                    StrVersion, StrIdentite, StrBase, GenreBaseDemandee, GenreUtilisateur, HeureConnexion,
                    ModeExclusif, ModeExclusifVerrouille, StrAffiche, GenreCumul, Version)
using TAffUtilisateurConnecteDynArray = QList<TypeAffUtilisateurConnecte>;

// --- Sessions of a server

using TypeIdSession = TGUID;
// Used as a set, not as a single choice: GetInfosClientsConnectes takes TypeFiltresAffSession, so
// one request can ask for executable clients, HTTP clients or both. No values are written out, so
// they follow from position; a new kind belongs at the end, where it leaves the existing two
// unchanged.
VW_ENUM(TypeFiltreAffSession, uint8_t, FAS_ClientExecutable, FAS_ClientHttp);
using TypeFiltresAffSession = EnumSet<TypeFiltreAffSession>;

// A client machine the console asks the server about.
struct TypeSessionClient
{
    // Same type as TypeIdSession, which is only an alias of TGUID, so this value can be passed
    // straight to DeconnecterClientConnecte. It has no initialiser in this struct; the code that
    // builds the record fills it in.
    TGUID IdSession;
    QString NomPoste;
};
// The field list is written separately from the struct: a field added to the struct but not here
// is never named to the invocation layer. DemanderInfosClients takes a whole list of these records
// and returns nothing, so what the server learns has to come back by another call.
VW_RECORD_INVOCABLE(TypeSessionClient, IdSession, NomPoste)
using TypeSessionsClients = QList<TypeSessionClient>;

// What the server tells the console of its clients; its notices are declared by the screen
// that subscribes to them.
#define VW_SERVICE_INotifInfosClients(METHODE)
// Pattern of the services below: a VW_SERVICE_ macro lists the methods as METHODE(result, name,
// (type, parameter)...), and this macro ties that list to the interface name and its GUID. The
// parentheses keep the comma between type and parameter from splitting the macro argument. No //
// comment can go inside a list, because the backslashes join its lines first and the rest of the
// list would be swallowed. Here the list is empty: the interface has an identity but no method,
// and SetNotifInfosClients needs the type for its callback parameter.
VW_SERVICE_INVOCABLE(INotifInfosClients, ConstantesSessions::GuidINotifInfosClients, VW_SERVICE_INotifInfosClients)

// --- Administration of a server's application

#define VW_SERVICE_INotifieurCSAdministrationApplicatifServeur(METHODE) \
    METHODE(void, SurChangementsLibelles, (const QString&, ANom), (const QString&, ADescriptif))
VW_SERVICE_INVOCABLE(INotifieurCSAdministrationApplicatifServeur,
                     ConstantesSessions::GuidINotifieurCSAdministrationApplicatifServeur,
                     VW_SERVICE_INotifieurCSAdministrationApplicatifServeur)

#define VW_SERVICE_INotifieurASEvenementBase(METHODE) METHODE(void, SurErreurArchiveSauvegardeSurMiseEnService)
VW_SERVICE_INVOCABLE(INotifieurASEvenementBase, ConstantesSessions::GuidINotifieurASEvenementBase,
                     VW_SERVICE_INotifieurASEvenementBase)

#define VW_SERVICE_IServiceAdministrationApplicatifServeur(METHODE)                  \
    METHODE(void, StopperApplication)                                                \
    METHODE(void, AffecterLibelles, (const QString&, ANom), (const QString&, ADescriptif)) \
    METHODE(bool, GetConfigRapportErreur)                                            \
    METHODE(void, SetConfigRapportErreur, (bool, ActiveAuto))                        \
    METHODE(void, GenererException)
VW_SERVICE_INVOCABLE(IServiceAdministrationApplicatifServeur,
                     ConstantesSessions::GuidIServiceAdministrationApplicatifServeur,
                     VW_SERVICE_IServiceAdministrationApplicatifServeur)

#define VW_SERVICE_ICallbackRaisonDeconnexion(METHODE) \
    METHODE(void, SurDeconnexionParLeServeur, (TypeModeDeconnexionApplicatif, AMode))
VW_SERVICE_INVOCABLE(ICallbackRaisonDeconnexion, ConstantesSessions::GuidICallbackRaisonDeconnexion,
                     VW_SERVICE_ICallbackRaisonDeconnexion)

#define VW_SERVICE_IServiceLoginClientsServeursSecondaires(METHODE)                                     \
    METHODE(void, PartagerJetonLogin, (const TGUID&, ANouvelIdInterlocuteurLogin),                      \
            (const TypeJetonLogin&, AJetonLogin))                                                       \
    METHODE(void, FermerSessionUtilisateurDId, (const TypeJetonLogin&, AJetonLogin))
VW_SERVICE_INVOCABLE(IServiceLoginClientsServeursSecondaires,
                     ConstantesSessions::GuidIServiceLoginClientsServeursSecondaires,
                     VW_SERVICE_IServiceLoginClientsServeursSecondaires)

#define VW_SERVICE_IServiceSignalementCallbackRaisonDeconnexion(METHODE) \
    METHODE(void, FournirCallback,                                       \
            (RefPtr<ICallbackRaisonDeconnexion>, ACallback, Serialisateur<TSerialisateurParametreCallback>()))
VW_SERVICE_INVOCABLE(IServiceSignalementCallbackRaisonDeconnexion,
                     ConstantesSessions::GuidIServiceSignalementCallbackRaisonDeconnexion,
                     VW_SERVICE_IServiceSignalementCallbackRaisonDeconnexion)

// --- Data servers and secondary servers

#define VW_SERVICE_IServiceModeleServeurDonnees(METHODE)                                                \
    METHODE(void, Creer, (const QString&, ANom), (TSortie<uint32_t>, ANumeroCree))                      \
    METHODE(void, CreerDepuisServeurDonnees, (uint32_t, ANumeroServeurDonnees), (TSortie<uint32_t>, ANumeroCree)) \
    METHODE(void, CreerDepuisServeurDonneesEtNom, (uint32_t, ANumeroServeurDonnees), (const QString&, ANom), \
            (TSortie<uint32_t>, ANumeroCree))                                                           \
    METHODE(void, Supprimer, (uint32_t, ANumeroModeleServeurDonnees))
VW_SERVICE_INVOCABLE(IServiceModeleServeurDonnees, ConstantesSessions::GuidIServiceModeleServeurDonnees,
                     VW_SERVICE_IServiceModeleServeurDonnees)

#define VW_SERVICE_IServiceServeurSecondaire(METHODE)                                                   \
    METHODE(void, Creer, (uint32_t, ANumeroServeurDonnees), (TypeGenreServeurSecondaire, AGenre),        \
            (const QString&, ANomPublie), (const QString&, ARacine), (TSortie<uint32_t>, ANumeroCree))   \
    METHODE(void, CreerAvecGUID, (uint32_t, ANumeroServeurDonnees), (const QString&, AGUID),            \
            (TypeGenreServeurSecondaire, AGenre), (const QString&, ANomPublie), (const QString&, ARacine), \
            (TSortie<uint32_t>, ANumeroCree))                                                           \
    METHODE(void, ModifierNomPublie, (uint32_t, ANumeroServeurSecondaire), (const QString&, ANomPublie)) \
    METHODE(void, ModifierAdresseIpEcouteDonnees, (uint32_t, ANumeroServeurSecondaire), (const QString&, AAdresseIp)) \
    METHODE(void, ModifierPortTcpEcouteDonnees, (uint32_t, ANumeroServeurSecondaire), (uint16_t, APort)) \
    METHODE(void, ModifierAdresseIpEcouteAdminDonnees, (uint32_t, ANumeroServeurSecondaire),            \
            (const QString&, AAdresseIp))                                                               \
    METHODE(void, ModifierPortTcpEcouteAdminDonnees, (uint32_t, ANumeroServeurSecondaire), (uint16_t, APort)) \
    METHODE(void, ModifierChiffre, (uint32_t, ANumeroServeurSecondaire), (bool, AChiffre))               \
    METHODE(void, ModifierRacine, (uint32_t, ANumeroServeurSecondaire), (const QString&, ARacine))       \
    METHODE(void, ModifierAdressesIpLocalesDonnees, (uint32_t, ANumeroServeurSecondaire),               \
            (const QStringList&, AAdressesIp))                                                          \
    METHODE(void, ModifierNomMachineLocaleDonnees, (uint32_t, ANumeroServeurSecondaire), (const QString&, ANomMachine)) \
    METHODE(void, ModifierUrlPubliqueDonnees, (uint32_t, ANumeroServeurSecondaire), (const QString&, AUrl)) \
    METHODE(void, ModifierPortTcpPublicDonnees, (uint32_t, ANumeroServeurSecondaire), (uint16_t, APort)) \
    METHODE(void, SupprimerAssociationPosteHote, (uint32_t, ANumeroServeurSecondaire))                   \
    METHODE(void, Supprimer, (uint32_t, ANumeroServeurSecondaire))                                       \
    METHODE(void, SupprimerTableau, (const TTableauOuvert<uint32_t>&, ATableauServeursSecondaires))
VW_SERVICE_INVOCABLE(IServiceServeurSecondaire, ConstantesSessions::GuidIServiceServeurSecondaire,
                     VW_SERVICE_IServiceServeurSecondaire)

#define VW_SERVICE_IServiceSignalementNetBaseDistante(METHODE) METHODE(void, SignalerFermeture)
VW_SERVICE_INVOCABLE(IServiceSignalementNetBaseDistante, ConstantesSessions::GuidIServiceSignalementNetBaseDistante,
                     VW_SERVICE_IServiceSignalementNetBaseDistante)

#define VW_SERVICE_INotificationCSConfirmationConnexionPosteDifferent(METHODE)                          \
    METHODE(void, SurDemandeConfirmationPosteOuAdressesIP, (bool, AChangementPoste),                    \
            (const QString&, AAncienNomMachine), (const QString&, ANouveauNomMachine),                  \
            (bool, AChangementAdressesIP), (const QString&, AListeAnciennesAdressesIP),                 \
            (const QString&, AListeNouvellesAdressesIP))                                                \
    METHODE(void, SurDemandeConfirmationReInitialisationAdresseEcoute, (const QString&, AAncienneAdresseIPEcoute), \
            (bool, APlusieursAdressesIPEcoutePossibles))
VW_SERVICE_INVOCABLE(INotificationCSConfirmationConnexionPosteDifferent,
                     ConstantesSessions::GuidINotificationCSConfirmationConnexionPosteDifferent,
                     VW_SERVICE_INotificationCSConfirmationConnexionPosteDifferent)

// A data server's own connection to the controller, which the console only reads and drives.
struct TypeInfosEtatInformationsConnexion
{
    // The five flags are independent bools and not one state value, so the type itself excludes no
    // combination and a reader has to test the ones it needs. A default-built record has them all
    // false: inactive, not searching, not connected. GetInfosEtatConnexion returns the record by
    // value, so it is a snapshot that does not follow later changes and has to be asked for again.
    bool Actif = false;
    // Kept apart from Connecte so that a search under way can be told from plain absence of a
    // connection: with Connecte false, this flag separates "still looking" from "not trying".
    bool EnRecherche = false;
    // SeConnecter returns void, so the return of that call does not say whether the connection was
    // made. A caller learns it from this flag, through GetInfosEtatConnexion.
    bool Connecte = false;
    // Reported only: no method of IServiceASConnexionServeurLicences takes this setting as a
    // parameter, so a screen can show it but cannot change it through that service.
    bool ReconnexionAutomatique = false;
    // Negative sense, unlike the other four: true is the bad case. The false default therefore
    // means that no problem with the GUID has been reported, not that the GUID has been checked.
    bool GUIDNonValide = false;
};
// The names follow the order of the struct. As all five fields are bool, exchanging two of them
// here would raise no compile error, so compare the two lists by eye after any change.
VW_RECORD_INVOCABLE(TypeInfosEtatInformationsConnexion, Actif, EnRecherche, Connecte, ReconnexionAutomatique, GUIDNonValide)

struct TypeConfirmationSurConnexion
{
    // Counterpart of SurDemandeConfirmationPosteOuAdressesIP, which puts the question with the old
    // and new machine names and addresses. That notification returns void and cannot bring back an
    // answer; the agreement travels here, as an argument of SeConnecter. False means that nothing
    // has been confirmed.
    bool ConfirmerChangementPosteOuAdressesIP = false;
    // Counterpart of SurDemandeConfirmationReInitialisationAdresseEcoute, and separate from the
    // flag above because the two questions are asked by separate notifications. Agreeing to a
    // change of machine, with true and false, does not agree to resetting the listening address.
    bool ConfirmerReInitialisationAdresseIPEcoute = false;
};
// Third argument of SeConnecter, after the login and the password. That call has no address or
// port parameter: they are set beforehand with SetAdresseIP and SetPortTCP, so the order of calls
// matters. The port is a uint16_t, which limits it to 0 to 65535.
VW_RECORD_INVOCABLE(TypeConfirmationSurConnexion, ConfirmerChangementPosteOuAdressesIP, ConfirmerReInitialisationAdresseIPEcoute)

#define VW_SERVICE_IServiceASConnexionServeurLicences(METHODE)                                          \
    METHODE(TypeParametresConnexion, GetParametresConnexion)                                            \
    METHODE(TypeInfosEtatInformationsConnexion, GetInfosEtatConnexion)                                  \
    METHODE(void, InitialiserParametres)                                                                \
    METHODE(void, SetAdresseIP, (const QString&, AAdresseIP))                                           \
    METHODE(void, SetPortTCP, (uint16_t, APortTCP))                                                     \
    METHODE(void, SeConnecter, (const TypeLoginChiffre&, ALogin), (const TypeMotDePasseChiffre&, AMotDePasse), \
            (const TypeConfirmationSurConnexion&, AConfirmations))                                      \
    METHODE(void, SeDeconnecter)
VW_SERVICE_INVOCABLE(IServiceASConnexionServeurLicences, ConstantesSessions::GuidIServiceASConnexionServeurLicences,
                     VW_SERVICE_IServiceASConnexionServeurLicences)

// --- Publication and the user base

#define VW_SERVICE_IServiceASPublicationServeurMD(METHODE)                           \
    METHODE(void, MettreEnService, (const TypeContexteActivation&, AContexte))       \
    METHODE(void, ArreterMiseEnService, (const TypeContexteDesactivation&, AContexte)) \
    METHODE(TypeInfosEtatServeur, GetInfosEtatServeur)                               \
    METHODE(QString, GetTexteClientsConnectes)
VW_SERVICE_INVOCABLE(IServiceASPublicationServeurMD, ConstantesSessions::GuidIServiceASPublicationServeurMD,
                     VW_SERVICE_IServiceASPublicationServeurMD)

// RecupererBaseUtilisateurs: the server's whole user base in its transfer-stream form.
#define VW_SERVICE_IServiceRecupBaseUtilisateurs(METHODE)                                               \
    METHODE(QByteArray, RecupererBaseUtilisateurs, (const TGUID&, AIdCibleCommandesModification),       \
            (RefPtr<ICallbackFinFabricationFlux>, ACallbackFinFabricationFlux,                          \
             Serialisateur<TSerialisateurParametreCallback>()))                                         \
    METHODE(QByteArray, RecupererFichierProfils, (TSortie<QString>, ANomFichier))
VW_SERVICE_INVOCABLE(IServiceRecupBaseUtilisateurs, ConstantesSessions::GuidIServiceRecupBaseUtilisateurs,
                     VW_SERVICE_IServiceRecupBaseUtilisateurs)

#define VW_SERVICE_INotifieurCSBesoinSynchroUTIBaseProduit(METHODE) \
    METHODE(void, SurBesoinSynchroUtilisateurs)                     \
    METHODE(void, SurBesoinSynchroGroupeUtilisateurs)               \
    METHODE(void, SurBesoinSynchroAffectationUtilisateur)           \
    METHODE(void, SurBesoinSynchroFamille)                          \
    METHODE(void, SurBesoinSynchroSousFamille)                      \
    METHODE(void, SurBesoinSynchroRelationFamille)
VW_SERVICE_INVOCABLE(INotifieurCSBesoinSynchroUTIBaseProduit,
                     ConstantesSessions::GuidINotifieurCSBesoinSynchroUTIBaseProduit,
                     VW_SERVICE_INotifieurCSBesoinSynchroUTIBaseProduit)

// The first method keeps its place in the numbering; nothing here sends or answers it.
#define VW_SERVICE_INotifieurCSGestionJetonsUTI(METHODE)                                                \
    METHODE(void, Reserve)                                                                              \
    METHODE(void, SurChangementEtatServeurDonnees, (const TGUID&, AIdInterlocuteurLocal),               \
            (const TGUID&, AIdInterlocuteurDistant), (const QString&, AGUIDServeurDonnees), (TypeEtatServeur, AEtat)) \
    METHODE(void, SurChangementEtatServeurSecondaire, (const TGUID&, AIdInterlocuteurLocal),            \
            (const TGUID&, AIdInterlocuteurDistant), (TypeEtatServeur, AEtat))
VW_SERVICE_INVOCABLE(INotifieurCSGestionJetonsUTI, ConstantesSessions::GuidINotifieurCSGestionJetonsUTI,
                     VW_SERVICE_INotifieurCSGestionJetonsUTI)

#define VW_SERVICE_INotifieurCSModificationDonneesRAMUTI(METHODE)                                       \
    METHODE(void, SurModificationEtatServeurDonnees, (uint32_t, ANumeroServeurDonnees), (TypeEtatServeur, AEtat), \
            (const QByteArray&, AUtilisePar))                                                           \
    METHODE(void, SurModificationEtatServeurSecondaire, (uint32_t, ANumeroServeurSecondaire),           \
            (TypeEtatServeur, AEtat), (const QByteArray&, AUtilisePar))
VW_SERVICE_INVOCABLE(INotifieurCSModificationDonneesRAMUTI,
                     ConstantesSessions::GuidINotifieurCSModificationDonneesRAMUTI,
                     VW_SERVICE_INotifieurCSModificationDonneesRAMUTI)

#define VW_SERVICE_INotifieurCSChangementEtatServeursUTI(METHODE) METHODE(void, SurChangementEtatServeursUTI)
VW_SERVICE_INVOCABLE(INotifieurCSChangementEtatServeursUTI,
                     ConstantesSessions::GuidINotifieurCSChangementEtatServeursUTI,
                     VW_SERVICE_INotifieurCSChangementEtatServeursUTI)

// --- Archives, backups and remote administration

#define VW_SERVICE_IServiceASArchivageEtSauvegarde(METHODE)                                             \
    METHODE(void, GetInfos, (TSortie<TypeParametresArchivage>, AParametresArchivage),                   \
            (TSortie<TypeParametresSauvegarde>, AParametresSauvegarde), (TSortie<bool>, AContexteVORBaseClient)) \
    METHODE(TArrayOfTypeAffichageListeArchi, GetListe)                                                  \
    METHODE(TypeAffichageListeArchi, GetArticleBaseCourante)                                            \
    METHODE(void, MettreEnServiceBase, (const QString&, ACheminComplet), (TypeFormatFichierArchive, AFormat), \
            (TypeEnumereTypeArchi, ATypeArchi), (TDateTime, ADateArchi),                                \
            (const TypeContexteDesactivation&, AContexte))                                              \
    METHODE(QString, VerifierRepertoireArchivage)                                                       \
    METHODE(QString, VerifierRepertoireSauvegarde)                                                      \
    METHODE(bool, RepertoireArchivageOK)                                                                \
    METHODE(bool, RepertoireSauvegardeOK)                                                               \
    METHODE(void, Initialiser, (bool, ARAJDateArchivage))                                               \
    METHODE(void, InitialiserArchivage, (bool, ARAJDateArchivage))                                      \
    METHODE(void, InitialiserSauvegarde)                                                                \
    METHODE(void, ModifierParametresArchivage, (const TypeParametresArchivage&, AParametres))           \
    METHODE(void, ModifierParametresSauvegarde, (const TypeParametresSauvegarde&, AParametres))         \
    METHODE(void, SauvegarderManuellement)                                                              \
    METHODE(void, ArchiverManuellement)                                                                 \
    METHODE(void, LancerArchivageSpecial)
VW_SERVICE_INVOCABLE(IServiceASArchivageEtSauvegarde, ConstantesSessions::GuidIServiceASArchivageEtSauvegarde,
                     VW_SERVICE_IServiceASArchivageEtSauvegarde)

#define VW_SERVICE_IServiceASAdministrationDistance(METHODE)                                            \
    METHODE(void, InitialiserParametres)                                                                \
    METHODE(void, GetParametresAdministration,                                                          \
            (TSortie<TypeParametresAdministrationDistance>, AAdministrationDistance),                   \
            (TSortie<TypePlagesIp>, APlagesIpAutorisees), (TSortie<QString>, AMessage))                 \
    METHODE(void, SetParametresAdministration, (bool, AActiver), (const QString&, AAdresseEcoute),      \
            (uint16_t, APortTCP))                                                                       \
    METHODE(void, AffecterPlagesIpAutorisees, (const TypePlagesIp&, APlagesIpAutorisees))
VW_SERVICE_INVOCABLE(IServiceASAdministrationDistance, ConstantesSessions::GuidIServiceASAdministrationDistance,
                     VW_SERVICE_IServiceASAdministrationDistance)

// --- E-mail

#define VW_SERVICE_IServiceConfigurationSMTPServeur(METHODE)                                            \
    METHODE(void, SetConfiguration, (const TypeConfigSmtp&, AConfig))                                   \
    METHODE(TypeConfigSmtp, GetConfiguration)                                                           \
    METHODE(void, SetEnvoiServeurPossible, (bool, APossible))                                           \
    METHODE(bool, GetEnvoiServeurPossible)                                                              \
    METHODE(void, SetEnvoiServeurParApi, (bool, AValeur))                                               \
    METHODE(bool, GetActivationEnvoiNotifications)                                                      \
    METHODE(void, SetActivationEnvoiNotifications, (bool, AValeur))                                     \
    METHODE(TypeInfosEnvoiMailServeur, GetInfosEnvoiMailServeur)                                        \
    METHODE(void, SetNomExpediteurEnvoiMailServeur, (const QString&, ANom))                             \
    METHODE(void, SetAdresseExpediteurApiEnvoiMailServeur, (const QString&, AAdresse))                  \
    METHODE(void, SetAdresseExpediteurSmtpEnvoiMailServeur, (const QString&, AAdresse))                 \
    METHODE(void, SetListeDomainesAutorises, (const QString&, AListe))                                  \
    METHODE(void, SetDesactivationProtectionDomainesNonAutorises, (bool, ADesactiver))                  \
    METHODE(void, Tester, (const QString&, AAdresseExpediteur),                                         \
            (RefPtr<ICallbackEMail>, ACallback, Serialisateur<TSerialisateurParametreCallback>()))      \
    METHODE(QByteArray, GetAdressesIncorrectes)                                                         \
    METHODE(void, SetEmplacementArchivesBEE, (const QString&, AEmplacement))                            \
    METHODE(QString, GetEmplacementArchivesBEE)                                                         \
    METHODE(void, SetEmplacementMonofichierPrecedent, (const QString&, AEmplacement))                   \
    METHODE(QString, GetEmplacementMonofichierPrecedent)                                                \
    METHODE(bool, LaBEEEstVide)                                                                         \
    METHODE(void, InitialiserBEE, (const QString&, AChemin))
VW_SERVICE_INVOCABLE(IServiceConfigurationSMTPServeur, ConstantesSessions::GuidIServiceConfigurationSMTPServeur,
                     VW_SERVICE_IServiceConfigurationSMTPServeur)

#define VW_SERVICE_IServiceProfilsMessagerie(METHODE)                                                   \
    METHODE(TArrayProfilMessagerie, RecupererListe)                                                     \
    METHODE(void, AjouterProfil, (const TypeProfilMessagerie&, AProfil))                                \
    METHODE(void, ModifierProfil, (const QString&, AIdentifiant), (const TypeProfilMessagerie&, AProfil)) \
    METHODE(void, SupprimerProfil, (const QString&, AIdentifiant))
VW_SERVICE_INVOCABLE(IServiceProfilsMessagerie, ConstantesSessions::GuidIServiceProfilsMessagerie,
                     VW_SERVICE_IServiceProfilsMessagerie)

#define VW_SERVICE_IServiceEnvoiMailServeur(METHODE)                                                    \
    METHODE(TypeInfosEnvoiMailServeur, GetInfosEnvoiMailServeur)                                        \
    METHODE(bool, PermetEnvoi)                                                                          \
    METHODE(QString, GetJournal, (const QString&, ACategories), (int32_t, AIndiceJournal))
VW_SERVICE_INVOCABLE(IServiceEnvoiMailServeur, ConstantesSessions::GuidIServiceEnvoiMailServeur,
                     VW_SERVICE_IServiceEnvoiMailServeur)

// --- Server information

#define VW_SERVICE_IServiceInfosServeur(METHODE)                                                        \
    METHODE(void, GetInfosClientsConnectes, (TypeFiltresAffSession, AFiltres), (TSortie<bool>, AServeurModeExclusif), \
            (TSortie<TAffUtilisateurConnecteDynArray>, ATableau))                                       \
    METHODE(void, DeconnecterClientConnecte, (const TypeIdSession&, AIdSessionUtilisateur),             \
            (TypeModeDeconnexionApplicatif, AMode))                                                     \
    METHODE(void, DemanderInfosClients, (const TypeSessionsClients&, AClientsSuspects))                 \
    METHODE(void, NombreClientsConnectes, (TSortie<int32_t>, ANbClients), (TSortie<int32_t>, ANbRelais)) \
    METHODE(void, GetModeExclusifServeur, (TSortie<bool>, AServeurModeExclusif))                        \
    METHODE(void, SetNotifInfosClients,                                                                 \
            (RefPtr<INotifInfosClients>, ANotifInfosClients, Serialisateur<TSerialisateurParametreCallback>()))
VW_SERVICE_INVOCABLE(IServiceInfosServeur, ConstantesSessions::GuidIServiceInfosServeur,
                     VW_SERVICE_IServiceInfosServeur)

// --- Update settings of a data server's machine

// The update options and parameters are the update client's (application/update/TypesSvcMaj.h).

#define VW_SERVICE_IServiceASConfigMaj(METHODE)                                                         \
    METHODE(void, GetInformations, (TSortie<TypeParamClientSvcMaj>, AParam), (TSortie<bool>, AConnecte), \
            (TSortie<TypeVersion>, AMeilleureVersion))                                                  \
    METHODE(void, SetParam, (const TypeParamClientSvcMaj&, AParam))                                     \
    METHODE(void, SetMeilleureVersion, (const TypeVersion&, AVersion))                                  \
    METHODE(void, ChercherDerniereVersionEx, (bool, AForcerInterrogation), (TSortie<TypeVersion>, AVersion)) \
    METHODE(bool, VersionDisponible, (const TypeVersion&, AVersion))                                    \
    METHODE(void, TelechargerVersion, (const TypeVersion&, AVersion))                                   \
    METHODE(int32_t, NombreAutresClientsDeMemeExecutable)                                               \
    METHODE(void, InstallerVersion, (const TypeVersion&, AVersion))                                     \
    METHODE(bool, ServiceTelechargementAccessible)                                                      \
    METHODE(bool, DroitDEcrireDans, (const QString&, ACheminUnc))                                       \
    METHODE(QString, GetJournal, (const TTableauOuvert<QString>&, ACategories), (int32_t, AIndiceJournal)) \
    METHODE(bool, ArretPossiblePourDemandeMaj, (TSortie<QString>, ARaisonRefus))                        \
    METHODE(void, Demarrer)                                                                             \
    METHODE(void, AttendreConnexionServiceMaj)                                                          \
    METHODE(bool, MajProgrammee, (TSortie<TypeProduitVelloriaWorks>, AProduit),                         \
            (TSortie<TypeGenreApplicationVelloria>, AGenreApp), (TSortie<TypeVersion>, AVersion),       \
            (TSortie<int32_t>, ANbSecondesAvantMaj), (TSortie<TypeNatureDelaiAvantMaj>, ANatureDelai))
VW_SERVICE_INVOCABLE(IServiceASConfigMaj, ConstantesSessions::GuidIServiceASConfigMaj, VW_SERVICE_IServiceASConfigMaj)

// --- The base file of a data server

struct TypeInfosBaseChargee
{
    // Read this flag first. A default-built record has it false, together with an empty file name
    // and an unmodified session, so the other fields describe a base only when it is true.
    bool BaseChargee = false;
    // The console may run on another machine, where the same path can be missing or lead to a
    // different file. Use it for display or pass it back to the server's own calls, such as
    // GetParametresGrilleBase; do not open it locally.
    QString NomFichier;         // full path on the server's machine
    // FermerBase takes no argument and returns nothing, so it offers no way to ask about unsaved
    // changes. A caller that cares reads this flag through GetInfos beforehand and calls
    // EnregistrerBase itself. The flag is a snapshot: another client can modify the base between
    // the two calls.
    bool SessionModifiee = false;
    TypeVersion Version;
};
// Output of GetInfos in IServiceASFichierBase, which returns it together with the list of recently
// opened bases in one call, so a screen can fill both parts from a single exchange.
VW_RECORD_INVOCABLE(TypeInfosBaseChargee, BaseChargee, NomFichier, SessionModifiee, Version)

struct TypeInfosDernieresBasesOuvertesAS
{
    // How many recent bases are remembered, as opposed to shown. IServiceASFichierBase has no
    // method that sets this limit; SetMaxDernieresBasesOuvertesVisibles concerns the other one.
    int32_t MaxBasesOuvertesMemorisees = 0;
    // How many of the remembered bases are to be shown. With 10 remembered and 4 visible, a
    // display stops after 4 names while the list may hold more. The struct does not enforce any
    // relation between the two limits, and both are signed, so it does not exclude a negative
    // value either.
    int32_t MaxBasesOuvertesVisibles = 0;
    // The length of the list is tied to neither limit: on a server that has opened two bases it
    // may hold 2 names while 4 are allowed on screen. A loop over it is therefore bounded by the
    // smaller of its size and the visible limit, not by the limit alone.
    QList<QString> DernieresBasesOuvertes;
};
// The two limits are both int32_t, so exchanging their names here would compile without a warning.
// Keep them in the order of the struct.
VW_RECORD_INVOCABLE(TypeInfosDernieresBasesOuvertesAS, MaxBasesOuvertesMemorisees, MaxBasesOuvertesVisibles,
                    DernieresBasesOuvertes)

// The timetable grid of a new or converted base.
struct TypeParametresGrilleNouvelleBase
{
    // The default is the plain number 0, not a Monday worked out from the current year, so a
    // default-built grid has no meaningful start until a date is assigned. The type accepts any
    // date; that it falls on a Monday is up to the code that fills it in.
    TDateTime FDatePremierLundi = 0;
    // The only field of the grid without an initialiser here: its starting content is whatever the
    // default construction of its type gives, while the others begin with the values written
    // beside them.
    TypeEnsembleJoursMD FJoursOuvres;
    // Fineness of the grid. With the defaults, 2 places per hour over 10 hours give 20 places a
    // day, or 140 over a seven-day week. Zero fits the type but would give a day with no places,
    // and would be a zero divisor for code that converts places to hours.
    uint32_t FPlacesParHeure = 2;
    // Multiplies with the places per hour: going from 10 to 12 hours at 2 places takes a day from
    // 20 to 24 places. The type is unsigned, so subtracting past zero wraps to a very large number
    // instead of becoming negative.
    uint32_t FHeuresParJour = 10;
    // 52 weeks are 364 days, one less than an ordinary year. Counted from a Monday, the last day
    // is a Sunday, so the grid is made of whole weeks.
    uint32_t FNombreSemaines = 52;
    // The 1.0 matters: 1.0 / 24 is about 0.0417 day, which is 60 minutes, whereas 1 / 24 would be
    // an integer division and give 0. A sequence of 55 minutes would be written 55.0 / 1440, about
    // 0.0382. Few such fractions are exact in binary, so compare durations with a tolerance.
    double FDureeSequence = 1.0 / 24;   // days
};
// The same record goes both ways. GetParametresGrilleNouvelleBase and GetParametresGrilleBase
// return one, the second for a named file; CreerEtChangerDeBaseEnService and
// ConvertirEtChangerDeBaseEnService take one. A screen can therefore fetch a grid, let the user
// adjust it and send it back whole, without relying on the defaults above.
VW_RECORD_INVOCABLE(TypeParametresGrilleNouvelleBase, FDatePremierLundi, FJoursOuvres, FPlacesParHeure,
                    FHeuresParJour, FNombreSemaines, FDureeSequence)

#define VW_SERVICE_IServiceASFichierBase(METHODE)                                                       \
    METHODE(void, GetInfos, (TSortie<TypeInfosBaseChargee>, AInfosBaseChargee),                         \
            (TSortie<TypeInfosDernieresBasesOuvertesAS>, AInfosDerniereBaseOuvertes))                   \
    METHODE(QString, GetNomEtablissement)                                                               \
    METHODE(QString, GetRneEtablissement)                                                               \
    METHODE(void, ChargerBase, (const QString&, ANomFichier), (const QString&, ANomFichierEnregistrerSous), \
            (bool, AModeConversionForcee), (bool, AContexteBaseExemple), (TSortie<QString>, ATracesDebugNetBase)) \
    METHODE(QByteArray, FabriquerArchiveBase, (const QString&, ANomFichierBase),                        \
            (TypeFormatFichierArchive, AFormatFichierArchiveSouhaite), (const QString&, ANomFichierArchive), \
            (const TypeFichiersAnnexesArchives&, ATypeFichiersSuppl), (int32_t, ANbJoursValiditeBase))  \
    METHODE(void, FermerBase)                                                                           \
    METHODE(void, EnregistrerBase)                                                                      \
    METHODE(void, EnregistrerBaseSous, (const QString&, ANomFichierBase))                               \
    METHODE(void, CreerEtChangerDeBaseEnService, (const QString&, ANomFichier),                         \
            (const TypeParametresGrilleNouvelleBase&, AParametrage))                                    \
    METHODE(TypeParametresGrilleNouvelleBase, GetParametresGrilleNouvelleBase)                          \
    METHODE(TypeParametresGrilleNouvelleBase, GetParametresGrilleBase, (const QString&, ANomFichier))   \
    METHODE(bool, DecompacterArchiveBase, (const QString&, ANomFichierArchive),                         \
            (const QString&, ANomFichierBaseDecompactee), (const QString&, AExtensionBase))             \
    METHODE(void, ConvertirEtChangerDeBaseEnService, (const QString&, ANomFichierOrigine),              \
            (const QString&, ANomFichierDestinataire), (const TypeParametresGrilleNouvelleBase&, AParametrage), \
            (TypeConservationDureeDesCours, AParametreConversion))                                      \
    METHODE(QByteArray, CreerCopieDeLaBase)                                                             \
    METHODE(void, SetMaxDernieresBasesOuvertesVisibles, (int32_t, AMax))                                \
    METHODE(QString, NomBase, (bool, AComplet))                                                         \
    METHODE(void, InfosFichierBase, (TSortie<QString>, ANomBase), (TSortie<int64_t>, ATailleFichier),   \
            (TSortie<TDateTime>, ADateDerniereModification), (TSortie<TypeVersion>, AVersion))          \
    METHODE(TypeIdentite, GetIdentiteBase)                                                              \
    METHODE(QList<uint32_t>, NumerosInfosBase)                                                          \
    METHODE(TypeAffOperationBase, GetAffOperationBase, (uint32_t, ANumero))                             \
    METHODE(void, GetDateOperationCreationBase, (TSortie<TDateTime>, ADate))                            \
    METHODE(void, EnregistrerFichierPreparerAnneeSuivante, (const QString&, ANomFichier))               \
    METHODE(QByteArray, RecupererFichierPreparerAnneeSuivante)                                          \
    METHODE(void, DechiffrerArchiveBase, (const QString&, ANomArchiveChiffree), (const QString&, ANomBaseDechiffree))
VW_SERVICE_INVOCABLE(IServiceASFichierBase, ConstantesSessions::GuidIServiceASFichierBase,
                     VW_SERVICE_IServiceASFichierBase)

// --- Hosting files and import reports of a base

VW_ENUM(TypeGenreFichierHebergement, uint8_t, GFH_Photos, GFH_ArchivesCourriers, GFH_DocumentsJoints,
        GFH_DocumentsJointsEtablissement, GFH_DocumentsJointsEleves);
// Return value of GenererFichiers. SRG_FichiersExistants sets the case of files already in place
// apart from success, and the same call has the flag AEcraseFichiersExistants, so a caller can ask
// the user and then repeat it with true. There is no value for other failures: this type cannot
// express them.
VW_ENUM(TypeStatutRetourGeneration, uint8_t, SRG_OK, SRG_FichiersExistants);

// Outcome for one kind of hosting file. The record does not say which kind it describes: only its
// position in the array tells, so entries must not be sorted, compacted or skipped.
struct TypeDetailFichierGenereH
{
    // Empty in a default-built entry. The array always has five entries, so a kind that produced
    // nothing still has its place, and a reader has to be ready for an entry without a name.
    QString NomFichier;
    // A count of elements and not of files, since the entry has room for a single file name. Zero
    // is also the starting value, so on its own it does not tell an empty file from an entry that
    // was never filled.
    int32_t NombreElements = 0;
};
// The array declared after this has a literal size of 5, matching the five names of
// TypeGenreFichierHebergement, with nothing to link the two: a sixth kind needs both changed.
// Counting from 0 in the order of that enum, GFH_DocumentsJoints is entry 2 and
// GFH_DocumentsJointsEleves entry 4.
VW_RECORD_INVOCABLE(TypeDetailFichierGenereH, NomFichier, NombreElements)
// One per kind of hosting file.
using TArrayDetailFichierGenereH = std::array<TypeDetailFichierGenereH, 5>;

// The status and the details come back from one call: the status as the result, the five entries
// through the TSortie parameter. Test the status before using the entries, because the signature
// delivers an array in either case. The array type goes by its alias: written out, the comma in
// std::array<..., 5> would be taken by the preprocessor as an argument separator once the
// parameter's parentheses are removed.
#define VW_SERVICE_IServiceASGestionHebergement(METHODE)                                                \
    METHODE(TypeStatutRetourGeneration, GenererFichiers, (const QString&, AChemin),                     \
            (const QString&, ANumeroHebergement), (bool, AEcraseFichiersExistants),                     \
            (TSortie<TArrayDetailFichierGenereH>, AArrayDetailFichiersGeneres))
// The enum, the record and the array alias all have to be declared above this point, since the
// expansion of the method list names them. The same holds for the other services and their
// records.
VW_SERVICE_INVOCABLE(IServiceASGestionHebergement, ConstantesSessions::GuidIServiceASGestionHebergement,
                     VW_SERVICE_IServiceASGestionHebergement)

struct TypeRapportImportImpacteBase
{
    // The default is a real kind of import, separated text, and not a "none" value. A record that
    // was never filled therefore looks like a text import, and this field cannot be used to detect
    // it.
    TypeSourceImport GenreImport = TypeSourceImport::tsiTexteAvecSeparateur;
    // False by default, so an import counts as not automatic unless the server says otherwise.
    bool ModeAuto = false;
    QString Libelle;
    // Starts at the number 0, which stands for no import in particular. Check the result of
    // GetRapportDImportNumero before showing it, or a report that was not found would appear with
    // a meaningless date.
    TDateTime Date = 0;
    // The only field about failure: the record has no separate success flag. An empty text is also
    // the default, so it means "no error" only in a record that the server really filled.
    QString DescriptionErreur;
};
// Obtained in two steps: ListeDerniersRapportImports gives the report numbers, then
// GetRapportDImportNumero fetches one report by its number. These are separate calls, so a number
// may no longer be valid when it is used; the bool result covers that case, and the record should
// be read only when it is true.
VW_RECORD_INVOCABLE(TypeRapportImportImpacteBase, GenreImport, ModeAuto, Libelle, Date, DescriptionErreur)

#define VW_SERVICE_IServiceASRapportImport(METHODE)                                                     \
    METHODE(QList<uint32_t>, ListeDerniersRapportImports)                                               \
    METHODE(bool, GetRapportDImportNumero, (uint32_t, ANumeroRapport),                                  \
            (TSortie<TypeRapportImportImpacteBase>, ARapportImport))
VW_SERVICE_INVOCABLE(IServiceASRapportImport, ConstantesSessions::GuidIServiceASRapportImport,
                     VW_SERVICE_IServiceASRapportImport)

// --- Event journals: the XML text of a page of the journal, or of an extraction

#define VW_SERVICE_IServiceFournisseurJournalEvenements(METHODE)                                        \
    METHODE(QString, GetJournal, (const TTableauOuvert<QString>&, ACategories), (int32_t, AIndiceJournal)) \
    METHODE(QString, GetExtractionJournal, (const QList<TypeChampDescripteur>&, ADescripteur))
VW_SERVICE_INVOCABLE(IServiceFournisseurJournalEvenements,
                     ConstantesSessions::GuidIServiceFournisseurJournalEvenements,
                     VW_SERVICE_IServiceFournisseurJournalEvenements)

// --- The file system of a server's machine: each request carries its target and a call
// identifier; the server answers later by calling the answer of the same identifier on the
// console's subscribers.

struct TypeDisqueOuPartage
{
    // Label for display. The path is a field of its own, so requests such as
    // GetRepertoiresFilsAsync should be built from Chemin and not from this text.
    QString Nom;
    QString Chemin;   // a share in UNC form
};
// One record serves for both local disks and shares, and nothing in it says which it is.
// SurReponseInfosServeurAsync passes the two as neighbouring lists of the same type, disks first,
// so exchanging the arguments would compile and simply show each under the wrong heading.
VW_RECORD_INVOCABLE(TypeDisqueOuPartage, Nom, Chemin)
using TDisqueOuPartageDynArray = QList<TypeDisqueOuPartage>;

// Files and folders share this record so that SurReponseRepertoiresEtFichiersAsync can return the
// content of a folder as one list. GetRepertoiresFilsAsync, which concerns folders alone, is
// answered with plain names instead.
struct TypeFichierOuRepertoire
{
    // Tells the two kinds apart and should be tested before the size is used. The default is
    // false, so an entry left unfilled passes for a folder.
    bool EstUnFichier = false;
    // The answer does not repeat the folder either: it carries only the call identifier and the
    // entries. To rebuild a full path, the console has to remember which ARepertoirePere it sent
    // under that identifier.
    QString Nom;   // without its folder
    // 64 bits because a file can outgrow an int32_t, which stops at 2,147,483,647 bytes: a file of
    // 3 GiB is 3,221,225,472 bytes. Do not narrow it when adding up or displaying sizes.
    int64_t Taille = 0;
    // Starts at the number 0, so an entry whose date was not filled in would sort before recent
    // files instead of being set apart. The record has no field that says whether the date is
    // known.
    TDateTime DateModification = 0;
};
// The four names follow the struct. EstUnFichier has to stay among them, because without it the
// receiver could not tell an empty file from a folder.
VW_RECORD_INVOCABLE(TypeFichierOuRepertoire, EstUnFichier, Nom, Taille, DateModification)
using TFichierOuRepertoireDynArray = QList<TypeFichierOuRepertoire>;

// Twelve requests alternate with their twelve answers, and SurException closes the list. A request
// starts with ACible and AIdentifiantAppel; an answer starts with the identifier alone, the only
// link between them, so the console must use a fresh one per call and keep what it asked for. Two
// listings under way can then finish in either order. The answers for creating or renaming a
// folder and for adding or removing a share carry nothing else, so they cannot express a failure;
// SurException has the room for it, with the identifier and a message. A waiting call has to end
// on either one.
#define VW_SERVICE_IServiceNotifSystemeFichierADistance(METHODE)                                        \
    METHODE(void, GetInfosServeurAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel))                                    \
    METHODE(void, SurReponseInfosServeurAsync, (const TGUID&, AIdentifiantAppel), (const QString&, ANomUtilisateur), \
            (const QString&, ANomDomaine), (const QString&, ANomMachineServeur),                        \
            (const TDisqueOuPartageDynArray&, ADisquesLocaux), (const TDisqueOuPartageDynArray&, APartagesMemorises)) \
    METHODE(void, GetPartageMemorisesAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel))                                \
    METHODE(void, SurReponsePartageMemorisesAsync, (const TGUID&, AIdentifiantAppel),                   \
            (const TDisqueOuPartageDynArray&, ADisqueOuPartageDynArray))                                \
    METHODE(void, EstUnCheminAccessibleAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, AChemin),   \
            (bool, ACheminEstUnFichier), (bool, AVerifierDroitEcrire))                                  \
    METHODE(void, SurReponseEstUnCheminAccessibleAsync, (const TGUID&, AIdentifiantAppel), (bool, ACheminAccessible)) \
    METHODE(void, TesterDroitEcritureFichierAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, ACheminComplet)) \
    METHODE(void, SurReponseTestDroitEcritureFichierAsync, (const TGUID&, AIdentifiantAppel),           \
            (bool, ADroitEcritureOK), (const QString&, ATexteErreur))                                   \
    METHODE(void, GetRepertoiresFilsAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, ARepertoirePere), \
            (bool, AFichiersCaches))                                                                    \
    METHODE(void, SurReponseRepertoiresFilsAsync, (const TGUID&, AIdentifiantAppel),                    \
            (const QList<QString>&, ARepertoiresFils))                                                  \
    METHODE(void, GetRepertoiresEtFichiersAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, ARepertoirePere), \
            (const TTableauOuvert<QString>&, AFiltres), (bool, AFichiersCaches))                        \
    METHODE(void, SurReponseRepertoiresEtFichiersAsync, (const TGUID&, AIdentifiantAppel),              \
            (const TFichierOuRepertoireDynArray&, ARepertoiresEtFichiers))                              \
    METHODE(void, CreerDossierAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, ADossierPere),       \
            (const QString&, ANouveauRepertoire))                                                       \
    METHODE(void, SurReponseCreerDossierAsync, (const TGUID&, AIdentifiantAppel))                       \
    METHODE(void, RenommerDossierAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, ADossierPere),    \
            (const QString&, AAncienNom), (const QString&, ANouveauNom))                                \
    METHODE(void, SurReponseRenommerDossierAsync, (const TGUID&, AIdentifiantAppel))                    \
    METHODE(void, DeclarerPartageAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, APartage))        \
    METHODE(void, SurReponseDeclarerPartageAsync, (const TGUID&, AIdentifiantAppel))                    \
    METHODE(void, SupprimerDeclarationPartageAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, APartage)) \
    METHODE(void, SurReponseSupprimerDeclarationPartageAsync, (const TGUID&, AIdentifiantAppel))        \
    METHODE(void, RecupererContenuFichierAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, AChemin)) \
    METHODE(void, SurReponseRecupererContenuFichierAsync, (const TGUID&, AIdentifiantAppel),            \
            (const QByteArray&, AContenu))                                                              \
    METHODE(void, EnregistrerContenuFichierAsync, (const QString&, ACible), (const TGUID&, AIdentifiantAppel), (const QString&, AChemin), \
            (const QByteArray&, AContenu))                                                              \
    METHODE(void, SurReponseEnregistrerContenuFichierAsync, (const TGUID&, AIdentifiantAppel),          \
            (bool, AEstEnregistre))                                                                     \
    METHODE(void, SurException, (const TGUID&, AIdentifiantAppel), (const QString&, AMessage))
// Requests and answers belong to one interface, so they share one numbering. SurException is the
// 25th entry; a new pair inserted before it would make it the 27th and shift whatever follows the
// insertion, while a pair added after it leaves the existing positions alone. Since all entries
// return void, a result can only reach the console as the arguments of an answer.
VW_SERVICE_INVOCABLE(IServiceNotifSystemeFichierADistance,
                     ConstantesSessions::GuidIServiceNotifSystemeFichierADistance,
                     VW_SERVICE_IServiceNotifSystemeFichierADistance)

// Registers every declaration above with the process, so that a server's proxy list that names
// them is read against them. Called at start-up.
void DeclarerServicesApplicatifs();
