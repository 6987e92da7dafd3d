/*
 * Keeps a table of numbered articles, where a number is the table's base plus the article's
 * position plus one, and freed positions are reused. A change first asks the hooks, then makes any
 * pending transaction real, touches the storage and tells the hooks. Transactions nest: a level
 * keeps the articles it created, backups of those it modified and those it deleted, and its Clone
 * leads to the level outside. Commit hands these on to that level, while Rollback puts them back.
 * Levels are merely counted until a change needs them.
 */
#include "database/CustomXi.h"
#include "core/ResourceString.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "database/IndexXi.h"
#include "serialisation/invocation/InfoServiceInvocable.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

VW_RESOURCESTRING(SArticleInexistant, "Article inexistant");
VW_RESOURCESTRING(SAucuneTransactionTable, "Validation ou annulation demandée sans transaction ouverte sur la table.");

namespace {

// Bases handed out under the numbering shift: 11000, 12000... (plus a random multiple of 1000).
uint32_t GCompteurBases = 0;

// Without a shift the base is 0 and the first article is number 1. Otherwise successive tables
// take successive bases, so a number from one table is unlikely to be taken for another's. With a
// random draw of 5, the counter starts at 10000 + 5000, the first table gets 16000 and its first
// article is 16001. The counter starts over once it reaches 0x40000000.
uint32_t BaseDeNumerotation()
{
    const TypeOptionDecalage d = GOptionsLibrairies.xi.decalagenumeros;
    if (d == TypeOptionDecalage::cDecalageAucun) return 0;
    if (GCompteurBases == 0 || GCompteurBases >= 0x40000000u) {
        GCompteurBases = 10000;
        if (d == TypeOptionDecalage::cDecalageAleatoire) {
            std::random_device alea;
            GCompteurBases += 1000 * (alea() % 99);
        }
    }
    GCompteurBases += 1000;
    return GCompteurBases;
}

// Raw, aligned memory for an article object of the description's size.
int32_t TailleArticle(const TDescriptionArticleXi& ADescription)
{
    return ADescription.OffsetValeurs + ADescription.TailleRecord;
}

// Asked of every compared field at every write: the usual sizes (an integer, a text) compared
// without the library call.
inline bool OctetsEgaux(const char* A, const char* B, size_t ATaille)
{
    switch (ATaille) {
    case 1: return *A == *B;
    case 2: return std::memcmp(A, B, 2) == 0;
    case 4: return std::memcmp(A, B, 4) == 0;
    case 8: return std::memcmp(A, B, 8) == 0;
    case 24: return std::memcmp(A, B, 24) == 0;
    default: return std::memcmp(A, B, ATaille) == 0;
    }
}

// QString's and QByteArray's ==, inline: each change a table checks compares its indexes' texts
// and bytes, most often equal and short.
template <typename T>
[[gnu::always_inline]] inline bool MemesUnites(const T& A, const T& B)
{
    // Sizes count units, not bytes: a QString of 3 characters compares 6 bytes. Two values sharing
    // one buffer are settled by the pointer test, and empty ones never reach memcmp, whose
    // pointers must be valid even for a length of 0.
    const qsizetype n = A.size();
    if (n != B.size()) return false;
    const auto* a = A.constData();
    const auto* b = B.constData();
    return a == b || n == 0 || std::memcmp(a, b, size_t(n) * sizeof(*a)) == 0;
}

// Whether two values of type AType whose bytes differ are still equal: the same text or bytes
// elsewhere, or a record whose members are so (a scrambled login, an enciphered string). Equal
// values sort equal under any order; anything else is left to the comparers.
bool ValeursEgales(const TTypeChamp* AType, const char* A, const char* B, int32_t AProfondeur = 0)
{
    // False means "not known to be equal", not "different": a caller must then run the real
    // comparison. That is why an unknown type, a member without a size or records nested too deep
    // simply answer false.
    if (!AType) return false;
    if (AType == TypeChampDe<QString>()) return MemesUnites(*reinterpret_cast<const QString*>(A), *reinterpret_cast<const QString*>(B));
    if (AType == TypeChampDe<QByteArray>())
        return MemesUnites(*reinterpret_cast<const QByteArray*>(A), *reinterpret_cast<const QByteArray*>(B));
    if (!AType->Record || AProfondeur >= 4) return false;
    for (const TDescriptionChamp& c : AType->Record->Champs) {
        if (!c.Type || c.Type->Taille <= 0) return false;
        const char* a = A + c.Offset;
        const char* b = B + c.Offset;
        if (!OctetsEgaux(a, b, size_t(c.Type->Taille)) && !ValeursEgales(c.Type, a, b, AProfondeur + 1)) return false;
    }
    return true;
}

[[noreturn]] void LeverAucuneTransaction()
{
    throw Exception(LoadResString(SAucuneTransactionTable));
}

} // namespace

// The class name is put before the text only under the debug option and with a table given; the
// table and the number stay readable on the exception in either case.
EExceptionArticleInexistant::EExceptionArticleInexistant(const TCustomXi* ATable, uint32_t ANumero)
    : Exception((GOptionsLibrairies.debug && ATable ? ATable->ClassName() + QLatin1Char(' ') : QString()) +
                LoadResString(SArticleInexistant)),
      FTable(ATable), FNumero(ANumero)
{
}

// --- THookXi --------------------------------------------------------------------------------

bool THookXi::AvantCreation(uint32_t, const void*) { return true; }
void THookXi::ApresCreation(uint32_t) {}
// The defaults agree to everything and do nothing, so a hook overrides just the steps it cares
// about.
bool THookXi::AvantModification(uint32_t, const void*, const void*) { return true; }
void THookXi::ApresModification(uint32_t) {}
bool THookXi::AvantSuppression(std::span<const uint32_t>) { return true; }
void THookXi::Suppression(std::span<const uint32_t>) {}
void THookXi::ApresSuppression(std::span<const uint32_t>) {}
void THookXi::Vider() {}
bool THookXi::DedoublonnerCle(void*) { return false; }

