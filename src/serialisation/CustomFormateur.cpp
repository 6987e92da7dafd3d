/*
 * Writes and reads typed values and whole objects on top of primitive calls such as EcrireString
 * and LireInteger. An object becomes an Objet element: the name of its meta-information, or NIL,
 * then the content written by the given format. Reading goes the same way back: the name leads to
 * an instantiator, which makes the object that the format then fills. Ecrire and Lire choose a
 * primitive from the type description and must choose alike, or the reader loses its place. A
 * formatter remembers the last class it wrote, and a thread the last class it read.
 */
#include "serialisation/CustomFormateur.h"
#include "core/ConversionDynamique.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/TailleEnsemble.h"
#include "serialisation/ObjetSerialisable.h"
#include <cstring>

VW_RESOURCESTRING(SMetaInfoManquante, "Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.");
VW_RESOURCESTRING(SPasDInstanciateur, "Pas d'instanciateur pour les méta-informations de nom %s");
VW_RESOURCESTRING(SObjetNonInterfacable, "On ne sait desérialiser que des objets interfaçables");
VW_RESOURCESTRING(SSansAvecMetaInfoClasse, "L'interface ne supporte pas IAvecMetaInfoClasse");
VW_RESOURCESTRING(SSansIInterface, "La classe %s n'implémente pas IInterface");
VW_RESOURCESTRING(SPasUneClasse, "Le type %s n'est pas une classe");
VW_RESOURCESTRING(SEcritureTypeInconnu, "%s.Write () ne sait pas écrire une donnée de type %s");
VW_RESOURCESTRING(SLectureTypeInconnu, "%s.Read () ne sait pas lire une donnée de type %s");
VW_RESOURCESTRING(STranstypageIncorrect, "Transtypage de classe incorrect");
VW_RESOURCESTRING(SInterfaceNonSupportee, "Interface non supportée");

namespace {

// Takes the place of a meta-information name for a null object or class. LireMetaInfo compares
// with it exactly, case included.
const QString TexteNil = QStringLiteral("NIL");

// Counts the objects being read one inside the other, and refuses data nested too deep.
class TNiveauLecture
{
public:
    // The counter belongs to the formatter and is held by reference, so nested reads share it.
    // With AMax at 3, a fourth level brings it to 4 and is refused.
    TNiveauLecture(int32_t& AProfondeur, int32_t AMax) : FProfondeur(AProfondeur)
    {
        if (++FProfondeur > AMax) {
            // A constructor that throws gets no destructor call, so the increment is undone here.
            --FProfondeur;
            throw Exception(LoadResString(SErreurLectureDuFlux));
        }
    }
    ~TNiveauLecture() { --FProfondeur; }

private:
    int32_t& FProfondeur;
};

// Gets the object's own IInterface pointer, or an empty reference if the query fails.
// QueryInterface returns a pointer already counted, so Adopter takes that reference over instead
// of adding another.
RefPtr<IInterface> Identite(IInterface* AInterface)
{
    void* p = nullptr;
    if (AInterface->QueryInterface(IInterface::IID, &p) != S_OK || !p) return {};
    return RefPtr<IInterface>::Adopter(static_cast<IInterface*>(p));
}

// The set's bits for values outside its element type, within the bytes that carry it.
bool BitsHorsDomaine(const uint8_t* AOctets, int32_t AMin, int32_t AMax)
{
    // Bit 0 stands for the multiple of 8 at or below AMin. With AMin 10 and AMax 12, base is 8:
    // bit 0 means 8 and is out of range, bit 2 means 10 and is in.
    const int32_t base = AMin / 8 * 8;
    const int32_t nb = TailleEnsembleEnOctets(AMin, AMax, false);
    for (int32_t b = 0; b < nb * 8; ++b)
        if ((AOctets[b / 8] >> (b % 8) & 1) && (base + b < AMin || base + b > AMax)) return true;
    return false;
}

// What the reader learnt of the last class it made, on this thread: a flow repeats a few
// classes. The description is held, so the same address is the same description; what was
// learnt of it depends on it alone (an instantiator is attached once). Held no longer than the
// formatter that filled it.
struct TDerniereClasseLue
{
    // Only compared with other addresses and never dereferenced.
    const TCustomFormateur* Formateur = nullptr;
    RefPtr<IMetaInfo> MetaInfo;
    RefPtr<IInstanciateur> Instanciateur;
    TClass Classe = nullptr;
    // Borrowed from the object that Instanciateur holds, so the two must be set and cleared
    // together. Null when the instantiator is of another kind.
    TCustomInstanciateurSerialisation* Nos = nullptr;

