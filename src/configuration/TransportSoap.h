#pragma once
// SOAP calls over the program's own HTTP client sessions (their proxies, TLS options and wait
// service): the transport posts an envelope with the SOAP 1.1 or 1.2 headers and gives back the
// answer's bytes; a SOAP fault comes back like an answer, any other failed status raises
// EExceptionSoapWinhttp. The caller made by TFabriqueInvocateursSoapWinHttp takes an action and
// an envelope and returns the answer's document.
#include "core/ObjetInterfacable.h"
#include "core/execution/Attente.h"
#include "network/ClientHttp.h"
#include "network/ExceptionWinhttp.h"
#include "network/UrlDecomposee.h"
#include "security/Certificat.h"
#include "serialisation/xml/DOM.h"
#include <QByteArray>
#include <QString>

// A failed HTTP status of a SOAP call; the message is the answer's body as ANSI text.
class EExceptionSoapWinhttp : public EExceptionWinhttp
{
public:
    EExceptionSoapWinhttp(const QString& AMessage, int32_t ACodeHttp);
    const char* ClassName() const override { return "EExceptionSoapWinhttp"; }
    int32_t FCodeHttp = 0;
};

// May rewrite what a SOAP call sends and receives.
struct IFiltreMessagesSoap : virtual IInterface
{
    VW_INTERFACE(IFiltreMessagesSoap, "{3B7E2A91-6C4D-4F8E-9A15-2D8C7B4E6F03}")
    virtual QByteArray FiltrerRequete(const QByteArray& ARequete) = 0;
    virtual QByteArray FiltrerReponse(const QByteArray& AReponse) = 0;
    virtual QString FiltrerActionSoap(const QString& AAction) = 0;
};

namespace OptionsWebNode {
inline constexpr uint32_t Soap12 = 1;
}
inline constexpr char NamespaceEnveloppeSoap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char NamespaceEnveloppeSoap12[] = "http://www.w3.org/2003/05/soap-envelope";

// The transport of SOAP messages as a SOAP client drives it.
struct IWebNode : virtual IInterface
{
    VW_INTERFACE(IWebNode, "{A4C93E07-1B58-4D2F-8E6A-F0B12C7D9E45}")
    // Before each call: the SOAP action of the method called.
    virtual void BeforeExecute(const QString& AActionSoap) = 0;
    virtual QByteArray Execute(const QString& AMessage) = 0;
    virtual QByteArray Execute(const QByteArray& ARequete) = 0;
    virtual QString GetMimeBoundary() = 0;
    virtual void SetMimeBoundary(const QString& AValeur) = 0;
    virtual uint32_t GetWebNodeOptions() = 0;
    virtual void SetWebNodeOptions(uint32_t AValeur) = 0;
};

struct TypeParametresTransportSoap
{
    QString Url;
    TSessionClientsHttp* Session = nullptr;   // not owned
    RefPtr<IAttente> Attente;
    int32_t ResolveTimeout = 0, ConnectTimeout = 0, SendTimeout = 0, ReceiveTimeout = 0;
    QString EntetesSupplementaires;   // CR LF separated
    uint32_t Options = 0;             // OptionsWebNode
    RefPtr<ICertificat> CertificatClient;
    bool SansCookies = false;
    RefPtr<IFiltreMessagesSoap> Filtre;
};

class TTransportSoapWinHTTP : public TAvecInterfaces<TObjetInterfacable, IWebNode>
{
    VW_CLASS(TTransportSoapWinHTTP, TObjetInterfacable)
public:
    // Raises EExceptionWinhttp "WinHttpCrackUrl" for a URL that cannot be split.
    explicit TTransportSoapWinHTTP(const TypeParametresTransportSoap& AParametres);

    void BeforeExecute(const QString& AActionSoap) override;
    QByteArray Execute(const QString& AMessage) override;
    QByteArray Execute(const QByteArray& ARequete) override;
    QString GetMimeBoundary() override { return FMimeBoundary; }
    void SetMimeBoundary(const QString& AValeur) override { FMimeBoundary = AValeur; }
    uint32_t GetWebNodeOptions() override { return FOptions; }
    void SetWebNodeOptions(uint32_t AValeur) override { FOptions = AValeur; }

    // The headers of a call: Content-Type (and SOAPAction in 1.1), CR LF, the extra headers.
    static QString EntetesRequete(const QString& AAction, bool ASoap12, const QString& AEntetesSupplementaires);
    // A SOAP fault: an XML content type and a body holding //soap:Fault of the version's envelope.
    static bool EstFauteSoap(const QString& ATypeMime, const QByteArray& AReponse, bool ASoap12);

private:
    TypeUrlDecomposee FUrl;
    TSessionClientsHttp* FSession;
    RefPtr<IAttente> FAttente;
    QString FActionSoap;
    QString FMimeBoundary;
    uint32_t FOptions;
    QString FEntetesSupplementaires;
    RefPtr<ICertificat> FCertificatClient;
    bool FSansCookies;
    RefPtr<IFiltreMessagesSoap> FFiltre;
    int32_t FnResolveTimeout, FnConnectTimeout, FnSendTimeout, FnReceiveTimeout;
};

// A ready-to-call web service: one action, one envelope, the answer's document (a fault too).
struct IInvocateurSoap : virtual IInterface
{
    VW_INTERFACE(IInvocateurSoap, "{6E1F4B82-93A7-4C5D-B0E8-15D7A2C9F364}")
    virtual TDocumentDOM Appeler(const QString& AAction, const QByteArray& AEnveloppe) = 0;
    virtual IWebNode* Transport() = 0;
};

class TFabriqueInvocateursSoapWinHttp
{
public:
    static RefPtr<IInvocateurSoap> Creer(const TypeParametresTransportSoap& AParametres);
};
