/*
 * Holds the lines of a selection list and applies the rules carried by each line's Cliquabilite
 * flags: what can be chosen, checked, counted or expanded. Lines live in the index returned by
 * GetXiAff under a number, and a change is made by copying a line, editing the copy and handing it
 * to ModifierArticle. Before a fill, AvantRemplir saves the choice and the expansion by reference,
 * empties the index, lets RemplirLignes add the lines again and recomputes what depends on them.
 * Afterwards MettreAJourLignes turns the sets FNumerosAjoutes and FNumerosRetires into the
 * Selection of each line. FReconstruire, FConserverSelection and FEnPlace steer the next fill, so
 * the order in which methods raise and lower them matters.
 */
#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"

#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"

#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

// The upper bound is written out in the message, so it has to be changed along with RangTriMax.
VW_RESOURCESTRING(SRangTriHorsLimites, "Rang de tri %d hors limites : il doit être compris entre 0 et 4.");
VW_RESOURCESTRING(STranstypageTableAffBalaise, "Transtypage de classe incorrect");

namespace {

using C = TypeCliquabilite;

TypeEnsemble<uint32_t> EnsembleDe(const std::vector<uint32_t>& ANumeros)
{
    return TypeEnsemble<uint32_t>(std::span<const uint32_t>(ANumeros));
}


template <typename T>
TArray<T> TableauDe(const std::vector<T>& AElements)
{
    return TArray<T>(std::span<const T>(AElements));
}

// The text the function gives a line, and its rank; False when the rank is above the last one.
bool TexteEtRangDeTri(const TypeMethodeGetString& AMethode, const TypeContenuLigne& ALigne, QString& ATexte,
                      uint8_t& ARang)
{
    // Rank offered to the method before it is called: 0 for a special line, 2 for the others,
    // which leaves rank 1 free between them. The bound is tested after the call because that is
    // when the final rank is known.
    ARang = ALigne.GenreLigne == GenreLigneSpeciale ? 0 : 2;
    ATexte = AMethode(ALigne, ARang);
    return ARang <= TContenuSelecBalaise::RangTriMax;
}

// A sort text: the rank's character, then the text, in one allocation.
QString StringTriDe(uint8_t ARang, const QString& ATexte)
{
    QString r;
    r.reserve(ATexte.size() + 1);
    // The rank indexes the character table directly, so it must already be known to be at most
    // RangTriMax; MajStringsTri checks it through TexteEtRangDeTri.
    r.append(QChar::fromLatin1(TContenuSelecBalaise::CaracteresRangTri[ARang]));
    r.append(ATexte);
    return r;
}

// Compares a stored sort text with a rank and a text without building the combined string. The
// size test must stay first: it guarantees at least one character, which front and sliced(1) need
// when the stored text is still empty.
bool EstStringTri(const QString& AStringTri, uint8_t ARang, const QString& ATexte)
{
    return AStringTri.size() == ATexte.size() + 1 &&
           AStringTri.front() == QChar::fromLatin1(TContenuSelecBalaise::CaracteresRangTri[ARang]) &&
           QStringView(AStringTri).sliced(1) == QStringView(ATexte);
}

// Tells whether a line enters the counts shown in the labels. Hidden and non-selectable lines are
// left out, and so is a category that is also a check cumul; a selectable category without
// cCumulableSiCheck is counted like an ordinary line.
bool EstCompte(const TypeContenuLigne& ALigne)
{
    const TypeCliquabiliteLigne f = ALigne.Cliquabilite;
    return !f.Contient(C::cElementMasque) && !f.Contient(C::cNonSelectionnable) &&
           !(f.Contient(C::cCategorie) && f.Contient(C::cCumulableSiCheck));
}

}   // namespace

// ---- Construction

TContenuSelecBalaise::TContenuSelecBalaise()
    // The table's closures hold the content by plain pointer: the content frees the table first.
    : inherited(NewObject<TTableAffBalaise>(
          [this](uint32_t ANumero, const TypeContenuLigne& AContenu, int32_t ACol) {
              return GetTexteChampLigne(ANumero, AContenu, ACol);
          },
          [this](uint32_t ANumero, const TypeContenuLigne& AContenu, bool ADeployer) {
              SurDeploiementLigne(ANumero, AContenu, ADeployer);
          }))
{
    // The extraction label counts by kind and reference itself: the generic count is not needed.
    FAvecDecompte = false;
    FTexteLibelleExtraction = [this] { return GetTexteNombreLignes(); };
    FTexteLibelleSelection = [this] { return GetTexteNombreChoix(); };
}

TContenuSelecBalaise::~TContenuSelecBalaise()
{
    // The lists let go while the lines can still be read, then the table goes while the closures
    // it holds still reach a whole content.
    DetacherListes();
    FTableAff.reset();
}

