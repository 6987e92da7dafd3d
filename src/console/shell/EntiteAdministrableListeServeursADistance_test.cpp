// The home entity of remote administration, its band and its page, over a temporary parameter
// file, the registry of administered servers and the console's main window as the program makes
// them: the creation line and the cells typed as a user does, each change read back from the file,
// the registry and the window.
#include "console/shell/EntiteAdministrableListeServeursADistance.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/IdentiteEssai_testsupport.h"
#include "application/ListeServeursAdministresADistance.h"
#include "application/TraitementDiffere.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "console/shell/ContenuServeursADistance.h"
#include "console/shell/EntitesEssai_testsupport.h"
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "console/shell/FournisseursActionsAssistance.h"
#include "console/shell/FrameASListeServeursADistance.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "core/execution/ServicesApplication.h"
#include "platform/NamedLock.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/ServeursEssai_testsupport.h"
#include "servers/VerrouillageAdminAS.h"
#include "testing/BoitesRelevees.h"
#include "testing/PageGalerie.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace EssaiEdition;

// Texts in failure messages as text, not as code units.
inline void PrintTo(const QString& ATexte, std::ostream* AFlux)
{
    *AFlux << '"' << ATexte.toStdString() << '"';
}

namespace {

using TLignes = QList<QStringList>;

// Fixture holding a complete small console: a parameter file in a temporary folder, the list that
// reads and writes it, the registry that follows the list through deferred jobs, the lock and the
// home entity. A test opens either the page alone with OuvrirPage or the whole window with
// CreerFenetre, acts through the helpers, then compares the rows, the file and the registry.
// Registry changes appear after ExecuterFile has run.
class ListeServeursADistanceConsole : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        // Named locks go under the temporary folder, so a test run doesn't share them with a
        // console running on the same machine.
        SetLockFolder(Dossier.filePath(QStringLiteral("verrous")));
        Fichier = Dossier.filePath(QStringLiteral("console.xcfg"));
        // The file must exist, with remote mode on and no server, before the persistence object
        // below is opened on it.
        EcrireFichier({});
        Information = NouvelleInformationEssai();
        // Registered for the process before the entity is built, because the entity's constructor
        // fetches IInformationApplication from there.
        ExtensionInformation = std::make_unique<TExtensionEssai<IInformationApplication>>(Information.Get());
        Boites = NewObject<TBoitesRelevees>();
        // Message boxes are recorded instead of shown, as "title | message" when there is a title,
        // and answered Yes unless a test changes Reponse.
        Boites->Texte = &TBoitesRelevees::TitreSiPresentEtMessage;
        Boites->Reponse = mrYes;
        Pile = NewObject<TPileGestionMessageSimple>(Boites.Get());
        ExtensionBoites = std::make_unique<TExtensionEssai<IPileGestionMessageSimple>>(Pile.Get());
        File = NewObject<TGestionTraitementDiffere>();
        // File and Traitements designate the same queue: the interface is what the objects under
        // test receive, the concrete type lets ExecuterFile run the jobs.
        Traitements = RefPtr<IGestionTraitementDiffere>(File.Get());
        Persistance = RefPtr<IPersistanceParametresApplicatif>(
            TPersistanceParametresApplicatif::CreateSurFichierVersion(Fichier, nullptr, QStringLiteral("24.0.3")).Get());
        Liste = RefPtr<IListeServeursAdministresADistance>(
            NewObject<TListeServeursAdministresADistance>(Persistance.Get(), Traitements.Get(), QList<uint16_t>{21200, 21201}));
        // Copied into locals so that the lambda holds its own references to them.
        const RefPtr<IInformationApplication> console = Information;
        const RefPtr<IGestionTraitementDiffere> traitements = Traitements;
        // The registry calls this to build the model of a server. Verrou is read through this at
        // call time because it is still null here: the lock needs the registry and is created
        // after it.
        Registre = NewObject<TGestionServeursAdministres>(
            [this, console, traitements](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurEssai>(
                    AInstanciateur, 0, QString(), Verrou.Get(), traitements.Get(), console.Get(), nullptr, false,
                    QStringLiteral("IconeServeur"), QStringLiteral("IconeServeur64"),
                    TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
            },
            QString(), TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{}, Liste.Get(), traitements.Get(),
            console.Get(), nullptr, nullptr);
        ExtensionRegistre = std::make_unique<TExtensionEssai<IGestionServeursAdministres>>(Registre.Get());
        // The lock takes the registry, so the registry has to exist first; TearDown undoes this
        // link explicitly.
        Verrou = NewObject<TVerrouillageAdminAS>(Registre.Get(), nullptr);
        // The three empty captions exercise the defaults, and 8291 is the port a new row is
        // expected to propose.
        Entite = NewObject<TEntiteAdministrableListeServeursADistance>(
            Verrou.Get(), Traitements.Get(), QStringLiteral("Gestion des serveurs distants"), QString(),
            QStringLiteral("IconeAjouterServeur"), QStringLiteral("IconeServeur64"), Liste.Get(), uint16_t(8291), QString(),
            QString());
        // the registry owns the home entity, as the application object hands it over
        Registre->InitialiserServeurs(Entite);
    }
    void TearDown() override
    {
        // The page and the window go first, while the entity, the list and the registry they
        // display still exist.
        Page.reset();
        Fenetre.reset();
        // Null when the test opened no page, or when the gallery test has already deleted it;
        // delete accepts null.
        delete Collection;
        Collection = nullptr;
        // Frees the models and the home entity, so Entite dangles from here on and must not be
        // used.
        Registre->LibererServeurs();
        // The lock is detached from the registry before either reference is dropped.
        Verrou->DefinirRegistre(nullptr);
        Verrou = nullptr;
        ExtensionRegistre.reset();
        Registre = nullptr;
        Liste = nullptr;
        Persistance = nullptr;
        // Jobs still queued are discarded rather than run, since the objects they would act on are
        // being released.
        Traitements->Vider();
        Traitements = nullptr;
        File = nullptr;
        ExtensionBoites.reset();
        ExtensionInformation.reset();
        SetLockFolder(QString());
    }

