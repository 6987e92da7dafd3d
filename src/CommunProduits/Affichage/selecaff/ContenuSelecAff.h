#pragma once
// The selection content that shows the records of a display table in a selection list. It keeps
// what the user chose (checked in check mode, selected otherwise) by article number, memorises
// it by reference so that a reload or a regrouping of the table brings it back (a thing shown
// under three headings is chosen three times), counts the extracted and chosen references for
// the list's labels, searches the sort column, filters what may be selected, computes the checks
// of group lines from their children and propagates checks downwards, and edits and creates
// lines through its line editor. Screens derive their contents from an instance and override
// the per-record hooks (the operations ending in Article). GUI thread only.
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/selecaff/EditeurSelecXi.h"
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "core/containers/TypeEnsemble.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace DetailSelecAff {
class TSuiviCocheGenerale;
template <typename T>
class TGroupesDeMemeRef;
class TSuiviMiseAJourLignes;
}

template <typename T>
class TContenuSelecAff : public TContenuSelec, public IEditableSelecXi<T>
{
    VW_CLASSE_INTERMEDIAIRE(TContenuSelecAff)

protected:
    using inherited = TContenuSelec;

public:
    // False when the two lines must not stay checked together.
    using TypeMethodeComparaisonContenuLignes = std::function<bool(TArticle<T>* A, TArticle<T>* B)>;
    using TTable = TTableAff<T>;
    using TXiAff = TXiTableAffListeSelec<T>;

    // The references memorised by the last MettreAJourLignes: those of the added articles, those
    // of the removed ones.
    struct TypeRefsMemorisees
    {
        QList<uint32_t> Ajoutes;
        QList<uint32_t> Retires;
    };

    // The content owns ATable (built and filled by the caller) from now on.
    explicit TContenuSelecAff(TTable* ATable) : TContenuSelecAff(ATable, TMethodeSaisieCustom<T>()) {}
    TContenuSelecAff(TTable* ATable, TMethodeSaisieCustom<T> ASaisieCustom);
    ~TContenuSelecAff() override;
    TContenuSelecAff(const TContenuSelecAff&) = delete;
    TContenuSelecAff& operator=(const TContenuSelecAff&) = delete;

    // ---- Non-virtual operations

    TTable* GetTableAff() const { return FTableAff.get(); }
    TXiAff* GetXiAff() const { return FTableAff ? FTableAff->Xi() : nullptr; }
    TEditeurSelecXi<T>* GetEditeur() const { return FEditeur.get(); }
    void SetColonnesTri(TListeSelec* AListe, const QList<int32_t>& AColonnes);
    QString GetLibelleExtraction();
    QString GetLibelleSelection();
    // The articles shown (or that would be shown in a collapsed group), narrowed to the lines the
    // list's search box keeps; increasing.
    QList<uint32_t> GetNumerosVisibles(TListeSelec* AListe);
    // Replaces in AEnsemble what the list can see by ANumeros, by whole references.
    void MettreAJourEnsemble(TListeSelec* AListe, bool AGarderGroupesPartiels, bool AGarderMembresCaches,
                             TypeEnsemble<uint32_t>& AEnsemble, const QList<uint32_t>& ANumeros);
    void RetirerArticleEtMemeRef(TypeEnsemble<uint32_t>& AEnsemble, uint32_t ANumero);
    // The articles of the references of ANumeros (existing ones, increasing); an article without
    // reference stands alone.
    QList<uint32_t> NumerosDeMemeRef(const QList<uint32_t>& ANumeros);
    TypeEnsemble<uint32_t> RefsEnNumeros(std::span<const uint32_t> ARefs);
    TypeEnsemble<uint32_t> NumerosEnRefs(std::span<const uint32_t> ANumeros);
    uint32_t GetRefPremiereLigneChoisie();
    QList<uint32_t> GetRefsCochees();
    QList<uint32_t> GetRefsCocheesDansOrdreTri();
    void ChoisirLignesDeRefs(TListeSelec* AListe, const QList<uint32_t>& ARefs);
    // The distinct reference numbers of the chosen articles (checked by the user or initially,
    // less those unchecked), ascending.
    QList<uint32_t> GetNumerosRefChoisis();
    // Makes the given articles the chosen ones, less those the selectable filter refuses; in
    // check mode a parent that propagates its check to its children follows them instead, and an
    // initially checked article not given becomes unchecked. The list selects their rows.
    void ChoisirNumeros(TListeSelec* AListe, const QList<uint32_t>& ANumeros);

