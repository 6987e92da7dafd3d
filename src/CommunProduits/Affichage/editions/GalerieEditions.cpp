/*
 * Draws the gallery page by building real controls on a panel, grabbing it as an image and
 * painting this on the canvas. Each section builds a TPlanche, places its captions and controls,
 * calls Montrer, then Dessiner; controls placed after Montrer would stay hidden and be missing
 * from the image. Both sections move the shared y past what they drew, so that the next drawing
 * starts below. The default locale is French while the controls exist and is put back at the end.
 */
#include "CommunProduits/Affichage/editions/GalerieEditions.h"

#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <memory>

namespace {

// A shown panel in the display mode's colours, whose controls keep their own input colours.
class TPlanche
{
public:
    TPlanche(int32_t ALargeur, int32_t AHauteur) : FStyle(EstModeSombre())
    {
        FPanneau = std::make_unique<QWidget>();
        FPanneau->setStyle(&FStyle);
        QPalette p = FStyle.standardPalette();
        // The three groups are filled one by one, since a disabled control reads its colours from
        // a group of its own; only the text colours differ there.
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(g, QPalette::Window, VersQColor(CouleurFond()));
            p.setColor(g, QPalette::WindowText, VersQColor(CouleurTexte(g != QPalette::Disabled)));
            p.setColor(g, QPalette::Base, VersQColor(CouleurFondSaisie(false)));
            p.setColor(g, QPalette::Text, VersQColor(CouleurTexte(g != QPalette::Disabled)));
            p.setColor(g, QPalette::Button, VersQColor(CouleurFondSaisie(false)));
            p.setColor(g, QPalette::ButtonText, VersQColor(CouleurTexte(g != QPalette::Disabled)));
        }
        FPanneau->setPalette(p);
        FPanneau->setAutoFillBackground(true);
        FPanneau->resize(ALargeur, AHauteur);
        // The panel must be a shown window for a control to take the focus, so it is put at
        // negative coordinates, where it does not normally appear on the screen.
        FPanneau->move(-3000, -3000);
    }

    QWidget* Panneau() const { return FPanneau.get(); }

    void Legende(const QString& ATexte, int32_t AX, int32_t AY)
    {
        auto* l = new QLabel(ATexte, FPanneau.get());
        l->move(AX, AY);
        l->adjustSize();
    }

    template <typename T>
    T* Poser(int32_t AX, int32_t AY, int32_t ALargeur)
    {
        // The panel owns the control and deletes it. The style is set on each one since Qt does
        // not pass a widget's style down to its children.
        auto* c = new T(FPanneau.get());
        c->setStyle(&FStyle);
        c->setGeometry(AX, AY, ALargeur, 20);
        return c;
    }

    void Montrer(QWidget* AFocus = nullptr)
    {
        FPanneau->show();
        FPanneau->activateWindow();
        // Pending show and activation events are handled before the focus is set, and the focus
        // events after it, so that the image taken next has the focus look.
        QApplication::processEvents();
        if (AFocus) {
            AFocus->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        }
    }

    void Dessiner(TCanvas& C, int32_t AX, int32_t AY)
    {
        // grab renders the panel with its children, so its place on the screen does not matter.
        const QImage image = FPanneau->grab().toImage();
        C.Draw(AX, AY, TGraphic(image));
    }

private:
    // Declared before the panel so as to be destroyed after it: setStyle does not take ownership,
    // and the widgets use the style until they go.
    TStyleVW FStyle;
    std::unique_ptr<QWidget> FPanneau;
};

