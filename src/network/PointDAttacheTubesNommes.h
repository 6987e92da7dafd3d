#pragma once
// The end points of named pipes, over local sockets: a server that waits for clients on a
// name and a client that opens one. Their sockets live in a folder that only this user may
// write, and each side checks the user of the process at the other end: a process that is not
// one of the product's users is never served, and never receives what a client sends.
#include "core/ObjetInterfacable.h"
#include "network/PointDAttacheCanalUnique.h"
#include "network/SequenceurCommunication.h"
#include "security/DroitsWindows.h"
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <memory>

// The folder of the local sockets; tests point it elsewhere. Empty: the default, under the
// user's runtime folder.
void DefinirDossierSocketsLocaux(const QString& ADossier);
QString DossierSocketsLocaux();
// The socket path of a pipe name: the name itself when it is short and plain, else its hash.
QString CheminSocketLocal(const QString& ANom);

inline constexpr uint32_t PipeTypeMessage = 4;       // server data mode: whole messages
inline constexpr uint32_t PipeReadModeMessage = 2;   // client mode: whole messages
inline constexpr uint32_t NbInstancesIllimite = 255;

class TPointDAttacheServeurTubesNommes
    : public TAvecInterfaces<TObjetInterfacable, IPointDAttacheCanauxCommunication>
{
    VW_CLASS(TPointDAttacheServeurTubesNommes, TObjetInterfacable)
public:
    // ANbInstancesMax: connected clients served at once (255: no limit), a client beyond them
    // finds the pipe busy; the buffer sizes become the connections' socket buffer sizes (0: the
    // system's). The time-out is what clients that wait for a free instance would wait by
    // default; ours never wait, so it is only kept. ASddl gives the socket file's rights and the
    // peers served (the product's users when empty); a text that cannot be read raises.
    TPointDAttacheServeurTubesNommes(const QString& ANom, uint32_t AModeOuverture, uint32_t AModeDonnees,
                                     uint32_t ANbInstancesMax, uint32_t ATailleTamponSortie,
                                     uint32_t ATailleTamponEntree, uint32_t ATimeoutParDefaut,
                                     const QString& ASddl);
    ~TPointDAttacheServeurTubesNommes() override;

    bool GetVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool AValeur) override { FVerrouille = AValeur; }
    uint32_t OuvrirPointDAttache(TPortTerminaison& APort) override;
    uint32_t FermerPointDAttache() override;
    // The first call takes the name (5 when another server holds it; the next calls then have
    // nothing to open); each call then waits for one client on a channel whose handle is known
    // at once.
    uint32_t OuvrirCanal(TPortTerminaison& APort, const void* APtrOverlapped, QByteArray& ATampon,
                         THandleCanal& ACanal) override;
    bool Description(THandleCanal ACanal, QString& ANom) override;
    uint32_t FermerCanal(THandleCanal ACanal) override;
    bool EstEnModeMessage() override { return (FModeDonnees & PipeTypeMessage) != 0; }
    // A further check of each client's user and group after the descriptor's, made on the
    // communication thread; a client it refuses gets the end of the stream.
    using TFiltrePairs = std::function<bool(uint32_t AUtilisateur, uint32_t AGroupe)>;
    void FiltrerPairs(TFiltrePairs AFiltre) { FFiltre = std::move(AFiltre); }
    // Whether the name was taken, from any thread: 0 not tried yet, 1 listening, 2 refused (another
    // process serves it).
    int EtatEcoute() const { return FEtatEcoute.load(); }

private:
    struct TAttente;
    void Attendre(TPortTerminaison& APort, const std::shared_ptr<TAttente>& AAttente);
    void FermerEcoute();

    QString FNom;
    uint32_t FModeOuverture;
    uint32_t FModeDonnees;
    uint32_t FNbInstancesMax;
    uint32_t FTailleTamponSortie;
    uint32_t FTailleTamponEntree;
    uint32_t FTimeoutParDefaut;
    RefPtr<IDroitsWindows> FDroits;
    TFiltrePairs FFiltre;
    std::atomic<int> FEtatEcoute{0};
    bool FVerrouille = false;
    THandleCanal FEcoute = CanalAucun;   // the listening socket, once the name is taken
    bool FEchecEcoute = false;           // the name could not be taken since the opening
    QString FChemin;
    TPortTerminaison* FPort = nullptr;   // between the opening and the closing of the end point
    std::map<THandleCanal, std::shared_ptr<TAttente>> FAttentes;   // channels still waiting for a client
    std::set<THandleCanal> FCanauxConnectes;                       // channels with their client
};

class TPointDAttacheClientTubeNomme : public TPointDAttacheCanalUnique
{
    VW_CLASS(TPointDAttacheClientTubeNomme, TPointDAttacheCanalUnique)
public:
    TPointDAttacheClientTubeNomme(const QString& ANom, uint32_t AAccesDesire, uint32_t AMode);

    bool Description(THandleCanal ACanal, QString& ANom) override;
    bool EstEnModeMessage() override { return (FMode & PipeReadModeMessage) != 0; }
    // After a 5: the server refused and the user it runs as.
    QString ExplicationEchecOuverture() override { return FExplicationEchec; }
    // Only a process of that user may serve the name (one server's account, not any of the
    // product's users).
    void ExigerUtilisateurServeur(uint32_t AUtilisateur) { ExigerUtilisateursServeur({AUtilisateur}); }
    // One of these users (a machine-wide service: root or its own account).
    void ExigerUtilisateursServeur(std::set<uint32_t> AUtilisateurs)
    {
        FUtilisateursExiges = std::move(AUtilisateurs);
        FAvecUtilisateurExige = true;
    }

protected:
    // Connects at once, or fails: 2 when nobody serves the name, 5 when the server is not one
    // of the product's processes.
    uint32_t OuvrirCanalUnique(TPortTerminaison& APort, const void* APtrOverlapped, THandleCanal& ACanal) override;

private:
    QString FNom;
    uint32_t FAccesDesire;
    uint32_t FMode;
    QString FExplicationEchec;
    std::set<uint32_t> FUtilisateursExiges;
    bool FAvecUtilisateurExige = false;
};
