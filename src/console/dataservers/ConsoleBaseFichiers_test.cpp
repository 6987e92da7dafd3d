// The end-to-end scenario's side inside the running console (tests/e2e/base_fichiers.py runs it):
// the console's application objects made as the program makes them, the test data server reached
// over TCP as a remote entity, and the base screens opened from that entity as the data server's
// band will open them: about the base, then the hosting files (the folder chosen on the server);
// then the same server reached over its local pipe as a local entity, whose base search walks this
// machine. While a window shows, the places the scenario clicks are written to a file.
// Disabled: it waits for the scenario's clicks.
//   VW_E2E_BASES_PORT     the server's TCP port
//   VW_E2E_BASES_SOCKETS  the folder of the server's pipe, VW_E2E_BASES_NOM its name
//   VW_E2E_BASES_SORTIE   the file of places and results
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/DeclarationClasses.h"
#include "application/IdentiteEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/AProposBase.h"
#include "console/dataservers/FicheGenerationFichiersHebergement.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/dataservers/RechercheFichiers.h"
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
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An unset variable and an empty one both give an empty string, which the test's first assertion
// refuses.
QString EnvBases(const char* ANom)
{
    return QString::fromLocal8Bit(qgetenv(ANom));
}

// The text goes to a neighbouring file that is then renamed, so a reader never finds it half
// written. QFile::rename does not overwrite, hence the removal first; the file is absent for a
// moment in between. If the neighbour cannot be opened, the previous text stays until the next
// call.
void EcrireSortie(const QString& AFichier, const QString& ATexte)
{
    QFile f(AFichier + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(ATexte.toUtf8());
    f.close();
    QFile::remove(AFichier);
    QFile::rename(AFichier + QStringLiteral(".tmp"), AFichier);
}

// Gives a line "name x y text" with the centre of the control in screen coordinates, as "fermer
// 400 300 ". A null or hidden control gives an empty string, so callers can append the result
// without testing it.
QString Place(const QString& ANom, QWidget* AControle, const QString& ATexte = QString())
{
    if (!AControle || !AControle->isVisible()) return QString();
    const QPoint p = AControle->mapToGlobal(AControle->rect().center());
    return QStringLiteral("%1 %2 %3 %4\n").arg(ANom).arg(p.x()).arg(p.y()).arg(ATexte);
}

// The places of the window on top, as the scenario clicks them.
QString PlacesFenetre(QWidget* AFenetre)
{
    // The title comes first for any window; a window of none of the types below gives this line
    // alone.
    QString t = QStringLiteral("fenetre %1\n").arg(AFenetre->windowTitle());
    if (auto* f = dynamic_cast<TAProposBase*>(AFenetre)) {
        t += Place(QStringLiteral("fermer"), f->BtnFermer());
        t += QStringLiteral("operations %1\n").arg(f->ListeOperations()->topLevelItemCount());
    } else if (auto* f = dynamic_cast<TFicheGenerationFichiersHebergement*>(AFenetre)) {
        t += Place(QStringLiteral("numero"), f->EditNumeroHebergement());
        t += Place(QStringLiteral("case"), f->CBOuvrirDossier());
        t += Place(QStringLiteral("valider"), f->BoutonValider());
        t += QStringLiteral("texte %1\ncoche %2\n").arg(f->EditNumeroHebergement()->text()).arg(f->CBOuvrirDossier()->Checked());
    } else if (auto* f = dynamic_cast<TFicheChoixRepertoireOuFichierADistance*>(AFenetre)) {
        t += Place(QStringLiteral("choix_valider"), f->BtnValider());
    } else if (auto* f = dynamic_cast<TRechercheFichiers*>(AFenetre)) {
        // The edit inside the combo is aimed at, not the combo's own centre, so that a click lands
        // in the text.
        t += Place(QStringLiteral("comborech"), f->ComboRech()->lineEdit());
        t += Place(QStringLiteral("combopath"), f->ComboPath()->lineEdit());
        // The word "actif" is present only while the button can be pressed, which lets a reader
        // wait for it.
        t += Place(QStringLiteral("rechercher"), f->BtnRechercher(), f->BtnRechercher()->isEnabled() ? QStringLiteral("actif") : QString());
        // The three texts go in a single arg call: chained calls would take a "%2" inside a typed
        // path for a place to fill.
        t += QStringLiteral("kinds %1\nracine %2\nstatut %3\n").arg(f->ComboRech()->currentText(), f->ComboPath()->currentText(), f->Statut());
        // Only the first row is given, and no "ligne" while the list is empty.
        if (QTreeWidgetItem* i = f->ListeRecherche()->topLevelItem(0)) {
            const QRect r = f->ListeRecherche()->visualItemRect(i);
            // visualItemRect answers in viewport coordinates; mapping from the tree itself would
            // be off by the height of the header.
            const QPoint p = f->ListeRecherche()->viewport()->mapToGlobal(r.center());
            t += QStringLiteral("ligne %1 %2 %3\n").arg(p.x()).arg(p.y()).arg(i->text(1) + i->text(0));
        }
    }
    return t;
}

} // namespace

