#pragma once
// The converters a persisted base runs when it reads a file written by an older version of the
// data model: passes over the whole base after reading, passes after given tables are read, and
// tables of old → new values. Held by name for the time of one conversion read; the dictionary
// owns the converters.
#include "serialisation/Resultat.h"
#include <QHash>
#include <QStringList>
#include <vector>

struct IConvertisseurPostLecture : virtual IInterface
{
    VW_INTERFACE(IConvertisseurPostLecture, "{2E6B9D41-7A03-4C8F-95E2-D1F47B08A3C6}")
    // Nil when all went well.
    virtual RefPtr<IErreur> TraiterPostLecture() = 0;
};

struct IConvertisseurPostTable : virtual IInterface
{
    VW_INTERFACE(IConvertisseurPostTable, "{C84A2F07-3E5D-4B19-A6C0-8F2E71D95B43}")
    virtual RefPtr<IResultat> TraiterPostTable(TClass AXiClass) = 0;
};

struct ITranslateurCardinal : virtual IInterface
{
    VW_INTERFACE(ITranslateurCardinal, "{5F1D8C3A-B926-4E70-8D4B-2A6C09E7F15D}")
    virtual void AjouterTranslation(uint32_t AAncienneValeur, uint32_t ANouvelleValeur) = 0;
    virtual uint32_t Translater(uint32_t AAncienneValeur) = 0;
};

// Old → new values; 0 always gives 0. Owned by the dictionary, not by its references.
class TTranslateurCardinal : public TAvecInterfaces<TObjetInterfacable, ITranslateurCardinal>
{
    VW_CLASS(TTranslateurCardinal, TObjetInterfacable)
public:
    TTranslateurCardinal() : inherited(false) {}
    // Raises when the old value already has a pair.
    void AjouterTranslation(uint32_t AAncienneValeur, uint32_t ANouvelleValeur) override;
    uint32_t Translater(uint32_t AAncienneValeur) override;

private:
    QHash<uint32_t, uint32_t> FValeurs;
};

class TDictionnaireConvertisseurs
{
public:
    TDictionnaireConvertisseurs() = default;
    ~TDictionnaireConvertisseurs();
    TDictionnaireConvertisseurs(const TDictionnaireConvertisseurs&) = delete;
    TDictionnaireConvertisseurs& operator=(const TDictionnaireConvertisseurs&) = delete;

    // Takes the converter unless the name is already taken, in which case it is freed.
    void AjouterConvertisseur(const QString& ANom, TObjetInterfacable* AConvertisseur);
    void AjouterConvertisseurPostTable(const QString& ANom, TObjetInterfacable* AConvertisseur,
                                       const std::vector<TClass>& AExecuterApres);
    void AjouterTranslateurCardinal(const QString& ANom);
    // An unknown name raises "Convertisseur inconnu : %s".
    void AjouterTranslation(const QString& ANom, uint32_t AAncienneValeur, uint32_t ANouvelleValeur);
    uint32_t Translater(const QString& ANom, uint32_t AAncienneValeur);
    bool ContainsKey(const QString& ANom) const { return FDictionnaire.contains(ANom); }
    void Supprimer(const QString& ANom);

    // Every post-reading converter in registration order; an exception becomes a child error.
    RefPtr<IErreur> TraiterPostLecture();
    // The converters attached to that table class, in registration order.
    RefPtr<IResultat> TraiterPostTable(TClass AXiClass);

private:
    struct TEntree
    {
        RefPtr<IInterface> Reference;   // keeps it alive whatever its release mode
        TObjetInterfacable* Objet = nullptr;
    };
    static void Liberer(TEntree& AEntree);
    TObjetInterfacable* Convertisseur(const QString& ANom) const;
    bool Stocker(const QString& ANom, TObjetInterfacable* AConvertisseur);

    QHash<QString, TEntree> FDictionnaire;
    QStringList FListeConvertisseursPostLecture;
    QHash<TClass, std::vector<RefPtr<IConvertisseurPostTable>>> FConvertisseursPostTable;
};
