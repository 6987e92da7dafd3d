/*
 * Exercises option sets from end to end: numbered access and editing, saving and reading back,
 * refusal of bad files, test options under the release switch, secrets, exchange as XML and
 * start-up loading. The fixture points option files and user settings at a temporary folder, and
 * restores the process-wide records afterwards because several sets bind directly to them. Most
 * tests follow the same path: set variables, call Initialiser to copy them into the trees, save or
 * export, then read into another set and compare its variables. Refusals are checked through the
 * text MessageDe returns, which starts with the exception's class name.
 */
#include "serialisation/optionsets/FamillesOptions.h"
#include "core/ObjetInterfacable.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "core/system/Registre.h"
#include "platform/ApplicationInitHook.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/MessageException.h"
#include <cstring>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;

// A set of one Boolean option, as small as the editor's first case.
class TJeuTrace : public TOptionsWrapper
{
    VW_CLASS(TJeuTrace, TOptionsWrapper)
public:
    // The name decides the file: this set is saved as "Jeu Trace.xml".
    TJeuTrace() { FNomOptions = QStringLiteral("Jeu Trace"); }
    void BindOptions(TypeModeLiaison AMode) override
    {
        const bool defaut = false;
        Bind(QStringLiteral("trace.actif"), Actif, defaut, QStringLiteral("activation des traces"), AMode);
    }
    // Starts opposite to the bound default, so a value and its default can be told apart straight
    // after Initialiser.
    bool Actif = true;
};

// The value-entry service of the options editor, answering what the test asks.
class TSaisieTest : public TAvecInterfaces<TObjetInterfacable, IOptionSaisiesDiverses>
{
    VW_CLASS(TSaisieTest, TObjetInterfacable)
public:
    TSaisieTest() : inherited(true) {}
    // Notes what the editor passed, then plays the user's decision. On a refusal AValeur is left
    // as it came.
    bool SaisirValeurOption(TypeValeurProp& AValeur, const QString& ACaption, QWidget*, const TypeListe<QString>& ANoms,
                            int32_t AOrdinalMin) override
    {
        Titres.append(ACaption);
        Noms = ANoms;
        OrdinalMin = AOrdinalMin;
        if (Valider) AValeur = Reponse;
        return Valider;
    }
    QStringList Titres;
    TypeListe<QString> Noms;
    int32_t OrdinalMin = -1;
    // The simulated user's choice: true accepts Reponse, false cancels.
    bool Valider = true;
    // Must hold the same tag as the option being edited, as the interface requires.
    TypeValeurProp Reponse;
};

