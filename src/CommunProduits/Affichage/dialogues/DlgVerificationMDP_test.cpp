// The identification dialog: its checks, where the focus opens, what it hands back (blanks
// kept), the manager of its modeless use, and the password edit emptied at every close.
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Plays the checking side of the modeless use. InitialiserSaisie serves the three fields a test
// has set, and each call adds one entry to Journal, so a single comparison covers both which calls
// came and in what order.
class TGestionMDPEssai : public TAvecInterfaces<TObjetInterfacable, IGestionVerificationMDPReseau>
{
    VW_CLASS(TGestionMDPEssai, TObjetInterfacable)
public:
    TGestionMDPEssai() : inherited(true) {}
    void InitialiserSaisie(QString& ACaption, TypeLoginChiffre& ALogin, bool& AModifiable) override
    {
        ACaption = Caption;
        // The identifier crosses the interface in scrambled form, so the clear text held in Login
        // is converted here.
        ALogin = TypeLoginChiffre::Create(Login);
        AModifiable = Modifiable;
        Journal << QStringLiteral("initialiser");
    }
    void VerifierSaisie(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse) override
    {
        // Both values are turned back to clear text before they are logged, so the journal shows
        // what the dialog really handed over.
        Journal << QStringLiteral("verifier ") + ALogin.EnClair() + u' ' + AMotDePasse.EnClair();
    }
    void AnnulerSaisie() override { Journal << QStringLiteral("annuler"); }

    QString Caption;
    QString Login;
    bool Modifiable = true;
    QStringList Journal;
};

// Gives each test its own pile of message boxes, built on Boites and registered where the
// application looks it up. The texts of the boxes a dialog raises can then be read in
// Boites->Boites.
class DlgVerificationMDP : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPile = RefPtr<TPileGestionMessageSimple>(NewObject<TPileGestionMessageSimple>(Boites.Get()));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
    }
    // The dictionary is a singleton that outlives the test, so the entry is taken out again;
    // otherwise it would still be registered when the next test starts.
    void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>()); }

    // Plays AAction on the modal dialog once it shows, then asks it.
    bool Demander(const QString& AIdentifiant, const std::function<void(TDlgVerificationMDP*)>& AAction, QString& ALogin,
                  QString& AMotDePasse, const QString& AExplication = QString())
    {
        // DemanderLoginEtMotDePasse returns only once the dialog has closed, so the action has to
        // run from inside its event loop. A timer started beforehand looks every 10 ms for the
        // dialog as the active modal widget.
        auto* minuterie = new QTimer(qApp);
        QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, AAction, this] {
            auto* d = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
            // A tick that comes before the dialog is up does nothing and the timer goes on, which
            // is why it repeats instead of firing once.
            if (!d || !d->isVisible()) return;
            // Stopped before AAction runs: if the action processes events, another tick would play
            // it a second time on the same dialog.
            minuterie->stop();
            // Deleted later and not at once, because this lambda is still running on the timer's
            // own signal.
            minuterie->deleteLater();
            // the dialog's own focus child: offscreen, the window may not be active yet
            Focus = d->focusWidget() == d->EditMotDePasse() ? QStringLiteral("mot de passe")
                    : d->focusWidget() == d->PUserName()    ? QStringLiteral("identifiant")
                                                            : QStringLiteral("ailleurs");
            Dialogue = d;
            AAction(d);
        });
        minuterie->start(10);
        // The title is left empty, so the default one shows; a test below reads it.
        return DemanderLoginEtMotDePasse(QString(), AExplication, AIdentifiant, ALogin, AMotDePasse);
    }

    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    // Which edit was the dialog's focus child just before the action ran; it stays empty when the
    // dialog never showed.
    QString Focus;
    TDlgVerificationMDP* Dialogue = nullptr;

private:
    RefPtr<TPileGestionMessageSimple> FPile;
};

// Replaces the whole text without key events: blanks and accents arrive exactly as written, and a
// second call on the same edit does not append to the first.
void SaisirDansEdit(QLineEdit* AEdit, const QString& ATexte)
{
    AEdit->setText(ATexte);
}

} // namespace

