/*
 * Accepts TCP clients through a QTcpServer and keeps one row per client in a table: a direct
 * client has a socket and two buffers, while a relayed one has no socket set here and is reached
 * through the row of its relay. ConnexionSocket creates direct rows, TraiterDemandeIdentConnexion
 * relayed ones, and both draw ids from the same counter. Endings go through DeconnexionSocket or
 * ClientNumeroDeconnecte, which remove a row with those relayed under it and notify the owner once
 * for the lot. Three collections keyed by socket pointer (bytes waiting, sockets that gave no
 * order yet, sockets about to close) live beside the table and must be kept in step with it.
 * Handlers of the owner run inside these steps and may change the table or drop the listener, so
 * rows and the listener are looked up again after such calls.
 */
#include "sessions/tcp/CommunicationTcpServeur.h"
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/DossiersDuSysteme.h"
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <unistd.h>

VW_RESOURCESTRING(STailleEnvoyerHostServeur, "Taille erronée %d pour ordre CM_ENVOYER_HOST");
VW_RESOURCESTRING(SFormatDemandeIdent, "Format invalide pour ordre CM_DEMANDER_IDENT_CONNEXION");
VW_RESOURCESTRING(SDemandeIdentHorsRelais,
                  "Ordre CM_DEMANDER_IDENT_CONNEXION refusé : la connexion #%d n'est pas déclarée comme relais");
VW_RESOURCESTRING(SDemandeIdentTropDeClients,
                  "Ordre CM_DEMANDER_IDENT_CONNEXION refusé : le relais #%d annonce plus de %d clients");
VW_RESOURCESTRING(SDemandeIdentNomTropLong,
                  "Ordre CM_DEMANDER_IDENT_CONNEXION refusé : nom de canal de %d octets (au plus %d)");
VW_RESOURCESTRING(SMemoireReceptionEpuisee,
                  "Connexion fermée : les trames incomplètes des connexions dépassent %d Kio, celle-ci en retient %d");
VW_RESOURCESTRING(STailleNotifDeconnexion, "Taille erronée %d pour ordre CM_NOTIFDECONNEXIONCLIENTPASSERELLE");
VW_RESOURCESTRING(SJournalExceptionCommunication, "GestionExceptionErreurCommunication - Exception %s : %s");
VW_RESOURCESTRING(SDeconnexionClientMort, "Déconnexion du client mort #%d d'adresse IP %s.");

namespace {

// One tick of the activity count. A count that started at 3 would reach 0 on the third tick, so
// between 20 and 30 seconds after the last read.
constexpr int32_t IntervalleControleActiviteMs = 10000;
// Rows removed under one relay: deeper chains are not followed further.
constexpr int32_t ProfondeurMaxRelais = 16;
// How often the listener checks that the process has a descriptor left for a new connection.
constexpr int32_t IntervalleControleDescripteursMs = 500;

TypeAdresseWinsockIpv4 AdresseDeSocket(QTcpSocket* ASocket)
{
    return TCommunicationTcp::AdresseDistanteSocket(ASocket);
}

TypeIpv4 OctetsIpv4(const TypeAdresseWinsockIpv4& AAdresse)
{
    return TypeIpv4{AAdresse.Address[0], AAdresse.Address[1], AAdresse.Address[2], AAdresse.Address[3]};
}

RefPtr<TBufferDynamique> NouveauBuffer()
{
    return RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
}

// Whether the process could open one more descriptor now.
bool DescripteurDisponible(qintptr AExistant)
{
    // Duplicating a descriptor takes the lowest free number, so it fails with EMFILE exactly when
    // the process is at its limit, without opening a file or a connection. The answer holds for
    // this moment; another thread may take the last one right after.
    const int d = ::fcntl(int(AExistant), F_DUPFD_CLOEXEC, 0);
    // A failure for another reason, such as a bad AExistant, says nothing about the limit and
    // counts as available, so that it does not get a client closed.
    if (d < 0) return errno != EMFILE && errno != ENFILE;
    ::close(d);
    return true;
}

bool LirePlageIpv4(const QString& ATexte, TypePlageIpv4& APlage)
{
    const qsizetype barre = ATexte.indexOf(u'/');
    TypeIpv4 ip{};
    if (!TryChaineEnAdresseIpv4((barre < 0 ? ATexte : ATexte.left(barre)).trimmed(), ip)) return false;
    int32_t bits = 32;
    if (barre >= 0) {
        bool ok = false;
        bits = ATexte.mid(barre + 1).trimmed().toInt(&ok);
        if (!ok || bits < 0 || bits > 32) return false;
    }
    APlage = CreerBlocIpv4(ip, bits).Plage;
    return true;
}

} // namespace