// Option files in a temporary folder, the user's settings too, and the process-wide records
// and the release switch given back after each test.
class OptionsWrapper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The redirections come before the loader call below: draining the list loads whatever is
        // still declared, and it must find the empty temporary folder and settings rather than the
        // user's own.
        TOptionsWrapper::DefinirRepertoireOptions(FDossier.path());
        DefinirCheminsRegistre(FDossier.filePath("u/registre.kv"), FDossier.filePath("m/registre.kv"));
        TOptionsWrapper::ChargerOptionsDeclarees();   // nothing left declared by another test
    }
    // The copies being put back were taken when the fixture was constructed, before SetUp, so they
    // hold the records as they stood before the drain.
    void TearDown() override
    {
        GOptionsLibrairies = FLibrairies;
        GOptionsCommunProduits = FCommunProduits;
        GOptionsDebug = FDebug;
        GOptionsAdminServeur = FAdminServeur;
        GOptionsCommunProduitsFichiersInternet = FFichiersInternet;
        DetailOptions::RetablirOptionsDeTestLisibles();
        DefinirCheminsRegistre({}, {});
        TOptionsWrapper::DefinirRepertoireOptions({});
    }
    QString Fichier(const QString& ANom) const { return FDossier.filePath(ANom + ".xml"); }
    // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
    void Ecrire(const QString& ANom, const QByteArray& AContenu)
    {
        QFile f(Fichier(ANom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AContenu);
    }
    QStringList Fichiers() const { return QDir(FDossier.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir FDossier;
    // Held by value, since the tests write into the globals and the sets bound to them do too.
    const TypeOptionsLibrairies FLibrairies = GOptionsLibrairies;
    const TypeOptionsCommunProduits FCommunProduits = GOptionsCommunProduits;
    const TypeOptionsDebug FDebug = GOptionsDebug;
    const TypeOptionsAdminServeur FAdminServeur = GOptionsAdminServeur;
    const TypeOptionsCommunProduitsFichiersInternet FFichiersInternet = GOptionsCommunProduitsFichiersInternet;
};

// Lets googletest print readable text when a comparison fails.
std::string S(const QString& ATexte)
{
    return ATexte.toStdString();
}

} // namespace

TEST_F(OptionsWrapper, OptionsNumerotees)
{
    TJeuTrace jeu;
    // Copies Actif (true) and its default (false) into the trees; the numbered calls below work on
    // the trees, not on the variable.
    jeu.Initialiser();
    ASSERT_EQ(jeu.NombreOptions(), 1);
    EXPECT_EQ(S(jeu.GetStrIdentifiant(0)), "trace.actif");
    EXPECT_EQ(S(jeu.GetStrType(0)), "Boolean");
    EXPECT_EQ(S(jeu.GetStrValeur(0)), "TRUE");
    EXPECT_EQ(S(jeu.GetStrDescription(0)), "activation des traces");
    EXPECT_FALSE(jeu.GetEstValeurParDefaut(0));
    EXPECT_TRUE(jeu.AffecterValeurParDefautAOptionNumero(0));
    EXPECT_EQ(S(jeu.GetStrValeur(0)), "FALSE");
    EXPECT_TRUE(jeu.GetEstValeurParDefaut(0));
    // Resetting the option changed the tree alone; Valider carries the false into Actif.
    jeu.Valider();
    EXPECT_FALSE(jeu.Actif);

    // A Boolean toggles without the entry service; other values go through it.
    RefPtr<TSaisieTest> saisie(NewObject<TSaisieTest>());
    jeu.FOptionSaisiesDiverses = saisie;
    // The reset left FALSE in the tree, so the toggle gives TRUE; the empty title list then proves
    // that the service was not asked.
    EXPECT_TRUE(jeu.EditerOptionNumero(0, nullptr));
    EXPECT_EQ(S(jeu.GetStrValeur(0)), "TRUE");
    EXPECT_TRUE(saisie->Titres.isEmpty());

    TOptionsWrapperTest test;
    test.FOptionSaisiesDiverses = saisie;
    test.FValeurs.TonSetOfType = {TypeEnumOptionsTest::Un, TypeEnumOptionsTest::Trois};
    // Bits 0, 1, 2 and 8 are set, which the display shows as "[0..2,8]": consecutive members are
    // joined into a range.
    test.FValeurs.TonSetOfNonType = 0x0107;
    // Day 45000 is 15/03/2023 and the half day is noon.
    test.FValeurs.UneDate = 45000.5;
    test.Initialiser();
    struct Cas { const char* chemin; const char* type; const char* valeur; };
    // Listed in the tree's order, so the position here is the option number: MonEnum is 2 and
    // UnCardinal is 3, as the edits below assume. The double is shown with 15 significant digits
    // and a decimal comma.
    const std::vector<Cas> cas = {
        {"MesOptions.MaChaine", "STRING", "Yep"},           {"MesOptions.MesSemaines", "Set", "[]"},
        {"MesOptions.MonEnum", "TypeEnumOptionsTest", "Deux"}, {"MesOptions.UnCardinal", "Cardinal", "1500"},
        {"MesOptions.UnDouble", "Double", "3,14159265358979"}, {"MesOptions.UnInt64", "Int64", "99999999999"},
        {"NotreBool", "Boolean", "FALSE"},                  {"NotreInt", "Integer", "3"},
        {"TesOptions.TonSetOfNonType", "Set", "[0..2,8]"},
        {"TesOptions.TonSetOfType", "set of TypeEnumOptionsTest", "[Un, Trois]"},
        {"TesOptions.UneDate", "TDateTime", "15/03/2023 12:00"},
    };
    ASSERT_EQ(test.NombreOptions(), int32_t(cas.size()));
    for (int32_t i = 0; i < test.NombreOptions(); ++i) {
        EXPECT_EQ(S(test.GetStrIdentifiant(i)), cas[size_t(i)].chemin);
        EXPECT_EQ(S(test.GetStrType(i)), cas[size_t(i)].type) << cas[size_t(i)].chemin;
        EXPECT_EQ(S(test.GetStrValeur(i)), cas[size_t(i)].valeur) << cas[size_t(i)].chemin;
    }
    // An enumeration holding a value past its names shows the number.
    test.FValeurOptions.Affecter("MesOptions.MonEnum", 5);
    // The type has three names, ordinals 0 to 2, so 5 has none to show. The value was put straight
    // into the tree, and no later Valider checks its range.
    EXPECT_EQ(S(test.GetStrValeur(2)), "5");

    // An unsigned 32-bit answer, because UnCardinal is bound as uint32_t.
    saisie->Reponse = TypeValeurProp(uint32_t(7));
    EXPECT_TRUE(test.EditerOptionNumero(3, nullptr));
    EXPECT_EQ(S(saisie->Titres.last()), "Modification de MesOptions.UnCardinal (Cardinal)");
    EXPECT_EQ(S(test.GetStrValeur(3)), "7");
    saisie->Valider = false;
    // The result is true even though the user cancelled, so it does not tell whether the value
    // changed; the display still being "5" does.
    EXPECT_TRUE(test.EditerOptionNumero(2, nullptr));
    EXPECT_EQ(S(saisie->Titres.last()), "Modification de MesOptions.MonEnum (TypeEnumOptionsTest)");
    // The service receives the names together with the lowest ordinal, which it needs to match a
    // name to a value: here Un is 0 and Trois is 2.
    EXPECT_EQ(saisie->Noms.Count(), 3);
    EXPECT_EQ(saisie->OrdinalMin, 0);
    EXPECT_EQ(S(test.GetStrValeur(2)), "5");

    // Paths the set does not bind.
    test.FValeurOptions.Ajouter("Inconnue", 1);
    // The new leaf comes before "MesOptions", which moves the other options up by one: UnCardinal
    // goes from 3 to 4, the number used at the end of this test.
    const int32_t inconnue = 0;   // "Inconnue" sorts first
    EXPECT_EQ(S(test.GetStrIdentifiant(inconnue)), "Inconnue");
    // The path is in the value tree but no binding recorded any information for it, hence the
    // index -1. The next check fails differently, because it looks for a default under that path.
    EXPECT_EQ(MessageDe([&] { test.GetStrDescription(inconnue); }), "EListError: Index de liste hors limites (-1)");
    EXPECT_EQ(MessageDe([&] { test.GetEstValeurParDefaut(inconnue); }),
              "EExceptionProprieteInexistante: Propriété non trouvée : Inconnue");
    QString chemin;
    TypeValeurProp valeur;
    // A number past the end is not an error here: the path comes back empty.
    test.LireOptionNumero(99, chemin, valeur);
    EXPECT_TRUE(chemin.isEmpty());
    // A missing service matters only for values that need one; a Boolean would still toggle.
    test.FOptionSaisiesDiverses = nullptr;
    EXPECT_EQ(MessageDe([&] { test.EditerOptionNumero(4, nullptr); }),
              "Exception: Erreur interne : aucun service de saisie pour modifier l'option MesOptions.UnCardinal");
}

TEST_F(OptionsWrapper, FichierSauveEtRelu)
{
    TOptionsWrapperTest ecrit;
    // A reference to the set's own variables: the assignments below change what Initialiser will
    // copy.
    TOptionsWrapperTest::TValeurs& v = ecrit.FValeurs;
    v.NotreBool = true;
    v.NotreInt = -42;
    // Outer spaces, a CR LF pair, markup characters, quotes and an accent: what XML escaping or
    // whitespace handling could alter.
    v.MaChaine = QStringLiteral("  deux lignes\r\n& <balises> \"é\" ");
    v.MonEnum = TypeEnumOptionsTest::Trois;
    // The first and last bits of a 64-bit set, so a storage cut to 32 bits would lose one.
    v.MesSemaines = 0x8000000000000001ull;
    // The largest uint32_t, which would turn into -1 if it passed through a signed 32-bit integer.
    v.UnCardinal = 4294967295u;
    v.UnInt64 = INT64_MIN;
    // Gives 0.30000000000000004, which 15 digits would bring back as 0.3: the file needs more
    // digits than the display.
    v.UnDouble = 0.1 + 0.2;
    v.TonSetOfType = {TypeEnumOptionsTest::Deux};
    v.TonSetOfNonType = 0xFFFFFFFFu;
    v.UneDate = 45123.987654321;
    ecrit.Initialiser();
    ecrit.ToFile();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a lambda that returns a value.
    const QByteArray octets = [&] {
        QFile f(ecrit.FichierSauvegarde());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    // Pins the exact layout: UTF-8 byte order mark, CR LF line ends, one tab per level. A true
    // Boolean is written as -1.
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Options>\r\n\t<Proprietes nom=\"MesOptions\">"));
    EXPECT_TRUE(octets.contains("\r\n\t<Boolean nom=\"NotreBool\" val=\"-1\"/>\r\n"));

    TOptionsWrapperTest relu;
    // No Initialiser is needed before reading, and these variables start with other values, so the
    // equalities below can only come from the file.
    EXPECT_TRUE(relu.FromFile());
    const TOptionsWrapperTest::TValeurs& r = relu.FValeurs;
    EXPECT_EQ(r.NotreBool, v.NotreBool);
    EXPECT_EQ(r.NotreInt, v.NotreInt);
    EXPECT_EQ(S(r.MaChaine), S(v.MaChaine));
    EXPECT_EQ(r.MonEnum, v.MonEnum);
    EXPECT_EQ(r.MesSemaines, v.MesSemaines);
    EXPECT_EQ(r.UnCardinal, v.UnCardinal);
    EXPECT_EQ(r.UnInt64, v.UnInt64);
    // Exact equality, not a tolerance: no bit of the double may be lost.
    EXPECT_EQ(r.UnDouble, v.UnDouble);
    EXPECT_TRUE(r.TonSetOfType == v.TonSetOfType);
    EXPECT_EQ(r.TonSetOfNonType, v.TonSetOfNonType);
    EXPECT_EQ(r.UneDate, v.UneDate);

    // Saved again unchanged, the file keeps its bytes.
    relu.Initialiser();
    // Depends on the Initialiser just before, which refreshes the trees from the variables that
    // were read.
    relu.ToFile();
    QFile f(relu.FichierSauvegarde());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), octets);

    relu.DeleteFile();
    EXPECT_FALSE(QFileInfo::exists(relu.FichierSauvegarde()));
    // Deleting again with no file left must raise nothing, and FromFile then answers false instead
    // of raising.
    relu.DeleteFile();
    EXPECT_FALSE(relu.FromFile());
}

