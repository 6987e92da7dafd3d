#include "sessions/delegation/ParametresDelegationSaml.h"
#include "core/Stream.h"
#include "network/CertificatsEssai_testsupport.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected texts below repeat this identifier literally, in the XML attribute and in the name of
// the local metadata file, so changing it means changing them too.
const TGUID IdSaml = TGUID::Parse("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");

// Makes a set with no accessor and an empty source identifier. With the default null manager
// nothing is subscribed or declared, so the status can only change through what the set does by
// itself.
RefPtr<TParametresDelegationSaml> NouveauSaml(IGestionnaireMiseAjourFichiers* AGestionnaire = nullptr,
                                             ISourceTexteDeclarationMetadata* ASource = nullptr,
                                             IFournisseurUrlsMetadata* AUrls = nullptr)
{
    return RefPtr<TParametresDelegationSaml>(NewObject<TParametresDelegationSaml>(
        IdSaml, QStringLiteral("IdP"), TGUID(), nullptr, AGestionnaire, ASource, AUrls));
}

IParametresDelegationAuthentification* CommeParametres(TParametresDelegationSaml* AParametres)
{
    // The path to the common interface is spelled out: first the SAML interface, then its virtual
    // base by implicit conversion.
    return static_cast<IParametresDelegationAuthentificationSaml*>(AParametres);
}

// A manager that keeps one local file per identifier and notes the calls.
class TGestionnaireFichiersEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireMiseAjourFichiers>
{
    VW_CLASS(TGestionnaireFichiersEssai, TObjetInterfacable)
public:
    TGestionnaireFichiersEssai() : inherited(true) {}
    void DeclarerFichier(const TGUID& AId, const QString& ANomFichier, const QString& ATexte, int32_t A1, int32_t A2,
                         bool A3, bool A4) override
    {
        // The flags print as 0 or 1, so "texte 0 0 0 1" reads: both numbers 0, first option false,
        // second option true.
        Appels << QStringLiteral("DeclarerFichier %1 %2 %3 %4 %5 %6 %7")
                      .arg(AId.ToString(), ANomFichier, ATexte)
                      .arg(A1)
                      .arg(A2)
                      .arg(A3)
                      .arg(A4);
    }
    // Only noted, so a test would see it if a set withdrew its file; the expected lists below
    // contain no such call.
    void RetirerFichier(const TGUID&) override { Appels << QStringLiteral("RetirerFichier"); }
    void DefinirUrl(const TGUID&, const QString& AUrl) override { Appels << QStringLiteral("DefinirUrl ") + AUrl; }
    void DefinirUrls(const TGUID&, const QStringList& AUrls) override
    {
        Appels << QStringLiteral("DefinirUrls [%1]").arg(AUrls.join(u','));
    }
    // The same path is answered whatever the identifier. It stays empty, meaning no local copy
    // yet, until a test sets Fichier.
    QString GetNomFichier(const TGUID&) override { return Fichier; }
    void DemanderMiseAJour(const TGUID&) override { Appels << QStringLiteral("DemanderMiseAJour"); }
    // Keeps one counted subscriber; a second subscription replaces the first. The tests call this
    // subscriber directly to play the manager's answers.
    void Abonner(INotifMiseAJourFichier* AAbonne) override
    {
        Abonne = AAbonne;
        Appels << QStringLiteral("Abonner");
    }
    void Desabonner(INotifMiseAJourFichier* AAbonne) override
    {
        // Another subscriber leaving must not drop the one held now; the call is noted in both
        // cases.
        if (Abonne.Get() == AAbonne) Abonne = nullptr;
        Appels << QStringLiteral("Desabonner");
    }

    // Calls in the order received. Tests clear it between steps so that each comparison covers one
    // action only.
    QStringList Appels;
    QString Fichier;
    RefPtr<INotifMiseAJourFichier> Abonne;
};

