// The shell's gallery pages, light and dark, written as PNG beside the test executable for a
// person to look at: the tab strip in its states and the about box.
#include "console/shell/BarreServeursAdministrables.h"
#include "console/shell/EntitesEssai_testsupport.h"
#include "console/shell/FicheAProposDeMD.h"
#include "console/shell/FournisseursActionsAssistance.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/ecransprincipaux/FicheCPAssistance.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "application/identite/InformationApplication.h"
#include "core/DictionnaireExtensions.h"
#include "console/shell/GestionMenuConfigurationAdminServeur.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/PageGalerie.h"
#include <QCursor>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Shared by the tab strips and the server bars, so that both kinds of page are drawn with the same
// colours.
const TJeuxCouleurs JeuGalerie{HtmlColor(0xBBDDFF), HtmlColor(0x6699CC), HtmlColor(0x224488), HtmlColor(0x112244),
                               QStringLiteral("Bleu")};

// Four pages, the second current, the third hovered; AActif false disables the strip.
void BandeOnglets(TCanvas& C, int32_t AX, int32_t AY, bool AActif, const QString& ATitre)
{
    TitreGalerie(C, AX, AY, ATitre);
    // the pointer away from the strip: only the chosen tab is hovered
    QCursor::setPos(-1000, -1000);
    // The entity is of kind 3 and gets its collection from this callback, which receives the
    // entity because each tab is built with it.
    std::unique_ptr<TEntiteEssai, FreeObjectDeleter> entite(NewObject<TEntiteEssai>(uint8_t(3), [](TEntiteEssai* AEntite) {
        auto* collection = new TCollectionAffichage();
        const char* pages[][2] = {{"Parametres", "Paramètres de publication"}, {"Utilisateurs", "Utilisateurs connectés"},
                                  {"Sauvegardes", "Sauvegardes"}, {"Journal", "Journal des événements"}};
        for (const auto& p : pages) {
            auto* onglet = NewObject<TOngletAS>(collection, QString::fromUtf8(p[0]), AEntite);
            onglet->SetLibelle(QString::fromUtf8(p[1]));
            // Journal is left without an image, which gives the page its tab without a picture.
            // The std::string makes this a comparison of text; two const char pointers would be
            // compared by address.
            if (std::string(p[0]) != "Journal") onglet->SetImage(QStringLiteral("OngletsConsole"));
        }
        return collection;
    }));
    // Declared after entite and so destroyed before it: the strip, a child of this widget, goes
    // while the collection it displays still exists.
    QWidget hote;
    hote.resize(200, 240);
    auto* bande = new TVWControleCollectionAffichageAS(&hote);
    bande->setGeometry(0, 0, 200, 240);
    bande->JeuCouleurs = JeuGalerie;
    bande->AffecterCollection(entite->CollectionAffichage);
    // Index 1 is the second tab, Utilisateurs. It is activated before the strip is disabled, so
    // the inactive strip also shows a current tab.
    ActiverObjetAffichage(entite->CollectionAffichage->GetItemFromIndex(1), false, ActivationProgramme);
    bande->SetEnabled(AActif);
    // The hover comes from calling the tab's own handler, since the real pointer was moved away.
    // Index 2 is Sauvegardes; the disabled strip gets no hover.
    if (AActif) static_cast<TGraphicOngletAS*>(bande->TrouverOnglet(entite->CollectionAffichage->GetItemFromIndex(2)))->EntreeSouris();
    // The 20 pixels leave room for the title drawn at AY.
    PoserFiche(C, hote, AX, AY + 20, true);
}

void PageOnglets(TCanvas& C)
{
    // A strip is 200 wide: this one covers 8 to 208, the next 240 to 440, within the page width of
    // 480 given in the test.
    BandeOnglets(C, 8, 8, true, QStringLiteral("Onglets : courant, survolé, sans image"));
    BandeOnglets(C, 240, 8, false, QStringLiteral("Bande inactive"));
}

void BoiteAPropos(TCanvas& C, int32_t AX, int32_t AY, TypePaysDistribution APays, const QString& ATitre)
{
    TitreGalerie(C, AX, AY, ATitre);
    std::unique_ptr<TFicheAProposDeMD> fiche(CreerFiche<TFicheAProposDeMD>(nullptr));
    // The temporary returned by InformationEssai lives until the end of this statement, so the
    // pointer from Get() holds for the whole call to Preparer.
    fiche->Preparer(InformationEssai({7, 1, 2, 5}, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
                                     TypeProduitVelloriaWorks::PVW_MD, APays).Get());
    PoserFiche(C, *fiche, AX, AY + 20, true);
}

void PageAPropos(TCanvas& C)
{
    // The two boxes differ only in the country, so a difference between them on the page comes
    // from it.
    BoiteAPropos(C, 8, 8, TypePaysDistribution::FRANCE, QStringLiteral("A propos : France"));
    BoiteAPropos(C, 440, 8, TypePaysDistribution::ITALIE, QStringLiteral("A propos : Italie (drapeau)"));
}

