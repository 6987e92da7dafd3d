#pragma once
// The interlocutor that lives on a communication-service connector and the intermediary it makes
// for each channel the service opens. The intermediary turns each message of its interlocutor
// into one enciphered channel frame queued through the connector, and each frame received on its
// channel back into a message. Frame kind 14 serves every current server; kind 3 is the older
// layout of the update service, whose peer neither sends nor reads declarations.
#include "communication/Interlocuteur.h"
#include "communication/ServiceCommunication.h"
#include "security/Chiffreur.h"
#include <map>


// A non-owning reference to a T that its subscriber objects hold: the owner sets it to none when
// it closes, and a subscriber then forwards nothing.
template <typename T>
class TReferenceIndirecte : public TObjetInterfacable
{
    VW_CLASSE_INTERMEDIAIRE(TReferenceIndirecte)
public:
    explicit TReferenceIndirecte(T* ACible) : TObjetInterfacable(true), FCible(ACible) {}
    T* Get() const { return FCible; }
    void Set(T* ACible) { FCible = ACible; }

private:
    T* FCible;
};

// The parameter of an echoed message: it travels through the communication thread, in order
// with the channel's traffic, back to the local interlocutor.
struct IPrmDiffusionServiceCommunication : virtual IInterface
{
    VW_INTERFACE(IPrmDiffusionServiceCommunication, "{8D3C5A71-2F46-4B0E-9E87-1C6B2D9F4A05}")
    virtual TGUID GetIdSource() = 0;
    virtual TGUID GetIdCible() = 0;
    virtual int32_t GetIdEchange() = 0;
    virtual uint32_t GetAutorisations() = 0;
    virtual QByteArray GetDonnees() = 0;
    virtual void SetDonnees(const QByteArray& ADonnees) = 0;
};

class TPrmDiffusionServiceCommunication : public TAvecInterfaces<TObjetInterfacable, IPrmDiffusionServiceCommunication>
{
    VW_CLASS(TPrmDiffusionServiceCommunication, TObjetInterfacable)
public:
    TPrmDiffusionServiceCommunication(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                      uint32_t AAutorisations, const QByteArray& ADonnees)
        : inherited(true), FIdSource(AIdSource), FIdCible(AIdCible), FIdEchange(AIdEchange),
          FAutorisations(AAutorisations), FDonnees(ADonnees) {}
    TGUID GetIdSource() override { return FIdSource; }
    TGUID GetIdCible() override { return FIdCible; }
    int32_t GetIdEchange() override { return FIdEchange; }
    uint32_t GetAutorisations() override { return FAutorisations; }
    QByteArray GetDonnees() override { return FDonnees; }
    void SetDonnees(const QByteArray& ADonnees) override { FDonnees = ADonnees; }

private:
    TGUID FIdSource;
    TGUID FIdCible;
    int32_t FIdEchange;
    uint32_t FAutorisations;
    QByteArray FDonnees;
};

// The frames of the channels. Integers are 32-bit little-endian, GUIDs in the Windows layout.
namespace TramesCanal {
constexpr int32_t TailleEnteteGenre14 = 16;
constexpr int32_t TailleEnteteGenre3 = 36;
constexpr uint8_t OctetRequete = 0;
constexpr uint8_t OctetReponse = 1;
constexpr int32_t TailleBourrageReponse = 3;
// Written after the head of a kind-3 frame, not compared on reception.
constexpr TGUID MarqueurTrame = TGUID::Parse("{7ADC2E09-730C-4963-8A5E-92A1C1D75FB8}");
// The first 16 bytes of the clear body of a kind-3 request.
constexpr TGUID MarqueurRequete = TGUID::Parse("{1776CAEA-EAFE-41E1-B08C-067413C03608}");
} // namespace TramesCanal

class TAbonneServiceCommunicationPourIntermediaire;

class TIntermediaireServiceCommunication
    : public TAvecInterfaces<TObjetInterfacable, IIntermediaire, IIntermediaireCommunication>
{
    VW_CLASS(TIntermediaireServiceCommunication, TObjetInterfacable)
public:
    // Not freed with its last reference until the first frame arrives (or the channel closes
    // before any did); subscribes itself to the connector's service.
    TIntermediaireServiceCommunication(IInterlocuteur* AInterlocuteur, IConnecteurServiceCommunication* AConnecteur,
                                       THandleCanal ACanal, const QString& ANomCanal);
    ~TIntermediaireServiceCommunication() override;
    bool BeforeDestruction() override;

    QString GetDescription() override;
    // Frames the message and queues it on the channel; the sending intermediary is not used.
    void RecevoirMessage(IIntermediaire* AIntermediaireSource, const TGUID& AIdSource, const TGUID& AIdCible,
                         int32_t AIdEchange, uint32_t AAutorisations, QByteArray ADonnees) override;
    // No bytes remove the session cipher.
    void SetCleSession(const QByteArray& ABytes) override;
    // Nothing here: a channel to close after a message is closed by its sender (0x400000).
    void DemanderFermeture() override {}
    // Asks the communication thread to close the channel, whose closing then comes back as any
    // other: a peer refused at connection (this may run inside the handling of its declaration).
    // The reason comes back from the thread as an error of the channel: it is not passed on,
    // since whoever closed knows why and may have said more (a refused server's explanation).
    void FermerCanal(const QString& ARaison);

    // What the connector's service tells about this channel.
    void TraiterFermetureCanal(THandleCanal ACanal);
    void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees);
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange);
    void TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre);
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur);

    THandleCanal Canal() const { return FCanal; }
    bool EstFerme() const { return FCanal == CanalAucun; }

