#pragma once
// The skin data (the colour set a screen is drawn in) and how it travels through the control
// tree: the skin manager gives it to a form, each skinned container passes it on to the
// skinned containers below it, and a container created later or moved under another parent
// looks it up among its ancestors.
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/InfoDebug.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "core/Methode.h"

#include <QObject>

class QWidget;

// Created and owned by the skin manager, without Qt parent.
class TVWSkinData : public QObject
{
public:
    // A copy of the set named "NEUTRE".
    TVWSkinData();

    void AffecterJeuCouleurs(const TJeuxCouleurs& AJeuCouleurs) { JeuCouleurs = AJeuCouleurs; }

    TJeuxCouleurs JeuCouleurs;
};

using TEventInitSkinData = TMethode<void(TVWSkinData*)>;

struct ISkinnable : virtual IInterface
{
    VW_INTERFACE(ISkinnable, "{ADFAF31E-B697-40A4-917B-A68180A263C9}")
    virtual TVWSkinData* GetVWSkinData() = 0;
    virtual void SetVWSkinData(TVWSkinData* ASkinData) = 0;
    virtual bool IsInitialized() = 0;
    virtual TEventInitSkinData GetOnInitialiseSkinData() = 0;
    virtual void SetOnInitialiseSkinData(TEventInitSkinData AEventInitSkinData) = 0;
    virtual bool GetUseSkinFont() = 0;
    virtual void SetUseSkinFont(bool AValeur) = 0;
    virtual void ResetSkinData(bool ATraiteControleFils) = 0;
};

// Owned by its container, which hands its ISkinnable calls to it.
class TVWCustomSkinnable
{
public:
    explicit TVWCustomSkinnable(QWidget* AControl);

    TVWSkinData* GetVWSkinData() const { return FVWSkinData; }
    // The same skin data again changes nothing. Otherwise it is stored, passed on to the tree
    // below the container, and then the container's event fires (not for nil).
    void SetVWSkinData(TVWSkinData* ASkinData);
    // There is no design state: initialised exactly when a skin data is set.
    bool IsInitialized() const { return FVWSkinData != nullptr; }
    // Takes the skin data of the nearest initialised skinnable ancestor; false when none.
    bool Init();
    void InitSiNecessaire();
    TEventInitSkinData GetOnInitialiseSkinData() const { return FOnInitialiseSkinData; }
    void SetOnInitialiseSkinData(TEventInitSkinData AEvent) { FOnInitialiseSkinData = AEvent; }
    bool GetUseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool AValeur) { FUseSkinFont = AValeur; }
    // True: the skin data goes, for every skinnable descendant too. False: only here, silently.
    void ResetSkinData(bool ATraiteControleFils);

    QWidget* Control() const { return FControl; }

private:
    TVWSkinData*       FVWSkinData = nullptr;   // not owned
    TEventInitSkinData FOnInitialiseSkinData;
    bool               FUseSkinFont = true;
    QWidget*           FControl;
};

// A nil skinnable object counts as not initialised.
bool IsInitialized(const TVWCustomSkinnable* ASkinnable);

// The two walks of the control tree.
class TOutilSkinnable
{
public:
    TOutilSkinnable() = delete;
    // The skin data of the nearest initialised skinnable ancestor; an uninitialised one is
    // passed over.
    static bool ChercherSkinDataParent(const QWidget* AControl, TVWSkinData*& ASkinData);
    // Serves every skinnable descendant that is not the child of another skinnable one (which
    // passes it on itself); a descendant being destroyed is not served but its children are.
    static void PropagerSkinData(const QWidget* AControl, TVWSkinData* ASkinData);
};

// The skin part of a skinned container's debug information: the colour set's name, or the
// error that the skinnable object or its skin data is missing.
std::unique_ptr<TypeDicoDebug> InfosDebugSkinnable(const TVWCustomSkinnable* ASkinnable);