// ---- Lines

TTableAffBalaise* TContenuSelecBalaise::GetTableAff() const
{
    // The cast also yields null when there is no table, so the same exception covers a missing
    // table and one of another class.
    auto* t = dynamic_cast<TTableAffBalaise*>(FTableAff.get());
    if (!t) throw EInvalidCast(LoadResString(STranstypageTableAffBalaise));
    return t;
}

// Gives the line as stored in the index, not a copy. The number must exist, since the result is
// dereferenced without a test; a caller unsure of it asks ArticleExiste first, as
// MettreAJourLignes does.
const TypeContenuLigne& TContenuSelecBalaise::Ligne(uint32_t ANumero) const
{
    return *static_cast<const TypeContenuLigne*>(GetXiAff()->ValeursDe(ANumero));
}

TypeContenuLigne TContenuSelecBalaise::GetContenuLigne(int32_t ARow)
{
    TTableAffBalaise* t = GetTableAff();
    // A negative row stands for the line being created, which has no place in the index yet.
    if (ARow < 0) return t->ContenuLigneEnCreation();
    return t->GetContenuDeLigne(ARow, {});
}

bool TContenuSelecBalaise::TryGetContenuLigne(int32_t ARow, TypeContenuLigne& AContenu)
{
    return GetTableAff()->TryGetContenuDeLigne(ARow, {}, AContenu);
}

// Returns False, with a negative ALigne, when the number has no row in the table at the moment.
bool TContenuSelecBalaise::NumeroEnLigne(uint32_t ANumero, int32_t& ALigne)
{
    ALigne = GetTableAff()->NumeroEnLigne(ANumero);
    return ALigne >= 0;
}

bool TContenuSelecBalaise::LigneEnNumero(int32_t ALigne, uint32_t& ANumero)
{
    ANumero = GetTableAff()->LigneEnNumero(ALigne);
    // Number 0 means that the row carries no line. The flag rules further down rely on this to
    // give a default answer for such rows.
    return ANumero != 0;
}

// ---- States and queries

TypeEtatCoche TContenuSelecBalaise::GetEtatSelection(const TypeContenuLigne& AContenu)
{
    // Tested before Selection and CheckInitiale, so a non-selectable line reads as unchecked even
    // when its initial check says otherwise. For other lines an explicit plus or minus wins, and
    // CheckInitiale decides only when the user has left the line alone.
    if (AContenu.Cliquabilite.Contient(C::cNonSelectionnable)) return TypeEtatCoche::cEtatDecoche;
    switch (AContenu.Selection) {
    case TypeSelectionLigne::cSelectionPlus: return TypeEtatCoche::cEtatCoche;
    case TypeSelectionLigne::cSelectionMoins: return TypeEtatCoche::cEtatDecoche;
    default: return AContenu.CheckInitiale;
    }
}

bool TContenuSelecBalaise::EstCumulDeCoches(TypeCliquabiliteLigne ACliquabilite)
{
    return ACliquabilite.Contient(C::cNonSelectionnable) && ACliquabilite.Contient(C::cCumulableSiCheck);
}

// Tells whether choosing a line now would add it to the current choice rather than replace it.
// With checks this is always so; in a multi-selection list it depends on Shift or Ctrl being held
// at the time of the call; in a single-choice list it never is.
bool TContenuSelecBalaise::EstAjoutASelection(TListeSelec* AListe)
{
    if (!AListe) return false;
    if (AListe->EstListeAvecCoche()) return true;
    if (!AListe->AvecOption(TypeOptionListeSelec::cSelecAvecMultiSelection)) return false;
    const Qt::KeyboardModifiers etat = AListe->ListeChoix->Liste()->EtatClavier();
    return etat.testFlag(Qt::ShiftModifier) || etat.testFlag(Qt::ControlModifier);
}

TArray<uint32_t> TContenuSelecBalaise::GetNumerosDEtat(TypeEtatCoche AEtat)
{
    std::vector<uint32_t> r;
    for (const uint32_t n : GetXiAff()->GetNumerosArticles()) {
        const TypeContenuLigne& l = Ligne(n);
        if (l.Cliquabilite.Contient(C::cElementMasque) || l.Cliquabilite.Contient(C::cNonSelectionnable)) continue;
        if (GetEtatSelection(l) == AEtat) r.push_back(n);
    }
    return TableauDe(r);
}

// Returns references, not line numbers, for one kind only. It builds on GetNumerosDEtat, so hidden
// and non-selectable lines are already out.
TypeEnsemble<uint32_t> TContenuSelecBalaise::GetReferencesDEtat(TypeGenreLigne AGenreLigne, TypeEtatCoche AEtat)
{
    std::vector<uint32_t> refs;
    for (const uint32_t n : GetNumerosDEtat(AEtat))
        if (const TypeContenuLigne& l = Ligne(n); l.GenreLigne == AGenreLigne) refs.push_back(l.NumeroRef);
    return EnsembleDe(std::move(refs));
}

