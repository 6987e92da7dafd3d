/*
 * Checks the report text, the reset between runs and the notices sent to an observer. The first
 * two tests call the counting methods directly on a bare import, without a source. The last one
 * drives a whole LancerImport over text held in memory and compares the observer's journal with
 * the expected sequence. The stub classes supply only the wordings, one field and a refusal rule.
 */
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/ImportAvecRapport.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include <gtest/gtest.h>

namespace {

// Singular and plural are worded differently, so an expected text shows which of the two was
// picked.
VW_RESOURCESTRING(SEssaiUtilisateurCree, "Un utilisateur a été créé");
VW_RESOURCESTRING(SEssaiUtilisateursCrees, "%d utilisateurs ont été créés");
VW_RESOURCESTRING(SEssaiUtilisateurModifie, "Un utilisateur a été modifié");
VW_RESOURCESTRING(SEssaiUtilisateursModifies, "%d utilisateurs ont été modifiés");
VW_RESOURCESTRING(SEssaiFamilleCreee, "Une famille a été créée");
VW_RESOURCESTRING(SEssaiFamillesCreees, "%d familles ont été créées");
VW_RESOURCESTRING(SEssaiGroupeCree, "Un groupe a été créé");
VW_RESOURCESTRING(SEssaiGroupesCrees, "%d groupes ont été créés");

// Has no field of its own, which is enough for tests that feed the counts by hand.
class TImportRapportEssai : public TImportAvecRapport
{
    VW_CLASS(TImportRapportEssai, TImportAvecRapport)
public:
    // No database session is needed, since nothing is transferred.
    TImportRapportEssai() : inherited(nullptr, TypeContexteImportExport()) {}
    void DeclarerChamps() override
    {
        // Famille and Groupe have no modification text, which lets a case cover an absent wording.
        InitialiserTexteRapport({{QStringLiteral("Utilisateur"), SEssaiUtilisateurCree, SEssaiUtilisateursCrees,
                                  SEssaiUtilisateurModifie, SEssaiUtilisateursModifies},
                                 {QStringLiteral("Famille"), SEssaiFamilleCreee, SEssaiFamillesCreees, std::nullopt, std::nullopt},
                                 {QStringLiteral("Groupe"), SEssaiGroupeCree, SEssaiGroupesCrees, std::nullopt, std::nullopt}});
    }
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override {}
};

// Writes each notice as one journal line, so that order and arguments are checked by a single list
// comparison.
class TObservateurEssai : public TAvecInterfaces<TObjetInterfacable, IImportObservateur>
{
    VW_CLASS(TObservateurEssai, TObjetInterfacable)
public:
    TObservateurEssai() : inherited(true) {}
    void DebutImport() override { Journal << QStringLiteral("début"); }
    // The number is substituted first and the values last, so a percent sign in the values is not
    // taken for a place marker.
    void TupleLu(int32_t ANumero, const QString& AValeurs) override { Journal << QStringLiteral("lu %1 %2").arg(ANumero).arg(AValeurs); }
    // The boolean is written as a number: 1 for a valid tuple, 0 for a refused one.
    void TupleTraite(int32_t ANumero, bool AValide) override { Journal << QStringLiteral("traité %1 %2").arg(ANumero).arg(AValide); }
    void FinImport() override { Journal << QStringLiteral("fin"); }
    QStringList Journal;
};

// Refuses the tuples whose first value is "non".
class TImportObserveEssai : public TImportRapportEssai
{
    VW_CLASS(TImportObserveEssai, TImportRapportEssai)
public:
    void DeclarerChamps() override
    {
        // The inherited declaration supplies the report wordings; the field is added to them.
        inherited::DeclarerChamps();
        Premier = new TChampImportString(QStringLiteral("Premier"), false);
        // From here the import owns the field and deletes it; Premier is only a way to reach it.
        AjouterChamp(Premier);
    }
    bool ValiderTuple(int32_t, TCorrespondanceImport*, const TypeHandlerImportExport&) override
    {
        // Runs after the source has filled the fields, so Val is the value of the current tuple.
        return Premier->Val() != QStringLiteral("non");
    }
    TChampImportString* Premier = nullptr;
};

} // namespace

