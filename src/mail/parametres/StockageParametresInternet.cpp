#include "mail/parametres/StockageParametresInternet.h"
#include "application/GestionRapportErreur.h"
#include "core/ResourceString.h"
#include "core/execution/Attente.h"
#include "core/execution/ServicesApplication.h"
#include "mail/parametres/ActualisationJetonsOAuthSmtp.h"
#include "mail/parametres/ParametresSmtpRegistre.h"
#include "mail/parametres/PersistanceXmlParametresSmtp.h"

VW_RESOURCESTRING(SJetonsOAuthAActualiser, "Les jetons OAuth pour l'envoi des e-mails doivent d'abord être actualisés.");
VW_RESOURCESTRING(SEchecActualisationJetonsOAuth, "L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué.");
VW_RESOURCESTRING(SParametresEnvoiEMailsIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");

TStockageParametresInternet::TStockageParametresInternet(TypeGenreStockageParametresInternet AGenre, uint8_t AOptions,
                                                         IDossierSpecial* ADossierSpecial, ISessionsClientsHttp* ASessions,
                                                         IAttente* AAttente, IListePersistanceParametresApplicatif* AListeParametres,
                                                         IInfosPorteeStockageParametresMessagerie* APortee)
    : inherited(true), FGenre(AGenre), FOptions(AOptions), FPortee(APortee), FDossierSpecial(ADossierSpecial),
      FListeParametres(AListeParametres), FSessions(ASessions), FAttente(AAttente)
{
    FStrategieConfig = StrategieConfigParDefaut();
    FStrategieComptes = StrategieComptesParDefaut();
    FService = RefPtr<IServiceVelloriaActualisationJetonsOAuthSmtp>(NewObject<TServiceVelloriaActualisationJetonsOAuthSmtp>());
}

TStockageParametresInternet::~TStockageParametresInternet()
{
    Fermer();
}

void TStockageParametresInternet::Fermer()
{
    FSurveillance.reset();
    if (!FService) return;
    FService->Arreter();
    if (!FService->GetActif()) return;
    const RefPtr<IConditionFinDAttente> fin(NewObject<TConditionFinDAttenteMajJetonsOAuthSmtp>(FService.Get(), false));
    if (FAttente) FAttente->Attendre(fin.Get(), 0);
    // no loop to collect it: the worker is joined and its answer dropped
    FService->SetActif(false);
    TServicesApplication::Enlever(FService.Get());
}

RefPtr<IServiceVelloriaActualisationJetonsOAuthSmtp> TStockageParametresInternet::ServiceActualisation() const
{
    return FService;
}

void TStockageParametresInternet::SetService(IServiceVelloriaActualisationJetonsOAuthSmtp* AService)
{
    FService = AService;
}

RefPtr<IStrategieComptesExpediteur> TStockageParametresInternet::StrategieComptesParDefaut() const
{
    switch (FGenre) {
    case TypeGenreStockageParametresInternet::gspFichiersParametres:
        return RefPtr<IStrategieComptesExpediteur>(
            NewObject<TStrategieComptesExpediteurXCFG>(FPortee.Get(), FDossierSpecial.Get(), FListeParametres.Get()));
    case TypeGenreStockageParametresInternet::gspRegistre:
        return RefPtr<IStrategieComptesExpediteur>(NewObject<TStrategieComptesExpediteurRegistre>());
    }
    return {};
}

RefPtr<IStrategieConfigSmtp> TStockageParametresInternet::StrategieConfigParDefaut() const
{
    switch (FGenre) {
    case TypeGenreStockageParametresInternet::gspFichiersParametres:
        return RefPtr<IStrategieConfigSmtp>(
            NewObject<TStrategieConfigSMTPXCFG>(FPortee.Get(), FDossierSpecial.Get(), FListeParametres.Get()));
    case TypeGenreStockageParametresInternet::gspRegistre:
        return RefPtr<IStrategieConfigSmtp>(NewObject<TStrategieConfigSmtpRegistre>());
    }
    return {};
}

void TStockageParametresInternet::SetStrategieComptesExpediteur(IStrategieComptesExpediteur* AStrategie)
{
    FStrategieComptes = AStrategie ? RefPtr<IStrategieComptesExpediteur>(AStrategie) : StrategieComptesParDefaut();
}

void TStockageParametresInternet::SetStrategieConfigSmtp(IStrategieConfigSmtp* AStrategie)
{
    FStrategieConfig = AStrategie ? RefPtr<IStrategieConfigSmtp>(AStrategie) : StrategieConfigParDefaut();
}

TypeParametresEmail TStockageParametresInternet::GetMethodeEnvoiEMail()
{
    const TypeParametresSmtp parametres = GetParametresSmtp();
    if (parametres.ParametresIncomplets() || !FGestionnaire) throw EAbort(LoadResString(SParametresEnvoiEMailsIncomplets));
    if (parametres.JetonsOAuthAMettreAJour()) throw Exception(LoadResString(SJetonsOAuthAActualiser));
    TypeParametresEmail email = ParametresEmailDe(FGestionnaire.Get(), parametres);
    // no builder takes these settings
    if (!email.MethodeEnvoiEMail) throw EAbort(LoadResString(SParametresEnvoiEMailsIncomplets));
    return email;
}

TypeParametresSmtp TStockageParametresInternet::GetParametresSmtp()
{
    TypeParametresSmtp p;
    p.ComptesExpediteur = GetComptesExpediteur();
    p.ConfigSmtp = GetConfigSmtp();
    return p;
}

void TStockageParametresInternet::SetParametresSmtp(const TypeParametresSmtp& AParametres)
{
    FStrategieComptes->Ecrire(AParametres.ComptesExpediteur);
    SetConfigSmtp(AParametres.ConfigSmtp);
}

TypeInfoExpediteurSmtp TStockageParametresInternet::GetExpediteur()
{
    return FStrategieComptes->Lire().GetInfoExpediteur();
}

TypeComptesExpediteur TStockageParametresInternet::GetComptesExpediteur()
{
    TypeComptesExpediteur comptes = FStrategieComptes->Lire();
    if (FOptions & OptionStockageSansEnvoiSurLeServeur) comptes.EnvoyerSurLeServeur = false;
    return comptes;
}

void TStockageParametresInternet::SetComptesExpediteur(const TypeComptesExpediteur& AComptes)
{
    FStrategieComptes->Ecrire(AComptes);
    if (FAbonne) FAbonne->SurChangementComptes();
}

void TStockageParametresInternet::AppliquerRevision(const TypeConfigSmtp& AConfig)
{
    if (FRevision != 0 && AConfig.Equals(FDerniereConfig)) return;
    ++FRevision;
    FDerniereConfig = AConfig.Dupliquer();
}

TypeConfigSmtp TStockageParametresInternet::GetConfigSmtp()
{
    TypeConfigSmtp config = FStrategieConfig->Lire();
    // tokens received but not written yet stand in for the replaced ones still on disk
    if (auto* service = dynamic_cast<TServiceVelloriaActualisationJetonsOAuthSmtp*>(FService.Get()))
        service->AppliquerJetonsEnAttente(config);
    AppliquerRevision(config);
    return config;
}

void TStockageParametresInternet::SetConfigSmtp(const TypeConfigSmtp& AConfig)
{
    FStrategieConfig->Ecrire(AConfig);
    AppliquerRevision(AConfig);
}

TypeEtatJetonsOAuth TStockageParametresInternet::ActualiserEtatJetonsOAuth(bool AAttendre)
{
    FEtatJetons = FService->EvaluerEtatJetons(this, FSessions.Get());
    if (AAttendre && FEtatJetons == TypeEtatJetonsOAuth::ejoActualisationEnCours && FAttente) {
        const RefPtr<IConditionFinDAttente> fin(NewObject<TConditionFinDAttenteMajJetonsOAuthSmtp>(FService.Get(), true));
        FAttente->Attendre(fin.Get(), 0);
        // a wait ended by the application's closing leaves the refresh running: no new wait
        if (FService->GetActif()) return FEtatJetons;
        return ActualiserEtatJetonsOAuth(true);
    }
    return FEtatJetons;
}

void TStockageParametresInternet::SurveillerJetons(int32_t APeriodeMs)
{
    FSurveillance.reset();
    if (APeriodeMs <= 0) return;
    FSurveillance = std::make_unique<QTimer>();
    QObject::connect(FSurveillance.get(), &QTimer::timeout, [this] {
        try {
            ActualiserEtatJetonsOAuth(false);
        } catch (const std::exception&) {
            // a settings file that cannot be read now is read again at the next tick
        }
    });
    FSurveillance->start(APeriodeMs);
}

TypeParametresEmail PreparerEnvoiEMail(IStockageParametresInternet* AStockage)
{
    if (AStockage->GetParametresSmtp().ParametresIncomplets()) throw EAbort(LoadResString(SParametresEnvoiEMailsIncomplets));
    if (AStockage->ActualiserEtatJetonsOAuth(true) == TypeEtatJetonsOAuth::ejoEchecActualisation)
        throw Exception(LoadResString(SEchecActualisationJetonsOAuth));
    return AStockage->GetMethodeEnvoiEMail();
}
