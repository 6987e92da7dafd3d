#pragma once
// Parameter serialisers that let a remote call carry articles of persisted tables and article
// numbers. A number travels as the article's identifier (the same on every copy of the base);
// an article travels as its file record, enciphered when its table is. A description names the
// persisted item: the reader finds the item, and so its table, in its serialisation context.
#include "serialisation/invocation/SerialisateurParametreScalaire.h"
#include <vector>

class TNetXi;
class TXiClientServeur_;

// An in-memory article of one persisted table.
class TSerialisateurArticle : public TSerialisateurParametre
{
    VW_OBJET_SERIALISABLE(TSerialisateurArticle, TSerialisateurParametre)
public:
    TSerialisateurArticle() = default;
    // ANetXi nil: found at write time in the context by the name of the table's delegate.
    explicit TSerialisateurArticle(TXiClientServeur_* ATable, TNetXi* ANetXi = nullptr);

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // Storage, copies and sizes are those of the table's record.
    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    int32_t GetTaille() override;
    int32_t GetAlignement() override;
    bool EstGere() override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;

    TXiClientServeur_* Table() const { return FTable; }
    TNetXi* NetXi() const { return FNetXi; }
    QString NomNetTable() const;

private:
    TSerialisateurParametre* Interne() const;
    TNetXi* NetXiPour(IFormatter* AFormateur);

    // Not owned: the base's items outlive the descriptions read in its context.
    TXiClientServeur_* FTable = nullptr;
    TNetXi* FNetXi = nullptr;
    RefPtr<ISerialisateurParametre> FInterne;
};

// An article number (Cardinal) of one table, carried as the article's identifier.
class TSerialisateurNumeroArticle : public TSerialisateurParametreRaw
{
    VW_OBJET_SERIALISABLE(TSerialisateurNumeroArticle, TSerialisateurParametreRaw)
public:
    TSerialisateurNumeroArticle() : TSerialisateurParametreRaw(4, 4) {}
    explicit TSerialisateurNumeroArticle(TXiClientServeur_* ATable);

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Raise EExceptionArticleInexistant for a number or an identifier without article (0 stays 0).
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;

    TXiClientServeur_* Table() const { return FTable; }

private:
    TXiClientServeur_* FTable = nullptr;   // not owned
};

// An article number whose table depends on a kind byte held by the first coupled container:
// the kind byte, then the identifier in that kind's table (the number itself for a kind
// without table).
class TSerialisateurNumeroEtGenreArticle : public TSerialisateurParametreRaw
{
    VW_OBJET_SERIALISABLE(TSerialisateurNumeroEtGenreArticle, TSerialisateurParametreRaw)
public:
    TSerialisateurNumeroEtGenreArticle() : TSerialisateurParametreRaw(4, 4) {}
    // One table per kind, nil allowed.
    explicit TSerialisateurNumeroEtGenreArticle(std::vector<TXiClientServeur_*> ATables);

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int64_t TailleMinimaleEncodee() override { return 5; }

    const std::vector<TXiClientServeur_*>& Tables() const { return FTables; }

private:
    TXiClientServeur_* TableDuGenre(uint8_t AGenre) const;

    std::vector<TXiClientServeur_*> FTables;   // not owned
};

// The start-up declaration of the three serialisers.
void DeclarerSerialisateursArticles();
