#pragma once
// The display table of a selection list over rows of type T: it owns the selection adapter (the
// record table whose articles are the list's rows), binds the display roles to named fields of
// T, orders the rows on up to two columns in the directions the list reports, decides
// visibility along the parent chain, expansion and group rows, completes row contents column by
// column, and maps the list's rows to article numbers and back. Screens derive their tables from
// an instance and override the typed operations. GUI thread only.
#include "CommunProduits/Affichage/tablesaff/TableAffBase.h"
#include "CommunProduits/Affichage/tablesaff/TypesListeSelec.h"
#include "core/containers/TypeEnsemble.h"
#include "database/Xi.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The record table of the rows, seen by the list through its base.
template <typename T>
class TXiTableAffListeSelec : public DetailXi::TXiType<T, TXiTableAffListeSelec_>
{
    VW_CLASSE_INTERMEDIAIRE(TXiTableAffListeSelec)
    using Base = DetailXi::TXiType<T, TXiTableAffListeSelec_>;

public:
    using Base::GetArticle;
    using TCustomXi::LireArticle;

    // The values of a new article.
    virtual T GetValeursParDefaut()
    {
        T v{};
        // a record with managed parts is emptied by assigning it T(), which it already is
        if constexpr (std::is_trivially_copyable_v<T>) ViderValeurs(v);
        return v;
    }
    void DoValeursParDefaut(void* AValeurs) override
    {
        T v{};
        v = GetValeursParDefaut();
        this->CopierValeurs(&v, AValeurs);
    }
    void ViderValeurs(T& AValeurs) const { this->FinaliserValeurs(&AValeurs); }

    // False and the table's empty template when there is no such article.
    bool LireArticle(uint32_t ANumero, T& AValeurs) const
    {
        ViderValeurs(AValeurs);
        return TCustomXi::LireArticle(ANumero, &AValeurs);
    }
    // Raises EExceptionArticleInexistant when there is no such article.
    T GetContenu(uint32_t ANumero) const
    {
        return this->GetArticleObjet(ANumero, LectureXi::ExceptionSiAbsent)->Valeurs();
    }
    // 0 when a hook refuses.
    uint32_t CreerArticle(const T& AValeurs) { return this->Creer(AValeurs); }
    // False when there is no such article or a hook refuses.
    bool ModifierArticle(uint32_t ANumero, const T& AValeurs) { return this->Modifier(ANumero, AValeurs); }
    bool TryGetArticleXi(uint32_t ANumero, TArticle<T>*& AArticle) const { return this->TryGetArticleObjet(ANumero, AArticle); }
};

template <typename T>
class TTableAff : public TTableAff_
{
    VW_CLASSE_INTERMEDIAIRE(TTableAff)

public:
    // True when the row can be selected.
    using TypeFiltre = std::function<bool(const T& AContenu)>;

    // Each role but the sort value may be left empty or name nothing: it is then absent. The
    // sort value must name a Cardinal field.
    TTableAff(const QString& AChampValeurTri, const QString& AChampVisibilite, const QString& AChampParente,
              const QString& AChampDeployable, const QString& AChampDeploiement, const QStringList& AChampsRef,
              TypeFiltre AProcEstSelectionnable = {})
        : FXiAff(NewObject<TXiTableAffListeSelec<T>>())
    {
        FXiAff->AffecterTableAff(this);
        FIndexRef = FXiAff->CreerIndex(false, AChampsRef);
        InitialiserChamps(AChampDeploiement, AChampsRef, AChampParente, AChampVisibilite, FXiAff.get());
        const TInfosChamps* infos = FXiAff->GetInfosChamps();
        VerifierChampValeurTri(infos, AChampValeurTri);
        TracerLiaison(infos, QStringLiteral("visibilité"), AChampVisibilite, TypeInfo<bool>());
        TracerLiaison(infos, QStringLiteral("parent"), AChampParente, TypeInfo<uint32_t>());
        TracerLiaison(infos, QStringLiteral("déployable"), AChampDeployable, TypeInfo<bool>());
        TracerLiaison(infos, QStringLiteral("déploiement"), AChampDeploiement, TypeInfo<bool>());
        FXiAff->DefinirChamps(AChampParente, AChampDeployable, AChampDeploiement, AChampValeurTri, AChampVisibilite);
        FIndexTri = FXiAff->GetIndexTri();
        FIndexTriSansVisibilite = FXiAff->CreerIndex(false, {AChampValeurTri});
        FProcEstSelectionnable = std::move(AProcEstSelectionnable);
        FNumerosSouhaitesVisibles.Clear();
        FEnEdition = false;
        FXiAff->SetTableVidee(false);
        FXiAff->ViderValeurs(FContenuLigneEnCreation);
        FCompletions = std::make_unique<TCompletionsDifferees>(FXiAff.get());
    }
    ~TTableAff() override
    {
        FCompletions.reset();
        FXiAff.reset();
    }

