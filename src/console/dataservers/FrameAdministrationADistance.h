#pragma once
// The page "Administration à distance" of a local data server: switching the remote
// administration on or off, its TCP port, and the IP address blocks allowed to connect, each
// change sent to the server at once, then the server's real state read back.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/dataservers/EditionBlocsIp.h"
#include "console/shell/InstanciateurFrameAS.h"

class TGestionASAdministrationADistance;
class TGestionServeurAdministre;
class TVWButton;
class TVWCheckBox;
class TVWLabel;
class TVWPanelEdit;
class TVWPanelTitre;
class TVWSkinListe;
class TVWSkinPanel;
class TFrameAdministrationADistance;

// The one column of the blocks' list: its drawing and its edit go to the page.
class TInfoColonneVWSkinListe1 : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneVWSkinListe1(TFrameAdministrationADistance* AFiche, TVWSkinListe* AListe, int32_t ALargeur,
                             const QString& ADefaultHintCelluleTitre);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    bool EditableAvecProcedureEdition() override { return true; }

    TFrameAdministrationADistance* FFiche;
};

class TFrameAdministrationADistance : public TVWSkinFrame
{
    VW_CLASS(TFrameAdministrationADistance, TVWSkinFrame)
public:
    TFrameAdministrationADistance(QWidget* AOwner, TGestionServeurAdministre* AEntite);
    ~TFrameAdministrationADistance() override;

    // Shows the extension's settings (on each refresh of the entity, through FActualisable).
    void Actualiser();

    void chkActiverClick(QObject* ASender = nullptr);
    void VWPanelEditPortClick(QObject* ASender = nullptr);
    void btnDefautClick(QObject* ASender = nullptr);
    void ListesSurSuppression(QObject* ASender = nullptr);
    // The block of a list row; the creation row (and any row past the blocks) edits a new one.
    void EditerBloc(int32_t ARow);
    int32_t NombreLignesFixes() const;

    TVWPanelTitre* VWPanelTitre = nullptr;
    TVWCheckBox* chkAutoriser = nullptr;
    TVWSkinPanel* PanelPrincipal = nullptr;
    TVWLabel* lblPort = nullptr;
    TVWPanelEdit* VWPanelEditPort = nullptr;
    TVWButton* btnDefaut = nullptr;
    TVWLabel* LabelErreurActivation = nullptr;
    TVWLabel* lblPolitique = nullptr;
    TVWLabel* lblInfoSecurite = nullptr;
    TVWSkinListe* VWSkinListe1 = nullptr;
    TVWLabel* LabelAucuneAdresseDefinie = nullptr;
    TVWLabel* LabelExplication = nullptr;

    TGestionASAdministrationADistance* Extension() const { return FGestion; }
    const TypeEditionBlocsIp& Blocs() const { return FEditionBlocsIp; }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    friend class TInfoColonneVWSkinListe1;
    void VWSkinFrameCreate();
    void ActualiserListe();
    void Appliquer(bool AActiver, const QString& AAdresseEcoute, uint16_t APortTCP);
    void EnvoyerPlages();

    TGestionServeurAdministre* FEntite;
    TGestionASAdministrationADistance* FGestion = nullptr;   // the entity's
    TypeEditionBlocsIp FEditionBlocsIp;
    RefPtr<IActualisable> FActualisable;
};

class TInstanciateurFrameAdministrationADistance : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameAdministrationADistance, TInstanciateurFrameAS)
public:
    using inherited::inherited;
    // Raises the invalid-cast error for an entity that is not an administered server.
    QWidget* CreerFrame(QWidget* AOwner) override;
};

// The page in the data server's page table.
void DeclarerPageAdministrationADistance();
