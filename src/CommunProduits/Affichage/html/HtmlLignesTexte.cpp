// Text runs: a text is cut into pieces (a word and the break characters after it), each piece
// goes on the current line or starts the next one, justified lines share their free width
// between the gaps, and a word wider than the whole line is cut with an ellipsis. Also the
// line break and the plain inline container, which every run of text passes through.
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "serialisation/options/DebuggerListeImage.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <memory>

using DetailHtmlContent::Saturer;
using Opt = THtmlDocument::TypeDrawOption;

namespace {

int32_t Largeur(const TRect& R) { return Saturer(int64_t(R.Right) - R.Left); }

// How far the next nodes are read to find where this one's last word may break.
constexpr qsizetype LongueurSuiteMax = 64;

// A node's place among its parent's children; the layout walks them in order, so the place
// after the last one asked is tried first.
std::size_t RangDansParent(const THtmlContent* ANoeud)
{
    struct TIndice
    {
        const THtmlContent* Parent = nullptr;
        std::size_t Rang = 0;
    };
    thread_local TIndice indices[16];
    const THtmlContent* p = ANoeud->Parent();
    TIndice& i = indices[(reinterpret_cast<std::uintptr_t>(p) >> 4) % 16];
    const auto& freres = p->ChildNodes();
    if (i.Parent == p)
        for (std::size_t k = i.Rang; k < std::min(i.Rang + 3, freres.size()); ++k)
            if (freres[k].get() == ANoeud) return i.Rang = k;
    i.Parent = p;
    const auto it = std::find_if(freres.begin(), freres.end(), [ANoeud](const auto& f) { return f.get() == ANoeud; });
    return i.Rang = std::size_t(it - freres.begin());
}

} // namespace

namespace DetailHtmlLignesTexte {

qsizetype LongueurCollee(QStringView AAvant, QStringView AApres)
{
    if (AAvant.isEmpty() || AApres.isEmpty() || AAvant.back().isSpace() || AApres.front().isSpace()) return 0;
    thread_local std::unique_ptr<icu::BreakIterator> coupures = [] {
        UErrorCode etat = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(icu::BreakIterator::createLineInstance(icu::Locale::getFrench(), etat));
        return U_SUCCESS(etat) ? std::move(b) : nullptr;
    }();
    if (!coupures) return 0;
    // The iterator reads the text in place, until its next one: the text lives with it, in room
    // taken once. Given as a string, it was copied at every call, and the last copy stayed.
    thread_local QString tout;
    tout.resize(0);
    tout.append(AAvant).append(AApres);
    UErrorCode etat = U_ZERO_ERROR;
    UText texte = UTEXT_INITIALIZER;
    utext_openUChars(&texte, reinterpret_cast<const UChar*>(tout.utf16()), int64_t(tout.size()), &etat);
    coupures->setText(&texte, etat);
    utext_close(&texte);
    if (U_FAILURE(etat)) return 0;
    const int32_t jonction = int32_t(AAvant.size());
    if (coupures->isBoundary(jonction)) return 0;
    const int32_t suivante = coupures->following(jonction);
    qsizetype n = (suivante == icu::BreakIterator::DONE ? int32_t(tout.size()) : suivante) - jonction;
    // Spaces at the end of a line take no room.
    while (n > 0 && AApres[n - 1].isSpace()) --n;
    return n;
}

} // namespace DetailHtmlLignesTexte

namespace DetailHtmlLignesTexte {

bool EstCoupure(QChar c)
{
    switch (c.unicode()) {
    case 0: case u'\r': case u' ': case u'!': case u')': case u',': case u'-': case u'.': case u':': case u'?':
    case u']': case u'}': case 0x00A1: case 0x00BB: case 0x00BF:
        return true;
    default:
        return false;
    }
}

// The pieces of a text: a word, then the break characters after it up to a carriage return,
// which ends the piece and is consumed.
bool TPieces::Suivante(QStringView& APiece, bool& AFinLigne)
{
    const qsizetype n = FTexte.size();
    qsizetype i = FPos;
    if (i >= n) return false;
    const qsizetype debut = i;
    while (i < n && !EstCoupure(FTexte[i])) ++i;
    while (i < n && EstCoupure(FTexte[i]) && FTexte[i] != u'\r') ++i;
    AFinLigne = i < n && FTexte[i] == u'\r';
    APiece = FTexte.sliced(debut, i - debut);
    FPos = AFinLigne ? i + 1 : i;
    return true;
}

std::vector<std::pair<QString, bool>> Decouper(const QString& ATexte)
{
    std::vector<std::pair<QString, bool>> r;
    TPieces pieces(ATexte);
    QStringView piece;
    bool cr = false;
    while (pieces.Suivante(piece, cr)) r.emplace_back(piece.toString(), cr);
    return r;
}

} // namespace DetailHtmlLignesTexte

