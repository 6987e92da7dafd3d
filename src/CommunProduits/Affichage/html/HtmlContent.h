#pragma once
// The nodes of a parsed HTML text: every node is a THtmlContent; elements that flow inside a
// line are THtmlInLine, elements that open their own box are THtmlBlock, and the root is the
// document (HtmlDocument.h). A node keeps what its tag and attributes said and, after each
// drawing, the rectangles it covered.
#include "CommunProduits/Affichage/html/AllocateurNoeuds.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "core/Object.h"

#include <QString>
#include <memory>
#include <vector>

class THtmlDocument;
class THtmlBlock;
class TTableManager;

// A table block owns its layout manager; the manager's type stays outside this header.
struct TSupprimeurTableManager
{
    void operator()(TTableManager* AManager) const;
};

// Lengths come from outside texts: every computed size is kept within 32 bits.
namespace DetailHtmlContent {
int32_t Tronquer(double AValeur);
int32_t Saturer(int64_t AValeur);
} // namespace DetailHtmlContent

// A text that few nodes carry (identifiers, titles, handlers, field values): one pointer in the
// node, the text made only when it is given. A long page holds hundreds of thousands of nodes.
class TTexteRare
{
public:
    TTexteRare() = default;
    TTexteRare(const TTexteRare& A) : F(A.F ? std::make_unique<QString>(*A.F) : nullptr) {}
    TTexteRare& operator=(const TTexteRare& A) { return *this = A.Texte(); }
    TTexteRare& operator=(QString ATexte)
    {
        if (ATexte.isEmpty())
            F.reset();
        else if (F)
            *F = std::move(ATexte);
        else
            F = std::make_unique<QString>(std::move(ATexte));
        return *this;
    }
    const QString& Texte() const { return F ? *F : Vide(); }
    operator const QString&() const { return Texte(); }
    bool isEmpty() const { return !F; }
    friend bool operator==(const TTexteRare& A, const QString& B) { return A.Texte() == B; }

private:
    static const QString& Vide();
    std::unique_ptr<QString> F;
};

// The box of a node beyond its content, as its tag and style gave it.
struct TBoiteNoeud
{
    TBorderPixels MarginPixels{};
    TRect         MarginPerCent{};
    TBorderPixels BorderPixels{};
    TBorderColors BorderColors{};
    TBorderStyles BorderStyles{};
    TBorderPixels PaddingPixels{};
    TRect         PaddingPerCent{};
    TBorderPixels OutlinePixels{};
    TBorderColors OutlineColors{};
    TBorderStyles OutlineStyles{};
    // The sides whose colour is the theme's border colour (bits 0-3 borders, bit 4 the outline):
    // painted in the colour of the mode of the paint, not of the mode the text was read in.
    uint8_t CouleursDuTheme = 0;
    static constexpr int BitContour = 4;

    void MarquerTheme(int ABit, bool ADuTheme)
    {
        CouleursDuTheme = uint8_t(ADuTheme ? CouleursDuTheme | (1u << ABit) : CouleursDuTheme & ~(1u << ABit));
    }
    void MarquerBorduresTheme(bool ADuTheme)
    {
        for (int i = 0; i < 4; ++i) MarquerTheme(i, ADuTheme);
    }
    TColor CouleurBordurePeinte(TypeBorder ACote) const;
    TColor CouleurContourPeinte() const;

    TBoiteNoeud()
    {
        BorderColors.Elements.fill(clNone);
        OutlineColors.Elements.fill(clNone);
        BorderStyles.Elements.fill(TPenStyle::psClear);
        OutlineStyles.Elements.fill(TPenStyle::psClear);
    }
};

enum class TypeGenreNoeud : uint8_t { gnInLine, gnBloc, gnDocument };

// The document routine that draws a node, chosen by its tag when the node is made.
VW_ENUM(TypeRoutineDessin, uint8_t, rdAucune, rdDrawBlock, rdDrawTable, rdDrawHeading, rdDrawList,
        rdDrawListItem, rdDrawBlockquote, rdDrawFieldSet, rdDrawCaption, rdDrawText, rdDrawBr, rdDrawHr,
        rdDrawInput, rdDrawSelect, rdDrawTextArea, rdDrawImg, rdDrawOrnaFont, rdDrawInlineContainer);

