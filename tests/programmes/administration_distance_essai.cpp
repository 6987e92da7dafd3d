/*
 * Gives the remote-administration service a real listening TCP socket, though nothing here accepts
 * connections on it. The path from LireOption or the environment reaches the constructor, which
 * reads the section and listens if it asks for it; later calls close and reopen the socket.
 * Settings, ranges, last message and descriptor form one state under FVerrou. Ecouter and Fermer
 * take no lock themselves, so the service calls lock before using them. Each overridden call runs
 * the inherited one first, so an exception there leaves this state untouched.
 */
#include "administration_distance_essai.h"
#include "serialisation/ExceptionSerialisable.h"
#include <QFile>
#include <QXmlStreamReader>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A static inside a function is built on first use, so the path can be stored before any service
// object exists. It is shared by the whole process.
QString& FichierInitial()
{
    static QString f;
    return f;
}

// A CIDR block "a.b.c.d/n" or "x::y/n" added to the ranges; anything else is left out.
void AjouterBloc(TypePlagesIp& APlages, const QString& ATexte)
{
    const qsizetype barre = ATexte.indexOf(u'/');
    // No slash gives -1 and a leading slash gives 0; in both cases there is no address to read.
    if (barre <= 0) return;
    bool ok = false;
    const int bits = ATexte.mid(barre + 1).toInt(&ok);
    if (!ok) return;
    TypeIpv4 v4{};
    TypeIpv6 v6{};
    if (TryChaineEnAdresseIpv4(ATexte.left(barre), v4) && bits >= 0 && bits <= 32)
        AjouterPlageIpv4(APlages.PlagesIpv4, CreerBlocIpv4(v4, bits).Plage);
    else if (TryChaineEnAdresseIpv6(ATexte.left(barre), v6) && bits >= 0 && bits <= 128)
        AjouterPlageIpv6(APlages.PlagesIpv6, CreerBlocIpv6(v6, bits).Plage);
}

// The section's values; false when the file holds none.
bool LireSection(const QString& AFichier, TypeParametresAdministrationDistance& AParametres, TypePlagesIp& APlages)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader r(&f);
    // dans is true only between the section's tags; trouve stays true afterwards and feeds the
    // result.
    bool dans = false, trouve = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("PARAMETRESADMINISTRATIONADISTANCE")) {
            dans = trouve = true;
        } else if (r.isEndElement() && r.name() == QLatin1String("PARAMETRESADMINISTRATIONADISTANCE")) {
            dans = false;
        } else if (dans && r.isStartElement()) {
            const QString nom = r.name().toString();
            // Reads up to the matching end tag, so the loop resumes at the next sibling. A nested
            // element here puts the reader in error, and the function then returns false.
            const QString texte = r.readElementText().trimmed();
            // Only the exact text "true" switches it on; "True" or "1" gives false.
            if (nom == QLatin1String("TCPACTIF")) AParametres.Activer = texte == QLatin1String("true");
            else if (nom == QLatin1String("ADRESSEECOUTE")) AParametres.AdresseEcoute = texte;
            else if (nom == QLatin1String("PORTTCP")) AParametres.PortTCP = uint16_t(texte.toUInt());
            else if (nom == QLatin1String("ADRESSESAUTORISEES")) AjouterBloc(APlages, texte);
        }
    }
    return trouve && !r.hasError();
}

TypeParametresAdministrationDistance ParDefaut()
{
    TypeParametresAdministrationDistance p;
    p.AdresseEcoute = QStringLiteral("127.0.0.1");
    return p;
}

} // namespace

bool TServiceAdministrationDistanceEssai::LireOption(const QString& AOption)
{
    if (!AOption.startsWith(QLatin1String("administration="))) return false;
    // 15 is the length of "administration=". With nothing after the sign the result is false, as
    // for an unrelated option.
    FichierInitial() = AOption.mid(15);
    return !FichierInitial().isEmpty();
}

TServiceAdministrationDistanceEssai::TServiceAdministrationDistanceEssai(TListeProxiesServicesInvocables* AListe)
    : inherited(AListe), FParametres(ParDefaut())
{
    // a server started by a harness that passes no option of its own: the environment's file
    if (FichierInitial().isEmpty()) FichierInitial() = qEnvironmentVariable("ADMINISTRATION_DISTANCE_ESSAI");
    if (FichierInitial().isEmpty()) return;
    // Read into a local copy, so a file that fails halfway leaves FParametres at its defaults.
    TypeParametresAdministrationDistance p = ParDefaut();
    if (!LireSection(FichierInitial(), p, FPlages)) return;
    FParametres = p;
    if (FParametres.Activer) {
        // A refusal is kept as the message instead of thrown: the service still gets built, with
        // administration off and the reason readable through GetParametresAdministration.
        FMessage = Ecouter(FParametres.AdresseEcoute, FParametres.PortTCP);
        FParametres.Activer = FMessage.isEmpty();
    }
}

