#include "database/base/InstanciateurBase.h"
#include "communication/Interlocuteur.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SPublierDeuxBases, "Impossible de publier deux bases");

TCustomInstanciateurBase::TCustomInstanciateurBase(IInterface* AEnvironnement, IInterface* ASourceContextes,
                                                   ISuiveurInstanciateurBase* ASuiveur)
    : inherited(true), FEnvironnement(AEnvironnement), FSourceContextes(ASourceContextes), FSuiveur(ASuiveur)
{
}

void TCustomInstanciateurBase::PublierBase(TNetBase* ABase, bool AAvecInterlocuteurs)
{
    if (ABase == FBasePubliee) return;
    if (FBasePubliee && ABase) throw Exception(LoadResString(SPublierDeuxBases));
    if (AAvecInterlocuteurs) {
        QList<RefPtr<IInterlocuteur>> liste;
        GetInterlocuteurs(liste, AAvecInterlocuteurs);
        if (FBasePubliee) {
            if (const RefPtr<IInterlocuteur> i = FBasePubliee->GetInterlocuteur()) {
                i->SetContexteSerialisation(nullptr);
                for (const auto& autre : liste)
                    if (autre && autre != i) DeconnecterInterlocuteurs(i.Get(), autre.Get());
            }
        }
        if (ABase) {
            if (const RefPtr<IInterlocuteur> i = ABase->GetInterlocuteur()) {
                i->SetContexteSerialisation(ABase->GetContexteSerialisation().Get());
                for (const auto& autre : liste)
                    if (autre && autre != i) ConnecterInterlocuteurs(i.Get(), autre.Get());
            }
        }
    }
    if (FBasePubliee) FBasePubliee->SetPubliee(false);
    if (ABase) ABase->SetPubliee(true);
    FBasePubliee = ABase;
    FInterlocuteurRetire = TGUID();
}

void TCustomInstanciateurBase::NotifierSuiveurDebut(int32_t AEtape, int32_t AValeur, const QString& ATexte)
{
    if (FSuiveur) FSuiveur->NotifierSuiveurDebut(AEtape, AValeur, ATexte);
}

void TCustomInstanciateurBase::NotifierSuiveurFin(int32_t AEtape, int32_t AValeur, const QString& ATexte)
{
    if (FSuiveur) FSuiveur->NotifierSuiveurFin(AEtape, AValeur, ATexte);
}

void TCustomInstanciateurBase::ApresPreparationOuverture(TNetBase* ABase)
{
    const RefPtr<IInterlocuteur> i = ABase->GetInterlocuteur();
    if (!i) return;
    i->SetConnecte(true);
    // a base published at its creation stays reachable through its reads: its alternative
    // connection is found among the interlocutors it is connected to
    if (!FInterlocuteurRetire.EstNul() && i->GetIdentifiant() == FInterlocuteurRetire && !FBasePubliee) {
        FInterlocuteurRetire = TGUID();
        PublierBase(ABase, true);
    }
}

RefPtr<IInterlocuteur> TCustomInstanciateurBase::InterlocuteurCorrespondant(TNetBase* ABase)
{
    const RefPtr<IInterlocuteur> i = TrouverInterlocuteurCorrespondant(ABase);
    if (!i) throw Exception(LoadResString(SInterlocuteurNonTrouve));
    return i;
}

RefPtr<IInterlocuteur> TCustomInstanciateurBase::TrouverInterlocuteurCorrespondant(TNetBase* ABase)
{
    const RefPtr<IInterlocuteur> propre = ABase->GetInterlocuteur();
    QList<RefPtr<IInterlocuteur>> liste;
    GetInterlocuteurs(liste, true);
    if (propre) {
        const int32_t masque = propre->GetAttributs();
        const QList<RefPtr<IInterlocuteur>> connectes = propre->GetInterlocuteursConnectes();
        for (const auto& i : liste) {
            if (!i || (i->GetAttributs() & masque) == 0) continue;
            if (i == propre) return i;
            for (const auto& c : connectes)
                if (c == i || (c && c->GetIdentifiant() == i->GetIdentifiant())) return i;
        }
    }
    return nullptr;
}

void TCustomInstanciateurBase::ApresLectureFlux(TNetBase* ABase)
{
    if (ABase->GetValeurGenre() != 0) return;
    const RefPtr<IInterlocuteur> propre = ABase->GetInterlocuteur();
    // a replica read away from its server (a file, a test) keeps its own connection: its
    // services are then those its own interlocutor publishes
    const RefPtr<IInterlocuteur> i = TrouverInterlocuteurCorrespondant(ABase);
    if (!i || i == propre) return;
    i->SetContexteSerialisation(ABase->GetContexteSerialisation().Get());
    i->RecupererProxiesDistants(propre->GetGestionnaireInvocateursMultiplesCS());
    ABase->SetConnexionAlternative(i.Get());
}

void TCustomInstanciateurBase::Reinitialiser(TNetBase* ABase)
{
    if (ABase == FBasePubliee) {
        const RefPtr<IInterlocuteur> propre = ABase->GetInterlocuteur();
        PublierBase(nullptr, true);
        FInterlocuteurRetire = propre ? propre->GetIdentifiant() : TGUID();
    }
    const RefPtr<IInterlocuteur> propre = ABase->GetInterlocuteur();
    if (const RefPtr<IInterlocuteur> alternative = ABase->GetConnexionAlternative()) {
        alternative->DesabonnerProxies(propre ? propre->GetGestionnaireInvocateursMultiplesCS() : nullptr);
        alternative->SetContexteSerialisation(nullptr);
        ABase->SetConnexionAlternative(nullptr);
    }
    if (propre) propre->SetConnecte(false);
}

RefPtr<IInterface> TCustomInstanciateurBase::CreerAuxiliaireJournal(TNetBase* ABase)
{
    return RefPtr<IInterface>(
        static_cast<IContexteSerialisation*>(NewObject<TContexteSerialisationNetBase>(FSourceContextes.Get(), ABase)));
}

void TCustomInstanciateurBase::GetModesOuverture(TModeOuvertureFichierDynArray& AModes, TNetBase*)
{
    AModes = {TypeModeOuvertureFichier::GOF_LectureEcriture};
}

RefPtr<IInterface> TCustomInstanciateurBase::CreerNotificateur(TGestionnaireInvocateursMultiples* AGestionnaire,
                                                               TNetBase* ABase, IControleBase* AControle, int32_t AValeur)
{
    return RefPtr<IInterface>(static_cast<ISessionDeTravail*>(
        NewObject<TNetSessionDeTravail>(ABase->BaseXi(), AGestionnaire, AControle, AValeur)));
}

void TCustomInstanciateurBase::SurVerrouillageMiseAJour(TNetBase* ABase)
{
    if (ABase->GetValeurGenre() != 0) return;
    const RefPtr<IInterlocuteur> i = InterlocuteurCorrespondant(ABase);
    if (i != ABase->GetInterlocuteur()) i->SetContexteSerialisation(ABase->GetContexteSerialisation().Get());
}
