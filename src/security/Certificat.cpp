/*
 * Wraps OpenSSL certificates and their keys as ICertificat objects and keeps them in stores that
 * are plain directories. A store names files after the certificate's SHA-1 thumbprint in hex: .pem
 * for the certificate, .key beside it for the private key when there is one. The free functions at
 * the end build certificates from memory or open a store by name, and a store hands out the same
 * kind of object, which reads its key file on first need. GetContexte(true) gives the OpenSSL
 * context away; from then on names and public key come from kept copies, and methods that still
 * need the context throw.
 */
#include "security/Certificat.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "core/TempsUtc.h"
#include "core/EcritureAtomique.h"
#include "platform/WindowsErrors.h"
#include "security/ErreursChiffrement.h"
#include "security/OpenSslExcept.h"
#include "security/SignatureXml.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t CERT_SHA1_HASH_PROP_ID = 3;
constexpr uint32_t CERT_FRIENDLY_NAME_PROP_ID = 11;
// The codes the store's messages show for a certificate that cannot be decoded and a bad key.
constexpr int32_t CRYPT_E_ASN1_BADTAG = int32_t(0x8009310B);
constexpr int32_t NTE_BAD_KEY = int32_t(0x80090003);

// Empty means the default folder. Both are read each time a store path is built, so a store that
// is already open keeps the folder it was opened with.
QString GDossierUtilisateur;
QString GDossierMachine;

const QString SClePubliqueInaccessible = QStringLiteral("Impossible d'accéder à la clé publique du certificat.");
const QString SClePriveeInaccessible = QStringLiteral("Impossible d'accéder à la clé privée du certificat.");

QString DossierMagasins(bool AMachine)
{
    // An override is used as it stands, with no application subfolder added: with GDossierMachine
    // set to /tmp/m, the machine store MY is /tmp/m/MY.
    if (AMachine) return GDossierMachine.isEmpty() ? QStringLiteral("/var/lib/VelloriaWorks/certificats") : GDossierMachine;
    if (!GDossierUtilisateur.isEmpty()) return GDossierUtilisateur;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, because its meaning would change with the working
    // directory: "conf" leads to .config under the home directory.
    if (config.isEmpty() || !config.startsWith(u'/')) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/VelloriaWorks/certificats");
}

// Milliseconds since 1601, the Windows time origin. One second past midnight on 1 January 1970 UTC
// gives 1000 + Ms1601A1970. A missing or unreadable date gives 0. timegm reads the fields as UTC,
// where mktime would shift them by the local time zone.
int64_t DateEnMs1601(const ASN1_TIME* ADate)
{
    struct tm t{};
    if (!ADate || ASN1_TIME_to_tm(ADate, &t) != 1) return 0;
    return int64_t(timegm(&t)) * 1000 + Ms1601A1970;
}

QByteArray Der(X509* ACertificat)
{
    // With a null pointer i2d_X509 allocates the buffer itself, so it has to go back through
    // OPENSSL_free once copied.
    unsigned char* p = nullptr;
    const int n = i2d_X509(ACertificat, &p);
    if (n <= 0) return {};
    QByteArray o(reinterpret_cast<const char*>(p), n);
    OPENSSL_free(p);
    return o;
}

QByteArray Pem(X509* ACertificat)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, ACertificat);
    char* d = nullptr;
    const long n = BIO_get_mem_data(b, &d);
    // The bytes belong to the BIO, so they are copied before it is freed.
    QByteArray o(d, int(n));
    BIO_free(b);
    return o;
}

// Unencrypted PEM text of the key. The BIO's buffer is wiped here, but the returned array still
// holds the key, and wiping it is the caller's job, as AjouterCertificat does.
QByteArray PemCle(EVP_PKEY* ACle)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, ACle, nullptr, nullptr, 0, nullptr, nullptr);
    char* d = nullptr;
    const long n = BIO_get_mem_data(b, &d);
    QByteArray o(d, int(n));
    OPENSSL_cleanse(d, size_t(n));
    BIO_free(b);
    return o;
}

// Tries DER first, then PEM, and returns null if neither fits. The caller owns the result.
// d2i_X509 works on its own pointer p, so the PEM attempt starts again from the first byte of
// AOctets.
X509* LireX509(const QByteArray& AOctets)
{
    const auto* p = reinterpret_cast<const unsigned char*>(AOctets.constData());
    X509* x = d2i_X509(nullptr, &p, long(AOctets.size()));
    if (!x) {
        BIO* b = BIO_new_mem_buf(AOctets.constData(), int(AOctets.size()));
        x = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
        BIO_free(b);
    }
    // A failed DER attempt leaves entries in the thread's error queue even when PEM then succeeds;
    // a later, unrelated OpenSSL failure could be reported with them.
    ERR_clear_error();
    return x;
}

// Null when the bytes hold no readable PEM key; otherwise the caller owns the key. DER is not
// tried here, unlike in LireX509.
EVP_PKEY* LireCle(const QByteArray& AOctets)
{
    BIO* b = BIO_new_mem_buf(AOctets.constData(), int(AOctets.size()));
    EVP_PKEY* k = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    ERR_clear_error();
    return k;
}

