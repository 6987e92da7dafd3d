#include "core/Diagnostic.h"
#include <QtGlobal>
#include <atomic>

namespace {
void GestionnaireParDefaut(const QString& AMessage)
{
    qCritical("%s", qUtf8Printable(AMessage));
    Q_ASSERT_X(false, "SignalerErreurInterne", qUtf8Printable(AMessage));
}
std::atomic<TGestionnaireErreurInterne> GGestionnaire{&GestionnaireParDefaut};
} // namespace

void SignalerErreurInterne(const QString& AMessage)
{
    GGestionnaire.load()(AMessage);
}

TGestionnaireErreurInterne DefinirGestionnaireErreurInterne(TGestionnaireErreurInterne AGestionnaire)
{
    return GGestionnaire.exchange(AGestionnaire ? AGestionnaire : &GestionnaireParDefaut);
}
