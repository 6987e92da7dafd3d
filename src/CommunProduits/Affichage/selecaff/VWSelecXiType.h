/*
 * Puts a typed record between the number-based content and the screens: each cell hook reads the
 * record of its number into a local T and passes it to a matching hook that takes the record.
 * Without an index, the lines are also sorted here, by comparing records. The editable layer hands
 * edits and creations to a TEditeurSelecXi<T> that it owns, and the editor calls back through
 * IEditableSelecXi<T>. After a creation, the new number joins FNumeros and the list is refilled,
 * so that the new record can be found on its line and chosen.
 */
#pragma once
// The record-number content on a row type T (the record type of the table's articles):
// TContenuSelecXiType<T> reads the record of each line and hands it, typed, to what a screen
// overrides; TContenuSelecXiEditable<T> adds editing in the list, a new record entered on the
// creation line, and line edits, through its line editor. GUI thread only.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/selecaff/EditeurSelecXi.h"
#include "CommunProduits/Affichage/selecaff/VWSelecXi.h"
#include "database/CustomXi.h"
#include "database/TriFusion.h"

#include <memory>
#include <type_traits>
#include <vector>

// T must be the row type the table really stores: records are read straight into a T, and
// GetNumerosTries views stored values as const T*, with no check of the match here. T must also be
// default-constructible, since T{} serves as the empty record.
template <typename T>
class TContenuSelecXiType : public TContenuSelecXi
{
    VW_CLASSE_INTERMEDIAIRE(TContenuSelecXiType)

protected:
    using inherited = TContenuSelecXi;

public:
    using TContenuSelecXi::TContenuSelecXi;

    // Without an ordering index: the given numbers whose record exists, duplicates kept, in a
    // stable sort by ComparerArticles, then by number.
    void GetNumerosTries(TArray<uint32_t>& ANumeros) override;
    void GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t AColonne) override;
    bool GetOptionsAffichageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                          TypeOptionsAffichageCellule& AOptions) override;
    TGraphic* GetImageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                    TypeOptionsAffichageImageCellule& AOptions) override;
    TypeInfoChar GetCaractereCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                           TypeOptionsAffichageImageCellule& AOptions) override;
    void DessinerCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne, int32_t ALigne,
                               const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                               const TRect& ARect) override;

    // ---- Added operations (slot order); the record is a copy of the number's

    // Negative when A comes first, positive when B does.
    virtual int32_t ComparerArticles(const T& A, const T& B);
    // GetTexteCelluleNumero calls this with ATexte already emptied, so an override may leave it
    // alone for a blank cell.
    virtual void GetTexteChampStd(QString& ATexte, uint32_t ANumero, const T& AContenu, int32_t AColonne) = 0;
    // Unlike the image, character and drawing hooks below, this one is also called when there is
    // no record, with AContenu all zero. An override must not take the content for a real record
    // without checking.
    virtual bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                                   int32_t AColonne, TypeOptionsAffichageCellule& AOptions);
    virtual TGraphic* GetImageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                             int32_t AColonne, TypeOptionsAffichageImageCellule& AOptions);
    virtual TypeInfoChar GetCaractereCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu,
                                                    int32_t AColonne, TypeOptionsAffichageImageCellule& AOptions);
    virtual void DessinerCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu, int32_t AColonne,
                                        int32_t ALigne, const TypeOptionsAffichageCellule& AOptions,
                                        TCanvas* ACanvas, const TRect& ARect);

protected:
    // The record of ANumero in ARecord; False, ARecord all zero, when it has none.
    bool LireArticle(uint32_t ANumero, T& ARecord) const
    {
        // Existence is tested first, so a number whose record was deleted since the last fill does
        // not reach the read.
        if (this->FXi->ArticleExiste(ANumero) && this->FXi->LireArticle(ANumero, &ARecord)) return true;
        // Clears whatever ARecord held before, because GetOptionsAffichageCelluleNumero passes the
        // record on even when this returns false.
        ARecord = T{};
        return false;
    }
};

