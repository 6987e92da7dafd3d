// What the panel opens over the list: the column chooser, its pop-up menu and context menu, and
// the developers' display-table window.
//
// The chooser runs a modal loop while timers and server notifications go on: the panel (and
// its grid) may be destroyed meanwhile, and nothing of it is touched once the loop returns.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"
#include "core/DictionnaireExtensions.h"
#include "CommunProduits/Affichage/skinliste/SurveillanceMasquage.h"
#include "core/ResourceString.h"
#include "database/IndexXi.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QSet>

// Lets the user choose columns and lets a developer inspect the display table, both through
// windows made by factories looked up in the extension dictionary; with no factory registered,
// nothing opens. For the chooser, the columns are turned into descriptors, shown modally, and the
// answer goes back to the grid only if panel and grid still exist. The display-table window is
// modeless: it toggles on and off, and a handler object brings the record picked in it back as a
// row selection. The context menu is created on first request and used by the panel's context menu
// event.
VW_RESOURCESTRING(SPersonnalisationListe, "Personnalisation de la liste");

// ---------------------------------------------------------------- menus

TVWPopupMenu* TVWCustomSkinListe::GetMenuPopup()
{
    // Created on first request and owned by the panel. FPopupMenu is set at the same time, so
    // merely asking for this menu makes it the one contextMenuEvent opens.
    if (!FMenuPopup) {
        FMenuPopup = new TVWPopupMenu(this);
        FPopupMenu = FMenuPopup;
    }
    return FMenuPopup;
}

TMenuContextuel* TVWCustomSkinListe::GetMenuContextuel()
{
    // Goes through GetMenuPopup, so the first call also installs the panel's pop-up menu.
    if (!FMenuContextuel) FMenuContextuel = NewObject<TMenuContextuel>(GetMenuPopup());
    return FMenuContextuel.Get();
}

bool TVWCustomSkinListe::DoOnContextPopup(TPoint APoint)
{
    // Stays false when no handler is set; otherwise the handler's third argument decides the
    // answer.
    bool traite = false;
    if (OnContextPopup) OnContextPopup(this, APoint, traite);
    return traite;
}

void TVWCustomSkinListe::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // Without a menu of its own the panel leaves the event to the base class, which also decides
    // whether it is accepted.
    if (!FPopupMenu) {
        inherited::contextMenuEvent(AEvent);
        return;
    }
    // Left empty for the keyboard, where the event does not come from a mouse position; the grid
    // is then given no point at all. Otherwise it is in screen coordinates.
    std::optional<QPoint> point;
    if (AEvent->reason() != QContextMenuEvent::Keyboard) point = AEvent->globalPos();
    FListe->MontrerMenuContextuel(point, FPopupMenu);
    AEvent->accept();
}

// ---------------------------------------------------------------- column chooser

QString TVWCustomSkinListe::CheminGroupes(const QString& ANom) const
{
    // Builds the prefix put before a column's long title, one group title per title row from the
    // top. A column "Colonne A" in the group "Groupe" is listed as "Groupe > Colonne A". A row
    // where the column has no group ends the path, while a group with an empty title is skipped
    // and the next row is still read.
    QString chemin;
    if (!FListe->AGroupesColonnes()) return chemin;
    int32_t derniereLigne = 0;
    for (const TGroupeColonne& g : FListe->GroupesColonnes()) derniereLigne = std::max(derniereLigne, g.Row);
    // Further title rows of groups are shown only with several fixed rows, where they are not read.
    for (int32_t ligne = 0; ligne <= derniereLigne; ++ligne) {
        if (ligne > 0 && FListe->FixedRows() > 1) break;
        TGroupeColonne groupe;
        if (!FListe->GetGroupeDeColonne(ANom, groupe, ligne)) break;
        if (!groupe.Titre.isEmpty()) chemin += groupe.Titre + QStringLiteral(" > ");
    }
    return chemin;
}

