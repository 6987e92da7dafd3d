/*
 * Feeds a grid from an in-memory record table, in either direction. Calls from the grid enter an
 * interface object whose procedures are lambdas bound to the table, so they reach the table's
 * virtual methods; changes in the table leave through a hook that calls the grid's handler with a
 * list of article numbers and a kind. The sort index, tree flag and sort directions live in the
 * interface object and are shared by both sides. Display fields are bound by name first; the
 * visibility, parent and key indexes are then built on first use. Article number 0 and position 0
 * both mean "none", and positions count from 1.
 */
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"

#include <QSet>
#include <algorithm>

namespace {

// A record of the table, given back also when an exception passes.
class TTampon
{
public:
    // Allocation and release pass the same flag, so the buffer goes back the way it was taken.
    // Copying is deleted because two holders would release it twice.
    explicit TTampon(TCustomXi* ATable) : FTable(ATable), FValeurs(ATable->AllouerTampon(true)) {}
    ~TTampon() { FTable->LibererTampon(FValeurs, true); }
    TTampon(const TTampon&) = delete;
    TTampon& operator=(const TTampon&) = delete;
    void* Valeurs() const { return FValeurs; }

private:
    TCustomXi* FTable;
    void* FValeurs;
};

// Looks a field up by name and accepts it only when its type descriptor is the very one asked for;
// a null AType accepts any type. Callers can store the result directly, since null simply leaves
// that feature unbound.
TInfoChamp* ChampDeType(const TInfosChamps* AInfos, const QString& ANom, const TTypeInfo* AType)
{
    if (ANom.isEmpty() || !AInfos) return nullptr;
    TInfoChamp* c = AInfos->GetInfoChamp(ANom);
    if (!c || (AType && c->FTypeInfo != AType)) return nullptr;
    return c;
}

}   // namespace

// ---------------------------------------------------------------- TInterfaceurListe

void TInterfaceurListe::Detacher()
{
    // The lambdas capture the table by bare pointer, so they must be emptied before it dies. The
    // grid's own settings (change and release handlers, managers, sort directions, tree flag) are
    // left as they are. With FIndexTri null, the source then reports no order at all.
    ProcInfosCumul = nullptr;
    ProcAvantLecture = nullptr;
    ProcDeployer = nullptr;
    ProcDeployerNumeros = nullptr;
    ProcToutDeployer = nullptr;
    ProcEstToutDeploye = nullptr;
    ProcListeFils = nullptr;
    ProcAFils = nullptr;
    ProcParent = nullptr;
    ProcAvecCles = nullptr;
    ProcPositionDeCle = nullptr;
    ProcPositionsDeCles = nullptr;
    ProcPositionDeCleComposee = nullptr;
    ProcPositionsDeClesComposees = nullptr;
    ProcCleDePosition = nullptr;
    ProcClesDePositions = nullptr;
    ProcCleComposeeDePosition = nullptr;
    ProcClesComposeesDePositions = nullptr;
    FSurChangementColonnes = nullptr;
    FIndexTri = nullptr;
    FAdaptateur = nullptr;
}

// When nothing is plugged, the test stops before the call and AInfos keeps whatever the caller put
// in it.
bool TInterfaceurListe::GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos)
{
    return ProcInfosCumul && ProcInfosCumul(ANumero, AInfos);
}

bool TInterfaceurListe::Deployer(uint32_t ANumero, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)
{
    // Emptied before the test, so that an unplugged source answers False with an empty list and
    // not with numbers left from an earlier call. AFlag is not touched in that case.
    ANumeros.clear();
    return ProcDeployer && ProcDeployer(ANumero, ADeployer, AFlag, ANumeros);
}

bool TInterfaceurListe::DeployerNumeros(const QList<uint32_t>& ANumeros, bool ADeployer, bool& AFlag,
                                        QList<uint32_t>& ASelection)
{
    ASelection.clear();
    return ProcDeployerNumeros && ProcDeployerNumeros(ANumeros, ADeployer, AFlag, ASelection);
}

bool TInterfaceurListe::ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)
{
    ANumeros.clear();
    return ProcToutDeployer && ProcToutDeployer(ADeployer, AFlag, ANumeros);
}