// --- TListeArticlesXi -----------------------------------------------------------------------

void TListeArticlesXi::Remplacer(int32_t APos, TArticleXi_* AArticle)
{
    VerifierPosition(APos, FCount);
    // The former pointer is journalled before it is overwritten, since it is what a rollback has
    // to put back.
    Journaliser(TypeGenreRollback::opSet, APos, FItems[APos]);
    FItems[APos] = AArticle;
}

// Goes through Remplacer so that the exchange is journalled too. The caller gets the former
// article back and must dispose of it.
TArticleXi_* TListeArticlesXi::Echanger(int32_t APos, TArticleXi_* AArticle)
{
    VerifierPosition(APos, FCount);
    TArticleXi_* precedent = FItems[APos];
    Remplacer(APos, AArticle);
    return precedent;
}

// Takes out the first occurrence only and frees nothing: the list holds pointers, not articles.
bool TListeArticlesXi::RemoveValue(TArticleXi_* AValeur)
{
    for (int32_t i = 0; i < FCount; ++i) {
        if (FItems[i] == AValeur) {
            Delete(i);
            return true;
        }
    }
    return false;
}

// --- TInfosTransaction ----------------------------------------------------------------------

TInfosTransaction::TInfosTransaction(std::unique_ptr<TEtatXi> AClone)
    : Clone(std::move(AClone)),
      FBaseTampon(Clone->InfosTransaction ? Clone->InfosTransaction->FBaseTampon + 4 : 4)
{
}

// Tampon records what a level did to an article. The first level's base is 4 and each nested one
// adds 4; +1 stands for created, +2 for modified. An article created in the first level thus bears
// 5, one modified in the second bears 10.
void TInfosTransaction::NoterCreation(TArticleXi_* AArticle)
{
    AArticle->Tampon = FBaseTampon + 1;
    Crees.push_back(AArticle);
}

// The backup takes over the article's former mark before the new one is written, so that the end
// of the level can give it back. An article bearing 5 and modified in the second level gets 10
// while its backup keeps 5. The backup's own Backup field points the other way, to the live
// article.
void TInfosTransaction::SauverBackup(TArticleXi_* AArticle, TArticleXi_* ABackup)
{
    ABackup->Tampon = AArticle->Tampon;
    AArticle->Tampon = FBaseTampon + 2;
    ABackup->Backup = AArticle;
    Backups.push_back(ABackup);
}

void TInfosTransaction::RetirerCree(TArticleXi_* AArticle)
{
    // The latest creations are the likeliest to go first.
    const auto it = std::find(Crees.rbegin(), Crees.rend(), AArticle);
    // A reverse iterator's base() designates the element after its own, hence the step: in {A, B,
    // C}, with B found, it.base() is C and next(it).base() is B.
    if (it != Crees.rend()) Crees.erase(std::next(it).base());
}

// --- TCustomXi ------------------------------------------------------------------------------

TCustomXi::TCustomXi(const TDescriptionArticleXi& AClasseArticle)
    : inherited(false),
      FBase(BaseDeNumerotation()),
      FAllocBackups(TailleArticle(AClasseArticle), 5),
      FAllocArticles(TailleArticle(AClasseArticle), 10),
      FAllocTampons(AClasseArticle.TailleRecord, 1),
      FDescription(&AClasseArticle)
{
    FIndexCreation = NewObject<TIndexCreation_>(this);
    // The model is an ordinary article block outside the table, with a zeroed header and default
    // values. GetArticle hands it out for absent numbers, so its values must never be written
    // through that pointer.
    FModele = static_cast<TArticleXi_*>(std::calloc(1, size_t(TailleArticle(AClasseArticle))));
    if (!FModele) throw std::bad_alloc();
    FDescription->Construire(FModele->Valeurs());
}

// Open levels are rolled back first, while the hooks that FinirNiveau calls still exist. Rollback
// first uses up pending levels one by one, so the loop ends even if some are waiting. The values
// are then destroyed article by article, because the article allocator knows nothing of the parts
// they own.
TCustomXi::~TCustomXi()
{
    while (FInfosTransaction) Rollback();
    FreeObject(FIndexCreation);
    LibererHooks();
    // Articles and backups still out hold managed parts.
    for (int32_t i = 0; i < FArticles.Count(); ++i)
        if (TArticleXi_* a = FArticles.Item(i)) FDescription->Detruire(a->Valeurs());
    FDescription->Detruire(FModele->Valeurs());
    // Pairs with the calloc of the constructor: the model does not come from the article
    // allocator.
    std::free(FModele);
}

// The table takes the hook over: LibererHooks frees it unless RetirerHook has taken it out before.
// Hooks are asked and told in the order they were added.
void TCustomXi::AjouterHook(THookXi* AHook)
{
    FHooks.push_back(AHook);
}

// Gives the hook back to the caller without freeing it. An open level matches its saved hook
// states to FHooks by position, so the order of the hooks must not change while a level is open.
void TCustomXi::RetirerHook(THookXi* AHook)
{
    const auto it = std::find(FHooks.rbegin(), FHooks.rend(), AHook);
    if (it != FHooks.rend()) FHooks.erase(std::next(it).base());
}

void TCustomXi::LibererHooks()
{
    while (!FHooks.empty()) {
        // Taken off the list before it is freed, so that the list never holds a dead hook, even
        // during the hook's own destruction.
        THookXi* h = FHooks.back();
        FHooks.pop_back();
        FreeObject(h);
    }
}

