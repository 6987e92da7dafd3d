/*
 * Shows an origin list and a destination list side by side and passes uint32_t elements between
 * them by button, double click or drag. FOrigine and FDestination hold the elements and row r
 * shows the one at position r - 1, so a change to either needs new row counts and a selection
 * worked out again from the elements. A passage turns rows into elements, splits them by the
 * owner's per-element test, asks the owner about the lot, then moves, reselects and refreshes.
 * Reordering the destination is left to the owner, who is asked through FOnMoveItem.
 */
#include "CommunProduits/Affichage/skinliste/VWSkinTransfert.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "core/containers/ContainerErrors.h"

#include <QEvent>
#include <algorithm>
#include <span>
#include <vector>

VW_RESOURCESTRING(STransfertTous, "Tous >");
VW_RESOURCESTRING(STransfertAucun, "< Aucun");
VW_RESOURCESTRING(SAjouterLignesGauche, "Ajouter les lignes sélectionnées de la liste de gauche");
VW_RESOURCESTRING(SLignesNonAjoutables, "Ces lignes ne peuvent pas être ajoutées");
VW_RESOURCESTRING(SLigneNonDeplacable, "Cette ligne ne peut pas être déplacée");
VW_RESOURCESTRING(SLigneNonDeposable, "Cette ligne ne peut pas être déposée ici");
VW_RESOURCESTRING(SLignesNonDeposables, "Ces lignes ne peuvent pas être déposées ici");
VW_RESOURCESTRING(SRetirerLignesDroite, "Retirer les lignes sélectionnées de la liste de droite");
VW_RESOURCESTRING(SLignesNonRetirables, "Ces lignes ne peuvent pas être retirées de la liste de droite");

namespace {

// The elements at the rows (from 1) of one side; rows beyond its elements are left out.
template <typename TElements>
std::vector<uint32_t> ElementsDesLignes(const TypeEnsemble<uint32_t>& ALignes, const TElements& AElements)
{
    // Rows count from 1 and the containers from 0: rows {1, 3, 7} of a side with 3 elements give
    // the elements at positions 0 and 2, and row 7 is dropped.
    std::vector<uint32_t> e;
    for (int32_t i = 0; i < ALignes.Count(); ++i)
        if (const int32_t r = int32_t(ALignes[i]); r >= 1 && r <= AElements.Count()) e.push_back(AElements[r - 1]);
    return e;
}

// Each element into AAcceptes when it passes, else into ARefuses.
template <typename TPasse>
void Partager(std::span<const uint32_t> AElements, TPasse APasse, TypeEnsemble<uint32_t>& AAcceptes,
              TypeEnsemble<uint32_t>& ARefuses)
{
    // The results are values held apart from the source, so a caller may pass a live view of
    // FOrigine or FDestination and change that container once the split is done.
    for (const uint32_t e : AElements) (APasse(e) ? AAcceptes : ARefuses).Add(e);
}

} // namespace

// ---------------------------------------------------------------- construction

TVWSkinTransfert::TVWSkinTransfert(QWidget* AOwner) : inherited(AOwner)
{
    SetCaption(QString());
    resize(314, 174);
    FPanneauBoutons = new TVWSkinPanel(this);
    FPanneauBoutons->setObjectName(QStringLiteral("PanneauBoutons"));
    DefinirAlignement(FPanneauBoutons, TAlign::alClient);
    FListeOrigine = CreerListe(QStringLiteral("SkinListeOrigine"));
    DefinirAlignement(FListeOrigine, TAlign::alLeft);
    FListeDestination = CreerListe(QStringLiteral("SkinListeDestination"));
    DefinirAlignement(FListeDestination, TAlign::alRight);
    // Wired once both lists exist, because a selection in one list clears the selection of the
    // other (see SelectionChangee).
    RelierListe(FListeOrigine, TypeListeSelection::Origine);
    RelierListe(FListeDestination, TypeListeSelection::Destination);
    FBoutonAjouter = CreerBouton(QStringLiteral(">>"), Methode<&TVWSkinTransfert::ClicAjouter>(this));
    FBoutonRetirer = CreerBouton(QStringLiteral("<<"), Methode<&TVWSkinTransfert::ClicRetirer>(this));
    FBoutonTous = CreerBouton(LoadResString(STransfertTous), Methode<&TVWSkinTransfert::ClicTous>(this));
    FBoutonAucun = CreerBouton(LoadResString(STransfertAucun), Methode<&TVWSkinTransfert::ClicAucun>(this));
    FListeDestination->SetAvecBouton(TypeBoutonInterne::bFlecheHaut, true);
}

// FEnDestruction makes SelectionChangee return at once, so a selection event raised while one list
// is going does not reach the other list or the buttons. A deleted QObject leaves its parent's
// children, so the base destructor does not delete the lists a second time.
TVWSkinTransfert::~TVWSkinTransfert()
{
    // The lists call back into the control's events: they go while it is whole.
    FEnDestruction = true;
    delete FListeOrigine;
    FListeOrigine = nullptr;
    delete FListeDestination;
    FListeDestination = nullptr;
}

