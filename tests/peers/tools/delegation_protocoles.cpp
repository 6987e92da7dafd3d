// Reads and writes CAS, EduConnect and WS-Federation delegations and reads WS-Federation metadata,
// for the peer check that builds its documents with lxml and openssl and parses ours with lxml.
//   delegation_protocoles lire <cas|educonnect|wsfed> <version> <file>   the settings read, one "name\tvalue" a line
//   delegation_protocoles ecrire <cas|educonnect|wsfed> <output>          a delegation with every setting set
//   delegation_protocoles metadata <file>      status, login address, claims, certificates (DER hex)
//   delegation_protocoles rp <output> <certificate.pem|-> <address>...   our relying-party descriptor
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/delegation/ParametresDelegationCas.h"
#include "sessions/delegation/ParametresDelegationEduConnect.h"
#include "sessions/delegation/ParametresDelegationWsFed.h"
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <openssl/x509.h>

namespace {

// The identifier is fixed, not generated, so each run gives the delegation constructors the same
// value and the peer check never sees a random one.
const TGUID IdOutil = TGUID::Parse("{7B1C2D3E-4F50-4162-9374-B5C6D7E8F9A0}");

// Carries the addresses of the command line to a WS-Federation delegation, through the interface
// its constructor takes last. EcrireRp is the one mode that creates it; Nouveau passes nullptr in
// that place.
class TUrlsOutil : public TAvecInterfaces<TObjetInterfacable, IFournisseurUrlsMetadata>
{
    VW_CLASS(TUrlsOutil, TObjetInterfacable)
public:
    explicit TUrlsOutil(QStringList AUrls) : inherited(true), FUrls(std::move(AUrls)) {}
    QStringList GetUrls() override { return FUrls; }

private:
    QStringList FUrls;
};

// Called with a null output pointer, i2d_X509 allocates the buffer itself and returns its length.
// The bytes are copied into the QByteArray before OPENSSL_free, which has to be the matching
// release. If the encoding fails, der stays null and the result is an empty array.
QByteArray Der(ICertificat* ACertificat)
{
    unsigned char* der = nullptr;
    const int n = i2d_X509(ACertificat->GetContexte(false), &der);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
}

QString B(bool AValeur)
{
    return AValeur ? QStringLiteral("1") : QStringLiteral("0");
}

// Maps the protocol word to a delegation without a parent or settings, seen through the common
// interface. Each static_cast goes by way of the protocol's own interface, which fixes the
// base-class path used to reach the common one. An unknown word gives a null pointer, which both
// callers turn into exit code 2.
RefPtr<IParametresDelegationAuthentification> Nouveau(const QString& AProtocole)
{
    if (AProtocole == u"cas")
        return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentificationCAS*>(
            NewObject<TParametresDelegationCas>(IdOutil, QStringLiteral("essai"), TGUID(), nullptr)));
    if (AProtocole == u"educonnect")
        return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentificationEduConnect*>(
            NewObject<TParametresDelegationEduConnect>(IdOutil, QStringLiteral("essai"), TGUID(), nullptr)));
    if (AProtocole == u"wsfed")
        return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentificationWsFed*>(
            NewObject<TParametresDelegationWsFed>(IdOutil, QStringLiteral("essai"), TGUID(), nullptr, nullptr, nullptr,
                                                  nullptr)));
    return {};
}

// Nothing is escaped: the reader has to split at the first tab, and list values arrive already
// joined with '|'.
void Ecrire(QTextStream& AOut, const QString& ANom, const QString& AValeur)
{
    AOut << ANom << '\t' << AValeur << '\n';
}

