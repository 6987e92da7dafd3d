// The console's main window over a registry of unreachable remote servers: the bar shown only
// with several servers, the unreachable message and its hint, the deferred switch that waits for a
// blocking wait, the removal of the displayed server, the band's menus and the test exception.
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "application/IdentiteEssai_testsupport.h"
#include "testing/PageGalerie.h"
#include "application/TraitementDiffere.h"
#include "console/shell/BarreServeursAdministrables.h"
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "core/execution/Attente.h"
#include "core/execution/ServicesApplication.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/ServeursEssai_testsupport.h"
#include "servers/VerrouillageAdminAS.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "console/shell/ImageAS.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningEcranPrincipaux2022.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include <QApplication>
#include <QSystemTrayIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A wait whose "a blocking wait runs" the test decides.
class TAttenteFenetreEssai : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteFenetreEssai, TObjetInterfacable)
public:
    TAttenteFenetreEssai() : inherited(true) {}
    void Reveiller(TThread*) override {}
    void Attendre(IConditionFinDAttente*, int64_t) override {}
    bool EnAttente() override { return Bloquee; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}
    bool Bloquee = false;
};

// A server the test makes reachable, whose login the test answers as the identification would.
class TServeurJoignableEssai : public TServeurEssai
{
    VW_CLASS(TServeurJoignableEssai, TServeurEssai)
public:
    using inherited::inherited;
    bool EstAccessible() override { return true; }
    bool EstDisponible() override { return true; }
    bool Deverrouiller() override
    {
        ++DemandesLogin;
        if (!Verrouille) return true;
        if (!LoginAccepte) return false;
        Verrouillage->SetVerrouille(false);
        return true;
    }
    bool LoginAccepte = false;
    int DemandesLogin = 0;
    bool AvecOnglets = false;   // two pages, "Premier" then "Second"
    TCollectionAffichage* CreerCollectionAffichage() override
    {
        auto* collection = new TCollectionAffichage();
        if (AvecOnglets)
            for (const char* nom : {"Premier", "Second"}) NewObject<TOngletAS>(collection, QString::fromLatin1(nom), this);
        return collection;
    }
};

