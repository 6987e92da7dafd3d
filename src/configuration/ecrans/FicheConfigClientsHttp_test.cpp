// The HTTP configuration form offscreen over the real sessions service: each mode's fields and
// choosers, the TLS box, the test and the search that follows it, Shift+Ctrl, the search asked
// at opening, and the stored credentials.
#include "configuration/ecrans/EcransConfigHttpEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/ApplicationGraphique.h"

#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include <QTest>

using namespace EssaiEcransConfigHttp;

// The fixture adds nothing to the shared base, where FSessions lives; its own name only groups
// these tests in a suite of their own.
class FicheConfigHttp : public EcransConfigHttp
{
};
using G = TypeGenreConfigProxyClientsHttp;
using E = TypeEtatTestConfigClientsHttp;

namespace {

// The choosers the form opened, by name.
struct TChoixOuverts
{
    // Kept in the order of the calls, as the test compares the whole list: a chooser opened twice
    // or out of turn fails it as much as a missing one.
    QStringList Noms;
    // The three hooks capture this, so the object must outlive every form that can call them. The
    // test declares it before its form, which is therefore destroyed first.
    TChoixOuverts()
    {
        auto& d = TFicheConfigClientsHttp::Dialogues();
        // Answering false without touching the configuration keeps the mode under test as it was
        // for the checks that follow.
        d.ChoisirProxy = [this](IConfigClientsHttp*, IAttente*, bool AHttps, QWidget*) {
            Noms.append(AHttps ? Qs("proxy https") : Qs("proxy http"));
            return false;
        };
        d.ChoisirExceptions = [this](IConfigClientsHttp*, QWidget*) {
            Noms.append(Qs("exceptions"));
            return false;
        };
        d.ChoisirUrl = [this](IConfigClientsHttp*, IAttente*, QWidget*) {
            Noms.append(Qs("url"));
            return false;
        };
    }
};

// The point is given in the field's own coordinates, so the form must be shown and laid out first
// for it to fall inside the field.
void DoubleClic(QWidget* AW)
{
    QTest::mouseDClick(AW, Qt::LeftButton, {}, QPoint(5, 5));
}

}   // namespace

TEST_F(FicheConfigHttp, EachModeEnablesOnlyItsOwnChoosersAndColoursTheRestReadOnly)
{
    // Stored once before the loop, so that the field has a text to show even in the modes that do
    // not use it.
    FSessions->SetProxyHttpVelloria(Qs("moi.lan:3128"));
    // Two flags are enough for four modes: with the system's settings and with WPAD both are
    // false, so every chooser button must be disabled and the list of opened choosers must stay
    // empty.
    const struct
    {
        G Genre;
        bool Velloria;
        bool Url;
    } cas[] = {
        {G::gcpConfigSysteme, false, false},
        {G::gcpConfigVelloria, true, false},
        {G::gcpUrlConfig, false, true},
        {G::gcpWpad, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.Genre));
        // The mode is stored before the form is built, so these checks bear on what the form reads
        // at its creation; following a later change is the next test's matter.
        FSessions->SetGenreConfigProxy(c.Genre);
        // A new recorder for each mode starts with an empty list, so names from the previous pass
        // cannot count in this one.
        TChoixOuverts ouverts;
        auto f = NouvelleFiche();
        f->show();
        EXPECT_EQ(f->rbConfigSysteme->Checked(), c.Genre == G::gcpConfigSysteme);
        EXPECT_EQ(f->rbConfigVelloria->Checked(), c.Velloria);
        EXPECT_EQ(f->rbUrlConfigProxies->Checked(), c.Url);
        EXPECT_EQ(f->rbWpad->Checked(), c.Genre == G::gcpWpad);
        EXPECT_EQ(f->edProxyHttpVelloria->text(), Qs("moi.lan:3128")) << "shown in every mode";
        for (auto* b : {f->btnProxyHttpVelloria, f->btnProxyHttpsVelloria, f->btnTabExceptionsProxiesVelloria})
            EXPECT_EQ(b->isEnabled(), c.Velloria);
        EXPECT_EQ(f->btnUrlConfigProxies->isEnabled(), c.Url);
        // The colours are compared with the form's own two answers rather than with fixed values,
        // so a change of theme or palette does not break the test.
        for (auto* e : {f->edProxyHttpVelloria, f->edProxyHttpsVelloria, f->edTabExceptionsProxiesVelloria})
            EXPECT_EQ(e->Couleur(), c.Velloria ? f->CouleurEditable() : f->CouleurLectureSeule());
        EXPECT_EQ(f->edUrlConfigProxies->Couleur(), c.Url ? f->CouleurEditable() : f->CouleurLectureSeule());
        EXPECT_EQ(f->edProxyHttpSysteme->Couleur(), f->CouleurLectureSeule()) << "the system's fields, always";
        // a double-click on each own field opens its chooser only in its own mode
        for (auto* e : {f->edProxyHttpVelloria, f->edProxyHttpsVelloria, f->edTabExceptionsProxiesVelloria,
                        f->edUrlConfigProxies})
            DoubleClic(e);
        // The expected names follow the order of the double-clicks above. In the Velloria mode
        // four double-clicks give three names, the address field adding none; in the URL mode the
        // first three add nothing and only "url" remains.
        QStringList attendus;
        if (c.Velloria) attendus = {Qs("proxy http"), Qs("proxy https"), Qs("exceptions")};
        if (c.Url) attendus = {Qs("url")};
        EXPECT_EQ(ouverts.Noms, attendus);
    }
}