    // The list's section with these servers (name, host, port), remote mode on.
    void EcrireFichier(const QList<QStringList>& AServeurs)
    {
        // Texts are inserted without XML escaping, so names and hosts passed here must not contain
        // characters such as & or <. The row order is name, host, port, while the element order is
        // host, port, name; hence the indexes 1, 2, 0.
        QByteArray corps;
        for (const QStringList& s : AServeurs)
            corps += "<SERVEUR><NOMDOMAINE>" + s[1].toUtf8() + "</NOMDOMAINE><PORTTCP>" + s[2].toUtf8() + "</PORTTCP><NOM>" +
                     s[0].toUtf8() + "</NOM><DESCRIPTION></DESCRIPTION><FAMILLEADRESSERETENUE>0</FAMILLEADRESSERETENUE>"
                     "<ADRESSERETENUE></ADRESSERETENUE></SERVEUR>";
        QFile f(Fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The root carries 24.0.3, the same value given to the persistence objects that read the
        // file.
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT VERSION=\"24.0.3\"><LISTESERVEURSADMINADISTANCE VERSION=\"1\">"
                "<ACTIVE>true</ACTIVE><SERVEURS>" + corps + "</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>");
    }
    // Entries added through the list (as another console on the same file would), the registry's
    // jobs run.
    void Ajouter(const QList<QStringList>& AServeurs)
    {
        for (const QStringList& s : AServeurs) {
            // Identifiant is left unset, so a test that needs one reads it back from
            // Liste->GetServeurs() afterwards.
            TypeServeurAdministreADistance e;
            e.Nom = s[0];
            e.AdresseServeur = s[1];
            // Ports are given as text to keep the rows uniform: "8291" becomes 8291, and a text
            // that is not a number becomes 0.
            e.PortServeur = uint16_t(s[2].toUInt());
            Liste->AjouterServeur(e);
        }
        ExecuterFile();
    }
    // The entries as a new reading of the file gives them: name, host, port, description.
    TLignes EntreesDuFichier()
    {
        // A second persistence object and a second list are built on the same path, so the result
        // shows what was really written and not what Liste holds in memory.
        const RefPtr<IPersistanceParametresApplicatif> p(
            TPersistanceParametresApplicatif::CreateSurFichierVersion(Fichier, nullptr, QStringLiteral("24.0.3")).Get());
        const RefPtr<IListeServeursAdministresADistance> relue(NewObject<TListeServeursAdministresADistance>(p.Get(), nullptr, QList<uint16_t>{}));
        TLignes r;
        for (const TypeServeurAdministreADistance& e : relue->GetServeurs())
            r << QStringList{e.Nom, e.AdresseServeur, QString::number(e.PortServeur), e.Description};
        return r;
    }

