/*
 * Adapts the general frame for e-mail sending settings to one administered data server. The
 * constructor draws the service, the application information and the options from the entity, then
 * registers the page for the entity's refreshes; the destructor withdraws it. The instantiator,
 * registered under the page's name, creates the frame when a page is asked for.
 */
#include "console/dataservers/FrameASConfigurationEnvoiEmailServeur.h"

#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QGuiApplication>

namespace {

// The reference starts null and is returned so when there is no entity.
RefPtr<IServiceConfigurationSMTPServeur> ServiceSmtp(TGestionServeurAdministreServeurMD* AEntite)
{
    RefPtr<IServiceConfigurationSMTPServeur> service;
    if (AEntite) AEntite->TryGetService(service);
    return service;
}

} // namespace

// Static, because the constructor calls it while preparing the base class's arguments, before this
// object's own members exist.
uint32_t TFrameASConfigurationEnvoiEmailServeur::Options(TGestionServeurAdministreServeurMD* AEntite, bool AAvecDroits)
{
    uint32_t options = BitEnvoiImmediat | BitAvecTitre;
    // the administrator's controls: the console's session on the server may stop it
    if (AAvecDroits && AEntite && AEntite->PeutArreterServeur()) options |= BitAvecArchivage;
    return options;
}

TFrameASConfigurationEnvoiEmailServeur::TFrameASConfigurationEnvoiEmailServeur(QWidget* AOwner, ISessionsClientsHttp* ASessions,
                                                                               IAttente* AAttente,
                                                                               TGestionServeurAdministreServeurMD* AEntite,
                                                                               bool AAvecDroits,
                                                                               std::function<Qt::KeyboardModifiers()> ALireTouches)
    : inherited(AOwner, AEntite ? AEntite->InformationApplication.Get() : nullptr, ASessions, AAttente, ServiceSmtp(AEntite).Get(),
                Options(AEntite, AAvecDroits)),
      FEntite(AEntite)
{
    setObjectName(QStringLiteral("TFrameASConfigurationEnvoiEmailServeur"));
    // Without a reader, the keyboard's present state is queried, rather than the state at the last
    // event handled.
    const Qt::KeyboardModifiers touches = ALireTouches ? ALireTouches() : QGuiApplication::queryKeyboardModifiers();
    AfficherComptesPrecedents = (touches & Qt::ShiftModifier) && (touches & Qt::ControlModifier);
    // Shift and Ctrl must both be held; either one alone leaves the panel as the base class set
    // it. The panel is tested because it may be absent.
    if (AfficherComptesPrecedents && PanelComptesPrecedents) PanelComptesPrecedents->setVisible(true);
    // Done last, once the page is ready to be refreshed. The entity is borrowed and must outlive
    // the page, as the destructor calls it again.
    if (FEntite) FEntite->AjouterActualisable(this, false);
}

TFrameASConfigurationEnvoiEmailServeur::~TFrameASConfigurationEnvoiEmailServeur()
{
    if (FEntite) FEntite->RetirerActualisable(this, false);
}

bool TFrameASConfigurationEnvoiEmailServeur::EstServeurEnService()
{
    // Without an entity the server counts as out of service, as it does in every state other than
    // ESA_EnService.
    return FEntite && FEntite->GetEtat() == TypeEtatServeurAdministre::ESA_EnService;
}

QWidget* TInstanciateurFrameConfigurationEnvoiEmailServeurMD::CreerFrame(QWidget* AOwner)
{
    // AAvecDroits is false, so pages made here never get BitAvecArchivage, whatever the session's
    // rights. The static_cast relies on the entity's type, which the factory below guarantees.
    return new TFrameASConfigurationEnvoiEmailServeur(AOwner, FSessions.Get(), FAttente.Get(),
                                                      static_cast<TGestionServeurAdministreServeurMD*>(FEntite), false);
}

void DeclarerPageConfigurationEnvoiEmailServeur()
{
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("EMAILSSERVEUR"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(
            NewObject<TInstanciateurFrameConfigurationEnvoiEmailServeurMD>(AEntite, AEntite->SessionsHttp.Get(), AEntite->Attente.Get()));
    });
}