class THtmlContent : public TObject
{
    VW_CLASS(THtmlContent, TObject)
public:
    THtmlContent();
    ~THtmlContent() override;
    THtmlContent(const THtmlContent&) = delete;
    THtmlContent& operator=(const THtmlContent&) = delete;

    using TListeNoeuds = std::vector<std::unique_ptr<THtmlContent>>;

    // ---- Tree ----
    THtmlContent* Parent() const { return FParent; }
    // Copies the new parent's alignments, angle and link address into the node.
    void SetParent(THtmlContent* AParent);
    THtmlBlock* ParentBlock();
    THtmlDocument* Document() const { return FDocument; }
    const TListeNoeuds& ChildNodes() const { return FChildNodes; }
    int32_t Niveau() const { return FNiveau; }   // 0 for the document
    TypeBlockState State() const { return FState; }
    void SetState(TypeBlockState AEtat)
    {
        FState = AEtat;
        Modifie();
    }
    // Tells the document that the node changed, so that it is laid out again.
    void Modifie();

    // Raises "Impossible d'affecter un document !" without a document.
    virtual bool AccepteEnfants() const;
    // Raises "Ajout noeud interdit !" when the node takes no children.
    virtual THtmlContent* AddInlineChild(TypeHtmlInLine AInLineType);
    virtual QString TypeToString() const = 0;
    TypeRoutineDessin DrawFunc() const { return FDrawFunc; }
    // The class of the node, without a dynamic cast: the parser asks it for every node.
    bool EstInLine() const { return FGenre == TypeGenreNoeud::gnInLine; }
    bool EstBloc() const { return FGenre != TypeGenreNoeud::gnInLine; }
    bool EstDocument() const { return FGenre == TypeGenreNoeud::gnDocument; }

    // ---- Decoding ----
    // The attribute value between the double quotes, walked as the parser's scanner finds it.
    void DecoderValeurAttribut(int32_t AIndiceAttribut, QStringView AValeur);
    // One attribute, or for "style" one declaration whose property is named.
    virtual void DecoderAttribut(QStringView ANomPropriete, int32_t AIndiceAttribut, QStringView AValeur);
    // One style property; true when the class handled it.
    virtual bool DecoderProprieteStyle(int32_t AIndicePropriete, QStringView AValeur);

    int32_t LireEntier(QStringView ATexte, int32_t ABase) const;
    int32_t LireEntierPositif(QStringView ATexte) const;
    double LireReel(QStringView ATexte) const;
    TypeParamUnit LireUnite(QStringView ATexte) const;
    TypeParamUnit LireLongueur(QStringView ATexte, int32_t& APixels, int32_t& APourcentage, bool ASansUnite) const;
    bool LireBoite(QStringView ATexte, TBorderPixels& APixels, TRect& APourcentages) const;
    bool LireStyleBordure(QStringView ATexte, TPenStyle& AStyle) const;
    // ADuTheme: no colour was given, the side takes the theme's.
    bool LireBordureCote(QStringView ATexte, int32_t& ALargeur, TPenStyle& AStyle, TColor& ACouleur, bool& ADuTheme) const;
    void LireBordure(QStringView ATexte, TBorderPixels& ALargeurs, TBorderStyles& AStyles, TBorderColors& ACouleurs,
                     bool& ADuTheme) const;

    // ---- Debug texts ----
    QString GetDepth() const;
    virtual QString DebugLine(bool AParentTree) const;
    virtual QString InfosToString() const;

