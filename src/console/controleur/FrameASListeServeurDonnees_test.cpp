// The page "LISTEPLANNINGS": as the controller's entity builds it, and over a test base its
// button, its context menu, its refreshes and what an operator without the rights sees.
#include "console/controleur/ContenuServeurDonneesEssai_test.h"
#include "console/controleur/FrameASListeServeurDonnees.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/users/GestionASParametresAffichage.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

using E = TypeEtatServeurAdministre;

TEST(FrameASListeServeurDonnees, TheControllersPageTableGivesTheListOfPlannings)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const RefPtr<IInformationApplication> info = InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminControleur);
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(info.Get());
    DeclarerControleur();
    {
        const RefPtr<TPersistanceParametresApplicatif> parametres = TPersistanceParametresApplicatif::CreateSurFichierVersion(
            dossier.filePath(QStringLiteral("controleur.xcfg")), nullptr, QStringLiteral("8.0.12.0"));
        auto* entite = NewObject<TGestionServeurAdministreClientControleurServeurMD>(
            parametres.Get(), nullptr, nullptr, info.Get(), QStringLiteral("/opt/velloria/bin/ServeurMD"), nullptr, nullptr);
        entite->Machine()->SetServiceActif(false);
        RefPtr<IInstanciateurFrameAS> instanciateur = InstanciateurPageControleur(QLatin1String(PageListePlannings), entite);
        auto* liste = dynamic_cast<TInstanciateurFrameASListeServeurDonneesMD*>(instanciateur.Get());
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->Parametres().GestionBaseUtilisateurs.Get(), static_cast<IGestionBaseUtilisateurs*>(entite->GestionBase()));
        EXPECT_EQ(liste->Parametres().InstanciateurParametresServiceNT.Get(), entite->InstanciateurParametresServiceNT());
        EXPECT_EQ(liste->Parametres().StockageParametresConnexionClient.Get(), entite->Parametres());
        EXPECT_EQ(liste->Parametres().CheminCompletExecutableServeur, QStringLiteral("/opt/velloria/bin/ServeurMD"));
        instanciateur = nullptr;
        // the tab the entity shows builds that page (not its caption)
        std::unique_ptr<TCollectionAffichage> pages(entite->CreerCollectionAffichage());
        auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QLatin1String(PageListePlannings)));
        ASSERT_NE(onglet, nullptr);
        EXPECT_EQ(onglet->Libelle(), QStringLiteral("Liste des plannings"));
        std::unique_ptr<QWidget> frame(onglet->Instanciateur->CreerFrame(nullptr));
        auto* page = dynamic_cast<TFrameASListeServeurDonneesModeLanceur*>(frame.get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GestionBase(), static_cast<IGestionBaseUtilisateurs*>(entite->GestionBase()));
        // not logged in: no list, no message
        EXPECT_FALSE(page->PanelListe->isVisibleTo(page));
        EXPECT_TRUE(page->PanelPrincipal->Caption().isEmpty());
        frame.reset();
        pages.reset();
        FreeObject(entite);
    }
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(info.Get());
}

namespace {

struct TBancPage : TBancContenuPlannings
{
    std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> Affichage;
    std::unique_ptr<TFrameASListeServeurDonneesModeLanceur> Page;

    // The display settings as a console starting over the settings' file reads them.
    void LireAffichage(const QString& AFichier)
    {
        Page.reset();
        Affichage.reset(NewObject<TGestionASParametresAffichage>(
            nullptr, nullptr, TPersistanceParametresApplicatif::CreateSurFichierVersion(AFichier, nullptr, QStringLiteral("8.0.12.0")).Get()));
    }

