// Typing passwords under the user base's rules, offscreen: the rule lines and their marks, the
// entry dialog for a selection, the operator's own password change (its states, its three tries,
// the trimming, his name and login refused, a refusal by the server keeping the screen), the
// first super-administrator's dialog, and the start-up registrations of these screens.
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/ServicesUtilisateursEssai_testsupport.h"
#include "console/users/EcranMotDePasse.h"
#include "console/users/FamillesBUEssai_test.h"
#include "console/users/FicheCreationNouvelUtilisateur.h"
#include "console/users/FicheSaisirMotDePasse.h"
#include "console/users/UtilitaireMotDePasseFrame.h"
#include "core/DictionnaireExtensions.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ParametresSaisieMotsDePasse.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace EssaiEcransMotDePasse {

using OMdp = TypeOptionGenerationMotDePasse;
using LMdp = TLigneAAfficher;

// Acts on the next visible top-level form of the class; one left open is closed after 5 s.
template <typename T>
void QuandFenetre(std::function<void(T*)> AAction)
{
    // exec() blocks its caller, so the action has to be armed beforehand and run from inside the
    // dialog's own event loop. The timer polls for that moment.
    auto* minuterie = new QTimer(qApp);
    // Shared because the function returns long before the first tick; the lambda keeps the clock
    // alive as long as the timer.
    auto debut = std::make_shared<QElapsedTimer>();
    debut->start();
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, debut, AAction = std::move(AAction)] {
        // When several forms of the class are visible, the last one found is the one acted on.
        T* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) f = t;
        if (f) {
            // Stopped before the action, which may itself run an event loop: the timer would fire
            // again there and repeat the action. deleteLater is used because this code runs inside
            // the timer's own signal.
            minuterie->stop();
            minuterie->deleteLater();
            AAction(f);
            return;
        }
        if (debut->elapsed() < 5000) return;
        ADD_FAILURE() << "fenêtre attendue absente";
        // Without this the exec() of an unexpected dialog would not return and the test would hang
        // instead of failing.
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        minuterie->stop();
        minuterie->deleteLater();
    });
    minuterie->start(10);
}

// Gives the dialogs an application information, with which they create the policy link that the
// tests then ask for through LabelLien().
RefPtr<IInformationApplication> Information()
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypePaysDistribution::FRANCE, uint8_t(0)));
}

TypeLignesContraintesMDP Lignes(std::initializer_list<std::pair<const LMdp, bool>> ALignes) { return ALignes; }

// Turns the lines into text so that a failed comparison prints something readable: ordinal 0 met
// and ordinal 1 broken give "0+ 1- ".
std::string Decrire(const TypeLignesContraintesMDP& ALignes)
{
    std::string r;
    for (const auto& [l, ok] : ALignes) r += std::to_string(Ordinal(l)) + (ok ? "+ " : "- ");
    return r;
}

constexpr char16_t AncienMDP[] = u"Ancien2026";

// The operator "martin" (name "Durand") of a base whose rules ask 8 characters, a digit and a
// letter; his password is personal.
struct TBancMotDePasse
{
    // Declared first because the services and the management object are built from it; members are
    // built in declaration order and destroyed in reverse.
    TBaseUTIAvecFamillesGeographie B;
    TServicesUtilisateursEssai Services{B.Interlocuteur->GetListeProxies(), &B.Journal, B.Base.get()};
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    // Message boxes are noted as text in Boites->Boites and answered with mrOk, so none of them
    // waits for a user. The pile wraps this recorder, and the extension puts the pile in place for
    // the life of the bench.
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrOk)};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IPileGestionMessageSimple> ExtensionBoites{Pile.Get()};
    TEnvironnementFichesEssai Env;
    // Made at the end of the constructor, once the user exists, and freed before the management
    // object it was built on.
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> Qui;
    uint32_t Operateur = 0;

    TBancMotDePasse()
    {
        B->ParametresSaisieMotsDePasse()->SetTailleMinMotDePasse(8);
        B->ParametresSaisieMotsDePasse()->SetOptionsGenerationMotDePasse({OMdp::OGMDP_AvecAuMoinsUnChiffre, OMdp::OGMDP_AvecAuMoinsUneLettre});
        Operateur = B.Utilisateur(QStringLiteral("martin2026"));
        // Works on a copy: the name and the password reach the table only through
        // ModifierAvecControle below.
        TypeUtilisateur u = B->XiUtilisateur()->GetArticle(Operateur);
        u.Nom = QStringLiteral("Durand");
        u.SecretAuthentification.AffecterMotDePassePersonnalise(TypeMotDePasseChiffre::Create(QString::fromUtf16(AncienMDP)));
        B->XiUtilisateur()->ModifierAvecControle(Operateur, u);
        // Two numberings meet here: Operateur is the number in the table, while TQuiUTI is built
        // from the matching ident.
        Qui.reset(NewObject<TQuiUTI>(Gestion.Get(), int32_t(B->XiUtilisateur()->IdentDeNumero(Operateur))));
    }
    std::unique_ptr<TEcranMotDePasse> Ecran()
    {
        std::unique_ptr<TEcranMotDePasse> e(CreerFiche<TEcranMotDePasse>(nullptr));
        e->SetGestionBase(Gestion.Get());
        // Captures the bench itself, so the bench must outlive the screen. The tests ensure this
        // by declaring the bench first.
        e->FournisseurOperateur = [this] { return Qui.get(); };
        return e;
    }
    // EditerMotDePasse with the bench's operator.
    bool Editer()
    {
        // The free function leaves no moment to name the operator between creation and exec(), so
        // its few lines are repeated here.
        auto e = Ecran();
        return e->exec() == mrOk;
    }
    bool Verifie(const QString& AMotDePasse)
    {
        // Reads the record again at each call, and so judges what is stored rather than what the
        // screen holds.
        return B->XiUtilisateur()->GetArticle(Operateur).SecretAuthentification.VerifierMotDePasse(
            TypeMotDePasseChiffre::Create(AMotDePasse));
    }
};