class FenetrePrincipale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Information = NouvelleInformationEssai();
        Attente = RefPtr<TAttenteFenetreEssai>(NewObject<TAttenteFenetreEssai>());
        File = NewObject<TGestionTraitementDiffere>();
        Traitements = RefPtr<IGestionTraitementDiffere>(File.Get());
        const RefPtr<IInformationApplication> console = Information;
        const RefPtr<IGestionTraitementDiffere> traitements = Traitements;
        const RefPtr<IAttente> attente(Attente.Get());
        Registre = NewObject<TGestionServeursAdministres>(
            [this, console, traitements, attente](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
                const RefPtr<IVerrouillageAdministrationAuthentification> verrou(Verrou.Get());
                if (Joignable)
                    return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurJoignableEssai>(
                        AInstanciateur, 0, QString(), verrou.Get(), traitements.Get(), console.Get(), nullptr, false,
                        QStringLiteral("IconeServeur"), QStringLiteral("IconeServeur64"),
                        TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurEssai>(
                    AInstanciateur, 0, QString(), verrou.Get(), traitements.Get(), console.Get(), nullptr, false,
                    QStringLiteral("IconeServeur"), QStringLiteral("IconeServeur64"),
                    TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
            },
            QString(), TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{}, nullptr, traitements.Get(), console.Get(),
            attente.Get(), nullptr);
        Extension = std::make_unique<TExtensionEssai<IGestionServeursAdministres>>(Registre.Get());
        // the console's lock over the registry, as the application object makes it
        Verrou = NewObject<TVerrouillageAdminAS>(Registre.Get(), nullptr);
    }
    void TearDown() override
    {
        Fenetre.reset();
        Extension.reset();
        Registre->LibererServeurs();
        Verrou->DefinirRegistre(nullptr);
        Verrou = nullptr;
        Registre = nullptr;
        Traitements->Vider();
        Traitements = nullptr;
        File = nullptr;
    }

    // The window as the application object makes it; AMinimum: the product's minimum size.
    void Creer(bool AMinimum = false)
    {
        TypeParametresCreationFormePrincipale p;
        p.Attente = RefPtr<IAttente>(Attente.Get());
        p.GestionTraitementDiffere = Traitements;
        p.GestionServeurs = Registre;
        p.Verrouillage = RefPtr<IVerrouillageAdministrationAuthentification>(Verrou.Get());
        p.Information = Information;
        TFormePrincipaleAdminServeur::DefinirParametresCreation(p);
        Fenetre = std::make_unique<TFormePrincipaleAdminServeur>();
        TFormePrincipaleAdminServeur::DefinirParametresCreation({});
        Fenetre->Personnaliser(true, QStringLiteral("IconeLogoMD"), QStringLiteral("AccueilMDServeur"), {}, false, {}, {},
                               TJeuxCouleurs{}, CouleurFond(), true, nullptr, nullptr, {},
                               AMinimum ? ScaleSelonDPI(800) : 0, AMinimum ? ScaleSelonDPI(1110) : 0);
        Fenetre->show();
        QApplication::processEvents();
    }

    TGestionServeurAdministreSignale* Ajouter(const QString& AIdentifiant)
    {
        // a closed port: the server stays unreachable
        Registre->AjouterServeurADistance(QStringLiteral("127.0.0.1"), 9, AIdentifiant, QString(), QString(), false);
        Fenetre->Actualiser();
        QApplication::processEvents();
        return Registre->GetServeur(AIdentifiant);
    }

    void ExecuterFile()
    {
        for (int i = 0; i < 3; ++i) {
            // whichever trigger an earlier test left switched on
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvBouclePrincApp);
            // and the queue itself, should an earlier test have stopped the application's services
            File->Traiter(true);
            File->Traiter(false);
            QApplication::processEvents();
        }
    }

    RefPtr<IInformationApplication> Information;
    RefPtr<TAttenteFenetreEssai> Attente;
    RefPtr<TGestionTraitementDiffere> File;
    RefPtr<IGestionTraitementDiffere> Traitements;
    RefPtr<TGestionServeursAdministres> Registre;
    RefPtr<TVerrouillageAdminAS> Verrou;
    bool Joignable = false;   // the servers added next
    std::unique_ptr<TExtensionEssai<IGestionServeursAdministres>> Extension;
    std::unique_ptr<TFormePrincipaleAdminServeur> Fenetre;
};

} // namespace

TEST_F(FenetrePrincipale, TheBarShowsOnlyWithSeveralServersAndTheWindowWidensByIt)
{
    Creer();
    EXPECT_EQ(Fenetre->windowTitle(), Information->GetNomAvecVersion(4, 2));
    // no server and no home entity: the installation message
    EXPECT_TRUE(Fenetre->LabelErreur()->isVisible());
    EXPECT_EQ(Fenetre->LabelErreur()->text(),
              QStringLiteral("Un problème est survenu lors de l'installation.\r\n Veuillez arrêter tous les services windows "
                             "%1 avant de relancer l'installation.")
                  .arg(Information->GetNomProduit()));
    TGestionServeurAdministreSignale* premier = Ajouter(QStringLiteral("a"));
    EXPECT_FALSE(Fenetre->LabelErreur()->isVisible());
    EXPECT_EQ(Fenetre->EntiteCourante(), premier);
    EXPECT_FALSE(Fenetre->BarreServeurs()->isVisible());
    const int largeur = Fenetre->width();
    TGestionServeurAdministreSignale* second = Ajouter(QStringLiteral("b"));
    QTest::qWait(50);
    EXPECT_TRUE(Fenetre->BarreServeurs()->isVisible());
    EXPECT_EQ(Fenetre->width(), largeur + Fenetre->BarreServeurs()->width());
    // the bar selects the added server at once, and the window shows it
    EXPECT_EQ(Fenetre->EntiteCourante(), second);
    ASSERT_NE(Fenetre->Barre()->Controle(QStringLiteral("b")), nullptr);
    EXPECT_TRUE(Fenetre->Barre()->Controle(QStringLiteral("b"))->Selectionne());
    // a click on the other entry shows its server
    Fenetre->Barre()->Controle(QStringLiteral("a"))->Clic();
    QApplication::processEvents();
    EXPECT_EQ(Fenetre->EntiteCourante(), premier);
    // its removal hides the bar and the window narrows again
    Registre->SupprimerServeur(second, false);
    QApplication::processEvents();
    EXPECT_FALSE(Fenetre->BarreServeurs()->isVisible());
    EXPECT_EQ(Fenetre->width(), largeur);
    EXPECT_EQ(Fenetre->EntiteCourante(), premier);
}

