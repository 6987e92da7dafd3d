/*
 * Guards a base from two ends: a work session that announces when it opens and closes, and a
 * handler that adds a small header to each service call. The calling side checks the modes in
 * EcrireDonneesAnnexes and writes one flag. The executing side reads it in LireDonneesAnnexes and
 * gets an object whose Debuter and Terminer must surround the call. The handler holds plain
 * pointers to the base, so it subscribes to the base's events and drops them on destruction. The
 * mode checks run only when both the session accessor and the exclusive-use state were found.
 */
#include "database/base/SessionDeTravail.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/MetaInfo.h"
#include "core/ResourceString.h"
#include "core/system/DossiersDuSysteme.h"
#include "database/base/NetBase.h"
#include <QDir>
#include <QFileInfo>

VW_RESOURCESTRING(SInterditConsultation, "Opération interdite en mode consultation.");
VW_RESOURCESTRING(SInterditModeExclusif, "Opération interdite en mode usage exclusif.");
VW_RESOURCESTRING(SInterditServeurModeExclusif, "Opération interdite lorsque le serveur est en mode usage exclusif.");
VW_RESOURCESTRING(SObjetContexteInattendu, "L'objet « %s » du contexte de sérialisation n'est pas du genre attendu");

namespace {
const TDeclarationsDemarrage GDeclarationsSessionDeTravail(&DeclarerClassesSessionDeTravail);

using namespace AutorisationsNetBase;

// The checks of the modes are off for a notification and for a call that asks so.
bool SansControle(uint32_t AAutorisations)
{
    // One of the two bits is enough: 0x10010 & 0x110 leaves 0x10, so the checks are off.
    return (AAutorisations & (SansControleModes | NotificationCS)) != 0;
}

// A null context, an unknown name and an object of another class all end in the same exception, so
// the result is not null.
template <class T>
T* ObjetDuContexte(IContexteSerialisation* AContexte, const QString& ANom)
{
    TObject* o = AContexte ? AContexte->GetObjet(ANom) : nullptr;
    if (!o || !o->InheritsFrom(T::StaticClass()))
        throw Exception(Format(LoadResString(SObjetContexteInattendu), {ANom}));
    // The cast has no check of its own; it relies on the InheritsFrom test above.
    return static_cast<T*>(o);
}

} // namespace

void DeclarerClassesSessionDeTravail()
{
    TGestionDonneesAnnexesNetBase::DeclarerMetaInfoClasse();
}

// --- TNetSessionDeTravail ---

TNetSessionDeTravail::TNetSessionDeTravail(TBaseXi* ABaseXi, TGestionnaireInvocateursMultiples* AGestionnaireInvocateurs,
                                           IInterface* AControle, int32_t)
    : inherited(true), FGestionnaireInvocateurs(AGestionnaireInvocateurs), FBaseXi(ABaseXi), FControle(AControle)
{
}

// Destroying an active session tells the subscribers nothing; only TerminerSession does.
TNetSessionDeTravail::~TNetSessionDeTravail()
{
    FGestionnaireInvocateurs = nullptr;
    FControle = nullptr;
}

bool TNetSessionDeTravail::PeutDebuter()
{
    // Asked again at each start, so a base that becomes writable later can still open the session.
    return FBaseXi && !FBaseXi->EstEnLectureSeule();
}

void TNetSessionDeTravail::Notifier()
{
    if (!FGestionnaireInvocateurs) return;
    if (const auto i = FGestionnaireInvocateurs->GetInvocateur<TSessionDeTravailChangeEvent>())
        i->Invoquer()(static_cast<ISessionDeTravail*>(this));
}

void TNetSessionDeTravail::DebuterSession()
{
    // A second start is ignored, so subscribers get one notice per real change.
    if (FActive || !PeutDebuter()) return;
    // Set before Notifier, because subscribers read EstActive from inside the notification.
    FActive = true;
    Notifier();
}

void TNetSessionDeTravail::TerminerSession()
{
    // PeutDebuter is not asked here: a session can end even if the base has turned read-only
    // since.
    if (!FActive) return;
    FActive = false;
    Notifier();
}

// --- TGestionDonneesAnnexesNetBase ---

TGestionDonneesAnnexesNetBase::TGestionDonneesAnnexesNetBase(TNetBase* ANetBase, TBaseXi* ABaseXi,
                                                             IAccesseurLectureSessionCourante* ASessionsUtilisateurs,
                                                             IConsultationEtatModeExclusif* AEtatModeExclusif)
    : inherited(true), FSessionsUtilisateurs(ASessionsUtilisateurs), FEtatModeExclusif(AEtatModeExclusif)
{
    Lier(ANetBase, ABaseXi);
}

TGestionDonneesAnnexesNetBase::~TGestionDonneesAnnexesNetBase()
{
    // Unsubscribes, otherwise the base would later call a destroyed handler.
    Lier(nullptr, nullptr);
}

