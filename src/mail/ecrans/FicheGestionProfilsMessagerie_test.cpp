// The sending profiles screen offscreen over an in-process service: what a read-only screen
// allows, renaming, what "Valider" sends and in which order, and every failing call reported.
#include "mail/ecrans/AfficheurProfilsMessagerie.h"
#include "mail/ecrans/FicheGestionProfilsMessagerie.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ecrans/ProfilsMessagerieEssai_testsupport.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/DictionnaireExtensions.h"
#include "testing/BoitesRelevees.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh in-process service holding three profiles and a message stack that
// records boxes in place of showing them. Tests drive the dialog through its public handlers, then
// compare the service's call log, the recorded boxes and the table's rows.
class ProfilsMessagerie : public ::testing::Test
{
protected:
    // The message stack goes into a process-wide registry, so TearDown has to take it out again;
    // otherwise the entry would outlive the fixture and reach the next test.
    void SetUp() override
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        // The names are deliberately not in alphabetical order. Once loaded, the rows read Accueil
        // (P3), Secrétariat (P1), Vie scolaire (P2), so index 0 is P3 and not P1.
        Service->Profils = {ProfilEssai(QStringLiteral("P1"), QStringLiteral("Secrétariat"), QStringLiteral("smtp.a.exemple")),
                            ProfilEssai(QStringLiteral("P2"), QStringLiteral("Vie scolaire"), QStringLiteral("smtp.b.exemple")),
                            ProfilEssai(QStringLiteral("P3"), QStringLiteral("Accueil"), QStringLiteral("smtp.c.exemple"))};
    }
    void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

    // Builds the dialog already loaded, with the name entry scripted. The caller owns it, and
    // because the entry callback captures the fixture, the dialog must not outlive the test.
    std::unique_ptr<TFicheGestionProfilsMessagerie> Fiche(bool AModifiable)
    {
        std::unique_ptr<TFicheGestionProfilsMessagerie> f(
            CreerFiche<TFicheGestionProfilsMessagerie>(nullptr, nullptr, nullptr, nullptr, true, nullptr));
        f->ChargerProfils(Service->RecupererListe());
        f->SetModifiable(AModifiable);
        // Emptied after loading, so that the log compared by a test holds only calls made from
        // here on.
        Service->Appels.clear();
        // Each name edit consumes the next queued name. With the queue empty the edit counts as
        // not validated, so a test must fill the queue before it calls EditerNom.
        f->SaisirNom = [this](int32_t, QString& ANom) {
            if (Saisies.isEmpty()) return false;
            ANom = Saisies.takeFirst();
            return true;
        };
        return f;
    }
    // Converts a table index to a grid row. An editable dialog has two fixed rows, so index 1 is
    // row 3; a read-only one has a single fixed row, so index 1 is row 2.
    static int32_t Ligne(TFicheGestionProfilsMessagerie& AFiche, int32_t AIndice) { return AIndice + AFiche.NombreLignesFixes(); }
    static QStringList Noms(TFicheGestionProfilsMessagerie& AFiche)
    {
        QStringList n;
        for (int32_t i = 0; i < AFiche.Table().Nombre(); ++i) n << AFiche.Table().Ligne(i).Profil.Nom;
        return n;
    }

    RefPtr<TServiceProfilsEssai> Service{NewObject<TServiceProfilsEssai>()};
    QStringList Saisies;
    // Declared before the stack, which is built from it: members are initialised in declaration
    // order.
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
};

} // namespace

