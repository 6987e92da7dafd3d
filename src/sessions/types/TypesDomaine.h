#pragma once
// Types that several units of the user base, the sessions and the delegated authentication
// name, declared here once so that each of them has one definition and one numbering.
#include "serialisation/invocation/DeclarationService.h"
#include "core/EnumSet.h"
#include "core/Guid.h"
#include "core/Methode.h"
#include "core/TempsUtc.h"
#include "sessions/types/ConstantesBases.h"
#include "sessions/types/TypesLogin.h"
#include <QByteArray>
#include <QList>
#include <QString>

// Kind of an import source.
VW_ENUM(TypeSourceImport, uint8_t, tsiTexteAvecSeparateur, tsiClipboard, tsiLDAP, tsiSQL, tsiBaseVelloria,
        tsiStandard, tsiLettreType);
// Outcome of the last reading of an identity provider's metadata.
VW_ENUM(TypeStatutContactServeur, uint8_t, scs_Inconnu, scs_Contacte, scs_EnCours, scs_Erreur);
// State of a data server or of a secondary server.
VW_ENUM(TypeEtatServeur, uint8_t, ES_Arrete, ES_Lance, ES_EnService);
// Why a user group was created.
VW_ENUM(TypeOrigineCreationGroupeUtilisateur, uint8_t, OCGU_Utilisateur, OCGU_Admin, OCGU_CPE, OCGU_Surveillant,
        OCGU_Conseiller, OCGU_Encadrement, OCGU_Infirmerie, OCGU_Medecin, OCGU_ConseildeClasse, OCGU_Mairie);

// A claim offered by an identity provider.
struct TypeClaim
{
    QString Uri;           // its identifier
    QString Description;   // its readable name
};
VW_RECORD_INVOCABLE(TypeClaim, Uri, Description)

// The short ("ASCII") or the long ("Import ASCII") caption of a source; empty for tsiBaseVelloria.
QString TexteSourceImport(TypeSourceImport ASource, bool ACourt);

// --- Archives, backups and base files

VW_ENUM(TypeFichierAnnexeArchive, uint8_t, FAA_Photos, FAA_LettresTypes, FAA_CourriersArchives,
        FAA_EnvoiDocumentArchive, FAA_DocumentsJoints, FAA_JournalEvt, FAA_FichierProfils, FAA_QCM,
        FAA_BaseEnMemoireDirecte, FAA_FormatImp, FAA_SignatureEmail, FAA_JournalOperations, FAA_FormatImpExp,
        FAA_RapportDImport, FAA_ImageFondEcran, FAA_ModelesDocuments, FAA_ImagePageEtablissement);
using TypeFichiersAnnexesArchives = EnumSet<TypeFichierAnnexeArchive>;
VW_ENUM(TypeOptionArchivage, uint8_t, oaAChaqueOuverture, oaQuotidien, oaAPremiereOuverture);
using TypeOptionsArchivage = EnumSet<TypeOptionArchivage>;

struct TypeParametresArchivage
{
    bool ArchivageActif = false;
    TypeOptionsArchivage OptionsArchivage;
    TDateTime HeureArchivage = 0;
    int32_t NombreArchivesMax = 0;
    QString RepertoireArchivage;
    TDateTime DateProchainArchivage = 0;
    bool AvecPhoto = false;
    bool AvecDocJoint = false;
    bool AvecLettreEnvoyee = false;
};
VW_RECORD_INVOCABLE(TypeParametresArchivage, ArchivageActif, OptionsArchivage, HeureArchivage, NombreArchivesMax,
                    RepertoireArchivage, DateProchainArchivage, AvecPhoto, AvecDocJoint, AvecLettreEnvoyee)

struct TypeParametresSauvegarde
{
    bool SauvegardeActive = false;
    int32_t FrequenceSauvegarde = 0;
    QString RepertoireSauvegarde;
    int32_t CompteurDerniereSauvegarde = 0;
    TDateTime DateDerniereSauvegarde = 0;
};
VW_RECORD_INVOCABLE(TypeParametresSauvegarde, SauvegardeActive, FrequenceSauvegarde, RepertoireSauvegarde,
                    CompteurDerniereSauvegarde, DateDerniereSauvegarde)

VW_ENUM(TypeEnumereTypeArchi, uint8_t, ETA_Archive, ETA_Sauvegarde, ETA_BaseCourante);

