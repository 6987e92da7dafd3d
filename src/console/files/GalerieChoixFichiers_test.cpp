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
#include "testing/PageGalerie.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A Windows server's disks, answered at once to the console's subscribers.
class TDisquesGalerie : public TAvecInterfaces<TObjetInterfacable, IServiceNotifSystemeFichierADistance>
{
    VW_CLASS(TDisquesGalerie, TObjetInterfacable)
public:
    explicit TDisquesGalerie(TAbonnementsSystemeFichiers* A) : inherited(true), FA(A) {}
    IServiceNotifSystemeFichierADistance* C() { return FA->Invoquer().Get(); }
    void GetInfosServeurAsync(const QString&, const TGUID& I) override
    {
        C()->SurReponseInfosServeurAsync(I, QStringLiteral("planning"), QStringLiteral("LYCEE"), QStringLiteral("SRV-PLANNING"),
                                         {{QStringLiteral("Système (C:)"), QStringLiteral("C:\\")},
                                          {QStringLiteral("Données (D:)"), QStringLiteral("D:\\")},
                                          {QStringLiteral("Lecteur DVD (E:)"), QString()}},
                                         {{QStringLiteral("\\\\nas\\bases"), QStringLiteral("\\\\nas\\bases")}});
    }
    void SurReponseInfosServeurAsync(const TGUID&, const QString&, const QString&, const QString&, const TDisqueOuPartageDynArray&,
                                     const TDisqueOuPartageDynArray&) override {}
    void GetPartageMemorisesAsync(const QString&, const TGUID& I) override
    {
        C()->SurReponsePartageMemorisesAsync(I, {{QStringLiteral("\\\\nas\\bases"), QStringLiteral("\\\\nas\\bases")}});
    }
    void SurReponsePartageMemorisesAsync(const TGUID&, const TDisqueOuPartageDynArray&) override {}
    void EstUnCheminAccessibleAsync(const QString&, const TGUID& I, const QString& AChemin, bool AFichier, bool) override
    {
        C()->SurReponseEstUnCheminAccessibleAsync(I, AFichier ? AChemin.endsWith(QStringLiteral(".xml")) : AChemin.startsWith(u'D'));
    }
    void SurReponseEstUnCheminAccessibleAsync(const TGUID&, bool) override {}
    void TesterDroitEcritureFichierAsync(const QString&, const TGUID& I, const QString&) override
    {
        C()->SurReponseTestDroitEcritureFichierAsync(I, true, QString());
    }
    void SurReponseTestDroitEcritureFichierAsync(const TGUID&, bool, const QString&) override {}
    void GetRepertoiresFilsAsync(const QString&, const TGUID& I, const QString& APere, bool) override
    {
        QList<QString> r;
        if (APere == QStringLiteral("D:\\")) r = {QStringLiteral("D:\\Bases"), QStringLiteral("D:\\Sauvegardes")};
        else if (APere == QStringLiteral("D:\\Bases")) r = {QStringLiteral("D:\\Bases\\2025"), QStringLiteral("D:\\Bases\\2026")};
        else if (APere == QStringLiteral("C:\\")) r = {QStringLiteral("C:\\Programmes")};
        C()->SurReponseRepertoiresFilsAsync(I, r);
    }
    void SurReponseRepertoiresFilsAsync(const TGUID&, const QList<QString>&) override {}
    void GetRepertoiresEtFichiersAsync(const QString&, const TGUID& I, const QString&, const TTableauOuvert<QString>&, bool) override
    {
        C()->SurReponseRepertoiresEtFichiersAsync(I, {{false, QStringLiteral("2025"), 0, 46000},
                                                      {false, QStringLiteral("2026"), 0, 46300},
                                                      {true, QStringLiteral("college.xml"), 48213, 46301.5},
                                                      {true, QStringLiteral("lycee.xml"), 1250000, 46305.25},
                                                      {true, QStringLiteral("notes.txt"), 920, 46200}});
    }
    void SurReponseRepertoiresEtFichiersAsync(const TGUID&, const TFichierOuRepertoireDynArray&) override {}
    void CreerDossierAsync(const QString&, const TGUID& I, const QString&, const QString&) override { C()->SurReponseCreerDossierAsync(I); }
    void SurReponseCreerDossierAsync(const TGUID&) override {}
    void RenommerDossierAsync(const QString&, const TGUID& I, const QString&, const QString&, const QString&) override
    {
        C()->SurReponseRenommerDossierAsync(I);
    }
    void SurReponseRenommerDossierAsync(const TGUID&) override {}
    void DeclarerPartageAsync(const QString&, const TGUID& I, const QString&) override { C()->SurReponseDeclarerPartageAsync(I); }
    void SurReponseDeclarerPartageAsync(const TGUID&) override {}
    void SupprimerDeclarationPartageAsync(const QString&, const TGUID& I, const QString&) override
    {
        C()->SurReponseSupprimerDeclarationPartageAsync(I);
    }
    void SurReponseSupprimerDeclarationPartageAsync(const TGUID&) override {}
    void RecupererContenuFichierAsync(const QString&, const TGUID& I, const QString&) override
    {
        C()->SurReponseRecupererContenuFichierAsync(I, {});
    }
    void SurReponseRecupererContenuFichierAsync(const TGUID&, const QByteArray&) override {}
    void EnregistrerContenuFichierAsync(const QString&, const TGUID& I, const QString&, const QByteArray&) override
    {
        C()->SurReponseEnregistrerContenuFichierAsync(I, true);
    }
    void SurReponseEnregistrerContenuFichierAsync(const TGUID&, bool) override {}
    void SurException(const TGUID&, const QString&) override {}

private:
    TAbonnementsSystemeFichiers* FA;
};

