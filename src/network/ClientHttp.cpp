#include "network/ClientHttp.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/ContexteSecuriteTLS.h"
#include "network/ExceptionWinhttp.h"
#include <QDir>
#include <QVarLengthArray>
#include <chrono>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <ctime>
#include <typeinfo>
#include <unistd.h>
#include <unordered_map>
#include <utility>

VW_RESOURCESTRING(SRequeteHttpInterrompue, "La requête HTTP a été interrompue.");
VW_RESOURCESTRING(SRequeteHttpDejaEnvoyee, "La requête HTTP a déjà été envoyée : une nouvelle requête est nécessaire pour l'envoyer de nouveau.");
VW_RESOURCESTRING(SReponseHttpTropGrande, "La réponse du serveur HTTP dépasse la taille maximale autorisée (%d octets).");
VW_RESOURCESTRING(SProxySquidHttp10, "L'authentification Windows a échoué car vous utilisez la version %0:s de Squid qui ne gère pas "
                                     "HTTP version 1.1\r\nEntêtes HTTP :\r\n%1:s");
VW_RESOURCESTRING(SProxyHttp10, "L'authentification Windows a échoué car vous utilisez un proxy qui ne gère pas HTTP version "
                                "1.1\r\nEntêtes HTTP :\r\n%s");

namespace {

// A worker that will not end within this after an interruption is left to end alone.
constexpr auto AttenteMaxFinTravail = std::chrono::seconds(5);

void InitialiserCurl()
{
    static const bool fait = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)fait;
}

long SchemasCurl(uint32_t ASchema)
{
    long r = 0;
    if (ASchema & SchemasAuthHttp::BASIC) r |= CURLAUTH_BASIC;
    if (ASchema & SchemasAuthHttp::NTLM) r |= CURLAUTH_NTLM;
    if (ASchema & SchemasAuthHttp::DIGEST) r |= CURLAUTH_DIGEST;
    if (ASchema & SchemasAuthHttp::NEGOTIATE) r |= CURLAUTH_NEGOTIATE;
    return r;
}

uint32_t SchemasDepuisCurl(long ASchemas)
{
    uint32_t r = 0;
    if (ASchemas & CURLAUTH_BASIC) r |= SchemasAuthHttp::BASIC;
    if (ASchemas & CURLAUTH_NTLM) r |= SchemasAuthHttp::NTLM;
    if (ASchemas & CURLAUTH_DIGEST) r |= SchemasAuthHttp::DIGEST;
    if (ASchemas & CURLAUTH_NEGOTIATE) r |= SchemasAuthHttp::NEGOTIATE;
    return r;
}

[[noreturn, gnu::cold, gnu::noinline]] void EchecOption(CURLcode ACode, int ANumero)
{
    throw EExceptionWinhttp(uint32_t(ACode), QStringLiteral("WinHttpSetOption, %1").arg(ANumero));
}

template <typename T>
void Option(CURL* ACurl, CURLoption AOption, T AValeur, int ANumero)
{
    const CURLcode c = curl_easy_setopt(ACurl, AOption, AValeur);
    if (c != CURLE_OK) [[unlikely]] EchecOption(c, ANumero);
}

// The authorities every TLS connection trusts: libcurl's own bundle and folder, the system's
// default paths and our ROOT and CA stores. Parsing the bundle costs far more than a handshake,
// so they are parsed once and the one store is shared by all connections of the process; it is
// parsed again when a store or the system's bundle changes on disk.
class TAutoritesDeConfiancePartagees
{
public:
    static TAutoritesDeConfiancePartagees& Instance()
    {
        static TAutoritesDeConfiancePartagees instance;
        return instance;
    }

    // The generation of the authorities as they are on disk now. The disk is looked at without
    // the lock, so that the requests of other threads do not wait on it: what was last read is
    // taken under the lock, compared with the disk, and a new reading put in its place unless
    // another thread put one there meanwhile (its generation is then as new as this one).
    uint64_t Actualiser()
    {
        std::shared_ptr<const TEtatDisque> lu;
        bool aRelire[NombreMagasins];
        {
            std::lock_guard verrou(FVerrou);
            lu = FEtat;
            std::copy(std::begin(FARelire), std::end(FARelire), aRelire);
        }
        std::shared_ptr<const TEtatDisque> relu;
        if (!lu || Change(*lu, aRelire)) relu = Relire(aRelire);
        std::lock_guard verrou(FVerrou);
        if (FEtat != lu) return FGeneration;
        std::copy(std::begin(aRelire), std::end(aRelire), FARelire);
        if (relu) {
            FEtat = std::move(relu);
            Liberer();
            ++FGeneration;
        }
        return FGeneration;
    }

    // A reference to the store, with the verification settings of AModele (libcurl's own store);
    // nil when libcurl's bundle or folder cannot be read, where libcurl itself would fail.
    X509_STORE* Obtenir(X509_STORE* AModele)
    {
        Actualiser();
        const unsigned long drapeaux = X509_VERIFY_PARAM_get_flags(X509_STORE_get0_param(AModele));
        std::lock_guard verrou(FVerrou);
        if (FMagasin && drapeaux != FDrapeaux) Liberer();
        if (!FMagasin) Construire(AModele, drapeaux);
        if (!FMagasin || X509_STORE_up_ref(FMagasin) != 1) return nullptr;
        return FMagasin;
    }

private:
    // A path as stat saw it; a path that cannot be read is absent.
    struct TEtatChemin
    {
        QByteArray Chemin;
        bool Present = false;
        bool Dossier = false;
        ino_t Inode = 0;
        off_t Taille = 0;
        timespec Modification{}, Changement{};

        static TEtatChemin Lire(QByteArray AChemin)
        {
            TEtatChemin e;
            e.Chemin = std::move(AChemin);
            struct stat st {};
            if (e.Chemin.isEmpty() || ::stat(e.Chemin.constData(), &st) != 0) return e;
            e.Present = true;
            e.Dossier = S_ISDIR(st.st_mode);
            e.Inode = st.st_ino;
            e.Taille = st.st_size;
            e.Modification = st.st_mtim;
            e.Changement = st.st_ctim;
            return e;
        }
        bool MemeEtat(const TEtatChemin& AAutre) const
        {
            const auto egal = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
            return Present == AAutre.Present && Dossier == AAutre.Dossier && Inode == AAutre.Inode && Taille == AAutre.Taille
                   && egal(Modification, AAutre.Modification) && egal(Changement, AAutre.Changement);
        }
        bool Change() const { return !MemeEtat(Lire(Chemin)); }
    };
    // A store's folder and its PEM files, in name order.
    struct TMagasinVu
    {
        TEtatChemin Dossier;
        std::vector<TEtatChemin> Fichiers;
    };
    static constexpr int NombreMagasins = 4;
    // What the authorities were read from, as stat saw it then; never changed once read.
    struct TEtatDisque
    {
        TEtatChemin Chemins[4];   // libcurl's bundle and folder, the system's default file and folder
        TMagasinVu Magasins[NombreMagasins];
    };

    std::mutex FVerrou;
    std::shared_ptr<const TEtatDisque> FEtat;   // nil until the first reading
    // by store: its list of names is read again at each look, since a name added in the same tick
    // of the clock as the last reading would leave the folder's time as it was
    bool FARelire[NombreMagasins] = {};
    uint64_t FGeneration = 0;
    X509_STORE* FMagasin = nullptr;
    unsigned long FDrapeaux = 0;
    QByteArray FFichierCurl, FDossierCurl;

    TAutoritesDeConfiancePartagees()
    {
        // libcurl's built-in bundle and folder, which it would load into each connection
        if (CURL* c = curl_easy_init()) {
            char* texte = nullptr;
            if (curl_easy_getinfo(c, CURLINFO_CAINFO, &texte) == CURLE_OK && texte) FFichierCurl = texte;
            texte = nullptr;
            if (curl_easy_getinfo(c, CURLINFO_CAPATH, &texte) == CURLE_OK && texte) FDossierCurl = texte;
            curl_easy_cleanup(c);
        }
    }

    void Liberer()
    {
        if (FMagasin) X509_STORE_free(FMagasin);
        FMagasin = nullptr;
    }

    void Construire(X509_STORE* AModele, unsigned long ADrapeaux)
    {
        X509_STORE* m = X509_STORE_new();
        if (!m) return;
        bool ok = FFichierCurl.isEmpty() || X509_STORE_load_file(m, FFichierCurl.constData()) == 1;
        ok = ok && (FDossierCurl.isEmpty() || X509_STORE_load_path(m, FDossierCurl.constData()) == 1);
        try {
            if (ok) AjouterAutoritesDeConfiance(m, true);
        } catch (...) {
            X509_STORE_free(m);
            ERR_clear_error();
            throw;
        }
        ERR_clear_error();
        if (!ok || X509_STORE_set1_param(m, X509_STORE_get0_param(AModele)) != 1) {
            X509_STORE_free(m);
            return;
        }
        FMagasin = m;
        FDrapeaux = ADrapeaux;
    }

    // Where the system's default file and folder are now (the environment may name others).
    static const char* CheminSysteme(bool ADossier)
    {
        const char* p = std::getenv(ADossier ? X509_get_default_cert_dir_env() : X509_get_default_cert_file_env());
        return p ? p : ADossier ? X509_get_default_cert_dir() : X509_get_default_cert_file();
    }
    static QByteArray DossierMagasin(int ARang)
    {
        return QFile::encodeName(DossierMagasinCertificats(ARang % 2 == 0 ? QStringLiteral("ROOT") : QStringLiteral("CA"), ARang < 2));
    }
    static QStringList NomsFichiers(const QByteArray& ADossier)
    {
        return QDir(QFile::decodeName(ADossier)).entryList({QStringLiteral("*.pem")}, QDir::Files, QDir::Name);
    }
    // A folder whose time is this close to the clock may yet change within the same tick.
    static bool Recent(const TEtatChemin& ADossier)
    {
        timespec maintenant{};
        clock_gettime(CLOCK_REALTIME, &maintenant);
        return ADossier.Modification.tv_sec >= maintenant.tv_sec - 2;
    }
    static std::vector<TEtatChemin> EtatsFichiers(const QByteArray& ADossier, const QStringList& ANoms)
    {
        std::vector<TEtatChemin> r;
        r.reserve(size_t(ANoms.size()));
        for (const QString& f : ANoms) r.push_back(TEtatChemin::Lire(ADossier + '/' + QFile::encodeName(f)));
        return r;
    }

