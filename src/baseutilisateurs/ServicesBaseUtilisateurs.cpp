/*
 * Keeps one table of operations, keyed by service GUID and method name, whose arguments go out as
 * plain strings, and answers every question about them from it. Two predicates read the table, and
 * ProtegerOperationsEnClair uses it to rewrite the encryption flags in a proxy's service
 * description. That rewrite has to come before the calls it is meant to affect, since it changes
 * the description and not messages already sent. The rest registers the services' declarations and
 * fetches the three geography services from a base by GUID.
 */
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/InterfacesInterlocuteur.h"
#include "database/base/BaseXi.h"
#include "sessions/types/SecuriteMotDePasse.h"

namespace {

// One row of the table: a service and the names of its methods that must not rely on the
// connection cipher. A service without a row has no such method, so a row with an empty list would
// still make ServiceAvecOperationsEnClair answer true.
struct TOperationsEnClair
{
    // Compared with the GUID a proxy's description reports, so it must be the interface's own IID.
    TGUID Service;
    // Names exactly as written in the service's METHODE list. They are matched as text, case
    // included, so renaming a method there without changing it here compiles and silently drops it
    // from the table.
    QStringList Methodes;
};

// Builds the table on the first call and hands out the same one afterwards. It is const and
// static, so the pointers MethodesEnClair returns into it stay valid as long as the program runs
// normally. A new method that sends a sensitive value as a plain QString needs its name added
// here; one taking an encrypted type, as ModifierEmail does, is not listed.
const std::vector<TOperationsEnClair>& OperationsEnClair()
{
    static const std::vector<TOperationsEnClair> operations{
        {IServiceUtilisateur::IID,
         {QStringLiteral("ModifierIndicatifTelephonePortable"), QStringLiteral("ModifierNumeroTelephonePortable"),
          QStringLiteral("ModifierIndicatifTelephoneFixe"), QStringLiteral("ModifierNumeroTelephoneFixe"),
          QStringLiteral("ModifierIdentifiantLDAP"), QStringLiteral("ModifierIdentifiantCAS"),
          QStringLiteral("ModifierIdentifiantADFS"), QStringLiteral("ModifierIdentifiantSAML")}},
        {IServiceGestionDoubleAuthentification::IID, {QStringLiteral("ReInitialiserCodePIN")}},
    };
    return operations;
}

// Finds a service's row by a linear search, which is enough for two rows, and returns a pointer
// into the static table that the caller must not free. Null means that the service has no row, and
// callers rely on it to tell "nothing to protect" from a list. The first match wins, so a second
// row for the same GUID would never be read.
const QStringList* MethodesEnClair(const TGUID& AService)
{
    for (const TOperationsEnClair& o : OperationsEnClair())
        if (o.Service == AService) return &o.Methodes;
    return nullptr;
}

} // namespace

// Calling DeclarationDe for each interface is what makes its declaration exist; the returned value
// is of no use here, hence the casts to void. A service added to the header needs its own line
// here to be registered by this call.
void DeclarerServicesBaseUtilisateurs()
{
    // each declaration registers itself by its GUID once its unit is in the program
    (void)DeclarationDe<IServiceUtilisateur>();
    (void)DeclarationDe<IServiceGroupeUtilisateurs>();
    (void)DeclarationDe<IServiceAffectationUtilisateur>();
    (void)DeclarationDe<IServiceIdSourceIdentifiant>();
    (void)DeclarationDe<IServiceServeurDonnees>();
    (void)DeclarationDe<IServiceFamilleBU>();
    (void)DeclarationDe<IServiceSousFamilleBU>();
    (void)DeclarationDe<IServiceRelationFamilleBU>();
    (void)DeclarationDe<IServicePaysBU>();
    (void)DeclarationDe<IServiceRegionBU>();
    (void)DeclarationDe<IServiceVilleBU>();
}

// Needs both the service and the method to match: IServiceUtilisateur with
// "ModifierIdentifiantCAS" gives true, the same service with "ModifierNom" gives false, and a
// service without a row gives false whatever the name. A misspelt name also gives false, not an
// error.
bool EstOperationEnClairSensible(const TGUID& AService, const QString& AMethode)
{
    const QStringList* m = MethodesEnClair(AService);
    return m && m->contains(AMethode);
}

// Looks at the service alone, so true does not mean that a given method is concerned;
// EstOperationEnClairSensible answers that.
bool ServiceAvecOperationsEnClair(const TGUID& AService)
{
    return MethodesEnClair(AService) != nullptr;
}

// Edits the proxy's description in place. A service-wide flag cannot make an exception for one
// method, so it is first spread over the methods and then removed from the listed ones. A proxy
// that gives no description, or whose service has no row, is left as it was. Running it twice
// gives the same flags as running it once: the second time the service-wide bit is already clear
// and the listed methods have nothing left to lose.
void ProtegerOperationsEnClair(IInterface* AProxy)
{
    const RefPtr<IAvecInfoServiceInvocable> avecInfo = Interroger<IAvecInfoServiceInvocable>(AProxy);
    const RefPtr<IInfoServiceInvocable> info = avecInfo ? avecInfo->GetInfoService() : RefPtr<IInfoServiceInvocable>();
    if (!info) return;
    const QStringList* sensibles = MethodesEnClair(info->GetGuid());
    if (!sensibles) return;
    constexpr uint32_t connexion = DrapeauxMessage::ChiffrementConnexion;
    // Skipped when the service as a whole does not ask for the connection cipher: methods carrying
    // the bit on their own keep it, except the listed ones, which lose it further down.
    if (info->GetAutorisationsSpeciales() & connexion) {
        // the service-wide bit moves onto each operation that may keep it
        info->SetAutorisationsSpeciales(info->GetAutorisationsSpeciales() & ~connexion);
        // Sets the bit on every method found, the listed ones included, and leaves their other
        // bits alone. Without this step, clearing the service-wide bit would also take the
        // connection cipher off methods such as ModifierNom.
        for (int32_t i = 0; i < info->GetNombreMethodes(); ++i)
            if (TInfoMethodeServiceInvocable* m = info->GetMethode(i)) m->AutorisationsSpeciales |= connexion;
    }
    // Must come after the spreading above, which would otherwise put the bit back. With the bit
    // set on the service, ModifierNom ends with it and ModifierNumeroTelephoneFixe without it. A
    // name the description does not hold is skipped, so a description with fewer methods is
    // accepted.
    for (const QString& nom : *sensibles)
        if (TInfoMethodeServiceInvocable* m = info->GetMethodeParNom(nom)) m->AutorisationsSpeciales &= ~connexion;
}

// Asks the base for the service by GUID, then queries the result for the typed interface. ABase is
// dereferenced at once and must not be null.
RefPtr<IServicePaysBU> GetServicePaysBU(const TBaseXi* ABase)
{
    return Interroger<IServicePaysBU>(ABase->GetServiceInvocable(GuidDInterface<IServicePaysBU>()));
}

// Same path as GetServicePaysBU with the regions' GUID. The GUID and the queried interface must
// name the same service, as the first chooses the object and the second the type it is seen
// through.
RefPtr<IServiceRegionBU> GetServiceRegionBU(const TBaseXi* ABase)
{
    return Interroger<IServiceRegionBU>(ABase->GetServiceInvocable(GuidDInterface<IServiceRegionBU>()));
}

// The cities' counterpart, with the same requirement of a non-null base.
RefPtr<IServiceVilleBU> GetServiceVilleBU(const TBaseXi* ABase)
{
    return Interroger<IServiceVilleBU>(ABase->GetServiceInvocable(GuidDInterface<IServiceVilleBU>()));
}
