#include "serialisation/invocation/SerialisateurParametreScalaire.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "serialisation/invocation/OutilsSerialisateur.h"
#include "serialisation/invocation/TraitsParametre.h"
#include <cstring>

// %s receives the class name of the object that was read and refused.
VW_RESOURCESTRING(SObjetDeClasseInattendue, "L'objet de classe %s n'est pas du type attendu pour ce paramètre.");

using namespace OutilsSerialisateur;

// Ends in the same error as the size checks of DefinirTailles.
void DetailInvocation::ErreurLectureEnumeration()
{
    ErreurLecture();
}

// --- Raw ---

TSerialisateurParametreRaw::TSerialisateurParametreRaw(int32_t ATailleUtile, int32_t AAlignement)
{
    DefinirTailles(ATailleUtile, AAlignement);
}

// Shared by the constructor and Deserialiser, so sizes from code and from a stream meet the same
// limits. The checks come before the first assignment.
void TSerialisateurParametreRaw::DefinirTailles(int32_t ATailleUtile, int32_t AAlignement)
{
    if (ATailleUtile < 0 || ATailleUtile > TailleMaxValeurParametre) ErreurLecture();
    // Replaced before the range check, so -1 with more than 64 useful bytes is refused: (8, -1)
    // gives alignment 8, (100, -1) fails.
    if (AAlignement == -1) AAlignement = ATailleUtile;
    if (AAlignement < 0 || AAlignement > 64) ErreurLecture();
    TailleUtile = ATailleUtile;
    Taille = ArrondirTailleEnsemble(ATailleUtile);
    Alignement = AAlignement;
    // TypeStockageOctets builds a fresh description; without this copy, resizing would drop a
    // function set earlier by DefinirNormalisation.
    const auto normaliser = FStockage.Normaliser;
    FStockage = TypeStockageOctets(Taille);
    FStockage.Normaliser = normaliser;
}

void TSerialisateurParametreRaw::CopierValeur(const void* ASource, void* ADestination, bool)
{
    // Copies the rounded size, padding included. memmove also allows the two places to overlap or
    // be the same.
    std::memmove(ADestination, ASource, size_t(Taille));
}

void TSerialisateurParametreRaw::EffacerValeur(void* AAdresse, bool)
{
    std::memset(AAdresse, 0, size_t(Taille));
}

void TSerialisateurParametreRaw::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    // The useful bytes alone go out; padding up to Taille stays in memory and is put back as zeros
    // by LireValeur.
    F->EcrireBuffer(C->AdresseValeur(), TailleUtile);
}

void TSerialisateurParametreRaw::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    F->LireBuffer(C->AdresseValeur(), TailleUtile);
    // Clears the padding the stream does not carry, so no old bytes remain there. With 3 useful
    // bytes held in 4, one byte is zeroed; with equal sizes the count is 0.
    std::memset(Octets(C->AdresseValeur(), TailleUtile), 0, size_t(Taille - TailleUtile));
    // Runs last, on the complete value. The array code reads elements as one block only when no
    // such function is set, so this step is not bypassed there.
    if (FStockage.Normaliser) FStockage.Normaliser(C->AdresseValeur());
}

TConteneurParametre* TSerialisateurParametreRaw::CreerConteneurSur(const QString& ANom, void* AAdresse)
{
    // the classes of this file only: a descendant elsewhere may want a container of its own
    const TClass c = ClassType();
    // Compares exact classes, so a class derived from one of these three gets nullptr, which tells
    // the caller that no container can be laid over its memory.
    if (c != StaticClass() && c != TSerialisateurParametreFlottant::StaticClass()
        && c != TSerialisateurParametreTickCountRel::StaticClass())
        return nullptr;
    return NewObject<TConteneurParametreSur>(ANom, AAdresse);
}

// The function receives the address of the value and corrects it in place; null means no
// correction.
void TSerialisateurParametreRaw::DefinirNormalisation(void (*ANormaliser)(void*))
{
    FStockage.Normaliser = ANormaliser;
}

bool TSerialisateurParametreRaw::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    auto* autre = dynamic_cast<TSerialisateurParametreRaw*>(AAutre);
    // Alignment is left out of the comparison: two serialisers of 4 useful bytes aligned on 4 and
    // on 8 pass this test.
    return TSerialisateurParametre::EstIdentiqueA(AAutre) && autre && autre->TailleUtile == TailleUtile;
}

