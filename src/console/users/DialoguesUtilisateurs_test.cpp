// The user-base screens' small dialogs offscreen, answered as a user would: the text entry
// (cancel only when not editable, trimmed on Valider), the status choice (its first line after
// the function, its glyphs, its answers), the profile kind, and the confirmation with a check
// box (when the box's state is handed back, and the plain message without it).
#include "console/users/ChoixUtilisateur.h"
#include "console/users/ConfirmationAvecCaseACocher.h"
#include "console/users/FicheTexteSkin.h"
#include "console/users/PanelOKTMessage.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Acts on the next modal form of the class once it shows; one left open is closed after 5 s.
template <typename T>
void QuandFiche(std::function<void(T*)> AAction)
{
    // The timer belongs to the application, so it outlives this call: a test arms it first, then
    // makes the blocking modal call, whose own event loop fires the timer.
    auto* minuterie = new QTimer(qApp);
    // Shared because the lambda keeps a copy after this function has returned; a local timer
    // captured by reference would be gone at the first tick.
    auto debut = std::make_shared<QElapsedTimer>();
    debut->start();
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, debut, AAction = std::move(AAction)] {
        T* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) f = t;
        if (f) {
            // The timer stops before the action runs. An action that spins an event loop would
            // otherwise be entered again at the next tick. The deletion is deferred because this
            // lambda belongs to a connection of the timer being deleted.
            minuterie->stop();
            minuterie->deleteLater();
            AAction(f);
            return;
        }
        // Until 5 s have passed the absence of the form is normal, and the next tick looks again.
        if (debut->elapsed() < 5000) return;
        ADD_FAILURE() << "fiche attendue absente";
        // Closing whichever modal window is active lets the blocked call return, so the test goes
        // on to its checks and reports a failure instead of hanging.
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        minuterie->stop();
        minuterie->deleteLater();
    });
    minuterie->start(10);
}

struct TServiceMessages
{
    // As a member it is built before the constructor's body registers the message service and
    // destroyed after the destructor's body has removed it, so the service is registered only
    // while the environment exists.
    TEnvironnementFichesEssai Env;
    TServiceMessages() { EnregistrerGestionMessageSimpleSkin(); }
    ~TServiceMessages() { RetirerGestionMessageSimpleSkin(); }
};

// A copy into a standard vector, which the tests can compare with an expected list and which gtest
// prints element by element on a mismatch.
std::vector<int32_t> LignesVues(const TypeLignesSelec& ALignes) { return {ALignes.begin(), ALignes.end()}; }

} // namespace

