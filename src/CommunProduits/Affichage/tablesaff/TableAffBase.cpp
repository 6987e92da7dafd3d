/*
 * Carries the untyped half of a display table, the sort keys of its rows, and the delayed notice
 * of completed rows. The adapter's hooks pass each decision to the attached table, which works on
 * the row contents and falls back on the adapter's Base methods; that round trip must end there.
 * The field roles have to be bound by InitialiserChamps before contents are read through them, and
 * a role left unbound reads as false or 0. Completions are written at once, but the list's handler
 * hears of them later from the event loop.
 */
#include "CommunProduits/Affichage/tablesaff/TableAffBase.h"
#include "core/containers/CollationService.h"

#include "core/Format.h"
#include "core/ResourceString.h"

#include <QDebug>
#include <QMetaObject>
#include <QSet>

VW_RESOURCESTRING(SChampValeurTriAbsent,
                  "Table d'affichage : le champ de tri \"%s\" n'existe pas ou n'est pas un cardinal");

namespace {

// Null when the name is empty, unknown, or names a field of another type than AType; a null AType
// accepts any type. A parent role naming a Boolean field is thus treated as absent.
TInfoChamp* ChampDeType(const TInfosChamps* AInfos, const QString& ANom, const TTypeInfo* AType)
{
    if (ANom.isEmpty() || !AInfos) return nullptr;
    TInfoChamp* c = AInfos->GetInfoChamp(ANom);
    return c && (!AType || c->FTypeInfo == AType) ? c : nullptr;
}

}   // namespace

// ---------------------------------------------------------------- TTableAff_

bool TTableAff_::EstToutDeploye() { return FXi && FXi->EstToutDeployeBase(); }

// Must call the Base variant: the adapter's ToutDeployer routes to this method, so calling it back
// would recurse without end.
bool TTableAff_::ToutDeployer(bool AValeur) { return FXi && FXi->ToutDeployerBase(AValeur); }

void TTableAff_::InitialiserChamps(const QString& ANomDeploiement, const QStringList& AChampsRef,
                                   const QString& ANomParent, const QString& ANomVisible, TXiTableAffListeSelec_* AXi)
{
    // Reset first because it is bound below only under a condition; a second call must not keep
    // the earlier field.
    FChampRef = nullptr;
    FXi = AXi;
    const TInfosChamps* infos = AXi ? AXi->GetInfosChamps() : nullptr;
    FChampDeploiement = ChampDeType(infos, ANomDeploiement, TypeInfo<bool>());
    FChampVisible = ChampDeType(infos, ANomVisible, TypeInfo<bool>());
    FChampParent = ChampDeType(infos, ANomParent, TypeInfo<uint32_t>());
    // Only a reference made of exactly one field can be held as a number. With none or several,
    // GetNumeroRefContenu gives 0 and AffecterNumeroRef writes nothing.
    if (AChampsRef.size() == 1) FChampRef = ChampDeType(infos, AChampsRef.first(), nullptr);
}

QList<uint32_t> TTableAff_::GetListeFils(uint32_t ANumeroPere, bool AFilsDirects)
{
    return FXi ? FXi->GetListeFils(ANumeroPere, AFilsDirects, false) : QList<uint32_t>();
}

uint32_t TTableAff_::GetNumeroParent(uint32_t ANumeroArticle) { return FXi ? FXi->GetNumeroParent(ANumeroArticle) : 0; }

bool TTableAff_::ContenuEstDeploye(const void* AContenu) const
{
    return FChampDeploiement && FChampDeploiement->GetBoolean(AContenu);
}

uint32_t TTableAff_::GetNumeroParentContenu(const void* AContenu) const
{
    return FChampParent ? FChampParent->GetCardinal(AContenu) : 0;
}

uint32_t TTableAff_::GetNumeroRefContenu(const void* AContenu) const
{
    return FChampRef ? FChampRef->GetCardinal(AContenu) : 0;
}

void TTableAff_::AffecterNumeroRef(void* AContenu, uint32_t ANumero) const
{
    // The field information writes only into a Cardinal field: a reference of another type is
    // left as it is rather than overwritten by four bytes.
    if (FChampRef) FChampRef->SetCardinal(AContenu, ANumero);
}