// Turns a BCrypt algorithm handle, pseudo-handles included, into the OpenSSL digest. Throws both
// for an unknown handle and for an algorithm that has no digest, so callers need not test for
// null.
const EVP_MD* Empreinte(TypeHandleAlgorithme AAlgorithme)
{
    const TAlgorithmeOuvert* a = AlgorithmeDeHandle(ResoudrePseudoHandleBCrypt(AAlgorithme));
    if (!a || !a->Empreinte())
        throw Exception(Format(QStringLiteral("L'algorithme de hachage 0x%.8x n'est pas géré par l'ancienne API cryptographque."),
                               int64_t(AAlgorithme)));
    return a->Empreinte();
}

// Encryption and decryption both call this, so the two sides agree on padding and digests. The
// choice also limits the input: a 2048-bit key gives 256-byte blocks, which hold 256 - 11 = 245
// bytes with PKCS#1, 256 - 2*20 - 2 = 214 with OAEP SHA-1 and 256 - 2*32 - 2 = 190 with OAEP
// SHA-256.
void Rembourrage(EVP_PKEY_CTX* ACtx, TypeRembourrageRsa ARembourrage)
{
    if (ARembourrage == TypeRembourrageRsa::rrPkcs1) {
        EVP_PKEY_CTX_set_rsa_padding(ACtx, RSA_PKCS1_PADDING);
        return;
    }
    EVP_PKEY_CTX_set_rsa_padding(ACtx, RSA_PKCS1_OAEP_PADDING);
    // Every value other than rrPkcs1 and rrOaepSha256 ends up as OAEP with SHA-1, so a new member
    // of the enumeration needs its own case here.
    const EVP_MD* md = ARembourrage == TypeRembourrageRsa::rrOaepSha256 ? EVP_sha256() : EVP_sha1();
    EVP_PKEY_CTX_set_rsa_oaep_md(ACtx, md);
    EVP_PKEY_CTX_set_rsa_mgf1_md(ACtx, md);
}

