#pragma once
// The root of the HTML engine: a block that owns an HTML text and turns it into a tree of
// block and inline nodes. The parser is small and forgiving: it recognises the tags of the
// vocabulary, skips everything else, keeps text runs, decodes character references and
// repairs misplaced table children; it never reports an error, and a fault in one tag or
// attribute loses only that tag or attribute. Every HTML text is treated as outside input:
// nesting is bounded, pictures are bounded, and no text can name an object by its address.
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"   // RapportContraste
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"

#include <QHash>
#include <array>
#include <functional>
#include <optional>
#include <typeinfo>

class TEntitesHtml;

// Declared outside the class so that the class can hold a set of them.
namespace DetailHtmlDocument {
VW_ENUM(TypeDrawOption, uint8_t, doCalcSize, doForceFontSize, doCompactMode, doPrintMode, doMultiPages,
        doViewerMode, doDoNotEraseBkg);
VW_ENUM(TypeLineSpacing, uint8_t, lsTiny, lsNormal, lsLarge, lsMemo);
VW_ENUM(TypeDrawError, uint8_t, deNotFinished);
VW_ENUM(TypeSearchSensitive, uint8_t, ssCaseSensitive, ssDiacriticsSensitive);
} // namespace DetailHtmlDocument

class TGraphicsGP;
namespace DetailHtmlCacheDessin {
struct TDessin;
class TCanvasEnregistreur;
}

namespace DetailHtmlDocument {
// What a glyph's measured size depends on: its settings, the text size around it and the canvas.
struct TCleGlyphe
{
    TypeCodeChar Code = 0;
    int32_t Superposition = 0, AlignementSuperposition = 0, Ratio = 0, Etat = 0;
    TSize Texte{};
    QString TexteSuperpose, Chaine;
    const std::type_info* Canvas = nullptr;
    friend bool operator==(const TCleGlyphe&, const TCleGlyphe&) = default;
};
// A text's kept extent and, once asked, the width of its words without the spaces after them.
struct TMesureTexte
{
    TSize Taille{};
    int32_t LargeurMot = -1;
};
inline size_t qHash(const TCleGlyphe& ACle, size_t AGraine = 0)
{
    return qHashMulti(AGraine, ACle.Code, ACle.Superposition, ACle.AlignementSuperposition, ACle.Ratio, ACle.Etat,
                      ACle.Texte.cx, ACle.Texte.cy, ACle.TexteSuperpose, ACle.Chaine,
                      reinterpret_cast<std::uintptr_t>(ACle.Canvas));
}
} // namespace DetailHtmlDocument

namespace DetailHtmlLignesTexte {
// The pieces a text run is placed by: each a word and the break characters after it, and
// whether a carriage return ended it.
std::vector<std::pair<QString, bool>> Decouper(const QString& ATexte);
// The same pieces one after the other, as views of the text (a layout copies none of them).
class TPieces
{
public:
    explicit TPieces(QStringView ATexte) : FTexte(ATexte) {}
    // The next piece and whether a carriage return ended it; false past the last one.
    bool Suivante(QStringView& APiece, bool& AFinLigne);
    bool Finie() const { return FPos >= FTexte.size(); }

private:
    QStringView FTexte;
    qsizetype FPos = 0;
};
// Where a line may break: after these characters, never before them.
bool EstCoupure(QChar c);
// How many characters at the start of AApres no line break may part from AAvant (the line
// break rules of Unicode); trailing spaces not counted.
qsizetype LongueurCollee(QStringView AAvant, QStringView AApres);
} // namespace DetailHtmlLignesTexte

namespace DetailHtmlBlocs {
// The number of a list item as its marker writes it (without the full stop).
QString NumeroListe(int32_t AValeur, TypeOlAttribute AStyle);
} // namespace DetailHtmlBlocs

