#pragma once
// Descriptions of invocable services: methods in table order, their parameters with the ways
// they are passed, their serialisers and the places of their arguments in the call frame.
#include "core/ObjetInterfacable.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/invocation/ContexteAppel.h"
#include <QString>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <vector>

// mpRegles32En64, in ModesAPriori only: by value or by reference with the rule for sets.
VW_ENUM(TypeModeParametre, uint8_t, mpEntrant, mpSortant, mpParReference, mpRegles32En64);

// Set of TypeModeParametre, one byte (bit n for ordinal n), as it travels.
class TypeModesParametre
{
public:
    constexpr TypeModesParametre() = default;
    constexpr TypeModesParametre(std::initializer_list<TypeModeParametre> AModes)
    {
        for (TypeModeParametre m : AModes) FBits = uint8_t(FBits | Bit(m));
    }
    static constexpr TypeModesParametre DeOctet(uint8_t AOctet)
    {
        TypeModesParametre m;
        m.FBits = AOctet;
        return m;
    }
    constexpr uint8_t Octet() const { return FBits; }
    constexpr bool Contient(TypeModeParametre AMode) const { return (FBits & Bit(AMode)) != 0; }
    constexpr TypeModesParametre Sans(TypeModeParametre AMode) const { return DeOctet(uint8_t(FBits & ~Bit(AMode))); }
    constexpr TypeModesParametre Avec(TypeModeParametre AMode) const { return DeOctet(uint8_t(FBits | Bit(AMode))); }
    constexpr bool operator==(const TypeModesParametre&) const = default;

private:
    static constexpr uint8_t Bit(TypeModeParametre AMode) { return uint8_t(1u << uint8_t(AMode)); }
    uint8_t FBits = 0;
};

// The holder of one value during one call. FAdresseValeur points at the storage, which every
// serialiser lays inside its own containers.
class TConteneurParametre : public TObject
{
    VW_CLASS(TConteneurParametre, TObject)
public:
    TConteneurParametre(const QString& ANom, void* AAdresseValeur) : FNom(ANom), FAdresseValeur(AAdresseValeur) {}
    ~TConteneurParametre() override
    {
        if (!FSousConteneurs.empty()) Remanier();
    }

    const QString& Nom() const { return FNom; }
    void* AdresseValeur() const { return FAdresseValeur; }

    int32_t GetNombreSousConteneurs() const { return int32_t(FSousConteneurs.size()); }
    void SetNombreSousConteneurs(int32_t ANombre)
    {
        // growing keeps the sub-containers already there
        if (size_t(ANombre) < FSousConteneurs.size()) Remanier();
        FSousConteneurs.resize(size_t(ANombre), nullptr);
    }
    TConteneurParametre* GetSousConteneurs(int32_t AIndice) const { return FSousConteneurs.at(size_t(AIndice)); }
    void SetSousConteneurs(int32_t AIndice, TConteneurParametre* AConteneur)
    {
        TConteneurParametre*& s = FSousConteneurs.at(size_t(AIndice));
        if (s && s != AConteneur) Remanier();   // filling an empty place changes nothing already walked
        s = AConteneur;
    }
    // Counts, in this process, the containers that lost or replaced a sub-container or moved their
    // value: what was resolved by walking a tree of containers still holds while it is unchanged
    // (new trees being filled do not change it).
    static uint64_t Remaniements() { return FRemaniements.load(std::memory_order_relaxed); }
    static void Remanier() { FRemaniements.fetch_add(1, std::memory_order_relaxed); }
    int32_t GetNombreConteneursCouples() const { return int32_t(FConteneursCouples.size()); }
    TConteneurParametre* GetConteneursCouples(int32_t AIndice) const { return FConteneursCouples.at(size_t(AIndice)); }
    void CouplerAvec(TConteneurParametre* AConteneur) { FConteneursCouples.push_back(AConteneur); }

protected:
    void SetAdresseValeur(void* AAdresse)
    {
        if (FAdresseValeur && FAdresseValeur != AAdresse) Remanier();
        FAdresseValeur = AAdresse;
    }

private:
    static inline std::atomic<uint64_t> FRemaniements{0};
    QString FNom;
    void* FAdresseValeur;
    std::vector<TConteneurParametre*> FSousConteneurs;     // freed by the serialiser's LibererConteneur
    std::vector<TConteneurParametre*> FConteneursCouples;  // not owned
};