// ---- Sort texts

QString TContenuSelecBalaise::StringTri(uint8_t ARang, const QString& ATexte)
{
    return StringTriDe(ARang, ATexte);
}

void TContenuSelecBalaise::SetMethodeTriParChaine(TListeSelec* AListe, TypeMethodeGetString AMethode)
{
    // The method has to be stored before MajStringsTri, which reads it back from the table, and
    // the sort texts have to be current before the list is refreshed.
    GetTableAff()->SetMethodeTriParChaine(std::move(AMethode));
    MajStringsTri();
    if (AListe) AListe->Actualiser(true);
}

void TContenuSelecBalaise::MajStringsTri()
{
    const TypeMethodeGetString& methode = GetTableAff()->MethodeTriParChaine();
    // Without a method the sort texts already in the lines are left untouched.
    if (!methode) return;
    const TArray<uint32_t> numeros = GetXiAff()->GetNumerosArticles();
    // Every text first: a rank out of range leaves the lines as they were.
    std::vector<std::pair<QString, uint8_t>> textes(size_t(numeros.Length()));
    for (int32_t i = 0; i < numeros.Length(); ++i) {
        auto& [texte, rang] = textes[size_t(i)];
        if (!TexteEtRangDeTri(methode, Ligne(numeros[i]), texte, rang))
            throw EArgumentOutOfRangeException(Format(LoadResString(SRangTriHorsLimites), {int32_t(rang)}));
    }
    for (int32_t i = 0; i < numeros.Length(); ++i) {
        const auto& [texte, rang] = textes[size_t(i)];
        // Lines whose text and rank are unchanged are not written back, so a second call with the
        // same method modifies nothing in the index.
        if (EstStringTri(Ligne(numeros[i]).FStringTri, rang, texte)) continue;
        TypeContenuLigne c = Ligne(numeros[i]);
        c.FStringTri = StringTriDe(rang, texte);
        GetXiAff()->ModifierArticle(numeros[i], c);
    }
}

// ---- Labels

template <typename F>
int32_t TContenuSelecBalaise::CompterReferences(F AChoisie)
{
    // One (kind, reference) pair per record: a record shown under several categories counts once.
    std::vector<uint64_t> cles;
    for (const uint32_t n : GetXiAff()->GetNumerosArticles()) {
        const TypeContenuLigne& l = Ligne(n);
        // The kind fills the high 32 bits and the reference the low ones, so two kinds sharing a
        // reference stay distinct. Kind 2 with reference 5 gives 2 * 4294967296 + 5 = 8589934597,
        // while kind 5 with reference 2 gives another key.
        if (EstCompte(l) && AChoisie(l)) cles.push_back(uint64_t(uint32_t(l.GenreLigne)) << 32 | l.NumeroRef);
    }
    // std::unique only drops neighbouring duplicates, hence the sort first. Keys 7, 3, 7 become 3,
    // 7, 7, then 3, 7, and the count is 2.
    std::sort(cles.begin(), cles.end());
    return int32_t(std::unique(cles.begin(), cles.end()) - cles.begin());
}

QString TContenuSelecBalaise::GetTexteNombreLignes()
{
    return EntierAvecSeparateurMilliers(CompterReferences([](const TypeContenuLigne&) { return true; }));
}

QString TContenuSelecBalaise::GetTexteNombreChoix()
{
    // Anything other than unchecked counts as chosen, so a line in a mixed state is included.
    return EntierAvecSeparateurMilliers(CompterReferences(
        [](const TypeContenuLigne& l) { return GetEtatSelection(l) != TypeEtatCoche::cEtatDecoche; }));
}

// ---- Own operations

QString TContenuSelecBalaise::GetTexteChampLigne(uint32_t, const TypeContenuLigne&, int32_t)
{
    // No text for any column by default. The table reaches this method through the closure given
    // to it in the constructor.
    return {};
}

void TContenuSelecBalaise::SurDeploiementLigne(uint32_t, const TypeContenuLigne&, bool)
{
}

bool TContenuSelecBalaise::RafraichirLigne(const TypeContenuLigne&, TypeCliquabiliteLigne&, TypeEtatCoche&, TypeSelectionLigne&)
{
    // False means that the line cannot be refreshed in place. RafraichirLignes stops at the first
    // such answer and AvantRemplir goes on towards a rebuild.
    return false;
}

