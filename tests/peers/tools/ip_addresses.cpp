// Answers address questions on standard input, one per line, for the peer check against
// Python's ipaddress. Each answer is one line; "invalide" or "erreur" when refused.
//   v4 <text>            the address read, written back
//   v6 <text>            the address read, in forms 0, 1 and 2
//   blocs4 <d> <f>       the CIDR blocks of a range
//   blocs6 <d> <f>
//   plages4 <op>...      ranges after each +d-f (add) or -d-f (remove), from an empty set
//   plages6 <op>...      same, ranges written d/f
//   masque4 <text>       prefix length of a mask
//   sock4 <text>         an IPv4 socket address read ("a.b.c.d[:port]"), written back
//   sock6 <text>         an IPv6 socket address read ("x::y", "[x::y]:port"), written back
#include "network/AdressesIp.h"
#include "network/UtilitairesWinsock.h"
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

TypeIpv4 V4(const QString& T)
{
    TypeIpv4 ip{};
    if (!TryChaineEnAdresseIpv4(T, ip))
        throw EConvertError(T);
    return ip;
}

TypeIpv6 V6(const QString& T)
{
    TypeIpv6 ip{};
    if (!TryChaineEnAdresseIpv6(T, ip))
        throw EConvertError(T);
    return ip;
}

// The ranges after each +d<sep>f (add) or -d<sep>f (remove), from an empty set, written d<sep>f.
template <typename TPlage, typename TLire, typename TEcrire>
QStringList Plages(const QStringList& L, QChar ASeparateur, TLire ALire,
                   void (*AAjouter)(std::vector<TPlage>&, const TPlage&),
                   void (*ARetirer)(std::vector<TPlage>&, const TPlage&), TEcrire AEcrire)
{
    std::vector<TPlage> plages;
    for (qsizetype i = 1; i < L.size(); ++i) {
        const QStringList bornes = L[i].mid(1).split(ASeparateur);
        const TPlage p{ALire(bornes.value(0)), ALire(bornes.value(1))};
        (L[i].startsWith(u'+') ? AAjouter : ARetirer)(plages, p);
    }
    QStringList sortie;
    for (const TPlage& p : plages) sortie << AEcrire(p.Debut) + ASeparateur + AEcrire(p.Fin);
    return sortie;
}

QString Repondre(const QStringList& L)
{
    const QString& q = L.value(0);
    if (q == u"v4") {
        TypeIpv4 ip;
        return TryChaineEnAdresseIpv4(L.value(1), ip) ? AdresseIpv4EnChaine(Ipv4EnValeur(ip)) : QStringLiteral("invalide");
    }
    if (q == u"v6") {
        TypeIpv6 ip;
        if (!TryChaineEnAdresseIpv6(L.value(1), ip))
            return QStringLiteral("invalide");
        return AdresseIpv6EnChaine(ip, 0) + u' ' + AdresseIpv6EnChaine(ip, 1) + u' ' + AdresseIpv6EnChaine(ip, 2);
    }
    if (q == u"sock4" || q == u"sock6") {
        TypeAdresseWinsock a;
        return TryChaineEnAdresseWinsock(q == u"sock4" ? AddressFamily::Ipv4 : AddressFamily::Ipv6, L.value(1), a)
                   ? AdresseWinsockEnChaine(a)
                   : QStringLiteral("invalide");
    }
    if (q == u"masque4") {
        TypeIpv4 ip;
        if (!TryChaineEnAdresseIpv4(L.value(1), ip))
            return QStringLiteral("invalide");
        return QString::number(NombreBitsMasqueIpv4(Ipv4EnValeur(ip)));
    }
    QStringList sortie;
    if (q == u"blocs4") {
        for (const auto& b : PlageIpv4EnBlocs({V4(L.value(1)), V4(L.value(2))}))
            sortie << BlocIpv4EnChaine(b);
    } else if (q == u"blocs6") {
        for (const auto& b : PlageIpv6EnBlocs({V6(L.value(1)), V6(L.value(2))}))
            sortie << BlocIpv6EnChaine(b, 2);
    } else if (q == u"plages4") {
        sortie = Plages<TypePlageIpv4>(L, u'-', V4, AjouterPlageIpv4, RetirerPlageIpv4,
                                       [](const TypeIpv4& A) { return AdresseIpv4EnChaine(Ipv4EnValeur(A)); });
    } else if (q == u"plages6") {
        sortie = Plages<TypePlageIpv6>(L, u'/', V6, AjouterPlageIpv6, RetirerPlageIpv6,
                                       [](const TypeIpv6& A) { return AdresseIpv6EnChaine(A, 2); });
    } else {
        return QStringLiteral("inconnu");
    }
    return sortie.join(u' ');
}

} // namespace

int main()
{
    QTextStream entree(stdin), sortie(stdout);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        QString reponse;
        try {
            reponse = Repondre(ligne.split(u' ', Qt::SkipEmptyParts));
        } catch (const EConvertError&) {
            reponse = QStringLiteral("erreur");
        }
        sortie << reponse << '\n';
    }
    return 0;
}
