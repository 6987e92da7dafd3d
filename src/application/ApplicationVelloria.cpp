#include "application/ApplicationVelloria.h"
#include "application/ControlesDemarrage.h"
#include "application/identite/DossiersApplication.h"
#include "application/identite/InformationsSession.h"
#include "core/ClasseFinalisable.h"
#include "core/TypeInfo.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "platform/ApplicationInitHook.h"
#include "platform/ThreadName.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <typeinfo>

namespace {

QString NomClasseException(const std::exception& E)
{
    if (const auto* e = dynamic_cast<const Exception*>(&E)) return QString::fromLatin1(e->ClassName());
    return DetailTypeInfo::NomDemele(typeid(E).name());
}

QString NomExecutable()
{
    if (!QCoreApplication::instance()) return {};
    return QFileInfo(QCoreApplication::arguments().value(0)).completeBaseName();
}

} // namespace

TGestionGlobaleEvenements::TGestionGlobaleEvenements()
    : inherited(true),
      FGestionnaire(std::make_unique<TGestionnaireInvocateursMultiples>(TypeGestionExceptionInvocationMultiple::geiAbandonner))
{
}

TApplicationVelloria::TApplicationVelloria(IInformationApplication* AInformation, IContexteExecution* AContexteExecution,
                                           bool AOrdreStrictSuppressions)
    : FNom(NomExecutable()),
      FDictionnaireExtensions(TSingletonDictionnaireExtensions::GetDictionnaireExtensions(AOrdreStrictSuppressions)),
      FInformation(AInformation)
{
    // the Windows API restrictions (Wine hosts) have no meaning here
    if (FInformation) {
        AjouterExtension(IInformationApplication::IID, FInformation.Get());
        AjouterExtension(IContexteExecution::IID, AContexteExecution);
    }
    const RefPtr<ISurchargeRepertoiresWindows> surcharge(NewObject<TSurchargeRepertoireWindows>());
    AjouterExtension(ISurchargeRepertoiresWindows::IID, surcharge.Get());
}

TApplicationVelloria::~TApplicationVelloria()
{
    SupprimerExtension(ISurchargeRepertoiresWindows::IID);
    SupprimerExtension(IContexteExecution::IID);
    if (FInformation) SupprimerExtension(IInformationApplication::IID);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
}

void TApplicationVelloria::Execute()
{
    bool initialise = true;
    try {
        Initialiser();
    } catch (const std::exception& e) {
        initialise = false;
        SurErreurInitialisation(NomClasseException(e), TexteException(e));
    }
    if (initialise) {
        try {
            Executer();
        } catch (const std::exception& e) {
            SurErreurExecution(NomClasseException(e), TexteException(e));
        }
    }
    try {
        Finaliser();
    } catch (const std::exception& e) {
        SurErreurFinalisation(NomClasseException(e), TexteException(e));
    }
}

void TApplicationVelloria::Initialiser()
{
    SetCurrentThreadName(QStringLiteral("Thread principal"));
    // the modules' start-up work, the option files among it: the options below read their values
    RunApplicationInitHook();
    // before any channel can open: the cipher works and the connection key is the one set
    ExigerAutoTestChiffreurAES();
    AppliquerCleConnexionOptions();
    // no console to allocate: the process has its standard streams

    RefPtr<IInformationApplication> information;
    if (TryGetInformationApplication(information) && !FDictionnaireExtensions->Connait(IDossierSpecial::IID)) {
        RefPtr<IContexteExecution> contexte;
        TryGetContexteExecution(contexte);
        const RefPtr<ISurchargeRepertoiresWindows> surcharge = GetSurchargeRepertoiresWindows();
        const RefPtr<IDossierSpecial> dossier(NewObject<TDossierSpecial>(information.Get(), contexte.Get(), surcharge.Get()));
        AjouterExtension(IDossierSpecial::IID, dossier.Get());
    }
    const RefPtr<IGestionIcu> icu(NewObject<TGestionIcu>(GOptionsLibrairies.ComparaisonsParIcu));
    AjouterExtension(IGestionIcu::IID, icu.Get());
    const RefPtr<IGestionGlobaleEvenements> evenements(NewObject<TGestionGlobaleEvenements>());
    AjouterExtension(IGestionGlobaleEvenements::IID, evenements.Get());
    const RefPtr<IListePersistanceParametresApplicatif> persistances(NewObject<TListePersistanceParametresApplicatif>());
    AjouterExtension(IListePersistanceParametresApplicatif::IID, persistances.Get());
}

