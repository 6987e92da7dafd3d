/*
 * Groups the options of a service or function in a small record, then gathers these records by
 * value in TypeOptionsCommunProduits. Each structure is followed by a macro call that lists its
 * fields with a French description and, where it applies, a mark for test or secret options. A new
 * option therefore needs a field and a list entry, plus an assignment in the lambda that builds
 * OptionsCommunProduitsParDefaut when its default is not zero or empty. GOptionsCommunProduits is
 * the modifiable set and starts as a copy of those defaults.
 */
#pragma once
// The options shared by the programs of the product family ("Options CommunProduits"): test
// addresses of the outside services, SMS, backups, printing, the postal-mail service and
// others. Test addresses and simulations are options meant for tests; keys are secrets.
#include "serialisation/options/DeclarationOptions.h"
#include "serialisation/types/PaysDistribution.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include <QString>

// Enumerator order counts: an empty initialiser gives zero, so an unset serveurAPIMaileva holds
// osm_Production. Another name in first place would silently change the default server, since the
// defaults do not assign that field.
VW_ENUM(typeServeurMaileva, uint8_t, osm_Production, osm_PreProd, osm_Dev, osm_UrlTest);
// A larger number means less trace here, contrary to the integer levels of
// TypeOptionsCPTraceTacheAuto, where 2 is more detailed than 1.
VW_ENUM(typeNiveauTrace, uint8_t, ont_Tout, ont_Mini, ont_Aucun);
// The production value is first, so an untouched urlApiCPRO, which the defaults do not assign,
// holds production.
VW_ENUM(TypeURLCpro, uint8_t, urlcpro_Production, urlcpro_Validation, urlcpro_Dev);
// The first value means no incident, so an untouched SimulerAccident simulates nothing. Adding new
// incidents at the end keeps this and leaves the existing numbers unchanged.
VW_ENUM(TypeAccidentCloud, uint8_t, cAccidentCloudAucun, cAccidentCloudExceptionEchange,
        cAccidentCloudRefreshTokenNonTrouve, cAccidentCloudRefreshTokenForce, cAccidentCloudExceptionTraitementReponse);

// A test address that replaces the production address of an outside service when switched on.
struct TypeOptionsCPUrlTest
{
    // Switch and address are independent: the defaults fill in the address and leave the switch
    // false, so going over to the test service takes this one change.
    bool urltestactive{};
    QString urltest;
};
// The names listed have to match the structure, so renaming a field touches the structure, this
// list and the lambda that assigns the defaults.
VW_RECORD_OPTIONS(TypeOptionsCPUrlTest,
                  (urltestactive, DeclOption("Utiliser l'adresse de test du service"), DeclOptionDeTest()),
                  (urltest, DeclOption("Adresse de test du service"), DeclOptionDeTest()))

struct TypeOptionsCPUrl
{
    // Plays the part of urltestactive in TypeOptionsCPUrlTest under another name, so exchanging
    // the two record types also means changing the assignments of the defaults. The address beside
    // it is a test one, although neither field name says so.
    bool urlactive{};
    QString url;
};
VW_RECORD_OPTIONS(TypeOptionsCPUrl,
                  (urlactive, DeclOption("Utiliser l'adresse de test du service"), DeclOptionDeTest()),
                  (url, DeclOption("Adresse de test du service"), DeclOptionDeTest()))

// A service that can be switched off, with its test address.
struct TypeOptionsCPServiceActif
{
    // Says whether the service is used at all, while urltestactive says at which address. The
    // defaults set it to true for the four options of this type; a bare record has it false.
    bool active{};
    bool urltestactive{};
    QString urltest;
};
VW_RECORD_OPTIONS(TypeOptionsCPServiceActif,
                  (active, DeclOption("Service actif")),
                  (urltestactive, DeclOption("Utiliser l'adresse de test du service"), DeclOptionDeTest()),
                  (urltest, DeclOption("Adresse de test du service"), DeclOptionDeTest()))