// Its fixed text must turn up as the third value of the noted DeclarerFichier call, which proves
// that the set asked this supplier.
class TSourceTexteEssai : public TAvecInterfaces<TObjetInterfacable, ISourceTexteDeclarationMetadata>
{
    VW_CLASS(TSourceTexteEssai, TObjetInterfacable)
public:
    TSourceTexteEssai() : inherited(true) {}
    QString GetTexteDeclaration() override { return QStringLiteral("texte"); }
};

// Gives back the list it was built with, so a test decides how many consumer services the
// descriptor must hold: two for each address.
class TFournisseurUrlsEssai : public TAvecInterfaces<TObjetInterfacable, IFournisseurUrlsMetadata>
{
    VW_CLASS(TFournisseurUrlsEssai, TObjetInterfacable)
public:
    explicit TFournisseurUrlsEssai(QStringList AUrls) : inherited(true), FUrls(std::move(AUrls)) {}
    QStringList GetUrls() override { return FUrls; }

private:
    QStringList FUrls;
};

// Added to a set as an extension, unlike the address supplier, which is passed to the constructor.
// Its distinct address shows where the extension's services land in the descriptor.
class TAdresseServiceEssai : public TAvecInterfaces<TObjetInterfacable, IAdresseServiceMetadata>
{
    VW_CLASS(TAdresseServiceEssai, TObjetInterfacable)
public:
    TAdresseServiceEssai() : inherited(true) {}
    QString GetAdresseService() override { return QStringLiteral("https://sp/propre"); }
};

// The smallest answer that can be told from a failed reading: one single-sign-on address by
// redirect, one claim, and no signing certificate.
QString MetadataIdpEssai()
{
    return QStringLiteral(
        "<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
        "xmlns:saml=\"urn:oasis:names:tc:SAML:2.0:assertion\" entityID=\"https://idp\">"
        "<md:IDPSSODescriptor protocolSupportEnumeration=\"urn:oasis:names:tc:SAML:2.0:protocol\">"
        "<md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect\" Location=\"https://idp/sso\"/>"
        "<saml:Attribute Name=\"urn:mail\" FriendlyName=\"mail\"/>"
        "</md:IDPSSODescriptor></md:EntityDescriptor>");
}

// EcrireXML fills an element the caller made, so the root is created here and returned with its
// attributes and children.
QString XmlSaml(TParametresDelegationSaml* AParametres, bool AComplet)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Delegation"));
    AParametres->EcrireXML(d.DocumentElement(), AComplet);
    return d.DocumentElement().Xml();
}

// Goes through SerialiserInterface rather than the set's own Serialiser, so that the bytes can be
// turned back into a new object by DeserialiserInterfaceDe.
QByteArray OctetsDe(TParametresDelegationSaml* AParametres)
{
    TBinaryFormatter w;
    w.SerialiserInterface(CommeParametres(AParametres), TFSTout::Classe());
    return static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
}

} // namespace

TEST(ParametresDelegationSaml, CreatedBlank)
{
    const auto p = NouveauSaml();
    EXPECT_EQ(p->GetProtocole(), TypeDelegationAuthentification::daSAML);
    EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
    EXPECT_FALSE(p->GetLoginDirect() || p->GetLoginDirectToutLeTemps() || p->GetLoginDirectPasDeReponse() ||
                 p->GetAccesInviteSansDelegation() || p->EstLoginDirect());
    EXPECT_TRUE(p->GetURLMetadataServeur().isEmpty() && p->GetIdentifiantUnique().isEmpty() && p->GetUrlLogin().isEmpty());
}

