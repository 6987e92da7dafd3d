/*
 * Checks that import settings survive the trip from the views to a property tree, to format bytes
 * and back. The text-import fixture is pushed away from its defaults, collected, then applied to a
 * second fixture that starts at the defaults, so whatever differs there must come from the tree.
 * Applying an empty tree checks the opposite direction, a return to the defaults. The last test
 * does the same with a directory source in place of the text one.
 */
#include "baseutilisateurs/import/GestionFormatImportExportDesUtilisateurs.h"
#include "baseutilisateurs/import/ImportExportSauvegardeFormat.h"
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include <gtest/gtest.h>

namespace {

// The two views of the text user-import screen over a test base, and a correspondence.
struct TEcranImportEssai
{
    // Created with NewObject, hence released through FreeObjectDeleter rather than a plain delete.
    std::unique_ptr<TViewImportBaseUtilisateurs, FreeObjectDeleter> Base;
    TViewImportSimulationUtilisateurs Source;
    TCorrespondanceImport Correspondance{true};

    explicit TEcranImportEssai(TBaseImportUtilisateursEssai& ABase)
        : Base(NewObject<TViewImportBaseUtilisateurs>(ABase.Gestion.Get(), nullptr, nullptr))
    {
        // Table 0 is the users table: its associations are the ones the tests find under "Users".
        Base->SetTableActive(0);
    }
    TImportUtilisateurs* Import() const { return Base->ImportUtilisateurs(); }
    void Associer(const QString& AColonne, const QString& AChamp) { Correspondance.Associer(AColonne, Import()->GetChampParNomRef(AChamp)); }
    // column=field of each association, in column order
    QStringList Associations() const
    {
        // A column that is listed but has no field is left out, so the result can be shorter than
        // NbChampsSources().
        QStringList r;
        for (int32_t i = 0; i < Correspondance.NbChampsSources(); ++i)
            if (const TChampImportExport* c = Correspondance.GetAssocie(i)) r << Correspondance.GetChampSource(i) + u'=' + c->Nom();
        return r;
    }
    // Every setting away from its default.
    void Modifier()
    {
        // Each value must differ from the one AuxValeursParDefaut expects, for example -1 lines
        // against 10, or a test could pass without anything having been reset.
        Source.ViewSourceTxt()->SetSeparateurChamps(u';');
        Source.ViewSourceTxt()->SetAvecEntete(false);
        Source.ViewSource()->SetNombreLignesASimuler(-1);
        Source.GetOptionsFormatMD()->SetModeCreationImport(TypeModeCreationImport::mciRemplacementTotal);
        Source.GetOptionsFormatMD()->SetAccepteDoublon(false);
        Associer(QStringLiteral("Nom"), QStringLiteral("Nom"));
        Associer(QStringLiteral("Identifiant"), QStringLiteral("Login"));
    }
    // The correspondence must be empty as well: a column listed without a field already makes this
    // false.
    bool AuxValeursParDefaut() const
    {
        const TOptionsFormatImportMD* o = Source.GetOptionsFormatMD();
        return Source.ViewSourceTxt()->SeparateurChamps() == QChar(TViewSourceImportTxt::SeparateurParDefaut) &&
               Source.ViewSourceTxt()->AvecEntete() && Source.ViewSource()->NombreLignesASimuler() == 10 &&
               o->ModeCreationImport() == TypeModeCreationImport::mciAjout && o->AccepteDoublon() && Correspondance.NbChampsSources() == 0;
    }
};

} // namespace

