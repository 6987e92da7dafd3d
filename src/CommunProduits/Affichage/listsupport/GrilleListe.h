#pragma once
// The owner-drawn grid inside every list: counts, extents, frozen rows and columns, the view's
// top-left cell, the current cell and the row and cell selections, and the geometry every
// other piece of the list relies on. It holds no row data.
//
// A custom QWidget: frozen rows and columns, spans and whole-cell scrolling have no
// counterpart in Qt's item views. Rectangles are TRect (right and bottom exclusive). Row
// heights live in a TEtenduesGrille, so the geometry costs the visible rows plus O(log N)
// whatever the number of hidden rows.
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/InfoDebug.h"
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/EtenduesGrille.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/InterfaceurListe.h"
#include "CommunProduits/Affichage/listsupport/ParseurListe.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/Interface.h"

#include <QBasicTimer>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QList>
#include <QSet>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QMenu;
enum class TypeToucheDeValidation : uint8_t;
class TCanvas;
class TVelloriaListe;
struct IPersistanceColonnes;
class TAbstractAutoCloseListBox;

// Which keys end an in-place edit (EditeursEnPlace.h): AAuDebut no selection and the caret before
// the first character, AAFin after the last one.
using TypeFonctionToucheValidation = bool (*)(int32_t AKey, Qt::KeyboardModifiers AShift, bool AAuDebut, bool AAFin,
                                              TypeToucheDeValidation& ATouche);

// "Maintenir la touche ctrl enfoncée, et cliquer pour naviguer": how a link of a list is followed.
QString PhraseNavigationCtrl();
// The name of an icon-font glyph and its code point, for the developers' tools.
QString DescriptionGlyphe(TypeCodeChar ACode);

// The span that covers a cell: its first and last grid columns, the rectangle from the first
// cell's left to the last cell's right (not clipped), the columns the cell declares, and
// whether the span was cut at the grid's end or at the end of the fixed columns.
struct TypeFusionCellule
{
    int32_t ColDebut = 0;
    int32_t ColFin = 0;
    TRect   Rect;
    int32_t ColSpan = 1;
    bool    Tronquee = false;
};

using TZonesControle = EnumSet<TypeDrawCtrlKind>;

// The drawing information: every geometric computation works on it.
struct TInfoDessinListe
{
    int32_t LargeurLigneV = 0;
    int32_t LargeurLigneH = 0;
    int32_t LimiteFixeX = 0;
    int32_t LimiteFixeY = 0;
    int32_t FinGrilleX = 0;
    int32_t FinGrilleY = 0;
    int32_t LimiteX = 0;
    int32_t LimiteFixeY2 = 0;
    int32_t HauteurZone = 0;
    int32_t LargeurZone = 0;
    int32_t DerniereColonneComplete = 0;
    int32_t DerniereLigneComplete = 0;
    int32_t DerniereColonneVisible = 0;
    int32_t FinColonneComplete = 0;
    int32_t FinLigneComplete = 0;
};

// The owner side of the grid: the relays of the list panel the grid calls. Each gives the
// answer the panel gives when its event is not assigned; the panel overrides them.
class TProprietaireGrilleListe
{
public:
    virtual ~TProprietaireGrilleListe();

    virtual bool DoOnSelectCell(int32_t ACol, int32_t ARow, bool ACanSelect);
    virtual void DoOnTopLeftChanged() {}
    virtual void DoOnPreTopLeftChanged(TListCoord AAncien, TListCoord ANouveau);
    virtual void DoOnRowCountChanged() {}
    virtual void DoOnRowHeightsChanged() {}
    virtual bool DoSurRequeteSelection(TListCoord ACellule);
    virtual void DoSurRequeteSelectionBloc() {}
    virtual bool DoSurRequeteCreation(TListCoord ACellule);
    virtual bool DoSurRequeteModification(TListCoord ACellule);
    virtual bool DoSurRequeteSuppression(TListCoord ACellule);
    virtual bool DoSurRequeteDeplacement(TListCoord ACellule);
    virtual bool DoSurCreation() { return false; }
    virtual void DoSurModification() {}
    virtual void DoSurSuppression() {}
    virtual bool DoSurAutoriserChangerTailleColonne(int32_t ACol);
    // ctkCell when the grid is in cell mode, ctkRow otherwise.
    virtual TypeCellSelectKind DoOnSelectKind(TListCoord ACellule, TypeCellSelectKind ADefaut);
    // The selection of the grid changed.
    virtual void SelectionChangee() {}
    // The panel refreshes its labels; the grid's size changed.
    virtual void RafraichirLibelles() {}
    virtual void TailleGrilleChangee() {}
    // The row source reported a change of its rows.
    virtual void SourceChangee() {}
    // Spreadsheet mode: the statistics descriptors of a completed selection, and the start of
    // a selection gesture.
    virtual void EnvoyerSelectionStats(QList<TypeInfosCell>& /*ACellules*/) {}
    virtual void SelectionEnCours() {}
    // Panel states the grid reads.
    virtual bool ModeTableur() const { return false; }
    virtual bool BarreVerticaleVisible() const { return true; }
    virtual bool AvecGestionExportCSVMultiListes() const { return false; }
    virtual bool GarderHauteursTitres() const { return false; }
    virtual int32_t NombreTris() const { return 0; }
    // The panel's stored cumul value and current group level (saved with the columns).
    virtual int32_t CumulProprietaire() const { return 0; }
    virtual int32_t NiveauCourantProprietaire() const { return 0; }

    // The paint and the walk over the rows of the panel.
    virtual void DoOnDrawCell(int32_t /*ACol*/, int32_t /*ARow*/, const TRect& /*ARect*/, TListOkTDrawState /*AState*/) {}
    virtual void DoSurSauverPointeurs() {}
    virtual void DoSurAccederAuPremier(TListCoord /*ACellule*/) {}
    virtual void DoSurRestaurerPointeurs() {}
    virtual void DoSurAvancer(TListCoord /*ACellule*/) {}
    // The text the panel gives for a cell drawn without text; False when its event is unassigned.
    virtual bool DoSurAccederHint(int32_t /*AColonne*/, int32_t /*ALigne*/, const QString& /*ANomCol*/,
                                  int32_t& /*ALargeurSup*/, QString& /*ATexte*/)
    {
        return false;
    }
    // The panel's fixed bottom rows, where some in-cell controls are drawn.
    virtual QWidget* Panneau() const { return nullptr; }
    virtual bool CanevasFixedBottomRows(TCanvas*& /*ACanvas*/, TCanvas*& /*ACanvasAffichage*/) { return false; }
    virtual bool DessineSurFixedBottomRows(const TDrawControl* /*AControle*/) const { return false; }
    virtual TPoint GetOrigineFixedBottomRows() const { return {}; }
    virtual bool ZonesFixesAPeindre() const { return false; }
    virtual void SetZonesFixesAPeindre() {}
    virtual void RepeindreZonesFixes() {}
    // A control of the fixed bottom rows drew itself: the panel shows it, nothing is rendered.
    virtual void MontrerZonesFixes(TDrawControl* /*AControle*/) {}
    virtual void AjusterCellulesFixedBottomRows() {}
    // The panel's fixed bottom rows as the copy engine reads them: their number, the grid column
    // where their data cells start (0: no title cell) and each one's height.
    virtual int32_t NombreFixedBottomRows() const { return 0; }
    virtual int32_t ColonneTitreFixedBottomRows() const { return 0; }
    virtual int32_t HauteurFixedBottomRow(int32_t /*ARow*/) const { return 0; }
    // The copy engine indexes cell (ACol, ARow of the data rows): the owner may give a text and
    // replace the cell or the rest of the row with it.
    virtual void DoOnIndexationLigne(int32_t /*ACol*/, int32_t /*ARow*/, TypeIndexation& /*AType*/, QString& ATexte)
    {
        ATexte.clear();
    }

    // The paint: the panel's labels, its spreadsheet headers, its frame, its quick search and
    // its sort cursors (the displayed rank of each sort level's column, 0 when none).
    virtual bool AvecCadre() const { return false; }
    virtual void PeindreEntetesTableur() {}
    virtual bool TexteRechercheRapide(QString& /*ATexte*/) const { return false; }
    virtual int32_t RangCurseurTri(int32_t /*ANiveau*/) const { return 0; }
    // Column events of the panel.
    virtual void DoOnCalcColWidth(int32_t /*ACol*/, int32_t& /*AColWidth*/, bool& /*AAccept*/) {}
    virtual void DoSurTailleColonneChangee(int32_t /*ANumero*/) {}
    virtual void DoOnColWidthsChanged() {}
    virtual void DoOnColumnMoved(int32_t /*AFromIndex*/, int32_t /*AToIndex*/) {}
    virtual void RafraichirCurseursTri() {}
    // The panel's update bracket; False when one is already open (then no EndUpdate).
    virtual bool BeginUpdate() { return true; }
    virtual void EndUpdate() {}
    // The quick search: whether it is shown, started again on the new data, or closed.
    virtual bool RechercheRapideOuverte() const { return false; }
    virtual void RelancerRechercheRapide() {}
    virtual void FermerRechercheRapide(bool /*ARestaurerSelection*/ = true) {}
    // The owner's shortcuts, on the release of a key.
    virtual void TraiterRaccourcis(uint16_t /*AKey*/, Qt::KeyboardModifiers /*AShift*/) {}
    // The grid's resolution changed from AD to AM pixels per inch.
    virtual void EchelleChangee(int32_t /*AM*/, int32_t /*AD*/) {}
    // A group was expanded or collapsed (AArticle 0: several): the arrow buttons follow, then
    // the panel's SurDeploiement fires.
    virtual void MettreAJourBoutonsFleches() {}
    virtual void Deploiement(bool /*ADeployer*/, uint32_t /*AArticle*/) {}

