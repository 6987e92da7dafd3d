#pragma once
// Comparison and serialisation of untyped values (addresses of two values of one type), and the
// declarations by which a type names its own comparer, serialiser or text form.
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include <QString>
#include <cstdint>

struct IFormatter;

struct IComparateurNonType : virtual IInterface
{
    VW_INTERFACE(IComparateurNonType, "{1EB112D2-0307-4DA0-83A4-08D86B787C8E}")
    virtual int32_t ComparerValeurs(const void* A, const void* B) = 0;
};

using TFonctionComparaison = int32_t (*)(const void* A, const void* B);

class TComparateurNonTypeFoncComparaison : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType>
{
    VW_CLASS(TComparateurNonTypeFoncComparaison, TObjetInterfacable)
public:
    explicit TComparateurNonTypeFoncComparaison(TFonctionComparaison AFonction) : inherited(true), FFonction(AFonction) {}
    int32_t ComparerValeurs(const void* A, const void* B) override { return FFonction(A, B); }

private:
    TFonctionComparaison FFonction;
};

// Set values of any size, byte by byte.
class TComparateurEnsemble : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType>
{
    VW_CLASS(TComparateurEnsemble, TObjetInterfacable)
public:
    explicit TComparateurEnsemble(int32_t ASize) : inherited(true), FSize(ASize) {}
    int32_t ComparerValeurs(const void* A, const void* B) override;

private:
    int32_t FSize;
};

class TBaseComparer
{
public:
    static int32_t ComparerAnsiChar(const void* A, const void* B);
    static int32_t ComparerBoolean(const void* A, const void* B);
    static int32_t ComparerByte(const void* A, const void* B);
    static int32_t ComparerShortInt(const void* A, const void* B);
    static int32_t ComparerChar(const void* A, const void* B);
    static int32_t ComparerWord(const void* A, const void* B);
    static int32_t ComparerSmallInt(const void* A, const void* B);
    static int32_t ComparerInteger(const void* A, const void* B);
    static int32_t ComparerCardinal(const void* A, const void* B);
    static int32_t ComparerInt64(const void* A, const void* B);
    static int32_t ComparerUInt64(const void* A, const void* B);
    // -1 when B > A, 1 when B < A, otherwise 0 (a pair with a NaN is equal).
    static int32_t ComparerDate(const void* A, const void* B);
    static int32_t ComparerDouble(const void* A, const void* B);
    static int32_t ComparerSingle(const void* A, const void* B);
    static int32_t ComparerTexte(const void* A, const void* B);
    static int32_t ComparerTObject(const void* A, const void* B);
    static int32_t ComparerTGUID(const void* A, const void* B);
    static int32_t ComparerEnsembleDeuxOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleQuatreOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleCinqOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleSixOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleSeptOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleHuitOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleNeufOctets(const void* A, const void* B);
    // QByteArray: a shorter array first, then the bytes.
    static int32_t ComparerBlob(const void* A, const void* B);

    // A counted comparer over one of the functions above.
    static RefPtr<IComparateurNonType> Enveloppe(TFonctionComparaison AFonction);
};

// AMode true reads the value into AContenu, false writes the value found at AContenu.
using TSerialiseur_ = void (*)(bool AMode, void* AContenu, IFormatter* AFormateur);

class TBaseSerialiseur
{
public:
    static void SerialiserBool(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserChar(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserShortInt(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserByte(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserSmallInt(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserWord(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserInteger(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserCardinal(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserInt64(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserSingle(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserDouble(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserTDateTime(bool AMode, void* AContenu, IFormatter* AFormateur);
    static void SerialiserString(bool AMode, void* AContenu, IFormatter* AFormateur);
};

// The text form of a type's values; one constant object per form.
class TStringReprDecl
{
public:
    virtual ~TStringReprDecl() = default;
    virtual void ToStringRepr(QString& ATexte, const void* AValeur) const = 0;
    virtual bool FromStrinRepr(const QString&, void*) const { return false; }
};
using TClassStringReprDecl = const TStringReprDecl*;

// The form of the declaration functions a type names (its comparer, its serialiser).
class TComparerDecl : public TBaseComparer
{
};
class TSerializerDecl : public TBaseSerialiseur
{
};

// What a type declares of itself: DefaultComparer, DefaultSerializer, DefaultStringRepr.
struct TAttributsType
{
    RefPtr<IComparateurNonType> DefaultComparer;
    TSerialiseur_ DefaultSerializer = nullptr;
    TClassStringReprDecl DefaultStringRepr = nullptr;

    // The declarations of a type; nil when it declared none.
    static const TAttributsType* De(const TTypeInfo* AInfo);
};

// At namespace scope, once per type: the comparer's and serialiser's declaration functions are
// called once, when the declaration is made.
class TDeclarationAttributsType
{
public:
    TDeclarationAttributsType(const TTypeInfo* AInfo, RefPtr<IComparateurNonType> (*AComparateur)(),
                              TSerialiseur_ (*ASerialiseur)(), TClassStringReprDecl AStringRepr);
};
