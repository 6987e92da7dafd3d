/*
 * Links a selection list to a display table: list lines are translated to article numbers through
 * the table's sort index, and the user's choice is kept as numbers, never as lines. The choice is
 * two sets, FNumerosAjoutes and FNumerosRetires, read against FNumerosCochesInitiaux, which
 * Remplir rebuilds. The list reports its lines to MettreAJourLignes, which extends them to the
 * articles sharing a reference and hands the resulting lines back. FRefsMemorisees holds the same
 * choice as references, from which a later fill can rebuild the numbers. Methods that change the
 * sets or the sort call ChoixModifie, and lines must be computed after the sort index is up to
 * date.
 */
#pragma once
// Bodies of TContenuSelecAff<T>: construction, filling, the chosen sets and their references,
// counts, search, sorting, expansion, the selectable filter, cells and mouse (included by
// ContenuSelecAff.h).
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "database/TriFusion.h"

#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

namespace DetailSelecAff {

inline QList<uint32_t> ListeDe(const TypeEnsemble<uint32_t>& AEnsemble)
{
    const std::span<const uint32_t> v = AEnsemble.Vue();
    return QList<uint32_t>(v.begin(), v.end());
}

// The span borrows the list's storage: the list must outlive it and stay unmodified. Given a
// temporary, it is valid until the end of the full expression, which suits direct use as an
// argument but not keeping it in a variable.
inline std::span<const uint32_t> Vue(const QList<uint32_t>& ANumeros)
{
    return {ANumeros.constData(), size_t(ANumeros.size())};
}

// Duplicates merge and the incoming order is lost: 7, 3, 7 gives the set {3, 7}. Callers that need
// the display order must sort again through TrierSelonIndexTri.
inline TypeEnsemble<uint32_t> EnsembleDe(const QList<uint32_t>& ANumeros)
{
    return TypeEnsemble<uint32_t>(Vue(ANumeros));
}

// What a check list's last MettreAJourLignes was computed from and what it left (see
// TContenuSelecAff::SuiviLignesValable).
class TSuiviMiseAJourLignes
{
public:
    // One of the two chosen sets.
    struct TypeEnsembleSuivi
    {
        std::vector<int32_t>     Lignes;     // the lines received, ascending
        TypeEnsemble<uint32_t>   Numeros;    // the set left, sharing its storage until it is written
        QHash<uint32_t, int32_t> NbParRef;   // the members bearing each reference
        TypeEnsemble<uint32_t>   Refs;       // the references of the members, as memorised

        // Keeps Refs equal to the keys of NbParRef as members come and go. A reference enters on
        // the step from 0 to 1 and leaves on the step from 1 to 0. With two members bearing 12, a
        // first -1 leaves 1 and the sign test stops 12 from being added again; a second -1 leaves
        // 0 and 12 goes from both.
        void Compter(uint32_t ARef, int32_t ADelta)
        {
            // 0 is no reference: never memorised
            if (ARef == 0) return;
            int32_t& nb = NbParRef[ARef];
            nb += ADelta;
            if (nb == 1 && ADelta > 0) Refs.Add(ARef);
            if (nb == 0) {
                // nb refers into the hash, so it dangles from this removal on; what follows uses
                // ARef alone.
                NbParRef.remove(ARef);
                Refs.Remove(ARef);
            }
        }
    };

    bool                  Valide = false;
    // A QPointer turns null when its list is destroyed, so a new list created at the same address
    // is not taken for the one that was followed.
    QPointer<TListeSelec> Liste;
    bool                  GarderMembresCaches = false;
    // The two generations are snapshots compared for equality with the current ones; a difference
    // sends the next update through the full computation.
    uint64_t              GenerationTable = 0;
    uint64_t              GenerationChoix = 0;
    int32_t               NbLignes = 0;
    TypeEnsembleSuivi     Ajoutes;
    TypeEnsembleSuivi     Retires;
    std::vector<int32_t>  LigneDeSlot;   // by slot: -2 not asked yet, -1 not shown
    std::vector<uint32_t> Changes;       // the articles the last short update changed
    bool                  Court = false; // the last update was a short one

    // The lines received as a set: the list sends them ascending.
    static std::vector<int32_t> Croissantes(const QList<int32_t>& ALignes)
    {
        // Gives the ascending, duplicate-free form that std::set_symmetric_difference and
        // std::binary_search require in MettreAJourLignesChangees: 5, 2, 5 becomes 2, 5. The sort
        // is skipped when the lines already arrive in order.
        std::vector<int32_t> r(ALignes.begin(), ALignes.end());
        if (!std::is_sorted(r.begin(), r.end())) std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    }
};

}   // namespace DetailSelecAff

// ---- Construction

template <typename T>
TContenuSelecAff<T>::TContenuSelecAff(TTable* ATable, TMethodeSaisieCustom<T> ASaisieCustom) : FTableAff(ATable)
{
    FEditeur = std::make_unique<TEditeurSelecXi<T>>(this, std::move(ASaisieCustom));
    // The closures hold the content by plain pointer: the content owns them.
    FTexteLibelleExtraction = [this] { return GetLibelleExtraction(); };
    FTexteLibelleSelection = [this] { return GetLibelleSelection(); };
    FSurChangementLibelleExtraction = [this](TListeSelec* AListe, TProcLibelle AFonction) {
        SurChangementLibelleExtraction(AListe, AFonction);
    };
}

template <typename T>
TContenuSelecAff<T>::~TContenuSelecAff()
{
    // The lists let go while the table lives (their row interface is the adapter's).
    DetacherListes();
    // This closure captures the content, so it is dropped before anything is torn down. The
    // explicit resets then fix the order, table first and editor second, instead of leaving it to
    // the order in which the members are declared.
    FSurChangementLibelleExtraction = nullptr;
    FTableAff.reset();
    FEditeur.reset();
}

template <typename T>
void TContenuSelecAff<T>::DetacherListes()
{
    // Works from the last attached list and relies on DetacherContenu taking that list out of
    // ListesAttachees: without this the loop would not end. It stops at a list whose content is
    // already another one, since that list is no longer this object's to detach.
    while (!ListesAttachees().isEmpty()) {
        TListeSelec* liste = ListesAttachees().last();
        if (liste->GetContenu() != this) break;
        liste->DetacherContenu();
        liste->ReinitialiserLibelles();
    }
    // Both label closures capture this object, so they are dropped once the lists have reset their
    // labels.
    FTexteLibelleExtraction = nullptr;
    FTexteLibelleSelection = nullptr;
}

// ---- Small services

template <typename T>
bool TContenuSelecAff<T>::LireLigne(int32_t ALigne, uint32_t& ANumero, T& AContenu)
{
    // Number 0 stands for "no article", which a negative line gives without asking the table.
    // ANumero is written even on failure, while AContenu is to be used only when the result is
    // true.
    ANumero = ALigne < 0 ? 0 : FTableAff->LigneEnNumero(ALigne);
    return ANumero != 0 && GetXiAff()->LireArticle(ANumero, AContenu);
}

// True means that nothing is left to do or that the write succeeded. The short circuit matters:
// ModifierArticle runs only when CompleterPourTri reports that it changed the record, so an
// unchanged article is not written back. Without a list both columns are -1, meaning no sort
// column.
template <typename T>
bool TContenuSelecAff<T>::CompleterPourTriEtStocker(TListeSelec* AListe, uint32_t ANumero, T& AContenu)
{
    const int32_t tri1 = AListe ? AListe->ColonneTri1() : -1;
    const int32_t tri2 = AListe ? AListe->ColonneTri2() : -1;
    return !FTableAff->CompleterPourTri(tri1, tri2, AContenu) || GetXiAff()->ModifierArticle(ANumero, AContenu);
}

template <typename T>
void TContenuSelecAff<T>::SetColonnesTri(TListeSelec* AListe, const QList<int32_t>& AColonnes)
{
    // The second argument is false both without a list and with a list that is not initialised
    // yet.
    FTableAff->SetColonnesTri(AColonnes, AListe && AListe->ListeInitialisee());
    ChoixModifie();
}

// Returns a reference to the cached set, which a later call may overwrite. Code comparing the
// situation before and after an update must therefore take a copy, as MettreAJourLignes does with
// its variable avant.
template <typename T>
const TypeEnsemble<uint32_t>& TContenuSelecAff<T>::ArticlesNonSelectionnables()
{
    // The filter reads every article: asked again only after a fill or when articles come or go.
    const int32_t nb = TCustomXi::NombreArticles(GetXiAff());
    if (!FNonSelectionnablesValides || FNbArticlesNonSelectionnables != nb) {
        FNonSelectionnables = FTableAff->ArticlesNonSelectionnables();
        FNonSelectionnablesValides = true;
        FNbArticlesNonSelectionnables = nb;
    }
    return FNonSelectionnables;
}

// ---- Labels

template <typename T>
QString TContenuSelecAff<T>::GetLibelleExtraction()
{
    return EntierAvecSeparateurMilliers(FRefsExtraites.Count());
}

