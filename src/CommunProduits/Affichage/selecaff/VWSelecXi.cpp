/*
 * Lists the records of a table by number beneath a few text lines, translating between line
 * positions, which last for one fill, and record numbers, which outlast it. A fill takes the
 * sorted numbers from GetNumerosTries, reverses and filters them, and leaves in FNumerosLignes the
 * number shown on each record line. LigneEnNumero reads that array, and the cell calls go through
 * it to reach the hooks that a descendant overrides by number. Old positions must therefore be
 * converted before the array is replaced. The stored choice, FNumerosChoisis and
 * FLignesTexteChoisies, seeds a fill that has no earlier record lines to read from.
 */
#include "CommunProduits/Affichage/selecaff/VWSelecXi.h"

#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "database/IndexXi.h"

#include <algorithm>

VW_RESOURCESTRING(SIndexAbsentContenuSelecXi, "La liste des articles demande un index, et aucun n'est donné.");

namespace {

// Returns its argument so that it can sit inside a constructor's initialiser list: the exception
// leaves before GetTable or TousLesNumeros is called through a null pointer.
TIndexComparaison_* IndexExige(TIndexComparaison_* AIndex)
{
    if (!AIndex) throw EArgumentException(LoadResString(SIndexAbsentContenuSelecXi));
    return AIndex;
}

QList<uint32_t> NumerosDeIndex(TIndexComparaison_* AIndex)
{
    // The array is held in a local so that begin and end, taken separately, come from the same
    // live object.
    const TArray<uint32_t> numeros = IndexExige(AIndex)->TousLesNumeros();
    return QList<uint32_t>(numeros.begin(), numeros.end());
}

template <typename E>
TypeEnsemble<E> EnsembleDe(const QList<E>& AElements)
{
    return TypeEnsemble<E>(std::span<const E>(AElements.constData(), size_t(AElements.size())));
}

}   // namespace

TContenuSelecXi::TContenuSelecXi(TCustomXi* AXi, TIndexComparaison_* AIndex, const QList<uint32_t>& ANumeros,
                                 const QList<uint32_t>& ANumerosChoisis)
    : FXi(AXi), FIndex(AIndex)
{
    // The numbers are kept as given, duplicates and vanished records included; sorting and
    // filtering wait for the fill.
    FNumeros.Assign(std::span<const uint32_t>(ANumeros.constData(), size_t(ANumeros.size())));
    FNumerosCochesInitiaux = EnsembleDe(ANumerosChoisis);
    // The choice starts equal to the initial checks. The two sets then part:
    // FNumerosCochesInitiaux stays as the reference that Remplir subtracts, while FNumerosChoisis
    // follows the user.
    FNumerosChoisis = FNumerosCochesInitiaux;
    auto* interfaceur = NewObject<TInterfaceurListe>(FXi);
    // record lines are never group lines
    interfaceur->ProcInfosCumul = [](uint32_t, TypeInfoCumul& AInfos) {
        AInfos = TypeInfoCumul();
        return false;
    };
    FInterfaceurListe = interfaceur;
}

TContenuSelecXi::TContenuSelecXi(TIndexComparaison_* AIndex, const QList<uint32_t>& ANumeros,
                                 const QList<uint32_t>& ANumerosChoisis)
    : TContenuSelecXi(IndexExige(AIndex)->GetTable(), AIndex, ANumeros, ANumerosChoisis)
{
}

TContenuSelecXi::TContenuSelecXi(TIndexComparaison_* AIndex, const QList<uint32_t>& ANumerosChoisis)
    : TContenuSelecXi(AIndex, NumerosDeIndex(AIndex), ANumerosChoisis)
{
    // FNumeros received a snapshot of the index through the delegated constructor, but with this
    // flag GetNumerosTries asks the index again at each fill, so records indexed later show up
    // too.
    FToutIndex = true;
}

TContenuSelecXi::~TContenuSelecXi() = default;

// ---------------------------------------------------------------- content model

void TContenuSelecXi::GetInterfaceurListe(RefPtr<IInterfaceurListe>& AInterfaceur) { AInterfaceur = FInterfaceurListe; }

// Ignores the added and removed lines it is handed and reads the list's whole choice instead. The
// positions are resolved through FNumerosLignes, so the list must still show the lines of the last
// fill.
bool TContenuSelecXi::MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec&, const TypeLignesSelec&)
{
    LignesEnNumeros(AListe->GetLignesChoisies(), FNumerosChoisis, FLignesTexteChoisies);
    return true;
}

