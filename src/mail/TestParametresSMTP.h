#pragma once
// The test of SMTP settings being edited, before they are saved: one real mail from the sender
// account to itself through the whole sending chain (manager, converter, protection, queue).
#include "core/execution/Traceur.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "network/ParametresInternet.h"
#include "serialisation/Resultat.h"

struct IInformationApplication;

class TTestParametresSMTP
{
public:
    explicit TTestParametresSMTP(IInformationApplication* AInformationApplication);

    const TypeParametresSmtp& ParametresSmtp() const { return FParametresSmtp; }
    void SetParametresSmtp(const TypeParametresSmtp& A) { FParametresSmtp = A.Dupliquer(); }
    TCustomTraceur* Traceur() const { return FTraceur; }
    void SetTraceur(TCustomTraceur* A) { FTraceur = A; }
    IGestionnaireMethodeEnvoiEMail* GestionnaireMethodeEnvoiEMail() const { return FGestionnaireMethodeEnvoiEMail.Get(); }
    void SetGestionnaireMethodeEnvoiEMail(IGestionnaireMethodeEnvoiEMail* A) { FGestionnaireMethodeEnvoiEMail = A; }

    // Never raises: a failure is an error result with its message. Past the first steps the
    // settings hold a confirmed account and configuration, whatever the outcome.
    RefPtr<IResultat> Tester(ICallbackEMail* ACallback);

    // The test mail's subject on this machine.
    QString Objet() const;

private:
    TypeParametresSmtp FParametresSmtp;
    TCustomTraceur* FTraceur = nullptr;   // not owned
    RefPtr<IGestionnaireMethodeEnvoiEMail> FGestionnaireMethodeEnvoiEMail;
    RefPtr<IInformationApplication> FInformationApplication;
};