// Counts distinct references, not lines: those of the initially checked articles that were not
// removed, plus those of the added ones. With articles 1 and 2 bearing reference 10, article 3
// removed and article 4 added with reference 11, the set is {10, 11} and the label reads 2. Added
// cumuls whose check is computed are left out, as their state follows from other articles.
template <typename T>
QString TContenuSelecAff<T>::GetLibelleSelection()
{
    TypeEnsemble<uint32_t> refs = DetailSelecAff::EnsembleDe(
        FTableAff->NumerosEnNumerosVrai(DetailSelecAff::ListeDe(FNumerosCochesInitiaux - FNumerosRetires)));
    T c{};
    for (const uint32_t n : FNumerosAjoutes.Vue()) {
        if (!GetXiAff()->LireArticle(n, c) || EstCumulACocheCalculee(n, c)) continue;
        if (const uint32_t ref = FTableAff->GetNumeroArticleRef(c)) refs.Add(ref);
    }
    // The loop above already skips 0, but the references converted in one go are not filtered, so
    // the absence of a reference is taken out here rather than counted as one.
    refs.Remove(0u);
    return EntierAvecSeparateurMilliers(refs.Count());
}

template <typename T>
void TContenuSelecAff<T>::SurChangementLibelleExtraction(TListeSelec*, const TProcLibelle& AFonction)
{
    // Once the list's label no longer shows the extraction count, or has no function at all,
    // Remplir stops collecting references for it. FRefsExtraites then stays empty after the next
    // fill.
    if (!AFonction || AFonction() != GetLibelleExtraction()) FAvecDecompte = false;
}

// ---- Filling

template <typename T>
bool TContenuSelecAff<T>::Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees,
                                  int32_t& ANbLignes, bool AGarderSelection)
{
    // The steps depend on one another: the hook runs before the selection is touched, the chosen
    // numbers are settled before the articles are read, and lines are computed last, since a line
    // is a place in the sort index that MajVisibilitesEtTri brings up to date.
    AvantRemplir(AListe, AGarderSelection);
    if (!AGarderSelection) {
        InitialiserSelection();
        FRefsMemorisees = {};
    }
    TXiAff* xi = GetXiAff();
    // Article numbers do not outlive an emptied table, but references do, so the sets are rebuilt
    // from FRefsMemorisees. AvantChangementTri asks for the same through FRestaurerParRefs. Both
    // flags are lowered at once so that the next ordinary fill keeps the numbers as they are.
    if (FRestaurerParRefs || xi->TableVidee()) {
        RestaurerSelectionParRefs();
        FRestaurerParRefs = false;
        xi->SetTableVidee(false);
    }
    FRefsExtraites.Clear();
    FNumerosCochesInitiaux.Clear();
    // The cache otherwise notices only a change in the number of articles; a fill that replaces 50
    // articles by 50 others would leave it in place.
    FNonSelectionnablesValides = false;

    QList<uint32_t> extraites;
    QList<uint32_t> cochesInitiaux;
    // a row is copied and completed only for a sort column whose order reads the completion
    const int32_t tri1 = AListe ? AListe->ColonneTri1() : -1;
    const int32_t tri2 = AListe ? AListe->ColonneTri2() : -1;
    const bool completer = (tri1 != -1 && FTableAff->TriLitCompletion(tri1)) || (tri2 != -1 && FTableAff->TriLitCompletion(tri2));
    T copie{};
    for (const uint32_t n : xi->GetNumerosArticles()) {
        const T* contenu = static_cast<const T*>(xi->ValeursDe(n));
        // Completion in place is tried first and spares the copy. When it is refused, the copy is
        // completed and stored, and contenu is pointed at it so that the rest of this turn reads
        // the completed values. The copy is reused from one article to the next, so contenu must
        // not be kept beyond the turn.
        if (completer && !FTableAff->CompleterArticleEnPlace(n, {tri1, tri2})) {
            copie = *contenu;
            CompleterPourTriEtStocker(AListe, n, copie);
            contenu = &copie;
        }
        const T& c = *contenu;
        TypeOptionsAffichageCumul o;
        o.Initialiser();
        FTableAff->FormatCumulStd(n, c, o);
        if (FAvecDecompte) {
            const uint32_t ref = FTableAff->GetNumeroArticleRef(c);
            // An article counts when it bears a reference, is not a cumul and is visible. Several
            // lines of one reference are all appended here and merge when the list becomes a set,
            // so the label counts the reference once.
            if (ref != 0 && !o.FEstUnCumul && FTableAff->CalculerVisibiliteArticle(c)) extraites.append(ref);
        }
        // Always computed, even once counting stopped: the chosen set is built on it.
        if (!(o.FEstUnCumul && o.FEstCheckCumul) &&
            GetEtatCocheInitialArticle(AListe, n, c) != TypeEtatCoche::cEtatDecoche)
            cochesInitiaux.append(n);
    }
    FRefsExtraites = DetailSelecAff::EnsembleDe(std::move(extraites));
    FNumerosCochesInitiaux = DetailSelecAff::EnsembleDe(std::move(cochesInitiaux));

    // NumerosEnLignes and GetNbLignes below read the sort index: called before this update, they
    // would give the places of the previous fill.
    FTableAff->MajVisibilitesEtTri();
    FTableAff->NumerosSouhaitesVisibles().Clear();
    ANbLignes = GetNbLignes(AListe);
    AAjoutees = FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosAjoutes));
    ARetirees = FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosRetires));
    ChoixModifie();
    return false;
}

template <typename T>
void TContenuSelecAff<T>::AvantRemplir(TListeSelec*, bool)
{
}

// Starts the choice again from the initial references: their articles become the added set and
// nothing is marked as removed.
template <typename T>
void TContenuSelecAff<T>::InitialiserSelection()
{
    FNumerosRetires.Clear();
    FNumerosAjoutes = RefsEnNumeros(FRefsSelectionInitiale.Vue());
    ChoixModifie();
}

// Needs the table's reference index to reflect the current articles. A reference that no article
// bears at present gives no number, yet it stays in FRefsMemorisees, which is not modified here,
// so a later restore can still find it.
template <typename T>
void TContenuSelecAff<T>::RestaurerSelectionParRefs()
{
    FNumerosRetires = RefsEnNumeros(DetailSelecAff::Vue(FRefsMemorisees.Retires));
    FNumerosAjoutes = RefsEnNumeros(DetailSelecAff::Vue(FRefsMemorisees.Ajoutes));
    ChoixModifie();
}

// ---- References

template <typename T>
TypeEnsemble<uint32_t> TContenuSelecAff<T>::NumerosEnRefs(std::span<const uint32_t> ANumeros)
{
    // Articles that no longer exist are skipped, and articles sharing a reference yield it once:
    // with 4 and 5 bearing 20 and 6 bearing none, {4, 5, 6} gives {20}.
    QList<uint32_t> refs;
    T c{};
    for (const uint32_t n : ANumeros)
        if (GetXiAff()->LireArticle(n, c))
            // 0 is no reference: memorised, it would bring back every article without one.
            if (const uint32_t ref = FTableAff->GetNumeroArticleRef(c)) refs.append(ref);
    return DetailSelecAff::EnsembleDe(std::move(refs));
}

// Searches the reference index with a key record filled for each reference in turn. It is not the
// exact inverse of NumerosEnRefs, because a reference comes back as all its articles: if 4 and 5
// both bear 20, {4} becomes {20} and then {4, 5}. Cumuls whose check is computed are excluded, so
// they never enter the chosen sets this way.
template <typename T>
TypeEnsemble<uint32_t> TContenuSelecAff<T>::RefsEnNumeros(std::span<const uint32_t> ARefs)
{
    QList<uint32_t> numeros;
    TXiAff* xi = GetXiAff();
    T cle{};
    T c{};
    for (const uint32_t ref : ARefs) {
        if (ref == 0) continue;
        // The key is reused from one reference to the next; emptying it keeps fields set for the
        // previous reference from taking part in the search.
        xi->ViderValeurs(cle);
        FTableAff->RemplirContenuRef(cle, ref);
        for (const uint32_t n : FTableAff->IndexRef()->GetNumeros(cle, 0))
            if (xi->LireArticle(n, c) && !EstCumulACocheCalculee(n, c)) numeros.append(n);
    }
    return DetailSelecAff::EnsembleDe(std::move(numeros));
}

// Puts the articles in display order by sorting pairs of place and number. Articles that do not
// exist, or whose place in the sort index is not positive, are dropped: with 8 at place 3, 12 at
// place 1 and 5 at place 0, the result is 12, 8. Without a sort index the list is empty.
template <typename T>
QList<uint32_t> TContenuSelecAff<T>::TrierSelonIndexTri(std::span<const uint32_t> ANumeros)
{
    TIndexXi* index = FTableAff->IndexTri();
    std::vector<std::pair<int32_t, uint32_t>> places;
    places.reserve(ANumeros.size());
    if (index)
        for (const uint32_t n : ANumeros)
            if (GetXiAff()->ArticleExiste(n))
                if (const int32_t p = index->PositionDeNumero(n); p > 0) places.emplace_back(p, n);
    std::sort(places.begin(), places.end());
    QList<uint32_t> r;
    r.reserve(qsizetype(places.size()));
    for (const auto& [p, n] : places) r.append(n);
    return r;
}

