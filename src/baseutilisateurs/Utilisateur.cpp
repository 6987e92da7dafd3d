/*
 * Manages the memory of user values and the table that stores them. The strings and byte arrays of
 * a user may share one block, so copying and destroying a user group the references to that block
 * into one step, over the common walk of ChaqueValeur. The table installs its login comparator
 * before creating its indexes, searches by login or by name, and adds its protected numbers and
 * FNumeroSPR to the state that is saved and restored. Plain logins and their sort keys are cached
 * by user number and checked against the scrambled bytes at each read.
 */
#include "baseutilisateurs/Utilisateur.h"
#include "core/containers/CollationService.h"
#include "security/Brouilleur.h"
#include "serialisation/CustomFormateur.h"
#include "sessions/types/FormatIdentite.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace {

// What the users' table adds to the saved state of a table; a field added here must be copied both
// in CopierEtatVers and in CopierEtatDepuis.
struct TEtatXiUtilisateur : TEtatXiClientServeur
{
    TypeEnsemble<uint32_t> Proteges;
    uint32_t NumeroSPR = 0;
};

// Every byte array and string of a user, in the record's order.
template <typename U, typename F>
[[gnu::always_inline]] inline void ChaqueValeur(U& AUtilisateur, F AFaire)
{
    // every field: a field added to the user (or to one of its parts) must be taken here too,
    // or be a plain value
    static_assert(sizeof(TypeSecretAuthentification) == 4 * sizeof(TypeMotDePasseChiffre) + 2 * sizeof(uint64_t));
    // These sizes leave no room for an overlooked field: a byte array added to any part changes a
    // sum and stops the build. When one fails, add the new value to the calls below before
    // correcting the sum.
    static_assert(sizeof(TypeMotDePasseChiffre) == sizeof(QByteArray) + sizeof(uint64_t));
    static_assert(sizeof(TypeLoginChiffre) == sizeof(QByteArray) + sizeof(uint64_t));
    static_assert(sizeof(TypeChaineChiffree) == sizeof(QByteArray) && sizeof(TypeChaineChiffreeSensible) == sizeof(QByteArray));
    static_assert(sizeof(TypeTelephoneChiffre) == 2 * sizeof(QByteArray));
    static_assert(sizeof(TypeGestionDoubleAuthentification) == 2 * sizeof(QByteArray) + 2 * sizeof(uint64_t));
    static_assert(sizeof(TypeUtilisateur) == 3 * sizeof(QString) + sizeof(TypeSecretAuthentification)
                                                 + sizeof(TypeGestionDoubleAuthentification) + 6 * sizeof(QByteArray)
                                                 + 2 * sizeof(TypeTelephoneChiffre) + sizeof(TypeMotDePasseChiffre)
                                                 + 6 * sizeof(uint64_t));
    // These fields are copied as raw bytes by PartagerValeurs and are not visited below, which is
    // right only while they own nothing.
    static_assert(std::is_trivially_copyable_v<TypeFonctionsUtilisateur> && std::is_trivially_copyable_v<TypeCaracteristiquesUtilisateur>
                  && std::is_trivially_copyable_v<TDateTime> && std::is_trivially_copyable_v<TypeStatutMotDePasse>
                  && std::is_trivially_copyable_v<TypeModeGestionDoubleAuthentification>);
    AFaire(AUtilisateur.Civilite);
    AFaire(AUtilisateur.Nom);
    AFaire(AUtilisateur.Prenom);
    auto& s = AUtilisateur.SecretAuthentification;
    AFaire(s.EmpreinteNumerique_.FValeurChiffree);
    AFaire(s.Alea_.FValeurChiffree);
    AFaire(s.MotDePasseInitial_.FValeurChiffree);
    AFaire(s.Login.FValeurChiffree);
    AFaire(AUtilisateur.GestionDoubleAuthentification.Alea_.FValeurChiffree);
    AFaire(AUtilisateur.GestionDoubleAuthentification.EmpreinteCodePIN.FValeurChiffree);
    AFaire(AUtilisateur.Adresse1.FValeurChiffree);
    AFaire(AUtilisateur.Adresse2.FValeurChiffree);
    AFaire(AUtilisateur.Adresse3.FValeurChiffree);
    AFaire(AUtilisateur.Adresse4.FValeurChiffree);
    AFaire(AUtilisateur.CodePostal.FValeurChiffree);
    AFaire(AUtilisateur.Email.FValeurChiffree);
    AFaire(AUtilisateur.TelephoneFixe.FIndicatif.FValeurChiffree);
    AFaire(AUtilisateur.TelephoneFixe.FNumero.FValeurChiffree);
    AFaire(AUtilisateur.TelephonePortable.FIndicatif.FValeurChiffree);
    AFaire(AUtilisateur.TelephonePortable.FNumero.FValeurChiffree);
    AFaire(AUtilisateur.MotDePasseTelechargementCertificat.FValeurChiffree);
}

} // namespace

