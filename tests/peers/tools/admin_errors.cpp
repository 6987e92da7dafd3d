// Writes and reads the errors servers send when an administration call fails, for the peer check
// that decodes them with Python's struct. One request per line on standard input, fields
// separated by tabs; one answer line each.
//   encode <class> <message> [<title> | <mode>]   the bytes we send, in hexadecimal
//   encode EErreurArretMiseEnServiceClientsConnectes <message> <title> <recoverable> <name> <six counts>
//   decode <hex>                                  class, message and field read back, or "erreur"
#include "serialisation/BinaryFormatter.h"
#include "sessions/types/ExceptionsAdministration.h"
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

QByteArray Encoder(const QStringList& L)
{
    const QString& classe = L.value(1);
    const QString& message = L.value(2);
    if (classe == u"EExceptionGestionFichierADistance")
        return EncodeException(EExceptionGestionFichierADistance(message, L.value(3)));
    if (classe == u"EExceptionGFADDemandeEnregistrerSous")
        return EncodeException(EExceptionGFADDemandeEnregistrerSous(message, L.value(3)));
    if (classe == u"ExceptionNecessiteBaseChargee") return EncodeException(ExceptionNecessiteBaseChargee());
    if (classe == u"ESAEchecAuthentification") return EncodeException(ESAEchecAuthentification(message));
    if (classe == u"ESANonAutorise") return EncodeException(ESANonAutorise());
    if (classe == u"EExceptionDeconnexionClient")
        return EncodeException(
            EExceptionDeconnexionClient(message, static_cast<TypeModeDeconnexionApplicatif>(L.value(3).toInt())));
    if (classe == u"EErreurArretMiseEnServiceClientsConnectes") {
        TypeDecompteSessions d;
        int32_t* n[] = {&d.NbClientsLourd, &d.NbServeursHttp, &d.NbServicesWeb, &d.NbClientsEchangeData, &d.NbRelais, &d.NbServeurs};
        for (int i = 0; i < 6; ++i) *n[i] = L.value(6 + i).toInt();
        return EncodeException(EErreurArretMiseEnServiceClientsConnectes(message, L.value(3), L.value(4) == u"1", L.value(5), d));
    }
    if (classe == u"TErreurExtracteurArchiveInconnu") {
        RefPtr<TErreurExtracteurArchiveInconnu> e(NewObject<TErreurExtracteurArchiveInconnu>());
        TBinaryFormatter f;
        f.SerialiserInterface(static_cast<IResultat*>(e.Get()), TFSTout::Classe());
        return static_cast<TMemoryStream*>(f.GetFlux())->Bytes();
    }
    return {};
}

QString Decoder(const QByteArray& AOctets)
{
    try {
        const std::unique_ptr<EExceptionSerialisable> e = DecodeException(AOctets);
        QString champ;
        if (auto* g = dynamic_cast<EExceptionGestionFichierADistance*>(e.get())) champ = g->Titre();
        if (auto* d = dynamic_cast<EExceptionDeconnexionClient*>(e.get()))
            champ = QString::number(Ordinal(d->ModeDeconnexion()));
        if (auto* r = dynamic_cast<EErreurActivationDesactivationServeur*>(e.get()))
            champ = r->Titre() + u'\t' + QString::number(r->Recuperable());
        if (auto* c = dynamic_cast<EErreurArretMiseEnServiceClientsConnectes*>(e.get())) {
            const TypeDecompteSessions& d = c->DecompteSessions();
            champ += u'\t' + c->NomServeurDonnees();
            for (const int32_t n : {d.NbClientsLourd, d.NbServeursHttp, d.NbServicesWeb, d.NbClientsEchangeData, d.NbRelais, d.NbServeurs})
                champ += u'\t' + QString::number(n);
        }
        return QString::fromLatin1(e->ClassName()) + u'\t' + e->Message() + u'\t' + champ;
    } catch (const std::exception&) {
        return QStringLiteral("erreur");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    entree.setEncoding(QStringConverter::Utf8);
    sortie.setEncoding(QStringConverter::Utf8);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        const QStringList L = ligne.split(u'\t');
        if (L.value(0) == u"encode") sortie << QString::fromLatin1(Encoder(L).toHex()) << '\n';
        else sortie << Decoder(QByteArray::fromHex(L.value(1).toLatin1())) << '\n';
        sortie.flush();
    }
    return 0;
}
