/*
 * Builds a list column's state and gives neutral answers to the grid's questions, so a descendant
 * overrides just what it shows. Each public constructor first delegates to the private one, which
 * sets shared defaults through Initialiser, then stores its own arguments over them. The default
 * width comes from pixels at 96 DPI, a number of characters or a sample text; SetNombreDefaultChar
 * can later switch a column to the character count. SetFixed and SetIsListBreaker each switch off
 * a second flag that they do not switch back on.
 */
#include "CommunProduits/Affichage/listsupport/AbstractInfoColonneBase.h"

TAbstractInfoColonneBase::TAbstractInfoColonneBase()
{
    Initialiser();
    Autorisee = true;
    FEditable = true;
}

TAbstractInfoColonneBase::TAbstractInfoColonneBase(const QString& ANom, const QString& ATitreCourt,
                                                   const QString& ATitreLong, int32_t ALargeur,
                                                   const QString& ADefaultHintCelluleTitre, bool AToujoursVisible,
                                                   TGraphic* AImage)
    : TAbstractInfoColonneBase()
{
    Nom = ANom;
    AffecterTitres(ATitreCourt, ATitreLong);
    Largeur = ALargeur;
    FLargeurDefautDPI96 = ALargeur;
    FDefaultHintCelluleTitre = ADefaultHintCelluleTitre;
    ToujoursVisible = AToujoursVisible;
    FImage = AImage;
}

TAbstractInfoColonneBase::TAbstractInfoColonneBase(const QString& ANom, const QString& ATitreCourt,
                                                   const QString& ATitreLong, const QString& ADefaultHintCelluleTitre,
                                                   int32_t ANombreDefaultChar, bool AToujoursVisible, TGraphic* AImage)
    : TAbstractInfoColonneBase()
{
    Nom = ANom;
    AffecterTitres(ATitreCourt, ATitreLong);
    FDefaultHintCelluleTitre = ADefaultHintCelluleTitre;
    // Stored directly and not through SetNombreDefaultChar: during construction
    // GetLargeurDefaultAuDPI would reach this class's version, which gives 0. Largeur therefore
    // leaves this constructor at 0.
    FNombreDefaultChar = ANombreDefaultChar;   // the grid turns it into pixels
    ToujoursVisible = AToujoursVisible;
    FImage = AImage;
}

TAbstractInfoColonneBase::TAbstractInfoColonneBase(const QString& ANom, const QString& ATitreCourt,
                                                   const QString& ATitreLong, const QString& AChaineLargeurInitialeUC,
                                                   const QString& ADefaultHintCelluleTitre, bool AToujoursVisible,
                                                   TGraphic* AImage)
    : TAbstractInfoColonneBase()
{
    Nom = ANom;
    AffecterTitres(ATitreCourt, ATitreLong);
    ChaineLargeurInitialeUC = AChaineLargeurInitialeUC;
    FDefaultHintCelluleTitre = ADefaultHintCelluleTitre;
    ToujoursVisible = AToujoursVisible;
    FImage = AImage;
}

TAbstractInfoColonneBase::TAbstractInfoColonneBase(const QString& ANom, int32_t ALargeur,
                                                   const QString& ADefaultHintCelluleTitre)
    : TAbstractInfoColonneBase()
{
    Nom = ANom;
    Largeur = ALargeur;
    FLargeurDefautDPI96 = ALargeur;
    FDefaultHintCelluleTitre = ADefaultHintCelluleTitre;
}

TAbstractInfoColonneBase::~TAbstractInfoColonneBase() = default;

// Each title falls back on the other. The parameters are tested rather than the fields, so the
// first assignment cannot affect the second. With "" and "Nom complet" both titles become "Nom
// complet"; two empty titles stay empty.
void TAbstractInfoColonneBase::AffecterTitres(const QString& ATitreCourt, const QString& ATitreLong)
{
    TitreCourt = ATitreCourt.isEmpty() ? ATitreLong : ATitreCourt;
    TitreLong = ATitreLong.isEmpty() ? ATitreCourt : ATitreLong;
}

// A second call puts these values back over later changes: DrawTitleLine, for one, returns to true
// even on a column marked as a list breaker. Widths, titles and the editable and fixed flags are
// left as they are.
void TAbstractInfoColonneBase::Initialiser()
{
    NombreMinChar = 3;
    NombreMaxChar = 100;
    Borders = TColonneBorders{TColonneBorder::cbLeft, TColonneBorder::cbRight};
    DrawLines = true;
    DrawTitleLine = true;
    FTitrePicTxtPosition = TPicTextPosition::ptpRightPicCenterTxt;
    FOrnaFont.Reset();
}

TCanvas* TAbstractInfoColonneBase::GetCanvasExport() { return nullptr; }
bool TAbstractInfoColonneBase::GetEditable() { return FEditable; }

void TAbstractInfoColonneBase::SetFixed(bool AValue)
{
    FFixed = AValue;
    if (AValue) ToujoursVisible = false;
}