// Each case is an action played inside the modal call, then a check of the answer and the text.
// The starting text has a blank at both ends, so a text left alone differs from one that was
// trimmed.
TEST(FicheTexteSkin, NotEditableOnlyCancelsAndAValidatedEntryIsTrimmed)
{
    TEnvironnementFichesEssai env;
    struct Cas
    {
        const char* Nom;
        bool Editable;
        std::function<void(TFicheTexteSkin*)> Action;
        bool Resultat;
        QString Attendu;
    };
    const Cas cas[] = {
        {"not editable: Enter does not validate", false,
         [](TFicheTexteSkin* f) {
             EXPECT_FALSE(f->EditTexte->isEnabled());
             EXPECT_FALSE(f->BtnValider->isEnabled());
             EXPECT_TRUE(f->BtnAnnule->isEnabled());
             // Enter is tried first. The click on the cancel button follows only when the form is
             // still open, as the call would otherwise not return; the expected text keeps its
             // outer blanks, since nothing was validated.
             QTest::keyClick(f, Qt::Key_Return);
             if (f->isVisible()) QTest::mouseClick(f->BtnAnnule, Qt::LeftButton);
         },
         false, QStringLiteral(" départ ")},
        {"blanks validated", true,
         [](TFicheTexteSkin* f) {
             // Four blanks are accepted and come back as an empty text with a True answer, so a
             // caller that needs a text must test for empty itself.
             f->EditTexte->setText(QStringLiteral("    "));
             QTest::mouseClick(f->BtnValider, Qt::LeftButton);
         },
         true, QString()},
        {"a text validated", true,
         [](TFicheTexteSkin* f) {
             // The entry opens with the text as given, outer blanks included, and has the focus;
             // trimming is seen only on the way out.
             EXPECT_EQ(f->EditTexte->text(), QStringLiteral(" départ "));
             EXPECT_EQ(f->focusWidget(), f->EditTexte);
             // Only the ends are trimmed: "  Groupe A1  " comes back as "Groupe A1", with its
             // inner space.
             f->EditTexte->setText(QStringLiteral("  Groupe A1  "));
             QTest::mouseClick(f->BtnValider, Qt::LeftButton);
         },
         true, QStringLiteral("Groupe A1")},
        {"cancelled", true,
         [](TFicheTexteSkin* f) {
             f->EditTexte->setText(QStringLiteral("autre"));
             QTest::mouseClick(f->BtnAnnule, Qt::LeftButton);
         },
         false, QStringLiteral(" départ ")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Read while the form is on screen and compared after the call. They start empty, so a
        // form that did not show also fails these comparisons.
        QString vuTitre, vuLibelle, vuValider, vuAnnuler;
        QuandFiche<TFicheTexteSkin>([&](TFicheTexteSkin* f) {
            vuTitre = f->windowTitle();
            vuLibelle = f->LabelAffecter->Caption();
            vuValider = f->BtnValider->Caption();
            vuAnnuler = f->BtnAnnule->Caption();
            c.Action(f);
        });
        QString texte = QStringLiteral(" départ ");
        EXPECT_EQ(SaisirTexteSkin(QStringLiteral("Apport"), 20, QStringLiteral("Apport :"), false, texte, c.Editable),
                  c.Resultat);
        EXPECT_EQ(texte, c.Attendu);
        EXPECT_EQ(vuTitre, QStringLiteral("Apport"));
        EXPECT_EQ(vuLibelle, QStringLiteral("Apport :"));
        EXPECT_EQ(vuValider, QStringLiteral("Valider"));
        EXPECT_EQ(vuAnnuler, QStringLiteral("Annuler"));
    }
}

// The same dialog opened with two limits: the form's width is recorded in each round and the two
// are compared at the end.
TEST(FicheTexteSkin, TheMaximumLengthBoundsTheEntryAndFitsTheWidth)
{
    TEnvironnementFichesEssai env;
    int32_t largeur5 = 0, largeur30 = 0;
    for (const int32_t n : {5, 30}) {
        // The limit is captured by value and the widths by reference, because the widths have to
        // survive the rounds.
        QuandFiche<TFicheTexteSkin>([&, n](TFicheTexteSkin* f) {
            EXPECT_EQ(f->EditTexte->maxLength(), n);
            (n == 5 ? largeur5 : largeur30) = f->width();
            QTest::keyClicks(f->EditTexte, QStringLiteral("ABCDEFGHIJ"));
            // Ten letters are typed: a limit of 5 keeps 5 of them, a limit of 30 keeps all 10.
            EXPECT_EQ(f->EditTexte->text().size(), std::min(n, 10));
            // the whole entry shows
            EXPECT_GE(f->EditTexte->width(), QFontMetrics(f->EditTexte->font()).horizontalAdvance(f->EditTexte->text()));
            QTest::mouseClick(f->BtnAnnule, Qt::LeftButton);
        });
        QString texte;
        SaisirTexteSkin(QStringLiteral("Code"), n, QStringLiteral("Code :"), true, texte, true);
    }
    EXPECT_GT(largeur30, largeur5);
}

// The first line follows the function; the line chosen gives the function back.
TEST(ChoixUtilisateur, TheStatusStartsOnTheUsersFunctionAndAnswersTheChosenOne)
{
    TEnvironnementFichesEssai env;
    using F = TypeFonctionUtilisateur;
    struct Cas
    {
        F Depart;
        int32_t Initiale;
    };
    const Cas cas[] = {
        {F::FU_SuperAdministrateur, 0}, {F::FU_AdminBasePotentiel, 1}, {F::FU_UtilisateurBase, 2},
        {F::FU_AdministrateurReseau, 2}, {F::FU_Enseignant, 2},        {F::FU_Directeur, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Depart));
        // The mapping is checked on its own first, so a failure here separates a wrong line number
        // from a dialog that ignores it.
        EXPECT_EQ(LigneStatutUtilisateur(c.Depart), c.Initiale);
        std::vector<int32_t> initiales;
        QString titre;
        QStringList lignes;
        QuandFiche<TVWSelec>([&](TVWSelec* d) {
            titre = d->windowTitle();
            // The lines are read before the button is clicked, while the list exists. Nothing is
            // selected by the action, so the answer comes from the initial line alone.
            initiales = LignesVues(d->Liste()->GetLignesAjoutees());
            for (int32_t i = 0; i < d->Liste()->NbLignes(); ++i)
                lignes << d->Liste()->GetContenu()->GetTexteCellule(d->Liste(), 0, i);
            d->BoutonValider->Click();
        });
        F f = c.Depart;
        EXPECT_TRUE(ChoisirStatutUtilisateur(f));
        EXPECT_EQ(titre, QStringLiteral("Statut de l'utilisateur"));
        EXPECT_EQ(initiales, std::vector<int32_t>{c.Initiale});
        EXPECT_EQ(lignes, (QStringList{QStringLiteral("Superadministrateur"), QStringLiteral("Administrateur de base"),
                                       QStringLiteral("Utilisateur")}));
        const F attendu[] = {F::FU_SuperAdministrateur, F::FU_AdminBasePotentiel, F::FU_UtilisateurBase};
        EXPECT_EQ(f, attendu[c.Initiale]);
    }

    // cancelled: False, the function as it was
    QuandFiche<TVWSelec>([](TVWSelec* d) { d->BoutonFermer->Click(); });
    // A function that validating would have turned into FU_UtilisateurBase, so finding it
    // unchanged proves that cancelling writes nothing back.
    F f = F::FU_Enseignant;
    EXPECT_FALSE(ChoisirStatutUtilisateur(f));
    EXPECT_EQ(f, F::FU_Enseignant);

    // the glyphs of the three lines, in column 0 only
    const std::unique_ptr<TContenuSelecEnumStatutUtilisateur, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecEnumStatutUtilisateur>(QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                                  QStringLiteral("c")},
                                                      QStringList{}, QList<TGraphic*>{}, QList<TypeInfoChar>{}, QString()));
    // One glyph code per line, in the order of the lines; column 1 is expected to answer code 0
    // for the same lines.
    const TypeCodeChar codes[] = {59754, 59755, 62144};
    for (int32_t l = 0; l < 3; ++l) {
        TypeOptionsAffichageImageCellule o = TypeOptionsAffichageImageCellule::Create();
        const TypeInfoChar g = contenu->GetCaractereCellule(nullptr, 0, l, o);
        EXPECT_EQ(g.FCodeChar, codes[l]) << l;
        EXPECT_EQ(g.FontColor, clNone) << l;
        EXPECT_EQ(contenu->GetCaractereCellule(nullptr, 1, l, o).FCodeChar, 0u) << l;
    }
}