struct TContexteGalerie
{
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    TExtensionEssai<IAttente> ExtAttente{Attente.Get()};
    TGestionnaireInvocateursMultiplesCS Gestionnaire;
    RefPtr<TAbonnementsSystemeFichiers> Abonnements{Gestionnaire.GetInvocateur<IServiceNotifSystemeFichierADistance>()};
    RefPtr<TDisquesGalerie> Disques{NewObject<TDisquesGalerie>(Abonnements.Get())};
    TRequetesSystemeFichierADistance Requetes() { return {Disques.Get(), Abonnements.Get(), QString()}; }
};

const TypeDefinitionsFiltre KindsGalerie = TypeDefinitionsFiltre::Create(
    {TypeDefinitionFiltre::Create(QStringLiteral("Bases"), QStringLiteral(".xml")),
     TypeDefinitionFiltre::Create(QStringLiteral("Textes"), QStringLiteral(".txt"))},
    true);

void Explorateur(TCanvas& C, TContexteGalerie& AContexte, int32_t AX, int32_t AY, const QString& ATitre, bool ADescendant)
{
    TitreGalerie(C, AX, AY, ATitre);
    TFrameExplorateurADistance x;
    x.resize(640, 300);
    x.SetContexte(AContexte.Requetes());
    x.Initialiser(QStringLiteral("D:\\Bases\\lycee.xml"), OptionsExplorateur::ModeFichier | OptionsExplorateur::NomSaisissable,
                  KindsGalerie, nullptr);
    x.Filtres()->setCurrentIndex(0);
    x.ChangerFiltre(0);
    if (ADescendant) x.Modele()->CliquerColonne(0);
    x.Arbre()->DeployerNoeud(x.RacineAutresPartages(), false);
    PoserFiche(C, x, AX, AY + 20, true);
}

void PageChoixFichiers(TCanvas& C)
{
    TContexteGalerie contexte;
    Explorateur(C, contexte, 8, 8, QStringLiteral("Explorateur distant : disques, partages, dossiers ; fichiers croissants"), false);
    Explorateur(C, contexte, 8, 350, QStringLiteral("Fichiers décroissants : les fichiers avant les dossiers"), true);

    TitreGalerie(C, 668, 8, QStringLiteral("Enregistrer sur le serveur"));
    TFicheChoixRepertoireOuFichierADistance fiche;
    fiche.setWindowTitle(QStringLiteral("Enregistrer la base"));
    fiche.resize(640, 330);
    fiche.Initialiser(contexte.Requetes(), nullptr, QStringLiteral("D:\\Bases\\nouvelle.xml"), KindsGalerie, true, false);
    fiche.Explorateur()->SetContexte(contexte.Requetes());
    fiche.Explorateur()->Initialiser(QStringLiteral("D:\\Bases\\nouvelle.xml"),
                                     OptionsExplorateur::ModeFichier | OptionsExplorateur::NomSaisissable, KindsGalerie, nullptr);
    PoserFiche(C, fiche, 668, 28, true);

    TitreGalerie(C, 668, 392, QStringLiteral("Enregistrer sur ce poste, avec des cases à cocher"));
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
    FranciserDialogueFichiers(d);
    d.resize(640, 320);
    PoserFiche(C, d, 668, 412, true);
}

} // namespace

TEST(GalerieChoixFichiers, WritesTheExplorerAndTheSaveChoices)
{
    DefinirLecteursReseauConsole([] { return QList<TypeLecteurReseau>{{QStringLiteral("//nas/commun"), QStringLiteral("/mnt/commun")}}; });
    EcrirePageGalerie(QStringLiteral("galerie_choix_fichiers"), {1320, 750}, PageChoixFichiers, 20);
    DefinirLecteursReseauConsole({});
}