    TXiTableAffListeSelec<T>* Xi() const { return FXiAff.get(); }
    TIndexXi* IndexTri() const { return FIndexTri; }
    TIndexComparaison<T>* IndexTriSansVisibilite() const { return FIndexTriSansVisibilite; }
    TIndexComparaison<T>* IndexRef() const { return FIndexRef; }
    TypeEnsemble<uint32_t>& NumerosSouhaitesVisibles() { return FNumerosSouhaitesVisibles; }
    T& ContenuLigneEnCreation() { return FContenuLigneEnCreation; }
    bool EnEdition() const { return FEnEdition; }
    void SetEnEdition(bool AValeur) { FEnEdition = AValeur; }
    const TypeFiltre& ProcEstSelectionnable() const { return FProcEstSelectionnable; }

    // ---- untyped decisions, routed to the typed ones

    bool CalculerVisibilite(uint32_t ANumero) override
    {
        if (!FXiAff->GetIndexVisibles()) return true;
        return FXiAff->CalculerVisibiliteBase(ANumero);
    }
    int32_t ComparerContenus(const void* AContenu1, const void* AContenu2) override
    {
        return ComparerPourTri(*static_cast<const T*>(AContenu1), *static_cast<const T*>(AContenu2));
    }
    // ComparerPourTri's order from the keys of CleTri, made once per row for this sort; the
    // columns without keys compared by ComparerArticles.
    TComparaisonNumeros PreparerTri(std::span<const uint32_t> ANumeros) override;
    bool CalculerVisibiliteContenu(const void* AContenu) override
    {
        return CalculerVisibiliteArticle(*static_cast<const T*>(AContenu));
    }
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override;
    bool EstDeployableContenu(uint32_t ANumero, const void* AContenu) override
    {
        return EstDeployable(ANumero, *static_cast<const T*>(AContenu));
    }
    void SurDeploiementContenu(uint32_t ANumero, const void* AContenu, bool ADeploye) override
    {
        SurDeploiementArticle(ANumero, *static_cast<const T*>(AContenu), ADeploye);
    }

    // ---- typed operations for derived tables

