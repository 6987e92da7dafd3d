// The language switcher: the module named in the language file, the start-up language from the
// command line, the stored choice or the file, the offered languages with their names, and the
// version test before the module is attached.
#include "application/ChangementDeLangue.h"
#include "application/LangueEssai_testsupport.h"
#include "application/identite/Version.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

TEST(ChangementDeLangue, LanguesProposeesEtLeursNoms)
{
    TInstallationLangueEssai installation;
    installation.EcrireModule({{1036, QString()}});
    installation.EcrireLngStandard(QStringLiteral("1036,1033,2060"), QStringLiteral("1036"));
    const TChangementDeLangue changement(installation.Executable());
    const TypeDefinitionsLangues& d = changement.DefinitionsLangues();
    ASSERT_EQ(d.size(), 3);
    // 1036 and 2060 share French: language and country; 1033 alone of its kind: the language
    const struct { TLangId Id; TLangId Neutre; bool Seule; const char* Description; bool Actif; } attendus[] = {
        {1036, 12, false, "Français (France)", true},
        {1033, 9, true, "English", false},
        {2060, 12, false, "Français (Belgique)", false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i].IdLangue, attendus[i].Id);
        EXPECT_EQ(d[i].IdLangueNeutre, attendus[i].Neutre);
        EXPECT_EQ(d[i].SeuleLangueDeCetteLangueNeutre, attendus[i].Seule);
        EXPECT_EQ(d[i].Description, QString::fromUtf8(attendus[i].Description));
        EXPECT_EQ(d[i].Actif, attendus[i].Actif);
    }
    EXPECT_EQ(GetLanguesInterfaceThread().value(0), 1036);
    EXPECT_EQ(MessageDe([] { DescriptionLangue(0x7FFF, true); }).substr(0, 11), "Exception: ");
}

TEST(ChangementDeLangue, LangueDeDemarrage)
{
    const struct
    {
        QStringList Parametres;
        TLangId Utilisateur, Machine;   // 0: nothing stored
        const char* ParDefaut;
        TLangId Attendue;
    } cas[] = {
        {{"-Locale", "1033"}, 2060, 2060, "1036", 1033},   // the switch over everything
        {{}, 2060, 1033, "1036", 2060},                     // the user's choice over the machine's
        {{}, 0, 1033, "1036", 1033},
        {{}, 0, 0, "1036", 1036},                           // the file's default
        {{}, 0, 0, "", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Attendue);
        TInstallationLangueEssai installation;
        installation.EcrireModule({{1036, QString()}});
        installation.EcrireLngStandard(QStringLiteral("1036,1033"), QString::fromLatin1(c.ParDefaut));
        if (c.Utilisateur) EnregistrerLangue(false, installation.Executable(), c.Utilisateur);
        if (c.Machine) EnregistrerLangue(true, installation.Executable(), c.Machine);
        TInstallationLangueEssai::Parametres(c.Parametres);
        const TChangementDeLangue changement(installation.Executable());
        EXPECT_EQ(changement.LangueDemarrage(), c.Attendue);
        if (c.Attendue) {
            EXPECT_EQ(GetLanguesInterfaceThread().value(0), c.Attendue);
        }
    }
    TInstallationLangueEssai installation;
    installation.EcrireModule({{1036, QString()}});
    installation.EcrireLngStandard(QStringLiteral("1036"));
    TInstallationLangueEssai::Parametres({QStringLiteral("-Locale"), QStringLiteral("anglais")});
    EXPECT_EQ(MessageDe([&] { TChangementDeLangue(installation.Executable()); }),
              "EConvertError: 'anglais' n'est pas une valeur entière correcte");
    TLangId lue = 0;
    EXPECT_FALSE(LireLangueEnregistree(false, installation.Chemin(QStringLiteral("autre")), lue));
}

