/*
 * Exercises the WS-Federation delegation parameters: XML and binary forms, comparison and copying,
 * creation by class name, the published descriptor, and the exchange with a file manager that
 * supplies the server's metadata. Small fakes play the manager, the declaration text and the
 * address list; the manager logs calls as strings, so tests compare exact sequences. Settings
 * enter through SetParamAuthWsFed or a reading and are inspected through GetParamAuthWsFed. The
 * login address and claims are treated apart, since they come from the server's metadata and are
 * left out of the saved forms. Tests that create objects from class names or bytes call
 * DeclarerClassesDelegation first.
 */
#include "sessions/delegation/ParametresDelegationWsFed.h"
#include "core/Stream.h"
#include "network/CertificatsEssai_testsupport.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same identifier is spelled out in ElementWsFed and in the expected
// federationmetadata_{...}.xml names, so all of them have to change together.
const TGUID IdWsFed = TGUID::Parse("{55555555-2222-3333-4444-555555555555}");

using PW = TypeProfilUtilisateurCas;
using AW = TypeAttributUtilisateurWsFed;

// A manager that keeps one local file and notes the calls.
class TGestionnaireWsFed : public TAvecInterfaces<TObjetInterfacable, IGestionnaireMiseAjourFichiers>
{
    VW_CLASS(TGestionnaireWsFed, TObjetInterfacable)
public:
    TGestionnaireWsFed() : inherited(true) {}
    void DeclarerFichier(const TGUID&, const QString& ANomFichier, const QString&, int32_t, int32_t, bool, bool) override
    {
        // Only the file name is logged; the other arguments can change without a test here
        // noticing.
        Appels << QStringLiteral("DeclarerFichier ") + ANomFichier;
    }
    void RetirerFichier(const TGUID&) override { Appels << QStringLiteral("RetirerFichier"); }
    void DefinirUrl(const TGUID&, const QString& AUrl) override { Appels << QStringLiteral("DefinirUrl ") + AUrl; }
    void DefinirUrls(const TGUID&, const QStringList& AUrls) override
    {
        Appels << QStringLiteral("DefinirUrls [%1]").arg(AUrls.join(u','));
    }
    // The identifier is ignored: every set asking this manager gets the same path. Until a test
    // fills Fichier the answer is empty, which plays the part of a file not downloaded yet.
    QString GetNomFichier(const TGUID&) override { return Fichier; }
    void DemanderMiseAJour(const TGUID&) override { Appels << QStringLiteral("DemanderMiseAJour"); }
    // There is one slot, so the last subscriber replaces the one before.
    void Abonner(INotifMiseAJourFichier* AAbonne) override { Abonne = AAbonne; }
    // Clears the slot whoever asks. With two sets alive on one manager, the end of either one
    // empties it, so a test has to notify through Abonne before it creates and drops a second set.
    void Desabonner(INotifMiseAJourFichier*) override { Abonne = nullptr; }

    QStringList Appels;
    QString Fichier;
    RefPtr<INotifMiseAJourFichier> Abonne;
};

class TSourceTexteWsFed : public TAvecInterfaces<TObjetInterfacable, ISourceTexteDeclarationMetadata>
{
    VW_CLASS(TSourceTexteWsFed, TObjetInterfacable)
public:
    TSourceTexteWsFed() : inherited(true) {}
    QString GetTexteDeclaration() override { return QStringLiteral("texte"); }
};

class TFournisseurUrlsWsFed : public TAvecInterfaces<TObjetInterfacable, IFournisseurUrlsMetadata>
{
    VW_CLASS(TFournisseurUrlsWsFed, TObjetInterfacable)
public:
    TFournisseurUrlsWsFed() : inherited(true) {}
    // Two addresses, so that the descriptor test can see both the repetition and the order of the
    // endpoints.
    QStringList GetUrls() override { return {QStringLiteral("https://rp/1"), QStringLiteral("https://rp/2")}; }
};

// Every collaborator defaults to null, which gives a set that talks to nobody. Tests about calls
// pass a manager and a source; the descriptor test passes the addresses alone.
RefPtr<TParametresDelegationWsFed> NouveauWsFed(IGestionnaireMiseAjourFichiers* AGestionnaire = nullptr,
                                               ISourceTexteDeclarationMetadata* ASource = nullptr,
                                               IFournisseurUrlsMetadata* AUrls = nullptr)
{
    return RefPtr<TParametresDelegationWsFed>(NewObject<TParametresDelegationWsFed>(
        IdWsFed, QStringLiteral("ADFS"), TGUID(), nullptr, AGestionnaire, ASource, AUrls));
}

