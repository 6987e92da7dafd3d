/*
 * Moves import settings between the screen's views and one property tree, in both directions.
 * Collecting writes the general node first, then the base view's keys, then the source's keys for
 * the current table; applying reads them back in that same order. A nil view is skipped.
 */
#include "baseutilisateurs/import/ImportExportSauvegardeFormat.h"

const QString TImportExportSauvegardeFormat::CleGeneral = QStringLiteral("GENERAL");

void TImportExportSauvegardeFormat::CollecterLesParametresDImport(TViewImportBase* AViewBase, TViewImportSimulation* AViewSource,
                                                                  TCorrespondanceImport* ACorresp, TProprietes& AContenu)
{
    // replaced, not merged: keys of an earlier collection do not survive
    TProprietes general;
    if (AViewSource) AViewSource->EcrireOptions(general);
    // Runs even without a source view; GENERAL then ends up as an empty set.
    AContenu.Affecter(CleGeneral, general);
    if (AViewBase && AViewBase->ViewTable()) AViewBase->EcrireOptions(AContenu, ACorresp);
    // Needs both views, since the base view supplies the table name that the source's per-table
    // settings go with.
    if (AViewBase && AViewSource) AViewSource->EcrireOptionsTable(AContenu, AViewBase->GetNomRefTableCourante());
}

void TImportExportSauvegardeFormat::InitialiserLesParametresDImport(TProprietes& AContenu, TViewImportBase* AViewBase,
                                                                    TViewImportSimulation* AViewSource, TCorrespondanceImport* ACorresp)
{
    if (AViewSource) {
        // a "GENERAL" of another kind in a damaged file counts as absent
        if (!EstEnsembleOption(AContenu, CleGeneral)) AContenu.Affecter(CleGeneral, TProprietes());
        AViewSource->LireOptions(LireEnsembleOption(AContenu, CleGeneral));
    }
    // Still reached without a source view, so the correspondence can be loaded alone.
    InitialiserLaCorrespondance(AContenu, AViewBase, AViewSource, ACorresp);
}

void TImportExportSauvegardeFormat::InitialiserLaCorrespondance(const TProprietes& AContenu, TViewImportBase* AViewBase,
                                                                TViewImportSimulation* AViewSource, TCorrespondanceImport* ACorresp)
{
    if (!AViewBase) return;
    AViewBase->LireOptions(AContenu, ACorresp);
    if (AViewSource) AViewSource->LireOptionsTable(AContenu, AViewBase->GetNomRefTableCourante());
}
