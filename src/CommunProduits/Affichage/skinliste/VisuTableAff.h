#pragma once
// The developers' display-table window of a list: the records behind the list, one of which the
// user may pick to have it selected in the list. The developer tools register its maker; the
// list panel only opens, tells and closes it.
#include "CommunProduits/Affichage/listsupport/InterfaceurListe.h"
#include "core/Interface.h"
#include "core/ObjetInterfacable.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class TVWSkinData;
class TVWCustomSkinListe;

// Told by the window when the user picks a record there.
struct IHandlerEventFicheVisuTableAff : virtual IInterface
{
    VW_INTERFACE(IHandlerEventFicheVisuTableAff, "{7D2C4E91-5A3B-4F60-8C17-2E9B0D6A4F38}")
    // True when the list selected the record's row.
    virtual bool ArticleChoisi(uint32_t ANumero) = 0;
};

struct IFicheVisuTableAff : virtual IInterface
{
    VW_INTERFACE(IFicheVisuTableAff, "{A4E81C27-3D95-4B0F-9A62-71C5E8B3D046}")
    // The window itself: the panel hides it, watches it being hidden and releases it.
    virtual QWidget* Fiche() = 0;
    // The record of the list's current selection (0: none).
    virtual void SelectionCourante(uint32_t ANumero) = 0;
};

struct IInstanciateurVisuTableAff : virtual IInterface
{
    VW_INTERFACE(IInstanciateurVisuTableAff, "{5F03B6D8-94A2-4C7E-B1D5-08E3A7C9F264}")
    // The window for APanneau, its top-left corner at the screen point AEcran.
    virtual RefPtr<IFicheVisuTableAff> CreerFicheVisuTableAff(QWidget* APanneau, QPoint AEcran,
                                                              IInterfaceurListe* ASource,
                                                              IHandlerEventFicheVisuTableAff* AHandler,
                                                              TVWSkinData* ASkinData, bool AOption) = 0;
};

// The panel's side of the window: a record picked there is selected in the list.
class THandlerEventFicheVisuTableAff : public TAvecInterfaces<TObjetInterfacable, IHandlerEventFicheVisuTableAff>
{
    VW_CLASS(THandlerEventFicheVisuTableAff, TObjetInterfacable)
public:
    explicit THandlerEventFicheVisuTableAff(TVWCustomSkinListe* APanneau);
    bool ArticleChoisi(uint32_t ANumero) override;

private:
    QPointer<QWidget> FPanneau;   // the panel, not owned: it may go while the window lives
};
