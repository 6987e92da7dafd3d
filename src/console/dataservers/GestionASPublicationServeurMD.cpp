/*
 * Keeps the last state record read from a server's planning publication service and drives the
 * start and stop of that publication. State changes of the entity, the refresh and the end of each
 * successful operation lead to ActualiserEtat, which fills InfosEtat. The lookups of number and
 * GUID in the user base start from the IdentServeurDonnees held there, so they depend on an
 * earlier read. A page change caused by an archive error goes through a deferred treatment instead
 * of touching the display at once.
 */
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "core/Exception.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "servers/MiseEnServiceServeur.h"

TGestionASPublicationServeurMD::TGestionASPublicationServeurMD(TGestionServeurAdministreSignale* AEntite)
    : inherited(false), FEntite(AEntite)
{
    // The entity owns this object from here on, which is why the base constructor receives false
    // and FEntite stays a plain pointer.
    AEntite->EnregistrerObjet(StaticClass(), this, true, true, true);
    AEntite->GetInvocateurAbonnes()->Abonner(
        TEvenementServeurAdministre::De<&TGestionASPublicationServeurMD::SurEvenementEntite>(this), false);
    // Without an Interlocuteur there is no base notification to follow. FAbonneNotifications
    // records which case applied, so that BeforeDestruction undoes only what was done here.
    if (AEntite->Interlocuteur) {
        AEntite->Interlocuteur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifieurASEvenementBase>()->Abonner(
            static_cast<INotifieurASEvenementBase*>(this), false);
        FAbonneNotifications = true;
    }
}

// The subscriptions are removed while FEntite is still set, since both are reached through it.
// Once it is null, the tests in ActualiserEtat, SelectionnerPage and ApresOperation turn a late
// call into a no-op.
bool TGestionASPublicationServeurMD::BeforeDestruction()
{
    if (FEntite) {
        FEntite->GetInvocateurAbonnes()->Desabonner(
            TEvenementServeurAdministre::De<&TGestionASPublicationServeurMD::SurEvenementEntite>(this));
        if (FAbonneNotifications && FEntite->Interlocuteur)
            FEntite->Interlocuteur->GetGestionnaireInvocateursMultiplesCS()
                ->GetInvocateur<INotifieurASEvenementBase>()
                ->Desabonner(static_cast<INotifieurASEvenementBase*>(this));
    }
    FEntite = nullptr;
    return inherited::BeforeDestruction();
}

// A failed read stays here, so that it does not travel back into the entity's notification;
// InfosEtat then keeps its previous value.
void TGestionASPublicationServeurMD::SurEvenementEntite(TGestionServeurAdministre*, TypeEvenementServeurAdministre AEvenement)
{
    if (AEvenement != TypeEvenementServeurAdministre::ESAd_SurChangementEtat) return;
    try {
        ActualiserEtat();
    } catch (const std::exception&) {
        // the next refresh reads it again
    }
}

void TGestionASPublicationServeurMD::ActualiserEtat()
{
    // a locked entity has no session with the server: nothing to ask it yet
    if (!FEntite || FEntite->Verrouille) return;
    RefPtr<IServiceASPublicationServeurMD> service;
    if (FEntite->TryGetService(service)) InfosEtat = service->GetInfosEtatServeur();
    // This comes after the read because GetGUIDPlanning needs InfosEtat.IdentServeurDonnees. A
    // GUID already present is never replaced.
    if (FEntite && FEntite->GUID.isEmpty()) FEntite->GUID = GetGUIDPlanning();
}

QString TGestionASPublicationServeurMD::GetTexteClientsConnectes()
{
    RefPtr<IServiceASPublicationServeurMD> service;
    if (!FEntite || !FEntite->TryGetService(service)) return {};
    return service->GetTexteClientsConnectes();
}

uint32_t TGestionASPublicationServeurMD::GetNumeroServeurDonnees()
{
    IGestionBaseUtilisateurs* gestion = FEntite ? FEntite->GetGestionBaseUtilisateurs() : nullptr;
    TBaseXiUTI* base = gestion ? gestion->GetBaseXi() : nullptr;
    // An ident of 0 counts as no server, so the base is not searched for it.
    if (!base || InfosEtat.IdentServeurDonnees == 0) return 0;
    // a base without the server's own row gives no number, never an error box at each refresh
    return base->XiServeurDonnees()->NumeroDeIdent(InfosEtat.IdentServeurDonnees);
}