// Writes through a temporary file and a rename; AProprietaireSeul: mode 0600 from the start.
bool EcrireFichier(const QString& AChemin, const QByteArray& AOctets, bool AProprietaireSeul)
{
    QSaveFile f(AChemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (AProprietaireSeul) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Leaving before the commit makes QSaveFile drop its temporary file, so a failed write keeps
    // the previous file as it was.
    if (f.write(AOctets) != AOctets.size()) return false;
    return ValiderFichier(f);
}

// One certificate with its optional private key, held in memory or in a store's key file. Keys are
// found on first need and cached, so even methods that look like plain queries may read a file and
// change fields.
class TCertificat : public TAvecInterfaces<TObjetInterfacable, ICertificat>
{
    VW_CLASS(TCertificat, TObjetInterfacable)
public:
    // Takes over one reference to the context and one to the key, and does not add its own. ACle
    // may be null, and an empty AFichierCle means there is no file to read a key from.
    TCertificat(X509* AContexte, EVP_PKEY* ACle, QString AFichierCle)
        : inherited(true), FContexte(AContexte), FClePrivee(ACle), FFichierCle(std::move(AFichierCle))
    {
    }
    ~TCertificat() override
    {
        // The OpenSSL free functions accept null, so fields never filled, or a context already
        // handed over, need no test.
        EVP_PKEY_free(FClePrivee);
        EVP_PKEY_free(FClePublique);
        X509_NAME_free(FEmetteur);
        X509_NAME_free(FSujet);
        X509_free(FContexte);
    }

    QString GetNomEmetteur(uint32_t AType) override
    {
        return NomCertificatEnTexte(FContexte ? X509_get_issuer_name(FContexte) : NomGarde(FEmetteur), AType);
    }
    QString GetNomSujet(uint32_t AType) override
    {
        return NomCertificatEnTexte(FContexte ? X509_get_subject_name(FContexte) : NomGarde(FSujet), AType);
    }
    TypeRolesCertificat GetRoles() override;
    // Loads the key to answer, so a key file that is unreadable or does not match the certificate
    // counts as no key.
    bool PossedeClePrivee() override { return ClePrivee() != nullptr; }
    TypeUsagesCle GetUsagesCle() override;
    int64_t GetDebutValidite() override { return DateEnMs1601(X509_get0_notBefore(Contexte())); }
    int64_t GetFinValidite() override { return DateEnMs1601(X509_get0_notAfter(Contexte())); }
    TypeEmpreinteSha1 GetEmpreinteSha1() override;
    QString GetNomConvivial() override;
    // Detached (a store takes the context to delete it), the object keeps its names and keys.
    X509* GetContexte(bool ADetacher) override
    {
        X509* x = FContexte;
        if (ADetacher && x) {
            FSujet = X509_NAME_dup(X509_get_subject_name(x));
            FEmetteur = X509_NAME_dup(X509_get_issuer_name(x));
            FNomConvivial = NomConvivialDe(x);
            // Last chance to extract the public key, since ClePublique can no longer ask for the
            // context once it is gone. The flag is set even on failure, so later calls report an
            // inaccessible key and not a detached certificate.
            if (!FClePubliqueEssayee) {
                FClePubliqueEssayee = true;
                FClePublique = X509_get_pubkey(x);
            }
            ERR_clear_error();
            FContexte = nullptr;
        }
        return x;
    }
    QByteArray GetPropriete(uint32_t AId) override;
    void DefinirDroitsClePrivee(const QString& ASddl) override;
    QByteArray Signer(const QByteArray& ADonnees, TypeHandleAlgorithme AAlgorithme) override;
    void SignerXml(_xmlNode* ASignature) override { SignerNoeudSignatureXml(ASignature, ClePriveeExigee(), Der(Contexte())); }
    void VerifierSignature(const QByteArray& ADonnees, const QByteArray& ASignature, TypeHandleAlgorithme AAlgorithme) override;
    QByteArray ChiffrerAvecClePublique(const QByteArray& ADonnees, TypeRembourrageRsa ARembourrage) override;
    bool TryDechiffrerAvecClePrivee(const QByteArray& ADonnees, TypeRembourrageRsa ARembourrage, QByteArray& ASortie) override;
    bool CorrespondAEmetteurEtNumeroSerie(const QString& AEmetteur, const QByteArray& ANumeroSerie) override;
    // The copy shares the OpenSSL objects through their reference counts, so each side frees its
    // own. A key not yet loaded is not shared: the copy gets the file name and reads it itself.
    RefPtr<ICertificat> Dupliquer() override
    {
        if (FClePrivee) EVP_PKEY_up_ref(FClePrivee);
        X509_up_ref(Contexte());
        return RefPtr<ICertificat>(NewObject<TCertificat>(FContexte, FClePrivee, FFichierCle));
    }
    // Borrowed pointer, or null without a key. A caller that keeps it beyond this object's life
    // must take its own reference.
    EVP_PKEY* GetClePrivee() override { return ClePrivee(); }

private:
    static QString NomConvivialDe(X509* AContexte);
    // Guard for everything that needs the real certificate: throws after a detach, so callers can
    // use the result without a null test.
    X509* Contexte() const
    {
        if (!FContexte) throw Exception(QStringLiteral("Certificat détaché."));
        return FContexte;
    }
    static const X509_NAME* NomGarde(const X509_NAME* ANom)
    {
        if (!ANom) throw Exception(QStringLiteral("Certificat détaché."));
        return ANom;
    }
    // Extracts the key once and remembers a failure too, so each later call throws straight away
    // without parsing again. The result stays owned by the object.
    EVP_PKEY* ClePublique()
    {
        if (!FClePubliqueEssayee) {
            FClePubliqueEssayee = true;
            FClePublique = X509_get_pubkey(Contexte());
            ERR_clear_error();
        }
        if (!FClePublique) throw EExceptionChiffrement(SClePubliqueInaccessible);
        return FClePublique;
    }
    // Read from the store's key file on first need.
    EVP_PKEY* ClePrivee()
    {
        // One attempt per object: after a missing, unreadable or mismatched file the flag stops
        // further reads, and a key file that appears later is seen only by a new object.
        if (!FClePrivee && !FClePriveeEssayee && !FFichierCle.isEmpty()) {
            FClePriveeEssayee = true;
            QFile f(FFichierCle);
            if (f.open(QIODevice::ReadOnly)) {
                QByteArray pem = f.readAll();
                FClePrivee = LireCle(pem);
                // The text holds the key in clear, so it is wiped once parsed. The array must not
                // have been copied before this: QByteArray shares its data, and data() would then
                // detach and wipe only the new copy.
                OPENSSL_cleanse(pem.data(), size_t(pem.size()));
                // a key that is not this certificate's is no key of it
                if (FClePrivee && FContexte && X509_check_private_key(FContexte, FClePrivee) != 1) {
                    EVP_PKEY_free(FClePrivee);
                    FClePrivee = nullptr;
                }
                ERR_clear_error();
            }
        }
        return FClePrivee;
    }
    // For operations that cannot go on without the key; TryDechiffrerAvecClePrivee uses ClePrivee
    // instead, because it reports failure by its result.
    EVP_PKEY* ClePriveeExigee()
    {
        EVP_PKEY* k = ClePrivee();
        if (!k) throw EExceptionChiffrement(SClePriveeInaccessible);
        return k;
    }

    // The object owns one reference to each OpenSSL pointer below. A null FContexte means
    // detached.
    X509*      FContexte;
    EVP_PKEY*  FClePrivee;
    QString    FFichierCle;
    X509_NAME* FSujet = nullptr;      // kept when the context is detached
    X509_NAME* FEmetteur = nullptr;
    QString    FNomConvivial;
    EVP_PKEY* FClePublique = nullptr;
    // A null key alone cannot tell "not tried yet" from "tried and failed"; these flags do.
    bool      FClePubliqueEssayee = false;
    bool      FClePriveeEssayee = false;
};

// Reads the extended key usage extension. Without that extension the set is empty, and purposes
// other than the three known ones are passed over.
TypeRolesCertificat TCertificat::GetRoles()
{
    TypeRolesCertificat r;
    auto* usages = static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(Contexte(), NID_ext_key_usage, nullptr, nullptr));
    ERR_clear_error();
    if (!usages) return r;
    for (int i = 0; i < sk_ASN1_OBJECT_num(usages); ++i) {
        char texte[128];
        // The final 1 asks for the dotted number even when OpenSSL has a name for the purpose,
        // which is what the comparisons below rely on.
        OBJ_obj2txt(texte, sizeof texte, sk_ASN1_OBJECT_value(usages, i), 1);
        const QByteArray oid(texte);
        if (oid == "1.3.6.1.5.5.7.3.2") r.Inclure(TypeRoleCertificat::RoleAuthentificationClient);
        else if (oid == "1.3.6.1.5.5.7.3.1") r.Inclure(TypeRoleCertificat::RoleAuthentificationServeur);
        else if (oid == "1.3.6.1.4.1.311.20.2.2") r.Inclure(TypeRoleCertificat::RoleOuvertureSessionCarteAPuce);
    }
    // X509_get_ext_d2i returns a decoded copy, so both the stack and its elements are freed here.
    sk_ASN1_OBJECT_pop_free(usages, ASN1_OBJECT_free);
    return r;
}