struct TypeOptionsCPAcces
{
    // Adds an on/off switch to the urlactive and url pair of TypeOptionsCPUrl. Its two uses,
    // DemandeAccesETS and DemandeAccesForum, default to access on, with the test address filled in
    // but not selected.
    bool actif{};
    bool urlactive{};
    QString url;
};
VW_RECORD_OPTIONS(TypeOptionsCPAcces,
                  (actif, DeclOption("Accès actif")),
                  (urlactive, DeclOption("Utiliser l'adresse de test du service"), DeclOptionDeTest()),
                  (url, DeclOption("Adresse de test du service"), DeclOptionDeTest()))

struct TypeOptionsCPTraceTacheAuto
{
    bool compactagebase{};
    // Holds 0 in a bare record and 1 in the defaults. The description names levels 1 and 2, and
    // int32_t enforces no range, so code that sets a level has to keep to them itself.
    int32_t niveauarchivagebase{};
    int32_t niveausauvegardebase{};
};
VW_RECORD_OPTIONS(TypeOptionsCPTraceTacheAuto,
                  (compactagebase, DeclOption("Tracer le compactage automatique des bases")),
                  (niveauarchivagebase, DeclOption("Niveau de trace de l'archivage automatique (1 normal, 2 détaillé)")),
                  (niveausauvegardebase, DeclOption("Niveau de trace de la sauvegarde automatique (1 normal, 2 détaillé)")))

struct TypeOptionsCPSMS
{
    // Distinct from Envoyer: this flag says who sends, Envoyer whether messages really leave. The
    // defaults turn both on; a bare record has both off.
    bool EnvoiServeur{};
    bool Envoyer{};
    bool TracerEnvoi{};
    bool TracerReponse{};
    // Selects the server described by the three fields below. It stays false in the defaults,
    // though host and port are already filled in.
    bool ModeTest{};
    // Host name without scheme, port or path, since PortServeurTest and RacineServeurTest hold the
    // rest. Most other records here keep a whole address in one string.
    QString NomServeurTest;
    int32_t PortServeurTest{};
    QString RacineServeurTest;
    // Splits the sending: with the default of 100, 230 messages make packets of 100, 100 and 30. A
    // bare record holds 0, which is no usable packet size, so start from the default set.
    int32_t NbSMSEnvoyesParPaquet{};
    // Counted apart from NbSMSEnvoyesParPaquet and lower by default, at 50: 120 identifiers make
    // packets of 50, 50 and 20.
    int32_t NbSMSIDEnvoyesParPaquet{};
    // True is the less strict setting, since it drops the date check; the defaults leave it false.
    bool RappelsParSMSSansVerifDate{};
};
VW_RECORD_OPTIONS(TypeOptionsCPSMS,
                  (EnvoiServeur, DeclOption("Envoi des SMS par le serveur")),
                  (Envoyer, DeclOption("Envoyer réellement les SMS")),
                  (TracerEnvoi, DeclOption("Tracer l'envoi des SMS")),
                  (TracerReponse, DeclOption("Tracer la réponse du service SMS")),
                  (ModeTest, DeclOption("Envoyer les SMS au serveur de test"), DeclOptionDeTest()),
                  (NomServeurTest, DeclOption("Nom du serveur SMS de test"), DeclOptionDeTest()),
                  (PortServeurTest, DeclOption("Port du serveur SMS de test"), DeclOptionDeTest()),
                  (RacineServeurTest, DeclOption("Racine du serveur SMS de test"), DeclOptionDeTest()),
                  (NbSMSEnvoyesParPaquet, DeclOption("Nombre de SMS envoyés par paquet")),
                  (NbSMSIDEnvoyesParPaquet, DeclOption("Nombre d'identifiants de SMS envoyés par paquet")),
                  (RappelsParSMSSansVerifDate, DeclOption("Rappels par SMS sans vérification de la date")))

