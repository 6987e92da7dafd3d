/*
 * Declares groups of options as plain records, each followed by a VW_RECORD_OPTIONS list that ties
 * its fields to their descriptions, then nests the groups in TypeOptionsLibrairies. The macro
 * specialises TTraitsOptions for its record, and DeclarationOptionsDe goes through that
 * specialisation to reach a nested group, so code that walks the top declaration can get to the
 * options of each group. Adding an option takes two steps here, the member and its entry in the
 * list; the values the program starts with are held apart, in OptionsLibrairiesParDefaut.
 */
#pragma once
// The library options: developer and support switches that many units read directly (ICU
// comparisons, assertions, traces, network packet sizes...). One process-wide record holds
// them; it starts with the defaults and is changed by the option-set binder or the options
// editor. Read without a lock from any thread, written at start-up and from the GUI thread.
#include "core/EnumSet.h"
#include "serialisation/options/DeclarationOptions.h"
#include <QString>
#include <cstdint>

VW_ENUM(TypeOptionDecalage, uint8_t, cDecalageAucun, cDecalageAleatoire, cDecalageFixe);
VW_ENUM(TypeOptionAssert, uint8_t, cAssertStd, cAssertAsmInt3, cAssertDialogue);

// The {} initialisers only give a freshly built record defined values, here false and 0. They are
// not the program's defaults, which come from OptionsLibrairiesParDefaut.
struct TypeOptionsLibTrace
{
    bool actif{};
    uint32_t tracerblocs{};
};
// The macro turns each field name into a string, so renaming a member also changes the name Champ
// looks for. Here Champ("tracerblocs") gives an entry with one DeclOption, and its SousRecord()
// returns nil because uint32_t has no TTraitsOptions specialisation; Champ("TracerBlocs") gives
// nil, since case counts.
VW_RECORD_OPTIONS(TypeOptionsLibTrace,
                  (actif, DeclOption("activation des traces")),
                  (tracerblocs, DeclOption("tracer la vie des info-cours/blocs de ce cours (grilles v2)")))

struct TypeOptionsLibXi
{
    bool debugxi{};
    // With {} an enumeration field takes the numeric value 0 of its underlying type, whichever
    // name carries it.
    TypeOptionDecalage decalagenumeros{};
    bool verifximodifie{};
    bool verifindexes{};
    bool IgnoreCheckCurrent{};
    bool autoriseZeroDansMasqueRecherche{};
    int32_t SeuilSuppressionMultiple{};
};
// DeclOption decodes its text with QString::fromUtf8, so the accents in these descriptions come
// out right only if the literals are compiled as UTF-8. A member left out of the list still
// compiles as an ordinary field, but Champ returns nil for it.
VW_RECORD_OPTIONS(TypeOptionsLibXi,
                  (debugxi, DeclOption("debug des xi")),
                  (decalagenumeros, DeclOption("décalage numéros articles des xi (désactivez pour cacher les bugs)")),
                  (verifximodifie, DeclOption("vérification de non validation")),
                  (verifindexes, DeclOption("vérification des indexes")),
                  (IgnoreCheckCurrent, DeclOption("ignore interdiction usage article \"courant\"")),
                  (autoriseZeroDansMasqueRecherche, DeclOption("autorise toujours la valeur zéro dans les champs de recherche")),
                  (SeuilSuppressionMultiple,
                   DeclOption("seuil pour TListe_Transactionnelle.RemoveEnsemble pour suppression 1 à 1 ou en lots")))

struct TypeOptionsLibAssertions
{
    // Two fields of the same type, so that the main thread and the other threads can react
    // differently to a false assertion.
    TypeOptionAssert OptionAssertThreadPrincipal{};
    TypeOptionAssert OptionAssertAutreThread{};
};
VW_RECORD_OPTIONS(TypeOptionsLibAssertions,
                  (OptionAssertThreadPrincipal, DeclOption("Point d'arrêt automatique sur assertion fausse (thread principal)")),
                  (OptionAssertAutreThread, DeclOption("Point d'arrêt automatique sur assertion fausse (autre thread)")))