// The sort value is the one role that cannot be absent: a bad name throws here, before the table's
// constructor hands the names to DefinirChamps.
void TTableAff_::VerifierChampValeurTri(const TInfosChamps* AInfos, const QString& ANom)
{
    if (!ChampDeType(AInfos, ANom, TypeInfo<uint32_t>()))
        throw EExceptionErreurCreationIndex(Format(LoadResString(SChampValeurTriAbsent), {ANom}));
}

void TTableAff_::TracerLiaison(const TInfosChamps* AInfos, const QString& ARole, const QString& ANom,
                               const TTypeInfo* AType)
{
#ifndef NDEBUG
    // An empty name is a role left out on purpose and stays silent; only a name that was given and
    // did not bind is traced.
    if (!ANom.isEmpty() && !ChampDeType(AInfos, ANom, AType))
        qDebug().noquote() << QStringLiteral("Table d'affichage : le champ « %1 » (%2) n'est pas lié").arg(ANom, ARole);
#else
    Q_UNUSED(AInfos);
    Q_UNUSED(ARole);
    Q_UNUSED(ANom);
    Q_UNUSED(AType);
#endif
}

// ---------------------------------------------------------------- TXiTableAffListeSelec_

void TXiTableAffListeSelec_::AffecterTableAff(TTableAff_* ATable)
{
    SetDelegation(true);
    FTableAff = ATable;
}

// Until a display table is attached the adapter answers with its base behaviour.
bool TXiTableAffListeSelec_::CalculerVisibilite(uint32_t ANumero)
{
    return FTableAff ? FTableAff->CalculerVisibilite(ANumero) : CalculerVisibiliteBase(ANumero);
}

bool TXiTableAffListeSelec_::CalculerVisibiliteArticle(uint32_t, const void* ARecord)
{
    // With no table attached, the row counts as visible.
    return !FTableAff || FTableAff->CalculerVisibiliteContenu(ARecord);
}

int32_t TXiTableAffListeSelec_::ComparerPourTri(const void* A, const void* B)
{
    return FTableAff ? FTableAff->ComparerContenus(A, B) : 0;
}

bool AjouterCleTriTexte(const QString& ATexte, QByteArray& ACle)
{
    // the empty text one zero byte: below the other keys, which start with 1 and end with 0
    if (ATexte.isEmpty()) {
        ACle.append('\0');
        return true;
    }
    thread_local QByteArray tampon;
    if (!CleTriUtilisateur(WinLocale::NORM_IGNORECASE, QStringView(ATexte), tampon)) return false;
    ACle.append(tampon);
    return true;
}

// Flipping the sign bit makes unsigned byte order follow signed order: -1 gives 7F FF FF FF, 0
// gives 80 00 00 00 and 1 gives 80 00 00 01.
void AjouterCleTriEntier(int32_t AValeur, QByteArray& ACle)
{
    const uint32_t v = uint32_t(AValeur) ^ 0x80000000u;
    // one append of the four bytes, high first: a key is made for every row of each sort
    const char octets[4] = {char(uint8_t(v >> 24)), char(uint8_t(v >> 16)), char(uint8_t(v >> 8)), char(uint8_t(v))};
    ACle.append(octets, 4);
}

bool TDerniereCleTriTexte::Ajouter(const QString& ATexte, QByteArray& ACle)
{
    // The key is reused only for the same character buffer. FTexte shares that buffer and so keeps
    // it alive, which means its address cannot come back with another text. An equal text in a
    // different buffer has its key made again.
    if (!FAvecCle || ATexte.constData() != FTexte.constData() || ATexte != FTexte) {
        FCle.truncate(0);
        FTexte = ATexte;
        // On failure FAvecCle stays false, so the next call tries again even for the same text,
        // and ACle is left untouched.
        FAvecCle = AjouterCleTriTexte(ATexte, FCle);
        if (!FAvecCle) return false;
    }
    ACle.append(FCle);
    return true;
}

