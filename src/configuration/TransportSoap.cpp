#include "configuration/TransportSoap.h"

#include "core/text/Encoding.h"

EExceptionSoapWinhttp::EExceptionSoapWinhttp(const QString& AMessage, int32_t ACodeHttp)
    : EExceptionWinhttp(uint32_t(ACodeHttp), QString()), FCodeHttp(ACodeHttp)
{
    SetMessage(AMessage);
}

TTransportSoapWinHTTP::TTransportSoapWinHTTP(const TypeParametresTransportSoap& AParametres)
    : inherited(true), FUrl(TypeUrlDecomposee::Create(AParametres.Url)), FSession(AParametres.Session),
      FAttente(AParametres.Attente), FOptions(AParametres.Options), FEntetesSupplementaires(AParametres.EntetesSupplementaires),
      FCertificatClient(AParametres.CertificatClient), FSansCookies(AParametres.SansCookies), FFiltre(AParametres.Filtre),
      FnResolveTimeout(AParametres.ResolveTimeout), FnConnectTimeout(AParametres.ConnectTimeout),
      FnSendTimeout(AParametres.SendTimeout), FnReceiveTimeout(AParametres.ReceiveTimeout)
{
}

void TTransportSoapWinHTTP::BeforeExecute(const QString& AActionSoap)
{
    FActionSoap = FFiltre ? FFiltre->FiltrerActionSoap(AActionSoap) : AActionSoap;
}

QString TTransportSoapWinHTTP::EntetesRequete(const QString& AAction, bool ASoap12, const QString& AEntetesSupplementaires)
{
    QString entetes = QStringLiteral("Content-Type: ");
    if (ASoap12) {
        entetes += QStringLiteral("application/soap+xml; charset=utf-8;action=\"%1\"").arg(AAction);
    } else {
        entetes += QStringLiteral("text/xml; charset=utf-8");
        entetes += QStringLiteral("\r\n");
        if (AAction.isEmpty()) entetes += QStringLiteral("SOAPAction:");
        else if (AAction == QStringLiteral("\"\"")) entetes += QStringLiteral("SOAPAction: \"\"");
        else entetes += QStringLiteral("SOAPAction: \"") + AAction + u'"';
    }
    return entetes + QStringLiteral("\r\n") + AEntetesSupplementaires;
}

bool TTransportSoapWinHTTP::EstFauteSoap(const QString& ATypeMime, const QByteArray& AReponse, bool ASoap12)
{
    if (!ATypeMime.contains(QStringLiteral("xml"), Qt::CaseInsensitive)) return false;
    try {
        TDocumentDOM document = TDocumentDOM::Charger(AReponse);
        document.SetSelectionNamespaces(QStringLiteral("xmlns:soap=\"%1\"")
                                            .arg(QLatin1String(ASoap12 ? NamespaceEnveloppeSoap12 : NamespaceEnveloppeSoap11)));
        return bool(document.SelectNode(QStringLiteral("//soap:Fault")));
    } catch (const std::exception&) {
        // an answer that cannot be read is no fault
        return false;
    }
}

QByteArray TTransportSoapWinHTTP::Execute(const QString& AMessage)
{
    return Execute(TEncoding::UTF8()->GetBytes(AMessage));
}

QByteArray TTransportSoapWinHTTP::Execute(const QByteArray& ARequete)
{
    const QByteArray corps = FFiltre ? FFiltre->FiltrerRequete(ARequete) : ARequete;
    const bool soap12 = (FOptions & OptionsWebNode::Soap12) != 0;
    const QString entetes = EntetesRequete(FActionSoap, soap12, FEntetesSupplementaires);
    TClientHttp client(FSession, FUrl.NomServeur, FUrl.PortTcp);
    TRequeteHttp requete(&client, FAttente.Get(), QStringLiteral("POST"), FUrl.ParamUrl + FUrl.ExtraInfo, FUrl.Https, false,
                         QStringLiteral("HTTP/1.1"));
    requete.AffecterTimeOuts(FnResolveTimeout, FnConnectTimeout, FnSendTimeout, FnReceiveTimeout);
    if (FSansCookies) requete.DesactiverCookies();
    if (FCertificatClient) requete.AjouterCertificatClient(FCertificatClient.Get());
    requete.Executer(corps, entetes, true);
    const QString statut = requete.StatutReponse();
    QByteArray reponse = requete.Reponse();
    if (statut != QStringLiteral("200") && !EstFauteSoap(requete.TypeMimeReponse(), reponse, soap12))
        throw EExceptionSoapWinhttp(TEncoding::ANSI()->GetString(reponse), statut.toInt());
    if (FFiltre && !reponse.isEmpty()) reponse = FFiltre->FiltrerReponse(reponse);
    return reponse;
}

namespace {

class TInvocateurSoapWinHttp : public TAvecInterfaces<TObjetInterfacable, IInvocateurSoap>
{
    VW_CLASS(TInvocateurSoapWinHttp, TObjetInterfacable)
public:
    explicit TInvocateurSoapWinHttp(const TypeParametresTransportSoap& AParametres)
        : inherited(true), FTransport(NewObject<TTransportSoapWinHTTP>(AParametres))
    {
    }
    TDocumentDOM Appeler(const QString& AAction, const QByteArray& AEnveloppe) override
    {
        FTransport->BeforeExecute(AAction);
        return TDocumentDOM::Charger(FTransport->Execute(AEnveloppe));
    }
    IWebNode* Transport() override { return FTransport.Get(); }

private:
    RefPtr<TTransportSoapWinHTTP> FTransport;
};

} // namespace

RefPtr<IInvocateurSoap> TFabriqueInvocateursSoapWinHttp::Creer(const TypeParametresTransportSoap& AParametres)
{
    return RefPtr<IInvocateurSoap>(NewObject<TInvocateurSoapWinHttp>(AParametres));
}
