// The SOAP transport against a Python http.server: the headers of SOAP 1.1 and 1.2, a fault under
// a 500 handed back, any other failed status raised with its code and page.
#include "configuration/TransportSoap.h"
#include "configuration/ServeurHttpEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

QString QsSoap(const char* A)
{
    return QString::fromUtf8(A);
}

const QByteArray EnveloppeSoap = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><Demande/></s:Body></s:Envelope>)";

// Reverses the bytes it is given and tags the action.
class TFiltreEssai : public TAvecInterfaces<TObjetInterfacable, IFiltreMessagesSoap>
{
    VW_CLASS(TFiltreEssai, TObjetInterfacable)
public:
    TFiltreEssai() : inherited(true) {}
    QByteArray FiltrerRequete(const QByteArray& A) override { return A + "<!-- filtre -->"; }
    QByteArray FiltrerReponse(const QByteArray& A) override
    {
        ++Reponses;
        return A;
    }
    QString FiltrerActionSoap(const QString& A) override { return A + QsSoap("/filtre"); }
    int Reponses = 0;
};

class TransportSoap : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_GT(FServeur.Port(), 0); }
    TypeParametresTransportSoap Parametres(const char* AChemin, uint32_t AOptions = 0)
    {
        TypeParametresTransportSoap p;
        p.Url = FServeur.Url(QsSoap(AChemin));
        p.Session = &FSession;
        p.ConnectTimeout = 5000;
        p.ReceiveTimeout = 10000;
        p.Options = AOptions;
        return p;
    }

    TServeurHttpEssai FServeur;
    TSessionClientsHttp FSession{TypeInfoCreationSessionClientsHttp{}};
};

} // namespace

TEST_F(TransportSoap, TheHeadersOfEachVersion)
{
    const struct
    {
        uint32_t Options;
        const char* Action;
        const char* TypeContenu;
        const char* SoapAction;   // nullptr: no such header
    } cas[] = {
        {0, "a", "text/xml; charset=utf-8", "\"a\""},
        {0, "", "text/xml; charset=utf-8", ""},
        {0, "\"\"", "text/xml; charset=utf-8", "\"\""},
        {OptionsWebNode::Soap12, "a", "application/soap+xml; charset=utf-8;action=\"a\"", nullptr},
    };
    int rang = 0;
    for (const auto& c : cas) {
        TypeParametresTransportSoap p = Parametres("/echo", c.Options);
        p.EntetesSupplementaires = QsSoap("X-Essai: 1");
        const RefPtr<TTransportSoapWinHTTP> transport(NewObject<TTransportSoapWinHTTP>(p));
        transport->BeforeExecute(QsSoap(c.Action));
        transport->Execute(EnveloppeSoap);
        const QString entetes = FServeur.Entetes(rang);
        EXPECT_TRUE(entetes.startsWith(QsSoap("POST /echo\r\n"))) << entetes.toStdString();
        EXPECT_TRUE(entetes.contains(QsSoap("Content-Type: %1\r\n").arg(QsSoap(c.TypeContenu)))) << entetes.toStdString();
        EXPECT_TRUE(entetes.contains(QsSoap("X-Essai: 1\r\n"))) << entetes.toStdString();
        if (c.SoapAction) {
            EXPECT_TRUE(entetes.contains(QsSoap("SOAPAction: %1\r\n").arg(QsSoap(c.SoapAction)))) << entetes.toStdString();
        }
        else EXPECT_FALSE(entetes.contains(QsSoap("SOAPAction"), Qt::CaseInsensitive)) << entetes.toStdString();
        EXPECT_EQ(FServeur.Corps(rang), EnveloppeSoap);
        ++rang;
    }
    // the header lines themselves, extra headers or none
    EXPECT_EQ(TTransportSoapWinHTTP::EntetesRequete(QsSoap("urn:x"), false, QString()),
              QsSoap("Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"urn:x\"\r\n"));
}