// Overwrites only the settings the file gives with a valid value; the others keep what AReglages
// held on entry. False means that the file could not be read and nothing was changed.
bool LireReglagesServeurTcp(const QString& AFichier, TypeReglagesServeurTcp& AReglages)
{
    if (!QFileInfo(AFichier).isReadable()) return false;
    QSettings ini(AFichier, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return false;
    ini.beginGroup(QStringLiteral("serveur"));
    const auto entier = [&](const char* ACle, int64_t AMin, int64_t AMax, int64_t AFacteur, auto& AValeur) {
        bool ok = false;
        const int64_t v = ini.value(QLatin1String(ACle)).toLongLong(&ok);
        // The bound is divided rather than the value multiplied, so an enormous number in the file
        // is rejected before the product could overflow. With a factor of 1024 the file counts in
        // KiB: 64 is stored as 65536. An absent key makes ok false and leaves the setting as it
        // is.
        if (ok && v >= AMin && v <= AMax / AFacteur) AValeur = std::decay_t<decltype(AValeur)>(v * AFacteur);
    };
    entier("connexionsmax", 1, 1 << 20, 1, AReglages.ConnexionsMax);
    entier("memoirereceptionmax", 1, int64_t(1) << 40, 1024, AReglages.MemoireReceptionMax);
    entier("taillemaxdonnees", 1, ConstantesTcp::TailleMaxBloc, 1024, AReglages.TailleMaxDonnees);
    // QSettings reads "a, b" as a list and "a" as a text
    const QVariant relais = ini.value(QStringLiteral("relais"));
    // An absent key keeps the present ranges, but a key that is there replaces the whole list: one
    // that is empty, or holds nothing but unreadable entries, leaves no relay address at all. An
    // unreadable entry among good ones is skipped.
    if (relais.isValid()) {
        const QStringList textes = relais.userType() == QMetaType::QStringList ? relais.toStringList()
                                                                                : relais.toString().split(u',', Qt::SkipEmptyParts);
        TypeTableauPlagesIpv4 plages;
        for (const QString& t : textes) {
            TypePlageIpv4 p;
            if (LirePlageIpv4(t, p)) AjouterPlageIpv4(plages, p);
        }
        AReglages.Relais = plages;
    }
    return true;
}

TCommunicationTcpServeur::TCommunicationTcpServeur(TGestionnaireInvocateursMultiples* AGestionnaireEvenements)
    : TCommunicationTcp(AGestionnaireEvenements), FTimerControleActiviteClients(new QTimer(Contexte())),
      FTimerRepriseAcceptation(new QTimer(Contexte()))
{
    // Neither timer runs yet: this one is started by SetDeconnecterClientsMorts, the other by
    // ActiverCommunication. Both are children of the base's context, which exists by now because
    // the base is constructed first.
    FTimerControleActiviteClients->setInterval(IntervalleControleActiviteMs);
    QObject::connect(FTimerControleActiviteClients, &QTimer::timeout, Contexte(), [this] { ControlerActiviteClients(); });
    FTimerRepriseAcceptation->setInterval(IntervalleControleDescripteursMs);
    // The same timer does both halves of the work: while accepting is paused it looks for a free
    // descriptor to resume, otherwise it checks that one is left.
    QObject::connect(FTimerRepriseAcceptation, &QTimer::timeout, Contexte(), [this] {
        if (FAcceptationSuspendue) ReprendreAcceptation();
        else ControlerDescripteurs();
    });
}

bool TCommunicationTcpServeur::EstAdresseRelais(const TypeAdresseWinsockIpv4& AAdresse) const
{
    return EstDansPlagesIpv4(FReglages.Relais, OctetsIpv4(AAdresse));
}

// Out of descriptors, the system refuses every accept at once and the listener's socket stays
// readable: Qt would try again as fast as the loop turns (it takes the refusal as temporary) while
// the waiting clients time out. A crowd of connections that say nothing (a scanner, a flood of
// opens) would hold every descriptor: the oldest of those makes room, so that the listener keeps
// taking newcomers and a client that speaks at once is served. When every connection has spoken,
// the listener waits until a descriptor is free.
void TCommunicationTcpServeur::ControlerDescripteurs(QTcpSocket* AEpargnee)
{
    // Closes at most one connection per call; the timer or the next accepted client brings the
    // following check. AEpargnee is the client just accepted, which has had no time to speak and
    // must not be the one to go.
    if (!FServeur || !FServeur->isListening() || FAcceptationSuspendue || DescripteurDisponible(FServeur->socketDescriptor()))
        return;
    if (!FermerPlusAncienneMuette(AEpargnee)) SuspendreAcceptation();
}

bool TCommunicationTcpServeur::FermerPlusAncienneMuette(QTcpSocket* AEpargnee)
{
    QTcpSocket* plusAncienne = nullptr;
    uint64_t rang = 0;
    // The lowest rank is the oldest, since ConnexionSocket gives ranks from a counter that goes
    // up. The map is not ordered by rank, hence the full walk.
    for (auto i = FMuettes.cbegin(); i != FMuettes.cend(); ++i)
        if (i.key() != AEpargnee && (!plusAncienne || i.value() < rang)) plusAncienne = i.key(), rang = i.value();
    if (!plusAncienne) return false;
    // Removed before the close, because closing runs handlers of the owner that could bring
    // control back here and pick the same socket again.
    FMuettes.remove(plusAncienne);
    FermerSocket(plusAncienne);
    // Normally the close has already gone through DeconnexionSocket and this finds nothing to do.
    // It matters when the socket had no row in the table, as FermerSocket does nothing then.
    OublierSocket(plusAncienne);
    return true;
}

void TCommunicationTcpServeur::SuspendreAcceptation()
{
    if (!FServeur) return;
    FServeur->pauseAccepting();
    FAcceptationSuspendue = true;
}

void TCommunicationTcpServeur::ReprendreAcceptation()
{
    // Without a free descriptor the pause stays, and the timer tries again at its next tick.
    if (!FAcceptationSuspendue || !FServeur || !DescripteurDisponible(FServeur->socketDescriptor())) return;
    FAcceptationSuspendue = false;
    FServeur->resumeAccepting();
}

// Takes a socket out of the reception accounts. DeconnexionSocket and the methods that close a
// socket may both call it for the same one: the second call finds no entry and returns, so the
// bytes are subtracted once.
void TCommunicationTcpServeur::OublierSocket(QTcpSocket* ASocket)
{
    const auto i = FReceptionParSocket.constFind(ASocket);
    if (i == FReceptionParSocket.cend()) return;
    FTotalReception -= i.value();
    FReceptionParSocket.erase(i);
    FMuettes.remove(ASocket);
    // a descriptor came free
    if (FAcceptationSuspendue) ReprendreAcceptation();
}

// Keeps FTotalReception equal to the sum of the values in FReceptionParSocket, then closes
// connections until the total fits the limit. With a limit of 1000, one socket at 600 and another
// going from 300 to 500, the total becomes 1100; the one at 600 is closed and 500 remain.
void TCommunicationTcpServeur::ControlerReception(QTcpSocket* ASocket, int64_t AOctetsEnAttente, bool AOrdresLus)
{
    const auto i = FReceptionParSocket.find(ASocket);
    if (i == FReceptionParSocket.end()) return;
    if (AOrdresLus) FMuettes.remove(ASocket);
    // AOctetsEnAttente is the present size of the backlog, not an increment, so the total moves by
    // the difference from the last report.
    FTotalReception += AOctetsEnAttente - i.value();
    i.value() = AOctetsEnAttente;
    // the connection that holds the most goes first: a small legitimate frame is never the one
    while (FTotalReception > FReglages.MemoireReceptionMax && !FReceptionParSocket.isEmpty()) {
        auto plus = FReceptionParSocket.begin();
        for (auto j = FReceptionParSocket.begin(); j != FReceptionParSocket.end(); ++j)
            if (j.value() > plus.value()) plus = j;
        QTcpSocket* s = plus.key();
        const int64_t retenus = plus.value();
        // Taken off the total and set to zero before the close, so that OublierSocket, reached
        // through DeconnexionSocket, subtracts 0 and not the same bytes a second time. It also
        // makes the loop advance whatever the close does.
        FTotalReception -= retenus;
        plus.value() = 0;
        // The call is qualified to bypass this class's override, which would close the socket
        // first. The description is read while the row still exists.
        TCommunicationTcp::SurMauvaisFormatEchangeDonnees(
            s, GetInfoConnexion(s),
            Format(LoadResString(SMemoireReceptionEpuisee), {FReglages.MemoireReceptionMax / 1024, retenus / 1024}));
        // This can be ASocket itself, and it erases entries of the map, so the iterators taken
        // above must not be used after this point.
        FermerSocket(s);
        OublierSocket(s);
    }
}

TCommunicationTcpServeur::~TCommunicationTcpServeur()
{
    // Emptied first so that the closing below does not call back an owner that may be half
    // destroyed itself.
    SurChangementsClientsConnectes = {};
    SurSuppressionInfosDistant = {};
    SurDeconnexion = {};
    if (FActif) DesactiverCommunication(TypeModeDeconnexionApplicatif::MDA_Aucun);
}

uint16_t TCommunicationTcpServeur::PortEcoute() const
{
    // With a configured port of 0 the system picks one, and this gives the port actually obtained;
    // 0 means not listening.
    return FServeur && FServeur->isListening() ? FServeur->serverPort() : 0;
}

// The activity counts go down only while this is on, since the timer that lowers them is started
// and stopped here.
void TCommunicationTcpServeur::SetDeconnecterClientsMorts(bool A)
{
    FDeconnecterClientsMorts = A;
    if (A) FTimerControleActiviteClients->start();
    else FTimerControleActiviteClients->stop();
}

QString TCommunicationTcpServeur::DescriptionRow(const TypeClientIP& AClient)
{
    if (!AClient.NomCanal.isEmpty()) return AClient.NomCanal;
    return DescriptionConnexion("server", AClient.SocketClient, AClient.IdentConnexion);
}

TypeInfosConnexionTcp TCommunicationTcpServeur::InfosDe(const TypeClientIP& AClient)
{
    return TypeInfosConnexionTcp::CreateReflet(DescriptionRow(AClient), AClient.Adresse);
}

// --- lookups ---

bool TCommunicationTcpServeur::TrouverClientConnecteDIdent(int32_t AIdent, uint32_t& ANumero, TypeClientIP& AClient)
{
    // The row comes back as a copy in AClient: a changed field is lost unless it is written back
    // with ModifierClientConnecte. ANumero stays 0 when nothing is found.
    ANumero = 0;
    return FTableClientConnecte && FTableClientConnecte->TrouverParIdent(AIdent, ANumero, AClient);
}

bool TCommunicationTcpServeur::TrouverClientConnecteDeSocket(QTcpSocket* ASocket, uint32_t& ANumero, TypeClientIP& AClient)
{
    ANumero = 0;
    return FTableClientConnecte && ASocket && FTableClientConnecte->TrouverParSocket(ASocket, ANumero, AClient);
}

// Finds the row whose socket carries the traffic of AIdent: the row itself for a direct client,
// that of its relay otherwise. It goes up one level and fails if the row found there is not
// direct. On success ANumero and AClient describe the carrier, not the client asked for.
bool TCommunicationTcpServeur::TrouverParentClientConnecte(int32_t AIdent, uint32_t& ANumero, TypeClientIP& AClient)
{
    if (!TrouverClientConnecteDIdent(AIdent, ANumero, AClient)) return false;
    if (AClient.ConnexionDirecte) return true;
    return TrouverClientConnecteDIdent(AClient.IdentConnexionParent, ANumero, AClient) && AClient.ConnexionDirecte;
}

bool TCommunicationTcpServeur::TrouverClientConnecteAuRelais(int32_t AIdentConnexionServeur, uint32_t& ANumero,
                                                             TypeClientIP& AClient)
{
    ANumero = 0;
    return FTableClientConnecte && FTableClientConnecte->TrouverParRelais(AIdentConnexionServeur, ANumero, AClient);
}

bool TCommunicationTcpServeur::ModifierClientConnecte(uint32_t ANumero, const TypeClientIP& AClient)
{
    return FTableClientConnecte && FTableClientConnecte->Modifier(ANumero, AClient);
}

QString TCommunicationTcpServeur::GetInfoConnexionDepuisIdent(int32_t AIdentConnexion)
{
    uint32_t n;
    TypeClientIP c;
    return TrouverClientConnecteDIdent(AIdentConnexion, n, c) ? DescriptionRow(c) : QString();
}

QString TCommunicationTcpServeur::GetInfoConnexion(QTcpSocket* ASocket)
{
    uint32_t n;
    TypeClientIP c;
    return TrouverClientConnecteDeSocket(ASocket, n, c) ? DescriptionRow(c) : DescriptionConnexion("server", ASocket, 0);
}

// A frame names the connection it is for: the socket's own, or one of the clients relayed
// through it. Any other id is not this socket's to speak for.
int32_t TCommunicationTcpServeur::ResoudreIdent(int32_t AIdentSocket, int32_t AIdentTrame)
{
    // If relay 5 announced client 9, a frame naming 9 is executed for 9. A frame from 5 that names
    // 7, a client of someone else, is executed for 5, as is everything from a connection that is
    // not a relay.
    if (AIdentTrame == AIdentSocket || !EstRelais(AIdentSocket)) return AIdentSocket;
    uint32_t n;
    TypeClientIP c;
    if (TrouverClientConnecteDIdent(AIdentTrame, n, c) && !c.ConnexionDirecte && c.IdentConnexionParent == AIdentSocket)
        return AIdentTrame;
    return AIdentSocket;
}

// --- changes of the table ---

void TCommunicationTcpServeur::NotifierChangementClientsConnectes(TypeGenreChangementTableCommunication AChangement,
                                                                  const TypeInfosConnexionTcp& AInfo)
{
    NotifierChangementsClientsConnectes(AChangement, QList<TypeInfosConnexionTcp>{AInfo});
}

void TCommunicationTcpServeur::NotifierChangementsClientsConnectes(TypeGenreChangementTableCommunication AChangement,
                                                                   const QList<TypeInfosConnexionTcp>& AInfos)
{
    if (SurChangementsClientsConnectes) SurChangementsClientsConnectes(AChangement, AInfos);
}

bool TCommunicationTcpServeur::AutoriserCreationClientConnecte(const TypeAdresseWinsockIpv4& AAdresse)
{
    // Accepted unless a registered handler says otherwise, so without an event manager or an
    // invocator no address is turned away.
    bool acceptee = true;
    if (FGestionnaireEvenements)
        if (const auto i = FGestionnaireEvenements->GetInvocateur<TEvenementBlacklistageSurOuvertureCanal>())
            i->Invoquer()(OctetsIpv4(AAdresse), acceptee);
    return acceptee;
}

void TCommunicationTcpServeur::ClientNumeroDeconnecte(uint32_t ANumero)
{
    // The rows are gathered first and announced together, so losing a relay with 50 clients gives
    // one notification of 51 entries.
    QList<TypeInfosConnexionTcp> supprimes;
    SupprimerAvecEnfants(ANumero, supprimes, 0);
    if (!supprimes.isEmpty()) NotifierChangementsClientsConnectes(TypeGenreChangementTableCommunication::GCTC_Suppression, supprimes);
}

// Removes a row, then those that name it as parent, adding each to ASupprimes with the parent
// ahead of its children. SurSuppressionInfosDistant comes in the opposite order, the children
// before their relay.
void TCommunicationTcpServeur::SupprimerAvecEnfants(uint32_t ANumero, QList<TypeInfosConnexionTcp>& ASupprimes,
                                                    int32_t AProfondeur)
{
    TypeClientIP c;
    if (!FTableClientConnecte || !FTableClientConnecte->TryGetArticle(ANumero, c)) return;
    ASupprimes.append(InfosDe(c));
    // Removed before the children are looked up: a direct row names itself as its parent and must
    // not be found as its own child.
    FTableClientConnecte->SupprimerArticle(ANumero);
    FConnexionsRelais.remove(c.IdentConnexion);
    // A count at or below 0 is how ControlerActiviteClients marks a silent client. Relayed rows
    // keep their starting count, so they are not logged as dead when their relay goes.
    if (FDeconnecterClientsMorts && c.CompteurActivite <= 0) {
        RefPtr<IAdminJournalEvenement> journal;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(journal) && journal)
            journal->AjouterEvenement({QStringLiteral("BASE")}, 2,
                                      Format(LoadResString(SDeconnexionClientMort),
                                             {c.IdentConnexion, AdresseIpv4EnChaine(Ipv4EnValeur(OctetsIpv4(c.Adresse)))}));
    }
    if (AProfondeur < ProfondeurMaxRelais)
        for (const uint32_t enfant : FTableClientConnecte->NumerosEnfants(c.IdentConnexion))
            SupprimerAvecEnfants(enfant, ASupprimes, AProfondeur + 1);
    if (SurSuppressionInfosDistant) SurSuppressionInfosDistant(c.IdentConnexion, c.IdentConnexionServeur);
}

