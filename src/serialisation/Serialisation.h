#pragma once
// The formatter interface, the serialisation formats and the interfaces they ask of objects.
//
// A format is a class reference (TypeClasseFormatSerialisation), never an object: it chooses
// which of an object's serialised forms is written or read. Writers and readers pass it to
// the formatter: F->SerialiserInterface(AObjet, TFSTout::Classe()).
#include "core/Interface.h"
#include "core/Object.h"
#include "core/Stream.h"
#include "core/TempsUtc.h"
#include "core/TypeInfo.h"
#include "serialisation/ContexteSerialisation.h"
#include <QList>
#include <QStringConverter>
#include <algorithm>

#include "core/ResourceString.h"

struct IFormatter;
struct TClasseFormatSerialisation;
using TypeClasseFormatSerialisation = const TClasseFormatSerialisation*;

// The class reference of a format: its name, its parent and its two class-level operations,
// which receive the format class the caller chose (ASelf) so that sub-objects use it too.
struct TClasseFormatSerialisation
{
    const char* Nom;
    TypeClasseFormatSerialisation Parent;
    void (*Serialiser)(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur);
    void (*Deserialiser)(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur);

    bool HeriteDe(TypeClasseFormatSerialisation AAncetre) const;
};

// ---- The interfaces the formats ask of an object.
// A class that implements several of them has one Serialiser for all: it tells the forms apart
// by the format it receives (AFormat->HeriteDe(TFSPourTrace::Classe())). A class that adds one
// of them overrides Serialiser (and Deserialiser) again, so that its operation serves the new
// interface too.