    // Keys and mouse. AKey is a virtual-key code; the handler may change it.
    virtual void DoOnKeyDown(int32_t& /*AKey*/, Qt::KeyboardModifiers /*AShift*/) {}
    virtual void BeforeMouseDown(Qt::MouseButton /*AButton*/, Qt::KeyboardModifiers /*AShift*/, int32_t /*X*/,
                                 int32_t /*Y*/) {}
    virtual void MouseDownListe(Qt::MouseButton /*AButton*/, Qt::KeyboardModifiers /*AShift*/, int32_t /*X*/,
                                int32_t /*Y*/) {}
    virtual void MouseMoveListe(Qt::KeyboardModifiers /*AShift*/, int32_t /*X*/, int32_t /*Y*/) {}
    virtual void MouseUpListe(Qt::MouseButton /*AButton*/, Qt::KeyboardModifiers /*AShift*/, int32_t /*X*/,
                              int32_t /*Y*/) {}
    virtual void DoOnClick() {}
    // The mouse moves over, or is released over, nodes of an HTML cell; a link of an HTML cell
    // is about to be followed (AExecute starts True; False keeps it closed).
    virtual void DoOnHtmlNodeMouseMove(int32_t /*ACol*/, int32_t /*ARow*/, TAbstractInfoColonne* /*AInfoCol*/,
                                       const std::vector<THtmlBlock*>& /*AHtmlBlocks*/,
                                       const std::vector<THtmlInLine*>& /*AHtmlInlines*/) {}
    virtual void DoOnHtmlNodeMouseUp(int32_t /*ACol*/, int32_t /*ARow*/, TAbstractInfoColonne* /*AInfoCol*/,
                                     const std::vector<THtmlBlock*>& /*AHtmlBlocks*/,
                                     const std::vector<THtmlInLine*>& /*AHtmlInlines*/) {}
    virtual void DoOnHtmlBeforeBrowse(int32_t /*ACol*/, int32_t /*ARow*/, THtmlContent* /*AHRef*/, bool& /*AExecute*/) {}
    // Drags of rows: the title of a drag from a cell, whether a drag may start, its progress
    // over the grid and a drop on it (GrilleListeGlisser.cpp).
    virtual QString DoOnDragTitle(int32_t /*ACol*/, int32_t /*ARow*/) { return {}; }
    virtual bool DragCreate(TListCoord /*AOrigin*/, TDragControlVelloria* /*ADragCtrl*/) { return true; }
    virtual void DragInfos(TDragControlVelloria* /*ADragInfos*/, TDragState /*AState*/, TListCoord /*AOrigin*/,
                           TListCoord /*ADestination*/) {}
    virtual void DropInfos(TDragControlVelloria* /*ADragInfos*/, TDropTargetInfo /*ATargetInfo*/,
                           TListCoord /*AOrigin*/, TListCoord /*ADestination*/) {}
    virtual bool DoSurAutoriserDeplacementColonne(int32_t /*ACol*/, int32_t /*APosColDest*/) { return true; }
    virtual void DoOnRowMoved(int32_t /*AFromIndex*/, int32_t /*AToIndex*/) {}
    // A click on a title when sorting is offered; the sort-title hover asks SurAutoriserTri.
    virtual void ClicTitreTri(const QString& /*ANomCol*/, int32_t /*X*/, int32_t /*Y*/) {}
    virtual bool DoSurAutoriserTri(int32_t /*X*/, int32_t /*Y*/, const QString& /*ANomCol*/) { return true; }
    // The column name and direction of sort level ANiveau; empty when it has none.
    virtual QString NomColonneTri(int32_t /*ANiveau*/) const { return {}; }
    virtual int8_t SensTri(int32_t /*ANiveau*/) const { return 1; }
    // The typed text handed to the owner's parser: False when it has none; else its answer, a
    // data-row position from 0 (below 0: nothing found).
    virtual bool DoSurParseur(const QString& /*ATexte*/, int32_t& /*AResultat*/) { return false; }
    // The owner turns the grid's own typed search off.
    virtual bool SansRechercheFrappe() const { return false; }
    // The cursor the grid shows when no hover feedback applies.
    virtual TCursor NormalCursor() const { return crDefault; }
    // In-place editing. The step after an edit that AToucheFinale ended (False: the event is not
    // assigned and the grid's default step applies); the end of an entry or edit loop; whether
    // another new row is entered; the editor's rectangle over a cell.
    virtual bool DoSurContinuerEdition(TListCoord /*ACellule*/, TypeToucheDeValidation /*AToucheFinale*/,
                                       TListCoord& /*AOffsetSuivant*/)
    {
        return false;
    }
    virtual void DoSurTerminerEdition() {}
    virtual bool DoSurTerminerCreation() { return false; }
    virtual void DoOnEditCustomRect(int32_t /*ACol*/, int32_t /*ARow*/, TRect& /*ARect*/) {}
    // The owner's pop-up menu, taken away for the time of an edit and then given back.
    virtual QObject* RetirerMenuPopup() { return nullptr; }
    virtual void RemettreMenuPopup(QObject* /*AMenu*/) {}
    // The owner's toast: the transient message of the grid.
    virtual void AfficherToastListe(const QString& /*ATexte*/) {}
    virtual bool ToastListeVisible() const { return false; }
    virtual void FermerToastListe() {}
    // Hints and the context menu. The owner's hint of a data or title cell at a grid point
    // (left empty when it has none); whether its display-table debug window is open; the
    // mouse entering or leaving the grid; the owner's context-popup handling (True: handled).
    virtual void CalculerHintCellule(TPoint /*APoint*/, QString& /*AHint*/) {}
    virtual bool VisuTableAffOuverte() const { return false; }
    virtual void DoOnMouseEnter() {}
    virtual void DoOnMouseLeave() {}
    virtual bool DoOnContextPopup(TPoint /*APoint*/) { return false; }
    // The export button shown and clicked, as the developers' command of the worst cell wants.
    virtual void AfficherBoutonExportEtCliquer() {}

protected:
    TProprietaireGrilleListe() = default;
};

// A walk over the data rows as a list fed by its owner's events sees it: the pointers saved
// before the first row, which is reached directly, each later row reached by advancing, and
// the pointers restored at the end (also when the walk is left by an exception).
class TMarcheLignes
{
public:
    explicit TMarcheLignes(TProprietaireGrilleListe& AOwner) : FOwner(AOwner) {}
    TMarcheLignes(const TMarcheLignes&) = delete;
    TMarcheLignes& operator=(const TMarcheLignes&) = delete;
    ~TMarcheLignes();
    void Ligne(TListCoord ACellule);
    // Restores the pointers now, when the walk started.
    void Fermer();
    bool Commencee() const { return FCommencee; }

private:
    TProprietaireGrilleListe& FOwner;
    bool FCommencee = false;
};

// The owner the grid runs with until it is placed in a list panel: every relay as unassigned.
class TProprietaireGrilleListeParDefaut final : public TProprietaireGrilleListe
{
};

// The selected cells in the order they were selected (item 0 is where a Shift-extension
// starts). Membership is kept per row: a bit per column for the first 64 columns and a count
// of the row's cells, in an open-addressing table whose slots follow the row number so that
// blocks, columns and select-all walk it in order. Cells further right go to a plain set.
class TGridCellsSelection
{
public:
    int32_t Count() const { return int32_t(FItems.size()); }
    const TListCoord& operator[](int32_t I) const { return FItems[size_t(I)]; }
    const std::vector<TListCoord>& Items() const { return FItems; }
    bool Contains(TListCoord ACell) const;
    bool ContainsY(int32_t AY) const
    {
        const TLigne* l = Trouver(AY);
        return l != nullptr && l->Nombre > 0;
    }
    // False when the cell was there.
    bool Add(TListCoord ACell);
    // False when the cell was not there. Costs the cells after it.
    bool Remove(TListCoord ACell);
    // Keeps the cells AGarder accepts, in order, in one pass.
    void Filtrer(const std::function<bool(TListCoord)>& AGarder);
    void Clear();
    void Reserve(int32_t ACount);
    friend bool operator==(const TGridCellsSelection& A, const TGridCellsSelection& B) { return A.FItems == B.FItems; }

private:
    static constexpr int32_t ColonnesEnBits = 64;
    static constexpr int32_t LigneVide = INT32_MIN;
    // A row that had cells keeps its slot (Nombre 0) until the table grows or is cleared,
    // so nothing is ever deleted from the table.
    struct TLigne
    {
        int32_t  Y = LigneVide;
        int32_t  Nombre = 0;
        uint64_t Colonnes = 0;
    };
    static uint64_t Cle(TListCoord C) { return (uint64_t(uint32_t(C.Y)) << 32) | uint32_t(C.X); }
    static bool EnBits(int32_t AX) { return AX >= 0 && AX < ColonnesEnBits; }
    size_t Emplacement(int32_t AY) const
    {
        // Neighbouring rows take neighbouring slots; the high bits are folded in.
        const uint32_t h = uint32_t(AY);
        return size_t(h ^ (h >> 16)) & (FLignes.size() - 1);
    }
    // The slot of row AY, or the table's size when the row has none.
    size_t Indice(int32_t AY) const;
    const TLigne* Trouver(int32_t AY) const
    {
        const size_t i = Indice(AY);
        return i < FLignes.size() ? &FLignes[i] : nullptr;
    }
    TLigne& Obtenir(int32_t AY);
    void Agrandir();
    void Retirer(TLigne& ALigne, TListCoord ACell);

    std::vector<TListCoord> FItems;
    std::vector<TLigne>     FLignes;          // size 0 or a power of two
    size_t                  FLignesOccupees = 0;
    QSet<uint64_t>          FAuDela;          // cells from column 64 on
};