TEST_F(DlgVerificationMDP, TheIdentifierIsRequiredAndReturnedWithItsBlanks)
{
    QString login, motDePasse;
    // blanks only: refused, the dialog stays; then the identifier with blanks around it
    const bool ok = Demander(QString(), [this](TDlgVerificationMDP* d) {
        SaisirDansEdit(d->PUserName(), QStringLiteral("   "));
        SaisirDansEdit(d->EditMotDePasse(), QStringLiteral("secret"));
        QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("La saisie de votre idenfiant est obligatoire")});
        SaisirDansEdit(d->PUserName(), QStringLiteral("  marie.dupont "));
        SaisirDansEdit(d->EditMotDePasse(), QStringLiteral("  "));
        QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
        // The identifier passes this time, so the second box is about the password: two blanks
        // count as none. value(1) gives an empty string when that box never came, so the
        // expectation fails without reading past the end.
        EXPECT_EQ(Boites->Boites.value(1), QStringLiteral("La saisie du mot de passe est obligatoire"));
        SaisirDansEdit(d->EditMotDePasse(), QStringLiteral(" Été 2024! "));
        QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
    }, login, motDePasse);
    EXPECT_TRUE(ok);
    EXPECT_EQ(login, QStringLiteral("  marie.dupont "));
    EXPECT_EQ(motDePasse, QStringLiteral(" Été 2024! "));
    EXPECT_EQ(Focus, QStringLiteral("identifiant"));
    EXPECT_EQ(Boites->Boites.size(), 2);
}

TEST_F(DlgVerificationMDP, GivenAnIdentifierTheFocusOpensInThePassword)
{
    QString login, motDePasse;
    EXPECT_TRUE(Demander(QStringLiteral("marie.dupont"), [](TDlgVerificationMDP* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Identification"));
        EXPECT_EQ(d->PUserName()->text(), QStringLiteral("marie.dupont"));
        // isVisibleTo asks whether the label itself was hidden, whatever the state of the window
        // around it.
        EXPECT_FALSE(d->LabelExplication()->isVisibleTo(d));
        QTest::keyClicks(d->EditMotDePasse(), QStringLiteral("abc"));
        QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
    }, login, motDePasse));
    EXPECT_EQ(Focus, QStringLiteral("mot de passe"));
    EXPECT_EQ(motDePasse, QStringLiteral("abc"));
}

// Annuler, Escape and the frame's close: False with both outputs empty, and the password edit
// emptied whatever the way out.
TEST_F(DlgVerificationMDP, EveryCloseEmptiesThePasswordAndCancelGivesNothing)
{
    const std::vector<std::function<void(TDlgVerificationMDP*)>> sorties{
        [](TDlgVerificationMDP* d) { QTest::mouseClick(d->BtnCancel(), Qt::LeftButton); },
        [](TDlgVerificationMDP* d) { QTest::keyClick(d->EditMotDePasse(), Qt::Key_Escape); },
        [](TDlgVerificationMDP* d) { d->close(); },
    };
    for (size_t i = 0; i < sorties.size(); ++i) {
        // The outputs start filled, so the check below proves that a cancelled question empties
        // them and does not just leave them alone.
        QString login = QStringLiteral("x"), motDePasse = QStringLiteral("y");
        Dialogue = nullptr;
        // The mark survives if finished is never emitted, which makes that case fail as well.
        QString resteDansEdit = QStringLiteral("?");
        const bool ok = Demander(QStringLiteral("marie.dupont"), [&, i](TDlgVerificationMDP* d) {
            SaisirDansEdit(d->EditMotDePasse(), QStringLiteral("secret"));
            // Read at the signal, while the dialog still exists. The edit must therefore be
            // emptied before finished is emitted, not after.
            QObject::connect(d, &QDialog::finished, d, [d, &resteDansEdit] { resteDansEdit = d->EditMotDePasse()->text(); });
            sorties[i](d);
        }, login, motDePasse);
        EXPECT_FALSE(ok) << i;
        EXPECT_TRUE(login.isEmpty() && motDePasse.isEmpty()) << i;
        EXPECT_EQ(resteDansEdit, QString()) << i;
    }
    // the accepted question too: the edit is empty once it closed
    auto d = std::unique_ptr<TDlgVerificationMDP>(CreerFiche<TDlgVerificationMDP>(nullptr));
    d->ConfigurerSaisie(true, QString());
    d->show();
    SaisirDansEdit(d->PUserName(), QStringLiteral("marie"));
    SaisirDansEdit(d->EditMotDePasse(), QStringLiteral("secret"));
    // setModal() starts no event loop, unlike exec(): the click is sent straight from the test and
    // the outcome is read through result().
    d->setModal(true);
    QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
    EXPECT_TRUE(d->EditMotDePasse()->text().isEmpty());
    EXPECT_EQ(d->result(), mrOk);
}

