#include "database/ChampsCalcules.h"
#include <algorithm>
#include <cstring>

namespace {

uint32_t LireCardinal(const void* ARecord, int32_t AOffset)
{
    uint32_t v;
    std::memcpy(&v, static_cast<const char*>(ARecord) + AOffset, sizeof v);
    return v;
}

// The field alone is written: the rest of the record (a display row holds a whole user) is
// neither read out nor copied back.
bool EcrireCardinal(TCustomXi* ATable, const TInfoChamp* AChamp, uint32_t ANumero, uint32_t AValeur)
{
    // SetCardinal writes nothing in a field of another type
    if (AChamp->FTypeInfo != TypeInfo<uint32_t>() && AChamp->FTypeInfo != TypeInfo<int32_t>()) return false;
    return ATable->ModifierChampSimple(ANumero, AChamp, &AValeur);
}

// Orders ANumeros by the comparison then the number: by heads first when the preparation gives
// them, the comparison asked only between equal heads.
void TrierNumeros(std::span<uint32_t> ANumeros, const TComparaisonNumeros& AComparaison,
                  std::vector<std::pair<uint64_t, uint32_t>>& ATampon)
{
    if (ANumeros.size() < 2) return;
    if (!AComparaison.Tete) {
        const auto avant = [&AComparaison](uint32_t A, uint32_t B) {
            if (const int32_t c = AComparaison(A, B)) return c < 0;
            return A < B;
        };
        std::sort(ANumeros.begin(), ANumeros.end(), avant);
        return;
    }
    ATampon.clear();
    ATampon.reserve(ANumeros.size());
    for (const uint32_t n : ANumeros) ATampon.emplace_back(AComparaison.Tete(n), n);
    std::sort(ATampon.begin(), ATampon.end(), [&AComparaison](const auto& A, const auto& B) {
        if (A.first != B.first) return A.first < B.first;
        if (const int32_t c = AComparaison(A.second, B.second)) return c < 0;
        return A.second < B.second;
    });
    for (size_t i = 0; i < ATampon.size(); ++i) ANumeros[i] = ATampon[i].second;
}

} // namespace

std::vector<uint32_t> ParentsEffectifs(const TCustomXi* ATable, int32_t AOffsetParent)
{
    const uint32_t base = ATable->Base();
    const size_t taille = size_t(ATable->LimiteNumeros());
    std::vector<uint32_t> parents(taille, 0);
    auto slot = [base](uint32_t ANumero) { return size_t(ANumero - base - 1); };
    for (uint32_t n : ATable->Numeros()) {
        const uint32_t p = LireCardinal(ATable->ValeursDe(n), AOffsetParent);
        if (p != n && ATable->ArticleExiste(p)) parents[slot(n)] = p;
    }
    // Each chain is followed once; meeting an article of the chain being followed closes a
    // cycle, whose articles become roots.
    enum : uint8_t { Nouveau, SurChemin, Fait };
    std::vector<uint8_t> etats(taille, Nouveau);
    std::vector<uint32_t> chemin;
    for (uint32_t n : ATable->Numeros()) {
        chemin.clear();
        uint32_t c = n;
        while (c != 0 && etats[slot(c)] == Nouveau) {
            etats[slot(c)] = SurChemin;
            chemin.push_back(c);
            c = parents[slot(c)];
        }
        if (c != 0 && etats[slot(c)] == SurChemin) {
            for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
                parents[slot(*it)] = 0;
                if (*it == c) break;
            }
        }
        for (uint32_t m : chemin) etats[slot(m)] = Fait;
    }
    return parents;
}

bool EcrireCardinauxEnMasse(TCustomXi* ATable, const TInfoChamp* AChamp, std::span<const uint32_t> ANumeros,
                            std::span<const uint32_t> AValeurs)
{
    if (ANumeros.size() != AValeurs.size() || AChamp->FSize != int32_t(sizeof(uint32_t))) return false;
    if (AChamp->FTypeInfo != TypeInfo<uint32_t>() && AChamp->FTypeInfo != TypeInfo<int32_t>()) return false;
    if (ATable->EnTransaction() || !ATable->AccepteModificationsChampEnPlace()) return false;
    for (THookXi* h : ATable->Hooks())
        if (!h->AccepteModificationsChamp(AChamp)) return false;
    for (const uint32_t n : ANumeros)
        if (!ATable->ArticleExiste(n)) return false;
    for (size_t i = 0; i < ANumeros.size(); ++i)
        std::memcpy(static_cast<char*>(const_cast<void*>(ATable->ValeursDe(ANumeros[i]))) + AChamp->FOffset, &AValeurs[i],
                    sizeof(uint32_t));
    // a copy: a hook may change the hooks' list
    const std::vector<THookXi*> hooks = ATable->Hooks();
    for (THookXi* h : hooks) h->ApresModificationsChamp(AChamp, ANumeros);
    return true;
}

