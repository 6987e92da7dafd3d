#pragma once
// The root of every column of the lists. The grid keeps no cell: for each cell it asks the
// column how to draw it, its hint, how it is edited, and what the fixed bottom rows and fixed
// right columns show. This base fixes the column's identity, width rules, title picture and
// flags, and answers every question with nothing or a neutral value.
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"
#include "core/Object.h"
#include "core/containers/HashMap.h"

class TCanvas;
class TGraphic;
// The key that ended an input (the editors' enumeration).
enum class TypeToucheDeValidation : uint8_t;

VW_ENUM(TColonneBorder, uint8_t, cbLeft, cbRight);
using TColonneBorders = EnumSet<TColonneBorder>;

class TAbstractInfoColonneBase
{
public:
    // Titles, width in pixels at 96 DPI.
    TAbstractInfoColonneBase(const QString& ANom, const QString& ATitreCourt, const QString& ATitreLong,
                             int32_t ALargeur, const QString& ADefaultHintCelluleTitre, bool AToujoursVisible,
                             TGraphic* AImage);
    // Titles, default width in characters (the grid computes the pixels).
    TAbstractInfoColonneBase(const QString& ANom, const QString& ATitreCourt, const QString& ATitreLong,
                             const QString& ADefaultHintCelluleTitre, int32_t ANombreDefaultChar,
                             bool AToujoursVisible, TGraphic* AImage);
    // Titles, a sample text whose width gives the initial width.
    TAbstractInfoColonneBase(const QString& ANom, const QString& ATitreCourt, const QString& ATitreLong,
                             const QString& AChaineLargeurInitialeUC, const QString& ADefaultHintCelluleTitre,
                             bool AToujoursVisible, TGraphic* AImage);
    // Name only, no titles.
    TAbstractInfoColonneBase(const QString& ANom, int32_t ALargeur, const QString& ADefaultHintCelluleTitre);
    TAbstractInfoColonneBase(const TAbstractInfoColonneBase&) = delete;
    TAbstractInfoColonneBase& operator=(const TAbstractInfoColonneBase&) = delete;
    virtual ~TAbstractInfoColonneBase();