    // Whether anything the store is built from differs on disk from the reading ALu: a path, a
    // file's or folder's inode, size or times, a store's list of names. A store's folder is listed
    // only when its time is recent (AARelire); otherwise a name added or removed has changed that
    // time.
    bool Change(const TEtatDisque& ALu, bool (&AARelire)[NombreMagasins]) const
    {
        const QByteArrayView chemins[4] = {FFichierCurl, FDossierCurl, CheminSysteme(false), CheminSysteme(true)};
        for (int i = 0; i < 4; ++i)
            if (ALu.Chemins[i].Chemin != chemins[i] || ALu.Chemins[i].Change()) return true;
        for (int i = 0; i < NombreMagasins; ++i) {
            const TMagasinVu& m = ALu.Magasins[i];
            if (m.Dossier.Chemin != DossierMagasin(i) || m.Dossier.Change()) return true;
            for (const TEtatChemin& f : m.Fichiers)
                if (f.Change()) return true;
            if (AARelire[i]) {
                const QStringList noms = NomsFichiers(m.Dossier.Chemin);
                if (qsizetype(m.Fichiers.size()) != noms.size()) return true;
                for (qsizetype k = 0; k < noms.size(); ++k)
                    if (m.Fichiers[size_t(k)].Chemin != m.Dossier.Chemin + '/' + QFile::encodeName(noms[k])) return true;
            }
        }
        // the names stayed: a folder no longer recent need not be listed again
        for (int i = 0; i < NombreMagasins; ++i)
            if (AARelire[i]) AARelire[i] = Recent(ALu.Magasins[i].Dossier);
        return false;
    }

    std::shared_ptr<const TEtatDisque> Relire(bool (&AARelire)[NombreMagasins]) const
    {
        auto e = std::make_shared<TEtatDisque>();
        e->Chemins[0] = TEtatChemin::Lire(FFichierCurl);
        e->Chemins[1] = TEtatChemin::Lire(FDossierCurl);
        e->Chemins[2] = TEtatChemin::Lire(CheminSysteme(false));
        e->Chemins[3] = TEtatChemin::Lire(CheminSysteme(true));
        for (int i = 0; i < NombreMagasins; ++i) {
            TMagasinVu& m = e->Magasins[i];
            // the folder's state before its names: a name changed meanwhile changes it again
            m.Dossier = TEtatChemin::Lire(DossierMagasin(i));
            m.Fichiers = m.Dossier.Dossier ? EtatsFichiers(m.Dossier.Chemin, NomsFichiers(m.Dossier.Chemin)) : std::vector<TEtatChemin>{};
            AARelire[i] = m.Dossier.Dossier && Recent(m.Dossier);
        }
        return e;
    }
};

// The sockets of a handle's connections. Those it opens while it runs its transfer itself (in its
// own cache) are listed, so that an interruption from another thread shuts them down: the
// transfer's poll wakes at once and the transfer ends. A connection closes through the handle that
// opened it, possibly after that handle is gone (in the session's share): a record lives as long
// as the connections opened through it, then serves another handle of the session.
struct TSocketsHandle
{
    std::mutex M;
    std::vector<curl_socket_t> Propres;
    // the interruption flag of the transfer the handle runs itself, nil otherwise: set and read
    // only by the thread that holds the handle
    const std::atomic<bool>* Interruption = nullptr;
    // the connections opened through this record and not yet closed, wherever they are kept
    std::atomic<int32_t> Ouverts{0};
    // its handle is gone: once its last connection closed, the record serves a new handle
    std::atomic<bool> Libre{false};

    static curl_socket_t Ouvrir(void* AMoi, curlsocktype, curl_sockaddr* AAdresse)
    {
        auto* s = static_cast<TSocketsHandle*>(AMoi);
        // interrupted before its connection was opened (while the name was looked up)
        if (s->Interruption && s->Interruption->load()) return CURL_SOCKET_BAD;
        const curl_socket_t fd = ::socket(AAdresse->family, AAdresse->socktype | SOCK_CLOEXEC, AAdresse->protocol);
        if (fd != CURL_SOCKET_BAD) s->Ouverts.fetch_add(1);
        if (fd != CURL_SOCKET_BAD && s->Interruption) {
            std::lock_guard verrou(s->M);
            s->Propres.push_back(fd);
            // an interruption that came while the socket was made did not see it
            if (s->Interruption->load()) ::shutdown(fd, SHUT_RDWR);
        }
        return fd;
    }
    // under the lock, so that an interruption never shuts down a number given to another file
    static int Fermer(void* AMoi, curl_socket_t ASocket)
    {
        auto* s = static_cast<TSocketsHandle*>(AMoi);
        std::lock_guard verrou(s->M);
        std::erase(s->Propres, ASocket);
        const int r = ::close(ASocket) == 0 ? 0 : 1;
        s->Ouverts.fetch_sub(1);
        return r;
    }
    void Couper()
    {
        std::lock_guard verrou(M);
        for (const curl_socket_t fd : Propres) ::shutdown(fd, SHUT_RDWR);
    }
    void Suivre(const std::atomic<bool>* AInterruption) { Interruption = AInterruption; }
};

// A handle freed: the connections of its own cache close with it, through its record.
void DetruireHandle(CURL* ACurl, TSocketsHandle* ASockets)
{
    curl_easy_cleanup(ACurl);
    if (ASockets) ASockets->Libre.store(true);
}

// What a kept handle holds beyond curl_easy_init's state: the options every request has (the base,
// set once), the values of those a request sets by value (set again only when they change) and
// the options a request moved away from the base, put back when the handle returns. A request
// that did what only curl_easy_reset undoes (credentials, a proxy, a body, a client certificate,
// cookies or an authentication challenge received, a failure) marks the handle Sale.
struct TOptionsHandleCurl
{
    bool Base = false;
    QByteArray Url;
    long VersionsTls = CURL_SSLVERSION_DEFAULT;
    int8_t RedirectionsHttps = -1;   // -1 none set
    uint32_t Ecarts = 0;             // EcartsBase bits
    bool Sale = false;
    bool Partage = false;            // the session's share is attached
    TSocketsHandle* Sockets = nullptr;   // kept through curl_easy_reset
    const void* Donnees = nullptr;       // the callbacks' data
    const void* Prive = nullptr;         // CURLOPT_PRIVATE, read only by the loop of a thread's multi handle
    // the header list the handle holds when it is not a request's own (the session's agent line
    // alone, or none): a request's own list is taken back at the transfer's end
    const curl_slist* EntetesPoses = nullptr;
};

// The options a request may move from the base and that are put back one by one.
namespace EcartsBase {
inline constexpr uint32_t METHODE = 1, SANS_CORPS = 2, HTTP_1_0 = 4, DELAI_CONNEXION = 8, SILENCE = 16, NOUVELLE_CONNEXION = 32,
                          SANS_REUTILISATION = 64, SANS_REDIRECTION = 128;
}

// Easy handles kept from one request of a session to the next: making a handle and freeing it
// cost about as much as the rest of a request on a kept-alive connection. Each session keeps its
// own, since a handle that ran its transfer itself keeps its connections (and its names) in its
// own cache: they are the session's, as those of its share are, and never go to another session.
// A handle comes back in its base state: the options its request moved are put back. The
// session's share stays attached for a next transfer in a multi handle, and is detached before
// one the handle runs itself. One marked Sale goes through curl_easy_reset, which puts every option back
// (proxy, credentials, headers, method, body, callbacks and their data, TLS, time-outs) and the
// authentication state; what reset keeps is undone first: the cookies, with the cookie engine
// itself, and the share. The TLS session cache is never filled (CURLOPT_SSL_SESSIONID_CACHE 0 in
// the base).
class TReserveHandlesCurl
{
public:
    TReserveHandlesCurl() = default;
    TReserveHandlesCurl(const TReserveHandlesCurl&) = delete;
    TReserveHandlesCurl& operator=(const TReserveHandlesCurl&) = delete;
    ~TReserveHandlesCurl() { Vider(); }

    // their connections close with them
    void Vider()
    {
        std::vector<std::pair<CURL*, TOptionsHandleCurl>> handles;
        {
            std::lock_guard verrou(FVerrou);
            handles.swap(FHandles);
        }
        for (auto& h : handles) DetruireHandle(h.first, h.second.Sockets);
    }

    CURL* Prendre(TOptionsHandleCurl& AOptions)
    {
        {
            std::lock_guard verrou(FVerrou);
            if (!FHandles.empty()) {
                CURL* c = FHandles.back().first;
                AOptions = std::move(FHandles.back().second);
                FHandles.pop_back();
                return c;
            }
        }
        AOptions = {};
        return curl_easy_init();
    }

    // A handle attached to no multi handle, its transfer over.
    void Rendre(CURL* ACurl, TOptionsHandleCurl&& AOptions)
    {
        const bool propre = (!AOptions.Sale && (AOptions.Ecarts == 0 || Remettre(ACurl, AOptions))) || Reinitialiser(ACurl, AOptions);
        if (propre) {
            std::lock_guard verrou(FVerrou);
            if (FHandles.size() < HandlesMax) {
                FHandles.emplace_back(ACurl, std::move(AOptions));
                return;
            }
        }
        DetruireHandle(ACurl, AOptions.Sockets);
    }

private:
    // as many as the threads that make requests at once, in practice
    static constexpr size_t HandlesMax = 32;
    std::mutex FVerrou;
    std::vector<std::pair<CURL*, TOptionsHandleCurl>> FHandles;

    // No cookie file stops the engine and frees its cookies, and the list of files it has yet
    // to read; the handle then has its state of new.
    [[gnu::noinline]] static bool Reinitialiser(CURL* ACurl, TOptionsHandleCurl& AOptions)
    {
        if (curl_easy_setopt(ACurl, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr)) != CURLE_OK
            || curl_easy_setopt(ACurl, CURLOPT_SHARE, static_cast<CURLSH*>(nullptr)) != CURLE_OK)
            return false;
        curl_easy_reset(ACurl);
        TSocketsHandle* const sockets = AOptions.Sockets;
        AOptions = {};
        AOptions.Sockets = sockets;
        return true;
    }

    // The base values of the options the request moved.
    [[gnu::noinline]] static bool Remettre(CURL* ACurl, TOptionsHandleCurl& AOptions)
    {
        using namespace EcartsBase;
        const uint32_t e = AOptions.Ecarts;
        bool ok = true;
        auto remettre = [&](uint32_t ABit, CURLoption AOption, auto AValeur) {
            if ((e & ABit) && ok) ok = curl_easy_setopt(ACurl, AOption, AValeur) == CURLE_OK;
        };
        remettre(METHODE, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
        remettre(SANS_CORPS, CURLOPT_NOBODY, 0L);
        remettre(HTTP_1_0, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        remettre(DELAI_CONNEXION, CURLOPT_CONNECTTIMEOUT_MS, 0L);
        remettre(SILENCE, CURLOPT_LOW_SPEED_LIMIT, 0L);
        remettre(SILENCE, CURLOPT_LOW_SPEED_TIME, 0L);
        remettre(NOUVELLE_CONNEXION, CURLOPT_FRESH_CONNECT, 0L);
        remettre(SANS_REUTILISATION, CURLOPT_FORBID_REUSE, 0L);
        remettre(SANS_REDIRECTION, CURLOPT_FOLLOWLOCATION, 1L);
        AOptions.Ecarts = 0;
        return ok;
    }
};

// A new status line starts the headers of another response (redirect, 100, 407).
bool LigneDeStatut(QByteArrayView ALigne)
{
    return ALigne.size() >= 5 && std::memcmp(ALigne.data(), "HTTP/", 5) == 0;
}

// A received header after which the handle keeps something of its request: a cookie, or the state
// of an authentication challenge.
bool EnteteQuiMarqueLeHandle(QByteArrayView ALigne)
{
    if (ALigne.isEmpty()) return false;
    const char premier = char(ALigne.front() | 0x20);
    if (premier != 's' && premier != 'w' && premier != 'p') return false;
    const qsizetype dp = ALigne.indexOf(':');
    if (dp <= 0) return false;
    const QByteArrayView nom = ALigne.first(dp).trimmed();
    return nom.compare("Set-Cookie", Qt::CaseInsensitive) == 0 || nom.compare("WWW-Authenticate", Qt::CaseInsensitive) == 0
           || nom.compare("Proxy-Authenticate", Qt::CaseInsensitive) == 0;
}

} // namespace

