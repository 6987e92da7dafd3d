/*
 * Draws check boxes, radio buttons and message boxes by building real widgets, rendering them off
 * screen and copying the images onto the canvas. PageCasesEtMessages runs four sections from top
 * to bottom; each receives y by reference, puts its title there and moves y down for the next.
 * Poser is where a widget becomes pixels, and Rangee uses it to lay out, then delete, the boxes
 * that Service and Riches create. Colours are read from the current display mode at drawing time,
 * so the mode has to be set before the page is drawn.
 */
#include "CommunProduits/Affichage/dialogues/GalerieCasesEtMessages.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"

#include <QImage>
#include <memory>

namespace {

// ColorToRGB comes first because GetRValue, GetGValue and GetBValue read plain byte channels,
// which a symbolic colour value does not hold.
QColor VersQColorGM(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The widget drawn onto the page at (x, y), in the console's palette of the display mode.
void Poser(TCanvas& C, QWidget& AWidget, int32_t AX, int32_t AY)
{
    QPalette palette = TStyleVW(EstModeSombre()).standardPalette();
    // The three groups are set separately so that a disabled widget gets the disabled text colour,
    // while active and inactive ones look the same even though no window has the focus.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Base, VersQColorGM(CouleurFondSaisie(false)));
        palette.setColor(g, QPalette::Text, VersQColorGM(CouleurTexte(g != QPalette::Disabled)));
        palette.setColor(g, QPalette::WindowText, VersQColorGM(CouleurTexte(g != QPalette::Disabled)));
        palette.setColor(g, QPalette::ButtonText, VersQColorGM(CouleurTexte(g != QPalette::Disabled)));
        // A window, or a widget with no palette of its own, keeps the Window colour it already
        // has. The panel built in Cases has no parent, so it counts as a window and its
        // CouleurFond background survives the new palette.
        if (!AWidget.testAttribute(Qt::WA_SetPalette) || AWidget.isWindow())
            palette.setColor(g, QPalette::Window, AWidget.palette().color(g, QPalette::Window));
    }
    AWidget.setPalette(palette);
    QImage image(AWidget.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the background is filled in first for whatever the
    // widget does not paint itself.
    image.fill(VersQColorGM(CouleurFond()));
    AWidget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    C.Pen.Color = CouleurBordure();
    // The frame is drawn after the image, so the brush must be clear: a solid one would fill the
    // rectangle over the widget.
    C.Brush.Style = TBrushStyle::bsClear;
    C.Draw(AX, AY, TGraphic(image));
    // The frame lies just outside the image: a widget 100 wide placed at 10 gives a rectangle from
    // 9 to 111.
    C.Rectangle(AX - 1, AY - 1, AX + AWidget.width() + 1, AY + AWidget.height() + 1);
    // Callers go on drawing with the same canvas, so the solid brush is put back; the pen keeps
    // the border colour.
    C.Brush.Style = TBrushStyle::bsSolid;
}

void Cases(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Cases à cocher et boutons radio : états, légendes HTML et liens, légende à gauche, texte replié"));
    y += 20;
    // The panel lives on the stack and is the parent of the controls below, which it deletes when
    // the function returns.
    QWidget panneau;
    panneau.resize(1180, 150);
    QPalette p = panneau.palette();
    p.setColor(QPalette::Window, VersQColorGM(CouleurFond()));
    panneau.setPalette(p);
    panneau.setAutoFillBackground(true);
    int32_t x = 8, yy = 6;
    // Stacks controls in columns 290 apart and starts a new one once yy passes 110. With controls
    // 20 high, yy goes 6, 32, 58, 84, 110, and the fifth still fits because 110 is not above the
    // limit; then 136 sends the next control to the top. It reads the height at once, so call it
    // after the caption and wrapping are set.
    auto placer = [&](TVWCustomRadioCheck* c) {
        c->move(x, yy);
        yy += c->height() + 6;
        if (yy > 110) {
            yy = 6;
            x += 290;
        }
    };
    auto* a = new TVWCheckBox(&panneau);
    a->SetCaption(QStringLiteral("&Non cochée"));
    placer(a);
    auto* b = new TVWCheckBox(&panneau);
    b->SetCaption(QStringLiteral("&Cochée && active"));
    b->SetChecked(true);
    placer(b);
    auto* g = new TVWCheckBox(&panneau);
    g->SetAllowGrayed(true);
    g->SetState(TCheckBoxState::cbGrayed);
    g->SetCaption(QStringLiteral("Indéterminée"));
    placer(g);
    auto* d = new TVWCheckBox(&panneau);
    d->SetChecked(true);
    d->setEnabled(false);
    d->SetCaption(QStringLiteral("Cochée, désactivée"));
    placer(d);
    auto* h = new TVWCheckBox(&panneau);
    h->SetHTMLCaption(true);
    h->SetCaption(QStringLiteral("J'accepte les <a href=\"https://exemple.fr/conditions\">conditions</a> <b>générales</b>"));
    placer(h);
    auto* gauche = new TVWCheckBox(&panneau);
    gauche->SetAlignment(TLeftRight::taLeftJustify);
    gauche->SetCaption(QStringLiteral("Légende à gauche"));
    gauche->SetChecked(true);
    placer(gauche);
    auto* r1 = new TVWRadioButton(&panneau);
    r1->SetCaption(QStringLiteral("Radio &cochée"));
    r1->SetChecked(true);
    placer(r1);
    auto* r2 = new TVWRadioButton(&panneau);
    r2->SetCaption(QStringLiteral("Radio du même groupe"));
    placer(r2);
    auto* r3 = new TVWRadioButton(&panneau);
    r3->SetHTMLCaption(true);
    r3->SetCaption(QStringLiteral("Radio <span style=\"color: #1B9465;\">en couleur</span>, <i>italique</i>"));
    r3->setEnabled(false);
    placer(r3);
    auto* r4 = new TVWRadioButton(&panneau);
    // The group is changed before the button is checked, so that it does not compete with r1,
    // which stays checked in the default group.
    r4->SetGroupeIndex(1);
    r4->SetChecked(true);
    r4->SetCaption(QStringLiteral("Autre groupe, cochée"));
    placer(r4);
    auto* replie = new TVWCheckBox(&panneau);
    // Wrapping and target width are both set before placer measures the control, since the wrapped
    // text decides its height.
    replie->SetWordWrap(true);
    replie->SetTargetWidth(260);
    replie->SetCaption(QStringLiteral("Une légende assez longue pour être repliée sur plusieurs lignes dans sa largeur cible"));
    placer(replie);
    Poser(C, panneau, 10, y);
    y += panneau.height() + 16;
}

// Boxes placed left to right, wrapping at the page's width.
void Rangee(TCanvas& C, int32_t& y, const std::vector<TVWCustomBoiteDeDialogue*>& ABoites)
{
    // hauteur is the tallest box of the current row only; it decides how far y moves when the row
    // ends.
    int32_t x = 10, hauteur = 0;
    for (TVWCustomBoiteDeDialogue* b : ABoites) {
        // With widths 400, 450 and 600, the boxes would start at 10, 424 and 888; the third would
        // end at 1488, so it goes back to 10 on a new row. A box too wide for an empty row is
        // still drawn, 12 lower.
        if (x + b->width() > 1390) {
            x = 10;
            y += hauteur + 12;
            hauteur = 0;
        }
        Poser(C, *b, x, y);
        x += b->width() + 14;
        hauteur = std::max(hauteur, b->height());
        // Rangee takes ownership of the boxes, so a caller must not touch its pointers after the
        // call.
        delete b;
    }
    y += hauteur + 16;
}

void Service(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Service de messages : information, confirmation [Oui, Non], dialogue [OK, Annuler], confirmation avec délai"));
    y += 20;
    auto* info = CreerFiche<TVWInformationNCheckBox>(nullptr, TVWBDBoutons{});
    info->SetTitreMessage(QStringLiteral("Sauvegarde"));
    info->SetTexteMessage(QStringLiteral("La sauvegarde de la base est terminée."));
    auto* conf = CreerFiche<TVWConfirmationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBYes, TVWBDBouton::VWBNo});
    conf->SetTitreMessage(QStringLiteral("Suppression"));
    conf->SetTexteMessage(QStringLiteral("Supprimer les 3 utilisateurs sélectionnés ?"));
    auto* dial = CreerFiche<TVWSkinBoiteDeDialogueNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBOK, TVWBDBouton::VWBCancel},
                                                             QStringLiteral("Publication"));
    dial->SetTexteMessage(QStringLiteral("Publier le planning modifié ?"));
    auto* delai = CreerFiche<TVWConfirmationNCheckBoxAvecDelai>(nullptr, TVWBDBoutons{TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK});
    delai->SetTexteMessage(QStringLiteral("Une mise à jour est disponible : elle s'installera dans 20 secondes."));
    // The list order is the drawing order, left to right; the four pointers are dangling once this
    // returns.
    Rangee(C, y, {info, conf, dial, delai});
}

