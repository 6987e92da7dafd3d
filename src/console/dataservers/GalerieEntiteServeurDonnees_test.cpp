// The gallery page of a data server's entity, light and dark, written as PNG: in each planning
// state 0 to 7, its diode and state text, its main action as its menu shows it, and its tab strip
// with the pages the state makes active.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "application/TraitementDiffere.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "servers/GestionASConnexionServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/PageGalerie.h"
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Draws a data server's entity in eight made-up planning states, with no real session behind any
// of them. PageEntite holds a table of states and passes each row to Etat, which builds a fresh
// entity on this double, whose connection is a plain field. Etat then writes the row's publication
// and controller data into the entity's own sub-objects. Only after that are the tab collection
// and the main action updated, because the labels and the strip read their results. The finished
// widget is drawn on the canvas and dropped, so nothing carries over from one state to the next.
class TServeurGalerie : public TGestionServeurAdministreServeurMD
{
    VW_CLASS(TServeurGalerie, TGestionServeurAdministreServeurMD)
public:
    using inherited::inherited;
    bool EstConnecte() override { return Connecte; }
    bool Connecte = false;
};

struct TEtatGalerie
{
    const char* Titre;
    bool Connecte;
    TypeInfosEtatServeur Serveur;
    TypeInfosEtatInformationsConnexion Controleur;
};

const TJeuxCouleurs JeuGalerie{HtmlColor(0xBBDDFF), HtmlColor(0x6699CC), HtmlColor(0x224488), HtmlColor(0x112244),
                               QStringLiteral("Bleu")};

void Etat(TCanvas& C, int32_t AX, int32_t AY, const TEtatGalerie& AEtat)
{
    TitreGalerie(C, AX, AY, QString::fromUtf8(AEtat.Titre));
    // Parks the pointer far outside the widget, so that no hover effect can slip into the picture.
    QCursor::setPos(-1000, -1000);
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
    // Declared after the queue and the console, so it is destroyed before them: it was built on
    // their raw pointers.
    std::unique_ptr<TServeurGalerie, FreeObjectDeleter> e(
        NewObject<TServeurGalerie>(nullptr, QString(), nullptr, queue.Get(), console.Get(), nullptr, nullptr));
    e->EstLocal = true;
    e->Connecte = AEtat.Connecte;
    e->GetObjet<TGestionASPublicationServeurMD>()->InfosEtat = AEtat.Serveur;
    e->GetObjet<TGestionASConnexionServeurLicences>()->SetInfosEtat(AEtat.Controleur);
    std::unique_ptr<TCollectionAffichage> pages(e->CreerCollectionAffichage());
    TypeChangementsUpdateCollectionAffichage changements;
    pages->Update(nullptr, changements);
    // Has to follow the state assignments above; the text and the enabled flag copied into a label
    // further down come from this update.
    e->ActionMiseEnService->Update();

    QWidget hote;
    hote.resize(230, 530);
    auto* disposition = new QVBoxLayout(&hote);
    disposition->setContentsMargins(4, 4, 4, 4);
    auto* ligne = new QHBoxLayout();
    QString image, libelle;
    e->GetImageEtLibelleEtat(image, libelle);
    auto* diode = new QLabel(&hote);
    // A state may have no image. The label then stays blank but keeps its fixed 14 by 14 size, so
    // the state text starts at the same place in each picture.
    if (!image.isEmpty())
        diode->setPixmap(QPixmap::fromImage(ChargerImageRessource(CheminRessourcePng(image), image, QByteArrayLiteral("PNG"))));
    diode->setFixedSize(14, 14);
    ligne->addWidget(diode);
    ligne->addWidget(new QLabel(libelle, &hote), 1);
    disposition->addLayout(ligne);
    auto* action = new QLabel(e->ActionMiseEnService->text(), &hote);
    action->setEnabled(e->ActionMiseEnService->isEnabled());
    disposition->addWidget(action);
    auto* bande = new TVWControleCollectionAffichageAS(&hote);
    // the ten tabs of a local server, whole
    bande->setMinimumHeight(470);
    bande->JeuCouleurs = JeuGalerie;
    disposition->addWidget(bande, 1);
    bande->AffecterCollection(pages.get());
    bande->MettreAJourOnglets(false);
    PoserFiche(C, hote, AX, AY + 20, true);
    // Strip and collection are both still alive here, so the strip lets go of the collection
    // before either is destroyed.
    bande->AffecterCollection(nullptr);
}

void PageEntite(TCanvas& C)
{
    // Values are positional, in the field order of the two structures. Rows 4, 5 and 6 share their
    // controller flags and differ only in the publication ones; rows 3 and 7 share another set of
    // controller flags.
    const TEtatGalerie etats[] = {
        {"0 : sans session", false, {}, {}},
        {"1 : planning inconnu", true, {1, false, false, false}, {false, false, false, false, true}},
        {"2 : hors contrôleur", true, {1, false, false, false}, {true, false, false, true, false}},
        {"3 : recherche du contrôleur", true, {1, false, false, false}, {true, true, false, true, false}},
        {"4 : sans base", true, {1, false, false, false}, {true, false, true, true, false}},
        {"5 : prêt", true, {1, false, true, false}, {true, false, true, true, false}},
        {"6 : en service", true, {1, true, true, false}, {true, false, true, true, false}},
        {"7 : en service, hors contrôleur", true, {1, true, true, false}, {true, true, false, true, false}},
    };
    // Four columns and two rows. For i = 5, column 1 and row 1 give x = 253 and y = 578, and the
    // 530 high widget below its title ends at 1128, inside the 1150 high page. The bound 8 must
    // follow the table's length.
    for (int32_t i = 0; i < 8; ++i) Etat(C, 8 + (i % 4) * 245, 8 + (i / 4) * 570, etats[i]);
}

} // namespace

TEST(GalerieEntiteServeurDonnees, WritesTheEightPlanningStates)
{
    EcrirePageGalerie(QStringLiteral("galerie_entite_serveur_donnees"), {990, 1150}, PageEntite, 20);
}
