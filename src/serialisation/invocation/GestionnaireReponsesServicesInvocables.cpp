#include "serialisation/invocation/GestionnaireReponsesServicesInvocables.h"
#include "core/Diagnostic.h"
#include "core/ResourceString.h"
#include "core/containers/ContainerErrors.h"
#include <limits>

VW_RESOURCESTRING(SCanalCommunicationFerme, "Le canal de communication a été fermé.");

TGestionnaireReponsesServicesInvocables::~TGestionnaireReponsesServicesInvocables()
{
    if (FAbonnes.empty()) return;
    try {
        Interrompre(0, true, LoadResString(SCanalCommunicationFerme));
    } catch (const std::exception& E) {
        // a destructor cannot raise: the subscriber's error is reported and dropped
        SignalerExceptionIgnoree(QStringLiteral("TGestionnaireReponsesServicesInvocables"), TexteException(E));
    }
}

int32_t TGestionnaireReponsesServicesInvocables::Abonner(IAbonneReponseServiceInvocable* AAbonne)
{
    if (FDernierNumero == std::numeric_limits<int32_t>::max()) FDernierNumero = 0;
    ++FDernierNumero;
    if (FNoeudLibre) {
        FNoeudLibre.key() = FDernierNumero;
        FNoeudLibre.mapped() = AAbonne;
        auto r = FAbonnes.insert(std::move(FNoeudLibre));
        if (!r.inserted) {
            FNoeudLibre = std::move(r.node);
            FNoeudLibre.mapped() = nullptr;
            Conteneurs::LeverDoublon();
        }
    } else if (!FAbonnes.try_emplace(FDernierNumero, AAbonne).second) {
        Conteneurs::LeverDoublon();
    }
    FNumerosRecents.push_back(FDernierNumero);
    return FDernierNumero;
}

void TGestionnaireReponsesServicesInvocables::OublierAppelsRecents()
{
    FNumerosRecents.clear();
}

void TGestionnaireReponsesServicesInvocables::InterrompreAppelsRecents(const QString& AMessage)
{
    const std::vector<int32_t> recents = std::exchange(FNumerosRecents, {});
    for (int32_t n : recents)
        if (n != 0) Interrompre(n, true, AMessage);
}

RefPtr<IAbonneReponseServiceInvocable> TGestionnaireReponsesServicesInvocables::Retirer(int32_t ANumero)
{
    auto it = FAbonnes.find(ANumero);
    if (it == FAbonnes.end()) return {};
    TypeAbonnes::node_type noeud = FAbonnes.extract(it);
    RefPtr<IAbonneReponseServiceInvocable> abonne = std::move(noeud.mapped());
    FNoeudLibre = std::move(noeud);
    if (!FCallbacks.empty()) FCallbacks.erase(ANumero);
    return abonne;
}

void TGestionnaireReponsesServicesInvocables::AttribuerAppelsRecents(const TGUID& AIdCible)
{
    for (int32_t n : FNumerosRecents)
        if (FAbonnes.count(n)) FCallbacks[n] = AIdCible;
}

bool TGestionnaireReponsesServicesInvocables::EstCallbackDe(int32_t ANumero, const TGUID& AIdSource)
{
    const auto it = FCallbacks.find(ANumero);
    return it != FCallbacks.end() && it->second == AIdSource;
}

void TGestionnaireReponsesServicesInvocables::RecevoirReponse(int32_t ANumero, int32_t AEtat,
                                                             IContexteSerialisation* AContexte,
                                                             const QByteArray& AReponse, uint32_t AAutorisations)
{
    if (AEtat == -1) {
        RefPtr<IAbonneReponseServiceInvocable> abonne = Retirer(ANumero);
        if (!abonne) return;
        abonne->TraiterReponse(AEtat, AContexte, AReponse, AAutorisations);
        abonne->FinAttente(false, QString());
        return;
    }
    auto it = FAbonnes.find(ANumero);
    if (it == FAbonnes.end()) return;
    // A counted copy: the subscriber may end its own call while it handles the message.
    RefPtr<IAbonneReponseServiceInvocable> abonne = it->second;
    abonne->TraiterReponse(AEtat, AContexte, AReponse, AAutorisations);
}

void TGestionnaireReponsesServicesInvocables::RecevoirException(int32_t ANumero, std::unique_ptr<Exception> AException)
{
    RefPtr<IAbonneReponseServiceInvocable> abonne = Retirer(ANumero);
    if (!abonne) return;   // the exception is freed here
    abonne->TraiterException(std::move(AException));
    abonne->FinAttente(false, QString());
}

void TGestionnaireReponsesServicesInvocables::Interrompre(int32_t ANumero, bool AInterrompu, const QString& AMessage)
{
    if (ANumero != 0) {
        if (RefPtr<IAbonneReponseServiceInvocable> abonne = Retirer(ANumero))
            abonne->FinAttente(AInterrompu, AMessage);
        return;
    }
    // Emptied first: a subscriber told of the end may start a new call.
    auto abonnes = std::exchange(FAbonnes, {});
    FCallbacks.clear();
    for (auto& [numero, abonne] : abonnes)
        abonne->FinAttente(AInterrompu, AMessage);
}
