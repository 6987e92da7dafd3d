#include "network/AbonneEnregistreur_testsupport.h"
#include "network/ConstantesReseau.h"
#include "platform/SocketPair.h"
#include <QtEndian>

QStringList TAbonneEnregistreur::ApresOuverture() const
{
    for (qsizetype i = 0; i < Evenements.size(); ++i)
        if (Evenements[i].startsWith(QStringLiteral("ouverture"))) return Evenements.mid(i + 1);
    return {};
}

void TAbonneEnregistreur::Noter(THandleCanal ACanal, const QString& ALigne)
{
    Evenements.append(ALigne);
    Canaux.append(ACanal);
    if (SurEvenement) SurEvenement(ALigne);
}

void TAbonneEnregistreur::TraiterFinInitialisation()
{
    Noter(CanalAucun, QStringLiteral("init"));
}

void TAbonneEnregistreur::TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal)
{
    CanalOuvert = ACanal;
    Noter(ACanal, QStringLiteral("ouverture ") + ANomCanal);
}

void TAbonneEnregistreur::TraiterFermetureCanal(THandleCanal ACanal)
{
    Noter(ACanal, QStringLiteral("fermeture"));
}

void TAbonneEnregistreur::TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees)
{
    Messages.append(ADonnees);
    Noter(ACanal, ADonnees.size() <= 40 ? QStringLiteral("reçu ") + QString::fromLatin1(ADonnees)
                                        : QStringLiteral("reçu %1 octets").arg(ADonnees.size()));
    if (SurReception) SurReception(ADonnees);
}

void TAbonneEnregistreur::TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange)
{
    Noter(ACanal, QStringLiteral("envoi %1").arg(AIdEchange));
}

void TAbonneEnregistreur::TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre)
{
    Parametres.append(AParametre);
    Noter(ACanal, QStringLiteral("diffusion"));
}

void TAbonneEnregistreur::TraiterTrace(const QString& ATrace)
{
    Noter(CanalAucun, QStringLiteral("trace ") + ATrace);
}

void TAbonneEnregistreur::TraiterErreur(THandleCanal ACanal, const QString& AErreur)
{
    Noter(ACanal, QStringLiteral("erreur ") + AErreur);
}

QByteArray AvecEntete(const QByteArray& AMessage)
{
    QByteArray d = AMessage;
    TSequenceurCommunication::EncapsulerMessage(d);
    return d;
}

QByteArray LireJusquALaFin(int64_t ASocket)
{
    QByteArray tout;
    char b[65536];
    for (;;) {
        const int64_t n = ReceiveSome(ASocket, b, sizeof b, 10000);
        if (n <= 0) return tout;
        tout.append(b, n);
    }
}

QByteArray EnteteBrute(int64_t AValeur)
{
    QByteArray d(16, Qt::Uninitialized);
    d[0] = char(FormatEnteteMessageFlux);
    std::copy(std::begin(LettresSignatureEntete), std::end(LettresSignatureEntete), d.begin() + 1);
    qToLittleEndian<int64_t>(AValeur, d.data() + 8);
    return d;
}
