#include "baseutilisateurs/EvenementsBaseUtilisateurs.h"
#include <cstring>

// ---- dispatcher

TGestionEvenementsBaseUtilisateurs::TGestionEvenementsBaseUtilisateurs(IGestionNetBaseUtilisateurs* AGestionNetBaseUtilisateurs,
                                                                       IInstanciateurAbonneEvenementsBaseUtilisateurs* AInstanciateurAbonne)
    : FGestionNetBaseUtilisateurs(AGestionNetBaseUtilisateurs), FInstanciateurAbonne(AInstanciateurAbonne)
{
    if (TGestionnaireInvocateursMultiples* i = FGestionNetBaseUtilisateurs->GetInvocateurs())
        i->GetInvocateur<TEvenementCreationBaseUtilisateurs>()->Abonner(
            TEvenementCreationBaseUtilisateurs::De<&TGestionEvenementsBaseUtilisateurs::SurCreationBase>(this), false);
    if (TBaseXiUTI* base = FGestionNetBaseUtilisateurs->GetBaseXi()) SurCreationBase(base, FGestionNetBaseUtilisateurs->GetNetBase());
}

TGestionEvenementsBaseUtilisateurs::~TGestionEvenementsBaseUtilisateurs()
{
    if (TBaseXiUTI* base = FGestionNetBaseUtilisateurs->GetBaseXi()) FInstanciateurAbonne->DesabonnerBase(base);
    if (TGestionnaireInvocateursMultiples* i = FGestionNetBaseUtilisateurs->GetInvocateurs())
        i->GetInvocateur<TEvenementCreationBaseUtilisateurs>()->Desabonner(
            TEvenementCreationBaseUtilisateurs::De<&TGestionEvenementsBaseUtilisateurs::SurCreationBase>(this));
}

void TGestionEvenementsBaseUtilisateurs::SurCreationBase(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI)
{
    FInstanciateurAbonne->AbonnerBase(ABaseXiUTI, ANetBaseUTI);
}

// ---- instantiator of subscribers

void TCustomInstanciateurAbonneEvenementsBaseUtilisateurs::AbonnerBase(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI)
{
    TObject* abonne = CreerAbonne(ABaseXiUTI, ANetBaseUTI);
    FClasseAbonne = abonne->ClassType();
    ABaseXiUTI->EnregistrerObjet(FClasseAbonne, abonne, true);
}

void TCustomInstanciateurAbonneEvenementsBaseUtilisateurs::DesabonnerBase(TBaseXiUTI* ABaseXiUTI)
{
    if (FClasseAbonne) ABaseXiUTI->DeEnregistrerObjet(FClasseAbonne, true);
}

// ---- subscriber base

TCustomAbonneEvenementsBaseUtilisateurs::TCustomAbonneEvenementsBaseUtilisateurs(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI)
    : inherited(false), FBaseXiUTI(ABaseXiUTI), FNetBaseUTI(ANetBaseUTI)
{
}

void TCustomAbonneEvenementsBaseUtilisateurs::AfterConstruction()
{
    inherited::AfterConstruction();
    if (FNetBaseUTI)
        FNetBaseUTI->GetEvenements()->Abonner(
            TEvenementNetBase::De<&TCustomAbonneEvenementsBaseUtilisateurs::SurEvenementNetBase>(this), false);
    Abonner(true);
}

bool TCustomAbonneEvenementsBaseUtilisateurs::BeforeDestruction()
{
    if (FNetBaseUTI) Arreter();
    return inherited::BeforeDestruction();
}

void TCustomAbonneEvenementsBaseUtilisateurs::Arreter()
{
    FNetBaseUTI->GetEvenements()->Desabonner(
        TEvenementNetBase::De<&TCustomAbonneEvenementsBaseUtilisateurs::SurEvenementNetBase>(this));
    Abonner(false);
}

void TCustomAbonneEvenementsBaseUtilisateurs::SurEvenementNetBase(TObject*, TypeEvenementNetBase AEvenement)
{
    if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase) {
        SurFinLectureBase();
    } else if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) {
        Arreter();
        FBaseXiUTI = nullptr;
        FNetBaseUTI = nullptr;
    }
}