    // ---- Accessors ----
    TColor ColorBack() const { return FColors[TypeFontColorStyle::fcsBkg]; }
    // The colours as drawn: disabled document, selection, override and automatic colours applied.
    TColor ColorFont() const;
    void SetColorFont(TColor ACouleur)
    {
        if (FColors[TypeFontColorStyle::fcsFont] == ACouleur) return;
        FColors[TypeFontColorStyle::fcsFont] = ACouleur;
        Modifie();
    }
    void SetColorBack(TColor ACouleur)
    {
        if (FColors[TypeFontColorStyle::fcsBkg] == ACouleur) return;
        FColors[TypeFontColorStyle::fcsBkg] = ACouleur;
        Modifie();
    }
    TColor ColorFrame() const;
    const QString& Id() const { return FId; }
    const QString& ResourceId() const { return FResourceId; }
    const QString& NodeClass() const { return FClass; }
    // Entities of the stored title decoded; the setter encodes them.
    QString Title() const;
    void SetTitle(const QString& ATitre);
    const QString& URL() const { return FURL; }
    const QString& OnClick() const { return FOnClick; }
    const QString& OnMouseOver() const { return FOnMouseOver; }
    const QString& OnMouseOut() const { return FOnMouseOut; }
    int32_t TextAngle() const { return FTextAngle; }
    bool Selected() const { return FSelected; }
    bool FullyVisible() const { return FFullyVisible; }
    bool Hidden() const { return FHidden; }
    bool Updated() const { return FContentModified; }
    const QString& FontName() const { return FftName; }
    int32_t FontSize() const { return FftSize; }
    TFontStyles FontStyles() const { return FftStyles; }
    int64_t NodeTag() const { return FNodeTag; }
    TObject* NodeData() const { return FNodeData; }
    int32_t Width() const { return FWidth; }
    void SetHeight(int32_t AValeur)
    {
        FHeight = AValeur;
        Modifie();
    }
    void SetHeightPerCent(int32_t AValeur)
    {
        FHeightPerCent = AValeur;
        Modifie();
    }
    const std::vector<TRect>& Rects() const { return FRects; }
    const std::vector<TRect>& CalcRects() const { return FCalcRects; }

    // ---- Inheritance and boxes: device pixels, scaled by the document's zoom ----
    // Resolves what the node takes from its ancestors; called once, before its first drawing.
    virtual void HeriterStyles();
    int32_t RealSize(int32_t AValeur) const;
    int32_t RealDPISize(int32_t AValeur) const;
    // True when the node takes its ancestors' font colour.
    virtual bool GetGenreFlux() const { return true; }
    int32_t GetMargeGauche(int32_t ALargeur) const;
    int32_t GetMargeDroite(int32_t ALargeur) const;
    int32_t GetMargeHaut() const;
    int32_t GetMargeBas() const;
    virtual int32_t GetPaddingGauche(int32_t ALargeur) const;
    virtual int32_t GetPaddingDroit(int32_t ALargeur) const;
    virtual int32_t GetPaddingHaut() const;
    virtual int32_t GetPaddingBas() const;
    virtual int32_t GetEpaisseurBordure() const;
    void SetEpaisseurBordure(int32_t AValeur);
    int32_t LostBottom() const;
    // AMesureM: the extent of "M" in the current font, which only a text area uses.
    virtual TSize GetTailleDemandee(const TRect& ARect, bool ARemplir, TSize AMesureM = {}) const;
    virtual TRect GetRectContenu(const TRect& ADisponible, TPoint APlume) const;
    int32_t GetHauteurLigne(int32_t AHauteurLigne, int32_t AInterligne) const;
    bool EstAligne() const;
    bool MasqueDebordement() const;

    // ---- Borders and frames ----
    virtual bool ADesBordures() const;
    virtual bool GetRectsBordures(std::vector<TRect>& ARects) const;
    // Draws the borders and the outline on the canvas.
    virtual void DrawBorders(TCanvas& ACanvas) const;
    // Called right after the node is drawn: frames it unless measuring.
    virtual bool TracerBorduresSiBesoin(TCanvas& ACanvas, TPoint& APlume, int32_t& AMaxDroite);
    TRect GetZoneRect() const;
    TRect ZoneRect() const { return GetZoneRect(); }
    void SetDrawBorderRect(const TRect& ARect) { FDrawBorderRect = ARect; }

protected:
    friend class THtmlDocument;
    friend class THtmlBlock;
    friend class TTableManager;
    friend struct TLecteurNoeudHtml;   // tests read the fields through it

    // Adds a made child: document, tag defaults already set by the caller.
    THtmlContent* AttacherEnfant(std::unique_ptr<THtmlContent> AEnfant);
    virtual void InitDrawFunc() = 0;
    // One declaration of a style attribute: a property outside the table is ignored.
    void DecoderDeclarationStyle(QStringView ANomPropriete, QStringView AValeur);
    double RatioPolice() const;
    void DetruireEnfants();

