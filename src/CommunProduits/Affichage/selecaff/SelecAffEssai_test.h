#pragma once
// A selection content over a display table of a three-level tree, in a real frame offscreen:
// headings, sub-headings, and persons shown under several sub-headings (one reference, several
// articles). The group lines' cumul options, the initial check states, the selectable filter,
// the general box's filter and the incompatibility of two lines are set by each test.
//
//   Alpha (ref 101)           Beta (ref 102)            Gamma (ref 103)
//     Alpha.1 (ref 201)         Beta.1 (ref 202)          Gamma.1 (ref 203)
//       Dupont (ref 1)            Dupont (ref 1)            Dupont (ref 1)
//       Martin (ref 2)            Durand (ref 3)            Petit (ref 4)
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace EssaiSelecAff {

struct TypeLigneSelecAff
{
    uint32_t FValeurTri = 0;
    bool     FVisible = false;
    uint32_t FParente = 0;
    bool     FDeployable = false;
    bool     FDeploye = false;
    uint32_t NumeroRef = 0;
    int32_t  Niveau = 2;   // 0 heading, 1 sub-heading, 2 person
    QString  Nom;
    int32_t  Valeur = 0;   // column 1
    bool     Masque = false;
};

}   // namespace EssaiSelecAff

VW_RECORD(EssaiSelecAff::TypeLigneSelecAff, FValeurTri, FVisible, FParente, FDeployable, FDeploye, NumeroRef, Niveau,
          Nom, Valeur, Masque)

namespace EssaiSelecAff {

using TLigne = TypeLigneSelecAff;
using TFiltreEssai = std::function<bool(const TLigne&)>;

// What FormatCumulStd says of the group lines of one level.
struct TypeOptionsGroupe
{
    bool EstUnCumul = true;
    bool EstCheckCumul = false;
    bool PropagerCoche = false;
};

class TTableSelecAffEssai : public TTableAff<TLigne>
{
    VW_CLASS(TTableSelecAffEssai, TTableAff_)
public:
    // AFiltre is read at each call; the content asks it for all articles once per fill.
    explicit TTableSelecAffEssai(std::shared_ptr<TFiltreEssai> AFiltre = std::make_shared<TFiltreEssai>())
        : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FParente"),
                    QStringLiteral("FDeployable"), QStringLiteral("FDeploye"), QStringList{QStringLiteral("NumeroRef")},
                    [AFiltre](const TLigne& AContenu) { return !*AFiltre || (*AFiltre)(AContenu); }),
          Filtre(std::move(AFiltre))
    {
    }

    // Column 0 the name, column 1 the value; ties by name, then by article number.
    int32_t ComparerArticles(const TLigne& A, const TLigne& B, int32_t ACol) override
    {
        switch (ACol) {
        case 1: return (A.Valeur > B.Valeur) - (A.Valeur < B.Valeur);
        case 0:
        case -1: return QString::compare(A.Nom, B.Nom);
        default: return 0;
        }
    }
    QString GetTexteChampStd(uint32_t, const TLigne& AContenu, int32_t ACol) override
    {
        return ACol == 1 ? QString::number(AContenu.Valeur) : AContenu.Nom;
    }
    bool CalculerVisibiliteArticle(const TLigne& AContenu) override { return !AContenu.Masque; }
    void FormatCumulStd(uint32_t ANumero, const TLigne& AContenu, TypeOptionsAffichageCumul& AOptions) override
    {
        if (AContenu.Niveau > 1) return;
        const TypeOptionsGroupe& g = Groupes[AContenu.Niveau];
        if (!g.EstUnCumul) return;
        AOptions.InitCumulLigne(EstDeploye(ANumero), false, AContenu.Niveau + 1, 2);
        AOptions.FEstCheckCumul = g.EstCheckCumul;
        AOptions.FPropagerCoche = g.PropagerCoche;
    }

    uint32_t Ajouter(const QString& ANom, uint32_t ARef, int32_t ANiveau, uint32_t APere, int32_t AValeur = 0)
    {
        TLigne l;
        l.Nom = ANom;
        l.NumeroRef = ARef;
        l.Niveau = ANiveau;
        l.FParente = APere;
        l.FDeployable = ANiveau < 2;
        l.FDeploye = ANiveau < 2;
        l.Valeur = AValeur;
        return Xi()->CreerArticle(l);
    }
    void Changer(uint32_t ANumero, const std::function<void(TLigne&)>& AChangement)
    {
        TLigne l = Xi()->GetContenu(ANumero);
        AChangement(l);
        Xi()->ModifierArticle(ANumero, l);
    }