// The menu of one kind of displayed entity, as it opens.
void MenuConfiguration(TCanvas& C, int32_t AX, int32_t AY, int AGenre, bool ALocal, const QString& ATitre)
{
    TitreGalerie(C, AX, AY, ATitre);
    QWidget fenetre;
    // Stays null for a negative AGenre, which is how a page asks for the menu with no entity
    // displayed. It is declared before the module, which keeps a plain pointer to it and must be
    // destroyed first.
    std::unique_ptr<TEntiteEssai, FreeObjectDeleter> entite;
    if (AGenre >= 0) {
        entite.reset(NewObject<TEntiteEssai>(uint8_t(AGenre)));
        entite->EstLocal = ALocal;
    }
    TGestionMenuConfigurationAdminServeur module(&fenetre, entite.get(), nullptr, nullptr);
    QMenu menu;
    module.AttacherAuMenu(&menu);
    // This first pass makes some actions visible whatever the entity, the Windows settings for
    // one. The update of the actions that follows hides them again where they don't apply, as for
    // a remote server.
    module.MettreAJourVisibilites();
    module.MettreAJourActions();
    // The separators are worked out after the actions, because which of them are redundant depends
    // on the actions still visible. The size is adjusted last, once the rows are settled.
    if (TAction_RethinkLines* r = ActionRethinkLines(&menu)) r->Update();
    menu.adjustSize();
    PoserFiche(C, menu, AX, AY + 20, false);
}

void PageMenus(TCanvas& C)
{
    // The kinds passed are 2 for a remote server, 3 for a local one and 1 for two cases that
    // ALocal tells apart: the list of remote servers when false, the controller when true. -1
    // means no entity.
    MenuConfiguration(C, 8, 8, -1, false, QStringLiteral("Aucune entité"));
    MenuConfiguration(C, 8, 120, 2, false, QStringLiteral("Serveur distant"));
    MenuConfiguration(C, 8, 232, 1, false, QStringLiteral("Liste des serveurs distants"));
    MenuConfiguration(C, 400, 8, 1, true, QStringLiteral("Contrôleur"));
    MenuConfiguration(C, 400, 232, 3, true, QStringLiteral("Serveur local"));
}

// A server whose state the page sets.
class TServeurGalerie : public TServeurEssai
{
    VW_CLASS(TServeurGalerie, TServeurEssai)
public:
    using inherited::inherited;
    // Returns the field as it stands, so a server can be drawn stopped or off with no real server
    // behind it.
    TypeEtatServeurAdministre GetEtat() override { return Etat; }
    TypeEtatServeurAdministre Etat = TypeEtatServeurAdministre::ESA_EnService;
};

// A bar of AHauteur over a registry of servers in each state; AHome adds the home entry.
void Barre(TCanvas& C, int32_t AX, int32_t AY, int32_t AHauteur, bool AAccueil, int32_t ANombre, int32_t ADefilement,
           const QString& ATitre)
{
    TitreGalerie(C, AX, AY, ATitre);
    QCursor::setPos(-1000, -1000);
    // The queue, the lock and the application information are declared before the registry because
    // its factory captures them by reference and is called later, when servers are added. Locals
    // are destroyed in reverse order, so they outlive the registry handle.
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
    const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
    RefPtr<TGestionServeursAdministres> registre(NewObject<TGestionServeursAdministres>(
        [&](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
            // The registry knows its servers by their base type; building TServeurGalerie here is
            // what lets the loop below cast them back and set Etat.
            return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurGalerie>(
                AInstanciateur, 0, QString(), verrou.Get(), queue.Get(), console.Get(), nullptr, false,
                QStringLiteral("Information"), QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
        },
        QStringLiteral("\\\\.\\pipe\\galerie-barre"), TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{},
        nullptr, queue.Get(), console.Get(), nullptr, nullptr));
    // Passed to the registry even when null, which gives the bar without a home entry.
    TEntiteEssai* accueil = nullptr;
    if (AAccueil) {
        accueil = NewObject<TEntiteEssai>(uint8_t(1));
        accueil->Nom = QStringLiteral("Serveurs administrés à distance");
        accueil->NomIcone = QStringLiteral("Information");
    }
    registre->InitialiserServeurs(accueil);
    const TypeEtatServeurAdministre etats[] = {TypeEtatServeurAdministre::ESA_EnService, TypeEtatServeurAdministre::ESA_Arrete,
                                               TypeEtatServeurAdministre::ESA_EteintSansService};
    const char* noms[] = {"Lycée Victor Hugo", "Collège Jean Moulin", "Université de Provence, site nord", "Lycée Mistral",
                          "Collège Pagnol", "Lycée Cézanne"};
    // States repeat every three servers and names every six. With six servers, number 4 is Collège
    // Pagnol in state etats[1], ESA_Arrete.
    for (int32_t i = 0; i < ANombre; ++i) {
        registre->AjouterServeurADistance(QStringLiteral("127.0.0.1"), 9, QString::number(i), QString::fromUtf8(noms[i % 6]),
                                          QString(), false);
        // The number given as identifier when the server was added finds it again here. The cast
        // relies on the factory above.
        static_cast<TServeurGalerie*>(registre->GetServeur(QString::number(i)))->Etat = etats[i % 3];
    }
    QWidget hote;
    hote.resize(150, AHauteur);
    {
        auto* barre = new TBarreServeursAdministrables(&hote);
        barre->setGeometry(0, 0, 150, AHauteur);
        barre->Initialiser(JeuGalerie, HtmlColor(0xE2E2E2), registre.Get(), queue.Get(), false, 8);
        // Etat is a plain field, so setting it notifies nobody; each control is told to refresh
        // before the bar is laid out, and scrolling comes after the layout.
        for (TControleServeurAdministrable* c : barre->ControlesTries()) c->Actualiser();
        barre->Disposer();
        for (int32_t i = 0; i < ADefilement; ++i) barre->Defiler(1);
        // Hovers the second control in sorted order; the size test protects the index when the bar
        // has fewer than two.
        if (barre->ControlesTries().size() > 1) barre->ControlesTries()[1]->EntreeSouris();
        PoserFiche(C, hote, AX, AY + 20, true);
        // The bar is deleted before the servers it displays are released. Deleting a child also
        // removes it from hote, which therefore won't delete it a second time.
        delete barre;
    }
    // The servers go while the queue and the lock they were given still exist. The queue is
    // emptied afterwards, so that it also loses what the release may have added.
    registre->LibererServeurs();
    queue->Vider();
}

void PageBarre(TCanvas& C)
{
    Barre(C, 8, 8, 520, true, 3, 0, QStringLiteral("Accueil et trois états"));
    Barre(C, 180, 8, 520, false, 2, 0, QStringLiteral("Sans accueil"));
    // Six servers in a bar of 320 instead of 520, moved by one step, to show scrolling. At 150
    // wide, this last bar ends at 502 on a page of 520.
    Barre(C, 352, 8, 320, false, 6, 1, QStringLiteral("Défilement"));
}

// A data server connected in France, so that every action of the console shows.
class TEntiteAssistanceGalerie : public TEntiteEssai
{
    VW_CLASS(TEntiteAssistanceGalerie, TEntiteEssai)
public:
    TEntiteAssistanceGalerie()
    {
        InformationApplication = RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
            QStringLiteral("Serveur"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            TypeVersion({2024, 1, 0, 0}), TypePlateforme::win64, TypePaysDistribution::FRANCE, 0));
    }
    // A fixed answer: no connection is opened for the page.
    bool EstConnecte() override { return true; }
};