// Joins two bases that ask for some of the same operations. The methods redeclared here, such as
// LigneEnNumero and GetTexteChampStd, give the content and the editor's interface one shared
// implementation. SaisirArticle and GetTexteChampStd remain for the screen to write.
template <typename T>
class TContenuSelecXiEditable : public TContenuSelecXiType<T>, public IEditableSelecXi<T>
{
    VW_CLASSE_INTERMEDIAIRE(TContenuSelecXiEditable)

protected:
    using inherited = TContenuSelecXiType<T>;

public:
    // The constructors of TContenuSelecXi.
    TContenuSelecXiEditable(TCustomXi* AXi, TIndexComparaison_* AIndex, const QList<uint32_t>& ANumeros,
                            const QList<uint32_t>& ANumerosChoisis)
        : inherited(AXi, AIndex, ANumeros, ANumerosChoisis)
    {
        // Each constructor is written out, where the parent simply inherits its own, because each
        // must create the editor: the methods below use FEditeur without a null test.
        CreerEditeur();
    }
    TContenuSelecXiEditable(TIndexComparaison_* AIndex, const QList<uint32_t>& ANumeros,
                            const QList<uint32_t>& ANumerosChoisis)
        : inherited(AIndex, ANumeros, ANumerosChoisis)
    {
        CreerEditeur();
    }
    TContenuSelecXiEditable(TIndexComparaison_* AIndex, const QList<uint32_t>& ANumerosChoisis)
        : inherited(AIndex, ANumerosChoisis)
    {
        CreerEditeur();
    }
    // The editor refers back to this object through its interface, so it is destroyed first, while
    // the content is still whole.
    ~TContenuSelecXiEditable() override { FEditeur.reset(); }

    // The content keeps ownership; the pointer is good for as long as the content lives.
    TEditeurSelecXi<T>* GetEditeur() const { return FEditeur.get(); }

    // ---- Overrides of the content model

    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne) override;
    bool EditerPlusieurs(TListeSelec* AListe, int32_t AEtat, int32_t& ALigne) override;
    bool Creer(TListeSelec* AListe, int32_t AEtatCreation) override;
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;

    // ---- Added operations (slot order), also what the editor asks

    void InitialiserNouvelArticle(T& AContenu) override;
    // ANumero 0: nothing is created.
    void CreerArticle(const T& AContenu, uint32_t& ANumero) override;
    bool EnregistrerArticle(const T& AContenu, uint32_t ANumero, int32_t ALigne) override;
    void ValiderSaisieCellule(uint32_t ANumero, const T& AContenu, int32_t AColonne) override;
    // True when the edit was accepted.
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       T& AContenu) override = 0;

    // ---- The rest of the editor's view
    TCustomXi* GetXi() override { return this->FXi; }
    bool LigneEnNumero(int32_t ALigne, uint32_t& ANumero) override
    {
        // The qualified name calls the base version directly. An unqualified call would come back
        // to this override and recurse without end.
        return TContenuSelecXi::LigneEnNumero(ALigne, ANumero);
    }
    void GetTexteChampStd(QString& ATexte, uint32_t ANumero, const T& AContenu, int32_t AColonne) override = 0;
    void DessinerCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const T& AContenu, int32_t AColonne,
                                int32_t ALigne, const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                const TRect& ARect) override
    {
        inherited::DessinerCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions, ACanvas, ARect);
    }

private:
    // The editor holds the content through its interface only.
    void CreerEditeur() { FEditeur = std::make_unique<TEditeurSelecXi<T>>(this, TMethodeSaisieCustom<T>()); }

    // Set by every constructor and released only by the destructor.
    std::unique_ptr<TEditeurSelecXi<T>> FEditeur;
};

// ---------------------------------------------------------------- TContenuSelecXiType<T>

