#pragma once
// "Paramètres du serveur SMTP": one SMTP configuration edited with the settings frame, which may
// start from one of the server's sending profiles. Nothing is saved here: the caller reads
// GetConfigSmtp after "Valider".
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/execution/Attente.h"
#include "network/ParametresInternet.h"

class QMenu;
class TFrameParametresMessagerie;
class TVWButton;
class TVWSkinPanel;
struct IInformationApplication;
struct IServiceProfilsMessagerie;
struct ISessionsClientsHttp;

class TFicheConfigurationSmtp : public TVWSkinForm
{
    VW_CLASS(TFicheConfigurationSmtp, TVWSkinForm)
public:
    // AServiceProfils may be nil.
    TFicheConfigurationSmtp(QObject* AOwner, IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                            IAttente* AAttente, IServiceProfilsMessagerie* AServiceProfils,
                            const TypeParametresSmtp& AParametresSmtp, bool AAvecAnciennesVersionsTLS);
    ~TFicheConfigurationSmtp() override;

    TypeConfigSmtp GetConfigSmtp();

    void btnValiderClick(QObject* ASender = nullptr);
    void btnRecuperationProfilsClick(QObject* ASender = nullptr);
    // The profile at that position of the list replaces the frame's configuration.
    void ChoisirProfil(int32_t APosition);

    const TArrayProfilMessagerie& Profils() const { return FProfils; }
    TFrameParametresMessagerie* Frame() const { return FFrame; }
    TVWSkinPanel* pnlProfilsMessagerie = nullptr;
    TVWButton* btnRecuperationProfils = nullptr;
    TVWSkinPanel* pnlBoutons = nullptr;
    TVWButton* btnValider = nullptr;
    TVWButton* btnAnnuler = nullptr;
    QMenu* popupChoixProfil = nullptr;

private:
    void VWSkinFormCreate();
    void btnAnnulerClick(QObject* ASender);

    RefPtr<IServiceProfilsMessagerie> FServiceProfils;
    TArrayProfilMessagerie FProfils;
    TFrameParametresMessagerie* FFrame = nullptr;
};