    // Tree and identity
    THtmlContent*  FParent = nullptr;
    THtmlBlock*    FParentBlock = nullptr;
    THtmlDocument* FDocument = nullptr;
    TListeNoeuds   FChildNodes;
    TypeBlockState FState = TypeBlockState::opened;
    TypeGenreNoeud FGenre = TypeGenreNoeud::gnInLine;
    int16_t        FNiveau = 0;
    TypeRoutineDessin FDrawFunc = TypeRoutineDessin::rdAucune;
    TTexteRare FId, FResourceId, FClass, FTitle, FURL, FOnClick, FOnMouseOver, FOnMouseOut;
    int64_t  FNodeTag = 0;
    TObject* FNodeData = nullptr;   // not owned: an object the program registered with the document
    bool     FInternalUse = false;

    // State flags
    bool FSelected = false;
    bool FHidden = false;
    bool FOverrideFtSize = false;
    bool FFullyVisible = false;
    bool FAttrDecoded = false;
    bool FContentModified = false;
    bool FCumulDeltaFtSize = false;
    bool FPreStyle = false;

    // Font and text
    QString        FftName;
    int32_t        FftSize = 0;
    TypeParamUnit  FFtUnit = TypeParamUnit::puNotDefined;
    int32_t        FDeltaFtSize = 0;
    TFontStyles    FftStyles;
    TypeTextDecos  FTextDeco{TypeTextDeco::tdInherit};
    TypeFontWeight FFontWeight = TypeFontWeight::fwInherit;
    TypeFontStyle  FFontStyle = TypeFontStyle::ftsInherit;
    TypeOnOffNot   FShadowText = TypeOnOffNot::NotDefined;
    TSize          FShadowSize{};
    TColor         FShadowClr = clBlack;
    TColorsArray   FColors;

    // Alignment, flow and lists
    TypeHAlignment        FHAlign = TypeHAlignment::haInherit;
    TypeVAlignment        FVAlign = TypeVAlignment::vaInherit;
    int32_t               FTextAngle = 0;
    TypeOlAttribute       FOlAttribute = TypeOlAttribute::Numeric;
    TypeUlAttribute       FUlAttribute = TypeUlAttribute::ulNone;
    TypeOverflowAttribute FOverflowAttribute = TypeOverflowAttribute::oaInherit;
    TypeTxtOverflowAttr   FTxtOverflowAttribute = TypeTxtOverflowAttr::toaInherit;
    TypeWhiteSpace        FWhiteSpace = TypeWhiteSpace::whsInherit;

    // Sizes and boxes
    int32_t FWidth = 0, FHeight = 0, FWidthPerCent = 0, FHeightPerCent = 0;
    THtmlContent* FRelativeHCHeight = nullptr;
    int32_t FLineHeight = 0, FLineHPerCent = 0;
    double  FLineHFactor = 0.0;
    int32_t FBorderRadius = 0;
    // Margins, borders, padding and outline: most nodes (text runs) have none.
    std::unique_ptr<TBoiteNoeud> FBoite;
    static const TBoiteNoeud& EncadrementVide();
    const TBoiteNoeud& Encadrement() const { return FBoite ? *FBoite : EncadrementVide(); }
    TBoiteNoeud& EncadrementEcrit()
    {
        if (!FBoite) FBoite = std::make_unique<TBoiteNoeud>();
        return *FBoite;
    }

    // Results of drawing
    std::vector<TRect> FRects;
    std::vector<TRect> FCalcRects;
    TRect FDrawBorderRect{};
    TRect FBckUpDrawingRect{};   // the rectangle the node was last drawn in
    // What the last real drawing left, so that the node can be painted again alone.
    TPoint  FBckUpTopLeftPos{};
    int32_t FBckUpLineSize = 0;
    int32_t FBckUpIncreaseLineInputTop = 0;
    int32_t FBckUpIncreaseLineInputBottom = 0;
    TColor  FBckUpBrushColor = clNone;
    bool    FBckUpFirstOfTheLine = true;
    bool    FStylesHerites = false;   // inherited styles resolved, once per node
};

class THtmlInLine : public THtmlContent
{
    VW_CLASS(THtmlInLine, THtmlContent)
public:
    THtmlInLine();
    ~THtmlInLine() override;

