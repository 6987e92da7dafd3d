#pragma once
// The description of an icon-font glyph as the console shows it: the glyph, its colour,
// its look for a state, and an optional overlay glyph or text over one corner.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"

#include <QString>
#include <array>
#include <cstdint>

class TCanvas;

enum class TypeOrnaFontSuperposition : uint8_t {
    fsNone, fsCheckNone, fsCheckPartial, fsCheckAll, fsDelete, fsLock, fsUnlock, fsAsterisk, fsQuestion,
    fsExclamation, fsExclamationRond, fsInformation, fsMail, fsPJ, fsIndividu, fsNet, fsPastille,
    fsNePasDeranger, fsCircle, fsAjouter, fsLien, fsEtoile, fsRepeat, fsRefresh, fsResizeV, fsResizeH,
    fsArrowLeft, fsArrowRight, fsArrowUp, fsArrowDown, fsConfig, fsVS, fsHeure, fsParam, fsAbsent,
    fsEntreprise, fsReply, fsEditer, fsLoupe, fsEleve, fsSablier, fsAlternance, fsPourCent, fsListe,
    fsCloche, fsLaurier, fsPremierSecours, fsSensInterdit, fsFicheTVide, fsFicheTPleine, fsMegaphone,
    fsJeuExterieur, fsBulleVide, fsDeploye, fsReploye, fsPartage
};
enum class TypeOrnaFontColor : uint8_t { fcNone, fcRed, fcGreen, fcBlue, fcLightBlue, fcOrange, fcGrayed, fcBaseColor };
enum class TypeOrnaFontState : uint8_t { efsNormal, efsDisabled, efsDown };
enum class TypeOrnaFontRatio : uint8_t { rGrand, rNormal, rMoyen, rPetit };
// What is drawn under an overlay: a rectangle one pixel larger than its line box, an
// anti-aliased ellipse 10 % larger than its ink box, or nothing but a one-pixel halo.
enum class TypeFondSuperposition : uint8_t { fdsRectangle, fdsEllipse, fdsHalo };

struct TypeInfoChar
{
    TypeCodeChar              FCodeChar = 0;
    TypeOrnaFontSuperposition FSuperposition = TypeOrnaFontSuperposition::fsNone;
    TVerticalAlignment        FSupVAlign = TVerticalAlignment::taAlignTop;
    QString                   FSuperpositionText;
    QString                   FOrnaString;   // several glyphs drawn together; replaces FCodeChar
    TypeOrnaFontRatio         FRatio = TypeOrnaFontRatio::rGrand;
    TColor                    FontColor = clBlack;   // clNone keeps the canvas's font colour
    TColor                    BkgColor = clBlack;    // clNone: no background
    TypeOrnaFontColor         SuperposClr = TypeOrnaFontColor::fcNone;
    TypeOrnaFontState         PictoState = TypeOrnaFontState::efsNormal;
    QString                   HintCommentaire;

    static TypeInfoChar CreateBasic(TypeCodeChar ACodeChar, TColor AColor, TypeOrnaFontState AState,
                                    TypeOrnaFontRatio ARatio);
    static TypeInfoChar CreateBaseString(const QString& AOrnaString, TColor AColor, TypeOrnaFontState AState);
    static TypeInfoChar CreateFull(TypeCodeChar ACodeChar, TypeOrnaFontSuperposition ASuperposition,
                                   TVerticalAlignment ASupVAlign, TypeOrnaFontColor ASuperposClr,
                                   TypeOrnaFontState AState);
    static TypeInfoChar CreateFullSupText(TypeCodeChar ACodeChar, const QString& ASuperpositionText,
                                          TVerticalAlignment ASupVAlign, TypeOrnaFontColor ASuperposClr,
                                          TypeOrnaFontState AState);
    static TypeInfoChar Empty();

    // An fcNone colour keeps the current one. True when something changed.
    bool UpdateSuperposition(TypeOrnaFontSuperposition ASuperposition, TypeOrnaFontColor ASuperposClr,
                             TVerticalAlignment ASupVAlign);
    void Reset();
    bool Initialized() const;
    // An overlay that takes a colour: one asked for, or one its row imposes.
    bool AUneSuperposition() const;
    QString CharsString() const;

    // The ratio, background colour and hint are not compared.
    friend bool operator==(const TypeInfoChar& A, const TypeInfoChar& B);
};

// The overlay table: the glyph each overlay draws, its background, and the colour it imposes
// whatever colour is asked (fcNone: none imposed).
struct TCodeSuperposition
{
    TypeCodeChar          Code;
    TypeFondSuperposition Fond;
    TypeOrnaFontColor     CouleurImposee;
};

