/*
 * Adds article identifiers, references between tables and checked changes on top of the in-memory
 * table class it inherits from. A table declares its references; each one finds or creates a
 * search index on the referencing table and registers itself with the tables it can point to, so
 * that a deletion can later ask who still points to an article. The "AvecControle" methods
 * validate first and throw on a violation, then hand the work to FDelegue when there is one, or
 * otherwise change the local table. Enciphered string fields receive comparers that obtain their
 * cipher through the table. Article number 0 and identifier 0 both mean "none" throughout.
 */
#include "database/XiClientServeur.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/HashMap.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "core/text/Comparaisons.h"
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING(SErreurReferencement, "Erreur de référencement");
VW_RESOURCESTRING(SSuppressionArticleReference, "Tentative de suppression d'un article référencé");
VW_RESOURCESTRING(SModificationChampProtege, "Tentative de modification d'un champ protégé");
VW_RESOURCESTRING(SModificationImpossible, "Erreur : modification de l'article impossible");
VW_RESOURCESTRING(SCreationImpossible, "Erreur : création de l'article impossible");
VW_RESOURCESTRING(SIdentsEpuises, "Erreur : création de l'article impossible, la table %s n'a plus d'identifiant disponible");
VW_RESOURCESTRING(STableDuGenre, "Table du genre ");
VW_RESOURCESTRING(SChiffreurNonAssigne, "Chiffreur non assigné");
VW_RESOURCESTRING(SChampReferenceInvalide, "Le champ de référence %s n'existe pas ou n'est pas un entier non signé.");
VW_RESOURCESTRING(SChampGenreInvalide, "Le champ de genre %s n'existe pas ou n'est pas une énumération d'un octet.");

namespace {

const QString Nil = QStringLiteral("NIL");

// The record of a search key, given back with its managed parts.
class TTamponCle
{
public:
    // The buffer is taken and released with the same flag, and the release sits in the destructor
    // so that a search that throws still gives it back. Copying is deleted because two owners
    // would release one buffer twice.
    explicit TTamponCle(TCustomXi* ATable) : FTable(ATable), FTampon(ATable->AllouerTampon(true)) {}
    ~TTamponCle() { FTable->LibererTampon(FTampon, true); }
    TTamponCle(const TTamponCle&) = delete;
    TTamponCle& operator=(const TTamponCle&) = delete;
    void* Get() const { return FTampon; }

private:
    TCustomXi* FTable;
    void* FTampon;
};

QString Separateur(bool APremier)
{
    return APremier ? QStringLiteral(" ") : QStringLiteral(", ");
}

// Also answers false for a null field, so callers can pass the result of a field lookup without
// testing it first.
bool EstChampCardinal(const TInfoChamp* AChamp)
{
    return AChamp && AChamp->FTypeInfo == TypeInfo<uint32_t>();
}

const TTypeInfo* InfoChaineChiffree()
{
    return &TTraitsRecord<TypeChaineChiffree>::Description().Info;
}

const TTypeInfo* InfoChaineChiffreeSensible()
{
    return &TTraitsRecord<TypeChaineChiffreeSensible>::Description().Info;
}

// Both enciphered string types hold one byte array and nothing else.
static_assert(sizeof(TypeChaineChiffree) == sizeof(QByteArray) && sizeof(TypeChaineChiffreeSensible) == sizeof(QByteArray));

} // namespace

// --- TReferencement -------------------------------------------------------------------------

QString TReferencement::ToStringAvecNumeros(std::span<const uint32_t> ANumeros) const
{
    // The numbers follow the description in brackets: for articles 3 and 8 the text ends with "[3,
    // 8]".
    QStringList n;
    for (uint32_t v : ANumeros) n << QString::number(v);
    return ToString() + QLatin1Char('[') + n.join(QStringLiteral(", ")) + QLatin1Char(']');
}

TImplReferencement::TImplReferencement(TXiClientServeur_* ATable, TInfoChamp* AChamp, bool ANullAutorise, bool AParIdent)
    : inherited(ATable, AChamp), FNullAutorise(ANullAutorise), FParIdent(AParIdent)
{
}

// A record whose destination table is null has nothing to be checked against and passes, whatever
// its value. Otherwise 0 passes only when null is allowed, and another value must lead to an
// article, through the identifier index when the reference is by identifier.
bool TImplReferencement::EstValide(const void* ARecord, bool)
{
    TXiClientServeur_* dest = TableDestination(ARecord);
    if (!dest) return true;
    const uint32_t v = Valeur(ARecord);
    if (v == 0) return FNullAutorise;
    if (FParIdent) return dest->NumeroDeIdent(v) != 0;
    return dest->ArticleExiste(v);
}

// Gives the article number behind the field. In identifier mode the stored identifier is looked up
// in the destination table, and 0 comes back for an empty field, a missing table or an identifier
// that is not found. Otherwise the field already holds the number and is returned without a check.
uint32_t TImplReferencement::ValeurReference(const void* ARecord)
{
    const uint32_t v = Valeur(ARecord);
    if (!FParIdent || v == 0) return v;
    TXiClientServeur_* dest = TableDestination(ARecord);
    return dest ? dest->NumeroDeIdent(v) : 0;
}