// --- User values

TypeUtilisateur::TypeUtilisateur(const TypeUtilisateur& AAutre)
{
    PartagerValeurs(AAutre);
}

// The test for self-assignment is needed: LacherValeurs would otherwise empty the very values
// about to be copied.
TypeUtilisateur& TypeUtilisateur::operator=(const TypeUtilisateur& AAutre)
{
    if (this == &AAutre) return *this;
    LacherValeurs();
    PartagerValeurs(AAutre);
    return *this;
}

TypeUtilisateur::~TypeUtilisateur()
{
    LacherValeurs();
}

// Releases the values and leaves them empty. If 18 of the 20 values lie in one block and 2
// elsewhere, the 18 references are given back in a single call and the 2 others one at a time.
void TypeUtilisateur::LacherValeurs()
{
    // the first block met gathers its references; a value of another block goes at once
    QArrayData* bloc = nullptr;
    int32_t nombre = 0;
    ChaqueValeur(*this, [&](auto& AValeur) __attribute__((always_inline)) {
        auto& p = AValeur.data_ptr();
        QArrayData* d = p.d_ptr();
        // No header means no counted data, as for a null or literal value: nothing to release.
        if (!d) return;
        if (!bloc) bloc = d;
        if (d == bloc) ++nombre;
        else if (!d->deref()) QTypedArrayData<char>::deallocate(d);   // its elements need no destruction
        // Builds an empty pointer over the old one without destroying it, as its reference is
        // already accounted for. The members' own destructors, which run after this, then find
        // nothing to release.
        new (&p) std::remove_reference_t<decltype(p)>();
    });
    if (nombre > 0) LacherReferencesBloc(bloc, nombre);
}

// Any value held before must have been released, because the raw copy overwrites it without
// dropping its reference. Until the counts are raised below, both users share data counted once,
// so nothing between may raise or return.
void TypeUtilisateur::PartagerValeurs(const TypeUtilisateur& AAutre)
{
    // the plain fields as they lie, every value then holding AAutre's data without a reference
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&AAutre), sizeof(TypeUtilisateur));
    QArrayData* bloc = nullptr;
    int32_t nombre = 0;
    ChaqueValeur(*this, [&](auto& AValeur) __attribute__((always_inline)) {
        QArrayData* d = AValeur.data_ptr().d_ptr();
        if (!d) return;
        if (!bloc) bloc = d;
        if (d == bloc) ++nombre;
        else d->ref();
    });
    // Relaxed order is enough to add references: AAutre already holds some, so the block cannot
    // vanish meanwhile.
    if (nombre > 0) bloc->ref_.fetchAndAddRelaxed(nombre);
}

// Changes nothing, in spite of the const_cast needed by the shared walk. The header is prefetched
// for writing, as sharing will raise its count.
void TypeUtilisateur::AnnoncerPartage() const
{
    ChaqueValeur(const_cast<TypeUtilisateur&>(*this), [](auto& AValeur) __attribute__((always_inline)) {
        auto& p = AValeur.data_ptr();
        if (const QArrayData* d = p.d_ptr()) {
            __builtin_prefetch(d, 1);
            // the bytes too: the journal's record reads them next, and a user's lie in one block
            __builtin_prefetch(p.data());
        }
    });
}

// --- Login order

