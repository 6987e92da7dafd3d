#include "CommunProduits/Affichage/drawing/InfoChar.h"

TypeInfoChar TypeInfoChar::CreateBasic(TypeCodeChar ACodeChar, TColor AColor, TypeOrnaFontState AState,
                                       TypeOrnaFontRatio ARatio)
{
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
    TypeInfoChar r = CreateBasic(ACodeChar, clNone, AState, TypeOrnaFontRatio::rNormal);
    r.FSuperpositionText = ASuperpositionText;
    r.FSupVAlign = ASupVAlign;
    r.SuperposClr = ASuperposClr;
    return r;
}

TypeInfoChar TypeInfoChar::Empty()
{
    return CreateBasic(0, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
}

bool TypeInfoChar::UpdateSuperposition(TypeOrnaFontSuperposition ASuperposition, TypeOrnaFontColor ASuperposClr,
                                       TVerticalAlignment ASupVAlign)
{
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
    return FOrnaString.isEmpty() ? QString(QChar(FCodeChar)) : FOrnaString;
}

bool operator==(const TypeInfoChar& A, const TypeInfoChar& B)
{
    return A.FCodeChar == B.FCodeChar && A.FSuperposition == B.FSuperposition && A.FSupVAlign == B.FSupVAlign
        && A.FSuperpositionText == B.FSuperpositionText && A.FOrnaString == B.FOrnaString
        && A.FontColor == B.FontColor && A.SuperposClr == B.SuperposClr && A.PictoState == B.PictoState;
}
