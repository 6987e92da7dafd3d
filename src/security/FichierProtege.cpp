#include "security/FichierProtege.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/EcritureAtomique.h"
#include <QSaveFile>

VW_RESOURCESTRING(SEcritureFichierProtegeImpossible, "Impossible d'écrire le fichier %s : %s");

void EcrireFichierProtege(const QString& AChemin, const QByteArray& AContenu)
{
    QSaveFile fichier(AChemin);
    fichier.setDirectWriteFallback(false);
    // the permissions before the first byte, whatever the umask and the old file's
    const bool ok = fichier.open(QIODevice::WriteOnly) && fichier.setPermissions(PermissionsFichierProtege)
                    && fichier.write(AContenu) == AContenu.size() && ValiderFichier(fichier);
    if (!ok) {
        const QString raison = fichier.errorString();
        fichier.cancelWriting();
        throw EWriteError(Format(LoadResString(SEcritureFichierProtegeImpossible), AChemin, raison));
    }
}