struct TypeOptionsCPServeurHttp
{
    bool TracesThreadEcoute{};
    bool SddlListeReservationsUrl{};
};
VW_RECORD_OPTIONS(TypeOptionsCPServeurHttp,
                  (TracesThreadEcoute, DeclOption("Tracer le thread d'écoute du serveur HTTP")),
                  (SddlListeReservationsUrl, DeclOption("Afficher les droits des réservations d'URL")))

struct TypeOptionsCPSauvegardeServeur
{
    bool autorisermodenormalcontextesavbaseclient{};
    // Changes the unit and not the value: a period of 30 means 30 minutes once this is true. The
    // period itself is not held in this record.
    bool enminutes{};
};
VW_RECORD_OPTIONS(TypeOptionsCPSauvegardeServeur,
                  (autorisermodenormalcontextesavbaseclient,
                   DeclOption("Autoriser le mode normal dans le contexte de sauvegarde d'une base client")),
                  (enminutes, DeclOption("Périodicité des sauvegardes en minutes")))

struct TypeOptionsCPTestsCharge
{
    // Not assigned by the defaults, so it starts at 0 in the default set as in a bare record.
    int32_t SeuilValidationME{};
};
VW_RECORD_OPTIONS(TypeOptionsCPTestsCharge,
                  (SeuilValidationME, DeclOption("Seuil de validation pour les tests de charge"), DeclOptionDeTest()))

struct TypeOptionsCPApiMaileva
{
    // Stands in place of a urltestactive flag: the enumeration picks among several servers, and
    // osm_UrlTest is the value that goes with urltest. The defaults fill in urltest but leave
    // osm_Production selected.
    typeServeurMaileva serveurAPIMaileva{};
    QString urltest;
    bool Archivage{};
    // Separate from EnvoyerAMaileva: one shows the function, the other lets the mail go out, so
    // the function can be shown without sending. The defaults set both.
    bool AfficherFonctionnalite{};
    bool EnvoyerAMaileva{};
    // A bare record holds ont_Tout, the default set ont_Mini, because zero is the most verbose
    // level.
    typeNiveauTrace NiveauTrace{};
};
VW_RECORD_OPTIONS(TypeOptionsCPApiMaileva,
                  (serveurAPIMaileva, DeclOption("Serveur du service de courrier postal"), DeclOptionDeTest()),
                  (urltest, DeclOption("Adresse de test du service de courrier postal"), DeclOptionDeTest()),
                  (Archivage, DeclOption("Archivage des courriers postaux")),
                  (AfficherFonctionnalite, DeclOption("Afficher la fonctionnalité de courrier postal")),
                  (EnvoyerAMaileva, DeclOption("Envoyer les courriers au service de courrier postal")),
                  (NiveauTrace, DeclOption("Niveau de trace du service de courrier postal")))

struct TypeOptionsCPImpression
{
    bool TraceCadre{};
    bool TraceRectCanvas{};
    bool ExportMdPDebug{};
    bool ImportONDECorrection{};
    bool ImportExportTest{};
    // Upper bound for one sending, 50 by default: 120 e-mails need three sendings, of 50, 50 and
    // 20.
    int32_t NbMaxEMails{};
};
VW_RECORD_OPTIONS(TypeOptionsCPImpression,
                  (TraceCadre, DeclOption("Tracer les cadres d'impression")),
                  (TraceRectCanvas, DeclOption("Tracer les rectangles du canevas d'impression")),
                  (ExportMdPDebug, DeclOption("Export de debug des mots de passe")),
                  (ImportONDECorrection, DeclOption("Correction à l'import ONDE")),
                  (ImportExportTest, DeclOption("Import et export de test"), DeclOptionDeTest()),
                  (NbMaxEMails, DeclOption("Nombre maximal d'e-mails par envoi")))