TypeUsagesCle TCertificat::GetUsagesCle()
{
    TypeUsagesCle u;
    const uint32_t octet = X509_get_key_usage(Contexte());
    // OpenSSL returns this value when the certificate has no key usage extension, meaning no
    // restriction is stated. Without the test, every bit would look set and all usages would be
    // reported.
    if (octet == UINT32_MAX) return u;
    // the first byte of the extension's bit string: 0x80 digital signature ... 0x01 encipher only
    const uint32_t b = (octet & 0xFF);
    if (b & 0x01) u.Inclure(TypeUsageCle::ucChiffrementSeul);
    if (b & 0x02) {
        u.Inclure(TypeUsageCle::ucSignatureCrl);
        u.Inclure(TypeUsageCle::ucSignatureCrlHorsLigne);
    }
    if (b & 0x04) u.Inclure(TypeUsageCle::ucSignatureCertificat);
    if (b & 0x08) u.Inclure(TypeUsageCle::ucAccordCle);
    if (b & 0x10) u.Inclure(TypeUsageCle::ucChiffrementDonnees);
    if (b & 0x20) u.Inclure(TypeUsageCle::ucChiffrementCle);
    if (b & 0x40) u.Inclure(TypeUsageCle::ucNonRepudiation);
    if (b & 0x80) u.Inclure(TypeUsageCle::ucSignatureNumerique);
    return u;
}

// Hashes the DER form of the whole certificate, signature included. The stores build file names
// from this value, so changing the digest would make existing files unreachable by thumbprint.
TypeEmpreinteSha1 TCertificat::GetEmpreinteSha1()
{
    TypeEmpreinteSha1 e;
    unsigned int n = 0;
    if (X509_digest(Contexte(), EVP_sha1(), e.Valeur.data(), &n) != 1) {
        QString texte;
        const int32_t code = OpenSslExcept::ExtraireDerniereErreur(texte);
        throw Exception(Format(QStringLiteral("Erreur d'évaluation de l'empreinte numérique d'un certificat [0x%0:.8x] : %1:s"),
                               code, texte));
    }
    if (n != 20) throw Exception(QStringLiteral("La valeur de hachage n'a pas la taille attendue"));
    return e;
}

// The alias comes with a length, which is used here because a final zero is not to be relied on.
// No alias gives an empty string.
QString TCertificat::NomConvivialDe(X509* AContexte)
{
    int n = 0;
    const unsigned char* a = X509_alias_get0(AContexte, &n);
    return a ? QString::fromUtf8(reinterpret_cast<const char*>(a), n) : QString();
}

QString TCertificat::GetNomConvivial()
{
    return FContexte ? NomConvivialDe(FContexte) : FNomConvivial;
}

// Answers two properties and gives an empty array for all other ids. The thumbprint needs the
// context, while the friendly name still works after a detach.
QByteArray TCertificat::GetPropriete(uint32_t AId)
{
    if (AId == CERT_SHA1_HASH_PROP_ID) {
        const TypeEmpreinteSha1 e = GetEmpreinteSha1();
        return QByteArray(reinterpret_cast<const char*>(e.Valeur.data()), 20);
    }
    if (AId == CERT_FRIENDLY_NAME_PROP_ID) {
        const QString nom = GetNomConvivial();
        if (nom.isEmpty()) return {};
        // UTF-16 with its final zero, as the property is stored
        return QByteArray(reinterpret_cast<const char*>(nom.utf16()), (nom.size() + 1) * 2);
    }
    return {};
}

