#pragma once
// Duration formatters: a duration (days) to the text of a list cell or an edit and back, with
// French messages when a text cannot be read. Parsing never raises.
#include "serialisation/datetime/Duree.h"
#include "serialisation/Resultat.h"

class TCustomFormateurDuree
{
public:
    virtual ~TCustomFormateurDuree() = default;
    virtual QString DureeEnChaine(TypeDuree ADuree) const = 0;
    // Nil on success; otherwise an error, and ADuree is NaN.
    virtual RefPtr<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const = 0;
};

class TErreurChaineEnDuree : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurChaineEnDuree, TErreur)
public:
    explicit TErreurChaineEnDuree(const QString& AChaine = QString(), const QString& ADetail = QString());
};

// Groups the integer part of a number text by thousands; an empty separator changes nothing.
QString GrouperMilliers(const QString& ATexte, const QString& ASeparateur);

class TFormateurDureeEnHeuresEtMinutes : public TCustomFormateurDuree
{
public:
    TFormateurDureeEnHeuresEtMinutes(const QString& AUniteHeures, const QString& AUniteMinutes,
                                     const QString& ASeparateurMilliers);
    QString DureeEnChaine(TypeDuree ADuree) const override;
    RefPtr<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

private:
    QString FUniteHeures;
    QString FUniteMinutes;
    QString FSeparateurMilliers;
    QString FMasqueUnites;
    QString FMasqueSeparateurMilliers;
};

class TFormateurDureeEnNombreDecimalDHeures : public TCustomFormateurDuree
{
public:
    explicit TFormateurDureeEnNombreDecimalDHeures(const QString& ASeparateurMilliers);
    QString DureeEnChaine(TypeDuree ADuree) const override;
    RefPtr<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

protected:
    QString FSeparateurMilliers;
    QString FMasqueSeparateurMilliers;
};

class TFormateurDureeEnHeuresEtCentiemes : public TFormateurDureeEnNombreDecimalDHeures
{
public:
    using TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures;
    QString DureeEnChaine(TypeDuree ADuree) const override;
    RefPtr<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;
};

class TFormateurDureeEnSequences : public TCustomFormateurDuree
{
public:
    void SetDureeSequence(int32_t AMinutes) { FDureeSequence = AMinutes; }
    // Without a sequence length, texts are empty and every text is refused.
    QString DureeEnChaine(TypeDuree ADuree) const override;
    RefPtr<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

private:
    int32_t FDureeSequence = 0;
};
