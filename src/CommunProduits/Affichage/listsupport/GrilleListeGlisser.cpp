// Drag and drop of rows: within the grid (a change of position, an insertion into another row),
// onto another grid (rows handed over) or out of it (rows deleted). The grid moves no data: it
// finds the origin and target cells, asks its owner what the drag means (OnDragInfos), paints the
// feedback and reports the drop (OnDropInfos). The drag itself runs in the drag manager.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

// ---------------------------------------------------------------- preparing and starting

bool TVelloriaListe::PreparerGlisser()
{
    // A press point of (-1, -1) stands for no press at all. Both coordinates must be -1 for this
    // exit; the cell lookup below deals with the other points.
    if (FPointAppui.X == -1 && FPointAppui.Y == -1) return false;
    const TListCoord origine = MouseCoord(FPointAppui.X, FPointAppui.Y);
    if (origine.X < 0 || origine.Y < 0) return false;
    TypeInfoCumul cumul;
    const bool groupe = origine.Y >= FFixedRows && GetInfoCumulLigne(origine.Y, cumul);
    // A header is a group row whose level is below the deepest one: level 1 of 3 is a header,
    // level 3 of 3 is not. cumul is read only when groupe is true, because GetInfoCumulLigne has
    // not filled it otherwise.
    const bool groupeHaut = groupe && cumul.FLevel < cumul.FLevelMax;
    const bool suppression = FOkTOptions.Contient(TOkTOption::AvecSuppression) && !groupeHaut
                             && RequeteSuppression(origine);
    // Deletion has priority: a row that may be deleted is not asked about a move. A header cannot
    // be deleted, but it may still be moved.
    const bool deplacement = !suppression && FEtatSaisie == 64 && RequeteDeplacement(origine);
    if (!suppression && !deplacement) return false;

    // Stays true until DoStartDrag clears it; meanwhile RafraichirGlisser and DefilementGlisser
    // return at once.
    FDragDemarre = true;
    FCelluleDrag = {-1, -1};
    FOrigineDrag = origine;
    // The unique_ptr owns the object as long as the drag can still be refused. A move starts with
    // dlaAucun, and DragOver picks its action later from the target cell.
    auto objet = std::make_unique<TDragControlVelloria>(
        this, suppression ? TDragAction::dlaSuppression : TDragAction::dlaAucun);
    QString titre = FOwner->DoOnDragTitle(origine.X, origine.Y);
    if (titre.isEmpty()) {
        const bool deplacable = groupe && cumul.OptionsCumul.Contient(TypeOptionCumul::ocDraggable);
        // The owner's title comes first, then the cell's hint. A group row without ocDraggable
        // gets no fallback, so its title stays empty and the test below refuses the drag.
        if (!groupe || deplacable) {
            TypeInfosCell infos;
            const bool initialise = GetInfosCellule(origine.X, origine.Y, CellRect(origine.X, origine.Y), infos);
            if (groupeHaut) titre = initialise ? infos.FHint : cumul.Texte;
            else titre = infos.FHint;
        }
    }
    objet->Title = titre;
    FObjetDrag = objet.get();
    // The title is tested after DragCreate, so a title the owner sets in that call counts. An
    // empty one refuses the drag even if DragCreate agreed.
    if (FOwner->DragCreate(origine, FObjetDrag) && !FObjetDrag->Title.isEmpty()) {
        objet.release();   // DoStartDrag hands it to the drag manager
        const QPoint ecran = mapToGlobal(QPoint(FPositionSouris.X, FPositionSouris.Y));
        BeginDrag(ecran);
        return true;
    }
    // The unique_ptr frees the object on return, so the plain pointer has to be cleared here or
    // the refresh and scrolling code would use freed memory.
    FObjetDrag = nullptr;
    return false;
}

void TVelloriaListe::DoStartDrag(TObjetGlisser*& ADragObject)
{
    // PreparerGlisser has already released the object from its unique_ptr, so a start without an
    // origin cell must delete it here. The null ADragObject tells the caller that there is nothing
    // to drag.
    if (FOrigineDrag.X == -1 || FOrigineDrag.Y == -1) {
        delete FObjetDrag;
        FObjetDrag = nullptr;
        ADragObject = nullptr;
        return;
    }
    TControleGlisser::DoStartDrag(ADragObject);
    // Assigned after the base call, so the caller receives the grid's own object whatever the base
    // put there.
    ADragObject = FObjetDrag;
    SetSurMinuterie(MinuterieDefilement, [this] { DefilementGlisser(); });
    DemarrerMinuterie(MinuterieDefilement, DelaiMinuterie(MinuterieDefilement));
    FDragDemarre = false;
    // The pointer may have left the grid before the drag began. The queued refresh then runs
    // DragOver once for it; FDragDemarre must be false by that time, or the refresh would do
    // nothing.
    if (!Rect(0, 0, width(), height()).Contains(FPositionSouris)) PosterRafraichirGlisser();
}