IParametresDelegationAuthentification* CommeWsFed(TParametresDelegationWsFed* AParametres)
{
    // Goes up through the WsFed interface explicitly to fix the conversion path. The result is a
    // plain pointer, so the caller's RefPtr has to outlive its use; a temporary one lasts until
    // the end of the full expression.
    return static_cast<IParametresDelegationAuthentificationWsFed*>(AParametres);
}

QString XmlRecord(const TypeParamAuthWsFed& ARecord, bool AAvecMetadata)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("R"));
    // The record writes its elements straight under the root, so expected texts start with <R> and
    // end with </R>. AAvecMetadata decides whether the login address and the claims follow the
    // settings.
    ARecord.SerialiserDansXml(d.DocumentElement(), AAvecMetadata);
    return d.DocumentElement().Xml();
}

TNoeudDOM ElementWsFed(const QString& AContenu)
{
    // The content is inserted before parsing, so it has to be well-formed XML. The document is a
    // temporary, and callers rely on the returned node keeping its tree alive.
    return TDocumentDOM::Charger(QStringLiteral("<D Protocole=\"daWsFed\" Id=\"{55555555-2222-3333-4444-555555555555}\">%1</D>")
                                     .arg(AContenu)
                                     .toUtf8())
        .DocumentElement();
}

// Every setting away from its creation value.
TypeParamAuthWsFed RecordWsFedComplet()
{
    TypeParamAuthWsFed r;
    // These flags are false in a new record; one left false here would still compare equal after
    // being lost on the way.
    r.RechercheParIdentite = r.LoginDirect = r.DirectToutLeTemps = r.DirectPasDeReponse = r.AccesInviteSansWsFed = true;
    // The index makes each value different, so two swapped attributes show up. The accent tests
    // the encoding and the ampersand the escaping: index 0 gives ".../é0?a=1&b=2".
    for (size_t a = 0; a < r.NamespacesAttributs.size(); ++a)
        r.NamespacesAttributs[a] = QStringLiteral("http://schemas.exemple.fr/claims/é%1?a=1&b=2").arg(a);
    // For index 0 the values are g0, <x>, g0. The repeated value has to survive as two entries,
    // and <x> has to come back as text and not as an element.
    for (size_t p = 0; p < r.FiltresGroupes.size(); ++p)
        r.FiltresGroupes[p].Valeurs = {QStringLiteral("g%1").arg(p), QStringLiteral("<x>"), QStringLiteral("g%1").arg(p)};
    // Must not be empty: the parameters drop the login address and claims when the metadata
    // address is empty.
    r.URLMetadataServeur = QStringLiteral("https://sts/FederationMetadata/2007-06/FederationMetadata.xml");
    r.UrlLogin = QStringLiteral("https://sts/sts/ls/");
    // The claims are deliberately not in alphabetical order, and one has no description.
    r.Claims = {{QStringLiteral("urn:b"), QStringLiteral("b")}, {QStringLiteral("urn:a"), QString()}};
    return r;
}

// Compares two records field by field, so a failure names the setting that was lost. With
// AAvecMetadata false it stops before the login address and claims. The entity identifier and the
// thumbprint are not compared in either case.
void AttendreMemesReglages(const TypeParamAuthWsFed& A, const TypeParamAuthWsFed& B, bool AAvecMetadata)
{
    EXPECT_EQ(A.RechercheParIdentite, B.RechercheParIdentite);
    EXPECT_EQ(A.LoginDirect, B.LoginDirect);
    EXPECT_EQ(A.DirectToutLeTemps, B.DirectToutLeTemps);
    EXPECT_EQ(A.DirectPasDeReponse, B.DirectPasDeReponse);
    EXPECT_EQ(A.AccesInviteSansWsFed, B.AccesInviteSansWsFed);
    EXPECT_EQ(A.NamespacesAttributs, B.NamespacesAttributs);
    for (size_t p = 0; p < A.FiltresGroupes.size(); ++p) EXPECT_EQ(A.FiltresGroupes[p].Valeurs, B.FiltresGroupes[p].Valeurs);
    EXPECT_EQ(A.URLMetadataServeur, B.URLMetadataServeur);
    if (!AAvecMetadata) return;
    EXPECT_EQ(A.UrlLogin, B.UrlLogin);
    ASSERT_EQ(A.Claims.size(), B.Claims.size());
    for (qsizetype i = 0; i < A.Claims.size(); ++i) {
        EXPECT_EQ(A.Claims[i].Uri, B.Claims[i].Uri);
        EXPECT_EQ(A.Claims[i].Description, B.Claims[i].Description);
    }
}

} // namespace

