#pragma once
// What every skinned container adds around its skinnable object: it creates it with itself as
// the control and its own `InitialiserSkinData` as the event, answers ISkinnable through it,
// looks the skin data up when its parent changes, and frees it in its destructor.
//
//     class TVWCustomFlowPanel : public TConteneurSkinnable<QWidget>
//     {
//         VW_CLASS(TVWCustomFlowPanel, TComposantInterfacable)
//         ...
//     };
//
// Qt tells a widget of a new parent (`QEvent::ParentChange`) only when it is moved: a container
// built with its parent finds its skin data when an ancestor passes it on, when its parent
// changes, or, for the panels, at its next paint (where the platform erased the background).
#include "CommunProduits/Affichage/controles/Skinnable.h"
#include "core/ObjetInterfacable.h"

#include <QEvent>
#include <memory>

template <typename W>
class TConteneurSkinnable : public W, public TAvecInterfaces<TComposantInterfacable, ISkinnable>
{
    VW_CLASSE_INTERMEDIAIRE(TConteneurSkinnable)
public:
    explicit TConteneurSkinnable(QWidget* AOwner = nullptr)
        : W(AOwner), FSkinnable(std::make_unique<TVWCustomSkinnable>(this))
    {
        FSkinnable->SetOnInitialiseSkinData(TEventInitSkinData::De<&TConteneurSkinnable::InitialiserSkinData>(this));
    }

    ~TConteneurSkinnable() override
    {
        Destroying();
        FSkinnable.reset();
    }

    // Writing it has no effect: the container keeps its own.
    TVWCustomSkinnable* VWSkinInformations() const { return FSkinnable.get(); }

    TVWSkinData* GetVWSkinData() override { return FSkinnable ? FSkinnable->GetVWSkinData() : nullptr; }
    void SetVWSkinData(TVWSkinData* ASkinData) override
    {
        if (FSkinnable) FSkinnable->SetVWSkinData(ASkinData);
    }
    bool IsInitialized() override { return ::IsInitialized(FSkinnable.get()); }
    TEventInitSkinData GetOnInitialiseSkinData() override
    {
        return FSkinnable ? FSkinnable->GetOnInitialiseSkinData() : TEventInitSkinData();
    }
    void SetOnInitialiseSkinData(TEventInitSkinData AEvent) override
    {
        if (FSkinnable) FSkinnable->SetOnInitialiseSkinData(AEvent);
    }
    bool GetUseSkinFont() override { return FSkinnable && FSkinnable->GetUseSkinFont(); }
    void SetUseSkinFont(bool AValeur) override
    {
        if (FSkinnable) FSkinnable->SetUseSkinFont(AValeur);
    }
    void ResetSkinData(bool ATraiteControleFils) override
    {
        if (FSkinnable) FSkinnable->ResetSkinData(ATraiteControleFils);
    }

protected:
    // The handler of the skinnable object's event: the skin data has reached this container
    // and all the skinnable ones below it.
    virtual void InitialiserSkinData(TVWSkinData* /*ASkinData*/) {}

    void InitSkinSiNecessaire()
    {
        if (FSkinnable && !EnDestruction()) FSkinnable->InitSiNecessaire();
    }

    bool event(QEvent* AEvent) override
    {
        const bool r = W::event(AEvent);
        if (AEvent->type() == QEvent::ParentChange)
            InitSkinSiNecessaire();
        return r;
    }

private:
    std::unique_ptr<TVWCustomSkinnable> FSkinnable;
};
