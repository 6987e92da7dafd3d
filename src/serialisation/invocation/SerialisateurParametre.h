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
};

// Serialisers travel inside service descriptions: serialisable objects re-created by class name.
class TSerialisateurParametre : public TObjetSerialisable,
                                public virtual IFSPourTrace,
                                public virtual ISerialisateurParametre
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametre, TObjetSerialisable)
    VW_INTERFACES(IFSPourTrace, ISerialisateurParametre)
public:
    // Always auto-free, whatever a reader asks.
    TSerialisateurParametre() : TObjetSerialisable(true) {}

    // IFSTout (nothing here) and trace forms; descendants add their content.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // A container of the storage; refused for a serialiser read from a peer that has none.
    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
    int32_t GetAlignement() override { return 8; }
    bool EstGere() override { return false; }
    bool EstFlottant() override { return false; }
    int32_t GetNombreArguments() override { return 1; }
    bool EstCompatibleAvec(ISerialisateurParametre* AAutre) override;

    // The fewest bytes one value takes on the wire (never 0): array counts are checked with it
    // against the bytes that remain.
    virtual int64_t TailleMinimaleEncodee() { return 1; }
    // Same class, sizes and, for composite values, same parts: a value travels alike.
    virtual bool EstIdentiqueA(ISerialisateurParametre* AAutre);

    const TTypeStockage& Stockage() const { return FStockage; }

protected:
    TTypeStockage FStockage;
};

class TSerialisateurParametreRaw : public TSerialisateurParametre, public virtual IFSSerialisationGeneriqueV1
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreRaw, TSerialisateurParametre)
    VW_INTERFACES(IFSSerialisationGeneriqueV1)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TSerialisateurParametreRaw() : TSerialisateurParametreRaw(0, -1) {}
    // AAlignement -1: the useful size.
    TSerialisateurParametreRaw(int32_t ATailleUtile, int32_t AAlignement);

    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return Taille; }
    int32_t GetAlignement() override { return Alignement; }
    int64_t TailleMinimaleEncodee() override { return std::max(TailleUtile, 1); }
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;

    // A local value some of whose bytes are invalid (bool) is made valid once read.
    void DefinirNormalisation(void (*ANormaliser)(void*));

    int32_t TailleUtile = 0;
    int32_t Taille = 1;
    int32_t Alignement = 0;

protected:
    // Sets the sizes, refusing what no value can be.
    void DefinirTailles(int32_t ATailleUtile, int32_t AAlignement);
};

class TSerialisateurParametreFlottant : public TSerialisateurParametreRaw
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreFlottant, TSerialisateurParametreRaw)
public:
    using TSerialisateurParametreRaw::TSerialisateurParametreRaw;
    TSerialisateurParametreFlottant() = default;
    bool EstFlottant() override { return true; }
};

VW_ENUM(TypeGenreConversionTickCountRel, int32_t, gctTickCountAbsolu, gctRelatifAMaintenant);

// A tick count of this machine crosses to another as a delay from now or as an absolute UTC time.
class TSerialisateurParametreTickCountRel : public TSerialisateurParametreRaw
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTickCountRel, TSerialisateurParametreRaw)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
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
    int64_t Precision = 0;
};

class TSerialisateurParametreInterface : public TSerialisateurParametre, public virtual ISerialisateurParametreInterface
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreInterface, TSerialisateurParametre)
    VW_INTERFACES(ISerialisateurParametreInterface)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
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
    bool EstGere() override { return true; }
    bool EstCompatibleAvec(ISerialisateurParametre* AAutre) override;
    int64_t TailleMinimaleEncodee() override { return 4; }

    TGUID Guid;
};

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
    TClass FClasse = nullptr;
};

class TSerialisateurParametreString : public TSerialisateurParametre
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreString, TSerialisateurParametre)
public:
    TSerialisateurParametreString();

    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return 8; }
    bool EstGere() override { return true; }
    int64_t TailleMinimaleEncodee() override { return 4; }
};