// On entry AAjoutees and ARetirees hold positions of the previous fill, on return positions of the
// new one. In between they travel as numbers (A, R) and text positions (TA, TR), which is how a
// choice follows its record when the order changes.
bool TContenuSelecXi::Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees,
                              int32_t& ANbLignes, bool AGarderSelection)
{
    // 1: the choice read from the lines as they were before this fill
    TypeEnsemble<uint32_t> A, R;
    TypeEnsemble<int32_t> TA, TR;
    if (AGarderSelection) {
        LignesEnNumeros(AAjoutees, A, TA);
        // Both conversions read the old FNumerosLignes, so they have to come before step 7
        // replaces it.
        LignesEnNumeros(ARetirees, R, TR);
    } else if (FNumerosLignes.Length() == 0) {
        // Reached when nothing is to be kept and there is no record line yet: a first fill, or one
        // after DefinirChoix emptied the array. With record lines present and AGarderSelection
        // false, A stays empty and the selection is dropped.
        A = FNumerosChoisis;
        TA = FLignesTexteChoisies;
    }
    // 2: the initially checked show checked by their initial state, not as additions
    if (AListe && AListe->EstListeAvecCoche()) {
        // Example: 4 and 7 initially checked, 4, 7 and 9 chosen: only 9 is reported as added,
        // since GetEtatCocheInitial already answers checked for 4 and 7.
        A = A - FNumerosCochesInitiaux;
        TA = TA - FLignesTexteCocheesInitiales;
    }
    // 3, 4
    TypeLignesSelec ajoutees, retirees;
    const int32_t F = int32_t(FLignesTexte.size());
    for (int32_t i = 0; i < F; ++i) {
        if (TA.Contains(i)) ajoutees.append(i);
        if (TR.Contains(i)) retirees.append(i);
    }
    // 5
    TArray<uint32_t> numeros;
    GetNumerosTries(numeros);
    // GetNumerosTries may hand back an array still shared with FNumeros or the index. Reversing
    // and compacting it in place would then reorder its source, so a shared array is copied first
    // and an unshared one is reused.
    if (numeros.RefCount() > 1) numeros = numeros.Copy();   // written over below
    // The reversal comes before the loop numbers the lines, so the positions given out below are
    // already those of the descending display.
    if (FInterfaceurListe->GetSensTri()[0] == -1) std::reverse(numeros.begin(), numeros.end());
    // 6: the line numbers are written over the sorted numbers, which are never behind them: the
    // array is allocated once per fill
    int32_t n = 0;
    const int32_t total = numeros.Length();
    for (int32_t i = 0; i < total; ++i) {
        const uint32_t numero = numeros[i];
        if (FFiltre && !FFiltre(numero)) continue;
        if (A.Contains(numero)) ajoutees.append(F + n);
        if (R.Contains(numero)) retirees.append(F + n);
        numeros[n++] = numero;
    }
    // 7
    if (n < total) numeros.SetLength(n);
    FNumerosLignes = std::move(numeros);
    AAjoutees = std::move(ajoutees);
    ARetirees = std::move(retirees);
    ANbLignes = F + n;
    return false;
}

bool TContenuSelecXi::LigneEnNumero(int32_t ALigne, uint32_t& ANumero)
{
    const int32_t k = ALigne - int32_t(FLignesTexte.size());
    if (k >= 0 && ALigne >= 0 && k < FNumerosLignes.Length()) {
        ANumero = FNumerosLignes[k];
        return true;
    }
    ANumero = 0;
    return false;
}

TypeEtatCoche TContenuSelecXi::GetEtatCocheInitial(TListeSelec*, int32_t ALigne)
{
    uint32_t numero = 0;
    if (LigneEnNumero(ALigne, numero))
        return FNumerosCochesInitiaux.Contains(numero) ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
    return EstLigneTexte(ALigne) && FLignesTexteCocheesInitiales.Contains(ALigne) ? TypeEtatCoche::cEtatCoche
                                                                                    : TypeEtatCoche::cEtatDecoche;
}

TypeEtatCoche TContenuSelecXi::GetEtatCocheGenerale(TListeSelec* AListe)
{
    const TypeEtatCoche defaut = inherited::GetEtatCocheGenerale(AListe);
    // every record chosen counts as all chosen, whatever the text lines
    const int32_t F = int32_t(FLignesTexte.size());
    TypeLignesSelec avecCoche;
    for (const int32_t l : AListe->GetLignesAvecCoche())
        if (l >= F) avecCoche.append(l);
    // Without this exit, a list with no checkable record and no choice would compare two empty
    // lists as equal and show the general box checked.
    if (avecCoche.isEmpty()) return defaut;
    // both ascending, without repeats
    return AListe->GetLignesChoisies() == avecCoche ? TypeEtatCoche::cEtatCoche : defaut;
}