// --- TCompteurChangementsXi -----------------------------------------------------------------

TCompteurChangementsXi* TCompteurChangementsXi::De(TCustomXi* ATable)
{
    for (THookXi* h : ATable->Hooks())
        if (auto* c = dynamic_cast<TCompteurChangementsXi*>(h)) return c;
    auto* c = NewObject<TCompteurChangementsXi>(ATable);
    ATable->AjouterHook(c);
    return c;
}

const std::vector<uint32_t>& TCompteurChangementsXi::Parents(int32_t AOffsetParent)
{
    if (FParentsAJour && FOffsetParents == AOffsetParent) return FParents;
    FParents = ParentsEffectifs(FTable, AOffsetParent);
    FOffsetParents = AOffsetParent;
    // as the counter: a hook added inside a level hears no rollback of it
    FParentsAJour = !FTable->EnTransaction();
    return FParents;
}

bool TCompteurChangementsXi::AvantModification(uint32_t, const void* AAnciennesValeurs, const void* ANouvellesValeurs)
{
    // the article's own record changed in place and handed back shows no difference: it may move one
    if (FParentsAJour && (AAnciennesValeurs == ANouvellesValeurs
                          || LireCardinal(AAnciennesValeurs, FOffsetParents) != LireCardinal(ANouvellesValeurs, FOffsetParents)))
        FParentsAJour = false;
    return true;
}

void TCompteurChangementsXi::ApresModificationsChamp(const TInfoChamp* AChamp, std::span<const uint32_t>)
{
    const bool parents = AChamp->FOffset < FOffsetParents + int32_t(sizeof(uint32_t)) && FOffsetParents < AChamp->FOffset + AChamp->FSize;
    Changement(parents);
}

// --- TChampTri ------------------------------------------------------------------------------

TChampTri::TChampTri(TCustomXi* ATable, TInfoChamp* AChamp, TComparateurContenu_ AComparaison, TPreparationTri APreparation)
    : inherited(true),
      FTable(ATable),
      FChamp(AChamp),
      FComparaison(std::move(AComparaison)),
      FPreparation(std::move(APreparation)),
      FCompteur(TCompteurChangementsXi::De(ATable))
{
}

int32_t TChampTri::ComparerNumeros(uint32_t A, uint32_t B)
{
    return FComparaisonNumeros ? FComparaisonNumeros(A, B) : FComparaison(FTable->ValeursDe(A), FTable->ValeursDe(B), 0);
}

bool TChampTri::CacheAJour() const
{
    if (FCache.Length() != FTable->NbArticles()) return false;
    for (uint32_t n : FCache)
        if (!FTable->ArticleExiste(n)) return false;
    return true;
}

bool TChampTri::CacheTrie()
{
    for (int32_t i = 1; i < FCache.Length(); ++i) {
        const uint32_t a = FCache[i - 1], c = FCache[i];
        if (FChamp->GetCardinal(FTable->ValeursDe(a)) >= FChamp->GetCardinal(FTable->ValeursDe(c))) return false;
        const int32_t r = ComparerNumeros(a, c);
        if (r > 0 || (r == 0 && a > c)) return false;
    }
    return true;
}

void TChampTri::RecalculerSiModifie()
{
    // A level started since the last run has the counter among its hooks, so that its rollback
    // counts; a run inside a level is not trusted (a hook added in a level hears no rollback).
    if (FRangsVerifies && !FTable->EnTransaction() && FCompteur->Valeur() == FChangementsVerifies) return;
    Recalculer();
}

