/*
 * Puts the controller choice screen in the page table under "CONNEXIONCONTROLEUR"; each showing
 * then builds it from the entity's own connect action and controller connection object, so the
 * page and the action work on the same connection.
 */
#include "console/dataservers/PageConnexionControleurServeurMD.h"

#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "console/shell/FrameASChoixServeur.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "servers/GestionASConnexionServeur.h"

namespace {

// Controllers (kind 5) of the product (4) whose first three version numbers are the console's.
constexpr uint32_t CritereNombreNumeros = 3;
// Both criteria are bit sets and not plain numbers: product 4 is 1 << 4 = 16, and kind 5 is 1 << 5
// = 32.
constexpr uint32_t CritereProduits = 16;
constexpr uint32_t CritereGenres = 32;

class TInstanciateurFrameConnexionControleurServeurMD : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameConnexionControleurServeurMD, TInstanciateurFrameAS)
public:
    using inherited::inherited;
    QWidget* CreerFrame(QWidget* AOwner) override
    {
        auto* entite = static_cast<TGestionServeurAdministreServeurMD*>(FEntite);
        auto* connexion = entite ? entite->GetObjet<TGestionASConnexionServeurLicences>() : nullptr;
        // Without an entity or its connection object there is nothing to show, and the caller
        // receives a null frame.
        if (!connexion) return nullptr;
        return new TFrameASChoixControleur(AOwner, entite, entite->ActionConnexion, connexion, CritereNombreNumeros,
                                           CritereProduits, CritereGenres);
    }
};

} // namespace

void DeclarerPageConnexionControleurServeurMD()
{
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("CONNEXIONCONTROLEUR"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameConnexionControleurServeurMD>(AEntite));
    });
}
