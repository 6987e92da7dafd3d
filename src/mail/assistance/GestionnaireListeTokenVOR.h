#pragma once
// The temporary accesses given to the support staff, as rows a manager fills and applies.
#include "core/Interface.h"
#include "core/TypeInfo.h"
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

struct TypeTokenVOR
{
    VW_ENUM_MEMBRE(TypeStatut, uint8_t, intact, modifie, supprime);

    TypeStatut Statut = TypeStatut::intact;
    bool Visible = true;
    int32_t ChampTri = 0;
    uint32_t Numero = 0;
    QString GenreRessource;
    QString Nom;
    QString Prenom;
    QDateTime DateFinValidite;
    int32_t NbUtilisations = 0;
};

using TypeTableTokensVOR = std::vector<TypeTokenVOR>;

struct IGestionnaireListeTokenVOR : virtual IInterface
{
    VW_INTERFACE(IGestionnaireListeTokenVOR, "{4D8A2F17-6C3B-4E95-B0A1-93E7C25D8F40}")
    // Fills the table with the current accesses.
    virtual void Remplir(TypeTableTokensVOR& ATable) = 0;
    // Revokes the rows marked deleted.
    virtual void Appliquer(const TypeTableTokensVOR& ATable) = 0;
    // Whether the button that opens the list is shown.
    virtual bool AvecTokens() = 0;
};
