/*
 * Works out what a check box shows and records what a click does to it. The choice is kept as
 * differences from the initial state, in a set of added and a set of removed article numbers; a
 * read looks there first, then at the initial state or, for a computed group, at its descendants.
 * Requests arrive by line, go down through the propagation and end in the method that writes both
 * sets for a whole reference, while the general check box writes them in bulk. A write to the sets
 * must be followed by a raise of the choice generation, and a change of records raises a watcher's
 * counter: the answers kept between calls rely on these two numbers.
 */
#pragma once
// Bodies of the check logic of TContenuSelecAff<T> (included by ContenuSelecAff.h): check states
// of articles and of groups computed from their children, propagation downwards, mutually
// exclusive lines, the requests of the frame and the general check box.
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

namespace DetailSelecAff {

// What the general check box was last computed from, beside the content's choice generation:
// the list that asked and its check options, the record table's own changes (creations, edits,
// expansions, deletions, emptying, rolled-back transactions, heard as the table's last hook)
// and the two chosen sets. The sets are kept as shared copies: a set written since can no
// longer share its storage with them, so comparing the storage tells any change in O(1), even
// from a writer that forgot to raise the generation. Owned by the record table with its hooks;
// the content keeps a pointer to it, which it clears when it goes.
class TSuiviCocheGenerale : public THookXi
{
    VW_CLASS(TSuiviCocheGenerale, THookXi)
public:
    // AReference is the address of the content's own pointer, not a copy of it, so that the
    // destructor can set that pointer to null from here.
    TSuiviCocheGenerale(TCustomXi* ATable, TSuiviCocheGenerale** AReference) : inherited(ATable), FReference(AReference)
    {
    }
    ~TSuiviCocheGenerale() override
    {
        // The comparison leaves the pointer alone if it has come to designate another watcher.
        if (FReference && *FReference == this) *FReference = nullptr;
    }

    // Raised by every change of the table's records.
    uint64_t GenerationTable() const { return FGenerationTable; }

    // The hooks drop the article number: any change of the table outdates everything derived from
    // it, so a single counter is enough.
    void ApresCreation(uint32_t) override { ++FGenerationTable; }
    void ApresModification(uint32_t) override { ++FGenerationTable; }
    void ApresSuppression(std::span<const uint32_t>) override { ++FGenerationTable; }
    void Vider() override { ++FGenerationTable; }
    TObject* Cloner() override { return nullptr; }
    // A rollback puts earlier records back, which outdates derived answers as much as an edit
    // does. There is nothing to restore here, the counter must keep going up, so Cloner gives no
    // copy and the argument is ignored.
    void Rollback(TObject*) override { ++FGenerationTable; }
    void Commit(TObject*) override {}

    // The watcher kept in AReference, added to ATable the first time.
    static TSuiviCocheGenerale* De(TCustomXi* ATable, TSuiviCocheGenerale*& AReference)
    {
        // The address of AReference is handed to the watcher, so AReference must be a variable
        // that stays in place, such as a member, and not a local one.
        if (!AReference) {
            AReference = NewObject<TSuiviCocheGenerale>(ATable, &AReference);
            ATable->AjouterHook(AReference);
        }
        return AReference;
    }