TEST(ParametresDelegationWsFed, RecordXml)
{
    // every string empty, no filter
    EXPECT_EQ(XmlRecord({}, true),
              "<R><Version>1</Version><URLMetadataServeur/><RechercheParIdentite>false</RechercheParIdentite>"
              "<LoginDirect>false</LoginDirect><AccesInvite>false</AccesInvite>"
              "<LoginDirectToutLeTemps>false</LoginDirectToutLeTemps>"
              "<LoginDirectPasDeReponse>false</LoginDirectPasDeReponse><Correspondances/><UrlLogin/></R>");

    TypeParamAuthWsFed r;
    // Groupe is set before Nom, yet the text below lists Nom first: attributes are written by
    // index, 1 then 5, and empty ones are skipped. Type holds the numeric value of the
    // enumeration, so renumbering it would change the meaning of saved documents.
    r.NamespacesAttributs[size_t(AW::auwfGroupe)] = QStringLiteral("urn:groupe");
    r.NamespacesAttributs[size_t(AW::auwfNom)] = QStringLiteral("urn:nom");
    r.FiltresGroupes[size_t(PW::pucPersonnelsTechniques)].Valeurs = {QStringLiteral("t1"), QStringLiteral("t2")};
    // The thumbprint and the entity identifier are filled to prove that writing leaves them out,
    // although reading accepts them, as ReadingTable shows.
    r.FEmpreinteSHA1Chiffrement = QStringLiteral("AB12");
    r.FEntityId = QStringLiteral("urn:entite");
    r.UrlLogin = QStringLiteral("https://sts/ls");
    r.Claims = {{QStringLiteral("urn:c"), QStringLiteral("C")}};
    const QString sansMetadata = XmlRecord(r, false);
    // Names are compared letter for letter, so the spelling FiltresPersonnelsTechinques is part of
    // the format; a change would leave documents already written unreadable for that filter.
    EXPECT_TRUE(sansMetadata.endsWith(QStringLiteral(
        "<Correspondances><Attribut Type=\"1\">urn:nom</Attribut><Attribut Type=\"5\">urn:groupe</Attribut>"
        "</Correspondances><FiltresPersonnelsTechinques><Valeur>t1</Valeur><Valeur>t2</Valeur>"
        "</FiltresPersonnelsTechinques></R>")))
        << sansMetadata.toStdString();
    EXPECT_FALSE(sansMetadata.contains(QStringLiteral("AB12")) || sansMetadata.contains(QStringLiteral("urn:entite")));
    // With metadata, the login address and claims come after the filters, at the very end.
    EXPECT_TRUE(XmlRecord(r, true).endsWith(QStringLiteral(
        "<UrlLogin>https://sts/ls</UrlLogin><Claim><Uri>urn:c</Uri><Description>C</Description></Claim></R>")));

    // written without metadata, read back into the same record: login address and claims kept
    TypeParamAuthWsFed meme = r;
    // The text has no UrlLogin and no Claim, and a missing element leaves the field as it was. The
    // metadata address is empty here, yet the record clears nothing by itself.
    meme.DeserialiserDepuisXml(TDocumentDOM::Charger(sansMetadata.toUtf8()).DocumentElement());
    EXPECT_EQ(meme.UrlLogin, "https://sts/ls");
    ASSERT_EQ(meme.Claims.size(), 1);
    // A fresh record read from the same text stays empty, which shows that the values kept above
    // came from the record and not from the document.
    TypeParamAuthWsFed neuf;
    neuf.DeserialiserDepuisXml(TDocumentDOM::Charger(sansMetadata.toUtf8()).DocumentElement());
    EXPECT_TRUE(neuf.UrlLogin.isEmpty() && neuf.Claims.isEmpty());
    EXPECT_EQ(neuf.NamespacesAttributs[size_t(AW::auwfGroupe)], "urn:groupe");
    EXPECT_EQ(neuf.FiltresGroupes[size_t(PW::pucPersonnelsTechniques)].Valeurs, QStringList({"t1", "t2"}));
}

