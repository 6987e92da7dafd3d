/*
 * Builds menus from a tree of sectors and a list of elements, and keeps their items and separators
 * current. Sectors and elements are numbered by creation, while two rank vectors hold these
 * numbers in display order, so a number must not be used as a rank. Remplir walks the ranked
 * elements of a sector, matches them with the items already in the menu and attaches one updating
 * action to it. Each time the menu is about to show, that action refreshes the items first and the
 * separators after. Emptying a sector renumbers the remaining elements, so element numbers
 * obtained earlier may no longer hold.
 */
#include "CommunProduits/Affichage/boutons/StructureMenu.h"

namespace {

// "Fichier" and "FICHIER" give the same key. Both lookups and insertions in FLibelles have to go
// through here, or a label would be entered twice.
QString CleLibelle(const QString& ALibelle)
{
    return ALibelle.toCaseFolded();
}

QAction* ItemA(QMenu* AMenu, int32_t APosition)
{
    const QList<QAction*> items = AMenu->actions();
    return APosition < items.size() ? items.at(APosition) : nullptr;
}

// Past the last item ItemA answers null, and insertAction then appends, so a position equal to the
// number of items is valid. A negative position is not.
void InsererItem(QMenu* AMenu, int32_t APosition, QAction* AItem)
{
    AMenu->insertAction(ItemA(AMenu, APosition), AItem);
}

// Takes the item out of the menu and frees it when the menu owns it (an item of another owner
// only leaves the menu).
void SupprimerItem(QMenu* AMenu, QAction* AItem)
{
    AMenu->removeAction(AItem);
    if (AItem->parent() == AMenu) delete AItem;
}

QAction* NouveauSeparateur(QMenu* AMenu)
{
    // The menu is the parent, which is what lets SupprimerItem delete the separator later.
    auto* separateur = new QAction(AMenu);
    separateur->setSeparator(true);
    return separateur;
}

} // namespace

// ---- TItemMenuAction ----------------------------------------------------------------------------

TItemMenuAction::TItemMenuAction(QAction* AAction, QObject* AOwner) : QAction(AOwner)
{
    // Only triggered is forwarded. The setChecked in Recopier does not emit it, so copying the
    // state back cannot trigger the action again.
    connect(this, &QAction::triggered, this, [this] {
        if (FAction) FAction->trigger();
    });
    SetAction(AAction);
}

void TItemMenuAction::SetAction(QAction* AAction)
{
    if (FAction == AAction) {
        Recopier();
        return;
    }
    // The previous action is let go first; otherwise both would write their state into this item.
    disconnect(FConnexion);
    FAction = AAction;
    if (AAction) FConnexion = connect(AAction, &QAction::changed, this, [this] { Recopier(); });
    Recopier();
}

void TItemMenuAction::InitiateAction()
{
    if (auto* action = dynamic_cast<TAction*>(FAction.data())) action->Update();
    Recopier();
}

void TItemMenuAction::Recopier()
{
    // The QPointer becomes null when the action is destroyed. That does not emit changed, so the
    // item is hidden at the next copy, at the latest when the menu is about to show.
    if (!FAction) {
        setVisible(false);
        return;
    }
    setText(FAction->text());
    setIcon(FAction->icon());
    setToolTip(FAction->toolTip());
    // Checkable goes before checked, because a checked state only counts on a checkable action.
    setCheckable(FAction->isCheckable());
    setChecked(FAction->isChecked());
    setEnabled(FAction->isEnabled());
    setVisible(FAction->isVisible());
}

// ---- TAction_RethinkLines ---------------------------------------------------------------------

TAction_RethinkLines::TAction_RethinkLines(QMenu* AMenu) : TAction(AMenu), FMenu(AMenu)
{
    setObjectName(QStringLiteral("RethinkLines"));
    setText(AMenu->title());
    // With this as the context object, deleting the action also ends the connection, so a replaced
    // one no longer reacts to the menu.
    QObject::connect(AMenu, &QMenu::aboutToShow, this, [this] { Update(); });
}

bool TAction_RethinkLines::Update()
{
    if (!FMenu) return false;
    const QList<QAction*> items = FMenu->actions();
    for (QAction* item : items) {
        if (auto* miroir = dynamic_cast<TItemMenuAction*>(item))
            miroir->InitiateAction();
        else if (auto* action = dynamic_cast<TAction*>(item))
            action->Update();
    }
    // Comes last because it reads the visibility that the updates above may have changed.
    RethinkLines(FMenu);
    return true;
}

void RethinkLines(QMenu* AMenu)
{
    // a separator shows only between two visible items, and only one of a run
    QAction* enAttente = nullptr;
    // For sep, A, sep, sep, B, sep the result is hidden, A, shown, hidden, B, hidden: a separator
    // waits in enAttente until a visible item follows it, and one that is still waiting at the end
    // stays hidden.
    bool visibleAvant = false;
    for (QAction* item : AMenu->actions()) {
        if (item->isSeparator()) {
            item->setVisible(false);
            if (visibleAvant && !enAttente) enAttente = item;
        } else if (item->isVisible()) {
            if (enAttente) enAttente->setVisible(true);
            enAttente = nullptr;
            visibleAvant = true;
        }
    }
}

