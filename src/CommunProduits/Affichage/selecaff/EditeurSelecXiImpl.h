/*
 * Answers a list frame's edit, creation, text and paint requests for records kept in a table,
 * going through FEditable for input and storage. OnNouveau or OnMultiEdit opens a session on
 * cValidationDebut, OnEdit then changes the shared FContenuEdition one column at a time, and
 * cValidationOk stores it while cValidationAbort drops it. FNumeroArticleEnEdition ties these
 * calls together: 0 is idle, NumeroCreation a creation, another value the edited record.
 * GetTexteStd and DessinerCellule serve that unsaved copy and return false for the other article
 * lines, which the caller then shows itself.
 */
#pragma once
// Bodies of TEditeurSelecXi<T> (included by EditeurSelecXi.h).
#include "CommunProduits/Affichage/selecaff/EditeurSelecXi.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include <QScopeGuard>

template <typename T>
uint32_t TEditeurSelecXi<T>::OnEdit(TListeSelec* ASender, TypeModeEditionSelec AModeEdit, int32_t ACol, int32_t& ARow,
                                    T& AContenu)
{
    using M = TypeModeEditionSelec;
    switch (AModeEdit) {
    case M::cEditSelecCellule: {
        // a cell edit works on the stored record, even on the line being edited as a whole
        uint32_t numero = 0;
        if (!FEditable->LigneEnNumero(ARow, numero)) return 0;
        if (!FEditable->GetXi()->LireArticle(numero, &AContenu)) return 0;
        // A refused input returns before ValiderSaisieCellule, so the stored record stays as it
        // was.
        if (!FEditable->SaisirArticle(ASender, AModeEdit, ACol, ARow, AContenu)) return 0;
        FEditable->ValiderSaisieCellule(numero, AContenu, ACol);
        return numero;
    }
    case M::cEditSelecNouveau:
        if (FSaisieCustom) {
            TRect rect{};
            if (ASender)
                ASender->GetRectCelluleEdition(rect, ASender->ColonneContenuEnColonneListe(ACol),
                                               ASender->LigneContenuEnLigneListe(ARow));
            const QList<T> articles = FSaisieCustom(ASender, rect);
            // These records bypass FContenuEdition and are created at once; an empty list creates
            // nothing but still refreshes the frame.
            for (const T& article : articles) {
                uint32_t numero = 0;
                FEditable->CreerArticle(article, numero);
            }
            if (ASender) ASender->Actualiser(true);
            // the frame then takes the creation line's input as refused and aborts the creation
            return 0;
        }
        // Without a custom input, a creation fills its columns like a line edit, and the number
        // returned is NumeroCreation, which tells an accepted value from a refusal (0).
        [[fallthrough]];
    case M::cEditSelecLigne:
        if (!FEditable->SaisirArticle(ASender, AModeEdit, ACol, ARow, FContenuEdition)) return 0;
        AContenu = FContenuEdition;
        return FNumeroArticleEnEdition;
    }
    return 0;
}

template <typename T>
uint32_t TEditeurSelecXi<T>::OnNouveau(TListeSelec*, TypeEtatValidation AEtat)
{
    using E = TypeEtatValidation;
    switch (AEtat) {
    case E::cValidationDebut:
        FNumeroArticleEnEdition = NumeroCreation;
        // The record is emptied, then given the table's defaults, then the content's own, so the
        // later steps can override the earlier ones.
        FContenuEdition = T{};
        FEditable->GetXi()->ValeursParDefaut(&FContenuEdition);
        FEditable->InitialiserNouvelArticle(FContenuEdition);
        return 0;
    case E::cValidationAbort:
        FNumeroArticleEnEdition = 0;
        return 0;
    case E::cValidationOk: {
        // The guard resets the state after CreerArticle has finished, even if it raises; until
        // then the creation line still shows the record.
        const auto idle = qScopeGuard([this] { FNumeroArticleEnEdition = 0; });
        uint32_t numero = 0;
        FEditable->CreerArticle(FContenuEdition, numero);
        return numero;
    }
    case E::cValidationEnAttente:
        break;
    }
    return 0;
}

template <typename T>
uint32_t TEditeurSelecXi<T>::OnMultiEdit(TListeSelec*, TypeEtatValidation AEtat, int32_t ARow)
{
    using E = TypeEtatValidation;
    switch (AEtat) {
    case E::cValidationDebut: {
        // a line whose number the record table does not hold leaves the editor idle
        uint32_t numero = 0;
        // The && order matters: the read needs the number found. On failure, 0 replaces even the
        // number of an edit already running.
        if (!FEditable->LigneEnNumero(ARow, numero) || !FEditable->GetXi()->LireArticle(numero, &FContenuEdition))
            numero = 0;
        FNumeroArticleEnEdition = numero;
        return numero;
    }
    case E::cValidationAbort:
        FNumeroArticleEnEdition = 0;
        return 0;
    case E::cValidationOk: {
        const auto idle = qScopeGuard([this] { FNumeroArticleEnEdition = 0; });
        const uint32_t numero = FNumeroArticleEnEdition;
        // a refused store is no change the frame may report
        return FEditable->EnregistrerArticle(FContenuEdition, numero, ARow) ? numero : 0;
    }
    case E::cValidationEnAttente:
        break;
    }
    return 0;
}

template <typename T>
bool TEditeurSelecXi<T>::GetTexteStd(TListeSelec* ASender, int32_t ACol, int32_t ARow, QString& ATexte)
{
    ATexte.clear();
    if (ASender && ASender->EstLigneNouveau(ARow)) {
        // The content gets 0 rather than the marker, as the record has no number yet. When idle,
        // the line is still claimed, with empty text.
        if (FNumeroArticleEnEdition == NumeroCreation) FEditable->GetTexteChampStd(ATexte, 0, FContenuEdition, ACol);
        return true;
    }
    uint32_t numero = 0;
    // While idle the field is 0, so no line with a real number matches.
    if (!FEditable->LigneEnNumero(ARow, numero) || numero != FNumeroArticleEnEdition) return false;
    FEditable->GetTexteChampStd(ATexte, FNumeroArticleEnEdition, FContenuEdition, ACol);
    return true;
}

template <typename T>
bool TEditeurSelecXi<T>::EstEditable(TListeSelec* ASender, int32_t, int32_t ARow)
{
    // EstLigneNouveau already requires the list's creation line
    if (ASender && ASender->EstLigneNouveau(ARow)) return true;
    uint32_t numero = 0;
    return FEditable->LigneEnNumero(ARow, numero);
}

template <typename T>
bool TEditeurSelecXi<T>::DessinerCellule(TListeSelec* ASender, int32_t ACol, int32_t ARow,
                                         const TypeOptionsAffichageCellule& AOptionsAffichage, TCanvas* ACanvas,
                                         const TRect& ARect)
{
    if (ASender && ASender->EstLigneNouveau(ARow)) {
        if (FNumeroArticleEnEdition == NumeroCreation)
            FEditable->DessinerCelluleArticle(ASender, 0, FContenuEdition, ACol, ARow, AOptionsAffichage, ACanvas, ARect);
        // True even when nothing was drawn: a blank creation line is the editor's, not the
        // content's.
        return true;
    }
    uint32_t numero = 0;
    if (!FEditable->LigneEnNumero(ARow, numero) || numero != FNumeroArticleEnEdition) return false;
    FEditable->DessinerCelluleArticle(ASender, FNumeroArticleEnEdition, FContenuEdition, ACol, ARow, AOptionsAffichage,
                                      ACanvas, ARect);
    return true;
}
