#pragma once
// The typed layer over the record tables, written once and instantiated per record type:
// TXi<T> (record table), TXiClientServeur<T> (client-server table) and TIndexComparaison<T>
// (comparison index with typed searches).
#include "database/ChampsCalcules.h"
#include "database/XiClientServeur.h"
#include "serialisation/invocation/CreationSerialisateur.h"
#include <functional>

template <typename T>
class TIndexComparaison : public TIndexComparaison_
{
    VW_CLASSE_INTERMEDIAIRE(TIndexComparaison)
public:
    using TIndexComparaison_::TIndexComparaison_;

    uint32_t Chercher(const T& ACle, int32_t ANiveau) { return TIndexComparaison_::Chercher(&ACle, ANiveau); }
    // When found, ACle receives the found article's values.
    uint32_t ChercherArticle(T& ACle, int32_t ANiveau)
    {
        const uint32_t n = TIndexComparaison_::Chercher(&ACle, ANiveau);
        if (n) ACle = *static_cast<const T*>(GetTable()->ValeursDe(n));
        return n;
    }
    std::vector<TArticle<T>*> GetArticles(const T& ACle, int32_t ANiveau)
    {
        std::vector<TArticle<T>*> r;
        for (TArticleXi_* a : TIndexComparaison_::GetArticles(&ACle, ANiveau)) r.push_back(static_cast<TArticle<T>*>(a));
        return r;
    }
    TArray<uint32_t> GetNumeros(const T& ACle, int32_t ANiveau) { return TIndexComparaison_::GetNumeros(&ACle, ANiveau); }
};

// Keeps a typed index-mode procedure and hands it the record a pointer names; the index owns
// it as its filter object.
template <typename T>
class TWrapperModeIndex : public TObject
{
    VW_CLASSE_INTERMEDIAIRE(TWrapperModeIndex)
public:
    using TProc = std::function<TypeModeIndexation(const T& ARecord)>;
    explicit TWrapperModeIndex(TProc AProc) : FProc(std::move(AProc)) {}
    static TypeModeIndexation Filtrer(const void* AWrapper, const void* ARecord)
    {
        return static_cast<const TWrapperModeIndex*>(AWrapper)->FProc(*static_cast<const T*>(ARecord));
    }
    TModeIndex Mode() const { return {&Filtrer, this}; }

private:
    TProc FProc;
};

namespace DetailXi {

// What both typed tables add over their untyped parent.
template <typename T, typename Parent>
class TXiType : public Parent
{
    VW_CLASSE_INTERMEDIAIRE(TXiType)
public:
    using TComparaison = std::function<int32_t(const T& A, const T& B)>;
    using TProcModeIndex = typename TWrapperModeIndex<T>::TProc;

    // A typed comparison as an index's comparison of records given by pointers.
    static TComparateurContenu_ AdapterComparateur(TComparaison AComparaison)
    {
        return [f = std::move(AComparaison)](const void* A, const void* B, int32_t) {
            return f(*static_cast<const T*>(A), *static_cast<const T*>(B));
        };
    }
    // A typed index-mode procedure as an index mode; AAdaptateur receives the object the mode
    // refers to, for the index to own.
    static TModeIndex AdapterModeIndex(TProcModeIndex AMode, std::unique_ptr<TObject>& AAdaptateur)
    {
        auto* w = NewObject<TWrapperModeIndex<T>>(std::move(AMode));
        AAdaptateur.reset(w);
        return w->Mode();
    }

    TXiType() : Parent(TArticle<T>::Description()) {}

    using Parent::Creer;
    using Parent::GetArticle;
    using Parent::Modifier;

    // Clears the record; concrete tables fill their defaults.
    virtual void ValeursParDefaut(T& AValeurs) { AValeurs = T(); }
    void DoValeursParDefaut(void* ARecord) override
    {
        T v{};
        ValeursParDefaut(v);
        *static_cast<T*>(ARecord) = std::move(v);
    }

    RefPtr<ISerialisateurParametre> GetSerialisateurArticle() const override { return CreerSerialisateurParametre<T>(); }

