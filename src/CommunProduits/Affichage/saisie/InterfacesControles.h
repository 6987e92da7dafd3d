#pragma once
// The small interfaces through which other subsystems reach controls and services that they do
// not link: each is implemented elsewhere (the skinned form, the smart-search edit, the panel
// edit, the resource-described dialogs, the calendars, the command buttons, the in-place
// editors). Methods are in the order of their published declaration.
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/saisie/TypesCalendrier.h"
#include "core/Interface.h"
#include "core/Methode.h"
#include "core/TempsUtc.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <qnamespace.h>

class QObject;
class QWidget;
class TObject;

struct IVWForm : virtual IInterface
{
    VW_INTERFACE(IVWForm, "{03E9A891-8013-42E0-913E-59E69AA3D2CE}")
    // The forced close: the form closes without asking (set by the closing of every window).
    virtual void SetFermetureForcee(bool AValeur) = 0;
    virtual bool GetFermetureForcee() = 0;
    // Shown modally.
    virtual bool EstModale() = 0;
};

struct IAccesSmartSearch : virtual IInterface
{
    VW_INTERFACE(IAccesSmartSearch, "{631A5D0C-99B4-4BAD-A32A-D970F1812098}")
    // An update of the searched strings, their emptying and a new string with its object: each
    // makes the next search normalise the strings again.
    virtual void BeginUpdate() = 0;
    virtual void Clear() = 0;
    virtual void EndUpdate() = 0;
    virtual void AddItem(const QString& AText, TObject* AObject) = 0;
    // Searches again, later, with the text of that moment.
    virtual void StartSearch() = 0;
};

struct IControleFacadeEdition : virtual IInterface
{
    VW_INTERFACE(IControleFacadeEdition, "{331FC059-5A73-43ED-A37E-DB928F064646}")
    // The rectangle of the text, over which the in-place editors open.
    virtual TRect GetRectTexte() = 0;
};

struct IMonsieurFiche : virtual IInterface
{
    VW_INTERFACE(IMonsieurFiche, "{DA2A1438-2E27-402D-9781-EA0A61FE00FE}")
    // Shows the help dialog of the identifier and answers its modal result; 0 for an empty
    // identifier, a description that builds no dialog, or any error (swallowed).
    virtual int32_t Afficher(const QString& AIdentifiant) = 0;
    // The help page's "titre"; raises EResNotFound for an identifier without description.
    virtual QString GetTitre(const QString& AIdentifiant) = 0;
    // The same two: the ones the program's callers use.
    virtual int32_t AfficherFiche(const QString& AIdentifiant) = 0;
    virtual QString GetTitreFiche(const QString& AIdentifiant) = 0;
};

// The help service registered in the process-wide extensions dictionary; false and nil when none.
bool TryGetMonsieurFiche(RefPtr<IMonsieurFiche>& AService);

// The rich edit's OLE callback: the arguments are the platform's structures, opaque here.
struct IRichEditOleCallback : virtual IInterface
{
    VW_INTERFACE(IRichEditOleCallback, "{00020D03-0000-0000-C000-000000000046}")
    virtual HRESULT GetNewStorage(void** AStockage) = 0;
    virtual HRESULT GetInPlaceContext(void** ACadre, void** ADocument, void* AInfoCadre) = 0;
    virtual HRESULT ShowContainerUI(bool AAfficher) = 0;
    virtual HRESULT QueryInsertObject(void* AClsid, void* AStockage, int32_t APosition) = 0;
    virtual HRESULT DeleteObject(void* AObjet) = 0;
    virtual HRESULT QueryAcceptData(void* ADonnees, uint16_t* AFormat, uint32_t AOperation, bool AReel,
                                    void* AMetaFichier) = 0;
    virtual HRESULT ContextSensitiveHelp(bool AEntrer) = 0;
    virtual HRESULT GetClipboardData(void* APlage, uint32_t AOperation, void** ADonnees) = 0;
    virtual HRESULT GetDragDropEffect(bool AGlisser, uint32_t AEtatTouches, uint32_t* AEffet) = 0;
    virtual HRESULT GetContextMenu(uint16_t AType, void* AObjet, void* APlage, void** AMenu) = 0;
};

