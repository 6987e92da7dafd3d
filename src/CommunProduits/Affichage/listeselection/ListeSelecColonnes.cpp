// The user's column layout of a selection list: the column chooser, columns moved and resized
// by hand, the saved layout, and the panel's key and cumul buttons. The frame's column view is
// rebuilt from the panel after every change, never patched in place.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"
#include "CommunProduits/Affichage/listsupport/InterfaceurListe.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"

#include <QPointer>
#include <QScopeGuard>
#include <cmath>
#include <utility>

VW_RESOURCESTRING(SPersonnalisationDeLaListe, "Personnalisation de la liste");

namespace {

// Name under which the panel holds the check column. It is not a content column, so names coming
// back from the panel are compared with it before being turned into a column number.
const QString NomColonneCoche = QStringLiteral("Check");
// In pixels; serves both as the threshold and as the width given in
// SuivreRedimensionnementColonne.
constexpr int32_t LargeurMinDerniereColonne = 20;

}   // namespace

// ---------------------------------------------------------------- events

void TListeSelec::AccrocherEvenementsColonnes()
{
    // The lambdas keep a plain pointer to the frame, so DecrocherEvenementsColonnes has to run
    // before the frame goes if the panel can still raise events.
    TVWSkinListe* p = ListeChoix;
    p->OnCalcColWidth = [this](QObject* s, int32_t c, int32_t& w, bool& a) { ListeChoixCalcColWidth(s, c, w, a); };
    p->OnActionPersoColonne = [this](QObject* s, TActionPersoColonne a) { return ListeChoixActionPersoColonne(s, a); };
    p->SurAutoriserTri = [this](QObject* s, int32_t x, int32_t y, const QString& n, bool& a) {
        ListeChoixSurAutoriserTri(s, x, y, n, a);
    };
    p->SurAutoriserDeplacementColonne = [this](QObject* s, int32_t de, int32_t vers) {
        return ListeChoixSurAutoriserDeplacementColonne(s, de, vers);
    };
    p->OnColumnMoved = [this](QObject* s, int32_t de, int32_t vers) { ListeChoixSurColonneDeplacee(s, de, vers); };
    p->SurAutoriserChangerTailleColonne = [this](QObject* s, int32_t c, bool& a) {
        ListeChoixSurAutoriserChangerTailleColonne(s, c, a);
    };
    // Hooked by its own method because the resize handler takes itself off and puts itself back
    // while it works.
    AccrocherRedimensionnementColonne();
    p->OnBoutonCleClick = [this](QObject*) {
        // Read at the click, so SetBoutonCle can change the action without hooking the event
        // again.
        if (FProcBoutonCle) FProcBoutonCle(this);
    };
    p->OnBoutonFamillesClick = [this](QObject*) { SurClicBoutonCumulEnListe(); };
}

void TListeSelec::AccrocherRedimensionnementColonne()
{
    ListeChoix->OnColWidthsChanged = [this](QObject* s) { ListeChoixSurRedimensionnementColonne(s); };
}

void TListeSelec::DecrocherEvenementsColonnes()
{
    // Mirrors AccrocherEvenementsColonnes, including the width handler hooked apart: a handler
    // added there needs its line here.
    TVWSkinListe* p = ListeChoix;
    p->OnCalcColWidth = nullptr;
    p->OnActionPersoColonne = nullptr;
    p->SurAutoriserTri = nullptr;
    p->SurAutoriserDeplacementColonne = nullptr;
    p->OnColumnMoved = nullptr;
    p->SurAutoriserChangerTailleColonne = nullptr;
    p->OnColWidthsChanged = nullptr;
    p->OnBoutonCleClick = nullptr;
    p->OnBoutonFamillesClick = nullptr;
}

// ---------------------------------------------------------------- buttons

void TListeSelec::SetBoutonCle(TProcListe AProc, const QString& AHint, bool AValeur)
{
    ListeChoix->SetAvecBouton(TypeBoutonInterne::bCle, true);
    // Without an action the button opens the column chooser.
    FProcBoutonCle = AProc ? std::move(AProc) : TProcListe([](TListeSelec* L) { L->ChoisirColonnes(); });
    if (auto* b = ListeChoix->GetBouton(TypeBoutonInterne::bCle)) b->setToolTip(AHint);
    // Not used by the button itself; ChoisirColonnes hands it to the chooser's window.
    FValeurBoutonCle = AValeur;
}

void TListeSelec::SetBoutonDeploiement(bool AVisible, bool ADown, const QString& AHint)
{
    ListeChoix->SetAvecBouton(TypeBoutonInterne::bDeploiement, AVisible);
    if (auto* b = ListeChoix->GetBouton(TypeBoutonInterne::bDeploiement)) {
        b->SetDownSansEvenement(ADown);
        // An empty hint keeps the tooltip already there.
        if (!AHint.isEmpty()) b->setToolTip(AHint);
    }
}

void TListeSelec::SetBoutonCumulEnListe(bool ADown, bool AEnabled, TProcBoutonCumulEnListe AProc)
{
    // AProc is tested here, before the next line moves it away; after the move it would no longer
    // tell whether an action was given. No action means no button.
    ListeChoix->SetAvecBouton(TypeBoutonInterne::bCumulEnListe, bool(AProc));
    FProcBoutonCumulEnListe = std::move(AProc);
    if (auto* b = ListeChoix->GetBouton(TypeBoutonInterne::bCumulEnListe)) {
        // the button loses its down state when enabled or disabled
        b->setEnabled(AEnabled);
        b->SetDownSansEvenement(ADown);
    }
}

void TListeSelec::SetBoutonCumulEnListeActif(bool AEnabled)
{
    if (auto* b = ListeChoix->GetBouton(TypeBoutonInterne::bCumulEnListe)) {
        // Read before setEnabled, which would lose it, then put back: a button that was down stays
        // down through a disable and enable.
        const bool enfonce = b->Down();
        b->setEnabled(AEnabled);
        b->SetDownSansEvenement(enfonce);
    }
}

