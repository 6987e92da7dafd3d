// Declares every delegation class, makes one set by protocol and ends. Linked with the core
// first, so that the core's statics are made before the delegation module's and go after them:
// the module's process-wide slots must not be released by the statics' end before the late
// finalisers run. Exit code 0 when all went well.
#include "core/ClasseFinalisable.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/delegation/ParametresDelegationAuthentification.h"
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DeclarerClassesDelegation();
    if (!TFabriqueDelegationAuthentification::InstancierParametres(TypeDelegationAuthentification::daCAS, TGUID(),
                                                                   QStringLiteral("essai"), TGUID()))
        return 2;
    // the slot's finaliser waits for the process's end
    return TClasseFinalisable::NbEnregistrees(TypeGenreClasseFinalisable::cfFinalisationPrecoce) > 0 ? 0 : 3;
}
