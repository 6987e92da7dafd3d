/*
 * Finds servers on the local network by sending a request over UDP, and lets the user pick one
 * from the answers. Initialiser creates the columns, works out the destinations, opens the socket
 * and starts the timer; after that SurTimer repeats the request, while TraiterMessageSocket passes
 * each accepted answer to TraiterReponse. Both paths end in ActualiserListe, which drops expired
 * servers, rebuilds FOrdre and restores the selection. FOrdre links the displayed rows to the
 * record numbers in FServeurs, so it must be rebuilt after each change of that table and before
 * rows are read. A selection is carried across a refresh by server address, because row numbers
 * may shift.
 */
#include "console/shell/FicheRechercheServeurParUDP.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/shell/FicheParametrageRechercheUDP.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "core/text/Comparaisons.h"
#include "sessions/login/MachineAEtats.h"
#include "sessions/types/ConstantesSessions.h"
#include "sessions/types/EnvoiHost.h"

#include <QEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QVBoxLayout>
#include <cstring>

VW_RESOURCESTRING(SRechercheUDPCaption, "Rechercher un serveur sur le réseau");
VW_RESOURCESTRING(SRechercheUDPConsigne, "Serveurs du réseau accessible au numéro de port UDP");
VW_RESOURCESTRING(SRechercheUDPFermer, "Fermer");
VW_RESOURCESTRING(SRechercheUDPDemande, "Demande présence serveur depuis %s");
// The numbers in the format pick the arguments by position: 0 is the error code, 1 its text and 2
// the function. ErreurSocket passes them in that order, so a translation may move them within the
// sentence.
VW_RESOURCESTRING(SRechercheUDPEchecInitialisation, "L'initialisation de la recherche UDP a échoué (%2:s, %0:d) : %1:s");
VW_RESOURCESTRING(SRechercheUDPEchec, "La recherche UDP a échoué (%2:s, %0:d) : %1:s");
VW_RESOURCESTRING(SRechercheUDPRecvFrom, "Échec de la fonction recvfrom [%0:d] : %1:s");
VW_RESOURCESTRING(SRechercheUDPConnexionFermee, "Connexion fermée");
VW_RESOURCESTRING(SRechercheUDPTitrePoste, "Poste");
VW_RESOURCESTRING(SRechercheUDPTitreBase, "Nom de la base");
VW_RESOURCESTRING(SRechercheUDPTitreVersion, "Version");
VW_RESOURCESTRING(SRechercheUDPIndetermine, "Serveur indéterminé ...");

