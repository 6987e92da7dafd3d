/*
 * Checks which widgets a walk of TransmettreActivation changes and when the activation event
 * fires. A fresh Arbre gives each test one plain branch, one headed by a container that transmits
 * its own state, and one that can be ignored. Results are mostly read through Actif, because
 * isEnabled() would also be false under a disabled ancestor.
 */
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/TransmetteurActivation.h"
#include "core/ObjetInterfacable.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// A nested container that passes its state on itself.
class TPanneauTransmetteur : public QWidget, public TAvecInterfaces<TComposantInterfacable, ITransmetteurActivable>
{
    VW_CLASS(TPanneauTransmetteur, TComposantInterfacable)
public:
    using QWidget::QWidget;
};

// Its own flag, which Qt keeps apart from the state it inherits from its ancestors.
bool Actif(const QWidget* AControle)
{
    return !AControle->testAttribute(Qt::WA_ForceDisabled);
}

struct Arbre
{
    // Declared first because the other members are created under it; it deletes them with itself,
    // so the raw pointers need no cleanup.
    QWidget haut;
    QWidget* simple = new QWidget(&haut);
    QWidget* sousSimple = new QWidget(simple);
    TPanneauTransmetteur* imbrique = new TPanneauTransmetteur(&haut);
    QWidget* sousImbrique = new QWidget(imbrique);
    QWidget* ignore = new QWidget(&haut);
    QWidget* sousIgnore = new QWidget(ignore);
};

TEST(TransmetteurActivation, NestedTransmitterIsDisabledButNotItsChildren)
{
    Arbre a;
    TVWTransmetteurActivation::TransmettreActivation(&a.haut, false);
    EXPECT_TRUE(Actif(&a.haut));
    EXPECT_FALSE(Actif(a.simple));
    EXPECT_FALSE(Actif(a.sousSimple));
    EXPECT_FALSE(Actif(a.imbrique));
    // isEnabled() would be false here, since imbrique above is disabled; the widget's own flag
    // shows that the walk stopped at imbrique.
    EXPECT_TRUE(Actif(a.sousImbrique));

    TVWTransmetteurActivation::TransmettreActivation(&a.haut, true);
    for (QWidget* w : std::initializer_list<QWidget*>{a.simple, a.sousSimple, a.imbrique, a.sousImbrique})
        EXPECT_TRUE(w->isEnabled());
}

TEST(TransmetteurActivation, ControlsLeftAloneKeepTheirStateAndAreNotVisited)
{
    Arbre a;
    // Set opposite to the later walk with true: had that walk gone below ignore, this flag would
    // have changed.
    a.sousIgnore->setEnabled(false);
    TVWTransmetteurActivation::TransmettreActivation(&a.haut, false, {a.ignore});
    EXPECT_TRUE(Actif(a.ignore));
    EXPECT_FALSE(Actif(a.sousIgnore));
    EXPECT_FALSE(Actif(a.simple));

    TVWTransmetteurActivation::TransmettreActivation(&a.haut, true, {a.ignore});
    EXPECT_FALSE(Actif(a.sousIgnore));   // not visited: stays as it was
    EXPECT_TRUE(Actif(a.simple));
}

TEST(TransmetteurActivation, SurActivationFiresWithTheParentOnlyWhenEnabled)
{
    struct Recepteur
    {
        QList<QObject*> Emetteurs;
        void Sur(QObject* AEmetteur) { Emetteurs.append(AEmetteur); }
    } r;
    Arbre a;
    TVWTransmetteurActivation t(&a.haut);
    EXPECT_FALSE(t.GetSurActivationB());
    t.SetSurActivationB(Methode<&Recepteur::Sur>(&r));
    t.MAJActivationDesDescandants(false);
    EXPECT_TRUE(r.Emetteurs.isEmpty());
    // The state was passed on even though no event fired: disabling is silent, not skipped.
    EXPECT_FALSE(Actif(a.simple));
    t.MAJActivationDesDescandants(true);
    EXPECT_TRUE(Actif(a.simple));
    ASSERT_EQ(r.Emetteurs.size(), 1);
    // The sender is the container given to the constructor, not the transmitter, which is no
    // QObject.
    EXPECT_EQ(r.Emetteurs[0], &a.haut);
}

} // namespace