    static bool MemeStockage(const TypeEnsemble<uint32_t>& A, const TypeEnsemble<uint32_t>& B)
    {
        // Equal contents held in two different storages count as different. That costs one more
        // computation but can never pass a changed set for an unchanged one.
        return A.Count() == B.Count() && A.Vue().data() == B.Vue().data();
    }
    bool Inchange(TListeSelec* AListe, const TypeEnsemble<uint32_t>& AAjoutes,
                  const TypeEnsemble<uint32_t>& ARetires) const
    {
        // AListe must not be null: once the kept list is gone the QPointer is null and would
        // compare equal to it, and the next test reads through AListe.
        return FGenerationTable == FGenerationCalcul && FListeGardee == AListe &&
               AListe->Options() == FOptions && AListe->CocheAvecSelection() == FCocheAvecSelection &&
               MemeStockage(AAjoutes, FAjoutes) && MemeStockage(ARetires, FRetires);
    }
    void Retenir(TListeSelec* AListe, const TypeEnsemble<uint32_t>& AAjoutes, const TypeEnsemble<uint32_t>& ARetires)
    {
        FGenerationCalcul = FGenerationTable;
        FListeGardee = AListe;
        FOptions = AListe->Options();
        FCocheAvecSelection = AListe->CocheAvecSelection();
        // These copies are what keeps the compared storage alive and shared; keeping just its
        // address would let a new set reuse it and look unchanged.
        FAjoutes = AAjoutes;
        FRetires = ARetires;
    }

private:
    TSuiviCocheGenerale**   FReference;
    // Starts at 1 while the generation of the last computation starts at 0, so Inchange answers
    // False until Retenir has been called once.
    uint64_t                FGenerationTable = 1;
    uint64_t                FGenerationCalcul = 0;
    QPointer<TListeSelec>   FListeGardee;   // null once that list is gone: another one may take its address
    TypeOptionsListeSelec   FOptions;
    bool                    FCocheAvecSelection = false;
    TypeEnsemble<uint32_t>  FAjoutes;
    TypeEnsemble<uint32_t>  FRetires;
};

// AEnsemble after the additions (true) and removals (false) of AChangements made one by one in
// their order.
inline TypeEnsemble<uint32_t> AppliquerChangements(const TypeEnsemble<uint32_t>& AEnsemble,
                                                   std::vector<std::pair<uint32_t, bool>>& AChangements)
{
    // The sort must be stable: changes to the same number keep the order in which they were noted,
    // so the last of a run is the latest. The caller's vector is left sorted.
    std::stable_sort(AChangements.begin(), AChangements.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<uint32_t> ajouts, retraits;
    for (size_t i = 0; i < AChangements.size(); ++i) {
        // Skips all but the last change of a number. With (5, add), (3, add), (5, remove), the
        // sorted run is 3, 5, 5: 3 goes to the additions and 5 to the removals only.
        if (i + 1 < AChangements.size() && AChangements[i + 1].first == AChangements[i].first) continue;
        (AChangements[i].second ? ajouts : retraits).push_back(AChangements[i].first);
    }
    TypeEnsemble<uint32_t> r = AEnsemble;
    // A number is in one of the two lists at most, so adding before removing gives the same result
    // as the reverse.
    r.Add(TypeEnsemble<uint32_t>(std::span<const uint32_t>(ajouts)));
    r.Remove(TypeEnsemble<uint32_t>(std::span<const uint32_t>(retraits)));
    return r;
}

}   // namespace DetailSelecAff

// ---- Reference groups asked by the frame

template <typename T>
void TContenuSelecAff<T>::SuivreTable()
{
    const uint64_t generation =
        DetailSelecAff::TSuiviCocheGenerale::De(GetXiAff(), FSuiviCocheGenerale)->GenerationTable();
    // The content's copy of the generation starts at 0 and the watcher's at 1, so the first call
    // goes through the resets as well.
    if (generation == FGenerationTable) return;
    FGenerationTable = generation;
    // The four resets belong together: the count of asks restarts with the groups, otherwise the
    // first ask after a change could already pass for a batch.
    FGroupesDemandes.reset();
    FNbGroupesDemandes = 0;
    FAFils.clear();
    FDescendants.clear();
}

template <typename T>
uint64_t TContenuSelecAff<T>::GenerationTableActuelle()
{
    // Reads the counter without touching FGenerationTable or the caches, so SuivreTable still sees
    // the change afterwards and drops them.
    return DetailSelecAff::TSuiviCocheGenerale::De(GetXiAff(), FSuiviCocheGenerale)->GenerationTable();
}

template <typename T>
std::span<const uint32_t> TContenuSelecAff<T>::GroupeDeMemeRef(uint32_t ANumero)
{
    using TGroupes = DetailSelecAff::TGroupesDeMemeRef<T>;
    // Must come before the count and the lookup: it may discard the groups, and with them the
    // storage of a span given earlier.
    SuivreTable();
    ++FNbGroupesDemandes;
    // The holder is built at the first ask, then replaced once when the number of asks reaches the
    // batch threshold. The ParLot test stops it from being rebuilt at each ask after that.
    if (!FGroupesDemandes ||
        (!FGroupesDemandes->ParLot() && TGroupes::EstParLot(FNbGroupesDemandes, GetXiAff()->NbArticles())))
        FGroupesDemandes = std::make_unique<TGroupes>(FTableAff.get(), FNbGroupesDemandes);
    return FGroupesDemandes->Groupe(ANumero);
}

template <typename T>
bool TContenuSelecAff<T>::AFils(uint32_t ANumero)
{
    TXiAff* xi = GetXiAff();
    SuivreTable();
    const uint32_t base = static_cast<const TCustomXi*>(xi)->Base();
    // Slot 0 belongs to number base + 1: with a base of 100, number 101 gives 0 and number 100
    // gives -1. The signed 64-bit subtraction keeps a number below the base negative instead of
    // wrapping to a huge slot.
    const int64_t place = int64_t(ANumero) - int64_t(base) - 1;
    // a number outside the table's slots is asked as it comes
    if (place < 0 || place >= int64_t(xi->LimiteNumeros())) return xi->AFilsDeNumero(ANumero);
    // SuivreTable empties the array when the table changes, so it is sized again from the current
    // limit at the next ask.
    if (FAFils.empty()) FAFils.assign(size_t(xi->LimiteNumeros()), -1);
    int8_t& r = FAFils[size_t(place)];
    if (r < 0) r = xi->AFilsDeNumero(ANumero) ? 1 : 0;
    return r != 0;
}

template <typename T>
QList<uint32_t> TContenuSelecAff<T>::Descendants(uint32_t ANumero)
{
    SuivreTable();
    const auto it = FDescendants.constFind(ANumero);
    // The list is returned by value. QList shares its storage, so this is cheap, and a caller
    // walking its copy is not disturbed if the cache is cleared meanwhile by a call made inside
    // the loop.
    if (it != FDescendants.constEnd()) return *it;
    const QList<uint32_t> r = FTableAff->GetListeFils(ANumero, false);
    FDescendants.insert(ANumero, r);
    return r;
}

// ---- States of one article

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheDeReference(TListeSelec* AListe, const T& AContenu, uint32_t ANumero,
                                                            bool ADepuisInitiaux)
{
    // The state apart from the article's own entry in the added and removed sets. ADepuisInitiaux
    // matters for a computed group alone: it chooses between the initial and the current states of
    // the descendants.
    return EstCumulACocheCalculee(ANumero, AContenu) ? GetEtatCocheFils(AListe, ANumero, ADepuisInitiaux)
                                                     : GetEtatCocheInitialArticle(AListe, ANumero, AContenu);
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu)
{
    // The overrides first: a group's aggregate is only walked when no choice overrides it.
    if (EstCocheEditableArticle(AContenu)) {
        // An article whose check is not editable never gets here: an entry it may have in the sets
        // is ignored and its reference state shows.
        if (FNumerosAjoutes.Contains(ANumero)) return TypeEtatCoche::cEtatCoche;
        if (FNumerosRetires.Contains(ANumero)) return TypeEtatCoche::cEtatDecoche;
    }
    return GetEtatCocheDeReference(AListe, AContenu, ANumero, false);
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheMemorise(TListeSelec* AListe, uint32_t ANumero)
{
    // Unlike GetEtatCocheArticle, this consults the sets whether or not the check is editable, and
    // does not compute a group from its descendants.
    if (FNumerosAjoutes.Contains(ANumero)) return TypeEtatCoche::cEtatCoche;
    if (FNumerosRetires.Contains(ANumero)) return TypeEtatCoche::cEtatDecoche;
    T contenu{};
    GetXiAff()->LireArticle(ANumero, contenu);
    return GetEtatCocheInitialArticle(AListe, ANumero, contenu);
}

template <typename T>
TypeOptionsAffichageCumul TContenuSelecAff<T>::OptionsCumul(uint32_t ANumero, const T& AContenu)
{
    TypeOptionsAffichageCumul o;
    // FormatCumulStd completes an existing object, so the options need starting values for the
    // fields it leaves alone.
    o.Initialiser();
    FTableAff->FormatCumulStd(ANumero, AContenu, o);
    return o;
}

template <typename T>
bool TContenuSelecAff<T>::EstPropagationCoche(uint32_t ANumero, const T& AContenu)
{
    return OptionsCumul(ANumero, AContenu).FPropagerCoche;
}

template <typename T>
bool TContenuSelecAff<T>::EstCumulACocheCalculee(uint32_t ANumero, const T& AContenu)
{
    return EstCocheCalculeeSelon(OptionsCumul(ANumero, AContenu));
}

namespace DetailSelecAff {

// The descendants of a parent (ADescendants, all of them) whose states make its own: all of
// them, or, when the parent is expanded in a list whose search box is open, those whose lines
// the search keeps (all of them again when it keeps none).
template <typename T>
QList<uint32_t> DescendantsPourCoche(TTableAff<T>* ATable, TListeSelec* AListe, uint32_t AParent,
                                     QList<uint32_t> ADescendants)
{
    // The tests come before any conversion to lines because this runs for each computed group. A
    // collapsed parent keeps all its descendants: they have no lines of their own for the search
    // to judge.
    if (ADescendants.isEmpty() || !AListe || !ATable->EstDeploye(AParent) ||
        !AListe->ListeChoix->RechercheVisible())
        return ADescendants;
    const TypeLignesSelec gardees = AListe->FiltrerLignesVisibles(ATable->NumerosEnLignes(ADescendants));
    if (gardees.isEmpty()) return ADescendants;
    const TypeEnsemble<uint32_t> numeros = ATable->LignesEnNumeros(gardees);
    QList<uint32_t> r;
    // Walks the given list rather than the set, so the descendants keep their order. From 4, 9, 7
    // with the lines of 7 and 9 kept by the search, the result is 9, 7.
    for (const uint32_t n : ADescendants)
        if (numeros.Contains(n)) r.append(n);
    return r;
}

}   // namespace DetailSelecAff

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheFils(TListeSelec* AListe, uint32_t ANumeroParent, bool ADepuisInitiaux)
{
    using E = TypeEtatCoche;
    bool decoche = false, coche = false, autre = false;
    T contenu{};
    const QList<uint32_t> descendants =
        DetailSelecAff::DescendantsPourCoche(FTableAff.get(), AListe, ANumeroParent, Descendants(ANumeroParent));
    for (const uint32_t n : descendants) {
        // Descendants hidden by the table's filter have no say, so a group's state can change with
        // the filter without any check being touched.
        if (!GetXiAff()->LireArticle(n, contenu) || !FTableAff->CalculerVisibiliteArticle(contenu)) continue;
        // From the current states, a descendant that is itself a computed group is worked out in
        // turn by the same method. From the initial ones, the per-record hook is asked directly.
        const E e = ADepuisInitiaux ? GetEtatCocheInitialArticle(AListe, n, contenu)
                                    : GetEtatCocheArticle(AListe, n, contenu);
        // A descendant that cannot be selected counts only when it is checked. With one child
        // checked and the other unchecked but refused, the group shows as checked; counting the
        // refused one would leave it mixed with no way to complete it.
        if (e != E::cEtatCoche && !AutoriserSelectionArticle(AListe, n, contenu, -1)) continue;
        if (e == E::cEtatDecoche) decoche = true;
        else if (e == E::cEtatCoche || e == E::cEtatPseudoCoche) coche = true;
        else autre = true;
        // Mixed is final: no further descendant could bring the result back to one of the plain
        // states.
        if (autre || (decoche && coche)) return E::cEtatPseudoMixte;
    }
    // A group with no descendant that counts is unchecked. The pseudo states mark an answer
    // derived from descendants rather than a choice made on the group.
    return coche ? E::cEtatPseudoCoche : E::cEtatDecoche;
}

// ---- Setting states

template <typename T>
void TContenuSelecAff<T>::AppliquerEtatCoche(TListeSelec* AListe, uint32_t ANumero, int32_t AAction, int32_t AMode)
{
    using E = TypeEtatCoche;
    T contenu{};
    // the lines of the reference are followed up together
    TListeSelec::TLotCoches lot(AListe);
    // Acts on every article of the same reference, so a thing shown under several headings is
    // checked or unchecked under all of them at once.
    for (const uint32_t n : FTableAff->NumerosDeMemeRef({ANumero})) {
        // 1
        if (!GetXiAff()->LireArticle(n, contenu) || !EstCocheEditableArticle(contenu) ||
            !AutoriserSelectionArticle(AListe, n, contenu, -1))
            continue;
        // 2
        const E actuel = GetEtatCocheArticle(AListe, n, contenu);
        // This is the state the sets are measured against. For a computed group it comes from the
        // initial states of its descendants, not from their current ones.
        const E initial = GetEtatCocheDeReference(AListe, contenu, n, true);
        const bool change = AAction == 2 ? actuel != initial
                                         : actuel != (AAction == 0 ? E::cEtatDecoche : E::cEtatCoche);
        // 3, 4
        const int32_t ligne = FTableAff->NumeroEnLigne(n);
        // An article in a collapsed group has no line: the list is told nothing and the sets alone
        // carry its new state.
        if (change && ligne >= 0) {
            DecocherIncompatibles(AListe, contenu, n, AAction);
            if (AListe) AListe->AffecterEtatCocheLigne(ligne, AAction, AMode, false);
        }
        // 5
        if (change) {
            // Leaving both sets before entering one keeps the article from being in both. An entry
            // is made only where the wish differs from the initial state: an initially checked
            // article enters the removed set when unchecked, and is in neither once checked again.
            FNumerosAjoutes.Remove(n);
            FNumerosRetires.Remove(n);
            if (AAction == 0 && initial != E::cEtatDecoche) FNumerosRetires.Add(n);
            if (AAction == 1) {
                // The earlier call was limited to articles with a line, so a hidden one has its
                // incompatible articles unchecked here.
                if (ligne < 0) DecocherIncompatibles(AListe, contenu, n, 1);
                if (initial != E::cEtatCoche) FNumerosAjoutes.Add(n);
            }
            ChoixModifie();
        }
        // 6
        SurChangementCoche(AListe);
    }
}

template <typename T>
void TContenuSelecAff<T>::DecocherIncompatibles(TListeSelec* AListe, const T&, uint32_t ANumero, int32_t AEtat)
{
    // Action 0 returns at once. That ends the recursion, since the articles found incompatible
    // below are unchecked through AppliquerEtatCoche, which calls back here with 0.
    if (!FMethodeComparaison || AEtat < 1 || AEtat > 4) return;
    // A separate set, not a view of the members: the loop below changes the added and removed sets
    // while it walks this one.
    TypeEnsemble<uint32_t> cochees = (FNumerosAjoutes + FNumerosCochesInitiaux) - FNumerosRetires;
    cochees.Remove(ANumero);
    TArticle<T>* article = GetXiAff()->GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    if (!article) return;
    for (const uint32_t n : cochees.Vue()) {
        TArticle<T>* autre = GetXiAff()->GetArticleObjet(n, LectureXi::NilSiAbsent);
        if (autre && !FMethodeComparaison(article, autre)) AppliquerEtatCoche(AListe, n, 0, 2);
    }
}

// ---- Parents

template <typename T>
int32_t TContenuSelecAff<T>::GetActionCocheParent(TListeSelec* AListe, uint32_t ANumero)
{
    using E = TypeEtatCoche;
    T contenu{};
    if (!GetXiAff()->LireArticle(ANumero, contenu)) return 1;
    // Successive clicks form a cycle. A computed group whose children were initially mixed goes
    // from mixed to checked (1), to unchecked (0), then back to its mixture (2); a group without
    // such a mixture just alternates between 1 and 0.
    switch (GetEtatCocheArticle(AListe, ANumero, contenu)) {
    case E::cEtatDecoche:
        // A group computed from children that were initially mixed gets that mixture back first.
        if (EstCumulACocheCalculee(ANumero, contenu) && GetEtatCocheFils(AListe, ANumero, true) == E::cEtatPseudoMixte)
            return 2;
        return 1;
    case E::cEtatMixte:
    case E::cEtatPseudoMixte:
        return 1;
    default:
        return 0;
    }
}

template <typename T>
bool TContenuSelecAff<T>::PropagerCocheAuxFils(TListeSelec* AListe, uint32_t ANumeroParent, int32_t AAction,
                                               bool AExterieur)
{
    // 1
    T contenu{};
    if (!GetXiAff()->LireArticle(ANumeroParent, contenu) || !FTableAff->GetIndexParente()) return true;
    // Read once, as both the propagation and the computed check are needed. A computed parent gets
    // no entry of its own further down, since its state follows from its descendants.
    const TypeOptionsAffichageCumul options = OptionsCumul(ANumeroParent, contenu);
    if (!options.FPropagerCoche) return true;
    // 2
    const QList<uint32_t> descendants =
        DetailSelecAff::DescendantsPourCoche(FTableAff.get(), AListe, ANumeroParent, Descendants(ANumeroParent));
    // Answering True here lets the caller treat a parent without descendants as an ordinary line.
    if (descendants.isEmpty()) return true;
    // the whole propagation is one change for the list
    TListeSelec::TLotCoches lot(AExterieur ? AListe : nullptr);
    // 3
    if (!EstCocheCalculeeSelon(options)) AppliquerEtatCoche(AListe, ANumeroParent, AAction, 1);
    // 4
    for (const uint32_t n : descendants) {
        if (!GetXiAff()->LireArticle(n, contenu)) continue;
        // A nested parent is handled by its own call, which decides by its own options whether it
        // holds a check. The inner call passes False, so the list is notified once, by the
        // outermost one.
        if (EstPropagationCoche(n, contenu) && AFils(n)) {
            PropagerCocheAuxFils(AListe, n, AAction, false);
            continue;
        }
        // Going back to the initial state concerns unchecked descendants alone; one that is
        // checked now keeps its check. The state is read again at each turn because an earlier one
        // may have changed this article through a shared reference.
        if (AAction == 2 && GetEtatCocheArticle(AListe, n, contenu) != TypeEtatCoche::cEtatDecoche) continue;
        if (FTableAff->CalculerVisibiliteArticle(contenu)) AppliquerEtatCoche(AListe, n, AAction, 2);
    }
    // 5
    if (AExterieur && AListe) ApresChangementCocheListe(AListe, -1, AAction != 0);
    return false;
}

// ---- Requests of the frame

template <typename T>
void TContenuSelecAff<T>::SurRequeteSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, bool& AAccepter)
{
    uint32_t numero;
    T contenu{};
    // 1
    if (!LireLigne(ALigne, numero, contenu)) return;
    // 2
    if (AAccepter && AListe && AListe->EstListeAvecCoche() && (!AListe->CocheAvecSelection() || AColonne == -1)) {
        if (FTableAff->GetIndexParente() && AFils(numero) && EstPropagationCoche(numero, contenu)) {
            // The content sets the parent and its descendants itself: the frame changes the line
            // only when there was no descendant to act on.
            AAccepter = PropagerCocheAuxFils(AListe, numero, GetActionCocheParent(AListe, numero), true);
        } else {
            // For a line that does not propagate, the request may end a parent's full check.
            const uint32_t parent = FTableAff->GetNumeroParentContenu(contenu);
            T contenuParent{};
            if (parent != 0 && GetXiAff()->LireArticle(parent, contenuParent) && AFils(parent)) {
                const TypeOptionsAffichageCumul optionsParent = OptionsCumul(parent, contenuParent);
                // Concerns a parent that holds its own check and is checked, when the requested
                // child is checked too: the parent is unchecked first, or it would still claim all
                // its children. A computed parent needs no write, as its state follows from them.
                if (!EstCocheCalculeeSelon(optionsParent) && optionsParent.FPropagerCoche &&
                    GetEtatCocheArticle(AListe, parent, contenuParent) == TypeEtatCoche::cEtatCoche &&
                    GetEtatCocheArticle(AListe, numero, contenu) == TypeEtatCoche::cEtatCoche)
                    AppliquerEtatCoche(AListe, parent, 0, 0);
            }
        }
    }
    // 3
    inherited::SurRequeteSelection(AListe, ALigne, AColonne, AAccepter);
}

template <typename T>
void TContenuSelecAff<T>::CocherLignes(TListeSelec* AListe, int32_t AEtat, const TypeLignesSelec& ALignes)
{
    TListeSelec::TLotCoches lot(AListe);
    for (const int32_t ligne : ALignes) {
        uint32_t numero;
        T contenu{};
        // A propagating parent is settled in this branch even when it is expanded or locked: it
        // then gets nothing and does not fall through to the ordinary case.
        if (LireLigne(ligne, numero, contenu) && AFils(numero) &&
            EstPropagationCoche(numero, contenu)) {
            // An expanded parent is left alone: its children are lines of their own.
            if (!FTableAff->EstDeploye(numero) && !EstCocheVerrouillee(ligne))
                PropagerCocheAuxFils(AListe, numero, AEtat, true);
        } else if (AutoriserSelection(AListe, ligne, -1)) {
            // The sets are not written here: the state goes through the list, whereas
            // AppliquerEtatCoche writes them itself and passes False as the last argument.
            AListe->AffecterEtatCocheLigne(ligne, AEtat, 1, true);
        }
        SurChangementCoche(AListe);
    }
}

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheInitial(TListeSelec* AListe, int32_t ALigne)
{
    uint32_t numero;
    T contenu{};
    if (!LireLigne(ALigne, numero, contenu)) return TypeEtatCoche::cEtatDecoche;
    // False on purpose of the word initial in the name: for a computed group the base state is the
    // one its descendants give now, so it moves with them.
    if (EstCumulACocheCalculee(numero, contenu)) return GetEtatCocheFils(AListe, numero, false);
    return GetEtatCocheInitialArticle(AListe, numero, contenu);
}

template <typename T>
bool TContenuSelecAff<T>::EstCocheCalculee(int32_t ALigne)
{
    uint32_t numero;
    T contenu{};
    return LireLigne(ALigne, numero, contenu) && EstCumulACocheCalculee(numero, contenu);
}

template <typename T>
bool TContenuSelecAff<T>::EstCocheEditable(int32_t ALigne)
{
    const bool avecCoche = AvecCoche(ALigne);
    // A negative line stands for the title row, whose general check box has a hook of its own.
    if (ALigne < 0) return EstCocheGeneraleEditable();
    const uint32_t numero = FTableAff->LigneEnNumero(ALigne);
    TArticle<T>* article = nullptr;
    if (avecCoche && numero != 0 && GetXiAff()->TryGetArticleXi(numero, article) && article)
        return EstCocheEditableArticle(article->Valeurs());
    // Reached when the line has no check, or no article that could be asked; the answer of
    // AvecCoche then stands.
    return avecCoche;
}

template <typename T>
void TContenuSelecAff<T>::SurDecocherLigne(TListeSelec* AListe, int32_t ALigne)
{
    inherited::SurDecocherLigne(AListe, ALigne);
    // A negative line is turned into number 0 without asking the table, and so leaves at the next
    // test.
    const uint32_t numero = ALigne < 0 ? 0 : FTableAff->LigneEnNumero(ALigne);
    // Number 0 would name the top of the tree.
    if (numero == 0) return;
    TListeSelec::TLotCoches lot(AListe);
    // The descendants are unchecked whatever the parent's propagation option says.
    // AppliquerEtatCoche still passes over those that are not editable or that the selection
    // refuses.
    for (const uint32_t n : FTableAff->GetListeFils(numero, false)) AppliquerEtatCoche(AListe, n, 0, 0);
}

// ---- General check box

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheGenerale(TListeSelec* AListe)
{
    using E = TypeEtatCoche;
    // It is asked at every paint of the title row: computed again only when the choice, the
    // table or the list moved. The search box filters lines without the content hearing of it.
    DetailSelecAff::TSuiviCocheGenerale* suivi = nullptr;
    const bool gardable = AListe && !AListe->ListeChoix->RechercheVisible();
    if (gardable) {
        suivi = DetailSelecAff::TSuiviCocheGenerale::De(GetXiAff(), FSuiviCocheGenerale);
        // Two guards are combined: the generation tells of changes the sets do not show, such as
        // another comparison method or a new order, and the watcher tells of the records, the
        // list's options and the sets' storage.
        if (FCacheCocheGenerale.Valide && FCacheCocheGenerale.Generation == FGenerationChoix &&
            suivi->Inchange(AListe, FNumerosAjoutes, FNumerosRetires))
            return FCacheCocheGenerale.Etat;
    }
    // The first flag means that something could still be checked, the second that something is
    // checked. Both together make the box mixed, so the walk can stop there.
    bool aCocher = false, coche = false;
    E etat = E::cEtatDecoche;
    T contenu{};
    for (const uint32_t n : GetNumerosVisibles(AListe)) {
        if (!GetXiAff()->LireArticle(n, contenu)) continue;
        switch (GetEtatCocheArticle(AListe, n, contenu)) {
        case E::cEtatDecoche:
            // An unchecked article that the box does not concern, or that may not be selected,
            // does not count. With two visible articles checked and a third refused, the box shows
            // checked and not mixed.
            if (EstConcerneParCocheGenerale(contenu) && AutoriserSelectionArticle(AListe, n, contenu, -1))
                aCocher = true;
            break;
        case E::cEtatCoche:
        case E::cEtatPseudoCoche:
            coche = true;
            break;
        default:
            aCocher = coche = true;
            break;
        }
        if (aCocher && coche) break;
    }
    // With nothing visible both flags stay False and the box is unchecked.
    if (aCocher && coche) etat = E::cEtatMixte;
    else if (coche) etat = E::cEtatCoche;
    if (gardable) {
        // The state and the watcher's picture must be stored together: either one alone would let
        // a later call accept an answer computed from something else.
        FCacheCocheGenerale = {true, FGenerationChoix, etat};
        suivi->Retenir(AListe, FNumerosAjoutes, FNumerosRetires);
    }
    return etat;
}

template <typename T>
bool TContenuSelecAff<T>::GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes)
{
    using E = TypeEtatCoche;
    // 1
    int32_t action = 2;
    // A checked box unchecks (0), a mixed one checks (1), and an unchecked one keeps 2, the return
    // to the initial state, unless the initial states below decide otherwise.
    if (AEtat == E::cEtatCoche || AEtat == E::cEtatPseudoCoche) action = 0;
    else if (AEtat == E::cEtatMixte || AEtat == E::cEtatPseudoMixte) action = 1;
    // 2
    QList<uint32_t> numeros = GetNumerosVisibles(AListe);
    // 3
    if (AEtat == E::cEtatMixte || action == 2) {
        bool tousCoches = true, tousDecoches = true;
        T contenu{};
        for (const uint32_t n : numeros) {
            if (!GetXiAff()->LireArticle(n, contenu)) continue;
            const E e = GetEtatCocheDeReference(AListe, contenu, n, true);
            if (e != E::cEtatCoche) tousCoches = false;
            if (e != E::cEtatDecoche) tousDecoches = false;
            if (!tousCoches && !tousDecoches) break;
        }
        // Both cases adjust the action to the initial states. A mixed box over articles all
        // checked initially unchecks instead, and full checking returns at the next click through
        // action 2. An unchecked box over articles all unchecked initially checks them, because
        // going back to the initial state would change nothing.
        if (AEtat == E::cEtatMixte && tousCoches) action = 0;
        else if (action == 2 && tousDecoches) action = 1;
    }
    // 4
    const bool r = CocherArticles(AListe, action, numeros);
    // Converted after the call, because CocherArticles replaces the numbers with those whose lines
    // the list must take.
    ALignes = FTableAff->NumerosEnLignes(numeros);
    return r;
}