// The text that follows a node on its line, through plain inline containers, up to AMax
// characters; anything else (a block, a break, a picture, a field) ends it.
void THtmlDocument::AjouterSuite(const THtmlContent* AParent, std::size_t ADebut, QString& ASuite, qsizetype AMax,
                                 bool& AFin)
{
    const auto& freres = AParent->FChildNodes;
    for (std::size_t k = ADebut; k < freres.size() && !AFin && ASuite.size() < AMax; ++k) {
        const THtmlContent* n = freres[k].get();
        if (n->Hidden()) continue;
        if (n->EstBloc()) {
            AFin = true;
        } else if (n->FDrawFunc == TypeRoutineDessin::rdDrawText) {
            ASuite += QStringView(static_cast<const THtmlInLine*>(n)->FClearText).left(AMax - ASuite.size());
        } else if (n->FDrawFunc == TypeRoutineDessin::rdDrawInlineContainer) {
            AjouterSuite(n, 0, ASuite, AMax, AFin);
        } else {
            AFin = true;
        }
    }
}

void THtmlDocument::TexteSuivant(const THtmlContent* ANoeud, qsizetype AMax, QString& ASuite)
{
    QString& suite = ASuite;
    suite.resize(0);
    bool fin = false;
    // Out of each inline container the node ends, to what follows it.
    for (const THtmlContent* n = ANoeud; !fin && suite.size() < AMax; n = n->Parent()) {
        const THtmlContent* p = n->Parent();
        if (!p) break;
        AjouterSuite(p, RangDansParent(n) + 1, suite, AMax, fin);
        if (p->EstBloc() || p->FDrawFunc != TypeRoutineDessin::rdDrawInlineContainer) break;
    }
}

