#pragma once
// The base of the forms that host a print-settings panel: the form is made exactly as tall as
// its panel needs each time it schedules its fitting to the work area (when it is shown, and
// whenever a derived form asks again after changing the panel's options). It keeps a text and
// an options provider for the derived form.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"

class TVWSkinImprimanteListeDesign;

class TVWSkinFormImpression : public TVWSkinForm
{
    VW_CLASS(TVWSkinFormImpression, TVWSkinForm)
public:
    TVWSkinFormImpression(QObject* AOwner, const QString& ATexte, IFournisseurOptionsFicheImpression* AFournisseurOptions);
    ~TVWSkinFormImpression() override;

    IFournisseurOptionsFicheImpression* FournisseurOptions() const { return FFournisseurOptions.Get(); }
    const QString& Texte() const { return FTexte; }

    // Derived forms set up their controls here; not called by this class.
    virtual void InitialiserControles() {}
    // The first print-settings panel among the form's controls, in their order; nil when none.
    TVWSkinImprimanteListeDesign* GetPanneauImpression() const;
    // The panel fills the form, whose client height becomes what the panel needs.
    void AjusterHauteurAuPanneau();

    void AjusterALaZoneDeTravailDiffere() override;

protected:
    void AvantAffichage() override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    RefPtr<IFournisseurOptionsFicheImpression> FFournisseurOptions;
    QString FTexte;
};
