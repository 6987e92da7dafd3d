#include "mail/MethodeSmtp.h"

// --- the callback object

TCallBackClientSmtpEnvoiCourriersHtml::TCallBackClientSmtpEnvoiCourriersHtml(const TypeCourriersSmtp& ACourriers,
                                                                             TResultatEnvoiCourriersHtml* AResultat,
                                                                             IProgression* AProgression, TCustomTraceur* ATraceur)
    : inherited(true), FCourriers(ACourriers), FResultat(AResultat), FProgression(AProgression), FTraceur(ATraceur)
{
}

void TCallBackClientSmtpEnvoiCourriersHtml::DemanderApprovisionnement(TypeCourriersSmtp& ACourriers)
{
    ACourriers = std::move(FCourriers);
    FCourriers.clear();
}

void TCallBackClientSmtpEnvoiCourriersHtml::TraiterTrace(const QString& ATrace)
{
    if (FTraceur) FTraceur->TracerChaine(ATrace);
}

void TCallBackClientSmtpEnvoiCourriersHtml::TraiterErreur(const QString& AErreur, bool)
{
    TraiterTrace(AErreur);
    RefPtr<IResultat> erreur(NewObject<TErreur>(AErreur));
    FResultat->AjouterSousResultat(erreur.Get());
}

void TCallBackClientSmtpEnvoiCourriersHtml::TraiterEchecCourrierEnvoye(const QString& ARaison, const TypeCourrierSmtp& ACourrier)
{
    QString erreur = ARaison;
    if (!erreur.isEmpty()) {
        erreur += ACourrier.ComplErreur;
        TraiterTrace(erreur);
    }
    FResultat->AjouterEchec(erreur, DestinatairesEnTextes(ACourrier.Destinataires));
}

void TCallBackClientSmtpEnvoiCourriersHtml::TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp&)
{
    FResultat->AjouterSucces();
    if (FProgression) FProgression->Avancer(1);
}

// --- the method

TMethodeSmtp::TMethodeSmtp(const TypeParametresSmtp& AParametres) : inherited(true), FParametres(AParametres.Dupliquer())
{
}

RefPtr<IResultat> TMethodeSmtp::Envoyer(const TypeCourriersSmtp& ACourriers, ICallbackEMail* ACallback, bool)
{
    RefPtr<TResultatEnvoiCourriersHtml> resultat(NewObject<TResultatEnvoiCourriersHtml>());
    resultat->SetCopiesPourConservation(FParametres.GetInfoExpediteur().ConserverUneCopie);
    RefPtr<TCallBackClientSmtpEnvoiCourriersHtml> rappel(
        NewObject<TCallBackClientSmtpEnvoiCourriersHtml>(ACourriers, resultat.Get(), FProgression.Get(), FTraceur));
    EnvoyerAvecCallBack(rappel.Get());
    RefPtr<IResultat> r(resultat.Get());
    if (ACallback) ACallback->SurFinEnvoi(r, QString());
    return r;
}