bool TChampTri::EcrireRangs()
{
    std::vector<uint32_t> numeros, rangs;
    uint32_t rang = 0;
    for (uint32_t n : FCache) {
        ++rang;
        if (FChamp->GetCardinal(FTable->ValeursDe(n)) == rang) continue;
        numeros.push_back(n);
        rangs.push_back(rang);
    }
    // Most ranks moved: written in place, the hooks told once, each index over the rank rebuilt
    // once from the order just made.
    if (numeros.size() >= 64 && int32_t(numeros.size()) >= FTable->NbArticles() / 8 &&
        EcrireCardinauxEnMasse(FTable, FChamp, numeros, rangs)) {
        const std::span<const uint32_t> ordre(FCache.begin(), FCache.end());
        for (THookXi* h : FTable->Hooks())
            if (auto* i = dynamic_cast<TIndexComparaison_*>(h))
                if (!i->ChampsCompares().isEmpty() && i->ChampsCompares().front()->FOffset == FChamp->FOffset) i->ReconstruireDansLOrdre(ordre);
        return true;
    }
    // When most ranks move, the indexes over the rank are rebuilt once rather than moving
    // each article.
    TModificationsEnMasse masse(FTable);
    bool tous = true;
    for (size_t i = 0; i < numeros.size(); ++i) {
        masse.Compter();
        if (!EcrireCardinal(FTable, FChamp, numeros[i], rangs[i])) tous = false;
    }
    return tous;
}

void TChampTri::Recalculer()
{
    FRangsVerifies = false;
    if (FTable->NbArticles() <= 1) return;
    if (!CacheAJour()) FCache = FTable->GetNumerosArticles();
    AvantTri();
    const auto terminer = [this] {
        FComparaisonNumeros = nullptr;
        ApresTri();
    };
    bool enOrdre = true;
    try {
        // the check stops at the first pair out of order; the sort then compares keys made once
        // per article, not the records at each comparison
        if (!CacheTrie()) {
            if (FPreparation) FComparaisonNumeros = FPreparation(std::span<const uint32_t>(FCache.begin(), FCache.end()));
            FCache = Trier();
            enOrdre = EcrireRangs();
        }
    } catch (...) {
        terminer();
        throw;
    }
    terminer();
    FRangsVerifies = enOrdre && !FTable->EnTransaction();
    FChangementsVerifies = FCompteur->Valeur();
}

TArray<uint32_t> TChampTri::Trier()
{
    if (!FComparaisonNumeros)
        return TrierNumerosXi(FTable, std::span<const uint32_t>(FCache.begin(), FCache.end()), FComparaison, {}, false);
    // the order TrierNumerosXi gives: the comparison, then the number
    std::vector<uint32_t> ordre;
    ordre.reserve(size_t(FCache.Length()));
    for (uint32_t n : FCache)
        if (FTable->ArticleExiste(n)) ordre.push_back(n);
    std::vector<std::pair<uint64_t, uint32_t>> tampon;
    TrierNumeros(ordre, FComparaisonNumeros, tampon);
    return TArray<uint32_t>(std::span<const uint32_t>(ordre));
}

// --- TChampTriAvecParente -------------------------------------------------------------------

TChampTriAvecParente::TChampTriAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent,
                                           TComparateurContenu_ AComparaison, TPreparationTri APreparation)
    : inherited(ATable, AChamp, [this](const void* A, const void* B, int32_t ANiveau) { return ComparerParente(A, B, ANiveau); },
                std::move(APreparation)),
      FComparaisonInterne(std::move(AComparaison)),
      FOffsetParent(AChampParent->FOffset)
{
}

void TChampTriAvecParente::AvantTri()
{
    FParents = TCompteurChangementsXi::De(FTable)->Parents(FOffsetParent);
}

void TChampTriAvecParente::ApresTri()
{
    FChaine1.clear();
    FChaine2.clear();
    FParents.clear();
}

