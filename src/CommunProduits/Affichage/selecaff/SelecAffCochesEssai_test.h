#pragma once
// A check list over a display table of groups and lines, offscreen: each record says its initial
// check state, whether it is a group whose check is computed from its children (the table's
// default for an expandable line), a parent with a check of its own that acts on its children,
// or a plain line; whether the general check box concerns it and whether the selectable filter
// refuses it. Clicks go through the real grid.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace EssaiCochesSelecAff {

// Genre of a record.
inline constexpr int32_t Ligne = 0;
inline constexpr int32_t GroupeCalcule = 1;   // check computed from the children, propagated to them
inline constexpr int32_t ParentPropage = 2;   // own check, propagated to the children

struct TypeLigneCoches
{
    uint32_t FValeurTri = 0;
    bool     FVisible = false;
    uint32_t FParente = 0;
    bool     FDeployable = false;
    bool     FDeploye = false;
    uint32_t NumeroRef = 0;
    int32_t  Genre = Ligne;
    int32_t  Ordre = 0;
    int32_t  EtatInitial = 0;   // a TypeEtatCoche
    bool     HorsCocheGenerale = false;
    bool     Refuse = false;
    bool     Masque = false;
    QString  Nom;
};

}   // namespace EssaiCochesSelecAff

VW_RECORD(EssaiCochesSelecAff::TypeLigneCoches, FValeurTri, FVisible, FParente, FDeployable, FDeploye, NumeroRef, Genre,
          Ordre, EtatInitial, HorsCocheGenerale, Refuse, Masque, Nom)

namespace EssaiCochesSelecAff {

class TTableCoches : public TTableAff<TypeLigneCoches>
{
    VW_CLASS(TTableCoches, TTableAff_)
public:
    TTableCoches()
        : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FParente"),
                    QStringLiteral("FDeployable"), QStringLiteral("FDeploye"), QStringList{QStringLiteral("NumeroRef")},
                    [](const TypeLigneCoches& C) { return !C.Refuse; })
    {
    }
    int32_t ComparerArticles(const TypeLigneCoches& A, const TypeLigneCoches& B, int32_t ACol) override
    {
        return ACol == -1 ? (A.Ordre > B.Ordre) - (A.Ordre < B.Ordre) : 0;
    }
    bool CalculerVisibiliteArticle(const TypeLigneCoches& C) override { return !C.Masque; }
    void FormatCumulStd(uint32_t, const TypeLigneCoches& C, TypeOptionsAffichageCumul& AOptions) override
    {
        if (C.Genre == Ligne) return;
        AOptions.InitCumulLigne(C.FDeploye, false, 1, 2);
        if (C.Genre == ParentPropage) AOptions.FEstCheckCumul = false;
    }
    QString GetTexteChampStd(uint32_t, const TypeLigneCoches& C, int32_t) override { return C.Nom; }
};

class TContenuCoches : public TContenuSelecAff<TypeLigneCoches>
{
public:
    using TContenuSelecAff::TContenuSelecAff;

    int32_t NbEtatsLus = 0;   // one for each article whose current state is read
    int32_t NbChangementsCoche = 0;
    int32_t NbMisesAJourLignes = 0;   // the list handed its choice back
    bool LeverAuChangement = false;     // each line's check change raises
    bool LeverALaMiseAJour = false;     // the hand-back raises

    void ApresMiseAJourLignes(TListeSelec*) override
    {
        ++NbMisesAJourLignes;
        if (LeverALaMiseAJour) throw Exception(QStringLiteral("mise à jour refusée"));
    }

    TypeEtatCoche GetEtatCocheInitialArticle(TListeSelec*, uint32_t, const TypeLigneCoches& C) override
    {
        return TypeEtatCoche(C.EtatInitial);
    }
    bool EstCocheEditableArticle(const TypeLigneCoches&) override
    {
        ++NbEtatsLus;
        return true;
    }
    bool EstConcerneParCocheGenerale(const TypeLigneCoches& C) override { return !C.HorsCocheGenerale; }
    void SurChangementCoche(TListeSelec*) override
    {
        ++NbChangementsCoche;
        if (LeverAuChangement) throw Exception(QStringLiteral("changement refusé"));
    }
    // Two names that differ but start with the same letter exclude each other.
    void IncompatiblesParInitiale()
    {
        SetMethodeComparaison([](TArticle<TypeLigneCoches>* A, TArticle<TypeLigneCoches>* B) {
            const QString& a = A->Valeurs().Nom;
            const QString& b = B->Valeurs().Nom;
            return a == b || a.left(1) != b.left(1);
        });
    }
};

struct TBancCoches
{
    TTableCoches* Table = NewObject<TTableCoches>();   // owned by the content once attached
    std::unique_ptr<TContenuCoches, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;
    int32_t Ordre = 0;

    ~TBancCoches()
    {
        Liste.reset();
        if (!Contenu) FreeObject(Table);
    }

    uint32_t Ajouter(const QString& ANom, uint32_t APere = 0, int32_t AGenre = Ligne, uint32_t ARef = 0,
                     TypeEtatCoche AEtat = TypeEtatCoche::cEtatDecoche)
    {
        TypeLigneCoches c;
        c.Nom = ANom;
        c.FParente = APere;
        c.Genre = AGenre;
        c.FDeployable = c.FDeploye = AGenre != Ligne;
        c.NumeroRef = ARef;
        c.Ordre = ++Ordre;
        c.EtatInitial = int32_t(AEtat);
        const uint32_t n = Table->Xi()->CreerArticle(c);
        if (ARef == 0) {
            // By default every article is its own reference.
            c.NumeroRef = 1000 + n;
            Table->Xi()->ModifierArticle(n, c);
        }
        return n;
    }
    void Changer(uint32_t ANumero, const std::function<void(TypeLigneCoches&)>& AChangement)
    {
        TypeLigneCoches c = Table->Xi()->GetContenu(ANumero);
        AChangement(c);
        Table->Xi()->ModifierArticle(ANumero, c);
    }
    // The content over the table so far, in a check list shown offscreen.
    void Attacher(TypeOptionsListeSelec AOptions = {TypeOptionListeSelec::cSelecAvecCheck})
    {
        Contenu.reset(NewObject<TContenuCoches>(Table));
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(400, 600);
        Liste->show();
        Liste->DefinirColonnes({0}, {120}, {}, {});
        Liste->DefinirLignesTitre({1.0});
        ASSERT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
    }
    int32_t LigneDe(uint32_t ANumero) const { return Table->NumeroEnLigne(ANumero); }
    TypeEtatCoche Etat(uint32_t ANumero) { return Liste->GetEtatCoche(LigneDe(ANumero)); }
    TypeEtatCoche EtatContenu(uint32_t ANumero)
    {
        return Contenu->GetEtatCocheArticle(Liste.get(), ANumero, Table->Xi()->GetContenu(ANumero));
    }
    QPoint Centre(int32_t ALigne) const
    {
        const TRect r = Liste->ListeChoix->CellRect(0, Liste->LigneContenuEnLigneListe(ALigne));
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A click on the check box of the article's line (the general box for 0).
    void Cliquer(uint32_t ANumero)
    {
        QTest::mouseClick(Liste->ListeChoix->Liste(), Qt::LeftButton, {}, Centre(ANumero == 0 ? -1 : LigneDe(ANumero)));
    }
};

}   // namespace EssaiCochesSelecAff
