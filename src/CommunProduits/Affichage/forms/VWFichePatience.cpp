/*
 * Keeps two tables under the same identifiers, one of existing wait windows and one of creations
 * put off, and an identifier is in one of them at most. Instancier fills one or the other
 * according to the mode given at construction. The setters address the window when there is one
 * and otherwise note the value in the record; Afficher turns a record into a window and replays
 * what was noted. The two functions at the end put this factory behind the framework's progress
 * interfaces.
 */
#include "CommunProduits/Affichage/forms/VWFichePatience.h"

#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "core/containers/ContainerErrors.h"

// The owner is noted before the windows are disabled, and both happen when the operation starts,
// not when its window finally shows.
TypeInfoCreationDiffereeMerePatience TypeInfoCreationDiffereeMerePatience::Create(TVWPatienceOptions AOptions,
                                                                                 const QString& ACaption)
{
    TypeInfoCreationDiffereeMerePatience r;
    r.ProprietaireInit = GetFichePremierPlan(nullptr);
    // winId() would force a native window into existence, so the handle is read only from a form
    // that already has one; otherwise it stays 0.
    if (r.ProprietaireInit && r.ProprietaireInit->testAttribute(Qt::WA_WState_Created))
        r.HandleProprietaireInit = r.ProprietaireInit->winId();
    r.Options = AOptions;
    r.Caption = ACaption;
    r.DesactivateurFenetres = CreerDesactivateurFenetres();
    r.DesactivateurFenetres->Desactiver();
    return r;
}

// The QPointer turns null when the noted form is destroyed, so a form gone since the recording
// leads to a new search.
QWidget* TypeInfoCreationDiffereeMerePatience::Proprietaire() const
{
    if (ProprietaireInit && ProprietaireInit->isVisible()) return ProprietaireInit;
    return GetFichePremierPlan(nullptr);
}

TFabriqueMerePatience::TFabriqueMerePatience(bool ACreationDifferee)
    : inherited(true), FCreationDifferee(ACreationDifferee)
{
}

// Deletes no window, as the table holds plain pointers; records still waiting go with their table.
TFabriqueMerePatience::~TFabriqueMerePatience() = default;

void TFabriqueMerePatience::Instancier(const TGUID& AIdentifiant, TVWPatienceOptions AOptions, const QString& ACaption)
{
    // Both tables are looked at before anything changes, so a refused duplicate leaves the first
    // entry as it was.
    if (FFenetres.contains(AIdentifiant) || FCreations.contains(AIdentifiant)) Conteneurs::LeverDoublon();
    if (FCreationDifferee) {
        FCreations.insert(AIdentifiant, TypeInfoCreationDiffereeMerePatience::Create(AOptions, ACaption));
        return;
    }
    // Made at once, the window receives no disabler; a deferred one receives the disabler of its
    // record.
    FFenetres.insert(AIdentifiant, CreerFiche<TVWMerePatience>(GetFichePremierPlan(nullptr), nullptr, this,
                                                               AIdentifiant, ACaption, AOptions));
}

void TFabriqueMerePatience::Liberer(const TGUID& AIdentifiant)
{
    // take() removes the entry before the deletion, so a call to FenetreDetruite on the way finds
    // nothing left to remove. It gives null for an unknown identifier.
    if (TVWMerePatience* f = FFenetres.take(AIdentifiant)) {
        delete f;
        return;
    }
    // the record's disabler gives the windows back as it goes
    FCreations.remove(AIdentifiant);
}

void TFabriqueMerePatience::Afficher(const TGUID& AIdentifiant)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) {
        f->Afficher();
        return;
    }
    const auto i = FCreations.constFind(AIdentifiant);
    if (i == FCreations.constEnd()) return;
    // A copy, because erase() destroys the record. It also holds a reference to the disabler, so
    // the other windows are not given back between the erasure and the creation of the window.
    const TypeInfoCreationDiffereeMerePatience info = *i;
    FCreations.erase(i);
    auto* f = CreerFiche<TVWMerePatience>(info.Proprietaire(), info.DesactivateurFenetres.Get(), this, AIdentifiant,
                                          info.Caption, info.Options);
    FFenetres.insert(AIdentifiant, f);
    // The flags tell a value set on purpose from a default: a recorded 0 or empty text is
    // replayed, an untouched one is not. The bounds go before the value so that it meets its final
    // range.
    if (info.ChangeTitreModifie) f->SetChangeTitre(info.ChangeTitre);
    if (info.TexteInfoModifie) f->SetTexteInfo(info.TexteInfo);
    if (info.ValeurMinModifiee) f->SetValeurMin(info.ValeurMin);
    if (info.ValeurMaxModifiee) f->SetValeurMax(info.ValeurMax);
    if (info.ValeurModifiee) f->SetValeur(info.Valeur);
    f->Afficher();
}

