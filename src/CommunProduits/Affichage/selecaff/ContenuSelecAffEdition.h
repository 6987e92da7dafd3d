#pragma once
// Bodies of the editing operations of TContenuSelecAff<T> (included by ContenuSelecAff.h): edits
// and creations go through the line editor; the content then completes the record for sorting,
// keeps the article visible and chooses it.
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"

template <typename T>
bool TContenuSelecAff<T>::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne)
{
    // 1
    FTableAff->SetEnEdition(true);
    const int32_t ligneAvant = ALigne;
    T contenu{};
    GetXiAff()->ViderValeurs(contenu);
    // 2
    uint32_t numero = 0;
    try {
        numero = FEditeur->OnEdit(AListe, AMode, AColonne, ALigne, contenu);
    } catch (...) {
        FTableAff->SetEnEdition(false);
        throw;
    }
    // 3: a record that moved keeps the table in edition until the frame ends its sequence
    // (SurFinEditionListe), so that the lines the frame holds stay valid meanwhile; without a
    // frame no sequence would end it
    const bool deplace =
        AListe && numero != 0 && ALigne != ligneAvant && ALigne < FTableAff->IndexTri()->Nombre();
    FTableAff->SetEnEdition(deplace);
    // 5
    if (numero == 0) {
        FTableAff->MajVisibilitesEtTri();
        return false;
    }
    // 4
    // the cell's record refused by the record table was not stored: no change to report
    if (AMode == TypeModeEditionSelec::cEditSelecCellule && !CompleterPourTriEtStocker(AListe, numero, contenu)) {
        FTableAff->SetEnEdition(false);
        FTableAff->MajVisibilitesEtTri();
        return false;
    }
    ApresModificationArticle(numero, contenu);
    FTableAff->NumerosSouhaitesVisibles().Add(numero);
    if (!AListe || !AListe->EstListeAvecCoche()) {
        FNumerosAjoutes.Clear();
        // during a creation the number is the editor's marker, which no article has
        if (GetXiAff()->ArticleExiste(numero) && AutoriserSelection(AListe, ALigne, AColonne))
            FNumerosAjoutes.Add(numero);
        ChoixModifie();
    }
    return true;
}

template <typename T>
bool TContenuSelecAff<T>::EditerPlusieurs(TListeSelec* AListe, int32_t AEtat, int32_t& ALigne)
{
    // the editor answers 0 when the record table refused the store
    const uint32_t numero = FEditeur->OnMultiEdit(AListe, TypeEtatValidation(AEtat), ALigne);
    if (numero == 0) return false;
    if (TypeEtatValidation(AEtat) == TypeEtatValidation::cValidationOk) {
        T contenu = GetXiAff()->GetContenu(numero);
        CompleterPourTriEtStocker(AListe, numero, contenu);
        FTableAff->NumerosSouhaitesVisibles().Add(numero);
        ApresModificationArticle(numero, contenu);
    }
    return true;
}

template <typename T>
bool TContenuSelecAff<T>::Creer(TListeSelec* AListe, int32_t AEtatCreation)
{
    const uint32_t numero = FEditeur->OnNouveau(AListe, TypeEtatValidation(AEtatCreation));
    if (TypeEtatValidation(AEtatCreation) != TypeEtatValidation::cValidationDebut)
        GetXiAff()->ViderValeurs(FTableAff->ContenuLigneEnCreation());
    // a creation the record table refused gives no number: nothing was created
    T contenu{};
    if (numero == 0 || !GetXiAff()->LireArticle(numero, contenu)) return false;
    CompleterPourTriEtStocker(AListe, numero, contenu);
    FTableAff->NumerosSouhaitesVisibles().Add(numero);
    if (!AListe || !AListe->EstListeAvecCoche()) {
        FNumerosAjoutes.Clear();
        if (!AListe || !AListe->AvecOption(TypeOptionListeSelec::cSelecItererCreation)) FNumerosAjoutes.Add(numero);
        ChoixModifie();
    }
    ApresModificationArticle(numero, contenu);
    return true;
}

template <typename T>
void TContenuSelecAff<T>::SurFinEditionListe(TListeSelec* AListe)
{
    if (!FTableAff->EnEdition()) return;
    FTableAff->SetEnEdition(false);
    FTableAff->MajVisibilitesEtTri();
    ChoixModifie();
    // the frame's lines still follow the old order: refilled, they follow the articles again
    if (AListe && AListe->isVisible()) AListe->Actualiser(true);
}

// ---- Defaults of the editing hooks: nothing is edited until a screen overrides SaisirArticle

template <typename T>
void TContenuSelecAff<T>::InitialiserNouvelArticle(T&)
{
}

template <typename T>
void TContenuSelecAff<T>::CreerArticle(const T& AContenu, uint32_t& ANumero)
{
    ANumero = GetXiAff()->CreerArticle(AContenu);
}

template <typename T>
bool TContenuSelecAff<T>::EnregistrerArticle(const T& AContenu, uint32_t ANumero, int32_t)
{
    return GetXiAff()->ModifierArticle(ANumero, AContenu);
}

template <typename T>
void TContenuSelecAff<T>::ValiderSaisieCellule(uint32_t, const T&, int32_t)
{
}

template <typename T>
bool TContenuSelecAff<T>::SaisirArticle(TListeSelec*, TypeModeEditionSelec, int32_t, int32_t&, T&)
{
    return false;
}

template <typename T>
void TContenuSelecAff<T>::ApresModificationArticle(uint32_t, const T&)
{
}
