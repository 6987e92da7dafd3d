#pragma once
// Callback parameters of remote calls. On the calling side the object is registered with the
// interlocutor's responses manager and only its call number travels; on the called side a proxy
// of the callback interface is made, whose callback invoker calls back under that number. A
// parameter is declared so with Serialisateur<TSerialisateurParametreCallback>() (or the progress
// factory's serialiser) in its service's declaration.
#include "communication/InterfacesInterlocuteur.h"
#include "core/execution/Progression.h"
#include "serialisation/invocation/SerialisateurParametreScalaire.h"

// Converts between the parameter's interface and the invocable interface that carries it.
struct IConvertisseurInterfaceAsync : virtual IInterface
{
    VW_INTERFACE(IConvertisseurInterfaceAsync, "{5208B61E-752C-482D-B076-9B4F477DE66B}")
    virtual TGUID GetGuidInterface() = 0;
    virtual RefPtr<IInterface> VersInterfaceAsync(IInterface* AValeur) = 0;
    virtual RefPtr<IInterface> DepuisInterfaceAsync(IInterface* AValeur) = 0;
};

class TSerialisateurParametreCallback : public TSerialisateurParametreInterface
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreCallback, TSerialisateurParametreInterface)
public:
    TSerialisateurParametreCallback() = default;

    // Takes the declared interface too: it names the callback interface.
    void ReprendreDe(TSerialisateurParametre* ADeclare) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    bool EstGere() override { return true; }
    // The callback interface's description travels with the parameter: the side that reads a
    // service description needs no declaration of its own of that interface.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    virtual RefPtr<IConvertisseurInterfaceAsync> GetConvertisseur() { return nullptr; }

protected:
    // The description of the interface that travels: the converter's, else the parameter's.
    RefPtr<TInfoServiceInvocable> DescriptionCallback();

private:
    RefPtr<TInfoServiceInvocable> FDescription;
};

// A progress factory passed to a remote call: the called side receives a factory whose
// indicators report to the caller's own.
class TSerialisateurFabriqueProgression : public TSerialisateurParametreCallback
{
    VW_OBJET_SERIALISABLE(TSerialisateurFabriqueProgression, TSerialisateurParametreCallback)
public:
    TSerialisateurFabriqueProgression() = default;
    RefPtr<IConvertisseurInterfaceAsync> GetConvertisseur() override;
};

class TConvertisseurFabriqueProgression : public TAvecInterfaces<TObjetInterfacable, IConvertisseurInterfaceAsync>
{
    VW_CLASS(TConvertisseurFabriqueProgression, TObjetInterfacable)
public:
    TConvertisseurFabriqueProgression() : inherited(true) {}
    TGUID GetGuidInterface() override { return IFabriqueProgression::IID; }
    RefPtr<IInterface> VersInterfaceAsync(IInterface* AValeur) override;
    RefPtr<IInterface> DepuisInterfaceAsync(IInterface* AValeur) override;
};

// Calling side: runs the callback calls on the local object until the callback ends.
class TAbonneReponseCallback : public TAvecInterfaces<TObjetInterfacable, IAbonneReponseServiceInvocable>
{
    VW_CLASS(TAbonneReponseCallback, TObjetInterfacable)
public:
    explicit TAbonneReponseCallback(IProxyServiceInvocable* AProxy) : inherited(true), FProxy(AProxy) {}

    void TraiterReponse(int32_t AEtat, IContexteSerialisation* AContexte, const QByteArray& AReponse,
                        uint32_t AAutorisations) override;
    void TraiterException(std::unique_ptr<Exception>) override {}
    void FinAttente(bool AInterrompu, const QString& AMessage) override;

private:
    RefPtr<IProxyServiceInvocable> FProxy;   // nil once ended
};

void DeclarerClassesCallback();
