#pragma once
// Serialisers of arrays: dynamic, open and fixed-size, over one element serialiser.
#include "serialisation/invocation/SerialisateurParametre.h"

// Base of the three array serialisers: the element and its index as two sub-parameters.
class TSerialisateurParametreTableau : public TAvecInterfaces<TSerialisateurParametre, IFSSerialisationGeneriqueV1>
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTableau, TSerialisateurParametre)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TSerialisateurParametreTableau();

    void SetSerialisateurElements(ISerialisateurParametre* AS);
    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;
    // Also the declared element serialiser, when none is set.
    void ReprendreDe(TSerialisateurParametre* ADeclare) override;

    TInfoParametreServiceInvocable* SousParametreElements() const { return FSousParametres.Element(0); }
    TInfoParametreServiceInvocable* SousParametreIndices() const { return FSousParametres.Element(1); }
    // The element serialiser's one-byte plain values (a byte array's), or nil.
    const TSerialisateurParametre* ElementsOctets() const;

protected:
    // The element's and the index's containers of C.
    void CreerConteneursElements(TConteneurParametre* C);
    // The element size as described, and its stride in memory.
    int32_t TailleElement() const;
    int32_t PasElement() const;
    TSerialisateurParametre* Elements() const;
    void EcrireElements(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                        bool AEnPlace, void* APremier, int64_t ANombre);
    // Elements APremierIndice to APremierIndice + ANombre - 1, ADestination holding the first of them.
    void LireElements(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace, void* ADestination, int64_t ANombre, int64_t APremierIndice = 0);
    // A count read from the wire: refused when negative or when its elements cannot fit in what
    // remains (when the stream can tell).
    void VerifierNombreElements(IFormatter* AFormateur, int64_t ANombre);
    void EffacerElements(void* APremier, int64_t ANombre, bool ALiberer);

private:
    // Noted with the element serialiser (each array read asks): its one-byte plain values, when
    // it is such, and which serialiser the answer is for.
    void NoterElements();
    TypeListeInfoParametresServiceInvocable FSousParametres;
    ISerialisateurParametre* FElementsNotes = nullptr;
    const TSerialisateurParametre* FElementsOctets = nullptr;
};

class TSerialisateurParametreTableauDynamique : public TSerialisateurParametreTableau
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreTableauDynamique, TSerialisateurParametreTableau)
public:
    TSerialisateurParametreTableauDynamique() = default;
    // Local declaration: the list type (QList or std::vector).
    explicit TSerialisateurParametreTableauDynamique(const TTypeStockage& AStockage) { FStockage = AStockage; }

    // Over a list of plain values or strings only: the owner's clearing frees no element then.
    TConteneurParametre* CreerConteneurSur(const QString& ANom, void* AAdresse) override;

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