    void Oublier()
    {
        Formateur = nullptr;
        Instanciateur = nullptr;
        MetaInfo = nullptr;
        Classe = nullptr;
        Nos = nullptr;
    }
};
// The thread's own, and whether it went already: formatters kept by other objects of the
// thread may still be freed, or even read, while the thread's objects go.
thread_local bool GDerniereClasseLueFinie = false;
struct TDerniereClasseLueDuFil
{
    TDerniereClasseLue Derniere;
    ~TDerniereClasseLueDuFil()
    {
        Derniere.Oublier();
        // The flag is a plain bool without a destructor, so it can still be read on this thread
        // after the memo is gone.
        GDerniereClasseLueFinie = true;
    }
};
thread_local TDerniereClasseLueDuFil GDerniereClasseLue;

} // namespace

// Passes the call on unchanged; the formatter owns this helper and gave it its own address at
// construction.
void TMethodesParametreesCustomFormateur::Ecrire(const void* AValeur, uint8_t AOptions, const TTypeInfo* AInfo)
{
    FFormateur->Ecrire(AValeur, AOptions, AInfo);
}

void TMethodesParametreesCustomFormateur::Lire(void* AVariable, uint8_t AOptions, const TTypeInfo* AInfo)
{
    FFormateur->Lire(AVariable, AOptions, AInfo);
}

// Without a stream the formatter makes a memory stream of its own and frees it whatever
// ALibererFlux says: a null AFlux with ALibererFlux false still gives FLibererFlux true.
TCustomFormateur::TCustomFormateur(QStringConverter::Encoding AEncodage, TStream* AFlux, bool ALibererFlux)
    : inherited(false),
      FMethodesParametrees(std::make_unique<TMethodesParametreesCustomFormateur>(this)),
      FLibererFlux(ALibererFlux || !AFlux),
      FFlux(AFlux ? AFlux : NewObject<TMemoryStream>()),
      FEncodage(AEncodage)
{
}

TCustomFormateur::~TCustomFormateur()
{
    // The flag is tested first because the memo must not be touched once destroyed. The memo is
    // dropped only if this formatter was the last to use it, so another formatter's entry
    // survives.
    if (!GDerniereClasseLueFinie && GDerniereClasseLue.Derniere.Formateur == this) GDerniereClasseLue.Derniere.Oublier();
    FResteBlocLu.Lacher();
    if (FLibererFlux) FreeObject(FFlux);
}

void TCustomFormateur::EcrireMetaInfo(IMetaInfo* AMetaInfo)
{
    TVerrouMetaInfo verrou;
    EcrireDebutElement(QStringLiteral("NomMetaInfo"));
    EcrireString(AMetaInfo ? AMetaInfo->GetNom() : TexteNil);
    EcrireFinElement();
}

RefPtr<IMetaInfo> TCustomFormateur::LireMetaInfo()
{
    LireDebutElement(QStringLiteral("NomMetaInfo"));
    const QString nom = LireString();
    LireFinElement();
    // NIL is a valid answer and gives an empty reference; only a name the registry does not know
    // is an error.
    if (nom == TexteNil) return {};
    RefPtr<IMetaInfo> d = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    if (!d) throw Exception(Format(LoadResString(SMetaInfoManquante), TexteCourtPourMessage(nom)));
    return d;
}

