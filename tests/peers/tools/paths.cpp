// Reads tab-separated request lines, each field in hexadecimal UTF-8, and answers one line of
// hexadecimal UTF-8 each ("!" when the call raises):
//   drive <path>            1 when the Windows path has a drive, else 0
//   combine <part>...       TCheminWindows::Combine
//   common <path> <path>    TCheminWindows::RepertoireCommun
//   context <path>          the default execution context of an executable at that path
#include "core/Exception.h"
#include "core/system/CheminWindows.h"
#include "core/system/ContexteExecution.h"
#include <QStringList>
#include <iostream>
#include <string>

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        QStringList fields;
        for (const QByteArray& h : QByteArray::fromStdString(line).split('\t')) fields.append(QString::fromUtf8(QByteArray::fromHex(h)));
        const QString op = fields.takeFirst();
        QString answer;
        try {
            if (op == QLatin1String("drive")) answer = TCheminWindows::AvecLecteur(fields.value(0)) ? QStringLiteral("1") : QStringLiteral("0");
            else if (op == QLatin1String("combine")) answer = TCheminWindows::Combine(fields);
            else if (op == QLatin1String("common")) answer = TCheminWindows::RepertoireCommun(fields.value(0), fields.value(1));
            else if (op == QLatin1String("context")) answer = ContexteExecutionDuChemin(fields.value(0));
            std::cout << answer.toUtf8().toHex().toStdString() << std::endl;
        } catch (const Exception&) {
            std::cout << "!" << std::endl;
        }
    }
    return 0;
}
