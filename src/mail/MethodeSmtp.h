#pragma once
// The SMTP send method: the records go to the SMTP client through a callback object that
// gathers the result (counts, failed recipients, errors); the exchange itself is a subclass's.
#include "core/ObjetInterfacable.h"
#include "core/execution/Progression.h"
#include "core/execution/Traceur.h"
#include "network/ClientSmtp.h"
#include "network/ParametresInternet.h"

class TCallBackClientSmtpEnvoiCourriersHtml : public TAvecInterfaces<TObjetInterfacable, ICallBackClientSmtp>
{
    VW_CLASS(TCallBackClientSmtpEnvoiCourriersHtml, TObjetInterfacable)
public:
    TCallBackClientSmtpEnvoiCourriersHtml(const TypeCourriersSmtp& ACourriers, TResultatEnvoiCourriersHtml* AResultat,
                                          IProgression* AProgression, TCustomTraceur* ATraceur);

    // All the records at the first call, none after.
    void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) override;
    void TraiterTrace(const QString& ATrace) override;
    void TraiterErreur(const QString& AErreur, bool AFermeture) override;
    void TraiterEchecCourrierEnvoye(const QString& ARaison, const TypeCourrierSmtp& ACourrier) override;
    void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override;

private:
    TypeCourriersSmtp FCourriers;
    RefPtr<TResultatEnvoiCourriersHtml> FResultat;
    RefPtr<IProgression> FProgression;
    TCustomTraceur* FTraceur;   // not owned
};

class TMethodeSmtp : public TAvecInterfaces<TObjetInterfacable, IMethodeEnvoiEMail>
{
    VW_CLASS(TMethodeSmtp, TObjetInterfacable)
public:
    explicit TMethodeSmtp(const TypeParametresSmtp& AParametres);

    RefPtr<IResultat> Envoyer(const TypeCourriersSmtp& ACourriers, ICallbackEMail* ACallback, bool APrioritaire) override;
    TypeNomEtAdresseEMail GetExpediteur() override { return {}; }
    bool ParametresComplets() override { return true; }
    void DemanderInterruption(const QString&) override {}
    void SetProgression(IProgression* AProgression) override { FProgression = AProgression; }
    void SetTraceur(TCustomTraceur* ATraceur) override { FTraceur = ATraceur; }

protected:
    // The SMTP exchange, over; returns when it has ended.
    virtual void EnvoyerAvecCallBack(ICallBackClientSmtp* ACallBack) = 0;

    const TypeParametresSmtp& Parametres() const { return FParametres; }
    IProgression* Progression() const { return FProgression.Get(); }
    TCustomTraceur* Traceur() const { return FTraceur; }

private:
    TypeParametresSmtp FParametres;
    RefPtr<IProgression> FProgression;
    TCustomTraceur* FTraceur = nullptr;   // not owned
};
