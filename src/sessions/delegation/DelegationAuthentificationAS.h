#pragma once
// How a server describes its delegations to the programs that connect to it: one summary per
// protocol in use, holding one summary per delegation, carried whole through the binary formatter
// and re-created by class; and the decorations that a parameter set aggregates and that take part
// in its XML.
#include "serialisation/ObjetSerialisable.h"
#include "sessions/delegation/ParametresDelegationAuthentification.h"

struct IParametresASDelegation : virtual IInterface
{
    VW_INTERFACE(IParametresASDelegation, "{445E7D33-1C60-4705-825B-64B0FB79C88F}")
    virtual TGUID GetId() = 0;
    virtual QString GetNom() = 0;
    virtual bool GetPremierIndicateur() = 0;
    virtual TypeModesDeLogin GetModes() = 0;
    virtual TypeOrdinauxEspaces GetEspaces() = 0;
    virtual bool GetSecondIndicateur() = 0;
};

struct IDelegationAuthentificationAS : virtual IInterface
{
    VW_INTERFACE(IDelegationAuthentificationAS, "{CB08BD12-F549-4C0C-8EB2-60D28202845C}")
    virtual TypeDelegationAuthentification GetProtocole() = 0;
    virtual TypeModesDeLogin GetModes() = 0;
    virtual TypeOrdinauxEspaces GetEspaces() = 0;
    virtual bool GetPremierIndicateur() = 0;
    virtual QList<RefPtr<IParametresASDelegation>> GetParametres() = 0;
    virtual bool GetSecondIndicateur() = 0;
};

// The summary of one delegation. The two flags are carried as received.
class TParametresASDelegationAuthentification : public TAvecInterfaces<TObjetSerialisable, IParametresASDelegation>
{
    VW_OBJET_SERIALISABLE(TParametresASDelegationAuthentification, TObjetSerialisable)
public:
    explicit TParametresASDelegationAuthentification(bool ALiberationAuto) : inherited(ALiberationAuto) {}

    // Identifier, name, the two flags, login modes, spaces (32 bytes).
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    TGUID GetId() override { return FId; }
    QString GetNom() override { return FNom; }
    bool GetPremierIndicateur() override { return FPremierIndicateur; }
    TypeModesDeLogin GetModes() override { return FModes; }
    TypeOrdinauxEspaces GetEspaces() override { return FEspaces; }
    bool GetSecondIndicateur() override { return FSecondIndicateur; }

private:
    TGUID FId;
    QString FNom;
    bool FPremierIndicateur = false;
    bool FSecondIndicateur = false;
    TypeModesDeLogin FModes;
    TypeOrdinauxEspaces FEspaces;
};

// The summary of the delegations of one protocol. The two flags are carried as received.
class TDelegationAuthentificationAS : public TAvecInterfaces<TObjetSerialisable, IDelegationAuthentificationAS>
{
    VW_OBJET_SERIALISABLE(TDelegationAuthentificationAS, TObjetSerialisable)
public:
    explicit TDelegationAuthentificationAS(bool ALiberationAuto) : inherited(ALiberationAuto) {}

    // Protocol, login modes, spaces, the two flags, the count of delegations, then each as an
    // object recorded with its class. A count that the bytes left cannot hold is refused unread.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
    TypeModesDeLogin GetModes() override { return FModes; }
    TypeOrdinauxEspaces GetEspaces() override { return FEspaces; }
    bool GetPremierIndicateur() override { return FPremierIndicateur; }
    QList<RefPtr<IParametresASDelegation>> GetParametres() override { return FParametres; }
    bool GetSecondIndicateur() override { return FSecondIndicateur; }

private:
    TypeDelegationAuthentification FProtocole = TypeDelegationAuthentification::daAucune;
    TypeModesDeLogin FModes;
    TypeOrdinauxEspaces FEspaces;
    bool FPremierIndicateur = false;
    bool FSecondIndicateur = false;
    QList<RefPtr<IParametresASDelegation>> FParametres;
};

// --- Decorations

struct IDecorationParametresDelegationAuthentification : virtual IInterface
{
    VW_INTERFACE(IDecorationParametresDelegationAuthentification, "{0B869F7C-CACD-44F2-94D4-4DC15A7F172D}")
    // On the element of the parameter set that aggregates it.
    virtual void EcrireXML(TNoeudDOM ANoeud) = 0;
    virtual void LireXML(const TNoeudDOM& ANoeud) = 0;
};

struct IDecorationParametresAvecEntityId : virtual IDecorationParametresDelegationAuthentification
{
    VW_INTERFACE(IDecorationParametresAvecEntityId, "{74479B17-A584-4255-9ECF-71DF698D9FC6}")
    virtual QString GetEntityId() = 0;
    virtual void SetEntityId(const QString& AEntityId) = 0;
};

class TDecorateurParametresDelegationAuthentification
    : public TAvecInterfaces<TObjetInterfacable, IDecorationParametresDelegationAuthentification>
{
    VW_CLASS(TDecorateurParametresDelegationAuthentification, TObjetInterfacable)
public:
    TDecorateurParametresDelegationAuthentification() : inherited(true) {}
};

// Carries a forced entity identifier; adds nothing to the XML.
class TDecorationParametresAvecEntityId
    : public TAvecInterfaces<TDecorateurParametresDelegationAuthentification, IDecorationParametresAvecEntityId>
{
    VW_CLASS(TDecorationParametresAvecEntityId, TDecorateurParametresDelegationAuthentification)
public:
    explicit TDecorationParametresAvecEntityId(const QString& AEntityId) : FEntityId(AEntityId) {}

    void EcrireXML(TNoeudDOM) override {}
    void LireXML(const TNoeudDOM&) override {}
    QString GetEntityId() override { return FEntityId; }
    void SetEntityId(const QString& AEntityId) override { FEntityId = AEntityId; }

private:
    QString FEntityId;
};
