#pragma once
// The pages of an administered entity: a display object per page holding the instanciator that
// builds its frame when the page is shown, and the tabs with their three-state pictures. A page
// of a locked entity opens, on a user's request, only once the entity is unlocked.
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "core/ObjetInterfacable.h"

#include <array>
#include <memory>

class QWidget;
class TEntiteAdministrable;

// The parameter of ActiverObjetAffichage: a user's click, or the program's own choice, which
// never asks for a login.
inline constexpr uint8_t ActivationInteractive = 0;
inline constexpr uint8_t ActivationProgramme = 1;

struct IInstanciateurFrameAS : virtual IInterface
{
    VW_INTERFACE(IInstanciateurFrameAS, "{E5BA6A0D-FAAA-4ACC-86B6-2A635DC0B12F}")
    // A new frame each call; the caller owns it.
    virtual QWidget* CreerFrame(QWidget* AOwner) = 0;
};

// Base of every page instanciator: it keeps no frame between calls.
class TInstanciateurFrameAS : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFrameAS>
{
    VW_CLASS(TInstanciateurFrameAS, TObjetInterfacable)
public:
    explicit TInstanciateurFrameAS(TEntiteAdministrable* AEntite) : inherited(true), FEntite(AEntite) {}

protected:
    TEntiteAdministrable* FEntite;   // not owned
};

class TAffichageAS : public TObjetAffichage
{
    VW_CLASS(TAffichageAS, TObjetAffichage)
public:
    TAffichageAS(TCollectionAffichage* ACollection, const QString& AIdentifiant, TEntiteAdministrable* AEntite);

    TEntiteAdministrable* Entite() const { return FEntite; }
    RefPtr<IInstanciateurFrameAS> Instanciateur;

private:
    void AvantActivation(TObjetAffichage* AObjet, uint8_t AParametre, bool& AAccepte);

    TEntiteAdministrable* FEntite;   // not owned
};

// One tab: its sub-pages in its own sub-collection. Display objects are made with NewObject.
class TOngletAS : public TAffichageAS
{
    VW_CLASS(TOngletAS, TAffichageAS)
public:
    TOngletAS(TCollectionAffichage* ACollection, const QString& AIdentifiant, TEntiteAdministrable* AEntite);
    ~TOngletAS() override;

    // A strip of three equal states side by side, at its design size; empty frees them.
    void SetImage(const QString& ANomRessource);
    // 0 normal, 1 disabled, 2 current or hovered; nil without picture.
    const TVWPngImage* Image(int32_t AEtat) const { return FImages[size_t(AEtat)].get(); }
    const QString& NomImage() const { return FNomImage; }

private:
    QString FNomImage;
    std::array<std::unique_ptr<TVWPngImage>, 3> FImages;
};
