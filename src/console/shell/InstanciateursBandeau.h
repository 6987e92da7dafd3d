#pragma once
// The band shown over a data server's pages until the data servers' own band exists: the entity's
// title over its state text; its Configuration menu's about action opens the console's about box.
#include "console/shell/InfosMenus.h"

class QWidget;
class TEntiteAdministrable;

class TInstanciateurFrameBandeauSimple : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFrameAdminServeur>
{
    VW_CLASS(TInstanciateurFrameBandeauSimple, TObjetInterfacable)
public:
    TInstanciateurFrameBandeauSimple() : inherited(true) {}
    QWidget* CreerFrameBandeau(QWidget* AOwner, QMenuBar* AMenuPrincipal, TEntiteAdministrable* AEntite,
                               TVWSkinData* ASkinData, TColor ACouleurFond, const QString& ANomLogoAssistance,
                               TGestionMenuConfiguration* AGestionMenuConfiguration, QList<TypeInfosMenus>& AInfosMenus,
                               RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance) override;
};

// The title and the state text of the band (nothing for another widget or no entity).
void MettreAJourBandeauSimple(QWidget* ABandeau, TEntiteAdministrable* AEntite);

// The state text of an entity: its server's state for an administered server, else empty.
QString TexteEtatEntite(TEntiteAdministrable* AEntite);
