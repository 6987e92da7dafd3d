#pragma once
// The drawing procedures of the grid's cells and the toolkit they share: measures scaled by
// the resolution and the zoom, the colour table and the two palettes, the rules that turn a
// cell's state into colours, the capture protocol that lets the same procedures feed the
// capture canvas of exports and measurements, the drawing hints and the paint-structure spy.
//
// Column classes call the procedures with fixed parameter orders; each procedure that draws a
// text gives back the rectangle the text covers, which the capture and the exports read.
// Everything is drawn on GetCanvas(): the capture canvas while a capture runs, else an outside
// paint canvas when one is set, else the canvas of the grid's off-screen picture.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/listsupport/CanvasExportCSV.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class TVelloriaListe;
class THtmlDocument;
class THtmlContent;

// A drawn element that carries a hint, with where it was drawn.
struct TypeDrawHint
{
    bool    FPicto = false;
    QString FTexte;
    TRect   FRect;

    static TypeDrawHint CreateHint(const QString& ATexte, const TRect& ARect, bool APicto)
    {
        return {APicto, ATexte, ARect};
    }
};

// What a picture cell or a title with a picture covered.
struct TypeResultatImageTexte
{
    TRect FRectTexte;
    TRect FRectImage;
    bool  FTexteTropLarge = false;     // the text (the long title) does not fit beside the picture
    bool  FToujoursTropLarge = false;  // titles: the chosen title does not fit either
};

class TDessinCellules
{
public:
    explicit TDessinCellules(TVelloriaListe& AGrille);
    ~TDessinCellules();
    TDessinCellules(const TDessinCellules&) = delete;
    TDessinCellules& operator=(const TDessinCellules&) = delete;

    TVelloriaListe& Grille() const { return FGrille; }

    // ---- Canvases
    // The canvas of the grid's off-screen picture; must outlive its use here.
    void SetCanvasImage(TCanvas* ACanvas) { FCanvasImage = ACanvas; }
    // An outside paint canvas (printing, fixed bottom rows), or nil.
    void SetCanvasPeinture(TCanvas* ACanvas) { FCanvasPeinture = ACanvas; }
    TCanvas* CanvasPeinture() const { return FCanvasPeinture; }
    TCanvas& GetCanvas() const;
    TCanvas* CanvasImage() const { return FCanvasImage; }
    TCanvasExportCSV* CanvasCapture() const { return FCanvasCapture.get(); }

    // ---- What the paint sets up (the grid's fields the procedures read)
    // Start of a paint: keeps the selection colour, empties the hints and the list of cached
    // documents.
    void DebutPeinture();
    void SetMotsRecherche(const QStringList& AMots);
    const QStringList& MotsRecherche() const { return FMotsRecherche; }
    TColor FCouleurFond;
    TColor FCouleurLignes = HtmlColor(0xD8D8D8);
    TColor FCouleurLignesFixes = HtmlColor(0xD8D8D8);
    bool   FAvecColonneCoche = false;
    int32_t FNombreNiveauxCumul = 0;   // the grid's number of group levels

    // ---- Measures
    int32_t ValeurZoomee(int32_t L) const;
    int32_t ValeurZoomeeDPI(int32_t L) const;
    int32_t GetCellPadding() const { return ValeurZoomeeDPI(4); }
    int32_t GetPicturePadding() const { return ValeurZoomeeDPI(2); }
    int32_t GetTitlePicturePadding() const { return ValeurZoomeeDPI(3); }
    int32_t GetTailleCoche() const;
    int32_t GetMargeElement(int32_t AKind) const;
    int32_t GetTailleElement(int32_t AKind) const;
    TRect GetRectElement(const TRect& ARect, int32_t AKind) const;
    // The grid's text size (the extent of "0" in the cell font).
    TSize TailleCar() const;
    void PreparerFonteCellule();
    void PreparerFonteTitre();