// The variable enters as GA_Consult, yet a cancelled dialog leaves GA_Modif in it: the starting
// value is overwritten in both outcomes, and only the boolean tells a caller whether a choice was
// made.
TEST(ChoixUtilisateur, TheProfileKindStartsAtModificationAndStaysSoWhenCancelled)
{
    TEnvironnementFichesEssai env;
    using G = TypeGenreAutorisation;
    struct Cas
    {
        int32_t Ligne;   // -1 cancelled
        bool Resultat;
        G Attendu;
    };
    for (const Cas c : {Cas{0, true, G::GA_Admin}, Cas{1, true, G::GA_Modif}, Cas{2, true, G::GA_Consult},
                        Cas{-1, false, G::GA_Modif}}) {
        SCOPED_TRACE(c.Ligne);
        QString titre;
        QuandFiche<TVWSelec>([&](TVWSelec* d) {
            titre = d->windowTitle();
            if (c.Ligne < 0) {
                d->BoutonFermer->Click();
                return;
            }
            // The case names a line of the content, while the grid's rectangle is asked for by row
            // of the list, hence the conversion. The click then lands in the middle of the cell.
            const TRect r = d->Liste()->ListeChoix->CellRect(0, d->Liste()->LigneContenuEnLigneListe(c.Ligne));
            QTest::mouseClick(d->Liste()->ListeChoix->Liste(), Qt::LeftButton, {},
                              QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
            d->BoutonValider->Click();
        });
        G g = G::GA_Consult;
        EXPECT_EQ(ChoisirGenreAutorisation(g), c.Resultat);
        EXPECT_EQ(g, c.Attendu);
        EXPECT_EQ(titre, QStringLiteral("Transformer en ..."));
    }
}

// The check box's state goes back on Yes (or an information's close) with AAvecEtat, on any
// answer with ATransmettreToujours, never otherwise.
TEST(ConfirmationAvecCaseACocher, TheStateGoesBackOnlyWhenAskedFor)
{
    TServiceMessages service;
    using D = TVWBDBouton;
    struct Cas
    {
        const char* Nom;
        bool AvecEtat;
        bool Transmettre;
        bool Information;
        bool Cocher;   // click the box
        D Reponse;
        bool Depart;
        bool CaseAuDepart;
        int32_t Resultat;
        bool Attendu;
    };
    // The click inverts the box. With a True state and a Yes, the box starts checked, is unticked
    // and False comes back; with a No the same click is dropped and the state stays True. In the
    // last case the box ignores the True state, starts unchecked, and the state is still True
    // afterwards.
    const Cas cas[] = {
        {"No, with state", true, false, false, true, D::VWBNo, false, false, mrNo, false},
        {"No, with state, box checked from the state", true, false, false, true, D::VWBNo, true, true, mrNo, true},
        {"Yes, with state", true, false, false, true, D::VWBYes, false, false, mrYes, true},
        {"Yes, with state, unticked", true, false, false, true, D::VWBYes, true, true, mrYes, false},
        {"Yes, without state", false, false, false, true, D::VWBYes, false, false, mrYes, false},
        {"No, always transmitted", false, true, false, true, D::VWBNo, false, false, mrNo, true},
        {"information closed, with state", true, false, true, true, D::VWBFermer, false, false, mrOk, true},
        {"state not asked: the box starts unchecked", false, false, false, false, D::VWBYes, true, false, mrYes, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Set to the opposite of the expected value, so the check fails if the dialog's action
        // never read the box.
        bool caseAuDepart = !c.CaseAuDepart;
        QString libelle;
        bool controleAttendu = false;
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            // The cast tells whether the message carries the confirmation panel; the answer is
            // clicked even without it, so that the modal call ends and the failure is reported
            // below.
            auto* panneau = dynamic_cast<TConfirmation*>(d->Controle());
            controleAttendu = panneau != nullptr;
            if (panneau && panneau->CheckBox(1)) {
                caseAuDepart = panneau->CheckBox(1)->Checked();
                libelle = panneau->CheckBox(1)->Caption();
                // The click is aimed near the left edge of the control instead of its centre.
                if (c.Cocher) QTest::mouseClick(panneau->CheckBox(1), Qt::LeftButton, {}, QPoint(5, 8));
            }
            QTest::mouseClick(d->Bouton(c.Reponse), Qt::LeftButton);
        });
        bool etat = c.Depart;
        EXPECT_EQ(ConfirmationAvecCaseACocher(false, QStringLiteral("Confirmez-vous la duplication ?"),
                                              QStringLiteral("Récupérer aussi tous les utilisateurs associés au planning"),
                                              true, c.AvecEtat, etat, QStringLiteral("Duplication"), c.Information,
                                              c.Transmettre),
                  c.Resultat);
        EXPECT_TRUE(controleAttendu);
        EXPECT_EQ(caseAuDepart, c.CaseAuDepart);
        EXPECT_EQ(libelle, QStringLiteral("Récupérer aussi tous les utilisateurs associés au planning"));
        EXPECT_EQ(etat, c.Attendu);
    }
}

// Both options that hand the state back are on here, so the absence of the box alone must be what
// keeps the state untouched.
TEST(ConfirmationAvecCaseACocher, WithoutTheBoxAPlainMessageThatNeverTouchesTheState)
{
    TServiceMessages service;
    // Both starting values are tried, since a function that wrote a constant would pass with one
    // of them.
    for (const bool etatDepart : {false, true}) {
        bool sansControle = false;
        QString texte;
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            // Starts False and is set only inside the dialog, so it also proves that the plain
            // message was really shown.
            sansControle = dynamic_cast<TFichePanelOKTMessage*>(d->Controle()) == nullptr;
            QTest::mouseClick(d->Bouton(TVWBDBouton::VWBYes), Qt::LeftButton);
        });
        bool etat = etatDepart;
        EXPECT_EQ(ConfirmationAvecCaseACocher(false, QStringLiteral("Supprimer ?"), QStringLiteral("Case"), false, true,
                                              etat, QStringLiteral("Suppression"), false, true),
                  mrYes);
        EXPECT_TRUE(sansControle);
        EXPECT_EQ(etat, etatDepart);
    }
}
