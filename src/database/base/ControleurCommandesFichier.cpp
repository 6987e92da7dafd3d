#include "database/base/ControleurCommandesFichier.h"
#include "database/base/FichierNetBase.h"
#include <algorithm>
#include <exception>
#include <future>
#include <system_error>

void TControleurCommandesFichier::RecevoirCommandes(const QList<TypeCommandeSerialisee>& ACommandes)
{
    // an open file is written (a handle that no longer answers fails the write: no check first);
    // a base without a file lives in memory only
    const QByteArray flux = OctetsCommandes(ACommandes, TypeActionCommandeSerialisee::ACS_DiffusionClient);
    std::function<void()> ecrire;
    if (FBase->Fichier() && FBase->Fichier()->GetFichierReseau()) {
        TFichierNetBase* fichier = FBase->Fichier();
        // the file mostly takes the clients' commands: their bytes, gathered once, serve it then
        const bool memes = std::all_of(ACommandes.begin(), ACommandes.end(), [](const TypeCommandeSerialisee& c) {
            return c.Flux.isEmpty()
                   || c.Actions.Contient(TypeActionCommandeSerialisee::ACS_EcritureDansFichier)
                          == c.Actions.Contient(TypeActionCommandeSerialisee::ACS_DiffusionClient);
        });
        if (memes) ecrire = [fichier, &flux] { fichier->EcrireOctetsCommandes(flux); };
        else ecrire = [fichier, &ACommandes] { fichier->EcrireCommandes(ACommandes); };
    }
    std::function<void()> envoyer;
    bool prepare = false;
    std::exception_ptr echecPreparation;
    std::future<void> ecriture;
    if (ecrire && PreparerEnvoi && !flux.isEmpty()) {
        try {
            ecriture = std::async(std::launch::async, ecrire);
        } catch (const std::system_error&) {
            // no thread to be had: the file first, on this one
        }
    }
    if (ecriture.valid()) {
        // the file on a second thread (its sync waits on the disk) while the flow for the
        // consoles is made ready here; a batch the file refuses drops it unsent
        prepare = true;
        try {
            envoyer = PreparerEnvoi(flux);
        } catch (...) {
            echecPreparation = std::current_exception();
        }
        ecriture.get();
    } else if (ecrire) {
        ecrire();
    }
    if (flux.isEmpty()) return;
    for (TNetBase* client : Clients) client->Journal()->LireCommandes(flux, nullptr, false, true);
    if (echecPreparation) std::rethrow_exception(echecPreparation);
    if (PreparerEnvoi) {
        if (!prepare) envoyer = PreparerEnvoi(flux);
        if (envoyer) envoyer();
    } else if (Envoi) {
        Envoi(flux);
    }
}
