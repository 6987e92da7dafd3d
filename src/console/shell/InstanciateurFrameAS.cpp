/*
 * Guards the pages of an administered entity and cuts tab pictures into states. Each page installs
 * its own activation check, which passes a user's request to the entity's unlocking and leaves a
 * programmed one alone. A tab adds a sub-collection and three pictures taken from one strip.
 */
#include "console/shell/InstanciateurFrameAS.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "servers/EntiteAdministrable.h"

TAffichageAS::TAffichageAS(TCollectionAffichage* ACollection, const QString& AIdentifiant, TEntiteAdministrable* AEntite)
    : inherited(ACollection, AIdentifiant), FEntite(AEntite)
{
    SurAvantActivation = TSurAvantActivationObjetAffichage::De<&TAffichageAS::AvantActivation>(this);
}

void TAffichageAS::AvantActivation(TObjetAffichage*, uint8_t AParametre, bool& AAccepte)
{
    // A programmed activation, or a page without entity, leaves AAccepte as the caller set it.
    // Otherwise a failed unlocking refuses the page.
    if (AParametre != ActivationInteractive || !FEntite) return;
    AAccepte = FEntite->Deverrouiller();
}

TOngletAS::TOngletAS(TCollectionAffichage* ACollection, const QString& AIdentifiant, TEntiteAdministrable* AEntite)
    : inherited(ACollection, AIdentifiant, AEntite)
{
    SetSousCollection(new TCollectionAffichage(this));
}

TOngletAS::~TOngletAS() = default;

void TOngletAS::SetImage(const QString& ANomRessource)
{
    FNomImage = ANomRessource;
    // The old pictures go before the load, so Image cannot pair a state of the former strip with
    // the new name; an empty name stops here and Image returns nil for all three states.
    for (auto& image : FImages) image.reset();
    if (ANomRessource.isEmpty()) return;
    const std::unique_ptr<TVWPngImage> bande = ChargerPngRessource(ANomRessource);
    for (int32_t etat = 0; etat < 3; ++etat) {
        auto image = std::make_unique<TVWPngImage>();
        // The strip is divided by three: one 96 pixels wide gives state 1 the 32 pixels that start
        // at 32.
        TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(*image, *bande, etat, 3);
        FImages[size_t(etat)] = std::move(image);
    }
}
