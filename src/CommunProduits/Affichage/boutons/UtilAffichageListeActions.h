#pragma once
// Menus built from action lists: each action's category path ("Menu/Sous-menu<image>/...")
// places it in nested sub-menus, which take a picture of the list and hide themselves when all
// their actions are hidden.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include <QPointer>

class QMenu;

// The category path of an action (the first part names the action's own menu, each following
// one a sub-menu); empty when it has none.
QString Categorie(const QAction* AAction);
void SetCategorie(QAction* AAction, const QString& ACategorie);

class TUtilAffichageListeActions
{
public:
    struct TypeInfoCategorie
    {
        QString FTitre;
        int32_t FIndiceImage = -1;
    };

    // The action of a category sub-menu: its update shows the sub-menu only while one of its
    // items is visible.
    class THackedAction : public TAction
    {
    public:
        THackedAction(QAction* AItem, QObject* AOwner);
        bool Update() override;
        // True when an item of the sub-menu that is not a separator is visible.
        bool MettreAJourVisibilite();
        QAction* Item() const { return FItem; }

    private:
        QPointer<QAction> FItem;
        bool FEnCours = false;
    };

    // Gives the menu the picture list when it has none yet (only the skinned popup menus carry
    // one); nothing without a list.
    static void AjouterListeImage(const TListeImagesMenu* AListeImages, QMenu* AMenuPere);
    // Appends an item per action of the list under AMenuPere (after a separator when asked and
    // the menu does not end with one); answers the number of entries added directly to AMenuPere.
    static int32_t ConstruireMenu(TActionList* AListeActions, QMenu* AMenuPere, bool AAvecSeparateur);
    // "Titre<3>": the title and the image number (-1 when absent or not a number).
    static TypeInfoCategorie LireCategorie(const QString& APartie);
};
