/*
 * Gives the content of a selection list its default answers, so that a derived content overrides
 * only what differs. The event hooks do nothing, the default texts and pictures are empty, and
 * some questions are handed back to the list that asks, through its options or its own defaults.
 * Several methods are built on other virtual ones, so overriding one of these also changes the
 * checks, hints or search that use it. The only state used here is the set of attached lists,
 * emptied on destruction, and the text-only flag. TContenuSelecSimple completes the two abstract
 * methods for fixed lines.
 */
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SSuppressionSelectionImpossible, "La sélection ne peut pas être supprimée.");
VW_RESOURCESTRING(STitreSuppressionImpossible, "Suppression impossible !");

TContenuSelec::TContenuSelec() : inherited(false) {}

// takeLast removes the entry before the list is told, so each pass shortens the collection and the
// loop ends. By then the derived parts of the object are already destroyed: a virtual call made
// back from ContenuDetruit would reach the versions of this class, not the overrides, and must not
// reach the pure ones.
TContenuSelec::~TContenuSelec()
{
    // A list showing the content must never call it once freed.
    while (!FListesAttachees.isEmpty()) FListesAttachees.takeLast()->ContenuDetruit(this);
}

void TContenuSelec::ApresChangementCocheListe(TListeSelec* AListe, int32_t ALigne, bool ACochee)
{
    AListe->ApresChangementCoche(ALigne, ACochee);
}

void TContenuSelec::GetInterfaceurListe(RefPtr<IInterfaceurListe>& AInterfaceur) { AInterfaceur = nullptr; }
void TContenuSelec::AvantChangementTri(TListeSelec*) {}
void TContenuSelec::ApresChangementTri(TListeSelec*) {}
bool TContenuSelec::EstLigneCumul(TListeSelec*, int32_t) { return false; }
void TContenuSelec::GetModeSelectionCellule(TListeSelec*, int32_t, int32_t, int32_t& AGenre) { AGenre = 0; }
// A null list counts as zero lines, whereas other defaults such as GetEtatCocheGenerale
// dereference the list and need a real one.
int32_t TContenuSelec::GetNbLignes(TListeSelec* AListe) { return AListe ? AListe->NbLignes() : 0; }
void TContenuSelec::SurAttachementListe(TListeSelec*) {}
// Leaving the flag untouched lets the answer of AutoriserSelection stand.
void TContenuSelec::SurRequeteSelection(TListeSelec*, int32_t, int32_t, bool&) {}
bool TContenuSelec::AutoriserSelection(TListeSelec*, int32_t, int32_t) { return true; }

void TContenuSelec::CocherLignes(TListeSelec* AListe, int32_t AEtat, const TypeLignesSelec& ALignes)
{
    // This must stay a named local declared before the loop: it lives until the method returns and
    // so spans every assignment, where a temporary would end at once.
    TListeSelec::TLotCoches lot(AListe);
    for (const int32_t ligne : ALignes) {
        bool accepte = AutoriserSelection(AListe, ligne, -1);
        SurRequeteSelection(AListe, ligne, -1, accepte);
        if (accepte) AListe->AffecterEtatCocheLigne(ligne, AEtat, 0, true);
    }
}

bool TContenuSelec::NumeroEnLigne(uint32_t, int32_t& ALigne)
{
    ALigne = 0;
    return false;
}

bool TContenuSelec::LigneEnNumero(int32_t, uint32_t& ANumero)
{
    ANumero = 0;
    return false;
}

bool TContenuSelec::MettreAJourLignes(TListeSelec*, bool, bool, TypeLignesSelec&, TypeLignesSelec&) { return false; }
TypeLignesSelec TContenuSelec::GetLignesDeMemeReference(int32_t ALigne) { return {ALigne}; }
void TContenuSelec::SurListeInitialisee(TListeSelec*) {}
bool TContenuSelec::MettreAJourColonnes(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&) { return false; }
TypeEtatCoche TContenuSelec::GetEtatCocheInitial(TListeSelec*, int32_t) { return TypeEtatCoche::cEtatDecoche; }
bool TContenuSelec::EstCocheCalculee(int32_t) { return false; }