TEST(ParametresDelegationSaml, XmlForms)
{
    const auto p = NouveauSaml();
    // The ampersand is there to check escaping: it must be written as &amp; in the element's text
    // and come back as a plain & on reading.
    p->SetURLMetadataServeur(QStringLiteral("https://idp/md?a=1&b=2"));
    p->SetLoginDirectToutLeTemps(true);
    p->SetIdentifiantUnique(QStringLiteral("uid"));
    p->SetAccesInviteSansDelegation(true);
    // The short form holds the protocol, identifier and name as attributes and none of the
    // settings, although four of them were set above.
    EXPECT_EQ(XmlSaml(p.Get(), false),
              "<Delegation Protocole=\"daSAML\" Id=\"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}\" Nom=\"IdP\"/>");
    const QString complet = XmlSaml(p.Get(), true);
    // Only the end is compared, from the last child written by the base. The six SAML children
    // must follow it in exactly this order.
    EXPECT_TRUE(complet.endsWith(QStringLiteral(
        "</IdSourceIdentifiant><URLMetadataServeur>https://idp/md?a=1&amp;b=2</URLMetadataServeur>"
        "<LoginDirect>false</LoginDirect><LoginDirectToutLeTemps>true</LoginDirectToutLeTemps>"
        "<LoginDirectPasDeReponse>false</LoginDirectPasDeReponse><IdentifiantUnique>uid</IdentifiantUnique>"
        "<AccesInvite>true</AccesInvite></Delegation>")))
        << complet.toStdString();
    // empty texts are written too
    EXPECT_TRUE(XmlSaml(NouveauSaml().Get(), true).contains(QStringLiteral("<URLMetadataServeur/>")));

    // read back, and flags in any letter case or "1"
    const auto lu = NouveauSaml();
    // EstIdentique looks at the administrator's settings only, so this proves the round trip of
    // those six values and not of the name or identifier.
    lu->LireXML(TDocumentDOM::Charger(complet.toUtf8()).DocumentElement(), 3);
    EXPECT_TRUE(lu->EstIdentique(CommeParametres(p.Get())));
    struct Cas { const char* texte; bool attendu; };
    // Only "true" in any letter case and "1" count as true. The order matters because the same
    // object is reused: "yes" follows "1", so a reading that ignored unknown text would leave the
    // flag true and fail.
    for (const Cas c : {Cas{"TRUE", true}, Cas{"1", true}, Cas{"yes", false}, Cas{"0", false}, Cas{"", false}}) {
        lu->LireXML(TDocumentDOM::Charger(QStringLiteral("<D Protocole=\"daSAML\" Id=\"{00000000-0000-0000-0000-000000000001}\">"
                                                         "<LoginDirect>%1</LoginDirect></D>")
                                              .arg(QString::fromLatin1(c.texte))
                                              .toUtf8())
                        .DocumentElement(),
                    3);
        EXPECT_EQ(lu->GetLoginDirect(), c.attendu) << c.texte;
    }
}

