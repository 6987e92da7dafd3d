#pragma once
// Call numbers of the requests that expect an answer, and the subscribers waiting for them.
#include "core/Exception.h"
#include "core/Guid.h"
#include "core/ObjetInterfacable.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct IContexteSerialisation;

struct IAbonneReponseServiceInvocable : virtual IInterface
{
    VW_INTERFACE(IAbonneReponseServiceInvocable, "{0F66AA33-B5A6-48C8-8564-EF2C9076DC5E}")
    // AEtat is -1 for a final answer, else the index of a method called back.
    virtual void TraiterReponse(int32_t AEtat, IContexteSerialisation* AContexte, const QByteArray& AReponse,
                                uint32_t AAutorisations) = 0;
    virtual void TraiterException(std::unique_ptr<Exception> AException) = 0;
    // Only the first call counts.
    virtual void FinAttente(bool AInterrompu, const QString& AMessage) = 0;
};

struct ICallbackServiceAsynchrone : virtual IInterface
{
    VW_INTERFACE(ICallbackServiceAsynchrone, "{76E94CC4-7B56-4BDF-B658-983786818A35}")
    virtual void AppelTermine(bool AInterrompu, const QString& AMessage) = 0;
};

struct IGestionnaireReponsesServicesInvocables : virtual IInterface
{
    VW_INTERFACE(IGestionnaireReponsesServicesInvocables, "{CBBD55CE-59C9-4428-91BA-9E91A48FB110}")
    virtual int32_t Abonner(IAbonneReponseServiceInvocable* AAbonne) = 0;
    virtual void OublierAppelsRecents() = 0;
    virtual void InterrompreAppelsRecents(const QString& AMessage) = 0;
    virtual void RecevoirReponse(int32_t ANumero, int32_t AEtat, IContexteSerialisation* AContexte,
                                 const QByteArray& AReponse, uint32_t AAutorisations) = 0;
    virtual void RecevoirException(int32_t ANumero, std::unique_ptr<Exception> AException) = 0;
    // ANumero 0 ends every waiting call.
    virtual void Interrompre(int32_t ANumero, bool AInterrompu, const QString& AMessage) = 0;
    virtual bool AucunAppelEnAttente() = 0;
    // The numbers registered since the last OublierAppelsRecents are callbacks of a call that
    // goes to AIdCible: only that interlocutor may call them back or end them.
    virtual void AttribuerAppelsRecents(const TGUID& AIdCible) = 0;
    virtual bool EstCallbackDe(int32_t ANumero, const TGUID& AIdSource) = 0;
};

// Used from the thread that owns the interlocutor only: no lock.
class TGestionnaireReponsesServicesInvocables : public TAvecInterfaces<TObjetInterfacable, IGestionnaireReponsesServicesInvocables>
{
    VW_CLASS(TGestionnaireReponsesServicesInvocables, TObjetInterfacable)
public:
    TGestionnaireReponsesServicesInvocables() : inherited(true) {}
    // Callers still waiting are told that the channel is closed: they would otherwise wait for ever.
    ~TGestionnaireReponsesServicesInvocables() override;

    int32_t Abonner(IAbonneReponseServiceInvocable* AAbonne) override;
    void OublierAppelsRecents() override;
    void InterrompreAppelsRecents(const QString& AMessage) override;
    void RecevoirReponse(int32_t ANumero, int32_t AEtat, IContexteSerialisation* AContexte,
                         const QByteArray& AReponse, uint32_t AAutorisations) override;
    void RecevoirException(int32_t ANumero, std::unique_ptr<Exception> AException) override;
    void Interrompre(int32_t ANumero, bool AInterrompu, const QString& AMessage) override;
    bool AucunAppelEnAttente() override { return FAbonnes.empty(); }
    void AttribuerAppelsRecents(const TGUID& AIdCible) override;
    bool EstCallbackDe(int32_t ANumero, const TGUID& AIdSource) override;

    // For tests of the wrap-around: the number handed out last.
    int32_t DernierNumero() const { return FDernierNumero; }
    void SetDernierNumero(int32_t ANumero) { FDernierNumero = ANumero; }

private:
    RefPtr<IAbonneReponseServiceInvocable> Retirer(int32_t ANumero);

    using TypeAbonnes = std::map<int32_t, RefPtr<IAbonneReponseServiceInvocable>>;
    TypeAbonnes FAbonnes;
    TypeAbonnes::node_type FNoeudLibre;   // the entry of the last call ended, taken by the next one
    int32_t FDernierNumero = 0;
    std::vector<int32_t> FNumerosRecents;
    std::map<int32_t, TGUID> FCallbacks;   // callback number -> the interlocutor it was handed to
};
