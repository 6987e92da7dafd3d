// The gallery page of the data servers' small entries, light and dark, written as PNG: the port
// editor over a list cell, the IP dialog by block (its mask list open) and by range, the labels
// dialog and the identifier window.
#include "console/dataservers/FicheAjoutePlageIP.h"
#include "console/dataservers/FicheSaisieLibellesServeurAdministre.h"
#include "console/dataservers/FicheTexteSansEdition.h"
#include "console/shell/SaisiePortTCP.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "testing/PageGalerie.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace EssaiEdition;

namespace {

// Adds nothing to its base class: the list needs an owner, and the inherited behaviour is enough
// for a picture.
class TProprietaireGalerie : public TProprietaireGrilleListe
{
};

// A list of remote servers' ports with the editor open over the second row's cell.
void EditeurPortSurCellule(TCanvas& C, int32_t AX, int32_t AY)
{
    TitreGalerie(C, AX, AY, QStringLiteral("Port saisi dans une cellule"));
    // Declared before the window. The list is a child of that window and is deleted with it, while
    // its owner still exists.
    TProprietaireGalerie proprietaire;
    QWidget fenetre;
    auto* liste = new TVelloriaListe(&proprietaire, &fenetre);
    liste->SetDefaultRowHeight(22);
    for (const char* titre : {"Serveur", "Port"}) {
        auto* c = new EssaiColonnes::TColonneEssai(QString::fromUtf8(titre), 110, QString());
        c->Autorisee = true;
        liste->AjouterColonne(c);
    }
    // Two columns and five rows, of which row 0 holds the titles. At 110 wide and 22 high they
    // take 220 by 110, within the 240 by 130 window.
    liste->ChangeSize(2, 5, false);
    liste->SetFixedCols(0);
    liste->SetFixedRows(1);
    fenetre.resize(240, 130);
    liste->setGeometry(0, 0, 240, 130);
    fenetre.show();
    TScenario scenario;
    // The step is queued before the entry starts, because the entry call below keeps control until
    // the editor closes. It runs once the editor exists and is visible.
    scenario.Puis(
        [&] {
            // The picture shows this text instead of the 21200 passed in below.
            Editeur()->setText(QStringLiteral("http"));
            PoserFiche(C, fenetre, AX, AY + 20);
            // Escape comes after the picture is taken, and it ends the entry: without it the call
            // below would go on waiting.
            QTest::keyClick(Editeur(), Qt::Key_Escape);
        },
        [] { return Editeur() && Editeur()->isVisible(); });
    // Both variables are required by the call but not read afterwards, since the entry is
    // cancelled.
    uint16_t port = 21200;
    TypeToucheDeValidation fin;
    // Column 1 is the port and row 2 the second row under the titles.
    SaisirPortTCPDansListe(port, liste, 1, 2, fin, true, true, true, false, {});
}

// The dialog with its mask list drawn open under the combo box, as its owner drawing paints it.
void DialogueBlocAvecMasques(TCanvas& C, int32_t AX, int32_t AY)
{
    TitreGalerie(C, AX, AY, QStringLiteral("Par bloc : 10.0.0.0, masque /8 choisi, liste ouverte"));
    std::unique_ptr<TFicheAjoutePlageIP> f(CreerFiche<TFicheAjoutePlageIP>(nullptr));
    f->SaisirAdresseBloc(QStringLiteral("10.0.0.0"));
    // Masks are listed from /32 down, so the index is 32 minus the prefix length: /8 is item 24.
    f->icmbxMasque()->setCurrentIndex(32 - 8);
    // Qt does not emit activated when the index is changed by code, so it is emitted here for the
    // form to react as it does to a user's choice.
    emit f->icmbxMasque()->activated(32 - 8);
    // The form is drawn first, as the open list is painted over it.
    PoserFiche(C, *f, AX, AY + 20, true);
    TVWComboBox* boite = f->icmbxMasque();
    // The bottom left corner of the combo box in the form's coordinates. The form's position on
    // the page and its frame are added below.
    const QPoint p = boite->mapTo(f.get(), QPoint(0, boite->height()));
    int32_t largeur = 0;
    f->icmbxMasqueCalcItemWidth(boite, C, 0, largeur);
    // The width the form computes for its items plus a margin of 10, but never narrower than the
    // combo box.
    largeur = std::max(largeur + 10, boite->width());
    const int32_t hauteurItem = 18, visibles = 12;
    const int32_t x = AX + p.x() + 1, y = AY + 20 + p.y() + 1;   // the form's frame
    C.Brush.Color = CouleurFondSaisie(false);
    C.Pen.Color = CouleurBordure();
    // Twelve items of 18 make 216, plus one pixel of border at the top and one at the bottom: 218.
    C.Rectangle(TRect{x, y, x + largeur, y + visibles * hauteurItem + 2});
    for (int32_t i = 0; i < visibles; ++i) {
        const TRect r{x + 1, y + 1 + i * hauteurItem, x + largeur - 1, y + 1 + (i + 1) * hauteurItem};
        TComboDrawState etat;
        // The visible part starts at item 14, so it runs from 14 to 25, which is /18 to /7. Item
        // 24 is drawn at i = 10 and is the highlighted one.
        if (i == boite->currentIndex() - 14) etat.Inclure(TComboDrawStateElement::odSelected);
        f->icmbxMasqueComboBoxDrawItem(boite, C, i + 14, r.Width(), r.Height(), r, etat);
    }
}

void PageServeursDonnees(TCanvas& C)
{
    EditeurPortSurCellule(C, 10, 8);

    std::unique_ptr<TFicheAjoutePlageIP> plage(CreerFiche<TFicheAjoutePlageIP>(nullptr));
    // The mode is chosen before the addresses are entered. In the two calls that follow, false is
    // the start of the range and true its end.
    plage->ChoisirModePlage(true);
    plage->SaisirAdressePlage(false, QStringLiteral("192.168.1.10"));
    plage->SaisirAdressePlage(true, QStringLiteral("192.168.1.20"));
    TitreGalerie(C, 280, 8, QStringLiteral("Par plage : 192.168.1.10 à 192.168.1.20"));
    PoserFiche(C, *plage, 280, 28, true);

    DialogueBlocAvecMasques(C, 740, 8);

    std::unique_ptr<TFicheSaisieLibellesServeurAdministre> libelles(CreerFiche<TFicheSaisieLibellesServeurAdministre>(nullptr));
    libelles->Initialiser(QStringLiteral("Lycée Victor-Hugo"), QStringLiteral("Serveur du bâtiment B"));
    TitreGalerie(C, 10, 400, QStringLiteral("Libellés du serveur"));
    PoserFiche(C, *libelles, 10, 420, true);

    // Initialiser is deliberately left out, so that the window appears with no name entered.
    std::unique_ptr<TFicheSaisieLibellesServeurAdministre> vide(CreerFiche<TFicheSaisieLibellesServeurAdministre>(nullptr));
    TitreGalerie(C, 420, 400, QStringLiteral("Sans nom : Valider inactif"));
    PoserFiche(C, *vide, 420, 420, true);

    std::unique_ptr<TFicheTexteSansEdition> guid(CreerFiche<TFicheTexteSansEdition>(nullptr));
    guid->setWindowTitle(QStringLiteral("GUID"));
    guid->SetTexte(QStringLiteral("{7C1D5E2A-93B4-4F08-A6D1-2E5B8C3F9A40}"));
    TitreGalerie(C, 10, 560, QStringLiteral("Identifiant d'un serveur (copié dans le presse-papiers)"));
    PoserFiche(C, *guid, 10, 580, true);
}

} // namespace

// A single page holds all the entries, so a form that grows must still fit in 1240 by 720 without
// covering its neighbours.
TEST(GalerieServeursDonnees, WritesThePortIpLabelsAndIdentifierEntries)
{
    EcrirePageGalerie(QStringLiteral("galerie_serveurs_donnees"), {1240, 720}, PageServeursDonnees, 20);
}
