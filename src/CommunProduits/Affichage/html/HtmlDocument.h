#pragma once
// The root of the HTML engine: a block that owns an HTML text and turns it into a tree of
// block and inline nodes. The parser is small and forgiving: it recognises the tags of the
// vocabulary, skips everything else, keeps text runs, decodes character references and
// repairs misplaced table children; it never reports an error, and a fault in one tag or
// attribute loses only that tag or attribute. Every HTML text is treated as outside input:
// nesting is bounded, pictures are bounded, and no text can name an object by its address.
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"

#include <QHash>
#include <functional>

class TEntitesHtml;

// Declared outside the class so that the class can hold a set of them.
namespace DetailHtmlDocument {
VW_ENUM(TypeDrawOption, uint8_t, doCalcSize, doForceFontSize, doCompactMode, doPrintMode, doMultiPages,
        doViewerMode, doDoNotEraseBkg);
VW_ENUM(TypeLineSpacing, uint8_t, lsTiny, lsNormal, lsLarge, lsMemo);
} // namespace DetailHtmlDocument

class THtmlDocument : public THtmlBlock
{
    VW_CLASS(THtmlDocument, THtmlBlock)
public:
    using TypeDrawOption = DetailHtmlDocument::TypeDrawOption;
    using TypeDrawOptions = EnumSet<TypeDrawOption>;
    using TypeLineSpacing = DetailHtmlDocument::TypeLineSpacing;
    using TOnDecodeClassProc = std::function<void(const QString& AClasse, THtmlContent* ANoeud)>;
    using TNotifyEvent = std::function<void(THtmlDocument* ADocument)>;

    // Deeper tags are ignored (their content goes to the deepest node allowed).
    static constexpr int32_t ProfondeurMax = 64;
    // Longest embedded picture, in characters of its data address.
    static constexpr qsizetype TailleMaxImageIncorporee = 8 * 1024 * 1024;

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

    static bool TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes);
    static bool TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes);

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
    TypeLineSpacing LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(TypeLineSpacing AValeur) { FLineSpacing = AValeur; }
    float ZoomFactor() const { return FZoomFactor; }
    void SetZoomFactor(float AValeur);
    bool CouleursAuto() const { return FCouleursAuto; }
    void SetCouleursAuto(bool AValeur);
    const TJeuxCouleurs& JeuCouleur() const { return FJeuCouleur; }
    void SetJeuCouleur(const TJeuxCouleurs& AValeur) { FJeuCouleur = AValeur; }
    TypeUrlType UrlType() const { return FUrlType; }
    void SetUrlType(TypeUrlType AValeur) { FUrlType = AValeur; }
    bool VCLEnabled() const { return FVClEnabled; }
    void SetVCLEnabled(bool AValeur) { FVClEnabled = AValeur; }
    void SetOverrideFontColor(TColor AValeur) { FOverrideFtClr = AValeur; }
    TypeTxtOverflowAttr TextOverflow() const { return FTxtOverflowAttribute; }
    TOnDecodeClassProc OnDecodeClass;
    TNotifyEvent OnDestroy;
    // Set when a handler paints the background: the document's own background is then none.
    std::function<void(THtmlDocument*, TCanvas&, const TRect&)> OnBackgroundReady;

    // What decoding needs of the drawing: the canvas resolution over 96, the options, and the
    // automatic colours.
    void SetPPICanvas(int32_t APPI) { FPPICanvas = APPI; }
    double CnvsFontRatio() const { return FCnvsFontRatio; }
    void UpdateFontRatio();
    TypeDrawOptions DrawOptions() const { return FDrawOptions; }
    void SetDrawOptions(TypeDrawOptions AOptions) { FDrawOptions = AOptions; }
    TColor WindowColor() const;
    TColor DisabledTextColor() const;
    TColor DisabledFrameColor() const;
    // A node's colour through the automatic colours, when they are on.
    TColor AutoColor(TColor ACouleur, bool ASelectionne) const;
    // Line spacing in device pixels, and the pen width of borders drawn by the document.
    int32_t LineSpacingPx() const;
    int32_t GetBorderPenWidth() const;
    bool IsDrawing() const { return !FDrawOptions.Contient(TypeDrawOption::doCalcSize); }

private:
    friend class THtmlContent;
    friend class THtmlInLine;
    class TAnalyseur;

    void RetirerDeListePlate(THtmlContent* ANoeud);
    void RetirerSousArbreDeListePlate(THtmlContent* ANoeud);
    void Analyser();
    void ReparerTables();
    void ReconstruireListePlate();

    QString FHTMLString;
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
    TColor FOverrideFtClr = 0;
    int32_t FPPICanvas = 0;
    double FCnvsFontRatio = 1.0;
    TypeDrawOptions FDrawOptions;
    std::vector<int32_t> FPagesHeights;
    int32_t FPageIndex = 0;
    QHash<quint64, TObject*> FObjetsNoeuds;
    quint64 FCleObjetSuivante = 1;
};
