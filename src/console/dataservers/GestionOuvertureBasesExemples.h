#pragma once
// The sample bases installed with the product, described by "ExConfig.ini": those really
// present, one chosen when there are several, handed to the caller's opener. And the menus of
// the recently opened bases that the data server keeps, rebuilt from its list.
#include "database/base/InterfacesSessionsBase.h"
#include "sessions/types/TypesDomaine.h"

#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;

struct IGestionOuvertureFichierBaseExemple : virtual IInterface
{
    VW_INTERFACE(IGestionOuvertureFichierBaseExemple, "{A41C7E93-26D8-4B0F-9E5A-83F2D61C0B74}")
    virtual void OuvrirBaseExemple(const TypeBaseExemple& ABaseExemple) = 0;
};

class TGestionOuvertureBasesExemples
{
public:
    // The first "ExConfig.ini" of that folder or, depth first, of its sub-folders; empty when none.
    static QString TrouverExConfig(const QString& ADossier);
    // The sample bases of that file whose file exists, in the order of its sections.
    static QList<TypeBaseExemple> ListerBasesExemples(const QString& AExConfig);
    // From the executable's folder (ADossier empty) or the given one.
    static void Ouvrir(IGestionOuvertureFichierBaseExemple* AGestionOuverture, const QString& ADossier = QString());
};

VW_ENUM(TypeOptionMenuDernieresBasesOuvertes, uint8_t, ODB_SansVerifierExistanceFichier);
using TypeOptionsMenuDernieresBasesOuvertes = EnumSet<TypeOptionMenuDernieresBasesOuvertes>;

// Whether a base's file exists where the server would open it, and its modification date
// (0 unknown). A remote server's paths are asked of the server, never of this machine.
using TVerificationFichierBase = std::function<bool(const QString& AChemin, TDateTime& ADate)>;
// This machine's files.
bool VerifierFichierBaseLocal(const QString& AChemin, TDateTime& ADate);

class TGestionMenuDernieresBasesOuvertes
{
public:
    TGestionMenuDernieresBasesOuvertes(IGestionDernieresBasesOuvertes* AGestionDBO, const QList<QMenu*>& AMenusReouvrir,
                                       const QList<QMenu*>& AMenusContextuels, TypeOptionsMenuDernieresBasesOuvertes AOptions,
                                       std::function<void(QAction*)> ANotifyReouvrir, TVerificationFichierBase AVerification);

    void ActualiserMenus();
    // The base of a clicked entry; empty outside the list.
    QString GetBaseDuMenuReouvrir(QAction* AMenu) const;
    // The settings entry's click: the number-of-bases dialog.
    void ParametrerNombreBases();

private:
    RefPtr<IGestionDernieresBasesOuvertes> FGestionDernieresBasesOuvertes;
    TypeOptionsMenuDernieresBasesOuvertes FOptionsDernieresBasesOuvertes;
    QList<QMenu*> FMenusReouvrir;
    QList<QMenu*> FMenusContextuels;
    std::function<void(QAction*)> FOnClickReouvrir;
    TVerificationFichierBase FVerification;
};