TEST_F(FicheConfigHttp, ARadioButtonChangesTheModeAndTheFormFollows)
{
    FSessions->SetGenreConfigProxy(G::gcpConfigSysteme);
    auto f = NouvelleFiche();
    f->show();
    // The click goes through the real button, so both halves are checked: the mode reaches the
    // sessions, and the form then moves the enabled state from one group to the other.
    QTest::mouseClick(f->rbUrlConfigProxies, Qt::LeftButton);
    EXPECT_EQ(FSessions->GetGenreConfigProxy(), G::gcpUrlConfig);
    EXPECT_TRUE(f->btnUrlConfigProxies->isEnabled());
    EXPECT_FALSE(f->rbConfigSysteme->Checked());
    EXPECT_FALSE(f->btnProxyHttpVelloria->isEnabled());
}

TEST_F(FicheConfigHttp, WithTheSystemsTlsVersionsTheOldTlsBoxIsDisabledAndNotTicked)
{
    // The stored value stays True through both passes; only TlsDuSysteme changes. With it true the
    // box is disabled and empty, with it false the box is enabled and ticked.
    FSessions->SetAnciennesVersionsTLS(true);
    for (const bool systeme : {true, false}) {
        FSessions->TlsDuSysteme = systeme;
        auto f = NouvelleFiche();
        EXPECT_EQ(f->cbAnciennesVersionsTLS->isEnabled(), !systeme);
        EXPECT_EQ(f->cbAnciennesVersionsTLS->EstCoche(), !systeme) << "stored True, shown only when it counts";
    }
    // a click stores the box's new state
    auto f = NouvelleFiche();
    // TlsDuSysteme is still false from the last pass, so this form's box starts enabled and
    // ticked, and one click must store False.
    f->show();
    // The click is aimed at the left end of the control, at mid-height. QTest's default is the
    // centre, which may lie beyond the square and its text when the control is wide.
    QTest::mouseClick(f->cbAnciennesVersionsTLS, Qt::LeftButton, {}, QPoint(6, f->cbAnciennesVersionsTLS->height() / 2));
    EXPECT_FALSE(FSessions->GetAnciennesVersionsTLS());
}

