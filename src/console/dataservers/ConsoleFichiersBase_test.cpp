// The end-to-end scenario's side inside the running console (tests/e2e/fichiers_base.py runs it):
// the console's application objects made as the program makes them, the test data server reached
// over TCP as a remote entity (shown in the main window) and over its local pipe as this
// machine's server. The scenario names the base-file actions to trigger, by their object names,
// in a file it appends to ("local ActionNouvelleBase", "distant ActionFabriquerArchiveBaseCompressee");
// each runs from the main loop and every window it opens is answered by the scenario's clicks and
// keys. While a window shows, the places the scenario uses are written to a file.
// Disabled: it waits for the scenario.
//   VW_E2E_FB_PORT       the server's TCP port
//   VW_E2E_FB_SOCKETS    the folder of the server's pipe, VW_E2E_FB_NOM its name
//   VW_E2E_FB_COMMANDES  the scenario's actions
//   VW_E2E_FB_SORTIE     the file of places and results
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/DeclarationClasses.h"
#include "application/IdentiteEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/FicheMDParametresArchiveEtCompacter.h"
#include "console/dataservers/FicheParametresAutorisations.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/files/ChoixFichierADistance.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "core/system/LigneDeCommande.h"
#include "database/base/DeclarationClassesBase.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/login/DeclarationsLogin.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString EnvFB(const char* ANom)
{
    return QString::fromLocal8Bit(qgetenv(ANom));
}

void EcrireSortieFB(const QString& AFichier, const QString& ATexte)
{
    QFile f(AFichier + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(ATexte.toUtf8());
    f.close();
    QFile::remove(AFichier);
    QFile::rename(AFichier + QStringLiteral(".tmp"), AFichier);
}

QString PlaceFB(const QString& ANom, QWidget* AControle, const QString& ATexte = QString())
{
    if (!AControle || !AControle->isVisible()) return QString();
    const QPoint p = AControle->mapToGlobal(AControle->rect().center());
    return QStringLiteral("%1 %2 %3 %4\n").arg(ANom).arg(p.x()).arg(p.y()).arg(ATexte);
}

// What the window on top shows of itself, as the scenario answers it.
QString PlacesFenetreFB(QWidget* AFenetre)
{
    QString t = QStringLiteral("fenetre %1\n").arg(AFenetre->windowTitle());
    if (auto* f = dynamic_cast<TFicheParametresAutorisations*>(AFenetre)) {
        t += QStringLiteral("genre grille\n");
        t += PlaceFB(QStringLiteral("valider"), f->OKBtn);
        t += QStringLiteral("dates %1\n").arg(f->pnlDate->isHidden() ? QStringLiteral("cachees") : QStringLiteral("visibles"));
        t += QStringLiteral("sequences %1\n").arg(f->CBSequences->currentIndex() + 1);
    } else if (auto* f = dynamic_cast<TFicheMDParametresArchiveEtCompacter*>(AFenetre)) {
        t += QStringLiteral("genre emplacement\n");
        t += PlaceFB(QStringLiteral("ici"), f->RBAdminServeur);
        t += PlaceFB(QStringLiteral("serveur"), f->RBServeur);
        t += PlaceFB(QStringLiteral("valider"), f->OKBtn);
    } else if (auto* f = qobject_cast<QFileDialog*>(AFenetre)) {
        t += QStringLiteral("genre fichier\n");
        auto* nom = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        t += PlaceFB(QStringLiteral("nom"), nom, nom ? nom->text() : QString());
    } else if (auto* b = dynamic_cast<TVWCustomBoiteDeDialogue*>(AFenetre)) {
        t += QStringLiteral("genre boite\n");
        // its first button, the one that validates
        for (TVWButton* bouton : b->findChildren<TVWButton*>())
            if (bouton->isVisible()) {
                t += PlaceFB(QStringLiteral("valider"), bouton, bouton->text());
                break;
            }
    }
    return t;
}

} // namespace