QList<uint32_t> TInterfaceurListe::GetListeFils(uint32_t ANumeroPere, bool AFilsDirects, bool ATrier)
{
    return ProcListeFils ? ProcListeFils(ANumeroPere, AFilsDirects, ATrier) : QList<uint32_t>();
}

QList<int32_t> TInterfaceurListe::PositionsDeCles(const QList<uint32_t>& AValeurs)
{
    return ProcPositionsDeCles ? ProcPositionsDeCles(AValeurs) : QList<int32_t>();
}

int32_t TInterfaceurListe::PositionDeCleComposee(const QList<uint32_t>& ACle)
{
    // 0 is no valid position, so it serves as "not found" as well as "not plugged".
    return ProcPositionDeCleComposee ? ProcPositionDeCleComposee(ACle) : 0;
}

QList<int32_t> TInterfaceurListe::PositionsDeClesComposees(const QList<QList<uint32_t>>& ACles)
{
    return ProcPositionsDeClesComposees ? ProcPositionsDeClesComposees(ACles) : QList<int32_t>();
}

QList<uint32_t> TInterfaceurListe::ClesDePositions(const QList<int32_t>& APositions)
{
    return ProcClesDePositions ? ProcClesDePositions(APositions) : QList<uint32_t>();
}

QList<uint32_t> TInterfaceurListe::CleComposeeDePosition(int32_t APosition)
{
    return ProcCleComposeeDePosition ? ProcCleComposeeDePosition(APosition) : QList<uint32_t>();
}

QList<QList<uint32_t>> TInterfaceurListe::ClesComposeesDePositions(const QList<int32_t>& APositions)
{
    return ProcClesComposeesDePositions ? ProcClesComposeesDePositions(APositions) : QList<QList<uint32_t>>();
}

// ---------------------------------------------------------------- THookXiModification

void THookXiModification::Notifier(const QList<uint32_t>& ANumeros, uint8_t AGenre)
{
    // Null once OublierInterfaceur has run, after which notifications are dropped.
    if (!FInterfaceur) return;
    // The handler is fetched into a local, so the call goes on with its own copy even if the
    // listener replaces the handler meanwhile.
    if (const TSurModificationInterfaceur surModification = FInterfaceur->GetSurModification())
        surModification(ANumeros, AGenre);
}

bool THookXiModification::Ecoute() const { return FInterfaceur && FInterfaceur->GetSurModification(); }

// The list of numbers is built only for a listener: a table without a grid pays nothing.
void THookXiModification::ApresCreation(uint32_t ANumero)
{
    if (Ecoute()) Notifier(QList<uint32_t>(Un(ANumero)), 0);
}
void THookXiModification::ApresModification(uint32_t ANumero)
{
    if (Ecoute()) Notifier(QList<uint32_t>(Un(ANumero)), 1);
}
// A rank rewrite tells every article: one list kept rather than one made for each. Each
// notification holds a shared copy, so that one made meanwhile (a listener that writes) copies it.
const QList<uint32_t>& THookXiModification::Un(uint32_t ANumero)
{
    // A first call with 7 builds {7}; a later one with 9 overwrites the element in place. If a
    // listener kept the first list, the write detaches FUn, and the kept list still reads {7}.
    if (FUn.size() != 1) FUn = {ANumero};
    else FUn[0] = ANumero;
    return FUn;
}
void THookXiModification::ApresSuppression(std::span<const uint32_t> ANumeros)
{
    if (Ecoute()) Notifier(QList<uint32_t>(ANumeros.begin(), ANumeros.end()), 2);
}
void THookXiModification::ApresModificationsChamp(const TInfoChamp*, std::span<const uint32_t> ANumeros)
{
    // Sent with the same kind as a single modification, so a listener handles one row or a
    // thousand alike. An empty span is filtered here, since it would announce a change of nothing.
    if (Ecoute() && !ANumeros.empty()) Notifier(QList<uint32_t>(ANumeros.begin(), ANumeros.end()), 1);
}
// No list has to be built, so Ecoute is not asked first; Notifier makes the same checks itself.
void THookXiModification::Vider() { Notifier({}, 3); }

// ---------------------------------------------------------------- TXiTableAffListe_