// Checks the rules without any form, each case going through Verifier and then LignesMarquees, as
// the screens do for their marks.
TEST(UtilitaireMotDePasseFrame, LinesListedAndMarked)
{
    const TypeOptionsGenerationMotDePasse tout{OMdp::OGMDP_AvecAuMoinsUnChiffre, OMdp::OGMDP_AvecAuMoinsUneLettre,
                                               OMdp::OGMDP_AvecAuMoinsUnCaractereSpecial, OMdp::OGMDP_AvecMelangeMinusculeMajuscule};
    struct Cas
    {
        const char* Nom;
        int32_t TailleMin;
        TypeOptionsGenerationMotDePasse Options;
        QStringList Interdites;
        bool InterdireIdentique;
        bool Identique;
        QString MotDePasse;
        bool Accepte;
        TypeLignesContraintesMDP Attendu;
    };
    // "durand" has 6 characters out of 8, no digit, no special character and no capital, and
    // equals the forbidden name; only the letter rule holds. "Durand#2026" meets them all with 11
    // characters: a forbidden name refuses only a text equal to it, not one that contains it.
    const Cas cas[] = {
        {"no rule at all", 0, {}, {}, false, false, QStringLiteral("x"), true, {}},
        {"every rule broken", 8, tout, {QStringLiteral("durand")}, true, true, QStringLiteral("durand"), false,
         Lignes({{LMdp::Taille, false}, {LMdp::Chiffre, false}, {LMdp::Lettre, true}, {LMdp::Special, false}, {LMdp::MajMin, false},
                 {LMdp::Login, false}, {LMdp::NouveauMDP, false}})},
        {"every rule met", 8, tout, {QStringLiteral("durand")}, true, false, QStringLiteral("Durand#2026"), true,
         Lignes({{LMdp::Taille, true}, {LMdp::Chiffre, true}, {LMdp::Lettre, true}, {LMdp::Special, true}, {LMdp::MajMin, true},
                 {LMdp::Login, true}, {LMdp::NouveauMDP, true}})},
        {"upper case only: the mix is missing", 0, {OMdp::OGMDP_AvecMelangeMinusculeMajuscule}, {}, false, false,
         QStringLiteral("ABCDEF"), false, Lignes({{LMdp::MajMin, false}})},
        {"the identifier option alone lists no line", 0, {OMdp::OGMDP_AvecControleIdentifiantDifferent}, {}, false, false,
         QStringLiteral("abc"), true, {}},
        {"the login in another case", 4, {}, {QStringLiteral("Martin")}, false, false, QStringLiteral("MARTIN"), false,
         Lignes({{LMdp::Taille, true}, {LMdp::Login, false}})},
    };
    for (const Cas& c : cas) {
        // Filled by Verifier and read by LignesMarquees just after, so the marks come from the
        // same check as the verdict.
        TypeErreursMotDePasse erreurs;
        EXPECT_EQ(TUtilitaireMotDePasseFrame::Verifier(c.TailleMin, c.Options, c.MotDePasse, c.Interdites, c.InterdireIdentique,
                                                       c.Identique, erreurs),
                  c.Accepte)
            << c.Nom;
        // The name-and-login line is asked for only when there is something forbidden to compare
        // with.
        const TypeLignesContraintesMDP vues = TUtilitaireMotDePasseFrame::LignesMarquees(
            c.TailleMin, c.Options, !c.Interdites.isEmpty(), c.InterdireIdentique, &erreurs);
        EXPECT_EQ(Decrire(vues), Decrire(c.Attendu)) << c.Nom;
        // before any check the same lines, none satisfied
        for (const auto& [l, ok] : TUtilitaireMotDePasseFrame::LignesMarquees(c.TailleMin, c.Options, !c.Interdites.isEmpty(),
                                                                              c.InterdireIdentique, nullptr))
            EXPECT_FALSE(ok) << c.Nom;
    }
    // the broken rules as the users list reports them
    EXPECT_EQ(TUtilitaireMotDePasseFrame::ReglesNonRespectees(8, tout, QStringLiteral("durand"), {QStringLiteral("durand")}, true, true),
              QStringList({QStringLiteral("contenir au moins 8 caractères"), QStringLiteral("contenir au moins un caractère numérique"),
                           QStringLiteral("contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)"),
                           QStringLiteral("mélanger des minuscules et des majuscules"),
                           QStringLiteral("être différent du nom et de l'identifiant"),
                           QStringLiteral("être différent du mot de passe actuel")}));
}

