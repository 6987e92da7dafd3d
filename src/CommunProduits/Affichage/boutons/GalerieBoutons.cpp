/*
 * Paints one page of sample widgets onto a canvas: a grid of buttons by look and state, a column
 * of title panels, and a grouped menu beside them. PageBoutons runs the two stacked sections in
 * turn; they share a y cursor, passed by reference, that each moves below what it drew, while the
 * menu takes fixed coordinates. The samples are not shown on screen: they are put into shape by
 * setters and synthetic events, rendered into a QImage and copied to the canvas. Heap-allocated
 * buttons and controls belong to a parent on the stack, which deletes them once their picture is
 * taken.
 */
#include "CommunProduits/Affichage/boutons/GalerieBoutons.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The channels are read from the value ColorToRGB returns, not from ACouleur itself.
QColor VersQColor(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The widget drawn onto the page at (x, y), over the page's colour.
void Poser(TCanvas& C, QWidget& AWidget, int32_t AX, int32_t AY)
{
    // Works on a copy of the widget's own palette, so roles not set here keep their values.
    // Children without a palette of their own inherit these colours, which is how a button inside
    // a support widget gets them.
    QPalette palette = AWidget.palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(g, QPalette::Window, VersQColor(CouleurFond()));
        palette.setColor(g, QPalette::Base, VersQColor(CouleurFond()));
        palette.setColor(g, QPalette::Text, VersQColor(CouleurTexte(true)));
        palette.setColor(g, QPalette::WindowText, VersQColor(CouleurTexte(true)));
    }
    // The disabled group is set apart because its texts take CouleurTexte(false) where the other
    // two groups take CouleurTexte(true).
    palette.setColor(QPalette::Disabled, QPalette::Window, VersQColor(CouleurFond()));
    palette.setColor(QPalette::Disabled, QPalette::Text, VersQColor(CouleurTexte(false)));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, VersQColor(CouleurTexte(false)));
    AWidget.setPalette(palette);
    // A new QImage holds undefined pixels, so the fill is required as well as giving the page
    // colour. Passing DrawChildren alone leaves out DrawWindowBackground, and the fill shows
    // wherever the widget paints nothing.
    QImage image(AWidget.size(), QImage::Format_ARGB32);
    image.fill(VersQColor(CouleurFond()));
    AWidget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    C.Draw(AX, AY, TGraphic(image));
}

// Puts the button in one of its six states through the events that lead there.
void AmenerEtat(TVWFlatBoutonImage& ABouton, EnumFBITypeImage AEtat)
{
    // The group index comes before the switch, so SetDown is called on a button that is already in
    // group 1.
    ABouton.SetGroupIndex(1);
    // sendEvent delivers before it returns, so the event can live on the stack and the button has
    // reacted by the time it is rendered. The point (5, 5) lies inside even a 28 by 22 button.
    auto entrer = [&ABouton] {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&ABouton, &e);
    };
    switch (AEtat) {
    case EnumFBITypeImage::FBITI_Normal: break;
    case EnumFBITypeImage::FBITI_Disabled: ABouton.setEnabled(false); break;
    case EnumFBITypeImage::FBITI_Click: {
        // No release event follows, so the button is still pressed when its picture is taken.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&ABouton, &e);
        break;
    }
    case EnumFBITypeImage::FBITI_Down: ABouton.SetDown(true); break;
    case EnumFBITypeImage::FBITI_MouseOn: entrer(); break;
    case EnumFBITypeImage::FBITI_DownMouseOn:
        ABouton.SetDown(true);
        entrer();
        break;
    }
}