    // Check helpers (actions: 0 uncheck, 1 check, 2 back to the initial state).
    TypeEtatCoche GetEtatCocheDeReference(TListeSelec* AListe, const T& AContenu, uint32_t ANumero,
                                          bool ADepuisInitiaux);
    int32_t GetActionCocheParent(TListeSelec* AListe, uint32_t ANumero);
    // True when nothing was propagated.
    bool PropagerCocheAuxFils(TListeSelec* AListe, uint32_t ANumeroParent, int32_t AAction, bool AExterieur);
    TypeEtatCoche GetEtatCocheArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu);
    void DecocherIncompatibles(TListeSelec* AListe, const T& AContenu, uint32_t ANumero, int32_t AEtat);
    bool EstPropagationCoche(uint32_t ANumero, const T& AContenu);
    bool EstCumulACocheCalculee(uint32_t ANumero, const T& AContenu);
    // The table's group options of the article, asked once where both answers above are needed.
    TypeOptionsAffichageCumul OptionsCumul(uint32_t ANumero, const T& AContenu);
    static bool EstCocheCalculeeSelon(const TypeOptionsAffichageCumul& AOptions)
    {
        return AOptions.FEstUnCumul && AOptions.FEstCheckCumul;
    }
    void AppliquerEtatCoche(TListeSelec* AListe, uint32_t ANumero, int32_t AAction, int32_t AMode);
    TypeEtatCoche GetEtatCocheFils(TListeSelec* AListe, uint32_t ANumeroParent, bool ADepuisInitiaux);
    TypeEtatCoche GetEtatCocheMemorise(TListeSelec* AListe, uint32_t ANumero);

    // What the content keeps, for derived contents and the tests.
    const TypeEnsemble<uint32_t>& NumerosAjoutes() const { return FNumerosAjoutes; }
    const TypeEnsemble<uint32_t>& NumerosRetires() const { return FNumerosRetires; }
    const TypeEnsemble<uint32_t>& NumerosCochesInitiaux() const { return FNumerosCochesInitiaux; }
    const TypeEnsemble<uint32_t>& RefsExtraites() const { return FRefsExtraites; }
    const TypeEnsemble<uint32_t>& RefsSelectionInitiale() const { return FRefsSelectionInitiale; }
    const TypeRefsMemorisees& RefsMemorisees() const { return FRefsMemorisees; }
    const TypeMethodeComparaisonContenuLignes& MethodeComparaison() const { return FMethodeComparaison; }
    bool AvecDecompte() const { return FAvecDecompte; }
    bool RestaurerParRefs() const { return FRestaurerParRefs; }
    // Raised by every change of the chosen sets, of the table's order or of the expansion: what
    // is derived from the choice (the general check box) is kept for one generation.
    uint64_t GenerationChoix() const { return FGenerationChoix; }
    // The articles the table's selectable filter refuses, asked once per fill.
    const TypeEnsemble<uint32_t>& ArticlesNonSelectionnables();

    // ---- Overrides of the content model (slot order)

    void GetInterfaceurListe(RefPtr<IInterfaceurListe>& AInterfaceur) override;
    void AvantChangementTri(TListeSelec* AListe) override;
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees) override;
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees, int32_t& ANbLignes,
                 bool AGarderSelection) override;
    bool EstLigneCumul(TListeSelec* AListe, int32_t ALigne) override;
    int32_t GetNbLignes(TListeSelec* AListe) override;
    void SurRequeteSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, bool& AAccepter) override;
    bool AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne) override;
    void CocherLignes(TListeSelec* AListe, int32_t AEtat, const TypeLignesSelec& ALignes) override;
    bool NumeroEnLigne(uint32_t ANumero, int32_t& ALigne) override;
    bool LigneEnNumero(int32_t ALigne, uint32_t& ANumero) override;
    bool MettreAJourLignes(TListeSelec* AListe, bool AGarderGroupesPartiels, bool AGarderMembresCaches,
                           TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees) override;
    TypeLignesSelec GetLignesDeMemeReference(int32_t ALigne) override;
    TypeEtatCoche GetEtatCocheInitial(TListeSelec* AListe, int32_t ALigne) override;
    bool EstCocheCalculee(int32_t ALigne) override;
    TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override;
    bool EstCocheEditable(int32_t ALigne) override;
    bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes) override;
    bool EstSelectionnable(TListeSelec* AListe, int32_t ALigne, const TRect& ARect, TypeEtatCoche AEtat,
                           TCanvas* ACanvas) override;
    void SurDecocherLigne(TListeSelec* AListe, int32_t ALigne) override;
    void SurDeploiement(TListeSelec* AListe, int32_t ALigne, bool ADeploye) override;
    void SurClicBoutonCumul(TListeSelec* AListe, int32_t ALigne, int32_t ABouton, const TRect& ARect) override;
    QString GetHintBoutonCumul(TListeSelec* AListe, int32_t ALigne, int32_t ABouton) override;
    void SurMouseDown(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, Qt::KeyboardModifiers AShift,
                      QPoint APoint) override;
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne) override;
    bool EditerPlusieurs(TListeSelec* AListe, int32_t AEtat, int32_t& ALigne) override;
    bool Creer(TListeSelec* AListe, int32_t AEtatCreation) override;
    int32_t ChercherLigne(TListeSelec* AListe, const QString& ATexte) override;
    void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) override;
    bool SontCompatibles(TListeSelec* AListe, int32_t ALigne, int32_t AAutreLigne) override;
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override;
    TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override;
    TypeInfoChar GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule& AOptions) override;
    void DessinerCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                         const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas, const TRect& ARect) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    QString GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, bool& AForce) override;
    bool EstValidable(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees) override;

    // ---- Added operations (slot order); derived contents override them

    virtual void GetHintBoutonCumulArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                           int32_t ALigne, int32_t ABouton);
    virtual void GetHintCelluleArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                       int32_t AColonne, int32_t ALigne, bool& AForce);
    virtual TGraphic* GetImageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                             int32_t AColonne, int32_t ALigne,
                                             TypeOptionsAffichageImageCellule& AOptions);
    virtual void GetCaractereCelluleArticle(TypeInfoChar& AInfoChar, TListeSelec* AListe, uint32_t ANumero,
                                            const T& AContenu, int32_t AColonne, int32_t ALigne,
                                            TypeOptionsAffichageImageCellule& AOptions);
    virtual bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                                   int32_t AColonne, int32_t ALigne,
                                                   TypeOptionsAffichageCellule& AOptions);
    virtual TypeEtatCoche GetEtatCocheInitialArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu);
    virtual bool EstSelectionnableArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu, const TRect& ARect,
                                          TypeEtatCoche AEtat, TCanvas* ACanvas);
    void DessinerCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu, int32_t AColonne,
                                int32_t ALigne, const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                const TRect& ARect) override;
    virtual bool EstCocheEditableArticle(const T& AContenu);
    virtual bool EstCocheGeneraleEditable();
    virtual T GetContenuRecherche(TListeSelec* AListe, const QString& ATexte, int32_t AColonneTri);
    virtual bool CocherArticles(TListeSelec* AListe, int32_t AAction, QList<uint32_t>& ANumeros);
    virtual void ApresMiseAJourLignes(TListeSelec* AListe);
    virtual bool SurMouseDownArticle(TListeSelec* AListe, uint32_t ANumero, T& AContenu, int32_t ALigne,
                                     int32_t AColonne, Qt::KeyboardModifiers AShift, QPoint APoint);
    virtual bool SurClicBoutonCumulArticle(TListeSelec* AListe, uint32_t ANumero, T& AContenu, int32_t ALigne,
                                           int32_t ABouton, const TRect& ARect);
    virtual void SurChangementCoche(TListeSelec* AListe);
    void InitialiserNouvelArticle(T& AContenu) override;
    void CreerArticle(const T& AContenu, uint32_t& ANumero) override;
    bool EnregistrerArticle(const T& AContenu, uint32_t ANumero, int32_t ALigne) override;
    void ValiderSaisieCellule(uint32_t ANumero, const T& AContenu, int32_t AColonne) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       T& AContenu) override;
    virtual void RestaurerSelectionParRefs();
    virtual void InitialiserSelection();
    virtual void AvantRemplir(TListeSelec* AListe, bool AGarderSelection);
    virtual bool AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu, int32_t AColonne);
    virtual void ApresModificationArticle(uint32_t ANumero, const T& AContenu);
    virtual bool EstConcerneParCocheGenerale(const T& AContenu);

    // ---- The editor's view (IEditableSelecXi<T>); the virtual ones are above

    TCustomXi* GetXi() override { return GetXiAff(); }
    void GetTexteChampStd(QString& ATexte, uint32_t ANumero, const T& AContenu, int32_t AColonne) override;

    // ---- End of the frame's edit sequence (editing side, ContenuSelecAffEdition.h): the order an
    // edit that moved its record put off is restored.
    void SurFinEditionListe(TListeSelec* AListe) override;

