#pragma once
// A subscriber that writes down every notification it gets, in order, for the tests of the
// sequencer and of the communication thread.
#include "core/ObjetInterfacable.h"
#include "core/execution/Attente.h"
#include "network/SequenceurCommunication.h"
#include "network/ThreadCommunication.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

// Texts in failure messages as text, not as code units.
inline void PrintTo(const QString& ATexte, std::ostream* AFlux)
{
    *AFlux << '"' << ATexte.toStdString() << '"';
}

class TAbonneEnregistreur : public TAvecInterfaces<TObjetInterfacable, IAbonneSequenceurCommunication>
{
    VW_CLASS(TAbonneEnregistreur, TObjetInterfacable)
public:
    TAbonneEnregistreur() : inherited(true) {}

    // One line per notification: "init", "ouverture <nom>", "reçu <octets>" (or "reçu <n>
    // octets" beyond 40), "envoi <id>", "diffusion", "trace <texte>", "erreur <texte>",
    // "fermeture". The channel of each line is in Canaux, the received messages in Messages.
    QStringList Evenements;
    QList<THandleCanal> Canaux;
    QList<QByteArray> Messages;
    QList<IInterface*> Parametres;   // uncounted: compared by address only
    THandleCanal CanalOuvert = CanalAucun;

    // Called after the line is written, on the notifying thread.
    std::function<void(const QString&)> SurEvenement;
    // Runs instead of the default of leaving the bytes as they are.
    std::function<void(QByteArray&)> SurReception;

    // The lines from the opening on, the opening itself left out.
    QStringList ApresOuverture() const;

    void TraiterFinInitialisation() override;
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) override;
    void TraiterFermetureCanal(THandleCanal ACanal) override;
    void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) override;
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange) override;
    void TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) override;
    void TraiterTrace(const QString& ATrace) override;
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur) override;

private:
    void Noter(THandleCanal ACanal, const QString& ALigne);
};

// A message with its head, as the sequencer writes it.
QByteArray AvecEntete(const QByteArray& AMessage);
// A head of the right signature carrying any 64-bit value.
QByteArray EnteteBrute(int64_t AValeur);
// Everything a socket receives until its other end closes (10 s at most between two reads).
QByteArray LireJusquALaFin(int64_t ASocket);

// A wait's end condition given as a function.
class TConditionFonction : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFonction, TObjetInterfacable)
public:
    explicit TConditionFonction(std::function<bool()> AFonction) : inherited(true), FFonction(std::move(AFonction)) {}
    bool EstAtteinte(bool, bool) override { return FFonction(); }

private:
    std::function<bool()> FFonction;
};

// An end point run by its communication thread; the notifications reach the test's thread,
// which waits for them through a blocking wait.
struct TBancThread
{
    explicit TBancThread(IPointDAttacheCanauxCommunication* APoint, bool AEntetes = true);
    ~TBancThread();
    // Plays the notifications that arrived to the recording subscriber.
    void Collecter();
    // Collects until AFin holds, ASecondes at most; false on time-out.
    bool AttendreQue(const std::function<bool()>& AFin, int ASecondes = 10);
    // The lines that begin with ADebut.
    qsizetype Nombre(const QString& ADebut) const;
    QStringList Lignes(const QString& ADebut) const { return Abonne->Evenements.filter(ADebut); }

    RefPtr<TAttenteBloquante> Attente;
    RefPtr<IPointDAttacheCanauxCommunication> Point;
    RefPtr<TAbonneEnregistreur> Abonne;
    std::unique_ptr<TThreadCommunication, FreeObjectDeleter> Thread;
};