void TGestionDonneesAnnexesNetBase::Lier(TNetBase* ANetBase, TBaseXi* ABaseXi)
{
    // Built from the same method and object each time, so that Desabonner names what Abonner
    // registered.
    const TEvenementNetBase methode = TEvenementNetBase::De<&TGestionDonneesAnnexesNetBase::SurEvenementBase>(this);
    // Binding again to the same base skips both branches and keeps the one existing subscription.
    if (FNetBase && FNetBase != ANetBase)
        if (const auto i = FNetBase->GetEvenements()) i->Desabonner(methode);
    if (ANetBase && ANetBase != FNetBase)
        if (const auto i = ANetBase->GetEvenements()) i->Abonner(methode, false);
    FNetBase = ANetBase;
    FBaseXi = ABaseXi;
}

void TGestionDonneesAnnexesNetBase::SurEvenementBase(TObject*, TypeEvenementNetBase AEvenement)
{
    // From here on the base counts as writable and absent: the flag is written False and Debuter
    // opens no transaction.
    if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) Lier(nullptr, nullptr);
}

void TGestionDonneesAnnexesNetBase::VerifierConsultation(uint32_t AAutorisations)
{
    // Passes silently without a session accessor, and further down when there is no current
    // session.
    if ((AAutorisations & Consultation) != 0 || !FSessionsUtilisateurs) return;
    const RefPtr<ISessionUtilisateur> session = FSessionsUtilisateurs->GetSessionCourante();
    if (session && uint8_t(session->GetInfosConnexion().Statut) == ModeAccesConsultation)
        throw Exception(LoadResString(SInterditConsultation));
}

void TGestionDonneesAnnexesNetBase::EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations)
{
    if (ControlesActifs() && !SansControle(AAutorisations)) {
        // The state pointer is not null here, since ControlesActifs requires it. When this client
        // holds exclusive use only 0x200 lets the call through; when another does, only 0x80. So
        // 0x80 is refused while this client is the holder.
        if (FEtatModeExclusif->GetModeExclusifServeur()) {
            if (FEtatModeExclusif->GetModeExclusifClient()) {
                if ((AAutorisations & ModeExclusifCeClient) == 0) throw Exception(LoadResString(SInterditModeExclusif));
            } else if ((AAutorisations & ModeExclusifAutreClient) == 0) {
                throw Exception(LoadResString(SInterditServeurModeExclusif));
            }
        }
        // Comes after the exclusive-use test, whose message wins when both modes forbid the call.
        VerifierConsultation(AAutorisations);
    }
    // Must mirror LireDonneesAnnexes, which reads no flag for a notification or a callback.
    if ((AAutorisations & (NotificationCS | Callback)) == 0) AFormateur->EcrireBoolean(FBaseXi && FBaseXi->EstEnLectureSeule());
}

RefPtr<ITransactionBackendServices> TGestionDonneesAnnexesNetBase::LireDonneesAnnexes(IFormatter* AFormateur,
                                                                                      uint32_t AAutorisations)
{
    // AAutorisations holds this side's own permission bits for the method (never the caller's)
    const bool controles = ControlesActifs() && !SansControle(AAutorisations);
    // Either bit is accepted here, as this side does not ask which client holds exclusive use. The
    // consultation check waits until Debuter.
    if (controles && FEtatModeExclusif->GetModeExclusifServeur()
        && (AAutorisations & (ModeExclusifCeClient | ModeExclusifAutreClient)) == 0)
        throw Exception(LoadResString(SInterditServeurModeExclusif));
    if ((AAutorisations & (NotificationCS | Callback)) != 0) return {};
    // A caller that has not received this handler yet (its first calls, those that fetch it)
    // sends no annex data: its flag counts as False. The caller may only ask for less: a base
    // read-only here stays so.
    const bool sansDonnees = OctetsRestantsFormateur(AFormateur) == 0;
    // The flag is read before the local base is asked: in the other order a read-only base would
    // short-circuit the read and leave the byte in the stream.
    const bool lectureSeule = (!sansDonnees && AFormateur->LireBoolean()) || (FBaseXi && FBaseXi->EstEnLectureSeule());
    return RefPtr<ITransactionBackendServices>(
        NewObject<TTransactionBackendServicesNetBase>(this, lectureSeule, AAutorisations, controles));
}

void TGestionDonneesAnnexesNetBase::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    // Only the presence of the state travels; the receiver looks up its own services.
    AFormateur->EcrireBoolean(FEtatModeExclusif != nullptr);
}

