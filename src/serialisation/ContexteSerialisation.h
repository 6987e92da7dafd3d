#pragma once
// Named objects and interfaces that travel with a formatter, for the objects it writes or reads.
// Contexts chain: a name a context does not know is asked of its parent.
#include "core/ObjetInterfacable.h"
#include <QHash>
#include <QString>

struct IContexteSerialisation : virtual IInterface
{
    VW_INTERFACE(IContexteSerialisation, "{665A926C-FCCC-4A68-93AB-744271BB08A1}")
    // Raise "Élément introuvable" for an unknown name.
    virtual TObject* GetObjet(const QString& ANom) = 0;
    // nil removes the name.
    virtual void SetObjet(const QString& ANom, TObject* AObjet) = 0;
    virtual RefPtr<IInterface> GetInterfaceParNom(const QString& ANom) = 0;
    virtual void SetInterfaceParNom(const QString& ANom, IInterface* AInterface) = 0;
    virtual bool TryGetObjet(const QString& ANom, TObject*& AObjet) = 0;
    virtual bool TryGetInterfaceParNom(const QString& ANom, RefPtr<IInterface>& AInterface) = 0;
};

class TContexteSerialisation : public TAvecInterfaces<TObjetInterfacable, IContexteSerialisation>
{
    VW_CLASS(TContexteSerialisation, TObjetInterfacable)
public:
    explicit TContexteSerialisation(IContexteSerialisation* AParent = nullptr);

    TObject* GetObjet(const QString& ANom) override;
    void SetObjet(const QString& ANom, TObject* AObjet) override;
    RefPtr<IInterface> GetInterfaceParNom(const QString& ANom) override;
    void SetInterfaceParNom(const QString& ANom, IInterface* AInterface) override;
    // Descendants answer further names here.
    bool TryGetObjet(const QString& ANom, TObject*& AObjet) override;
    bool TryGetInterfaceParNom(const QString& ANom, RefPtr<IInterface>& AInterface) override;

private:
    QHash<QString, TObject*>           FObjets;      // not owned
    QHash<QString, RefPtr<IInterface>> FInterfaces;
    RefPtr<IContexteSerialisation>     FParent;
};

// A context without parent that carries a client connection's login token.
class TContexteSerialisationMemorisationJeton : public TContexteSerialisation
{
    VW_CLASS(TContexteSerialisationMemorisationJeton, TContexteSerialisation)
public:
    explicit TContexteSerialisationMemorisationJeton(IInterface* AJeton);
};
