// The spy's gallery pages, light and dark, written as PNG beside the test executable for a person to
// look at: the spy opened on a sample window, and the overlay over that window in each drawing.
#include "diagnostics/FicheEspionStructureF11.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A small form: a title, a panel with padding holding an entry and two buttons (one sticking out
// on the left), a hidden panel.
struct TFenetreExemple
{
    // Parent of the other widgets, directly or through the panel: Qt deletes them with it, so the
    // raw pointers below are good for as long as this structure lives.
    QWidget Forme;
    QWidget* Panneau;
    QPushButton* Valider;
    QPushButton* Deborde;

    TFenetreExemple()
    {
        // The object names matter beyond styling: PageSurimpressions uses them as the labels of
        // its tree nodes.
        Forme.setObjectName("FicheExemple");
        Forme.setWindowTitle(QStringLiteral("Fiche exemple"));
        Forme.setGeometry(40, 40, 250, 170);
        auto* titre = new QLabel(QStringLiteral("Paramètres du serveur"), &Forme);
        titre->setObjectName("LblTitre");
        titre->setGeometry(10, 6, 200, 20);
        Panneau = new QWidget(&Forme);
        Panneau->setObjectName("PanneauSaisie");
        Panneau->setGeometry(10, 30, 230, 90);
        Panneau->setContentsMargins(6, 6, 6, 6);
        // Distinct from the contents margins of 6 set just above: the panel carries both kinds
        // when it is drawn with dtMargins.
        DefinirMarges(Panneau, true, QMargins(4, 4, 4, 4));
        DefinirAlignement(Panneau, TAlign::alTop);
        auto* saisie = new QLineEdit(QStringLiteral("Lycée Jean Moulin"), Panneau);
        saisie->setObjectName("EdNom");
        saisie->setGeometry(8, 8, 214, 24);
        Valider = new QPushButton(QStringLiteral("Valider"), Panneau);
        Valider->setObjectName("BtnValider");
        Valider->setGeometry(120, 50, 100, 30);
        Deborde = new QPushButton(QStringLiteral("Annuler"), Panneau);
        Deborde->setObjectName("BtnAnnuler");
        // The panel starts at x = 10 in the form, so this button starts at 10 - 30 = -20, left of
        // the form itself; its parent clips that part when painted.
        Deborde->setGeometry(-30, 50, 100, 30);
        auto* cache = new QWidget(&Forme);
        cache->setObjectName("PanneauCache");
        // Hidden explicitly before the form is shown, so showing the form leaves it hidden.
        cache->hide();
        auto* bas = new QPushButton(QStringLiteral("Fermer"), &Forme);
        bas->setObjectName("BtnFermer");
        bas->setGeometry(140, 130, 100, 30);
        Forme.show();
        // Lets the showing take effect before the pages map positions to the screen or render the
        // form.
        QApplication::processEvents();
    }
};

