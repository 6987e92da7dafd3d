/*
 * Builds table views over small made-up import and export classes and checks what the views give
 * back: rows, labels, chosen fields, saved options. The import fixture has a nested field, so its
 * tests cover paths, categories and field lookup; the export fixture has four flat fields and
 * tests order and default choice. For options, a view is written to a property tree, the table is
 * activated again, and the tree is read into the new view, so a value that returns must have
 * passed through the tree. The last tests need no table: they cover the export file options and
 * the conversion of field descriptions.
 */
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/ViewImportExport.h"
#include "core/execution/Progression.h"
#include <gtest/gtest.h>

namespace {

VW_RESOURCESTRING(SEssaiVueNom, "Nom");
VW_RESOURCESTRING(SEssaiVueCategorieK, "K");

// Nom, Prenom, Age, and Adresse (A) holding Ville (B) holding CP.
class TImportVueEssai : public TImport
{
    VW_CLASS(TImportVueEssai, TImport)
public:
    using inherited::inherited;
    void DeclarerChamps() override
    {
        // The order of declaration is the starting order of the rows: with every leaf described,
        // position 0 is Nom and position 3 is the nested CP.
        AjouterChamp(new TChampImportString(QStringLiteral("Nom"), true));
        AjouterChamp(new TChampImportString(QStringLiteral("Prenom"), false));
        AjouterChamp(new TChampImportInteger(QStringLiteral("Age"), false));
        // Built from the inside out: CP goes into Ville, then Ville into Adresse. The nesting
        // gives the leaf its path Adresse~Ville~CP, which is the name its row carries in the
        // views.
        auto* ville = TChampImportExport::CreateComposite<TChampImportExport>(
            QStringLiteral("Ville"), false, {new TChampImportString(QStringLiteral("CP"), false)});
        AjouterChamp(TChampImportExport::CreateComposite<TChampImportExport>(QStringLiteral("Adresse"), false, {ville}));
    }
    // Empty because these tests run no import: the views need the declared field tree and nothing
    // of the transfer.
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override {}
    void InitialiserImport(TCorrespondanceImport*) override {}
};

// Four flat fields, of which Deux is kept out of the automatic selection. That exclusion is
// visible when options without a chosen field are read; an explicit choice of Deux is still kept.
class TExportVueEssai : public TExport
{
    VW_CLASS(TExportVueEssai, TExport)
public:
    using inherited::inherited;
    void DeclarerChamps() override
    {
        for (const char* n : {"Un", "Deux", "Trois", "Quatre"}) AjouterChamp(new TChampExport(QString::fromLatin1(n), false));
    }
    QStringList ChampsANePasSelectionnerAutomatiquement() const override { return {QStringLiteral("Deux")}; }
};

// Six descriptions that give four rows. Adresse and Ville have size 0, so they make no row of
// their own; their display names A and B serve as categories of CP. Tests rely on the positions in
// this list, so a new entry shifts them.
TListeViewImportExportChamps ChampsEssai()
{
    return {{QStringLiteral("Nom"), QStringLiteral("Nom"), 20},
            {QStringLiteral("Prenom"), QStringLiteral("Prénom"), 20},
            {QStringLiteral("Age"), QStringLiteral("Âge"), 3},
            {QStringLiteral("Adresse"), QStringLiteral("A"), 0},
            {QStringLiteral("Ville"), QStringLiteral("B"), 0},
            {QStringLiteral("CP"), QStringLiteral("Code postal"), 5}};
}

using TVueTable = std::unique_ptr<TViewImportExportTable, FreeObjectDeleter>;

TVueTable VueImport(const TListeViewImportExportChamps& AChamps,
                    const std::vector<TypeViewImportExportChampCategorie>& ACategories = {})
{
    // No session, a default context and no services: building the rows takes just the class, the
    // descriptions and the categories.
    return TVueTable(NewObject<TViewImportExportTable>(nullptr, QStringLiteral("Essai"), QStringLiteral("Essai"),
                                                       &CreerImportExport<TImportVueEssai>, AChamps, ACategories,
                                                       TypeContexteImportExport(), TImportExport::TypeServices()));
}

class TVueBaseImportEssai : public TViewImportBase
{
    VW_CLASS(TVueBaseImportEssai, TViewImportBase)
public:
    // The null session is enough here, since the tests declare tables, activate them and handle
    // options without reading data.
    TVueBaseImportEssai() : inherited(nullptr, TypeContexteImportExport(), TImportExport::TypeServices()) {}
    void DeclarerTables() override
    {
        // "Users" is the key under which options are saved, as in Users.DernierFichier.Nom;
        // "Utilisateurs" is the label, and the last argument is the file name proposed until
        // another is set or read.
        DeclarerTable(QStringLiteral("Users"), QStringLiteral("Utilisateurs"), &CreerImportExport<TImportVueEssai>, ChampsEssai(),
                      QStringLiteral("utilisateurs.txt"));
    }
};

class TVueBaseExportEssai : public TViewExportBase
{
    VW_CLASS(TVueBaseExportEssai, TViewExportBase)
public:
    TVueBaseExportEssai() : inherited(nullptr, TypeContexteImportExport(), TImportExport::TypeServices()) {}
    void DeclarerTables() override
    {
        TListeViewImportExportChamps champs;
        // Size 5 and a display name are both needed for a field to become a row. The names must
        // match those declared by TExportVueEssai.
        for (const char* n : {"Un", "Deux", "Trois", "Quatre"})
            champs.push_back({QString::fromLatin1(n), QString::fromLatin1(n), 5});
        DeclarerTable(QStringLiteral("Export"), QStringLiteral("Export"), &CreerImportExport<TExportVueEssai>, champs, {});
    }
};

} // namespace

