#pragma once
// An array of strings compared ignoring case in the user's locale.
//
//     std::unique_ptr<TArrayOfString, FreeObjectDeleter> fichiers(NewObject<TArrayOfString>(0, 100));
//     fichiers->Ajouter(QStringLiteral("base.sauv"));
//     for (const QString& f : *fichiers) ...
//
// Out-of-range positions never raise: reads give the empty string, changes do nothing.
#include "serialisation/types/CustomMethodes.h"
#include "serialisation/parametres/CustomArray.h"
#include "serialisation/parametres/Parametres.h"
#include <QList>

class TArrayOfString;

// Walks the elements of an array it does not own.
class TIterateurArrayOfString
{
public:
    explicit TIterateurArrayOfString(const TArrayOfString* ATableau) : FTableau(ATableau) {}
    bool MoveNext();
    QString GetCurrent() const;

private:
    const TArrayOfString* FTableau;
    int32_t FIndiceCourant = -1;
};

class TArrayOfString : public TCustomArray
{
    VW_OBJET_SERIALISABLE(TArrayOfString, TCustomArray)
public:
    TArrayOfString(int32_t ATaille, int32_t AIncrementTaille);
    ~TArrayOfString() override;

    QString GetElement(int32_t APosition) const;
    // Refused in always-sorted mode.
    void SetElement(int32_t APosition, const QString& AValeur);
    // The position where the value is or was put: appended, or in always-sorted mode at its
    // sorted place (before equal elements; the existing one's when duplicates are refused).
    int32_t Ajouter(const QString& AValeur);
    // 0 <= APosition <= count; refused in always-sorted mode.
    void Inserer(const QString& AValeur, int32_t APosition);
    // At most ANombreMax occurrences (negative: all); the number removed.
    int32_t Retirer(const QString& AValeur, int32_t ANombreMax);
    bool RetirerTout(const QString& AValeur);
    // Binary when the array is sorted for that mode and parameter, linear otherwise. Forward:
    // the first position at or after ADebut that is equal (true), or where the value would go;
    // backward: the last at or before ADebut.
    bool Rechercher(const QString& AValeur, int32_t AMode, IInterface* AParamComparaison, int32_t& APosition,
                    int32_t ADebut = 0, bool AVersLaFin = true) const;
    bool Rechercher(const QString& AValeur, int32_t& APosition, int32_t ADebut = 0, bool AVersLaFin = true) const
    {
        return Rechercher(AValeur, ModeComparaison, ParamComparaison.Get(), APosition, ADebut, AVersLaFin);
    }

    int32_t GetNombreElements() const override { return int32_t(FElements.size()); }
    void SetNombreElements(int32_t ANombre) override;
    int32_t GetTaille() const override { return FTaille; }
    void SetTaille(int32_t ATaille) override;
    void LibererElement(int32_t APosition) override;
    int8_t ComparerElements(int32_t APosition1, int32_t APosition2, int32_t AMode) const override;
    void SerialiserElement(int32_t APosition, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserElement(int32_t APosition, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TCustomArray* NouveauTableau(int32_t ATaille, int32_t AIncrementTaille) const override;
    void Supprimer(int32_t APosition) override;
    bool EstElementNul(int32_t APosition) const override;
    // EInvalidCast "Transtypage de classe incorrect" from another class, after Vider and the settings.
    void Assign(TCustomArray* ASource) override;
    void AjouterTableau(TCustomArray* ASource) override;
    void RetirerTableau(TCustomArray* ASource) override;
    void Echanger(int32_t APosition1, int32_t APosition2) override;
    // ADe and AVers are positions below the count (AVers once ADe is taken out); refused in
    // always-sorted mode, where the element could not be put back.
    void Deplacer(int32_t ADe, int32_t AVers) override;
    void LireElementParametre(int32_t APosition, ICustomParametre* AParametre) override;
    void EcrireElementParametre(int32_t APosition, ICustomParametre* AParametre) override;
    void InsererParametre(ICustomParametre* AParametre, int32_t APosition) override;
    int32_t AjouterParametre(ICustomParametre* AParametre) override;
    int32_t RetirerParametre(ICustomParametre* AParametre, int32_t ANombreMax) override;
    bool RechercherParametre(ICustomParametre* AParametre, int32_t AMode, IInterface* AParamComparaison,
                             int32_t& APosition, int32_t ADebut, bool AVersLaFin) override;

    static RefPtr<IMetaInfo> MetaInfoTypeElements() { return TMethodesString::DeclarerMetaInfo(); }

    TIterateurArrayOfString GetEnumerator() const { return TIterateurArrayOfString(this); }
    QList<QString>::const_iterator begin() const { return FElements.cbegin(); }
    QList<QString>::const_iterator end() const { return FElements.cend(); }

private:
    bool DansLesElements(int32_t APosition) const { return APosition >= 0 && APosition < FElements.size(); }
    void InsererA(int32_t APosition, const QString& AValeur);
    const TArrayOfString& Source(TCustomArray* ASource) const;

    QList<QString> FElements;   // exactly the elements
    // The storage size the array reports. Only the elements are held, so a size read from a
    // stream costs no memory.
    int32_t FTaille = 0;
};