TEST_F(FenetrePrincipale, AnUnreachableServerShowsItsMessageWithTheTabsDisabled)
{
    Creer(true);
    TGestionServeurAdministreSignale* s = Ajouter(QStringLiteral("a"));
    ASSERT_EQ(Fenetre->EntiteCourante(), s);
    EXPECT_FALSE(Fenetre->Onglets()->isEnabled());
    EXPECT_TRUE(Fenetre->VisionneuseMessage()->isVisible());
    ASSERT_NE(Fenetre->Bandeau(), nullptr);
    EXPECT_EQ(Fenetre->PageCourante(), nullptr);
    // centred in the page area
    const QRect zone = Fenetre->VisionneuseMessage()->parentWidget()->rect();
    const QRect message = Fenetre->VisionneuseMessage()->geometry();
    EXPECT_LE(std::abs(message.center().x() - zone.center().x()), 2);
    EXPECT_LE(std::abs(message.center().y() - zone.center().y()), 2);
    // whole: the layout gives the viewer the size of its document, never a scroll area's default
    const QRect document = Fenetre->VisionneuseMessage()->Zone()->geometry();
    EXPECT_GT(document.height(), 200);
    EXPECT_TRUE(Fenetre->VisionneuseMessage()->rect().contains(document)) << document.width() << "x" << document.height()
        << " dans " << message.width() << "x" << message.height();
    // the hint of the connection-error block: the server's last message, or none
    struct TCas
    {
        QString Bloc, Titre, Erreur, Bulle;
        bool Nulle;
    };
    const TCas cas[] = {
        {"IDErreurConnexion", "a", "", TFormePrincipaleAdminServeur::MessageAucunMessage, false},
        {"IDErreurConnexion", "a", "Connexion refusée", "Connexion refusée", false},
        {"IDErreurConnexion", "inconnu", "Connexion refusée", {}, true},
        {"AutreBloc", "a", "Connexion refusée", {}, true},
    };
    for (const TCas& c : cas) {
        s->DerniereErreur = c.Erreur;
        const QString bulle = Fenetre->BulleMessage(c.Bloc, c.Titre);
        EXPECT_EQ(bulle.isNull(), c.Nulle) << c.Bloc.toStdString() << " " << c.Titre.toStdString();
        if (!c.Nulle) {
            EXPECT_EQ(bulle, c.Bulle) << c.Titre.toStdString();
        }
    }
    // the frame around the page area
    EXPECT_EQ(Fenetre->LargeurCadre(), ScaleSelonDPI(2) + 1);
}

TEST_F(FenetrePrincipale, TheSwitchWaitsWhileABlockingWaitRunsThenHappens)
{
    Creer();
    TGestionServeurAdministreSignale* a = Ajouter(QStringLiteral("a"));
    TGestionServeurAdministreSignale* b = Ajouter(QStringLiteral("b"));
    ASSERT_EQ(Fenetre->EntiteCourante(), b);
    // a page waits on a remote call: switching now would return it into a freed frame
    Attente->Bloquee = true;
    Fenetre->BasculerVers(QStringLiteral("A"));
    ExecuterFile();
    EXPECT_EQ(Fenetre->EntiteCourante(), b);
    Attente->Bloquee = false;
    ExecuterFile();
    EXPECT_EQ(Fenetre->EntiteCourante(), a);
    // every subscriber heard of it: the bar selects its entry
    EXPECT_TRUE(Fenetre->Barre()->Controle(QStringLiteral("a"))->Selectionne());
    EXPECT_FALSE(Fenetre->Barre()->Controle(QStringLiteral("b"))->Selectionne());
    // an unknown identifier queues nothing
    Fenetre->BasculerVers(QStringLiteral("c"));
    ExecuterFile();
    EXPECT_EQ(Fenetre->EntiteCourante(), a);
}