TEST(ChangementDeLangue, ChoixDuModule)
{
    TInstallationLangueEssai installation;
    // no Module_ section whose file is there
    installation.EcrireLng(QStringLiteral("[Module_Absent]\nFichier=absent.langues\n[module_Essai]\nFichier=essai.langues\n"));
    installation.EcrireModule({{1036, QString()}});
    EXPECT_EQ(MessageDe([&] { TChangementDeLangue(installation.Executable()); }), "Exception: Module de ressource introuvable");
    // the first whose file exists; with an update location, the first at all (it will be fetched)
    installation.EcrireLng(QStringLiteral("[Module_Absent]\nFichier=absent.langues\n[Module_Essai]\nFichier=essai.langues\n"));
    EXPECT_EQ(TChangementDeLangue(installation.Executable()).NomFichierDll(), installation.Chemin(QStringLiteral("essai.langues")));
    installation.EcrireFichier(QStringLiteral("essai.lng"), "\xEF\xBB\xBF[Configuration]\nCheminMiseAJour=https://langues.essai/\n"
                                                          "[Module_Absent]\nFichier=absent.langues\n[Module_Essai]\nFichier=essai.langues\n");
    EXPECT_EQ(TChangementDeLangue(installation.Executable()).NomFichierDll(), installation.Chemin(QStringLiteral("absent.langues")));
    // "-MettreAJourDll faux" is as if the switch were absent; any other value: no update
    const struct { QStringList Parametres; const char* Chemin; } cas[] = {
        {{}, "https://langues.essai/"},
        {{"-MettreAJourDll", "faux"}, "https://langues.essai/"},
        {{"-MettreAJourDll", "vrai"}, ""},
    };
    for (const auto& c : cas) {
        TInstallationLangueEssai::Parametres(c.Parametres);
        EXPECT_EQ(TChangementDeLangue(installation.Executable()).CheminMiseAJour(), QString::fromLatin1(c.Chemin));
    }
}

TEST(ChangementDeLangue, VersionDuModule)
{
    const TypeVersion exe = VersionExecutable();
    const QList<uint16_t> autre = {9, 8, 7, 6};
    const QList<uint16_t> memeQueExe = {uint16_t(exe.Numeros.value(0)), uint16_t(exe.Numeros.value(1)),
                                        uint16_t(exe.Numeros.value(2)), uint16_t(exe.Numeros.value(3))};
    const struct { QList<uint16_t> Version; QStringList Parametres; bool Attache; } cas[] = {
        {{1, 0, 0, 0}, {}, true},             // 1.0.0.0 whatever the executable's version
        {memeQueExe, {}, true},
        {autre, {}, false},
        {autre, {"-MettreAJourDll", "faux"}, false},
        {autre, {"-MettreAJourDll", "oui"}, true},   // not submitted to the test
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Version.value(0));
        TInstallationLangueEssai installation;
        installation.EcrireModule({{1036, QString()}}, c.Version);
        installation.EcrireLngStandard(QStringLiteral("1036"));
        TInstallationLangueEssai::Parametres(c.Parametres);
        TChangementDeLangue changement(installation.Executable());
        EXPECT_EQ(changement.ChargerModuleDeRessources(), c.Attache);
        EXPECT_EQ(GetInstanceRessources(HInstancePrincipal()) != 0, c.Attache);
    }
    // without version information the call fails
    TInstallationLangueEssai installation;
    installation.EcrireModule({{1036, QString()}}, {});
    installation.EcrireLngStandard(QStringLiteral("1036"));
    TChangementDeLangue changement(installation.Executable());
    EXPECT_NE(MessageDe([&] { changement.ChargerModuleDeRessources(); }), "(rien)");
}

TEST(ChangementDeLangue, FichierDeLangueQuelconque)
{
    const QList<TypeSectionFichierLangue> s = LireFichierLangue(
        "; note\r\n[Configuration]\r\nCheminMiseAJour = http://h/ \r\nsans egal\r\n=vide\r\n[ Module_A ]\r\nfichier=a.dll\r\n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].Valeur(QStringLiteral("cheminmiseajour")), QStringLiteral("http://h/"));
    EXPECT_EQ(s[1].Nom, QStringLiteral("Module_A"));
    EXPECT_EQ(s[1].Valeur(QStringLiteral("Fichier")), QStringLiteral("a.dll"));
    EXPECT_TRUE(LireFichierLangue(QByteArray("\xFF\xFE[\0\0", 6)).isEmpty());
}

} // namespace
