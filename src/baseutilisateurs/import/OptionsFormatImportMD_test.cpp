/*
 * Checks that the import options survive the trip through a properties node, first alone, then
 * inside a simulation view. The first test runs a table of nodes: each is read into new options,
 * compared field by field with the expected set, written out and read again. The second gives the
 * options to a view, writes the view's general node and reads it into another view, which shows
 * that the view passes the node on to its options.
 */
#include "baseutilisateurs/import/OptionsFormatImportMD.h"
#include "baseutilisateurs/import/ViewImportSimulation.h"
#include <gtest/gtest.h>

namespace {

using V = TProprietes::TypeValeurProp;

// The member values are the expected defaults, so a case states just the fields that its node
// changes.
struct TAttenduMD
{
    TypeFormatImportExport format = TypeFormatImportExport::ieFormatString;
    TypeFormatDuree duree = TypeFormatDuree::FD_EnHeureStandard;
    TypeFormatExportListe liste = TypeFormatExportListe::tfelValeurUnique;
    QChar separateur = u',';
    TypeModeCreationImport mode = TypeModeCreationImport::mciAjout;
    bool fermer = false, detruire = false, doublon = true, premiere = false, garder = true;
};

// EXPECT rather than ASSERT lets one run report every field that differs; ACas names the table row
// in the message.
void Comparer(const TOptionsFormatImportMD& AOptions, const TAttenduMD& AAttendu, const char* ACas)
{
    EXPECT_EQ(AOptions.TypeFormat(), AAttendu.format) << ACas;
    EXPECT_EQ(AOptions.FormatDuree(), AAttendu.duree) << ACas;
    EXPECT_EQ(AOptions.OptionListe(), AAttendu.liste) << ACas;
    EXPECT_EQ(AOptions.SeparateurListe(), AAttendu.separateur) << ACas;
    EXPECT_EQ(AOptions.ModeCreationImport(), AAttendu.mode) << ACas;
    EXPECT_EQ(AOptions.FermerApresAction(), AAttendu.fermer) << ACas;
    EXPECT_EQ(AOptions.DetruireAffectationEtudiant(), AAttendu.detruire) << ACas;
    EXPECT_EQ(AOptions.AccepteDoublon(), AAttendu.doublon) << ACas;
    EXPECT_EQ(AOptions.PremiereLigneSpeciale(), AAttendu.premiere) << ACas;
    EXPECT_EQ(AOptions.GarderTDOptionSiPromoInchangee(), AAttendu.garder) << ACas;
}

} // namespace