// Throws when there is no usable key, even if there is no file to change. The key file always ends
// up with mode 0600, whatever the text passed in; a key held only in memory has no file and is
// left alone.
void TCertificat::DefinirDroitsClePrivee(const QString&)
{
    ClePriveeExigee();
    if (FFichierCle.isEmpty()) return;
    if (::chmod(QFile::encodeName(FFichierCle).constData(), S_IRUSR | S_IWUSR) != 0) {
        // errno is read before anything else, since building the message could change it.
        const int32_t code = int32_t(WindowsErrorFromErrno(errno));
        throw Exception(Format(QStringLiteral("Impossible de modifier les droits du conteneur de la clé privée du certificat "
                                              "importé [0x%0:.8x] : %1:s"),
                               code, MessageSystemeErreurWindows(code)));
    }
}

// Hashes the data and signs it in one go; the caller passes the data itself, not its hash. RSA
// keys use PKCS#1 v1.5 padding, which VerifierSignature sets as well.
QByteArray TCertificat::Signer(const QByteArray& ADonnees, TypeHandleAlgorithme AAlgorithme)
{
    EVP_PKEY* k = ClePriveeExigee();
    const EVP_MD* md = Empreinte(AAlgorithme);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(OpenSslExcept::EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Belongs to ctx and is freed with it, so it must not be freed separately.
    EVP_PKEY_CTX* pctx = nullptr;
    OpenSslExcept::EVP_DigestSignInit_ex(ctx.get(), &pctx, EVP_MD_get0_name(md), nullptr, nullptr, k, nullptr);
    if (EVP_PKEY_get_base_id(k) == EVP_PKEY_RSA) EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING);
    size_t n = 0;
    const auto* d = reinterpret_cast<const unsigned char*>(ADonnees.constData());
    // With a null output this call only gives the largest possible signature size, used to
    // allocate the buffer.
    OpenSslExcept::EVP_DigestSign(ctx.get(), nullptr, &n, d, size_t(ADonnees.size()));
    QByteArray s(qsizetype(n), '\0');
    const size_t prevu = n;
    OpenSslExcept::EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(s.data()), &n, d, size_t(ADonnees.size()));
    // An RSA signature is exactly as long as the key's modulus, 256 bytes for 2048 bits, so a
    // different length is a failure. An ECDSA signature is DER and varies: P-256 announces 72
    // bytes and may produce 70 or 71, hence the resize below.
    if (EVP_PKEY_get_base_id(k) == EVP_PKEY_RSA && n != prevu) throw ExceptionEchecChiffrement();
    s.resize(qsizetype(n));
    return s;
}

// Uses the public key, so it also works on a detached certificate whose key was extracted. There
// is no result to return: the outcome rests with the OpenSslExcept call at the end. Digest and
// padding must be the same as in Signer.
void TCertificat::VerifierSignature(const QByteArray& ADonnees, const QByteArray& ASignature, TypeHandleAlgorithme AAlgorithme)
{
    EVP_PKEY* k = ClePublique();
    const EVP_MD* md = Empreinte(AAlgorithme);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(OpenSslExcept::EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_PKEY_CTX* pctx = nullptr;
    OpenSslExcept::EVP_DigestVerifyInit_ex(ctx.get(), &pctx, EVP_MD_get0_name(md), nullptr, nullptr, k, nullptr);
    if (EVP_PKEY_get_base_id(k) == EVP_PKEY_RSA) EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING);
    OpenSslExcept::EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(ASignature.constData()),
                                    size_t(ASignature.size()), reinterpret_cast<const unsigned char*>(ADonnees.constData()),
                                    size_t(ADonnees.size()));
}

// One RSA block, so the data must fit the limit set by the padding; longer data fails in
// EVP_PKEY_encrypt and throws. It is meant for short values such as a symmetric key, not for whole
// documents.
QByteArray TCertificat::ChiffrerAvecClePublique(const QByteArray& ADonnees, TypeRembourrageRsa ARembourrage)
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(ClePublique(), nullptr),
                                                                     EVP_PKEY_CTX_free);
    size_t n = 0;
    const auto* d = reinterpret_cast<const unsigned char*>(ADonnees.constData());
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1) OpenSslExcept::LeverEchec(OpenSslExcept::TypeEchecOpenSsl::eoChiffrement, "EVP_PKEY_encrypt_init");
    Rembourrage(ctx.get(), ARembourrage);
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &n, d, size_t(ADonnees.size())) != 1)
        OpenSslExcept::LeverEchec(OpenSslExcept::TypeEchecOpenSsl::eoChiffrement, "EVP_PKEY_encrypt");
    QByteArray s(qsizetype(n), '\0');
    const size_t prevu = n;
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(s.data()), &n, d, size_t(ADonnees.size())) != 1)
        OpenSslExcept::LeverEchec(OpenSslExcept::TypeEchecOpenSsl::eoChiffrement, "EVP_PKEY_encrypt");
    // RSA output has the fixed length announced by the first call, so a different count is treated
    // as a failure.
    if (n != prevu) throw ExceptionEchecChiffrement();
    return s;
}

