// The end-to-end scenario's side inside the running console (tests/e2e/choix_fichiers.py runs it):
// the console's application objects made as the program makes them, the test data server reached
// over TCP as a remote entity, and that entity's file chooser opened as the screens open it.
// While the chooser shows, the places the scenario clicks are written to a file; the chosen file
// is written there when the chooser returns. Disabled: it waits for the scenario's clicks.
//   VW_E2E_FICHIERS_PORT     the server's TCP port
//   VW_E2E_FICHIERS_DOSSIER  the folder the server's file system is over (its "Bases" is shown)
//   VW_E2E_FICHIERS_SORTIE   the file of places and results
//   VW_E2E_FICHIERS_MODE     "distant" (the entity's chooser) or "local" (the same, forced local)
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/DeclarationClasses.h"
#include "application/IdentiteEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/files/ChoixFichierADistance.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "core/system/LigneDeCommande.h"
#include "database/base/DeclarationClassesBase.h"
#include "network/PointDAttacheTubesNommes.h"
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
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString Env(const char* ANom)
{
    return QString::fromLocal8Bit(qgetenv(ANom));
}

void Ecrire(const QString& AFichier, const QString& ATexte)
{
    QFile f(AFichier + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(ATexte.toUtf8());
    f.close();
    QFile::remove(AFichier);
    QFile::rename(AFichier + QStringLiteral(".tmp"), AFichier);
}

// The centre of a tree node on the screen; empty when it is not shown.
QString PlaceNoeud(TFrameExplorateurADistance& AX, uint32_t ANoeud, const QString& ANom)
{
    TVWTreeviewListe* a = AX.Arbre();
    const int32_t ligne = a->Arbre()->NumeroEnPosition(ANoeud);
    if (ligne <= 0) return QString();
    const TRect r = a->Liste()->CellRect(0, ligne + a->GetFixedRows() - 1, false);
    const QPoint p = a->Liste()->mapToGlobal(QPoint(std::min(r.Left + 90, (r.Left + r.Right) / 2), (r.Top + r.Bottom) / 2));
    return QStringLiteral("%1 %2 %3 %4\n").arg(ANom).arg(p.x()).arg(p.y()).arg(a->GetNoeud(ANoeud).Caption);
}

QString PlaceFichier(TFrameExplorateurADistance& AX, const QString& ANomFichier)
{
    const int32_t ligne = AX.Modele()->Ligne(ANomFichier);
    if (ligne < 0) return QString();
    const QRect r = AX.Liste()->visualRect(AX.Modele()->index(ligne));
    if (!r.isValid()) return QString();
    const QPoint p = AX.Liste()->viewport()->mapToGlobal(r.center());
    return QStringLiteral("fichier %1 %2 %3\n").arg(p.x()).arg(p.y()).arg(ANomFichier);
}

} // namespace

TEST(ConsoleChoixFichiers, DISABLED_TheEntitysChooserInTheRunningConsole)
{
    const QString port = Env("VW_E2E_FICHIERS_PORT"), racine = Env("VW_E2E_FICHIERS_DOSSIER"), sortie = Env("VW_E2E_FICHIERS_SORTIE");
    const bool local = Env("VW_E2E_FICHIERS_MODE") == QLatin1String("local");
    ASSERT_FALSE(port.isEmpty() || racine.isEmpty() || sortie.isEmpty());
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(dossier.path());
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
    QString resultat = QStringLiteral("aucun");
    {
        std::unique_ptr<TApplicationAdminServeurMD, FreeObjectDeleter> console(
            NewObject<TApplicationAdminServeurMD>(information.Get(), nullptr, PortsInterditsConsole));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        QTimer garde;   // the scenario has 150 s
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { TApplicationVelloriaVcl::Terminer(); });
        garde.start(150000);
        // the places, again and again while a chooser shows: its tree changes with each command
        QTimer places;
        QObject::connect(&places, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QFileDialog*>(m)) {
                Ecrire(sortie, QStringLiteral("local %1\n").arg(d->windowTitle()));
                return;
            }
            if (auto* q = qobject_cast<QInputDialog*>(m)) {
                // the query's edit, where the scenario types
                if (auto* edit = q->findChild<QLineEdit*>()) {
                    const QPoint c = edit->mapToGlobal(edit->rect().center());
                    Ecrire(sortie, QStringLiteral("saisie %1 %2 %3\ntexte %4\n").arg(c.x()).arg(c.y()).arg(q->windowTitle(),
                                                                                                  q->textValue()));
                }
                return;
            }
            auto* f = dynamic_cast<TFicheChoixRepertoireOuFichierADistance*>(m);
            if (!f || !f->isVisible()) return;
            TFrameExplorateurADistance& x = *f->Explorateur();
            QString t = QStringLiteral("fenetre %1\n").arg(f->windowTitle());
            t += PlaceNoeud(x, x.NoeudDeChemin(racine + QStringLiteral("/Bases")), QStringLiteral("bases"));
            t += PlaceNoeud(x, x.Arbre()->GetNumeroNoeudSelectionne(), QStringLiteral("selection"));
            t += PlaceNoeud(x, x.RacineAutresPartages(), QStringLiteral("autres"));
            t += QStringLiteral("partages %1\n").arg(x.Arbre()->GetNombreFils(x.RacineAutresPartages()));
            t += PlaceFichier(x, QStringLiteral("lycee.txt"));
            Ecrire(sortie, t);
        });
        places.start(200);
        QTimer pas;
        QObject::connect(&pas, &QTimer::timeout, [&] {
            const QList<TGestionServeurAdministreSignale*> serveurs = GetServiceGestionServeursAdministres()->GetServeurs();
            if (serveurs.isEmpty() || !serveurs.first()->EstConnecte()) return;
            pas.stop();
            auto* e = serveurs.first();
            if (!e->Deverrouiller()) {
                resultat = QStringLiteral("verrouille");
                TApplicationVelloriaVcl::Terminer();
                return;
            }
            e->SetVerrouille(false);
            // as a screen opens it: the base to open, on the server's machine unless forced here
            const RefPtr<IGUIChoixFichier> choix = e->GetChoixFichier(local, false);
            QString nom = QStringLiteral("lycee.txt");
            const TypeDefinitionsFiltre kinds = TypeDefinitionsFiltre::Create(
                {TypeDefinitionFiltre::Create(QStringLiteral("Bases"), QStringLiteral(".xml")),
                 TypeDefinitionFiltre::Create(QStringLiteral("Textes"), QStringLiteral(".txt"))},
                true);
            try {
                const bool r = choix->ChoisirFichier(nom, false, QStringLiteral("Ouvrir une base"), QString(),
                                                     local ? dossier.path() : racine + QStringLiteral("/Bases"), QString(), kinds);
                resultat = r ? QStringLiteral("choisi ") + nom : QStringLiteral("annule");
            } catch (const std::exception& ex) {
                resultat = QStringLiteral("erreur ") + QString::fromUtf8(ex.what());
            }
            places.stop();
            TApplicationVelloriaVcl::Terminer();
        });
        pas.start(100);
        console->Execute();
    }
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin")});
    DefinirDossierSocketsLocaux(QString());
    Ecrire(sortie, QStringLiteral("resultat ") + resultat + u'\n');
    EXPECT_FALSE(resultat.startsWith(QStringLiteral("erreur")) || resultat == QStringLiteral("verrouille")) << resultat.toStdString();
}
