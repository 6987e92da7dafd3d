#pragma once
// The scrolling view of one HTML document: it lays the document out for its width, sizes itself
// to the text or scrolls over all of it, zooms with Ctrl and the wheel, and draws an overlay
// (selection, hovered link, hover effects, debug borders) over a copy of the document's picture,
// so that moving the mouse or selecting never lays the document out again. Form fields are
// edited in place, links opened and the nodes' script attributes reported as events.
//
// The drawing zone is a child of the viewport in document coordinates, moved by the scroll
// position; its picture holds the visible part only, painted from the document's kept drawing.
#include "CommunProduits/Affichage/controles/ConteneurSkinnable.h"
#include "CommunProduits/Affichage/controles/InfoDebug.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/visionneuse/SelectionHtml.h"
#include "core/EnumSet.h"
#include "core/ResourceString.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QTimer;
class TVWCustomHTMLViewer;

VW_RESOURCESTRING_EXTERNE(SCopierLaSelection);

VW_ENUM(TypePrepareEdit, uint8_t, peEraseAll, peSelectAll, peSelectEnd);
VW_ENUM(TypeNodeOverEffectItem, uint8_t, noeSelection, noeSelectionSkin, noeCustom, noeEncadre);
using TypeNodeOverEffect = EnumSet<TypeNodeOverEffectItem>;

