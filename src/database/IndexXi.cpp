#include "database/IndexXi.h"
#include "database/NomDuplique.h"
#include "core/Format.h"
#include "core/containers/CollationService.h"
#include "core/containers/ContainerErrors.h"
#include "core/ResourceString.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "serialisation/types/InfosGlobales.h"
#include "database/TriFusion.h"
#include <algorithm>
#include <array>
#include <optional>
#include <typeindex>
#include <typeinfo>

VW_RESOURCESTRING(SErreurTri, "Erreur de tri !");
VW_RESOURCESTRING(SErreurTriModeIndexation, "Erreur de tri (mode indexation) !");
VW_RESOURCESTRING(SErreurTriDoublon, "Erreur de tri (doublon) !");
VW_RESOURCESTRING(SErreurTriNumeros, "Erreur de tri (numéros articles sur tri non unique)");
VW_RESOURCESTRING(SFiltreNonBooleen, "Le champ de filtre %s n'existe pas ou n'est pas booléen.");
VW_RESOURCESTRING(SIndexReferencement, "IndexReferencement : ");

namespace {

constexpr int32_t DegreArbres = 32;

int32_t Rang(const LeafNodeRef& ARef, int32_t ATaille)
{
    return ARef.node ? ARef.GetOrder(ATaille) : ATaille + 1;
}

// The offset of the key when the comparer orders one Cardinal field in ascending order with the
// type's own comparison (identifiers, references), -1 otherwise: such an index compares the two
// values in place instead of going through the generic comparers.
int32_t OffsetCleCardinale(const TComparateurChamps* AComparateur, const QList<TInfoChamp*>& AChamps)
{
    if (!AComparateur || AComparateur->NbChamps() != 1 || AChamps.size() != 1) return -1;
    const TInfoChamp* c = AChamps.first();
    if (!c || c->FTypeInfo != TypeInfo<uint32_t>() || c->FSize != int32_t(sizeof(uint32_t)) || c->FOffset < 0 ||
        !c->FComparateur || c->FComparateur.Get() != ComparateurParTypeInfo(TypeInfo<uint32_t>(), sizeof(uint32_t)).Get())
        return -1;
    // a descending field ("!Champ") keeps the generic path
    std::vector<char> a(size_t(c->FOffset) + sizeof(uint32_t), 0), b(a.size(), 0);
    b[size_t(c->FOffset)] = 1;
    return AComparateur->ComparerArticles(a.data(), b.data(), 0) < 0 ? c->FOffset : -1;
}

// Records compared on integer fields only (enumerations, references, identifiers), each with
// its type's own comparison: the fields are compared in place, in one call, instead of one
// virtual call per field through the generic comparers. Nil when a field is anything else.
class TComparaisonChampsEntiers
{
public:
    static std::optional<TComparaisonChampsEntiers> De(const TComparateurChamps* AComparateur)
    {
        if (!AComparateur || AComparateur->NbChamps() <= 0 || AComparateur->NbChamps() > MaxChamps) return std::nullopt;
        TComparaisonChampsEntiers r;
        int32_t fin = 0;
        for (const TypeComparateur& c : AComparateur->Comparateurs()) {
            const TInfoChamp* f = c.FField;
            if (!f || !f->FTypeInfo || !c.FComparateur || c.FOffset < 0) return std::nullopt;
            const TTypeInfo* t = f->FTypeInfo;
            if (t->Kind != TTypeKind::tkInteger && t->Kind != TTypeKind::tkEnumeration) return std::nullopt;
            if (f->FSize != TailleOrdinal(t->OrdType)) return std::nullopt;
            // a comparer of the type's own declaration or of the field's choice keeps the generic path
            if (const TAttributsType* a = TAttributsType::De(t); a && a->DefaultComparer) return std::nullopt;
            if (c.FComparateur.Get() != ComparateurParTypeInfo(t, f->FSize).Get()) return std::nullopt;
            r.FChamps[size_t(r.FNb++)] = {c.FOffset, t->OrdType, c.FInverse};
            fin = std::max(fin, c.FOffset + f->FSize);
        }
        // checked against the generic comparison on each field's edge values before it stands for
        // it, once per thread for each signature (every base's creation makes the same indexes)
        const TSignature signature = SignatureDe(*AComparateur, r);
        if (const std::optional<bool> connu = TSignature::Connue(signature)) return *connu ? std::optional(r) : std::nullopt;
        const bool valide = Verifier(*AComparateur, r, fin);
        TSignature::Noter(signature, valide);
        if (!valide) return std::nullopt;
        return r;
    }

    int32_t operator()(const void* A, const void* B, int32_t ANiveau) const
    {
        const int32_t n = ANiveau <= 0 ? FNb : std::min(ANiveau, FNb);
        const char* a = static_cast<const char*>(A);
        const char* b = static_cast<const char*>(B);
        for (int32_t i = 0; i < n; ++i) {
            const TChamp& c = FChamps[size_t(i)];
            int32_t r;
            switch (c.Type) {
            case TOrdType::otSByte: r = Relation<int8_t>(a + c.Offset, b + c.Offset); break;
            case TOrdType::otUByte: r = Relation<uint8_t>(a + c.Offset, b + c.Offset); break;
            case TOrdType::otSWord: r = Relation<int16_t>(a + c.Offset, b + c.Offset); break;
            case TOrdType::otUWord: r = Relation<uint16_t>(a + c.Offset, b + c.Offset); break;
            case TOrdType::otSLong: r = Relation<int32_t>(a + c.Offset, b + c.Offset); break;
            default: r = Relation<uint32_t>(a + c.Offset, b + c.Offset); break;
            }
            if (r) return c.Inverse ? -r : r;
        }
        return 0;
    }

    // The first field, which decides wherever it differs.
    TypeCleEntiereTete Tete() const
    {
        using K = TypeCleEntiereTete::TType;
        const TChamp& c = FChamps[0];
        K k = K::Naturel32;
        switch (c.Type) {
        case TOrdType::otSByte: k = K::Entier8; break;
        case TOrdType::otUByte: k = K::Naturel8; break;
        case TOrdType::otSWord: k = K::Entier16; break;
        case TOrdType::otUWord: k = K::Naturel16; break;
        case TOrdType::otSLong: k = K::Entier32; break;
        case TOrdType::otULong: k = K::Naturel32; break;
        }
        return {c.Offset, k, c.Inverse};
    }

private:
    static constexpr int32_t MaxChamps = 8;
    struct TChamp
    {
        int32_t Offset = 0;
        TOrdType Type = TOrdType::otULong;
        bool Inverse = false;
    };

    static bool Verifier(const TComparateurChamps& AComparateur, const TComparaisonChampsEntiers& r, int32_t fin)
    {
        std::vector<char> a(size_t(fin), 0), b(size_t(fin), 0);
        static constexpr int64_t Valeurs[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000LL, 0xFFFFFFFFLL};
        for (int32_t i = 0; i < r.FNb; ++i) {
            const TChamp& c = r.FChamps[size_t(i)];
            const int32_t taille = TailleOrdinal(c.Type);
            for (const int64_t va : Valeurs)
                for (const int64_t vb : Valeurs) {
                    std::fill(a.begin(), a.end(), 0);
                    std::fill(b.begin(), b.end(), 0);
                    std::memcpy(a.data() + c.Offset, &va, size_t(taille));
                    std::memcpy(b.data() + c.Offset, &vb, size_t(taille));
                    for (int32_t niveau = 0; niveau <= r.FNb; ++niveau) {
                        const int32_t g = AComparateur.ComparerArticles(a.data(), b.data(), niveau);
                        const int32_t v = r(a.data(), b.data(), niveau);
                        if ((g < 0) != (v < 0) || (g > 0) != (v > 0)) return false;
                    }
                }
        }
        return true;
    }

    // What decides the check of fields that passed the loop of De (each compared by its type's
    // own comparer, which an integer type without a declared one takes from its width and
    // sign): the count of compared fields, each one's place, width and sign, direction and the
    // class of its comparer. Never an address of an object: a comparer, a field or a comparison
    // freed leaves its address to the next one, which may be of another kind.
    struct TSignature
    {
        struct TChampSigne
        {
            int32_t Offset = 0;
            TOrdType Type = TOrdType::otULong;
            bool Inverse = false;
            std::type_index Classe = typeid(void);
            bool operator==(const TChampSigne&) const = default;
        };
        int32_t NbChamps = 0;
        int32_t Nb = 0;
        std::array<TChampSigne, MaxChamps> Champs{};
        bool operator==(const TSignature&) const = default;