// The header callback's work, made here so that it is made in place.
void AjouterLigneEnteteRecue(QVarLengthArray<char, 1024>& AEntetes, QByteArrayView ALigne)
{
    // the first status line finds the buffer empty (clearing costs a call)
    if (LigneDeStatut(ALigne) && !AEntetes.isEmpty()) AEntetes.clear();
    AEntetes.append(ALigne.data(), ALigne.size());
}

// A libcurl share of the connection cache only: cookies stay each request's own, and TLS
// sessions are not resumed, so that every new connection is verified in full.
struct TSessionClientsHttp::PartageConnexions
{
    CURLSH* Partage = nullptr;
    uint64_t Generation = 0;
    // libcurl takes a share's locks eight times a request, each for a look at its cache
    std::mutex Verrous[CURL_LOCK_DATA_LAST];
    // the session's kept handles, with the connections of the transfers they ran themselves
    TReserveHandlesCurl Handles;

    // A record for a new handle: that of a freed handle whose connections all closed, or a new one.
    TSocketsHandle* NouveauxSockets()
    {
        std::lock_guard verrou(FVerrouSockets);
        for (TSocketsHandle& s : FSockets)
            if (s.Libre.load() && s.Ouverts.load() == 0) {
                s.Libre.store(false);
                s.Interruption = nullptr;
                return &s;
            }
        return &FSockets.emplace_back();
    }
    size_t NombreReleves()
    {
        std::lock_guard verrou(FVerrouSockets);
        return FSockets.size();
    }

private:
    std::mutex FVerrouSockets;
    std::deque<TSocketsHandle> FSockets;   // freed after every connection closed

public:

    explicit PartageConnexions(uint64_t AGeneration) : Generation(AGeneration)
    {
        Partage = curl_share_init();
        if (!Partage) return;
        if (curl_share_setopt(Partage, CURLSHOPT_LOCKFUNC, &Verrouiller) != CURLSHE_OK
            || curl_share_setopt(Partage, CURLSHOPT_UNLOCKFUNC, &Deverrouiller) != CURLSHE_OK
            || curl_share_setopt(Partage, CURLSHOPT_USERDATA, this) != CURLSHE_OK
            || curl_share_setopt(Partage, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT) != CURLSHE_OK) {
            curl_share_cleanup(Partage);
            Partage = nullptr;   // the requests then go without keep-alive, as a plain handle does
        }
    }
    ~PartageConnexions()
    {
        Handles.Vider();
        if (Partage) curl_share_cleanup(Partage);
    }
    PartageConnexions(const PartageConnexions&) = delete;
    PartageConnexions& operator=(const PartageConnexions&) = delete;

    static void Verrouiller(CURL*, curl_lock_data AQuoi, curl_lock_access, void* AMoi)
    {
        if (AQuoi >= 0 && AQuoi < CURL_LOCK_DATA_LAST) static_cast<PartageConnexions*>(AMoi)->Verrous[AQuoi].lock();
    }
    static void Deverrouiller(CURL*, curl_lock_data AQuoi, void* AMoi)
    {
        if (AQuoi >= 0 && AQuoi < CURL_LOCK_DATA_LAST) static_cast<PartageConnexions*>(AMoi)->Verrous[AQuoi].unlock();
    }
};

// The session's user agent as one node of a header list. A direct request's list ends with it (or
// is only it): libcurl formats CURLOPT_USERAGENT into a header of its own for every transfer, which
// costs as much again as sending the line itself. libcurl only reads the list.
struct TSessionClientsHttp::LigneUserAgent
{
    QByteArray Ligne;
    curl_slist Noeud{};

    explicit LigneUserAgent(const QByteArray& AAgent) : Ligne("User-Agent: " + AAgent)
    {
        Noeud.data = Ligne.data();
        Noeud.next = nullptr;
    }
    LigneUserAgent(const LigneUserAgent&) = delete;
    LigneUserAgent& operator=(const LigneUserAgent&) = delete;
};

namespace {

// What one exchange of a request sets, as a new request starts it: a state kept for the thread's
// next request takes these values again in one assignment.
struct TEchangeHttp
{
    // first, so that they outlive the handle that uses them
    std::shared_ptr<TSessionClientsHttp::PartageConnexions> Connexions;
    std::shared_ptr<const TSessionClientsHttp::LigneUserAgent> Agent;   // a direct request's
    CURL* Curl = nullptr;
    TOptionsHandleCurl Options;   // what Curl holds of its base
    curl_slist* Entetes = nullptr;
    RefPtr<IAttente> Attente;
    // set by the transfer engine, under M
    bool EnCours = false;
    bool Termine = false;
    CURLcode Code = CURLE_OK;
    bool BlocDemande = false;
    // caller to worker, under M
    bool BlocFourni = false;
    QByteArray Bloc;
    qsizetype PositionBloc = 0;
    // the body: the caller's bytes, then the supplier's blocks
    QByteArray Corps;
    qsizetype PositionCorps = 0;
    uint32_t Total = 0;
    uint32_t EcritsFournisseur = 0;
    bool AvecFournisseur = false;
    bool RienRecu = true;
    qsizetype TailleMaxReponse = 0;
    bool ReponseTropGrande = false;
    RefPtr<ICertificat> CertificatClient;
    // the headers of the transfer in progress: the engine's until Termine
    curl_slist* EntetesEnvoi = nullptr;
    // counted among the transfers the engine runs at most TransfertsBornesMax of at once
    bool Borne = false;
    // under M: the calling thread's multi handle while that thread runs the transfer itself
    CURLM* MultiSurPlace = nullptr;
    // under M: the handle's sockets while it runs the transfer itself
    TSocketsHandle* SocketsEnCours = nullptr;
    // that thread only: its end, read by whichever of its loops took the message (a body
    // supplier may make a request of its own on the same handle)
    bool FiniSurPlace = false;
    CURLcode CodeSurPlace = CURLE_OK;
    // the engine thread held it: it may still hold it, and waits on it
    bool VuParMoteur = false;
};

} // namespace

struct TRequeteHttp::Etat : TEchangeHttp
{
    std::mutex M;
    std::condition_variable CV;
    std::atomic<bool> Interrompue{false};
    std::atomic<bool> Abandon{false};
    std::atomic<int32_t> NotificationEnAttente{0};
    // the response: worker only until Termine; kept from one request to the next when small
    QByteArray Reponse;
    // a usual response's headers fit without an allocation
    QVarLengthArray<char, 1024> Entetes_;

    // every member has its value: nothing else is zeroed (the headers' buffer)
    Etat() {}
    ~Etat()
    {
        RendreHandle();
        curl_slist_free_all(EntetesEnvoi);
        curl_slist_free_all(Entetes);
    }

    // As new for the thread's next request, with its buffers: only the calling thread ever held
    // it, and its transfer is over.
    void Recycler()
    {
        RendreHandle();
        curl_slist_free_all(EntetesEnvoi);
        curl_slist_free_all(Entetes);
        static_cast<TEchangeHttp&>(*this) = TEchangeHttp();
        Interrompue.store(false, std::memory_order_relaxed);
        Abandon.store(false, std::memory_order_relaxed);
        NotificationEnAttente.store(0, std::memory_order_relaxed);
        // a small response's buffer stays for the next one (which empties it), unless the caller
        // kept the response
        if (!Reponse.isDetached() || Reponse.capacity() > CapaciteReponseGardee) Reponse = QByteArray();
        // a long answer's headers leave their allocation
        if (Entetes_.capacity() > 1024) {
            Entetes_.clear();
            Entetes_.squeeze();
        }
    }
    static constexpr qsizetype CapaciteReponseGardee = 64 * 1024;

    // The handle back to the session's, with the connection its transfer kept: the response
    // stays here. A handle still attached to a multi handle is detached by curl_easy_cleanup;
    // one whose upload was left paused for a supplier's block is not given to another request.
    void RendreHandle()
    {
        if (!Curl) return;
        if (EnCours || (AvecFournisseur && Code != CURLE_OK)) {
            DetruireHandle(Curl, Options.Sockets);
        } else {
            // a failed or interrupted transfer may have left anything in the handle
            if (Code != CURLE_OK || Interrompue.load()) Options.Sale = true;
            Connexions->Handles.Rendre(Curl, std::move(Options));
        }
        Curl = nullptr;
    }

    // Under M. A caller that runs its transfer itself is not waiting on its wait object: a
    // wake-up would stay pending for its next wait.
    void Notifier()
    {
        NotificationEnAttente.store(1);
        if (Attente && !MultiSurPlace) Attente->Reveiller(nullptr);
    }

    static size_t Ecrire(char* AOctets, size_t ATaille, size_t ANombre, void* AEtat)
    {
        auto* e = static_cast<Etat*>(AEtat);
        if (e->Reponse.size() + qsizetype(ATaille * ANombre) > e->TailleMaxReponse) {
            e->ReponseTropGrande = true;
            return 0;   // libcurl ends the transfer
        }
        // copied in place, into the buffer the thread's last response left when it is large
        // enough: an append goes through the general insertion
        const qsizetype n = qsizetype(ATaille * ANombre), avant = e->Reponse.size();
        if (avant == 0 && e->Reponse.capacity() < n) {
            e->Reponse = QByteArray(AOctets, n);
        } else if (n > 0) {
            e->Reponse.resize(avant + n);
            std::memcpy(e->Reponse.data() + avant, AOctets, size_t(n));
        }
        e->RienRecu = false;
        return ATaille * ANombre;
    }