void TImplReferencement::TransformerValeur(void* ARecord, const TCallbackTransformation& ACallback)
{
    TXiClientServeur_* dest = TableDestination(ARecord);
    if (!dest) return;
    uint32_t v = Valeur(ARecord);
    // The callback works on article numbers, so an identifier is resolved first. What the callback
    // returns is stored as is; it is told through FParIdent which sort of value the field holds.
    if (FParIdent) v = dest->NumeroDeIdent(v);
    // The last argument lets the callback ask whether the target may move to another class. A
    // reference by kind uses that question to note the new kind it will have to write.
    const uint32_t r = ACallback(dest, v, FParIdent, FNullAutorise,
                                 [this](TClass ACourante, TClass AProposee) { return AccepterClasseCible(ACourante, AProposee); });
    FChamp->SetCardinal(ARecord, r);
}

// Fills ANumeros with the articles of FTable that point to article ANumero of ADestination. The
// output is cleared first, so it comes back empty when the reference cannot point to that table or
// the number is 0. With AIgnorerAuto, an article that points to itself is left out.
void TImplReferencement::ListeNumerosReferencant(std::vector<uint32_t>& ANumeros, TXiClientServeur_* ADestination,
                                                 uint32_t ANumero, bool AIgnorerAuto)
{
    ANumeros.clear();
    std::vector<uint8_t> genres;
    if (!PreparerCles(ADestination, genres) || ANumero == 0) return;
    // Equal numbers mean the same article only inside one table, hence the test on the table. When
    // nothing is to be excluded the value is 0, which is not an article number.
    const uint32_t exclu = AIgnorerAuto && ADestination == FTable ? ANumero : 0;
    const uint32_t cherche = FParIdent ? ADestination->IdentDeNumero(ANumero) : ANumero;
    // An article without identifier cannot be referenced by identifier; searching 0 would list
    // every empty reference.
    if (cherche == 0) return;
    TTamponCle cle(FTable);
    FChamp->SetCardinal(cle.Get(), cherche);
    // A reference without kinds leaves the list empty; one dummy entry makes the loop below run
    // once for it.
    if (genres.empty()) genres.push_back(0);
    // One search per kind that leads to the destination. If kinds 0 and 2 both map to it, the
    // index is searched for (0, value) and then (2, value), and the results are appended.
    // FNbChamps limits the comparison to the leading fields of the index, which may have more
    // fields than the reference needs.
    for (uint8_t g : genres) {
        EcrireGenre(cle.Get(), g);
        for (uint32_t n : FIndexRecherche_->GetNumeros(cle.Get(), FNbChamps))
            if (n != exclu) ANumeros.push_back(n);
    }
}

// Builds a text such as "Table : (par_ident, null_ok) Champ -> Cible"; the parentheses disappear
// when neither option is set. The const_cast is there because DescriptionCible is not a const
// method.
QString TImplReferencement::ToString() const
{
    QString r = (FTable ? FTable->ClassName() : Nil) + QStringLiteral(" : ");
    QStringList options;
    if (FParIdent) options << QStringLiteral("par_ident");
    if (FNullAutorise) options << QStringLiteral("null_ok");
    if (!options.isEmpty()) r += QLatin1Char('(') + options.join(QStringLiteral(", ")) + QStringLiteral(") ");
    return r + FChamp->FNomChamp + QStringLiteral(" -> ") + const_cast<TImplReferencement*>(this)->DescriptionCible();
}

TReferencementSimple::TReferencementSimple(TXiClientServeur_* ATable, TInfoChamp* AChamp, TXiClientServeur_* ADestination,
                                           bool ANullAutorise)
    : inherited(ATable, AChamp, ANullAutorise, false), FTableDest(ADestination)
{
}

bool TReferencementSimple::EstAutoReference()
{
    return FTableDest == FTable;
}

void TReferencementSimple::Enregistrer()
{
    if (FTableDest) FTableDest->AjouterReferenceEntrante(this);
}

bool TReferencementSimple::MemeReference(const void* ARecord1, const void* ARecord2)
{
    return Valeur(ARecord1) == Valeur(ARecord2);
}

QString TReferencementSimple::DescriptionCible()
{
    return FTableDest ? FTableDest->ClassName() : Nil;
}

// Leaves the list of kinds untouched, which tells ListeNumerosReferencant to make a single search.
bool TReferencementSimple::PreparerCles(TXiClientServeur_* ADestination, std::vector<uint8_t>&) const
{
    return ADestination && ADestination == FTableDest;
}

TReferencementParGenre::TReferencementParGenre(TXiClientServeur_* ATable, const TTypeInfo* AGenre, TInfoChamp* AChamp,
                                               TInfoChamp* AChampGenre, bool ANullAutorise, bool AParIdent,
                                               std::vector<TXiClientServeur_*> ATables)
    : inherited(ATable, AChamp, ANullAutorise, AParIdent),
      FMaxValGenre(int32_t(ATables.size())),
      FChampGenre(AChampGenre),
      FTypeInfoChampGenre(AGenre),
      FTables(std::move(ATables))
{
}

