// The main-window base: its periodic work on idle, shortcuts held back while the user types, the
// stop request of a sister copy, the session end, the move of a borderless window.
#include "CommunProduits/Affichage/fenetres/FenetrePrincipaleCommune.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "network/MessagesInterProcessus.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/ProcessMessages.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The clock, the end of the application and the window system's move are the test's.
class TFenetreEssai : public TVWFenetrePrincipaleCommune
{
public:
    using TVWFenetrePrincipaleCommune::TVWFenetrePrincipaleCommune;
    uint64_t Horloge = 1000;
    int32_t Traitements = 0;
    int32_t Terminaisons = 0;
    int32_t Deplacements = 0;
    int32_t AvantAffichages = 0;
    bool FermetureAcceptee = true;
    bool Prioritaire = false;

protected:
    void TraitementPeriodique() override { ++Traitements; }
    uint64_t TickCourant() override { return Horloge; }
    void TerminerApplication() override { ++Terminaisons; }
    bool DemarrerDeplacementSysteme() override
    {
        ++Deplacements;
        return true;
    }
    bool CloseQuery() override { return FermetureAcceptee; }
    void AvantAffichage() override { ++AvantAffichages; }
    bool EstRaccourciPrioritaire(const QKeyEvent*) override { return Prioritaire; }
};

// Each window listens in a socket folder of the test's own.
class FenetrePrincipaleCommune : public ::testing::Test
{
protected:
    void SetUp() override { DefinirDossierSocketsLocaux(FRacine.filePath("sockets")); }
    void TearDown() override { DefinirDossierSocketsLocaux(QString()); }
    QTemporaryDir FRacine;
};

// Counts the key presses that reach a control.
class TCompteurTouches : public QObject
{
public:
    int32_t Appuis = 0;

protected:
    bool eventFilter(QObject*, QEvent* AEvenement) override
    {
        if (AEvenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvenement)->key() == Qt::Key_G) ++Appuis;
        return false;
    }
};

// An input under way in a list cell.
class TSaisieEnCellule : public TAvecInterfaces<TObjetInterfacable, IControleDynamiqueSaisie>
{
    VW_CLASS(TSaisieEnCellule, TObjetInterfacable)
public:
    explicit TSaisieEnCellule(QWidget* AControle) : inherited(true), FControle(AControle) {}
    bool EstEnSaisie() override { return true; }
    QWidget* GetHandle() override { return FControle; }
    QString GetTexte() override { return {}; }

private:
    QWidget* FControle;
};

// A panel of a descendant whose mouse press starts the move.
class TPanneauDeplacement : public QWidget
{
public:
    TPanneauDeplacement(TVWFenetrePrincipaleCommune* AFenetre, QWidget* AParent) : QWidget(AParent), FFenetre(AFenetre) {}

protected:
    void mousePressEvent(QMouseEvent* AEvent) override { FFenetre->DebuterDeplacementFenetre(AEvent->button()); }

private:
    TVWFenetrePrincipaleCommune* FFenetre;
};

} // namespace

// The periodic work runs at the first idle call, then not before 500 ms have passed since it ran;
// the service is not entered twice.
TEST_F(FenetrePrincipaleCommune, TraitementPeriodiqueAuRepos)
{
    TFenetreEssai fenetre;
    ASSERT_TRUE(TServicesApplication::Ajouter(&fenetre, TypeDeclenchementServiceVelloria::dsvIdle,
                                              TypePrioriteServiceVelloria::psvIndifferent, true));
    EXPECT_TRUE(fenetre.GetActif());
    struct Cas { uint64_t horloge; int32_t traitements; };
    const Cas cas[] = {{1000, 1}, {1200, 1}, {1500, 1}, {1501, 2}, {1700, 2}, {2002, 3}};
    for (const Cas& c : cas) {
        fenetre.Horloge = c.horloge;
        TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
        EXPECT_EQ(fenetre.Traitements, c.traitements) << c.horloge;
    }
    EXPECT_TRUE(fenetre.Executer());
    EXPECT_TRUE(fenetre.DebutExecution());
    EXPECT_FALSE(fenetre.DebutExecution());
    fenetre.FinExecution();
    EXPECT_TRUE(fenetre.DebutExecution());
    fenetre.FinExecution();
    TServicesApplication::Enlever(&fenetre);
}