TEST_F(ProfilsMessagerie, ReadOnlyOffersNoEditAndSendsNothing)
{
    auto f = Fiche(false);
    EXPECT_EQ(Noms(*f), (QStringList{QStringLiteral("Accueil"), QStringLiteral("Secrétariat"), QStringLiteral("Vie scolaire")}));
    EXPECT_EQ(f->NombreLignesFixes(), 1) << "no creation line";
    EXPECT_TRUE(f->ListeProfils->GetOkTOptions().EstVide());
    EXPECT_FALSE(f->PanelParametres->isEnabled());
    // A name is queued on purpose: if the read-only screen did open the edit, the rename would go
    // through and the first name checked below would change.
    Saisies = {QStringLiteral("Renommé")};
    f->EditerNom(Ligne(*f, 0));
    f->SelectionnerProfil(0);
    f->ListeProfilsSurSuppression();
    // Moving to another row after the refused deletion also shows that leaving a row in a
    // read-only screen does not mark it as modified, since nothing is sent at the end.
    f->SelectionnerProfil(1);
    EXPECT_EQ(Noms(*f).first(), QStringLiteral("Accueil"));
    EXPECT_EQ(f->Table().Nombre(), 3);
    EXPECT_TRUE(f->AppliquerModifications(Service.Get()).isEmpty());
    EXPECT_TRUE(Service->Appels.isEmpty());
}

TEST_F(ProfilsMessagerie, RenamingToAnotherProfilesNameIsRefusedToItsOwnAccepted)
{
    auto f = Fiche(true);
    EXPECT_EQ(f->NombreLignesFixes(), 2);
    // Differs from the P2 row's name only by its case, which is enough to be a duplicate. The
    // refusal shows one box and leaves both the order and the row's status untouched.
    Saisies = {QStringLiteral("vie scolaire")};
    f->EditerNom(Ligne(*f, 1));   // "Secrétariat"
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Un profil d'envoi d'e-mails existe déjà avec ce nom")});
    EXPECT_EQ(Noms(*f), (QStringList{QStringLiteral("Accueil"), QStringLiteral("Secrétariat"), QStringLiteral("Vie scolaire")}));
    EXPECT_EQ(f->Table().Ligne(1).Statut, TypeStatutModificationProfil::SMP_NonModifie);
    Saisies = {QStringLiteral("Secrétariat")};
    f->EditerNom(Ligne(*f, 1));
    // Still the single box from the refused name: a row's own name is not a duplicate of itself.
    EXPECT_EQ(Boites->Boites.size(), 1);
    Saisies = {QStringLiteral("Administration")};
    f->EditerNom(Ligne(*f, 1));
    EXPECT_EQ(Noms(*f), (QStringList{QStringLiteral("Accueil"), QStringLiteral("Administration"), QStringLiteral("Vie scolaire")}));
    EXPECT_EQ(f->Table().Ligne(1).Statut, TypeStatutModificationProfil::SMP_Modifie);
    // "Administration" sorts between "Accueil" and "Vie scolaire", so the renamed row is placed at
    // index 1 again and remains the selected one.
    EXPECT_EQ(f->IndiceSelectionne(), 1);
    EXPECT_TRUE(f->AppliquerModifications(Service.Get()).isEmpty());
    // The call carries the profile's identifier, not its name, so a rename reaches the server as a
    // modification of P1 and not as a deletion followed by a creation.
    EXPECT_EQ(Service->Appels, QStringList{QStringLiteral("ModifierProfil P1")});
}

