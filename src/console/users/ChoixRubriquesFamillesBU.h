#pragma once
// The dialog that places users (or user groups) in headings of families: families as category
// lines, their headings as lines with a check box whose initial state says whether all, some or
// none of the elements belong to it. Validating rewrites the elements' relations through the
// relations' service; a heading left mixed keeps each element as it was.
#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"
#include "baseutilisateurs/FamilleBU.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/containers/TypeEnsemble.h"

#include <span>

class TContenuSelecCP_Familles : public TContenuSelecBalaise
{
    VW_CLASS(TContenuSelecCP_Familles, TContenuSelecBalaise)
public:
    static constexpr TypeGenreLigne GenreLigneFamille = 1;
    static constexpr TypeGenreLigne GenreLigneRubrique = 2;

    TContenuSelecCP_Familles(IGestionBaseUtilisateurs* AGestionBaseUTI, std::span<const uint32_t> AElements,
                             TypeGenreFamilleBU AGenre, uint32_t ANumeroFamille, bool AToutesLesFamilles);

    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees) override;
    bool Creer(TListeSelec* AListe, int32_t AEtatCreation) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu,
                                           int32_t AColonne, int32_t ALigne, TypeOptionsAffichageCellule& AOptions) override;
    bool EstCocheGeneraleEditable() override;
    void RemplirLignes() override;
    QString GetTexteChampLigne(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, int32_t ACol) override;

    // The families the dialog is about, in name order.
    std::vector<uint32_t> FamillesConcernees();
    // The dialog's caption.
    QString Titre();

    // The families editor the creation line opens; the program's by default.
    static inline std::function<void(IGestionBaseUtilisateurs*)> EditeurFamilles;

private:
    TBaseXiUTI* Base() const;

    TypeEnsemble<uint32_t> FElements;
    TypeGenreFamilleBU FGenre;
    uint32_t FNumeroFamille;
    bool FToutesLesFamilles;
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUTI;
};

// Runs the dialog; True when it was validated.
bool ChoisirRubriquesFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI, std::span<const uint32_t> AElements,
                                TypeGenreFamilleBU AGenre, uint32_t ANumeroFamille, bool AToutesLesFamilles);
