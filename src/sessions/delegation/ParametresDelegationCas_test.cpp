#include "sessions/delegation/ParametresDelegationCas.h"
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/delegation/ParametresDelegationWsFed.h"
#include <gtest/gtest.h>

namespace {

const TGUID IdCas = TGUID::Parse("{11111111-2222-3333-4444-555555555555}");

using EC = TypeErreurCAS;
using PC = TypeProfilUtilisateurCas;

RefPtr<TParametresDelegationCas> NouveauCas(const TGUID& AId = IdCas, const QString& ANom = QStringLiteral("CAS"))
{
    return RefPtr<TParametresDelegationCas>(NewObject<TParametresDelegationCas>(AId, ANom, TGUID(), nullptr));
}

IParametresDelegationAuthentification* CommeCas(TParametresDelegationCas* AParametres)
{
    return static_cast<IParametresDelegationAuthentificationCAS*>(AParametres);
}

TNoeudDOM ElementCas(const QString& AContenu, const char* AAttributs = "")
{
    return TDocumentDOM::Charger(QStringLiteral("<D Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\"%1>%2</D>")
                                     .arg(QString::fromLatin1(AAttributs), AContenu)
                                     .toUtf8())
        .DocumentElement();
}

TypeParamAuthCas LuCas(const QString& AContenu, QStringList* AJournal = nullptr)
{
    TypeParamAuthCas r;
    r.DeserialiserDepuisXml(ElementCas(AContenu), AJournal);
    return r;
}

QString XmlCas(TParametresDelegationCas* AParametres, bool AComplet)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Delegation"));
    AParametres->EcrireXML(d.DocumentElement(), AComplet);
    return d.DocumentElement().Xml();
}

QByteArray OctetsCas(IInterface* AObjet)
{
    TBinaryFormatter w;
    w.SerialiserInterface(AObjet, TFSTout::Classe());
    return static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
}

RefPtr<IInterface> LireOctetsCas(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    const RefPtr<IInterface> o = r.DeserialiserInterface(TFSTout::Classe(), TExpectedKind{nullptr, nullptr});
    EXPECT_EQ(flux.Restant(), 0);
    return o;
}

// Every field away from its creation default.
TypeParamAuthCas RecordCasComplet()
{
    TypeParamAuthCas r;
    r.IDModeleConfig = 4000000000u;
    r.ModelePersonnalisee = true;
    r.LoginDirect = true;
    r.AccesInviteSansCAS = true;
    r.DirectToutLeTemps = false;
    r.DirectPasDeReponse = true;
    r.ConfigStandard = false;
    r.UrlServeurCas = QStringLiteral("https://cas.exemple.fr/cas?a=1&b=<2>");
    r.UrlLoginCas = QStringLiteral("https://cas.exemple.fr/login");
    r.UrlValidationCas = QStringLiteral("https://cas.exemple.fr/serviceValidate");
    r.ModePremiereConnexion = TypeModePremiereConnexionCas::mpcRefuserAcces;
    r.UtiliserAttributLogin = true;
    for (size_t a = 0; a < r.NomsAttributs.size(); ++a) r.NomsAttributs[a] = QStringLiteral("attr_é_%1").arg(a);
    r.IdentifiantIntegrateur = TypeDestExportCasIdProduit::DEIP_Kosmos;
    for (size_t p = 0; p < r.FiltresCategories.size(); ++p)
        r.FiltresCategories[p].Valeurs = {QStringLiteral("z%1").arg(p), QStringLiteral("a"), QStringLiteral("a")};
    r.ActiverEMail = true;
    r.AdresseEMail = QStringLiteral("admin@exemple.fr");
    r.ErreursAEnvoyer = {EC::eCAS_IdentifiantSujet, EC::eCAS_TicketManquant, EC::eEduConnect_ErreurVelloria};
    return r;
}

void AttendreMemesChamps(const TypeParamAuthCas& A, const TypeParamAuthCas& B)
{
    EXPECT_TRUE(A == B);
    // order and duplicates kept, not only the same multiset
    for (size_t p = 0; p < A.FiltresCategories.size(); ++p)
        EXPECT_EQ(A.FiltresCategories[p].Valeurs, B.FiltresCategories[p].Valeurs) << p;
}

} // namespace

