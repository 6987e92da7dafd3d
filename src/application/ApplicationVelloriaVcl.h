#pragma once
// The application object of a program with a user interface: Qt's event loop run with a wait
// condition, the application services bound to it, and the application's wait service.
#include "application/ApplicationVelloria.h"
#include "core/execution/Attente.h"
#include <memory>

class MainLoopServices;
class QEvent;
class QObject;
class StopSignalWatcher;
class THintManager;

class TApplicationVelloriaVcl : public TApplicationVelloria
{
    VW_CLASS(TApplicationVelloriaVcl, TApplicationVelloria)
public:
    TApplicationVelloriaVcl(IInformationApplication* AInformation, IContexteExecution* AContexteExecution,
                            bool AOrdreStrictSuppressions = false);
    ~TApplicationVelloriaVcl() override;

    // Ends the main loop and gives up the waits in progress (also on SIGTERM and SIGINT).
    static void Terminer();
    static bool Termine();

    // The skinned hints' manager, installed while the application runs with widgets; nil otherwise.
    THintManager* GestionnaireBulles() const { return FGestionnaireBulles.get(); }

protected:
    void Initialiser() override;
    // AvantBouclePrincipale, the loop until the application terminates, a last run of the
    // main-loop services, ApresBouclePrincipale.
    void Executer() override;
    void Finaliser() override;
    // Show the message, when there is one.
    void SurErreurInitialisation(const QString& AClasse, const QString& AMessage) override;
    void SurErreurExecution(const QString& AClasse, const QString& AMessage) override;
    // Finalisation errors are not shown.
    void SurErreurFinalisation(const QString& AClasse, const QString& AMessage) override;

    // The process's short date format, from the user's locale.
    virtual void InitialiserFormatDate();
    // Every event of the application passes here first; ATraite stops it.
    virtual void SurMessageApplication(QObject* ADestinataire, QEvent* AEvenement, bool& ATraite);
    // Before the loop: a mode with nothing to loop for may terminate here; EAbort ends the mode
    // silently, another exception shows its message first.
    virtual void AvantBouclePrincipale() {}
    // After the loop: stops every application service. Overrides call it last.
    virtual void ApresBouclePrincipale();
    // Once, when the main loop quits.
    virtual void SurEvenementApplication() {}

private:
    class TFiltreEvenements;

    std::unique_ptr<MainLoopServices> FBoucle;
    std::unique_ptr<TFiltreEvenements> FFiltre;
    std::unique_ptr<StopSignalWatcher> FSignauxArret;
    std::unique_ptr<THintManager> FGestionnaireBulles;
};

// The application's wait service; raises the dictionary's error when none is registered.
RefPtr<IAttente> GetAttente();

// Shows a message to the user: through the display layer's simple-message box once it installs
// itself here, on the standard error output until then (and in modes without a screen).
using TAfficheurMessageApplication = void (*)(const QString& AMessage, const QString& ATitre);
// Returns the previous one; nullptr restores the standard error output.
TAfficheurMessageApplication DefinirAfficheurMessageApplication(TAfficheurMessageApplication AAfficheur);
void AfficherMessageApplication(const QString& AMessage, const QString& ATitre = QString());
