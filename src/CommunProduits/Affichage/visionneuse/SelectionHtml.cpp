#include "CommunProduits/Affichage/visionneuse/SelectionHtml.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <algorithm>

void TListTxtInfo::Trier()
{
    std::stable_sort(begin(), end(), [](const TRectTextInfo& A, const TRectTextInfo& B) {
        if (A.FTxtRect.Top != B.FTxtRect.Top) return A.FTxtRect.Top < B.FTxtRect.Top;
        return A.FTxtRect.Left < B.FTxtRect.Left;
    });
}

bool TListTxtInfo::MemesRectangles(const TListTxtInfo& AAutre) const
{
    if (size() != AAutre.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if (!((*this)[i].FTxtRect == AAutre[i].FTxtRect)) return false;
    return true;
}

namespace {

bool TexteSelectionnable(const THtmlInLine* ANoeud)
{
    if (ANoeud->TextAngle() != 0) return false;
    const QString t = ANoeud->ClearText();
    for (const QChar c : t)
        if (c > u' ') return true;
    return false;
}

// The columns 0..ALargeur (both included) that lie inside [Left, Right).
struct TColonnes
{
    int64_t Premiere, Derniere;
    bool Vide() const { return Premiere > Derniere; }
};

TColonnes Colonnes(const TRect& R, int32_t ALargeur)
{
    return {std::max<int64_t>(R.Left, 0), std::min<int64_t>(int64_t(R.Right) - 1, ALargeur)};
}

bool DansLaLigne(const TRect& R, int32_t AY) { return R.Top <= AY && AY < R.Bottom; }

} // namespace

void CalculerSelection(const THtmlDocument& ADocument, int32_t ALargeur, TPoint A, TPoint B, TListTxtInfo& AListe)
{
    AListe.clear();
    const TPoint F = B.Y <= A.Y ? B : A;
    const TPoint G = B.Y <= A.Y ? A : B;
    const TRect bande{0, F.Y, ALargeur, G.Y + 1};
    bool dedans = false;
    for (const THtmlContent* n : ADocument.FlatChildNodes()) {
        if (!THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiText})) continue;
        const auto* texte = static_cast<const THtmlInLine*>(n);
        const auto& rects = texte->Rects();
        const auto& morceaux = texte->TextArray();
        int8_t selectionnable = -1;   // read at the first rectangle that crosses the band
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const TRect& R = rects[i];
            if (!(R.Left < bande.Right && bande.Left < R.Right && R.Top < bande.Bottom && bande.Top < R.Bottom)) continue;
            if (selectionnable < 0) selectionnable = TexteSelectionnable(texte) ? 1 : 0;
            if (selectionnable == 0) break;
            // The per-column scan of the band reduced to the rectangle's edges.
            const TColonnes c = Colonnes(R, ALargeur);
            const bool hitF = !c.Vide() && DansLaLigne(R, F.Y);
            const bool startF = hitF && std::max<int64_t>(c.Premiere, F.X) <= c.Derniere;
            const bool hitG = !c.Vide() && DansLaLigne(R, G.Y);
            const bool endG = hitG && c.Premiere <= std::min<int64_t>(c.Derniere, G.X);
            const bool couvre = R.Top > bande.Top && R.Bottom < bande.Bottom;
            const bool avant = dedans;
            dedans = dedans || couvre || (hitF && !hitG) || (hitG && !hitF);
            if (dedans != avant) AListe.clear();
            bool prendre;
            if (dedans)
                prendre = startF || endG || couvre;
            else if (F.X <= G.X)
                prendre = R.Right >= F.X && R.Left <= G.X;
            else
                prendre = R.Right >= G.X && R.Left <= F.X;
            if (prendre) AListe.push_back({i < morceaux.size() ? morceaux[i] : QString(), R});
        }
    }
    AListe.Trier();
    // A rectangle listed twice keeps its first piece: after the stable sort, equal rectangles
    // share their top and left and follow each other in the order they were found.
    std::size_t ecrit = 0;
    for (std::size_t i = 0; i < AListe.size(); ++i) {
        bool double_ = false;
        for (std::size_t j = ecrit; j-- > 0;) {
            const TRect& r = AListe[j].FTxtRect;
            if (r.Top != AListe[i].FTxtRect.Top || r.Left != AListe[i].FTxtRect.Left) break;
            if (r == AListe[i].FTxtRect) {
                double_ = true;
                break;
            }
        }
        if (double_) continue;
        if (ecrit != i) AListe[ecrit] = std::move(AListe[i]);
        ++ecrit;
    }
    AListe.resize(ecrit);
}

QString TexteSelection(const TListTxtInfo& AListe)
{
    QString r;
    // The first piece written, not a top of 0, starts the text: a row at the very top of the
    // page is parted from the next one too.
    bool premier = true;
    int32_t haut = 0;
    for (const TRectTextInfo& p : AListe) {
        if (p.FTxtInfo.isEmpty()) continue;
        if (!premier && p.FTxtRect.Top != haut) r += QStringLiteral("\r\n");
        premier = false;
        haut = p.FTxtRect.Top;
        r += p.FTxtInfo;
    }
    return r;
}