class THtmlDocument : public THtmlBlock
{
    VW_CLASS(THtmlDocument, THtmlBlock)
public:
    using TypeDrawOption = DetailHtmlDocument::TypeDrawOption;
    using TypeDrawOptions = EnumSet<TypeDrawOption>;
    using TypeLineSpacing = DetailHtmlDocument::TypeLineSpacing;
    using TypeDrawError = DetailHtmlDocument::TypeDrawError;
    using TypeDrawErrors = EnumSet<TypeDrawError>;
    using TypeSearchSensitive = DetailHtmlDocument::TypeSearchSensitive;
    using TypeSearchSensitives = EnumSet<TypeSearchSensitive>;
    using TOnDecodeClassProc = std::function<void(const QString& AClasse, THtmlContent* ANoeud)>;
    using TNotifyEvent = std::function<void(THtmlDocument* ADocument)>;

    // Deeper tags are ignored (their content goes to the deepest node allowed).
    static constexpr int32_t ProfondeurMax = 64;
    // Longest embedded picture, in characters of its data address.
    static constexpr qsizetype TailleMaxImageIncorporee = 8 * 1024 * 1024;
    // Bounds on an outside text: past one, the rest is dropped, a trace says so and every
    // drawing reports itself not finished. Far beyond any text of the console.
    struct TypeLimites
    {
        int64_t NoeudsMax = 200'000;               // nodes of the tree
        qsizetype LongueurMax = 32 * 1024 * 1024;  // characters of the text
        qsizetype MotMax = 10'000;                 // characters of one run without a break
    };
    const TypeLimites& Limites() const { return FLimites; }
    void SetLimites(const TypeLimites& ALimites)
    {
        FLimites = ALimites;
        InvaliderMiseEnPage();
    }
    // True when the text passed a bound and was cut.
    bool Tronque() const { return FTronque; }

    THtmlDocument();
    ~THtmlDocument() override;

    void Reset();
    const QString& HTMLString() const { return FHTMLString; }
    void SetHTMLString(const QString& AHTML);
    bool PrepareDocument();
    bool AppendDocument(const QString& AHTML);
    bool EjectTableNode(THtmlContent* AHC);
    // Writes the HTML text as UTF-8, lines ended by CR LF, through a temporary file.
    void SaveToFile(const QString& AFileName) const;
    QString TypeToString() const override { return QStringLiteral("html"); }

