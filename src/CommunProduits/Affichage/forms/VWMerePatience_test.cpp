/*
 * Exercises the wait windows at two levels: through a factory that reaches them by TGUID, and
 * directly on a window built alone. The factory tests follow an identifier from Instancier through
 * Afficher and Masquer to Liberer, and check that other windows are disabled meanwhile. The direct
 * tests cover options, layout, value bounds and message processing. Each test first builds a
 * TEnvironnementFichesEssai, so that it outlives the windows and factories declared after it.
 * Several checks read the application's list of top-level windows, so a window left over from an
 * earlier step would falsify them.
 */
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWMerePatience.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Exception.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

using O = TVWPatienceOption;

// Looks through Qt's own list instead of asking a factory, so it also finds hidden windows and
// those no factory knows. An empty result therefore means that no wait window exists at all, not
// merely that none is visible.
QList<TVWMerePatience*> FenetresPatience()
{
    QList<TVWMerePatience*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TVWMerePatience*>(w)) r.append(f);
    return r;
}

// Another window of the program, shown: the wait disables it.
struct AutreFenetrePatience
{
    QWidget fenetre;
    AutreFenetrePatience()
    {
        fenetre.resize(200, 100);
        fenetre.show();
    }
};

// With True, Instancier only records the creation and the window is made by Afficher; with False,
// Instancier makes it at once, hidden.
RefPtr<TFabriqueMerePatience> FabriquePatience(bool ADifferee)
{
    return RefPtr<TFabriqueMerePatience>(NewObject<TFabriqueMerePatience>(ADifferee));
}

// A window made alone, freed by the test.
std::unique_ptr<TVWMerePatience> FenetreSeule(TVWPatienceOptions AOptions, const QString& ATitre = QString())
{
    // No owner is given, so the unique_ptr is the only one to free the window.
    return std::unique_ptr<TVWMerePatience>(
        CreerFiche<TVWMerePatience>(nullptr, nullptr, nullptr, TGUID::Creer(), ATitre, AOptions));
}

// Whether a call processed the pending messages: a queued call posted before it has run.
bool TraiteLesMessages(const std::function<void()>& AAppel)
{
    bool traite = false;
    // A zero timer fires only when events are processed, so the flag changes during AAppel only if
    // that call runs the event loop itself.
    QTimer::singleShot(0, qApp, [&traite] { traite = true; });
    AAppel();
    // Copied before the processEvents below, which would set the flag in any case.
    const bool r = traite;
    QCoreApplication::processEvents();   // the queued call goes before the flag does
    return r;
}

} // namespace

TEST(VWFichePatience, DeferredWindowThatIsNeverShownIsNeverMade)
{
    TEnvironnementFichesEssai env;
    AutreFenetrePatience autre;
    const RefPtr<TFabriqueMerePatience> f = FabriquePatience(true);
    const TGUID id = TGUID::Creer();
    f->Instancier(id, {}, QStringLiteral("Sauvegarde"));
    // The other windows are disabled from Instancier on, although nothing has been shown or even
    // made yet.
    EXPECT_FALSE(autre.fenetre.isEnabled());
    f->SetValeurMax(id, 50);
    f->SetValeur(id, 10);
    f->SetChangeTitre(id, QStringLiteral("Copie"));
    EXPECT_TRUE(f->CreationEnregistree(id));
    // Two different counts: the factory's own windows here, then every top-level window of the
    // application.
    EXPECT_EQ(f->NombreFenetres(), 0);
    EXPECT_TRUE(FenetresPatience().isEmpty());
    // Freeing an identifier that is only recorded must drop the record and give the other window
    // back, just as freeing a real window does.
    f->Liberer(id);
    EXPECT_FALSE(f->CreationEnregistree(id));
    EXPECT_TRUE(FenetresPatience().isEmpty());
    EXPECT_TRUE(autre.fenetre.isEnabled());
}

