#include "security/SecretChiffrementAsymEssai_testsupport.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include <cstring>

namespace {

constexpr int32_t EnTete = 20 + 8;   // thumbprint, date

RefPtr<IChiffreur> ChiffreurCertificat(const TValeurEmpreinteSha1& ACertificat)
{
    return CreerChiffreurAESDepuisSecret(QByteArray(reinterpret_cast<const char*>(ACertificat.data()), 20));
}

TValeurEmpreinteSha1 EmpreinteSupport() { return TServiceChiffrementAsymEssai::EmpreinteCertificat(QStringLiteral("support")); }

} // namespace

TServiceChiffrementAsymEssai::TServiceChiffrementAsymEssai(TListeProxiesServicesInvocables* AListe, const QString& ACertificat)
    : inherited(AListe), FCertificat(EmpreinteCertificat(ACertificat))
{
}

TValeurEmpreinteSha1 TServiceChiffrementAsymEssai::EmpreinteCertificat(const QString& ANom)
{
    TValeurEmpreinteSha1 e{};
    CalculerEmpreinteTexte(PseudoHandlesBCrypt::Sha1, ANom, e.data(), 20);
    return e;
}

void TServiceChiffrementAsymEssai::DeclarerProxies()
{
    AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceChiffrementAsymSecretChiffrementSymetrique>().Get());
}

QByteArray TServiceChiffrementAsymEssai::Chiffrer(const TValeurEmpreinteSha1& ACertificat, TDateTime ADate,
                                                  const QByteArray& ACles) const
{
    QByteArray bloc(reinterpret_cast<const char*>(ACertificat.data()), 20);
    bloc.append(reinterpret_cast<const char*>(&ADate), 8);
    return bloc + ChiffreurCertificat(ACertificat)->Chiffrer(ACles);
}

QByteArray TServiceChiffrementAsymEssai::Dechiffrer(const QByteArray& ABloc, TValeurEmpreinteSha1& ACertificat,
                                                    TDateTime& ADate) const
{
    if (ABloc.size() <= EnTete) throw ExceptionEchecChiffrement();
    std::memcpy(ACertificat.data(), ABloc.constData(), 20);
    std::memcpy(&ADate, ABloc.constData() + 20, 8);
    return ChiffreurCertificat(ACertificat)->Dechiffrer(ABloc.mid(EnTete));
}

TypeChiffreursDistants TServiceChiffrementAsymEssai::Chiffreurs(const QByteArray& ACles, const TypeTailleClesDistant& ATailleCles,
                                                                int32_t ATailleIV)
{
    TypeChiffreursDistants c;
    int32_t p = 0;
    for (size_t i = 0; i < 2; ++i) {
        if (ACles.size() < p + ATailleCles[i] + ATailleIV) throw ExceptionEchecChiffrement();
        c[i] = CreerChiffreurAESTransmissible(ACles.mid(p, ATailleCles[i]), ACles.mid(p + ATailleCles[i], ATailleIV));
        p += ATailleCles[i] + ATailleIV;
    }
    return c;
}

void TServiceChiffrementAsymEssai::DechiffrerBlocClient(int32_t AVersion, const TValeurEmpreinteSha256&,
                                                        const QByteArray& AContenuChiffre, const TypeTailleClesDistant& ATailleCles,
                                                        int32_t ATailleIV, TSortie<TValeurEmpreinteSha1> AEmpreinteSha1CertificatLu,
                                                        TSortie<TDateTime> ADateGenerationClesSym,
                                                        TSortie<TypeChiffreursDistants> AChiffreursSymetrique)
{
    ++NombreAppels;
    if (AVersion != 1) throw ExceptionEchecChiffrement();
    const QByteArray cles = Dechiffrer(AContenuChiffre, *AEmpreinteSha1CertificatLu, *ADateGenerationClesSym);
    AChiffreursSymetrique = Chiffreurs(cles, ATailleCles, ATailleIV);
}

QByteArray TServiceChiffrementAsymEssai::ChiffrerBlocVORDureeLimitee(const QByteArray& AContenuChiffreClient,
                                                                     const TypeTailleClesDistant&, int32_t, TDateTime ADateFinValidite)
{
    ++NombreAppels;
    TValeurEmpreinteSha1 certificat;
    TDateTime date;
    return Chiffrer(EmpreinteSupport(), ADateFinValidite, Dechiffrer(AContenuChiffreClient, certificat, date));
}

