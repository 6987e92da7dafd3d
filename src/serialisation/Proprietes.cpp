/*
 * Holds a tree of typed values addressed by dotted names that ignore case, such as "a.b.c", each
 * level being a list sorted by the user's collation. Copies of a tree share one storage block:
 * reads go through Lecture, which first merges names still waiting out of order, and writes go
 * through Ecriture, which clones the block when another tree also holds it. Path methods split off
 * the first name, look it up by sort key and recurse into the nested tree for the rest. TChargeur
 * queues many entries and merges them in one sorted pass, and the enumerator walks the leaves
 * depth first.
 */
#include "serialisation/Proprietes.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "core/containers/ContainerErrors.h"
#include "core/text/Comparaisons.h"
#include <QHash>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

// VerifierType passes the expected type first and the found one second; the two numbers must stay
// in that order.
VW_RESOURCESTRING(STypeMismatch, "Type mismatch : %d attendu %d trouvé");
VW_RESOURCESTRING(SPathInvalideLecture, "Path invalide : sous-propriété de type %d et non %d (tvProprietes)");
VW_RESOURCESTRING(SPathInvalideEcriture, "Path invalide : sous-propriete de type %d et non %d (tvProprietes)");
VW_RESOURCESTRING(SSeparateurMalPlace, "Séparateur \"%s\" mal placé dans \"%s\"");
VW_RESOURCESTRING(SProprieteNonTrouvee, "Propriété non trouvée : %s");
VW_RESOURCESTRING(SIndexHorsLimites, "Index propriété hors limites (%d)");

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;

// Cle: the name's sort key when the collation gave one (AvecCle), so that lookups compare bytes
// instead of asking the collation at every step.
struct TProprietes::TEntree
{
    // Keeps the spelling of the first addition: a later write under another case replaces Valeur
    // and leaves the name alone.
    QString        Nom;
    TypeValeurProp Valeur;
    QByteArray     Cle;
    bool           AvecCle = false;
};

namespace {

constexpr QChar Separateur = QLatin1Char('.');

int32_t Numero(TypeTypeProp ATag)
{
    return int32_t(ATag);
}

// Only the first dot splits; a trailing dot leaves an empty rest, so "a." is "a".
struct TChemin
{
    QString Tete;
    QString Reste;
};

// "a.b.c" gives "a" and "b.c", and a path without a dot is all head. A leading dot throws, so
// "a..b" passes here as "a" and ".b" and is refused when the rest is split in its turn.
TChemin Decouper(const QString& APathProp)
{
    const qsizetype i = APathProp.indexOf(Separateur);
    if (i < 0) return {APathProp, QString()};
    if (i == 0)
        throw EExceptionProprietePathInvalide(
            Format(LoadResString(SSeparateurMalPlace), QString(Separateur), APathProp));
    return {APathProp.left(i), APathProp.mid(i + 1)};
}

// The same split read in place, for lookups: the head is a string over the path's own characters
// (no copy), so it is copied before it is kept.
struct TCheminVue
{
    QString     Tete;
    QStringView Reste;
};

// The returned pieces point into the caller's buffer, so they are valid only while the path's
// characters live, and the head is not followed by a terminating null.
TCheminVue DecouperVue(QStringView APathProp)
{
    const qsizetype i = APathProp.indexOf(Separateur);
    const auto* debut = reinterpret_cast<const QChar*>(APathProp.utf16());
    if (i < 0) return {QString::fromRawData(debut, APathProp.size()), QStringView()};
    if (i == 0)
        throw EExceptionProprietePathInvalide(
            Format(LoadResString(SSeparateurMalPlace), QString(Separateur), APathProp.toString()));
    return {QString::fromRawData(debut, i), APathProp.sliced(i + 1)};
}

// A name to keep: its own copy of the characters.
QString Copie(const QString& ANom)
{
    return QString(ANom.constData(), ANom.size());
}

// Negative when A sorts before B, zero when they differ at most by case. The sorted list, the
// pending tree and the binary searches rely on this one order.
int32_t ComparerNoms(const QString& A, const QString& B)
{
    int32_t r = 0;
    ComparerChainesSansCasse(A, B, r);
    return r;
}

// A name with its sort key when the collation gives one (none under a replaced collation).
struct TCleNom
{
    QByteArray Cle;
    bool       AvecCle = false;
};

// The keys of the names looked up lately, per thread: screens read and write the same few names
// over and over, and forming a name's key cost more than the lookup itself. Kept for one state of
// the collation only, so that a change of locale orders the new way; bounded, as names may come
// from a file.
struct TClesConnues
{
    uint64_t Generation = 0;
    // Forces the first call on a thread to record the generation, even if the collation's counter
    // happens to equal the initial 0.
    bool Valide = false;
    // Looked up by exact spelling, so "Nom" and "NOM" take two places here although they name the
    // same property.
    QHash<QString, QByteArray> Cles;
};
constexpr qsizetype ClesConnuesMax = 4096;

// Returns the name's sort key from this thread's cache, or forms and stores it. The cache is
// thread_local, so no lock is needed. When AvecCle comes back false the caller must compare the
// names themselves, which ComparerNomsCles does.
TCleNom CleNom(const QString& ANom)
{
    thread_local TClesConnues connues;
    const uint64_t generation = GenerationCollationUtilisateur();
    if (!connues.Valide || connues.Generation != generation) {
        connues.Cles.clear();
        connues.Generation = generation;
        connues.Valide = true;
    }
    TCleNom c;
    if (const auto trouve = connues.Cles.constFind(ANom); trouve != connues.Cles.constEnd()) {
        c.Cle = *trouve;
        c.AvecCle = true;
        return c;
    }
    // no key under a replaced collation: nothing kept, the names are compared instead
    c.AvecCle = CleTriUtilisateur(WinLocale::NORM_IGNORECASE, QStringView(ANom), c.Cle);
    if (c.AvecCle) {
        // At the limit the whole cache is dropped rather than one entry chosen; the names still in
        // use come back on their next lookup.
        if (connues.Cles.size() >= ClesConnuesMax) connues.Cles.clear();
        // Spare capacity is given up because this array is kept in the cache and is also shared by
        // the entry or pending name that takes the key.
        c.Cle.squeeze();
        // ANom may be a view over a caller's path, so the cache needs its own characters;
        // otherwise its key would dangle once that path is gone.
        connues.Cles.insert(Copie(ANom), c.Cle);
    }
    return c;
}

// Bytes compare as unsigned values, and a key that is the start of another comes first: {1,2}
// against {1,2,3} gives -1, {1,2} against {1,1,9} gives 1.
int32_t ComparerCles(const QByteArray& A, const QByteArray& B)
{
    const int r = std::memcmp(A.constData(), B.constData(), size_t(std::min(A.size(), B.size())));
    if (r) return r < 0 ? -1 : 1;
    return A.size() < B.size() ? -1 : A.size() > B.size() ? 1 : 0;
}

// The keys' order is the collation's: the names are compared only when one side has no key.
int32_t ComparerNomsCles(const QString& A, const QByteArray& ACle, bool AAvecCle, const QString& B,
                         const QByteArray& BCle, bool BAvecCle)
{
    if (AAvecCle && BAvecCle) return ComparerCles(ACle, BCle);
    return ComparerNoms(A, B);
}

// A name waiting in the additions' tree, with its key.
struct TNomEnAttente
{
    QString Nom;
    TCleNom Cle;
};

struct TMoinsNoms
{
    bool operator()(const TNomEnAttente& A, const TNomEnAttente& B) const
    {
        return ComparerNomsCles(A.Nom, A.Cle.Cle, A.Cle.AvecCle, B.Nom, B.Cle.Cle, B.Cle.AvecCle) < 0;
    }
};

// The tolerance is 1E-12 of the smaller magnitude, but at least 1E-12. Thus 1E6 and 1E6 + 5E-7 are
// equal (tolerance 1E-6), while 1 and 1 + 1E-11 are not. The exact test comes first because two
// equal infinities have a NaN difference, which would fail the last one.
bool MemeDouble(double A, double B)
{
    if (A == B) return true;
    const double epsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * 1E-12, 1E-12);
    return std::fabs(A - B) <= epsilon;
}