void TSerialisateurParametreRaw::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        TSerialisateurParametre::Serialiser(F, AFormat);
        EcrireElementEntier(F, QStringLiteral("TailleUtile"), TailleUtile);
        EcrireElementEntier(F, QStringLiteral("Taille"), Taille);
        EcrireElementEntier(F, QStringLiteral("Alignement"), Alignement);
        return;
    }
    F->EcrireInteger(TailleUtile);
    // Deserialiser must read in this same order and under the same format test, or what follows in
    // the stream would be misread.
    if (!EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) F->EcrireInteger(Alignement);
}

void TSerialisateurParametreRaw::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    const int32_t utile = F->LireInteger();
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) {
        // This form has no alignment, so the rounded size stands in for it. Passing 0 satisfies
        // the range check at any size, where -1 would refuse a value of 100 bytes.
        DefinirTailles(utile, 0);
        Alignement = Taille;
    } else {
        DefinirTailles(utile, F->LireInteger());
    }
}

// --- TickCountRel ---

int64_t TSerialisateurParametreTickCountRel::VersFlux(TypeGenreConversionTickCountRel AGenre, int64_t AValeur,
                                                      int64_t AMaintenant, int64_t AUtc)
{
    // Wrapping arithmetic: a value from anywhere converts without overflow.
    switch (AGenre) {
    // A tick of 1500 written when now is 1000 travels as 500.
    case TypeGenreConversionTickCountRel::gctRelatifAMaintenant:
        return int64_t(uint64_t(AValeur) - uint64_t(AMaintenant));
    // Moves the tick onto the UTC scale: 1500 with now 1000 and UTC 50000 travels as 1500 + 50000
    // - 1000 = 50500.
    case TypeGenreConversionTickCountRel::gctTickCountAbsolu:
        return int64_t(uint64_t(AValeur) + uint64_t(AUtc) - uint64_t(AMaintenant));
    }
    // Reached for a Genre outside the two known values, which a stream could supply.
    return 0;
}

// Inverse of VersFlux with the reader's own clocks, followed by rounding. A flow value of 500 read
// when now is 7000 gives 7500 in the relative genre. An unknown genre gives 0.
int64_t TSerialisateurParametreTickCountRel::DepuisFlux(TypeGenreConversionTickCountRel AGenre, int64_t APrecision,
                                                        int64_t AFlux, int64_t AMaintenant, int64_t AUtc)
{
    int64_t v = 0;
    switch (AGenre) {
    case TypeGenreConversionTickCountRel::gctRelatifAMaintenant:
        v = int64_t(uint64_t(AFlux) + uint64_t(AMaintenant));
        break;
    case TypeGenreConversionTickCountRel::gctTickCountAbsolu:
        v = int64_t(uint64_t(AFlux) + uint64_t(AMaintenant) - uint64_t(AUtc));
        break;
    }
    // 0 means no rounding and would divide by zero below; -1 is excluded because the remainder of
    // the smallest 64-bit integer by -1 overflows.
    if (APrecision != 0 && APrecision != -1) {
        // Adding half the step first makes the truncation below round a positive tick to the
        // nearest multiple: with a step of 100, 1234 becomes 1284 then 1200, and 1260 becomes 1310
        // then 1300.
        v = int64_t(uint64_t(v) + uint64_t(APrecision / 2));
        v -= v % APrecision;
    }
    return v;
}

void TSerialisateurParametreTickCountRel::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation,
                                                       bool)
{
    int64_t valeur = 0;
    CopierValeur(C->AdresseValeur(), &valeur, false);
    // The clocks are read at the moment of writing, so the same tick written twice in the relative
    // genre may give two different numbers.
    F->EcrireInt64(VersFlux(Genre, valeur, int64_t(TickCourantMs()), MsDepuis1601Courant()));
}

void TSerialisateurParametreTickCountRel::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation,
                                                     bool)
{
    // Read before the clocks: if the read has to wait, a now taken earlier would place a relative
    // value too early.
    const int64_t flux = F->LireInt64();
    const int64_t valeur = DepuisFlux(Genre, Precision, flux, int64_t(TickCourantMs()), MsDepuis1601Courant());
    CopierValeur(&valeur, C->AdresseValeur(), false);
}