void TListeSelec::SurClicBoutonCumulEnListe()
{
    auto* b = ListeChoix->GetBouton(TypeBoutonInterne::bCumulEnListe);
    // The click only left an input in progress: the button goes back.
    if (TSingletonGestionSaisies::EstEnSaisie()) {
        TSingletonGestionSaisies::SortirSiEnSaisie(false);
        // The click has already flipped the button, so flipping it once more restores it: up, down
        // by the click, up again. It is set without an event, so this handler is not entered a
        // second time.
        if (b) b->SetDownSansEvenement(!b->Down());
        return;
    }
    // A change of cumul is announced to the content as a change of sort, before and after the
    // action, so the content can prepare and recover around it.
    if (FContenu) FContenu->AvantChangementTri(this);
    if (FProcBoutonCumulEnListe) FProcBoutonCumulEnListe(this, b && b->Down());
    if (FContenu) FContenu->ApresChangementTri(this);
}

// ---------------------------------------------------------------- questions

bool TListeSelec::AvecColonneCoche() const
{
    // The option alone is not enough, the panel must really hold the column. Column numbers of the
    // panel start at 1, so a value above 0 means found.
    return EstListeAvecCoche() && ListeChoix->GetNumeroColonne(NomColonneCoche) > 0;
}

int32_t TListeSelec::GetColonneTitreLignesFixes() const
{
    // Gives the grid column that carries the title of the total lines: the first visible column
    // with a total, shifted by one for the check column. With visible columns 4, 2, 7, a total on
    // 7 and a check column, the position is 2 and the result 3. If no visible column has a total,
    // it is the first content column.
    if (FInfosColonnes.NombreLignesTotal <= 0) return 0;
    const int32_t decalage = EstListeAvecCoche() ? 1 : 0;
    for (int32_t p = 0; p < FInfosColonnes.RangsColonnesVisibles.size(); ++p)
        if (FInfosColonnes.ColonnesTotal.Contains(FInfosColonnes.RangsColonnesVisibles[p])) return p + decalage;
    return decalage;
}

uint8_t TListeSelec::GetOptionsPersistance() const
{
    using namespace OptionsPersistanceColonnes;
    // What is stored follows what the user can change in this list. SauverColonnes and
    // ChargerColonnes both take their options here, so a part left out of the one is left out of
    // the other.
    const TListOptions go = ListeChoix->GetOptions();
    uint8_t o = 0;
    // The key button opens the chooser, which changes both order and visibility; dragging titles
    // changes the order alone.
    if (ListeChoix->GetAvecBouton(TypeBoutonInterne::bCle)) o = Rang | Visibilite;
    else if (go.Contient(TListOption::goColMoving)) o = Rang;
    if (go.Contient(TListOption::goColSizing)) o |= Largeurs;
    if (AvecTri()) o |= Tris;
    if (!FInfosCumuls.ColonnesCumulables.isEmpty()) o |= Cumul | Niveaux;
    return o;
}

// ---------------------------------------------------------------- saved layout

void TListeSelec::SauverColonnes()
{
    if (!FPersistanceColonnes) return;
    // Columns made hidden by the program but displayed by the user are saved as displayed.
    const QList<int32_t> cacheesVisibles(FInfosColonnes.ColonnesCacheesVisibles.Vue().begin(),
                                         FInfosColonnes.ColonnesCacheesVisibles.Vue().end());
    // The panel keeps these columns hidden, so they are shown just for the time of the save. Both
    // loops walk the same copied list, so what is shown here is exactly what is hidden again.
    for (const int32_t c : cacheesVisibles) ListeChoix->SetColonneAffichee(GetNomColonne(c), true);
    // A guard rather than a plain loop after the save, so the columns are hidden again even if the
    // save raises.
    const auto remettre = qScopeGuard([&] {
        for (const int32_t c : cacheesVisibles) ListeChoix->SetColonneAffichee(GetNomColonne(c), false);
    });
    ListeChoix->SauverColonnes(FPersistanceColonnes.Get(), GetOptionsPersistance());
}

bool TListeSelec::ChargerColonnes()
{
    if (!FPersistanceColonnes) return false;
    IPersistanceColonnes* persistance = FPersistanceColonnes.Get();
    // Taken before the load, which may change it: the number of sorts belongs to the list, not to
    // the saved layout, and is compared afterwards.
    const int32_t tris = ListeChoix->GetNombreTris();
    // The panel applies a layout only when it names one of its columns.
    bool charge = false;
    if (!persistance->EstVide())
        for (int32_t n = 1; n <= ListeChoix->GetNombreColonnes() && !charge; ++n)
            charge = persistance->ColonneExiste(ListeChoix->GetNomColonne(n));
    ListeChoix->ChargerColonnes(persistance, GetOptionsPersistance());
    // The number of levels also belongs to the list. It is put back and the current level capped:
    // with 3 levels, a loaded current level of 5 becomes 3.
    if (!FInfosCumuls.ColonnesCumulables.isEmpty() && FNombreNiveaux != ListeChoix->GetNombreNiveaux()) {
        ListeChoix->SetNombreNiveaux(FNombreNiveaux);
        ListeChoix->SetNiveauCourant(std::min(ListeChoix->GetNiveauCourant(), FNombreNiveaux));
    }
    // Must come before the sorts are read, since they are found through RangsColonnes. Saved
    // widths are taken over only when the columns are managed by hand.
    if (charge) RelireColonnesListe(AvecOption(TypeOptionListeSelec::cSelecAvecColonnesManuelles));
    if (AvecTri()) {
        if (ListeChoix->GetNombreTris() == tris) {
            // Ranks start at 1 and the check column takes the first, hence the shift: rank 4 is
            // index 2 in RangsColonnes with a check column and index 3 without.
            const int32_t decalage = AvecColonneCoche() ? 2 : 1;
            for (int32_t k = 1; k <= 2; ++k) {
                int32_t colonne = -1;
                // A cursor beyond the number of sorts, or one whose name leads to no known rank,
                // leaves -1, meaning no column for that sort.
                if (TCurseurTri* curseur = ListeChoix->CurseurTri(k); curseur && k <= tris) {
                    const QString nom = curseur->GetNomColonne();
                    const int32_t p = nom.isEmpty() ? -1 : ListeChoix->GetRangColonne(nom) - decalage;
                    if (p >= 0 && p < FInfosColonnes.RangsColonnes.size()) colonne = FInfosColonnes.RangsColonnes[p];
                }
                (k == 1 ? FColonneTri1 : FColonneTri2) = colonne;
            }
        } else {
            // The layout came with another number of sorts: the count is put back and the two sort
            // columns stay as they were.
            ListeChoix->SetNombreTris(tris);
        }
        // Done whether or not a layout was applied, so content and panel agree on the sort in both
        // cases.
        if (FContenu) FContenu->Trier(nullptr, FColonneTri1, FColonneTri2);
        AppliquerColonnesTri();
    }
    return charge;
}