    virtual void RemplirContenuRef(T& AContenu, uint32_t ANumeroArticleRef) { AffecterNumeroRef(&AContenu, ANumeroArticleRef); }
    virtual uint32_t GetNumeroArticleRef(const T& AContenu) { return GetNumeroRefContenu(&AContenu); }
    virtual bool CalculerVisibiliteArticle(const T&) { return true; }
    virtual int32_t ComparerPourTri(const T& AContenu1, const T& AContenu2);
    // One column (ACol = -1: the final tie-break); negative, 0 or positive.
    virtual int32_t ComparerArticles(const T&, const T&, int32_t) { return 0; }
    // The key of article ANumero, whose row is AContenu, in one column (ACol -1: the final
    // tie-break), written in ACle: two rows' keys compared byte by byte give ComparerArticles's
    // sign for them, and equal keys its 0. False: no key now, the column is compared by
    // ComparerArticles in this sort. A table may find by the article what it prepared for the
    // sort in PreparerTri. A table that overrides ComparerPourTri gives no keys.
    virtual bool CleTri(uint32_t, const T&, int32_t, QByteArray&) { return false; }
    virtual QString GetTexteChampStd(uint32_t, const T&, int32_t) { return {}; }
    // Computes into AContenu what column ACol needs; True when it changed AContenu.
    virtual bool Completer(T&, int32_t) { return false; }
    // True when Completer would change nothing in AContenu for ACol: a column's completion then
    // does not copy the row to ask it.
    virtual bool EstComplete(const T&, int32_t) { return false; }
    // Whether ComparerArticles reads in column ACol what Completer computes: the rows are then
    // completed for it before a sort on it.
    virtual bool TriLitCompletion(int32_t) { return true; }
    // True when Completer writes into AContenu for ACol only fields that no index, hook or
    // sort field of the table reads: a completion is then written into the article itself
    // instead of a copy stored through Modifier.
    virtual bool CompletionEnPlace(const T&, int32_t) { return false; }
    // True when ComparerArticles reads nothing but the rows, the sort columns, their directions
    // and what ASignature sums up (a table's own settings), so that an unchanged table with the
    // same signature keeps its order unchecked; False (the default): every MajTri checks it.
    virtual bool SignatureTri(uint64_t&) { return false; }
    // The same for the visibility: True when CalculerVisibiliteArticle (and the table's own
    // CalculerVisibilite) read nothing but the rows, the tree display and what ASignature sums
    // up, so that an unchanged table keeps its visibility unchecked; False (the default): every
    // MajVisibilite computes it.
    virtual bool SignatureVisibilite(uint64_t&) { return false; }
    virtual void FormatCumulStd(uint32_t ANumeroArticle, const T& AContenu, TypeOptionsAffichageCumul& AOptions)
    {
        if (EstDeployable(ANumeroArticle, AContenu)) AOptions.InitCumulLigne(ContenuEstDeploye(&AContenu), false, 1, 2);
    }
    virtual bool EstDeployable(uint32_t ANumero, const T& AContenu) { return FXiAff->EstDeployableBase(ANumero, &AContenu); }
    virtual void SurDeploiementArticle(uint32_t, const T&, bool) {}

    // ---- rows and article numbers (a row is 0-based; 0 is no article)

    uint32_t LigneEnNumero(int32_t ARow) const
    {
        if (!FIndexTri || ARow < 0 || ARow >= FIndexTri->Nombre()) return 0;
        return FIndexTri->NumeroAPosition(ARow + 1);
    }
    // -1 when the article is not shown.
    int32_t NumeroEnLigne(uint32_t ANumero) const
    {
        if (!FIndexTri || !FXiAff->ArticleExiste(ANumero)) return -1;
        const int32_t p = FIndexTri->PositionDeNumero(ANumero);
        return p > 0 ? p - 1 : -1;
    }
    TypeEnsemble<uint32_t> LignesEnNumeros(const QList<int32_t>& ARows) const
    {
        TypeEnsemble<uint32_t> r;
        for (int32_t l : ARows) r.Add(LigneEnNumero(l));
        return r;
    }
    QList<int32_t> NumerosEnLignes(const QList<uint32_t>& ANumeros) const
    {
        QList<int32_t> r;
        for (uint32_t n : ANumeros)
            if (const int32_t l = NumeroEnLigne(n); l >= 0) r.append(l);
        return r;
    }

    // ---- references

    uint32_t NumeroEnNumeroVrai(uint32_t ANumero)
    {
        T c{};
        return FXiAff->LireArticle(ANumero, c) ? GetNumeroArticleRef(c) : 0;
    }
    QList<uint32_t> NumerosEnNumerosVrai(const QList<uint32_t>& ANumeros)
    {
        TypeEnsemble<uint32_t> r;
        for (uint32_t n : ANumeros) r.Add(NumeroEnNumeroVrai(n));
        return ListeDe(r);
    }
    QList<uint32_t> NumerosDeMemeRef(const QList<uint32_t>& ANumeros)
    {
        TypeEnsemble<uint32_t> r;
        for (uint32_t n : ANumeros) {
            if (!FXiAff->ArticleExiste(n)) continue;
            const TArray<uint32_t> memes = FIndexRef->GetNumeros(*static_cast<const T*>(FXiAff->ValeursDe(n)), 0);
            r.Add(memes.Vue());
        }
        return ListeDe(r);
    }

    // ---- sort and visibility