struct TypeOptionsCPSiteWebStatistiquesHeberges
{
    // No switch goes with this address, unlike those of TypeOptionsCPUrl. The defaults assign it
    // but not urlServiceClientCAS, so code that reads the two cannot assume that both are present.
    QString url;
    QString urlServiceClientCAS;
};
VW_RECORD_OPTIONS(TypeOptionsCPSiteWebStatistiquesHeberges,
                  (url, DeclOption("Adresse de test du site des statistiques"), DeclOptionDeTest()),
                  (urlServiceClientCAS, DeclOption("Adresse de test du service client CAS des statistiques"), DeclOptionDeTest()))

struct TypeOptionsCPKiosquesRessourcesNumeriques
{
    // Names a directory, not a file. The defaults assign nothing to it, so a reader has to check
    // that it is set before building a path from it.
    QString RepertoirePersistanceXMLCatalogueClient;
};
VW_RECORD_OPTIONS(TypeOptionsCPKiosquesRessourcesNumeriques,
                  (RepertoirePersistanceXMLCatalogueClient,
                   DeclOption("Répertoire d'enregistrement XML du catalogue client des kiosques")))

struct TypeOptionsCPCourrierAssistance
{
    // Governs urltest. The recipient below is marked as a test option too, so a change to the test
    // route may concern both fields.
    bool urltestactive{};
    QString urltest;
    QString emaildestinataire;
    // the support service's access key: the installation's, never in a file of the repository
    QString cleacces;
};
VW_RECORD_OPTIONS(TypeOptionsCPCourrierAssistance,
                  (urltestactive, DeclOption("Utiliser l'adresse de test du courrier d'assistance"), DeclOptionDeTest()),
                  (urltest, DeclOption("Adresse de test du courrier d'assistance"), DeclOptionDeTest()),
                  (emaildestinataire, DeclOption("Destinataire de test du courrier d'assistance"), DeclOptionDeTest()),
                  (cleacces, DeclOption("Clé d'accès du service d'assistance"), DeclOptionSecrete()))

struct TypeOptionsCPServeurCAS
{
    // In seconds: with the default of 30, a ticket issued at 12:00:00 lapses at 12:00:30. A bare
    // record holds 0, which leaves a ticket no lifetime.
    int32_t DureeVieTicketService{};
};
VW_RECORD_OPTIONS(TypeOptionsCPServeurCAS,
                  (DureeVieTicketService, DeclOption("Durée de vie d'un ticket de service CAS (en secondes)")))

struct TypeOptionsCPClientCASTest
{
    // The defaults name the partner but assign no service address, so turning this on also calls
    // for a value in urlservice.
    bool declarationactive{};
    QString urlservice;
    QString nompartenaire;
};
VW_RECORD_OPTIONS(TypeOptionsCPClientCASTest,
                  (declarationactive, DeclOption("Déclarer le client CAS de test"), DeclOptionDeTest()),
                  (urlservice, DeclOption("Adresse du service du client CAS de test"), DeclOptionDeTest()),
                  (nompartenaire, DeclOption("Nom du partenaire du client CAS de test"), DeclOptionDeTest()))

struct TypeOptionsCPGestionAppelAideEnLigne
{
    // The counterpart of urltestactive for the online help, with a development address in place of
    // a test one. It is false by default while urldev is already filled in.
    bool urldevactive{};
    QString urldev;
};
VW_RECORD_OPTIONS(TypeOptionsCPGestionAppelAideEnLigne,
                  (urldevactive, DeclOption("Utiliser l'adresse de développement de l'aide en ligne"), DeclOptionDeTest()),
                  (urldev, DeclOption("Adresse de développement de l'aide en ligne"), DeclOptionDeTest()))

struct TypeOptionsCPApiNotifMail
{
    // The first three fields match TypeOptionsCPServiceActif; this separate record exists for the
    // second switch and address, which concern unsubscribing.
    bool active{};
    bool urltestactive{};
    QString urltest;
    // Independent of urltestactive, so mail can use the test service while unsubscribing keeps its
    // usual address, or the reverse. The defaults do not assign urlunsubtest, so it has to be
    // given when this is turned on.
    bool urlunsubtestactive{};
    QString urlunsubtest;
};
VW_RECORD_OPTIONS(TypeOptionsCPApiNotifMail,
                  (active, DeclOption("Service actif")),
                  (urltestactive, DeclOption("Utiliser l'adresse de test du service"), DeclOptionDeTest()),
                  (urltest, DeclOption("Adresse de test du service"), DeclOptionDeTest()),
                  (urlunsubtestactive, DeclOption("Utiliser l'adresse de test du désabonnement"), DeclOptionDeTest()),
                  (urlunsubtest, DeclOption("Adresse de test du désabonnement"), DeclOptionDeTest()))

