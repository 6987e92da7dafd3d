// The translation dictionary: the languages of the module's "CHAINES", the text in the thread's
// preferred language or the code's French, key numbers on request, the key tables' escapes and
// duplicates, a translation that would not format, and the resource strings of the program read
// through it.
#include "application/Traduction.h"
#include "application/ChangementDeLangue.h"
#include "application/HooksTraduction.h"
#include "application/LangueEssai_testsupport.h"
#include "core/Format.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>
#include <thread>

VW_RESOURCESTRING(SEssaiTraductionBonjour, "Bonjour %s !");
VW_RESOURCESTRING(SEssaiTraductionMalTraduite, "%d élèves");

namespace {

// A key table of the main module given as a file, beside the generated one.
const char* const DrcEssai = "#define SEssaiUn 90001\r\n#define SEssaiDeux 90002\r\n#define SEssaiTrois 90003\r\n"
                             "#define SEssai_RS_SP_Quatre 90004\r\n"
                             "\r\nSTRINGTABLE\r\nBEGIN\r\n"
                             "\tSEssaiUn,\tL\"Un\\x0041\"\r\n"
                             "\tSEssaiDeux,\tL\"deux \\\\ \\q \\\"cit\\u00e9\\\"\\r\\nfin\\t \"\r\n"
                             "\tSEssaiTrois,\tL\"  trois\xE9  \"\r\n"
                             "\tSEssai_RS_SP_Quatre,\tL\"quatre\"\r\n"
                             "END\r\n";

class Traduction : public ::testing::Test
{
protected:
    TInstallationLangueEssai FInstallation;

    void Installer(const QList<QPair<TLangId, QString>>& AChaines)
    {
        FInstallation.EcrireModule(AChaines);
        FInstallation.EcrireLngStandard(QStringLiteral("1036,1033"));
        FInstallation.EcrireFichier(QStringLiteral("essai.drc"), DrcEssai);
        TSingletonDictionnaireTraductions::SetNomFichierDrcACharger(FInstallation.Chemin(QStringLiteral("essai.drc")));
    }
    static IDictionnaireTraductions* Dictionnaire()
    {
        return TSingletonDictionnaireTraductions::GetDictionnaire();
    }
    static QString Texte(int32_t AId) { return TraduireChaineRessource(HInstancePrincipal(), AId); }
};

const QString ChainesAnglais = QStringLiteral(
    "<chaines>\n"
    "<chaine numero=\"1234\" cle=\"SEssaiUn\">One &amp; &lt;1&gt;</chaine>\n"
    "<chaine numero=\"7\" cle=\"SEssai_RS_SP_Quatre\">\n  four\nlines  \n</chaine>\n"
    "<chaine numero=\"8\" cle=\"SEssaiTrois\"/>\n"
    "<chaine numero=\"9\" cle=\"SEssaiTraductionBonjour\">Hello %s!</chaine>\n"
    "<chaine numero=\"10\" cle=\"SEssaiTraductionMalTraduite\">%s pupils</chaine>\n"
    "</chaines>");

TEST_F(Traduction, AnglaisSeulEtFrancaisDuCode)
{
    Installer({{9, ChainesAnglais}});
    IDictionnaireTraductions* d = Dictionnaire();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->EstCharge());
    EXPECT_EQ(d->GetLangues(), (QList<TLangId>{9, 12}));
    EXPECT_TRUE(dynamic_cast<TDictionnaireTraductions*>(d)->LangueDevAjoutee());

    const struct { QList<TLangId> Preferees; int32_t Id; const char* Attendu; } cas[] = {
        {{1033}, 90001, "One & <1>"},
        {{1031}, 90001, "UnA"},   // German: the code's French
        {{1033}, 90002, "deux \\ q \"citu00e9\"\r\nfin"},   // no English: French, escapes read, blanks cut
        {{1033}, 90003, ""},      // self-closed: an empty English text that wins
        {{1036}, 90003, "trois\u00e9"},
        {{1033}, 90004, "four\r\nlines"},
        {{1033}, 99999, ""},      // bound nowhere
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Id);
        DefinirLanguesInterfaceThread(c.Preferees);
        EXPECT_EQ(Texte(c.Id), QString::fromUtf8(c.Attendu));
    }
    DefinirLanguesInterfaceThread({1031});
    EXPECT_EQ(d->GetLanguesEvaluees(), (QList<TLangId>{12}));
    DefinirLanguesInterfaceThread({1033});
    EXPECT_EQ(d->GetLanguesEvaluees(), (QList<TLangId>{9}));
    EXPECT_EQ(d->GetTraductionParCle(QStringLiteral("sessaiun")), QStringLiteral("One & <1>"));
    EXPECT_EQ(d->GetTraductionParCle(QStringLiteral("SCleInconnue")), QString());
}

