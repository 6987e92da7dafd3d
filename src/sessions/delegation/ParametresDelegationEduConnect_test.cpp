#include "sessions/delegation/ParametresDelegationEduConnect.h"
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include <gtest/gtest.h>

namespace {

const TGUID IdEdu = TGUID::Parse("{22222222-2222-3333-4444-555555555555}");
const TGUID SourceEdu = TGUID::Parse("{33333333-2222-3333-4444-555555555555}");

RefPtr<TParametresDelegationEduConnect> NouveauEdu()
{
    return RefPtr<TParametresDelegationEduConnect>(
        NewObject<TParametresDelegationEduConnect>(IdEdu, QStringLiteral("EduConnect"), SourceEdu, nullptr));
}

IParametresDelegationAuthentification* CommeEdu(TParametresDelegationEduConnect* AParametres)
{
    return static_cast<IParametresDelegationAuthentificationEduConnect*>(AParametres);
}

QString XmlEdu(TParametresDelegationEduConnect* AParametres, bool AComplet)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Delegation"));
    AParametres->EcrireXML(d.DocumentElement(), AComplet);
    return d.DocumentElement().Xml();
}

} // namespace

TEST(ParametresDelegationEduConnect, XmlForms)
{
    const auto p = NouveauEdu();
    const QString commun =
        QStringLiteral("<Delegation Protocole=\"daEduConnect\" Id=\"{22222222-2222-3333-4444-555555555555}\" Nom=\"EduConnect\"");
    // neither pilot nor address: the common part only
    EXPECT_EQ(XmlEdu(p.Get(), false), commun + QStringLiteral("/>"));

    p->SetPilote(true);
    p->SetUrlsServiceDeclarees({QStringLiteral("https://a/1"), QStringLiteral("https://a/2")});
    p->AjouterUrlServiceDeclaree(QStringLiteral("https://a/3?x=1&y=2"));
    // written whether complete or not
    EXPECT_EQ(XmlEdu(p.Get(), false),
              commun + QStringLiteral("><Pilote>true</Pilote><UrlServiceDeclaree>https://a/1</UrlServiceDeclaree>"
                                      "<UrlServiceDeclaree>https://a/2</UrlServiceDeclaree>"
                                      "<UrlServiceDeclaree>https://a/3?x=1&amp;y=2</UrlServiceDeclaree></Delegation>"));

    // three read replace five held
    const auto lu = NouveauEdu();
    lu->SetUrlsServiceDeclarees({"1", "2", "3", "4", "5"});
    lu->SetPilote(true);
    lu->LireXML(TDocumentDOM::Charger(XmlEdu(p.Get(), true).toUtf8()).DocumentElement(), 3);
    EXPECT_EQ(lu->GetUrlsServiceDeclarees(), p->GetUrlsServiceDeclarees());
    EXPECT_TRUE(lu->GetPilote());
    lu->LireXML(TDocumentDOM::Charger((commun + QStringLiteral("/>")).toUtf8()).DocumentElement(), 3);
    EXPECT_FALSE(lu->GetPilote());
    EXPECT_TRUE(lu->GetUrlsServiceDeclarees().isEmpty());
    EXPECT_FALSE(lu->GetIndicateurNul());
}

TEST(ParametresDelegationEduConnect, BinaryFormCarriesPilotAndAddresses)
{
    DeclarerClassesDelegation();
    for (const bool pilote : {true, false}) {
        const auto p = NouveauEdu();
        p->SetPilote(pilote);
        if (pilote) p->SetUrlsServiceDeclarees({QStringLiteral("https://a/é"), QString(), QStringLiteral("https://b")});
        TBinaryFormatter w;
        w.SerialiserInterface(CommeEdu(p.Get()), TFSTout::Classe());
        TBytesStream flux(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
        TBinaryFormatter r(QStringConverter::Utf8, &flux);
        const auto lu = Interroger<IParametresDelegationAuthentificationEduConnect>(
            r.DeserialiserInterface(TFSTout::Classe(), TExpectedKind{nullptr, nullptr}));
        ASSERT_TRUE(lu);
        EXPECT_EQ(flux.Restant(), 0);
        EXPECT_EQ(lu->GetPilote(), pilote);
        EXPECT_EQ(lu->GetUrlsServiceDeclarees(), p->GetUrlsServiceDeclarees());
        EXPECT_EQ(lu->GetId(), IdEdu);
        EXPECT_EQ(lu->GetIdSourceIdentifiant(), SourceEdu);
        ASSERT_TRUE(lu->GetParametresCas());
        EXPECT_EQ(lu->GetParametresCas()->GetIdSourceIdentifiant(), SourceEdu) << "kept in step with the set";
    }

    // a count of addresses the stream cannot hold is refused before anything is allocated
    const auto p = NouveauEdu();
    TBinaryFormatter w;
    p->TParametresDelegationAuthentification::Serialiser(&w, TFSTout::Classe());
    w.EcrireBoolean(true);
    w.EcrireInteger(1 << 30);
    TBytesStream flux(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    EXPECT_ANY_THROW(NouveauEdu()->Deserialiser(&r, TFSTout::Classe()));
}

TEST(ParametresDelegationEduConnect, CasSetComesFromTheFactoryPointedAtTheHub)
{
    DeclarerClassesDelegation();
    const bool production = GOptionsCommunProduits.HubDelegationAuthentification.serveurProduction;
    for (const bool prod : {true, false}) {
        GOptionsCommunProduits.HubDelegationAuthentification.serveurProduction = prod;
        const auto p = NouveauEdu();
        const auto cas = p->GetParametresCas();
        ASSERT_TRUE(cas);
        EXPECT_EQ(cas->GetId(), IdEdu);
        EXPECT_EQ(cas->GetNom(), "EduConnect");
        const TypeParamAuthCas r = cas->GetParametresCas();
        EXPECT_TRUE(r.LoginDirect);
        EXPECT_EQ(r.UrlServeurCas, AdresseHubEduConnect());
        EXPECT_TRUE(r.UrlServeurCas.startsWith(QStringLiteral("https://")));
        EXPECT_TRUE(r.UrlServeurCas.endsWith(QStringLiteral("/EduConnect/cas")));
        EXPECT_EQ(r.UrlServeurCas.contains(QStringLiteral("preprod")), !prod);

        const TGUID autre = TGUID::Parse("{44444444-2222-3333-4444-555555555555}");
        p->Initialiser(IdEdu, QStringLiteral("n"), autre);
        EXPECT_EQ(cas->GetIdSourceIdentifiant(), autre);
    }
    GOptionsCommunProduits.HubDelegationAuthentification.serveurProduction = production;

    // the name is passed unchanged
    const auto instanciateur = Interroger<IInstanciateurParametresDelegationAuthentification>(
        TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TParametresDelegationEduConnect")));
    ASSERT_TRUE(instanciateur);
    const auto p = instanciateur->Instancier(IdEdu, QString(), TGUID());
    ASSERT_TRUE(Interroger<IParametresDelegationAuthentificationEduConnect>(p));
    EXPECT_TRUE(p->GetNom().isEmpty());
    EXPECT_TRUE(p->EstIdentique(CommeEdu(NouveauEdu().Get())));
}