void TCustomFormateur::EcrireClasse(TClass AClasse)
{
    TVerrouMetaInfo verrou;
    // EcrireMetaInfo takes the lock again on the same thread, so the lock has to be re-entrant.
    // The temporary reference lives until the end of the statement, which keeps the raw pointer
    // good during the call.
    EcrireMetaInfo(TSingletonMetaInfo::GetMetaInfoClasse(AClasse).Get());
}

TClass TCustomFormateur::LireClasse()
{
    TVerrouMetaInfo verrou;
    const RefPtr<IMetaInfo> d = LireMetaInfo();
    if (!d) return nullptr;
    // A name may be registered without describing a class. That raises instead of returning null,
    // because null already means NIL.
    if (const auto c = Interroger<IMetaInfoClasse>(d)) return c->GetClasse();
    throw Exception(Format(LoadResString(SPasUneClasse), d->GetNom()));
}

void TCustomFormateur::EcrireTableauEntiers(const QList<int32_t>& AValeurs)
{
    // The count goes first: three values make four integers in the flow, and an empty list is a
    // single 0.
    EcrireInteger(int32_t(AValeurs.size()));
    for (int32_t v : AValeurs) EcrireInteger(v);
}

QList<int32_t> TCustomFormateur::LireTableauEntiers()
{
    // LireNombreElements is given the smallest size one item can take, as the measure for the
    // announced count.
    const int32_t n = LireNombreElements(this, TailleMinimale(TypeInfo<int32_t>(), 0));
    QList<int32_t> r;
    if (OctetsRestants() >= 0) r.reserve(n);   // the count was checked against the data
    for (int32_t i = 0; i < n; ++i) r.append(LireInteger());
    return r;
}

void TCustomFormateur::EcrireTableauCardinaux(const QList<uint32_t>& AValeurs)
{
    EcrireInteger(int32_t(AValeurs.size()));
    for (uint32_t v : AValeurs) EcrireCardinal(v);
}

QList<uint32_t> TCustomFormateur::LireTableauCardinaux()
{
    const int32_t n = LireNombreElements(this, TailleMinimale(TypeInfo<uint32_t>(), 0));
    QList<uint32_t> r;
    // When OctetsRestants is negative nothing is reserved, and the list grows only as items are
    // really read, so a large count costs no memory up front.
    if (OctetsRestants() >= 0) r.reserve(n);
    for (int32_t i = 0; i < n; ++i) r.append(LireCardinal());
    return r;
}

void TCustomFormateur::SerialiserInterface(IInterface* AObjet, TypeClasseFormatSerialisation AFormat)
{
    EcrireDebutElement(QStringLiteral("Objet"));
    try {
        if (!AObjet) {
            EcrireMetaInfo(nullptr);
        } else {
            // EcrireMetaInfo takes the registry's lock itself, only when it must consult it
            EcrireMetaInfo(MetaInfoClasseEcrite(AObjet));
            AFormat->Serialiser(AFormat, AObjet, this);
        }
    } catch (...) {
        // The element is closed on failure too, which keeps opening and closing calls paired; the
        // exception then goes on to the caller.
        EcrireFinElement();
        throw;
    }
    EcrireFinElement();
}