// Ends the present table, if there is one, and creates a new one when ANouvelle is true. The owner
// receives the removals, then the finalisation, then the initialisation.
void TCommunicationTcpServeur::RemplacerTable(bool ANouvelle)
{
    if (FTableClientConnecte) {
        // each connection ends as a disconnection does: its rows go and the owner hears of it
        for (const uint32_t n : FTableClientConnecte->GetNumerosArticles()) {
            TypeClientIP c;
            // The numbers were listed beforehand and closing a relay removes the rows under it, so
            // each row is fetched again. The table itself is tested too, because a handler called
            // by the close may have replaced it.
            if (FTableClientConnecte && FTableClientConnecte->TryGetArticle(n, c) && c.SocketClient) FermerConnexionClient(c);
        }
        // The member is emptied before the leftovers are handled, so code reached from here on
        // finds no table instead of one being taken apart.
        const std::unique_ptr<TXiClientConnecte, FreeObjectDeleter> ancienne = std::move(FTableClientConnecte);
        for (const uint32_t n : ancienne->GetNumerosArticles()) {
            TypeClientIP c;
            if (!ancienne->TryGetArticle(n, c) || !c.SocketClient) continue;
            // Disconnected before the abort, so that the socket's last signals do not reach
            // DeconnexionSocket after the table is gone.
            c.SocketClient->disconnect(Contexte());
            c.SocketClient->abort();
            c.SocketClient->deleteLater();
        }
        FConnexionsRelais.clear();
        FEnFermeture.clear();
        FReceptionParSocket.clear();
        FMuettes.clear();
        // The total has to be reset along with the map it sums up.
        FTotalReception = 0;
        NotifierChangementClientsConnectes(TypeGenreChangementTableCommunication::GCTC_Finalisation, TypeInfosConnexionTcp());
    }
    if (ANouvelle) {
        FTableClientConnecte.reset(NewObject<TXiClientConnecte>());
        NotifierChangementsClientsConnectes(TypeGenreChangementTableCommunication::GCTC_Initialisation, {});
    }
}

