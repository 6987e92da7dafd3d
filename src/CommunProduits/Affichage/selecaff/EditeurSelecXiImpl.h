#pragma once
// Bodies of TEditeurSelecXi<T> (included by EditeurSelecXi.h).
#include "CommunProduits/Affichage/selecaff/EditeurSelecXi.h"

template <typename T>
uint32_t TEditeurSelecXi<T>::OnEdit(TListeSelec*, TypeModeEditionSelec, int32_t, int32_t&, T&)
{
    return 0;
}

template <typename T>
uint32_t TEditeurSelecXi<T>::OnNouveau(TListeSelec*, TypeEtatValidation)
{
    return 0;
}

template <typename T>
uint32_t TEditeurSelecXi<T>::OnMultiEdit(TListeSelec*, TypeEtatValidation, int32_t)
{
    return 0;
}

template <typename T>
bool TEditeurSelecXi<T>::GetTexteStd(TListeSelec*, int32_t, int32_t, QString& ATexte)
{
    ATexte.clear();
    return false;
}

template <typename T>
bool TEditeurSelecXi<T>::EstEditable(TListeSelec*, int32_t, int32_t)
{
    return false;
}

template <typename T>
bool TEditeurSelecXi<T>::DessinerCellule(TListeSelec*, int32_t, int32_t, const TypeOptionsAffichageCellule&, TCanvas*,
                                         const TRect&)
{
    return false;
}
