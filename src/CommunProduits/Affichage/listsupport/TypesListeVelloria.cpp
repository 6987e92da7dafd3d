/*
 * Builds the description of a list cell and turns it into text. The creators fill a TypeInfosCell
 * for one FDrawCell kind, and that kind later decides which fields ToString, ConvertToStat and
 * some setters use. CreateDepuisTexte works out the kind from a plain text and ends in the same
 * creators. ToString joins the main text with the texts of the left, centre and right elements and
 * keeps the result per caller, so the content should be complete before its first call.
 * TypeInfoCumul holds a row's level among the group levels and tells whether it can be unfolded.
 */
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "CommunProduits/Affichage/listsupport/LectureValeurs.h"
#include "core/Format.h"
#include "serialisation/datetime/Duree.h"
#include "core/text/UtilitairesChaines.h"

#include <cmath>
#include <memory>
#include <type_traits>

namespace {

using enum TypeDrawCell;

// Step 3 of the export text: the texts of one element array, for the statistics and CSV only.
QString TexteElement(const TElementInfo& AElement, TypeInfoCellExport AType)
{
    using enum TElementInfoKind;
    // The caller decides what stands for an element: the statistics take its characters, hint or
    // resource name, the CSV its comment or hint. Another caller gets an empty text, so elements
    // add nothing to what ToHint returns.
    if (AType == TypeInfoCellExport::iceStat) {
        switch (AElement.FKind) {
        case pkOrna:
        case pkShapeEF: return QLatin1Char(' ') + AElement.FInfoChar.CharsString();
        case pkShapeTxt: return QLatin1Char(' ') + AElement.FInfoShape.FHint;
        case pkPng: return QLatin1Char(' ') + AElement.FText;
        default: return {};
        }
    }
    if (AType == TypeInfoCellExport::iceCsv) {
        switch (AElement.FKind) {
        case pkOrna:
        case pkShapeEF: return QLatin1Char(' ') + AElement.FInfoChar.HintCommentaire;
        case pkShapeTxt: {
            QString r;
            if (!AElement.FInfoShape.FText.isEmpty()) r += QStringLiteral(" [") + AElement.FInfoShape.FText + QLatin1Char(']');
            if (!AElement.FInfoShape.FHint.isEmpty()) r += QLatin1Char(' ') + AElement.FInfoShape.FHint;
            return r;
        }
        case pkPng: return AElement.FHint;
        default: return {};
        }
    }
    return {};
}

QString TexteElements(const TElementInfos& AElements, TypeInfoCellExport AType)
{
    QString r;
    for (const TElementInfo& e : AElements) r += TexteElement(e, AType);
    return r;
}

// Works in two passes: a precision of 2 first makes the pattern "%.2f", which then formats the
// value.
QString NombreAvecDecimales(double AValeur, int32_t APrecision)
{
    return Format(Format(QStringLiteral("%%.%df"), APrecision), AValeur);
}

QString TexteCoche(TypeCocheSelec ACoche)
{
    using enum TypeCocheSelec;
    switch (ACoche) {
    case csCocheVerteAvecCadre:
    case csCocheVerteInactiveAvecCadre: return QStringLiteral("[X]");
    case csCocheGriseAvecCadre:
    case csCocheGriseInactiveAvecCadre: return QStringLiteral("[/]");
    default: return QStringLiteral(" ");
    }
}


// "a/b" then whatever follows the character after b's digits.
bool LireFraction(const QString& ATexte, double& AValeur, QString& AReste)
{
    if (ATexte.isEmpty() || !(EstChiffre(ATexte[0]) || ATexte[0] == QLatin1Char('-'))) return false;
    const qsizetype a = ATexte.indexOf(QLatin1Char('/'));   // 0-based
    if (a < 1 || a >= ATexte.size() - 1) return false;
    if (!EstChiffre(ATexte[a - 1]) || !EstChiffre(ATexte[a + 1])) return false;
    int32_t numerateur = 0;
    if (!TryStrToInt(QStringView(ATexte).left(a), numerateur)) return false;
    qsizetype fin = a + 1;
    while (fin < ATexte.size() && EstChiffre(ATexte[fin])) ++fin;
    int32_t denominateur = 0;
    if (!TryStrToInt(QStringView(ATexte).mid(a + 1, fin - a - 1), denominateur) || denominateur == 0) return false;
    AValeur = double(numerateur) / double(denominateur);
    // The character right after the denominator is skipped as a separator: "3/4 kg" gives fin = 3,
    // so the value is 0.75 and the rest starts at index 4, "kg". Nothing is left when the text
    // ends there.
    AReste = fin + 1 < ATexte.size() ? ATexte.mid(fin + 1) : QString();
    return true;
}

} // namespace