TEST(ParametresDelegationWsFed, ReadingTable)
{
    TypeParamAuthWsFed r;
    // A marker on a kind the document does not mention, to show that reading does not reset the
    // array first.
    r.NamespacesAttributs[size_t(AW::auwfPrenom)] = QStringLiteral("urn:garde");
    // Reading returns one message for each attribute it had to skip instead of failing. Kinds 5
    // and 0 are valid; 6 is just past the last one, -1 is below the first, x is not a number,
    // 99999999999999 does not fit in 32 bits, and the last entry has no Type.
    const QStringList ignorees = r.DeserialiserDepuisXml(ElementWsFed(QStringLiteral(
        "<EmpreinteSHA1>AB12</EmpreinteSHA1><EntityId>urn:entite</EntityId><LoginDirect>TRUE</LoginDirect>"
        "<AccesInvite>1</AccesInvite><LoginDirectToutLeTemps>oui</LoginDirectToutLeTemps>"
        "<Correspondances><Attribut Type=\"5\">urn:groupe</Attribut><Attribut Type=\"0\">urn:uid</Attribut>"
        "<Attribut Type=\"6\">urn:six</Attribut><Attribut Type=\"-1\">urn:moins</Attribut>"
        "<Attribut Type=\"x\">urn:x</Attribut><Attribut Type=\"99999999999999\">urn:grand</Attribut>"
        "<Attribut>urn:sans</Attribut></Correspondances>")));
    EXPECT_EQ(r.FEmpreinteSHA1Chiffrement, "AB12");
    EXPECT_EQ(r.FEntityId, "urn:entite");
    // TRUE and 1 both read as true, so case does not matter and digits are accepted.
    EXPECT_TRUE(r.LoginDirect && r.AccesInviteSansWsFed);
    // The word "oui" is not recognised; it reads as false without an error.
    EXPECT_FALSE(r.DirectToutLeTemps);
    EXPECT_EQ(r.NamespacesAttributs[size_t(AW::auwfGroupe)], "urn:groupe");
    EXPECT_EQ(r.NamespacesAttributs[size_t(AW::auwfIdentifiantUnique)], "urn:uid");
    EXPECT_EQ(r.NamespacesAttributs[size_t(AW::auwfPrenom)], "urn:garde") << "a kind without Attribut keeps its value";
    // Seven entries minus the two valid ones leaves five. This is an ASSERT because the next check
    // indexes the list.
    ASSERT_EQ(ignorees.size(), 5);
    // Messages follow document order, so the first is about kind 6, and it quotes both the kind
    // and the value.
    EXPECT_TRUE(ignorees[0].contains(QStringLiteral("« 6 »")) && ignorees[0].contains(QStringLiteral("urn:six")))
        << ignorees[0].toStdString();

    // through the parameters: the skipped entries are kept for whoever shows them, the entity
    // identifier becomes a decoration
    const auto p = NouveauWsFed();
    p->LireXML(ElementWsFed(QStringLiteral("<EntityId>urn:entite</EntityId><Correspondances><Attribut Type=\"x\">u</Attribut>"
                                      "</Correspondances>")),
               3);
    EXPECT_EQ(p->GetCorrespondancesIgnorees().size(), 1);
    // The decoration is reached by asking the parameters for another interface. It is there only
    // when an entity identifier is known, so callers have to test the result, as the plain set
    // below shows.
    const auto decoration = Interroger<IDecorationParametresAvecEntityId>(CommeWsFed(p.Get()));
    ASSERT_TRUE(decoration);
    EXPECT_EQ(decoration->GetEntityId(), "urn:entite");
    EXPECT_FALSE(Interroger<IDecorationParametresAvecEntityId>(CommeWsFed(NouveauWsFed().Get())));

    // version 2 takes the active flag from a child
    const auto v2 = NouveauWsFed();
    v2->LireXML(ElementWsFed(QStringLiteral("<Actif>true</Actif>")), 2);
    EXPECT_TRUE(v2->GetActif());
    // The same object, now active, is read again without the child: the flag falls back to false
    // and does not keep its value, unlike the attributes above.
    v2->LireXML(ElementWsFed(QString()), 2);
    EXPECT_FALSE(v2->GetActif());
}

