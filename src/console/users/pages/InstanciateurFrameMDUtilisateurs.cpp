/*
 * Builds the user page's frame on demand, lending each new frame the same base, rights, recovery
 * job and import objects. First it turns the data server's GUID into the number the loaded user
 * base gives that server, with 0 when there is none.
 */
#include "console/users/pages/InstanciateurFrameMDUtilisateurs.h"

#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "servers/EntiteAdministrable.h"
#include "servers/GestionServeurAdministreSignale.h"

TInstanciateurFrameMDUtilisateurs::TInstanciateurFrameMDUtilisateurs(TEntiteAdministrable* AEntite, IGestionBaseUtilisateurs* ABase,
                                                                     IGestionDroitsFonctionnelsAdmin* ADroits, int32_t AOnglets,
                                                                     TTraitementRecuperationUtilisateurs* ARecuperation,
                                                                     IGestionImportUtilisateurs* AImport, TObject* AExtra,
                                                                     const QString& AServeurDonnees)
    : inherited(AEntite), FBase(ABase), FDroits(ADroits), FOnglets(AOnglets), FRecuperation(ARecuperation), FImport(AImport),
      FExtra(AExtra), FServeurDonnees(AServeurDonnees)
{
}

TInstanciateurFrameMDUtilisateurs::~TInstanciateurFrameMDUtilisateurs() = default;

QWidget* TInstanciateurFrameMDUtilisateurs::CreerFrame(QWidget* AOwner)
{
    // a remote data server's entity is known by its place in the list: the planning's own GUID, once the
    // server told it, is what the base knows
    QString memorise = FServeurDonnees;
    // The server's own GUID replaces a stored one but never fills in for an empty one. A null
    // FEntite makes the cast yield null, so it is covered too.
    if (const auto* serveur = dynamic_cast<const TGestionServeurAdministreSignale*>(FEntite); serveur && !memorise.isEmpty() &&
        !serveur->GUID.isEmpty())
        memorise = serveur->GUID;
    // The empty case must be settled here: the function would fall back on the entity's identifier
    // and could return a nonzero number.
    const uint32_t numero = memorise.isEmpty() ? 0
                                               : NumeroServeurDonneesDeGUID(FBase.Get(), memorise,
                                                                            FEntite ? FEntite->IdentifiantUnique : QString());
    // The recovery job is lent, not released: it dies with this object.
    return NewObject<TFrameASUtilisateursPlanning>(AOwner, FEntite, FBase.Get(), FDroits.Get(), FOnglets, FRecuperation.get(),
                                                   FImport.Get(), FExtra, numero);
}

uint32_t NumeroServeurDonneesDeGUID(IGestionBaseUtilisateurs* ABase, const QString& AGUIDMemorise, const QString& AGUIDEntite)
{
    TBaseXiUTI* base = ABase ? ABase->GetBaseXi() : nullptr;
    if (!base) return 0;
    const QString guid = AGUIDMemorise.isEmpty() ? AGUIDEntite : AGUIDMemorise;
    // Stored "A" with entity "B" looks up "A"; an empty stored GUID looks up "B"; both empty give
    // 0 without a search.
    return guid.isEmpty() ? 0 : base->XiServeurDonnees()->TrouverParGUID(guid);
}
