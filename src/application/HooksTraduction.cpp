/*
 * Installing makes LoadResStringModifiee the translator of resource strings and chains a
 * dictionary check into the application's initialisation; uninstalling clears the translator and
 * puts back the saved procedure. The two file-level variables carry that state from one call to
 * the other. The module loaders walk ModulesProgramme in its order and stop at the first match.
 */
#include "application/HooksTraduction.h"
#include "application/ChangementDeLangue.h"
#include "application/Traduction.h"
#include "core/Exception.h"
#include "platform/ApplicationInitHook.h"
#include <utility>

namespace {

InitProcedure GProcedurePrecedente = nullptr;
bool GInstallee = false;

void InitialisationTraduction()
{
    // The procedure chained earlier runs first, so an exception from the dictionary check cannot
    // keep it from running.
    if (GProcedurePrecedente) GProcedurePrecedente();
    VerifierDictionnaireTraductions();
}

} // namespace

QString LoadResStringModifiee(const TResourceString& ARes)
{
    return TraduireRessource(ARes);
}

ResourceModuleHandle LoadResourceModuleModifiee(const QString& ANomFichierModule)
{
    try {
        ChargerModuleLangue();
    } catch (const std::exception&) {
        // no language module: the modules keep their own texts
    }
    for (const HModule m : ModulesProgramme()) {
        TypeModuleProgramme module;
        if (TryGetModuleProgramme(m, module) && module.NomFichier == ANomFichierModule) return GetInstanceRessources(m);
    }
    return 0;
}

QString LoadStrModifiee(int32_t AIdRessource)
{
    for (const HModule m : ModulesProgramme())
        if (QString s = ChargerChaineDepuisModule(m, AIdRessource); !s.isEmpty()) return s;
    return {};
}

QString FmtLoadStrModifiee(int32_t AIdRessource, std::initializer_list<FormatArg> AArgs)
{
    return Format(LoadStrModifiee(AIdRessource), AArgs);
}

void VerifierDictionnaireTraductions()
{
    IDictionnaireTraductions* d = TSingletonDictionnaireTraductions::GetDictionnaire();
    if (!d || !d->EstCharge()) throw Exception(LoadResString(SInstallationSansModuleRessources));
}

void InstallerTraduction()
{
    DefinirTraducteurRessources(&LoadResStringModifiee);
    // The exchange lets only the first call chain the hook: chained twice,
    // InitialisationTraduction would be saved as its own predecessor and call itself without end.
    if (!std::exchange(GInstallee, true)) GProcedurePrecedente = ChainApplicationInitHook(&InitialisationTraduction);
}

void DesinstallerTraduction()
{
    DefinirTraducteurRessources(nullptr);
    if (std::exchange(GInstallee, false)) ChainApplicationInitHook(GProcedurePrecedente);
}