TEST_F(FenetrePrincipale, RemovingTheDisplayedServerLeavesNoEntityBandOrPage)
{
    Creer();
    TGestionServeurAdministreSignale* s = Ajouter(QStringLiteral("a"));
    ASSERT_NE(Fenetre->Bandeau(), nullptr);
    Registre->SupprimerServeur(s, false);
    QApplication::processEvents();
    EXPECT_EQ(Fenetre->EntiteCourante(), nullptr);
    EXPECT_EQ(Fenetre->Bandeau(), nullptr);
    EXPECT_EQ(Fenetre->Onglets()->Collection(), nullptr);
    EXPECT_FALSE(Fenetre->VisionneuseMessage()->isVisible());
    EXPECT_TRUE(Fenetre->LabelErreur()->isVisible());
}

TEST_F(FenetrePrincipale, ABandsMenusGoUnderTheirParentsSortedByGroupAndCaption)
{
    Creer();
    Ajouter(QStringLiteral("a"));
    auto action = [this](const char* ACaption, int AGroupe) {
        auto* a = new TAction(Fenetre.get());
        a->setText(QString::fromUtf8(ACaption));
        a->setProperty("vwGroupIndex", AGroupe);
        return a;
    };
    QMenu* fichier = Fenetre->MenuPrincipal()->actions().constFirst()->menu();
    ASSERT_NE(fichier, nullptr);
    const int avant = fichier->actions().size();
    const QList<QAction*> originaux = fichier->actions();
    TypeInfosMenus sousConfiguration;
    sousConfiguration.MenusPeres = {{QStringLiteral("&Fichier"), false, 0}};
    sousConfiguration.Actions = {{action("Zèbre", 5), {}}, {action("abeille", 5), {}},
                                 {action("Milieu", 1), {TypeOptionFabricationMenus::OFM_Break}}};
    TypeInfosMenus nouveau;
    nouveau.MenusPeres = {{QStringLiteral("Outils"), true, 2}};
    nouveau.Actions = {{action("Réparer", 2), {}}};
    Fenetre->AjouterMenusBandeau({sousConfiguration, nouveau});

    QStringList configuration;
    const QList<QAction*> items = fichier->actions();
    for (QAction* a : items)
        if (!originaux.contains(a)) configuration.append(a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(configuration, QStringList({"-", "Milieu", "abeille", "Zèbre"}));
    // the window's own "Quitter" stays last
    EXPECT_EQ(items.constLast()->text(), QStringLiteral("Quitter"));
    QStringList hauts;
    for (QAction* a : Fenetre->MenuPrincipal()->actions()) hauts.append(a->isSeparator() ? "-" : a->text());
    ASSERT_GE(hauts.size(), 2);
    EXPECT_EQ(hauts.mid(hauts.size() - 2), QStringList({"-", "Outils"}));

    // the band goes: its items with it
    Fenetre->SurChangementServeurActif(Fenetre->EntiteCourante(), nullptr, false);
    for (QAction* a : Fenetre->MenuPrincipal()->actions()) EXPECT_NE(a->text(), "Outils");
    EXPECT_EQ(fichier->actions().size(), avant);
}

TEST_F(FenetrePrincipale, TheTestExceptionCarriesItsMessage)
{
    Creer();
    QString message;
    try {
        Fenetre->ActionDeclencherException()->trigger();
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "Exception de test du rapport d'erreur (MenuVelloria)");
}

TEST_F(FenetrePrincipale, TheLockPictureCoversALockedServerAndTheButtonUnlocksItThroughItsLogin)
{
    Joignable = true;
    Creer(true);
    auto* s = static_cast<TServeurJoignableEssai*>(Ajouter(QStringLiteral("a")));
    ASSERT_EQ(Fenetre->EntiteCourante(), s);
    // a server starts locked: the button, and the picture over the page area, no message, no page
    EXPECT_TRUE(s->Verrouille);
    EXPECT_TRUE(Fenetre->BoutonVerrou()->isVisible());
    EXPECT_FALSE(Fenetre->BoutonVerrou()->Down());
    EXPECT_TRUE(Fenetre->ImageVerrouillage()->isVisible());
    ASSERT_NE(Fenetre->ImageVerrouillage()->Graphic(), nullptr);
    EXPECT_FALSE(Fenetre->VisionneuseMessage()->isVisible());
    EXPECT_EQ(Fenetre->PageCourante(), nullptr);
    // a refused login leaves it locked; an accepted one takes the picture away
    Fenetre->BtnVerrouClick();
    QApplication::processEvents();
    EXPECT_EQ(s->DemandesLogin, 1);
    EXPECT_TRUE(s->Verrouille);
    EXPECT_TRUE(Fenetre->ImageVerrouillage()->isVisible());
    s->LoginAccepte = true;
    Fenetre->BtnVerrouClick();
    QApplication::processEvents();
    EXPECT_EQ(s->DemandesLogin, 2);
    EXPECT_FALSE(s->Verrouille);
    EXPECT_FALSE(Fenetre->ImageVerrouillage()->isVisible());
    EXPECT_TRUE(Fenetre->BoutonVerrou()->Down());
    // the button locks the displayed server again, without a login
    Fenetre->BtnVerrouClick();
    QApplication::processEvents();
    EXPECT_EQ(s->DemandesLogin, 2);
    EXPECT_TRUE(s->Verrouille);
    EXPECT_TRUE(Fenetre->ImageVerrouillage()->isVisible());
    Fenetre->BtnVerrouClick();
    QApplication::processEvents();
    ASSERT_FALSE(s->Verrouille);
    // locking everything (the inactivity delay) shows it again
    Verrou->VerrouillerTout();
    QApplication::processEvents();
    EXPECT_TRUE(Fenetre->ImageVerrouillage()->isVisible());
    // an unreachable server shows its message, never the picture
    Joignable = false;
    Ajouter(QStringLiteral("b"));
    ASSERT_EQ(Fenetre->EntiteCourante(), Registre->GetServeur(QStringLiteral("b")));
    EXPECT_FALSE(Fenetre->BoutonVerrou()->isVisible());
    EXPECT_FALSE(Fenetre->ImageVerrouillage()->isVisible());
    EXPECT_TRUE(Fenetre->VisionneuseMessage()->isVisible());
}

// Outside France the band shows the distribution country's flag beside the lock button.
TEST_F(FenetrePrincipale, TheFlagShowsOnlyOutsideFrance)
{
    for (const auto& [pays, visible] : {std::pair{TypePaysDistribution::FRANCE, false}, std::pair{TypePaysDistribution::ITALIE, true},
                                        std::pair{TypePaysDistribution::CANADA, true}}) {
        Information = InformationEssai({2024, 1, 0, 0}, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
                                       TypeProduitVelloriaWorks::PVW_MD, pays);
        Creer();
        EXPECT_EQ(Fenetre->ImageDrapeau()->isVisible(), visible) << CodePaysDistribution(pays).toStdString();
        EXPECT_EQ(Fenetre->ImageDrapeau()->Graphic() != nullptr, visible);
        Fenetre.reset();
    }
}

// A click on a locked reachable server in the bar asks its login once the loop is free.
TEST_F(FenetrePrincipale, ChoosingALockedServerInTheBarAsksItsLogin)
{
    Joignable = true;
    Creer(true);
    auto* a = static_cast<TServeurJoignableEssai*>(Ajouter(QStringLiteral("a")));
    auto* b = static_cast<TServeurJoignableEssai*>(Ajouter(QStringLiteral("b")));
    ASSERT_EQ(Fenetre->EntiteCourante(), b);
    // each was chosen when added (a server starts locked); only the one still shown is asked
    ExecuterFile();
    EXPECT_EQ(a->DemandesLogin, 0);
    EXPECT_EQ(b->DemandesLogin, 1);
    Fenetre->Barre()->Controle(QStringLiteral("a"))->Clic();
    EXPECT_EQ(Fenetre->EntiteCourante(), a);
    EXPECT_EQ(a->DemandesLogin, 0);
    ExecuterFile();
    EXPECT_EQ(a->DemandesLogin, 1);
    EXPECT_EQ(b->DemandesLogin, 1);
}

// A locked server's tabs open no page: the strip holds its pages under the lock picture, a click
// on a tab asks the login and, refused, changes nothing; once unlocked the click shows the page.
TEST_F(FenetrePrincipale, ALockedServersTabsOpenNoPageUntilItsLoginIsAccepted)
{
    Joignable = true;
    Creer(true);
    auto* s = static_cast<TServeurJoignableEssai*>(Ajouter(QStringLiteral("a")));
    ASSERT_EQ(Fenetre->EntiteCourante(), s);
    s->AvecOnglets = true;
    // shown again with its pages
    Fenetre->SurChangementServeurActif(s, nullptr, false);
    Fenetre->SurChangementServeurActif(nullptr, s, false);
    ExecuterFile();
    ASSERT_TRUE(s->Verrouille);
    TCollectionAffichage* pages = Fenetre->Onglets()->Collection();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->Nombre(), 2);
    EXPECT_TRUE(Fenetre->ImageVerrouillage()->isVisible());
    EXPECT_EQ(Fenetre->PageCourante(), nullptr);
    // the page that is not the current one
    TObjetAffichage* avant = pages->ObjetAffichageCourant();
    auto* second = dynamic_cast<TOngletAS*>(pages->GetItemFromIndex(avant == pages->GetItemFromIndex(1) ? 0 : 1));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(avant, second);

    const int demandes = s->DemandesLogin;
    EXPECT_FALSE(ActiverObjetAffichage(second, false, ActivationInteractive));
    ExecuterFile();
    EXPECT_EQ(s->DemandesLogin, demandes + 1);
    EXPECT_TRUE(s->Verrouille);
    EXPECT_EQ(pages->ObjetAffichageCourant(), avant);
    EXPECT_EQ(Fenetre->PageCourante(), nullptr);
    EXPECT_TRUE(Fenetre->ImageVerrouillage()->isVisible());

    s->LoginAccepte = true;
    EXPECT_TRUE(ActiverObjetAffichage(second, false, ActivationInteractive));
    ExecuterFile();
    EXPECT_FALSE(s->Verrouille);
    EXPECT_EQ(pages->ObjetAffichageCourant(), second);
    EXPECT_FALSE(Fenetre->ImageVerrouillage()->isVisible());
    ASSERT_NE(Fenetre->PageCourante(), nullptr);
}

