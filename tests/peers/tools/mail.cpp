// Peer-check tool for the HTML mails. Reads on stdin, one request per line, arguments in
// hexadecimal UTF-8; writes one line per request, in hexadecimal UTF-8 (or "erreur <text>"):
//   message <json>   the text of one mail (fields below), written with a fixed date and boundary
//   date <TZ>        the "Date" value of now under that TZ (plain text)
//   nom <text>       the attachment name shown for a file name
//   envoi <json>     a whole sending through the queue and the SMTP client to 127.0.0.1:<port>;
//                    answers {"message", "erreur", "envoyes", "echecs", "identifiants"}
// A mail: {"sep", "id", "mailer", "objet", "date", "de": [name, address], "reponse",
// "delapartde", "to"/"cc"/"bcc": [[name, address]...], "html", "entetes": [line...],
// "pieces": [[name, bytes in hex]...]}.
#include "core/Exception.h"
#include "core/text/UtilitairesChaines.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/EnvoiCourriersHtml.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "mail/MethodeSmtp.h"
#include "network/ClientSmtp.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

// Undoes the hexadecimal of a request argument: "c3a9" gives "é". QByteArray::fromHex skips
// characters that are not hexadecimal digits, so a malformed argument yields a shorter text and
// raises nothing. An empty argument gives an empty text.
QString Texte(const std::string& AHexa)
{
    return QString::fromUtf8(QByteArray::fromHex(QByteArray::fromStdString(AHexa)));
}

// Keeps an answer on one line whatever the text holds, since line breaks become digits too:
// "é\r\n" is written c3a90d0a.
std::string Hexa(const QString& ATexte)
{
    return ATexte.toUtf8().toHex().toStdString();
}

// Reads a [name, address] pair by position. A missing element, or a value that is not an array,
// gives empty strings, because QJsonArray::at answers an undefined value when out of range.
TypeNomEtAdresseEMail NomEtAdresse(const QJsonValue& AValeur)
{
    const QJsonArray a = AValeur.toArray();
    return TypeNomEtAdresseEMail::Create(a.at(0).toString(), a.at(1).toString());
}

// Fills a mail for both "message" and "envoi". An absent key gives an empty text or an empty list,
// except for the keys tested with contains, whose setter is then not called at all.
void Remplir(TCourrierHtml& ACourrier, const QJsonObject& AJson)
{
    // Without the test, a request with no "id" would overwrite the mail's own identifier with an
    // empty text.
    if (AJson.contains(u"id")) ACourrier.SetIdentifiant(AJson[u"id"].toString());
    if (AJson.contains(u"mailer")) ACourrier.SetNomMailer(AJson[u"mailer"].toString());
    ACourrier.SetObjet(AJson[u"objet"].toString());
    ACourrier.SetDeLaPartDe(AJson[u"delapartde"].toString());
    const std::pair<const char16_t*, TypeGenreDestinataireEMail> genres[] = {{u"to", TypeGenreDestinataireEMail::gdeDirect},
                                                                             {u"cc", TypeGenreDestinataireEMail::gdeEnCopie},
                                                                             {u"bcc", TypeGenreDestinataireEMail::gdeEnCopieCachee}};
    // Recipients are added kind by kind, "to" then "cc" then "bcc", and in array order within each
    // kind, whatever the order of the keys in the JSON.
    for (const auto& [cle, genre] : genres)
        for (const QJsonValue& d : AJson[QStringView(cle)].toArray()) ACourrier.AjouterDestinataireDeGenre(NomEtAdresse(d), genre);
    for (const QJsonValue& e : AJson[u"entetes"].toArray()) ACourrier.AjouterEntetePersonnalise(e.toString());
    ACourrier.SetContenuHtml(AJson[u"html"].toString());
    // The JSON gives the name first and the bytes second, while AjouterPieceJointe takes the bytes
    // first.
    for (const QJsonValue& p : AJson[u"pieces"].toArray())
        ACourrier.AjouterPieceJointe(QByteArray::fromHex(p.toArray().at(1).toString().toLatin1()), p.toArray().at(0).toString());
    // Comes last, once recipients, headers, HTML and attachments are in place. A request without
    // "date" leaves the mail unfinalised here.
    if (AJson.contains(u"date")) ACourrier.Finaliser(AJson[u"date"].toString());
}

// Starts from the default account and replaces just the sender and the reply address; an absent
// "reponse" sets the latter to an empty text.
TypeInfoExpediteurSmtp Expediteur(const QJsonObject& AJson)
{
    TypeInfoExpediteurSmtp e = InfoExpediteurParDefaut();
    e.NomEtAdresse = NomEtAdresse(AJson[u"de"]);
    e.AdresseReponse = AJson[u"reponse"].toString();
    return e;
}

// The SMTP exchange on the calling thread, as the program's worker runs it.
class TMethodeSmtpDirecte : public TMethodeSmtp
{
    VW_CLASS(TMethodeSmtpDirecte, TMethodeSmtp)
public:
    using inherited::inherited;

protected:
    void EnvoyerAvecCallBack(ICallBackClientSmtp* ACallBack) override
    {
        // The client is local to the call, so it is gone once EnvoyerTout returns; ACallBack must
        // stay valid until then.
        TClientSmtp client(Parametres().ConfigSmtp, ACallBack, false);
        client.EnvoyerTout();
    }
};