TEST_F(DlgVerificationMDP, WithTheIdentifierHiddenOnlyThePasswordIsChecked)
{
    auto d = std::unique_ptr<TDlgVerificationMDP>(CreerFiche<TDlgVerificationMDP>(nullptr));
    d->ConfigurerSaisie(false, QStringLiteral("Mot de passe du serveur"));
    d->show();
    EXPECT_TRUE(d->LabelExplication()->isVisible());
    EXPECT_FALSE(d->PUserName()->isVisible());
    // No identifier is typed at all. An accepted Valider with no box raised shows that its check
    // was skipped.
    SaisirDansEdit(d->EditMotDePasse(), QStringLiteral("s"));
    d->setModal(true);
    QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
    EXPECT_TRUE(Boites->Boites.isEmpty());
    EXPECT_EQ(d->result(), mrOk);
}

// The modeless use: the manager gives caption and identifier, gets the typed values scrambled,
// and hears of the frame's close as of Annuler; the dialog stays locked after Valider.
TEST_F(DlgVerificationMDP, TheManagerChecksAndHearsOfTheFramesClose)
{
    // Declared before the dialog and so destroyed after it: the dialog holds only a bare pointer
    // to its manager.
    const RefPtr<TGestionMDPEssai> gestion(NewObject<TGestionMDPEssai>());
    gestion->Caption = QStringLiteral("Connexion au contrôleur");
    gestion->Login = QStringLiteral("admin");
    gestion->Modifiable = false;
    auto d = std::unique_ptr<TDlgVerificationMDP>(CreerFiche<TDlgVerificationMDP>(nullptr));
    // Set before show(), because the caption and identifier are expected from the manager as soon
    // as the dialog has shown.
    d->Gestionnaire = gestion.Get();
    d->ConfigurerSaisie(true, QString());
    d->show();
    QApplication::processEvents();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Connexion au contrôleur"));
    EXPECT_EQ(d->PUserName()->text(), QStringLiteral("admin"));
    EXPECT_FALSE(d->PUserName()->isEnabled());
    // Typed with a blank on each side, while the journal below expects "pw" without them; the
    // blanks are kept in the modal question, not here.
    SaisirDansEdit(d->EditMotDePasse(), QStringLiteral(" pw "));
    QTest::mouseClick(d->BtnOK(), Qt::LeftButton);
    EXPECT_FALSE(d->BtnOK()->isEnabled());
    EXPECT_FALSE(d->EditMotDePasse()->isEnabled());
    // Plays the manager's answer after a check: the entry is open again and the user could retry.
    d->AutoriserSaisie();
    EXPECT_TRUE(d->BtnOK()->isEnabled());
    d->close();
    // One entry at show, one at Valider and one for the close; a cancellation announced twice
    // would fail the comparison.
    EXPECT_EQ(gestion->Journal, QStringList({"initialiser", "verifier admin pw", "annuler"}));
    EXPECT_TRUE(d->EditMotDePasse()->text().isEmpty());
}