bool TSerialisateurParametreTickCountRel::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    // Genre and Precision do not travel in every form: the class and sizes say enough.
    return TSerialisateurParametreRaw::EstIdentiqueA(AAutre);
}

void TSerialisateurParametreTickCountRel::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    // The inherited sizes come first in the stream, and Deserialiser relies on that order.
    TSerialisateurParametreRaw::Serialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        F->EcrireDebutElement(QStringLiteral("Genre"));
        F->GetMethodesParametrees()->EcrireValeur(Genre);
        F->EcrireFinElement();
        F->EcrireDebutElement(QStringLiteral("Precision"));
        F->EcrireInt64(Precision);
        F->EcrireFinElement();
        return;
    }
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) return;
    F->GetMethodesParametrees()->EcrireValeur(Genre);
    F->EcrireInt64(Precision);
}

void TSerialisateurParametreTickCountRel::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TSerialisateurParametreRaw::Deserialiser(F, AFormat);
    // When the format does not carry them, Genre and Precision keep the values the object already
    // had.
    if (EstFormat(AFormat, TFSPourTrace::Classe()) || EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) return;
    Genre = F->GetMethodesParametrees()->LireValeur<TypeGenreConversionTickCountRel>();
    Precision = F->LireInt64();
}

// --- Interface ---

TSerialisateurParametreInterface::TSerialisateurParametreInterface(const TGUID& AGuid) : Guid(AGuid)
{
    FStockage = TypeStockageInterface<IInterface>();
}

TSerialisateurParametreInterface::TSerialisateurParametreInterface(const TGUID& AGuid, const TTypeStockage& AStockage)
    : Guid(AGuid)
{
    FStockage = AStockage;
}

// Goes through the storage, which knows the exact reference type; the release flag has no effect
// for interfaces.
void TSerialisateurParametreInterface::CopierValeur(const void* ASource, void* ADestination, bool)
{
    FStockage.EcrireInterface(ADestination, FStockage.LireInterface(ASource));
}

void TSerialisateurParametreInterface::EffacerValeur(void* AAdresse, bool)
{
    FStockage.EcrireInterface(AAdresse, nullptr);
}

void TSerialisateurParametreInterface::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                    TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    IInterface* objet = FStockage.LireInterface(C->AdresseValeur());
    // In place, the held object's content is written directly. The reader takes the matching
    // branch only if it also holds an object, so both sides must agree on this. A null reference
    // always takes the other branch.
    if (AEnPlace && objet) TCustomFormatSerialisation::Serialiser(AFormat, objet, F);
    else F->SerialiserInterface(objet, AFormat);
}

void TSerialisateurParametreInterface::LireValeur(TConteneurParametre* C, IFormatter* F,
                                                  TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    IInterface* tenu = FStockage.LireInterface(C->AdresseValeur());
    // Fills the object already held: the reference stays the same and the GUID is not tested
    // again.
    if (AEnPlace && tenu) {
        TCustomFormatSerialisation::Deserialiser(AFormat, tenu, F);
        return;
    }
    RefPtr<IInterface> lu = F->DeserialiserInterface(AFormat);
    // Kept only when it answers the declared interface; no object answers a null GUID.
    void* p = nullptr;
    // An object that does not answer is dropped and the value becomes null, with no exception,
    // unlike LireValeur for objects, which throws.
    if (lu && (lu->QueryInterface(Guid, &p) != S_OK || !p)) lu = nullptr;
    // A successful QueryInterface adds a reference; it served the test alone and is given back
    // here.
    if (p) static_cast<IInterface*>(lu.Get())->Release();   // p is the same object
    // The storage has to hold a reference of its own, since lu gives up its reference on return.
    FStockage.EcrireInterface(C->AdresseValeur(), lu.Get());
}

bool TSerialisateurParametreInterface::EstCompatibleAvec(ISerialisateurParametre* AAutre)
{
    if (!TSerialisateurParametre::EstCompatibleAvec(AAutre)) return false;
    const auto autre = Interroger<ISerialisateurParametreInterface>(AAutre);
    // The GUIDs must be equal: a serialiser declared for a derived interface does not match one
    // for its base.
    return autre && autre->GetGuid() == Guid;
}