class TVelloriaListe : public QWidget,
                       public TAvecInterfaces<TComposantInterfacable, IDrawControlManager, ISelectionManager, ICommandesDebug,
                                        IInfoDebug>,
                       public TControleGlisser
{
    VW_CLASS(TVelloriaListe, TComposantInterfacable)
public:
    // Timer ids and their periods in milliseconds (4 depends on the typed text).
    static constexpr int32_t MinuterieSurvol = 1, MinuteriePointilles = 2, MinuterieDefilement = 3,
                             MinuterieFrappe = 4, MinuterieMessage = 5;
    static int32_t DelaiMinuterie(int32_t AId, int32_t ALongueurFrappe = 0);
    static constexpr int32_t NiveauZoomMax = 6;
    // The largest row height or column width kept: far past any screen, yet a screenful of
    // such sizes still adds up within 32 bits.
    static constexpr int32_t TailleMaxCellule = 1 << 24;

    explicit TVelloriaListe(TProprietaireGrilleListe* AOwner, QWidget* AParent = nullptr);
    ~TVelloriaListe() override;

    TProprietaireGrilleListe* Owner() const { return FOwner; }

    // ---- Dimensions (readers and writers)
    int32_t ColCount() const { return FColCount; }
    int32_t RowCount() const { return FRowCount; }
    int32_t FixedCols() const { return FFixedCols; }
    int32_t FixedRows() const { return FFixedRows; }
    int32_t DefaultColWidth() const { return FDefaultColWidth; }
    int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    int32_t DefaultMinColWidth() const { return FDefaultMinColWidth; }
    int32_t ListLineWidth() const { return FListLineWidth; }
    TListOptions Options() const { return FOptions; }
    TOkTOptions OkTOptions() const { return FOkTOptions; }
    TListCoord TopLeft() const { return FTopLeft; }
    int32_t LeftCol() const { return FTopLeft.X; }
    int32_t TopRow() const { return FTopLeft.Y; }
    const TEtenduesGrille& ColWidthsArray() const { return FColWidths; }
    const TEtenduesGrille& RowHeightsArray() const { return FRowHeights; }

    int32_t GetColWidths(int32_t I) const;
    int32_t GetRowHeights(int32_t I) const;
    int32_t ColWidth(int32_t I) const { return GetColWidths(I); }
    int32_t RowHeight(int32_t I) const { return GetRowHeights(I); }
    bool TitresHauteurUniforme() const;
    int32_t GetNombreColonnesVisibles();

    void SetColCount(int32_t N);
    void SetRowCount(int32_t N);
    void SetFixedCols(int32_t N);
    void SetFixedRows(int32_t N);
    void SetColWidths(int32_t I, int32_t W);
    void SetRowHeights(int32_t I, int32_t H);
    void SetDefaultColWidth(int32_t W);
    void SetDefaultRowHeight(int32_t H);
    void SetDefaultMinColWidth(int32_t W);
    void SetListLineWidth(int32_t W);
    void SetCouleurLigneCreation(TColor C);
    TColor CouleurLigneCreation() const { return FCouleurLigneCreation; }
    void SetLeftCol(int32_t C);
    void SetTopRow(int32_t R);
    void SetOptions(TListOptions O);
    void SetOkTOptions(TOkTOptions O);
    void SetHauteurTitre(int32_t H) { FHauteurTitre = std::clamp(H, 0, TailleMaxCellule); }
    int32_t HauteurTitre() const { return FHauteurTitre; }
    void SetHauteurTitreGroupe(int32_t H) { FHauteurTitreGroupe = std::clamp(H, 0, TailleMaxCellule); }
    int32_t HauteurTitreGroupe() const { return FHauteurTitreGroupe; }
    // The default row height written as it is: rows of their own height keep it.
    void EcrireDefaultRowHeight(int32_t H)
    {
        FDefaultRowHeight = std::max(H, 0);
        InvaliderListe();
    }
    void SetAvecZoom(bool A) { FAvecZoom = A; }
    void SetEditionRectEnCours(bool A) { FEditionRectEnCours = A; }
    bool EditionRectEnCours() const { return FEditionRectEnCours; }
    void AffecterNombreLignes(int32_t ANombre, int32_t AMode, int32_t ALigneVisible);

    // The column-update bracket: changes of widths (1), heights (2) and the application of
    // the columns (4) wait for its end.
    void DebutMiseAJourColonnes();
    void FinMiseAJourColonnes();
    bool MiseAJourColonnesEnCours() const { return FMiseAJourColonnes; }

    // The DPI changed from AD to AM pixels per inch.
    void ChangeScale(int32_t AM, int32_t AD);

    // ---- Geometry
    void CalcDrawInfo(TInfoDessinListe& AInfo) const { CalcDrawInfoXY(AInfo, width(), height()); }
    void CalcDrawInfoXY(TInfoDessinListe& AInfo, int32_t AWidth, int32_t AHeight) const;
    TListCoord CalcCoordFromPoint(int32_t X, int32_t Y, const TInfoDessinListe& AInfo) const;
    TListCoord MouseCoord(int32_t X, int32_t Y) const;
    TRect BoxRect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom, bool AAvecLignes, bool AClip) const;
    TRect BoxRect(const TInfoDessinListe& AInfo, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom,
                  bool AAvecLignes, bool AClip) const;
    TRect CellRect(int32_t ACol, int32_t ARow, bool AClip = true) const { return BoxRect(ACol, ARow, ACol, ARow, false, AClip); }
    TListCoord CalcMaxTopLeft(TListCoord ACell, const TInfoDessinListe& AInfo) const;
    void ClampInView(TListCoord ACell);
    TListCoord NombreVisibles(const TInfoDessinListe& AInfo) const;
    // 0 none, 1 a row border, 2 a column border.
    void EtatRedimensionnement(int32_t X, int32_t Y, int32_t& AEtat, int32_t& AIndex, int32_t& APos,
                               int32_t& ADecalage, TInfoDessinListe& AInfo) const;
    int32_t FinColonnes(const TInfoDessinListe& AInfo) const;
    int32_t HauteurTitres(const TInfoDessinListe& AInfo) const;
    // Position of a row below the top of the scrolled area, 64-bit: the offset of row ARow
    // from row AOrigine (hidden rows take no room).
    int64_t DecalageLigne(int32_t AOrigine, int32_t ARow, int32_t ALargeurLigneH) const;
    static void Restreindre(TListCoord& ACell, int32_t AMinX, int32_t AMinY, int32_t AMaxX, int32_t AMaxY);

    // ---- Size
    void ChangeSize(int32_t ANewColCount, int32_t ANewRowCount, bool ARestaurerSelection);

    // ---- Zoom and wheel
    virtual void Zoomer(int32_t ADelta);
    void ReinitialiserZoom();
    int32_t NiveauZoom() const { return FNiveauZoom; }
    int32_t TailleFonteZoomee() const;
    bool ZoomAutorise() const;
    double RatioZoom() const { return FRatioZoom; }
    // The ratio the zoom applies to a row of that height (tall rows have their own).
    double RatioZoomLigne(int32_t AHauteur) const { return AHauteur < FSeuilGrandesLignes ? FRatioZoom : FRatioZoomGrandes; }
    int32_t ValeurZoomee(int32_t AValeur) const;

    // ---- Hooks forwarded to the owner
    virtual bool SelectCell(int32_t ACol, int32_t ARow);
    virtual void TopLeftChanged();
    virtual void RowCountChanged();
    virtual void SizeChanged(int32_t AOldColCount, int32_t AOldRowCount);
    virtual void PreTopLeftChanged(TListCoord AOld, TListCoord ANew);
    virtual bool AvecEdition() const;
    virtual bool Creation();
    virtual void Modification();
    virtual void Suppression();
    virtual void RowHeightsChanged();
    bool RequeteCreation(TListCoord ACell);
    bool RequeteModification(TListCoord ACell);
    bool RequeteSuppression(TListCoord ACell);
    bool RequeteDeplacement(TListCoord ACell);
    void SupprimerSelection();
    bool LigneSelectionnable(TListCoord ACell, bool ATestColonne) const;
    bool RequeteSelection(TListCoord ACell, bool ATestColonne) const;

    // ---- Current cell and selection
    TListCoord Courante() const { return FCourante; }
    TListCoord Ancre() const { return FAncre; }
    void DeplacerCourante(int32_t ACol, int32_t ARow, bool ADeplacerAncre);
    void DeplacerTopLeft(int32_t ACol, int32_t ARow);
    void TopLeftDeplace(TListCoord AAncien);
    void ReinitialiserTopLeft();

    const TypeEnsemble<uint32_t>& LignesSelectionnees() const { return FLignesSelectionnees; }
    const TGridCellsSelection& CellulesSelectionnees() const { return FCellulesSelectionnees; }
    // Empties the selected cells and leaves the selected rows.
    void ViderSelectionCellules();
    int32_t NumeroAncreLignes() const { return FNumeroAncreLignes; }
    void AffecterLignesSelectionnees(const TypeEnsemble<uint32_t>& AEnsemble);
    void SelectionnerLigneSeule(TListCoord ACell);
    void EtendreSelectionLignes(TListCoord ACell);
    bool SelectionnerLigne(int32_t ANumero);
    bool DeselectionnerLigne(int32_t ANumero);
    void ViderSelectionLignes();
    void SelectionnerLignes(const std::vector<int32_t>& ANumeros);
    uint32_t GetLigneSelectionnee(int32_t I) const;
    int32_t GetNombreLignesSelectionnees() const { return FLignesSelectionnees.Count(); }
    bool EstLigneSelectionnee(int32_t ANumero) const;
    void ViderSelectionVersCreation();
    void RendreSelectionVisible();

    void SelectionnerCellule(TListCoord ACell);
    void SelectionnerBloc(TListCoord AAncre, TListCoord ACible);
    void ViderSelectionColonnes();
    bool ColonneSelectionnee(int32_t AIndex) const;
    void SetColonneSelectionnee(int32_t AIndex, bool ASelected);
    void SelectionnerColonne(int32_t AIndex);
    void SelectionnerColonnes(int32_t A, int32_t B);
    bool SelectionnerSurClic(TListCoord ACell, Qt::KeyboardModifiers AShift);
    void ToutSelectionner();
    // The export descriptors of the selected cells: for iceStat and iceParseur in the order they
    // were selected, else by row then column (or every cell of the selected rows).
    QList<TypeInfosCell> GetInfosCellSelection(TypeInfoCellExport AKind);
    // In spreadsheet mode, hands the selection's statistics descriptors to the owner.
    void EnvoyerSelectionStats();
    // Every cell of row ARow becomes the cell selection; with ABasculer the row's cells are
    // toggled instead (removed, then all added when its first cell was not selected). No
    // notification: the caller makes it.
    void SelectionnerCellulesLigne(int32_t ARow, bool ABasculer);

    // The first cell of the span that covers ACell (the cell itself when none does).
    virtual TListCoord DebutFusion(TListCoord ACell) const;

    // ---- Timers and moving dashes
    void DemarrerMinuterie(int32_t AId, int32_t ADelai);
    void ArreterMinuterie(int32_t AId);
    bool MinuterieActive(int32_t AId) const;
    int32_t DelaiMinuterieActive(int32_t AId) const;
    int32_t IdQtMinuterie(int32_t AId) const;
    // What a tick of timers 1, 3, 4 and 5 does; set by the pieces that start them.
    void SetSurMinuterie(int32_t AId, std::function<void()> AGestionnaire);
    void SetZonesRect(const std::vector<TRect>& ARects);
    void DemarrerPointillesAnimes();
    void ArreterPointillesAnimes();
    void DessinerPointillesAnimes(TCanvas& ACanvas) const;
    int32_t PhasePointilles() const { return FPhasePointilles; }
    int32_t DemiPointille() const { return FDemiPointille; }
    TSize TailleCar() const { return FTailleCar; }
    void SetEtatListe(uint8_t AEtat) { FEtatListe = AEtat; }

    // The picture is painted again at the next paint event.
    void InvaliderListe()
    {
        FImageAJour = false;
        update();
    }

    // ---- Cell drawing toolkit, columns and their groups
    TDessinCellules& Dessin() const { return *FDessin; }
    // The resolution the grid draws at (96 until its window's screen is known).
    int32_t PPI() const { return FPPIEcran > 0 ? FPPIEcran : 96; }
    // Creation order, owning; all columns; the displayed ones in display order (grid column i
    // shows the displayed column i).
    TTableInfoColonneOrdreCreation& Colonnes() { return FColonnes; }
    TTableInfoColonneOrdonnee& ToutesColonnes() { return FToutesColonnes; }
    TTableInfoColonneOrdonnee& ColonnesAffichees() { return FColonnesAffichees; }
    TAbstractInfoColonne* ColonneAffichee(int32_t ACol) const { return FColonnesAffichees.Items(ACol); }
    // ---- Column bookkeeping: lookups (nil, -1 or empty when not found)
    int32_t GetNombreColonnes() const { return FColonnes.Count(); }
    TAbstractInfoColonne* GetInfoColonneParNumero(int32_t ANumero) const { return FColonnes.GetByNumero(ANumero); }
    TAbstractInfoColonne* GetInfoColonne(int32_t ACol) const { return FColonnesAffichees.Items(ACol); }
    TAbstractInfoColonne* GetInfoColonneAffichee(int32_t ARang) const { return FColonnesAffichees.Items(ARang - 1); }
    TAbstractInfoColonne* GetInfoColonneOrdonnee(int32_t APosition) const { return FToutesColonnes.Items(APosition); }
    TAbstractInfoColonne* GetInfoColonneOrdonneeParNom(const QString& ANom) const { return FToutesColonnes.GetByNom(ANom); }
    TAbstractInfoColonne* GetInfoColonneAfficheeParNom(const QString& ANom) const
    {
        return FColonnesAffichees.GetByNom(ANom);
    }
    int32_t GetNumeroColonne(const QString& ANom) const;
    int32_t GetNumeroColonneAffichee(int32_t ARang) const;
    int32_t GetNumeroColonneOrdonnee(int32_t ARang) const;
    int32_t GetRangColonne(const QString& ANom) const;
    int32_t GetRangAffichageParNumero(int32_t ANumero) const;
    int32_t GetRangParNumero(int32_t ANumero) const;
    QString GetNomColonne(int32_t ANumero) const;
    QString GetNomColonneAffichee(int32_t ARang) const;
    bool EstColonneAfficheeParNumero(int32_t ANumero) const;
    bool EstColonneAffichee(const QString& ANom) const;
    int32_t GetLargeurColonneParNumero(int32_t ANumero) const;
    int32_t GetLargeurColonne(const QString& ANom) const;
    int32_t GetDebutZoneDefilante() const;
    // Counted from the first column, not from the scrolled view.
    QString GetNomColonneEnX(int32_t X) const;
    int32_t GetXColonne(const QString& ANom) const;
    const QList<int32_t>& OrdreSaisieCreation() const { return FOrdreSaisieCreation; }

    // ---- Column bookkeeping: changes
    // Numbers and owns the column; its number.
    int32_t AjouterColonne(TAbstractInfoColonne* AColonne);
    bool SupprimerColonne(int32_t ANumero);
    void ViderColonnes();
    // Shows or hides the column numbered ANumero.
    virtual void SetColonneAfficheeParNumero(int32_t ANumero, bool AAffichee);
    void SetColonneAffichee(const QString& ANom, bool AAffichee);
    void SetRangColonneParNumero(int32_t ANumero, int32_t ARang);
    void SetRangColonne(const QString& ANom, int32_t ARang);
    void AppliquerOrdreColonnes(const QList<int32_t>& ANumeros, const QList<bool>& AVisibles);
    // Writes the columns' layout into APersistance: the parts named by the option bits
    // (OptionsPersistanceColonnes), the pixels per inch always.
    void SauverColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions);
    // A saved width as the column may take it: bounded like an automatic width and by a few
    // screen widths; False for a value that no column could hold.
    bool LargeurLueAcceptable(TAbstractInfoColonne* AColonne, int64_t ALargeur, int32_t& AResultat);
    void SetLargeurColonneParNumero(int32_t ANumero, int32_t ALargeur);
    void SetLargeurColonne(const QString& ANom, int32_t ALargeur);
    void LargeursParDefaut();
    void SetOrdreSaisieCreation(int32_t ANumero, int32_t ARang);
    // Grid widths back to the column objects (not inside a column-update bracket).
    void SynchroniserLargeursColonnes();
    // The grid's columns from the display table and the column objects' widths.
    virtual void AppliquerColonnes();
    // A layout of pairs name -> shown, in the order to give the columns.
    void AppliquerColonnes(const QList<QPair<QString, bool>>& AListe);
    void TrierColonnesAffichees();
    void AjusterTopLeft();
    // The width that fits grid column ACol's content; with AAppliquer the column takes it.
    int32_t CalculerLargeurAuto(int32_t ACol, bool AAppliquer);
    int32_t BornerLargeur(int32_t ACol, int32_t ALargeur);
    // The same bounds for a column object, displayed or not (nil: the grid's defaults).
    int32_t BornerLargeurColonne(TAbstractInfoColonne* AColonne, int32_t ALargeur);
    // Spreadsheet names: A..Z, AA..ZZ, AAA... ; the data-row number; both for a cell.
    static QString GetLettresColonne(int32_t ACol);
    QString GetNumeroLigneTexte(int32_t ARow) const;
    QString GetNomCellule(TListCoord ACellule) const;
    const QList<TGroupeColonne>& GroupesColonnes() const { return FGroupesColonnes; }
    bool GetGroupeDeColonne(const QString& ANom, TGroupeColonne& AGroupe, int32_t ARow) const;
    bool GetGroupeParID(int32_t AID, TGroupeColonne& AGroupe, int32_t ARow) const;
    void SetGroupe(const TGroupeColonne& AGroupe);
    int32_t AjouterColonneAuGroupe(const QString& ANom, int32_t AID, int32_t ARow, const QString& ATitre);
    void SetTitreGroupe(int32_t AID, const QString& ATitre, int32_t ARow);
    void ViderGroupes(bool AGarder);
    bool AGroupesColonnes() const { return !FGroupesColonnes.isEmpty(); }
    // The title rectangle of the group of column AC - 1 on ARow; the group's ID, 0 without.
    int32_t CalculerRectGroupe(const QString& ANom, int32_t AC, TRect& ARect, int32_t ARow);
    int32_t DemiLargeurSeparation() const { return ValeurZoomeeDPI96(5); }

    // ---- Row source and cell information
    IInterfaceurListe* InterfaceurListe() const { return FInterfaceurListe.Get(); }
    // Connects the grid to a row source (after leaving the previous one): the source's change
    // and release handlers and its control registry lead back to the grid.
    void SetInterfaceurListe(IInterfaceurListe* AInterfaceur);
    void DetacherInterfaceurListe();
    // The change handler: genre 0 created, 1 modified, 2 deleted, 3 emptied. The rows are read
    // again once the change is over (events processed), or at once by RafraichirDepuisSource.
    void NotificationSource(const QList<uint32_t>& ANumeros, uint8_t AGenre);
    void RafraichirDepuisSource();
    bool RafraichissementPrevu() const { return FRafraichissementPrevu; }
    // The selection kept across a change of the rows: by keys when the source has keys, else by
    // articles. MemoriserSelection answers the saved articles.
    QList<uint32_t> MemoriserSelection();
    void MemoriserSelectionParCles() override;
    QList<uint32_t> MemoriserSelectionParArticles();
    void RestaurerSelection() override;
    // The selection by keys (ISelectionManager), through the row source's keys; nothing (or
    // nothing answered) without a row source. Positions of 0 or less are not selected.
    void SelectionnerParCle(uint32_t AValeur) override;
    void SelectionnerParCles(const QList<uint32_t>& AValeurs) override;
    void SelectionnerParCleComposee(const QList<uint32_t>& ACle) override;
    void SelectionnerParClesComposees(const QList<QList<uint32_t>>& ACles) override;
    uint32_t GetCleSelection() override;
    QList<uint32_t> GetClesSelection() override;
    QList<uint32_t> GetCleComposeeSelection() override;
    QList<QList<uint32_t>> GetClesComposeesSelection() override;
    void RestaurerSelectionParArticles(const QList<uint32_t>& AArticles);
    void RestaurerSelectionApresChangement(const QList<uint32_t>& AArticles);
    void RestaurerSelectionDifferee();
    void SetRestaurationDifferee(bool A) { FRestaurationDifferee = A; }
    const QList<QList<uint32_t>>& ClesMemorisees() const { return FClesMemorisees; }

    // ---- Group rows: layout, arrows and buttons, expansion
    int32_t NombreNiveaux() const { return FNombreNiveaux; }
    void SetNombreNiveaux(int32_t N) { FNombreNiveaux = N; }
    bool InfoCumulDeployable(uint32_t AArticle, TypeInfoCumul& AInfo);
    bool AvecFils(uint32_t AArticle);
    // Where the level's indentation ends, from the left of column 0; the columns before a
    // custom column count when shown.
    int32_t DecalageNiveau(const TypeInfoCumul& AInfo, bool AAvecMarges) const;
    static int32_t DecalageNiveauDe(const TypeInfoCumul& AInfo, bool AAvecMarges, int32_t AMarge, int32_t ALargeurZero,
                                    const std::function<int32_t(int32_t AColFin)>& ALargeurColonnesAvant);
    int32_t GetTailleFleche(bool ADeploye) const { return TailleFleche(FTailleCar.cy, ADeploye); }
    static int32_t TailleFleche(int32_t AHauteurZero, bool ADeploye) { return AHauteurZero * 2 / 3 - (ADeploye ? 1 : 0); }
    bool SurZoneFleche(const TypeInfoCumul& AInfo, int32_t X);
    int32_t LargeurBoutonCumul() const;
    int32_t XBoutonCumul(const TypeInfoCumul& AInfo, int32_t AButton);
    int32_t XFinBoutonCumul(const TypeInfoCumul& AInfo, int32_t AButton) { return XBoutonCumul(AInfo, AButton) + LargeurBoutonCumul(); }
    // The place in BoutonsCumul of the button under X, -1 when none.
    int32_t BoutonCumulSous(const TypeInfoCumul& AInfo, int32_t X, TypeBoutonCumul& AButton);
    // What the arrow of a group shows: none, greyed, or an arrow that expands or collapses.
    enum class TypeFlecheCumul : uint8_t { fcAucune, fcGrisee, fcActive };
    TypeFlecheCumul FlecheCumul(const TypeInfoCumul& AInfo);
    void DessinerGlypheBoutonCumul(TCanvas& ACanvas, const TRect& ARect, const TypeInfoCumul& AInfo,
                                   TListOkTDrawState AState, TypeBoutonCumul AButton, bool ASurvole);
    // A click at X on a group row: the arrow of an expandable group toggles it.
    bool ClicFlecheCumul(const TypeInfoCumul& AInfo, int32_t X);
    bool BasculerCumul(const TypeInfoCumul& AInfo, bool ADeployer);
    void DeployerTout(bool ADeployer);
    bool DeployerJusquAuNiveau(int32_t ANiveau);
    void CaptureSelectionDeploiement(QList<uint32_t>& AArticles, bool& AValide, QList<uint32_t>& ANumeros);
    void AppliquerDeploiement(bool ADeployer, uint32_t AArticle, const QList<uint32_t>& AArticles, bool AValide,
                              const QList<uint32_t>& ANumeros);
    bool DansGetInfosCell() const { return FDansGetInfosCell; }
    TOkTDrawState EtatAlterne() const { return FEtatAlterne; }
    void SetEtatAlterne(TOkTDrawState AEtat) { FEtatAlterne = AEtat; }
    bool GetNumeroArticle(int32_t ARow, uint32_t& AArticle, bool AArbreSeulement) const;
    bool GetInfosCellule(int32_t ACol, int32_t ARow, const TRect& ARect, TypeInfosCell& AInfos);
    // The same for a row whose article the caller has already read.
    bool GetInfosCelluleArticle(uint32_t AArticle, int32_t ACol, int32_t ARow, const TRect& ARect, TypeInfosCell& AInfos);
    void AppliquerEtatInfosCell(const TypeInfosCell& AInfos, TListOkTDrawState& AState) const;
    int32_t GetColSpan(TListCoord ACellule);
    bool GetFusionCellule(TListCoord ACellule, TypeFusionCellule& AFusion, bool ADepuisDebut);
    // AVue: the view's drawing information, computed once by a caller that walks many cells, so
    // that each cell's rectangle is not computed from scratch.
    // ANormaliser false: an iceParseur text is left as the column gives it, for a caller that
    // lowers it itself (the typed search's cache, as it copies its first characters).
    // The text of data cell ACellule when its column gives it without a descriptor (see
    // TAbstractInfoColonneBase::GetTexteCell), for a row that is not a group row.
    bool GetTexteCelluleArticle(uint32_t AArticle, TListCoord ACellule, QString& ATexte);
    // The same text where it lies, read at once (TAbstractInfoColonneBase::GetVueTexteCell).
    bool GetVueTexteCelluleArticle(uint32_t AArticle, TListCoord ACellule, QStringView& ATexte);
    // The same for the copy (TAbstractInfoColonneBase::GetTexteExportCell): AHtml True, the text
    // is the cell's HTML.
    bool GetTexteExportCelluleArticle(uint32_t AArticle, TListCoord ACellule, QString& ATexte, bool& AHtml);
    void GetInfosCellExport(TypeInfosCell& AInfos, const TInfoDessinListe& ADrawInfo, TListCoord ACellule,
                            TypeInfoCellExport AType, const TInfoDessinListe* AVue = nullptr, bool ANormaliser = true);
    QString TexteCelluleCapture(TListCoord ACellule, int32_t& ALargeur);
    int32_t LargeurElementsCellule(const TypeInfosCell& AInfos);
    bool PreparerInfosCellStat(TAbstractInfoColonneBase* AColonne);
    // ---- Capture runs
    // The descriptors of a displayed column, one per row (title rows included), and its
    // dominant drawing kind, left in the analysis fields.
    void AnalyserColonne(int32_t ACol, TypeInfoCellExport AType);
    // Each row's descriptor of a column, handed to AGarder (a blank one for fixed rows); the kind
    // most cells draw.
    TypeDrawCell ParcourirCellulesColonne(int32_t ACol, TypeInfoCellExport AType,
                                          const std::function<void(TypeInfosCell&)>& AGarder);
    // The export text of one cell; the capture is open in the export's mode. A picture cell
    // without text asks AHint; still without text, its column's name joins AColonnesSansTexte.
    void TexteCelluleExport(QString& ATexte, QObject* ASender, int32_t ACol, int32_t ARow,
                            const TInfoDessinListe& ADrawInfo, const TSurAccederHintEvent& AHint,
                            QStringList* AColonnesSansTexte);
    QString TexteHTMLCellule(const TypeInfosCell& AInfos);
    // The words of an HTML text laid out as a cell's (no document).
    QString TexteHTML(const QString& AHtml);
    static void AjouterChampTabule(QString& ALigne, const QString& ATexte);
    // ---- Copy and CSV export
    // The text of the rows as the columns draw them: the header lines, one line per exported row
    // (every row, the selection, or the rows of level ANiveau when >= 0), then one line per fixed
    // bottom row of the owner. With APressePapiers the text goes to the clipboard with a message
    // and the answer is empty.
    QStringList ExporterLignes(QChar ASeparateur, QObject* ASender, const TSurAccederHintEvent& AHint,
                               QStringList* AColonnesSansTexte, int32_t ANiveau, bool ASelection, bool APressePapiers);
    // An empty text does nothing at all.
    void CopierDansPressePapiers(const QString& ATexte, const QString& AMessage);
    // ALargeur raised to the widest cell of column ACol in the owner's fixed bottom rows;
    // ALargeurMax the room the columns have.
    void LargeurCellulesFixedBottomRows(int32_t ACol, int32_t& ALargeur, int32_t& ALargeurMax);
    // The level of each grid row as the export menu last read it; the level filter reads it.
    QList<TypeInfosCell> FInfosNiveauxLignes;
    // Names of the columns whose cells never leave the list (copy, CSV export).
    QSet<QString> ColonnesHorsExport;
    // The paint-structure spy's labels of one cell.
    void CollecterProcPeinture(TListCoord ACellule);
    const QList<TypeInfosCell>& InfosAnalyse() const { return FInfosAnalyse; }
    TypeDrawCell TypeAnalyse() const { return FTypeAnalyse; }
    // Group rows: the row's description, and a cell's with the cell's own descriptor.
    virtual bool GetInfoCumulLigne(int32_t ARow, TypeInfoCumul& AInfo);
    virtual bool GetInfoCumulCellule(int32_t ACol, int32_t ARow, TypeInfoCumul& AInfo, TypeInfosCell& ACell);
    // Where a group's text starts, and where it starts after the group's buttons.
    virtual int32_t GetIndentCumul(const TypeInfoCumul& AInfo);
    virtual int32_t GetDebutTexteCumul(const TypeInfoCumul& AInfo);
    // The expand arrow and the buttons of a group; each gives the rectangle it covered.
    virtual TRect DessinerFlecheCumul(const TRect& ACellRect, const TypeInfoCumul& AInfo, TListOkTDrawState AState);
    virtual TRect DessinerGlyphesBoutonsCumul(const TRect& ACellRect, const TypeInfoCumul& AInfo,
                                              TListOkTDrawState AState);

    // ---- Cell painter
    void PeindreCellule(const TInfoDessinListe& ADrawInfo, int32_t ACol, int32_t ARow, TRect ARect,
                        TListOkTDrawState AState, TypeInfosCell& AInfos);
    void DessinerInfosCell(TRect ARect, TypeInfosCell& AInfos, TListOkTDrawState AState, bool ASurLigneCumul);
    void DessinerCelluleErreur(const TRect& ARect, const QString& AMessage);
    void DessinerTitreColonne(TAbstractInfoColonne* AColonne, int32_t ACol, int32_t ARow, TRect ARect,
                              TListOkTDrawState AState);
    // The in-place editor: whether one runs and on which cell.
    void SetCelluleEditee(bool AEnCours, TListCoord ACellule);
    bool EstCelluleEditee(int32_t ACol, int32_t ARow) const;
    bool EstSousEditeurOuvert(int32_t ACol, int32_t ARow) const;
    bool EstColonneVisible(const TInfoDessinListe& ADrawInfo, int32_t ACol) const;
    TRect RectTexteCellule(int32_t ACol, int32_t ARow, int32_t AMarge, bool AClear);
    TRect RectTexteSousPoint(const TRect& ARect);

    // ---- In-cell controls
    TCellButton* CreerBoutonCellule(const QString& ANom, const QString& ANomPng, const QString& AHint,
                                    TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone) override;
    TCellGroupedButton* CreerBoutonsGroupes(const QString& ATexte,
                                            std::function<void(TDrawControl*, int32_t, bool&)> AOnClick,
                                            TypeDrawCtrlKind AZone) override;
    TDrawZoneRects* CreerZonesRects(std::function<void(TDrawControl*, int32_t)> AOnClick,
                                    TypeDrawCtrlKind AZone) override;
    TCellComboBox* CreerComboBox(const QString& ATexte, const QString& AHint,
                                 std::function<void(TDrawControl*, int32_t)> AOnClick, TypeDrawCtrlKind AZone) override;
    TCellButton* CreerBoutonTroisPoints(const QString& ANom, const QString& AHint, TNotifyEventControle AOnClick,
                                        TypeDrawCtrlKind AZone) override;
    TCellButton* CreerBoutonGlyphe(const QString& ANom, TypeCodeChar ACodeChar, const QString& AHint,
                                   TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                   TypeDrawCtrlKind AZone) override;
    TCellButton* CreerBoutonGlyphes(const QString& ANom, TypeCodeChar ACodeChar, TypeCodeChar ACodeCharBas,
                                    const QString& AHint, TNotifyEventControle AOnClick, int32_t ALargeur,
                                    int32_t AHauteur, TypeDrawCtrlKind AZone) override;
    TCellButton* CreerBoutonInfoChars(const QString& ANom, const TypeInfoChar& AGlyphe, const TypeInfoChar& AGlypheBas,
                                      const QString& AHint, TNotifyEventControle AOnClick, int32_t ALargeur,
                                      int32_t AHauteur, TypeDrawCtrlKind AZone) override;
    TCellButton* CreerBoutonInfoChar(const QString& ANom, const TypeInfoChar& AGlyphe, const QString& AHint,
                                     TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                     TypeDrawCtrlKind AZone) override;
    TDrawCheckbox* CreerCheckbox(const QString& ANom, const QString& ACaption, const QString& AHint,
                                 TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone) override;
    TDrawRadioButton* CreerRadioButton(const QString& ANom, const QString& ACaption, const QString& AHint,
                                       int32_t AGroupe, TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone) override;
    TDrawToggleSwitch* CreerToggleSwitch(const QString& ANom, const QString& ATexteOui, const QString& ATexteNon,
                                         const QString& AHint, TNotifyEventControle AOnClick,
                                         TypeDrawCtrlKind AZone) override;
    TDrawImage* CreerImage(const QString& ANom, const QString& ANomPng, const QString& AHint,
                           TypeDrawCtrlKind AZone) override;
    TDrawImage* CreerImageGlyphe(const QString& ANom, const TypeInfoChar& AGlyphe, const QString& AHint,
                                 int32_t AHauteur, TypeDrawCtrlKind AZone) override;
    TCellZoneClick* CreerZoneClic(const QString& ANom, const QString& AHint, TNotifyEventControle AOnClick,
                                  TypeDrawCtrlKind AZone) override;
    void ViderControles() override;
    void RetirerControle(TDrawControl* AControle) override;
    void RetirerControlesDeClasse(TClass AClasse) override;

    void EnregistrerControle(TDrawControl* AControle);
    const QList<TDrawControl*>& ControlesDessines() const { return FControlesDessines; }
    TDrawControl* ControleParNom(const QString& ANom, TClass AClasse) const;
    TDrawButton* BoutonParNom(const QString& ANom) const;
    // A null hint (not an empty one) takes the default hint of the parameters and options buttons.
    void ObtenirBoutonGlyphe(const TypeInfoChar& AGlyphe, const QString& AHint, TNotifyEventControle AOnClick,
                             const QString& ACaption, TDrawButton*& AButton);
    void ObtenirBoutonParametres(const QString& AHint, TNotifyEventControle AOnClick, TDrawButton*& AButton);
    void ObtenirBoutonOptions(TVWPopupMenu* AMenu, const QString& AHint, TNotifyEventControle AOnClick,
                              TDrawButton*& AButton);
    TDrawControl* ControleEnPoint(int32_t X, int32_t Y, TZonesControle AZones, bool AAussiInactifs) const;
    // AHAlign 0 left, 1 right, 2 centre; AVAlign 0 top, 1 bottom, 2 centre.
    void PlacerControle(TRect& ARect, TDrawControl* AControle, const TRect& ACellRect, int32_t AHAlign,
                        bool AAvecMarge, int32_t AVAlign);
    void PositionListeDeroulante(TDrawControl* AControle, TRect& ARect) const;
    TypeDrawCtrlKind ZoneControle(TDrawControl* AControle) const;
    bool CanevasDeZone(TypeDrawCtrlKind AZone, TCanvas*& ACanvas, TCanvas*& ACanvasAffichage, QWidget*& AParent,
                       bool& ABuffered) const;
    TAbstractAutoCloseListBox* ListeDeroulante() const { return FListeDeroulante.get(); }
    // The shared drop-down list of the in-cell combo boxes is made by the forms' list box,
    // which registers its maker at start-up.
    using TFabriqueListeDeroulante = std::function<std::unique_ptr<TAbstractAutoCloseListBox>(QWidget* AParent)>;
    static void SetFabriqueListeDeroulante(TFabriqueListeDeroulante AFabrique);
    // The window canvas: the overlay the paint draws over its off-screen copy.
    void SetCanvasFenetre(TCanvas* ACanvas) { FCanvasFenetre = ACanvas; }
    TCanvas* CanvasFenetre() const { return FCanvasFenetre; }
    bool EnPeinture() const { return FEnPeinture; }
    void SetEnPeinture(bool A) { FEnPeinture = A; }

    // ---- Keyboard
    // Virtual-key codes, the codes the key handlers and the owner's OnKeyDown speak.
    static constexpr uint16_t vkRetourArriere = 8, vkTab = 9, vkEntree = 13, vkShift = 16, vkControl = 17, vkMenu = 18,
                              vkEchap = 27, vkEspace = 32, vkPageHaut = 33, vkPageBas = 34, vkFin = 35, vkDebut = 36,
                              vkGauche = 37, vkHaut = 38, vkDroite = 39, vkBas = 40, vkInser = 45, vkSuppr = 46,
                              vkPaveNum0 = 96, vkF1 = 112;
    // The one translation from Qt's keys: the numeric pad's digits and operators keep their own
    // codes (KeypadModifier), its navigation keys are the arrows; 0 for a key without a code.
    static uint16_t ToucheVirtuelle(int AQtKey, Qt::KeyboardModifiers AModifiers);
    virtual void KeyDown(uint16_t& AKey, Qt::KeyboardModifiers AShift);
    // The typed search; AKey becomes 0 when the grid took it.
    virtual void KeyPress(QChar& AKey);
    virtual void KeyUp(uint16_t& AKey, Qt::KeyboardModifiers AShift);
    virtual bool AccepterTouche(uint16_t /*AKey*/, Qt::KeyboardModifiers /*AShift*/) { return true; }
    bool LigneSelectionnableSuivante(TListCoord& ACell) const;
    bool LigneSelectionnablePrecedente(TListCoord& ACell) const;
    TAbstractInfoColonne* GetColonneRechercheFrappe() const;
    bool TriDecroissant() const;
    // Ends the typed search; the cells it described are kept for the next one while the rows
    // stay as they are.
    void ReinitialiserRechercheFrappe();
    // The rows changed (a change heard from the source, a new count): the next search
    // describes its cells afresh.
    void OublierCellulesRecherche();
    // The rows are about to be put in another order (a new sort, the same rows): what was
    // described stays with each article, and the next search reads it in the new order.
    void OublierOrdreCellulesRecherche();
    // While the panel re-sorts the rows: the changes the source tells meanwhile are the sort's
    // rewrite of each article's rank.
    void SetTriEnCours(bool ATri) { FTriEnCours = ATri; }
    // The keys held, as the character handler reads them: the last key event's unless set.
    void SetEtatClavier(std::function<Qt::KeyboardModifiers()> AEtat) { FEtatClavier = std::move(AEtat); }
    Qt::KeyboardModifiers EtatClavier() const { return FEtatClavier ? FEtatClavier() : FModificateurs; }
    const QString& TexteFrappe() const { return FTexteFrappe; }
    uint8_t ModeRechercheFrappe() const { return FModeRechercheFrappe; }
    const TMatchParse& EtatParseur() const { return FEtatParseur; }
    int32_t PremiereLigneRecherche() const { return FPremiereLigneRecherche; }
    int32_t DerniereLigneRecherche() const { return FDerniereLigneRecherche; }
    const TCellulesRecherche& CellulesRecherche() const { return FCellulesRecherche; }
    TypeDrawCell TypeCellRecherche() const { return FTypeCellRecherche; }
    // The search cache of column ACol: one entry per row, from the descriptors the column gives
    // (a cell is painted into the capture only when its column gives none).
    void RemplirCellulesRecherche(int32_t ACol);
    // Runs AAction with the rows of column ACol described on demand into the search cache.
    void DecrireCellulesRecherche(int32_t ACol, const std::function<void()>& AAction);

    // ---- Mouse
    void MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y, bool ADouble = false);
    void MouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    void MouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    virtual void Click();
    bool DebuterAppui(int32_t X, int32_t Y);
    void OublierPointAppui() { FPointAppui = {-1, -1}; }
    bool DansToleranceClic(int32_t X, int32_t Y) const;
    // The double-click rectangle of the system unless set (a test sets 4 x 4).
    void SetToleranceClic(QSize ATaille) { FToleranceClic = ATaille; }
    QSize ToleranceClic() const;
    void RelacherControlesDessines();
    void ClicControleDessine(TDrawControl* AControle, int32_t X, int32_t Y);
    // Qt's buttons and modifiers as the drawn controls read them.
    static TShiftState EtatTouches(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, bool ADouble = false);
    uint8_t EtatListe() const { return FEtatListe; }
    TPoint PointAppui() const { return FPointAppui; }
    uint8_t EtatSaisie() const { return FEtatSaisie; }
    int32_t PosRedim() const { return FPosRedim; }
    int32_t IndexDeplacement() const { return FIndexDeplacement; }
    int32_t PosDeplacement() const { return FPosDeplacement; }
    bool FSelectionClicDroit = true;
    bool Editable = true;
    bool AvecColonneCoche = false;
    // The owner's relay an HTML cell's nodes under the mouse are handed to.
    using TRelaisNoeudHtml = void (TProprietaireGrilleListe::*)(int32_t, int32_t, TAbstractInfoColonne*,
                                                                const std::vector<THtmlBlock*>&,
                                                                const std::vector<THtmlInLine*>&);
    // True when the document has blocks or inlines under the point: they went to the relay.
    bool TesterNoeudHtml(THtmlDocument* ADocument, int32_t X, int32_t Y, TRelaisNoeudHtml AEvenement);
    // An input field of an HTML cell under the point (the first document with inlines there).
    bool BoutonHtmlSous(int32_t X, int32_t Y, THtmlInLine*& AInline);
    // The link of an HTML cell under the point: the enclosing "a" with an address; nil when none.
    THtmlContent* LienHtmlSous(int32_t X, int32_t Y) const;
    // The link followed by Ctrl+click, set while Ctrl is held over it; the hot link of the hover.
    THtmlContent* LienSurvole() const { return FLienSurvole; }
    THtmlContent* NoeudHtmlSurvole() const { return FNoeudHtmlSurvole; }
    TProcBoutonClick OnBoutonCumulClick;
    TFuncBoutonHint OnBoutonCumulHint;
    std::function<void(TDrawControl* AControle, uint32_t AArticle, TAbstractInfoColonne* AColonne)> OnDrawControlClick;

    // ---- Overlays and hover feedback
    void SurvolSouris(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    void RedessinerControlesDirects(TPoint APoint);
    void AfficherLocalisateur();
    bool AfficherLocalisateurSouris();
    void RemplirSurbrillance(const TRect& ARect);
    TRect RectZoneGaucheLigne(int32_t ARow);
    // The sort arrow's size s, and in AY where it sits in ARect.
    int32_t TailleFlecheTri(const TRect& ARect, int32_t& AY) const;
    void AfficherMessageTransitoire(const QString& AMessage);
    void FermerMessageTransitoire();
    bool ListeDeroulanteVisible() const;
    uint8_t EtatSurvol() const { return FEtatSurvol; }
    TListCoord CelluleSurvolee() const { return FCelluleSurvolee; }
    TRect RectSurvol() const { return FRectSurvol; }
    bool SurvolAffiche() const { return FSurvolAffiche; }
    bool AvecControlesEnfants() const { return FAvecControlesEnfants; }
    TCursor Curseur() const { return FCurseur; }
    // The owner's normal cursor shown again (after the owner changed it).
    void AppliquerCurseurNormal();
    // The feedback of a row or column border being dragged, on the overlay.
    void DessinerRedimensionnement();
    // What the overlay filled: each highlight's rectangle since the last restore.
    const std::vector<TRect>& RectsSurbrillance() const { return FRectsSurbrillance; }
    // Where the typed search's frame and badge were drawn (empty when not).
    TRect CadreRecherche() const { return FCadreRecherche; }
    TRect RectBadge() const { return FRectBadge; }
    // How many times the overlay was cleared; a hover that changes nothing leaves it.
    int64_t NombreRestaurations() const { return FNombreRestaurations; }
    // What the next restore redraws: the union of what the overlay drew since the last one.
    TRect ZoneSurcoucheCourante() const { return FZoneSurcouche; }

    // ---- Paint
    // Asked before the paint (0), before the cells (1) and after the paint (2); False at 0 or
    // 1 skips the step.
    std::function<void(QObject* ASender, int32_t AEtape, bool& AAutoriser)> OnEtapePeinture;
    // Drawn over the column-sizing feedback while a column border is dragged: the overlay's
    // canvas, the grid column being sized and the band from its left edge to the border.
    std::function<void(TCanvas& ACanvas, int32_t ACol, const TRect& ABande)> OnDessinRedim;
    QString LibelleCreationCourt;
    QString LibelleCreationLong;
    void SetColonneDebutLibelleCreation(int32_t ACol) { FColonneDebutLibelleCreation = ACol; }
    int32_t ColonneDebutLibelleCreation() const { return FColonneDebutLibelleCreation; }
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor C) { FFixedColor = C; InvaliderListe(); }
    TColor Couleur() const { return FCouleur; }
    void SetCouleur(TColor C) { FCouleur = C; InvaliderListe(); }
    void SetGrisageInactif(bool A) { FGrisageInactif = A; }
    int32_t PeinturesImbriquees() const { return FPeinturesImbriquees; }
    // The control's paint: the off-screen picture painted, the panel's headers, stage 2, and
    // the screen restored.
    void Peindre();
    // The whole paint into the off-screen picture.
    void PeindreGrille();
    // The picture painted now and shown at once (nothing while a paint runs).
    void RepeindreSynchrone();
    void DessinerLignes(const TInfoDessinListe& AInfo, bool AVerticalesActives, bool AHorizontalesActives,
                        int32_t ACol, int32_t ARow, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom,
                        TColor ACouleurActive, TColor ACouleurInactive);
    void DessinerCellules(const TInfoDessinListe& AInfo, int32_t ACol, int32_t ARow, int32_t ALeft, int32_t ATop,
                          int32_t ARight, int32_t ABottom, TColor ACouleur, TListOkTDrawState AState);
    void DessinerLibelleCreation(const TInfoDessinListe& AInfo);
    int32_t XDebutLibelleCreation(const TInfoDessinListe& AInfo) const;
    // The off-screen picture (premultiplied ARGB at the device pixel ratio) and the overlay
    // drawn over its copy; both belong to the grid.
    const QImage& Image() const { return FImage; }
    const QImage& ImageSurcouche() const;
    bool ImageAJour() const { return FImageAJour; }
    // The screen shows the picture again: what was drawn straight on the window goes.
    virtual void RestaurerEcran();

    void ReinitialiserSurvol();

    // ---- Hints, window messages and context menu
    // The hint is renewed this long after it was shown when the mouse reaches another cell.
    static constexpr int32_t DelaiReaffichageHint = 400;
    // A plain or marked text wrapped in a div with the style, the colours and the grid's font
    // size; plain text is encoded for HTML. Empty for a blank text.
    QString HintHtml(const QString& AText, const TColorsArray& AColors, TFontStyles AStyle) const;
    // The same around a text that is HTML already, marked with ANumero.
    QString HintHtmlBrut(const QString& AText, const TColorsArray& AColors, TFontStyles AStyle, int32_t ANumero) const;
    // AHint followed by what the developers need to know of the cell at the client point.
    QString HintDebugCellule(const QString& AHint, int32_t X, int32_t Y);
    // The drawing hint under the point: a picture's wins over a text's.
    QString TexteHintDessin(TPoint APoint) const;
    // The hint of a client point as the hint window receives it, and in AReshow how soon it
    // is renewed over another cell.
    QString HintEnPoint(TPoint APoint, int32_t& AReshow);
    // The renewal delay of the last hint asked for.
    int32_t DelaiHint() const { return FDelaiHint; }
    // Opens AMenu over the selection: at a screen point over a selected cell, or (no point: the
    // keyboard, or a point outside the grid) at the bottom-right corner of the first selected
    // cell or row. False when it opened nothing.
    bool MontrerMenuContextuel(std::optional<QPoint> AEcran, QMenu* AMenu);
    // The client point where the last context menu opened.
    TPoint PointMenuContextuel() const { return FPointMenuContextuel; }
    // Where an in-place editor closed with AKey goes next, as (columns, rows).
    TPoint DirectionSuiteEdition(TypeToucheDeValidation AKey) const;
    // ---- In-place editing: the cell under the editor and the loops that drive the columns'
    // editors (GrilleListeEdition.cpp)
    void DebuterEditionEnPlace(TListCoord ACell);
    void TerminerEditionEnPlace();
    void LancerEditionColonne(TAbstractInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                              TypeToucheDeValidation& AToucheFinale, bool& AContinuer);
    void RendreColonneVisible(TListCoord ACell);
    void SaisirLigneCreation(int32_t ACol);
    // True when the edit was allowed and, when an editor ran, the last one ended with tvRetour.
    bool EditerLigne(TListCoord ACell);
    bool SaisirDansCellule(int32_t ACol, int32_t ARow, int32_t ALongueurMax, bool ASelectionnerTout,
                           bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                           TypeToucheDeValidation& AToucheFinale, QString& ATexte,
                           const TypeProcKeyOverride& AFiltre = {});
    bool SaisirEntierDansCellule(int32_t ACol, int32_t ARow, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                                 bool ASelectionnerTout, bool ASaisieObligatoire,
                                 TypeFonctionToucheValidation AFonctionTouches, TypeToucheDeValidation& AToucheFinale,
                                 int32_t& AValeur, bool& AVide, bool AVideAutorise, const QString& ATexteSpecial,
                                 const QString& AMessageErreur);
    bool EditionEnPlace() const { return FEditionEnCours; }
    bool BoucleEdition() const { return FBoucleEdition; }
    TListCoord CelluleEdition() const { return FCelluleEditee; }
    TRect RectEdition() const { return FRectEdition; }
    TRect RectEditionEcran() const { return FRectEditionEcran; }
    // A new row is being entered in the creation row.
    void SetSaisieNouvelleLigne(bool A) { FSaisieNouvelleLigne = A; }
    bool SaisieNouvelleLigne() const { return FSaisieNouvelleLigne; }
    QStringList NomsColonnesAffichees() const;
    // The click of an HTML cell's debug button: its document's source in the source editor.
    void OnShowSourceButtonClick(TDrawControl* ASender);
    // The mouse's state over separators: 0 none, 1 a row border, 2 a column border.
    uint8_t EtatCurseur() const { return FEtatCurseur; }

    // ---- Drag and drop of rows (GrilleListeGlisser.cpp). The grid moves no data: it finds the
    // origin and target cells, asks its owner what the drag means, draws the feedback and
    // reports the drop.
    QWidget* WidgetGlisser() override { return this; }
    void DoStartDrag(TObjetGlisser*& ADragObject) override;
    void DragOver(TObjetGlisser* ASource, int32_t X, int32_t Y, TDragState AState, bool& AAccept) override;
    void DragDrop(TObjetGlisser* ASource, int32_t X, int32_t Y) override;
    void DoEndDrag(QObject* ATarget, int32_t X, int32_t Y) override;
    void DragCanceled() override;
    void OublierCoordonneesDrag();
    void DragInfos(TDragControlVelloria* AObjet, TDragState AState);
    virtual void DropInfos(TDragControlVelloria* AObjet, TDropTargetInfo ATargetInfo);
    // From mouse-move: prepares a drag from the mouse-down cell and starts it; False when none
    // started.
    bool PreparerGlisser();
    // Timer 3: one step of automatic scrolling towards the pointer.
    void DefilementGlisser();
    // The refresh message: posted, it runs DragOver once with dsDragLeave at (0, 0).
    void PosterRafraichirGlisser();
    void RafraichirGlisser();
    TDragControlVelloria* ObjetDrag() const { return FObjetDrag; }
    TListCoord OrigineDrag() const { return FOrigineDrag; }
    TListCoord CelluleDrag() const { return FCelluleDrag; }
    bool DragDemarre() const { return FDragDemarre; }
    // Set by descendants (the tree list): the feedback is asked again at the next move.
    bool FForcerRetourDrag = false;

    // ---- Debug commands and description (the spy switch is shared by every grid)
    TDbgCommandList GetCommandesDebug() override;
    std::unique_ptr<TypeDicoDebug> GetInfosDebug() override;
    static bool EspionPeinturesActif();

