/*
 * Holds the servers' authenticity key in one process-wide TCleReglable; the functions forward to
 * it, and its lock covers concurrent reads and changes.
 */
#include "security/CleAuthenticiteServeurs.h"
#include "security/CleReglable.h"
#include "security/ConstantesSecurite.h"
#include "security/FabriqueChiffreurs.h"

namespace {

// Initialised at compile time, so static constructors elsewhere can already use it.
constinit TCleReglable GCleAuthenticite(ConstantesSecurite::CleAuthenticiteServeursDefaut);

} // namespace

QByteArray CleAuthenticiteServeurs()
{
    return GCleAuthenticite.Valeur();
}

void DefinirCleAuthenticiteServeurs(const QByteArray& ACle)
{
    GCleAuthenticite.Definir(ACle);
}

QString CleAuthenticiteServeursStockee()
{
    return GCleAuthenticite.Stockee();
}

void AffecterCleAuthenticiteServeursStockee(const QString& AValeur)
{
    GCleAuthenticite.AffecterStockee(AValeur);
}

RefPtr<IChiffreur> CreerChiffreurAuthenticiteServeur()
{
    // The key is read at this moment: a later change reaches only ciphers created afterwards.
    return CreerChiffreurAESCBC(CleAuthenticiteServeurs(), {});
}
