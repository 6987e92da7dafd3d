#pragma once
// The application object shared by the product's programs: start-up checks on top of the main
// loop.
#include "application/ApplicationVelloriaVcl.h"

class TApplicationCommuneVelloria : public TApplicationVelloriaVcl
{
    VW_CLASS(TApplicationCommuneVelloria, TApplicationVelloriaVcl)
public:
    TApplicationCommuneVelloria(IInformationApplication* AInformation, IContexteExecution* AContexteExecution,
                                bool AOrdreStrictSuppressions = false);

    // Raises when the ICU service reports the library not loaded. Called by the programs that
    // compare with ICU.
    void VerifierIcu();

protected:
    // The special folders and the application information must be there; an incorrect
    // installation stops the start-up. Then the interlocutors' manager and the two event journals
    // are registered.
    void Initialiser() override;
    void Finaliser() override;
    virtual QString TexteComplementaire() { return {}; }

    void VerifierInstallation(IInformationApplication* AInformation);
};
