// Arbitrary bytes read as a saved import format, as a user may pick any file: a tree that reads
// must write back to a file that reads again, and applying it to the user-import screen's views
// must not fail; nothing may crash, hang or grow without bound.
#include "baseutilisateurs/import/GestionFormatImportExportDesUtilisateurs.h"
#include "baseutilisateurs/import/ImportExportSauvegardeFormat.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), int(ATaille));
    TProprietes format;
    if (!TGestionFormatImportExportDesUtilisateurs::LireOctets(octets, format)) return 0;
    TProprietes relu;
    if (!TGestionFormatImportExportDesUtilisateurs::LireOctets(TGestionFormatImportExportDesUtilisateurs::EnOctets(format), relu))
        __builtin_trap();
    std::unique_ptr<TViewImportBaseUtilisateurs, FreeObjectDeleter> vueBase(NewObject<TViewImportBaseUtilisateurs>(nullptr, nullptr, nullptr));
    vueBase->SetTableActive(0);
    TViewImportSimulationUtilisateurs vueSource;
    TCorrespondanceImport correspondance(true);
    TImportExportSauvegardeFormat sauvegarde;
    sauvegarde.InitialiserLesParametresDImport(format, vueBase.get(), &vueSource, &correspondance);
    sauvegarde.CollecterLesParametresDImport(vueBase.get(), &vueSource, &correspondance, format);
    return 0;
}