// Both lists start with a single row, the title, and without column objects: the owner brings the
// columns through AjouterColonne and AffecterNombresLignes sets the rows.
TVWSkinListe* TVWSkinTransfert::CreerListe(const QString& ANom)
{
    auto* l = new TVWSkinListe(this);
    l->setObjectName(ANom);
    l->SetOkTOptions({TOkTOption::AvecMultiSelec, TOkTOption::AvecDragMulti, TOkTOption::AvecDragDrop});
    l->SetRowCount(1);
    l->SetColCount(1);
    l->SetFixedCols(0);
    l->SetFixedRows(1);
    l->GetLibelleExtraction()->SetVisible(false);
    l->GetLibelleSelection()->SetVisible(false);
    l->SetAvecBouton(TypeBoutonInterne::bExport, false);
    l->SetScrollBars(TScrollStyle::ssVertical);
    l->ViderColonnes();
    return l;
}

// Hangs the control's handlers on one list. Each handler captures the side it serves, so the same
// methods work for both lists.
void TVWSkinTransfert::RelierListe(TVWSkinListe* AListe, TypeListeSelection ACote)
{
    const bool origine = ACote == TypeListeSelection::Origine;
    AListe->SurSelection = [this, ACote](QObject*) { SelectionChangee(ACote); };
    // The relays read the control's event at each call: the owner may assign it later.
    const auto relaisRequete = [](const TRequeteEvent* AEvenement) {
        // What is captured is the address of the control's event member, not the handler it holds
        // now, so the relay is valid only as long as the control. An event without a handler
        // answers false.
        return [AEvenement](QObject* ASender, TListCoord ACellule) {
            return *AEvenement ? (*AEvenement)(ASender, ACellule) : false;
        };
    };
    const auto relais = [](const TNotifyEventTransfert* AEvenement) {
        return [AEvenement](QObject* ASender) {
            if (*AEvenement) (*AEvenement)(ASender);
        };
    };
    AListe->SurAvancer = relaisRequete(origine ? &SurAvancerOrigine : &SurAvancerDestination);
    AListe->SurAccederAuPremier = relaisRequete(origine ? &SurAccederAuPremierOrigine : &SurAccederAuPremierDestination);
    AListe->SurSauverPointeurs = relais(origine ? &SurSauverOrigine : &SurSauverDestination);
    AListe->SurRestaurerPointeurs = relais(origine ? &SurRestaurerOrigine : &SurRestaurerDestination);
    AListe->SurSuppression = relais(origine ? &SurSuppressionOrigine : &SurSuppressionDestination);
    // The owner gets the row counted from 0 under the titles: with one title row, grid row 3 is
    // passed as 2.
    AListe->OnDragTitle = [this, AListe, origine](QObject* ASender, int32_t ACol, int32_t ARow) {
        const TChaineEvent& e = origine ? SurInfoDragOrigine : SurInfoDragDestination;
        return e ? e(ASender, ACol, ARow - AListe->GetFixedRows()) : QString();
    };
    AListe->OnMouseDown = [this, ACote](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
        MouseDown(ACote);
    };
    AListe->OnMouseUp = [this, ACote](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
        MouseUp(ACote);
    };
    AListe->SurAccederHint = [this, ACote](QObject*, int32_t, int32_t ALigne, const QString&, int32_t&) {
        return HintLigne(ACote, ALigne);
    };
    AListe->SurForcerHint = [](QObject*, int32_t, const QString&) { return true; };
    AListe->OnDragInfos = [this, ACote](QObject*, TDragControlVelloria* AObjet, TDragState, TListCoord AOrigine,
                                        TListCoord ACible) { DragInfos(ACote, AObjet, AOrigine, ACible); };
    AListe->OnDropInfos = [this, ACote](QObject*, TDragControlVelloria*, TDropTargetInfo AGenre, TListCoord AOrigine,
                                        TListCoord ACible) { DropInfos(ACote, AGenre, AOrigine, ACible); };
    // Only the destination has an order the user can change, so the arrow buttons are wired on
    // that side alone.
    if (!origine) {
        AListe->SurUpdateEtatBoutonsFleches = [this](QObject*, bool& ABas, bool& AHaut) { EtatBoutonsFleches(ABas, AHaut); };
        AListe->OnBoutonFlecheClick = [this](QObject*, int32_t ATag) { DeplacerSelection(ATag); };
    }
    // The grid tells its owner of a press without saying whether it was a double click.
    AListe->Liste()->installEventFilter(this);
    AListe->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    AListe->FTitreSansCalculAutomatique = true;
    AListe->AppliquerTailleLignes(0);
}