bool TContenuSelecXi::GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes)
{
    // The inherited answer is kept as the result even when text lines are taken out of ALignes
    // below. Compatible text lines stay in, since they may be checked together with records.
    const bool r = inherited::GetLignesCocheGenerale(AListe, AEtat, ALignes);
    const int32_t F = int32_t(FLignesTexte.size());
    const bool aucunInitial = FNumerosCochesInitiaux.IsEmpty() && FLignesTexteCocheesInitiales.IsEmpty();
    // a click on the general box checks the records, never a text line
    if (!FLignesTexteCompatibles && F > 0 &&
        (AEtat == TypeEtatCoche::cEtatMixte || (AEtat == TypeEtatCoche::cEtatDecoche && aucunInitial)))
        ALignes.removeIf([F](int32_t L) { return L < F; });
    return r;
}

// Works on the deleted lines' positions, so it must run before the next fill. A number is dropped
// from FNumeros, with all its repeats, only if its record is really gone; a record whose deletion
// did not happen stays listed.
void TContenuSelecXi::ApresSuppression(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TypeEnsemble<uint32_t> numeros;
    TypeEnsemble<int32_t> textes;
    LignesEnNumeros(ALignes, numeros, textes);
    for (const uint32_t n : numeros.Vue())
        if (!FXi->ArticleExiste(n)) FNumeros.RemoveAll(n);
}

int32_t TContenuSelecXi::DeplacerLignes(TListeSelec* AListe, const TypeCoordListeSelec& ASource,
                                        const TypeCoordListeSelec& ACible)
{
    // Working copies, since DeplacerNumero takes both by reference: a descendant may correct the
    // destination, and the selection below follows the corrected row. Moving a text line skips the
    // hook but still selects the destination.
    TypeCoordListeSelec origine = ASource, destination = ACible;
    uint32_t numero = 0;
    if (LigneEnNumero(origine.Rang, numero)) DeplacerNumero(AListe, numero, origine, destination);
    // the grid's selection counts rows from 1 past the title rows, whatever their number (as
    // TListeSelec::RangEnLigne reads it): the grid row of the line would miss by the title rows
    AListe->SelectionnerLignes({destination.Rang + 1});
    return -1;
}

bool TContenuSelecXi::SontCompatibles(TListeSelec*, int32_t ALigne, int32_t AAutreLigne)
{
    if (FLignesTexteCompatibles) return true;
    uint32_t n = 0;
    // Two lines go together when both are records or both are not; n only receives the numbers and
    // is not read.
    return LigneEnNumero(ALigne, n) == LigneEnNumero(AAutreLigne, n);
}

QString TContenuSelecXi::GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne)
{
    uint32_t numero = 0;
    if (LigneEnNumero(ALigne, numero)) {
        QString texte;
        GetTexteCelluleNumero(texte, numero, AColonne);
        return texte;
    }
    return EstLigneTexte(ALigne) ? FLignesTexte[ALigne] : QString();
}

bool TContenuSelecXi::GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                                 TypeOptionsAffichageCellule& AOptions)
{
    uint32_t numero = 0;
    // The number stays 0 for a text line, and the hook below is still called with it. It runs
    // after the merge has been set, so a descendant has the last word on the options.
    if (EstLigneTexte(ALigne)) AOptions.FusionLigneEntiere = true;
    else LigneEnNumero(ALigne, numero);
    return GetOptionsAffichageCelluleNumero(AListe, numero, AColonne, AOptions);
}

TGraphic* TContenuSelecXi::GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                           TypeOptionsAffichageImageCellule& AOptions)
{
    uint32_t numero = 0;
    return LigneEnNumero(ALigne, numero) ? GetImageCelluleNumero(AListe, numero, AColonne, AOptions) : nullptr;
}

TypeInfoChar TContenuSelecXi::GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                                  TypeOptionsAffichageImageCellule& AOptions)
{
    uint32_t numero = 0;
    return LigneEnNumero(ALigne, numero) ? GetCaractereCelluleNumero(AListe, numero, AColonne, AOptions)
                                         : TypeInfoChar();
}

void TContenuSelecXi::DessinerCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                      const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                      const TRect& ARect)
{
    uint32_t numero = 0;
    if (LigneEnNumero(ALigne, numero)) DessinerCelluleNumero(AListe, numero, AColonne, ALigne, AOptions, ACanvas, ARect);
}

