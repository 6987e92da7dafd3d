#pragma once
// A source whose columns are not fixed: the user picks them among the selectable columns that
// the source offers (a directory offers every attribute of the chosen object classes).
#include "baseutilisateurs/import/ImportExport.h"
#include <vector>

struct TypeChampSelection
{
    QString Table;    // the object class that offers the attribute
    QString Champs;   // the attribute's name
};
using TTableChampSelection = std::vector<TypeChampSelection>;

class TSourceImportAvecSelection : public TSourceImport
{
    VW_CLASS(TSourceImportAvecSelection, TSourceImport)
public:
    using inherited::inherited;

    // The chosen columns, in their order.
    virtual const QStringList& GetListeChamps() const { return FChampSource; }
    virtual void SetListeChamps(const QStringList& AListe) { FChampSource = AListe; }
    // Every chosen column, without a field, in an emptied or new correspondence (auto-correction on).
    void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) override;

    const TTableChampSelection& TousLesChampsSource() const { return FTousChampsSource; }

protected:
    TTableChampSelection FTousChampsSource;
};
