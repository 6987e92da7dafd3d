#include "CommunProduits/Affichage/boutons/UtilAffichageListeActions.h"
#include "CommunProduits/Affichage/boutons/MenuVelloria.h"
#include "core/system/Registre.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The menu as text: "-" for a separator, "(caché)" after a hidden item, sub-menus in brackets.
QString Texte(const QMenu* AMenu)
{
    QStringList t;
    for (const QAction* a : AMenu->actions()) {
        QString s = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (!a->isVisible()) s += QStringLiteral("(caché)");
        if (a->menu()) s += u'[' + Texte(a->menu()) + u']';
        t << s;
    }
    return t.join(u' ');
}

class ListeActions : public ::testing::Test
{
protected:
    TAction* Action(const QString& ATexte, const QString& ACategorie, int32_t ATag = 0)
    {
        auto* a = new TAction(&FProprietaire);
        a->setText(ATexte);
        SetCategorie(a, ACategorie);
        SetTagItem(a, ATag);
        FListe.Ajouter(a);
        return a;
    }
    QObject FProprietaire;
    TActionList FListe;
    TListeImagesMenu FImages{QIcon(), QIcon(), QIcon(), QIcon(QPixmap(4, 4))};
};

TEST_F(ListeActions, CategoryPathsMakeNestedSubMenusWithTheirImages)
{
    FListe.SetImages(&FImages);
    Action(QStringLiteral("Ouvrir"), QStringLiteral("Menu"), 5);
    TAction* tri = Action(QStringLiteral("Trier"), QStringLiteral("Menu/Outils<3>/Tri"));
    Action(QStringLiteral("Mesurer"), QStringLiteral("Menu/Outils<3>"));
    Action(QStringLiteral("Autre"), QStringLiteral("Menu/Divers<x>"));
    QMenu pere;
    const int32_t n = TUtilAffichageListeActions::ConstruireMenu(&FListe, &pere, true);
    EXPECT_EQ(Texte(&pere), QStringLiteral("Ouvrir Outils[Tri[Trier] Mesurer] Divers[Autre]"));
    EXPECT_EQ(n, 4);   // one per change of target sub-menu, as the callers count positions
    const QList<QAction*> items = pere.actions();
    EXPECT_EQ(TagItem(items.at(0)), 5);
    EXPECT_EQ(IndexImage(items.at(1)), 3);
    EXPECT_FALSE(items.at(1)->icon().isNull());
    EXPECT_EQ(IndexImage(items.at(2)), -1);
    // the item triggers its action
    int declenchements = 0;
    QObject::connect(tri, &QAction::triggered, [&] { ++declenchements; });
    items.at(1)->menu()->actions().at(0)->menu()->actions().at(0)->trigger();
    EXPECT_EQ(declenchements, 1);

    const struct
    {
        const char* Partie;
        const char* Titre;
        int32_t Image;
    } cas[] = {{"Outils<3>", "Outils", 3}, {"Outils", "Outils", -1}, {"Outils<x>", "Outils", -1},
               {"Outils<12>", "Outils", 12}, {"Outils<", "Outils", -1}, {"<7>", "", 7}};
    for (const auto& k : cas) {
        const auto info = TUtilAffichageListeActions::LireCategorie(QString::fromUtf8(k.Partie));
        EXPECT_EQ(info.FTitre, QString::fromUtf8(k.Titre)) << k.Partie;
        EXPECT_EQ(info.FIndiceImage, k.Image) << k.Partie;
    }
}

TEST_F(ListeActions, ASubMenuOfHiddenActionsIsHidden)
{
    TAction* a = Action(QStringLiteral("A"), QStringLiteral("Menu/Outils"));
    TAction* b = Action(QStringLiteral("B"), QStringLiteral("Menu/Outils/Fin"));
    a->setVisible(false);
    b->setVisible(false);
    QMenu pere;
    TUtilAffichageListeActions::ConstruireMenu(&FListe, &pere, false);
    EXPECT_EQ(Texte(&pere), QStringLiteral("Outils(caché)[A(caché) Fin(caché)[B(caché)]]"));
    // an action shown again shows its sub-menus, hidden again hides them
    b->setVisible(true);
    EXPECT_EQ(Texte(&pere), QStringLiteral("Outils[A(caché) Fin[B]]"));
    b->setVisible(false);
    EXPECT_EQ(Texte(&pere), QStringLiteral("Outils(caché)[A(caché) Fin(caché)[B(caché)]]"));
    // an update by its handler does the same
    struct TMontrer
    {
        void Sur(QObject* A) { static_cast<QAction*>(A)->setVisible(true); }
    } montrer;
    a->OnUpdate = Methode<&TMontrer::Sur>(&montrer);
    FListe.MettreAJourActions();
    EXPECT_EQ(Texte(&pere), QStringLiteral("Outils[A Fin(caché)[B(caché)]]"));
}

