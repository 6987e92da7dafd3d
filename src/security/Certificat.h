#pragma once
// Certificates and their stores. A certificate is an X.509 certificate with, when we hold it,
// its private key; a store is a folder of PEM files, one folder per store name, per machine or
// per user: "<SHA-1>.pem" for each certificate and "<SHA-1>.key" (owner-only) for its key.
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include "security/FournisseursCrypto.h"
#include "security/Hachage.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <openssl/types.h>

struct _xmlNode;

VW_ENUM(TypeRoleCertificat, uint8_t, RoleAuthentificationClient, RoleAuthentificationServeur, RoleOuvertureSessionCarteAPuce);
using TypeRolesCertificat = EnumSet<TypeRoleCertificat>;

VW_ENUM(TypeUsageCle, uint8_t, ucChiffrementSeul, ucSignatureCrl, ucSignatureCrlHorsLigne, ucSignatureCertificat,
        ucAccordCle, ucChiffrementDonnees, ucChiffrementCle, ucNonRepudiation, ucSignatureNumerique);
using TypeUsagesCle = EnumSet<TypeUsageCle>;

// String types of certificate names.
namespace TypesNomCertificat {
inline constexpr uint32_t CERT_SIMPLE_NAME_STR = 1;   // values only
inline constexpr uint32_t CERT_OID_NAME_STR = 2;      // OID=value
inline constexpr uint32_t CERT_X500_NAME_STR = 3;     // CN=value
} // namespace TypesNomCertificat

// Paddings of the public-key operations.
enum class TypeRembourrageRsa : uint8_t { rrPkcs1, rrOaepSha1, rrOaepSha256 };

struct ICertificat : virtual IInterface
{
    VW_INTERFACE(ICertificat, "{8E2B6D41-3C57-4A9F-B1E0-6F4D2A8C7B35}")
    virtual QString GetNomEmetteur(uint32_t ATypeChaine) = 0;
    virtual QString GetNomSujet(uint32_t ATypeChaine) = 0;
    virtual TypeRolesCertificat GetRoles() = 0;
    virtual bool PossedeClePrivee() = 0;
    virtual TypeUsagesCle GetUsagesCle() = 0;
    // Milliseconds since 1601-01-01 UTC.
    virtual int64_t GetDebutValidite() = 0;
    virtual int64_t GetFinValidite() = 0;
    virtual TypeEmpreinteSha1 GetEmpreinteSha1() = 0;
    virtual QString GetNomConvivial() = 0;
    // With ADetacher the object forgets it and the caller frees it (X509_free).
    virtual X509* GetContexte(bool ADetacher) = 0;
    // CERT_SHA1_HASH_PROP_ID (3) and CERT_FRIENDLY_NAME_PROP_ID (11); empty for another.
    virtual QByteArray GetPropriete(uint32_t AIdPropriete) = 0;
    // Makes the private key's file readable by its owner only, whatever the text asks.
    virtual void DefinirDroitsClePrivee(const QString& ASddl) = 0;
    // PKCS #1 v1.5, big-endian.
    virtual QByteArray Signer(const QByteArray& ADonnees, TypeHandleAlgorithme AAlgorithmeHachage) = 0;
    // Signs a prepared XML <Signature> node (its method and canonicalisation given by the
    // caller in it); this certificate goes into its KeyInfo.
    virtual void SignerXml(_xmlNode* ASignature) = 0;
    virtual void VerifierSignature(const QByteArray& ADonnees, const QByteArray& ASignature,
                                   TypeHandleAlgorithme AAlgorithmeHachage) = 0;
    virtual QByteArray ChiffrerAvecClePublique(const QByteArray& ADonnees, TypeRembourrageRsa ARembourrage) = 0;
    virtual bool TryDechiffrerAvecClePrivee(const QByteArray& ADonnees, TypeRembourrageRsa ARembourrage,
                                            QByteArray& ASortie) = 0;
    // ANumeroSerie least significant byte first, as stores keep serial numbers.
    virtual bool CorrespondAEmetteurEtNumeroSerie(const QString& AEmetteur, const QByteArray& ANumeroSerie) = 0;
    virtual RefPtr<ICertificat> Dupliquer() = 0;
    // The private key (nil when none); the certificate keeps it.
    virtual EVP_PKEY* GetClePrivee() = 0;
};

struct IMagasinCertificats : virtual IInterface
{
    VW_INTERFACE(IMagasinCertificats, "{4D71A9E3-8B26-4C05-9F3E-1A6B7C2D9E58}")
    // The store's folder.
    virtual QString GetHandle() = 0;
    virtual QList<RefPtr<ICertificat>> ListerCertificats() = 0;
    virtual RefPtr<ICertificat> AjouterCertificat(ICertificat* ACertificat, const QString& ASddl) = 0;
    virtual void SupprimerCertificat(ICertificat* ACertificat) = 0;
    virtual RefPtr<ICertificat> ChercherParEmpreinte(const TypeEmpreinteSha1& AEmpreinte) = 0;
    // A part of the subject name, case ignored.
    virtual RefPtr<ICertificat> ChercherParSujet(const QString& ASujet) = 0;
    virtual RefPtr<ICertificat> ChercherParEmetteurEtNumeroSerie(const QString& AEmetteur, const QByteArray& ANumeroSerie) = 0;
};

// Owns AContexte, or a new reference to it; AClePrivee likewise (may be nil).
RefPtr<ICertificat> CreerCertificat(X509* AContexte, bool ADupliquer, EVP_PKEY* AClePrivee = nullptr);
// The personal store is "MY". Raises "Impossible d'ouvrir le magasin de certificats "%0:s"
// [0x%1:.8x] : %2:s" when the store's folder does not exist.
RefPtr<IMagasinCertificats> OuvrirMagasinCertificats(const QString& ANom, bool AMachine);
// The folder the store ANom would open, whether it exists or not.
QString DossierMagasinCertificats(const QString& ANom, bool AMachine);
// DER or PEM bytes; raises "Impossible de charger le certificat [0x%0:.8x] : %1:s".
RefPtr<ICertificat> ChargerCertificat(const QByteArray& AOctets);
// A certificate and its PEM private key, as imported from files.
RefPtr<ICertificat> ChargerCertificatEtCle(const QByteArray& ACertificat, const QByteArray& ACle);
// The DER form of a name given as "CN=..., O=..." text.
QByteArray EncoderNomCertificat(const QString& ATexte);
QString NomCertificatEnTexte(const X509_NAME* ANom, uint32_t ATypeChaine);
// The folders under which the per-user and per-machine stores lie (tests use their own).
void DefinirDossiersMagasinsCertificats(const QString& AUtilisateur, const QString& AMachine);
