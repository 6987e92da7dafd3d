/*
 * Draws six small lists, each with the hint that appears at a chosen mouse point. The page
 * supplies two callbacks per list: one prepares the source and columns before the list takes them,
 * the other runs once the list is laid out and painted, and returns the hint with its mouse
 * position. One hint window is reused for the six, resized to each text. Objects the callbacks
 * share, such as the HTML link, are held by the page function so that they outlive the list that
 * refers to them.
 */
#include "CommunProduits/Affichage/skinliste/GalerieBullesListe.h"

#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <functional>

using namespace EssaiColonnes;

namespace {

const char* const Noms[] = {"Bernard Marie-Hélène de la Tour", "Dupont", "Durand", "Leroy", "Martin", "Moreau"};

class TSourceGalerieBulles : public TInterfaceurEssai
{
    VW_CLASS(TSourceGalerieBulles, TInterfaceurEssai)
public:
    using TInterfaceurEssai::TInterfaceurEssai;
    // Item 1 alone has children, which suits the group example, where the total line belongs to
    // item 1.
    bool AFilsDeNumero(uint32_t ANumero) override { return ANumero == 1; }
};

// A list of six rows; APreparer sets it up, AHint gives the hint and where the mouse is.
// The list is drawn, then the hint as its window shows it, at the mouse.
void ListeAvecBulle(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATitre, TVWHintCommun& ABulle,
                    const std::function<void(TVWSkinListe&, TSourceGalerieBulles&, QList<TColonneEssai*>&)>& APreparer,
                    const std::function<QString(TVWSkinListe&, QPoint&)>& AHint)
{
    TitreGalerie(ACanvas, AX, AY, ATitre);
    TVWSkinListe p;
    p.BeginUpdate();
    QList<TColonneEssai*> colonnes;
    for (int32_t i = 0; i < 3; ++i) {
        auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 110, QString());
        c->Autorisee = true;
        c->TitreCourt = c->TitreLong = i == 0 ? QStringLiteral("Nom") : i == 1 ? QStringLiteral("Classe") : QStringLiteral("Salle");
        // i is captured by value because the function is called long after the loop has ended.
        // Item numbers start at 1: item 1 takes the first name, too long for 110 pixels, and the
        // class texts run 4e, 5e, 3e, then repeat.
        c->FInfos = [i](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
            const QString texte = i == 0 ? QString::fromUtf8(Noms[(ANumero - 1) % 6]) : QStringLiteral("%1e B").arg(3 + ANumero % 3);
            AInfos = TypeInfosCell::CreateStd(texte, TAlignment::taLeftJustify, QString());
            return true;
        };
        p.AjouterColonne(c);
        colonnes.append(c);
    }
    p.SetFixedCols(0);
    auto* source = NewObject<TSourceGalerieBulles>(6);
    // Takes a reference at once, so the source stays alive through APreparer, before the list
    // receives it. The plain pointer is kept because APreparer needs the derived type.
    const RefPtr<IInterfaceurListe> garde(source);
    // Runs inside the update and before the source is attached, so the list first reads its cells
    // with the changes already made.
    APreparer(p, *source, colonnes);
    p.SetInterfaceurListe(source);
    p.AffecterNombreLignes(6, 0, 0);
    p.EndUpdate();
    p.resize(360, 170);
    p.show();
    // The layout has to be done before the rendering and before AHint, which reads cell
    // rectangles.
    p.AjusterDisposition();
    QImage image(p.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    p.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPoint souris;
    const QString hint = AHint(p, souris);
    ACanvas.Draw(AX, AY + 22, TGraphic(image));
    // This call is also what gives the hint window its text, so it must come before the render. An
    // empty hint or rectangle leaves the list drawn alone.
    const TRect r = ABulle.CalcHintRect(TVWHintCommun::LargeurMaxDefaut, hint);
    if (hint.isEmpty() || r.Width() <= 0 || r.Height() <= 0) return;
    ABulle.resize(r.Width(), r.Height());
    QImage bulle(r.Width(), r.Height(), QImage::Format_ARGB32);
    bulle.fill(Qt::transparent);
    ABulle.render(&bulle);
    // The mouse point is relative to the grid, while the picture covers the whole panel. For a
    // list at 8, 8 and a mouse at 55, 40 in the panel, the hint is drawn at 71, 86: 22 for the
    // title, then 8 right and 16 down from the mouse.
    const QPoint dansPanneau = p.Liste()->mapTo(&p, souris);
    ACanvas.Draw(AX + dansPanneau.x() + 8, AY + 22 + dansPanneau.y() + 16, TGraphic(bulle));
}

// The result is in the grid's coordinates, as HintEnPoint expects. Row 0 is the title, so row 1 is
// the first item.
QPoint CentreCellule(TVelloriaListe& G, int32_t ACol, int32_t ARow)
{
    const TRect r = G.CellRect(ACol, ARow);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

QString HintEn(TVWSkinListe& P, QPoint APoint)
{
    int32_t delai = 0;
    // The call also fills in a delay, which a still picture has no use for.
    return P.Liste()->HintEnPoint({APoint.x(), APoint.y()}, delai);
}

}   // namespace

void PageBullesListe(TCanvas& ACanvas)
{
    // The hints are measured for the active form's screen.
    QWidget fiche;
    fiche.resize(10, 10);
    fiche.show();
    fiche.activateWindow();
    QElapsedTimer attente;
    attente.start();
    // Activation may arrive later through the event queue, so events are handled until the form is
    // active. After two seconds the page goes on without it, so a platform that refuses activation
    // cannot hang it.
    while (QApplication::activeWindow() != &fiche && attente.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    TVWHintCommun bulle;
    const auto rien = [](TVWSkinListe&, TSourceGalerieBulles&, QList<TColonneEssai*>&) {};

    ListeAvecBulle(ACanvas, 8, 8, QStringLiteral("Cellule coupée"), bulle, rien, [](TVWSkinListe& P, QPoint& ASouris) {
        ASouris = CentreCellule(*P.Liste(), 0, 1);
        return HintEn(P, ASouris);
    });

    // The cell information keeps a pointer to this document, so it is declared outside the call
    // that builds and destroys the list.
    THtmlDocument lien;
    lien.SetHTMLString(QStringLiteral("Voir <a href=\"https://exemple.fr/emploi-du-temps\" title=\"Emploi du temps\">l'emploi du temps</a>"));
    ListeAvecBulle(
        ACanvas, 560, 8, QStringLiteral("Lien et sa phrase"), bulle,
        [&](TVWSkinListe&, TSourceGalerieBulles&, QList<TColonneEssai*>& AColonnes) {
            AColonnes[1]->FInfos = [&](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
                AInfos = TypeInfosCell::CreateHtmlCache(&lien);
                return true;
            };
        },
        [&](TVWSkinListe& P, QPoint& ASouris) {
            P.SetColWidths(1, 220);
            // The rectangles read below come from painting, so the grid is painted again after the
            // width change.
            P.Liste()->PeindreGrille();
            // The link's text is what the mouse is over.
            for (THtmlContent* n : lien.FlatChildNodes())
                if (n->Parent() && n->Parent()->TypeToString() == QStringLiteral("a") && !n->Rects().empty()) {
                    const TRect r = n->Rects().front();
                    // Four pixels in from the left edge and halfway down keeps the point inside
                    // the text. A link wrapped over several lines has several rectangles, and the
                    // first one is used. If none is found, the point stays at 0, 0.
                    ASouris = {r.Left + 4, (r.Top + r.Bottom) / 2};
                    break;
                }
            return HintEn(P, ASouris);
        });

    // Set by the first callback, then read by the cell function and the second callback, which
    // both run later during the same call.
    TDrawCheckbox* coche = nullptr;
    ListeAvecBulle(
        ACanvas, 8, 230, QStringLiteral("Contrôle dessiné"), bulle,
        [&](TVWSkinListe& P, TSourceGalerieBulles&, QList<TColonneEssai*>& AColonnes) {
            coche = P.Liste()->CreerCheckbox(QStringLiteral("present"), QStringLiteral("Présent"),
                                             QStringLiteral("Présent au cours de 8 h"), {}, TypeDrawCtrlKind::dckInnerCells);
            AColonnes[2]->FInfos = [&](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
                AInfos = TypeInfosCell::CreateStd(ANumero == 2 ? QString() : QStringLiteral("%1e B").arg(3 + ANumero % 3),
                                                  TAlignment::taLeftJustify, QString());
                // Item 2 has an empty text and goes on to show the check box in its place; the
                // other items stop here with their class.
                if (ANumero != 2) return true;
                AInfos.FDrawCell = TypeDrawCell::dwDrawCtrl;
                TElementInfo e;
                e.FKind = TElementInfoKind::pkDrawCtrl;
                e.FDrawCtrl = coche;
                e.FVAlign = TVerticalAlignment::taVerticalCenter;
                AInfos.SetSingleElementInfo(e);
                return true;
            };
        },
        [&](TVWSkinListe& P, QPoint& ASouris) {
            // The check box gets its rectangle when its cell is painted, so the painting comes
            // before GetRect.
            P.Liste()->PeindreGrille();
            const TRect r = coche->GetRect();
            ASouris = {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
            return HintEn(P, ASouris);
        });

    ListeAvecBulle(
        ACanvas, 560, 230, QStringLiteral("Bouton de groupe"), bulle,
        [](TVWSkinListe& P, TSourceGalerieBulles& ASource, QList<TColonneEssai*>&) {
            ASource.FArbre = true;
            // The key 1 is the item the total belongs to, repeated in NumeroArticle.
            ASource.FCumuls[1] = TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigne);
            ASource.FCumuls[1].Texte = QStringLiteral("Groupe 3e B");
            ASource.FCumuls[1].NumeroArticle = 1;
            ASource.FCumuls[1].BoutonsCumul = {TypeBoutonCumul::bcPlus};
            P.Liste()->OnBoutonCumulHint = [](uint32_t, TypeBoutonCumul) { return QStringLiteral("Ajouter un élève au groupe"); };
        },
        [](TVWSkinListe& P, QPoint& ASouris) {
            TVelloriaListe& g = *P.Liste();
            TypeInfoCumul info;
            // The button's place is worked out from the total as the grid returns it for row 1.
            // Index 0 is the first button, and half a button's width added to its left edge gives
            // the middle.
            g.GetInfoCumulLigne(1, info);
            ASouris = {g.XBoutonCumul(info, 0) + g.LargeurBoutonCumul() / 2, CentreCellule(g, 0, 1).y()};
            return HintEn(P, ASouris);
        });

    ListeAvecBulle(ACanvas, 8, 452, QStringLiteral("Espion : procédures de peinture"), bulle, rien,
                   [](TVWSkinListe& P, QPoint& ASouris) {
                       ASouris = CentreCellule(*P.Liste(), 1, 2);
                       // The switch is shared by the whole class, so it is on just for this one
                       // request; left on, it would also change the hint of the next list.
                       TDessinCellules::SetEspionStructure(true);
                       const QString h = HintEn(P, ASouris);
                       TDessinCellules::SetEspionStructure(false);
                       // The spy's list alone: the developers' table has its own block.
                       const qsizetype fin = h.indexOf(QStringLiteral("</ol>"));
                       // The closing tag has five characters, kept so that the list stays well
                       // formed: found at 200, it leaves 205 characters. When it is not found, the
                       // index is -1 and the full text is returned.
                       return fin > 0 ? h.left(fin + 5) : h;
                   });

    ListeAvecBulle(ACanvas, 560, 452, QStringLiteral("Table de débogage d'une cellule"), bulle, rien,
                   [](TVWSkinListe& P, QPoint& ASouris) {
                       ASouris = CentreCellule(*P.Liste(), 0, 3);
                       // Asked for directly instead of through HintEnPoint, so this picture does
                       // not need the switch used just above.
                       return P.Liste()->HintDebugCellule(QString(), ASouris.x(), ASouris.y());
                   });
}