TEST_F(OptionsWrapper, FichiersRefusesMisDeCote)
{
    struct Cas { const char* contenu; const char* raison; };
    // Apart from the last, each content starts with a valid NotreBool set to true, so values
    // applied before the error was met would show up in the variable. In the type mismatch
    // message, 4 is the tag of a string and 0 that of an integer.
    const std::vector<Cas> cas = {
        {"<Options><Boolean nom='NotreBool' val='-1'/><Integer nom='NotreInt'", "Document XML incorrect (ligne 1"},
        {"<Options><Boolean nom='NotreBool' val='-1'/><Entier nom='NotreInt' val='1'/></Options>", "Tag de type inconnu : Entier"},
        {"<Options><Boolean nom='NotreBool' val='-1'/><Integer nom='NotreInt' val='x'/></Options>",
         "'x' n'est pas une valeur entière correcte"},
        // A value of another type than its option's: nothing is applied, not even the Boolean.
        {"<Options><Boolean nom='NotreBool' val='-1'/><Proprietes nom='MesOptions'><Integer nom='MaChaine' val='1'/>"
         "</Proprietes></Options>",
         "Type mismatch : 4 attendu 0 trouvé"},
        {"<Options><Boolean nom='NotreBool' val='-1'/><Integer nom='MesOptions' val='1'/></Options>",
         "Path invalide : sous-propriété de type 0 et non 6 (tvProprietes)"},
        {"<!DOCTYPE Options [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><Options><String nom='NotreInt'>&e;</String></Options>",
         "Document XML refusé"},
    };
    for (const Cas& c : cas) {
        // The same name on each pass: the refusal before it moved the file away, so this creates a
        // new one.
        Ecrire("OptionsTest", c.contenu);
        TOptionsWrapperTest jeu;
        const std::string message = MessageDe([&] { jeu.FromFile(); });
        EXPECT_NE(message.find(c.raison), std::string::npos) << message;
        // Position 0 means that the message begins with this text.
        EXPECT_EQ(message.find("EExceptionFichierOptions: Le fichier d'options \"" + S(Fichier("OptionsTest")) +
                               "\" n'a pas été pris en compte : "),
                  0u) << message;
        // The closing quote is left out because the suffix changes from one refusal to the next.
        EXPECT_NE(message.find("Il a été mis de côté sous \"" + S(Fichier("OptionsTest")) + ".illisible"), std::string::npos);
        // false and 3 are the values the set was built with.
        EXPECT_FALSE(jeu.FValeurs.NotreBool) << c.contenu;
        EXPECT_EQ(jeu.FValeurs.NotreInt, 3) << c.contenu;
        EXPECT_FALSE(QFileInfo::exists(Fichier("OptionsTest")));
    }
    // Each file was kept, none overwritten.
    EXPECT_EQ(Fichiers().size(), int(cas.size()));
    EXPECT_TRUE(Fichiers().contains("OptionsTest.xml.illisible"));
    // The first refused file gets the bare suffix and the sixth gets ".6": a name already taken is
    // numbered, not replaced.
    EXPECT_TRUE(Fichiers().contains("OptionsTest.xml.illisible.6"));
}