protected:
    void SetMethodeComparaison(TypeMethodeComparaisonContenuLignes AMethode)
    {
        FMethodeComparaison = std::move(AMethode);
        ChoixModifie();
    }
    void SetRefsSelectionInitiale(const TypeEnsemble<uint32_t>& ARefs) { FRefsSelectionInitiale = ARefs; }
    // A derived content whose selectable filter now answers otherwise asks again at the next use.
    void InvaliderNonSelectionnables() { FNonSelectionnablesValides = false; }
    void ChoixModifie() { ++FGenerationChoix; }
    // The lists let go of the content and drop the label texts they took, whose closures hold the
    // content by plain pointer: the first step of freeing a content, while its table lives.
    void DetacherListes();
    // After MettreAJourLignes: the articles whose chosen state it changed, ascending, when it
    // treated only the lines changed since its previous call; nil when it went over the whole
    // choice.
    const std::vector<uint32_t>* ArticlesChangesParMiseAJour() const;
    // Said by a derived MettreAJourLignes whose writes after the base's touch neither the
    // references, the visibility nor the order of the lines: the next update stays short.
    void ConfirmerSuiviLignes();

    std::unique_ptr<TTable, FreeObjectDeleter> FTableAff;
    TypeEnsemble<uint32_t>                     FNumerosAjoutes;
    TypeEnsemble<uint32_t>                     FNumerosRetires;
    TypeEnsemble<uint32_t>                     FNumerosCochesInitiaux;
    TypeRefsMemorisees                         FRefsMemorisees;
    TypeEnsemble<uint32_t>                     FRefsSelectionInitiale;
    TypeEnsemble<uint32_t>                     FRefsExtraites;
    bool                                       FAvecDecompte = true;
    std::unique_ptr<TEditeurSelecXi<T>>        FEditeur;
    TypeMethodeComparaisonContenuLignes        FMethodeComparaison;
    bool                                       FRestaurerParRefs = false;

    // The general check box's state, valid while FGenerationChoix and the table's order stay.
    struct TypeCacheCocheGenerale
    {
        bool          Valide = false;
        uint64_t      Generation = 0;
        TypeEtatCoche Etat = TypeEtatCoche::cEtatDecoche;
    };
    TypeCacheCocheGenerale FCacheCocheGenerale;
    uint64_t               FGenerationChoix = 1;
    // What the box was computed from; owned by the record table with its hooks, and it clears
    // this pointer when it goes.
    DetailSelecAff::TSuiviCocheGenerale* FSuiviCocheGenerale = nullptr;

