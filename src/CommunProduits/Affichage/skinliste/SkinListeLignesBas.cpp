// The fixed bottom rows of the panel: totals under the grid that follow its columns, drawn by
// the column objects into their own picture, which the paint copies under the grid.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <cmath>

TVWCustomSkinListe::TypeFixedBottomRow::TypeFixedBottomRow(TVWCustomSkinListe* ASkinListe)
    : FVelloriaListe(ASkinListe->Liste()), FSkinListe(ASkinListe)
{
}

int32_t TVWCustomSkinListe::TypeFixedBottomRow::RowHeight() const
{
    // The grid's default height is already zoomed.
    if (FDefaultRowHeight) return FVelloriaListe->DefaultRowHeight();
    // Halves go to the even neighbour.
    const double zoomee = std::nearbyint(FRowHeight * FVelloriaListe->RatioZoomLigne(FRowHeight));
    return ScaleSelonDPI(int32_t(zoomee));
}

void TVWCustomSkinListe::TypeFixedBottomRow::SetRowHeight(int32_t AValeur)
{
    FDefaultRowHeight = false;
    FRowHeight = AValeur;
    FSkinListe->AjusterDisposition();
}

void TVWCustomSkinListe::SetNombreFixedBottomRows(int32_t ANombre)
{
    ANombre = std::max(ANombre, 0);
    while (int32_t(FFixedBottomRows.size()) < ANombre) FFixedBottomRows.push_back(std::make_unique<TypeFixedBottomRow>(this));
    while (int32_t(FFixedBottomRows.size()) > ANombre) FFixedBottomRows.pop_back();
    SetAvecBouton(TypeBoutonInterne::bExport, true);
    MettreAJourMenuExport();
    AjusterCellulesFixedBottomRows();
}

void TVWCustomSkinListe::SetColonneTitreFixedBottomRows(int32_t AColonne)
{
    FColonneTitreFixedBottomRows = std::max(AColonne, 0);
    AjusterDisposition();
}

int32_t TVWCustomSkinListe::GetHauteurFixedBottomRows() const
{
    int64_t h = 0;
    for (const auto& r : FFixedBottomRows) h += r->RowHeight();
    return int32_t(std::min<int64_t>(h, INT32_MAX));
}

int32_t TVWCustomSkinListe::HauteurFixedBottomRow(int32_t ARow) const
{
    return ARow >= 0 && ARow < GetNombreFixedBottomRows() ? FixedBottomRow(ARow)->RowHeight() : 0;
}

void TVWCustomSkinListe::AjusterCellulesFixedBottomRows()
{
    const size_t n = size_t(std::max(FListe ? FListe->ColCount() : 0, 0));
    for (auto& r : FFixedBottomRows) {
        while (r->Cells.size() < n) r->Cells.push_back(std::make_unique<TypeFixedCell>());
        if (r->Cells.size() > n) r->Cells.resize(n);
    }
    AjusterDisposition();
}

void TVWCustomSkinListe::SuivreHauteurParDefaut()
{
    for (auto& r : FFixedBottomRows)
        if (r->FDefaultRowHeight) {
            r->FRowHeight = FListe->DefaultRowHeight();
            r->FDefaultRowHeight = true;
        }
    update();
}

void TVWCustomSkinListe::ChangeScale(int32_t AM, int32_t AD)
{
    if (AD == 0) return;
    for (auto& r : FFixedBottomRows)
        if (!r->FDefaultRowHeight) r->FRowHeight = int32_t(std::lround(double(r->FRowHeight) * AM / AD));   // MulDiv
    AjusterDisposition();
}

TPoint TVWCustomSkinListe::GetOrigineFixedBottomRows() const
{
    if (FModeTableur) return {FListe->x() - 1, FListe->y() + FListe->height() + 1};
    const TListOptions o = FListe->Options();
    const bool lignes = o.Contient(TListOption::goFixedHorzLine) || o.Contient(TListOption::goHorzLine);
    return {lignes ? 0 : 1, FListe->height() + 1};
}

