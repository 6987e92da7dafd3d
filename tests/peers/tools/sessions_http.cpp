// Peer-check tool for the HTTP client sessions service: the configuration file of the folder
// given (prepared by the script), then one GET per address through the service's session.
//   sessions_http <folder> <user:password> <url>...
// Prints, per address, "statut <code> demandes <n> corps <body>" (n: how many times the user was
// asked for the proxy's credentials so far), or "erreur <class>: <message>"; then "agent <user agent>".
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/Exception.h"
#include "network/UrlDecomposee.h"
#include <QCoreApplication>
#include <iostream>

namespace {

// The user answers the credential demand with the given login.
class TSessionsAvecUtilisateur : public TSessionsClientsHttp
{
    VW_CLASS(TSessionsAvecUtilisateur, TSessionsClientsHttp)
public:
    TSessionsAvecUtilisateur(IInformationApplication* AInformation, const QString& ADossier, QString AAuth)
        : inherited(AInformation, ADossier, false, nullptr), FAuth(std::move(AAuth))
    {
    }
    int Demandes = 0;

protected:
    bool DemanderInfoAuthProxy(const QString&, TypeInfoAuthHttp& AInfoAuth) override
    {
        ++Demandes;
        AInfoAuth.Identifiant = TypeLoginChiffre::Create(FAuth.section(u':', 0, 0));
        AInfoAuth.MotDePasse = TypeMotDePasseChiffre::Create(FAuth.section(u':', 1));
        return true;
    }

private:
    QString FAuth;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 3) return 2;
    try {
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        const RefPtr<TSessionsAvecUtilisateur> sessions(NewObject<TSessionsAvecUtilisateur>(information.Get(), a[0] + u'/', a[1]));
        for (const QString& adresse : a.mid(2)) {
            try {
                const auto url = TypeUrlDecomposee::Create(adresse);
                TClientHttp client(sessions->GetSession(), url.NomServeur, url.PortTcp);
                TRequeteHttp requete(&client, nullptr, QStringLiteral("GET"), url.ParamUrl + url.ExtraInfo, url.Https, false,
                                     QStringLiteral("HTTP/1.1"));
                requete.AffecterTimeOuts(5000, 5000, 10000, 10000);
                requete.Executer({});
                std::cout << "statut " << requete.StatutReponse().toStdString() << " demandes " << sessions->Demandes << " corps "
                          << requete.Reponse().toStdString() << std::endl;
            } catch (const std::exception& e) {
                std::cout << "erreur " << TexteException(e).toStdString() << std::endl;
            }
        }
        std::cout << "agent " << sessions->GetSession()->InfoCreation().UserAgent.toStdString() << std::endl;
    } catch (const std::exception& e) {
        std::cout << "erreur " << TexteException(e).toStdString() << std::endl;
        return 1;
    }
    return 0;
}