TEST(ConsoleBaseFichiers, DISABLED_TheBaseScreensInTheRunningConsole)
{
    const QString port = EnvBases("VW_E2E_BASES_PORT"), sockets = EnvBases("VW_E2E_BASES_SOCKETS"), nom = EnvBases("VW_E2E_BASES_NOM"),
                  sortie = EnvBases("VW_E2E_BASES_SORTIE");
    // Checked before any declaration or setting is made, so a missing variable leaves the process
    // as it was.
    ASSERT_FALSE(port.isEmpty() || sockets.isEmpty() || nom.isEmpty() || sortie.isEmpty());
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
    // The login extension, like the information and the temporary folder, is declared outside the
    // console's block and so outlives the console that uses it.
    TExtensionEssai<IDialoguesLoginServeur> extLogin(login.Get());
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin"), QStringLiteral("-AdminDistance"),
                                         QStringLiteral("-AdresseServeur"), QStringLiteral("127.0.0.1"),
                                         QStringLiteral("-PortServeur"), port});
    // Outside the block because the timers write and read it while the console runs, and the last
    // expectation reads it once the console is gone.
    QStringList resultats;
    {
        std::unique_ptr<TApplicationAdminServeurMD, FreeObjectDeleter> console(
            NewObject<TApplicationAdminServeurMD>(information.Get(), nullptr, PortsInterditsConsole));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        // Ends the main loop if the scenario stalls. It adds no result; the last "etape" written
        // tells how far the run got.
        QTimer garde;   // the scenario has 200 s
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { TApplicationVelloriaVcl::Terminer(); });
        garde.start(200000);
        QString etape = QStringLiteral("attente");
        QTimer places;
        // While a screen is open, the callback of pas is still inside the call that opened it.
        // This timer keeps firing from the window's event loop, and so publishes the places of a
        // window that blocks the sequence. Each tick rewrites the whole state, earlier results
        // included, so a reader needs no history.
        QObject::connect(&places, &QTimer::timeout, [&] {
            QString t = QStringLiteral("etape %1\n").arg(etape);
            if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) t += PlacesFenetre(m);
            for (const QString& r : resultats) t += QStringLiteral("resultat ") + r + u'\n';
            EcrireSortie(sortie, t);
        });
        places.start(200);
        // Declared outside the callback so that the entity is still there after the search
        // returns, when the found file opens from the main loop. Being declared after the console,
        // it is also destroyed before it if an exception leaves the block.
        std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> local;
        QTimer pas;
        QObject::connect(&pas, &QTimer::timeout, [&] {
            const QList<TGestionServeurAdministreSignale*> serveurs = GetServiceGestionServeursAdministres()->GetServeurs();
            // The timer is left running here: the next tick, 100 ms later, looks again until the
            // first server is connected.
            if (serveurs.isEmpty() || !serveurs.first()->EstConnecte()) return;
            // A repeating timer would otherwise start the whole sequence again after it ends.
            pas.stop();
            auto* e = dynamic_cast<TGestionServeurAdministreServeurMD*>(serveurs.first());
            if (!e || !e->Deverrouiller()) {
                resultats << QStringLiteral("verrouille");
                TApplicationVelloriaVcl::Terminer();
                return;
            }
            e->SetVerrouille(false);
            // Qt does not support exceptions passing through its event loop, so they are turned
            // into an "erreur" result here, and the remaining screens are skipped.
            try {
                // The step is set before each call, because the call returns only when its window
                // is closed.
                etape = QStringLiteral("apropos");
                e->AfficherAProposDeLaBase();
                etape = QStringLiteral("hebergement");
                e->GenererFichiersHebergementBase();
                resultats << QStringLiteral("hebergement fini");
                // the same server over its pipe, as this machine's server
                etape = QStringLiteral("local");
                // Takes the remote entity's Verrouillage and console objects; what changes is the
                // attachment, a named pipe reached as the current user.
                local.reset(NewObject<TGestionServeurAdministreServeurMD>(
                    RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(),
                    QString(), e->Verrouillage.Get(), e->GetGestionTraitementDiffere(), e->GetInformationConsole(), nullptr,
                    GetAttente().Get()));
                local->EstLocal = true;
                // The condition is never true, so each turn waits out its 50 ms while the
                // connection is made: 100 turns, about 5 s at most.
                for (int i = 0; i < 100 && !local->EstConnecte(); ++i) AttendreQue(GetAttente().Get(), [] { return false; }, 50);
                if (!local->EstConnecte() || !local->Deverrouiller()) {
                    resultats << QStringLiteral("local inaccessible");
                } else {
                    local->SetVerrouille(false);
                    etape = QStringLiteral("recherche");
                    local->RechercherUneBase();
                    resultats << QStringLiteral("recherche finie");
                }
            } catch (const std::exception& ex) {
                resultats << QStringLiteral("erreur ") + TexteException(ex);
            }
            // The loop runs 4 s more, about twenty ticks of places, which leaves time to read
            // "fin" and the results.
            etape = QStringLiteral("fin");
            // the found file opens from the main loop meanwhile
            QTimer::singleShot(4000, [] { TApplicationVelloriaVcl::Terminer(); });
        });
        pas.start(100);
        // The timers fire only from this loop, so nothing above has run yet. It returns once
        // Terminer is called, by the guard, by a failed unlocking or at the end of the sequence.
        console->Execute();
        // Released while the console, whose objects it was built with, still exists.
        local.reset();
    }
    // The command line and the pipe folder outlast the console, so they are set again for whatever
    // runs next in this process.
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin")});
    DefinirDossierSocketsLocaux(QString());
    // Only the catch above writes the word "erreur"; on failure every result is printed, one to a
    // line.
    EXPECT_FALSE(resultats.join(u' ').contains(QStringLiteral("erreur"))) << resultats.join(u'\n').toStdString();
}
