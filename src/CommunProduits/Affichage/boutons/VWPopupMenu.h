#pragma once
// The popup menu of the skinned controls (an event before it pops up, one after it has closed,
// and an HTML listing of its items for the developer views), and the context-menu model that
// screens fill with items in ranked groups and that rebuilds the menu, sorted and with a line
// between groups, each time it pops up.
//
// Items are Qt actions; the screens prepare `TMenuItem`s (whose click event receives the item).
// An item's picture is an index into the picture list of its menu (`IndexImage`), its tag an
// integer (`TagItem`); sub-items are the actions of the item's sub-menu.
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "application/MenuItem.h"
#include "core/ObjetInterfacable.h"

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

using TListeImagesMenu = QList<QIcon>;

// -1: no picture.
int32_t IndexImage(const QAction* AItem);
void SetIndexImage(QAction* AItem, int32_t AIndex);
int32_t TagItem(const QAction* AItem);
void SetTagItem(QAction* AItem, int32_t ATag);
// The actions of the item's sub-menu; empty without one.
QList<QAction*> SousItems(const QAction* AItem);

class TVWPopupMenu : public QMenu
{
public:
    explicit TVWPopupMenu(QWidget* AOwner = nullptr);
    ~TVWPopupMenu() override;

    // OnInitBeforePopup, the platform's popup (which returns once the menu has closed), then
    // OnPopupClosed, also when the popup raises.
    void Popup(int32_t AX, int32_t AY);

    TNotifyEvent OnInitBeforePopup;
    TNotifyEvent OnPopupClosed;

    // Not owned; nil: none. The items' pictures are taken from it by index.
    const TListeImagesMenu* Images() const { return FImages; }
    void SetImages(const TListeImagesMenu* AImages) { FImages = AImages; }
    // Gives an item the picture of its index in the menu's list (none outside it).
    void AppliquerIcone(QAction* AItem) const;

    // Pictures that the menu's users make for its items; freed with the menu.
    TGraphic* AjouterBitmap(TGraphic ABitmap);

protected:
    virtual void DoPopupClosed();
    // Qt's modal popup at the screen point.
    virtual void ExecuterPopup(const QPoint& APoint);

private:
    const TListeImagesMenu* FImages = nullptr;
    std::vector<std::unique_ptr<TGraphic>> FBitmaps;
};

class TMenuContextuelItem
{
public:
    TMenuContextuelItem(QAction* AMenuItem, uint32_t AGroupe, uint32_t ARang, int32_t AImageInd, int32_t AImageEna,
                        const QString& ACaption);

    // FCaption when not empty, else the item's own.
    QString Caption() const;
    bool Visible() const;
    void SetVisible(bool AValeur);
    bool Enabled() const;
    void SetEnabled(bool AValeur);

    QPointer<QAction> FMenuItem;   // the screen's item, not owned
    uint32_t FGroupe;
    QString  FCaption;
    int32_t  FImageInd;
    int32_t  FImageEna;
    uint32_t FRang;
};

class TListeMenuContextuelItem
{
public:
    int32_t Count() const { return static_cast<int32_t>(FElements.size()); }
    TMenuContextuelItem* GetElements(int32_t AIndex) const { return FElements.at(static_cast<size_t>(AIndex)).get(); }
    TMenuContextuelItem* Ajouter(QAction* AMenuItem, uint32_t AGroupe, uint32_t ARang, const QString& ACaption,
                                 int32_t AImageInd, int32_t AImageEna);
    // Orders the elements (the list keeps them).
    void Trier(const std::function<bool(const TMenuContextuelItem*, const TMenuContextuelItem*)>& AAvant);

    const TListeImagesMenu* FImageList = nullptr;   // not owned

private:
    std::vector<std::unique_ptr<TMenuContextuelItem>> FElements;
};

class TMenuContextuel : public TObjetInterfacable
{
    VW_CLASS(TMenuContextuel, TObjetInterfacable)
public:
    using TSurAvantConstruction = TMethode<void(TMenuContextuel*)>;
    using TSurApresConstruction = TMethode<void(TVWPopupMenu*)>;

    explicit TMenuContextuel(TVWPopupMenu* APopupMenu);
    ~TMenuContextuel() override;

    // A rank of 0 stands for the number of elements already in the list.
    TMenuContextuelItem* Ajouter(QAction* AMenuItem, uint32_t AGroupe, uint32_t ARang);

    TVWPopupMenu* PopupMenu() const { return FPopupMenu; }
    TListeMenuContextuelItem& Elements() { return FElements; }

    // The menu's handler before each popup: rebuilds the menu from the elements.
    void Construire(QObject* ASender);

    TSurAvantConstruction SurAvantConstruction;
    TSurApresConstruction SurApresConstruction;

protected:
    virtual void CopierItem(QAction* ASource, QAction* ACible);
    virtual bool EstVisible(const QAction* AItem);
    // Owned by the popup menu by default.
    virtual QAction* CreerItem(QObject* AOwner, const QString& ANom);

private:
    void AjouterElement(TMenuContextuelItem* AElement);
    void AppliquerImage(TMenuContextuelItem* AElement, QAction* AItem);
    QMenu* CreerSousMenu(QAction* AItem);
    void ViderMenu();

    QPointer<TVWPopupMenu> FPopupMenu;
    TListeMenuContextuelItem FElements;
    std::vector<QPointer<QMenu>> FSousMenus;   // the sub-menus built, freed at the next build
};

// The debug listing of the menu's items: a table, empty text without items.
QString MenuVersHTML(const QMenu* APopupMenu);
QString ItemsVersHTML(const QList<QAction*>& AItems);

// An opaque picture of a menu check mark's size, the glyph on the menu colour.
TGraphic GlypheMenuVersBitmap(const TypeInfoChar& AGlyphe);