    // Called by the constructors, where a virtual call reaches this class's version: a
    // descendant that extends it calls its own from its constructor.
    virtual void Initialiser();
    virtual TCanvas* GetCanvasExport();
    virtual bool GetEditable();
    virtual void SetFixed(bool AValue);
    virtual int32_t GetLargeurDefaultAuDPI();
    virtual bool EstAvantNiveauCumul(int32_t ACol, const TypeInfoCumul& AInfosCumul);
    virtual bool EstColonneNiveauCumul(int32_t ACol, const TypeInfoCumul& AInfosCumul);
    virtual void RecupererObjets(const THashMap<TClass, TObject*>& AObjets);
    virtual QString HintCelluleTitre();
    // True: the grid draws the descriptor; False: the column draws the cell in DessinerCellule.
    virtual bool GetInfosCell(uint32_t ANumero, TListOkTDrawState& AState, TypeInfosCell& AInfosCell);
    // The text of a cell that GetInfosCell would describe as plain text alone (dwTexte, no
    // picture, no export text of its own, no span), for a column that can give it without a
    // descriptor: the copy and the searches read it so. False: the cell is described as usual.
    virtual bool GetTexteCell(uint32_t /*ANumero*/, QString& /*ATexte*/) { return false; }
    // The same text where it lies (a string of the record), for a reader that uses it at once
    // and asks nothing else meanwhile: no copy, whose count of users would be written to in every
    // row a search reads. False: GetTexteCell is asked.
    virtual bool GetVueTexteCell(uint32_t /*ANumero*/, QStringView& /*ATexte*/) { return false; }
    // The same for the copy, which also takes the cells whose exported text is the cell's own: a
    // check box's (empty) and, AHtml True, an HTML cell's HTML (dwHtml without a document), laid
    // out by the copy as the descriptor's would be. By default the plain text of GetTexteCell.
    virtual bool GetTexteExportCell(uint32_t ANumero, QString& ATexte, bool& AHtml)
    {
        AHtml = false;
        return GetTexteCell(ANumero, ATexte);
    }
    virtual void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState);
    // The kind of every cell of the column, when the column can promise one: each descriptor it
    // gives is then of that kind or blank, and the typed search describes only the rows it
    // reaches. dwDefault: the cells may differ and the search walks them all first.
    virtual TypeDrawCell GenreCellules() const { return TypeDrawCell::dwDefault; }
    virtual void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                           TListOkTDrawState AState, const TypeInfoCumul& AInfosCumul);
    virtual bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell& ASpecialiserCell);
    virtual void DessinerCelluleOverlay(int32_t ACol, int32_t ARow, const TRect& ARect, TCanvas* ACanvasOverlay,
                                        bool ASurLigneCreation, bool& ARefresh);
    virtual void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState);
    virtual void DessinerCelluleCreation(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState);
    virtual void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                           bool& AContinuerEdition);
    virtual bool EditableAvecProcedureEdition();
    virtual TypeActionEdition GetActionEdition(uint32_t ANumero, int32_t ARang);
    virtual void DessinerFixedBottomRowTitre(int32_t ACol, int32_t ARow, const TRect& ATitleRect,
                                             TListOkTDrawState AState);
    virtual void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ACellRect, TListOkTDrawState AState);
    virtual void DoubleClickFixedBottomRow(int32_t ACol, int32_t ARow);
    virtual QString HintFixedBottomRow(int32_t ARow);
    virtual TCursor GetFixedBottomCursor(int32_t AX, int32_t AY, int32_t ACol, int32_t ARow);
    virtual void DessinerFixedRightColTitre(int32_t ACol, int32_t ARow, const TRect& ATitleRect,
                                            TListOkTDrawState AState);
    virtual void DessinerFixedRightCol(int32_t ACol, int32_t ARow, const TRect& ACellRect, TListOkTDrawState AState);
    virtual void DoubleClickFixedRightCol(int32_t ACol, int32_t ARow);
    virtual QString HintFixedRightCol(int32_t ARow);
    virtual TCursor GetFixedRightCursor(int32_t AX, int32_t AY, int32_t ACol, int32_t ARow);

    bool Editable() { return GetEditable(); }
    void SetEditable(bool AValue) { FEditable = AValue; }
    bool Fixed() const { return FFixed; }
    const TRect& DisplayRect() const { return FRect; }
    void SetDisplayRect(const TRect& ARect) { FRect = ARect; }
    TGraphic* Image() const { return FImage; }
    void SetImage(TGraphic* AImage) { FImage = AImage; }
    const TypeInfoChar& OrnaFont() const { return FOrnaFont; }
    void SetOrnaFont(const TypeInfoChar& AOrnaFont) { FOrnaFont = AOrnaFont; }
    TPicTextPosition TitrePicTxtPosition() const { return FTitrePicTxtPosition; }
    void SetTitrePicTxtPosition(TPicTextPosition AValue) { FTitrePicTxtPosition = AValue; }
    bool IsListBreaker() const { return FIsListBreaker; }
    // True also turns the line under the title off; False restores nothing.
    void SetIsListBreaker(bool AValue);
    bool LargeurLuePersistance() const { return FLargeurLuePersistance; }
    // The width came from the user's saved settings; never lowered again.
    void SetLargeurLuePersistance() { FLargeurLuePersistance = true; }
    int32_t LargeurDefautDPI96() const { return FLargeurDefautDPI96; }
    const QString& DefaultHintCelluleTitre() const { return FDefaultHintCelluleTitre; }
    int32_t NombreDefaultChar() const { return FNombreDefaultChar; }
    void SetNombreDefaultChar(int32_t AValue);
    // Over the statistics descriptors from AIndex on: the smallest and largest level, -1 when
    // there are none; True when some were found.
    bool GetNiveauxStat(int32_t AIndex, int32_t& AMin, int32_t& AMax) const;

    int32_t                 NombreMinChar = 0;
    int32_t                 NombreMaxChar = 0;
    TypeInfosCell           ChaineTypeCol;   // a typical cell; when filled its export text gives the default width
    QString                 Nom;
    int32_t                 Largeur = 0;
    int32_t                 LargeurMM = 0;   // printed width in tenths of a millimetre, as the print layout box reads it
    QString                 ChaineLargeurInitialeUC;
    int32_t                 Numero = 0;
    bool                    Autorisee = false;
    QString                 TitreCourt;
    QString                 TitreLong;
    bool                    ToujoursVisible = false;
    TColonneBorders         Borders;
    bool                    DrawLines = false;
    bool                    DrawTitleLine = false;
    bool                    Highlighted = false;
    TypeDrawCell            FStatTypeCell = TypeDrawCell::dwDefault;
    QList<TypeInfosCell>    FStatInfosCell;   // filled by the statistics
    bool                    Selected = false;

private:
    TAbstractInfoColonneBase();
    void AffecterTitres(const QString& ATitreCourt, const QString& ATitreLong);

    bool             FEditable = false;
    bool             FFixed = false;
    TRect            FRect;
    TGraphic*        FImage = nullptr;   // not owned
    TypeInfoChar     FOrnaFont;
    TPicTextPosition FTitrePicTxtPosition = TPicTextPosition::ptpLeftPicCenterTxt;
    bool             FIsListBreaker = false;
    bool             FLargeurLuePersistance = false;
    int32_t          FLargeurDefautDPI96 = 0;
    QString          FDefaultHintCelluleTitre;
    int32_t          FNombreDefaultChar = 0;
};