struct TypeOptionsCPNotifPushMobile
{
    bool envoiRapide{};
    // An interval in minutes, despite the name: a larger value means fewer sendings. The default
    // of 1 gives up to 60 an hour, 5 would give 12.
    int32_t frequence{};
};
VW_RECORD_OPTIONS(TypeOptionsCPNotifPushMobile,
                  (envoiRapide, DeclOption("Envoi rapide des notifications mobiles")),
                  (frequence, DeclOption("Fréquence d'envoi des notifications mobiles (en minutes)")))

struct TypeOptionsCPRecuperationDonneesARD
{
    bool Activer{};
    // Chooses the partner, not whether data is fetched, which is the part of Activer. The defaults
    // have Activer true and this false.
    bool UtiliserPartenaireTest{};
};
VW_RECORD_OPTIONS(TypeOptionsCPRecuperationDonneesARD,
                  (Activer, DeclOption("Activer la récupération des données ARD")),
                  (UtiliserPartenaireTest, DeclOption("Utiliser le partenaire de test"), DeclOptionDeTest()))

struct TypeOptionsCPConsulationEmailEnvoye
{
    bool UtiliseHtmlViewerPourVisuEmailEnvoye{};
    // Shows simulated statuses in place of the real ones, and so carries the test mark that the
    // display options around it do not.
    bool UtiliseFauxStatutsPourVisuEmailEnvoye{};
    // True is the restrictive setting: the button then shows only when it is needed. The defaults
    // turn it on, together with the attachment column.
    bool AfficheBoutonListeDestUniquementSiNecessaire{};
    bool AfficheColonnePieceJointe{};
};
VW_RECORD_OPTIONS(TypeOptionsCPConsulationEmailEnvoye,
                  (UtiliseHtmlViewerPourVisuEmailEnvoye, DeclOption("Afficher les e-mails envoyés dans le visualiseur HTML")),
                  (UtiliseFauxStatutsPourVisuEmailEnvoye, DeclOption("Simuler les statuts des e-mails envoyés"), DeclOptionDeTest()),
                  (AfficheBoutonListeDestUniquementSiNecessaire,
                   DeclOption("Afficher le bouton de la liste des destinataires seulement si nécessaire")),
                  (AfficheColonnePieceJointe, DeclOption("Afficher la colonne des pièces jointes")))

struct TypeOptionsCPCloud
{
    bool TraceDetailleeApi{};
    // A single value and not a set of flags, so one kind of incident is simulated at a time;
    // cAccidentCloudAucun ends the simulation.
    TypeAccidentCloud SimulerAccident{};
};
VW_RECORD_OPTIONS(TypeOptionsCPCloud,
                  (TraceDetailleeApi, DeclOption("Trace détaillée de l'API du nuage")),
                  (SimulerAccident, DeclOption("Simuler un incident du nuage"), DeclOptionDeTest()))

struct TypeOptionsCPHubDelegationAuthentification
{
    // Marked as a test option although true means production: clearing it is the departure from
    // normal use. The defaults have to set it, since a bare record would hold false.
    bool serveurProduction{};
    bool urltestactive{};
    // Not assigned by the defaults, so turning on urltestactive calls for an address here as well.
    QString urltestconfiance;
};
VW_RECORD_OPTIONS(TypeOptionsCPHubDelegationAuthentification,
                  (serveurProduction, DeclOption("Utiliser le serveur de production du hub de délégation"), DeclOptionDeTest()),
                  (urltestactive, DeclOption("Utiliser l'adresse de test du hub de délégation"), DeclOptionDeTest()),
                  (urltestconfiance, DeclOption("Adresse de test de confiance du hub de délégation"), DeclOptionDeTest()))

