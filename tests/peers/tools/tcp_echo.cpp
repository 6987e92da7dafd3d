// Connects our TCP client end point to the address given ("127.0.0.1:port" or "[::1]:port"),
// sends messages of several sizes with their heads, and checks that each comes back whole from
// the echo server there. One line per event on standard output:
//   ouverture <description>   the channel is open
//   reçu <n> identique|différent
//   erreur <text>             a failure, as the subscriber gets it
//   fermeture
#include "network/PointDAttacheClientSocket.h"
#include "network/SequenceurCommunication.h"
#include <QTextStream>
#include <cstdio>

namespace {

QByteArray Message(int32_t ATaille)
{
    QByteArray m(ATaille, Qt::Uninitialized);
    for (int32_t i = 0; i < ATaille; ++i) m[i] = char(i * 31 + ATaille);
    return m;
}

class TAbonneEcho : public TAvecInterfaces<TObjetInterfacable, IAbonneSequenceurCommunication>
{
    VW_CLASS(TAbonneEcho, TObjetInterfacable)
public:
    TAbonneEcho() : inherited(true) {}
    TSequenceurCommunication* Sequenceur = nullptr;
    QList<int32_t> Tailles = {0, 1, 5000, 16384, 16385, 100000, 300000};
    qsizetype NbRecus = 0;
    QTextStream Sortie{stdout};

    void TraiterFinInitialisation() override {}
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) override
    {
        Sortie << "ouverture " << ANomCanal << Qt::endl;
        for (qsizetype i = 0; i < Tailles.size(); ++i) Sequenceur->DemanderEnvoiDonnees(ACanal, Message(Tailles[i]), int32_t(i + 1));
    }
    void TraiterFermetureCanal(THandleCanal) override { Sortie << "fermeture" << Qt::endl; }
    void TraiterReceptionDonnees(THandleCanal, QByteArray& ADonnees) override
    {
        const bool identique = NbRecus < Tailles.size() && ADonnees == Message(Tailles[NbRecus]);
        Sortie << "reçu " << ADonnees.size() << (identique ? " identique" : " différent") << Qt::endl;
        if (++NbRecus == Tailles.size()) Sequenceur->DemanderArret(true);
    }
    void TraiterEnvoiDonnees(THandleCanal, int32_t) override {}
    void TraiterDiffusionParametre(THandleCanal, IInterface*) override {}
    void TraiterTrace(const QString& ATrace) override { Sortie << "trace " << ATrace << Qt::endl; }
    void TraiterErreur(THandleCanal, const QString& AErreur) override { Sortie << "erreur " << AErreur << Qt::endl; }
};

} // namespace

int main(int AArgc, char** AArgv)
{
    if (AArgc != 2) return 2;
    const QString texte = QString::fromLocal8Bit(AArgv[1]);
    const RefPtr<TAbonneEcho> abonne(NewObject<TAbonneEcho>());
    const RefPtr<TPointDAttacheClientSocket> point(NewObject<TPointDAttacheClientSocket>(
        ChaineEnAdresseWinsock(texte.startsWith(u'[') ? AddressFamily::Ipv6 : AddressFamily::Ipv4, texte)));
    TSequenceurCommunication sequenceur(point.Get(), abonne.Get(), true);
    abonne->Sequenceur = &sequenceur;
    sequenceur.Initialiser();
    sequenceur.Boucler();
    sequenceur.Finaliser();
    return 0;
}