// Holes and articles are not copied here: FTrous and FArticles follow the transaction by
// themselves, through their InitTrans, Commit and Rollback.
void TCustomXi::CopierEtatVers(TEtatXi& AEtat) const
{
    AEtat.InfosTransaction = FInfosTransaction;
    AEtat.NbArticles = FNbArticles;
    AEtat.Base = FBase;
    AEtat.NbTransEnAttente = FNbTransEnAttente;
}

void TCustomXi::CopierEtatDepuis(const TEtatXi& AEtat)
{
    FInfosTransaction = AEtat.InfosTransaction;
    FNbArticles = AEtat.NbArticles;
    FBase = AEtat.Base;
    FNbTransEnAttente = AEtat.NbTransEnAttente;
}

// --- Reading --------------------------------------------------------------------------------

TArticleXi_* TCustomXi::GetArticle(uint32_t ANumero, int32_t AModeLecture) const
{
    TArticleXi_* a = nullptr;
    // With a base of 11000, number 11003 is position 2. The first test must come first: for a
    // number at or below the base the unsigned subtraction would wrap or give 0. A hole is a null
    // pointer in its slot and so ends up as absent, like a number out of range.
    if (ANumero > FBase && ANumero - FBase <= uint32_t(LimiteNumeros())) a = FArticles.Item(int32_t(ANumero - FBase - 1));
    if (a) return a;
    switch (AModeLecture) {
    case LectureXi::ExceptionSiAbsent: throw EExceptionArticleInexistant(this, ANumero);
    case LectureXi::ModeleSiAbsent:
    case LectureXi::ModeleSiAbsentCopie: return FModele;
    default: return nullptr;
    }
}

namespace {
void AnnoncerBloc(const TArticleXi_* AArticle, const TDescriptionArticleXi& ADescription)
{
    const uintptr_t debut = reinterpret_cast<uintptr_t>(AArticle);
    const uintptr_t fin = debut + uintptr_t(TailleArticle(ADescription));
    for (uintptr_t p = debut & ~uintptr_t(63); p < fin; p += 64) __builtin_prefetch(reinterpret_cast<const void*>(p));
}
} // namespace

void TCustomXi::AnnoncerArticle(uint32_t ANumero) const
{
    if (const TArticleXi_* a = GetArticle(ANumero, LectureXi::NilSiAbsent)) AnnoncerBloc(a, *FDescription);
}

// Fills ARecord in every case: an absent number copies the model's default values and returns
// false. ARecord must already be a built record, since it is assigned to, not constructed.
bool TCustomXi::LireArticle(uint32_t ANumero, void* ARecord) const
{
    const TArticleXi_* a = GetArticle(ANumero, LectureXi::ModeleSiAbsentCopie);
    // A list read back after a change reads its articles in number order, one after the other,
    // and each lies far in memory: while one thread reads one table upwards by small steps, the
    // articles a few steps ahead are asked for now.
    static thread_local const TCustomXi* tableLue = nullptr;
    static thread_local uint32_t numeroLu = 0;
    // Reading 5 and then 7 gives a step of 2: article 19 is fetched, and so is what the values of
    // article 13 refer to. A step back, a jump of more than 8 or a change of table fetches
    // nothing. The two variables are per thread, so readers do not disturb one another.
    if (tableLue == this && ANumero > numeroLu && ANumero - numeroLu <= 8) {
        const uint32_t pas = ANumero - numeroLu;
        AnnoncerArticle(ANumero + 6 * pas);
        // asked for three reads ago: its values' headers, which a copy references
        if (const TArticleXi_* s = GetArticle(ANumero + 3 * pas, LectureXi::NilSiAbsent)) AnnoncerParties(s->Valeurs());
    }
    tableLue = this;
    numeroLu = ANumero;
    CopierValeurs(a->Valeurs(), ARecord);
    return ANumero != 0 && a != FModele;
}

// Gives the live values, not a copy. Modifier rewrites an article in place, so the address holds
// across modifications, but not once the article is given back.
void* TCustomXi::ValeursArticle(const TCustomXi* ATable, uint32_t ANumero)
{
    if (!ATable) return nullptr;
    TArticleXi_* a = ATable->GetArticle(ANumero, LectureXi::NilSiAbsent);
    return a ? a->Valeurs() : nullptr;
}

uint32_t TCustomXi::ProchainNumero() const
{
    // FTrous holds numbers without the base, in ascending order: hole 2 under base 11000 is number
    // 11002. With no hole, the articles fill 1 to FNbArticles without a gap and the next one
    // follows. Nothing is reserved: two calls in a row give the same number.
    if (FTrous.Count() > 0) return FTrous.GetVal(0) + FBase;
    return uint32_t(FNbArticles) + FBase + 1;
}

TArray<uint32_t> TCustomXi::GetNumerosArticles() const
{
    TArray<uint32_t> r(FNbArticles);
    int32_t j = 0;
    const int32_t limite = LimiteNumeros();
    // Stops as soon as FNbArticles numbers are found, which also keeps j inside the array; the
    // numbers come out ascending.
    for (int32_t i = 0; i < limite && j < FNbArticles; ++i)
        if (FArticles.Item(i)) r[j++] = FBase + uint32_t(i) + 1;
    return r;
}

// Keeps the caller's order and its repetitions.
TArray<uint32_t> TCustomXi::FiltrerNumerosExistants(std::span<const uint32_t> ANumeros) const
{
    std::vector<uint32_t> r;
    r.reserve(ANumeros.size());
    for (uint32_t n : ANumeros)
        if (ArticleExiste(n)) r.push_back(n);
    return TArray<uint32_t>(std::span<const uint32_t>(r));
}

// Asks every hook, whereas CreerInterne stops at the first refusal; nothing is created, so it can
// serve to explain a refusal.
std::vector<THookXi*> TCustomXi::HooksRefusantCreation(const void* AValeurs) const
{
    std::vector<THookXi*> r;
    const uint32_t n = ProchainNumero();
    for (THookXi* h : FHooks)
        if (!h->AvantCreation(n, AValeurs)) r.push_back(h);
    return r;
}