TXiTableAffListe_::TXiTableAffListe_(const TDescriptionArticleXi& AClasseArticle) : inherited(AClasseArticle)
{
    // Two handles on one object: FInterfaceur holds the counted reference, while the raw
    // FInterfaceurObjet gives access to the Proc members, which are not reachable through the
    // interface. The raw one is valid only as long as a reference exists.
    FInterfaceurObjet = NewObject<TInterfaceurListe>(this);
    TInterfaceurListe* i = FInterfaceurObjet;
    FInterfaceur = static_cast<IInterfaceurListe*>(i);
    // These lambdas call virtual methods but run only later, once construction is over, so a
    // subclass's overrides are the ones reached.
    i->ProcInfosCumul = [this](uint32_t N, TypeInfoCumul& A) { return GetInfosCumul(N, A); };
    i->ProcDeployer = [this](uint32_t N, bool D, bool& F, QList<uint32_t>& L) { return Deployer(N, D, F, L); };
    i->ProcDeployerNumeros = [this](const QList<uint32_t>& N, bool D, bool& F, QList<uint32_t>& L) {
        return DeployerNumeros(N, D, F, L);
    };
    i->ProcToutDeployer = [this](bool D, bool& F, QList<uint32_t>& L) { return ToutDeployer(D, F, L); };
    i->ProcEstToutDeploye = [this] { return EstToutDeploye(); };
    i->ProcListeFils = [this](uint32_t N, bool D, bool T) { return GetListeFils(N, D, T); };
    i->ProcAFils = [this](uint32_t N) { return AFilsDeNumero(N); };
    i->ProcParent = [this](uint32_t N) { return GetNumeroParent(N); };
    i->ProcAvecCles = [this] { return AvecCles(); };
    i->ProcPositionDeCle = [this](uint32_t V) { return PositionDeCle(V); };
    i->ProcPositionsDeCles = [this](const QList<uint32_t>& V) { return PositionsDeCles(V); };
    i->ProcPositionDeCleComposee = [this](const QList<uint32_t>& C) { return PositionDeCleComposee(C); };
    i->ProcPositionsDeClesComposees = [this](const QList<QList<uint32_t>>& C) { return PositionsDeClesComposees(C); };
    i->ProcCleDePosition = [this](int32_t P) { return CleDePosition(P); };
    i->ProcClesDePositions = [this](const QList<int32_t>& P) { return ClesDePositions(P); };
    i->ProcCleComposeeDePosition = [this](int32_t P) { return CleComposeeDePosition(P); };
    i->ProcClesComposeesDePositions = [this](const QList<int32_t>& P) { return ClesComposeesDePositions(P); };
    // ProcAvantLecture is left unplugged here: GetIndexTri then returns the index at once, unless
    // a subclass plugs in a step that brings it up to date.
    i->SetSurChangementColonnes([this](const QStringList& ANoms) { SurChangementColonnes(ANoms); });
    // Added before DefinirChamps can create any index, which is what puts this hook ahead of them.
    FHook = NewObject<THookXiModification>(this, FInterfaceur.Get());
    AjouterHook(FHook);
}

TXiTableAffListe_::~TXiTableAffListe_()
{
    // The holder is told first, while hook, procedures and index are still in place, so it can let
    // go of the source in an orderly way. Only then is the hook withdrawn, made to forget the
    // source and freed.
    if (const TSurLiberationInterfaceur surLiberation = FInterfaceur->GetSurLiberation()) surLiberation(this);
    RetirerHook(FHook);
    FHook->OublierInterfaceur();
    FreeObject(FHook);
    FHook = nullptr;
    // A grid that kept the source without a release handler finds every procedure unplugged.
    FInterfaceurObjet->Detacher();
    // Cleared after its last use and before the counted reference is dropped, because dropping
    // that reference may destroy the object.
    FInterfaceurObjet = nullptr;
    FInterfaceur = nullptr;
}

bool TXiTableAffListe_::GetInterface(const TGUID& AIid, void** AObj)
{
    // Answered with the separate interface object, not the table itself. The caller receives a
    // reference of its own and must release it.
    if (AIid == IInterfaceurListe::IID && FInterfaceur) {
        FInterfaceur->AddRef();
        *AObj = FInterfaceur.Get();
        return true;
    }
    return inherited::GetInterface(AIid, AObj);
}