// The tray icon stays hidden; once the system shows it, "Ouvrir ..." and a double click (not a
// single click) hide it again and restore the window at the product's minimum size.
TEST_F(FenetrePrincipale, TheTrayIconsRestorePathsShowTheWindowAtItsMinimumSize)
{
    Creer(true);
    QSystemTrayIcon* icone = Fenetre->IconeNotification();
    ASSERT_NE(icone, nullptr);
    EXPECT_FALSE(icone->isVisible());
    ASSERT_NE(icone->contextMenu(), nullptr);
    EXPECT_EQ(icone->contextMenu()->actions(), QList<QAction*>{Fenetre->ActionOuvrir()});
    EXPECT_EQ(Fenetre->ActionOuvrir()->text(), QStringLiteral("Ouvrir ..."));
    const QSize minimum = Fenetre->minimumSize();
    ASSERT_GT(minimum.width(), 0);
    struct TCas
    {
        const char* Geste;
        std::function<void()> Faire;
        bool Restaure;
    };
    const TCas cas[] = {
        {"Ouvrir ...", [&] { Fenetre->ActionOuvrir()->trigger(); }, true},
        {"double clic", [&] { emit icone->activated(QSystemTrayIcon::DoubleClick); }, true},
        {"simple clic", [&] { emit icone->activated(QSystemTrayIcon::Trigger); }, false},
    };
    for (const TCas& c : cas) {
        Fenetre->hide();
        icone->show();
        Fenetre->resize(minimum + QSize(40, 30));
        c.Faire();
        QApplication::processEvents();
        EXPECT_EQ(Fenetre->isVisible(), c.Restaure) << c.Geste;
        EXPECT_EQ(icone->isVisible(), !c.Restaure) << c.Geste;
        if (c.Restaure) {
            EXPECT_EQ(Fenetre->size(), minimum) << c.Geste;
        }
        icone->hide();
    }
}

