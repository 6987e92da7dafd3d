/*
 * Builds and keeps a display table whose lines form a tree. The Ajouter methods all end in
 * CreerLigne, which takes the parent either from the caller or from the last line created one
 * indentation higher, so the order of calls shapes the tree. A line's Cliquabilite flags drive
 * most of the rest: visibility, the expand-all pair, and the cumul and check options handed to the
 * display. Sorting exists in two forms, a comparison and a byte key, which must give the same
 * order. Lookups by reference rest on four fields that together identify a line.
 */
#include "CommunProduits/Affichage/selecaff/TableAffBalaise.h"

#include "core/text/Comparaisons.h"

#include <limits>
#include <vector>

namespace {

bool Avec(const TypeContenuLigne& ALigne, TypeCliquabilite AFlag) { return ALigne.Cliquabilite.Contient(AFlag); }

// Shared by EstToutDeploye and ToutDeployer so that both judge the same lines: a category flagged
// cSansEffetSurToutDeployer is neither changed by the one nor counted as collapsed by the other.
bool EstCategorieDeToutDeployer(const TypeContenuLigne& ALigne)
{
    return Avec(ALigne, TypeCliquabilite::cCategorie) && !Avec(ALigne, TypeCliquabilite::cSansEffetSurToutDeployer);
}

}   // namespace

// The four fields compared here are also the reference fields given to the inherited constructor;
// a field added to the reference has to be added in both places, and in TypeInfoSelectionBalaise.
bool TypeContenuLigne::MemeRefQue(const TypeContenuLigne& AAutre) const
{
    return GenreLigne == AAutre.GenreLigne && NumeroRef == AAutre.NumeroRef && ComplementRef == AAutre.ComplementRef &&
           ChaineComplementRef == AAutre.ChaineComplementRef;
}

TypeInfoSelectionBalaise TypeInfoSelectionBalaise::DeLigne(const TypeContenuLigne& ALigne)
{
    // Filled by position: the number comes before the kind here, unlike in MemeRefQue, so
    // reordering the struct's fields would mix the values up.
    return {ALigne.NumeroRef, ALigne.GenreLigne, ALigne.ComplementRef, ALigne.ChaineComplementRef};
}

// The fields are named as text, which the compiler does not check against TypeContenuLigne:
// renaming a field there means renaming it here. Both callbacks may be empty; they are tested
// before each call.
TTableAffBalaise::TTableAffBalaise(TypeMethodeGetTexteChamp AFuncGetTexteChamp,
                                   TypeMethodeSurDeploiementArticle AFuncSurDeploiementArticle)
    : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FEstVisible"), QStringLiteral("FChampParente"),
                QStringLiteral("FEstDeployable"), QStringLiteral("FEstDeploye"),
                QStringList{QStringLiteral("NumeroRef"), QStringLiteral("GenreLigne"), QStringLiteral("ComplementRef"),
                            QStringLiteral("ChaineComplementRef")}),
      FIndexParIndentation(Xi()->CreerIndex(false, {QStringLiteral("Indentation")})),
      FMethodeGetTexteChamp(std::move(AFuncGetTexteChamp)),
      FMethodeSurDeploiementArticle(std::move(AFuncSurDeploiementArticle))
{
}

uint32_t TTableAffBalaise::ParentParIndentation(TypeIndentation AIndentation) const
{
    // Stays 0, meaning no parent, when no line was recorded one level up. With lines added at
    // indentations 0, 1, 1, 0, 1, the third goes under the first and the fifth under the fourth.
    uint32_t pere = 0;
    // Integer arithmetic on the full range: the level above the lowest one is none.
    if (AIndentation != std::numeric_limits<TypeIndentation>::min())
        FDernierNumeroDIndentation.TryGetValue(AIndentation - 1, pere);
    return pere;
}

uint32_t TTableAffBalaise::AjouterLigne(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef, uint32_t AComplementRef,
                                        TypeIndentation AIndentation, TypeCliquabiliteLigne ACliquabilite,
                                        TypeEtatCoche ACheckInitiale, TypeSelectionLigne ASelection)
{
    return CreerLigne(AGenreLigne, ANumeroRef, AComplementRef, ParentParIndentation(AIndentation), AIndentation,
                      ACliquabilite, ACheckInitiale, ASelection, nullptr);
}

