#pragma once
// The smart search edit: a single-line edit that searches a list of strings while the user
// types and shows the best matches in a list under the edit, ignoring case and diacritics and,
// at the default depth, the order of the words. The matched characters are highlighted; a line
// is picked with the mouse or the keyboard. Every search is reported with all its ranked results,
// so an owner may use it as a search engine without the list.
//
// The list is a frameless window shown without activation that never takes the keyboard: the
// typing goes on in the edit while it is shown.
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/recherche/MoteurSmartSearch.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"

#include <QFontMetrics>
#include <QStyledItemDelegate>

class TVWSmartSearch;
class TVWListBoxForm;

using TUpdateValueEvent = TMethode<void(TVWSmartSearch*, const QString&)>;
using TDropDownChangeEvent =
    TMethode<void(TVWSmartSearch*, const QString& AItemString, TObject* AItemObject, QObject* APreviewer, int32_t& APreviewHeight)>;
using TAddNewEntryEvent = TMethode<void(TVWSmartSearch*, const QString& ANewEntry, bool& AAccepte)>;
using TDropDownDrawItemEvent =
    TMethode<void(TVWSmartSearch*, TCanvas& ACnvs, int32_t AItemIndex, const QString& AItemString, TObject* AItemObject,
                  const TRect& ATxtRect, TOwnerDrawState AState, TGraphic& AItemGraphic, TypeInfoChar& AOrnaFontInfo,
                  bool& ADefaultDrawing)>;
using TSearchDoneEvent = TMethode<void(TVWSmartSearch*, const QString& AText, const TSearchResults& ASearchResults)>;
using TKeyEventSmartSearch = TMethode<void(QObject*, int32_t& AKey, Qt::KeyboardModifiers AShift)>;

// The searched strings as a string list with objects.
class TListeSources
{
public:
    explicit TListeSources(TSourcesSmartSearch& ASources) : FSources(ASources) {}
    void BeginUpdate() { FSources.Normalisees.clear(); }
    void EndUpdate() { FSources.Normalisees.clear(); }
    void Clear();
    void AddObject(const QString& ATexte, TObject* AObjet);
    int32_t Count() const { return int32_t(FSources.Textes.size()); }
    const QString& Texte(int32_t AIndex) const { return FSources.Textes[AIndex]; }
    TObject* Objet(int32_t AIndex) const { return FSources.Objets[AIndex]; }

private:
    TSourcesSmartSearch& FSources;
};

// The lines' drawing.
class TDelegueSmartSearch : public QStyledItemDelegate
{
public:
    explicit TDelegueSmartSearch(TVWListBoxForm* AForm);
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

private:
    TVWListBoxForm* FForm;
};

// The list box of the drop-down: reports presses, releases and hovering to it.
class TListBoxSmartSearch : public TVWListBox
{
public:
    explicit TListBoxSmartSearch(TVWListBoxForm* AForm);
    bool SurvolInstalle = false;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;

private:
    TVWListBoxForm* FForm;
};

class TVWListBoxForm : public TVWSkinPanel
{
    VW_CLASS(TVWListBoxForm, TVWSkinPanel)
public:
    explicit TVWListBoxForm(TVWSmartSearch* ASmartSearch);
    ~TVWListBoxForm() override;

    TListBoxSmartSearch* ListBox() const { return FListBox; }
    TVWSkinPanel* Preview() const { return FPreview; }
    TSourcesSmartSearch& Sources() { return FSources; }
    TSearchResults& Results() { return FResults; }
    const QString& TexteRecherche() const { return FTexteRecherche; }
    TVWSmartSearch* SmartSearch() const { return FSmartSearch; }
    bool MouseDown() const { return FMouseDown; }
    void SetMouseDown(bool AValeur) { FMouseDown = AValeur; }
    int32_t PositionAjout() const { return FPositionAjout; }

    void Search(const QString& AText);
    void ShowList();
    void HideList();
    void PositionList();
    // The width of the widest line in APolice, in pixels.
    int32_t LargeurLignePlusLongue(const QFont& APolice) const;
    // The posted message that selects a line: AClavier 1 from the keyboard or the program, 0
    // from hovering; -2 empties the selection.
    void PosterSelection(int32_t AClavier, int32_t ALigne);
    void Selectionner(int32_t AClavier, int32_t ALigne);

    // The lines shown, their text and object.
    int32_t NombreLignes() const { return FListBox->count(); }
    QString TexteLigne(int32_t AIndex) const;
    TObject* ObjetLigne(int32_t AIndex) const;
    void ViderLignes();
    void AjouterLigne(const QString& ATexte, TObject* AObjet);
    // The characters of a line to highlight, as (first, last) pairs of 0-based positions.
    QList<QPair<int32_t, int32_t>> PlagesSurlignees(int32_t AIndex) const;

protected:
    bool event(QEvent* AEvent) override;

private:
    void FocusChange(QWidget* AAncien, QWidget* ANouveau);

