// Reads one HTML table a line on standard input and prints, for each, the grid slot of every
// cell in document order as "row,column" pairs separated by spaces.
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/HtmlTables.h"

#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        THtmlDocument d;
        d.SetHTMLString(QString::fromUtf8(ligne));
        d.PrepareDocument();
        THtmlBlock* table = nullptr;
        for (THtmlContent* n : d.FlatChildNodes())
            if (THtmlDocument::TestBlockType(n, {TypeHtmlBlock::hbTable})) {
                table = static_cast<THtmlBlock*>(n);
                break;
            }
        std::string sortie;
        if (table) {
            const TTableManager tm(table);
            for (THtmlContent* n : d.FlatChildNodes()) {
                if (!THtmlDocument::TestBlockType(n, {TypeHtmlBlock::hbTd})) continue;
                const auto [r, c] = tm.Slot(static_cast<THtmlBlock*>(n));
                sortie += std::to_string(r) + ',' + std::to_string(c) + ' ';
            }
        }
        std::printf("%s\n", sortie.c_str());
    }
    return 0;
}
