// Reads paths of HTML captions from stdin, one path a line, the captions separated by tabs, and
// writes for each the tree list's path title built from them (wide enough: nothing cut).
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream in(stdin), out(stdout);
    in.setEncoding(QStringConverter::Utf8);
    out.setEncoding(QStringConverter::Utf8);
    QString ligne;
    while (in.readLineInto(&ligne)) {
        QStringList textes;
        for (const QString& legende : ligne.split(QLatin1Char('\t'))) {
            TypeTreeNode n = TypeTreeNode::DefaultHtmlTreeNode(legende, nullptr);
            textes << TInfoColonneTreeList::TexteNoeudChemin(n);
            delete n.HtmlDocument;
        }
        out << TInfoColonneTreeList::TexteChemin(textes, [](const QString&) { return 0; }, 1) << '\n';
    }
    return 0;
}