struct TypeOptionsLibNetBase
{
    bool affichageTrace{};
    bool verificationpostlecture{};
    bool boitechecktransactionclient{};
    bool NouvelleBaseCommeExemple{};
    bool VerifierDechiffrementALaLecture{};
};
VW_RECORD_OPTIONS(TypeOptionsLibNetBase,
                  (affichageTrace, DeclOption("Affichage du compte rendu de la lecture et écriture")),
                  (verificationpostlecture, DeclOption("Déclenche une vérification postlecture")),
                  (boitechecktransactionclient, DeclOption("Boite si création transaction pas en simulation côté client")),
                  (NouvelleBaseCommeExemple, DeclOption("Nouvelle base considérée comme base exemple")),
                  (VerifierDechiffrementALaLecture, DeclOption("Vérifier déchiffrement des chaines chiffrées lors de la lecture")))

struct TypeOptionsLibDatabase
{
    bool coutVerificateurs{};
};
VW_RECORD_OPTIONS(TypeOptionsLibDatabase,
                  (coutVerificateurs,
                   DeclOption("Trace la durée des vérificateurs les plus coûteux dans le journal d'événements de développement")))

struct TypeOptionsLibResultatBase
{
    bool tracer{};
    bool tracerpileappel{};
    // Signed because -1 asks for the complete stack. The 0 given by {} is therefore a different
    // setting from "no limit", unlike the limits of TypeOptionsLibInterlocuteur, where 0 lifts
    // them.
    int32_t profondeurpileappels{};
};
VW_RECORD_OPTIONS(TypeOptionsLibResultatBase,
                  (tracer, DeclOption("Trace chaque TResultatBase levé dans le journal d'événements de développement")),
                  (tracerpileappel,
                   DeclOption("Trace la pile d'appels de chaque TResultatBase levé dans le journal d'événements de développement")),
                  (profondeurpileappels, DeclOption("Profondeur pile d'appels (-1 pour tracer la pile complète)")))

struct TypeOptionsLibServeurHttp
{
    bool ActiverKeepAlive{};
};
VW_RECORD_OPTIONS(TypeOptionsLibServeurHttp, (ActiverKeepAlive, DeclOption("Activer le keep-alive")))

struct TypeOptionsLibReseau
{
    // Counted in Ko, not in bytes: 64 means packets of 64 Ko. Code that needs a number of bytes
    // has to convert it.
    uint32_t TaillePaquetsFlux{};
    uint32_t TraceChargementBase{};
    // A level rather than a switch, held separately for the server and the client so that one side
    // can be traced without the other.
    uint32_t TraceFormatEchangeServeur{};
    uint32_t TraceFormatEchangeClient{};
};
VW_RECORD_OPTIONS(TypeOptionsLibReseau,
                  (TaillePaquetsFlux, DeclOption("Taille des \"paquets\" lors de l'envoi de flux (en Ko)")),
                  (TraceChargementBase, DeclOption("Trace des temps de transfert de flux")),
                  (TraceFormatEchangeServeur, DeclOption("Niveau de trace du format d'échange du composant serveur (TVwServeur)")),
                  (TraceFormatEchangeClient, DeclOption("Niveau de trace du format d'échange du composant client (TVwClient)")))