    static size_t EntetesRecus(char* AOctets, size_t ATaille, size_t ANombre, void* AEtat)
    {
        auto* e = static_cast<Etat*>(AEtat);
        const QByteArrayView ligne(AOctets, qsizetype(ATaille * ANombre));
        if (EnteteQuiMarqueLeHandle(ligne)) e->Options.Sale = true;
        AjouterLigneEnteteRecue(e->Entetes_, ligne);
        e->RienRecu = false;
        return ATaille * ANombre;
    }

    // The body for libcurl: the caller's bytes, then blocks the calling thread asks of the
    // supplier. The engine thread never waits for them: the transfer pauses until the block is
    // there, and the other transfers go on.
    static size_t Lire(char* ATampon, size_t ATaille, size_t ANombre, void* AEtat)
    {
        auto* e = static_cast<Etat*>(AEtat);
        const size_t place = ATaille * ANombre;
        if (e->Abandon.load() || e->Interrompue.load()) return CURL_READFUNC_ABORT;
        if (e->PositionCorps < e->Corps.size()) {
            const size_t n = std::min(place, size_t(e->Corps.size() - e->PositionCorps));
            std::memcpy(ATampon, e->Corps.constData() + e->PositionCorps, n);
            e->PositionCorps += qsizetype(n);
            return n;
        }
        std::unique_lock verrou(e->M);
        if (e->BlocFourni) {
            // a new block; an empty one ends the body
            e->BlocFourni = false;
            e->PositionBloc = 0;
            if (e->Bloc.isEmpty()) return 0;
        }
        if (e->PositionBloc >= e->Bloc.size()) {
            if (!e->AvecFournisseur || uint64_t(e->Corps.size()) + e->EcritsFournisseur >= e->Total) return 0;
            if (!e->BlocDemande) {
                e->BlocDemande = true;
                e->Notifier();
            }
            return CURL_READFUNC_PAUSE;
        }
        const size_t n = std::min(place, size_t(e->Bloc.size() - e->PositionBloc));
        std::memcpy(ATampon, e->Bloc.constData() + e->PositionBloc, n);
        e->PositionBloc += qsizetype(n);
        e->EcritsFournisseur += uint32_t(n);
        return n;
    }

    // libcurl sends again on a new connection when a kept-alive one turns out closed; the
    // caller's bytes can be sent again, the supplier's blocks cannot (such requests never reuse).
    static int Chercher(void* AEtat, curl_off_t APosition, int AOrigine)
    {
        auto* e = static_cast<Etat*>(AEtat);
        if (AOrigine != SEEK_SET || APosition < 0 || APosition > e->Corps.size() || e->EcritsFournisseur != 0) return CURL_SEEKFUNC_CANTSEEK;
        e->PositionCorps = qsizetype(APosition);
        return CURL_SEEKFUNC_OK;
    }

    // The trusted authorities of our stores and the client certificate, on top of the system's.
    static CURLcode ContexteSsl(CURL*, void* ACtx, void* AEtat)
    {
        auto* e = static_cast<Etat*>(AEtat);
        auto* ctx = static_cast<SSL_CTX*>(ACtx);
        try {
            X509_STORE* autorites = TAutoritesDeConfiancePartagees::Instance().Obtenir(SSL_CTX_get_cert_store(ctx));
            if (!autorites) return CURLE_SSL_CACERT_BADFILE;
            SSL_CTX_set_cert_store(ctx, autorites);   // takes our reference
            if (e->CertificatClient) {
                if (SSL_CTX_use_certificate(ctx, e->CertificatClient->GetContexte(false)) != 1) return CURLE_SSL_CERTPROBLEM;
                EVP_PKEY* cle = e->CertificatClient->GetClePrivee();
                if (!cle || SSL_CTX_use_PrivateKey(ctx, cle) != 1) return CURLE_SSL_CERTPROBLEM;
            }
        } catch (...) {
            return CURLE_SSL_CERTPROBLEM;
        }
        return CURLE_OK;
    }
};

namespace {

// One thread and one libcurl multi handle run the transfers of every request of the process: a
// request costs no thread of its own, and the transfers share the multi handle's name cache.
// Callbacks never wait on this thread. Transfers marked Borne (tests of configurations) run at
// most TransfertsBornesMax at once, the others wait their turn in order.
class TMoteurTransfertsHttp
{
public:
    using TEtat = TRequeteHttp::Etat;

    static TMoteurTransfertsHttp& Instance()
    {
        static TMoteurTransfertsHttp moteur;
        return moteur;
    }

    // False when the engine could not start: the caller then fails the request.
    bool Disponible() const { return FMulti != nullptr; }

    void Ajouter(const std::shared_ptr<TEtat>& AEtat) { Commander(FAjouts, AEtat); }
    // Ends the transfer as aborted; nothing when it has ended already.
    void Retirer(const std::shared_ptr<TEtat>& AEtat) { Commander(FRetraits, AEtat); }
    // A paused transfer whose next body block is there.
    void Reprendre(const std::shared_ptr<TEtat>& AEtat) { Commander(FReprises, AEtat); }

private:
    CURLM* FMulti = nullptr;
    std::thread FFil;
    std::mutex FVerrou;
    bool FArret = false;
    std::vector<std::shared_ptr<TEtat>> FAjouts, FRetraits, FReprises;
    // engine thread only
    std::unordered_map<CURL*, std::shared_ptr<TEtat>> FTransferts;
    std::deque<std::shared_ptr<TEtat>> FBornesEnAttente;
    std::atomic<int32_t> FBornesEnCours{0};

    TMoteurTransfertsHttp()
    {
        InitialiserCurl();
        // made first, so that at the process's end it outlives the transfers this engine ends
        TAutoritesDeConfiancePartagees::Instance();
        FMulti = curl_multi_init();
        if (FMulti) FFil = std::thread([this] { Boucle(); });
    }

    ~TMoteurTransfertsHttp()
    {
        {
            std::lock_guard verrou(FVerrou);
            FArret = true;
        }
        if (!FMulti) return;
        curl_multi_wakeup(FMulti);
        FFil.join();
        curl_multi_cleanup(FMulti);
    }

    void Commander(std::vector<std::shared_ptr<TEtat>>& AFile, const std::shared_ptr<TEtat>& AEtat)
    {
        {
            std::lock_guard verrou(FVerrou);
            AFile.push_back(AEtat);
        }
        curl_multi_wakeup(FMulti);
    }

    void Demarrer(const std::shared_ptr<TEtat>& AEtat)
    {
        if (AEtat->Borne) ++FBornesEnCours;
        const CURLMcode c = curl_multi_add_handle(FMulti, AEtat->Curl);
        if (c != CURLM_OK) {
            Terminer(AEtat, CURLE_FAILED_INIT);
            return;
        }
        FTransferts.emplace(AEtat->Curl, AEtat);
    }

    void Terminer(const std::shared_ptr<TEtat>& AEtat, CURLcode ACode)
    {
        if (AEtat->Borne) --FBornesEnCours;
        curl_easy_setopt(AEtat->Curl, CURLOPT_HTTPHEADER, nullptr);
        std::lock_guard verrou(AEtat->M);
        AEtat->Options.EntetesPoses = nullptr;
        curl_slist_free_all(AEtat->EntetesEnvoi);
        AEtat->EntetesEnvoi = nullptr;
        AEtat->Code = ACode;
        AEtat->Termine = true;
        AEtat->EnCours = false;
        AEtat->Notifier();
        AEtat->CV.notify_all();
    }

    // Ends a running transfer, or one still waiting for its turn.
    void Enlever(const std::shared_ptr<TEtat>& AEtat, CURLcode ACode)
    {
        if (const auto i = FTransferts.find(AEtat->Curl); i != FTransferts.end() && i->second == AEtat) {
            curl_multi_remove_handle(FMulti, AEtat->Curl);
            FTransferts.erase(i);
            Terminer(AEtat, ACode);
        } else if (const auto j = std::find(FBornesEnAttente.begin(), FBornesEnAttente.end(), AEtat); j != FBornesEnAttente.end()) {
            FBornesEnAttente.erase(j);
            ++FBornesEnCours;   // Terminer counts it out
            Terminer(AEtat, ACode);
        }
    }

    void Admettre()
    {
        while (!FBornesEnAttente.empty() && FBornesEnCours.load() < TransfertsBornesMax) {
            const std::shared_ptr<TEtat> e = FBornesEnAttente.front();
            FBornesEnAttente.pop_front();
            Demarrer(e);
        }
    }

    void Boucle()
    {
        std::vector<std::shared_ptr<TEtat>> ajouts, retraits, reprises;
        for (;;) {
            bool arret;
            {
                std::lock_guard verrou(FVerrou);
                ajouts.swap(FAjouts);
                retraits.swap(FRetraits);
                reprises.swap(FReprises);
                arret = FArret;
            }
            for (const auto& e : ajouts) {
                if (e->Borne) FBornesEnAttente.push_back(e);
                else Demarrer(e);
            }
            Admettre();
            for (const auto& e : retraits) Enlever(e, CURLE_ABORTED_BY_CALLBACK);
            for (const auto& e : reprises)
                if (FTransferts.count(e->Curl)) curl_easy_pause(e->Curl, CURLPAUSE_CONT);
            ajouts.clear();
            retraits.clear();
            reprises.clear();
            if (arret) {
                while (!FTransferts.empty()) Enlever(std::shared_ptr<TEtat>(FTransferts.begin()->second), CURLE_ABORTED_BY_CALLBACK);
                while (!FBornesEnAttente.empty()) Enlever(std::shared_ptr<TEtat>(FBornesEnAttente.front()), CURLE_ABORTED_BY_CALLBACK);
                return;
            }
            int actifs = 0;
            curl_multi_perform(FMulti, &actifs);
            int restants = 0;
            while (CURLMsg* m = curl_multi_info_read(FMulti, &restants)) {
                if (m->msg != CURLMSG_DONE) continue;
                const auto i = FTransferts.find(m->easy_handle);
                if (i == FTransferts.end()) continue;
                const std::shared_ptr<TEtat> e = i->second;
                const CURLcode code = m->data.result;   // m is not valid after the removal
                Enlever(e, code);
            }
            Admettre();
            long delai = -1;
            curl_multi_timeout(FMulti, &delai);
            if (delai < 0 || delai > 1000) delai = 1000;
            if (delai > 0) curl_multi_poll(FMulti, nullptr, 0, int(delai), nullptr);
        }
    }
};

// The multi handle of the calling thread, for the transfers it runs itself: its name cache stays
// from one request to the next; the connections are the sessions' shares.
CURLM* MultiDuFil()
{
    struct TMulti
    {
        CURLM* Multi = nullptr;
        TMulti()
        {
            Multi = curl_multi_init();
            // a connection given back through a handle is kept while the share holds no more than
            // this handle's limit, which for one transfer would be 4: the idle connections of the
            // other threads would push each other out
            if (Multi) curl_multi_setopt(Multi, CURLMOPT_MAXCONNECTS, 32L);
        }
        ~TMulti()
        {
            if (Multi) curl_multi_cleanup(Multi);
        }
    };
    thread_local TMulti multi;
    return multi.Multi;
}

// Reached by a notification of the worker, or by an interruption or the application's stop.
class TConditionFinDAttenteRequeteHttp : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFinDAttenteRequeteHttp, TObjetInterfacable)
public:
    TConditionFinDAttenteRequeteHttp(std::atomic<int32_t>& ANotification, std::atomic<bool>* AInterrompue)
        : inherited(true), FNotification(ANotification), FInterrompue(AInterrompue)
    {
    }
    bool EstAtteinte(bool AArretEnCours, bool) override
    {
        return FNotification.load() != 0 || (FInterrompue && (AArretEnCours || FInterrompue->load()));
    }