    TypeOptionsGroupe            Groupes[2];
    std::shared_ptr<TFiltreEssai> Filtre;
};

class TContenuSelecAffEssai : public TContenuSelecAff<TLigne>
{
    VW_CLASS(TContenuSelecAffEssai, TContenuSelec)
public:
    using inherited::inherited;

    std::function<TypeEtatCoche(uint32_t, const TLigne&)> EtatInitial;   // unset: unchecked
    TFiltreEssai                                     Concerne;      // by the general box; unset: all
    TFiltreEssai                                     CocheEditable; // unset: all
    int32_t                                          NbChangementsCoche = 0;
    // Mouse and cumul buttons: True when the hook changed the record.
    std::function<bool(uint32_t, TLigne&)>           SurMouseDownEssai;
    std::function<bool(uint32_t, TLigne&, int32_t)>  SurClicBoutonCumulEssai;
    QList<uint32_t>                                  Modifies;   // each ApresModificationArticle

    TypeEtatCoche GetEtatCocheInitialArticle(TListeSelec*, uint32_t ANumero, const TLigne& AContenu) override
    {
        return EtatInitial ? EtatInitial(ANumero, AContenu) : TypeEtatCoche::cEtatDecoche;
    }
    bool EstConcerneParCocheGenerale(const TLigne& AContenu) override { return !Concerne || Concerne(AContenu); }
    bool EstCocheEditableArticle(const TLigne& AContenu) override { return !CocheEditable || CocheEditable(AContenu); }
    void SurChangementCoche(TListeSelec*) override { ++NbChangementsCoche; }
    bool SurMouseDownArticle(TListeSelec*, uint32_t ANumero, TLigne& AContenu, int32_t, int32_t, Qt::KeyboardModifiers,
                             QPoint) override
    {
        return SurMouseDownEssai && SurMouseDownEssai(ANumero, AContenu);
    }
    bool SurClicBoutonCumulArticle(TListeSelec*, uint32_t ANumero, TLigne& AContenu, int32_t, int32_t ABouton,
                                   const TRect&) override
    {
        return SurClicBoutonCumulEssai && SurClicBoutonCumulEssai(ANumero, AContenu, ABouton);
    }
    void ApresModificationArticle(uint32_t ANumero, const TLigne&) override { Modifies.append(ANumero); }
    // The typed text searched in the names.
    TLigne GetContenuRecherche(TListeSelec*, const QString& ATexte, int32_t) override
    {
        TLigne c;
        c.Nom = ATexte;
        return c;
    }

    // The columns whose cells are their text alone (unset: none); Html: the data cells shown as
    // HTML; the lines of the content cells drawn (their picture asked).
    std::function<bool(int32_t)> TexteSeul;
    bool Html = false;
    QList<int32_t> LignesDessinees;
    bool EstTexteSeul(TListeSelec*, int32_t AColonne, bool& AHtml) override
    {
        AHtml = Html;
        return TexteSeul && TexteSeul(AColonne);
    }
    bool GetOptionsAffichageCelluleArticle(TListeSelec*, uint32_t, const TLigne& AContenu, int32_t, int32_t,
                                           TypeOptionsAffichageCellule& AOptions) override
    {
        if (Html && AContenu.Niveau == 2) AOptions.AfficherHtml(true);
        return true;
    }
    TGraphic* GetImageCelluleArticle(TListeSelec*, uint32_t, const TLigne&, int32_t, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule&) override
    {
        LignesDessinees.append(ALigne);
        return nullptr;
    }

    void SetComparaison(TypeMethodeComparaisonContenuLignes AMethode) { SetMethodeComparaison(std::move(AMethode)); }
    void SetRefsInitiales(const TypeEnsemble<uint32_t>& ARefs) { SetRefsSelectionInitiale(ARefs); }
};

// The articles of the tree.
struct TypeArbre
{
    uint32_t Alpha = 0, Beta = 0, Gamma = 0;
    uint32_t Alpha1 = 0, Beta1 = 0, Gamma1 = 0;
    uint32_t DupontA = 0, DupontB = 0, DupontG = 0;
    uint32_t Martin = 0, Durand = 0, Petit = 0;
};