// ---------------------------------------------------------------- added operations

void TContenuSelecXi::GetNumerosTries(TArray<uint32_t>& ANumeros)
{
    if (!FIndex) {
        ANumeros = FNumeros.Items();
    } else if (FToutIndex) {
        // the index's own walk is already its sort of what it holds
        ANumeros = FIndex->TousLesNumeros();
    } else {
        // Goes through the index to order a given list of numbers, where the branch above lists
        // whatever the index contains. FNumeros itself keeps its order.
        ANumeros = FIndex->TrierNumeros(FNumeros.Vue(), false);
    }
}

bool TContenuSelecXi::GetOptionsAffichageCelluleNumero(TListeSelec*, uint32_t, int32_t, TypeOptionsAffichageCellule&)
{
    return true;
}

TGraphic* TContenuSelecXi::GetImageCelluleNumero(TListeSelec*, uint32_t, int32_t, TypeOptionsAffichageImageCellule&)
{
    return nullptr;
}

TypeInfoChar TContenuSelecXi::GetCaractereCelluleNumero(TListeSelec*, uint32_t, int32_t,
                                                        TypeOptionsAffichageImageCellule&)
{
    return {};
}

void TContenuSelecXi::DessinerCelluleNumero(TListeSelec*, uint32_t, int32_t, int32_t,
                                            const TypeOptionsAffichageCellule&, TCanvas*, const TRect&)
{
}

void TContenuSelecXi::DeplacerNumero(TListeSelec*, uint32_t, TypeCoordListeSelec&, TypeCoordListeSelec&) {}

// ---------------------------------------------------------------- other operations

void TContenuSelecXi::GetNumerosChoisis(QList<uint32_t>& ANumeros) const
{
    // Deleting a record does not take its number out of FNumerosChoisis, so the vanished ones are
    // left out here, at reading time.
    const TArray<uint32_t> existants = FXi->FiltrerNumerosExistants(FNumerosChoisis.Vue());
    ANumeros = QList<uint32_t>(existants.begin(), existants.end());
}

void TContenuSelecXi::GetLignesTexteChoisies(QList<int32_t>& ALignes) const
{
    ALignes = QList<int32_t>(FLignesTexteChoisies.Vue().begin(), FLignesTexteChoisies.Vue().end());
}

void TContenuSelecXi::ChangerIndex(TIndexComparaison_* AIndex)
{
    // The numbers kept here belong to FXi and would name other records in another table. A null
    // index is ignored as well, so an existing order cannot be removed this way.
    if (AIndex && AIndex->GetTable() == FXi) FIndex = AIndex;
}

// Splits positions into record numbers and text positions, replacing what both sets held. Any line
// that resolves to no record lands among the text positions, so ALignes must come from the current
// fill.
void TContenuSelecXi::LignesEnNumeros(const TypeLignesSelec& ALignes, TypeEnsemble<uint32_t>& ANumeros,
                                      TypeEnsemble<int32_t>& ALignesTexte)
{
    ANumeros.Clear();
    ALignesTexte.Clear();
    QList<uint32_t> numeros;
    QList<int32_t> textes;
    numeros.reserve(ALignes.size());
    for (const int32_t l : ALignes) {
        uint32_t n = 0;
        if (LigneEnNumero(l, n)) numeros.append(n);
        else textes.append(l);
    }
    ANumeros = EnsembleDe(numeros);
    ALignesTexte = EnsembleDe(textes);
}

void TContenuSelecXi::DefinirLignesTexte(const QStringList& ATextes, const QList<int32_t>& ACocheesInitiales,
                                         bool ACompatibles)
{
    FLignesTexte = ATextes;
    FLignesTexteCocheesInitiales = EnsembleDe(ACocheesInitiales);
    FLignesTexteCompatibles = ACompatibles;
    // The initial checks of the text lines also become their current choice, as the constructor
    // does for records.
    FLignesTexteChoisies = FLignesTexteCocheesInitiales;
}

void TContenuSelecXi::DefinirChoix(TListeSelec* AListe, const QList<uint32_t>& ANumeros,
                                   const QList<int32_t>& ALignesTexte)
{
    // Emptying the line array is what makes the next Remplir start from the two sets assigned
    // below; with old record lines left in place, a fill that keeps no selection would ignore
    // them. With no list, the new choice waits for the first fill.
    FNumerosLignes = TArray<uint32_t>();
    FNumerosChoisis = EnsembleDe(ANumeros);
    FLignesTexteChoisies = EnsembleDe(ALignesTexte);
    if (AListe) AListe->Actualiser(false);
}