struct IGestionCalendrier : virtual IInterface
{
    VW_INTERFACE(IGestionCalendrier, "{8ED1C7BE-EA83-47CD-B60F-952B7C235967}")
    // The day (integer part) becomes forbidden; true when it was not.
    virtual bool InterdireDate(TDateTime ADate) = 0;
    // Every day from the first while not after the last; the answer of the last addition (false
    // when none was made).
    virtual bool InterdirePeriode(TDateTime APremier, TDateTime ADernier) = 0;
    virtual void InterdireDates(const QList<TDateTime>& ADates) = 0;
    virtual void SetDateMin(TDateTime ADate) = 0;
    virtual void SetDateMax(TDateTime ADate) = 0;
    virtual void SetModeAffichageMois(TypeModeAffichageMois AMode) = 0;
    // 0 (Sunday) to 6; other values are ignored.
    virtual void InterdireJour(int32_t AJour) = 0;
};

// Nothing in the console implements it: the calendar only calls it.
struct IPersonnalisationCalendrier : virtual IInterface
{
    VW_INTERFACE(IPersonnalisationCalendrier, "{1FA92DA2-BDFF-4448-9CE2-A1A3DE819E3C}")
    virtual void Initialiser(IGestionCalendrier* ACalendrier) = 0;
    // The first and last dates shown; the emptied dictionary to fill with the days to mark.
    virtual void MarquerDates(TDateTime APremiere, TDateTime ADerniere, TypeDatesMarquees& ADates,
                              const TypeStyleDateMarquees& AStyleDefaut) = 0;
    virtual void GetParametres(double& AFacteurLargeur, bool& AEncadrerJours, bool& AGriserPasses) = 0;
};

using TNotifyEventAction = TMethode<void(QObject*)>;

struct IActionCmd : virtual IInterface
{
    VW_INTERFACE(IActionCmd, "{0B0893A5-B718-4E91-983F-B18492B4D209}")
    virtual void SetEnabled(bool AValeur) = 0;
    virtual void SetVisible(bool AValeur) = 0;
    virtual void SetOnClick(TNotifyEventAction AEvenement) = 0;
    virtual void SetHint(const QString& AHint) = 0;
    virtual void SetShowHint(bool AValeur) = 0;
    virtual void SetSurDestruction(TNotifyEventAction AEvenement) = 0;
    virtual void DebutAction() = 0;
    virtual void FinAction() = 0;
    // The control's rectangle on the screen, and the point under its bottom-left corner.
    virtual TRect RectEcran() = 0;
    virtual TPoint PointSousCoinBasGauche() = 0;
};

// Nothing in the console implements it.
struct IFournisseurOptionsFicheImpression : virtual IInterface
{
    VW_INTERFACE(IFournisseurOptionsFicheImpression, "{0F68961B-8E7E-4CE8-A980-FC72875DD763}")
    virtual QString GetOptionsFicheImpression() = 0;
};

// What a caller of the column chooser adds to its window (nothing in the console implements it).
struct IDecorateurChoixColonne : virtual IInterface
{
    VW_INTERFACE(IDecorateurChoixColonne, "{9898C731-FA1F-41B7-B9BF-5D61AE467E77}")
    // The control the chooser shows on its form, placed by its alignment (bottom or top).
    virtual QWidget* GetControle() = 0;
    // Whether the decorator wants the displayed names after each change.
    virtual bool AvecColonnesAffichees() = 0;
    // The displayed names in displayed order and the number of group levels.
    virtual void ColonnesAfficheesModifiees(const QStringList& ANoms, int32_t ANombreCumuls) = 0;
};

// The control of an in-place input, as the input state sees it.
struct IControleDynamiqueSaisie : virtual IInterface
{
    VW_INTERFACE(IControleDynamiqueSaisie, "{58366D2B-98DB-4F02-993B-22A3F5383FA0}")
    virtual bool EstEnSaisie() = 0;
    // The edited control's window: a click inside it or its children belongs to the input.
    virtual QWidget* GetHandle() = 0;
    virtual QString GetTexte() = 0;
};

// The editors' key handling: AKey (a Qt::Key) may be changed, 0 swallows the key.
using TypeProcKeyOverride = std::function<void(int32_t& AKey, Qt::KeyboardModifiers AShift)>;
