#include "core/execution/ServicesApplication.h"
#include "core/Diagnostic.h"
#include <QList>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

namespace {
using ListeServices = QList<RefPtr<IServiceVelloria>>;
// One list per trigger and priority; created on first use. A plain pointer: the finaliser may
// run from another module's static destruction, after this module's own objects are gone.
using ListesServices = std::array<std::array<ListeServices, 3>, 2>;
ListesServices* GListes = nullptr;
bool GDeclenchementBouclePrincipale = false;
// Services whose last run raised: reported once until they run through again or leave.
QSet<IServiceVelloria*>* GEnPanne = nullptr;

int IndiceDeclenchement(TypeDeclenchementServiceVelloria ADeclenchement)
{
    // before the main loop exists, the main-loop step runs with the idle services
    if (!GDeclenchementBouclePrincipale) return int(TypeDeclenchementServiceVelloria::dsvIdle);
    return int(ADeclenchement);
}

ListesServices& Listes()
{
    if (!GListes) {
        GListes = new ListesServices();
        TClasseFinalisable::Enregistrer<TServicesApplication>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return *GListes;
}

QString NomService(IServiceVelloria* AService)
{
    if (auto* o = dynamic_cast<TObject*>(AService)) return o->ClassName();
    return QStringLiteral("?");
}

void SignalerExceptionService(IServiceVelloria* AService, const QString& AMessage)
{
    SignalerExceptionIgnoree(QStringLiteral("Service d'application %1").arg(NomService(AService)), AMessage);
}

// A service that raises on every run would otherwise fill the trace at each turn of the loop.
void SignalerPanneService(IServiceVelloria* AService, const QString& AMessage)
{
    if (!GEnPanne) GEnPanne = new QSet<IServiceVelloria*>();
    if (GEnPanne->contains(AService)) return;
    // one that left the lists while it ran is not remembered: its address may come back
    bool enregistre = false;
    if (GListes)
        for (const auto& parPriorite : *GListes)
            for (const ListeServices& liste : parPriorite)
                for (const RefPtr<IServiceVelloria>& s : liste) enregistre = enregistre || s.Get() == AService;
    if (enregistre) GEnPanne->insert(AService);
    SignalerExceptionService(AService, AMessage);
}

void OublierPanneService(IServiceVelloria* AService)
{
    if (GEnPanne) GEnPanne->remove(AService);
}
} // namespace

bool TServicesApplication::Ajouter(IServiceVelloria* AService, TypeDeclenchementServiceVelloria ADeclenchement,
                                   TypePrioriteServiceVelloria APriorite, bool AActiverService)
{
    if (!AService) return false;
    const bool nouveau = !Enlever(AService);
    Listes()[IndiceDeclenchement(ADeclenchement)][int(APriorite)].append(RefPtr<IServiceVelloria>(AService));
    if (AActiverService) AService->SetActif(true);
    return nouveau;
}

bool TServicesApplication::Enlever(IServiceVelloria* AService)
{
    if (!GListes) return false;
    bool enleve = false;
    for (auto& parPriorite : *GListes)
        for (ListeServices& liste : parPriorite) {
            // compared as pointers: a temporary reference could free a service not yet held
            const auto it = std::find_if(liste.begin(), liste.end(),
                                         [&](const RefPtr<IServiceVelloria>& s) { return s.Get() == AService; });
            if (it != liste.end()) {
                OublierPanneService(AService);
                liste.erase(it);
                enleve = true;
                break;
            }
        }
    return enleve;
}

bool TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria ADeclenchement)
{
    bool resultat = true;
    for (int priorite = 0; priorite < 3; ++priorite) {
        // what is added or removed meanwhile takes effect on the next call
        const ListeServices instantane = Listes()[IndiceDeclenchement(ADeclenchement)][priorite];
        for (const RefPtr<IServiceVelloria>& service : instantane) {
            if (!service->GetActif() || !service->DebutExecution()) continue;
            // a failure leaves the result as it was: a service that always raises must not keep
            // the loop from sleeping; it runs again at the next turn that has a reason to come
            try {
                resultat = service->Executer() && resultat;
                OublierPanneService(service.Get());
            } catch (const EAbort&) {
                // a silent abort is not a failure
            } catch (const std::exception& e) {
                SignalerPanneService(service.Get(), TexteException(e));
            } catch (...) {
                SignalerPanneService(service.Get(), QStringLiteral("exception inconnue"));
            }
            service->FinExecution();
        }
    }
    return resultat;
}

void TServicesApplication::Arreter()
{
    if (!GListes) return;
    for (auto& parPriorite : *GListes)
        for (ListeServices& liste : parPriorite) {
            const ListeServices instantane = liste;
            for (const RefPtr<IServiceVelloria>& service : instantane) {
                try {
                    service->SetActif(false);
                } catch (const std::exception& e) {
                    SignalerExceptionService(service.Get(), TexteException(e));
                }
            }
            liste.clear();
        }
    if (GEnPanne) GEnPanne->clear();
}

void TServicesApplication::ActiverDeclenchementBouclePrincipale(bool AActif)
{
    GDeclenchementBouclePrincipale = AActif;
}

bool TServicesApplication::DeclenchementBouclePrincipaleActif()
{
    return GDeclenchementBouclePrincipale;
}

void TServicesApplication::Finaliser()
{
    // the lists leave the global before the services go, in case one of them looks back
    delete std::exchange(GListes, nullptr);
    delete std::exchange(GEnPanne, nullptr);
}

bool TServiceVelloriaNonReentrant::DebutExecution()
{
    if (FNbExecutions != 0) return false;
    FNbExecutions = 1;
    return true;
}

bool TConditionAttenteBouclePrincipale::EstAtteinte(bool, bool AAvecTraitement)
{
    if (!AAvecTraitement) return false;
    return !TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvBouclePrincApp);
}

RefPtr<IConditionFinDAttente> CreerConditionAttenteBouclePrincipale()
{
    return RefPtr<IConditionFinDAttente>(NewObject<TConditionAttenteBouclePrincipale>());
}

TServiceTraitementLongBloquantThreadSecondaire::~TServiceTraitementLongBloquantThreadSecondaire() = default;

void TServiceTraitementLongBloquantThreadSecondaire::Enregistrer()
{
    TServicesApplication::Ajouter(this, TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
}

void TServiceTraitementLongBloquantThreadSecondaire::SetActif(bool AValeur)
{
    if (AValeur || !FThreadTraitement) return;
    FThreadTraitement->WaitFor();
    FThreadTraitement.reset();
}

bool TServiceTraitementLongBloquantThreadSecondaire::Executer()
{
    if (!FThreadTraitement || !FThreadTraitement->Finished()) return true;
    TServicesApplication::Enlever(this);
    FThreadTraitement->WaitFor();
    try {
        TraitementTermine();
    } catch (...) {
        FThreadTraitement.reset();
        throw;
    }
    FThreadTraitement.reset();
    ApresTraitementTermine();
    return true;
}

bool TServiceTraitementLongBloquantThreadSecondaire::DebutExecution()
{
    if (FNbExecutions != 0) return false;
    FNbExecutions = 1;
    return true;
}