// ---------------------------------------------------------------- the frame's column view

void TListeSelec::AppliquerColonnesFixesEtTotaux(int32_t ATitreTotal)
{
    if (FInfosColonnes.NombreColonnesFixes > 0) {
        // At least one visible column is left to scroll: 3 fixed columns with 2 visible give 1,
        // plus 1 for the check column. With no visible column the result would be -1, which the
        // next line brings back to 0.
        const int32_t fixes = std::min(FInfosColonnes.NombreColonnesFixes, GetNbColonnesVisibles() - 1);
        ListeChoix->SetFixedCols(std::max(0, fixes) + (EstListeAvecCoche() ? 1 : 0));
    }
    if (FInfosColonnes.NombreLignesTotal > 0) {
        // No visible column has a total, so the total lines are taken away; the next call that
        // finds one brings them back.
        if (ATitreTotal < 0) {
            ListeChoix->SetNombreFixedBottomRows(0);
        } else {
            ListeChoix->SetNombreFixedBottomRows(FInfosColonnes.NombreLignesTotal);
            ListeChoix->SetColonneTitreFixedBottomRows(PositionEnColonneListe(GetPositionColonneVisible(ATitreTotal)));
        }
    }
}

void TListeSelec::RelireColonnesListe(bool ALireLargeurs)
{
    TypeInfosColonnes& ic = FInfosColonnes;
    // The panel is the source here: its ranks and display state are read back into the frame's
    // lists. LargeursInitialesColonnes gives the number of ranks to walk.
    ic.RangsColonnes.clear();
    ic.RangsColonnesVisibles.clear();
    // Starts from the columns hidden by the program; the loop removes those the panel does not
    // show. What remains are the columns the user asked for although the program hides them.
    ic.ColonnesCacheesVisibles = ic.ColonnesCachees;
    int32_t rang = 1;
    if (ListeChoix->GetNumeroColonne(NomColonneCoche) > 0) {
        // A loaded layout or a move may have left the check column elsewhere; it is forced back to
        // the first rank, and content columns are then read from rank 2.
        ListeChoix->SetRangColonne(NomColonneCoche, 1);
        rang = 2;
    }
    int32_t titreTotal = -1;
    for (int32_t i = 0; i < ic.LargeursInitialesColonnes.size(); ++i, ++rang) {
        const int32_t numero = ListeChoix->GetNumeroColonneOrdonnee(rang);
        const QString nom = numero > 0 ? ListeChoix->GetNomColonne(numero) : QString();
        if (nom.isEmpty()) continue;
        const int32_t col = GetColonneDeTitre(nom);
        ic.RangsColonnes.append(col);
        if (!ListeChoix->EstColonneAffichee(nom)) {
            ic.ColonnesCacheesVisibles.Remove(col);
        } else if (ic.ColonnesCachees.Contains(col)) {
            // The panel showed it, so the user's wish stays recorded in ColonnesCacheesVisibles,
            // and the column is hidden again because the program's choice wins on screen.
            ListeChoix->SetColonneAffichee(nom, false);
        } else {
            ic.RangsColonnesVisibles.append(col);
        }
        // Skipped after a plain move, where the widths already held remain right.
        if (ALireLargeurs) ic.LargeursColonnes[col] = ListeChoix->GetLargeurColonne(nom);
        if (ic.NombreLignesTotal > 0 && titreTotal < 0 && ic.RangsColonnesVisibles.contains(col) &&
            ic.ColonnesTotal.Contains(col))
            titreTotal = col;
    }
    if (ic.NombreLignesTotal > 0) ListeChoix->SetColonneTitreFixedBottomRows(GetColonneTitreLignesFixes());
    AppliquerColonnesFixesEtTotaux(titreTotal);
}

// ---------------------------------------------------------------- the column chooser