// Frames an operation that changes the lines with the handling of the choice: the sets are emptied
// first unless the choice is kept, then ALignes runs, then the choice is read back from the lines.
// FConserverSelection must be set before the call and left alone by ALignes, since it is read on
// both sides of it.
template <typename FLignes>
void TContenuSelecBalaise::ChoixAutourDesLignes(TListeSelec* AListe, FLignes ALignes)
{
    if (!FConserverSelection) {
        FNumerosAjoutes.Clear();
        FNumerosRetires.Clear();
    }
    ALignes();
    // in a list without checks the lines put in as chosen become the choice
    if (!FConserverSelection && !(AListe && AListe->EstListeAvecCoche())) {
        std::vector<uint32_t> choisies;
        for (const uint32_t n : GetXiAff()->GetNumerosArticles())
            if (Ligne(n).Selection == TypeSelectionLigne::cSelectionPlus) choisies.push_back(n);
        // A null list is treated as one without checks. With checks the set stays empty here,
        // because a line's own Selection and CheckInitiale carry its state.
        FNumerosAjoutes = EnsembleDe(choisies);
    }
    ChoixModifie();
}

// Asks for a refresh that updates the existing lines instead of rebuilding them. FEnPlace carries
// the request to AvantRemplir, which consumes it.
void TContenuSelecBalaise::ActualiserEnPlace(TListeSelec* AListe)
{
    if (!AListe) return;
    struct TFin
    {
        bool& EnPlace;
        // Lowers the flag even when Actualiser throws or brings no fill; otherwise a later,
        // unrelated fill would be taken for an in-place one.
        ~TFin() { EnPlace = false; }
    } fin{FEnPlace};
    FEnPlace = true;
    AListe->Actualiser(false);
}

// Updates flags, initial checks and selections without emptying the index. False means that no
// line was touched and the caller must take the other path; True means that the lines are current
// and no rebuild is needed for this fill.
bool TContenuSelecBalaise::RafraichirLignes(TListeSelec* AListe)
{
    TXiAff* xi = GetXiAff();
    struct TypeEtat
    {
        uint32_t Numero;
        TypeCliquabiliteLigne Cliquabilite;
        TypeEtatCoche CheckInitiale;
        TypeSelectionLigne Selection;
    };
    // every line asked first: one that must be rebuilt leaves them all as they were
    std::vector<TypeEtat> changees;
    for (const uint32_t n : xi->GetNumerosArticles()) {
        const TypeContenuLigne& l = Ligne(n);
        TypeEtat e{n, l.Cliquabilite, l.CheckInitiale, l.Selection};
        if (!RafraichirLigne(l, e.Cliquabilite, e.CheckInitiale, e.Selection)) return false;
        TypeCliquabiliteLigne avant = l.Cliquabilite, apres = e.Cliquabilite;
        // cSelectionImposee is the one flag allowed to change in place, so it is removed from both
        // sides before comparing. A line that only gains it is updated; one that gains
        // cNonSelectionnable as well makes the whole refresh give up.
        avant.Exclure(C::cSelectionImposee);
        apres.Exclure(C::cSelectionImposee);
        if (avant != apres) return false;
        if (e.Cliquabilite != l.Cliquabilite || e.CheckInitiale != l.CheckInitiale || e.Selection != l.Selection) changees.push_back(e);
    }
    // what the rebuild leaves of the choice when it does not keep it
    FConserverSelection = false;
    ChoixAutourDesLignes(
        AListe,
        [&] {
            for (const TypeEtat& e : changees) {
                TypeContenuLigne c = Ligne(e.Numero);
                c.Cliquabilite = e.Cliquabilite;
                c.CheckInitiale = e.CheckInitiale;
                c.Selection = e.Selection;
                xi->ModifierArticle(e.Numero, c);
            }
            // The choice has just been dropped, so references saved by an earlier rebuild must not
            // remain to bring it back.
            FInfosAjoutees = {};
            FInfosRetirees = {};
            ChoixModifie();
            SurChangementCoche(AListe);
        });
    FReconstruire = true;
    return true;
}

// ---- Sorting, grouping and expansion

void TContenuSelecBalaise::ApresChangementTri(TListeSelec* AListe)
{
    inherited::ApresChangementTri(AListe);
    // Raised before the refresh, so that the fill it causes rebuilds the lines.
    FReconstruire = true;
    if (AListe) AListe->Actualiser(true);
}

void TContenuSelecBalaise::Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2)
{
    // A sort asked on a shown list keeps the lines: the next fill only reorders them.
    if (AListe && AListe->ListeInitialisee()) FReconstruire = false;
    inherited::Trier(AListe, AColonne1, AColonne2);
}

void TContenuSelecBalaise::SurListeInitialisee(TListeSelec* AListe)
{
    inherited::SurListeInitialisee(AListe);
    FReconstruire = true;
}

