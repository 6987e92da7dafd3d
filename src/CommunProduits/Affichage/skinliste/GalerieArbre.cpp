/*
 * Draws the tree list's gallery page as two sample trees side by side on the canvas. Each tree is
 * built in its own block, filled between BeginUpdate and EndUpdate, then expanded and selected,
 * and rendered to an image that is drawn under its title. The first needs no visible window. The
 * second is shown and photographed from a timer while its in-place editor is open, so its drawing
 * depends on events being handled during the edit call.
 */
#include "CommunProduits/Affichage/skinliste/GalerieArbre.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace {

// AX and AY are the corner of the title; the picture goes 22 pixels lower to leave room for it.
// The widget keeps the palette set here after the call.
void Peindre(TCanvas& ACanvas, QWidget& W, int32_t AX, int32_t AY)
{
    QPalette palette = W.palette();
    const TColor fond = ColorToRGB(CouleurGrise()), texte = ColorToRGB(CouleurTexte(true));
    // The three groups get the same colours so that the picture does not depend on whether the
    // widget is active, inactive or disabled when it is rendered.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Window, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::WindowText, QColor(GetRValue(texte), GetGValue(texte), GetBValue(texte)));
    }
    W.setPalette(palette);
    QImage image(W.size(), QImage::Format_ARGB32);
    // A fresh QImage holds undefined pixels, so it is cleared before the widget is rendered over
    // it.
    image.fill(Qt::transparent);
    // DrawChildren is needed for the parts of the tree that are child widgets, the open editor
    // among them.
    W.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    ACanvas.Draw(AX, AY + 22, TGraphic(image));
}

TGraphic Pastille(QColor ACouleur)
{
    QImage i(14, 14, QImage::Format_ARGB32);
    i.fill(Qt::transparent);
    QPainter p(&i);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ACouleur);
    p.setPen(Qt::NoPen);
    // One transparent pixel stays free on each side of the 14-pixel image, which leaves room for
    // the smoothed edge.
    p.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
    return TGraphic(i);
}

TypeTreeNode Noeud(const QString& ACaption, TypeNodeCheck ACoche = TypeNodeCheck::ncNone, bool ACoche2 = false)
{
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
    n.CheckType = ACoche;
    n.Checked = ACoche2;
    return n;
}

struct TArbreGalerie
{
    TVWTreeviewListe A;
    TGraphic Vert = Pastille(QColor(0x3C, 0xA0, 0x5A));
    TGraphic Orange = Pastille(QColor(0xE6, 0x8A, 0x2E));
    TArbreGalerie(int32_t ALargeur, int32_t AHauteur)
    {
        // The order gives the image numbers used on this page: 0 closed folder, 1 open folder, 2
        // star, 3 user. A glyph inserted before the end would shift them.
        A.Glyphes() << TypeInfoChar::CreateBasic(C_icon_folder_close, clNone, TypeOrnaFontState::efsNormal,
                                                 TypeOrnaFontRatio::rNormal)
                    << TypeInfoChar::CreateBasic(C_icon_folder_open, clNone, TypeOrnaFontState::efsNormal,
                                                 TypeOrnaFontRatio::rNormal)
                    << TypeInfoChar::CreateBasic(C_icon_star, HtmlColor(0xD4A017), TypeOrnaFontState::efsNormal,
                                                 TypeOrnaFontRatio::rNormal)
                    << TypeInfoChar::CreateBasic(C_icon_user, clNone, TypeOrnaFontState::efsNormal,
                                                 TypeOrnaFontRatio::rNormal);
        // The list receives the addresses of the two members, so this struct has to stay in place
        // while the tree is in use.
        A.Icones() << &Vert << &Orange;
        A.resize(ALargeur, AHauteur);
    }
    // Returns the new node's identifier, to be passed as APere for its children; 0 as APere adds
    // the node at the top level.
    uint32_t Dossier(uint32_t APere, const QString& ACaption, TypeNodeCheck ACoche = TypeNodeCheck::ncNone,
                     bool ACoche2 = false)
    {
        TypeTreeNode n = Noeud(ACaption, ACoche, ACoche2);
        n.LeftImageIndex = {0};
        n.LeftImageIndexExpanded = {1};
        return A.AjouterNoeudFils(APere, n);
    }
};

} // namespace

