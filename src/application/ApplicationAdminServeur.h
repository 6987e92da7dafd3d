#pragma once
// The console's application object: the services its screens use, registered once the common
// start-up checks passed and taken down after the main loop.
#include "application/ApplicationGraphique.h"
#include <functional>

class TApplicationAdminServeur : public TApplicationCommuneGraphique
{
    VW_CLASS(TApplicationAdminServeur, TApplicationCommuneGraphique)
public:
    // The extensions dictionary is not asked for a strict order of removals.
    TApplicationAdminServeur(IInformationApplication* AInformation, IContexteExecution* AContexteExecution);

    // What the layers above the application start once its services are registered (the
    // administered servers) and stop after the main loop.
    std::function<void()> DemarrageConsole;
    std::function<void()> ArretConsole;

protected:
    // Registers the deferred-processing queue.
    void Initialiser() override;
    void Finaliser() override;
    void AvantBouclePrincipale() override;
    // The jobs still queued are released unrun, before the application services stop.
    void ApresBouclePrincipale() override;
};
