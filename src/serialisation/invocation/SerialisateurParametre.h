#pragma once
// Parameter serialisers: each knows one kind of value as it lies in a container and on the
// wire, and makes, copies, clears, encodes and decodes it during one call.
#include "core/EnumSet.h"
#include "serialisation/invocation/InfoServiceInvocable.h"
#include "serialisation/invocation/TypeStockage.h"
#include <memory>

// Sizes beyond this, read from a peer's description, are refused as a foreign description.
constexpr int64_t TailleMaxValeurParametre = int64_t(1) << 28;

// A container whose storage is laid out by a TTypeStockage.
class TConteneurParametreStocke : public TConteneurParametre
{
    VW_CLASS(TConteneurParametreStocke, TConteneurParametre)
public:
    TConteneurParametreStocke(const QString& ANom, const TTypeStockage& AStockage);
    ~TConteneurParametreStocke() override;

private:
    const TTypeStockage& FStockage;   // the serialiser's, which outlives its containers
    void* FValeur;
    // Most values (numbers, strings, references, lists) fit here: no allocation of their own.
    static constexpr size_t AlignementLocal = 16;
    alignas(AlignementLocal) unsigned char FLocal[32];
};

// A container over a value that another container holds (a field of a record's value): it
// neither makes nor destroys nor clears that value, whose owner does. Reading into it reads
// into the owner's value, with no copy after.
class TConteneurParametreSur : public TConteneurParametre
{
    VW_CLASS(TConteneurParametreSur, TConteneurParametre)
public:
    TConteneurParametreSur(const QString& ANom, void* AAdresse) : TConteneurParametre(ANom, AAdresse) {}
};

// Serialisers travel inside service descriptions: serialisable objects re-created by class name.
class TSerialisateurParametre : public TAvecInterfaces<TObjetSerialisable, IFSPourTrace, ISerialisateurParametre>
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametre, TObjetSerialisable)
public:
    // Always auto-free, whatever a reader asks.
    TSerialisateurParametre() : inherited(true) {}

    // IFSTout (nothing here) and trace forms; descendants add their content.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // A container of the storage; refused for a serialiser read from a peer that has none.
    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
    // A container over the value at AAdresse, which another container owns (TConteneurParametreSur
    // and the sub-containers this serialiser needs); nil when its values need a container of
    // their own (objects, open arrays, descendants that may make other containers).
    virtual TConteneurParametre* CreerConteneurSur(const QString& /*ANom*/, void* /*AAdresse*/) { return nullptr; }
    int32_t GetAlignement() override { return 8; }
    bool EstGere() override { return false; }
    bool EstFlottant() override { return false; }
    int32_t GetNombreArguments() override { return 1; }
    bool EstCompatibleAvec(ISerialisateurParametre* AAutre) override;

    // The fewest bytes one value takes on the wire (never 0): array counts are checked with it
    // against the bytes that remain.
    virtual int64_t TailleMinimaleEncodee() { return 1; }
    // Same class, size and, for composite values, same parts: a value travels alike.
    virtual bool EstIdentiqueA(ISerialisateurParametre* AAutre);
    // A serialiser that replaces ADeclare in a local declaration takes over how the declared
    // C++ type lies in memory.
    virtual void ReprendreDe(TSerialisateurParametre* ADeclare) { FStockage = ADeclare->FStockage; }

    const TTypeStockage& Stockage() const { return FStockage; }

protected:
    TTypeStockage FStockage;
};
