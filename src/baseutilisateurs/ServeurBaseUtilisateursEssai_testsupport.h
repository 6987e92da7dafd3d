#pragma once
// What the two-process test of the user-base services shares with its test server: the server's
// side of the users' and groups' services over the server's own user base, and the test service
// that hands the console the command flow of the changes made since its last call.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "serialisation/Resultat.h"

// One line per change: "C <login>" for a created user, "S <number>" for a deleted one.
#define VW_SERVICE_IServiceFluxBaseUtilisateursEssai(METHODE) METHODE(QStringList, Flux)
VW_SERVICE_INVOCABLE(IServiceFluxBaseUtilisateursEssai, "{5B0E7A31-2C94-4D6F-8E15-A9C3D7F01B62}",
                     VW_SERVICE_IServiceFluxBaseUtilisateursEssai)

// The console's replica replays a flow: the same creations in the same order give the same numbers.
inline void RejouerFluxBaseUtilisateurs(TBaseUTIEssai& ABase, const QStringList& AFlux)
{
    for (const QString& ligne : AFlux) {
        if (ligne.startsWith(QLatin1String("C "))) ABase.Utilisateur(ligne.mid(2));
        else {
            const uint32_t n = ligne.mid(2).toUInt();
            ABase->XiUtilisateur()->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
        }
    }
}

// The server's side: users created and deleted in its own base, each change noted in the flow.
class TServeurBaseUtilisateursEssai
{
public:
    explicit TServeurBaseUtilisateursEssai(TListeProxiesServicesInvocables* AListe);

    TBaseUTIEssai Base;
    TJournalServicesFactices Journal;
    QStringList FluxEnCours;
    // The values of the clear operations as the server received them.
    QStringList ValeursRecues;

private:
    RefPtr<IInterface> FUtilisateurs;
    RefPtr<IInterface> FGroupes;
    RefPtr<IInterface> FFlux;
};