    // ---- Colours
    void SetJeuCouleurs(const TJeuxCouleurs& AJeu);
    const TJeuxCouleurs& JeuCouleurs() const { return FJeuCouleurs; }
    TColor CouleurFondCellule(TListOkTDrawState AEtat) const;
    TColor CouleurPoliceCellule(TListOkTDrawState AEtat, TColor ACouleur) const;
    TColor GetCouleurSelection() const;
    TColor CouleurSelectionPeinture() const { return FCouleurSelectionPeinture; }
    TColor GetCouleurPoliceTitre() const { return FCouleurPoliceTitre; }
    TColor GetCouleurCadre() const { return FCouleurCadre; }
    TColor CouleurFondTitre() const { return FCouleurFondTitre; }
    TColor CouleurChiffresMessage() const { return FCouleurChiffresMessage; }
    const std::array<TColor, 10>& CouleursBoutonsCumul() const { return FCouleursBoutonsCumul; }
    static bool EstNiveauEntete(int32_t ALevel, int32_t AMax);
    TColor CouleurFondCumul(TListOkTDrawState AEtat, int32_t ALevel, int32_t AMax) const;
    TColor CouleurPoliceCumul(TListOkTDrawState AEtat, int32_t ALevel, int32_t AMax) const;
    void CouleursTotal(TListOkTDrawState AEtat, TypeTotalStyle AStyle, TColor& AFond, TColor& APolice) const;
    TListOkTDrawState AjouterEtatAlterne(int32_t ARow, TListOkTDrawState AEtat) const;

    // ---- Capture
    bool EstEnCapture() const { return !GetCanvas().HandleAllocated(); }
    bool EstEnCaptureTaille() const;
    bool EstEnCaptureInfosCell() const;
    bool CapturerTexte(const TRect& ARect, TRect& AResultat, int32_t AMarge, const QString& ATexte,
                       TFontStyles AStyle, TColor ACouleurPolice, TColor ACouleurFond);
    bool CapturerTexteEnPosition(int32_t AX, int32_t AY, const QString& ATexte, TFontStyles AStyle,
                                 TColor ACouleurPolice, TColor ACouleurFond);
    void DebutCapture(TModeExport AMode);
    void FinCapture();
    void PreparerCelluleCapture(const TRect& ARect);
    void AjouterRectCapture(const TRect& ARect);
    int32_t GetLargeurCapture() const;
    const TGraphic* GetImageCapture() const;
    QString GetTexteCapture() const;

    // ---- Drawing hints
    void AjouterHintDessin(const QString& ATexte, const TRect& ARect, bool APicto);
    void AjouterHintInfoChar(const TypeInfoChar& AInfoChar, const TRect& ARect);
    void AjouterHintShape(const TShapeInfos& AShape, const TRect& ARect);
    const QList<TypeDrawHint>& HintsDessin() const { return FHintsDessin; }

    // ---- Paint-structure spy
    static bool EspionStructure();
    static void SetEspionStructure(bool AActif);
    void DebutProcPeinture(const QString& ALabel);
    void FinProcPeinture();
    // Starts the labels of the next cell; the largest list of the paint is remembered.
    void DebutCelluleEspion(TListCoord ACellule);
    const QStringList& LabelsCellule() const { return FLabelsCellule; }
    int32_t MaxLabelsCellule() const { return FMaxLabels; }
    TListCoord CelluleMaxLabels() const { return FCelluleMaxLabels; }
    void ReinitialiserPireCellule()
    {
        FMaxLabels = 0;
        FCelluleMaxLabels = {-1, -1};
    }

