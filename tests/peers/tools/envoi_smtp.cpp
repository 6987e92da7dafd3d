// Peer-check tool for the asynchronous SMTP sending: one JSON line on stdin
//   {"port", "ca", "login", "motdepasse", "de": [name, address], "courriers": [{"objet", "html", "to", "cc", "bcc"}]}
// sends the mails through the queue, the standard converter and the asynchronous method (STARTTLS,
// password authentication) to 127.0.0.1, the caller waiting as the console does; writes one JSON
// line: the result's message and counts, its failed recipients, and the traces and errors as the
// caller saw them, in order, with whether each came on the calling thread.
#include "core/Exception.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/EnvoiCourriersHtml.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "network/ClientSmtp.h"
#include "security/Certificat.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <iostream>
#include <thread>

namespace {

// Serves the sender and the recipients alike. A missing element is read as an undefined value and
// so becomes an empty text, without an exception.
TypeNomEtAdresseEMail NomEtAdresse(const QJsonValue& AValeur)
{
    const QJsonArray a = AValeur.toArray();
    return TypeNomEtAdresseEMail::Create(a.at(0).toString(), a.at(1).toString());
}

} // namespace

int main()
{
    std::string ligne;
    std::getline(std::cin, ligne);
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(ligne)).object();
    // The certificate stores are redirected to a temporary folder, deleted when main ends, so the
    // test authority never enters the user's own stores. The redirection must come before the
    // store is opened below.
    QTemporaryDir dossier;
    QDir().mkpath(dossier.path() + QStringLiteral("/u/ROOT"));
    QDir().mkpath(dossier.path() + QStringLiteral("/m"));
    DefinirDossiersMagasinsCertificats(dossier.path() + QStringLiteral("/u"), dossier.path() + QStringLiteral("/m"));
    QJsonObject sortie;
    try {
        QFile ca(json[u"ca"].toString());
        ca.open(QIODevice::ReadOnly);
        // The authority goes into ROOT before the sending starts, so that the server certificate
        // it issued can be verified during STARTTLS.
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});

        TypeParametresSmtp p = ParametresSmtpParDefaut();
        TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
        compte.NomEtAdresse = NomEtAdresse(json[u"de"]);
        compte.Confirmes = true;
        p.ComptesExpediteur.AjouterInfoExpediteur(compte);
        p.ConfigSmtp.NomServeur = QStringLiteral("localhost");
        p.ConfigSmtp.PortTcpServeur = uint16_t(json[u"port"].toInt());
        p.ConfigSmtp.AvecAuthentification = true;
        p.ConfigSmtp.Identifiant = TypeLoginChiffre::Create(json[u"login"].toString());
        p.ConfigSmtp.MotDePasse = TypeMotDePasseChiffre::Create(json[u"motdepasse"].toString());
        p.ConfigSmtp.TimeOut = 10000;
        p.ConfigSmtp.Confirmes = true;
        p.ConfigSmtp.InitialiserValeursChiffrees();

        // Shared with the sending method and kept here too, because its counter is read once the
        // sending is over.
        const RefPtr<TAttenteEssai> attente(NewObject<TAttenteEssai>());
        const RefPtr<TGestionnaireMethodeEnvoiEMail> gestionnaire(
            NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
        gestionnaire->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(attente.Get()));

        TEnvoiCourriersHtml envoi(QStringLiteral("Essai"), QStringLiteral("Essai 1.0"), false);
        for (const QJsonValue& v : json[u"courriers"].toArray()) {
            const QJsonObject c = v.toObject();
            // The mail belongs to the sending object: it is filled in place through this pointer
            // and not freed here.
            TCourrierHtml* courrier = envoi.AjouterCourrier();
            courrier->SetObjet(c[u"objet"].toString());
            courrier->SetContenuHtml(c[u"html"].toString());
            // Recipients are added in the order of this table, not that of the JSON keys: direct,
            // then copy, then blind copy. A missing key reads as an empty array and adds nobody.
            const std::pair<const char16_t*, TypeGenreDestinataireEMail> genres[] = {
                {u"to", TypeGenreDestinataireEMail::gdeDirect},
                {u"cc", TypeGenreDestinataireEMail::gdeEnCopie},
                {u"bcc", TypeGenreDestinataireEMail::gdeEnCopieCachee}};
            for (const auto& [cle, genre] : genres)
                for (const QJsonValue& d : c[QStringView(cle)].toArray()) courrier->AjouterDestinataireDeGenre(NomEtAdresse(d), genre);
        }
        QJsonArray traces;
        // The flag latches: a single trace from another thread leaves it true, even if the later
        // ones come on the calling thread.
        bool horsAppelant = false;
        const std::thread::id appelant = std::this_thread::get_id();
        TCustomTraceur traceur;
        // The lambda holds references to traces, horsAppelant and appelant. They are declared
        // before the tracer, and so outlive it.
        traceur.SetOnTraceChangeEvent([&](TCustomTraceur*, const QString& ALigne) {
            traces << ALigne;
            horsAppelant = horsAppelant || std::this_thread::get_id() != appelant;
        });
        const RefPtr<IResultat> r = envoi.EnvoyerTout(ParametresEmailDe(gestionnaire.Get(), p), false, &traceur, true, nullptr);
        sortie[u"message"] = r->GetMessage();
        sortie[u"erreur"] = r->EstErreur();
        // The counts and failed recipients exist only on this kind of result. For another one the
        // three keys are absent, while the message, error flag and traces are still given.
        if (auto* resultat = dynamic_cast<IResultatEnvoiCourriersHtml*>(r.Get())) {
            sortie[u"envoyes"] = resultat->GetNbEnvoyes();
            sortie[u"echecs"] = resultat->GetNbEchecs();
            sortie[u"destinataires_echec"] = QJsonArray::fromStringList(resultat->GetDestinatairesEnEchec());
        }
        sortie[u"traces"] = traces;
        sortie[u"hors_appelant"] = horsAppelant;
        sortie[u"reveils_manques"] = attente->PasSansReveil;
    } catch (const Exception& E) {
        // An Exception from the setup or the sending ends here, and the JSON line is still
        // printed. If EnvoyerTout throws, the traces gathered so far are not in it, as they are
        // copied after the call.
        sortie[u"exception"] = E.Message();
    }
    // The compact form has no line breaks, which keeps the answer on one line. The exit code is 0
    // even after a failure, so the script must look at "erreur" and "exception".
    std::cout << QJsonDocument(sortie).toJson(QJsonDocument::Compact).toStdString() << '\n';
    return 0;
}