TComparateurContenu_ TXiTableAffListe_::ComparaisonTri()
{
    // The third argument is ignored: the whole order comes from ComparerPourTri. The closure holds
    // the table's bare pointer and must not outlive it.
    return [this](const void* A, const void* B, int32_t) { return ComparerPourTri(A, B); };
}

void TXiTableAffListe_::DefinirChamps(const QString& ANomParent, const QString& ANomDeployable,
                                      const QString& ANomDeploye, const QString& ANomTri, const QString& ANomVisible)
{
    const TInfosChamps* infos = GetInfosChamps();
    FChampParent = ChampDeType(infos, ANomParent, TypeInfo<uint32_t>());
    FChampDeployable = ChampDeType(infos, ANomDeployable, TypeInfo<bool>());
    FChampDeploye = ChampDeType(infos, ANomDeploye, TypeInfo<bool>());
    // Any type will do for the sort field, whereas the parent must be a uint32_t and the other
    // three Booleans.
    FChampTri = ChampDeType(infos, ANomTri, nullptr);
    FChampVisible = ChampDeType(infos, ANomVisible, TypeInfo<bool>());
    // The calculation was made for the previous fields, so it is dropped; AssurerVisibilite builds
    // another from the new ones when next asked.
    FIndexVisibles = nullptr;
    // Follows the name given, not the field found. With an unknown parent name the flag is set but
    // no tree order is made, and GetIndexAffichage falls back on the flat one.
    FInterfaceur->SetAffichageArbre(!ANomParent.isEmpty());
    if (FChampTri) {
        const QString filtre = FChampVisible ? FChampVisible->FNomChamp : QString();
        SetIndexTri(TIndexComparaison_::SurChamps(this, {FChampTri->FNomChamp}, false, filtre));
        const auto preparation = [this](std::span<const uint32_t> ANumeros) { return PreparerTri(ANumeros); };
        // Flat and tree orders share one comparison and one preparation, and both are kept ready,
        // so switching the display only means choosing the other one.
        FIndexTriPlat = CreerChampTri(this, FChampTri, ComparaisonTri(), preparation);
        if (!ANomParent.isEmpty() && FChampParent)
            FIndexTriArbre = CreerChampTriAvecParente(this, FChampTri, FChampParent, ComparaisonTri(), preparation);
        else
            FIndexTriArbre = nullptr;
    } else {
        FIndexTriPlat = nullptr;
        FIndexTriArbre = nullptr;
    }
}

void TXiTableAffListe_::SetIndexTri(TIndexXi* AIndex)
{
    // Kept in the interface object alone, so the grid and the table's own position methods read
    // the same order.
    FInterfaceur->SetIndexTri(AIndex);
}

IChampTri* TXiTableAffListe_::GetIndexAffichage() const
{
    if (FInterfaceur->GetAffichageArbre() && FIndexTriArbre) return FIndexTriArbre.Get();
    return FIndexTriPlat.Get();
}

void TXiTableAffListe_::AssurerVisibilite()
{
    // Built once and kept. Without a visible field there is nothing to store the result in, so
    // FIndexVisibles stays null and RecalculerVisibilite does nothing.
    if (FIndexVisibles || !FChampVisible) return;
    const TCalculBool calcul = [this](uint32_t N, const void*) { return CalculerVisibilite(N); };
    // The parent-aware form is needed in a tree, because a row's visibility depends on the one
    // already stored for its parent.
    FIndexVisibles = FChampParent ? CreerCalculChampBoolAvecParente(this, FChampVisible, FChampParent, calcul)
                                  : CreerCalculChampBool(this, FChampVisible, calcul);
}

IMajChampBool* TXiTableAffListe_::GetIndexVisibles()
{
    AssurerVisibilite();
    return FIndexVisibles.Get();
}

void TXiTableAffListe_::RecalculerVisibilite()
{
    if (IMajChampBool* v = GetIndexVisibles()) v->MettreAJour();
}