struct TypeOptionsLibInterlocuteur
{
    // In milliseconds: 1500 waits at most a second and a half. 0 does not mean "do not wait" but
    // "wait without end", so a caller must not pass it on as an ordinary duration.
    int32_t DelaiAttenteMax{};
    // 64 bits, so that a limit beyond the 2,147,483,647 bytes an int32_t can hold may be set. 0
    // must be tested before comparing: taken as an ordinary limit, it would be exceeded by the
    // first byte waiting.
    int64_t MaxOctetsEnAttenteEcriture{};
    int32_t MaxNotificationsEnAttente{};
    QString CleConnexion;   // scrambled, in hexadecimal (CleConnexionStockee); empty: the built-in key
    QString CleAuthenticiteServeurs;   // the same form (CleAuthenticiteServeursStockee)
};
// A record built with the {} values alone has all three limits at 0, so it waits without end and
// bounds neither the bytes nor the notifications.
VW_RECORD_OPTIONS(TypeOptionsLibInterlocuteur,
                  (DelaiAttenteMax,
                   DeclOption("Attente maximale par un TTimeoutInterlocuteur (milli-secondes). 0 pour une attente infinie")),
                  (MaxOctetsEnAttenteEcriture,
                   DeclOption("Octets en attente d'écriture vers un correspondant au-delà desquels son canal est fermé (0 : sans limite)")),
                  (MaxNotificationsEnAttente,
                   DeclOption("Notifications gardées en attente de la récupération des services distants (0 : sans limite)")),
                  (CleConnexion, DeclOption("Clé de connexion des canaux de communication (brouillée, vide : clé intégrée)")),
                  (CleAuthenticiteServeurs,
                   DeclOption("Clé d'authenticité des serveurs administrés (brouillée, vide : clé intégrée)")))

struct TypeOptionsLibGestionTransfertFlux
{
    bool CalculEmpreinteFluxComplet{};
    bool OptimisationCacheActivee{};
    bool TraceCalculFluxMinimal{};
};
VW_RECORD_OPTIONS(TypeOptionsLibGestionTransfertFlux,
                  (CalculEmpreinteFluxComplet, DeclOption("Calcule une empreinte du flux complet côté serveur")),
                  (OptimisationCacheActivee, DeclOption("Active l'optimisation du cache pour certaines tables")),
                  (TraceCalculFluxMinimal, DeclOption("Activation trace de la fabrication du flux minimum")))

struct TypeOptionsLibGuiVelloria
{
    uint32_t DelaiEditabiliteDoubleClicMultilignes{};
};
VW_RECORD_OPTIONS(TypeOptionsLibGuiVelloria,
                  (DelaiEditabiliteDoubleClicMultilignes,
                   DeclOption("Pour que l'édition de cellule fonctionne avec élément multilignes")))

struct TypeOptionsLibServiceWeb
{
    // Requests and responses have their own switches, so either direction can be validated alone.
    bool ValiderRequetes{};
    bool ValiderReponses{};
};
VW_RECORD_OPTIONS(TypeOptionsLibServiceWeb,
                  (ValiderRequetes, DeclOption("Les requêtes du service web sont validées par rapport au schéma")),
                  (ValiderReponses, DeclOption("Les réponses du service web sont validées par rapport au schéma")))

struct TypeOptionsLibGestionThemesVCL
{
    bool themeactif{};
    bool chargementdepuisfichier{};
    // No {} needed: a QString starts empty by its own constructor, while the bool members around
    // it would be left undefined in a local record.
    QString fichier;
    bool ModeSombre{};
};
// The list ties no option to another: setting fichier leaves chargementdepuisfichier as it was, so
// an editor has to set both.
VW_RECORD_OPTIONS(TypeOptionsLibGestionThemesVCL,
                  (themeactif, DeclOption("activer le thème")),
                  (chargementdepuisfichier, DeclOption("charger depuis un fichier")),
                  (fichier, DeclOption("fichier theme à charger")),
                  (ModeSombre, DeclOption("Thème sombre")))

struct TypeOptionsLibSuggestionSaisieFormatRNVP
{
    // The name makes sense only with its group: readers reach it as
    // GOptionsLibrairies.SuggestionSaisieFormatRNVP.Afficher.
    bool Afficher{};
};
VW_RECORD_OPTIONS(TypeOptionsLibSuggestionSaisieFormatRNVP,
                  (Afficher, DeclOption("Suggérer la saisie au format RNVP La Poste pour pays de distribution FRANCE")))