TEST(ParametresDelegationWsFed, EverySettingSurvivesXmlAndBinaryRoundTrips)
{
    // Has to come first: DeserialiserInterface below receives nothing but bytes and creates the
    // object itself.
    DeclarerClassesDelegation();
    const auto p = NouveauWsFed();
    const TypeParamAuthWsFed complet = RecordWsFedComplet();
    p->SetParamAuthWsFed(complet);
    p->SetActif(true);

    // XML of the delegation: settings only
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Delegation"));
    p->EcrireXML(d.DocumentElement(), true);
    const auto xml = NouveauWsFed();
    // Goes through real bytes rather than the tree in memory, so that the accents, ampersands and
    // <x> of the complete record are encoded, escaped and parsed again.
    xml->LireXML(TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(d)).DocumentElement(), 3);
    AttendreMemesReglages(xml->GetParamAuthWsFed(), complet, false);
    EXPECT_TRUE(xml->GetActif());
    // Holds although the copy read back has no login address or claims, because the comparison
    // leaves those out.
    EXPECT_TRUE(xml->EstIdentique(CommeWsFed(p.Get())));
    // The source record has a login address, so an empty one here proves that it was not written.
    EXPECT_TRUE(xml->GetParamAuthWsFed().UrlLogin.isEmpty());

    // binary form of the parameters: settings only, the reader's login address and claims kept
    TBinaryFormatter w;
    w.SerialiserInterface(CommeWsFed(p.Get()), TFSTout::Classe());
    {
        // The stream is declared before the formatter that reads through its address, so it is
        // destroyed after it.
        TBytesStream flux(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
        TBinaryFormatter r(QStringConverter::Utf8, &flux);
        const auto lu = Interroger<IParametresDelegationAuthentificationWsFed>(
            r.DeserialiserInterface(TFSTout::Classe(), TExpectedKind{nullptr, nullptr}));
        // The interface query gives null when the object created is of another type, hence the
        // ASSERT before it is used.
        ASSERT_TRUE(lu);
        AttendreMemesReglages(lu->GetParamAuthWsFed(), complet, false);
        EXPECT_EQ(lu->GetId(), IdWsFed);
    }
    {
        const auto lecteur = NouveauWsFed();
        TypeParamAuthWsFed siens;
        siens.URLMetadataServeur = QStringLiteral("https://autre");   // an empty one would empty the two below
        siens.UrlLogin = QStringLiteral("https://garde");
        siens.Claims = {{QStringLiteral("urn:garde"), QString()}};
        lecteur->SetParamAuthWsFed(siens);
        TBinaryFormatter w2;
        // Serialiser is called directly, without the interface wrapper used above, because
        // Deserialiser on an existing object expects just the object's own items.
        p->Serialiser(&w2, TFSTout::Classe());
        TBytesStream flux(static_cast<TMemoryStream*>(w2.GetFlux())->Bytes());
        TBinaryFormatter r(QStringConverter::Utf8, &flux);
        lecteur->Deserialiser(&r, TFSTout::Classe());
        EXPECT_EQ(lecteur->GetParamAuthWsFed().UrlLogin, "https://garde");
        EXPECT_EQ(lecteur->GetParamAuthWsFed().Claims.size(), 1);
        EXPECT_TRUE(lecteur->EstIdentique(CommeWsFed(p.Get())));
    }

    // a document that does not load fails the binary reading
    TBinaryFormatter w3;
    // The qualified call writes the base class's items alone. The derived part is then a single
    // string holding an XML document, here replaced by one with unclosed elements, so the reader
    // gets through the base and fails in the parser.
    p->TParametresDelegationAuthentification::Serialiser(&w3, TFSTout::Classe());
    w3.EcrireString(QStringLiteral("<WsFed><LoginDirect>"));
    TBytesStream flux(static_cast<TMemoryStream*>(w3.GetFlux())->Bytes());
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    const auto casse = NouveauWsFed();
    EXPECT_THROW(casse->Deserialiser(&r, TFSTout::Classe()), EExceptionDOM);
    EXPECT_FALSE(casse->GetParamAuthWsFed().LoginDirect);
}