void TApplicationVelloria::Finaliser()
{
    SupprimerExtension(IListePersistanceParametresApplicatif::IID);
    // a subscriber's exception stops here: the services below stay until the destructor
    RefPtr<IGestionGlobaleEvenements> evenements;
    if (FDictionnaireExtensions->TryGet(evenements))
        GetNotifFermetureApplication(evenements->GetGestionnaireInvocateurs())->Invoquer()();
    SupprimerExtension(IGestionGlobaleEvenements::IID);
    SupprimerExtension(IGestionIcu::IID);
    SupprimerExtension(IDossierSpecial::IID);
}

void TApplicationVelloria::AjouterExtension(const TGUID& AGuid, IInterface* AExtension)
{
    FDictionnaireExtensions->AjouterExtension(AGuid, AExtension);
}

void TApplicationVelloria::AjouterExtensions(const QList<TGUID>& AGuids, IInterface* AExtension)
{
    FDictionnaireExtensions->AjouterExtensions(AGuids, AExtension);
}

void TApplicationVelloria::SupprimerExtension(const TGUID& AGuid)
{
    FDictionnaireExtensions->SupprimerExtension(AGuid);
}

bool TApplicationVelloria::TryGetInformationApplication(RefPtr<IInformationApplication>& AInformation)
{
    return FDictionnaireExtensions->TryGet(AInformation);
}

RefPtr<IInformationApplication> TApplicationVelloria::GetInformationApplication()
{
    return FDictionnaireExtensions->Get<IInformationApplication>();
}

bool TApplicationVelloria::TryGetContexteExecution(RefPtr<IContexteExecution>& AContexte)
{
    return FDictionnaireExtensions->TryGet(AContexte);
}

bool TApplicationVelloria::TryGetDossierSpecial(RefPtr<IDossierSpecial>& ADossier)
{
    return FDictionnaireExtensions->TryGet(ADossier);
}

RefPtr<ISurchargeRepertoiresWindows> TApplicationVelloria::GetSurchargeRepertoiresWindows()
{
    return FDictionnaireExtensions->Get<ISurchargeRepertoiresWindows>();
}

RefPtr<IGestionGlobaleEvenements> TApplicationVelloria::GetGestionGlobaleEvenements()
{
    return FDictionnaireExtensions->Get<IGestionGlobaleEvenements>();
}

TGestionnaireInvocateursMultiples* TApplicationVelloria::GetGestionnaireInvocateurs()
{
    return GetGestionGlobaleEvenements()->GetGestionnaireInvocateurs();
}

RefPtr<IInvocateurMultiple<TNotifFermetureApplication>> TApplicationVelloria::GetNotifFermetureApplication(
    TGestionnaireInvocateursMultiples* AGestionnaire)
{
    return AGestionnaire->GetInvocateur<TNotifFermetureApplication>();
}

RefPtr<IGestionIcu> GetGestionIcu()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionIcu>();
}

RefPtr<IDossierSpecial> GetDossierSpecial()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IDossierSpecial>();
}

RefPtr<IListePersistanceParametresApplicatif> GetListePersistanceParametresApplicatif()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IListePersistanceParametresApplicatif>();
}

RefPtr<IInformationApplication> CreerInformationApplication()
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, true,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
}