TComparaisonNumeros TXiTableAffListeSelec_::PreparerTri(std::span<const uint32_t> ANumeros)
{
    // An empty function means no keys; the typed PreparerTri also returns one when no sort level
    // obtained any.
    return FTableAff ? FTableAff->PreparerTri(ANumeros) : TComparaisonNumeros();
}

bool TXiTableAffListeSelec_::EstDeployable(uint32_t ANumero, const void* ARecord)
{
    return FTableAff ? FTableAff->EstDeployableContenu(ANumero, ARecord) : EstDeployableBase(ANumero, ARecord);
}

void TXiTableAffListeSelec_::SurDeploiementArticle(uint32_t ANumero, const void* ARecord, bool ADeploye)
{
    if (FTableAff) FTableAff->SurDeploiementContenu(ANumero, ARecord, ADeploye);
}

bool TXiTableAffListeSelec_::GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos)
{
    // Cleared first so that a false result never leaves the caller with an earlier row's values.
    AInfos = TypeInfoCumul();
    return FTableAff && FTableAff->GetInfosCumul(ANumero, AInfos);
}

bool TXiTableAffListeSelec_::ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)
{
    AFlag = false;
    ANumeros.clear();
    return FTableAff ? FTableAff->ToutDeployer(ADeployer) : ToutDeployerBase(ADeployer);
}

bool TXiTableAffListeSelec_::EstToutDeploye()
{
    return FTableAff ? FTableAff->EstToutDeploye() : EstToutDeployeBase();
}

bool TXiTableAffListeSelec_::ToutDeployerBase(bool AValeur)
{
    // What ToutDeployerDe reports through these two is dropped; only its result is returned.
    bool flag = false;
    QList<uint32_t> numeros;
    return ToutDeployerDe(this, AValeur, flag, numeros);
}

void TXiTableAffListeSelec_::Vider()
{
    inherited::Vider();
    FTableVidee = true;
}

// ---------------------------------------------------------------- TCompletionsDifferees

TCompletionsDifferees::TCompletionsDifferees(TXiTableAffListe_* AXi) : FXi(AXi), FContexte(std::make_unique<QObject>()) {}

// Destroying FContexte discards a Notifier call still queued, which would otherwise run on a dead
// object. TTableAff destroys this object before the adapter that FXi points to.
TCompletionsDifferees::~TCompletionsDifferees() = default;

bool TCompletionsDifferees::Ecrire(uint32_t ANumero, const std::function<bool()>& AEcrire)
{
    IInterfaceurListe* i = FXi->Interfaceur();
    const TSurModificationInterfaceur gestionnaire = i->GetSurModification();
    // Without a handler there is nobody to tell, so the write is made directly and no number is
    // queued.
    if (!gestionnaire) return AEcrire();
    // The handler is taken off during the write so that it is not called in the middle of a row
    // being read or sorted; both exits below put it back, the exception included.
    i->SetSurModification(nullptr);
    bool ecrit = false;
    try {
        ecrit = AEcrire();
    } catch (...) {
        i->SetSurModification(gestionnaire);
        throw;
    }
    i->SetSurModification(gestionnaire);
    if (!ecrit) return false;
    // Only the first number queued posts a call. Writes to 5, 7 and 5 before the event loop runs
    // give one Notifier, which reports 5 and 7.
    if (FNumeros.isEmpty()) QMetaObject::invokeMethod(FContexte.get(), [this] { Notifier(); }, Qt::QueuedConnection);
    FNumeros.append(ANumero);
    return true;
}

void TCompletionsDifferees::Notifier()
{
    // The queue is emptied before the handler runs: a completion the handler causes then finds it
    // empty and posts a new call.
    const QList<uint32_t> numeros = std::exchange(FNumeros, {});
    // Articles deleted since are left out; the list may have let the source go meanwhile.
    QList<uint32_t> existants;
    QSet<uint32_t> vus;
    for (uint32_t n : numeros)
        if (FXi->ArticleExiste(n) && !vus.contains(n)) {
            vus.insert(n);
            existants.append(n);
        }
    if (existants.isEmpty()) return;
    if (const TSurModificationInterfaceur gestionnaire = FXi->Interfaceur()->GetSurModification())
        gestionnaire(existants, 1);
}
