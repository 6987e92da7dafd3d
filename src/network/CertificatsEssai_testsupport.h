#pragma once
// Certificates made for tests: an authority and the certificates it signs, with EC keys so that
// making them stays quick.
#include "security/Certificat.h"
#include <QString>

struct TypeCertificatEssai
{
    QString Sujet = QStringLiteral("serveur.essai");   // CN and DNS name
    bool RoleServeur = true;
    bool RoleClient = false;
    bool AutoriteDeCertification = false;
    int64_t DebutSecondes = -3600;       // from now
    int64_t FinSecondes = 30 * 86400;
};

// Signed by AEmetteur (self-signed when nil); holds its private key.
RefPtr<ICertificat> FabriquerCertificatEssai(const TypeCertificatEssai& AType, ICertificat* AEmetteur);
RefPtr<ICertificat> FabriquerAutoriteEssai(const QString& ANom);
// PEM of the certificate, and of its private key.
QByteArray PemCertificat(ICertificat* ACertificat);
QByteArray PemCle(ICertificat* ACertificat);
