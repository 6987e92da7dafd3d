/*
 * Builds the default record for the delivered web pages and starts the process-wide record as a
 * copy of it, so the global can change while the constant still tells what the defaults were.
 */
#include "serialisation/optionsets/OptionsCommunProduitsFichiersInternet.h"

const TypeOptionsCommunProduitsFichiersInternet OptionsCommunProduitsFichiersInternetParDefaut = {
    .ActiverPolling = true,
    .DureeVieMaxPolling = 120,
    .ActiverRegroupementJS = true,
    .ActiverRegroupementCss = true,
    .ActiverLectureRessource = true,
    .InclureFichiersDebug = false,
    .ActualisationProjetSurRechargement = false,
    .GenererCodeProtege = false,
    .CompilationTSDemarrage = false,
    .AvecNumeroRepertoireUrlJS = false,
    .DebugMappingTS = false,
    .DesactiverDeconnexionSurFermetureNav = false,
    .Offuscateur = {},
    .TelechargementRessources = {.ConfigurationTestLocal = false,
                                 .UrlTelechargementServeurLocal = QString(),
                                 .RepertoireImagesServeurLocal = QStringLiteral("images"),
                                 .FichierDeclaratifDev = false},
};

// Must stay below the constant: objects of one source file are initialised in order of definition,
// and this one copies it.
TypeOptionsCommunProduitsFichiersInternet GOptionsCommunProduitsFichiersInternet = OptionsCommunProduitsFichiersInternetParDefaut;