// Returns false for a missing key, bad data or wrong padding alike, with ASortie left empty.
// ADonnees must not be the same object as ASortie, which is cleared before the data is read.
bool TCertificat::TryDechiffrerAvecClePrivee(const QByteArray& ADonnees, TypeRembourrageRsa ARembourrage, QByteArray& ASortie)
{
    ASortie.clear();
    EVP_PKEY* k = ClePrivee();
    if (!k) return false;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(k, nullptr), EVP_PKEY_CTX_free);
    size_t n = 0;
    const auto* d = reinterpret_cast<const unsigned char*>(ADonnees.constData());
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx.get()) == 1;
    if (ok) Rembourrage(ctx.get(), ARembourrage);
    ok = ok && EVP_PKEY_decrypt(ctx.get(), nullptr, &n, d, size_t(ADonnees.size())) == 1;
    if (ok) {
        // The first call gives an upper bound, the block size: 256 bytes for a 2048-bit key. The
        // second sets n to the real length, for instance 32 for an AES-256 key, and the final
        // resize cuts the rest.
        ASortie.resize(qsizetype(n));
        ok = EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(ASortie.data()), &n, d, size_t(ADonnees.size())) == 1;
    }
    ERR_clear_error();
    if (!ok) {
        // The second call may have written into the buffer before failing, so nothing of it is
        // passed on.
        ASortie.clear();
        return false;
    }
    ASortie.resize(qsizetype(n));
    return true;
}

bool TCertificat::CorrespondAEmetteurEtNumeroSerie(const QString& AEmetteur, const QByteArray& ANumeroSerie)
{
    // the serial number as stores keep it: its DER content bytes (sign byte included), least
    // significant first
    unsigned char* der = nullptr;
    const int n = i2d_ASN1_INTEGER(X509_get0_serialNumber(Contexte()), &der);
    QByteArray serie;
    if (n > 2) {
        // The header is the tag plus the length. A first length byte below 0x80 is the length
        // itself, giving 2 bytes; otherwise its low 7 bits count the length bytes that follow, so
        // 0x81 gives 3. Serial 0x0102 is 02 02 01 02 in DER and becomes 02 01 here.
        const int entete = der[1] < 0x80 ? 2 : 2 + (der[1] & 0x7F);
        for (int i = n - 1; i >= entete; --i) serie.append(char(der[i]));
    }
    OPENSSL_free(der);
    // A shorter serial is padded with zeros at its most significant end, so the sign byte may be
    // left out: serial 0x80 is stored as 00 80, reversed to 80 00, and a caller's 80 is extended
    // to match. A longer one never matches.
    if (ANumeroSerie.size() > serie.size()) return false;
    QByteArray etendu = ANumeroSerie;
    etendu.append(QByteArray(serie.size() - ANumeroSerie.size(), '\0'));
    if (etendu != serie) return false;
    // Both names pass through the same text form and encoder, so spacing around commas and equal
    // signs does not matter. An AEmetteur that cannot be encoded gives an empty array, which must
    // not count as a match.
    const QByteArray attendu = EncoderNomCertificat(AEmetteur);
    const QByteArray emetteur = EncoderNomCertificat(GetNomEmetteur(TypesNomCertificat::CERT_X500_NAME_STR));
    return !attendu.isEmpty() && attendu == emetteur;
}

// A store over one directory, with no index or cache: each search reads the files again, so
// changes made by other processes are seen at the next call.
class TMagasinCertificats : public TAvecInterfaces<TObjetInterfacable, IMagasinCertificats>
{
    VW_CLASS(TMagasinCertificats, TObjetInterfacable)
public:
    explicit TMagasinCertificats(QString ADossier) : inherited(true), FDossier(std::move(ADossier)) {}

