// Computes what the client side of the login exchange and the search for servers compute, for the
// peer check that recomputes them with Python and openssl. One request per line on standard
// input, fields separated by tabs, texts in hexadecimal UTF-8; one answer line each, hexadecimal.
//   constants                        delimiter, separator (UTF-8), marker, check constant (8 digits)
//   prepare <text> <mode>            the text prepared for comparison under the option bits
//   digest <random> <password> <mode>
//   keyid <login>                    the identification key text
//   keyauth <login> <mode> <digest>  the authentication key text
//   discovery <datagram>             the payload of a reply, or "-"
//   langname <langid>                our name of a LANGID (decimal), "-" when unknown
//   langid <name>                    our LANGID of a name, in decimal
#include "core/system/LanguesInterface.h"
#include "sessions/login/CalculsLoginVelloria.h"
#include "sessions/login/MachineAEtats.h"
#include <QCoreApplication>
#include <QTextStream>

namespace {

QString Texte(const QString& AHexa)
{
    return QString::fromUtf8(QByteArray::fromHex(AHexa.toLatin1()));
}

QString Hexa(const QString& ATexte)
{
    return QString::fromLatin1(ATexte.toUtf8().toHex());
}

QString Repondre(const QStringList& L)
{
    const QString& q = L.value(0);
    if (q == u"constants")
        return Hexa(QString(QChar(ConstantesSessions::DelimiteurCleLogin))) + u'\t'
               + Hexa(QString(QChar(ConstantesSessions::SeparateurCleLogin))) + u'\t'
               + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(ConstantesSessions::MarqueurDecouverte), 8).toHex())
               + u'\t' + QStringLiteral("%1").arg(ConstantesSessions::ConstanteControleDecouverte, 8, 16, QLatin1Char('0'));
    if (q == u"prepare") return Hexa(PreparerPourComparaison(Texte(L.value(1)), uint16_t(L.value(2).toUInt())));
    if (q == u"digest") return Hexa(CalculerEmpreinteMotDePasse(Texte(L.value(1)), Texte(L.value(2)), uint16_t(L.value(3).toUInt())));
    if (q == u"keyid") return Hexa(TexteCleIdentification(Texte(L.value(1))));
    if (q == u"keyauth")
        return Hexa(TexteCleAuthentification(Texte(L.value(1)), uint16_t(L.value(2).toUInt()), Texte(L.value(3))));
    if (q == u"discovery") {
        const QByteArray r = ExtraireReponseUdp(QByteArray::fromHex(L.value(1).toLatin1()));
        return r.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(r.toHex());
    }
    if (q == u"langname") {
        const QString nom = NomDeLangId(TLangId(L.value(1).toUInt()));
        return nom.isEmpty() ? QStringLiteral("-") : nom;
    }
    if (q == u"langid") return QString::number(LangIdDeNom(L.value(1)));
    return QStringLiteral("?");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    entree.setEncoding(QStringConverter::Utf8);
    sortie.setEncoding(QStringConverter::Utf8);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        sortie << Repondre(ligne.split(u'\t')) << '\n';
        sortie.flush();
    }
    return 0;
}
