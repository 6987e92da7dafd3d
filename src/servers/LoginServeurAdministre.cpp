/*
 * Runs two deferred jobs on a server entity and hands out the registered login dialogs. Each job
 * casts its entity to TGestionServeurAdministreSignale and returns false, changing nothing, when
 * the cast yields null.
 */
#include "servers/LoginServeurAdministre.h"
#include "servers/GestionServeurAdministreSignale.h"

VW_RESOURCESTRING(SServeurNonAuthentique, "Ce serveur n'est pas authentique, veuillez contacter votre administrateur.");
VW_RESOURCESTRING(SAuthentificationTemporairementInterdite,
                  "Vous n'êtes temporairement plus autorisé à vous authentifier, veuillez réessayer plus tard.");

RefPtr<IDialoguesLoginServeur> GetDialoguesLoginServeur() { return ExtensionProcessus<IDialoguesLoginServeur>(); }

bool TTraitementDiffereDeverrouillerGestionServeurAdministre::Executer()
{
    auto* entite = dynamic_cast<TGestionServeurAdministreSignale*>(Entite());
    if (!entite) return false;
    const RefPtr<IFenetrePrincipaleConsole> fenetre = GetFenetrePrincipaleConsole();
    // The state is read when the job runs, not when it was queued, so an unlock no longer wanted
    // is skipped. A missing main window counts as not minimised.
    if (entite->Verrouille && entite->EstAffichee() && !(fenetre && fenetre->EstMinimisee())) entite->Deverrouiller();
    return true;
}

bool TTraitementDiffereGestionAuthentificationSpecialHebergement::Executer()
{
    auto* entite = dynamic_cast<TGestionServeurAdministreSignale*>(Entite());
    if (!entite) return false;
    uint8_t mode = 0;
    try {
        RefPtr<IInterface> proxy;
        if (entite->TryGetService(GuidDInterface<IServiceASAuthentification>(), proxy))
            if (const RefPtr<IServiceASAuthentification> s = Interroger<IServiceASAuthentification>(proxy))
                mode = uint8_t(s->GetModeDeverrouillageSpecialHebergement());
    } catch (const std::exception&) {
        mode = 0;
    }
    // Written on each path, so a failed or unavailable service replaces the mode of an earlier
    // connection with 0.
    entite->ModeDeverrouillageSpecialHebergement = mode;
    return true;
}