TEST_F(OptionsWrapper, EnumerationsHorsBornes)
{
    // Ordinals go from 0 to 2. 3 is the first value past the end, -1 would become 255 in one byte,
    // and 256 would become 0, the valid Un, if it were cut to a byte before the range check.
    for (const char* valeur : {"3", "-1", "255", "256"}) {
        Ecrire("OptionsTest", QByteArray("<Options><Proprietes nom='MesOptions'><Integer nom='MonEnum' val='") + valeur +
                                  "'/></Proprietes></Options>");
        TOptionsWrapperTest jeu;
        // Starts away from the default, so finding Deux shows that the default was written and not
        // that the variable was left alone.
        jeu.FValeurs.MonEnum = TypeEnumOptionsTest::Un;
        // Unlike a value of the wrong type, an ordinal out of range does not refuse the file: the
        // read succeeds and that option takes its default.
        EXPECT_TRUE(jeu.FromFile());
        EXPECT_EQ(jeu.FValeurs.MonEnum, TypeEnumOptionsTest::Deux) << valeur;   // the default
    }
    Ecrire("OptionsTest", "<Options><Proprietes nom='MesOptions'><Integer nom='MonEnum' val='2'/></Proprietes></Options>");
    TOptionsWrapperTest jeu;
    EXPECT_TRUE(jeu.FromFile());
    // The highest valid ordinal is accepted, which fixes the upper bound as inclusive.
    EXPECT_EQ(jeu.FValeurs.MonEnum, TypeEnumOptionsTest::Trois);

    // The same check on the library options' enumerations.
    TOptionsWrapperLibrairiesAS distant;
    const TDocumentDOM d = TDocumentDOM::Charger("<Options><Proprietes nom='xi'><Integer nom='decalagenumeros' val='2'/>"
                                                 "</Proprietes><Proprietes nom='assertions'>"
                                                 "<Integer nom='OptionAssertAutreThread' val='200'/></Proprietes></Options>");
    distant.FromXMLNode(d.DocumentElement());
    EXPECT_EQ(distant.FOptionsLibrairies.xi.decalagenumeros, TypeOptionDecalage::cDecalageFixe);
    EXPECT_EQ(distant.FOptionsLibrairies.assertions.OptionAssertAutreThread, TypeOptionAssert::cAssertStd);
}

