// Peer-check tool for the SOAP transport: one call of the action given to the address given.
//   transport_soap <url> <11|12> <action>
// Prints "reponse <root element's local name>", or "erreur <class>: <message>".
#include "configuration/TransportSoap.h"
#include "core/Exception.h"
#include <QCoreApplication>
#include <iostream>

// Makes one SOAP call and reports its outcome as a line on stdout. The command line supplies the
// address, the SOAP version and the action, while the body sent is a fixed small request. The exit
// code is 0 after a reply, 1 after an exception and 2, with nothing printed, when fewer than three
// arguments come.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 3) return 2;
    try {
        TSessionClientsHttp session{TypeInfoCreationSessionClientsHttp{}};
        TypeParametresTransportSoap p;
        p.Url = a[0];
        // The parameters hold only a pointer, so the session has to stay alive until the call
        // below is over.
        p.Session = &session;
        p.ConnectTimeout = 5000;
        p.ReceiveTimeout = 10000;
        // Any version text but "12" gives 0, hence SOAP 1.1; the envelope's namespace follows from
        // the same value, so the two can't disagree.
        p.Options = a[1] == QStringLiteral("12") ? OptionsWebNode::Soap12 : 0;
        const QString ns = QString::fromLatin1(p.Options ? NamespaceEnveloppeSoap12 : NamespaceEnveloppeSoap11);
        const QByteArray enveloppe = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\">"
                                                    "<soap:Body><Demande xmlns=\"urn:essai\">x</Demande></soap:Body></soap:Envelope>")
                                         .arg(ns)
                                         .toUtf8();
        const TDocumentDOM reponse = TFabriqueInvocateursSoapWinHttp::Creer(p)->Appeler(a[2], enveloppe);
        std::cout << "reponse " << reponse.DocumentElement().LocalName().toStdString() << std::endl;
    } catch (const std::exception& e) {
        std::cout << "erreur " << TexteException(e).toStdString() << std::endl;
        return 1;
    }
    return 0;
}