// Separates the two ways of getting false: an unchanged password, which is silent, and a broken
// rule, which opens a box.
TEST(UtilitaireMotDePasseFrame, MessageBoxOnlyForARealRefusal)
{
    TEnvironnementFichesEssai env;
    // the placeholder of an unchanged password: no box at all (one would be closed and noted)
    {
        bool vue = false;
        // Context object of the timer below: destroyed with the block, it cancels a shot still
        // pending, which would otherwise write into a vue that no longer exists.
        QObject garde;
        QTimer::singleShot(1000, &garde, [&vue] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                vue = true;
                w->close();
            }
        });
        EXPECT_FALSE(
            TUtilitaireMotDePasseFrame::VerifContraintesMessageVW(8, {}, QString::fromUtf16(MotDePasseMasque), {}, false, false));
        EXPECT_FALSE(vue);
    }
    EXPECT_TRUE(TUtilitaireMotDePasseFrame::VerifContraintesMessageVW(4, {}, QStringLiteral("abcd"), {}, false, false));
    // a refusal: the rules viewer in a box captioned "Modification impossible", closed by "Fermer"
    QString titre;
    bool avecViewer = false;
    // Armed before the refusing call further down, which does not return until its box is closed.
    // The locals captured by reference are still alive then.
    QuandFenetre<TVWBoiteDeDialogueGenerale>([&](TVWBoiteDeDialogueGenerale* d) {
        titre = d->windowTitle();
        avecViewer = dynamic_cast<TViewerContraintesMDP*>(d->Controle()) != nullptr;
        ASSERT_TRUE(d->Bouton(TVWBDBouton::VWBFermer));
        d->Bouton(TVWBDBouton::VWBFermer)->Click();
    });
    // "abc" breaks both rules, with 3 characters out of 8 and no digit.
    EXPECT_FALSE(TUtilitaireMotDePasseFrame::VerifContraintesMessageVW(8, {OMdp::OGMDP_AvecAuMoinsUnChiffre}, QStringLiteral("abc"), {},
                                                                       false, false));
    EXPECT_EQ(titre, QStringLiteral("Modification impossible"));
    EXPECT_TRUE(avecViewer);
}

// Two dialogs: one without any rule, where a single character is enough, and one with rules
// checked at each keystroke and once more, trimmed, at the click.
TEST(FicheSaisirMotDePasse, ValiderFollowsTheCheckAndTrims)
{
    TEnvironnementFichesEssai env;
    {
        // no rule: nothing listed, Valider follows the entry
        std::unique_ptr<TFicheSaisirMotDePasse> f(CreerFiche<TFicheSaisirMotDePasse>(nullptr));
        f->Initialiser({}, 0, 32, {}, Information().Get());
        f->show();
        // isVisibleTo tells whether the viewer would show with its form, whatever the state of the
        // form itself; the second dialog below is examined before it has been shown.
        EXPECT_FALSE(f->Viewer()->isVisibleTo(f.get()));
        EXPECT_FALSE(f->BtnValider->isEnabled());
        f->EditTexte->setText(QStringLiteral("a"));
        EXPECT_TRUE(f->BtnValider->isEnabled());
        EXPECT_FALSE(f->Viewer()->isVisibleTo(f.get()));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Mot de passe"));
        EXPECT_EQ(f->LabelAffecter->Caption(), QStringLiteral("Saisissez le mot de passe"));
    }
    std::unique_ptr<TFicheSaisirMotDePasse> f(CreerFiche<TFicheSaisirMotDePasse>(nullptr));
    f->Initialiser({OMdp::OGMDP_AvecAuMoinsUnChiffre}, 9, 32, {QStringLiteral("martin")}, Information().Get());
    EXPECT_EQ(f->EditTexte->maxLength(), 32);
    ASSERT_NE(f->LabelLien(), nullptr);
    EXPECT_TRUE(f->Viewer()->isVisibleTo(f.get()));
    // Before any typing no line is met, not even the login's, although an empty text differs from
    // "martin".
    EXPECT_EQ(Decrire(f->LignesAffichees()), Decrire(Lignes({{LMdp::Taille, false}, {LMdp::Chiffre, false}, {LMdp::Login, false}})));
    struct Frappe
    {
        const char* Texte;
        bool Actif;
        TypeLignesContraintesMDP Marques;
    };
    // Each text is judged afresh, so marks come and go. "abc" already differs from the login but
    // is too short; "abcdefghi" has its 9 characters and no digit; "MARTIN" is refused because
    // case is ignored in that comparison.
    const Frappe frappes[] = {
        {"abc", false, Lignes({{LMdp::Taille, false}, {LMdp::Chiffre, false}, {LMdp::Login, true}})},
        {"abcdefgh1", true, Lignes({{LMdp::Taille, true}, {LMdp::Chiffre, true}, {LMdp::Login, true}})},
        {"MARTIN", false, Lignes({{LMdp::Taille, false}, {LMdp::Chiffre, false}, {LMdp::Login, false}})},
        {"abcdefghi", false, Lignes({{LMdp::Taille, true}, {LMdp::Chiffre, false}, {LMdp::Login, true}})},
        {"abcdefg1 ", true, Lignes({{LMdp::Taille, true}, {LMdp::Chiffre, true}, {LMdp::Login, true}})},
    };
    for (const Frappe& c : frappes) {
        f->EditTexte->setText(QString::fromUtf8(c.Texte));
        EXPECT_EQ(f->BtnValider->isEnabled(), c.Actif) << c.Texte;
        EXPECT_EQ(Decrire(f->LignesAffichees()), Decrire(c.Marques)) << c.Texte;
    }
    // typed, "abcdefg1 " passes; trimmed it is one short: the dialog stays with the trimmed text
    QuandFenetre<TFicheSaisirMotDePasse>([](TFicheSaisirMotDePasse* d) {
        d->BtnValider->Click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->EditTexte->text(), QStringLiteral("abcdefg1"));
        // Trimmed, this gives the 9 characters "abcdefgh1", just the minimum, so the second click
        // closes the dialog.
        d->EditTexte->setText(QStringLiteral("  abcdefgh1 "));
        d->BtnValider->Click();
    });
    f->EditTexte->setText(QStringLiteral("abcdefg1 "));
    EXPECT_EQ(f->exec(), mrOk);
    EXPECT_EQ(f->GetMotDePasse(), QStringLiteral("abcdefgh1"));
}