    void OuvrirPage()
    {
        TypeParametresFrameASListeServeurDonneesMD p;
        p.GestionBaseUtilisateurs = Gestion.Get();
        p.InstanciateurParametresServiceNT = Instanciateur.Get();
        p.StockageParametresConnexionClient = Connexion.Get();
        p.CheminCompletExecutableServeur = QStringLiteral("/opt/velloria/bin/ServeurMD");
        p.Registre = Registre.Get();
        p.Operateur = [this] { return Operateur.get(); };
        p.ParametresAffichage = Affichage.get();
        Page = std::make_unique<TFrameASListeServeurDonneesModeLanceur>(nullptr, nullptr, p);
        Page->EstAdministrateurSysteme = [] { return false; };
        Page->resize(900, 500);
        Page->show();
        Table = Page->ContenuListe() ? Page->ContenuListe()->Table() : nullptr;
    }
    ~TBancPage()
    {
        Page.reset();
        Affichage.reset();
    }
    void Choisir(std::initializer_list<uint32_t> AServeurs)
    {
        TypeLignesSelec lignes;
        for (uint32_t s : AServeurs) lignes << Table->NumeroEnLigne(Table->ArticleDeServeurDonnees(s));
        Page->Liste()->SelectionnerLignesGrille(lignes);
        Page->SurChangementSelection(Page->Liste());
    }
    QStringList NomsChoisis()
    {
        QStringList r;
        for (int32_t l : Page->Liste()->GetLignesSelectionnees()) r << Table->Xi()->GetContenu(Table->LigneEnNumero(l)).Nom;
        return r;
    }
    QAction* Entree(TVWPopupMenu* AMenu, const QString& ATexte)
    {
        for (QAction* a : AMenu->actions())
            if (a->text() == ATexte) return a;
        return nullptr;
    }
};

} // namespace

TEST(FrameASListeServeurDonnees, TheButtonFollowsTheChosenPlanning)
{
    TBancPage b;
    const uint32_t sans = b.Planning(QStringLiteral("sans service"), QString());
    const uint32_t avec = b.Planning(QStringLiteral("avec service"), QString());
    const uint32_t ailleurs = b.Planning(QStringLiteral("ailleurs"), QStringLiteral("poste-a.lycee.fr"), TypeEtatServeur::ES_Lance);
    b.InstallerService(avec);
    b.OuvrirPage();
    ASSERT_NE(b.Table, nullptr);
    EXPECT_EQ(b.Page->PanelTitreListe->Caption().left(12), QStringLiteral("Plannings de"));
    EXPECT_FALSE(b.Page->BtnInstallerService->isVisibleTo(b.Page.get())) << "nothing chosen";
    b.Choisir({sans});
    EXPECT_TRUE(b.Page->BtnInstallerService->isVisibleTo(b.Page.get()));
    EXPECT_EQ(b.Page->BtnInstallerService->text(), QStringLiteral("Installer"));
    EXPECT_TRUE(b.Page->BtnInstallerService->property("bouclier").toBool());
    b.Choisir({avec});
    EXPECT_EQ(b.Page->BtnInstallerService->text(), QStringLiteral("Démarrer"));
    b.Choisir({sans, avec});
    EXPECT_EQ(b.Page->Liste()->GetLignesSelectionnees().size(), 2);
    EXPECT_FALSE(b.Page->BtnInstallerService->isVisibleTo(b.Page.get()));
    // a planning bound to another machine and running there: no button, "Dupliquer" disabled
    b.Choisir({ailleurs});
    EXPECT_FALSE(b.Page->BtnInstallerService->isVisibleTo(b.Page.get()));
    TVWPopupMenu menu(nullptr);
    b.Page->InitialiserPopupMenuListePlannings(&menu, b.Page->Liste(), b.Page->Liste()->GetLignesSelectionnees());
    QAction* dupliquer = b.Entree(&menu, QStringLiteral("Dupliquer"));
    ASSERT_NE(dupliquer, nullptr);
    EXPECT_FALSE(dupliquer->isEnabled());
    EXPECT_FALSE(b.Entree(&menu, QStringLiteral("Supprimer le planning sélectionné"))->isVisible()) << "it runs";
    // a stopped service of this machine: start and removal offered, stop not
    b.Choisir({avec});
    b.Page->InitialiserPopupMenuListePlannings(&menu, b.Page->Liste(), b.Page->Liste()->GetLignesSelectionnees());
    EXPECT_TRUE(b.Entree(&menu, QStringLiteral("Démarrer le service windows associé"))->isEnabled());
    EXPECT_TRUE(b.Entree(&menu, QStringLiteral("Supprimer le service Windows associé"))->isEnabled());
    EXPECT_FALSE(b.Entree(&menu, QStringLiteral("Arrêter le service Windows associé"))->isEnabled());
    EXPECT_FALSE(b.Entree(&menu, QStringLiteral("Installer en tant que service windows"))->isVisible());
    EXPECT_TRUE(b.Entree(&menu, QStringLiteral("Dupliquer"))->isEnabled());
}

