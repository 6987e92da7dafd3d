// The gallery pages of the import of users from text, light and dark, written as PNG: the dialog's
// dry run of every line over a file meant to draw several verdicts (and an advice on a value), the
// same file with a required field left unassociated ("Import impossible"), the association menu of
// a column, and the choice of a source's fields under their tables' headings.
#include "console/users/import/FicheImportAsciiUtilisateurMD.h"
#include "console/users/import/FicheImportSelectionChamps.h"
#include "console/users/import/FrameImportSelectionChamps.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/RegistreUtilisateur.h"
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/Registre.h"
#include "testing/BoitesRelevees.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// named: the test files of this folder are compiled together
namespace galerie_import_texte {

class TChoixFichierGalerie : public TAvecInterfaces<TObjetInterfacable, IGUIChoixFichier>
{
    VW_CLASS(TChoixFichierGalerie, TObjetInterfacable)
public:
    TChoixFichierGalerie() : inherited(true) {}
    QString Reponse;
    bool ChoisirFichier(QString& ANomFichier, bool, const QString&, const QString&, const QString&, const QString&,
                        const TypeDefinitionsFiltre&, bool) override
    {
        if (Reponse.isEmpty()) return false;
        ANomFichier = Reponse;
        return true;
    }
    bool FichierExiste(const QString& ANomFichier, bool AOption) override { return AOption || QFile::exists(ANomFichier); }
    bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) override
    {
        QFile f(ANomFichier);
        if (!f.open(QIODevice::ReadOnly)) return false;
        AOctets = f.readAll();
        return true;
    }
    bool ChoisirFichierPourSauvegarde(QString&, bool, const QString&, const QString&, const QString&, const QString&,
                                      const TypeDefinitionsFiltre&) override
    {
        return false;
    }
    bool EcrireFichier(const QString&, const QByteArray&, bool) override { return false; }
};

// An existing user whose first name the file changes, a name with blanks around it, a name too
// long for its field, a line without name, a line without first name; a phone number written with
// blanks, which the import will change.
const char* const Fixture = "Nom;Prénom;Identifiant;Téléphone\r\n"
                            "Dupont;Jean-Marc;dupont;01 23 45 67 89\r\n"
                            "  Martin  ;Anne;amartin;\r\n"
                            "Lefèvre-Delacroix-Montmorency-Saint-Aubin-des-Bois;Paul;plefevre;0612345678\r\n"
                            ";Zoé;zoe;\r\n"
                            "Roux;;lroux;\r\n"
                            "Nguyen;Linh;lnguyen;\r\n";

struct TEnvironnementGalerie
{
    TEnvironnementFichesEssai Fiches;
    QTemporaryDir Dossier;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TBaseImportUtilisateursEssai Base;
    RefPtr<TDroitsFonctionnelsImportEssai> Droits{NewObject<TDroitsFonctionnelsImportEssai>(true)};
    RefPtr<TChoixFichierGalerie> Formats{NewObject<TChoixFichierGalerie>()};
    RefPtr<TChoixFichierGalerie> Source{NewObject<TChoixFichierGalerie>()};

    TEnvironnementGalerie()
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        DefinirCheminsRegistre(Dossier.filePath(QStringLiteral("u.kv")), Dossier.filePath(QStringLiteral("m.kv")));
        InitialiserRegistreUtilisateur(QStringLiteral("Console"), TypeVersion{8, 0, 12, 0});
        TFicheImportAsciiUtilisateurMD::DefinirDossierDonnees(Dossier.path());
        const uint32_t dupont = Base.Utilisateur(QStringLiteral("dupont"));
        TypeUtilisateur u = Base.Base->XiUtilisateur()->GetArticle(dupont);
        u.Nom = QStringLiteral("Dupont");
        u.Prenom = QStringLiteral("Jean");
        Base.Base->XiUtilisateur()->ModifierAvecControle(dupont, u);
        const QString chemin = Dossier.filePath(QStringLiteral("eleves.csv"));
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("\xEF\xBB\xBF") + QByteArray(Fixture));
        f.close();
        Source->Reponse = chemin;
    }
    ~TEnvironnementGalerie()
    {
        TFicheImportAsciiUtilisateurMD::DefinirDossierDonnees({});
        DefinirCheminsRegistre({}, {});
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    // The dialog on the fixture, ';', every line viewed, the columns associated as given.
    std::unique_ptr<TFicheImportAsciiUtilisateurMD> Fiche(const QStringList& ANomsRef)
    {
        std::unique_ptr<TFicheImportAsciiUtilisateurMD> fiche(CreerFiche<TFicheImportAsciiUtilisateurMD>(
            nullptr, nullptr, Base.Gestion.Get(), Droits.Get(), nullptr, Formats.Get(), Source.Get(), false));
        EXPECT_TRUE(fiche->ChoisirFichierSource());
        fiche->show();
        fiche->RBPointVirgule->SetChecked(true);
        fiche->ChoixSeparateurClick(fiche->RBPointVirgule);
        fiche->CBToutVisualiser->SetChecked(true);
        fiche->CBToutVisualiserClick(fiche->CBToutVisualiser);
        TImport* import = fiche->ViewBase()->ImportUtilisateurs();
        for (int32_t i = 0; i < ANomsRef.size(); ++i)
            if (!ANomsRef[i].isEmpty()) {
                // "Racine~Partie" names a part of a composite field
                const QStringList chemin = ANomsRef[i].split(u'~');
                TChampImportExport* champ = import->GetChampParNomRef(chemin[0]);
                if (chemin.size() > 1) champ = champ->GetSousChamp(chemin[1]);
                fiche->FrameChamps()->ChoisirChamp(QString::number(i + 1), champ);
            }
        QApplication::processEvents();
        return fiche;
    }
};

