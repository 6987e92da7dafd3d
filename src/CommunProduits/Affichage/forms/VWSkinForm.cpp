/*
 * Gives a form its skin by holding a skinnable object and forwarding the skin interface to it. The
 * constructors create that object, and the end of the creation fetches the numbered skin data from
 * the manager if one is registered. From the start of destruction the object may be gone, so the
 * forwarding methods check for null and fall back to null, false or an empty event.
 */
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

#include "CommunProduits/Affichage/controles/GestionSkin.h"

TVWSkinForm::TVWSkinForm(QObject* AOwner, int32_t ANumeroSkin) : inherited(AOwner), FNumeroSkin(ANumeroSkin)
{
    InitialiserSkin();
}

// The application object is no widget: such a form has no owner window at all.
TVWSkinForm::TVWSkinForm(TSansProprietaire, QObject* AOwner, int32_t ANumeroSkin)
    : inherited(static_cast<QObject*>(qobject_cast<QWidget*>(AOwner))), FNumeroSkin(ANumeroSkin)
{
    // The cast in the initialiser list yields null for an owner that is not a widget, so the base
    // then receives no owner.
    InitialiserSkin();
}

TVWSkinForm* TVWSkinForm::CreateNewAvecSkin(QObject* AOwner, const QString& ACaption, int32_t ANumeroSkin)
{
    auto* fiche = new TVWSkinForm(TSansProprietaire{}, AOwner, ANumeroSkin);
    // The qualified call skips this class's own override, so the skin is applied once, below,
    // after the caption is set.
    fiche->TVWCustomForm::TerminerCreation();
    fiche->setWindowTitle(ACaption);
    RefPtr<IGestionSkin> gestion;
    if (TryGetGestionSkin(gestion)) fiche->SetVWSkinData(gestion->GetSkinData(ANumeroSkin));
    return fiche;
}

TVWSkinForm::~TVWSkinForm()
{
    Destroying();
    // reset() empties the pointer before deleting the object, so a call back into the form
    // meanwhile takes the null branch.
    FVWSkinInformations.reset();
}

void TVWSkinForm::InitialiserProprietes()
{
    inherited::InitialiserProprietes();
    // Replaces the object made by the constructor; whatever was set on the earlier one is lost.
    InitialiserSkin();
}

void TVWSkinForm::InitialiserSkin()
{
    FVWSkinInformations = std::make_unique<TVWCustomSkinnable>(this);
    FVWSkinInformations->SetOnInitialiseSkinData(TEventInitSkinData::De<&TVWSkinForm::SurInitSkinData>(this));
}

void TVWSkinForm::SurInitSkinData(TVWSkinData* ASkinData)
{
    // Tested at each call, so the handler can be assigned after construction.
    if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
}

void TVWSkinForm::TerminerCreation()
{
    inherited::TerminerCreation();
    RefPtr<IGestionSkin> gestion;
    if (TryGetGestionSkin(gestion)) SetVWSkinData(gestion->GetSkinData(FNumeroSkin));
}

TVWSkinData* TVWSkinForm::GetVWSkinData() { return FVWSkinInformations ? FVWSkinInformations->GetVWSkinData() : nullptr; }

void TVWSkinForm::SetVWSkinData(TVWSkinData* ASkinData)
{
    if (FVWSkinInformations) FVWSkinInformations->SetVWSkinData(ASkinData);
}

// The leading :: selects the free function; the plain name would find this method, which takes no
// argument.
bool TVWSkinForm::IsInitialized() { return ::IsInitialized(FVWSkinInformations.get()); }

TEventInitSkinData TVWSkinForm::GetOnInitialiseSkinData()
{
    return FVWSkinInformations ? FVWSkinInformations->GetOnInitialiseSkinData() : TEventInitSkinData();
}

void TVWSkinForm::SetOnInitialiseSkinData(TEventInitSkinData AEvent)
{
    // Goes into the slot where InitialiserSkin put SurInitSkinData, the relay to
    // OnPostInitSkinData.
    if (FVWSkinInformations) FVWSkinInformations->SetOnInitialiseSkinData(AEvent);
}

bool TVWSkinForm::GetUseSkinFont() { return FVWSkinInformations && FVWSkinInformations->GetUseSkinFont(); }

void TVWSkinForm::SetUseSkinFont(bool AValeur)
{
    if (FVWSkinInformations) FVWSkinInformations->SetUseSkinFont(AValeur);
}

void TVWSkinForm::ResetSkinData(bool ATraiteControleFils)
{
    if (FVWSkinInformations) FVWSkinInformations->ResetSkinData(ATraiteControleFils);
}
