/*
 * Draws the gallery page of forms and containers by building real widgets, rendering each one to
 * an image and copying that image onto the page canvas. The three section functions share one
 * vertical position, passed by reference: each starts where the previous one stopped and moves it
 * past its own rows. PoserFiche is the common exit: it lets pending layout finish, applies the
 * palette of the current display mode, then paints the picture and its frame. The widgets live
 * just long enough to be drawn, so nothing on the page reacts to input.
 */
#include "CommunProduits/Affichage/forms/GalerieFiches.h"

#include "CommunProduits/Affichage/conteneurs/PostResizeDiffere.h"
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Resolves the colour through ColorToRGB before it is split into channels, so that a symbolic
// colour also gives real red, green and blue values.
QColor VersQColorGF(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}


// A single simulated monitor: 1024 × 768 in full, but with a work area of 260 × 150, small enough
// that the 420 × 300 form of Cadres cannot fit.
QList<TEcranFiche> PetitEcran()
{
    return {{QRect(0, 0, 1024, 768), QRect(0, 0, 260, 150)}};
}

// Rows follow the vertical alignment and columns the horizontal one. Forms of 170 × 100 sit in
// cells of 185 × 110, which leaves gaps of 15 and 10 pixels; the section ends 340 pixels lower.
void Libelles(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Fiches : libellé dessiné dans chaque alignement"));
    y += 20;
    const TAlignment horizontaux[] = {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify};
    const TVerticalAlignment verticaux[] = {TVerticalAlignment::taAlignTop, TVerticalAlignment::taVerticalCenter,
                                            TVerticalAlignment::taAlignBottom};
    const char* const formats[] = {"défaut", "information principale", "personnalisé"};
    for (int32_t v = 0; v < 3; ++v)
        for (int32_t h = 0; h < 3; ++h) {
            std::unique_ptr<TVWSkinForm> f(CreerFiche<TVWSkinForm>(nullptr));
            f->resize(170, 100);
            f->SetShowCaptionHAlign(horizontaux[h]);
            f->SetShowCaptionVAlign(verticaux[v]);
            // The row number also selects the caption format, so the order of the names in formats
            // has to follow the values of TypePCaptionFormat.
            f->SetShowCaptionFormat(TypePCaptionFormat(v));
            f->SetShowCaption(QString::fromUtf8("Libellé %1").arg(QString::fromUtf8(formats[v])));
            PoserFiche(C, *f, 10 + h * 185, y + v * 110);
        }
    y += 3 * 110 + 10;
}

void Cadres(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Sans bordure avec cadre ; fiche ramenée dans une petite zone de travail (260 × 150)"));
    y += 20;
    std::unique_ptr<TVWSkinForm> cadre(CreerFiche<TVWSkinForm>(nullptr));
    cadre->SetSansBordure(true);
    cadre->SetAvecCadre(true);
    cadre->resize(220, 120);
    cadre->SetShowCaption(QStringLiteral("Fiche sans bordure, cadre dessiné"));
    PoserFiche(C, *cadre, 10, y);

    // The simulated monitor must be in place before the form is fitted, and the previous provider
    // comes back right after it, so that the rest of the page sees the usual screens.
    const TFournisseurEcrans ancien = DefinirFournisseurEcrans(&PetitEcran);
    std::unique_ptr<TVWSkinForm> grande(CreerFiche<TVWSkinForm>(nullptr));
    auto* formulaire = new QFormLayout(grande->Contenu());
    for (int32_t i = 0; i < 8; ++i)
        formulaire->addRow(QString::fromUtf8("Champ %1").arg(i + 1), new QLineEdit(QString::fromUtf8("valeur %1").arg(i + 1)));
    grande->setGeometry(0, 0, 420, 300);
    // Fits the 420 × 300 form to the 260 × 150 area; the bar ranges printed beside it are read
    // after this step.
    grande->AjusterALaZoneDeTravail();
    DefinirFournisseurEcrans(ancien);
    PoserFiche(C, *grande, 260, y);
    TitreGalerie(C, 540, y, QString::fromUtf8("barres : %1 et %2").arg(grande->HorzScrollBar().Range).arg(grande->VertScrollBar().Range));
    y += 160;
}