bool TListeSelec::ChoisirColonnes()
{
    // Describes the columns to the chooser, waits for the answer, then rebuilds the frame's lists
    // and the panel from it. Nothing is changed before the answer is accepted, so a false result
    // leaves the layout as it was.
    TypeInfosColonnes& ic = FInfosColonnes;
    QStringList cumulables;
    for (const int32_t c : FInfosCumuls.ColonnesCumulables) cumulables << GetNomColonne(c);
    // 2
    std::vector<TypeDescriptifColonne> descriptifs;
    const bool manuelles = AvecOption(TypeOptionListeSelec::cSelecAvecColonnesManuelles);
    // Walked in the current order, hidden columns included, with i passed on as the rank, so the
    // chooser can present the layout in use.
    for (int32_t i = 0; i < ic.RangsColonnes.size(); ++i) {
        const int32_t col = ic.RangsColonnes[i];
        const QString nom = GetNomColonne(col);
        TypeOptionsAffichageTitre options = TypeOptionsAffichageTitre::Create();
        QString libelleLong, hint, court;
        const TGraphic* image = nullptr;
        TypeInfoChar glyphe;
        if (FContenu) {
            FContenu->GetOptionsAffichageTitre(this, -1, col, options);
            // A title meant for the chooser wins over the column's ordinary title, which may be
            // too short or empty outside the grid.
            libelleLong = !options.FTitreColBtnCle.isEmpty() ? options.FTitreColBtnCle : FContenu->GetTexteTitre(this, col, -1);
            hint = FContenu->GetHintTitre(this, col, -1);
            TPicTextPosition position{};
            image = FContenu->GetImageTitre(this, col, -1, position);
            court = FContenu->GetSousTitre(this, col, -1);
            glyphe = FContenu->GetCaractereTitre(this, col, -1);
        }
        // The long label stands in for a missing short one, unless the column has an image to
        // show.
        if (court.isEmpty() && !image) court = libelleLong;
        // A column the program hides counts as visible if the user had asked for it; otherwise
        // accepting the window unchanged would lose that choice.
        const bool visible = ListeChoix->EstColonneAffichee(nom) || ic.ColonnesCacheesVisibles.Contains(col);
        // The seventh argument is true for the fixed columns, and for the whole list when columns
        // are not managed by hand. With that option and 2 fixed columns it is true for ranks 0 and
        // 1, false from rank 2.
        TypeDescriptifColonne d = TypeDescriptifColonne::Create(
            nom, court, libelleLong, hint, visible, ic.ColonnesToujoursVisibles.Contains(col),
            !(manuelles && i >= ic.NombreColonnesFixes), i, 0);
        d.Cachee = ic.ColonnesCachees.Contains(col);
        d.Cumulable = cumulables.contains(nom);
        // The pointer is stored, not the image, so the content must keep the image valid while the
        // descriptors are used.
        d.Image = image;
        d.InfoOrnaFont = glyphe;
        descriptifs.push_back(std::move(d));
    }
    // 3
    RefPtr<IInstanciateurFicheChoixColonne> instanciateur;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) || !instanciateur)
        return false;
    // Column utilities, when there are some, need the dynamic form of the window.
    const RefPtr<IFicheCPChoixColonne> fiche = FUtilitairesColonnes.isEmpty()
                                                   ? instanciateur->Instancier(window())
                                                   : instanciateur->InstancierDynamique(window(), FUtilitairesColonnes);
    if (!fiche) return false;
    fiche->ConstruireAffichage(descriptifs, int32_t(cumulables.size()), LoadResString(SPersonnalisationDeLaListe),
                               FInfosCumuls.AutoriserSansCumul, ListeChoix->GetCumul(), FInfosCumuls.NombreCumulMax,
                               FValeurBoutonCle);
    // ShowModal runs an event loop in which the frame can be destroyed. The QPointer then turns
    // null, and it has to be tested before FEnDestruction, which is a member and could no longer
    // be read.
    QPointer<TListeSelec> moi(this);
    const int32_t reponse = fiche->ShowModal();
    // The frame gone during the loop: the answer applies to nothing.
    if (!moi || FEnDestruction || reponse != 1) return false;
    QList<QPair<QString, bool>> choisies;
    fiche->GetColonnes(choisies);
    // 4
    int32_t cumules = ListeChoix->GetCumul();
    if (!FInfosCumuls.ColonnesCumulables.isEmpty()) {
        cumules = fiche->GetNombreCumuls();
        ListeChoix->SetCumul(cumules);
        // One level more than the cumulated columns, and at least two: 0 and 1 both give 2, 3
        // gives 4.
        FNombreNiveaux = std::max(2, cumules + 1);
    }
    // 5
    auto surTrier = std::exchange(ListeChoix->SurTrierColonnes, nullptr);
    // The panel's sort handler is off from here to step 9, so the half-built layouts in between do
    // not start a sort.
    ic.RangsColonnes.clear();
    ic.RangsColonnesVisibles.clear();
    ic.ColonnesCacheesVisibles.Clear();
    // Rank 1 is kept for the check column when the list has one.
    int32_t position = EstListeAvecCoche() ? 2 : 1;
    QList<int32_t> leadingCumules;
    int32_t titreTotal = -1;
    QStringList retournees;
    // 6
    for (const auto& [nom, visible] : choisies) {
        const int32_t col = GetColonneDeTitre(nom);
        // No source gives columns by name here: an unknown name has no column to place.
        if (col < 0) continue;
        // Step 8 deletes the known columns whose name is not in this list.
        retournees << nom;
        ic.RangsColonnes.append(col);
        if (visible) {
            // Ticked by the user but hidden by the program: the wish is remembered and the column
            // stays out of the visible list.
            if (ic.ColonnesCachees.Contains(col)) ic.ColonnesCacheesVisibles.Add(col);
            else ic.RangsColonnesVisibles.append(col);
            // Collects the head of the visible order for OnChangeCumuls. With 2 cumulated columns
            // and 5, 3, 8 chosen, the visible count is 1, 2, then 3, so 5 and 3 are kept; with 0
            // cumulated columns an ordinary visible column is not taken.
            if (ic.RangsColonnesVisibles.size() <= cumules && !leadingCumules.contains(col)) leadingCumules.append(col);
            if (ic.NombreLignesTotal > 0 && titreTotal < 0 && ic.ColonnesTotal.Contains(col) &&
                !ic.ColonnesCachees.Contains(col))
                titreTotal = col;
        }
        // Columns hidden by the program get no new rank and do not advance the counter, so the
        // others receive consecutive ranks.
        if (!ic.ColonnesCachees.Contains(col)) ListeChoix->SetRangColonne(nom, position++);
    }
    // 7
    for (const auto& [nom, visible] : choisies) {
        const int32_t col = GetColonneDeTitre(nom);
        // A second pass, so that display changes start once the ranks are final.
        if (col >= 0) ListeChoix->SetColonneAffichee(nom, visible && !ic.ColonnesCachees.Contains(col));
    }
    // 8
    const QList<int32_t> connues = ic.NomInterneColonnes.keys();
    // A copy of the keys, because the loop removes entries from the map it comes from.
    for (const int32_t col : connues) {
        const QString nom = ic.NomInterneColonnes.value(col);
        if (retournees.contains(nom)) continue;
        // A column absent from the answer leaves the panel and the per-column maps and sets of
        // FInfosColonnes together. A per-column container added to that structure needs its
        // removal here, or it would keep an entry for a column that no longer exists.
        ListeChoix->SupprimerColonne(nom);
        ic.LargeursInitialesColonnes.remove(col);
        ic.LargeursColonnes.remove(col);
        ic.RangsColonnesVisibles.removeOne(col);
        ic.RangsColonnes.removeAll(col);
        ic.ColonnesCachees.Remove(col);
        ic.ColonnesCacheesVisibles.Remove(col);
        ic.ColonnesToujoursVisibles.Remove(col);
        ic.ColonnesTriNonAutorise.Remove(col);
        ic.ColonnesTotal.Remove(col);
        ic.NomInterneColonnes.remove(col);
    }
    // 9
    ListeChoix->SurTrierColonnes = surTrier ? std::move(surTrier) : [this](QObject* s, const QList<int32_t>& n) {
        // The handler taken off at step 5 is put back; if there was none, this one takes its
        // place, so the panel has a sort handler after the first accepted choice.
        SurTrierColonnes(s, n);
    };
    if (AvecTri()) {
        bool change = false;
        for (int32_t k = 1; k <= 2; ++k) {
            TCurseurTri* curseur = ListeChoix->CurseurTri(k);
            int32_t& colonneTri = k == 1 ? FColonneTri1 : FColonneTri2;
            // Read again at each turn, so the second sort is compared with the first one as just
            // updated, and the two cannot end on the same column.
            const int32_t autre = k == 1 ? FColonneTri2 : FColonneTri1;
            if (!curseur || colonneTri < 0) continue;
            int32_t col = GetColonneDeTitre(curseur->GetNomColonne());
            // The check column cannot be sorted. A cursor on it is moved to the first visible
            // column, or to the second one for the second sort if there are two.
            if (curseur->GetNomColonne() == NomColonneCoche && !ic.RangsColonnesVisibles.isEmpty())
                col = ic.RangsColonnesVisibles.value(k == 2 && ic.RangsColonnesVisibles.size() >= 2 ? 1 : 0);
            // The cursor names no known column: the present sort column is tried first.
            if (col < 0) col = colonneTri;
            const auto acceptable = [&](int32_t C) {
                if (C < 0 || C == autre || !ic.RangsColonnesVisibles.contains(C) || ic.ColonnesCacheesVisibles.Contains(C))
                    return false;
                bool accepte = true;
                // The same rule as for a click on a title, asked directly with the point 0, 0, so
                // a replacement is not a column the user would be refused.
                ListeChoixSurAutoriserTri(ListeChoix, 0, 0, GetNomColonne(C), accepte);
                return accepte;
            };
            if (!acceptable(col)) {
                col = -1;
                // Takes the first visible column that is accepted. With 3, 5, 8 visible, a first
                // sort on 7 now gone and a second sort on 3, column 3 is refused as already used
                // and 5 is taken.
                for (const int32_t v : ic.RangsColonnesVisibles)
                    if (acceptable(v)) {
                        col = v;
                        break;
                    }
            }
            // With no acceptable column the old sort column is kept.
            if (col < 0 || col == colonneTri) continue;
            colonneTri = col;
            change = true;
        }
        // One sort for both columns, once they are settled, rather than one per change.
        if (change) {
            AppliquerColonnesTri();
            if (FContenu) FContenu->Trier(this, FColonneTri1, FColonneTri2);
        }
    }
    // 10
    AppliquerColonnesFixesEtTotaux(titreTotal);
    // 11
    if (FInfosCumuls.OnChangeCumuls) FInfosCumuls.OnChangeCumuls(leadingCumules);
    // Called before the save, so a layout change made by this callback is saved too.
    if (FProcApresChangementColonnes) FProcApresChangementColonnes(this);
    // Needs the panel and ColonnesCacheesVisibles in their final state, since it reads both.
    SauverColonnes();
    AjusterTaille();
    return true;
}

