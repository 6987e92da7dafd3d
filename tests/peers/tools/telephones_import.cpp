// Reads "number<TAB>code" lines on its standard input and gives, for each, what the mobile phone
// field of the user import (default code 33, auto-correction on) makes of them, as JSON lines:
// the code and the number of the phone, and its full number for text messages.
// Usage: peer_tool_telephones_import < lines
#include "baseutilisateurs/import/ChampsImportTelephone.h"
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream entree(stdin);
    entree.setEncoding(QStringConverter::Utf8);
    TOptionsFormatImportExport format;
    TChampImportTelephonePortable portable(QStringLiteral("Port"), QStringLiteral("33"));
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        const QStringList parties = ligne.split(u'\t');
        QString numero = parties.value(0), indicatif = parties.value(1);
        portable.InitialiserValeur();
        QJsonObject r;
        try {
            portable.Numero()->SetFrom(numero, &format, true);
            portable.Indicatif()->SetFrom(indicatif, &format, true);
            const TypeTelephone t = portable.GetValeur();
            r = {{QStringLiteral("indicatif"), t.GetIndicatif()},
                 {QStringLiteral("numero"), t.GetNumero()},
                 {QStringLiteral("sms"), TypeTelephone::NumeroTelephoneFormatePourSMS(t.GetIndicatif(), t.GetNumero())}};
        } catch (const std::exception& e) {
            r = {{QStringLiteral("erreur"), QString::fromUtf8(e.what())}};
        }
        const QByteArray sortie = QJsonDocument(r).toJson(QJsonDocument::Compact) + '\n';
        fwrite(sortie.constData(), 1, size_t(sortie.size()), stdout);
    }
    return 0;
}