TypeEtatCoche TContenuSelec::GetEtatCocheGenerale(TListeSelec* AListe)
{
    return AListe->GetEtatCocheGeneraleParDefaut();
}

bool TContenuSelec::AvecCoche(int32_t) { return true; }
bool TContenuSelec::SansCocheLigne(int32_t) { return false; }
// Overriding AvecCoche or EstCocheVerrouillee is enough to change this answer. With both defaults
// it is true, since a check exists and is not locked.
bool TContenuSelec::EstCocheEditable(int32_t ALigne) { return AvecCoche(ALigne) && !EstCocheVerrouillee(ALigne); }

bool TContenuSelec::GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes)
{
    if (AListe->AvecOption(TypeOptionListeSelec::cSelecSansCocheGenerale)) return false;
    if (!AvecCoche(-1)) return false;
    switch (AEtat) {
    case TypeEtatCoche::cEtatDecoche:
        ALignes = AListe->GetLignesDEtatCocheInitial(TypeEtatCoche::cEtatCoche);
        // With no line initially checked, the fallback takes the same lines as the mixed state.
        if (ALignes.isEmpty()) ALignes = AListe->GetLignesCochesEditables() + AListe->GetLignesCocheesNonEditables();
        break;
    case TypeEtatCoche::cEtatCoche:
        ALignes = AListe->GetLignesCocheesNonEditables();
        break;
    case TypeEtatCoche::cEtatMixte:
        ALignes = AListe->GetLignesCochesEditables() + AListe->GetLignesCocheesNonEditables();
        break;
    // Another state keeps the lines passed in by the caller, which still go through the filter
    // below.
    default:
        break;
    }
    // Filtering comes last, so it applies to every state. The fallback above was decided on the
    // unfiltered lines: if the filter removes all the initially checked ones, the result is empty
    // and the fallback is not tried.
    ALignes = AListe->FiltrerLignesVisibles(ALignes);
    return true;
}

bool TContenuSelec::EstSelectionnable(TListeSelec*, int32_t, const TRect&, TypeEtatCoche, TCanvas*) { return true; }
void TContenuSelec::SurDecocherLigne(TListeSelec*, int32_t) {}

// Only folding clears the selected cells, and only in a list that selects by cell; unfolding keeps
// them.
void TContenuSelec::SurDeploiement(TListeSelec* AListe, int32_t, bool ADeploye)
{
    if (!ADeploye && AListe->AvecOption(TypeOptionListeSelec::cSelecSelectionCellule))
        AListe->ViderCellulesSelectionnees();
}

void TContenuSelec::SurBoutonDeploiement(TListeSelec*, bool) {}
void TContenuSelec::SurClicBoutonCumul(TListeSelec*, int32_t, int32_t, const TRect&) {}
QString TContenuSelec::GetHintBoutonCumul(TListeSelec*, int32_t, int32_t) { return {}; }
void TContenuSelec::SurMouseDownTitre(TListeSelec*, int32_t, int32_t, QPoint) {}
void TContenuSelec::SurSelection(TListeSelec*) {}
void TContenuSelec::SurMouseDown(TListeSelec*, int32_t, int32_t, Qt::KeyboardModifiers, QPoint) {}
void TContenuSelec::SurKeyDown(TListeSelec*, int32_t&, Qt::KeyboardModifiers) {}
bool TContenuSelec::Editer(TListeSelec*, TypeModeEditionSelec, int32_t, int32_t&) { return false; }
bool TContenuSelec::EditerPlusieurs(TListeSelec*, int32_t, int32_t&) { return false; }
bool TContenuSelec::AutoriserCreation(TListeSelec*) { return true; }
// Reports success without adding anything, and AutoriserCreation also accepts by default, so a
// content that creates lines does the work in its override.
bool TContenuSelec::Creer(TListeSelec*, int32_t) { return true; }
// False leaves the exception to the caller.
bool TContenuSelec::TraiterException(int32_t, const std::exception&) { return false; }

void TContenuSelec::SignalerSuppressionImpossible(TListeSelec*, const TypeLignesSelec&)
{
    MessageInformation(LoadResString(SSuppressionSelectionImpossible), LoadResString(STitreSuppressionImpossible));
}

