/*
 * Draws a gallery page of the program's buttons, bars, dialogs, messages and toasts onto a canvas.
 * Each section builds real widgets, hands them to Poser(), which renders them into an image and
 * frames it on the page, then destroys them. The sections share one vertical position, y, passed
 * by reference: each starts where the previous one stopped and must leave y below its own
 * drawings. Colours come from the current display mode, so the page follows the dark or light
 * setting.
 */
#include "CommunProduits/Affichage/forms/GalerieDialogues.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/forms/VWToastForm.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <memory>

namespace {

QColor VersQColorGD(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The widget drawn onto the page at (x, y), in the console's palette of the display mode.
void Poser(TCanvas& C, QWidget& AWidget, int32_t AX, int32_t AY)
{
    // The widget is drawn at its present size and its palette is replaced for good, so it must be
    // laid out beforehand and is not meant to be used afterwards.
    QPalette palette = TStyleVW(EstModeSombre()).standardPalette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Base, VersQColorGD(CouleurFondSaisie(false)));
        palette.setColor(g, QPalette::Text, VersQColorGD(CouleurTexte(g != QPalette::Disabled)));
        palette.setColor(g, QPalette::WindowText, VersQColorGD(CouleurTexte(g != QPalette::Disabled)));
        palette.setColor(g, QPalette::ButtonText, VersQColorGD(CouleurTexte(g != QPalette::Disabled)));
        // The window colour is read from the widget's old palette, so this must come before
        // setPalette(). A panel from Panneau() has no parent and counts as a window: it keeps the
        // background it was given instead of taking the style's.
        if (!AWidget.testAttribute(Qt::WA_SetPalette) || AWidget.isWindow())
            palette.setColor(g, QPalette::Window, AWidget.palette().color(g, QPalette::Window));
    }
    AWidget.setPalette(palette);
    QImage image(AWidget.size(), QImage::Format_ARGB32);
    // Whatever the widget leaves unpainted shows the page's background rather than uninitialized
    // pixels.
    image.fill(VersQColorGD(CouleurFond()));
    AWidget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    C.Pen.Color = CouleurBordure();
    // With a solid brush the rectangle below would cover the picture just drawn.
    C.Brush.Style = TBrushStyle::bsClear;
    C.Draw(AX, AY, TGraphic(image));
    C.Rectangle(AX - 1, AY - 1, AX + AWidget.width() + 1, AY + AWidget.height() + 1);
    // The canvas is shared with the sections that follow, so the solid brush is put back.
    C.Brush.Style = TBrushStyle::bsSolid;
}

QWidget* Panneau(int32_t ALargeur, int32_t AHauteur)
{
    // Returned without a parent: the caller owns it, and deleting it deletes the controls placed
    // inside.
    auto* w = new QWidget;
    w->resize(ALargeur, AHauteur);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, VersQColorGD(CouleurFond()));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    return w;
}

