/*
 * Declares a record of debugging switches, traces and search limits, with a nested record for room
 * allocation, and attaches French labels through the option macros. Two constant records give
 * complete starting points, and InitialiserOptionsDebug copies one of them over the process-wide
 * record. The member initialisers give false, zero or empty text, so a record built with empty
 * braces has all its limits at 0; copy one of the constants to get working values.
 */
#pragma once
// The options of the product's planning client ("Options MD Debug"), which the console only
// edits for a server. The process-wide record starts from the debug profile when the library
// options' debug mode is on at start-up, from the defaults otherwise.
#include "serialisation/options/DeclarationOptions.h"
#include <QString>

// Search limits of the room allocator. The defaults set them through the repartiteur_salles
// member, with 1000 for the backtracking and 2000 for the reassignments, and the debug profile
// keeps the same numbers.
struct TypeOptionsDebugRepartiteurSalles
{
    int32_t LimiteBacktrackingRepartitionSalles{};
    int32_t LimiteCombinatoireReaffectation{};
    // One text holds several numbers separated by commas, which the label describes as depending
    // on the depth; the default, 4,3,2, has three entries.
    QString MaxDeposeOptimiseur;
};
// This form of the macro takes no name for the set, because the record is only used as a member of
// TypeOptionsDebug.
VW_RECORD_OPTIONS(TypeOptionsDebugRepartiteurSalles,
                  (LimiteBacktrackingRepartitionSalles,
                   DeclOption("Limite exploration combinatoire des possibilités pour répartiteur salles")),
                  (LimiteCombinatoireReaffectation, DeclOption("Limite combinatoire pour trouver des réaffectations minimale")),
                  (MaxDeposeOptimiseur, DeclOption("Max dépose à replacer, selon profondeur")))

