/*
 * Draws a page of sample grids and flows onto a canvas, one cell per sample. PagePanneaux gives
 * Case a position, a title, a colour set index and a function that builds the panel. Case applies
 * the skin data to the panel alone, lays it out, renders it to an image and copies that image to
 * the page. The TPastille children colour themselves from the data that reached them, and so
 * reveal whether it did.
 */
#include "CommunProduits/Affichage/controles/GaleriePanneaux.h"

#include "CommunProduits/Affichage/controles/FlowPanel.h"
#include "CommunProduits/Affichage/controles/GridPanel.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"

#include <QImage>
#include <QPainter>
#include <functional>

namespace {

constexpr int32_t LargeurCase = 330;
constexpr int32_t HauteurCase = 150;

QColor VersQColor(TColor ACouleur)
{
    // The components are read from the resolved value, as a TColor need not be plain RGB.
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A cell of the samples: a skinned leaf that paints itself in the colours of the skin data it
// received, so that the page shows the propagation too.
class TPastille : public TConteneurSkinnable<QWidget>
{
    VW_CLASS(TPastille, TComposantInterfacable)
public:
    TPastille(const QString& ATexte, int32_t ALargeur, int32_t AHauteur) : FTexte(ATexte) { resize(ALargeur, AHauteur); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        TPainterCanvas c(p, Bounds(0, 0, width(), height()));
        const TVWSkinData* s = GetVWSkinData();
        // Without skin data the cell is painted in greys, so a failed propagation shows on the
        // page.
        const TJeuxCouleurs jeu = s ? s->JeuCouleurs : TJeuxCouleurs{clSilver, clGray, clBlack, clBlack, {}};
        // Dark mode swaps the roles: the dark colour fills the cell and the light one outlines it.
        c.Brush.Color = EstModeSombre() ? jeu.CouleurFoncee : jeu.CouleurClaire;
        c.Pen.Color = EstModeSombre() ? jeu.CouleurClaire : jeu.CouleurFoncee;
        c.Rectangle(c.Surface());
        InitPoliceStandard(&c.Font);
        // The text colour is worked out against the fill, so the brush has to be set before this.
        c.Font.Color = CouleurRapprocheeLisible(c.Brush.Color, EstModeSombre() ? clWhite : jeu.CouleurSombre);
        c.SetBkMode(TBkMode::TRANSPARENT);
        TRect r = c.Surface();
        DrawText(c, FTexte, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

private:
    QString FTexte;
};

// The panel on the page's panel colour, with the skin data of one colour set.
void Case(TCanvas& C, int32_t ALigne, int32_t AColonne, const QString& ATitre, int32_t AJeu,
          const std::function<TPanneauDisposition*()>& AConstruire)
{
    // Cells repeat every 342 pixels across and 180 down, starting from 8, 8: row 1, column 2 is at
    // 692, 188. The panel is drawn 20 below the title, which leaves 10 free before the next row.
    const int32_t x = 8 + AColonne * (LargeurCase + 12), y = 8 + ALigne * (HauteurCase + 30);
    TitreGalerie(C, x, y, ATitre);

    std::unique_ptr<TPanneauDisposition> panneau(AConstruire());
    QPalette palette = panneau->palette();
    palette.setColor(QPalette::Window, VersQColor(CouleurFondPanneau()));
    panneau->setPalette(palette);
    panneau->resize(LargeurCase, HauteurCase);
    TVWSkinData skin;
    skin.AffecterJeuCouleurs(JeuxCouleursDisponibles()[size_t(AJeu)]);
    panneau->SetVWSkinData(&skin);
    // The panel is never shown, so its layout is asked for explicitly before rendering.
    panneau->Realigner();

    QImage image(LargeurCase, HauteurCase, QImage::Format_ARGB32);
    // The image starts transparent, so whatever the panel does not paint lets the page show
    // through.
    image.fill(Qt::transparent);
    panneau->render(&image);
    C.Draw(x, y + 20, TGraphic(image));
}

TCellItem Pixels(double AValeur) { return {TSizeStyle::ssAbsolute, AValeur}; }
TCellItem Pourcent(double AValeur) { return {TSizeStyle::ssPercent, AValeur}; }

TVWGridPanel* Grille(bool ACadres)
{
    auto* g = new TVWGridPanel;
    g->setContentsMargins(6, 6, 6, 6);
    g->ColumnCollection() = {Pixels(80), Pourcent(60), {TSizeStyle::ssAuto, 0}, Pourcent(40)};
    g->RowCollection() = {Pixels(36), Pourcent(100), Pixels(30)};
    g->resize(LargeurCase, HauteurCase);
    // The column comes before the row in these calls: 3, 1 means the fourth column of the second
    // row.
    g->AddControl(new TPastille(QStringLiteral("Salle"), 60, 24), 0, 0);
    auto* etendue = new TPastille(QStringLiteral("Sur deux colonnes"), 10, 10);
    // The spanning cells are built at 10 × 10, too small for their text, and rely on this policy
    // rather than on their own size.
    etendue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    g->AddControl(etendue, 1, 0);
    g->SetSpan(etendue, 2, 1);
    g->AddControl(new TPastille(QStringLiteral("Auto"), 56, 24), 2, 1);
    auto* coupee = new TPastille(QStringLiteral("Deux lignes, coupée"), 10, 10);
    coupee->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    g->AddControl(coupee, 3, 1);
    // Four columns are asked for from the last one, so the sample shows a span that runs past the
    // grid's edge.
    g->SetSpan(coupee, 4, 2);
    g->AddControl(new TPastille(QStringLiteral("Prof"), 70, 40), 0, 1);
    g->AddControl(new TPastille(QStringLiteral("Lun."), 40, 20), 1, 2);
    g->SetDrawBorders(ACadres);
    return g;
}

TVWFlowPanel* Flux(TFlowStyle AStyle, bool ARetour)
{
    auto* f = new TVWFlowPanel;
    f->setContentsMargins(4, 4, 4, 4);
    const char* matieres[] = {"Mathématiques", "Français", "Histoire", "Anglais", "Physique-chimie", "Musique",
                              "Latin", "EPS", "SVT"};
    int32_t i = 0;
    for (const char* m : matieres) {
        // Decoded before it is measured, so that size() counts characters and not UTF-8 bytes.
        const QString t = QString::fromUtf8(m);
        // The width follows the text length and the heights cycle through 22, 28 and 34, so the
        // lines get uneven thicknesses. "Latin", at index 6, is 14 + 7 × 5 = 49 wide and 22 high.
        auto* p = new TPastille(t, 14 + 7 * int32_t(t.size()), 22 + 6 * (i++ % 3));
        p->setParent(f);
    }
    f->SetAutoWrap(ARetour);
    f->SetFlowStyle(AStyle);
    return f;
}

} // namespace

void PagePanneaux(TCanvas& C)
{
    // The number after each title is an index into JeuxCouleursDisponibles and must exist there,
    // as Case does not check it. Each sample uses a different one.
    Case(C, 0, 0, QStringLiteral("Grille encadrée : fixe, %, auto, étendues"), 9, [] { return Grille(true); });
    Case(C, 0, 1, QStringLiteral("Grille sans cadres"), 12, [] { return Grille(false); });
    Case(C, 0, 2, QStringLiteral("Grille : colonne de taille 0"), 4, [] {
        TVWGridPanel* g = Grille(true);
        // The column is changed directly in the collection once the grid is filled, and the
        // Realigner call in Case comes after it.
        g->ColumnCollection()[0] = Pixels(0);
        return g;
    });
    Case(C, 1, 0, QStringLiteral("Flux de gauche à droite, retour à la ligne"), 2,
         [] { return Flux(TFlowStyle::fsLeftRightTopBottom, true); });
    Case(C, 1, 1, QStringLiteral("Flux de droite à gauche, depuis le bas"), 7,
         [] { return Flux(TFlowStyle::fsRightLeftBottomTop, true); });
    Case(C, 1, 2, QStringLiteral("Flux de haut en bas"), 13, [] { return Flux(TFlowStyle::fsTopBottomLeftRight, true); });
    Case(C, 2, 0, QStringLiteral("Flux sans retour à la ligne"), 1,
         [] { return Flux(TFlowStyle::fsLeftRightTopBottom, false); });
}
