#pragma once
// The vertical tab strip of the main window: one drawn tab per page of the displayed entity,
// its three-state picture at the left and its caption beside it. After a page's activation the
// strip tells the main window which object to show: the current sub-page of the tab when it
// has visible ones, else the tab's own page.
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/onglets/VWControleCollectionAffichage.h"
#include "servers/InterfacesConsoleServeurs.h"

class TVWPngImage;
class TVWControleCollectionAffichageAS;

class TGraphicOngletAS : public TGraphicTab
{
public:
    TGraphicOngletAS(TVWControleCollectionAffichageAS* AControle, TObjetAffichage* AObjet);

    void DessinerLibelle(TCanvas& ACanvas) override;
    // A click on the current tab shows its page again.
    bool PeutReactiver() override { return true; }
    void DessinerSeparateur(TCanvas&) override {}
    void DessinerFondCourant(TCanvas& ACanvas) override;
    void DessinerFondSurvol(TCanvas& ACanvas) override;
    void DessinerFondNormal(TCanvas& ACanvas) override;
    void AppliquerPolice(TCanvas& ACanvas) override;
    TColor CouleurSousLibelle() const override;
    TRect GetRectLibelle(TCanvas& ACanvas) override;
    int32_t GetLargeur(int32_t AGenre) override;

    // 0 normal, 1 disabled, 2 current or hovered.
    int32_t EtatImage() const;
    // Nil for a page without picture.
    const TVWPngImage* Image() const;

private:
    void DessinerFondArrondi(TCanvas& ACanvas, TColor ACouleur);
    void DessinerImage(TCanvas& ACanvas);
    int32_t LargeurImage() const;
    int32_t HauteurImage() const;
    TVWControleCollectionAffichageAS* FControleAS;
};

class TVWControleCollectionAffichageAS : public TAvecInterfaces<TVWControleCollectionAffichage, IControleAffichageEntite>
{
    VW_CLASS(TVWControleCollectionAffichageAS, TVWControleCollectionAffichage)
public:
    explicit TVWControleCollectionAffichageAS(QWidget* AOwner = nullptr);

    void ActiverPage(TGraphicTab* AOnglet, bool AParametre) override;

    void ReconstruireOnglets() override { MettreAJourOnglets(false); }
    void SetEnabled(bool AActif) override { setEnabled(AActif); }
    bool SelectionnerPage(const QString& AIdentifiant) override;

    // The window's colour set: the current tab in its dark colour, the hovered one in its light one.
    TJeuxCouleurs JeuCouleurs;
    // After a page's activation, with the object to show.
    TNotifyActionObjetAffichage OnActivationPageAS;
};