TArray<uint32_t> TChampTriAvecParente::Trier()
{
    // The articles grouped by parent (roots first), each group sorted alone by the comparison
    // then the number, then laid out depth first: the order ComparerParente gives, with far
    // fewer comparisons (a group is a parent's children) and no chain walked.
    const uint32_t base = FTable->Base();
    const int32_t nb = FCache.Length();
    // group k: the roots for 0, the children of the article of slot k - 1 otherwise
    std::vector<int32_t> debuts(FParents.size() + 2, 0);
    auto groupe = [&](uint32_t ANumero) {
        const uint32_t p = Parent(ANumero);
        return p == 0 ? size_t(0) : size_t(p - base);
    };
    for (uint32_t n : FCache) ++debuts[groupe(n) + 1];
    for (size_t k = 1; k < debuts.size(); ++k) debuts[k] += debuts[k - 1];
    // by numbers when the comparison reads prepared keys (the articles are not visited), by
    // articles when it reads the records
    std::vector<uint32_t> parPere(size_t(nb), 0);
    {
        std::vector<int32_t> places(debuts.begin(), debuts.end() - 1);
        for (uint32_t n : FCache) {
            if (!FTable->ArticleExiste(n)) throw EExceptionArticleInexistant(FTable, n);
            parPere[size_t(places[groupe(n)]++)] = n;
        }
    }
    if (FComparaisonNumeros) {
        std::vector<std::pair<uint64_t, uint32_t>> tampon;
        for (size_t k = 0; k + 1 < debuts.size(); ++k)
            if (debuts[k + 1] - debuts[k] > 1)
                TrierNumeros(std::span<uint32_t>(parPere.data() + debuts[k], size_t(debuts[k + 1] - debuts[k])), FComparaisonNumeros, tampon);
    } else {
        std::vector<TArticleXi_*> articles;
        const auto avant = [this](const TArticleXi_* A, const TArticleXi_* B) {
            if (const int32_t c = FComparaisonInterne(A->Valeurs(), B->Valeurs(), 0)) return c < 0;
            return A->Numero < B->Numero;
        };
        for (size_t k = 0; k + 1 < debuts.size(); ++k) {
            if (debuts[k + 1] - debuts[k] <= 1) continue;
            articles.clear();
            for (int32_t i = debuts[k]; i < debuts[k + 1]; ++i) articles.push_back(FTable->GetArticle(parPere[size_t(i)], LectureXi::ExceptionSiAbsent));
            std::sort(articles.begin(), articles.end(), avant);
            for (int32_t i = debuts[k]; i < debuts[k + 1]; ++i) parPere[size_t(i)] = articles[size_t(i - debuts[k])]->Numero;
        }
    }
    TArray<uint32_t> ordre;
    ordre.SetLength(nb);
    int32_t sortie = 0;
    std::vector<std::pair<int32_t, int32_t>> pile;   // the rest of a group: next, end
    pile.emplace_back(debuts[0], debuts[1]);
    while (!pile.empty()) {
        auto& [i, fin] = pile.back();
        if (i == fin) {
            pile.pop_back();
            continue;
        }
        const uint32_t n = parPere[size_t(i++)];
        ordre[sortie++] = n;
        const size_t k = size_t(n - base);
        if (debuts[k] < debuts[k + 1]) pile.emplace_back(debuts[k], debuts[k + 1]);
    }
    // Every article descends from a root (cycles were cut): anything else is a broken table.
    if (sortie != nb) return inherited::Trier();
    return ordre;
}

uint32_t TChampTriAvecParente::Parent(uint32_t ANumero) const
{
    const size_t s = size_t(ANumero - FTable->Base() - 1);
    return s < FParents.size() ? FParents[s] : 0;
}

void TChampTriAvecParente::Chaine(uint32_t ANumero, std::vector<uint32_t>& AChaine) const
{
    AChaine.clear();
    for (uint32_t n = ANumero; n != 0; n = Parent(n)) AChaine.push_back(n);
}

int32_t TChampTriAvecParente::ComparerNumeros(uint32_t A, uint32_t B)
{
    return ComparerParente(FTable->ValeursDe(A), FTable->ValeursDe(B), 0);
}

int32_t TChampTriAvecParente::ComparerInterne(uint32_t A, uint32_t B, int32_t ANiveau)
{
    if (FComparaisonNumeros && ANiveau == 0) return FComparaisonNumeros(A, B);
    return FComparaisonInterne(FTable->ValeursDe(A), FTable->ValeursDe(B), ANiveau);
}

int32_t TChampTriAvecParente::ComparerParente(const void* A, const void* B, int32_t ANiveau)
{
    const uint32_t x = TCustomXi::NumeroDeValeurs(A);
    const uint32_t y = TCustomXi::NumeroDeValeurs(B);
    if (Parent(x) == Parent(y)) return ComparerInterne(x, y, ANiveau);
    Chaine(x, FChaine1);
    if (std::find(FChaine1.begin(), FChaine1.end(), y) != FChaine1.end()) return 1;
    Chaine(y, FChaine2);
    if (std::find(FChaine2.begin(), FChaine2.end(), x) != FChaine2.end()) return -1;
    auto i = FChaine1.rbegin(), j = FChaine2.rbegin();
    while (i != FChaine1.rend() && j != FChaine2.rend() && *i == *j) {
        ++i;
        ++j;
    }
    if (i == FChaine1.rend() || j == FChaine2.rend()) return 0;
    if (const int32_t r = ComparerInterne(*i, *j, ANiveau)) return r;
    return *i < *j ? -1 : 1;
}

// --- TCalculChampBool -----------------------------------------------------------------------

