#pragma once
// The remote interfaces through which the console drives a server and the server notifies the
// console: publication, start and stop, the user base and its data servers, archives and
// backups, remote administration, e-mail settings and server information. Each is declared
// once, with its methods and parameters in the order the servers number them; the identifiers
// are in ConstantesSessions.h. Interfaces that other layers declare (the application
// constraints check, the command notifications, the end of a stream's making, the e-mail
// callback, the asymmetric secret) are used from there.
#include "application/identite/AffichageUtilisateursConnectes.h"
#include "communication/SerialisateurParametreCallback.h"
#include "database/ConversionIdents.h"
#include "network/AdressesIp.h"
#include "network/CourrierElectronique.h"
#include "network/ParametresInternet.h"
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

// A version travels as its list of numbers.
template <>
struct TTraitsSerialisation<TypeVersion>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        using VwRecord = TypeVersion;
        TConstructeurRecord<VwRecord> constructeur;
        (VW_PP_POUR_CHAQUE_NOM(VW_RECORD_CHAMP, Numeros));
        return constructeur.Terminer();
    }
};
VW_RECORD_INVOCABLE(TypeAffUtilisateurConnecte, ValeurTri, Visible, Deploye, Deployable, Pere, ConnexionDirecte,
                    IdentifiantPasserelle, IdSession, IdentUtilisateur, GenreClient, Statut, Produit, Poste, Espace,
                    StrVersion, StrIdentite, StrBase, GenreBaseDemandee, GenreUtilisateur, HeureConnexion,
                    ModeExclusif, ModeExclusifVerrouille, StrAffiche, GenreCumul, Version)
using TAffUtilisateurConnecteDynArray = QList<TypeAffUtilisateurConnecte>;

// --- Sessions of a server

using TypeIdSession = TGUID;
VW_ENUM(TypeFiltreAffSession, uint8_t, FAS_ClientExecutable, FAS_ClientHttp);
using TypeFiltresAffSession = EnumSet<TypeFiltreAffSession>;

// A client machine the console asks the server about.
struct TypeSessionClient
{
    TGUID IdSession;
    QString NomPoste;
};
VW_RECORD_INVOCABLE(TypeSessionClient, IdSession, NomPoste)
using TypeSessionsClients = QList<TypeSessionClient>;

// What the server tells the console of its clients; its notices are declared by the screen
// that subscribes to them.
#define VW_SERVICE_INotifInfosClients(METHODE)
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

// Registers every declaration above with the process, so that a server's proxy list that names
// them is read against them. Called at start-up.
void DeclarerServicesApplicatifs();