// ---- subscriber of every notification

void TAbonneTousEvenementsBaseUtilisateurs::Abonner(bool AActiver)
{
    TGestionnaireInvocateursMultiples* g = BaseXiUTI() ? BaseXiUTI()->GestionnaireInvocateurs() : nullptr;
    if (!g) return;
    const auto synchro = g->GetInvocateur<INotifieurCSBesoinSynchroUTIBaseProduit>();
    const auto jetons = g->GetInvocateur<INotifieurCSGestionJetonsUTI>();
    if (AActiver) {
        if (synchro) synchro->Abonner(static_cast<INotifieurCSBesoinSynchroUTIBaseProduit*>(this), false);
        if (jetons) jetons->Abonner(static_cast<INotifieurCSGestionJetonsUTI*>(this), false);
    } else {
        if (jetons) jetons->Desabonner(static_cast<INotifieurCSGestionJetonsUTI*>(this));
        if (synchro) synchro->Desabonner(static_cast<INotifieurCSBesoinSynchroUTIBaseProduit*>(this));
    }
}

// ---- running state of the servers

TAbonneModificationEtatServeursUTI::TAbonneModificationEtatServeursUTI(TBaseXiUTI* ABaseXi)
    : inherited(false), FBaseXi(ABaseXi)
{
}

void TAbonneModificationEtatServeursUTI::AfterConstruction()
{
    inherited::AfterConstruction();
    FBaseXi->EnregistrerObjet(ClassType(), this, true);
    if (TGestionnaireInvocateursMultiples* g = FBaseXi->GestionnaireInvocateurs()) {
        FInvocateur = g->GetInvocateur<INotifieurCSModificationDonneesRAMUTI>();
        if (FInvocateur) FInvocateur->Abonner(static_cast<INotifieurCSModificationDonneesRAMUTI*>(this), false);
    }
}

bool TAbonneModificationEtatServeursUTI::BeforeDestruction()
{
    // the invoker holds a reference: it lets go before the object goes
    if (FInvocateur) FInvocateur->Desabonner(static_cast<INotifieurCSModificationDonneesRAMUTI*>(this));
    FInvocateur = nullptr;
    return inherited::BeforeDestruction();
}

namespace {

// The first 16 bytes in the GUID's memory order; false for fewer (a peer's malformed notification).
bool GuidDeOctets(const QByteArray& AOctets, TGUID& AGuid)
{
    if (AOctets.size() < 16) return false;
    AGuid = TGUID::FromBytes(reinterpret_cast<const uint8_t*>(AOctets.constData()));
    return true;
}

template <typename TTable, typename TRecord>
void MettreAJourEtat(TTable* ATable, uint32_t ANumero, TypeEtatServeur AEtat, const QByteArray& AUtilisePar)
{
    TRecord r;
    TGUID utilisePar;
    if (!ATable || !GuidDeOctets(AUtilisePar, utilisePar) || !ATable->TryGetArticle(ANumero, r)) return;
    r.Etat = AEtat;
    r.UtilisePar = utilisePar;
    ATable->Modifier(ANumero, r);
}

} // namespace

void TAbonneModificationEtatServeursUTI::SurModificationEtatServeurDonnees(uint32_t ANumeroServeurDonnees, TypeEtatServeur AEtat,
                                                                           const QByteArray& AUtilisePar)
{
    MettreAJourEtat<TXiServeurDonnees, TypeServeurDonnees>(FBaseXi->XiServeurDonnees(), ANumeroServeurDonnees, AEtat, AUtilisePar);
}

void TAbonneModificationEtatServeursUTI::SurModificationEtatServeurSecondaire(uint32_t ANumeroServeurSecondaire,
                                                                              TypeEtatServeur AEtat, const QByteArray& AUtilisePar)
{
    MettreAJourEtat<TXiServeurSecondaire, TypeServeurSecondaire>(FBaseXi->XiServeurSecondaire(), ANumeroServeurSecondaire, AEtat,
                                                                 AUtilisePar);
}
