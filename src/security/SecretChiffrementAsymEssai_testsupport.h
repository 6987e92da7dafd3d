#pragma once
// A stand-in for the server's asymmetric-secret service, for tests: a "certificate" is only a
// SHA-1 thumbprint, and a block enciphered for it is that thumbprint, the generation date and
// the keys under AES with a key every stand-in derives from the thumbprint. A stand-in
// enciphers for its own certificate and opens blocks of any.
#include "security/SecretChiffrementAsym.h"

class TServiceChiffrementAsymEssai
    : public TAvecInterfaces<TServiceInvocable, IServiceChiffrementAsymSecretChiffrementSymetrique>
{
    VW_CLASS(TServiceChiffrementAsymEssai, TServiceInvocable)
public:
    TServiceChiffrementAsymEssai(TListeProxiesServicesInvocables* AListe, const QString& ACertificat);

    void DechiffrerBlocClient(int32_t AVersion, const TValeurEmpreinteSha256& AEmpreinteSecret,
                              const QByteArray& AContenuChiffre, const TypeTailleClesDistant& ATailleCles,
                              int32_t ATailleIV, TSortie<TValeurEmpreinteSha1> AEmpreinteSha1CertificatLu,
                              TSortie<TDateTime> ADateGenerationClesSym,
                              TSortie<TypeChiffreursDistants> AChiffreursSymetrique) override;
    QByteArray ChiffrerBlocVORDureeLimitee(const QByteArray& AContenuChiffreClient, const TypeTailleClesDistant& ATailleCles,
                                           int32_t ATailleIV, TDateTime ADateFinValidite) override;
    QByteArray ChiffrerBlocClient(TypeStrategieCertificatChiffrement AStrategieCertificatChiffrement,
                                  const QByteArray& AContenuChiffreClient, const TypeTailleClesDistant& ATailleCles,
                                  int32_t ATailleIV, TValeurEmpreinteSha1& AEmpreinteSha1CertificatUtilise) override;
    QByteArray GenererSecretChiffrementSymetrique(const TypeTailleClesDistant& ATailleCles, int32_t ATailleIV,
                                                  TypeStrategieCertificatChiffrement AStrategieCertificatChiffrement,
                                                  TSortie<TValeurEmpreinteSha1> AEmpreinteSha1CertificatUtilise,
                                                  TSortie<TypeChiffreursDistants> AChiffreursSymetrique,
                                                  TSortie<QByteArray> ABlocClient, TSortie<QByteArray> ABlocVOR) override;
    bool StrategieNecessiteRechiffrement(const TValeurEmpreinteSha1& AEmpreinteSha1CertificatActuelle,
                                         TypeStrategieCertificatChiffrement AStrategieCertificatChiffrement) override;
    bool EstDansUnContexteEmploye() override { return false; }
    void DechiffrerBlocVOR(int32_t AVersion, const QByteArray& AContenuChiffre, const TypeTailleClesDistant& ATailleCles,
                           int32_t ATailleIV, TSortie<TypeChiffreursDistants> AChiffreursSymetrique) override;

    TValeurEmpreinteSha1 Certificat() const { return FCertificat; }
    static TValeurEmpreinteSha1 EmpreinteCertificat(const QString& ANom);

    int32_t NombreAppels = 0;

protected:
    void DeclarerProxies() override;

private:
    QByteArray Chiffrer(const TValeurEmpreinteSha1& ACertificat, TDateTime ADate, const QByteArray& ACles) const;
    // The keys of a block; raises "Échec de l'opération de chiffrement" for a damaged one.
    QByteArray Dechiffrer(const QByteArray& ABloc, TValeurEmpreinteSha1& ACertificat, TDateTime& ADate) const;
    static TypeChiffreursDistants Chiffreurs(const QByteArray& ACles, const TypeTailleClesDistant& ATailleCles,
                                             int32_t ATailleIV);

    TValeurEmpreinteSha1 FCertificat;
};

// The local interface straight onto a stand-in, in the same process (the console reaches a
// real server through its client, which carries the same calls).
class TGestionChiffrementAsymDirecte
    : public TAvecInterfaces<TObjetInterfacable, IGestionChiffrementAsymSecretChiffrementSymetrique>
{
    VW_CLASS(TGestionChiffrementAsymDirecte, TObjetInterfacable)
public:
    explicit TGestionChiffrementAsymDirecte(IServiceChiffrementAsymSecretChiffrementSymetrique* AService)
        : inherited(true), FService(AService) {}

    void GetParametresRenouvellement(bool& ARegenerationAutorisee, int32_t& AAgeMaximal) override
    {
        ARegenerationAutorisee = RegenerationAutorisee;
        AAgeMaximal = AgeMaximal;
    }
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
                                           int32_t ATailleIV, TDateTime ADateFinValidite) override
    {
        return FService->ChiffrerBlocVORDureeLimitee(AContenuChiffreClient, ATailleCles, ATailleIV, ADateFinValidite);
    }
    QByteArray ChiffrerBlocClient(TypeStrategieCertificatChiffrement AStrategie, const QByteArray& AContenuChiffreClient,
                                  const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV,
                                  TypeEmpreinteSha1& AEmpreinteSha1CertificatUtilise) override
    {
        return FService->ChiffrerBlocClient(AStrategie, AContenuChiffreClient, ATailleCles, ATailleIV,
                                            AEmpreinteSha1CertificatUtilise.Valeur);
    }
    bool StrategieNecessiteRechiffrement(const TypeEmpreinteSha1& AEmpreinte, TypeStrategieCertificatChiffrement AStrategie) override
    {
        return FService->StrategieNecessiteRechiffrement(AEmpreinte.Valeur, AStrategie);
    }

    bool RegenerationAutorisee = false;
    int32_t AgeMaximal = 0;

private:
    RefPtr<IServiceChiffrementAsymSecretChiffrementSymetrique> FService;
};
