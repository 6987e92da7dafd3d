#include "CommunProduits/Affichage/boutons/Action.h"

TAction::TAction(QObject* AOwner) : QAction(AOwner)
{
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

bool TAction::Update()
{
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

bool TAction::Execute()
{
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

void TActionList::Ajouter(TAction* AAction)
{
    if (AAction && !FActions.contains(AAction)) FActions.append(AAction);
}

void TActionList::MettreAJourActions()
{
    // a handler may free an action of the list: walk a copy, skip what has gone
    const QList<QPointer<TAction>> actions = FActions;
    for (const QPointer<TAction>& a : actions)
        if (a) a->Update();
}

bool TServiceMiseAJourActions::Executer()
{
    if (FListe) FListe->MettreAJourActions();
    return true;
}
