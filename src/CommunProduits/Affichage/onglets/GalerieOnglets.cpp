/*
 * Draws a gallery page of tab bands in their various states, one scene under another. Each scene
 * puts a real band widget in a shared host, gives it a collection of pages, shows it, lets Qt
 * handle its pending events and then copies its rendering onto the canvas. The running y is the
 * only layout state: each title and band moves it down for the next. The last scene also renders
 * the hover menu and its sub-menu, without popping them up.
 */
#include "CommunProduits/Affichage/onglets/GalerieOnglets.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/onglets/VWControleCollectionAffichage.h"
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <memory>

namespace {

// A TColor keeps red in its low byte and blue in its third, the reverse of 0xRRGGBB:
// HtmlColor(0x1B3556) comes out as red 0x1B, green 0x35, blue 0x56. ColorToRGB comes first because
// a TColor may be a system colour rather than a plain value.
QColor VersQColor(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Renders the widget at its current size, so it must be sized before the call; AX and AY are the
// top left corner on the canvas.
void Poser(TCanvas& C, QWidget& AWidget, int32_t AX, int32_t AY)
{
    QImage image(AWidget.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the page background is laid first for whatever the
    // widget does not paint.
    image.fill(VersQColor(CouleurFond()));
    AWidget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    C.Draw(AX, AY, TGraphic(image));
}

// The object joins the collection on creation, so the order of calls is the order of the tabs. The
// result is returned for callers that add a sub-collection, a glyph or a state.
TObjetAffichage* Page(TCollectionAffichage& ACollection, const QString& AId, const QString& ALibelle, const QString& ACourt)
{
    auto* o = NewObject<TObjetAffichage>(&ACollection, AId);
    o->SetLibelle(ALibelle);
    o->SetLibelle2(ACourt);
    return o;
}

// The console's pages, the second with sub-pages for the hover menu.
void Remplir(TCollectionAffichage& ACollection)
{
    Page(ACollection, QStringLiteral("Planning"), QStringLiteral("Emplois du temps"), QStringLiteral("EDT"));
    TObjetAffichage* ressources =
        Page(ACollection, QStringLiteral("Ressources"), QStringLiteral("Ressources matérielles"), QStringLiteral("Ressources"));
    // A sub-collection is both created on its page and attached with SetSousCollection; the same
    // is done one level lower, which gives the menu a sub-menu.
    auto* sous = new TCollectionAffichage(ressources);
    ressources->SetSousCollection(sous);
    Page(*sous, QStringLiteral("Salles"), QStringLiteral("Salles et bâtiments"), QString());
    TObjetAffichage* materiel = Page(*sous, QStringLiteral("Materiel"), QStringLiteral("Matériel"), QString());
    auto* sousMateriel = new TCollectionAffichage(materiel);
    materiel->SetSousCollection(sousMateriel);
    Page(*sousMateriel, QStringLiteral("Projecteurs"), QStringLiteral("Projecteurs"), QString());
    // A page without any label, to show what the menu does with it.
    Page(*sous, QStringLiteral("S3"), QString(), QString());
    Page(ACollection, QStringLiteral("Utilisateurs"), QStringLiteral("Utilisateurs du réseau"), QStringLiteral("Utilisateurs"));
    Page(ACollection, QStringLiteral("Journal"), QStringLiteral("Journal du serveur"), QStringLiteral("Journal"));
    // Indexes start at 0, so the current page is the second, the one with sub-pages.
    ACollection.SetObjetAffichageCourant(ACollection.GetItemFromIndex(1));
}

} // namespace

void PageOnglets(TCanvas& C)
{
    // All bands are children of this host at position (0, 0); where they sit in it does not
    // matter, since only their rendering is copied.
    QWidget hote;
    hote.resize(960, 60);
    hote.show();
    int32_t y = 8;
    struct Bande
    {
        const char* titre;
        int32_t largeur;
    };
    // Only the width changes from one band to the next, which makes the same tabs pass from long
    // labels to short ones, then to reduced tabs.
    const Bande bandes[] = {
        {"Libellés longs, onglet courant", 900},
        {"Libellés courts (les longs ne tiennent pas)", 500},
        {"Onglets réduits, l'onglet courant garde sa largeur", 260},
    };
    // Shared by these three bands and by the menu scene at the end, so it has to outlive them all.
    TCollectionAffichage collection;
    Remplir(collection);
    for (const Bande& b : bandes) {
        TitreGalerie(C, 8, y, QString::fromUtf8(b.titre));
        y += 20;
        TVWControleCollectionAffichage bande(&hote);
        bande.setGeometry(0, 0, b.largeur, 30);
        bande.AffecterCollection(&collection);
        bande.show();
        // Lets the events posted by showing and sizing the band be handled before it is rendered.
        QCoreApplication::processEvents();
        Poser(C, bande, 8, y);
        // Band height plus a gap: the first title is at 8, its band at 28 and the next title at
        // 74.
        y += 30 + 16;
    }

    // hovered work group and page, a disabled page, glyph tabs packed to the right
    TitreGalerie(C, 8, y, QStringLiteral("Survol (groupe de travail, page), page désactivée, onglets à glyphes alignés à droite"));
    y += 20;
    TCollectionAffichage mixte;
    const TJeuxCouleurs bleu{HtmlColor(0xDCE9F7), HtmlColor(0x7FA7D9), HtmlColor(0x2F5F9E), HtmlColor(0x1B3556), QStringLiteral("Bleu")};
    auto* groupe = NewObject<TGroupeDeTravail>(&mixte, QStringLiteral("Groupe"), bleu);
    groupe->SetLibelle(QStringLiteral("Groupe de travail"));
    Page(mixte, QStringLiteral("Survolee"), QStringLiteral("Page survolée"), QString());
    Page(mixte, QStringLiteral("Courante"), QStringLiteral("Page courante"), QString());
    TSetupObjetAffichage::SetActif(Page(mixte, QStringLiteral("Inactive"), QStringLiteral("Page désactivée"), QString()), false);
    // These pages have no label, so their tabs rely on the glyph alone.
    for (const TypeCodeChar code : {TypeCodeChar(0xF013), TypeCodeChar(0xF0AD)}) {
        TObjetAffichage* glyphe = Page(mixte, QStringLiteral("G%1").arg(code), QString(), QString());
        glyphe->SetInfoChar(TypeInfoChar::CreateBasic(code, clBlack, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand));
    }
    // Index 2 is the page "Courante", after the work group and the page shown as hovered.
    mixte.SetObjetAffichageCourant(mixte.GetItemFromIndex(2));
    // The same collection is drawn once for each look, to compare them.
    for (const TypeLook look : {TypeLook::lookMainForm, TypeLook::lookParam}) {
        TVWControleCollectionAffichage bande(&hote);
        bande.Look = look;
        bande.setGeometry(0, 0, 900, 30);
        bande.AffecterCollection(&mixte);
        bande.SetAlignment(TAlignment::taRightJustify);
        bande.show();
        // No mouse is involved: entering is called directly, which lets two tabs appear hovered in
        // a single picture.
        for (const char* id : {"Groupe", "Survolee"}) bande.TrouverOngletParId(QString::fromLatin1(id))->EntreeSouris();
        // Entering a tab may have started the shared timer. It is stopped before events are
        // processed, so that no timeout acts during the rendering; Instance can be null, hence the
        // test.
        if (TUTabTimer* timer = TUTabTimer::Instance()) timer->Arreter();
        QCoreApplication::processEvents();
        Poser(C, bande, 8, y);
        y += 30 + 6;
    }
    y += 10;

    TitreGalerie(C, 8, y, QStringLiteral("Bande désactivée"));
    y += 20;
    {
        // The block ends the band before the collection it displays, as locals are destroyed in
        // reverse order.
        TCollectionAffichage autre;
        Remplir(autre);
        TVWControleCollectionAffichage bande(&hote);
        bande.setGeometry(0, 0, 900, 30);
        bande.AffecterCollection(&autre);
        bande.setEnabled(false);
        bande.show();
        QCoreApplication::processEvents();
        Poser(C, bande, 8, y);
        y += 30 + 16;
    }

    TitreGalerie(C, 8, y, QStringLiteral("Menu au survol ouvert (sous-menu, page sans libellé)"));
    y += 20;
    TVWControleCollectionAffichage bande(&hote);
    bande.setGeometry(0, 0, 900, 30);
    bande.AffecterCollection(&collection);
    bande.show();
    QCoreApplication::processEvents();
    Poser(C, bande, 8, y);
    // The tab is looked up for its menu and also for its x, which places the menu under it.
    TGraphicTab* ressources = bande.TrouverOngletParId(QStringLiteral("Ressources"));
    // The caller owns the menu, and a null result simply leaves it out of the page.
    std::unique_ptr<QMenu> menu(ressources->CreerMenu());
    if (menu) {
        // The menu is never popped up, so it is given its size here, before Poser reads it.
        menu->adjustSize();
        Poser(C, *menu, 8 + ressources->x(), y + 30);
        // value(1) gives null when there is no second action, and menu() gives null when that
        // action has no sub-menu; both cases skip the drawing.
        if (QMenu* sous = menu->actions().value(1) ? menu->actions().value(1)->menu() : nullptr) {
            sous->adjustSize();
            // The sub-menu is placed against the right edge of its parent, level with the action
            // that opens it.
            Poser(C, *sous, 8 + ressources->x() + menu->width(), y + 30 + menu->actionGeometry(menu->actions().value(1)).y());
        }
    }
    hote.hide();
}
