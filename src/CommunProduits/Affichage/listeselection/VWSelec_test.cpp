// The selection dialog offscreen, on real lists: its buttons and answers, closing by the list's
// reports, by Escape and by losing the activation, placing by an anchor inside a 1920 × 1080
// work area, and a dialog destroyed under its own wait.
#include "CommunProduits/Affichage/listeselection/VWSelec.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace EssaiListeSelec;
using OS = TypeOptionSelec;
using OL = TypeOptionListeSelec;

namespace {

// One monitor whose work area is the whole 1920 × 1080 screen.
struct TEcranHD
{
    TEnvironnementFichesEssai Env;
    TEcranHD() { TEnvironnementFichesEssai::Ecrans() = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}}; }
};

TVWSelec* NouveauDialogue(const TRect& AAncrage = {}, QObject* AOwner = nullptr)
{
    return CreerFiche<TVWSelec>(AOwner, QStringLiteral("Choix"), nullptr, AAncrage);
}

// Runs AAction once the dialog shows (its wait, modal or not, is under way).
void Pendant(TVWSelec* ADialogue, std::function<void()> AAction, int32_t ADelai = 0)
{
    QTimer::singleShot(ADelai, ADialogue, std::move(AAction));
}

// Counts the times a widget was shown.
class TCompteurAffichages : public QObject
{
public:
    int32_t Nb = 0;
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Show) ++Nb;
        return false;
    }
};

}   // namespace

TEST(VWSelec, FormCaptionAndButtons)
{
    TEcranHD ecran;
    std::unique_ptr<TVWSelec> d(NouveauDialogue());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Choix"));
    EXPECT_EQ(d->BoutonFermer->Caption(), QStringLiteral("Annuler"));
    EXPECT_EQ(d->BoutonValider->Caption(), QStringLiteral("Valider"));
    EXPECT_FALSE(d->BoutonValider->isEnabled());
    EXPECT_TRUE(d->BoutonCustom->isHidden());
    EXPECT_EQ(d->Liste()->parentWidget(), d->PanelPrincipal);
    EXPECT_EQ(d->width(), std::max(165, d->GetLargeurBoutons() + d->GetLargeurDecor())) << "165 × 50 at least";
    EXPECT_FALSE(d->KeyPreview());

    d->SetActionCustom(QStringLiteral("Nouveau"), [](const TRect&) { return TypeResultatActionCustom::cActionNeutre; });
    EXPECT_FALSE(d->BoutonCustom->isHidden());
    EXPECT_EQ(d->GetLargeurBoutons(), 69 + 69 + 3 + 73 + 3);
}

// How a run of a check list ends, modal and not: the list's report after Valider, Escape, and a
// declined validation whose refill succeeds (stays open) or fails (3).
TEST(VWSelec, RunsEndWithTheAnswerOfTheirClosing)
{
    TEcranHD ecran;
    struct Cas
    {
        const char* Nom;
        std::function<void(TVWSelec*, TContenuEssai*)> Action;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {"validated, the content took the choice",
         [](TVWSelec* d, TContenuEssai* c) {
             c->Memoriser = true;
             d->BoutonValiderClick();
         },
         1},
        {"Escape presses the cancel button",
         [](TVWSelec* d, TContenuEssai*) { QTest::keyClick(d, Qt::Key_Escape); }, 2},
        {"refill failing after a declined validation",
         [](TVWSelec* d, TContenuEssai* c) {
             c->EchecRemplissage = true;
             d->BoutonValiderClick();
         },
         3},
        {"custom action whose refresh fails",
         [](TVWSelec* d, TContenuEssai* c) {
             d->SetActionCustom(QStringLiteral("Nouveau"),
                                [](const TRect&) { return TypeResultatActionCustom::cActionMajGarderSelection; });
             c->EchecRemplissage = true;
             d->BoutonCustom->Click();
         },
         3},
        {"refilled after a declined validation: still open",
         [](TVWSelec* d, TContenuEssai* c) {
             d->BoutonValiderClick();
             EXPECT_TRUE(d->isVisible());
             EXPECT_EQ(c->NbRemplir, 2);
             d->Fermer(2);
         },
         2},
    };
    for (const bool modal : {true, false}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.Nom) + (modal ? " (modal)" : " (pop-up)"));
            auto contenu = NouveauContenu();
            std::unique_ptr<TVWSelec> d(NouveauDialogue());
            bool vu = false;
            Pendant(d.get(), [&] {
                vu = d->isVisible();
                EXPECT_FALSE(d->BoutonValider->isHidden());
                c.Action(d.get(), contenu.get());
            });
            TypeOptionsSelec options{OS::cSelecResterSurPerteFocus};
            if (modal) options.Inclure(OS::cSelecModale);
            EXPECT_EQ(d->Executer(contenu.get(), options, {OL::cSelecAvecCheck}), c.Attendu);
            EXPECT_TRUE(vu);
            EXPECT_FALSE(d->isVisible());
        }
    }
}

