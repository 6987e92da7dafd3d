// Arbitrary bytes received by the TLS engine after a handshake, on the server's side and on the
// client's: refused with an exception or read, never a crash or a leak.
#include "core/Exception.h"
#include "network/CertificatsEssai_testsupport.h"
#include "network/ContexteSecuriteTLS.h"
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// A server certificate whose authority the machine's "ROOT" store trusts.
RefPtr<ICertificat> Certificat()
{
    static QTemporaryDir dossier;
    static RefPtr<ICertificat> certificat = [] {
        const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("fuzz"));
        QDir().mkpath(dossier.path() + QStringLiteral("/m/ROOT"));
        DefinirDossiersMagasinsCertificats(dossier.path() + QStringLiteral("/u"), dossier.path() + QStringLiteral("/m"));
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), true)->AjouterCertificat(autorite.Get(), {});
        return FabriquerCertificatEssai({}, autorite.Get());
    }();
    return certificat;
}

void Recevoir(IContexteSecuriteTLS* AContexte, const QByteArray& AOctets)
{
    try {
        AContexte->AjouterDonneesRecues(AOctets);
        AContexte->RecupererDonneesRecues();
        AContexte->RecupererDonneesAEnvoyer();
    } catch (const Exception&) {
        if (AContexte->GetEtat() != TypeEtatContexteTLS::ECT_Abandonne) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    static const RefPtr<IInfoIdentificationTLS> serveur = CreerIdentificationTLSServeur(Certificat().Get(), false, 0);
    static const RefPtr<IInfoIdentificationTLS> client = CreerIdentificationTLSClient(QStringLiteral("serveur.essai"), false, nullptr, 0);
    const auto s = CreerContexteSecuriteTLS(serveur.Get());
    const auto c = CreerContexteSecuriteTLS(client.Get());
    c->Demarrer();
    s->Demarrer();
    PomperTLS(c.Get(), s.Get());
    if (c->GetEtat() != TypeEtatContexteTLS::ECT_Etabli) std::abort();
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    // a real record first, then the input, cut in two
    c->Chiffrer("avant");
    Recevoir(s.Get(), c->RecupererDonneesAEnvoyer() + octets.left(octets.size() / 2));
    Recevoir(s.Get(), octets.mid(octets.size() / 2));
    Recevoir(c.Get(), octets);
    return 0;
}