void Riches(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Boîtes riches : cases et radios par niveau, bouton supplémentaire, case du bas, case HTML"));
    y += 20;
    auto* q = CreerFiche<TVWConfirmationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK});
    q->SetTitreQuestion(QStringLiteral("Séquence de numérotation"));
    q->SetTexteQuestion(QStringLiteral("Que faire de la séquence existante ?"));
    q->AjouterUnRadioButton(QStringLiteral("La &conserver"), 0, QStringLiteral("ConserverSequence"), 0, true, {});
    q->AjouterUnRadioButton(QStringLiteral("La recommencer à 1"), 0, QStringLiteral("Recommencer"), 1, false, {});
    q->AjouterUneCheckBox(QStringLiteral("Appliquer aussi aux archives"), 1, QStringLiteral("Archives"), -1, true, {});
    q->AjouterUneCheckBox(QStringLiteral("Et à leurs copies"), 2, QStringLiteral("Copies"), -1, false, {});
    q->AjouterUnBouton(QStringLiteral("Voir les &détails"), QStringLiteral("Details"), -1, {});
    q->SetTexteCheckBoxBas(QStringLiteral("Ne plus poser la question"));
    auto* s = CreerFiche<TVWConfirmationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBYes, TVWBDBouton::VWBNo});
    s->SetTitreMessage(QStringLiteral("Suppression & archivage"));
    // HTML display is switched on before the text is given, because the text contains tags and an
    // input element that is to become a check box.
    s->SetDisplayHTML(true);
    s->SetTexteMessage(QStringLiteral("Supprimer la base <b>Lycée 2026</b> ?<br /><input type=\"checkbox\" id=\"CB_Suppression\" checked>"
                                      " Supprimer aussi ses sauvegardes"));
    Rangee(C, y, {q, s});
}