    // ---- Text cells
    void DrawStdCell(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                     TAlignment AHAlign, TFontStyles AStyle, TColor ACouleurPolice, TBrushStyle ABrushStyle,
                     TVerticalAlignment AVAlign, int32_t AMarge);
    void DrawFixedCell(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                       TAlignment AHAlign, TFontStyles AStyle, TColor ACouleurPolice, TBrushStyle ABrushStyle);
    void FillStdCell(const TRect& ARect, TListOkTDrawState AEtat);
    void DrawShadeCell(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                       TAlignment AHAlign, TFontStyles AStyle, int32_t AMarge);
    void DrawDeactivatedCell(const TRect& ARect);
    void DrawStdCumul(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                      int32_t ALevel, int32_t AMaxLevel, TAlignment AHAlign, TFontStyles AStyle,
                      TColor ACouleurPolice);
    void DrawEditableCumul(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                           TAlignment AHAlign, int32_t ALevel, int32_t AMaxLevel, TFontStyles AStyle);
    void DrawTotalCell(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                       TAlignment AHAlign, TypeTotalStyle ATotalStyle, TFontStyles AStyle, TColor ACouleurPolice);
    void DrawEditableTotalCell(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                               TListOkTDrawState AEtat, TAlignment AHAlign, TypeTotalStyle ATotalStyle,
                               TFontStyles AStyle, TColor ACouleurPolice);
    void DessinerZoneSaisie(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                            TColor ACouleurBande, TAlignment AHAlign, TColor ACouleurPolice, TFontStyles AStyle);
    // AFlags: bit value 1 single line, 2 no end ellipsis.
    void DessinerTexteCellule(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                              int32_t AMarge, TAlignment AHAlign, TVerticalAlignment AVAlign, TFontStyles AStyle,
                              int32_t AFlags);

    // ---- Picture, glyph, shape and check-box cells
    void DessinerImageEtTexte(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                              const TypeInfoChar& AInfoChar, const TShapeInfos& AShape, TAlignment APicHAlign,
                              TVerticalAlignment APicVAlign, TListOkTDrawState AEtat, const QString& ATexte,
                              TAlignment ATxtHAlign, TFontStyles AStyle, TColor ACouleurPolice,
                              TBrushStyle ABrushStyle, bool AAvecPadding);
    void DrawPicCell(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                     TListOkTDrawState AEtat, TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                     const QString& ATexte, TAlignment ATxtHAlign, TFontStyles AStyle, TColor ACouleurPolice,
                     TBrushStyle ABrushStyle);
    void DrawOrnaFontCell(TypeResultatImageTexte& AResultat, const TRect& ARect, const TypeInfoChar& AInfoChar,
                          TListOkTDrawState AEtat, TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                          const QString& ATexte, TAlignment ATxtHAlign, TFontStyles AStyle, TColor ACouleurPolice,
                          TBrushStyle ABrushStyle);
    void DrawShapeCell(TypeResultatImageTexte& AResultat, const TRect& ARect, const TShapeInfos& AShape,
                       TListOkTDrawState AEtat, TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                       const QString& ATexte, TAlignment ATxtHAlign, TFontStyles AStyle, TColor ACouleurPolice,
                       TBrushStyle ABrushStyle);
    void DrawPicShadeCell(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                          TAlignment APicHAlign, TVerticalAlignment APicVAlign, TListOkTDrawState AEtat,
                          const QString& ATexte, TAlignment ATxtHAlign, TFontStyles AStyle, int32_t AMarge);
    void DrawPicCumul(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                      TAlignment APicHAlign, TVerticalAlignment APicVAlign, TListOkTDrawState AEtat,
                      const QString& ATexte, int32_t ALevel, int32_t AMaxLevel, TAlignment ATxtHAlign);
    void DrawPicEditableCumul(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                              TAlignment APicHAlign, TVerticalAlignment APicVAlign, TListOkTDrawState AEtat,
                              const QString& ATexte, int32_t ALevel, int32_t AMaxLevel, TAlignment ATxtHAlign,
                              TFontStyles AStyle);
    void DrawOrnaFontType(TRect& AResultat, const TRect& ARect, const TypeInfoChar& AInfoChar,
                          TListOkTDrawState AEtat, TAlignment AHAlign, TVerticalAlignment AVAlign,
                          TColor ACouleurFond);
    void DrawShapeOrnaFont(TRect& AResultat, const TRect& ARect, const TypeInfoChar& AInfoChar,
                           TListOkTDrawState AEtat, TypeCharShape AShape, const TCtrlColors& ACouleurs,
                           TypeSurface ASurface, TypePerimetre APerimetre, TAlignment AHAlign,
                           TVerticalAlignment AVAlign);
    void DrawShapeText(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                       TypeCharShape AShape, const TCtrlColors& ACouleurs, TypeSurface ASurface,
                       TypePerimetre APerimetre, TAlignment AHAlign, TVerticalAlignment AVAlign);
    void DrawStdCoche(TRect& AResultat, const TRect& ARect, TypeCocheSelec AKind, bool ASmall);
    void DrawStdCocheTitle(TRect& AResultat, const TRect& ARect, TypeCocheSelec AKind);
    // Nil for csPasDeCoche.
    static const TGraphic* ImageCoche(TypeCocheSelec AKind, bool ASmall);
    static QString NomImageCoche(TypeCocheSelec AKind, bool ASmall);

