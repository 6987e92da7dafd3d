#include "configuration/RequeteHttpThreadSecondaire.h"

#include "network/ClientHttp.h"
#include "network/UrlDecomposee.h"

namespace {
// A copy that shares no storage with the caller's string.
QString CopiePriveeRequete(const QString& A)
{
    return QString(A.constData(), A.size());
}
} // namespace

TThreadRequeteHttp::TThreadRequeteHttp(ISessionsClientsHttp* ASessionsHttp, const QString& AUrl, const QString& AMethode,
                                       const QString& AEntetes, const QByteArray& ARequete, int32_t AnResolveTimeout,
                                       int32_t AnConnectTimeout, int32_t AnSendTimeout, int32_t AnReceiveTimeout)
    : FSessionsHttp(ASessionsHttp->CreerSessionsSecondaires()), FUrl(CopiePriveeRequete(AUrl)), FMethode(CopiePriveeRequete(AMethode)),
      FEntetes(CopiePriveeRequete(AEntetes)), FRequete(ARequete.constData(), ARequete.size()),
      FnResolveTimeout(AnResolveTimeout), FnConnectTimeout(AnConnectTimeout), FnSendTimeout(AnSendTimeout),
      FnReceiveTimeout(AnReceiveTimeout)
{
}

TThreadRequeteHttp::~TThreadRequeteHttp()
{
    // the body may still use the sessions
    WaitFor();
}

void TThreadRequeteHttp::Execute()
{
    struct TFin
    {
        TThreadRequeteHttp* Thread;
        ~TFin()
        {
            Thread->FCorpsTermine = true;
            Thread->ReveillerThreadPrincipal();
        }
    } fin{this};
    Requete();
}

void TThreadRequeteHttp::Requete()
{
    const RefPtr<TAttenteBloquante> attente(NewObject<TAttenteBloquante>());
    const TypeUrlDecomposee url = TypeUrlDecomposee::Create(FUrl);
    TClientHttp client(FSessionsHttp->GetSession(), url.NomServeur, url.PortTcp);
    TRequeteHttp requete(&client, attente.Get(), FMethode, url.ParamUrl + url.ExtraInfo, url.Https, false,
                         QStringLiteral("HTTP/1.1"));
    requete.AffecterTimeOuts(FnResolveTimeout, FnConnectTimeout, FnSendTimeout, FnReceiveTimeout);
    // a redirection is an answer of its own: the caller sees its status
    requete.DesactiverFonctionsHttp(TypeFonctionsHttpDesactivable{TypeFonctionHttpDesactivable::fhdRedirects});
    if (!url.Identifiant.isEmpty()) {
        if (!FEntetes.isEmpty()) FEntetes += QStringLiteral("\r\n");
        FEntetes += url.AuthentificationBasique();
    }
    requete.Executer(FRequete, FEntetes, true);
    FReponse = requete.Reponse();
    FTypeMimeReponse = requete.GetEntete(EntetesHttp::CONTENT_TYPE);
    FSetCookieReponse = requete.GetEntete(EntetesHttp::SET_COOKIE);
    FStatutReponse = requete.GetEntete(EntetesHttp::STATUS_CODE);
    FStrStatutReponse = requete.GetEntete(EntetesHttp::STATUS_TEXT);
}

bool StatutHttpReussi(const QString& AStatut)
{
    return AStatut.size() == 3 && AStatut.at(0) == u'2';
}

bool TServiceRequeteHttpThreadSecondaire::Executer()
{
    if (FThreadTraitement && ThreadRequete()->CorpsTermine()) FThreadTraitement->WaitFor();
    return inherited::Executer();
}

void TServiceRequeteHttpThreadSecondaire::LancerRequete(TThreadRequeteHttp* AThread)
{
    FThreadTraitement.reset(AThread);
    AThread->Start();
    Enregistrer();
}

void TServiceRequeteHttpThreadSecondaire::FinThread()
{
    TThreadRequeteHttp* thread = ThreadRequete();
    std::exception_ptr exception = thread->GetExceptionNonGeree(true, false);
    TraiterReponse(thread->Reponse(), thread->StatutReponse(), thread->StrStatutReponse(), thread->TypeMimeReponse(),
                   exception);
}

void TServiceRequeteHttpThreadSecondaire::ExploiterReponse(const QByteArray&, const QString&, std::exception_ptr) {}

void TServiceRequeteHttpThreadSecondaire::TraiterReponse(const QByteArray& AReponse, const QString& AStatut,
                                                         const QString& AStrStatut, const QString& ATypeMime,
                                                         std::exception_ptr& AException)
{
    if (!AException && !StatutHttpReussi(AStatut)) AException = std::make_exception_ptr(Exception(AStrStatut));
    ExploiterReponse(AReponse, ATypeMime, std::exchange(AException, nullptr));
}