// Keeps a caller's size inside the fixed array before a memcpy: a negative size becomes 0 and an
// oversized one becomes AMax.
int32_t TailleBornee(int32_t ATaille, int32_t AMax)
{
    return std::clamp(ATaille, 0, AMax);
}

} // namespace

// ---- TypeValeurProp

TypeValeurProp::TypeValeurProp(const QString& AValeur)
    : VString(AValeur.toUtf8()), TypeProp(TypeTypeProp::tvString), VSet{}
{
}

TypeValeurProp TypeValeurProp::CreateTDateTime(TDateTime AValeur)
{
    TypeValeurProp v;
    v.TypeProp = TypeTypeProp::tvTDateTime;
    v.VTDateTime = AValeur;
    return v;
}

// Bytes beyond ATaille stay zero, so two sets built from different sizes can still be compared
// over the whole array. With a size of zero or less ASet is not read.
TypeValeurProp TypeValeurProp::CreateSet(int32_t ATaille, const void* ASet)
{
    TypeValeurProp v;
    v.TypeProp = TypeTypeProp::tvSet;
    v.VSet = {};
    const int32_t n = TailleBornee(ATaille, TailleSet);
    if (n > 0) std::memcpy(v.VSet.data(), ASet, size_t(n));
    return v;
}

// The bytes are copied, so the caller keeps its buffer. A size of zero or less gives an empty blob
// without reading ABuffer.
TypeValeurProp TypeValeurProp::CreateBlob(const void* ABuffer, int32_t ATaille)
{
    TypeValeurProp v;
    v.TypeProp = TypeTypeProp::tvBlob;
    if (ATaille > 0) v.VBuffer = QByteArray(static_cast<const char*>(ABuffer), ATaille);
    return v;
}

TypeValeurProp TypeValeurProp::CreateBlobVide()
{
    TypeValeurProp v;
    v.TypeProp = TypeTypeProp::tvBlob;
    return v;
}

// Types must match exactly, as nothing is converted: reading a tvInteger through VersInt64 throws,
// even though the number would fit.
void TypeValeurProp::VerifierType(TypeTypeProp AAttendu) const
{
    if (TypeProp != AAttendu)
        throw EExceptionProprieteTypeMismatch(Format(LoadResString(STypeMismatch), Numero(AAttendu), Numero(TypeProp)));
}

int32_t TypeValeurProp::VersInteger() const
{
    VerifierType(TypeTypeProp::tvInteger);
    return VInteger;
}

uint32_t TypeValeurProp::VersCardinal() const
{
    VerifierType(TypeTypeProp::tvCardinal);
    return VCardinal;
}

int64_t TypeValeurProp::VersInt64() const
{
    VerifierType(TypeTypeProp::tvInt64);
    return VInt64;
}

double TypeValeurProp::VersDouble() const
{
    VerifierType(TypeTypeProp::tvDouble);
    return VDouble;
}

TDateTime TypeValeurProp::VersTDateTime() const
{
    VerifierType(TypeTypeProp::tvTDateTime);
    return VTDateTime;
}

// Text is held as UTF-8, so each call decodes it again into a new string.
QString TypeValeurProp::VersString() const
{
    VerifierType(TypeTypeProp::tvString);
    return QString::fromUtf8(VString);
}

bool TypeValeurProp::VersBoolean() const
{
    VerifierType(TypeTypeProp::tvBoolean);
    return VBoolean;
}

// The returned tree shares the stored one's storage until either is written, so returning it is
// cheap and changing it leaves this value alone.
TProprietes TypeValeurProp::VersProprietes() const
{
    VerifierType(TypeTypeProp::tvProprietes);
    return VProprietes;
}

TProprietes::TypeByteSet TypeValeurProp::VersSet() const
{
    VerifierType(TypeTypeProp::tvSet);
    return VSet;
}