// The indentation is stored as given, without being compared with the parent's. The line still
// becomes the last one of its level, so a later AjouterLigne one level deeper goes under it.
uint32_t TTableAffBalaise::AjouterLigneAvecParente(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef,
                                                   uint32_t AComplementRef, uint32_t ANumeroArticlePere,
                                                   TypeIndentation AIndentation, TypeCliquabiliteLigne ACliquabilite,
                                                   TypeEtatCoche ACheckInitiale, TypeSelectionLigne ASelection)
{
    return CreerLigne(AGenreLigne, ANumeroRef, AComplementRef, ANumeroArticlePere, AIndentation, ACliquabilite,
                      ACheckInitiale, ASelection, nullptr);
}

uint32_t TTableAffBalaise::AjouterLigneAvecTri(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef,
                                               uint32_t AComplementRef, TypeIndentation AIndentation,
                                               TypeCliquabiliteLigne ACliquabilite, const QString& AStringTri,
                                               TypeEtatCoche ACheckInitiale, TypeSelectionLigne ASelection)
{
    // The text goes in with the line: written after, it would cost a second write.
    return CreerLigne(AGenreLigne, ANumeroRef, AComplementRef, ParentParIndentation(AIndentation), AIndentation,
                      ACliquabilite, ACheckInitiale, ASelection, &AStringTri);
}

uint32_t TTableAffBalaise::CreerLigne(TypeGenreLigne AGenreLigne, uint32_t ANumeroRef, uint32_t AComplementRef,
                                      uint32_t ANumeroArticlePere, TypeIndentation AIndentation,
                                      TypeCliquabiliteLigne ACliquabilite, TypeEtatCoche ACheckInitiale,
                                      TypeSelectionLigne ASelection, const QString* AStringTri)
{
    const bool categorie = ACliquabilite.Contient(TypeCliquabilite::cCategorie);
    TypeContenuLigne l;
    Xi()->ViderValeurs(l);
    l.GenreLigne = AGenreLigne;
    l.NumeroRef = ANumeroRef;
    l.ComplementRef = AComplementRef;
    l.Indentation = AIndentation;
    l.Cliquabilite = ACliquabilite;
    l.Selection = ASelection;
    l.CheckInitiale = ACheckInitiale;
    l.FChampParente = ANumeroArticlePere;
    l.FEstDeployable = categorie;
    // A line that is no category counts as expanded, since lines placed under it are shown only if
    // their parent has FEstDeploye set.
    l.FEstDeploye = !categorie || ACliquabilite.Contient(TypeCliquabilite::cDeployee);
    l.InfosLibres = QVariant(int32_t(0));
    l.NbSousNoeudsSelectionnables = 0;
    // The number is used up even if the line is then refused, so creation orders increase but can
    // have gaps.
    l.FOrdreCreation = int32_t(FDernierOrdreCreation + 1);
    l.FCumulSansEsclave = true;
    ++FDernierOrdreCreation;
    if (AStringTri) l.FStringTri = *AStringTri;
    // shown as the visibility will find it (at the top, or under a shown and expanded line), so
    // that its computation after the fill rewrites none of the lines
    const TypeContenuLigne* pere =
        ANumeroArticlePere != 0 && Xi()->ArticleExiste(ANumeroArticlePere) ? &Xi()->Valeurs(ANumeroArticlePere) : nullptr;
    // A parent number that names no existing line yet leaves the new line hidden here, whereas 0
    // puts it at the top, where only cElementMasque can hide it.
    l.FEstVisible = !ACliquabilite.Contient(TypeCliquabilite::cElementMasque) &&
                    (ANumeroArticlePere == 0 || (pere && pere->FEstDeploye && pere->FEstVisible));

    const uint32_t numero = Xi()->CreerArticle(l);
    // A refused line (0) puts the lines meant to go under it at the top, not under another.
    FDernierNumeroDIndentation.AddOrSetValue(AIndentation, numero);
    if (numero == 0) return 0;

    // FCumulSansEsclave starts true and means that no selectable line lies below. A selectable
    // line clears it on its ancestors: under a heading and a non-selectable sub-heading, the first
    // selectable person clears both, and the next person finds nothing left to write.
    if (!ACliquabilite.Contient(TypeCliquabilite::cNonSelectionnable) && ANumeroArticlePere != 0) {
        // An explicit parent may name a line added later, so parents can loop: each ancestor is
        // visited at most once.
        int32_t reste = Xi()->NbArticles();
        for (uint32_t p = ANumeroArticlePere; p != 0 && reste > 0; p = GetNumeroParent(p), --reste) {
            // An ancestor already cleared is passed over without a write, but the climb goes on
            // above it.
            if (!Xi()->ArticleExiste(p) || !Xi()->Valeurs(p).FCumulSansEsclave) continue;
            TypeContenuLigne ancetre = Xi()->Valeurs(p);
            ancetre.FCumulSansEsclave = false;
            Xi()->ModifierArticle(p, ancetre);
        }
    }
    return numero;
}