TEST_F(FicheConfigHttp, TheTestOffersTheSearchOnlyWhenAnAddressFailed)
{
    struct
    {
        QString Caption;
        uint32_t Options = 0;
        int32_t Nb = 0;
    } vu;
    // The answer the results window will give, true meaning that the user asks for the search. It
    // is captured by reference, so changing it here is enough for the next click.
    bool demander = false;
    QStringList informations;
    auto& d = TFicheConfigClientsHttp::Dialogues();
    d.AfficherResultats = [&](IConfigClientsHttp*, const QString& ACaption, const TypeTabResultatsTestsConfigClientsHttp&,
                              uint32_t AOptions) {
        // The new record is complete before it is assigned, so vu.Nb on the right is still the old
        // count: the caption and options are those of the last call while the count goes on.
        vu = {ACaption, AOptions, vu.Nb + 1};
        return demander;
    };
    d.Information = [&](const QString& ATexte) { informations.append(ATexte); };

    FSessions->Resultats = {Resultat("https://a.fr/", E::etcSucces), Resultat("https://b.fr/", E::etcErreurServeur)};
    auto f = NouvelleFiche();
    // The handler is called directly, so this form never needs to be shown.
    f->btnTesterClick({});
    EXPECT_EQ(FSessions->NbTesterConfig, 1);
    EXPECT_EQ(vu.Caption, Qs("Test de la configuration courante"));
    EXPECT_EQ(vu.Options, OptionResultatsColonneProxy) << "a server's warning is no failure: no search button";

    // A proxy asking for credentials does count as a failure: the same two addresses, with only
    // the second state changed, add the search option to the proxy column's.
    FSessions->Resultats = {Resultat("https://a.fr/", E::etcSucces), Resultat("https://b.fr/", E::etcAuthProxyNecessaire)};
    f->btnTesterClick({});
    EXPECT_EQ(vu.Options, OptionResultatsColonneProxy | OptionResultatsChercherMeilleure);
    EXPECT_EQ(FSessions->NbChercher, 0) << "not asked for";

    // The third click runs the test again and now gets a yes, so one search follows. It has no
    // proposal to show, and since the user asked for it the form says so.
    demander = true;
    f->btnTesterClick({});
    EXPECT_EQ(FSessions->NbChercher, 1);
    EXPECT_EQ(informations, QStringList{Qs("Aucune meilleure configuration n'a été trouvée.")});
}

TEST_F(FicheConfigHttp, ShiftCtrlOnTheTestButtonSearchesAtOnce)
{
    int32_t propositions = 0;
    auto& d = TFicheConfigClientsHttp::Dialogues();
    // The held keys come from this hook, as the simulated click below carries no modifier.
    d.Modificateurs = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier); };
    // The results window would be the sign of a test run first, so merely reaching it fails the
    // test.
    d.AfficherResultats = [](IConfigClientsHttp*, const QString&, const TypeTabResultatsTestsConfigClientsHttp&, uint32_t) {
        ADD_FAILURE() << "no test before the search";
        return false;
    };
    d.AfficherPropositions = [&](IConfigClientsHttp*, const TypeTabPropositionsModifConfigClientsHttp& P) {
        propositions = int32_t(P.size());
        return false;
    };
    // Two default proposals will do, since only their number is looked at when they reach the
    // window.
    FSessions->Propositions.resize(2);
    auto f = NouvelleFiche();
    f->show();
    QTest::mouseClick(f->btnTester, Qt::LeftButton);
    EXPECT_EQ(FSessions->NbTesterConfig, 0);
    EXPECT_EQ(FSessions->NbChercher, 1);
    EXPECT_EQ(propositions, 2);
}

TEST_F(FicheConfigHttp, OpeningWithTheSearchFlagSearchesOnceAndSaysNothingWhenThereIsNoProposal)
{
    QStringList informations;
    int32_t propositions = 0;
    auto& d = TFicheConfigClientsHttp::Dialogues();
    // Both outcomes of a search are recorded, so that the silence checked below covers the message
    // as well as the proposals window.
    d.Information = [&](const QString& ATexte) { informations.append(ATexte); };
    d.AfficherPropositions = [&](IConfigClientsHttp*, const TypeTabPropositionsModifConfigClientsHttp&) {
        ++propositions;
        return false;
    };
    {
        // The argument true is the search flag. The search is not part of the construction: the
        // count is still 0 before show and reaches 1 only once events have been processed.
        auto f = NouvelleFiche(true);
        EXPECT_EQ(FSessions->NbChercher, 0) << "only once shown";
        f->show();
        EXPECT_TRUE(AttendreQue([&] { return FSessions->NbChercher == 1; }));
        // Showing the form a second time and processing the events gives a second search the
        // chance to run, so the count still at 1 means something.
        f->hide();
        f->show();
        QApplication::processEvents();
        EXPECT_EQ(FSessions->NbChercher, 1) << "the opening's search only";
        EXPECT_TRUE(informations.isEmpty());
        EXPECT_EQ(propositions, 0);
    }
    // With a proposal available the same opening must show it. This form's search brings the count
    // to 2, one for each form shown so far.
    FSessions->Propositions.resize(1);
    auto f = NouvelleFiche(true);
    f->show();
    EXPECT_TRUE(AttendreQue([&] { return propositions == 1; }));
    // a form closed before its message came searches nothing
    auto g = NouvelleFiche(true);
    // No event is processed between show and hide, so the search message is still waiting when the
    // form closes. The count must stay at 2 once it has been delivered.
    g->show();
    g->hide();
    QApplication::processEvents();
    EXPECT_EQ(FSessions->NbChercher, 2);
}

