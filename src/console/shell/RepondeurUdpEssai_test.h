#pragma once
// A stand-in for the servers of the local network, in Python on the loopback interface:
// 127.0.0.1 plays the multicast group and 127.0.0.2 the broadcast address, on one UDP port. It
// prints each request it hears and answers the last requester as told, building the checksum
// with Python's own zlib.
#include "console/shell/FicheRechercheServeurParUDP.h"
#include "sessions/types/ConstantesSessions.h"
#include "sessions/types/EnvoiHost.h"
#include "testing/ProgrammeRequis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace EssaiUdp {

inline constexpr char ScriptRepondeur[] = R"py(
import select, socket, struct, sys, zlib
MARQUEUR, CONSTANTE = bytes.fromhex(sys.argv[1]), int(sys.argv[2], 16)
ecoutes = [socket.socket(socket.AF_INET, socket.SOCK_DGRAM) for _ in range(2)]
ecoutes[0].bind(("127.0.0.1", 0))
PORT = ecoutes[0].getsockname()[1]
ecoutes[1].bind(("127.0.0.2", PORT))
autres, dernier = [], None
print("pret", PORT, flush=True)
def envoyer(de, octets):
    if de == "autre":
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.bind(("127.0.0.1", 0))
        autres.append(s)
    else:
        s = ecoutes[int(de)]
    s.sendto(octets, dernier)
while True:
    for p in select.select(ecoutes + [sys.stdin], [], [])[0]:
        if p is sys.stdin:
            mots = sys.stdin.readline().split()
            if not mots:
                sys.exit(0)
            if mots[0] == "reponse":
                contenu = bytes.fromhex(mots[2])
                ecart = int(mots[3], 16) if len(mots) > 3 else 0
                marqueur = bytes.fromhex(mots[4]) if len(mots) > 4 else MARQUEUR
                somme = (zlib.crc32(contenu, 0xFFFFFFFF) ^ CONSTANTE ^ ecart) & 0xFFFFFFFF
                envoyer(mots[1], marqueur + struct.pack("<I", somme) + contenu)
            elif mots[0] == "brut":
                envoyer(mots[1], bytes.fromhex(mots[2]) if len(mots) > 2 else b"")
            print("envoye", flush=True)
        else:
            octets, dernier = p.recvfrom(65535)
            print("demande", ecoutes.index(p), dernier[1], octets.hex(), flush=True)
)py";

struct TypeDemande
{
    int Destination = -1;
    QByteArray Octets;
};

class TRepondeurUdp
{
public:
    TRepondeurUdp()
    {
        const QString python = ProgrammeRequis("python3", "python3");
        if (python.isEmpty()) return;
        const QByteArray marqueur(reinterpret_cast<const char*>(ConstantesSessions::MarqueurDecouverte), 8);
        FProcessus.start(python, {QStringLiteral("-c"), QString::fromUtf8(ScriptRepondeur), QString::fromLatin1(marqueur.toHex()),
                                  QString::number(ConstantesSessions::ConstanteControleDecouverte, 16)});
        const QList<QByteArray> l = Ligne().split(' ');
        if (l.size() == 2 && l[0] == "pret") Port = uint16_t(l[1].toUInt());
    }
    ~TRepondeurUdp()
    {
        FProcessus.closeWriteChannel();
        if (!FProcessus.waitForFinished(2000)) FProcessus.kill();
        FProcessus.waitForFinished(2000);
    }

    // The next request heard, the event loop running meanwhile; Destination -1 when none came.
    TypeDemande Demande(int32_t ADelaiMs = 3000)
    {
        const QList<QByteArray> l = Ligne(ADelaiMs).split(' ');
        if (l.size() != 4 || l[0] != "demande") return {};
        return {l[1].toInt(), QByteArray::fromHex(l[3])};
    }
    // A reply from ADe ("0", "1" or "autre") to the last requester; the event loop then runs until
    // the dialog read it.
    void Repondre(const char* ADe, const QByteArray& AContenu, uint32_t AEcart = 0, const QByteArray& AMarqueur = {})
    {
        QByteArray ligne = QByteArray("reponse ") + ADe + ' ' + AContenu.toHex() + ' ' + QByteArray::number(AEcart, 16);
        if (!AMarqueur.isEmpty()) ligne += ' ' + AMarqueur.toHex();
        Commande(ligne);
    }
    void Brut(const char* ADe, const QByteArray& AOctets) { Commande(QByteArray("brut ") + ADe + ' ' + AOctets.toHex()); }

    uint16_t Port = 0;

private:
    void Commande(const QByteArray& ALigne)
    {
        FProcessus.write(ALigne + '\n');
        EXPECT_EQ(Ligne(), QByteArray("envoye")) << ALigne.left(40).constData();
        // the datagram crosses the loopback and the dialog's socket reports it
        QTest::qWait(60);
    }
    QByteArray Ligne(int32_t ADelaiMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!FProcessus.canReadLine() && t.elapsed() < ADelaiMs) {
            FProcessus.waitForReadyRead(10);
            QCoreApplication::processEvents();
        }
        return FProcessus.canReadLine() ? FProcessus.readLine().trimmed() : QByteArray();
    }
    QProcess FProcessus;
};

// A server's host message as its reply carries it.
inline QByteArray MessageHote(const QString& AHote, uint16_t APort, const QString& ABase, const TypeVersion& AVersion,
                              TypeProduitVelloriaWorks AProduit = TypeProduitVelloriaWorks::PVW_MD,
                              TypeGenreApplicationVelloria AGenre = TypeGenreApplicationVelloria::GAV_Controleur)
{
    TEnvoiHostServeur m;
    m.SetHost(AHote);
    m.SetPortTCP(APort);
    m.SetNomFichier(ABase);
    m.SetVersion(AVersion);
    m.SetStrVersion(AVersion.EnChaine());
    m.SetGenreProduit(AProduit);
    m.SetGenreApplication(AGenre);
    QByteArray b;
    m.Serialiser(TypeVersionHostServeur::VHS_HostServeur, b);
    return b;
}

} // namespace EssaiUdp