// The kind is the position in FTables. With three tables, kinds 0 to 2 are looked up and kind 3
// gives null; a slot inside the range may hold null as well.
TXiClientServeur_* TReferencementParGenre::TableDestination(const void* ARecord)
{
    const uint8_t g = Genre(ARecord);
    return g < FMaxValGenre ? FTables[g] : nullptr;
}

void TReferencementParGenre::TransformerValeur(void* ARecord, const TCallbackTransformation& ACallback)
{
    // AccepterClasseCible, called back during the inherited transformation, leaves its answer in
    // FAvecTransfo and FGenreCibleTransfo. The flag is reset first so that a kind from an earlier
    // record is not written into this one. These two fields are shared state: one transformation
    // has to end before the next begins on the same reference.
    FAvecTransfo = false;
    inherited::TransformerValeur(ARecord, ACallback);
    // Written last, because the inherited step reads the old kind to find the current table. The
    // record then holds the new value and the new kind together.
    if (FAvecTransfo) EcrireGenre(ARecord, FGenreCibleTransfo);
}

// Accepts a class when it is the current one or when some kind leads to it. An unchanged class
// returns before the search, so the record keeps its kind even if several kinds share that class.
// Otherwise the lowest matching kind wins: with classes A, B, A, moving from B to A selects kind
// 0.
bool TReferencementParGenre::AccepterClasseCible(TClass ACourante, TClass AProposee)
{
    if (ACourante == AProposee) return true;
    for (int32_t g = 0; g < FMaxValGenre; ++g) {
        if (FTables[g] && FTables[g]->ClasseTable() == AProposee) {
            FGenreCibleTransfo = uint8_t(g);
            FAvecTransfo = true;
            return true;
        }
    }
    return false;
}

bool TReferencementParGenre::EstAutoReference()
{
    return std::find(FTables.begin(), FTables.end(), FTable) != FTables.end();
}

void TReferencementParGenre::Enregistrer()
{
    for (TXiClientServeur_* t : FTables)
        if (t) t->AjouterReferenceEntrante(this);
}

bool TReferencementParGenre::MemeReference(const void* ARecord1, const void* ARecord2)
{
    // Both parts count: value 5 under kind 1 and value 5 under kind 2 designate articles of
    // different slots.
    return Valeur(ARecord1) == Valeur(ARecord2) && Genre(ARecord1) == Genre(ARecord2);
}

QString TReferencementParGenre::DescriptionCible()
{
    return LoadResString(STableDuGenre) + FChampGenre->FNomChamp;
}

bool TReferencementParGenre::PreparerCles(TXiClientServeur_* ADestination, std::vector<uint8_t>& AGenres) const
{
    if (!ADestination) return false;
    // Several kinds may share one table, so the loop goes on after a match. For tables A, B, A and
    // destination A it yields kinds 0 and 2, and a search on one of them alone would miss
    // references.
    for (int32_t g = 0; g < FMaxValGenre; ++g)
        if (FTables[g] == ADestination) AGenres.push_back(uint8_t(g));
    return !AGenres.empty();
}

void TReferencementParGenre::EcrireGenre(void* ARecord, uint8_t AGenre) const
{
    // The kind is stored as a single byte; DeclarerReferencesParGenre refuses a field of another
    // size, which keeps this write inside the field.
    static_cast<uint8_t*>(ARecord)[FChampGenre->FOffset] = AGenre;
}

// --- Exceptions -----------------------------------------------------------------------------

namespace {

// The list of references is added to the message only in debug mode.
QString MessageReferencementInvalide(const TReferencements& AReferencements)
{
    QString m = LoadResString(SErreurReferencement);
    if (!GOptionsLibrairies.debug) return m;
    m += QStringLiteral(" :");
    bool premier = true;
    for (const TReferencement* r : AReferencements) {
        m += Separateur(premier) + r->ToString();
        premier = false;
    }
    return m;
}

} // namespace

// The base class is initialised before the member, so the message is built from the list before
// the list is moved away.
EExceptionReferencementInvalide::EExceptionReferencementInvalide(TReferencements AReferencements)
    : EOperationImpossibleCS(MessageReferencementInvalide(AReferencements)), FReferencements(std::move(AReferencements))
{
}

EExceptionReferencementArticleSurSuppression::EExceptionReferencementArticleSurSuppression(TXiClientServeur_* ATable,
                                                                                           uint32_t ANumero,
                                                                                           const TReferencements& AEntrantes)
    : EOperationImpossibleCS(LoadResString(SSuppressionArticleReference)), FTable(ATable), FNumeroArticle(ANumero)
{
    // Outside debug mode the constructor stops here: the short message stays and FReferencements
    // remains empty, so handlers cannot count on that list.
    if (!GOptionsLibrairies.debug) return;
    QString m = Message();
    bool premier = true;
    std::vector<uint32_t> numeros;
    for (TReferencement* r : AEntrantes) {
        // The search is made again for each incoming reference so that the message can name the
        // referencing articles. References that find none are left out of both the message and
        // FReferencements.
        r->ListeNumerosReferencant(numeros, ATable, ANumero, true);
        if (numeros.empty()) continue;
        if (premier) m += QStringLiteral(" :");
        m += Separateur(premier) + r->ToStringAvecNumeros(numeros);
        premier = false;
        FReferencements.push_back(r);
    }
    SetMessage(m);
}

