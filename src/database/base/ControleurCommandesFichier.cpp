#include "database/base/ControleurCommandesFichier.h"
#include "core/execution/Travailleurs.h"
#include "database/base/FichierNetBase.h"
#include <algorithm>
#include <exception>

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
    std::exception_ptr echecPreparation;
    // a flow that cannot be made ready raises once the clients' copies have read the batch
    const auto preparer = [&] {
        if (!PreparerEnvoi || flux.isEmpty()) return;
        try {
            envoyer = PreparerEnvoi(flux);
        } catch (...) {
            echecPreparation = std::current_exception();
        }
    };
    if (ecrire && PreparerEnvoi && flux.size() >= SeuilEcritureParallele) {
        // the file on a worker (its sync waits on the disk) while the flow for the consoles is
        // made ready here; a batch the file refuses drops it unsent
        TTacheTravailleur ecriture = TTravailleurs::Communs().Lancer(ecrire);
        preparer();
        ecriture.Attendre();
    } else {
        if (ecrire) ecrire();
        preparer();
    }
    if (flux.isEmpty()) return;
    for (TNetBase* client : Clients) client->Journal()->LireCommandes(flux, nullptr, false, true);
    if (echecPreparation) std::rethrow_exception(echecPreparation);
    if (envoyer) envoyer();
    else if (!PreparerEnvoi && Envoi) Envoi(flux);
}