// Loads the settings through LireXML, then asks the object which protocol interfaces it supports
// and prints the settings of each one found. An unreadable file or unknown protocol gives 2; an
// exception while parsing goes up to main, which gives 1.
int Lire(const QString& AProtocole, int32_t AVersion, const QString& AFichier)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) return 2;
    const auto p = Nouveau(AProtocole);
    if (!p) return 2;
    // The root element is passed on whatever its name, since this tool does not check it. The
    // version comes from the caller because it is not read from the document here.
    p->LireXML(TDocumentDOM::Charger(f.readAll()).DocumentElement(), AVersion);
    QTextStream out(stdout);
    Ecrire(out, QStringLiteral("Actif"), B(p->GetActif()));
    if (const auto cas = Interroger<IParametresDelegationAuthentificationCAS>(p)) {
        const TypeParamAuthCas r = cas->GetParametresCas();
        Ecrire(out, QStringLiteral("IDModeleConfig"), QString::number(r.IDModeleConfig));
        Ecrire(out, QStringLiteral("ModelePersonnalisee"), B(r.ModelePersonnalisee));
        Ecrire(out, QStringLiteral("LoginDirect"), B(r.LoginDirect));
        Ecrire(out, QStringLiteral("AccesInviteSansCAS"), B(r.AccesInviteSansCAS));
        Ecrire(out, QStringLiteral("DirectToutLeTemps"), B(r.DirectToutLeTemps));
        Ecrire(out, QStringLiteral("DirectPasDeReponse"), B(r.DirectPasDeReponse));
        Ecrire(out, QStringLiteral("ConfigStandard"), B(r.ConfigStandard));
        Ecrire(out, QStringLiteral("UrlServeurCas"), r.UrlServeurCas);
        Ecrire(out, QStringLiteral("UrlLoginCas"), r.UrlLoginCas);
        Ecrire(out, QStringLiteral("UrlValidationCas"), r.UrlValidationCas);
        Ecrire(out, QStringLiteral("ModePremiereConnexion"), NomValeur(r.ModePremiereConnexion));
        Ecrire(out, QStringLiteral("UtiliserAttributLogin"), B(r.UtiliserAttributLogin));
        // Joining keeps empty entries, so a name's position still tells which slot it fills:
        // "uid", "" and "mail" print as "uid||mail".
        QStringList noms(r.NomsAttributs.begin(), r.NomsAttributs.end());
        Ecrire(out, QStringLiteral("NomsAttributs"), noms.join(u'|'));
        Ecrire(out, QStringLiteral("IdentifiantIntegrateur"), NomValeur(r.IdentifiantIntegrateur));
        // The loop index is converted straight to the enumerator and also indexes the filters, so
        // both must follow the same numbering from 0. A profile without a filter still gets its
        // line, with an empty value.
        for (int32_t i = 0; i < TraitsEnum<TypeProfilUtilisateurCas>::Nombre; ++i)
            Ecrire(out, NomValeur(TypeProfilUtilisateurCas(i)), r.FiltresCategories[size_t(i)].Valeurs.join(u'|'));
        Ecrire(out, QStringLiteral("ActiverEMail"), B(r.ActiverEMail));
        Ecrire(out, QStringLiteral("AdresseEMail"), r.AdresseEMail);
        // The set is walked in enumeration order, so the printed list does not depend on the order
        // in which the errors were added. An empty set prints an empty value.
        QStringList erreurs;
        for (int32_t e = 0; e < TraitsEnum<TypeErreurCAS>::Nombre; ++e)
            if (r.ErreursAEnvoyer.Contient(TypeErreurCAS(e))) erreurs.append(NomValeur(TypeErreurCAS(e)));
        Ecrire(out, QStringLiteral("ErreursAEnvoyer"), erreurs.join(u'|'));
    }
    if (const auto edu = Interroger<IParametresDelegationAuthentificationEduConnect>(p)) {
        Ecrire(out, QStringLiteral("Pilote"), B(edu->GetPilote()));
        Ecrire(out, QStringLiteral("UrlsServiceDeclarees"), edu->GetUrlsServiceDeclarees().join(u'|'));
    }
    if (const auto wsfed = Interroger<IParametresDelegationAuthentificationWsFed>(p)) {
        const TypeParamAuthWsFed r = wsfed->GetParamAuthWsFed();
        Ecrire(out, QStringLiteral("URLMetadataServeur"), r.URLMetadataServeur);
        Ecrire(out, QStringLiteral("EmpreinteSHA1"), r.FEmpreinteSHA1Chiffrement);
        Ecrire(out, QStringLiteral("EntityId"), r.FEntityId);
        Ecrire(out, QStringLiteral("RechercheParIdentite"), B(r.RechercheParIdentite));
        Ecrire(out, QStringLiteral("LoginDirect"), B(r.LoginDirect));
        Ecrire(out, QStringLiteral("DirectToutLeTemps"), B(r.DirectToutLeTemps));
        Ecrire(out, QStringLiteral("DirectPasDeReponse"), B(r.DirectPasDeReponse));
        Ecrire(out, QStringLiteral("AccesInvite"), B(r.AccesInviteSansWsFed));
        // As with the CAS names, empty slots are kept: the slot number is the
        // TypeAttributUtilisateurWsFed value, and dropping blanks would shift the following
        // attributes.
        QStringList uris(r.NamespacesAttributs.begin(), r.NamespacesAttributs.end());
        Ecrire(out, QStringLiteral("NamespacesAttributs"), uris.join(u'|'));
        for (int32_t i = 0; i < TraitsEnum<TypeProfilUtilisateurCas>::Nombre; ++i)
            Ecrire(out, NomValeur(TypeProfilUtilisateurCas(i)), r.FiltresGroupes[size_t(i)].Valeurs.join(u'|'));
        // The ignored correspondences are read from the concrete class, hence the dynamic_cast;
        // the line is left out if the object is of another class.
        if (auto* objet = dynamic_cast<TParametresDelegationWsFed*>(wsfed.Get()))
            Ecrire(out, QStringLiteral("Ignorees"), QString::number(objet->GetCorrespondancesIgnorees().size()));
    }
    return 0;
}

