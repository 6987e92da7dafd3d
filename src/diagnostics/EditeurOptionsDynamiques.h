#pragma once
// The options editor as the process's editor of a server's dynamic options, which the console
// registers at start-up.
#include "core/ObjetInterfacable.h"
#include "servers/OptionsDynamiques.h"

class TApplicationVelloria;

class TEditeurOptionsDynamiquesVelloria : public TAvecInterfaces<TObjetInterfacable, IEditeurOptionsDynamiques>
{
    VW_CLASS(TEditeurOptionsDynamiquesVelloria, TObjetInterfacable)
public:
    TEditeurOptionsDynamiquesVelloria();
    // Modal, names only (the server applies them): the sets stay the caller's.
    bool EditerOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, const QString& ATitre,
                                 QStringList& AOptionsASauvegarder, QStringList& AFichiersOptionsASupprimer) override;
};

// Registers the editor as the process's IEditeurOptionsDynamiques with the application object,
// before it runs (main.cpp).
void EnregistrerEditeurOptionsDynamiques(TApplicationVelloria* AApplication);
