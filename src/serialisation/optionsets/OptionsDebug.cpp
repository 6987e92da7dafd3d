#include "serialisation/optionsets/OptionsDebug.h"

const TypeOptionsDebug OptionsDebugParDefaut = {
    .TimeoutResoluteurIntegre = 180,
    .MaxSemaineResoluteurExpress_Cumulables = 1,
    .MaxSemaineResoluteurExpress_Variables = 3,
    .NombreMaxEvaluationsFenetreSelectionCours = 500000,
    .repartiteur_salles = {.LimiteBacktrackingRepartitionSalles = 1000,
                           .LimiteCombinatoireReaffectation = 2000,
                           .MaxDeposeOptimiseur = QStringLiteral("4,3,2")},
    .PenaliteSemaineContrainteOrdonnancement = 10,
    .ActiverVerificateurBaseAuDemarrage = true,
    .ActiverImportRNCP = true,
    .ActiverExportSIUF = true,
};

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

void InitialiserOptionsDebug(bool ADebug)
{
    GOptionsDebug = ADebug ? OptionsDebugProfilDebug : OptionsDebugParDefaut;
}