struct TypeOptionsCPAideContextuelleDyn
{
    // The defaults name four products and seven countries one by one. A product or country added
    // to its enumeration is therefore not covered until it also joins the list in the lambda that
    // builds the defaults.
    TypeProduitsVelloriaWorks ProduitsActifs;
    // Limits the contextual help as ProduitsActifs does, but by country, so look at both lists
    // when the help does not appear where expected.
    TypePaysDistributions PaysDistributionActifs;
    bool urltestactive{};
    QString Url;
    // Marked secret and left unassigned by the defaults, so the value has to be supplied from
    // elsewhere and should not be written into the default set.
    QString ApiKey;
};
VW_RECORD_OPTIONS(TypeOptionsCPAideContextuelleDyn,
                  (ProduitsActifs, DeclOption("Produits pour lesquels l'aide contextuelle est active")),
                  (PaysDistributionActifs, DeclOption("Pays de distribution pour lesquels l'aide contextuelle est active")),
                  (urltestactive, DeclOption("Utiliser l'adresse de test de l'aide contextuelle"), DeclOptionDeTest()),
                  (Url, DeclOption("Adresse de test de l'aide contextuelle"), DeclOptionDeTest()),
                  (ApiKey, DeclOption("Clé de l'API de l'aide contextuelle"), DeclOptionSecrete()))

struct TypeOptionsCPVisioBigBlueButton
{
    // Left false by the defaults although UrlAPI is filled in, so the presence of an address is no
    // sign that conferencing is on.
    bool Active{};
    // A test address without a switch of its own: Active concerns the function as a whole, not the
    // choice of address.
    QString UrlAPI;
    QString Cle;
    bool TraceBasNiveauActive{};
};
VW_RECORD_OPTIONS(TypeOptionsCPVisioBigBlueButton,
                  (Active, DeclOption("Visioconférence active")),
                  (UrlAPI, DeclOption("Adresse de test de l'API de visioconférence"), DeclOptionDeTest()),
                  (Cle, DeclOption("Clé de l'API de visioconférence"), DeclOptionSecrete()),
                  (TraceBasNiveauActive, DeclOption("Trace de bas niveau de la visioconférence")))

struct TypeOptionsCPApiCPRO
{
    // Chosen by enumeration alone. With no address field beside it, aiming at a further server
    // takes a new enumerator.
    TypeURLCpro urlApiCPRO{};
};
VW_RECORD_OPTIONS(TypeOptionsCPApiCPRO, (urlApiCPRO, DeclOption("Serveur de l'API CPRO"), DeclOptionDeTest()))