    // Columns of -1 are skipped; every article is completed for each column kept whose order reads
    // the completion.
    void SetColonnesTri(const QList<int32_t>& AColonnes, bool AAvecMAJTri)
    {
        FColonnesTri.clear();
        for (int32_t c : AColonnes) {
            if (c == -1) continue;
            if (TriLitCompletion(c)) CompleterColonne(c);
            FColonnesTri.append(c);
        }
        if (AAvecMAJTri) MajTri();
    }
    QList<int32_t> GetColonnesTri() const { return FColonnesTri; }
    const QList<int32_t>& ColonnesTri() const { return FColonnesTri; }
    void MajVisibilitesEtTri()
    {
        MajVisibilite();
        MajTri();
    }
    // Sorts again only when the stored ranks no longer follow the comparison. A table whose order
    // SignatureTri sums up is not even checked while neither its rows, the sort columns, their
    // directions nor that signature changed since the last check.
    void MajTri()
    {
        if (FEnEdition) return;
        IChampTri* c = FXiAff->GetIndexAffichage();
        if (!c) return;
        TEtatTri etat;
        etat.Colonnes = FColonnesTri;
        etat.Sens1 = FXiAff->LireIndicateurListe(1);
        etat.Sens2 = FXiAff->LireIndicateurListe(2);
        const bool resume = SignatureTri(etat.Signature);
        IChampTri* precedent = std::exchange(FDernierChampTri, nullptr);
        if (resume && precedent == c && etat == FDernierEtatTri) c->RecalculerSiModifie();
        else c->Recalculer();
        if (resume) FDernierChampTri = c;
        FDernierEtatTri = std::move(etat);
    }
    // Computes the visibility again; a table whose visibility SignatureVisibilite sums up is not
    // even walked while neither its rows, the tree display nor that signature changed since.
    void MajVisibilite()
    {
        if (FEnEdition) return;
        IMajChampBool* v = FXiAff->GetIndexVisibles();
        if (!v) return;
        uint64_t signature = 0;
        const bool resume = SignatureVisibilite(signature);
        signature = signature * 2 + (FXiAff->GetAffichageArbre() ? 1 : 0);
        IMajChampBool* precedent = std::exchange(FDernierChampVisibilite, nullptr);
        if (resume && precedent == v && signature == FDerniereSignatureVisibilite) v->MettreAJourSiModifie();
        else v->MettreAJour();
        if (resume) FDernierChampVisibilite = v;
        FDerniereSignatureVisibilite = signature;
    }

    // ---- expansion and parents

    bool EstDeploye(uint32_t ANumero) const
    {
        return FChampDeploiement && FXiAff->ArticleExiste(ANumero) && ContenuEstDeploye(FXiAff->ValeursDe(ANumero));
    }
    uint32_t GetNumeroParentContenu(const T& AContenu) const { return TTableAff_::GetNumeroParentContenu(&AContenu); }
    TIndexComparaison_* GetIndexParente() const { return FXiAff->GetIndexParPere(); }

    // ---- row contents

