/*
 * Declares abstract contracts only, so the grid and its row source can work together without
 * knowing each other's class. Calls run both ways: the grid pulls articles, tree state and keys
 * from IInterfaceurListe, and the source reaches back through the handlers and the two managers
 * set on it. Two numberings cross this boundary and must not be mixed: an article number names a
 * record, a position names its place in the current sort order. Objects are passed as plain
 * pointers, so the signatures say nothing about who frees them.
 */
#pragma once
// The two faces between the grid and the sources of its rows: the row source the grid reads
// rows through (its sort index, its group rows, its keys), and the registry of drawn controls
// the grid offers to columns and row sources for the controls they place in cells.
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"
#include "core/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// Forward declarations are enough because these classes appear here only as pointers. Code that
// calls into a control must include its full definition.
class TIndexXi;
class TObject;
class TDrawControl;
class TDrawButton;
class TDrawCheckbox;
class TDrawRadioButton;
class TDrawToggleSwitch;
class TDrawImage;
class TDrawZoneRects;
class TCellButton;
class TCellGroupedButton;
class TCellComboBox;
class TCellZoneClick;
// The click handler of a control created through the registry.
using TNotifyEventControle = std::function<void(TDrawControl* Sender)>;

// Inheriting virtually from IInterface lets one class implement several of these interfaces and
// still hold a single IInterface base. Every creation method ends with the zone, which has no
// default, so each caller has to choose one.
struct IDrawControlManager : virtual IInterface
{
    VW_INTERFACE(IDrawControlManager, "{8A359B96-55B7-437C-A25D-4A513AE6C697}")
    virtual TCellButton* CreerBoutonCellule(const QString& ANom, const QString& ANomPng, const QString& AHint,
                                            TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone) = 0;
    // The handler receives its bool by reference and can therefore answer back to the control,
    // which the other click handlers here cannot do.
    virtual TCellGroupedButton* CreerBoutonsGroupes(const QString& ATexte,
                                                    std::function<void(TDrawControl*, int32_t, bool&)> AOnClick,
                                                    TypeDrawCtrlKind AZone) = 0;
    // The handler gets a number besides the sender, since one control stands for several clickable
    // rectangles.
    virtual TDrawZoneRects* CreerZonesRects(std::function<void(TDrawControl*, int32_t)> AOnClick,
                                            TypeDrawCtrlKind AZone) = 0;
    virtual TCellComboBox* CreerComboBox(const QString& ATexte, const QString& AHint,
                                         std::function<void(TDrawControl*, int32_t)> AOnClick,
                                         TypeDrawCtrlKind AZone) = 0;
    virtual TCellButton* CreerBoutonTroisPoints(const QString& ANom, const QString& AHint,
                                                TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone) = 0;
    // Width comes before height. Both are int32_t, as in the other glyph button methods, so
    // swapped arguments compile without a warning.
    virtual TCellButton* CreerBoutonGlyphe(const QString& ANom, TypeCodeChar ACodeChar, const QString& AHint,
                                           TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                           TypeDrawCtrlKind AZone) = 0;
    // Two codes of the same type follow each other, the second being the one for the low state;
    // the compiler cannot detect an exchange.
    virtual TCellButton* CreerBoutonGlyphes(const QString& ANom, TypeCodeChar ACodeChar, TypeCodeChar ACodeCharBas,
                                            const QString& AHint, TNotifyEventControle AOnClick, int32_t ALargeur,
                                            int32_t AHauteur, TypeDrawCtrlKind AZone) = 0;
    // Takes complete glyph descriptions where CreerBoutonGlyphes takes bare character codes, so
    // the caller decides on colour, style and ratio too.
    virtual TCellButton* CreerBoutonInfoChars(const QString& ANom, const TypeInfoChar& AGlyphe,
                                              const TypeInfoChar& AGlypheBas, const QString& AHint,
                                              TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                              TypeDrawCtrlKind AZone) = 0;
    virtual TCellButton* CreerBoutonInfoChar(const QString& ANom, const TypeInfoChar& AGlyphe, const QString& AHint,
                                             TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                             TypeDrawCtrlKind AZone) = 0;
    virtual TDrawCheckbox* CreerCheckbox(const QString& ANom, const QString& ACaption, const QString& AHint,
                                         TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone) = 0;
    // The group number comes after the three texts and before the handler, unlike in
    // CreerCheckbox, whose arguments are otherwise the same.
    virtual TDrawRadioButton* CreerRadioButton(const QString& ANom, const QString& ACaption, const QString& AHint,
                                               int32_t AGroupe, TNotifyEventControle AOnClick,
                                               TypeDrawCtrlKind AZone) = 0;
    virtual TDrawToggleSwitch* CreerToggleSwitch(const QString& ANom, const QString& ATexteOui,
                                                 const QString& ATexteNon, const QString& AHint,
                                                 TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone) = 0;
    // Images take no click handler, here or in the glyph form below; CreerZoneClic is the method
    // that takes one without any caption or picture.
    virtual TDrawImage* CreerImage(const QString& ANom, const QString& ANomPng, const QString& AHint,
                                   TypeDrawCtrlKind AZone) = 0;
    // Only a height is asked for, whereas the glyph buttons take a width as well.
    virtual TDrawImage* CreerImageGlyphe(const QString& ANom, const TypeInfoChar& AGlyphe, const QString& AHint,
                                         int32_t AHauteur, TypeDrawCtrlKind AZone) = 0;
    virtual TCellZoneClick* CreerZoneClic(const QString& ANom, const QString& AHint, TNotifyEventControle AOnClick,
                                          TypeDrawCtrlKind AZone) = 0;
    virtual void ViderControles() = 0;
    virtual void RetirerControle(TDrawControl* AControle) = 0;
    virtual void RetirerControlesDeClasse(TClass AClasse) = 0;
};