TEST_F(Traduction, NumerosDesClesSurDemande)
{
    TInstallationLangueEssai::Parametres({QStringLiteral("-NumerosClesTraduction")});
    Installer({{9, ChainesAnglais}, {1036, QStringLiteral("<chaine numero=\"1234\" cle=\"SEssaiUn\">Un</chaine>")}});
    IDictionnaireTraductions* d = Dictionnaire();
    ASSERT_NE(d, nullptr);
    for (const TLangId l : {TLangId(1033), TLangId(1036), TLangId(1031)}) {
        SCOPED_TRACE(l);
        DefinirLanguesInterfaceThread({l});
        EXPECT_TRUE(Texte(90001).startsWith(QStringLiteral("1234 ")));
        EXPECT_FALSE(Texte(90004).startsWith(QStringLiteral("7 ")));
    }
    DefinirLanguesInterfaceThread({1033});
    EXPECT_EQ(Texte(90001), QStringLiteral("1234 One & <1>"));
}

TEST_F(Traduction, CleEnDoublonDansUnAutreModule)
{
    Installer({{9, ChainesAnglais}});
    TypeModuleProgramme autre;
    autre.Instance = 77;
    autre.NomFichier = FInstallation.Chemin(QStringLiteral("autre.so"));
    autre.Drc = [] { return QByteArray("#define SEssaiDeux 00012\r\n"); };
    AjouterModuleProgramme(autre);
    EXPECT_EQ(MessageDe([] { TDictionnaireTraductions d(QStringLiteral("")); }), "(rien)");
    EXPECT_EQ(MessageDe([&] {
                  const RefPtr<TDictionnaireTraductions> d(
                      NewObject<TDictionnaireTraductions>(FInstallation.Chemin(QStringLiteral("essai.drc"))));
              }),
              "Exception: La clé de traduction SEssaiDeux est en doublon.");
    // through the singleton: no dictionary, and the start-up check says why the program stops
    EXPECT_EQ(Dictionnaire(), nullptr);
    EXPECT_EQ(MessageDe([] { VerifierDictionnaireTraductions(); }),
              "Exception: Installation incorrecte : impossible de charger le module de ressources.");
    RetirerModuleProgramme(77);
}

TEST_F(Traduction, SansModuleDeLangue)
{
    // no language file beside the executable: the modules keep their own texts
    EXPECT_EQ(LoadResourceModuleModifiee(FInstallation.Executable()), 0u);
    EXPECT_EQ(Dictionnaire(), nullptr);
    EXPECT_EQ(Texte(90001), QString());
    EXPECT_EQ(MessageDe([] { VerifierDictionnaireTraductions(); }),
              "Exception: Installation incorrecte : impossible de charger le module de ressources.");
}

TEST_F(Traduction, ChainesDeRessourceDuProgramme)
{
    Installer({{9, ChainesAnglais}});
    InstallerTraduction();
    // a worker thread before the dictionary exists reads the code's French
    QString lu;
    std::thread([&] {
        DefinirLanguesInterfaceThread({1033});
        lu = LoadResString(SEssaiTraductionBonjour);
    }).join();
    EXPECT_EQ(lu, QStringLiteral("Bonjour %s !"));
    DefinirLanguesInterfaceThread({1033});
    EXPECT_EQ(Format(LoadResString(SEssaiTraductionBonjour), {QStringLiteral("Alice")}), QStringLiteral("Hello Alice!"));
    // its directives do not take the code's arguments: a plain text, and formatting goes through
    EXPECT_EQ(Format(LoadResString(SEssaiTraductionMalTraduite), {12}),
              QStringLiteral("Traduction incorrecte du texte sessaitraductionmaltraduite."));
    DefinirLanguesInterfaceThread({1036});
    EXPECT_EQ(Format(LoadResString(SEssaiTraductionMalTraduite), {12}), QStringLiteral("12 élèves"));
    // other threads use it once it exists
    std::thread([&] {
        DefinirLanguesInterfaceThread({1033});
        lu = LoadResString(SEssaiTraductionBonjour);
    }).join();
    EXPECT_EQ(lu, QStringLiteral("Hello %s!"));
}