    T GetContenuDeLigne(int32_t ARow, const QList<int32_t>& AListeColonnesACompleter)
    {
        if (FIndexTri && FIndexTri->Nombre() == 0) MajVisibilitesEtTri();
        const uint32_t n = LigneEnNumero(ARow);
        if (n == 0) return Vide();
        DoCompleter(n, AListeColonnesACompleter);
        return FXiAff->GetContenu(n);
    }
    bool TryGetContenuDeLigne(int32_t ARow, const QList<int32_t>& AListeColonnesACompleter, T& AContenuLigne)
    {
        FXiAff->ViderValeurs(AContenuLigne);
        if (FIndexTri && FIndexTri->Nombre() == 0) MajVisibilitesEtTri();
        const uint32_t n = LigneEnNumero(ARow);
        if (n == 0) return false;
        DoCompleter(n, AListeColonnesACompleter);
        return FXiAff->LireArticle(n, AContenuLigne);
    }
    // A completed content is written back only when some column changed it; the list hears of
    // it from the event loop.
    T DoCompleter(uint32_t ANumero, const QList<int32_t>& AListeColonnesACompleter)
    {
        if (AListeColonnesACompleter.isEmpty() || !FXiAff->ArticleExiste(ANumero)) return Vide();
        T c = *static_cast<const T*>(FXiAff->ValeursDe(ANumero));
        bool change = false;
        for (int32_t col : AListeColonnesACompleter)
            if (Completer(c, col)) change = true;
        if (change) FCompletions->Ecrire(ANumero, [&] { return FXiAff->ModifierArticle(ANumero, c); });
        return c;
    }
    bool CompleterPourTri(int32_t AColTri1, int32_t AColTri2, T& AContenu)
    {
        bool r = false;
        if (AColTri1 != -1 && Completer(AContenu, AColTri1)) r = true;
        if (AColTri2 != -1 && Completer(AContenu, AColTri2)) r = true;
        return r;
    }
    // Completes article ANumero for the columns (-1 skipped) where CompletionEnPlace allows it,
    // in the article itself; False when a column needs a copy stored through Modifier.
    bool CompleterArticleEnPlace(uint32_t ANumero, std::initializer_list<int32_t> AColonnes)
    {
        T* v = static_cast<T*>(TCustomXi::ValeursArticle(FXiAff.get(), ANumero));
        if (!v) return true;
        for (int32_t col : AColonnes)
            if (col != -1 && !CompletionEnPlace(*v, col) && !EstComplete(*v, col)) return false;
        bool change = false;
        for (int32_t col : AColonnes)
            if (col != -1 && CompletionEnPlace(*v, col) && Completer(*v, col)) change = true;
        if (change) {
            // no hook saw the change: the list is told from the event loop, and the next MajTri
            // sorts again rather than trust its last check
            FCompletions->Ecrire(ANumero, [] { return true; });
            FDernierChampTri = nullptr;
        }
        return true;
    }
    void CompleterColonne(int32_t ACol)
    {
        for (uint32_t n : FXiAff->GetNumerosArticles()) {
            if (!FXiAff->ArticleExiste(n)) continue;
            if (CompleterArticleEnPlace(n, {ACol})) continue;
            T c = *static_cast<const T*>(FXiAff->ValeursDe(n));
            if (Completer(c, ACol)) FCompletions->Ecrire(n, [&] { return FXiAff->ModifierArticle(n, c); });
        }
    }
    // Numbers whose completion write still waits for the event loop to be told to the list.
    const QList<uint32_t>& CompletionsEnAttente() const { return FCompletions->EnAttente(); }

    // ---- other

    TypeEnsemble<uint32_t> ArticlesNonSelectionnables()
    {
        TypeEnsemble<uint32_t> r;
        if (!FProcEstSelectionnable) return r;
        for (uint32_t n : FXiAff->GetNumerosArticles())
            if (!FProcEstSelectionnable(*static_cast<const T*>(FXiAff->ValeursDe(n)))) r.Add(n);
        return r;
    }
    IInterfaceurListe* GetInterfaceurListe() const { return FXiAff ? FXiAff->Interfaceur() : nullptr; }

protected:
    T Vide() const
    {
        T v{};
        FXiAff->ViderValeurs(v);
        return v;
    }
    static QList<uint32_t> ListeDe(const TypeEnsemble<uint32_t>& AEnsemble)
    {
        QList<uint32_t> r;
        r.reserve(AEnsemble.Count());
        for (int32_t i = 0; i < AEnsemble.Count(); ++i) r.append(AEnsemble[i]);
        return r;
    }

private:
    std::unique_ptr<TXiTableAffListeSelec<T>, FreeObjectDeleter> FXiAff;
    TIndexXi*                                                     FIndexTri = nullptr;   // the adapter owns the indexes
    TIndexComparaison<T>*                                         FIndexTriSansVisibilite = nullptr;
    TIndexComparaison<T>*                                         FIndexRef = nullptr;
    TypeFiltre                                                    FProcEstSelectionnable;
    QList<int32_t>                                                FColonnesTri;
    TypeEnsemble<uint32_t>                                        FNumerosSouhaitesVisibles;
    T                                                             FContenuLigneEnCreation{};
    bool                                                          FEnEdition = false;
    std::unique_ptr<TCompletionsDifferees>                        FCompletions;
    // What the last MajTri checked the order for, when SignatureTri gave a signature.
    struct TEtatTri
    {
        QList<int32_t> Colonnes;
        int8_t Sens1 = 0;
        int8_t Sens2 = 0;
        uint64_t Signature = 0;
        bool operator==(const TEtatTri&) const = default;
    };
    TEtatTri                                                      FDernierEtatTri;
    IChampTri*                                                    FDernierChampTri = nullptr;
    // What the last MajVisibilite computed for, when SignatureVisibilite gave a signature.
    IMajChampBool*                                                FDernierChampVisibilite = nullptr;
    uint64_t                                                      FDerniereSignatureVisibilite = 0;
};

