#pragma once
// The list panel every list screen places: it owns the grid, a vertical bar on the right
// (scroll bar and the list's button bar) and a horizontal bar at the bottom (scroll bar and the
// "Extraction" and "Selection" labels), places them by hand, batches changes inside an update
// bracket, publishes the list's properties and events, and answers every question of the grid
// with the default of its event when a screen has not assigned it. Screens talk to the panel
// only, never to the grid.
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/recherche/VWSmartSearch.h"
#include "CommunProduits/Affichage/skinliste/VisuTableAff.h"
#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"
#include "CommunProduits/Affichage/drawing/DescriptifColonne.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

struct TDispositionColonnesLue;
class TVWCustomSkinListe;
class TVWFlatBoutonImage;
class TLiaisonRecherche;

VW_ENUM(TScrollStyle, uint8_t, ssNone, ssHorizontal, ssVertical, ssBoth);
// When OnActionPersoColonne is fired around the column personalisation.
VW_ENUM(TActionPersoColonne, uint8_t, pcParDefaut, pcAvantModale, pcApresModale);

// Several lists copied as one text: the panel hands its copy to it.
struct IGestionExportCSVMultiListes : virtual IInterface
{
    VW_INTERFACE(IGestionExportCSVMultiListes, "{C81F3A56-2E7D-4B09-95A4-D3B6E0F17C82}")
    // The whole text to put on the clipboard, fields separated by ASeparateur.
    virtual QString TexteMultiListes(QChar ASeparateur) = 0;
};

// The published face of one label of the horizontal bar.
class TInfosLibelle
{
public:
    TInfosLibelle(TVWCustomSkinListe* AListe, TVWLabel* ALabel);

    TAlignment Alignment() const;
    void SetAlignment(TAlignment AValeur);
    QString Caption() const;
    void SetCaption(const QString& AValeur);
    bool Visible() const;
    void SetVisible(bool AValeur);
    bool Automatique() const { return FAutomatique; }
    void SetAutomatique(bool AValeur) { FAutomatique = AValeur; }
    bool Autosize() const { return FAutosize; }
    void SetAutosize(bool AValeur);
    QString Hint() const;
    void SetHint(const QString& AValeur);
    TColor FontColor() const { return FCustomFontColor; }
    void SetFontColor(TColor AValeur);
    TColor CustomColor() const { return FCustomColor; }
    void SetCustomColor(TColor AValeur);
    TVWLabel* Label() const { return FLabel; }

private:
    TVWCustomSkinListe* FSkinListe;
    TVWLabel*           FLabel;
    bool                FAutomatique = true;
    bool                FAutosize = true;
    TColor              FCustomColor = clNone;
    TColor              FCustomFontColor = clNone;
};

// One level of sorting: a column and a direction.
class TCurseurTri
{
public:
    TCurseurTri() = default;
    void Init(int32_t AIdxTri, TVWCustomSkinListe* AListe);

    int32_t NumeroTri() const { return FNumeroTri; }
    int32_t NumeroColonne() const { return FNumeroColonne; }
    int8_t SensTri() const { return FSensTri; }
    QString GetNomColonne() const;
    void SetNomColonne(const QString& ANom);
    // Chooses a displayed column near AValeur that the other level does not use, asking the
    // panel's SurAutoriserTri for each candidate, and sorts on it.
    void SetNumeroColonne(int32_t AValeur);

    bool    FInversionPopup = false;
    bool    FDragging = false;
    TRect   FArrowRect{};
    TRect   FTextRect{};

private:
    friend class TVWCustomSkinListe;
    TVWCustomSkinListe* FVWSkinListe = nullptr;
    int32_t FNumeroTri = 0;
    int32_t FNumeroColonne = 0;
    int8_t  FSensTri = 1;
};

// The free text zone under the grid.
class TInfosZoneLibre
{
public:
    explicit TInfosZoneLibre(TVWCustomSkinListe* AListe) : FSkinListe(AListe) {}
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValeur);
    const QString& Caption() const { return FCaption; }
    // Stored without its leading and trailing blanks and control characters.
    void SetCaption(const QString& AValeur);

private:
    void Disposer();
    TVWCustomSkinListe* FSkinListe;
    bool                FVisible = false;
    QString             FCaption;
};

class TVWCustomSkinListe : public TVWCustomSkinPanel, public TProprietaireGrilleListe, public TControleGlisser
{
    VW_CLASS(TVWCustomSkinListe, TVWCustomSkinPanel)
public:
    explicit TVWCustomSkinListe(QWidget* AOwner = nullptr);
    ~TVWCustomSkinListe() override;

    // ---- Composition
    TVelloriaListe* Liste() const { return FListe; }
    TVWAscenseurVListe* AscenseurV() const { return FAscenseurV; }
    TVWAscenseurHListe* AscenseurH() const { return FAscenseurH; }
    TInfosZoneLibre* GetZoneLibre() const { return FZoneLibre.get(); }
    void SetZoneLibre(bool AVisible, const QString& ACaption);
    int32_t HauteurZoneLibre() const { return FHauteurZoneLibre; }
    // The height of the free zone's caption wrapped at ALargeur, in the zone's font.
    int32_t HauteurTexteZoneLibre(int32_t ALargeur) const;
    int32_t GetLargeurCadre() const { return 1; }
    int32_t GetLargeurAscenseurV() const { return FLargeurAscenseurV; }
    int32_t GetHauteurAscenseurH() const { return FHauteurAscenseurH; }
    bool AscenseurVVisible() const;
    bool AscenseurHVisible() const;
    TCanvas& GetCanvas() const { return FListe->Dessin().GetCanvas(); }
    TColor GetCouleurLigneCreation() const { return FListe->CouleurLigneCreation(); }
    int32_t GetCumul() const { return FCumul; }
    void SetCumul(int32_t A) { FCumul = A; }
    bool FTitreSansCalculAutomatique = false;