void PageArbre(TCanvas& ACanvas)
{
    {
        TitreGalerie(ACanvas, 8, 8, QStringLiteral("Coches, images, comptes, HTML et chemin"));
        TArbreGalerie g(300, 400);
        TVWTreeviewListe& a = g.A;
        a.SetShowCheckCount(true);
        a.SetShowNodePath(true);
        a.BeginUpdate();
        const uint32_t ens = g.Dossier(0, QStringLiteral("Enseignement"));
        const uint32_t sci = g.Dossier(ens, QStringLiteral("Sciences expérimentales"), TypeNodeCheck::ncCheck, true);
        TypeTreeNode phy = Noeud(QStringLiteral("Physique"), TypeNodeCheck::ncCheck, true);
        phy.RightImageIndex = {0};
        const uint32_t physique = a.AjouterNoeudFils(sci, phy);
        a.AjouterNoeudFils(sci, Noeud(QStringLiteral("Chimie"), TypeNodeCheck::ncCheck));
        TypeTreeNode svt = Noeud(QStringLiteral("SVT"), TypeNodeCheck::ncCheck);
        // Set before the node is handed to the tree, like the image numbers: these local nodes are
        // just descriptions used by the add call.
        svt.Enabled = false;
        a.AjouterNoeudFils(sci, svt);
        const uint32_t bases = g.Dossier(ens, QStringLiteral("Bases"));
        a.AjouterNoeudFils(bases, Noeud(QStringLiteral("Production"), TypeNodeCheck::ncRadio, true));
        a.AjouterNoeudFils(bases, Noeud(QStringLiteral("Essai"), TypeNodeCheck::ncRadio));
        const uint32_t options = g.Dossier(0, QStringLiteral("Options"));
        a.AjouterNoeudFils(options, Noeud(QStringLiteral("Sauvegarde nocturne"), TypeNodeCheck::ncToggle, true));
        a.AjouterNoeudFils(options, Noeud(QStringLiteral("Journal détaillé"), TypeNodeCheck::ncToggle));
        TypeTreeNode html = TypeTreeNode::DefaultHtmlTreeNode(
            QStringLiteral("Serveur <b>principal</b> : <i>arrêté</i>"), nullptr);
        html.LeftImageIndex = {3};
        html.RightImageIndex = {1, 2};
        a.AjouterNoeudFils(0, html);
        TypeTreeNode favori = Noeud(QStringLiteral("Favoris"));
        favori.LeftImageIndex = {2};
        a.AjouterNoeudFils(0, favori);
        a.EndUpdate();
        // Expansion comes after EndUpdate, once the nodes are in place, and before the selection,
        // so that the selected node's parents are already open.
        a.DeployerNoeud(ens, true);
        a.DeployerNoeud(options, false);
        a.SelectionnerNoeud(physique);
        Peindre(ACanvas, a, 8, 8);
    }
    {
        TitreGalerie(ACanvas, 330, 8, QStringLiteral("Nombre de fils et renommage en cours"));
        // Placed at x = 330: the first tree covers 8 to 308, which leaves a gap of 22.
        TArbreGalerie g(300, 400);
        TVWTreeviewListe& a = g.A;
        a.SetShowChildCount(true);
        a.SetActiverEdition(true);
        a.BeginUpdate();
        const uint32_t salles = g.Dossier(0, QStringLiteral("Salles"));
        for (const char* s : {"A101", "A102", "B12"}) a.AjouterNoeudFils(salles, Noeud(QString::fromUtf8(s)));
        const uint32_t profs = g.Dossier(0, QStringLiteral("Professeurs"));
        const uint32_t renomme = a.AjouterNoeudFils(profs, Noeud(QStringLiteral("M. Martin")));
        a.AjouterNoeudFils(profs, Noeud(QStringLiteral("Mme Durand")));
        g.Dossier(0, QStringLiteral("Classes vides"));
        a.EndUpdate();
        a.DeployerNoeud(salles, false);
        a.DeployerNoeud(profs, false);
        a.SelectionnerNoeud(renomme);
        a.show();
        // The page is taken while the editor runs, then the edit is left.
        QTimer::singleShot(0, &a, [&ACanvas, &a] {
            // With no editor open, or one that is not a QLineEdit, the cast gives null and this
            // half of the page keeps just its title.
            if (auto* e = qobject_cast<QLineEdit*>(EditeurEnPlaceOuvert())) {
                e->setText(QStringLiteral("M. Martin-Leroy"));
                // Lets the events raised by the new text be handled before the picture is taken.
                QCoreApplication::processEvents();
                Peindre(ACanvas, a, 330, 8);
                QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // sendEvent delivers at once and does not take ownership, so the event can live on
                // the stack.
                QCoreApplication::sendEvent(e, &echap);
            }
        });
        a.EditerNoeudSelectionne();
        a.hide();
    }
}
