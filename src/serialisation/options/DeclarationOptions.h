#pragma once
// Option records: a record whose fields are options declares, once and beside its definition,
// its fields (as VW_RECORD does), the attributes of each field and, for a family, its name:
//
//     struct TypeOptionsTrace { bool actif{}; uint32_t tracerblocs{}; };
//     VW_RECORD_OPTIONS(TypeOptionsTrace,
//                       (actif, DeclOption("activation des traces")),
//                       (tracerblocs, DeclOption("tracer la vie des blocs")))
//
//     struct TypeOptionsExemple { bool debug{}; TypeOptionsTrace trace; QString Cle; };
//     VW_RECORD_OPTIONS_NOMMEES(TypeOptionsExemple, "Options Exemple",
//                               (debug, DeclOption("mode de debug")),
//                               (trace),                         // walked, not an option itself
//                               (Cle, DeclOption("clé du service"), DeclOptionSecrete()))
//
// Every field is listed, in declaration order, with or without attributes. A nested record is
// declared before the record that holds it.
#include "core/MacrosListes.h"
#include "serialisation/types/DeclarationRecord.h"
#include <QString>
#include <variant>
#include <vector>

// A field that is an option, with the French description shown in the options editor.
struct DeclOption
{
    explicit DeclOption(const char* ADescription) : FDescription(QString::fromUtf8(ADescription)) {}
    QString FDescription;
};

// An option meant for tests (a test address, a simulated failure, a tolerance of the unit
// tests): a release build never takes it from a file, it keeps its default there.
struct DeclOptionDeTest
{
};

// A secret key: it has no default value, lives in the user's settings and never in an option
// file nor in the options exchanged with a server.
struct DeclOptionSecrete
{
};

// The display name of an option set.
struct DeclNomOptions
{
    explicit DeclNomOptions(const char* ANom) : FNom(QString::fromUtf8(ANom)) {}
    QString FNom;
};

using TAttributOption = std::variant<DeclOption, DeclOptionDeTest, DeclOptionSecrete>;

struct TDeclarationOptions;

struct TAttributsChampOption
{
    const char* Champ;
    std::vector<TAttributOption> Attributs;
    // The declaration of the field's record type when it is an option record; nil otherwise.
    const TDeclarationOptions* (*SousRecord)();

    template <typename A>
    bool Porte() const
    {
        for (const TAttributOption& a : Attributs)
            if (std::holds_alternative<A>(a)) return true;
        return false;
    }
};

struct TDeclarationOptions
{
    const TDescriptionRecord* Record;
    QString Nom;   // empty without DeclNomOptions
    std::vector<TAttributsChampOption> Champs;

    // Nil for a field that was not listed.
    const TAttributsChampOption* Champ(const char* ANom) const;
};

template <typename R>
struct TTraitsOptions
{
    static constexpr bool Defini = false;
};

template <typename T>
const TDeclarationOptions* DeclarationOptionsDe()
{
    if constexpr (TTraitsOptions<T>::Defini) return &TTraitsOptions<T>::Declaration();
    else return nullptr;
}

// Each item is a parenthesised list: the field's name, then its attributes.
#define VW_OPTIONS_NOM_(N, ...) N
#define VW_OPTIONS_CHAMP_(N, ...) TAttributsChampOption{#N, {__VA_ARGS__}, &DeclarationOptionsDe<decltype(VwRecord::N)>}

#define VW_RECORD_OPTIONS_(Type, NomOptions, ...)                                                         \
    VW_RECORD(Type, VW_PP_POUR_CHAQUE(VW_OPTIONS_NOM_, __VA_ARGS__))                                  \
    template <>                                                                                           \
    struct TTraitsOptions<Type>                                                                           \
    {                                                                                                     \
        static constexpr bool Defini = true;                                                              \
        static const TDeclarationOptions& Declaration()                                                   \
        {                                                                                                 \
            static const TDeclarationOptions d = [] {                                                     \
                using VwRecord = Type;                                                                    \
                return TDeclarationOptions{&TTraitsRecord<Type>::Description(), NomOptions,               \
                                           {VW_PP_POUR_CHAQUE(VW_OPTIONS_CHAMP_, __VA_ARGS__)}};      \
            }();                                                                                          \
            return d;                                                                                     \
        }                                                                                                 \
    };

// At global scope, after the record: its fields as (name[, attributes...]), in order.
#define VW_RECORD_OPTIONS(Type, ...) VW_RECORD_OPTIONS_(Type, QString(), __VA_ARGS__)
// The same for the record of an option family, with its name (DeclNomOptions).
#define VW_RECORD_OPTIONS_NOMMEES(Type, Nom, ...) VW_RECORD_OPTIONS_(Type, DeclNomOptions(Nom).FNom, __VA_ARGS__)