// The button is a child of the panel, so Disposer places it in the panel's coordinates. Its size
// hint, which follows the caption, sets the width of the middle strip.
TVWButton* TVWSkinTransfert::CreerBouton(const QString& ACaption, TMethode<void(QObject*)> AClic)
{
    auto* b = new TVWButton(FPanneauBoutons);
    b->SetAutoSize(true);
    b->SetCaption(ACaption);
    b->OnClick = AClic;
    return b;
}

void TVWSkinTransfert::ClicAjouter(QObject*) { TransfererSelectionVersDestination(); }
void TVWSkinTransfert::ClicRetirer(QObject*) { TransfererSelectionVersOrigine(); }
void TVWSkinTransfert::ClicTous(QObject*) { TransfererToutVersDestination(); }
void TVWSkinTransfert::ClicAucun(QObject*) { TransfererToutVersOrigine(); }

// ---------------------------------------------------------------- the owner's operations

TypeEnsemble<uint32_t> TVWSkinTransfert::GetLignesSelectionneesDestination()
{
    // These are rows counted from 1, not elements; ElementDeLigne translates one.
    return FListeDestination->GetLignesSelectionnees();
}

// Positions count from 0: with 5 elements, 0 to 4 are accepted while -1 and 5 go to
// LeverErreurEtendue. Nothing is refreshed here: DeplacerSelection does that after an FOnMoveItem
// handler, and another caller must call Actualiser.
void TVWSkinTransfert::DeplacerDestination(int32_t AFrom, int32_t ATo)
{
    // No position counted from the end here.
    const int32_t n = FDestination.Count();
    if (AFrom < 0 || AFrom >= n || ATo < 0 || ATo >= n) Conteneurs::LeverErreurEtendue();
    FDestination.MovePos(AFrom, ATo);
}

void TVWSkinTransfert::TrierDestination(const TypeComparaison<uint32_t>& AComparer)
{
    // Sorts the container alone. The selection is kept by row number and is not moved along, and
    // the display waits for Actualiser.
    FDestination.SortInPlace(AComparer);
}

// Empties the elements, the selections and the columns, but leaves the row counts and the buttons
// to the next Actualiser.
void TVWSkinTransfert::Vider()
{
    FOrigine.Clear();
    FDestination.Clear();
    for (TVWSkinListe* l : {FListeOrigine, FListeDestination}) {
        l->ViderSelection();
        l->ViderColonnes();
    }
}

// Answers false when the receiving side already holds the element. The other side is not looked
// at, so a caller moving an element takes it out of there itself. With AActualiser false a caller
// can add many elements and refresh once at the end.
bool TVWSkinTransfert::Ajouter(uint32_t AElement, bool AVersDestination, bool AActualiser)
{
    bool ajoute;
    if (AVersDestination) {
        ajoute = !FDestination.Contains(AElement);
        if (ajoute) FDestination.Append(AElement);
    } else {
        ajoute = FOrigine.Add(AElement);
    }
    if (ajoute && AActualiser) Actualiser();
    return ajoute;
}

// Looks in the destination first, then in the origin; an unknown element changes nothing. The
// caller refreshes afterwards with Actualiser.
void TVWSkinTransfert::Supprimer(uint32_t AElement)
{
    TVWSkinListe* liste;
    int32_t ligne;
    if (const int32_t p = FDestination.IndexOf(AElement); p >= 0) {
        liste = FListeDestination;
        ligne = p + 1;
    } else if (int32_t q = 0; FOrigine.FindPos(AElement, q)) {
        liste = FListeOrigine;
        ligne = q + 1;
    } else {
        return;
    }
    // The rows below move up by one: their selection follows the same elements.
    liste->DeselectionnerLigne(ligne);
    const TypeEnsemble<uint32_t> selection = liste->GetLignesSelectionnees();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const int32_t r = int32_t(selection[i]);
        if (r <= ligne) continue;
        // The rows must be taken in ascending order. With row 2 removed and rows 4 and 5 selected,
        // 4 becomes 3, then 5 becomes 4. The other way round, 5 would become 4 and then be
        // deselected when the old row 4 is handled.
        liste->DeselectionnerLigne(r);
        liste->SelectionnerLigne(r - 1);
    }
    if (liste == FListeDestination) FDestination.RemoveOnce(AElement);
    else FOrigine.Remove(AElement);
}

void TVWSkinTransfert::SetOnMoveItem(TTriEvent AHandler)
{
    // The arrow button follows the handler, since without one nothing can reorder the destination.
    // The test reads FOnMoveItem because AHandler has just been moved from.
    FOnMoveItem = std::move(AHandler);
    FListeDestination->SetAvecBouton(TypeBoutonInterne::bFlecheHaut, bool(FOnMoveItem));
}

void TVWSkinTransfert::SetLibellesBoutonsTous(const QString& ATous, const QString& AAucun)
{
    FBoutonTous->SetCaption(ATous);
    FBoutonAucun->SetCaption(AAucun);
}

