#pragma once
// dynamic_cast for the hot paths of readers: through interfaces held as virtual bases, a cast
// walks the whole hierarchy and compares type names. The offset it finds depends only on the
// object's dynamic type (each class and interface is held once), so it is found once per type
// and thread and reused.
#include <cstddef>
#include <typeinfo>

template <typename To, typename From>
To* ConversionDynamique(From* AObjet)
{
    if (!AObjet) return nullptr;
    struct Entree
    {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Decalage = 0;
        bool Valide = false;
    };
    constexpr unsigned Taille = 8;
    static thread_local Entree cache[Taille];
    static thread_local unsigned suivante = 0;
    const std::type_info* type = &typeid(*AObjet);
    char* base = reinterpret_cast<char*>(AObjet);
    for (const Entree& e : cache)
        if (e.Type == type) return e.Valide ? reinterpret_cast<To*>(base + e.Decalage) : nullptr;
    To* r = dynamic_cast<To*>(AObjet);
    Entree& e = cache[suivante++ % Taille];
    e.Type = type;
    e.Valide = r != nullptr;
    e.Decalage = r ? reinterpret_cast<char*>(r) - base : 0;
    return r;
}
