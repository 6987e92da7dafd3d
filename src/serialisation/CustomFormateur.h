#pragma once
// The work every encoding shares: objects with their class names, class references, typed
// values written from their type information, integer arrays, the stream, the encoding and
// the serialisation context. Each encoding supplies the typed primitives.
#include "core/MetaInfo.h"
#include "serialisation/Serialisation.h"
#include <QArrayData>
#include <memory>
#include <typeinfo>

class TCustomFormateur;

// The room left in the last block that a record read through a formatter put its byte arrays and
// strings in (see TBlocOctetsLus), with the block's own reference and those reserved ahead: the
// next records read through the same formatter go on in it. Given back when the formatter goes.
// Gives back AN references to a block of read values at once, freeing it with the last.
inline void LacherReferencesBloc(QArrayData* ABloc, int32_t AN)
{
    if (ABloc->ref_.fetchAndAddOrdered(-AN) == AN) QTypedArrayData<char>::deallocate(ABloc);
}

struct TResteBlocLu
{
    QArrayData* Bloc = nullptr;
    char* Libre = nullptr;
    int64_t Reste = 0;        // bytes
    int32_t Reservees = 0;
    bool Serie = false;       // a record was read under a block before: the next blocks hold several
    void Lacher()
    {
        if (!Bloc) return;
        LacherReferencesBloc(Bloc, Reservees + 1);
        Bloc = nullptr;
    }
};

// The platform's cast errors: EInvalidCast "Transtypage de classe incorrect" (an object of another
// class) and EIntfCastError "Interface non supportée" (an object without the interface asked).
VW_RESOURCESTRING_EXTERNE(STranstypageIncorrect);
VW_RESOURCESTRING_EXTERNE(SInterfaceNonSupportee);

// The formatter's own typed-value methods, handed to callers through GetMethodesParametrees.
class TMethodesParametreesCustomFormateur : public TMethodesParametreesFormateur
{
    VW_CLASS(TMethodesParametreesCustomFormateur, TMethodesParametreesFormateur)
public:
    explicit TMethodesParametreesCustomFormateur(TCustomFormateur* AFormateur) : FFormateur(AFormateur) {}
    void Ecrire(const void* AValeur, uint8_t AOptions, const TTypeInfo* AInfo) override;
    void Lire(void* AVariable, uint8_t AOptions, const TTypeInfo* AInfo) override;

private:
    TCustomFormateur* FFormateur;
};

class TCustomFormateur : public TAvecInterfaces<TObjetInterfacable, IFormatter>
{
    VW_CLASS(TCustomFormateur, TObjetInterfacable)
public:
    // Object nesting that a reader accepts; deeper data is refused as unreadable.
    static constexpr int32_t MaxObjectDepth = 64;

    // Without a stream the formatter makes an empty memory stream and owns it. Formatters are
    // not freed by their last release: their creator frees them.
    TCustomFormateur(QStringConverter::Encoding AEncodage, TStream* AFlux, bool ALibererFlux);
    ~TCustomFormateur() override;

    TStream* GetFlux() override { return FFlux; }
    TMethodesParametreesFormateur* GetMethodesParametrees() override { return FMethodesParametrees.get(); }
    QStringConverter::Encoding GetEncodage() override { return FEncodage; }
    void SetEncodage(QStringConverter::Encoding AEncodage) override { FEncodage = AEncodage; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override
    {
        return FContexteSerialisation ? FContexteSerialisation : RefPtr<IContexteSerialisation>(FContextePrete);
    }
    void SetContexteSerialisation(IContexteSerialisation* AContexte) override
    {
        FContextePrete = nullptr;
        FContexteSerialisation = AContexte;
    }
    // A context lent for one read, no reference taken: its holder keeps it alive until it lends
    // nil (or another), so the formatter never keeps it past that read.
    void PreterContexteSerialisation(IContexteSerialisation* AContexte)
    {
        if (FContexteSerialisation) FContexteSerialisation = nullptr;
        FContextePrete = AContexte;
    }

    void EcrireInteger(int32_t AValeur) override { EcrireLongInt(AValeur); }
    int32_t LireInteger() override { return LireLongInt(); }
    void EcrireCardinal(uint32_t AValeur) override { EcrireLongWord(AValeur); }
    uint32_t LireCardinal() override { return LireLongWord(); }

    void EcrireClasse(TClass AClasse) override;
    TClass LireClasse() override;

    void EcrireTableauEntiers(const QList<int32_t>& AValeurs) override;
    QList<int32_t> LireTableauEntiers() override;
    void EcrireTableauCardinaux(const QList<uint32_t>& AValeurs) override;
    QList<uint32_t> LireTableauCardinaux() override;

    void SerialiserInterface(IInterface* AObjet, TypeClasseFormatSerialisation AFormat) override;
    RefPtr<IInterface> DeserialiserInterface(TypeClasseFormatSerialisation AFormat,
                                             const TExpectedKind& AAttendu) override;
    void SerialiserObjet(TObject* AObjet, TypeClasseFormatSerialisation AFormat) override;
    TObject* DeserialiserObjet(TypeClasseFormatSerialisation AFormat, const TExpectedKind& AAttendu) override;
    using IFormatter::DeserialiserInterface;
    using IFormatter::DeserialiserObjet;
    void ReserverTaille(int64_t ATaille) override;

    // Bytes left to read, -1 when the encoding cannot tell (a reader through a document).
    virtual int64_t OctetsRestants() { return -1; }
    TResteBlocLu& ResteBlocLu() { return FResteBlocLu; }

protected:
    friend class TMethodesParametreesCustomFormateur;

    virtual void Ecrire(const void* AValeur, uint8_t AOptions, const TTypeInfo* AInfo);
    virtual void Lire(void* AVariable, uint8_t AOptions, const TTypeInfo* AInfo);
    virtual void EcrireMetaInfo(IMetaInfo* AMetaInfo);
    virtual RefPtr<IMetaInfo> LireMetaInfo();

    // The bytes a value of that type takes at least once encoded, to bound counts read.
    virtual int32_t TailleMinimale(const TTypeInfo* AInfo, uint8_t AOptions);
    // The description of the object's class, kept from one object to the next.
    IMetaInfo* MetaInfoClasseEcrite(IInterface* AObjet);

    std::unique_ptr<TMethodesParametreesCustomFormateur> FMethodesParametrees;
    bool                           FLibererFlux;
    TStream*                       FFlux;
    QStringConverter::Encoding     FEncodage;
    RefPtr<IContexteSerialisation> FContexteSerialisation;
    IContexteSerialisation*        FContextePrete = nullptr;   // not counted, see PreterContexteSerialisation

private:
    // Reads the class name and makes the object, checked against what the reader expects.
    TObject* CreerObjetLu(const TExpectedKind& AAttendu, bool AObjetCompte);

    int32_t FProfondeurLecture = 0;   // objects being read, one inside the other
    TResteBlocLu FResteBlocLu;
    // A writer writes the same few classes again and again. An object's description depends on
    // its class alone, and holds for the registry's generation it was found in.
    const std::type_info* FTypeEcrit = nullptr;
    uint32_t FGenerationEcrite = 0;
    RefPtr<IMetaInfo> FMetaInfoEcrite;
};
