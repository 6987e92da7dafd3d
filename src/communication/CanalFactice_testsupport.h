#pragma once
// What the interlocutor tests share: a channel between two interlocutors whose ends queue what
// they are given until the test delivers it (as a communication thread would, later and in
// order), a test service, and an invoker that calls through an interlocutor and waits by
// delivering the channels' messages.
#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "testing/MessageException.h"
#include <QStringList>
#include <deque>
#include <functional>
#include <ostream>

// Texts in failure messages as text, not as code units.
inline void PrintTo(const QString& ATexte, std::ostream* AFlux)
{
    *AFlux << '"' << ATexte.toStdString() << '"';
}

#define VW_SERVICE_IServiceEssaiRoutes(METHODE)                                 \
    METHODE(int32_t, Doubler, (int32_t, AValeur))                              \
    METHODE(void, Noter, (const QString&, ATexte))                             \
    METHODE(QString, Echouer, (const QString&, AMessage))
VW_SERVICE_INVOCABLE(IServiceEssaiRoutes, "{3C0B7F41-9E2A-4D15-8B6C-5A1F0E7D2C93}", VW_SERVICE_IServiceEssaiRoutes)

// A notification interface: one-way, fanned out to every subscriber.
#define VW_SERVICE_INotifEssaiRoutes(METHODE) METHODE(void, Evenement, (int32_t, ANumero), (const QString&, ATexte))
VW_SERVICE_INVOCABLE(INotifEssaiRoutes, "{3C0B7F41-9E2A-4D15-8B6C-5A1F0E7D2C94}", VW_SERVICE_INotifEssaiRoutes)

class EErreurEssaiRoutes : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EErreurEssaiRoutes, EExceptionSerialisable)
public:
    using EExceptionSerialisable::EExceptionSerialisable;
};

// Publishes IServiceEssaiRoutes in a proxy list and keeps a journal of what it was asked.
class TServiceEssaiRoutes : public TAvecInterfaces<TServiceInvocable, IServiceEssaiRoutes>
{
    VW_CLASS(TServiceEssaiRoutes, TServiceInvocable)
public:
    TServiceEssaiRoutes(TListeProxiesServicesInvocables* AListe, QStringList* AJournal) : inherited(AListe), FJournal(AJournal) {}
    int32_t Doubler(int32_t AValeur) override;
    void Noter(const QString& ATexte) override;
    QString Echouer(const QString& AMessage) override;

protected:
    void DeclarerProxies() override;

private:
    QStringList* FJournal;
};

// Records the notifications it receives.
class TAbonneNotifEssai : public TAvecInterfaces<TObjetInterfacable, INotifEssaiRoutes>
{
    VW_CLASS(TAbonneNotifEssai, TObjetInterfacable)
public:
    explicit TAbonneNotifEssai(QStringList* AJournal) : inherited(true), FJournal(AJournal) {}
    void Evenement(int32_t ANumero, const QString& ATexte) override;

private:
    QStringList* FJournal;
};

// The other side of notification proxies: a multicaster whose proxy hands what arrives to a
// subscriber that records it, reached through a loopback invoker.
struct TDestinationNotificationsEssai
{
    TDestinationNotificationsEssai();
    ~TDestinationNotificationsEssai();
    // An invoker that carries a proxy's calls here.
    RefPtr<IInvocateurService> Invocateur();

    QStringList Recues;
    TGestionnaireInvocateursMultiplesCS Distant;
    TListeProxiesServicesInvocables Liste;
    RefPtr<TAbonneNotifEssai> Abonne;
};

// Records what an interlocutor tells its subscribers.
class TAbonneInterlocuteurEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneInterlocuteurEssai, TObjetInterfacable)
public:
    TAbonneInterlocuteurEssai() : inherited(true) {}
    void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override;
    void SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur) override;
    void SurVerificationContraintesApplicatives(const TGUID& AIdInterlocuteurImage) override;
    void SurAjoutIdentifiantImage(const TGUID& AIdentifiant) override;
    void SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) override;
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID& AIdCible, int32_t, bool& AAutoriserEnvoi) override;

    QStringList Journal;
    TGUID Refuse;                               // notifications to it are refused
    QHash<TGUID, QString> Noms;                 // names used in the journal for known identifiers

private:
    QString Nom(IInterlocuteur* AInterlocuteur) const;
    QString Nom(const TGUID& AIdentifiant) const;
};

class TCanalFactice;

// One end of a fake channel: the intermediary its interlocutor sends through.
class TExtremiteCanalFactice : public TAvecInterfaces<TObjetInterfacable, IIntermediaire, IIntermediaireCommunication>
{
    VW_CLASS(TExtremiteCanalFactice, TObjetInterfacable)
public:
    TExtremiteCanalFactice(TCanalFactice* ACanal, int32_t ACote) : inherited(true), FCanal(ACanal), FCote(ACote) {}
    QString GetDescription() override;
    void RecevoirMessage(IIntermediaire* AIntermediaireSource, const TGUID& AIdSource, const TGUID& AIdCible,
                         int32_t AIdEchange, uint32_t AAutorisations, QByteArray ADonnees) override;
    void SetCleSession(const QByteArray& ABytes) override { CleSession = ABytes; }
    void DemanderFermeture() override { FermetureDemandee = true; }

