// Enciphers and reads what the console's side of the servers' login exchange enciphers and reads,
// for the peer check that recomputes it with openssl and Python's struct. One request per line on
// standard input, fields separated by tabs, texts and bytes in hexadecimal; one answer line each.
//   authkey                                            the servers' authenticity key
//   authenticity <bytes>                               the bytes enciphered under that key
//   identification <login> <challenge>                 the challenge under the identification key
//   authentication <login> <password> <random> <login mode> <password mode> <challenge>
//                                                      the challenge under the authentication key
//   readas <bytes>          "-", or ident, flag and secret of an administered server's answer
//   readuser <bytes>        "-", or kind, ident and secret of the user-login protocol's answer
#include "security/CleAuthenticiteServeurs.h"
#include "servers/ReponsesAuthentification.h"
#include "sessions/login/CalculsLoginVelloria.h"
#include <QCoreApplication>
#include <QTextStream>

namespace {

QString Texte(const QString& AHexa)
{
    return QString::fromUtf8(QByteArray::fromHex(AHexa.toLatin1()));
}

QByteArray Octets(const QString& AHexa)
{
    return QByteArray::fromHex(AHexa.toLatin1());
}

QString Hexa(const QByteArray& AOctets)
{
    return QString::fromLatin1(AOctets.toHex());
}

TypeOptionsComparaison Options(uint32_t ABits)
{
    TypeOptionsComparaison r;
    for (int o = 0; o < 10; ++o)
        if (ABits >> o & 1u) r.Inclure(static_cast<TypeOptionComparaison>(o));
    return r;
}

QString Repondre(const QStringList& L)
{
    const QString& q = L.value(0);
    if (q == u"authkey") return Hexa(CleAuthenticiteServeurs());
    if (q == u"authenticity") return Hexa(CreerChiffreurAuthenticiteServeur()->Chiffrer(Octets(L.value(1))));
    if (q == u"identification") {
        TCalculsLoginVelloria c(TypeLoginChiffre::Create(Texte(L.value(1))), TypeMotDePasseChiffre(), TypeMotDePasseChiffre());
        return Hexa(c.ChiffreurIdentification()->Chiffrer(Octets(L.value(2))));
    }
    if (q == u"authentication") {
        TCalculsLoginVelloria c(TypeLoginChiffre::Create(Texte(L.value(1))), TypeMotDePasseChiffre::Create(Texte(L.value(2))),
                                TypeMotDePasseChiffre());
        const TypeReponseIdentificationUtilisateur r{Options(L.value(4).toUInt()), Options(L.value(5).toUInt()),
                                                     TypeMotDePasseChiffre::Create(Texte(L.value(3))).EnHexa()};
        return Hexa(c.ChiffreurAuthentification(r)->Chiffrer(Octets(L.value(6))));
    }
    if (q == u"readas") {
        TypeReponseAuthentificationASUtilisateur r;
        if (!LireReponseAuthentificationAS(Octets(L.value(1)), r)) return QStringLiteral("-");
        return QStringLiteral("%1\t%2\t%3").arg(r.IdentUtilisateur).arg(int(r.NecessiteCreationSuperAdministrateur)).arg(Hexa(r.SecretChiffrement));
    }
    if (q == u"readuser") {
        TypeReponseAuthentificationUtilisateur r;
        if (!LireReponseAuthentificationUtilisateur(Octets(L.value(1)), r)) return QStringLiteral("-");
        return QStringLiteral("%1\t%2\t%3").arg(r.GenreUtilisateur).arg(r.IdentUtilisateur).arg(Hexa(r.SecretChiffrement));
    }
    return QStringLiteral("?");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        sortie << Repondre(ligne.split(u'\t')) << '\n';
        sortie.flush();
    }
    return 0;
}