EExceptionModificationIdent::EExceptionModificationIdent()
    : Exception(LoadResString(SModificationChampProtege) + QStringLiteral(" (ident)"))
{
}

EExceptionModificationImpossible::EExceptionModificationImpossible()
    : EOperationImpossibleCS(LoadResString(SModificationImpossible))
{
}

EExceptionCreationImpossible::EExceptionCreationImpossible(const TXiClientServeur_* ATable)
    : EOperationImpossibleCS(LoadResString(SCreationImpossible) +
                             (GOptionsLibrairies.debug && ATable ? QStringLiteral("\n\r") + ATable->ToString() : QString()))
{
}

// Passes a ready-made message to the base exception, which keeps this case distinguishable by type
// while handlers for failed creations still catch it.
EExceptionIdentsEpuises::EExceptionIdentsEpuises(const TXiClientServeur_* ATable)
    : EExceptionCreationImpossible(Format(LoadResString(SIdentsEpuises), ATable ? ATable->ClassName() : Nil))
{
}

// --- TComparateurChaineChiffreeXi -----------------------------------------------------------

RefPtr<IChiffreur> TComparateurChaineChiffreeXi::GetChiffreur() const
{
    IFournisseurChiffreurs* f = FXi ? FXi->GetFournisseurChiffreurs() : nullptr;
    if (!f) return {};
    // The provider is asked at each comparison instead of being remembered, so a change of cipher
    // is seen at the next call. A missing table or provider gives a null cipher, which
    // ComparerOctets turns into an exception.
    return FSensibiliteDonnees == TypeSensibiliteDonnees::SD_Sensible ? f->GetChiffreurSensible(false)
                                                                        : f->GetChiffreurNormal(false);
}

void TComparateurChaineChiffreeXi::SetGarderClairs(bool AValeur)
{
    // Kept texts are dropped on each change of the setting, in either direction, so that switching
    // it off does not leave deciphered values in memory.
    FGarderClairs = AValeur;
    OublierClairs();
}

void TComparateurChaineChiffreeXi::OublierClairs() const
{
    FClairs.clear();
    FChiffreurClairs = nullptr;
}

QString TComparateurChaineChiffreeXi::Clair(const QByteArray& AValeur, IChiffreur* AChiffreur) const
{
    if (AValeur.isEmpty()) return {};
    // Bytes that the array does not own (raw data) may be reused at the same address.
    if (!const_cast<QByteArray&>(AValeur).data_ptr().d_ptr()) return DechiffrerTexteAvecChiffreur(AValeur, AChiffreur);
    // The cache key is the address of the enciphered bytes, which avoids hashing their content.
    // This holds because the entry also stores the QByteArray: the implicitly shared block stays
    // allocated while the entry lives, so the address cannot pass to other bytes.
    const auto it = FClairs.constFind(AValeur.constData());
    if (it != FClairs.constEnd()) return it->Clair;
    QString t = DechiffrerTexteAvecChiffreur(AValeur, AChiffreur);
    // Bounded: a table that lives long does not keep every value it ever compared.
    constexpr qsizetype maximum = 1 << 20;
    // At 1,048,576 entries the whole cache is emptied and then refills as comparisons need it.
    // Texts are returned by value, so one obtained just before the clearing stays valid.
    if (FClairs.size() >= maximum) FClairs.clear();
    FClairs.insert(AValeur.constData(), TClairGarde{AValeur, t});
    return t;
}

int32_t TComparateurChaineChiffreeXi::ComparerOctets(const QByteArray& A, const QByteArray& B) const
{
    // Shared copies of one value are equal without deciphering. This test comes before the cipher
    // is required, so comparing a value with itself works even in a table that has none.
    if (A.constData() == B.constData() && A.size() == B.size()) return 0;
    const RefPtr<IChiffreur> c = GetChiffreur();
    // A table outside a base has no cipher: enciphered values cannot be compared.
    if (!c) throw Exception(LoadResString(SChiffreurNonAssigne));
    // Sensitive values take this path even when FGarderClairs is set, so their deciphered text
    // does not enter the cache.
    if (!FGarderClairs || FSensibiliteDonnees == TypeSensibiliteDonnees::SD_Sensible)
        return ComparerTextesChiffres(A, B, c.Get());
    // Another cipher (a change of secret) makes the kept texts meaningless.
    if (c.Get() != FChiffreurClairs.Get()) {
        FClairs.clear();
        // Holding a counted reference keeps the old cipher alive, so a new one cannot appear at
        // the same address and be mistaken for it.
        FChiffreurClairs = c;
    }
    int32_t r = 0;
    ComparerChainesSansCasse(Clair(A, c.Get()), Clair(B, c.Get()), r);
    return r;
}

int32_t TComparateurChaineChiffreeXi::ComparerValeurs(const void* A, const void* B)
{
    return ComparerOctets(*static_cast<const QByteArray*>(A), *static_cast<const QByteArray*>(B));
}

int32_t TComparateurChaineChiffreeXi::Compare(const TypeChaineChiffree& A, const TypeChaineChiffree& B) const
{
    return ComparerOctets(A.FValeurChiffree, B.FValeurChiffree);
}