void TVWCustomSkinListe::RendreFixedBottomRows()
{
    if (FFixedBottomRows.empty()) {
        if (!FImageFixedBottomRows.isNull()) FImageFixedBottomRows = QImage();
        return;
    }
    TInfoDessinListe info;
    FListe->CalcDrawInfo(info);
    const int32_t colonnes = FListe->ColCount();
    if (colonnes == 0) return;
    const int32_t titre = FColonneTitreFixedBottomRows;
    const bool titreHorsVue = info.DerniereColonneVisible < titre;
    const int32_t lw = std::clamp(info.FinGrilleX + info.LargeurLigneV +
                                      (info.DerniereColonneComplete < colonnes - 1 ? 1 : 0), 0, 65535);
    const int32_t lh = std::clamp(GetHauteurFixedBottomRows(), 0, 65535);
    if (lw == 0 || lh == 0) {
        FImageFixedBottomRows = QImage();
        return;
    }
    FImageFixedBottomRows = QImage(lw, lh, QImage::Format_ARGB32_Premultiplied);
    FImageFixedBottomRows.fill(Qt::transparent);
    TDessinCellules& dessin = FListe->Dessin();
    TPainterCanvas canvas(&FImageFixedBottomRows);
    TCanvas* ancien = dessin.CanvasPeinture();
    dessin.SetCanvasPeinture(&canvas);
    const int32_t ligne = info.LargeurLigneV;
    const auto montree = [&](int32_t j) {
        return j < FListe->FixedCols() || (j >= FListe->LeftCol() && j <= info.DerniereColonneVisible);
    };
    try {
        int32_t y = 0;
        for (size_t i = 0; i < FFixedBottomRows.size(); ++i) {
            TypeFixedBottomRow& rang = *FFixedBottomRows[i];
            const int32_t hauteur = rang.RowHeight();
            bool enTitre = titre > 0;
            int32_t x = 0;
            const int32_t derniere = std::min(info.DerniereColonneVisible, int32_t(rang.Cells.size()) - 1);
            for (auto& c : rang.Cells) c->Rect = c->TitleRect = TRect{};
            for (int32_t j = 0; j <= derniere; ++j) {
                TypeFixedCell& cellule = *rang.Cells[size_t(j)];
                if (!montree(j)) continue;
                TRect boite = Rect(x, y, x + FListe->ColWidth(j) + 2 * ligne, y + hauteur + ligne);
                if (j >= titre || (titreHorsVue && j == info.DerniereColonneVisible)) {
                    boite.Right = std::min(boite.Right, lw);
                    TAbstractInfoColonne* colonne = FListe->ColonneAffichee(j);
                    if (colonne) {
                        TListOkTDrawState etat;
                        if (enTitre || j < FListe->FixedCols()) etat = {TOkTDrawState::gdFixed, TOkTDrawState::gdNotEditable};
                        else if (!colonne->Editable()) etat = {TOkTDrawState::gdNotEditable};
                        canvas.Pen.Color = dessin.GetCouleurCadre();
                        canvas.Font = FListe->Dessin().GetCanvas().Font;
                        cellule.Rect = Rect(boite.Left + ligne, boite.Top + ligne, boite.Right - ligne, boite.Bottom - ligne);
                        if (enTitre) {
                            TRect cel = FListe->CellRect(std::max(titre - 1, 0), 0, false);
                            const int32_t gauche = std::min(0, cel.Left);
                            if (titreHorsVue) {
                                cellule.Rect.Left = cellule.Rect.Right;
                                boite.Left = boite.Right;
                            }
                            const TRect boiteTitre = Rect(gauche, boite.Top, titreHorsVue ? lw : boite.Left + ligne, boite.Bottom);
                            canvas.Brush.Style = TBrushStyle::bsSolid;
                            canvas.Brush.Color = dessin.CouleurFondCellule(etat);
                            canvas.FillRect(boiteTitre);
                            canvas.Brush.Color = dessin.GetCouleurCadre();
                            canvas.FrameRect(boiteTitre);
                            cellule.TitleRect = Rect(boiteTitre.Left + ligne, boiteTitre.Top + ligne,
                                                     boiteTitre.Right - ligne, boiteTitre.Bottom - ligne);
                        }
                        if (!titreHorsVue) {
                            canvas.Brush.Style = TBrushStyle::bsSolid;
                            canvas.Brush.Color = dessin.CouleurFondCellule(etat);
                            canvas.FillRect(boite);
                            canvas.Brush.Color = dessin.GetCouleurCadre();
                            canvas.FrameRect(boite);
                        }
                        canvas.Brush.Style = TBrushStyle::bsClear;
                        if (enTitre) {
                            colonne->DessinerFixedBottomRowTitre(j - titre, int32_t(i), cellule.TitleRect, etat);
                            enTitre = false;
                        }
                        if (!titreHorsVue) colonne->DessinerFixedBottomRow(j - titre, int32_t(i), cellule.Rect, etat);
                    }
                }
                if (boite.Right > FListe->width()) break;
                x = boite.Right - ligne;
            }
            y += hauteur;
        }
    } catch (...) {
        dessin.SetCanvasPeinture(ancien);
        throw;
    }
    dessin.SetCanvasPeinture(ancien);
    // Panel coordinates from here on.
    const TPoint o = GetOrigineFixedBottomRows();
    for (auto& r : FFixedBottomRows)
        for (auto& c : r->Cells) {
            if (!c->Rect.IsEmpty()) c->Rect.Offset(o.X, o.Y);
            if (!c->TitleRect.IsEmpty()) c->TitleRect.Offset(o.X, o.Y);
        }
}