private:
    std::atomic<int32_t>& FNotification;
    std::atomic<bool>* FInterrompue;
};

} // namespace

// --- session and client

TSessionClientsHttp::TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation)
    : FInfoCreation(AInfoCreation.Dupliquer()), FUserAgent(FInfoCreation.UserAgent.toUtf8())
{
    if (!FUserAgent.isEmpty()) FEnteteUserAgent = std::make_shared<const LigneUserAgent>(FUserAgent);
    LireProxyNomme();
    InitialiserCurl();
    ++FApplications;
}

TSessionClientsHttp::~TSessionClientsHttp() = default;

std::shared_ptr<TSessionClientsHttp::PartageConnexions> TSessionClientsHttp::Connexions(bool AHttps)
{
    const uint64_t generation = AHttps ? TAutoritesDeConfiancePartagees::Instance().Actualiser() : 0;
    std::lock_guard verrou(FVerrouConnexions);
    if (!FConnexions || (AHttps && FConnexions->Generation != generation))
        FConnexions = std::make_shared<PartageConnexions>(AHttps ? generation : (FConnexions ? FConnexions->Generation : 0));
    return FConnexions;
}

size_t TSessionClientsHttp::NombreRelevesSockets()
{
    std::lock_guard verrou(FVerrouConnexions);
    return FConnexions ? FConnexions->NombreReleves() : 0;
}

void TSessionClientsHttp::Reconfigurer(const TypeInfoProxyHttp& AInfoProxy, bool AAnciennesVersionsTLS)
{
    if (AInfoProxy == FInfoCreation.InfoProxy && AAnciennesVersionsTLS == FInfoCreation.AnciennesVersionsTLS) return;
    FInfoCreation.InfoProxy = AInfoProxy;
    FInfoCreation.AnciennesVersionsTLS = AAnciennesVersionsTLS;
    LireProxyNomme();
    ++FApplications;
}

void TSessionClientsHttp::LireProxyNomme()
{
    const TypeInfoProxyHttp& info = FInfoCreation.InfoProxy;
    const bool nomme = info.GenreConfig == AccesProxyHttp::NAMED_PROXY;
    const TypeProxiesHttp proxies = nomme ? TexteEnProxiesHttp(info.ServeurProxy) : TypeProxiesHttp();
    FProxiesNommes[0] = GetProxyPourProtocole(proxies, QStringLiteral("http"));
    FProxiesNommes[1] = GetProxyPourProtocole(proxies, QStringLiteral("https"));
    FExceptionsProxy = nomme ? ExceptionsDeTexte(info.PasDeProxyPour) : QStringList();
}

QString TSessionClientsHttp::ProxyDeSession(const QString& ANomServeur, bool AHttps) const
{
    const uint32_t genre = FInfoCreation.InfoProxy.GenreConfig;
    if (genre == AccesProxyHttp::DEFAULT_PROXY || genre == AccesProxyHttp::AUTOMATIC_PROXY)
        return ProxyEffectifDeSession(TypeInfoProxyHttp::GetConfigProxyParDefaut(), ANomServeur, AHttps);
    if (genre != AccesProxyHttp::NAMED_PROXY || HoteDansExceptionsProxy(FExceptionsProxy, ANomServeur)) return {};
    return FProxiesNommes[AHttps ? 1 : 0];
}

bool TSessionClientsHttp::TryGetProxy(const QString&, uint16_t, bool, IAttente*, QString& AProxy)
{
    AProxy.clear();
    return false;
}

bool TSessionClientsHttp::TryGetInfoAuthProxy(const QString&, uint32_t, uint32_t, TypeInfoAuthHttp&)
{
    return false;
}

TClientHttp::TClientHttp(TSessionClientsHttp* ASession, const QString& ANomServeur, uint16_t APortTcp)
    : FSession(ASession), FNomServeur(ANomServeur), FPortTcp(APortTcp)
{
    const QByteArray hote = FNomServeur.contains(u':') && !FNomServeur.startsWith(u'[') ? '[' + FNomServeur.toUtf8() + ']'
                                                                                       : FNomServeur.toUtf8();
    const QByteArray suite = hote + ':' + QByteArray::number(FPortTcp);
    FRacinesUrl[0] = "http://" + suite;
    FRacinesUrl[1] = "https://" + suite;
}

// --- request

namespace {

// The state of the thread's last request, kept for its next one: a request's state and its
// buffers cost as much to make and free as the rest of the request's own work.
thread_local std::shared_ptr<TRequeteHttp::Etat> GEtatLibre;

[[gnu::noinline]] std::shared_ptr<TRequeteHttp::Etat> EtatNeuf()
{
    return std::make_shared<TRequeteHttp::Etat>();
}

std::shared_ptr<TRequeteHttp::Etat> NouvelEtat()
{
    if (GEtatLibre) [[likely]] return std::move(GEtatLibre);
    return EtatNeuf();
}

[[gnu::noinline]] RefPtr<IAttente> AttenteBloquante()
{
    return RefPtr<IAttente>(NewObject<TAttenteBloquante>());
}

// The options every request has, set once on a new or reset handle.
[[gnu::noinline]] void AppliquerBase(CURL* ACurl, TOptionsHandleCurl& AOptions)
{
    Option(ACurl, CURLOPT_NOSIGNAL, 1L, 0);
    Option(ACurl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1), 0);
    Option(ACurl, CURLOPT_FOLLOWLOCATION, 1L, 0);
    Option(ACurl, CURLOPT_MAXREDIRS, 10L, 0);
    Option(ACurl, CURLOPT_PROTOCOLS_STR, "http,https", 0);
    // the cookie engine, in memory: a request's redirects take the cookies set along them
    Option(ACurl, CURLOPT_COOKIEFILE, "", 0);
    Option(ACurl, CURLOPT_SSL_VERIFYPEER, 1L, 0);
    Option(ACurl, CURLOPT_SSL_VERIFYHOST, 2L, 0);
    // the authorities come from the shared store (ContexteSsl): libcurl loads none itself
    Option(ACurl, CURLOPT_CAINFO, static_cast<char*>(nullptr), 0);
    Option(ACurl, CURLOPT_CAPATH, static_cast<char*>(nullptr), 0);
    Option(ACurl, CURLOPT_SSL_CTX_FUNCTION, &TRequeteHttp::Etat::ContexteSsl, 0);
    // the engine's multi handle would otherwise keep the first connection's authorities and
    // TLS sessions for all: each connection is verified in full against the store of now
    Option(ACurl, CURLOPT_CA_CACHE_TIMEOUT, 0L, 0);
    Option(ACurl, CURLOPT_SSL_SESSIONID_CACHE, 0L, 0);
    Option(ACurl, CURLOPT_WRITEFUNCTION, &TRequeteHttp::Etat::Ecrire, 0);
    Option(ACurl, CURLOPT_HEADERFUNCTION, &TRequeteHttp::Etat::EntetesRecus, 0);
    // the sockets of the handle's connections, so that an interruption reaches the transfer
    Option(ACurl, CURLOPT_OPENSOCKETFUNCTION, &TSocketsHandle::Ouvrir, 0);
    Option(ACurl, CURLOPT_OPENSOCKETDATA, AOptions.Sockets, 0);
    Option(ACurl, CURLOPT_CLOSESOCKETFUNCTION, &TSocketsHandle::Fermer, 0);
    Option(ACurl, CURLOPT_CLOSESOCKETDATA, AOptions.Sockets, 0);
    // direct; a request's proxy is its own
    Option(ACurl, CURLOPT_PROXY, "", 38);
    Option(ACurl, CURLOPT_NOPROXY, "", 38);
    AOptions.Base = true;
}

// Out of the usual request's way: what a request changes only now and then.
[[gnu::noinline]] void AjouterCheminUtf8(QVarLengthArray<char, 256>& AUrl, const QString& AChemin)
{
    const QByteArray chemin = AChemin.toUtf8();
    if (!chemin.startsWith('/')) AUrl.append('/');
    AUrl.append(chemin.constData(), chemin.size());
}

[[gnu::noinline]] void PoserUrl(CURL* ACurl, TOptionsHandleCurl& AOptions, QVarLengthArray<char, 256>& AUrl)
{
    AUrl.append('\0');
    Option(ACurl, CURLOPT_URL, AUrl.constData(), 0);
    AOptions.Url = QByteArray(AUrl.constData(), AUrl.size() - 1);
}

[[gnu::noinline]] void PoserMethode(CURL* ACurl, TOptionsHandleCurl& AOptions, const QString& AMethode)
{
    AOptions.Ecarts |= EcartsBase::METHODE;
    Option(ACurl, CURLOPT_CUSTOMREQUEST, AMethode.toUtf8().constData(), 0);
    if (AMethode.compare(QLatin1StringView("HEAD"), Qt::CaseInsensitive) == 0) {
        AOptions.Ecarts |= EcartsBase::SANS_CORPS;
        Option(ACurl, CURLOPT_NOBODY, 1L, 0);
    }
}

// Redirects are followed (the base), never from https to http.
[[gnu::noinline]] void PoserReglages(CURL* ACurl, TOptionsHandleCurl& AOptions, bool AHttps, long AVersionsTls, void* AEtat)
{
    if (AOptions.RedirectionsHttps != int8_t(AHttps)) {
        Option(ACurl, CURLOPT_REDIR_PROTOCOLS_STR, AHttps ? "https" : "http,https", 0);
        AOptions.RedirectionsHttps = int8_t(AHttps);
    }
    if (AVersionsTls != AOptions.VersionsTls) {
        Option(ACurl, CURLOPT_SSLVERSION, AVersionsTls, 84);
        AOptions.VersionsTls = AVersionsTls;
    }
    if (AOptions.Donnees != AEtat) {
        Option(ACurl, CURLOPT_SSL_CTX_DATA, AEtat, 0);
        Option(ACurl, CURLOPT_WRITEDATA, AEtat, 0);
        Option(ACurl, CURLOPT_HEADERDATA, AEtat, 0);
        AOptions.Donnees = AEtat;
    }
}