// --- TXiClientServeur_ ----------------------------------------------------------------------

TXiClientServeur_::TXiClientServeur_(const TDescriptionArticleXi& AClasseArticle) : inherited(AClasseArticle)
{
    const TInfosChamps* infos = GetInfosChamps();
    if (!infos) return;
    TInfoChamp* ident = infos->GetInfoChamp(QStringLiteral("Ident"));
    // An "Ident" field of another type is ignored. FChampIdent then stays unset, CreerIndexIdent
    // makes no index, and the identifier methods treat the table as having no identifiers.
    if (EstChampCardinal(ident)) {
        FChampIdent = ident;
        FOffsetIdent = ident->FOffset;
    }
    // Set before any index is made over these fields: indexes take the field's comparer.
    FComparateurs[0] = NewObject<TComparateurChaineChiffreeXi>(this, TypeSensibiliteDonnees::SD_Normale);
    FComparateurs[1] = NewObject<TComparateurChaineChiffreeXi>(this, TypeSensibiliteDonnees::SD_Sensible);
    for (TInfoChamp* c : infos->GetListeChamps()) {
        // A comparer already attached to the field takes precedence over the two set here.
        if (c->FComparateur) continue;
        if (c->FTypeInfo == InfoChaineChiffree()) c->FComparateur = FComparateurs[0];
        else if (c->FTypeInfo == InfoChaineChiffreeSensible()) c->FComparateur = FComparateurs[1];
    }
}

TXiClientServeur_::~TXiClientServeur_()
{
    // The table owns the references it declared. Those in FReferencesEntrantes belong to the
    // tables that declared them and are not freed here.
    for (TReferencement* r : FReferences) FreeObject(r);
    FReferences.clear();
}

void TXiClientServeur_::AfterConstruction()
{
    inherited::AfterConstruction();
    // Mode 1 asks for a unique identifier index, mode 2 for one that accepts duplicates, and
    // another mode leaves the table without one. FIndexIdent is also the switch for the rest of
    // the code: while it is null, identifiers read as 0 and are not written.
    switch (ModeIndexIdent()) {
    case 1: FIndexIdent = CreerIndexIdent(true); break;
    case 2: FIndexIdent = CreerIndexIdent(false); break;
    default: break;
    }
}

TIndexComparaison_* TXiClientServeur_::CreerIndexIdent(bool AUnique)
{
    if (!FChampIdent) return nullptr;
    return TIndexComparaison_::SurChamps(this, {QStringLiteral("ident")}, AUnique);
}

TComparateurChaineChiffreeXi* TXiClientServeur_::ComparateurChiffre(TypeSensibiliteDonnees ASensibilite) const
{
    return FComparateurs[ASensibilite == TypeSensibiliteDonnees::SD_Sensible ? 1 : 0].Get();
}

std::unique_ptr<TEtatXi> TXiClientServeur_::NouvelEtat() const
{
    return std::make_unique<TEtatXiClientServeur>();
}

void TXiClientServeur_::CopierEtatVers(TEtatXi& AEtat) const
{
    inherited::CopierEtatVers(AEtat);
    // The counter travels with the saved state, so restoring a state also takes back the
    // identifiers given since. The cast relies on NouvelEtat, which creates the matching state
    // type.
    static_cast<TEtatXiClientServeur&>(AEtat).CompteurIdent = FCompteurIdent;
}

void TXiClientServeur_::CopierEtatDepuis(const TEtatXi& AEtat)
{
    inherited::CopierEtatDepuis(AEtat);
    FCompteurIdent = static_cast<const TEtatXiClientServeur&>(AEtat).CompteurIdent;
}

// --- Identifiers ----------------------------------------------------------------------------

uint32_t TXiClientServeur_::GetIdentDe(const void* ARecord) const
{
    if (!FIndexIdent) return 0;
    uint32_t v;
    // Copied byte by byte because a record is raw memory addressed by offset; memcpy asks for no
    // alignment of the source.
    std::memcpy(&v, static_cast<const char*>(ARecord) + FOffsetIdent, sizeof v);
    return v;
}

void TXiClientServeur_::SetIdentDe(void* ARecord, uint32_t AIdent) const
{
    if (FIndexIdent) std::memcpy(static_cast<char*>(ARecord) + FOffsetIdent, &AIdent, sizeof AIdent);
}

// Increments first and returns the new value: a counter at 41 gives 42. The test precedes the
// increment, so a refused call leaves the counter as it was.
uint32_t TXiClientServeur_::NouvelIdent()
{
    // The next value would be local (never saved) or would wrap to 0, which means "none".
    if (FCompteurIdent >= LimiteIdentsLocaux) throw EExceptionIdentsEpuises(this);
    return ++FCompteurIdent;
}

uint32_t TXiClientServeur_::NumeroDeIdent(uint32_t AIdent)
{
    if (!FIndexIdent) return 0;
    // An index keyed by a plain integer is searched directly, without the cost of allocating and
    // filling a key record.
    if (FIndexIdent->EstCleCardinale()) return FIndexIdent->ChercherCardinal(AIdent);
    TTamponCle cle(this);
    SetIdentDe(cle.Get(), AIdent);
    return FIndexIdent->Chercher(cle.Get(), 0);
}

