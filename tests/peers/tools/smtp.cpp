// Peer-check tool for the SMTP client. Reads on stdin, one per line (texts in hexadecimal
// UTF-8, "-" for empty):
//   config <server> <port> <clair|starttls|implicite> <aucune|motdepasse|oauth> <login> <password> <token> <timeout ms> <0|1 discovery> <0|1 old TLS>
//   ca <pem path in hex>                      trusted authority
//   courrier <id> <from> <to;...> <cc;...> <data>
//   lot                                       ends a batch (the client asks for the next one)
//   interrompre <n>                           interruption asked after the n-th outcome
// Writes "trace <text>", "erreur <0|1> <text>", "echec <id> <reason>", "succes <id>",
// and at the end "config <SansChiffrement> <TLSImplicite> <AvecAuthentification> <genre> <old TLS>".
#include "core/Exception.h"
#include "network/ClientSmtp.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <iostream>

namespace {

// Plays a script read from standard input against one TClientSmtp. The whole input is read first,
// building a configuration and a queue of batches; the client is created and run only once the
// input has ended. While EnvoyerTout runs, the client calls back into TRappel, which hands over
// the queued batches and prints each outcome. TRappel also holds a pointer back to the client, so
// that an outcome can ask for the interruption. The settings printed last are read from the client
// itself.
QString Texte(const QString& AHexa)
{
    return AHexa == u"-" ? QString() : QString::fromUtf8(QByteArray::fromHex(AHexa.toLatin1()));
}

class TRappel : public TAvecInterfaces<TObjetInterfacable, ICallBackClientSmtp>
{
    VW_CLASS(TRappel, TObjetInterfacable)
public:
    TRappel() : inherited(true) {}
    std::deque<TypeCourriersSmtp> Lots;
    // Borrowed from main, where the client is a local of the try block; null until it is built, so
    // Issue tests it first.
    TClientSmtp* Client = nullptr;
    // Issues is compared after being incremented, so it is at least 1 there: -1, or 0, means no
    // interruption.
    int InterrompreApres = -1;
    int Issues = 0;

    void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) override
    {
        // With no batch left, ACourriers is handed back untouched.
        if (Lots.empty()) return;
        ACourriers = Lots.front();
        Lots.pop_front();
    }
    void TraiterTrace(const QString& ATrace) override
    {
        // One "trace" line per line of text, so a trace ending with a line break also gives a last
        // empty one.
        for (const QString& l : ATrace.split(QStringLiteral("\r\n"))) std::cout << "trace " << l.toStdString() << '\n';
    }
    void TraiterErreur(const QString& AErreur, bool AFermeture) override
    {
        // The copy is needed because replace works in place. "a" and "b" on two lines come out as
        // "a | b", which keeps one event on one output line.
        std::cout << "erreur " << (AFermeture ? 1 : 0) << ' ' << QString(AErreur).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).toStdString()
                  << '\n';
    }
    void TraiterEchecCourrierEnvoye(const QString& ARaison, const TypeCourrierSmtp& ACourrier) override
    {
        std::cout << "echec " << ACourrier.Identifiant.toStdString() << ' '
                  << QString(ARaison).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).toStdString() << '\n';
        Issue();
    }
    void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override
    {
        std::cout << "succes " << ACourrier.Identifiant.toStdString() << '\n';
        Issue();
    }

private:
    void Issue()
    {
        // Failures and successes count together, and the equality makes the request happen once:
        // with 2, a failure then a success interrupts after the success, whose line is already
        // printed.
        if (++Issues == InterrompreApres && Client) Client->DemanderInterruption(QStringLiteral("essai"));
    }
};

} // namespace

