/*
 * Keeps the console's copy of a server's backup and archive settings and relays the user's
 * commands to the remote service. Most commands go through Appeler, which turns a failure into a
 * message and, where asked, reads the settings back with ActualiserInfos. Service and BaseAssociee
 * are the two points of contact with the entity, and each gives way to a provider function when
 * one is set, so the object also works with no entity at all. GetListe differs in letting errors
 * through to its caller.
 */
#include "console/dataservers/GestionASArchivageEtSauvegarde.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "core/Exception.h"
#include "servers/EntiteAdministrable.h"
#include "servers/MiseEnServiceServeur.h"
#include "sessions/types/ExceptionsAdministration.h"

TGestionASArchivageEtSauvegarde::TGestionASArchivageEtSauvegarde(TGestionServeurAdministre* AEntite)
    : inherited(false), FEntite(AEntite)
{
    // Registration under its class is how the entity's other code can find this object. Without an
    // entity there is nowhere to register.
    if (FEntite) FEntite->EnregistrerObjet(StaticClass(), this, false, false, true);
}

RefPtr<IServiceASArchivageEtSauvegarde> TGestionASArchivageEtSauvegarde::Service(bool ARequis)
{
    // A provider takes precedence over the entity and receives the "required" flag, which it has
    // to honour itself.
    if (FournisseurService) return FournisseurService(ARequis);
    if (!FEntite) {
        if (ARequis) throw Exception(QStringLiteral("Service non recensé IServiceASArchivageEtSauvegarde"));
        return {};
    }
    if (ARequis) return FEntite->GetService<IServiceASArchivageEtSauvegarde>();
    // When the service is optional, a null reference is the answer for "not offered", so callers
    // with ARequis false must test it.
    RefPtr<IServiceASArchivageEtSauvegarde> service;
    FEntite->TryGetService(service);
    return service;
}

// Hours between two backups, from the number per day, rounded down: 6 gives 4, and 5 gives 4 as
// well. Zero or a negative number gives 24, which also avoids the division by zero, and 48 gives
// 1.
int32_t TGestionASArchivageEtSauvegarde::GetIntervalleSauvegarde()
{
    const int32_t frequence = ParametresSauvegarde.FrequenceSauvegarde;
    if (frequence <= 0) return 24;
    // more than 24 a day would give 0 hours between two
    return std::max(1, 24 / frequence);
}

bool TGestionASArchivageEtSauvegarde::BaseAssociee()
{
    if (FournisseurBaseChargee) return FournisseurBaseChargee();
    // No entity, or no publication object in it, counts as no base loaded.
    const auto* publication = FEntite ? FEntite->GetObjet<TGestionASPublicationServeurMD>() : nullptr;
    return publication && publication->InfosEtat.BaseChargee;
}

// Runs a command on the required service, so that a missing service is reported like any other
// failure. An EAbort ends it without a message. No exception derived from std::exception leaves
// it, so callers learn of a failure only through the value they had set beforehand.
void TGestionASArchivageEtSauvegarde::Appeler(const std::function<void(IServiceASArchivageEtSauvegarde*)>& AAppel,
                                              bool AAvecActualisation)
{
    try {
        // The temporary reference lives until the end of this statement, which keeps the plain
        // pointer valid during the call; AAppel must not store it.
        AAppel(Service(true).Get());
        // Inside the same try: reached only if the command succeeded, and its own errors are shown
        // in the same way.
        if (AAvecActualisation) ActualiserInfos();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
    }
}

// If the call fails, the user has seen the message and the result is the empty string r began
// with.
QString TGestionASArchivageEtSauvegarde::VerifierRepertoireArchivage()
{
    QString r;
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { r = S->VerifierRepertoireArchivage(); }, false);
    return r;
}

QString TGestionASArchivageEtSauvegarde::VerifierRepertoireSauvegarde()
{
    QString r;
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { r = S->VerifierRepertoireSauvegarde(); }, false);
    return r;
}

// False covers both a folder the server reports as not usable and a call that failed.
bool TGestionASArchivageEtSauvegarde::RepertoireArchivageOK()
{
    bool r = false;
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { r = S->RepertoireArchivageOK(); }, false);
    return r;
}