// One row per look and one column per state, column i starting at x = 150 + 110 * i: the fourth
// state (i = 3) is drawn at 480 and the last at 700. On return y is 10 below the last row.
void BoutonsParEtat(TCanvas& C, int32_t& y)
{
    // Labels and states are matched by position only: column i is headed etats[i] and receives the
    // state cast from i. This order must follow the values of EnumFBITypeImage, and the literal 6
    // in both loops must follow the number of labels.
    static const char* const etats[] = {"normal", "inactif", "pressé", "enfoncé", "survolé", "enfoncé survolé"};
    TitreGalerie(C, 8, y, QStringLiteral("Boutons plats : les six états"));
    y += 22;
    for (int32_t i = 0; i < 6; ++i) TitreGalerie(C, 150 + i * 110, y, QString::fromUtf8(etats[i]));
    y += 18;
    struct Ligne
    {
        const char* Nom;
        // Called on a new button for each cell, so it has to set up the whole look; nothing
        // carries over from the previous column.
        std::function<void(TVWFlatBoutonImage&)> Preparer;
    };
    const Ligne lignes[] = {
        {"Glyphe", [](TVWFlatBoutonImage& b) { b.SetGlyphe(C_icon_cog, clNone); b.resize(28, 28); }},
        {"Glyphe, libellé dessous", [](TVWFlatBoutonImage& b) {
             b.SetGlyphe(C_icon_photo, clNone);
             b.SetCaption(QStringLiteral("Photo"));
             b.resize(70, 56);
         }},
        {"Image PNG", [](TVWFlatBoutonImage& b) {
             b.SetNomImage(QStringLiteral("Information"));
             b.SetButtonStates(TypeButtonStates::bs1Etat);
         }},
        {"Bande PNG en six états", [](TVWFlatBoutonImage& b) {
             b.SetNomImage(QStringLiteral("DeployerPourBandeau"));
             b.SetDrawButtonFace(false);
         }},
        {"Trois points", [](TVWFlatBoutonImage& b) { b.SetModeTroisPoints(); b.resize(28, 22); }},
        {"Libellé à droite", [](TVWFlatBoutonImage& b) {
             b.SetGlyphe(C_icon_pencil, clNone);
             b.SetCaptionLayout(TypeFlatTextLayout::ftlRight);
             b.SetCaptionLineCount(1);
             b.SetCaption(QStringLiteral("Modifier"));
             // Only the height changes here, since the current width is passed back. AjusterTaille
             // comes last, when glyph, layout, caption and height are in place; the other
             // captioned rows with a height of 22 keep the same order.
             b.resize(b.width(), 22);
             b.AjusterTaille();
         }},
        {"Libellé à gauche", [](TVWFlatBoutonImage& b) {
             b.SetGlyphe(C_icon_question, clNone);
             b.SetCaptionLayout(TypeFlatTextLayout::ftlLeft);
             b.SetCaptionLineCount(1);
             b.SetCaption(QStringLiteral("Aide"));
             b.resize(b.width(), 22);
             b.AjusterTaille();
         }},
        {"Rectangle arrondi", [](TVWFlatBoutonImage& b) {
             b.SetGlyphes(C_icon_cog, 0, clNone, HtmlColor(0x1F3A5F));
             b.SetFaceStyle(TypeFaceStyle::fsRoundRect);
             b.SetFaceColor(HtmlColor(0xDDE8F5));
             b.SetCaptionLayout(TypeFlatTextLayout::ftlRight);
             b.SetCaptionLineCount(1);
             b.SetCaption(QStringLiteral("Réglages"));
             b.resize(b.width(), 22);
             b.AjusterTaille();
         }},
        {"Gélule", [](TVWFlatBoutonImage& b) {
             b.SetGlyphes(C_icon_fiche_T, 0, clNone, HtmlColor(0x5A3A0A));
             b.SetFaceStyle(TypeFaceStyle::fsRounded);
             b.SetFaceColor(HtmlColor(0xF5E6C8));
             b.SetCaptionLayout(TypeFlatTextLayout::ftlRight);
             b.SetCaptionLineCount(1);
             b.SetCaption(QStringLiteral("Cours"));
             b.resize(b.width(), 22);
             b.AjusterTaille();
         }},
    };
    for (const Ligne& l : lignes) {
        TitreGalerie(C, 8, y + 4, QString::fromUtf8(l.Nom));
        int32_t hauteur = 0;
        for (int32_t i = 0; i < 6; ++i) {
            // A new support for each cell: it is the widget that Poser renders, and it deletes the
            // button at the end of the iteration, so a state reached in one column cannot leak
            // into the next.
            QWidget support;
            auto* b = new TVWFlatBoutonImage(&support);
            l.Preparer(*b);
            AmenerEtat(*b, static_cast<EnumFBITypeImage>(i));
            // Sized after the look and the state are applied, because Poser allocates its image
            // from the support's size and a smaller support would cut the button off.
            support.resize(b->size());
            Poser(C, support, 150 + i * 110, y);
            // The tallest of the six buttons sets the row step: with buttons 28 high, y moves on
            // by 38.
            hauteur = std::max(hauteur, b->height());
        }
        y += hauteur + 10;
    }
}

