// The numeric edit's separators under the French locale, then, for each "decimals value" line
// read, the text the edit shows for that value (a real, digits shown).
#include "CommunProduits/Affichage/editions/SaisieNumerique.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    std::cout << "separateurs\t" << QString(SeparateurDecimalSaisie()).toStdString() << "\t"
              << QString(SeparateurHeureSaisie()).toStdString() << "\n";
    TReglesNumeriques r;
    r.ValueType = TypeValueType::vtFloat;
    r.ShowDigits = true;
    r.SeparateurDecimal = SeparateurDecimalSaisie();
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const auto blanc = ligne.find(' ');
        if (blanc == std::string::npos) continue;
        r.Decimal = std::atoi(ligne.substr(0, blanc).c_str());
        const double v = std::strtod(ligne.c_str() + blanc + 1, nullptr);
        std::cout << ligne << "\t" << r.FormaterValeur(v).toStdString() << "\n";
    }
    return 0;
}
