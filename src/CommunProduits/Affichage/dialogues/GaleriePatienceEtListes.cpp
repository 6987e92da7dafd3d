/*
 * Draws waiting windows, a small settings form, an adjusted grid, group boxes and an open
 * drop-down list, each built as a live widget and copied with PoserFiche. PagePatienceEtListes
 * passes y by reference down the page, but only FenetresPatience and GroupBoxes advance it past
 * their content. NombreBases and GrilleAjustee leave it alone because they share a row, and
 * ListeOuverte comes last. The widgets belong to their section and are gone when it returns.
 */
#include "CommunProduits/Affichage/dialogues/GaleriePatienceEtListes.h"

#include "CommunProduits/Affichage/controles/GridPanel.h"
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/controles/UtilitaireCP_Affichage.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/dialogues/VWReouvertureBases.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/forms/VWMerePatience.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>

namespace {

void FenetresPatience(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Fenêtres d'attente : barre avec texte secondaire et bouton, jauge sans fin"));
    y += 20;
    using O = TVWPatienceOption;
    std::unique_ptr<TVWMerePatience> barre(CreerFiche<TVWMerePatience>(
        nullptr, nullptr, nullptr, TGUID::Creer(), QStringLiteral("Import des élèves"),
        TVWPatienceOptions{O::VWPOAvecInterruption, O::VWPOInfoSecondaire, O::VWPOChiffreProgression}));
    // The text and the bar are set independently but agree: 1240 out of 3100 is 40 percent, the
    // same as 40 out of 100 below.
    barre->SetTexteInfo(QStringLiteral("Fichier eleves_2026.csv : ligne 1 240 sur 3 100"));
    barre->SetValeurMax(100);
    barre->SetValeur(40);
    PoserFiche(C, *barre, 8, y);
    std::unique_ptr<TVWMerePatience> jauge(
        CreerFiche<TVWMerePatience>(nullptr, nullptr, nullptr, TGUID::Creer(), QString(), TVWPatienceOptions{O::VWPOInfinie}));
    PoserFiche(C, *jauge, 488, y);
    // The two windows stand side by side, so the taller one decides where the next section starts.
    y += std::max(barre->height(), jauge->height()) + 16;
}

void NombreBases(TCanvas& C, int32_t& y, int32_t x)
{
    TitreGalerie(C, x, y, QStringLiteral("Nombre de bases du menu « rouvrir »"));
    std::unique_ptr<TFicheNombreBases> fiche(CreerFiche<TFicheNombreBases>());
    fiche->NombreActuel = 5;
    fiche->NombreMax = 10;
    fiche->show();
    // The two numbers are given before the form is shown and the choice is made after, so index 6
    // is the last selection before the drawing.
    fiche->ComboNombreBases()->setCurrentIndex(6);
    PoserFiche(C, *fiche, x, y + 20);
    fiche->hide();
}

void GroupBoxes(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Boîtes de groupe : avec titre, sans titre, avec case à cocher, désactivée"));
    y += 20;
    QWidget panneau;
    panneau.resize(940, 110);
    const QStringList titres{QStringLiteral("Connexion"), QString(), QStringLiteral("Envoyer les e-mails"),
                             QStringLiteral("Désactivée")};
    for (int32_t i = 0; i < 4; ++i) {
        // The two kinds of box share this base type, so everything after the branch treats them
        // alike.
        TVWCustomGroupBox* boite;
        if (i == 2) {
            auto* cb = new TVWCheckBoxGroupBox(&panneau);
            cb->SetCaption(titres[i]);
            cb->SetCBCheckedSansClick(true);
            boite = cb;
        } else {
            boite = new TVWGroupBox(&panneau);
            boite->SetCaption(titres[i]);
        }
        // The boxes start at 8, 240, 472 and 704; the last ends at 924, inside the panel's 940.
        // The geometry is set before the inner rectangle is read, since that rectangle places the
        // label and the combo.
        boite->setGeometry(8 + i * 232, 6, 220, 96);
        auto* libelle = new TVWLabel(boite);
        libelle->SetCaption(QStringLiteral("Adresse du serveur"));
        libelle->move(boite->GetClientRectAtypique().Left, boite->GetClientRectAtypique().Top);
        auto* combo = new TVWComboBox(boite);
        combo->addItem(QStringLiteral("smtp.exemple.fr"));
        combo->setGeometry(boite->GetClientRectAtypique().Left, boite->GetClientRectAtypique().Top + 22, 180,
                           combo->height());
        // Disabling the box also disables its children in Qt, so the label and the combo are drawn
        // disabled too.
        if (i == 3) boite->setEnabled(false);
    }
    PoserFiche(C, panneau, 8, y);
    y += panneau.height() + 16;
}

void ListeOuverte(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Liste déroulante ouverte, cadre de survol sur « Salle 103 »"));
    QWidget hote;
    hote.setGeometry(0, 0, 200, 40);
    // Declared after its host, so it is destroyed first. It also provides the list used below, and
    // must outlive that use.
    TAutoCloseListBoxAbstractLinker lien(&hote);
    lien.SetComboRect(TRect{0, 0, 160, 18});
    lien.DropDown(TPoint{0, 0}, {QStringLiteral("Salle 101"), QStringLiteral("Salle 102"), QStringLiteral("Salle 103"),
                                 QStringLiteral("Gymnase"), QStringLiteral("CDI")},
                  160, 18, 1);
    TAutoCloseListBox* liste = lien.ListBox();
    // Item 2 is "Salle 103", the third entry. The rectangle is in viewport coordinates, which is
    // why the event goes to the viewport and not to the list itself.
    const QPoint survol = liste->visualItemRect(liste->item(2)).center();
    QMouseEvent mouvement(QEvent::MouseMove, survol, liste->viewport()->mapToGlobal(survol), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    // The hover frame needs a mouse move, and this one is simulated. sendEvent delivers it before
    // returning, so the event can live on the stack and the frame is ready for the drawing.
    QCoreApplication::sendEvent(liste->viewport(), &mouvement);
    PoserFiche(C, *liste, 8, y + 20);
    lien.Hide();
}

void GrilleAjustee(TCanvas& C, int32_t& y, int32_t x)
{
    TitreGalerie(C, x, y, QStringLiteral("Grille ajustée à ses contrôles (cadres des cellules)"));
    QWidget fond;
    auto* grille = new TVWGridPanel(&fond);
    grille->SetDrawBorders(true);
    grille->resize(400, 200);
    const QStringList textes{QStringLiteral("Nom"), QStringLiteral("Professeur principal de la classe"),
                             QStringLiteral("Salle"), QStringLiteral("B12")};
    for (int32_t i = 0; i < 4; ++i) {
        auto* l = new TVWLabel;
        l->SetCaption(textes[i]);
        // Fixed policies keep each label at the size given below, so the grid is adjusted to the
        // labels and not the reverse.
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        l->resize(l->sizeHint() + QSize(8, 6));
        // Column i % 2 and row i / 2 fill the grid row by row: item 1 goes to column 1, row 0, and
        // item 2 to column 0, row 1.
        grille->AddControl(l, i % 2, i / 2);
    }
    AjusterGridPanel(grille);
    // Must follow the adjustment, which changes the grid's initial 400 by 200; otherwise the
    // background would keep the old size.
    fond.resize(grille->size());
    PoserFiche(C, fond, x, y + 20);
}

} // namespace

void PagePatienceEtListes(TCanvas& C)
{
    int32_t y = 8;
    FenetresPatience(C, y);
    const int32_t haut = y;
    NombreBases(C, y, 8);
    GrilleAjustee(C, y, 400);
    // Neither section of this row moves y, so a fixed band of 150 is reserved for them; taller
    // content would run into the group boxes.
    y = haut + 150;
    GroupBoxes(C, y);
    ListeOuverte(C, y);
}
