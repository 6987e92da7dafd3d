#include "communication/SerialisateurParametreCallback.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/invocation/OutilsSerialisateur.h"
#include "serialisation/invocation/ServiceFabriqueProgression.h"

VW_RESOURCESTRING(SCallbackSansInterlocuteur, "Un paramètre de rappel ne peut circuler qu'entre interlocuteurs.");
VW_RESOURCESTRING(SCallbackNonDeclare, "L'interface de rappel %s n'est pas déclarée.");
VW_RESOURCESTRING(SContexteAppelCallback, "Appel d'un objet de rappel");

namespace {

const TDeclarationsDemarrage GDeclarationsCallback(&DeclarerClassesCallback);

RefPtr<IInterlocuteur> InterlocuteurDe(IFormatter* F)
{
    RefPtr<IInterface> i;
    const RefPtr<IContexteSerialisation> c = F->GetContexteSerialisation();
    if (c) c->TryGetInterfaceParNom(QStringLiteral("Interlocuteur"), i);
    RefPtr<IInterlocuteur> interlocuteur = Interroger<IInterlocuteur>(i);
    if (!interlocuteur) throw Exception(LoadResString(SCallbackSansInterlocuteur));
    return interlocuteur;
}

} // namespace

void DeclarerClassesCallback()
{
    TSerialisateurParametreCallback::DeclarerMetaInfoClasse();
    TSerialisateurFabriqueProgression::DeclarerMetaInfoClasse();
}

void TSerialisateurParametreCallback::ReprendreDe(TSerialisateurParametre* ADeclare)
{
    inherited::ReprendreDe(ADeclare);
    if (auto* i = dynamic_cast<TSerialisateurParametreInterface*>(ADeclare)) Guid = i->Guid;
}

RefPtr<TInfoServiceInvocable> TSerialisateurParametreCallback::DescriptionCallback()
{
    if (!FDescription) {
        const TGUID guid = GetConvertisseur() ? IFabriqueProgressionAsync::IID : Guid;
        const TDeclarationService* d = TDeclarationService::Chercher(guid);
        if (!d) throw Exception(Format(LoadResString(SCallbackNonDeclare), {guid.ToString()}));
        FDescription = d->CreerDescription();
    }
    return FDescription;
}

void TSerialisateurParametreCallback::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(F, AFormat);
    const RefPtr<TInfoServiceInvocable> d = DescriptionCallback();
    if (OutilsSerialisateur::EstFormat(AFormat, TFSPourTrace::Classe())) {
        F->EcrireDebutElement(QStringLiteral("InfoService"));
        TCustomFormatSerialisation::Serialiser(AFormat, static_cast<IInfoServiceInvocable*>(d.Get()), F);
        F->EcrireFinElement();
        return;
    }
    TCustomFormatSerialisation::Serialiser(AFormat, static_cast<IInfoServiceInvocable*>(d.Get()), F);
}

void TSerialisateurParametreCallback::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(F, AFormat);
    if (OutilsSerialisateur::EstFormat(AFormat, TFSPourTrace::Classe())) return;
    const RefPtr<TInfoServiceInvocable> d(NewObject<TInfoServiceInvocable>());
    TCustomFormatSerialisation::Deserialiser(AFormat, static_cast<IInfoServiceInvocable*>(d.Get()), F);
    FDescription = d;
}

void TSerialisateurParametreCallback::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                   TypeClasseFormatSerialisation, bool AEnPlace)
{
    if (AEnPlace) return;
    IInterface* valeur = FStockage.LireInterface(C->AdresseValeur());
    int32_t numero = 0;
    if (valeur) {
        const RefPtr<IInterlocuteur> interlocuteur = InterlocuteurDe(F);
        const RefPtr<TInfoServiceInvocable> d = DescriptionCallback();
        const RefPtr<TProxyGeneriqueServiceInvocable> proxy(
            NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0x80000000, true));
        const RefPtr<IConvertisseurInterfaceAsync> convertisseur = GetConvertisseur();
        proxy->SetImplementation(convertisseur ? convertisseur->VersInterfaceAsync(valeur).Get() : valeur);
        const RefPtr<TAbonneReponseCallback> abonne(NewObject<TAbonneReponseCallback>(proxy.Get()));
        numero = interlocuteur->GetGestionnaireReponses()->Abonner(abonne.Get());
    }
    F->EcrireInteger(numero);
}