class TSourceSelectionGalerie : public TSourceImportAvecSelection
{
    VW_CLASS(TSourceSelectionGalerie, TSourceImportAvecSelection)
public:
    TSourceSelectionGalerie() : inherited(nullptr) {}
    void Offrir(const TTableChampSelection& AOffre, const QStringList& AChoisis)
    {
        FTousChampsSource = AOffre;
        SetListeChamps(AChoisis);
    }
    void InitialiserSource() override {}
    bool ProchainTupleImport() override { return false; }
    void ImporterTuple(TCorrespondanceImport*) override {}
    void GetEntreeCourante(QStringList&) override {}
    int32_t GetNumeroEntreeCourante() const override { return 0; }
};

// No import of the program gives an advice on a value yet: one is handed to the dry run's line
// handler as an import hands it (on a field, for a line), after the dialog's last dry run.
void ConseillerSur(TFicheImportAsciiUtilisateurMD& AFiche, const QString& ANomRef, int32_t ALigne, const QString& AConseil)
{
    TChampImportExport* champ = AFiche.ViewBase()->ImportUtilisateurs()->GetChampParNomRef(ANomRef);
    AFiche.ViewSimulation()->HandlerSimulation()(CodesImportExport::ConseilChamp, champ, nullptr, ALigne, {AConseil});
    AFiche.FrameChamps()->AffListe->Invalidate();
}

void PageSimulation(TCanvas& C)
{
    TEnvironnementGalerie env;
    auto fiche = env.Fiche({QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Login"),
                            QStringLiteral("Fixe~NumeroFixe")});
    // Nguyen's line, after the heading and five others
    ConseillerSur(*fiche, QStringLiteral("Login"), 6, QStringLiteral("Vérifiez cet identifiant avant l'import."));
    // the identifier's column, under its one title row
    EXPECT_EQ(fiche->FrameChamps()->HintCellule(QStringLiteral("3"), 7),
              QStringLiteral("Attention :\nVérifiez cet identifiant avant l'import."));
    TitreGalerie(C, 10, 10, QStringLiteral("Simulation de toutes les lignes (un téléphone à corriger : « Ce champ sera modifié ! » ; "
                                           "un conseil : « Attention : » en orange)"));
    PoserFiche(C, *fiche, 10, 30);
    fiche->reject();
    // the user's name left unassociated: no line can be imported
    auto incomplet = env.Fiche({QString(), QStringLiteral("Prenom"), QString()});
    TitreGalerie(C, fiche->width() + 30, 10, QStringLiteral("Un champ obligatoire non associé : « Import impossible »"));
    PoserFiche(C, *incomplet, fiche->width() + 30, 30);
    incomplet->reject();
}

void PageAssociation(TCanvas& C)
{
    TEnvironnementGalerie env;
    auto fiche = env.Fiche({QStringLiteral("Nom"), QString(), QString()});
    TFrameImportSelectionChamps* frame = fiche->FrameChamps();
    frame->PreparerMenu(QStringLiteral("2"));
    QMenu* menu = frame->PopupChoixColonne;
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    TitreGalerie(C, 10, 10, QStringLiteral("Association de la colonne 2"));
    PoserFiche(C, *menu, 10, 30);
    menu->close();
    fiche->reject();

    // the field choice of a source offering the fields of two tables
    TSourceSelectionGalerie source;
    source.Offrir({{"person", "cn"}, {"person", "sn"}, {"person", "telephoneNumber"}, {"inetOrgPerson", "mail"},
                   {"inetOrgPerson", "uid"}, {"inetOrgPerson", "givenName"}},
                  {"cn", "sn", "mail", "uid", "givenName"});
    std::unique_ptr<TCorrespondanceImport> correspondance(new TCorrespondanceImport(false));
    TChampImportString nom(QStringLiteral("Nom"), false);
    TChampImportString login(QStringLiteral("Login"), false);
    correspondance->Associer(QStringLiteral("sn"), &nom);
    correspondance->Associer(QStringLiteral("uid"), &login);
    std::unique_ptr<TFicheImportSelectionChamps> choix(CreerFiche<TFicheImportSelectionChamps>(nullptr));
    choix->Preparer(TypeSourceImport::tsiLDAP, &source, correspondance.get());
    choix->show();
    QApplication::processEvents();
    TitreGalerie(C, 420, 10, QStringLiteral("« Sélection des champs à importer » : deux tables, un champ décoché"));
    PoserFiche(C, *choix, 420, 30);
    choix->reject();
}

} // namespace galerie_import_texte

TEST(GalerieImportTexte, WritesTheDryRunVerdictsTheAssociationMenuAndTheFieldChoice)
{
    EcrirePageGalerie(QStringLiteral("galerie_import_texte"), {1700, 720}, galerie_import_texte::PageSimulation, 20);
    EcrirePageGalerie(QStringLiteral("galerie_import_texte_association"), {1100, 720}, galerie_import_texte::PageAssociation, 20);
}
