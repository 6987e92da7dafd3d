// Reads identity-provider metadata and writes our service-provider metadata, for the peer check
// that makes the first with pysaml2 and openssl and loads the second with pysaml2 and xmllint.
//   saml_metadata read <file>                       status, login address, claims, certificates (DER hex)
//   saml_metadata sp <output> <certificate.pem|-> <address>...   our descriptor under an EntityDescriptor
//   saml_metadata md5 <name>                        the identifier a version-2 document gives that name
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/ParametresDelegationSaml.h"
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <openssl/x509.h>

namespace {

// Offers three independent commands around SAML metadata: reading an identity provider's file into
// plain text lines, writing a service provider's descriptor, and showing the identifier obtained
// from a name. The class here only hands the addresses of the command line to the delegation
// parameters, which ask for them through an interface. Errors raised as exceptions reach main,
// which prints them and ends with 1, while wrong usage or a file that EcrireSp cannot open gives
// 2.
class TUrlsOutil : public TAvecInterfaces<TObjetInterfacable, IFournisseurUrlsMetadata>
{
    VW_CLASS(TUrlsOutil, TObjetInterfacable)
public:
    explicit TUrlsOutil(QStringList AUrls) : inherited(true), FUrls(std::move(AUrls)) {}
    QStringList GetUrls() override { return FUrls; }

private:
    QStringList FUrls;
};

QByteArray Der(ICertificat* ACertificat)
{
    // Starting from null makes i2d_X509 allocate the buffer itself and leave the pointer at its
    // start. The bytes are copied into the QByteArray, after which the buffer must be released
    // with OPENSSL_free.
    unsigned char* der = nullptr;
    const int n = i2d_X509(ACertificat->GetContexte(false), &der);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
}

int Lire(const QString& AFichier)
{
    QTextStream out(stdout);
    const TResultatInterpretation r = TInterpreteurMetadataSaml::Interpreter(AFichier, QString());
    out << "status " << int(r.ServeurWsFedContacte) << "\n";
    out << "login " << r.UrlLogin << "\n";
    for (const TypeClaim& c : r.Claims) out << "claim " << c.Uri << "\t" << c.Description << "\n";
    for (const RefPtr<ICertificat>& c : r.CertificatsSignature) out << "cert " << Der(c.Get()).toHex() << "\n";
    return 0;
}

int EcrireSp(const QString& ASortie, const QString& ACertificat, const QStringList& AUrls)
{
    RefPtr<ICertificat> certificat;
    // With "-" the certificate stays null and is passed on as such to AlimenterMetadata.
    if (ACertificat != u"-") {
        QFile f(ACertificat);
        if (!f.open(QIODevice::ReadOnly)) return 2;
        certificat = ChargerCertificat(f.readAll());
    }
    const RefPtr<TUrlsOutil> urls(NewObject<TUrlsOutil>(AUrls));
    const RefPtr<TParametresDelegationSaml> p(NewObject<TParametresDelegationSaml>(
        TGUID::Parse("{6A0B1C2D-3E4F-4051-8293-A4B5C6D7E8F9}"), QStringLiteral("essai"), TGUID(), nullptr, nullptr,
        nullptr, urls.Get()));
    TDocumentDOM d = TXMLUtils::NouveauDocument();
    TNoeudDOM racine = d.AppendChild(
        d.CreateElementNS(QString::fromLatin1(EspacesNomsSaml::Metadata), QStringLiteral("md:EntityDescriptor")));
    // The root and its entityID are set here, because AlimenterMetadata works on an element that
    // already exists; the document is serialised only after it has run.
    racine.SetAttribute(QStringLiteral("entityID"), QStringLiteral("https://sp.essai/metadata"));
    p->AlimenterMetadata(racine, certificat.Get());
    QFile sortie(ASortie);
    if (!sortie.open(QIODevice::WriteOnly)) return 2;
    sortie.write(TXMLUtils::DocumentEnOctets(d));
    return 0;
}

int Md5(const QString& ANom)
{
    const RefPtr<TParametresDelegationSaml> p(
        NewObject<TParametresDelegationSaml>(TGUID(), QString(), TGUID(), nullptr, nullptr, nullptr, nullptr));
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Delegation"));
    TNoeudDOM e = d.DocumentElement();
    e.SetAttribute(QStringLiteral("Protocole"), QStringLiteral("daSAML"));
    // The Id is the same at each run, so the name is the only input that varies.
    e.SetAttribute(QStringLiteral("Id"), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    e.SetAttribute(QStringLiteral("Nom"), ANom);
    // The 2 is the document version; the identifier is read after this call because the object was
    // created with an empty one.
    p->LireXML(e, 2);
    QTextStream(stdout) << p->GetId().ToString() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() == 3 && a[1] == u"read") return Lire(a[2]);
        // The program name counts as the first argument, so four are enough and mid(4) may give an
        // empty list of addresses.
        if (a.size() >= 4 && a[1] == u"sp") return EcrireSp(a[2], a[3], a.mid(4));
        if (a.size() == 3 && a[1] == u"md5") return Md5(a[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: saml_metadata read|sp|md5 ...\n");
    return 2;
}
