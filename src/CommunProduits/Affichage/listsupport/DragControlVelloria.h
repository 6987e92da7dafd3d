#pragma once
// The drag object of every row drag of the lists: what the drag means for the control under the
// pointer (an action and whether it is accepted), a title for what is dragged, a feedback text and
// glyph, the drop rectangle and line the target paints, and data the source and the target
// exchange by GUID. It builds the picture that follows the pointer: a framed title and, below,
// the feedback box. Each control the pointer crosses may restyle it: the title and width set for
// the source are saved when the pointer leaves it and given back between other controls.
#include "CommunProduits/Affichage/controles/GestionnaireGlisser.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "core/DictionnaireExtensions.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class TCanvas;
class THtmlDocument;

VW_ENUM(TDragAction, uint8_t, dlaSuppression, dlaChangerPosition, dlaDeplacement, dlaInsererDedans, dlaExtraire,
        dlaAucun);

class TDragControlVelloria : public TObjetGlisser
{
public:
    VW_ENUM_MEMBRE(TDropLinePosition, uint8_t, dlpNone, dlpBottom, dlpTop, dlpInside);

    // CreateDrag.
    TDragControlVelloria(QWidget* AControl, TDragAction ADefaultAction);
    ~TDragControlVelloria() override;

    bool OnOrigin() const { return DragTarget && DragTarget == Control; }
    bool NoWhere() const { return !DragTarget; }
    bool SomeWhereElse() const { return !OnOrigin() && !NoWhere(); }

    // Stored only: the next RecreateImgDrag shows them.
    void SetLookDragAction(TDragAction AAction) { FDragAction = AAction; }
    TDragAction LookDragAction() const { return FDragAction; }
    void SetAcceptDrag(bool AAccept) { FAcceptDrag = AAccept; }
    bool AcceptDrag() const { return FAcceptDrag; }
    TDragAction DefaultAction() const { return FDefaultAction; }
    TDictionnaireExtensions& DicoExtensions() const { return *FDicoExtensions; }
    // Called after the control under the pointer changed and the picture was rebuilt.
    std::function<void(TDragControlVelloria* Sender)> OnNotifyTargetChange;

    // The feedback table's text will be used.
    void HintParDefaut() { Hint.clear(); }
    void Reinitialiser();
    void Backup();
    void Restore();
    // Rebuilds the picture for ASender (the state is not used).
    void RecreateImgDrag(QWidget* ASender, TDragState AState);
    // Saves or restores the title and width when the control under the pointer changed, and
    // rebuilds the picture for it. The cursor is the arrow: the picture carries the feedback.
    TCursor GetDragCursor(bool AAccepted, int32_t X, int32_t Y) override;

    // 0 (none) to 11: the row of the feedback table for the look action, the place and the
    // accept flag.
    int32_t GetNumeroRetour() const;
    // The table's text for the current number (empty for none).
    QString TexteRetourTable() const;
    // The text the picture shows: Hint, or the table's.
    QString TexteRetour() const { return Hint.isEmpty() ? TexteRetourTable() : Hint; }
    // The table's glyph and cursor for a number.
    static TypeInfoChar GlypheRetour(int32_t ANumero);
    static TCursor CurseurRetour(int32_t ANumero);

    // The picture: laid out and drawn on ACanvas, its size given back ((0, 0) without title).
    // RecreateImgDrag does the same on a picture of its own.
    TSize TracerImage(TCanvas& ACanvas);
    const QImage* ImageGlisser() const override { return &FImage; }
    QPoint DecalageImage() const override;
    QWidget* Target() const { return FTarget; }

    TypeInfoChar FIcone;            // glyph before the feedback text
    bool FCustomImg = false;        // FIcone is the caller's: the table's glyph does not replace it
    QString Hint;                   // feedback text of the target; the table's when empty
    QString Title;                  // what is dragged; without it no picture is built
    TRect OverlayRect{};            // the drop feedback the target paints
    TDropLinePosition OverlayLine = TDropLinePosition::dlpNone;
    int32_t DefaultWidth = 240;     // text layout width at 96 DPI
    int32_t FontSize = 8;           // of HTML titles and hints

private:
    TSize Mesurer(TCanvas& ACanvas, const QString& ATexte, const TypeInfoChar& AGlyphe, bool AGras);
    void Tracer(TCanvas& ACanvas, const QString& ATexte, TRect ARect, const TypeInfoChar& AGlyphe, bool AGras,
                bool ACadre);
    void PreparerHtml(const QString& ATexte, bool AGras, int32_t& ALargeur, QString& AHtml);

    QPointer<QWidget> FTarget;
    std::unique_ptr<THtmlDocument> FHtmlDoc;
    QImage FImage;
    TDragAction FDefaultAction;
    TDragAction FDragAction = TDragAction::dlaAucun;
    bool FAcceptDrag = false;
    bool FBkp = false;
    int32_t FBkpDefaultWidth = 0;
    QString FBkpTitle;
    std::unique_ptr<TDictionnaireExtensions> FDicoExtensions;
};
