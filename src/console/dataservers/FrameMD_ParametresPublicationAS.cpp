/*
 * Ties the general publication page to a data server entity: the user base and the current user
 * come from the entity, and each refresh turns the publication's activity into the state number
 * the base class works with. The page is registered for refreshes while it lives.
 */
#include "console/dataservers/FrameMD_ParametresPublicationAS.h"

#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "sessions/sessions/SessionUtilisateur.h"

namespace {

IGestionBaseUtilisateurs* GestionBaseDe(TGestionServeurAdministreServeurMD* AEntite)
{
    TGestionASBaseUTI* client = AEntite ? GetGestionASBaseUTI(AEntite) : nullptr;
    return client ? client->GetGestionBase() : nullptr;
}

} // namespace

TFrameMD_ParametresPublicationAS::TFrameMD_ParametresPublicationAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite)
    : inherited(AOwner, GestionBaseDe(AEntite)), FEntite(AEntite), FGestionBase(GestionBaseDe(AEntite))
{
    setObjectName(QStringLiteral("TFrameMD_ParametresPublicationAS"));
    // Called at each display of a found record, so the right to edit follows the current session.
    // A null result leaves the page read-only.
    FournisseurUtilisateur = [this]() -> TQui* {
        if (!FEntite || !FEntite->GetGestionSessions()) return nullptr;
        const RefPtr<ISessionUtilisateur> session = FEntite->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante();
        return session ? session->GetQui() : nullptr;
    };
    if (FEntite) FEntite->AjouterActualisable(this, false);
    Actualiser();
}

TFrameMD_ParametresPublicationAS::~TFrameMD_ParametresPublicationAS()
{
    if (FEntite) FEntite->RetirerActualisable(this, false);
}

void TFrameMD_ParametresPublicationAS::Actualiser()
{
    TGestionASPublicationServeurMD* publication = FEntite ? GetGestionASPublicationServeurMD(FEntite) : nullptr;
    // Number 0 makes the base class show its error panel. Otherwise the state is 2 when active and
    // 1 when not, never 0 from here.
    if (!publication) AfficherServeur(0, 0);
    else AfficherServeur(publication->GetNumeroServeurDonnees(), publication->InfosEtat.Actif ? 2 : 1);
    DisposerControles();
}

QWidget* TInstanciateurFrameMDParametresPublication::CreerFrame(QWidget* AOwner)
{
    // Unchecked cast: the registration below builds this object with a data server entity.
    return new TFrameMD_ParametresPublicationAS(AOwner, static_cast<TGestionServeurAdministreServeurMD*>(FEntite));
}

void DeclarerPageParametresPublication()
{
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("PARAMETRESCONNEXION"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameMDParametresPublication>(AEntite));
    });
}
