/*
 * Computes two constant records, the defaults and a debug profile derived from them, and copies
 * one into the process-wide record, which holds the defaults until InitialiserOptionsDebug is
 * called.
 */
#include "serialisation/optionsets/OptionsDebug.h"

// Every Boolean false, but the last three.
const TypeOptionsDebug OptionsDebugParDefaut = [] {
    TypeOptionsDebug o;
    o.TimeoutResoluteurIntegre = 180;
    o.MaxSemaineResoluteurExpress_Cumulables = 1;
    o.MaxSemaineResoluteurExpress_Variables = 3;
    o.NombreMaxEvaluationsFenetreSelectionCours = 500000;
    o.repartiteur_salles.LimiteBacktrackingRepartitionSalles = 1000;
    o.repartiteur_salles.LimiteCombinatoireReaffectation = 2000;
    o.repartiteur_salles.MaxDeposeOptimiseur = QStringLiteral("4,3,2");
    o.PenaliteSemaineContrainteOrdonnancement = 10;
    o.ActiverVerificateurBaseAuDemarrage = true;
    o.ActiverImportRNCP = true;
    o.ActiverExportSIUF = true;
    return o;
}();

// Starts from the defaults, so the numeric limits and the flags already true carry over and twelve
// more flags are switched on. The definition must follow that of OptionsDebugParDefaut, which it
// copies.
const TypeOptionsDebug OptionsDebugProfilDebug = [] {
    TypeOptionsDebug o = OptionsDebugParDefaut;
    o.NumeroCoursDansColonne = true;
    o.NumeroCoursDansBloc = true;
    o.NumeroCoursDansFicheCours = true;
    o.PageDebogageServiceWeb = true;
    o.NumeroOrdrePeriodeVisible = true;
    o.AvecEspaceMobileAppariteur = true;
    o.GenrationPourHebergementAvecMessage = true;
    o.DebugOngletNotation = true;
    o.InhiberChiffrementQCM = true;
    o.DebugAffichageSelectionCoursHint = true;
    o.DebugOngletEvaluationsEtudiants = true;
    o.DebugAbsencesRetardsDispenses = true;
    return o;
}();

TypeOptionsDebug GOptionsDebug = OptionsDebugParDefaut;

// Replaces the whole record, so edits made to it before the call are lost.
void InitialiserOptionsDebug(bool ADebug)
{
    GOptionsDebug = ADebug ? OptionsDebugProfilDebug : OptionsDebugParDefaut;
}
