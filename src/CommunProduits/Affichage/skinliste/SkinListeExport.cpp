// The copies of the panel to the clipboard, the export button's menu and the copy and search
// shortcuts.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "serialisation/options/OptionsLibrairies.h"

#include <QKeySequence>

namespace {

// The numeric pad's plus and minus.
constexpr uint16_t vkPavePlus = 107, vkPaveMoins = 109;

// The tag of the level entries: the level they copy (-1 every level).
QAction* AjouterItem(QMenu* AMenu, const QString& ATexte, int32_t ANiveau)
{
    QAction* a = AMenu->addAction(ATexte);
    // The tag is how the level reaches the copy: the sub-menu's entries share one slot body, which
    // reads it back at the click.
    SetTagItem(a, ANiveau);
    return a;
}

}   // namespace

// The panel's own list is copied when it has an export button and that button is enabled.
// Otherwise the multi-list copy is used if there is one, and if not, nothing happens. ASelection
// limits the first case to the selection; it has no effect on the second.
void TVWCustomSkinListe::CopierCSV(bool ASelection)
{
    if (GetAvecBouton(TypeBoutonInterne::bExport) && GetBouton(TypeBoutonInterne::bExport)->isEnabled())
        FListe->ExporterLignes(QLatin1Char('\t'), this, SurAccederHint, nullptr, -1, ASelection, true);
    else if (GestionExportCSVMultiListes)
        CopierMultiListes();
}

// GestionExportCSVMultiListes is used without a test: the callers check that it is set.
void TVWCustomSkinListe::CopierMultiListes()
{
    FListe->CopierDansPressePapiers(GestionExportCSVMultiListes->TexteMultiListes(QLatin1Char('\t')),
                                    QStringLiteral("La liste a été copiée dans le presse-papiers"));
}

// Copies the lines of one level, or of every level with -1. An empty grid copies nothing, even
// when several lists are managed together, and with such a manager both the level and the columns
// to leave out are ignored.
void TVWCustomSkinListe::CopierLignesNiveau(QStringList* AColonnesSansTexte, int32_t ANiveau)
{
    if (FListe->ColCount() == 0 || FListe->RowCount() == 0) return;
    if (GestionExportCSVMultiListes) {
        CopierMultiListes();
        return;
    }
    FListe->ExporterLignes(QLatin1Char('\t'), this, SurAccederHint, AColonnesSansTexte, ANiveau, false, true);
}

// Nothing is done without Ctrl. The letters are compared in upper case, so the Shift key does not
// change which one is recognised; for C, it chooses the whole list instead of the selection.
void TVWCustomSkinListe::TraiterRaccourcis(uint16_t AKey, Qt::KeyboardModifiers AShift)
{
    if (!AShift.testFlag(Qt::ControlModifier)) return;
    const QChar c = QChar(AKey).toUpper();
    if (c == QLatin1Char('A')) {
        if (FModeTableur) FListe->ToutSelectionner();
    } else if (c == QLatin1Char('C')) {
        CopierCSV(!AShift.testFlag(Qt::ShiftModifier));
    } else if (c == QLatin1Char('F')) {
        if (GetAvecBouton(TypeBoutonInterne::bRecherche) && GetBouton(TypeBoutonInterne::bRecherche)->isEnabled() &&
            !RechercheVisible())
            AfficherRecherche();
    }
    // The zoom keys, on the key codes whatever the letter; an edit in place keeps its size.
    if (FListe->EditionRectEnCours()) return;
    // Both zeros, the main keyboard's and the numeric pad's, bring back the normal size.
    if (AKey == uint16_t('0') || AKey == TVelloriaListe::vkPaveNum0) FListe->ReinitialiserZoom();
    else if (AKey == vkPavePlus) FListe->Zoomer(1);
    else if (AKey == vkPaveMoins) FListe->Zoomer(-1);
}

// The text is cleared first, so it comes back empty when no handler is set; AType then keeps the
// value the caller gave it.
void TVWCustomSkinListe::DoOnIndexationLigne(int32_t ACol, int32_t ARow, TypeIndexation& AType, QString& ATexte)
{
    ATexte.clear();
    if (OnIndexationLigne) OnIndexationLigne(FListe, ACol, ARow, AType, ATexte);
}

// False means that there is no handler, and then ATexte and ALargeurSup are left as they were.
// True says that the handler answered, even with an empty text.
bool TVWCustomSkinListe::DoSurAccederHint(int32_t AColonne, int32_t ALigne, const QString& ANomCol,
                                          int32_t& ALargeurSup, QString& ATexte)
{
    if (!SurAccederHint) return false;
    ATexte = SurAccederHint(this, AColonne, ALigne, ANomCol, ALargeurSup);
    return true;
}