// Remembers the meta-information of the last class written, so a run of objects of one class
// questions the object only once. The returned pointer is held by FMetaInfoEcrite and is good only
// until that memo is replaced.
IMetaInfo* TCustomFormateur::MetaInfoClasseEcrite(IInterface* AObjet)
{
    const std::type_info& type = typeid(*AObjet);
    // read before the look-up: a registry made by the look-up itself is only trusted next time
    const uint32_t generation = TSingletonMetaInfo::Generation();
    // FTypeEcrit is dereferenced only behind the FMetaInfoEcrite test, as the two are filled
    // together. A new registry generation makes the memo stale even for the same type.
    if (FMetaInfoEcrite && *FTypeEcrit == type && FGenerationEcrite == generation) return FMetaInfoEcrite.Get();
    FMetaInfoEcrite = nullptr;
    const auto avecMetaInfo = Interroger<IAvecMetaInfoClasse>(AObjet);
    if (!avecMetaInfo) throw Exception(LoadResString(SSansAvecMetaInfoClasse));
    TVerrouMetaInfo verrou;
    RefPtr<IMetaInfoClasse> d = avecMetaInfo->GetMetaInfoClasse();
    FMetaInfoEcrite = RefPtr<IMetaInfo>(d.Get());
    FTypeEcrit = &type;
    FGenerationEcrite = generation;
    return FMetaInfoEcrite.Get();
}

void TCustomFormateur::SerialiserObjet(TObject* AObjet, TypeClasseFormatSerialisation AFormat)
{
    // A null object takes the interface path, so it is written as the same Objet element holding
    // NIL.
    if (!AObjet) {
        SerialiserInterface(nullptr, AFormat);
        return;
    }
    IInterface* i = ConversionDynamique<IInterface>(AObjet);
    if (!i) throw Exception(Format(LoadResString(SSansIInterface), AObjet->ClassName()));
    SerialiserInterface(i, AFormat);
}

// Reads the class name and makes the object, still unfilled; nullptr means NIL was read.
// AObjetCompte says that the result will be handed out as a counted reference. The raw result
// belongs to the caller, who must put it under a reference or free it. A class refused by the
// checks here is never instantiated.
TObject* TCustomFormateur::CreerObjetLu(const TExpectedKind& AAttendu, bool AObjetCompte)
{
    TVerrouMetaInfo verrou;
    const RefPtr<IMetaInfo> d = LireMetaInfo();
    if (!d) return nullptr;
    // Replaces the thread's memo once that has been destroyed. It starts empty and goes on return,
    // so each such call looks everything up again.
    TDerniereClasseLue apresLeFil;
    TDerniereClasseLue& derniere = GDerniereClasseLueFinie ? apresLeFil : GDerniereClasseLue.Derniere;
    if (derniere.MetaInfo.Get() != d.Get()) {
        auto instanciateur = Interroger<IInstanciateur>(d);
        if (!instanciateur) throw Exception(Format(LoadResString(SPasDInstanciateur), d->GetNom()));
        const auto dc = Interroger<IMetaInfoClasse>(d);
        // Comes after the test for a missing instantiator, so a description refused there leaves
        // the previous memo whole.
        derniere.Oublier();
        derniere.Classe = dc ? dc->GetClasse() : nullptr;
        // Taken before the reference is moved into the memo; the move transfers the reference, not
        // the object, so this pointer stays good.
        derniere.Nos = dynamic_cast<TCustomInstanciateurSerialisation*>(instanciateur.Get());
        derniere.Instanciateur = std::move(instanciateur);
        derniere.MetaInfo = d;
    }
    // Set on a hit as well: the last formatter to use the memo is the one whose destructor clears
    // it.
    derniere.Formateur = this;
    IInstanciateur* instanciateur = derniere.Instanciateur.Get();

    // The kind the reader expects, checked on the class before anything is made.
    const TClass classe = derniere.Classe;
    // A description without a class cannot satisfy an expected class, so it is refused as well.
    if (AAttendu.Classe && !(classe && TObject::ClasseHeriteDe(classe, AAttendu.Classe)))
        throw EInvalidCast(LoadResString(STranstypageIncorrect));
    // An object handed out as a counted reference must be one that references free.
    if (AObjetCompte && classe && !TObject::ClasseHeriteDe(classe, TObjetInterfacable::StaticClass()))
        throw EInvalidCast(LoadResString(STranstypageIncorrect));
    // Only an instantiator of the serialisation kind can answer before the object exists. For
    // another kind Nos is null, and the deserialising methods query the finished object instead.
    if (AAttendu.Interface)
        if (auto* nos = derniere.Nos)
            if (!nos->ClasseDeclare(*AAttendu.Interface)) throw EIntfCastError(LoadResString(SInterfaceNonSupportee));
    return instanciateur->Instancier();
}