// Follows EtatEdition through typing alone: the form is shown, not executed, and each setText
// updates the state before it returns.
TEST(EcranMotDePasse, CurrentPasswordOpensTheNewFields)
{
    TBancMotDePasse b;
    auto e = b.Ecran();
    e->show();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Édition du mot de passe"));
    {
        // sized to its content: the edits and the rules end just above the buttons
        QCoreApplication::processEvents();
        // Heights are brought into the form's coordinates with mapTo, since the viewer and the
        // buttons sit in different panels.
        const int32_t basRegles = e->Viewer()->mapTo(e.get(), QPoint(0, e->Viewer()->height())).y();
        const int32_t hautBoutons = e->Panel4->mapTo(e.get(), QPoint(0, 0)).y();
        EXPECT_GE(hautBoutons, e->PConfirmation->mapTo(e.get(), QPoint(0, e->PConfirmation->height())).y());
        EXPECT_GE(hautBoutons, basRegles);
        // The taller of the two columns must end within 30 pixels of the buttons. A height
        // computed without one of its terms would cut the content or leave a gap.
        EXPECT_LT(hautBoutons - std::max(basRegles, e->PConfirmation->mapTo(e.get(), QPoint(0, e->PConfirmation->height())).y()), 30)
            << "empty space above the buttons";
    }
    EXPECT_EQ(e->PUserName->text(), QStringLiteral("martin2026"));
    EXPECT_FALSE(e->PUserName->isEnabled());
    EXPECT_EQ(e->EtatEdition(), 1);
    // the base's rules with the name-and-login one, never the current password's, not marked yet
    EXPECT_EQ(Decrire(e->LignesAffichees()),
              Decrire(Lignes({{LMdp::Taille, false}, {LMdp::Chiffre, false}, {LMdp::Lettre, false}, {LMdp::Login, false}})));
    EXPECT_FALSE(e->Coche());
    // The closed state in one expression: both new edits disabled and empty, and Valider disabled.
    // It is used again after the way back to a wrong password.
    const auto nouveauxVides = [&] {
        return !e->PNewPassword->isEnabled() && !e->PConfirmation->isEnabled() && e->PNewPassword->text().isEmpty() &&
               e->PConfirmation->text().isEmpty() && !e->BValider->isEnabled();
    };
    e->POldPassword->setText(QStringLiteral("Faux2026"));
    EXPECT_TRUE(nouveauxVides());
    e->POldPassword->setText(QString::fromUtf16(AncienMDP));
    // The new edits open as soon as the current password is right, without Enter or a loss of
    // focus.
    EXPECT_TRUE(e->PNewPassword->isEnabled());
    EXPECT_TRUE(e->PConfirmation->isEnabled());
    e->PNewPassword->setText(QStringLiteral("Nouveau2027"));
    // One edit filled and the other empty differ, hence 2; the same text in the confirmation then
    // gives 3.
    EXPECT_EQ(e->EtatEdition(), 2);
    EXPECT_FALSE(e->BValider->isEnabled());
    e->PConfirmation->setText(QStringLiteral("Nouveau2027"));
    EXPECT_EQ(e->EtatEdition(), 3);
    EXPECT_TRUE(e->BValider->isEnabled());
    // back to a wrong current password: the new ones are emptied
    e->POldPassword->setText(QStringLiteral("Ancien202"));
    // One missing character in the current password is enough to fall from 3 to 1 without passing
    // through 2.
    EXPECT_EQ(e->EtatEdition(), 1);
    EXPECT_TRUE(nouveauxVides());
}