    // ---- Title cells
    void DrawTitle(TRect& AResultat, const TRect& ARect, const QString& ATitre, const QString& ATitreCourt);
    void DrawTitleExt(TRect& AResultat, const TRect& ARect, const QString& ATexte, TColor ACouleurCadre,
                      TAlignment AHAlign, TVerticalAlignment AVAlign);
    void DessinerTitreImage(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                            const TypeInfoChar& AInfoChar, TPicTextPosition APosition, const QString& ATitre,
                            const QString& ATitreCourt);
    void DrawPicTitle(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                      TPicTextPosition APosition, const QString& ATitre, const QString& ATitreCourt);
    void DrawOrnaFontTitle(TypeResultatImageTexte& AResultat, const TRect& ARect, const TypeInfoChar& AInfoChar,
                           TPicTextPosition APosition, const QString& ATitre, const QString& ATitreCourt);

    // ---- HTML cells and row heights
    void DrawStdHTML(TRect& AResultat, const TRect& ARect, const QString& AHTML, TListOkTDrawState AEtat,
                     bool ATransparent);
    void DrawStdHTMLCache(TRect& AResultat, const TRect& ARect, THtmlDocument* ADocument, TListOkTDrawState AEtat,
                          THtmlContent* ANoeudSelectionne, bool ATransparent);
    // AMode: 0 the grid's own document, 1 a cached document, 2 called by the text routine, 3 a
    // document kept by text (as 0, drawn from the cell's corner).
    void DessinerDocumentHTML(TRect& AResultat, const TRect& ARect, THtmlDocument* ADocument,
                              TListOkTDrawState AEtat, THtmlContent* ANoeudSelectionne, int32_t AMode,
                              bool ATransparent);
    void SetHTMLCellule(const QString& AHTML);
    void PreparerDocumentHTML(THtmlDocument* ADocument);
    bool MesurerHauteurHTML(int32_t ALargeur, const QString& AHTML, int32_t& AHauteur);
    int32_t HauteurLigneHTML(int32_t ALargeur, const QString& AHTML);
    int32_t HauteurLigneTexte(int32_t ALargeur, const QString& ATexte);
    int32_t AjouterMargesHauteur(int32_t AHauteur);
    bool TientAvecMarges(const TRect& ARect, int32_t AMarge, int32_t AHauteurTexte) const;
    THtmlDocument* DocumentHTML() const { return FDocumentHTML.get(); }
    const QList<THtmlDocument*>& DocumentsHTML() const { return FDocumentsHTML; }
    // Forgets the documents laid out by the last paint (their places no longer hold).
    void ViderDocumentsHTML();
    // Whether the cell shows the document as selected, and the node shown selected.
    bool DocumentSelectionne(const THtmlDocument* ADocument) const;
    THtmlContent* NoeudSelectionne(const THtmlDocument* ADocument) const;
    bool NoeudMontreSelectionne(const THtmlDocument* ADocument, const THtmlContent* ANoeud) const;
    // HTML given as text and painted on a picture keeps its parsed and laid-out document, one
    // per text and drawing settings, the least recently painted dropped past the capacity; a
    // redraw then replays what the last one painted. 0 turns the keeping off.
    static constexpr int32_t CapaciteDocumentsGardesParDefaut = 1024;
    static constexpr qsizetype LongueurMaxDocumentGarde = 16 * 1024;   // longer texts are parsed each time
    void SetCapaciteDocumentsGardes(int32_t ACapacite);
    int32_t CapaciteDocumentsGardes() const { return FCapaciteDocumentsGardes; }
    void OublierDocumentsGardes();
    int32_t NombreDocumentsGardes() const { return int32_t(FDocumentsGardes.size()); }
    // Texts parsed for HTML cells, kept or not, and layouts of the kept documents so far.
    int64_t NombreAnalysesHTML() const { return FAnalysesHTML; }
    int64_t NombreMisesEnPageGardees() const;

private:
    // What the HTML engine keeps of a cell's selection, per document: the document's flag,
    // the node shown selected, and the colours the selection replaced.
    struct TEtatSelectionHtml
    {
        bool          FSelectionne = false;
        THtmlContent* FNoeud = nullptr;
        THtmlContent* FNoeudFond = nullptr;   // the node whose background was replaced
        TColor        FFondSauve = clNone;
        bool          FAvecFondSauve = false;
        QHash<THtmlContent*, TColor> FPolicesSauvees;   // nodes shown selected, their own font colours
        QStringList   FMotsMarques;                      // the search words the document carries
        std::optional<TColor> FPoliceDocument;           // the font colour last given to the document
    };
    using TNotifyEventDocument = std::function<void(THtmlDocument*)>;
    TEtatSelectionHtml& EtatHtml(THtmlDocument* ADocument);
    void OublierDocument(THtmlDocument* ADocument);
    void SurDestructionDocument(THtmlDocument* ADocument);
    void RendreFondNoeud(THtmlDocument* ADocument, TEtatSelectionHtml& AEtat);
    void DeselectionnerNoeuds(THtmlDocument* ADocument, TEtatSelectionHtml& AEtat);
    void SelectionnerNoeud(THtmlDocument* ADocument, TEtatSelectionHtml& AEtat, THtmlContent* ANoeud);
    void DessinerDocument(THtmlDocument* ADocument, const TRect& ARect, bool AMesure, bool ATransparent,
                          TRect& AUtilise, bool* ANonFini = nullptr);
    // Everything a kept document's drawing depends on besides the cell's place.
    struct TCleDocumentGarde
    {
        QString           Texte;
        int32_t           Largeur = 0, Hauteur = 0, Marge = 0, HauteurCar = 0;
        TFont             Police;
        TListOkTDrawState Etat;
        TColor            Fond = clNone, PoliceCellule = clNone, TexteSelection = clNone;
        bool              Transparent = false, Sombre = false;
        double            Echelle = 1;   // the picture's device pixel ratio
        QStringList       Mots;
        friend bool operator==(const TCleDocumentGarde&, const TCleDocumentGarde&) = default;
        friend size_t qHash(const TCleDocumentGarde& ACle, size_t ASeed)
        {
            return qHashMulti(ASeed, ACle.Texte, ACle.Largeur, ACle.Hauteur, ACle.Police.Height, ACle.Fond);
        }
    };
    struct TDocumentGarde
    {
        TCleDocumentGarde              Cle;
        std::unique_ptr<THtmlDocument> Document;
    };
    // The kept document of the text for this cell, made and parsed when missing; nil when the
    // cell is not painted on a picture or the text is not kept.
    THtmlDocument* DocumentGarde(const QString& AHTML, const TRect& ARect, TListOkTDrawState AEtat, bool ATransparent);
    // Draws a kept document from the cell's corner, so that the same cell elsewhere is the same
    // drawing for the document.
    void DessinerDocumentDepuisCoin(THtmlDocument* ADocument, const TRect& ARect, TPoint ACoin, bool ATransparent,
                                    TRect& AUtilise);
    // The text routine's highlighted characters on one line.
    bool SurlignerMots(TRect& AResultat, const TRect& ARect, const QString& ATexte, TListOkTDrawState AEtat,
                       TAlignment AHAlign, int32_t AHaut, int32_t AHauteurLigne);
    // The width of one character in the canvas font, kept per font: highlighted lines measure
    // every character of every cell.
    int32_t LargeurCaractere(TCanvas& ACanvas, QChar ACaractere);
    // The height of "0" in the canvas font (the text routine's line), kept the same way.
    int32_t HauteurZero(TCanvas& ACanvas);
    void SuivrePoliceMesures(const TCanvas& ACanvas);
    TRect PlacerImageTitre(const TRect& ARect, const TGraphic* AGraphic, const TypeInfoChar& AInfoChar,
                           TAlignment AHAlign, TSize ATaille);