// Fills the settings through the protocol's interface, serialises the delegation under a new root
// and saves the bytes. The values are constants, so the peer script can hold the same expected
// list.
int EcrireDelegation(const QString& AProtocole, const QString& ASortie)
{
    const auto p = Nouveau(AProtocole);
    if (!p) return 2;
    p->SetActif(true);
    if (const auto cas = Interroger<IParametresDelegationAuthentificationCAS>(p)) {
        TypeParamAuthCas r;
        r.IDModeleConfig = 42;
        r.LoginDirect = true;
        r.DirectToutLeTemps = false;
        r.ConfigStandard = false;
        r.UrlServeurCas = QStringLiteral("https://cas.essai/cas");
        // The '&' in the query has to be escaped in XML, so this value shows whether the writer
        // does it: the file must hold "a=1&amp;b=2", which a parser gives back as "a=1&b=2".
        r.UrlLoginCas = QStringLiteral("https://cas.essai/login?a=1&b=2");
        r.UrlValidationCas = QStringLiteral("https://cas.essai/serviceValidate");
        r.ModePremiereConnexion = TypeModePremiereConnexionCas::mpcDoubleAuth;
        r.IdentifiantIntegrateur = TypeDestExportCasIdProduit::DEIP_Kosmos;
        // The first value has an underscore and a digit, the second a space and an accented
        // letter, so both the separation of values and the text encoding are exercised.
        r.FiltresCategories[size_t(TypeProfilUtilisateurCas::pucPersonnelsTechniques)].Valeurs = {
            QStringLiteral("National_8"), QStringLiteral("Agent é")};
        r.ActiverEMail = true;
        r.AdresseEMail = QStringLiteral("admin@essai.fr");
        r.ErreursAEnvoyer = {TypeErreurCAS::eCAS_TicketManquant, TypeErreurCAS::eEduConnect_NonTrouve};
        // r is a local structure: nothing set above reaches the delegation before this call, which
        // must therefore come before EcrireXML.
        cas->SetParametresCas(r);
    }
    if (const auto edu = Interroger<IParametresDelegationAuthentificationEduConnect>(p)) {
        edu->SetPilote(true);
        edu->SetUrlsServiceDeclarees({QStringLiteral("https://a.essai/1"), QStringLiteral("https://b.essai/2")});
    }
    if (const auto wsfed = Interroger<IParametresDelegationAuthentificationWsFed>(p)) {
        TypeParamAuthWsFed r;
        r.URLMetadataServeur = QStringLiteral("https://sts.essai/FederationMetadata.xml");
        r.LoginDirect = r.DirectPasDeReponse = true;
        // Two slots are filled and the others keep their defaults, which checks that each address
        // is tied to its own attribute and not merely to its rank among the filled ones.
        r.NamespacesAttributs[size_t(TypeAttributUtilisateurWsFed::auwfIdentifiantUnique)] = QStringLiteral("urn:uid");
        r.NamespacesAttributs[size_t(TypeAttributUtilisateurWsFed::auwfGroupe)] = QStringLiteral("urn:groupe");
        r.FiltresGroupes[size_t(TypeProfilUtilisateurCas::pucPersonnelsTechniques)].Valeurs = {QStringLiteral("Tech")};
        r.FiltresGroupes[size_t(TypeProfilUtilisateurCas::pucEleves)].Valeurs = {QStringLiteral("E1"), QStringLiteral("E2")};
        r.UrlLogin = QStringLiteral("https://sts.essai/ls");
        wsfed->SetParamAuthWsFed(r);
    }
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Delegation"));
    p->EcrireXML(d.DocumentElement(), true);
    // The output is opened after the document is built, because WriteOnly truncates: an exception
    // during serialisation leaves an existing file as it was.
    QFile sortie(ASortie);
    if (!sortie.open(QIODevice::WriteOnly)) return 2;
    sortie.write(TXMLUtils::DocumentEnOctets(d));
    return 0;
}