TIndexComparaison_* TXiTableAffListe_::GetIndexParPere()
{
    // Indexed on the parent field alone, so looking up one parent number finds its direct
    // children. The pointer is cached without ownership.
    if (!FChampParent) return nullptr;
    if (!FIndexParPere) {
        FIndexParPere = TIndexComparaison_::SurChamps(this, {FChampParent->FNomChamp}, false);
    }
    return FIndexParPere;
}

int8_t TXiTableAffListe_::LireIndicateurListe(int32_t AIndex) const
{
    const TSensTri s = FInterfaceur->GetSensTri();
    // Only 2 selects the second direction; any other value, 0 and 1 included, gives the first.
    return AIndex == 2 ? s[1] : s[0];
}

uint32_t TXiTableAffListe_::PositionEnNumero(int32_t APosition) const
{
    TIndexXi* index = GetIndexTri();
    // With 5 rows in the index, positions 1 to 5 are looked up; 0, 6 and negatives answer 0.
    if (!index || APosition < 1 || APosition > index->Nombre()) return 0;
    return index->NumeroAPosition(APosition);
}

int32_t TXiTableAffListe_::NumeroEnPosition(uint32_t ANumero) const
{
    TIndexXi* index = GetIndexTri();
    return index && ANumero ? index->PositionDeNumero(ANumero) : 0;
}

int32_t TXiTableAffListe_::NombreLignes() const
{
    TIndexXi* index = GetIndexTri();
    // Counts the rows of the sort index, not the articles of the table: without an index the
    // answer is 0 even when the table is full.
    return index ? index->Nombre() : 0;
}

void TXiTableAffListe_::SurChangementColonnes(const QStringList&) {}

bool TXiTableAffListe_::CalculerVisibiliteDe(TXiTableAffListe_* A, uint32_t ANumero)
{
    // Until the calculation exists, which includes the time it is being created, every row counts
    // as visible.
    if (!A->FIndexVisibles) return true;
    if (!A->ArticleExiste(ANumero)) return false;
    const void* r = A->ValeursDe(ANumero);
    if (!A->CalculerVisibiliteArticle(ANumero, r)) return false;
    const uint32_t pere = A->FChampParent ? A->FChampParent->GetCardinal(r) : 0;
    // A root, or any row in flat display, depends only on its own test.
    if (pere == 0 || !A->GetAffichageArbre()) return true;
    if (!A->ArticleExiste(pere)) return false;
    const void* p = A->ValeursDe(pere);
    // Reading the parent's stored visibility carries a collapse down the tree. Take 1 as parent of
    // 2 and 2 of 3, with 1 collapsed: 2 is hidden because 1 is not expanded, and 3 is hidden even
    // if 2 is expanded, because 2's visible field is False.
    return A->EstDeploye(p) && A->FChampVisible->GetBoolean(p);
}

bool TXiTableAffListe_::CalculerVisibilite(uint32_t ANumero) { return CalculerVisibiliteDe(this, ANumero); }

bool TXiTableAffListe_::EstDeployableDe(TXiTableAffListe_* A, uint32_t ANumero, const void* ARecord)
{
    // A bound field decides alone. Otherwise a delegating adapter answers False, and the rest
    // depends on the cumul level: 2 out of 3 can expand, 3 out of 3 cannot.
    if (A->FChampDeployable) return A->FChampDeployable->GetBoolean(ARecord);
    if (A->FDelegation) return false;
    TypeInfoCumul info;
    if (!A->GetInfosCumul(ANumero, info)) return false;
    return info.FLevel != info.FLevelMax;
}

bool TXiTableAffListe_::EstDeployable(uint32_t ANumero, const void* ARecord)
{
    return EstDeployableDe(this, ANumero, ARecord);
}

void TXiTableAffListe_::SurDeploiementArticle(uint32_t, const void*, bool) {}

bool TXiTableAffListe_::GetInfosCumul(uint32_t, TypeInfoCumul&) { return false; }

bool TXiTableAffListe_::DeployerUn(uint32_t ANumero, bool ADeployer, void* ATampon)
{
    // ATampon must already hold the record of ANumero, since it is tested here and written back
    // whole. A row already in the requested state is left alone, which spares a write and its
    // notification.
    if (!EstDeployable(ANumero, ATampon) || EstDeploye(ATampon) == ADeployer) return false;
    SetDeploye(ATampon, ADeployer);
    Modifier(ANumero, ATampon);
    return true;
}