TEST(FrameASListeServeurDonnees, RefreshesKeepAnEditAloneAndTheChoiceOnTheSamePlannings)
{
    TBancPage b;
    b.Planning(QStringLiteral("bravo"), QString());
    const uint32_t charlie = b.Planning(QStringLiteral("charlie"), QString());
    b.OuvrirPage();
    b.Choisir({charlie});
    EXPECT_EQ(b.NomsChoisis(), QStringList{QStringLiteral("charlie")});
    // rows move: a planning sorted before both comes
    b.Planning(QStringLiteral("alpha"), QString());
    b.Page->Actualiser();
    EXPECT_EQ(b.NomsChoisis(), QStringList{QStringLiteral("charlie")});
    EXPECT_EQ(b.Table->Xi()->NbArticles(), 4u);
    // while a name is edited the refresh leaves everything; the next one refills
    b.Page->SurEtatEdition(b.Page->Liste(), true);
    b.Planning(QStringLiteral("delta"), QString());
    b.Page->Actualiser();
    EXPECT_EQ(b.Table->Xi()->NbArticles(), 4u);
    b.Page->SurEtatEdition(b.Page->Liste(), false);
    b.Page->Actualiser();
    EXPECT_EQ(b.Table->Xi()->NbArticles(), 5u);
    EXPECT_EQ(b.NomsChoisis(), QStringList{QStringLiteral("charlie")});
}

TEST(FrameASListeServeurDonnees, AnOperatorWithoutTheRightsSeesWhy)
{
    TBancPage b;
    b.Planning(QStringLiteral("lycee"), QString());
    const uint32_t u = b.B.Utilisateur(QStringLiteral("martin"), {TypeFonctionUtilisateur::FU_UtilisateurBase});
    b.Operateur.reset(NewObject<TQuiUTI>(b.Gestion.Get(), int32_t(b.B->XiUtilisateur()->IdentDeNumero(u))));
    b.OuvrirPage();
    EXPECT_EQ(b.Page->ContenuListe(), nullptr) << "no content for who may not see it";
    EXPECT_FALSE(b.Page->PanelListe->isVisibleTo(b.Page.get()));
    EXPECT_EQ(b.Page->PanelPrincipal->Caption(),
              QStringLiteral("Vos droits d'accès sont insuffisants. Vous n'avez pas les autorisations pour administrer un planning"));
    EXPECT_EQ(b.Page->PanelTitreListe->Caption(), QStringLiteral("Plannings"));
}