RefPtr<IInterface> TCustomFormateur::DeserialiserInterface(TypeClasseFormatSerialisation AFormat,
                                                           const TExpectedKind& AAttendu)
{
    // Lives until the method returns, so objects read inside Deserialiser count as deeper.
    // Starting from 0, an object holding one that holds a third brings FProfondeurLecture to 3,
    // then back to 0.
    TNiveauLecture niveau(FProfondeurLecture, MaxObjectDepth);
    LireDebutElement(QStringLiteral("Objet"));
    // Until ref is taken below, no reference holds the object, so each refusal before that point
    // frees it by hand.
    TObject* o = CreerObjetLu(AAttendu, true);
    if (!o) {
        LireFinElement();
        return {};
    }
    IInterface* i = dynamic_cast<IInterface*>(o);
    if (!i) {
        FreeObject(o);
        throw Exception(LoadResString(SObjetNonInterfacable));
    }
    auto* compte = dynamic_cast<TObjetInterfacable*>(o);
    if (!compte) {   // nobody would ever free it
        FreeObject(o);
        throw EInvalidCast(LoadResString(STranstypageIncorrect));
    }
    // Taken first, so the object is already referenced when Liberer is called. From then on, a
    // failure in the query or the format drops ref, and the object goes with it.
    const RefPtr<IInterface> ref = Identite(i);
    // The references handed out own the object, whatever its constructor chose.
    if (!compte->LiberationAuto()) compte->Liberer();
    // Asked here because the earlier check is skipped for some instantiators. The query adds a
    // reference, which must be given back or the object would outlive its users.
    if (AAttendu.Interface) {
        void* p = nullptr;
        if (ref->QueryInterface(*AAttendu.Interface, &p) != S_OK || !p)
            throw EIntfCastError(LoadResString(SInterfaceNonSupportee));
        static_cast<IInterface*>(ref.Get())->Release();   // p is the same object
    }
    AFormat->Deserialiser(AFormat, ref.Get(), this);
    LireFinElement();
    return ref;
}

// Counterpart of DeserialiserInterface for objects that do not free themselves. The raw pointer
// returned belongs to the caller; nullptr means NIL was read.
TObject* TCustomFormateur::DeserialiserObjet(TypeClasseFormatSerialisation AFormat, const TExpectedKind& AAttendu)
{
    TNiveauLecture niveau(FProfondeurLecture, MaxObjectDepth);
    LireDebutElement(QStringLiteral("Objet"));
    TObject* o = CreerObjetLu(AAttendu, false);
    if (!o) {
        LireFinElement();
        return nullptr;
    }
    IInterface* i = ConversionDynamique<IInterface>(o);
    if (!i) {
        FreeObject(o);
        throw Exception(LoadResString(SObjetNonInterfacable));
    }
    // An object that frees itself would die when our reference drops: refuse it unread.
    if (auto* compte = ConversionDynamique<TObjetInterfacable>(o); compte && compte->LiberationAuto()) {
        FreeObject(o);
        throw EInvalidCast(LoadResString(STranstypageIncorrect));
    }
    // No counted reference owns the object on this path, so a failure in the query or the format
    // has to free it explicitly before the exception goes on.
    try {
        if (AAttendu.Interface) {
            void* p = nullptr;
            if (i->QueryInterface(*AAttendu.Interface, &p) != S_OK || !p)
                throw EIntfCastError(LoadResString(SInterfaceNonSupportee));
            i->Release();   // p is the same object
        }
        AFormat->Deserialiser(AFormat, i, this);
    } catch (...) {
        FreeObject(o);
        throw;
    }
    LireFinElement();
    return o;
}