template <typename T>
void TContenuSelecXiType<T>::GetNumerosTries(TArray<uint32_t>& ANumeros)
{
    // An index decides the order alone: ComparerArticles is not consulted in that case.
    if (this->FIndex) {
        inherited::GetNumerosTries(ANumeros);
        return;
    }
    // each record is read once, the numbers sorted with it: a comparison reads no record
    struct TDecore
    {
        // Points at the values held by the table, without copying them. It is used only during
        // this call, and ComparerArticles must not add or delete records while the sort runs.
        const T* Article;
        uint32_t Numero;
    };
    static_assert(std::is_trivially_copyable_v<TDecore>);
    std::vector<TDecore> decores;
    decores.reserve(size_t(this->FNumeros.Count()));
    // Vanished records are skipped but their numbers stay in FNumeros. With 5, 3, 3, 8 in FNumeros
    // and no record 8, three entries are sorted: 5, 3, 3.
    for (const uint32_t n : this->FNumeros.Vue())
        if (const TArticleXi_* a = this->FXi->GetArticle(n, LectureXi::NilSiAbsent))
            decores.push_back({static_cast<const T*>(a->Valeurs()), n});
    if (decores.size() > 1)
        TMergeSort<TDecore>::Sort(decores.data(), int32_t(decores.size()), [this](const TDecore& A, const TDecore& B) {
            // A repeated number is equal to itself without asking ComparerArticles, so its copies
            // end up side by side.
            if (A.Numero == B.Numero) return 0;
            if (const int32_t c = ComparerArticles(*A.Article, *B.Article)) return c;
            // Equal records fall back on their number, so the order does not depend on how
            // FNumeros was filled: 9, 4, 4 with equal contents gives 4, 4, 9. The numbers are
            // compared, not subtracted, because an unsigned difference wraps around.
            return A.Numero < B.Numero ? -1 : 1;
        });
    // The result is a new array, so Remplir can reverse and compact it without touching FNumeros.
    ANumeros = TArray<uint32_t>(int32_t(decores.size()));
    for (size_t i = 0; i < decores.size(); ++i) ANumeros[int32_t(i)] = decores[i].Numero;
}

template <typename T>
void TContenuSelecXiType<T>::GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t AColonne)
{
    T article{};
    // Emptied before the read, so a vanished record shows a blank cell and not the caller's
    // previous text.
    ATexte.clear();
    if (LireArticle(ANumero, article)) GetTexteChampStd(ATexte, ANumero, article, AColonne);
}

template <typename T>
bool TContenuSelecXiType<T>::GetOptionsAffichageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                                              TypeOptionsAffichageCellule& AOptions)
{
    // text lines come with number 0, vanished records too: both get an all-zero record
    T article{};
    // The result is deliberately unused, as the hook must run in every case. ANumero goes on
    // unchanged: a text line arrives with 0, a vanished record with its own number.
    LireArticle(ANumero, article);
    return GetOptionsAffichageCelluleArticle(AListe, ANumero, article, AColonne, AOptions);
}

template <typename T>
TGraphic* TContenuSelecXiType<T>::GetImageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                                        TypeOptionsAffichageImageCellule& AOptions)
{
    T article{};
    // No record, no image: the typed hook is spared the all-zero record. The character and drawing
    // versions follow the same rule.
    return LireArticle(ANumero, article) ? GetImageCelluleArticle(AListe, ANumero, article, AColonne, AOptions)
                                         : nullptr;
}

template <typename T>
TypeInfoChar TContenuSelecXiType<T>::GetCaractereCelluleNumero(TListeSelec* AListe, uint32_t ANumero,
                                                               int32_t AColonne,
                                                               TypeOptionsAffichageImageCellule& AOptions)
{
    T article{};
    return LireArticle(ANumero, article) ? GetCaractereCelluleArticle(AListe, ANumero, article, AColonne, AOptions)
                                         : TypeInfoChar();
}

template <typename T>
void TContenuSelecXiType<T>::DessinerCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                                   int32_t ALigne, const TypeOptionsAffichageCellule& AOptions,
                                                   TCanvas* ACanvas, const TRect& ARect)
{
    // The parent's drawing comes first, so what the typed hook paints lies over it. It runs even
    // if the record has vanished.
    inherited::DessinerCelluleNumero(AListe, ANumero, AColonne, ALigne, AOptions, ACanvas, ARect);
    T article{};
    if (LireArticle(ANumero, article))
        DessinerCelluleArticle(AListe, ANumero, article, AColonne, ALigne, AOptions, ACanvas, ARect);
}

template <typename T>
int32_t TContenuSelecXiType<T>::ComparerArticles(const T&, const T&)
{
    // Finding all records equal leaves GetNumerosTries to order by number alone. An override must
    // be consistent: swapping A and B has to change the sign of the result.
    return 0;
}

template <typename T>
bool TContenuSelecXiType<T>::GetOptionsAffichageCelluleArticle(TListeSelec*, uint32_t, const T&, int32_t,
                                                               TypeOptionsAffichageCellule&)
{
    return true;
}

template <typename T>
TGraphic* TContenuSelecXiType<T>::GetImageCelluleArticle(TListeSelec*, uint32_t, const T&, int32_t,
                                                         TypeOptionsAffichageImageCellule&)
{
    return nullptr;
}

