#pragma once
// A content of a few lines with given initial states and texts, and a container that records
// what the list reports, for the tests of the selection lists on a real panel.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace EssaiListeSelec {

class TContenuEssai : public TContenuSelec
{
public:
    int32_t              Nb = 5;
    QList<TypeEtatCoche> Etats;            // initial states; missing lines are unchecked
    QStringList          Textes;           // column 0's texts
    QList<int32_t>       Verrouillees;
    QList<int32_t>       SansCoche;        // lines without a check box
    QList<QPair<int32_t, int32_t>> Incompatibles;
    bool                 DeclareIncompatibilites = true;
    int32_t              NbSontCompatibles = 0;
    bool                 Memoriser = false;
    bool                 EchecRemplissage = false;
    std::function<void()> AvantMemoriser;  // may raise
    int32_t              NbRemplir = 0;
    int32_t              NbMettreAJourLignes = 0;
    int32_t              NbTexteCellule = 0;
    QList<TListeSelec*>  ListesTri;        // the list of each Trier
    TypeLignesSelec      RemplirAjoutees;  // what the last Remplir received

    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override
    {
        if (AvantMemoriser) AvantMemoriser();
        return Memoriser;
    }
    bool Remplir(TListeSelec*, TypeLignesSelec& AAjoutees, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ++NbRemplir;
        RemplirAjoutees = AAjoutees;
        if (EchecRemplissage) return true;
        ANbLignes = Nb;
        return false;
    }
    TypeEtatCoche GetEtatCocheInitial(TListeSelec*, int32_t ALigne) override
    {
        return ALigne >= 0 && ALigne < Etats.size() ? Etats[ALigne] : TypeEtatCoche::cEtatDecoche;
    }
    bool EstCocheVerrouillee(int32_t ALigne) override { return Verrouillees.contains(ALigne); }
    bool AvecCoche(int32_t ALigne) override { return !SansCoche.contains(ALigne); }
    bool SontCompatibles(TListeSelec*, int32_t A, int32_t B) override
    {
        ++NbSontCompatibles;
        return !Incompatibles.contains({A, B}) && !Incompatibles.contains({B, A});
    }
    bool AvecIncompatibilites(TListeSelec*) override { return DeclareIncompatibilites; }
    QString GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne) override
    {
        ++NbTexteCellule;
        return ALigne >= 0 && ALigne < Textes.size() ? Textes[ALigne] : QString::number(ALigne);
    }
    void Trier(TListeSelec* AListe, int32_t, int32_t) override { ListesTri.append(AListe); }
    bool MettreAJourLignes(TListeSelec*, bool, bool, TypeLignesSelec&, TypeLignesSelec&) override
    {
        ++NbMettreAJourLignes;
        return false;
    }
};

// Only what every content must give.
class TContenuMinimal : public TContenuSelec
{
public:
    int32_t Nb = 3;
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return false; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ANbLignes = Nb;
        return false;
    }
};

class TContainerEssai : public TAvecInterfaces<TObjetInterfacable, IContainerListeSelec>
{
    VW_CLASS(TContainerEssai, TObjetInterfacable)
public:
    TContainerEssai() : inherited(true) {}
    QList<int32_t> Resultats;
    int32_t        NbChangements = 0;
    QSize          Taille;
    void SurResultatRemplissage(TListeSelec*, int32_t AEtat) override { Resultats.append(AEtat); }
    void SurChangementSelection(TListeSelec*) override { ++NbChangements; }
    void SurRedimensionnementListe(TListeSelec*, int32_t L, int32_t H) override { Taille = QSize(L, H); }
    // Each report of the editing operations, in order: "edition 1", "modification 0 -1".
    QStringList Journal;
    void SurEtatEdition(TListeSelec*, bool AEdition) override
    {
        Journal.append(QStringLiteral("edition %1").arg(AEdition ? 1 : 0));
    }
    void SurModificationContenu(TListeSelec*, int32_t AGenre, int32_t AValeur) override
    {
        Journal.append(QStringLiteral("modification %1 %2").arg(AGenre).arg(AValeur));
    }
};

template <typename T>
using TPropre = std::unique_ptr<T, FreeObjectDeleter>;

template <typename T = TContenuEssai>
TPropre<T> NouveauContenu()
{
    return TPropre<T>(NewObject<T>());
}

// A frame for the dialog (Create) or for a screen, shown offscreen.
inline std::unique_ptr<TListeSelec> NouvelleListe(bool AIntegree = false, IContainerListeSelec* AContainer = nullptr)
{
    std::unique_ptr<TListeSelec> l(AIntegree ? TListeSelec::CreateIntegree(nullptr, AContainer)
                                             : TListeSelec::Create(nullptr, AContainer));
    l->resize(300, 400);
    l->show();
    return l;
}

}   // namespace EssaiListeSelec
