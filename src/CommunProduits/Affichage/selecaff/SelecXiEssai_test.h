#pragma once
// A small record table of towns (name, rank, active) for the tests of the record-number contents,
// and a frame offscreen to show a content in.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "database/Xi.h"

#include <QStringList>
#include <memory>

struct TypeVilleSelecXi
{
    QString Nom;
    int32_t Rang = 0;
    bool    Active = true;
};
VW_RECORD(TypeVilleSelecXi, Nom, Rang, Active)

namespace EssaiSelecXi {

using TXiVilles = TXi<TypeVilleSelecXi>;
using TTableVilles = std::unique_ptr<TXiVilles, FreeObjectDeleter>;
using O = TypeOptionListeSelec;
using E = TypeEtatCoche;

inline TTableVilles NouvelleTable() { return TTableVilles(NewObject<TXiVilles>()); }

inline uint32_t Ajouter(TXiVilles* ATable, const QString& ANom, int32_t ARang = 0, bool AActive = true)
{
    return ATable->Creer(TypeVilleSelecXi{ANom, ARang, AActive});
}

inline void Renommer(TXiVilles* ATable, uint32_t ANumero, const QString& ANom)
{
    TypeVilleSelecXi v = ATable->GetArticle(ANumero);
    v.Nom = ANom;
    ATable->Modifier(ANumero, v);
}

// A frame offscreen; the content outlives it.
template <typename C>
struct TBancSelecXi
{
    EssaiListeSelec::TPropre<C>                Contenu;
    RefPtr<EssaiListeSelec::TContainerEssai>   Container{NewObject<EssaiListeSelec::TContainerEssai>()};
    std::unique_ptr<TListeSelec>               Liste;

    explicit TBancSelecXi(C* AContenu) : Contenu(AContenu)
    {
        Liste = EssaiListeSelec::NouvelleListe(false, Container.Get());
        Liste->DefinirColonnes({0}, {120}, {}, {});
    }
    bool Attacher(TypeOptionsListeSelec AOptions) { return Liste->SetContenu(Contenu.get(), AOptions); }
    TListeSelec& L() { return *Liste; }
    // Column 0 of every line, in order.
    QStringList Textes()
    {
        QStringList r;
        for (int32_t i = 0; i < Liste->NbLignes(); ++i) r.append(Contenu->GetTexteCellule(Liste.get(), 0, i));
        return r;
    }
    // The line showing ANom (the first), -1 when none.
    int32_t Ligne(const QString& ANom) { return int32_t(Textes().indexOf(ANom)); }
    // The level-1 sort cursor turned to descending (1: ascending), as a click on its title does.
    void Sens(int8_t ASens)
    {
        TVWSkinListe* p = Liste->ListeChoix;
        p->AppliquerTri(p->CurseurTri(1), p->CurseurTri(1)->NumeroColonne(), ASens);
    }
};

}   // namespace EssaiSelecXi