// ---------------------------------------------------------------- handlers of the panel

void TListeSelec::ListeChoixCalcColWidth(QObject*, int32_t ACol, int32_t&, bool& AAccept)
{
    // For a grid column that is not a content column, AAccept keeps the panel's value. The width
    // argument is not used.
    const int32_t col = ColonneListeEnColonneContenu(ACol);
    if (col >= 0 && FContenu) AAccept = FContenu->AutoriserCalculLargeurColonne(col);
}

bool TListeSelec::ListeChoixActionPersoColonne(QObject*, TActionPersoColonne AAction)
{
    // The panel's own reset of widths unless the frame manages its columns by hand; True
    // tells the panel the action is done.
    if (AAction != TActionPersoColonne::pcParDefaut || !AvecOption(TypeOptionListeSelec::cSelecAvecColonnesManuelles))
        return false;
    TypeInfosColonnes& ic = FInfosColonnes;
    // Initial widths are held unscaled and are scaled for the screen here. A negative one keeps
    // its sign in LargeursColonnes; the sign marks a column the user may not resize.
    for (auto it = ic.LargeursInitialesColonnes.constBegin(); it != ic.LargeursInitialesColonnes.constEnd(); ++it)
        ic.LargeursColonnes[it.key()] = ScaleSelonDPI(it.value());
    // The panel gets absolute widths, and for visible columns alone; hidden ones are reset in the
    // map and not in the panel.
    for (const int32_t c : ic.RangsColonnesVisibles)
        ListeChoix->SetLargeurColonne(GetNomColonne(c), std::abs(ic.LargeursColonnes.value(c)));
    return true;
}