void Edits(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Zones de saisie : texte indicatif, glyphe et image à droite, cadre du focus, "
                                         "lecture seule, aspect libellé, mot de passe, masques"));
    y += 20;
    TPlanche p(1000, 120);
    p.Legende(QStringLiteral("Indicatif"), 10, 4);
    p.Poser<TVWEdit>(10, 20, 150)->SetTexteIndicatif(QStringLiteral("Rechercher un utilisateur"));
    p.Legende(QStringLiteral("Glyphe"), 175, 4);
    auto* glyphe = p.Poser<TVWEdit>(175, 20, 150);
    glyphe->setText(QStringLiteral("12/05/2026"));
    glyphe->SetGlypheBouton(QString(QChar(C_icon_calendar)), clNone);
    p.Legende(QStringLiteral("Image (unité)"), 340, 4);
    auto* image = p.Poser<TVWNumericEdit>(340, 20, 150);
    image->SetValue(250);
    image->SetUnitText(QStringLiteral("Mo"));
    p.Legende(QStringLiteral("Focus"), 505, 4);
    auto* focus = p.Poser<TVWEdit>(505, 20, 150);
    focus->setText(QStringLiteral("administrateur"));
    p.Legende(QStringLiteral("Lecture seule"), 670, 4);
    auto* lecture = p.Poser<TVWEdit>(670, 20, 150);
    lecture->setText(QStringLiteral("non modifiable"));
    lecture->SetReadOnly(true);
    p.Legende(QStringLiteral("Aspect libellé"), 835, 4);
    auto* libelle = p.Poser<TVWEdit>(835, 20, 150);
    libelle->setText(QStringLiteral("comme un libellé"));
    libelle->AspectLibelle();

    p.Legende(QStringLiteral("Mot de passe (œil, focus)"), 10, 54);
    auto* mdp = p.Poser<TVWEditPassword>(10, 70, 150);
    mdp->setText(QStringLiteral("secret"));
    p.Legende(QStringLiteral("Mot de passe (vide)"), 175, 54);
    p.Poser<TVWEditPassword>(175, 70, 150);
    p.Legende(QStringLiteral("Téléphone"), 340, 54);
    auto* tel = p.Poser<TVWEditMask>(340, 70, 150);
    tel->SetEditMask(QStringLiteral("!99 99 99 99 99 99;0;–"));
    tel->SetTexte(QStringLiteral("0123456789"));
    p.Legende(QStringLiteral("Indicatif pays"), 505, 54);
    auto* pays = p.Poser<TVWEditMask>(505, 70, 80);
    pays->SetEditMask(QStringLiteral("!\\+\\ 999;0; "));
    pays->SetTexte(QStringLiteral("33"));
    p.Legende(QStringLiteral("Date (masque)"), 670, 54);
    auto* date = p.Poser<TVWEditMask>(670, 70, 150);
    date->SetEditMask(QStringLiteral("!90\\/90\\/0000;1;0"));
    date->SetTexte(QStringLiteral("31/12/2026"));
    date->SetGlypheBouton(QString(QChar(C_icon_calendar)), clNone);
    p.Montrer(mdp);
    p.Dessiner(C, 8, y);
    // the focus frame, drawn over its place (one focus per window)
    TPlanche q(170, 30);
    auto* focalise = q.Poser<TVWEdit>(10, 5, 150);
    focalise->setText(QStringLiteral("administrateur"));
    q.Montrer(focalise);
    // The edit sits at 10, 5 in this panel, itself drawn at 495, 15 from the first one's corner:
    // it lands on 505, 20, just over the edit already drawn there.
    q.Dessiner(C, 8 + 495, y + 15);
    // 120 for the panel and 10 of gap; the second section counts 130 and 20 in the same way.
    y += 130;
}