// --- activation ---

bool TCommunicationTcpServeur::ActiverCommunication()
{
    try {
        // Deleted by the event loop rather than at once, as this may be running inside one of its
        // signals.
        if (FServeur) FServeur->deleteLater();
        RefPtr<IDossierSpecial> dossier;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(dossier) && dossier)
            LireReglagesServeurTcp(QDir(dossier->GetDossierDonnees()).filePath(QStringLiteral("ConfigReseau.ini")), FReglages);
        // FReglages outlives an activation: a key that is no longer in the file keeps the value
        // read the time before.
        SetTailleMaxDonnees(FReglages.TailleMaxDonnees);
        FAcceptationSuspendue = false;
        FServeur = new QTcpServer(Contexte());
        // a Qt that reports a failed accept pauses by itself; the check of the descriptors resumes it
        QObject::connect(FServeur, &QTcpServer::acceptError, Contexte(), [this, serveur = FServeur](QAbstractSocket::SocketError) {
            if (serveur != FServeur) return;
            SuspendreAcceptation();
            if (FermerPlusAncienneMuette(nullptr)) ReprendreAcceptation();
        });
        FTimerRepriseAcceptation->start();
        QObject::connect(FServeur, &QTcpServer::newConnection, Contexte(), [this, serveur = FServeur] {
            // ConnexionSocket calls handlers of the owner, which may deactivate the server. The
            // comparison then ends the loop, and the listener is still there to be compared
            // because its deletion is deferred.
            while (serveur == FServeur && serveur->hasPendingConnections()) {
                QTcpSocket* s = serveur->nextPendingConnection();
                // Qt makes an accepted socket a child of the QTcpServer. Without the change of
                // parent, deleting the listener would delete its clients as well, under the
                // table's pointers.
                s->setParent(Contexte());
                ConnexionSocket(s);
            }
        });
        FSocketValide = true;
        // Comes before listening, since ConnexionSocket turns away whoever arrives while there is
        // no table.
        RemplacerTable(true);
        const QHostAddress adresse(FAdresseLocal.isEmpty() ? QStringLiteral("0.0.0.0") : FAdresseLocal);
        if (!FServeur->listen(adresse, FPortLocal)) throw EActivationImpossible(FPortLocal);
        TCommunicationTcp::ActiverCommunication();
        return true;
    } catch (...) {
        // Puts the object back in its inactive state before the exception goes on to the caller,
        // so that a later activation starts afresh.
        RemplacerTable(false);
        if (FServeur) {
            FServeur->close();
            FServeur->deleteLater();
            FServeur = nullptr;
        }
        FSocketValide = false;
        throw;
    }
}