bool TXiTableAffListe_::Deployer(uint32_t ANumero, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)
{
    ANumeros.clear();
    if (!ArticleExiste(ANumero) || !FChampDeploye) return false;
    TTampon t(this);
    TCustomXi::LireArticle(ANumero, t.Valeurs());
    const bool change = DeployerUn(ANumero, ADeployer, t.Valeurs());
    if (change) {
        // Visibility comes first, so that an override of NumerosASelectionner chooses among rows
        // whose visibility is current.
        RecalculerVisibilite();
        NumerosASelectionner(AFlag, ANumeros);
    }
    // Called here even when nothing changed, and after the recalculation; DeployerNumeros calls it
    // only for changed rows, and before its recalculation.
    SurDeploiementArticle(ANumero, t.Valeurs(), ADeployer);
    return change;
}

bool TXiTableAffListe_::DeployerNumeros(const QList<uint32_t>& ANumeros, bool ADeployer, bool& AFlag,
                                        QList<uint32_t>& ASelection)
{
    ASelection.clear();
    if (!FChampDeploye) return false;
    bool change = false;
    TTampon t(this);
    for (uint32_t n : ANumeros) {
        // One buffer serves the whole loop, refilled for each number. Numbers without an article
        // are skipped and do not stop the others.
        if (!TCustomXi::LireArticle(n, t.Valeurs())) continue;
        if (DeployerUn(n, ADeployer, t.Valeurs())) {
            change = true;
            SurDeploiementArticle(n, t.Valeurs(), ADeployer);
        }
    }
    // One recalculation for the whole batch: expanding 100 rows costs one pass, not 100.
    if (change) {
        RecalculerVisibilite();
        NumerosASelectionner(AFlag, ASelection);
    }
    return change;
}

bool TXiTableAffListe_::ToutDeployerDe(TXiTableAffListe_* A, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)
{
    const TArray<uint32_t> tous = A->GetNumerosArticles();
    // The numbers are copied into a separate list, so the loop does not walk the table while
    // modifying it.
    return A->DeployerNumeros(QList<uint32_t>(tous.begin(), tous.end()), ADeployer, AFlag, ANumeros);
}

bool TXiTableAffListe_::ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)
{
    return ToutDeployerDe(this, ADeployer, AFlag, ANumeros);
}

bool TXiTableAffListe_::EstToutDeployeDe(TXiTableAffListe_* A)
{
    if (!A->FChampDeploye) return false;
    for (uint32_t n : A->Numeros()) {
        const void* r = A->ValeursDe(n);
        // Rows that cannot expand are passed over, so a table with no expandable row counts as
        // fully expanded; an empty one does not.
        if (A->EstDeployable(n, r) && !A->EstDeploye(r)) return false;
    }
    return A->NbArticles() > 0;
}

bool TXiTableAffListe_::EstToutDeploye() { return EstToutDeployeDe(this); }

QList<uint32_t> TXiTableAffListe_::GetListeFils(uint32_t ANumeroPere, bool AFilsDirects, bool ATrier)
{
    QList<uint32_t> r;
    TIndexComparaison_* parPere = GetIndexParPere();
    if (!parPere) return r;
    const TInfoChamp* champ = FChampParent;
    TTampon cle(this);
    // Depth first; a parent cycle cannot run for ever: each article is listed once.
    QSet<uint32_t> vus;
    std::function<void(uint32_t)> ajouter = [&](uint32_t APere) {
        // The recursion shares this one key buffer. That works because each level sets its parent
        // and collects its children into a local array before going deeper.
        champ->SetCardinal(cle.Valeurs(), APere);
        const TArray<uint32_t> fils = parPere->GetNumeros(cle.Valeurs(), 0);
        for (uint32_t f : fils) {
            // ANumeroPere itself is not marked as seen. If 1 and 2 are each other's parent, the
            // descendants of 1 come out as 2, then 1, and the walk stops when it meets 2 again.
            if (vus.contains(f)) continue;
            vus.insert(f);
            r.append(f);
            if (!AFilsDirects) ajouter(f);
        }
    };
    ajouter(ANumeroPere);
    TIndexXi* tri = GetIndexTri();
    // Sorting also filters: rows absent from the sort index have position 0 and are left out.
    // Children 4, 9 and 6 at positions 3, 0 and 1 come back as 6, 4. Without an index the
    // depth-first order stands.
    if (ATrier && tri) {
        QList<std::pair<int32_t, uint32_t>> places;
        for (uint32_t n : r)
            if (const int32_t p = tri->PositionDeNumero(n); p > 0) places.append({p, n});
        std::sort(places.begin(), places.end());
        r.clear();
        for (const auto& e : places) r.append(e.second);
    }
    return r;
}

