/*
 * Describes a data server's base to the support mail and has the server archive that base when a
 * copy is wanted. Name, version and loaded state come from the entity's FInfosBaseChargee, while
 * the school's name and identifier are asked of the server's file service. Both copy requests end
 * in FabriquerArchive, which puts the consent question before it calls the server. The mail action
 * captures the window, unlocks the entity, wraps it when it is a data server, then launches the
 * mail.
 */
#include "console/dataservers/AssistanceServeurDonneesMD.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/FichePrincipale.h"
#include "console/dataservers/CheminsServeur.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "sessions/types/ExceptionsAdministration.h"

VW_RESOURCESTRING(SAssBases, "Bases");
VW_RESOURCESTRING(SAssFiltreBases, "%s (*%s)|*%s|%s");
VW_RESOURCESTRING(SAssTitreConsentement, "Envoi de la base à l'assistance");
// The first slot takes the base's name without its server folder, the second SAssAvecProfils or
// SAssAvecJournalEtProfils, which must therefore read on after the comma.
VW_RESOURCESTRING(SAssConsentementBase,
                  "La base « %s » va être jointe à votre demande d'assistance, %s.\n\n"
                  "Cette base contient les données personnelles de votre établissement (élèves, personnels, "
                  "responsables, emplois du temps). Elle sera envoyée au service d'assistance pour l'étude de votre "
                  "demande.\n\nAcceptez-vous de joindre la base à votre demande ?\n"
                  "(Si vous refusez, la demande est envoyée sans la base.)");
VW_RESOURCESTRING(SAssAvecProfils, "avec le fichier des profils des utilisateurs");
VW_RESOURCESTRING(SAssAvecJournalEtProfils, "avec le journal des événements et le fichier des profils des utilisateurs");

namespace {

// Null for a null entity, so the three getters that test the result answer false, an empty name or
// a default version.
TGestionASFichierBase* FichiersDe(TGestionServeurAdministre* AEntite)
{
    return AEntite ? AEntite->GetObjet<TGestionASFichierBase>() : nullptr;
}

// Only mrYes agrees; whatever else the box returns counts as a refusal.
bool DemanderParBoite(const QString& AQuestion)
{
    return MessageConfirmation(AQuestion, LoadResString(SAssTitreConsentement)) == mrYes;
}

} // namespace

bool TInfosBasePourAssistanceAS::EstBaseDisponible()
{
    auto* f = FichiersDe(FEntite);
    return f && f->FInfosBaseChargee.BaseChargee;
}

QString TInfosBasePourAssistanceAS::GetNomBase()
{
    auto* f = FichiersDe(FEntite);
    return f ? f->FInfosBaseChargee.NomFichier : QString();
}

TypeVersion TInfosBasePourAssistanceAS::GetVersionBase()
{
    auto* f = FichiersDe(FEntite);
    return f ? f->FInfosBaseChargee.Version : TypeVersion();
}

QString TInfosBasePourAssistanceAS::GetNomEtablissement()
{
    // This goes through the service, not FichiersDe, so FEntite must not be null here.
    return FEntite->GetService<IServiceASFichierBase>()->GetNomEtablissement();
}

QString TInfosBasePourAssistanceAS::GetRneEtablissement()
{
    return FEntite->GetService<IServiceASFichierBase>()->GetRneEtablissement();
}

TypeFichiersAnnexesArchives TInfosBasePourAssistanceAS::FichiersAnnexes(bool AAvecFichiersAnnexes)
{
    // The profiles go in either way: false gives the profiles alone, true the journal and the
    // profiles. TexteConsentement picks its wording from the same flag, so change both together or
    // the question misstates what leaves.
    TypeFichiersAnnexesArchives r;
    if (AAvecFichiersAnnexes) r.Inclure(TypeFichierAnnexeArchive::FAA_JournalEvt);
    r.Inclure(TypeFichierAnnexeArchive::FAA_FichierProfils);
    return r;
}

QString TInfosBasePourAssistanceAS::TexteConsentement(const QString& ANomBase, bool AAvecFichiersAnnexes)
{
    return Format(LoadResString(SAssConsentementBase),
                  {NomSansDossierServeur(ANomBase), LoadResString(AAvecFichiersAnnexes ? SAssAvecJournalEtProfils : SAssAvecProfils)});
}

std::function<bool(const QString&)>& TInfosBasePourAssistanceAS::DemanderConsentement()
{
    // One function shared by the whole process and returned by reference: assigning to it replaces
    // the question for later requests until it is put back. Left empty, it makes FabriquerArchive
    // refuse.
    static std::function<bool(const QString&)> f = &DemanderParBoite;
    return f;
}