void TVelloriaListe::DragCanceled()
{
    TControleGlisser::DragCanceled();
}

void TVelloriaListe::OublierCoordonneesDrag()
{
    // (-1, -1) means no cell. With the origin reset, a DoStartDrag that no PreparerGlisser came
    // before takes its abandon branch.
    FCelluleDrag = {-1, -1};
    FOrigineDrag = {-1, -1};
}

void TVelloriaListe::DragInfos(TDragControlVelloria* AObjet, TDragState AState)
{
    FOwner->DragInfos(AObjet, AState, FOrigineDrag, FCelluleDrag);
}

void TVelloriaListe::DropInfos(TDragControlVelloria* AObjet, TDropTargetInfo ATargetInfo)
{
    TListCoord origine = FOrigineDrag;
    // For rows coming from another grid the origin is a cell of that grid, while the target stays
    // a cell of this one. The source forgets its origin in DoEndDrag, so this must be read before
    // then.
    if (auto* source = dynamic_cast<TVelloriaListe*>(AObjet->Control.data()); source && source != this)
        origine = source->OrigineDrag();
    FOwner->DropInfos(AObjet, ATargetInfo, origine, FCelluleDrag);
}

// ---------------------------------------------------------------- over the grid

void TVelloriaListe::DragOver(TObjetGlisser* ASource, int32_t X, int32_t Y, TDragState AState, bool& AAccept)
{
    TControleGlisser::DragOver(ASource, X, Y, AState, AAccept);
    auto* objet = dynamic_cast<TDragControlVelloria*>(ASource);
    if (!objet) return;
    // Between two controls, this grid needs AvecDragDrop, and so does the source if it is a grid
    // too. On refusal AAccept keeps what the base method left in it.
    if (objet->Control != this) {
        if (!FOkTOptions.Contient(TOkTOption::AvecDragDrop)) return;
        if (auto* source = dynamic_cast<TVelloriaListe*>(objet->Control.data());
            source && !source->OkTOptions().Contient(TOkTOption::AvecDragDrop))
            return;
    }
    // A cancelled drag only erases the feedback: the owner is not asked again and the last answer
    // is returned.
    if (AState == TDragState::dsDragLeave && objet->Cancelling) {
        AAccept = objet->AcceptDrag();
        RestaurerEcran();
        if (objet->DragTarget && objet->DragTarget != this) objet->DragTarget->update();
        return;
    }

    TListCoord cible{-1, -1};
    if (objet->DragTarget == this) {
        TInfoDessinListe info;
        CalcDrawInfo(info);
        // Beyond the cells shown: the last one, even partly shown; over the fixed cells or
        // where no cell is: the first scrolled one.
        const int32_t x = std::clamp(X, info.LimiteFixeX, std::max(info.LimiteFixeX, info.FinGrilleX - 1));
        // With LimiteFixeY at 40 and FinGrilleY at 300, a Y of 350 becomes 299 and a Y of 10
        // becomes 40. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow, when no scrolled row shows.
        const int32_t y = std::clamp(Y, info.LimiteFixeY, std::max(info.LimiteFixeY, info.FinGrilleY - 1));
        const TListCoord sous = CalcCoordFromPoint(x, y, info);
        // The test uses the raw X, since the clamped one can no longer tell that the pointer is
        // over the fixed columns. The result is FFixedCols and not FTopLeft.X, even in a scrolled
        // grid.
        cible.X = X < info.LimiteFixeX || sous.X < 0 ? FFixedCols : sous.X;
        cible.Y = Y < info.LimiteFixeY || sous.Y < 0 ? FFixedRows : sous.Y;
    }
    // A move that stays in the same cell asks the owner nothing and repaints nothing.
    // FForcerRetourDrag lets a single such move through, as it is cleared just after.
    if (cible == FCelluleDrag && AState == TDragState::dsDragMove && !FDansRafraichirDrag && !FForcerRetourDrag)
        return;
    FForcerRetourDrag = false;

    FCelluleDrag = cible;
    objet->SetLookDragAction(objet->OnOrigin() ? TDragAction::dlaAucun : objet->DefaultAction());
    objet->OverlayRect = {};
    objet->OverlayLine = TDragControlVelloria::TDropLinePosition::dlpNone;
    // Action, overlay and acceptance are reset before the owner is asked, so nothing from the
    // previous cell survives. A drop is refused unless DragInfos brings back an acceptance.
    objet->SetAcceptDrag(false);
    DragInfos(objet, AState);
    AAccept = objet->AcceptDrag();
    // Must come before DessinerRetourGlisser, which paints the feedback of the new cell.
    RestaurerEcran();

    const TDragAction action = objet->LookDragAction();
    // A position change is shown even when refused, in red; a move or an insertion is shown only
    // when accepted.
    if (AState != TDragState::dsDragLeave
        && (action == TDragAction::dlaChangerPosition
            || (objet->AcceptDrag()
                && (action == TDragAction::dlaDeplacement || action == TDragAction::dlaInsererDedans))))
        DessinerRetourGlisser(*objet);
    objet->RecreateImgDrag(this, AState);
}