bool TCommunicationTcpServeur::DesactiverCommunication(TypeModeDeconnexionApplicatif AMode)
{
    TCommunicationTcp::DesactiverCommunication(AMode);
    FSocketValide = false;
    // Closing the clients frees descriptors and may resume a paused listener through
    // OublierSocket, so the pause flag and the listener are dealt with after it.
    RemplacerTable(false);
    FTimerRepriseAcceptation->stop();
    FAcceptationSuspendue = false;
    if (FServeur) {
        FServeur->close();
        FServeur->deleteLater();
        FServeur = nullptr;
    }
    return true;
}

// --- sockets ---

void TCommunicationTcpServeur::ConnexionSocket(QTcpSocket* ASocket)
{
    FCodeErreur = 0;
    const TypeAdresseWinsockIpv4 adresse = AdresseDeSocket(ASocket);
    // The limit counts open sockets, not relayed clients. The blacklist comes last, so its handler
    // is not asked about a client that is refused anyway. The signals are not connected yet, so a
    // refusal here goes unannounced.
    if (!FTableClientConnecte || FReceptionParSocket.size() >= FReglages.ConnexionsMax ||
        !AutoriserCreationClientConnecte(adresse)) {
        ASocket->abort();
        ASocket->deleteLater();
        return;
    }
    BrancherSocket(ASocket);
    int32_t reception = 0, emission = 0;
    LireTaillesBuffersConfigReseau(reception, emission);
    AppliquerTaillesBuffersSocket(ASocket->socketDescriptor(), reception, emission);
    TypeClientIP c;
    c.Adresse = adresse;
    c.SocketClient = ASocket;
    c.ConnexionPrete = true;
    c.ConnexionDirecte = true;
    c.IdentConnexion = FIdentConnexion;
    // A direct client is its own parent; ConnexionDirecte is what tells it from a relayed one.
    c.IdentConnexionParent = FIdentConnexion;
    c.BuffersCommunication = {NouveauBuffer(), NouveauBuffer()};
    c.CompteurActivite = ConstantesTcp::CompteurActiviteInitial;
    c.NomCanal = DescriptionConnexion("server", ASocket, FIdentConnexion);
    if (FTableClientConnecte->Creer(c) == 0) {
        ASocket->abort();
        ASocket->deleteLater();
        return;
    }
    // The counter moves on only once the row exists, so a failed creation uses up no id.
    const int32_t ident = FIdentConnexion++;
    FReceptionParSocket.insert(ASocket, 0);
    // The socket counts as silent until ControlerReception reports a whole order from it.
    FMuettes.insert(ASocket, ++FRangAcceptation);
    ControlerDescripteurs(ASocket);
    if (SurConnexion) SurConnexion(this, ident, 0);
    if (SurCommunicationPrete) SurCommunicationPrete(0, ident, 0, 0);
    // Read back instead of reusing the figures asked for: the system may grant others, and Linux
    // doubles them.
    LireTaillesBuffersSocket(ASocket, reception, emission);
    NotifierChangementClientsConnectes(TypeGenreChangementTableCommunication::GCTC_Creation,
                                       TypeInfosConnexionTcp::Create(c.NomCanal, c.Adresse, reception, emission));
}

