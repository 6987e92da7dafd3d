// Reads typed texts, one a line of standard input (UTF-8), as a list does. With "fold": prints each
// text lower case without accents. With "read": prints one JSON object a line, the descriptor
// guessed from the text: {"k": kind, "v": value, "p": decimals, "s": unit}.
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const bool lire = argc > 1 && std::strcmp(argv[1], "read") == 0;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const QString texte = QString::fromUtf8(ligne);
        if (!lire) {
            std::printf("%s\n", MinusculesSansAccents(texte).toUtf8().constData());
            continue;
        }
        const TypeInfosCell c = TypeInfosCell::CreateDepuisTexte(texte);
        const QJsonObject o{{"k", NomValeur(c.FDrawCell)}, {"v", c.FValue}, {"p", c.FPrecision}, {"s", c.FSuffix}};
        std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    }
    return 0;
}