// A menu shortcut pressed while an input control has the focus reaches the control and fires
// nothing; on a button it fires; during an in-cell input none fires, whatever has the focus; a
// priority key fires everywhere.
TEST_F(FenetrePrincipaleCommune, RaccourcisRetenusPendantLaSaisie)
{
    TFenetreEssai fenetre;
    int32_t declenchements = 0;
    QAction* action = fenetre.menuBar()->addMenu(QStringLiteral("Fichier"))->addAction(QStringLiteral("Enregistrer"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    QObject::connect(action, &QAction::triggered, [&] { ++declenchements; });
    auto* centre = new QWidget(&fenetre);
    auto* colonne = new QVBoxLayout(centre);
    auto* combo = new QComboBox(centre);
    combo->setEditable(true);
    auto* liste = new QListWidget(centre);
    liste->addItem(QStringLiteral("Salle 12"));
    auto* arbre = new QTreeWidget(centre);
    auto* visionneuse = new TVWHTMLViewer(centre);
    visionneuse->setFocusPolicy(Qt::StrongFocus);
    auto* bouton = new QPushButton(QStringLiteral("Valider"), centre);
    bouton->setFocusPolicy(Qt::StrongFocus);
    auto* edition = new QLineEdit(centre);
    struct Cas { const char* nom; QWidget* controle; bool saisieEnCellule; bool prioritaire; bool declenche; };
    const Cas cas[] = {
        {"zone d'édition", edition, false, false, false},
        {"liste déroulante", combo, false, false, false},
        {"liste", liste, false, false, false},
        {"arbre", arbre, false, false, false},
        {"texte riche", new QTextEdit(centre), false, false, false},
        {"visionneuse HTML", visionneuse, false, false, false},
        {"bouton", bouton, false, false, true},
        {"bouton pendant une saisie en cellule", bouton, true, false, false},
        {"zone d'édition, raccourci prioritaire", edition, false, true, true},
    };
    for (const Cas& c : cas) colonne->addWidget(c.controle);
    fenetre.setCentralWidget(centre);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    for (const Cas& c : cas) {
        TCompteurTouches compteur;
        c.controle->setFocus();
        QWidget* cible = QApplication::focusWidget();
        ASSERT_NE(cible, nullptr) << c.nom;
        cible->installEventFilter(&compteur);
        const RefPtr<IControleDynamiqueSaisie> saisie(NewObject<TSaisieEnCellule>(c.controle));
        if (c.saisieEnCellule) TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(saisie.Get());
        fenetre.Prioritaire = c.prioritaire;
        declenchements = 0;
        QTest::keyClick(cible, Qt::Key_G, Qt::ControlModifier);
        if (c.saisieEnCellule) TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        EXPECT_EQ(declenchements, c.declenche ? 1 : 0) << c.nom;
        if (!c.declenche && !c.saisieEnCellule) {
            EXPECT_EQ(compteur.Appuis, 1) << c.nom;
        }
        cible->removeEventFilter(&compteur);
    }
    // told once, before it was first shown
    EXPECT_EQ(fenetre.AvantAffichages, 1);
}

// The stop request of a sister copy ends the application; another message's socket, or bytes
// that are not the request, do not.
TEST_F(FenetrePrincipaleCommune, ArretDemandeParUneCopieSoeur)
{
    TFenetreEssai fenetre;
    ASSERT_NE(fenetre.MessageArretDemande(), 0u);
    EXPECT_EQ(TexteMessageInterProcessus(fenetre.MessageArretDemande()),
              QCoreApplication::applicationFilePath().toLower() + "#OIP_ArretDemande");
    const QString nom = NomSocketsMessageInterProcessus(fenetre.MessageArretDemande());
    const std::string chemin = (DossierSocketsLocaux() + "/" + nom + "-" + QString::number(::getpid())).toStdString();
    ASSERT_EQ(SendProcessMessage(chemin, "fin\n"), 0u);
    QTest::qWait(100);
    EXPECT_EQ(fenetre.Terminaisons, 0);
    ASSERT_EQ(SendProcessMessage(chemin, (nom + "\n").toStdString()), 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.Terminaisons == 1; }, 2000));
}

// A left press on a panel of a borderless window starts a move; a right press, or a window with
// a border, does nothing.
TEST_F(FenetrePrincipaleCommune, DeplacementDUneFenetreSansBordure)
{
    struct Cas { const char* nom; bool sansBordure; Qt::MouseButton bouton; int32_t deplacements; };
    const Cas cas[] = {
        {"sans bordure, bouton gauche", true, Qt::LeftButton, 1},
        {"sans bordure, bouton droit", true, Qt::RightButton, 0},
        {"avec bordure, bouton gauche", false, Qt::LeftButton, 0},
    };
    for (const Cas& c : cas) {
        TFenetreEssai fenetre(nullptr, c.sansBordure ? Qt::FramelessWindowHint : Qt::WindowFlags());
        auto* panneau = new TPanneauDeplacement(&fenetre, &fenetre);
        fenetre.setCentralWidget(panneau);
        fenetre.resize(300, 200);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre)) << c.nom;
        QTest::mousePress(panneau, c.bouton, Qt::NoModifier, QPoint(20, 20));
        QTest::mouseRelease(panneau, c.bouton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_EQ(fenetre.Deplacements, c.deplacements) << c.nom;
    }
}

// At the end of the desktop session, a window that refuses to close lets the program go on.
TEST_F(FenetrePrincipaleCommune, FinDeSession)
{
    for (const bool accepte : {false, true}) {
        TFenetreEssai fenetre;
        fenetre.FermetureAcceptee = accepte;
        EXPECT_EQ(fenetre.DemandeFinDeSession(), accepte);
        EXPECT_EQ(fenetre.Terminaisons, accepte ? 1 : 0);
    }
}