bool operator==(const TypeValeurProp& A, const TypeValeurProp& B)
{
    // Tags are compared before contents, so an integer -1 and a cardinal 4294967295 differ
    // whatever their bits.
    if (A.TypeProp != B.TypeProp) return false;
    switch (A.TypeProp) {
    case TypeTypeProp::tvInteger:
    case TypeTypeProp::tvCardinal: return A.VCardinal == B.VCardinal;
    case TypeTypeProp::tvInt64: return A.VInt64 == B.VInt64;
    // Only this kind goes through MemeDouble's tolerance, so equality of doubles is not transitive
    // and must not serve as a hash or sort rule.
    case TypeTypeProp::tvDouble: return MemeDouble(A.VDouble, B.VDouble);
    case TypeTypeProp::tvTDateTime: return A.VTDateTime == B.VTDateTime;
    case TypeTypeProp::tvString: {
        int32_t r = 0;
        return !ComparerChainesAvecCasse(QString::fromUtf8(A.VString), QString::fromUtf8(B.VString), r);
    }
    case TypeTypeProp::tvBoolean: return A.OctetBas() == B.OctetBas();
    case TypeTypeProp::tvProprietes: return A.VProprietes == B.VProprietes;
    case TypeTypeProp::tvSet: return A.VSet == B.VSet;
    case TypeTypeProp::tvBlob: return A.VBuffer == B.VBuffer;
    }
    return false;
}

// A name added below the last sorted one waits in Ajouts (a balanced tree) so that adding costs
// log n whatever the order; reading by position merges it into Props first. Storage shared by
// two trees never holds such additions (copying merges them), so the merge never races a copy.
struct TProprietes::TDonnees
{
    using TAttente = std::map<TNomEnAttente, TypeValeurProp, TMoinsNoms>::value_type;

    std::vector<TEntree> Props;   // sorted by name, ignoring case
    std::map<TNomEnAttente, TypeValeurProp, TMoinsNoms> Ajouts;   // names in neither Props nor twice
    // Where the last name was found: the settings of one name are read and written one after the
    // other, so the next lookup is often the same name. A guess, checked at each use; atomic as
    // readers may share the storage. The pending one lives until Ajouts is emptied.
    mutable std::atomic<int32_t> DernierePosition{-1};
    // Inserting into a std::map moves no node, so this address survives further additions;
    // Fusionner must reset it before destroying the nodes.
    mutable std::atomic<const TAttente*> DerniereAttente{nullptr};

    TDonnees() = default;
    // The two hints are left at their defaults: the pointer would lead into A's map, whose nodes
    // this copy does not own.
    TDonnees(const TDonnees& A) : Props(A.Props), Ajouts(A.Ajouts) {}
    TDonnees& operator=(const TDonnees&) = delete;

    const TypeValeurProp* Chercher(const QString& ANom) const { return Chercher(ANom, CleNom(ANom)); }
    // Tries the two remembered places, then a binary search of Props, then the pending tree. It
    // merges nothing, so lookups between out of order additions stay logarithmic. The returned
    // pointer may lead into either container and lasts only until the next addition, merge or
    // removal.
    const TypeValeurProp* Chercher(const QString& ANom, const TCleNom& ACle) const
    {
        const auto comparer = [&](const TEntree& E) {
            return ComparerNomsCles(E.Nom, E.Cle, E.AvecCle, ANom, ACle.Cle, ACle.AvecCle);
        };
        const int32_t derniere = DernierePosition.load(std::memory_order_relaxed);
        // The position may be stale: a removal can have shortened Props and a merge shifted it.
        // Hence the bound test as well as the name test.
        if (derniere >= 0 && size_t(derniere) < Props.size() && comparer(Props[size_t(derniere)]) == 0)
            return &Props[size_t(derniere)].Valeur;
        if (const TAttente* a = DerniereAttente.load(std::memory_order_relaxed);
            a && ComparerNomsCles(a->first.Nom, a->first.Cle.Cle, a->first.Cle.AvecCle, ANom, ACle.Cle, ACle.AvecCle) == 0)
            return &a->second;
        const auto it = std::lower_bound(Props.begin(), Props.end(), ANom,
                                         [&](const TEntree& E, const QString&) { return comparer(E) < 0; });
        // lower_bound stops at the first name not below ANom, which is the next one up when ANom
        // is absent, so equality still has to be tested.
        if (it != Props.end() && comparer(*it) == 0) {
            DernierePosition.store(int32_t(it - Props.begin()), std::memory_order_relaxed);
            return &it->Valeur;
        }
        if (Ajouts.empty()) return nullptr;
        const auto a = Ajouts.find(TNomEnAttente{ANom, ACle});
        if (a == Ajouts.end()) return nullptr;
        DerniereAttente.store(&*a, std::memory_order_relaxed);
        return &a->second;
    }
    TypeValeurProp* Chercher(const QString& ANom, const TCleNom& ACle)
    {
        // Casting const away is sound because this object is itself non-const here; it lets both
        // versions share one search.
        return const_cast<TypeValeurProp*>(std::as_const(*this).Chercher(ANom, ACle));
    }
    // ANom is absent; it is kept as a copy (a lookup's name may be read in place).
    TypeValeurProp* Ajouter(const QString& ANom, const TCleNom& ACle, TypeValeurProp&& AValeur)
    {
        // A name above the last sorted one is simply appended, so input already in order never
        // touches the tree. Adding a, c, b puts a and c in Props and b in Ajouts. Everything
        // pending is therefore below Props.back(), and a later append cannot break the order.
        if (Props.empty() ||
            ComparerNomsCles(Props.back().Nom, Props.back().Cle, Props.back().AvecCle, ANom, ACle.Cle, ACle.AvecCle) < 0) {
            Props.push_back(TEntree{Copie(ANom), std::move(AValeur), ACle.Cle, ACle.AvecCle});
            return &Props.back().Valeur;
        }
        return &Ajouts.emplace(TNomEnAttente{Copie(ANom), ACle}, std::move(AValeur)).first->second;
    }
    // Merges two sorted sequences in linear time into a new vector. No name is in both, so a
    // strict comparison is enough. Pointers and references to entries taken earlier are invalid
    // afterwards.
    void Fusionner()
    {
        if (Ajouts.empty()) return;
        std::vector<TEntree> r;
        r.reserve(Props.size() + Ajouts.size());
        auto p = Props.begin();
        for (auto& [enAttente, valeur] : Ajouts) {
            const QString& nom = enAttente.Nom;
            const TCleNom& cle = enAttente.Cle;
            while (p != Props.end() && ComparerNomsCles(p->Nom, p->Cle, p->AvecCle, nom, cle.Cle, cle.AvecCle) < 0)
                r.push_back(std::move(*p++));
            // The map's keys are const, so the name and sort key are copied while the value is
            // moved out.
            r.push_back(TEntree{nom, std::move(valeur), cle.Cle, cle.AvecCle});
        }
        while (p != Props.end()) r.push_back(std::move(*p++));
        Props = std::move(r);
        // Cleared before the nodes are, or the next lookup would read a destroyed one.
        // DernierePosition may stay, as it is checked at use.
        DerniereAttente.store(nullptr, std::memory_order_relaxed);
        Ajouts.clear();
    }
};

