#pragma once
// The class every form of the program derives from: the form base with the skin data its
// controls draw with, taken from the skin manager (number 1, the window skin) when the form is
// made, and passed on to the skinned controls below it.
#include "CommunProduits/Affichage/controles/Skinnable.h"
#include "CommunProduits/Affichage/forms/VWForm.h"

class TVWSkinForm : public TAvecInterfaces<TVWCustomForm, ISkinnable>
{
    VW_CLASS(TVWSkinForm, TVWCustomForm)
public:
    // CreateAvecSkin: the skin data of that number, when a skin manager is registered, once the
    // creation has ended (CreerFiche).
    explicit TVWSkinForm(QObject* AOwner, int32_t ANumeroSkin = 1);
    // CreateNewAvecSkin: for a form without construction of its own; the owner is used as it
    // is (no main form in place of the application, no popup parent).
    static TVWSkinForm* CreateNewAvecSkin(QObject* AOwner, const QString& ACaption, int32_t ANumeroSkin = 1);
    ~TVWSkinForm() override;

    TVWCustomSkinnable* VWSkinInformations() const { return FVWSkinInformations.get(); }
    TEventInitSkinData OnPostInitSkinData;

    TVWSkinData* GetVWSkinData() override;
    void SetVWSkinData(TVWSkinData* ASkinData) override;
    bool IsInitialized() override;
    TEventInitSkinData GetOnInitialiseSkinData() override;
    void SetOnInitialiseSkinData(TEventInitSkinData AEvent) override;
    bool GetUseSkinFont() override;
    void SetUseSkinFont(bool AValeur) override;
    void ResetSkinData(bool ATraiteControleFils) override;

    void TerminerCreation() override;

protected:
    void InitialiserProprietes() override;

private:
    struct TSansProprietaire {};
    TVWSkinForm(TSansProprietaire, QObject* AOwner, int32_t ANumeroSkin);
    void InitialiserSkin();
    void SurInitSkinData(TVWSkinData* ASkinData);

    std::unique_ptr<TVWCustomSkinnable> FVWSkinInformations;
    int32_t FNumeroSkin;
};