bool TGestionASArchivageEtSauvegarde::RepertoireSauvegardeOK()
{
    bool r = false;
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { r = S->RepertoireSauvegardeOK(); }, false);
    return r;
}

void TGestionASArchivageEtSauvegarde::Initialiser(bool ARAJDateArchivage)
{
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { S->Initialiser(ARAJDateArchivage); }, true);
}

void TGestionASArchivageEtSauvegarde::InitialiserArchivage(bool ARAJDateArchivage)
{
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { S->InitialiserArchivage(ARAJDateArchivage); }, true);
}

void TGestionASArchivageEtSauvegarde::InitialiserSauvegarde()
{
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { S->InitialiserSauvegarde(); }, true);
}

// The settings are then read back from the server and not copied from AParametres, so the object
// holds what the server kept.
void TGestionASArchivageEtSauvegarde::ModifierParametresArchivage(const TypeParametresArchivage& AParametres)
{
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { S->ModifierParametresArchivage(AParametres); }, true);
}

void TGestionASArchivageEtSauvegarde::ModifierParametresSauvegarde(const TypeParametresSauvegarde& AParametres)
{
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { S->ModifierParametresSauvegarde(AParametres); }, true);
}

// The settings are not read again here, unlike after the other commands: the copy stays as it is
// until the next refresh.
void TGestionASArchivageEtSauvegarde::SauvegarderManuellement()
{
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { S->SauvegarderManuellement(); }, false);
}

void TGestionASArchivageEtSauvegarde::LancerArchivageSpecial()
{
    Appeler([&](IServiceASArchivageEtSauvegarde* S) { S->LancerArchivageSpecial(); }, true);
}

void TGestionASArchivageEtSauvegarde::ActualiserInfos()
{
    // With no base loaded, the last values read are kept, not cleared.
    if (!BaseAssociee()) return;
    try {
        const RefPtr<IServiceASArchivageEtSauvegarde> service = Service(true);
        // Read into local variables first, so that a failing GetInfos leaves the previous settings
        // intact.
        TypeParametresArchivage archivage;
        TypeParametresSauvegarde sauvegarde;
        bool contexte = false;
        service->GetInfos(archivage, sauvegarde, contexte);
        ParametresArchivage = archivage;
        ParametresSauvegarde = sauvegarde;
        ContexteVORBaseClient = contexte;
        ArticleBaseCourante = service->GetArticleBaseCourante();
        // Forgotten after a success, so that the same message is shown again if the condition
        // returns later.
        FErreurMontree.clear();
    } catch (const ExceptionNecessiteBaseChargee& e) {
        // the periodic refresh says it once, not every period
        if (e.Message() == FErreurMontree) return;
        // Noted before the message is shown, so that a refresh arriving meanwhile finds it already
        // known. Other kinds of exception are not caught here and go to the caller.
        FErreurMontree = e.Message();
        MessageInformation(e.Message(), QString());
    }
}

// An empty list means no backups or no service; a failure during the call is an exception for the
// caller to handle.
TArrayOfTypeAffichageListeArchi TGestionASArchivageEtSauvegarde::GetListe()
{
    const RefPtr<IServiceASArchivageEtSauvegarde> service = Service(false);
    if (!service) return {};
    return service->GetListe();
}

void TGestionASArchivageEtSauvegarde::MettreEnServiceBase(const QString& ACheminComplet, TypeFormatFichierArchive AFormat,
                                                          TypeEnumereTypeArchi ATypeArchi, TDateTime ADateArchi)
{
    const RefPtr<IServiceASArchivageEtSauvegarde> service = Service(false);
    if (!service) return;
    try {
        // the calls are bounded and each check is cleared at most once
        ExecuterArretMiseEnService(
            [&](const TypeContexteDesactivation& AContexte) {
                // May run more than once for a single request, each time with the context built up
                // so far, so it must do nothing but this call.
                service->MettreEnServiceBase(ACheminComplet, AFormat, ATypeArchi, ADateArchi, AContexte);
            },
            TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);
        // Reached only when the base has been put into service: first this object's settings, then
        // the entity as a whole, since the base behind its other objects has changed too.
        ActualiserInfos();
        if (FEntite) FEntite->ForcerActualisation(false, 0, 0);
    } catch (const std::exception& e) {
        MessageInformationSansTitre(TexteException(e));
    }
}