TEST(ParametresDelegationSaml, ReadingWithoutTheSixChildren)
{
    // derived values come in through the binary form; without a manager LireXML leaves them
    const auto source = NouveauSaml();
    source->SetURLMetadataServeur(QStringLiteral("https://idp/md"));
    source->SetLoginDirect(true);
    source->SetIdentifiantUnique(QStringLiteral("uid"));
    // Serialiser is called directly here, so the bytes hold the fields alone and can be read into
    // an existing object by Deserialiser.
    TBinaryFormatter w;
    source->Serialiser(&w, TFSTout::Classe());
    QByteArray octets = static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
    octets.replace(ChaineUtf8("https://idp/md") + ChaineUtf8(""), ChaineUtf8("https://idp/md") + ChaineUtf8("https://idp/sso"));
    TBytesStream flux(octets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    const auto p = NouveauSaml();
    p->Deserialiser(&r, TFSTout::Classe());
    EXPECT_EQ(p->GetLoginDirect(), true);
    EXPECT_EQ(p->GetUrlLogin(), "https://idp/sso");

    // An absent child resets its setting to empty or false instead of keeping the earlier value:
    // the address, "uid" and the direct-login flag read above must all disappear.
    p->LireXML(TDocumentDOM::Charger("<D Protocole=\"daSAML\" Id=\"{00000000-0000-0000-0000-000000000001}\"/>").DocumentElement(), 2);
    EXPECT_TRUE(p->GetURLMetadataServeur().isEmpty());
    EXPECT_TRUE(p->GetIdentifiantUnique().isEmpty());
    EXPECT_FALSE(p->GetLoginDirect() || p->GetLoginDirectToutLeTemps() || p->GetLoginDirectPasDeReponse() ||
                 p->GetAccesInviteSansDelegation());
    EXPECT_EQ(p->GetUrlLogin(), "https://idp/sso");
    EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
}

TEST(ParametresDelegationSaml, BinaryFormKeepsTheSettingsOnly)
{
    // The classes are declared before the reading, which has to find the class named in the bytes
    // in order to make the object.
    DeclarerClassesDelegation();
    const auto p = NouveauSaml();
    p->SetURLMetadataServeur(QStringLiteral("https://idp/md"));
    p->SetIdentifiantUnique(QStringLiteral("uid"));
    p->SetLoginDirect(true);
    p->SetLoginDirectPasDeReponse(true);
    p->SetAccesInviteSansDelegation(true);
    const QByteArray octets = OctetsDe(p.Get());
    // The tail is the metadata address, the empty login address, the unique identifier, then the
    // flags: direct login 1, every time 0, without answer 1, guest access 1. Adding or moving a
    // field breaks stored data as well as this check.
    EXPECT_TRUE(octets.endsWith(ChaineUtf8("https://idp/md") + ChaineUtf8("") + ChaineUtf8("uid") + Octet(1) + Octet(0) +
                                Octet(1) + Octet(1)));

    TBytesStream flux(octets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    const auto lu = r.DeserialiserInterfaceDe<IParametresDelegationAuthentificationSaml>(TFSTout::Classe());
    ASSERT_TRUE(lu);
    // Nothing may be left over: the reader has to consume exactly what the writer produced, or
    // whatever follows in a larger stream would be misread.
    EXPECT_EQ(flux.Restant(), 0);
    EXPECT_TRUE(lu->EstIdentique(CommeParametres(p.Get())));
    EXPECT_EQ(lu->GetId(), IdSaml);
    EXPECT_EQ(lu->GetNom(), "IdP");
    // The status, claims and certificates are not part of the binary form, so a set read back
    // starts without them.
    EXPECT_EQ(lu->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
    EXPECT_TRUE(lu->GetClaims().isEmpty() && lu->GetCertificatsSignature().isEmpty());

    // the login address travels too
    QByteArray avecLogin = octets;
    // Same replacement as in the previous test, this time inside the complete form that names its
    // class; a fresh stream is needed because the first one has been read to its end.
    avecLogin.replace(ChaineUtf8("https://idp/md") + ChaineUtf8(""), ChaineUtf8("https://idp/md") + ChaineUtf8("https://idp/sso"));
    TBytesStream flux2(avecLogin);
    TBinaryFormatter r2(QStringConverter::Utf8, &flux2);
    EXPECT_EQ(r2.DeserialiserInterfaceDe<IParametresDelegationAuthentificationSaml>(TFSTout::Classe())->GetUrlLogin(),
              "https://idp/sso");
}

TEST(ParametresDelegationSaml, IdentityAndProviderTable)
{
    // Each case changes one thing on the second of two equal sets and gives the expected result of
    // both comparisons.
    struct Cas
    {
        const char* nom;
        void (*modifier)(TParametresDelegationSaml*);
        bool identique, memeFournisseur;
    };
    // The name counts for neither comparison. The other address differs only in the letter case of
    // the host, yet both results are false, so addresses are compared exactly as typed. The
    // remaining settings break identity but leave the provider the same.
    const Cas cas[] = {
        {"same settings", [](TParametresDelegationSaml*) {}, true, true},
        {"another name", [](TParametresDelegationSaml* p) { p->SetNom(QStringLiteral("autre")); }, true, true},
        {"another address", [](TParametresDelegationSaml* p) { p->SetURLMetadataServeur(QStringLiteral("https://IDP/md")); },
         false, false},
        {"another unique identifier", [](TParametresDelegationSaml* p) { p->SetIdentifiantUnique(QStringLiteral("mail")); },
         false, true},
        {"direct login", [](TParametresDelegationSaml* p) { p->SetLoginDirect(true); }, false, true},
        {"direct login every time", [](TParametresDelegationSaml* p) { p->SetLoginDirectToutLeTemps(true); }, false, true},
        {"direct login without answer", [](TParametresDelegationSaml* p) { p->SetLoginDirectPasDeReponse(true); }, false,
         true},
        {"guest access", [](TParametresDelegationSaml* p) { p->SetAccesInviteSansDelegation(true); }, false, true},
    };
    // Both sets are made anew for each case, so one change never carries over into the next.
    for (const Cas& c : cas) {
        const auto a = NouveauSaml();
        a->SetURLMetadataServeur(QStringLiteral("https://idp/md"));
        const auto b = NouveauSaml();
        b->SetURLMetadataServeur(QStringLiteral("https://idp/md"));
        c.modifier(b.Get());
        EXPECT_EQ(a->EstIdentique(CommeParametres(b.Get())), c.identique) << c.nom;
        EXPECT_EQ(a->EstMemeFournisseur(CommeParametres(b.Get())), c.memeFournisseur) << c.nom;
    }
}

TEST(ParametresDelegationSaml, MetadataAddressWithoutManager)
{
    const auto p = NouveauSaml();
    // With no manager there is nobody to ask, so the status stays unknown instead of moving to "in
    // progress".
    p->SetURLMetadataServeur(QStringLiteral("https://idp/md"));
    EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu) << "a new address waits for the manager";
    p->SetURLMetadataServeur(QStringLiteral("https://idp/md"));
    EXPECT_EQ(p->GetURLMetadataServeur(), "https://idp/md");

    // copying a source with an address reads the (missing) local copy
    const auto copie = NouveauSaml();
    copie->SetEntityIdForce(QStringLiteral("urn:propre"));
    p->SetIdentifiantUnique(QStringLiteral("uid"));
    p->SetLoginDirectToutLeTemps(true);
    p->SetAccesInviteSansDelegation(true);
    // Unlike setting an address, copying one tries to read the local copy at once. There is none,
    // so the status becomes an error and the derived values stay empty.
    copie->CopierParametres(CommeParametres(p.Get()));
    EXPECT_EQ(copie->GetServeurContacte(), TypeStatutContactServeur::scs_Erreur);
    EXPECT_TRUE(copie->GetUrlLogin().isEmpty() && copie->GetClaims().isEmpty());
    // Identity holds although one status is an error and the other unknown: derived state plays no
    // part in it.
    EXPECT_TRUE(copie->EstIdentique(CommeParametres(p.Get())));

    // An empty address means there is nothing to contact, which is the unknown status and not an
    // error.
    p->SetURLMetadataServeur(QString());
    EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);

    // a source of another protocol: the base's copy is made, then the cast fails
    const RefPtr<TParametresDelegationAuthentification> cas(NewObject<TParametresDelegationAuthentification>(nullptr));
    cas->SetProtocole(TypeDelegationAuthentification::daCAS);
    cas->SetEntityIdForce(QStringLiteral("urn:cas"));
    const auto cible = NouveauSaml();
    // The base's fields are copied before the source is asked for its SAML interface, so the
    // exception leaves the target partly changed, as the entity identifier checked next shows. A
    // caller that catches it must not take the target for untouched.
    EXPECT_EQ(MessageDe([&] { cible->CopierParametres(cas.Get()); }), "EIntfCastError: Interface non supportée");
    EXPECT_EQ(cible->GetEntityIdForce(), "urn:cas");
}

TEST(ParametresDelegationSaml, ManagerKeepsTheLocalCopy)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("saml.xml"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(MetadataIdpEssai().toUtf8());
    // Closed before any reading so that the buffered text is really on disk.
    f.close();

    // The manager lives outside the inner block because it must outlast the set: the calls made by
    // the set's destruction are checked after the closing brace.
    const RefPtr<TGestionnaireFichiersEssai> g(NewObject<TGestionnaireFichiersEssai>());
    const RefPtr<TSourceTexteEssai> source(NewObject<TSourceTexteEssai>());
    {
        const auto p = NouveauSaml(g.Get(), source.Get());
        // The subscription precedes the declaration, so an answer triggered by the declaration
        // already finds its subscriber. The local file carries the set's identifier in its name,
        // which keeps the copies of two sets apart.
        EXPECT_EQ(g->Appels, (QStringList{QStringLiteral("Abonner"),
                                          QStringLiteral("DeclarerFichier {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0} "
                                                         "saml_{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.xml texte 0 0 0 1")}));
        g->Appels.clear();
        p->SetURLMetadataServeur(QStringLiteral("https://idp/md"));
        // The address must be given before the update is requested, otherwise the manager would
        // fetch from the previous one. The status then stays "in progress" until an answer
        // arrives.
        EXPECT_EQ(g->Appels, (QStringList{QStringLiteral("DefinirUrls [https://idp/md]"), QStringLiteral("DemanderMiseAJour")}));
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_EnCours);

        // an error, or an answer for another identifier, changes nothing
        g->Abonne->SurErreur(IdSaml, QStringLiteral("injoignable"));
        // A manager may serve many sets and tell each subscriber about each file, so the
        // subscriber compares the identifier before it passes the answer on.
        g->Abonne->SurReponse(TGUID::Parse("{00000000-0000-0000-0000-000000000009}"), true);
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_EnCours);

        // Until now the manager had no path to give; from here on the set can find the local copy.
        g->Fichier = fichier;
        // The false flag says the copy was not refreshed, but the set knew of no file before, so
        // the answer still leads to a reading.
        g->Abonne->SurReponse(IdSaml, false);   // first copy: read whatever the flag says
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Contacte);
        EXPECT_EQ(p->GetUrlLogin(), "https://idp/sso");
        ASSERT_EQ(p->GetClaims().size(), 1);

        // an unchanged copy is not read again
        QFile::remove(fichier);
        p->SetURLMetadataServeur(QStringLiteral("https://idp/md2"));
        // The file was already known and the flag is false, so only the status goes back to
        // "contacted"; the login address from the earlier reading is kept, even though the
        // metadata address has changed.
        g->Abonne->SurReponse(IdSaml, false);
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Contacte);
        EXPECT_EQ(p->GetUrlLogin(), "https://idp/sso");
        // Here the flag is true, so the missing file is read. The failure gives an error status
        // and also empties the login address instead of keeping the old one.
        g->Abonne->SurReponse(IdSaml, true);
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Erreur);
        EXPECT_TRUE(p->GetUrlLogin().isEmpty());

        g->Appels.clear();
        p->SetURLMetadataServeur(QString());
        // Clearing the address hands over an empty list and requests no update, so updates stop
        // without withdrawing the file.
        EXPECT_EQ(g->Appels, QStringList{QStringLiteral("DefinirUrls []")});
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
        g->Appels.clear();
    }
    // Destruction only unsubscribes; the file stays declared and the local copy is not withdrawn.
    // The manager's hold on the subscriber does not keep the set alive, because the subscriber
    // does not count its reference to the set.
    EXPECT_EQ(g->Appels, QStringList{QStringLiteral("Desabonner")});
    EXPECT_FALSE(g->Abonne);
}