QString MinusculesSansAccents(const QString& ATexte)
{
    // Plain ASCII has no accents: only its capitals change, in one pass (a typed search
    // normalises every row of its column).
    const char16_t* d = reinterpret_cast<const char16_t*>(ATexte.utf16());
    const qsizetype n = ATexte.size();
    if (n == 0) return {};
    qsizetype premiereMajuscule = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (c >= 0x80) {
            // The French locale has no casing of its own: the Unicode default mapping is its casing.
            return SupprimerAccents(ATexte.toLower());
        }
        // The scan goes on after the first capital, since one character from 0x80 up anywhere
        // sends the whole text to the Unicode path.
        if (premiereMajuscule < 0 && c >= u'A' && c <= u'Z') premiereMajuscule = i;
    }
    if (premiereMajuscule < 0) return ATexte;
    QString r(ATexte);
    // The non-const data() detaches r from ATexte, so writing through e leaves the caller's string
    // as it was. The characters before the first capital need no change.
    char16_t* e = reinterpret_cast<char16_t*>(r.data());
    for (qsizetype i = premiereMajuscule; i < n; ++i)
        if (e[i] >= u'A' && e[i] <= u'Z') e[i] = char16_t(e[i] + (u'a' - u'A'));
    return r;
}

QString TexteStatDrawControl(const TEtatStatDrawControl& AEtat)
{
    using G = TEtatStatDrawControl::Genre;
    switch (AEtat.FGenre) {
    case G::GroupeBoutons: {
        QString r;
        for (const QString& c : AEtat.FTextes) r += Format(QStringLiteral("[%s]"), c);
        return r;
    }
    // The filled square stands for the unchecked box, unlike the radio button.
    case G::CaseACocher: return AEtat.FCoche ? QStringLiteral("\u25A1") : QStringLiteral("\u25A0");
    case G::BoutonRadio: return AEtat.FCoche ? QStringLiteral("\u25CF") : QStringLiteral("\u25CB");
    case G::ListeDeroulante:
    case G::Interrupteur: return AEtat.FTextes.value(0);
    default: return {};
    }
}

// ---- TElementInfo ------------------------------------------------------------------------------

TElementInfo TElementInfo::CreatePng(const QString& AResName, const QString& AHint, TVerticalAlignment AVAlign)
{
    TElementInfo r;
    r.FKind = TElementInfoKind::pkPng;
    r.FText = AResName;
    r.FHint = AHint;
    r.FVAlign = AVAlign;
    r.FInfoChar.Reset();
    return r;
}

TElementInfo TElementInfo::CreateOrnaFont(const TypeInfoChar& AInfoChar, TVerticalAlignment AVAlign)
{
    TElementInfo r;
    r.FKind = TElementInfoKind::pkOrna;
    r.FInfoChar = AInfoChar;
    r.FVAlign = AVAlign;
    return r;
}

void TElementInfo::SetInfoChar(const TypeInfoChar& AInfoChar)
{
    if (FKind == TElementInfoKind::pkOrna || FKind == TElementInfoKind::pkShapeEF) FInfoChar = AInfoChar;
}

// ---- TypeInfosCell creators -----------------------------------------------------------------------

TypeInfosCell& TypeInfosCell::operator=(TypeInfosCell&& AAutre) noexcept
{
    // Assignment destroys the cell, then rebuilds it from AAutre with the move constructor. Moving
    // a cell onto itself must be stopped first, or its content would be gone before it was read.
    // An exception in between would end the program, as the operator is noexcept.
    if (this != &AAutre) {
        std::destroy_at(this);
        std::construct_at(this, std::move(AAutre));
    }
    return *this;
}

