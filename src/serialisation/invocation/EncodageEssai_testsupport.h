#pragma once
// What the serialiser tests share: a value encoded as a declaration's serialiser writes it.
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/DeclarationService.h"

namespace EssaiSerialisation {

template <typename T>
RefPtr<ISerialisateurParametre> SerialisateurDe(ISerialisateurParametre* AS)
{
    if (AS) return RefPtr<ISerialisateurParametre>(AS);
    if constexpr (TypeSerialisable<T>) return TTraitsSerialisation<T>::Creer();
    else return {};
}

// Encodes a value with AS, or the serialiser that its type gets in a declaration.
template <typename T>
QByteArray Encoder(const T& AValeur, ISerialisateurParametre* AS = nullptr)
{
    const RefPtr<ISerialisateurParametre> s = SerialisateurDe<T>(AS);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    s->CopierValeur(&AValeur, c->AdresseValeur(), false);
    s->EcrireValeur(c, f.get(), TFSTout::Classe(), false);
    s->LibererConteneur(c, false);
    return static_cast<TMemoryStream*>(f->GetFlux())->Bytes();
}

} // namespace EssaiSerialisation
