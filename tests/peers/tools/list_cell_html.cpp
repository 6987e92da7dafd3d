// Reads JSON lines {"t": text, "a": alignment 0 left, 1 right, 2 centre} and draws each text in a
// list cell three lines high under an active quick search, as the list does. Prints one JSON line
// per text: {"h": the HTML the cell handed to its HTML document} when the highlighted text needed
// several lines, {"h": null} otherwise. With "cache", prints instead the HTML of cached documents
// after they were drawn selected, searched and captured: {"h": the document's HTML}.
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const bool cache = argc > 1 && std::strcmp(argv[1], "cache") == 0;
    int n = 1;
    QApplication app(n, argv);
    QWidget hote;
    TProprietaireGrilleListeParDefaut owner;
    TVelloriaListe grille(&owner, &hote);
    grille.SetDefaultRowHeight(20);
    grille.ReinitialiserZoom();
    TRecordingCanvas canvas(Rect(0, 0, 4000, 4000));
    TDessinCellules dessin(grille);
    dessin.SetCanvasImage(&canvas);
    dessin.PreparerFonteCellule();
    const int32_t ligne = canvas.TextHeight(QStringLiteral("0"));
    const TRect cellule = Rect(0, 0, 80, 4 + 3 * ligne);

    std::string entree;
    while (std::getline(std::cin, entree)) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(entree)).object();
        const QString texte = o.value(QStringLiteral("t")).toString();
        QJsonObject sortie;
        TRect r;
        if (cache) {
            THtmlDocument doc;
            doc.SetHTMLString(texte);
            dessin.SetMotsRecherche({});
            dessin.DrawStdHTMLCache(r, cellule, &doc, {TOkTDrawState::gdSelected}, nullptr, false);
            dessin.SetMotsRecherche({QStringLiteral("a")});
            dessin.DrawStdHTMLCache(r, cellule, &doc, {}, nullptr, false);
            {
                TCaptureCellules capture(dessin, TModeExport::meCSV);
                dessin.PreparerCelluleCapture(cellule);
                dessin.DrawStdHTMLCache(r, cellule, &doc, {}, nullptr, false);
            }
            sortie.insert(QStringLiteral("h"), doc.HTMLString());
        } else {
            dessin.SetMotsRecherche({QStringLiteral("zz")});
            const auto a = TAlignment(o.value(QStringLiteral("a")).toInt());
            dessin.SetHTMLCellule(QString());
            dessin.DrawStdCell(r, cellule, texte, {}, a, {}, clNone, TBrushStyle::bsSolid,
                               TVerticalAlignment::taAlignTop, -1);
            THtmlDocument* d = dessin.DocumentHTML();
            if (d && !d->HTMLString().isEmpty())
                sortie.insert(QStringLiteral("h"), d->HTMLString());
            else
                sortie.insert(QStringLiteral("h"), QJsonValue::Null);
        }
        std::printf("%s\n", QJsonDocument(sortie).toJson(QJsonDocument::Compact).constData());
    }
    return 0;
}