    // The page as the entity's tab makes it.
    void OuvrirPage()
    {
        // The fixture owns this collection and the factory inside it; a test calling OuvrirPage
        // twice would have to delete the first one.
        Collection = Entite->CreerCollectionAffichage();
        ASSERT_EQ(Collection->Nombre(), 1);
        auto* onglet = dynamic_cast<TOngletAS*>(Collection->GetItemFromIndex(0));
        ASSERT_NE(onglet, nullptr);
        ASSERT_TRUE(onglet->Instanciateur);
        // Created without a parent, so the unique_ptr is the sole owner of the page.
        Page.reset(dynamic_cast<TFrameASListeServeursADistance*>(onglet->Instanciateur->CreerFrame(nullptr)));
        ASSERT_NE(Page, nullptr);
        Page->resize(900, 500);
        Page->show();
        // Lets the show and resize events be handled before a test reads rows or opens an editor.
        QApplication::processEvents();
    }
    TListeSelec* L() const { return Page->Liste(); }
    TContenuServeursADistance* C() const { return Page->Contenu_(); }
    // The rows as the list shows them, in its order: name, host, port, description.
    TLignes Lignes()
    {
        TLignes r;
        // Columns 1 to 4 of the list become indexes 0 to 3 of a row, so the name is column 1 when
        // editing but element 0 here.
        for (int32_t l = 0; l < C()->GetNbLignes(L()); ++l)
            r << QStringList{C()->GetTexteCellule(L(), 1, l), C()->GetTexteCellule(L(), 2, l), C()->GetTexteCellule(L(), 3, l),
                             C()->GetTexteCellule(L(), 4, l)};
        return r;
    }
    int32_t LigneDe(const QString& ANom)
    {
        // Rows are sorted, so a row number is valid until the next rename or addition; tests look
        // the row up again by its exact name. Gives -1 when the name is absent.
        const TLignes l = Lignes();
        for (int32_t i = 0; i < l.size(); ++i)
            if (l[i][0] == ANom) return i;
        return -1;
    }
    void ExecuterFile()
    {
        // Several rounds, because a job may queue another one while it runs; the later rounds pick
        // those up. Both kinds of pass, true and false, are made in each round.
        for (int i = 0; i < 4; ++i) {
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvBouclePrincApp);
            File->Traiter(true);
            File->Traiter(false);
            QApplication::processEvents();
        }
    }
    // Each text typed in turn, then Enter, into the editors the action opens; False when the
    // action opened fewer editors.
    bool Taper(const QStringList& ATextes, const std::function<void()>& AAction)
    {
        TScenario scenario;
        for (const QString& t : ATextes)
            scenario.Puis(
                [t] {
                    // The editor opens on the current value; it is emptied first so that the typed
                    // text replaces it. An empty text then leaves the editor empty, which is how
                    // required values are tested.
                    Editeur()->selectAll();
                    Editeur()->del();
                    if (!t.isEmpty()) QTest::keyClicks(Editeur(), t);
                    QTest::keyClick(Editeur(), Qt::Key_Return);
                },
                [] { return Editeur() != nullptr; });
        // an editor the last Enter did not close (a required value left empty) is abandoned
        scenario.Puis([] {
            // Otherwise the editor's loop would go on waiting and the action below would not
            // return.
            if (EditeurEnPlaceOuvert()) TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
        });
        AAction();
        // the steps left after the editor's loop run on the scenario's next tick, which one pass of events
        // may come before
        QElapsedTimer attente;
        attente.start();
        // Events are processed at least once, then until the scenario ends or five seconds have
        // passed, so an editor that never opens gives False instead of a hang.
        do
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        while (!scenario.Fini() && attente.elapsed() < 5000);
        return scenario.Fini();
    }
    // The creation line filled column after column (Enter moves to the next).
    bool Creer(const QString& ANom, const QString& AHote, const QString& APort)
    {
        // One text per column typed on the creation line: name, host and port, in that order.
        return Taper({ANom, AHote, APort}, [this] {
            // the grid's creation loop, column after column, as a click on the creation line starts it
            L()->ListeChoix->Liste()->SaisirLigneCreation(L()->ColonneContenuEnColonneListe(1));
        });
    }
    bool EditerCellule(const QString& ANom, int32_t AColonne, const QString& ATexte)
    {
        // The row is located before the edit because a new name can move it.
        int32_t ligne = LigneDe(ANom);
        // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which a function
        // returning bool does not allow.
        EXPECT_GE(ligne, 0) << ANom.toStdString();
        return Taper({ATexte}, [&] { L()->EditerCellule(ligne, AColonne, {}, true); });
    }

    // The main window as the application object makes it, the home entity's band factory given.
    void CreerFenetre()
    {
        // The window's constructor takes no argument; it finds these parameters in a static store,
        // so they have to be set before it is created.
        TypeParametresCreationFormePrincipale p;
        p.GestionTraitementDiffere = Traitements;
        p.GestionServeurs = Registre;
        p.Verrouillage = RefPtr<IVerrouillageAdministrationAuthentification>(Verrou.Get());
        p.Information = Information;
        TFormePrincipaleAdminServeur::DefinirParametresCreation(p);
        Fenetre = std::make_unique<TFormePrincipaleAdminServeur>();
        // Emptied at once so that the static store keeps no reference to this test's objects.
        TFormePrincipaleAdminServeur::DefinirParametresCreation({});
        // Kept in a member because the window receives a bare pointer and the about action calls
        // back into this factory.
        Bandeau = RefPtr<IInstanciateurFrameAdminServeur>(NewObject<TInstanciateurFrameBandeauListeServeursADistance>(
            TMethode<void()>::De<&ListeServeursADistanceConsole::AfficherAPropos>(this), QString()));
        Fenetre->Personnaliser(true, QStringLiteral("IconeLogoMD"), QStringLiteral("AccueilMDServeur"),
                               QStringLiteral("AssistanceLogoMD"), false, {}, {}, TJeuxCouleurs{}, CouleurFond(), true,
                               nullptr, Bandeau.Get(), {}, 0, 0);
        Fenetre->resize(1200, 800);
        Fenetre->show();
        // Runs the work queued while the window was built, so the tests start from a settled
        // display.
        ExecuterFile();
    }