private:
    // The watcher of the extraction label's function.
    void SurChangementLibelleExtraction(TListeSelec* AListe, const TProcLibelle& AFonction);
    // The article and its stored record for a line; False when the line has none.
    bool LireLigne(int32_t ALigne, uint32_t& ANumero, T& AContenu);
    // Completes AContenu for the list's sort columns and stores it when that changed it; False
    // when the record table refused the store.
    bool CompleterPourTriEtStocker(TListeSelec* AListe, uint32_t ANumero, T& AContenu);
    // C: (added + initially checked - removed) in the sort index's order, visible ones only.
    QList<uint32_t> NumerosChoisisDansOrdreTri();
    QList<uint32_t> TrierSelonIndexTri(std::span<const uint32_t> ANumeros);

    // What the table's reference and parent indexes answer is asked several times per line by
    // every check of a long list; it is kept until the table's records change (the watcher's
    // generation moves), and dropped then.
    void SuivreTable();
    // The articles of ANumero's reference (an existing article), valid until the next call. The
    // frame asks them line by line, twice per line of a large choice: once a batch's worth was
    // asked since the table last changed, one pass reads every group for the asks that follow.
    std::span<const uint32_t> GroupeDeMemeRef(uint32_t ANumero);
    // A check list hands its whole choice back at every check change. While the table, the
    // chosen sets and the choice's generation stay as the previous update left them, the next
    // one only treats the reference groups of the lines that came or went since: every other
    // group would come out as it was.
    uint64_t GenerationTableActuelle();
    bool SuiviLignesValable(TListeSelec* AListe, bool AGarderMembresCaches);
    void RetenirSuiviLignes(TListeSelec* AListe, bool AGarderMembresCaches, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees);
    bool MettreAJourLignesChangees(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees);
    // The line of an article while the follow-up holds (-1: not shown).
    int32_t LigneSuivie(uint32_t ANumero);

    // The adapter's AFilsDeNumero and the table's GetListeFils(ANumero, False).
    bool AFils(uint32_t ANumero);
    QList<uint32_t> Descendants(uint32_t ANumero);

    TypeEnsemble<uint32_t> FNonSelectionnables;
    bool                   FNonSelectionnablesValides = false;
    int32_t                FNbArticlesNonSelectionnables = 0;
    uint64_t                                              FGenerationTable = 0;
    std::unique_ptr<DetailSelecAff::TGroupesDeMemeRef<T>> FGroupesDemandes;
    int64_t                                               FNbGroupesDemandes = 0;
    std::vector<int8_t>                                   FAFils;   // by slot; -1 not asked yet
    QHash<uint32_t, QList<uint32_t>>                      FDescendants;
    std::unique_ptr<DetailSelecAff::TSuiviMiseAJourLignes> FSuiviLignes;
};

#include "CommunProduits/Affichage/selecaff/ContenuSelecAffDonnees.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAffCoches.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAffEdition.h"