    // Asked of almost every node at every layout: inlined where they are asked.
    static bool TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes)
    {
        return AHC && AHC->EstBloc() && !AHC->EstDocument() &&
               ATypes.Contient(static_cast<const THtmlBlock*>(AHC)->BlockType());
    }
    static bool TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes)
    {
        return AHC && AHC->EstInLine() && ATypes.Contient(static_cast<const THtmlInLine*>(AHC)->InLineType());
    }

    const std::vector<THtmlContent*>& FlatChildNodes() const { return FFlatChildNodes; }
    bool DocumentReady() const { return !FFlatChildNodes.empty(); }
    double PrepareTime() const { return FPrepareTime; }   // fraction of a day
    bool WordsSelected() const { return FWordsSelected; }

    // Objects that nodes may carry ("tobject"): the program registers them and writes the key
    // it gets back; any other value is ignored.
    QString EnregistrerObjetNoeud(TObject* AObjet);
    void RetirerObjetNoeud(TObject* AObjet);
    TObject* ObjetNoeud(QStringView ACle) const;

    // Appearance settings.
    void SetDefaultFont(const QString& AFontName, int32_t AFontSize, TFontStyles AFontStyles);
    int32_t DocMarginBrut() const { return FDocMargin; }
    void SetDocMargin(int32_t AValeur) { Changer(FDocMargin, AValeur); }
    TypeLineSpacing LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(TypeLineSpacing AValeur) { Changer(FLineSpacing, AValeur); }
    float ZoomFactor() const { return FZoomFactor; }
    void SetZoomFactor(float AValeur);
    bool CouleursAuto() const { return FCouleursAuto; }
    void SetCouleursAuto(bool AValeur);
    const TJeuxCouleurs& JeuCouleur() const { return FJeuCouleur; }
    void SetJeuCouleur(const TJeuxCouleurs& AValeur) { Changer(FJeuCouleur, AValeur); }
    TypeUrlType UrlType() const { return FUrlType; }
    void SetUrlType(TypeUrlType AValeur) { Changer(FUrlType, AValeur); }
    bool VCLEnabled() const { return FVClEnabled; }
    void SetVCLEnabled(bool AValeur) { Changer(FVClEnabled, AValeur); }
    void SetOverrideFontColor(TColor AValeur) { Changer(FOverrideFtClr, AValeur); }
    TypeTxtOverflowAttr TextOverflow() const { return FTxtOverflowAttribute; }
    TOnDecodeClassProc OnDecodeClass;
    TNotifyEvent OnDestroy;
    // Set when a handler paints the background: the document's own background is then none.
    std::function<void(THtmlDocument*, TCanvas&, const TRect&)> OnBackgroundReady;

    // What decoding needs of the drawing: the canvas resolution over 96, the options, and the
    // automatic colours.
    void SetPPICanvas(int32_t APPI) { Changer(FPPICanvas, APPI); }
    double CnvsFontRatio() const { return FCnvsFontRatio; }
    void UpdateFontRatio();
    TypeDrawOptions DrawOptions() const { return FDrawOptions; }
    void SetDrawOptions(TypeDrawOptions AOptions) { Changer(FDrawOptions, AOptions); }
    TColor WindowColor() const;
    TColor DisabledTextColor() const;
    TColor DisabledFrameColor() const;
    // A node's colour through the automatic colours, when they are on.
    TColor AutoColor(TColor ACouleur, bool ASelectionne) const;
    // The colour a node's text is painted in: in dark mode, the theme's text colour gives way to
    // black or white where it would not read on the background under the node; in both modes the
    // automatic red, green, blue and link colours are moved, hue kept, just enough to read there.
    TColor CouleurTexteNoeud(const THtmlContent* ANoeud) const;
    // The background a node lies on: its own, its nearest ancestor's, or the document's.
    TColor FondSous(const THtmlContent* ANoeud) const;
    // What a document without a background of its own is drawn over, when its caller knows it (a
    // list's cell); clNone: the window's colour.
    void SetFondSousDocument(TColor ACouleur) { FFondSousDocument = ACouleur; }
    static constexpr double ContrasteMinimal = 4.5;
    // Line spacing in device pixels, and the pen width of borders drawn by the document.
    int32_t LineSpacingPx() const;
    int32_t GetBorderPenWidth() const;
    bool IsDrawing() const { return !FDrawOptions.Contient(TypeDrawOption::doCalcSize); }
    TColor PressedFrameColor() const;
    TColor ChipsColor() const;
    TColor FieldTextColor() const;
    // The margin around the content, in device pixels.
    int32_t DocMargin() const;

    // ---- Layout and drawing, in one pass ----
    // Lays the tree out in ARect and paints it unless doCalcSize; returns the rectangle used.
    // Positions are 32-bit all the way: a measure has no height limit.
    // A drawing of an unchanged document, in the same rectangle, with the same options, on the
    // same canvas in the same state, is not laid out again: what the last one painted is painted
    // again (only the primitives that reach the clip) and its answer given again. Printing and
    // pages are always laid out.
    TRect Draw(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors);
    // Every change that can alter the layout calls it: the tree, a node's state or style, a
    // setting. Whoever changes a node's fields another way calls it too.
    void InvaliderMiseEnPage() { ++FVersion; }
    // For every document of the process: pictures of the cache or fonts changed. The
    // measures of texts and glyphs taken so far go too.
    static void InvaliderToutesLesMisesEnPage();
    // A scrolling view keeps the whole drawing: it is recorded once whatever the canvas's clip,
    // and a drawing under another clip (a scroll) replays what reaches it without laying out.
    bool DessinComplet() const { return FDessinComplet; }
    void SetDessinComplet(bool AValeur) { Changer(FDessinComplet, AValeur); }
    // How many times the document was laid out (redraws from what was kept not counted).
    int64_t NombreMisesEnPage() const { return FMisesEnPage; }
    // How many times a table cell's content was laid out to be measured (measures reused not counted).
    int64_t NombreMesuresCellules() const { return FMesuresCellules; }
    // Repaints one node where it was last drawn, after a change of state.
    void ReDrawNode(THtmlContent* AHC);
    // Fields change their look by AChangement (hovered, pressed, checked, a value) and maybe not
    // their boxes. When the kept whole drawing was the document's last state and each field keeps
    // its box and leaves its line as it found it, only their own primitives are recorded again, in
    // their place: the next drawing replays without laying out, and AZone (when given) says what
    // the fields' old and new primitives reach. False: it lays the document out.
    bool ChangerChamps(const std::vector<THtmlInLine*>& AChamps, const std::function<void()>& AChangement,
                       TRect* AZone = nullptr);
    void ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines);
    // Measures the document page by page and keeps one height per page for doMultiPages.
    const std::vector<int32_t>& GetPagesHeights(TCanvas& ACanvas, const TRect& ARect, int32_t AHauteurPage);
    const std::vector<int32_t>& PagesHeights() const { return FPagesHeights; }
    void SetPagesHeights(std::vector<int32_t> AHauteurs)
    {
        FPagesHeights = std::move(AHauteurs);
        InvaliderMiseEnPage();
    }
    std::vector<int32_t> SuggestedCuts() const { return FSuggestedCuts; }
    int32_t PageIndex() const { return FPageIndex; }
    double LastDrawingTime() const { return FDrawingTime; }   // fraction of a day
    bool DocumentLoaded() const { return FLoaded; }
    TCanvas* Canvas() const { return FCanvas; }
    // The extent of "M" in the document's font, measured when the document is laid out: the
    // unit of a text area's rows and columns (GetTailleDemandee).
    TSize MesureM() const { return FMesureM; }

    // Shapes for borders and bullets: anti-aliased on screen, plain in print.
    void Ellipse(const TRect& ARect, uint8_t AAlpha);
    void Line(TPoint APt1, TPoint APt2);
    void Rectangle(const TRect& ARect);
    void RoundRectangle(const TRect& ARect, int32_t ARadius);

    // ---- The line machine, shared by the draw routines ----
    void ApplyNodeFont(THtmlContent* ANoeud);
    int32_t GetNodeFontSize(const THtmlContent* ANoeud) const;
    int32_t GetLineHeight();
    void ResetLine();
    void RequestLineRoom(int32_t AHaut, int32_t ABas);
    bool NewLine(const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool StartOnFreshLine(const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool EndBlockLine(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    // True when the band from ATop to ABottom does not fit (never with doMultiPages).
    bool CheckOverflow(int32_t ATop, int32_t ABottom, const TRect& ARect);
    void PageBreak(int32_t ATop);
    bool DrawChildNodes(THtmlContent* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawNode(THtmlContent* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    void MovePenX(TPoint& APos, int32_t& AMaxX, int32_t AX);
    static void RaiseMaxXFromContent(int32_t& AMaxX, int32_t AMaxContenu, const TRect& AContenu, const TRect& ARect);
    void MarkNotFullyVisible(THtmlContent* ANoeud);
    void SetBackgroundColor(TColor ACouleur);
    bool UseGdiPlus() const { return !FDrawOptions.Contient(TypeDrawOption::doPrintMode); }

    // ---- Queries on the laid-out tree: no canvas needed, never raise ----
    bool HitTest(int32_t AX, int32_t AY, THtmlContent*& AHtmlContent) const;
    bool HitTestBlock(int32_t AX, int32_t AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const;
    bool HitTestInline(int32_t AX, int32_t AY, TypeHtmlsInLine AInlineTypes, THtmlInLine*& AHtmlInLine) const;
    void GetContentsAt(TPoint APt, std::vector<THtmlBlock*>& ABlocks, std::vector<THtmlInLine*>& AInlines) const;
    static THtmlContent* GetAHrefParent(THtmlContent* AHC);
    // Marks every occurrence of the words with a highlight span; returns the new text nodes,
    // owned by the tree, the last found first.
    std::vector<THtmlContent*> SearchWords(const std::vector<QString>& AWords, TypeSearchSensitives ASearchSensitives);
    QString ToPlainText(const QString& ASep);
    static QString GetNodeText(const THtmlContent* AHC);

private:
    friend class THtmlContent;
    friend class THtmlInLine;
    friend class TTableManager;
    class TAnalyseur;
    struct TEtatLigne;

    // The extent of a text in the canvas font, kept per font and thread: a cell is measured,
    // then drawn, and the cells of a list share their words.
    TSize MesurerTexte(const QString& ATexte);
    // The same for a piece of a longer text: copied only when it is measured for the first time.
    TSize MesurerTexte(QStringView ATexte);
    // A piece's extent, and in AMot the width of its first AFinMot characters (the piece less
    // the spaces it ends with), from one kept entry.
    TSize MesurerPiece(QStringView APiece, qsizetype AFinMot, int32_t& AMot);
    // A piece that the painting pass places at AHaut: measured, the first time, as the replay of
    // the whole drawing being recorded will paint it when it lies in the band shown.
    TSize MesurerPiecePeinte(QStringView APiece, int32_t AHaut);
    DetailHtmlDocument::TMesureTexte* MesureGardee(const QString& ATexte);
    DetailHtmlDocument::TMesureTexte& MesurerEtGarder(const QString& ATexte, bool APeinte = false);
    template <typename T>
    void Changer(T& AChamp, const T& AValeur)
    {
        if (AChamp == AValeur) return;
        AChamp = AValeur;
        InvaliderMiseEnPage();
    }
    // The layout and painting proper, without what was kept.
    TRect MettreEnPage(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors);
    // Dispatch to the routine bound to the node's tag.
    bool AppelerRoutine(THtmlContent* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    void InitDrawing();
    void MesurerMetriques();
    void ClearPageState();
    void RecommencerPages();
    // A block of fixed height whose hidden overflow lets its siblings go on.
    bool EstHauteurFixeMasquee(const THtmlContent* ANoeud) const;
    TEtatLigne SauverLigne() const;
    void RestaurerLigne(const TEtatLigne& AEtat);
    // Background pass: children measured first, then the box filled and the children painted.
    bool BeginBackground(const THtmlContent* ANoeud);
    void EndBackground(THtmlContent* ANoeud, bool APasse, const TRect& AContenu, std::size_t ASauter);

    // Block routines.
    bool DrawBlock(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawTable(THtmlBlock* ATable, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    void OpenBlockBox(THtmlBlock* ABloc, const TRect& ARect, TPoint APos);
    void CloseBlockBox(THtmlBlock* ABloc, const TRect& ARect, const TRect& AContenu, TPoint& APos);
    bool ParagraphSpacing(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX, bool AFin);
    // Inline routines: text runs, line breaks and plain containers.
    bool DrawText(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawBr(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawInlineContainer(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    // The text that follows a node on its line, up to AMax characters.
    static void AjouterSuite(const THtmlContent* AParent, std::size_t ADebut, QString& ASuite, qsizetype AMax, bool& AFin);
    static void TexteSuivant(const THtmlContent* ANoeud, qsizetype AMax, QString& ASuite);
    // Headings, lists, quotes, field sets and captions.
    struct TEtatListe;
    bool DrawHeading(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawList(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawListItem(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawBlockquote(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawFieldSet(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawCaption(THtmlBlock* ABloc, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    int32_t LargeurMarqueurs(const THtmlBlock* AListe);
    void DessinerMarqueur(THtmlBlock* AItem, int32_t AHaut, int32_t AHauteurLigne, int32_t ABord, int32_t AEcart,
                          int32_t ANumero);
    // Rules, glyphs, pictures, form fields and turned text.
    bool DrawTexteTourne(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawHr(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawOrnaFont(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    TSize TailleGlyphe(THtmlInLine* ANoeud, const TypeInfoChar& AInfo);
    static QHash<DetailHtmlDocument::TCleGlyphe, TSize>& TaillesGlyphes();
    bool DrawImg(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawSelect(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawInput(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    bool DrawTextArea(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    void DrawFieldText(const TRect& ABoite, const QString& ATexte, TColor ACouleur);
    // True when nothing of the rectangle (grown by a shadow's reach) lies in the canvas's clip.
    bool HorsDuCanvas(const TRect& ARect) const;
    TSize GetInputSize(THtmlInLine* ANoeud, const TRect& ARect, const QString& ATexte, int32_t& ALargeurGraphique);
    void DessinerChamp(THtmlInLine* ANoeud, const TRect& ABoite, const QString& ATexte, int32_t ALargeurGraphique,
                       bool AInactif, TColor ACouleurCadre, TColor ACouleurTexte, int32_t ACadre);

    // Past a bound: the document is marked cut and a trace says which bound.
    void MarquerCoupe(const QString& ABorne, int64_t AValeur);
    void RetirerDeListePlate(THtmlContent* ANoeud);
    void RetirerSousArbreDeListePlate(THtmlContent* ANoeud);
    void Analyser();
    void ReparerTables();
    void ReconstruireListePlate();

    QString FHTMLString;
    TypeLimites FLimites;
    bool FTronque = false;
    std::vector<THtmlContent*> FFlatChildNodes;   // not owned: the tree owns the nodes
    TEntitesHtml* FEntitesHtml = nullptr;
    double FPrepareTime = 0;
    double FDrawingTime = 0;
    bool FWordsSelected = false;
    bool FLoaded = false;
    int32_t FDocMargin = -1;
    TypeLineSpacing FLineSpacing = TypeLineSpacing::lsNormal;
    float FZoomFactor = 1.0f;
    bool FCouleursAuto = true;
    TJeuxCouleurs FJeuCouleur;
    TypeUrlType FUrlType = TypeUrlType::utDefault;
    bool FVClEnabled = true;
    bool FDessinComplet = false;
    TColor FOverrideFtClr = 0;
    int32_t FPPICanvas = 0;
    double FCnvsFontRatio = 1.0;
    TypeDrawOptions FDrawOptions;
    std::vector<int32_t> FPagesHeights;
    int32_t FPageIndex = 0;
    bool FPagesEpuisees = false;   // the page to draw has no height: the caller's fault, not a page break

    // Layout state, scratch between the start and the end of one Draw.
    TCanvas* FCanvas = nullptr;
    TRect FDestRect{};
    std::unique_ptr<TGraphicsGP> FGraphics;
    int32_t FDefaultCharHeight = 0, FButtonSpace = 0, FMinInputWidth = 0, FMinButtonWidth = 0;
    int32_t FComponentSpace = 0, FInputPadding = 0, FLineSpacingPx = 0;
    TSize FCurrTxtSize{};
    TSize FMesureM{};
    int32_t FLineSize = 0, FIncreaseLineInputTop = 0, FIncreaseLineInputBottom = 0;
    bool FFirstOfTheLine = true, FIgnoreSpace = false, FTextHappened = false, FSizeOverflow = false;
    bool FRedessinNoeud = false;
    // The current line is the last that fits: the next piece that needs a new line ends the
    // drawing. And whether a piece was cut at the right edge.
    bool FDerniereLigne = false, FTexteCoupe = false, FMesureSeule = false;
    uint64_t FGenerationDessin = 0;   // one more for each drawing: what a table measured holds within one
    // One more each time a layout met the edge of its width (a cut, a table squeezed): a measure
    // taken meanwhile holds at that width only.
    uint64_t FBordsAtteints = 0;
    // How much narrower the tables laid out since the start of a cell's measure could be given
    // and lay out the same.
    int64_t FJeuLargeur = INT64_MAX;
    int64_t FMesuresCellules = 0;
    THtmlContent* FCurrContent = nullptr;
    THtmlInLine* FCurrInline = nullptr;
    // Depth inside a field that lays out its own text (a text area): the lines there belong to
    // the field, not to the aligned block around it.
    int32_t FDansChamp = 0;
    THtmlBlock* FLastBlock = nullptr;
    THtmlBlock* FCurrentUlOl = nullptr;
    int32_t FLiCounter = 0, FLiLeftSpace = 0, FLiIndent = 0;
    bool FOlSequence = false;
    TColor FCurrentBkg = clNone;
    TColor FFondDocument = clWhite;   // what the drawing fills its rectangle with
    TColor FFondSousDocument = clNone;
    int32_t FProfondeurDessin = 0;
    // Pages.
    bool FPageBreak = false;
    int64_t FLastPageY = 0, FSumTopPages = 0;
    int32_t FPageSize = 0, FCurrentCut = 0;
    TypeDrawOptions FMPOptions;
    std::vector<int32_t> FSuggestedCuts;
    QHash<quint64, TObject*> FObjetsNoeuds;
    quint64 FCleObjetSuivante = 1;
    // What the last drawing and the last measure gave, with what they depended on.
    uint64_t FVersion = 0;
    int64_t FMisesEnPage = 0;
    std::unique_ptr<DetailHtmlCacheDessin::TDessin> FDessinGarde, FMesureGardee;
    const std::type_info* FTypeCanvas = nullptr;

    // A field of the kept whole drawing: its primitives, and the state of the layout and of the
    // canvas as it started and ended, for ChangerChamps to draw it again alone.
    struct TEtatChamp
    {
        TPoint Pos{};
        int32_t MaxX = 0, LineSize = 0, Haut = 0, Bas = 0, CurrentCut = 0, Profondeur = 0, DansChamp = 0;
        bool Premier = false, Ignorer = false, Texte = false, Derniere = false, TexteCoupe = false, Debordement = false;
        bool PageBreak = false, Resultat = true;
        THtmlContent* Contenu = nullptr;
        THtmlInLine* Inline = nullptr;
        THtmlBlock* Dernier = nullptr;
        TColor Fond = clNone;
        TSize CurrTxtSize{};
        uint64_t BordsAtteints = 0;
        TPen Pen;
        TBrush Brush;
        TFont Font;
        TBkMode BkMode = TBkMode::OPAQUE;
        std::optional<TRect> Clip;
        TPoint PenPos{};
        friend bool operator==(const TEtatChamp&, const TEtatChamp&) = default;
    };
    struct TChampGarde
    {
        THtmlInLine* Noeud = nullptr;
        uint32_t Debut = 0, Fin = 0;   // its primitives in the kept drawing
        TRect Rect{};
        TEtatChamp Entree, Sortie;
        std::array<TRect, 2> Rects{};  // its boxes as drawn (a field has one or two)
        uint8_t NombreRects = 0;
    };
    // The layout's state, and the canvas's when one is given.
    TEtatChamp EtatChamp(const TCanvas* ACanvas, TPoint APos, int32_t AMaxX, bool AResultat) const;
    void RestaurerEtatChamp(const TEtatChamp& AEtat, TCanvas* ACanvas);
    // The routine of a field and what follows it on its line, as DrawNode runs them: noted with
    // its primitives while a whole drawing is recorded, and run alone again by ChangerChamps.
    bool DessinerEnLigne(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX, bool ASautOuRegle);
    bool NoterChamp(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX);
    DetailHtmlCacheDessin::TDessin* FDessinEnregistre = nullptr;   // a whole drawing being recorded
    // Its canvas, and the band of the caller's canvas its replay paints: the caller's clip, or
    // for a layout that paints nothing (a viewer's), the band the last replay painted.
    DetailHtmlCacheDessin::TCanvasEnregistreur* FEnregistreurComplet = nullptr;
    TRect FZoneRejouee{};
    TRect FDerniereZoneRejouee{};
    // What of the document's rectangle a replay under AClip paints, kept when it paints some.
    void NoterZoneRejouee(const TRect& AClip, const TRect& ARect);
    std::vector<TChampGarde> FChampsGardes;                        // those of FDessinGarde
    TypeDrawOptions FOptionsChampsGardes;
    TRect FDestRectChampsGardes{};
};
