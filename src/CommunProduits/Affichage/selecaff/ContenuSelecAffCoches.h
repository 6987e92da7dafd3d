#pragma once
// Bodies of the check logic of TContenuSelecAff<T> (included by ContenuSelecAff.h).
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheDeReference(TListeSelec* AListe, const T& AContenu, uint32_t ANumero,
                                                            bool ADepuisInitiaux)
{
    return EstCumulACocheCalculee(ANumero, AContenu) ? GetEtatCocheFils(AListe, ANumero, ADepuisInitiaux)
                                                     : GetEtatCocheInitialArticle(AListe, ANumero, AContenu);
}

template <typename T>
int32_t TContenuSelecAff<T>::GetActionCocheParent(TListeSelec*, uint32_t)
{
    return 1;
}

template <typename T>
bool TContenuSelecAff<T>::PropagerCocheAuxFils(TListeSelec*, uint32_t, int32_t, bool)
{
    return true;
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu)
{
    if (EstCocheEditableArticle(AContenu)) {
        if (FNumerosAjoutes.Contains(ANumero)) return TypeEtatCoche::cEtatCoche;
        if (FNumerosRetires.Contains(ANumero)) return TypeEtatCoche::cEtatDecoche;
    }
    return GetEtatCocheDeReference(AListe, AContenu, ANumero, false);
}

template <typename T>
void TContenuSelecAff<T>::DecocherIncompatibles(TListeSelec*, const T&, uint32_t, int32_t)
{
}

template <typename T>
bool TContenuSelecAff<T>::EstPropagationCoche(uint32_t ANumero, const T& AContenu)
{
    TypeOptionsAffichageCumul o;
    o.Initialiser();
    FTableAff->FormatCumulStd(ANumero, AContenu, o);
    return o.FPropagerCoche;
}

template <typename T>
bool TContenuSelecAff<T>::EstCumulACocheCalculee(uint32_t ANumero, const T& AContenu)
{
    TypeOptionsAffichageCumul o;
    o.Initialiser();
    FTableAff->FormatCumulStd(ANumero, AContenu, o);
    return o.FEstUnCumul && o.FEstCheckCumul;
}

template <typename T>
void TContenuSelecAff<T>::AppliquerEtatCoche(TListeSelec*, uint32_t, int32_t, int32_t)
{
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheFils(TListeSelec*, uint32_t, bool)
{
    return TypeEtatCoche::cEtatDecoche;
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheMemorise(TListeSelec*, uint32_t)
{
    return TypeEtatCoche::cEtatDecoche;
}

template <typename T>
void TContenuSelecAff<T>::SurRequeteSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, bool& AAccepter)
{
    inherited::SurRequeteSelection(AListe, ALigne, AColonne, AAccepter);
}

template <typename T>
void TContenuSelecAff<T>::CocherLignes(TListeSelec* AListe, int32_t AEtat, const TypeLignesSelec& ALignes)
{
    inherited::CocherLignes(AListe, AEtat, ALignes);
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheInitial(TListeSelec* AListe, int32_t ALigne)
{
    return inherited::GetEtatCocheInitial(AListe, ALigne);
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheGenerale(TListeSelec* AListe)
{
    return inherited::GetEtatCocheGenerale(AListe);
}

template <typename T>
bool TContenuSelecAff<T>::EstCocheEditable(int32_t ALigne)
{
    return inherited::EstCocheEditable(ALigne);
}

template <typename T>
bool TContenuSelecAff<T>::GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes)
{
    return inherited::GetLignesCocheGenerale(AListe, AEtat, ALignes);
}

template <typename T>
void TContenuSelecAff<T>::SurDecocherLigne(TListeSelec* AListe, int32_t ALigne)
{
    inherited::SurDecocherLigne(AListe, ALigne);
}

template <typename T>
bool TContenuSelecAff<T>::CocherArticles(TListeSelec*, int32_t, QList<uint32_t>&)
{
    return true;
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheInitialArticle(TListeSelec*, uint32_t, const T&)
{
    return TypeEtatCoche::cEtatDecoche;
}

template <typename T>
bool TContenuSelecAff<T>::EstCocheEditableArticle(const T&)
{
    return true;
}

template <typename T>
bool TContenuSelecAff<T>::EstCocheGeneraleEditable()
{
    return true;
}

template <typename T>
void TContenuSelecAff<T>::SurChangementCoche(TListeSelec*)
{
}

template <typename T>
bool TContenuSelecAff<T>::EstConcerneParCocheGenerale(const T&)
{
    return true;
}
