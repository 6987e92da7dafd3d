// Peer-check tool for the command blocks of base files and command flows.
//   write: one line per flow "<name> <hex>": MP0 (no parameter), MP2 (three parameters), NO, and
//          FLOW (the three one after the other).
//   read:  reads one hex flow per line on stdin and answers "ok <json array of the commands>" or
//          "erreur <class>: <message>"; the items "PARAMS" and "NOTIFS" are known by name.
#include "database/base/CommandesModifications.h"
#include "serialisation/ContexteSerialisation.h"
#include "serialisation/parametres/Parametres.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>
#include <string>

namespace {

// A target that has a name and no content: its reads and writes do nothing and return an empty
// result. The commands only need it to be named in a flow and found again by that name.
class TNetDonneePeer : public TCustomNetDonnee
{
    VW_CLASS(TNetDonneePeer, TCustomNetDonnee)
public:
    explicit TNetDonneePeer(const QString& ANom) : inherited(nullptr, ANom) {}
    RefPtr<IResultat> LireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> LireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }
};

// The setting shared by both modes: two named targets, the context that finds them and the object
// that serialises commands. Members are destroyed in reverse order, so the serialiser and this
// reference to the context go before the targets they were given.
struct TEnvironnementPeer
{
    std::unique_ptr<TNetDonneePeer, FreeObjectDeleter> Params{NewObject<TNetDonneePeer>(QStringLiteral("PARAMS"))};
    std::unique_ptr<TNetDonneePeer, FreeObjectDeleter> Notifs{NewObject<TNetDonneePeer>(QStringLiteral("NOTIFS"))};
    RefPtr<TContexteSerialisation> Contexte{NewObject<TContexteSerialisation>()};
    std::unique_ptr<TLectureEcritureCommandesModifications, FreeObjectDeleter> Lecteur{
        NewObject<TLectureEcritureCommandesModifications>(Contexte.Get(), nullptr)};

    TEnvironnementPeer()
    {
        // The context gets plain pointers while the unique_ptr members keep ownership. The names
        // must match those the targets were built with, or a flow written for a target would not
        // find it when read.
        Contexte->SetObjet(QStringLiteral("PARAMS"), Params.get());
        Contexte->SetObjet(QStringLiteral("NOTIFS"), Notifs.get());
    }
};

int Ecrire()
{
    TEnvironnementPeer e;
    TCommandeModificationParametreBase mp0(e.Params.get(), QStringLiteral("TParametresMotDePasse"), 4, {});
    // The parameters cover three value types, and 4000000000 is above 2147483647, the largest
    // signed 32-bit value, so a reader that treats it as signed gives a different number.
    TCommandeModificationParametreBase mp2(
        e.Params.get(), QStringLiteral("TParametresMotDePasse"), 1,
        {RefPtr<ICustomParametre>(CreerParametreInteger(12, QStringLiteral("ATailleMinMotDePasse")).Get()),
         RefPtr<ICustomParametre>(CreerParametreBooleen(true, QStringLiteral("AActif")).Get()),
         RefPtr<ICustomParametre>(CreerParametreCardinal(4000000000u, QStringLiteral("ADuree")).Get())});
    TCommandeNotification no(e.Notifs.get());
    // The bytes of this identifier all differ (00, 11, 22 and so on), so a wrong byte order in any
    // of its groups is visible in the hex output.
    no.FGuidService = TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    no.FIndiceMethode = 5;
    // Short texts that are easy to find in the flow: PAR appears as 504152 and AN as 414e, which
    // is also how the read mode prints them.
    no.FParametres = QByteArray("PAR");
    no.FDonneesAnnexes = QByteArray("AN");
    no.FAutorisations = 0x10;
    no.FDestinataires = {TGUID::Parse("{9610F1A5-4631-47BF-9BE7-4295802E5F43}"), TGUID::Parse("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}")};
    no.FNumeroAppel = 7;
    const QByteArray a = e.Lecteur->SerialiserCommande(&mp0).Flux;
    const QByteArray b = e.Lecteur->SerialiserCommande(&mp2).Flux;
    const QByteArray c = e.Lecteur->SerialiserCommande(&no).Flux;
    // In FLOW the three byte arrays are joined with nothing between them, so a reader has to find
    // each command's end from the bytes themselves.
    std::cout << "MP0 " << a.toHex().toStdString() << '\n'
              << "MP2 " << b.toHex().toStdString() << '\n'
              << "NO " << c.toHex().toStdString() << '\n'
              << "FLOW " << (a + b + c).toHex().toStdString() << '\n';
    return 0;
}

