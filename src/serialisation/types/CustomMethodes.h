#pragma once
// Type method tables: for one value type, what generic code (typed parameters and arrays) needs
// without knowing the type: empty a value, test it for null, compare, write, read, and give the
// type's meta-information. Tables hold no state and have no instances.
#include "core/Guid.h"
#include "core/MetaInfo.h"
#include "core/TempsUtc.h"
#include "serialisation/Serialisation.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TCustomMethodes
{
public:
    TCustomMethodes() = delete;
};

// D gives Guid, Nom, Alias, Ecrire and Lire; the other operations are the natural ones of T.
template <typename D, typename T>
class TMethodesValeur : public TCustomMethodes
{
public:
    using TypeValeur = T;

    // None of these types owns an object: ALiberer changes nothing.
    static void Vider(T& AValeur, bool ALiberer = false)
    {
        (void)ALiberer;
        AValeur = T{};
    }
    static bool EstValeurNulle(const T& AValeur) { return AValeur == T{}; }
    // -1, 0 or 1; mode 1 is the descending order.
    static int8_t Comparer(const T& AValeur1, const T& AValeur2, int32_t AMode, IInterface* AParam = nullptr)
    {
        (void)AParam;
        const int8_t r = D::Relation(AValeur1, AValeur2);
        return AMode == 1 ? int8_t(-r) : r;
    }
    static void Serialiser(const T& AValeur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
    {
        (void)AFormat;
        D::Ecrire(AFormateur, AValeur);
    }
    static T Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
    {
        (void)AFormat;
        return D::Lire(AFormateur);
    }
    // The registry keeps the first declaration of a GUID: every call gives the same description.
    static RefPtr<IMetaInfo> DeclarerMetaInfo()
    {
        QStringList alias;
        for (const char* a : D::Alias) if (a) alias << QString::fromLatin1(a);
        return TSingletonMetaInfo::GetMetaInfo(D::Guid, QString::fromLatin1(D::Nom), alias);
    }
    static int8_t Relation(const T& A, const T& B) { return A < B ? -1 : (B < A ? 1 : 0); }
};

#define VW_TABLE_METHODES(Table, Type, GuidTexte, NomTexte, ...)                                         \
    class Table : public TMethodesValeur<Table, Type>                                                     \
    {                                                                                                     \
    public:                                                                                               \
        static constexpr TGUID Guid = TGUID::Parse(GuidTexte);                                            \
        static constexpr const char* Nom = NomTexte;                                                      \
        static constexpr const char* Alias[] = {__VA_ARGS__ __VA_OPT__(, ) nullptr};                      \
        static void Ecrire(IFormatter* AFormateur, const Type& AValeur);                                  \
        static Type Lire(IFormatter* AFormateur);

VW_TABLE_METHODES(TMethodesBooleen, bool, "{D5381AE6-CC50-4DE4-A078-91796D74706F}", "BOOLEAN")
};
// Travels as a 32-bit integer and answers to the integer's names: told apart by its GUID only.
VW_TABLE_METHODES(TMethodesByte, uint8_t, "{40AAC242-CA51-4E20-A92A-2B46AC8CCF5E}", "INTEGER", "LONGINT")
};
VW_TABLE_METHODES(TMethodesBytes, QByteArray, "{CF6E2D22-3BF4-4CC6-8AF9-BBE5E0682370}", "TBYTES", "TBYTEDYNARRAY")
    static bool EstValeurNulle(const QByteArray& AValeur) { return AValeur.isEmpty(); }
    static int8_t Relation(const QByteArray& A, const QByteArray& B);
};
VW_TABLE_METHODES(TMethodesCardinal, uint32_t, "{D4B4E294-DF27-413D-9616-D75D69765B60}", "CARDINAL", "LONGWORD",
                  "LONGCARD", "UINT32")
};
VW_TABLE_METHODES(TMethodesDateTime, TDateTime, "{C975B4F3-007D-4FC7-BC86-0EF14028FD5D}", "TDateTime")
};
VW_TABLE_METHODES(TMethodesDouble, double, "{D7216D02-09B3-4B38-9C83-F7435A77B025}", "DOUBLE", "REAL")
    static int8_t Relation(double A, double B);
};
VW_TABLE_METHODES(TMethodesInt64, int64_t, "{D15B85B0-D6DE-4430-BC7C-300B6B69116C}", "INT64")
};
VW_TABLE_METHODES(TMethodesInteger, int32_t, "{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}", "INTEGER", "LONGINT")
};
VW_TABLE_METHODES(TMethodesIntegerDynArray, QList<int32_t>, "{E60715E5-D9CB-49C8-804A-4D3EEBEE38BE}",
                  "TINTEGERDYNARRAY")
    static bool EstValeurNulle(const QList<int32_t>& AValeur) { return AValeur.isEmpty(); }
};
VW_TABLE_METHODES(TMethodesString, QString, "{D1A6AC12-502B-45F7-ACB9-66CBE41680B7}", "STRING")
    static bool EstValeurNulle(const QString& AValeur) { return AValeur.isEmpty(); }
    // The user's collation ignoring case; the same string is equal at once.
    static int8_t Relation(const QString& A, const QString& B);
};

#undef VW_TABLE_METHODES