struct ISerialisateurParametre : virtual IInterface
{
    VW_INTERFACE(ISerialisateurParametre, "{BAC53061-D6D5-4963-857D-48129418906F}")
    virtual TConteneurParametre* CreerConteneur(const QString& ANom) = 0;
    virtual void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) = 0;
    virtual void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) = 0;
    virtual void EffacerValeur(void* AAdresse, bool ALiberer) = 0;
    virtual void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                              TypeClasseFormatSerialisation AFormat, bool AEnPlace) = 0;
    virtual void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                            TypeClasseFormatSerialisation AFormat, bool AEnPlace) = 0;
    virtual int32_t GetTaille() = 0;
    virtual int32_t GetAlignement() = 0;
    virtual bool EstGere() = 0;
    virtual bool EstFlottant() = 0;
    virtual int32_t GetNombreArguments() = 0;
    virtual bool EstCompatibleAvec(ISerialisateurParametre* AAutre) = 0;
};

struct ISerialisateurParametreInterface : virtual IInterface
{
    VW_INTERFACE(ISerialisateurParametreInterface, "{19FC36D6-8795-4997-961C-42103E004649}")
    virtual TGUID GetGuid() = 0;
};

// Written as content only (no class name): its owner makes it before reading it.
class TInfoParametreServiceInvocable : public TAvecInterfaces<TObjetInterfacable, IFSPourTrace, IFSSerialisationGeneriqueV1SousParametre, IFSSerialisationGeneriqueV1, IFSTout>
{
    VW_CLASS(TInfoParametreServiceInvocable, TObjetInterfacable)
public:
    TInfoParametreServiceInvocable() : inherited(false) {}

    QString Nom;
    int32_t Offset = 0;
    TypeModesParametre ModesAPriori;
    TypeModesParametre Modes;
    bool NePasLibererLaValeur = false;
    bool PlusieursParametres = false;

    ISerialisateurParametre* Serialisateur() const { return FSerialisateur.Get(); }
    // Refuses a serialiser that is not compatible with the current one.
    void SetSerialisateur(ISerialisateurParametre* AS);
    // Counts, in this process, the parameters given another serialiser and the lists of
    // parameters made or emptied: what was checked of a parameter's serialiser still holds while
    // it is unchanged.
    static uint64_t ChangementsSerialisateurs() { return FChangementsSerialisateurs.load(std::memory_order_relaxed); }
    static void NoterChangementSerialisateur() { FChangementsSerialisateurs.fetch_add(1, std::memory_order_relaxed); }

    TConteneurParametre* CreerConteneur();
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer);
    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer);
    void EffacerValeur(void* AAdresse, bool ALiberer);
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace);
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace);
    // Without a serialiser: size 0, one argument, neither managed nor floating.
    int32_t GetTaille() const;
    int32_t GetAlignement() const;
    bool EstGere() const;
    int32_t GetNombreArguments() const;
    bool EstFlottant() const;

    // Every slot of our frames holds the address of the value (see TContexteAppel).
    void* GetAdresseValeur(const TContexteAppel& ACadre) const { return ACadre.Adresse(Offset); }
    void SetAdresseValeur(TContexteAppel& ACadre, void* AAdresse) const { ACadre.SetAdresse(Offset, AAdresse); }
    // Passed by value in both directions: an object whose state comes back into the same object.
    bool EstEntreeSortie() const;

    // The forms IFSTout, V1, V1 sub-parameter and trace, told apart by the format.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    RefPtr<ISerialisateurParametre> FSerialisateur;
    static inline std::atomic<uint64_t> FChangementsSerialisateurs{0};
};

// Owns its parameter descriptions.
class TypeListeInfoParametresServiceInvocable
{
public:
    TypeListeInfoParametresServiceInvocable() = default;
    TypeListeInfoParametresServiceInvocable(const TypeListeInfoParametresServiceInvocable&) = delete;
    TypeListeInfoParametresServiceInvocable& operator=(const TypeListeInfoParametresServiceInvocable&) = delete;
    ~TypeListeInfoParametresServiceInvocable() { Vider(); }

    int32_t Nombre() const { return int32_t(FInfoParametres.size()); }
    TInfoParametreServiceInvocable* Element(int32_t AIndice) const { return FInfoParametres.at(size_t(AIndice)); }
    // Appends that many empty descriptions; the index of the first one.
    int32_t CreerInfoParametres(int32_t ANombreParametres);
    void Vider();

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) const;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat);
    // Each parameter inside an element "Parametre".
    void SerialiserPourTrace(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) const;

private:
    std::vector<TInfoParametreServiceInvocable*> FInfoParametres;
};

// The parameter at CheminParamUtilisateur reads, while it is encoded or decoded, the value held
// at CheminParamUtilise: a parameter index, then sub-container indices.
struct TypeInfoCouplageParametresServiceInvocable
{
    std::vector<int32_t> CheminParamUtilisateur;
    std::vector<int32_t> CheminParamUtilise;