[[gnu::noinline]] void PoserProxy(CURL* ACurl, const QString& AProxy, const QByteArray& AUserAgent)
{
    Option(ACurl, CURLOPT_PROXY, AProxy.toUtf8().constData(), 38);
    // libcurl's own option: a tunnel's CONNECT carries the agent too
    Option(ACurl, CURLOPT_USERAGENT, AUserAgent.constData(), 0);
}

} // namespace


TRequeteHttp::TRequeteHttp(TClientHttp* AClient, IAttente* AAttente, const QString& AMethode, const QString& AParamUrl,
                           bool AHttps, bool APragmaNoCache, const QString& AVersionHttp)
    : FClient(AClient), FAttente(AAttente), FVersionHttpAttendue(AVersionHttp), FEtat(NouvelEtat())
{
    if (!FAttente) [[unlikely]] FAttente = AttenteBloquante();
    TSessionClientsHttp* session = FClient->Session();
    session->DebutRequete();
    try {
        // a kept handle carries nothing of its previous request; only the session's idle
        // connections are taken again
        FEtat->Connexions = session->Connexions(AHttps);
        TOptionsHandleCurl& options = FEtat->Options;
        CURL* c = FEtat->Curl = FEtat->Connexions->Handles.Prendre(options);
        if (!c) [[unlikely]] throw EExceptionWinhttp(uint32_t(CURLE_FAILED_INIT), QStringLiteral("WinHttpOpenRequest"));
        // until the options below are all set, the handle's state is not known
        options.Sale = true;
        if (!options.Base) [[unlikely]] {
            if (!options.Sockets) options.Sockets = FEtat->Connexions->NouveauxSockets();
            AppliquerBase(c, options);
        }
        const auto& info = session->InfoCreation();
        FEtat->TailleMaxReponse = info.TailleMaxReponse;
        FEtat->Borne = session->TransfertsBornes();
        // the URL made on the stack (the path is nearly always ASCII): a handle given the same
        // URL as its last request's copies nothing
        const QByteArray& racine = FClient->RacineUrl(AHttps);
        QVarLengthArray<char, 256> url;
        url.append(racine.constData(), racine.size());
        if (AParamUrl.isEmpty() || AParamUrl.front() != u'/') url.append('/');
        for (const QChar car : AParamUrl) {
            if (car.unicode() >= 0x80) [[unlikely]] {
                url.resize(racine.size());
                AjouterCheminUtf8(url, AParamUrl);
                break;
            }
            url.append(char(car.unicode()));
        }
        if (QByteArrayView(url.constData(), url.size()) != options.Url) PoserUrl(c, options, url);
        // GET is libcurl's own method without a body: told only when a body would make it PUT
        FMethodeGet = AMethode == QLatin1StringView("GET");
        if (!FMethodeGet) PoserMethode(c, options, AMethode);
        if (AVersionHttp == QLatin1StringView("HTTP/1.0")) [[unlikely]] {
            options.Ecarts |= EcartsBase::HTTP_1_0;
            Option(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0), 0);
        }
        // TLS versions as the session says; the peer and its name are verified (the base)
        long versions = CURL_SSLVERSION_DEFAULT;
        if (!info.UtiliserVersionsTLSDuSysteme) {
            const long min = info.AnciennesVersionsTLS ? CURL_SSLVERSION_TLSv1_0 : CURL_SSLVERSION_TLSv1_2;
            const long max = info.SansSupportTls1_3 ? CURL_SSLVERSION_MAX_TLSv1_2 : CURL_SSLVERSION_MAX_DEFAULT;
            versions = min | max;
        }
        // the redirects, the versions and the request's state, most often as the handle's last
        // request left them
        if (options.RedirectionsHttps != int8_t(AHttps) || versions != options.VersionsTls || options.Donnees != FEtat.get())
            PoserReglages(c, options, AHttps, versions, FEtat.get());
        if (APragmaNoCache) FEtat->Entetes = curl_slist_append(FEtat->Entetes, "Pragma: no-cache");
        // the session's proxy, or the one the session chooses for this request; libcurl never
        // takes one from the environment, and its own exceptions (suffixes) are not used: the
        // session's bypass names whole hosts, and "<local>" the hosts without a dot
        QString adresseProxy;
        if (session->TryGetProxy(FClient->NomServeur(), FClient->PortTcp(), AHttps, FAttente.Get(), FProxy))
            adresseProxy = FProxy;
        else
            FProxy = adresseProxy = session->ProxyDeSession(FClient->NomServeur(), AHttps);
        options.Sale = false;
        if (!adresseProxy.isEmpty()) {
            // a proxy's state (its tunnel, its credentials) is left to curl_easy_reset
            options.Sale = true;
            PoserProxy(c, adresseProxy, session->UserAgentUtf8());
        } else {
            FEtat->Agent = session->EnteteUserAgent();
        }
        if (!FProxy.isEmpty()) {
            TypeInfoAuthHttp auth;
            if (session->TryGetInfoAuthProxy(FProxy, 0, 0, auth)) SetInfoAuthProxy(auth);
        }
    } catch (...) {
        FEtat->Options.Sale = true;
        session->FinRequete();
        throw;
    }
}

TRequeteHttp::~TRequeteHttp()
{
    Etat& e = *FEtat;
    if (e.VuParMoteur) {
        // a transfer still running is ended by the engine; it is given a bounded time, after
        // which the engine frees the state alone
        e.Abandon.store(true);
        e.CV.notify_all();
        std::unique_lock verrou(e.M);
        if (e.EnCours) {
            verrou.unlock();
            TMoteurTransfertsHttp::Instance().Retirer(FEtat);
            verrou.lock();
            e.CV.wait_for(verrou, AttenteMaxFinTravail, [&] { return !e.EnCours; });
        }
    }
    FClient->Session()->FinRequete();
    // the transfers of this thread end on it: nothing else holds the state
    if (!e.VuParMoteur && !e.EnCours && !GEtatLibre && FEtat.use_count() == 1) {
        e.Recycler();
        GEtatLibre = std::move(FEtat);
    }
}

void TRequeteHttp::AffecterTimeOuts(int32_t AnResolveTimeout, int32_t AnConnectTimeout, int32_t AnSendTimeout, int32_t AnReceiveTimeout)
{
    const long connexion = AnResolveTimeout > 0 && AnConnectTimeout > 0 ? long(AnResolveTimeout) + AnConnectTimeout
                                                                         : long(std::max(0, std::max(AnResolveTimeout, AnConnectTimeout)));
    FEtat->Options.Ecarts |= EcartsBase::DELAI_CONNEXION;
    Option(FEtat->Curl, CURLOPT_CONNECTTIMEOUT_MS, connexion, 0);
    // send and receive: no byte for that long ends the exchange
    const int32_t silence = std::max(AnSendTimeout, AnReceiveTimeout);
    if (silence > 0) {
        FEtat->Options.Ecarts |= EcartsBase::SILENCE;
        Option(FEtat->Curl, CURLOPT_LOW_SPEED_LIMIT, 1L, 0);
        Option(FEtat->Curl, CURLOPT_LOW_SPEED_TIME, long((silence + 999) / 1000), 0);
    }
}

void TRequeteHttp::DesactiverFonctionsHttp(TypeFonctionsHttpDesactivable AFonctions)
{
    CURL* c = FEtat->Curl;
    // the cookie engine stopped, or no authentication: left to curl_easy_reset
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdCookies) || AFonctions.Contient(TypeFonctionHttpDesactivable::fhdAuthentication))
        FEtat->Options.Sale = true;
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdRedirects)) FEtat->Options.Ecarts |= EcartsBase::SANS_REDIRECTION;
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdKeepAlive)) FEtat->Options.Ecarts |= EcartsBase::SANS_REUTILISATION;
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdCookies)) Option(c, CURLOPT_COOKIELIST, "ALL", 63);
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdCookies)) Option(c, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr), 63);
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdRedirects)) Option(c, CURLOPT_FOLLOWLOCATION, 0L, 63);
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdAuthentication)) Option(c, CURLOPT_HTTPAUTH, long(CURLAUTH_NONE), 63);
    if (AFonctions.Contient(TypeFonctionHttpDesactivable::fhdKeepAlive)) Option(c, CURLOPT_FORBID_REUSE, 1L, 63);
}

void TRequeteHttp::AjouterCertificatClient(ICertificat* ACertificat)
{
    FEtat->Options.Sale = true;
    FEtat->CertificatClient = ACertificat;
}

void TRequeteHttp::SetInfoAuthProxy(const TypeInfoAuthHttp& AInfoAuthProxy)
{
    FInfoAuthProxy = AInfoAuthProxy.Dupliquer();
    FEtat->Options.Sale = true;
    Option(FEtat->Curl, CURLOPT_PROXYAUTH, SchemasCurl(AInfoAuthProxy.Schema), 0);
    Option(FEtat->Curl, CURLOPT_PROXYUSERNAME, AInfoAuthProxy.Identifiant.EnClair().toUtf8().constData(), 0);
    Option(FEtat->Curl, CURLOPT_PROXYPASSWORD, AInfoAuthProxy.MotDePasse.EnClair().toUtf8().constData(), 0);
}

void TRequeteHttp::SetInfoAuthServeur(const TypeInfoAuthHttp& AInfoAuthServeur)
{
    FEtat->Options.Sale = true;
    Option(FEtat->Curl, CURLOPT_HTTPAUTH, SchemasCurl(AInfoAuthServeur.Schema), 0);
    Option(FEtat->Curl, CURLOPT_USERNAME, AInfoAuthServeur.Identifiant.EnClair().toUtf8().constData(), 0);
    Option(FEtat->Curl, CURLOPT_PASSWORD, AInfoAuthServeur.MotDePasse.EnClair().toUtf8().constData(), 0);
}

void TRequeteHttp::Interrompre()
{
    FEtat->Interrompue.store(true);
    FEtat->CV.notify_all();
    {
        std::lock_guard verrou(FEtat->M);
        if (FEtat->MultiSurPlace) curl_multi_wakeup(FEtat->MultiSurPlace);
        if (FEtat->SocketsEnCours) FEtat->SocketsEnCours->Couper();
    }
    if (FAttente) FAttente->Reveiller(nullptr);
}

const QByteArray& TRequeteHttp::Reponse() const
{
    return FEtat->Reponse;
}