// The caption is the displayed server's title, the application's name and version without one.
TEST_F(FenetrePrincipale, TheCaptionIsTheDisplayedEntitysTitle)
{
    Creer();
    const QString application = Information->GetNomAvecVersion(4, 2);
    EXPECT_EQ(Fenetre->windowTitle(), application);
    TGestionServeurAdministreSignale* serveur = Ajouter(QStringLiteral("a"));
    ASSERT_EQ(Fenetre->EntiteCourante(), serveur);
    // a remote server known by its information: the console's name, its address, the server's name
    serveur->DefinirInformationApplication(TypeVersion{2024, 1, 0, 0}, Information->GetPlateforme(), TypePaysDistribution::FRANCE);
    ASSERT_FALSE(serveur->GetTitre().isEmpty());
    EXPECT_TRUE(serveur->GetTitre().contains(QStringLiteral(" / 127.0.0.1 - "))) << serveur->GetTitre().toStdString();
    Fenetre->SurChangementServeurActif(serveur, nullptr, false);
    EXPECT_EQ(Fenetre->windowTitle(), application);
    Fenetre->SurChangementServeurActif(nullptr, serveur, false);
    EXPECT_EQ(Fenetre->windowTitle(), serveur->GetTitre());
    Registre->SupprimerServeur(serveur, false);
    EXPECT_EQ(Fenetre->EntiteCourante(), nullptr);
    EXPECT_EQ(Fenetre->windowTitle(), application);
}

