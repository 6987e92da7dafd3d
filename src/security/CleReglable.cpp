/*
 * Keeps a replaceable key beside its built-in default: an empty FCle selects the default, and
 * FVerrou guards FCle. The stored text is the key scrambled, then written in hexadecimal; reading
 * undoes the two steps in reverse.
 */
#include "security/CleReglable.h"
#include "core/text/Codages.h"
#include "security/Brouilleur.h"
#include "security/ErreursChiffrement.h"

QByteArray TCleReglable::Valeur() const
{
    {
        const std::lock_guard verrou(FVerrou);
        if (!FCle.isEmpty()) return FCle;
    }
    // FDefaut does not change after construction, so it is read without the lock.
    return QByteArray(reinterpret_cast<const char*>(FDefaut.data()), qsizetype(FDefaut.size()));
}

void TCleReglable::Definir(const QByteArray& ACle)
{
    if (!ACle.isEmpty() && ACle.size() != qsizetype(FDefaut.size())) throw ExceptionEchecChiffrement();
    const std::lock_guard verrou(FVerrou);
    FCle = ACle;
}

QString TCleReglable::Stockee() const
{
    const QByteArray brouillee = BrouillerOctets(Valeur());
    return OctetsVersHexa(brouillee.constData(), int32_t(brouillee.size()), true);
}

void TCleReglable::AffecterStockee(const QString& AValeur)
{
    const QByteArray cle = DebrouillerOctets(HexaVersTableauOctets(AValeur));
    // Definir would take an empty key as a request for the built-in value, so it is stopped here.
    if (cle.isEmpty()) throw ExceptionEchecChiffrement();
    Definir(cle);
}