// Copies the expansion state FEstDeploye into the cDeployee flag for every line, not just the row
// received. Only lines where the two disagree are written.
void TContenuSelecBalaise::SurDeploiement(TListeSelec* AListe, int32_t ALigne, bool ADeploye)
{
    inherited::SurDeploiement(AListe, ALigne, ADeploye);
    // cDeployee follows what the list expanded, so that a rebuild finds it by reference.
    for (const uint32_t n : GetXiAff()->GetNumerosArticles()) {
        const TypeContenuLigne& l = Ligne(n);
        if (l.FEstDeploye == l.Cliquabilite.Contient(C::cDeployee)) continue;
        TypeContenuLigne c = l;
        if (c.FEstDeploye) c.Cliquabilite.Inclure(C::cDeployee);
        else c.Cliquabilite.Exclure(C::cDeployee);
        GetXiAff()->ModifierArticle(n, c);
    }
}

void TContenuSelecBalaise::SurBoutonDeploiement(TListeSelec* AListe, bool)
{
    // Keeps the lines for the next fill: the expansion has changed, not their content.
    // AvantRemplir raises the flag again once it has skipped that rebuild.
    FReconstruire = false;
    if (AListe) AListe->Actualiser(true);
}

void TContenuSelecBalaise::SurRecherche(TListeSelec* AListe, int32_t ALigne)
{
    inherited::SurRecherche(AListe, ALigne);
    GetTableAff()->ToutDeployer(true);
}

// ---- Rules read from the flags

bool TContenuSelecBalaise::AvecCoche(int32_t ALigne)
{
    uint32_t n = 0;
    if (!LigneEnNumero(ALigne, n)) return true;
    const TypeCliquabiliteLigne f = Ligne(n).Cliquabilite;
    return !(f.Contient(C::cNonSelectionnable) && !f.Contient(C::cSelectionImposee) && EstCocheVerrouillee(ALigne));
}

bool TContenuSelecBalaise::EstCocheVerrouillee(int32_t ALigne)
{
    uint32_t n = 0;
    // A row without a line is not locked, which matches AvecCoche showing a box there.
    if (!LigneEnNumero(ALigne, n)) return false;
    const TypeContenuLigne& l = Ligne(n);
    const TypeCliquabiliteLigne f = l.Cliquabilite;
    // A check cumul is free once a selectable line was added below it.
    if (f.Contient(C::cNonSelectionnable)) return !(f.Contient(C::cCumulableSiCheck) && !l.FCumulSansEsclave);
    return f.Contient(C::cSelectionImposee) || f.Contient(C::cNonMultiSelectionnable);
}

// Judges from the content alone, without a row. Unlike EstCocheVerrouillee it does not look at
// FCumulSansEsclave, so a check cumul counts as editable even with nothing below it.
bool TContenuSelecBalaise::EstCocheEditableArticle(const TypeContenuLigne& AContenu)
{
    const TypeCliquabiliteLigne f = AContenu.Cliquabilite;
    return !((f.Contient(C::cNonSelectionnable) && !f.Contient(C::cCumulableSiCheck)) ||
             f.Contient(C::cSelectionImposee) || f.Contient(C::cNonMultiSelectionnable));
}

bool TContenuSelecBalaise::AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero,
                                                     const TypeContenuLigne& AContenu, int32_t AColonne)
{
    const bool avecCheck = AListe && AListe->EstListeAvecCoche();
    TypeCliquabiliteLigne f = AContenu.Cliquabilite;
    // An imposed selection only makes sense with checks; in a list without them the flag is
    // ignored and the line can be picked normally.
    if (!avecCheck) f.Exclure(C::cSelectionImposee);
    // A check cumul is accepted only in a list with checks. Without them it is refused like any
    // other non-selectable line.
    if (f.Contient(C::cNonSelectionnable) && !(f.Contient(C::cCumulableSiCheck) && avecCheck)) return false;
    if (f.Contient(C::cSelectionImposee)) return false;
    // Such a line may be chosen alone but not added to others. In a multi-selection list a plain
    // click is accepted and a Ctrl click refused; with checks it is always refused, since every
    // check is an addition.
    if (f.Contient(C::cNonMultiSelectionnable) && EstAjoutASelection(AListe)) return false;
    return inherited::AutoriserSelectionArticle(AListe, ANumero, AContenu, AColonne);
}

// The general check skips special lines unless they are marked as non-exclusive, and skips every
// non-selectable line, check cumuls included.
bool TContenuSelecBalaise::EstConcerneParCocheGenerale(const TypeContenuLigne& AContenu)
{
    if (AContenu.GenreLigne == GenreLigneSpeciale && !AContenu.Cliquabilite.Contient(C::cSpecialeNonExclusive))
        return false;
    return !AContenu.Cliquabilite.Contient(C::cNonSelectionnable);
}