void TVelloriaListe::DessinerRetourGlisser(const TDragControlVelloria& AObjet)
{
    // The owner's rectangle wins. Without one, a move covers the whole grid and the other actions
    // cover the target cell, widened to the full row unless cells are selected singly.
    TRect r = AObjet.OverlayRect;
    if (r.IsEmpty()) {
        if (AObjet.LookDragAction() == TDragAction::dlaDeplacement) {
            r = Rect(0, 0, width(), height());
        } else if (FCelluleDrag.X >= 0 && FCelluleDrag.Y >= 0) {
            r = BoxRect(FCelluleDrag.X, FCelluleDrag.Y, FCelluleDrag.X, FCelluleDrag.Y, true, false);
            if (!FOptions.Contient(TListOption::goCellSelect)) {
                r.Left = 0;
                r.Right = width();
            }
        }
    }
    if (!FCanvasFenetre || r.IsEmpty()) return;
    TCanvas& c = *FCanvasFenetre;
    const bool accepte = AObjet.AcceptDrag();
    const TColor couleur = accepte ? clGreen : clRed;
    VoilerRectRougeVert(c, r, accepte ? 1 : 0);
    switch (AObjet.OverlayLine) {
    case TDragControlVelloria::TDropLinePosition::dlpInside: {
        const int32_t marge = ValeurZoomeeDPI96(3);
        const int32_t taille = RendreImpair(r.Height() - 2 * marge, false);
        if (taille > 0) TracerTriangle(c, r.Left, r.Top + marge, taille, 0, couleur, couleur);
        break;
    }
    case TDragControlVelloria::TDropLinePosition::dlpTop:
    case TDragControlVelloria::TDropLinePosition::dlpBottom: {
        const int32_t y = AObjet.OverlayLine == TDragControlVelloria::TDropLinePosition::dlpTop ? r.Top : r.Bottom;
        c.Brush = {couleur, TBrushStyle::bsSolid};
        // The line is two pixels thick and straddles the row's edge: for y = 40 it fills 39 and
        // 40.
        c.FillRect(Rect(r.Left, y - 1, r.Right, y + 1));
        const int32_t fleche = RendreImpair(ValeurZoomeeDPI96(7), true);
        TracerTriangle(c, r.Left, y - fleche / 2 - 1, fleche, 0, couleur, couleur);
        TracerTriangle(c, r.Right - fleche / 2 - 1, y - fleche / 2 - 1, fleche, 1, couleur, couleur);
        break;
    }
    default: break;
    }
    FSurvolAffiche = true;
    TRect zone = r;
    // The line and its arrows overflow the rectangle above and below, so the zone declared as
    // covered has to be larger than r.
    zone.Inflate(1, ValeurZoomeeDPI96(7));
    ZoneSurcouche(zone);
}

// ---------------------------------------------------------------- drop and end

void TVelloriaListe::DragDrop(TObjetGlisser* ASource, int32_t X, int32_t Y)
{
    TControleGlisser::DragDrop(ASource, X, Y);
    auto* objet = dynamic_cast<TDragControlVelloria*>(ASource);
    // Rows handed over by another control are reported here. A drop from this same grid is left to
    // DoEndDrag, which would otherwise report it a second time.
    if (objet && objet->Dropped && objet->AcceptDrag() && objet->Control != this
        && objet->LookDragAction() != TDragAction::dlaSuppression)
        DropInfos(objet, TDropTargetInfo::dtiReceiveDrop);
}

