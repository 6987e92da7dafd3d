#pragma once
// The description of one list column as the list control, the selection lists and the
// column-choice dialog exchange it; a super-column groups sub-columns.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"

#include <QString>
#include <vector>

class TGraphic;

struct TypeDescriptifColonne
{
    QString Nom;
    QString LibelleCourt;
    QString LibelleLong;
    QString Hint;
    bool    Visible = false;
    bool    ToujoursVisible = false;
    bool    Fixe = false;
    bool    Cachee = false;
    bool    Cumulable = false;
    bool    Cumulee = false;
    bool    AvecImgPaletteCouleur = false;
    bool    FixedRight = false;   // sorts last
    bool    EstAutogen = false;   // texts made from the sub-columns'
    const TGraphic* Image = nullptr;   // not owned
    TypeInfoChar InfoOrnaFont;
    TColor  Couleur = clNone;
    int32_t Rang = 0;
    int32_t IndexSurcolonne = 0;
    std::vector<TypeDescriptifColonne> Souscolonnes;

    static TypeDescriptifColonne Create(const QString& ANom, const QString& ALibelleCourt, const QString& ALibelleLong,
                                        const QString& AHint, bool AVisible, bool AToujoursVisible, bool AFixe,
                                        int32_t ARang, int32_t AIndexSurcolonne);
    static TypeDescriptifColonne CreateSurcol(const QString& ALibelle, const TypeDescriptifColonne& ASouscolonne);
    void AjouterSouscolonne(const TypeDescriptifColonne& ASouscolonne);
};

class TUtilitaireDescriptifColonne
{
public:
    TUtilitaireDescriptifColonne() = delete;
    // Display order: right-fixed columns last, then by rank, then visible ones first.
    static void Trier(std::vector<TypeDescriptifColonne>& ADescriptifs);
};