template <typename T>
QList<uint32_t> TContenuSelecAff<T>::NumerosChoisisDansOrdreTri()
{
    // The removal is applied last and so wins over both other sets. With {8} added, {3, 5}
    // initially checked and {3} removed, the choice is {5, 8}.
    const TypeEnsemble<uint32_t> choisis = (FNumerosAjoutes + FNumerosCochesInitiaux) - FNumerosRetires;
    return TrierSelonIndexTri(choisis.Vue());
}

// Gives 0 when nothing is chosen, and also when none of the chosen articles has a place in the
// sort index.
template <typename T>
uint32_t TContenuSelecAff<T>::GetRefPremiereLigneChoisie()
{
    const QList<uint32_t> c = NumerosChoisisDansOrdreTri();
    return c.isEmpty() ? 0 : FTableAff->NumeroEnNumeroVrai(c.first());
}

template <typename T>
QList<uint32_t> TContenuSelecAff<T>::GetRefsCochees()
{
    const QList<uint32_t> c = NumerosChoisisDansOrdreTri();
    return DetailSelecAff::ListeDe(NumerosEnRefs(DetailSelecAff::Vue(c)));
}

// Follows the order of the lines and repeats a reference borne by several chosen lines, whereas
// GetRefsCochees goes through a set and returns each once, ascending. For lines bearing 30, 10, 30
// this gives 30, 10, 30 and the other 10, 30.
template <typename T>
QList<uint32_t> TContenuSelecAff<T>::GetRefsCocheesDansOrdreTri()
{
    QList<uint32_t> r;
    for (const uint32_t n : NumerosChoisisDansOrdreTri())
        if (const uint32_t ref = FTableAff->NumeroEnNumeroVrai(n)) r.append(ref);
    return r;
}

template <typename T>
void TContenuSelecAff<T>::ChoisirLignesDeRefs(TListeSelec* AListe, const QList<uint32_t>& ARefs)
{
    // A check list expresses its choice as additions and removals against the initial checks,
    // which this method does not compute; such a list is left unchanged.
    if (AListe && AListe->EstListeAvecCoche()) return;
    const TypeEnsemble<uint32_t> s =
        RefsEnNumeros(DetailSelecAff::Vue(ARefs)) -
        ArticlesNonSelectionnables();
    // The set and its references are in place before the list is told, because SetLignesChoisies
    // can report back and change FNumerosAjoutes; s keeps the requested choice for the comparison
    // that follows.
    FNumerosAjoutes = s;
    FRefsMemorisees.Ajoutes = DetailSelecAff::ListeDe(NumerosEnRefs(s.Vue()));
    ChoixModifie();
    if (!AListe) return;
    const TypeLignesSelec lignes = FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(s));
    AListe->SetLignesChoisies(lignes);
    // The frame treats the lines of a reference as one: the other lines of a reference it
    // unchose stay chosen there, and its report brought them back. The choice asked wins.
    if (!(FNumerosAjoutes == s)) {
        FNumerosAjoutes = s;
        ChoixModifie();
        AListe->SetChoix(lignes, FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosRetires)));
    }
}

// Takes the same choice as NumerosChoisisDansOrdreTri, but keeps the articles that the current
// visibility hides. A chosen article without reference contributes 0 here, unlike in
// GetRefsCochees, so callers may meet that value.
template <typename T>
QList<uint32_t> TContenuSelecAff<T>::GetNumerosRefChoisis()
{
    const TypeEnsemble<uint32_t> choisis = (FNumerosAjoutes + FNumerosCochesInitiaux) - FNumerosRetires;
    QList<uint32_t> existants;
    for (const uint32_t n : choisis.Vue())
        if (GetXiAff()->ArticleExiste(n)) existants.append(n);
    // the order over all rows, hidden ones included; the set below gives the references ascending
    const TArray<uint32_t> ordre = FTableAff->IndexTriSansVisibilite()->TrierNumeros(DetailSelecAff::Vue(existants), true);
    TypeEnsemble<uint32_t> refs;
    T c{};
    for (const uint32_t n : ordre.Vue())
        if (GetXiAff()->LireArticle(n, c)) refs.Add(FTableAff->GetNumeroArticleRef(c));
    return DetailSelecAff::ListeDe(refs);
}

// Replaces the whole choice with the given articles, less those the filter refuses. The numbered
// steps are: the wanted set, both sets emptied, the sets rebuilt according to the kind of list,
// the references memorised, and the list informed.
template <typename T>
void TContenuSelecAff<T>::ChoisirNumeros(TListeSelec* AListe, const QList<uint32_t>& ANumeros)
{
    // 1
    const TypeEnsemble<uint32_t> voulus = DetailSelecAff::EnsembleDe(QList<uint32_t>(ANumeros)) - ArticlesNonSelectionnables();
    // 2
    FNumerosAjoutes.Clear();
    FNumerosRetires.Clear();
    // 3
    if (AListe && AListe->EstListeAvecCoche()) {
        T c{};
        for (const uint32_t n : GetXiAff()->GetNumerosArticles()) {
            if (!GetXiAff()->LireArticle(n, c)) continue;
            if (voulus.Contains(n)) {
                // such a parent follows its children
                if (!(AFils(n) && EstPropagationCoche(n, c))) FNumerosAjoutes.Add(n);
            } else if (GetEtatCocheInitialArticle(AListe, n, c) == TypeEtatCoche::cEtatCoche &&
                       !EstCumulACocheCalculee(n, c)) {
                // An initially checked article that is not wanted has to be recorded as removed,
                // otherwise it would still count as chosen. With {3, 5} initially checked and {5,
                // 8} wanted, the sets become {5, 8} added and {3} removed, which reads back as {5,
                // 8}.
                FNumerosRetires.Add(n);
            }
        }
    } else {
        FNumerosAjoutes = voulus;
    }
    // 4
    FRefsMemorisees.Ajoutes = DetailSelecAff::ListeDe(NumerosEnRefs(FNumerosAjoutes.Vue()));
    FRefsMemorisees.Retires = DetailSelecAff::ListeDe(NumerosEnRefs(FNumerosRetires.Vue()));
    ChoixModifie();
    // 5: the list takes the sets as they are, without asking the content back (which would add
    // the other lines of each reference)
    if (!AListe) return;
    const TypeLignesSelec ajoutees = FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosAjoutes));
    AListe->SetLignesAjouteesEtRetirees(ajoutees, FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosRetires)));
    if (AListe->EstListeAvecCoche()) AListe->Redessiner();
    else AListe->SelectionnerLignesGrille(ajoutees);
}

// ---- Keeping the chosen sets in step with the list

template <typename T>
QList<uint32_t> TContenuSelecAff<T>::NumerosDeMemeRef(const QList<uint32_t>& ANumeros)
{
    // Extends the articles to everything bearing their references and skips those that no longer
    // exist. If 4 and 5 share a reference and 6 has none, {4, 6} becomes {4, 5, 6}. The groups are
    // appended with their repetitions, which disappear when the set is built.
    TXiAff* xi = GetXiAff();
    // With one reference field, 0 is no reference: such an article shares it with no other.
    const bool champRef = FTableAff->ChampRef() != nullptr;
    // The articles of every reference are gathered, then sorted once: one union per article
    // would make a large choice quadratic.
    std::vector<uint32_t> tous;
    tous.reserve(size_t(ANumeros.size()));
    for (const uint32_t n : ANumeros) {
        if (!xi->ArticleExiste(n)) continue;
        const T& valeurs = *static_cast<const T*>(xi->ValeursDe(n));
        if (champRef && FTableAff->GetNumeroArticleRef(valeurs) == 0) {
            tous.push_back(n);
            continue;
        }
        const TArray<uint32_t> memes = FTableAff->IndexRef()->GetNumeros(valeurs, 0);
        const auto v = memes.Vue();
        tous.insert(tous.end(), v.begin(), v.end());
    }
    TypeEnsemble<uint32_t> r;
    r.Assign(std::span<const uint32_t>(tous));
    return DetailSelecAff::ListeDe(r);
}

template <typename T>
void TContenuSelecAff<T>::RetirerArticleEtMemeRef(TypeEnsemble<uint32_t>& AEnsemble, uint32_t ANumero)
{
    // The reference of a vanished article can no longer be read, so its number is taken out alone.
    if (!GetXiAff()->ArticleExiste(ANumero)) {
        AEnsemble.Remove(ANumero);
        return;
    }
    const QList<uint32_t> memes = NumerosDeMemeRef({ANumero});
    AEnsemble.Remove(DetailSelecAff::Vue(memes));
}