TEST_F(TransportSoap, AFaultIsHandedBackAndOtherFailuresRaise)
{
    // a fault of the call's version under a 500: the answer, which the caller reads
    for (const auto& [chemin, options] : {std::pair{"/faute11", 0u}, {"/faute12", OptionsWebNode::Soap12}}) {
        const RefPtr<IInvocateurSoap> invocateur = TFabriqueInvocateursSoapWinHttp::Creer(Parametres(chemin, options));
        const TDocumentDOM reponse = invocateur->Appeler(QsSoap("a"), EnveloppeSoap);
        EXPECT_TRUE(reponse.DocumentElement()) << chemin;
        EXPECT_EQ(reponse.DocumentElement().LocalName(), QsSoap("Envelope")) << chemin;
    }
    // a 1.2 fault to a 1.1 call is not its fault: an HTTP failure
    try {
        TFabriqueInvocateursSoapWinHttp::Creer(Parametres("/faute12"))->Appeler(QsSoap("a"), EnveloppeSoap);
        ADD_FAILURE() << "no exception";
    } catch (const EExceptionSoapWinhttp& e) {
        EXPECT_EQ(e.FCodeHttp, 500);
    }
    // an HTML page: its code and its text
    try {
        TFabriqueInvocateursSoapWinHttp::Creer(Parametres("/404"))->Appeler(QsSoap("a"), EnveloppeSoap);
        ADD_FAILURE() << "no exception";
    } catch (const EExceptionSoapWinhttp& e) {
        EXPECT_EQ(e.FCodeHttp, 404);
        EXPECT_EQ(e.Message(), QsSoap("<html><body>Page introuvable</body></html>"));
        EXPECT_STREQ(e.ClassName(), "EExceptionSoapWinhttp");
        EXPECT_NE(dynamic_cast<const EExceptionWinhttp*>(&e), nullptr);
    }
    // a connection failure passes through as the client's error
    TypeParametresTransportSoap p = Parametres("/soap");
    p.Url = QsSoap("http://127.0.0.1:1/soap");
    EXPECT_THROW(TFabriqueInvocateursSoapWinHttp::Creer(p)->Appeler(QsSoap("a"), EnveloppeSoap), EExceptionWinhttp);
}

TEST_F(TransportSoap, TheFilterSeesTheActionTheRequestAndTheAnswer)
{
    TypeParametresTransportSoap p = Parametres("/soap");
    const RefPtr<TFiltreEssai> filtre(NewObject<TFiltreEssai>());
    p.Filtre = RefPtr<IFiltreMessagesSoap>(filtre.Get());
    const TDocumentDOM reponse = TFabriqueInvocateursSoapWinHttp::Creer(p)->Appeler(QsSoap("urn:lire"), EnveloppeSoap);
    EXPECT_TRUE(reponse.DocumentElement());
    EXPECT_TRUE(FServeur.Entetes(0).contains(QsSoap("SOAPAction: \"urn:lire/filtre\"\r\n")));
    EXPECT_EQ(FServeur.Corps(0), EnveloppeSoap + "<!-- filtre -->");
    EXPECT_EQ(filtre->Reponses, 1);
}

TEST(TransportSoapFaute, OnlyAnXmlBodyWithTheVersionsFaultIsAFault)
{
    const QByteArray faute11 = R"(<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body><e:Fault/></e:Body></e:Envelope>)";
    const QByteArray faute12 = R"(<e:Envelope xmlns:e="http://www.w3.org/2003/05/soap-envelope"><e:Body><e:Fault/></e:Body></e:Envelope>)";
    const struct
    {
        const char* TypeMime;
        QByteArray Corps;
        bool Soap12;
        bool Faute;
    } cas[] = {
        {"text/xml; charset=utf-8", faute11, false, true},
        {"TEXT/XML", faute11, false, true},
        {"text/html", faute11, false, false},
        {"application/soap+xml", faute12, true, true},
        {"application/soap+xml", faute11, true, false},
        {"text/xml", "<Fault/>", false, false},
        {"text/xml", "<pas fini", false, false},
        {"text/xml", "<!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>", false, false},
        {"text/xml", QByteArray(), false, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TTransportSoapWinHTTP::EstFauteSoap(QsSoap(c.TypeMime), c.Corps, c.Soap12), c.Faute) << c.TypeMime << " " << c.Corps.left(40).toStdString();
}