TEST_F(OptionsWrapper, OptionsDeTestEnVersionRelease)
{
    // Each of the two files mixes test options with an ordinary one, debug here and
    // TraceDetailleeApi below, to show that the switch blocks the former without losing the rest
    // of the file.
    Ecrire("Options Librairies", "<Options><Boolean nom='TolererInenxistenceJetonLogin' val='-1'/>"
                                 "<Boolean nom='debug' val='-1'/></Options>");
    Ecrire("Options CommunProduits",
           "<Options><Proprietes nom='demandeexportsts'><Boolean nom='urltestactive' val='-1'/>"
           "<String nom='urltest'>https://ailleurs.example/</String></Proprietes>"
           "<Proprietes nom='Cloud'><Integer nom='SimulerAccident' val='1'/>"
           "<Boolean nom='TraceDetailleeApi' val='-1'/></Proprietes></Options>");
    for (const bool release : {true, false}) {
        // These sets bind the globals, so what one pass loaded would otherwise still be there in
        // the next.
        GOptionsLibrairies = OptionsLibrairiesParDefaut;
        GOptionsCommunProduits = OptionsCommunProduitsParDefaut;
        // Has to precede the reads, since the switch is consulted while values are being taken.
        DetailOptions::ForcerOptionsDeTestLisibles(!release);
        EXPECT_TRUE(TOptionsWrapperLibrairies().FromFile());
        EXPECT_TRUE(TOptionsWrapperCommunProduits().FromFile());
        EXPECT_TRUE(GOptionsLibrairies.debug);
        EXPECT_TRUE(GOptionsCommunProduits.Cloud.TraceDetailleeApi);
        // In release the variable keeps the value it had, here the default just assigned, false.
        EXPECT_EQ(GOptionsLibrairies.TolererInenxistenceJetonLogin, !release);
        EXPECT_EQ(GOptionsCommunProduits.demandeexportsts.urltestactive, !release);
        EXPECT_EQ(S(GOptionsCommunProduits.demandeexportsts.urltest),
                  release ? S(OptionsCommunProduitsParDefaut.demandeexportsts.urltest) : "https://ailleurs.example/");
        EXPECT_EQ(GOptionsCommunProduits.Cloud.SimulerAccident,
                  release ? TypeAccidentCloud::cAccidentCloudAucun : TypeAccidentCloud::cAccidentCloudExceptionEchange);
    }
    // A release build ignores a test option even when its value has the wrong type.
    Ecrire("Options Librairies", "<Options><String nom='TolererInenxistenceJetonLogin'>oui</String></Options>");
    DetailOptions::ForcerOptionsDeTestLisibles(false);
    // The file is accepted and stays in place, which is why the next read, with the switch
    // reversed, finds the same content and refuses it.
    EXPECT_TRUE(TOptionsWrapperLibrairies().FromFile());
    DetailOptions::ForcerOptionsDeTestLisibles(true);
    // 26 is the length of "EExceptionFichierOptions: ".
    EXPECT_EQ(MessageDe([] { TOptionsWrapperLibrairies().FromFile(); }).substr(0, 26), "EExceptionFichierOptions: ");
}