namespace {

// The length of an IPv4 socket address, whose family, port and address fill the first 8 bytes. The
// comparison also covers the padding after them, so two equal addresses need identical padding;
// AdresseDe gets this by starting from zeroed storage.
constexpr int32_t TailleAdresseComparee = 16;   // family, port and IPv4 address of the storage
constexpr TColor CouleurMiseAJourObligatoire = 0x0080FF;   // red 255, green 128, blue 0
constexpr int32_t AFInet = 2;

int32_t ComparerAdresses(const TypeAdresseWinsock& A, const TypeAdresseWinsock& B)
{
    const int r = std::memcmp(A.Bytes, B.Bytes, TailleAdresseComparee);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int32_t ComparerNomsBase(const QString& A, const QString& B)
{
    int32_t r = 0;
    // When the first comparison reports that it could not be done, Qt's own comparison without
    // case decides, so the index still gets an order.
    if (!ComparerChainesSansCasse(A, B, r)) r = A.compare(B, Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Winsock's codes for what Qt tells of a socket that cannot be bound.
int32_t CodeErreurSocket(QAbstractSocket::SocketError AErreur)
{
    // Several Qt errors have no entry of their own and share the default code; the text from Qt
    // shown beside it still tells them apart.
    switch (AErreur) {
    case QAbstractSocket::SocketAccessError: return 10013;                // WSAEACCES
    case QAbstractSocket::AddressInUseError: return 10048;                // WSAEADDRINUSE
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;   // WSAEADDRNOTAVAIL
    case QAbstractSocket::SocketResourceError: return 10055;              // WSAENOBUFS
    case QAbstractSocket::DatagramTooLargeError: return 10040;            // WSAEMSGSIZE
    case QAbstractSocket::NetworkError: return 10050;                     // WSAENETDOWN
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;  // WSAEOPNOTSUPP
    default: return 10022;                                                // WSAEINVAL
    }
}

// Returns the exception instead of throwing it, so OuvrirSocket can delete the socket first. The
// code and text are read from the socket here, which must therefore still exist.
Exception ErreurSocket(const TResourceString& AFormat, const QString& AFonction, QUdpSocket* ASocket)
{
    return Exception(Format(LoadResString(AFormat), {CodeErreurSocket(ASocket->error()), ASocket->errorString(), AFonction}));
}

TypeAdresseWinsock AdresseDe(const QHostAddress& AAdresse, uint16_t APort)
{
    TypeAdresseWinsock a{};
    bool ok = false;
    const quint32 v4 = AAdresse.toIPv4Address(&ok);
    // An address without an IPv4 form gives zeroed storage, with family 0, rather than an error.
    if (!ok) return a;
    auto* s = reinterpret_cast<TypeAdresseWinsockIpv4*>(a.Bytes);
    s->Family = AFInet;
    s->Port[0] = uint8_t(APort >> 8);
    s->Port[1] = uint8_t(APort);
    s->Address[0] = uint8_t(v4 >> 24);
    s->Address[1] = uint8_t(v4 >> 16);
    s->Address[2] = uint8_t(v4 >> 8);
    s->Address[3] = uint8_t(v4);
    return a;
}

QHostAddress HoteDe(const TypeAdresseWinsock& AAdresse)
{
    const auto* s = reinterpret_cast<const TypeAdresseWinsockIpv4*>(AAdresse.Bytes);
    // Each byte is widened to 32 unsigned bits before its shift. Otherwise it would be promoted to
    // a signed int, and a first byte of 128 or more, such as 192, would run into the sign bit when
    // shifted by 24.
    return QHostAddress(quint32(s->Address[0]) << 24 | quint32(s->Address[1]) << 16 | quint32(s->Address[2]) << 8 |
                        quint32(s->Address[3]));
}

QString TexteAdresse(const TypeAdresseWinsock& AAdresse)
{
    // The text is wanted while cells are drawn, where an exception must not escape, so an address
    // that cannot be converted yields an empty text.
    try {
        return AdresseWinsockEnChaine(AAdresse);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// ---- The table

TXiServeurSignaleUDP::TXiServeurSignaleUDP()
{
    using T = TypeAffichageServeurUDP;
    // Compares the sender's address with its port and ignores the level, so two servers on one
    // machine that answer from different ports are distinct entries.
    FIndexAdresse = NewObject<TIndexComparaison<T>>(
        this,
        TComparateurContenu_([](const void* A, const void* B, int32_t) {
            return ComparerAdresses(static_cast<const T*>(A)->Adresse, static_cast<const T*>(B)->Adresse);
        }),
        QList<TInfoChamp*>(), ModeIndexation(true), std::unique_ptr<TObject>(), std::unique_ptr<TComparateurChamps>());
    // a partial key of one component compares the machine flag only, of two the sender as well
    FIndexAffichage = NewObject<TIndexComparaison<T>>(
        this,
        TComparateurContenu_([](const void* AA, const void* BB, int32_t ANiveau) {
            const T& A = *static_cast<const T*>(AA);
            const T& B = *static_cast<const T*>(BB);
            // Servers on this machine come first: the result is -1 when A is the local one. The
            // sender's address orders the rest, and the base name settles what is still equal.
            if (A.AdresseLocale != B.AdresseLocale) return A.AdresseLocale ? -1 : 1;
            if (ANiveau == 1) return 0;
            if (const int32_t r = ComparerAdresses(A.Adresse, B.Adresse)) return r;
            if (ANiveau == 2) return 0;
            return ComparerNomsBase(A.NomBase, B.NomBase);
        }),
        QList<TInfoChamp*>(), ModeIndexation(false), std::unique_ptr<TObject>(), std::unique_ptr<TComparateurChamps>());
}

uint32_t TXiServeurSignaleUDP::ChercherParAdresse(const TypeAdresseWinsock& AAdresse)
{
    // The key needs no other field, because the comparison of this index reads the address alone.
    // A result of 0 is treated by the callers as no record.
    TypeAffichageServeurUDP cle;
    cle.Adresse = AAdresse;
    return FIndexAdresse->Chercher(cle, 0);
}

uint32_t TXiServeurSignaleUDP::NumeroAPosition(int32_t APosition) const
{
    // Positions start at 0 here and at 1 in the index, hence the added 1 below. Out of range gives
    // 0, which no caller takes for a record number.
    if (APosition < 0 || APosition >= FIndexAffichage->Nombre()) return 0;
    return FIndexAffichage->NumeroAPosition(APosition + 1);
}

int32_t TXiServeurSignaleUDP::PositionDe(uint32_t ANumero) const
{
    const int32_t p = ANumero ? FIndexAffichage->PositionDeNumero(ANumero) : 0;
    // The reverse shift: index position 1 becomes 0, while a null or unlisted number becomes -1.
    return p > 0 ? p - 1 : -1;
}

int32_t TXiServeurSignaleUDP::Nombre() const
{
    return FIndexAffichage->Nombre();
}

// ---- The columns

namespace {

QString NomColonne(TypeColListeServeursUDP AGenre)
{
    // These names identify the columns when the sort is read, when a width is set and when the
    // base column is looked up. The literals used for those purposes in the dialog must stay equal
    // to them.
    switch (AGenre) {
    case TypeColListeServeursUDP::colNomPoste: return QStringLiteral("NomPoste");
    case TypeColListeServeursUDP::colNomBase: return QStringLiteral("NomBase");
    case TypeColListeServeursUDP::colVersion: return QStringLiteral("Version");
    }
    return {};
}

} // namespace

TInfoColonneListeServeursUDP::TInfoColonneListeServeursUDP(TFicheRechercheServeurParUDP* AFiche, TypeColListeServeursUDP AGenre,
                                                           int32_t ALargeur)
    : TInfoColonne(NomColonne(AGenre), ALargeur, QString()), FFiche(AFiche), FGenre(AGenre)
{
    Autorisee = true;
    // The columns are declared editable so that a double click starts an edit, which
    // AppliquerProcedureEdition turns into choosing the server; no cell text is ever changed
    // through it.
    SetEditable(true);
}

TInfoColonneListeServeursUDP* TInfoColonneListeServeursUDP::CreateCol(TFicheRechercheServeurParUDP* AFiche, TVWSkinListe* AListe,
                                                                      TypeColListeServeursUDP AGenre, int32_t ALargeur)
{
    auto* c = new TInfoColonneListeServeursUDP(AFiche, AGenre, ALargeur);
    AListe->AjouterColonne(c);
    return c;
}

void TInfoColonneListeServeursUDP::DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    // The column has no data of its own: the dialog holds the rows and their order, so it does the
    // drawing and receives the column to know which field to show.
    FFiche->DessinerCellule(this, ACol, ARow, ARect, AState);
}

void TInfoColonneListeServeursUDP::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    FFiche->DessinerTitreColonne(this, ACol, ARow, ARect, AState);
}

TypeActionEdition TInfoColonneListeServeursUDP::GetActionEdition(uint32_t, int32_t)
{
    return TypeActionEdition::aeDblClick;
}

void TInfoColonneListeServeursUDP::AppliquerProcedureEdition(int32_t, int32_t, TypeToucheDeValidation&, bool& AContinuer)
{
    // Refuses to go on with the edit, since the double click stands for the validation button and
    // may close the dialog on the next line.
    AContinuer = false;
    FFiche->ValiderEdition();
}

// ---- The dialog

TFicheRechercheServeurParUDP::TFicheRechercheServeurParUDP(QObject* AOwner)
    : TVWSkinForm(AOwner, 1), Horloge([] { return int64_t(TickCourantMs()); }), FServeurs(NewObject<TXiServeurSignaleUDP>())
{
    setObjectName(QStringLiteral("FicheRechercheServeurParUDP"));
    SetPosition(TPosition::poMainFormCenter);
    SetResizeable(true);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    PanelConfiguration = new QWidget(Contenu());
    PanelConfiguration->setObjectName(QStringLiteral("PanelConfiguration"));
    PanelConfiguration->setFixedHeight(34);
    LabelConsigne = new TVWLabel(PanelConfiguration);
    LabelConsigne->setObjectName(QStringLiteral("LabelConsigne"));
    EditPortUDP = new TVWEdit(PanelConfiguration);
    EditPortUDP->setObjectName(QStringLiteral("EditPortUDP"));
    EditPortUDP->setFixedSize(60, 22);
    // The dialog learns through this filter that the port edit has been left, which is when a new
    // port is applied.
    EditPortUDP->installEventFilter(this);
    BoutonParametrage = new TVWFlatBoutonImage(PanelConfiguration);
    BoutonParametrage->setObjectName(QStringLiteral("BoutonParametrage"));
    BoutonParametrage->setFixedSize(22, 22);
    colonne->addWidget(PanelConfiguration);

    ListeServeursUDP = new TVWSkinListe(Contenu());
    ListeServeursUDP->setObjectName(QStringLiteral("ListeServeursUDP"));
    TOkTOptions options = ListeServeursUDP->GetOkTOptions();
    options.Inclure(TOkTOption::AvecModification);
    ListeServeursUDP->SetOkTOptions(options);
    ListeServeursUDP->installEventFilter(this);
    auto* marges = new QVBoxLayout;
    marges->setContentsMargins(5, 5, 5, 5);
    marges->addWidget(ListeServeursUDP);
    colonne->addLayout(marges, 1);

    PanelBoutons = new QWidget(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(5, 4, 5, 6);
    boutons->addStretch(1);
    BoutonCreer = new TVWButton(PanelBoutons);
    BoutonCreer->setObjectName(QStringLiteral("BoutonCreer"));
    BoutonCreer->setMinimumSize(90, 24);
    // The click ends exec with mrOk while the list keeps its selection; RechercherServeurParUDP
    // reads the chosen server afterwards.
    BoutonCreer->ModalResult = mrOk;
    BoutonFermer = new TVWButton(PanelBoutons);
    BoutonFermer->setObjectName(QStringLiteral("BoutonFermer"));
    BoutonFermer->setMinimumSize(90, 24);
    BoutonFermer->ModalResult = mrCancel;
    boutons->addWidget(BoutonCreer);
    boutons->addWidget(BoutonFermer);
    colonne->addWidget(PanelBoutons);

    ListeServeursUDP->SurSelection = [this](QObject*) { ListeServeursUDPSurSelection(); };
    // a click on a title sorts by that column (the host's: the table's own order); a typed text
    // goes to the first row of the sort column that starts with it
    ListeServeursUDP->SetNombreTris(1);
    ListeServeursUDP->SurTrierColonnes = [this](QObject*, const QList<int32_t>&) {
        TypeAffichageServeurUDP selection;
        // Read before the list is sorted again: the selection is a row number, and the same row
        // may show another server once FOrdre has changed.
        const bool selectionne = GetServeurSelectionne(selection);
        ActualiserListe(selectionne, selection);
    };
    BoutonParametrage->OnClick = TNotifyEvent::De<&TFicheRechercheServeurParUDP::BoutonParametrageClickEvenement>(this);
    setMinimumSize(830, 325);
    resize(830, 325);
    // Comes last because it sets captions and states on controls created above.
    VWFormCreate();
}

TFicheRechercheServeurParUDP::~TFicheRechercheServeurParUDP()
{
    // Done while the dialog's members still exist, so that no datagram can reach a handler during
    // their destruction.
    FermerSocket();
}

void TFicheRechercheServeurParUDP::VWFormCreate()
{
    setWindowTitle(LoadResString(SRechercheUDPCaption));
    LabelConsigne->SetCaption(LoadResString(SRechercheUDPConsigne));
    BoutonFermer->SetCaption(LoadResString(SRechercheUDPFermer));
    // Nothing is selected yet; ListeServeursUDPSurSelection enables the button once a suitable
    // server is.
    BoutonCreer->setEnabled(false);
    BoutonParametrage->SetGlyphe(C_icon_cog, clNone);
    FTimer = new QTimer(this);
    // Sets the period without starting the timer; Initialiser starts it after the socket is open.
    FTimer->setInterval(PeriodeDemandesMs);
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { SurTimer(); });
}

bool TFicheRechercheServeurParUDP::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AObjet == EditPortUDP && AEvenement->type() == QEvent::FocusOut) EditPortUDPExit();
    else if (AObjet == ListeServeursUDP && AEvenement->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { ListeServeursUDPPostResize(); });
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

void TFicheRechercheServeurParUDP::PlacerConfiguration()
{
    // The label takes the width of its text first, because the edit and the button are placed one
    // after the other from its right edge. This has to be called again whenever the caption
    // changes.
    LabelConsigne->adjustSize();
    LabelConsigne->move(8, (PanelConfiguration->height() - LabelConsigne->height()) / 2);
    EditPortUDP->move(LabelConsigne->geometry().right() + 1 + 5, (PanelConfiguration->height() - EditPortUDP->height()) / 2);
    BoutonParametrage->move(EditPortUDP->geometry().right() + 1 + 5,
                            (PanelConfiguration->height() - BoutonParametrage->height()) / 2);
}

void TFicheRechercheServeurParUDP::Initialiser(const TypeParametresRechercheUDP& AParametres,
                                               const TypeParametresRechercheUDP& AParametresParDefaut, bool AAvecColonneBase,
                                               const QByteArray& ADemande, uint32_t ACritere1, uint32_t ACritere2,
                                               uint32_t ACritere3, const QString& ALibelleBoutonCreer, const QString& ACaption,
                                               const QString& AConsigne)
{
    FDemande = ADemande;
    // Lets the timer alternate between multicast and broadcast until an answer arrives after a
    // multicast request.
    FDiffusionEnCours = true;
    FCriteres[0] = ACritere1;
    FCriteres[1] = ACritere2;
    FCriteres[2] = ACritere3;
    // An empty title or instruction keeps the default text set by VWFormCreate.
    if (!ACaption.isEmpty()) setWindowTitle(ACaption);
    if (!AConsigne.isEmpty()) LabelConsigne->SetCaption(AConsigne);
    // Placed after the instruction is known, as its width decides where the port edit goes.
    PlacerConfiguration();
    FParametres = AParametres;
    FParametresParDefaut = AParametresParDefaut;
    CreerColonnes(AAvecColonneBase);
    EditPortUDP->setText(PortTcpEnChaine(FParametres.PortUDPServeur));
    // Reads FParametres, so it must follow their assignment and precede the first request.
    CalculerDestinations();
    BoutonCreer->SetCaption(ALibelleBoutonCreer);
    try {
        // If the socket cannot be opened, the exception skips the timer and the request. The
        // message is shown and FSocket stays null, which is how the opening function knows not to
        // run the dialog.
        OuvrirSocket();
        FTimer->start();
        EnvoyerDemande(0);
    } catch (const std::exception& E) {
        FTimer->stop();
        MessageInformation(TexteException(E), QString());
        setResult(mrCancel);
    }
}

void TFicheRechercheServeurParUDP::CreerColonnes(bool AAvecColonneBase)
{
    // Removes the former columns first, so a second call does not add them twice.
    ListeServeursUDP->ViderColonnes();
    TInfoColonneListeServeursUDP::CreateCol(this, ListeServeursUDP, TypeColListeServeursUDP::colNomPoste, 162);
    if (AAvecColonneBase) TInfoColonneListeServeursUDP::CreateCol(this, ListeServeursUDP, TypeColListeServeursUDP::colNomBase, 390);
    TInfoColonneListeServeursUDP::CreateCol(this, ListeServeursUDP, TypeColListeServeursUDP::colVersion, 230);
    ListeServeursUDP->AppliquerColonnes();
    // The list starts sorted by this column, which CalculerOrdre takes to mean the table's own
    // order.
    SetNomColonneTri(ListeServeursUDP, 1, NomColonne(TypeColListeServeursUDP::colNomPoste));
}

void TFicheRechercheServeurParUDP::CalculerDestinations()
{
    FDestinations[0] = FParametres.AdresseGroupeMulticastV4;
    AdresseWinsockAffecterPortIpv4(FDestinations[0], FParametres.PortUDPServeur);
    FDestinations[1] = AdresseDe(QHostAddress(QHostAddress::Broadcast), FParametres.PortUDPServeur);
    // An optional hook that may rewrite both destinations before they are used; when it is empty
    // they stay as computed.
    if (AjusterDestinations) AjusterDestinations(FDestinations);
}

void TFicheRechercheServeurParUDP::OuvrirSocket()
{
    // Any earlier socket goes first, and FSocket receives the new one only once it is bound. A
    // failed opening thus leaves it null instead of pointing to an unusable socket.
    FermerSocket();
    auto* socket = new QUdpSocket(this);
    // Without an explicit address the socket listens on all IPv4 interfaces. Port 0 in the bind
    // lets the system choose a free local port; the search port is that of the destination.
    const QHostAddress liaison = AdresseLiaison.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(AdresseLiaison);
    // Qt's datagram sockets carry SO_BROADCAST from their creation
    if (!socket->bind(liaison, 0)) {
        // Built before the deletion, since the error code and text belong to the socket.
        const Exception e = ErreurSocket(SRechercheUDPEchecInitialisation, QStringLiteral("bind"), socket);
        delete socket;
        throw e;
    }
    FSocket = socket;
    QObject::connect(FSocket, &QUdpSocket::readyRead, this, [this] { TraiterMessageSocket(); });
}

void TFicheRechercheServeurParUDP::FermerSocket()
{
    // May be called with no socket open, as OuvrirSocket does the first time and the destructor
    // after a failed opening.
    if (!FSocket) return;
    // Cuts the signals to the dialog before closing, so that closing or deleting the socket cannot
    // call TraiterMessageSocket.
    FSocket->disconnect(this);
    FSocket->close();
    delete FSocket;
    FSocket = nullptr;
}

void TFicheRechercheServeurParUDP::EnvoyerDemande(int32_t ADestination)
{
    // Noted before the attempt, so that a failed request still counts in the alternation and the
    // timer goes on to the other destination.
    FDerniereDestination = ADestination;
    // 10038 is Winsock's WSAENOTSOCK, used here because there is no socket object to take an error
    // from.
    if (!FSocket) throw Exception(Format(LoadResString(SRechercheUDPEchec), {10038, QStringLiteral("Socket fermée"), QStringLiteral("sendto")}));
    const TypeAdresseWinsock& d = FDestinations[ADestination];
    if (FSocket->writeDatagram(FDemande, HoteDe(d), AdresseWinsockPortIpv4(d)) < 0)
        throw ErreurSocket(SRechercheUDPEchec, QStringLiteral("sendto"), FSocket);
}

void TFicheRechercheServeurParUDP::AfficherErreur(const std::exception& AErreur)
{
    const bool actif = FTimer->isActive();
    // The message runs its own event loop, in which the timer would keep firing and could pile up
    // one message per period. It is started again only if it was running before.
    FTimer->stop();
    MessageInformation(TexteException(AErreur), QString());
    if (actif) FTimer->start();
}

void TFicheRechercheServeurParUDP::SurTimer()
{
    try {
        // While broadcasting is allowed, the first request sent to 0 by Initialiser is followed by
        // 1, 0, 1 and so on. Once FDiffusionEnCours is false, the result is 0 each time and only
        // the multicast group is asked.
        EnvoyerDemande(FDerniereDestination == 0 && FDiffusionEnCours ? 1 : 0);
    } catch (const std::exception& E) {
        AfficherErreur(E);
    }
    TypeAffichageServeurUDP serveur;
    // This part runs even when the sending failed, so servers that stopped answering still leave
    // the list in time.
    const bool selectionne = GetServeurSelectionne(serveur);
    ActualiserListe(selectionne, serveur);
}

void TFicheRechercheServeurParUDP::TraiterMessageSocket()
{
    // Empties the queue in one go, because Qt does not signal again while a datagram is left
    // unread. The socket is tested on each turn, and the try block lies inside the loop so that
    // one bad datagram does not hold up those behind it.
    while (FSocket && FSocket->hasPendingDatagrams()) {
        try {
            const qint64 taille = FSocket->pendingDatagramSize();
            // Reading zero bytes still removes the datagram from the queue; without that read, the
            // loop would meet the same one forever.
            if (taille > TailleMaxDatagramme) {
                // too long for the buffer: dropped without an error
                FSocket->readDatagram(nullptr, 0);
                continue;
            }
            // The buffer is left unfilled for speed, and the truncation to the number of bytes
            // read keeps its undefined rest out of the content.
            QByteArray tampon(TailleMaxDatagramme, Qt::Uninitialized);
            QHostAddress expediteur;
            quint16 port = 0;
            const qint64 lu = FSocket->readDatagram(tampon.data(), tampon.size(), &expediteur, &port);
            if (lu < 0)
                throw Exception(Format(LoadResString(SRechercheUDPRecvFrom), {CodeErreurSocket(FSocket->error()), FSocket->errorString()}));
            // The empty datagram has already been taken from the queue, so the exception ends this
            // turn alone and is reported like the others below.
            if (lu == 0) throw Exception(LoadResString(SRechercheUDPConnexionFermee));
            tampon.truncate(lu);
            const QByteArray contenu = ExtraireReponseUdp(tampon);
            // Nothing extracted means that the datagram is not an answer to the search, so it
            // changes neither the list nor the broadcasting.
            if (contenu.isEmpty()) continue;
            // An answer received while the multicast request is the latest one is taken as a sign
            // that multicast works on this network, so the timer stops broadcasting. An answer
            // after a broadcast leaves the alternation as it is.
            if (FDerniereDestination == 0) FDiffusionEnCours = false;
            TraiterReponse(contenu, AdresseDe(expediteur, port));
        } catch (const std::exception& E) {
            // Datagrams arrive unasked and perhaps in numbers, so a failure goes to the optional
            // trace and not to a message box.
            if (Tracer) Tracer(QStringLiteral("[EXCEPTION] ") + TexteException(E));
        }
    }
}

void TFicheRechercheServeurParUDP::TraiterReponse(const QByteArray& AContenu, const TypeAdresseWinsock& AExpediteur)
{
    TypeAffichageServeurUDP selection;
    // Taken before the table changes, so that ActualiserListe can find the same server again
    // whatever its new row.
    const bool selectionne = GetServeurSelectionne(selection);
    try {
        TEnvoiHostServeur message;
        if (message.Deserialiser(AContenu)) {
            TypeAffichageServeurUDP s;
            s.Adresse = AExpediteur;
            TypeAdresseWinsock sansPort = AExpediteur;
            // Works on a copy: the port plays no part in deciding whether the sender is this
            // machine, but it must stay in s.Adresse, which is the key of the record.
            AdresseWinsockAffecterPortIpv4(sansPort, 0);
            s.AdresseLocale = EstAdresseIpv4DeCetteMachine(TexteAdresse(sansPort), false);
            s.PortTCP = message.PortTCP();
            s.Hote = message.Host();
            s.GenreProduit = message.GenreProduit();
            s.NomBase = message.NomFichier();
            s.Version = message.Version();
            s.StrVersion = message.StrVersion();
            TypeCauseIncompatibiliteApplication cause{};
            // The stored criteria go to the first, fourth and fifth arguments. The verdict is kept
            // in the record, where it later decides the text colour and whether the server may be
            // chosen; the cause is not used.
            s.VersionCompatible = message.EvaluerCompatibilite(int32_t(FCriteres[0]), 0, 0, FCriteres[1], FCriteres[2], cause);
            // Each answer pushes the expiry forward: one received at tick t keeps the server until
            // t + DureeVieServeurMs. A server that goes on answering stays listed.
            s.TickcountMax = Horloge() + DureeVieServeurMs;
            // A second answer from the same address and port updates the existing record, so
            // repeated requests do not multiply the rows.
            if (const uint32_t n = FServeurs->ChercherParAdresse(AExpediteur)) FServeurs->Modifier(n, s);
            else FServeurs->Creer(s);
        }
    } catch (const std::exception&) {
        // an unreadable answer adds nothing
    }
    ActualiserListe(selectionne, selection);
}

void TFicheRechercheServeurParUDP::ActualiserListe(bool ASelectionne, const TypeAffichageServeurUDP& AServeur)
{
    const int64_t maintenant = Horloge();
    // Expired numbers are gathered first and deleted afterwards, because a deletion during the
    // walk would shift the positions and skip the record that follows.
    QList<uint32_t> perimes;
    for (int32_t i = 0; i < FServeurs->Nombre(); ++i) {
        const uint32_t n = FServeurs->NumeroAPosition(i);
        TypeAffichageServeurUDP s;
        // The comparison is strict, so a server is still kept at the very tick of its expiry.
        if (FServeurs->TryGetArticle(n, s) && s.TickcountMax < maintenant) perimes << n;
    }
    for (uint32_t n : perimes) FServeurs->SupprimerArticle(n);
    // Must follow the deletions and precede the row count, since drawing a row looks up its record
    // in FOrdre.
    CalculerOrdre();
    // Passing the current top row keeps the scroll position, so a refresh on each tick does not
    // move the list under the user.
    ListeServeursUDP->AffecterNombreLignes(FServeurs->Nombre(), 2, ListeServeursUDP->GetTopRow());
    if (ASelectionne) {
        ListeServeursUDP->ViderSelection();
        // The server is searched by address, as its row may have changed. If it has expired the
        // search gives 0, which FOrdre does not contain; the index is then -1 and nothing is
        // selected.
        const int32_t p = int32_t(FOrdre.indexOf(FServeurs->ChercherParAdresse(AServeur.Adresse)));
        if (p >= 0) ListeServeursUDP->SelectionnerLigne(p + 1);
    }
    // Called directly so that the button also follows changes that leave the selected row alone,
    // such as a new verdict on the same server.
    ListeServeursUDPSurSelection();
    ListeServeursUDP->Invalidate();
}

bool TFicheRechercheServeurParUDP::GetServeurDeLigne(int32_t ARow, TypeAffichageServeurUDP& AServeur)
{
    // Grid rows include the title rows: with one fixed row, grid row 1 is entry 0 of FOrdre. An
    // index out of range, as for a title, gives the default 0 and so no server.
    const uint32_t n = FOrdre.value(ARow - ListeServeursUDP->GetFixedRows(), 0);
    return n && FServeurs->TryGetArticle(n, AServeur);
}

bool TFicheRechercheServeurParUDP::GetServeurSelectionne(TypeAffichageServeurUDP& AServeur)
{
    // No selection and a multiple one are both refused, since the callers need exactly one server.
    if (ListeServeursUDP->GetNombreLignesSelectionnees() != 1) return false;
    // the selection holds data row numbers, 1 for the first
    const uint32_t n = FOrdre.value(int32_t(ListeServeursUDP->GetLigneSelectionnee(1)) - 1, 0);
    return n && FServeurs->TryGetArticle(n, AServeur);
}

void TFicheRechercheServeurParUDP::CalculerOrdre()
{
    FOrdre.clear();
    // Starts from the table's display order, with local servers first, then by sender address and
    // base name.
    for (int32_t i = 0; i < FServeurs->Nombre(); ++i) FOrdre << FServeurs->NumeroAPosition(i);
    const QString nom = ListeServeursUDP->NomColonneTri(1);
    const bool parBase = nom == NomColonne(TypeColListeServeursUDP::colNomBase);
    // Sorting by machine name, or by a name not handled here, keeps the order just copied.
    if (!parBase && nom != NomColonne(TypeColListeServeursUDP::colVersion)) return;
    // the table's order stays between equal texts
    std::stable_sort(FOrdre.begin(), FOrdre.end(), [this, parBase](uint32_t A, uint32_t B) {
        // The version column is sorted by its displayed text, StrVersion, not by the Version
        // value. Both records are fetched for each comparison, so the numbers in FOrdre must all
        // be present in the table.
        const TypeAffichageServeurUDP a = FServeurs->GetArticle(A), b = FServeurs->GetArticle(B);
        return QString::compare(parBase ? a.NomBase : a.StrVersion, parBase ? b.NomBase : b.StrVersion, Qt::CaseInsensitive) < 0;
    });
}

void TFicheRechercheServeurParUDP::ListeServeursUDPSurSelection()
{
    using C = TypeCompatibiliteApplications;
    TypeAffichageServeurUDP s;
    bool possible = false;
    // Without a single selected server the button stays disabled. With one, the verdict must be
    // among those listed; a mandatory update is accepted, whereas incompatible versions or
    // applications are not.
    if (GetServeurSelectionne(s))
        possible = s.VersionCompatible == C::CA_MiseAJourInutile || s.VersionCompatible == C::CA_MiseAJourPossible ||
                   s.VersionCompatible == C::CA_MiseAJourObligatoire || s.VersionCompatible == C::CA_VersionsCompatibles;
    BoutonCreer->setEnabled(possible);
}

void TFicheRechercheServeurParUDP::ValiderEdition()
{
    // A double click obeys the button's state, so a server refused by ListeServeursUDPSurSelection
    // cannot be chosen this way either.
    if (BoutonCreer->isEnabled()) done(mrOk);
}

void TFicheRechercheServeurParUDP::ListeServeursUDPPostResize()
{
    // The machine column takes the width left by the others. A result of zero or less, as when the
    // list is too narrow, leaves its width unchanged.
    const int32_t l = ListeServeursUDP->GetLargeurRemplissageParNom(QStringLiteral("NomPoste"));
    if (l > 0) ListeServeursUDP->SetLargeurColonne(QStringLiteral("NomPoste"), l);
}

void TFicheRechercheServeurParUDP::EditPortUDPExit()
{
    const QString texte = EditPortUDP->text().trimmed();
    // An emptied edit is ignored when left: the search goes on with the port in force.
    if (!texte.isEmpty()) {
        uint16_t port = 0;
        QString message;
        const bool valide = VerifierPortTcp(texte, true, {}, port, message);
        if (!valide) {
            if (!message.isEmpty()) MessageInformation(message, QString());
            // Brings the user back to the edit; the last line of this block puts the port in force
            // back in place of the refused text.
            EditPortUDP->setFocus();
        } else if (port != FParametres.PortUDPServeur) {
            // Restarting empties the list, so it is done for a port that really differs and not
            // each time the edit is left.
            FParametres.PortUDPServeur = port;
            RelancerRecherche();
        }
        EditPortUDP->setText(PortTcpEnChaine(FParametres.PortUDPServeur));
    }
}

void TFicheRechercheServeurParUDP::BoutonParametrageClick()
{
    // The settings dialog writes into FParametres on validation only, so a cancel leaves the
    // search and its results untouched.
    if (!ParametrerRechercheUDP(FParametres, FParametresParDefaut)) return;
    EditPortUDP->setText(PortTcpEnChaine(FParametres.PortUDPServeur));
    RelancerRecherche();
}

void TFicheRechercheServeurParUDP::RelancerRecherche()
{
    // The destinations embed the port and group, so they are computed again before the request
    // below uses them.
    CalculerDestinations();
    // The selection and rows are emptied before the table, so the list does not keep rows whose
    // records are gone. The old servers are dropped because they answered under the former
    // settings.
    ListeServeursUDP->ViderSelection();
    ListeServeursUDP->AffecterNombreLignes(0, 2, 0);
    FServeurs->Vider();
    FOrdre.clear();
    try {
        // Asks at once instead of waiting for the next tick. A failure is shown, and the timer
        // then tries again by itself.
        EnvoyerDemande(0);
    } catch (const std::exception& E) {
        AfficherErreur(E);
    }
}

void TFicheRechercheServeurParUDP::DessinerTitreColonne(TInfoColonneListeServeursUDP* AColonne, int32_t, int32_t, TRect& ARect,
                                                        TListOkTDrawState)
{
    QString titre;
    switch (AColonne->Genre()) {
    case TypeColListeServeursUDP::colNomPoste: titre = LoadResString(SRechercheUDPTitrePoste); break;
    case TypeColListeServeursUDP::colNomBase: titre = LoadResString(SRechercheUDPTitreBase); break;
    case TypeColListeServeursUDP::colVersion: titre = LoadResString(SRechercheUDPTitreVersion); break;
    }
    TRect r;
    ListeServeursUDP->Liste()->Dessin().DrawTitle(r, ARect, titre, titre);
}

void TFicheRechercheServeurParUDP::DessinerCellule(TInfoColonneListeServeursUDP* AColonne, int32_t ACol, int32_t ARow,
                                                   TRect& ARect, TListOkTDrawState AState)
{
    using C = TypeCompatibiliteApplications;
    TVelloriaListe* grille = ListeServeursUDP->Liste();
    TypeAffichageServeurUDP s;
    TRect r;
    // A row without a server gets just the standard background, which also covers a server removed
    // since the row was laid out.
    if (!GetServeurDeLigne(ARow, s)) {
        grille->Dessin().FillStdCell(ARect, AState);
        return;
    }
    const auto texteAdresse = [&] { return TexteAdresse(s.Adresse); };
    // A sender that answered without naming its product is shown in italics, by address alone,
    // with a single text in place of its base and version.
    if (s.GenreProduit == TypeProduitVelloriaWorks::PVW_NONASSIGNE) {
        TFontStyles italique;
        italique.Inclure(TFontStyle::fsItalic);
        if (AColonne->Genre() == TypeColListeServeursUDP::colNomPoste) {
            grille->Dessin().DrawStdCell(r, ARect, texteAdresse(), AState, TAlignment::taLeftJustify, italique, clNone,
                                         TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, 5);
            return;
        }
        // one text across the base and version cells of the row
        TRect zone = ARect;
        // Finds the first of the merged columns from either cell. With the base in column 1 and
        // the version in column 2, both cells give 1; with the base column hidden, the version
        // cell starts at itself.
        const int32_t premiere = ACol - (AColonne->Genre() == TypeColListeServeursUDP::colVersion &&
                                                 ListeServeursUDP->EstColonneAffichee(QStringLiteral("NomBase"))
                                             ? 1
                                             : 0);
        // Joins at most two cells and stops at the last column. The second is added only if it
        // belongs to this dialog, so a foreign column to the right of the version is not painted
        // over.
        for (int32_t c = premiere; c <= premiere + 1 && c < grille->ColCount(); ++c) {
            const TRect cr = grille->CellRect(c, ARow, false);
            if (c == premiere) zone = cr;
            else if (dynamic_cast<TInfoColonneListeServeursUDP*>(grille->GetInfoColonne(c))) zone.Right = cr.Right;
        }
        // Both cells draw the same text over the same joined area, so the result is the same
        // whichever of them is repainted.
        grille->Dessin().DrawStdCell(r, zone, LoadResString(SRechercheUDPIndetermine), AState, TAlignment::taCenter, italique,
                                     clNone, TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, 5);
        return;
    }
    QString texte;
    TColor couleur = clNone;
    switch (AColonne->Genre()) {
    case TypeColListeServeursUDP::colNomPoste:
        // The machine name is preferred and the sender's address replaces an empty one; a host
        // POSTE1 with TCP port 5000 shows as "POSTE1 : 5000".
        texte = Format(QStringLiteral("%s : %d"), {s.Hote.isEmpty() ? texteAdresse() : s.Hote, int32_t(s.PortTCP)});
        break;
    case TypeColListeServeursUDP::colNomBase: texte = s.NomBase; break;
    case TypeColListeServeursUDP::colVersion:
        texte = s.StrVersion;
        // Orange marks a server that can still be chosen but requires an update; red marks the two
        // verdicts that keep the button disabled. Other verdicts keep the default colour.
        if (s.VersionCompatible == C::CA_MiseAJourObligatoire) couleur = CouleurMiseAJourObligatoire;
        else if (s.VersionCompatible == C::CA_VersionsIncompatibles || s.VersionCompatible == C::CA_ApplicationsIncompatibles)
            couleur = clRed;
        break;
    }
    grille->Dessin().DrawStdCell(r, ARect, texte, AState, TAlignment::taLeftJustify, {}, couleur, TBrushStyle::bsSolid,
                                 TVerticalAlignment::taVerticalCenter, 5);
}

// ---- Opening

QByteArray ConstruireDemandeRechercheUDP(IInformationApplication* AInformation)
{
    // The marker's length comes from sizeof, so its bytes are copied whole even if one of them is
    // zero. The readable sentence follows it in UTF-8, with an empty name when no application
    // information is given.
    QByteArray d(reinterpret_cast<const char*>(ConstantesSessions::MarqueurDecouverte), sizeof(ConstantesSessions::MarqueurDecouverte));
    const QString nom = AInformation ? AInformation->GetNomAvecVersion(4, 2) : QString();
    return d + Format(LoadResString(SRechercheUDPDemande), {nom}).toUtf8();
}

bool RechercherServeurParUDP(TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP& AParametresParDefaut,
                             IInformationApplication* AInformation, bool AAvecColonneBase, uint32_t ACritere1,
                             uint32_t ACritere2, uint32_t ACritere3, const QString& ALibelleBoutonCreer,
                             TypeAffichageServeurUDP& AServeur, const QString& ACaption, const QString& AConsigne)
{
    // The dialog has no owner, so the unique_ptr frees it, and its socket and timer with it, on
    // each way out.
    std::unique_ptr<TFicheRechercheServeurParUDP> fiche(CreerFiche<TFicheRechercheServeurParUDP>(nullptr));
    fiche->Initialiser(AParametres, AParametresParDefaut, AAvecColonneBase, ConstruireDemandeRechercheUDP(AInformation),
                       ACritere1, ACritere2, ACritere3, ALibelleBoutonCreer, ACaption, AConsigne);
    bool choisi = false;
    // a socket that could not be opened leaves the dialog closed with Cancel
    if (fiche->SocketOuverte() && fiche->exec() == mrOk) choisi = fiche->GetServeurSelectionne(AServeur);
    // Copied back even after a cancel, so that a port or group changed during the search is not
    // lost to the caller; AServeur is requested only when the dialog was validated.
    AParametres = fiche->Parametres();
    return choisi;
}