TEST(VWFichePatience, DeferredWindowShownReplaysWhatWasSaid)
{
    TEnvironnementFichesEssai env;
    AutreFenetrePatience autre;
    const RefPtr<TFabriqueMerePatience> f = FabriquePatience(true);
    const TGUID id = TGUID::Creer();
    f->Instancier(id, {}, QString());
    f->SetChangeTitre(id, QStringLiteral("Conversion de la base"));
    f->SetValeurMax(id, 50);
    f->SetValeur(id, 10);
    // The recorded calls take effect here: the window is made, then receives the title, the
    // maximum of 50 and the value of 10 that were given while it did not exist.
    f->Afficher(id);

    TVWMerePatience* fenetre = f->Fenetre(id);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_FALSE(f->CreationEnregistree(id));
    EXPECT_TRUE(fenetre->isVisible());
    // Disabling must spare the wait window itself, or its button could not be clicked.
    EXPECT_TRUE(fenetre->isEnabled());   // left enabled by its own disabler
    EXPECT_FALSE(autre.fenetre.isEnabled());
    EXPECT_EQ(fenetre->ProgressBar()->maximum(), 50);
    EXPECT_EQ(fenetre->ProgressBar()->value(), 10);
    EXPECT_EQ(fenetre->LabelTitre()->Caption(), QStringLiteral("Conversion de la base"));
    EXPECT_FALSE(f->GetScreenRect(id).isEmpty());

    // a visible wait window refuses to close
    EXPECT_FALSE(fenetre->close());
    EXPECT_TRUE(fenetre->isVisible());

    // Hiding gives the other windows back but keeps the wait window and its identifier, which is
    // why Afficher works again below.
    f->Masquer(id);
    EXPECT_TRUE(autre.fenetre.isEnabled());
    f->Afficher(id);   // shown again: the others are disabled again
    EXPECT_FALSE(autre.fenetre.isEnabled());
    // Freed while still visible: no Masquer is needed first, and the other window is enabled
    // again.
    f->Liberer(id);
    EXPECT_EQ(f->Fenetre(id), nullptr);
    EXPECT_TRUE(FenetresPatience().isEmpty());
    EXPECT_TRUE(autre.fenetre.isEnabled());
}

TEST(VWFichePatience, UnknownIdentifiersAndIdentifiersUsedTwice)
{
    TEnvironnementFichesEssai env;
    // Both modes must treat identifiers alike; only the answer of Interruption on a known
    // identifier differs.
    for (const bool differee : {false, true}) {
        const RefPtr<TFabriqueMerePatience> f = FabriquePatience(differee);
        const TGUID inconnu = TGUID::Creer();
        // An unknown identifier reads as interrupted, so a loop that polls it as its stop
        // condition ends. The other calls on it do nothing and, above all, make no window.
        EXPECT_TRUE(f->Interruption(inconnu));
        EXPECT_EQ(f->GetScreenRect(inconnu), QRect(0, 0, 0, 0));
        f->Afficher(inconnu);
        f->SetValeur(inconnu, 3);
        f->NettoyerInterruption(inconnu);
        f->Masquer(inconnu);
        f->Liberer(inconnu);
        EXPECT_TRUE(FenetresPatience().isEmpty()) << differee;

        const TGUID id = TGUID::Creer();
        f->Instancier(id, {}, QString());
        // The duplicate is refused in the deferred mode too, where the first call has left only a
        // record.
        EXPECT_THROW(f->Instancier(id, {}, QString()), EListError) << differee;
        // made at once, the window answers; only recorded, it answers True as no window does
        EXPECT_EQ(f->Interruption(id), differee) << differee;
        // The next pass starts by checking that no wait window exists, so this one must be gone.
        f->Liberer(id);
    }
}