TEST(ParametresDelegationCas, CreationDefaults)
{
    const TypeParamAuthCas r;
    EXPECT_TRUE(r.DirectToutLeTemps && r.ConfigStandard);
    EXPECT_FALSE(r.LoginDirect || r.ModelePersonnalisee || r.ActiverEMail);
    EXPECT_EQ(r.NomsAttributs[6], "idScrivo");
    EXPECT_EQ(r.FiltresCategories[size_t(PC::pucPersonnelsAdministratifs)].Valeurs,
              QStringList({"National_4", "National_5", "National_6"}));
    EXPECT_EQ(r.FiltresCategories[size_t(PC::pucProfesseurs)].Valeurs, QStringList({"National_3"}));
    EXPECT_TRUE(r.FiltresCategories[size_t(PC::pucInconnu)].Valeurs.isEmpty());
    QList<int32_t> erreurs;
    for (int32_t e = 0; e < TraitsEnum<EC>::Nombre; ++e)
        if (r.ErreursAEnvoyer.Contient(EC(e))) erreurs.append(e);
    EXPECT_EQ(erreurs, QList<int32_t>({11, 12, 13, 14, 15, 16, 17, 24, 25, 26, 27, 28, 29}));

    const auto p = NouveauCas();
    EXPECT_EQ(p->GetProtocole(), TypeDelegationAuthentification::daCAS);
    EXPECT_FALSE(p->EstLoginDirect());
}