const TInfosChamps* TCustomXi::GetInfosChamps() const
{
    // Built at the first request and kept by the table, which owns it. A description without a
    // Record gives null.
    if (!FInfosChamps && FDescription->Record) FInfosChamps = std::make_unique<TInfosChamps>(*FDescription->Record);
    return FInfosChamps.get();
}

// The record comes fully built and must go back through LibererTampon, which destroys its parts
// before the block is recycled.
void* TCustomXi::AllouerTampon(bool AZero)
{
    void* p = FAllocTampons.AllouerElement();
    FDescription->Construire(p);
    // A record with managed parts is finalised by assigning it a new default record, which is
    // what it was just built as; a plain record is finalised as zeros, which its defaults may not be.
    if (AZero && !FDescription->AvecPartiesGerees) FDescription->Finaliser(p);
    return p;
}

void TCustomXi::LibererTampon(void* ATampon, bool AFinaliser)
{
    if (!ATampon) return;
    // a record with managed parts is released by its destruction: assigning it a default record
    // first would build one and release its parts twice
    if (AFinaliser && !FDescription->AvecPartiesGerees) FDescription->Finaliser(ATampon);
    FDescription->Detruire(ATampon);
    FAllocTampons.RecyclerElement(ATampon);
}

// The caller fills the returned values where they already lie. They then either become an article
// through TModeCreation::EnPlace, without any copy, or go back through AbandonnerArticle.
void* TCustomXi::PreparerArticle()
{
    auto* a = static_cast<TArticleXi_*>(FAllocArticles.AllouerElement());
    // not an article yet: given back as it stands unless linked
    a->Tampon = -1;
    a->Numero = 0;
    void* p = a->Valeurs();
    FDescription->Construire(p);
    if (!FDescription->AvecPartiesGerees) FDescription->Finaliser(p);
    return p;
}

void TCustomXi::AbandonnerArticle(void* AValeurs)
{
    if (!AValeurs) return;
    TArticleXi_* a = ArticleDeValeurs(AValeurs);
    // The mark decides: linking the article replaces -1 with another value, so calling this after
    // a successful creation does nothing, while after a refused one the block is given back.
    if (a->Tampon == -1) RendreArticle(a);
}

// --- Changes --------------------------------------------------------------------------------

bool TCustomXi::ChampsInchanges(const std::vector<TypeComparateur>& AChamps, const void* A, const void* B)
{
    // No field to compare gives true. A comparer that cannot be tied to a field with an offset and
    // a size gives false, since nothing then proves its sort key unchanged.
    for (const TypeComparateur& c : AChamps) {
        const TInfoChamp* f = c.FField;
        if (!f || c.FOffset < 0 || f->FSize <= 0) return false;
        const char* a = static_cast<const char*>(A) + c.FOffset;
        const char* b = static_cast<const char*>(B) + c.FOffset;
        if (OctetsEgaux(a, b, size_t(f->FSize))) continue;
        // equal values sort equal under any order
        if (f->FTypeInfo == TypeInfo<QString>() && f->FSize == int32_t(sizeof(QString))) {
            if (!MemesUnites(*reinterpret_cast<const QString*>(a), *reinterpret_cast<const QString*>(b))) return false;
            continue;
        }
        // The type is used only if it is as large as the field; otherwise it would not describe
        // the bytes being compared.
        if (!f->FTypeChamp || f->FTypeChamp->Taille != f->FSize || !ValeursEgales(f->FTypeChamp, a, b)) return false;
    }
    return true;
}

void TCustomXi::DoValeursParDefaut(void*) {}

bool TCustomXi::PeutCreer(const void*) { return true; }
bool TCustomXi::PeutModifier(uint32_t) { return true; }
bool TCustomXi::PeutSupprimer(uint32_t) { return true; }

bool TCustomXi::VerifierValeurs(const void* ARecord, const QList<TInfoChamp*>& AChamps, int32_t AHigh, int32_t ANb)
{
    // AHigh is the last index, included, and ANb a further limit when positive. With 6 fields and
    // AHigh = 4, ANb = 3 checks fields 0 to 2 and ANb = 0 checks 0 to 4. AHigh = -1 checks nothing
    // and gives true.
    int32_t n = std::min<int32_t>(AHigh + 1, int32_t(AChamps.size()));
    if (ANb > 0 && ANb < n) n = ANb;
    for (int32_t i = 0; i < n; ++i)
        if (!AChamps[i]->CheckValue(ARecord)) return false;
    return true;
}

// inline: one call less per created article (only this file creates)
inline TArticleXi_* TCustomXi::AllouerArticle(uint32_t ANumero, const void* AValeurs, TModeCreation AMode)
{
    TArticleXi_* a;
    if (AMode == TModeCreation::EnPlace) {
        a = ArticleDeValeurs(AValeurs);
    } else {
        a = static_cast<TArticleXi_*>(FAllocArticles.AllouerElement());
        if (AMode == TModeCreation::Deplacement) FDescription->ConstruireDeplacement(const_cast<void*>(AValeurs), a->Valeurs());
        else FDescription->ConstruireCopie(AValeurs, a->Valeurs());
    }
    // Reset before NoterCreation, which writes the level's own mark over the 0.
    a->Tampon = 0;
    a->Backup = nullptr;
    if (FInfosTransaction) FInfosTransaction->NoterCreation(a);
    a->Numero = ANumero;
    const int32_t pos = int32_t(ANumero - FBase - 1);
    // The slot may exist even when no hole is recorded, because a deletion empties slots without
    // shortening the list. After 3 articles, deleting number 3 leaves 3 slots and no hole; the
    // next article is number 3 again and goes into position 2.
    if (pos < FArticles.Count()) FArticles.Remplacer(pos, a);
    else FArticles.Ajouter(a);
    return a;
}