TEST(ParametresDelegationWsFed, IdentityProviderAndDirectLogin)
{
    const auto a = NouveauWsFed();
    const auto b = NouveauWsFed();
    struct Cas
    {
        const char* nom;
        QStringList ceux;
        QStringList autres;
        bool identique;
    };
    // Filters compare as lists where order is ignored but repetitions count. Looking up each value
    // of x, x in x, y would find them all, and only the reverse lookup misses y; hence both orders
    // of that pair, and both directions for each case.
    const Cas cas[] = {
        {"same values, other order", {"x", "y"}, {"y", "x"}, true},
        {"x, x against x, y", {"x", "x"}, {"x", "y"}, false},
        {"x, y against x, x", {"x", "y"}, {"x", "x"}, false},
        {"case counts", {"x"}, {"X"}, false},
    };
    for (const Cas& c : cas) {
        TypeParamAuthWsFed ra, rb;
        ra.FiltresGroupes[size_t(PW::pucEleves)].Valeurs = c.ceux;
        rb.FiltresGroupes[size_t(PW::pucEleves)].Valeurs = c.autres;
        a->SetParamAuthWsFed(ra);
        b->SetParamAuthWsFed(rb);
        EXPECT_EQ(a->EstIdentique(CommeWsFed(b.Get())), c.identique) << c.nom;
        EXPECT_EQ(b->EstIdentique(CommeWsFed(a.Get())), c.identique) << c.nom;
    }

    // not compared: claims, login address, entity identifier, thumbprint
    TypeParamAuthWsFed ra = RecordWsFedComplet(), rb = RecordWsFedComplet();
    rb.Claims.clear();
    rb.UrlLogin.clear();
    rb.FEntityId = QStringLiteral("e");
    rb.FEmpreinteSHA1Chiffrement = QStringLiteral("f");
    a->SetParamAuthWsFed(ra);
    b->SetParamAuthWsFed(rb);
    EXPECT_TRUE(a->EstIdentique(CommeWsFed(b.Get())));
    EXPECT_TRUE(a->EstMemeFournisseur(CommeWsFed(b.Get())));
    // The address changes in case alone, and that is enough to make it another provider: the
    // comparison is exact, with no URL normalisation.
    rb.URLMetadataServeur = rb.URLMetadataServeur.toUpper();
    b->SetParamAuthWsFed(rb);
    EXPECT_FALSE(a->EstIdentique(CommeWsFed(b.Get())));
    EXPECT_FALSE(a->EstMemeFournisseur(CommeWsFed(b.Get())));

    // LoginDirect by itself is not enough; EstLoginDirect becomes true once DirectToutLeTemps is
    // set as well.
    TypeParamAuthWsFed direct;
    direct.LoginDirect = true;
    a->SetParamAuthWsFed(direct);
    EXPECT_FALSE(a->EstLoginDirect());
    direct.DirectToutLeTemps = true;
    a->SetParamAuthWsFed(direct);
    EXPECT_TRUE(a->EstLoginDirect());

    // At this point a holds the two direct-login flags and no address, while b holds the complete
    // record, so equality afterwards can only come from the copy.
    a->CopierParametres(CommeWsFed(b.Get()));
    EXPECT_TRUE(a->EstIdentique(CommeWsFed(b.Get())));
}

TEST(ParametresDelegationWsFed, InstantiatorNamesAnUnnamedSetAdfs)
{
    DeclarerClassesDelegation();
    // The class description found by name answers two interfaces: one creates a set from an
    // identifier and a name, the other creates a blank one.
    const RefPtr<IMetaInfo> d = TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TParametresDelegationWsFed"));
    const auto instanciateur = Interroger<IInstanciateurParametresDelegationAuthentification>(d);
    ASSERT_TRUE(instanciateur);
    const auto p = instanciateur->Instancier(IdWsFed, QString(), TGUID());
    ASSERT_TRUE(Interroger<IParametresDelegationAuthentificationWsFed>(p));
    // The empty name passed in is replaced by ADFS, whereas the blank set below keeps its empty
    // name.
    EXPECT_EQ(p->GetNom(), "ADFS");
    EXPECT_EQ(p->GetProtocole(), TypeDelegationAuthentification::daWsFed);
    const RefPtr<IInterface> vide = Interroger<IInstanciateur>(d)->InstancierInterface();
    ASSERT_TRUE(Interroger<IParametresDelegationAuthentificationWsFed>(vide));
    EXPECT_TRUE(Interroger<IParametresDelegationAuthentificationWsFed>(vide)->GetNom().isEmpty());
    // These names are looked up as text, so renaming a class means changing its string here too.
    for (const char* nom : {"TDelegationWsFedAS", "TParametresASDelegationWsFed"})
        EXPECT_TRUE(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(nom)))) << nom;

    // complete sets take the process-wide manager, blank ones do not
    const RefPtr<TGestionnaireWsFed> g(NewObject<TGestionnaireWsFed>());
    const RefPtr<TSourceTexteWsFed> source(NewObject<TSourceTexteWsFed>());
    // This context is global to the process and must be reset at the end of the test, or sets
    // created by later tests would use these objects. An ASSERT placed in between would return
    // early and skip the reset.
    TContexteMetadataSaml::Definir(g.Get(), source.Get());
    {
        const auto complet = instanciateur->Instancier(IdWsFed, QString(), TGUID());
        // Creating the set is enough to declare its file; no address is sent yet.
        EXPECT_EQ(g->Appels, QStringList({"DeclarerFichier federationmetadata_{55555555-2222-3333-4444-555555555555}.xml"}));
        EXPECT_TRUE(g->Abonne);
        g->Appels.clear();
        // The slot is emptied by hand while the complete set is still alive, so anything found in
        // it later could only come from the blank one.
        g->Abonne = nullptr;
        const RefPtr<IInterface> blanc = Interroger<IInstanciateur>(d)->InstancierInterface();
        EXPECT_TRUE(g->Appels.isEmpty());
        EXPECT_FALSE(g->Abonne);
    }
    TContexteMetadataSaml::Definir(nullptr, nullptr);
}