// The selection of a list asked and given by record keys: the row source turns keys into
// positions and back (a key is the first key field's value, a composite key all of them).
// Implemented by the grid, which registers it with its row source.
struct ISelectionManager : virtual IInterface
{
    VW_INTERFACE(ISelectionManager, "{CAC4B518-36F7-48FC-B68A-21024486FC25}")
    virtual void SelectionnerParCle(uint32_t AValeur) = 0;
    // The same type carries another meaning in the next method. Here {7, 12} names two records,
    // with keys 7 and 12; in SelectionnerParCleComposee it names one record whose two key fields
    // hold 7 and 12.
    virtual void SelectionnerParCles(const QList<uint32_t>& AValeurs) = 0;
    virtual void SelectionnerParCleComposee(const QList<uint32_t>& ACle) = 0;
    virtual void SelectionnerParClesComposees(const QList<QList<uint32_t>>& ACles) = 0;
    // Of the lowest selected row; 0 (empty) when none is selected.
    virtual uint32_t GetCleSelection() = 0;
    // Returns one value for each record, while GetCleComposeeSelection returns the several fields
    // of one record in the same type.
    virtual QList<uint32_t> GetClesSelection() = 0;
    virtual QList<uint32_t> GetCleComposeeSelection() = 0;
    virtual QList<QList<uint32_t>> GetClesComposeesSelection() = 0;
    // Works as a pair with RestaurerSelection. Neither takes or returns anything, so the
    // implementation holds the remembered keys between the two calls, and this one has to come
    // first.
    virtual void MemoriserSelectionParCles() = 0;
    virtual void RestaurerSelection() = 0;
};

// The row source of a list. Article numbers from 1 (0: none); positions from 1 in the sort
// index. Handlers: the change handler gets the articles and a genre (0 created, 1 modified,
// 2 deleted, 3 emptied).
using TSurModificationInterfaceur = std::function<void(const QList<uint32_t>& ANumeros, uint8_t AGenre)>;
using TSurLiberationInterfaceur = std::function<void(TObject* Sender)>;
using TSurChangementColonnes = std::function<void(const QStringList& ANoms)>;
using TSensTri = std::array<int8_t, 2>;

