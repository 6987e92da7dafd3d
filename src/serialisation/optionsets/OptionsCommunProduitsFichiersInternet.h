#pragma once
// The options of the web pages that the product's servers deliver ("Options CommunProduits
// Fichiers Internet").
#include "serialisation/options/DeclarationOptions.h"
#include <QString>

struct TypeOptionsFIOffuscateur
{
    bool ActiverOffuscateurJs{};
    bool ActiverOffuscateurCss{};
    bool SupprimerCommentaires{};
    bool SupprimerCaracteresInutile{};
    bool SupprimerAssert{};
    bool SupprimerZonesDebug{};
};
VW_RECORD_OPTIONS(TypeOptionsFIOffuscateur,
                  (ActiverOffuscateurJs, DeclOption("Activer offuscateur Javascript")),
                  (ActiverOffuscateurCss, DeclOption("Activer offuscateur Css")),
                  (SupprimerCommentaires, DeclOption("Supprimer les commentaires")),
                  (SupprimerCaracteresInutile, DeclOption("Supprimer les caracteres inutiles (fichiers Js)")),
                  (SupprimerAssert, DeclOption("Supprimer les assert (fichiers Js)")),
                  (SupprimerZonesDebug, DeclOption("Supprimer les zones DEBUG \"/*[IFDEBUG]*/\"")))

struct TypeOptionsFITelechargementRessources
{
    bool ConfigurationTestLocal{};
    QString UrlTelechargementServeurLocal;
    QString RepertoireImagesServeurLocal;
    bool FichierDeclaratifDev{};
};
// DeclOptionDeTest() marks the local test switch and the local download address; the image
// directory and the development declaration file carry a label alone.
VW_RECORD_OPTIONS(TypeOptionsFITelechargementRessources,
                  (ConfigurationTestLocal, DeclOption("Configuration test local"), DeclOptionDeTest()),
                  (UrlTelechargementServeurLocal, DeclOption("Url locale de téléchargement fonds écran (.data et images)"),
                   DeclOptionDeTest()),
                  (RepertoireImagesServeurLocal, DeclOption("Répertoire images serveur local")),
                  (FichierDeclaratifDev, DeclOption("Utilisation Fichier déclaration de développement (C_NomFileDev)")))

struct TypeOptionsCommunProduitsFichiersInternet
{
    bool ActiverPolling{};
    // In seconds. A record built with empty braces holds 0 here, below the 10 announced in the
    // label, so start from the defaults constant, which gives 120.
    int32_t DureeVieMaxPolling{};
    bool ActiverRegroupementJS{};
    bool ActiverRegroupementCss{};
    bool ActiverLectureRessource{};
    bool InclureFichiersDebug{};
    bool ActualisationProjetSurRechargement{};
    bool GenererCodeProtege{};
    bool CompilationTSDemarrage{};
    bool AvecNumeroRepertoireUrlJS{};
    bool DebugMappingTS{};
    // Negative sense: according to its label, true keeps the session connected when the browser
    // closes, and false, the default, lets closing it disconnect.
    bool DesactiverDeconnexionSurFermetureNav{};
    TypeOptionsFIOffuscateur Offuscateur;
    TypeOptionsFITelechargementRessources TelechargementRessources;
};
// The second argument names the whole set. The two nested records come last without a label of
// their own, since their fields are labelled above.
VW_RECORD_OPTIONS_NOMMEES(
    TypeOptionsCommunProduitsFichiersInternet, "Options CommunProduits Fichiers Internet",
    (ActiverPolling, DeclOption("Activer le long polling au lieu de la requete de presence")),
    (DureeVieMaxPolling, DeclOption("Duree de vie max du long polling en secondes (entre 10 et 240, 120 par defaut)")),
    (ActiverRegroupementJS, DeclOption("Activer le regroupement des fichiers internet")),
    (ActiverRegroupementCss, DeclOption("Activer le regroupement des fichiers css")),
    (ActiverLectureRessource, DeclOption("Activer la lecture des fichiers internet dans un fichier ressource")),
    (InclureFichiersDebug, DeclOption("Inclure les fichiers de debug")),
    (ActualisationProjetSurRechargement, DeclOption("Actualisation du projet sur chaque rechargement (hors lecture ressource)")),
    (GenererCodeProtege, DeclOption("Génération de code javascript protégé sur le démarrage de l'application")),
    (CompilationTSDemarrage,
     DeclOption("Compilation TS des projets sur le démarrage de l'application (hors lecture ressource)")),
    (AvecNumeroRepertoireUrlJS, DeclOption("Ajouter numero repertoire dans l'url des js (pour debugger VsCode)")),
    (DebugMappingTS, DeclOption("Debug avec le mapping Typescript (uniquement en dev)")),
    (DesactiverDeconnexionSurFermetureNav,
     DeclOption("Desactiver la déconnexion sur fermeture du navigateur (utile pour simuler bcp de sessions)")),
    (Offuscateur), (TelechargementRessources))

extern const TypeOptionsCommunProduitsFichiersInternet OptionsCommunProduitsFichiersInternetParDefaut;
// To reset the settings, assign the constant to this record; both have the same type, so the
// nested records are copied too.
extern TypeOptionsCommunProduitsFichiersInternet GOptionsCommunProduitsFichiersInternet;