int main()
{
    QTemporaryDir dossier;
    // The certificate folders are set before any "ca" line can open the ROOT store, and they go
    // away with the temporary folder at the end of main.
    QDir().mkpath(dossier.path() + QStringLiteral("/u/ROOT"));
    QDir().mkpath(dossier.path() + QStringLiteral("/m"));
    DefinirDossiersMagasinsCertificats(dossier.path() + QStringLiteral("/u"), dossier.path() + QStringLiteral("/m"));
    // Declared outside the try block, so it outlives the client that calls it.
    const RefPtr<TRappel> rappel(NewObject<TRappel>());
    TypeConfigSmtp config;
    bool decouverte = false;
    TypeCourriersSmtp lot;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        // Empty parts are dropped, so an empty text must be written "-"; otherwise the fields
        // after it would shift and the size tests below would pass over the line.
        const QStringList a = QString::fromStdString(ligne).split(u' ', Qt::SkipEmptyParts);
        if (a.value(0) == u"config" && a.size() == 11) {
            config.NomServeur = a[1];
            config.PortTcpServeur = uint16_t(a[2].toUInt());
            // "starttls" leaves both this flag and TLSImplicite false.
            config.SansChiffrement = a[3] == u"clair";
            config.TLSImplicite = a[3] == u"implicite";
            config.AvecAuthentification = a[4] != u"aucune";
            // "aucune" also gives the password kind here; AvecAuthentification is what tells the
            // two apart.
            config.GenreAuthentification = a[4] == u"oauth" ? TypeGenreAuthentificationSmtp::gasOAuth : TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
            config.Identifiant = TypeLoginChiffre::Create(Texte(a[5]));
            config.MotDePasse = TypeMotDePasseChiffre::Create(Texte(a[6]));
            config.ConfigOAuth.JetonAcces = TypeMotDePasseChiffre::Create(Texte(a[7]));
            config.ConfigOAuth.IdClient = TypeLoginChiffre::Create(QStringLiteral("client"));
            config.ConfigOAuth.PointTermJeton = QStringLiteral("https://jeton.essai/");
            config.ConfigOAuth.PointTermAutorisation = QStringLiteral("https://auth.essai/");
            config.ConfigOAuth.Etendue = QStringLiteral("smtp");
            config.ConfigOAuth.AvecJetons = true;
            config.TimeOut = a[8].toLongLong();
            decouverte = a[9] == u"1";
            config.AccepterAnciennesVersionsTLS = a[10] == u"1";
            config.Confirmes = true;
            config.InitialiserValeursChiffrees();
        } else if (a.value(0) == u"ca" && a.size() == 2) {
            QFile f(Texte(a[1]));
            f.open(QIODevice::ReadOnly);
            OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(f.readAll()).Get(), {});
        } else if (a.value(0) == u"courrier" && a.size() == 6) {
            TypeDestinatairesEMail d;
            // Index 0 takes the "to" list and index 1 the "cc" list. "-" decodes to an empty text
            // and adds no recipient.
            for (const QString& x : Texte(a[3]).split(u';', Qt::SkipEmptyParts)) d[0].push_back(TypeNomEtAdresseEMail::Create({}, x));
            for (const QString& x : Texte(a[4]).split(u';', Qt::SkipEmptyParts)) d[1].push_back(TypeNomEtAdresseEMail::Create({}, x));
            // The identifier is the one field kept as typed, not decoded, so outcomes print it as
            // the script wrote it.
            lot.push_back(TypeCourrierSmtp::Create(a[1], TypeNomEtAdresseEMail::Create({}, Texte(a[2])), d, {}, false, Texte(a[5]), {}));
        } else if (a.value(0) == u"lot") {
            // Only batches closed by "lot" reach the queue, so the last one needs its "lot" line
            // too.
            rappel->Lots.push_back(lot);
            lot.clear();
        } else if (a.value(0) == u"interrompre" && a.size() == 2) {
            rappel->InterrompreApres = a[1].toInt();
        }
    }
    try {
        TClientSmtp client(config, rappel.Get(), decouverte);
        // Has to be set before EnvoyerTout, during which the outcomes arrive.
        rappel->Client = &client;
        client.EnvoyerTout();
        const TypeConfigSmtp& c = client.ConfigSmtp();
        std::cout << "config " << c.SansChiffrement << ' ' << c.TLSImplicite << ' ' << c.AvecAuthentification << ' '
                  << int(c.GenreAuthentification) << ' ' << c.AccepterAnciennesVersionsTLS << '\n';
    } catch (const Exception& E) {
        std::cout << "exception " << E.Message().toStdString() << '\n';
        return 1;
    }
    return 0;
}