void TVWSkinTransfert::AjouterColonne(bool AVersDestination, TAbstractInfoColonneBase* AColonne)
{
    // A column that is not a TAbstractInfoColonne is ignored without notice and stays with the
    // caller.
    auto* colonne = dynamic_cast<TAbstractInfoColonne*>(AColonne);
    if (!colonne) return;
    (AVersDestination ? FListeDestination : FListeOrigine)->AjouterColonne(colonne);
}

void TVWSkinTransfert::ViderColonnes()
{
    FListeDestination->ViderColonnes();
    FListeOrigine->ViderColonnes();
}

// Puts the named columns of each list into group 1 and titles the group with the first column's
// long title. A list with a single column gets no group.
void TVWSkinTransfert::GrouperColonnes()
{
    for (TVWSkinListe* l : {FListeDestination, FListeOrigine}) {
        if (l->GetNombreColonnes() <= 1) continue;
        TVelloriaListe* g = l->Liste();
        for (int32_t rang = 1; rang <= g->ColCount(); ++rang) {
            const QString nom = l->GetNomColonneAffichee(rang);
            if (!nom.isEmpty()) g->AjouterColonneAuGroupe(nom, 1, 0, QString());
        }
        // The first column is at 0 here, whereas GetNomColonneAffichee above is asked for ranks
        // from 1.
        const TAbstractInfoColonne* premiere = g->ColonneAffichee(0);
        if (premiere && !premiere->TitreLong.isEmpty()) g->SetTitreGroupe(1, premiere->TitreLong, 0);
    }
}

void TVWSkinTransfert::AjouterHint(uint32_t AElement, const QString& AHint)
{
    // The first hint given for an element wins; a later one for the same element is ignored.
    if (!FHints.contains(AElement)) FHints.insert(AElement, AHint);
}

// A row outside the list gives 0. MettreAJourBoutons and HintLigne check the range beforehand, so
// they do not take that 0 for an element.
uint32_t TVWSkinTransfert::ElementDeLigne(TypeListeSelection AListe, int32_t ALigne) const
{
    if (AListe == TypeListeSelection::Origine)
        return ALigne >= 1 && ALigne <= FOrigine.Count() ? FOrigine[ALigne - 1] : 0;
    return ALigne >= 1 && ALigne <= FDestination.Count() ? FDestination[ALigne - 1] : 0;
}

// ---------------------------------------------------------------- refresh

void TVWSkinTransfert::AffecterNombresLignes()
{
    FListeOrigine->AffecterNombreLignes(FOrigine.Count(), 2, 0);
    FListeDestination->AffecterNombreLignes(FDestination.Count(), 2, 0);
}

// To be called after a change to the elements: it brings the buttons, the row counts and the
// column widths back in line with the containers.
void TVWSkinTransfert::Actualiser()
{
    MettreAJourBoutons();
    AffecterNombresLignes();
    RepartirLargeurs();
}

bool TVWSkinTransfert::Passe(uint32_t AElement, TypeRequete AType) const
{
    // Without a handler each element passes. The const_cast is there because the event takes a
    // sender that can be changed, while this test is const.
    return !SurRequetePassage || SurRequetePassage(const_cast<TVWSkinTransfert*>(this), AElement, AType);
}

bool TVWSkinTransfert::TransfertAutorise(int32_t ADemandes, int32_t AAccordes) const
{
    // The owner judges the lot by two counts: 5 rows asked for of which 3 pass gives (5, 3). The
    // question is put even when no element passed.
    return !SurRequeteTransfert
           || SurRequeteTransfert(const_cast<TVWSkinTransfert*>(this), uint32_t(ADemandes), uint32_t(AAccordes));
}

// SurRequetePassage is called here merely to set the buttons, on each selection change and
// refresh, so a handler must not take a call as the sign of a real transfer. DragInfos reads the
// resulting state of the add and remove buttons to accept or refuse a drag.
void TVWSkinTransfert::MettreAJourBoutons()
{
    // With a passage test, one element that passes is enough; rows beyond the count stop the test.
    const auto selectionPasse = [this](TVWSkinListe* AListe, TypeListeSelection ACote, TypeRequete AType) {
        const TypeEnsemble<uint32_t> lignes = AListe->GetLignesSelectionnees();
        if (!SurRequetePassage) return lignes.Count() > 0;
        const int32_t nombre = ACote == TypeListeSelection::Origine ? FOrigine.Count() : FDestination.Count();
        for (int32_t i = 0; i < lignes.Count(); ++i) {
            const int32_t r = int32_t(lignes[i]);
            if (r < 1 || r > nombre) return false;
            if (Passe(ElementDeLigne(ACote, r), AType)) return true;
        }
        return false;
    };
    const auto toutPasse = [this](std::span<const uint32_t> AElements, TypeRequete AType) {
        if (!SurRequetePassage) return !AElements.empty();
        return std::any_of(AElements.begin(), AElements.end(), [&](uint32_t e) { return Passe(e, AType); });
    };
    FBoutonAjouter->setEnabled(selectionPasse(FListeOrigine, TypeListeSelection::Origine, TypeRequete::SelecVersDest));
    FBoutonRetirer->setEnabled(selectionPasse(FListeDestination, TypeListeSelection::Destination, TypeRequete::SelecVersOrig));
    FBoutonTous->setEnabled(toutPasse(FOrigine.Vue(), TypeRequete::ToutVersDest));
    // The search blocks this button for the same reason that it makes TransfererToutVersOrigine
    // return.
    FBoutonAucun->setEnabled(toutPasse(FDestination.Vue(), TypeRequete::ToutVersOrig) && !FListeDestination->RechercheVisible());
}