    QString GetHandle() override { return FDossier; }
    QList<RefPtr<ICertificat>> ListerCertificats() override
    {
        QList<RefPtr<ICertificat>> r;
        // Only .pem files count as entries. Sorting by name fixes the order, and therefore which
        // certificate the searches below return when several match.
        const QStringList fichiers = QDir(FDossier).entryList({QStringLiteral("*.pem")}, QDir::Files, QDir::Name);
        for (const QString& f : fichiers)
            if (RefPtr<ICertificat> c = Lire(FDossier + u'/' + f)) r.append(c);
        return r;
    }
    RefPtr<ICertificat> AjouterCertificat(ICertificat* ACertificat, const QString& ASddl) override
    {
        const QString base = FDossier + u'/' + ACertificat->GetEmpreinteSha1().EnHexa();
        // Reads errno when called, so it must be called right after the failure it reports. If
        // errno is 0, EIO stands in, so that the message does not carry a success code.
        const auto echec = [] {
            const int32_t code = int32_t(WindowsErrorFromErrno(errno ? errno : EIO));
            return Exception(Format(QStringLiteral("Échec de l'ajout d'un certificat dans un magasin de certificats [0x%0:.8x] : %1:s"),
                                    code, MessageSystemeErreurWindows(code)));
        };
        // The key is written before the certificate: a .pem makes the entry visible, so a reader
        // that finds it also finds its key. If the second write fails, the lone .key is not
        // listed. Adding a certificate without a key leaves an existing .key in place.
        if (EVP_PKEY* k = ACertificat->GetClePrivee()) {
            QByteArray pem = PemCle(k);
            const bool ok = EcrireFichier(base + QStringLiteral(".key"), pem, true);
            OPENSSL_cleanse(pem.data(), size_t(pem.size()));
            if (!ok) throw echec();
        }
        if (!EcrireFichier(base + QStringLiteral(".pem"), Pem(ACertificat->GetContexte(false)), false)) throw echec();
        // The result is read back from disk and not taken from the argument, so it carries the key
        // file's name and DefinirDroitsClePrivee has a file to work on.
        RefPtr<ICertificat> c = Lire(base + QStringLiteral(".pem"));
        if (!c) throw echec();
        if (!ASddl.isEmpty() && c->PossedeClePrivee()) c->DefinirDroitsClePrivee(ASddl);
        return c;
    }
    void SupprimerCertificat(ICertificat* ACertificat) override
    {
        // The name must be computed first, because the thumbprint needs the context that the next
        // line takes away.
        const QString base = FDossier + u'/' + ACertificat->GetEmpreinteSha1().EnHexa();
        X509_free(ACertificat->GetContexte(true));
        for (const QString& ext : {QStringLiteral(".pem"), QStringLiteral(".key")}) {
            const QByteArray chemin = QFile::encodeName(base + ext);
            // A missing .key is normal for a certificate stored without one, but a missing .pem
            // means it was not in this store and throws.
            if (::unlink(chemin.constData()) != 0 && (errno != ENOENT || ext == QStringLiteral(".pem"))) {
                const int32_t code = int32_t(WindowsErrorFromErrno(errno));
                throw Exception(Format(QStringLiteral("Échec de la suppression d'un certificat d'un magasin de certificats "
                                                      "[0x%0:.8x] : %1:s"),
                                       code, MessageSystemeErreurWindows(code)));
            }
        }
    }
    // Goes straight to the file by name, without listing. A .pem that was put there under another
    // name is listed but not found this way.
    RefPtr<ICertificat> ChercherParEmpreinte(const TypeEmpreinteSha1& AEmpreinte) override
    {
        return Lire(FDossier + u'/' + AEmpreinte.EnHexa() + QStringLiteral(".pem"));
    }
    // Matches part of the subject text, ignoring case, and returns the first hit in file name
    // order: "CN=Test" also finds "CN=Test2". Nil when nothing matches.
    RefPtr<ICertificat> ChercherParSujet(const QString& ASujet) override
    {
        for (const RefPtr<ICertificat>& c : ListerCertificats())
            if (c->GetNomSujet(TypesNomCertificat::CERT_X500_NAME_STR).contains(ASujet, Qt::CaseInsensitive)) return c;
        return {};
    }
    RefPtr<ICertificat> ChercherParEmetteurEtNumeroSerie(const QString& AEmetteur, const QByteArray& ANumeroSerie) override
    {
        for (const RefPtr<ICertificat>& c : ListerCertificats())
            if (c->CorrespondAEmetteurEtNumeroSerie(AEmetteur, ANumeroSerie)) return c;
        return {};
    }

private:
    // Nil for a file that is not a certificate: a store is left as others wrote it.
    static RefPtr<ICertificat> Lire(const QString& AChemin)
    {
        QFile f(AChemin);
        // Files above 1 << 20 = 1,048,576 bytes are skipped before being read, so a stray large
        // file does not end up in memory.
        if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20)) return {};
        X509* x = LireX509(f.readAll());
        if (!x) return {};
        QString cle = AChemin;
        // Relies on the path ending in a four-character extension, as every caller here ensures:
        // AB.pem becomes AB.key. The key is only looked for, not read; without the file an empty
        // name tells the object it has no key.
        cle.replace(cle.size() - 4, 4, QStringLiteral(".key"));
        return RefPtr<ICertificat>(NewObject<TCertificat>(x, nullptr, QFile::exists(cle) ? cle : QString()));
    }

    QString FDossier;
};

} // namespace

// With ADupliquer the caller keeps its own references and the new object takes extra ones. Without
// it ownership of both passes to the object, and the caller must not free them. AClePrivee may be
// null.
RefPtr<ICertificat> CreerCertificat(X509* AContexte, bool ADupliquer, EVP_PKEY* AClePrivee)
{
    if (ADupliquer) {
        X509_up_ref(AContexte);
        if (AClePrivee) EVP_PKEY_up_ref(AClePrivee);
    }
    return RefPtr<ICertificat>(NewObject<TCertificat>(AContexte, AClePrivee, QString()));
}

QString DossierMagasinCertificats(const QString& ANom, bool AMachine)
{
    return DossierMagasins(AMachine) + u'/' + ANom;
}

RefPtr<IMagasinCertificats> OuvrirMagasinCertificats(const QString& ANom, bool AMachine)
{
    const QString dossier = DossierMagasinCertificats(ANom, AMachine);
    // A missing folder is an error and is not created here, so whoever sets up a store must make
    // its directory first.
    if (!QDir(dossier).exists()) {
        const int32_t code = int32_t(WinErr::ERROR_FILE_NOT_FOUND);
        throw Exception(Format(QStringLiteral("Impossible d'ouvrir le magasin de certificats \"%0:s\" [0x%1:.8x] : %2:s"), ANom,
                               code, MessageSystemeErreurWindows(code)));
    }
    return RefPtr<IMagasinCertificats>(NewObject<TMagasinCertificats>(dossier));
}