    // Nodes come from the pool of nodes (a document, larger, from the heap).
    static void* operator new(std::size_t ATaille) { return DetailAllocateurNoeuds::Allouer(ATaille); }
    static void operator delete(void* AObjet, std::size_t ATaille) noexcept { DetailAllocateurNoeuds::Liberer(AObjet, ATaille); }

    TypeHtmlInLine InLineType() const { return FInLineType; }
    bool AccepteEnfants() const override;
    // A text area takes text runs only; any other child is refused without error (nil).
    THtmlContent* AddInlineChild(TypeHtmlInLine AInLineType) override;
    QString TypeToString() const override;
    void DecoderAttribut(QStringView ANomPropriete, int32_t AIndiceAttribut, QStringView AValeur) override;
    QString DebugLine(bool AParentTree) const override;
    QString InfosToString() const override;

    void HeriterStyles() override;
    bool GetGenreFlux() const override;
    int32_t GetEpaisseurBordure() const override;
    TSize GetTailleDemandee(const TRect& ARect, bool ARemplir, TSize AMesureM = {}) const override;
    bool ADesBordures() const override;
    bool GetRectsBordures(std::vector<TRect>& ARects) const override;
    bool TracerBorduresSiBesoin(TCanvas& ACanvas, TPoint& APlume, int32_t& AMaxDroite) override;

    QString Value() const;
    void SetValue(const QString& AValeur);
    bool Checked() const { return FChecked; }
    void SetChecked(bool AValeur);
    bool Disabled() const;
    void SetDisabled(bool AValeur);
    bool Down() const { return FDown; }
    void SetDown(bool AValeur);
    bool IsReadOnly() const { return FReadOnly; }
    const QString& Name() const { return FName; }
    int32_t MaxLength() const { return FMaxLength; }
    TypeInputAttribute InputType() const { return FInputAttribute; }
    TypeUrlType UrlType() const { return FUrlType; }
    QString ClearText() const;
    void SetClearText(const QString& ATexte);
    const std::vector<QString>& TextArray() const { return FTextArray; }

    // Pictures: at most one of them is set.
    const TGraphic* WicImg() const { return FWicImg.get(); }
    const TGraphic* Png() const { return FPng; }
    const TGraphic* Jpg() const { return FJpg.get(); }
    const TGraphic* Bmp() const { return FBmp.get(); }
    TypeCodeChar OrnaCode() const { return FOrnaCode; }
    TypeOrnaFontSuperposition OrnaSuperPos() const { return FOrnaSuperPos; }
    TypeOrnaFontColor OrnaSupClr() const { return FOrnaSupClr; }
    const QString& OrnaStateText() const { return FOrnaStateText; }
    // The glyph of an icon-font inline, and the size it takes for a text of the given size.
    TypeInfoChar GetInfoChar(bool AGrise) const;
    TSize GetTailleGlyphe(TCanvas& ACanvas, const TypeInfoChar& AInfo, TSize ATailleTexte) const;

    // The pointer is over the field: it is drawn hot.
    bool Over() const { return FOver; }
    void SetOver(bool AValeur)
    {
        if (FOver == AValeur) return;
        FOver = AValeur;
        Modifie();
    }

protected:
    friend class THtmlContent;
    friend class THtmlBlock;
    friend class THtmlDocument;
    friend struct TLecteurNoeudHtml;

    void InitDrawFunc() override;
    void AppliquerDefautsBalise();
    void AppliquerStyleLienSiBesoin();
    void DecoderImageIncorporee(QStringView AValeur);
    void DecoderImageRessource();
    void AjouterTexte(QString& AResultat) const;

