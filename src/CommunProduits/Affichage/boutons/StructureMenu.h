#pragma once
// Menus that several parts of the program fill without knowing each other. Containers hold named
// sectors (groups of actions, possibly nested); a sector may be preceded by a separator; actions
// go at the start of a sector, after its elements or at its very end. MettreAJourMenu rebuilds a
// menu from the structure, reusing the items it made before and putting separators between
// sectors; each filled menu gets an action that updates its children's actions and hides the
// separators left redundant by hidden items, each time the menu is about to show.
//
// A menu "item" here is a Qt action in a QMenu; the item made for an element mirrors the
// element's action (caption, picture, states) and triggers it.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "core/TypeInfo.h"

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <vector>

VW_ENUM(TypePositionDansSecteur, uint8_t, auDebut, aLaSuite, aLaFin);

// The item a rebuilt menu shows for an action: it follows the action and triggers it.
class TItemMenuAction : public QAction
{
public:
    TItemMenuAction(QAction* AAction, QObject* AOwner);
    QAction* Action() const { return FAction; }
    void SetAction(QAction* AAction);
    // Lets the action update itself (TAction's OnUpdate), then copies its state.
    void InitiateAction();

private:
    void Recopier();

    QPointer<QAction> FAction;
    QMetaObject::Connection FConnexion;
};

// The action a filled menu carries: it does nothing when executed, and its update brings the
// children's actions up to date and hides the redundant separators.
class TAction_RethinkLines : public TAction
{
public:
    explicit TAction_RethinkLines(QMenu* AMenu);
    QMenu* Menu() const { return FMenu; }
    bool Update() override;
    bool Execute() override { return true; }

private:
    QPointer<QMenu> FMenu;
};

// Hides the separators that would show at the start, at the end, or next to another separator,
// once hidden items are left out; shows the others.
void RethinkLines(QMenu* AMenu);
// The rethink action a filled menu carries; nil when it was never filled.
TAction_RethinkLines* ActionRethinkLines(const QMenu* AMenu);

class TStructureMenu
{
public:
    struct TypeSecteur
    {
        QString libelle;   // empty: anonymous
        int32_t pere;      // -1: a container
        bool separat;
    };
    struct TypeElement
    {
        QPointer<QAction> item;           // made at the first rebuild; belongs to its menu
        QPointer<QAction> action;
        int32_t secteur;
        TypePositionDansSecteur position;
    };

    TStructureMenu() = default;
    TStructureMenu(const TStructureMenu&) = delete;
    TStructureMenu& operator=(const TStructureMenu&) = delete;

    void AjouterSecteurs(const QString& AConteneur, const QStringList& ASecteurs);
    // The element's number; -1 when no sector has that label.
    int32_t AjouterActionMenu(const QString& AConteneur, QAction* AAction, TypePositionDansSecteur APosition);
    // Removes the elements of the sector and of its sub-sectors, freeing their items; the sectors stay.
    void ViderContenu(const QString& AConteneur);
    void SetSeparateur(const QString& ASecteur, bool AAvecSeparateur);
    // An anonymous sector has no label: its owner keeps the number AjouterSecteur answered and
    // reaches it through these (nothing, or -1, for a number no sector has).
    int32_t AjouterSecteur(int32_t APere, const QString& ALibelle);
    int32_t AjouterActionMenu(int32_t ASecteur, QAction* AAction, TypePositionDansSecteur APosition);
    void SetSeparateur(int32_t ASecteur, bool AAvecSeparateur);
    // Rebuilds the menu's items from the elements of the sector and its sub-sectors; a label no
    // sector has stands for every element.
    void MettreAJourMenu(QMenu* ATopMenu, const QString& ASecteur);

    const std::vector<TypeSecteur>& Secteurs() const { return FSecteurs; }
    const std::vector<TypeElement>& Elements() const { return FElements; }
    const std::vector<int32_t>& RangSecteurs() const { return FRangSects; }
    const std::vector<int32_t>& RangElements() const { return FRangElems; }
    // -1 when no sector has that label (compared without regard to case).
    int32_t NumeroSecteur(const QString& ALibelle) const;

private:
    bool EstDans(int32_t ASecteur, int32_t AAncetre) const;
    int32_t RangSecteur(int32_t ASecteur) const;
    void ViderSecteur(int32_t ASecteur);
    int32_t Remplir(QMenu* AMenu, int32_t ASecteur, size_t ARang);

    std::vector<TypeElement> FElements;
    std::vector<TypeSecteur> FSecteurs;
    QHash<QString, int32_t> FLibelles;   // case-folded label -> sector number
    std::vector<int32_t> FRangSects;
    std::vector<int32_t> FRangElems;
};