void TVWSkinTransfert::SelectionnerLignesElements(TVWSkinListe* AListe, TypeListeSelection ACote,
                                                  const TypeEnsemble<uint32_t>& AElements)
{
    // Adds to the current selection and clears nothing. The rows are looked up in the containers
    // as they stand now, so this comes after the elements have moved; an element that is no longer
    // on the side is skipped.
    for (int32_t i = 0; i < AElements.Count(); ++i) {
        int32_t p = -1;
        if (ACote == TypeListeSelection::Origine) {
            if (!FOrigine.FindPos(AElements[i], p)) p = -1;
        } else {
            p = FDestination.IndexOf(AElements[i]);
        }
        if (p >= 0) AListe->SelectionnerLigne(p + 1);
    }
}

// ---------------------------------------------------------------- the four passages

void TVWSkinTransfert::TransfererSelectionVersDestination()
{
    const TypeEnsemble<uint32_t> lignes = FListeOrigine->GetLignesSelectionnees();
    TypeEnsemble<uint32_t> acceptes, refuses;
    Partager(ElementsDesLignes(lignes, FOrigine), [this](uint32_t e) { return Passe(e, TypeRequete::SelecVersDest); },
             acceptes, refuses);
    // The number asked for is that of the selected rows, including any row without an element, so
    // it can exceed accepted plus refused.
    PasserVersDestination(lignes.Count(), acceptes, refuses, true);
}

// Shared end of both passages to the destination. With origin {10, 20, 30}, destination [5], rows
// 1 and 3 selected and 30 refused, 10 is appended and selected at destination row 2, while 30
// stays selected at what is now origin row 2.
void TVWSkinTransfert::PasserVersDestination(int32_t ADemandes, TypeEnsemble<uint32_t>& AAcceptes,
                                             const TypeEnsemble<uint32_t>& ARefuses, bool AViderSelectionDestination)
{
    if (TransfertAutorise(ADemandes, AAcceptes.Count())) {
        if (AViderSelectionDestination) FListeDestination->ViderSelection();
        for (int32_t i = 0; i < AAcceptes.Count(); ++i) {
            FOrigine.Remove(AAcceptes[i]);
            FDestination.Append(AAcceptes[i]);
        }
        // The owner is told when the containers have changed but before the grids have their new
        // row counts.
        if (SurPassageVersDestination) SurPassageVersDestination(this, QList<uint32_t>(AAcceptes.Vue().begin(), AAcceptes.Vue().end()));
        FListeOrigine->ViderSelection();
        SelectionnerLignesElements(FListeOrigine, TypeListeSelection::Origine, ARefuses);
    } else {
        // After a refusal by the owner no element moved, so there is none to select in the
        // destination below. The origin keeps its selection, and OnListeChange is still called.
        AAcceptes.Clear();
    }
    // Row counts first: the rows to select may lie beyond the old ones.
    AffecterNombresLignes();
    if (OnListeChange) OnListeChange(this);
    // The rows are looked up after OnListeChange, so the selection lands on the right elements
    // even if that handler sorted or reordered the destination.
    SelectionnerLignesElements(FListeDestination, TypeListeSelection::Destination, AAcceptes);
    Actualiser();
}

void TVWSkinTransfert::TransfererSelectionVersOrigine()
{
    const TypeEnsemble<uint32_t> lignes = FListeDestination->GetLignesSelectionnees();
    TypeEnsemble<uint32_t> acceptes, refuses;
    Partager(ElementsDesLignes(lignes, FDestination), [this](uint32_t e) { return Passe(e, TypeRequete::SelecVersOrig); },
             acceptes, refuses);
    // A refusal by the owner leaves both selections and both lists as they were; only
    // OnListeChange is called.
    if (!TransfertAutorise(lignes.Count(), acceptes.Count())) {
        if (OnListeChange) OnListeChange(this);
        return;
    }
    FListeOrigine->ViderSelection();
    FListeDestination->ViderSelection();
    for (int32_t i = 0; i < acceptes.Count(); ++i) {
        FDestination.RemoveOnce(acceptes[i]);
        FOrigine.Add(acceptes[i]);
    }
    if (SurPassageVersOrigine) SurPassageVersOrigine(this, QList<uint32_t>(acceptes.Vue().begin(), acceptes.Vue().end()));
    SelectionnerLignesElements(FListeDestination, TypeListeSelection::Destination, refuses);
    if (OnListeChange) OnListeChange(this);
    Actualiser();
    // Selected after Actualiser because the origin has grown and the new rows may lie beyond its
    // old count. The buttons depend on the selection, hence one more update.
    SelectionnerLignesElements(FListeOrigine, TypeListeSelection::Origine, acceptes);
    MettreAJourBoutons();
}

