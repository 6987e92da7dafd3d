#pragma once
// A saved import format as one property tree: the source view's settings under "GENERAL", the
// current table's correspondence under the table's reference name, and the source's per-table
// settings. Each view reads and writes its own keys; this object only puts them together.
#include "baseutilisateurs/import/ViewImportSimulation.h"

class TImportExportSauvegardeFormat : public TObject
{
    VW_CLASS(TImportExportSauvegardeFormat, TObject)
public:
    static const QString CleGeneral;

    // Any view or the correspondence may be nil.
    void CollecterLesParametresDImport(TViewImportBase* AViewBase, TViewImportSimulation* AViewSource,
                                       TCorrespondanceImport* ACorresp, TProprietes& AContenu);
    void InitialiserLesParametresDImport(TProprietes& AContenu, TViewImportBase* AViewBase, TViewImportSimulation* AViewSource,
                                         TCorrespondanceImport* ACorresp);
    void InitialiserLaCorrespondance(const TProprietes& AContenu, TViewImportBase* AViewBase, TViewImportSimulation* AViewSource,
                                     TCorrespondanceImport* ACorresp);

    TProprietes& Proprietes() { return FProprietes; }

private:
    TProprietes FProprietes;
};
