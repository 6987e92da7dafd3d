#pragma once
// The line table of the tree-capable selection content: free lines that a screen adds one by
// one (rather than the records of an existing table), each under the last line added one level
// up or under a parent it names; special lines (kind -1) sort first, then a comparison function
// or the lines' sort texts, then creation order. A line's reference (kind, reference number,
// complement, textual complement) identifies it across the content's rebuilds. GUI thread only.
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "core/containers/Array.h"
#include "core/containers/HashMap.h"

#include <QHashFunctions>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <span>

// Kinds are chosen by the screens; only GenreLigneSpeciale means something to the table.
using TypeGenreLigne = int32_t;
using TypeIndentation = int32_t;

constexpr TypeGenreLigne GenreLigneSpeciale = -1;

VW_ENUM(TypeCliquabilite, uint8_t, cNonSelectionnable, cNonMultiSelectionnable, cCategorie, cCategorieNonMasquee,
        cDeployee, cSansEffetSurToutDeployer, cCumulableSiCheck, cEchoSelectionVersFils, cColonneCocheRecuperable,
        cElementMasque, cSelectionImposee, cSpecialeNonExclusive);
using TypeCliquabiliteLigne = EnumSet<TypeCliquabilite>;

// The user's choice relative to the line's initial state.
VW_ENUM(TypeSelectionLigne, uint8_t, cSelectionPlus, cSelectionMoins, cSelectionInitiale);

struct TypeContenuLigne
{
    // Filled by the display table.
    uint32_t FValeurTri = 0;       // Cardinal: the display table writes its sort rank there
    bool     FEstVisible = false;
    uint32_t FChampParente = 0;    // 0: top level
    bool     FEstDeploye = false;
    bool     FEstDeployable = false;
    int32_t  FOrdreCreation = 0;   // 1 for the first line added since the table was emptied
    QString  FStringTri;
    bool     FCumulSansEsclave = false;   // no selectable line added below yet
    // Set by the screen.
    TypeGenreLigne        GenreLigne = 0;
    uint32_t              NumeroRef = 0;
    uint32_t              ComplementRef = 0;
    QString               ChaineComplementRef;
    TypeIndentation       Indentation = 0;
    TypeCliquabiliteLigne Cliquabilite;
    TypeSelectionLigne    Selection = TypeSelectionLigne::cSelectionPlus;
    TypeEtatCoche         CheckInitiale = TypeEtatCoche::cEtatDecoche;
    QVariant              InfosLibres;
    int32_t               NbSousNoeudsSelectionnables = 0;   // set by the content at each rebuild

    // Same kind, reference numbers and textual complement (compared exactly).
    bool MemeRefQue(const TypeContenuLigne& AAutre) const;
};

VW_RECORD(TypeContenuLigne, FValeurTri, FEstVisible, FChampParente, FEstDeploye, FEstDeployable, FOrdreCreation,
          FStringTri, FCumulSansEsclave, GenreLigne, NumeroRef, ComplementRef, ChaineComplementRef, Indentation,
          Cliquabilite, Selection, CheckInitiale, InfosLibres, NbSousNoeudsSelectionnables)

// The reference of a line, kept across a rebuild of the content.
struct TypeInfoSelectionBalaise
{
    uint32_t       NumeroRef = 0;
    TypeGenreLigne GenreLigne = 0;
    uint32_t       ComplementRef = 0;
    QString        ChaineComplementRef;

    static TypeInfoSelectionBalaise DeLigne(const TypeContenuLigne& ALigne);

    // Compared exactly, as MemeRefQue; hashable so that a rebuild finds the references in one pass.
    friend bool operator==(const TypeInfoSelectionBalaise& A, const TypeInfoSelectionBalaise& B)
    {
        return A.GenreLigne == B.GenreLigne && A.NumeroRef == B.NumeroRef && A.ComplementRef == B.ComplementRef &&
               A.ChaineComplementRef == B.ChaineComplementRef;
    }
    friend size_t qHash(const TypeInfoSelectionBalaise& A, size_t ASeed = 0)
    {
        return qHashMulti(ASeed, A.GenreLigne, A.NumeroRef, A.ComplementRef, A.ChaineComplementRef);
    }
};

using TypeMethodeGetTexteChamp =
    std::function<QString(uint32_t ANumeroArticle, const TypeContenuLigne& ALigne, int32_t AColonne)>;
using TypeMethodeSurDeploiementArticle =
    std::function<void(uint32_t ANumeroArticle, const TypeContenuLigne& ALigne, bool ADeployer)>;
// ARangTri (0 to 4) comes preset and may be changed.
using TypeMethodeGetString = std::function<QString(const TypeContenuLigne& ALigne, uint8_t& ARangTri)>;
// Negative, zero or positive.
template <typename T>
using TComparaisonContenuLigne = std::function<int32_t(const T& A, const T& B, int32_t AColonne)>;

class TTableAffBalaise : public TTableAff<TypeContenuLigne>
{
    VW_CLASS(TTableAffBalaise, TTableAff_)
public:
    // Either function may be empty: no text, no notification.
    TTableAffBalaise(TypeMethodeGetTexteChamp AFuncGetTexteChamp,
                     TypeMethodeSurDeploiementArticle AFuncSurDeploiementArticle);

