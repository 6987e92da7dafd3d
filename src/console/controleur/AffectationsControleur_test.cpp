// The assignments tab after a real login: the test controller in its own process, the console's
// controller entity logged in over TCP, its page "UTILISATEURS" made by the registered
// instanciator; the tab holds the assignment screen with the plannings of the base the login read.
// The controller refuses on its own an assignment the console would have stopped: a
// super-administrator sent directly onto a non-administrators' profile.
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/ContenuMD_AffectationsUtilisateurs.h"
#include "console/users/FicheListesAffectationUtilisateurs.h"
#include "console/users/FicheMDUtilisateurs.h"

#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/DeclarationClasses.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include "testing/CheminsEssai.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The controller's journal of its assignments: its lines, empty when unreadable.
QStringList JournalAffectations(const QString& ADossier)
{
    QFile f(ADossier + QStringLiteral("/controleur.affectations"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(AffectationsControleur, TheAssignmentsTabOverTheEntitysBaseAndTheControllerRefusingWhatTheConsoleStops)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DeclarerClassesLuesParNom();
    DeclarerControleur();
    const RefPtr<IInformationApplication> info = InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminControleur);
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(info.Get());
    const QString motDePasse = QStringLiteral("Printemps 2027");
    const QString fichierPort = dossier.filePath(QStringLiteral("port"));
    const QString fixture = dossier.filePath(QStringLiteral("affectations.txt"));
    {
        QFile f(fixture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("utilisateur durand Durand\nutilisateur zola Zola\nprofil Administration admin\nprofil Enseignants modif\n"
                "profil Surveillants modif\nplanning \"Lycée Lyon\"\nplanning \"Collège Nice\"\nfonctions durand simple\n"
                "fonctions zola super\naffectation \"Lycée Lyon\" Enseignants durand\n");
    }
    TProcessusEssai controleur(CheminEssai(SERVEUR_BASE_UTILISATEURS_ESSAI_CONTROLEUR),
                               {dossier.path(), QStringLiteral("controleur"), dossier.filePath(QStringLiteral("base.xi")),
                                QStringLiteral("tcp=") + fichierPort, QStringLiteral("version=8.0.12.0"),
                                QStringLiteral("motdepasse=") + motDePasse, QStringLiteral("fixture=") + fixture});
    ASSERT_TRUE(controleur.Pret);
    uint16_t port = 0;
    {
        QFile f(fichierPort);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        port = uint16_t(f.readAll().toUInt());
    }
    // the application-level parameter file, where the users list keeps its layout
    const QString fichierApplication = dossier.filePath(QStringLiteral("application.xcfg"));
    const RefPtr<IListePersistanceParametresApplicatif> fichiers(NewObject<TListePersistanceParametresApplicatif>());
    fichiers->AjouterPersistance(RefPtr<IPersistanceParametresApplicatif>(NewObject<TPersistanceParametresApplicatif>(
                                     fichierApplication, nullptr, QStringLiteral("8.0.12.0"), TypeNiveauDossierSpecial::NDS_Application))
                                     .Get());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IListePersistanceParametresApplicatif>(fichiers.Get());
    const RefPtr<TVerrouillageEssai> verrouillage(NewObject<TVerrouillageEssai>());
    const RefPtr<TControleEssai> controle(NewObject<TControleEssai>());
    const RefPtr<TAttenteEvenementsEssai> attente(NewObject<TAttenteEvenementsEssai>());
    const RefPtr<IPersistanceParametresApplicatif> parametres = TPersistanceParametresApplicatif::CreateSurFichierVersion(
        dossier.filePath(QStringLiteral("controleur.xcfg")), nullptr, QStringLiteral("8.0.12.0"));
    {
        const RefPtr<TParametresConnexionServiceNTClient> p(NewObject<TParametresConnexionServiceNTClient>(parametres.Get()));
        p->SetAdresseIPServeur(QStringLiteral("127.0.0.1"));
        p->SetPortTCPServeur(port);
    }
    auto* entite = NewObject<TGestionServeurAdministreClientControleurServeurMD>(parametres.Get(), verrouillage.Get(), nullptr, info.Get(),
                                                                                 QString(), nullptr, attente.Get());
    entite->Machine()->SetServiceActif(false);
    entite->ControleAffichage = controle;
    const auto jusqua = [&](const std::function<bool()>& AFin) {
        QElapsedTimer t;
        t.start();
        while (!AFin()) {
            if (t.elapsed() > 20000) return false;
            entite->Machine()->Executer();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    };
    {
        ASSERT_TRUE(jusqua([&] { return entite->Machine()->GetEtat() == TypeEtatClientControleurMD::ECC_EnCoursDeSaisieDuLogin; }));
        entite->Machine()->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("admin")), TypeMotDePasseChiffre::Create(motDePasse));
        ASSERT_TRUE(jusqua([&] { return entite->GetEtatConnexionControleur() == 4; }));
        TBaseXiUTI* base = entite->GestionBase()->GetBaseXi();
        ASSERT_NE(base, nullptr);

        std::unique_ptr<TCollectionAffichage> pages(entite->CreerCollectionAffichage());
        auto* onglet = dynamic_cast<TAffichageAS*>(pages->GetItemFromID(QLatin1String(PageUtilisateursReseau)));
        ASSERT_NE(onglet, nullptr);
        std::unique_ptr<QWidget> frame(onglet->Instanciateur->CreerFrame(nullptr));
        auto* page = dynamic_cast<TFrameASUtilisateursPlanning*>(frame.get());
        ASSERT_NE(page, nullptr);
        page->resize(1000, 700);
        page->show();
        auto* fiche = dynamic_cast<TFicheListesAffectationUtilisateurs*>(page->FicheAffectations());
        ASSERT_NE(fiche, nullptr) << "the assignments tab holds the assignment screen";
        EXPECT_EQ(fiche->parentWidget(), page->TabSheetAffectations);
        page->PageControlUtilisateurs->setCurrentWidget(page->TabSheetAffectations);
        ASSERT_NE(fiche->ContenuPlannings(), nullptr) << "the controller's administrator is a super-administrator";
        EXPECT_EQ(fiche->ListePlannings()->NbLignes(), 2);

        const uint32_t lyon = base->XiServeurDonnees()->TrouverParNomSysteme(QStringLiteral("Lycée Lyon"));
        const uint32_t enseignants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Enseignants"));
        const uint32_t surveillants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Surveillants"));
        const uint32_t zola = base->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("zola"));
        const uint32_t durand = base->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("durand"));
        ASSERT_TRUE(lyon && enseignants && surveillants && zola && durand);
        // the console's own rule first
        fiche->ListePlannings()->SetLignesChoisies({1});
        fiche->SurChangementSelection(fiche->ListePlannings());
        ASSERT_EQ(fiche->ContenuAffectations()->FNumeroServeurDonnees, lyon);

        // sent directly, past the console's checks: the controller refuses and changes nothing
        uint32_t cree = 0;
        EXPECT_THROW(base->ServiceAffectationUtilisateur()->AffecterUtilisateurAuGroupe(lyon, zola, enseignants, cree), std::exception);
        const QStringList apresRefus = JournalAffectations(dossier.path());
        // a rights refusal: its text is the fixed one
        EXPECT_TRUE(apresRefus.contains(QStringLiteral("refus|Vos droits sont insuffisants.")))
            << qPrintable(apresRefus.join(u'\n'));
        EXPECT_FALSE(apresRefus.contains(QStringLiteral("affectation|Lycée Lyon|Enseignants|zola")));
        EXPECT_EQ(base->XiAffectationUtilisateur()->TrouverAffectation(lyon, zola), 0u);

        // an allowed one is taken, and the console's base follows
        base->ServiceAffectationUtilisateur()->AffecterUtilisateurAuGroupe(lyon, durand, surveillants, cree);
        EXPECT_TRUE(JournalAffectations(dossier.path()).contains(QStringLiteral("affectation|Lycée Lyon|Surveillants|durand")));
        EXPECT_TRUE(jusqua([&] { return base->XiAffectationUtilisateur()->GetNumeroGroupe(durand, lyon) == surveillants; }));
        frame.reset();
        pages.reset();
    }
    FreeObject(entite);
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(fichiers.Get());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(info.Get());
}