// A creation still waiting is neither cancelled nor changed by this.
void TFabriqueMerePatience::Masquer(const TGUID& AIdentifiant)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) f->Masquer();
}

// Like the other setters, this one ignores an unknown identifier; while the creation waits, the
// last text recorded wins.
void TFabriqueMerePatience::SetChangeTitre(const TGUID& AIdentifiant, const QString& ATexte)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) {
        f->SetChangeTitre(ATexte);
    } else if (auto i = FCreations.find(AIdentifiant); i != FCreations.end()) {
        i->ChangeTitre = ATexte;
        i->ChangeTitreModifie = true;
    }
}

void TFabriqueMerePatience::SetTexteInfo(const TGUID& AIdentifiant, const QString& ATexte)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) {
        f->SetTexteInfo(ATexte);
    } else if (auto i = FCreations.find(AIdentifiant); i != FCreations.end()) {
        i->TexteInfo = ATexte;
        i->TexteInfoModifie = true;
    }
}

// While waiting, the value is stored as given, without comparing it to the recorded bounds.
void TFabriqueMerePatience::SetValeur(const TGUID& AIdentifiant, int32_t AValeur)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) {
        f->SetValeur(AValeur);
    } else if (auto i = FCreations.find(AIdentifiant); i != FCreations.end()) {
        i->Valeur = AValeur;
        i->ValeurModifiee = true;
    }
}

void TFabriqueMerePatience::SetValeurMin(const TGUID& AIdentifiant, int32_t AValeurMin)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) {
        f->SetValeurMin(AValeurMin);
    } else if (auto i = FCreations.find(AIdentifiant); i != FCreations.end()) {
        i->ValeurMin = AValeurMin;
        i->ValeurMinModifiee = true;
    }
}

void TFabriqueMerePatience::SetValeurMax(const TGUID& AIdentifiant, int32_t AValeurMax)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) {
        f->SetValeurMax(AValeurMax);
    } else if (auto i = FCreations.find(AIdentifiant); i != FCreations.end()) {
        i->ValeurMax = AValeurMax;
        i->ValeurMaxModifiee = true;
    }
}

// Options need no flag: Instancier gives them a value and Afficher hands them to the constructor.
void TFabriqueMerePatience::SetOptions(const TGUID& AIdentifiant, TVWPatienceOptions AOptions)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant))
        f->SetOptions(AOptions);
    else if (auto i = FCreations.find(AIdentifiant); i != FCreations.end())
        i->Options = AOptions;
}

bool TFabriqueMerePatience::Interruption(const TGUID& AIdentifiant)
{
    TVWMerePatience* f = FFenetres.value(AIdentifiant);
    return !f || f->EstInterrompu();
}

void TFabriqueMerePatience::NettoyerInterruption(const TGUID& AIdentifiant)
{
    if (TVWMerePatience* f = FFenetres.value(AIdentifiant)) f->NettoyerInterruption();
}

// The rectangle includes the frame the platform draws around the window.
QRect TFabriqueMerePatience::GetScreenRect(const TGUID& AIdentifiant)
{
    TVWMerePatience* f = FFenetres.value(AIdentifiant);
    return f ? f->frameGeometry() : QRect(0, 0, 0, 0);
}

// Only forgets the pointer; the window is being destroyed elsewhere.
void TFabriqueMerePatience::FenetreDetruite(const TGUID& AIdentifiant)
{
    FFenetres.remove(AIdentifiant);
}

RefPtr<IFabriqueProgression> CreerFabriqueMerePatience(bool ACreationDifferee)
{
    const RefPtr<IFabriqueProgressionAsync> fabrique(NewObject<TFabriqueMerePatience>(ACreationDifferee));
    return CreerFabriqueProgression(fabrique.Get());
}

// Creation is immediate here, and each call makes a factory of its own.
RefPtr<IProgression> CreerProgression(TVWPatienceOptions AOptions, const QString& ACaption)
{
    return CreerFabriqueMerePatience(false)->NouvelleProgression(AOptions, ACaption);
}
