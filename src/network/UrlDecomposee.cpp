#include "network/UrlDecomposee.h"
#include "core/ErreursWindows.h"
#include "core/ResourceString.h"
#include "core/text/Codages.h"
#include "network/ExceptionWinhttp.h"
#include "platform/HostInfo.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

VW_RESOURCESTRING(SParametresReseauInaccessibles, "Impossible d'accéder aux paramètres réseau (0x%.8x) : %s");

namespace {

uint16_t PortParDefaut(bool AHttps)
{
    return AHttps ? 443 : 80;
}

// "scheme://[user[:password]@]host[:port][path][?query][#fragment]" with an http or https
// scheme, components as written (nothing decoded).
bool Decouper(const QString& AUrl, TypeUrlDecomposee& AResultat)
{
    const qsizetype deuxPoints = AUrl.indexOf(u':');
    if (deuxPoints < 0) return false;
    const QString schema = AUrl.left(deuxPoints).toLower();
    if (schema != u"http" && schema != u"https") return false;
    if (AUrl.mid(deuxPoints + 1, 2) != u"//") return false;
    const qsizetype debut = deuxPoints + 3;
    qsizetype fin = debut;
    while (fin < AUrl.size() && AUrl[fin] != u'/' && AUrl[fin] != u'?' && AUrl[fin] != u'#') ++fin;
    QString autorite = AUrl.mid(debut, fin - debut);
    TypeUrlDecomposee r = AResultat;
    r.Https = schema == u"https";
    r.Identifiant.clear();
    r.MotDePasse.clear();
    if (const qsizetype a = autorite.lastIndexOf(u'@'); a >= 0) {
        const QString info = autorite.left(a);
        autorite = autorite.mid(a + 1);
        const qsizetype dp = info.indexOf(u':');
        r.Identifiant = dp < 0 ? info : info.left(dp);
        r.MotDePasse = dp < 0 ? QString() : info.mid(dp + 1);
    }
    // host, or [IPv6], then an optional port
    qsizetype finHote = autorite.size();
    if (autorite.startsWith(u'[')) {
        finHote = autorite.indexOf(u']');
        if (finHote < 0) return false;
        ++finHote;
    } else if (const qsizetype p = autorite.indexOf(u':'); p >= 0) {
        finHote = p;
    }
    r.NomServeur = autorite.left(finHote);
    if (r.NomServeur.isEmpty()) return false;
    const QString port = autorite.mid(finHote);
    if (port.isEmpty() || port == u":") {
        r.PortTcp = PortParDefaut(r.Https);
    } else {
        if (!port.startsWith(u':')) return false;
        bool ok = false;
        const uint32_t n = port.mid(1).toUInt(&ok);
        if (!ok || n == 0 || n > 65535 || port.mid(1).contains(u'+')) return false;
        r.PortTcp = uint16_t(n);
    }
    // the host as a URL parser sees it: no blank, no forbidden character
    QUrl controle;
    controle.setHost(r.NomServeur, QUrl::StrictMode);
    if (!controle.isValid() || controle.host().isEmpty()) return false;
    qsizetype finChemin = fin;
    while (finChemin < AUrl.size() && AUrl[finChemin] != u'?' && AUrl[finChemin] != u'#') ++finChemin;
    r.ParamUrl = AUrl.mid(fin, finChemin - fin);
    r.ExtraInfo = AUrl.mid(finChemin);
    AResultat = r;
    return true;
}

} // namespace

TypeUrlDecomposee TypeUrlDecomposee::Create(const QString& AUrlComplete)
{
    TypeUrlDecomposee u;
    u.SetUrlComplete(AUrlComplete);
    return u;
}

bool TypeUrlDecomposee::TrySetUrlComplete(const QString& AUrl)
{
    QString copie = AUrl;
    if (copie.startsWith(QStringLiteral("http:"), Qt::CaseInsensitive)) {
        Protocole = QStringLiteral("http");
    } else if (copie.startsWith(QStringLiteral("https:"), Qt::CaseInsensitive)) {
        Protocole = QStringLiteral("https");
    } else {
        qsizetype n = 0;
        while (n < copie.size() && copie[n].isLetter()) ++n;
        if (n < copie.size() && copie[n] == u':') {
            Protocole = copie.left(n);
            copie = QStringLiteral("http") + copie.mid(n);   // another scheme is read as http
        } else {
            Protocole.clear();
        }
    }
    return Decouper(copie, *this);
}

void TypeUrlDecomposee::SetUrlComplete(const QString& AUrl)
{
    if (!TrySetUrlComplete(AUrl)) throw EExceptionWinhttp(ErreursHttp::ERROR_WINHTTP_UNRECOGNIZED_SCHEME, QStringLiteral("WinHttpCrackUrl"));
}

bool TypeUrlDecomposee::TryGetUrlComplete(QString& AUrl) const
{
    AUrl.clear();
    if (NomServeur.isEmpty()) return false;
    QString url = Https ? QStringLiteral("https://") : QStringLiteral("http://");
    if (!Identifiant.isEmpty() || !MotDePasse.isEmpty()) {
        url += Identifiant;
        if (!MotDePasse.isEmpty()) url += u':' + MotDePasse;
        url += u'@';
    }
    url += NomServeur;
    if (PortTcp != 0 && PortTcp != PortParDefaut(Https)) url += u':' + QString::number(PortTcp);
    url += ParamUrl + ExtraInfo;
    if (!Protocole.isEmpty()) url = Protocole + url.mid(url.indexOf(u':'));
    AUrl = url;
    return true;
}

