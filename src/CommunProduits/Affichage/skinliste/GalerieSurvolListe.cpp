/*
 * Draws nine small lists, each caught in a state that normally needs a mouse or a keyboard. Liste
 * builds the panel, runs an optional preparation, paints it once, applies the state through a
 * callback and paints it again. The callbacks call the grid's own mouse, key and editing methods
 * directly, mostly at a point worked out by Centre or from the group's layout. Windows open over
 * the panel are copied in by hand. Each list has its own panel and source, so states do not mix.
 */
#include "CommunProduits/Affichage/skinliste/GalerieSurvolListe.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <functional>

using namespace EssaiColonnes;

namespace {

// The names are in alphabetical order, which agrees with the sort on "Nom" that Liste sets. The
// typed searches depend on them too: "mar" starts Martin alone, and "lu" is found in none.
const char* const Noms[] = {"Bernard", "Dupont", "Durand", "Leroy", "Martin", "Moreau", "Petit", "Simon"};

// Articles 1 and 5 head groups (article 1 with a button), the others are rows.
class TSourceGalerie : public TInterfaceurEssai
{
    VW_CLASS(TSourceGalerie, TInterfaceurEssai)
public:
    using TInterfaceurEssai::TInterfaceurEssai;
    // These numbers must match the FCumuls entries filled in Liste. The answer is the same for the
    // lists without groups, where FArbre is not set here.
    bool AFilsDeNumero(uint32_t ANumero) override { return ANumero == 1 || ANumero == 5; }
};

TColonneEssai* Colonne(const QString& ANom, int32_t AGenre)
{
    auto* c = new TColonneEssai(ANom, 110, QString());
    c->Autorisee = true;
    c->TitreCourt = c->TitreLong = ANom;
    // Article 3 gives "Durand" in the first column and 3 * 7 % 40 + 1 = 22 in the two others.
    c->FInfos = [AGenre](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        const QString texte = AGenre == 0 ? QString::fromLatin1(Noms[(ANumero - 1) % 8])
                                          : QString::number(ANumero * 7 % 40 + 1);
        AInfos = TypeInfosCell::CreateStd(texte, AGenre == 0 ? TAlignment::taLeftJustify : TAlignment::taRightJustify,
                                          QString());
        return true;
    };
    return c;
}

// One list of eight rows, the state AEtat puts it in, rendered with what it draws over its picture.
void Liste(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATitre, bool AGroupes,
           const std::function<void(TVWSkinListe&, TVelloriaListe&)>& AEtat,
           const std::function<void(TVWSkinListe&)>& APreparer = {})
{
    TitreGalerie(ACanvas, AX, AY, ATitre);
    TVWSkinListe p;
    p.BeginUpdate();
    p.AjouterColonne(Colonne(QStringLiteral("Nom"), 0));
    p.AjouterColonne(Colonne(QStringLiteral("Coef."), 1));
    p.AjouterColonne(Colonne(QStringLiteral("Salle"), 1));
    p.SetFixedCols(0);
    auto* source = NewObject<TSourceGalerie>(8);
    RefPtr<IInterfaceurListe> garde;
    // The reference lasts until Liste returns, beyond the last painting, while source stays a
    // plain pointer used to fill in the groups.
    garde = source;
    if (AGroupes) {
        // The groups are keyed by article number and are described before the panel receives the
        // source, so its first reading already finds them. The plus button goes to article 1
        // alone.
        source->FArbre = true;
        source->FCumuls[1] = TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigne);
        source->FCumuls[1].Texte = QStringLiteral("Groupe A");
        source->FCumuls[1].BoutonsCumul = {TypeBoutonCumul::bcPlus};
        source->FCumuls[5] = TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigne);
        source->FCumuls[5].Texte = QStringLiteral("Groupe B");
    }
    p.SetInterfaceurListe(source);
    p.AffecterNombreLignes(8, 0, 0);
    p.SetNombreTris(1);
    p.CurseurTri(1)->SetNomColonne(QStringLiteral("Nom"));
    p.EndUpdate();
    for (int32_t i = 0; i < p.GetColCount(); ++i) p.SetColWidths(i, 110);
    p.resize(380, 230);
    p.show();
    // APreparer comes before the layout and the first paint, for settings that change the columns;
    // AEtat comes after them, for what follows the mouse or the keys.
    if (APreparer) APreparer(p);
    p.AjusterDisposition();
    QImage image(p.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // A first paint, then the state: what follows the mouse is drawn over the painted picture.
    p.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    TVelloriaListe& g = *p.Liste();
    AEtat(p, g);
    // Without this second clearing, translucent pixels would be blended over those of the first
    // paint.
    image.fill(Qt::transparent);
    p.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The transient message is a window of its own over the panel.
    QPainter peintre(&image);
    // Rendering a widget leaves out the children that are windows, so the visible ones are painted
    // separately. The difference between the two global origins gives their place in the picture,
    // and what goes beyond the panel is cut off.
    for (QWidget* w : p.findChildren<QWidget*>())
        if (w->isWindow() && w->isVisible()) {
            QImage fenetre(w->size(), QImage::Format_ARGB32);
            fenetre.fill(Qt::transparent);
            w->render(&fenetre);
            peintre.drawImage(w->mapToGlobal(QPoint(0, 0)) - p.mapToGlobal(QPoint(0, 0)), fenetre);
        }
    // The painter must let go of the image before it is handed to the canvas.
    peintre.end();
    g.FermerMessageTransitoire();
    ACanvas.Draw(AX, AY + 22, TGraphic(image));
}