void Boutons(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Boutons : groupe 0 aligné à droite, groupe 1 aligné à gauche, libellé élargi"));
    y += 20;
    std::unique_ptr<QWidget> rangees(Panneau(560, 80));
    auto rangee = [&](int32_t AGroupe, TLeftRight AAlignement, int32_t AY, QStringList ALibelles) {
        // A right-aligned row starts so that its last button ends 8 pixels from the edge of the
        // 560-pixel panel. For three buttons, 560 - 8 - 225 - 12 gives 315; they stand at 315, 396
        // and 477, and the last ends at 552.
        int32_t x = AAlignement == TLeftRight::taRightJustify ? 560 - 8 - 75 * int32_t(ALibelles.size()) - 6 * int32_t(ALibelles.size() - 1) : 8;
        QList<TVWButton*> boutons;
        for (qsizetype i = 0; i < ALibelles.size(); ++i) {
            auto* b = new TVWButton(rangees.get());
            b->SetGroupeAlignement(AAlignement);
            b->setGeometry(x, AY, 75, 22);
            // All buttons start with the same short caption and join their group before a real
            // caption is set, so the widening acts on a complete row.
            b->SetCaption(QStringLiteral("&Ok"));
            b->SetGroupeAlignementIndex(AGroupe);
            x += 81;
            boutons << b;
        }
        // each caption in turn: the row keeps its six-pixel gaps
        for (qsizetype i = 0; i < boutons.size(); ++i) boutons[i]->SetCaption(ALibelles[i]);
    };
    rangee(0, TLeftRight::taRightJustify, 10, {QStringLiteral("&Oui"), QStringLiteral("Oui pour tous"), QStringLiteral("&Annuler")});
    rangee(1, TLeftRight::taLeftJustify, 46, {QStringLiteral("&Précédent"), QStringLiteral("Enregistrer sous un autre nom"), QStringLiteral("&Suivant")});
    // Children are listed in creation order, so this is the last button of the second row, shown
    // disabled.
    auto* inactif = rangees->findChildren<TVWButton*>().last();
    inactif->setEnabled(false);
    Poser(C, *rangees, 10, y);

    std::unique_ptr<QWidget> controles(Panneau(560, 80));
    auto* horizontale = new TVWScrollBar(Qt::Horizontal, controles.get());
    horizontale->setGeometry(8, 8, 220, 17);
    horizontale->SetParamsEtPage(0, 100, 30, 20);
    auto* verticale = new TVWScrollBar(Qt::Vertical, controles.get());
    verticale->setGeometry(236, 8, 17, 64);
    verticale->SetParamsEtPage(0, 100, 70, 40);
    auto* actif = new TVWPanelEdit(controles.get());
    actif->setGeometry(264, 8, 140, 20);
    actif->SetCaption(QStringLiteral("Lycée Jean Moulin"));
    auto* grise = new TVWPanelEdit(controles.get());
    grise->setGeometry(412, 8, 140, 20);
    grise->SetCaption(QStringLiteral("12 345,67"));
    grise->SetAlignment(TAlignment::taRightJustify);
    grise->setEnabled(false);
    auto* piste = new TVWTrackBar(controles.get());
    piste->setGeometry(264, 40, 140, 24);
    piste->setValue(40);
    // Placed beside the rows of buttons: those end at 10 + 560 = 570, which leaves 20 pixels
    // between the two panels.
    Poser(C, *controles, 590, y);
    y += 100;

    TitreGalerie(C, 8, y, QStringLiteral("Barres de progression : 0..200 à 50, 0..100 à 29, texte, sans pourcentage"));
    y += 20;
    std::unique_ptr<QWidget> barres(Panneau(1150, 34));
    // The first case has a maximum other than 100: 50 out of 200 is a quarter of the range, so
    // value and percentage differ.
    const struct { int32_t Max, Position; const char* Texte; bool Pourcent; } cas[] = {
        {200, 50, "", true}, {100, 29, "", true}, {100, 80, "Copie en cours", true}, {100, 60, "", false}};
    int32_t x = 8;
    for (const auto& c : cas) {
        auto* b = new TVWProgressBar(barres.get());
        b->setGeometry(x, 7, 270, 20);
        b->setRange(0, c.Max);
        b->setValue(c.Position);
        b->SetText(QString::fromUtf8(c.Texte));
        b->SetShowPerCent(c.Pourcent);
        // 270 pixels of bar and a gap of 14: the four bars start at 8, 292, 576 and 860, and the
        // last ends at 1130, inside the panel's 1150.
        x += 284;
    }
    Poser(C, *barres, 10, y);
    y += 50;
}

QLabel* Texte(const QString& ATexte)
{
    auto* l = new QLabel(ATexte);
    // The label is never shown by itself, so it takes the size of its text here, before a dialog
    // receives it.
    l->adjustSize();
    return l;
}

