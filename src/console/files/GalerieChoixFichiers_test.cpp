// The gallery page of the file choosers, light and dark, written as PNG: the remote explorer
// (drives, shares, folders, the file list in both orders), the remote save choice, and this
// machine's save dialog with its check boxes. The server is a small file system of the test's,
// answering at once.
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/saisie/CheckBoxSaveDialog.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "communication/ProxyInvocateurMultiple.h"
#include "console/files/ChoixFichierADistance.h"
#include "console/files/VWDialogueSystemeFichiers.h"
#include "servers/ServeursEssai_testsupport.h"
#include "console/files/SystemeFichiersEssai_testsupport.h"
#include "testing/PageGalerie.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Members are built in the order they are declared, and each one needs those above it: the
// extension takes Attente, Abonnements comes from Gestionnaire, and Disques answers through
// Abonnements. Changing the order would hand a member that is not built yet to the next one.
struct TContexteGalerie
{
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    TExtensionEssai<IAttente> ExtAttente{Attente.Get()};
    TGestionnaireInvocateursMultiplesCS Gestionnaire;
    RefPtr<TAbonnementsSystemeFichiers> Abonnements{Gestionnaire.GetInvocateur<IServiceNotifSystemeFichierADistance>()};
    RefPtr<TDisquesEssai> Disques{NewObject<TDisquesEssai>(Abonnements.Get())};
    // The explorer must listen on the same Abonnements that Disques invokes, since the answers
    // come back through it and not as return values.
    TRequetesSystemeFichierADistance Requetes() { return {Disques.Get(), Abonnements.Get(), QString()}; }
};

// The order matters, because Explorateur selects index 0 and so shows the page filtered on .xml.
const TypeDefinitionsFiltre KindsGalerie = TypeDefinitionsFiltre::Create(
    {TypeDefinitionFiltre::Create(QStringLiteral("Bases"), QStringLiteral(".xml")),
     TypeDefinitionFiltre::Create(QStringLiteral("Textes"), QStringLiteral(".txt"))},
    true);

// Draws one explorer under its title. The frame is a local, so it has to be drawn by PoserFiche
// before the function returns; nothing of it is kept for the next call except the context.
void Explorateur(TCanvas& C, TContexteGalerie& AContexte, int32_t AX, int32_t AY, const QString& ATitre, bool ADescendant)
{
    TitreGalerie(C, AX, AY, ATitre);
    TFrameExplorateurADistance x;
    x.resize(640, 300);
    x.SetContexte(AContexte.Requetes());
    x.Initialiser(QStringLiteral("D:\\Bases\\lycee.xml"), OptionsExplorateur::ModeFichier | OptionsExplorateur::NomSaisissable,
                  KindsGalerie, nullptr);
    // In Qt, selecting the index that is already current emits no change signal, so ChangerFiltre
    // is also called directly and the filter is applied in either case.
    x.Filtres()->setCurrentIndex(0);
    x.ChangerFiltre(0);
    // One click on the first column turns the ascending order left by the initialisation into the
    // descending one.
    if (ADescendant) x.Modele()->CliquerColonne(0);
    x.Arbre()->DeployerNoeud(x.RacineAutresPartages(), false);
    PoserFiche(C, x, AX, AY + 20, true);
}

void PageChoixFichiers(TCanvas& C)
{
    // Declared before the save form, so it is destroyed after it and the form's explorer keeps its
    // requests to the end. The two explorers and the form share it.
    TContexteGalerie contexte;
    Explorateur(C, contexte, 8, 8, QStringLiteral("Explorateur distant : disques, partages, dossiers ; fichiers croissants"), false);
    Explorateur(C, contexte, 8, 350, QStringLiteral("Fichiers décroissants : les fichiers avant les dossiers"), true);

    TitreGalerie(C, 668, 8, QStringLiteral("Enregistrer sur le serveur"));
    TFicheChoixRepertoireOuFichierADistance fiche;
    fiche.setWindowTitle(QStringLiteral("Enregistrer la base"));
    fiche.resize(640, 330);
    fiche.Initialiser(contexte.Requetes(), nullptr, QStringLiteral("D:\\Bases\\nouvelle.xml"), KindsGalerie, true, false);
    // The form is drawn without being executed, so its explorer is given the requests and the
    // starting path here.
    fiche.Explorateur()->SetContexte(contexte.Requetes());
    // nouvelle.xml is not among the files the test's disks list, so the picture shows a save under
    // a new name.
    fiche.Explorateur()->Initialiser(QStringLiteral("D:\\Bases\\nouvelle.xml"),
                                     OptionsExplorateur::ModeFichier | OptionsExplorateur::NomSaisissable, KindsGalerie, nullptr);
    PoserFiche(C, fiche, 668, 28, true);

    TitreGalerie(C, 668, 392, QStringLiteral("Enregistrer sur ce poste, avec des cases à cocher"));
    // A fresh, empty folder keeps the picture independent of what this machine's disks hold. It is
    // declared before the dialog, so it still exists while the dialog is drawn, and it is removed
    // at the end of the function.
    QTemporaryDir dossier;
    TCheckBoxSaveDialog d;
    d.setWindowTitle(QStringLiteral("Exporter les utilisateurs"));
    d.setDirectory(dossier.path());
    d.selectFile(QStringLiteral("utilisateurs.csv"));
    d.setNameFilters({QStringLiteral("Texte (*.csv)")});
    d.SetTitreGroupe(QStringLiteral("Options"));
    d.AjouterCaseACocher(QStringLiteral("Avec les entêtes"), true);
    d.AjouterCaseACocher(QStringLiteral("Guillemets autour des textes"), false);
    d.AjouterCaseACocher(QStringLiteral("Encodage UTF-8"), true);
    // The accept button's label is chosen from the dialog's mode at the time of the call.
    FranciserDialogueFichiers(d);
    d.resize(640, 320);
    PoserFiche(C, d, 668, 412, true);
}

} // namespace

TEST(GalerieChoixFichiers, WritesTheExplorerAndTheSaveChoices)
{
    // A fixed network drive replaces this machine's real mounts, so the page does not change from
    // one machine to another.
    DefinirLecteursReseauConsole([] { return QList<TypeLecteurReseau>{{QStringLiteral("//nas/commun"), QStringLiteral("/mnt/commun")}}; });
    // The right column ends at 668 + 640 = 1308 and its lower dialog at 412 + 320 = 732, so both
    // fit in 1320 by 750. A larger form needs a larger page.
    EcrirePageGalerie(QStringLiteral("galerie_choix_fichiers"), {1320, 750}, PageChoixFichiers, 20);
    // The drive list is shared by the whole process, so it is given back for the tests that
    // follow.
    DefinirLecteursReseauConsole({});
}