// The values are destroyed before the block is recycled, as the allocator may hand it out again.
// The article must already be out of the table's slots and of the level's lists, or be about to
// leave them.
void TCustomXi::RendreArticle(TArticleXi_* AArticle)
{
    AArticle->Tampon = -1;
    FDescription->Detruire(AArticle->Valeurs());
    FAllocArticles.RecyclerElement(AArticle);
}

// Like RendreArticle, but backups come from an allocator of their own and have to return to it.
void TCustomXi::RendreBackup(TArticleXi_* ABackup)
{
    ABackup->Tampon = -1;
    FDescription->Detruire(ABackup->Valeurs());
    FAllocBackups.RecyclerElement(ABackup);
}

uint32_t TCustomXi::Creer(const void* AValeurs)
{
    return CreerInterne(AValeurs, TModeCreation::Copie);
}

// On success the record's parts belong to the article and the caller must not destroy them. On 0
// the record is untouched, since the hooks refuse before anything is moved.
uint32_t TCustomXi::CreerEnDeplacant(void* AValeurs)
{
    return CreerInterne(AValeurs, TModeCreation::Deplacement);
}

uint32_t TCustomXi::CreerInterne(const void* AValeurs, TModeCreation AMode)
{
    FDernierHookRefusant = nullptr;
    // ProchainNumero, without the call
    const uint32_t n = FTrous.Count() > 0 ? FTrous.GetVal(0) + FBase : uint32_t(FNbArticles) + FBase + 1;
    // the comparison indexes (most hooks) without the virtual call
    const auto index = [](THookXi* AHook) {
        return AHook->EstIndexComparaison() ? static_cast<TIndexComparaison_*>(AHook) : nullptr;
    };
    for (THookXi* h : FHooks) {
        TIndexComparaison_* i = index(h);
        if (!(i ? i->AvantCreationDirecte(n, AValeurs) : h->AvantCreation(n, AValeurs))) {
            FDernierHookRefusant = h;
            FDernierResultat = ResultatXi::CreationRefusee;
            return 0;
        }
    }
    // Comes after the hooks' consent, so that a refused creation opens no level, and before the
    // hole is removed, so that a rollback brings the hole back.
    ConcretiserTransaction();
    if (FTrous.Count() > 0) FTrous.Delete(0);
    AllouerArticle(n, AValeurs, AMode);
    ++FNbArticles;
    // Told last: the article is in its slot and counted, so a hook can read it by its number.
    for (THookXi* h : FHooks) {
        if (TIndexComparaison_* i = index(h)) i->ApresCreationDirecte(n);
        else h->ApresCreation(n);
    }
    FDernierResultat = ResultatXi::Cree;
    return n;
}

void TCustomXi::EcrireArticle(TArticleXi_* AArticle, const void* AValeurs, bool ADeplacer)
{
    // One backup per article and level is enough: it holds the values from before the level's
    // first write, which is where a rollback returns. Articles created in this level need none, as
    // a rollback removes them.
    if (FInfosTransaction && !FInfosTransaction->EstModifieOuCree(AArticle)) {
        auto* b = static_cast<TArticleXi_*>(FAllocBackups.AllouerElement());
        b->Numero = AArticle->Numero;
        if (AValeurs != AArticle->Valeurs()) {
            // the former values are replaced whole: they move to the backup rather than being
            // copied there and released from the article (no reference counted twice); the
            // backup is noted first, so that nothing left to fail can leave the article emptied
            FInfosTransaction->SauverBackup(AArticle, b);
            FDescription->ConstruireDeplacement(AArticle->Valeurs(), b->Valeurs());
        } else {
            FDescription->ConstruireCopie(AArticle->Valeurs(), b->Valeurs());
            FInfosTransaction->SauverBackup(AArticle, b);
        }
    }
    // A record changed in place and handed back as it stands has nothing left to copy.
    if (AValeurs == AArticle->Valeurs()) return;
    if (!ADeplacer) {
        CopierValeurs(AValeurs, AArticle->Valeurs());
        return;
    }
    // the given-up record's parts become the article's: no reference counted on either side
    FDescription->Detruire(AArticle->Valeurs());
    FDescription->ConstruireDeplacement(const_cast<void*>(AValeurs), AArticle->Valeurs());
}

bool TCustomXi::Modifier(uint32_t ANumero, const void* AValeurs)
{
    return ModifierInterne(ANumero, AValeurs, false);
}

// When this returns false the record still belongs to the caller whole: absence and refusals are
// found out before EcrireArticle runs.
bool TCustomXi::ModifierEnDeplacant(uint32_t ANumero, void* AValeurs)
{
    return ModifierInterne(ANumero, AValeurs, true);
}

bool TCustomXi::ModifierInterne(uint32_t ANumero, const void* AValeurs, bool ADeplacer)
{
    // Must be cleared here, since a refusal is recognised below by this field: a hook left from an
    // earlier call would stop an accepted change.
    FDernierHookRefusant = nullptr;
    TArticleXi_* a = GetArticle(ANumero, LectureXi::NilSiAbsent);
    if (!a) {
        FDernierResultat = ResultatXi::ModificationInexistant;
        return false;
    }
    const uint64_t passes = AvantModificationHooks(ANumero, a->Valeurs(), AValeurs);
    if (FDernierHookRefusant) return false;
    ConcretiserTransaction();
    EcrireArticle(a, AValeurs, ADeplacer);
    // Takes the mask computed before the write: by now the former values are gone and the
    // comparison could not be made again.
    ApresModificationHooks(ANumero, passes);
    FDernierResultat = ResultatXi::ModifieOuSupprime;
    return true;
}