void TVWCustomSkinListe::ConstruireDescriptifsColonnes(std::vector<TypeDescriptifColonne>& ADescriptifs,
                                                       const QStringList& AColonnesFixes,
                                                       const QStringList& AColonnesCachees,
                                                       const QStringList& AColonnesAvecPalette,
                                                       const QStringList& AColonnesCumulables, bool& AAvecTitreCourt,
                                                       int32_t& ANombreVisibles)
{
    // The lists become sets because each is looked up once per column in the loop below.
    const QSet<QString> fixes(AColonnesFixes.begin(), AColonnesFixes.end());
    const QSet<QString> cachees(AColonnesCachees.begin(), AColonnesCachees.end());
    const QSet<QString> palette(AColonnesAvecPalette.begin(), AColonnesAvecPalette.end());
    const QSet<QString> cumulables(AColonnesCumulables.begin(), AColonnesCumulables.end());
    ADescriptifs.clear();
    AAvecTitreCourt = false;
    ANombreVisibles = 0;
    const int32_t nombre = GetNombreColonnes();
    // A negative count cast to size_t would ask for a huge reservation, hence the floor at 0.
    ADescriptifs.reserve(size_t(std::max(nombre, 0)));
    for (int32_t n = 1; n <= nombre; ++n) {
        // Column numbers start at 1 while FixedCols counts positions from 0: with FixedCols at 2,
        // numbers 1 and 2 are fixed. Other columns become fixed only through AColonnesFixes.
        const int32_t i = n - 1;
        const QString nom = GetNomColonne(n);
        TAbstractInfoColonne* colonne = GetInfoColonneParNumero(n);
        // A number without column information is left out, so the result may hold fewer entries
        // than GetNombreColonnes.
        if (!colonne) continue;
        const bool fixe = i < FListe->FixedCols() || fixes.contains(nom);
        // A fixed column is also declared as always visible. The rank starts at 0 for the first
        // displayed column, and a column that is not displayed gets -2, which no displayed rank of
        // 1 or more can produce.
        TypeDescriptifColonne d = TypeDescriptifColonne::Create(
            nom, colonne->TitreCourt, CheminGroupes(nom) + colonne->TitreLong.trimmed(), colonne->HintCelluleTitre(),
            EstColonneAfficheeParNumero(n), fixe || colonne->ToujoursVisible, fixe,
            EstColonneAfficheeParNumero(n) ? GetRangAffichageParNumero(n) - 1 : -2, 0);
        d.FixedRight = false;
        d.Cachee = cachees.contains(nom);
        d.Cumulable = cumulables.contains(nom);
        d.AvecImgPaletteCouleur = palette.contains(nom);
        d.Image = colonne->Image();
        d.InfoOrnaFont = colonne->OrnaFont();
        if (d.Visible) ++ANombreVisibles;
        if (!colonne->TitreCourt.isEmpty()) AAvecTitreCourt = true;
        ADescriptifs.push_back(std::move(d));
    }
    TUtilitaireDescriptifColonne::Trier(ADescriptifs);
}

bool TVWCustomSkinListe::PersonnaliserColonnes(const QStringList& AColonnesFixes, const QStringList& AColonnesCachees,
                                               const QStringList& AColonnesAvecPalette,
                                               const QStringList& AColonnesCumulables, int32_t& ANombreCumuls,
                                               int32_t ANombreCumulsMax, IDecorateurChoixColonne* ADecorateur,
                                               bool AAvecLargeursParDefaut)
{
    // Sent before the factory is looked up, so a listener can receive pcAvantModale with no
    // pcApresModale after it: no chooser available, a cancelled choice, or a panel destroyed
    // during the loop.
    if (OnActionPersoColonne) OnActionPersoColonne(this, TActionPersoColonne::pcAvantModale);
    RefPtr<IInstanciateurFicheChoixColonne> instanciateur;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) || !instanciateur)
        return false;
    const RefPtr<IFicheCPChoixColonne> fiche = instanciateur->Instancier(window());
    if (!fiche) return false;
    std::vector<TypeDescriptifColonne> descriptifs;
    bool avecTitreCourt = false;
    int32_t visibles = 0;
    ConstruireDescriptifsColonnes(descriptifs, AColonnesFixes, AColonnesCachees, AColonnesAvecPalette,
                                  AColonnesCumulables, avecTitreCourt, visibles);
    fiche->ConstruireAffichage(descriptifs, int32_t(AColonnesCumulables.size()), LoadResString(SPersonnalisationListe), false,
                       ANombreCumuls, ANombreCumulsMax, avecTitreCourt);
    // Both pointers must be taken before the loop: afterwards they are the only way to know
    // whether this object and its grid still exist.
    QPointer<TVWCustomSkinListe> panneau(this);
    QPointer<TVelloriaListe> grille(FListe);
    if (AAvecLargeursParDefaut)
        fiche->AfficherBoutonLargeursParDefaut([panneau, grille] {
            if (panneau && grille) panneau->ActionLargeursParDefaut();
        });
    fiche->SetDecorateur(ADecorateur);

    const int32_t reponse = fiche->ShowModal();
    // QPointer becomes null only when the QObject part is destroyed, so FEnDestruction covers a
    // panel whose destruction has begun but not finished. With any answer other than 1, the
    // columns and ANombreCumuls stay as they were.
    bool resultat = false;
    // Gone during the loop: the answer applies to nothing.
    if (panneau && grille && !panneau->FEnDestruction && reponse == 1) {
        resultat = true;
        QList<QPair<QString, bool>> colonnes;
        fiche->GetColonnes(colonnes);
        // Applied before pcApresModale is sent, so the listener sees the new columns and the new
        // ANombreCumuls.
        AppliquerVisibiliteColonnes(colonnes);
        ANombreCumuls = fiche->GetNombreCumuls();
        if (OnActionPersoColonne) OnActionPersoColonne(this, TActionPersoColonne::pcApresModale);
    }
    // Dropping the last reference frees the window.
    fiche->LibererDecorateur();
    return resultat;
}