bool TContenuSelecBalaise::EstLectureSeule(TListeSelec*, int32_t, int32_t ALigne)
{
    if (ALigne == -1) return false;
    uint32_t n = 0;
    return LigneEnNumero(ALigne, n) && Ligne(n).Cliquabilite.Contient(C::cNonSelectionnable);
}

bool TContenuSelecBalaise::EstCliquable(TListeSelec*, int32_t ALigne)
{
    uint32_t n = 0;
    if (!LigneEnNumero(ALigne, n)) return true;
    const TypeCliquabiliteLigne f = Ligne(n).Cliquabilite;
    // An expanded category does not react to a click, while the same category collapsed does.
    return !(f.Contient(C::cCategorie) && f.Contient(C::cDeployee));
}

TypeEtatCoche TContenuSelecBalaise::GetEtatCocheInitialArticle(TListeSelec* AListe, uint32_t ANumero,
                                                               const TypeContenuLigne& AContenu)
{
    // The state of a check cumul is derived from its children, and its own CheckInitiale is
    // ignored. MettreAJourLignes therefore has to look at cumuls again even when their own number
    // did not change.
    if (EstCumulDeCoches(AContenu.Cliquabilite)) return GetEtatCocheFils(AListe, ANumero, true);
    return AContenu.CheckInitiale;
}

// ---- Editing: the lines are the screen's, never entered in the list

void TContenuSelecBalaise::CreerArticle(const TypeContenuLigne&, uint32_t& ANumero)
{
    // Nothing is added to the index; the number is only made different from 0, which LigneEnNumero
    // treats as no line.
    ANumero = 1;
}

bool TContenuSelecBalaise::SaisirArticle(TListeSelec*, TypeModeEditionSelec, int32_t, int32_t&, TypeContenuLigne&)
{
    return false;
}

bool TContenuSelecBalaise::Creer(TListeSelec* AListe, int32_t AEtatCreation)
{
    const bool r = inherited::Creer(AListe, AEtatCreation);
    const bool choixUnique = !AListe || (!AListe->EstListeAvecCoche() &&
                                         !AListe->AvecOption(TypeOptionListeSelec::cSelecAvecMultiSelection));
    // Goes further only after a validated creation in a single-choice list. There the lines still
    // marked cSelectionPlus return to their initial state, so the earlier choice does not linger
    // beside the new line.
    if (TypeEtatValidation(AEtatCreation) != TypeEtatValidation::cValidationOk || !choixUnique) return r;
    for (const uint32_t n : GetXiAff()->GetNumerosArticles()) {
        if (Ligne(n).Selection != TypeSelectionLigne::cSelectionPlus) continue;
        TypeContenuLigne c = Ligne(n);
        c.Selection = TypeSelectionLigne::cSelectionInitiale;
        GetXiAff()->ModifierArticle(n, c);
    }
    return r;
}

// ---- The user's choices

bool TContenuSelecBalaise::MettreAJourLignes(TListeSelec* AListe, bool AGarderGroupesPartiels,
                                             bool AGarderMembresCaches, TypeLignesSelec& AAjoutees,
                                             TypeLignesSelec& ARetirees)
{
    using E = TypeEtatCoche;
    using S = TypeSelectionLigne;
    // Runs first because it brings the sets of added and removed numbers up to date, and the
    // lambda below reads them.
    const bool r =
        inherited::MettreAJourLignes(AListe, AGarderGroupesPartiels, AGarderMembresCaches, AAjoutees, ARetirees);
    const auto mettreAJour = [&](uint32_t n) {
        // A number in the lists walked below may no longer be in the index, and Ligne must not be
        // called for it.
        if (!GetXiAff()->ArticleExiste(n)) return;
        const TypeContenuLigne& l = Ligne(n);
        const E initial = GetEtatCocheInitialArticle(AListe, n, l);
        // GetEtatCocheMemorise, without reading the line a second time
        const E courant = FNumerosAjoutes.Contains(n)   ? E::cEtatCoche
                          : FNumerosRetires.Contains(n) ? E::cEtatDecoche
                                                        : initial;
        // Selection records only the difference from the initial state. A line initially checked
        // and now in FNumerosRetires gets cSelectionMoins; if it is checked again, initial and
        // current agree and it returns to cSelectionInitiale.
        S selection = S::cSelectionInitiale;
        if (initial != courant) {
            // The user's choice on a line that cannot be chosen is not recorded.
            if (l.Cliquabilite.Contient(C::cNonSelectionnable)) return;
            switch (courant) {
            case E::cEtatDecoche:
            case E::cEtatPseudoMixte: selection = S::cSelectionMoins; break;
            case E::cEtatCoche:
            case E::cEtatPseudoCoche: selection = S::cSelectionPlus; break;
            default: selection = initial != E::cEtatDecoche ? S::cSelectionMoins : S::cSelectionPlus; break;
            }
        }
        // Lines already holding the right value are skipped, which avoids a needless write to the
        // index.
        if (l.Selection == selection) return;
        TypeContenuLigne c = l;
        c.Selection = selection;
        GetXiAff()->ModifierArticle(n, c);
    };
    // A null pointer means that the changes are not known line by line, so the other branch walks
    // all lines. That walk also rebuilds FCumulsDeCoches, which the short path reuses on later
    // calls.
    if (const std::vector<uint32_t>* changes = ArticlesChangesParMiseAJour()) {
        // Only the lines whose choice moved, and the check cumuls, whose initial state reads
        // what the search box keeps of their children.
        for (const uint32_t n : *changes) mettreAJour(n);
        for (const uint32_t n : FCumulsDeCoches) mettreAJour(n);
    } else {
        FCumulsDeCoches.clear();
        for (const uint32_t n : GetXiAff()->GetNumerosArticles()) {
            if (EstCumulDeCoches(Ligne(n).Cliquabilite)) FCumulsDeCoches.push_back(n);
            mettreAJour(n);
        }
    }
    // the Selection written above is none of what the next update reads
    ConfirmerSuiviLignes();
    SurChangementCoche(AListe);
    return r;
}