TEST_F(OptionsWrapper, ClesSecretesDansLesReglages)
{
    // Set before Initialiser, so the value would reach the tree and the file if the option were
    // bound.
    GOptionsCommunProduits.AideContextuelleDyn.ApiKey = QStringLiteral("cle-en-memoire");
    TOptionsWrapperCommunProduits jeu;
    jeu.Initialiser();
    EXPECT_FALSE(jeu.FValeurOptions.ProprieteExiste("AideContextuelleDyn.ApiKey"));
    EXPECT_FALSE(jeu.FValeurOptions.ProprieteExiste("VisioBigBlueButton.Cle"));
    jeu.ToFile();
    QFile f(jeu.FichierSauvegarde());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray fichier = f.readAll();
    EXPECT_FALSE(fichier.contains("cle-en-memoire"));
    // The name must be absent as well as the value: an unbound option leaves no element at all.
    EXPECT_FALSE(fichier.contains("ApiKey"));

    // A file that names a key is not where keys come from.
    Ecrire("Options CommunProduits", "<Options><Proprietes nom='AideContextuelleDyn'>"
                                     "<String nom='ApiKey'>cle-du-fichier</String></Proprietes></Options>");
    ObjRegistre::TRegistre registre;
    // Written with the helper the loader uses for its key, and with the option's dotted path as
    // the value's name.
    registre.EcrireUserClef(DetailOptions::CleReglagesSecrets("Options CommunProduits"), "VisioBigBlueButton.Cle",
                            "cle-des-reglages");
    ASSERT_FALSE(registre.fWasError);
    // Reads the secrets, then the file. The file's ApiKey matches no bound option, so it is not
    // applied.
    TOptionsWrapperCommunProduits().ChargerAuDemarrage();
    EXPECT_EQ(S(GOptionsCommunProduits.VisioBigBlueButton.Cle), "cle-des-reglages");
    // Neither the value in memory nor the one in the file remains: the settings have no such
    // entry, and a missing entry empties the field.
    EXPECT_EQ(S(GOptionsCommunProduits.AideContextuelleDyn.ApiKey), "");   // no default value
}