void TListeSelec::ListeChoixSurAutoriserTri(QObject*, int32_t X, int32_t Y, const QString& ANomCol, bool& AAccept)
{
    if (EstListeAvecCoche() && ANomCol == NomColonneCoche) {
        AAccept = false;
        return;
    }
    const int32_t col = GetColonneDeTitre(ANomCol);
    // Refusals add up: the content is asked last, and only while nothing has refused, so it cannot
    // allow a column the list forbids.
    if (FInfosColonnes.ColonnesTriNonAutorise.Contains(col)) AAccept = false;
    if (AAccept && FContenu) AAccept = FContenu->AutoriserTri(this, col, QPoint(X, Y));
}

bool TListeSelec::ListeChoixSurAutoriserDeplacementColonne(QObject*, int32_t ADe, int32_t AVers)
{
    // Grid column 0 is the check column when there is one; it neither moves nor lets another
    // column take its place.
    if (EstListeAvecCoche() && (ADe == 0 || AVers == 0)) return false;
    const QList<int32_t>& cumulables = FInfosCumuls.ColonnesCumulables;
    if (cumulables.isEmpty()) return true;
    // Positions among the visible content columns: the check column does not count.
    const int32_t m = ListeChoix->GetCumul();
    const int32_t de = ColonneListeEnPosition(ADe), vers = ColonneListeEnPosition(AVers);
    const int32_t col = ColonneListeEnColonneContenu(ADe);
    // A column that cannot be cumulated must land after the cumulated ones: with 2 of them,
    // position 1 is refused and position 2 accepted.
    if (!cumulables.contains(col)) return vers >= m;
    // Leaving the cumulated head pulls the column at position m into it, so that one must be
    // cumulable. With 4, 6, 9 visible and m = 2, moving 4 to position 2 gives 6, 9, 4: the answer
    // depends on 9. With no column at m the move is refused.
    if (de < m && vers >= m) {
        const int32_t aM = m < GetNbColonnesVisibles() ? FInfosColonnes.RangsColonnesVisibles[m] : -1;
        return cumulables.contains(aM);
    }
    return true;
}

void TListeSelec::ListeChoixSurColonneDeplacee(QObject*, int32_t ADe, int32_t AVers)
{
    if (ADe == AVers) return;
    // Comes first because the cumul callback, the sort marks and the save below work from the
    // order read here. Widths are not read, as a move does not change them.
    RelireColonnesListe(false);
    if (FInfosCumuls.OnChangeCumuls)
        FInfosCumuls.OnChangeCumuls(FInfosColonnes.RangsColonnesVisibles.mid(0, std::max(0, ListeChoix->GetCumul())));
    DoPostResize();
    AppliquerColonnesTri();
    if (FProcApresChangementColonnes) FProcApresChangementColonnes(this);
    SauverColonnes();
}

void TListeSelec::ListeChoixSurAutoriserChangerTailleColonne(QObject*, int32_t ACol, bool& AAccept)
{
    const int32_t p = ColonneListeEnPosition(ACol);
    // Past the last content column the panel's own answer stands.
    if (p >= GetNbColonnesVisibles()) return;
    // A negative position, the check column, is refused, and so is a column whose initial width is
    // negative. A column with no initial width on record counts as 0 and may be resized.
    AAccept = p >= 0 && FInfosColonnes.LargeursInitialesColonnes.value(FInfosColonnes.RangsColonnesVisibles[p]) >= 0;
}

void TListeSelec::ListeChoixSurRedimensionnementColonne(QObject*)
{
    // Only a border dragged by the user; widths set by the program pass.
    if (ListeChoix->Liste()->EtatListe() != 2) return;
    // SuivreRedimensionnementColonne sets widths itself, which would call this handler again from
    // within.
    ListeChoix->OnColWidthsChanged = nullptr;
    try {
        SuivreRedimensionnementColonne();
    } catch (...) {
        // The layout the user made is kept and the handler back, whatever failed.
        try {
            // A failure of this save is swallowed so that the first exception is the one that goes
            // on with the throw below.
            SauverColonnes();
        } catch (...) {
        }
        AccrocherRedimensionnementColonne();
        throw;
    }
    SauverColonnes();
    AccrocherRedimensionnementColonne();
}

void TListeSelec::SuivreRedimensionnementColonne()
{
    TypeInfosColonnes& ic = FInfosColonnes;
    // A copy, so the columns walked stay the same if the resizing or a callback rebuilds the list.
    const QList<int32_t> visibles = ic.RangsColonnesVisibles;
    if (visibles.isEmpty()) return;
    const int32_t derniere = visibles.last();
    int32_t avant = 0, autres = 0;
    // The total before the drag comes from the stored widths, so it must be summed before the next
    // loop overwrites them with the panel's.
    for (const int32_t c : visibles) avant += std::abs(ic.LargeursColonnes.value(c));
    for (const int32_t c : visibles) {
        int32_t& largeur = ic.LargeursColonnes[c];
        // Columns with a negative width are not the user's to resize and keep their stored value.
        if (largeur >= 0) largeur = ListeChoix->GetLargeurColonne(GetNomColonne(c));
        if (c != derniere) autres += std::abs(largeur);
    }
    const QString nomDerniere = GetNomColonne(derniere);
    // With this option the last column does not absorb the change; the frame's size is adjusted
    // instead.
    if (AvecOption(TypeOptionListeSelec::cSansAjusterLargeurAuto)) {
        AjusterTaille();
    } else {
        // The total width stays, down to 20 pixels for the last column; past that the frame grows.
        const int32_t reste = avant - autres;
        // Widths 100, 80, 60 total 240. First column dragged to 130: the others take 210 and the
        // last gets 30. Dragged to 150: 10 would remain, so the last gets 20 and the frame grows.
        // A last column already narrower than 20 lowers the threshold to its own width. Dragging
        // the last column's own border brings it back to its old width, since the others have not
        // changed.
        if (reste < std::min(LargeurMinDerniereColonne, ListeChoix->GetLargeurColonne(nomDerniere))) {
            ListeChoix->SetLargeurColonne(nomDerniere, LargeurMinDerniereColonne);
            ic.LargeursColonnes[derniere] = ListeChoix->GetLargeurColonne(nomDerniere);
            AjusterTaille();
        } else {
            ListeChoix->SetLargeurColonne(nomDerniere, reste);
        }
        // Read back from the panel rather than copied from the computed value, so the next drag
        // starts from the width really in place.
        ic.LargeursColonnes[derniere] = ListeChoix->GetLargeurColonne(nomDerniere);
    }
    if (FProcApresChangementColonnes) FProcApresChangementColonnes(this);
}