// Results follow the order of AInfos. A reference borne by several lines gives each of them, one
// borne by none gives nothing, and a reference asked twice gives its lines twice.
TArray<uint32_t> TTableAffBalaise::NumerosDeReferences(const TArray<TypeInfoSelectionBalaise>& AInfos)
{
    std::vector<uint32_t> r;
    TypeContenuLigne cle;
    Xi()->ViderValeurs(cle);
    for (const TypeInfoSelectionBalaise& info : AInfos) {
        cle.NumeroRef = info.NumeroRef;
        cle.GenreLigne = info.GenreLigne;
        cle.ComplementRef = info.ComplementRef;
        cle.ChaineComplementRef = info.ChaineComplementRef;
        // The index compares the textual complement without case; a line bears the reference
        // only when it is the same exactly.
        for (uint32_t n : IndexRef()->GetNumeros(cle, 0))
            if (Xi()->Valeurs(n).MemeRefQue(cle)) r.push_back(n);
    }
    return TArray<uint32_t>(std::span<const uint32_t>(r));
}

// Calls AVisiter for the lines below each start, a line before its own children, with the start's
// index in ALignes. Parent links are read once up front, so a link changed by AVisiter is not
// followed during the walk. Starts are independent: a line below two of them is visited for both.
void TTableAffBalaise::ParcourirDescendants(std::span<const uint32_t> ALignes,
                                            const std::function<void(size_t AIndice, uint32_t ADescendant)>& AVisiter)
{
    TXiTableAffListeSelec<TypeContenuLigne>* xi = Xi();
    const uint32_t base = xi->TCustomXi::Base();
    const size_t places = size_t(xi->LimiteNumeros());
    const auto place = [base](uint32_t ANumero) { return size_t(ANumero - base - 1); };
    // the children of each line by slot, in number order: debuts[s] .. debuts[s + 1]
    std::vector<uint32_t> debuts(places + 1, 0);
    for (const uint32_t n : xi->Numeros()) {
        const uint32_t p = xi->Valeurs(n).FChampParente;
        if (p != 0 && xi->ArticleExiste(p)) ++debuts[place(p) + 1];
    }
    for (size_t s = 1; s <= places; ++s) debuts[s] += debuts[s - 1];
    std::vector<uint32_t> enfants(debuts[places]);
    {
        // Write positions are a copy because each advances as children are placed, while debuts
        // must keep the bounds for the walk.
        std::vector<uint32_t> suivants(debuts.begin(), debuts.end() - 1);
        for (const uint32_t n : xi->Numeros()) {
            const uint32_t p = xi->Valeurs(n).FChampParente;
            if (p != 0 && xi->ArticleExiste(p)) enfants[suivants[place(p)]++] = n;
        }
    }
    // a line already listed for this start is not listed again: a parent cycle ends
    std::vector<size_t> vus(places, 0);
    // An explicit stack instead of recursion, so a deep tree does not consume the call stack.
    std::vector<std::pair<uint32_t, uint32_t>> pile;   // a line's children still to visit: next, end
    for (size_t i = 0; i < ALignes.size(); ++i) {
        const uint32_t depart = ALignes[i];
        if (!xi->ArticleExiste(depart)) continue;
        pile.assign(1, {debuts[place(depart)], debuts[place(depart) + 1]});
        while (!pile.empty()) {
            // Bound by reference so that advancing suivant is kept in the stack. The emplace_back
            // below can move the stack's storage, so neither name may be used after it.
            auto& [suivant, fin] = pile.back();
            if (suivant == fin) {
                pile.pop_back();
                continue;
            }
            const uint32_t f = enfants[suivant++];
            // The mark is the start's index plus one, 0 meaning never visited, so vus needs no
            // clearing between starts.
            if (vus[place(f)] == i + 1) continue;
            vus[place(f)] = i + 1;
            AVisiter(i, f);
            pile.emplace_back(debuts[place(f)], debuts[place(f) + 1]);
        }
    }
}