TEST(ViewImportExportTable, LignesDesChamps)
{
    struct Cas
    {
        const char* nom;
        TListeViewImportExportChamps champs;
        QStringList attendu;
    };
    // First case: Nom lacks a display name and Prenom has size 0, so Age alone remains. Second:
    // the description "nom", differing in case, adds no second row. Third: Inconnu matches no
    // field and is dropped, while CP is found by its short name at depth three and listed under
    // its full path.
    const Cas cas[] = {
        {"sans nom d'affichage ni taille",
         {{QStringLiteral("Nom"), QString(), 20}, {QStringLiteral("Prenom"), QStringLiteral("Prénom"), 0},
          {QStringLiteral("Age"), QStringLiteral("Âge"), 3}},
         {QStringLiteral("Age")}},
        {"deuxième description du même champ",
         {{QStringLiteral("Nom"), QStringLiteral("Nom"), 20}, {QStringLiteral("nom"), QStringLiteral("Encore"), 20}},
         {QStringLiteral("Nom")}},
        {"champ inconnu et sous-champ",
         {{QStringLiteral("Inconnu"), QStringLiteral("X"), 5}, {QStringLiteral("CP"), QStringLiteral("Code postal"), 5}},
         {QStringLiteral("Adresse~Ville~CP")}},
    };
    for (const Cas& c : cas) {
        const TVueTable vue = VueImport(c.champs);
        EXPECT_EQ(vue->ListeChamps(), c.attendu) << c.nom;
        // The detailed rows and the list of names describe the same fields, so their sizes must
        // agree.
        EXPECT_EQ(int32_t(vue->ListeViewChamps().size()), vue->GetNombreChamps()) << c.nom;
    }
}

TEST(ViewImportExportTable, LibellesAvecCategories)
{
    // The category K is attached to CP itself and comes before those taken from its ancestors,
    // outermost first: K, then A for Adresse, then B for Ville, then the field's own name.
    const TVueTable vue = VueImport(ChampsEssai(), {{QStringLiteral("CP"), &SEssaiVueCategorieK}});
    EXPECT_EQ(vue->GetLibelleChampParNom(QStringLiteral("Adresse~Ville~CP"), true), QStringLiteral("K - A - B - Code postal"));
    EXPECT_EQ(vue->GetLibelleChampParNom(QStringLiteral("Adresse~Ville~CP"), false), QStringLiteral("Code postal"));
    EXPECT_EQ(vue->GetCategorieChampParNom(QStringLiteral("Adresse~Ville~CP")),
              (QStringList{QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("B")}));
    // no category: the name alone; unknown path or position: nothing
    EXPECT_EQ(vue->GetLibelleChampParNom(QStringLiteral("Prenom"), true), QStringLiteral("Prénom"));
    EXPECT_EQ(vue->GetLibelleChampParNom(QStringLiteral("Absent"), true), QString());
    EXPECT_EQ(vue->GetNomChampParPosition(-1), QString());
    EXPECT_EQ(vue->GetNomChampParPosition(vue->GetNombreChamps()), QString());
    EXPECT_EQ(vue->GetPositionChampParNom(QStringLiteral("prenom")), -1);   // exact comparison

    // an inner composite that no description names stops the descent
    TListeViewImportExportChamps sansVille = ChampsEssai();
    // Index 4 is Ville in ChampsEssai. CP is still described, so it keeps its row, but its label
    // loses A as well as B although Adresse is still described.
    sansVille.erase(sansVille.begin() + 4);
    const TVueTable vue2 = VueImport(sansVille);
    EXPECT_EQ(vue2->GetLibelleChampParNom(QStringLiteral("Adresse~Ville~CP"), true), QStringLiteral("Code postal"));
}