        static constexpr size_t MaxConnues = 64;
        struct TConnue;
        static std::vector<TConnue>& Connues();
        static std::optional<bool> Connue(const TSignature& ASignature);
        // a few kinds of indexes in a program: past that, checked each time
        static void Noter(const TSignature& ASignature, bool AValide);
    };
    static TSignature SignatureDe(const TComparateurChamps& AComparateur, const TComparaisonChampsEntiers& r)
    {
        TSignature s;
        s.NbChamps = AComparateur.NbChamps();
        s.Nb = r.FNb;
        for (int32_t i = 0; i < r.FNb; ++i) {
            const TChamp& c = r.FChamps[size_t(i)];
            const IComparateurNonType& comparateur = *AComparateur.Comparateurs()[size_t(i)].FComparateur;
            s.Champs[size_t(i)] = {c.Offset, c.Type, c.Inverse, std::type_index(typeid(comparateur))};
        }
        return s;
    }
    template <typename T>
    static int32_t Relation(const char* A, const char* B)
    {
        T a, b;
        std::memcpy(&a, A, sizeof a);
        std::memcpy(&b, B, sizeof b);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    std::array<TChamp, MaxChamps> FChamps{};
    int32_t FNb = 0;
};

struct TComparaisonChampsEntiers::TSignature::TConnue
{
    TSignature Signature;
    bool Valide = false;
};

std::vector<TComparaisonChampsEntiers::TSignature::TConnue>& TComparaisonChampsEntiers::TSignature::Connues()
{
    thread_local std::vector<TConnue> c;
    return c;
}

std::optional<bool> TComparaisonChampsEntiers::TSignature::Connue(const TSignature& ASignature)
{
    for (const TConnue& c : Connues())
        if (c.Signature == ASignature) return c.Valide;
    return std::nullopt;
}

void TComparaisonChampsEntiers::TSignature::Noter(const TSignature& ASignature, bool AValide)
{
    if (Connues().size() < MaxConnues) Connues().push_back({ASignature, AValide});
}

} // namespace

TComparateurContenu_ ComparaisonDesChamps(const TComparateurChamps* AComparateur)
{
    if (std::optional<TComparaisonChampsEntiers> e = TComparaisonChampsEntiers::De(AComparateur)) return *e;
    return [AComparateur](const void* A, const void* B, int32_t ANiveau) { return AComparateur->ComparerArticles(A, B, ANiveau); };
}

namespace {

// Whether a leaf met before (its memory stays with the tree's allocator) is still a leaf of
// this tree with at least two keys.
bool FeuilleVivante(const Node* AFeuille, const BTreeSet& AArbre)
{
    const Node* f = AFeuille;
    if (!f || !f->isLeaf() || f->keysCount < 2 || f->keysCount > AArbre.Params().maxkeys) return false;
    const Node* n = f;
    for (int32_t niveau = 0; n->pParent; ++niveau) {
        if (niveau >= 32) return false;
        n = n->pParent;
    }
    return n == AArbre.Root();
}

// The mode of a record; the two plain modes are known without calling them.
TypeModeIndexation ModeSansAppel(const TModeIndex& AMode, const void* ARecord)
{
    if (AMode.Proc == &TAuxDeclIndex::DeclIndexUnique) return TypeModeIndexation::modeUnique;
    if (AMode.Proc == &TAuxDeclIndex::DeclIndexNonUnique) return TypeModeIndexation::modeNonUnique;
    return AMode(ARecord);
}

// Adds a number to a set in the unsigned order. Articles created one after the other come above
// every number already there: such a number goes at the end of the last leaf without a search.
void AjouterNumero(BTreeSet& AEnsemble, uint32_t ANumero)
{
    Node* f = AEnsemble.Root()->RightmostLeaf();
    if (f->keysCount > 0 && f->keys()[f->keysCount - 1] < ANumero) AEnsemble.InsertAtFound({f, f->keysCount, false}, ANumero);
    else AEnsemble.Add(ANumero);
}

} // namespace

TModeIndex ModeIndexation(bool AUnique)
{
    return {AUnique ? &TAuxDeclIndex::DeclIndexUnique : &TAuxDeclIndex::DeclIndexNonUnique, nullptr};
}

TypeModeIndexation TFiltreChampBool::Filtrer(const void* AFiltre, const void* ARecord)
{
    const auto* f = static_cast<const TFiltreChampBool*>(AFiltre);
    return static_cast<const uint8_t*>(ARecord)[f->FOffset] ? f->FModeVrai : f->FModeFaux;
}

void TCustomXi::ConstruireFiltre(const QString& AChamp, bool AUnique, TModeIndex& AMode,
                                 std::unique_ptr<TFiltreChampBool>& AFiltre) const
{
    AFiltre.reset();
    if (AChamp.isEmpty()) {
        AMode = ModeIndexation(AUnique);
        return;
    }
    const TypeModeIndexation m = AUnique ? TypeModeIndexation::modeUnique : TypeModeIndexation::modeNonUnique;
    QString nom = AChamp;
    const bool inverse = nom.startsWith(QLatin1Char('!'));
    if (inverse) nom.remove(0, 1);
    const TInfosChamps* infos = GetInfosChamps();
    const TInfoChamp* champ = infos ? infos->GetInfoChamp(nom) : nullptr;
    if (!champ || champ->FTypeInfo != &TypeInfoBoolean) throw EExceptionErreurCreationIndex(Format(LoadResString(SFiltreNonBooleen), nom));
    if (inverse) AFiltre = std::make_unique<TFiltreChampBool>(champ->FOffset, m, TypeModeIndexation::modeNonIndexe);
    else AFiltre = std::make_unique<TFiltreChampBool>(champ->FOffset, TypeModeIndexation::modeNonIndexe, m);
    AMode = AFiltre->Mode();
}

// --- TIndexXi -------------------------------------------------------------------------------

TIndexXi::TIndexXi(TCustomXi* ATable, TComparateurContenu_ AComparaison, QString ATexteCompagnon)
    : inherited(ATable), FComparaison(std::move(AComparaison)), FTexteCompagnon(std::move(ATexteCompagnon))
{
}

QString TIndexXi::ToString() const
{
    return FTexteCompagnon.isEmpty() ? ClassName() : ClassName() + QLatin1Char(' ') + FTexteCompagnon;
}

// --- TIndexCreation_ ------------------------------------------------------------------------

TIndexCreation_::TIndexCreation_(TCustomXi* ATable)
    : inherited(ATable, [](const void*, const void*, int32_t) { return 0; })
{
}

uint32_t TIndexCreation_::NumeroAPosition(int32_t APosition)
{
    if (APosition <= 0 || APosition > FTable->NbArticles()) return 0;
    const TEnsemble_Transactionnel& h = FTable->Trous();
    const int32_t nb = h.Count();
    if (nb == 0) return uint32_t(APosition) + FTable->Base();
    if (uint32_t(APosition) >= h.GetVal(nb - 1)) return uint32_t(APosition + nb) + FTable->Base();
    // The holes passed are those with hole[j] - j <= position, a non-decreasing quantity.
    int32_t g = 0, d = nb;
    while (g < d) {
        const int32_t m = (g + d) / 2;
        if (h.GetVal(m) - uint32_t(m) <= uint32_t(APosition)) g = m + 1;
        else d = m;
    }
    return uint32_t(APosition + g) + FTable->Base();
}

int32_t TIndexCreation_::PositionDeNumero(uint32_t ANumero)
{
    if (!FTable->ArticleExiste(ANumero)) return 0;
    const uint32_t r = ANumero - FTable->Base();
    const TEnsemble_Transactionnel& h = FTable->Trous();
    int32_t g = 0, d = h.Count();
    while (g < d) {
        const int32_t m = (g + d) / 2;
        if (h.GetVal(m) < r) g = m + 1;
        else d = m;
    }
    return int32_t(r) - g;
}

void TIndexCreation_::Premier(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero)
{
    APosition = 1;
    ARef = {};
    ANbModifs = -1;
    ANumero = NumeroAPosition(1);
}

void TIndexCreation_::Suivant(int32_t& APosition, LeafNodeRef&, int64_t&, uint32_t& ANumero)
{
    ++APosition;
    if (ANumero == 0) return;
    const uint32_t fin = FTable->Base() + uint32_t(FTable->LimiteNumeros());
    uint32_t m = ANumero + 1;
    if (FTable->Trous().Count() == 0) {
        ANumero = m <= fin ? m : 0;
        if (ANumero) APosition = int32_t(ANumero - FTable->Base());
        return;
    }
    while (m <= fin && !FTable->ArticleExiste(m)) ++m;
    ANumero = m <= fin ? m : 0;
    if (ANumero) APosition = PositionDeNumero(ANumero);
}

// --- TIndexComparaison_ ---------------------------------------------------------------------

TIndexComparaison_* TIndexComparaison_::SurChamps(TCustomXi* ATable, const QStringList& AChamps, bool AUnique,
                                                  const QString& AFiltre)
{
    std::unique_ptr<TComparateurChamps> comparateur = TComparateurChamps::CreerDepuisChamps(AChamps, ATable->GetInfosChamps());
    TModeIndex mode;
    std::unique_ptr<TFiltreChampBool> filtre;
    ATable->ConstruireFiltre(AFiltre, AUnique, mode, filtre);
    return NewObject<TIndexComparaison_>(ATable, std::move(comparateur), mode, std::move(filtre));
}

TIndexComparaison_::TIndexComparaison_(TCustomXi* ATable, std::unique_ptr<TComparateurChamps> AComparateur,
                                       TModeIndex AMode, std::unique_ptr<TObject> AFiltre)
    : TIndexComparaison_(
          ATable,
          ComparaisonDesChamps(AComparateur.get()), AComparateur->GetChamps(), AMode, std::move(AFiltre), std::move(AComparateur))
{
}

TIndexComparaison_* TIndexComparaison_::CreateAvecFonction(TCustomXi* ATable, const QList<TInfoChamp*>& AChamps,
                                                           TComparateurContenu_ AComparaison, TModeIndex AMode,
                                                           std::unique_ptr<TObject> AFiltre)
{
    return NewObject<TIndexComparaison_>(ATable, std::move(AComparaison), AChamps, AMode, std::move(AFiltre),
                                         std::unique_ptr<TComparateurChamps>());
}

TIndexComparaison_::TIndexComparaison_(TCustomXi* ATable, TComparateurContenu_ AComparaison,
                                       const QList<TInfoChamp*>& AChamps, TModeIndex AMode,
                                       std::unique_ptr<TObject> AFiltre, std::unique_ptr<TComparateurChamps>&& AComparateur)
    : inherited(ATable, std::move(AComparaison), AComparateur ? AComparateur->ToString() : QString()),
      FComparateur(std::move(AComparateur)),
      FArbre(DegreArbres, [this](uint32_t A, uint32_t B) { return ComparerNumeros(A, B); }),
      FChamps(AChamps),
      FModeIndex(AMode),
      FFiltre(std::move(AFiltre)),
      FEnAttente(DegreArbres)
{
    FIndexComparaison = true;
    FOffsetCleCardinale = OffsetCleCardinale(FComparateur.get(), FChamps);
    if (FComparateur && FComparateur->NbChamps() > 0 && FOffsetCleCardinale < 0) {
        // Texts of the type's own order (none declared for it) compare without case in the
        // user's locale: their keys are the collation service's.
        const TAttributsType* attributs = TAttributsType::De(TypeInfo<QString>());
        const RefPtr<IComparateurNonType> texte = attributs && attributs->DefaultComparer
                                                      ? RefPtr<IComparateurNonType>()
                                                      : ComparateurParTypeInfo(TypeInfo<QString>(), int32_t(sizeof(QString)));
        const std::vector<TypeComparateur>& champs = FComparateur->Comparateurs();
        int32_t debut = int32_t(champs.size());
        std::vector<TChampCle> cles;
        while (debut > 0) {
            const TypeComparateur& c = champs[size_t(debut - 1)];
            if (c.FInverse || !c.FComparateur || !c.FField) break;
            TChampCle k{c.FOffset, Interroger<IComparateurAvecCle>(c.FComparateur)};
            if (!k.Comparateur && !(texte && c.FComparateur.Get() == texte.Get() && c.FField->FTypeKind == TTypeKind::tkUString))
                break;
            cles.insert(cles.begin(), std::move(k));
            --debut;
        }
        if (!cles.empty()) {
            FChampsCles = std::move(cles);
            FNbChamps = FComparateur->NbChamps();
            FDebutCles = debut;
        }
    }
    if (!ParCles()) {
        if (FOffsetCleCardinale >= 0) FCleTete = {FOffsetCleCardinale, TypeCleEntiereTete::TType::Naturel32, false};
        else if (const auto* e = FComparaison.target<TComparaisonChampsEntiers>()) FCleTete = e->Tete();
    }
    // deletions and modifications reach an article's leaf without comparing records
    FArbre.ActiverReperesFeuilles(ATable->Base() + 1);
    ATable->AjouterHook(this);
    Remplir();
}

TIndexComparaison_::~TIndexComparaison_() = default;

void TIndexComparaison_::TCleTri::Poser(const char* AOctets, size_t ALongueur)
{
    Longueur = uint32_t(ALongueur);
    std::memset(Tete, 0, EnPlace);
    std::memcpy(Tete, AOctets, std::min<size_t>(ALongueur, EnPlace));
    if (ALongueur > EnPlace) {
        Entiere = std::make_unique_for_overwrite<uint8_t[]>(ALongueur);
        std::memcpy(Entiere.get(), AOctets, ALongueur);
    } else {
        Entiere.reset();
    }
}

bool TIndexComparaison_::CleDeRecord(const void* ARecord, TCleTri& ACle) const
{
    QByteArray& cle = FOctetsChamp;
    const auto cleDuChamp = [ARecord, &cle](const TChampCle& AChamp) {
        const char* valeur = static_cast<const char*>(ARecord) + AChamp.Offset;
        if (AChamp.Comparateur) return AChamp.Comparateur->CleDeTri(valeur, cle);
        return CleTriUtilisateur(WinLocale::NORM_IGNORECASE, *reinterpret_cast<const QString*>(valeur), cle);
    };
    if (FChampsCles.size() == 1) {
        if (!cleDuChamp(FChampsCles.front())) return false;
        ACle.Poser(cle.constData(), size_t(cle.size()));
        return true;
    }
    // Keys of several fields one after the other: each one's zero bytes doubled with 0xFF and
    // ended by two zeros, so that a field's key ends before any longer one it starts and the
    // next field decides only between equal ones. Joined in the key's own first bytes while
    // they hold them (most keys), else in the room beside and copied.
    std::vector<char>& joints = FOctetsJoints;
    char* base = reinterpret_cast<char*>(ACle.Tete);
    std::memset(base, 0, TCleTri::EnPlace);
    bool aCote = false;
    size_t n = 0;
    for (const TChampCle& c : FChampsCles) {
        if (!cleDuChamp(c)) return false;
        // room for every byte doubled and the end
        const size_t besoin = n + 2 * size_t(cle.size()) + 2;
        if (besoin > (aCote ? joints.size() : size_t(TCleTri::EnPlace))) {
            // grown rarely, never shrunk
            if (joints.size() < besoin) joints.resize(std::max(besoin, 2 * joints.size()));
            if (!aCote) std::memcpy(joints.data(), base, n);
            aCote = true;
            base = joints.data();
        }
        char* d = base + n;
        // the stretches between zero bytes copied whole: most keys hold none
        const char* o = cle.constData();
        const char* const fin = o + cle.size();
        while (o < fin) {
            const char* z = static_cast<const char*>(std::memchr(o, 0, size_t(fin - o)));
            const char* f = z ? z + 1 : fin;
            std::memcpy(d, o, size_t(f - o));
            d += f - o;
            if (z) *d++ = char(0xFF);
            o = f;
        }
        *d++ = 0;
        *d++ = 0;
        n = size_t(d - base);
    }
    if (aCote) {
        ACle.Poser(joints.data(), n);
    } else {
        ACle.Longueur = uint32_t(n);
        ACle.Entiere.reset();
    }
    return true;
}

bool TIndexComparaison_::PreparerCle(const void* ARecord, TCleTri& ACle) const
{
    return !FChampsCles.empty() && CleDeRecord(ARecord, ACle);
}

const TIndexComparaison_::TCleArticle* TIndexComparaison_::CleArticle(uint32_t ANumero) const
{
    const size_t i = size_t(ANumero - FTable->Base() - 1);
    if (TCleArticle* k = FCles.Trouver(i); k && k->Generation == FGenerationCles) return k;
    const void* record = FTable->ValeursDe(ANumero);
    if (!record || FChampsCles.empty()) return nullptr;
    // made in its slot (a slot out of date or new is not current: left so when none is made)
    TCleArticle& c = FCles.Obtenir(i);
    if (!CleDeRecord(record, c)) return nullptr;
    c.Generation = FGenerationCles;
    return &c;
}

int32_t TIndexComparaison_::ComparerNumeros(uint32_t A, uint32_t B) const
{
    if (A == B) return 0;
    return ComparerValeurs(FTable->ValeursDe(A), A, FTable->ValeursDe(B), B);
}

int32_t TIndexComparaison_::ComparerValeurs(const void* ARecordA, uint32_t A, const void* ARecordB, uint32_t B) const
{
    int32_t c = 2;   // 2: left to the records
    if (ParCles()) {
        const int32_t avant = FDebutCles > 0 ? Comparer(ARecordA, ARecordB, FDebutCles) : 0;
        if (avant) {
            c = avant;
        } else if (const TCleArticle* ka = CleArticle(A)) {
            if (const TCleArticle* kb = CleArticle(B)) c = ComparerCles(*ka, *kb);
        }
    }
    if (c == 2) c = Comparer(ARecordA, ARecordB, 0);
    if (c) return c;
    const TypeModeIndexation ma = ModeDe(ARecordA);
    const TypeModeIndexation mb = ModeDe(ARecordB);
    if (ma != mb) return int32_t(ma) - int32_t(mb);
    return A < B ? -1 : (A > B ? 1 : 0);
}

namespace {

// An article and its leading integer as an unsigned value (its sign bit flipped).
struct TPaireCle
{
    uint64_t Cle;
    TArticleXi_* Article;
};

// Sorts by Cle alone, keeping the order of equal ones: one pass per byte in which the keys differ.
void TrierParCles(std::vector<TPaireCle>& APaires, std::vector<TPaireCle>& ATampon)
{
    const size_t n = APaires.size();
    if (n < 2) return;
    std::array<std::array<uint32_t, 256>, 8> comptes{};
    for (const TPaireCle& p : APaires)
        for (size_t o = 0; o < 8; ++o) ++comptes[o][(p.Cle >> (8 * o)) & 0xFF];
    ATampon.resize(n);
    TPaireCle* de = APaires.data();
    TPaireCle* vers = ATampon.data();
    for (size_t o = 0; o < 8; ++o) {
        std::array<uint32_t, 256>& c = comptes[o];
        if (c[(de[0].Cle >> (8 * o)) & 0xFF] == n) continue;   // one value of that byte in every key
        uint32_t somme = 0;
        for (uint32_t& v : c) somme += std::exchange(v, somme);
        for (size_t i = 0; i < n; ++i) vers[c[(de[i].Cle >> (8 * o)) & 0xFF]++] = de[i];
        std::swap(de, vers);
    }
    if (de != APaires.data()) std::copy(de, de + n, APaires.data());
}

} // namespace

std::optional<uint64_t> TIndexComparaison_::TeteDeCle(uint32_t ANumero) const
{
    const TCleArticle* k = CleArticle(ANumero);
    if (!k) return std::nullopt;
    uint64_t t;
    std::memcpy(&t, k->Tete, sizeof t);   // zeros after a short key's end, as ComparerCles reads it
    return __builtin_bswap64(t);
}

void TIndexComparaison_::DeclarerCleEntiereTete(const TypeCleEntiereTete& ACle)
{
    if (!ParCles()) FCleTete = ACle;
}

void TIndexComparaison_::TrierDansLOrdre(std::vector<TArticleXi_*>& AArticles) const
{
    const auto comparer = [this](const TArticleXi_* A, const TArticleXi_* B) {
        return ComparerValeurs(A->Valeurs(), A->Numero, B->Valeurs(), B->Numero);
    };
    const int32_t nb = int32_t(AArticles.size());
    if (nb < 2) return;
    const bool surCles = FCleTete.Type == TypeCleEntiereTete::TType::Aucun;
    if (surCles && (!ParCles() || FDebutCles != 0)) {
        TMergeSort<TArticleXi_*>::Sort(AArticles.data(), nb, comparer);
        return;
    }
    // Each record read once for its integer, the integers sorted by their bytes, and two records
    // compared only where their integers are equal. ComparerValeurs orders every two articles
    // (numbers last): the order is the one of the records' comparison.
    // Kept keys likewise by their first eight bytes, which decide wherever they differ.
    std::vector<TPaireCle> paires(static_cast<size_t>(nb)), tampon;
    for (size_t i = 0; i < paires.size(); ++i) {
        uint64_t cle;
        if (!surCles) {
            cle = uint64_t(FCleTete.Lire(AArticles[i]->Valeurs())) ^ (uint64_t(1) << 63);
        } else if (const std::optional<uint64_t> t = TeteDeCle(AArticles[i]->Numero)) {
            cle = *t;
        } else {
            TMergeSort<TArticleXi_*>::Sort(AArticles.data(), nb, comparer);
            return;
        }
        paires[i] = {cle, AArticles[i]};
    }
    TrierParCles(paires, tampon);
    for (size_t i = 0; i < paires.size();) {
        size_t j = i + 1;
        while (j < paires.size() && paires[j].Cle == paires[i].Cle) ++j;
        for (size_t k = i; k < j; ++k) AArticles[k] = paires[k].Article;
        if (j - i > 1) TMergeSort<TArticleXi_*>::SortRange(AArticles.data(), nb, int32_t(i), int32_t(j), comparer);
        i = j;
    }
}

void TIndexComparaison_::Remplir()
{
    // Every indexed article sorted once and appended: no search of the tree.
    std::vector<TArticleXi_*> articles;
    articles.reserve(size_t(FTable->NbArticles()));
    const int32_t limite = FTable->LimiteNumeros();
    for (int32_t i = 1; i <= limite; ++i) {
        TArticleXi_* a = FTable->GetArticle(FTable->Base() + uint32_t(i), LectureXi::NilSiAbsent);
        if (a && ModeDe(a->Valeurs()) != TypeModeIndexation::modeNonIndexe) articles.push_back(a);
    }
    TrierDansLOrdre(articles);
    std::vector<uint32_t> numeros(articles.size());
    for (size_t i = 0; i < articles.size(); ++i) numeros[i] = articles[i]->Numero;
    FArbre.AppendSorted(numeros);
    if (GOptionsLibrairies.xi.verifindexes) VerifierOrdre();
}

void TIndexComparaison_::Reconstruire()
{
    FAReconstruire = false;
    FArbre.Clear();
    FEnAttente.Clear();
    FSuiteNb = 0;
    FNbFin = 0;
    FCacheNumero = 0;
    FIndiceNumero = 0;
    Remplir();
}

bool TIndexComparaison_::EstOrdreComplet(std::span<const uint32_t> ANumeros) const
{
    size_t indexes = size_t(FTable->NbArticles());
    if (!SansFiltre()) {
        indexes = 0;
        const int32_t limite = FTable->LimiteNumeros();
        for (int32_t i = 1; i <= limite; ++i) {
            const TArticleXi_* a = FTable->GetArticle(FTable->Base() + uint32_t(i), LectureXi::NilSiAbsent);
            if (a && ModeDe(a->Valeurs()) != TypeModeIndexation::modeNonIndexe) ++indexes;
        }
    }
    if (ANumeros.size() != indexes) return false;
    // strictly ascending in the index's order (numbers break ties): no number twice
    const void* precedent = nullptr;
    uint32_t numeroPrecedent = 0;
    for (const uint32_t n : ANumeros) {
        if (!FTable->ArticleExiste(n)) return false;
        const void* r = FTable->ValeursDe(n);
        if (ModeDe(r) == TypeModeIndexation::modeNonIndexe) return false;
        if (precedent && ComparerValeurs(precedent, numeroPrecedent, r, n) >= 0) return false;
        precedent = r;
        numeroPrecedent = n;
    }
    return true;
}

bool TIndexComparaison_::ReconstruireDansLOrdre(std::span<const uint32_t> ANumeros)
{
    if (!FAReconstruire) return false;
    if (!EstOrdreComplet(ANumeros)) {
        Reconstruire();
        return false;
    }
    FAReconstruire = false;
    FArbre.Clear();
    FEnAttente.Clear();
    FSuiteNb = 0;
    FNbFin = 0;
    FCacheNumero = 0;
    FIndiceNumero = 0;
    FArbre.AppendSorted(ANumeros);
    if (GOptionsLibrairies.xi.verifindexes) VerifierOrdre();
    return true;
}

void TIndexComparaison_::PlacerEnAttente()
{
    if (FNbFin > 0) PlacerFin();
    if (FAReconstruire) {
        Reconstruire();
        return;
    }
    const int32_t nb = NbEnAttente();
    if (nb == 0) return;
    const bool verifier = GOptionsLibrairies.xi.verifindexes;
    if (verifier) VerifierOrdre();
    if (nb == 1) {
        const uint32_t n = FSuiteNb ? FSuiteDebut : FEnAttente.FindNThElement(1);
        if (SansFiltre() || ModeDe(FTable->GetArticle(n, LectureXi::ExceptionSiAbsent)->Valeurs()) != TypeModeIndexation::modeNonIndexe)
            FArbre.Add(n);
    } else {
        std::vector<TArticleXi_*> articles;
        articles.reserve(size_t(nb));
        const bool filtre = !SansFiltre();
        const auto prendre = [&](uint32_t ANumero) {
            TArticleXi_* a = FTable->GetArticle(ANumero, LectureXi::ExceptionSiAbsent);
            if (!filtre || ModeDe(a->Valeurs()) != TypeModeIndexation::modeNonIndexe) articles.push_back(a);
        };
        for (LeafNodeRef r = FEnAttente.FindNThElementNodeRef(1); r.IsValid(); r.Next()) prendre(r.Value());
        for (uint32_t i = 0; i < FSuiteNb; ++i) prendre(FSuiteDebut + i);
        TrierDansLOrdre(articles);
        if (FArbre.GetCount() == 0) {
            // an empty tree takes them at its end at once
            std::vector<uint32_t> numeros(articles.size());
            for (size_t i = 0; i < articles.size(); ++i) numeros[i] = articles[i]->Numero;
            FArbre.AppendSorted(numeros);
            articles.clear();
        }
        // One merge of two sorted sequences rather than a search of the tree per article: each
        // article's place is sought from the previous one's along the leaves, so that the
        // comparisons follow the gaps between the places, not the size of the tree. Places
        // expected close together are approached by steps that double; far apart, a leaf at a
        // time by its last element; further than a few leaves, from the root.
        const int32_t ecart = FArbre.GetCount() / int32_t(std::max<size_t>(articles.size(), 1));
        const bool proches = ecart < 16;
        constexpr int32_t MaxFeuilles = 8;
        const bool parFeuilles = ecart <= MaxFeuilles / 2 * FArbre.Params().maxkeys;
        LeafNodeRef debut;   // every element before it is below the current article
        for (TArticleXi_* a : articles) {
            const auto avant = [&](uint32_t E) { return ComparerValeurs(FTable->ValeursDe(E), E, a->Valeurs(), a->Numero) < 0; };
            LeafNodeRef place;
            Node* f = parFeuilles ? debut.node : nullptr;
            for (int32_t i = debut.index, nbFeuilles = 0; f; f = f->pRight, i = 0) {
                const uint32_t* k = f->keys();
                const int32_t n = f->keysCount;
                int32_t bas = i, haut = n;   // the place in the leaf is in bas..haut (n: further on)
                if (proches) {
                    for (int32_t pas = 1; bas < n; pas *= 2) {
                        const int32_t q = std::min(bas + pas - 1, n - 1);
                        if (!avant(k[q])) {
                            haut = q;
                            break;
                        }
                        bas = q + 1;
                    }
                } else if (bas < n) {
                    if (avant(k[n - 1])) bas = n;
                    else haut = n - 1;
                }
                if (bas < n || !f->pRight) {
                    while (bas < haut) {
                        const int32_t milieu = bas + (haut - bas) / 2;
                        if (avant(k[milieu])) bas = milieu + 1;
                        else haut = milieu;
                    }
                    place = {f, bas, false};
                    break;
                }
                if (++nbFeuilles == MaxFeuilles) break;
            }
            if (!place.node) place = FArbre.Root()->FindRef([&](uint32_t E) { return avant(E) ? -1 : 1; });
            FArbre.InsertAtFound(place, a->Numero);
            // right after it: in its leaf, or in the new right half when the leaf was split
            Node* g = place.node;
            int32_t j = place.index;
            if (j >= g->keysCount && g->pRight) {
                j -= g->keysCount;
                g = g->pRight;
            }
            debut = {g, j + 1, false};
            if (j >= g->keysCount || g->keys()[j] != a->Numero) {
                debut = FArbre.FindElementRef(a->Numero);
                if (debut.found) ++debut.index;
                else debut = {};
            }
        }
    }
    FEnAttente.Clear();
    FSuiteNb = 0;
    if (verifier) VerifierOrdre();
}

void TIndexComparaison_::AjouterEnAttente(uint32_t ANumero)
{
    VerserSuite();
    if (!FEnAttente.EnTransaction()) {
        const Node* f = FEnAttente.Root()->RightmostLeaf();
        if (f->keysCount == 0 || f->keys()[f->keysCount - 1] < ANumero) {
            FSuiteDebut = ANumero;
            FSuiteNb = 1;
            return;
        }
    }
    AjouterNumero(FEnAttente, ANumero);
}

void TIndexComparaison_::VerserSuite()
{
    // one number at a time: the run keeps what an exception leaves out
    for (; FSuiteNb > 0; --FSuiteNb, ++FSuiteDebut) AjouterNumero(FEnAttente, FSuiteDebut);
}

LeafNodeRef TIndexComparaison_::RechercheUniciteParCles(const void* ACle, uint32_t ANumero, TypeModeIndexation AMode,
                                                        bool& AConflit, const TCleTri& ACleTri)
{
    const auto egaux = [&](uint32_t E) { return OrdreDesEgaux(E, ANumero, AMode, AConflit); };
    // Keys only, read in place at every step: a key is made (out of line) only when its
    // article's is out of date.
    const size_t base = size_t(FTable->Base()) + 1;
    const uint32_t generation = FGenerationCles;
    const auto comparer = [this, base, generation, ACle, &ACleTri](uint32_t E) __attribute__((always_inline)) -> int32_t {
        const TCleArticle* k = FCles.Trouver(E - base);
        if (!k || k->Generation != generation) [[unlikely]]
            k = CleArticle(E);
        return k ? ComparerCles(*k, ACleTri) : Comparer(FTable->ValeursDe(E), ACle, 0);
    };
    // in the tree's search, in its loop; in the leaf's (few calls each), out of line
    const auto comparerHorsLigne = [&](uint32_t E) __attribute__((noinline)) -> int32_t { return comparer(E); };
    const auto chercheurCles = [&](uint32_t E) -> int32_t {
        if (const int32_t c = comparer(E)) return c;
        return egaux(E);
    };
    // Keys read or created near the previous creation's are sought from its place in the
    // leaf it went to, by steps that double: once a key below and a key above the sought
    // one are found in that leaf, an equal key could only lie between them, and the search
    // between them ends where the search of the tree would. Any equal key met, or no bound
    // in the leaf: the tree is searched.
    // Keys coming in no order rarely fall in that leaf: after a few misses in a row it is
    // tried once in sixteen searches, and a hit tries it every time again.
    const bool essayer = EssayerApresRates(FRatesFeuille);
    // the leaf of the previous creation's place is live while the tree is unchanged since
    // (but for that creation): no walk up to the root then
    if (Node* f = FIndiceRef.node; essayer && ((FIndiceNbModifs == FArbre.NbModifs() && f->keysCount >= 2) || FeuilleVivante(f, FArbre))) {
        const uint32_t* k = f->keys();
        const int32_t n = f->keysCount;
        int32_t bas = std::clamp(FIndiceRef.index, 0, n - 1);   // a key below, then
        int32_t haut = bas;                                     // a key above
        const int32_t c = comparerHorsLigne(k[bas]);
        int32_t d = 0;
        // Keys created in order go right after the previous one: tried first. Beyond the
        // leaf's last or first key: no bound here, one comparison spent.
        if (c < 0 && bas < n - 1 && (d = comparerHorsLigne(k[bas + 1])) >= 0) haut = bas + 1;
        else if (c < 0 && bas < n - 2 && (d = comparerHorsLigne(k[n - 1])) < 0) haut = n;
        else if (c > 0 && bas > 0 && (d = comparerHorsLigne(k[0])) > 0) bas = -1;
        else if (c < 0) {
            if (bas < n - 1) ++bas;   // below k[bas + 1] too
            for (int32_t pas = 1;; pas *= 2) {
                haut = std::min(bas + pas, n);
                if (haut == n || (d = comparerHorsLigne(k[haut])) >= 0) break;
                bas = haut;
            }
        } else if (c > 0) {
            for (int32_t pas = 1;; pas *= 2) {
                bas = std::max(haut - pas, -1);
                if (bas < 0 || (d = comparerHorsLigne(k[bas])) <= 0) break;
                haut = bas;
            }
        }
        if (c != 0 && d != 0 && bas >= 0 && haut < n) {
            // the place is in bas + 1 .. haut
            int32_t g = bas + 1;
            for (int32_t h = haut; g < h;) {
                const int32_t m = g + (h - g) / 2;
                if (chercheurCles(k[m]) < 0) g = m + 1;
                else h = m;
            }
            FRatesFeuille = 0;
            return {f, g, false};
        }
    }
    // Articles read or created in key order go after the last one: one comparison, spared as
    // the leaf's above when keys come in no order.
    if (EssayerApresRates(FRatesFin)) {
        const LeafNodeRef fin = FArbre.Root()->FindLastRefForInsert();
        if (fin.index > 0 && comparerHorsLigne(fin.node->keys()[fin.index - 1]) < 0) {
            FRatesFin = 0;
            return fin;
        }
    }
    return FArbre.Root()->FindRef(chercheurCles);
}

LeafNodeRef TIndexComparaison_::RechercheUnicite(const void* ACle, uint32_t ANumero, TypeModeIndexation AMode, bool& AConflit,
                                                 const TCleTri* ACleTri)
{
    AConflit = false;
    // keys alone: out of line, so that the other searches need not its frame
    if (ACleTri && FDebutCles == 0) return RechercheUniciteParCles(ACle, ANumero, AMode, AConflit, *ACleTri);
    // the previous creation's leaf when it is the last one and the tree unchanged since
    LeafNodeRef fin;
    if (Node* f = FIndiceRef.node; FIndiceNbModifs == FArbre.NbModifs() && !f->pRight) fin = {f, f->keysCount, false};
    else fin = FArbre.Root()->FindLastRefForInsert();
    const bool cardinale = !ACleTri && FOffsetCleCardinale >= 0;
    if (cardinale && fin.index > 0) {
        // identifiers created in ascending order: two values compared in place
        uint32_t v;
        std::memcpy(&v, static_cast<const char*>(ACle) + FOffsetCleCardinale, sizeof v);
        if (CleCardinale(fin.node->keys()[fin.index - 1], FOffsetCleCardinale) < v) return fin;
    }
    // the comparisons of records out of line, so that the identifiers above need not their frame
    return [&]() __attribute__((noinline)) {
        if (!cardinale && fin.index > 0 && ComparerA(fin.node->keys()[fin.index - 1], ACle, 0, ACleTri) < 0) return fin;
        const auto chercheur = [&](uint32_t E) -> int32_t {
            if (const int32_t c = ComparerA(E, ACle, 0, ACleTri)) return c;
            return OrdreDesEgaux(E, ANumero, AMode, AConflit);
        };
        return FArbre.Root()->FindRef(chercheur);
    }();
}

LeafNodeRef TIndexComparaison_::Borne(const void* ACle, int32_t ANiveau, bool AApres, const TCleTri* ACleTri)
{
    const auto chercheur = [&](uint32_t E) -> int32_t {
        const int32_t c = ComparerA(E, ACle, ANiveau, ACleTri);
        return AApres ? (c <= 0 ? -1 : 1) : (c < 0 ? -1 : 1);
    };
    LeafNodeRef r = FArbre.Root()->FindRef(chercheur);
    r.NextRealRef();
    return r;
}

void TListeTrieeParNumeros::InsererAPosition(int32_t APosition, uint32_t ANumero)
{
    if (APosition < 1 || APosition > GetCount() + 1) Conteneurs::LeverPositionHorsCollection(APosition, GetCount());
    InsertAt(Root()->FindNThRefForInsert(APosition, APosition > GetCount()), ANumero);
}

void TIndexComparaison_::InsererAPosition(int32_t APosition, uint32_t ANumero)
{
    FArbre.InsererAPosition(APosition, ANumero);
}

void TIndexComparaison_::VerifierOrdre()
{
    if (FArbre.GetCount() < 2) return;
    const TArray<uint32_t> n = FArbre.GetItems();
    for (int32_t i = 1; i < n.Length(); ++i) {
        const uint32_t a = n[i - 1], c = n[i];
        const void* ra = FTable->ValeursDe(a);
        const void* rc = FTable->ValeursDe(c);
        const int32_t r = Comparer(ra, rc, 0);
        if (r > 0) throw Exception(LoadResString(SErreurTri));
        if (r < 0) continue;
        const TypeModeIndexation ma = ModeDe(ra), mc = ModeDe(rc);
        if (ma > mc) throw Exception(LoadResString(SErreurTriModeIndexation));
        if (ma == mc && ma == TypeModeIndexation::modeUnique) throw Exception(LoadResString(SErreurTriDoublon));
        if (ma == mc && ma == TypeModeIndexation::modeNonUnique && a >= c) throw Exception(LoadResString(SErreurTriNumeros));
    }
}

// --- Hook -----------------------------------------------------------------------------------

inline bool TIndexComparaison_::SuitFin(const void* ARecord, const TCleTri* ACle) const
{
    const uint32_t dernier = FFin[FNbFin - 1];
    if (ACle && FDebutCles == 0) {
        // the last one's key, made at its creation, is current unless something forgot it since
        const TCleArticle* k = FCles.Trouver(size_t(dernier - FTable->Base() - 1));
        if (k && k->Generation == FGenerationCles) return ComparerCles(*k, *ACle) < 0;
    } else if (!ACle && FOffsetCleCardinale >= 0) {
        // the last one's value, kept at its creation (a change of it puts them in the tree)
        uint32_t v;
        std::memcpy(&v, static_cast<const char*>(ARecord) + FOffsetCleCardinale, sizeof v);
        FFinCardinalCandidat = v;
        return FFinCardinal < v;
    }
    return ComparerA(dernier, ARecord, 0, ACle) < 0;
}

bool TIndexComparaison_::AvantCreationSelonMode(uint32_t ANumero, const void* ANouvellesValeurs)
{
    FMode = ModeSansAppel(FModeIndex, ANouvellesValeurs);
    FFinNumero = 0;
    if (FMode != TypeModeIndexation::modeUnique) return true;
    // into an empty tree, or after the articles kept aside so: see FFin (not while every
    // write checks the order); kept aside, nothing else waits and no level is open
    const bool fin = FNbFin > 0 || (EstUnique() && !GOptionsLibrairies.xi.verifindexes && !FAReconstruire && FEnAttente.GetCount() == 0 &&
                                    FSuiteNb == 0 && !FArbre.EnTransaction() && FArbre.GetCount() == 0);
    if (!fin && (FAReconstruire || NbEnAttente() > 0)) PlacerEnAttente();
    // Made in the number's slot, where the article will keep it; not current until the
    // article exists (a refused creation leaves nothing valid, the next one writes it again).
    // The searches make other slots, never this one, and pages stay in place.
    TCleTri* cle = nullptr;
    if (ParCles()) {
        TCleArticle& c = FCles.Obtenir(size_t(ANumero - FTable->Base() - 1));
        c.Generation = 0;
        if (CleDeRecord(ANouvellesValeurs, c)) cle = &c;
    }
    if (fin) {
        // above the last one kept aside: above every article, so no conflict
        if (FNbFin == 0 && FOffsetCleCardinale >= 0)
            std::memcpy(&FFinCardinalCandidat, static_cast<const char*>(ANouvellesValeurs) + FOffsetCleCardinale, sizeof FFinCardinalCandidat);
        if ((cle || !ParCles()) && (FNbFin == 0 || SuitFin(ANouvellesValeurs, cle))) {
            if (cle) {
                FNumeroCleCreation = ANumero;
                FCleCreation = cle;
            }
            FFinNumero = ANumero;
            FIndiceNumero = 0;
            return true;
        }
        // elsewhere: those kept aside go in the tree, which is searched
        if (FNbFin > 0) PlacerFin();
    }
    bool conflit = false;
    // keys alone: straight to their search
    const LeafNodeRef ref = cle && FDebutCles == 0 ? RechercheUniciteParCles(ANouvellesValeurs, ANumero, FMode, conflit, *cle)
                                                   : RechercheUnicite(ANouvellesValeurs, ANumero, FMode, conflit, cle);
    if (conflit) return false;
    if (cle) {
        FNumeroCleCreation = ANumero;
        FCleCreation = cle;
    }
    // field by field: a copy of the whole would read back halves of the returned place just
    // stored, a load the processor cannot forward
    FIndiceRef.node = ref.node;
    FIndiceRef.index = ref.index;
    FIndiceRef.found = ref.found;
    FIndiceNumero = ANumero;
    FIndiceNbModifs = FArbre.NbModifs();
    return true;
}

inline void TIndexComparaison_::PlacerUnique(uint32_t ANumero, bool ALaPlaceTrouvee)
{
    if (ALaPlaceTrouvee) {
        FArbre.InsertAtFound(FIndiceRef, ANumero);
        // its leaf stays a live leaf of the tree (a split moves keys to a new right one)
        FIndiceNbModifs = FArbre.NbModifs();
    } else {
        FArbre.Add(ANumero);
    }
    FIndiceNumero = 0;
    if (GOptionsLibrairies.xi.verifindexes) VerifierOrdre();
}

void TIndexComparaison_::PlacerFin()
{
    const size_t nombre = FNbFin;
    FNbFin = 0;
    try {
        FArbre.AppendSorted(std::span<const uint32_t>(FFin.data(), nombre));
    } catch (...) {
        // part of them may be in: the order is made again from the table at its next use
        FAReconstruire = true;
        throw;
    }
    // a read's room, not kept past it
    std::vector<uint32_t>().swap(FFin);
    FIndiceNumero = 0;
    if (GOptionsLibrairies.xi.verifindexes) VerifierOrdre();
}

void TIndexComparaison_::ApresCreationHorsSuite(uint32_t ANumero)
{
    if (FFinNumero == ANumero && ANumero != 0) {
        FFinNumero = 0;
        if (FNumeroCleCreation == ANumero) {
            FCleCreation->Generation = FGenerationCles;
            FNumeroCleCreation = 0;
            NoterCleDuNiveau(ANumero);
        }
        if (!FArbre.EnTransaction()) {
            FFinCardinal = FFinCardinalCandidat;
            // its room grown by halves at once, a read's worth in a few steps
            if (FNbFin == FFin.size()) FFin.resize(std::max<size_t>(1024, FFin.size() + FFin.size() / 2));
            FFin[FNbFin++] = ANumero;
            return;
        }
        // a level began between the two hooks of the creation: put in the tree as any other
        PlacerUnique(ANumero, false);
        return;
    }
    // a unique-mode article at the place its search found, the tree unchanged since, its key
    // (if any) made by that search: without the frame of the rest either
    if (FMode == TypeModeIndexation::modeUnique && ANumero == FIndiceNumero && FIndiceNbModifs == FArbre.NbModifs() &&
        (FNumeroCleCreation == ANumero || !ParCles())) {
        if (FNumeroCleCreation == ANumero) {
            FCleCreation->Generation = FGenerationCles;
            FNumeroCleCreation = 0;
            NoterCleDuNiveau(ANumero);
        }
        PlacerUnique(ANumero, true);
        return;
    }
    [this, ANumero]() __attribute__((noinline)) {
        if (ParCles()) {
            // the new record holds the values whose key was made before
            if (FNumeroCleCreation == ANumero) {
                FCleCreation->Generation = FGenerationCles;
            } else {
                OublierCle(ANumero);
            }
            FNumeroCleCreation = 0;
            NoterCleDuNiveau(ANumero);
        }
        switch (FMode) {
        case TypeModeIndexation::modeUnique:
            PlacerUnique(ANumero, ANumero == FIndiceNumero && FIndiceNbModifs == FArbre.NbModifs());
            break;
        case TypeModeIndexation::modeNonUnique:
            if (FAReconstruire) break;
            if (FSuiteNb > 0 && ANumero - FSuiteDebut == FSuiteNb) ++FSuiteNb;
            else AjouterEnAttente(ANumero);
            break;
        default: break;
        }
    }();
}

bool TIndexComparaison_::AvantModification(uint32_t ANumero, const void* AAnciennesValeurs, const void* ANouvellesValeurs)
{
    FEtatModif = 0;
    if (FNbFin > 0) PlacerFin();
    VerserSuite();
    // A transaction keeps the index exact: its level saves the tree as it stands. A unique index checks
    // the new values against its tree: one left half placed by a failed placing is made again first.
    if (FAReconstruire && (EstUnique() || FTable->EnTransaction())) Reconstruire();
    FMode = ModeDe(ANouvellesValeurs);
    const TypeModeIndexation d = ModeDe(AAnciennesValeurs);
    // most writes leave the compared fields as they were: told so, a text's collation is spared
    if (FMode == d && (FMode == TypeModeIndexation::modeNonIndexe ||
                       (FComparateur && TCustomXi::ChampsInchanges(FComparateur->Comparateurs(), AAnciennesValeurs, ANouvellesValeurs)) ||
                       Comparer(AAnciennesValeurs, ANouvellesValeurs, 0) == 0))
        return true;
    // A unique index must refuse a duplicate now; the others may wait for the rebuild.
    if (!EstUnique() && (FAReconstruire || FTable->ModificationsEnMasse())) {
        FAReconstruire = true;
        return true;
    }
    int32_t etat = 3;
    if (d == TypeModeIndexation::modeNonIndexe) etat = 2;
    // An article is in the tree or waiting, never both: a remembered leaf spares the search.
    else if (d == TypeModeIndexation::modeNonUnique && !FArbre.IsRemembered(ANumero) && FEnAttente.Contains(ANumero)) etat = 1;
    FAnciennePosition = 0;
    FAncienParFeuille = false;
    if (etat == 3) {
        // Through its remembered leaf the article is taken out after the change without a rank
        // (its record then holds the new values: it could not be searched for).
        FAncienParFeuille = FArbre.IsRemembered(ANumero);
        if (!FAncienParFeuille) {
            const LeafNodeRef ref = FArbre.FindElementRef(ANumero);
            FAnciennePosition = ref.found ? ref.GetOrder(FArbre.GetCount()) : 0;
            if (!FAnciennePosition) etat = 2;   // not in the tree after all: nothing to take out
        }
    }
    if (FMode == TypeModeIndexation::modeUnique) {
        TCleTri cle;
        const bool parCle = PreparerCle(ANouvellesValeurs, cle);
        bool conflit;
        const LeafNodeRef ref = RechercheUnicite(ANouvellesValeurs, ANumero, FMode, conflit, parCle ? &cle : nullptr);
        if (conflit) return false;
        FNouvellePosition = Rang(ref, FArbre.GetCount());
        // the old place is before the new one when the old record sorts before the new one
        // (equal keys in the same mode returned above)
        if (FAncienParFeuille) {
            const int32_t c = Comparer(AAnciennesValeurs, ANouvellesValeurs, 0);
            FAncienAvant = c < 0 || (c == 0 && int32_t(d) < int32_t(FMode));
        }
    }
    FEtatModif = etat;
    return true;
}

void TIndexComparaison_::ApresModification(uint32_t ANumero)
{
    // the record changed: its key is made again when next compared
    if (ParCles()) {
        OublierCle(ANumero);
        NoterCleDuNiveau(ANumero);
    }
    const bool unique = FMode == TypeModeIndexation::modeUnique;
    switch (FEtatModif) {
    case 0: return;
    case 1:
        if (FMode == TypeModeIndexation::modeNonUnique) return;
        FEnAttente.Remove(ANumero);
        break;
    case 3:
        if (FAncienParFeuille && FArbre.RemoveRemembered(ANumero)) {
            if (unique && FAncienAvant) --FNouvellePosition;
        } else {
            FArbre.RemoveAt(FArbre.FindNThElementNodeRef(FAnciennePosition));
            if (unique && FAnciennePosition < FNouvellePosition) --FNouvellePosition;
        }
        break;
    default: break;
    }
    FEtatModif = 0;
    if (unique) {
        InsererAPosition(FNouvellePosition, ANumero);
        if (GOptionsLibrairies.xi.verifindexes) VerifierOrdre();
    } else if (FMode == TypeModeIndexation::modeNonUnique) {
        AjouterEnAttente(ANumero);
    }
}

bool TIndexComparaison_::LitChamp(const TInfoChamp* AChamp) const
{
    if (!FComparateur) return true;
    const auto chevauche = [AChamp](int32_t AOffset, int32_t ATaille) {
        return AOffset < AChamp->FOffset + AChamp->FSize && AChamp->FOffset < AOffset + ATaille;
    };
    for (const TInfoChamp* c : FChamps)
        if (chevauche(c->FOffset, c->FSize)) return true;
    if (SansFiltre()) return false;
    const auto* f = dynamic_cast<const TFiltreChampBool*>(FFiltre.get());
    return !f || chevauche(f->Offset(), int32_t(sizeof(bool)));
}

void TIndexComparaison_::ApresModificationsChamp(const TInfoChamp* AChamp, std::span<const uint32_t> ANumeros)
{
    if (ANumeros.empty() || !LitChamp(AChamp)) return;
    // as AvantModification does it for a change in bulk: the order is rebuilt at its next use
    FNbFin = 0;
    VerserSuite();
    FAReconstruire = true;
    if (ParCles())
        for (const uint32_t n : ANumeros) {
            OublierCle(n);
            NoterCleDuNiveau(n);
        }
}

void TIndexComparaison_::Suppression(std::span<const uint32_t> ANumeros)
{
    if (FNbFin > 0) PlacerFin();
    if (!FAReconstruire) {
        VerserSuite();
        if (FEnAttente.GetCount() == 0) {
            FArbre.RemoveList(ANumeros);
        } else {
            for (uint32_t n : ANumeros)
                if (!FEnAttente.Remove(n)) FArbre.Remove(n);
        }
    }
    if (ParCles())
        for (uint32_t n : ANumeros) OublierCle(n);
}

void TIndexComparaison_::Vider()
{
    OublierCles();
    FCles.Vider();
    FNumeroCleCreation = 0;   // its slot is gone
    FAReconstruire = false;
    FArbre.Clear();
    FEnAttente.Clear();
    FSuiteNb = 0;
    FNbFin = 0;
    FFinNumero = 0;
}

TObject* TIndexComparaison_::Cloner()
{
    if (FNbFin > 0) PlacerFin();
    if (FAReconstruire) Reconstruire();
    VerserSuite();
    FArbre.InitTrans();
    FEnAttente.InitTrans();
    if (ParCles()) FClesDesNiveaux.emplace_back();
    return nullptr;
}

void TIndexComparaison_::Rollback(TObject*)
{
    // The records went back: the keys the level may have made from its own values are made
    // again; the others still match their records.
    if (ParCles() && !FClesDesNiveaux.empty()) {
        for (uint32_t n : FClesDesNiveaux.back()) OublierCle(n);
        FClesDesNiveaux.pop_back();
    } else if (ParCles()) {
        OublierCles();   // a level it did not see start: every key
    }
    FEnAttente.Rollback();
    FArbre.Rollback();
}

void TIndexComparaison_::Commit(TObject*)
{
    FArbre.Commit();
    FEnAttente.Commit();
    // the enclosing level's rollback undoes these changes too
    if (FClesDesNiveaux.size() > 1) {
        std::vector<uint32_t> numeros = std::move(FClesDesNiveaux.back());
        FClesDesNiveaux.pop_back();
        FClesDesNiveaux.back().insert(FClesDesNiveaux.back().end(), numeros.begin(), numeros.end());
    } else {
        FClesDesNiveaux.clear();
    }
}

bool TIndexComparaison_::DedoublonnerCle(void* ARecord)
{
    const TInfoChamp* champ = nullptr;
    for (const TInfoChamp* c : FChamps)
        if (c && c->FTypeKind == TTypeKind::tkUString) {
            champ = c;
            break;
        }
    if (!champ) return false;
    QString& texte = *reinterpret_cast<QString*>(static_cast<char*>(ARecord) + champ->FOffset);
    for (int32_t essai = 0; essai < 5; ++essai) {
        NomDuplique(texte);
        if (Chercher(ARecord, 0) == 0) return true;
    }
    return false;
}

// --- Reading --------------------------------------------------------------------------------

void TIndexComparaison_::Premier(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero)
{
    PlacerEnAttente();
    APosition = 1;
    ANbModifs = FArbre.NbModifs();
    if (FArbre.GetCount() == 0) {
        ARef = {};
        ANumero = 0;
        return;
    }
    ARef = FArbre.FindNThElementNodeRef(1);
    ANumero = ARef.Value();
}

void TIndexComparaison_::Suivant(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero)
{
    PlacerEnAttente();
    const int32_t ancienne = APosition;
    ++APosition;
    if (ANbModifs != FArbre.NbModifs()) {
        ANbModifs = FArbre.NbModifs();
        const int32_t p = ANumero ? PositionDeNumero(ANumero) : 0;
        if (p != ancienne) {
            if (p == 0 || p < ancienne) {
                ANumero = 0;
                return;
            }
            // Moved further on: resume right after its new place.
            APosition = p + 1;
        }
        ARef = FArbre.FindNThElementNodeRef(APosition - 1);
    }
    if (APosition > FArbre.GetCount() || !ARef.node) {
        ANumero = 0;
        return;
    }
    ARef.Next();
    ANumero = ARef.Value();
}

uint32_t TIndexComparaison_::NumeroAPosition(int32_t APosition)
{
    PlacerEnAttente();
    if (APosition <= 0 || APosition > FArbre.GetCount()) return 0;
    TDernierePosition& d = FDernierePosition;
    if (d.NbModifs == FArbre.NbModifs() && d.Place.node) {
        if (APosition == d.Position) return d.Place.Value();
        if (APosition == d.Position + 1 && d.Place.Next()) {
            d.Position = APosition;
            return d.Place.Value();
        }
    }
    d.Place = FArbre.FindNThElementNodeRef(APosition);
    d.Position = APosition;
    d.NbModifs = FArbre.NbModifs();
    return d.Place.Value();
}

int32_t TIndexComparaison_::PositionDeNumero(uint32_t ANumero)
{
    PlacerEnAttente();
    if (FCacheNumero && FCacheNbModifs == FArbre.NbModifs()) {
        if (ANumero == FCacheNumero) return FCachePosition;
        LeafNodeRef r = FCacheRef;
        if (r.Next() && r.Value() == ANumero) {
            FCacheRef = r;
            FCacheNumero = ANumero;
            return ++FCachePosition;
        }
    }
    if (FTable->ArticleExiste(ANumero)) {
        const LeafNodeRef ref = FArbre.FindNodeRef(ANumero);
        if (ref.found) {
            FCachePosition = ref.GetOrder(FArbre.GetCount());
            FCacheRef = ref;
            FCacheNumero = ANumero;
            FCacheNbModifs = FArbre.NbModifs();
            return FCachePosition;
        }
    }
    FCacheNumero = 0;
    return 0;
}

TArray<uint32_t> TIndexComparaison_::TousLesNumeros()
{
    PlacerEnAttente();
    return FArbre.GetItems();
}

int32_t TIndexComparaison_::Nombre()
{
    PlacerEnAttente();
    return FArbre.GetCount();
}

bool TIndexComparaison_::ChercherPremier(const void* ACle, int32_t ANiveau, LeafNodeRef& ARef)
{
    TCleTri cle;
    return ChercherPremier(ACle, ANiveau, PreparerCle(ACle, cle) ? &cle : nullptr, ARef);
}

bool TIndexComparaison_::ChercherPremier(const void* ACle, int32_t ANiveau, const TCleTri* ACleTri, LeafNodeRef& ARef)
{
    PlacerEnAttente();
    ARef = Borne(ACle, ANiveau, false, ACleTri);
    return ARef.IsValid() && ComparerA(ARef.Value(), ACle, ANiveau, ACleTri) == 0;
}

int32_t TIndexComparaison_::CompterEgaux(const void* ACle, int32_t ANiveau, LeafNodeRef& ARef)
{
    TCleTri cle;
    const TCleTri* k = PreparerCle(ACle, cle) ? &cle : nullptr;
    if (!ChercherPremier(ACle, ANiveau, k, ARef)) return 0;
    const LeafNodeRef fin = Borne(ACle, ANiveau, true, k);
    const int32_t taille = FArbre.GetCount();
    return Rang(fin, taille) - Rang(ARef, taille);
}

TArray<uint32_t> TIndexComparaison_::GetNumeros(const void* ACle, int32_t ANiveau)
{
    LeafNodeRef r;
    const int32_t n = CompterEgaux(ACle, ANiveau, r);
    TArray<uint32_t> res(n);
    for (int32_t i = 0; i < n; ++i, r.Next()) res[i] = r.Value();
    return res;
}

std::vector<TArticleXi_*> TIndexComparaison_::GetArticles(const void* ACle, int32_t ANiveau)
{
    std::vector<TArticleXi_*> res;
    for (uint32_t n : GetNumeros(ACle, ANiveau)) res.push_back(FTable->GetArticle(n, LectureXi::NilSiAbsent));
    return res;
}

int32_t TIndexComparaison_::Compter(const void* ACle, int32_t ANiveau)
{
    LeafNodeRef r;
    return CompterEgaux(ACle, ANiveau, r);
}

uint32_t TIndexComparaison_::Chercher(const void* ACle, int32_t ANiveau)
{
    LeafNodeRef r;
    return ChercherPremier(ACle, ANiveau, r) ? r.Value() : 0;
}

namespace {

// Per index (a few at once: a read converts the idents of several tables in turn), the
// difference between the number and the identifier last found. Read from a server's stream, a
// table's articles come in the order of their identifiers: the next one is most often at the
// same difference. A hint only: the article it names is checked each time.
struct TDecalageIdent
{
    const void* Index = nullptr;
    uint32_t Decalage = 0;
};
thread_local std::array<TDecalageIdent, 8> GDecalagesIdents{};

TDecalageIdent& DecalageIdent(const void* AIndex)
{
    return GDecalagesIdents[(reinterpret_cast<uintptr_t>(AIndex) >> 6) % GDecalagesIdents.size()];
}

} // namespace

uint32_t TIndexComparaison_::ChercherCardinal(uint32_t ACle)
{
    if (FAReconstruire || NbEnAttente() > 0) PlacerEnAttente();
    // A unique index looked up often with the tree unchanged: by the key itself, from a table made
    // then (the article being placed is not in the tree, nor in that table). A key below the
    // table's first wraps beyond its end.
    if (FDirecte.NbModifs == FArbre.NbModifs()) {
        const uint32_t i = ACle - FDirecte.Min;
        return i < FDirecte.Numeros.size() ? FDirecte.Numeros[i] : 0;
    }
    const int32_t offset = FOffsetCleCardinale;
    // A unique index of every article holds the article of that key, if any: the one at the last
    // difference when it has that key (but not while it is being placed).
    const bool unique = FModeIndex.Proc == &TAuxDeclIndex::DeclIndexUnique;
    if (unique) {
        const int64_t modifs = FArbre.NbModifs();
        if (FDirecte.Vu != modifs) {
            FDirecte.Vu = modifs;
            FDirecte.Recherches = 0;
        }
        if (++FDirecte.Recherches == std::max<uint32_t>(64, uint32_t(FArbre.GetCount()) / 8) && FaireTableDirecte(offset)) {
            const uint32_t i = ACle - FDirecte.Min;
            return i < FDirecte.Numeros.size() ? FDirecte.Numeros[i] : 0;
        }
        const TDecalageIdent& d = DecalageIdent(this);
        if (const uint32_t n = ACle + d.Decalage; d.Index == this && n != FIndiceNumero && FTable->ArticleExiste(n) && CleCardinale(n, offset) == ACle) {
            // the next key looked up is most often the next one (a stream's references, a replay):
            // its article is brought from memory while the caller goes on, instead of when asked
            if (const TArticleXi_* suivant = FTable->GetArticle(n + 1, LectureXi::NilSiAbsent))
                __builtin_prefetch(static_cast<const char*>(suivant->Valeurs()) + offset);
            return n;
        }
    }
    // A replay looks keys up in rising order: the last one found, then the one after it, are
    // tried first (the first of a key follows an element of a lower key).
    if (FCacheCleNbModifs == FArbre.NbModifs() && FCacheCleRef.IsValid()) {
        LeafNodeRef r = FCacheCleRef;
        if (CleCardinale(r.Value(), offset) == ACle) return r.Value();
        if (CleCardinale(r.Value(), offset) < ACle && r.Next() && CleCardinale(r.Value(), offset) == ACle) {
            FCacheCleRef = r;
            return r.Value();
        }
    }
    LeafNodeRef r = FArbre.Root()->FindRef([&](uint32_t E) -> int32_t { return CleCardinale(E, offset) < ACle ? -1 : 1; });
    r.NextRealRef();
    if (!r.IsValid() || CleCardinale(r.Value(), offset) != ACle) return 0;
    FCacheCleRef = r;
    FCacheCleNbModifs = FArbre.NbModifs();
    if (unique) DecalageIdent(this) = {this, r.Value() - ACle};
    return r.Value();
}

bool TIndexComparaison_::FaireTableDirecte(int32_t AOffset)
{
    FDirecte.NbModifs = -1;
    const int32_t n = FArbre.GetCount();
    if (n == 0) return false;
    // a unique index's keys rise along the tree
    const uint32_t min = CleCardinale(FArbre.FindNThElement(1), AOffset);
    const uint32_t max = CleCardinale(FArbre.FindNThElement(n), AOffset);
    const uint64_t etendue = uint64_t(max) - min + 1;
    // keys too sparse would cost more room than the searches they spare
    if (max < min || etendue > 4 * uint64_t(n) + 64) {
        FDirecte.Numeros = {};
        return false;
    }
    FDirecte.Numeros.assign(size_t(etendue), 0);
    for (LeafNodeRef r = FArbre.FindNThElementNodeRef(1); r.IsValid(); r.Next()) {
        const uint32_t i = CleCardinale(r.Value(), AOffset) - min;
        if (i >= etendue) {
            FDirecte.Numeros = {};
            return false;
        }
        FDirecte.Numeros[i] = r.Value();
    }
    FDirecte.Min = min;
    FDirecte.NbModifs = FArbre.NbModifs();
    return true;
}

namespace {

// Sorts the articles kept and writes out their numbers, each once when asked.
template <typename C>
TArray<uint32_t> TrierArticles(std::vector<TArticleXi_*>& AArticles, C&& AComparer, bool ASansDoublons)
{
    if (AArticles.size() > 1) TMergeSort<TArticleXi_*>::Sort(AArticles.data(), int32_t(AArticles.size()), AComparer);
    TArray<uint32_t> r(int32_t(AArticles.size()));
    int32_t j = 0;
    for (const TArticleXi_* a : AArticles) {
        if (ASansDoublons && j > 0 && r[j - 1] == a->Numero) continue;
        r[j++] = a->Numero;
    }
    if (j < r.Length()) r.SetLength(j);
    return r;
}

} // namespace

TArray<uint32_t> TIndexComparaison_::TrierNumeros(std::span<const uint32_t> ANumeros, bool ASansDoublons)
{
    std::vector<TArticleXi_*> articles;
    articles.reserve(ANumeros.size());
    for (uint32_t n : ANumeros) {
        TArticleXi_* a = FTable->GetArticle(n, LectureXi::NilSiAbsent);
        if (a && ModeDe(a->Valeurs()) != TypeModeIndexation::modeNonIndexe) articles.push_back(a);
    }
    return TrierArticles(articles, [this](TArticleXi_* A, TArticleXi_* B) { return ComparerValeurs(A->Valeurs(), A->Numero, B->Valeurs(), B->Numero); },
                         ASansDoublons);
}

TArray<uint32_t> TrierNumerosXi(TCustomXi* ATable, std::span<const uint32_t> ANumeros, const TComparateurContenu_& AComparaison,
                                const TFiltreNumeroXi& AFiltre, bool ASansDoublons)
{
    std::vector<TArticleXi_*> articles;
    articles.reserve(ANumeros.size());
    for (uint32_t n : ANumeros) {
        TArticleXi_* a = ATable->GetArticle(n, LectureXi::NilSiAbsent);
        if (a && (!AFiltre || AFiltre(n, a->Valeurs()))) articles.push_back(a);
    }
    return TrierArticles(
        articles,
        [&AComparaison](TArticleXi_* A, TArticleXi_* B) {
            if (const int32_t c = AComparaison(A->Valeurs(), B->Valeurs(), 0)) return c;
            return A->Numero < B->Numero ? -1 : (A->Numero > B->Numero ? 1 : 0);
        },
        ASansDoublons);
}

QString TIndexComparaisonInterne_::ToString() const
{
    return LoadResString(SIndexReferencement) + TIndexXi::ToString();
}

// --- Walks ----------------------------------------------------------------------------------

void TParcoursIndexXi::Init(TIndexXi* AIndex)
{
    FIndex = AIndex;
    FTable = AIndex->Table();
    AIndex->Premier(FPosition, FRef, FNbModifs, FNumero);
    FEtat = 0;
}

bool TParcoursIndexXi::InitSurCle(TIndexComparaison_* AIndex, const void* ACle, int32_t ANiveau)
{
    FIndex = AIndex;
    FTable = AIndex->Table();
    const bool trouve = AIndex->ChercherPremier(ACle, ANiveau, FRef);
    if (FRef.IsValid()) {
        FNumero = FRef.Value();
        FPosition = FRef.GetOrder(AIndex->Nombre());
        FNbModifs = AIndex->NbModifs();
    } else {
        FNumero = 0;
    }
    FEtat = 0;
    return trouve;
}

bool TParcoursIndexXi::Suivant()
{
    switch (FEtat) {
    case 0:
        if (FNumero && FTable->ArticleExiste(FNumero)) {
            FEtat = 1;
            return true;
        }
        Terminer();
        return false;
    case 1:
        FIndex->Suivant(FPosition, FRef, FNbModifs, FNumero);
        if (FNumero) return true;
        FEtat = 2;
        return false;
    default: return false;
    }
}

bool TParcoursIndexXi::SuivantAvecValeurs(void* ARecord)
{
    if (!Suivant()) return false;
    FTable->LireArticle(FNumero, ARecord);
    return true;
}

bool TParcoursIndexXi::CorrespondCle(const void* ACle, int32_t ANiveau) const
{
    // the current article may have been deleted since the walk reached it
    if (!FNumero || !FTable->ArticleExiste(FNumero)) return false;
    return FIndex->Comparaison()(FTable->ValeursDe(FNumero), ACle, ANiveau) == 0;
}

void TParcoursIndexXi::Terminer()
{
    FNumero = 0;
    FEtat = 2;
}