// A masked line stays hidden even where the inherited rule would show it; CreerLigne applies the
// same mask when it sets the initial FEstVisible.
bool TTableAffBalaise::CalculerVisibilite(uint32_t ANumero)
{
    const bool masque = Xi()->Valeurs(ANumero).Cliquabilite.Contient(TypeCliquabilite::cElementMasque);
    return inherited::CalculerVisibilite(ANumero) && !masque;
}

// An empty table answers false, but a table with lines and no category concerned answers true.
// Index positions run from 1 to nombre inclusive.
bool TTableAffBalaise::EstToutDeploye()
{
    if (Xi()->NbArticles() == 0) return false;
    TIndexXi* index = IndexTri();
    const int32_t nombre = index ? index->Nombre() : 0;
    for (int32_t p = 1; p <= nombre; ++p) {
        const TypeContenuLigne& l = Xi()->Valeurs(index->NumeroAPosition(p));
        if (EstCategorieDeToutDeployer(l) && !Avec(l, TypeCliquabilite::cDeployee)) return false;
    }
    return true;
}

bool TTableAffBalaise::ToutDeployer(bool ADeployer)
{
    bool change = false;
    for (uint32_t n : Xi()->GetNumerosArticles()) {
        const TypeContenuLigne& actuelle = Xi()->Valeurs(n);
        if (!EstCategorieDeToutDeployer(actuelle)) continue;
        // The expanded state is held twice, in the cDeployee flag and in FEstDeploye. A line is
        // skipped only when both already match; if one differs, both are written together.
        if (Avec(actuelle, TypeCliquabilite::cDeployee) == ADeployer && actuelle.FEstDeploye == ADeployer) continue;
        TypeContenuLigne l = actuelle;
        if (ADeployer) l.Cliquabilite.Inclure(TypeCliquabilite::cDeployee);
        else l.Cliquabilite.Exclure(TypeCliquabilite::cDeployee);
        l.FEstDeploye = ADeployer;
        if (Xi()->ModifierArticle(n, l)) change = true;
    }
    // Children of the lines written back are shown or hidden with them.
    if (change) MajVisibilite();
    return true;
}

// Makes a full reference from a bare number, using the main line kind and no complement.
// GetNumeroArticleRef goes the other way and keeps the number alone, so lines differing only by
// kind or complement give the same number.
void TTableAffBalaise::RemplirContenuRef(TypeContenuLigne& AContenu, uint32_t ASelectionVraie)
{
    AContenu.NumeroRef = ASelectionVraie;
    AContenu.GenreLigne = FGenreLignePrincipale;
    AContenu.ComplementRef = 0;
    AContenu.ChaineComplementRef.clear();
}

uint32_t TTableAffBalaise::GetNumeroArticleRef(const TypeContenuLigne& AContenu) { return AContenu.NumeroRef; }

// Special lines come before the others whatever the column or the comparison method; two special
// lines are then compared like any other pair. Without a method, ACol does not affect the text
// comparison.
int32_t TTableAffBalaise::ComparerArticles(const TypeContenuLigne& AContenu1, const TypeContenuLigne& AContenu2,
                                           int32_t ACol)
{
    const bool special1 = AContenu1.GenreLigne == GenreLigneSpeciale;
    const bool special2 = AContenu2.GenreLigne == GenreLigneSpeciale;
    if (special1 != special2) return special1 ? -1 : 1;
    int32_t r = 0;
    if (FMethodeTriParComparaison) {
        r = FMethodeTriParComparaison(AContenu1, AContenu2, ACol);
    } else {
        ComparerChainesSansCasse(AContenu1.FStringTri, AContenu2.FStringTri, r);
        r = (r > 0) - (r < 0);
    }
    // Creation order decides only in the tie-break pass, ACol -1; for a column, equal lines return
    // 0. Comparing instead of subtracting avoids overflow: orders 3 and 7 give 0 - 1 = -1.
    if (r == 0 && ACol == -1) r = (AContenu1.FOrdreCreation > AContenu2.FOrdreCreation) -
                                  (AContenu1.FOrdreCreation < AContenu2.FOrdreCreation);
    return r;
}