// Covers the Enter key: the count of tries, its return at the next showing, and the message for a
// confirmation that differs.
TEST(EcranMotDePasse, EnterOnAWrongPasswordThreeTimesCancels)
{
    TBancMotDePasse b;
    auto e = b.Ecran();
    QuandFenetre<TEcranMotDePasse>([](TEcranMotDePasse* f) {
        f->POldPassword->setText(QStringLiteral("Faux2026"));
        // The visibility test stops the loop if the form closes early. The number of recorded
        // messages then shows how many tries were really taken.
        for (int i = 0; i < 3 && f->isVisible(); ++i) QTest::keyClick(f->POldPassword, Qt::Key_Return);
    });
    EXPECT_EQ(e->exec(), mrCancel);
    EXPECT_EQ(b.Boites->Boites, QStringList(3, QStringLiteral("Mot de passe actuel incorrect !")));
    // the tries come back with the next showing
    e->show();
    // Same screen object as before: the count had reached 0, and FormShow brings it back to 3.
    EXPECT_EQ(e->EssaisRestants(), TEcranMotDePasse::NombreEssais);
    // Enter on a confirmation that differs
    b.Boites->Boites.clear();
    e->POldPassword->setText(QString::fromUtf16(AncienMDP));
    QTest::keyClick(e->POldPassword, Qt::Key_Return);
    // Offscreen there may be no active window and therefore no focus widget; the test accepts that
    // case and still refuses a focus gone elsewhere.
    EXPECT_TRUE(e->PNewPassword->hasFocus() || QApplication::focusWidget() == nullptr);
    e->PNewPassword->setText(QStringLiteral("Nouveau2027"));
    e->PConfirmation->setText(QStringLiteral("Nouveau2028"));
    QTest::keyClick(e->PConfirmation, Qt::Key_Return);
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("La confirmation ne correspond pas au nouveau mot de passe !")});
    // An empty journal proves that neither the wrong passwords nor the differing confirmation
    // reached the service.
    EXPECT_TRUE(b.B.Journal.Appels.isEmpty());
}

// Takes the change through its three outcomes in turn: refused by the rules, refused by the
// server, accepted.
TEST(EcranMotDePasse, TheChangeTrimsRefusesHisNameAndKeepsTheScreenOnARefusal)
{
    TBancMotDePasse b;
    {
        // compared untrimmed: a trailing blank on one side only is no confirmation
        auto e = b.Ecran();
        e->show();
        e->POldPassword->setText(QString::fromUtf16(AncienMDP));
        e->PNewPassword->setText(QStringLiteral(" Nouveau2027"));
        e->PConfirmation->setText(QStringLiteral("Nouveau2027"));
        EXPECT_EQ(e->EtatEdition(), 2);
        // his login in another case is refused by the rules: crosses, no call, still open
        e->PNewPassword->setText(QStringLiteral("MARTIN2026"));
        // Each setText is checked at once: the state passes through 2 while the edits differ and
        // is 3 only after this one.
        e->PConfirmation->setText(QStringLiteral("MARTIN2026"));
        ASSERT_EQ(e->EtatEdition(), 3);
        e->BValiderClick(e->BValider);
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(b.B.Journal.Appels.isEmpty());
        EXPECT_TRUE(e->Coche());
        // "MARTIN2026" has its 10 characters, digits and letters, so the only cross left is the
        // one for the login.
        EXPECT_EQ(Decrire(e->LignesAffichees()),
                  Decrire(Lignes({{LMdp::Taille, true}, {LMdp::Chiffre, true}, {LMdp::Lettre, true}, {LMdp::Login, false}})));
    }
    // a refusal by the server: its message, the screen stays, and a cancel then reports no change
    b.Services.Refus.MethodeEnEchec = QStringLiteral("AffecterMotDePassePersonnalise");
    bool resteOuvert = false;
    QuandFenetre<TEcranMotDePasse>([&](TEcranMotDePasse* f) {
        f->POldPassword->setText(QString::fromUtf16(AncienMDP));
        f->PNewPassword->setText(QStringLiteral(" Nouveau2027 "));
        f->PConfirmation->setText(QStringLiteral(" Nouveau2027 "));
        f->BValider->Click();
        // Noted before the cancel: once the form has closed, nothing would tell whether the
        // refusal had kept it open.
        resteOuvert = f->isVisible();
        f->BAnnuler->Click();
    });
    EXPECT_FALSE(b.Editer());
    EXPECT_TRUE(resteOuvert);
    // A box is recorded as its title, a bar and its message, which checks the caption and the
    // server's text together.
    EXPECT_EQ(b.Boites->Boites,
              QStringList{QStringLiteral("Modification impossible ! | AffecterMotDePassePersonnalise refusé par le serveur")});
    // The refused change left the stored password as it was, so the next attempt can start from
    // the same one.
    EXPECT_TRUE(b.Verifie(QString::fromUtf16(AncienMDP)));
    // accepted: stored trimmed, the screen closes with success
    QuandFenetre<TEcranMotDePasse>([&](TEcranMotDePasse* f) {
        f->POldPassword->setText(QString::fromUtf16(AncienMDP));
        f->PNewPassword->setText(QStringLiteral(" Nouveau2027 "));
        f->PConfirmation->setText(QStringLiteral(" Nouveau2027 "));
        f->BValider->Click();
    });
    // Nothing has cleared the failure asked for above: it struck the first call only, and this
    // second one goes through.
    EXPECT_TRUE(b.Editer());
    // Two, because the refused call is in the journal as well as the accepted one.
    EXPECT_EQ(b.B.Journal.Appels.count(QStringLiteral("Utilisateur.AffecterMotDePassePersonnalise")), 2);
    // Typed with a blank at each end, the password is verified without them.
    EXPECT_TRUE(b.Verifie(QStringLiteral("Nouveau2027")));
}