inline TypeArbre RemplirArbre(TTableSelecAffEssai& ATable)
{
    TypeArbre a;
    a.Alpha = ATable.Ajouter(QStringLiteral("Alpha"), 101, 0, 0);
    a.Beta = ATable.Ajouter(QStringLiteral("Beta"), 102, 0, 0);
    a.Gamma = ATable.Ajouter(QStringLiteral("Gamma"), 103, 0, 0);
    a.Alpha1 = ATable.Ajouter(QStringLiteral("Alpha.1"), 201, 1, a.Alpha);
    a.Beta1 = ATable.Ajouter(QStringLiteral("Beta.1"), 202, 1, a.Beta);
    a.Gamma1 = ATable.Ajouter(QStringLiteral("Gamma.1"), 203, 1, a.Gamma);
    a.DupontA = ATable.Ajouter(QStringLiteral("Dupont"), 1, 2, a.Alpha1, 40);
    a.DupontB = ATable.Ajouter(QStringLiteral("Dupont"), 1, 2, a.Beta1, 40);
    a.DupontG = ATable.Ajouter(QStringLiteral("Dupont"), 1, 2, a.Gamma1, 40);
    a.Martin = ATable.Ajouter(QStringLiteral("Martin"), 2, 2, a.Alpha1, 10);
    a.Durand = ATable.Ajouter(QStringLiteral("Durand"), 3, 2, a.Beta1, 30);
    a.Petit = ATable.Ajouter(QStringLiteral("Petit"), 4, 2, a.Gamma1, 20);
    return a;
}

// The content over the tree in a frame with columns 0 and 1, sorted on column 0, offscreen.
struct TBancSelecAff
{
    RefPtr<EssaiListeSelec::TContainerEssai>                 Container{NewObject<EssaiListeSelec::TContainerEssai>()};
    TTableSelecAffEssai*                                     Table = nullptr;   // owned by the content
    std::unique_ptr<TContenuSelecAffEssai, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec>                             Liste;
    TypeArbre                                                A;

    // AAvantAttachement runs once the content exists, before the frame fills it.
    explicit TBancSelecAff(TypeOptionsListeSelec AOptions, bool AAvecArbre = true,
                           const std::function<void(TBancSelecAff&)>& AAvantAttachement = {})
    {
        Table = NewObject<TTableSelecAffEssai>();
        if (AAvecArbre) A = RemplirArbre(*Table);
        Contenu.reset(NewObject<TContenuSelecAffEssai>(Table));
        if (AAvantAttachement) AAvantAttachement(*this);
        Liste = EssaiListeSelec::NouvelleListe(false, Container.Get());
        Liste->resize(400, 500);
        Liste->DefinirColonnes({0, 1}, {120, 60}, {}, {});
        Liste->DefinirTri(0, 1, -1, 0);
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
    }
    ~TBancSelecAff()
    {
        Liste.reset();
        Contenu.reset();
    }
    TBancSelecAff(const TBancSelecAff&) = delete;
    TBancSelecAff& operator=(const TBancSelecAff&) = delete;

    TListeSelec& L() { return *Liste; }
    int32_t Ligne(uint32_t ANumero) const { return Table->NumeroEnLigne(ANumero); }
    QList<int32_t> Lignes(const QList<uint32_t>& ANumeros) const { return Table->NumerosEnLignes(ANumeros); }
    // The names of the lines shown, in order.
    QStringList Noms() const
    {
        QStringList r;
        for (int32_t l = 0; l < Table->IndexTri()->Nombre(); ++l)
            r.append(Table->Xi()->GetContenu(Table->LigneEnNumero(l)).Nom);
        return r;
    }
    QList<uint32_t> Ajoutes() const
    {
        const std::span<const uint32_t> v = Contenu->NumerosAjoutes().Vue();
        return QList<uint32_t>(v.begin(), v.end());
    }
    QList<uint32_t> Retires() const
    {
        const std::span<const uint32_t> v = Contenu->NumerosRetires().Vue();
        return QList<uint32_t>(v.begin(), v.end());
    }
    // The lines the frame shows chosen, as article numbers (increasing).
    QList<uint32_t> NumerosChoisis()
    {
        TypeEnsemble<uint32_t> r;
        for (const int32_t l : Liste->GetLignesChoisies()) r.Add(Table->LigneEnNumero(l));
        const std::span<const uint32_t> v = r.Vue();
        return QList<uint32_t>(v.begin(), v.end());
    }
};

inline TypeOptionsListeSelec OptionsSelection()
{
    return TypeOptionsListeSelec{TypeOptionListeSelec::cSelecAvecMultiSelection};
}

inline TypeOptionsListeSelec OptionsCoche()
{
    return TypeOptionsListeSelec{TypeOptionListeSelec::cSelecAvecCheck, TypeOptionListeSelec::cSelecAvecMultiSelection};
}

}   // namespace EssaiSelecAff