TEST(ParametresDelegationCas, ReadingTable)
{
    struct Cas
    {
        const char* nom;
        const char* contenu;
        void (*verifier)(const TypeParamAuthCas&);
    };
    const Cas cas[] = {
        {"nothing: the reading defaults", "",
         [](const TypeParamAuthCas& r) {
             EXPECT_FALSE(r.DirectToutLeTemps);   // a fresh record has True
             EXPECT_TRUE(r.ConfigStandard);
             EXPECT_TRUE(r.ErreursAEnvoyer == TypeParamAuthCas::ErreursParDefaut());
             EXPECT_EQ(r.NomsAttributs[1], "categories");
             EXPECT_TRUE(r.FiltresCategories[size_t(PC::pucProfesseurs)].Valeurs.isEmpty());
         }},
        {"a single error kind", "<ErreursAEnvoyer><TypeErreurCAS>eCAS_TicketManquant</TypeErreurCAS></ErreursAEnvoyer>",
         [](const TypeParamAuthCas& r) { EXPECT_TRUE(r.ErreursAEnvoyer == TypeListeErreursCAS{EC::eCAS_TicketManquant}); }},
        {"present and empty: mail no errors", "<ErreursAEnvoyer/>",
         [](const TypeParamAuthCas& r) { EXPECT_TRUE(r.ErreursAEnvoyer.EstVide()); }},
        {"unknown kinds are skipped",
         "<ErreursAEnvoyer><TypeErreurCAS>inconnue</TypeErreurCAS><TypeErreurCAS>eEduConnect_Academie</TypeErreurCAS>"
         "</ErreursAEnvoyer>",
         [](const TypeParamAuthCas& r) { EXPECT_TRUE(r.ErreursAEnvoyer == TypeListeErreursCAS{EC::eEduConnect_Academie}); }},
        {"older administrative staff filter, new one missing",
         "<FiltresPersonnels><Valeur>National_4</Valeur></FiltresPersonnels>",
         [](const TypeParamAuthCas& r) {
             EXPECT_EQ(r.FiltresCategories[size_t(PC::pucPersonnelsAdministratifs)].Valeurs, QStringList({"National_4"}));
         }},
        {"older administrative staff filter, new one empty",
         "<FiltresPersonnelsAdministratifs/><FiltresPersonnels><Valeur>National_4</Valeur></FiltresPersonnels>",
         [](const TypeParamAuthCas& r) {
             EXPECT_EQ(r.FiltresCategories[size_t(PC::pucPersonnelsAdministratifs)].Valeurs, QStringList({"National_4"}));
         }},
        {"the new filter wins",
         "<FiltresPersonnelsAdministratifs><Valeur>N</Valeur><Valeur>N</Valeur></FiltresPersonnelsAdministratifs>"
         "<FiltresPersonnels><Valeur>National_4</Valeur></FiltresPersonnels>"
         "<FiltresPersonnelsTechinques><Valeur>T</Valeur></FiltresPersonnelsTechinques>",
         [](const TypeParamAuthCas& r) {
             EXPECT_EQ(r.FiltresCategories[size_t(PC::pucPersonnelsAdministratifs)].Valeurs, QStringList({"N", "N"}));
             EXPECT_EQ(r.FiltresCategories[size_t(PC::pucPersonnelsTechniques)].Valeurs, QStringList({"T"}));
         }},
        {"modes compare exactly", "<ModePremiereConnexion>doubleauth</ModePremiereConnexion>",
         [](const TypeParamAuthCas& r) {
             EXPECT_EQ(r.ModePremiereConnexion, TypeModePremiereConnexionCas::mpcChercherParIdentite);
         }},
        {"mode and integrator", "<ModePremiereConnexion>DoubleAuth</ModePremiereConnexion>"
                                "<IdentifiantIntegrateur>Kosmos</IdentifiantIntegrateur><IDModeleConfig>x</IDModeleConfig>",
         [](const TypeParamAuthCas& r) {
             EXPECT_EQ(r.ModePremiereConnexion, TypeModePremiereConnexionCas::mpcDoubleAuth);
             EXPECT_EQ(r.IdentifiantIntegrateur, TypeDestExportCasIdProduit::DEIP_Kosmos);
             EXPECT_EQ(r.IDModeleConfig, 0u);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.verifier(LuCas(QString::fromUtf8(c.contenu)));
    }

    QStringList journal;
    LuCas(QStringLiteral("<ErreursAEnvoyer><TypeErreurCAS>inconnue</TypeErreurCAS></ErreursAEnvoyer>"), &journal);
    EXPECT_EQ(journal, QStringList({"TypeParamAuthCas : Erreur déserialisation valeur TypeErreurCAS : inconnue"}));
}

TEST(ParametresDelegationCas, XmlChildrenInOrder)
{
    const auto p = NouveauCas();
    TypeParamAuthCas r;
    r.ErreursAEnvoyer = {EC::eCAS_TicketManquant, EC::eCAS_IdentifiantSujet};
    r.FiltresCategories[size_t(PC::pucPersonnelsTechniques)].Valeurs = {QStringLiteral("t")};
    p->SetParametresCas(r);
    EXPECT_EQ(XmlCas(p.Get(), false), "<Delegation Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"CAS\"/>");
    const TDocumentDOM d = TDocumentDOM::Charger(XmlCas(p.Get(), true).toUtf8());
    QStringList noms;
    const TListeNoeudsDOM fils = d.DocumentElement().ChildNodes();
    for (int32_t i = 1; i < fils.Length(); ++i) noms.append(fils.Item(i).NodeName());   // after IdSourceIdentifiant
    EXPECT_EQ(noms.join(u' '),
              "Version IDModeleConfig ModelePersonnalisee LoginDirect AccesInviteSansCAS LoginDirectToutLeTemps "
              "LoginDirectPasDeReponse ConfigStandard UrlServeurCas UrlLoginCas UrlValidationCas ModePremiereConnexion "
              "UtiliserAttributLogin NomAttributLogin NomAttributCategories NomAttributNom NomAttributPrenom "
              "NomAttributDateNaissance NomAttributCodePostal NomAttributIdProduit IdentifiantIntegrateur FiltresInconnu "
              "FiltresProfesseurs FiltresEleves FiltresParents FiltresMaitresDeStage FiltresInspecteurs "
              "FiltresPersonnelsAdministratifs FiltresPersonnelsTechinques ActiverEMail AdresseEMail ErreursAEnvoyer");
    const TNoeudDOM e = d.DocumentElement();
    EXPECT_EQ(TXMLUtils::ValeurTexte(e, QStringLiteral("ModePremiereConnexion"), QString()), "ChercherParIdentite");
    EXPECT_EQ(TXMLUtils::ValeurTexte(e, QStringLiteral("IdentifiantIntegrateur"), QString()), "Aucun");
    EXPECT_EQ(TXMLUtils::ValeurTexte(e, QStringLiteral("FiltresPersonnelsTechinques/Valeur"), QString()), "t");
    EXPECT_EQ(e.SelectNode(QStringLiteral("ErreursAEnvoyer")).Xml(),
              "<ErreursAEnvoyer><TypeErreurCAS>eCAS_IdentifiantSujet</TypeErreurCAS>"
              "<TypeErreurCAS>eCAS_TicketManquant</TypeErreurCAS></ErreursAEnvoyer>");
}

TEST(ParametresDelegationCas, EverySettingSurvivesXmlAndBinaryRoundTrips)
{
    DeclarerClassesDelegation();
    for (const bool aucuneErreur : {false, true}) {
        SCOPED_TRACE(aucuneErreur);
        TypeParamAuthCas r = RecordCasComplet();
        if (aucuneErreur) r.ErreursAEnvoyer = {};   // "mail no errors" survives a save
        const auto p = NouveauCas();
        p->SetParametresCas(r);
        p->SetActif(true);

        const auto xml = NouveauCas(TGUID(), QString());
        xml->LireXML(TDocumentDOM::Charger(XmlCas(p.Get(), true).toUtf8()).DocumentElement(), 3);
        AttendreMemesChamps(xml->GetParametresCas(), r);
        EXPECT_TRUE(xml->GetActif());

        const RefPtr<IInterface> o = LireOctetsCas(OctetsCas(CommeCas(p.Get())));
        const auto binaire = Interroger<IParametresDelegationAuthentificationCAS>(o);
        ASSERT_TRUE(binaire);
        AttendreMemesChamps(binaire->GetParametresCas(), r);
        EXPECT_EQ(binaire->GetId(), IdCas);
        EXPECT_TRUE(binaire->EstIdentique(CommeCas(p.Get())));
    }
}

TEST(ParametresDelegationCas, EmbeddedDocumentThatDoesNotLoadFailsTheReading)
{
    const auto p = NouveauCas();
    TBinaryFormatter w;
    p->Serialiser(&w, TFSTout::Classe());
    QByteArray octets = static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
    // the common part, then a document cut short
    TBinaryFormatter w2;
    static_cast<TParametresDelegationAuthentification*>(p.Get())->TParametresDelegationAuthentification::Serialiser(
        &w2, TFSTout::Classe());
    w2.EcrireString(QStringLiteral("<?xml version=\"1.0\"?><Cas><LoginDirect>true</LoginDirect>"));
    const QByteArray casse = static_cast<TMemoryStream*>(w2.GetFlux())->Bytes();

    TypeParamAuthCas avant = RecordCasComplet();
    const auto lu = NouveauCas();
    lu->SetParametresCas(avant);
    TBytesStream flux(casse);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    EXPECT_THROW(lu->Deserialiser(&r, TFSTout::Classe()), EExceptionDOM);
    EXPECT_TRUE(lu->GetParametresCas() == avant) << "a failed reading leaves the settings";

    TBytesStream bon(octets);
    TBinaryFormatter r2(QStringConverter::Utf8, &bon);
    lu->Deserialiser(&r2, TFSTout::Classe());
    EXPECT_TRUE(lu->GetParametresCas() == TypeParamAuthCas());
}

TEST(ParametresDelegationCas, IdentityAndProvider)
{
    const auto a = NouveauCas();
    const auto b = NouveauCas(TGUID::Parse("{99999999-2222-3333-4444-555555555555}"), QStringLiteral("autre"));
    b->SetActif(true);
    b->SetIdSourceIdentifiant(IdCas);
    EXPECT_TRUE(a->EstIdentique(CommeCas(b.Get()))) << "names, identifiers and flags of the base do not count";

    struct Cas
    {
        const char* nom;
        QStringList ceux;
        QStringList autres;
        bool identique;
    };
    const Cas filtres[] = {
        {"other order", {"x", "y"}, {"y", "x"}, true},
        {"x, x against x, y", {"x", "x"}, {"x", "y"}, false},
        {"x, y against x, x", {"x", "y"}, {"x", "x"}, false},
        {"case counts", {"x"}, {"X"}, false},
        {"lengths differ", {"x"}, {"x", "x"}, false},
    };
    for (const Cas& c : filtres) {
        TypeParamAuthCas ra, rb;
        ra.FiltresCategories[size_t(PC::pucEleves)].Valeurs = c.ceux;
        rb.FiltresCategories[size_t(PC::pucEleves)].Valeurs = c.autres;
        a->SetParametresCas(ra);
        b->SetParametresCas(rb);
        EXPECT_EQ(a->EstIdentique(CommeCas(b.Get())), c.identique) << c.nom;
        EXPECT_EQ(b->EstIdentique(CommeCas(a.Get())), c.identique) << c.nom;
    }
    TypeParamAuthCas rb;
    rb.ErreursAEnvoyer.Exclure(EC::eCAS_Plusieurs_IdCAS);
    b->SetParametresCas(rb);
    a->SetParametresCas({});
    EXPECT_FALSE(a->EstIdentique(CommeCas(b.Get())));

    // providers
    struct Fournisseur
    {
        bool standardA, standardB;
        const char *serveurB, *loginB;
        bool meme;
    };
    const Fournisseur fournisseurs[] = {
        {true, true, "https://cas", "x", true},        {true, true, "https://CAS", "", false},
        {true, false, "https://cas", "https://l", false}, {false, true, "https://cas", "https://l", false},
        {false, false, "autre", "https://l", true},     {false, false, "https://cas", "https://L", false},
    };
    for (const Fournisseur& f : fournisseurs) {
        TypeParamAuthCas ra, rb2;
        ra.ConfigStandard = f.standardA;
        ra.UrlServeurCas = QStringLiteral("https://cas");
        ra.UrlLoginCas = QStringLiteral("https://l");
        ra.UrlValidationCas = QStringLiteral("https://v");
        rb2 = ra;
        rb2.ConfigStandard = f.standardB;
        rb2.UrlServeurCas = QString::fromLatin1(f.serveurB);
        rb2.UrlLoginCas = QString::fromLatin1(f.loginB);
        a->SetParametresCas(ra);
        b->SetParametresCas(rb2);
        EXPECT_EQ(a->EstMemeFournisseur(CommeCas(b.Get())), f.meme) << f.standardA << f.standardB << f.serveurB << f.loginB;
    }

    // another protocol: neither identical nor copied
    const RefPtr<TParametresDelegationWsFed> wsfed(
        NewObject<TParametresDelegationWsFed>(IdCas, QString(), TGUID(), nullptr, nullptr, nullptr, nullptr));
    IParametresDelegationAuthentification* autre = static_cast<IParametresDelegationAuthentificationWsFed*>(wsfed.Get());
    EXPECT_FALSE(a->EstIdentique(autre));
    EXPECT_FALSE(a->EstMemeFournisseur(autre));
    EXPECT_THROW(a->CopierParametres(autre), EIntfCastError);
    a->CopierParametres(CommeCas(b.Get()));
    EXPECT_TRUE(a->GetParametresCas() == b->GetParametresCas());
}

TEST(ParametresDelegationCas, VersionTwoTakesTheActiveFlagFromActiverAuth)
{
    struct Cas
    {
        int32_t version;
        const char* contenu;
        const char* attributs;
        bool actif;
    };
    const Cas cas[] = {
        {2, "<ActiverAuth>true</ActiverAuth>", "", true},
        {2, "", " Actif=\"true\"", false},
        {3, "<ActiverAuth>true</ActiverAuth>", "", false},
        {3, "", " Actif=\"true\"", true},
    };
    for (const Cas& c : cas) {
        const auto p = NouveauCas();
        p->LireXML(ElementCas(QString::fromLatin1(c.contenu), c.attributs), c.version);
        EXPECT_EQ(p->GetActif(), c.actif) << c.version << c.contenu << c.attributs;
    }
}

TEST(ParametresDelegationCas, InstantiatorNamesAnUnnamedSetCas)
{
    DeclarerClassesDelegation();
    const RefPtr<IMetaInfo> d = TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TParametresDelegationCas"));
    const auto instanciateur = Interroger<IInstanciateurParametresDelegationAuthentification>(d);
    ASSERT_TRUE(instanciateur);
    EXPECT_EQ(instanciateur->Instancier(IdCas, QString(), TGUID())->GetNom(), "CAS");
    EXPECT_EQ(instanciateur->Instancier(IdCas, QStringLiteral("n"), TGUID())->GetNom(), "n");
    const RefPtr<IInterface> vide = Interroger<IInstanciateur>(d)->InstancierInterface();
    ASSERT_TRUE(Interroger<IParametresDelegationAuthentificationCAS>(vide));
    EXPECT_TRUE(Interroger<IParametresDelegationAuthentificationCAS>(vide)->GetNom().isEmpty());
    // the factory makes CAS sets from start-up on
    const auto p = TFabriqueDelegationAuthentification::InstancierParametres(TypeDelegationAuthentification::daCAS, IdCas,
                                                                            QString(), TGUID());
    ASSERT_TRUE(Interroger<IParametresDelegationAuthentificationCAS>(p));
}