    // ---- Fixed bottom rows: rows under the grid that follow its columns and do not scroll
    // vertically, each cell drawn by its column object.
    class TypeFixedCell
    {
    public:
        TRect Rect{};        // the cell's box in panel coordinates as last painted, empty when not drawn
        TRect TitleRect{};   // the row's title cell, kept on the first drawn cell
    };
    class TypeFixedBottomRow
    {
    public:
        explicit TypeFixedBottomRow(TVWCustomSkinListe* ASkinListe);
        // Device pixels: the grid's default height, or the row's own, zoomed and scaled.
        int32_t RowHeight() const;
        void SetRowHeight(int32_t AValeur);
        bool DefaultRowHeight() const { return FDefaultRowHeight; }

        TVelloriaListe*     FVelloriaListe;
        TVWCustomSkinListe* FSkinListe;
        int32_t             FRowHeight = 0;   // at 96 DPI
        bool                FDefaultRowHeight = true;
        std::vector<std::unique_ptr<TypeFixedCell>> Cells;
    };
    int32_t GetNombreFixedBottomRows() const { return int32_t(FFixedBottomRows.size()); }
    void SetNombreFixedBottomRows(int32_t ANombre);
    TypeFixedBottomRow* FixedBottomRow(int32_t I) const { return FFixedBottomRows[size_t(I)].get(); }
    int32_t GetColonneTitreFixedBottomRows() const { return FColonneTitreFixedBottomRows; }
    void SetColonneTitreFixedBottomRows(int32_t AColonne);
    int32_t GetHauteurFixedBottomRows() const;
    void AjusterCellulesFixedBottomRows() override;
    void SuivreHauteurParDefaut();
    TPoint GetOrigineFixedBottomRows() const override;
    // The column hit at APoint (panel coordinates) and in ACoord its cell: the title cell gives
    // column FColonneTitreFixedBottomRows - 1, a data cell a column relative to the title column.
    TAbstractInfoColonne* FixedBottomRowEnPoint(TPoint APoint, TListCoord& ACoord) const;
    // The rows drawn into their own picture, which the paint copies under the grid.
    void RendreFixedBottomRows();
    const QImage& ImageFixedBottomRows() const { return FImageFixedBottomRows; }
    int32_t NombreFixedBottomRows() const override { return GetNombreFixedBottomRows(); }
    int32_t ColonneTitreFixedBottomRows() const override { return FColonneTitreFixedBottomRows; }
    int32_t HauteurFixedBottomRow(int32_t ARow) const override;
    // The resolution changed from AD to AM pixels per inch.
    void ChangeScale(int32_t AM, int32_t AD);
    // In-cell controls of the rows draw on the rows' picture and, hot, on a layer over it that
    // the paint copies with it; both in the picture's coordinates.
    bool CanevasFixedBottomRows(TCanvas*& ACanvas, TCanvas*& ACanvasAffichage) override;
    bool DessineSurFixedBottomRows(const TDrawControl* AControle) const override;
    bool ZonesFixesAPeindre() const override { return FZonesFixesAPeindre || FRenduBasEnCours; }
    void SetZonesFixesAPeindre() override;
    void RepeindreZonesFixes() override;
    void MontrerZonesFixes(TDrawControl* AControle) override;
    // The picture shown again without the hover drawing of a control.
    void CopierZonesFixes();
    const QImage& ImageSurcoucheFixedBottomRows() const { return FImageSurcoucheBas; }
    // A panel point in the coordinates of the rows' picture, where their controls live.
    TPoint PointFixedBottomRows(int32_t X, int32_t Y) const;

