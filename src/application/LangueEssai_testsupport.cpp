/*
 * Redirects the language and translation settings of the whole process to files in one temporary
 * folder, and resets them when the object is destroyed. The writers for the .lng file and the
 * language module build their content in memory and pass it to EcrireFichier. Because the settings
 * are process-wide, two instances cannot be used side by side.
 */
#include "application/LangueEssai_testsupport.h"
#include "application/ChangementDeLangue.h"
#include "application/HooksTraduction.h"
#include "application/ModulesProgramme.h"
#include "application/Traduction.h"
#include "core/ResourceString.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Registre.h"
#include "platform/ResourceModules.h"
#include <QFile>

TInstallationLangueEssai::TInstallationLangueEssai()
{
    DefinirCheminsRegistre(Chemin(QStringLiteral("u.kv")), Chemin(QStringLiteral("m.kv")));
    DefinirExecutableChangementDeLangue(Executable());
    DefinirNomFichierModulePrincipal(Executable());
    Parametres({});
    TSingletonDictionnaireTraductions::Reinitialiser();
}

TInstallationLangueEssai::~TInstallationLangueEssai()
{
    DesinstallerTraduction();
    TSingletonDictionnaireTraductions::Reinitialiser();
    TSingletonDictionnaireTraductions::SetNomFichierDrcACharger({});
    // The settings return to empty values, not to those in force before the constructor ran.
    DefinirExecutableChangementDeLangue({});
    DefinirNomFichierModulePrincipal({});
    TLigneDeCommande::DefinirParametres({});
    DefinirLanguesInterfaceProcessus({});
    DefinirLanguesInterfaceThread({});
    DefinirCheminsRegistre({}, {});
}

void TInstallationLangueEssai::EcrireFichier(const QString& ANom, const QByteArray& AContenu) const
{
    QFile f(Chemin(ANom));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(AContenu);
}

void TInstallationLangueEssai::EcrireModule(const QList<QPair<TLangId, QString>>& AChaines, QList<uint16_t> AVersion) const
{
    QList<ResourceEntry> entrees;
    // A list that does not have four parts, such as {}, gives a module without a version resource.
    if (AVersion.size() == 4) entrees.append(VersionResource(AVersion[0], AVersion[1], AVersion[2], AVersion[3]));
    for (const auto& [langue, texte] : AChaines)
        entrees.append({QStringLiteral("RCDATA"), QStringLiteral("CHAINES"), langue, texte.toUtf8()});
    EcrireFichier(QStringLiteral("essai.langues"), SerializeResourceModule(entrees));
}

void TInstallationLangueEssai::EcrireLngStandard(const QString& ALangues, const QString& ALangueParDefaut) const
{
    // An empty ALangueParDefaut still writes the "LangueParDefaut=" line, with nothing after the
    // sign.
    EcrireLng(QStringLiteral("[Configuration]\n[Module_Essai]\nFichier=essai.langues\nLangues=") + ALangues
              + QStringLiteral("\nLangueParDefaut=") + ALangueParDefaut + u'\n');
}

void TInstallationLangueEssai::Parametres(const QStringList& AParametres)
{
    // The name takes entry 0, so AParametres[0] becomes entry 1.
    TLigneDeCommande::DefinirParametres(QStringList{QStringLiteral("essai")} + AParametres);
}