bool TInfosBasePourAssistanceAS::FabriquerArchive(int32_t ANombreJours, const QString& ANomBase, bool AAvecFichiersAnnexes,
                                                  QByteArray& AOctets)
{
    // Cleared before any exit, so a refusal can't leave the caller's earlier bytes to be taken for
    // an archive.
    AOctets.clear();
    // Without an entity or a name, it gives up before any question is asked.
    if (!FEntite || ANomBase.isEmpty()) return false;
    // the school's personal data leave only with the administrator's word
    if (!DemanderConsentement() || !DemanderConsentement()(TexteConsentement(ANomBase, AAvecFichiersAnnexes))) return false;
    // Handlers are tried in order, so the specific ones stand before std::exception. EAbort ends
    // the request without a message.
    try {
        AOctets = FEntite->GetService<IServiceASFichierBase>()->FabriquerArchiveBase(
            ANomBase, TypeFormatFichierArchive::FA_ArchiveCompressee, QString(), FichiersAnnexes(AAvecFichiersAnnexes), ANombreJours);
        return true;
    } catch (const EExceptionGestionFichierADistance& e) {
        MessageInformation(e.Message(), e.Titre());
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageInformationSansTitre(TexteException(e));
    }
    // Reached only after a caught exception; success has already returned.
    AOctets.clear();
    return false;
}

bool TInfosBasePourAssistanceAS::GetCopieBaseEnMemoire(int32_t ANombreJours, const QString&, QByteArray& AOctets)
{
    // With no entity GetNomBase is empty, and FabriquerArchive then returns false.
    return FabriquerArchive(ANombreJours, GetNomBase(), false, AOctets);
}

bool TInfosBasePourAssistanceAS::GetCopieFichierBase(int32_t ANombreJours, const QString& ANomBase, const QString&,
                                                     bool AAvecFichiersAnnexes, QByteArray& AOctets)
{
    return FabriquerArchive(ANombreJours, ANomBase, AAvecFichiersAnnexes, AOctets);
}

void TInfosBasePourAssistanceAS::GetInfosRechercheBase(QString& AExtension, QString& AEmplacementParDefaut, QString& AFiltre)
{
    AExtension = QStringLiteral(".mrl");
    AEmplacementParDefaut = QStringLiteral("Exemples\\");
    const QString bases = LoadResString(SAssBases);
    // With ".mrl" this gives "Bases (*.mrl)|*.mrl|Bases".
    AFiltre = Format(LoadResString(SAssFiltreBases), {bases, AExtension, AExtension, bases});
}

// --- the band's support actions

void TAAS_ContacterParMailAdminServeurMDAvecBase::Execute()
{
    // the window as it is at the click, before any login box covers it
    const RefPtr<IPieceJointeCourrierAssistance> capture(NewObject<TPieceJointeCaptureEcran>(FichePrincipale()));
    TEntiteAdministrable* entite = FDonneesAdminServeur.EntiteAdministrable;
    if (!entite || !entite->Deverrouiller()) return;
    // Stays null when the entity is not a data server; the mail then starts with
    // objSansBaseJointe.
    RefPtr<IInfoBasePourEnvoiAssistance> base;
    if (auto* serveur = dynamic_cast<TGestionServeurAdministreServeurMD*>(entite))
        base = RefPtr<IInfoBasePourEnvoiAssistance>(NewObject<TInfosBasePourAssistanceAS>(serveur));
    TypePiecesJointesCourrierAssistance pieces;
    pieces << capture;
    TCourrierAssistanceUtile::Lancer(FDonneesCP.InformationApplication.Get(), FDonneesCP.SessionsHttp.Get(), FDonneesCP.Attente.Get(),
                                     base.Get(), nullptr, pieces,
                                     base ? TypeOptionBaseJointe::objBaseJointeEnMemoire : TypeOptionBaseJointe::objSansBaseJointe);
}

TListeActionsAssistance<TActionService> TFournisseurActionsAssistanceAdminServeurMDAvecBase::GetActionsService()
{
    TListeActionsAssistance<TActionService> actions;
    // The mail action comes first and the telephone second; the tests pick them by index.
    actions.push_back(std::make_unique<TAAS_ContacterParMailAdminServeurMDAvecBase>(FDonneesCP, FDonneesAdminServeur));
    actions.push_back(std::make_unique<TAAS_ContacterParTelephoneAdminServeur>(FDonneesCP, FDonneesAdminServeur));
    actions.push_back(std::make_unique<TAAS_AccesTelechargementMiseAJour>(FDonneesCP));
    return actions;
}