QString TGestionASPublicationServeurMD::GetGUIDPlanning()
{
    const uint32_t numero = GetNumeroServeurDonnees();
    if (numero == 0) return {};
    TypeServeurDonnees s{};
    // A number other than 0 proves that the user base and its Xi base were both reached just
    // before, hence no new null test on the way to the row.
    if (!FEntite->GetGestionBaseUtilisateurs()->GetBaseXi()->XiServeurDonnees()->LireArticle(numero, &s)) return {};
    return s.GUID;
}

void TGestionASPublicationServeurMD::SelectionnerPage(const QString& APage)
{
    if (FEntite && FEntite->ControleAffichage) FEntite->ControleAffichage->SelectionnerPage(APage);
}

// Unlike in SurEvenementEntite, a failed read is not swallowed: it reaches the catch of the
// calling operation, which shows its message.
void TGestionASPublicationServeurMD::ApresOperation()
{
    ActualiserEtat();
    // the open publication page is in the plain list
    if (FEntite) FEntite->ForcerActualisation(false, 0, 0);
}

void TGestionASPublicationServeurMD::MettreEnService()
{
    QString page = QString::fromLatin1(PageParametresConnexion);
    // Called outside the try: the exception for a server without the publication goes to the
    // caller and not to the message box below.
    const RefPtr<IServiceASPublicationServeurMD> service = FEntite->GetService<IServiceASPublicationServeurMD>();
    // the calls wait inside the application's loop; the treatments that free an entity wait
    // for the end of such a wait, so this object outlives the calls
    try {
        // If this throws, neither the page change nor the refresh takes place; the administrator
        // stays where he was with the message.
        ExecuterMiseEnService([&](const TypeContexteActivation& AContexte) { service->MettreEnService(AContexte); }, page);
        SelectionnerPage(page);
        ApresOperation();
    } catch (const std::exception& E) {
        MessageInformationSansTitre(TexteException(E));
    }
}

void TGestionASPublicationServeurMD::ArreterMiseEnService()
{
    RefPtr<IServiceASPublicationServeurMD> service;
    if (!FEntite || !FEntite->TryGetService(service)) return;
    try {
        // A stop refreshes the state and the lists but selects no page, unlike a start. A refusal
        // skips the refresh as well.
        ExecuterArretMiseEnService(
            [&](const TypeContexteDesactivation& AContexte) { service->ArreterMiseEnService(AContexte); },
            TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);
        ApresOperation();
    } catch (const std::exception& E) {
        MessageInformationSansTitre(TexteException(E));
    }
}

void TGestionASPublicationServeurMD::SurErreurArchiveSauvegardeSurMiseEnService()
{
    if (!FEntite || !FEntite->GetGestionTraitementDiffere()) return;
    // The temporary RefPtr holds the new treatment until the end of the statement, while Get only
    // lends Ajouter the pointer.
    FEntite->GetGestionTraitementDiffere()->Ajouter(
        RefPtr<ITraitementDiffere>(NewObject<TTraitementDifferePermuterAffichage>(
                                       FEntite, QString::fromLatin1(PageSauvegardeEtArchivage)))
            .Get(),
        true);
}

// The entity is looked up again when the treatment runs, as it may have gone since the treatment
// was queued. The result is true in that case too.
bool TTraitementDifferePermuterAffichage::Executer()
{
    TEntiteAdministrable* entite = Entite();
    if (entite && entite->ControleAffichage) entite->ControleAffichage->SelectionnerPage(FPage);
    return true;
}

TGestionASPublicationServeurMD* GetGestionASPublicationServeurMD(TEntiteAdministrable* AEntite)
{
    // The lookup uses the same class as the registration in the constructor; the two must stay in
    // step.
    return AEntite ? AEntite->GetObjet<TGestionASPublicationServeurMD>() : nullptr;
}