// Valider depends on trimmed texts while the click compares the raw ones; the steps below show the
// difference.
TEST(FicheCreationNouvelUtilisateur, ValiderNeedsEveryFieldAndTheSamePassword)
{
    TEnvironnementFichesEssai env;
    std::unique_ptr<TFicheCreationNouvelUtilisateur> f(CreerFiche<TFicheCreationNouvelUtilisateur>(nullptr));
    f->SetRegles(8, {OMdp::OGMDP_AvecAuMoinsUnChiffre});
    f->Initialiser(QStringLiteral("Merci de renseigner tous les champs."), Information().Get());
    f->show();
    // The minimum given to SetRegles appears in the caption, so a change of rule has to show here
    // too.
    EXPECT_EQ(f->LblMotDePasse->Caption(), QStringLiteral("Saisie du mot de passe (au moins 8 caractères ) :"));
    EXPECT_EQ(f->LabelLogin->Caption(), QStringLiteral("Identifiant de connexion"));
    EXPECT_EQ(f->BtnOK->Caption(), QStringLiteral("Valider"));
    EXPECT_TRUE(f->LabelExplication->isVisibleTo(f.get()));
    ASSERT_NE(f->LabelLien(), nullptr);
    {
        // sized to its content: the link (last under the edits) just above the buttons, nothing cut
        QCoreApplication::processEvents();
        const int32_t basLien = f->LabelLien()->mapTo(f.get(), QPoint(0, f->LabelLien()->height())).y();
        const int32_t hautBoutons = f->PanelBouton->mapTo(f.get(), QPoint(0, 0)).y();
        EXPECT_GE(hautBoutons, basLien);
        // Same tolerance as for the operator's screen, measured here from the policy link, which
        // is the lowest element above the buttons.
        EXPECT_LT(hautBoutons - basLien, 30) << "empty space above the buttons";
        EXPECT_LE(f->PanelBouton->mapTo(f.get(), QPoint(0, f->PanelBouton->height())).y(), f->height());
    }
    // neither the name-and-login rule nor the current password's before a check
    EXPECT_EQ(Decrire(f->LignesAffichees()), Decrire(Lignes({{LMdp::Taille, false}, {LMdp::Chiffre, false}})));
    EXPECT_FALSE(f->BtnOK->isEnabled());
    f->EditNom->setText(QStringLiteral("Durand"));
    f->EditPrenom->setText(QStringLiteral("Anne"));
    f->EditMotDePasse->setText(QStringLiteral("Rentree2027"));
    f->EditMotDePasseConf->setText(QStringLiteral("Rentree2027"));
    // Three characters typed, one once trimmed. With "ad" the button opens, so two characters are
    // enough.
    f->EditLogin->setText(QStringLiteral(" a "));
    EXPECT_FALSE(f->BtnOK->isEnabled()) << "a one-character login";
    f->EditLogin->setText(QStringLiteral("ad"));
    EXPECT_TRUE(f->BtnOK->isEnabled());
    f->EditPrenom->setText(QStringLiteral("  "));
    // Blanks alone count as an empty first name, so the button closes again although the edit
    // holds text.
    EXPECT_FALSE(f->BtnOK->isEnabled());
    f->EditPrenom->setText(QStringLiteral("Anne"));
    // a leading blank on one side: equal once trimmed, so enabled, but the click keeps the dialog
    f->EditMotDePasse->setText(QStringLiteral(" Rentree2027"));
    EXPECT_TRUE(f->BtnOK->isEnabled());
    // The form is already visible, but the timer fires only inside an event loop, which the exec()
    // below starts. All the steps therefore happen within that one call.
    QuandFenetre<TFicheCreationNouvelUtilisateur>([](TFicheCreationNouvelUtilisateur* d) {
        d->BtnOK->Click();
        EXPECT_TRUE(d->isVisible()) << "untrimmed texts differ";
        // the rules refuse: marked, the current password's rule listed as met, still open
        d->EditMotDePasse->setText(QStringLiteral("Rentree"));
        d->EditMotDePasseConf->setText(QStringLiteral("Rentree"));
        // "Rentree" has 7 characters out of 8 and no digit, so both listed rules are broken; the
        // two texts agree, so this time it is the rules that keep the dialog open.
        d->BtnOK->Click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Decrire(d->LignesAffichees()),
                  Decrire(Lignes({{LMdp::Taille, false}, {LMdp::Chiffre, false}, {LMdp::NouveauMDP, true}})));
        d->EditMotDePasse->setText(QStringLiteral("Rentree2027"));
        d->EditMotDePasseConf->setText(QStringLiteral("Rentree2027"));
        d->BtnOK->Click();
    });
    // Reached only through the last click: the two earlier ones had to leave the dialog running.
    EXPECT_EQ(f->exec(), mrOk);
}

