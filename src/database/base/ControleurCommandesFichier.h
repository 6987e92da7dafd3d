#pragma once
// The controller of a transactional base held in a file: each batch of committed commands is
// appended to the base's file and synced before anyone else sees it, then read by the journals
// of the base's client copies and handed to a sender (the server's notification to its
// consoles). An append that fails raises EExceptionEcritureFichier: the transaction that
// committed is refused (its base goes back to its state before it) and no copy receives it.
#include "database/base/NetBaseTrans.h"
#include <functional>

class TControleurCommandesFichier : public TAvecInterfaces<TObjetInterfacable, IControleurCommandesNetBase>
{
    VW_CLASS(TControleurCommandesFichier, TObjetInterfacable)
public:
    explicit TControleurCommandesFichier(TNetBase* ABase) : inherited(true), FBase(ABase) {}

    void RecevoirCommandes(const QList<TypeCommandeSerialisee>& ACommandes) override;

    // Not owned: a copy leaves the list before it is freed.
    QList<TNetBase*> Clients;
    // The bytes of the commands for the clients, once the file holds them.
    std::function<void(const QByteArray&)> Envoi;
    // Instead of Envoi: makes the bytes for the clients ready (enciphered, nothing sent) and
    // gives what sends them, called only once the file holds them (dropped unsent otherwise).
    // From SeuilEcritureParallele bytes on, the file is written on a worker meanwhile (the
    // file's write observer is then told there, before anything is sent). Only senders that
    // honour a hold of sends (TEnvoisRetenus: the channels, the TCP connections) may reach the
    // clients from it; one that sends at once would send before the file holds the bytes.
    std::function<std::function<void()>(const QByteArray&)> PreparerEnvoi;
    qsizetype SeuilEcritureParallele = 256 * 1024;

private:
    TNetBase* FBase;
};
