#pragma once
// The login token of a connection and the side data that carries it: the memory of one token,
// which each administered server's model owns, and the handler that writes that token beside
// every outgoing call and, on a server, runs an incoming call inside the session its token
// designates. The console never takes a token from an incoming call: what a peer sends in a
// callback never becomes the token of the console's own calls.
#include "database/base/InterfacesSessionsBase.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "sessions/types/TypesLogin.h"

// The side data is absent from a client-server notification, from a call of the connection's
// cipher negotiation, and from the calls flagged 0x800000.
namespace AutorisationsJetonLogin {
inline constexpr uint32_t NotificationCS = 0x10;
inline constexpr uint32_t ChiffrementConnexion = 0x100;
inline constexpr uint32_t SansJeton = 0x800000;
inline constexpr uint32_t SansControleSecurisation = 0x20000;
} // namespace AutorisationsJetonLogin

struct IMemorisationJetonLogin : virtual IInterface
{
    VW_INTERFACE(IMemorisationJetonLogin, "{AC98C3CD-71B9-4D78-8018-875F0A0B63F7}")
    virtual void Memoriser(const TypeJetonLogin& AJeton) = 0;
    virtual void Oublier() = 0;
    virtual TypeJetonLogin GetJeton() = 0;
};

// What a server keeps of the securing of an account, among a session's extensions.
struct IGestionSecurisationCompteServeur : virtual IInterface
{
    VW_INTERFACE(IGestionSecurisationCompteServeur, "{3D780669-9C67-4D5E-BF89-2B81D94CC23B}")
    virtual bool SecurisationTerminee() = 0;
};

// The trace that the remote-call layer may give a call's transaction.
struct ITraceInvocationService : virtual IInterface
{
    VW_INTERFACE(ITraceInvocationService, "{01F2E36D-2634-4345-9ED6-62F84E18A05F}")
    virtual void Tracer(const QString& ALigne) = 0;
};

class TMemorisationJetonLogin : public TAvecInterfaces<TObjetInterfacable, IMemorisationJetonLogin>
{
    VW_CLASS(TMemorisationJetonLogin, TObjetInterfacable)
public:
    TMemorisationJetonLogin() : inherited(true) {}
    void Memoriser(const TypeJetonLogin& AJeton) override { FJeton = AJeton; }
    void Oublier() override { FJeton = TypeJetonLogin(); }
    TypeJetonLogin GetJeton() override { return FJeton; }
    bool EstMemorise() const { return !FJeton.EstNul(); }

private:
    TypeJetonLogin FJeton;
};

class TGestionDonneesAnnexesJetonsLogin : public TAvecInterfaces<TObjetSerialisable, IGestionDonneesAnnexes>
{
    VW_OBJET_SERIALISABLE(TGestionDonneesAnnexesJetonsLogin, TObjetSerialisable)
public:
    TGestionDonneesAnnexesJetonsLogin() : inherited(true) {}
    // A host's own handler: with a memory (a client), or over its sessions manager (a server).
    TGestionDonneesAnnexesJetonsLogin(IMemorisationJetonLogin* AMemorisation, IGestionSessionsUtilisateurs* ASessions);

    // Raises "L'accès est interdit aux utilisateurs non authentifiés." without a token, before
    // anything is written.
    void EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
    // The token is always read when present (the block stays in step); only a host without a
    // memory runs the call under it.
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;

    // Takes the token memory of the reading context, else the process's registered one.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    bool ControleSecurisation() const { return FControleSecurisation; }
    IMemorisationJetonLogin* Memorisation() const { return FMemorisation.Get(); }
    IGestionSessionsUtilisateurs* Sessions();

private:
    // On by default and never switched off by a peer's stream.
    bool FControleSecurisation = true;
    RefPtr<IMemorisationJetonLogin> FMemorisation;
    RefPtr<IGestionSessionsUtilisateurs> FSessions;
};

class TTransactionBackendServicesJetonLogin : public TAvecInterfaces<TObjetInterfacable, ITransactionBackendServices>
{
    VW_CLASS(TTransactionBackendServicesJetonLogin, TObjetInterfacable)
public:
    TTransactionBackendServicesJetonLogin(TGestionDonneesAnnexesJetonsLogin* AGestion, const TypeJetonLogin& AJeton,
                                          bool AControleSecurisation);

    // AArgument: an ITraceInvocationService, or nil.
    void Debuter(IInterface* AArgument) override;
    void Terminer(bool ASucces) override;

private:
    RefPtr<TGestionDonneesAnnexesJetonsLogin> FGestion;
    TypeJetonLogin FJeton;
    bool FControleSecurisation;
    TypeContexteSessionCourante FContexteSauve;
    bool FDebute = false;
};