namespace DetailSelecAff {

// The reference groups of many articles of a display table, asked one after the other. A batch
// of more than a few hundredths of the table reads every article once: sorted by the first
// compared field when it is a Cardinal (equal references share it), a run is put in the
// index's comparison order when first asked, and the index itself, whose new
// articles a search would place first, is not read; otherwise the runs are those of the index's
// order. A smaller batch searches the index once per article.
template <typename T>
class TGroupesDeMemeRef
{
public:
    TGroupesDeMemeRef(TTableAff<T>* ATable, int64_t ANombreDemandes)
        : FTable(ATable), FParLot(EstParLot(ANombreDemandes, ATable->Xi()->NbArticles()))
    {
    }
    static bool EstParLot(int64_t ANombreDemandes, int64_t ANbArticles)
    {
        // The first test keeps small requests on the index whatever the table's size; the second
        // compares the request with the table. 64 articles out of 2048 are read as a batch, since
        // 64 * 32 = 2048, but 64 out of 2049 are searched one by one. The product is computed in
        // 64 bits.
        return ANombreDemandes >= 64 && ANombreDemandes * 32 >= ANbArticles;
    }
    bool ParLot() const { return FParLot; }

    // The articles bearing the reference of ANumero (an existing article), ANumero among them;
    // an article without reference (with one reference field, 0) stands alone. Valid until the
    // next call.
    std::span<const uint32_t> Groupe(uint32_t ANumero)
    {
        TXiTableAffListeSelec<T>* xi = FTable->Xi();
        const T& valeurs = *static_cast<const T*>(xi->ValeursDe(ANumero));
        if (FTable->ChampRef() && FTable->GetNumeroArticleRef(valeurs) == 0) {
            FResultat.assign(1, ANumero);
            return FResultat;
        }
        // The table is read at the first group that needs it, so a batch made up of articles
        // without reference costs nothing. From then on the order and the places are a snapshot:
        // the table must not change while this object is in use.
        if (FParLot && FOrdre.empty()) Lire();
        // an article the index leaves out (none in a display table's) is searched like the others
        const int32_t p = FParLot ? FPositions[ANumero - static_cast<const TCustomXi*>(xi)->Base() - 1] : -1;
        if (p < 0) {
            const TArray<uint32_t> memes = FTable->IndexRef()->GetNumeros(valeurs, 0);
            const auto v = memes.Vue();
            FResultat.assign(v.begin(), v.end());
            return FResultat;
        }
        // Runs are delimited on demand and just once, -1 marking a place not reached yet; all the
        // members of a run get their bounds together, so later requests for them read the arrays
        // directly.
        if (FDebuts[size_t(p)] < 0) DelimiterSerie(p);
        // sorting its run may have moved the article
        const size_t q = size_t(FPositions[ANumero - static_cast<const TCustomXi*>(xi)->Base() - 1]);
        return std::span<const uint32_t>(FOrdre).subspan(size_t(FDebuts[q]), size_t(FFins[q] - FDebuts[q]));
    }

private:
    void Lire()
    {
        TXiTableAffListeSelec<T>* xi = FTable->Xi();
        const QList<TInfoChamp*>& champs = FTable->IndexRef()->ChampsCompares();
        // Comparing Cardinals is cheaper than comparing whole records, so the first compared field
        // is used when it has that type. FPremier stays null otherwise, and this choice also
        // decides how MemeSerie and DelimiterSerie work.
        FPremier = !champs.isEmpty() && champs.first()->FTypeInfo == TypeInfo<uint32_t>() ? champs.first() : nullptr;
        if (FPremier) {
            std::vector<std::pair<uint32_t, uint32_t>> valeurs;
            // Sorting pairs of value and number puts equal values side by side, with ascending
            // numbers inside each run: (7, 3), (2, 5), (7, 1) gives the order 5, 1, 3.
            for (const uint32_t n : xi->GetNumerosArticles()) valeurs.emplace_back(FPremier->GetCardinal(xi->ValeursDe(n)), n);
            std::sort(valeurs.begin(), valeurs.end());
            FOrdre.reserve(valeurs.size());
            for (const auto& v : valeurs) FOrdre.push_back(v.second);
        } else {
            const TArray<uint32_t> ordre = FTable->IndexRef()->TousLesNumeros();
            const auto v = ordre.Vue();
            FOrdre.assign(v.begin(), v.end());
        }
        const uint32_t base = static_cast<const TCustomXi*>(xi)->Base();
        // Indexed by slot, that is number - base - 1: with a base of 100, article 103 is at slot
        // 2. Slots without an article in the order keep -1, which sends Groupe to a search in the
        // index.
        FPositions.assign(size_t(xi->LimiteNumeros()), -1);
        for (size_t i = 0; i < FOrdre.size(); ++i) FPositions[FOrdre[i] - base - 1] = int32_t(i);
        FDebuts.assign(FOrdre.size(), -1);
        FFins.assign(FOrdre.size(), -1);
    }
    // The run around a place: equal first field, or equal references in the index's order.
    bool MemeSerie(uint32_t A, uint32_t B) const
    {
        TXiTableAffListeSelec<T>* xi = FTable->Xi();
        if (FPremier) return FPremier->GetCardinal(xi->ValeursDe(A)) == FPremier->GetCardinal(xi->ValeursDe(B));
        return FTable->IndexRef()->Comparaison()(xi->ValeursDe(A), xi->ValeursDe(B), 0) == 0;
    }
    void DelimiterSerie(int32_t APosition)
    {
        // Grows the run in both directions from the place asked, up to the first neighbour that
        // differs. This finds all its members because the articles of a run are contiguous in
        // FOrdre.
        const uint32_t n = FOrdre[size_t(APosition)];
        int32_t debut = APosition;
        while (debut > 0 && MemeSerie(FOrdre[size_t(debut - 1)], n)) --debut;
        int32_t fin = APosition + 1;
        while (size_t(fin) < FOrdre.size() && MemeSerie(FOrdre[size_t(fin)], n)) ++fin;
        TXiTableAffListeSelec<T>* xi = FTable->Xi();
        const TComparateurContenu_& comparer = FTable->IndexRef()->Comparaison();
        // In the index's own order a run is already a single group, so only the order by first
        // field needs this second sort. It moves articles between places debut and fin - 1, so the
        // bounds already set for other runs stay correct.
        if (FPremier && fin - debut > 1) {
            // Several references may share the first field (0 on every line, say): the run in
            // the comparison's order gives each its own stretch, so that a group is read in its
            // length, not in the run's.
            TMergeSort<uint32_t>::SortRange(FOrdre.data(), int32_t(FOrdre.size()), debut, fin,
                                            [&comparer, xi](uint32_t A, uint32_t B) {
                                                if (const int32_t r = comparer(xi->ValeursDe(A), xi->ValeursDe(B), 0))
                                                    return r;
                                                // Articles with equal references are ordered by
                                                // number, which gives the comparison a definite
                                                // result for two different articles.
                                                return A < B ? -1 : (A > B ? 1 : 0);
                                            });
            const uint32_t base = static_cast<const TCustomXi*>(xi)->Base();
            // The articles have changed places, so their slots must point to the new ones before
            // any bounds are read through them.
            for (int32_t i = debut; i < fin; ++i) FPositions[FOrdre[size_t(i)] - base - 1] = i;
        }
        // Cuts the run into groups of equal references and writes the same bounds, end excluded,
        // at every place of a group. For a run at places 4 to 8 holding groups of two and three,
        // FDebuts becomes 4, 4, 6, 6, 6 and FFins 6, 6, 9, 9, 9.
        for (int32_t i = debut; i < fin;) {
            int32_t j = i + 1;
            while (j < fin && comparer(xi->ValeursDe(FOrdre[size_t(i)]), xi->ValeursDe(FOrdre[size_t(j)]), 0) == 0) ++j;
            for (int32_t k = i; k < j; ++k) {
                FDebuts[size_t(k)] = i;
                FFins[size_t(k)] = j;
            }
            i = j;
        }
    }

    TTableAff<T>*         FTable;
    bool                  FParLot;
    TInfoChamp*           FPremier = nullptr;
    std::vector<uint32_t> FOrdre;       // every article, in runs, read at the first group
    std::vector<int32_t>  FPositions;   // by slot: the place in FOrdre
    std::vector<int32_t>  FDebuts;      // by place: the group around it, -1 not yet delimited
    std::vector<int32_t>  FFins;
    std::vector<uint32_t> FResultat;
};

// The articles of rows as a set (0 for a row without article), sorted once: inserted one by one
// in the rows' order, which is not the numbers', a large choice would shift the set each time.
template <typename T>
TypeEnsemble<uint32_t> NumerosDesLignes(const TTableAff<T>& ATable, const QList<int32_t>& ALignes)
{
    std::vector<uint32_t> numeros;
    numeros.reserve(size_t(ALignes.size()));
    for (const int32_t l : ALignes) numeros.push_back(ATable.LigneEnNumero(l));
    return TypeEnsemble<uint32_t>(std::span<const uint32_t>(numeros));
}

}   // namespace DetailSelecAff