TEST(TraductionFormats, DirectivesCompatibles)
{
    const struct { const char* Original; const char* Traduction; bool Compatible; } cas[] = {
        {"Bonjour %s", "Hello %s", true},
        {"%s a %d ans", "%1:d years: %0:s", true},
        {"%s a %d ans", "%s", true},               // an argument left out reads nothing
        {"%d élèves", "%s pupils", false},
        {"%s", "%s %s", false},                     // a second argument that is not there
        {"%.*f", "%.*f", true},
        {"%.*f", "%f", false},
        {"100 %", "100 percent", true},             // not a pattern
        {"100 %", "%s", false},
        {"rien", "trop %", false},
        {"rien", "nothing", true},
        {"%%", "100 %%", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Traduction);
        EXPECT_EQ(DirectivesCompatibles(QString::fromUtf8(c.Original), QString::fromUtf8(c.Traduction)), c.Compatible);
    }
}

class PersonnalisationEssai : public TAvecInterfaces<TObjetInterfacable, IPersonnalisationTraductions>
{
    VW_CLASS(PersonnalisationEssai, TObjetInterfacable)
public:
    PersonnalisationEssai() : inherited(true) {}
    QList<TLangId> Vues;
    void PersonnaliserTraduction(QString& ATraduction, TLangId AIdLangue) override
    {
        ATraduction += u'+';
        Vues.append(AIdLangue);
    }
};

TEST_F(Traduction, PersonnalisationSansCumul)
{
    Installer({{1033, ChainesAnglais}, {9, QStringLiteral("<chaine cle=\"SEssaiUn\">Neutral</chaine>")}});
    IDictionnaireTraductions* d = Dictionnaire();
    ASSERT_NE(d, nullptr);
    const RefPtr<PersonnalisationEssai> p(NewObject<PersonnalisationEssai>());
    d->PersonnaliserTraductions(p.Get(), 1033);
    d->PersonnaliserTraductions(p.Get(), 1033);
    DefinirLanguesInterfaceThread({1033});
    EXPECT_EQ(Texte(90001), QStringLiteral("One & <1>+"));
    // the neutral language of the dictionary also, given the same identifier
    DefinirLanguesInterfaceThread({9});
    EXPECT_EQ(Texte(90001), QStringLiteral("Neutral+"));
    EXPECT_TRUE(p->Vues.contains(1033) && !p->Vues.contains(9));
}

// A resource string keeps the text it chose: it must choose again when the thread's languages
// or the texts change, and threads of other languages must not take each other's texts.
TEST_F(Traduction, TexteRetenuChoisiDeNouveau)
{
    Installer({{9, ChainesAnglais}});
    InstallerTraduction();
    DefinirLanguesInterfaceThread({1033});
    EXPECT_EQ(LoadResString(SEssaiTraductionBonjour), QStringLiteral("Hello %s!"));
    QString lu;
    std::thread([&] {
        DefinirLanguesInterfaceThread({1036});
        lu = LoadResString(SEssaiTraductionBonjour);
    }).join();
    EXPECT_EQ(lu, QStringLiteral("Bonjour %s !"));
    EXPECT_EQ(LoadResString(SEssaiTraductionBonjour), QStringLiteral("Hello %s!"));
    DefinirLanguesInterfaceThread({1036});
    EXPECT_EQ(LoadResString(SEssaiTraductionBonjour), QStringLiteral("Bonjour %s !"));
    DefinirLanguesInterfaceThread({1033});
    EXPECT_EQ(LoadResString(SEssaiTraductionBonjour), QStringLiteral("Hello %s!"));
    const RefPtr<PersonnalisationEssai> p(NewObject<PersonnalisationEssai>());
    Dictionnaire()->PersonnaliserTraductions(p.Get(), 1033);
    EXPECT_EQ(LoadResString(SEssaiTraductionBonjour), QStringLiteral("Hello %s!+"));
}

} // namespace
