#pragma once
// The column objects of the grid: a column bound to its grid, its default width from its
// content rules, its title cell with up to three small title buttons, and its statistics
// descriptors; the three tables the grid keeps them in; and the small drawn controls the
// grid places in cells (the cell button and its relatives).
#include "CommunProduits/Affichage/listsupport/AbstractInfoColonneBase.h"
#include "CommunProduits/Affichage/listsupport/DrawZoneRects.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"

#include <QList>
#include <QString>
#include <functional>

class TVelloriaListe;
class TVWPopupMenu;

// A column of a grid. The three title buttons are made by the grid's control registry; the
// column only refers to them.
class TAbstractInfoColonne : public TAbstractInfoColonneBase
{
public:
    using TAbstractInfoColonneBase::TAbstractInfoColonneBase;

    void Initialiser() override;
    TCanvas* GetCanvasExport() override;
    // Fixed also takes the column off the grid's displayed columns and forbids it.
    void SetFixed(bool AValue) override;
    int32_t GetLargeurDefaultAuDPI() override;
    bool EstAvantNiveauCumul(int32_t ACol, const TypeInfoCumul& AInfosCumul) override;
    bool EstColonneNiveauCumul(int32_t ACol, const TypeInfoCumul& AInfosCumul) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerFixedRightColTitre(int32_t ACol, int32_t ARow, const TRect& ATitleRect,
                                    TListOkTDrawState AState) override;

    void DeclarerBtnTitreAction(const TypeInfoChar& AInfo, const QString& AHint,
                                std::function<void(TDrawControl*)> AOnClick, const QString& ATexte);
    void DeclarerBtnTitreParametre(const QString& AHint, std::function<void(TDrawControl*)> AOnClick);
    void DeclarerBtnTitrePopup(TVWPopupMenu* APopupMenu, const QString& AHint,
                               std::function<void(TDrawControl*)> AOnClick);
    void LibererInfosStat() { FStatInfosCell.clear(); }
    bool GetLargeurChaineTypeCol(int32_t& AWidth);

    // Draws a title with its buttons: the settings button at the right, the pop-up and action
    // buttons left of the text, never left of the cell.
    void DessinerTitreAvecBoutons(const TRect& ARect, const QString& ATitreLong, const QString& ATitreCourt,
                                  TDrawButton* APopup, TDrawButton* AAction, TDrawButton* AParametre, bool AGroupe);

    TDrawButton* BtnTitlePopupMenu() const { return FBtnTitlePopupMenu; }
    TDrawButton* BtnTitleParametre() const { return FBtnTitleParametre; }
    TDrawButton* BtnTitleAction() const { return FBtnTitleAction; }
    TVelloriaListe* Liste() const { return OKTStringList; }
    // The grid the column belongs to; set when the grid takes the column.
    void SetListe(TVelloriaListe* AListe) { OKTStringList = AListe; }

protected:
    TDrawButton*    FBtnTitlePopupMenu = nullptr;   // owned by the grid's registry
    TDrawButton*    FBtnTitleParametre = nullptr;
    TDrawButton*    FBtnTitleAction = nullptr;
    TVelloriaListe* OKTStringList = nullptr;

private:
    int32_t MesureTexte(TCanvas& ACanvas, const QString& ATexte, int32_t APPI) const;
};

// The plain column screens create by name.
class TInfoColonne : public TAbstractInfoColonne
{
public:
    // Both titles empty; ALargeur is the width and the default width at 96 DPI.
    TInfoColonne(const QString& ANom, int32_t ALargeur, const QString& ADefaultHintCelluleTitre);
    static TInfoColonne* CreateNom(const QString& ANom, int32_t ALargeur, const QString& ADefaultHintCelluleTitre)
    {
        return new TInfoColonne(ANom, ALargeur, ADefaultHintCelluleTitre);
    }
};

// A list of columns, owning them or not.
class TTableInfoColonne
{
public:
    explicit TTableInfoColonne(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}
    TTableInfoColonne(const TTableInfoColonne&) = delete;
    TTableInfoColonne& operator=(const TTableInfoColonne&) = delete;
    ~TTableInfoColonne() { Clear(); }

    int32_t Count() const { return int32_t(FItems.size()); }
    TAbstractInfoColonne* operator[](int32_t I) const { return FItems[I]; }
    TAbstractInfoColonne* Items(int32_t I) const { return I >= 0 && I < Count() ? FItems[I] : nullptr; }
    int32_t Add(TAbstractInfoColonne* AColonne);
    void Insert(int32_t AIndex, TAbstractInfoColonne* AColonne) { FItems.insert(AIndex, AColonne); }
    // Takes the column out of the list (never frees it); its former position, -1 when absent.
    int32_t Extract(TAbstractInfoColonne* AColonne);
    int32_t IndexOf(const TAbstractInfoColonne* AColonne) const;
    void Clear();
    // The first column whose Nom is ANom (case-sensitive), nil when none.
    TAbstractInfoColonne* GetByNom(const QString& ANom) const;
    const QList<TAbstractInfoColonne*>& Liste() const { return FItems; }

private:
    QList<TAbstractInfoColonne*> FItems;
    bool FOwnsObjects;
};

// In creation order: column number N is the item at N - 1.
class TTableInfoColonneOrdreCreation : public TTableInfoColonne
{
public:
    TTableInfoColonneOrdreCreation() : TTableInfoColonne(true) {}
    TAbstractInfoColonne* GetByNumero(int32_t ANumero) const { return Items(ANumero - 1); }
};

// In display order: the first column with that Numero.
class TTableInfoColonneOrdonnee : public TTableInfoColonne
{
public:
    TTableInfoColonneOrdonnee() : TTableInfoColonne(false) {}
    TAbstractInfoColonne* GetByNumero(int32_t ANumero) const;
};

// The button of a cell: its menu, when it is a pop-up menu of the program, opens at the point.
class TCellButton : public TDrawButton
{
    VW_CLASS(TCellButton, TDrawButton)
public:
    using inherited::inherited;
    void AfficherPopup(int32_t AX, int32_t AY) override;
};

class THtmlDebugButton : public TCellButton
{
    VW_CLASS(THtmlDebugButton, TCellButton)
public:
    using inherited::inherited;
    THtmlDocument* Document = nullptr;   // the cell's, not owned
};

class TCellGroupedButton : public TDrawGroupButtons
{
    VW_CLASS(TCellGroupedButton, TDrawGroupButtons)
public:
    using inherited::inherited;
};

class TCellComboBox : public TDrawCombobox
{
    VW_CLASS(TCellComboBox, TDrawCombobox)
public:
    using inherited::inherited;
};

class TCellZoneClick : public TTransparentZoneClick
{
    VW_CLASS(TCellZoneClick, TTransparentZoneClick)
public:
    using inherited::inherited;
};