void Aide(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Dialogue d'aide décrit par un fichier"));
    y += 20;
    // The dialog description is loaded from memory, so the page needs no file on disk. The editor
    // stays alive until the dialog it returned has been drawn.
    TVWTraductionEditeur editeur;
    editeur.ChargerFlux(QByteArrayLiteral(
        R"({"titre": "Aide sur les utilisateurs", "type": 4, "width": 460,
            "html": {"_T": 23, "V": "<h3>Les utilisateurs</h3><p>Chaque utilisateur a un <b>profil</b> qui décide de ses droits.</p><ul><li>Double-cliquez pour modifier.</li><li>Glissez pour réordonner.</li></ul><p>Voir <a href=\"https://exemple.fr/aide\">la documentation</a>.</p>"}})"));
    // With no dialog, only the title is drawn and y stays just below it. Unlike the boxes given to
    // Rangee, this dialog is not deleted here.
    if (TVWCustomBoiteDeDialogue* d = editeur.Dialogue()) {
        Poser(C, *d, 10, y);
        y += d->height() + 16;
    }
}

} // namespace

// The order of the calls is the order on the page, since each section starts at the y left by the
// one before.
void PageCasesEtMessages(TCanvas& ACanvas)
{
    int32_t y = 8;
    Cases(ACanvas, y);
    Service(ACanvas, y);
    Riches(ACanvas, y);
    Aide(ACanvas, y);
}