    // ---- Update bracket and layout
    bool BeginUpdate() override;
    void EndUpdate() override;
    bool EnMiseAJour() const { return FEnMiseAJour; }
    void AjusterDisposition();
    // How many layouts ran to their end (for the bracket's callers to check).
    int64_t NombreDispositions() const { return FNombreDispositions; }
    void AppliquerTailleLignes(int32_t AMode);
    // The height of "0" in the list's font over its height in the standard font, as the last
    // AppliquerTailleLignes measured it.
    float RatioPolice() const { return FRatioPolice; }
    void AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu);
    virtual void AjusterCouleurs(std::array<TColor, 8>* ATable1, std::array<TColor, 8>* ATable2);
    void SetInterfaceurListe(IInterfaceurListe* ASource);
    IInterfaceurListe* GetInterfaceurListe() const { return FListe->InterfaceurListe(); }
    void SetAvecZoom(bool AValeur);
    void Invalidate();
    void Tracer(TCanvas& ACanvas) override;
    // The skinned panel's, plus the title-height flag and the sort levels.
    std::unique_ptr<TypeDicoDebug> GetInfosDebug() override;
    // The grid's commands.
    TDbgCommandList GetCommandesDebug() override;

    // ---- Properties forwarded to the grid
    int32_t GetFixedCols() const { return FListe->FixedCols(); }
    void SetFixedCols(int32_t N);
    int32_t GetFixedRows() const { return FListe->FixedRows(); }
    void SetFixedRows(int32_t N);
    int32_t GetColCount() const { return FListe->ColCount(); }
    void SetColCount(int32_t N);
    int32_t GetRowCount() const { return FListe->RowCount(); }
    void SetRowCount(int32_t N) { FListe->SetRowCount(std::max(N, 1)); }
    int32_t GetDefaultMinColWidth() const { return FListe->DefaultMinColWidth(); }
    void SetDefaultMinColWidth(int32_t W) { FListe->SetDefaultMinColWidth(W); }
    int32_t GetDefaultColWidth() const { return FListe->DefaultColWidth(); }
    void SetDefaultColWidth(int32_t W) { FListe->SetDefaultColWidth(W); }
    int32_t GetDefaultRowHeight() const { return FListe->DefaultRowHeight(); }
    void SetDefaultRowHeight(int32_t H) { FListe->SetDefaultRowHeight(H); }
    TOkTOptions GetOkTOptions() const { return FListe->OkTOptions(); }
    void SetOkTOptions(TOkTOptions O) { FListe->SetOkTOptions(O); }
    int32_t GetListLineWidth() const { return FListe->ListLineWidth(); }
    void SetListLineWidth(int32_t W) { FListe->SetListLineWidth(W); }
    TListOptions GetOptions() const { return FListe->Options(); }
    void SetOptions(TListOptions O) { FListe->SetOptions(O); }
    QString GetLibelleCreationCourt() const { return FListe->LibelleCreationCourt; }
    void SetLibelleCreationCourt(const QString& A) { FListe->LibelleCreationCourt = A; FListe->InvaliderListe(); }
    QString GetLibelleCreationLong() const { return FListe->LibelleCreationLong; }
    void SetLibelleCreationLong(const QString& A) { FListe->LibelleCreationLong = A; FListe->InvaliderListe(); }
    bool GetEnabled() const { return FListe->isEnabled(); }
    void SetEnabled(bool A) { FListe->setEnabled(A); }
    // The cursor the grid shows over its cells when no hover feedback applies.
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor AValeur)
    {
        FCursor = AValeur;
        FListe->AppliquerCurseurNormal();
    }
    TCursor NormalCursor() const override { return FCursor; }

    // ---- Properties of the panel
    int32_t GetNombreTris() const { return FNombreTris; }
    void SetNombreTris(int32_t N);
    TScrollStyle GetScrollBars() const;
    void SetScrollBars(TScrollStyle AValeur);
    bool GetShowHintTitre() const { return FShowHintTitre; }
    void SetShowHintTitre(bool A) { FShowHintTitre = A; }
    TInfosLibelle* GetLibelleExtraction() const { return FLibelleExtraction.get(); }
    TInfosLibelle* GetLibelleSelection() const { return FLibelleSelection.get(); }
    // Nil outside 1..2 and while the level's cursor was never made.
    TCurseurTri* CurseurTri(int32_t ANiveau) const
    {
        return ANiveau >= 1 && ANiveau <= 2 ? FCurseursTri[size_t(ANiveau - 1)].get() : nullptr;
    }

    // ---- Events (Sender is the panel unless said otherwise)
    std::function<void(QObject*, int32_t& AKey, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(QObject*, int32_t ACol, int32_t ARow, TypeCellSelectKind&)> OnSelectKind;
    std::function<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y)> OnBeforeMouseDown;
    std::function<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y)> OnMouseDown;
    std::function<void(QObject*, Qt::KeyboardModifiers, int32_t X, int32_t Y)> OnMouseMove;
    std::function<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y)> OnMouseUp;
    std::function<void(QObject*)> OnMouseEnter, OnMouseLeave;
    std::function<void(QObject*, int32_t AFromIndex, int32_t AToIndex)> OnColumnMoved;
    std::function<void(QObject*)> OnColWidthsChanged;
    std::function<void(QObject*, int32_t ANumero)> SurTailleColonneChangee;
    std::function<void(QObject*, int32_t ACol, int32_t& AColWidth, bool& AAccept)> OnCalcColWidth;
    std::function<void(QObject*, int32_t ACol, bool& AAccept)> SurAutoriserChangerTailleColonne;
    std::function<bool(QObject*, int32_t ACol, int32_t APosColDest)> SurAutoriserDeplacementColonne;
    std::function<void(QObject*, int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState)> OnDrawCell;
    std::function<void(QObject*, TListCoord AOld, TListCoord ANew)> OnPreTopLeftChanged;
    std::function<void(QObject*)> OnTopLeftChanged;
    std::function<void(QObject*)> OnRowCountChanged;
    std::function<void(QObject*)> OnRowHeightsChanged;
    std::function<void(QObject*, int32_t AFromIndex, int32_t AToIndex)> OnRowMoved;
    std::function<void(QObject*, int32_t ACol, int32_t ARow, bool& ACanSelect)> OnSelectCell;
    std::function<void(QObject*)> SurSelection;
    std::function<void(QObject*)> SurAfficherInfos;
    std::function<bool(QObject*, TListCoord)> SurRequeteSelection;
    std::function<void(QObject*)> SurRequeteSelectionBloc;
    std::function<bool(QObject*, TListCoord)> SurRequeteCreation;
    std::function<bool(QObject*, TListCoord)> SurRequeteModification;
    std::function<bool(QObject*, TListCoord)> SurRequeteSuppression;
    std::function<bool(QObject*, TListCoord)> SurRequeteDeplacement;
    std::function<bool(QObject*)> SurCreation;
    std::function<void(QObject*)> SurModification;
    std::function<void(QObject*)> SurSuppression;
    // In-place editing: the step after an edit (unassigned: the grid's default step), the end of
    // an entry or edit, whether another new row is entered, the editor's rectangle.
    std::function<void(QObject*, TListCoord ACellule, TypeToucheDeValidation AToucheFinale, TListCoord& AOffsetSuivant)>
        SurContinuerEdition;
    std::function<void(QObject*)> SurTerminerEdition;
    std::function<bool(QObject*)> SurTerminerCreation;
    std::function<void(QObject*, int32_t ACol, int32_t ARow, TRect& ARect)> OnEditCustomRect;
    std::function<bool(QObject*, TListCoord)> SurAccederAuPremier;
    std::function<bool(QObject*, TListCoord)> SurAvancer;
    std::function<void(QObject*)> SurSauverPointeurs, SurRestaurerPointeurs;
    std::function<void(QObject*, bool ADeployer)> SurDeploiement;
    std::function<void(QObject*, int32_t AX, int32_t AY, const QString& AColName, bool& AAccept)> SurAutoriserTri;
    // The sort levels whose column or direction changed (1, 2 or both), in increasing order.
    std::function<void(QObject*, const QList<int32_t>& ANiveaux)> SurTrierColonnes;
    std::function<QString(QObject*, int32_t ACol, int32_t ARow)> OnDragTitle;
    // Drags of rows (GrilleListeGlisser.cpp): may a drag start (True when unassigned), its
    // progress over the grid, a drop on it (the arrow buttons follow when assigned).
    TDragCreateEvent OnDragCreate;
    TDragInfosEvent OnDragInfos;
    TDropInfosEvent OnDropInfos;
    std::function<void(QObject*, int32_t ATag)> OnBoutonFlecheClick;
    std::function<void(QObject*, bool& ABasEnabled, bool& AHautEnabled)> SurUpdateEtatBoutonsFleches;
    std::function<void(QObject*)> OnBoutonCleClick, OnBoutonCrayonClick, OnBoutonPoubelleClick, OnBoutonPlusClick,
        OnBoutonCSVClick, OnBoutonImportClick, OnBoutonDeploiementClick, OnBoutonStatClick, OnBoutonNiveauClick,
        OnBoutonFamillesClick;
    std::function<void(QObject*)> OnBeginScroll, OnEndScroll;
    std::function<void(QObject*)> OnClick;
    // The typed text: a data-row position from 0, below 0 for none.
    std::function<int32_t(QObject*, const QString& AChaine)> SurParseur;
    // The grid does not search the sort column itself while the user types.
    bool SansRechercheAutomatique = false;

    // ---- Quick search: the displayed rows filtered by a typed text
    class TListeSmartSearch : public TVWSmartSearch
    {
    public:
        using TVWSmartSearch::TVWSmartSearch;
        // The reset does nothing: the panel's own close does the work.
        void DoButtonDown() override {}
    };
    struct TypeRowHeight
    {
        uint32_t Cle = 0;
        int32_t  Hauteur = 0;
    };
    bool RechercheVisible() const;
    void AfficherRecherche();
    bool OuvrirRecherche();
    void ResultatsRecherche(const QString& ATexte, const TSearchResults& AResultats);
    void FermerRecherche(bool ARestaurerSelection);
    void RelancerRecherche();
    void ReconstruireRecherche();
    void PositionnerRecherche();
    TVWSkinPanel* PanneauRecherche() const { return FPanneauRecherche; }
    TListeSmartSearch* Recherche() const { return FRecherche; }
    TVWFlatBoutonImage* BoutonRelancer() const { return FBoutonRelancer; }
    const QList<TypeRowHeight>& HauteursAvantRecherche() const { return FHauteursAvantRecherche; }
    bool RechercheRapideOuverte() const override { return RechercheVisible(); }
    void RelancerRechercheRapide() override { RelancerRecherche(); }
    void FermerRechercheRapide(bool ARestaurerSelection = true) override { FermerRecherche(ARestaurerSelection); }
    bool TexteRechercheRapide(QString& ATexte) const override;

    // ---- Copy to the clipboard and the export button's menu
    void CopierCSV(bool ASelection);
    void CopierLignesNiveau(QStringList* AColonnesSansTexte, int32_t ANiveau);
    // Ctrl+C copies the selection (Ctrl+Shift+C the whole list), Ctrl+A selects every cell in
    // spreadsheet mode, Ctrl+F opens the quick search, Ctrl+0 and the pad's 0, + and - zoom.
    void TraiterRaccourcis(uint16_t AKey, Qt::KeyboardModifiers AShift) override;
    // The export button's menu, rebuilt: the whole-list and selection items, the debug items.
    void MettreAJourMenuExport();
    // The click on the export button before its menu opens: the level entries and the
    // selection item follow the list.
    void RafraichirMenuExport();
    TVWPopupMenu* MenuExport() const { return FMenuExport; }
    std::function<QString(QObject*, int32_t AColonne, int32_t ALigne, const QString& ANomCol, int32_t& ALargeurSup)>
        SurAccederHint;
    std::function<void(QObject*, int32_t ACol, int32_t ARow, TypeIndexation&, QString&)> OnIndexationLigne;
    // The nodes of an HTML cell under the mouse, and a link of an HTML cell about to be followed
    // (Sender is the grid).
    TListeHitTestEvent OnHtmlNodeMouseUp, OnHtmlNodeMouseMove;
    TListeBeforeBrowse OnHtmlBeforeBrowse;
    void DoOnHtmlNodeMouseUp(int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
                             const std::vector<THtmlBlock*>& AHtmlBlocks,
                             const std::vector<THtmlInLine*>& AHtmlInlines) override;
    void DoOnHtmlNodeMouseMove(int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
                               const std::vector<THtmlBlock*>& AHtmlBlocks,
                               const std::vector<THtmlInLine*>& AHtmlInlines) override;
    void DoOnHtmlBeforeBrowse(int32_t ACol, int32_t ARow, THtmlContent* AHRef, bool& AExecute) override;
    void DoOnIndexationLigne(int32_t ACol, int32_t ARow, TypeIndexation& AType, QString& ATexte) override;
    bool DoSurAccederHint(int32_t AColonne, int32_t ALigne, const QString& ANomCol, int32_t& ALargeurSup,
                          QString& ATexte) override;

    // ---- Hints of the list (grid cells, the panel's fixed zones) and the other shortcuts
    RefPtr<IGestionExportCSVMultiListes> GestionExportCSVMultiListes;
    bool AvecGestionExportCSVMultiListes() const override { return bool(GestionExportCSVMultiListes); }
    std::function<QString(QObject*, int32_t ACol, int32_t ARow)> OnHintTitre;
    std::function<bool(QObject*, int32_t ANumLigne, const QString& ANomCol)> SurForcerHint;
    // The hint of the grid cell under APoint (grid coordinates): a title's, a cut text's, a
    // link's; empty when the cell's text fits.
    void CalculerHintCellule(TPoint APoint, QString& AHint) override;
    // The in-cell control drawn in a fixed zone of the panel under the panel point, or nil.
    TDrawControl* DrawControlEnPoint(int32_t X, int32_t Y, bool AInclureInactifs) const;
    // The hint of a panel point as the hint window receives it, and its renewal delay.
    QString HintPanneau(TPoint APoint, int32_t& AReshow);
    TDrawControl* ControleBasSurvole() const { return FControleSurvole; }
    void DoOnMouseEnter() override;
    void DoOnMouseLeave() override;

    // ---- Column personalisation, menus and the display-table view
    std::function<bool(QObject*, TActionPersoColonne AAction)> OnActionPersoColonne;
    std::function<void(QObject*, TPoint AMousePos, bool& AHandled)> OnContextPopup;
    bool DoOnContextPopup(TPoint APoint) override;
    // The panel's pop-up menu, made on first use and then the panel's PopupMenu.
    TVWPopupMenu* GetMenuPopup();
    void SetMenuPopup(TVWPopupMenu* AMenu) { FMenuPopup = AMenu; }
    TMenuContextuel* GetMenuContextuel();
    TVWPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TVWPopupMenu* AMenu) { FPopupMenu = AMenu; }
    // The modal column chooser; True when the user confirmed it.
    bool PersonnaliserColonnes(const QStringList& AColonnesFixes, const QStringList& AColonnesCachees,
                               const QStringList& AColonnesAvecPalette, const QStringList& AColonnesCumulables,
                               int32_t& ANombreCumuls, int32_t ANombreCumulsMax, IDecorateurChoixColonne* ADecorateur,
                               bool AAvecLargeursParDefaut);
    bool PersonnaliserListe(IDecorateurChoixColonne* ADecorateur);
    void ConstruireDescriptifsColonnes(std::vector<TypeDescriptifColonne>& ADescriptifs,
                                       const QStringList& AColonnesFixes, const QStringList& AColonnesCachees,
                                       const QStringList& AColonnesAvecPalette, const QStringList& AColonnesCumulables,
                                       bool& AAvecTitreCourt, int32_t& ANombreVisibles);
    // The titles of the groups that hold column ANom, each followed by " > ".
    QString CheminGroupes(const QString& ANom) const;
    void AppliquerVisibiliteColonnes(const QList<QPair<QString, bool>>& AListe);
    void ActionLargeursParDefaut();
    void BasculerVisuTableAff();
    void FermerVisuTableAff();
    IFicheVisuTableAff* VisuTableAff() const { return FVisuTableAff.Get(); }
    bool VisuTableAffOuverte() const override { return bool(FVisuTableAff); }
    void AfficherBoutonExportEtCliquer() override;

    // ---- Relays the grid calls (the answer is the event's, or the default when unassigned)
    bool DoOnSelectCell(int32_t ACol, int32_t ARow, bool ACanSelect) override;
    void DoOnTopLeftChanged() override;
    void DoOnPreTopLeftChanged(TListCoord AAncien, TListCoord ANouveau) override;
    void DoOnRowCountChanged() override;
    void DoOnRowHeightsChanged() override;
    bool DoSurRequeteSelection(TListCoord ACellule) override;
    void DoSurRequeteSelectionBloc() override;
    bool DoSurRequeteCreation(TListCoord ACellule) override;
    bool DoSurRequeteModification(TListCoord ACellule) override;
    bool DoSurRequeteSuppression(TListCoord ACellule) override;
    bool DoSurRequeteDeplacement(TListCoord ACellule) override;
    bool DoSurCreation() override;
    void DoSurModification() override;
    void DoSurSuppression() override;
    bool DoSurContinuerEdition(TListCoord ACellule, TypeToucheDeValidation AToucheFinale,
                               TListCoord& AOffsetSuivant) override;
    void DoSurTerminerEdition() override;
    bool DoSurTerminerCreation() override;
    void DoOnEditCustomRect(int32_t ACol, int32_t ARow, TRect& ARect) override;
    QObject* RetirerMenuPopup() override;
    void RemettreMenuPopup(QObject* AMenu) override;
    bool DoSurAutoriserChangerTailleColonne(int32_t ACol) override;
    bool DoSurAutoriserDeplacementColonne(int32_t ACol, int32_t APosColDest) override;
    TypeCellSelectKind DoOnSelectKind(TListCoord ACellule, TypeCellSelectKind ADefaut) override;
    void SelectionChangee() override;
    void RafraichirLibelles() override;
    void TailleGrilleChangee() override;
    void SourceChangee() override;
    bool BarreVerticaleVisible() const override;
    int32_t NombreTris() const override { return FNombreTris; }
    bool GarderHauteursTitres() const override { return FTitreSansCalculAutomatique; }
    void DoOnDrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TListOkTDrawState AState) override;
    void DoSurSauverPointeurs() override;
    void DoSurAccederAuPremier(TListCoord ACellule) override;
    void DoSurRestaurerPointeurs() override;
    void DoSurAvancer(TListCoord ACellule) override;
    QWidget* Panneau() const override { return const_cast<TVWCustomSkinListe*>(this); }
    bool AvecCadre() const override { return FCadre; }
    int32_t RangCurseurTri(int32_t ANiveau) const override;
    void DoOnCalcColWidth(int32_t ACol, int32_t& AColWidth, bool& AAccept) override;
    void DoSurTailleColonneChangee(int32_t ANumero) override;
    void DoOnColWidthsChanged() override;
    void DoOnColumnMoved(int32_t AFromIndex, int32_t AToIndex) override;
    void DoOnRowMoved(int32_t AFromIndex, int32_t AToIndex) override;
    QString DoOnDragTitle(int32_t ACol, int32_t ARow) override;
    bool DragCreate(TListCoord AOrigin, TDragControlVelloria* ADragCtrl) override;
    void DragInfos(TDragControlVelloria* ADragInfos, TDragState AState, TListCoord AOrigin,
                   TListCoord ADestination) override;
    void DropInfos(TDragControlVelloria* ADragInfos, TDropTargetInfo ATargetInfo, TListCoord AOrigin,
                   TListCoord ADestination) override;
    // Drags over the panel's children come to the panel: the grid's drag events, and any other
    // child control that takes drags, are the panel's (SkinListeGlisser.cpp).
    QWidget* WidgetGlisser() override { return this; }
    void AccrocherGlisserEnfants();
    void DoOnKeyDown(int32_t& AKey, Qt::KeyboardModifiers AShift) override;
    void DoOnClick() override;
    bool DoSurParseur(const QString& ATexte, int32_t& AResultat) override;
    bool SansRechercheFrappe() const override { return SansRechercheAutomatique; }
    QString NomColonneTri(int32_t ANiveau) const override;
    int8_t SensTri(int32_t ANiveau) const override;
    bool DoSurAutoriserTri(int32_t X, int32_t Y, const QString& ANomCol) override;
    void AfficherToastListe(const QString& ATexte) override { AfficherToast(0, ATexte, true); }
    bool ToastListeVisible() const override { return EstToastVisible(); }
    void FermerToastListe() override { MasquerToast(); }
    void BeforeMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y) override;
    void MouseDownListe(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y) override;
    void MouseMoveListe(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y) override;
    void MouseUpListe(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y) override;
    void Deploiement(bool ADeployer, uint32_t AArticle) override;
    // Refreshes the two labels of the horizontal bar, then fires SurAfficherInfos.
    void MettreAJourInfos();
    bool InfosEnAttente() const { return FInfosEnAttente; }

    // ---- Saved column layouts (option bits of OptionsPersistanceColonnes)
    void SauverColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions);
    void ChargerColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions);
    // ChargerColonnes in two steps, for a layout read once and applied again (a list put back
    // to its first layout): what the columns of this grid read, then applying it.
    TDispositionColonnesLue LireDispositionColonnes(IPersistanceColonnes* APersistance);
    void AppliquerDispositionColonnes(const TDispositionColonnesLue& ADisposition, uint8_t AOptions);
    void MemoriserSelectionParCles();
    int32_t CumulProprietaire() const override { return FCumul; }
    int32_t NiveauCourantProprietaire() const override { return FNiveauCourant; }

    // ---- Sorting
    // The level's cursor takes ANumeroColonne and ASens; with sort levels, the screen re-sorts
    // its rows in SurTrierColonnes and the row heights and the selection follow the articles.
    void AppliquerTri(TCurseurTri* ACurseur, int32_t ANumeroColonne, int8_t ASens);
    // A click on the title of the column ANomCol at (X, Y) of the grid.
    void ClicTitreTri(const QString& ANomCol, int32_t X, int32_t Y) override;
    int32_t NumeroColonneCliquee() const { return FNumeroColonneCliquee; }
    // Level 1 or 2: its cursor is made when missing.
    void ActiverTri(int32_t ANiveau);
    // The column of an existing cursor of level 1 or 2; empty otherwise.
    QString GetNomColonneTri(int32_t ANiveau) const;
    // Each level's cursor moves off a column that is no longer displayed.
    void RafraichirCurseursTri() override;
    // The sort menu of two levels: four items with a row source, two without.
    void MettreAJourMenuTri();
    TVWPopupMenu* MenuTri() const { return FMenuTri; }
    // An item of the sort menu was chosen (its tag: the level, negated for descending).
    void ChoisirTriMenu(QAction* AItem);
    // With a sort index: its articles in its order; empty otherwise.
    QList<uint32_t> ArticlesAffiches() const;

    // ---- Columns, rows, selection (handed to the grid)
    int32_t GetNombreColonnes() const { return FListe->GetNombreColonnes(); }
    TAbstractInfoColonne* GetInfoColonneParNumero(int32_t N) const { return FListe->GetInfoColonneParNumero(N); }
    // By display position: from 0 for the column object (nil outside), from 1 for its number (-1).
    TAbstractInfoColonne* GetInfoColonneParPosition(int32_t APosition) const
    {
        return FListe->GetInfoColonne(APosition);
    }
    int32_t GetNumeroColonneParPosition(int32_t APosition) const
    {
        const TAbstractInfoColonne* c = GetInfoColonneParPosition(APosition - 1);
        return c ? c->Numero : -1;
    }
    TAbstractInfoColonne* GetInfoColonneOrdonneeParNom(const QString& A) const { return FListe->GetInfoColonneOrdonneeParNom(A); }
    int32_t GetNumeroColonne(const QString& ANom) const { return FListe->GetNumeroColonne(ANom); }
    int32_t GetNumeroColonneAffichee(int32_t ARang) const { return FListe->GetNumeroColonneAffichee(ARang); }
    int32_t GetNumeroColonneOrdonnee(int32_t ARang) const { return FListe->GetNumeroColonneOrdonnee(ARang); }
    int32_t GetRangColonne(const QString& ANom) const { return FListe->GetRangColonne(ANom); }
    int32_t GetRangAffichageParNumero(int32_t N) const { return FListe->GetRangAffichageParNumero(N); }
    int32_t GetRangParNumero(int32_t N) const { return FListe->GetRangParNumero(N); }
    QString GetNomColonne(int32_t N) const { return FListe->GetNomColonne(N); }
    QString GetNomColonneAffichee(int32_t ARang) const { return FListe->GetNomColonneAffichee(ARang); }
    bool EstColonneAfficheeParNumero(int32_t N) const { return FListe->EstColonneAfficheeParNumero(N); }
    bool EstColonneAffichee(const QString& ANom) const { return FListe->EstColonneAffichee(ANom); }
    int32_t GetLargeurColonneParNumero(int32_t N) const { return FListe->GetLargeurColonneParNumero(N); }
    int32_t GetLargeurColonne(const QString& ANom) const { return FListe->GetLargeurColonne(ANom); }
    QString GetNomColonneEnX(int32_t X) const { return FListe->GetNomColonneEnX(X); }
    int32_t GetXColonne(const QString& ANom) const { return FListe->GetXColonne(ANom); }
    int32_t AjouterColonne(TAbstractInfoColonne* AColonne) { return FListe->AjouterColonne(AColonne); }
    void SetRangColonne(const QString& ANom, int32_t ARang) { FListe->SetRangColonne(ANom, ARang); }
    void SetColonneAffichee(const QString& ANom, bool A) { FListe->SetColonneAffichee(ANom, A); }
    void SetLargeurColonneParNumero(int32_t N, int32_t L) { FListe->SetLargeurColonneParNumero(N, L); }
    void SetLargeurColonne(const QString& ANom, int32_t L) { FListe->SetLargeurColonne(ANom, L); }
    void SetOrdreSaisieCreation(int32_t N, int32_t R) { FListe->SetOrdreSaisieCreation(N, R); }
    void AppliquerColonnes() { FListe->AppliquerColonnes(); }
    void SupprimerColonne(const QString& ANom) { FListe->SupprimerColonne(FListe->GetNumeroColonne(ANom)); }
    void ViderColonnes() { FListe->ViderColonnes(); }
    int32_t GetColWidths(int32_t I) const { return FListe->GetColWidths(I); }
    void SetColWidths(int32_t I, int32_t W) { FListe->SetColWidths(I, W); }
    int32_t GetRowHeights(int32_t I) const { return FListe->GetRowHeights(I); }
    void SetRowHeights(int32_t I, int32_t H) { FListe->SetRowHeights(I, H); }
    int32_t GetTopRow() const { return FListe->TopRow(); }
    void SetTopRow(int32_t R) { FListe->SetTopRow(R); }
    int32_t GetLeftCol() const { return FListe->LeftCol(); }
    void SetLeftCol(int32_t C) { FListe->SetLeftCol(C); }
    TRect CellRect(int32_t ACol, int32_t ARow, bool AVisible = true) const { return FListe->CellRect(ACol, ARow, AVisible); }
    void CalcDrawInfo(TInfoDessinListe& AInfo) const { FListe->CalcDrawInfo(AInfo); }
    TListCoord MouseCoord(int32_t X, int32_t Y) const { return FListe->MouseCoord(X, Y); }
    TColor GetCouleurSelection() const { return FListe->Dessin().GetCouleurSelection(); }
    bool SelectionnerLigne(int32_t N) { return FListe->SelectionnerLigne(N); }
    bool DeselectionnerLigne(int32_t N) { return FListe->DeselectionnerLigne(N); }
    int32_t GetNombreLignesSelectionnees() const { return FListe->GetNombreLignesSelectionnees(); }
    uint32_t GetLigneSelectionnee(int32_t I) const { return FListe->GetLigneSelectionnee(I); }
    // The grid's own set, not a copy: a view of it lives as long as the selection stays (a
    // caller that changes the selection while it walks the rows takes a copy first).
    const TypeEnsemble<uint32_t>& GetLignesSelectionnees() const { return FListe->LignesSelectionnees(); }
    void RendreSelectionVisible() { FListe->RendreSelectionVisible(); }
    void ToutSelectionner() { FListe->ToutSelectionner(); }
    void ViderSelection();

    // ---- Rows and sizes
    // The list's main refresh after its rows changed.
    void AffecterNombreLignes(int32_t ANombre, int32_t AMode, int32_t ATopRow);
    bool GetAvecColonneCoche() const { return FListe->Dessin().FAvecColonneCoche; }
    void SetAvecColonneCoche(bool AValeur);
    int32_t GetLargeurHorsColonnes() const;
    int32_t GetLargeurIdeale() const;
    int32_t GetLargeurRemplissage(int32_t ANumero) const;
    int32_t GetLargeurRemplissageParNom(const QString& ANom) const;
    int64_t GetHauteurHorsLignes() const;
    int32_t GetHauteurMinimale() const;
    // Summed in 64 bits; a height too large for a window answers INT32_MAX.
    int32_t GetHauteurIdeale() const;
    int32_t GetHauteurPourNLignes(int32_t N) const;
    int32_t XNonDefile(int32_t AX) const;
    int32_t MemoriserLargeursColonnes();
    void AjusterLargeursColonnes();
    const std::vector<int32_t>& LargeursNaturelles() const { return FLargeursNaturelles; }

    // ---- Button bar
    bool GetAvecBouton(TypeBoutonInterne AType) const;
    void SetAvecBouton(TypeBoutonInterne AType, bool AValeur);
    TVWSkinListeBoutonImage* GetBouton(TypeBoutonInterne AType) { return FAscenseurV->GetBouton(AType); }
    TVWSkinListeBoutonImage* AjouterBouton(bool AVertical, int32_t AIndex);
    void MettreAJourBoutonsFleches() override;
    virtual bool DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled);
    virtual void BoutonFlecheClick(int32_t ATag);
    int32_t GetNombreNiveaux() const { return FListe->NombreNiveaux(); }
    void SetNombreNiveaux(int32_t AValeur);
    int32_t GetNiveauCourant() const { return FNiveauCourant; }
    void SetNiveauCourant(int32_t AValeur);
    bool GetAvecBoutonSansCumul() const;
    void SetAvecBoutonSansCumul(bool AValeur) { FAscenseurV->AfficherBoutonSansCumul(AValeur); }
    // The bar's clicks on its standard buttons (Sender the panel).
    void ClicBoutonInterne(TypeBoutonInterne AType, TVWSkinListeBoutonImage* ABouton);
    void ClicBoutonNiveau(int32_t ATag);

    // ---- Spreadsheet-and-statistics mode: the cells are selected like a worksheet's, row
    // numbers and column letters frame the grid, and a statistics window beside the list shows
    // figures about each completed selection.
    bool ModeTableur() const override { return FModeTableur; }
    void ActiverModeTableur();
    // Closes the window, then leaves the mode.
    void QuitterModeTableur(QObject* ASender = nullptr);
    void EntrerModeTableur();
    // Refused while a window is open.
    void SortirModeTableur();
    void ReinitialiserStats();
    void SelectionEnCours() override;
    void EnvoyerSelectionStats(QList<TypeInfosCell>& ACellules) override;
    void PeindreEntetesTableur() override;
    IFicheStats* FenetreStats() const { return FFenetreStats.Get(); }
    IDataSourceListe* GenerateurStats() const { return FGenerateurStats.Get(); }
    // The headers' sizes, 0 outside the mode.
    int32_t LargeurEnteteLignes() const;
    int32_t HauteurEnteteColonnes() const;
    TListCoord CelluleSurvolee() const { return FCelluleSurvolee; }
    TListCoord CelluleEnfoncee() const { return FCelluleEnfoncee; }
    QAction* ItemTableur() const { return FItemTableur; }
    // The headers under the mouse: (column, 0) above the grid, (0, row) left of it, (-2, -2)
    // the corner, else the grid's cell under the point (panel coordinates).
    TListCoord EnteteEnPoint(int32_t X, int32_t Y) const;
    // The panel's left button on the headers; True when it was theirs.
    bool MouseDownEntetes(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    bool SurvolerEntetes(Qt::MouseButtons AButtons, int32_t X, int32_t Y);
    void MouseUpEntetes();

    // The bars' refreshes wait for the end of an update bracket.
    void DifFererAscenseurs() { FAscenseursDifferes = true; }
    void RafraichirAscenseurs();

protected:
    virtual TVelloriaListe* CreerListe();
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    // Pops the sort menu up at a screen point (modal).
    virtual void OuvrirMenuTri(const QPoint& AEcran);
    void wheelEvent(QWheelEvent* AEvent) override;
    // Over the fixed bottom rows: their in-cell controls, the column's cursor, its double click
    // and its hint.
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    TDrawControl*          FControleSurvole = nullptr;   // in the fixed bottom rows
    QPointer<TVWPopupMenu> FMenuPopup;                  // child of the panel
    QPointer<TVWPopupMenu> FPopupMenu;
    RefPtr<TMenuContextuel> FMenuContextuel;
    RefPtr<IFicheVisuTableAff> FVisuTableAff;
    QObject*               FFiltreVisuTableAff = nullptr;   // watches the window being hidden
    int32_t Y0() const { return 1; }
    int32_t X0() const { return 1; }
    void LargeursLignes(int32_t& ALW, int32_t& ALH) const;

    TVelloriaListe*     FListe = nullptr;
    TVWAscenseurVListe* FAscenseurV = nullptr;
    TVWAscenseurHListe* FAscenseurH = nullptr;
    std::unique_ptr<TInfosLibelle>   FLibelleExtraction;
    std::unique_ptr<TInfosLibelle>   FLibelleSelection;
    std::unique_ptr<TInfosZoneLibre> FZoneLibre;
    std::array<std::unique_ptr<TCurseurTri>, 2> FCurseursTri;
    TVWPopupMenu* FMenuTri = nullptr;   // child of the panel
    int32_t FLargeurAscenseurV = 0;
    int32_t FHauteurAscenseurH = 0;
    int32_t FHauteurZoneLibre = 0;
    bool    FEnMiseAJour = false;
    bool    FDispositionDifferee = false;
    bool    FAscenseursDifferes = false;
    bool    FZonesFixesAPeindre = false;
    bool    FModeTableur = false;
    // Spreadsheet mode.
    void TracerEntetesTableur(TCanvas& ACanvas);
    RefPtr<IDataSourceListe> FGenerateurStats;
    RefPtr<IFicheStats>      FFenetreStats;
    QObject*                 FFiltreFenetreStats = nullptr;   // watches the window being hidden
    QAction*                 FItemTableur = nullptr;
    TListOptions             FOptionsAvantTableur;
    TOkTOptions              FOkTOptionsAvantTableur;
    TListCoord               FCelluleSurvolee{-1, -1};
    TListCoord               FCelluleEnfoncee{-1, -1};
    // Fixed bottom rows.
    std::vector<std::unique_ptr<TypeFixedBottomRow>> FFixedBottomRows;
    QImage  FImageFixedBottomRows;
    int32_t FColonneTitreFixedBottomRows = 0;
    TListCoord FCelluleBasSurvolee{-1, -1};
    // The pictures go after their painters (members are destroyed in reverse order).
    QImage  FImageSurcoucheBas;
    std::unique_ptr<TCanvas> FCanvasFixedBottomRows;
    std::unique_ptr<TCanvas> FCanvasSurcoucheBas;
    bool    FRenduBasEnCours = false;
    void PreparerImageFixedBottomRows(int32_t ALargeur, int32_t AHauteur);
    void SourisEnfonceeBas(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y, bool ADouble);
    void MontrerZoneBas();
    // Quick search.
    void RestaurerHauteurs(bool ALigneCreation);
    TVWSkinPanel*       FPanneauRecherche = nullptr;
    TListeSmartSearch*  FRecherche = nullptr;
    TVWFlatBoutonImage* FBoutonRelancer = nullptr;
    QList<TypeRowHeight> FHauteursAvantRecherche;
    std::vector<int32_t> FSelectionAvantRecherche;
    int32_t FHauteurLigneCreation = 0;
    int32_t FLargeurMaxRecherche = 0;
    TLiaisonRecherche* FLiaisonRecherche = nullptr;   // the edit's events, child of the panel
    // Export menu.
    TVWPopupMenu* FMenuExport = nullptr;
    QAction*      FItemToutCopier = nullptr;
    QAction*      FItemSelection = nullptr;
    void CopierToutMenu(bool ADepuisMenu);
    void CopierMultiListes();
    bool    FEnDestruction = false;
    bool    FCadre = true;
    bool    FShowHintTitre = false;
    bool    FInfosEnAttente = false;
    int32_t FCumul = 0;
    int32_t FNombreTris = 0;
    int32_t FNiveauCourant = 0;
    int32_t FNumeroColonneCliquee = 0;
    TCursor FCursor = crDefault;
    int64_t FNombreDispositions = 0;
    float   FRatioPolice = 1.0f;
    std::vector<int32_t> FLargeursNaturelles;
};

// The face forms use; it adds only published properties.
class TVWSkinListe : public TVWCustomSkinListe
{
    VW_CLASS(TVWSkinListe, TVWCustomSkinListe)
public:
    using inherited::inherited;
};

// The grid of a panel: child of the panel, named "Liste", the panel its owner.
TVelloriaListe* CreateListe(TVWCustomSkinListe* AOwner);

// Level 1 or 2: its cursor, made when missing, is placed on the column named ANom or near it.
void SetNomColonneTri(TVWCustomSkinListe* AListe, int32_t ANiveau, const QString& ANom);
