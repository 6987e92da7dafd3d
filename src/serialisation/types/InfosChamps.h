#pragma once
// Record fields found by name (nested records and fixed arrays expanded) and the comparer of two
// records over a list of named fields, each ascending or descending: the basis of the record
// tables' indexes, list sorting and imports. Built from the record's one declaration
// (VW_RECORD, DeclarationRecord.h).
#include "core/Exception.h"
#include "serialisation/types/DeclarationRecord.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TInfoChamp
{
public:
    TInfoChamp(TInfoChamp* AParent, const QString& ANom, int32_t AOffset, int32_t ASize, const TTypeInfo* ATypeInfo);

    QString ToString() const;
    QString StrContenuChamp(const void* ARecord) const;
    bool CheckValue(const void* ARecord) const;
    bool GetBoolean(const void* ARecord) const;
    void SetBoolean(void* ARecord, bool AValeur) const;
    uint32_t GetCardinal(const void* ARecord) const;
    void SetCardinal(void* ARecord, uint32_t AValeur) const;
    bool Parent_Has_Repr() const;

    QString FNomChamp;
    TInfoChamp* FParent;
    int32_t FOffset;
    int32_t FSize;
    const TTypeInfo* FTypeInfo;
    TTypeKind FTypeKind;
    RefPtr<IComparateurNonType> FComparateur;
    TSerialiseur_ FSerialiseur = nullptr;
    TClassStringReprDecl FStringRepr = nullptr;
    QStringList FValeursEnum;
    // The field's type as declared (elements of arrays), nil for the article number.
    const TTypeChamp* FTypeChamp = nullptr;
};

class TInfosChamps
{
public:
    explicit TInfosChamps(const TDescriptionRecord& ADescription);
    template <typename R>
        requires TTraitsRecord<R>::Defini
    static std::unique_ptr<TInfosChamps> Pour()
    {
        return std::make_unique<TInfosChamps>(TTraitsRecord<R>::Description());
    }

    // None when no field has that name, or when called on no object; case ignored.
    TInfoChamp* GetInfoChamp(const QString& ANomChamp) const;
    // "Jours[*]" gives one entry per element of the array field (none where a name is missing).
    QList<TInfoChamp*> GetChamps(const QString& ANomChamp) const;
    QList<TInfoChamp*> GetListeChamps() const;
    // Filter 0: every field; 1: the fields that show their own value.
    QStringList NomsChamps(int32_t AFiltre) const;
    QStringList ContenuInexistant(int32_t AFiltre) const;
    QStringList StrContenuSimple(const void* ARecord, int32_t AFiltre) const;
    QString ToString() const;

private:
    void Parcourir(const TDescriptionRecord& ARecord, const QString& APrefixe, TInfoChamp* AParent, int32_t ABase);
    TInfoChamp* Creer(TInfoChamp* AParent, const QString& ANom, int32_t AOffset, const TTypeChamp* AType);
    static bool Passe(const TInfoChamp* AChamp, int32_t AFiltre);

    QHash<QString, TInfoChamp*> FChampsParNom;
    std::vector<std::unique_ptr<TInfoChamp>> FChamps;
};

class EExceptionErreurCreationIndex : public Exception
{
public:
    using Exception::Exception;
};

struct TypeComparateur
{
    TInfoChamp* FField = nullptr;
    int32_t FOffset = 0;
    RefPtr<IComparateurNonType> FComparateur;
    bool FInverse = false;

    int32_t AppliquerComparateur(const void* A, const void* B) const;
    QString ToString() const;
};

class TComparateurChamps
{
public:
    // "!Nom" descending, "Nom^" text ignoring case and diacritics.
    static std::unique_ptr<TComparateurChamps> CreerDepuisChamps(const QStringList& AChamps, const TInfosChamps* AInfosChamps);
    static std::unique_ptr<TComparateurChamps> CreerDepuisInfosChamps(const QList<TInfoChamp*>& AChamps);

    // ALevel <= 0: every field; otherwise the first ALevel.
    int32_t ComparerArticles(const void* ARecord1, const void* ARecord2, int32_t ALevel = 0) const;
    QList<TInfoChamp*> GetChamps() const;
    QString ToString() const;
    int32_t NbChamps() const { return FNbChamps; }
    const std::vector<TypeComparateur>& Comparateurs() const { return FComparateurs; }

private:
    int32_t FNbChamps = 0;
    std::vector<TypeComparateur> FComparateurs;
};