void TVWSkinTransfert::TransfererToutVersDestination()
{
    if (FOrigine.Count() == 0) return;
    // The rows are selected before the owner is asked. If the owner refuses, PasserVersDestination
    // does not clear this selection.
    if (ToutSelectionnerSurToutTransferer)
        for (int32_t r = 1; r <= FOrigine.Count(); ++r) FListeOrigine->SelectionnerLigne(r);
    TypeEnsemble<uint32_t> acceptes, refuses;
    Partager(FOrigine.Vue(), [this](uint32_t e) { return Passe(e, TypeRequete::ToutVersDest); }, acceptes, refuses);
    // The last argument keeps PasserVersDestination from clearing the destination's selection
    // before it selects the elements that arrive.
    PasserVersDestination(FOrigine.Count(), acceptes, refuses, false);
}

void TVWSkinTransfert::TransfererToutVersOrigine()
{
    // The search shows part of the destination only: "all" would mean rows the user cannot see.
    if (FListeDestination->RechercheVisible()) return;
    if (ToutSelectionnerSurToutTransferer)
        for (int32_t r = 1; r <= FDestination.Count(); ++r) FListeDestination->SelectionnerLigne(r);
    TypeEnsemble<uint32_t> acceptes, refuses;
    Partager(FDestination.Vue(), [this](uint32_t e) { return Passe(e, TypeRequete::ToutVersOrig); }, acceptes, refuses);
    // An empty destination is not cut short as an empty origin is in the opposite passage: the
    // owner is asked with 0 and 0, and OnListeChange is called.
    if (TransfertAutorise(FDestination.Count(), acceptes.Count())) {
        for (int32_t i = 0; i < acceptes.Count(); ++i) {
            FDestination.RemoveOnce(acceptes[i]);
            FOrigine.Add(acceptes[i]);
        }
        // The origin needs its new row count before the elements that have just arrived can be
        // selected in it.
        AffecterNombresLignes();
        SelectionnerLignesElements(FListeOrigine, TypeListeSelection::Origine, acceptes);
        if (SurPassageVersOrigine) SurPassageVersOrigine(this, QList<uint32_t>(acceptes.Vue().begin(), acceptes.Vue().end()));
        FListeDestination->ViderSelection();
        SelectionnerLignesElements(FListeDestination, TypeListeSelection::Destination, refuses);
    }
    Actualiser();
    if (OnListeChange) OnListeChange(this);
}

// ---------------------------------------------------------------- order of the destination

void TVWSkinTransfert::DeplacerSelection(int32_t ADelta)
{
    // Moves the selected rows by ADelta, all or none: with rows {1, 3} and ADelta -1, row 1 would
    // become 0, so nothing moves.
    const TypeEnsemble<uint32_t> lignes = FListeDestination->GetLignesSelectionnees();
    const int32_t nombre = FDestination.Count();
    if (lignes.Count() == 0) return;
    for (int32_t i = 0; i < lignes.Count(); ++i) {
        // In 64 bits, r + ADelta cannot overflow before it is compared with the bounds.
        const int64_t r = lignes[i];
        if (r < 1 || r > nombre || r + ADelta < 1 || r + ADelta > nombre) return;
    }
    FListeDestination->ViderSelection();
    const TypeListe<uint32_t> avant = FDestination;
    if (FOnMoveItem) {
        const int32_t n = lignes.Count();
        for (int32_t k = 0; k < n; ++k) {
            // The rows nearest the goal go first. Take [a, b, c, d] with rows 2 and 3 moving down
            // by 1 and a handler that swaps: c and d swap, then b and d, giving [a, d, b, c].
            // Starting with row 2 would put b in row 3 and then move it again.
            const int32_t r = int32_t(lignes[ADelta < 0 ? k : n - 1 - k]);
            // Checked again on each turn because the handler may have changed the number of
            // elements.
            if (r + ADelta < 1 || r > FDestination.Count() || r + ADelta > FDestination.Count()) continue;
            FOnMoveItem(this, FDestination[r - 1], FDestination[r + ADelta - 1]);
        }
    }
    // The control never reorders the destination itself: the selection moves only when the owner
    // did, so that it stays on the elements the user picked.
    const int32_t decalage = FDestination == avant ? 0 : ADelta;
    for (int32_t i = 0; i < lignes.Count(); ++i) FListeDestination->SelectionnerLigne(int32_t(lignes[i]) + decalage);
    Actualiser();
    if (OnListeChange) OnListeChange(this);
}

