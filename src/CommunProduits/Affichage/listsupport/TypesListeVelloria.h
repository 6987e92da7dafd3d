#pragma once
// The vocabulary every list and every piece around it share: cell coordinates, options and
// drawing states of the grid, the descriptor a column gives for each cell (TypeInfosCell) and
// for a group row (TypeInfoCumul), column groups, the small elements a cell carries, the
// event types and the list's exception; with the two text conversions of a cell descriptor.
//
// Descriptors are plain values made once per cell by exports, searches and statistics over
// hundreds of thousands of rows: their strings and arrays are implicitly shared, so a copy only
// counts references, and an empty element array takes no memory. Objects a record points to
// (HTML documents, drawn controls, buttons) are never owned by it.
#include "CommunProduits/Affichage/controles/GestionnaireGlisser.h"   // TDragState
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OkTDrawState.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "core/EnumSet.h"
#include "core/Exception.h"
#include "core/Interface.h"
#include "core/containers/TypeEnsemble.h"
#include "serialisation/datetime/DateFormat.h"
#include "serialisation/formateurs/GestionFormatDuree.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <cstdint>
#include <functional>
#include <vector>

class QObject;
class QWidget;
class THtmlDocument;
class THtmlContent;
class THtmlBlock;
class THtmlInLine;
class TAbstractInfoColonne;
class TDrawControl;
class TDrawButton;
class TDragControlVelloria;

// A cell of the grid: X its column, Y its row.
struct TListCoord
{
    int32_t X = 0;
    int32_t Y = 0;

    static TListCoord Create(int32_t AX, int32_t AY) { return {AX, AY}; }
    friend bool operator==(const TListCoord&, const TListCoord&) = default;
};

VW_ENUM(TypeBoutonCumul, uint8_t, bcPlus);
VW_ENUM(TListOption, uint8_t, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goRowSizing,
        goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goCellSelect, goThumbTracking);
VW_ENUM(TOkTOption, uint8_t, AvecMultiSelec, AvecDragMulti, AvecCreation, AvecSuppression, AvecModification,
        SansSelection, AvecDragDrop, AvecSelectionFixedCol);
VW_ENUM(TypeTotalStyle, uint8_t, tsDarkTotal, tsLightTotal, tsAverage);
VW_ENUM(TypeActionEdition, uint8_t, aeDblClick, aeClick, aeAucune);
VW_ENUM(TypeCellSelectKind, uint8_t, ctkRow, ctkCol, ctkCell, ctkNoSelection);
VW_ENUM(TypeSelectRectDrawing, uint8_t, srdCellOverlay, srdLeftColOverlay, srdLeftColFixedDraw);
VW_ENUM(TypeDrawCtrlKind, uint8_t, dckInnerCells, dckInnerCellsOverlay, dckFixedBottomCells, dckFixedRightCells);
VW_ENUM(TDropTargetInfo, uint8_t, dtiExchangePos, dtiReceiveDrop, dtiOuterDrop);
VW_ENUM(TPicTextPosition, uint8_t, ptpLeftPicCenterTxt, ptpRightPicCenterTxt, ptpCenterPicLeftTxt,
        ptpCenterPicRightTxt);
VW_ENUM(TypeCocheSelec, uint8_t, csPasDeCoche, csCocheVerteAvecCadre, csCocheGriseAvecCadre, csCocheVideAvecCadre,
        csCocheVerteInactiveAvecCadre, csCocheGriseInactiveAvecCadre, csCocheVideInactiveAvecCadre);
VW_ENUM(TElementInfoKind, uint8_t, pkEmpty, pkOrna, pkShapeEF, pkShapeTxt, pkPng, pkDrawCtrl);
VW_ENUM(TypeInfoCellExport, uint8_t, iceDefault, iceStat, iceParseur, iceCsv);
// What the owner's indexing handler wants done with a cell the copy engine exports.
VW_ENUM(TypeIndexation, uint8_t, idxAjouter, idxRemplacerCellule, idxRemplacerLigne);
VW_ENUM(TypeDrawCell, uint8_t, dwDefault, dwTexte, dwNombre, dwDate, dwTime, dwTotal, dwImage, dwShapeTxt,
        dwOrnaFont, dwHtml, dwDuree, dwCoche, dwValTexte, dwCustom, dwTel, dwMail, dwLink, dwDrawCtrl);