TAbstractInfoColonne* TVWCustomSkinListe::FixedBottomRowEnPoint(TPoint APoint, TListCoord& ACoord) const
{
    ACoord = {-1, -1};
    const int32_t t = FColonneTitreFixedBottomRows;
    for (size_t i = 0; i < FFixedBottomRows.size(); ++i) {
        const TypeFixedBottomRow& r = *FFixedBottomRows[i];
        if (t >= 0 && size_t(t) < r.Cells.size() && r.Cells[size_t(t)]->TitleRect.Contains(APoint)) {
            ACoord = {t - 1, int32_t(i)};
            return FListe->ColonneAffichee(t - 1);
        }
        for (size_t j = 0; j < r.Cells.size(); ++j)
            if (r.Cells[j]->Rect.Contains(APoint)) {
                ACoord = {int32_t(j) - t, int32_t(i)};
                return FListe->ColonneAffichee(int32_t(j));
            }
    }
    return nullptr;
}

// ---------------------------------------------------------------- mouse and hints

void TVWCustomSkinListe::mousePressEvent(QMouseEvent* AEvent)
{
    FCelluleBasSurvolee = {-1, -1};
    if (FModeTableur && AEvent->button() == Qt::LeftButton) {
        const QPoint p = AEvent->position().toPoint();
        if (MouseDownEntetes(AEvent->modifiers(), p.x(), p.y())) return;
    }
    inherited::mousePressEvent(AEvent);
}

void TVWCustomSkinListe::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    FCelluleBasSurvolee = {-1, -1};
    TListCoord coord;
    const QPoint p = AEvent->position().toPoint();
    if (TAbstractInfoColonne* c = FixedBottomRowEnPoint({p.x(), p.y()}, coord)) {
        c->DoubleClickFixedBottomRow(coord.X, coord.Y);
        AEvent->accept();
        return;
    }
    inherited::mouseDoubleClickEvent(AEvent);
}

void TVWCustomSkinListe::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (FModeTableur) {
        const QPoint p = AEvent->position().toPoint();
        if (SurvolerEntetes(AEvent->buttons(), p.x(), p.y())) return;
    }
    inherited::mouseMoveEvent(AEvent);
    if (FModeTableur || FFixedBottomRows.empty()) return;
    TListCoord coord;
    const QPoint p = AEvent->position().toPoint();
    TAbstractInfoColonne* c = FixedBottomRowEnPoint({p.x(), p.y()}, coord);
    if (!c) {
        FCelluleBasSurvolee = {-1, -1};
        setCursor(CurseurEcran(FListe->Owner()->NormalCursor()));
        return;
    }
    // The cursor changes when the mouse enters another cell only.
    if (coord == FCelluleBasSurvolee) return;
    FCelluleBasSurvolee = coord;
    setCursor(CurseurEcran(c->GetFixedBottomCursor(p.x(), p.y(), coord.X, coord.Y)));
}

void TVWCustomSkinListe::enterEvent(QEnterEvent* AEvent)
{
    FCelluleBasSurvolee = {-1, -1};
    FCelluleSurvolee = {-1, -1};
    inherited::enterEvent(AEvent);
}

void TVWCustomSkinListe::leaveEvent(QEvent* AEvent)
{
    FCelluleBasSurvolee = {-1, -1};
    if (FModeTableur) {
        FCelluleSurvolee = FCelluleEnfoncee = {-1, -1};
        FListe->ReinitialiserSurvol();
        update();
    }
    inherited::leaveEvent(AEvent);
}

bool TVWCustomSkinListe::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(AEvent);
        int32_t delai = 0;
        const QString texte = HintPanneau({aide->pos().x(), aide->pos().y()}, delai);
        if (!texte.isEmpty()) {
            QToolTip::showText(aide->globalPos(), texte, this);
            return true;
        }
        TListCoord coord;
        if (FixedBottomRowEnPoint({aide->pos().x(), aide->pos().y()}, coord)) {
            QToolTip::hideText();
            return true;
        }
    }
    return inherited::event(AEvent);
}