void TSerialisateurParametreCallback::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation,
                                                 bool AEnPlace)
{
    if (AEnPlace) return;
    const int32_t numero = F->LireInteger();
    RefPtr<IInterface> valeur;
    if (numero != 0) {
        const RefPtr<IInterlocuteur> interlocuteur = InterlocuteurDe(F);
        const RefPtr<TInfoServiceInvocable> d = DescriptionCallback();
        const RefPtr<TProxyGeneriqueServiceInvocable> proxy(
            NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0x80000000, true));
        const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique = interlocuteur->GetFabriqueInvocateurs();
        if (!fabrique) throw Exception(LoadResString(SCallbackSansInterlocuteur));
        const RefPtr<IInvocateurService> invocateur =
            fabrique->CreerInvocateur(interlocuteur.Get(), interlocuteur->GetIdSourceAppelCourant(), numero,
                                      d->GetAutorisationsSpeciales() | DrapeauxMessage::Callback);
        proxy->SetInvocateur(invocateur.Get());
        const RefPtr<IConvertisseurInterfaceAsync> convertisseur = GetConvertisseur();
        valeur = convertisseur ? convertisseur->DepuisInterfaceAsync(static_cast<IProxyServiceInvocable*>(proxy.Get()))
                               : RefPtr<IInterface>(static_cast<IProxyServiceInvocable*>(proxy.Get()));
    }
    // kept only when it answers the declared interface
    void* p = nullptr;
    if (valeur && (valeur->QueryInterface(Guid, &p) != S_OK || !p)) valeur = nullptr;
    if (p) static_cast<IInterface*>(valeur.Get())->Release();
    FStockage.EcrireInterface(C->AdresseValeur(), valeur.Get());
}

RefPtr<IConvertisseurInterfaceAsync> TSerialisateurFabriqueProgression::GetConvertisseur()
{
    return RefPtr<IConvertisseurInterfaceAsync>(NewObject<TConvertisseurFabriqueProgression>());
}

RefPtr<IInterface> TConvertisseurFabriqueProgression::VersInterfaceAsync(IInterface* AValeur)
{
    const RefPtr<IFabriqueProgression> f = Interroger<IFabriqueProgression>(AValeur);
    return f ? RefPtr<IInterface>(f->GetFabriqueProgressionAsync().Get()) : RefPtr<IInterface>();
}

RefPtr<IInterface> TConvertisseurFabriqueProgression::DepuisInterfaceAsync(IInterface* AValeur)
{
    const RefPtr<IFabriqueProgressionAsync> a = Interroger<IFabriqueProgressionAsync>(AValeur);
    if (!a) return {};
    return RefPtr<IInterface>(static_cast<IFabriqueProgression*>(NewObject<TFabriqueProgression>(a.Get())));
}

void TAbonneReponseCallback::TraiterReponse(int32_t AEtat, IContexteSerialisation* AContexte, const QByteArray& AReponse,
                                            uint32_t AAutorisations)
{
    if (!FProxy || AEtat < 0) return;
    QByteArray resultat;   // callbacks are never answered
    try {
        FProxy->ExecuterAppel(resultat, uint32_t(AEtat), AContexte, AReponse, AAutorisations);
    } catch (const std::exception& E) {
        // not reported to the called side, which does not wait
        SignalerExceptionIgnoree(LoadResString(SContexteAppelCallback), TexteException(E));
    }
}

void TAbonneReponseCallback::FinAttente(bool AInterrompu, const QString& AMessage)
{
    if (!FProxy) return;
    const RefPtr<IProxyServiceInvocable> proxy = std::exchange(FProxy, nullptr);
    if (const auto c = Interroger<ICallbackServiceAsynchrone>(proxy->GetImplementation())) c->AppelTermine(AInterrompu, AMessage);
}