// The gallery's pages of the main window, each window made in the page's mode: one server (its
// unreachable message, no bar), two servers with the bar, a locked server.
TEST_F(FenetrePrincipale, WritesGalleryPages)
{
    Creer(true);
    // the product's minimum size holds with and without the bar
    const QSize taille(Fenetre->width() + 16, Fenetre->height() + 16);
    Fenetre.reset();
    const auto page = [this](const QString& ANom, QSize ATaille, const QStringList& AServeurs, bool AVerrouille) {
        EcrirePageGalerie(ANom, ATaille, [&](TCanvas& C) {
            Joignable = AVerrouille;
            Creer(true);
            for (const QString& id : AServeurs) Ajouter(id);
            if (AVerrouille) Verrou->VerrouillerTout();
            QApplication::processEvents();
            PoserFiche(C, *Fenetre, 8, 8, true);
            Fenetre.reset();
            for (const QString& id : AServeurs) Registre->SupprimerServeur(Registre->GetServeur(id), false);
        }, 8);
    };
    page(QStringLiteral("galerie_fenetre_un_serveur"), taille, {QStringLiteral("premier")}, false);
    page(QStringLiteral("galerie_fenetre_deux_serveurs"), taille, {QStringLiteral("premier"), QStringLiteral("second")}, false);
    page(QStringLiteral("galerie_fenetre_verrouillee"), taille, {QStringLiteral("premier")}, true);
}