int32_t TComparateurLoginIndex::ComparerValeurs(const void* A, const void* B)
{
    const QByteArray& a = static_cast<const TypeLoginChiffre*>(A)->FValeurChiffree;
    const QByteArray& b = static_cast<const TypeLoginChiffre*>(B)->FValeurChiffree;
    // Same bytes in memory, same login: this spares unscrambling values that are shared copies of
    // each other.
    if (a.constData() == b.constData()) return 0;
    return TypeLoginChiffre::ComparerPourIndex(a, b, FOptions);
}

// Uses the same FOptions as ComparerValeurs, so that the order by key and the order by comparison
// agree.
bool TComparateurLoginIndex::CleDeTri(const void* AValeur, QByteArray& ACle)
{
    return CleTriValeurBrouillee(static_cast<const TypeLoginChiffre*>(AValeur)->FValeurChiffree, FOptions, ACle);
}

// Raises if the table has no field of that name.
void InstallerComparateurLogin(TCustomXi* ATable, const QString& AChamp)
{
    TInfoChamp* c = ATable->GetInfosChamps()->GetInfoChamp(AChamp);
    if (!c) throw EExceptionErreurCreationIndex(AChamp);
    c->FComparateur = NewObject<TComparateurLoginIndex>(OptionsComparaisonLoginIndex);
}

// --- Base table

TXiUtilisateur_Base::TXiUtilisateur_Base(TXiPaysBU* APays, TXiRegionBU* ARegions, TXiVilleBU* AVilles)
    : FPays(APays), FRegions(ARegions), FVilles(AVilles)
{
    const QString login = QStringLiteral("SecretAuthentification.Login");
    // Before CreerIndex, so that the comparator is already on the field when the index on the
    // login is made.
    InstallerComparateurLogin(this, login);
    FIndexLogin = CreerIndex(true, {login});
    FIndexNomPrenom = CreerIndex(true, {QStringLiteral("Nom"), QStringLiteral("Prenom")});
    FIndexPays = CreerIndex(false, {QStringLiteral("NumeroPays")});
    FIndexRegion = CreerIndex(false, {QStringLiteral("NumeroRegion")});
    FIndexVille = CreerIndex(false, {QStringLiteral("NumeroVille")});
}

void TXiUtilisateur_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroPays")}, FPays, true);
    DeclarerReferencesSimples({QStringLiteral("NumeroRegion")}, FRegions, true);
    DeclarerReferencesSimples({QStringLiteral("NumeroVille")}, FVilles, true);
}

// --- Table

void TXiUtilisateur::ValeursParDefaut(TypeUtilisateur& AValeurs)
{
    ValeursParDefautHorsSecret(AValeurs);
    AValeurs.SecretAuthentification.Initialiser();
}

// Does all of ValeursParDefaut except initialising the secret, which is left to the caller.
void TXiUtilisateur::ValeursParDefautHorsSecret(TypeUtilisateur& AValeurs)
{
    inherited::ValeursParDefaut(AValeurs);
    AValeurs.GestionDoubleAuthentification.Initialiser();
    AValeurs.Synchronise = true;
    AValeurs.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase, TypeFonctionUtilisateur::FU_AdminBasePotentiel};
}

// The number tested is the one the next user would receive, since the new user has none yet.
bool TXiUtilisateur::PeutCreer(const void* AValeurs)
{
    return inherited::PeutCreer(AValeurs) && !FProteges.Contains(ProchainNumero());
}

bool TXiUtilisateur::PeutModifier(uint32_t ANumero)
{
    return inherited::PeutModifier(ANumero) && !FProteges.Contains(ANumero);
}

// CopierEtatVers and CopierEtatDepuis cast the state to this type without a test, so the three
// must stay in step.
std::unique_ptr<TEtatXi> TXiUtilisateur::NouvelEtat() const
{
    return std::make_unique<TEtatXiUtilisateur>();
}

// Only hints to the processor: the header and bytes of the login, then the characters of the name.
// ARecord must point to a TypeUtilisateur.
void TXiUtilisateur::AnnoncerValeurs(const void* ARecord) const
{
    const auto& u = *static_cast<const TypeUtilisateur*>(ARecord);
    const QByteArray& login = u.SecretAuthentification.Login.FValeurChiffree;
    if (const QArrayData* d = const_cast<QByteArray&>(login).data_ptr().d_ptr()) __builtin_prefetch(d);
    __builtin_prefetch(login.constData());
    __builtin_prefetch(u.Nom.constData());
}