TCalculChampBool::TCalculChampBool(TCustomXi* ATable, TInfoChamp* AChamp, TCalculBool ACalcul)
    : inherited(true), FTable(ATable), FChamp(AChamp), FCalcul(std::move(ACalcul)), FCompteur(TCompteurChangementsXi::De(ATable))
{
}

void TCalculChampBool::Calculer(uint32_t ANumero)
{
    const void* valeurs = FTable->ValeursDe(ANumero);
    const bool v = FCalcul(ANumero, valeurs);
    if (v == FChamp->GetBoolean(valeurs)) return;
    if (FMasse) FMasse->Compter();
    // SetBoolean writes nothing in a field of another type
    if (FChamp->FTypeInfo != TypeInfo<bool>() || !FTable->ModifierChampSimple(ANumero, FChamp, &v)) FEcrituresRefusees = true;
}

void TCalculChampBool::Commencer()
{
    FValeursVerifiees = false;
    FEcrituresRefusees = false;
}

void TCalculChampBool::Terminer(bool AComplet)
{
    FMasse = nullptr;
    // a level started since may be rolled back without this run's writes being undone in step
    FValeursVerifiees = AComplet && !FEcrituresRefusees && !FTable->EnTransaction();
    FChangementsVerifies = FCompteur->Valeur();
}

void TCalculChampBool::MettreAJourSiModifie()
{
    // as TChampTri::RecalculerSiModifie: a run inside a level is not trusted
    if (FValeursVerifiees && !FTable->EnTransaction() && FCompteur->Valeur() == FChangementsVerifies) return;
    MettreAJour();
}

void TCalculChampBool::MettreAJour()
{
    Commencer();
    TModificationsEnMasse masse(FTable);
    FMasse = &masse;
    try {
        for (uint32_t n : FTable->GetNumerosArticles()) Calculer(n);
    } catch (...) {
        Terminer(false);
        throw;
    }
    Terminer(true);
}

TCalculChampBoolAvecParente::TCalculChampBoolAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent,
                                                         TCalculBool ACalcul)
    : inherited(ATable, AChamp, std::move(ACalcul)), FChampParent(AChampParent)
{
}

void TCalculChampBoolAvecParente::MettreAJour()
{
    // a copy: a computation that asks for them again may have them computed anew
    const std::vector<uint32_t> parents = TCompteurChangementsXi::De(FTable)->Parents(FChampParent->FOffset);
    const uint32_t base = FTable->Base();
    std::vector<bool> faits(parents.size(), false);
    std::vector<uint32_t> attente;
    Commencer();
    TModificationsEnMasse masse(FTable);
    FMasse = &masse;
    try {
        for (uint32_t n : FTable->GetNumerosArticles()) {
            // The ancestors not yet computed, then each from the root down.
            attente.clear();
            for (uint32_t c = n; c != 0 && !faits[c - base - 1]; c = parents[c - base - 1]) attente.push_back(c);
            for (auto it = attente.rbegin(); it != attente.rend(); ++it) {
                faits[*it - base - 1] = true;
                Calculer(*it);
            }
        }
    } catch (...) {
        Terminer(false);
        throw;
    }
    Terminer(true);
}

// --- Creation -------------------------------------------------------------------------------

RefPtr<IChampTri> CreerChampTri(TCustomXi* ATable, TInfoChamp* AChamp, TComparateurContenu_ AComparaison, TPreparationTri APreparation)
{
    return RefPtr<IChampTri>(NewObject<TChampTri>(ATable, AChamp, std::move(AComparaison), std::move(APreparation)));
}

RefPtr<IChampTri> CreerChampTriAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent,
                                           TComparateurContenu_ AComparaison, TPreparationTri APreparation)
{
    return RefPtr<IChampTri>(
        NewObject<TChampTriAvecParente>(ATable, AChamp, AChampParent, std::move(AComparaison), std::move(APreparation)));
}

RefPtr<IMajChampBool> CreerCalculChampBool(TCustomXi* ATable, TInfoChamp* AChamp, TCalculBool ACalcul)
{
    return RefPtr<IMajChampBool>(NewObject<TCalculChampBool>(ATable, AChamp, std::move(ACalcul)));
}

RefPtr<IMajChampBool> CreerCalculChampBoolAvecParente(TCustomXi* ATable, TInfoChamp* AChamp, TInfoChamp* AChampParent,
                                                      TCalculBool ACalcul)
{
    return RefPtr<IMajChampBool>(NewObject<TCalculChampBoolAvecParente>(ATable, AChamp, AChampParent, std::move(ACalcul)));
}
