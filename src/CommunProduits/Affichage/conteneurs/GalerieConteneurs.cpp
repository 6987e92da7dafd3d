/*
 * Draws a page of nine sample cells, three rows of three, showing frames and panels in various
 * settings. PageConteneurs builds each widget as a local, sets it up and hands it to Case, which
 * shows it off screen, renders it to an image and copies that image to the canvas under a title.
 * Since the page keeps only the picture, the widget can be destroyed as soon as Case returns.
 */
#include "CommunProduits/Affichage/conteneurs/GalerieConteneurs.h"

#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/FlowPanel.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QCoreApplication>
#include <QImage>
#include <vector>

namespace {

// The size of the rendered widget; the title and the gaps come on top, in Case.
constexpr int32_t LargeurCase = 300;
constexpr int32_t HauteurCase = 130;

// Leaves its font and transparent background mode set on the canvas.
void Titre(TCanvas& C, int32_t AX, int32_t AY, const QString& ATexte)
{
    InitPoliceGras(&C.Font, CouleurTexte(true));
    C.SetBkMode(TBkMode::TRANSPARENT);
    C.TextOut(AX, AY, ATexte);
}

// The widget rendered in a cell of the page, under its title, with a thin frame around it.
void Case(TCanvas& C, int32_t ALigne, int32_t AColonne, const QString& ATitre, QWidget& AWidget)
{
    // One cell is 316 pixels from the next across and 164 down: row 1, column 2 starts at x = 10 +
    // 2 * 316 = 642 and y = 10 + 164 = 174. Of the 34 extra pixels in height, 20 hold the title
    // and 14 separate the rows.
    const int32_t x = 10 + AColonne * (LargeurCase + 16), y = 10 + ALigne * (HauteurCase + 34);
    Titre(C, x, y, ATitre);
    AWidget.resize(LargeurCase, HauteurCase);
    // Shown (off screen) so that it gets its size and show events like a screen.
    AWidget.setAttribute(Qt::WA_DontShowOnScreen);
    AWidget.show();
    // Delivers what the show has posted, such as layout requests, without going back to the event
    // loop.
    QCoreApplication::sendPostedEvents();
    QImage image(LargeurCase, HauteurCase, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; cleared to transparent, it lets the page show wherever
    // the widget paints nothing.
    image.fill(Qt::transparent);
    AWidget.render(&image);
    C.Draw(x, y + 20, TGraphic(image));
    C.Brush.Style = TBrushStyle::bsSolid;
    C.Brush.Color = CouleurBordure();
    // One pixel larger on each side, so the border surrounds the picture without covering it.
    C.FrameRect(Bounds(x - 1, y + 19, LargeurCase + 2, HauteurCase + 2));
}

void CadreLegende(TCanvas& C, int32_t ALigne, int32_t AColonne, const QString& ATitre, const QString& ALegende,
                  TAlignment AH, TVerticalAlignment AV, TypePCaptionFormat AFormat)
{
    TVWFrame cadre;
    cadre.SetShowCaption(ALegende);
    cadre.SetShowCaptionHAlign(AH);
    cadre.SetShowCaptionVAlign(AV);
    cadre.SetShowCaptionFormat(AFormat);
    Case(C, ALigne, AColonne, ATitre, cadre);
}

} // namespace

void PageConteneurs(TCanvas& C)
{
    using H = TAlignment;
    using V = TVerticalAlignment;
    using F = TypePCaptionFormat;
    CadreLegende(C, 0, 0, QStringLiteral("Cadre : légende par défaut"), QStringLiteral("Aucun serveur sélectionné"),
                 H::taCenter, V::taVerticalCenter, F::pcfDefault);
    CadreLegende(C, 0, 1, QStringLiteral("Cadre : information principale"),
                 QStringLiteral("Sélectionnez une base dans la liste"), H::taCenter, V::taVerticalCenter,
                 F::pcfMainInformation);
    CadreLegende(C, 0, 2, QStringLiteral("Cadre : en haut à gauche"), QStringLiteral("Paramètres du serveur"),
                 H::taLeftJustify, V::taAlignTop, F::pcfDefault);

    {
        TVWFrame cadre;
        // The cell is 130 high, below the range of 400, so the vertical bar appears; a range of 0
        // in width never calls for the horizontal one.
        cadre.SetRange({0, 400});
        cadre.SetShowCaption(QStringLiteral("Plus petit que sa hauteur utile"));
        Case(C, 1, 0, QStringLiteral("Cadre avec barre de défilement"), cadre);
    }
    {
        // Declared before the frame, which receives its address, so that it is destroyed after the
        // frame.
        TVWSkinData skin;
        // Index 3 needs at least four colour sets in the list.
        skin.AffecterJeuCouleurs(JeuxCouleursDisponibles()[3]);
        TVWSkinFrame cadre;
        cadre.SetShowCaption(QStringLiteral("Les pastilles prennent la couleur du cadre"));
        cadre.SetShowCaptionVAlign(V::taAlignBottom);
        auto* flux = new TVWFlowPanel(cadre.Contenu());
        flux->setGeometry(6, 6, LargeurCase - 12, 80);
        std::vector<TVWSkinPanel*> jours;
        // The flow panel is 288 wide and a day 86, so at most three fit on a line and the six days
        // show the wrapping.
        for (const char* m : {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"}) {
            auto* jour = new TVWSkinPanel(flux);
            jour->resize(86, 24);
            jour->SetCaption(QString::fromUtf8(m));
            jour->SetShowCaption(true);
            jours.push_back(jour);
        }
        // Run once the six panels exist at their final size.
        flux->Realigner();
        // The cells show the colour set that reached them through the frame and the flow panel.
        cadre.SetVWSkinData(&skin);
        // A panel that no skin data reached keeps its own colour, which makes a break in the
        // passing on visible on the page.
        for (TVWSkinPanel* jour : jours)
            if (const TVWSkinData* s = jour->GetVWSkinData())
                jour->SetColor(EstModeSombre() ? s->JeuCouleurs.CouleurFoncee : s->JeuCouleurs.CouleurClaire);
        Case(C, 1, 1, QStringLiteral("Cadre habillé et panneau de flux"), cadre);
    }
    {
        TVWFrame fond;
        auto* p = new TVWSkinPanel(fond.Contenu());
        // No colour is set on this panel, so it has to show the frame's.
        p->setGeometry(20, 20, LargeurCase - 40, HauteurCase - 40);
        p->SetCaption(QStringLiteral("Sur le fond du cadre"));
        p->SetShowCaption(true);
        p->SetAlignment(TAlignment::taLeftJustify);
        p->SetVerticalAlignment(TVerticalAlignment::taAlignTop);
        // Created later, so it is stacked above the first panel, which it overlaps. Its caption is
        // set but never switched on, and the text must not appear.
        auto* sansLegende = new TVWSkinPanel(fond.Contenu());
        sansLegende->setGeometry(150, 60, 120, 50);
        sansLegende->SetColor(CouleurFondPanneau());
        sansLegende->SetCaption(QStringLiteral("Non affichée"));
        Case(C, 1, 2, QStringLiteral("Panneaux : couleur du parent, sans légende"), fond);
    }
    {
        TVWSkinPanel p;
        p.SetColor(CouleurFondPanneau());
        p.SetCaption(QStringLiteral("Aucune salle pour ce créneau"));
        p.SetShowCaption(true);
        Case(C, 2, 0, QStringLiteral("Panneau : légende centrée"), p);
    }
    {
        TVWSkinPanel p;
        p.SetColor(CouleurFondPanneau());
        p.SetCaption(QStringLiteral("Légende en bas à droite"));
        p.SetCaptionFormat(F::pcfMainInformation);
        p.SetAlignment(H::taRightJustify);
        p.SetVerticalAlignment(V::taAlignBottom);
        p.SetShowCaption(true);
        Case(C, 2, 1, QStringLiteral("Panneau : information principale"), p);
    }
    {
        TVWSkinPanel p;
        p.SetColor(EstModeSombre() ? HtmlColor(0x2C3E50) : HtmlColor(0xFDEBD0));
        // Starts from the panel's own font, so whatever is not changed below keeps its value.
        TFont police = p.Font();
        police.Name = QStringLiteral("Courier New");
        police.SetSize(13);
        police.Style = {TFontStyle::fsItalic};
        // Follows the display mode, like the background chosen above, to keep the text readable on
        // it.
        police.Color = CouleurTexte(true);
        p.SetFont(police);
        p.SetCaption(QStringLiteral("Police du panneau"));
        p.SetAlignment(H::taLeftJustify);
        p.SetShowCaption(true);
        Case(C, 2, 2, QStringLiteral("Panneau : couleur et police propres"), p);
    }
}