namespace {

// What a reader of the descriptor sees: its attributes, its consumer services, then the key.
QString DescripteurSpLu(TParametresDelegationSaml* AParametres, ICertificat* ACertificat)
{
    TDocumentDOM d = TXMLUtils::NouveauDocument();
    TNoeudDOM racine = d.AppendChild(
        d.CreateElementNS(QString::fromLatin1(EspacesNomsSaml::Metadata), QStringLiteral("md:EntityDescriptor")));
    AParametres->AlimenterMetadata(racine, ACertificat);
    // Written to bytes and parsed again, so the checks see the namespaces as they were really
    // serialised and not merely as they stood in the tree in memory.
    TDocumentDOM relu = TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(d));
    // The prefix m differs from the md used in the document, so the selection depends on the
    // namespace and not on the prefix.
    relu.SetSelectionNamespaces(QStringLiteral("xmlns:m=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
                                               "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""));
    const TListeNoeudsDOM sp = relu.SelectNodes(QStringLiteral("m:EntityDescriptor/m:SPSSODescriptor"));
    // A wrong number of descriptors comes back as text, so the caller's comparison fails with a
    // readable reason.
    if (sp.Length() != 1) return QStringLiteral("descripteurs : %1").arg(sp.Length());
    QStringList r;
    r << sp.Item(0).GetAttribute(QStringLiteral("protocolSupportEnumeration")) + u' ' +
             sp.Item(0).GetAttribute(QStringLiteral("WantAssertionsSigned"));
    const TListeNoeudsDOM fils = sp.Item(0).ChildNodes();
    for (int32_t i = 0; i < fils.Length(); ++i) {
        const TNoeudDOM f = fils.Item(i);
        // Only the last part of the binding is kept:
        // "urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST" becomes "HTTP-POST". Any other child
        // gives its name, its use and its number of certificates, as in "KeyDescriptor encryption
        // 1".
        if (f.LocalName() == u"AssertionConsumerService")
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(f.GetAttribute(QStringLiteral("Binding")).section(u':', -1),
                          f.GetAttribute(QStringLiteral("Location")), f.GetAttribute(QStringLiteral("index")),
                          f.GetAttribute(QStringLiteral("isDefault")));
        else
            r << f.LocalName() + u' ' + f.GetAttribute(QStringLiteral("use")) + u' ' +
                     QString::number(f.SelectNodes(QStringLiteral("ds:KeyInfo/ds:X509Data/ds:X509Certificate")).Length());
    }
    return r.join(u'|');
}

} // namespace

TEST(ParametresDelegationSaml, ServiceProviderDescriptor)
{
    const QString entete = QStringLiteral("urn:oasis:names:tc:SAML:2.0:protocol true");
    // With no certificate, extension or supplier the descriptor is still written, with its two
    // attributes and no children.
    EXPECT_EQ(DescripteurSpLu(NouveauSaml().Get(), nullptr), entete);

    const RefPtr<TFournisseurUrlsEssai> une(NewObject<TFournisseurUrlsEssai>(QStringList{QStringLiteral("https://sp/a")}));
    // One address gives two services, redirect then POST, numbered 0 and 1; only the first is the
    // default.
    EXPECT_EQ(DescripteurSpLu(NouveauSaml(nullptr, nullptr, une.Get()).Get(), nullptr),
              entete + QStringLiteral("|HTTP-Redirect https://sp/a 0 true|HTTP-POST https://sp/a 1 false"));

    // the key first (the schema's order), then the extension's address and the supplier's
    const RefPtr<TFournisseurUrlsEssai> deux(
        NewObject<TFournisseurUrlsEssai>(QStringList{QStringLiteral("https://sp/a"), QStringLiteral("https://sp/b")}));
    const auto p = NouveauSaml(nullptr, nullptr, deux.Get());
    ASSERT_TRUE(p->AjouterExtension(IAdresseServiceMetadata::IID, NewObject<TAdresseServiceEssai>()));
    const RefPtr<ICertificat> certificat = FabriquerCertificatEssai({QStringLiteral("sp.essai")}, nullptr);
    // The index runs on across the addresses and does not restart: three addresses with two
    // bindings each give 0 to 5. Only index 0 is the default, so the extension's address takes
    // that place from the supplier's.
    EXPECT_EQ(DescripteurSpLu(p.Get(), certificat.Get()),
              entete + QStringLiteral("|KeyDescriptor encryption 1"
                                      "|HTTP-Redirect https://sp/propre 0 true|HTTP-POST https://sp/propre 1 false"
                                      "|HTTP-Redirect https://sp/a 2 false|HTTP-POST https://sp/a 3 false"
                                      "|HTTP-Redirect https://sp/b 4 false|HTTP-POST https://sp/b 5 false"));

    // the DER in Base64, 76 characters a line, CR LF between lines
    TDocumentDOM d = TXMLUtils::NouveauDocument();
    TNoeudDOM racine = d.AppendChild(d.CreateElement(QStringLiteral("EntityDescriptor")));
    p->AlimenterMetadata(racine, certificat.Get());
    TDocumentDOM relu = TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(d));
    relu.SetSelectionNamespaces(QStringLiteral("xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""));
    // The split below needs the CR to survive writing and reading. A parser that normalises line
    // ends turns a literal CR LF into LF, so the way the CR is written matters.
    const QString b64 = relu.SelectNode(QStringLiteral("//ds:X509Certificate/text()")).NodeValue();
    const QStringList lignes = b64.split(QStringLiteral("\r\n"));
    // At least two lines are required, otherwise the loop that follows would check nothing and
    // still pass.
    ASSERT_GT(lignes.size(), 1);
    for (int i = 0; i + 1 < lignes.size(); ++i) EXPECT_EQ(lignes[i].size(), 76);
    EXPECT_LE(lignes.last().size(), 76);
    // Decoding skips the line breaks, and equal thumbprints show that the published bytes are the
    // certificate itself.
    EXPECT_EQ(ChargerCertificat(QByteArray::fromBase64(b64.toLatin1()))->GetEmpreinteSha1().EnHexa(),
              certificat->GetEmpreinteSha1().EnHexa());
}

TEST(ParametresDelegationSaml, InstantiatorAndStartUpDeclaration)
{
    DeclarerClassesDelegation();
    const RefPtr<IMetaInfo> d = TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TParametresDelegationSaml"));
    ASSERT_TRUE(d);
    const auto instanciateur = Interroger<IInstanciateurParametresDelegationAuthentification>(d);
    ASSERT_TRUE(instanciateur);
    for (const char* nom : {"TDelegationSamlAS", "TParametresASDelegationSaml"})
        EXPECT_TRUE(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(nom)))) << nom;

