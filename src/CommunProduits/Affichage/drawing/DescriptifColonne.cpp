/*
 * Builds column descriptions, groups them under super-columns and sorts them for display. A group
 * starts from its first sub-column with CreateSurcol and takes in the following ones through
 * AjouterSouscolonne, which merges their texts and flags into the group. Sub-columns are stored as
 * copies, so later changes to the originals do not reach the group.
 */
#include "CommunProduits/Affichage/drawing/DescriptifColonne.h"

#include "core/Format.h"

#include <algorithm>

TypeDescriptifColonne TypeDescriptifColonne::Create(const QString& ANom, const QString& ALibelleCourt,
                                                    const QString& ALibelleLong, const QString& AHint,
                                                    bool AVisible, bool AToujoursVisible, bool AFixe,
                                                    int32_t ARang, int32_t AIndexSurcolonne)
{
    // Fields without a parameter keep their defaults: no image, no colour, not cumulative, not
    // fixed on the right and not EstAutogen.
    TypeDescriptifColonne d;
    d.Nom = ANom;
    d.LibelleCourt = ALibelleCourt;
    d.LibelleLong = ALibelleLong;
    d.Hint = AHint;
    d.Visible = AVisible;
    d.ToujoursVisible = AToujoursVisible;
    d.Fixe = AFixe;
    d.Rang = ARang;
    d.IndexSurcolonne = AIndexSurcolonne;
    d.InfoOrnaFont = TypeInfoChar::Empty();
    return d;
}

TypeDescriptifColonne TypeDescriptifColonne::CreateSurcol(const QString& ALibelle,
                                                          const TypeDescriptifColonne& ASouscolonne)
{
    TypeDescriptifColonne d;
    // The name comes from the group's index, not from the label: index 3 gives "Surcol_3".
    // EstAutogen stays false, so a caller who wants the texts joined later has to set it.
    d.Nom = Format("Surcol_%d", ASouscolonne.IndexSurcolonne);
    d.LibelleCourt = ALibelle;
    d.LibelleLong = ALibelle;
    d.Hint = ASouscolonne.Hint;
    d.Visible = ASouscolonne.Visible;
    d.ToujoursVisible = ASouscolonne.ToujoursVisible;
    d.Fixe = ASouscolonne.Fixe;
    d.Cumulable = ASouscolonne.Cumulable;
    d.Cumulee = ASouscolonne.Cumulee;
    d.Rang = ASouscolonne.Rang;
    d.IndexSurcolonne = ASouscolonne.IndexSurcolonne;
    d.InfoOrnaFont = TypeInfoChar::Empty();
    d.Souscolonnes.push_back(ASouscolonne);
    return d;
}

void TypeDescriptifColonne::AjouterSouscolonne(const TypeDescriptifColonne& ASouscolonne)
{
    // Only a group with EstAutogen set has its texts extended: "A" followed by "B" becomes "A /
    // B". Other groups keep the name and labels they were given.
    if (EstAutogen) {
        Nom = Format("%s / %s", Nom, ASouscolonne.Nom);
        LibelleCourt = Format("%s / %s", LibelleCourt, ASouscolonne.LibelleCourt);
        LibelleLong = Format("%s / %s", LibelleLong, ASouscolonne.LibelleLong);
    }
    Hint = Format("%s / %s", Hint, ASouscolonne.Hint);
    // One sub-column with a flag is enough to give it to the group. Rang and IndexSurcolonne are
    // not merged and stay as they were.
    Visible = Visible || ASouscolonne.Visible;
    ToujoursVisible = ToujoursVisible || ASouscolonne.ToujoursVisible;
    Fixe = Fixe || ASouscolonne.Fixe;
    Cumulable = Cumulable || ASouscolonne.Cumulable;
    Cumulee = Cumulee || ASouscolonne.Cumulee;
    Souscolonnes.push_back(ASouscolonne);
}

void TUtilitaireDescriptifColonne::Trier(std::vector<TypeDescriptifColonne>& ADescriptifs)
{
    if (ADescriptifs.size() <= 1)
        return;
    std::sort(ADescriptifs.begin(), ADescriptifs.end(), [](const TypeDescriptifColonne& A, const TypeDescriptifColonne& B) {
        if (A.FixedRight != B.FixedRight)
            return !A.FixedRight;
        if (A.Rang != B.Rang)
            return A.Rang < B.Rang;
        // Two columns alike in all three keys compare as equal, as std::sort requires; their
        // relative order is then not guaranteed.
        return A.Visible && !B.Visible;
    });
}