// ---- TProprietes

TProprietes::TProprietes() = default;
// The comma operator runs A.Lecture() before the pointer is copied. Without it two trees would
// share pending additions, and a read through one would rearrange the storage under the other.
TProprietes::TProprietes(const TProprietes& A) : FDonnees((A.Lecture(), A.FDonnees)) {}
TProprietes::TProprietes(TProprietes&&) noexcept = default;
TProprietes& TProprietes::operator=(const TProprietes& A)
{
    A.Lecture();
    FDonnees = A.FDonnees;
    return *this;
}

// Call this before indexing Props, since pending names are missing from it until merged. It works
// from a const method because only the pointed storage changes, not the pointer. Returns null for
// a tree that has no storage yet or was emptied.
const TProprietes::TDonnees* TProprietes::Lecture() const
{
    if (FDonnees && !FDonnees->Ajouts.empty()) FDonnees->Fusionner();
    return FDonnees.get();
}
TProprietes& TProprietes::operator=(TProprietes&&) noexcept = default;
TProprietes::~TProprietes() = default;

// Gives storage owned by this tree alone, creating or cloning it as needed. Nested trees inside a
// clone still share theirs, so a write clones just the levels on its path. A pointer found before
// this call may lead into the old storage and must be looked up again.
TProprietes::TDonnees& TProprietes::Ecriture()
{
    if (!FDonnees) FDonnees = std::make_shared<TDonnees>();
    else if (FDonnees.use_count() > 1) FDonnees = std::make_shared<TDonnees>(*FDonnees);
    return *FDonnees;
}

void TProprietes::Vider()
{
    // Only this tree lets go of the storage; copies that share it keep their contents.
    FDonnees.reset();
}

// Counts the names of this level, a nested tree being one, and includes pending names without
// merging them.
int32_t TProprietes::NbProprietes() const
{
    return FDonnees ? int32_t(FDonnees->Props.size() + FDonnees->Ajouts.size()) : 0;
}

// On a miss APosition receives the place where the name would go. With a, c, e and a search for d:
// the middle is 1 (c, below), then 2 (e, above), and the result is false with position 2.
bool TProprietes::Trouver(const QString& ANom, int32_t& APosition) const
{
    int32_t bas = 0, haut = NbProprietes();
    // The positions below index Props, so pending names must be merged in first. An empty tree
    // skips both this and the forming of a key.
    if (bas < haut) Lecture();
    const TCleNom cle = bas < haut ? CleNom(ANom) : TCleNom();
    while (bas < haut) {
        const int32_t milieu = bas + (haut - bas) / 2;
        const TEntree& e = FDonnees->Props[size_t(milieu)];
        const int32_t r = ComparerNomsCles(e.Nom, e.Cle, e.AvecCle, ANom, cle.Cle, cle.AvecCle);
        if (r == 0) {
            APosition = milieu;
            return true;
        }
        if (r < 0) bas = milieu + 1;
        else haut = milieu;
    }
    APosition = bas;
    return false;
}

// Numbers run from 0 in name order, not in order of addition, so an addition or removal can change
// the number of other names.
void TProprietes::GetPropNumero(int32_t ANumero, QString& ANom, TypeValeurProp& AValeur) const
{
    if (ANumero < 0 || ANumero >= NbProprietes())
        throw EExceptionProprieteInexistante(Format(LoadResString(SIndexHorsLimites), ANumero));
    const TEntree& e = Lecture()->Props[size_t(ANumero)];
    ANom = e.Nom;
    AValeur = e.Valeur;
}

void TProprietes::SetValeur(const QString& APathProp, TypeValeurProp AValeur, bool AModifiable)
{
    SetValeur(QStringView(APathProp), std::move(AValeur), AModifiable);
}

// Missing levels on the way are created as nested trees. With AModifiable false an existing last
// name is refused as a duplicate, while existing trees on the way are still entered.
void TProprietes::SetValeur(QStringView APathProp, TypeValeurProp AValeur, bool AModifiable)
{
    const TCheminVue chemin = DecouperVue(APathProp);
    const TCleNom cle = CleNom(chemin.Tete);
    // Searched through the const path before Ecriture, so a refused write neither clones nor
    // creates storage at this level.
    const TypeValeurProp* existant = FDonnees ? std::as_const(*FDonnees).Chercher(chemin.Tete, cle) : nullptr;
    if (chemin.Reste.isEmpty()) {
        if (existant && !AModifiable) Conteneurs::LeverDoublonListeChaines();
        TDonnees& d = Ecriture();
        // Ecriture may have cloned the storage, so existant now serves only as a yes or no and the
        // entry is found again in d.
        if (existant) *d.Chercher(chemin.Tete, cle) = std::move(AValeur);
        else d.Ajouter(chemin.Tete, cle, std::move(AValeur));
        return;
    }
    if (existant && existant->TypeProp != TypeTypeProp::tvProprietes)
        throw EExceptionProprietePathInvalide(Format(LoadResString(SPathInvalideEcriture), Numero(existant->TypeProp),
                                                     Numero(TypeTypeProp::tvProprietes)));
    TDonnees& d = Ecriture();
    TypeValeurProp* fils = existant ? d.Chercher(chemin.Tete, cle) : d.Ajouter(chemin.Tete, cle, TypeValeurProp(TProprietes()));
    fils->VProprietes.SetValeur(chemin.Reste, std::move(AValeur), AModifiable);
}