// Nothing to do here: the starting choice is taken from the lines marked cSelectionPlus by
// ChoixAutourDesLignes.
void TContenuSelecBalaise::InitialiserSelection()
{
}

void TContenuSelecBalaise::RestaurerSelectionParRefs()
{
    if (!FConserverSelection) return;
    // The lines bearing the saved references, found in one pass over the new lines: a choice of
    // thousands of lines would otherwise cost one search of the reference index each.
    QHash<TypeInfoSelectionBalaise, bool> refs;   // True: added, False: removed
    for (const TypeInfoSelectionBalaise& i : FInfosRetirees) refs.insert(i, false);
    // Inserted after the removed ones on purpose: insert replaces the value of an existing key, so
    // a reference present in both lists ends up added.
    for (const TypeInfoSelectionBalaise& i : FInfosAjoutees) refs.insert(i, true);
    std::vector<uint32_t> ajoutes, retires;
    if (!refs.isEmpty())
        for (const uint32_t n : GetXiAff()->GetNumerosArticles())
            if (const auto it = refs.constFind(TypeInfoSelectionBalaise::DeLigne(Ligne(n))); it != refs.cend())
                (*it ? ajoutes : retires).push_back(n);
    FNumerosAjoutes = EnsembleDe(std::move(ajoutes));
    FNumerosRetires = EnsembleDe(std::move(retires));
    ChoixModifie();
}

// ---- The rebuild before a fill