bool TXiTableAffListe_::AFilsDeNumero(uint32_t ANumero)
{
    TIndexComparaison_* parPere = GetIndexParPere();
    if (!parPere) return false;
    TTampon cle(this);
    FChampParent->SetCardinal(cle.Valeurs(), ANumero);
    // Finding a single child is enough, so no list is collected.
    return parPere->Chercher(cle.Valeurs(), 0) != 0;
}

uint32_t TXiTableAffListe_::GetNumeroParent(uint32_t ANumero)
{
    // 0 stands for a root, an unknown article and a table without a parent field alike.
    if (!FChampParent || !ArticleExiste(ANumero)) return 0;
    return FChampParent->GetCardinal(ValeursDe(ANumero));
}

void TXiTableAffListe_::MettreAJourIndex(bool AAffichageArbre)
{
    // The flag must be set first: both the visibility calculation and the choice of the order in
    // GetIndexAffichage read it. The ranks are then recomputed on current visibility.
    FInterfaceur->SetAffichageArbre(AAffichageArbre);
    RecalculerVisibilite();
    if (IChampTri* c = GetIndexAffichage()) c->Recalculer();
}

// Proposes no selection and leaves the flag as the caller set it; a subclass overrides this to
// choose rows.
void TXiTableAffListe_::NumerosASelectionner(bool&, QList<uint32_t>& ANumeros) { ANumeros.clear(); }

// ---------------------------------------------------------------- keys

void TXiTableAffListe_::DefinirCles(const QStringList& ANoms)
{
    FChampsCles.clear();
    for (const QString& nom : ANoms)
        if (TInfoChamp* c = ChampDeType(GetInfosChamps(), nom, TypeInfo<uint32_t>())) FChampsCles.append(c);
    // Dropped so that IndexCles builds one on the new fields at the next search.
    FIndexCles = nullptr;
}

TIndexComparaison_* TXiTableAffListe_::IndexCles()
{
    if (FChampsCles.isEmpty()) return nullptr;
    if (!FIndexCles) {
        QStringList noms;
        for (const TInfoChamp* c : FChampsCles) noms.append(c->FNomChamp);
        // Placed after the keys, the sort field orders articles that share the same keys, so a
        // search for the first of them follows that field.
        if (FChampTri) noms.append(FChampTri->FNomChamp);
        FIndexCles = TIndexComparaison_::SurChamps(this, noms, false);
    }
    return FIndexCles;
}

QList<uint32_t> TXiTableAffListe_::ArticlesDeCle(const QList<uint32_t>& ACle, bool APremierSeulement)
{
    TIndexComparaison_* index = IndexCles();
    if (!index || ACle.size() > FChampsCles.size()) return {};
    TTampon cle(this);
    // Only the values given are written into the buffer. The callers pad the key to full length
    // first, so that each key field has a definite value.
    for (qsizetype i = 0; i < ACle.size(); ++i) FChampsCles[i]->SetCardinal(cle.Valeurs(), ACle[i]);
    // Limits the comparison to the key fields, leaving out the sort field that may follow them in
    // the index.
    const int32_t niveau = int32_t(FChampsCles.size());
    if (APremierSeulement) {
        const uint32_t n = index->Chercher(cle.Valeurs(), niveau);
        return n ? QList<uint32_t>{n} : QList<uint32_t>();
    }
    const TArray<uint32_t> tous = index->GetNumeros(cle.Valeurs(), niveau);
    return QList<uint32_t>(tous.begin(), tous.end());
}