void TXiUtilisateur::CopierEtatVers(TEtatXi& AEtat) const
{
    inherited::CopierEtatVers(AEtat);
    auto& e = static_cast<TEtatXiUtilisateur&>(AEtat);
    e.Proteges = FProteges;
    e.NumeroSPR = FNumeroSPR;
}

// The cache of plain logins is not part of the state and needs no restoring: LoginEnClair compares
// each entry with the current scrambled bytes.
void TXiUtilisateur::CopierEtatDepuis(const TEtatXi& AEtat)
{
    inherited::CopierEtatDepuis(AEtat);
    const auto& e = static_cast<const TEtatXiUtilisateur&>(AEtat);
    FProteges = e.Proteges;
    FNumeroSPR = e.NumeroSPR;
}

void TXiUtilisateur::Vider()
{
    inherited::Vider();
    FNumeroSPR = 0;
    FProteges.Clear();
    FLoginsClairs = {};
}

void TXiUtilisateur::SetNumeroSPR(uint32_t ANumero)
{
    ConcretiserTransaction();   // a pending level keeps the state before the change
    FNumeroSPR = ANumero;
}

// Makes a pending level real first, for the same reason as in SetNumeroSPR: the protection would
// otherwise slip into the state to go back to.
void TXiUtilisateur::ProtegerArticle(uint32_t ANumero)
{
    ConcretiserTransaction();
    FProteges.Add(ANumero);
}

// The index reads only the fields it is built on, so a user with just these two filled serves as
// the key.
uint32_t TXiUtilisateur::TrouverParNomPrenom(const QString& ANom, const QString& APrenom)
{
    TypeUtilisateur cle{};
    cle.Nom = ANom;
    cle.Prenom = APrenom;
    return FIndexNomPrenom->Chercher(cle, 0);
}

uint32_t TXiUtilisateur::TrouverParLogin(const TypeLoginChiffre& ALogin)
{
    TypeUtilisateur cle{};
    cle.SecretAuthentification.Login = ALogin;
    const uint32_t n = FIndexLogin->Chercher(cle, 0);
    // The index compares with OptionsComparaisonLoginIndex; a login with those same options needs
    // no second test.
    if (n == 0 || ALogin.FModeComparaison == OptionsComparaisonLoginIndex) return n;
    // a stricter login of its own must also be equal under its mode
    return Valeurs(n).SecretAuthentification.Login.MemeValeurQue(ALogin) ? n : 0;
}

uint32_t TXiUtilisateur::TrouverParLoginEnClair(const QString& ALogin)
{
    return TrouverParLogin(TypeLoginChiffre::Create(ALogin));
}

TypeLoginChiffre TXiUtilisateur::GetLogin(uint32_t ANumero) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? a->Valeurs().SecretAuthentification.Login : TypeLoginChiffre::Create(QString());
}

TypeMotDePasseChiffre TXiUtilisateur::GetEmpreinteMotDePasse(uint32_t ANumero) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? a->Valeurs().SecretAuthentification.GetEmpreinteNumerique() : TypeMotDePasseChiffre::Create(QString());
}

QString TXiUtilisateur::GetIdentite(uint32_t ANumero, uint8_t AFormat) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    if (!a) return {};
    const TypeUtilisateur& u = a->Valeurs();
    if (u.Nom.isEmpty()) return u.SecretAuthentification.Login.EnClair();
    return FormaterIdentite(u.Nom, {u.Prenom}, u.Prenom, u.Civilite, AFormat);
}