protected:
    virtual void TracerLigneSeparation(TCanvas& ACanvas, int32_t AX1, int32_t AX2, int32_t AY);
    virtual void DessinerFlecheTri(int32_t ANiveau, const TRect& ARect);
    virtual void DessinerMarquesSelection();
    virtual void DessinerCadreFocus();
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void childEvent(QChildEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void timerEvent(QTimerEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    void ExecuterCommandeEspion(const TDbgCommand& ACommande);
    void ExecuterCommandePireCellule(const TDbgCommand& ACommande);
    QString TableColonnesDebug(const QList<TAbstractInfoColonne*>& AColonnes, bool AAvecRect, int32_t& ARang) const;
    QString TableGroupesDebug() const;
    void SuivreCurseurSeparateur(int32_t X, int32_t Y);
    int32_t         FDelaiHint = 0;
    TPoint          FPointMenuContextuel{-1, -1};
    bool            FSaisieNouvelleLigne = false;
    uint8_t         FEtatCurseur = 0;
    bool            FBoucleEdition = false;
    TRect           FRectEdition{};
    TRect           FRectEditionEcran{};

    template <typename F>
    void EvenementOwner(F AEvenement);
    void MesurerCaractere();
    TSize ExtentZero(int32_t ATaille) const;
    void AjusterTableaux(int32_t AColCount, int32_t ARowCount);
    void RowHeightsModifiees();
    void ColWidthsModifiees();
    bool PremiereLigneTitre(int32_t I) const;
    int32_t PositionColonne(const TInfoDessinListe& AInfo, int32_t ACol, bool AClip) const;
    int32_t PositionLigne(const TInfoDessinListe& AInfo, int32_t ARow, bool AClip) const;
    void BasculerLigne(TListCoord ACell);
    bool EstColonneAffichee(int32_t AIndex) const { return AIndex >= 0 && AIndex < FColCount; }
    void SuivreEcran();
    void TickPointilles();
    void PasMolette(bool AVersLeBas, bool ACtrl);

    TProprietaireGrilleListe* FOwner;
    TListCoord      FAncre;
    int32_t         FColCount = 5;
    TEtenduesGrille FColWidths;
    TListCoord      FCourante;
    int32_t         FDefaultColWidth = 64;
    int32_t         FDefaultRowHeight = 0;
    int32_t         FFixedCols = 1;
    int32_t         FFixedRows = 1;
    int32_t         FListLineWidth = 1;
    TListOptions    FOptions = TListOptions{TListOption::goFixedVertLine, TListOption::goFixedHorzLine, TListOption::goVertLine, TListOption::goHorzLine, TListOption::goThumbTracking};
    int32_t         FRowCount = 5;
    TEtenduesGrille FRowHeights;
    TListCoord      FTopLeft{1, 1};
    bool            FMiseAJourColonnes = false;
    uint8_t         FMisesAJourEnAttente = 0;   // 1 column widths, 2 row heights
    int32_t         FDefaultMinColWidth = 5;
    TColor          FCouleurLigneCreation = clNone;
    TOkTOptions     FOkTOptions = TOkTOptions{TOkTOption::AvecMultiSelec};
    bool            FEditionRectEnCours = false;
    bool            FDansEvenementOwner = false;
    TypeEnsemble<uint32_t> FLignesSelectionnees;
    TGridCellsSelection    FCellulesSelectionnees;
    std::vector<bool>      FColonnesSelectionnees;   // the Selected flag of each displayed column
    int32_t         FNumeroAncreLignes = 0;
    TSize           FTailleCar{};
    bool            FZoomEnCours = false;
    int32_t         FNiveauZoom = 0;
    std::vector<int32_t> FHauteursBase;
    bool            FHauteursBaseParLigne = false;
    double          FRatioZoom = 1.0;
    double          FRatioZoomGrandes = 1.0;
    int32_t         FSeuilGrandesLignes = 0;
    bool            FAvecZoom = true;
    std::vector<TRect> FZonesRect;
    int32_t         FPhasePointilles = 0;
    int32_t         FDemiPointille = 0;
    uint8_t         FEtatListe = 0;
    bool            FEnPeinture = false;
    bool            FImageMontreeEnSuite = false;   // Peindre's caller shows the whole picture next
    // The overlay is cleared only when something was drawn on it since it was last cleared; a new
    // one holds its block's old bytes until the first drawing on it, which clears it first.
    enum class TEtatSurcouche : uint8_t { Claire, Indefinie, Dessinee };
    mutable TEtatSurcouche FEtatSurcouche = TEtatSurcouche::Claire;
    void SurveillerSurcouche();
    void EffacerSurcoucheDessinee();
    int32_t         FHauteurTitre = 30;
    int32_t         FHauteurTitreGroupe = 16;
    int32_t         FHauteurTitreTroisieme = 0;
    bool            FEnDestruction = false;
    int32_t         FMoletteRestante = 0;   // angleDelta not yet worth a notch
    std::array<QBasicTimer, 5>           FMinuteries;
    std::array<int32_t, 5>               FDelais{};
    std::array<std::function<void()>, 5> FSurMinuterie;
    int32_t         FPPIEcran = 0;   // logical DPI of the window's screen at the last scaling
    bool            FEcranSuivi = false;
    QMetaObject::Connection FConnexionPPI;   // the DPI of the screen the window is on

    int32_t ValeurZoomeeDPI96(int32_t AValeur) const;
    void ControleCoche(TDrawControl* AControle);
    template <typename T>
    T* CreerControle(TypeDrawCtrlKind AZone);
    TCellButton* CreerBoutonCelluleGlyphes(const QString& ANom, const TypeInfoChar& AGlyphe,
                                           const TypeInfoChar& AGlypheBas, const QString& AHint,
                                           TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                           TypeDrawCtrlKind AZone);
    bool PeutPeindreControle(TDrawControl* AControle) const;
    void DessinerCelluleStandard(int32_t ACol, int32_t ARow, TRect ARect, TListOkTDrawState AState,
                                 TypeInfosCell& AInfos);
    void DessinerCelluleCumul(const TInfoDessinListe& ADrawInfo, int32_t ACol, int32_t ARow, TRect ARect,
                              TListOkTDrawState AState, TypeInfosCell& AInfos, TypeInfoCumul& AInfoCumul);
    void DessinerTexteCumul(TRect ARect, TypeInfosCell& AInfos, const TypeInfoCumul& AInfoCumul,
                            TListOkTDrawState AState);
    bool PreparerCelluleCumul(int32_t ACol, TRect& ARect, TypeInfosCell& AInfos, TypeInfoCumul& AInfoCumul,
                              TListOkTDrawState AState);
    int32_t DessinerBoutonsCumul(const TRect& ARect, const TypeInfosCell& AInfos, const TypeInfoCumul& AInfoCumul,
                                 TListOkTDrawState AState);
    void DessinerElements(const TElementInfos& AElements, int32_t AAlignement, int32_t& ABord, int32_t ALargeurSlot,
                          const TRect& ACellRect, TListOkTDrawState AState, TColor ACouleurBase);

    std::unique_ptr<TDessinCellules> FDessin;
    TTableInfoColonneOrdreCreation FColonnes;
    TTableInfoColonneOrdonnee       FToutesColonnes;
    TTableInfoColonneOrdonnee       FColonnesAffichees;
    QList<TGroupeColonne>           FGroupesColonnes;
    RefPtr<IInterfaceurListe>       FInterfaceurListe;
    bool                            FRafraichissementPrevu = false;
    QList<QList<uint32_t>>          FClesMemorisees;
    QHash<int32_t, int32_t>         FSelectionMemorisee;   // cell mode: data row -> saved key or article
    QList<uint32_t>                 FArticlesMemorises;
    bool                            FRestaurationDifferee = false;
    int32_t                         FNombreNiveaux = 0;
    bool                            FDansGetInfosCell = false;
    TOkTDrawState                   FEtatAlterne = TOkTDrawState::gdAlternate1;
    QList<TypeInfosCell>            FInfosAnalyse;
    TypeDrawCell                    FTypeAnalyse = TypeDrawCell::dwDefault;
    bool                            FEditionEnCours = false;
    TListCoord                      FCelluleEditee{-1, -1};
    bool                            FDansGestionnaireEdition = false;   // Modification or Suppression runs
    QList<TDrawControl*>            FControlesDessines;   // owned
    std::unique_ptr<TAbstractAutoCloseListBox> FListeDeroulante;
    TCanvas*                        FCanvasFenetre = nullptr;
    QList<int32_t>                  FOrdreSaisieCreation;

    // Paint.
    // The widest captured cell of the column, over every row.
    int32_t MesurerColonne(int32_t ACol);
    void FinPeinture(bool AZonesFixes);
    // AGrille: the paint's zones when its grid writes every pixel of the picture (then not filled first).
    void PreparerImage(int32_t ALargeur, int32_t AHauteur, const TInfoDessinListe* AGrille = nullptr);
    bool GrilleCouvreImage(const TInfoDessinListe& AInfo, int32_t AFinColonnes) const;
    bool FFondOmis = false;     // this paint's picture was not filled first
    bool FFondImpose = false;   // a paint cut short over an unfilled picture is drawn again over its ground
    void MarquerAPeindre() { FImageAJour = false; }
    QImage                          FImage;
    QImage                          FImageSurcouche;
    std::unique_ptr<TCanvas>        FCanvasImage;      // over FImage, kept for the controls
    std::unique_ptr<TCanvas>        FCanvasSurcouche;  // the window canvas, over FImageSurcouche
    bool                            FImageAJour = false;
    int32_t                         FPeinturesImbriquees = 0;
    bool                            FSurvolAffiche = false;
    bool                            FGrisageInactif = false;
    int32_t                         FColonneDebutLibelleCreation = 0;
    TColor                          FFixedColor;
    TColor                          FCouleur;

    // Keyboard and typed search.
    void DeplacerVersLigne(int32_t ARow, int32_t ACol, TListCoord AStart, bool ACellMode);
    bool CibleCumul(uint16_t AKey, TListCoord& ACible);
    void ExpirationFrappe();
    std::function<Qt::KeyboardModifiers()> FEtatClavier;
    Qt::KeyboardModifiers FModificateurs;
    // The last key pressed and the modifiers held then: its shortcut acts at its release, and a user (or
    // a tool) often lets Ctrl go a moment before the letter.
    int FToucheEnfoncee = 0;
    Qt::KeyboardModifiers FModificateursEnfoncee;
    QString            FTexteFrappe;
    uint8_t            FModeRechercheFrappe = 0;
    int32_t            FPremiereLigneRecherche = 0;
    int32_t            FDerniereLigneRecherche = 0;
    TMatchParse        FEtatParseur;
    TCellulesRecherche FCellulesRecherche;
    TypeDrawCell       FTypeCellRecherche = TypeDrawCell::dwDefault;
    // What the kept cells were described for: a later search uses them only unchanged.
    struct TCleCellulesRecherche
    {
        const TAbstractInfoColonne* Colonne = nullptr;
        int32_t NumeroColonne = -1;
        int32_t Lignes = -1;
        int32_t Fixes = -1;
        bool    Decroissant = false;
        const void* Source = nullptr;
        bool operator==(const TCleCellulesRecherche&) const = default;
    };
    TCleCellulesRecherche FCleCellulesRecherche;
    bool FCellulesRecherchePerimees = false;
    // While the rows are put in another order: the data rows' articles in the order the kept
    // cells follow.
    std::vector<uint32_t> FArticlesAvantTri;
    bool FOrdreRecherchePerime = false;
    bool FTriEnCours = false;
    // The data rows' articles in grid order; empty when a row has none or the rows are a tree.
    std::vector<uint32_t> ArticlesDesLignes() const;
    // The kept cells put in the rows' new order; false when they cannot follow.
    bool SuivreOrdreCellulesRecherche();
    bool FRechercheFrappeEnCours = false;

    // Mouse.
    bool MouseDownGauche(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y, bool ADouble);
    void MouseUpNormal(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    void OuvrirLienCellule(int32_t X, int32_t Y);
    // The HTML documents of the last paint, each offered to TesterNoeudHtml until one answers.
    bool TesterNoeudsHtml(int32_t X, int32_t Y, TRelaisNoeudHtml AEvenement);
    int32_t DebutEcran(bool AColonne, int32_t AIndex) const;
    void DeplacerColonneAffichee(int32_t ADe, int32_t AVers);
    QSize      FToleranceClic;
    TPoint     FPointAppui{-1, -1};
    int32_t    FIndexRedim = -1;
    int32_t    FPosRedim = 0;
    int32_t    FDecalageRedim = 0;
    int32_t    FIndexDeplacement = -1;
    int32_t    FPosDeplacement = -1;
    bool       FRedimCommence = false;
    bool       FDeplacementCommence = false;
    TRect      FRectDeplacement{};
    TListCoord FCelluleGlissee{-1, -1};
    uint8_t    FEtatSaisie = 0;
    TDrawControl* FControleEnfonce = nullptr;
    bool       FSansRelaisMouseUp = false;
    // A node of a document of the last paint, which may have gone since the move that set it:
    // the release finds it again under the pointer before reading it.
    THtmlContent* FLienSurvole = nullptr;

    // Drag and drop of rows.
    void DessinerRetourGlisser(const TDragControlVelloria& AObjet);
    TDragControlVelloria* FObjetDrag = nullptr;   // ours until the drag starts, then the manager's
    bool       FDragDemarre = false;
    TListCoord FOrigineDrag{-1, -1};
    TListCoord FCelluleDrag{-1, -1};
    bool       FDansRafraichirDrag = false;

    // Overlays.
    void EffacerSurcouche();
    void MarquerSurcouche();
    void DessinerRechercheFrappe(TCanvas& ACanvas);
    void DessinerBadge(TCanvas& ACanvas, const TRect& ACadre, int32_t AY, bool AApproche);
    bool SurvolTitre(int32_t X, int32_t Y, TListCoord ACell);
    void DefinirCurseur(TCursor ACurseur);
    void ZoneSurcouche(const TRect& ARect);
    void OublierControle(const TDrawControl* AControle);
    void ExpirationSurvol();
    uint8_t        FEtatSurvol = 0;
    TRect          FZoneSurcouche{};
    bool           FCreationListeDeroulante = false;
    QSet<QObject*> FEnfantsListeDeroulante;
    TListCoord     FCelluleSurvolee{-1, -1};
    TRect          FRectSurvol{};
    TDrawControl*  FControleSurvole = nullptr;
    THtmlContent*  FNoeudHtmlSurvole = nullptr;   // compared only: cleared by every restore
    bool           FAvecControlesEnfants = false;
    TCursor        FCurseur = crDefault;
    TPoint         FPositionSouris{-1, -1};
    std::vector<TRect> FRectsSurbrillance;
    TRect          FCadreRecherche{};
    TRect          FRectBadge{};
    int64_t        FNombreRestaurations = 0;
};