template <typename T>
void TContenuSelecAff<T>::MettreAJourEnsemble(TListeSelec* AListe, bool AGarderGroupesPartiels,
                                              bool AGarderMembresCaches, TypeEnsemble<uint32_t>& AEnsemble,
                                              const QList<uint32_t>& ANumeros)
{
    // Merges the received numbers into a set in two passes: members leave by whole groups, then
    // the groups of what remains in d come in whole. Suppose 4 and 5 share a reference, the set is
    // {4, 5} and only 4 is received. In a check list the group leaves and comes back whole, so it
    // stays chosen; in a list with whole groups the missing 5 also takes 4 out of d, and the group
    // is unchosen.
    TXiAff* xi = GetXiAff();
    TypeEnsemble<uint32_t> d = DetailSelecAff::EnsembleDe(ANumeros);
    const bool avecCheck = AListe && AListe->EstListeAvecCoche();
    const bool groupesEntiers = !avecCheck && !AGarderGroupesPartiels;
    // The groups of the members and of d come from one batch; references are disjoint, so what
    // leaves AEnsemble and d is gathered and taken out in one pass each.
    DetailSelecAff::TGroupesDeMemeRef<T> groupes(FTableAff.get(), int64_t(AEnsemble.Count()) + d.Count());
    std::vector<uint32_t> retires, retiresDeD;
    for (const uint32_t n : AEnsemble.Vue()) {
        if (!xi->ArticleExiste(n)) {
            retires.push_back(n);
            continue;
        }
        // When hidden members are to be kept, a member that is not visible does not make its group
        // leave: the list could not have sent a line for it, so its absence from d says nothing.
        const bool retirer = !AGarderMembresCaches || FTableAff->CalculerVisibilite(n);
        if (!groupesEntiers && !retirer) continue;
        const std::span<const uint32_t> groupe = groupes.Groupe(n);
        if (groupesEntiers && std::any_of(groupe.begin(), groupe.end(), [&d](uint32_t g) { return !d.Contains(g); }))
            retiresDeD.insert(retiresDeD.end(), groupe.begin(), groupe.end());
        if (retirer) retires.insert(retires.end(), groupe.begin(), groupe.end());
    }
    // The removals wait for the end of the loop, which walks a view of AEnsemble: changing the set
    // under it would invalidate the view. d has to be reduced before the second pass, or the
    // groups just refused would be added again.
    d.Remove(TypeEnsemble<uint32_t>(std::span<const uint32_t>(retiresDeD)));
    AEnsemble.Remove(TypeEnsemble<uint32_t>(std::span<const uint32_t>(retires)));
    std::vector<uint32_t> ajouts;
    for (const uint32_t n : d.Vue()) {
        if (!xi->ArticleExiste(n)) continue;
        const std::span<const uint32_t> groupe = groupes.Groupe(n);
        ajouts.insert(ajouts.end(), groupe.begin(), groupe.end());
    }
    AEnsemble.Add(TypeEnsemble<uint32_t>(std::span<const uint32_t>(ajouts)));
}

template <typename T>
bool TContenuSelecAff<T>::MettreAJourLignes(TListeSelec* AListe, bool AGarderGroupesPartiels,
                                            bool AGarderMembresCaches, TypeLignesSelec& AAjoutees,
                                            TypeLignesSelec& ARetirees)
{
    const bool suivable = AListe && AListe->EstListeAvecCoche();
    // A check list whose state still matches the last update needs only the lines that differ; the
    // full computation below handles everything else and prepares the next short update.
    if (suivable && SuiviLignesValable(AListe, AGarderMembresCaches))
        return MettreAJourLignesChangees(AListe, AAjoutees, ARetirees);
    // The follow-up is cancelled before any set is written. If a step below raises, it stays
    // invalid and cannot be mistaken for a description of the half-updated sets.
    if (FSuiviLignes) {
        FSuiviLignes->Valide = false;
        FSuiviLignes->Court = false;
    }
    // AAjoutees and ARetirees are overwritten with the resulting lines further down, while the
    // follow-up must remember what the list sent, so the received lines are copied for a list that
    // can be followed.
    const TypeLignesSelec recuesAjoutees = suivable ? AAjoutees : TypeLignesSelec();
    const TypeLignesSelec recuesRetirees = suivable ? ARetirees : TypeLignesSelec();
    // Taken by value: the second call below may refill the cache behind the returned reference,
    // and the comparison would then set the new state against itself.
    const TypeEnsemble<uint32_t> avant = ArticlesNonSelectionnables();
    TypeEnsemble<uint32_t> a = DetailSelecAff::NumerosDesLignes(*FTableAff, AAjoutees);
    TypeEnsemble<uint32_t> r = DetailSelecAff::NumerosDesLignes(*FTableAff, ARetirees);
    // A line without article (the creation line) chooses nothing.
    a.Remove(0u);
    r.Remove(0u);
    MettreAJourEnsemble(AListe, AGarderGroupesPartiels, AGarderMembresCaches, FNumerosAjoutes,
                        DetailSelecAff::ListeDe(a));
    MettreAJourEnsemble(AListe, AGarderGroupesPartiels, AGarderMembresCaches, FNumerosRetires,
                        DetailSelecAff::ListeDe(r));
    ChoixModifie();
    ApresMiseAJourLignes(AListe);
    const bool avecCheck = AListe && AListe->EstListeAvecCoche();
    // True reports, outside check lists, that the sets kept do not have as many articles as the
    // lines received. One line received for a reference borne by two articles gives 1 against 2,
    // hence true. The redraw below is then skipped.
    const bool resultat =
        !avecCheck && (a.Count() != FNumerosAjoutes.Count() || r.Count() != FNumerosRetires.Count());
    if (!resultat && AListe) {
        // The symmetric difference holds the articles whose selectable state changed in either
        // direction. The list is redrawn only if at least one of them has a line; a change
        // confined to hidden articles shows nothing.
        const TypeEnsemble<uint32_t> changes = avant ^ ArticlesNonSelectionnables();
        if (!FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(changes)).isEmpty()) AListe->Redessiner();
    }
    FRefsMemorisees.Ajoutes = DetailSelecAff::ListeDe(NumerosEnRefs(FNumerosAjoutes.Vue()));
    FRefsMemorisees.Retires = DetailSelecAff::ListeDe(NumerosEnRefs(FNumerosRetires.Vue()));
    AAjoutees = FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosAjoutes));
    ARetirees = FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosRetires));
    // Comes last because it records the generations, and both the sets and the hook called above
    // may have moved them.
    if (suivable) RetenirSuiviLignes(AListe, AGarderMembresCaches, recuesAjoutees, recuesRetirees);
    return resultat;
}

template <typename T>
bool TContenuSelecAff<T>::SuiviLignesValable(TListeSelec* AListe, bool AGarderMembresCaches)
{
    // The generations may miss a direct write to a set, so the storage is compared too. The
    // follow-up holds a copy sharing the set's storage until a write, so the same address and
    // count mean the set was not written since. Holding that copy also keeps the storage alive, so
    // its address cannot be reused for different content.
    const DetailSelecAff::TSuiviMiseAJourLignes* s = FSuiviLignes.get();
    // in a check list partial groups are never completed: AGarderGroupesPartiels changes nothing
    return s && s->Valide && s->Liste == AListe && s->GarderMembresCaches == AGarderMembresCaches &&
           s->GenerationChoix == FGenerationChoix && s->GenerationTable == GenerationTableActuelle() &&
           s->NbLignes == GetNbLignes(AListe) &&
           s->Ajoutes.Numeros.Count() == FNumerosAjoutes.Count() &&
           s->Ajoutes.Numeros.Vue().data() == FNumerosAjoutes.Vue().data() &&
           s->Retires.Numeros.Count() == FNumerosRetires.Count() &&
           s->Retires.Numeros.Vue().data() == FNumerosRetires.Vue().data();
}

