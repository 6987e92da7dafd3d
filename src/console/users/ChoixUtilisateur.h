#pragma once
// The small choices of the users and profiles screens: a user's status (super-administrator,
// base administrator, user) and a profile's kind.
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"
#include "sessions/types/TypesLogin.h"

// The three statuses, each with its icon-font glyph in the default colour.
class TContenuSelecEnumStatutUtilisateur : public TContenuSelecEnum
{
    VW_CLASS(TContenuSelecEnumStatutUtilisateur, TContenuSelecEnum)
public:
    static constexpr TypeCodeChar GlypheSuperAdministrateur = 59754;
    static constexpr TypeCodeChar GlypheAdministrateurBase = 59755;
    static constexpr TypeCodeChar GlypheUtilisateur = 62144;

    using inherited::inherited;

    TypeInfoChar GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule& AOptions) override;
};

// The line a function starts on: 0 super-administrator, 1 base administrator, 2 user.
int32_t LigneStatutUtilisateur(TypeFonctionUtilisateur AFonction);
// True when a status was chosen; AFonction is then FU_SuperAdministrateur, FU_AdminBasePotentiel
// or FU_UtilisateurBase.
bool ChoisirStatutUtilisateur(TypeFonctionUtilisateur& AFonction);
// True unless cancelled; AGenre starts at GA_Modif and stays so when cancelled.
bool ChoisirGenreAutorisation(TypeGenreAutorisation& AGenre);