void TCommunicationTcpServeur::DeconnexionSocket(QTcpSocket* ASocket)
{
    // The collections are keyed by pointer, and a later socket may get the same address; an entry
    // left behind would be taken for the new connection.
    FEnFermeture.remove(ASocket);
    OublierSocket(ASocket);
    uint32_t n;
    TypeClientIP c;
    if (TrouverClientConnecteDeSocket(ASocket, n, c)) {
        try {
            if (c.ConnexionPrete) {
                ClientNumeroDeconnecte(n);
            } else {
                c.SocketClient = nullptr;
                // A row that was not ready stays in the table without its socket, so that nothing
                // follows a pointer to a deleted object.
                ModifierClientConnecte(n, c);
            }
        } catch (const std::exception&) {
            // the owner hears of the end all the same
        }
        // By now the row is normally gone, so the handler gets the ids and the channel name from
        // the copy and cannot look them up by id.
        if (SurDeconnexion) SurDeconnexion(this, c.IdentConnexion, c.IdentConnexionServeur, c.NomCanal);
    }
    ASocket->disconnect(Contexte());
    // This can run inside a signal of the same socket, hence the deferred deletion. It also keeps
    // the pointer usable for callers such as SurMauvaisFormatEchangeDonnees.
    ASocket->deleteLater();
}

void TCommunicationTcpServeur::FermerConnexionClient(const TypeClientIP& AClient)
{
    QTcpSocket* s = AClient.SocketClient;
    if (!s) return;
    // Aborting a connected socket emits disconnected at once, so DeconnexionSocket may already
    // have run by the next line. The search by socket finds the row only if it has not, which
    // avoids a second ending.
    s->abort();
    // abort says nothing when the socket was not connected any more: the row goes all the same
    uint32_t n;
    TypeClientIP c;
    if (TrouverClientConnecteDeSocket(s, n, c)) DeconnexionSocket(s);
}

void TCommunicationTcpServeur::FermerSocket(QTcpSocket* ASocket)
{
    uint32_t n;
    TypeClientIP c;
    if (TrouverClientConnecteDeSocket(ASocket, n, c)) FermerConnexionClient(c);
}

void TCommunicationTcpServeur::SurMauvaisFormatEchangeDonnees(QTcpSocket* ASocket, const QString& ANomCanal,
                                                              const QString& ARaison)
{
    // ASocket can still be passed on afterwards, because its deletion waits for the event loop.
    // ANomCanal was built by the caller, as the row can no longer supply it.
    FermerSocket(ASocket);
    TCommunicationTcp::SurMauvaisFormatEchangeDonnees(ASocket, ANomCanal, ARaison);
}

void TCommunicationTcpServeur::GestionExceptionErreurCommunication(QTcpSocket* ASocket, const std::exception& E)
{
    TCommunicationTcp::GestionExceptionErreurCommunication(ASocket, E);
    RefPtr<IAdminJournalEvenement> journal;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(journal) && journal) {
        // The program's own Exception carries a class name and a message; other exceptions are
        // logged under the plain name with the text of what().
        const auto* e = dynamic_cast<const Exception*>(&E);
        journal->AjouterEvenement({QStringLiteral("BASE")}, 2,
                                  Format(LoadResString(SJournalExceptionCommunication),
                                         {QString::fromLatin1(e ? e->ClassName() : "Exception"),
                                          e ? e->Message() : QString::fromUtf8(E.what())}));
    }
}

