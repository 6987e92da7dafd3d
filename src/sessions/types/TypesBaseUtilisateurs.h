#pragma once
// Small types that the user base, its services and the console's screens share: publication
// parameters of a data server, recovery options of a user-base file, days of the week, the
// grade type and its order, the columns of the backups-and-archives list, exclusive-mode locks,
// and the services that import a user-base file and look at the server's files.
#include "core/EnumSet.h"
#include "core/Guid.h"
#include "core/TempsUtc.h"
#include "core/containers/ComparerObjetsParRefs.h"
#include "serialisation/Resultat.h"
#include "serialisation/invocation/DeclarationService.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include "sessions/types/TypesDomaine.h"
#include "sessions/types/TypesLogin.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// --- Publication parameters of a data server or a secondary server

struct TypeParametresPublication
{
    QString AdresseIPEcoute;
    uint16_t PortTcpEcoute = 0;
    QString AdresseIPEcouteAdmin;
    uint16_t PortTcpAdmin = 0;
    bool Chiffre = false;   // exchanges are enciphered
    QString Racine;         // root path of the published service
    QList<QString> AdressesIPLocale;
    QString NomMachineLocal;
    QString AdressePublique;
    uint16_t PortTcpPublic = 0;
    TDateTime DateDerniereUtilisation = 0;
};
VW_RECORD_INVOCABLE(TypeParametresPublication, AdresseIPEcoute, PortTcpEcoute, AdresseIPEcouteAdmin, PortTcpAdmin,
                    Chiffre, Racine, AdressesIPLocale, NomMachineLocal, AdressePublique, PortTcpPublic,
                    DateDerniereUtilisation)

// The form older user-base files hold: the ports as texts.
struct TypeParametresPublicationV1
{
    QString AdresseIPEcoute;
    QString PortTcpEcoute;
    QString AdresseIPEcouteAdmin;
    QString PortTcpAdmin;
    bool Chiffre = false;
    QString Racine;
    QList<QString> AdressesIPLocale;
    QString NomMachineLocal;
    QString AdressePublique;
    QString PortTcpPublic;
    TDateTime DateDerniereUtilisation = 0;

    // Every field copied; a port text that is not an integer of 0 to 65535 gives port 0 and
    // makes APortsLisibles false.
    TypeParametresPublication Convertir(bool& APortsLisibles) const;
    explicit operator TypeParametresPublication() const
    {
        bool lisibles = true;
        return Convertir(lisibles);
    }
    // The port of a text: false, and 0, for a text that is not an integer of 0 to 65535.
    static bool PortDepuisTexte(const QString& ATexte, uint16_t& APort);
};
VW_RECORD_INVOCABLE(TypeParametresPublicationV1, AdresseIPEcoute, PortTcpEcoute, AdresseIPEcouteAdmin, PortTcpAdmin, Chiffre,
          Racine, AdressesIPLocale, NomMachineLocal, AdressePublique, PortTcpPublic, DateDerniereUtilisation)

// --- Recovery of a user-base file, days, exclusive mode

VW_ENUM(TypeOptionRecuperation, uint8_t, OR_Creer, OR_MettreAJour, OR_UtilisateurOrphelin);
using TypeOptionsRecuperation = EnumSet<TypeOptionRecuperation>;

// Monday first.
VW_ENUM(TypeNomJoursSemaine, uint8_t, tjs_Lundi, tjs_Mardi, tjs_Mercredi, tjs_Jeudi, tjs_Vendredi, tjs_Samedi,
        tjs_Dimanche);
using TypesNomJoursSemaine = EnumSet<TypeNomJoursSemaine>;

// What caused an exclusive-mode change.
VW_ENUM(TypeActionExclusive, uint8_t, AE_ChangementManuelMode, AE_ChangementConnexion);

// One former lock of a base in exclusive mode.
struct TypeInfosAncienVerrous
{
    TGUID IDSession;
    TGUID IdInterlocuteur;
    TypeProduitVelloriaWorks GenreProduit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    QString VersionClient;
    QString Poste;   // workstation
    TDateTime DateMiseVerrou = 0;
};
VW_RECORD_INVOCABLE(TypeInfosAncienVerrous, IDSession, IdInterlocuteur, GenreProduit, VersionClient, Poste,
                    DateMiseVerrou)
using TypeTableauInfosAnciensVerrous = QList<TypeInfosAncienVerrous>;

// --- Grades

// A grade: an ordinary number or one of three quiet-NaN patterns with a meaning of their own.
struct TypeNote
{
    double Valeur = 0;

    static constexpr uint64_t Speciale10 = 0x7FF8000000000010ull;
    static constexpr uint64_t Speciale11 = 0x7FF8000000000011ull;
    static constexpr uint64_t Speciale12 = 0x7FF8000000000012ull;

    constexpr TypeNote() = default;
    constexpr TypeNote(double AValeur) : Valeur(AValeur) {}
    constexpr operator double() const { return Valeur; }
    static TypeNote DepuisBits(uint64_t ABits);
    uint64_t Bits() const;
};
VW_RECORD(TypeNote, Valeur)

// The default order of grades: the patterns ending in 0x10 and 0x11 count as -0.0, the one
// ending in 0x12 as plus infinity, then the total order of doubles.
class TCompareTypeNote
{
public:
    static double Normaliser(TypeNote ANote);
    static int32_t Comparer(TypeNote A, TypeNote B);
    static std::shared_ptr<const IComparer<TypeNote>> GetComparer();
};