uint32_t TXiClientServeur_::IdentDeNumero(uint32_t ANumero) const
{
    const TArticleXi_* a = GetArticle(ANumero, LectureXi::NilSiAbsent);
    return a ? GetIdentDe(a->Valeurs()) : 0;
}

// Identifier 0 is an accepted "none" and gives 0. Only a non-zero identifier that leads to no
// article throws, unlike NumeroDeIdent, which returns 0 in both cases.
uint32_t TXiClientServeur_::NumeroDeIdentExistant(uint32_t AIdent)
{
    if (AIdent == 0) return 0;
    const uint32_t n = NumeroDeIdent(AIdent);
    if (n == 0) throw EExceptionArticleInexistant(this, AIdent);
    return n;
}

uint32_t TXiClientServeur_::IdentDeNumeroExistant(uint32_t ANumero) const
{
    if (ANumero == 0) return 0;
    const uint32_t i = IdentDeNumero(ANumero);
    // This is reached for an absent article and also for a present one whose identifier reads as
    // 0, as in a table without an identifier index.
    if (i == 0) throw EExceptionArticleInexistant(this, ANumero);
    return i;
}

TArray<uint32_t> TXiClientServeur_::NumerosParIdent()
{
    return FIndexIdent ? FIndexIdent->TousLesNumeros() : TArray<uint32_t>();
}

// --- References -----------------------------------------------------------------------------

void TXiClientServeur_::DeclarerReferencesSimples(const QStringList& AChamps, TXiClientServeur_* ADestination,
                                                  bool ANullAutorise)
{
    for (const QString& nom : AChamps) {
        // One name may yield several fields; each becomes a reference of its own with its own
        // search index.
        for (TInfoChamp* c : GetInfosChamps()->GetChamps(nom)) {
            if (!EstChampCardinal(c)) throw EExceptionErreurCreationIndex(Format(LoadResString(SChampReferenceInvalide), nom));
            auto* r = NewObject<TReferencementSimple>(this, c, ADestination, ANullAutorise);
            // The index must be in place before DeclarerReference, since from then on the
            // destination table can start searches through this reference. The last argument is
            // the highest position in the list, so 0 means one field.
            r->FIndexRecherche_ = TrouverOuCreerIndex({c}, 0);
            r->FNbChamps = 1;
            DeclarerReference(r);
        }
    }
}

void TXiClientServeur_::DeclarerReferencesParGenre(const TTypeInfo* AGenre, bool AParIdent, const QStringList& AChamps,
                                                   const QString& AChampGenre, bool ANullAutorise)
{
    TInfoChamp* genre = GetInfosChamps()->GetInfoChamp(AChampGenre);
    // Genre values are read and written as one byte at the field's offset, so a wider enumeration
    // is refused here.
    if (!genre || genre->FTypeKind != TTypeKind::tkEnumeration || genre->FSize != 1)
        throw EExceptionErreurCreationIndex(Format(LoadResString(SChampGenreInvalide), AChampGenre));
    std::vector<TXiClientServeur_*> tables;
    // Each reference keeps its own copy of this list, so tables associated with the kind must be
    // known before the declaration. Without associations the list is empty, no kind has a
    // destination, and EstValide accepts every value.
    if (FAssociations) tables = FAssociations->FAssoc.value(AGenre);
    for (const QString& nom : AChamps) {
        for (TInfoChamp* c : GetInfosChamps()->GetChamps(nom)) {
            if (!EstChampCardinal(c)) throw EExceptionErreurCreationIndex(Format(LoadResString(SChampReferenceInvalide), nom));
            auto* r = NewObject<TReferencementParGenre>(this, AGenre, c, genre, ANullAutorise, AParIdent, tables);
            r->FIndexRecherche_ = TrouverOuCreerIndex({genre, c}, 1);
            r->FNbChamps = 2;
            DeclarerReference(r);
        }
    }
}

void TXiClientServeur_::DeclarerReference(TReferencement* AReference)
{
    FReferences.push_back(AReference);
    AReference->Enregistrer();
}

void TXiClientServeur_::AjouterReferenceEntrante(TReferencement* AReference)
{
    // A reference by kind whose kinds share a table registers once.
    if (std::find(FReferencesEntrantes.begin(), FReferencesEntrantes.end(), AReference) == FReferencesEntrantes.end())
        FReferencesEntrantes.push_back(AReference);
}

// Looks for an existing index whose first AHigh + 1 fields are the wanted ones, in whatever order,
// and creates one if there is none. For fields {genre, c}, an index on (c, genre, x) fits because
// a search on its first two fields suffices; one on (x, genre, c) does not. Indexes with a filter
// are passed over, as they may not hold every article.
TIndexComparaison_* TXiClientServeur_::TrouverOuCreerIndex(const QList<TInfoChamp*>& AChamps, int32_t AHigh)
{
    TIndexComparaison_* trouve = nullptr;
    for (THookXi* h : Hooks()) {
        auto* i = dynamic_cast<TIndexComparaison_*>(h);
        if (!i || !i->SansFiltre()) continue;
        const QList<TInfoChamp*>& champs = i->ChampsCompares();
        if (champs.size() < AHigh + 1) continue;
        const QList<TInfoChamp*> tete = champs.mid(0, AHigh + 1);
        bool couvre = true;
        for (int32_t k = 0; k <= AHigh && couvre; ++k) couvre = tete.contains(AChamps[k]);
        if (!couvre) continue;
        // The first suitable index is kept unless a unique one turns up later; a unique one ends
        // the search.
        if (!trouve || (!trouve->EstUnique() && i->EstUnique())) trouve = i;
        if (trouve->EstUnique()) break;
    }
    if (trouve) return trouve;
    return NewObject<TIndexComparaisonInterne_>(this, TComparateurChamps::CreerDepuisInfosChamps(AChamps.mid(0, AHigh + 1)),
                                               ModeIndexation(false), std::unique_ptr<TObject>());
}