QByteArray TServiceChiffrementAsymEssai::ChiffrerBlocClient(TypeStrategieCertificatChiffrement AStrategie,
                                                            const QByteArray& AContenuChiffreClient, const TypeTailleClesDistant&,
                                                            int32_t, TValeurEmpreinteSha1& AEmpreinteSha1CertificatUtilise)
{
    ++NombreAppels;
    TValeurEmpreinteSha1 certificat;
    TDateTime date;
    const QByteArray cles = Dechiffrer(AContenuChiffreClient, certificat, date);
    if (AStrategie == TypeStrategieCertificatChiffrement::SCC_CertificatActuel) {
        AEmpreinteSha1CertificatUtilise = certificat;
        return AContenuChiffreClient;
    }
    AEmpreinteSha1CertificatUtilise = FCertificat;
    return Chiffrer(FCertificat, date, cles);
}

QByteArray TServiceChiffrementAsymEssai::GenererSecretChiffrementSymetrique(
    const TypeTailleClesDistant& ATailleCles, int32_t ATailleIV, TypeStrategieCertificatChiffrement,
    TSortie<TValeurEmpreinteSha1> AEmpreinteSha1CertificatUtilise, TSortie<TypeChiffreursDistants> AChiffreursSymetrique,
    TSortie<QByteArray> ABlocClient, TSortie<QByteArray> ABlocVOR)
{
    ++NombreAppels;
    const QByteArray cles = OctetsAleatoires(ATailleCles[0] + ATailleCles[1] + 2 * ATailleIV);
    AChiffreursSymetrique = Chiffreurs(cles, ATailleCles, ATailleIV);
    AEmpreinteSha1CertificatUtilise = FCertificat;
    ABlocClient = Chiffrer(FCertificat, Ms1601VersDateHeure(MsDepuis1601Courant(), false), cles);
    ABlocVOR = QByteArray();
    return {};
}

bool TServiceChiffrementAsymEssai::StrategieNecessiteRechiffrement(const TValeurEmpreinteSha1& AEmpreinte,
                                                                   TypeStrategieCertificatChiffrement AStrategie)
{
    ++NombreAppels;
    return AStrategie != TypeStrategieCertificatChiffrement::SCC_CertificatActuel && AEmpreinte != FCertificat;
}

void TServiceChiffrementAsymEssai::DechiffrerBlocVOR(int32_t, const QByteArray& AContenuChiffre,
                                                     const TypeTailleClesDistant& ATailleCles, int32_t ATailleIV,
                                                     TSortie<TypeChiffreursDistants> AChiffreursSymetrique)
{
    ++NombreAppels;
    TValeurEmpreinteSha1 certificat;
    TDateTime date;
    AChiffreursSymetrique = Chiffreurs(Dechiffrer(AContenuChiffre, certificat, date), ATailleCles, ATailleIV);
}

void TGestionChiffrementAsymDirecte::GenererSecretChiffrementSymetrique(
    const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV, TypeStrategieCertificatChiffrement AStrategie,
    TypeEmpreinteSha1& AEmpreinteSha1CertificatUtilise, TypeTableauChiffreurs& AChiffreursSymetrique,
    QByteArray& ABlocClient, QByteArray& ABlocVOR)
{
    FService->GenererSecretChiffrementSymetrique(ATailleCles, ATailleIV, AStrategie, AEmpreinteSha1CertificatUtilise.Valeur,
                                                 AChiffreursSymetrique, ABlocClient, ABlocVOR);
}

void TGestionChiffrementAsymDirecte::DechiffrerBlocClient(int32_t AVersion, const TypeEmpreinteSha256& AEmpreinteSecret,
                                                          const QByteArray& AContenuChiffre,
                                                          const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV,
                                                          TypeEmpreinteSha1& AEmpreinteSha1CertificatLu,
                                                          TDateTime& ADateGenerationClesSym,
                                                          TypeTableauChiffreurs& AChiffreursSymetrique)
{
    FService->DechiffrerBlocClient(AVersion, AEmpreinteSecret.Valeur, AContenuChiffre, ATailleCles, ATailleIV,
                                   AEmpreinteSha1CertificatLu.Valeur, ADateGenerationClesSym, AChiffreursSymetrique);
}

void TGestionChiffrementAsymDirecte::DechiffrerBlocVOR(int32_t AVersion, const QByteArray& AContenuChiffre,
                                                       const TypeTableauTailleCles& ATailleCles, int32_t ATailleIV,
                                                       TypeTableauChiffreurs& AChiffreursSymetrique)
{
    FService->DechiffrerBlocVOR(AVersion, AContenuChiffre, ATailleCles, ATailleIV, AChiffreursSymetrique);
}