VW_ENUM(TypeFormatTel, uint8_t, ftNone, ft2par2);
VW_ENUM(TypeDessinCumul, uint8_t, dcLigne, dcLigneCustom, dcTitre, dcCellule, dcCustom);
VW_ENUM(TypeCelluleCumul, uint8_t, ccNonDefinie, ccPremiereCelluleDeNiveau, ccRepetition);
VW_ENUM(TypeGestionFlecheSansFils, uint8_t, gfssInvisible, gfssGrisee, gfssACalculer);
VW_ENUM(TypeOptionCumul, uint8_t, ocSelectionnable, ocEditable, ocDeployable, ocDraggable);
// How a drag stands when the list reports it.

using TListOptions = EnumSet<TListOption>;   // 16 bits: 13 options
using TOkTOptions = EnumSet<TOkTOption>;
using TypeOptionsCumul = EnumSet<TypeOptionCumul>;
static_assert(sizeof(TListOptions) == 2 && sizeof(TOkTOptions) == 1 && sizeof(TypeOptionsCumul) == 1);

// A font colour meaning "no colour of its own".
inline constexpr TColor CouleurAucune = clNone;
// The blue of mail and link cells in the statistics.
inline constexpr TColor CouleurLienStat = TColor(0xD25214);

// What the statistics read of a drawn control: its class and its state. The drawn controls
// answer it; the descriptor turns it into text.
struct TEtatStatDrawControl
{
    enum class Genre : uint8_t { Autre, GroupeBoutons, CaseACocher, BoutonRadio, ListeDeroulante, Interrupteur };

    Genre       FGenre = Genre::Autre;
    bool        FCoche = false;
    QStringList FTextes;   // captions of the pressed buttons; the item or caption shown
};

// A small picture, glyph, shape or drawn control placed in a cell.
struct TElementInfo
{
    TypeInfoChar       FInfoChar;
    TShapeInfos        FInfoShape;
    QString            FText;
    QString            FHint;
    TElementInfoKind   FKind = TElementInfoKind::pkEmpty;
    TVerticalAlignment FVAlign = TVerticalAlignment::taAlignTop;
    TDrawControl*      FDrawCtrl = nullptr;   // not owned

    static TElementInfo CreatePng(const QString& AResName, const QString& AHint, TVerticalAlignment AVAlign);
    static TElementInfo CreateOrnaFont(const TypeInfoChar& AInfoChar, TVerticalAlignment AVAlign);
    // Only for a glyph or a glyph in a shape.
    void SetInfoChar(const TypeInfoChar& AInfoChar);
};

using TElementInfos = QList<TElementInfo>;

// A dwLink cell's action: the record number of the row and the link text.
using TLinkProc = std::function<void(uint32_t ANumero, const QString& ALien)>;

// How one cell is drawn and exported. Every creator starts from an empty record.
struct TypeInfosCell
{
    TypeDrawCell             FDrawCell = TypeDrawCell::dwDefault;
    THtmlDocument*           FHtmlDoc = nullptr;   // not owned
    TypeTotalStyle           FTotalStyle = TypeTotalStyle::tsDarkTotal;
    QString                  FTexte;
    QString                  FSuffix;
    QString                  FPrefix;
    QString                  FHint;
    QString                  FNomRes;
    double                   FValue = 0;
    TypeDateTimeFormat       FDateFormat;
    int32_t                  FPrecision = 0;
    TAlignment               FTxtHAlign = TAlignment::taLeftJustify;
    TVerticalAlignment       FVAlign = TVerticalAlignment::taAlignTop;
    RefPtr<IOutilDureeCP>    FIOutilDuree;
    bool                     FAvecFormatDuree = false;
    TypeFormatDureeEnChaine  FFormatDuree = TypeFormatDureeEnChaine::fdcHeuresMinutes;
    TElementInfos            FLeftElementInfos;
    TElementInfos            FRightElementInfos;
    TElementInfos            FCenterElementInfos;
    bool                     FCocheFille = false;
    TypeCocheSelec           FTypeCoche = TypeCocheSelec::csPasDeCoche;
    TRect                    FCellRect;
    TPoint                   FCellPos;
    TFontStyles              FFontStyle;
    TColor                   FFontColor = 0;
    TLinkProc                FLinkProc;
    TAlignment               FSinglePicHAlign = TAlignment::taLeftJustify;
    TElementInfo             FSingleElementInfo;
    bool                     Alterne = false;
    bool                     NonEditable = false;
    TypeFontName             FontName = TypeFontName::fontDefault;
    int32_t                  Level = 0;
    int32_t                  ColSpan = 0;
    QString                  CustomExportCSV;