struct IFSTout : virtual IInterface
{
    VW_INTERFACE(IFSTout, "{F6766612-2D48-4121-A057-46E58AF0585A}")
    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

struct IFSPourTrace : virtual IInterface
{
    VW_INTERFACE(IFSPourTrace, "{D4A6F564-CD4E-408B-98B6-96CCB6025934}")
    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

struct IFSSerialisationGeneriqueV1 : virtual IInterface
{
    VW_INTERFACE(IFSSerialisationGeneriqueV1, "{A6E66493-A0F3-40A1-B608-D3DE6A9E895D}")
    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

struct IFSSerialisationGeneriqueV1SousParametre : virtual IInterface
{
    VW_INTERFACE(IFSSerialisationGeneriqueV1SousParametre, "{F18F7CF8-43DF-40B9-A7EB-CBDA817A9AE6}")
    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

struct IFSElements : virtual IInterface
{
    VW_INTERFACE(IFSElements, "{AAFF827C-3801-422D-9B48-C8EE525F3E50}")
    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

struct IFSPersistanceParametresBase : virtual IFSElements
{
    VW_INTERFACE(IFSPersistanceParametresBase, "{E211CD26-B586-4000-8FB5-59DD884B73DD}")
    virtual void DeserialiserPersistance(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

struct IFSRollbackTransaction : virtual IFSElements
{
    VW_INTERFACE(IFSRollbackTransaction, "{950F3C2A-D23D-4E2A-8E52-F6DE9C56AF95}")
    virtual void SerialiserRollback(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void DeserialiserRollback(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

struct IFSFichierCommandes : virtual IInterface
{
    VW_INTERFACE(IFSFichierCommandes, "{E6ADD6D5-013E-48E1-A802-9EACCB18B426}")
    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

// ---- The formats. Never instantiated: each gives its class reference through Classe().

class TCustomFormatSerialisation
{
public:
    TCustomFormatSerialisation() = delete;

    static void Serialiser(TypeClasseFormatSerialisation AFormat, IInterface* AObjet, IFormatter* AFormateur)
    {
        AFormat->Serialiser(AFormat, AObjet, AFormateur);
    }
    static void Deserialiser(TypeClasseFormatSerialisation AFormat, IInterface* AObjet, IFormatter* AFormateur)
    {
        AFormat->Deserialiser(AFormat, AObjet, AFormateur);
    }
    // An object without IInterface is skipped. AObjet must not be nil.
    static void SerialiserObjet(TypeClasseFormatSerialisation AFormat, TObject* AObjet, IFormatter* AFormateur);
    static void DeserialiserObjet(TypeClasseFormatSerialisation AFormat, TObject* AObjet, IFormatter* AFormateur);
};

#define VW_FORMAT_SERIALISATION_(Name)                          \
    class Name : public TCustomFormatSerialisation              \
    {                                                           \
    public:                                                     \
        static TypeClasseFormatSerialisation Classe();          \
    }

VW_FORMAT_SERIALISATION_(TFSTout);
VW_FORMAT_SERIALISATION_(TFSPourTrace);
VW_FORMAT_SERIALISATION_(TFSSerialisationGeneriqueV1);
VW_FORMAT_SERIALISATION_(TFSSerialisationGeneriqueV1SousParametre);
VW_FORMAT_SERIALISATION_(TFSElements);
VW_FORMAT_SERIALISATION_(TFSPersistanceParametresBase);
VW_FORMAT_SERIALISATION_(TFSRollbackTransaction);
VW_FORMAT_SERIALISATION_(TFSFichierCommandes);

// ---- Typed values written from their type information.

// Bits of the options byte of Ecrire and Lire.
constexpr uint8_t OptionByName = 1;       // enumerations and sets by the names of their values
constexpr uint8_t OptionTolerantRead = 2; // unknown names and out-of-range values read as the lowest value

class TMethodesParametreesFormateur : public TObject
{
    VW_CLASS(TMethodesParametreesFormateur, TObject)
public:
    virtual void Ecrire(const void* AValeur, uint8_t AOptions, const TTypeInfo* AInfo) = 0;
    virtual void Lire(void* AVariable, uint8_t AOptions, const TTypeInfo* AInfo) = 0;

    template <typename T>
    void EcrireValeur(const T& AValeur, uint8_t AOptions = 0)
    {
        Ecrire(&AValeur, AOptions, TypeInfo<T>());
    }
    template <typename T>
    T LireValeur(uint8_t AOptions = 0)
    {
        T v{};
        Lire(&v, AOptions, TypeInfo<T>());
        return v;
    }
};

// ---- The formatter.

// What a reader expects of an object it reads by class name, checked before the object is
// made: the registry of names is the allow-list, this narrows it to the kind the reader needs.
struct TExpectedKind
{
    TClass       Classe = nullptr;      // the object's class is this one or descends from it
    const TGUID* Interface = nullptr;   // the object's class declares this interface
};

struct IFormatter : virtual IInterface
{
    VW_INTERFACE(IFormatter, "{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}")

    virtual TStream* GetFlux() = 0;
    virtual TMethodesParametreesFormateur* GetMethodesParametrees() = 0;
    virtual QStringConverter::Encoding GetEncodage() = 0;
    virtual void SetEncodage(QStringConverter::Encoding AEncodage) = 0;
    virtual RefPtr<IContexteSerialisation> GetContexteSerialisation() = 0;
    virtual void SetContexteSerialisation(IContexteSerialisation* AContexte) = 0;

    virtual void EcrireBoolean(bool AValeur) = 0;
    virtual bool LireBoolean() = 0;
    virtual void EcrireShortInt(int8_t AValeur) = 0;
    virtual int8_t LireShortInt() = 0;
    virtual void EcrireSmallInt(int16_t AValeur) = 0;
    virtual int16_t LireSmallInt() = 0;
    virtual void EcrireLongInt(int32_t AValeur) = 0;
    virtual int32_t LireLongInt() = 0;
    virtual void EcrireInt64(int64_t AValeur) = 0;
    virtual int64_t LireInt64() = 0;
    virtual void EcrireInteger(int32_t AValeur) = 0;
    virtual int32_t LireInteger() = 0;
    virtual void EcrireByte(uint8_t AValeur) = 0;
    virtual uint8_t LireByte() = 0;
    virtual void EcrireWord(uint16_t AValeur) = 0;
    virtual uint16_t LireWord() = 0;
    virtual void EcrireLongWord(uint32_t AValeur) = 0;
    virtual uint32_t LireLongWord() = 0;
    virtual void EcrireUInt64(uint64_t AValeur) = 0;
    virtual uint64_t LireUInt64() = 0;
    virtual void EcrireCardinal(uint32_t AValeur) = 0;
    virtual uint32_t LireCardinal() = 0;
    virtual void EcrireSingle(float AValeur) = 0;
    virtual float LireSingle() = 0;
    virtual void EcrireDouble(double AValeur) = 0;
    virtual double LireDouble() = 0;
    virtual void EcrireTDateTime(TDateTime AValeur) = 0;
    virtual TDateTime LireTDateTime() = 0;
    virtual void EcrireChar(QChar AValeur) = 0;
    virtual QChar LireChar() = 0;
    virtual void EcrireString(const QString& AValeur) = 0;
    virtual QString LireString() = 0;
    virtual void EcrireClasse(TClass AClasse) = 0;
    virtual TClass LireClasse() = 0;
    virtual void EcrireGUID(const TGUID& AValeur) = 0;
    virtual TGUID LireGUID() = 0;
    virtual void EcrireBytes(const QByteArray& AValeur) = 0;
    virtual QByteArray LireBytes() = 0;

    virtual void EcrireTableauEntiers(const QList<int32_t>& AValeurs) = 0;
    virtual QList<int32_t> LireTableauEntiers() = 0;
    virtual void EcrireTableauCardinaux(const QList<uint32_t>& AValeurs) = 0;
    virtual QList<uint32_t> LireTableauCardinaux() = 0;

    virtual void EcrireBuffer(const void* ABuffer, int64_t ANombre) = 0;
    virtual void LireBuffer(void* ABuffer, int64_t ANombre) = 0;
    virtual void EcrireDebutElement(const QString& ANom) = 0;
    virtual void LireDebutElement(const QString& ANom) = 0;
    virtual void EcrireFinElement() = 0;
    virtual void LireFinElement() = 0;

    virtual void SerialiserInterface(IInterface* AObjet, TypeClasseFormatSerialisation AFormat) = 0;
    // The reference returned owns the new object (nil for "NIL").
    virtual RefPtr<IInterface> DeserialiserInterface(TypeClasseFormatSerialisation AFormat,
                                                     const TExpectedKind& AAttendu) = 0;
    virtual void SerialiserObjet(TObject* AObjet, TypeClasseFormatSerialisation AFormat) = 0;
    // The caller owns the object returned (free it with FreeObject).
    virtual TObject* DeserialiserObjet(TypeClasseFormatSerialisation AFormat, const TExpectedKind& AAttendu) = 0;
    virtual void ReserverTaille(int64_t ATaille) = 0;

    RefPtr<IInterface> DeserialiserInterface(TypeClasseFormatSerialisation AFormat)
    {
        return DeserialiserInterface(AFormat, TExpectedKind());
    }
    TObject* DeserialiserObjet(TypeClasseFormatSerialisation AFormat)
    {
        return DeserialiserObjet(AFormat, TExpectedKind());
    }
    // Reads an object whose class must declare I; refused before it is made otherwise.
    template <typename I>
    RefPtr<I> DeserialiserInterfaceDe(TypeClasseFormatSerialisation AFormat)
    {
        const RefPtr<IInterface> o = DeserialiserInterface(AFormat, TExpectedKind{nullptr, &I::IID});
        return Interroger<I>(o);
    }
};

VW_RESOURCESTRING_EXTERNE(SErreurLectureDuFlux);
VW_RESOURCESTRING_EXTERNE(SErreurEcritureDansLeFlux);

// The number of elements that follow in the stream (a count written with EcrireInteger),
// refused with "Erreur de lecture du flux" when negative or when the bytes left could not
// hold that many elements of at least ATailleMinimale bytes each.
int32_t LireNombreElements(IFormatter* AFormateur, int32_t ATailleMinimale);

// The bytes the formatter can still read, -1 when its stream cannot tell (a socket, a pipe).
int64_t OctetsRestantsFormateur(IFormatter* AFormateur);

// What an array announced by a peer reserves at first when the stream cannot tell how many
// bytes remain; it grows from there with the elements actually read.
constexpr int64_t PremiereReserveElements = 1024;

// Reads ANombre elements that the stream announced. When the bytes that remain are known the
// count was checked against them and the array takes its size at once; otherwise it grows with
// what is read, so that a count alone never allocates beyond the first reservation.
// ADimensionner(n) gives the array n elements (keeping those read); ALire(debut, fin) reads the
// elements debut to fin - 1.
template <typename FDimensionner, typename FLire>
void LireElementsAnnonces(IFormatter* AFormateur, int64_t ANombre, FDimensionner ADimensionner, FLire ALire)
{
    if (OctetsRestantsFormateur(AFormateur) >= 0) {
        ADimensionner(ANombre);
        ALire(int64_t(0), ANombre);
        return;
    }
    for (int64_t lus = 0; lus < ANombre;) {
        const int64_t capacite = std::min(ANombre, std::max(lus * 2, PremiereReserveElements));
        ADimensionner(capacite);
        ALire(lus, capacite);
        lus = capacite;
    }
}

// Declares the classes of this module that every process can receive (exceptions, results,
// composite annex data) and the format interfaces. A start-up declaration: the registry runs it
// when it is made.
void DeclarerClassesSerialisation();
