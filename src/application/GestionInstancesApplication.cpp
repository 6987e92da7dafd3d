/*
 * Limits the running copies of an application by trying numbered file locks in turn, without
 * waiting for any. The constructor builds one name, from which come both the lock names of the
 * slots and the message registered between processes. VerifierInstance relies on PrendreInstance,
 * which tries each slot through EssayerEmplacement and keeps the first lock obtained; on refusal
 * it can broadcast the message. The lock belongs to the object, so the object must live as long as
 * its copy is to be counted.
 */
#include "application/GestionInstancesApplication.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/MessagesInterProcessus.h"
#include "platform/HostInfo.h"
#include "platform/WindowsErrors.h"

VW_RESOURCESTRING(SInstanceUnique, "Cette application ne peut être lancée qu'une seule fois sur ce poste.");
VW_RESOURCESTRING(SInstancesMax, "Cette application ne peut être lancée que %d fois sur ce poste.");

TGestionInstancesApplication::TGestionInstancesApplication(IInformationApplication* AInformationApplication, bool AGlobal,
                                                           int32_t ANombreNumerosVersion, const QString& ASuffixe)
    : inherited(true), FGlobal(AGlobal)
{
    // Copies share a limit only when this whole name is equal: another version, country or suffix
    // counts apart.
    FNom = Format(QStringLiteral("%s\\%s%s"), {AGlobal ? QStringLiteral("Global") : QStringLiteral("Local"),
                                               Cle(AInformationApplication, ANombreNumerosVersion), ASuffixe});
    FMessage = EnregistrerMessageInterProcessusNomme(FNom);
}

TGestionInstancesApplication::~TGestionInstancesApplication() = default;

QString TGestionInstancesApplication::Cle(IInformationApplication* AInformationApplication, int32_t ANombreNumeros)
{
    // Without information the key is empty, and the name is left with its scope and suffix.
    if (!AInformationApplication) return {};
    const TypeVersion version(AInformationApplication->GetVersion(), ANombreNumeros);
    return Format(QStringLiteral("%s%s%s"), {AInformationApplication->GetNomApplication(), version.EnChaine(),
                                             NomPaysDistribution(AInformationApplication->GetPaysDistribution())});
}

QString TGestionInstancesApplication::NomEmplacement(const QString& ANom, int32_t AIndice)
{
    return AIndice <= 1 ? ANom : ANom + QString::number(AIndice);
}

QString TGestionInstancesApplication::NomVerrou(const QString& ANomEmplacement) const
{
    // "Local" names belong to one login session, as a session's namespace holds them
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    // In session 7 a "Local" slot gets "@session-7" at the end of its lock name; with no session
    // known, the plain name is used.
    return FGlobal || session.isEmpty() ? ANomEmplacement : ANomEmplacement + QStringLiteral("@session-") + session;
}

QString TGestionInstancesApplication::FichierEmplacement(int32_t AIndice) const
{
    const QString nom = NomVerrou(NomEmplacement(FNom, AIndice));
    return FGlobal ? LockFileOf(nom) : LockFileIn(UserLockFolder(), nom);
}

bool TGestionInstancesApplication::EssayerEmplacement(const QString& ANom, bool ATestSeulement)
{
    auto verrou = std::make_unique<NamedLock>();
    // a lock file this copy cannot open counts as taken, as a semaphore it may not open
    if ((FGlobal ? verrou->Open(ANom) : verrou->OpenForUser(NomVerrou(ANom))) != 0) return false;
    // A delay of 0 makes a taken slot fail at once instead of blocking the start of the program.
    if (verrou->Acquire(0) != 0) return false;
    // When only testing, the lock stays in the local pointer and goes with it on return.
    if (!ATestSeulement) FVerrou = std::move(verrou);
    return true;
}

bool TGestionInstancesApplication::PrendreInstance(int32_t ANbInstancesMax)
{
    // A copy holds at most one slot: a repeated call succeeds with the slot already held, whatever
    // the new maximum. Otherwise a maximum of 0 or less tries nothing and gives false.
    if (FVerrou) return true;
    for (int32_t i = 1; i <= ANbInstancesMax; ++i)
        if (EssayerEmplacement(NomEmplacement(FNom, i), false)) return true;
    return false;
}

bool TGestionInstancesApplication::InstanceExistante(int32_t ANbInstancesMax)
{
    // the slot this copy holds is taken too: its lock is on another opening of the file
    for (int32_t i = 1; i <= ANbInstancesMax; ++i)
        if (!EssayerEmplacement(NomEmplacement(FNom, i), true)) return true;
    return false;
}

bool TGestionInstancesApplication::VerifierInstance(int32_t ANbInstancesMax, QString& AMessage, bool ADiffuser)
{
    // Cleared first, so a successful call leaves no reason from an earlier refusal.
    AMessage.clear();
    if (PrendreInstance(ANbInstancesMax)) return true;
    AMessage = ANbInstancesMax == 1 ? LoadResString(SInstanceUnique) : Format(LoadResString(SInstancesMax), {ANbInstancesMax});
    // A message number of 0 means there is nothing to broadcast; the refusal and its text stay the
    // same.
    if (ADiffuser && FMessage != 0) {
        uint32_t session = 0;
        HostInfo::SessionId(session);
        DiffuserMessageInterProcessus(FMessage, true, session);
    }
    return false;
}
