// The panel's side of the drags of rows: its relays of the grid's drag events, and the drags over
// its children reported as drags over the panel.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"

bool TVWCustomSkinListe::DragCreate(TListCoord AOrigin, TDragControlVelloria* ADragCtrl)
{
    return OnDragCreate ? OnDragCreate(this, AOrigin, ADragCtrl) : true;
}

void TVWCustomSkinListe::DragInfos(TDragControlVelloria* ADragInfos, TDragState AState, TListCoord AOrigin,
                                   TListCoord ADestination)
{
    if (OnDragInfos) OnDragInfos(this, ADragInfos, AState, AOrigin, ADestination);
}

void TVWCustomSkinListe::DropInfos(TDragControlVelloria* ADragInfos, TDropTargetInfo ATargetInfo,
                                   TListCoord AOrigin, TListCoord ADestination)
{
    if (!OnDropInfos) return;
    OnDropInfos(this, ADragInfos, ATargetInfo, AOrigin, ADestination);
    MettreAJourBoutonsFleches();
}

void TVWCustomSkinListe::AccrocherGlisserEnfants()
{
    // A control under the pointer that does not take drags leads the drag manager up to the
    // panel itself; those that do (the grid) hand their events to the panel.
    for (QWidget* enfant : findChildren<QWidget*>()) {
        auto* controle = dynamic_cast<TControleGlisser*>(enfant);
        if (!controle) continue;
        controle->OnDragOver = [this](QObject* ASender, TObjetGlisser* ASource, int32_t X, int32_t Y,
                                      TDragState AState, bool& AAccept) {
            const QPoint p = static_cast<QWidget*>(ASender)->mapTo(this, QPoint(X, Y));
            DragOver(ASource, p.x(), p.y(), AState, AAccept);
        };
        controle->OnDragDrop = [this](QObject*, TObjetGlisser* ASource, int32_t X, int32_t Y) {
            DragDrop(ASource, X, Y);
        };
        controle->OnEndDrag = [this](QObject*, QObject* ATarget, int32_t X, int32_t Y) {
            QObject* cible = ATarget;
            for (QObject* o = ATarget; o; o = o->parent())
                if (o == this) cible = this;
            DoEndDrag(cible, X, Y);
        };
    }
}