bool TTableAffBalaise::ColonneOrdonnee() const
{
    for (qsizetype i = 0; i < ColonnesTri().size(); ++i)
        if (Xi()->LireIndicateurListe(int32_t(i) + 1) != 0) return true;
    return false;
}

// A change to the order in ComparerArticles must be repeated here. A comparison method cannot be
// turned into bytes, so the result is then false and no key is given.
bool TTableAffBalaise::CleTri(uint32_t, const TypeContenuLigne& AContenu, int32_t ACol, QByteArray& ACle)
{
    // ComparerArticles part by part: special lines first, the sort text, then for the tie-break
    // the creation order
    if (FMethodeTriParComparaison) return false;
    ACle.truncate(0);
    // every column compares the same text: once a column orders, the tie-break only meets
    // lines equal on it and needs the creation order alone
    if (ACol == -1 && ColonneOrdonnee()) {
        AjouterCleTriEntier(AContenu.FOrdreCreation, ACle);
        return true;
    }
    // The lower byte puts special lines first, before any text is looked at.
    ACle.append(AContenu.GenreLigne == GenreLigneSpeciale ? '\0' : '\1');
    // The leading byte is already in ACle at this point, so its content counts only when the
    // result is true.
    if (!FCleTexte.Ajouter(AContenu.FStringTri, ACle)) return false;
    if (ACol == -1) AjouterCleTriEntier(AContenu.FOrdreCreation, ACle);
    return true;
}

QString TTableAffBalaise::GetTexteChampStd(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, int32_t ACol)
{
    return FMethodeGetTexteChamp ? FMethodeGetTexteChamp(ANumeroArticle, AContenu, ACol) : QString();
}

// Only categories get a cumul line, but the three options at the end are set for every line. The
// level below is held at the type's maximum instead of overflowing, and the last argument is the
// number of distinct indentations recorded so far: 3 for lines at 0, 1 and 2.
void TTableAffBalaise::FormatCumulStd(uint32_t, const TypeContenuLigne& AContenuLigne,
                                      TypeOptionsAffichageCumul& AOptions)
{
    const TypeContenuLigne& l = AContenuLigne;
    if (Avec(l, TypeCliquabilite::cCategorie))
        AOptions.InitCumulLigne(Avec(l, TypeCliquabilite::cDeployee), false,
                                l.Indentation < std::numeric_limits<TypeIndentation>::max() ? l.Indentation + 1
                                                                                           : l.Indentation,
                                FDernierNumeroDIndentation.Count());
    const bool cumulable = Avec(l, TypeCliquabilite::cCumulableSiCheck);
    const bool echo = Avec(l, TypeCliquabilite::cEchoSelectionVersFils);
    const bool recuperable = Avec(l, TypeCliquabilite::cColonneCocheRecuperable);
    // Cumulable alone gives both propagation and a cumul check; echo alone gives propagation only;
    // cumulable with echo or recuperable keeps propagation but loses the cumul check; echo with
    // recuperable gives neither.
    AOptions.FPropagerCoche = cumulable || (echo && !recuperable);
    AOptions.FEstCheckCumul = cumulable && !echo && !recuperable;
    AOptions.FEstSelectionnable = !Avec(l, TypeCliquabilite::cNonSelectionnable);
}

// The callback runs after the inherited handling, so it finds the table as that handling left it.
void TTableAffBalaise::SurDeploiementArticle(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, bool ADeployer)
{
    inherited::SurDeploiementArticle(ANumeroArticle, AContenu, ADeployer);
    if (FMethodeSurDeploiementArticle) FMethodeSurDeploiementArticle(ANumeroArticle, AContenu, ADeployer);
}