TProprietes& TProprietes::Arbre(const QString& APathProp, bool ARemplacer)
{
    return Arbre(QStringView(APathProp), ARemplacer);
}

// Returns the nested tree at the path, creating missing levels. ARemplacer applies to the last
// name only: for "a.b", an integer at b gives way to an empty tree, but an integer at a throws.
// The reference leads into the parent's storage, so take it afresh after the parent is copied or
// changed.
TProprietes& TProprietes::Arbre(QStringView APathProp, bool ARemplacer)
{
    const TCheminVue chemin = DecouperVue(APathProp);
    const TCleNom cle = CleNom(chemin.Tete);
    const TypeValeurProp* existant = FDonnees ? std::as_const(*FDonnees).Chercher(chemin.Tete, cle) : nullptr;
    const bool dernier = chemin.Reste.isEmpty();
    if (existant && existant->TypeProp != TypeTypeProp::tvProprietes && !(dernier && ARemplacer))
        throw EExceptionProprietePathInvalide(Format(LoadResString(SPathInvalideEcriture), Numero(existant->TypeProp),
                                                     Numero(TypeTypeProp::tvProprietes)));
    TDonnees& d = Ecriture();
    TypeValeurProp* fils = existant ? d.Chercher(chemin.Tete, cle) : d.Ajouter(chemin.Tete, cle, TypeValeurProp(TProprietes()));
    // Another type can get this far only as the last name with ARemplacer set; the test above has
    // thrown for the rest.
    if (fils->TypeProp != TypeTypeProp::tvProprietes) *fils = TypeValeurProp(TProprietes());
    return dernier ? fils->VProprietes : fils->VProprietes.Arbre(chemin.Reste, ARemplacer);
}

void TProprietes::Ajouter(const QString& APathProp, const TypeValeurProp& AVal)
{
    SetValeur(APathProp, AVal, false);
}

void TProprietes::Affecter(const QString& APathProp, const TypeValeurProp& AVal)
{
    SetValeur(APathProp, AVal, true);
}

void TProprietes::Affecter(QStringView APathProp, const TypeValeurProp& AVal)
{
    SetValeur(APathProp, AVal, true);
}

void TProprietes::AjouterSet(const QString& APathProp, const void* ASet, int32_t ATaille)
{
    SetValeur(APathProp, TypeValeurProp::CreateSet(ATaille, ASet), false);
}

void TProprietes::AjouterBlob(const QString& APathProp, const void* ABuffer, int32_t ATaille)
{
    SetValeur(APathProp, TypeValeurProp::CreateBlob(ABuffer, ATaille), false);
}

// ---- TChargeur

struct TProprietes::TChargeur::TEnAttente
{
    QString        Tete;
    QString        Reste;   // empty: the value goes under Tete itself
    TypeValeurProp Valeur;
    int64_t        Ordre;   // arrival; the entries of a dotted name keep the number of their name
    TCleNom        Cle;     // Tete's
};

// Describes the broken rule that arrived first. Starting from INT64_MAX lets a plain "less than"
// keep the earliest one, whatever order the sorted names are visited in.
struct TProprietes::TChargeur::TFaute
{
    int64_t      Ordre = INT64_MAX;   // none
    bool         Doublon = false;
    TypeTypeProp Tag = TypeTypeProp::tvInteger;   // the head that is not a nested tree
};

// The target is not touched until Terminer; a loader destroyed before that drops its queued
// entries.
TProprietes::TChargeur::TChargeur(TProprietes& ACible) : FCible(ACible)
{
}

TProprietes::TChargeur::~TChargeur() = default;

void TProprietes::TChargeur::Ajouter(const QString& APathProp, TypeValeurProp AVal)
{
    TChemin chemin = Decouper(APathProp);
    // A misplaced separator deeper in the path is refused now, in the order of arrival.
    for (TChemin reste = chemin; !reste.Reste.isEmpty();) reste = Decouper(reste.Reste);
    // The key is formed before the head is moved into the queue, which would leave chemin.Tete
    // without its text.
    TCleNom cle = CleNom(chemin.Tete);
    FEntrees.push_back({std::move(chemin.Tete), std::move(chemin.Reste), std::move(AVal), FNombre++, std::move(cle)});
}

void TProprietes::TChargeur::Trier(std::vector<TEnAttente>& AEntrees)
{
    // Equal names stay in the order they came, so that the rules see them as Ajouter would.
    std::stable_sort(AEntrees.begin(), AEntrees.end(),
                     [](const TEnAttente& A, const TEnAttente& B) {
                         return ComparerNomsCles(A.Tete, A.Cle.Cle, A.Cle.AvecCle, B.Tete, B.Cle.Cle, B.Cle.AvecCle) < 0;
                     });
}