private:
    IChiffreur& ChiffreurPour(uint32_t AAutorisations) const;
    QByteArray Chiffrer(const QByteArray& ACorps, uint32_t AAutorisations);
    // The body of ATrame from ADebut on, read in place.
    QByteArray Dechiffrer(const QByteArray& ATrame, qsizetype ADebut, uint32_t AAutorisations);
    // The same, deciphered where it lies when ATrame is this end's alone: ATrame then holds the body.
    void DechiffrerEnPlace(QByteArray& ATrame, qsizetype ADebut, uint32_t AAutorisations);
    // The frame of a message, its head in ATete when the frame leaves it out (kind 14: the body is
    // the message's own block, enciphered where it lies); empty when nothing is to be sent. A
    // kind-3 request that waits for its answer goes under a number of the channel, given back in
    // AIdEchange.
    QByteArray Tramer(const TGUID& AIdSource, const TGUID& AIdCible, int32_t& AIdEchange, uint32_t AAutorisations,
                      QByteArray ADonnees, TTeteMessage& ATete);
    void RepondreDeclarationGenre3(const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations);
    void LireTrame(QByteArray ATrame);
    void Fermer();

    bool FRienRecu = true;
    bool FFermetureDemandee = false;   // FRaisonFermeture is still to come back
    QString FRaisonFermeture;
    RefPtr<IInterlocuteur> FInterlocuteur;
    RefPtr<IConnecteurServiceCommunication> FConnecteur;
    THandleCanal FCanal;
    QString FNomCanal;
    int32_t FGenre;
    RefPtr<IAbonneServiceCommunication> FAbonne;
    RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> FAbonnesService;   // where FAbonne is subscribed
    RefPtr<TReferenceIndirecte<TIntermediaireServiceCommunication>> FReference;
    RefPtr<IChiffreur> FChiffreurSession;
    RefPtr<IChiffreur> FChiffreurConnexion;
    // Kind 3 only.
    TGUID FIdLocal;
    TGUID FIdImage;
    // Kind 3 carries no identifiers: each request waiting for its response goes under a number
    // of this channel, which keeps its requester and its own exchange number, so that answers
    // to overlapping requests reach each their own requester.
    struct TRequeteEnCours
    {
        TGUID Demandeur;
        int32_t IdEchange;
    };
    std::map<int32_t, TRequeteEnCours> FRequetesEnCours;
    int32_t FDernierNumeroCanal = 0;
};

class TAbonneServiceCommunicationPourInterlocuteur;

class TInterlocuteurServiceCommunication : public TInterlocuteur
{
    VW_CLASS(TInterlocuteurServiceCommunication, TInterlocuteur)
public:
    // Attributes: 1024 for data servers, 2048 for the announcement client, 0 for the update
    // service (which also gets its own serialisation format).
    TInterlocuteurServiceCommunication(int32_t AAttributs, IConnecteurServiceCommunication* AConnecteur,
                                       bool AIsolation = false, const TGUID* AIdIsolation = nullptr,
                                       TypeClasseFormatSerialisation AClasseFormat = nullptr);
    ~TInterlocuteurServiceCommunication() override;
    bool BeforeDestruction() override;

    void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal);
    void TraiterTrace(const QString& ATrace);
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur);

private:
    RefPtr<IConnecteurServiceCommunication> FConnecteurService;
    RefPtr<TReferenceIndirecte<TInterlocuteurServiceCommunication>> FReference;
    RefPtr<IAbonneServiceCommunication> FAbonne;
    RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> FAbonnesService;   // where FAbonne is subscribed
};

// The session key of the channel toward the server that AInterlocuteur stands for (after a
// login): false when that channel cannot be told apart.
bool TransmettreCleSessionCanal(IInterlocuteur* AInterlocuteur, const QByteArray& ACle);
// Raise "Le canal de communication à chiffrer n'a pas pu être identifié." instead of false.
void DefinirCleSessionCanal(IInterlocuteur* AInterlocuteur, const QByteArray& ACle);
void SupprimerCleSessionCanal(IInterlocuteur* AInterlocuteur);