template <typename T>
bool TContenuSelecAff<T>::CocherArticles(TListeSelec* AListe, int32_t AAction, QList<uint32_t>& ANumeros)
{
    using E = TypeEtatCoche;
    TypeEnsemble<uint32_t> G = DetailSelecAff::EnsembleDe(ANumeros);
    T contenu{};
    switch (AAction) {
    case 0: {
        FNumerosRetires.Remove(G);
        // Sized for the worst case, then handed over by its filled part, so the removed set is
        // written once instead of once per article.
        TArray<uint32_t> retires(G.Count());
        int32_t nbRetires = 0;
        TypeEnsemble<uint32_t> gardes;   // propagating parents that keep their own check
        for (const uint32_t n : G.Vue()) {
            if (!GetXiAff()->LireArticle(n, contenu)) continue;
            const TypeOptionsAffichageCumul options = OptionsCumul(n, contenu);
            const bool parent = options.FPropagerCoche && AFils(n);
            const bool calcule = EstCocheCalculeeSelon(options);
            // Only an article that was initially checked needs an entry to appear unchecked; for
            // the others, leaving the added set is enough.
            if (!parent && !calcule && GetEtatCocheDeReference(AListe, contenu, n, true) != E::cEtatDecoche &&
                AutoriserSelectionArticle(AListe, n, contenu, -1))
                retires[nbRetires++] = n;
            if (parent && !calcule) gardes.Add(n);
        }
        FNumerosRetires.Add(retires.Vue(nbRetires));
        FNumerosAjoutes.Remove(G - gardes);
        // What the list keeps is the added articles outside the treated ones. With 2, 5 and 9
        // added, 5 and 9 treated and 9 a parent that keeps its check, the added set becomes 2 and
        // 9 while ANumeros receives 2 alone.
        ANumeros = DetailSelecAff::ListeDe(FNumerosAjoutes - G);
        ChoixModifie();
        return true;
    }
    case 1: {
        QList<uint32_t> L;
        for (const uint32_t n : FNumerosAjoutes.Vue())
            if (GetXiAff()->LireArticle(n, contenu) && EstConcerneParCocheGenerale(contenu)) L.append(n);
        TypeEnsemble<uint32_t> parents;
        // The walk only writes G: its additions and removals are noted in order and applied at
        // the end, the last one on a number winning (one removal each would move all of G).
        std::vector<std::pair<uint32_t, bool>> changes;
        // A propagating parent brings in its descendants even when it is collapsed, provided the
        // table's filter shows them. A computed parent leaves G, while one with its own check
        // stays in G and is remembered in parents.
        for (const uint32_t n : G.Vue()) {
            if (!GetXiAff()->LireArticle(n, contenu) || !AFils(n)) continue;
            const TypeOptionsAffichageCumul options = OptionsCumul(n, contenu);
            if (!options.FPropagerCoche) continue;
            const bool calcule = EstCocheCalculeeSelon(options);
            T contenuFils{};
            for (const uint32_t f : Descendants(n))
                if (GetXiAff()->LireArticle(f, contenuFils) && FTableAff->CalculerVisibiliteArticle(contenuFils))
                    changes.emplace_back(f, true);
            if (calcule) changes.emplace_back(n, false);
            else parents.Add(n);
        }
        // The last change wins for nested groups: parent 3 notes that 7 comes in, then 7, a
        // computed group met later, notes that it goes out, and 7 ends up outside G.
        G = DetailSelecAff::AppliquerChangements(G, changes);
        // Articles already added are in L if the box concerns them, so taking them out of G keeps
        // them from being listed twice.
        G.Remove(FNumerosAjoutes);
        FNumerosRetires.Remove(G);
        // The order matters when lines exclude one another: each accepted article unchecks the
        // incompatible ones chosen before it, so of two such articles the later in the sort order
        // stays checked.
        const TArray<uint32_t> ordre = FTableAff->IndexTriSansVisibilite()->TrierNumeros(G.Vue(), false);
        // Without incompatibilities no member reads the added set on the way: they enter it at
        // once, as one sorted run, rather than one insertion each.
        const bool unParUn = bool(FMethodeComparaison);
        TArray<uint32_t> ajoutes(ordre.Length());
        int32_t nbAjoutes = 0;
        QList<uint32_t> acceptes;
        for (const uint32_t n : ordre.Vue(ordre.Length())) {
            if (!GetXiAff()->LireArticle(n, contenu) || !AutoriserSelectionArticle(AListe, n, contenu, -1) ||
                !EstConcerneParCocheGenerale(contenu))
                continue;
            acceptes.append(n);
            if (!unParUn) {
                // A parent with its own check is accepted, and so reaches the returned numbers,
                // but it is not entered in the added set.
                if (!parents.Contains(n)) ajoutes[nbAjoutes++] = n;
                continue;
            }
            // The incompatible articles go before this one enters the set, and the generation is
            // raised at each turn so that the hook called next does not read a state kept from
            // before.
            DecocherIncompatibles(AListe, contenu, n, 1);
            if (!parents.Contains(n)) FNumerosAjoutes.Add(n);
            L.append(n);
            ChoixModifie();
            SurChangementCoche(AListe);
        }
        if (!unParUn) {
            FNumerosAjoutes.Add(ajoutes.Vue(nbAjoutes));
            ChoixModifie();
            // The hook runs after the whole run has entered the set, so an override sees the
            // finished choice from its first call.
            for (const uint32_t n : acceptes) {
                L.append(n);
                SurChangementCoche(AListe);
            }
        }
        ANumeros = L;
        ChoixModifie();
        return true;
    }
    case 2:
        // With no entry in either set, the articles show their initial state again.
        FNumerosAjoutes.Remove(G);
        FNumerosRetires.Remove(G);
        // The memorised references would otherwise bring the abandoned choice back at the next
        // reload.
        FRefsMemorisees.Ajoutes.clear();
        FRefsMemorisees.Retires.clear();
        ChoixModifie();
        if (AListe) AListe->Actualiser(true);
        // False goes back through GetLignesCocheGenerale to the list; the numbers are returned as
        // they came.
        return false;
    default:
        return true;
    }
}

// ---- Defaults of the per-record hooks

template <typename T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheInitialArticle(TListeSelec*, uint32_t, const T&)
{
    // By default nothing is initially checked, and the removed set then stays of no use to plain
    // articles; a content that answers otherwise here gives that set its role.
    return TypeEtatCoche::cEtatDecoche;
}

template <typename T>
bool TContenuSelecAff<T>::EstCocheEditableArticle(const T&)
{
    // An override answering False freezes the article: its entries in the sets are ignored on
    // reading and AppliquerEtatCoche passes over it.
    return true;
}

template <typename T>
bool TContenuSelecAff<T>::EstCocheGeneraleEditable()
{
    return true;
}

// May be called many times for one action, once per treated article and even when its state did
// not change, so an override should stay quick.
template <typename T>
void TContenuSelecAff<T>::SurChangementCoche(TListeSelec*)
{
}

template <typename T>
bool TContenuSelecAff<T>::EstConcerneParCocheGenerale(const T&)
{
    // An override answering False keeps the article from being checked by the general box and from
    // making it mixed while unchecked. Unchecking through the box does not ask this, and a checked
    // article still counts as checked.
    return true;
}
