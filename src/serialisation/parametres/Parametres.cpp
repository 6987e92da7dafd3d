#include "serialisation/parametres/Parametres.h"

namespace {

template <class C, typename I, typename T>
RefPtr<I> CreerParametre(const T& AValeur, const QString& ANom)
{
    RefPtr<I> p(NewObject<C>());
    p->SetValeur(AValeur);
    p->SetNom(ANom);
    return p;
}

template <class C, typename I>
void DeclarerParametre()
{
    C::DeclarerMetaInfoClasse();
    TSingletonMetaInfo::GetMetaInfo<I>();
}

} // namespace

RefPtr<IParametreBooleen> CreerParametreBooleen(bool AValeur, const QString& ANom)
{
    return CreerParametre<TParametreBooleen, IParametreBooleen>(AValeur, ANom);
}

RefPtr<IParametreCardinal> CreerParametreCardinal(uint32_t AValeur, const QString& ANom)
{
    return CreerParametre<TParametreCardinal, IParametreCardinal>(AValeur, ANom);
}

RefPtr<IParametreInteger> CreerParametreInteger(int32_t AValeur, const QString& ANom)
{
    return CreerParametre<TParametreInteger, IParametreInteger>(AValeur, ANom);
}

void DeclarerClassesParametres()
{
    TVerrouMetaInfo verrou;
    TSingletonMetaInfo::GetMetaInfo<IAvecMetaInfoTypeDonnee>();
    TSingletonMetaInfo::GetMetaInfo<IAvecClasseParametre>();
    DeclarerParametre<TParametreBooleen, IParametreBooleen>();
    DeclarerParametre<TParametreByte, IParametreByte>();
    DeclarerParametre<TParametreBytes, IParametreBytes>();
    DeclarerParametre<TParametreCardinal, IParametreCardinal>();
    DeclarerParametre<TParametreDateTime, IParametreDateTime>();
    DeclarerParametre<TParametreDouble, IParametreDouble>();
    DeclarerParametre<TParametreInt64, IParametreInt64>();
    DeclarerParametre<TParametreInteger, IParametreInteger>();
    DeclarerParametre<TParametreIntegerDynArray, IParametreIntegerDynArray>();
    DeclarerParametre<TParametreString, IParametreString>();
}