bool TContenuSelec::Supprimer(TListeSelec*, const TypeLignesSelec&) { return false; }
void TContenuSelec::ApresSuppression(TListeSelec*, const TypeLignesSelec&) {}

// Any one of the three options allows deletion. The message is emptied first so that no earlier
// text survives, which means a refusal from here carries no explanation.
bool TContenuSelec::AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec&, QString& AMessage)
{
    AMessage.clear();
    return AListe->AvecOption(TypeOptionListeSelec::cSelecSupprPoubelle) ||
           AListe->AvecOption(TypeOptionListeSelec::cSelecSupprAvecInfoFantome) ||
           AListe->AvecOption(TypeOptionListeSelec::cSelecSupprSansInfoFantome);
}

// Depends on a single option, so a list having only cSelecSupprPoubelle may delete but not start a
// drag.
bool TContenuSelec::AutoriserDebutGlisser(TListeSelec* AListe, int32_t, const TypeCoordListeSelec&)
{
    return AListe->AvecOption(TypeOptionListeSelec::cSelecSupprAvecInfoFantome);
}

void TContenuSelec::SurInfosGlisser(TListeSelec*, TDragControlVelloria*, TDragState, const TypeCoordListeSelec&,
                                    const TypeCoordListeSelec&)
{
}

QString TContenuSelec::GetTitreGlisser(TListeSelec*, const TypeCoordListeSelec&) { return {}; }

void TContenuSelec::SurDeposer(TListeSelec*, TDragControlVelloria*, TDropTargetInfo, const TypeCoordListeSelec&,
                               const TypeCoordListeSelec&)
{
}

bool TContenuSelec::AutoriserDepot(TListeSelec*, const TypeCoordListeSelec&, const TypeCoordListeSelec&, bool)
{
    return true;
}

// Nothing moves; -1 cannot be mistaken for a data line, as those start at 0.
int32_t TContenuSelec::DeplacerLignes(TListeSelec*, const TypeCoordListeSelec&, const TypeCoordListeSelec&)
{
    return -1;
}

void TContenuSelec::GetLignesVoisines(TListeSelec*, int32_t ALigne, int32_t& APrecedente, int32_t& ASuivante)
{
    APrecedente = ALigne - 1;
    ASuivante = ALigne + 1;
}

int32_t TContenuSelec::ChercherLigne(TListeSelec*, const QString&) { return -2; }

// Searching follows the displayed text, including an overridden GetTexteCellule. Override this one
// only when the searched text must differ.
QString TContenuSelec::GetTexteCelluleRecherche(TListeSelec* AListe, int32_t AColonne, int32_t ALigne)
{
    return GetTexteCellule(AListe, AColonne, ALigne);
}

void TContenuSelec::Trier(TListeSelec*, int32_t, int32_t) {}
bool TContenuSelec::AutoriserTri(TListeSelec*, int32_t, QPoint) { return true; }
bool TContenuSelec::SontCompatibles(TListeSelec*, int32_t, int32_t) { return true; }
bool TContenuSelec::AvecIncompatibilites(TListeSelec*) { return true; }
QString TContenuSelec::GetTexteCellule(TListeSelec*, int32_t, int32_t) { return {}; }

// One flag answers for every column, so a content mixing plain and decorated columns needs an
// override.
bool TContenuSelec::EstTexteSeul(TListeSelec*, int32_t, bool& AHtml)
{
    AHtml = false;
    return FTexteSeul;
}

bool TContenuSelec::GetOptionsAffichageCellule(TListeSelec*, int32_t, int32_t, TypeOptionsAffichageCellule&)
{
    return true;
}

QString TContenuSelec::GetTexteFixedBottomRow(TListeSelec*, int32_t, int32_t, TypeOptionsAffichageCellule&)
{
    return {};
}

TGraphic* TContenuSelec::GetImageCellule(TListeSelec*, int32_t, int32_t, TypeOptionsAffichageImageCellule&)
{
    return nullptr;
}

TypeInfoChar TContenuSelec::GetCaractereCellule(TListeSelec*, int32_t, int32_t, TypeOptionsAffichageImageCellule&)
{
    return {};
}

