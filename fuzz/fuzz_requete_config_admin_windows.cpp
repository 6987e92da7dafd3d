// Arbitrary bytes as the request text of the elevated configuration mode, as its command line
// gives it: read, and when read, written again and read back to the same record; then the
// elevated side's checks. Nothing may crash, leak or hang, and a checked request stays checked.
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
#include "application/ServiceControlManager.h"
#include "platform/ServiceManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 128 * 1024) return 0;
    static QTemporaryDir dossier;
    static const bool pret = [] {
        QDir().mkpath(dossier.filePath(QStringLiteral("install/bin")));
        QDir().mkpath(dossier.filePath(QStringLiteral("donnees")));
        DefinirContexteVerificationConfigAdminWindows({dossier.filePath(QStringLiteral("install")),
                                                       dossier.filePath(QStringLiteral("donnees")),
                                                       QStringLiteral("velloriaworks"), QStringLiteral("nogroup")});
        TServiceControlManager::DefinirDossierInstallation(dossier.filePath(QStringLiteral("install")));
        SetServiceManager(std::make_unique<InProcessServiceManager>());
        return true;
    }();
    (void)pret;
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    TypeParamConfigAdminWindows lu;
    try {
        lu = ChaineVersParamConfigAdminWindows(texte);
    } catch (const std::exception&) {
        return 0;
    }
    // what the reader accepts, the writer gives back whole
    if (!(ChaineVersParamConfigAdminWindows(ParamConfigAdminWindowsVersChaine(lu)) == lu)) std::abort();
    try {
        const TypeParamConfigAdminWindows verifie = LireRequeteConfigAdminWindows(texte);
        VerifierParamConfigAdminWindows(verifie);
    } catch (const std::exception&) {
    }
    return 0;
}