TEST(VWMerePatience, TextsAndLayoutOfTheOptions)
{
    TEnvironnementFichesEssai env;
    // An empty title gives the default one, as the first check below shows.
    const std::unique_ptr<TVWMerePatience> f = FenetreSeule({});
    EXPECT_EQ(f->LabelTitre()->Caption(), QStringLiteral("Traitement en cours..."));
    EXPECT_EQ(f->LabelPatientez()->Caption(), QStringLiteral("Veuillez patienter."));
    EXPECT_EQ(f->BoutonInterrompre()->Caption(), QStringLiteral("&Interrompre"));
    EXPECT_TRUE(f->SansBordure());
    EXPECT_TRUE(f->ResterActive());

    struct Cas { TVWPatienceOptions options; bool jauge, barre, secondaire, bouton; const char* quoi; };
    // The four booleans are the expected visibility of the gauge, the bar, the secondary text and
    // the button, in that order.
    const Cas cas[] = {
        {{}, false, true, false, false, "none: the bar alone"},
        {{O::VWPOInfinie}, true, false, false, false, "endless: the gauge instead of the bar"},
        {{O::VWPOAvecInterruption, O::VWPOInfoSecondaire}, false, true, true, true, "button and secondary text"},
    };
    // One window goes through all the cases, so each set of options must also undo the previous
    // one: the second hides the bar, the third brings it back.
    for (const Cas& c : cas) {
        f->SetOptions(c.options);
        f->Afficher();
        EXPECT_EQ(f->JaugeInfinie()->isVisible(), c.jauge) << c.quoi;
        // The animation must stop when the gauge is not used, not just run out of sight.
        EXPECT_EQ(f->JaugeInfinie()->Animation().Actif(), c.jauge) << c.quoi;
        EXPECT_EQ(f->ProgressBar()->isVisible(), c.barre) << c.quoi;
        EXPECT_EQ(f->LabelTexteSecondaire()->isVisible(), c.secondaire) << c.quoi;
        EXPECT_EQ(f->BoutonInterrompre()->isVisible(), c.bouton) << c.quoi;
        f->Masquer();
    }
    // a title on more lines grows the shown window by their height, and a short one shrinks it
    f->Afficher();
    // Measured with the options of the last case and the default title, which takes one line; the
    // height must come back to this once the title is short again.
    const int32_t hauteur = f->height();
    f->SetChangeTitre(QStringLiteral("Conversion de la base de l'année précédente vers le format de cette version, "
                                     "avec la vérification de chaque enregistrement et de chaque index"));
    EXPECT_GT(f->height(), hauteur);
    f->SetChangeTitre(QStringLiteral("Copie"));
    EXPECT_EQ(f->height(), hauteur);
    f->Masquer();
    // the bar's caption: its position, a percentage or nothing
    f->SetOptions({O::VWPOChiffreProgression});
    f->SetValeur(42);
    EXPECT_EQ(f->ProgressBar()->TexteAffiche(), QStringLiteral("42"));
    f->SetOptions({});
    EXPECT_EQ(f->ProgressBar()->TexteAffiche(), QString());
    f->SetOptions({O::VWPOPourcentageProgression});
    // Only the presence of a text is checked, so its exact format may change without breaking this
    // test.
    EXPECT_FALSE(f->ProgressBar()->TexteAffiche().isEmpty());
}

