// The gallery page of a data server's band, light and dark, written as PNG: the band of a local server
// in the planning states 0, 4, 5, 6 and 7 and of a remote one in state 5, then the association's
// pop-up and the band's part of the "Fichier" menu as they open.
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "application/TraitementDiffere.h"
#include "console/dataservers/FrameBandeauServeurDonneesMD.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "servers/GestionASConnexionServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/PageGalerie.h"
#include <QCursor>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An entity whose connection is a plain flag, so the band can be drawn in a connected state with
// no server running. The rest of its behaviour is inherited.
class TServeurGalerieBandeau : public TGestionServeurAdministreServeurMD
{
    VW_CLASS(TServeurGalerieBandeau, TGestionServeurAdministreServeurMD)
public:
    using inherited::inherited;
    bool EstConnecte() override { return Connecte; }
    // When connected, the state is still worked out by the inherited code from the records the
    // fixture fills in; only the disconnected answer is fixed.
    TypeEtatServeurAdministre GetEtat() override
    {
        return Connecte ? GetEtatServeurConnecte() : TypeEtatServeurAdministre::ESA_EteintSansService;
    }
    bool Connecte = false;
};

// One row of the gallery: the title drawn above the band, then the values copied into the entity
// before the band is linked to it. Titre holds UTF-8 and has to go through fromUtf8 to keep its
// accents.
struct TEtatBandeau
{
    const char* Titre;
    bool Local;
    bool Connecte;
    TypeInfosEtatServeur Serveur;
    TypeInfosEtatInformationsConnexion Controleur;
};

// Holds one band with all it depends on. Member order matters: the entity receives raw pointers to
// Queue and Console, and the band is linked to the entity, so destruction in reverse order removes
// the band first, then the entity, then the two services.
struct TBandeauGalerie
{
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    std::unique_ptr<TServeurGalerieBandeau, FreeObjectDeleter> E;
    std::unique_ptr<TFrameBandeauServeurDonneesMD> B;

    explicit TBandeauGalerie(const TEtatBandeau& AEtat)
        : E(NewObject<TServeurGalerieBandeau>(nullptr, QString(), nullptr, Queue.Get(), Console.Get(), nullptr, nullptr))
    {
        E->EstLocal = AEtat.Local;
        E->Nom = QStringLiteral("Lycée Victor Hugo");
        E->Connecte = AEtat.Connecte;
        // The server and controller records are both written before LierEntite, so the band first
        // meets the entity in its final state.
        E->GetObjet<TGestionASPublicationServeurMD>()->InfosEtat = AEtat.Serveur;
        E->GetObjet<TGestionASConnexionServeurLicences>()->SetInfosEtat(AEtat.Controleur);
        E->GetEtatPlanning();
        // The file details are given only when the row says a base is loaded, so the rows without
        // a base keep the entity's initial values.
        if (AEtat.Serveur.BaseChargee)
            E->GetObjet<TGestionASFichierBase>()->FInfosBaseChargee =
                TypeInfosBaseChargee{true, QStringLiteral("/srv/bases/Lycee.mrl"), true, {7, 1, 2, 5}};
        // Created without an owner, which leaves the unique_ptr as the only one to delete it.
        B.reset(NewObject<TFrameBandeauServeurDonneesMD>(nullptr, nullptr, clNone, nullptr, nullptr));
        // as wide as in the console's window on the scenarios' screen
        B->resize(1200, B->height());
        B->LierEntite(E.get());
        B->LierBoutonAction();
    }
};

void PageBandeau(TCanvas& C)
{
    // Moves the pointer far from the widgets so that none is painted in its hover look, which
    // would make the images depend on where the mouse was.
    QCursor::setPos(-1000, -1000);
    // The order counts: the menus below take rows 1 and 2 by index, so a row inserted before them
    // would change the state those menus show.
    const TEtatBandeau etats[] = {
        {"0 : sans session (local)", true, false, {}, {}},
        {"4 : sans base (local)", true, true, {1, false, false, false}, {true, false, true, true, false}},
        {"5 : prêt (local)", true, true, {1, false, true, false}, {true, false, true, true, false}},
        {"5 : prêt (distant)", false, true, {1, false, true, false}, {true, false, true, true, false}},
        {"6 : en service (local)", true, true, {1, true, true, false}, {true, false, true, true, false}},
        {"7 : en service, hors contrôleur (distant)", false, true, {1, true, true, false}, {true, true, false, true, false}},
    };
    // Each title sits at y and its band 20 lower; the step of height plus 36 leaves 16 free
    // beneath. A band 60 high starting from y = 8 covers 28 to 88, and the next title goes to 104.
    int32_t y = 8;
    for (const TEtatBandeau& etat : etats) {
        TitreGalerie(C, 8, y, QString::fromUtf8(etat.Titre));
        TBandeauGalerie b(etat);
        PoserFiche(C, *b.B, 8, y + 20, true);
        y += b.B->height() + 36;
    }
    // the menus, as a state 4 and a state 5 open them
    TitreGalerie(C, 8, y, QStringLiteral("Associer une base (4, local)"));
    TBandeauGalerie sansBase(etats[1]);
    // Updates the actions before the pop-up is measured, since their visibility and text decide
    // its size. The pop-up is never opened, so adjustSize has to give it its dimensions.
    sansBase.B->ActionListServeurDonnees.MettreAJourActions();
    sansBase.B->PopupAssocier->adjustSize();
    PoserFiche(C, *sansBase.B->PopupAssocier, 8, y + 20, true);
    TitreGalerie(C, 300, y, QStringLiteral("Fichier (5, local)"));
    TBandeauGalerie pret(etats[2]);
    // Declared after pret so that it is destroyed first: addAction on an existing action does not
    // take ownership, and the menu must not outlive the band its entries come from.
    QMenu fichier;
    for (const TypeInfosMenus& m : pret.B->GetInfosMenus()) {
        // Keeps only the groups placed directly under "&Fichier". A group with two parents belongs
        // to a submenu and is skipped, as is one with no parent, which also keeps the [0] access
        // in range.
        if (m.MenusPeres.size() != 1 || m.MenusPeres[0].Caption != QLatin1String("&Fichier")) continue;
        for (const TypeAction& a : m.Actions) {
            // The break option belongs to the action that follows the line, so the separator is
            // added before it.
            if (a.Options.Contient(TypeOptionFabricationMenus::OFM_Break)) fichier.addSeparator();
            fichier.addAction(a.Action);
        }
    }
    // The menu holds the actions themselves, not copies, so updating them now still reaches its
    // entries; the size is computed afterwards.
    pret.B->ActionListServeurDonnees.MettreAJourActions();
    fichier.adjustSize();
    PoserFiche(C, fichier, 300, y + 20, true);
}

} // namespace

TEST(GalerieBandeauServeurDonnees, WritesTheBandInItsStatesAndItsMenus)
{
    // The page is 1220 wide because the bands, 1200 wide and placed at x = 8, end at 1208.
    EcrirePageGalerie(QStringLiteral("galerie_bandeau_serveur_donnees"), {1220, 900}, PageBandeau, 20);
}
