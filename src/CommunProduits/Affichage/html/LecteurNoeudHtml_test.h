/*
 * The tests use this to look inside parsed HTML nodes without going through rendering. Small
 * static readers, generated by one macro, return the value of a field; a few setters plant layout
 * or selection state by hand so that one later step can run alone; and a recursive writer turns
 * the nodes below a root into one line of text to compare with an expected string. Nothing here
 * keeps state of its own.
 */
#pragma once
// Read access to the fields of HTML nodes for the tests, and a short text of a parsed tree:
// each node by its tag name, a text run as its text in quotes, children in brackets.
#include "CommunProduits/Affichage/html/HtmlDocument.h"

// Champ is pasted after the arrow, so it may be a path such as Encadrement().MarginPixels as well
// as a plain field. The auto return type yields a copy, so a test can't change the node through a
// reader. The cast is unchecked: a reader declared for THtmlInLine must be given a node that
// really is one.
#define VW_LIRE_CHAMP_NOEUD(Classe, Nom, Champ) \
    static auto Nom(const THtmlContent* n) { return static_cast<const Classe*>(n)->Champ; }

struct TLecteurNoeudHtml
{
    // Expands to a static HAlign(const THtmlContent* n) that returns the FHAlign of n.
    VW_LIRE_CHAMP_NOEUD(THtmlContent, HAlign, FHAlign)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, VAlign, FVAlign)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, DeltaFtSize, FDeltaFtSize)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, FontWeight, FFontWeight)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, FontStyle, FFontStyle)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, FtUnit, FFtUnit)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, TextDeco, FTextDeco)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, Colors, FColors)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, Height, FHeight)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, WidthPerCent, FWidthPerCent)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, HeightPerCent, FHeightPerCent)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, BorderRadius, FBorderRadius)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, MarginPixels, Encadrement().MarginPixels)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, MarginPerCent, Encadrement().MarginPerCent)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, PaddingPixels, Encadrement().PaddingPixels)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, PaddingPerCent, Encadrement().PaddingPerCent)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, BorderPixels, Encadrement().BorderPixels)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, BorderStyles, Encadrement().BorderStyles)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, BorderColors, Encadrement().BorderColors)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, OutlinePixels, Encadrement().OutlinePixels)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, OutlineStyles, Encadrement().OutlineStyles)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, OutlineColors, Encadrement().OutlineColors)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, ShadowText, FShadowText)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, ShadowSize, FShadowSize)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, ShadowClr, FShadowClr)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, OlAttribute, FOlAttribute)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, UlAttribute, FUlAttribute)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, Overflow, FOverflowAttribute)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, TextOverflow, FTxtOverflowAttribute)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, WhiteSpace, FWhiteSpace)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, LineHeight, FLineHeight)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, LineHPerCent, FLineHPerCent)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, LineHFactor, FLineHFactor)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, OverrideFtSize, FOverrideFtSize)
    VW_LIRE_CHAMP_NOEUD(THtmlContent, PreStyle, FPreStyle)
    VW_LIRE_CHAMP_NOEUD(THtmlInLine, InputSize, FInputSize)
    VW_LIRE_CHAMP_NOEUD(THtmlInLine, Rows, FRows)
    VW_LIRE_CHAMP_NOEUD(THtmlInLine, Cols, FCols)
    static QString FieldValue(const THtmlContent* n) { return static_cast<const THtmlInLine*>(n)->FValue; }
    VW_LIRE_CHAMP_NOEUD(THtmlInLine, FieldDisabled, FDisabled)

    // What the layout pass leaves on a node, set by hand to test one step alone.
    static void PoserRects(THtmlContent* n, std::vector<TRect> ARects) { n->FRects = std::move(ARects); }
    // Writes this one rectangle; the list set by PoserRects is left alone.
    static void PoserRectDessin(THtmlContent* n, const TRect& ARect) { n->FBckUpDrawingRect = ARect; }
    // Marks this node only; its children keep their own flag.
    static void PoserSelection(THtmlContent* n, bool AValeur) { n->FSelected = AValeur; }

    // The node passed in is not written itself, only what lies below it, and a node without
    // children gives an empty string. If the type names are b and br, a bold text x followed by a
    // line break reads b["x"] br.
    static QString Arbre(const THtmlContent* ANoeud)
    {
        QString r;
        for (const auto& e : ANoeud->ChildNodes()) {
            if (!r.isEmpty()) r += u' ';
            // Null for a node that is not inline; the tests on i below then skip the inline-only
            // fields.
            const auto* i = dynamic_cast<const THtmlInLine*>(e.get());
            if (i && i->InLineType() == TypeHtmlInLine::hiText)
                r += u'"' + i->FClearText + u'"';
            else {
                r += e->TypeToString();
                // An inline node other than a text run can carry text too; it follows the name
                // directly, before any brackets.
                if (i && !i->FClearText.isEmpty()) r += u'"' + i->FClearText + u'"';
                if (!e->ChildNodes().empty()) r += u'[' + Arbre(e.get()) + u']';
            }
        }
        return r;
    }
};
