/*
 * Carries out the key-block operations by forwarding them to a service reached through an
 * interlocutor, with no cryptography done here. Each forwarded call looks the service up again,
 * then unwraps the fingerprints to their raw values for the service interface. Results come back
 * through the reference parameters or as the return value, and errors raised by the lookup or the
 * call pass straight to the caller.
 */
#include "communication/GestionChiffrementAsymSecretChiffrementSymetriqueClient.h"

// Nothing is cached: the provider is asked for an interlocutor matching FMasqueAttributs at every
// call, so a change of interlocutor takes effect on the next operation.
RefPtr<IServiceChiffrementAsymSecretChiffrementSymetrique> TGestionChiffrementAsymSecretChiffrementSymetriqueClient::Service()
{
    const RefPtr<IInterlocuteur> interlocuteur = FFournisseur->GetInterlocuteur(FMasqueAttributs);
    return interlocuteur->GetListeProxies()->GetService<IServiceChiffrementAsymSecretChiffrementSymetrique>();
}

// Answered locally without a remote call: regeneration is reported as not allowed, with a maximum
// age of 0.
void TGestionChiffrementAsymSecretChiffrementSymetriqueClient::GetParametresRenouvellement(bool& ARegenerationAutorisee,
                                                                                           int32_t& AAgeMaximal)
{
    ARegenerationAutorisee = false;
    AAgeMaximal = 0;
}

void TGestionChiffrementAsymSecretChiffrementSymetriqueClient::GenererSecretChiffrementSymetrique(
    const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV, TypeStrategieCertificatChiffrement AStrategie,
    TypeEmpreinteSha1& AEmpreinteSha1CertificatUtilise, TypeTableauChiffreurs& AChiffreursSymetrique, QByteArray& ABlocClient,
    QByteArray& ABlocVOR)
{
    // Emptied before the lookup, so that if it raises, the caller doesn't find ciphers or blocks
    // left from an earlier use. The fingerprint isn't reset and goes to the service with the value
    // it had on entry.
    AChiffreursSymetrique = {};
    ABlocClient.clear();
    ABlocVOR.clear();
    const auto service = Service();
    (void)service->GenererSecretChiffrementSymetrique(ATailleCles, ATailleIV, AStrategie, AEmpreinteSha1CertificatUtilise.Valeur,
                                                      AChiffreursSymetrique, ABlocClient, ABlocVOR);
}

void TGestionChiffrementAsymSecretChiffrementSymetriqueClient::DechiffrerBlocClient(
    int32_t AVersion, const TypeEmpreinteSha256& AEmpreinteSecret, const QByteArray& AContenuChiffre,
    const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV, TypeEmpreinteSha1& AEmpreinteSha1CertificatLu,
    TDateTime& ADateGenerationClesSym, TypeTableauChiffreurs& AChiffreursSymetrique)
{
    // Only the ciphers are reset; the fingerprint and the generation date keep their entry values
    // until the service writes them.
    AChiffreursSymetrique = {};
    Service()->DechiffrerBlocClient(AVersion, AEmpreinteSecret.Valeur, AContenuChiffre, ATailleCles, ATailleIV,
                                    AEmpreinteSha1CertificatLu.Valeur, ADateGenerationClesSym, AChiffreursSymetrique);
}

void TGestionChiffrementAsymSecretChiffrementSymetriqueClient::DechiffrerBlocVOR(int32_t AVersion, const QByteArray& AContenuChiffre,
                                                                                 const TypeTableauTailleCles& ATailleCles,
                                                                                 int32_t ATailleIV,
                                                                                 TypeTableauChiffreurs& AChiffreursSymetrique)
{
    // Reset ahead of the call for the same reason as above: a failure must not leave earlier
    // ciphers looking like the result.
    AChiffreursSymetrique = {};
    Service()->DechiffrerBlocVOR(AVersion, AContenuChiffre, ATailleCles, ATailleIV, AChiffreursSymetrique);
}

QByteArray TGestionChiffrementAsymSecretChiffrementSymetriqueClient::ChiffrerBlocVORDureeLimitee(
    const QByteArray& AContenuChiffreClient, const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV,
    TDateTime ADateFinValidite)
{
    return Service()->ChiffrerBlocVORDureeLimitee(AContenuChiffreClient, ATailleCles, ATailleIV, ADateFinValidite);
}

QByteArray TGestionChiffrementAsymSecretChiffrementSymetriqueClient::ChiffrerBlocClient(
    TypeStrategieCertificatChiffrement AStrategie, const QByteArray& AContenuChiffreClient,
    const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV, TypeEmpreinteSha1& AEmpreinteSha1CertificatUtilise)
{
    // Two results come back: the encrypted block as the return value, and the fingerprint written
    // directly into the caller's structure through Valeur.
    return Service()->ChiffrerBlocClient(AStrategie, AContenuChiffreClient, ATailleCles, ATailleIV,
                                         AEmpreinteSha1CertificatUtilise.Valeur);
}

bool TGestionChiffrementAsymSecretChiffrementSymetriqueClient::StrategieNecessiteRechiffrement(
    const TypeEmpreinteSha1& AEmpreinte, TypeStrategieCertificatChiffrement AStrategie)
{
    // The decision is the service's alone; no strategy is interpreted on this side, so a new
    // strategy value needs no change here.
    return Service()->StrategieNecessiteRechiffrement(AEmpreinte.Valeur, AStrategie);
}
