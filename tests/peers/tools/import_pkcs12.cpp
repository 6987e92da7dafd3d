// Imports a certificate file (PKCS #12 with its password, or PEM) through the configuration
// window's import into the machine's "MY" store of a folder of the caller's, then prints one
// line per certificate of that store: its SHA-1 thumbprint, then the mode of its key file.
// Arguments: the stores' folder, the file, the password, the group the key is given to.
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
#include "security/Certificat.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    const QString dossier = QString::fromUtf8(argv[1]);
    QDir().mkpath(dossier + QStringLiteral("/machine/MY"));
    DefinirDossiersMagasinsCertificats(dossier + QStringLiteral("/utilisateur"), dossier + QStringLiteral("/machine"));
    DefinirContexteVerificationConfigAdminWindows({dossier, dossier, {}, QString::fromUtf8(argv[4])});
    TFrameConfigAdminWindows::DefinirAdministrateur([] { return true; });
    TFrameConfigAdminWindows frame(nullptr, dossier + QStringLiteral("/http-config.json"));
    int echecs = 0;
    frame.AfficherMessage = [&echecs](const QString& AMessage, uint8_t AGenre) {
        std::fprintf(stderr, "%d %s\n", int(AGenre), AMessage.toUtf8().constData());
        if (AGenre == 0) ++echecs;
    };
    frame.ImporterCertificat(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
    const RefPtr<IMagasinCertificats> magasin = OuvrirMagasinCertificats(QStringLiteral("MY"), true);
    for (const RefPtr<ICertificat>& c : magasin->ListerCertificats()) {
        const QString empreinte = c->GetEmpreinteSha1().EnHexa();
        struct stat s {};
        const QString cle = magasin->GetHandle() + u'/' + empreinte + QStringLiteral(".key");
        const bool avecCle = ::stat(QFile::encodeName(cle).constData(), &s) == 0;
        std::printf("%s %o %u\n", empreinte.toUtf8().constData(), avecCle ? unsigned(s.st_mode & 07777) : 0u,
                    avecCle ? unsigned(s.st_gid) : 0u);
        // found again by its thumbprint
        if (!magasin->ChercherParEmpreinte(c->GetEmpreinteSha1())) ++echecs;
    }
    return echecs == 0 ? 0 : 1;
}