template <typename T>
void TContenuSelecAff<T>::RetenirSuiviLignes(TListeSelec* AListe, bool AGarderMembresCaches,
                                             const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees)
{
    using TSuivi = DetailSelecAff::TSuiviMiseAJourLignes;
    if (!FSuiviLignes) FSuiviLignes = std::make_unique<TSuivi>();
    TSuivi& s = *FSuiviLignes;
    s.Liste = AListe;
    s.GarderMembresCaches = AGarderMembresCaches;
    s.NbLignes = GetNbLignes(AListe);
    // Every slot starts at -2, not asked yet: LigneSuivie looks lines up one at a time, and a
    // short update asks just for those it meets.
    s.LigneDeSlot.assign(size_t(GetXiAff()->LimiteNumeros()), -2);
    s.Changes.clear();
    s.Court = false;
    TXiAff* xi = GetXiAff();
    // Counts the members per reference so that a later short update can tell when a reference
    // gains its first member or loses its last without rereading the set. Three members bearing
    // 20, 20 and 0 leave a count of 2 for 20 and nothing for 0.
    const auto retenir = [&](TSuivi::TypeEnsembleSuivi& AS, const TypeEnsemble<uint32_t>& ANumeros,
                             const TypeLignesSelec& ALignes) {
        AS.Lignes = TSuivi::Croissantes(ALignes);
        AS.Numeros = ANumeros;
        AS.NbParRef.clear();
        std::vector<uint32_t> refs;
        for (const uint32_t n : ANumeros.Vue())
            if (xi->ArticleExiste(n))
                if (const uint32_t ref = FTableAff->GetNumeroArticleRef(*static_cast<const T*>(xi->ValeursDe(n)))) {
                    ++AS.NbParRef[ref];
                    refs.push_back(ref);
                }
        AS.Refs = TypeEnsemble<uint32_t>(std::span<const uint32_t>(refs));
    };
    retenir(s.Ajoutes, FNumerosAjoutes, AAjoutees);
    retenir(s.Retires, FNumerosRetires, ARetirees);
    s.GenerationChoix = FGenerationChoix;
    s.GenerationTable = GenerationTableActuelle();
    // Raised last: an exception in the steps above leaves the follow-up invalid, as
    // MettreAJourLignes had set it.
    s.Valide = true;
}

template <typename T>
int32_t TContenuSelecAff<T>::LigneSuivie(uint32_t ANumero)
{
    DetailSelecAff::TSuiviMiseAJourLignes& s = *FSuiviLignes;
    // Computed in signed 64 bits so that a number below the base gives a negative place instead of
    // wrapping to a huge one. Numbers outside the recorded slots are asked from the table without
    // being remembered. FSuiviLignes must exist, and the remembered lines hold only as long as the
    // table's generation is unchanged.
    const int64_t place = int64_t(ANumero) - int64_t(static_cast<const TCustomXi*>(GetXiAff())->Base()) - 1;
    if (place < 0 || place >= int64_t(s.LigneDeSlot.size())) return FTableAff->NumeroEnLigne(ANumero);
    int32_t& l = s.LigneDeSlot[size_t(place)];
    if (l == -2) l = FTableAff->NumeroEnLigne(ANumero);
    return l;
}

// Gives the result of the full update for a check list by working on the lines that differ from
// the last ones received. It must be called only after SuiviLignesValable has accepted the
// follow-up, because it trusts the recorded lines, counts and references.
template <typename T>
bool TContenuSelecAff<T>::MettreAJourLignesChangees(TListeSelec* AListe, TypeLignesSelec& AAjoutees,
                                                    TypeLignesSelec& ARetirees)
{
    using TSuivi = DetailSelecAff::TSuiviMiseAJourLignes;
    TSuivi& s = *FSuiviLignes;
    // what follows may raise: the next update starts over then
    s.Valide = false;
    s.Court = false;
    s.Changes.clear();
    TXiAff* xi = GetXiAff();
    const TypeEnsemble<uint32_t> avant = ArticlesNonSelectionnables();
    // As MettreAJourEnsemble in a check list: a group with a member among the lines received is
    // chosen whole; otherwise a group with a member that may leave (shown, or any when hidden
    // members are not kept) leaves whole; otherwise it stays as it is.
    const auto mettreAJour = [&](TSuivi::TypeEnsembleSuivi& AS, TypeEnsemble<uint32_t>& AEnsemble,
                                 const TypeLignesSelec& ALignes) {
        std::vector<int32_t> lignes = TSuivi::Croissantes(ALignes);
        std::vector<int32_t> venues;
        // Keeps the lines present on one side only, so those newly checked and those unchecked:
        // with 2, 5, 9 recorded and 2, 7, 9 received, venues is 5, 7.
        std::set_symmetric_difference(AS.Lignes.begin(), AS.Lignes.end(), lignes.begin(), lignes.end(),
                                      std::back_inserter(venues));
        std::vector<uint32_t> vus;
        for (const int32_t l : venues) {
            const uint32_t n = FTableAff->LigneEnNumero(l);
            // Two changed lines may belong to one reference; vus holds the articles of the groups
            // already handled, so that a group is decided once.
            if (n == 0 || !xi->ArticleExiste(n) || std::find(vus.begin(), vus.end(), n) != vus.end()) continue;
            const T& valeurs = *static_cast<const T*>(xi->ValeursDe(n));
            std::vector<uint32_t> groupe;
            if (FTableAff->ChampRef() && FTableAff->GetNumeroArticleRef(valeurs) == 0) {
                groupe.push_back(n);
            } else {
                const TArray<uint32_t> memes = FTableAff->IndexRef()->GetNumeros(valeurs, 0);
                const auto v = memes.Vue();
                groupe.assign(v.begin(), v.end());
            }
            vus.insert(vus.end(), groupe.begin(), groupe.end());
            const bool choisi = std::any_of(groupe.begin(), groupe.end(), [&](uint32_t m) {
                const int32_t lm = LigneSuivie(m);
                return lm >= 0 && std::binary_search(lignes.begin(), lignes.end(), lm);
            });
            const bool sort = !choisi && std::any_of(groupe.begin(), groupe.end(), [&](uint32_t m) {
                return AEnsemble.Contains(m) && (!s.GarderMembresCaches || FTableAff->CalculerVisibilite(m));
            });
            if (!choisi && !sort) continue;
            for (const uint32_t m : groupe) {
                // Skips members already in the state wanted. Besides saving work, this keeps the
                // counts right: Compter must be called once per actual entry or departure, or a
                // reference would be held or dropped wrongly.
                if (AEnsemble.Contains(m) == choisi) continue;
                const uint32_t ref = FTableAff->GetNumeroArticleRef(*static_cast<const T*>(xi->ValeursDe(m)));
                if (choisi) AEnsemble.Add(m);
                else AEnsemble.Remove(m);
                AS.Compter(ref, choisi ? 1 : -1);
                s.Changes.push_back(m);
            }
        }
        AS.Lignes = std::move(lignes);
    };
    mettreAJour(s.Ajoutes, FNumerosAjoutes, AAjoutees);
    mettreAJour(s.Retires, FNumerosRetires, ARetirees);
    ChoixModifie();
    ApresMiseAJourLignes(AListe);
    if (AListe) {
        const TypeEnsemble<uint32_t> changes = avant ^ ArticlesNonSelectionnables();
        if (!FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(changes)).isEmpty()) AListe->Redessiner();
    }
    // The references come from the maintained counts, which avoids reading each chosen article
    // again as NumerosEnRefs would.
    FRefsMemorisees.Ajoutes = DetailSelecAff::ListeDe(s.Ajoutes.Refs);
    FRefsMemorisees.Retires = DetailSelecAff::ListeDe(s.Retires.Refs);
    const auto lignesDe = [&](const TypeEnsemble<uint32_t>& AEnsemble) {
        TypeLignesSelec r;
        r.reserve(AEnsemble.Count());
        // Lines come out in the order of the article numbers, not in display order, and members
        // without a line are left out of the result while staying in the set.
        for (const uint32_t n : AEnsemble.Vue())
            if (const int32_t l = LigneSuivie(n); l >= 0) r.append(l);
        return r;
    };
    AAjoutees = lignesDe(FNumerosAjoutes);
    ARetirees = lignesDe(FNumerosRetires);
    // An article can change in both sets during one update, for instance leaving the added ones
    // and joining the removed ones; it is reported once.
    std::sort(s.Changes.begin(), s.Changes.end());
    s.Changes.erase(std::unique(s.Changes.begin(), s.Changes.end()), s.Changes.end());
    // Copies again after the writes so that the follow-up shares the sets' present storage, which
    // SuiviLignesValable compares by address.
    s.Ajoutes.Numeros = FNumerosAjoutes;
    s.Retires.Numeros = FNumerosRetires;
    s.GenerationChoix = FGenerationChoix;
    s.GenerationTable = GenerationTableActuelle();
    s.Court = true;
    s.Valide = true;
    // The full update also returns false for a check list, so the caller sees no difference
    // between the two paths.
    return false;
}

// Null means that the changed articles are not known, because the last update was a full one or
// the follow-up is no longer valid; an empty vector means that none changed. The pointer leads
// into the follow-up, whose content the next update rewrites.
template <typename T>
const std::vector<uint32_t>* TContenuSelecAff<T>::ArticlesChangesParMiseAJour() const
{
    return FSuiviLignes && FSuiviLignes->Valide && FSuiviLignes->Court ? &FSuiviLignes->Changes : nullptr;
}