// Draws one panel per title level, each on a form of its own that is dropped after the picture,
// and moves y down by the panel's height plus 12.
void PanneauxTitre(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Bandeaux de titre"));
    y += 22;
    struct Cas
    {
        TypeTitre   Niveau;
        const char* Titre;
    };
    const Cas cas[] = {
        {TypeTitre::TT_Principal, "Principal : utilisateurs du réseau"},
        {TypeTitre::TT_Secondaire, "Secondaire"},
        {TypeTitre::TT_SecondaireSkin, "Secondaire aux couleurs du thème"},
        {TypeTitre::TT_PiedDePage, "Pied de page"},
        {TypeTitre::TT_CommandesApplication, "Commandes de l'application"},
    };
    for (const Cas& c : cas) {
        QWidget fiche;
        fiche.resize(760, 60);
        auto* p = new TVWPanelTitre(&fiche);
        p->resize(760, p->HauteurTitre());
        p->SetNiveauTitre(c.Niveau);
        p->SetCaption(QString::fromUtf8(c.Titre));
        auto* recherche = new QLineEdit(&fiche);
        recherche->setPlaceholderText(QStringLiteral("Rechercher"));
        recherche->resize(140, 20);
        // The second argument picks the list, 1 or 0. In list 1 the separator falls between the
        // search field and the button; in list 0 it is added before any control, which shows the
        // hidden case.
        p->AjouterControle(recherche, 1, 5);
        p->AjouterSeparateur(1);
        auto* ajouter = new TVWFlatBoutonImage(&fiche);
        ajouter->SetGlyphe(C_icon_pencil, clNone);
        p->AjouterControle(ajouter, 1, 5);
        p->AjouterSeparateur(0);   // leads its list: hidden
        auto* filtre = new TVWFlatBoutonImage(&fiche);
        filtre->SetGlyphe(C_icon_cog, clNone);
        p->AjouterControle(filtre, 0, 5);
        // Only the main level is given an expand control, a strip filling the lower half of the
        // 60-high form, and a title glyph.
        if (c.Niveau == TypeTitre::TT_Principal) {
            auto* volet = new QWidget(&fiche);
            volet->setGeometry(0, 30, 760, 30);
            p->SetExpandControl(volet);
            p->SetGlypheTitre(TypeInfoChar::CreateBasic(C_icon_fiche_T, clNone, TypeOrnaFontState::efsNormal,
                                                        TypeOrnaFontRatio::rNormal));
        }
        p->SetBoutonAide(true);
        p->SetBoutonPleinEcran(true);
        p->SetBoutonQuitter(true);
        if (c.Niveau == TypeTitre::TT_Secondaire) p->SetBoutonBasculeCours(true);
        // The form is never shown, so placement is requested explicitly, after the last control
        // and button have been added. The image below takes the panel's size only after this call.
        p->ForcerPositionnement();
        QImage image(p->size(), QImage::Format_ARGB32);
        // Cleared to transparent so that pixels the panel leaves unpainted let the page show
        // through.
        image.fill(Qt::transparent);
        p->render(&image);
        C.Draw(8, y, TGraphic(image));
        y += p->height() + 12;
    }
}

// An empty handler that gives the sample items an OnClick to point at.
struct TClicVide
{
    void Clic(QObject*) {}
};

void MenuContextuel(TCanvas& C, int32_t x, int32_t y)
{
    TitreGalerie(C, x, y, QStringLiteral("Menu contextuel en groupes"));
    // Locals are destroyed in reverse order: ecran deletes the items it owns before modele and
    // menu go, and rien is only a target for clicks that are not sent here.
    TVWPopupMenu menu;
    RefPtr<TMenuContextuel> modele(NewObject<TMenuContextuel>(&menu));
    QObject ecran;
    TClicVide rien;
    // Creates an item owned by ecran, files it in the model under its group and returns it, so
    // that the caller can add to it, as the first call does with a shortcut. The five items fall
    // into groups of two, two and one.
    auto item = [&](const char* ATexte, uint32_t AGroupe, bool AActif = true) {
        auto* i = new TMenuItem(QString::fromUtf8(ATexte), &ecran);
        i->setText(QString::fromUtf8(ATexte));
        i->OnClick = TNotifyEvent::De<&TClicVide::Clic>(&rien);
        i->setEnabled(AActif);
        modele->Ajouter(i, AGroupe, 0);
        return i;
    };
    item("Copier", 1)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    item("Coller", 1, false);
    item("Exporter en CSV", 2);
    item("Imprimer la liste", 2);
    item("Colonnes…", 3);
    modele->Construire(nullptr);
    // An unshown menu has not been polished yet; doing it first lets sizeHint measure with the
    // final style and font.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    Poser(C, menu, x, y + 22);
}

} // namespace

// The menu's x of 820 clears the title panels, which start at 8 and are 760 wide, so it can sit at
// the top of the page without using the y cursor.
void PageBoutons(TCanvas& ACanvas)
{
    int32_t y = 8;
    BoutonsParEtat(ACanvas, y);
    y += 10;
    PanneauxTitre(ACanvas, y);
    MenuContextuel(ACanvas, 820, 8);
}