bool TSerialisateurParametreInterface::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    const auto autre = Interroger<ISerialisateurParametreInterface>(AAutre);
    return TSerialisateurParametre::EstIdentiqueA(AAutre) && autre && autre->GetGuid() == Guid;
}

void TSerialisateurParametreInterface::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        TSerialisateurParametre::Serialiser(F, AFormat);
        F->EcrireDebutElement(QStringLiteral("Guid"));
        F->EcrireGUID(Guid);
        F->EcrireFinElement();
        return;
    }
    // Outside the trace form the GUID is the whole description.
    F->EcrireGUID(Guid);
}

void TSerialisateurParametreInterface::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    Guid = F->LireGUID();
}

// --- Object ---

TSerialisateurParametreObject::TSerialisateurParametreObject()
{
    FStockage = TypeStockageObjet<TObject>();
}

TSerialisateurParametreObject::TSerialisateurParametreObject(const TTypeStockage& AStockage, TClass AClasse)
    : FClasse(AClasse)
{
    FStockage = AStockage;
}

// Copies the pointer, not the object: afterwards both places designate the same object, so just
// one of them may be freed.
void TSerialisateurParametreObject::CopierValeur(const void* ASource, void* ADestination, bool ALiberer)
{
    TObject* source = FStockage.LireObjet(ASource);
    TObject* ancien = FStockage.LireObjet(ADestination);
    // Without this test, copying an object onto itself with ALiberer would free it and then store
    // the dead pointer.
    if (source == ancien) return;
    if (ALiberer) FreeObject(ancien);
    FStockage.EcrireObjet(ADestination, source);
}

// The place is set to null whether or not the object is freed, so no stale pointer remains in it.
void TSerialisateurParametreObject::EffacerValeur(void* AAdresse, bool ALiberer)
{
    if (ALiberer) FreeObject(FStockage.LireObjet(AAdresse));
    FStockage.EcrireObjet(AAdresse, nullptr);
}

void TSerialisateurParametreObject::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                 TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    TObject* objet = FStockage.LireObjet(C->AdresseValeur());
    if (AEnPlace && objet) TCustomFormatSerialisation::SerialiserObjet(AFormat, objet, F);
    else F->SerialiserObjet(objet, AFormat);
}

void TSerialisateurParametreObject::LireValeur(TConteneurParametre* C, IFormatter* F,
                                               TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    TObject* tenu = FStockage.LireObjet(C->AdresseValeur());
    if (AEnPlace && tenu) {
        TCustomFormatSerialisation::DeserialiserObjet(AFormat, tenu, F);
        return;
    }
    // The class read is checked against the declared one before anything is made.
    TObject* lu = F->DeserialiserObjet(AFormat, TExpectedKind{FClasse, nullptr});
    // The storage refuses an object that does not fit its declared type. Nothing else holds that
    // object, so it is freed here, after its name is taken for the message.
    if (!FStockage.EcrireObjet(C->AdresseValeur(), lu)) {
        const QString nom = lu->ClassName();
        FreeObject(lu);
        throw EInvalidCast(Format(LoadResString(SObjetDeClasseInattendue), nom));
    }
}

// --- String ---

TSerialisateurParametreString::TSerialisateurParametreString()
{
    FStockage = DetailStockage::DeBase<QString>();
}

TConteneurParametre* TSerialisateurParametreString::CreerConteneurSur(const QString& ANom, void* AAdresse)
{
    // A derived class gets nullptr here, as with the raw serialiser.
    if (ClassType() != StaticClass()) return nullptr;
    return NewObject<TConteneurParametreSur>(ANom, AAdresse);
}

// Both addresses must hold constructed QString objects, since this is an assignment and not a byte
// copy.
void TSerialisateurParametreString::CopierValeur(const void* ASource, void* ADestination, bool)
{
    *static_cast<QString*>(ADestination) = *static_cast<const QString*>(ASource);
}

void TSerialisateurParametreString::EffacerValeur(void* AAdresse, bool)
{
    // Empties the string but leaves a live QString, which can be assigned again and still has to
    // be destroyed by its owner.
    static_cast<QString*>(AAdresse)->clear();
}

void TSerialisateurParametreString::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation,
                                                 bool)
{
    F->EcrireString(*static_cast<const QString*>(C->AdresseValeur()));
}

void TSerialisateurParametreString::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    *static_cast<QString*>(C->AdresseValeur()) = F->LireString();
}
