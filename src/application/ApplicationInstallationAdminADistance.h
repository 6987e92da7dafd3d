#pragma once
// The one-shot mode that installers run so that the next console start administers remote
// servers: it switches the remote mode of the list of remote servers on and ends, without a
// window.
#include "application/ApplicationVelloriaVcl.h"
#include <QString>

class TApplicationInstallationAdminADistance : public TApplicationVelloriaVcl
{
    VW_CLASS(TApplicationInstallationAdminADistance, TApplicationVelloriaVcl)
public:
    static inline const QString ParametreMode = QStringLiteral("INSTALLATION_ADMINADISTANCE");

    explicit TApplicationInstallationAdminADistance(IInformationApplication* AInformationApplication);

    // Runs the mode; 0, or 1 when the switch failed.
    static int Lancer(IInformationApplication* AInformationApplication);
    int32_t CodeSortie() const { return FCodeSortie; }

protected:
    void AvantBouclePrincipale() override;
    void SurErreurInitialisation(const QString& AClasse, const QString& AMessage) override;

private:
    int32_t FCodeSortie = 0;
};
