#pragma once
// Stand-ins of the identity layer's services for the application object's tests.
#include "application/ApplicationVelloria.h"

struct IInformationEssai : virtual IInterface
{
    VW_INTERFACE(IInformationEssai, "{5B1C8E24-7A3F-4D90-8E6B-2F1A0C9D7E35}")
};

class TInformationEssai : public TAvecInterfaces<TObjetInterfacable, IInformationEssai>
{
    VW_CLASS(TInformationEssai, TObjetInterfacable)
public:
    TInformationEssai() : inherited(true) {}
};

// Gives its name as every folder.
class TDossierEssai : public TAvecInterfaces<TObjetInterfacable, IDossierSpecial>
{
    VW_CLASS(TDossierEssai, TObjetInterfacable)
public:
    explicit TDossierEssai(QString ANom) : inherited(true), Nom(std::move(ANom)) {}
    QString GetDossier(int32_t, TypeNiveauDossierSpecial, uint32_t, const QString&) override { return Nom; }
    QString GetDossierComposant(const QString&, int32_t, TypeNiveauDossierSpecial, uint32_t, const QString&) override
    {
        return Nom;
    }
    QString GetDossierApplication() override { return Nom; }
    QString Nom;
};

RefPtr<IInterface> NouvelleInformationEssai();