using TVWHTMLViewerNotifyEvent = std::function<void(TVWCustomHTMLViewer* ASender)>;
using TVWHTMLViewerInlineEvent = std::function<void(TVWCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline)>;
using TVWHTMLViewerHitTestEvent =
    std::function<void(TVWCustomHTMLViewer* ASender, Qt::KeyboardModifiers AShift, const std::vector<THtmlBlock*>& AHtmlBlocks,
                       const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TVWHTMLViewerNodeMouseOverEvent = std::function<void(TVWCustomHTMLViewer* ASender, Qt::KeyboardModifiers AShift,
                                                           const QString& AProcId, THtmlContent* AHtmlContent,
                                                           TypeNodeOverEffect& ANodeEffect)>;
using TVWHTMLViewerNodeMouseEvent =
    std::function<void(TVWCustomHTMLViewer* ASender, Qt::KeyboardModifiers AShift, const QString& AProcId, THtmlContent* AHtmlContent)>;
using TVWHTMLViewerCanCheck =
    std::function<void(TVWCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline, bool& AAccept, bool AChecked)>;
using TVWHTMLViewerCanEdit =
    std::function<void(TVWCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline, bool& AAccept, const QString& AText)>;
using TVWHTMLViewerPrepareEdit = std::function<void(TVWCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline,
                                                    const QString& AText, TypePrepareEdit& APrepareEdit)>;
using TVWHTMLViewerBeforeBrowse = std::function<void(TVWCustomHTMLViewer* ASender, THtmlContent* AHC, bool& AExecute)>;
using TVWHTMLViewerOnHint =
    std::function<void(TVWCustomHTMLViewer* ASender, const std::vector<THtmlContent*>& AHCs, QString& AHint)>;
using TVWHTMLViewerCustomCursor =
    std::function<Qt::CursorShape(TVWCustomHTMLViewer* ASender, Qt::CursorShape ANewCursor,
                                  const std::vector<THtmlBlock*>& AHtmlBlocks, const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TVWHTMLViewerMouseEvent =
    std::function<void(TVWCustomHTMLViewer* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY)>;
using TVWHTMLViewerMouseMoveEvent =
    std::function<void(TVWCustomHTMLViewer* ASender, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY)>;

// The HTML debugger window, made by a factory that the program registers.
struct IHtmlTVDebugger : virtual IInterface
{
    VW_INTERFACE(IHtmlTVDebugger, "{5B0E3C71-2F4A-4C8E-9B61-7D2E4A9C1F03}")
    virtual QWidget* Fenetre() = 0;
    virtual void Remplir() = 0;
    virtual void AfficherNoeud(THtmlContent* ANoeud) = 0;
};

struct IInstanciateurTVDebugger : virtual IInterface
{
    VW_INTERFACE(IInstanciateurTVDebugger, "{0C4D8E21-6A3B-4F7D-8E15-9B2A6C3D5E47}")
    virtual RefPtr<IHtmlTVDebugger> CreerDebugger(TVWCustomHTMLViewer* AViewer) = 0;
};

// The source window of a text, made by a factory that the program registers.
using TApplyProc = std::function<void(const QString& ATexte)>;
struct IHTMLMemoDebug : virtual IInterface
{
    VW_INTERFACE(IHTMLMemoDebug, "{8F2A6B13-4C7E-4D90-A1B5-3E6F9C2D7A58}")
    virtual void InsererSuggestion(const QString& AWord) = 0;
    virtual bool AfficherSource(const QString& AText, TRect& ABornes, TApplyProc AApply) = 0;
};

struct IInstanciateurMemoDebugger : virtual IInterface
{
    VW_INTERFACE(IInstanciateurMemoDebugger, "{2D7E9A45-1B6C-4E83-9F20-6A4C8B1D3E92}")
    virtual RefPtr<IHTMLMemoDebug> CreerMemoDebugger(QWidget* AOwner) = 0;
};

// Shared by every viewer: where the debugger and source windows were last left.
TRect& BornesFenetresDebugHTML();

class TVWCustomHTMLViewer : public TAvecInterfaces<TConteneurSkinnable<QAbstractScrollArea>, ICommandesDebug>
{
    VW_CLASS(TVWCustomHTMLViewer, TComposantInterfacable)
public:
    // The developer menu's items, in their order.
    enum ElementMenu : int32_t {
        mnuContoursBlocs, mnuContoursInlines, mnuParents, mnuDebugger, mnuSource, mnuSaveToFile, mnuExtraireTexte,
        mnuNavigationAuto, mnuRecharger, mnuSeparateur, mnuCopier, NombreElementsMenu
    };
    // The timers, numbered as the developer tools know them.
    enum Minuterie : int32_t {
        tmRedimension = 1, tmFocusEditeur = 2, tmZoom = 3, tmAjout = 4, tmSurvol = 5, tmDefilement = 6
    };

    explicit TVWCustomHTMLViewer(QWidget* AOwner = nullptr);
    ~TVWCustomHTMLViewer() override;

    THtmlDocument& Document() const { return *FDocument; }

    bool SetHTML(const QString& AHTML);
    bool PreparerDocument();
    bool AjouterHTML(const QString& AHTML);
    void Recharger();
    // 0: scrolled to the top, 1: to the bottom, else kept.
    virtual void MettreEnPage(uint8_t APosition);
    TRect CalculerTaille(int32_t AWidth, const std::function<void(THtmlDocument*)>& AApres = {});
    // The overlay's canvas, in document coordinates: only while the overlay is painted, else nil.
    virtual TCanvas* GetCanvasDessin();
    void DessinerSurcouche();
    void EncadrerNoeud(THtmlContent* ANode);
    QString GetTexteSelection() const { return TexteSelection(FSelection); }
    void SelectionnerTout();
    void ReinitialiserSelection();
    void FermerEditeur();
    void ShowSource();
    void AfficherDebugger(bool AShow);
    void AfficherTexteSource(const QString& AText, TApplyProc AApply);
    TDbgCommandList GetCommandesDebug() override;
    // Writes the document into a new file of a folder of the user's own, named after the
    // program and the time; empty when it could not be made.
    QString SauverDansFichier();

    // Properties.
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool AValeur) { FAutoScroll = AValeur; }
    bool RemoveScroll() const { return FRemoveScroll; }
    void SetRemoveScroll(bool AValeur) { FRemoveScroll = AValeur; }
    bool CompactMode() const { return FCompactMode; }
    void SetCompactMode(bool AValeur) { FCompactMode = AValeur; }
    bool Editable() const { return FEditable; }
    void SetEditable(bool AValeur);
    bool SelectText() const { return FSelectText; }
    void SetSelectText(bool AValeur) { FSelectText = AValeur; }
    Qt::CursorShape CursorEdit() const { return FCursorEdit; }
    void SetCursorEdit(Qt::CursorShape AValeur) { FCursorEdit = AValeur; }
    bool HTMLFontSize() const { return FHTMLFontSize; }
    void SetHTMLFontSize(bool AValeur) { FHTMLFontSize = AValeur; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValeur);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AValeur);

    // Events.
    TVWHTMLViewerInlineEvent OnButtonClick, OnInlineChanged;
    TVWHTMLViewerCanCheck OnCanCheck;
    TVWHTMLViewerCanEdit OnCanEdit;
    TVWHTMLViewerPrepareEdit OnPrepareEdit;
    TVWHTMLViewerBeforeBrowse OnBeforeBrowse;
    std::function<void(TVWCustomHTMLViewer*)> OnBeforePopup, OnDocumentLoaded, OnClick, OnAfterDraw, OnKeyDown;
    TVWHTMLViewerNotifyEvent OnPostScroll, OnPostZoom;
    TVWHTMLViewerHitTestEvent OnHitTestClick, OnHitTestMove, OnHitTestMouseDown, OnHitTestMouseUp;
    TVWHTMLViewerNodeMouseOverEvent NodeOnMouseOver;
    TVWHTMLViewerNodeMouseEvent NodeOnMouseOut, NodeOnMouseClick;
    TVWHTMLViewerCustomCursor NodeOnCustomCursor;
    TVWHTMLViewerOnHint OnHint;
    THtmlDocument::TOnDecodeClassProc OnDecodeClass;
    TVWHTMLViewerMouseEvent OnMouseDown, OnMouseUp;
    TVWHTMLViewerMouseMoveEvent OnMouseMove;

    // A viewer that sizes itself to its document asks a layout for that size, else the layout
    // gives it a scroll area's default and cuts the text.
    QSize sizeHint() const override;

    // What the developer tools and the tests look at.
    QWidget* Zone() const;
    bool MisEnPage() const { return FMisEnPage; }
    const TListTxtInfo& Selection() const { return FSelection; }
    // The menu is made at its first use: most viewers never show it.
    QMenu* Menu();
    QAction* ElementDuMenu(ElementMenu AElement) { return Menu(), FElements[AElement]; }
    QTimer* Timer(Minuterie AId) const { return FMinuteries[AId - 1]; }
    // What a timer does when it fires.
    void TraiterMinuterie(Minuterie AId);
    QWidget* EditeurActif() const { return FEditeurActif; }
    QLineEdit* EditeurLigne() const { return FEditeurLigne; }
    QListWidget* EditeurListe() const { return FEditeurListe; }
    QPlainTextEdit* EditeurMemo() const { return FEditeurMemo; }
    THtmlInLine* NoeudEdite() const { return FNoeudEdite; }
    const QString& LibelleZoom() const { return FLibelleZoom; }
    int32_t PositionDefilement() const;
    IHtmlTVDebugger* Debugger() const { return FDebugger.Get(); }
    // Shows the developer menu at a point of the viewer, as a right click does, without
    // running it: the items are made visible or enabled as for the user.
    void PreparerMenu(QPoint APoint);
    // A click in the list editor: the chosen item becomes the field's text.
    void ChoisirOption();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
    void InitialiserSkinData(TVWSkinData* ASkinData) override;

    int32_t FLargeurMise = 0, FHauteurMax = 0;

private:
    class TZone;
    friend class TZone;

    THtmlDocument::TypeDrawOptions GetOptionsDessin(bool AMesure) const;
    int32_t LargeurBarre() const;
    TRect DessinerDocument(TCanvas& ACanvas, int32_t ALargeur);
    void PeindreZone(QPainter& APainter, const QRect& AVisible);
    void PeindreSurcouche(TCanvas& ACanvas);
    void DessinerParents(TCanvas& ACanvas);
    void AnnulerTampon();
    void DimensionnerTampon(int32_t ALargeur, int32_t AHauteur);
    void RedessinerNoeud(THtmlContent* ANoeud);
    // Fields change their look by AChangement: the document's kept drawing is mended in place when
    // their boxes stay, else laid out again; the visible part is painted again either way.
    void ChangerChamps(const std::vector<THtmlInLine*>& AChamps, const std::function<void()>& AChangement);
    void Zoomer(int AWheelDelta);
    void DemarrerMinuterie(Minuterie AId, int32_t AMs);
    void ArreterMinuterie(Minuterie AId);
    void NotifierDefilement();
    void DefilerDe(int32_t ADelta);
    void FermetureDebugger();
    void MettreAJourMenuDebug();
    void MettreAJourElementsDebug();
    // False while the menu is not made: its checkable items start unchecked.
    bool ElementCoche(ElementMenu AElement) const { return FMenu && FElements[AElement]->isChecked(); }
    void CliquerMenu(ElementMenu AElement);
    void ExecuterCommande(const TDbgCommand& ACommande);
    void AfficherParents(QPoint APointZone);
    void SauverFichier();

    // Interaction.
    void ZoneMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY);
    void ZoneMouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY);
    void ZoneMouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY);
    void ZoneHint(int32_t AX, int32_t AY, QString& AHint);
    void DeclencherHitTest(Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY, const TVWHTMLViewerHitTestEvent& AEvent);
    void DefinirCurseur(Qt::CursorShape ACursor, int32_t AX, int32_t AY);
    static THtmlContent* ChercherScriptNoeud(THtmlContent* ANode, int32_t AKind);
    void DeclencherEvenementNoeud(Qt::KeyboardModifiers AShift, THtmlContent* ANode, int32_t AKind);
    void QuitterLien();
    void QuitterChamp();
    bool SurvolerLien(THtmlInLine* ANoeud);
    void SurvolerChamp(THtmlInLine* ANoeud);
    void OublierSurvol();
    bool CocherChamp(THtmlInLine* ANoeud);
    void OuvrirEditeurLigne(THtmlInLine* ANoeud);
    void OuvrirEditeurMemo(THtmlInLine* ANoeud);
    void OuvrirEditeurListe(THtmlInLine* ANoeud);
    void AfficherEditeur(THtmlInLine* ANoeud, QWidget* AEditeur);
    TFont PoliceDuNoeud(const THtmlInLine* ANoeud) const;
    bool EditeurKeyDown(QWidget* AEditeur, QKeyEvent* AEvent);
    void VerifierFocusEditeur();
    void SurveillerSurvol();

    std::unique_ptr<THtmlDocument> FDocument;
    TZone* FZone = nullptr;
    // The room of the picture below: kept when the picture shrinks (a viewer resized, a shorter
    // text), so that a new size paints in the same memory.
    std::unique_ptr<uchar[]> FMemoireTampon;
    qsizetype FTailleMemoireTampon = 0;
    QImage FTampon;              // the visible part of the document, as last painted, in its top-left corner
    int32_t FLargeurTampon = 0, FHauteurTampon = 0;   // the size of that part
    // What a layout paints nothing on: kept, so that a layout does not make a picture and its
    // painting engine each time.
    QImage FImageMesure{1, 1, QImage::Format_ARGB32_Premultiplied};
    int32_t FTamponHaut = 0;     // the document row its first line shows
    bool FTamponValide = false;
    QMenu* FMenu = nullptr;
    std::array<QAction*, NombreElementsMenu> FElements{};
    std::array<QTimer*, 6> FMinuteries{};
    TCanvas* FCanvasSurcouche = nullptr;
    QString FLibelleZoom;

    bool FAutoScroll = true, FRemoveScroll = false, FCompactMode = false, FEditable = true, FSelectText = true;
    bool FHTMLFontSize = true;
    Qt::CursorShape FCursorEdit = Qt::PointingHandCursor;
    TColor FColor = clBtnFace;
    TFont FFont;
    bool FMisEnPage = false;
    int32_t FHauteurDocument = 0;
    QSize FTailleMiseEnPage;   // the size the last layout gave itself, when it sizes itself

    // Interaction state.
    TListTxtInfo FSelection;
    TPoint FAncre{}, FPointAppui{};
    TRect FRectGlisse{};
    THtmlInLine* FBoutonEnfonce = nullptr;
    THtmlInLine* FLienSurvole = nullptr;
    THtmlInLine* FChampSurvole = nullptr;
    THtmlContent* FDernierSurvole = nullptr;
    THtmlContent* FProprioOver = nullptr;
    THtmlContent* FProprioOut = nullptr;
    TypeNodeOverEffect FEffetSurvol;
    THtmlContent* FNoeudEffet = nullptr;   // whose hover effect the overlay draws
    QWidget* FEditeurActif = nullptr;
    THtmlInLine* FNoeudEdite = nullptr;
    QLineEdit* FEditeurLigne = nullptr;
    QListWidget* FEditeurListe = nullptr;
    QPlainTextEdit* FEditeurMemo = nullptr;
    THtmlContent* FNoeudEncadre = nullptr;   // framed for the debugger
    THtmlContent* FNoeudParents = nullptr;   // whose ancestors are framed, until the next drawing
    QPoint FPointMenu;
    bool FFermetureEnCours = false;
    bool FTexteRemplace = false;   // SetHTML under way: the last text is not drawn again
    RefPtr<IHtmlTVDebugger> FDebugger;
};

class TVWHTMLViewer : public TVWCustomHTMLViewer
{
    VW_CLASS(TVWHTMLViewer, TVWCustomHTMLViewer)
public:
    using TVWCustomHTMLViewer::TVWCustomHTMLViewer;

    // The layout width (> 0: the text is laid out that wide and the viewer takes its width;
    // 0: the viewer's width) and the maximum height (> 0: the viewer takes the content's height
    // up to it; 0: the viewer keeps its height) of the next layouts.
    void SetTailleAuto(int32_t ALargeur, int32_t AHauteurMax)
    {
        FLargeurMise = ALargeur;
        FHauteurMax = AHauteurMax;
    }
};