QImage Rendu(QWidget& AWidget)
{
    QImage image(AWidget.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; whatever the widget does not paint must come out
    // transparent.
    image.fill(Qt::transparent);
    AWidget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void PageEspion(TCanvas& C)
{
    TFenetreExemple f;
    TypeParametresF11 p;
    InitialiserParametresF11(p);
    // The point is 10 pixels inside the "Valider" button, in screen coordinates, so the form must
    // already be on screen. The form, declared first, also outlives the spy that inspects it.
    TInstanciateurEspionStructureF11 instanciateur(p, f.Valider->mapToGlobal(QPoint(10, 10)));
    std::unique_ptr<TFicheEspionStructureF11> fiche(
        CreerFiche<TFicheEspionStructureF11>(&instanciateur, instanciateur.CtrlCurseur(), instanciateur.CtrlFocused()));
    TitreGalerie(C, 8, 8, QStringLiteral("L'espion ouvert sur le bouton « Valider » de la fiche exemple"));
    fiche->show();
    // Handling events can post new ones, for layout or painting, so several rounds are run before
    // the content is resized.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // the window's content at its designed size: the test screen is smaller than the window
    QWidget* contenu = fiche->Contenu();
    contenu->resize(1110, 800);
    QApplication::processEvents();
    PoserFiche(C, *contenu, 8, 30);
}

// The sample window with the overlay of one drawing laid over it as the screen shows it (at the
// overlay's opacity), captioned with the spy's label of that drawing.
void PageSurimpressions(TCanvas& C)
{
    TFenetreExemple f;
    TVWTreeviewListe arbre;
    // Owns the objects whose raw pointers the tree nodes carry. When the vector grows it moves the
    // owning pointers, not the objects, so the addresses already in the tree stay valid.
    std::vector<std::unique_ptr<TRefControle, FreeObjectDeleter>> refs;
    // A std::function because the lambda calls itself. Each control is added before its children,
    // since they need its node number n as their parent; 0 means the top of the tree.
    std::function<void(QWidget*, uint32_t)> ajouter = [&](QWidget* AControle, uint32_t APere) {
        refs.emplace_back(NewObject<TRefControle>(AControle));
        const uint32_t n = arbre.AjouterNoeudFils(APere, TypeTreeNode::DefaultTreeNode(AControle->objectName(), refs.back().get()));
        for (QWidget* enfant : ControlesEnfants(AControle)) ajouter(enfant, n);
    };
    ajouter(&f.Forme, 0);
    const QStringList libelles = TFicheEspionStructureF11::LibellesSurimpression();
    const struct
    {
        TypeDrawingType Type;
        QWidget* Controle;
        QString Titre;
    } dessins[] = {{TypeDrawingType::dtControls, f.Panneau, libelles[0]},
                   {TypeDrawingType::dtMargins, f.Panneau, libelles[1]},
                   {TypeDrawingType::dtControl, f.Panneau, libelles[2]},
                   {TypeDrawingType::dtFindFormControls, f.Valider, libelles[3]},
                   {TypeDrawingType::dtFindTVControls, f.Deborde, libelles[4]},
                   {TypeDrawingType::dtControl, f.Deborde, QStringLiteral("Contrôle qui dépasse à gauche de son parent")}};
    // Rendered once and shared by all the drawings: the form neither moves nor changes during the
    // loop.
    const QImage fond = Rendu(f.Forme);
    const QPoint origine = f.Forme.mapToGlobal(QPoint(0, 0));
    int32_t x = 8, y = 8;
    for (const auto& d : dessins) {
        // A new overlay for each drawing, so nothing of the previous one is left in its bitmap or
        // geometry.
        TWCtrlFrameRect overlay;
        overlay.SetArbre(&arbre);
        overlay.Dessiner(d.Controle, d.Type);
        // Leaves 30 pixels on each side and 20 above and below the form for what the overlay draws
        // outside it. The button starting at -20 in the form thus lands at x = 10 in the image.
        QImage image(fond.size() + QSize(60, 40), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is handed to the canvas.
            QPainter p(&image);
            p.drawImage(30, 20, fond);
            p.setOpacity(TWCtrlFrameRect::Opacite);
            // The overlay's geometry is in screen coordinates: subtracting the form's origin and
            // adding the same (30, 20) lines it up with the background. The opacity is set after
            // the background is drawn, so it affects the overlay alone.
            p.drawImage(overlay.geometry().topLeft() - origine + QPoint(30, 20), overlay.Bitmap());
        }
        TitreGalerie(C, x, y, d.Titre);
        C.Draw(x, y + 22, TGraphic(image));
        // Two drawings to a row: with images 310 wide, x goes from 8 to 428, then to 848, which is
        // past 500 and starts a new row 210 + 40 = 250 lower.
        x += image.width() + 110;
        if (x > 500) {
            x = 8;
            y += image.height() + 40;
        }
    }
}

} // namespace

TEST(GalerieEspion, LEspionEtSesSurimpressions)
{
    // Fits the content resized to 1110 x 800 and placed at (8, 30): it ends at 1118 and 830,
    // leaving 12 pixels on both sides.
    EcrirePageGalerie(QStringLiteral("galerie_espion_structure"), {1130, 842}, PageEspion, 20);
    EcrirePageGalerie(QStringLiteral("galerie_espion_surimpressions"), {860, 800}, PageSurimpressions, 20);
}