class TConstructeurDirect : public TConstructeurMethodeEnvoiEMail
{
    VW_CLASS(TConstructeurDirect, TConstructeurMethodeEnvoiEMail)
public:
    // Accepts whatever settings it is offered, so this constructor never turns down the ones Envoi
    // prepares.
    bool PeutConstruire(const TypeParametresSmtp&) override { return true; }
    RefPtr<IMethodeEnvoiEMail> Construire(const TypeParametresSmtp& AParametres) override
    {
        return RefPtr<IMethodeEnvoiEMail>(NewObject<TMethodeSmtpDirecte>(AParametres));
    }
};

// Sends the mails of "courriers" in one batch: sets up the account and server, registers the
// direct method with a manager, fills the mails, then turns the result into JSON.
QJsonObject Envoi(const QJsonObject& AJson)
{
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    TypeInfoExpediteurSmtp compte = Expediteur(AJson);
    p.ComptesExpediteur.AjouterInfoExpediteur(compte);
    p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
    p.ConfigSmtp.PortTcpServeur = uint16_t(AJson[u"port"].toInt());
    // A plain exchange without login, so the local server needs neither a certificate nor an
    // account.
    p.ConfigSmtp.SansChiffrement = true;
    p.ConfigSmtp.AvecAuthentification = false;
    p.ConfigSmtp.TimeOut = 10000;
    p.ConfigSmtp.Confirmes = true;
    // Held in a RefPtr until the function ends, because the sending below receives it as a bare
    // pointer from Get().
    RefPtr<TGestionnaireMethodeEnvoiEMail> gestionnaire(
        NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
    gestionnaire->AjouterConstructeur(NewObject<TConstructeurDirect>());
    TEnvoiCourriersHtml envoi(AJson[u"produit"].toString(), AJson[u"version"].toString(), false);
    QJsonArray identifiants;
    for (const QJsonValue& c : AJson[u"courriers"].toArray()) {
        TCourrierHtml* courrier = envoi.AjouterCourrier();
        Remplir(*courrier, c.toObject());
        // Read after Remplir, which may have replaced the identifier by the request's "id".
        identifiants << courrier->Identifiant();
    }
    const RefPtr<IResultat> r = envoi.EnvoyerTout(ParametresEmailDe(gestionnaire.Get(), p), false, nullptr, false, nullptr);
    QJsonObject sortie;
    sortie[u"message"] = r->GetMessage();
    sortie[u"erreur"] = r->EstErreur();
    sortie[u"identifiants"] = identifiants;
    // The counts exist only on this result class. With another kind of result, "envoyes" and
    // "echecs" are left out of the answer and not set to 0.
    if (auto* resultat = dynamic_cast<TResultatEnvoiCourriersHtml*>(r.Get())) {
        sortie[u"envoyes"] = resultat->GetNbEnvoyes();
        sortie[u"echecs"] = resultat->GetNbEchecs();
    }
    return sortie;
}

} // namespace

int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        // "nom 61" splits into "nom" and "61". Without a space, find gives npos, so the whole line
        // is the command and the argument is empty.
        const auto espace = ligne.find(' ');
        const std::string commande = ligne.substr(0, espace);
        const std::string argument = espace == std::string::npos ? std::string() : ligne.substr(espace + 1);
        // The try sits inside the loop, so a request that raises gets its "erreur" line and the
        // next one is still served.
        try {
            if (commande == "message") {
                // Text that is not valid JSON gives an empty object, hence a mail with empty
                // fields and no parse error.
                const QJsonObject json = QJsonDocument::fromJson(Texte(argument).toUtf8()).object();
                TCourrierHtml courrier(json[u"sep"].toString());
                Remplir(courrier, json);
                std::cout << Hexa(courrier.EntetesEtContenu(Expediteur(json))) << '\n';
            } else if (commande == "date") {
                // The zone arrives in hexadecimal too, 555443 for UTC. It stays set for the whole
                // process until another "date" request, and tzset makes the C library take it up.
                setenv("TZ", Texte(argument).toUtf8().constData(), 1);
                tzset();
                std::cout << Hexa(TCourrierHtml::GetDateRfc822()) << '\n';
            } else if (commande == "nom") {
                std::cout << Hexa(NettoyerNomFichierAscii(Texte(argument))) << '\n';
            } else if (commande == "envoi") {
                const QJsonObject json = QJsonDocument::fromJson(Texte(argument).toUtf8()).object();
                std::cout << Hexa(QString::fromUtf8(QJsonDocument(Envoi(json)).toJson(QJsonDocument::Compact))) << '\n';
            } else {
                // An empty line ends here as well, so each line read gets an answer.
                std::cout << "erreur commande inconnue\n";
            }
        } catch (const std::exception& e) {
            std::cout << "erreur " << TexteException(e).toStdString() << '\n';
        }
        // '\n' does not flush, and a peer on a pipe that waits for this answer before its next
        // request would block.
        std::cout.flush();
    }
    return 0;
}
