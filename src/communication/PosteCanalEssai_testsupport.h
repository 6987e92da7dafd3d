#pragma once
// What the two-process tests share with their test server program (and the benchmark and the
// frames peer check): a sample service, a wait that runs the idle services as the GUI thread's
// loop would, and one end of a local-socket connection (end point, connector, interlocutor).
#include "communication/IntermediaireServiceCommunication.h"
#include "communication/InvocateursInterlocuteur.h"
#include <functional>
#include <sys/types.h>

#define VW_SERVICE_IServiceEssaiCanal(METHODE)                  \
    METHODE(int32_t, Doubler, (int32_t, AValeur))              \
    METHODE(int32_t, Tripler, (int32_t, AValeur))              \
    METHODE(int32_t, Patienter, (int32_t, ADureeMs))           \
    METHODE(void, Rien)                                        \
    METHODE(QString, Echouer, (const QString&, AMessage))      \
    METHODE(void, Authentifier, (const QByteArray&, ACle))
VW_SERVICE_INVOCABLE(IServiceEssaiCanal, "{A4C1E9D3-7B52-4F08-9E6A-3D0F8B2C5E71}", VW_SERVICE_IServiceEssaiCanal)

// Every method but Tripler travels before any login (connection cipher); Tripler needs the
// session key, which Authentifier sets on the server's end of the caller's channel, as a login
// does (the caller then sets its own end with DefinirCleSessionCanal).
class TServiceEssaiCanal : public TAvecInterfaces<TServiceInvocable, IServiceEssaiCanal>
{
    VW_CLASS(TServiceEssaiCanal, TServiceInvocable)
public:
    TServiceEssaiCanal(IInterlocuteur* AInterlocuteur)
        : inherited(AInterlocuteur->GetListeProxies()), FInterlocuteur(AInterlocuteur) {}
    int32_t Doubler(int32_t AValeur) override { return 2 * AValeur; }
    int32_t Tripler(int32_t AValeur) override { return 3 * AValeur; }
    // Blocks the server's loop: a call that stays pending.
    int32_t Patienter(int32_t ADureeMs) override;
    void Rien() override {}
    QString Echouer(const QString& AMessage) override;
    void Authentifier(const QByteArray& ACle) override;

protected:
    void DeclarerProxies() override;

private:
    IInterlocuteur* FInterlocuteur;   // publishes this service: outlives it
};

// The GUI thread's wait without a window system: runs the idle services (the communication
// services among them) between checks of the condition, and sleeps until the communication
// thread wakes it. Action runs at each round (at least every 50 ms).
class TAttenteServicesEssai : public TAttenteBloquante
{
    VW_CLASS(TAttenteServicesEssai, TAttenteBloquante)
public:
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override;
    std::function<void()> Action;

protected:
    void DoitAttendre(bool& AAttendre, bool& AReverifier) override;
};

// Records the errors an interlocutor reports.
class TAbonneErreursEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneErreursEssai, TObjetInterfacable)
public:
    explicit TAbonneErreursEssai(QStringList* AErreurs) : inherited(true), FErreurs(AErreurs) {}
    void SurConnexion(RefPtr<IInterlocuteur>) override {}
    void SurDeconnexion(RefPtr<IInterlocuteur>) override {}
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString& AMessage) override { FErreurs->append(AMessage); }
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    QStringList* FErreurs;
};

// Waits through AAttente until AFin holds or ADelaiMs passed; whether it holds.
bool AttendreQue(IAttente* AAttente, const std::function<bool()>& AFin, int64_t ADelaiMs = 10000);

// One end of a connection over a named pipe (a local socket), frame kind 14.
struct TPosteCanalEssai
{
    // AServeur: listens on ANom and publishes the sample service; otherwise connects to it.
    TPosteCanalEssai(bool AServeur, const QString& ANom, int32_t AAttributs);
    ~TPosteCanalEssai();

    // The server's image, once its declaration came (nil before).
    RefPtr<IInterlocuteur> ImageServeur();
    // Waits for the image and fetches its proxies; the remote sample service.
    RefPtr<IServiceEssaiCanal> ServiceDistant(int64_t ADelaiMs = 10000);

    RefPtr<TAttenteServicesEssai> Attente;
    RefPtr<IPointDAttacheCanauxCommunication> Point;
    RefPtr<TConnecteurServiceCommunication> Connecteur;
    RefPtr<TInterlocuteurServiceCommunication> Interlocuteur;
    RefPtr<TServiceEssaiCanal> Service;
    QStringList Erreurs;   // what the interlocutor's subscribers heard as errors
};

// Declares what both ends need before the first connection.
void PreparerCanalEssai();

// The main of a test server process: activates the post's interlocutor, says "pret" on its
// output and serves until its input closes (the test ends the server by closing its end).
// 0, or 1 when the activation failed or the wait ended otherwise.
int ServirJusquALaFinDeLEntree(TPosteCanalEssai& APoste);
// Says "pret" on the standard output, then serves the events until the standard input closes.
int AttendreFinDeLEntree(IAttente* AAttente);

inline constexpr int32_t AttributsServeurEssai = 128;

// A test server program started by a test: its standard error is the test's, its standard
// output is read up to its "pret" line, and closing its standard input ends it. Started with
// posix_spawn rather than QProcess, whose way of starting a child leaves ThreadSanitizer's view
// of the test process inconsistent (every later lock seen as not held).
class TProcessusEssai
{
public:
    // AEnvironnement: "NOM=valeur" entries added to the test's environment.
    TProcessusEssai(const QString& AProgramme, const QStringList& AArguments, const QStringList& AEnvironnement = {});
    // Closes its input, waits 5 s for its end, then kills it.
    ~TProcessusEssai();
    TProcessusEssai(const TProcessusEssai&) = delete;
    TProcessusEssai& operator=(const TProcessusEssai&) = delete;

    void Tuer();
    // Its exit code once ended (-1 before, or when a signal ended it).
    int CodeSortie() const { return FCodeSortie; }
    bool Pret = false;

private:
    bool Attendre(int ADelaiMs);

    pid_t FPid = -1;
    int FEntree = -1;
    int FCodeSortie = -1;
};