int32_t TXiTableAffListe_::PositionDeCle(uint32_t AValeur)
{
    if (FChampsCles.isEmpty()) return 0;
    // The other key fields are searched as 0, not ignored: with three key fields, 7 becomes {7, 0,
    // 0} and a row keyed {7, 2, 0} does not match.
    QList<uint32_t> cle(FChampsCles.size(), 0);
    cle[0] = AValeur;
    const QList<uint32_t> n = ArticlesDeCle(cle, true);
    // Only the first match is tried; if it is not in the sort index, the answer is 0.
    return n.isEmpty() ? 0 : NumeroEnPosition(n[0]);
}

QList<int32_t> TXiTableAffListe_::PositionsDeCles(const QList<uint32_t>& AValeurs)
{
    QList<int32_t> r;
    if (FChampsCles.isEmpty()) return r;
    for (uint32_t v : AValeurs) {
        QList<uint32_t> cle(FChampsCles.size(), 0);
        cle[0] = v;
        // A value may match several articles or none, and undisplayed ones are dropped, so the
        // result does not line up with AValeurs entry by entry.
        for (uint32_t n : ArticlesDeCle(cle, false))
            if (const int32_t p = NumeroEnPosition(n); p > 0) r.append(p);
    }
    return r;
}

int32_t TXiTableAffListe_::PositionDeCleComposee(const QList<uint32_t>& ACle)
{
    if (FChampsCles.isEmpty() || ACle.size() > FChampsCles.size()) return 0;
    QList<uint32_t> cle = ACle;
    // A short key is completed with zeros: {7, 2} becomes {7, 2, 0} with three key fields.
    cle.resize(FChampsCles.size(), 0);
    const QList<uint32_t> n = ArticlesDeCle(cle, true);
    return n.isEmpty() ? 0 : NumeroEnPosition(n[0]);
}

QList<int32_t> TXiTableAffListe_::PositionsDeClesComposees(const QList<QList<uint32_t>>& ACles)
{
    QList<int32_t> r;
    if (FChampsCles.isEmpty()) return r;
    // Lengths are checked before any search: a single key longer than the key fields empties the
    // whole answer, not just its own part.
    for (const QList<uint32_t>& c : ACles)
        if (c.size() > FChampsCles.size()) return {};
    for (const QList<uint32_t>& c : ACles) {
        QList<uint32_t> cle = c;
        cle.resize(FChampsCles.size(), 0);
        for (uint32_t n : ArticlesDeCle(cle, false))
            if (const int32_t p = NumeroEnPosition(n); p > 0) r.append(p);
    }
    return r;
}

uint32_t TXiTableAffListe_::CleDePosition(int32_t APosition)
{
    if (FChampsCles.isEmpty()) return 0;
    const uint32_t n = PositionEnNumero(APosition);
    // 0 is returned for a position out of range, so it cannot be told apart from a key whose value
    // is 0.
    return n && ArticleExiste(n) ? FChampsCles[0]->GetCardinal(ValeursDe(n)) : 0;
}

QList<uint32_t> TXiTableAffListe_::ClesDePositions(const QList<int32_t>& APositions)
{
    QList<uint32_t> r;
    if (FChampsCles.isEmpty()) return r;
    // One entry per position, with 0 for those that have no row, so the result stays aligned with
    // APositions.
    for (int32_t p : APositions) r.append(CleDePosition(p));
    return r;
}

QList<uint32_t> TXiTableAffListe_::CleComposeeDePosition(int32_t APosition)
{
    QList<uint32_t> r;
    const uint32_t n = PositionEnNumero(APosition);
    // An empty list marks a position without a row, which stays distinct from a key made of zeros.
    if (FChampsCles.isEmpty() || !n || !ArticleExiste(n)) return r;
    for (const TInfoChamp* c : FChampsCles) r.append(c->GetCardinal(ValeursDe(n)));
    return r;
}

QList<QList<uint32_t>> TXiTableAffListe_::ClesComposeesDePositions(const QList<int32_t>& APositions)
{
    QList<QList<uint32_t>> r;
    if (FChampsCles.isEmpty()) return r;
    // Aligned with APositions as well: a position without a row contributes an empty key.
    for (int32_t p : APositions) r.append(CleComposeeDePosition(p));
    return r;
}
