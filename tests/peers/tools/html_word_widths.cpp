// Lays out French sentences with the HTML engine (Arial, drawn with Liberation Sans, at several
// sizes) and prints each placed word with the pixel size of its font and its measured width:
//   <pixels> <width> <word>
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QGuiApplication>
#include <cstdio>

// Lays out each sentence at each size on a recording canvas, then walks the nodes and pairs each
// piece of text with the rectangle the layout gave it.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const char* const phrases[] = {
        "Le conseil de classe du deuxième trimestre aura lieu jeudi à dix-sept heures, salle B104.",
        "Mathématiques, physique-chimie et sciences de la vie : emploi du temps modifié !",
        "Réunion parents-professeurs (élèves de seconde) ; inscriptions avant le 12 décembre.",
        "Wagon Ambiance Quartz Vélo jury affiché, «guillemets» et apostrophe l'équipe.",
    };
    for (const int32_t points : {8, 10, 12, 16}) {
        for (const char* phrase : phrases) {
            THtmlDocument d;
            d.SetHTMLString(QString::fromUtf8(phrase));
            d.SetDefaultFont(QStringLiteral("Arial"), points, {});
            d.SetPPICanvas(96);
            // Wide enough that no sentence has to wrap, even at 16 points.
            TRecordingCanvas c({0, 0, 5000, 5000});
            THtmlDocument::TypeDrawErrors erreurs;
            d.Draw(c, {0, 0, 5000, 5000}, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
            // Points to pixels at 96 per inch, rounded to nearest in integers: 10 points give
            // (1920 + 72) / 144 = 13, for 13.33 exactly.
            const int32_t pixels = (points * 96 * 2 + 72) / (72 * 2);
            for (const THtmlContent* n : d.FlatChildNodes()) {
                // The cast relies on the sentences being plain text without tags.
                const auto* i = static_cast<const THtmlInLine*>(n);
                std::size_t k = 0;
                for (const auto& [morceau, fin] : DetailHtmlLignesTexte::Decouper(i->ClearText())) {
                    const QString mot = morceau.trimmed();
                    if (k >= n->Rects().size()) break;
                    // Advances for blank pieces too, before the test below; otherwise later words
                    // would get the rectangle of an earlier piece. The width is that of the whole
                    // piece, although the word is printed trimmed.
                    const TRect r = n->Rects()[k++];
                    if (!mot.isEmpty()) std::printf("%d %d %s\n", pixels, r.Right - r.Left, mot.toUtf8().constData());
                }
            }
        }
    }
    return 0;
}