    TypeHtmlInLine FInLineType = TypeHtmlInLine::hiSpan;
    QString FClearText;
    std::vector<QString> FTextArray;
    TypeInputAttribute FInputAttribute = TypeInputAttribute::iaText;
    TTexteRare FValue;
    mutable TTexteRare FMaxLValue;
    mutable bool    FMaxLValueValide = false;
    TTexteRare FName;
    bool FChecked = false, FDisabled = false, FDown = false, FReadOnly = false;
    int32_t FMaxLength = 1024, FInputSize = 0, FRows = 0, FCols = 0, FInputGraphicWidth = 0;
    TypeUrlType FUrlType = TypeUrlType::utDefault;
    std::unique_ptr<TGraphic> FWicImg;
    const TVWPngImage* FPng = nullptr;   // belongs to the image cache
    std::unique_ptr<TGraphic> FJpg;
    std::unique_ptr<TGraphic> FBmp;
    TypeCodeChar FOrnaCode = 0;
    TypeOrnaFontSuperposition FOrnaSuperPos = TypeOrnaFontSuperposition::fsNone;
    TypeOrnaFontColor FOrnaSupClr = TypeOrnaFontColor::fcNone;
    TTexteRare FOrnaStateText;
    bool FOver = false;
};

class THtmlBlock : public THtmlContent
{
    VW_CLASS(THtmlBlock, THtmlContent)
public:
    THtmlBlock();
    ~THtmlBlock() override;

    // Nodes come from the pool of nodes (a document, larger, from the heap).
    static void* operator new(std::size_t ATaille) { return DetailAllocateurNoeuds::Allouer(ATaille); }
    static void operator delete(void* AObjet, std::size_t ATaille) noexcept { DetailAllocateurNoeuds::Liberer(AObjet, ATaille); }

    TypeHtmlBlock BlockType() const { return FBlockType; }
    THtmlContent* AddBlockChild(TypeHtmlBlock ABlockType);
    QString TypeToString() const override;
    void DecoderAttribut(QStringView ANomPropriete, int32_t AIndiceAttribut, QStringView AValeur) override;
    bool DecoderProprieteStyle(int32_t AIndicePropriete, QStringView AValeur) override;

    int32_t RowSpan() const { return FRowSpan; }
    int32_t ColSpan() const { return FColSpan; }
    int32_t CellPadding() const { return FCellPadding; }

    void HeriterStyles() override;
    int32_t GetPaddingGauche(int32_t ALargeur) const override;
    int32_t GetPaddingDroit(int32_t ALargeur) const override;
    int32_t GetPaddingHaut() const override;
    int32_t GetPaddingBas() const override;
    int32_t GetEpaisseurBordure() const override;
    TRect GetRectContenu(const TRect& ADisponible, TPoint APlume) const override;
    bool GetRectsBordures(std::vector<TRect>& ARects) const override;
    void DrawBorders(TCanvas& ACanvas) const override;

    // The lines of an aligned block, recorded while measuring and replayed while drawing.
    struct TypeLineInfo
    {
        int32_t LineOffsetX = 0;
        int32_t WordSpacingX = 0;
        int32_t LineModulo = 0;
        int32_t TmpLineModulo = 0;
    };
    void InitLignes();
    void ViderLignes();
    void AjouterLigne(const THtmlContent* AFinLigne, const TRect& ADisponible, TPoint APlume);
    TypeLineInfo LigneSuivante();
    void RembobinerLignes();
    const std::vector<TypeLineInfo>* Lignes() const { return FLines.get(); }
    void SetWordsCount(int32_t AValeur) { FWordsCount = AValeur; }
    void SetEndingBlock(bool AValeur) { FEndingBlock = AValeur; }
    // The layout manager of a table, made at its first drawing.
    TTableManager* TableManager() const { return FTM.get(); }

protected:
    friend class THtmlContent;
    friend class THtmlDocument;
    friend class TTableManager;
    friend struct TLecteurNoeudHtml;

    void InitDrawFunc() override;
    void AppliquerDefautsBalise();
    int32_t PaddingCellule() const;

    TypeHtmlBlock FBlockType = TypeHtmlBlock::hbDiv;
    int32_t FRowSpan = 0, FColSpan = 0, FCellPadding = 1;
    std::unique_ptr<std::vector<TypeLineInfo>> FLines;
    int32_t FLinesIndex = 0;
    int32_t FWordsCount = 0;
    bool FEndingBlock = false;
    bool FOffsetNextInline = false;
    TRect FBkpLinesRect{};
    std::unique_ptr<TTableManager, TSupprimeurTableManager> FTM;
};

// The enumeration value of a lowered tag name, or none.
std::optional<TypeHtmlInLine> ChercherTypeInLine(QStringView ANom);
std::optional<TypeHtmlBlock> ChercherTypeBlock(QStringView ANom);