TEST(FicheCreationNouvelUtilisateur, RefusedValuesComeBackFilled)
{
    TEnvironnementFichesEssai env;
    const RefPtr<TDialoguesLoginConsole> dialogues(NewObject<TDialoguesLoginConsole>());
    // These four serve both turns: the first call fills them, the second shows them again as
    // starting values.
    QString nom, prenom, login, motDePasse;
    QString titre;
    // first turn: typed with blanks, handed back trimmed
    QuandFenetre<TFicheCreationNouvelUtilisateur>([&](TFicheCreationNouvelUtilisateur* d) {
        titre = d->windowTitle();
        // The edits were empty, so the focus is expected on the first one; no focus at all is
        // accepted offscreen.
        EXPECT_TRUE(d->EditNom->hasFocus() || QApplication::focusWidget() == nullptr);
        d->EditNom->setText(QStringLiteral(" Durand "));
        d->EditPrenom->setText(QStringLiteral("Anne "));
        d->EditLogin->setText(QStringLiteral(" adurand"));
        d->EditMotDePasse->setText(QStringLiteral("Rentree2027"));
        d->EditMotDePasseConf->setText(QStringLiteral("Rentree2027"));
        d->BtnOK->Click();
    });
    // An empty title makes the dialog use its own, which is checked just below; the second turn
    // passes one explicitly.
    ASSERT_TRUE(dialogues->SaisirNouvelUtilisateur(QString(), QString(), 8, {}, nom, prenom, login, motDePasse));
    EXPECT_EQ(titre, QStringLiteral("Création du premier superadministrateur"));
    EXPECT_EQ(QStringList({nom, prenom, login, motDePasse}),
              QStringList({QStringLiteral("Durand"), QStringLiteral("Anne"), QStringLiteral("adurand"), QStringLiteral("Rentree2027")}));
    // the server refused: the next turn shows them again, the confirmation filled; a cancel keeps them
    QStringList vus;
    QuandFenetre<TFicheCreationNouvelUtilisateur>([&](TFicheCreationNouvelUtilisateur* d) {
        titre = d->windowTitle();
        vus = {d->EditNom->text(), d->EditPrenom->text(), d->EditLogin->text(), d->EditMotDePasse->text(),
               d->EditMotDePasseConf->text()};
        // The refilled confirmation matters here: without it the user would have to type the
        // password again before Valider opened.
        EXPECT_TRUE(d->BtnOK->isEnabled());
        // Changed just before the cancel, to prove that the edits are copied back only on Valider:
        // nom must still be "Durand" at the end.
        d->EditNom->setText(QStringLiteral("Autre"));
        d->BtnCancel->Click();
    });
    EXPECT_FALSE(dialogues->SaisirNouvelUtilisateur(QStringLiteral("Création d'un superadministrateur"), QString(), 8, {}, nom, prenom,
                                                    login, motDePasse));
    EXPECT_EQ(titre, QStringLiteral("Création d'un superadministrateur"));
    EXPECT_EQ(vus, QStringList({QStringLiteral("Durand"), QStringLiteral("Anne"), QStringLiteral("adurand"),
                                QStringLiteral("Rentree2027"), QStringLiteral("Rentree2027")}));
    EXPECT_EQ(nom, QStringLiteral("Durand"));
}

// Works on the dictionary shared by the whole process, so it first requires the entry to be absent
// and puts things back at the end.
TEST(EcransMotDePasse, StartUpRegistersTheScreensAsTheProcessExtensions)
{
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    ASSERT_FALSE(d->Connait(IDialoguesLoginServeur::IID));
    DeclarerEcransMotDePasse();
    RefPtr<IDialoguesLoginServeur> dialogues;
    RefPtr<IEditionMotDePasse> edition;
    EXPECT_TRUE(d->TryGet(dialogues));
    EXPECT_TRUE(d->TryGet(edition));
    // the one registered object gives the identification and the first super-administrator
    EXPECT_NE(dynamic_cast<TDialoguesLoginConsole*>(dialogues.Get()), nullptr);
    // The accessor used by the login must give the very object registered, not another one of the
    // same class.
    EXPECT_EQ(GetDialoguesLoginServeur().Get(), dialogues.Get());
    // The local references are dropped before the entries are removed, so that this test keeps
    // nothing alive; a later test finds the dictionary without these two screens.
    dialogues = {};
    edition = {};
    d->SupprimerExtension(IDialoguesLoginServeur::IID);
    d->SupprimerExtension(IEditionMotDePasse::IID);
}

} // namespace EssaiEcransMotDePasse