void Dialogues(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Dialogues : [Annuler, Valider], [Fermer], [Oui, Non], [Oui, Non, Annuler], [Confirmer la suppression, Annuler]"));
    y += 20;
    // Sets of buttons written as bits, in the order of the lists in the title: 96 is bits 5 and 6,
    // 10 is bits 1 and 3, and 42 adds bit 5 to those.
    const uint32_t jeux[] = {96, 1024, 10, 42, (1u << 15) | (1u << 5)};
    int32_t x = 10, hauteur = 0;
    for (uint32_t bits : jeux) {
        std::unique_ptr<TVWBoiteDeDialogueGenerale> d(CreerFiche<TVWBoiteDeDialogueGenerale>(
            nullptr, BoutonsDepuisBits(bits), QStringLiteral("Dialogue"), Texte(QStringLiteral("Voulez-vous continuer ?"))));
        // A dialog that would pass 1180 starts a new row below the tallest one of the current row.
        // At x = 900, a width of 300 would reach 1200, so it goes back to x = 10.
        if (x + d->width() > 1180) {
            x = 10;
            y += hauteur + 12;
            hauteur = 0;
        }
        Poser(C, *d, x, y);
        x += d->width() + 14;
        hauteur = std::max(hauteur, d->height());
    }
    // The loop adds a row's height only when it wraps, so the last row is still to be counted.
    y += hauteur + 16;
}

void Messages(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Messages : information, confirmation, aide, message simple"));
    y += 20;
    // The array owns the four boxes through their common base, and they live until the function
    // returns.
    std::unique_ptr<TVWCustomMessage> boites[] = {
        std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWInformation>(nullptr, Texte(QStringLiteral("Les données ont été enregistrées.")))),
        std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWConfirmation>(nullptr, BoutonsDepuisBits(10),
                                                                      Texte(QStringLiteral("Supprimer les 3 utilisateurs sélectionnés ?")))),
        std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWMrFiche>(nullptr, QStringLiteral("Aide sur les sauvegardes"),
                                                                 Texte(QStringLiteral("Les sauvegardes sont faites chaque nuit.")))),
        std::unique_ptr<TVWCustomMessage>(CreerFiche<TVWCustomMessage>(nullptr, BoutonsDepuisBits(96), QStringLiteral("Message"),
                                                                       Texte(QStringLiteral("Un message sans genre particulier.")))),
    };
    int32_t x = 10, hauteur = 0;
    for (auto& b : boites) {
        // Same row layout as in Dialogues().
        if (x + b->width() > 1180) {
            x = 10;
            y += hauteur + 12;
            hauteur = 0;
        }
        Poser(C, *b, x, y);
        x += b->width() + 14;
        hauteur = std::max(hauteur, b->height());
    }
    y += hauteur + 16;
}

void Toasts(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Toasts : les quatre genres, un texte trop long coupé"));
    y += 20;
    // Declared before the toasts that receive its address, so it is destroyed after them.
    QWidget controle;
    controle.setGeometry(0, 0, 800, 600);
    const char* const textes[] = {"Copié dans le presse-papiers", "En cours de sélection", "Attention",
                                  "Impossible d'enregistrer les données modifiées par un autre utilisateur"};
    const RefPtr<IInstanciateurToast> instanciateur(NewObject<TInstanciateurToast>());
    int32_t x = 10;
    // The type is also the index of the text: another type needs another entry in textes.
    for (uint8_t type = 0; type < 4; ++type) {
        const RefPtr<IToast> t = instanciateur->CreerToast(&controle);
        t->Afficher(type, QString::fromUtf8(textes[type]), false);
        auto* f = dynamic_cast<TVWToastForm*>(t.Get());
        // The picture is taken while the toast is still displayed, before Fermer().
        Poser(C, *f, x, y);
        t->Fermer();
        // Fixed steps here, with no wrapping: the toasts stand at 10, 270, 530 and 790.
        x += 260;
    }
    y += 66;
}

} // namespace

void PageDialogues(TCanvas& ACanvas)
{
    // Boutons() advances y by 20 + 100 + 20 + 50, so the dialogs' title is drawn at 198. The
    // heights of the next two sections depend on the boxes they build.
    int32_t y = 8;
    Boutons(ACanvas, y);
    Dialogues(ACanvas, y);
    Messages(ACanvas, y);
    Toasts(ACanvas, y);
}