TEST(ImportAvecRapport, TextesDuRapport)
{
    // One pair of counting calls: both are made even for a count of 0, which creates the entity's
    // entry without giving it a line.
    struct Compte { const char* entite; bool principale; int32_t creations; int32_t modifications; };
    struct Cas
    {
        const char* nom;
        std::vector<Compte> comptes;
        int32_t ignorees;
        int32_t erreurs;
        const char* attendu;
    };
    // The cases cover singular and plural, the order of the paragraphs, a second spelling of one
    // entity and missing wordings. The last two expect a bare dash, because a positive count
    // writes its line even when no text is found.
    const Cas cas[] = {
        {"rien", {}, 0, 0, "Aucune nouvelle donnée n'a été importée"},
        {"une ignorée", {}, 1, 0, "Aucune nouvelle donnée n'a été importée\r\n\r\nUne ligne a été ignorée"},
        {"deux ignorées et une en erreur", {}, 2, 1,
         "Aucune nouvelle donnée n'a été importée\r\n\r\n2 lignes ont été ignorées\r\n\r\nUne ligne n'a pas été traitée correctement"},
        {"un utilisateur, trois familles", {{"Utilisateur", true, 1, 0}, {"Famille", false, 3, 0}}, 0, 0,
         "\r\n- Un utilisateur a été créé\r\n\r\nAutre donnée créée ou modifiée\r\n\r\n- 3 familles ont été créées"},
        {"deux entités secondaires", {{"Utilisateur", true, 2, 4}, {"Famille", false, 1, 0}, {"Groupe", false, 2, 0}}, 0, 3,
         "\r\n- 2 utilisateurs ont été créés\r\n- 4 utilisateurs ont été modifiés\r\n\r\nAutres données créées ou modifiées"
         "\r\n\r\n- Une famille a été créée\r\n- 2 groupes ont été créés\r\n\r\n3 lignes n'ont pas été traitées correctement"},
        {"secondaires seules", {{"Famille", false, 2, 0}}, 0, 0, "\r\n\r\n- 2 familles ont été créées"},
        {"autre casse", {{"Utilisateur", true, 1, 0}, {"UTILISATEUR", true, 1, 0}}, 0, 0, "\r\n- 2 utilisateurs ont été créés"},
        {"incrément nul", {{"Utilisateur", true, 0, 0}}, 0, 0, ""},
        {"modification sans texte", {{"Famille", false, 0, 1}}, 0, 0, "\r\n\r\n- "},
        {"entité sans texte", {{"Salle", true, 1, 0}}, 0, 0, "\r\n- "},
    };
    for (const Cas& k : cas) {
        // A new import for each case, so no count or wording carries over.
        std::unique_ptr<TImportRapportEssai, FreeObjectDeleter> import(NewObject<TImportRapportEssai>());
        import->InitialiserImport(nullptr);
        for (const Compte& c : k.comptes) {
            import->AjouterCreationEntite(QString::fromUtf8(c.entite), c.principale, c.creations);
            import->AjouterModificationEntite(QString::fromUtf8(c.entite), c.principale, c.modifications);
        }
        import->SetNbLigneIgnoree(k.ignorees);
        import->SetNbLignesErreurs(k.erreurs);
        // The case name is printed on failure, as the loop would otherwise hide which row broke.
        EXPECT_EQ(import->RecupererRapportFinal(), QString::fromUtf8(k.attendu)) << k.nom;
    }
}

TEST(ImportAvecRapport, UnePasseRemetLesCompteursAZero)
{
    std::unique_ptr<TImportRapportEssai, FreeObjectDeleter> import(NewObject<TImportRapportEssai>());
    import->InitialiserImport(nullptr);
    import->AjouterCreationEntite(QStringLiteral("Utilisateur"), true, 2);
    import->AjouterModificationEntite(QStringLiteral("Utilisateur"), true, 1);
    import->AjouterCreationEntite(QStringLiteral("Famille"), false, 5);
    import->SetNbLigneIgnoree(3);
    import->SetCodeErreur(7);
    // 2 creations and 1 modification of the principal entity make 3; the 5 families are left out.
    EXPECT_EQ(import->NbLigneImportee(), 3) << "principal entities only";
    import->InitialiserImport(nullptr);
    // The second initialisation stands for a new run on the same object.
    EXPECT_EQ(import->NbLigneImportee(), 0);
    EXPECT_EQ(import->NbLigneIgnoree(), 0);
    EXPECT_EQ(import->CodeErreur(), -1);
    EXPECT_EQ(import->RecupererRapportFinal(), QStringLiteral("Aucune nouvelle donnée n'a été importée"));
}

TEST(ImportAvecRapport, LObservateurSuitLaPasse)
{
    std::unique_ptr<TImportObserveEssai, FreeObjectDeleter> import(NewObject<TImportObserveEssai>());
    auto* observateur = NewObject<TObservateurEssai>();
    // Holds a reference of the test's own, so the journal can still be read after the run whatever
    // the import does with its own.
    RefPtr<IImportObservateur> garde(observateur);
    import->SetImportObserveur(observateur);
    TOptionsFormatImportExport options;
    // Three tuples and a blank line, which the source passes over: the journal numbers run 1, 2, 3
    // without a gap. The comma inside the quoted value is there to force quoting when the values
    // are joined again.
    TBytesStream flux(QByteArray("oui;\"a,b\"\n\nnon;x\noui;y\n"));
    TSourceImportTxt source(&flux, u';', 0, &options, TEncoding::UTF8());
    std::unique_ptr<TCorrespondanceImport> c;
    source.InitialiserCorrespondance(c);
    // Column "1" is the first value of each line, the one ValiderTuple looks at.
    c->Associer(QStringLiteral("1"), import->Premier);
    // The middle tuple is refused, so 2 of the 3 are valid.
    EXPECT_EQ(import->LancerImport(&source, c.get(), {}), 2);
    // The source splits on semicolons but the observer gets commas, so a,b comes back quoted while
    // the other values stay bare. Each tuple is announced before it is judged, the refused one
    // included.
    EXPECT_EQ(observateur->Journal, QStringList({"début", "lu 1 oui,\"a,b\"", "traité 1 1", "lu 2 non,x", "traité 2 0",
                                                 "lu 3 oui,y", "traité 3 1", "fin"}));
}
