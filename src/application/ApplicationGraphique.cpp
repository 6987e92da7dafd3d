#include "application/ApplicationGraphique.h"

#include "application/ApplicationVelloriaVcl.h"
#include "core/Diagnostic.h"
#include "core/Exception.h"

namespace {

TApplicationGraphique::TGestionnaireException& GestionnaireException()
{
    static TApplicationGraphique::TGestionnaireException g;
    return g;
}

} // namespace

TApplicationGraphique::TApplicationGraphique(int& AArgc, char** AArgv) : QApplication(AArgc, AArgv)
{
}

bool TApplicationGraphique::notify(QObject* ADestinataire, QEvent* AEvenement)
{
    return NotifierProtege(this, ADestinataire, AEvenement);
}

void TApplicationGraphique::SetOnException(TGestionnaireException AGestionnaire)
{
    GestionnaireException() = std::move(AGestionnaire);
}

bool TApplicationGraphique::AvecOnException()
{
    return bool(GestionnaireException());
}

bool TApplicationGraphique::NotifierProtege(QApplication* AApplication, QObject* ADestinataire, QEvent* AEvenement)
{
    try {
        return AApplication->QApplication::notify(ADestinataire, AEvenement);
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        TraiterExceptionApplication(ADestinataire, e);
        return false;
    } catch (...) {
        TraiterExceptionApplication(ADestinataire, Exception(QStringLiteral("Exception inconnue")));
        return false;
    }
}

void TApplicationGraphique::TraiterExceptionApplication(QObject* ASender, const std::exception& AException)
{
    if (dynamic_cast<const EAbort*>(&AException)) return;
    // a copy: the handler may be replaced while it runs (its object going away)
    const TGestionnaireException gestionnaire = GestionnaireException();
    try {
        if (gestionnaire) {
            gestionnaire(ASender, AException);
        } else {
            const QString message = TexteException(AException);
            if (!message.isEmpty()) AfficherMessageApplication(message);
        }
    } catch (const std::exception& e) {
        // the handler's own failure must not reach the event loop either
        SignalerExceptionIgnoree(QStringLiteral("OnException"), TexteException(e));
    } catch (...) {
        SignalerExceptionIgnoree(QStringLiteral("OnException"), QStringLiteral("Exception inconnue"));
    }
}