bool THtmlDocument::DrawText(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    ANoeud->FRects.clear();
    ANoeud->FCalcRects.clear();
    ANoeud->FTextArray.clear();
    if (ANoeud->FParent) ApplyNodeFont(ANoeud->FCumulDeltaFtSize ? static_cast<THtmlContent*>(ANoeud) : ANoeud->FParent);
    if (ANoeud->FTextAngle % 360 != 0) return DrawTexteTourne(ANoeud, ARect, APos, AMaxX);
    TCanvas& c = *FCanvas;
    const bool ombre = ANoeud->FShadowText == TypeOnOffNot::SetOn;
    if (ombre) c.Brush.Style = TBrushStyle::bsClear;
    THtmlBlock* justifie = ANoeud->ParentBlock() && ANoeud->ParentBlock()->FHAlign == TypeHAlignment::haJustify
        ? ANoeud->ParentBlock() : nullptr;

    const bool sansRetour = ANoeud->FWhiteSpace == TypeWhiteSpace::whsNoWrap;
    const bool masque = ANoeud->FOverflowAttribute == TypeOverflowAttribute::oaHidden;
    const bool multi = FDrawOptions.Contient(Opt::doMultiPages);
    uint32_t format = DT_NOPREFIX | DT_NOCLIP;
    if (!sansRetour || masque) {
        if (ANoeud->FTxtOverflowAttribute == TypeTxtOverflowAttr::toaClip) format |= DT_WORDBREAK;
        if (ANoeud->FTxtOverflowAttribute == TypeTxtOverflowAttr::toaEllipsis) format |= DT_WORDBREAK | DT_WORD_ELLIPSIS;
    }
    const int32_t largeurDispo = Largeur(ARect);
    // A cut that the caller's rectangle forces, not the author's choice: the drawing is not
    // finished (a measure inside a painting pass says nothing of what is painted).
    const auto couper = [&] {
        MarkNotFullyVisible(ANoeud);
        // A box that hides its overflow cuts by the author's choice.
        for (const THtmlContent* n = ANoeud; n; n = n->FParent)
            if (n->MasqueDebordement()) return;
        if (IsDrawing() || FMesureSeule) FTexteCoupe = true;
    };

    // The pieces are read in place: a layout (a measure, each width a table cell is tried at)
    // copies only what it paints.
    DetailHtmlLignesTexte::TPieces pieces(ANoeud->FClearText);
    QStringView texte;
    bool finLigne = false;
    while (pieces.Suivante(texte, finLigne)) {
        // The last line holds no more once a piece was cut there, whichever node it came from.
        if (FDerniereLigne) {
            if (!NewLine(ARect, APos, AMaxX)) return false;
            FDerniereLigne = false;
        }
        if (FIgnoreSpace && ANoeud->FPreStyle) FIgnoreSpace = false;
        if (FIgnoreSpace) {
            FIgnoreSpace = false;
            qsizetype k = 0;
            while (k < texte.size() && texte[k] == u' ') ++k;
            texte = texte.sliced(k);
        }
        if (!texte.isEmpty()) {
            // ---- Placing one piece ----
            // The measure keeps the word's own width, without the spaces after it: both come
            // from the piece's one entry.
            qsizetype finMot = texte.size();
            int32_t wMot = 0;
            if (!IsDrawing())
                while (finMot > 0 && texte[finMot - 1] == u' ') --finMot;
            const TSize ext = IsDrawing() ? MesurerPiecePeinte(texte, APos.Y) : MesurerPiece(texte, finMot, wMot);
            const int32_t w = ext.cx;
            // The text of the next nodes that no break may part from this last piece goes to
            // the next line with it, when together they fit in a line.
            int32_t colle = 0;
            // (A piece that ends with a space is parted from anything after it.)
            if (pieces.Finie() && !finLigne && !sansRetour && !texte.back().isSpace()) {
                // Read into room kept from one node to the next.
                thread_local QString suite;
                TexteSuivant(ANoeud, LongueurSuiteMax, suite);
                const qsizetype n = DetailHtmlLignesTexte::LongueurCollee(texte, suite);
                if (n > 0) colle = MesurerTexte(QStringView(suite).left(n)).cx;
            }
            const int32_t wLigne = int64_t(w) + colle <= largeurDispo ? w + colle : w;
            const bool besoin = (w > largeurDispo && APos.X > ARect.Left)
                || (w <= largeurDispo && int64_t(APos.X) + wLigne > ARect.Right);
            bool coupe = false;   // the piece stays on a line too short for it
            if (besoin) {
                const int32_t hl = GetLineHeight();
                const int32_t avance = FCurrContent ? FCurrContent->GetHauteurLigne(hl, FLineSpacingPx) : hl;
                const bool ligneTient = int64_t(APos.Y) + hl <= ARect.Bottom;
                const bool suivanteTient = int64_t(APos.Y) + avance + hl <= ARect.Bottom;
                if (ligneTient && !suivanteTient && !multi && !sansRetour) {
                    FDerniereLigne = true;
                    coupe = true;
                } else if (sansRetour) {
                    coupe = !masque;
                } else if (!NewLine(ARect, APos, AMaxX)) {
                    if (!masque || multi) return false;
                } else if (w <= largeurDispo && int64_t(APos.X) + w > ARect.Right) {
                    // An aligned line's offset comes from its measure, which may have broken it
                    // elsewhere: a piece that fits a line stays whole inside it.
                    APos.X = Saturer(std::max<int64_t>(ARect.Left, int64_t(ARect.Right) - w));
                }
            }
            if (coupe) couper();
            if ((sansRetour && masque && APos.X > ARect.Right) || (coupe && APos.X >= ARect.Right)) {
                // Nothing of it fits on the line.
                MarkNotFullyVisible(ANoeud);
            } else {
                if (CheckOverflow(APos.Y, Saturer(int64_t(APos.Y) + FCurrTxtSize.cy), ARect)) return false;
                TRect r{APos.X, APos.Y, 0, Saturer(int64_t(APos.Y) + ext.cy)};
                if (sansRetour)
                    r.Right = ARect.Right;
                else
                    r.Right = Saturer(std::min<int64_t>(int64_t(APos.X) + w + FCurrTxtSize.cx, ARect.Right));
                if (Largeur(r) < w) MarkNotFullyVisible(ANoeud);
                if (std::any_of(texte.begin(), texte.end(), [](QChar ACar) { return !ACar.isSpace(); }))
                    FTextHappened = true;
                if (c.Font.Name.compare(NomPoliceOrnaFont, Qt::CaseInsensitive) == 0)
                    TDebuggerListeImage::TraceImgRessource(texte.toString());

                // A sup rises by half the internal leading, a sub goes down by all of it.
                if (ANoeud->FCumulDeltaFtSize && ANoeud->FVAlign != TypeVAlignment::vaInherit) {
                    const int32_t interne = std::abs(FCurrTxtSize.cy + c.Font.Height);
                    if (ANoeud->FVAlign == TypeVAlignment::vaAlignTop) {
                        r.Top -= interne / 2;
                        r.Bottom -= interne / 2;
                    } else if (ANoeud->FVAlign == TypeVAlignment::vaAlignBottom) {
                        r.Top += interne;
                        r.Bottom += interne;
                        FLineSize = std::max(FLineSize, Saturer(int64_t(ext.cy) + interne));
                    }
                }

                QString peint;   // what was painted, kept by the viewer's pieces too
                if (!IsDrawing()) {
                    r.Right = Saturer(std::min<int64_t>(int64_t(r.Left) + std::min(wMot, largeurDispo), r.Right));
                } else if (HorsDuCanvas(r)) {
                    // Nothing of it would show: a long document is painted for its visible part.
                } else {
                    peint = texte.toString();
                    const uint32_t trace = format | DT_SINGLELINE;
                    if (ombre) {
                        const TColor couleur = c.Font.Color;
                        c.Font.Color = ANoeud->FShadowClr;
                        TRect o{Saturer(int64_t(r.Left) + ANoeud->RealDPISize(ANoeud->FShadowSize.cx)),
                                Saturer(int64_t(r.Top) + ANoeud->RealDPISize(ANoeud->FShadowSize.cy)), 0, 0};
                        o.Right = Saturer(int64_t(o.Left) + Largeur(r));
                        o.Bottom = Saturer(int64_t(o.Top) + (int64_t(r.Bottom) - r.Top));
                        ::DrawText(c, peint, o, trace);
                        c.Font.Color = couleur;
                    }
                    const bool brosse = c.Brush.Style != TBrushStyle::bsClear;
                    if (brosse) {
                        c.FillRect({r.Left, r.Top, Saturer(std::min<int64_t>(int64_t(r.Left) + w, ARect.Right)), r.Bottom});
                        c.Brush.Style = TBrushStyle::bsClear;
                    }
                    if (w <= Largeur(r)) {
                        // What DrawText does with one line that fits, without measuring it again.
                        c.TextOut(r.Left, r.Top, peint);
                    } else {
                        // Cut at the edge: nothing of it is painted past the rectangle.
                        TRect t = r;
                        ::DrawText(c, peint, t, trace & ~uint32_t(DT_NOCLIP));
                    }
                    if (brosse) c.Brush.Style = TBrushStyle::bsSolid;
                }
                ANoeud->FRects.push_back(r);
                if (FDrawOptions.Contient(Opt::doViewerMode))
                    ANoeud->FTextArray.push_back(peint.isNull() ? texte.toString() : std::move(peint));

                // Justified lines share their free width between the gaps, the remainder one
                // pixel at a time from the left.
                int32_t extra = 0;
                if (justifie) {
                    if (IsDrawing()) {
                        const int32_t k = justifie->FLinesIndex - 1;
                        if (justifie->FLines && k >= 0 && std::size_t(k) < justifie->FLines->size()) {
                            THtmlBlock::TypeLineInfo& l = (*justifie->FLines)[std::size_t(k)];
                            extra = l.WordSpacingX;
                            if (l.TmpLineModulo > 0) {
                                ++extra;
                                --l.TmpLineModulo;
                            }
                        }
                    } else {
                        ++justifie->FWordsCount;
                    }
                }

                if (sansRetour && int64_t(APos.X) + w >= ARect.Right) {
                    MovePenX(APos, AMaxX, ARect.Right);
                    if (!masque) couper();
                    return masque;
                }
                if (w > largeurDispo || coupe) {
                    MovePenX(APos, AMaxX, std::max(APos.X, std::min(ARect.Right, Saturer(int64_t(APos.X) + w))));
                    FDerniereLigne = true;
                } else {
                    MovePenX(APos, AMaxX, Saturer(int64_t(APos.X) + w + extra));
                }
            }
        }
        if (finLigne && !NewLine(ARect, APos, AMaxX)) return false;
    }
    return true;
}