void TVWSkinTransfert::EtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled) const
{
    const TypeEnsemble<uint32_t> lignes = FListeDestination->GetLignesSelectionnees();
    auto* moi = const_cast<TVWSkinTransfert*>(this);
    // The set of rows is read as ascending: its first entry is the topmost row and its last the
    // lowest. With 4 elements and rows {2, 4} selected, up is possible and down is not. The owner
    // is asked only when the rows allow the move.
    AHautEnabled = lignes.Count() > 0 && lignes[0] >= 2 && (!SurAutoriserBoutonHaut || SurAutoriserBoutonHaut(moi));
    ABasEnabled = lignes.Count() > 0 && int64_t(lignes[lignes.Count() - 1]) < FDestination.Count()
                  && (!SurAutoriserBoutonBas || SurAutoriserBoutonBas(moi));
}

// ---------------------------------------------------------------- mouse and selection

void TVWSkinTransfert::SelectionChangee(TypeListeSelection ACote)
{
    // Keeps a selection in one list at a time. During a double click the passage sets both
    // selections itself, and clearing the other list here would undo its work.
    if (FDoubleClic || FEnDestruction) return;
    const bool origine = ACote == TypeListeSelection::Origine;
    TVWSkinListe* autre = origine ? FListeDestination : FListeOrigine;
    autre->ViderSelection();
    MettreAJourBoutons();
    const TNotifyEventTransfert& e = origine ? SurSelectionOrigine : SurSelectionDestination;
    if (e) e(this);
    autre->Invalidate();
}

bool TVWSkinTransfert::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Qt runs an event filter before the widget handles the event, and delivers the second press
    // of a double click as MouseButtonDblClick. The flag is therefore set by the time the grid
    // calls MouseDown. The event is passed on, not consumed.
    if (AEvent->type() == QEvent::MouseButtonPress) FAppuiDouble = false;
    else if (AEvent->type() == QEvent::MouseButtonDblClick) FAppuiDouble = true;
    return inherited::eventFilter(AObjet, AEvent);
}

void TVWSkinTransfert::MouseDown(TypeListeSelection ACote)
{
    // Set before the passage starts, because SelectionChangee reads it while the passage changes
    // the selections.
    FDoubleClic = FAppuiDouble;
    if (!FDoubleClic) return;
    if (ACote == TypeListeSelection::Origine) TransfererSelectionVersDestination();
    else TransfererSelectionVersOrigine();
}

void TVWSkinTransfert::MouseUp(TypeListeSelection ACote)
{
    // Clears what the passage left selected in the list that was double-clicked, such as a refused
    // element it had selected again.
    if (FDoubleClic) Liste(ACote)->ViderSelection();
}

QString TVWSkinTransfert::HintLigne(TypeListeSelection ACote, int32_t ARow) const
{
    TVWSkinListe* l = Liste(ACote);
    // Counts elements from 0: with one title row, grid row 1 gives 0 and the title gives -1.
    // ElementDeLigne wants a row from 1, hence the i + 1 below.
    int32_t i = ARow - l->GetFixedRows();
    if (ACote == TypeListeSelection::Destination && l->GetOkTOptions().Contient(TOkTOption::AvecCreation)) ++i;
    const int32_t nombre = ACote == TypeListeSelection::Origine ? FOrigine.Count() : FDestination.Count();
    return i >= 0 && i < nombre ? FHints.value(ElementDeLigne(ACote, i + 1)) : QString();
}

// ---------------------------------------------------------------- drags between and inside the lists

