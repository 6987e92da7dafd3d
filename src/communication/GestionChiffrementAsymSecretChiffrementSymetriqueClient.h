#pragma once
// The console's way to the server's asymmetric-secret service: each operation finds the
// service's proxy on the interlocutor that serves the attribute mask and calls it remotely.
#include "communication/InterfacesInterlocuteur.h"
#include "security/SecretChiffrementAsym.h"

class TGestionChiffrementAsymSecretChiffrementSymetriqueClient
    : public TAvecInterfaces<TObjetInterfacable, IGestionChiffrementAsymSecretChiffrementSymetrique>
{
    VW_CLASS(TGestionChiffrementAsymSecretChiffrementSymetriqueClient, TObjetInterfacable)
public:
    TGestionChiffrementAsymSecretChiffrementSymetriqueClient(IFournisseurInterlocuteur* AFournisseur, int32_t AMasqueAttributs)
        : inherited(true), FFournisseur(AFournisseur), FMasqueAttributs(AMasqueAttributs) {}

    // A client never regenerates the secret: false and 0, without a call.
    void GetParametresRenouvellement(bool& ARegenerationAutorisee, int32_t& AAgeMaximal) override;
    void GenererSecretChiffrementSymetrique(const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV,
                                            TypeStrategieCertificatChiffrement AStrategie,
                                            TypeEmpreinteSha1& AEmpreinteSha1CertificatUtilise,
                                            TypeTableauChiffreurs& AChiffreursSymetrique, QByteArray& ABlocClient,
                                            QByteArray& ABlocVOR) override;
    void DechiffrerBlocClient(int32_t AVersion, const TypeEmpreinteSha256& AEmpreinteSecret, const QByteArray& AContenuChiffre,
                              const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV,
                              TypeEmpreinteSha1& AEmpreinteSha1CertificatLu, TDateTime& ADateGenerationClesSym,
                              TypeTableauChiffreurs& AChiffreursSymetrique) override;
    void DechiffrerBlocVOR(int32_t AVersion, const QByteArray& AContenuChiffre, const TypeTableauTailleCles& ATailleCles,
                           int32_t ATailleIV, TypeTableauChiffreurs& AChiffreursSymetrique) override;
    QByteArray ChiffrerBlocVORDureeLimitee(const QByteArray& AContenuChiffreClient, const TypeTableauTailleCles& ATailleCles,
                                           int32_t ATailleIV, TDateTime ADateFinValidite) override;
    QByteArray ChiffrerBlocClient(TypeStrategieCertificatChiffrement AStrategie, const QByteArray& AContenuChiffreClient,
                                  const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV,
                                  TypeEmpreinteSha1& AEmpreinteSha1CertificatUtilise) override;
    bool StrategieNecessiteRechiffrement(const TypeEmpreinteSha1& AEmpreinte, TypeStrategieCertificatChiffrement AStrategie) override;

private:
    // Raises the provider's exception without an interlocutor, "Service non recensé %s" without
    // the proxy.
    RefPtr<IServiceChiffrementAsymSecretChiffrementSymetrique> Service();

    RefPtr<IFournisseurInterlocuteur> FFournisseur;
    int32_t FMasqueAttributs;
};

// The attribute mask of the interlocutors the console asks for the secret's operations.
inline constexpr int32_t MasqueAttributsSecretChiffrement = 8;
