/*
 * Draws one page of samples: hints in a column at x = 10, captions in a second column at x = 500.
 * The hints go through the real window class, which measures and draws its own bitmap, and are
 * then rendered into an image without being shown on the screen. Measuring needs an active window,
 * so the page opens a small form first and keeps it until the end. Each column keeps its own
 * running y.
 */
#include "CommunProduits/Affichage/bulles/GalerieBulles.h"

#include "CommunProduits/Affichage/bulles/AfficherLibelle.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

void Titre(TCanvas& C, int32_t AX, int32_t AY, const QString& ATexte)
{
    InitPoliceGras(&C.Font, CouleurTexte(true));
    C.SetBkMode(TBkMode::TRANSPARENT);
    C.TextOut(AX, AY, ATexte);
}

// The hint as its window shows it, drawn at the point; returns its height.
int32_t Bulle(TCanvas& C, int32_t AX, int32_t AY, TVWHintCommun& ABulle, int32_t ALargeurMax, const QString& ATexte)
{
    // This call comes first because it also draws the bitmap that the render below paints. An
    // empty rectangle, as when no form is active, draws nothing and adds no height to the page.
    const TRect r = ABulle.CalcHintRect(ALargeurMax, ATexte);
    if (r.Width() <= 0 || r.Height() <= 0) return 0;
    // With the window at exactly the measured size, the paint handler puts the bitmap at (0, 0)
    // instead of centring it.
    ABulle.resize(r.Width(), r.Height());
    QImage image(r.Width(), r.Height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    ABulle.render(&image);
    C.Draw(AX, AY, TGraphic(image));
    return r.Height();
}

} // namespace

void PageBulles(TCanvas& C)
{
    // The hints are measured for the active form's screen.
    QWidget fiche;
    fiche.resize(10, 10);
    fiche.show();
    fiche.activateWindow();
    QElapsedTimer attente;
    attente.start();
    // Activation arrives through the event loop, so events are pumped until it happens. The 2
    // second limit keeps the page from hanging where the platform never activates the form.
    while (QApplication::activeWindow() != &fiche && attente.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    TVWHintCommun bulle;
    int32_t y = 10;
    Titre(C, 10, y, QStringLiteral("Bulle de texte courte"));
    // The hint sits 20 below its title, and 16 separate it from the next title: a hint 20 high
    // moves y from 10 to 66.
    y += 20 + Bulle(C, 10, y + 20, bulle, 2000, QStringLiteral("Salle 12 — 30 places")) + 16;
    Titre(C, 10, y, QStringLiteral("Texte long, coupé à 450 pixels"));
    // The 2000 allowed here does not widen the hint: plain text wraps at the smaller of this value
    // and the scaled 450.
    y += 20 + Bulle(C, 10, y + 20, bulle, 2000,
                    QStringLiteral("Le serveur de données n'a pas répondu dans le délai prévu : vérifiez que le "
                                   "service est démarré sur la machine distante, que le pare-feu laisse passer le "
                                   "port 21200 et que l'adresse saisie est la bonne, puis relancez la connexion.")) + 16;
    Titre(C, 10, y, QStringLiteral("Bulle HTML"));
    // For HTML the width comes from the marker, here 300; the 450 passed as the maximum is read
    // for plain text only.
    y += 20 + Bulle(C, 10, y + 20, bulle, 450,
                    MarquerChaineHTML(QStringLiteral("<b>Dupont Marie</b> — professeure principale<br>"
                                                     "<i>Mathématiques</i>, 18 h par semaine<br>"
                                                     "<font color=\"#C0392B\">Indisponible le mercredi</font>"),
                                      300)) + 16;
    Titre(C, 10, y, QStringLiteral("Bulle HTML avec liste, largeur 220"));
    y += 20 + Bulle(C, 10, y + 20, bulle, 450,
                    MarquerChaineHTML(QStringLiteral("<p>Cours en conflit :</p><ul><li>Lundi 8 h, salle 12</li>"
                                                     "<li>Mardi 10 h, <u>gymnase</u></li></ul>"),
                                      220)) + 16;
    TInfoTipWindow tip(&fiche);
    Titre(C, 10, y, QStringLiteral("Astuce d'une saisie (250 pixels)"));
    Bulle(C, 10, y + 20, tip, 250, QStringLiteral("Saisissez un nombre entier entre 1 et 999 ; la valeur 0 "
                                                  "laisse le champ vide."));

    // Captions in each format and alignment.
    const int32_t x0 = 500;
    Titre(C, x0, 10, QStringLiteral("Libellés dessinés"));
    struct Cas { const char* texte; TAlignment h; TVerticalAlignment v; TypePCaptionFormat f; };
    const Cas cas[] = {
        {"Par défaut, centré", TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, TypePCaptionFormat::pcfDefault},
        {"Information principale", TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
         TypePCaptionFormat::pcfMainInformation},
        {"En haut à gauche", TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, TypePCaptionFormat::pcfDefault},
        {"En bas à droite", TAlignment::taRightJustify, TVerticalAlignment::taAlignBottom, TypePCaptionFormat::pcfDefault},
        {"Police personnalisée (Courier New 12 italique)", TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
         TypePCaptionFormat::pcfCustomized},
        {"Un libellé trop long pour sa zone passe à la ligne entre les mots", TAlignment::taCenter,
         TVerticalAlignment::taVerticalCenter, TypePCaptionFormat::pcfDefault},
    };
    int32_t yl = 34;
    for (const Cas& c : cas) {
        const TRect zone = Bounds(x0, yl, 260, 56);
        // The font is set again for each caption because the default and main-information formats
        // replace it on the canvas. Without this the customized sample would show the font left by
        // the caption before it.
        C.Font.Name = QStringLiteral("Courier New");
        C.Font.SetSize(12);
        C.Font.Style = {TFontStyle::fsItalic};
        C.Font.Color = CouleurTexte(true);
        const TRect r = AfficherLibelle(C, CouleurFondPanneau(), zone, QString::fromUtf8(c.texte), c.h, c.v, c.f);
        // The caption routine leaves the brush clear, so it is made solid again before the frames.
        C.Brush.Style = TBrushStyle::bsSolid;
        C.Brush.Color = CouleurBordure();
        C.FrameRect(zone);
        C.Brush.Color = CouleurBleue(false);
        C.FrameRect(r);   // where the routine says it drew
        // Zones are 56 high with a gap of 10, so their tops run 34, 100, 166, and so on to 364.
        yl += 66;
    }
    fiche.hide();
}