template <typename T>
TypeInfoChar TContenuSelecXiType<T>::GetCaractereCelluleArticle(TListeSelec*, uint32_t, const T&, int32_t,
                                                                TypeOptionsAffichageImageCellule&)
{
    return {};
}

// Draws nothing by default. The editable class overrides it merely to forward here, so a screen
// overriding it there serves both the list and the editor.
template <typename T>
void TContenuSelecXiType<T>::DessinerCelluleArticle(TListeSelec*, uint32_t, const T&, int32_t, int32_t,
                                                    const TypeOptionsAffichageCellule&, TCanvas*, const TRect&)
{
}

// ---------------------------------------------------------------- TContenuSelecXiEditable<T>

template <typename T>
bool TContenuSelecXiEditable<T>::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                                        int32_t& ALigne)
{
    // The draft starts all zero, serves as the editor's working record for this one call and is
    // lost on return. ALigne goes by reference, so the editor may change the line the caller sees.
    T brouillon{};
    return FEditeur->OnEdit(AListe, AMode, AColonne, ALigne, brouillon) != 0;
}

template <typename T>
bool TContenuSelecXiEditable<T>::EditerPlusieurs(TListeSelec* AListe, int32_t AEtat, int32_t& ALigne)
{
    // The state arrives as a plain integer and is cast to the editor's enumeration without a range
    // check, so the caller must pass one of its values.
    return FEditeur->OnMultiEdit(AListe, TypeEtatValidation(AEtat), ALigne) != 0;
}

template <typename T>
bool TContenuSelecXiEditable<T>::Creer(TListeSelec* AListe, int32_t AEtatCreation)
{
    // 1, 2: the editor answers a number only when the entry was validated and a record created
    const uint32_t n = FEditeur->OnNouveau(AListe, TypeEtatValidation(AEtatCreation));
    // Leaves before anything is modified: after a refused or abandoned entry, neither the numbers
    // nor the choice has changed.
    if (n == 0) return false;
    // 3: listed even by a content built on given numbers
    this->FNumeros.Append(n);
    if (AListe && AListe->EstListeAvecCoche()) {
        // 4: checked beside the other checks
        AListe->Actualiser(true);
        // Read after Actualiser, because the refill is what gives the new record its line. This is
        // a reference to the live array, not a copy.
        const TArray<uint32_t>& lignes = this->FNumerosLignes;
        for (int32_t k = 0; k < lignes.Length(); ++k)
            if (lignes[k] == n) {
                AListe->ActualiserAvecChoix({this->NbLignesTexte() + k}, {});
                break;
            }
    } else {
        // 5: the only chosen line
        this->DefinirChoix(AListe, {n}, {});
    }
    return true;
}

template <typename T>
QString TContenuSelecXiEditable<T>::GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne)
{
    // the line being edited or created shows the record under edit
    QString texte;
    // The editor is asked first because its record can hold values the table does not have yet;
    // reading by number would show the old text, or none for a line being created.
    if (FEditeur->GetTexteStd(AListe, AColonne, ALigne, texte)) return texte;
    return inherited::GetTexteCellule(AListe, AColonne, ALigne);
}

template <typename T>
bool TContenuSelecXiEditable<T>::EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne)
{
    // The editor alone decides, so the answer can change for the same cell as an edit begins or
    // ends.
    return !FEditeur->EstEditable(AListe, AColonne, ALigne);
}

// Leaves the new record as received. An override fills in the starting values before the user's
// entry.
template <typename T>
void TContenuSelecXiEditable<T>::InitialiserNouvelArticle(T&)
{
}

template <typename T>
void TContenuSelecXiEditable<T>::CreerArticle(const T&, uint32_t& ANumero)
{
    // Number 0 means no record, and Creer then returns false. A screen that allows creation must
    // override this and return the number of the record it added.
    ANumero = 0;
}

template <typename T>
bool TContenuSelecXiEditable<T>::EnregistrerArticle(const T&, uint32_t, int32_t)
{
    // Accepts the edit but writes nothing itself: storing the record is up to an override, which
    // can return false to refuse it.
    return true;
}

// Accepts any cell entry without a check. There is no result to return, and AContenu is constant,
// so an override cannot correct the record through it.
template <typename T>
void TContenuSelecXiEditable<T>::ValiderSaisieCellule(uint32_t, const T&, int32_t)
{
}