void TGestionDonneesAnnexesNetBase::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    const bool avecModeExclusif = AFormateur->LireBoolean();
    const RefPtr<IContexteSerialisation> contexte = AFormateur->GetContexteSerialisation();
    // Both objects are resolved before Lier runs, so a wrong context throws and leaves the current
    // binding untouched.
    TBaseXi* baseXi = ObjetDuContexte<TBaseXi>(contexte.Get(), QStringLiteral("BaseXi"));
    Lier(ObjetDuContexte<TNetBase>(contexte.Get(), QStringLiteral("NetBase")), baseXi);
    // Cleared first, so the early return leaves ControlesActifs false.
    FSessionsUtilisateurs = nullptr;
    FEtatModeExclusif = nullptr;
    if (!avecModeExclusif) return;
    RefPtr<IGestionSessionsUtilisateurs> sessions;
    if (TryGetGestionSessionsUtilisateurs(sessions)) FSessionsUtilisateurs = sessions->GetAccesseurSessionCourante();
    TryGetConsultationEtatModeExclusif(FBaseXi->Extensions(), FEtatModeExclusif);
}

// --- TTransactionBackendServicesNetBase ---

TTransactionBackendServicesNetBase::TTransactionBackendServicesNetBase(TGestionDonneesAnnexesNetBase* AGestion,
                                                                       bool ALectureSeule, uint32_t AAutorisations,
                                                                       bool AControlesActifs)
    : inherited(true), FGestion(AGestion), FNetBase(AGestion->NetBase()), FLectureSeule(ALectureSeule),
      FAutorisations(AAutorisations), FControlesActifs(AControlesActifs)
{
}

void TTransactionBackendServicesNetBase::Debuter(IInterface*)
{
    // Checked before the base is entered, so a refusal leaves nothing to release.
    if (FControlesActifs) FGestion->VerifierConsultation(FAutorisations);
    // a call inside a call leaves the guard to the outer one
    FEntree = FNetBase && FNetBase->Entrer();
    try {
        if (TBaseXi* b = FGestion->BaseXi()) FTransaction = b->DebuterTransaction(FLectureSeule);
    } catch (...) {
        // The exchange releases the guard once, and only if this call took it.
        if (std::exchange(FEntree, false)) FNetBase->Sortir();
        throw;
    }
}

void TTransactionBackendServicesNetBase::Terminer(bool ASucces)
{
    // Taken out of the field, so a second Terminer finds nothing to commit or roll back.
    const RefPtr<ITransactionBase> t = std::exchange(FTransaction, nullptr);
    try {
        if (t) {
            // A read-only call is rolled back even when it succeeded.
            if (ASucces && !FLectureSeule) t->Commit();
            else t->Rollback();
        }
    } catch (...) {
        if (std::exchange(FEntree, false)) FNetBase->Sortir();
        throw;
    }
    // The base is released only once the transaction is closed.
    if (std::exchange(FEntree, false)) FNetBase->Sortir();
}

// --- lookups ---

bool TryGetGestionDernieresBasesOuvertes(RefPtr<IGestionDernieresBasesOuvertes>& AGestion)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AGestion) && AGestion;
}

bool TryGetGestionSessionsUtilisateurs(RefPtr<IGestionSessionsUtilisateurs>& AGestion)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AGestion) && AGestion;
}

bool TryGetConsultationEtatModeExclusif(TDictionnaireExtensions* AExtensions, RefPtr<IConsultationEtatModeExclusif>& AEtat)
{
    // Cleared here because a null AExtensions stops the next line before TryGet.
    AEtat = nullptr;
    return AExtensions && AExtensions->TryGet(AEtat) && AEtat;
}

// --- the path of a file-open dialog ---

void CheminInitialSelectionBase(QString& AChemin, const QString& AExtension, const QString& ASousDossier,
                                bool AVideSiGenerique)
{
    bool generique = false;
    RefPtr<IGestionDernieresBasesOuvertes> recentes;
    if (TryGetGestionDernieresBasesOuvertes(recentes) && recentes->GetNombreBases() > 0) {
        AChemin = recentes->GetCheminBase(0);
        const QFileInfo f(AChemin);
        // suffix() comes without its dot while AExtension has one: "ecole.profils" gives
        // ".profils".
        const QString extension = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
        // Replaced only if the extension differs and the file is gone: with ".profils", a missing
        // "lycee.PROFILS" is kept, a missing "lycee.base" becomes "*.profils" in its folder.
        if (extension.compare(AExtension, Qt::CaseInsensitive) != 0 && !f.exists()) {
            AChemin = QDir::cleanPath(f.absolutePath()) + QLatin1Char('/') + QLatin1Char('*') + AExtension;
            generique = true;
        }
    } else {
        // No separator is added, so ASousDossier must end with its own slash, as in "Bases/".
        AChemin = DossierSystemeDocuments() + ASousDossier + QLatin1Char('*') + AExtension;
        generique = true;
    }
    // Tests the folder part, whichever branch built the path; if it is missing, only the bare
    // pattern remains.
    if (!QFileInfo(QFileInfo(AChemin).path()).isDir()) {
        AChemin = QLatin1Char('*') + AExtension;
        generique = true;
    }
    if (AVideSiGenerique && generique) AChemin.clear();
}