    QByteArray CleSession;
    bool FermetureDemandee = false;

private:
    friend class TCanalFactice;
    TCanalFactice* FCanal;   // nil once the channel is closed
    int32_t FCote;
};

struct TMessageFactice
{
    int32_t Cote;             // the end that was given it
    TGUID Source;
    TGUID Cible;
    int32_t Echange;
    uint32_t Autorisations;
    QByteArray Donnees;
};

// A channel between interlocutors A (side 0) and B (side 1).
class TCanalFactice
{
public:
    TCanalFactice(TInterlocuteur* A, TInterlocuteur* B, const QString& ANom);
    ~TCanalFactice();

    // Both sides declare what they reach, as channel interlocutors do when a channel opens.
    void Ouvrir();
    // Each side removes the routes that go through its end, as when a channel drops.
    void Fermer();
    // Delivers the oldest message to the other side; false when there is none. What the
    // receiving interlocutor raises goes to Erreurs (the channel layer).
    bool Livrer();
    int32_t EnAttente() const { return int32_t(FFile.size()); }

    TExtremiteCanalFactice* Extremite(int32_t ACote) const { return FExtremites[ACote].Get(); }
    TInterlocuteur* Interlocuteur(int32_t ACote) const { return FInterlocuteurs[ACote]; }

    QList<TMessageFactice> Emis;   // every message given to an end, in order
    // A message it holds stays queued, later ones may pass it (a slow peer).
    std::function<bool(const TMessageFactice&)> Retenu;
    QStringList Erreurs;           // "<class>: <message>" of what the receivers raised
    void Emettre(const TMessageFactice& AMessage);
    QString Nom() const { return FNom; }

private:
    QString FNom;
    TInterlocuteur* FInterlocuteurs[2];                 // the test holds them
    RefPtr<TExtremiteCanalFactice> FExtremites[2];
    std::deque<TMessageFactice> FFile;
    bool FOuvert = false;
};

// Delivers the messages of every channel until none is left (at most AMaximum).
void Pomper(const QList<TCanalFactice*>& ACanaux, int32_t AMaximum = 10000);

// A service invoker toward one target through a local interlocutor; a synchronous call delivers
// the channels' messages until its answer arrives.
class TInvocateurEssai : public TAvecInterfaces<TObjetInterfacable, IInvocateurService>
{
    VW_CLASS(TInvocateurEssai, TObjetInterfacable)
public:
    TInvocateurEssai(IInterlocuteur* AInterlocuteur, const TGUID& AIdCible, QList<TCanalFactice*> ACanaux)
        : inherited(true), FInterlocuteur(AInterlocuteur), FIdCible(AIdCible), FCanaux(std::move(ACanaux)) {}

    uint32_t GetAttributsCible() override { return 0; }
    int32_t GetNumeroAppelCallback() override { return 0; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return FInterlocuteur->GetContexteSerialisationInterlocuteur(); }
    void Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode, QByteArray& AParametres,
                  uint32_t AAutorisations, bool AAsynchrone) override;

    uint32_t AutorisationsAjoutees = 0;

private:
    RefPtr<IInterlocuteur> FInterlocuteur;
    TGUID FIdCible;
    QList<TCanalFactice*> FCanaux;
};

// The service interface of a proxy toward ACible through AInterlocuteur.
template <typename I>
RefPtr<I> ProxyVers(IInterlocuteur* AInterlocuteur, const TGUID& ACible, QList<TCanalFactice*> ACanaux = {},
                    uint32_t AAutorisationsAjoutees = 0)
{
    auto proxy = TProxyGeneriqueServiceInvocable::Pour<I>();
    const RefPtr<TInvocateurEssai> invocateur(NewObject<TInvocateurEssai>(AInterlocuteur, ACible, std::move(ACanaux)));
    invocateur->AutorisationsAjoutees = AAutorisationsAjoutees;
    proxy->SetInvocateur(invocateur.Get());
    return Interroger<I>(proxy);
}

// The encoded parameters of one call of a method of I, as a proxy makes them.
struct TAppelCapture
{
    TGUID Guid;
    int32_t Indice = 0;
    QByteArray Parametres;
};
template <typename I>
TAppelCapture Capturer(const std::function<void(I*)>& AAppel);
TAppelCapture CapturerAvec(RefPtr<TProxyGeneriqueServiceInvocable> AProxy, const std::function<void(IInterface*)>& AAppel);

template <typename I>
TAppelCapture Capturer(const std::function<void(I*)>& AAppel)
{
    return CapturerAvec(TProxyGeneriqueServiceInvocable::Pour<I>(),
                        [&](IInterface* AService) { AAppel(Interroger<I>(AService).Get()); });
}

// "<class>: <message>" of what the action raises, "(rien)" when nothing.
inline QString Erreur(const std::function<void()>& AAction)
{
    return QString::fromStdString(MessageDe(AAction));
}