public:
    // Public because the TEST_F bodies are derived classes: they may not take the address of a
    // protected member through the base class name.
    void AfficherAPropos() { ++AProposAffiches; }
protected:

    // Declared first and so destroyed last: the folder outlives the objects that may still hold
    // the file.
    QTemporaryDir Dossier;
    QString Fichier;
    RefPtr<IInformationApplication> Information;
    std::unique_ptr<TExtensionEssai<IInformationApplication>> ExtensionInformation;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    std::unique_ptr<TExtensionEssai<IPileGestionMessageSimple>> ExtensionBoites;
    RefPtr<TGestionTraitementDiffere> File;
    RefPtr<IGestionTraitementDiffere> Traitements;
    RefPtr<IPersistanceParametresApplicatif> Persistance;
    RefPtr<IListeServeursAdministresADistance> Liste;
    RefPtr<TGestionServeursAdministres> Registre;
    std::unique_ptr<TExtensionEssai<IGestionServeursAdministres>> ExtensionRegistre;
    RefPtr<TVerrouillageAdminAS> Verrou;
    TEntiteAdministrableListeServeursADistance* Entite = nullptr;   // the registry's
    // Owned by the fixture through a plain pointer: whoever deletes it must set it back to null,
    // or TearDown would delete it again.
    TCollectionAffichage* Collection = nullptr;
    std::unique_ptr<TFrameASListeServeursADistance> Page;
    RefPtr<IInstanciateurFrameAdminServeur> Bandeau;
    std::unique_ptr<TFormePrincipaleAdminServeur> Fenetre;
    int AProposAffiches = 0;
};

// Visible entries in order, separators as "-", so a test can compare a whole menu or an entry's
// place relative to a separator.
QStringList LignesMenu(QMenu& AMenu)
{
    QStringList r;
    for (QAction* a : AMenu.actions())
        if (a->isVisible()) r << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

} // namespace

TEST_F(ListeServeursADistanceConsole, TheEntityIsAlwaysThereAndItsOnePageIsTheList)
{
    EXPECT_EQ(Entite->GetTitre(), Information->GetNomAvecVersion(4, 2) + QStringLiteral(" - Administration à distance"));
    EXPECT_EQ(Entite->GetGenreEntite(), 1);
    EXPECT_TRUE(Entite->EstConnecte());
    EXPECT_TRUE(Entite->EstAccessible());
    EXPECT_FALSE(Entite->EstDisponible());
    EXPECT_TRUE(Entite->GetMessageInaccessible().isEmpty());
    EXPECT_TRUE(Entite->EstLocal);
    EXPECT_EQ(Registre->GetEntiteAccueil(), Entite);
    // A collection separate from the fixture's member, released at the end of this test.
    std::unique_ptr<TCollectionAffichage> collection(Entite->CreerCollectionAffichage());
    ASSERT_EQ(collection->Nombre(), 1);
    auto* onglet = dynamic_cast<TOngletAS*>(collection->GetItemFromIndex(0));
    ASSERT_NE(onglet, nullptr);
    EXPECT_EQ(onglet->Identifiant(), QStringLiteral("LISTESERVEURSADISTANCE"));
    EXPECT_EQ(onglet->Libelle(), QStringLiteral("Liste des serveurs"));
    EXPECT_EQ(onglet->NomImage(), QStringLiteral("ConsoleListeServeur"));
    EXPECT_NE(onglet->Image(0), nullptr) << "the picture is among the console's resources";
    // the page of another entity is refused
    const std::unique_ptr<TEntiteEssai, FreeObjectDeleter> autreEntite(NewObject<TEntiteEssai>());
    const RefPtr<IInstanciateurFrameAS> autre(NewObject<TInstanciateurFrameASListeServeursADistance>(autreEntite.get(), 8291, QString(), QString()));
    // The page factory accepts any entity when built; the refusal comes when the page is created.
    EXPECT_THROW(autre->CreerFrame(nullptr), EInvalidCast);
}

