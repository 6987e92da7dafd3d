#include "application/ControlesDemarrage.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/CleAuthenticiteServeurs.h"
#include "security/FabriqueChiffreurs.h"

VW_RESOURCESTRING(SCleConnexionIllisible, "La clé de connexion des options est illisible (%s) : l'application ne peut pas démarrer.");
VW_RESOURCESTRING(SCleAuthenticiteIllisible,
                  "La clé d'authenticité des serveurs des options est illisible (%s) : l'application ne peut pas démarrer.");
VW_RESOURCESTRING(SAutoTestAESEchoue,
                  "Le contrôle du chiffrement AES a échoué : l'application ne peut pas démarrer sans chiffrement fiable.");

namespace {

// A key of the parameter files: empty is the built-in one; an unreadable one stops the start.
void AppliquerCle(const QString& AStockee, void (*ADefinir)(const QByteArray&), void (*AAffecterStockee)(const QString&),
                  const TResourceString& AIllisible)
{
    try {
        if (AStockee.isEmpty()) ADefinir(QByteArray());
        else AAffecterStockee(AStockee);
    } catch (const std::exception& E) {
        throw Exception(Format(LoadResString(AIllisible), {TexteException(E)}));
    }
}

} // namespace

void AppliquerCleConnexionOptions()
{
    AppliquerCle(GOptionsLibrairies.Interlocuteur.CleConnexion, DefinirCleConnexion, AffecterCleConnexionStockee,
                 SCleConnexionIllisible);
    AppliquerCle(GOptionsLibrairies.Interlocuteur.CleAuthenticiteServeurs, DefinirCleAuthenticiteServeurs,
                 AffecterCleAuthenticiteServeursStockee, SCleAuthenticiteIllisible);
}

void ExigerAutoTestChiffreurAES(bool (*AAutoTest)())
{
    if (!(AAutoTest ? AAutoTest() : AutoTestChiffreurAES())) throw Exception(LoadResString(SAutoTestAESEchoue));
}
