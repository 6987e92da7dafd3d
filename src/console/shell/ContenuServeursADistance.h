#pragma once
// The rows of the list of remote servers and the display table's binding that its screen derives
// from: sorted on FValeurTri, flat (no visibility, parent or expansion field), the rows grouped by
// their IdentifiantUnique. The reference being a string, the screen's table gives each row its
// reference number (GetNumeroArticleRef) and, to keep a choice across a reload of the rows, writes
// the string back from the number (RemplirContenuRef).
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QString>
#include <cstdint>

struct TypeAffServeurADistance
{
    uint32_t FValeurTri = 0;
    QString  Nom;
    QString  NomDomaine;
    uint16_t Port = 0;
    QString  Description;
    QString  IdentifiantUnique;
};
VW_RECORD(TypeAffServeurADistance, FValeurTri, Nom, NomDomaine, Port, Description, IdentifiantUnique)

class TTableAffServeurADistance_ : public TTableAff<TypeAffServeurADistance>
{
    VW_CLASS(TTableAffServeurADistance_, TTableAff_)
public:
    TTableAffServeurADistance_()
        : inherited(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(),
                    QStringList{QStringLiteral("IdentifiantUnique")})
    {
    }
};