void Conteneurs(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Pages, boîte défilante, barre d'outils (normal, survolé, enfoncé, inactif)"));
    y += 20;
    TVWPageControl pages;
    for (const char* titre : {"Général", "Sécurité", "Messagerie"}) {
        auto* page = new QWidget;
        new QLabel(QString::fromUtf8("Contenu de « %1 »").arg(QString::fromUtf8(titre)), page);
        pages.addTab(page, QString::fromUtf8(titre));
    }
    pages.resize(300, 110);
    PoserFiche(C, pages, 10, y, true);

    TVWScrollBox boite;
    auto* contenu = new QWidget;
    contenu->resize(360, 300);
    auto* texte = new QLabel(QStringLiteral("Contenu plus grand que la boîte"), contenu);
    texte->move(8, 8);
    texte->adjustSize();
    boite.setWidget(contenu);
    boite.resize(200, 110);
    // The content of 360 × 300 exceeds the box of 200 × 110 in both directions; the bars are
    // brought up to date once both sizes are known.
    boite.MettreAJourBarres();
    PoserFiche(C, boite, 330, y, true);

    TVWToolBar barre;
    barre.CouleurTexteBarre = CouleurTexte(true);
    QAction* normal = barre.addAction(QStringLiteral("Serveurs"));
    QAction* survole = barre.addAction(QStringLiteral("Utilisateurs"));
    QAction* enfonce = barre.addAction(QStringLiteral("Sécurité"));
    QAction* inactif = barre.addAction(QStringLiteral("Courriel"));
    (void)normal;
    enfonce->setCheckable(true);
    enfonce->setChecked(true);
    inactif->setEnabled(false);
    barre.resize(360, 28);
    barre.SetCouleur(CouleurFond());
    QCursor::setPos(QPoint(5000, 5000));   // the mouse over none of them
    barre.move(50, 50);
    barre.show();
    QCoreApplication::processEvents();
    // The hover state comes from an enter event sent straight to the button. It follows
    // processEvents, so that events left from showing the bar and moving the mouse are handled
    // first and do not undo it.
    QEnterEvent entree(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(barre.widgetForAction(survole), &entree);
    PoserFiche(C, barre, 550, y, true);   // its colour set and bar colour stay its own
    y += 130;
}

} // namespace

// The order matters: show, wait for the layout, run the callback, set the palette, render. The
// image takes the widget's size only after the wait, so a late layout is included.
void PoserFiche(TCanvas& C, QWidget& AWidget, int32_t AX, int32_t AY, bool AMontrer,
                const std::function<void()>& AAvantImage)
{
    // a control is laid out once shown; a form would be placed and fitted again by showing it
    if (AMontrer) {
        AWidget.show();
        QCoreApplication::processEvents();
    }
    // a size just given lays the columns and children out 1 ms later: drawn before, the picture
    // would depend on the machine's speed
    QElapsedTimer attente;
    attente.start();
    // Each pass waits at most 10 ms for events and the whole loop stops after about 2 seconds, so
    // a resize that never completes delays the page without blocking it.
    while (TPostResizeDiffere::NombreEnAttente() > 0 && attente.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // the window's activation, handled above, may have moved the focus
    if (AAvantImage) AAvantImage();
    // the console's palette of the display mode, then the page's own colours over it
    QPalette palette = TStyleVW(EstModeSombre()).standardPalette();
    // All three colour groups are filled because an offscreen or unfocused widget may paint with
    // the inactive one; the disabled group alone takes the disabled text colour.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Window, VersQColorGF(CouleurFond()));
        palette.setColor(g, QPalette::Base, VersQColorGF(CouleurFondSaisie(false)));
        palette.setColor(g, QPalette::Text, VersQColorGF(CouleurTexte(g != QPalette::Disabled)));
        palette.setColor(g, QPalette::WindowText, VersQColorGF(CouleurTexte(g != QPalette::Disabled)));
        palette.setColor(g, QPalette::ButtonText, VersQColorGF(CouleurTexte(g != QPalette::Disabled)));
    }
    AWidget.setPalette(palette);
    QImage image(AWidget.size(), QImage::Format_ARGB32);
    image.fill(VersQColorGF(CouleurFond()));
    AWidget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    C.Pen.Color = CouleurBordure();
    // With a clear brush the rectangle draws just its outline, one pixel outside the picture,
    // instead of filling over it. The solid style is put back for the next drawing.
    C.Brush.Style = TBrushStyle::bsClear;
    C.Draw(AX, AY, TGraphic(image));
    C.Rectangle(AX - 1, AY - 1, AX + AWidget.width() + 1, AY + AWidget.height() + 1);
    C.Brush.Style = TBrushStyle::bsSolid;
}

// The order of the calls is the order on the page, since each section starts at the y left by the
// one before.
void PageFiches(TCanvas& ACanvas)
{
    int32_t y = 8;
    Libelles(ACanvas, y);
    Cadres(ACanvas, y);
    Conteneurs(ACanvas, y);
}
