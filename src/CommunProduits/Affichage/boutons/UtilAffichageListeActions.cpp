#include "CommunProduits/Affichage/boutons/UtilAffichageListeActions.h"
#include "CommunProduits/Affichage/boutons/StructureMenu.h"
#include <QMenu>
#include <QVariant>

namespace {

constexpr char ProprieteCategorie[] = "vwCategorie";

using THackedAction = TUtilAffichageListeActions::THackedAction;

QIcon Icone(const TListeImagesMenu* AImages, int32_t AIndice)
{
    return AImages && AIndice >= 0 && AIndice < AImages->size() ? AImages->at(AIndice) : QIcon();
}

// The item appended, or inserted at APosition when it is before the menu's last position.
void Placer(QMenu* AMenu, QAction* AItem, int32_t APosition)
{
    const QList<QAction*> items = AMenu->actions();
    if (APosition >= 0 && APosition < items.size() - 1) AMenu->insertAction(items.at(APosition), AItem);
    else AMenu->addAction(AItem);
}

// The action of a category sub-menu made here; nil for another menu.
THackedAction* ActionDe(QMenu* AMenu)
{
    // no meta-object of its own: a cast of each child, not findChild
    for (QObject* enfant : AMenu->children())
        if (auto* h = dynamic_cast<THackedAction*>(enfant)) return h;
    return nullptr;
}

} // namespace

QString Categorie(const QAction* AAction)
{
    return AAction ? AAction->property(ProprieteCategorie).toString() : QString();
}

void SetCategorie(QAction* AAction, const QString& ACategorie)
{
    AAction->setProperty(ProprieteCategorie, ACategorie);
}

TUtilAffichageListeActions::THackedAction::THackedAction(QAction* AItem, QObject* AOwner)
    : TAction(AOwner), FItem(AItem)
{
}

bool TUtilAffichageListeActions::THackedAction::Update()
{
    const bool r = TAction::Update();
    MettreAJourVisibilite();
    return r;
}

bool TUtilAffichageListeActions::THackedAction::MettreAJourVisibilite()
{
    QMenu* sousMenu = FItem ? FItem->menu() : nullptr;
    if (!sousMenu) return false;
    // an item's update may tell this action again: once is enough
    if (FEnCours) return FItem->isVisible();
    FEnCours = true;
    bool visible = false;
    for (QAction* item : sousMenu->actions()) {
        if (auto* i = dynamic_cast<TItemMenuAction*>(item)) i->InitiateAction();
        if (!item->isSeparator() && item->isVisible()) {
            visible = true;
            break;
        }
    }
    FEnCours = false;
    if (visible != isVisible()) setVisible(visible);
    FItem->setVisible(visible);
    return visible;
}

void TUtilAffichageListeActions::AjouterListeImage(const TListeImagesMenu* AListeImages, QMenu* AMenuPere)
{
    if (!AListeImages) return;
    if (auto* menu = dynamic_cast<TVWPopupMenu*>(AMenuPere); menu && !menu->Images()) menu->SetImages(AListeImages);
}

TUtilAffichageListeActions::TypeInfoCategorie TUtilAffichageListeActions::LireCategorie(const QString& APartie)
{
    TypeInfoCategorie r;
    const qsizetype chevron = APartie.indexOf(u'<');
    if (chevron < 0) {
        r.FTitre = APartie;
        return r;
    }
    r.FTitre = APartie.left(chevron);
    // what follows "<", less the last character (the closing ">")
    const QString nombre = APartie.mid(chevron + 1).chopped(APartie.size() > chevron + 1 ? 1 : 0);
    bool ok = false;
    const int32_t n = nombre.toInt(&ok);
    r.FIndiceImage = ok ? n : -1;
    return r;
}

int32_t TUtilAffichageListeActions::ConstruireMenu(TActionList* AListeActions, QMenu* AMenuPere, bool AAvecSeparateur)
{
    if (!AListeActions || !AMenuPere || AListeActions->Actions().isEmpty()) return 0;
    const TListeImagesMenu* images = AListeActions->Images();
    AjouterListeImage(images, AMenuPere);
    int32_t q = int32_t(AMenuPere->actions().size()) - 1;
    int32_t nombre = 0;
    if (AAvecSeparateur && !AMenuPere->actions().isEmpty() && !AMenuPere->actions().last()->isSeparator()) {
        AMenuPere->addSeparator();
        ++q;
        ++nombre;
    }
    QList<THackedAction*> crees;
    QMenu* precedente = nullptr;
    for (const QPointer<TAction>& action : AListeActions->Actions()) {
        if (!action) continue;
        auto* item = new TItemMenuAction(action, AMenuPere);
        SetTagItem(item, TagItem(action));
        item->InitiateAction();

        // the category's sub-menus, found by title or made
        QMenu* cible = AMenuPere;
        const QStringList parties = Categorie(action).split(u'/');
        int32_t p = q;
        for (qsizetype k = 1; k < parties.size(); ++k) {
            const TypeInfoCategorie info = LireCategorie(parties.at(k));
            QMenu* trouve = nullptr;
            for (QAction* a : cible->actions())
                if (a->text() == info.FTitre && !a->isSeparator()) {
                    if (!a->menu()) a->setMenu(new QMenu(info.FTitre, cible));
                    trouve = a->menu();
                    break;
                }
            if (!trouve) {
                trouve = new QMenu(info.FTitre, cible);
                QAction* entree = trouve->menuAction();
                SetIndexImage(entree, info.FIndiceImage);
                if (info.FIndiceImage >= 0) entree->setIcon(Icone(images, info.FIndiceImage));
                auto* hacked = new THackedAction(entree, trouve);
                hacked->setText(info.FTitre);
                Placer(cible, entree, p);
                crees.append(hacked);
                hacked->MettreAJourVisibilite();
                // shown again once one of its actions is
                QObject::connect(trouve, &QMenu::aboutToShow, hacked, [hacked] { hacked->MettreAJourVisibilite(); });
                if (cible == AMenuPere)
                    QObject::connect(AMenuPere, &QMenu::aboutToShow, hacked, [hacked] { hacked->Update(); });
                else if (THackedAction* parent = ActionDe(cible))
                    QObject::connect(entree, &QAction::changed, parent, [parent] { parent->MettreAJourVisibilite(); });
            }
            cible = trouve;
            p = int32_t(cible->actions().size());
        }
        if (cible != precedente && cible != AMenuPere) {
            ++q;
            ++nombre;
        }
        precedente = cible;
        cible->addAction(item);
        if (cible == AMenuPere) {
            ++q;
            ++nombre;
        } else if (THackedAction* h = ActionDe(cible)) {
            // a change of one of its actions shows or hides the sub-menu
            QObject::connect(item, &QAction::changed, h, [h] { h->MettreAJourVisibilite(); });
        }
    }
    for (qsizetype i = crees.size() - 1; i >= 0; --i) crees.at(i)->Update();
    return nombre;
}