    // Adds a line under the last line added at AIndentation - 1 (top level when there is none);
    // the new article number, 0 when the record table refuses it.
    uint32_t AjouterLigne(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef, uint32_t AComplementRef,
                          TypeIndentation AIndentation, TypeCliquabiliteLigne ACliquabilite,
                          TypeEtatCoche ACheckInitiale, TypeSelectionLigne ASelection);
    // Adds a line under ANumeroArticlePere (0: top level).
    uint32_t AjouterLigneAvecParente(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef, uint32_t AComplementRef,
                                     uint32_t ANumeroArticlePere, TypeIndentation AIndentation,
                                     TypeCliquabiliteLigne ACliquabilite, TypeEtatCoche ACheckInitiale,
                                     TypeSelectionLigne ASelection);
    uint32_t AjouterLigneAvecTri(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef, uint32_t AComplementRef,
                                 TypeIndentation AIndentation, TypeCliquabiliteLigne ACliquabilite,
                                 const QString& AStringTri, TypeEtatCoche ACheckInitiale,
                                 TypeSelectionLigne ASelection);
    // Every line bearing each reference, in the order of AInfos.
    TArray<uint32_t> NumerosDeReferences(const TArray<TypeInfoSelectionBalaise>& AInfos);
    // For each of ALignes in turn, AVisiter(its index in ALignes, a line below it): every line
    // below it at any depth, each once, depth first with each line's children by number, as
    // GetListeFils(line, False) lists them, from one pass over the parents rather than one
    // index search per line.
    void ParcourirDescendants(std::span<const uint32_t> ALignes,
                              const std::function<void(size_t AIndice, uint32_t ADescendant)>& AVisiter);

    // ---- overrides of the display table (slot order)

    // Raises EExceptionArticleInexistant when ANumero does not exist.
    bool CalculerVisibilite(uint32_t ANumero) override;
    // Reads the lines of the sort index, as current as its last update (MajVisibilitesEtTri).
    bool EstToutDeploye() override;
    bool ToutDeployer(bool ADeployer) override;
    void RemplirContenuRef(TypeContenuLigne& AContenu, uint32_t ASelectionVraie) override;
    uint32_t GetNumeroArticleRef(const TypeContenuLigne& AContenu) override;
    int32_t ComparerArticles(const TypeContenuLigne& AContenu1, const TypeContenuLigne& AContenu2,
                             int32_t ACol) override;
    bool CleTri(uint32_t ANumero, const TypeContenuLigne& AContenu, int32_t ACol, QByteArray& ACle) override;
    // Compared by their sort texts, the lines alone decide the order.
    bool SignatureTri(uint64_t& ASignature) override
    {
        ASignature = 0;
        return !FMethodeTriParComparaison;
    }
    // A line is shown by its own mask and its parents' expansion alone.
    bool SignatureVisibilite(uint64_t& ASignature) override
    {
        ASignature = 0;
        return true;
    }
    // Lines hold their sort texts from their creation: nothing to complete before a sort.
    bool TriLitCompletion(int32_t) override { return false; }
    QString GetTexteChampStd(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, int32_t ACol) override;
    void FormatCumulStd(uint32_t ANumeroArticle, const TypeContenuLigne& AContenuLigne,
                        TypeOptionsAffichageCumul& AOptions) override;
    void SurDeploiementArticle(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, bool ADeployer) override;

    // ---- properties

    TIndexComparaison<TypeContenuLigne>* IndexParIndentation() const { return FIndexParIndentation; }
    const TComparaisonContenuLigne<TypeContenuLigne>& MethodeTriParComparaison() const
    {
        return FMethodeTriParComparaison;
    }
    // Takes effect at the next sort.
    void SetMethodeTriParComparaison(TComparaisonContenuLigne<TypeContenuLigne> AMethode)
    {
        FMethodeTriParComparaison = std::move(AMethode);
    }
    const TypeMethodeGetString& MethodeTriParChaine() const { return FMethodeTriParChaine; }
    void SetMethodeTriParChaine(TypeMethodeGetString AMethode) { FMethodeTriParChaine = std::move(AMethode); }

    // What the content resets at each rebuild, together with the record table.
    uint32_t DernierOrdreCreation() const { return FDernierOrdreCreation; }
    void SetDernierOrdreCreation(uint32_t AValeur) { FDernierOrdreCreation = AValeur; }
    TypeGenreLigne GenreLignePrincipale() const { return FGenreLignePrincipale; }
    void SetGenreLignePrincipale(TypeGenreLigne AValeur) { FGenreLignePrincipale = AValeur; }
    THashMap<TypeIndentation, uint32_t>& DernierNumeroDIndentation() { return FDernierNumeroDIndentation; }

private:
    // AStringTri: the line's sort text (nil: none).
    uint32_t CreerLigne(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef, uint32_t AComplementRef,
                        uint32_t ANumeroArticlePere, TypeIndentation AIndentation, TypeCliquabiliteLigne ACliquabilite,
                        TypeEtatCoche ACheckInitiale, TypeSelectionLigne ASelection, const QString* AStringTri);
    uint32_t ParentParIndentation(TypeIndentation AIndentation) const;
    // Whether one of the sort columns has a direction (the others compare equal).
    bool ColonneOrdonnee() const;

    TIndexComparaison<TypeContenuLigne>*       FIndexParIndentation = nullptr;   // owned by the adapter
    TComparaisonContenuLigne<TypeContenuLigne> FMethodeTriParComparaison;
    TypeMethodeGetString                       FMethodeTriParChaine;
    TypeMethodeGetTexteChamp                   FMethodeGetTexteChamp;
    TypeMethodeSurDeploiementArticle           FMethodeSurDeploiementArticle;
    uint32_t                                   FDernierOrdreCreation = 0;
    TypeGenreLigne                             FGenreLignePrincipale = 0;
    THashMap<TypeIndentation, uint32_t>        FDernierNumeroDIndentation;
    TDerniereCleTriTexte                       FCleTexte;   // a line's text, asked for each column
};