void Numeriques(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Saisies numériques avec unité : entier, réel, durée, heure ; listes ; compteurs"));
    y += 20;
    TPlanche p(1000, 130);
    p.Legende(QStringLiteral("Entier (ms)"), 10, 4);
    auto* entier = p.Poser<TVWNumericEdit>(10, 20, 120);
    entier->SetMaxValue(60000);
    entier->SetValue(1500);
    entier->SetUnitText(QStringLiteral("ms"));
    p.Legende(QStringLiteral("Réel (Mo)"), 145, 4);
    auto* reel = p.Poser<TVWNumericEdit>(145, 20, 120);
    reel->SetValueType(TypeValueType::vtFloat);
    reel->SetValue(2.5);
    reel->SetUnitText(QStringLiteral("Mo"));
    p.Legende(QStringLiteral("Durée (h)"), 280, 4);
    auto* duree = p.Poser<TVWNumericEdit>(280, 20, 120);
    // Hours and minutes are written as whole part and decimals: 125.45 stands for 125 hours 45
    // minutes, and 8.3 below for 8 hours 30, since .3 is .30.
    duree->SetValueType(TypeValueType::vtHours);
    duree->SetValue(125.45);
    duree->SetUnitText(QStringLiteral("h"));
    p.Legende(QStringLiteral("Heure"), 415, 4);
    auto* heure = p.Poser<TVWNumericEdit>(415, 20, 120);
    heure->SetValueType(TypeValueType::vtTime);
    heure->SetValue(8.3);
    p.Legende(QStringLiteral("Auto-dimensionné"), 550, 4);
    // The name ends in an underscore because auto is a keyword.
    auto* auto_ = p.Poser<TVWNumericEdit>(550, 20, 120);
    auto_->SetMaxValue(65535);
    auto_->SetUnitText(QStringLiteral("port"));
    auto_->SetAutoSize(true);
    auto_->SetValue(8080);

    p.Legende(QStringLiteral("Liste (texte par défaut)"), 10, 54);
    auto* defaut = p.Poser<TVWComboBox>(10, 70, 160);
    defaut->addItems({QStringLiteral("Lundi"), QStringLiteral("Mardi")});
    // Adding items to an empty combo box selects the first one; -1 clears this so that the default
    // text can appear.
    defaut->setCurrentIndex(-1);
    defaut->SetDefaultText(QStringLiteral("Choisir un jour"));
    p.Legende(QStringLiteral("Liste (choix)"), 185, 54);
    auto* choix = p.Poser<TVWComboBox>(185, 70, 100);
    choix->addItems({QStringLiteral("Base principale de l'établissement"), QStringLiteral("Base d'essai")});
    choix->setCurrentIndex(0);
    p.Legende(QStringLiteral("Compteur"), 300, 54);
    auto* spin = p.Poser<TVWSpinEdit>(300, 70, 80);
    spin->SetMaxValue(99);
    spin->SetValue(12);
    p.Legende(QStringLiteral("Compteur réel"), 395, 54);
    auto* spinReel = p.Poser<TVWSpinEdit>(395, 70, 90);
    spinReel->SetValueType(TypeValueType::vtFloat);
    spinReel->SetIncrement(0.1);
    spinReel->SetValue(0.3);
    p.Legende(QStringLiteral("Compteur inactif"), 500, 54);
    auto* spinInactif = p.Poser<TVWSpinEdit>(500, 70, 80);
    spinInactif->SetValue(7);
    spinInactif->setEnabled(false);
    p.Montrer();
    p.Dessiner(C, 8, y);

    // the widened list, opened under the box
    choix->showPopup();
    QApplication::processEvents();
    // The list opens in a window of its own, which the panel's image does not include; it is
    // grabbed through the view's window, after the events are handled and before hidePopup.
    QWidget* liste = choix->view()->window();
    const QImage ouverte = liste->grab().toImage();
    C.Draw(8 + 600, y + 54, TGraphic(ouverte));
    TitreGalerie(C, 608, y + 36, QStringLiteral("Liste élargie (%1 px pour une boîte de 100)").arg(choix->LargeurListe()));
    choix->hidePopup();
    y += 150;
}

} // namespace

void PageEditions(TCanvas& ACanvas)
{
    // A default-built QLocale is the current default, so this keeps the caller's.
    // SeparateurDecimalSaisie and SeparateurHeureSaisie read the default locale at each call, so
    // French must be set before the controls are built.
    const QLocale ancienne;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    int32_t y = 8;
    Edits(ACanvas, y);
    Numeriques(ACanvas, y);
    QLocale::setDefault(ancienne);
}