TEST(ImportExportSauvegardeFormat, ArbreVideAppliqueEtAbsenceDuNoeudUsers)
{
    TBaseImportUtilisateursEssai base;
    TEcranImportEssai ecran(base);
    ecran.Modifier();
    // Guards the test itself: if Modifier changed nothing, the check after the reset would prove
    // nothing.
    ASSERT_FALSE(ecran.AuxValeursParDefaut());
    TImportExportSauvegardeFormat sauvegarde;
    TProprietes vide;
    // The tree is passed by non-const reference and is changed: with no GENERAL node in it, an
    // empty one is added before the source view reads its options. That accounts for the single
    // property counted below.
    sauvegarde.InitialiserLesParametresDImport(vide, ecran.Base.get(), &ecran.Source, &ecran.Correspondance);
    EXPECT_TRUE(ecran.AuxValeursParDefaut());
    EXPECT_EQ(vide.NbProprietes(), 1);
    EXPECT_TRUE(EstEnsembleOption(vide, QStringLiteral("GENERAL")));
    EXPECT_EQ(LireEnsembleOption(vide, QStringLiteral("GENERAL")).NbProprietes(), 0);

    // a format saved for another table only: the users' correspondence is emptied
    ecran.Modifier();
    TProprietes autreTable;
    // The dot nests the key, so this tree holds a "Groupes" set and no "Users" set.
    autreTable.Ajouter(QStringLiteral("Groupes.1"), QStringLiteral("Nom"));
    sauvegarde.InitialiserLaCorrespondance(autreTable, ecran.Base.get(), &ecran.Source, &ecran.Correspondance);
    EXPECT_EQ(ecran.Correspondance.NbChampsSources(), 0);
}

TEST(ImportExportSauvegardeFormat, CollecteRemplaceEtRelectureParLeFichier)
{
    TBaseImportUtilisateursEssai base;
    TEcranImportEssai ecran(base);
    ecran.Modifier();
    TImportExportSauvegardeFormat sauvegarde;
    TProprietes format;
    // A leftover key inside GENERAL, placed there before collecting, shows whether the node is
    // replaced.
    format.Ajouter(QStringLiteral("GENERAL.VIEILLECLE"), 1);
    sauvegarde.CollecterLesParametresDImport(ecran.Base.get(), &ecran.Source, &ecran.Correspondance, format);
    EXPECT_FALSE(format.ProprieteExiste(QStringLiteral("GENERAL.VIEILLECLE"))) << "GENERAL is replaced, not merged";
    // The default of -1 tells a missing key from a stored one; 2 is how mciRemplacementTotal is
    // saved.
    EXPECT_EQ(format.Get(QStringLiteral("GENERAL.MODECREATIONIMPORT"), -1), 2);
    EXPECT_EQ(format.Get(QStringLiteral("Users.Nom"), QString()), QStringLiteral("Nom"));

    // a second save with another correspondence keeps only the latest associations
    ecran.Correspondance.Vider();
    ecran.Associer(QStringLiteral("Prenom"), QStringLiteral("Prenom"));
    // The same tree is collected into again, so the associations of the first save are still in it
    // when this call starts.
    sauvegarde.CollecterLesParametresDImport(ecran.Base.get(), &ecran.Source, &ecran.Correspondance, format);
    EXPECT_FALSE(format.ProprieteExiste(QStringLiteral("Users.Nom")));
    // The key is the source column and the value is the field: "Identifiant" was associated with
    // the field Login, so it is the column name that must be gone.
    EXPECT_FALSE(format.ProprieteExiste(QStringLiteral("Users.Identifiant")));
    EXPECT_EQ(format.Get(QStringLiteral("Users.Prenom"), QString()), QStringLiteral("Prenom"));

    // through a format file and back onto a fresh screen
    ecran.Correspondance.Vider();
    ecran.Associer(QStringLiteral("Nom"), QStringLiteral("Nom"));
    ecran.Associer(QStringLiteral("Identifiant"), QStringLiteral("Login"));
    sauvegarde.CollecterLesParametresDImport(ecran.Base.get(), &ecran.Source, &ecran.Correspondance, format);
    TProprietes relu;
    // An assertion rather than an expectation, because the checks below mean nothing if the bytes
    // could not be read back.
    ASSERT_TRUE(TGestionFormatImportExportDesUtilisateurs::LireOctets(TGestionFormatImportExportDesUtilisateurs::EnOctets(format), relu));
    // Shares the test base but has its own views and correspondence, so no setting can leak over
    // from the first screen.
    TEcranImportEssai neuf(base);
    sauvegarde.InitialiserLesParametresDImport(relu, neuf.Base.get(), &neuf.Source, &neuf.Correspondance);
    EXPECT_EQ(neuf.Source.ViewSourceTxt()->SeparateurChamps(), QChar(u';'));
    EXPECT_FALSE(neuf.Source.ViewSourceTxt()->AvecEntete());
    EXPECT_EQ(neuf.Source.ViewSource()->NombreLignesASimuler(), -1);
    EXPECT_EQ(neuf.Source.GetOptionsFormatMD()->ModeCreationImport(), TypeModeCreationImport::mciRemplacementTotal);
    EXPECT_FALSE(neuf.Source.GetOptionsFormatMD()->AccepteDoublon());
    // "Nom" was associated first, yet "Identifiant" comes first here: the columns come back in
    // alphabetical order, not in the order of association.
    EXPECT_EQ(neuf.Associations(), (QStringList{"Identifiant=Login", "Nom=Nom"}));
}