TServiceAdministrationDistanceEssai::~TServiceAdministrationDistanceEssai()
{
    Fermer();
}

void TServiceAdministrationDistanceEssai::InitialiserParametres()
{
    inherited::InitialiserParametres();
    QMutexLocker verrou(&FVerrou);
    Fermer();
    // Returns to the built-in defaults; the parameter file is not read again and the ranges become
    // empty.
    FParametres = ParDefaut();
    FPlages = {};
    FMessage.clear();
}

void TServiceAdministrationDistanceEssai::GetParametresAdministration(
    TSortie<TypeParametresAdministrationDistance> AAdministrationDistance, TSortie<TypePlagesIp> APlagesIpAutorisees,
    TSortie<QString> AMessage)
{
    inherited::GetParametresAdministration(AAdministrationDistance, APlagesIpAutorisees, AMessage);
    // One lock covers the three copies, so the caller gets settings, ranges and message of the
    // same moment.
    QMutexLocker verrou(&FVerrou);
    AAdministrationDistance = FParametres;
    APlagesIpAutorisees = FPlages;
    AMessage = FMessage;
}

void TServiceAdministrationDistanceEssai::SetParametresAdministration(bool AActiver, const QString& AAdresseEcoute,
                                                                     uint16_t APortTCP)
{
    inherited::SetParametresAdministration(AActiver, AAdresseEcoute, APortTCP);
    QString refus;
    {
        QMutexLocker verrou(&FVerrou);
        // The old socket goes first: binding the same address and port again while it still
        // listens would be refused as in use.
        Fermer();
        FParametres.AdresseEcoute = AAdresseEcoute;
        FParametres.PortTCP = APortTCP;
        // Stays false unless listening succeeds. The requested address and port are kept even
        // after a refusal.
        FParametres.Activer = false;
        FMessage.clear();
        if (AActiver) {
            FMessage = Ecouter(AAdresseEcoute, APortTCP);
            FParametres.Activer = FMessage.isEmpty();
            refus = FMessage;
        }
    }
    // Thrown from a copy once the block has released the mutex.
    if (!refus.isEmpty()) throw EExceptionSerialisable(refus);
}

void TServiceAdministrationDistanceEssai::AffecterPlagesIpAutorisees(const TypePlagesIp& APlagesIpAutorisees)
{
    inherited::AffecterPlagesIpAutorisees(APlagesIpAutorisees);
    QMutexLocker verrou(&FVerrou);
    FPlages = APlagesIpAutorisees;
}

// Expects FEcoute to be closed already, since success overwrites it and the former descriptor
// would be lost.
QString TServiceAdministrationDistanceEssai::Ecouter(const QString& AAdresse, uint16_t APort)
{
    // The system would take port 0 as "choose any free port", so it is refused up front.
    if (APort == 0) return QStringLiteral("Aucun port TCP n'est défini pour l'administration à distance.");
    const QString adresse = AAdresse.isEmpty() ? QStringLiteral("0.0.0.0") : AAdresse;
    addrinfo indices{};
    // Numeric addresses only, with no name lookup: "localhost" gets the address message. The
    // family is left open, so IPv4 and IPv6 both pass.
    indices.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    indices.ai_socktype = SOCK_STREAM;
    addrinfo* resultat = nullptr;
    if (getaddrinfo(adresse.toUtf8().constData(), QByteArray::number(APort).constData(), &indices, &resultat) != 0 || !resultat)
        return QStringLiteral("L'adresse d'écoute %1 n'est pas une adresse IP de ce serveur.").arg(adresse);
    const int s = socket(resultat->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QString erreur;
    if (s < 0 || bind(s, resultat->ai_addr, resultat->ai_addrlen) != 0 || listen(s, 8) != 0) {
        // Saved at once, because building the text or closing the socket may change errno.
        const int e = errno;
        erreur = e == EADDRINUSE
                     ? QStringLiteral("Le port %1 est déjà utilisé sur %2 : le serveur ne peut pas y écouter.").arg(APort).arg(adresse)
                     : QStringLiteral("Le serveur ne peut pas écouter sur %1:%2 (%3).").arg(adresse).arg(APort)
                           .arg(QString::fromLocal8Bit(std::strerror(e)));
        if (s >= 0) close(s);
    } else {
        FEcoute = s;
    }
    freeaddrinfo(resultat);
    return erreur;
}

void TServiceAdministrationDistanceEssai::Fermer()
{
    // The -1 mark makes a second call harmless, as when the destructor follows a reset.
    if (FEcoute >= 0) close(FEcoute);
    FEcoute = -1;
}