struct TypeOptionsCommunProduits
{
    // Members are held by value, so one assignment copies the complete set. A bare value is not
    // the default set: BackupAutoActif, for example, is false in the first and true in the second.
    bool debug{};
    bool autoriserlancementserveursansservicent{};
    TypeOptionsCPTraceTacheAuto tracetacheauto;
    TypeOptionsCPUrlTest demandeexportsts;
    TypeOptionsCPUrlTest demandeexportent;
    TypeOptionsCPUrlTest demandeAutorisationCommunication;
    TypeOptionsCPUrlTest demandeactivationnotification;
    TypeOptionsCPUrlTest infosdynserviceweb;
    // From here the six members of type TypeOptionsCPUrl use urlactive and url, while the five
    // above, and WebServiceRGPD further down, use urltestactive and urltest.
    TypeOptionsCPUrl EspaceClientTest;
    TypeOptionsCPUrl DemandeRappelTelephoniqueTest;
    TypeOptionsCPUrl DemandeAccesSecurisePageProfil;
    TypeOptionsCPUrl PropositionAmeliorationTest;
    TypeOptionsCPUrl RapportErreurTest;
    TypeOptionsCPUrl IdentiteNumeroClientTest;
    TypeOptionsCPSMS SMS;
    bool VerifRegistreMenuVelloria{};
    TypeOptionsCPServeurHttp serveurhttp;
    TypeOptionsCPSauvegardeServeur sauvegardeserveur;
    // Neither marked as a test option nor assigned by the defaults, whereas
    // UrlPasserelleNavigateur is both.
    QString UrlExportAutoHebergement;
    bool BackupAutoActif{};
    bool MontrerErreurCalculMoyenne{};
    TypeOptionsCPTestsCharge TestsCharge;
    TypeOptionsCPApiMaileva ApiMaileva;
    TypeOptionsCPImpression Impression;
    TypeOptionsCPSiteWebStatistiquesHeberges SiteWebStatistiquesHeberges;
    bool ModeDemoServeurHTTP{};
    bool ActiverDelegationsAuthentificationItalien{};
    TypeOptionsCPKiosquesRessourcesNumeriques KiosquesRessourcesNumeriques;
    bool CreerUneCopieDesParamsUsrAuFormatXML{};
    TypeOptionsCPCourrierAssistance CourrierAssistance;
    TypeOptionsCPAcces DemandeAccesETS;
    TypeOptionsCPAcces DemandeAccesForum;
    TypeOptionsCPServeurCAS ServeurCAS;
    TypeOptionsCPClientCASTest ClientCASTest;
    TypeOptionsCPGestionAppelAideEnLigne GestionAppelAideEnLigne;
    TypeOptionsCPServiceActif NotifAdressesServeursConstatees;
    TypeOptionsCPServiceActif RechercheAdressesServeurs;
    TypeOptionsCPServiceActif ApiPushMobile;
    TypeOptionsCPApiNotifMail ApiNotifMail;
    TypeOptionsCPServiceActif ApiInfoClient;
    TypeOptionsCPNotifPushMobile NotifPushMobile;
    TypeOptionsCPUrlTest WebServiceRGPD;
    // Overrides a missing authorisation: true publishes photos that are not authorised. The
    // defaults leave it false.
    bool PublicationPhotoNonAutorise_Forcer{};
    TypeOptionsCPRecuperationDonneesARD RecuperationDonneesARD;
    // In minutes, where DureeVieTicketService counts seconds: with the default of 15, a mail that
    // fails at 10:00 is tried again from 10:15.
    int32_t TemporisationCourrierSmtpARetenter{};
    TypeOptionsCPConsulationEmailEnvoye ConsulationEmailEnvoye;
    bool SimulerMajDisponible{};
    bool ActiverTraceBlacklistage{};
    // Holds 0 unless it is set. The type is unsigned, so assigning -1 would store 4294967295 and
    // not a negative marker.
    uint32_t IdentUtilisateurSimuleConsoleHebergement{};
    bool NotificationsTest{};
    bool AideEnLigneTest{};
    TypeOptionsCPCloud Cloud;
    bool TracesSessionsUtilisateurs{};
    bool TracesJetonWsFed{};
    TypeOptionsCPHubDelegationAuthentification HubDelegationAuthentification;
    // No switch goes with this address and the defaults fill it in, so its being set does not show
    // that a test is wanted.
    QString UrlPasserelleNavigateur;
    TypeOptionsCPAideContextuelleDyn AideContextuelleDyn;
    TypeOptionsCPVisioBigBlueButton VisioBigBlueButton;
    TypeOptionsCPApiCPRO ApiCPRO;
    // Loosens the deletion rule for training machines, according to its description; the defaults
    // leave it false.
    bool ToujoursAutoriserSuppressionArchSauvPourVMFormation{};
};
// Nested records appear by name alone because their own lists describe their fields, while plain
// values carry a description here. Unlike those lists, this one also gives the whole set a name. A
// member added to the structure has to be entered here too.
VW_RECORD_OPTIONS_NOMMEES(
    TypeOptionsCommunProduits, "Options CommunProduits",
    (debug, DeclOption("active le mode de debug")),
    (autoriserlancementserveursansservicent, DeclOption("Autoriser le lancement d'un serveur hors service Windows")),
    (tracetacheauto), (demandeexportsts), (demandeexportent), (demandeAutorisationCommunication),
    (demandeactivationnotification), (infosdynserviceweb), (EspaceClientTest), (DemandeRappelTelephoniqueTest),
    (DemandeAccesSecurisePageProfil), (PropositionAmeliorationTest), (RapportErreurTest), (IdentiteNumeroClientTest),
    (SMS),
    (VerifRegistreMenuVelloria, DeclOption("Vérifier le menu dans le registre")),
    (serveurhttp), (sauvegardeserveur),
    (UrlExportAutoHebergement, DeclOption("Adresse d'export automatique vers l'hébergement")),
    (BackupAutoActif, DeclOption("Sauvegarde automatique active")),
    (MontrerErreurCalculMoyenne, DeclOption("Montrer les erreurs de calcul des moyennes")),
    (TestsCharge), (ApiMaileva), (Impression), (SiteWebStatistiquesHeberges),
    (ModeDemoServeurHTTP, DeclOption("Mode démonstration du serveur HTTP")),
    (ActiverDelegationsAuthentificationItalien, DeclOption("Activer les délégations d'authentification italiennes")),
    (KiosquesRessourcesNumeriques),
    (CreerUneCopieDesParamsUsrAuFormatXML, DeclOption("Créer une copie des paramètres utilisateur au format XML")),
    (CourrierAssistance), (DemandeAccesETS), (DemandeAccesForum), (ServeurCAS), (ClientCASTest),
    (GestionAppelAideEnLigne), (NotifAdressesServeursConstatees), (RechercheAdressesServeurs), (ApiPushMobile),
    (ApiNotifMail), (ApiInfoClient), (NotifPushMobile), (WebServiceRGPD),
    (PublicationPhotoNonAutorise_Forcer, DeclOption("Forcer la publication des photos non autorisées")),
    (RecuperationDonneesARD),
    (TemporisationCourrierSmtpARetenter, DeclOption("Délai avant de retenter l'envoi d'un courrier SMTP (en minutes)")),
    (ConsulationEmailEnvoye),
    (SimulerMajDisponible, DeclOption("Simuler une mise à jour disponible"), DeclOptionDeTest()),
    (ActiverTraceBlacklistage, DeclOption("Activer la trace de la liste noire")),
    (IdentUtilisateurSimuleConsoleHebergement, DeclOption("Identifiant de l'utilisateur simulé de la console d'hébergement"),
     DeclOptionDeTest()),
    (NotificationsTest, DeclOption("Notifications de test"), DeclOptionDeTest()),
    (AideEnLigneTest, DeclOption("Aide en ligne de test"), DeclOptionDeTest()),
    (Cloud),
    (TracesSessionsUtilisateurs, DeclOption("Tracer les sessions des utilisateurs")),
    (TracesJetonWsFed, DeclOption("Tracer les jetons WS-Federation")),
    (HubDelegationAuthentification),
    (UrlPasserelleNavigateur, DeclOption("Adresse de test de la passerelle navigateur"), DeclOptionDeTest()),
    (AideContextuelleDyn), (VisioBigBlueButton), (ApiCPRO),
    (ToujoursAutoriserSuppressionArchSauvPourVMFormation,
     DeclOption("Toujours autoriser la suppression des archives et sauvegardes sur une machine de formation")))

extern const TypeOptionsCommunProduits OptionsCommunProduitsParDefaut;
// Copied from OptionsCommunProduitsParDefaut, which is defined before it in the same source file.
// Both are built during static initialisation, in no guaranteed order relative to globals of other
// source files, so an initialiser there must not rely on them. The object has no lock of its own:
// changing it while other threads read it calls for synchronisation by the caller.
extern TypeOptionsCommunProduits GOptionsCommunProduits;
