// Reads JSON lines on its input: {"caption": text} or {"body": [four texts], "html": bool}, and
// writes for each a JSON line {"html": ...}: the HTML of a check box's plain caption, or of a
// message box's body built from its four texts.
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(ligne)).object();
        QString html;
        if (o.contains(QStringLiteral("caption"))) {
            html = TVWCustomRadioCheck::ConversionCaption(o.value(QStringLiteral("caption")).toString(), false);
        } else {
            TFrameNCheckBox cadre;
            cadre.SetDisplayHTML(o.value(QStringLiteral("html")).toBool());
            const QJsonArray textes = o.value(QStringLiteral("body")).toArray();
            for (int i = 0; i < 4 && i < textes.size(); ++i) cadre.SetTexte(i, textes[i].toString());
            html = cadre.CorpsHTML();
        }
        std::cout << QJsonDocument(QJsonObject{{QStringLiteral("html"), html}}).toJson(QJsonDocument::Compact).toStdString()
                  << "\n";
    }
    return 0;
}