void TCustomFormateur::ReserverTaille(int64_t ATaille)
{
    // Capacity is measured from the start of the stream, so the position is added: at position
    // 100, reserving 50 asks for 150.
    FFlux->AjusterCapacite(FFlux->GetPosition() + ATaille);
}

int32_t TCustomFormateur::TailleMinimale(const TTypeInfo*, uint8_t)
{
    // Zero promises nothing about the encoded size of a value, whatever its type.
    return 0;
}

void TCustomFormateur::Ecrire(const void* AValeur, uint8_t AOptions, const TTypeInfo* AInfo)
{
    (void)AOptions;
    switch (AInfo->Kind) {
    case TTypeKind::tkInteger: {
        // The value is widened from its stored width and each case narrows it back to that width,
        // so the casts lose nothing.
        const int64_t v = LireOrdinal(AValeur, AInfo->OrdType);
        switch (AInfo->OrdType) {
        case TOrdType::otSByte: EcrireShortInt(int8_t(v)); return;
        case TOrdType::otUByte: EcrireByte(uint8_t(v)); return;
        case TOrdType::otSWord: EcrireSmallInt(int16_t(v)); return;
        case TOrdType::otUWord: EcrireWord(uint16_t(v)); return;
        case TOrdType::otSLong: EcrireLongInt(int32_t(v)); return;
        case TOrdType::otULong: EcrireLongWord(uint32_t(v)); return;
        }
        return;
    }
    case TTypeKind::tkInt64: {
        int64_t v;
        std::memcpy(&v, AValeur, 8);
        // The lower bound tells the two 64-bit types apart: zero means unsigned. Lire makes the
        // same test, and the two must change together.
        if (AInfo->MinValue != 0) EcrireInt64(v);
        else EcrireUInt64(uint64_t(v));
        return;
    }
    case TTypeKind::tkEnumeration: {
        const int64_t o = LireOrdinal(AValeur, AInfo->OrdType);
        // Nom is asked only for ordinals of the declared range; another value is refused before
        // anything is written.
        if (o < AInfo->MinValue || o > AInfo->MaxValue) throw ERangeError(LoadResString(SErreurEcritureDansLeFlux));
        EcrireString(AInfo->Enum->Nom(o));
        return;
    }
    case TTypeKind::tkSet: {
        const TTypeInfo* el = AInfo->CompType;
        // Bits count from the multiple of 8 at or below the minimum. For elements 10 to 20 base is
        // 8, so 13 is bit 5 of byte 0 and 17 is bit 1 of byte 1.
        const int32_t m = int32_t(el->MinValue), M = int32_t(el->MaxValue), base = m / 8 * 8;
        const auto* octets = static_cast<const uint8_t*>(AValeur);
        // Stray bits have no name to write. Refusing them before the count goes out leaves the
        // stream as it was.
        if (BitsHorsDomaine(octets, m, M)) throw ERangeError(LoadResString(SErreurEcritureDansLeFlux));
        int32_t n = 0;
        // Needs a pass of its own because the count precedes the names. A set holding 10 and 17 is
        // written as 2, then the two names in rising order.
        for (int32_t o = m; o <= M; ++o) n += octets[(o - base) / 8] >> ((o - base) % 8) & 1;
        EcrireInteger(n);
        for (int32_t o = m; o <= M; ++o)
            if (octets[(o - base) / 8] >> ((o - base) % 8) & 1) EcrireString(el->Enum->Nom(o));
        return;
    }
    case TTypeKind::tkFloat:
        if (AInfo->FloatType == TFloatType::ftSingle) {
            EcrireSingle(*static_cast<const float*>(AValeur));
            return;
        }
        if (AInfo->FloatType == TFloatType::ftDouble) {
            EcrireDouble(*static_cast<const double*>(AValeur));
            return;
        }
        break;   // no encoding for the others: refuse rather than leave the stream out of step
    case TTypeKind::tkUString: EcrireString(*static_cast<const QString*>(AValeur)); return;
    case TTypeKind::tkClassRef: EcrireClasse(*static_cast<const TClass*>(AValeur)); return;
    default: break;
    }
    throw Exception(Format(LoadResString(SEcritureTypeInconnu), ClassName(), AInfo->NomGenre()));
}