// Returns 0 whatever the interpretation gives, so a script must read the "status" line, a plain
// enumeration number, to know the outcome. Claims and certificates follow in the order of the
// result, with no line at all for an empty list.
int LireMetadata(const QString& AFichier)
{
    QTextStream out(stdout);
    const auto r = TInterpreteurMetadataWsFed::Interpreter(AFichier, QString());
    out << "status " << int(r.ServeurWsFedContacte) << "\n";
    out << "login " << r.UrlLogin << "\n";
    for (const TypeClaim& c : r.Claims) out << "claim " << c.Uri << "\t" << c.Description << "\n";
    for (const RefPtr<ICertificat>& c : r.CertificatsSignature) out << "cert " << Der(c.Get()).toHex() << "\n";
    return 0;
}

// Builds the descriptor's root itself and lets the delegation fill it from its attributes, the
// addresses and the certificate. A certificate file that cannot be opened gives 2 before anything
// is written.
int EcrireRp(const QString& ASortie, const QString& ACertificat, const QStringList& AUrls)
{
    RefPtr<ICertificat> certificat;
    // With "-" the pointer stays null and AlimenterMetadata is called without a certificate.
    if (ACertificat != u"-") {
        QFile f(ACertificat);
        if (!f.open(QIODevice::ReadOnly)) return 2;
        certificat = ChargerCertificat(f.readAll());
    }
    // The delegation receives a raw pointer to this object. Declared before p, urls is destroyed
    // after it, so the pointer stays valid for p's whole life here.
    const RefPtr<TUrlsOutil> urls(NewObject<TUrlsOutil>(AUrls));
    const RefPtr<TParametresDelegationWsFed> p(NewObject<TParametresDelegationWsFed>(
        IdOutil, QStringLiteral("essai"), TGUID(), nullptr, nullptr, nullptr, urls.Get()));
    TypeParamAuthWsFed r;
    r.NamespacesAttributs[size_t(TypeAttributUtilisateurWsFed::auwfNom)] = QStringLiteral("urn:nom");
    r.NamespacesAttributs[size_t(TypeAttributUtilisateurWsFed::auwfGroupe)] = QStringLiteral("urn:groupe");
    p->SetParamAuthWsFed(r);
    TDocumentDOM d = TXMLUtils::NouveauDocument();
    // The element is created with its namespace, not just with the "md:" prefix: a namespace-aware
    // parser identifies it by the namespace address, and the prefix alone would leave it unbound.
    TNoeudDOM racine = d.AppendChild(
        d.CreateElementNS(QString::fromLatin1(EspacesNomsSaml::Metadata), QStringLiteral("md:EntityDescriptor")));
    racine.SetAttribute(QStringLiteral("entityID"), QStringLiteral("https://rp.essai/metadata"));
    p->AlimenterMetadata(racine, certificat.Get());
    QFile sortie(ASortie);
    if (!sortie.open(QIODevice::WriteOnly)) return 2;
    sortie.write(TXMLUtils::DocumentEnOctets(d));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Runs before any mode is chosen, so the declarations are in place when the first delegation
    // is created.
    DeclarerClassesDelegation();
    const QStringList a = app.arguments();
    try {
        // The counts include the program name: "lire cas 3 f.xml" makes 5. A version that is not a
        // number becomes 0 through toInt.
        if (a.size() == 5 && a[1] == u"lire") return Lire(a[2], a[3].toInt(), a[4]);
        if (a.size() == 4 && a[1] == u"ecrire") return EcrireDelegation(a[2], a[3]);
        if (a.size() == 3 && a[1] == u"metadata") return LireMetadata(a[2]);
        // The addresses are optional: with exactly 4 arguments, mid(4) is an empty list.
        if (a.size() >= 4 && a[1] == u"rp") return EcrireRp(a[2], a[3], a.mid(4));
    } catch (const std::exception& e) {
        // Exit code 1 is kept for exceptions, with their message on stderr; 2 covers bad usage and
        // the files the modes fail to open.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: delegation_protocoles lire|ecrire|metadata|rp ...\n");
    return 2;
}
