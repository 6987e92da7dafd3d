/*
 * Flushes before committing, so a failed write cancels the replacement.
 */
#include "core/EcritureAtomique.h"
#include <QSaveFile>

bool ValiderFichier(QSaveFile& AFichier)
{
    if (!AFichier.flush()) {
        AFichier.cancelWriting();
        return false;
    }
    return AFichier.commit();
}