namespace EssaiEcransMotDePasse {

// The gallery page of the password screens, light and dark: the operator's screen in each state
// (nothing typed, a wrong current password, the new one refused by the rules, ready), the entry
// dialog with its rules marked, and the first super-administrator's dialog.
void PageMotDePasse(TCanvas& C)
{
    // Declared before the forms and so destroyed after them, which they need because their
    // operator comes from it.
    TBancMotDePasse b;
    struct Etat
    {
        const char* Titre;
        const char* Ancien;
        const char* Nouveau;
        bool Valider;
    };
    // The last two states must spell the bench's current password exactly, otherwise the new edits
    // stay closed. "martin2026" meets the length, digit and letter rules and fails only as the
    // login.
    const Etat etats[] = {
        {"Rien de saisi", "", "", false},
        {"Mot de passe actuel faux", "Faux", "", false},
        {"Nouveau refusé par les règles", "Ancien2026", "martin2026", true},
        {"Prêt à valider", "Ancien2026", "Nouveau2027", false},
    };
    // Holds the forms until the whole page is drawn instead of destroying each one at the end of
    // its turn.
    std::vector<std::unique_ptr<TEcranMotDePasse>> ecrans;
    int32_t x = 10, y = 10;
    for (const Etat& e : etats) {
        auto ecran = b.Ecran();
        ecran->show();
        ecran->POldPassword->setText(QString::fromUtf8(e.Ancien));
        // This order counts: the right current password has to come first, since a change of state
        // that closes the new edits also empties them.
        ecran->PNewPassword->setText(QString::fromUtf8(e.Nouveau));
        ecran->PConfirmation->setText(QString::fromUtf8(e.Nouveau));
        // Calls the handler directly to get the marks on display; the refusal leaves the form
        // open, ready to be drawn.
        if (e.Valider) ecran->BValiderClick(ecran->BValider);
        TitreGalerie(C, x, y, QString::fromUtf8(e.Titre));
        PoserFiche(C, *ecran, x, y + 20, true);
        x += ecran->width() + 20;
        // At a width of 640, x goes from 10 to 670 and then to 1330, which starts a new row: two
        // screens per row. After the fourth, y is already on the row of the two other dialogs.
        if (x > 1000) {
            x = 10;
            y += ecran->height() + 40;
        }
        ecrans.push_back(std::move(ecran));
    }
    std::unique_ptr<TFicheSaisirMotDePasse> saisie(CreerFiche<TFicheSaisirMotDePasse>(nullptr));
    saisie->Initialiser({OMdp::OGMDP_AvecAuMoinsUnChiffre, OMdp::OGMDP_AvecAuMoinsUneLettre}, 8, 32, {QStringLiteral("martin")},
                        Information().Get());
    saisie->show();
    // "martin" breaks three rules, with 6 characters out of 8, no digit and the forbidden login,
    // and meets the letter rule, so both kinds of mark appear.
    saisie->EditTexte->setText(QStringLiteral("martin"));
    TitreGalerie(C, 10, y, QStringLiteral("Mot de passe d'une sélection, règles marquées"));
    PoserFiche(C, *saisie, 10, y + 20, true);
    std::unique_ptr<TFicheCreationNouvelUtilisateur> creation(CreerFiche<TFicheCreationNouvelUtilisateur>(nullptr));
    creation->setWindowTitle(QStringLiteral("Création d'un superadministrateur"));
    creation->SetRegles(8, {OMdp::OGMDP_AvecAuMoinsUnChiffre});
    creation->Initialiser(QStringLiteral("La mise en service de la base nécessite la création d'au moins un superadministrateur qui "
                                         "aura tous les droits sur la base et ses données."),
                          Information().Get());
    creation->show();
    creation->EditNom->setText(QStringLiteral("Durand"));
    creation->EditPrenom->setText(QStringLiteral("Anne"));
    creation->EditLogin->setText(QStringLiteral("adurand"));
    // Too short by one character and without a digit, so the click below marks both rules as
    // broken and the dialog stays to be drawn.
    creation->EditMotDePasse->setText(QStringLiteral("Rentree"));
    creation->EditMotDePasseConf->setText(QStringLiteral("Rentree"));
    creation->BtnOKClick(creation->BtnOK);
    TitreGalerie(C, saisie->width() + 40, y, QStringLiteral("Premier superadministrateur, mot de passe refusé"));
    // Placed to the right of the entry dialog, from that dialog's real width, so that the two do
    // not overlap.
    PoserFiche(C, *creation, saisie->width() + 40, y + 20, true);
}

TEST(GalerieMotDePasse, WritesThePasswordScreensInEachState)
{
    // The page has to hold two screens side by side: the second spans 670 to 1310, within the 1380
    // given here.
    EcrirePageGalerie(QStringLiteral("galerie_mot_de_passe"), {1380, 1080}, PageMotDePasse, 20);
}

} // namespace EssaiEcransMotDePasse
