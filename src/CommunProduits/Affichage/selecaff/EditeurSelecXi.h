#pragma once
// The line editor of a selection content over a record table: it runs the edit of one cell, the
// edit of a whole line column after column and the creation of a line from the list's creation
// line, keeping the record being edited apart from the table until the edit is confirmed, and
// showing that record in its line meanwhile. Every decision about the record (how a value is
// entered, whether it is accepted, how it is stored) belongs to the content it serves.
// GUI thread only.
#include "CommunProduits/Affichage/tablesaff/TypesListeSelec.h"
#include "database/CustomXi.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class TCanvas;
class TListeSelec;
struct TRect;
struct TypeOptionsAffichageCellule;

// The records a custom input of the creation line asks to create (possibly none), given the list
// and the screen rectangle of the creation cell.
template <typename T>
using TMethodeSaisieCustom = std::function<QList<T>(TListeSelec* ASender, const TRect& ARect)>;

// What the editor asks of the content it serves. The content owns its editor, so the editor keeps
// a plain pointer to it: a counted reference back would keep both alive for ever.
template <typename T>
struct IEditableSelecXi
{
    virtual ~IEditableSelecXi() = default;
    virtual TCustomXi* GetXi() = 0;
    virtual bool LigneEnNumero(int32_t ALigne, uint32_t& ANumero) = 0;
    virtual void InitialiserNouvelArticle(T& AContenu) = 0;
    // ANumero 0 when the record table refused the creation.
    virtual void CreerArticle(const T& AContenu, uint32_t& ANumero) = 0;
    // False when the record table refused the store.
    virtual bool EnregistrerArticle(const T& AContenu, uint32_t ANumero, int32_t ALigne) = 0;
    virtual void ValiderSaisieCellule(uint32_t ANumero, const T& AContenu, int32_t AColonne) = 0;
    virtual void GetTexteChampStd(QString& ATexte, uint32_t ANumero, const T& AContenu, int32_t AColonne) = 0;
    virtual void DessinerCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu, int32_t AColonne,
                                        int32_t ALigne, const TypeOptionsAffichageCellule& AOptions,
                                        TCanvas* ACanvas, const TRect& ARect) = 0;
    virtual bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                               T& AContenu) = 0;
};

template <typename T>
class TEditeurSelecXi
{
public:
    // The number of the line being created.
    static constexpr uint32_t NumeroCreation = 0xFFFFFFFFu;

    TEditeurSelecXi(IEditableSelecXi<T>* AEditable, TMethodeSaisieCustom<T> ASaisieCustom)
        : FEditable(AEditable), FSaisieCustom(std::move(ASaisieCustom))
    {
    }
    TEditeurSelecXi(const TEditeurSelecXi&) = delete;
    TEditeurSelecXi& operator=(const TEditeurSelecXi&) = delete;

    // The number of the edited article; 0 when nothing was edited.
    uint32_t OnEdit(TListeSelec* ASender, TypeModeEditionSelec AModeEdit, int32_t ACol, int32_t& ARow, T& AContenu);
    // One step of a creation; the number created at confirmation, 0 when the creation was refused.
    uint32_t OnNouveau(TListeSelec* ASender, TypeEtatValidation AEtat);
    // One step of a line edit; at confirmation the number stored, 0 when the store was refused.
    uint32_t OnMultiEdit(TListeSelec* ASender, TypeEtatValidation AEtat, int32_t ARow);
    // True when the cell belongs to the line being edited or created: its text then comes from
    // the record being edited.
    bool GetTexteStd(TListeSelec* ASender, int32_t ACol, int32_t ARow, QString& ATexte);
    bool EstEditable(TListeSelec* ASender, int32_t ACol, int32_t ARow);
    // True when the editor took care of the cell.
    bool DessinerCellule(TListeSelec* ASender, int32_t ACol, int32_t ARow,
                         const TypeOptionsAffichageCellule& AOptionsAffichage, TCanvas* ACanvas, const TRect& ARect);

    uint32_t NumeroArticleEnEdition() const { return FNumeroArticleEnEdition; }
    const T& ContenuEdition() const { return FContenuEdition; }

private:
    T FContenuEdition{};
    uint32_t FNumeroArticleEnEdition = 0;
    IEditableSelecXi<T>* FEditable;
    TMethodeSaisieCustom<T> FSaisieCustom;
};

#include "CommunProduits/Affichage/selecaff/EditeurSelecXiImpl.h"