    TVelloriaListe& FGrille;
    TCanvas*        FCanvasImage = nullptr;
    TCanvas*        FCanvasPeinture = nullptr;
    std::unique_ptr<TCanvasExportCSV> FCanvasCapture;
    bool            FCurseurCapture = false;
    QStringList     FMotsRecherche;
    QStringList     FMotsReplies;   // the words upper case without accents, as the text routine compares them
    TColor          FCouleurSelectionPeinture;
    // a group row's picture cell: the colour given for its text is already the band's, which the cell
    // does not know (drawn transparent over it)
    bool            FTexteSurBandeau = false;
    QList<TypeDrawHint> FHintsDessin;
    const TCanvas*      FCanvasLargeurs = nullptr;
    TFont               FPoliceLargeurs;
    QHash<char16_t, int32_t> FLargeursCaracteres;
    int32_t             FHauteurZero = -1;

    // Colour table, recomputed by SetJeuCouleurs.
    TJeuxCouleurs          FJeuCouleurs;
    std::array<TColor, 8>  FPalette{};
    TColor                 FCouleurFondTitre = clNone;
    TColor                 FCouleurPoliceTitre = clNone;
    TColor                 FCouleurCadre = clNone;
    TColor                 FCouleurChiffresMessage = clNone;
    TColor                 FFondOmbre = clNone;
    TColor                 FPoliceOmbre = clNone;
    TColor                 FFondDesactive = clNone;
    std::array<TColor, 10> FCouleursBoutonsCumul{};