bool TVWCustomSkinListe::PersonnaliserListe(IDecorateurChoixColonne* ADecorateur)
{
    // Only there to satisfy the reference parameter: no column can be cumulated here and the
    // maximum is 0, so the value is dropped.
    int32_t cumuls = 0;
    return PersonnaliserColonnes({}, {}, {}, {}, cumuls, 0, ADecorateur, true);
}

void TVWCustomSkinListe::AppliquerVisibiliteColonnes(const QList<QPair<QString, bool>>& AListe)
{
    FListe->AppliquerColonnes(AListe);
}

void TVWCustomSkinListe::ActionLargeursParDefaut()
{
    // A handler that returns true has dealt with the widths itself and the grid's are left alone;
    // false or no handler applies the grid's defaults.
    if (OnActionPersoColonne && OnActionPersoColonne(this, TActionPersoColonne::pcParDefaut)) return;
    FListe->LargeursParDefaut();
}

// ---------------------------------------------------------------- display-table view

void TVWCustomSkinListe::BasculerVisuTableAff()
{
    // Acts as a toggle: a window already open is closed and nothing new is created.
    if (FVisuTableAff) {
        // Hiding it closes it.
        if (QWidget* f = FVisuTableAff->Fiche()) f->hide();
        // Still needed when there is no widget to hide. If hiding has already closed the window,
        // FVisuTableAff is null and the call returns at once.
        FermerVisuTableAff();
        return;
    }
    RefPtr<IInstanciateurVisuTableAff> instanciateur;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) || !instanciateur) return;
    // The window's corner goes to the right of both grid and scroll bar: a grid 300 wide with a
    // bar at x 300, 17 wide, gives 317. The bar may be absent.
    const int32_t droite =
        std::max(FListe->width(), FAscenseurV ? FAscenseurV->x() + FAscenseurV->width() : 0);
    const QPoint coin = mapToGlobal(QPoint(droite, 0));
    const RefPtr<IHandlerEventFicheVisuTableAff> handler(NewObject<THandlerEventFicheVisuTableAff>(this));
    FVisuTableAff = instanciateur->CreerFicheVisuTableAff(this, coin, GetInterfaceurListe(), handler.Get(),
                                                          GetVWSkinData(), true);
    // The factory may refuse; the field then stays null and the next toggle tries again.
    if (!FVisuTableAff) return;
    if (QWidget* f = FVisuTableAff->Fiche()) {
        FFiltreVisuTableAff = new TSurveillanceMasquage(this, [this] { FermerVisuTableAff(); });
        f->installEventFilter(FFiltreVisuTableAff);
    }
}

void TVWCustomSkinListe::FermerVisuTableAff()
{
    if (!FVisuTableAff) return;
    // The local reference keeps the form alive to the end of the method, while clearing the field
    // first makes any nested call return immediately.
    const RefPtr<IFicheVisuTableAff> fenetre = FVisuTableAff;
    FVisuTableAff = nullptr;
    QWidget* f = fenetre->Fiche();
    if (FFiltreVisuTableAff) {
        // Removed before the widget is destroyed, so that its last events no longer reach the
        // filter.
        if (f) f->removeEventFilter(FFiltreVisuTableAff);
        FFiltreVisuTableAff->deleteLater();
        FFiltreVisuTableAff = nullptr;
    }
    // Deferred, because this method may be running inside the handling of the widget's own hide
    // event.
    if (f) f->deleteLater();
}

void TVWCustomSkinListe::AfficherBoutonExportEtCliquer()
{
    SetAvecBouton(TypeBoutonInterne::bExport, true);
    TVWSkinListeBoutonImage* b = GetBouton(TypeBoutonInterne::bExport);
    if (!b) return;
    // The button pops its menu up only for a click over its picture: from code the click's
    // handling runs and the menu opens under the button.
    ClicBoutonInterne(TypeBoutonInterne::bExport, b);
    if (FMenuExport) {
        const TPoint p = b->PointSousCoinBasGauche();
        FMenuExport->Popup(p.X, p.Y);
    }
}

THandlerEventFicheVisuTableAff::THandlerEventFicheVisuTableAff(TVWCustomSkinListe* APanneau)
    : inherited(true), FPanneau(APanneau)
{
}

bool THandlerEventFicheVisuTableAff::ArticleChoisi(uint32_t ANumero)
{
    auto* panneau = dynamic_cast<TVWCustomSkinListe*>(FPanneau.data());
    // Without a live panel the pick is refused.
    if (!panneau) return false;
    IInterfaceurListe* source = panneau->GetInterfaceurListe();
    TIndexXi* index = source ? source->GetIndexTri() : nullptr;
    // Positions count from 1, and 0 or less means the record is not in the sort index. Without an
    // index no record can be found, so the answer is false and the selection is untouched.
    const int32_t position = index ? index->PositionDeNumero(ANumero) : 0;
    if (position <= 0) return false;
    panneau->ViderSelection();
    // The previous selection is cleared first, so the picked record becomes the only candidate.
    // The position is known to be positive here, which makes the unsigned cast exact.
    panneau->Liste()->AffecterLignesSelectionnees(TypeEnsemble<uint32_t>{uint32_t(position)});
    panneau->RendreSelectionVisible();
    return true;
}