    TypeInfosCell() = default;
    TypeInfosCell(const TypeInfosCell&) = default;
    TypeInfosCell(TypeInfosCell&&) noexcept = default;
    TypeInfosCell& operator=(const TypeInfosCell&) = default;
    // Done as a destruction and a move in place: member by member, the assignment of some forty
    // members was the larger part of describing a cell (twice per cell: the default, then the
    // column's own).
    TypeInfosCell& operator=(TypeInfosCell&& AAutre) noexcept;
    ~TypeInfosCell() = default;

    static TypeInfosCell DefaultInfoCell(const TRect& ARect, const TPoint& APos);
    // This record made DefaultInfoCell(ARect, APos) in place, with no record made and moved.
    void RemettreParDefaut(const TRect& ARect, const TPoint& APos);
    static TypeInfosCell CreateStd(const QString& ATexte, TAlignment ATxtAlign, const QString& AHint);
    static TypeInfosCell CreateNombre(double AValue, int32_t APrecision);
    static TypeInfosCell CreateDate(double ADate, TypeDateTimeFormat AFormat);
    static TypeInfosCell CreateTime(double ATime);
    static TypeInfosCell CreateDuree(double ADuree, const RefPtr<IOutilDureeCP>& AIOutilDuree);
    static TypeInfosCell CreateDureeAvecFormat(double ADuree, const RefPtr<IOutilDureeCP>& AIOutilDuree,
                                               TypeFormatDureeEnChaine AFormat);
    static TypeInfosCell CreateImage(const QString& ANomRessource, TAlignment APicHAlign, const QString& AHint,
                                     TVerticalAlignment APicVAlign, const QString& ATexte, TAlignment ATxtHAlign);
    static TypeInfosCell CreateOrnaFontInfos(const TypeInfoChar& AInfoChar, TAlignment APicHAlign,
                                             TVerticalAlignment APicVAlign, const QString& ATexte,
                                             TAlignment ATxtHAlign);
    static TypeInfosCell CreateHtmlStd(const QString& AHTML);
    static TypeInfosCell CreateHtmlCache(THtmlDocument* ADoc);
    static TypeInfosCell CreateTotal(const QString& ATotal, TypeTotalStyle AStyle);
    static TypeInfosCell CreateValTexte(double AValue, const QString& ASuffix, const QString& AOrigin,
                                        int32_t APrecision);
    // A descriptor guessed from a typed or captured text.
    static TypeInfosCell CreateDepuisTexte(const QString& ATexte);

    void DefaultsProps(const TRect& ARect, const TPoint& APos);
    void AddElementsToCell(const TElementInfos& AElementInfos, TAlignment AHAlign);
    void SetSingleElementInfo(const TElementInfo& AElementInfo);
    void SetFontStyle(TFontStyles AStyle);
    void SetFontColor(TColor AColor) { FFontColor = AColor; }
    void ConvertToStat();
    void NormaliserTexte();
    bool Initialized() const { return FDrawCell != TypeDrawCell::dwDefault; }
    // The export text for that caller, computed once per caller and kept. Const, so that reading
    // the texts of a shared list of descriptors does not copy the list.
    QString ToString(TypeInfoCellExport AType) const;
    QString ToHint() const;

private:
    // One text per export kind, empty until computed; shared by copies like any string.
    mutable QString FToString[4];
    mutable uint8_t FToStringCalcule = 0;   // bit n: FToString[n] is computed
};

// A group row: the header of a group of rows, or a line inside it.
struct TypeInfoCumul
{
    bool                      FEstDeploye = false;
    int32_t                   FLevel = 0;
    int32_t                   FLevelMax = 0;
    TypeCelluleCumul          FCelluleCumul = TypeCelluleCumul::ccNonDefinie;
    QString                   Texte;
    TypeDessinCumul           DessinCumul = TypeDessinCumul::dcLigne;
    TypeOptionsCumul          OptionsCumul;
    int32_t                   CustomColIndex = 0;
    int32_t                   CustomIndentNegatif = 0;
    int32_t                   CustomRepetitionOffset = 0;
    TypeGestionFlecheSansFils GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssInvisible;
    QList<TypeBoutonCumul>    BoutonsCumul;
    bool                      AvecCouleurs = false;
    uint32_t                  NumeroArticle = 0;

    static TypeInfoCumul CreateLevel(bool AEstDeploye, int32_t ALevel, int32_t ALevelMax,
                                     TypeDessinCumul ADessinCumul);
    static TypeInfoCumul CreateLigneSeule(bool AEstDeploye, TypeDessinCumul ADessinCumul);
    void DeclarerTypeCellule(TypeCelluleCumul ATypeCelluleCumul) { FCelluleCumul = ATypeCelluleCumul; }
    bool EstDeployable() const;
};