bool TCommunicationTcpServeur::GetBufferSocket(QTcpSocket* ASocket, int ANumero, RefPtr<TBufferDynamique>& ABuffer,
                                               int32_t& AIdentConnexion)
{
    uint32_t n;
    TypeClientIP c;
    if (ANumero < 0 || ANumero > 1 || !TrouverClientConnecteDeSocket(ASocket, n, c)) return false;
    ABuffer = c.BuffersCommunication[ANumero];
    AIdentConnexion = c.IdentConnexion;
    // Asking for the reception buffer counts as a sign of life and restores the activity count.
    // Asking for the emission buffer does not, so sending to a silent client does not keep it
    // alive.
    if (ANumero == 1) {
        c.CompteurActivite = ConstantesTcp::CompteurActiviteInitial;
        ModifierClientConnecte(n, c);
    }
    return true;
}

bool TCommunicationTcpServeur::AccepterLectureDonnees(int32_t AIdentConnexion)
{
    uint32_t n;
    TypeClientIP c;
    const bool existe = TrouverClientConnecteDIdent(AIdentConnexion, n, c);
    // A connection refused once stays refused until its delayed close, without asking the
    // blacklist or announcing the disconnection again.
    if (existe && FEnFermeture.contains(c.SocketClient)) return false;
    bool acceptee = true;
    int32_t dureeRefus = 0;
    if (FGestionnaireEvenements)
        if (const auto i = FGestionnaireEvenements->GetInvocateur<TEvenementBlacklistageSurLectureDonnees>())
            i->Invoquer()(existe ? DescriptionRow(c) : QString(), acceptee, dureeRefus);
    if (acceptee) return true;
    if (existe) {
        if (FGestionnaireEvenements)
            if (const auto i = FGestionnaireEvenements->GetInvocateur<TEvenementDeconnecteClient>())
                i->Invoquer()(c, TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee, dureeRefus);
        // closed from the loop, never by a sleep of this thread
        if (c.SocketClient) {
            // Marked before the close is scheduled, so what arrives during the delay is refused by
            // the test at the top. DeconnexionSocket takes the mark away.
            FEnFermeture.insert(c.SocketClient);
            FermerPlusTard(c.SocketClient, ConstantesTcp::DelaiFermetureRefusMs);
        }
    }
    return false;
}

void TCommunicationTcpServeur::ControlerActiviteClients()
{
    if (!FTableClientConnecte) return;
    QList<TypeClientIP> morts;
    for (const uint32_t n : FTableClientConnecte->GetNumerosArticles()) {
        TypeClientIP c;
        // Relayed rows are left out: no socket is read for them, so their count would fall
        // although their relay is active. They go when it goes.
        if (!FTableClientConnecte->TryGetArticle(n, c) || !c.ConnexionDirecte) continue;
        --c.CompteurActivite;
        // The lowered count must be in the table before the close, as SupprimerAvecEnfants reads
        // it there to decide whether to log a dead client.
        FTableClientConnecte->Modifier(n, c);
        if (c.CompteurActivite <= 0 && FDeconnecterClientsMorts) morts.append(c);
    }
    // Closed after the walk, since a close removes rows and calls the owner. A socket that an
    // earlier close in this list already ended still exists until the event loop runs, and the
    // abort does nothing more to it.
    for (const TypeClientIP& c : morts) FermerConnexionClient(c);
}

// --- sending ---

QTcpSocket* TCommunicationTcpServeur::SocketEmission(int32_t AIdentConnexion, RefPtr<TBufferDynamique>& AEmission)
{
    uint32_t n;
    TypeClientIP c;
    // For a relayed client this gives the socket and the emission buffer of its relay, so the
    // frames for both leave in a single sequence. A nullptr means the client or its relay is gone.
    if (!TrouverParentClientConnecte(AIdentConnexion, n, c)) return nullptr;
    AEmission = c.BuffersCommunication[0];
    return c.SocketClient;
}

void TCommunicationTcpServeur::EnvoyerIdentConnexion(int32_t AIdentConnexion, int32_t AIdentLocal, int32_t AIdentFinal,
                                                     int32_t AIdentSrvDonnees, int32_t AIdentAuxiliaire)
{
    // The fields sit at offsets 0, 4, 8 and 12 in little-endian order whatever the machine: an id
    // of 258 is written 02 01 00 00. The peer reads them by position, so their order must not
    // change.
    char p[16];
    qToLittleEndian<int32_t>(AIdentLocal, p);
    qToLittleEndian<int32_t>(AIdentFinal, p + 4);
    qToLittleEndian<int32_t>(AIdentSrvDonnees, p + 8);
    qToLittleEndian<int32_t>(AIdentAuxiliaire, p + 12);
    EnvoyerOrdreRecord(DuClientOuAuClient(AIdentConnexion), OrdresTcp::CM_ENVOYER_IDENT_CONNEXION, p, 16);
}

// --- orders ---

