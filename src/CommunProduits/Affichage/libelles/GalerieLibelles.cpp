/*
 * Builds a window of real labels, link labels, line separators and splitters in nested layouts,
 * lets Qt lay it out off the screen, and copies its picture to the caller's canvas. Small helpers
 * create the controls without a parent; the layouts hand them to the window, which lives on the
 * stack and destroys them on return. Showing the window and running its pending events settles the
 * geometry, so rendering and reading positions must come after both. The hovered splitter handle
 * is painted into the picture afterwards.
 */
#include "CommunProduits/Affichage/libelles/GalerieLibelles.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLineSep.h"
#include "CommunProduits/Affichage/libelles/VWSplitter.h"
#include "application/identite/InformationApplication.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QImage>
#include <QVBoxLayout>

namespace {

TVWLabel* Libelle(const QString& ATexte, TypeLblStyle AStyle, bool AActif = true)
{
    auto* l = new TVWLabel;
    l->SetLblStyle(AStyle);
    l->SetCaption(ATexte);
    l->setEnabled(AActif);
    return l;
}

TVWLabel* Titre(const QString& ATexte)
{
    return Libelle(ATexte, TypeLblStyle::LMainInformation);
}

// The event is handled before this returns, so a hyperlink label already has its hovered style. No
// leave event follows, and the underline stays until the picture is taken.
void Survoler(QWidget* AControle)
{
    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(AControle, &entree);
}

// A pane of the splitters: a dark label filling its place.
TVWLabel* Volet(const QString& ATexte)
{
    auto* v = Libelle(ATexte, TypeLblStyle::lDark);
    // With AutoSize off the label keeps the size the splitter gives it, and the centring has room
    // to show. The label then has no minimum size hint of its own, hence the explicit 60 by 40.
    v->SetAutoSize(false);
    v->SetAlignment(TAlignment::taCenter);
    v->SetLayout(TVerticalAlignment::taVerticalCenter);
    v->setMinimumSize(60, 40);
    return v;
}

TVWPanneauxSplitter* Panneaux(Qt::Orientation AOrientation, const QString& A, const QString& B)
{
    auto* s = new TVWPanneauxSplitter(AOrientation);
    s->addWidget(Volet(A));
    s->addWidget(Volet(B));
    s->setChildrenCollapsible(false);
    return s;
}

} // namespace

