#pragma once
// The actions of menus built from several contributions: a Qt action with the two events the
// screens write their handlers for. OnExecute runs when the action is triggered; OnUpdate is
// asked, on idle, to bring the action's visibility and enabled state up to date. A list of
// actions updates them all and carries the picture list that menus showing them take.
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "core/Methode.h"
#include "core/execution/ServicesApplication.h"

#include <QAction>
#include <QList>
#include <QPointer>

class TAction : public QAction
{
public:
    explicit TAction(QObject* AOwner = nullptr);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Runs OnUpdate; false when the action has none.
    virtual bool Update();
    // OnExecute; false when the action has none.
    virtual bool Execute();
};

// The actions of a module, in order; not owned (the module owns them as their Qt parent).
class TActionList
{
public:
    void Ajouter(TAction* AAction);
    const QList<QPointer<TAction>>& Actions() const { return FActions; }
    // Updates every action still alive, in order.
    void MettreAJourActions();

    const TListeImagesMenu* Images() const { return FImages; }
    void SetImages(const TListeImagesMenu* AImages) { FImages = AImages; }

private:
    QList<QPointer<TAction>> FActions;
    const TListeImagesMenu* FImages = nullptr;
};

// The idle service that updates a list's actions, as the platform does between two messages.
class TServiceMiseAJourActions : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceMiseAJourActions, TServiceVelloriaNonReentrant)
public:
    explicit TServiceMiseAJourActions(TActionList* AListe) : inherited(true), FListe(AListe) {}
    // The list goes with its owner: the owner detaches it first.
    void Detacher() { FListe = nullptr; }
    bool Executer() override;

private:
    TActionList* FListe;
};