// Builds the merged list of one level without changing ABase, skipping entries whose Ordre is
// ALimite or later. Both inputs must be sorted. With a and c in the base, the entries b=1 and
// d.x=2 give a, b, c and d holding x=2. Broken rules are noted in AFaute rather than thrown.
std::vector<TProprietes::TEntree> TProprietes::TChargeur::Fusionner(const TProprietes& ABase,
                                                                    const std::vector<TEnAttente>& AEntrees,
                                                                    int64_t ALimite, TFaute& AFaute)
{
    static const std::vector<TEntree> Aucune;
    const std::vector<TEntree>& anciennes = ABase.Lecture() ? ABase.Lecture()->Props : Aucune;
    std::vector<TEntree> resultat;
    resultat.reserve(anciennes.size() + AEntrees.size());
    size_t a = 0;
    for (size_t i = 0; i < AEntrees.size();) {
        const QString nom = AEntrees[i].Tete;
        const TCleNom cle = AEntrees[i].Cle;
        int32_t r = 1;
        while (a < anciennes.size() &&
               (r = ComparerNomsCles(anciennes[a].Nom, anciennes[a].Cle, anciennes[a].AvecCle, nom, cle.Cle, cle.AvecCle)) < 0)
            resultat.push_back(anciennes[a++]);
        bool present = a < anciennes.size() && r == 0;
        // The old entry is copied, not moved, because Terminer may need a second pass over the
        // same base.
        TEntree entree = present ? anciennes[a++] : TEntree{nom, TypeValeurProp(), cle.Cle, cle.AvecCle};
        std::vector<TEnAttente> fils;
        bool enFaute = false;
        for (; i < AEntrees.size() &&
               ComparerNomsCles(AEntrees[i].Tete, AEntrees[i].Cle.Cle, AEntrees[i].Cle.AvecCle, nom, cle.Cle, cle.AvecCle) == 0;
             ++i) {
            const TEnAttente& e = AEntrees[i];
            // After a fault the other entries of this name are skipped: equal names are in order
            // of arrival, so they all came later than the one noted.
            if (enFaute || e.Ordre >= ALimite) continue;
            if (e.Reste.isEmpty()) {
                // True for a name from the base as well as for one set by an earlier entry of this
                // load, since both make a duplicate.
                if (present) {
                    if (e.Ordre < AFaute.Ordre) AFaute = {e.Ordre, true, {}};
                    enFaute = true;
                    continue;
                }
                entree.Valeur = e.Valeur;
                present = true;
                continue;
            }
            if (!present) {
                entree.Valeur = TypeValeurProp(TProprietes());
                present = true;
            }
            if (entree.Valeur.TypeProp != TypeTypeProp::tvProprietes) {
                if (e.Ordre < AFaute.Ordre) AFaute = {e.Ordre, false, entree.Valeur.TypeProp};
                enFaute = true;
                continue;
            }
            // This split does not throw, as Ajouter already checked the path at each level before
            // queueing it.
            const TChemin chemin = Decouper(e.Reste);
            TCleNom cleFils = CleNom(chemin.Tete);
            fils.push_back({chemin.Tete, chemin.Reste, e.Valeur, e.Ordre, std::move(cleFils)});
        }
        // Stays false when the limit excluded all the entries of a new name, which is then not
        // created.
        if (present) {
            if (!fils.empty()) {
                Trier(fils);
                std::vector<TEntree> sous = Fusionner(entree.Valeur.VProprietes, fils, ALimite, AFaute);
                // The nested storage is still shared with the base, so Ecriture clones it before
                // the list is replaced and the base keeps its own.
                entree.Valeur.VProprietes.Ecriture().Props = std::move(sous);
            }
            resultat.push_back(std::move(entree));
        }
    }
    while (a < anciennes.size()) resultat.push_back(anciennes[a++]);
    return resultat;
}

// The first pass finds the earliest fault, and the second keeps only what came before it. For a=1,
// b=2, a=3, c=4 the third entry (Ordre 2) is a duplicate: the target receives a=1 and b=2, then
// the error is raised.
void TProprietes::TChargeur::Terminer()
{
    // The queue is taken out first, so the loader can be filled again whether or not this call
    // throws.
    std::vector<TEnAttente> entrees = std::move(FEntrees);
    FEntrees.clear();
    if (entrees.empty()) return;
    Trier(entrees);
    TFaute faute;
    std::vector<TEntree> resultat = Fusionner(FCible, entrees, INT64_MAX, faute);
    if (faute.Ordre != INT64_MAX) {
        // What came before the first entry that breaks a rule stays, as one by one.
        TFaute aucune;
        resultat = Fusionner(FCible, entrees, faute.Ordre, aucune);
    }
    // A target without storage stays so when nothing was kept. The result is stored before the
    // error is raised, so the accepted entries remain.
    if (!resultat.empty() || FCible.FDonnees) FCible.Ecriture().Props = std::move(resultat);
    if (faute.Ordre == INT64_MAX) return;
    if (faute.Doublon) Conteneurs::LeverDoublonListeChaines();
    throw EExceptionProprietePathInvalide(
        Format(LoadResString(SPathInvalideEcriture), Numero(faute.Tag), Numero(TypeTypeProp::tvProprietes)));
}

// Returns null when a name is missing at some level, but throws when the path goes through a value
// that is not a tree: with a=1, "b.c" gives null and "a.b" throws. The pointer belongs to the tree
// and lasts only until the tree is changed or merged.
const TypeValeurProp* TProprietes::Chercher(QStringView APathProp) const
{
    const TCheminVue chemin = DecouperVue(APathProp);
    const TypeValeurProp* trouve = FDonnees ? std::as_const(*FDonnees).Chercher(chemin.Tete) : nullptr;
    if (!trouve) return nullptr;
    const TypeValeurProp& v = *trouve;
    if (chemin.Reste.isEmpty()) return &v;
    if (v.TypeProp != TypeTypeProp::tvProprietes)
        throw EExceptionProprietePathInvalide(
            Format(LoadResString(SPathInvalideLecture), Numero(v.TypeProp), Numero(TypeTypeProp::tvProprietes)));
    return v.VProprietes.Chercher(chemin.Reste);
}

// Differs from Chercher by returning null when a value on the way is not a tree. A misplaced
// separator still throws.
const TypeValeurProp* TProprietes::ChercherSansErreur(QStringView APathProp) const
{
    const TCheminVue chemin = DecouperVue(APathProp);
    const TypeValeurProp* trouve = FDonnees ? std::as_const(*FDonnees).Chercher(chemin.Tete) : nullptr;
    if (!trouve) return nullptr;
    const TypeValeurProp& v = *trouve;
    if (chemin.Reste.isEmpty()) return &v;
    if (v.TypeProp != TypeTypeProp::tvProprietes) return nullptr;
    return v.VProprietes.ChercherSansErreur(chemin.Reste);
}

