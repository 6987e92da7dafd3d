#pragma once
// The page of the list of remote servers: a selection list with a creation line (name, host,
// port), cells edited in place, deletion, and "Administrer", which asks the main window to show
// the chosen server. Each change goes to the list of remote servers, which saves the parameter
// file and tells the registry; the bar follows.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "console/shell/InstanciateurFrameAS.h"
#include <QPointer>
#include <cstdint>
#include <memory>

class TContenuServeursADistance;
class TEntiteAdministrableListeServeursADistance;
class TListeSelec;
class TVWButton;
class TVWPanelTitre;
class TVWPopupMenu;
class TVWSkinPanel;

class TFrameASListeServeursADistance : public TVWSkinFrame
{
    VW_CLASS(TFrameASListeServeursADistance, TVWSkinFrame)
public:
    // Empty texts select the defaults.
    TFrameASListeServeursADistance(QWidget* AOwner, TEntiteAdministrableListeServeursADistance* AEntite,
                                   uint16_t APortParDefaut, const QString& ATitreListe, const QString& ALibelleCreation);
    ~TFrameASListeServeursADistance() override;

    // The rows read again from the list, the choice kept.
    void Remplir();
    void BtnAdministrerClick(QObject* ASender = nullptr);
    // The list's context menu: with exactly one line chosen.
    void RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes);
    void SurChangementSelection(TListeSelec* AListe);

    TListeSelec* Liste() const { return FListe; }
    TContenuServeursADistance* Contenu_() const { return FContenu; }

    TVWSkinPanel* PanelPrincipal = nullptr;
    TVWPanelTitre* PanelTitreListe = nullptr;
    TVWSkinPanel* PanelBouton = nullptr;
    TVWButton* BtnAdministrer = nullptr;
    TVWSkinPanel* PanelListe = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void VWSkinFrameCreate();
    void PanelPrincipalResize();

    TEntiteAdministrableListeServeursADistance* FEntite;
    TListeSelec* FListe = nullptr;                  // owned
    TContenuServeursADistance* FContenu = nullptr;  // owned
    RefPtr<IContainerListeSelec> FContainer;
    uint16_t FPortParDefaut;
    QString FLibelleCreation;
};

class TInstanciateurFrameASListeServeursADistance : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameASListeServeursADistance, TInstanciateurFrameAS)
public:
    TInstanciateurFrameASListeServeursADistance(TEntiteAdministrable* AEntite, uint16_t APortParDefaut,
                                                const QString& ATitreListe, const QString& ALibelleCreation)
        : inherited(AEntite), FPortParDefaut(APortParDefaut), FTitreListe(ATitreListe), FLibelleCreation(ALibelleCreation)
    {
    }
    // Raises the invalid-cast error when the entity is not the list's.
    QWidget* CreerFrame(QWidget* AOwner) override;

private:
    uint16_t FPortParDefaut;
    QString FTitreListe;
    QString FLibelleCreation;
};