TEST_F(ProfilsMessagerie, CreationLineDeletionsAndModificationsAsSent)
{
    auto f = Fiche(true);
    // The creation line is the last fixed row, just above the profiles: 2 - 1 gives row 1.
    const int32_t creation = f->NombreLignesFixes() - 1;
    // an empty name creates nothing
    Saisies = {QStringLiteral("   ")};
    f->EditerNom(creation);
    EXPECT_EQ(f->Table().Nombre(), 3);
    // created then deleted before "Valider": no trace
    Saisies = {QStringLiteral("Brouillon")};
    f->EditerNom(creation);
    ASSERT_EQ(f->Table().Nombre(), 4);
    EXPECT_EQ(f->Table().Ligne(f->IndiceSelectionne()).Profil.Nom, QStringLiteral("Brouillon"));
    EXPECT_FALSE(f->Frame()->isHidden()) << "the new row is selected and shown";
    f->ListeProfilsSurSuppression();
    EXPECT_TRUE(f->Frame()->isHidden());
    // A row the server has never held must not be put in the list of deletions, since there would
    // be nothing to delete there.
    EXPECT_TRUE(f->ProfilsSupprimes().isEmpty());
    // a new profile kept, a read one deleted, another edited then left for a third
    Saisies = {QStringLiteral("Examens")};
    f->EditerNom(creation);
    f->SelectionnerProfil(Noms(*f).indexOf(QStringLiteral("Vie scolaire")));
    f->ListeProfilsSurSuppression();
    f->SelectionnerProfil(Noms(*f).indexOf(QStringLiteral("Secrétariat")));
    f->Frame()->EditSmtp->setText(QStringLiteral("smtp.nouveau.exemple"));
    // Grid row 2 is index 0, "Accueil". The list asks before it moves the selection, as here, and
    // the text typed for "Secrétariat" has to end up in that row, not in the one shown next.
    EXPECT_TRUE(f->ListeProfilsSurRequeteSelection(nullptr, {0, 2}));
    f->SelectionnerProfil(Noms(*f).indexOf(QStringLiteral("Accueil")));
    EXPECT_EQ(f->Table().Ligne(Noms(*f).indexOf(QStringLiteral("Secrétariat"))).Statut, TypeStatutModificationProfil::SMP_Modifie);
    EXPECT_EQ(f->Table().Ligne(Noms(*f).indexOf(QStringLiteral("Accueil"))).Statut, TypeStatutModificationProfil::SMP_NonModifie)
        << "shown and left unchanged";
    EXPECT_TRUE(f->AppliquerModifications(Service.Get()).isEmpty());
    // The deletion comes first, then the remaining rows in name order: "Accueil" is skipped as
    // unchanged, "Examens" is added, "Secrétariat" is modified.
    EXPECT_EQ(Service->Appels, (QStringList{QStringLiteral("SupprimerProfil P2"), QStringLiteral("AjouterProfil Examens"),
                                            QStringLiteral("ModifierProfil P1")}));
    // Two entries for three calls: the deletion leaves no profile here. The created one has no
    // identifier yet.
    ASSERT_EQ(Service->Derniers.size(), 2);
    EXPECT_TRUE(Service->Derniers[0].Identifiant.isEmpty());
    EXPECT_EQ(Service->Derniers[1].ConfigSmtp.NomServeur, QStringLiteral("smtp.nouveau.exemple"));
}

TEST_F(ProfilsMessagerie, EveryFailingCallIsAttemptedAndCounted)
{
    auto f = Fiche(true);
    // Index 0 is deleted twice because the rows shift up: the first pass removes "Accueil" (P3),
    // the second "Secrétariat" (P1). The deletions are later sent in that same order.
    for (int n = 0; n < 2; ++n) {
        f->SelectionnerProfil(0);
        f->ListeProfilsSurSuppression();
    }
    Saisies = {QStringLiteral("Examens")};
    f->EditerNom(f->NombreLignesFixes() - 1);
    Service->Echecs = {QStringLiteral("SupprimerProfil P3"), QStringLiteral("SupprimerProfil P1")};
    int resultat = -1;
    // exec() blocks in its own event loop, so the click is queued beforehand and runs once that
    // loop has started.
    QTimer::singleShot(0, [&] { f->BtnValiderClick(); });
    resultat = f->exec();
    EXPECT_EQ(resultat, 1);
    const QStringList echecs = f->AppliquerModifications(Service.Get());
    // Exactly three calls, although the button was clicked before: validating only closes the
    // dialog with result 1, and the sending is done by AppliquerModifications. The two refused
    // deletions do not prevent the creation that follows.
    EXPECT_EQ(Service->Appels, (QStringList{QStringLiteral("SupprimerProfil P3"), QStringLiteral("SupprimerProfil P1"),
                                            QStringLiteral("AjouterProfil Examens")}));
    EXPECT_EQ(echecs, (QStringList{QStringLiteral("refusé : SupprimerProfil P3"), QStringLiteral("refusé : SupprimerProfil P1")}));
}