TEST(ViewImportExportTable, ChoixEtOrdreDExport)
{
    const TVueTable vue = VueImport(ChampsEssai());   // Nom, Prenom, Age, Adresse~Ville~CP
    // Position 2 is chosen before position 0, yet the result is Nom, Age: the choice follows the
    // order of the rows, not that of the calls. The repeated 0 and the outside 9 add nothing.
    vue->SetExportChampParPosition(2);
    vue->SetExportChampParPosition(0);
    vue->SetExportChampParPosition(0);   // already chosen
    vue->SetExportChampParPosition(9);   // outside
    EXPECT_EQ(vue->ChampsAExporter(), (QStringList{QStringLiteral("Nom"), QStringLiteral("Age")}));

    // The rows become Age, Prenom, Nom, CP. The label moves with its row, and the fields already
    // chosen are put in the new order too, so an export would follow the screen.
    vue->Exchange(0, 2);
    EXPECT_EQ(vue->ListeChamps().first(), QStringLiteral("Age"));
    EXPECT_EQ(vue->GetLibelleChampParPosition(0), QStringLiteral("Âge"));
    EXPECT_EQ(vue->ChampsAExporter(), (QStringList{QStringLiteral("Age"), QStringLiteral("Nom")}));
    vue->Exchange(0, 7);   // outside: nothing
    EXPECT_EQ(vue->ListeChamps().first(), QStringLiteral("Age"));

    // Replaces the earlier choice instead of adding to it: all rows but Prenom, in their current
    // order, hence Age ahead of Nom.
    vue->SetChoixTousSauf({QStringLiteral("Prenom")});
    EXPECT_EQ(vue->ChampsAExporter(), (QStringList{QStringLiteral("Age"), QStringLiteral("Nom"), QStringLiteral("Adresse~Ville~CP")}));
    vue->SetChoixTous(false);
    EXPECT_EQ(vue->GetNombreChampsAExporter(), 0);
}

TEST(ViewImportBase, OptionsDImport)
{
    std::unique_ptr<TVueBaseImportEssai, FreeObjectDeleter> base(NewObject<TVueBaseImportEssai>());
    TCorrespondanceImport correspondance(true);
    TProprietes options;
    // Creating the base declares its table but activates none, so there is no key to write under
    // and the call throws.
    EXPECT_THROW(base->EcrireOptions(options, &correspondance), EExceptionImportExport);
    base->SetTableActive(5);   // outside: ignored
    EXPECT_EQ(base->Table(), nullptr);
    EXPECT_EQ(base->GetLibelleTableParPosition(1), QString());
    base->SetTableActive(0);
    ASSERT_NE(base->Table(), nullptr);
    EXPECT_EQ(base->GetNomFichierTableCourante(), QStringLiteral("utilisateurs.txt"));

    // no saved set for the table: the correspondence is emptied
    correspondance.AjouterColonnesSansChamp({QStringLiteral("1"), QStringLiteral("2")});
    correspondance.Associer(QStringLiteral("1"), base->Table()->GetChampParNomRef(QStringLiteral("Nom")));
    // The tree is still empty, so reading must remove the two columns added above; otherwise
    // associations from an earlier file would survive.
    base->LireOptions(options, &correspondance);
    EXPECT_EQ(correspondance.NbChampsSources(), 0);
    EXPECT_FALSE(base->ExisteOptions(options));

    // written, then read back into a fresh table
    correspondance.AjouterColonnesSansChamp({QStringLiteral("1"), QStringLiteral("2")});
    correspondance.Associer(QStringLiteral("2"), base->Table()->GetChampParNomRef(QStringLiteral("Nom")));
    base->ViewTable()->SetNomFichier(QStringLiteral("/tmp/eleves.txt"));
    // A plain text sits where the writer needs a nested set. Writing must replace it, or
    // Users.DernierFichier.Nom could not be stored.
    options.Affecter(QStringLiteral("Users.DernierFichier"), QStringLiteral("ancien"));
    base->EcrireOptions(options, &correspondance);
    EXPECT_EQ(options.Get(QStringLiteral("Users.DernierFichier.Nom"), QString()), QStringLiteral("/tmp/eleves.txt"));
    EXPECT_TRUE(base->ExisteOptions(options));

    // Activating the same position again gives a new view and table. A new correspondence goes
    // with it, since the old one was associated with a field of the previous table.
    base->SetTableActive(0);
    TCorrespondanceImport relue(true);
    base->LireOptions(options, &relue);
    EXPECT_EQ(base->ViewTable()->NomFichier(), QStringLiteral("/tmp/eleves.txt"));
    ASSERT_EQ(relue.NbChampsSources(), 2);
    // Both columns return, including "1", which had no field: its association is null, while "2"
    // finds Nom again by name.
    ASSERT_NE(relue.GetAssocie(QStringLiteral("2")), nullptr);
    EXPECT_EQ(relue.GetAssocie(QStringLiteral("2"))->Nom(), QStringLiteral("Nom"));
    EXPECT_EQ(relue.GetAssocie(QStringLiteral("1")), nullptr);
}