TEST_F(ListeServeursADistanceConsole, TheBandIsATitleWithTheUpdateAndAboutActionsAndTheListsAssistance)
{
    const RefPtr<TInstanciateurFrameBandeauListeServeursADistance> fabrique(NewObject<TInstanciateurFrameBandeauListeServeursADistance>(
        TMethode<void()>::De<&ListeServeursADistanceConsole::AfficherAPropos>(this), QString()));
    // Declared before the band so that the band is destroyed first and leaves its parent properly;
    // the reverse order would delete it twice.
    QWidget proprietaire;
    TGestionMenuConfiguration menu(&proprietaire, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, {});
    QMenu configuration;
    menu.AttacherAuMenu(&configuration);
    // Starts with one entry, so the emptiness checked below proves that the factory cleared the
    // list.
    QList<TypeInfosMenus> menus{TypeInfosMenus{}};
    RefPtr<IFournisseurActionsAssistance> assistance;
    std::unique_ptr<QWidget> bandeau(
        fabrique->CreerFrameBandeau(&proprietaire, nullptr, Entite, nullptr, clWhite, QStringLiteral("AssistanceLogoMD"), &menu,
                                   menus, assistance));
    auto* b = dynamic_cast<TFrameBandeauListeServeursADistance*>(bandeau.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LabelGestionDesPlannings->Caption(), QStringLiteral("Gestion des serveurs administrés à distance"));
    EXPECT_EQ(b->LabelGestionDesPlannings->Font().Size(), 18);
    EXPECT_TRUE(b->LabelGestionDesPlannings->Font().Style.Contient(TFontStyle::fsBold));
    EXPECT_EQ(b->minimumHeight(), 80);
    EXPECT_EQ(b->maximumHeight(), 240);
    EXPECT_TRUE(menus.isEmpty());
    EXPECT_NE(dynamic_cast<TFournisseurActionsAssistanceListeServeursADistance*>(assistance.Get()), nullptr);
    // "Mise à jour ..." heads the about sector, "A propos ..." opens the application's box
    const QStringList lignes = LignesMenu(configuration);
    // indexOf gives -1 for a missing entry, which cannot exceed lastIndexOf, itself at least -1;
    // the first comparison therefore fails when the update action is absent as well as when it
    // sits before the last separator.
    const qsizetype maj = lignes.indexOf(QStringLiteral("Mise à jour ..."));
    EXPECT_GT(maj, lignes.lastIndexOf(QStringLiteral("-"))) << lignes.join(u'|').toStdString();
    EXPECT_LT(maj, lignes.indexOf(QStringLiteral("A propos ..."))) << lignes.join(u'|').toStdString();
    // Goes through the handler installed by the factory and reaches the fixture's counter.
    menu.Action_APropos->Execute();
    EXPECT_EQ(AProposAffiches, 1);
    // a band of another title; another entity is refused
    const RefPtr<TInstanciateurFrameBandeauListeServeursADistance> titre(
        NewObject<TInstanciateurFrameBandeauListeServeursADistance>(TMethode<void()>(), QStringLiteral("Mes serveurs")));
    // A null menu configuration is accepted: the band is still built, the menu part is skipped.
    std::unique_ptr<QWidget> autre(titre->CreerFrameBandeau(&proprietaire, nullptr, Entite, nullptr, clWhite, {}, nullptr, menus,
                                                           assistance));
    EXPECT_EQ(static_cast<TFrameBandeauListeServeursADistance*>(autre.get())->LabelGestionDesPlannings->Caption(),
              QStringLiteral("Mes serveurs"));
    const std::unique_ptr<TEntiteEssai, FreeObjectDeleter> autreEntite(NewObject<TEntiteEssai>());
    // The cast fails before a band is created, so nothing is left to release here.
    EXPECT_THROW(titre->CreerFrameBandeau(&proprietaire, nullptr, autreEntite.get(), nullptr, clWhite, {}, nullptr, menus, assistance),
                 EInvalidCast);
}

TEST_F(ListeServeursADistanceConsole, LockingTheConsoleLocksItAndTheLockButtonUnlocksItWithoutLogin)
{
    CreerFenetre();
    ASSERT_EQ(Fenetre->EntiteCourante(), Entite);
    ASSERT_NE(dynamic_cast<TFrameBandeauListeServeursADistance*>(Fenetre->Bandeau()), nullptr);
    // Locks through the shared lock; the entity merely records the flag in SetVerrouille.
    Verrou->VerrouillerTout();
    QApplication::processEvents();
    EXPECT_TRUE(Entite->Verrouille);
    EXPECT_TRUE(Verrou->EstVerrouille());
    // Cleared so that a box found below can only come from the unlocking.
    Boites->Boites.clear();
    // The button's handler is called directly, with the home entity current, so the unlocking
    // needs no dialog.
    Fenetre->BtnVerrouClick();
    QApplication::processEvents();
    EXPECT_FALSE(Entite->Verrouille);
    EXPECT_FALSE(Verrou->EstVerrouille());
    EXPECT_TRUE(Boites->Boites.isEmpty()) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no login dialog";
}