TEST(OptionsFormatImportMD, LectureDuNoeud)
{
    struct Cas
    {
        const char* nom;
        std::vector<std::pair<const char*, V>> valeurs;
        TAttenduMD attendu;
    };
    // Each field of this set differs from its default, so a key that was not read or not written
    // would show up.
    TAttenduMD complet;
    complet.format = TypeFormatImportExport::ieFormatXML;
    complet.duree = TypeFormatDuree::FD_EnSequence;
    complet.liste = TypeFormatExportListe::tfelEnListe;
    complet.separateur = u'|';
    complet.mode = TypeModeCreationImport::mciRemplacementTotal;
    complet.fermer = complet.detruire = complet.premiere = true;
    complet.doublon = complet.garder = false;
    TAttenduMD decimal;
    decimal.duree = TypeFormatDuree::FD_EnCentiemeHeure;
    TAttenduMD pointVirgule;
    pointVirgule.separateur = u';';
    // The out-of-range case holds values just past an end, such as 3 for a creation mode that
    // stops at 2, or -1. The wrong-kind case puts a string where an integer is expected and an
    // integer where a Boolean is expected; both must give the default.
    const Cas cas[] = {
        {"vide", {}, TAttenduMD()},
        {"DUREEENDECIMAL l'emporte", {{"DUREEENDECIMAL", true}, {"FORMATDUREE", 2}}, decimal},
        {"DUREEENDECIMAL faux", {{"DUREEENDECIMAL", false}, {"FORMATDUREE", 4}}, TAttenduMD()},
        {"hors bornes", {{"FORMATCIBLE", 7}, {"FORMATDUREE", 99}, {"MODEDEPLOIEMENTLISTE", -1}, {"MODECREATIONIMPORT", 3}},
         TAttenduMD()},
        {"SEPARATEURLISTE 59", {{"SEPARATEURLISTE", 59}}, pointVirgule},
        {"mauvais genres", {{"FORMATCIBLE", "2"}, {"ACCEPTEDOUBLON", 0}, {"SEPARATEURLISTE", 0}}, TAttenduMD()},
        {"tout",
         {{"FORMATCIBLE", 2}, {"FORMATDUREE", 4}, {"MODEDEPLOIEMENTLISTE", 3}, {"SEPARATEURLISTE", int32_t('|')},
          {"MODECREATIONIMPORT", 2}, {"FERMERAPRESACTION", true}, {"DETRUIREAFFECTATIONETUDIANT", true},
          {"ACCEPTEDOUBLON", false}, {"PREMIERELIGNESPECIALE", true}, {"GARDERTDOPTIONSIPROMOINCHANGEE", false}},
         complet},
    };
    for (const Cas& c : cas) {
        TProprietes noeud;
        for (const auto& [cle, valeur] : c.valeurs) noeud.Affecter(QString::fromLatin1(cle), valeur);
        TOptionsFormatImportMD options;
        // Compared before any reading too, since the defaults are stated both at construction and
        // in LireOptions.
        Comparer(options, TAttenduMD(), "à la création");
        options.LireOptions(noeud);
        Comparer(options, c.attendu, c.nom);
        // written and read back: the same
        TProprietes ecrit = noeud;
        // Written over a copy of the source node, so an old DUREEENDECIMAL is still there and
        // takes part in the second reading.
        options.EcrireOptions(ecrit);
        TOptionsFormatImportMD relues;
        relues.LireOptions(ecrit);
        Comparer(relues, c.attendu, c.nom);
    }

    // after writing, the old Boolean stays beside the duration format it gave
    TProprietes noeud;
    noeud.Affecter(QStringLiteral("DUREEENDECIMAL"), true);
    noeud.Affecter(QStringLiteral("FORMATDUREE"), 2);
    TOptionsFormatImportMD options;
    options.LireOptions(noeud);
    options.EcrireOptions(noeud);
    // The 2 first stored has been replaced by 0, the number of FD_EnCentiemeHeure, which the true
    // Boolean had selected.
    EXPECT_EQ(noeud.Get(QStringLiteral("FORMATDUREE"), -1), 0);
    EXPECT_TRUE(noeud.Get(QStringLiteral("DUREEENDECIMAL"), false));
    // EcrireOptions sets ten keys. FORMATDUREE was there already and is overwritten, so
    // DUREEENDECIMAL is the one key added to the ten.
    EXPECT_EQ(noeud.NbProprietes(), 11);
}

TEST(OptionsFormatImportMD, DansLeNoeudGeneralDeLaSimulation)
{
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> vue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiTexteAvecSeparateur));
    vue->SetOptionsFormat(std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter>(NewObject<TOptionsFormatImportMD>()));
    // The view now holds the options; md is a borrowed pointer, to be used while the view keeps
    // that object.
    auto* md = static_cast<TOptionsFormatImportMD*>(vue->OptionsFormat());
    md->SetModeCreationImport(TypeModeCreationImport::mciRemplacementPartiel);
    md->SetSeparateurListe(u';');
    TProprietes general;
    vue->EcrireOptions(general);
    EXPECT_EQ(general.Get(QStringLiteral("MODECREATIONIMPORT"), -1), 1);
    EXPECT_EQ(general.Get(QStringLiteral("SEPARATEUR"), -1), int32_t(u';'));   // a new view's

    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> relue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiTexteAvecSeparateur));
    relue->SetOptionsFormat(std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter>(NewObject<TOptionsFormatImportMD>()));
    relue->LireOptions(general);
    // lu is checked again after a second LireOptions, so the view must refill the same options
    // object and not replace it.
    auto* lu = static_cast<TOptionsFormatImportMD*>(relue->OptionsFormat());
    EXPECT_EQ(lu->ModeCreationImport(), TypeModeCreationImport::mciRemplacementPartiel);
    EXPECT_EQ(lu->SeparateurListe(), QChar(u';'));
    // an empty node: every default
    relue->LireOptions(TProprietes());
    EXPECT_EQ(lu->ModeCreationImport(), TypeModeCreationImport::mciAjout);
    // With no SEPARATEUR key the field separator reads as a tab, although a new view starts with a
    // semicolon.
    EXPECT_EQ(relue->ViewSourceTxt()->SeparateurChamps(), QChar(u'\t'));
}