    uint32_t Creer(const T& AValeurs) { return this->Creer(static_cast<const void*>(&AValeurs)); }
    bool Modifier(uint32_t ANumero, const T& AValeurs) { return this->Modifier(ANumero, static_cast<const void*>(&AValeurs)); }
    TArticle<T>* GetArticleObjet(uint32_t ANumero, int32_t AModeLecture) const
    {
        return static_cast<TArticle<T>*>(Parent::GetArticle(ANumero, AModeLecture));
    }
    bool TryGetArticleObjet(uint32_t ANumero, TArticle<T>*& AArticle) const
    {
        AArticle = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
        return AArticle != nullptr;
    }
    bool TryGetArticle(uint32_t ANumero, T& AValeurs) const { return this->LireArticle(ANumero, &AValeurs); }
    // Raises EExceptionArticleInexistant when absent.
    T GetArticle(uint32_t ANumero) const { return GetArticleObjet(ANumero, LectureXi::ExceptionSiAbsent)->Valeurs(); }
    const T& Valeurs(uint32_t ANumero) const { return GetArticleObjet(ANumero, LectureXi::ExceptionSiAbsent)->Valeurs(); }

    // Over named fields ("!Champ" descending, "Champ^" text ignoring case and accents); AFiltre
    // names a Boolean field ("!Champ": the articles whose field is False), empty for none.
    TIndexComparaison<T>* CreerIndex(bool AUnique, const QStringList& AChamps, const QString& AFiltre = {})
    {
        std::unique_ptr<TComparateurChamps> c = TComparateurChamps::CreerDepuisChamps(AChamps, this->GetInfosChamps());
        TModeIndex mode;
        std::unique_ptr<TFiltreChampBool> filtre;
        this->ConstruireFiltre(AFiltre, AUnique, mode, filtre);
        return NewObject<TIndexComparaison<T>>(this, std::move(c), mode, std::move(filtre));
    }
    TIndexComparaison<T>* CreerIndexAvecComparaison(bool AUnique, TComparaison AComparaison)
    {
        return NewObject<TIndexComparaison<T>>(this, AdapterComparateur(std::move(AComparaison)), QList<TInfoChamp*>(),
                                               ModeIndexation(AUnique), std::unique_ptr<TObject>(),
                                               std::unique_ptr<TComparateurChamps>());
    }
    // Over named fields, the mode of each article decided by AMode (modeNonIndexe: left out).
    TIndexComparaison<T>* CreerIndexAvecMode(const QStringList& AChamps, TProcModeIndex AMode)
    {
        std::unique_ptr<TComparateurChamps> c = TComparateurChamps::CreerDepuisChamps(AChamps, this->GetInfosChamps());
        std::unique_ptr<TObject> adaptateur;
        const TModeIndex mode = AdapterModeIndex(std::move(AMode), adaptateur);
        return NewObject<TIndexComparaison<T>>(this, std::move(c), mode, std::move(adaptateur));
    }
    // A walk in creation order.
    TParcoursIndexXi Parcours()
    {
        TParcoursIndexXi p;
        p.Init(this->IndexCreation());
        return p;
    }

    RefPtr<IChampTri> ChampTri(const QString& AChamp, TComparaison AComparaison)
    {
        return CreerChampTri(this, Champ(AChamp), AdapterComparateur(std::move(AComparaison)));
    }
    RefPtr<IChampTri> ChampTriAvecParente(const QString& AChamp, const QString& AChampParent, TComparaison AComparaison)
    {
        return CreerChampTriAvecParente(this, Champ(AChamp), Champ(AChampParent), AdapterComparateur(std::move(AComparaison)));
    }

private:
    TInfoChamp* Champ(const QString& ANom) const
    {
        TInfoChamp* c = this->GetInfosChamps()->GetInfoChamp(ANom);
        if (!c) throw EExceptionErreurCreationIndex(ANom);
        return c;
    }
};

} // namespace DetailXi

template <typename T>
class TXi : public DetailXi::TXiType<T, TCustomXi>
{
    VW_CLASSE_INTERMEDIAIRE(TXi)
};

template <typename T>
class TXiClientServeur : public DetailXi::TXiType<T, TXiClientServeur_>
{
    VW_CLASSE_INTERMEDIAIRE(TXiClientServeur)
public:
    uint32_t CreerAvecControle(T& AValeurs) { return TXiClientServeur_::CreerAvecControle(&AValeurs); }
    bool ModifierAvecControle(uint32_t ANumero, const T& AValeurs) { return TXiClientServeur_::ModifierAvecControle(ANumero, &AValeurs); }
};