TEST(ConsoleFichiersBase, DISABLED_TheBaseFileActionsInTheRunningConsole)
{
    const QString port = EnvFB("VW_E2E_FB_PORT"), sockets = EnvFB("VW_E2E_FB_SOCKETS"), nom = EnvFB("VW_E2E_FB_NOM"),
                  commandes = EnvFB("VW_E2E_FB_COMMANDES"), sortie = EnvFB("VW_E2E_FB_SORTIE");
    ASSERT_FALSE(port.isEmpty() || sockets.isEmpty() || nom.isEmpty() || commandes.isEmpty() || sortie.isEmpty());
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(sockets);
    PreparerCanalEssai();
    // what the program declares before its application object
    DeclarerClassesLuesParNom();
    DeclarerExceptionsAdministration();
    DeclarerClassesNetBaseTrans();
    DeclarerClassesLogin();
    DeclarerServicesApplicatifs();
    DeclarerServicesBaseUtilisateurs();
    DeclarerServeursDonnees();
    DeclarerChoixSystemeFichiers();
    const RefPtr<TDialoguesLoginEssai> login(NewObject<TDialoguesLoginEssai>());
    TExtensionEssai<IDialoguesLoginServeur> extLogin(login.Get());
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin"), QStringLiteral("-AdminDistance"),
                                         QStringLiteral("-AdresseServeur"), QStringLiteral("127.0.0.1"),
                                         QStringLiteral("-PortServeur"), port});
    QStringList resultats;
    {
        std::unique_ptr<TApplicationAdminServeurMD, FreeObjectDeleter> console(
            NewObject<TApplicationAdminServeurMD>(information.Get(), nullptr, PortsInterditsConsole));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        QTimer garde;   // the scenario has 300 s
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { TApplicationVelloriaVcl::Terminer(); });
        garde.start(300000);
        QString etape = QStringLiteral("attente");
        QPointer<QWidget> derniere;
        int numero = 0;
        QTimer places;
        QObject::connect(&places, &QTimer::timeout, [&] {
            QString t = QStringLiteral("etape %1\n").arg(etape);
            if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) {
                // each window its own number: two dialogs in a row may share a title
                if (m != derniere) {
                    derniere = m;
                    ++numero;
                }
                t += QStringLiteral("id %1\n").arg(numero) + PlacesFenetreFB(m);
            }
            for (const QString& r : resultats) t += QStringLiteral("resultat ") + r + u'\n';
            EcrireSortieFB(sortie, t);
        });
        places.start(200);
        std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> local;
        TGestionServeurAdministreServeurMD* distant = nullptr;
        int lues = 0;
        bool occupe = false;
        QTimer lecture;
        QObject::connect(&lecture, &QTimer::timeout, [&] {
            if (occupe) return;
            if (!distant) {
                const QList<TGestionServeurAdministreSignale*> serveurs = GetServiceGestionServeursAdministres()->GetServeurs();
                if (serveurs.isEmpty() || !serveurs.first()->EstConnecte()) return;
                distant = dynamic_cast<TGestionServeurAdministreServeurMD*>(serveurs.first());
                if (!distant || !distant->Deverrouiller()) {
                    resultats << QStringLiteral("verrouille");
                    TApplicationVelloriaVcl::Terminer();
                    return;
                }
                distant->SetVerrouille(false);
                // the same server over its pipe, as this machine's server
                local.reset(NewObject<TGestionServeurAdministreServeurMD>(
                    RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(),
                    QString(), distant->Verrouillage.Get(), distant->GetGestionTraitementDiffere(), distant->GetInformationConsole(), nullptr,
                    GetAttente().Get()));
                local->EstLocal = true;
                for (int i = 0; i < 100 && !local->EstConnecte(); ++i) AttendreQue(GetAttente().Get(), [] { return false; }, 50);
                if (!local->EstConnecte() || !local->Deverrouiller()) {
                    resultats << QStringLiteral("local inaccessible");
                    TApplicationVelloriaVcl::Terminer();
                    return;
                }
                local->SetVerrouille(false);
                resultats << QStringLiteral("pret");
                etape = QStringLiteral("pret");
            }
            QFile f(commandes);
            if (!f.open(QIODevice::ReadOnly)) return;
            const QStringList lignes = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lues >= lignes.size()) return;
            const QString ligne = lignes[lues++];
            if (ligne == QLatin1String("fin")) {
                etape = QStringLiteral("fin");
                QTimer::singleShot(500, [] { TApplicationVelloriaVcl::Terminer(); });
                return;
            }
            TGestionServeurAdministreServeurMD* e = ligne.startsWith(QLatin1String("local ")) ? local.get() : distant;
            auto* fichiers = e ? e->GetObjet<TGestionASFichierBase>() : nullptr;
            // the loaded base as the band's refresh keeps it
            if (fichiers) fichiers->LireInfos();
            TAction* action = fichiers ? fichiers->Action(ligne.section(u' ', 1)) : nullptr;
            if (!action) {
                resultats << QStringLiteral("inconnue ") + ligne;
                return;
            }
            occupe = true;
            etape = ligne;
            // from the main loop, as a click on the band's entry would
            QTimer::singleShot(0, [&, action, ligne] {
                action->trigger();
                resultats << QStringLiteral("fini ") + ligne;
                etape = QStringLiteral("pret");
                occupe = false;
            });
        });
        lecture.start(200);
        console->Execute();
        local.reset();
    }
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin")});
    DefinirDossierSocketsLocaux(QString());
    EXPECT_FALSE(resultats.join(u' ').contains(QStringLiteral("inaccessible"))) << resultats.join(u'\n').toStdString();
}