bool TRequeteHttp::SurPlacePossible() const
{
    // A plain blocking wait only blocks until the transfer's end or an interruption: the caller
    // may as well run the transfer itself, which spares two wake-ups between threads per
    // request. Other waits (windows, sources of their own) and the transfers bounded in number
    // keep to the engine.
    // the exact type first; the object is then the whole object, found without walking the
    // interfaces' hierarchy as a cast to the class would
    IAttente* const attente = FAttente.Get();
    if (FEtat->Borne || !attente || typeid(*attente) != typeid(TAttenteBloquante)) return false;
    return !static_cast<const TAttenteBloquante*>(dynamic_cast<const void*>(attente))->AvecSources();
}

namespace {

// The request's own header lines, then the caller's: AAgentDuDemandeur when these give a user
// agent of their own.
[[gnu::noinline]] curl_slist* ListeEntetes(const curl_slist* APropres, const QString& AEntetes, bool& AAgentDuDemandeur)
{
    curl_slist* entetes = nullptr;
    for (const curl_slist* s = APropres; s; s = s->next) entetes = curl_slist_append(entetes, s->data);
    if (AEntetes.isEmpty()) return entetes;
    for (QString ligne : AEntetes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // a caller's header without a value is sent empty ("SOAPAction:"); libcurl would drop
        // "Name:" and sends "Name;" as the empty header
        ligne = ligne.trimmed();
        if (ligne.endsWith(u':') && ligne.indexOf(u':') == ligne.size() - 1) ligne.back() = u';';
        // a caller's own user agent replaces the session's, as it would libcurl's option
        constexpr QLatin1StringView nomAgent("User-Agent");
        if (ligne.startsWith(nomAgent, Qt::CaseInsensitive) && ligne.size() > nomAgent.size()
            && (ligne[nomAgent.size()] == u':' || ligne[nomAgent.size()] == u';'))
            AAgentDuDemandeur = true;
        entetes = curl_slist_append(entetes, ligne.toUtf8().constData());
    }
    return entetes;
}

// A body: its callbacks and sizes are left to curl_easy_reset. Answers the header list with the
// line that keeps libcurl from waiting for "100 Continue".
[[gnu::noinline]] curl_slist* PoserCorps(TRequeteHttp::Etat* AEtat, uint32_t ATotale, bool AMethodeGet, curl_slist* AEntetes)
{
    using TEtat = TRequeteHttp::Etat;
    CURL* const c = AEtat->Curl;
    AEtat->Options.Sale = true;
    // libcurl reads nothing of a request without a body
    Option(c, CURLOPT_READFUNCTION, &TEtat::Lire, 0);
    Option(c, CURLOPT_READDATA, AEtat, 0);
    Option(c, CURLOPT_SEEKFUNCTION, &TEtat::Chercher, 0);
    Option(c, CURLOPT_SEEKDATA, AEtat, 0);
    Option(c, CURLOPT_UPLOAD, 1L, 0);
    Option(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(ATotale), 0);
    if (AMethodeGet) Option(c, CURLOPT_CUSTOMREQUEST, "GET", 0);
    return curl_slist_append(AEntetes, "Expect:");
}

} // namespace

TRequeteHttp::ModeTransfert TRequeteHttp::Demarrer(const QByteArray& ADonnees, const QString& AEntetes, uint32_t ATotale,
                                                   bool AAvecFournisseur, ModeTransfert AMode)
{
    Etat& e = *FEtat;
    // a re-send starts from nothing: no body or header of the previous answer stays
    if (e.Reponse.isDetached()) e.Reponse.resize(0);
    else e.Reponse = QByteArray();
    e.Entetes_.clear();
    // most requests have no body, nor had the state's last one
    if (!(ADonnees.isNull() && e.Corps.isNull())) e.Corps = ADonnees;
    e.PositionCorps = 0;
    if (!e.Bloc.isNull()) e.Bloc.clear();
    e.PositionBloc = 0;
    e.EcritsFournisseur = 0;
    e.Total = ATotale;
    e.AvecFournisseur = AAvecFournisseur;
    e.RienRecu = true;
    curl_slist* entetes = nullptr;
    bool agentDuDemandeur = false;
    if (e.Entetes || !AEntetes.isEmpty()) entetes = ListeEntetes(e.Entetes, AEntetes, agentDuDemandeur);
    // a connection made with a client certificate is never given to another request (libcurl
    // does not see the certificate given through ContexteSsl), nor is a supplied body sent on
    // a kept-alive connection that may turn out closed
    if (e.CertificatClient || e.AvecFournisseur) [[unlikely]] {
        e.Options.Ecarts |= EcartsBase::NOUVELLE_CONNEXION;
        Option(e.Curl, CURLOPT_FRESH_CONNECT, 1L, 0);
        if (e.CertificatClient) Option(e.Curl, CURLOPT_FORBID_REUSE, 1L, 0);
    }
    if (ATotale > 0) entetes = PoserCorps(FEtat.get(), ATotale, FMethodeGet, entetes);
    // a plain request sends the session's line itself, copying nothing
    curl_slist* liste = entetes;
    if (e.Agent && !agentDuDemandeur) {
        if (entetes) curl_slist_append(entetes, e.Agent->Ligne.constData());   // the head stays
        else liste = const_cast<curl_slist*>(&e.Agent->Noeud);
    }
    if (entetes || liste != e.Options.EntetesPoses) Option(e.Curl, CURLOPT_HTTPHEADER, liste, 0);
    e.Options.EntetesPoses = entetes ? nullptr : liste;
    CURLM* const surPlace = AMode == ModeTransfert::MultiDuFil ? MultiDuFil() : nullptr;
    if (AMode == ModeTransfert::MultiDuFil && !surPlace) AMode = ModeTransfert::Moteur;
    TMoteurTransfertsHttp* const moteur = AMode == ModeTransfert::Moteur ? &TMoteurTransfertsHttp::Instance() : nullptr;
    // the engine wakes the caller's wait; a caller that runs its transfer itself is not waiting on it
    if (moteur && !e.Attente) e.Attente = FAttente;
    // the sockets it opens are the transfer's, from before the interruption can see them
    if (AMode == ModeTransfert::Handle) e.Options.Sockets->Suivre(&e.Interrompue);
    // a transfer that runs in a multi handle keeps its connections in the session's share: the
    // multi's own cache holds those of every session; one the handle runs itself keeps them in
    // the handle's own cache
    if (AMode == ModeTransfert::Handle && e.Options.Partage) {
        Option(e.Curl, CURLOPT_SHARE, static_cast<CURLSH*>(nullptr), 0);
        e.Options.Partage = false;
    }
    if (AMode != ModeTransfert::Handle && !e.Options.Partage) {
        if (e.Connexions->Partage) {
            Option(e.Curl, CURLOPT_SHARE, e.Connexions->Partage, 0);
            e.Options.Partage = true;
        } else {
            e.Options.Ecarts |= EcartsBase::NOUVELLE_CONNEXION | EcartsBase::SANS_REUTILISATION;
            Option(e.Curl, CURLOPT_FRESH_CONNECT, 1L, 0);
            Option(e.Curl, CURLOPT_FORBID_REUSE, 1L, 0);
        }
    }
    if (moteur && !moteur->Disponible()) {
        curl_easy_setopt(e.Curl, CURLOPT_HTTPHEADER, nullptr);
        e.Options.EntetesPoses = nullptr;
        curl_slist_free_all(entetes);
        throw EExceptionWinhttp(uint32_t(CURLE_FAILED_INIT), QStringLiteral("WinHttpSendRequest"));
    }
    {
        std::lock_guard verrou(e.M);
        e.EntetesEnvoi = entetes;
        e.EnCours = true;
        e.Termine = false;
        e.BlocDemande = false;
        e.BlocFourni = false;
        e.MultiSurPlace = surPlace;
        e.SocketsEnCours = AMode == ModeTransfert::Handle ? e.Options.Sockets : nullptr;
    }
    e.FiniSurPlace = false;
    if (moteur) {
        e.VuParMoteur = true;
        moteur->Ajouter(FEtat);
    } else if (surPlace) {
        bool ok = true;
        if (e.Options.Prive != FEtat.get()) {
            ok = curl_easy_setopt(e.Curl, CURLOPT_PRIVATE, FEtat.get()) == CURLE_OK;
            e.Options.Prive = ok ? FEtat.get() : nullptr;
        }
        if (!ok || curl_multi_add_handle(surPlace, e.Curl) != CURLM_OK) FinSurPlace(CURLE_FAILED_INIT, false);
    }
    return AMode;
}

void TRequeteHttp::FinSurPlace(int ACode, bool AAjoutee)
{
    Etat& e = *FEtat;
    if (AAjoutee) curl_multi_remove_handle(e.MultiSurPlace, e.Curl);
    if (e.EntetesEnvoi) curl_easy_setopt(e.Curl, CURLOPT_HTTPHEADER, nullptr);
    std::lock_guard verrou(e.M);
    curl_slist_free_all(e.EntetesEnvoi);
    e.EntetesEnvoi = nullptr;
    e.MultiSurPlace = nullptr;
    if (TSocketsHandle* const sockets = std::exchange(e.SocketsEnCours, nullptr)) sockets->Suivre(nullptr);
    e.Code = CURLcode(ACode);
    e.Termine = true;
    e.EnCours = false;
    e.CV.notify_all();
}

void TRequeteHttp::EnvoyerSurPlace(const TGetDonneesAEnvoyer& AFournisseur)
{
    Etat& e = *FEtat;
    // nothing was added when the multi handle refused the transfer
    if (e.Termine) return;
    CURLM* const multi = e.MultiSurPlace;
    // whatever leaves this loop, the transfer leaves the handle
    struct TFin
    {
        TRequeteHttp* Requete;
        CURLcode Code = CURLE_ABORTED_BY_CALLBACK;
        ~TFin() { Requete->FinSurPlace(Code, true); }
    } fin{this};
    for (;;) {
        int actifs = 0;
        curl_multi_perform(multi, &actifs);
        int restants = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &restants)) {
            Etat* fini = nullptr;
            if (m->msg == CURLMSG_DONE && curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &fini) == CURLE_OK && fini) {
                fini->FiniSurPlace = true;
                fini->CodeSurPlace = m->data.result;
            }
        }
        if (e.FiniSurPlace) {
            fin.Code = e.CodeSurPlace;
            break;
        }
        bool bloc = false;
        uint32_t ecrits = 0;
        // only a supplied body asks for blocks
        if (e.AvecFournisseur) {
            std::lock_guard verrou(e.M);
            bloc = e.BlocDemande && !e.BlocFourni;
            ecrits = e.EcritsFournisseur;
        }
        if (bloc) {
            QByteArray donnees;
            try {
                donnees = AFournisseur(ecrits);
            } catch (...) {
                e.Abandon.store(true);
                throw;
            }
            {
                std::lock_guard verrou(e.M);
                e.Bloc = donnees;
                e.BlocFourni = true;
                e.BlocDemande = false;
                e.NotificationEnAttente.store(0);
            }
            curl_easy_pause(e.Curl, CURLPAUSE_CONT);
            continue;
        }
        if (e.Interrompue.load()) throw EAbort(LoadResString(SRequeteHttpInterrompue));
        long delai = -1;
        curl_multi_timeout(multi, &delai);
        if (delai < 0 || delai > 1000) delai = 1000;
        // Interrompre wakes the poll
        if (delai > 0) curl_multi_poll(multi, nullptr, 0, int(delai), nullptr);
    }
}