// Accepts DER or PEM. All failures carry the same bad-tag code, whatever OpenSSL found wrong. The
// result has no private key and no key file.
RefPtr<ICertificat> ChargerCertificat(const QByteArray& AOctets)
{
    X509* x = LireX509(AOctets);
    if (!x)
        throw Exception(Format(QStringLiteral("Impossible de charger le certificat [0x%0:.8x] : %1:s"), CRYPT_E_ASN1_BADTAG,
                               MessageSystemeErreurWindows(CRYPT_E_ASN1_BADTAG)));
    return RefPtr<ICertificat>(NewObject<TCertificat>(x, nullptr, QString()));
}

RefPtr<ICertificat> ChargerCertificatEtCle(const QByteArray& ACertificat, const QByteArray& ACle)
{
    const RefPtr<ICertificat> c = ChargerCertificat(ACertificat);
    EVP_PKEY* k = LireCle(ACle);
    // An unreadable key and a key of another certificate give the same exception. The mismatch has
    // to be caught here, because CreerCertificat does not compare the two.
    if (!k || X509_check_private_key(c->GetContexte(false), k) != 1) {
        EVP_PKEY_free(k);
        ERR_clear_error();
        throw EExceptionChiffrement(SClePriveeInaccessible);
    }
    (void)NTE_BAD_KEY;
    // The duplicate takes a second reference to the context and the detach hands it over, so the
    // temporary frees nothing of it. When c goes away the first reference is dropped and the
    // result holds the last one, along with k.
    return CreerCertificat(c->Dupliquer()->GetContexte(true), false, k);
}

// Builds the DER form of a name from text such as "C=FR, CN=Test", keeping the parts in the order
// written. Each comma separates two parts. An empty text, a part without a field name before its
// equal sign or a field unknown to OpenSSL gives an empty array, not an exception.
QByteArray EncoderNomCertificat(const QString& ATexte)
{
    X509_NAME* nom = X509_NAME_new();
    const QStringList parties = ATexte.split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool ok = !parties.isEmpty();
    for (const QString& p : parties) {
        const qsizetype egal = p.indexOf(u'=');
        if (egal <= 0) {
            ok = false;
            break;
        }
        const QByteArray champ = p.left(egal).trimmed().toUtf8();
        const QByteArray valeur = p.mid(egal + 1).trimmed().toUtf8();
        // Position -1 appends the entry and 0 starts a new set for it, so each part becomes its
        // own level of the name.
        if (X509_NAME_add_entry_by_txt(nom, champ.constData(), MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(valeur.constData()),
                                       int(valeur.size()), -1, 0) != 1) {
            ok = false;
            break;
        }
    }
    QByteArray r;
    if (ok) {
        unsigned char* d = nullptr;
        const int n = i2d_X509_NAME(nom, &d);
        if (n > 0) r = QByteArray(reinterpret_cast<const char*>(d), n);
        OPENSSL_free(d);
    }
    X509_NAME_free(nom);
    ERR_clear_error();
    return r;
}

QString NomCertificatEnTexte(const X509_NAME* ANom, uint32_t ATypeChaine)
{
    QStringList parties;
    for (int i = 0; i < X509_NAME_entry_count(ANom); ++i) {
        const X509_NAME_ENTRY* e = X509_NAME_get_entry(ANom, i);
        unsigned char* utf8 = nullptr;
        const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(e));
        // A value that cannot be converted becomes empty, but its part stays in the result.
        const QString valeur = n >= 0 ? QString::fromUtf8(reinterpret_cast<const char*>(utf8), n) : QString();
        OPENSSL_free(utf8);
        char champ[128];
        const ASN1_OBJECT* o = X509_NAME_ENTRY_get_object(e);
        if (ATypeChaine == TypesNomCertificat::CERT_SIMPLE_NAME_STR) parties.append(valeur);
        else {
            const int nid = OBJ_obj2nid(o);
            // A field OpenSSL does not know has no short name, so it falls back to its dotted
            // number, as in the OID form.
            const char* court = ATypeChaine == TypesNomCertificat::CERT_OID_NAME_STR || nid == NID_undef ? nullptr : OBJ_nid2sn(nid);
            if (!court) OBJ_obj2txt(champ, sizeof champ, o, 1);
            parties.append(QString::fromLatin1(court ? court : champ) + u'=' + valeur);
        }
    }
    ERR_clear_error();
    return parties.join(QStringLiteral(", "));
}

// Replaces both folders at once; an empty string brings back that default. The variables have no
// lock, so call this before other threads open stores.
void DefinirDossiersMagasinsCertificats(const QString& AUtilisateur, const QString& AMachine)
{
    GDossierUtilisateur = AUtilisateur;
    GDossierMachine = AMachine;
}
