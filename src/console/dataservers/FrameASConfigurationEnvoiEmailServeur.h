#pragma once
// The page "EMAILSSERVEUR" of a data server: the server's own sending settings, bound to the
// entity, refreshed with it and applied only while the server is in service.
#include "application/ServiceVelloriaActualisation.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "mail/ecrans/FrameConfigurationEnvoiEmailServeur.h"

class TGestionServeurAdministreServeurMD;

class TFrameASConfigurationEnvoiEmailServeur : public TAvecInterfaces<TFrameConfigurationEnvoiEmailServeur, IActualisable>
{
    VW_CLASS(TFrameASConfigurationEnvoiEmailServeur, TFrameConfigurationEnvoiEmailServeur)
public:
    // The frame's options: every change sent at once and the title, plus the administrator's
    // controls when AAvecDroits and the session's right allow them. ALireTouches: the keys held
    // at creation (tests give theirs).
    TFrameASConfigurationEnvoiEmailServeur(QWidget* AOwner, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                           TGestionServeurAdministreServeurMD* AEntite, bool AAvecDroits,
                                           std::function<Qt::KeyboardModifiers()> ALireTouches = {});
    ~TFrameASConfigurationEnvoiEmailServeur() override;

    void Actualiser() override { ActualiserDepuisServeur(); }
    bool EstServeurEnService() override;

    static uint32_t Options(TGestionServeurAdministreServeurMD* AEntite, bool AAvecDroits);

private:
    TGestionServeurAdministreServeurMD* FEntite;   // not owned
};

class TInstanciateurFrameConfigurationEnvoiEmailServeurMD : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameConfigurationEnvoiEmailServeurMD, TInstanciateurFrameAS)
public:
    TInstanciateurFrameConfigurationEnvoiEmailServeurMD(TEntiteAdministrable* AEntite, ISessionsClientsHttp* ASessions,
                                                        IAttente* AAttente)
        : inherited(AEntite), FSessions(ASessions), FAttente(AAttente)
    {
    }
    QWidget* CreerFrame(QWidget* AOwner) override;

private:
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
};

void DeclarerPageConfigurationEnvoiEmailServeur();
