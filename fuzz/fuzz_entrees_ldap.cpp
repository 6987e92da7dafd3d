// Arbitrary entries of a search result, received by libldap on a connection as a directory sends
// them and read by the directory source as an import run reads them: each row's chosen columns
// (text, booleans, integers, octet strings, GeneralizedTime and UTCTime by a fixed schema) and
// columns read by name. Nothing may crash, leak or hang.
//
// First byte even: the rest is text, entries separated by lines "dn:<name>", each other line
// "<attribute>=<value>" (consecutive lines of one attribute are one attribute with several
// values), encoded here as a directory encodes them. Odd: the rest is the raw content of one
// search-result entry (its name and attributes as BER), inside a well-formed message.
//
// The connection is a socket pair given to libldap (no network): the search is sent, its request
// read and dropped, and the answer written before libldap reads it. A new connection per input
// costs a few microseconds; the source and its schema are made once.
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include <cstddef>
#include <cstdint>
#include <ldap.h>
#include <sys/socket.h>
#include <unistd.h>

// Exported by libldap and described in its manual (ldap_open(3)), not declared by its header.
extern "C" int ldap_init_fd(ber_socket_t AFd, int AProtocole, const char* AUrl, LDAP** ALd);

namespace {

// The connection's kind for ldap_init_fd: a local stream, read and written as a descriptor.
constexpr int ProtocoleIpc = 3;

QByteArray Tlv(uint8_t ABalise, const QByteArray& AContenu)
{
    QByteArray r(1, char(ABalise));
    const qsizetype n = AContenu.size();
    if (n < 128) {
        r += char(n);
    } else {
        QByteArray l;
        for (qsizetype v = n; v; v >>= 8) l.prepend(char(v & 0xFF));
        r += char(0x80 | l.size());
        r += l;
    }
    return r + AContenu;
}

QByteArray Entier(int AValeur)
{
    QByteArray o;
    for (int v = AValeur; v; v >>= 8) o.prepend(char(v & 0xFF));
    if (o.isEmpty() || (uint8_t(o[0]) & 0x80)) o.prepend('\0');
    return Tlv(0x02, o);
}

QByteArray Message(int AIdent, uint8_t AOperation, const QByteArray& AContenu)
{
    return Tlv(0x30, Entier(AIdent) + Tlv(AOperation, AContenu));
}

// The entries of the text form, as SearchResultEntry contents.
QList<QByteArray> EntreesTexte(const QByteArray& ATexte)
{
    QList<QByteArray> entrees;
    QByteArray nom, attributs, type, valeurs;
    bool ouverte = false;
    const auto finirAttribut = [&] {
        if (!type.isNull()) attributs += Tlv(0x30, Tlv(0x04, type) + Tlv(0x31, valeurs));
        type = QByteArray(), valeurs.clear();
    };
    const auto finirEntree = [&] {
        finirAttribut();
        if (ouverte) entrees.append(Tlv(0x04, nom) + Tlv(0x30, attributs));
        nom.clear(), attributs.clear();
    };
    for (const QByteArray& ligne : ATexte.split('\n')) {
        if (ligne.startsWith("dn:")) {
            finirEntree();
            ouverte = true;
            nom = ligne.mid(3);
            continue;
        }
        const qsizetype egal = ligne.indexOf('=');
        if (egal < 0) continue;
        ouverte = true;
        const QByteArray t = ligne.left(egal);
        if (t != type) {
            finirAttribut();
            type = t.isNull() ? QByteArray("") : t;
        }
        valeurs += Tlv(0x04, ligne.mid(egal + 1));
    }
    finirEntree();
    return entrees;
}

TSourceImportLDAP* Source()
{
    static TSourceImportLDAP* const source = [] {
        auto* s = new TSourceImportLDAP(QString(), QString(), QStringLiteral("LDAP://127.0.0.1:1"), QString(), QString());
        const QByteArray b = "SYNTAX 1.3.6.1.4.1.1466.115.121.1.";
        s->ChargerSchema({"( 1.1.1 NAME 'personne' STRUCTURAL MUST ( cn $ sn ) MAY ( actif $ numero $ photo $ "
                          "createTimestamp $ naissance $ grandNombre $ droits $ mail ) )"},
                         {"( 2.5.4.3 NAME ( 'cn' 'commonName' ) " + b + "15 )", "( 2.5.4.4 NAME 'sn' " + b + "15 )",
                          "( 1.1.2 NAME 'actif' " + b + "7 )", "( 1.1.3 NAME 'numero' " + b + "27 )",
                          "( 1.1.4 NAME 'photo' " + b + "40 )", "( 2.5.18.1 NAME 'createTimestamp' " + b + "24 )",
                          "( 1.1.5 NAME 'naissance' " + b + "53 )",
                          "( 1.1.6 NAME 'grandNombre' SYNTAX 1.2.840.113556.1.4.906 )",
                          "( 1.1.7 NAME 'droits' SYNTAX 1.2.840.113556.1.4.907 )", "( 1.1.8 NAME 'mail' " + b + "26 )"});
        s->ChoisirChampsDesClasses({QStringLiteral("personne")});
        return s;
    }();
    return source;
}

// libldap over one end of a socket pair; the other end is ours.
struct Connexion
{
    LDAP* Ld = nullptr;
    int Pair = -1;
    Connexion()
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
        Pair = fds[1];
        if (ldap_init_fd(fds[0], ProtocoleIpc, "ldap://127.0.0.1:1", &Ld) != LDAP_SUCCESS) {
            ::close(fds[0]);
            Ld = nullptr;
            return;
        }
        const int version = LDAP_VERSION3;
        ldap_set_option(Ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    }
    ~Connexion()
    {
        if (Ld) ldap_unbind_ext_s(Ld, nullptr, nullptr);
        if (Pair >= 0) ::close(Pair);
    }
    bool Ecrire(const QByteArray& AOctets) const
    {
        for (qsizetype fait = 0; fait < AOctets.size();) {
            const ssize_t n = ::write(Pair, AOctets.constData() + fait, size_t(AOctets.size() - fait));
            if (n <= 0) return false;
            fait += n;
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    // the socket pair's buffer holds the whole answer: libldap reads it only once it is written
    if (ATaille < 1 || ATaille > 64 * 1024) return 0;
    TSourceImportLDAP* source = Source();
    const QByteArray reste(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    Connexion c;
    if (!c.Ld) return 0;
    int ident = 0;
    if (ldap_search_ext(c.Ld, "dc=essai", LDAP_SCOPE_SUBTREE, "(objectClass=*)", nullptr, 0, nullptr, nullptr, nullptr, 0,
                        &ident) != LDAP_SUCCESS)
        return 0;
    char requete[4096];
    (void)::recv(c.Pair, requete, sizeof requete, MSG_DONTWAIT);
    QByteArray reponse;
    if (AData[0] & 1) {
        reponse = Message(ident, 0x64, reste);
    } else {
        for (const QByteArray& e : EntreesTexte(reste)) reponse += Message(ident, 0x64, e);
    }
    reponse += Message(ident, 0x65, Tlv(0x0A, QByteArray(1, '\0')) + Tlv(0x04, {}) + Tlv(0x04, {}));
    if (!c.Ecrire(reponse)) return 0;
    timeval attente{1, 0};
    LDAPMessage* resultat = nullptr;
    const int rc = ldap_result(c.Ld, ident, LDAP_MSG_ALL, &attente, &resultat);
    if (rc > 0 && resultat) {
        QList<QStringList> lignes;
        source->LireResultat(c.Ld, resultat, {QStringLiteral("objectClass"), QStringLiteral("NAISSANCE"), QStringLiteral("cn")},
                             lignes);
    }
    if (resultat) ldap_msgfree(resultat);
    return 0;
}