// Stops at the first refusal, which is reported through FDernierHookRefusant and not through the
// result. With three hooks of which 0 and 2 are passed over, the result is 5 and
// ApresModificationHooks tells hook 1 alone. The mask has 64 bits, so hooks from position 64 on
// are always asked.
uint64_t TCustomXi::AvantModificationHooks(uint32_t ANumero, const void* AAnciennesValeurs, const void* ANouvellesValeurs)
{
    // Most writes leave most indexes' fields as they were: those indexes are passed over, told
    // so cheaply (bit i: hook i passed over).
    uint64_t passes = 0;
    for (size_t i = 0; i < FHooks.size(); ++i) {
        THookXi* h = FHooks[i];
        if (i < 64 && h->EstIndexComparaison() &&
            static_cast<const TIndexComparaison_*>(h)->PlaceInchangee(AAnciennesValeurs, ANouvellesValeurs)) {
            passes |= uint64_t(1) << i;
            continue;
        }
        if (!h->AvantModification(ANumero, AAnciennesValeurs, ANouvellesValeurs)) {
            FDernierHookRefusant = h;
            FDernierResultat = ResultatXi::ModificationRefusee;
            return passes;
        }
    }
    return passes;
}

void TCustomXi::ApresModificationHooks(uint32_t ANumero, uint64_t APasses)
{
    for (size_t i = 0; i < FHooks.size(); ++i)
        if (i >= 64 || !(APasses & (uint64_t(1) << i))) FHooks[i]->ApresModification(ANumero);
}