// ---------------------------------------------------------------- merged cells and row heights

int32_t TListeSelec::GetLargeurFusionnee(int32_t, int32_t& AColonne, const TypeOptionsAffichageCellule& AOptions)
{
    // AColonne comes in as the cell's column and goes out as the first column of the merged area;
    // the result is the width of that area. Absolute values are summed because a stored width can
    // be negative.
    const QList<int32_t>& visibles = FInfosColonnes.RangsColonnesVisibles;
    const auto largeur = [this](int32_t C) { return std::abs(FInfosColonnes.LargeursColonnes.value(C)); };
    if (AOptions.FusionLigneEntiere && !visibles.isEmpty()) {
        int32_t somme = 0;
        for (const int32_t c : visibles) somme += largeur(c);
        AColonne = visibles.first();
        return somme;
    }
    const qsizetype p = visibles.indexOf(AColonne);
    // A hidden column, or one outside the merge, has its own width and AColonne is not changed.
    if (p < 0 || !AOptions.ColsContenuAFusionner.contains(AColonne)) return largeur(AColonne);
    // the run of adjacent visible columns to merge that holds the column
    qsizetype debut = p, fin = p;
    while (debut > 0 && AOptions.ColsContenuAFusionner.contains(visibles[debut - 1])) --debut;
    while (fin + 1 < visibles.size() && AOptions.ColsContenuAFusionner.contains(visibles[fin + 1])) ++fin;
    // With 2, 5, 7, 9 visible and 5, 7 to merge, asking for 7 gives the run 5 to 7: the widths of
    // both are added and AColonne becomes 5.
    int32_t somme = 0;
    for (qsizetype i = debut; i <= fin; ++i) somme += largeur(visibles[i]);
    AColonne = visibles[debut];
    return somme;
}

bool TListeSelec::GetRectFusionne(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                                  const TypeOptionsAffichageCellule& AOptions, bool ADecaler)
{
    // ARect comes in as the rectangle of one cell and goes out widened to its merged area, with
    // AColonne set to the area's first column. False means that columns were to be merged but no
    // run of them holds the cell.
    const QList<int32_t>& visibles = FInfosColonnes.RangsColonnesVisibles;
    TVelloriaListe* g = ListeChoix->Liste();
    const auto rect = [&](int32_t APosition, int32_t ALigneContenu) {
        return g->CellRect(PositionEnColonneListe(APosition), LigneContenuEnLigneListe(ALigneContenu), false);
    };
    bool resultat = true;
    if (AOptions.FusionLigneEntiere) {
        ARect = GetRectLigne(ALigne);
        if (!visibles.isEmpty()) AColonne = visibles.first();
    } else if (!AOptions.ColsContenuAFusionner.isEmpty()) {
        // Stays false until a run is found that encloses the cell.
        resultat = false;
        const auto aFusionner = [&](qsizetype I) { return AOptions.ColsContenuAFusionner.contains(visibles[I]); };
        for (qsizetype i = 0; i < visibles.size() && !resultat;) {
            if (!aFusionner(i)) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j + 1 < visibles.size() && aFusionner(j + 1)) ++j;
            // Takes the left edge of the run's first cell and the right edge of its last. ADecaler
            // moves both by one pixel, so the width does not change.
            int32_t gauche = rect(int32_t(i), ALigne).Left, droite = rect(int32_t(j), ALigne).Right;
            if (ADecaler) {
                ++gauche;
                ++droite;
            }
            // Several separate runs may exist on a line; the right one is the run that contains
            // ARect from edge to edge. A cell from 60 to 120 fits a run from 0 to 120, not one
            // from 120 to 240.
            if (gauche <= ARect.Left && droite >= ARect.Right) {
                ARect.Left = gauche;
                ARect.Right = droite;
                AColonne = visibles[i];
                resultat = true;
            }
            // Goes on after the run just examined, as its columns cannot start another one.
            i = j + 1;
        }
    }
    const auto [premiere, derniere] = AOptions.RowsViewAFusionner;
    // Looked up after the horizontal merge, so the vertical one is measured on the column that now
    // stands for the area.
    const int32_t p = int32_t(visibles.indexOf(AColonne));
    // Equal bounds mean no merge of lines. Top and bottom alone change here, so the width found
    // above is kept, and this part applies even when no run was found.
    if (premiere != derniere && p >= 0) {
        const TRect haut = rect(p, premiere), bas = rect(p, derniere);
        ARect.Top = haut.Top;
        ARect.Bottom = bas.Bottom;
    }
    return resultat;
}