    // Spy.
    QStringList FLabelsCellule;
    int32_t     FProfondeurEspion = 0;
    int32_t     FMaxLabels = 0;
    TListCoord  FCelluleEspion;
    TListCoord  FCelluleMaxLabels;

    // HTML.
    std::unique_ptr<THtmlDocument> FDocumentHTML;
    QList<THtmlDocument*>          FDocumentsHTML;
    QSet<const THtmlDocument*>     FDocumentsHTMLConnus;   // the same, to ask membership at once
    QHash<THtmlDocument*, TEtatSelectionHtml> FEtatsHtml;   // every document hooked, by OnDestroy
    std::shared_ptr<TDessinCellules*> FJeton = std::make_shared<TDessinCellules*>(this);
    std::list<TDocumentGarde>         FDocumentsGardes;   // the most recently painted first
    QHash<TCleDocumentGarde, std::list<TDocumentGarde>::iterator> FIndexDocumentsGardes;
    int32_t                           FCapaciteDocumentsGardes = CapaciteDocumentsGardesParDefaut;
    int64_t                           FAnalysesHTML = 0;
};

// Brackets one drawing procedure for the spy, also when it returns early.
class TProcPeinture
{
public:
    TProcPeinture(TDessinCellules& ADessin, const QString& ALabel) : FDessin(ADessin)
    {
        FDessin.DebutProcPeinture(ALabel);
    }
    ~TProcPeinture() { FDessin.FinProcPeinture(); }
    TProcPeinture(const TProcPeinture&) = delete;
    TProcPeinture& operator=(const TProcPeinture&) = delete;

private:
    TDessinCellules& FDessin;
};

// A capture from its start to its end, ended also when the code between raises.
class TCaptureCellules
{
public:
    TCaptureCellules(TDessinCellules& ADessin, TModeExport AMode) : FDessin(ADessin) { FDessin.DebutCapture(AMode); }
    ~TCaptureCellules() { FDessin.FinCapture(); }
    TCaptureCellules(const TCaptureCellules&) = delete;
    TCaptureCellules& operator=(const TCaptureCellules&) = delete;

private:
    TDessinCellules& FDessin;
};
