#pragma once
// The instantiator that a protocol class registers on its meta-information: blank sets for the
// formatter (IInstanciateur), complete ones for the code that makes a set by protocol. The sets
// it makes carry no space accessor.
#include "sessions/delegation/ParametresDelegationAuthentification.h"

class TInstanciateurParametresDelegation
    : public TAvecInterfaces<TCustomInstanciateurSerialisation, IInstanciateurParametresDelegationAuthentification>
{
    VW_CLASS(TInstanciateurParametresDelegation, TCustomInstanciateurSerialisation)
public:
    // AComplet False: the blank set the formatter fills, without any process-wide service.
    using TFabrique = TParametresDelegationAuthentification* (*)(const TGUID& AId, const QString& ANom,
                                                                   const TGUID& AIdSourceIdentifiant, bool AComplet);
    // ANomParDefaut replaces an empty name given to Instancier; the blank set keeps its empty name.
    TInstanciateurParametresDelegation(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces,
                                       QString ANomParDefaut = QString())
        : inherited(AClasse, AInterfaces), FFabrique(AFabrique), FNomParDefaut(std::move(ANomParDefaut))
    {
    }

    TObject* Instancier() override { return FFabrique(TGUID(), QString(), TGUID(), false); }
    RefPtr<IParametresDelegationAuthentification> Instancier(const TGUID& AId, const QString& ANom,
                                                             const TGUID& AIdSourceIdentifiant) override
    {
        TParametresDelegationAuthentification* p =
            FFabrique(AId, ANom.isEmpty() ? FNomParDefaut : ANom, AIdSourceIdentifiant, true);
        return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentification*>(p));
    }

private:
    TFabrique FFabrique;
    QString FNomParDefaut;
};

template <class C>
TParametresDelegationAuthentification* CreerParametresDelegation(const TGUID& AId, const QString& ANom,
                                                                 const TGUID& AIdSourceIdentifiant, bool)
{
    return NewObject<C>(AId, ANom, AIdSourceIdentifiant, nullptr);
}

// One object per identifier: an aggregated extension answers only the identifier it was added under.
template <class I, class C>
void EnregistrerInstanciateurParametres(IMetaInfoClasse* AMetaInfo,
                                        TInstanciateurParametresDelegation::TFabrique AFabrique = &CreerParametresDelegation<C>)
{
    for (const TGUID& id : {IInstanciateur::IID, IInstanciateurParametresDelegationAuthentification::IID})
        AMetaInfo->AjouterExtension(id, NewObject<I>(C::StaticClass(), AFabrique, &C::ClasseImplemente));
}