TypeValeurProp TProprietes::GetAvecException(const QString& APathProp) const
{
    if (const TypeValeurProp* v = Chercher(APathProp)) return *v;
    throw EExceptionProprieteInexistante(Format(LoadResString(SProprieteNonTrouvee), APathProp));
}

// The default covers only a missing name. A value of another type throws, as does a path through
// something that is not a tree.
int32_t TProprietes::Get(const QString& APathProp, int32_t ADefault) const
{
    const TypeValeurProp* v = Chercher(APathProp);
    return v ? v->VersInteger() : ADefault;
}

QString TProprietes::Get(const QString& APathProp, const QString& ADefault) const
{
    const TypeValeurProp* v = Chercher(APathProp);
    return v ? v->VersString() : ADefault;
}

bool TProprietes::Get(const QString& APathProp, bool ADefault) const
{
    const TypeValeurProp* v = Chercher(APathProp);
    return v ? v->VersBoolean() : ADefault;
}

// When the name is missing ASet is left untouched and false is returned. A request larger than
// TailleSet fills the first TailleSet bytes and leaves the remainder as it was.
bool TProprietes::GetSet(const QString& APathProp, void* ASet, int32_t ATaille) const
{
    const TypeValeurProp* v = Chercher(APathProp);
    if (!v) return false;
    const int32_t n = TailleBornee(ATaille, TailleSet);
    if (n > 0) std::memcpy(ASet, v->VSet.data(), size_t(n));
    return true;
}

// A missing name and an empty blob both give an empty array; ProprieteExiste tells them apart.
QByteArray TProprietes::GetBlob(const QString& APathProp) const
{
    const TypeValeurProp* v = Chercher(APathProp);
    return v ? v->VBuffer : QByteArray();
}

namespace {

// Reads a variable from the tree, or adds it.
template <typename T, typename Lire, typename Creer>
void LierValeur(TProprietes& AProps, const QString& APathProp, T& AVariable, TProprietes::TypeSensLiaison AMode,
                Lire ALire, Creer ACreer)
{
    // Writing goes through Ajouter, so binding a name already in the tree is refused as a
    // duplicate instead of replacing it.
    if (AMode == TProprietes::TypeSensLiaison::sEcrire) {
        AProps.Ajouter(APathProp, ACreer(AVariable));
        return;
    }
    // A missing name leaves the variable as it was, so whatever the caller put there beforehand
    // acts as the default.
    if (const TypeValeurProp* v = AProps.Valeur(APathProp)) AVariable = ALire(*v);
}

// For types whose constructor and Vers method are enough. The method is a template argument, so
// the reading lambda has nothing to capture, and its type check applies on reading.
template <typename T, T (TypeValeurProp::*AVers)() const>
void LierDirect(TProprietes& AProps, const QString& APathProp, T& AVariable, TProprietes::TypeSensLiaison AMode)
{
    LierValeur(AProps, APathProp, AVariable, AMode, [](const TypeValeurProp& v) { return (v.*AVers)(); },
               [](const T& x) { return TypeValeurProp(x); });
}

} // namespace

void TProprietes::Lier(const QString& APathProp, int32_t& AVariable, TypeSensLiaison AMode)
{
    LierDirect<int32_t, &TypeValeurProp::VersInteger>(*this, APathProp, AVariable, AMode);
}

void TProprietes::Lier(const QString& APathProp, uint32_t& AVariable, TypeSensLiaison AMode)
{
    LierDirect<uint32_t, &TypeValeurProp::VersCardinal>(*this, APathProp, AVariable, AMode);
}

void TProprietes::Lier(const QString& APathProp, int64_t& AVariable, TypeSensLiaison AMode)
{
    LierDirect<int64_t, &TypeValeurProp::VersInt64>(*this, APathProp, AVariable, AMode);
}

void TProprietes::Lier(const QString& APathProp, double& AVariable, TypeSensLiaison AMode)
{
    LierDirect<double, &TypeValeurProp::VersDouble>(*this, APathProp, AVariable, AMode);
}

// Goes through CreateTDateTime so that the value carries the tag VersTDateTime demands on reading.
void TProprietes::LierTDateTime(const QString& APathProp, TDateTime& AVariable, TypeSensLiaison AMode)
{
    LierValeur(*this, APathProp, AVariable, AMode, [](const TypeValeurProp& v) { return v.VersTDateTime(); },
               [](TDateTime x) { return TypeValeurProp::CreateTDateTime(x); });
}

void TProprietes::Lier(const QString& APathProp, QString& AVariable, TypeSensLiaison AMode)
{
    LierDirect<QString, &TypeValeurProp::VersString>(*this, APathProp, AVariable, AMode);
}

void TProprietes::Lier(const QString& APathProp, bool& AVariable, TypeSensLiaison AMode)
{
    LierDirect<bool, &TypeValeurProp::VersBoolean>(*this, APathProp, AVariable, AMode);
}

// The byte is widened to int32_t for storage and read back through OctetBas, not through one of
// the Vers methods.
void TProprietes::LierEnum(const QString& APathProp, uint8_t& AVariable, TypeSensLiaison AMode)
{
    LierValeur(*this, APathProp, AVariable, AMode, [](const TypeValeurProp& v) { return v.OctetBas(); },
               [](uint8_t x) { return TypeValeurProp(int32_t(x)); });
}

// GetSet's result is dropped: on reading, a missing name leaves the caller's bytes as they were.
void TProprietes::LierSet(const QString& APathProp, void* ASet, int32_t ATaille, TypeSensLiaison AMode)
{
    if (AMode == TypeSensLiaison::sEcrire) AjouterSet(APathProp, ASet, ATaille);
    else GetSet(APathProp, ASet, ATaille);
}