TAction_RethinkLines* ActionRethinkLines(const QMenu* AMenu)
{
    // Looks among the menu's children, not its actions: the rethink action belongs to the menu
    // without being one of its items.
    for (QObject* enfant : AMenu->children())
        if (auto* action = dynamic_cast<TAction_RethinkLines*>(enfant)) return action;
    return nullptr;
}

// ---- TStructureMenu -----------------------------------------------------------------------------

int32_t TStructureMenu::NumeroSecteur(const QString& ALibelle) const
{
    return FLibelles.value(CleLibelle(ALibelle), -1);
}

bool TStructureMenu::EstDans(int32_t ASecteur, int32_t AAncetre) const
{
    // -1 holds every sector: every parent chain ends there
    int32_t s = ASecteur;
    // With n sectors, a chain without a loop passes at most n sectors and then -1, which makes n +
    // 1 checks.
    for (size_t garde = 0; garde <= FSecteurs.size(); ++garde) {
        if (s == AAncetre) return true;
        if (s < 0) return false;
        s = FSecteurs[size_t(s)].pere;
    }
    return false;   // a loop of parents: a sector never lies within it
}

int32_t TStructureMenu::RangSecteur(int32_t ASecteur) const
{
    for (size_t r = 0; r < FRangSects.size(); ++r)
        if (FRangSects[r] == ASecteur) return int32_t(r);
    return -1;
}

int32_t TStructureMenu::AjouterSecteur(int32_t APere, const QString& ALibelle)
{
    if (APere < -1 || APere >= int32_t(FSecteurs.size())) APere = -1;
    if (!ALibelle.isEmpty()) {
        const int32_t existant = NumeroSecteur(ALibelle);
        if (existant >= 0) {
            // a container created first gets its parent later (never itself nor one of its own)
            if (FSecteurs[size_t(existant)].pere == -1 && APere >= 0 && !EstDans(APere, existant))
                FSecteurs[size_t(existant)].pere = APere;
            return existant;
        }
    }
    const auto numero = int32_t(FSecteurs.size());
    // A named sector starts with a separator, an anonymous one without, until SetSeparateur
    // changes it.
    FSecteurs.push_back({ALibelle, APere, !ALibelle.isEmpty()});
    if (!ALibelle.isEmpty()) FLibelles.insert(CleLibelle(ALibelle), numero);
    if (APere == -1) {
        FRangSects.push_back(numero);
    } else {
        // right after the block of the parent and the sectors within it
        size_t r = size_t(RangSecteur(APere)) + 1;
        while (r < FRangSects.size() && EstDans(FRangSects[r], APere)) ++r;
        FRangSects.insert(FRangSects.begin() + std::ptrdiff_t(r), numero);
    }
    return numero;
}

void TStructureMenu::AjouterSecteurs(const QString& AConteneur, const QStringList& ASecteurs)
{
    for (const QString& secteur : ASecteurs) {
        int32_t pere = -1;
        if (!FSecteurs.empty() && CleLibelle(FSecteurs.back().libelle) == CleLibelle(AConteneur))
            pere = int32_t(FSecteurs.size()) - 1;
        else
            pere = NumeroSecteur(AConteneur);
        // The container is created when the first sector needs it, so an unknown container with an
        // empty list creates nothing.
        if (pere < 0) pere = AjouterSecteur(-1, AConteneur);
        AjouterSecteur(pere, secteur);
    }
}

int32_t TStructureMenu::AjouterActionMenu(const QString& AConteneur, QAction* AAction, TypePositionDansSecteur APosition)
{
    return AjouterActionMenu(NumeroSecteur(AConteneur), AAction, APosition);
}

int32_t TStructureMenu::AjouterActionMenu(int32_t ASecteur, QAction* AAction, TypePositionDansSecteur APosition)
{
    const int32_t a = ASecteur;
    // An unknown label reaches this point as -1 from the overload above.
    if (a < 0 || size_t(a) >= FSecteurs.size()) return -1;
    const int32_t c = RangSecteur(a);
    size_t d = FRangElems.size();
    // back over the elements of the sectors shown after this one (not its own sub-sectors)
    while (d > 0) {
        const int32_t s = FElements[size_t(FRangElems[d - 1])].secteur;
        if (RangSecteur(s) > c && !EstDans(s, a))
            --d;
        else
            break;
    }
    // back over the sector's own elements that this one comes before
    while (d > 0) {
        const TypeElement& e = FElements[size_t(FRangElems[d - 1])];
        if (e.secteur == a && (APosition == TypePositionDansSecteur::auDebut ||
                               (APosition == TypePositionDansSecteur::aLaSuite && e.position == TypePositionDansSecteur::aLaFin)))
            --d;
        else
            break;
    }
    const auto numero = int32_t(FElements.size());
    FRangElems.insert(FRangElems.begin() + std::ptrdiff_t(d), numero);
    FElements.push_back({nullptr, AAction, a, APosition});
    return numero;
}

