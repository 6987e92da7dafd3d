#pragma once
// A key the parameter files may replace: the built-in value until a setting gives another of the
// same length, kept scrambled in hexadecimal in those files.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <mutex>
#include <span>

class TCleReglable
{
public:
    constexpr explicit TCleReglable(std::span<const uint8_t> ADefaut) : FDefaut(ADefaut) {}

    QByteArray Valeur() const;
    // An empty array restores the built-in value; another length raises ExceptionEchecChiffrement
    // and changes nothing.
    void Definir(const QByteArray& ACle);
    QString Stockee() const;
    // A text that is not a scrambled key raises and changes nothing; an empty key is no key.
    void AffecterStockee(const QString& AValeur);

private:
    std::span<const uint8_t> FDefaut;
    mutable std::mutex FVerrou;
    QByteArray FCle;   // empty: the built-in value
};