TReferencements TXiClientServeur_::ReferencesInvalides(const void* AValeurs)
{
    TReferencements r;
    for (TReferencement* ref : FReferences)
        if (!ref->EstValide(AValeurs, false)) r.push_back(ref);
    return r;
}

bool TXiClientServeur_::EstReference(uint32_t ANumero)
{
    std::vector<uint32_t> numeros;
    for (TReferencement* r : FReferencesEntrantes) {
        // Articles that refer to themselves do not count, so such an article can still be deleted.
        r->ListeNumerosReferencant(numeros, this, ANumero, true);
        if (!numeros.empty()) return true;
    }
    return false;
}

int32_t TXiClientServeur_::NombreReferences(uint32_t ANumero)
{
    int32_t total = 0;
    std::vector<uint32_t> numeros;
    for (TReferencement* r : FReferencesEntrantes) {
        r->ListeNumerosReferencant(numeros, this, ANumero, true);
        // Counts references rather than articles: an article that points here through two declared
        // fields adds 2.
        total += int32_t(numeros.size());
    }
    return total;
}

// --- Checked changes ------------------------------------------------------------------------

bool TXiClientServeur_::VerifierValeurs(const void* ARecord, const QList<TInfoChamp*>& AChamps, int32_t AHigh, int32_t ANb)
{
    if (!inherited::VerifierValeurs(ARecord, AChamps, AHigh, ANb)) return false;
    // Number of leading fields to check: with AHigh 3, a list of 3 fields and ANb 2, it goes from
    // 4 to 3 and then to 2. An ANb of 0 or less sets no limit.
    int32_t n = std::min<int32_t>(AHigh + 1, int32_t(AChamps.size()));
    if (ANb > 0 && ANb < n) n = ANb;
    const QList<TInfoChamp*> verifies = AChamps.mid(0, n);
    for (TReferencement* r : FReferences) {
        if (!verifies.contains(r->Champ()) || r->EstValide(ARecord, true)) continue;
        // With this option a search mask may leave a reference at 0 even where null is not allowed
        // in a stored article.
        if (GOptionsLibrairies.xi.autoriseZeroDansMasqueRecherche && r->ValeurReference(ARecord) == 0) continue;
        return false;
    }
    return true;
}

uint32_t TXiClientServeur_::CreerAvecControle(void* AValeurs)
{
    // References are checked before an identifier is taken or the delegate is called, so a refusal
    // leaves the counter untouched.
    TReferencements invalides = ReferencesInvalides(AValeurs);
    if (!invalides.empty()) throw EExceptionReferencementInvalide(std::move(invalides));
    // With a delegate, the local table neither assigns an identifier nor stores the article at
    // this point; the delegate's result is returned directly.
    if (FDelegue) return FDelegue->Creation(AValeurs);
    if (FIndexIdent) {
        // A pending level starts before the identifier is taken, so that its rollback gives the
        // identifier back too.
        ConcretiserTransaction();
        SetIdentDe(AValeurs, NouvelIdent());
    }
    const uint32_t n = Creer(AValeurs);
    if (n != 0) return n;
    // Gives back the identifier just taken: the counter goes from 42 to 41 and the next creation
    // gets 42 again.
    if (FIndexIdent) --FCompteurIdent;
    throw EExceptionCreationImpossible(this);
}

// Bit 1 of AOptions lets references change provided that the new value is valid; bit 2 lets the
// identifier change. With 0, a change to either is refused. An unchanged reference is not
// validated again, so an article can be edited even if an old reference no longer leads anywhere.
bool TXiClientServeur_::ControleModification(uint32_t ANumero, const void* AValeurs, uint32_t AOptions)
{
    const TArticleXi_* a = GetArticle(ANumero, LectureXi::NilSiAbsent);
    // Nothing to compare with: the result is left to the inherited modification that follows.
    if (!a) return true;
    for (TReferencement* r : FReferences) {
        if (r->MemeReference(a->Valeurs(), AValeurs)) continue;
        if (!(AOptions & 1) || !r->EstValide(AValeurs, false)) return false;
    }
    if (!(AOptions & 2) && GetIdentDe(a->Valeurs()) != GetIdentDe(AValeurs)) return false;
    return true;
}

bool TXiClientServeur_::ModifierSiCoherent(uint32_t ANumero, const void* AValeurs, uint32_t AOptions)
{
    return ControleModification(ANumero, AValeurs, AOptions) && inherited::Modifier(ANumero, AValeurs);
}