void TVelloriaListe::DoEndDrag(QObject* ATarget, int32_t X, int32_t Y)
{
    TControleGlisser::DoEndDrag(ATarget, X, Y);
    if (ATarget && ATarget != this && ATarget->isWidgetType()) static_cast<QWidget*>(ATarget)->update();
    if (TDragControlVelloria* objet = FObjetDrag) {
        const QPoint p = mapFromGlobal(objet->DragPos);
        // Escape cancels: nothing is deleted wherever the pointer is.
        if (objet->LookDragAction() == TDragAction::dlaSuppression && !objet->Cancelling
            && !Rect(0, 0, width(), height()).Contains({p.x(), p.y()})) {
            // A deletion needs a release outside the grid's rectangle; letting go over the grid
            // deletes nothing.
            Suppression();
        } else if (objet->Dropped && objet->AcceptDrag()) {
            const TDragAction action = objet->LookDragAction();
            if (ATarget == this) {
                if (action == TDragAction::dlaChangerPosition || action == TDragAction::dlaInsererDedans)
                    DropInfos(objet, TDropTargetInfo::dtiExchangePos);
            } else if (ATarget) {
                // The source reports the departure of its rows; a receiving grid has its own
                // report, dtiReceiveDrop, in DragDrop.
                DropInfos(objet, TDropTargetInfo::dtiOuterDrop);
            }
        }
    }
    // From here on the cleanup runs whatever the outcome. It has to follow the reports, which
    // still read the origin and target cells.
    ArreterMinuterie(MinuterieDefilement);
    OublierCoordonneesDrag();
    RelacherControlesDessines();
    // Cleared without a delete, since the object went to the drag manager at the start.
    FObjetDrag = nullptr;
    FDragDemarre = false;
    FEtatSaisie = 0;
    // The release went to the drag: the mouse-up's quiet ending.
    FEtatListe = 0;
    OublierPointAppui();
    RestaurerEcran();
}

// ---------------------------------------------------------------- refresh and scrolling

void TVelloriaListe::PosterRafraichirGlisser()
{
    // Queued, so it runs once control is back in the event loop; Qt drops the call if the grid is
    // destroyed first.
    QMetaObject::invokeMethod(this, [this] { RafraichirGlisser(); }, Qt::QueuedConnection);
}

void TVelloriaListe::RafraichirGlisser()
{
    // The drag may have ended between the posting and this call.
    if (!FObjetDrag || FDragDemarre) return;
    FDansRafraichirDrag = true;
    bool accepte = false;
    // The leave state updates the action and the drag image without painting any overlay. The
    // answer in accepte is not used.
    DragOver(FObjetDrag, 0, 0, TDragState::dsDragLeave, accepte);
    FDansRafraichirDrag = false;
}

void TVelloriaListe::DefilementGlisser()
{
    if (!FObjetDrag || FDragDemarre) return;
    const TDragAction action = FObjetDrag->LookDragAction();
    if (action == TDragAction::dlaSuppression || action == TDragAction::dlaAucun) return;
    const QPoint q = mapFromGlobal(FObjetDrag->DragPos);
    const TPoint p{q.x(), q.y()};
    TInfoDessinListe info;
    CalcDrawInfo(info);
    const TRect interieur = Rect(info.LimiteFixeX, info.LimiteFixeY, info.FinGrilleX, info.FinGrilleY);
    const int32_t ascenseur = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Scrolling happens in the fixed cells and in a strip as wide as a scroll bar past the last
    // cells. With FinGrilleX at 300 and a bar of 17, a pointer at 310 scrolls and one at 330 does
    // not.
    const TRect exterieur = Rect(0, 0, info.FinGrilleX + ascenseur, info.FinGrilleY + ascenseur);
    if (!exterieur.Contains(p) || interieur.Contains(p)) return;
    TListCoord tl = FTopLeft;
    // Sideways scrolling needs a column that is cut off, one beyond the last complete one, or a
    // grid already scrolled.
    const bool horizontal = info.DerniereColonneVisible > info.DerniereColonneComplete
                            || info.DerniereColonneComplete < FColCount - 1 || FTopLeft.X > FFixedCols;
    // One column and one row at most per tick; in a corner both move together.
    if (horizontal && p.X < interieur.Left) --tl.X;
    else if (horizontal && p.X >= interieur.Right) ++tl.X;
    if (p.Y < interieur.Top) --tl.Y;
    else if (p.Y >= interieur.Bottom) ++tl.Y;
    const TListCoord max = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
    // The max keeps the bounds in order when everything fits: with FFixedCols at 1 and max.X at 0,
    // both bounds are 1.
    tl.X = std::clamp(tl.X, FFixedCols, std::max(FFixedCols, max.X));
    tl.Y = std::clamp(tl.Y, FFixedRows, std::max(FFixedRows, max.Y));
    if (!(tl == FTopLeft)) DeplacerTopLeft(tl.X, tl.Y);
}
