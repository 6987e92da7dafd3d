// Test entry: every test executable runs inside a QApplication (offscreen in CI).
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each test process, and what it starts, gets its own user folders (settings, user registry,
// local sockets, caches), so that suites run side by side never share a file or a socket name.
// A test executable started by a test shares its parent's. Empty: nothing to remove at the end.
QByteArray DossiersUtilisateurPropres()
{
    if (qEnvironmentVariableIsSet("VW_DOSSIERS_ESSAI")) return {};
    QByteArray modele = QDir::tempPath().toLocal8Bit() + "/vw-essai-XXXXXX";
    if (!mkdtemp(modele.data())) return {};
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QByteArray dossier = modele + '/' + QByteArray(variable).toLower();
        mkdir(dossier.constData(), 0700);
        qputenv(variable, dossier);
    }
    qputenv("VW_DOSSIERS_ESSAI", modele);
    return modele;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    const QByteArray dossiers = DossiersUtilisateurPropres();
    int statut = 0;
    {
        QApplication app(argc, argv);
        statut = RUN_ALL_TESTS();
    }
    if (!dossiers.isEmpty()) QDir(QString::fromLocal8Bit(dossiers)).removeRecursively();
    return statut;
}