// The menu is created once, then emptied and filled again at each call. The debug item's wording
// is fixed here from the current mode, so a change of mode shows only after another call.
void TVWCustomSkinListe::MettreAJourMenuExport()
{
    TVWSkinListeBoutonImage* bouton = GetBouton(TypeBoutonInterne::bExport);
    bouton->SetHint(QStringLiteral("Copier dans le presse-papier (format CSV)"));
    if (!FMenuExport) {
        FMenuExport = new TVWPopupMenu(this);
        FMenuExport->setObjectName(QStringLiteral("MenuExport"));
    }
    bouton->SetPopupMenu(FMenuExport);
    // clear deletes the items that the menu owns, so the FItem pointers are stale until they are
    // assigned again below.
    FMenuExport->clear();
    // The shortcuts are the panel's (TraiterRaccourcis): the items only show them.
    FItemToutCopier = AjouterItem(FMenuExport, QStringLiteral("Copier dans le presse-papier (format CSV)"), -1);
    FItemToutCopier->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // With this context, the shortcut answers only when the item's own parent has the focus, so
    // the keys typed in the grid are left to TraiterRaccourcis.
    FItemToutCopier->setShortcutContext(Qt::WidgetShortcut);
    connect(FItemToutCopier, &QAction::triggered, this, [this] { CopierToutMenu(true); });
    FItemSelection = AjouterItem(FMenuExport, QStringLiteral("Copier la sélection dans le presse-papier (format CSV)"), -1);
    FItemSelection->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    FItemSelection->setShortcutContext(Qt::WidgetShortcut);
    connect(FItemSelection, &QAction::triggered, this, [this] { CopierCSV(true); });
    // This item exists only with the debug option, so the pointer is reset here in case an earlier
    // call had created it.
    FItemTableur = nullptr;
    if (GOptionsLibrairies.EspionStructureVelloria) {
        FItemTableur = AjouterItem(FMenuExport, QString(), -1);
        FItemTableur->setText(QStringLiteral("DEBUG - ") + (FModeTableur ? QStringLiteral("Quitter le mode \"Tableur et statistiques\"")
                                                                         : QStringLiteral("Activer le mode \"Tableur et statistiques\"")));
        FItemTableur->setVisible(InstanciateurStatistiquesListe() != nullptr);
        connect(FItemTableur, &QAction::triggered, this, [this] {
            if (FModeTableur) QuitterModeTableur();
            else ActiverModeTableur();
        });
    }
}

// A handler set by the screen replaces the whole copy. Otherwise every level is copied, except
// when the click comes from the menu and the item has become the title of a sub-menu.
void TVWCustomSkinListe::CopierToutMenu(bool ADepuisMenu)
{
    if (OnBoutonCSVClick) {
        OnBoutonCSVClick(this);
        return;
    }
    // An item with sub-items only opens them.
    if (ADepuisMenu && FItemToutCopier && !SousItems(FItemToutCopier).isEmpty()) return;
    CopierLignesNiveau(nullptr, -1);
}

// Brings the menu in line with the grid: the selection item first, then, with the debug option, a
// sub-menu with one entry per level. The old sub-menu is removed before anything else, so an early
// return leaves a plain item that copies the whole list.
void TVWCustomSkinListe::RafraichirMenuExport()
{
    if (OnBoutonCSVClick || !FItemToutCopier) return;
    if (QMenu* sous = FItemToutCopier->menu()) {
        // The sub-menu is detached first, then deleted later, so that the item no longer refers to
        // it and an event it may still be handling can finish.
        FItemToutCopier->setMenu(nullptr);
        sous->deleteLater();
    }
    if (FListe->ColCount() == 0) return;
    FItemSelection->setEnabled(FListe->GetNombreLignesSelectionnees() > 0 || FListe->CellulesSelectionnees().Count() > 0);
    if (!GOptionsLibrairies.EspionStructureVelloria) return;
    TAbstractInfoColonne* premiere = FListe->ColonneAffichee(0);
    if (!premiere || !FListe->PreparerInfosCellStat(premiere)) return;
    int32_t min = 0, max = 0;
    if (premiere->GetNiveauxStat(FListe->FixedRows(), min, max) && max > 1) {
        auto* sous = new QMenu(FMenuExport);
        // The lowest rows, those without groups, have their own entry. With levels from 1 to 3,
        // borne is 2 and level 3 is left to that entry; with levels from 0 to 3, borne is 3 and
        // the entry copies level 0.
        const int32_t borne = min > 0 ? max - 1 : max;
        QList<QAction*> niveaux;
        for (int32_t i = 0; i < TVWAscenseurVListe::NombreBoutonsNiveaux; ++i) {
            TVWSkinListeBoutonImage* b = FAscenseurV->BoutonNiveau(i);
            if (!b) continue;
            // The tags of the level buttons run the other way from the levels: with 3 levels, tag
            // 1 gives level 2. The button without groups stands for level 0.
            const int32_t niveau = i == TVWAscenseurVListe::IndexSansCumul ? 0 : GetNombreNiveaux() - b->Tag;
            if (niveau > max) continue;
            niveaux.append(AjouterItem(sous, QStringLiteral("Copier les lignes affichées de niveau \"%1\"").arg(b->Hint()), niveau));
        }
        AjouterItem(sous, QStringLiteral("Copier les lignes sans les groupements"), min > 0 ? max : 0);
        if (!niveaux.isEmpty()) {
            QAction* premier = sous->actions().front();
            // The separator goes before the first level and the entry for all lines before the
            // separator, which gives: all lines, separator, levels, lines without groups.
            QAction* separateur = sous->insertSeparator(premier);
            QAction* toutes = new QAction(QStringLiteral("Copier toutes les lignes avec les groupements"), sous);
            SetTagItem(toutes, -1);
            sous->insertAction(separateur, toutes);
        } else {
            AjouterItem(sous, QStringLiteral("Copier toutes les lignes avec les groupements"), -1);
            sous->addSeparator();
            for (int32_t n = 1; n <= borne; ++n)
                AjouterItem(sous, QStringLiteral("Copier les lignes affichées de niveau %1").arg(n), n);
        }
        // The entries are connected in one pass once the sub-menu is complete, so each of them,
        // however it was added, copies the level in its tag.
        for (QAction* a : sous->actions())
            if (!a->isSeparator())
                connect(a, &QAction::triggered, this, [this, a] { CopierLignesNiveau(nullptr, TagItem(a)); });
        FItemToutCopier->setMenu(sous);
    }
    // This is done even when there are too few levels for a sub-menu, because the grid's level
    // information does not depend on it.
    FListe->FInfosNiveauxLignes = premiere->FStatInfosCell;
}