TEST_F(OptionsWrapper, EchangeAvecUnServeur)
{
    // Values chosen for the test, so the other side can show them only if they crossed in the
    // document.
    GOptionsDebug.TimeoutResoluteurIntegre = 7;
    GOptionsDebug.repartiteur_salles.MaxDeposeOptimiseur = QStringLiteral("9,9");
    TOptionsWrapperDebug local;
    local.Initialiser();
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("Serveur");
    // An XML element name cannot contain spaces. QString::remove edits in place, so
    // local.FNomOptions itself loses them, and with them the file name it would give.
    TNoeudDOM jeu = TXMLUtils::AjouterNoeudFils(d.DocumentElement(), local.FNomOptions.remove(' '));
    local.ToXmlNode(jeu);

    TOptionsWrapperDebugAS distant;   // starts zeroed
    EXPECT_EQ(distant.FOptions.TimeoutResoluteurIntegre, 0);
    // The document goes through text and is parsed again, as in a real exchange; SelectNode("*")
    // then takes the set's element under the root.
    distant.FromXMLNode(TDocumentDOM::Charger(TXMLUtils::DocumentEnChaine(d, true).toUtf8()).DocumentElement().SelectNode("*"));
    EXPECT_EQ(distant.FOptions.TimeoutResoluteurIntegre, 7);
    EXPECT_EQ(S(distant.FOptions.repartiteur_salles.MaxDeposeOptimiseur), "9,9");
    EXPECT_TRUE(distant.FOptions.ActiverExportSIUF);

    // A value of the wrong type: the error passes through and nothing changes.
    const TDocumentDOM faux = TDocumentDOM::Charger("<r><Integer nom='PenaliteSemaineContrainteOrdonnancement' val='5'/>"
                                                    "<String nom='TimeoutResoluteurIntegre'>x</String></r>");
    // An integer (0) was expected and a string (4) found. Without a file there is nothing to set
    // aside, so the original exception class comes through.
    EXPECT_EQ(MessageDe([&] { distant.FromXMLNode(faux.DocumentElement()); }),
              "EExceptionProprieteTypeMismatch: Type mismatch : 0 attendu 4 trouvé");
    // 10 arrived with the first exchange. The 5 precedes the faulty value in the document and is
    // still not applied: types are checked before any variable changes.
    EXPECT_EQ(distant.FOptions.PenaliteSemaineContrainteOrdonnancement, 10);
    EXPECT_EQ(distant.FOptions.TimeoutResoluteurIntegre, 7);
}

// One set read again and again, as a server's options are: each read is checked against the
// set's options as on the first, and follows the release switch of its own moment.
TEST_F(OptionsWrapper, UnMemeJeuVerifieChaqueLecture)
{
    TOptionsWrapperDebugAS distant;
    // Bound to the global record, which TearDown restores.
    TOptionsWrapperLibrairies librairies;
    const auto lire = [](TOptionsWrapper& AJeu, const char* AXml) {
        return MessageDe([&] { AJeu.FromXMLNode(TDocumentDOM::Charger(AXml).DocumentElement()); });
    };
    // The order matters, because both sets live through the whole table and remember their
    // expected types after their first read. The third row gives an integer where the options have
    // a nested tree. The last three alternate the switch on one set, showing that what is
    // remembered does not include whether test options are taken.
    const struct
    {
        TOptionsWrapper* Jeu;
        bool Release;
        const char* Xml;
        const char* Debut;   // of the refusal, or "(rien)" when the values are taken
    } lectures[] = {
        {&distant, false, "<r><Integer nom='TimeoutResoluteurIntegre' val='3'/></r>", "(rien)"},
        {&distant, false, "<r><String nom='TimeoutResoluteurIntegre'>x</String></r>", "EExceptionProprieteTypeMismatch: "},
        {&distant, false, "<r><Integer nom='repartiteur_salles' val='1'/></r>", "EExceptionProprietePathInvalide: "},
        {&distant, false, "<r><Proprietes nom='repartiteur_salles'><String nom='MaxDeposeOptimiseur'>2,5</String></Proprietes></r>", "(rien)"},
        {&librairies, true, "<r><String nom='TolererInenxistenceJetonLogin'>oui</String></r>", "(rien)"},
        {&librairies, false, "<r><String nom='TolererInenxistenceJetonLogin'>oui</String></r>", "EExceptionProprieteTypeMismatch: "},
        {&librairies, true, "<r><String nom='TolererInenxistenceJetonLogin'>oui</String></r>", "(rien)"},
    };
    int32_t n = 0;
    for (const auto& l : lectures) {
        DetailOptions::ForcerOptionsDeTestLisibles(!l.Release);
        const std::string message = lire(*l.Jeu, l.Xml);
        // Compares only the beginning, over the length of Debut; the rest of the message may vary.
        EXPECT_EQ(message.substr(0, std::strlen(l.Debut)), l.Debut) << "read " << n << ": " << message;
        ++n;
    }
    // The 3 from the first read survives two refusals and then an accepted read that does not
    // mention it: an option absent from the XML keeps its value.
    EXPECT_EQ(distant.FOptions.TimeoutResoluteurIntegre, 3);
    EXPECT_EQ(S(distant.FOptions.repartiteur_salles.MaxDeposeOptimiseur), "2,5");
}

