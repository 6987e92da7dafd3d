/*
 * Turns what a sequencer or a communication thread notifies into lines of text that a test can
 * compare in order. Every handler ends up in Noter. TBancThread starts a thread on an end point;
 * Collecter fetches its notifications and plays them to the recorder on the calling thread, and
 * AttendreQue repeats that until a condition holds.
 */
#include "network/AbonneEnregistreur_testsupport.h"
#include "network/ConstantesReseau.h"
#include "platform/SocketPair.h"
#include <QtEndian>
#include <chrono>



QStringList TAbonneEnregistreur::ApresOuverture() const
{
    // Cuts at the first opening; without one the list is empty, as after an opening with nothing
    // behind it.
    for (qsizetype i = 0; i < Evenements.size(); ++i)
        if (Evenements[i].startsWith(QStringLiteral("ouverture"))) return Evenements.mid(i + 1);
    return {};
}

void TAbonneEnregistreur::Noter(THandleCanal ACanal, const QString& ALigne)
{
    // Both lists grow together, so one index gives a line and its channel. The callback comes last
    // and finds the line already recorded.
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
    // Set before the line is noted, so that SurEvenement can already use the channel; closing does
    // not reset it.
    CanalOuvert = ACanal;
    Noter(ACanal, QStringLiteral("ouverture ") + ANomCanal);
}

void TAbonneEnregistreur::TraiterFermetureCanal(THandleCanal ACanal)
{
    Noter(ACanal, QStringLiteral("fermeture"));
}

void TAbonneEnregistreur::TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees)
{
    // Kept before SurReception, which may change the bytes in place: Messages holds them as they
    // arrived.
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
    // Format byte at 0, signature from 1, value in bytes 8 to 15, lowest byte first.
    QByteArray d(16, Qt::Uninitialized);
    d[0] = char(FormatEnteteMessageFlux);
    std::copy(std::begin(LettresSignatureEntete), std::end(LettresSignatureEntete), d.begin() + 1);
    qToLittleEndian<int64_t>(AValeur, d.data() + 8);
    return d;
}

TBancThread::TBancThread(IPointDAttacheCanauxCommunication* APoint, bool AEntetes)
    : Attente(NewObject<TAttenteBloquante>()), Point(APoint), Abonne(NewObject<TAbonneEnregistreur>())
{
    Thread.reset(NewObject<TThreadCommunication>(Attente.Get(), Point.Get(), AEntetes));
    Thread->Start();
}

TBancThread::~TBancThread()
{
    // The thread goes first, while the wait and the end point it was given as plain pointers still
    // exist.
    Thread.reset();
}

void TBancThread::Collecter()
{
    TPileObjetsEmpilables pile;
    Thread->RecupererParamPourService(pile);
    TObjetEmpilable* p;
    while (pile.TryDepiler(p)) {
        const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> notification(p);
        static_cast<TParamPourServiceCommunication*>(p)->InvoquerAbonne(Abonne.Get());
    }
}

bool TBancThread::AttendreQue(const std::function<bool()>& AFin, int ASecondes)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(ASecondes);
    bool atteinte = false;
    // Collects, then tests, then looks at the clock: a condition met on the last pass still counts
    // as reached.
    const RefPtr<TConditionFonction> c(NewObject<TConditionFonction>([&] {
        Collecter();
        atteinte = AFin();
        return atteinte || std::chrono::steady_clock::now() > limite;
    }));
    Attente->Attendre(c.Get(), 50);
    return atteinte;
}

qsizetype TBancThread::Nombre(const QString& ADebut) const
{
    return std::count_if(Abonne->Evenements.begin(), Abonne->Evenements.end(),
                         [&](const QString& e) { return e.startsWith(ADebut); });
}