// The layout the user leaves (a column widened by its edge, one hidden) is in the settings' file when
// the page goes; the console started again over that file shows it, even after a session whose
// operator could not see the list.
TEST(FrameASListeServeurDonnees, TheColumnLayoutIsFoundAgainAfterARestart)
{
    namespace C = ColonnesPlannings;
    TBancPage b;
    b.Planning(QStringLiteral("lycee"), QString());
    const QString fichier = b.Racine.filePath(QStringLiteral("affichage.xcfg"));
    b.LireAffichage(fichier);
    b.OuvrirPage();
    ASSERT_NE(b.Table, nullptr);
    TListeSelec* liste = b.Page->Liste();
    ASSERT_TRUE(liste->EstColonneVisible(C::Administrateur));
    liste->ListeChoix->SetColonneAffichee(QStringLiteral("Administrateur"), false);
    liste->RelireColonnesListe(true);
    // dragged by the user: the grid in its resizing state
    const int32_t base = liste->GetLargeurCourante(C::Base);
    ASSERT_GT(base, 0);
    liste->ListeChoix->Liste()->SetEtatListe(2);
    liste->ListeChoix->SetLargeurColonne(QStringLiteral("Base"), base + 90);
    liste->ListeChoix->Liste()->SetEtatListe(0);
    ASSERT_GT(liste->GetLargeurCourante(C::Base), base);
    ASSERT_FALSE(liste->EstColonneVisible(C::Administrateur));
    // the share of the shown columns' width each takes: what the list keeps when it fills its frame
    const auto parts = [](TListeSelec* L) {
        double total = 0;
        for (int32_t c : L->GetColonnesVisibles()) total += L->GetLargeurCourante(c);
        QList<double> r;
        for (int32_t c : L->GetColonnesVisibles()) r << L->GetLargeurCourante(c) / total;
        return r;
    };
    const QList<double> laissees = parts(liste);

    // the console closed and started again by an operator without the rights: no list, its layout left as it was
    b.LireAffichage(fichier);
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> administrateur = std::move(b.Operateur);
    const uint32_t u = b.B.Utilisateur(QStringLiteral("martin"), {TypeFonctionUtilisateur::FU_UtilisateurBase});
    b.Operateur.reset(NewObject<TQuiUTI>(b.Gestion.Get(), int32_t(b.B->XiUtilisateur()->IdentDeNumero(u))));
    b.OuvrirPage();
    ASSERT_EQ(b.Page->ContenuListe(), nullptr);

    // and by the administrator again
    b.LireAffichage(fichier);
    b.Operateur = std::move(administrateur);
    b.OuvrirPage();
    liste = b.Page->Liste();
    EXPECT_FALSE(liste->EstColonneVisible(C::Administrateur));
    EXPECT_TRUE(liste->EstColonneVisible(C::Localisation));
    const QList<double> retrouvees = parts(liste);
    ASSERT_EQ(retrouvees.size(), laissees.size());
    for (qsizetype i = 0; i < laissees.size(); ++i) EXPECT_NEAR(retrouvees[i], laissees[i], 0.005) << "column " << i;
}


// The elevation shield is drawn on the button and on the four service entries when the system will ask
// for an administrator's password (a console not run by a member of the administrators), never elsewhere.
TEST(FrameASListeServeurDonnees, TheShieldIsDrawnWhereTheSystemWillAskForAPassword)
{
    const QStringList services{QStringLiteral("Installer en tant que service windows"), QStringLiteral("Démarrer le service windows associé"),
                               QStringLiteral("Arrêter le service Windows associé"), QStringLiteral("Supprimer le service Windows associé")};
    for (const bool administrateur : {false, true}) {
        SCOPED_TRACE(administrateur ? "run by an administrator" : "run by another user");
        TBancPage b;
        const uint32_t sans = b.Planning(QStringLiteral("sans service"), QString());
        b.OuvrirPage();
        b.Page->EstAdministrateurSysteme = [administrateur] { return administrateur; };
        b.Choisir({sans});
        EXPECT_EQ(b.Page->BtnInstallerService->text(), QStringLiteral("Installer"));
        EXPECT_EQ(b.Page->BtnInstallerService->icon().isNull(), administrateur);
        TVWPopupMenu menu(nullptr);
        b.Page->InitialiserPopupMenuListePlannings(&menu, b.Page->Liste(), b.Page->Liste()->GetLignesSelectionnees());
        for (const QString& s : services) {
            QAction* a = b.Entree(&menu, s);
            ASSERT_NE(a, nullptr) << s.toStdString();
            EXPECT_EQ(a->icon().isNull(), administrateur) << s.toStdString();
        }
        EXPECT_TRUE(b.Entree(&menu, QStringLiteral("Dupliquer"))->icon().isNull());
    }
}

