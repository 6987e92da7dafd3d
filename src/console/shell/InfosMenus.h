#pragma once
// What a band adds to the main window: the menus of its actions, described under a chain of
// parent items, and the factory interface by which an entity's band is made.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"

#include <QList>
#include <QString>
#include <cstdint>

class QMenuBar;
class QWidget;
class TAction;
class TEntiteAdministrable;
class TGestionMenuConfiguration;
class TVWSkinData;
struct IFournisseurActionsAssistance;

// The property of a menu's action that holds its group: items are sorted by it, and a band's
// action may set it before the band hands it over.
inline constexpr char ProprieteGroupeMenu[] = "vwGroupIndex";

struct TypeInfosMenuPere
{
    QString Caption;
    bool Break = false;   // a separator before the item
    int32_t GroupIndex = 0;
};

// OFM_Elevation: the action needs administrator rights (no picture on this platform).
VW_ENUM(TypeOptionFabricationMenus, uint8_t, OFM_Break, OFM_Elevation);
using TypeOptionsFabricationMenus = EnumSet<TypeOptionFabricationMenus>;

struct TypeAction
{
    TAction* Action = nullptr;
    TypeOptionsFabricationMenus Options;
};

struct TypeInfosMenus
{
    // From the top level down; empty: the actions go into the main menu's top level.
    QList<TypeInfosMenuPere> MenusPeres;
    QList<TypeAction> Actions;
};

// The parent arrays share one length, and the action arrays another: a mismatch raises.
void ConstruireInfosMenus(TypeInfosMenus& AInfos, const QList<QString>& ACaptions, const QList<bool>& ABreaks,
                          const QList<int32_t>& AGroupIndex, const QList<TAction*>& AActions,
                          const QList<TypeOptionsFabricationMenus>& AOptions);

// The band factory of an administered entity; the caller owns and places the band.
struct IInstanciateurFrameAdminServeur : virtual IInterface
{
    VW_INTERFACE(IInstanciateurFrameAdminServeur, "{1B9F5E7F-DCD6-4EB0-B831-CA4DB276641A}")
    virtual QWidget* CreerFrameBandeau(QWidget* AOwner, QMenuBar* AMenuPrincipal, TEntiteAdministrable* AEntite,
                                       TVWSkinData* ASkinData, TColor ACouleurFond, const QString& ANomLogoAssistance,
                                       TGestionMenuConfiguration* AGestionMenuConfiguration,
                                       QList<TypeInfosMenus>& AInfosMenus,
                                       RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance) = 0;
};