// An endless wait makes no bar, secondary text or button; when later options show them they take
// their places (the text under the title, the bar where the gauge was, the button at the bottom),
// with what was said to the window before they existed.
TEST(VWMerePatience, ControlsShownLaterTakeTheirPlacesWithWhatWasSaid)
{
    TEnvironnementFichesEssai env;
    const std::unique_ptr<TVWMerePatience> f = FenetreSeule({O::VWPOInfinie}, QStringLiteral("Lecture du journal"));
    // The bar does not exist yet: the window has to keep these values, the text and the busy state
    // itself and hand them over when SetOptions makes the controls.
    f->SetValeurMax(50);
    f->SetValeur(10);
    f->SetTexteInfo(QStringLiteral("Journal 3"));
    f->SetOccupe(true);
    f->Afficher();
    const int32_t hauteur = f->height();
    f->SetOptions({O::VWPOInfoSecondaire, O::VWPOAvecInterruption, O::VWPOChiffreProgression});
    // The bar was made while the window was busy, so it must be enabled again here although it
    // missed the SetOccupe(true) call.
    f->SetOccupe(false);
    EXPECT_TRUE(f->ProgressBar()->isVisible());
    EXPECT_FALSE(f->JaugeInfinie()->isVisible());
    EXPECT_EQ(f->ProgressBar()->maximum(), 50);
    EXPECT_EQ(f->ProgressBar()->value(), 10);
    EXPECT_TRUE(f->ProgressBar()->isEnabled());
    EXPECT_EQ(f->LabelTexteSecondaire()->Caption(), QStringLiteral("Journal 3"));
    EXPECT_TRUE(f->BoutonInterrompre()->isVisible());
    EXPECT_GT(f->height(), hauteur);
    // Tops are converted to the window's coordinates, because y() alone is relative to each
    // control's parent and could not be compared.
    const auto haut = [&](QWidget* AControle) { return AControle->mapTo(f.get(), QPoint(0, 0)).y(); };
    EXPECT_LT(haut(f->LabelTitre()), haut(f->LabelTexteSecondaire()));
    EXPECT_LT(haut(f->LabelTexteSecondaire()), haut(f->ProgressBar()));
    EXPECT_LT(haut(f->ProgressBar()), haut(f->LabelPatientez()));
    EXPECT_LT(haut(f->LabelPatientez()), haut(f->BoutonInterrompre()));
    f->Masquer();
}

TEST(VWMerePatience, ValuesBoundsAndRemainder)
{
    TEnvironnementFichesEssai env;
    {
        const std::unique_ptr<TVWMerePatience> f = FenetreSeule({O::VWPODecroissant});
        f->SetValeurMax(20);
        // Counting down, the value starts from the maximum: setting the maximum to 20 moves it to
        // 20, and raising the minimum to 5 leaves it there.
        EXPECT_EQ(f->GetValeur(), 20);
        f->SetValeurMin(5);
        EXPECT_EQ(f->GetValeur(), 20);
        EXPECT_EQ(f->ProgressBar()->value(), 20);
    }
    {
        const std::unique_ptr<TVWMerePatience> f = FenetreSeule({O::VWPOAfficherRestant});
        f->SetValeurMax(100);
        f->SetValeur(30);
        // The bar shows maximum less value, 100 - 30 = 70.
        EXPECT_EQ(f->ProgressBar()->value(), 70);
        // counting down, the remainder is the value itself
        f->SetOptions({O::VWPOAfficherRestant, O::VWPODecroissant});
        f->SetValeur(40);
        EXPECT_EQ(f->ProgressBar()->value(), 40);
    }
    {
        const std::unique_ptr<TVWMerePatience> f = FenetreSeule({});
        f->SetValeurMin(10);
        // Raising the minimum pulls the value up with it, from 0 to 10.
        EXPECT_EQ(f->GetValeur(), 10);
        // 10 + 200 = 210 goes past the maximum of 100, so the value stops at 100.
        f->Progresser(200, 0);   // brought back to the maximum
        EXPECT_EQ(f->GetValeur(), 100);
        // The second argument extends the maximum: 100 + 50 = 150. The value becomes 100 + 5 =
        // 105, which the former maximum would have held at 100, so the extension must count before
        // the bound is applied.
        f->Progresser(5, 50);
        EXPECT_EQ(f->ValeurMax(), 150);
        EXPECT_EQ(f->GetValeur(), 105);
        f->SetOccupe(true);   // the bar is disabled: no progress
        f->Progresser(5, 0);
        EXPECT_EQ(f->GetValeur(), 105);
        f->SetOccupe(false);
        // Leaving the busy state must also take off the override cursor, which applies to the
        // whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Demarrer shows the window by itself and begins a new range: the value is 0 even though
        // the minimum was 10 and the value 105 just before.
        f->Demarrer(10);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->GetValeur(), 0);
        EXPECT_EQ(f->ProgressBar()->maximum(), 10);
    }
}