QPoint Centre(TVelloriaListe& G, int32_t ACol, int32_t ARow)
{
    // Row 0 is the title row, so the eight data rows start at 1.
    const TRect r = G.CellRect(ACol, ARow);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// No button and no modifier are passed, so the grid sees a plain move and not a drag.
void Survoler(TVelloriaListe& G, QPoint APoint) { G.MouseMove({}, {}, APoint.x(), APoint.y()); }

} // namespace

void PageSurvolListe(TCanvas& ACanvas)
{
    Liste(ACanvas, 8, 8, QStringLiteral("Ligne survolée"), false,
          [](TVWSkinListe&, TVelloriaListe& G) { Survoler(G, Centre(G, 1, 3)); });
    Liste(ACanvas, 400, 8, QStringLiteral("Colonne survolée"), false, [](TVWSkinListe& P, TVelloriaListe& G) {
        // The handler must be set before the move, since the hover is what it has to influence.
        P.OnSelectKind = [](QObject*, int32_t, int32_t, TypeCellSelectKind& AGenre) { AGenre = TypeCellSelectKind::ctkCol; };
        Survoler(G, Centre(G, 1, 3));
    });
    Liste(
        ACanvas, 792, 8, QStringLiteral("Cellule survolée"), false,
        [](TVWSkinListe& P, TVelloriaListe& G) {
            P.OnSelectKind = [](QObject*, int32_t, int32_t, TypeCellSelectKind& AGenre) {
                AGenre = TypeCellSelectKind::ctkCell;
            };
            Survoler(G, Centre(G, 2, 3));
        },
        [](TVWSkinListe& P) { P.SetFixedCols(1); });
    // The preparation above fixes the first column before the layout; the next lists work on row
    // 1, which holds the header of "Groupe A".
    Liste(ACanvas, 8, 270, QStringLiteral("Flèche de groupe active"), true, [](TVWSkinListe&, TVelloriaListe& G) {
        TypeInfoCumul info;
        G.GetInfoCumulLigne(1, info);
        // The arrow lies between the level's offset and the indent of the group, so the middle of
        // the two is aimed at: 4 and 20 would give x = 12.
        const int32_t x = (G.DecalageNiveau(info, true) + G.GetIndentCumul(info)) / 2;
        Survoler(G, QPoint(x, Centre(G, 0, 1).y()));
    });
    Liste(ACanvas, 400, 270, QStringLiteral("Bouton de groupe actif"), true, [](TVWSkinListe&, TVelloriaListe& G) {
        TypeInfoCumul info;
        G.GetInfoCumulLigne(1, info);
        // Index 0 is the plus button, the single one of this group; half a button's width moves
        // the point from its left edge to its centre.
        const int32_t x = G.XBoutonCumul(info, 0) + G.LargeurBoutonCumul() / 2;
        Survoler(G, QPoint(x, Centre(G, 0, 1).y()));
    });
    Liste(ACanvas, 792, 270, QStringLiteral("Aperçu du tri sur un titre"), false,
          [](TVWSkinListe&, TVelloriaListe& G) { Survoler(G, Centre(G, 1, 0)); });
    Liste(ACanvas, 8, 532, QStringLiteral("Recherche par frappe : cadre et badge"), false,
          [](TVWSkinListe&, TVelloriaListe& G) {
              // The letters go in one by one, as typed, each through a variable of its own because
              // c is const. After "m" both Martin and Moreau fit, and "ma" leaves Martin.
              for (const QChar c : QStringLiteral("mar")) {
                  QChar k = c;
                  G.KeyPress(k);
              }
          });
    Liste(ACanvas, 400, 532, QStringLiteral("Recherche approchée"), false, [](TVWSkinListe&, TVelloriaListe& G) {
        for (const QChar c : QStringLiteral("lu")) {
            QChar k = c;
            G.KeyPress(k);
        }
    });
    Liste(ACanvas, 792, 532, QStringLiteral("Cadre d'édition et message transitoire"), false,
          [](TVWSkinListe&, TVelloriaListe& G) {
              // as the edit loops and the editor open it
              G.DebuterEditionEnPlace({1, 2});
              G.RectTexteSousPoint(G.CellRect(1, 2));
              G.InvaliderListe();
              // The repaint is done at once, so the edit frame is already in the grid when the
              // message opens over it. Liste then paints the panel again and adds the message
              // window.
              G.RepeindreSynchrone();
              G.AfficherMessageTransitoire(QStringLiteral("3 lignes copiées"));
          });
}