struct TypeOptionsLibrairies
{
    bool debug{};
    // Groups are held by value, so assigning one TypeOptionsLibrairies to another copies all their
    // fields too, and a change to the copy leaves the source alone.
    TypeOptionsLibTrace trace;
    TypeOptionsLibXi xi;
    TypeOptionsLibAssertions assertions;
    TypeOptionsLibNetBase netbase;
    TypeOptionsLibDatabase database;
    TypeOptionsLibResultatBase resultatbase;
    TypeOptionsLibServeurHttp serveurhttp;
    TypeOptionsLibReseau reseau;
    TypeOptionsLibInterlocuteur Interlocuteur;
    TypeOptionsLibGestionTransfertFlux GestionTransfertFlux;
    TypeOptionsLibGuiVelloria GuiVelloria;
    TypeOptionsLibServiceWeb ServiceWeb;
    bool ComparaisonsParIcu{};
    bool TolererInenxistenceJetonLogin{};
    bool AffichagesToujoursVisibles{};
    // Read again at each trace call of TDebuggerListeImage, so a change acts from the next call
    // on. Turning it off stops the noting but keeps the texts already noted until Reset.
    bool EspionStructureVelloria{};
    int32_t TempsRalentissementArretServiceWindows{};
    TypeOptionsLibGestionThemesVCL GestionThemesVCL;
    TypeOptionsLibSuggestionSaisieFormatRNVP SuggestionSaisieFormatRNVP;
    bool AutoriserParseurListeAutomatique{};
    // Independent of AutoriserParseurListeAutomatique as far as this record goes: the four
    // combinations can all be stored.
    bool ForcerParseurListeAutomatique{};
};
// Only this list gives a name, which goes to TDeclarationOptions::Nom; the groups have an empty
// one. An item such as (trace) has no attributes, so Porte<DeclOption>() is false for it, but its
// SousRecord() returns the declaration of TypeOptionsLibTrace. That specialisation must already
// exist when this list is compiled, so a new group and its own list go above this record.
// TolererInenxistenceJetonLogin carries two attributes, and Porte answers true for both.
VW_RECORD_OPTIONS_NOMMEES(TypeOptionsLibrairies, "Options Librairies",
                          (debug, DeclOption("active le mode de debug (accès aux menus + infos détaillées)")),
                          (trace), (xi), (assertions), (netbase), (database), (resultatbase), (serveurhttp), (reseau),
                          (Interlocuteur), (GestionTransfertFlux), (GuiVelloria), (ServiceWeb),
                          (ComparaisonsParIcu, DeclOption("Passe par la dll ICU pour les comparaisons de chaînes (valeur prise "
                                                          "en compte au démarrage uniquement)")),
                          (TolererInenxistenceJetonLogin,
                           DeclOption("Tolérer l'inexistence du jeton login (pour tests unitaires C/S)"), DeclOptionDeTest()),
                          (AffichagesToujoursVisibles, DeclOption("Force la visibilité des affichages")),
                          (EspionStructureVelloria, DeclOption("Active l'espion de la structure des contrôles")),
                          (TempsRalentissementArretServiceWindows, DeclOption("Ralentir temps arrêt du service Windows")),
                          (GestionThemesVCL), (SuggestionSaisieFormatRNVP),
                          (AutoriserParseurListeAutomatique, DeclOption("Autoriser parseurAutomatique dans les listes")),
                          (ForcerParseurListeAutomatique, DeclOption("Forcer parseurAutomatique dans les listes")))

// The defaults, and the record the program runs with (the defaults until changed).
extern const TypeOptionsLibrairies OptionsLibrairiesParDefaut;
// A change lasts for the whole process, so a test that sets an option must put the old value back,
// as the TDebuggerListeImage test does. Avoid reading it from a static initialiser of another
// unit: the language fixes no order for dynamic initialisation between units.
extern TypeOptionsLibrairies GOptionsLibrairies;