TEST_F(ListeServeursADistanceConsole, TheCreationLineAddsAServerToTheFileTheRegistryAndTheBar)
{
    OuvrirPage();
    EXPECT_EQ(Page->PanelTitreListe->Caption(), QStringLiteral("Liste des serveurs administrés à distance"));
    EXPECT_EQ(L()->LibelleCreationLong(), QStringLiteral("Administrer un nouveau serveur"));
    EXPECT_EQ(Lignes(), TLignes{});
    // With no row there is nothing to administer; the button becomes available once a row is
    // chosen.
    EXPECT_FALSE(Page->BtnAdministrer->isEnabled());
    // a new row: port 8291, the rest empty; the description is not typed on the creation line
    TypeAffServeurADistance nouveau;
    // Starts a new row to see its initial values. The content is copied while the edit is open,
    // then the edit is aborted so that no row is left behind.
    C()->GetEditeur()->OnNouveau(L(), TypeEtatValidation::cValidationDebut);
    nouveau = C()->GetEditeur()->ContenuEdition();
    C()->GetEditeur()->OnNouveau(L(), TypeEtatValidation::cValidationAbort);
    EXPECT_EQ(nouveau.Port, 8291);
    EXPECT_TRUE(nouveau.Nom.isEmpty() && nouveau.NomDomaine.isEmpty() && nouveau.Description.isEmpty());
    QApplication::processEvents();

    // three editors end the line: the description is not among them
    ASSERT_TRUE(Creer(QStringLiteral("fake"), QStringLiteral(" 127.0.0.1 "), QStringLiteral("8291")));
    // The host was typed with a space on both sides and is stored without them.
    EXPECT_EQ(EntreesDuFichier(), (TLignes{{"fake", "127.0.0.1", "8291", ""}}));
    const QList<TypeServeurAdministreADistance> entrees = Liste->GetServeurs();
    ASSERT_EQ(entrees.size(), 1);
    // The entry received an identifier on creation although none was typed; the registry is
    // searched by it below.
    EXPECT_TRUE(QUuid::fromString(entrees[0].Identifiant).isNull() == false) << entrees[0].Identifiant.toStdString();
    EXPECT_EQ(Lignes(), (TLignes{{"fake", "127.0.0.1", "8291", ""}}));
    // the registry adds the model from its deferred job
    EXPECT_EQ(Registre->GetServeur(entrees[0].Identifiant), nullptr);
    // Until the queue runs the file and the row are up to date but the registry is not; the null
    // result just above pins down that order.
    ExecuterFile();
    ASSERT_NE(Registre->GetServeur(entrees[0].Identifiant), nullptr);
    EXPECT_EQ(Registre->GetServeur(entrees[0].Identifiant)->Nom, QStringLiteral("fake"));
    EXPECT_TRUE(Page->BtnAdministrer->isEnabled()) << "the created row is chosen";
}

TEST_F(ListeServeursADistanceConsole, RowsAreSortedByNameIgnoringCaseAndBadValuesKeepTheCell)
{
    // Added in an order that differs from the expected one. A comparison by character code would
    // give Beta, Gamma, alpha; ignoring case gives alpha, Beta, Gamma.
    Ajouter({{"Beta", "b.lycee.fr", "8291"}, {"alpha", "a.lycee.fr", "8292"}, {"Gamma", "g.lycee.fr", "8293"}});
    OuvrirPage();
    const TLignes depart{{"alpha", "a.lycee.fr", "8292", ""}, {"Beta", "b.lycee.fr", "8291", ""}, {"Gamma", "g.lycee.fr", "8293", ""}};
    EXPECT_EQ(Lignes(), depart);
    struct Cas
    {
        const char* nom;
        int32_t colonne;
        const char* texte;
        const char* message;
    };
    // A null message means that no particular box is required; the rows and the file must be
    // unchanged in all the cases. Port 21200 is refused because SetUp gave it to the list as a
    // forbidden port.
    const Cas cas[] = {
        {"empty name", 1, "", nullptr},
        {"blank name", 1, "   ", nullptr},
        {"empty host", 2, "", nullptr},
        {"port 0", 3, "0", nullptr},
        {"forbidden port", 3, "21200", "Le port 21200 n'est pas autorisé dans ce contexte"},
        {"duplicate name, another case", 1, "GAMMA", "Création impossible ! | Ce nom est déjà utilisé dans la liste !"},
    };
    for (const Cas& c : cas) {
        Boites->Boites.clear();
        // The result is ignored on purpose: what counts is the state afterwards, whether the
        // editor was refused, left open or abandoned.
        EditerCellule(QStringLiteral("Beta"), c.colonne, QString::fromUtf8(c.texte));
        QApplication::processEvents();
        // The full rows are compared, so a refused value that altered another column or the order
        // would show as well.
        EXPECT_EQ(Lignes(), depart) << c.nom;
        EXPECT_EQ(EntreesDuFichier().size(), 3) << c.nom;
        if (c.message) {
            EXPECT_TRUE(Boites->Boites.contains(QString::fromUtf8(c.message))) << c.nom << ": " << Boites->Boites.join(u'\n').toStdString();
        }
    }
    // a duplicate on the creation line is refused the same way
    Boites->Boites.clear();
    Creer(QStringLiteral("beta"), QStringLiteral("x.lycee.fr"), QStringLiteral("8300"));
    // Equality with a one-element list also checks that the refusal is reported once. "beta"
    // collides with "Beta", as names are compared without regard to case.
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Création impossible ! | Ce nom est déjà utilisé dans la liste !")});
    EXPECT_EQ(Lignes(), depart);
}

