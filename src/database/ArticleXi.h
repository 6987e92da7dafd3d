#pragma once
// Articles of the record tables: the header every article object carries (transaction stamp,
// number, backup link) followed directly by the record, and the description of a record type
// by which a table allocates, copies and releases its records without knowing the type.
#include "serialisation/types/DeclarationRecord.h"
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

struct TDescriptionArticleXi
{
    const TDescriptionRecord* Record;   // the fields declared with VW_RECORD, nil when there are none
    bool AvecPartiesGerees;             // strings, lists, interfaces: copies count references
    bool DestructeurNecessaire;         // False for every article class
    int32_t OffsetValeurs;              // the record inside an article object
    int32_t TailleRecord;
    // Raw memory to an empty record and back (C++ needs the record's parts set up before use).
    void (*Construire)(void* ARecord);
    void (*Detruire)(void* ARecord);
    void (*Copier)(const void* ASource, void* ADestination);
    // Raw memory to a copy of ASource in one pass (a record made then assigned writes it twice).
    void (*ConstruireCopie)(const void* ASource, void* ADestination);
    // Raw memory to the values of ASource, taken from it (left empty): no reference counted.
    void (*ConstruireDeplacement)(void* ASource, void* ADestination);
    // Releases the managed parts; the record is then all zero (its default value).
    void (*Finaliser)(void* ARecord);
};

// The article object. The stamp names the transaction level that created or modified it:
// -1 once given back, -2 created and committed with no enclosing level.
struct TArticleXi_
{
    int32_t      Tampon;
    uint32_t     Numero;
    TArticleXi_* Backup;   // on a backup copy: the article it was copied from

    static constexpr int32_t OffsetValeurs = 16;
    void* Valeurs() { return reinterpret_cast<char*>(this) + OffsetValeurs; }
    const void* Valeurs() const { return reinterpret_cast<const char*>(this) + OffsetValeurs; }
};
static_assert(sizeof(TArticleXi_) == TArticleXi_::OffsetValeurs);

// The article class of a record type T: an article object whose record is a T.
template <typename T>
struct TArticle : TArticleXi_
{
    static_assert(alignof(T) <= TArticleXi_::OffsetValeurs);
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);

    T& Valeurs() { return *static_cast<T*>(TArticleXi_::Valeurs()); }
    const T& Valeurs() const { return *static_cast<const T*>(TArticleXi_::Valeurs()); }

    static const TDescriptionArticleXi& Description()
    {
        static const TDescriptionArticleXi d = [] {
            TDescriptionArticleXi r{};
            if constexpr (TTraitsRecord<T>::Defini) r.Record = &TTraitsRecord<T>::Description();
            r.AvecPartiesGerees = !std::is_trivially_copyable_v<T>;
            r.OffsetValeurs = TArticleXi_::OffsetValeurs;
            r.TailleRecord = int32_t(sizeof(T));
            r.Construire = [](void* p) { ::new (p) T(); };
            r.Detruire = [](void* p) { static_cast<T*>(p)->~T(); };
            if constexpr (std::is_trivially_copyable_v<T>) {
                r.Copier = [](const void* s, void* d) { std::memcpy(d, s, sizeof(T)); };
                r.ConstruireCopie = r.Copier;
                r.ConstruireDeplacement = [](void* s, void* d) { std::memcpy(d, s, sizeof(T)); };
                r.Finaliser = [](void* p) { std::memset(p, 0, sizeof(T)); };
            } else {
                r.Copier = [](const void* s, void* d) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
                r.ConstruireCopie = [](const void* s, void* d) { ::new (d) T(*static_cast<const T*>(s)); };
                r.ConstruireDeplacement = [](void* s, void* d) { ::new (d) T(std::move(*static_cast<T*>(s))); };
                r.Finaliser = [](void* p) { *static_cast<T*>(p) = T(); };
            }
            return r;
        }();
        return d;
    }
};