TEST_F(ListeActions, SeparatorsOnlyAfterAnItemThatIsNotOne)
{
    Action(QStringLiteral("A"), QStringLiteral("Menu"));
    const struct
    {
        QStringList Avant;
        const char* Attendu;
        int32_t Nombre;
    } cas[] = {{{}, "A", 1}, {{"X"}, "X - A", 2}, {{"X", "-"}, "X - A", 1}};
    for (const auto& k : cas) {
        QMenu pere;
        for (const QString& t : k.Avant)
            if (t == QLatin1String("-")) pere.addSeparator();
            else pere.addAction(t);
        EXPECT_EQ(TUtilAffichageListeActions::ConstruireMenu(&FListe, &pere, true), k.Nombre) << k.Attendu;
        EXPECT_EQ(Texte(&pere), QString::fromUtf8(k.Attendu));
    }
    TActionList vide;
    QMenu pere;
    EXPECT_EQ(TUtilAffichageListeActions::ConstruireMenu(&vide, &pere, true), 0);
    EXPECT_TRUE(pere.actions().isEmpty());
}

class MenuVelloria : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        DefinirCheminsRegistre(FDossier.filePath(QStringLiteral("utilisateur.reg")), FDossier.filePath(QStringLiteral("machine.reg")));
        FOption = GOptionsCommunProduits.VerifRegistreMenuVelloria;
    }
    void TearDown() override
    {
        GOptionsCommunProduits.VerifRegistreMenuVelloria = FOption;
        DefinirCheminsRegistre(QString(), QString());
    }
    QTemporaryDir FDossier;
    bool FOption = false;
    RefPtr<IInformationApplication> FInformation{NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks(0), TypeGenreApplicationVelloria(0), TypePaysDistribution(0),
        SourceEnvironnement::VariableEnvironnement)};
};

TEST_F(MenuVelloria, ConfigurerFollowsTheOptionAndTheMachineWideSwitch)
{
    GOptionsCommunProduits.VerifRegistreMenuVelloria = false;
    {
        QMenu menu;
        EXPECT_TRUE(TMenuVelloria::Configurer(&menu, nullptr, {new TActionMenuVelloria(QStringLiteral("Trace"))}));
        EXPECT_EQ(Texte(&menu), QStringLiteral("- Trace"));   // the separator waits for the environment actions
    }
    GOptionsCommunProduits.VerifRegistreMenuVelloria = true;
    const struct
    {
        const char* Valeur;   // nullptr: no value
        bool Visible;
    } cas[] = {{nullptr, false}, {"0", false}, {"1", true}};
    for (const auto& k : cas) {
        if (k.Valeur) {
            KeyValueStore m = MagasinRegistreMachine();
            ASSERT_EQ(m.CreateKey(TMenuVelloria::CleRegistre()), 0u);
            ASSERT_EQ(m.SetValue(TMenuVelloria::CleRegistre(), TMenuVelloria::NomValeurRegistre(), WinErr::REG_SZ,
                                 DonneesDeTexteRegistre(QString::fromUtf8(k.Valeur))), 0u);
        }
        QMenu menu;
        menu.addAction(QStringLiteral("Ancien"));
        auto* action = new TActionMenuVelloria(QStringLiteral("Trace"), &menu);
        EXPECT_EQ(TMenuVelloria::Configurer(&menu, nullptr, {action}), k.Visible) << (k.Valeur ? k.Valeur : "aucune");
        EXPECT_EQ(Texte(&menu), k.Visible ? QStringLiteral("- Trace - Ancien") : QStringLiteral("Ancien"));
    }
    // the store was read, never made, while there was no value
    GOptionsCommunProduits.VerifRegistreMenuVelloria = true;
}

TEST_F(MenuVelloria, EnvironmentActionsFirstThenTheGivenOnesThenTheFormerItems)
{
    GOptionsCommunProduits.VerifRegistreMenuVelloria = false;
    FInformation->SetEnvironnementDeploiement(1);
    QMenu menu;
    menu.addAction(QStringLiteral("Ancien"));
    QPointer<TActionMenuVelloria> a = new TActionMenuVelloria(QStringLiteral("A"));
    QPointer<TActionMenuVelloria> b = new TActionMenuVelloria(QStringLiteral("B"));
    ASSERT_TRUE(TMenuVelloria::Configurer(&menu, FInformation.Get(), {a, b}));
    EXPECT_EQ(Texte(&menu), QStringLiteral("Environnement Développement Environnement PréProduction Environnement Production "
                                           "- A B - Ancien"));
    emit menu.aboutToShow();
    const QList<QAction*> items = menu.actions();
    EXPECT_FALSE(items.at(0)->isChecked());
    EXPECT_TRUE(items.at(1)->isChecked());
    EXPECT_FALSE(items.at(2)->isChecked());
    // choosing one switches the environment, and the ticks follow
    items.at(0)->trigger();
    EXPECT_EQ(FInformation->GetEnvironnementDeploiement(), 2);
    emit menu.aboutToShow();
    EXPECT_TRUE(items.at(0)->isChecked());
    EXPECT_FALSE(items.at(1)->isChecked());

    // the items own their actions
    delete items.at(4);
    EXPECT_TRUE(a.isNull());
    EXPECT_FALSE(b.isNull());
    menu.clear();
    EXPECT_TRUE(b.isNull());
}

} // namespace