    TListBoxSmartSearch* FListBox = nullptr;
    TVWSkinPanel* FPreview = nullptr;
    TSourcesSmartSearch FSources;
    TSearchResults FResults;
    QObject* FPreviewControl = nullptr;
    QString FTexteRecherche;
    TVWSmartSearch* FSmartSearch;
    int32_t FPositionAjout = -1;
    bool FMouseDown = false;
};

class TVWSmartSearch : public TVWEdit, public TAvecInterfaces<TComposantInterfacable, IAccesSmartSearch>
{
    VW_CLASS(TVWSmartSearch, TComposantInterfacable)
public:
    explicit TVWSmartSearch(QWidget* AOwner = nullptr);
    ~TVWSmartSearch() override;

    TUpdateValueEvent OnUpdateValueNeeded;
    TNotifyEvent OnItemSelected;
    TDropDownChangeEvent OnDropDownChange;
    TAddNewEntryEvent OnAddNewEntry;
    TDropDownDrawItemEvent OnDropDownDrawItem;
    TSearchDoneEvent OnSearchDone;
    // The keys the control leaves to the edit; the text's changes that are not its own.
    TKeyEventSmartSearch OnKeyDown;
    TNotifyEvent OnChange;
    // The edit's focus-lost event under the name the screens use.
    TNotifyEvent& OnKillFocus() { return OnPerteFocus; }

    const QString& SelectedText() const { return FSelectedText; }
    TObject* SelectedObject() const { return FSelectedObject; }

    int32_t DropDownItemHeight() const { return FDropDownItemHeight; }
    void SetDropDownItemHeight(int32_t AValeur) { FDropDownItemHeight = std::max(16, AValeur); }
    int32_t MaxResults() const { return FMaxResults; }
    void SetMaxResults(int32_t AValeur) { FMaxResults = AValeur; }
    bool AutosizeListWidth() const { return FAutosizeListWidth; }
    void SetAutosizeListWidth(bool AValeur);
    TypeSearchDepth SearchDepth() const { return FSearchDepth; }
    void SetSearchDepth(TypeSearchDepth AValeur) { FSearchDepth = AValeur; }
    bool AcceptDropDown() const { return FAcceptDropDown; }
    void SetAcceptDropDown(bool AValeur) { FAcceptDropDown = AValeur; }
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool AValeur) { FAutoComplete = AValeur; }
    bool ShowResetButton() const { return FShowResetButton; }
    void SetShowResetButton(bool AValeur);
    bool HighLightWords() const { return FHighLightWords; }
    void SetHighLightWords(bool AValeur) { FHighLightWords = AValeur; }
    int32_t MinSearchLength() const { return FMinSearchLength; }
    void SetMinSearchLength(int32_t AValeur) { FMinSearchLength = AValeur; }
    bool AlwaysShowButton() const { return FAlwaysShowButton; }
    void SetAlwaysShowButton(bool AValeur);
    bool AjoutPossible() const { return FAjoutPossible; }
    // When false a search computes and reports its results but leaves the lines as they are.
    bool FillDropDownList = true;
    // The list's lines show their hint and follow the mouse.
    bool ShowHint = false;

    TVWListBoxForm* DropDown() const { return FDropDown; }
    TListeSources GetItems();
    void SetTextSansRecherche(const QString& AText);
    bool DroppedDown() const;
    const QString& DernierTexteCherche() const { return FDernierTexte; }

    virtual void StartSearch() override;
    virtual void CloseDropDown(bool AValidate);

    // IAccesSmartSearch
    void BeginUpdate() override;
    void Clear() override;
    void EndUpdate() override;
    void AddItem(const QString& AText, TObject* AObject) override;

    bool BoutonVisible() const override;

    // What the posted messages run: the deferred search, a moved selection, the lost focus.
    void RechercheDifferee();
    void SelectionDeplacee(int32_t AValider, int32_t ALigne);
    void FocusPerdu();
    void ValidateSelection();
    // The drop-down's validation (Enter, a click).
    void ValidationDropDown();

    // The reset button: empties the search.
    void DoButtonDown() override;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    void Change();

    QString FSelectedText;
    TObject* FSelectedObject = nullptr;
    bool FEnChangement = false;
    int32_t FDropDownItemHeight = 16;
    int32_t FMaxResults = 8;
    bool FAutoComplete = false;
    bool FShowResetButton = false;
    bool FAcceptDropDown = true;
    bool FHighLightWords = true;
    int32_t FMinSearchLength = 2;
    bool FAlwaysShowButton = false;
    bool FAutosizeListWidth = true;
    bool FAjoutPossible = false;
    TVWListBoxForm* FDropDown = nullptr;
    TypeSearchDepth FSearchDepth = TypeSearchDepth::sdPosIndependant;
    QString FDernierTexte;
};