// Gives lists and sets of grades, and the records that hold grades, that order; at start-up.
void InstallerComparateurTypeNote();

// Lists and sets of grades take that order when they are first used; another cannot replace it
// ("Réaffectation double non autorisée").
template <>
struct TComparateurDeDemarrage<TypeNote>
{
    static std::shared_ptr<const IComparer<TypeNote>> Get() { return TCompareTypeNote::GetComparer(); }
};

// --- Backups and archives list

VW_ENUM(TypeColonneSauvegardesEtArchives, uint8_t, ColSA_Type, ColSA_Date, ColSA_Matiere, ColSA_Modules, ColSA_Cursus,
        ColSA_Profs, ColSA_Classes, ColSA_TDS, ColSA_Options, ColSA_Groupes, ColSA_Salles, ColSA_Sites, ColSA_Eleves,
        ColSA_Responsables, ColSA_Appariteurs, ColSA_Cours, ColSA_Demandes, ColSA_Oraux, ColSA_Calendriers,
        ColSA_Familles, ColSA_ServicesEnseignement, ColSA_Programmes, ColSA_QCM, ColSA_Evaluations, ColSA_Devoirs,
        ColSA_Notes, ColSA_Appreciations, ColSA_CalendriersNotation, ColSA_Absences, ColSA_Retards, ColSA_Dispenses,
        ColSA_Stages, ColSA_Entreprises, ColSA_Contacts, ColSA_ModelesDocuments, ColSA_SMSTypes,
        ColSA_PanneauxLumineux);

class TUtilitaireColonneSauvegardesEtArchives
{
public:
    // The value's declared name ("ColSA_Date").
    static QString NomColonne(TypeColonneSauvegardesEtArchives AColonne);
    // The title with its first letter in capitals; empty for a value outside the list.
    static QString LibelleColonne(TypeColonneSauvegardesEtArchives AColonne);
    static bool EstToujoursVisible(TypeColonneSauvegardesEtArchives AColonne);
    static int32_t LargeurParDefaut(TypeColonneSauvegardesEtArchives AColonne);
    static bool VisibleParDefaut(TypeColonneSauvegardesEtArchives AColonne);
};

// --- Day names

class TJourMD
{
public:
    // ADay 0 to 6 (0 is Sunday); any other number gives Sunday. The name comes from the calendar
    // of the user's locale; all capitals wins over first letter in capitals.
    static QString JourToStr(int32_t AJour, bool ALong, bool ATousMajuscules, bool APremiereMajuscule);
};

// The address of the maker's password help page for this application.
QString UrlFaqMotDePasse(const QString& ALangue, const QString& AFlag);

// --- Services

#define VW_SERVICE_IServiceImportBaseUtilisateurs(METHODE)                                                       \
    METHODE(RefPtr<IResultat>, RecupererDonnees, (const QByteArray&, ABaseUtilisateurs),                        \
            (TypeGenresClientMetier, AGenresClientMetierSupportes), (TypeOptionsRecuperation, AOptionsRecuperation), \
            (TSortie<uint32_t>, ANbGroupesUtilisateursCrees), (TSortie<uint32_t>, ANbGroupesUtilisateursModifies), \
            (TSortie<uint32_t>, ANbUtilisateursCrees), (TSortie<uint32_t>, ANbUtilisateursModifies),          \
            (bool, AIdentifierPrenoms))                                                                         \
    METHODE(RefPtr<IResultat>, FusionnerDonnees, (const QByteArray&, ABaseUtilisateurs),                        \
            (TypeGenresClientMetier, AGenresClientMetierSupportes), (TypeOptionsRecuperation, AOptionsRecuperation), \
            (TSortie<uint32_t>, ANbGroupesUtilisateursCrees), (TSortie<uint32_t>, ANbGroupesUtilisateursModifies), \
            (TSortie<uint32_t>, ANbUtilisateursCrees), (TSortie<uint32_t>, ANbUtilisateursModifies))
VW_SERVICE_INVOCABLE(IServiceImportBaseUtilisateurs, "{6B2D3E14-9C7A-4F58-8E21-3A5B7C9D0E42}",
                     VW_SERVICE_IServiceImportBaseUtilisateurs)

#define VW_SERVICE_IServiceInfosFichiersServeurCP(METHODE)                                                       \
    METHODE(void, ExisteRepertoireOuFichier, (TypesExisteAVerifier, AVerifier),                                  \
            (const QString&, ANomFichierCompletOuRepertoire), (TSortie<TypesExisteCptr>, ACptr))                \
    METHODE(void, SupprimerFichier, (const QString&, ANomFichierComplet))                                       \
    METHODE(bool, DateHeureDerniereModifFichier, (const QString&, ANomFichierComplet),                          \
            (TSortie<TDateTime>, ADateHeure))                                                                   \
    METHODE(bool, TailleFichier, (const QString&, ANomFichierComplet), (TSortie<int64_t>, ATaille))             \
    METHODE(QString, NomExecutable)                                                                             \
    METHODE(QString, NomCompletBaseEnMemoire)                                                                   \
    METHODE(bool, ChangerDeSnapshotEnService, (const QString&, AIdentifiantSnapshot), (bool, AReactiverServeur), \
            (bool, ACreerSnapshotAvantMiseEnService))
VW_SERVICE_INVOCABLE(IServiceInfosFichiersServeurCP, "{0D4F6A28-3B91-4C7E-A5D2-8E1F9B3C6A75}",
                     VW_SERVICE_IServiceInfosFichiersServeurCP)