// A record: one field description per field (name, offset in the record as the peer lays it
// out, serialiser); a local declaration adds where each field lies in the C++ structure.
class TSerialisateurParametreRecord : public TSerialisateurParametre, public virtual IFSSerialisationGeneriqueV1
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreRecord, TSerialisateurParametre)
    VW_INTERFACES(IFSSerialisationGeneriqueV1)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TSerialisateurParametreRecord() = default;

    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return Taille; }
    int32_t GetAlignement() override;
    bool EstGere() override;
    int64_t TailleMinimaleEncodee() override;
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;

    int32_t AjouterChamps(int32_t ANombre);
    void CalculerDispositionChamps();
    void DeduireCompacite();
    // Local declaration: the C++ structure and where each field lies in it.
    void DefinirStockageLocal(const TTypeStockage& AStockage, std::vector<int32_t> AOffsetsLocaux);

    int32_t Taille = 0;
    bool EstPacke = false;
    TypeListeInfoParametresServiceInvocable InfoChamps;

private:
    int32_t OffsetLocal(int32_t AChamp) const;
    std::vector<int32_t> FOffsetsLocaux;
};

// Base of the three array serialisers: the element and its index as two sub-parameters.
class TSerialisateurParametreTableau : public TSerialisateurParametre, public virtual IFSSerialisationGeneriqueV1
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTableau, TSerialisateurParametre)
    VW_INTERFACES(IFSSerialisationGeneriqueV1)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TSerialisateurParametreTableau();

    void SetSerialisateurElements(ISerialisateurParametre* AS);
    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;

    TInfoParametreServiceInvocable* SousParametreElements() const { return FSousParametres.Element(0); }
    TInfoParametreServiceInvocable* SousParametreIndices() const { return FSousParametres.Element(1); }

protected:
    // The element size as described, and its stride in memory.
    int32_t TailleElement() const;
    int32_t PasElement() const;
    TSerialisateurParametre* Elements() const;
    void EcrireElements(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                        bool AEnPlace, void* APremier, int64_t ANombre);
    void LireElements(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace, void* ADestination, int64_t ANombre);
    // A count read from the wire: refused when negative or when its elements cannot fit in what remains.
    void VerifierNombreElements(IFormatter* AFormateur, int64_t ANombre);
    void EffacerElements(void* APremier, int64_t ANombre, bool ALiberer);

private:
    TypeListeInfoParametresServiceInvocable FSousParametres;
};

class TSerialisateurParametreTableauDynamique : public TSerialisateurParametreTableau
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTableauDynamique, TSerialisateurParametreTableau)
public:
    TSerialisateurParametreTableauDynamique() = default;
    // Local declaration: the list type (QList or std::vector).
    explicit TSerialisateurParametreTableauDynamique(const TTypeStockage& AStockage) { FStockage = AStockage; }

    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return 8; }
    bool EstGere() override { return true; }
    int64_t TailleMinimaleEncodee() override { return 4; }
};

// An open array as the callee sees it: the first element and the highest index (-1: empty).
struct TypeTableauOuvert
{
    const void* PtrValeurs = nullptr;
    int32_t TailleMoinsUn = -1;
};

template <typename T>
struct TTableauOuvert
{
    const T* PtrValeurs = nullptr;
    int32_t TailleMoinsUn = -1;

    TTableauOuvert() = default;
    TTableauOuvert(const QList<T>& AListe) : PtrValeurs(AListe.constData()), TailleMoinsUn(int32_t(AListe.size()) - 1) {}
    TTableauOuvert(const std::vector<T>& AListe) : PtrValeurs(AListe.data()), TailleMoinsUn(int32_t(AListe.size()) - 1) {}
    int32_t Nombre() const { return TailleMoinsUn + 1; }
    const T& operator[](int32_t AIndice) const { return PtrValeurs[AIndice]; }
    const T* begin() const { return PtrValeurs; }
    const T* end() const { return PtrValeurs + Nombre(); }
};

class TSerialisateurParametreTableauOuvert : public TSerialisateurParametreTableau
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTableauOuvert, TSerialisateurParametreTableau)
public:
    TSerialisateurParametreTableauOuvert();

    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return 16; }
    int32_t GetNombreArguments() override { return 2; }
    int64_t TailleMinimaleEncodee() override { return 4; }
};

class TSerialisateurParametreTableauTailleFixe : public TSerialisateurParametreTableau
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTableauTailleFixe, TSerialisateurParametreTableau)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TSerialisateurParametreTableauTailleFixe() = default;
    // AStockage: the std::array type of a local declaration, or an undefined one.
    TSerialisateurParametreTableauTailleFixe(int32_t ANombreElements, const TTypeStockage& AStockage)
        : NombreElements(ANombreElements) { FStockage = AStockage; }

    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override;
    int32_t GetAlignement() override;
    int64_t TailleMinimaleEncodee() override;
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;

    int32_t NombreElements = 0;
};