void TContenuSelecBalaise::AvantRemplir(TListeSelec* AListe, bool AGarderSelection)
{
    if (FEnPlace) {
        // Consumed before the attempt, so the request serves one fill only. If the choice must be
        // kept, or a line refuses the refresh, control continues with the ordinary tests below.
        FEnPlace = false;
        if (!AGarderSelection && RafraichirLignes(AListe)) return;
    }
    // Skipping the rebuild is valid once. The flag is raised again at once, so the following fill
    // rebuilds unless Trier or SurBoutonDeploiement lowers it again.
    if (!FReconstruire) {
        FReconstruire = true;
        return;
    }
    TTableAffBalaise* table = GetTableAff();
    TXiAff* xi = GetXiAff();
    const bool avecCheck = AListe && AListe->EstListeAvecCoche();
    // 1: the expansion of each category by reference, an expanded line winning over a collapsed one
    QHash<TypeInfoSelectionBalaise, bool> deploiements;
    // 2
    FConserverSelection = AGarderSelection && TCustomXi::NombreArticles(xi) > 0;
    // 3 (the choice dropped unless kept), then 4 to 11
    const auto lignes = [&] {
        // 4
        std::vector<TypeInfoSelectionBalaise> ajoutees, retirees;
        for (const uint32_t n : xi->GetNumerosArticles()) {
            const TypeContenuLigne& l = Ligne(n);
            if (l.Cliquabilite.Contient(C::cCategorie)) {
                bool& deploye = deploiements[TypeInfoSelectionBalaise::DeLigne(l)];
                deploye = deploye || l.Cliquabilite.Contient(C::cDeployee);
            }
            // Must run before the index is emptied, while the old numbers still lead to their
            // references. When the choice is not kept, both sets were cleared beforehand and the
            // saved lists come out empty.
            if (FNumerosAjoutes.Contains(n)) ajoutees.push_back(TypeInfoSelectionBalaise::DeLigne(l));
            else if (FNumerosRetires.Contains(n)) retirees.push_back(TypeInfoSelectionBalaise::DeLigne(l));
        }
        FInfosAjoutees = TableauDe(ajoutees);
        FInfosRetirees = TableauDe(retirees);
        // 5 (raised before the screen adds its lines: a failure there leaves no state derived
        // from the old lines current)
        xi->Vider();
        // Both counters describe the lines just removed and must restart before new ones are
        // added.
        table->DernierNumeroDIndentation().Clear();
        table->SetDernierOrdreCreation(0);
        ChoixModifie();
        // 6: a failure leaves FReconstruire True, so the next fill rebuilds again
        RemplirLignes();
        // 7
        SurChangementCoche(AListe);
        // 8
        MajStringsTri();
        // 9: in a list without checks, the categories above the memorised chosen lines open
        TypeEnsemble<uint32_t> aOuvrir;
        // With checks nothing is opened and the set stays empty.
        if (!avecCheck) {
            std::vector<uint32_t> ancetres;
            const int32_t nb = TCustomXi::NombreArticles(xi);
            // held here: a loop over the view of a temporary would read it once freed
            const TypeEnsemble<uint32_t> choisies = RefsEnNumeros(DetailSelecAff::Vue(FRefsMemorisees.Ajoutes));
            for (const uint32_t n : choisies.Vue()) {
                uint32_t p = Ligne(n).FChampParente;
                // bounded: an explicit parent given by a screen could close a loop
                for (int32_t i = 0; p != 0 && i < nb && xi->ArticleExiste(p); ++i) {
                    // Several chosen lines may share an ancestor and add it more than once; that
                    // is harmless, as the set is only asked whether it contains a number.
                    ancetres.push_back(p);
                    p = Ligne(p).FChampParente;
                }
            }
            aOuvrir = EnsembleDe(std::move(ancetres));
        }
        // 10: the selectable lines below each category, counted in one walk over the parents
        std::vector<uint32_t> categories;
        for (const uint32_t n : xi->Numeros())
            if (Ligne(n).Cliquabilite.Contient(C::cCategorie)) categories.push_back(n);
        // One counter per category, matched by position in the categories vector.
        std::vector<int32_t> selectionnables(categories.size(), 0);
        table->ParcourirDescendants(categories, [&](size_t AIndice, uint32_t ADescendant) {
            const TypeContenuLigne& f = Ligne(ADescendant);
            const TypeCliquabiliteLigne ff = f.Cliquabilite;
            if (ff.Contient(C::cElementMasque) || ff.Contient(C::cNonSelectionnable) || ff.Contient(C::cEchoSelectionVersFils))
                return;
            ++selectionnables[AIndice];
            table->SetGenreLignePrincipale(f.GenreLigne);
        });
        size_t categorie = 0;
        for (const uint32_t n : xi->GetNumerosArticles()) {
            const TypeContenuLigne& l = Ligne(n);
            if (!l.Cliquabilite.Contient(C::cCategorie)) continue;
            TypeContenuLigne c = l;
            if (FConserverSelection) {
                // Used only for a category that was not there before the rebuild. For a known one
                // the earlier state replaces this value: a category the user had collapsed stays
                // collapsed even with a chosen line below it. When the choice is not kept, the
                // flags set by RemplirLignes stand.
                bool deploye = c.Cliquabilite.Contient(C::cDeployee) || aOuvrir.Contains(n);
                if (const auto it = deploiements.constFind(TypeInfoSelectionBalaise::DeLigne(c)); it != deploiements.cend())
                    deploye = *it;
                c.FEstDeploye = deploye;
                if (deploye) c.Cliquabilite.Inclure(C::cDeployee);
                else c.Cliquabilite.Exclure(C::cDeployee);
            }
            // Takes the counts in sequence, so this walk must meet the categories in the same
            // order as the one that filled the vector. The index therefore advances only for
            // categories, after the continue above.
            c.NbSousNoeudsSelectionnables = selectionnables[categorie++];
            xi->ModifierArticle(n, c);
        }
        // 11
        if (AListe) Trier(AListe, AListe->ColonneTri1(), AListe->ColonneTri2());
        // Comes last because it needs the final flags and expansion states written above. It also
        // runs without a list, when the sort call is skipped.
        table->MajVisibilitesEtTri();
    };
    // 12: in a list without checks the lines the screen added as chosen become the choice
    ChoixAutourDesLignes(AListe, lignes);
    // Trier, called in step 11, lowers this flag when the list is already initialised. Without
    // raising it here, the next fill would keep the lines although nobody asked for a simple
    // reordering.
    FReconstruire = true;
}
