// The console's main window over a registry of unreachable remote servers: the bar shown only
// with several servers, the unreachable message and its hint, the deferred switch that waits for a
// blocking wait, the removal of the displayed server, the band's menus and the test exception.
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "application/IdentiteEssai_testsupport.h"
#include "testing/PageGalerie.h"
#include "application/TraitementDiffere.h"
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "core/execution/Attente.h"
#include "core/execution/ServicesApplication.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/ServeursEssai_testsupport.h"
#include <QApplication>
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

class FenetrePrincipale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Information = NouvelleInformationEssai();
        Attente = RefPtr<TAttenteFenetreEssai>(NewObject<TAttenteFenetreEssai>());
        Traitements = RefPtr<IGestionTraitementDiffere>(NewObject<TGestionTraitementDiffere>());
        const RefPtr<IInformationApplication> console = Information;
        const RefPtr<IGestionTraitementDiffere> traitements = Traitements;
        const RefPtr<IAttente> attente(Attente.Get());
        Registre = NewObject<TGestionServeursAdministres>(
            [console, traitements, attente](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurEssai>(
                    AInstanciateur, 0, QString(), nullptr, traitements.Get(), console.Get(), nullptr, false,
                    QStringLiteral("IconeServeur"), QStringLiteral("IconeServeur64"),
                    TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
            },
            QString(), TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{}, nullptr, traitements.Get(), console.Get(),
            attente.Get(), nullptr);
        Extension = std::make_unique<TExtensionEssai<IGestionServeursAdministres>>(Registre.Get());
    }
    void TearDown() override
    {
        Fenetre.reset();
        Extension.reset();
        Registre->LibererServeurs();
        Registre = nullptr;
        Traitements->Vider();
    }

    // The window as the application object makes it; AMinimum: the product's minimum size.
    void Creer(bool AMinimum = false)
    {
        TypeParametresCreationFormePrincipale p;
        p.Attente = RefPtr<IAttente>(Attente.Get());
        p.GestionTraitementDiffere = Traitements;
        p.GestionServeurs = Registre;
        p.Information = Information;
        TFormePrincipaleAdminServeur::DefinirParametresCreation(p);
        Fenetre = std::make_unique<TFormePrincipaleAdminServeur>();
        TFormePrincipaleAdminServeur::DefinirParametresCreation({});
        Fenetre->Personnaliser(true, {}, {}, {}, false, {}, {}, TJeuxCouleurs{}, CouleurFond(), true, nullptr, nullptr, {},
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
            QApplication::processEvents();
        }
    }

    RefPtr<IInformationApplication> Information;
    RefPtr<TAttenteFenetreEssai> Attente;
    RefPtr<IGestionTraitementDiffere> Traitements;
    RefPtr<TGestionServeursAdministres> Registre;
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
    Ajouter(QStringLiteral("b"));
    QTest::qWait(50);
    EXPECT_TRUE(Fenetre->BarreServeurs()->isVisible());
    EXPECT_EQ(Fenetre->width(), largeur + Fenetre->BarreServeurs()->sizeHint().width());
    // the displayed one stays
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
    ASSERT_EQ(Fenetre->EntiteCourante(), a);
    // a page waits on a remote call: switching now would return it into a freed frame
    Attente->Bloquee = true;
    Fenetre->BasculerVers(QStringLiteral("B"));
    ExecuterFile();
    EXPECT_EQ(Fenetre->EntiteCourante(), a);
    Attente->Bloquee = false;
    ExecuterFile();
    EXPECT_EQ(Fenetre->EntiteCourante(), b);
    // an unknown identifier queues nothing
    Fenetre->BasculerVers(QStringLiteral("c"));
    ExecuterFile();
    EXPECT_EQ(Fenetre->EntiteCourante(), b);
}

TEST_F(FenetrePrincipale, RemovingTheDisplayedServerLeavesNoEntityBandOrPage)
{
    Creer();
    Ajouter(QStringLiteral("a"));
    ASSERT_NE(Fenetre->Bandeau(), nullptr);
    Registre->LibererServeurs();
    Fenetre->Actualiser();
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
    for (qsizetype i = avant; i < items.size(); ++i) configuration.append(items[i]->isSeparator() ? "-" : items[i]->text());
    EXPECT_EQ(configuration, QStringList({"-", "Milieu", "abeille", "Zèbre"}));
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

// The gallery's pages of the main window, light and dark: one server (its unreachable message, no
// bar), then two servers with the bar.
TEST_F(FenetrePrincipale, WritesGalleryPages)
{
    Creer(true);
    Ajouter(QStringLiteral("premier"));
    const QSize taille(Fenetre->width() + 16, Fenetre->height() + 16);
    EcrirePageGalerie(QStringLiteral("galerie_fenetre_un_serveur"), taille,
                      [this](TCanvas& C) { PoserFiche(C, *Fenetre, 8, 8, true); }, 8);
    Ajouter(QStringLiteral("second"));
    QTest::qWait(50);
    const QSize large(Fenetre->width() + 16, Fenetre->height() + 16);
    EcrirePageGalerie(QStringLiteral("galerie_fenetre_deux_serveurs"), large,
                      [this](TCanvas& C) { PoserFiche(C, *Fenetre, 8, 8, true); }, 8);
}
