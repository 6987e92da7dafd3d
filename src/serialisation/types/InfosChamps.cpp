/*
 * Flattens a record description into a list of field descriptors with offsets from the start of
 * the outermost record, then reads, checks, prints and compares raw records through those offsets.
 * The TInfosChamps constructor starts the walk; Parcourir and Creer call each other to expand
 * nested records and fixed arrays. TComparateurChamps takes descriptors found by name and copies
 * their comparer and offset into an ordered list of sort keys. TInfosChamps owns the descriptors
 * and the sort keys keep plain pointers to them, so it must outlive any comparer whose fields are
 * still consulted.
 */
#include "serialisation/types/InfosChamps.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Comparaisons.h"
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING(SChampInexistant,
                  "Erreur lors de la création de l'index : Champ \"%s\" inexistant ou infos RTTI non renseignées ! : ");
VW_RESOURCESTRING(SPasDeComparateur, "Erreur lors de la création de l'index : pas de comparateur pour le champ \"%s\"");

namespace {

const char* const ContenuInvalide = "<Invalide, exception dans TInfoChamp.StrContenuChamp>";

// Untyped signature so that TBaseComparer::Enveloppe can wrap it; both pointers must designate a
// QString, which CreerDepuisChamps ensures by testing the field's kind first.
int32_t ComparerSansCasseNiAccents(const void* A, const void* B)
{
    return ComparerChainesSansCasseNiAccents(*static_cast<const QString*>(A), *static_cast<const QString*>(B));
}

const char* Octets(const void* ARecord, int32_t AOffset)
{
    return static_cast<const char*>(ARecord) + AOffset;
}

// Fifteen significant digits hide binary rounding: 0.1 gives "0.1", not "0.10000000000000001". The
// point is then replaced by the configured separator.
QString TexteReel(double AValeur)
{
    QString t = QString::number(AValeur, 'g', 15);
    return t.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

QString TexteValeur(const TTypeChamp* AType, const void* AValeur);

QString TexteElements(const QStringList& AElements)
{
    return QLatin1Char('[') + AElements.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The generic text of a value of a described type.
QString TexteParInfo(const TTypeInfo* AInfo, int32_t ATaille, const void* AValeur)
{
    switch (AInfo->Kind) {
    case TTypeKind::tkInteger: {
        const int64_t o = LireOrdinal(AValeur, AInfo->OrdType);
        return QString::number(o);
    }
    case TTypeKind::tkEnumeration: {
        const int64_t o = LireOrdinal(AValeur, AInfo->OrdType);
        // bool shares the enumeration kind, so it is recognised by the address of its type
        // information before the enumeration names are tried.
        if (AInfo == TypeInfo<bool>()) return o ? QStringLiteral("True") : QStringLiteral("False");
        // A value outside the enumeration is shown as its number instead of being looked up.
        return AInfo->Enum && AInfo->Enum->Contient(o) ? AInfo->Enum->Nom(o) : QString::number(o);
    }
    case TTypeKind::tkInt64:
        // Signed and unsigned 64-bit types share one kind; a negative minimum tells them apart.
        return AInfo->MinValue < 0 ? QString::number(*static_cast<const int64_t*>(AValeur))
                                   : QString::number(*static_cast<const uint64_t*>(AValeur));
    case TTypeKind::tkFloat:
        return ATaille == 4 ? TexteReel(*static_cast<const float*>(AValeur)) : TexteReel(*static_cast<const double*>(AValeur));
    case TTypeKind::tkWChar: return QString(*static_cast<const QChar*>(AValeur));
    case TTypeKind::tkUString: return *static_cast<const QString*>(AValeur);
    case TTypeKind::tkDynArray: {
        QStringList e;
        if (AInfo->ElType == TypeInfo<uint8_t>() && !AInfo->Tableau) {
            // The cast keeps bytes above 127 positive where char is signed: 0xC8 shows as 200, not
            // -56.
            for (char c : *static_cast<const QByteArray*>(AValeur)) e << QString::number(uint8_t(c));
        } else if (AInfo->Tableau && AInfo->ElType) {
            void* t = const_cast<void*>(AValeur);
            const int64_t n = AInfo->Tableau->Longueur(t);
            for (int64_t i = 0; i < n; ++i) e << TexteParInfo(AInfo->ElType, -1, AInfo->Tableau->Element(t, i));
        }
        return TexteElements(e);
    }
    default: return QStringLiteral("(%1)").arg(AInfo->NomGenre());
    }
}

QString TexteValeur(const TTypeChamp* AType, const void* AValeur)
{
    if (!AType || !AType->Info) return QStringLiteral("?");
    if (AType->Info->Kind == TTypeKind::tkArray && AType->Element) {
        QStringList e;
        // The step comes from the whole array's size: three 4-byte elements give 12 / 3 = 4, hence
        // offsets 0, 4 and 8. An empty array must not reach the division.
        const int32_t pas = AType->NombreElements > 0 ? AType->Taille / AType->NombreElements : 0;
        for (int32_t i = 0; i < AType->NombreElements; ++i) e << TexteValeur(AType->Element, Octets(AValeur, i * pas));
        return TexteElements(e);
    }
    return TexteParInfo(AType->Info, AType->Taille, AValeur);
}

} // namespace

// The comparer, serialiser and text representation are looked up once here from the type and size.
// FTypeChamp stays null until Creer sets it, and StrContenuChamp then shows "?" unless a
// representation exists.
TInfoChamp::TInfoChamp(TInfoChamp* AParent, const QString& ANom, int32_t AOffset, int32_t ASize, const TTypeInfo* ATypeInfo)
    : FNomChamp(ANom), FParent(AParent), FOffset(AOffset), FSize(ASize), FTypeInfo(ATypeInfo),
      FTypeKind(ATypeInfo ? ATypeInfo->Kind : TTypeKind::tkUnknown),
      FComparateur(ComparateurParTypeInfo(ATypeInfo, ASize)), FSerialiseur(SerialiseurParTypeInfo(ATypeInfo, ASize)),
      FStringRepr(StringReprParTypeInfo(ATypeInfo, ASize))
{
}

QString TInfoChamp::ToString() const
{
    return FNomChamp + QStringLiteral(" @") + QString::number(FOffset) + QStringLiteral(" : ") + NomValeur(FTypeKind);
}

QString TInfoChamp::StrContenuChamp(const void* ARecord) const
{
    // Any exception becomes a fixed text, so one unreadable field does not lose the rest of the
    // row built by StrContenuSimple.
    try {
        const char* valeur = Octets(ARecord, FOffset);
        if (FStringRepr) {
            QString t;
            FStringRepr->ToStringRepr(t, valeur);
            return t;
        }
        return TexteValeur(FTypeChamp, valeur);
    } catch (...) {
        return QString::fromUtf8(ContenuInvalide);
    }
}

bool TInfoChamp::CheckValue(const void* ARecord) const
{
    if (FTypeKind != TTypeKind::tkEnumeration || !FTypeInfo) return true;
    // The size is compared before reading, so a field whose declared size disagrees with its
    // ordinal type is rejected without touching its bytes. Fields that are not enumerations always
    // pass.
    if (FSize != TailleOrdinal(FTypeInfo->OrdType)) return false;
    const int64_t o = LireOrdinal(Octets(ARecord, FOffset), FTypeInfo->OrdType);
    return o >= FTypeInfo->MinValue && o <= FTypeInfo->MaxValue;
}

// Gives false for a field of another type too, so the result alone does not tell a false value
// from a wrong field; SetBoolean likewise leaves such a field unchanged.
bool TInfoChamp::GetBoolean(const void* ARecord) const
{
    return FTypeInfo == TypeInfo<bool>() && *Octets(ARecord, FOffset) != 0;
}

void TInfoChamp::SetBoolean(void* ARecord, bool AValeur) const
{
    if (FTypeInfo == TypeInfo<bool>()) *reinterpret_cast<bool*>(static_cast<char*>(ARecord) + FOffset) = AValeur;
}

// A display rank declared Integer is the same four bytes: the sort indexes write it as a Cardinal.
uint32_t TInfoChamp::GetCardinal(const void* ARecord) const
{
    if (FTypeInfo != TypeInfo<uint32_t>() && FTypeInfo != TypeInfo<int32_t>()) return 0;
    uint32_t v;
    // Copying the bytes needs no alignment and keeps the bit pattern: an Integer of -1 is returned
    // as 4294967295. Other types give 0.
    std::memcpy(&v, Octets(ARecord, FOffset), sizeof v);
    return v;
}

void TInfoChamp::SetCardinal(void* ARecord, uint32_t AValeur) const
{
    if (FTypeInfo == TypeInfo<uint32_t>() || FTypeInfo == TypeInfo<int32_t>())
        std::memcpy(static_cast<char*>(ARecord) + FOffset, &AValeur, sizeof AValeur);
}

bool TInfoChamp::Parent_Has_Repr() const
{
    for (const TInfoChamp* p = FParent; p; p = p->FParent)
        if (p->FStringRepr) return true;
    return false;
}

TInfosChamps::TInfosChamps(const TDescriptionRecord& ADescription)
{
    Parcourir(ADescription, QString(), nullptr, 0);
}

// Registers the field before descending, so a parent precedes its children in FChamps. The raw
// pointer p stays valid while the recursion grows the vector, since only the owning pointers move.
TInfoChamp* TInfosChamps::Creer(TInfoChamp* AParent, const QString& ANom, int32_t AOffset, const TTypeChamp* AType)
{
    auto c = std::make_unique<TInfoChamp>(AParent, ANom, AOffset, AType->Info ? AType->Taille : -1, AType->Info);
    c->FTypeChamp = AType;
    TInfoChamp* p = c.get();
    // Names that differ only by case share a key: the last one created wins the lookup, while all
    // stay in FChamps.
    FChampsParNom.insert(ANom.toLower(), p);
    FChamps.push_back(std::move(c));
    // Byte arrays get the blob comparer only when the lookup by type found none.
    if (p->FTypeKind == TTypeKind::tkDynArray && !p->FComparateur && AType->Info->ElType &&
        AType->Info->ElType->Kind == TTypeKind::tkInteger && TailleOrdinal(AType->Info->ElType->OrdType) == 1 &&
        !AType->Info->Tableau)
        p->FComparateur = TBaseComparer::Enveloppe(&TBaseComparer::ComparerBlob);
    // AOffset becomes the base of the nested fields: a record at 16 with a field at 8 gives 24,
    // named with the "Parent." prefix.
    if (AType->Record) Parcourir(*AType->Record, ANom + QLatin1Char('.'), p, AOffset);
    if (AType->Element && AType->NombreElements > 0) {
        const int32_t pas = AType->Taille / AType->NombreElements;
        for (int32_t i = 0; i < AType->NombreElements; ++i) {
            // Positions start at 0 but enumeration values start at Min: with Min = 1, element 0
            // takes the name of value 1. The names kept in FValeursEnum are what GetChamps
            // substitutes for "[*]".
            const QString v = AType->Index ? AType->Index->Nom(AType->Index->Min + i) : QString::number(i);
            p->FValeursEnum << v;
            Creer(p, ANom + QLatin1Char('[') + v + QLatin1Char(']'), AOffset + i * pas, AType->Element);
        }
    }
    return p;
}

void TInfosChamps::Parcourir(const TDescriptionRecord& ARecord, const QString& APrefixe, TInfoChamp* AParent, int32_t ABase)
{
    for (const TDescriptionChamp& c : ARecord.Champs)
        Creer(AParent, APrefixe + QString::fromLatin1(c.Nom), ABase + c.Offset, c.Type);
}

TInfoChamp* TInfosChamps::GetInfoChamp(const QString& ANomChamp) const
{
    return FChampsParNom.value(ANomChamp.toLower(), nullptr);
}

QList<TInfoChamp*> TInfosChamps::GetChamps(const QString& ANomChamp) const
{
    const QString joker = QStringLiteral("[*]");
    const qsizetype k = ANomChamp.indexOf(joker);
    // Without a wildcard the list always has one entry, null if the name is unknown.
    if (k < 0) return {GetInfoChamp(ANomChamp)};
    QList<TInfoChamp*> r;
    const TInfoChamp* tableau = GetInfoChamp(ANomChamp.left(k));
    if (!tableau) return r;
    for (const QString& v : tableau->FValeursEnum) {
        // Each pass restarts from the requested name and replaces the first wildcard only:
        // "Jours[*].Debut" over elements 0 and 1 looks up "Jours[0].Debut" and "Jours[1].Debut".
        QString nom = ANomChamp;
        nom.replace(k, joker.size(), QLatin1Char('[') + v + QLatin1Char(']'));
        r << GetInfoChamp(nom);
    }
    return r;
}

QList<TInfoChamp*> TInfosChamps::GetListeChamps() const
{
    QList<TInfoChamp*> r;
    for (const auto& c : FChamps) r << c.get();
    return r;
}

bool TInfosChamps::Passe(const TInfoChamp* AChamp, int32_t AFiltre)
{
    if (AFiltre != 1) return true;
    // The order of the tests matters. A field below a parent with its own text is already covered
    // by that text; a record with a representation is shown as one value; a record without one is
    // left to its fields.
    if (AChamp->Parent_Has_Repr()) return false;
    if (AChamp->FStringRepr) return true;
    return AChamp->FTypeKind != TTypeKind::tkRecord;
}

QStringList TInfosChamps::NomsChamps(int32_t AFiltre) const
{
    QStringList r;
    for (const auto& c : FChamps)
        if (Passe(c.get(), AFiltre)) r << c->ToString();
    return r;
}

// One placeholder per field passing the filter, so the list lines up with StrContenuSimple and
// NomsChamps for the same filter.
QStringList TInfosChamps::ContenuInexistant(int32_t AFiltre) const
{
    QStringList r;
    for (const auto& c : FChamps)
        if (Passe(c.get(), AFiltre)) r << QStringLiteral("<>");
    return r;
}

QStringList TInfosChamps::StrContenuSimple(const void* ARecord, int32_t AFiltre) const
{
    QStringList r;
    for (const auto& c : FChamps)
        if (Passe(c.get(), AFiltre)) r << c->StrContenuChamp(ARecord);
    return r;
}

QString TInfosChamps::ToString() const
{
    QString r;
    for (const auto& c : FChamps) r += c->ToString() + QStringLiteral("; ");
    return r;
}

// FComparateur must not be null here; ComparerArticles tests it before calling.
int32_t TypeComparateur::AppliquerComparateur(const void* A, const void* B) const
{
    const int32_t r = FComparateur->ComparerValeurs(Octets(A, FOffset), Octets(B, FOffset));
    return FInverse ? -r : r;
}

QString TypeComparateur::ToString() const
{
    if (!FField) return QStringLiteral("(nil)");
    return (FInverse ? QStringLiteral("!") : QString()) + FField->FNomChamp;
}

std::unique_ptr<TComparateurChamps> TComparateurChamps::CreerDepuisChamps(const QStringList& AChamps,
                                                                          const TInfosChamps* AInfosChamps)
{
    auto r = std::make_unique<TComparateurChamps>();
    // The name is a copy, so stripping the marks leaves the caller's list intact. "!Nom^" loses
    // "!" first, then "^", and "Nom" is looked up.
    for (QString nom : AChamps) {
        TypeComparateur c;
        c.FInverse = nom.startsWith(QLatin1Char('!'));
        if (c.FInverse) nom.remove(0, 1);
        const bool sansAccents = nom.endsWith(QLatin1Char('^'));
        if (sansAccents) nom.chop(1);
        c.FField = AInfosChamps ? AInfosChamps->GetInfoChamp(nom) : nullptr;
        if (!c.FField) throw EExceptionErreurCreationIndex(Format(LoadResString(SChampInexistant), nom));
        const TTypeKind k = c.FField->FTypeKind;
        // On a field that is not text, "^" has no effect and the field's usual comparer is used.
        if (sansAccents && (k == TTypeKind::tkUString || k == TTypeKind::tkString || k == TTypeKind::tkLString ||
                            k == TTypeKind::tkWString))
            c.FComparateur = TBaseComparer::Enveloppe(&ComparerSansCasseNiAccents);
        else
            c.FComparateur = c.FField->FComparateur;
        c.FOffset = c.FField->FOffset;
        if (!c.FComparateur) throw EExceptionErreurCreationIndex(Format(LoadResString(SPasDeComparateur), nom));
        r->FComparateurs.push_back(std::move(c));
    }
    r->FNbChamps = int32_t(r->FComparateurs.size());
    return r;
}

std::unique_ptr<TComparateurChamps> TComparateurChamps::CreerDepuisInfosChamps(const QList<TInfoChamp*>& AChamps)
{
    auto r = std::make_unique<TComparateurChamps>();
    for (TInfoChamp* f : AChamps) {
        TypeComparateur c;
        c.FField = f;
        if (f) {
            c.FComparateur = f->FComparateur;
            c.FOffset = f->FOffset;
        }
        // A null descriptor still gets an entry, which keeps positions aligned with the input list
        // and counts towards ALevel.
        r->FComparateurs.push_back(std::move(c));
    }
    r->FNbChamps = int32_t(r->FComparateurs.size());
    return r;
}

int32_t TComparateurChamps::ComparerArticles(const void* ARecord1, const void* ARecord2, int32_t ALevel) const
{
    const int32_t n = ALevel <= 0 ? FNbChamps : std::min(ALevel, FNbChamps);
    for (int32_t i = 0; i < n; ++i) {
        const TypeComparateur& c = FComparateurs[size_t(i)];
        if (!c.FComparateur) continue;   // an entry without descriptor has nothing to compare
        // The first difference decides, so later keys only break ties. With keys [Nom, !Date],
        // equal names and a first date earlier than the second, -1 is negated to 1 and the first
        // record sorts after.
        if (const int32_t r = c.AppliquerComparateur(ARecord1, ARecord2)) return r;
    }
    return 0;
}

QList<TInfoChamp*> TComparateurChamps::GetChamps() const
{
    QList<TInfoChamp*> r;
    for (const auto& c : FComparateurs) r << c.FField;
    return r;
}

// Shows descending keys with "!", as in "[Nom, !Date]"; the "^" mark is not kept in the entry and
// does not appear.
QString TComparateurChamps::ToString() const
{
    QStringList e;
    for (const auto& c : FComparateurs) e << c.ToString();
    return QLatin1Char('[') + e.join(QStringLiteral(", ")) + QLatin1Char(']');
}