TEST(ParametresDelegationWsFed, RelyingPartyDescriptor)
{
    // nothing to publish: the descriptor, its four attributes and an empty claims request
    {
        const auto p = NouveauWsFed();
        TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("EntityDescriptor"));
        // Without a certificate there is no KeyDescriptor, and without an address provider there
        // are no endpoints.
        p->AlimenterMetadata(d.DocumentElement(), nullptr);
        const TNoeudDOM role = d.DocumentElement().ChildNodes().Item(0);
        EXPECT_EQ(role.Xml(),
                  "<RoleDescriptor xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\" xsi:type=\"fed:ApplicationServiceType\" "
                  "xmlns:fed=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
                  "protocolSupportEnumeration=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                  "<fed:ClaimTypesRequested xmlns:fed=\"http://docs.oasis-open.org/wsfed/federation/200706\"/>"
                  "</RoleDescriptor>");
    }

    // everything: read back with namespaces, as a token service would
    const RefPtr<TFournisseurUrlsWsFed> urls(NewObject<TFournisseurUrlsWsFed>());
    const auto p = NouveauWsFed(nullptr, nullptr, urls.Get());
    TypeParamAuthWsFed r;
    r.NamespacesAttributs[size_t(AW::auwfNom)] = QStringLiteral("urn:nom");
    r.NamespacesAttributs[size_t(AW::auwfGroupe)] = QStringLiteral("urn:groupe");
    p->SetParamAuthWsFed(r);
    const RefPtr<ICertificat> certificat = FabriquerCertificatEssai({QStringLiteral("rp.essai")}, nullptr);
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("EntityDescriptor"));
    p->AlimenterMetadata(d.DocumentElement(), certificat.Get());
    // Written to bytes and parsed again, so the namespaces are resolved from the declarations in
    // the text and not from what the nodes remember.
    TDocumentDOM relu = TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(d));
    // The prefixes are local to the queries. XPath matches on the namespace address, so they need
    // not be the ones used in the document.
    relu.SetSelectionNamespaces(QStringLiteral(
        "xmlns:m=\"urn:oasis:names:tc:SAML:2.0:metadata\" xmlns:f=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
        "xmlns:w=\"http://www.w3.org/2005/08/addressing\" xmlns:au=\"http://docs.oasis-open.org/wsfed/authorization/200706\" "
        "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\""));
    // The root was created without a namespace, so it is named without a prefix, unlike its child.
    const TNoeudDOM role = relu.SelectNode(QStringLiteral("EntityDescriptor/m:RoleDescriptor"));
    ASSERT_TRUE(role);
    QStringList enfants;
    for (int32_t i = 0; i < role.ChildNodes().Length(); ++i) enfants.append(role.ChildNodes().Item(i).LocalName());
    // The order of children is fixed: key, claims, then one endpoint for each address, two here.
    EXPECT_EQ(enfants.join(u' '), "KeyDescriptor ClaimTypesRequested PassiveRequestorEndpoint PassiveRequestorEndpoint");
    const TListeNoeudsDOM adresses = role.SelectNodes(QStringLiteral("f:PassiveRequestorEndpoint/w:EndpointReference/w:Address"));
    ASSERT_EQ(adresses.Length(), 2);
    EXPECT_EQ(TXMLUtils::ValeurTexte(adresses.Item(1), QString(), QString()), "https://rp/2");
    // One claim type for each filled attribute, in index order: Nom (1) before Groupe (5). Each is
    // marked optional.
    const TListeNoeudsDOM types = role.SelectNodes(QStringLiteral("f:ClaimTypesRequested/au:ClaimType[@Optional=\"true\"]/@Uri"));
    ASSERT_EQ(types.Length(), 2);
    EXPECT_EQ(types.Item(0).NodeValue(), "urn:nom");
    EXPECT_EQ(types.Item(1).NodeValue(), "urn:groupe");
    EXPECT_TRUE(role.SelectNode(QStringLiteral("m:KeyDescriptor[@use=\"encryption\"]/ds:KeyInfo/ds:X509Data/ds:X509Certificate")));
    // The value is a qualified name stored as plain text, so the prefix fed has to be declared on
    // this element or an ancestor for a reader to resolve it.
    EXPECT_EQ(role.GetAttribute(QStringLiteral("xsi:type")), "fed:ApplicationServiceType");
}