TEST_F(FicheConfigHttp, StoredCredentialsAreListedAndTheTrashRemovesTheSelectedOnes)
{
    auto f = NouvelleFiche();
    f->show();
    EXPECT_TRUE(f->ContenuProxiesAvecAuth()->Lignes().isEmpty());
    EXPECT_FALSE(f->lblAucunAuthentifiant->isHidden());
    // The same answer is given for every proxy, so the credentials below are obtained without any
    // dialog.
    TSessionsClientsHttpAppGraphique::DefinirDemandeIdentification([](const QString&, const QString&, QString& L, QString& M) {
        L = Qs("prof");
        M = Qs("secret");
        return true;
    });
    // Asking the sessions for the credentials of an unknown proxy puts the question and stores the
    // answer, so three calls leave three entries.
    for (const char* p : {"p1.lan:3128", "p2.lan:3128", "p3.lan:3128"}) {
        TypeInfoAuthHttp info;
        ASSERT_TRUE(FSessions->GetInfoAuthProxy(Qs(p), SchemasAuthHttp::BASIC, SchemasAuthHttp::BASIC, info));
    }
    // The entries were stored without going through the form, which reads them again here.
    f->Afficher();
    ASSERT_EQ(f->ContenuProxiesAvecAuth()->Lignes().size(), 3);
    EXPECT_EQ(f->lstProxiesAvecInfoAuth->NbLignes(), 3);
    EXPECT_TRUE(f->lblAucunAuthentifiant->isHidden());
    // several rows at once, through the list's own deletion
    f->lstProxiesAvecInfoAuth->SetLignesChoisies({0, 2});
    f->lstProxiesAvecInfoAuth->SupprimerSelection();
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth(), QStringList{Qs("p2.lan:3128")});
    EXPECT_EQ(f->lstProxiesAvecInfoAuth->NbLignes(), 1);
    // The remaining proxy is now row 0, and removing it must bring back the label of the empty
    // list.
    f->lstProxiesAvecInfoAuth->SetLignesChoisies({0});
    f->lstProxiesAvecInfoAuth->SupprimerSelection();
    EXPECT_TRUE(FSessions->GetTabProxiesAvecInfoAuth().isEmpty());
    EXPECT_FALSE(f->lblAucunAuthentifiant->isHidden());
}

TEST_F(FicheConfigHttp, CopyingToTheSystemsSettingsAsksTheElevatedCopyForThatAlone)
{
    struct
    {
        int32_t Nb = 0;
        TypeParamConfigAdminWindows Param;
        ISessionsClientsHttp* Sessions = nullptr;
    } vu;
    // The launcher is replaced for the whole program and captures a local by reference. It is
    // therefore emptied right after the click, before the checks, so that it cannot outlive the
    // record it fills.
    DefinirLanceurConfigAdminWindows([&](QWidget*, const TypeParamConfigAdminWindows& P, ISessionsClientsHttp* S) {
        ++vu.Nb;
        vu.Param = P;
        vu.Sessions = S;
    });
    FSessions->SetGenreConfigProxy(G::gcpConfigVelloria);
    auto f = NouvelleFiche();
    f->show();
    QTest::mouseClick(f->btnCopierConfigVelloriaVersConfigSysteme, Qt::LeftButton);
    DefinirLanceurConfigAdminWindows({});
    EXPECT_EQ(vu.Nb, 1);
    EXPECT_TRUE(vu.Param.ChangerConfigHttpSysteme);
    EXPECT_TRUE(vu.Param.Affichages.EstVide()) << "no page of the window: only the copy";
    // The cast gives the address of the interface within the object, which is the type of pointer
    // the launcher received.
    EXPECT_EQ(vu.Sessions, static_cast<ISessionsClientsHttp*>(FSessions.Get()));
}
