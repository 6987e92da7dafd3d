// Answers telephone questions on standard input, one per line, fields separated by tabs, for the
// peer check against Python's phonenumbers. One answer line each.
//   correct <code> <number> <default code>   the dialling code after the mobile correction
//   sms <code> <number>                      the full number for text messages
#include "sessions/types/Telephone.h"
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        const QStringList L = ligne.split(u'\t');
        if (L.value(0) == u"correct")
            sortie << TypeTelephone::CorrigerIndicatifPortable(TypeTelephone::Create(L.value(1), L.value(2)), L.value(3))
                          .GetIndicatif();
        else
            sortie << TypeTelephone::NumeroTelephoneFormatePourSMS(L.value(1), L.value(2));
        sortie << '\n';
        sortie.flush();
    }
    return 0;
}
