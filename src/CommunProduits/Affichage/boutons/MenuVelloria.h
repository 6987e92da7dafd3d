#pragma once
// The developers' internal menu: a few given actions and, when the deployment environment of the
// application can be chosen, the three actions that switch it. Shown only when the product
// option does not ask for the machine-wide switch, or that switch says so.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/boutons/StructureMenu.h"
#include "application/identite/InformationApplication.h"
#include <QList>
#include <QString>

class QMenu;

// An action of the internal menu; the item it is put on owns it.
class TActionMenuVelloria : public TAction
{
public:
    explicit TActionMenuVelloria(const QString& ACaption, QObject* AOwner = nullptr);
};

// Selects one deployment environment; ticked while it is the current one.
class TActionMenuVelloriaEnvironnement : public TActionMenuVelloria
{
public:
    TActionMenuVelloriaEnvironnement(uint8_t AEnvironnement, IInformationApplication* AInformationApplication,
                                     QObject* AOwner = nullptr);
    bool Update() override;
    bool Execute() override;

private:
    uint8_t FEnvironnement;
    RefPtr<IInformationApplication> FInformationApplication;
};

// An item that owns its action: freeing the item frees the action.
class TMenuItemVelloria : public TItemMenuAction
{
public:
    TMenuItemVelloria(TActionMenuVelloria* AAction, QObject* AOwner);
    ~TMenuItemVelloria() override;
};

class TMenuVelloria
{
public:
    // Where the machine-wide switch lies (a deployment setting); the value "1" shows the menu.
    static void DefinirValeurRegistre(const QString& ACle, const QString& ANomValeur);
    static QString CleRegistre();
    static QString NomValeurRegistre();

    static bool EstVisible();
    static void AjouterSeparateur(QMenu* AMenuVelloria);
    static void AjouterMenuAction(QMenu* AMenuVelloria, TActionMenuVelloria* AAction);
    // False, and nothing added, when the menu is not to be shown.
    static bool Configurer(QMenu* AMenuVelloria, IInformationApplication* AInformationApplication,
                           const QList<TActionMenuVelloria*>& AActions);
};
