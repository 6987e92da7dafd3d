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
        TypeTableauPlagesIpv4 plages;
        for (qsizetype i = 1; i < L.size(); ++i) {
            const QStringList bornes = L[i].mid(1).split(u'-');
            const TypePlageIpv4 p{V4(bornes.value(0)), V4(bornes.value(1))};
            L[i].startsWith(u'+') ? AjouterPlageIpv4(plages, p) : RetirerPlageIpv4(plages, p);
        }
        for (const auto& p : plages)
            sortie << AdresseIpv4EnChaine(Ipv4EnValeur(p.Debut)) + u'-' + AdresseIpv4EnChaine(Ipv4EnValeur(p.Fin));
    } else if (q == u"plages6") {
        TypeTableauPlagesIpv6 plages;
        for (qsizetype i = 1; i < L.size(); ++i) {
            const QStringList bornes = L[i].mid(1).split(u'/');
            const TypePlageIpv6 p{V6(bornes.value(0)), V6(bornes.value(1))};
            L[i].startsWith(u'+') ? AjouterPlageIpv6(plages, p) : RetirerPlageIpv6(plages, p);
        }
        for (const auto& p : plages)
            sortie << AdresseIpv6EnChaine(p.Debut, 2) + u'/' + AdresseIpv6EnChaine(p.Fin, 2);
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