    void CouplerConteneurs(TConteneurParametre* const* AConteneurs, int32_t ANombre) const;
    bool operator==(const TypeInfoCouplageParametresServiceInvocable&) const = default;
    void SerialiserTout(IFormatter* AFormateur) const;
    void DeserialiserTout(IFormatter* AFormateur);
    void SerialiserPourTrace(IFormatter* AFormateur) const;
};
using TypeInfoCouplagesParametresServiceInvocable = std::vector<TypeInfoCouplageParametresServiceInvocable>;

class TInfoMethodeServiceInvocable : public TAvecInterfaces<TObjetInterfacable, IFSPourTrace, IFSSerialisationGeneriqueV1, IFSTout>
{
    VW_CLASS(TInfoMethodeServiceInvocable, TObjetInterfacable)
public:
    TInfoMethodeServiceInvocable() : inherited(false) {}

    QString Nom;
    int32_t TaillePile = 0;
    bool AvecValeurRetour = false;
    uint32_t AutorisationsSpeciales = 0;
    int32_t OffsetInterface = 0;
    uint8_t MasqueSse = 0;
    TypeListeInfoParametresServiceInvocable Parametres;
    TypeInfoCouplagesParametresServiceInvocable InfoCouplages;

    int32_t GetNombreParametres() const { return Parametres.Nombre(); }
    TInfoParametreServiceInvocable* GetParametre(int32_t AIndice) const { return Parametres.Element(AIndice); }
    int32_t AjouterParametres(int32_t ANombre) { return Parametres.CreerInfoParametres(ANombre); }
    bool ResultatEnRegistre() const;
    // Modes, offsets, frame size and floating-point mask, from ModesAPriori and the sizes.
    void CalculerDisposition();
    // False for a description read in the V1 form, which does not carry the couplings: its
    // couplings say nothing of the writer's.
    bool CouplagesConnus() const { return FCouplagesConnus; }

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    bool FCouplagesConnus = true;
};

struct IInfoServiceInvocable : virtual IInterface
{
    VW_INTERFACE(IInfoServiceInvocable, "{9CD0A60C-5742-45A3-9147-B151E1CAF5DB}")
    virtual TGUID GetGuid() = 0;
    virtual TInfoMethodeServiceInvocable* GetMethode(int32_t AIndice) = 0;
    virtual TInfoMethodeServiceInvocable* GetMethodeParNom(const QString& ANom) = 0;
    virtual int32_t GetNombreMethodes() = 0;
    virtual QString GetNom() = 0;
    virtual uint32_t GetAutorisationsSpeciales() = 0;
    virtual void SetAutorisationsSpeciales(uint32_t AAutorisations) = 0;
    virtual bool SansParametreSortant(bool AStrict) = 0;
};

struct IAvecInfoServiceInvocable : virtual IInterface
{
    VW_INTERFACE(IAvecInfoServiceInvocable, "{AFF270EC-4244-46DB-965F-6E11AC8CDDD3}")
    virtual RefPtr<IInfoServiceInvocable> GetInfoService() = 0;
};

class TInfoServiceInvocable : public TAvecInterfaces<TObjetInterfacable, IFSPourTrace, IFSSerialisationGeneriqueV1, IFSTout, IInfoServiceInvocable>
{
    VW_CLASS(TInfoServiceInvocable, TObjetInterfacable)
public:
    TInfoServiceInvocable() : inherited(true) {}
    ~TInfoServiceInvocable() override;

    TGUID GuidService;
    QString NomService;
    uint32_t AutorisationsSpeciales = 0;

    // Descriptions beyond n are freed, new empty ones fill the added places.
    void SetNombreMethodes(int32_t ANombre);

    TGUID GetGuid() override { return GuidService; }
    // nil outside 0..count-1.
    TInfoMethodeServiceInvocable* GetMethode(int32_t AIndice) override
    {
        return AIndice < 0 || size_t(AIndice) >= FMethodes.size() ? nullptr : FMethodes[size_t(AIndice)];
    }
    TInfoMethodeServiceInvocable* GetMethodeParNom(const QString& ANom) override;
    int32_t GetNombreMethodes() override { return int32_t(FMethodes.size()); }
    QString GetNom() override { return NomService; }
    uint32_t GetAutorisationsSpeciales() override { return AutorisationsSpeciales; }
    void SetAutorisationsSpeciales(uint32_t AAutorisations) override { AutorisationsSpeciales = AAutorisations; }
    bool SansParametreSortant(bool AStrict) override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    std::vector<TInfoMethodeServiceInvocable*> FMethodes;
};

// Raises, in French, what makes a description received from a peer unfit for the calls of the
// local declaration: another GUID or method count, a parameter whose modes, serialiser class
// or size differ, or other couplings (when the received form carries them).
void VerifierCompatibiliteDescriptions(IInfoServiceInvocable* ALocale, IInfoServiceInvocable* ARecue);