TypeInfosCell TypeInfosCell::DefaultInfoCell(const TRect& ARect, const TPoint& APos)
{
    TypeInfosCell r;
    r.FCellRect = ARect;
    r.FCellPos = APos;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

void TypeInfosCell::RemettreParDefaut(const TRect& ARect, const TPoint& APos)
{
    // The cell is reset in place, to the state DefaultInfoCell returns. Between the two calls no
    // object is alive here, so a constructor that threw would leave the owner destroying a dead
    // cell; the assertion rules that out at compile time.
    static_assert(std::is_nothrow_default_constructible_v<TypeInfosCell>);
    std::destroy_at(this);
    std::construct_at(this);
    FCellRect = ARect;
    FCellPos = APos;
    FVAlign = TVerticalAlignment::taVerticalCenter;
}

TypeInfosCell TypeInfosCell::CreateStd(const QString& ATexte, TAlignment ATxtAlign, const QString& AHint)
{
    TypeInfosCell r;
    r.FDrawCell = dwTexte;
    r.FTexte = ATexte;
    r.FHint = AHint;
    r.FTxtHAlign = ATxtAlign;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

TypeInfosCell TypeInfosCell::CreateNombre(double AValue, int32_t APrecision)
{
    TypeInfosCell r;
    r.FDrawCell = dwNombre;
    r.FValue = AValue;
    r.FPrecision = APrecision;
    r.FTxtHAlign = TAlignment::taRightJustify;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

TypeInfosCell TypeInfosCell::CreateDate(double ADate, TypeDateTimeFormat AFormat)
{
    TypeInfosCell r;
    r.FDrawCell = dwDate;
    r.FValue = ADate;
    r.FDateFormat = AFormat;
    r.FTxtHAlign = TAlignment::taCenter;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

TypeInfosCell TypeInfosCell::CreateTime(double ATime)
{
    TypeInfosCell r;
    r.FDrawCell = dwTime;
    r.FValue = ATime;
    r.FTxtHAlign = TAlignment::taRightJustify;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

TypeInfosCell TypeInfosCell::CreateDuree(double ADuree, const RefPtr<IOutilDureeCP>& AIOutilDuree)
{
    TypeInfosCell r;
    r.FDrawCell = dwDuree;
    r.FValue = ADuree;
    r.FIOutilDuree = AIOutilDuree;
    r.FTxtHAlign = TAlignment::taRightJustify;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

TypeInfosCell TypeInfosCell::CreateDureeAvecFormat(double ADuree, const RefPtr<IOutilDureeCP>& AIOutilDuree,
                                                   TypeFormatDureeEnChaine AFormat)
{
    TypeInfosCell r = CreateDuree(ADuree, AIOutilDuree);
    r.FFormatDuree = AFormat;
    // This flag makes ToString ask the tool for DureeEnChaineAffichage instead of DureeEnChaine;
    // without a tool it has no effect there.
    r.FAvecFormatDuree = true;
    return r;
}

TypeInfosCell TypeInfosCell::CreateImage(const QString& ANomRessource, TAlignment APicHAlign, const QString& AHint,
                                         TVerticalAlignment APicVAlign, const QString& ATexte, TAlignment ATxtHAlign)
{
    TypeInfosCell r;
    r.FDrawCell = dwImage;
    r.FTexte = ATexte;
    r.FNomRes = ANomRessource;
    r.FSingleElementInfo = TElementInfo::CreatePng(ANomRessource, AHint, APicVAlign);
    r.FSinglePicHAlign = APicHAlign;
    r.FTxtHAlign = ATxtHAlign;
    r.FVAlign = APicVAlign;
    return r;
}

TypeInfosCell TypeInfosCell::CreateOrnaFontInfos(const TypeInfoChar& AInfoChar, TAlignment APicHAlign,
                                                 TVerticalAlignment APicVAlign, const QString& ATexte,
                                                 TAlignment ATxtHAlign)
{
    TypeInfosCell r;
    r.FDrawCell = dwOrnaFont;
    r.FTexte = ATexte;
    r.FSingleElementInfo = TElementInfo::CreateOrnaFont(AInfoChar, APicVAlign);
    r.FSinglePicHAlign = APicHAlign;
    r.FTxtHAlign = ATxtHAlign;
    r.FVAlign = APicVAlign;
    return r;
}

TypeInfosCell TypeInfosCell::CreateHtmlStd(const QString& AHTML)
{
    TypeInfosCell r;
    r.FDrawCell = dwHtml;
    r.FTexte = AHTML;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

TypeInfosCell TypeInfosCell::CreateHtmlCache(THtmlDocument* ADoc)
{
    TypeInfosCell r;
    r.FDrawCell = dwHtml;
    // FTexte stays empty here; ToHint takes the HTML from the document first.
    r.FHtmlDoc = ADoc;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

TypeInfosCell TypeInfosCell::CreateTotal(const QString& ATotal, TypeTotalStyle AStyle)
{
    TypeInfosCell r;
    r.FDrawCell = dwTotal;
    r.FTexte = ATotal;
    r.FTotalStyle = AStyle;
    r.FFontColor = CouleurAucune;
    r.FFontStyle = TFontStyles{TFontStyle::fsBold};
    r.FTxtHAlign = TAlignment::taRightJustify;
    r.FVAlign = TVerticalAlignment::taVerticalCenter;
    return r;
}

// Makes a number cell with a unit, which keeps its value and precision. ToString shows AOrigin;
// only when that is empty does it build the text, so 3 with precision 0 and suffix "kg" gives "3
// kg".
TypeInfosCell TypeInfosCell::CreateValTexte(double AValue, const QString& ASuffix, const QString& AOrigin,
                                            int32_t APrecision)
{
    TypeInfosCell r = CreateNombre(AValue, APrecision);
    r.FDrawCell = dwValTexte;
    r.FSuffix = ASuffix;
    r.FTexte = AOrigin;
    return r;
}

// Tries the readings in a fixed order and takes the first that fits; a text that none fits stays
// the left-aligned text cell r. An empty text returns a default cell at once, which also makes
// reading ATexte[0] valid.
TypeInfosCell TypeInfosCell::CreateDepuisTexte(const QString& ATexte)
{
    if (ATexte.isEmpty()) return {};
    TypeInfosCell r = CreateStd(ATexte, TAlignment::taLeftJustify, QString());
    if (!(EstChiffre(ATexte[0]) || ATexte[0] == QLatin1Char('-'))) return r;

    const QChar decimal = FormatSettings().DecimalSeparator;
    double valeur = 0;
    QString reste;
    // 1. A number: as many decimals as were typed when it has a fraction.
    if (LireNombre(ATexte, decimal, valeur)) {
        int32_t decimales = 0;
        // Decimals count only for a value with a fraction. With a comma as separator, "12,50" has
        // p = 2 and size 5, hence 5 - 2 - 1 = 2 decimals, while "12,00" is whole and gets 0. Two
        // is the fallback when the separator is not found.
        if (valeur != std::trunc(valeur)) {
            const qsizetype p = ATexte.indexOf(decimal);
            decimales = p < 0 ? 2 : int32_t(ATexte.size() - p - 1);
        }
        return CreateNombre(valeur, decimales);
    }
    // 2. A fraction, with what follows it as the unit.
    if (LireFraction(ATexte, valeur, reste)) return CreateValTexte(valeur, reste, ATexte, 2);
    // 3. A date, 4. a time of day.
    if (LireDate(ATexte, valeur)) return CreateDate(valeur, TypeDateTimeFormat{TypeDateTimeFormatElement::dfAnnee4Digits});
    if (LireHeure(ATexte, valeur)) return CreateTime(valeur);

    // 5. A number followed by a unit, hours and minutes, or a number with another separator.
    // Positions below are 1-based, as the rule counts them.
    QString s = ATexte;
    // The positions count in s, without thousand separators; ATexte still goes to CreateValTexte
    // as the origin, so such a cell shows the text as given.
    s.remove(FormatSettings().ThousandSeparator);
    const qsizetype n = s.size();
    qsizetype p = 0, e = 0;
    // p becomes the first character that is not a digit and e the second. The scan starts at 2
    // because the first character is already known to be a digit or a minus.
    for (qsizetype i = 2; i <= n; ++i) {
        if (EstChiffre(s[i - 1])) continue;
        if (p == 0) p = i;
        else { e = i; break; }
    }
    if (p == 0) return r;
    if (e == 0) e = n;
    // A single non-digit at the very end is the unit: "12%" has p = n = 3, so 12 is read from the
    // two characters before it and "%" becomes the suffix.
    if (p == n) {
        if (LireNombre(QStringView(s).left(p - 1), decimal, valeur))
            return CreateValTexte(valeur, QString(s[p - 1]), ATexte, 0);
        return r;
    }
    int32_t h = 0, m = 0;
    // Both sides of the separator must be integers; p is 1-based, so mid(p) starts just after it.
    // With "h" as separator, "30h15" gives 30 / 24 + 15 / 1440, about 1.2604 days, and 30 and 15
    // are kept as prefix and suffix.
    if (s[p - 1] == SeparateurHeureLocale() && TryStrToInt(QStringView(s).left(p - 1), h) &&
        TryStrToInt(QStringView(s).mid(p), m)) {
        TypeInfosCell d = CreateDuree(h / 24.0 + m / 1440.0, nullptr);
        d.FPrefix = QString::number(h);
        d.FSuffix = QString::number(m);
        return d;
    }
    // The first non-digit now serves as decimal separator, whatever the locale says: "12.50" has p
    // = 3 and e = n = 5, so e - p = 2 decimals. When e marks a second non-digit, that character is
    // no decimal, hence the further - 1, and what follows it is the unit.
    if (LireNombre(QStringView(s).left(e), s[p - 1], valeur)) {
        if (e == n) return CreateNombre(valeur, int32_t(e - p));
        return CreateValTexte(valeur, s.mid(e).trimmed(), ATexte, int32_t(e - p - 1));
    }
    return r;
}

// ---- TypeInfosCell operations ------------------------------------------------------------------

void TypeInfosCell::DefaultsProps(const TRect& ARect, const TPoint& APos)
{
    FCellRect = ARect;
    FCellPos = APos;
}

void TypeInfosCell::AddElementsToCell(const TElementInfos& AElementInfos, TAlignment AHAlign)
{
    switch (AHAlign) {
    case TAlignment::taLeftJustify: FLeftElementInfos += AElementInfos; break;
    case TAlignment::taRightJustify: FRightElementInfos += AElementInfos; break;
    case TAlignment::taCenter: FCenterElementInfos += AElementInfos; break;
    }
    // A cell without a kind becomes dwCustom, for which the switch in ToString adds no main text;
    // a cell that has a kind keeps it and gets the elements besides.
    if (FDrawCell == dwDefault) FDrawCell = dwCustom;
}

void TypeInfosCell::SetSingleElementInfo(const TElementInfo& AElementInfo)
{
    if (FDrawCell == dwImage || FDrawCell == dwOrnaFont || FDrawCell == dwDrawCtrl) FSingleElementInfo = AElementInfo;
}

void TypeInfosCell::SetFontStyle(TFontStyles AStyle)
{
    if (FDrawCell == dwTel || FDrawCell == dwMail || FDrawCell == dwLink) return;
    FFontStyle = AStyle;
}

// Sets the look the statistics need, by kind. The text from ToString stays the same: FTxtHAlign
// matters there only for images, shapes and symbols, whose alignment the switch leaves alone.
void TypeInfosCell::ConvertToStat()
{
    FTotalStyle = TypeTotalStyle::tsDarkTotal;
    FVAlign = TVerticalAlignment::taVerticalCenter;
    Alterne = false;
    NonEditable = false;
    ColSpan = 0;
    switch (FDrawCell) {
    case dwNombre:
    case dwValTexte:
        FTxtHAlign = TAlignment::taRightJustify;
        FFontColor = 0;
        break;
    case dwDate:
    case dwTime:
    case dwDuree:
        FTxtHAlign = TAlignment::taLeftJustify;
        FFontColor = 0;
        break;
    case dwMail:
    case dwLink:
        // Written directly because SetFontStyle ignores mail and link cells.
        FFontStyle = TFontStyles{TFontStyle::fsUnderline};
        FFontColor = CouleurLienStat;
        FTxtHAlign = TAlignment::taLeftJustify;
        break;
    default: break;
    }
}

void TypeInfosCell::NormaliserTexte()
{
    FTexte = MinusculesSansAccents(FTexte);
}

QString TypeInfosCell::ToString(TypeInfoCellExport AType) const
{
    // Kept per caller: the statistics and the CSV export ask the same cell different texts.
    const int32_t k = int32_t(AType);
    // Bit k says FToString[k] is built, so an empty text is kept too. Once it is set, a field
    // changed later no longer alters the text for that caller.
    if (FToStringCalcule & (1u << k)) return FToString[k];

    QString principal;
    // A custom CSV text replaces the main text only; the elements' texts are still added around
    // it.
    if (AType == TypeInfoCellExport::iceCsv && !CustomExportCSV.isEmpty()) {
        principal = CustomExportCSV;
    } else {
        switch (FDrawCell) {
        case dwTexte:
        case dwMail:
        case dwLink: principal = FTexte; break;
        case dwNombre: principal = NombreAvecDecimales(FValue, FPrecision); break;
        case dwDate: if (FValue > 0) principal = FormaterDate(FValue, FDateFormat); break;
        case dwTime: principal = HeureEnTexte(FValue); break;
        case dwImage:
        case dwShapeTxt:
        case dwOrnaFont: {
            const QString element = TexteElement(FSingleElementInfo, AType);
            // The text comes first only when aligned left: for the statistics, "Paris" with the
            // resource "ville" gives "Paris ville", otherwise " villeParis".
            principal = FTxtHAlign == TAlignment::taLeftJustify ? FTexte + element : element + FTexte;
            break;
        }
        case dwHtml: if (AType == TypeInfoCellExport::iceCsv) principal = FTexte; break;
        case dwDuree:
            if (!FIOutilDuree) principal = DureeEnHeuresMinutes(FValue);
            else if (FAvecFormatDuree) principal = FIOutilDuree->DureeEnChaineAffichage(FValue);
            else principal = FIOutilDuree->DureeEnChaine(FValue);
            break;
        case dwCoche: if (AType == TypeInfoCellExport::iceStat) principal = TexteCoche(FTypeCoche); break;
        case dwValTexte:
            if (!FTexte.isEmpty()) principal = FTexte;
            else {
                principal = NombreAvecDecimales(FValue, FPrecision);
                if (!FSuffix.isEmpty()) principal += QLatin1Char(' ') + FSuffix;
            }
            break;
        case dwTel: principal = Format(QStringLiteral("(%s) %s"), FPrefix, FTexte); break;
        case dwDrawCtrl:
            if (AType == TypeInfoCellExport::iceStat && FSingleElementInfo.FDrawCtrl)
                principal = TexteStatDrawControl(FSingleElementInfo.FDrawCtrl->EtatStatistiques());
            break;
        default: break;
        }
    }
    // Most cells have no elements: their text is shared, not copied.
    if (FLeftElementInfos.isEmpty() && FCenterElementInfos.isEmpty() && FRightElementInfos.isEmpty())
        FToString[k] = principal;
    else
        FToString[k] = TexteElements(FLeftElementInfos, AType) + principal + TexteElements(FCenterElementInfos, AType) +
                       TexteElements(FRightElementInfos, AType);
    // The bit is set after the text is stored, so a build that throws is tried again at the next
    // call. The mask has 8 bits, so a caller value above 7 would never be marked as built.
    FToStringCalcule |= uint8_t(1u << k);
    return FToString[k];
}

QString TypeInfosCell::ToHint() const
{
    // HTML cells need this branch because ToString gives them an empty text for iceDefault. A
    // document, when there is one, wins over FTexte.
    if (FDrawCell == dwHtml) return MarquerChaineHTML(FHtmlDoc ? FHtmlDoc->HTMLString() : FTexte, 0);
    return ToString(TypeInfoCellExport::iceDefault);
}

// ---- TypeInfoCumul --------------------------------------------------------------------------------

TypeInfoCumul TypeInfoCumul::CreateLevel(bool AEstDeploye, int32_t ALevel, int32_t ALevelMax,
                                         TypeDessinCumul ADessinCumul)
{
    TypeInfoCumul r;
    r.DessinCumul = ADessinCumul;
    r.OptionsCumul = TypeOptionsCumul{TypeOptionCumul::ocDeployable};
    r.FEstDeploye = AEstDeploye;
    r.FLevel = ALevel;
    r.FLevelMax = ALevelMax;
    r.CustomColIndex = -1;
    r.AvecCouleurs = true;
    // Level 0 moves to 1 and the maximum rises to at least 2, so that the row can pass the FLevel
    // < FLevelMax test of EstDeployable: 0 of 1 becomes 1 of 2, 0 of 3 becomes 1 of 3. With a
    // maximum of 0 both stay 0 and the row cannot be unfolded.
    if (ALevel == 0 && ALevelMax > 0) {
        r.FLevel = 1;
        r.FLevelMax = std::max(ALevelMax, 2);
    }
    return r;
}

TypeInfoCumul TypeInfoCumul::CreateLigneSeule(bool AEstDeploye, TypeDessinCumul ADessinCumul)
{
    // A single row counts as level 1 of 2, the smallest pair from level 1 that can still be
    // unfolded.
    return CreateLevel(AEstDeploye, 1, 2, ADessinCumul);
}

bool TypeInfoCumul::EstDeployable() const
{
    // A row at the deepest level, where FLevel equals FLevelMax, cannot be unfolded, and neither
    // can a title, whatever its level.
    return OptionsCumul.Contient(TypeOptionCumul::ocDeployable) && DessinCumul != TypeDessinCumul::dcTitre &&
           FLevel < FLevelMax;
}