// A directory import's format: the directory settings under "GENERAL", the object classes and
// the filter of the users table under "REQUETES", read back by a fresh screen.
TEST(ImportExportSauvegardeFormat, FormatDAnnuaire)
{
    TBaseImportUtilisateursEssai base;
    std::unique_ptr<TViewImportBaseUtilisateurs, FreeObjectDeleter> vueBase(NewObject<TViewImportBaseUtilisateurs>(base.Gestion.Get(), nullptr, nullptr));
    vueBase->SetTableActive(0);
    std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter> annuaire(NewObject<TViewImportSimulationLDAP>());
    TViewSourceImportLDAP* s = annuaire->ViewSourceLDAP();
    s->SetURLServeur(QStringLiteral("ldaps://annuaire.ecole.fr"));
    s->SetRacine(QStringLiteral("dc=ecole,dc=fr"));
    // Anonymous connection is the default, as the empty tree shows further down, so false is the
    // value that proves the setting was saved.
    s->SetCnxAnonyme(false);
    s->SetClasseObjet({QStringLiteral("person"), QStringLiteral("inetOrgPerson")});
    s->SetFiltre(QStringLiteral("(ou=eleves)"));
    TCorrespondanceImport correspondance(true);
    TImportExportSauvegardeFormat sauvegarde;
    TProprietes format;
    sauvegarde.CollecterLesParametresDImport(vueBase.get(), annuaire.get(), &correspondance, format);
    // The default of 0 would show a missing version key as a failure.
    EXPECT_EQ(format.Get(QStringLiteral("GENERAL.VERSION"), 0), 4);
    EXPECT_EQ(format.Get(QStringLiteral("GENERAL.TYPEFORMAT"), QString()), QStringLiteral("LDAP"));
    // The object classes are stored one per key with an index after the table name. Two classes
    // were set, so index 1 exists and index 2 does not.
    EXPECT_TRUE(format.ProprieteExiste(QStringLiteral("REQUETES.OBJET_Users_1")));
    EXPECT_FALSE(format.ProprieteExiste(QStringLiteral("REQUETES.OBJET_Users_2")));
    // No password was set above, and no key is written for one.
    EXPECT_FALSE(format.ProprieteExiste(QStringLiteral("GENERAL.PWD")));

    TProprietes relu;
    ASSERT_TRUE(TGestionFormatImportExportDesUtilisateurs::LireOctets(TGestionFormatImportExportDesUtilisateurs::EnOctets(format), relu));
    std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter> neuf(NewObject<TViewImportSimulationLDAP>());
    TProprietes vide;
    // An empty tree goes in first and leaves the directory view at its defaults. The same view
    // then receives the saved format, so the second call must overwrite what the first one set.
    sauvegarde.InitialiserLesParametresDImport(vide, vueBase.get(), neuf.get(), &correspondance);
    EXPECT_TRUE(neuf->ViewSourceLDAP()->CnxAnonyme());
    EXPECT_TRUE(neuf->ViewSourceLDAP()->ClasseObjet().isEmpty());
    EXPECT_TRUE(EstEnsembleOption(vide, QStringLiteral("GENERAL")));
    // Neither the base view nor the correspondence is recreated between the two calls; only the
    // directory view is new.
    sauvegarde.InitialiserLesParametresDImport(relu, vueBase.get(), neuf.get(), &correspondance);
    const TViewSourceImportLDAP* n = neuf->ViewSourceLDAP();
    EXPECT_EQ(n->URLServeur(), QStringLiteral("ldaps://annuaire.ecole.fr"));
    EXPECT_EQ(n->Racine(), QStringLiteral("dc=ecole,dc=fr"));
    EXPECT_FALSE(n->CnxAnonyme());
    // The order of the classes is kept, not only their names.
    EXPECT_EQ(n->ClasseObjet(), (QStringList{"person", "inetOrgPerson"}));
    EXPECT_EQ(n->Filtre(), QStringLiteral("(ou=eleves)"));
}