void PageAssistance(TCanvas& C)
{
    // The extension dictionary is shared by the whole process. A cache already registered is used
    // and left in place; otherwise one is added here and the same flag has it removed at the end.
    const bool avecCache = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IGestionCacheImages::IID);
    RefPtr<IGestionCacheImages> cache;
    if (!avecCache) {
        cache = RefPtr<IGestionCacheImages>(NewObject<TGestionCacheImages>(0, false));
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, cache.Get());
    }
    const RefPtr<TGestionSkin> skin(NewObject<TGestionSkin>(nullptr));
    // Declared before the two providers, which receive a plain pointer to it, so that it is
    // destroyed after them.
    std::unique_ptr<TEntiteAssistanceGalerie, FreeObjectDeleter> entite(NewObject<TEntiteAssistanceGalerie>());
    const RefPtr<IFournisseurActionsAssistance> serveur(
        NewObject<TFournisseurActionsAssistanceAdminServeurMD>(entite.get(), QStringLiteral("AssistanceLogoMD")));
    const RefPtr<IFournisseurActionsAssistance> liste(
        NewObject<TFournisseurActionsAssistanceListeServeursADistance>(entite.get(), QStringLiteral("AssistanceLogoMD")));
    int32_t y = 8;
    for (const auto& [titre, fournisseur] : {std::pair{QStringLiteral("Serveur de données (connecté, France)"), serveur},
                                             std::pair{QStringLiteral("Liste des serveurs à distance"), liste}}) {
        TitreGalerie(C, 8, y, titre);
        std::unique_ptr<TFicheAssistance> fiche(CreerFiche<TFicheAssistance>(nullptr, skin.Get(), fournisseur.Get()));
        PoserFiche(C, *fiche, 8, y + 22, false);
        // The next title goes below the form just drawn. A form 300 high with its title at 8
        // covers 30 to 330, and the next title lands at 348.
        y += fiche->height() + 40;
    }
    if (!avecCache) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}

} // namespace

// Nothing is asserted here, since the pages are judged by eye. Each size must contain what its
// page function places: the strips reach 440 by 268 in a page of 480 by 280.
TEST(GalerieShell, Pages)
{
    EcrirePageGalerie(QStringLiteral("galerie_shell_onglets"), {480, 280}, PageOnglets, 10);
    EcrirePageGalerie(QStringLiteral("galerie_shell_apropos"), {880, 420}, PageAPropos, 20);
    EcrirePageGalerie(QStringLiteral("galerie_shell_menus"), {820, 440}, PageMenus, 8);
    EcrirePageGalerie(QStringLiteral("galerie_shell_barre"), {520, 560}, PageBarre, 10);
    EcrirePageGalerie(QStringLiteral("galerie_shell_assistance"), {900, 820}, PageAssistance, 10);
}