// Tries the parameter interfaces one after the other and returns the first that answers. A
// parameter of another type becomes "?", so it still shows in the output instead of stopping the
// reading.
QJsonValue Valeur(ICustomParametre* AParametre)
{
    if (const auto i = Interroger<IParametreInteger>(AParametre)) return i->GetValeur();
    if (const auto b = Interroger<IParametreBooleen>(AParametre)) return b->GetValeur();
    // Widened to 64 bits because a cardinal such as 4000000000 does not fit in a signed 32-bit
    // integer.
    if (const auto c = Interroger<IParametreCardinal>(AParametre)) return qint64(c->GetValeur());
    if (const auto s = Interroger<IParametreString>(AParametre)) return s->GetValeur();
    return QStringLiteral("?");
}

// The dynamic type of the command decides which fields are described. A command of neither type
// yields an object with only its target's name. The target is used without a test, so it must be
// set.
QJsonObject Decrire(TCommandeModification* ACommande)
{
    QJsonObject o;
    o["cible"] = ACommande->Cible()->Nom();
    if (auto* mp = dynamic_cast<TCommandeModificationParametreBase*>(ACommande)) {
        o["tag"] = "MP";
        o["nom"] = mp->FNomParametres;
        o["numero"] = mp->FNumero;
        QJsonObject p;
        // QJsonObject keeps its keys sorted, so the parameters come out by name and not in flow
        // order: AActif, ADuree, ATailleMinMotDePasse for the MP2 command.
        for (auto it = mp->FParametres.Valeurs().cbegin(); it != mp->FParametres.Valeurs().cend(); ++it)
            p[it.key()] = Valeur(it.value().Get());
        o["parametres"] = p;
    } else if (auto* no = dynamic_cast<TCommandeNotification*>(ACommande)) {
        o["tag"] = "NO";
        o["service"] = no->FGuidService.ToString();
        o["indice"] = no->FIndiceMethode;
        o["parametres"] = QString::fromLatin1(no->FParametres.toHex());
        o["annexes"] = QString::fromLatin1(no->FDonneesAnnexes.toHex());
        o["autorisations"] = qint64(no->FAutorisations);
        QJsonArray d;
        for (const TGUID& g : no->FDestinataires) d.append(g.ToString());
        o["destinataires"] = d;
        o["appel"] = no->FNumeroAppel;
    }
    return o;
}

// Gives one answer line per input line, in order. The targets and the context serve for the whole
// run, while the stream and formatter are new for each line, so a flow that fails leaves no unread
// bytes to the next.
int Lire()
{
    TEnvironnementPeer e;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        try {
            // The line must hold the hex alone: fromHex skips characters that are not hex digits,
            // so with a leading "MP0" the 0 would be taken as data. The stream is declared before
            // the formatter that points to it and is destroyed after it.
            std::unique_ptr<TBytesStream, FreeObjectDeleter> s(NewObject<TBytesStream>(QByteArray::fromHex(QByteArray::fromStdString(ligne))));
            std::unique_ptr<TFormateurFluxCommandes, FreeObjectDeleter> f(NewObject<TFormateurFluxCommandes>(s.get()));
            f->SetContexteSerialisation(e.Contexte.Get());
            QJsonArray commandes;
            while (f->CommandeSuivante()) {
                // The caller owns the command that was read; it is described and then freed before
                // the next one is read.
                std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(f->LireCommande());
                commandes.append(Decrire(c.get()));
            }
            // A flow is accepted only when it is used up: bytes left after the last command turn
            // the whole line into an error, even if commands were read from it.
            if (s->Restant() != 0) throw Exception(QStringLiteral("octets en trop"));
            // std::endl flushes each answer, so a peer that waits for it before sending its next
            // line is not blocked.
            std::cout << "ok " << QJsonDocument(commandes).toJson(QJsonDocument::Compact).toStdString() << std::endl;
        } catch (const Exception& E) {
            std::cout << "erreur " << E.ClassName() << ": " << E.Message().toStdString() << std::endl;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write") return Ecrire();
    if (mode == "read") return Lire();
    std::cerr << "usage: peer_tool_command_blocks write|read\n";
    return 2;
}