TEST(VWSelec, OnlyFermerWhenNothingIsToBeValidated)
{
    TEcranHD ecran;
    struct Cas
    {
        const char* Nom;
        TypeOptionsSelec Options;
        TypeOptionsListeSelec OptionsListe;
        bool Valider;
    };
    const Cas cas[] = {
        {"check list", {}, {OL::cSelecAvecCheck}, true},
        {"rows coloured", {}, {}, true},
        {"nothing to choose", {}, {OL::cSelecSansColorierSelection}, false},
        {"edited by double click", {}, {OL::cSelecSansColorierSelection, OL::cSelecEditableDoubleClic}, true},
        {"pure editing", {}, {OL::cSelecEditionPure}, false},
        {"asked for", {OS::cSelecAvecBoutonFermer}, {OL::cSelecAvecCheck}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto contenu = NouveauContenu();
        std::unique_ptr<TVWSelec> d(NouveauDialogue());
        Pendant(d.get(), [&] {
            EXPECT_EQ(!d->BoutonValider->isHidden(), c.Valider);
            EXPECT_EQ(d->BoutonFermer->Caption(), c.Valider ? QStringLiteral("Annuler") : QStringLiteral("Fermer"));
            d->Fermer(2);
        });
        TypeOptionsSelec options = c.Options;
        options.Inclure(OS::cSelecModale);
        d->Executer(contenu.get(), options, c.OptionsListe);
    }
}

// Without a Valider button the close button commits the choice, and the run still answers 2.
TEST(VWSelec, FermerCommitsTheChoiceBeforeClosing)
{
    TEcranHD ecran;
    for (const bool modal : {true, false}) {
        auto contenu = NouveauContenu();
        contenu->Memoriser = true;
        int32_t nbMemorisations = 0;
        contenu->AvantMemoriser = [&] { ++nbMemorisations; };
        std::unique_ptr<TVWSelec> d(NouveauDialogue());
        Pendant(d.get(), [&] {
            d->Liste()->BasculerCoche(1, 0);
            d->BoutonFermer->Click();
        });
        TypeOptionsSelec options{OS::cSelecAvecBoutonFermer};
        if (modal) options.Inclure(OS::cSelecModale);
        EXPECT_EQ(d->Executer(contenu.get(), options, {OL::cSelecAvecCheck}), 2) << modal;
        EXPECT_EQ(nbMemorisations, 1) << modal;
    }
}

TEST(VWSelec, PopupClosesWhenAnotherWindowIsActivated)
{
    TEcranHD ecran;
    for (const bool rester : {false, true}) {
        SCOPED_TRACE(rester ? "stays on focus loss" : "closes on focus loss");
        auto contenu = NouveauContenu();
        QWidget autre;
        autre.setGeometry(1200, 100, 200, 100);
        std::unique_ptr<TVWSelec> d(NouveauDialogue(Bounds(100, 100, 60, 20)));
        Pendant(d.get(), [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
            autre.show();
            autre.activateWindow();
            // waits for the closing rather than a fixed time, which a loaded machine can pass
            EXPECT_TRUE(QTest::qWaitForWindowActive(&autre));
            const bool ferme = QTest::qWaitFor([&] { return !d->isVisible(); }, rester ? 100 : 3000);
            EXPECT_EQ(ferme, !rester);
            // still open: answered 1 so that the case can tell
            if (d->isVisible()) d->Fermer(1);
        });
        TypeOptionsSelec options;
        if (rester) options.Inclure(OS::cSelecResterSurPerteFocus);
        EXPECT_EQ(d->Executer(contenu.get(), options, {}), rester ? 1 : 2);
    }
}

TEST(VWSelec, ContentThatCannotFillAnswers3WithoutShowing)
{
    TEcranHD ecran;
    for (const bool autodetruire : {false, true}) {
        auto contenu = NouveauContenu();
        contenu->EchecRemplissage = true;
        QPointer<TVWSelec> d(NouveauDialogue());
        TCompteurAffichages compteur;
        d->installEventFilter(&compteur);
        TypeOptionsSelec options;
        if (autodetruire) options.Inclure(OS::cSelecAutodetruire);
        EXPECT_EQ(d->Executer(contenu.get(), options, {}), 3);
        EXPECT_EQ(compteur.Nb, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(d.isNull(), autodetruire) << "a self-destroying dialog is freed when closed";
        delete d.data();
    }
}

// The dialog belongs to the foreground form: destroyed under its wait, by its owner or on its
// own, the run ends with 3 and reads nothing of it.
TEST(VWSelec, DestroyedDuringItsWaitEndsTheRunWith3)
{
    TEcranHD ecran;
    for (const bool parProprietaire : {true, false}) {
        for (const bool modal : {false, true}) {
            SCOPED_TRACE(std::string(parProprietaire ? "owner closed" : "dialog freed") + (modal ? ", modal" : ""));
            auto contenu = NouveauContenu();
            auto* proprietaire = new QWidget;
            QPointer<TVWSelec> d(NouveauDialogue({}, proprietaire));
            QTimer::singleShot(20, proprietaire, [&] {
                if (parProprietaire)
                    delete proprietaire;
                else
                    delete d.data();
            });
            TypeOptionsSelec options;
            if (modal) options.Inclure(OS::cSelecModale);
            EXPECT_EQ(d->Executer(contenu.get(), options, {}), 3);
            EXPECT_TRUE(d.isNull());
            if (!parProprietaire) delete proprietaire;
        }
    }
}

// Anchored on a control, the dialog opens at the anchor's bottom right + 5 and moves to stay in
// the work area; passing both edges it goes above the control when wider than tall, else to its
// left. The dialog is its frame (the platform's borders): it neither covers the anchor nor passes
// the work area.
TEST(VWSelec, PlacedByItsAnchorInsideTheWorkArea)
{
    TEcranHD ecran;
    enum class Forme { Libre, Large, Haute };
    struct Cas
    {
        const char* Nom;
        TRect Ancrage;
        Forme F;
        std::function<void(const QRect&)> Verifier;
    };
    const TRect coin = Bounds(1800, 1000, 60, 20);
    const Cas cas[] = {
        {"room enough", Bounds(100, 100, 60, 20), Forme::Libre,
         [](const QRect& g) { EXPECT_EQ(g.topLeft(), QPoint(165, 125)); }},
        {"passing the right edge", Bounds(1800, 100, 60, 20), Forme::Libre,
         [](const QRect& g) {
             EXPECT_EQ(g.x() + g.width(), 1920);
             EXPECT_EQ(g.y(), 125);
         }},
        {"passing the bottom edge", Bounds(100, 1000, 60, 20), Forme::Libre,
         [](const QRect& g) {
             EXPECT_EQ(g.x(), 165);
             EXPECT_EQ(g.y() + g.height(), 1080);
         }},
        {"both edges, wider than tall: above", coin, Forme::Large,
         [](const QRect& g) {
             EXPECT_LT(g.height(), g.width());
             EXPECT_EQ(g.y() + g.height(), 1000 - 5);
             EXPECT_EQ(g.x() + g.width(), 1920);
         }},
        {"both edges, taller than wide: to the left", coin, Forme::Haute,
         [](const QRect& g) {
             EXPECT_GE(g.height(), g.width());
             EXPECT_EQ(g.x() + g.width(), 1800 - 5);
             EXPECT_EQ(g.y() + g.height(), 1080);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto contenu = NouveauContenu();
        contenu->Nb = c.F == Forme::Haute ? 40 : 5;
        std::unique_ptr<TVWSelec> d(NouveauDialogue(c.Ancrage));
        QWidget* bandeau = nullptr;
        if (c.F == Forme::Large) {
            bandeau = new QWidget;
            bandeau->resize(1000, 30);
            d->SetControleAdditionnel(bandeau, TAlign::alTop, false);
        }
        QRect g;
        Pendant(d.get(), [&] {
            g = d->frameGeometry();
            EXPECT_NE(g, d->geometry()) << "the platform frames the window";
            d->Fermer(2);
        });
        EXPECT_EQ(d->Executer(contenu.get(), {OS::cSelecResterSurPerteFocus}, {}), 2);
        c.Verifier(g);
        EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_TRUE(d->RectAncrage().IsEmpty()) << "the anchor is consumed";
        if (bandeau) {
            EXPECT_GE(bandeau->width(), 1000);
            d.reset();
            EXPECT_EQ(bandeau->parent(), nullptr) << "a lent control goes back to its caller";
            delete bandeau;
        }
    }
}

TEST(VWSelec, EmptyListShowsThePanelCaption)
{
    TEcranHD ecran;
    auto contenu = NouveauContenu();
    contenu->Nb = 0;
    std::unique_ptr<TVWSelec> d(NouveauDialogue());
    d->PanelPrincipal->SetCaption(QStringLiteral("Aucun élément"));
    bool listeVisible = true;
    Pendant(d.get(), [&] {
        listeVisible = d->Liste()->isVisible();
        d->Fermer(2);
    });
    EXPECT_EQ(d->Executer(contenu.get(), {OS::cSelecModale}, {}), 2);
    EXPECT_FALSE(listeVisible);
}

TEST(VWSelec, ChoisirDansContenuSimpleAnswersTheLineOrTheDefault)
{
    TEcranHD ecran;
    struct Cas
    {
        const char* Nom;
        int32_t LigneInitiale;
        bool Valider;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {"cancelled", 1, false, -7},
        {"validated without a line", -1, true, -7},
        {"validated", 2, true, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto contenu = NouveauContenu<TContenuSelecSimple>();
        std::unique_ptr<TVWSelec> d(NouveauDialogue());
        d->setWindowTitle(QStringLiteral("Un titre de dialogue assez long pour sa liste"));
        int32_t largeur = 0;
        Pendant(d.get(), [&] {
            largeur = d->width();
            if (c.Valider)
                d->BoutonValider->Click();
            else
                d->BoutonFermer->Click();
        });
        EXPECT_EQ(d->ChoisirDansContenuSimple(contenu.get(), 4, c.LigneInitiale, -7, {OS::cSelecModale}, {}, 0),
                  c.Attendu);
        QFont gras = d->font();
        gras.setBold(true);
        EXPECT_GE(largeur, QFontMetrics(gras).horizontalAdvance(d->windowTitle())
                               + d->style()->pixelMetric(QStyle::PM_LargeIconSize));
    }
}

namespace {

// Tells when it is freed.
class TContenuSuivi : public TContenuEssai
{
public:
    bool* Libere = nullptr;
    ~TContenuSuivi() override
    {
        if (Libere) *Libere = true;
    }
};

}   // namespace

// A self-destroying pop-up answers 0 at once, and is freed with its content once closed.
TEST(VWSelec, SelfDestroyingPopupIsFreedWithItsContentWhenClosed)
{
    TEcranHD ecran;
    bool libere = false;
    auto* contenu = NewObject<TContenuSuivi>();
    contenu->Libere = &libere;
    QPointer<TVWSelec> d(NouveauDialogue(Bounds(100, 100, 60, 20)));
    EXPECT_EQ(d->Executer(contenu, {OS::cSelecAutodetruire, OS::cSelecDetruireContenu, OS::cSelecResterSurPerteFocus},
                          {OL::cSelecAvecCheck}),
              0);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    d->BoutonFermer->Click();
    EXPECT_EQ(d->result(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(libere);
}

// A resizeable dialog, once activated, follows the user's resizing with its columns.
TEST(VWSelec, ResizeableDialogStretchesItsColumns)
{
    TEcranHD ecran;
    auto contenu = NouveauContenu();
    std::unique_ptr<TVWSelec> d(NouveauDialogue(Bounds(100, 100, 60, 20)));
    int32_t avant = 0, apres = 0;
    bool redimensionne = false;
    Pendant(d.get(), [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        avant = d->Liste()->GetLargeurColonnes(false);
        d->resize(d->width() + 120, d->height());
        apres = d->Liste()->GetLargeurColonnes(false);
        redimensionne = d->Redimensionne();
        d->Fermer(2);
    });
    EXPECT_EQ(d->Executer(contenu.get(), {OS::cSelecResizeable, OS::cSelecResterSurPerteFocus}, {}), 2);
    EXPECT_TRUE(d->Resizeable());
    EXPECT_TRUE(redimensionne);
    EXPECT_GE(apres, avant + 100);
}

TEST(VWSelec, ChoisirDansContenuStringsAnswersTheChosenLinesOrNone)
{
    TEcranHD ecran;
    for (const bool valider : {true, false}) {
        SCOPED_TRACE(valider ? "validated" : "cancelled");
        const QStringList strings{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                  QStringLiteral("e")};
        TPropre<TContenuSelecStrings> contenu(NewObject<TContenuSelecStrings>(&strings, QString()));
        std::unique_ptr<TVWSelec> d(NouveauDialogue());
        Pendant(d.get(), [&] {
            d->Liste()->BasculerCoche(3, 0);
            (valider ? d->BoutonValider : d->BoutonFermer)->Click();
        });
        int32_t resultat = 0;
        const TypeLignesSelec lignes = d->ChoisirDansContenuStrings(contenu.get(), 5, {1}, resultat,
                                                                    {OS::cSelecModale}, {OL::cSelecAvecCheck});
        EXPECT_EQ(resultat, valider ? 1 : 2);
        const TypeLignesSelec attendues = valider ? TypeLignesSelec{1, 3} : TypeLignesSelec{};
        EXPECT_EQ(lignes, attendues);
    }
}