TEST(VWMerePatience, ProgressProcessesMessagesOnlyWhenAskedAndNotAtTheBounds)
{
    TEnvironnementFichesEssai env;
    struct Cas { TVWPatienceOptions options; int32_t valeur; bool traite; const char* quoi; };
    const Cas cas[] = {
        {{O::VWPOAvecInterruption}, 100, false, "the maximum: the bar only"},
        {{O::VWPOAvecInterruption}, 50, true, "a middle value with the button"},
        {{O::VWPOForcerProcessMessage}, 50, true, "a middle value when forced"},
        {{}, 50, false, "a middle value without either"},
    };
    for (const Cas& c : cas) {
        // A new window for each case, so that every SetValeur is a real change from the starting
        // value.
        const std::unique_ptr<TVWMerePatience> f = FenetreSeule(c.options);
        f->Afficher();
        // Processing messages inside SetValeur can run any queued code in the middle of the
        // caller's work, hence the cases where it must not happen.
        EXPECT_EQ(TraiteLesMessages([&] { f->SetValeur(c.valeur); }), c.traite) << c.quoi;
        EXPECT_EQ(f->ProgressBar()->value(), c.valeur) << c.quoi;
    }
}

TEST(VWFichePatience, InterruptButtonIsReadUntilClearedOrShownAgain)
{
    TEnvironnementFichesEssai env;
    const RefPtr<TFabriqueMerePatience> f = FabriquePatience(false);
    const TGUID id = TGUID::Creer();
    f->Instancier(id, {O::VWPOAvecInterruption}, QStringLiteral("Import"));
    TVWMerePatience* fenetre = f->Fenetre(id);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_FALSE(fenetre->isVisible());   // made at once, hidden
    f->Afficher(id);
    EXPECT_FALSE(f->Interruption(id));
    // click() runs the handler before it returns, so the answer can be read without processing
    // events.
    fenetre->BoutonInterrompre()->click();
    EXPECT_TRUE(f->Interruption(id));
    f->NettoyerInterruption(id);
    EXPECT_FALSE(f->Interruption(id));
    // Clicked again so that a request is pending when the window is hidden; showing it again must
    // start without it.
    fenetre->BoutonInterrompre()->click();
    f->Masquer(id);
    f->Afficher(id);
    EXPECT_FALSE(f->Interruption(id));
    // a window freed with its owner is forgotten by its factory
    delete fenetre;
    // The factory must notice the destruction by itself; the identifier then answers like an
    // unknown one, with Interruption at True.
    EXPECT_EQ(f->Fenetre(id), nullptr);
    EXPECT_TRUE(f->Interruption(id));
}

TEST(VWFichePatience, ReadyIndicatorWithAnEndlessGauge)
{
    TEnvironnementFichesEssai env;
    RefPtr<IProgression> p = CreerProgression({O::VWPOInfinie}, QStringLiteral("Lecture des données du LDAP..."));
    ASSERT_EQ(FenetresPatience().size(), 1);
    // The returned interface is not used to reach the window; it is found in the application's
    // list, where the check above ensures that it is alone.
    TVWMerePatience* fenetre = FenetresPatience().first();
    EXPECT_FALSE(fenetre->isVisible());
    p->Afficher();
    EXPECT_TRUE(p->EstAffiche());
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(fenetre->JaugeInfinie()->isVisible());
    EXPECT_TRUE(fenetre->JaugeInfinie()->Animation().Actif());
    EXPECT_FALSE(fenetre->ProgressBar()->isVisible());
    EXPECT_EQ(fenetre->LabelTitre()->Caption(), QStringLiteral("Lecture des données du LDAP..."));
    EXPECT_FALSE(p->GetScreenRect().isEmpty());
    // The last reference goes here, so the local pointer to the window must not be used
    // afterwards; only the list is read.
    p = nullptr;   // its release frees the window
    EXPECT_TRUE(FenetresPatience().isEmpty());
}