bool TCommunicationTcpServeur::TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, uint32_t AOrdre,
                                            QByteArray& AParametres)
{
    const int32_t taille = int32_t(AParametres.size());
    // Builds the exception without throwing it, and looks up the connection's description only
    // when an order has proved bad.
    const auto erreur = [&](const TResourceString& AFormat, std::initializer_list<FormatArg> AArgs) {
        return EMauvaisFormatEchangeDonneesException(GetInfoConnexionDepuisIdent(AIdentConnexion),
                                                     Format(LoadResString(AFormat), AArgs));
    };
    switch (AOrdre) {
    case OrdresTcp::CM_ENVOYER_HOST: {
        if (taille < ConstantesTcp::MinOctetsHost || taille > ConstantesTcp::MaxOctetsHost)
            throw erreur(STailleEnvoyerHostServeur, {taille});
        uint32_t n;
        TypeClientIP c;
        // The connection may have ended since the order was received; it is then ignored and not
        // treated as a format error.
        if (!TrouverClientConnecteDIdent(AIdentConnexion, n, c)) return true;
        TEnvoiHostClient host;
        if (host.Deserialiser(AParametres)) {
            // Set here from the row and not left to the record, because only the table knows which
            // way the client came.
            host.SetViaRelais(!c.ConnexionDirecte);
            if (c.ConnexionDirecte) {
                // the record says what the peer claims; the settings say whom this server trusts
                if (host.GenreApplication() == TypeGenreApplicationVelloria::GAV_Relais && EstAdresseRelais(c.Adresse))
                    FConnexionsRelais.insert(c.IdentConnexion);
                EnvoyerHostServeur(AIdentConnexion, TEnvoiHostServeur::GetVersionDepuisClient(host.VersionDeserialisation()));
            }
        }
        if (OnReceptionHostClient) OnReceptionHostClient(AIdentConnexion, host, true);
        return true;
    }
    case OrdresTcp::CM_DEMANDER_IDENT_CONNEXION:
        TraiterDemandeIdentConnexion(AIdentConnexion, AParametres);
        return true;
    case OrdresTcp::CM_NOTIFDECONNEXIONCLIENTPASSERELLE: {
        if (taille != 4) throw erreur(STailleNotifDeconnexion, {taille});
        // This is the id this server gave the client, not the relay's own number for it, which is
        // kept in IdentConnexionServeur.
        const int32_t ident = qFromLittleEndian<int32_t>(AParametres.constData());
        uint32_t n;
        TypeClientIP c;
        // a relay speaks only for the clients it announced
        if (TrouverClientConnecteDIdent(ident, n, c) && !c.ConnexionDirecte && c.IdentConnexionParent == AIdentConnexion)
            ClientNumeroDeconnecte(n);
        return true;
    }
    default:
        return TCommunicationTcp::TraiterOrdre(AAdresse, AIdentConnexion, AOrdre, AParametres);
    }
}

// Creates the row of a client announced by a relay. A malformed or unauthorised request throws
// before the table is touched; a blacklisted address or a failed creation returns quietly, so one
// unwanted client does not count as a fault of the relay.
void TCommunicationTcpServeur::TraiterDemandeIdentConnexion(int32_t AIdentRelais, const QByteArray& AParametres)
{
    const QString description = GetInfoConnexionDepuisIdent(AIdentRelais);
    uint32_t n;
    TypeClientIP relais;
    if (!TrouverClientConnecteDIdent(AIdentRelais, n, relais) || !relais.ConnexionDirecte || !EstRelais(AIdentRelais))
        throw EMauvaisFormatEchangeDonneesException(description, Format(LoadResString(SDemandeIdentHorsRelais), {AIdentRelais}));
    // IdentConnexionClient, address, name as a byte count and UTF-8, nothing after
    constexpr qsizetype TailleFixe = 4 + int32_t(sizeof(TypeAdresseWinsockIpv4)) + 4;
    // Covers the reads below, which take the fixed fields without testing the size again.
    if (AParametres.size() < TailleFixe) throw EMauvaisFormatEchangeDonneesException(description, LoadResString(SFormatDemandeIdent));
    const char* p = AParametres.constData();
    const int32_t identClient = qFromLittleEndian<int32_t>(p);
    TypeAdresseWinsockIpv4 adresse;
    std::memcpy(&adresse, p + 4, sizeof adresse);
    const int32_t longueurNom = qFromLittleEndian<int32_t>(p + 4 + sizeof adresse);
    // The count must match what follows exactly: a 3-byte name needs TailleFixe + 3 bytes in
    // total. A negative count is refused here because QString::fromUtf8 would take it as a request
    // to search for a terminating zero.
    if (longueurNom < 0 || longueurNom != AParametres.size() - TailleFixe)
        throw EMauvaisFormatEchangeDonneesException(description, LoadResString(SFormatDemandeIdent));
    if (longueurNom > ConstantesTcp::LongueurMaxNomRelaye)
        throw EMauvaisFormatEchangeDonneesException(
            description, Format(LoadResString(SDemandeIdentNomTropLong), {longueurNom, ConstantesTcp::LongueurMaxNomRelaye}));
    const QString nom = QString::fromUtf8(p + TailleFixe, longueurNom);
    if (FTableClientConnecte->NumerosEnfants(AIdentRelais).size() >= NombreMaxClientsRelayes)
        throw EMauvaisFormatEchangeDonneesException(
            description, Format(LoadResString(SDemandeIdentTropDeClients), {AIdentRelais, NombreMaxClientsRelayes}));
    // a relayed client is held to the blacklist as a direct one
    if (!AutoriserCreationClientConnecte(adresse)) return;
    TypeClientIP c;
    c.Adresse = adresse;
    c.ConnexionPrete = true;
    c.ConnexionDirecte = false;
    c.IdentConnexion = FIdentConnexion;
    c.IdentConnexionParent = AIdentRelais;
    // The relay's own number for the client, kept so that the owner can match it when the row is
    // removed.
    c.IdentConnexionServeur = identClient;
    c.NomCanal = nom;
    c.BuffersCommunication = {NouveauBuffer(), NouveauBuffer()};
    c.CompteurActivite = ConstantesTcp::CompteurActiviteInitial;
    if (FTableClientConnecte->Creer(c) == 0) return;
    const int32_t ident = FIdentConnexion++;
    // Pairs the relay's number with the id given here. SurConnexion is not called for a relayed
    // client, and the notification that follows carries no socket buffer sizes, as there is no
    // socket to read them from.
    if (SurCommunicationPrete) SurCommunicationPrete(identClient, ident, 0, 0);
    NotifierChangementClientsConnectes(TypeGenreChangementTableCommunication::GCTC_Creation, InfosDe(c));
}
