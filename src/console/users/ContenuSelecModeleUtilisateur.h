#pragma once
// The chooser of the assignment model to apply to a planning: each model with, under it, the
// profiles it assigns and their users. Only a model can be chosen; models can be deleted from it.
#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"

class TBaseXiUTI;

class TContenuSelecModeleUtilisateur : public TContenuSelecBalaise
{
    VW_CLASS(TContenuSelecModeleUtilisateur, TContenuSelecBalaise)
public:
    static constexpr TypeGenreLigne GenreModele = 1;
    static constexpr TypeGenreLigne GenreProfil = 2;
    static constexpr TypeGenreLigne GenreUtilisateur = 3;

    // The base is not owned.
    explicit TContenuSelecModeleUtilisateur(TBaseXiUTI* ABase);

    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu, int32_t AColonne,
                                           int32_t ALigne, TypeOptionsAffichageCellule& AOptions) override;
    bool EstSelectionnableArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu, const TRect& ARect,
                                  TypeEtatCoche AEtat, TCanvas* ACanvas) override;
    bool AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu, int32_t AColonne) override;
    void RemplirLignes() override;
    QString GetTexteChampLigne(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, int32_t ACol) override;

    // The first model among the chosen lines of the list; 0 when none.
    uint32_t ModeleChoisi(TListeSelec* AListe);

private:
    TBaseXiUTI* FBase;
};

// Runs the chooser over the base; True when the operator validated, AModele then the chosen model
// (0 when no model line was chosen).
bool ChoisirModeleAffectation(uint32_t& AModele, TBaseXiUTI* ABase);
