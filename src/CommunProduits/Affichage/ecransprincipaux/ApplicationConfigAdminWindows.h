#pragma once
// The application object of the Windows-configuration mode: the program started with
// "CONFIG_ADMIN_WINDOWS" and a request text, usually elevated, whose only window is the
// Windows-configuration window. It registers a small set of services of its own: the message
// boxes, the image cache, the HTTP client sessions and, when the request asks for it, the
// update-service client.
//
// The request drives changes made with administrator rights (folder rights, URL reservations,
// services): its text is read only through the request reader, which accepts only what its
// allow-list permits; without a reader every request text is refused.
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"
#include "application/ApplicationVelloriaVcl.h"

#include <memory>

class QSocketNotifier;

class TApplicationConfigAdminWindows : public TApplicationVelloriaVcl
{
    VW_CLASS(TApplicationConfigAdminWindows, TApplicationVelloriaVcl)
public:
    static inline const QString ParametreMode = QStringLiteral("CONFIG_ADMIN_WINDOWS");

    TApplicationConfigAdminWindows(IInformationApplication* AInformationApplication, const QString& AParam);
    ~TApplicationConfigAdminWindows() override;

    // Before Execute.
    void DefinirPieces(TPiecesConfigAdminWindows APieces) { FPieces = std::move(APieces); }

    void LireParametres();
    const TypeParamConfigAdminWindows& Param() const { return FParam; }
    IFicheConfigAdminWindows* FicheConfig() const { return FFicheConfig.get(); }

protected:
    void Initialiser() override;
    void Finaliser() override;
    void AvantBouclePrincipale() override;
    void ApresBouclePrincipale() override;

private:
    void SurveillerArretDemande();

    QString FParamStr;
    TypeParamConfigAdminWindows FParam;
    std::unique_ptr<IFicheConfigAdminWindows> FFicheConfig;
    TPiecesConfigAdminWindows FPieces;
    std::unique_ptr<QSocketNotifier> FSurveillanceArret;
};