namespace DetailInfoChar {
using F = TypeFondSuperposition;
using C = TypeOrnaFontColor;
inline constexpr std::array<TCodeSuperposition, 56> CodesSuperposition = {{
    {0, F::fdsHalo, C::fcNone},   // fsNone
    {C_icon_fermeture_widget, F::fdsHalo, C::fcRed},   // fsCheckNone
    {C_icon_ok, F::fdsHalo, C::fcGrayed},   // fsCheckPartial
    {C_icon_ok, F::fdsHalo, C::fcGreen},   // fsCheckAll
    {C_icon_remove, F::fdsEllipse, C::fcRed},   // fsDelete
    {C_icon_lock, F::fdsEllipse, C::fcNone},   // fsLock
    {C_icon_unlock, F::fdsEllipse, C::fcNone},   // fsUnlock
    {C_icon_asterisk, F::fdsEllipse, C::fcNone},   // fsAsterisk
    {C_icon_question, F::fdsRectangle, C::fcNone},   // fsQuestion
    {C_icon_exclamation, F::fdsRectangle, C::fcNone},   // fsExclamation
    {C_icon_exclamation_sign, F::fdsEllipse, C::fcNone},   // fsExclamationRond
    {C_icon_info_widget, F::fdsRectangle, C::fcNone},   // fsInformation
    {C_icon_arobase, F::fdsEllipse, C::fcNone},   // fsMail
    {C_icon_piece_jointe, F::fdsEllipse, C::fcNone},   // fsPJ
    {C_icon_user, F::fdsEllipse, C::fcNone},   // fsIndividu
    {C_icon_info_sondage_publier, F::fdsEllipse, C::fcNone},   // fsNet
    {C_icon_pastille_evaluation, F::fdsEllipse, C::fcNone},   // fsPastille
    {C_icon_ne_pas_deranger, F::fdsEllipse, C::fcNone},   // fsNePasDeranger
    {C_icon_radio_off, F::fdsEllipse, C::fcNone},   // fsCircle
    {C_icon_plus, F::fdsEllipse, C::fcNone},   // fsAjouter
    {C_icon_lien_entrepartie, F::fdsEllipse, C::fcNone},   // fsLien
    {C_icon_star, F::fdsEllipse, C::fcNone},   // fsEtoile
    {C_icon_repeat, F::fdsEllipse, C::fcNone},   // fsRepeat
    {C_icon_refresh, F::fdsEllipse, C::fcNone},   // fsRefresh
    {C_icon_resize_vertical, F::fdsEllipse, C::fcNone},   // fsResizeV
    {C_icon_resize_horizontal, F::fdsEllipse, C::fcNone},   // fsResizeH
    {C_icon_arrow_left, F::fdsEllipse, C::fcNone},   // fsArrowLeft
    {C_icon_arrow_right, F::fdsEllipse, C::fcNone},   // fsArrowRight
    {C_icon_arrow_up, F::fdsEllipse, C::fcNone},   // fsArrowUp
    {C_icon_arrow_down, F::fdsEllipse, C::fcNone},   // fsArrowDown
    {C_icon_cle, F::fdsEllipse, C::fcNone},   // fsConfig
    {C_icon_vs, F::fdsRectangle, C::fcRed},   // fsVS
    {C_icon_time, F::fdsEllipse, C::fcNone},   // fsHeure
    {C_icon_cog, F::fdsEllipse, C::fcNone},   // fsParam
    {C_icon_competence_absent, F::fdsEllipse, C::fcNone},   // fsAbsent
    {C_icon_entreprise, F::fdsRectangle, C::fcNone},   // fsEntreprise
    {C_icon_reply, F::fdsEllipse, C::fcNone},   // fsReply
    {C_icon_pencil, F::fdsRectangle, C::fcNone},   // fsEditer
    {C_icon_search, F::fdsEllipse, C::fcNone},   // fsLoupe
    {C_icon_eleve, F::fdsEllipse, C::fcNone},   // fsEleve
    {C_icon_okt_permanence, F::fdsHalo, C::fcNone},   // fsSablier
    {C_icon_alternance, F::fdsRectangle, C::fcNone},   // fsAlternance
    {C_icon_percent, F::fdsEllipse, C::fcNone},   // fsPourCent
    {C_icon_list, F::fdsRectangle, C::fcNone},   // fsListe
    {C_icon_bell, F::fdsEllipse, C::fcNone},   // fsCloche
    {C_icon_livret_competence, F::fdsEllipse, C::fcNone},   // fsLaurier
    {C_icon_medkit, F::fdsRectangle, C::fcNone},   // fsPremierSecours
    {C_icon_sens_interdit, F::fdsEllipse, C::fcNone},   // fsSensInterdit
    {C_icon_fiche_t_vide, F::fdsRectangle, C::fcNone},   // fsFicheTVide
    {C_icon_fiche_T, F::fdsRectangle, C::fcNone},   // fsFicheTPleine
    {C_icon_bullhorn, F::fdsEllipse, C::fcNone},   // fsMegaphone
    {C_icon_ballon_foot, F::fdsEllipse, C::fcNone},   // fsJeuExterieur
    {C_icon_comment_vide, F::fdsEllipse, C::fcNone},   // fsBulleVide
    {C_icon_fleche_num_bas, F::fdsEllipse, C::fcNone},   // fsDeploye
    {C_icon_fleche_num_gauche, F::fdsEllipse, C::fcNone},   // fsReploye
    {C_icon_fiche_cours_partage, F::fdsEllipse, C::fcNone},   // fsPartage
}};
} // namespace DetailInfoChar

inline constexpr const std::array<TCodeSuperposition, 56>& CodesSuperposition = DetailInfoChar::CodesSuperposition;

TypeOrnaFontColor CouleurSuperpositionImposee(TypeOrnaFontSuperposition ASuperposition);
// fsLock and fsPastille are red when no colour is given.
bool SuperpositionRougeParDefaut(TypeOrnaFontSuperposition ASuperposition);
// The colour of a glyph of that colour in that state, from the theme at the time of the call.
TColor CouleurGlypheSelonEtat(TypeOrnaFontColor ACouleur, TypeOrnaFontState AEtat);

struct TProprietesSuperposition
{
    TypeCodeChar          Code = 0;
    TColor                Couleur = clNone;
    TypeFondSuperposition Fond = TypeFondSuperposition::fdsHalo;
};
// The glyph, colour and background of an overlay drawn on the canvas (whose font colour an
// fcBaseColor overlay takes).
TProprietesSuperposition ProprietesSuperposition(const TCanvas& ACanvas, TypeOrnaFontSuperposition ASuperposition,
                                                 TypeOrnaFontColor ACouleur, TypeOrnaFontState AEtat);
