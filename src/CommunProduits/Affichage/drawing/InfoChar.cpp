/*
 * Builds glyph descriptions and works out how an overlay is to be drawn. The creation functions go
 * through CreateBasic, then set the fields their variant needs. For drawing, an overlay value
 * selects a row of CodesSuperposition, which gives its glyph and background, and the colour is
 * settled from that row, the request and the state. Final colours come from the theme functions at
 * the time of the call, so a result kept across a theme change goes stale.
 */
#include "CommunProduits/Affichage/drawing/InfoChar.h"

#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

TypeInfoChar TypeInfoChar::CreateBasic(TypeCodeChar ACodeChar, TColor AColor, TypeOrnaFontState AState,
                                       TypeOrnaFontRatio ARatio)
{
    // The defaults of the structure are a black background and rGrand; setting clNone here is what
    // makes created glyphs have no background.
    TypeInfoChar r;
    r.FCodeChar = ACodeChar;
    r.FontColor = AColor;
    r.PictoState = AState;
    r.FRatio = ARatio;
    r.BkgColor = clNone;
    return r;
}

TypeInfoChar TypeInfoChar::CreateBaseString(const QString& AOrnaString, TColor AColor, TypeOrnaFontState AState)
{
    TypeInfoChar r = CreateBasic(0, AColor, AState, TypeOrnaFontRatio::rNormal);
    // A lone null character counts as no string: FOrnaString stays empty and Initialized returns
    // false. Stored as it is, it would make the description look filled in.
    if (!(AOrnaString.size() == 1 && AOrnaString.at(0).unicode() == 0))
        r.FOrnaString = AOrnaString;
    return r;
}

TypeInfoChar TypeInfoChar::CreateFull(TypeCodeChar ACodeChar, TypeOrnaFontSuperposition ASuperposition,
                                      TVerticalAlignment ASupVAlign, TypeOrnaFontColor ASuperposClr,
                                      TypeOrnaFontState AState)
{
    TypeInfoChar r = CreateBasic(ACodeChar, clNone, AState, TypeOrnaFontRatio::rNormal);
    r.FSuperposition = ASuperposition;
    r.FSupVAlign = ASupVAlign;
    r.SuperposClr = ASuperposClr;
    return r;
}

TypeInfoChar TypeInfoChar::CreateFullSupText(TypeCodeChar ACodeChar, const QString& ASuperpositionText,
                                             TVerticalAlignment ASupVAlign, TypeOrnaFontColor ASuperposClr,
                                             TypeOrnaFontState AState)
{
    // FSuperposition stays fsNone, so the overlay is carried by the text alone.
    TypeInfoChar r = CreateBasic(ACodeChar, clNone, AState, TypeOrnaFontRatio::rNormal);
    r.FSuperpositionText = ASuperpositionText;
    r.FSupVAlign = ASupVAlign;
    r.SuperposClr = ASuperposClr;
    return r;
}