void TRequeteHttp::Envoyer(const QByteArray& ADonnees, const QString& AEntetes, uint32_t ATotale, const TGetDonneesAEnvoyer& AFournisseur)
{
    // without a supplier, the handle runs the whole transfer itself; an interruption shuts its
    // sockets down (TSocketsHandle), which ends the transfer
    const bool surPlace = SurPlacePossible();
    const ModeTransfert mode = Demarrer(ADonnees, AEntetes, ATotale, bool(AFournisseur),
                                        !surPlace ? ModeTransfert::Moteur : AFournisseur ? ModeTransfert::MultiDuFil : ModeTransfert::Handle);
    FModeDernierTransfert = mode;
    if (mode == ModeTransfert::Handle) {
        // an interruption that came first found no socket of this transfer to shut down
        FinSurPlace(FEtat->Interrompue.load() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(FEtat->Curl), false);
        VerifierFin();
        return;
    }
    if (mode == ModeTransfert::MultiDuFil) {
        EnvoyerSurPlace(AFournisseur);
        VerifierFin();
        return;
    }
    Etat& e = *FEtat;
    TMoteurTransfertsHttp& moteur = TMoteurTransfertsHttp::Instance();
    // the calling thread waits, supplying the body's blocks when asked
    for (;;) {
        RefPtr<IConditionFinDAttente> condition(NewObject<TConditionFinDAttenteRequeteHttp>(e.NotificationEnAttente, &e.Interrompue));
        FAttente->Attendre(condition.Get(), 0);
        const bool notification = e.NotificationEnAttente.exchange(0) != 0;
        std::unique_lock verrou(e.M);
        if (e.BlocDemande && !e.BlocFourni && !e.Termine) {
            const uint32_t ecrits = e.EcritsFournisseur;
            verrou.unlock();
            QByteArray bloc;
            try {
                bloc = AFournisseur(ecrits);
            } catch (...) {
                e.Abandon.store(true);
                moteur.Retirer(FEtat);
                throw;
            }
            verrou.lock();
            e.Bloc = bloc;
            e.BlocFourni = true;
            e.BlocDemande = false;
            verrou.unlock();
            moteur.Reprendre(FEtat);
            continue;
        }
        if (e.Termine) break;
        if (!notification) {
            verrou.unlock();
            if (e.Interrompue.load()) {
                moteur.Retirer(FEtat);
                throw EAbort(LoadResString(SRequeteHttpInterrompue));
            }
            e.Abandon.store(true);
            moteur.Retirer(FEtat);
            throw CreerExceptionArretApplication();
        }
    }
    VerifierFin();
}

void TRequeteHttp::VerifierFin()
{
    Etat& e = *FEtat;
    if (e.Interrompue.load()) throw EAbort(LoadResString(SRequeteHttpInterrompue));
    if (e.Code != CURLE_OK && e.ReponseTropGrande) {
        e.Reponse = QByteArray();
        throw Exception(Format(LoadResString(SReponseHttpTropGrande), int64_t(e.TailleMaxReponse)));
    }
    if (e.Code != CURLE_OK) {
        QString api = e.RienRecu ? QStringLiteral("API_SEND_REQUEST") : QStringLiteral("API_READ_DATA");
        if (e.Code == CURLE_ABORTED_BY_CALLBACK && e.Abandon.load()) throw CreerExceptionArretApplication();
        throw EExceptionWinhttp(uint32_t(e.Code), api);
    }
}

void TRequeteHttp::Executer(const QByteArray& ADonnees, const QString& AEntetesSupplementaires, bool AVerifierVersionHttp,
                            uint32_t ATailleTotale, const TGetDonneesAEnvoyer& ADonneesAEnvoyerCallback)
{
    // a request that ran its transfer itself gave its handle, and the settings made on it, back
    if (!FEtat->Curl) throw Exception(LoadResString(SRequeteHttpDejaEnvoyee));
    const uint32_t total = ATailleTotale != 0 ? ATailleTotale : uint32_t(ADonnees.size());
    Envoyer(ADonnees, AEntetesSupplementaires, total, ADonneesAEnvoyerCallback);
    if (AuthProxyDonnee()) Envoyer(ADonnees, AEntetesSupplementaires, total, ADonneesAEnvoyerCallback);
    // a handle that ran its transfer itself holds the connection: the session's next request
    // takes both, while this one is still read
    if (FModeDernierTransfert == ModeTransfert::Handle) FEtat->RendreHandle();
    if (AVerifierVersionHttp) VerifierVersionHttp();
}

void TRequeteHttp::Lancer(const QByteArray& ADonnees, const QString& AEntetesSupplementaires)
{
    FDonneesLancees = ADonnees;
    FEntetesLances = AEntetesSupplementaires;
    FRelancee = false;
    Demarrer(ADonnees, AEntetesSupplementaires, uint32_t(ADonnees.size()), false, ModeTransfert::Moteur);
}

bool TRequeteHttp::Terminee() const
{
    std::lock_guard verrou(FEtat->M);
    return FEtat->Termine;
}

bool TRequeteHttp::Conclure(bool AVerifierVersionHttp)
{
    VerifierFin();
    if (!FRelancee && AuthProxyDonnee()) {
        FRelancee = true;
        Demarrer(FDonneesLancees, FEntetesLances, uint32_t(FDonneesLancees.size()), false, ModeTransfert::Moteur);
        return false;
    }
    if (AVerifierVersionHttp) VerifierVersionHttp();
    return true;
}

bool TRequeteHttp::AuthProxyDonnee()
{
    // a proxy asking for credentials: the session may give them, then the request goes again
    if (FProxy.isEmpty() || StatutReponse() != u"407") return false;
    long offerts = 0;
    if (curl_easy_getinfo(FEtat->Curl, CURLINFO_PROXYAUTH_AVAIL, &offerts) != CURLE_OK) offerts = 0;
    const uint32_t schemas = SchemasDepuisCurl(offerts);
    uint32_t premier = 0;
    for (uint32_t s : {SchemasAuthHttp::NEGOTIATE, SchemasAuthHttp::NTLM, SchemasAuthHttp::DIGEST, SchemasAuthHttp::BASIC})
        if (schemas & s) premier = s;
    // the credentials that were just refused go with the question, so that they are not given again
    TypeInfoAuthHttp auth = FInfoAuthProxy.Dupliquer();
    if (!FClient->Session()->TryGetInfoAuthProxy(FProxy, schemas, premier, auth)) return false;
    SetInfoAuthProxy(auth);
    return true;
}

void TRequeteHttp::VerifierVersionHttp() const
{
    const QString statut = StatutReponse();
    const QString version = VersionReponse();
    if (statut == u"200" || !(version < FVersionHttpAttendue) || FVersionHttpAttendue != u"HTTP/1.1" || version != u"HTTP/1.0"
        || statut != u"407")
        return;
    const QString entetes = TousLesEntetesReponse();
    if (!entetes.contains(QStringLiteral("Proxy-Authenticate: NTLM"))) return;
    for (const char* v : {"2.4", "2.5", "2.6", "2.7", "3.0", "3.1"})
        if (entetes.contains(QStringLiteral("(squid/") + QLatin1String(v)))
            throw Exception(Format(LoadResString(SProxySquidHttp10), QString::fromLatin1(v), entetes));
    throw Exception(Format(LoadResString(SProxyHttp10), entetes));
}

QString TRequeteHttp::GetEntete(uint32_t ACode) const
{
    const auto& entetes = FEtat->Entetes_;
    return EnteteDepuisEntetesRecus(QByteArray::fromRawData(entetes.constData(), entetes.size()), ACode);
}

QString EnteteDepuisEntetesRecus(const QByteArray& AEntetes, uint32_t ACode)
{
    // read in place: a request's status is asked for after every exchange
    const QByteArrayView brut(AEntetes);
    const qsizetype finStatut = brut.indexOf("\r\n");
    const QByteArrayView statut = finStatut < 0 ? brut : brut.first(finStatut);
    // the status line's fields as blanks part them, one blank each: the third is all that follows
    auto champ = [&](int ARang) -> QString {
        qsizetype debut = 0;
        for (int i = 0; i < ARang; ++i) {
            const qsizetype blanc = statut.indexOf(' ', debut);
            if (blanc < 0) return {};
            debut = blanc + 1;
        }
        const qsizetype blanc = ARang == 2 ? -1 : statut.indexOf(' ', debut);
        return QString::fromLatin1(statut.sliced(debut, (blanc < 0 ? statut.size() : blanc) - debut));
    };
    switch (ACode) {
    case EntetesHttp::RAW_HEADERS_CRLF: return QString::fromLatin1(AEntetes);
    case EntetesHttp::VERSION: return champ(0);
    case EntetesHttp::STATUS_CODE: return champ(1);
    case EntetesHttp::STATUS_TEXT: return champ(2);
    default: break;
    }
    const char* nom = nullptr;
    switch (ACode) {
    case EntetesHttp::CONTENT_TYPE: nom = "Content-Type"; break;
    case EntetesHttp::CONTENT_ENCODING: nom = "Content-Encoding"; break;
    case EntetesHttp::LOCATION: nom = "Location"; break;
    case EntetesHttp::SET_COOKIE: nom = "Set-Cookie"; break;
    case EntetesHttp::CONTENT_RANGE: nom = "Content-Range"; break;
    case EntetesHttp::RANGE: nom = "Range"; break;
    default: return {};
    }
    // whatever its length
    for (qsizetype debut = finStatut; debut >= 0;) {
        debut += 2;
        const qsizetype fin = brut.indexOf("\r\n", debut);
        const QByteArrayView ligne = brut.sliced(debut, (fin < 0 ? brut.size() : fin) - debut);
        debut = fin;
        const qsizetype dp = ligne.indexOf(':');
        if (dp > 0 && QString::fromLatin1(ligne.first(dp)).trimmed().compare(QLatin1String(nom), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(ligne.sliced(dp + 1)).trimmed();
    }
    return {};
}