struct TypeOptionsDebug
{
    // The course number has separate flags for the list column, the block, the printed block and
    // the course sheet. The debug profile turns on all but the printed one, so printed output
    // stays as it is with the defaults.
    bool NumeroCoursDansColonne{};
    bool NumeroCoursDansBloc{};
    bool NumeroCoursDansBlocImpression{};
    bool NumeroCoursDansFicheCours{};
    bool DomainePresenceRessourceDansCoursDansBlocImpression{};
    bool AvecColonnesNbLiensEtNbTD{};
    bool PageDebogageServiceWeb{};
    bool NumeroOrdrePeriodeVisible{};
    bool AvecEspaceMobileAppariteur{};
    bool TracerPoseCours{};
    // According to its label, a comma-separated list in which a negative number means a week:
    // 12,-3 would name place 12 and week 3. It is empty in both constant records.
    QString DebugPlacesDontTracerValeurs;
    bool GenrationPourHebergementAvecMessage{};
    bool GrillesHebdoSynchronisentGabarit{};
    int32_t TimeoutResoluteurIntegre{};
    int32_t MaxSemaineResoluteurExpress_Cumulables{};
    int32_t MaxSemaineResoluteurExpress_Variables{};
    int32_t NombreMaxEvaluationsFenetreSelectionCours{};
    bool DebugOngletNotation{};
    // Stays false even in the debug profile; the label describes the feature as still in
    // development, so it has to be turned on by hand.
    bool DebugNotationMultiAnnees{};
    // Negative sense: true turns the encryption of the external QCM files off. The debug profile
    // sets it, so files handled under that profile differ in this from those handled with the
    // defaults.
    bool InhiberChiffrementQCM{};
    bool StopperMajMenus{};
    bool DebugOptimisationRepartitionSalle{};
    bool DebugAffichageSelectionCoursHint{};
    // Nested by value, so copying a TypeOptionsDebug copies the room allocation limits with it.
    TypeOptionsDebugRepartiteurSalles repartiteur_salles;
    bool DebugOngletEvaluationsEtudiants{};
    // Negative sense again: according to the label, true skips the base check after reading and on
    // a change of sub-release. Both constant records leave it false.
    bool DesactiverVerificationSurChangementSousRelease{};
    int32_t PenaliteSemaineContrainteOrdonnancement{};
    bool TraceImportBaseAuxiliaire{};
    bool LogImportBaseAuxiliaire{};
    bool DebugAbsencesRetardsDispenses{};
    // Both constant records set this flag and the next two to true, whereas a record built with
    // empty braces has them false.
    bool ActiverVerificateurBaseAuDemarrage{};
    bool ActiverImportRNCP{};
    bool ActiverExportSIUF{};
};
// The entries name the members themselves, so renaming a member means renaming its entry. Adjacent
// string literals join into one label, which is why a piece that continues on the next line ends
// with a space.
VW_RECORD_OPTIONS_NOMMEES(
    TypeOptionsDebug, "Options MD Debug",
    (NumeroCoursDansColonne, DeclOption("Active une colonne dans la liste avec le numéro du cours")),
    (NumeroCoursDansBloc, DeclOption("Ajoute dans chaque bloc le numéro du cours")),
    (NumeroCoursDansBlocImpression, DeclOption("Ajoute dans chaque bloc imprimé le numéro du cours")),
    (NumeroCoursDansFicheCours, DeclOption("Ajoute le numéro du cours et la place du gabarit dans le titre de la fiche cours")),
    (DomainePresenceRessourceDansCoursDansBlocImpression,
     DeclOption("Ajoute dans chaque bloc imprimé le domaine de présence de la ressource de la grille dans le cours")),
    (AvecColonnesNbLiensEtNbTD, DeclOption("Affiche le nombre de TD/Options d'une promo, et le nombre de liens dans deux "
                                           "colonnes supplémentaires dans la liste des promotions")),
    (PageDebogageServiceWeb, DeclOption("Active ou désactive la page de débogage du service web sous /debug")),
    (NumeroOrdrePeriodeVisible, DeclOption("Affiche ou non le numero d'ordre des periodes dans la liste de calendriers")),
    (AvecEspaceMobileAppariteur, DeclOption("Espace mobile appariteur")),
    (TracerPoseCours, DeclOption("Tracer pose cours")),
    (DebugPlacesDontTracerValeurs, DeclOption("Tracer valeurs de ces places/semaines à l'évaluation (séparateur: virgule, "
                                              "négatif = semaine)")),
    (GenrationPourHebergementAvecMessage,
     DeclOption("Tracer dans le journal la pose des cours (sauf simulation). Ralentit.")),
    (GrillesHebdoSynchronisentGabarit, DeclOption("Affiche un message de compte rendu à la fin de la génération des "
                                                  "fichiers pour l'hébergement.")),
    (TimeoutResoluteurIntegre, DeclOption("Propose allumage des séances sur cours mobiles grille hebdo")),
    (MaxSemaineResoluteurExpress_Cumulables, DeclOption("Timeout pour le résoluteur intégré au placement auto")),
    (MaxSemaineResoluteurExpress_Variables,
     DeclOption("Max nb semaines pour lancer résoluteur passe 1 (non intégré) sur un cumulable")),
    (NombreMaxEvaluationsFenetreSelectionCours,
     DeclOption("Nombre max de liens évalués dans la fenêtre de sélection des cours")),
    (DebugOngletNotation, DeclOption("Active les fonctionnalités de debug du groupe de travail Notation")),
    (DebugNotationMultiAnnees, DeclOption("Active les fonctionnalités de notation multi-années en cours de développement")),
    (InhiberChiffrementQCM, DeclOption("Désactive le chiffrement des fichiers externes de QCM")),
    (StopperMajMenus, DeclOption("Stoppe la mise à jour des menus (pour débug ou profilage)")),
    (DebugOptimisationRepartitionSalle,
     DeclOption("Affiche une interface de debug pour l'optimisation de la répartition des salles dans les cours")),
    (DebugAffichageSelectionCoursHint, DeclOption("Affichage selection des cours dans fiche cours avec hint")),
    (repartiteur_salles),
    (DebugOngletEvaluationsEtudiants,
     DeclOption("Active les fonctionnalités de debug des évaluations des cours par les étudiants")),
    (DesactiverVerificationSurChangementSousRelease,
     DeclOption("Désactive la vérification de base en fin de lecture et en cas de changement de sous release")),
    (PenaliteSemaineContrainteOrdonnancement,
     DeclOption("Coefficient pour la valeur place pour semaines avec cours avant et après")),
    (TraceImportBaseAuxiliaire,
     DeclOption("Pour les imports depuis une autre base, affiche un log de la progression article par article")),
    (LogImportBaseAuxiliaire,
     DeclOption("Pour les imports depuis une autre base, créer un fichier de log de la progression article par article")),
    (DebugAbsencesRetardsDispenses, DeclOption("Active les fonctionnalités de debug des absences, retards et dispenses")),
    (ActiverVerificateurBaseAuDemarrage, DeclOption("Active le verificateur de base au demarrage du client lourd MD")),
    (ActiverImportRNCP, DeclOption("Active la création de référentiel de compétences depuis l'API RNCP")),
    (ActiverExportSIUF, DeclOption("Active l'export SIUF")))

extern const TypeOptionsDebug OptionsDebugParDefaut;
// Differs from the defaults in its Booleans alone; the numbers and texts are the same in both.
extern const TypeOptionsDebug OptionsDebugProfilDebug;
extern TypeOptionsDebug GOptionsDebug;
// The process-wide record from the debug profile when ADebug, from the defaults otherwise.
void InitialiserOptionsDebug(bool ADebug);