template <typename T>
void TContenuSelecAff<T>::ConfirmerSuiviLignes()
{
    DetailSelecAff::TSuiviMiseAJourLignes* s = FSuiviLignes.get();
    // only what was written since the update is taken in, and only when nothing else moved
    if (!s || !s->Valide || s->GenerationChoix != FGenerationChoix ||
        s->Ajoutes.Numeros.Vue().data() != FNumerosAjoutes.Vue().data() ||
        s->Retires.Numeros.Vue().data() != FNumerosRetires.Vue().data())
        return;
    // Accepts the table writes made since the update, which would otherwise force a full
    // computation next time. The remembered lines and reference counts are kept as they are, so
    // the caller must confirm only writes that moved no line and changed no reference.
    s->GenerationTable = GenerationTableActuelle();
}

// Hook for derived contents, called in the full and the short update alike. Both sets are up to
// date at that point, but their references are not yet memorised nor their lines given back.
template <typename T>
void TContenuSelecAff<T>::ApresMiseAJourLignes(TListeSelec*)
{
}

// ---- Lines and articles

template <typename T>
void TContenuSelecAff<T>::GetInterfaceurListe(RefPtr<IInterfaceurListe>& AInterfaceur)
{
    AInterfaceur = FTableAff->GetInterfaceurListe();
}

template <typename T>
void TContenuSelecAff<T>::AvantChangementTri(TListeSelec* AListe)
{
    inherited::AvantChangementTri(AListe);
    // The choice is not converted here: the flag makes the next Remplir rebuild it from the
    // memorised references.
    FRestaurerParRefs = true;
}

// The lines passed are ignored, since the choice is already held as article numbers in the two
// sets.
template <typename T>
bool TContenuSelecAff<T>::MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&)
{
    return true;
}

template <typename T>
bool TContenuSelecAff<T>::EstLigneCumul(TListeSelec*, int32_t ALigne)
{
    uint32_t n = 0;
    T c{};
    if (!LireLigne(ALigne, n, c)) return false;
    TypeOptionsAffichageCumul o;
    o.Initialiser();
    FTableAff->FormatCumulStd(n, c, o);
    return o.FEstUnCumul;
}

template <typename T>
int32_t TContenuSelecAff<T>::GetNbLignes(TListeSelec*)
{
    // The lines are the entries of the sort index, so hidden articles are not counted; before an
    // index exists the list is empty.
    TIndexXi* index = FTableAff->IndexTri();
    return index ? index->Nombre() : 0;
}

template <typename T>
bool TContenuSelecAff<T>::NumeroEnLigne(uint32_t ANumero, int32_t& ALigne)
{
    ALigne = FTableAff->NumeroEnLigne(ANumero);
    return ALigne >= 0;
}

template <typename T>
bool TContenuSelecAff<T>::LigneEnNumero(int32_t ALigne, uint32_t& ANumero)
{
    ANumero = FTableAff->LigneEnNumero(ALigne);
    return ANumero != 0;
}

template <typename T>
TypeLignesSelec TContenuSelecAff<T>::GetLignesDeMemeReference(int32_t ALigne)
{
    TypeEnsemble<int32_t> lignes{ALigne};
    if (const uint32_t n = FTableAff->LigneEnNumero(ALigne); n != 0 && GetXiAff()->ArticleExiste(n)) {
        const std::span<const uint32_t> memes = GroupeDeMemeRef(n);
        if (memes.size() > 1)
            for (const uint32_t m : memes)
                if (const int32_t l = FTableAff->NumeroEnLigne(m); l >= 0) lignes.Add(l);
    }
    const std::span<const int32_t> v = lignes.Vue();
    return TypeLignesSelec(v.begin(), v.end());
}

template <typename T>
QList<uint32_t> TContenuSelecAff<T>::GetNumerosVisibles(TListeSelec* AListe)
{
    TXiAff* xi = GetXiAff();
    QList<uint32_t> r;
    for (const uint32_t n : xi->GetNumerosArticles())
        if (FTableAff->CalculerVisibiliteArticle(*static_cast<const T*>(xi->ValeursDe(n)))) r.append(n);
    // The search filter works on lines, so the numbers go to lines and back; an article without a
    // line drops out on the way. The result is finally put in ascending order of numbers, which is
    // not the display order.
    if (AListe && AListe->ListeChoix && AListe->ListeChoix->RechercheVisible()) {
        const TypeLignesSelec gardees = AListe->FiltrerLignesVisibles(FTableAff->NumerosEnLignes(r));
        r.clear();
        for (const int32_t l : gardees)
            if (const uint32_t n = FTableAff->LigneEnNumero(l)) r.append(n);
    }
    return DetailSelecAff::ListeDe(DetailSelecAff::EnsembleDe(std::move(r)));
}

// ---- Sorting, expansion and search

template <typename T>
void TContenuSelecAff<T>::Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2)
{
    SetColonnesTri(AListe, {AColonne1, AColonne2});
}

template <typename T>
void TContenuSelecAff<T>::SurDeploiement(TListeSelec* AListe, int32_t ALigne, bool ADeploye)
{
    if (AListe) inherited::SurDeploiement(AListe, ALigne, ADeploye);
    if (!(AListe && AListe->EstListeAvecCoche())) {
        // The loop needs a set that does not change while members are removed from
        // FNumerosAjoutes. Folding a parent in a list without checks thus unchooses the children
        // it hides, whereas a check list keeps them chosen out of sight.
        const TypeEnsemble<uint32_t> avant = FNumerosAjoutes;
        for (const uint32_t n : avant.Vue())
            if (n != 0 && !FTableAff->CalculerVisibilite(n)) FNumerosAjoutes.Remove(n);
    }
    // Folding shifts the lines below, so the choice is sent back to the list as lines computed
    // after this update.
    FTableAff->MajVisibilite();
    ChoixModifie();
    if (AListe)
        AListe->SetChoix(FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosAjoutes)),
                         FTableAff->NumerosEnLignes(DetailSelecAff::ListeDe(FNumerosRetires)));
}

template <typename T>
int32_t TContenuSelecAff<T>::ChercherLigne(TListeSelec* AListe, const QString& ATexte)
{
    if (!AListe || !AListe->AvecOption(TypeOptionListeSelec::cSelecParseurSurColonneDeTri))
        return inherited::ChercherLigne(AListe, ATexte);
    const T cle = GetContenuRecherche(AListe, ATexte, AListe->ColonneTri1());
    const int32_t nb = AListe->NbLignes();
    uint32_t n = 0;
    T c{};
    for (int32_t l = 0; l < nb; ++l) {
        if (!EstCliquable(AListe, l) || !LireLigne(l, n, c)) continue;
        if (FTableAff->ComparerPourTri(c, cle) >= 0) return l;
    }
    return nb - 1;
}

// The default ignores the text and returns an emptied record. A content that offers the search on
// the sort column overrides it to fill the fields ComparerPourTri reads.
template <typename T>
T TContenuSelecAff<T>::GetContenuRecherche(TListeSelec*, const QString&, int32_t)
{
    T c{};
    GetXiAff()->ViderValeurs(c);
    return c;
}

template <typename T>
bool TContenuSelecAff<T>::SontCompatibles(TListeSelec*, int32_t ALigne, int32_t AAutreLigne)
{
    // Without a comparison method there is no restriction, and any two lines may be chosen
    // together.
    if (!FMethodeComparaison) return true;
    TArticle<T>* a = GetXiAff()->GetArticleObjet(FTableAff->LigneEnNumero(ALigne), LectureXi::NilSiAbsent);
    TArticle<T>* b = GetXiAff()->GetArticleObjet(FTableAff->LigneEnNumero(AAutreLigne), LectureXi::NilSiAbsent);
    // A line without article conflicts with nothing.
    if (!a || !b) return true;
    return FMethodeComparaison(a, b);
}

template <typename T>
bool TContenuSelecAff<T>::EstValidable(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&)
{
    // An empty choice cannot be validated, but a removal alone is enough: unchecking one initially
    // checked article counts as a change.
    return FNumerosAjoutes.Count() + FNumerosRetires.Count() != 0;
}

// ---- Selectable filter

template <typename T>
bool TContenuSelecAff<T>::AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne)
{
    // Column -1 is the check column and a negative line there means the general check; both are
    // decided by whether the check can be edited, without consulting the article filter below.
    if (AColonne == -1) return ALigne < 0 ? EstCocheGeneraleEditable() : EstCocheEditable(ALigne);
    uint32_t n = 0;
    T c{};
    if (!LireLigne(ALigne, n, c)) return true;
    return inherited::AutoriserSelection(AListe, ALigne, AColonne) && AutoriserSelectionArticle(AListe, n, c, AColonne);
}

template <typename T>
bool TContenuSelecAff<T>::AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                                    int32_t AColonne)
{
    // The exception concerns the check, not the selection of cells: where a check list also has a
    // separate selection, it applies to column -1 alone. The parent passes even if the filter
    // would refuse it, because checking it acts on its children.
    if (AListe && AListe->EstListeAvecCoche() && (!AListe->CocheAvecSelection() || AColonne == -1)) {
        // A parent whose check acts on its children can always be checked.
        if (FTableAff->GetIndexParente() && AFils(ANumero) &&
            EstPropagationCoche(ANumero, AContenu))
            return true;
    }
    const auto& filtre = FTableAff->ProcEstSelectionnable();
    // No filter set means that every article is selectable.
    return !filtre || filtre(AContenu);
}

