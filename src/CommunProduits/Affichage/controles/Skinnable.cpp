/*
 * Carries skin data down the control tree, or finds it by walking up. Setting it stores the
 * pointer, serves the skinnable descendants and then fires the object's event, so events come from
 * the bottom up. Init goes the other way: it takes an ancestor's pointer and sets it by that same
 * path. The pointer is not owned, so the skin data must stay alive while an object refers to it.
 */
#include "CommunProduits/Affichage/controles/Skinnable.h"

#include "core/Format.h"

#include <QWidget>

namespace {

TJeuxCouleurs JeuNeutre()
{
    for (const TJeuxCouleurs& j : JeuxCouleursDisponibles())
        if (j.Nom == QLatin1String("NEUTRE")) return j;
    // Without a set of that name the caller gets a default-constructed one, not an error.
    return {};
}

} // namespace

TVWSkinData::TVWSkinData() : JeuCouleurs(JeuNeutre()) {}

TVWCustomSkinnable::TVWCustomSkinnable(QWidget* AControl) : FControl(AControl) {}

void TVWCustomSkinnable::SetVWSkinData(TVWSkinData* ASkinData)
{
    if (ASkinData == FVWSkinData) return;
    // Stored before the walk, so a descendant that searches its ancestors meanwhile already finds
    // the new pointer.
    FVWSkinData = ASkinData;
    // The whole subtree first, so that the container's handler finds its descendants served.
    TOutilSkinnable::PropagerSkinData(FControl, ASkinData);
    if (ASkinData && FOnInitialiseSkinData)
        FOnInitialiseSkinData(ASkinData);
}

bool TVWCustomSkinnable::Init()
{
    TVWSkinData* skinData = nullptr;
    const bool trouve = TOutilSkinnable::ChercherSkinDataParent(FControl, skinData);
    if (trouve)
        SetVWSkinData(skinData);
    return trouve;
}

void TVWCustomSkinnable::InitSiNecessaire()
{
    if (!IsInitialized())
        Init();
}

void TVWCustomSkinnable::ResetSkinData(bool ATraiteControleFils)
{
    // With true, an object that already has no skin data stops at SetVWSkinData's first test, and
    // its descendants are not walked.
    if (ATraiteControleFils)
        SetVWSkinData(nullptr);
    else
        FVWSkinData = nullptr;
}

bool IsInitialized(const TVWCustomSkinnable* ASkinnable)
{
    return ASkinnable && ASkinnable->IsInitialized();
}

bool TOutilSkinnable::ChercherSkinDataParent(const QWidget* AControl, TVWSkinData*& ASkinData)
{
    ASkinData = nullptr;
    // The search starts at the parent: what AControl itself holds plays no part.
    for (QWidget* parent = ParentControle(AControl); parent; parent = ParentControle(parent)) {
        const RefPtr<ISkinnable> s = InterfaceDe<ISkinnable>(parent);
        if (s && s->IsInitialized()) {
            ASkinData = s->GetVWSkinData();
            return true;
        }
    }
    return false;
}

void TOutilSkinnable::PropagerSkinData(const QWidget* AControl, TVWSkinData* ASkinData)
{
    for (QWidget* enfant : ControlesEnfants(AControl)) {
        const RefPtr<ISkinnable> s = InterfaceDe<ISkinnable>(enfant);
        if (s && !EstEnDestruction(enfant))
            s->SetVWSkinData(ASkinData);   // it carries the skin data on below itself
        else
            PropagerSkinData(enfant, ASkinData);
    }
}

std::unique_ptr<TypeDicoDebug> InfosDebugSkinnable(const TVWCustomSkinnable* ASkinnable)
{
    auto dico = std::make_unique<TypeDicoDebug>();
    if (!ASkinnable)
        dico->AppendOrSetValueDbg(TypeDebugGenerique::dgErreur, ErreurVersHTMLDebug(QStringLiteral("VWSkinInformations NIL")));
    else if (const TVWSkinData* s = ASkinnable->GetVWSkinData())
        dico->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, Format("<div>JeuCouleur: %s</div>", s->JeuCouleurs.Nom));
    else
        dico->AppendOrSetValueDbg(TypeDebugGenerique::dgErreur,
                                  ErreurVersHTMLDebug(QStringLiteral("VWSkinInformations.VWSkinData NIL")));
    return dico;
}