TypeInfoChar TypeInfoChar::Empty()
{
    // Differs from Reset, which goes back to the field defaults: black font and background and
    // rGrand, against clNone for both colours and rNormal here. Neither is Initialized.
    return CreateBasic(0, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
}

bool TypeInfoChar::UpdateSuperposition(TypeOrnaFontSuperposition ASuperposition, TypeOrnaFontColor ASuperposClr,
                                       TVerticalAlignment ASupVAlign)
{
    // fcNone means no colour request, so it never counts as a change. With a red fsLock at the
    // top, asking for fsLock, fcNone, top returns false, while fcGreen returns true and replaces
    // the red.
    const bool change = ASuperposition != FSuperposition || ASupVAlign != FSupVAlign
        || (ASuperposClr != TypeOrnaFontColor::fcNone && ASuperposClr != SuperposClr);
    if (change) {
        FSuperposition = ASuperposition;
        FSupVAlign = ASupVAlign;
        if (ASuperposClr != TypeOrnaFontColor::fcNone)
            SuperposClr = ASuperposClr;
    }
    return change;
}

void TypeInfoChar::Reset()
{
    *this = TypeInfoChar();
}

bool TypeInfoChar::Initialized() const
{
    return FCodeChar != 0 || !FOrnaString.isEmpty();
}

QString TypeInfoChar::CharsString() const
{
    // FOrnaString wins over FCodeChar. When both are unset the result is one null character, not
    // an empty string, so emptiness must be tested with Initialized.
    return FOrnaString.isEmpty() ? QString(QChar(FCodeChar)) : FOrnaString;
}

bool operator==(const TypeInfoChar& A, const TypeInfoChar& B)
{
    return A.FCodeChar == B.FCodeChar && A.FSuperposition == B.FSuperposition && A.FSupVAlign == B.FSupVAlign
        && A.FSuperpositionText == B.FSuperpositionText && A.FOrnaString == B.FOrnaString
        && A.FontColor == B.FontColor && A.SuperposClr == B.SuperposClr && A.PictoState == B.PictoState;
}

bool TypeInfoChar::AUneSuperposition() const
{
    // The overlay kind alone is not enough: fsMail with fcNone gives false, since its row imposes
    // nothing. fsLock and fsPastille are named because their default red is not in the table.
    return SuperposClr != TypeOrnaFontColor::fcNone
        || CouleurSuperpositionImposee(FSuperposition) != TypeOrnaFontColor::fcNone
        || FSuperposition == TypeOrnaFontSuperposition::fsLock || FSuperposition == TypeOrnaFontSuperposition::fsPastille;
}

namespace {

// An overlay read from outside (an HTML attribute) may be out of range: no overlay then.
const TCodeSuperposition& LigneSuperposition(TypeOrnaFontSuperposition ASuperposition)
{
    const size_t i = size_t(ASuperposition);
    // Row 0 is fsNone, with glyph code 0. A value of 200, past the 56 rows, therefore reads row 0
    // instead of memory beyond the array.
    return CodesSuperposition[i < CodesSuperposition.size() ? i : 0];
}

} // namespace

TypeOrnaFontColor CouleurSuperpositionImposee(TypeOrnaFontSuperposition ASuperposition)
{
    return LigneSuperposition(ASuperposition).CouleurImposee;
}

bool SuperpositionRougeParDefaut(TypeOrnaFontSuperposition ASuperposition)
{
    return ASuperposition == TypeOrnaFontSuperposition::fsLock || ASuperposition == TypeOrnaFontSuperposition::fsPastille;
}

TColor CouleurGlypheSelonEtat(TypeOrnaFontColor ACouleur, TypeOrnaFontState AEtat)
{
    // Disabled is tested first, so it overrides the requested colour, even red or green.
    if (AEtat == TypeOrnaFontState::efsDisabled)
        return CouleurGlyphe(false);
    const bool enfonce = AEtat == TypeOrnaFontState::efsDown;
    switch (ACouleur) {
    case TypeOrnaFontColor::fcRed: return CouleurRouge(enfonce);
    case TypeOrnaFontColor::fcGreen: return CouleurVerte(enfonce);
    case TypeOrnaFontColor::fcBlue: return CouleurBleue(enfonce);
    case TypeOrnaFontColor::fcLightBlue: return CouleurBleueClaire(enfonce);
    case TypeOrnaFontColor::fcOrange: return CouleurOrange(enfonce);
    case TypeOrnaFontColor::fcGrayed: return CouleurGlypheGrisee(enfonce);
    case TypeOrnaFontColor::fcNone:
    case TypeOrnaFontColor::fcBaseColor: break;
    }
    // No colour of its own: a pressed glyph takes white in light mode and black in dark mode, and
    // otherwise the active glyph colour.
    return enfonce ? CouleurBlancheOuNoire() : CouleurGlyphe(true);
}

TProprietesSuperposition ProprietesSuperposition(const TCanvas& ACanvas, TypeOrnaFontSuperposition ASuperposition,
                                                 TypeOrnaFontColor ACouleur, TypeOrnaFontState AEtat)
{
    const TCodeSuperposition& ligne = LigneSuperposition(ASuperposition);
    TProprietesSuperposition r;
    r.Code = ligne.Code;
    r.Fond = ligne.Fond;
    // fcBaseColor is settled before the row is consulted, so it also passes over an imposed
    // colour: fsDelete then takes the canvas font colour instead of red. Disabled still gives the
    // inactive glyph colour.
    if (ACouleur == TypeOrnaFontColor::fcBaseColor) {
        r.Couleur = AEtat == TypeOrnaFontState::efsDisabled ? CouleurGlyphe(false) : ACanvas.Font.Color;
        return r;
    }
    // From here the imposed colour comes first, then the requested one, then the default red.
    // fsDelete asked in blue is red, fsLock asked in blue is blue, fsLock without a colour is red,
    // and fsMail without one gets the plain glyph colour.
    TypeOrnaFontColor couleur = ligne.CouleurImposee;
    if (couleur == TypeOrnaFontColor::fcNone)
        couleur = ACouleur;
    if (couleur == TypeOrnaFontColor::fcNone && SuperpositionRougeParDefaut(ASuperposition))
        couleur = TypeOrnaFontColor::fcRed;
    r.Couleur = CouleurGlypheSelonEtat(couleur, AEtat);
    return r;
}