// Returns the cached text while the scrambled login is unchanged, and an empty one for a missing
// user or bytes that cannot be unscrambled.
QString TXiUtilisateur::LoginEnClair(uint32_t ANumero)
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    if (!a) return {};
    const QByteArray& brouille = a->Valeurs().SecretAuthentification.Login.FValeurChiffree;
    const auto clair = [&brouille]() -> QString {
        QString t;
        return TryDebrouillerChaine(brouille, t) ? t : QString();
    };
    // numbers are dense; a far one is not kept rather than size the cache
    constexpr uint32_t Portee = 1u << 22;
    if (ANumero >= Portee) return clair();
    // The cache is indexed by number: user 5 in an empty cache makes it 6 entries long. Resizing
    // can move the entries, so pointers into them do not survive it.
    if (ANumero >= FLoginsClairs.size()) FLoginsClairs.resize(size_t(ANumero) + 1);
    TypeLoginClair& l = FLoginsClairs[ANumero];
    // Comparing addresses is enough because the entry holds a reference to the bytes: their memory
    // cannot be reused for another login meanwhile.
    if (brouille.constData() == l.Brouille.constData() && brouille.size() == l.Brouille.size() && !l.Brouille.isNull()) return l.Clair;
    // The same bytes at another address keep the text and its key; the entry then just takes the
    // new address, so the next read stops at the quick test above.
    if (l.Brouille.isNull() || brouille != l.Brouille) {
        l.Clair = clair();
        l.AvecCle = false;
    }
    l.Brouille = brouille;
    return l.Clair;
}

// Returns null when no key can be served, and the caller must then compare the texts. ALogin must
// be the text given by LoginEnClair. The pointer leads into the cache: it holds until the cache
// grows or is emptied, or until the entry changes.
const QByteArray* TXiUtilisateur::CleTriLoginEnClair(uint32_t ANumero, const QString& ALogin, uint32_t AFlags)
{
    if (ANumero >= FLoginsClairs.size() || ALogin.isEmpty()) return nullptr;
    TypeLoginClair& l = FLoginsClairs[ANumero];
    // the same shared text: the one the cache holds, which a changed login replaces
    if (ALogin.constData() != l.Clair.constData() || ALogin.size() != l.Clair.size()) return nullptr;
    const uint64_t generation = GenerationCollationUtilisateur();
    // One key is kept per user, made again when the collation or the flags differ from those it
    // was made with.
    if (!l.AvecCle || l.Generation != generation || l.Flags != AFlags) {
        l.AvecCle = CleTriUtilisateur(AFlags, QStringView(l.Clair), l.Cle);
        if (!l.AvecCle) return nullptr;
        // kept for every user: no room beyond its bytes
        if (l.Cle.capacity() > l.Cle.size()) l.Cle.squeeze();
        l.Generation = generation;
        l.Flags = AFlags;
    }
    return &l.Cle;
}

QString TXiUtilisateur::GetEmail(uint32_t ANumero)
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? DechiffrerChaineSensible(a->Valeurs().Email) : QString();
}

TypeFonctionsUtilisateur TXiUtilisateur::GetFonctions(uint32_t ANumero) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? a->Valeurs().FonctionsUtilisateur : TypeFonctionsUtilisateur();
}

// Returns the first match in the order of Numeros(), or 0 if there is none or if the function lies
// beyond FU_SPRHistorique.
uint32_t TXiUtilisateur::TrouverPremierAvecFonction(TypeFonctionUtilisateur AFonction) const
{
    if (uint8_t(AFonction) > uint8_t(TypeFonctionUtilisateur::FU_SPRHistorique)) return 0;
    for (uint32_t n : Numeros())
        if (Valeurs(n).FonctionsUtilisateur.Contient(AFonction)) return n;
    return 0;
}

bool TXiUtilisateur::EstSuperAdministrateur(const TypeUtilisateur& AUtilisateur)
{
    return AUtilisateur.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur);
}

// A missing user has an empty set of functions, so the answer is false rather than an exception.
bool TXiUtilisateur::EstSuperAdministrateurDeNumero(uint32_t ANumero) const
{
    return GetFonctions(ANumero).Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur);
}

bool TXiUtilisateur::EstAdminBasePotentiel(uint32_t ANumero) const
{
    return GetFonctions(ANumero).Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
}

bool TXiUtilisateur::EstConnexionInterdite(const TypeUtilisateur& AUtilisateur)
{
    return AUtilisateur.CaracteristiquesUtilisateur.Contient(TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite);
}

// Changes the record in hand only; the caller must write it back to the table.
void TXiUtilisateur::SetConnexionInterdite(TypeUtilisateur& AUtilisateur, bool AInterdite)
{
    if (AInterdite) AUtilisateur.CaracteristiquesUtilisateur.Inclure(TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite);
    else AUtilisateur.CaracteristiquesUtilisateur.Exclure(TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite);
}
