#pragma once
// The Qt application object of the programs with windows. Every event goes through notify, which
// catches what an event handler or a slot throws: an exception must never unwind through Qt's
// event loop. A caught exception goes to the application's exception handler (OnException), or,
// without one, its message is shown; EAbort ends the operation silently.
#include <QApplication>
#include <exception>
#include <functional>

class TApplicationGraphique : public QApplication
{
public:
    TApplicationGraphique(int& AArgc, char** AArgv);

    bool notify(QObject* ADestinataire, QEvent* AEvenement) override;

    using TGestionnaireException = std::function<void(QObject* ASender, const std::exception& AException)>;
    // The handler of the exceptions that reach the event loop; nil: the message is shown.
    static void SetOnException(TGestionnaireException AGestionnaire);
    static bool AvecOnException();

    // What notify does, on any Qt application: the event delivered by QApplication's own notify,
    // an exception handed to the handler. Never raises; an exception is answered false.
    static bool NotifierProtege(QApplication* AApplication, QObject* ADestinataire, QEvent* AEvenement);
    // Hands a caught exception to the handler (or shows it); never raises.
    static void TraiterExceptionApplication(QObject* ASender, const std::exception& AException);
};