TEST_F(ProfilsMessagerie, TheInstalledWindowReportsTheFailuresCount)
{
    Service->Echecs = {QStringLiteral("SupprimerProfil P3"), QStringLiteral("SupprimerProfil P1")};
    // the window, validated after two deletions
    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TFicheGestionProfilsMessagerie*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Gestion des profils d'envoi d'e-mails"));
        for (int n = 0; n < 2; ++n) {
            f->SelectionnerProfil(0);
            f->ListeProfilsSurSuppression();
        }
        f->BtnValiderClick();
    });
    AfficheurProfilsMessagerie()(CreerParametresMessagerie().Get(), nullptr, nullptr, Service.Get());
    ASSERT_EQ(Boites->Boites.size(), 1);
    // One box for the whole validation: the count on the first line, then one line per failure in
    // the order of the calls.
    EXPECT_EQ(Boites->Boites[0], QStringLiteral("2 échec(s)\r\nrefusé : SupprimerProfil P3\r\nrefusé : SupprimerProfil P1"));
    // no service: nothing at all
    AfficheurProfilsMessagerie()(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Boites->Boites.size(), 1);
}

TEST_F(ProfilsMessagerie, AClickOnTheCreationLineAndADoubleClickOnARowEditTheName)
{
    auto f = Fiche(true);
    f->resize(800, 500);
    // The window has to be shown and laid out for the cell rectangles and the mouse events to be
    // meaningful.
    f->show();
    QApplication::processEvents();
    QList<int32_t> lignes;
    // Replaces the queued entry to record which grid row is edited. Row 1, the creation line,
    // yields one name and other rows yield another, so the two edits can be told apart.
    f->SaisirNom = [&](int32_t ARow, QString& ANom) {
        lignes << ARow;
        ANom = ARow == 1 ? QStringLiteral("Examens") : QStringLiteral("Examens du bac");
        return true;
    };
    TVelloriaListe* grille = f->ListeProfils->Liste();
    const auto centre = [&](int32_t ARow) {
        const TRect r = grille->CellRect(0, ARow);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    QTest::mouseClick(grille, Qt::LeftButton, {}, centre(1));
    QApplication::processEvents();
    ASSERT_EQ(lignes, QList<int32_t>{1});
    const int32_t examens = int32_t(Noms(*f).indexOf(QStringLiteral("Examens")));
    ASSERT_EQ(examens, 1) << "between Accueil and Secrétariat";
    // The new row is at index 1, hence grid row 3. A single click is enough on the creation line,
    // while a profile's row takes a double click, which must open the edit just once.
    QTest::mouseDClick(grille, Qt::LeftButton, {}, centre(Ligne(*f, examens)));
    QApplication::processEvents();
    EXPECT_EQ(lignes, (QList<int32_t>{1, Ligne(*f, examens)}));
    // The longer name still sorts between "Accueil" and "Secrétariat", so the index found before
    // the rename remains valid.
    EXPECT_EQ(Noms(*f).value(examens), QStringLiteral("Examens du bac"));
}

// A provider rotating its refresh tokens has revoked the server's as soon as new ones are obtained:
// they are sent at once, over the server's copy of the profile, whether the screen is then
// validated or cancelled; a profile the server does not hold yet, or another account typed in the
// frame, keeps them for "Valider".
TEST_F(ProfilsMessagerie, TokensObtainedAreSentAtOnceForTheAccountTheServerHolds)
{
    const struct
    {
        const char* cas;
        bool creation;
        const char* identifiant;   // typed in the frame; empty: left as read
        bool aussitot;
    } cas[] = {
        {"a profile of the server", false, "", true},
        {"another account typed", false, "autre@smtp.a.exemple", false},
        {"a profile created here", true, "", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        auto f = Fiche(true);
        f->SetServiceJetons(Service.Get());
        // The fixture's dialog builder clears the call log but not the profiles received, which
        // would otherwise carry over from the previous case.
        Service->Derniers.clear();
        if (c.creation) {
            Saisies = {QStringLiteral("Examens")};
            f->EditerNom(f->NombreLignesFixes() - 1);
        } else {
            f->SelectionnerProfil(Noms(*f).indexOf(QStringLiteral("Secrétariat")));
        }
        TFrameParametresMessagerie* frame = f->Frame();
        // Makes the frame differ from the server's copy, whose port is 587. Seeing 587 in the
        // immediate call and 2525 after validation tells the two sends apart.
        frame->EditPortSmtp->SetValue(2525);   // an entry of this screen, not of the tokens
        if (*c.identifiant) frame->EditNomCompteSMTP->setText(QString::fromUtf8(c.identifiant));
        // Stands in for the OAuth dialog: it hands over new tokens through the callback, then
        // reports a cancel. The tokens must be kept all the same, as they exist from the moment
        // they are obtained.
        frame->ExecuterFicheOAuth = [](TFicheConfigOAuthSmtp& AFiche) {
            TypeConfigOAuthSmtp o = AFiche.GetConfigOAuth();
            o.AvecJetons = true;
            o.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("acces-2"));
            o.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-2"));
            AFiche.OnJetonsObtenus(o);
            return 2;   // the OAuth dialog cancelled
        };
        frame->btnOAuthClick();
        if (c.aussitot) {
            ASSERT_EQ(Service->Appels, QStringList{QStringLiteral("ModifierProfil P1")});
            const TypeConfigSmtp envoyee = Service->Derniers.at(0).ConfigSmtp;
            EXPECT_EQ(envoyee.ConfigOAuth.JetonActualisation.EnClair(), QStringLiteral("actualisation-2"));
            EXPECT_EQ(envoyee.PortTcpServeur, 587) << "only the tokens go at once";
            EXPECT_EQ(Service->Derniers.at(0).Nom, QStringLiteral("Secrétariat"));
        } else {
            EXPECT_TRUE(Service->Appels.isEmpty());
        }
        // "Valider": the row with every entry, tokens included
        Service->Appels.clear();
        Service->Derniers.clear();
        // Moves the frame's entries into the selected row, which has not been left since they were
        // typed. Without it the port would not be in what is sent next.
        f->BtnValiderClick();
        EXPECT_TRUE(f->AppliquerModifications(Service.Get()).isEmpty());
        ASSERT_EQ(Service->Derniers.size(), 1);
        EXPECT_EQ(Service->Derniers[0].ConfigSmtp.PortTcpServeur, 2525);
        EXPECT_EQ(Service->Derniers[0].ConfigSmtp.ConfigOAuth.JetonActualisation.EnClair(), QStringLiteral("actualisation-2"));
        Service->Appels.clear();
    }
}

TEST_F(ProfilsMessagerie, AFailedWriteOfTheTokensIsTold)
{
    auto f = Fiche(true);
    f->SetServiceJetons(Service.Get());
    Service->Echecs = {QStringLiteral("ModifierProfil P1")};
    f->SelectionnerProfil(Noms(*f).indexOf(QStringLiteral("Secrétariat")));
    // Taken from the frame, so the server and identifier still match those of P1 and the write is
    // really attempted before being refused.
    TypeConfigSmtp config = f->Frame()->GetConfigSmtpSaisie();
    config.ConfigOAuth.AvecJetons = true;
    config.ConfigOAuth.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-2"));
    f->EnregistrerJetonsObtenus(config);
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("refusé : ModifierProfil P1")});
    // After a refused write the row keeps its former configuration, so the dialog does not present
    // the tokens as held by the server.
    EXPECT_FALSE(f->Table().Ligne(f->IndiceSelectionne()).Profil.ConfigSmtp.ConfigOAuth.AvecJetons)
        << "not taken as written";
}