// A class that keeps this version gets a Largeur of 0 from SetNombreDefaultChar with a positive
// count, unless the width was read from the saved settings.
int32_t TAbstractInfoColonneBase::GetLargeurDefaultAuDPI() { return 0; }
bool TAbstractInfoColonneBase::EstAvantNiveauCumul(int32_t, const TypeInfoCumul&) { return false; }
bool TAbstractInfoColonneBase::EstColonneNiveauCumul(int32_t, const TypeInfoCumul&) { return false; }
void TAbstractInfoColonneBase::RecupererObjets(const THashMap<TClass, TObject*>&) {}
QString TAbstractInfoColonneBase::HintCelluleTitre() { return FDefaultHintCelluleTitre; }
bool TAbstractInfoColonneBase::GetInfosCell(uint32_t, TListOkTDrawState&, TypeInfosCell&) { return false; }
void TAbstractInfoColonneBase::DessinerCellule(int32_t, int32_t, TRect&, TListOkTDrawState) {}
void TAbstractInfoColonneBase::DessinerCumulPersonnalise(uint32_t, const TRect&, const TRect&, TListOkTDrawState,
                                                         const TypeInfoCumul&)
{
}
bool TAbstractInfoColonneBase::CompleterInfosCumul(uint32_t, TypeInfoCumul&, TypeInfosCell&) { return true; }

void TAbstractInfoColonneBase::DessinerCelluleOverlay(int32_t, int32_t, const TRect&, TCanvas*, bool, bool& ARefresh)
{
    ARefresh = false;
}

void TAbstractInfoColonneBase::DessinerCelluleTitre(int32_t, int32_t, TRect&, TListOkTDrawState) {}
void TAbstractInfoColonneBase::DessinerCelluleCreation(int32_t, int32_t, TRect&, TListOkTDrawState) {}
void TAbstractInfoColonneBase::AppliquerProcedureEdition(int32_t, int32_t, TypeToucheDeValidation&, bool&) {}
// Goes through the virtual GetEditable, so a descendant that overrides that one changes this
// answer too.
bool TAbstractInfoColonneBase::EditableAvecProcedureEdition() { return GetEditable(); }
TypeActionEdition TAbstractInfoColonneBase::GetActionEdition(uint32_t, int32_t) { return TypeActionEdition::aeDblClick; }
void TAbstractInfoColonneBase::DessinerFixedBottomRowTitre(int32_t, int32_t, const TRect&, TListOkTDrawState) {}
void TAbstractInfoColonneBase::DessinerFixedBottomRow(int32_t, int32_t, const TRect&, TListOkTDrawState) {}
void TAbstractInfoColonneBase::DoubleClickFixedBottomRow(int32_t, int32_t) {}
QString TAbstractInfoColonneBase::HintFixedBottomRow(int32_t) { return {}; }
TCursor TAbstractInfoColonneBase::GetFixedBottomCursor(int32_t, int32_t, int32_t, int32_t) { return crDefault; }
void TAbstractInfoColonneBase::DessinerFixedRightColTitre(int32_t, int32_t, const TRect&, TListOkTDrawState) {}
void TAbstractInfoColonneBase::DessinerFixedRightCol(int32_t, int32_t, const TRect&, TListOkTDrawState) {}
void TAbstractInfoColonneBase::DoubleClickFixedRightCol(int32_t, int32_t) {}
QString TAbstractInfoColonneBase::HintFixedRightCol(int32_t) { return {}; }
TCursor TAbstractInfoColonneBase::GetFixedRightCursor(int32_t, int32_t, int32_t, int32_t) { return crDefault; }

void TAbstractInfoColonneBase::SetIsListBreaker(bool AValue)
{
    FIsListBreaker = AValue;
    if (AValue) DrawTitleLine = false;
}

// A count of zero or less is recorded but leaves the other width sources in force. A positive
// count clears the 96 DPI default and the sample text, so neither competes with it; ChaineTypeCol
// is not touched.
void TAbstractInfoColonneBase::SetNombreDefaultChar(int32_t AValue)
{
    FNombreDefaultChar = AValue;
    if (AValue <= 0) return;
    FLargeurDefautDPI96 = 0;
    ChaineLargeurInitialeUC.clear();
    if (!FLargeurLuePersistance) Largeur = GetLargeurDefaultAuDPI();
}

bool TAbstractInfoColonneBase::GetNiveauxStat(int32_t AIndex, int32_t& AMin, int32_t& AMax) const
{
    AMin = -1;
    AMax = -1;
    // A negative index starts at the first descriptor; one at or past the end skips the loop and
    // leaves both results at -1.
    const qsizetype debut = std::max<qsizetype>(AIndex, 0);
    for (qsizetype i = debut; i < FStatInfosCell.size(); ++i) {
        const int32_t n = FStatInfosCell[i].Level;
        // The first level seen seeds both bounds, or the initial -1 would stay the minimum. Levels
        // 2, 0, 3, 1 from index 2 seed both with 3, then 1 lowers AMin: the result is 1 and 3.
        if (i == debut || n < AMin) AMin = n;
        if (i == debut || n > AMax) AMax = n;
    }
    // AMin is still -1 when nothing was seen; this reading relies on levels of zero or more.
    return AMin >= 0;
}
