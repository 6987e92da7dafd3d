#pragma once
// The page where a connection to the controller goes (address or host name, TCP port): changed
// directly or by a search on the local network, its progress, and the entity's connect action.
// It knows the connection only as IGestionConnexionControleur, so that it serves the console's
// own controller client and a data server's connection alike.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "application/ServiceVelloriaActualisation.h"
#include "servers/GestionASConnexionServeur.h"

#include <functional>

class QAction;
class TEntiteAdministrable;
class TFrame_ConnexionServeurAvecDecouverte;
class TVWButton;
class TVWGaugeInfinie;
class TVWLabel;
class TVWPanelTitre;

class TFrameASChoixServeur : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFrameASChoixServeur, TVWSkinFrame)
public:
    TFrameASChoixServeur(QWidget* AOwner, TEntiteAdministrable* AEntite, uint32_t ACritere1, uint32_t ACritere2,
                         uint32_t ACritere3, bool AAvecColonneBase, const QString& ACaptionRecherche,
                         const QString& AConsigneRecherche);
    ~TFrameASChoixServeur() override;

    virtual void AppliquerLibelles() = 0;
    virtual void SurChangementAdresse(const QString& ATexte) = 0;
    virtual void SurChangementPort(uint16_t APort) = 0;
    void Actualiser() override = 0;

    // What the skin's first set-up runs: the texts, the search button beside its label, a refresh.
    void PanelParametreConnexionServeurPostInitSkinData();

    QWidget* PanelParametreConnexionServeur = nullptr;
    TVWLabel* LabelAccesDirect = nullptr;
    QWidget* pnlConfigurationControleur = nullptr;
    TVWPanelTitre* PanelTitreChoixServeur = nullptr;
    TVWButton* BtnDeconnecter = nullptr;
    TFrame_ConnexionServeurAvecDecouverte* Decouverte() const { return FDecouverte; }

protected:
    TEntiteAdministrable* FEntite;   // not owned: it outlives its pages
    TFrame_ConnexionServeurAvecDecouverte* FDecouverte = nullptr;
};

class TFrameASChoixControleur : public TFrameASChoixServeur
{
    VW_CLASS(TFrameASChoixControleur, TFrameASChoixServeur)
public:
    static constexpr int32_t LargeurJauge = 174;
    static constexpr int32_t HauteurJauge = 15;

    TFrameASChoixControleur(QWidget* AOwner, TEntiteAdministrable* AEntite, QAction* AActionConnexion,
                            IGestionConnexionControleur* AConnexion, uint32_t ACritere1, uint32_t ACritere2,
                            uint32_t ACritere3);
    ~TFrameASChoixControleur() override;

    void AppliquerLibelles() override;
    void SurChangementAdresse(const QString& ATexte) override;
    void SurChangementPort(uint16_t APort) override;
    void Actualiser() override;

    TVWButton* BtnValeursParDefaut = nullptr;
    TVWGaugeInfinie* JaugeConnexion = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void CentrerJauge();
    void CopierAction();
    void Appeler(const std::function<void()>& AAppel);

    RefPtr<IGestionConnexionControleur> FConnexion;
    QAction* FActionConnexion;   // the entity's
};
