#pragma once
// The standard converter: each queued HTML mail finalised with the batch's one date, written out
// as an SMTP record and emptied at once, so that a batch never holds every mail text twice.
#include "mail/GestionnaireMethodeEnvoiEMail.h"

class TConvertisseurEMail : public TAvecInterfaces<TObjetInterfacable, IConvertisseurEMail>
{
    VW_CLASS(TConvertisseurEMail, TObjetInterfacable)
public:
    explicit TConvertisseurEMail(const TypeParametresSmtp& AParametres);

    void Convertir(TypeCourriersSmtp& ACourriers, TListeCourriersHtml& ACourriersHtml, const TypeNomEtAdresseEMail& AExpediteur,
                   bool AInhiberCopieCourrier) override;

private:
    TypeParametresSmtp FParametres;
};

class TInstanciateurConvertisseurStandard : public TAvecInterfaces<TObjetInterfacable, IInstanciateurConvertisseurEMail>
{
    VW_CLASS(TInstanciateurConvertisseurStandard, TObjetInterfacable)
public:
    TInstanciateurConvertisseurStandard() : inherited(true) {}

    RefPtr<IConvertisseurEMail> Instancier(const TypeParametresSmtp& AParametres) override;
};