void TCustomFormateur::Lire(void* AVariable, uint8_t AOptions, const TTypeInfo* AInfo)
{
    switch (AInfo->Kind) {
    case TTypeKind::tkInteger: {
        int64_t v = 0;
        switch (AInfo->OrdType) {
        case TOrdType::otSByte: v = LireShortInt(); break;
        case TOrdType::otUByte: v = LireByte(); break;
        case TOrdType::otSWord: v = LireSmallInt(); break;
        case TOrdType::otUWord: v = LireWord(); break;
        case TOrdType::otSLong: v = LireLongInt(); break;
        case TOrdType::otULong: v = LireLongWord(); break;
        }
        EcrireOrdinal(AVariable, AInfo->OrdType, v);
        return;
    }
    case TTypeKind::tkInt64: {
        // The cast keeps all 64 bits, so an unsigned value above the signed range is stored
        // unchanged.
        const int64_t v = AInfo->MinValue != 0 ? LireInt64() : int64_t(LireUInt64());
        std::memcpy(AVariable, &v, 8);
        return;
    }
    case TTypeKind::tkEnumeration: {
        int64_t o = 0;
        // The name is consumed even when unknown, so a tolerant read stays in step and falls back
        // to the type's lowest value.
        if (!AInfo->Enum->Ordinal(LireString(), o)) {
            if (!(AOptions & OptionTolerantRead)) throw ERangeError(LoadResString(SErreurLectureDuFlux));
            o = AInfo->MinValue;
        }
        EcrireOrdinal(AVariable, AInfo->OrdType, o);
        return;
    }
    case TTypeKind::tkSet: {
        const TTypeInfo* el = AInfo->CompType;
        const int32_t m = int32_t(el->MinValue), M = int32_t(el->MaxValue), base = m / 8 * 8;
        // Elements travel by name, so OptionByName is added to ask for the minimum size of a name
        // rather than of an ordinal.
        const int32_t n = LireNombreElements(this, TailleMinimale(el, AOptions | OptionByName));
        auto* octets = static_cast<uint8_t*>(AVariable);
        // The loop only adds bits, so old ones must go first. Clearing after the count is read
        // leaves the variable untouched if that read throws.
        std::memset(octets, 0, size_t(TailleEnsembleEnOctets(m, M, true)));
        for (int32_t i = 0; i < n; ++i) {
            int64_t o = 0;
            // Setting a bit twice changes nothing, so a repeated name is harmless. In a tolerant
            // read an unknown name is dropped: three different names, one of them unknown, give
            // two elements.
            if (el->Enum->Ordinal(LireString(), o))
                octets[(o - base) / 8] = uint8_t(octets[(o - base) / 8] | 1u << ((o - base) % 8));
            else if (!(AOptions & OptionTolerantRead))
                throw ERangeError(LoadResString(SErreurLectureDuFlux));
        }
        return;
    }
    case TTypeKind::tkFloat:
        if (AInfo->FloatType == TFloatType::ftSingle) {
            *static_cast<float*>(AVariable) = LireSingle();
            return;
        }
        if (AInfo->FloatType == TFloatType::ftDouble) {
            *static_cast<double*>(AVariable) = LireDouble();
            return;
        }
        // Other floating types reach the exception below with nothing taken from the stream.
        break;
    case TTypeKind::tkUString: *static_cast<QString*>(AVariable) = LireString(); return;
    // NIL in the data stores a null class in the variable.
    case TTypeKind::tkClassRef: *static_cast<TClass*>(AVariable) = LireClasse(); return;
    default: break;
    }
    throw Exception(Format(LoadResString(SLectureTypeInconnu), ClassName(), AInfo->NomGenre()));
}