// Replaces the field's bytes in place, without building a whole record. The field must own no
// managed part: a raw copy neither releases the old value nor counts a reference to the new one.
bool TCustomXi::ModifierChampSimple(uint32_t ANumero, const TInfoChamp* AChamp, const void* AValeur)
{
    FDernierHookRefusant = nullptr;
    TArticleXi_* a = GetArticle(ANumero, LectureXi::NilSiAbsent);
    if (!a) {
        FDernierResultat = ResultatXi::ModificationInexistant;
        return false;
    }
    const size_t taille = size_t(FDescription->TailleRecord);
    // Allocated once and reused by later calls. The size is rounded up to whole aligned units:
    // with units of 16 bytes, a record of 50 takes (50 + 15) / 16 = 4 units.
    if (!FImage) FImage = std::make_unique<std::max_align_t[]>((taille + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    // the image shares the record's owned parts without owning them: it is only read, then dropped
    char* image = reinterpret_cast<char*>(FImage.get());
    std::memcpy(image, a->Valeurs(), taille);
    std::memcpy(image + AChamp->FOffset, AValeur, size_t(AChamp->FSize));
    const uint64_t passes = AvantModificationHooks(ANumero, a->Valeurs(), image);
    if (FDernierHookRefusant) return false;
    ConcretiserTransaction();
    if (FInfosTransaction && !FInfosTransaction->EstModifieOuCree(a)) {
        auto* b = static_cast<TArticleXi_*>(FAllocBackups.AllouerElement());
        b->Numero = a->Numero;
        // Copied and not moved, unlike in EcrireArticle: the article keeps all its other fields,
        // so its values must stay whole.
        FDescription->ConstruireCopie(a->Valeurs(), b->Valeurs());
        FInfosTransaction->SauverBackup(a, b);
    }
    std::memcpy(static_cast<char*>(a->Valeurs()) + AChamp->FOffset, AValeur, size_t(AChamp->FSize));
    ApresModificationHooks(ANumero, passes);
    FDernierResultat = ResultatXi::ModifieOuSupprime;
    return true;
}

bool TCustomXi::ModifierChampParCopie(uint32_t ANumero, const TInfoChamp* AChamp, const void* AValeur)
{
    // Tested first because LireArticle would fill the buffer with the model's values for an absent
    // number.
    if (!ArticleExiste(ANumero)) {
        FDernierHookRefusant = nullptr;
        FDernierResultat = ResultatXi::ModificationInexistant;
        return false;
    }
    void* tampon = AllouerTampon(true);
    bool r = false;
    try {
        LireArticle(ANumero, tampon);
        std::memcpy(static_cast<char*>(tampon) + AChamp->FOffset, AValeur, size_t(AChamp->FSize));
        r = Modifier(ANumero, tampon);
    } catch (...) {
        // The buffer goes back on both ways out, since a hook called by Modifier may throw.
        LibererTampon(tampon, true);
        throw;
    }
    LibererTampon(tampon, true);
    return r;
}

// All or nothing: every number must exist and every hook agree before the first article is
// touched.
bool TCustomXi::Supprimer(std::span<const uint32_t> ANumeros)
{
    FDernierResultat = ResultatXi::ModifieOuSupprime;
    FDernierHookRefusant = nullptr;
    for (uint32_t n : ANumeros) {
        if (!ArticleExiste(n)) {
            FDernierResultat = ResultatXi::SuppressionInexistant;
            return false;
        }
    }
    // A repeated number would free its slot twice and count twice: each number goes once, in
    // the order of its first mention. The ascending order serves the freeing too.
    std::vector<uint32_t> uniques, tries;
    bool doublons = false;
    if (ANumeros.size() > 1) {
        tries.assign(ANumeros.begin(), ANumeros.end());
        std::sort(tries.begin(), tries.end());
        doublons = std::adjacent_find(tries.begin(), tries.end()) != tries.end();
        if (doublons) {
            tries.erase(std::unique(tries.begin(), tries.end()), tries.end());
            std::vector<bool> vus(size_t(LimiteNumeros()), false);
            for (uint32_t n : ANumeros) {
                // For {5, 3, 5} under base 0, tries becomes {3, 5} and uniques {5, 3}. The index
                // stays in range because the loop above has checked that every number exists.
                if (vus[n - FBase - 1]) continue;
                vus[n - FBase - 1] = true;
                uniques.push_back(n);
            }
        }
    }
    const std::span<const uint32_t> liste = doublons ? std::span<const uint32_t>(uniques) : ANumeros;
    for (THookXi* h : FHooks) {
        if (!h->AvantSuppression(liste)) {
            FDernierHookRefusant = h;
            FDernierResultat = ResultatXi::SuppressionRefusee;
            return false;
        }
    }
    SupprimerInterne(liste, tries);
    return true;
}

// Expects numbers that exist and do not repeat. ATries holds the same numbers sorted, or nothing
// for a single one, and serves the freeing alone: the hooks get the caller's order.
void TCustomXi::SupprimerInterne(std::span<const uint32_t> ANumeros, std::span<const uint32_t> ATries)
{
    if (ANumeros.empty()) return;
    ConcretiserTransaction();
    // Told while the articles are still in their slots, so that a hook can read the values it has
    // to forget.
    for (THookXi* h : FHooks) h->Suppression(ANumeros);
    // Freed in ascending order, each new hole then goes at the end of the holes set rather than
    // shifting it; the outcome does not depend on the order.
    const std::span<const uint32_t> ordre = ATries.empty() ? ANumeros : ATries;
    int32_t restants = FNbArticles;
    for (size_t k = 0; k < ordre.size(); ++k) {
        const uint32_t c = ordre[k];
        // each article is read once, at random: fetch the next ones meanwhile
        if (k + 8 < ordre.size())
            if (const TArticleXi_* suivant = FArticles.Item(int32_t(ordre[k + 8] - FBase - 1))) __builtin_prefetch(suivant);
        // With articles 1, 2, 4, 5 and hole 3, deleting 4 and 5 goes as follows: 4 is below the
        // highest, 5, and becomes a hole; then 5 is itself the highest, the new one is 2, and
        // holes 3 and 4 are dropped. ProchainNumero relies on this: with no hole left it gives 2 +
        // 1 = 3.
        const uint32_t haut = FIndexCreation->NumeroAPosition(restants);
        if (c < haut) {
            FTrous.Add(c - FBase);
        } else {
            // The highest article goes: holes above the new highest one are dropped, so that
            // the slot range ends on an article.
            const uint32_t limite = restants == 1 ? 0 : FIndexCreation->NumeroAPosition(restants - 1) - FBase;
            while (FTrous.Count() > 0 && FTrous.GetVal(FTrous.Count() - 1) > limite) FTrous.Delete(FTrous.Count() - 1);
        }
        --restants;
        TArticleXi_* a = FArticles.Echanger(int32_t(c - FBase - 1), nullptr);
        LibererArticle(a, FInfosTransaction);
    }
    for (THookXi* h : FHooks) h->ApresSuppression(ANumeros);
    // Lowered after the hooks are told: during ApresSuppression the count still includes the
    // deleted articles, and restants serves the loop meanwhile.
    FNbArticles -= int32_t(ANumeros.size());
}

// Outside a level the article goes at once. One created in this level goes too, but leaves Crees
// first, or Annuler would give it back a second time. One that existed before the level is kept in
// Supprimes, because a rollback puts its pointer back into its slot.
void TCustomXi::LibererArticle(TArticleXi_* AArticle, TInfosTransaction* AContexte)
{
    if (!AContexte) {
        RendreArticle(AArticle);
    } else if (AContexte->EstCree(AArticle)) {
        AContexte->RetirerCree(AArticle);
        RendreArticle(AArticle);
    } else {
        AContexte->Supprimes.push_back(AArticle);
    }
}

void TCustomXi::Vider()
{
    ConcretiserTransaction();
    for (THookXi* h : FHooks) h->Vider();
    if (EnTransaction()) {
        // Emptied in one go instead of searching for each article: the loop below gives them back,
        // and a rollback must not meet them again.
        FInfosTransaction->Crees.clear();
        const int32_t limite = LimiteNumeros();
        for (int32_t i = 0; i < limite; ++i)
            if (TArticleXi_* a = FArticles.Item(i)) {
                // Given back at once when created in this level, else kept for a rollback.
                if (FInfosTransaction->EstCree(a)) RendreArticle(a);
                else FInfosTransaction->Supprimes.push_back(a);
            }
    } else {
        for (int32_t i = 0; i < FArticles.Count(); ++i)
            if (TArticleXi_* a = FArticles.Item(i)) FDescription->Detruire(a->Valeurs());
        // Frees the blocks all together once their values are destroyed. The pointers in FArticles
        // are dead from here until it is cleared below.
        FAllocArticles.Clear();
    }
    FTrous.Clear();
    FArticles.Clear();
    FNbArticles = 0;
}

// --- Transactions ---------------------------------------------------------------------------

TCustomXi* TCustomXi::DebuterTransaction()
{
    // A level that ends before any change thus costs no clone of the state or of the hooks.
    ++FNbTransEnAttente;
    return this;
}

void TCustomXi::DemarrerTransaction()
{
    // Makes one real level out of those waiting. With 3 begun, the count drops to 2, the clone
    // keeps 2 and the table restarts at 0. Two Commits then just lower the clone's count and the
    // third validates, whereas a Rollback undoes the changes and leaves the 2 waiting again. The
    // decrement must therefore precede the copy.
    --FNbTransEnAttente;
    std::unique_ptr<TEtatXi> clone = NouvelEtat();
    CopierEtatVers(*clone);
    clone->EtatsHooks.reserve(FHooks.size());
    for (THookXi* h : FHooks) clone->EtatsHooks.push_back(h->Cloner());
    FTrous.InitTrans();
    FArticles.InitTrans();
    // Set last: the clone has to hold the previous level, which becomes the outer one.
    FInfosTransaction = new TInfosTransaction(std::move(clone));
    FNbTransEnAttente = 0;
}

void TCustomXi::Commit()
{
    if (FNbTransEnAttente > 0) {
        --FNbTransEnAttente;
        return;
    }
    if (!FInfosTransaction) LeverAucuneTransaction();
    TEtatXi& clone = *FInfosTransaction->Clone;
    // The changes pass to a level that was begun before the first write and shares this real one,
    // so there is nothing to move.
    if (clone.NbTransEnAttente > 0) {
        --clone.NbTransEnAttente;
        return;
    }
    std::unique_ptr<TInfosTransaction> infos(FInfosTransaction);
    Valider(infos.get());
    // The clone is taken out before the level is destroyed, as the hooks' saved states are still
    // needed by FinirNiveau.
    std::unique_ptr<TEtatXi> etat = std::move(infos->Clone);
    infos.reset();
    // Only the outer level is taken from the clone: the article count keeps its new value, unlike
    // in Rollback, where CopierEtatDepuis restores it.
    FInfosTransaction = etat->InfosTransaction;
    FTrous.Commit();
    FArticles.Commit();
    FinirNiveau(etat, true);
}

void TCustomXi::Rollback()
{
    if (FNbTransEnAttente > 0) {
        --FNbTransEnAttente;
        return;
    }
    if (!FInfosTransaction) LeverAucuneTransaction();
    std::unique_ptr<TInfosTransaction> infos(FInfosTransaction);
    // Values and marks are restored first, while the level's lists exist; the slots themselves
    // come back with FArticles.Rollback at the end.
    Annuler(infos.get());
    std::unique_ptr<TEtatXi> etat = std::move(infos->Clone);
    infos.reset();
    FinirNiveau(etat, false);
    FTrous.Rollback();
    CopierEtatDepuis(*etat);
    FArticles.Rollback();
}

void TCustomXi::FinirNiveau(std::unique_ptr<TEtatXi>& AClone, bool ACommit)
{
    // Hooks attached after the level started have no level of their own.
    const size_t n = std::min(FHooks.size(), AClone->EtatsHooks.size());
    for (size_t i = 0; i < n; ++i) {
        // The hook only borrows its saved state, which is freed here. The entry is emptied first
        // so that the clone no longer refers to it.
        TObject* e = std::exchange(AClone->EtatsHooks[i], nullptr);
        if (ACommit) FHooks[i]->Commit(e);
        else FHooks[i]->Rollback(e);
        FreeObject(e);
    }
}

void TCustomXi::Valider(TInfosTransaction* AInfos)
{
    TInfosTransaction* exterieur = AInfos->Clone->InfosTransaction;
    const std::vector<TArticleXi_*>& backups = AInfos->Backups;
    for (size_t i = 0; i < backups.size(); ++i) {
        // the backups of a large level lie far in memory: each, then what its values count on,
        // is asked for ahead of its release
        if (i + 8 < backups.size()) AnnoncerBloc(backups[i + 8], *FDescription);
        if (i + 4 < backups.size()) AnnoncerParties(backups[i + 4]->Valeurs());
        TArticleXi_* b = backups[i];
        TArticleXi_* a = b->Backup;
        // The former mark returns first, so that the outer level is asked about the article as it
        // stood before this level.
        a->Tampon = b->Tampon;
        // Without an outer level, or when that level created the article or holds older values of
        // it, this backup has no more use. Otherwise it moves outwards, being the state the outer
        // level would return to; under a first level of base 4 the article then bears 6.
        if (!exterieur || exterieur->EstModifieOuCree(a)) {
            RendreBackup(b);
        } else {
            exterieur->Backups.push_back(b);
            a->Tampon = exterieur->FBaseTampon + 2;
        }
    }
    // Comes after the backups, which still point to these articles and have just restored the
    // marks by which the outer level judges them. The outer level frees those it created and keeps
    // the others for its own rollback.
    for (TArticleXi_* a : AInfos->Supprimes) LibererArticle(a, exterieur);
    for (TArticleXi_* a : AInfos->Crees) {
        if (exterieur) exterieur->NoterCreation(a);
        else a->Tampon = -2;
    }
}

void TCustomXi::Annuler(TInfosTransaction* AInfos)
{
    // An article has at most one backup per level, so the order of this loop does not matter.
    // Supprimes needs no work: those articles were never released and regain their slots with the
    // list's rollback.
    for (TArticleXi_* b : AInfos->Backups) {
        TArticleXi_* a = b->Backup;
        RestaurerArticle(b, a);
        a->Tampon = b->Tampon;
        RendreBackup(b);
    }
    for (TArticleXi_* a : AInfos->Crees) RendreArticle(a);
}

// --- Enumeration and handles ----------------------------------------------------------------

TEnumerateurNumerosXi::TEnumerateurNumerosXi(const TCustomXi* ATable) : FTable(ATable), FCourant(ATable ? ATable->Base() : 0) {}

bool TEnumerateurNumerosXi::MoveNext()
{
    if (!FTable) return false;
    // Read again at each call, so articles added at the end during the enumeration are met too.
    const uint32_t fin = FTable->Base() + uint32_t(FTable->LimiteNumeros());
    while (FCourant < fin) {
        // Starts from the base itself, which is no article's number, hence the increment before
        // the test: with articles 1 and 3 under base 0, the calls give 1, then 3, then false.
        if (FTable->ArticleExiste(++FCourant)) return true;
    }
    FCourant = fin + 1;
    return false;
}

void TypeTransactionXi::Commit()
{
    // The pointer is emptied before the call, so a second Commit or Rollback on this handle does
    // nothing, even if the first one threw.
    if (TCustomXi* t = std::exchange(Table, nullptr)) t->Commit();
}

void TypeTransactionXi::Rollback()
{
    if (TCustomXi* t = std::exchange(Table, nullptr)) t->Rollback();
}

RefPtr<ISerialisateurParametre> TCustomXi::GetSerialisateurArticle() const
{
    return {};
}
