// What the translation dictionary's readers need of the language switcher, for a target that
// gives them text directly: no language module, nothing to release.
#include "application/ChangementDeLangue.h"
#include "application/HooksTraduction.h"

void LibererChangementDeLangue() {}

ResourceModuleHandle LoadResourceModuleModifiee(const QString&)
{
    return 0;
}