TEST(ViewExportBase, OptionsDExport)
{
    std::unique_ptr<TVueBaseExportEssai, FreeObjectDeleter> base(NewObject<TVueBaseExportEssai>());
    base->SetTableActive(0);
    TViewImportExportTable* vue = base->ViewTable();

    // positions out of range leave the order alone; nothing chosen: all but the excluded ones
    TProprietes horsBornes;
    horsBornes.Affecter(QStringLiteral("Export.Un"), 0);
    // The values are positions, and 9 and -3 lie outside a table of four rows.
    horsBornes.Affecter(QStringLiteral("Export.Deux"), 9);
    horsBornes.Affecter(QStringLiteral("Export.Trois"), -3);
    base->LireOptions(horsBornes);
    EXPECT_EQ(vue->ListeChamps(),
              (QStringList{QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois"), QStringLiteral("Quatre")}));
    EXPECT_TRUE(base->FormatTableVide());
    // Deux is missing because TExportVueEssai excludes it from the automatic selection.
    EXPECT_EQ(vue->ChampsAExporter(), (QStringList{QStringLiteral("Un"), QStringLiteral("Trois"), QStringLiteral("Quatre")}));

    // a saved order and choice come back
    vue->Exchange(0, 3);   // Quatre, Deux, Trois, Un
    vue->SetChoixTous(false);
    // Un is chosen first, but after the exchange it is the last row, so the choice reads back as
    // Deux, Un.
    vue->SetExportChampParNom(QStringLiteral("Un"));
    vue->SetExportChampParNom(QStringLiteral("Deux"));
    vue->SetNomFichier(QStringLiteral("sortie.csv"));
    TProprietes options;
    base->EcrireOptions(options);
    base->SetTableActive(0);
    base->LireOptions(options);
    // Fetched again because activating the table replaced the view this pointer referred to.
    vue = base->ViewTable();
    EXPECT_FALSE(base->FormatTableVide());
    EXPECT_EQ(vue->NomFichier(), QStringLiteral("sortie.csv"));
    EXPECT_EQ(vue->ListeChamps(),
              (QStringList{QStringLiteral("Quatre"), QStringLiteral("Deux"), QStringLiteral("Trois"), QStringLiteral("Un")}));
    EXPECT_EQ(vue->ChampsAExporter(), (QStringList{QStringLiteral("Deux"), QStringLiteral("Un")}));

    // The caller owns the returned object, hence the deleter.
    std::unique_ptr<TCorrespondanceExport, FreeObjectDeleter> correspondance(base->CreerCorrespondanceExport());
    EXPECT_EQ(correspondance->NomRacine(), QStringLiteral("Export"));
}

TEST(ViewExportCible, OptionsDeLaCible)
{
    struct Cas
    {
        const char* nom;
        std::vector<std::pair<const char*, TProprietes::TypeValeurProp>> valeurs;
        TypeCibleExport type;
        QChar separateur;
        bool entete;
        TypeEncodageFichier encodage;
    };
    // Type 4 is tceXML counting from 0, and 59 is the code of ';'. A type of 9 is past the last
    // value, an encoding of -1 is before the first, and a text separator is of the wrong kind: all
    // three fall back to the defaults, like an absent key.
    const Cas cas[] = {
        {"vide", {}, TypeCibleExport::tceTexteAvecSeparateur, u'\t', true, TypeEncodageFichier::TEF_Unicode},
        {"TYPECIBLE 9", {{"TYPECIBLE", 9}}, TypeCibleExport::tceTexteAvecSeparateur, u'\t', true, TypeEncodageFichier::TEF_Unicode},
        {"valeurs", {{"TYPECIBLE", 4}, {"SEPARATEUR", 59}, {"AVECENTETE", false}, {"ENCODAGE", 2}},
         TypeCibleExport::tceXML, u';', false, TypeEncodageFichier::TEF_ANSI},
        {"ENCODAGE -1 et texte", {{"ENCODAGE", -1}, {"SEPARATEUR", "x"}}, TypeCibleExport::tceTexteAvecSeparateur, u'\t', true,
         TypeEncodageFichier::TEF_Unicode},
    };
    for (const Cas& c : cas) {
        TProprietes p;
        for (const auto& [cle, valeur] : c.valeurs) p.Affecter(QString::fromLatin1(cle), valeur);
        std::unique_ptr<TViewExportCible, FreeObjectDeleter> cible(NewObject<TViewExportCible>());
        // A value that no case expects. If reading left absent options untouched, '|' would
        // remain; the expected tab shows that they are reset to the default.
        cible->SetSeparateur(u'|');
        cible->LireOptions(p);
        EXPECT_EQ(cible->FormatExport(), c.type) << c.nom;
        EXPECT_EQ(cible->Separateur(), c.separateur) << c.nom;
        EXPECT_EQ(cible->AvecEntete(), c.entete) << c.nom;
        EXPECT_EQ(cible->Encodage(), c.encodage) << c.nom;
        TProprietes ecrites;
        cible->EcrireOptions(ecrites);
        std::unique_ptr<TViewExportCible, FreeObjectDeleter> relue(NewObject<TViewExportCible>());
        // Read into a new object, so the type and separator compared below come from what was
        // written.
        relue->LireOptions(ecrites);
        EXPECT_EQ(relue->FormatExport(), c.type) << c.nom;
        EXPECT_EQ(relue->Separateur(), c.separateur) << c.nom;
    }

    std::unique_ptr<TViewExportCible, FreeObjectDeleter> cible(NewObject<TViewExportCible>());
    // An empty extension stands for a target without a file: clipboard and simulation must offer
    // no filter at all.
    const std::pair<TypeCibleExport, const char*> extensions[] = {
        {TypeCibleExport::tceTexteLongueurFixe, "txt"}, {TypeCibleExport::tceCSV, "csv"}, {TypeCibleExport::tceDBASE, "dbf"},
        {TypeCibleExport::tceXML, "xml"}, {TypeCibleExport::tceClipboard, ""}, {TypeCibleExport::tceSimulation, ""}};
    for (const auto& [type, extension] : extensions) {
        cible->SetFormatExport(type);
        EXPECT_EQ(cible->GetExtensionCible(), QString::fromLatin1(extension));
        const TypeDefinitionsFiltre f = cible->GetFiltreCible();
        EXPECT_EQ(f.NombreFiltres(), *extension ? 1 : 0);
        // The filter is fetched by index just when one exists. Its extension carries a leading
        // dot, ".csv", where GetExtensionCible gives "csv".
        if (*extension) {
            EXPECT_EQ(f.Get(0).Extension, u'.' + QString::fromLatin1(extension));
        }
    }
}

TEST(ViewImportExport, DescriptionsDeChamps)
{
    const std::vector<TypeViewImportExportPRS> prs = {{QStringLiteral("Nom"), &SEssaiVueNom, 10},
                                                      {QStringLiteral("IDRapproch"), &SEssaiVueNom, 10},
                                                      {QStringLiteral("Sans"), nullptr, 4}};
    // The suffix reaches IDRapproch but leaves Nom alone, though both use the same resource. The
    // row without a resource is kept with an empty display name, which would keep it out of a
    // table view.
    const TListeViewImportExportChamps champs = ConvertirChampsPRS(prs, QStringLiteral("(élèves)"));
    ASSERT_EQ(champs.size(), 3u);
    EXPECT_EQ(champs[0].NomAffichage, QStringLiteral("Nom"));
    EXPECT_EQ(champs[1].NomAffichage, QStringLiteral("Nom (élèves)"));
    EXPECT_EQ(champs[2].NomAffichage, QString());

    // Here the suffix goes on the reference name, without a blank: Numero becomes NumeroFixe. It
    // takes position 1, and IDRapproch moves from 1 to 2.
    const TListeViewImportExportChamps insere =
        InsererChampsPRSApres(champs, QStringLiteral("Nom"), {{QStringLiteral("Numero"), &SEssaiVueNom, 12}}, QStringLiteral("Fixe"));
    ASSERT_EQ(insere.size(), 4u);
    EXPECT_EQ(insere[1].NomRef, QStringLiteral("NumeroFixe"));
    EXPECT_EQ(insere[2].NomRef, QStringLiteral("IDRapproch"));
}