TEST_F(ListeServeursADistanceConsole, AdministrerAndTheMenuNeedOneLineAndShowThatServer)
{
    CreerFenetre();
    ASSERT_EQ(Fenetre->EntiteCourante(), Entite);
    // the window's own page, as the tab shows it
    auto* page = dynamic_cast<TFrameASListeServeursADistance*>(Fenetre->PageCourante());
    ASSERT_NE(page, nullptr);
    Ajouter({{"alpha", "127.0.0.1", "9"}, {"Beta", "127.0.0.1", "10"}});
    // the bar chose the new servers: back to the home entry, as a click on it does
    Registre->GetInvocateurAbonnes()->Invoquer()->SurChangementServeurActif(Fenetre->EntiteCourante(), Entite, false);
    // The change of current server is completed by queued work, so the window is read after this.
    ExecuterFile();
    ASSERT_EQ(Fenetre->EntiteCourante(), Entite);
    // Fetched again: the window changed entity in between, and the earlier pointer may no longer
    // be its page.
    page = dynamic_cast<TFrameASListeServeursADistance*>(Fenetre->PageCourante());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->BtnAdministrer->isEnabled());
    TVWPopupMenu menu;
    page->RemplirMenu(&menu, page->Liste(), {});
    EXPECT_TRUE(menu.actions().isEmpty()) << "no menu without a line";
    page->RemplirMenu(&menu, page->Liste(), {0, 1});
    EXPECT_TRUE(menu.actions().isEmpty()) << "nor with two";
    // Row 1 is Beta, since the sorted rows are alpha then Beta.
    page->Liste()->SetLignesChoisies({1});
    QApplication::processEvents();
    EXPECT_TRUE(page->BtnAdministrer->isEnabled());
    // The same menu object is filled again; the exact comparison below shows that it holds these
    // two entries and nothing more.
    page->RemplirMenu(&menu, page->Liste(), {1});
    ASSERT_EQ(LignesMenu(menu), (QStringList{"Administrer", "Supprimer l'administration à distance"}));
    for (QAction* a : menu.actions()) EXPECT_TRUE(a->isEnabled());
    // "Administrer": the window shows Beta
    menu.actions().first()->trigger();
    // The switch to the other server goes through the queue; before this the home entity may still
    // be current.
    ExecuterFile();
    ASSERT_NE(Fenetre->EntiteCourante(), Entite);
    EXPECT_EQ(Fenetre->EntiteCourante()->Nom, QStringLiteral("Beta"));
}

TEST_F(ListeServeursADistanceConsole, DeletingAsksThenTheRowTheEntryAndTheModelGo)
{
    Ajouter({{"alpha", "127.0.0.1", "9"}, {"Beta", "127.0.0.1", "10"}});
    OuvrirPage();
    // GetServeurs follows the order of addition, so index 1 is Beta. The identifier is saved now
    // because the entry will be gone when the registry is checked.
    const QString beta = Liste->GetServeurs().at(1).Identifiant;
    ASSERT_NE(Registre->GetServeur(beta), nullptr);
    // without a line: the list's refusal, nothing asked
    Boites->Boites.clear();
    L()->SetLignesChoisies({});
    L()->SupprimerSelection();
    // The single box is the refusal; a confirmation question as well would make two.
    EXPECT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites.value(0).startsWith(QStringLiteral("Suppression impossible !"))) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_EQ(Lignes().size(), 2);
    // No: nothing goes
    L()->SetLignesChoisies({LigneDe(QStringLiteral("Beta"))});
    Boites->Boites.clear();
    // The recorded boxes answer with this value, so the same call now takes the path of a user who
    // declines.
    Boites->Reponse = mrNo;
    L()->SupprimerSelection();
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Confirmez-vous la suppression de l'administration à distance de ce serveur ?")});
    EXPECT_EQ(Lignes().size(), 2);
    // Yes, through the menu
    Boites->Reponse = mrYes;
    TVWPopupMenu menu;
    Page->RemplirMenu(&menu, L(), {LigneDe(QStringLiteral("Beta"))});
    ASSERT_EQ(menu.actions().size(), 2);
    // The second entry is the deletion; it asks the same question, answered Yes this time.
    menu.actions().at(1)->trigger();
    ExecuterFile();
    EXPECT_EQ(Lignes(), (TLignes{{"alpha", "127.0.0.1", "9", ""}}));
    EXPECT_EQ(EntreesDuFichier(), (TLignes{{"alpha", "127.0.0.1", "9", ""}}));
    // The model disappears through a deferred job, hence the ExecuterFile before the checks.
    EXPECT_EQ(Registre->GetServeur(beta), nullptr);
}