void TStructureMenu::ViderSecteur(int32_t ASecteur)
{
    // Runs downwards, so that erasing an element does not shift those still to be visited.
    for (auto k = int32_t(FElements.size()) - 1; k >= 0; --k) {
        if (FElements[size_t(k)].secteur != ASecteur) continue;
        delete FElements[size_t(k)].item.data();
        FElements.erase(FElements.begin() + k);
        // The ranks hold element numbers, so those above the erased one drop by one: removing 1
        // from {2, 0, 1} leaves {1, 0}.
        for (auto r = FRangElems.begin(); r != FRangElems.end();) {
            if (*r == k) {
                r = FRangElems.erase(r);
            } else {
                if (*r > k) --*r;
                ++r;
            }
        }
    }
    for (size_t s = size_t(ASecteur) + 1; s < FSecteurs.size(); ++s)
        if (FSecteurs[s].pere == ASecteur) ViderSecteur(int32_t(s));
}

void TStructureMenu::ViderContenu(const QString& AConteneur)
{
    const int32_t k = NumeroSecteur(AConteneur);
    if (k >= 0) ViderSecteur(k);
}

void TStructureMenu::SetSeparateur(const QString& ASecteur, bool AAvecSeparateur)
{
    SetSeparateur(NumeroSecteur(ASecteur), AAvecSeparateur);
}

void TStructureMenu::SetSeparateur(int32_t ASecteur, bool AAvecSeparateur)
{
    // Only the flag changes; menus show it at their next rebuild.
    if (ASecteur >= 0 && size_t(ASecteur) < FSecteurs.size()) FSecteurs[size_t(ASecteur)].separat = AAvecSeparateur;
}

void TStructureMenu::MettreAJourMenu(QMenu* ATopMenu, const QString& ASecteur)
{
    if (!ATopMenu) return;
    const int32_t s = NumeroSecteur(ASecteur);
    // the first element shown within the sector (sector numbers do not follow display order)
    size_t r = 0;
    while (r < FRangElems.size() && !EstDans(FElements[size_t(FRangElems[r])].secteur, s)) ++r;
    // If the sector has no element, r is the size of the list and Remplir just removes the menu's
    // items.
    Remplir(ATopMenu, s, r);
}

// i is the next free position in the menu, j the place of the current element once its separator
// is settled, and a the sector of the previous element. Stopping at the first element outside the
// sector relies on FRangElems keeping the sector's elements together.
int32_t TStructureMenu::Remplir(QMenu* AMenu, int32_t ASecteur, size_t ARang)
{
    int32_t i = 0;
    size_t r = ARang;
    // Starting with the first element's own sector keeps a separator from being put above the
    // first item.
    int32_t a = r < FRangElems.size() ? FElements[size_t(FRangElems[r])].secteur : -1;
    while (r < FRangElems.size()) {
        TypeElement& e = FElements[size_t(FRangElems[r])];
        if (!EstDans(e.secteur, ASecteur)) break;
        const int32_t b = e.secteur;
        int32_t j = i;
        // Going from a sub-sector back to a sector that encloses it is not a new group, so no
        // separator is placed there.
        if (b != a && !EstDans(a, b)) {
            const bool avecSeparateur = FSecteurs[size_t(b)].separat;
            QAction* item = ItemA(AMenu, i);
            if (!item || !item->isSeparator()) {
                if (avecSeparateur) {
                    InsererItem(AMenu, i, NouveauSeparateur(AMenu));
                    // our own rethink action hides the redundant ones
                    AMenu->setSeparatorsCollapsible(false);
                    j = i + 1;
                }
            } else if (avecSeparateur) {
                j = i + 1;
            } else {
                SupprimerItem(AMenu, item);
            }
        }
        a = b;
        // Take X, then Y in a sector with a separator: X goes to 0, the separator to 1, Y to 2. A
        // second rebuild finds all three in place and creates nothing.
        i = j + 1;
        const int32_t k = e.item ? int32_t(AMenu->actions().indexOf(e.item.data())) : -1;
        if (k >= j) {
            // the items in between no longer belong there
            for (int32_t n = k - j; n > 0; --n) SupprimerItem(AMenu, ItemA(AMenu, j));
        } else {
            if (!e.item) e.item = new TItemMenuAction(e.action, AMenu);
            else AMenu->removeAction(e.item);   // made for another menu or misplaced: moved here
            InsererItem(AMenu, j, e.item);
        }
        if (auto* miroir = dynamic_cast<TItemMenuAction*>(e.item.data())) miroir->SetAction(e.action);
        ++r;
    }
    while (QAction* reste = ItemA(AMenu, i)) SupprimerItem(AMenu, reste);
    // The previous one is deleted first so that a menu never updates twice per opening. The new
    // one also takes the menu's current title.
    delete ActionRethinkLines(AMenu);
    new TAction_RethinkLines(AMenu);
    return int32_t(r);
}