TGraphic* TContenuSelec::GetImageFixedBottomRow(TListeSelec*, int32_t, int32_t, TypeOptionsAffichageImageCellule&)
{
    return nullptr;
}

THtmlDocument* TContenuSelec::GetDocumentHtmlCellule(TListeSelec*, int32_t, int32_t) { return nullptr; }

void TContenuSelec::DessinerCellule(TListeSelec*, int32_t, int32_t, const TypeOptionsAffichageCellule&, TCanvas*,
                                    const TRect&)
{
}

void TContenuSelec::DessinerFixedBottomRow(TListeSelec*, int32_t, int32_t, const TypeOptionsAffichageCellule&,
                                           TCanvas*, const TRect&)
{
}

void TContenuSelec::DessinerCelluleOverlay(TListeSelec*, int32_t, int32_t, const TRect&, TCanvas*, bool, bool) {}
QString TContenuSelec::GetTexteTitre(TListeSelec*, int32_t, int32_t) { return {}; }
QString TContenuSelec::GetSousTitre(TListeSelec*, int32_t, int32_t) { return {}; }
TGraphic* TContenuSelec::GetImageTitre(TListeSelec*, int32_t, int32_t, TPicTextPosition&) { return nullptr; }
TypeInfoChar TContenuSelec::GetCaractereTitre(TListeSelec*, int32_t, int32_t) { return {}; }
bool TContenuSelec::GetOptionsAffichageTitre(TListeSelec*, int32_t, int32_t, TypeOptionsAffichageTitre&) { return true; }
void TContenuSelec::DessinerTitre(TListeSelec*, int32_t, int32_t, TCanvas*, const TRect&) {}
bool TContenuSelec::EstLectureSeule(TListeSelec*, int32_t, int32_t) { return false; }
bool TContenuSelec::EstCocheVerrouillee(int32_t) { return false; }

QString TContenuSelec::GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, bool& AForce)
{
    AForce = false;
    if (AColonne == -1) return {};
    if (ALigne < 0) return GetTexteTitre(AListe, AColonne, ALigne);
    return GetTexteCellule(AListe, AColonne, ALigne);
}

QString TContenuSelec::GetHintFixedBottomRow(TListeSelec*, int32_t, int32_t) { return {}; }
QString TContenuSelec::GetHintTitre(TListeSelec*, int32_t, int32_t) { return {}; }
void TContenuSelec::DoubleClickFixedBottomRow(TListeSelec*, int32_t, int32_t) {}

// Every line gets the grid's default height, so the list and its ListeChoix must exist when this
// is called.
int32_t TContenuSelec::GetHauteurLigne(TListeSelec* AListe, int32_t)
{
    return AListe->ListeChoix->GetDefaultRowHeight();
}

bool TContenuSelec::AutoriserCalculLargeurColonne(int32_t) { return true; }

// A selection can be validated once it differs by at least one line, added or removed; two empty
// sets give false.
bool TContenuSelec::EstValidable(TListeSelec*, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees)
{
    return !AAjoutees.isEmpty() || !ARetirees.isEmpty();
}

bool TContenuSelec::EstCliquable(TListeSelec*, int32_t) { return true; }
void TContenuSelec::SurRecherche(TListeSelec*, int32_t) {}
void TContenuSelec::SurClicNoeudHtml(TListeSelec*, int32_t, int32_t, Qt::KeyboardModifiers, TObject*, TObject*) {}
void TContenuSelec::AvantNavigationHtml(TListeSelec*, int32_t, int32_t, TObject*, uint32_t) {}
void TContenuSelec::ApresLiberationControles(TListeSelec*) {}

// Accepts the selection without storing it.
bool TContenuSelecSimple::MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&)
{
    return true;
}

// True is the failure answer of this method, so the list keeps the grid it already has. The line
// sets and the count are left untouched.
bool TContenuSelecSimple::Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t&, bool) { return true; }
// Reverses the base default: no cell of these fixed lines can be edited.
bool TContenuSelecSimple::EstLectureSeule(TListeSelec*, int32_t, int32_t) { return true; }

// ---- End of an edit sequence

void TContenuSelec::SurFinEditionListe(TListeSelec*) {}
