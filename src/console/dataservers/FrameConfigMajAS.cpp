/*
 * Shows and changes a server's update settings by passing the frame's client calls on to a service
 * fetched from the administered entity. Actualiser fetches the proxy and copies the parameters,
 * the connection state and the target version into fields, which the getters then answer from
 * without a call. Setters write to the server first and then to the copy, while searches,
 * downloads and installations go straight through Service(). The entity refreshes the frame
 * between its registration in the constructor and its removal in the destructor.
 */
#include "console/dataservers/FrameConfigMajAS.h"

#include "CommunProduits/Affichage/ecransprincipaux/ClientSvcMajGraphique.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_RESOURCESTRING(SMajASServiceNonRecense, "Service non recensé %s");

TFrameConfigMajAS::TFrameConfigMajAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite)
    : inherited(AOwner), FEntite(AEntite)
{
    setObjectName(QStringLiteral("TFrameConfigMajAS"));
    try {
        Actualiser();
    } catch (const std::exception&) {
        // a server without the service: the frame says the update service is out of reach
    }
    // Comes after the first refresh, so that the getters already answer with the server's values,
    // if it succeeded, when the base frame is given its client.
    Initialiser(RefPtr<IClientSvcMaj>(NewObject<TClientSvcMajGraphique>(this)).Get());
    // last: a constructor that raises leaves nothing registered
    if (FEntite) FEntite->AjouterActualisable(this, false);
}

// FEntite is not owned, yet it is called here: it must still exist when the frame is destroyed.
TFrameConfigMajAS::~TFrameConfigMajAS()
{
    if (FEntite) FEntite->RetirerActualisable(this, false);
}

void TFrameConfigMajAS::Actualiser()
{
    // Dropped first: if the fetch below raises, Service() raises too instead of calling through
    // the proxy of an earlier refresh.
    FService = nullptr;
    if (!FEntite) throw EProxyNonRecense_GraveNePasIgnorer(Format(LoadResString(SMajASServiceNonRecense),
                                                                   {GuidDInterface<IServiceASConfigMaj>().ToString()}));
    FService = FEntite->GetService<IServiceASConfigMaj>();
    // Read into locals, so that a call that raises leaves the three fields together as the last
    // successful refresh set them.
    TypeParamClientSvcMaj param;
    bool connecte = false;
    TypeVersion version;
    FService->GetInformations(param, connecte, version);
    Param = param;
    Connecte = connecte;
    MeilleureVersion = version;
}

IServiceASConfigMaj* TFrameConfigMajAS::Service()
{
    if (!FService)
        throw EProxyNonRecense_GraveNePasIgnorer(
            Format(LoadResString(SMajASServiceNonRecense), {GuidDInterface<IServiceASConfigMaj>().ToString()}));
    return FService.Get();
}

RefPtr<IInformationApplication> TFrameConfigMajAS::GetInformationApplication()
{
    return FEntite ? FEntite->InformationApplication : nullptr;
}

void TFrameConfigMajAS::SetParametres(const TypeParamClientSvcMaj& AParametres)
{
    // The server comes first: if it refuses by raising, Param still holds what GetParametres gave
    // before.
    Service()->SetParam(AParametres);
    Param = AParametres;
}

void TFrameConfigMajAS::SetVersionCible(const TypeVersion& AVersion)
{
    Service()->SetMeilleureVersion(AVersion);
    MeilleureVersion = AVersion;
}

// The version found is only returned: GetVersionCible keeps its answer until SetVersionCible or
// the next refresh.
TypeVersion TFrameConfigMajAS::ChercherDerniereVersion(bool AForcerInterrogation)
{
    TypeVersion v;
    Service()->ChercherDerniereVersionEx(AForcerInterrogation, v);
    return v;
}

bool TFrameConfigMajAS::VersionDisponible(const TypeVersion& AVersion) { return Service()->VersionDisponible(AVersion); }
void TFrameConfigMajAS::TelechargerVersion(const TypeVersion& AVersion) { Service()->TelechargerVersion(AVersion); }
int32_t TFrameConfigMajAS::NombreAutresClientsDeMemeExecutable() { return Service()->NombreAutresClientsDeMemeExecutable(); }
void TFrameConfigMajAS::InstallerVersion(const TypeVersion& AVersion) { Service()->InstallerVersion(AVersion); }
bool TFrameConfigMajAS::ServiceTelechargementAccessible() { return Service()->ServiceTelechargementAccessible(); }
bool TFrameConfigMajAS::DroitDEcrireDans(const QString& ACheminUnc) { return Service()->DroitDEcrireDans(ACheminUnc); }

QString TFrameConfigMajAS::GetJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    return Service()->GetJournal(TTableauOuvert<QString>(ACategories), AIndiceJournal);
}

bool TFrameConfigMajAS::ArretPossiblePourMaj(QString& ARaisonRefus)
{
    // ARaisonRefus is written only once the call has returned, so a call that raises leaves the
    // caller's text as it was.
    QString raison;
    const bool r = Service()->ArretPossiblePourDemandeMaj(raison);
    ARaisonRefus = raison;
    return r;
}

void TFrameConfigMajAS::AttendrePretAServir()
{
    // without the service there is nothing to wait for: the frame shows it unreachable
    if (FService) FService->AttendreConnexionServiceMaj();
}

bool TFrameConfigMajAS::MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp,
                                      TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj, TypeNatureDelaiAvantMaj& ANatureDelai)
{
    return Service()->MajProgrammee(AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj, ANatureDelai);
}

QWidget* TInstanciateurConfigMajAS::CreerFrame(QWidget* AOwner)
{
    // The cast is unchecked: it relies on DeclarerPageConfigMajAS, whose lambda builds this object
    // from an entity of exactly that type.
    return new TFrameConfigMajAS(AOwner, static_cast<TGestionServeurAdministreServeurMD*>(FEntite));
}

void DeclarerPageConfigMajAS()
{
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("MISEAJOUR"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurConfigMajAS>(AEntite));
    });
}
