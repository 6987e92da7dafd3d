#include "security/CleAuthenticiteServeurs.h"
#include "core/text/Codages.h"
#include "security/Brouilleur.h"
#include "security/ConstantesSecurite.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include <mutex>

namespace {

// Empty: the built-in value.
std::mutex GVerrouCleAuthenticite;
QByteArray GCleAuthenticite;

} // namespace

QByteArray CleAuthenticiteServeurs()
{
    {
        const std::lock_guard verrou(GVerrouCleAuthenticite);
        if (!GCleAuthenticite.isEmpty()) return GCleAuthenticite;
    }
    const auto& cle = ConstantesSecurite::CleAuthenticiteServeursDefaut;
    return QByteArray(reinterpret_cast<const char*>(cle.data()), qsizetype(cle.size()));
}

void DefinirCleAuthenticiteServeurs(const QByteArray& ACle)
{
    if (!ACle.isEmpty() && ACle.size() != qsizetype(ConstantesSecurite::CleAuthenticiteServeursDefaut.size()))
        throw ExceptionEchecChiffrement();
    const std::lock_guard verrou(GVerrouCleAuthenticite);
    GCleAuthenticite = ACle;
}

QString CleAuthenticiteServeursStockee()
{
    const QByteArray brouillee = BrouillerOctets(CleAuthenticiteServeurs());
    return OctetsVersHexa(brouillee.constData(), int32_t(brouillee.size()), true);
}

void AffecterCleAuthenticiteServeursStockee(const QString& AValeur)
{
    const QByteArray cle = DebrouillerOctets(HexaVersTableauOctets(AValeur));
    if (cle.isEmpty()) throw ExceptionEchecChiffrement();
    DefinirCleAuthenticiteServeurs(cle);
}

RefPtr<IChiffreur> CreerChiffreurAuthenticiteServeur()
{
    return CreerChiffreurAESCBC(CleAuthenticiteServeurs(), {});
}