// Over a planning of this machine or of none, the cells other than its name act as links: the mouse
// shows the pointing hand there, and the usual pointer over the name, a group's row, a planning of
// another machine and the creation line.
TEST(FrameASListeServeurDonnees, ThePointingHandShowsOverTheLinkCellsOnly)
{
    namespace C = ColonnesPlannings;
    TBancPage b;
    const uint32_t ici = b.Planning(QStringLiteral("ici"), QString());
    const uint32_t ailleurs = b.Planning(QStringLiteral("ailleurs"), QStringLiteral("poste-a.lycee.fr"));
    b.OuvrirPage();
    ASSERT_NE(b.Table, nullptr);
    TListeSelec* liste = b.Page->Liste();
    QWidget* grille = liste->ListeChoix->Liste();
    const auto ligne = [&](uint32_t AServeur) { return b.Table->NumeroEnLigne(b.Table->ArticleDeServeurDonnees(AServeur)); };
    const auto survoler = [&](int32_t ALigne, int32_t AColonne) {
        const TRect r = liste->GetRectCellule(ALigne, AColonne);
        // the grid's own mouse move, as the pointer would make it
        QMouseEvent deplacement(QEvent::MouseMove, QPointF((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0),
                                grille->mapToGlobal(QPointF((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0)), Qt::NoButton,
                                Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grille, &deplacement);
        return grille->cursor().shape();
    };
    const int32_t groupe = ligne(ici) - 1;
    const struct
    {
        const char* Cas;
        int32_t Ligne, Colonne;
        Qt::CursorShape Attendu;
    } cas[] = {
        {"a planning of no machine, its base", ligne(ici), C::Base, Qt::PointingHandCursor},
        {"its name", ligne(ici), C::Nom, Qt::ArrowCursor},
        {"its administrators", ligne(ici), C::Administrateur, Qt::PointingHandCursor},
        {"its group's row", groupe, C::Base, Qt::ArrowCursor},
        {"a planning of another machine", ligne(ailleurs), C::Base, Qt::ArrowCursor},
        {"back over a link", ligne(ici), C::Localisation, Qt::PointingHandCursor},
    };
    for (const auto& c : cas) EXPECT_EQ(survoler(c.Ligne, c.Colonne), c.Attendu) << c.Cas;
}

// A column widened by the user past the list's width leaves the others their width: the list
// scrolls across instead of cutting them down to their first letter.
TEST(FrameASListeServeurDonnees, AWidenedNameScrollsAcrossInsteadOfCuttingTheOtherColumns)
{
    namespace C = ColonnesPlannings;
    TBancPage b;
    b.Planning(QStringLiteral("lycee"), QString());
    b.LireAffichage(b.Racine.filePath(QStringLiteral("affichage.xcfg")));
    b.OuvrirPage();
    ASSERT_NE(b.Table, nullptr);
    QApplication::processEvents();
    TListeSelec* liste = b.Page->Liste();
    TVWCustomSkinListe* grille = liste->ListeChoix;
    const int32_t localisation = liste->GetLargeurCourante(C::Localisation);
    ASSERT_GT(localisation, 60);
    // dragged by the user: the grid in its resizing state
    grille->Liste()->SetEtatListe(2);
    grille->SetLargeurColonne(QStringLiteral("Nom"), liste->width() + 200);
    grille->Liste()->SetEtatListe(0);
    QApplication::processEvents();
    // the page laid out again, as a window resized or a tab shown again does
    b.Page->resize(901, 500);
    QApplication::processEvents();
    b.Page->resize(900, 500);
    QApplication::processEvents();
    EXPECT_GT(liste->GetLargeurCourante(C::Nom), liste->width()) << "the user's width is kept";
    EXPECT_GE(liste->GetLargeurCourante(C::Localisation), localisation) << "not cut down to fit";
    TVWScrollBar* barre = grille->AscenseurH()->ScrollBar();
    EXPECT_TRUE(grille->AscenseurH()->isVisibleTo(grille));
    EXPECT_TRUE(barre->isVisibleTo(grille));
    EXPECT_GT(barre->maximum(), 0);
}