TEST(ParametresDelegationWsFed, ManagerAndLocalCopy)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("federationmetadata.xml"));
    {
        // The inner block closes the file, which flushes it to disk before a set reads it.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Metadata as a server would publish it: the role is SecurityTokenServiceType, and the
        // Address in its endpoint is the login address expected below.
        f.write("<md:EntityDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xmlns:fed=\"http://docs.oasis-open.org/wsfed/federation/200706\">"
                "<md:RoleDescriptor xsi:type=\"fed:SecurityTokenServiceType\"><fed:PassiveRequestorEndpoint>"
                "<a:EndpointReference xmlns:a=\"http://www.w3.org/2005/08/addressing\"><a:Address>https://sts/ls</a:Address>"
                "</a:EndpointReference></fed:PassiveRequestorEndpoint></md:RoleDescriptor></md:EntityDescriptor>");
    }
    const RefPtr<TGestionnaireWsFed> g(NewObject<TGestionnaireWsFed>());
    const RefPtr<TSourceTexteWsFed> source(NewObject<TSourceTexteWsFed>());
    {
        // The set lives in an inner block so that its end, and the unsubscription, can be checked
        // afterwards.
        const auto p = NouveauWsFed(g.Get(), source.Get());
        EXPECT_EQ(g->Appels, QStringList({"DeclarerFichier federationmetadata_{55555555-2222-3333-4444-555555555555}.xml"}));
        g->Appels.clear();
        TypeParamAuthWsFed r;
        r.URLMetadataServeur = QStringLiteral("https://sts/md");
        p->SetParamAuthWsFed(r);
        // The manager has no file yet, so the status is "in progress". The address is handed over
        // before the update is requested, so the request concerns the new one.
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_EnCours);
        EXPECT_EQ(g->Appels, QStringList({"DefinirUrls [https://sts/md]", "DemanderMiseAJour"}));
        // the download arrives
        g->Fichier = fichier;
        ASSERT_TRUE(g->Abonne);
        // The notification carries no path or content: the set asks GetNomFichier and reads that
        // file, so Fichier must be filled first.
        g->Abonne->SurReponse(IdWsFed, false);
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Contacte);
        EXPECT_EQ(p->GetParamAuthWsFed().UrlLogin, "https://sts/ls");

        // a delegation read with an address takes the manager's copy at once
        {
            // This second set takes over the manager's single subscriber slot, which is why the
            // notification to p comes earlier.
            const auto lu = NouveauWsFed(g.Get(), source.Get());
            g->Appels.clear();
            lu->LireXML(ElementWsFed(QStringLiteral("<URLMetadataServeur>https://sts/md</URLMetadataServeur>")), 3);
            // Reading a delegation passes the address through DefinirUrl and requests no update,
            // unlike SetParamAuthWsFed. The file is already there, so its login address is
            // available at once.
            EXPECT_EQ(g->Appels, QStringList({"DefinirUrl https://sts/md"}));
            EXPECT_EQ(lu->GetParamAuthWsFed().UrlLogin, "https://sts/ls");
            EXPECT_EQ(lu->GetServeurContacte(), TypeStatutContactServeur::scs_Contacte);
        }

        g->Appels.clear();
        p->SupprimerDonnees();
        EXPECT_EQ(g->Appels, QStringList({"RetirerFichier"}));
        EXPECT_FALSE(QFile::exists(fichier));
        // The manager still returns the path of the deleted file, so the second call also covers a
        // path with nothing behind it.
        p->SupprimerDonnees();   // already gone: nothing more

        // an empty address forgets what the metadata gave
        p->SetParamAuthWsFed({});
        // Clearing the address also takes the status back from contacted to unknown.
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
        EXPECT_TRUE(p->GetParamAuthWsFed().UrlLogin.isEmpty());
    }
    EXPECT_FALSE(g->Abonne) << "the set unsubscribes when it goes";

    // no manager, no file: nothing happens
    const auto seul = NouveauWsFed();
    seul->SupprimerDonnees();
    TypeParamAuthWsFed r;
    r.URLMetadataServeur = QStringLiteral("https://sts/md");
    seul->SetParamAuthWsFed(r);
    // With nobody to fetch the metadata, the status stays unknown instead of moving to "in
    // progress", even though an address is set.
    EXPECT_EQ(seul->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
}