    // blank for the formatter
    const RefPtr<IInterface> vide = Interroger<IInstanciateur>(d)->InstancierInterface();
    const auto videSaml = Interroger<IParametresDelegationAuthentificationSaml>(vide);
    ASSERT_TRUE(videSaml);
    EXPECT_TRUE(videSaml->GetId().EstNul() && videSaml->GetNom().isEmpty());

    // complete, with the process-wide manager and text supplier
    const RefPtr<TGestionnaireFichiersEssai> g(NewObject<TGestionnaireFichiersEssai>());
    const RefPtr<TSourceTexteEssai> source(NewObject<TSourceTexteEssai>());
    // The slots are process-wide: complete sets made from now on take this manager and supplier,
    // until the slots are emptied at the end of the test.
    TContexteMetadataSaml::Definir(g.Get(), source.Get());
    {
        const RefPtr<IParametresDelegationAuthentification> p = instanciateur->Instancier(IdSaml, QString(), TGUID());
        ASSERT_TRUE(Interroger<IParametresDelegationAuthentificationSaml>(p));
        EXPECT_TRUE(p->GetNom().isEmpty());
        // The two calls are the subscription and the declaration, which shows that the manager
        // came from the slot.
        EXPECT_EQ(g->Appels.size(), 2);
        // a blank identifier declares no file
        instanciateur->Instancier(TGUID(), QStringLiteral("n"), TGUID());
        EXPECT_EQ(g->Appels.size(), 4);
    }
    // Emptying the slots keeps later tests in the same process from attaching their sets to this
    // manager.
    TContexteMetadataSaml::Definir(nullptr, nullptr);
    EXPECT_FALSE(TContexteMetadataSaml::GetGestionnaireFichiers());
}