bool TXiClientServeur_::ModifierSiCoherentEnDeplacant(uint32_t ANumero, void* AValeurs, uint32_t AOptions)
{
    return ControleModification(ANumero, AValeurs, AOptions) && inherited::ModifierEnDeplacant(ANumero, AValeurs);
}

bool TXiClientServeur_::Modifier(uint32_t ANumero, const void* AValeurs)
{
    // The plain modification uses the strictest options, so changing a reference has to go through
    // ModifierAvecControle.
    return ModifierSiCoherent(ANumero, AValeurs, 0);
}

// Does the same checks as ControleModification but by exception, so the caller learns which
// references are wrong. It runs before the delegate is called, and throws if the article does not
// exist.
void TXiClientServeur_::ControlerAvantModification(uint32_t ANumero, const void* AValeurs)
{
    const TArticleXi_* a = GetArticle(ANumero, LectureXi::ExceptionSiAbsent);
    TReferencements invalides;
    for (TReferencement* r : FReferences)
        if (!r->MemeReference(a->Valeurs(), AValeurs) && !r->EstValide(AValeurs, false)) invalides.push_back(r);
    if (!invalides.empty()) throw EExceptionReferencementInvalide(std::move(invalides));
    if (IdentDeNumero(ANumero) != GetIdentDe(AValeurs)) throw EExceptionModificationIdent();
}

bool TXiClientServeur_::ModifierAvecControle(uint32_t ANumero, const void* AValeurs)
{
    ControlerAvantModification(ANumero, AValeurs);
    if (FDelegue) return FDelegue->Modification(ANumero, AValeurs);
    // Option 1 accepts new valid references but still refuses another identifier. A failure here,
    // after the checks above have passed, is reported without detail.
    if (!ModifierSiCoherent(ANumero, AValeurs, 1)) throw EExceptionModificationImpossible();
    return true;
}

bool TXiClientServeur_::ModifierAvecControleEnDeplacant(uint32_t ANumero, void* AValeurs)
{
    ControlerAvantModification(ANumero, AValeurs);
    if (FDelegue) return FDelegue->ModificationEnDeplacant(ANumero, AValeurs);
    if (!ModifierSiCoherentEnDeplacant(ANumero, AValeurs, 1)) throw EExceptionModificationImpossible();
    return true;
}

void TXiClientServeur_::ControleSuppression(std::span<const uint32_t> ANumeros)
{
    if (ANumeros.empty()) return;
    if (ANumeros.size() == 1) {
        // For a single article the only tolerated referrer is itself, which EstReference already
        // leaves out, so the set used below is not needed.
        const uint32_t n = ANumeros[0];
        if (n != 0 && EstReference(n)) throw EExceptionReferencementArticleSurSuppression(this, n, FReferencesEntrantes);
        return;
    }
    THashSet<uint32_t> supprimes;
    const bool auto_ = std::any_of(FReferencesEntrantes.begin(), FReferencesEntrantes.end(),
                                   [](TReferencement* r) { return r->EstAutoReference(); });
    if (auto_)
        for (uint32_t n : ANumeros) supprimes.Add(n);
    std::vector<uint32_t> referencant;
    for (TReferencement* r : FReferencesEntrantes) {
        // Article numbers are specific to a table: article 7 of another table must not be taken
        // for article 7 of this one, which is being deleted.
        const bool interne = r->Table() == this;
        for (uint32_t v : ANumeros) {
            r->ListeNumerosReferencant(referencant, this, v, true);
            // A referrer is accepted only if it disappears in the same call. Deleting {4, 7} while
            // 7 points to 4 passes; if article 9 points to 4 as well, the exception names 4 as the
            // blocked article.
            for (uint32_t a : referencant)
                if (!(interne && auto_ && supprimes.Contains(a)))
                    throw EExceptionReferencementArticleSurSuppression(this, v, FReferencesEntrantes);
        }
    }
}

void TXiClientServeur_::SupprimerAvecControle(std::span<const uint32_t> ANumeros)
{
    // The whole list is checked before anything is removed, so a refused article leaves the others
    // in place too.
    ControleSuppression(ANumeros);
    if (FDelegue) FDelegue->Suppression(ANumeros);
    else Supprimer(ANumeros);
}

// --- Ciphers --------------------------------------------------------------------------------

IFournisseurChiffreurs* TXiClientServeur_::Fournisseur() const
{
    // Throws instead of returning null, so the three methods below can pass the provider on
    // without a test.
    if (!FFournisseurChiffreurs) throw Exception(LoadResString(SChiffreurNonAssigne));
    return FFournisseurChiffreurs.Get();
}

TypeChaineChiffree TXiClientServeur_::ChiffrerChaine(const QString& ATexte)
{
    return TypeChaineChiffree::CreateEnClair(ATexte, Fournisseur());
}

TypeChaineChiffreeSensible TXiClientServeur_::ChiffrerChaineSensible(const QString& ATexte)
{
    return TypeChaineChiffreeSensible::CreateEnClair(ATexte, Fournisseur());
}

QString TXiClientServeur_::DechiffrerChaineSensible(const TypeChaineChiffreeSensible& AValeur)
{
    return AValeur.EnClair(Fournisseur());
}