template <typename T>
int32_t TTableAff<T>::ComparerPourTri(const T& AContenu1, const T& AContenu2)
{
    int32_t r = 0;
    for (qsizetype i = 0; i < FColonnesTri.size() && r == 0; ++i) {
        const int32_t sens = FXiAff->LireIndicateurListe(int32_t(i) + 1);
        r = sens == 0 ? 0 : sens * ComparerArticles(AContenu1, AContenu2, FColonnesTri[i]);
    }
    if (r == 0) r = ComparerArticles(AContenu1, AContenu2, -1);
    return r;
}

template <typename T>
TComparaisonNumeros TTableAff<T>::PreparerTri(std::span<const uint32_t> ANumeros)
{
    // A row's key at one level: its first 8 bytes as a big-endian number (zeros past its end),
    // so that two different heads give the keys' order without reading them, then its place in
    // the level's bytes and its length. One cache line serves a comparison's level.
    struct TCle
    {
        uint64_t Tete = 0;
        uint32_t Debut = 0;
        uint32_t Longueur = 0;
    };
    struct TNiveau
    {
        int32_t Colonne = -1;
        int32_t Sens = 1;
        bool ParCles = true;
        std::vector<TCle> Cles;   // by slot
        std::string Octets;
        uint32_t Commun = 0;      // bytes every key of the level begins with: the heads follow them
    };
    auto niveaux = std::make_shared<std::vector<TNiveau>>();
    for (qsizetype i = 0; i < FColonnesTri.size(); ++i) {
        TNiveau& v = niveaux->emplace_back();
        v.Colonne = FColonnesTri[i];
        v.Sens = FXiAff->LireIndicateurListe(int32_t(i) + 1);
    }
    niveaux->emplace_back();
    const uint32_t base = FXiAff->TCustomXi::Base();
    const size_t places = size_t(FXiAff->LimiteNumeros());
    // a column without direction compares equal: no key needed
    for (TNiveau& v : *niveaux) v.ParCles = v.Sens != 0;
    // row by row: a row's columns often share a text, which CleTri may then turn into a key once
    QByteArray cle;
    for (const uint32_t n : ANumeros) {
        if (!FXiAff->ArticleExiste(n)) continue;
        const T& contenu = *static_cast<const T*>(FXiAff->ValeursDe(n));
        const size_t place = size_t(n - base - 1);
        for (TNiveau& v : *niveaux) {
            if (!v.ParCles) continue;
            if (!CleTri(n, contenu, v.Colonne, cle)) {
                v.ParCles = false;
                v.Cles = {};
                v.Octets = {};
                continue;
            }
            if (v.Cles.empty()) {
                // room made at the first key: a table without keys allocates nothing
                v.Cles.assign(places, TCle{});
                v.Octets.reserve(ANumeros.size() * 24);
            }
            TCle& c = v.Cles[place];
            c.Debut = uint32_t(v.Octets.size());
            c.Longueur = uint32_t(cle.size());
            v.Octets.append(cle.constData(), size_t(cle.size()));
        }
    }
    for (TNiveau& v : *niveaux)
        if (v.Cles.empty()) v.ParCles = false;
    if (std::none_of(niveaux->begin(), niveaux->end(), [](const TNiveau& v) { return v.ParCles; })) return {};
    // the bytes all keys of a level share (a kind's mark, a number's high bytes) tell no row
    // from another: the heads are taken after them, once the level's keys are all made
    for (TNiveau& v : *niveaux) {
        if (!v.ParCles) continue;
        const TCle* premiere = nullptr;
        uint32_t commun = 0;
        for (const uint32_t n : ANumeros) {
            if (!FXiAff->ArticleExiste(n)) continue;
            const TCle& c = v.Cles[size_t(n - base - 1)];
            if (!premiere) {
                premiere = &c;
                commun = c.Longueur;
                continue;
            }
            uint32_t i = 0;
            const uint32_t m = std::min(commun, c.Longueur);
            while (i < m && v.Octets[c.Debut + i] == v.Octets[premiere->Debut + i]) ++i;
            commun = i;
            if (commun == 0) break;
        }
        v.Commun = commun;
        for (const uint32_t n : ANumeros) {
            if (!FXiAff->ArticleExiste(n)) continue;
            TCle& c = v.Cles[size_t(n - base - 1)];
            c.Tete = 0;
            for (uint32_t i = commun; i < commun + 8; ++i) c.Tete = (c.Tete << 8) | (i < c.Longueur ? uint8_t(v.Octets[c.Debut + i]) : 0u);
        }
    }
    TComparaisonNumeros r = [this, niveaux, base](uint32_t A, uint32_t B) -> int32_t {
        const size_t a = size_t(A - base - 1), b = size_t(B - base - 1);
        for (const TNiveau& v : *niveaux) {
            if (v.Sens == 0) continue;
            int32_t c = 0;
            if (v.ParCles) {
                const TCle& ca = v.Cles[a];
                const TCle& cb = v.Cles[b];
                if (ca.Tete != cb.Tete) return ca.Tete < cb.Tete ? -v.Sens : v.Sens;
                // equal heads: the shared bytes and the heads' bytes of both are the same
                const uint32_t lu = std::min(ca.Longueur, cb.Longueur), vu = std::min(lu, v.Commun + 8u);
                const int r = std::memcmp(v.Octets.data() + ca.Debut + vu, v.Octets.data() + cb.Debut + vu, lu - vu);
                c = r != 0 ? r : (ca.Longueur < cb.Longueur ? -1 : (ca.Longueur > cb.Longueur ? 1 : 0));
            } else {
                c = ComparerArticles(*static_cast<const T*>(FXiAff->ValeursDe(A)), *static_cast<const T*>(FXiAff->ValeursDe(B)),
                                     v.Colonne);
            }
            if (c != 0) return c < 0 ? -v.Sens : v.Sens;
        }
        return 0;
    };
    // the first level that orders decides wherever two heads differ: its heads, reversed
    // for a descending column, are the sort's
    const auto premier = std::find_if(niveaux->begin(), niveaux->end(), [](const TNiveau& v) { return v.Sens != 0; });
    if (premier != niveaux->end() && premier->ParCles) {
        const TNiveau* v = &*premier;
        r.Tete = [niveaux, v, base](uint32_t ANumero) {
            const uint64_t t = v->Cles[size_t(ANumero - base - 1)].Tete;
            return v->Sens > 0 ? t : ~t;
        };
    }
    return r;
}

