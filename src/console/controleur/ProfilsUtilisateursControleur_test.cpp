// The profiles tab after a real login: the test controller in its own process with a fixture of
// profiles, the console's controller entity logged in over TCP, its page "UTILISATEURS" made by
// the registered instanciator; the tab holds the profiles screen over the entity's own user base
// and rights manager, listing the profiles of the base the login read.
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/ContenuAutorisationUtilisateur.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/FicheProfilsUtilisateurs.h"

#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/DeclarationClasses.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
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

TEST(ProfilsUtilisateursControleur, TheControllersProfilesTabIsTheProfilesScreenOverTheEntitysRights)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DeclarerClassesLuesParNom();
    DeclarerControleur();
    const RefPtr<IInformationApplication> info = InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminControleur);
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(info.Get());
    const QString motDePasse = QStringLiteral("Printemps 2027");
    const QString fichierPort = dossier.filePath(QStringLiteral("port"));
    const QString fixture = dossier.filePath(QStringLiteral("profils.txt"));
    {
        QFile f(fixture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("profil Administration admin\nprofil Enseignants modif +240\nprofil Surveillants modif -6\nprofil Parents consult\n");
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
        auto* fiche = dynamic_cast<TFicheProfilsUtilisateurs*>(page->FicheProfils());
        ASSERT_NE(fiche, nullptr) << "the profiles tab holds the profiles screen";
        EXPECT_EQ(fiche->parentWidget(), page->TabSheetProfils);
        EXPECT_EQ(fiche->Droits(), static_cast<IGestionDroitsFonctionnelsAdmin*>(entite->Droits()));
        EXPECT_EQ(fiche->TableProfils(), base->XiGroupeUtilisateurs());
        page->PageControlUtilisateurs->setCurrentWidget(page->TabSheetProfils);
        QStringList noms;
        for (int32_t l = 1; fiche->ProfilDeLigne(l) != 0; ++l) noms << base->XiGroupeUtilisateurs()->GetArticle(fiche->ProfilDeLigne(l)).Nom;
        for (const char* n : {"Administration", "Enseignants", "Parents", "Surveillants"})
            EXPECT_TRUE(noms.contains(QString::fromUtf8(n))) << n << " " << qPrintable(noms.join(u','));
        // the rights the login read: Enseignants keeps the member no row stands for
        const uint32_t enseignants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Enseignants"));
        const uint32_t surveillants = base->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Surveillants"));
        fiche->SelectionnerProfils({enseignants, surveillants});
        fiche->ChoisirCategorie(3);
        EXPECT_EQ(fiche->ContenuDroits()->EtatDroit(0), TypeEtatCoche::cEtatMixte) << "Créer des matières: one of the two";
        frame.reset();
        pages.reset();
    }
    FreeObject(entite);
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(fichiers.Get());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(info.Get());
}