QString TypeUrlDecomposee::GetUrlComplete() const
{
    QString url;
    if (!TryGetUrlComplete(url)) throw EExceptionWinhttp(ErreursHttp::ERROR_WINHTTP_INVALID_URL, QStringLiteral("WinHttpCreateUrl"));
    return url;
}

QString TypeUrlDecomposee::AuthentificationBasique() const
{
    if (Identifiant.isEmpty()) return {};
    return QStringLiteral("Authorization: Basic ") + EncoderBase64Ansi(Identifiant + u':' + MotDePasse);
}

namespace {

TOuvreurUrl& Ouvreur()
{
    static TOuvreurUrl ouvreur;
    return ouvreur;
}

bool Ouvrable(const QUrl& AUrl)
{
    if (!AUrl.isValid()) return false;
    const QString schema = AUrl.scheme().toLower();
    if (schema == u"mailto") return !AUrl.path().isEmpty();
    return (schema == u"http" || schema == u"https") && !AUrl.host().isEmpty();
}

} // namespace

void DefinirOuvreurUrl(TOuvreurUrl AOuvreur)
{
    Ouvreur() = std::move(AOuvreur);
}

bool OuvreurUrlDefini()
{
    return bool(Ouvreur());
}

void OuvrirUrl(const QString& AUrl)
{
    const QString texte = AUrl.trimmed();
    if (texte.isEmpty() || !Ouvreur()) return;
    const QUrl url(texte, QUrl::StrictMode);
    // A text named otherwise (file, javascript, a drive letter, no scheme at all) is never
    // launched, nor tried again as a web address.
    if (Ouvrable(url)) Ouvreur()(url);
}

void GetNomEtDomaineMachine(QString& ANomHote, QString& ADomaine)
{
    char nom[256] = {};
    if (gethostname(nom, sizeof nom - 1) != 0) {
        const auto code = int32_t(WindowsErrorFromErrno(errno));
        throw ExceptionErreurWindows(SParametresReseauInaccessibles, code, QString());
    }
    const QString complet = QString::fromLocal8Bit(nom);
    ANomHote = complet.section(u'.', 0, 0);
    ADomaine = complet.section(u'.', 1);
    if (!ADomaine.isEmpty()) return;
    // the DNS domain: the canonical name the resolver gives the host (as "hostname -d")
    const QString canonique = HostInfo::CanonicalHostName(complet);
    if (canonique.startsWith(ANomHote + u'.', Qt::CaseInsensitive)) ADomaine = canonique.mid(ANomHote.size() + 1);
}

QString GetNomDNSCompletMachine()
{
    QString hote, domaine;
    GetNomEtDomaineMachine(hote, domaine);
    return domaine.isEmpty() ? hote : hote + u'.' + domaine;
}

QString GetNomModuleEcoutantPortTcp(uint16_t APortTcp)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly)) return {};
    // rows sorted by local address and port: the first one on the port
    struct Ligne
    {
        uint32_t Adresse;
        QByteArray Inode;
    };
    std::vector<Ligne> lignes;
    table.readLine();   // titles
    while (!table.atEnd()) {
        const QList<QByteArray> champs = table.readLine().simplified().split(' ');
        if (champs.size() < 10) continue;
        const QList<QByteArray> local = champs[1].split(':');
        if (local.size() != 2 || local[1].toUInt(nullptr, 16) != APortTcp) continue;
        lignes.push_back({local[0].toUInt(nullptr, 16), champs[9]});
    }
    if (lignes.empty()) return {};
    std::sort(lignes.begin(), lignes.end(), [](const Ligne& A, const Ligne& B) { return A.Adresse < B.Adresse; });
    if (lignes.front().Inode == "0") return {};
    const QString cible = QStringLiteral("socket:[%1]").arg(QString::fromLatin1(lignes.front().Inode));
    const QStringList processus = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : processus) {
        bool numerique = false;
        if (pid.toUInt(&numerique) == 0 || !numerique) continue;
        const QString dossierFd = QStringLiteral("/proc/") + pid + QStringLiteral("/fd");
        const QStringList fds = QDir(dossierFd).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : fds) {
            char lien[64] = {};
            const QByteArray chemin = (dossierFd + u'/' + fd).toLocal8Bit();
            if (readlink(chemin.constData(), lien, sizeof lien - 1) <= 0 || cible != QString::fromLatin1(lien)) continue;
            const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"));
            if (!exe.isEmpty()) return QFileInfo(exe).fileName();
            QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
            return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll().trimmed()) : QString();
        }
    }
    return {};
}

QByteArray InverserOctets(const void* ATampon, int32_t ANombre)
{
    if (ANombre <= 0) return {};
    QByteArray r(static_cast<const char*>(ATampon), ANombre);
    std::reverse(r.begin(), r.end());
    return r;
}