// A new port re-creates the entry under another identifier once the queue ran: the rows are read
// again and the same row's next edit finds its entry.
TEST_F(ListeServeursADistanceConsole, APortChangedThenTheDescriptionOfTheSameRowIsEditedWithoutError)
{
    Ajouter({{"alpha", "127.0.0.1", "9"}, {"Beta", "127.0.0.1", "10"}});
    OuvrirPage();
    // Index 1 is Beta in order of addition; its identifier is compared with the one found after
    // the port change.
    const QString avant = Liste->GetServeurs().at(1).Identifiant;
    ASSERT_TRUE(EditerCellule(QStringLiteral("Beta"), 3, QStringLiteral("8300")));
    ExecuterFile();
    const QList<TypeServeurAdministreADistance> apres = Liste->GetServeurs();
    // Still two entries: the one with the new port replaces the old one instead of being added
    // beside it.
    ASSERT_EQ(apres.size(), 2);
    EXPECT_NE(apres.at(1).Identifiant, avant);
    EXPECT_NE(Registre->GetServeur(apres.at(1).Identifiant), nullptr);
    EXPECT_EQ(L()->GetLignesSelectionnees(), TypeLignesSelec{LigneDe(QStringLiteral("Beta"))}) << "the choice follows the entry";
    // Before the rows are reloaded they would carry the old identifier; this edit of column 4
    // succeeds if the row now knows the new one.
    EXPECT_NO_THROW(ASSERT_TRUE(EditerCellule(QStringLiteral("Beta"), 4, QStringLiteral("Salle B"))));
    EXPECT_EQ(EntreesDuFichier(), (TLignes{{"alpha", "127.0.0.1", "9", ""}, {"Beta", "127.0.0.1", "8300", "Salle B"}}));
    EXPECT_EQ(Lignes(), (TLignes{{"alpha", "127.0.0.1", "9", ""}, {"Beta", "127.0.0.1", "8300", "Salle B"}}));
    // a name edit keeps the identifier; the choice stays on the row after a reload
    ASSERT_TRUE(EditerCellule(QStringLiteral("Beta"), 1, QStringLiteral("Aaron")));
    // The list keeps its own order: the renamed entry stays at index 1 here, although the page now
    // shows it first.
    EXPECT_EQ(Liste->GetServeurs().at(1).Identifiant, apres.at(1).Identifiant);
    L()->SetLignesChoisies({LigneDe(QStringLiteral("Aaron"))});
    Page->Remplir();
    // Ignoring case, "Aaron" comes before "alpha" because "aa" precedes "al"; the row moved from 1
    // to 0 and the selection has to follow.
    EXPECT_EQ(Lignes().first().first(), QStringLiteral("Aaron"));
    EXPECT_EQ(L()->GetLignesSelectionnees(), TypeLignesSelec{LigneDe(QStringLiteral("Aaron"))});
}

// The band, the list with its creation line, rows and a chosen row, and its pop-up menu.
TEST_F(ListeServeursADistanceConsole, WritesGalleryPages)
{
    // Accented names, a host name and numeric addresses give the picture varied rows; 21250 is
    // accepted, as 21200 and 21201 are the forbidden ports.
    Ajouter({{"Collège Jean Moulin", "college.lycee.fr", "8291"}, {"alpha", "10.0.0.12", "8300"},
             {"Lycée Victor Hugo", "192.168.1.20", "21250"}});
    EcrirePageGalerie(QStringLiteral("galerie_liste_serveurs_distants"), {1180, 620}, [this](TCanvas& C) {
        const RefPtr<TInstanciateurFrameBandeauListeServeursADistance> fabrique(
            NewObject<TInstanciateurFrameBandeauListeServeursADistance>(TMethode<void()>(), QString()));
        QList<TypeInfosMenus> menus;
        RefPtr<IFournisseurActionsAssistance> assistance;
        // Built without parent or menu configuration, so the local unique_ptr owns the band and no
        // about or update action is involved.
        std::unique_ptr<QWidget> bandeau(
            fabrique->CreerFrameBandeau(nullptr, nullptr, Entite, nullptr, clNone, QString(), nullptr, menus, assistance));
        bandeau->resize(820, 90);
        TitreGalerie(C, 8, 8, QStringLiteral("Bandeau de la liste des serveurs distants"));
        PoserFiche(C, *bandeau, 8, 28, true);
        OuvrirPage();
        // Looked up by name because the sort places this entry second, after alpha, although it
        // was added first.
        L()->SetLignesChoisies({LigneDe(QStringLiteral("Collège Jean Moulin"))});
        Page->resize(820, 440);
        QApplication::processEvents();
        TitreGalerie(C, 8, 140, QStringLiteral("Liste des serveurs : ligne de création, lignes triées, ligne choisie"));
        PoserFiche(C, *Page, 8, 160, true);
        TVWPopupMenu menu;
        // The menu is filled and drawn but never opened, as a pop-up would start a loop of its
        // own.
        Page->RemplirMenu(&menu, L(), {LigneDe(QStringLiteral("Collège Jean Moulin"))});
        menu.adjustSize();
        TitreGalerie(C, 850, 140, QStringLiteral("Menu d'une ligne"));
        PoserFiche(C, menu, 850, 160, false);
        // Same order as in TearDown, page before collection; the null left in Collection keeps
        // TearDown from deleting it a second time.
        Page.reset();
        delete Collection;
        Collection = nullptr;
    }, 12);
}