void TVWSkinTransfert::DragInfos(TypeListeSelection ACote, TDragControlVelloria* AObjet, TListCoord AOrigine,
                                 TListCoord ACible)
{
    // ACote is the list under the mouse; the drag's Control tells which grid it started from. The
    // two together separate a passage from a reordering.
    const QWidget* source = AObjet->Control.data();
    const bool depuisOrigine = source == FListeOrigine->Liste();
    const bool depuisDestination = source == FListeDestination->Liste();
    const auto passage = [AObjet](bool AAccepte, const QString& AOui, const QString& ANon) {
        AObjet->SetAcceptDrag(AAccepte);
        AObjet->SetLookDragAction(TDragAction::dlaDeplacement);
        AObjet->Hint = AAccepte ? AOui : ANon;
    };
    if (ACote == TypeListeSelection::Origine) {
        if (depuisDestination) {
            passage(FBoutonRetirer->isEnabled(), LoadResString(SRetirerLignesDroite), LoadResString(SLignesNonRetirables));
        } else {
            // The origin cannot be reordered by hand, so a drag that does not come from the
            // destination is refused over it.
            AObjet->SetAcceptDrag(false);
            AObjet->SetLookDragAction(TDragAction::dlaAucun);
        }
        return;
    }
    if (depuisOrigine) {
        passage(FBoutonAjouter->isEnabled(), LoadResString(SAjouterLignesGauche), LoadResString(SLignesNonAjoutables));
        return;
    }
    if (!depuisDestination) return;
    // Reordering the destination.
    AObjet->SetLookDragAction(TDragAction::dlaChangerPosition);
    const int32_t fixes = FListeDestination->GetFixedRows();
    // The last grid row that holds an element: 4 elements under one title row give 4.
    const int32_t derniere = FDestination.Count() + fixes - 1;
    if (AOrigine.Y == -1 || ACible.Y == -1 || AOrigine.Y > derniere || ACible.Y > derniere) {
        AObjet->SetLookDragAction(TDragAction::dlaAucun);
        AObjet->Hint.clear();
        return;
    }
    const int32_t o = AOrigine.Y - fixes, t = ACible.Y - fixes;
    const auto accepte = [this](int32_t A, int32_t B) { return !OnAcceptMove || OnAcceptMove(this, A, B); };
    // OnAcceptMove answers two questions: the same position twice asks whether the row may move at
    // all, two different positions whether it may be dropped there. Each has its own message.
    // Positions count from 0.
    if (!accepte(o, o)) {
        AObjet->SetAcceptDrag(false);
        AObjet->Hint = LoadResString(SLigneNonDeplacable);
    } else if (!accepte(o, t)) {
        AObjet->SetAcceptDrag(false);
        AObjet->Hint = LoadResString(FListeDestination->GetNombreLignesSelectionnees() == 1 ? SLigneNonDeposable
                                                                                              : SLignesNonDeposables);
    } else {
        AObjet->SetAcceptDrag(true);
        // The line is drawn where the row will end up: row 4 dragged onto row 2 lands above it,
        // row 2 dragged onto row 4 lands below it.
        AObjet->OverlayLine = ACible.Y < AOrigine.Y ? TDragControlVelloria::TDropLinePosition::dlpTop
                                                    : TDragControlVelloria::TDropLinePosition::dlpBottom;
        AObjet->HintParDefaut();
    }
}

void TVWSkinTransfert::DropInfos(TypeListeSelection ACote, TDropTargetInfo AGenre, TListCoord AOrigine, TListCoord ACible)
{
    // Both directions of a passage are handled from the origin list's events, and the
    // destination's handle reordering only, so one drag does not start two passages. Click takes
    // the same path as the user's own press on the button.
    if (ACote == TypeListeSelection::Origine) {
        if (AGenre == TDropTargetInfo::dtiReceiveDrop) FBoutonRetirer->Click();
        else if (AGenre == TDropTargetInfo::dtiOuterDrop) FBoutonAjouter->Click();
    } else if (AGenre == TDropTargetInfo::dtiExchangePos && ACible.Y > 0 && ACible.Y != AOrigine.Y) {
        // The title rows cancel out in the difference: from row 5 to row 2 gives -3, and the whole
        // selection moves by that much.
        DeplacerSelection(ACible.Y - AOrigine.Y);
    }
}

// ---------------------------------------------------------------- layout

void TVWSkinTransfert::DoPostResize()
{
    inherited::DoPostResize();
    Disposer();
}

void TVWSkinTransfert::Disposer()
{
    const QList<TVWButton*> boutons{FBoutonAjouter, FBoutonRetirer, FBoutonTous, FBoutonAucun};
    int32_t b = 0, s = 0;
    for (TVWButton* bouton : boutons) {
        b = std::max(b, int32_t(bouton->sizeHint().width()));
        s += bouton->sizeHint().height() + 2;
    }
    const int32_t w = width(), h = height();
    // The lists share what the widest button leaves, and an odd pixel goes to the destination: a
    // width of 315 with buttons of 60 gives 127 and 128.
    const int32_t l = (w - b) / 2;
    FListeOrigine->setGeometry(0, 0, l, h);
    FPanneauBoutons->setGeometry(l, 0, b, h);
    FListeDestination->setGeometry(l + b, 0, l + (w - b) % 2, h);
    // Centres the column of buttons. Four buttons of 24 pixels with 2 after each make 104, so a
    // height of 174 starts them at 35.
    int32_t y = (FPanneauBoutons->height() - s) / 2;
    for (TVWButton* bouton : boutons) {
        const int32_t hb = bouton->sizeHint().height();
        bouton->setGeometry(0, y, b, hb);
        y += hb + 2;
    }
    RepartirLargeurs();
}

void TVWSkinTransfert::RepartirLargeurs()
{
    for (TVWSkinListe* liste : {FListeOrigine, FListeDestination}) {
        liste->SetScrollBars(TScrollStyle::ssVertical);
        const int32_t n = liste->GetColCount();
        // A list whose owner has not given it its columns yet has nothing to share.
        if (n <= 0 || liste->GetNombreColonnes() <= 0) continue;
        const int32_t r = liste->width() - liste->GetLargeurHorsColonnes();
        // The last column takes the remainder so that the columns fill the width exactly: 203
        // pixels over 3 columns give 67, 67 and 69.
        for (int32_t i = 0; i < n; ++i) liste->SetColWidths(i, r / n + (i == n - 1 ? r % n : 0));
    }
}
