#pragma once
// Bodies of the editing operations of TContenuSelecAff<T> (included by ContenuSelecAff.h).
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"

template <typename T>
bool TContenuSelecAff<T>::Editer(TListeSelec*, TypeModeEditionSelec, int32_t, int32_t&)
{
    return false;
}

template <typename T>
bool TContenuSelecAff<T>::EditerPlusieurs(TListeSelec*, int32_t, int32_t&)
{
    return false;
}

template <typename T>
bool TContenuSelecAff<T>::Creer(TListeSelec*, int32_t)
{
    return false;
}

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
