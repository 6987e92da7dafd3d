#pragma once
// The selection content whose lines are the records of an in-memory record table, listed by
// number, under a few free text lines. Everything the user chooses is kept as record numbers
// (text lines by their position), never as line positions, so that the choice survives every
// refill: another sort order, a filter, records created or deleted in between. How a record looks
// is asked of a descendant by record number (the typed forms are in VWSelecXiType.h).
// GUI thread only.
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"
#include "core/containers/Array.h"
#include "core/containers/TypeEnsemble.h"
#include "core/containers/TypeListe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TCustomXi;
class TIndexComparaison_;

class TContenuSelecXi : public TContenuSelec
{
    VW_CLASS(TContenuSelecXi, TContenuSelec)
public:
    using TFiltreNumero = std::function<bool(uint32_t ANumero)>;

    // AIndex (nil: none) orders the records; neither the table nor the index is owned.
    TContenuSelecXi(TCustomXi* AXi, TIndexComparaison_* AIndex, const QList<uint32_t>& ANumeros,
                    const QList<uint32_t>& ANumerosChoisis);
    // The table is the index's; raises EArgumentException without an index.
    TContenuSelecXi(TIndexComparaison_* AIndex, const QList<uint32_t>& ANumeros, const QList<uint32_t>& ANumerosChoisis);
    // Every fill lists what the index holds at that moment; raises EArgumentException without an index.
    TContenuSelecXi(TIndexComparaison_* AIndex, const QList<uint32_t>& ANumerosChoisis);
    ~TContenuSelecXi() override;

    // ---- Overrides of the content model

    void GetInterfaceurListe(RefPtr<IInterfaceurListe>& AInterfaceur) override;
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees) override;
    // Never fails.
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees, int32_t& ANbLignes,
                 bool AGarderSelection) override;
    bool LigneEnNumero(int32_t ALigne, uint32_t& ANumero) override;
    TypeEtatCoche GetEtatCocheInitial(TListeSelec* AListe, int32_t ALigne) override;
    TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override;
    bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes) override;
    void ApresSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    // Answers -1: the content keeps its own order, the list's added and removed lines stay.
    int32_t DeplacerLignes(TListeSelec* AListe, const TypeCoordListeSelec& ASource,
                           const TypeCoordListeSelec& ACible) override;
    bool SontCompatibles(TListeSelec* AListe, int32_t ALigne, int32_t AAutreLigne) override;
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override;
    TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override;
    TypeInfoChar GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule& AOptions) override;
    void DessinerCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                         const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas, const TRect& ARect) override;

    // ---- Added operations (slot order)

    // The record numbers to list, in display order before a descending sort reverses them.
    virtual void GetNumerosTries(TArray<uint32_t>& ANumeros);
    virtual void GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t AColonne) = 0;
    virtual bool GetOptionsAffichageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                                  TypeOptionsAffichageCellule& AOptions);
    virtual TGraphic* GetImageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                            TypeOptionsAffichageImageCellule& AOptions);
    virtual TypeInfoChar GetCaractereCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                                   TypeOptionsAffichageImageCellule& AOptions);
    virtual void DessinerCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne, int32_t ALigne,
                                       const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                       const TRect& ARect);
    virtual void DeplacerNumero(TListeSelec* AListe, uint32_t ANumero, TypeCoordListeSelec& AOrigine,
                                TypeCoordListeSelec& ADestination);

    // ---- Other operations

    TCustomXi* GetXi() const { return FXi; }
    // The chosen numbers whose record still exists, increasing.
    void GetNumerosChoisis(QList<uint32_t>& ANumeros) const;
    void GetLignesTexteChoisies(QList<int32_t>& ALignes) const;
    // An index over another table is ignored. The list refills afterwards.
    void ChangerIndex(TIndexComparaison_* AIndex);
    void LignesEnNumeros(const TypeLignesSelec& ALignes, TypeEnsemble<uint32_t>& ANumeros,
                         TypeEnsemble<int32_t>& ALignesTexte);
    // Before the content is attached: it does not refill.
    void DefinirLignesTexte(const QStringList& ATextes, const QList<int32_t>& ACocheesInitiales, bool ACompatibles);
    // Replaces the choice and refills AListe (nil: none) without keeping its selection.
    void DefinirChoix(TListeSelec* AListe, const QList<uint32_t>& ANumeros, const QList<int32_t>& ALignesTexte);

    // What the content keeps, for descendants and the tests.
    TIndexComparaison_* GetIndex() const { return FIndex; }
    const TypeListe<uint32_t>& Numeros() const { return FNumeros; }
    const TArray<uint32_t>& NumerosLignes() const { return FNumerosLignes; }
    const TypeEnsemble<uint32_t>& NumerosChoisis() const { return FNumerosChoisis; }
    const TypeEnsemble<uint32_t>& NumerosCochesInitiaux() const { return FNumerosCochesInitiaux; }
    int32_t NbLignesTexte() const { return int32_t(FLignesTexte.size()); }
    bool ToutIndex() const { return FToutIndex; }

protected:
    // Text lines come first: is ALigne one of them.
    bool EstLigneTexte(int32_t ALigne) const { return ALigne >= 0 && ALigne < FLignesTexte.size(); }
    // Set by a descendant; nil lists every number.
    void SetFiltre(TFiltreNumero AFiltre) { FFiltre = std::move(AFiltre); }

    TCustomXi*                FXi;
    TIndexComparaison_*       FIndex;
    RefPtr<IInterfaceurListe> FInterfaceurListe;
    TypeListe<uint32_t>       FNumeros;
    bool                      FToutIndex = false;
    TArray<uint32_t>          FNumerosLignes;
    QStringList               FLignesTexte;
    TypeEnsemble<uint32_t>    FNumerosCochesInitiaux;
    TypeEnsemble<uint32_t>    FNumerosChoisis;
    TypeEnsemble<int32_t>     FLignesTexteCocheesInitiales;
    TypeEnsemble<int32_t>     FLignesTexteChoisies;
    TFiltreNumero             FFiltre;
    bool                      FLignesTexteCompatibles = false;
};