// A group of adjacent columns under a common title.
struct TGroupeColonne
{
    int32_t               ID = 0;
    int32_t               Index = 0;
    QString               Titre;
    TRect                 Rect;
    TDrawButton*          BtnParametres = nullptr;   // not owned
    TDrawButton*          BtnAction = nullptr;
    TDrawButton*          BtnPopup = nullptr;
    TypeEnsemble<QString> NomsColonnes;
    int32_t               Row = 0;
    bool                  PeintureOk = false;
    void*                 Data = nullptr;   // not owned
    int32_t               Tag = 0;
    uint32_t              Numero = 0;
};

VW_EXCEPTION_CLASS(EInvalidListOperation, Exception);

// Event types of the list.
using TMovedEvent = std::function<void(QObject* Sender, int32_t FromIndex, int32_t ToIndex)>;
using TCountEvent = std::function<void(QObject* Sender)>;
using TTopLeftEvent = std::function<void(QObject* Sender, TListCoord OldTopLeft, TListCoord NewTopLeft)>;
using TSelectCellEvent = std::function<void(QObject* Sender, int32_t Col, int32_t Row, bool& CanSelect)>;
using TOkTDrawCellEvent =
    std::function<void(QObject* Sender, int32_t Col, int32_t Row, TRect Rect, TListOkTDrawState State)>;
using TSizeEvent = std::function<void(QObject* Sender, int32_t Numero)>;
using TKeyDownEvent = std::function<void(QObject* Sender, uint16_t& Key, Qt::KeyboardModifiers Shift)>;
using TDragInfosEvent = std::function<void(QObject* Sender, TDragControlVelloria* ADragInfos, TDragState AState,
                                           TListCoord AOrigin, TListCoord ADestination)>;
using TDropInfosEvent = std::function<void(QObject* Sender, TDragControlVelloria* ADragInfos,
                                           TDropTargetInfo ATargetInfo, TListCoord AOrigin,
                                           TListCoord ADestination)>;
using TDragCreateEvent =
    std::function<bool(QWidget* Sender, TListCoord AOrigin, TDragControlVelloria* ACustomDragCtrl)>;
using TOnCalcColWidth = std::function<void(QObject* Sender, int32_t ACol, int32_t& AColWidth, bool& AAccept)>;
using TRequeteEvent = std::function<bool(QObject* Sender, TListCoord Cellule)>;
using TCreationEvent = std::function<bool(QObject* Sender)>;
using TParseurEvent = std::function<int32_t(QObject* Sender, const QString& Chaine)>;
using TChaineEvent = std::function<QString(QObject* Sender, int32_t ACol, int32_t ARow)>;
using TDeploiementEvent = std::function<void(QObject* Sender, bool ADeployer)>;
using TProcBoutonClick =
    std::function<void(QObject* ASender, uint32_t ANumero, TypeBoutonCumul ABouton, TRect ABoundsRect)>;
using TFuncBoutonHint = std::function<QString(uint32_t ANumero, TypeBoutonCumul ABouton)>;
using TAutoriserSizeEvent = std::function<void(QObject* Sender, int32_t ACol, bool& AAccept)>;
using TAutoriserMoveEvent = std::function<bool(QObject* Sender, int32_t ACol, int32_t APosColDest)>;
using TSurAccederHintEvent = std::function<QString(QObject* Sender, int32_t AColonne, int32_t ALigne,
                                                   const QString& ANomCol, int32_t& ALargeurSup)>;
using TOnIndexationLigne = std::function<void(QObject* ASender, int32_t ACol, int32_t ARow,
                                              TypeIndexation& ATypeIndexation, QString& AText)>;
using TSurForcerHintEvent = std::function<bool(QObject* Sender, int32_t ANumLigne, const QString& ANomCol)>;
// The mouse over the nodes of an HTML cell (the blocks and inlines under it); a link of an HTML
// cell about to be followed (AExecute False keeps it from opening).
using TListeHitTestEvent =
    std::function<void(QObject* ASender, int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
                       const std::vector<THtmlBlock*>& AHtmlBlocks, const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TListeBeforeBrowse =
    std::function<void(QObject* ASender, int32_t ACol, int32_t ARow, THtmlContent* AHRef, bool& AExecute)>;

// Lower case (the user's linguistic casing) without accents: how typed text and cell texts are
// compared.
QString MinusculesSansAccents(const QString& ATexte);
// The export text of a drawn control for the statistics.
QString TexteStatDrawControl(const TEtatStatDrawControl& AEtat);