template <typename T>
bool TTableAff<T>::GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos)
{
    AInfos = TypeInfoCumul();
    if (!FXiAff->ArticleExiste(ANumero)) return false;
    const T contenu = FXiAff->GetContenu(ANumero);
    TypeOptionsAffichageCumul o;
    o.Initialiser();
    FormatCumulStd(ANumero, contenu, o);
    if (!o.FEstUnCumul) return false;
    const bool avecFils = !GetListeFils(ANumero, true).isEmpty();
    AInfos = o.FNiveauMax == 1
                 ? TypeInfoCumul::CreateLigneSeule(o.FEstDeploye && avecFils, TypeDessinCumul::dcLigne)
                 : TypeInfoCumul::CreateLevel(o.FEstDeploye && avecFils, o.FNiveau, o.FNiveauMax, TypeDessinCumul::dcLigne);
    AInfos.DessinCumul = o.FGenreCumul;
    AInfos.AvecCouleurs = o.FAvecCouleurs;
    AInfos.OptionsCumul = TypeOptionsCumul();
    AInfos.CustomColIndex = o.FCustomColIndex;
    AInfos.CustomIndentNegatif = o.FCustomIndentNegatif;
    AInfos.BoutonsCumul = o.FBoutonsCumul;
    if (EstDeployable(ANumero, contenu) && avecFils) AInfos.OptionsCumul.Inclure(TypeOptionCumul::ocDeployable);
    if ((FProcEstSelectionnable && FProcEstSelectionnable(contenu)) || o.FEstSelectionnable)
        AInfos.OptionsCumul.Inclure(TypeOptionCumul::ocSelectionnable);
    return true;
}