template <typename T>
bool TContenuSelecAff<T>::EstSelectionnable(TListeSelec* AListe, int32_t ALigne, const TRect& ARect,
                                            TypeEtatCoche AEtat, TCanvas* ACanvas)
{
    uint32_t n = 0;
    T c{};
    if (!LireLigne(ALigne, n, c)) return true;
    return EstSelectionnableArticle(AListe, n, c, ARect, AEtat, ACanvas);
}

// Applies the filter alone. The exception that AutoriserSelectionArticle makes for parents does
// not exist here, so a parent may be refused by this test and still be checkable.
template <typename T>
bool TContenuSelecAff<T>::EstSelectionnableArticle(TListeSelec*, uint32_t, const T& AContenu, const TRect&,
                                                   TypeEtatCoche, TCanvas*)
{
    const auto& filtre = FTableAff->ProcEstSelectionnable();
    return !filtre || filtre(AContenu);
}

// ---- Cells

template <typename T>
QString TContenuSelecAff<T>::GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne)
{
    if (AColonne == -1) return {};
    QString texte;
    // The editor is asked before the line is tested, so its text also takes precedence on lines
    // that have no article, where the table has nothing to give.
    if (FEditeur->GetTexteStd(AListe, AColonne, ALigne, texte)) return texte;
    if (ALigne < 0) return {};
    const uint32_t n = FTableAff->LigneEnNumero(ALigne);
    if (n == 0) return {};
    // Only the asked column is completed: this runs for every visible cell at every paint.
    const T c = FTableAff->DoCompleter(n, {AColonne});
    return FTableAff->GetTexteChampStd(n, c, AColonne);
}

template <typename T>
bool TContenuSelecAff<T>::GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                                     TypeOptionsAffichageCellule& AOptions)
{
    // A line without article reaches the hook with number 0 and the record DoCompleter returns for
    // it; an override must expect that case, unlike in GetImageCellule, which stops before its
    // hook.
    const uint32_t n = ALigne < 0 ? 0 : FTableAff->LigneEnNumero(ALigne);
    const T c = FTableAff->DoCompleter(n, {AColonne});
    return GetOptionsAffichageCelluleArticle(AListe, n, c, AColonne, ALigne, AOptions);
}

template <typename T>
TGraphic* TContenuSelecAff<T>::GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                               TypeOptionsAffichageImageCellule& AOptions)
{
    uint32_t n = 0;
    T c{};
    // The record is read as stored, without completing the column, so a field that only completion
    // fills cannot be relied on in the image hook.
    if (!LireLigne(ALigne, n, c)) return nullptr;
    return GetImageCelluleArticle(AListe, n, c, AColonne, ALigne, AOptions);
}

template <typename T>
TypeInfoChar TContenuSelecAff<T>::GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                                      TypeOptionsAffichageImageCellule& AOptions)
{
    TypeInfoChar r = TypeInfoChar::Empty();
    uint32_t n = 0;
    T c{};
    if (LireLigne(ALigne, n, c)) GetCaractereCelluleArticle(r, AListe, n, c, AColonne, ALigne, AOptions);
    return r;
}

template <typename T>
void TContenuSelecAff<T>::DessinerCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                          const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                          const TRect& ARect)
{
    // The editor has priority: when it reports the cell as drawn, the article hook is not called
    // and nothing is painted over it.
    if (FEditeur->DessinerCellule(AListe, AColonne, ALigne, AOptions, ACanvas, ARect)) return;
    const uint32_t n = ALigne < 0 ? 0 : FTableAff->LigneEnNumero(ALigne);
    const T c = FTableAff->DoCompleter(n, {AColonne});
    DessinerCelluleArticle(AListe, n, c, AColonne, ALigne, AOptions, ACanvas, ARect);
}

template <typename T>
bool TContenuSelecAff<T>::EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne)
{
    return !FEditeur->EstEditable(AListe, AColonne, ALigne);
}

template <typename T>
QString TContenuSelecAff<T>::GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, bool& AForce)
{
    QString texte;
    uint32_t n = 0;
    T c{};
    if (LireLigne(ALigne, n, c)) GetHintCelluleArticle(texte, AListe, n, c, AColonne, ALigne, AForce);
    // The inherited hint is used when the article hook leaves the text empty, which includes lines
    // without an article.
    if (texte.isEmpty()) return inherited::GetHintCellule(AListe, AColonne, ALigne, AForce);
    return texte;
}

template <typename T>
QString TContenuSelecAff<T>::GetHintBoutonCumul(TListeSelec* AListe, int32_t ALigne, int32_t ABouton)
{
    QString texte;
    uint32_t n = 0;
    T c{};
    if (LireLigne(ALigne, n, c)) GetHintBoutonCumulArticle(texte, AListe, n, c, ALigne, ABouton);
    return texte;
}

template <typename T>
void TContenuSelecAff<T>::GetTexteChampStd(QString& ATexte, uint32_t ANumero, const T& AContenu, int32_t AColonne)
{
    ATexte = FTableAff->GetTexteChampStd(ANumero, AContenu, AColonne);
}

// ---- Mouse and cumul buttons

template <typename T>
void TContenuSelecAff<T>::SurMouseDown(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                                       Qt::KeyboardModifiers AShift, QPoint APoint)
{
    inherited::SurMouseDown(AListe, ALigne, AColonne, AShift, APoint);
    uint32_t n = 0;
    T c{};
    if (!LireLigne(ALigne, n, c)) return;
    // The hook works on a copy of the record. Only when it returns true is the copy written to the
    // table, then announced by ApresModificationArticle, and the list refreshed; changes made
    // while returning false are lost.
    if (!SurMouseDownArticle(AListe, n, c, ALigne, AColonne, AShift, APoint)) return;
    GetXiAff()->ModifierArticle(n, c);
    ApresModificationArticle(n, c);
    if (AListe) AListe->Actualiser(true);
}

template <typename T>
void TContenuSelecAff<T>::SurClicBoutonCumul(TListeSelec* AListe, int32_t ALigne, int32_t ABouton, const TRect& ARect)
{
    uint32_t n = 0;
    T c{};
    if (!LireLigne(ALigne, n, c)) return;
    // Same contract as for SurMouseDownArticle: true asks for the modified copy to be stored, and
    // storing comes before the notification so that the latter finds the new values in the table.
    if (!SurClicBoutonCumulArticle(AListe, n, c, ALigne, ABouton, ARect)) return;
    GetXiAff()->ModifierArticle(n, c);
    ApresModificationArticle(n, c);
    if (AListe) AListe->Actualiser(true);
}

// ---- Defaults of the per-record hooks

template <typename T>
void TContenuSelecAff<T>::GetHintBoutonCumulArticle(QString& ATexte, TListeSelec*, uint32_t, const T&, int32_t, int32_t)
{
    ATexte.clear();
}

template <typename T>
void TContenuSelecAff<T>::GetHintCelluleArticle(QString& ATexte, TListeSelec*, uint32_t, const T&, int32_t, int32_t,
                                                bool&)
{
    // An empty text makes GetHintCellule fall back on the inherited hint.
    ATexte.clear();
}

template <typename T>
TGraphic* TContenuSelecAff<T>::GetImageCelluleArticle(TListeSelec*, uint32_t, const T&, int32_t, int32_t,
                                                      TypeOptionsAffichageImageCellule&)
{
    return nullptr;
}

template <typename T>
void TContenuSelecAff<T>::GetCaractereCelluleArticle(TypeInfoChar& AInfoChar, TListeSelec*, uint32_t, const T&,
                                                     int32_t, int32_t, TypeOptionsAffichageImageCellule&)
{
    AInfoChar = TypeInfoChar::Empty();
}

template <typename T>
bool TContenuSelecAff<T>::GetOptionsAffichageCelluleArticle(TListeSelec*, uint32_t, const T&, int32_t, int32_t,
                                                            TypeOptionsAffichageCellule&)
{
    return true;
}

template <typename T>
void TContenuSelecAff<T>::DessinerCelluleArticle(TListeSelec*, uint32_t, const T&, int32_t, int32_t,
                                                 const TypeOptionsAffichageCellule&, TCanvas*, const TRect&)
{
}

template <typename T>
bool TContenuSelecAff<T>::SurMouseDownArticle(TListeSelec*, uint32_t, T&, int32_t, int32_t, Qt::KeyboardModifiers,
                                              QPoint)
{
    // False by default: a click then neither writes the article nor refreshes the list.
    return false;
}

template <typename T>
bool TContenuSelecAff<T>::SurClicBoutonCumulArticle(TListeSelec*, uint32_t, T&, int32_t, int32_t, const TRect&)
{
    return false;
}