int32_t TListeSelec::GetHauteurLigneFusionnee(int32_t ALigne, int32_t, const TypeOptionsAffichageCellule& AOptions,
                                              int32_t& AAutres, bool& ADansFusion)
{
    int32_t h = FContenu ? FContenu->GetHauteurLigne(this, ALigne) : ListeChoix->GetDefaultRowHeight();
    AAutres = 0;
    ADansFusion = false;
    const auto [premiere, derniere] = AOptions.RowsViewAFusionner;
    if (premiere == derniere || !FContenu) return h;
    if (ALigne == premiere) {
        const int32_t propre = h;
        // Bounded by FNbLignes, so a merge declared beyond the last line does not ask the content
        // for lines it lacks.
        for (int32_t l = premiere + 1; l <= derniere && l < FNbLignes; ++l) h += FContenu->GetHauteurLigne(this, l);
        AAutres = h - propre;
    } else if (ALigne > premiere && ALigne <= derniere) {
        ADansFusion = true;
    }
    return h;
}

int32_t TListeSelec::MesurerHauteurTexte(const QString& ATexte, int32_t ALargeur, bool AHtml)
{
    // Laying out a text, HTML above all, costs far more than a lookup: once per text and width.
    const QString cle = QString::number(ALargeur) + (AHtml ? u'h' : u't') + ATexte;
    const auto it = FHauteursMesurees.constFind(cle);
    if (it != FHauteursMesurees.constEnd()) return *it;
    constexpr qsizetype MesuresMax = 20000;
    // The store is emptied in one go when full; a text measured before that is simply measured
    // again.
    if (FHauteursMesurees.size() >= MesuresMax) FHauteursMesurees.clear();
    TDessinCellules& d = ListeChoix->Liste()->Dessin();
    const int32_t h = AHtml ? d.HauteurLigneHTML(ALargeur, ATexte) : d.HauteurLigneTexte(ALargeur, ATexte);
    FHauteursMesurees.insert(cle, h);
    return h;
}

void TListeSelec::AdapterHauteurLigne(int32_t ALigne, bool AMasquer, bool AEncadrer)
{
    // Gives the line the height of its tallest cell. AdapterHauteursLignes passes AEncadrer false
    // because it holds one update around the whole loop.
    if (!AvecOption(TypeOptionListeSelec::cSelecAdapterHauteurLignes) || !FContenu) return;
    // EndUpdate answers a BeginUpdate that returned true; the guard also closes it on the early
    // return below and on an exception.
    const bool crochet = AEncadrer && ListeChoix->BeginUpdate();
    const auto fin = qScopeGuard([&] {
        if (crochet) ListeChoix->EndUpdate();
    });
    TVelloriaListe* g = ListeChoix->Liste();
    // The content's height is the floor: cells can raise it, not lower it.
    int32_t h = FContenu->GetHauteurLigne(this, ALigne);
    int32_t autresMax = 0;
    IInterfaceurListe* interfaceur = g->InterfaceurListe();
    uint32_t numero = 0;
    const bool avecNumero = interfaceur && FContenu->LigneEnNumero(ALigne, numero);
    for (const int32_t col : FInfosColonnes.RangsColonnes) {
        TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(g, ALigne, false);
        if (avecNumero) {
            // Filled before the content is asked for its options, so the content sees the group
            // information and has the last word on the merge.
            interfaceur->GetInfosCumul(numero, options.InfosCumul);
            // a group line is drawn across the whole line
            if (options.InfosCumul.DessinCumul == TypeDessinCumul::dcLigne ||
                options.InfosCumul.DessinCumul == TypeDessinCumul::dcLigneCustom)
                options.FusionLigneEntiere = true;
        }
        FContenu->GetOptionsAffichageCellule(this, col, ALigne, options);
        // A copy, because GetLargeurFusionnee moves it to the start of the merged area while the
        // text below is still that of col.
        int32_t colonne = col;
        const int32_t w = GetLargeurFusionnee(ALigne, colonne, options);
        int32_t autres = 0;
        bool dedans = false;
        const int32_t hm = GetHauteurLigneFusionnee(ALigne, col, options, autres, dedans);
        // The cell is covered by a merge begun on a line above, so its text must not raise this
        // line.
        if (dedans) continue;
        // Measured within the merged width less the left margin: a width of 120 with a margin of 8
        // leaves 112.
        if (!options.AppliquerHauteurLigneDefaut)
            h = std::max(h, MesurerHauteurTexte(FContenu->GetTexteCellule(this, col, ALigne),
                                                w - options.MargeGauche, options.FAfficherEnHtml));
        h = std::max(hm, h);
        autresMax = std::max(autresMax, autres);
    }
    const int32_t rang = LigneContenuEnLigneListe(ALigne);
    // The line has no row in the grid, so there is no height to set.
    if (rang < 0 || rang >= ListeChoix->GetRowCount()) return;
    // The lines below in the merge already bring autresMax. For 3 merged lines of 20 and a text of
    // 90, h is 90 and autresMax 40: this row becomes 50, and 50 + 20 + 20 shows the whole text.
    if (h - autresMax != ListeChoix->GetRowHeights(rang)) {
        // Hidden only once a height really changes, to avoid repainting at each row;
        // AdapterHauteursLignes, which asks for it, shows the panel again at its end.
        if (AMasquer) ListeChoix->hide();
        ListeChoix->SetRowHeights(rang, h - autresMax);
    }
}

void TListeSelec::AdapterHauteursLignes()
{
    if (!FListeInitialisee || !AvecOption(TypeOptionListeSelec::cSelecAdapterHauteurLignes)) return;
    {
        // The block closes this update before the panel is shown again below.
        const bool crochet = ListeChoix->BeginUpdate();
        const auto fin = qScopeGuard([&] {
            if (crochet) ListeChoix->EndUpdate();
        });
        for (int32_t rang = ListeChoix->GetFixedRows(); rang < ListeChoix->GetRowCount(); ++rang) {
            const int32_t ligne = rang - ListeChoix->GetFixedRows();
            if (ligne >= 0 && ligne < FNbLignes) AdapterHauteurLigne(ligne, true, false);
        }
    }
    ListeChoix->show();
    // A hidden widget loses the keyboard focus, so it is asked for again once the panel is back.
    SetFocusSiPossible(ListeChoix);
}