void PageLibelles(TCanvas& C)
{
    QWidget page;
    // Lets show() lay out the page without a window appearing on the screen.
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(C.Surface().Width(), C.Surface().Height());

    auto* colonne = new QVBoxLayout(&page);
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(6);

    colonne->addWidget(Titre(QStringLiteral("Libellés, par style")));
    auto* styles = new QGridLayout;
    styles->setHorizontalSpacing(16);
    const struct
    {
        const char*  Texte;
        TypeLblStyle Style;
    } lignes[] = {
        {"Libellé par défaut", TypeLblStyle::lDefault},
        {"Lien hypertexte", TypeLblStyle::lHyperText},
        {"Information principale", TypeLblStyle::LMainInformation},
        {"Libellé sombre", TypeLblStyle::lDark},
        {"Avertissement : salle occupée", TypeLblStyle::lWarning},
    };
    styles->addWidget(Libelle(QStringLiteral("actif"), TypeLblStyle::lDefault), 0, 0);
    styles->addWidget(Libelle(QStringLiteral("inactif"), TypeLblStyle::lDefault), 0, 1);
    styles->addWidget(Libelle(QStringLiteral("sous la souris"), TypeLblStyle::lDefault), 0, 2);
    // Row 0 holds the column headings, so the five styles take rows 1 to 5, each shown enabled,
    // disabled and hovered.
    int rang = 1;
    for (const auto& l : lignes) {
        const QString texte = QString::fromUtf8(l.Texte);
        styles->addWidget(Libelle(texte, l.Style), rang, 0);
        styles->addWidget(Libelle(texte, l.Style, false), rang, 1);
        auto* survole = Libelle(texte, l.Style);
        Survoler(survole);
        styles->addWidget(survole, rang, 2);
        ++rang;
    }
    // The empty fourth column takes the spare width, which keeps the three filled ones close
    // together.
    styles->setColumnStretch(3, 1);
    colonne->addLayout(styles);

    colonne->addWidget(new TVWLineSep);
    colonne->addWidget(Titre(QStringLiteral("Lien vers la politique des mots de passe")));
    RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
        "Console", TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
        TypeVersion{2024, 1}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    auto* liens = new QGridLayout;
    liens->addWidget(Libelle(QStringLiteral("Mot de passe :"), TypeLblStyle::lDefault), 0, 0);
    // The link builds its address in its constructor and does not keep the pointer, so information
    // may go before the page destroys the links.
    auto* lien = new TLabelLienPolitiqueMdP(nullptr, information.Get());
    liens->addWidget(lien, 0, 1, Qt::AlignLeft);
    auto* lienSurvole = new TLabelLienPolitiqueMdP(nullptr, information.Get());
    Survoler(lienSurvole);
    liens->addWidget(Libelle(QStringLiteral("sous la souris :"), TypeLblStyle::lDefault), 1, 0);
    liens->addWidget(lienSurvole, 1, 1, Qt::AlignLeft);
    auto* lienInactif = new TLabelLienPolitiqueMdP(nullptr, information.Get());
    lienInactif->setEnabled(false);
    liens->addWidget(Libelle(QStringLiteral("inactif :"), TypeLblStyle::lDefault), 2, 0);
    liens->addWidget(lienInactif, 2, 1, Qt::AlignLeft);
    liens->setColumnStretch(1, 1);
    colonne->addLayout(liens);

    colonne->addWidget(new TVWLineSep);
    colonne->addWidget(Titre(QStringLiteral("Texte coupé, à la ligne, centré")));
    auto* textes = new QHBoxLayout;
    auto* coupe = Libelle(QStringLiteral("Un libellé trop long pour sa place, lisible dans sa bulle"),
                          TypeLblStyle::lDefault);
    coupe->SetAutoSize(false);
    coupe->setFixedSize(150, 16);
    textes->addWidget(coupe);
    auto* separation = new TVWLineSep;
    separation->SetVertical(true);
    textes->addWidget(separation);
    auto* aLaLigne = Libelle(QStringLiteral("Un libellé à la ligne dans sa largeur, sur plusieurs lignes"),
                             TypeLblStyle::lDefault);
    // AutoSize stays on here: with WordWrap it makes hasHeightForWidth true, and the layout asks
    // heightForWidth for the height at the fixed width of 170.
    aLaLigne->SetWordWrap(true);
    aLaLigne->setFixedWidth(170);
    textes->addWidget(aLaLigne);
    auto* separation2 = new TVWLineSep;
    separation2->SetVertical(true);
    textes->addWidget(separation2);
    auto* centre = Libelle(QStringLiteral("Centré"), TypeLblStyle::lDark);
    // A label sized to its caption has no room around the text, so centring needs AutoSize off and
    // a larger size.
    centre->SetAutoSize(false);
    centre->SetAlignment(TAlignment::taCenter);
    centre->SetLayout(TVerticalAlignment::taVerticalCenter);
    centre->setFixedSize(120, 44);
    textes->addWidget(centre);
    textes->addStretch(1);
    colonne->addLayout(textes);

    colonne->addWidget(new TVWLineSep);
    colonne->addWidget(Titre(QStringLiteral("Séparateurs de volets")));
    auto* volets = new QHBoxLayout;
    volets->addWidget(Panneaux(Qt::Horizontal, QStringLiteral("Classes"), QStringLiteral("Salles")), 1);
    volets->addWidget(Panneaux(Qt::Vertical, QStringLiteral("Professeurs"), QStringLiteral("Matières")), 1);
    colonne->addLayout(volets, 1);

    page.show();
    // Runs the layout events still pending, so that render and mapTo below work on the final
    // geometry.
    QCoreApplication::processEvents();
    // Without the window's background: the page's canvas is already in the mode's colour.
    QImage image = ImageTransparente(page.width(), page.height());
    page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // The splitter under the mouse, drawn beside the panes.
    auto* horizontal = static_cast<TVWPanneauxSplitter*>(volets->itemAt(0)->widget());
    // The cast above holds as long as the horizontal pair is the first item of volets; a widget
    // added before it would break it.
    TVWSplitter* poignee = horizontal->Splitter(1);
    {
        TPainterCanvas canvas(&image);
        const QPoint o = poignee->mapTo(&page, QPoint(0, 0));
        // The lower half is cleared first, because the hovered drawing comes from a transparent
        // picture and the normal handle would show through. For a handle 80 high at y 300, the
        // place starts at 340 and is 40 high.
        canvas.Brush.Color = CouleurFond();
        const TRect place = Bounds(o.x(), o.y() + poignee->height() / 2, poignee->width(), poignee->height() / 2);
        canvas.FillRect(place);
        QImage survolee = ImageTransparente(poignee->width(), poignee->height() / 2);
        {
            // The inner block ends this canvas before survolee is turned into a graphic.
            TPainterCanvas c(&survolee);
            poignee->Tracer(c, true);
        }
        canvas.Draw(place.Left, place.Top, TGraphic(survolee));
    }
    page.hide();
    C.Draw(0, 0, TGraphic(image));
}
