/*
 * Declares the serialisers for values that are not arrays or records, each pairing a description
 * of a type with the methods that copy, clear, write and read one value of it. The raw serialiser
 * is the base of the float and tick count ones, which reuse its sizes; interfaces, objects and
 * strings rely on a storage description set in their constructors. GetTaille gives the declared
 * size, which may differ from the room a value takes in local memory, and TailleMinimaleEncodee
 * lets array readers bound a count before making room.
 */
#pragma once
// Serialisers of single values: raw bytes, floats, tick counts, interfaces, objects and strings.
#include "serialisation/invocation/SerialisateurParametre.h"

// Keeps two sizes: TailleUtile bytes travel, while Taille bytes are copied and cleared in memory.
// DefinirTailles sets them together with the storage; changing one field alone would leave them
// out of step.
class TSerialisateurParametreRaw : public TAvecInterfaces<TSerialisateurParametre, IFSSerialisationGeneriqueV1>
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreRaw, TSerialisateurParametre)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Starts as a value of no bytes, whose real sizes may then come from Deserialiser.
    TSerialisateurParametreRaw() : TSerialisateurParametreRaw(0, -1) {}
    // AAlignement -1: the useful size.
    TSerialisateurParametreRaw(int32_t ATailleUtile, int32_t AAlignement);

    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    TConteneurParametre* CreerConteneurSur(const QString& ANom, void* AAdresse) override;
    int32_t GetTaille() override { return Taille; }
    int32_t GetAlignement() override { return Alignement; }
    // At least 1 even for a value of no bytes, because VerifierNombreElements divides the
    // remaining bytes by it. With 100 bytes left and 4-byte elements, a count above 25 is refused.
    int64_t TailleMinimaleEncodee() override { return std::max(TailleUtile, 1); }
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;

    // A local value some of whose bytes are invalid (bool) is made valid once read.
    void DefinirNormalisation(void (*ANormaliser)(void*));

    // Bytes on the wire, from 0 to TailleMaxValeurParametre.
    int32_t TailleUtile = 0;
    // Bytes in memory: TailleUtile rounded up, so the difference is padding that LireValeur
    // zeroes.
    int32_t Taille = 1;
    int32_t Alignement = 0;

protected:
    // Sets the sizes, refusing what no value can be.
    void DefinirTailles(int32_t ATailleUtile, int32_t AAlignement);
};

// Moves the same bytes as the raw serialiser and differs by its class and by EstFlottant. Code
// that tests for the exact raw class must name this one as well, as the block transfer of arrays
// does.
class TSerialisateurParametreFlottant : public TSerialisateurParametreRaw
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreFlottant, TSerialisateurParametreRaw)
public:
    using TSerialisateurParametreRaw::TSerialisateurParametreRaw;
    TSerialisateurParametreFlottant() = default;
    bool EstFlottant() override { return true; }
};

// An absolute value comes out right if the UTC clocks of both machines agree; a relative one needs
// no such agreement but shifts by the time spent in transit.
VW_ENUM(TypeGenreConversionTickCountRel, int32_t, gctTickCountAbsolu, gctRelatifAMaintenant);

// A tick count of this machine crosses to another as a delay from now or as an absolute UTC time.
class TSerialisateurParametreTickCountRel : public TSerialisateurParametreRaw
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTickCountRel, TSerialisateurParametreRaw)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Eight useful bytes, and -1 makes the alignment 8 too.
    TSerialisateurParametreTickCountRel() : TSerialisateurParametreRaw(8, -1) {}
    TSerialisateurParametreTickCountRel(TypeGenreConversionTickCountRel AGenre, int64_t APrecision)
        : TSerialisateurParametreRaw(8, -1), Genre(AGenre), Precision(APrecision) {}

    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;

    // The conversions, apart for tests: now and utc in ms (utc since 1601).
    static int64_t VersFlux(TypeGenreConversionTickCountRel AGenre, int64_t AValeur, int64_t AMaintenant, int64_t AUtc);
    static int64_t DepuisFlux(TypeGenreConversionTickCountRel AGenre, int64_t APrecision, int64_t AFlux,
                              int64_t AMaintenant, int64_t AUtc);

    TypeGenreConversionTickCountRel Genre = TypeGenreConversionTickCountRel::gctTickCountAbsolu;
    // Step in milliseconds to which a tick is rounded after reading; 0 keeps it as computed.
    // Writing does not use it.
    int64_t Precision = 0;
};

// Holds a counted reference. An object read from a stream is kept only if it answers Guid;
// otherwise the value becomes null.
class TSerialisateurParametreInterface : public TAvecInterfaces<TSerialisateurParametre, ISerialisateurParametreInterface>
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreInterface, TSerialisateurParametre)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Has a null GUID until Deserialiser supplies one; an object read anew before that would be
    // dropped.
    TSerialisateurParametreInterface() : TSerialisateurParametreInterface(TGUID()) {}
    explicit TSerialisateurParametreInterface(const TGUID& AGuid);
    // A local declaration: the storage is the exact counted reference type.
    TSerialisateurParametreInterface(const TGUID& AGuid, const TTypeStockage& AStockage);

    TGUID GetGuid() override { return Guid; }
    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return 8; }
    // The value owns a reference, so duplicating it by its bytes alone would leave the count
    // wrong.
    bool EstGere() override { return true; }
    bool EstCompatibleAvec(ISerialisateurParametre* AAutre) override;
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;
    // Bounds an array's count as for raw values: 100 bytes left admit at most 25 elements.
    int64_t TailleMinimaleEncodee() override { return 4; }

    TGUID Guid;
};

// Holds a plain pointer with no count. Ownership is decided by the caller through ALiberer, when a
// value is replaced or cleared.
class TSerialisateurParametreObject : public TSerialisateurParametre
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreObject, TSerialisateurParametre)
public:
    TSerialisateurParametreObject();
    // A local declaration: objects of AClasse (or descendants) only.
    TSerialisateurParametreObject(const TTypeStockage& AStockage, TClass AClasse);

    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return 8; }
    int64_t TailleMinimaleEncodee() override { return 4; }

private:
    // Class expected when an object is read; null when the default constructor was used. It
    // belongs to the local declaration, and this class does not write it to a stream.
    TClass FClasse = nullptr;
};

// Works on a live QString at the given address, so the memory must be constructed before use and
// destroyed afterwards.
class TSerialisateurParametreString : public TSerialisateurParametre
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreString, TSerialisateurParametre)
public:
    TSerialisateurParametreString();

    TConteneurParametre* CreerConteneurSur(const QString& ANom, void* AAdresse) override;
    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    // The declared size, not that of the local QString: to step through strings in memory, use
    // Stockage().Taille, as PasElement does.
    int32_t GetTaille() override { return 8; }
    bool EstGere() override { return true; }
    int64_t TailleMinimaleEncodee() override { return 4; }
};