bool THtmlDocument::DrawBr(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    const bool r = NewLine(ARect, APos, AMaxX);
    ANoeud->FRects = {TRect{ARect.Left, APos.Y, ARect.Right, Saturer(int64_t(APos.Y) + FLineSpacingPx)}};
    return r;
}

bool THtmlDocument::DrawInlineContainer(THtmlInLine* ANoeud, const TRect& ARect, TPoint& APos, int32_t& AMaxX)
{
    const int32_t w = Largeur(ARect);
    const int32_t bw = ANoeud->GetEpaisseurBordure();
    const auto placer = [&](int64_t APart) {
        if (APart <= 0) return true;
        if (APos.X + APart > ARect.Right && APos.X > ARect.Left && !NewLine(ARect, APos, AMaxX)) return false;
        MovePenX(APos, AMaxX, Saturer(APos.X + APart));
        return true;
    };
    if (!placer(int64_t(ANoeud->GetMargeGauche(w)) + ANoeud->GetPaddingGauche(w) + bw)) return false;
    if (ANoeud->ADesBordures())
        ANoeud->FDrawBorderRect = {APos.X, APos.Y, APos.X, Saturer(int64_t(APos.Y) + GetLineHeight())};
    const bool r = DrawChildNodes(ANoeud, ARect, APos, AMaxX);
    if (!placer(int64_t(ANoeud->GetMargeDroite(w)) + ANoeud->GetPaddingDroit(w) + bw)) return false;
    return r;
}
