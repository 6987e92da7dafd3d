#pragma once
// What ties a persisted base to the services that act on it: its work session, the annex data of
// every service call (the caller's read-only flag, after the exclusive-use and consultation
// checks) with the base transaction that brackets each executed call, the lookups of the
// application services these use, and the path proposed when a base file is chosen.
#include "communication/GestionnaireInvocateursMultiples.h"
#include "database/base/DeclarationClassesBase.h"
#include "database/base/InterfacesSessionsBase.h"
#include "database/base/NetBase.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/ObjetSerialisable.h"

class TBaseXi;
class TNetBase;
class TDictionnaireExtensions;
struct ITransactionBase;

struct ISessionDeTravail : virtual IInterface
{
    VW_INTERFACE(ISessionDeTravail, "{8C2F6D14-B357-4A90-9E6B-13D7F0A5C28E}")
    virtual void TerminerSession() = 0;
    virtual void DebuterSession() = 0;
    virtual bool EstActive() = 0;
};

using TSessionDeTravailChangeEvent = TMethode<void(ISessionDeTravail*)>;

class TNetSessionDeTravail : public TAvecInterfaces<TObjetInterfacable, ISessionDeTravail>
{
    VW_CLASS(TNetSessionDeTravail, TObjetInterfacable)
public:
    // AGestionnaireInvocateurs, ABaseXi: not owned, outlive the session.
    TNetSessionDeTravail(TBaseXi* ABaseXi, TGestionnaireInvocateursMultiples* AGestionnaireInvocateurs,
                         IInterface* AControle, int32_t AValeurIgnoree);
    ~TNetSessionDeTravail() override;

    virtual bool PeutDebuter();
    void TerminerSession() override;
    void DebuterSession() override;
    bool EstActive() override { return FActive; }

private:
    void Notifier();

    TGestionnaireInvocateursMultiples* FGestionnaireInvocateurs;
    bool FActive = false;
    TBaseXi* FBaseXi;
    RefPtr<IInterface> FControle;
};

// Flag bits of a call that the base's annex data read.
namespace AutorisationsNetBase {
inline constexpr uint32_t ModeExclusifAutreClient = 0x80;     // allowed while another client holds exclusive use
inline constexpr uint32_t SansControleModes = 0x100;
inline constexpr uint32_t ModeExclusifCeClient = 0x200;       // allowed while this client holds it
inline constexpr uint32_t NotificationCS = 0x10;
inline constexpr uint32_t Consultation = 0x10000;             // allowed in consultation mode
inline constexpr uint32_t Callback = 0x100000;
} // namespace AutorisationsNetBase

class TGestionDonneesAnnexesNetBase : public TAvecInterfaces<TObjetSerialisable, IGestionDonneesAnnexes>
{
    VW_OBJET_SERIALISABLE(TGestionDonneesAnnexesNetBase, TObjetSerialisable)
public:
    TGestionDonneesAnnexesNetBase() : inherited(true) {}
    ~TGestionDonneesAnnexesNetBase() override;
    // The executing side's handler, over its own base and the services found for it.
    TGestionDonneesAnnexesNetBase(TNetBase* ANetBase, TBaseXi* ABaseXi,
                                  IAccesseurLectureSessionCourante* ASessionsUtilisateurs,
                                  IConsultationEtatModeExclusif* AEtatModeExclusif);

    // Calling side: after the mode checks, the base's read-only flag.
    void EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
    // Executing side: the transaction that brackets the call, nil for a notification or a callback.
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
    RefPtr<ITransactionBackendServices> CreerTransactionServices(IFormatter* AFormateur, uint32_t AAutorisations)
    {
        return LireDonneesAnnexes(AFormateur, AAutorisations);
    }

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // Raises "Opération interdite en mode consultation." when the current session consults only.
    void VerifierConsultation(uint32_t AAutorisations);
    bool ControlesActifs() const { return FEtatModeExclusif && FSessionsUtilisateurs; }
    TNetBase* NetBase() const { return FNetBase; }
    TBaseXi* BaseXi() const { return FBaseXi; }

private:
    // Follows the base's destruction: an interlocutor may keep the handler longer than the base.
    void Lier(TNetBase* ANetBase, TBaseXi* ABaseXi);
    void SurEvenementBase(TObject* ASender, TypeEvenementNetBase AEvenement);

    TNetBase* FNetBase = nullptr;   // not owned
    RefPtr<IAccesseurLectureSessionCourante> FSessionsUtilisateurs;
    TBaseXi* FBaseXi = nullptr;     // not owned
    RefPtr<IConsultationEtatModeExclusif> FEtatModeExclusif;
};

class TTransactionBackendServicesNetBase : public TAvecInterfaces<TObjetInterfacable, ITransactionBackendServices>
{
    VW_CLASS(TTransactionBackendServicesNetBase, TObjetInterfacable)
public:
    TTransactionBackendServicesNetBase(TGestionDonneesAnnexesNetBase* AGestion, bool ALectureSeule,
                                       uint32_t AAutorisations, bool AControlesActifs);

    void Debuter(IInterface* AJournal) override;
    void Terminer(bool ASucces) override;

    bool LectureSeule() const { return FLectureSeule; }
    bool ControlesActifs() const { return FControlesActifs; }

private:
    RefPtr<TGestionDonneesAnnexesNetBase> FGestion;
    TNetBase* FNetBase;
    bool FLectureSeule;
    uint32_t FAutorisations;
    bool FControlesActifs;
    bool FEntree = false;
    RefPtr<ITransactionBase> FTransaction;
};

// Lookups of application services, each False and nil when absent.
bool TryGetGestionDernieresBasesOuvertes(RefPtr<IGestionDernieresBasesOuvertes>& AGestion);
bool TryGetGestionSessionsUtilisateurs(RefPtr<IGestionSessionsUtilisateurs>& AGestion);
bool TryGetConsultationEtatModeExclusif(TDictionnaireExtensions* AExtensions, RefPtr<IConsultationEtatModeExclusif>& AEtat);

// The path a file-open dialog starts from: the most recent base, or the user's documents folder
// (ASousDossier inside it) with "*" and AExtension; empty when generic and AVideSiGenerique.
void CheminInitialSelectionBase(QString& AChemin, const QString& AExtension, const QString& ASousDossier,
                                bool AVideSiGenerique);