// The contents of a base in counts, shown beside an archive.
struct TypeIdentite
{
    int32_t NbMatieres = 0;
    int32_t NbProfs = 0;
    int32_t NbClasses = 0;
    int32_t NbTDs = 0;
    int32_t NbOptions = 0;
    int32_t NbGroupes = 0;
    int32_t NbSalles = 0;
    int32_t NbSites = 0;
    bool AvecSites = false;
    int32_t NbEleves = 0;
    bool AvecEleves = false;
    int32_t NbResponsables = 0;
    int32_t NbCours = 0;
    int32_t NbModules = 0;
    int32_t NbCursus = 0;
    bool AvecCursus = false;
    int32_t NbDemandes = 0;
    int32_t NbProgrammes = 0;
    int32_t NbAbsencesEleves = 0;
    int32_t NbDevoirs = 0;
    int32_t NbNotes = 0;
    int32_t NbAppreciations = 0;
    int32_t NbAppariteurs = 0;
    int32_t NbServicesEnseignement = 0;
    int32_t NbQCM = 0;
    int32_t NbEvalutaionsDesCours = 0;
    int32_t NbCalendriersNotation = 0;
    int32_t NbRetards = 0;
    int32_t NbDispenses = 0;
    int32_t NbStages = 0;
    int32_t NbEntreprises = 0;
    int32_t NbContacts = 0;
    int32_t NbPanneauxLumineux = 0;
    int32_t NbModelesDocuments = 0;
    int32_t NbSMSTypes = 0;
    int32_t NbOraux = 0;
    bool AvecStages = false;
    int32_t NbFamilles = 0;
    int32_t NbCalendriers = 0;
};
VW_RECORD_INVOCABLE(TypeIdentite, NbMatieres, NbProfs, NbClasses, NbTDs, NbOptions, NbGroupes, NbSalles, NbSites,
                    AvecSites, NbEleves, AvecEleves, NbResponsables, NbCours, NbModules, NbCursus, AvecCursus,
                    NbDemandes, NbProgrammes, NbAbsencesEleves, NbDevoirs, NbNotes, NbAppreciations, NbAppariteurs,
                    NbServicesEnseignement, NbQCM, NbEvalutaionsDesCours, NbCalendriersNotation, NbRetards,
                    NbDispenses, NbStages, NbEntreprises, NbContacts, NbPanneauxLumineux, NbModelesDocuments,
                    NbSMSTypes, NbOraux, AvecStages, NbFamilles, NbCalendriers)

// One line of a server's list of archives and backups.
struct TypeAffichageListeArchi
{
    TypeEnumereTypeArchi TypeArchi = TypeEnumereTypeArchi::ETA_Archive;
    TDateTime DateArchi = 0;
    TypeIdentite Identite;
    QString CheminCompletBase;
    TypeFormatFichierArchive Format{};
};
VW_RECORD_INVOCABLE(TypeAffichageListeArchi, TypeArchi, DateArchi, Identite, CheminCompletBase, Format)
using TArrayOfTypeAffichageListeArchi = QList<TypeAffichageListeArchi>;

VW_ENUM(TypeActionAFaireAvant, uint8_t, eAAFA_Sauvegarde, eAAFA_Archivage, eAAFA_Direct);
using TypesActionAFaireAvant = EnumSet<TypeActionAFaireAvant>;
VW_ENUM(TypeOptionBaseJointe, uint8_t, objSansBaseJointe, objBaseJointeAChoisir, objBaseJointeEnMemoire);

struct TypeBaseExemple
{
    QString NomFichier;
    QString Description;
    bool EstUneArchive = false;
};
VW_RECORD_INVOCABLE(TypeBaseExemple, NomFichier, Description, EstUneArchive)

// One line of the journal of operations on a base.
struct TypeAffOperationBase
{
    uint32_t FValeurTri = 0;
    TDateTime Date = 0;
    QString StrOperation;
    bool OperationManuelle = false;
    bool OperationReussie = false;
    QString StrHint;
};
VW_RECORD_INVOCABLE(TypeAffOperationBase, FValeurTri, Date, StrOperation, OperationManuelle, OperationReussie, StrHint)

// --- Server files and servers

VW_ENUM(TypeExisteAVerifier, uint8_t, eTAV_NomFichierComplet, eTAV_ExisteRepertoire, eTAV_ExisteFichier, eTAV_Local,
        eTAV_UNCOuLocalSiEnServiceWindows, eTAV_DroitReelDEcrire, eTAV_CreerRepertoire);
using TypesExisteAVerifier = EnumSet<TypeExisteAVerifier>;
VW_ENUM(TypeExisteCptr, uint8_t, eTEC_NomRepertoireVide, eTEC_RepertoireNotExiste, eTEC_FichierNotExiste, eTEC_NotLocal,
        eTEC_PasDroitEcriture, eTEC_ErreurLorsDuTraitement);
using TypesExisteCptr = EnumSet<TypeExisteCptr>;
VW_ENUM(TypeGenreServeurSecondaire, uint8_t, GSS_ServeurHttp, GSS_ServeurServiceWeb, GSS_Relais, GSS_ClientEchangeData);

