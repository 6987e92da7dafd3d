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

void AppliquerCleConnexionOptions()
{
    const QString stockee = GOptionsLibrairies.Interlocuteur.CleConnexion;
    try {
        if (stockee.isEmpty()) DefinirCleConnexion(QByteArray());
        else AffecterCleConnexionStockee(stockee);
    } catch (const std::exception& E) {
        throw Exception(Format(LoadResString(SCleConnexionIllisible), {TexteException(E)}));
    }
    const QString authenticite = GOptionsLibrairies.Interlocuteur.CleAuthenticiteServeurs;
    try {
        if (authenticite.isEmpty()) DefinirCleAuthenticiteServeurs(QByteArray());
        else AffecterCleAuthenticiteServeursStockee(authenticite);
    } catch (const std::exception& E) {
        throw Exception(Format(LoadResString(SCleAuthenticiteIllisible), {TexteException(E)}));
    }
}

void ExigerAutoTestChiffreurAES(bool (*AAutoTest)())
{
    if (!(AAutoTest ? AAutoTest() : AutoTestChiffreurAES())) throw Exception(LoadResString(SAutoTestAESEchoue));
}
