#pragma once
// The description of an icon-font glyph as the console shows it: the glyph, its colour,
// its look for a state, and an optional overlay glyph or text over one corner.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"

#include <QString>
#include <cstdint>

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
    QString CharsString() const;

    // The ratio, background colour and hint are not compared.
    friend bool operator==(const TypeInfoChar& A, const TypeInfoChar& B);
};