struct TypeInfosEtatServeur
{
    uint32_t IdentServeurDonnees = 0;
    bool Actif = false;
    bool BaseChargee = false;
    bool ModeExclusif = false;
};
VW_RECORD_INVOCABLE(TypeInfosEtatServeur, IdentServeurDonnees, Actif, BaseChargee, ModeExclusif)

struct TypeParametresConnexion
{
    QString AdresseIp;
    uint16_t PortTcp = 0;
};
VW_RECORD_INVOCABLE(TypeParametresConnexion, AdresseIp, PortTcp)

struct TypeParametresAdministrationDistance
{
    bool Activer = false;
    QString AdresseEcoute;
    uint16_t PortTCP = 0;
};
VW_RECORD_INVOCABLE(TypeParametresAdministrationDistance, Activer, AdresseEcoute, PortTCP)

VW_ENUM(TypeEventInfosBasePublieeServeur, uint8_t, IBPS_NomBaseChange, IBPS_IdentifiantBaseChange,
        IBPS_EtatChargeChange, IBPS_GenreBaseChange);
struct IInfosBasePublieeServeur;
using TInfosBasePublieeServeurChangeEvent =
    TMethode<void(IInfosBasePublieeServeur* AInfosBasePublieeServeur, TypeEventInfosBasePublieeServeur ATypeEvent)>;

// Login events.
using TEvenementReponseLoginClient =
    TMethode<void(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur, bool ARelogin, TypeStatutConnexion AStatutDemande,
                  TypeStatutConnexion AStatutObtenu, bool ARetrogradeEnConsult, TypeResultatReponseLogin AResultat,
                  const QString& AMessage)>;
using TEvenementAnnulationLoginClient = TMethode<void()>;

// --- User base

VW_ENUM(TypeGenreContexteNotifApp, uint8_t, GContexteNotif_Utilisateur);

struct TypeNomEtGUID
{
    QString Nom;
    TGUID GUID;
};
VW_RECORD_INVOCABLE(TypeNomEtGUID, Nom, GUID)

struct TypeElementJSON
{
    uint32_t Numero = 0;
    uint32_t OrdGenreTable = 0;
    QString Libelle;
    int32_t Genre = 0;
    int32_t Position = 0;
};
VW_RECORD_INVOCABLE(TypeElementJSON, Numero, OrdGenreTable, Libelle, Genre, Position)

VW_ENUM(TypeXmlEtatNoeud, uint8_t, XmlEtatNoeud_Aucun, XmlEtatNoeud_Creation, XmlEtatNoeud_Modification,
        XmlEtatNoeud_Suppression, XmlEtatNoeud_FilsModification);
using ListeXmlEtatNoeud = EnumSet<TypeXmlEtatNoeud>;

// What a field of an article's description for the event journal holds.
VW_ENUM(TypeTagChampDescripteur, uint8_t, Note, Eleve, Devoir, Professeur, Personnel, LaDate, DateNaissance, Objet,
        Nombre, Donnees, Eval);
struct TypeChampDescripteur
{
    using TypeTag = TypeTagChampDescripteur;
    TypeTag tag = TypeTag::Note;
    int32_t ident = 0;
    QString valeur;
    TDateTime date = 0;
};
VW_RECORD_INVOCABLE(TypeChampDescripteur, tag, ident, valeur, date)

// TypeScenarioOAuth is the network layer's (network/ParametresInternet.h).

VW_ENUM(TypeConservationDureeDesCours, uint8_t, cdc_EnNombreDeSequences, cdc_EnNombredHeure);
VW_ENUM(TypeJourMD_Base, uint8_t, MD_Bidon, MD_Lundi, MD_Mardi, MD_Mercredi, MD_Jeudi, MD_Vendredi, MD_Samedi,
        MD_Dimanche);
// The days proper, MD_Lundi to MD_Dimanche; a set of them keeps each day at its ordinal's bit.
using TypeJourMD = TypeJourMD_Base;
using TypeEnsembleJoursMD = EnumSet<TypeJourMD_Base>;

// A letter of N pages sent through the postal service goes over five sheets: N, halved and
// rounded up when printed on both sides, plus one when more than five or with an extra sheet.
bool MailevaDepasseCinqFeuilles(int32_t ANombrePages, bool ARectoVerso, bool AFeuilleSupplementaire);

// The language of the program's texts, as a Windows locale identifier, ISO 639-1, ISO 639-2
// and locale name.
QString LangueTextesLCID();
QString LangueTextesIso6391();
QString LangueTextesIso6392();
QString LangueTextesNomLocale();