TEST_F(OptionsWrapper, ChargementAuDemarrage)
{
    Ecrire("Options Admin Serveur", "<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>");
    Ecrire("Options MD Debug", "<Options><Integer nom='TimeoutResoluteurIntegre' val='60'/></Options>");
    Ecrire("Options Librairies", "pas du XML");
    // Clears the record first, so the true checked below must come from the file.
    GOptionsAdminServeur = OptionsAdminServeurParDefaut;
    DeclarerFamillesOptions();
    RunApplicationInitHook();   // what the application object does while it initialises
    const QStringList rapport = TOptionsWrapper::RapportChargementAuDemarrage();
    // Only the unreadable file is reported. It does not stop the other sets from loading, and a
    // declared set without a file adds no message.
    ASSERT_EQ(rapport.size(), 1);
    EXPECT_TRUE(rapport[0].startsWith("Le fichier d'options \"" + Fichier("Options Librairies") + "\" n'a pas été pris en compte"))
        << S(rapport[0]);
    EXPECT_TRUE(GOptionsAdminServeur.ForcerVisibiliteBarre);
    EXPECT_EQ(GOptionsDebug.TimeoutResoluteurIntegre, 60);
    EXPECT_TRUE(QFileInfo::exists(Fichier("Options Librairies") + ".illisible"));
    // The list was emptied: a second run reads nothing.
    GOptionsAdminServeur = OptionsAdminServeurParDefaut;
    EXPECT_TRUE(TOptionsWrapper::ChargerOptionsDeclarees().isEmpty());
    // The file still says true, so the false shows that no set was loaded again.
    EXPECT_FALSE(GOptionsAdminServeur.ForcerVisibiliteBarre);
}

TEST_F(OptionsWrapper, EcrituresEnEchec)
{
    TJeuTrace jeu;
    jeu.Initialiser();
    Ecrire("bloque", "un fichier");
    // The path goes through "bloque.xml", which is a plain file, so the folder cannot be created
    // even by root.
    TOptionsWrapper::DefinirRepertoireOptions(FDossier.filePath("bloque.xml/sous-dossier"));
    EXPECT_EQ(MessageDe([&] { jeu.ToFile(); }),
              "EWriteError: Impossible de créer le dossier des options \"" + S(FDossier.filePath("bloque.xml/sous-dossier")) + "\"");
    // A file that cannot be replaced keeps its old content whole (permissions do not stop root).
    if (::geteuid() == 0) return;
    TOptionsWrapper::DefinirRepertoireOptions(FDossier.path());
    jeu.ToFile();
    // Without write permission on the folder, no file can be created, renamed or removed in it.
    QFile::setPermissions(FDossier.path(), QFile::ReadOwner | QFile::ExeOwner);
    jeu.Actif = false;
    // Puts the false into the tree, so the failed save had a content different from the file's.
    jeu.Initialiser();
    const std::string message = MessageDe([&] { jeu.ToFile(); });
    // Restored before any check, so that the temporary folder can be deleted even if one fails.
    QFile::setPermissions(FDossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(message.substr(0, 12), "EWriteError:") << message;
    TJeuTrace relu;
    // Starts false, so the true read back is the content of the first save.
    relu.Actif = false;
    EXPECT_TRUE(relu.FromFile());
    EXPECT_TRUE(relu.Actif);
}

// An option file may hold a scrambled key (the library options' connection key): every option
// file is its owner's alone, from its first byte, even where a readable one stood before.
TEST_F(OptionsWrapper, FichiersDOptionsReservesAuProprietaire)
{
    const QString cle = GOptionsLibrairies.Interlocuteur.CleConnexion;
    GOptionsLibrairies.Interlocuteur.CleConnexion = QStringLiteral("0A0B0C");
    TOptionsWrapperLibrairies librairies;
    librairies.Initialiser();
    // The global can be put back at once: Initialiser has already copied the test key into the
    // tree that ToFile saves.
    GOptionsLibrairies.Interlocuteur.CleConnexion = cle;
    const QString fichier = librairies.FichierSauvegarde();
    Ecrire("Options Librairies", "<Options/>");
    // Group and others can read the file that is about to be replaced; these rights must not pass
    // to the new one.
    QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // With an empty mask, the restricted rights can only come from the save itself and not from
    // the process's settings.
    const mode_t masque = ::umask(0);
    librairies.ToFile();
    ::umask(masque);
    // Qt also reports the current user's rights through the User flags; they are removed so that
    // only owner, group and others are compared.
    EXPECT_EQ(QFileInfo(fichier).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Confirms that the protected file is the one holding the key, and not the "<Options/>"
    // written before.
    EXPECT_TRUE(f.readAll().contains("0A0B0C"));
}