struct IInterfaceurListe : virtual IInterface
{
    // Article numbers are uint32_t and positions int32_t throughout, which helps to tell them
    // apart. If article 5 sorts first, its position is 1.
    VW_INTERFACE(IInterfaceurListe, "{8BD3F39C-2CE9-4328-ACB5-D2FEF0A30E02}")
    virtual TSensTri GetSensTri() = 0;
    virtual void SetSensTri(const TSensTri& ASens) = 0;
    virtual bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) = 0;
    // The flag and the list are non-const references, so the callee can report through them as
    // well as through the returned bool.
    virtual bool Deployer(uint32_t ANumero, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros) = 0;
    // The first list is read-only input. The last one can be changed by the callee, so a caller
    // must not pass a list it needs unaltered.
    virtual bool DeployerNumeros(const QList<uint32_t>& ANumeros, bool ADeployer, bool& AFlag,
                                 QList<uint32_t>& ASelection) = 0;
    virtual bool ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros) = 0;
    virtual bool EstToutDeploye() = 0;
    // Two bools stand side by side, direct children first and sorting second; exchanged, they
    // still compile.
    virtual QList<uint32_t> GetListeFils(uint32_t ANumeroPere, bool AFilsDirects, bool ATrier) = 0;
    virtual uint32_t GetNumeroParent(uint32_t ANumero) = 0;
    virtual bool AFilsDeNumero(uint32_t ANumero) = 0;
    virtual bool ArticleExiste(uint32_t ANumero) = 0;
    // The grid cannot turn a row into an article while there is no sort index, even when articles
    // exist.
    virtual TIndexXi* GetIndexTri() = 0;
    virtual void SetIndexTri(TIndexXi* AIndex) = 0;
    virtual bool GetAffichageArbre() = 0;
    virtual void SetAffichageArbre(bool AValeur) = 0;
    virtual TSurModificationInterfaceur GetSurModification() = 0;
    // The slot carries a single handler, not a list. Code that must keep an earlier one reads it
    // with the getter first and calls it from its own.
    virtual void SetSurModification(TSurModificationInterfaceur AHandler) = 0;
    virtual TSurLiberationInterfaceur GetSurLiberation() = 0;
    virtual void SetSurLiberation(TSurLiberationInterfaceur AHandler) = 0;
    virtual TSurChangementColonnes GetSurChangementColonnes() = 0;
    virtual void SetSurChangementColonnes(TSurChangementColonnes AHandler) = 0;
    virtual IDrawControlManager* GetDrawControlManager() = 0;
    virtual void SetDrawControlManager(IDrawControlManager* AManager) = 0;
    virtual ISelectionManager* GetSelectionManager() = 0;
    // Gives the source a way to act on the selection in terms of keys, which it alone can convert
    // to positions with the methods below.
    virtual void SetSelectionManager(ISelectionManager* AManager) = 0;
    virtual bool AvecCles() = 0;
    virtual int32_t PositionDeCle(uint32_t AValeur) = 0;
    virtual QList<int32_t> PositionsDeCles(const QList<uint32_t>& AValeurs) = 0;
    // The list is one key with its fields in order, not several keys; PositionsDeClesComposees
    // takes a list of such lists.
    virtual int32_t PositionDeCleComposee(const QList<uint32_t>& ACle) = 0;
    virtual QList<int32_t> PositionsDeClesComposees(const QList<QList<uint32_t>>& ACles) = 0;
    virtual uint32_t CleDePosition(int32_t APosition) = 0;
    virtual QList<uint32_t> ClesDePositions(const QList<int32_t>& APositions) = 0;
    virtual QList<uint32_t> CleComposeeDePosition(int32_t APosition) = 0;
    virtual QList<QList<uint32_t>> ClesComposeesDePositions(const QList<int32_t>& APositions) = 0;
};
