// Folds each line of standard input (UTF-8) as the HTML document's word search does, case and
// diacritics insensitive, and prints one JSON object a line: the folded text and, for each of its
// characters, the range of the input (in UTF-16 units) it comes from:
//   {"t": "...", "d": [..], "f": [..]}
#include "CommunProduits/Affichage/html/HtmlRequetes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const auto n = DetailHtmlRequetes::Normaliser(QString::fromUtf8(ligne), false, false);
        QJsonArray d, f;
        for (const qsizetype x : n.Debuts) d.append(qint64(x));
        for (const qsizetype x : n.Fins) f.append(qint64(x));
        const QJsonObject o{{"t", n.Texte}, {"d", d}, {"f", f}};
        std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    }
    return 0;
}