bool TProprietes::ProprieteExiste(const QString& APathProp) const
{
    return ChercherSansErreur(APathProp) != nullptr;
}

// Returns false when nothing was there to remove. With ASupprimerPropsVide, parents emptied by the
// removal go too, from the inside out: if "a.b.c" is the only value, removing it erases b and then
// a; without the flag, a keeps an empty b.
bool TProprietes::Supprimer(const QString& APathProp, bool ASupprimerPropsVide)
{
    const TChemin chemin = Decouper(APathProp);
    int32_t pos = 0;
    if (!Trouver(chemin.Tete, pos)) return false;
    if (chemin.Reste.isEmpty()) {
        // Trouver has merged the pending names and a clone keeps the order, so pos is still right
        // after Ecriture.
        std::vector<TEntree>& props = Ecriture().Props;
        props.erase(props.begin() + pos);
        return true;
    }
    const TypeValeurProp& existant = Lecture()->Props[size_t(pos)].Valeur;
    if (existant.TypeProp != TypeTypeProp::tvProprietes) return false;
    // nothing to remove: the storage, maybe shared with a copy, is left as it is
    if (!existant.VProprietes.ProprieteExiste(chemin.Reste)) return false;
    // Reached again by position because Ecriture may clone the storage, and existant would then
    // lead into the old one.
    TProprietes& fils = Ecriture().Props[size_t(pos)].Valeur.VProprietes;
    const bool resultat = fils.Supprimer(chemin.Reste, ASupprimerPropsVide);
    if (resultat && ASupprimerPropsVide && fils.NbProprietes() == 0) {
        std::vector<TEntree>& props = Ecriture().Props;
        // Destroys the tree that fils refers to, so fils must not be used from here on.
        props.erase(props.begin() + pos);
    }
    return resultat;
}

bool operator==(const TProprietes& A, const TProprietes& B)
{
    // Covers two copies that still share storage, and two trees without any. A tree without
    // storage also equals one whose names were all removed, through the counts below.
    if (A.Lecture() == B.Lecture()) return true;
    const int32_t n = A.NbProprietes();
    if (n != B.NbProprietes()) return false;
    for (int32_t i = 0; i < n; ++i) {
        const TProprietes::TEntree& a = A.Lecture()->Props[size_t(i)];
        const TProprietes::TEntree& b = B.Lecture()->Props[size_t(i)];
        // Both lists are in the same order, so entries are paired by position. Names may differ by
        // case, while the values follow their own equality.
        if (ComparerNoms(a.Nom, b.Nom) != 0 || !(a.Valeur == b.Valeur)) return false;
    }
    return true;
}

TProprietes::TEnumerateurProprietes TProprietes::GetEnumerator() const
{
    return TEnumerateurProprietes(*this);
}

TProprietes::TIterateurProprietes TProprietes::begin() const
{
    return TIterateurProprietes(*this);
}

TProprietes::TIterateurProprietes TProprietes::end() const
{
    return TIterateurProprietes();
}

// ---- Enumeration

TProprietes::TEnumerateurProprietes::TEnumerateurProprietes(const TProprietes& AProps)
    : Props(AProps), Racine(true)
{
}

TProprietes::TEnumerateurProprietes::TEnumerateurProprietes(const TProprietes& AProps, const QString& APrefixe)
    : Props(AProps), Prefixe(APrefixe), Racine(false)
{
}

TProprietes::TEnumerateurProprietes::TEnumerateurProprietes(TEnumerateurProprietes&&) noexcept = default;
TProprietes::TEnumerateurProprietes& TProprietes::TEnumerateurProprietes::operator=(TEnumerateurProprietes&&) noexcept =
    default;
TProprietes::TEnumerateurProprietes::~TEnumerateurProprietes() = default;

// Gives the full path usable in lookups: "x" at the root, "a.x" under a. Racine keeps the
// separator off root names.
QString TProprietes::TEnumerateurProprietes::Chemin(const QString& ANom) const
{
    return Racine ? ANom : Prefixe + Separateur + ANom;
}

// Yields the leaves only, in name order at each level: a=1, b holding c=2 and an empty d, then e=3
// give a, b.c, e. A nested enumerator in progress is used up before this level advances.
bool TProprietes::TEnumerateurProprietes::MoveNext()
{
    if (Fils) {
        if (Fils->MoveNext()) return true;
        Fils.reset();
    }
    const int32_t n = Props.NbProprietes();
    // The first test stops Indice from growing past n, so calling again after the end keeps
    // returning false.
    while (Indice < n && ++Indice < n) {
        const TEntree& e = Props.Lecture()->Props[size_t(Indice)];
        if (e.Valeur.TypeProp != TypeTypeProp::tvProprietes) return true;
        // an empty nested tree yields nothing
        Fils.reset(new TEnumerateurProprietes(e.Valeur.VProprietes, Chemin(e.Nom)));
        if (Fils->MoveNext()) return true;
        Fils.reset();
    }
    return false;
}

// Valid only after a MoveNext that returned true; otherwise Indice may lie outside the list.
TProprietes::TypeCoupleEnumere TProprietes::TEnumerateurProprietes::GetCurrent() const
{
    if (Fils) return Fils->GetCurrent();
    const TEntree& e = Props.Lecture()->Props[size_t(Indice)];
    return TypeCoupleEnumere{Chemin(e.Nom), e.Valeur};
}

TProprietes::TIterateurProprietes::TIterateurProprietes(const TProprietes& AProps)
    : FEnumerateur(std::make_shared<TEnumerateurProprietes>(AProps))
{
    // Places the iterator on the first leaf at once. With none, the enumerator is dropped, which
    // leaves the iterator in the state that end() has.
    if (!FEnumerateur->MoveNext()) FEnumerateur.reset();
}

// Must not be called on an iterator that has reached the end, as it no longer has an enumerator to
// advance.
TProprietes::TIterateurProprietes& TProprietes::TIterateurProprietes::operator++()
{
    if (!FEnumerateur->MoveNext()) FEnumerateur.reset();
    return *this;
}
