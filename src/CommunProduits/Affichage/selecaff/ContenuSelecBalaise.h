#pragma once
// The selection content of free lines that a screen adds one by one into a line table: category
// lines grouping the lines below them by indentation, ordinary lines standing for a record of the
// screen, special lines sorted first. Every fill rebuilds the lines through RemplirLignes and
// carries the user's choices and the collapsed or expanded categories across by reference (kind,
// reference number, complement, textual complement), since article numbers do not survive a
// rebuild. The user-base screens derive from it. GUI thread only.
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/selecaff/TableAffBalaise.h"

#include <QString>
#include <cstdint>
#include <vector>

class TContenuSelecBalaise : public TContenuSelecAff<TypeContenuLigne>
{
    VW_CLASS(TContenuSelecBalaise, TContenuSelec)
public:
    // The characters that lead a sort text, by rank.
    static constexpr char CaracteresRangTri[] = "01589";
    static constexpr uint8_t RangTriMax = 4;
    // The sort text MajStringsTri writes for a text and its rank: a line added with it is not
    // written again.
    static QString StringTri(uint8_t ARang, const QString& ATexte);

    TContenuSelecBalaise();
    ~TContenuSelecBalaise() override;

    // The content's line table; EInvalidCast when it is not one (a content built here always has one).
    TTableAffBalaise* GetTableAff() const;
    // Installs the sort-text function, computes every line's sort text and refreshes AListe
    // (may be nil) keeping its selection.
    void SetMethodeTriParChaine(TListeSelec* AListe, TypeMethodeGetString AMethode);
    // The line of a row; a negative row gives the line being created.
    TypeContenuLigne GetContenuLigne(int32_t ARow);
    bool TryGetContenuLigne(int32_t ARow, TypeContenuLigne& AContenu);
    // Ascending article numbers of the countable lines whose recorded state is AEtat.
    TArray<uint32_t> GetNumerosDEtat(TypeEtatCoche AEtat);
    TypeEnsemble<uint32_t> GetReferencesDEtat(TypeGenreLigne AGenreLigne, TypeEtatCoche AEtat);
    // The state the line records (its Selection against its initial check).
    static TypeEtatCoche GetEtatSelection(const TypeContenuLigne& AContenu);
    static bool EstCumulDeCoches(TypeCliquabiliteLigne ACliquabilite);
    // A click now adds to the selection: a check list, or a multi-selection list with Shift or Ctrl
    // held (as the list's grid last heard them from its events).
    static bool EstAjoutASelection(TListeSelec* AListe);
    // Raises EArgumentOutOfRangeException when the function gives a rank above 4; no line changes then.
    void MajStringsTri();
    QString GetTexteNombreLignes();
    QString GetTexteNombreChoix();
    // AListe->Actualiser(False) (nothing without a list) with the lines kept rather than rebuilt
    // when RafraichirLigne can give every one the state a rebuild would: no line added, sorted
    // or written again but those whose state moved. For a screen whose lines (references, texts,
    // order, visibility) stay across a change of what they show; the pending choices are
    // dropped as the rebuild drops them, a collapsed category stays collapsed.
    void ActualiserEnPlace(TListeSelec* AListe);

    // What the content keeps between fills, for derived screens and the tests.
    bool Reconstruire() const { return FReconstruire; }
    bool ConserverSelection() const { return FConserverSelection; }
    const TArray<TypeInfoSelectionBalaise>& InfosAjoutees() const { return FInfosAjoutees; }
    const TArray<TypeInfoSelectionBalaise>& InfosRetirees() const { return FInfosRetirees; }

    // ---- Own operations (slot order)

    // Adds the lines through GetTableAff, parents before their children.
    virtual void RemplirLignes() = 0;
    virtual QString GetTexteChampLigne(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, int32_t ACol);
    // After a line was expanded or collapsed.
    virtual void SurDeploiementLigne(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, bool ADeployer);
    // For ActualiserEnPlace: the flags, initial check and choice RemplirLignes would add ALigne
    // with now (preset with its own). False, the default, rebuilds; so does a change of any flag
    // but cSelectionImposee, since the others move what the rebuild derives (visibility, counts).
    virtual bool RafraichirLigne(const TypeContenuLigne& ALigne, TypeCliquabiliteLigne& ACliquabilite,
                                 TypeEtatCoche& ACheckInitiale, TypeSelectionLigne& ASelection);

    // ---- Overrides (slot order)

    void ApresChangementTri(TListeSelec* AListe) override;
    bool NumeroEnLigne(uint32_t ANumero, int32_t& ALigne) override;
    bool LigneEnNumero(int32_t ALigne, uint32_t& ANumero) override;
    bool MettreAJourLignes(TListeSelec* AListe, bool AGarderGroupesPartiels, bool AGarderMembresCaches,
                           TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees) override;
    void SurListeInitialisee(TListeSelec* AListe) override;
    bool AvecCoche(int32_t ALigne) override;
    void SurDeploiement(TListeSelec* AListe, int32_t ALigne, bool ADeploye) override;
    void SurBoutonDeploiement(TListeSelec* AListe, bool ABoutonEnfonce) override;
    bool Creer(TListeSelec* AListe, int32_t AEtatCreation) override;
    void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool EstCocheVerrouillee(int32_t ALigne) override;
    bool EstCliquable(TListeSelec* AListe, int32_t ALigne) override;
    void SurRecherche(TListeSelec* AListe, int32_t ALigne) override;
    TypeEtatCoche GetEtatCocheInitialArticle(TListeSelec* AListe, uint32_t ANumero,
                                             const TypeContenuLigne& AContenu) override;
    bool EstCocheEditableArticle(const TypeContenuLigne& AContenu) override;
    void CreerArticle(const TypeContenuLigne& AContenu, uint32_t& ANumero) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeContenuLigne& AContenu) override;
    void RestaurerSelectionParRefs() override;
    void InitialiserSelection() override;
    void AvantRemplir(TListeSelec* AListe, bool AGarderSelection) override;
    bool AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu,
                                   int32_t AColonne) override;
    bool EstConcerneParCocheGenerale(const TypeContenuLigne& AContenu) override;

protected:
    bool                             FReconstruire = true;
    TArray<TypeInfoSelectionBalaise> FInfosAjoutees;
    TArray<TypeInfoSelectionBalaise> FInfosRetirees;
    bool                             FConserverSelection = false;
    // The check cumuls, as the last update over every line found them.
    std::vector<uint32_t>            FCumulsDeCoches;

private:
    // The next AvantRemplir tries the lines in place first (ActualiserEnPlace).
    bool FEnPlace = false;
    // AvantRemplir's work without the rebuild; False, with no line changed, when one must be rebuilt.
    bool RafraichirLignes(TListeSelec* AListe);
    // The choice across a rebuild or a refresh in place: unless FConserverSelection, the pending
    // choices dropped before ALignes puts the lines in (it raises the choice's generation once
    // they changed, and gives the check notice); then, in a list without checks and the choice
    // not kept, the lines put in as chosen become the choice, and the generation is raised again.
    template <typename FLignes>
    void ChoixAutourDesLignes(TListeSelec* AListe, FLignes ALignes);
    // The number of distinct (kind, reference) pairs among the countable lines that AChoisie keeps.
    template <typename F>
    int32_t CompterReferences(F AChoisie);
    // The lines of the record table, in numbering order, read in place.
    const TypeContenuLigne& Ligne(uint32_t ANumero) const;
};
