/*
 * Shrinks or widens a grid panel to fit its controls. It measures each control with its margins,
 * gives each row and column the largest size among its unspanned controls, then lets each span
 * widen its last row or column if the control still does not fit. When the alignment imposes the
 * panel's width, the last column is left alone and only the height follows the content.
 */
#include "CommunProduits/Affichage/controles/UtilitaireCP_Affichage.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/GridPanel.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

bool Extensible(QSizePolicy::Policy APolitique)
{
    // Ignored does not contain ExpandFlag, so it needs a test of its own.
    return APolitique & QSizePolicy::ExpandFlag || APolitique == QSizePolicy::Ignored;
}

// The size the control was given, not the one the grid stretched it to: a control that the
// grid stretches answers the size it asks for.
int32_t HauteurExplicite(const QWidget* AControle)
{
    return Extensible(AControle->sizePolicy().verticalPolicy()) ? AControle->sizeHint().height() : AControle->height();
}

int32_t LargeurExplicite(const QWidget* AControle)
{
    return Extensible(AControle->sizePolicy().horizontalPolicy()) ? AControle->sizeHint().width() : AControle->width();
}

} // namespace

void TypeSpanAjust::AjusterSur(TVWCustomGridPanel* APanel, bool AColonnes) const
{
    QList<TCellItem>& items = AColonnes ? APanel->ColumnCollection() : APanel->RowCollection();
    // A span that runs past the last row or column is left out altogether.
    if (FIndexSpanFin < 0 || FIndexSpanFin >= items.size()) return;
    double reste = FDimSpan;
    // What the earlier items cover is taken off, and the last one gets the rest: a span of 100
    // over items of 30, 20 and 10 leaves 70, then 50, so the last goes from 10 to 50.
    for (int32_t k = std::max(0, FIndexSpanDebut); k < FIndexSpanFin; ++k) {
        if (items[k].Value >= reste) return;   // already fits
        reste = std::round(reste - items[k].Value);
    }
    // The maximum never narrows an item, so what an earlier span obtained is kept.
    items[FIndexSpanFin].Value = std::max(items[FIndexSpanFin].Value, reste);
}

void AjusterGridPanel(TVWCustomGridPanel* APanel)
{
    // hidden by the program (a panel whose form is not shown yet is sized all the same)
    if (!APanel || (APanel->testAttribute(Qt::WA_WState_ExplicitShowHide) && APanel->isHidden())) return;
    const int32_t nbColonnes = int32_t(APanel->ColumnCollection().size());
    const int32_t nbLignes = int32_t(APanel->RowCollection().size());
    QList<int32_t> hauteurs(nbLignes, 0), largeurs(nbColonnes, 0);
    QList<TypeSpanAjust> spansLignes, spansColonnes;
    const TAlign align = AlignementDe(APanel).Align;
    const bool largeurImposee = align == TAlign::alTop || align == TAlign::alBottom || align == TAlign::alClient;

    for (int32_t c = 0; c < nbColonnes; ++c)
        for (int32_t r = 0; r < nbLignes; ++r)
            for (const TControlItem& item : APanel->ControlCollection()) {
                // An item placed outside the grid matches no cell, so its indexes never reach the
                // two size lists.
                if (item.Column != c || item.Row != r || !item.Control) continue;
                const TAlignementControle a = AlignementDe(item.Control);
                const QMargins m = a.AvecMarges ? a.Marges : QMargins();
                const int32_t h = HauteurExplicite(item.Control) + m.top() + m.bottom();
                if (item.RowSpan <= 1)
                    hauteurs[r] = std::max(hauteurs[r], h);
                else
                    spansLignes.append(TypeSpanAjust::Create(r, r + item.RowSpan - 1, h));
                // Placed after the height was counted: controls in the last column still make
                // their row taller, and only their width is ignored.
                if (largeurImposee && c == nbColonnes - 1) continue;
                const int32_t w = LargeurExplicite(item.Control) + m.left() + m.right();
                // With an imposed width, a span that reaches the last column is dropped, as that
                // column is not sized here: of 3 columns, a span of 2 from column 1 ends at 2 and
                // is not kept.
                if (item.ColumnSpan <= 1)
                    largeurs[c] = std::max(largeurs[c], w);
                else if (!(largeurImposee && c + item.ColumnSpan - 1 >= nbColonnes - 1))
                    spansColonnes.append(TypeSpanAjust::Create(c, c + item.ColumnSpan - 1, w));
            }

    int32_t totalHauteur = 0;
    for (int32_t r = 0; r < nbLignes; ++r) {
        APanel->RowCollection()[r] = {TSizeStyle::ssAbsolute, double(hauteurs[r])};
        totalHauteur += hauteurs[r];
    }
    // Must follow the loop above, since AjusterSur reads the sizes just written to the panel.
    for (const TypeSpanAjust& s : spansLignes) s.AjusterSur(APanel, false);

    int32_t totalLargeur = 0;
    for (int32_t c = 0; c < nbColonnes; ++c) {
        if (largeurImposee && c == nbColonnes - 1) continue;
        APanel->ColumnCollection()[c] = {TSizeStyle::ssAbsolute, double(largeurs[c])};
        totalLargeur += largeurs[c];
    }
    for (const TypeSpanAjust& s : spansColonnes) s.AjusterSur(APanel, true);

    // the client size; the totals are those before the spans widened anything
    const QMargins bord = APanel->contentsMargins();
    const int32_t largeur = largeurImposee ? APanel->width() : totalLargeur + bord.left() + bord.right();
    APanel->resize(largeur, totalHauteur + bord.top() + bord.bottom());
    // A resize to the same size sends no resize event, so the new row and column sizes need this
    // call to take effect.
    APanel->Realigner();
}
