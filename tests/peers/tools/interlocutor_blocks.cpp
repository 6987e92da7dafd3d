// Peer-check tool for the blocks interlocutors exchange.
//   write: one line per block that a live interlocutor hands to a recording intermediary:
//          "<kind> <source> <target> <exchange> <flags> <hex>", after a line "ids <own> <target>".
//   read:  reads lines "<kind> <hex>" on stdin and answers each with "ok <fields>" or
//          "erreur <message>", one line per request.
#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>
#include <string>

namespace {

// Stands in for a real channel: it forwards nothing, so each block handed to it ends as one text
// line on stdout.
class TIntermediaireEnregistreur : public TAvecInterfaces<TObjetInterfacable, IIntermediaire>
{
    VW_CLASS(TIntermediaireEnregistreur, TObjetInterfacable)
public:
    TIntermediaireEnregistreur() : inherited(true) {}
    QString GetDescription() override { return QStringLiteral("{\"type\":\"channel\",\"name\":\"peer\"}"); }
    // Receives the block already serialised. The sending intermediary is left unnamed because the
    // output has no field for it.
    void RecevoirMessage(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                         uint32_t AAutorisations, QByteArray ADonnees) override
    {
        // Hex keeps binary data free of spaces and newlines, so the line still splits on single
        // spaces; the exchange and flags are in decimal.
        std::cout << Genre.toStdString() << ' ' << AIdSource.ToString().toStdString() << ' '
                  << AIdCible.ToString().toStdString() << ' ' << AIdEchange << ' ' << AAutorisations << ' '
                  << ADonnees.toHex().toStdString() << '\n';
    }
    // Label for the next recorded line. The callback isn't told which kind of block it receives,
    // so Ecrire must set this before the call that sends it.
    QString Genre;
};

// Drives a real interlocutor through one call per kind of block, with fixed inputs apart from the
// two interlocutors' own identifiers.
int Ecrire()
{
    const RefPtr<TInterlocuteur> a(NewObject<TInterlocuteur>(128));
    const RefPtr<TInterlocuteur> cible(NewObject<TInterlocuteur>(32));
    const RefPtr<TIntermediaireEnregistreur> canal(NewObject<TIntermediaireEnregistreur>());
    const TGUID relais = TGUID::Parse("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    const TGUID service = TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    const TGUID t = cible->GetIdentifiant();
    // Routes the target's identifier through the recorder, so blocks addressed to it reach canal
    // rather than cible.
    a->AjouterRoutes({{t, RefPtr<IInterlocuteur>(cible.Get()), TGUID(), {}, false}}, canal.Get(), false);
    // Printed before any block so that the reader can match the source and target columns that
    // follow.
    std::cout << "ids " << a->GetIdentifiant().ToString().toStdString() << ' ' << t.ToString().toStdString() << '\n';

    canal->Genre = QStringLiteral("request");
    a->RouterRequete(a->GetIdentifiant(), t, 9, 0, service, 5, QByteArray("PAR"), QByteArray("AN"));
    canal->Genre = QStringLiteral("response");
    // The payload is a serialised exception with accented letters, so the text encoding is
    // exercised too.
    a->RouterReponse(a->GetIdentifiant(), t, 9, 0, 1, a->SerialiserException(ERoutageImpossible(QStringLiteral("Élève"))));
    canal->Genre = QStringLiteral("key");
    // The explicit length 4 is needed: the first byte is zero, and without it the array would be
    // empty.
    a->TransmettreCleSession(a->GetIdentifiant(), t, relais, QByteArray("\x00\x01\xFE\xFF", 4));
    canal->Genre = QStringLiteral("closing");
    a->DemanderFermetureCanal(a->GetIdentifiant(), t, relais);
    canal->Genre = QStringLiteral("declaration");
    a->DeclarerSurNouveauCanal(canal.Get());
    a->SetConnecte(false);
    cible->SetConnecte(false);
    return 0;
}

QString Hex(const QByteArray& A)
{
    return QString::fromLatin1(A.toHex());
}

// Turns one block into its reply line. An unknown kind is answered here, while an Exception thrown
// by a block reader is left to Lire.
std::string Decoder(const std::string& AGenre, const QByteArray& ABloc)
{
    using namespace MessagesInterlocuteur;
    QString r;
    if (AGenre == "request") {
        const TypeBlocRequete b = LireRequete(ABloc);
        // Byte fields are written as hex, so "PAR" gives 504152; an empty one leaves nothing
        // between its separators.
        r = QStringLiteral("%1 %2 %3 %4").arg(b.GuidService.ToString()).arg(b.IndiceMethode).arg(Hex(b.Parametres), Hex(b.DonneesAnnexes));
    } else if (AGenre == "response") {
        const TypeBlocReponse b = LireReponse(ABloc);
        r = QStringLiteral("%1 %2").arg(b.Statut).arg(Hex(b.Payload));
    } else if (AGenre == "key") {
        const TypeBlocCleSession b = LireCleSession(ABloc);
        r = QStringLiteral("%1 %2").arg(b.IdInterlocuteur.ToString(), Hex(b.Cle));
    } else if (AGenre == "closing") {
        r = LireFermeture(ABloc).ToString();
    } else if (AGenre == "declaration") {
        const TypeInfoInterlocuteursConnectesPortableEtDeclarant d = LireDeclaration(ABloc);
        QJsonArray entrees;
        for (const TypeInfoInterlocuteurConnectePortable& e : d.InfoConnectes) {
            QJsonArray etapes;
            for (const TypeInfoEtapeItineraire& s : e.InfoItineraire)
                etapes.append(QJsonArray{s.Nom, s.EstInterlocuteur, s.IDInterlocuteur.ToString()});
            entrees.append(QJsonArray{e.Identifiant.ToString(), e.IdCible.ToString(), e.IdInterlocuteurOrig.ToString(),
                                      e.IdInterlocuteurDeclarant.ToString(), e.Fonctions, e.IdIsolation.ToString(), etapes});
        }
        // Compact JSON holds no line breaks, which keeps the reply on one line. Entries are
        // positional arrays, so their order is part of the format.
        r = QString::fromUtf8(QJsonDocument(QJsonArray{d.IdInterlocuteurDeclarant.ToString(), entrees}).toJson(QJsonDocument::Compact));
    } else {
        return "erreur genre";
    }
    return "ok " + r.toStdString();
}

int Lire()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const auto espace = ligne.find(' ');
        const std::string genre = ligne.substr(0, espace);
        // Without a space the whole line is the kind and the block is empty. The test matters
        // because npos + 1 wraps to 0, which would decode the kind itself as hex.
        const QByteArray bloc =
            espace == std::string::npos ? QByteArray() : QByteArray::fromHex(QByteArray::fromStdString(ligne.substr(espace + 1)));
        // Caught per line, so a refused block costs one "erreur" reply and the next request is
        // still read.
        try {
            std::cout << Decoder(genre, bloc) << '\n';
        } catch (const Exception& e) {
            std::cout << "erreur " << e.Message().toStdString() << '\n';
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A missing argument becomes an empty mode, which falls through to the usage text on stderr
    // and exit code 2.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write") return Ecrire();
    if (mode == "read") return Lire();
    std::cerr << "usage: peer_tool_interlocutor_blocks write|read\n";
    return 2;
}
