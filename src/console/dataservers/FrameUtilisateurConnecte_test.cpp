// The connected-users list: the tree of relays and modes, the texts of each column, what may be
// disconnected, the questions and menu captions, the disconnection of a selection by session
// (whatever the server's order after each call) with one refill, and the information request.
#include "console/dataservers/FrameUtilisateurConnecte.h"
#include "console/dataservers/PublicationEssai_test.h"

#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/TempsUtc.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace EssaiPublication;

namespace {

using C = TypeColonneUtilisateurConnecte;
using G = TypeGenreApplicationVelloria;
using S = TypeStatutConnexion;

// Dates count in days, so 0.5 is twelve hours. Freezing the clock makes the connection times exact
// and repeatable.
constexpr TDateTime Maintenant = 46000.5;   // a fixed clock

// Identifiers differ only in their first field. Guid(0) would be the null identifier, so test
// sessions are numbered from 1.
TGUID Guid(uint32_t N)
{
    return TGUID(N, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

TypeAffUtilisateurConnecte Session(uint32_t AId, const char* APoste, const char* ANom, uint8_t AMode = 1,
                                   G AGenre = G::GAV_Client, uint32_t ARelais = 0, S AStatut = S::AutoriseModif)
{
    TypeAffUtilisateurConnecte s;
    s.IdSession = Guid(AId);
    s.Poste = QString::fromUtf8(APoste);
    s.StrIdentite = QString::fromUtf8(ANom);
    s.GenreUtilisateur = AMode;
    s.GenreClient = AGenre;
    // A relay is itself connected directly even though it carries a relay number; its clients are
    // not.
    s.ConnexionDirecte = ARelais == 0 || AGenre == G::GAV_Relais;
    // The relay and its clients share this identifier, which ties them together: Session(2, ...,
    // 1) and Session(3, ..., 1) both get Guid(1001). The offset of 1000 keeps these apart from
    // session identifiers.
    s.IdentifiantPasserelle = ARelais ? Guid(1000 + ARelais) : TGUID();
    s.Statut = uint8_t(AStatut);
    s.StrBase = QStringLiteral("Lycée Hugo");
    s.GenreBaseDemandee = uint8_t(TypeGenreBaseDemandee::GBD_BasePubliee);
    s.HeureConnexion = Maintenant - 0.5;
    return s;
}

// The server: its sessions, answered in a new order at each question; the disconnections and the
// information requests it received.
class TServeurInfosEssai : public TAvecInterfaces<TObjetInterfacable, IServiceInfosServeur>
{
    VW_CLASS(TServeurInfosEssai, TObjetInterfacable)
public:
    TServeurInfosEssai() : inherited(true) {}
    void GetInfosClientsConnectes(TypeFiltresAffSession, TSortie<bool> AExclusif, TSortie<TAffUtilisateurConnecteDynArray> A) override
    {
        ++Questions;
        // A copy is shuffled, so Sessions keeps its own order while the answer changes. Code that
        // relied on row positions between two refills would pick the wrong sessions.
        TAffUtilisateurConnecteDynArray l = Sessions;
        std::shuffle(l.begin(), l.end(), FAlea);
        // Exclusive mode is reported as off; the test that needs it on fills the table directly.
        AExclusif = false;
        A = l;
    }
    void DeconnecterClientConnecte(const TypeIdSession& AId, TypeModeDeconnexionApplicatif AMode) override
    {
        // Recorded before the removal, so a second call for the same session would still show in
        // the list. The removal lets the next refill reflect the disconnection.
        Deconnectes << AId;
        EXPECT_EQ(AMode, TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
        Sessions.removeIf([&](const TypeAffUtilisateurConnecte& s) { return s.IdSession == AId; });
    }
    // Each request is kept as one entry, so a test can tell one call for five sessions from five
    // calls.
    void DemanderInfosClients(const TypeSessionsClients& A) override { Demandes << A; }
    void NombreClientsConnectes(TSortie<int32_t>, TSortie<int32_t>) override {}
    void GetModeExclusifServeur(TSortie<bool>) override {}
    void SetNotifInfosClients(RefPtr<INotifInfosClients>) override {}

    TAffUtilisateurConnecteDynArray Sessions;
    QList<TGUID> Deconnectes;
    QList<TypeSessionsClients> Demandes;
    int32_t Questions = 0;

private:
    // A fixed seed, so a failure comes back the same way at the next run.
    std::mt19937 FAlea{7};
};

// As the data-server page's action: the call, then the refresh of the list.
class TActionEssai : public TAvecInterfaces<TObjetInterfacable, IActionAffichageUtilisateurConnecte>
{
    VW_CLASS(TActionEssai, TObjetInterfacable)
public:
    explicit TActionEssai(TServeurInfosEssai* AServeur) : inherited(true), FServeur(AServeur) {}
    void Deconnecter(const TGUID& AId, TypeModeDeconnexionApplicatif AMode) override
    {
        FServeur->DeconnecterClientConnecte(AId, AMode);
        // Refreshing after each call is what puts the frame's suspension to the test.
        if (FActualisable) FActualisable->Actualiser();
    }
    void SetActualisable(IActualisable* A) override { FActualisable = A; }
    TGUID GetSessionAProteger() override { return {}; }
    void DemanderInfosClients(const TypeSessionsClients& A) override { FServeur->DemanderInfosClients(A); }

private:
    TServeurInfosEssai* FServeur;
    IActualisable* FActualisable = nullptr;
};

// Member order matters: the action is built from the server, and the frame comes last so that it
// is destroyed first, while the action it detaches from is still there.
struct TListeEssai
{
    TPublicationEssai Base;   // the message recorder
    RefPtr<TServeurInfosEssai> Serveur{NewObject<TServeurInfosEssai>()};
    RefPtr<TActionEssai> Action{NewObject<TActionEssai>(Serveur.Get())};
    std::unique_ptr<TFrameUtilisateurConnecte> Frame;

    explicit TListeEssai(const TAffUtilisateurConnecteDynArray& ASessions)
    {
        // The sessions are set before the frame exists, because its constructor already fills the
        // list.
        Serveur->Sessions = ASessions;
        Frame = std::make_unique<TFrameUtilisateurConnecte>(nullptr, Serveur.Get());
        // The clock replaces the default one after the first fill; SetAction then refills the list
        // with it in place.
        Frame->Table()->Horloge = [] { return Maintenant; };
        Frame->SetAction(Action.Get());
        Frame->resize(900, 400);
    }
    TAffichageListeUtilisateurConnecte* T() const { return Frame->Table(); }
    // Each shown row as its user text, indented by its depth.
    QStringList Arbre() const
    {
        QStringList r;
        for (const uint32_t n : T()->NumerosAffiches()) {
            int32_t profondeur = 0;
            // Climbs from parent to parent until 0, which means no parent. A client under a relay
            // under a mode has depth 2 and gets four dots.
            for (uint32_t p = T()->GetNumeroParent(n); p; p = T()->GetNumeroParent(p)) ++profondeur;
            const TypeAffUtilisateurConnecte l = T()->Valeurs(n);
            // A mode row stands for no user, so it is shown by its mode text.
            const QString texte = l.GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_mode ? T()->Texte(l, C::TCUC_Mode)
                                                                                                : T()->Texte(l, C::TCUC_NomUtil);
            r << QString(profondeur * 2, u'.') + texte;
        }
        return r;
    }
    // Finds the article number now given to a session, since the order of the answer changes at
    // each refill. The first matching row wins, and 0 means the session is not shown.
    uint32_t Numero(uint32_t AIdSession) const
    {
        for (const uint32_t n : T()->NumerosAffiches())
            if (T()->Valeurs(n).IdSession == Guid(AIdSession)) return n;
        return 0;
    }
    void Selectionner(const QList<uint32_t>& AIds)
    {
        QList<uint32_t> numeros;
        for (const uint32_t id : AIds) numeros << Numero(id);
        Frame->SelectionnerNumeros(numeros);
        // Catches a session that is not displayed, which would otherwise shrink the selection
        // silently. An ASSERT in a helper leaves the helper and not the test, but the test is
        // still marked as failed.
        ASSERT_EQ(Frame->LignesSelectionnees().size(), AIds.size());
    }
};

// One direct client, a relay with three clients of three different modes, a relay without clients
// and a web service, so each branch of the tree appears at least once.
TAffUtilisateurConnecteDynArray SessionsAvecRelais()
{
    return {
        Session(1, "PC-SALLE12", "Martin Paul", 1),
        Session(2, "RELAIS-A", "", 0, G::GAV_Relais, 1),
        Session(3, "PC-CDI:2", "Durand Anne", 1, G::GAV_Client, 1),
        Session(4, "PC-VS01", "Petit Léa", 2, G::GAV_Client, 1),
        Session(5, "PC-ADM", "Bernard Luc", 0, G::GAV_Client, 1),
        Session(6, "RELAIS-B", "", 0, G::GAV_Relais, 2),
        Session(7, "SRV-WEB", "", 0, G::GAV_ServiceWeb),
    };
}

} // namespace

TEST(FrameUtilisateurConnecte, RelaysGroupTheirClientsAndModesGroupEverythingWhenAsked)
{
    // At the top level the stations run PC-SALLE12, RELAIS-A, RELAIS-B, SRV-WEB. Under the first
    // relay they run PC-ADM, PC-CDI:2, PC-VS01, which puts Bernard before Durand and Petit.
    TListeEssai e(SessionsAvecRelais());
    // sorted on the station, then the name
    EXPECT_EQ(e.Arbre(), (QStringList{QStringLiteral("Martin Paul"), QStringLiteral("Relais (3 connexions)"),
                                      QStringLiteral("..Bernard Luc"), QStringLiteral("..Durand Anne"),
                                      QStringLiteral("..Petit Léa"), QStringLiteral("Relais (aucune connexion)"),
                                      QStringLiteral("Non disponible")}))
        << e.Arbre().join(u'|').toStdString();
    // the clients behind a relay are drawn two blanks in
    TypeInfosCell cellule;
    TListOkTDrawState etat;
    // The column needs only the frame to give its text, so it is built here without a list.
    TInfoColUtilisateurConnecte col(nullptr, e.Frame.get(), C::TCUC_NomUtil);
    ASSERT_TRUE(col.GetInfosCell(e.Numero(3), etat, cellule));
    EXPECT_EQ(cellule.FTexte, QStringLiteral("  Durand Anne"));
    ASSERT_TRUE(col.GetInfosCell(e.Numero(1), etat, cellule));
    EXPECT_EQ(cellule.FTexte, QStringLiteral("Martin Paul"));

    // Grouped by mode, the first relay appears under each mode of its clients, still counting all
    // three connections. Modes 0, 1 and 2 give Administratif, Enseignant and Vie scolaire; the
    // relay without clients and the web service carry mode 0.
    e.Frame->ListeConnectionsBoutonFamillesClick(true);
    EXPECT_EQ(e.Arbre(), (QStringList{QStringLiteral("Administratif"), QStringLiteral("..Relais (3 connexions)"),
                                      QStringLiteral("....Bernard Luc"), QStringLiteral("..Relais (aucune connexion)"),
                                      QStringLiteral("..Non disponible"), QStringLiteral("Enseignant"),
                                      QStringLiteral("..Martin Paul"), QStringLiteral("..Relais (3 connexions)"),
                                      QStringLiteral("....Durand Anne"), QStringLiteral("Vie scolaire"),
                                      QStringLiteral("..Relais (3 connexions)"), QStringLiteral("....Petit Léa")}))
        << e.Arbre().join(u'|').toStdString();
    TypeInfoCumul cumul;
    EXPECT_TRUE(e.T()->GetInfosCumul(e.T()->NumerosAffiches()[0], cumul));
    EXPECT_EQ(cumul.Texte, QStringLiteral("Administratif"));
    EXPECT_TRUE(e.T()->GetInfosCumul(e.T()->NumerosAffiches()[1], cumul));
    // The three levels are mode, relay and client, so a relay row is level 2 of 3.
    EXPECT_EQ(cumul.FLevel, 2);
    EXPECT_EQ(cumul.FLevelMax, 3);
}

TEST(FrameUtilisateurConnecte, TheTextsOfEachColumn)
{
    // Starts from the same ordinary session and changes just what the case is about, so each line
    // below shows one rule.
    auto avec = [](std::function<void(TypeAffUtilisateurConnecte&)> AChangement) {
        TypeAffUtilisateurConnecte s = Session(1, "PC-1", "Martin Paul");
        AChangement(s);
        return s;
    };
    struct Cas
    {
        TypeAffUtilisateurConnecte session;
        C colonne;
        const char* texte;
    };
    // Durations are written as fractions of a day: 1 + 3.0 / 24 is one day and three hours, 30.0 /
    // 1440 is thirty minutes, and below one day the day part disappears. A pending request has an
    // empty duration, while a start time of 0 gives a dash.
    const Cas cas[] = {
        {avec([](auto& s) { s.HeureConnexion = Maintenant - (1 + 3.0 / 24); }), C::TCUC_DureeCnx, "1 jour 03:00:00"},
        {avec([](auto& s) { s.HeureConnexion = Maintenant - 2.25; }), C::TCUC_DureeCnx, "2 jours 06:00:00"},
        {avec([](auto& s) { s.HeureConnexion = Maintenant - 30.0 / 1440; }), C::TCUC_DureeCnx, "00:30:00"},
        {avec([](auto& s) { s.Statut = uint8_t(S::DemandeModif); }), C::TCUC_DureeCnx, ""},
        {avec([](auto& s) { s.HeureConnexion = 0; }), C::TCUC_DureeCnx, "-"},
        {avec([](auto& s) { s.StrBase.clear(); s.GenreBaseDemandee = uint8_t(TypeGenreBaseDemandee::GBD_BaseLocaleClient); }),
         C::TCUC_Base, "Base locale au client"},
        {avec([](auto& s) { s.StrBase.clear(); }), C::TCUC_Base, "Non disponible"},
        {avec([](auto& s) { s.StrBase = QStringLiteral("2025"); s.GenreBaseDemandee = uint8_t(TypeGenreBaseDemandee::GBD_BaseAnneePrecedente); }),
         C::TCUC_Base, "Année 2025"},
        {avec([](auto& s) { s.StrBase = QStringLiteral("12/06/2026"); s.GenreBaseDemandee = uint8_t(TypeGenreBaseDemandee::GBD_BaseArchive); }),
         C::TCUC_Base, "Archive du 12/06/2026"},
        {avec([](auto& s) { s.GenreUtilisateur = 2; }), C::TCUC_Mode, "Vie scolaire"},
        {avec([](auto& s) { s.GenreClient = G::GAV_ServiceWeb; }), C::TCUC_Mode, "-"},
        {avec([](auto& s) { s.GenreClient = G::GAV_ServiceWeb; }), C::TCUC_EtatCnx, "Connecté"},
        {avec([](auto& s) { s.ModeExclusif = true; }), C::TCUC_EtatCnx, "Connecté en mode usage exclusif"},
        {avec([](auto& s) { s.Statut = uint8_t(S::AutoriseConsult); }), C::TCUC_EtatCnx, "Connecté en consultation"},
        {avec([](auto& s) { s.GenreClient = G::GAV_ServeurHttp; s.Produit = TypeProduitVelloriaWorks::PVW_MD; }), C::TCUC_NomUtil,
         "MERIDAL.net"},
    };
    for (const Cas& c : cas) {
        // A new list for each case, so the single displayed row is surely the session under test.
        TListeEssai e({c.session});
        ASSERT_EQ(e.T()->NumerosAffiches().size(), 1);
        EXPECT_EQ(e.T()->Texte(e.T()->Valeurs(e.T()->NumerosAffiches()[0]), c.colonne), QString::fromUtf8(c.texte)) << c.texte;
    }
    // a server in exclusive mode: a session that may change shows its temporary consultation
    TListeEssai e({Session(1, "PC-1", "Martin Paul")});
    // Filled directly with the exclusive flag, because the test server reports that mode as off.
    e.T()->Remplir({Session(1, "PC-1", "Martin Paul")}, true);
    EXPECT_EQ(e.T()->Texte(e.T()->Valeurs(e.T()->NumerosAffiches()[0]), C::TCUC_EtatCnx), QStringLiteral("En consultation temporaire"));
}

TEST(FrameUtilisateurConnecte, MenuCaptionsAndQuestionsByKind)
{
    TListeEssai e(SessionsAvecRelais());
    QMenu menu;
    auto captions = [&] {
        e.Frame->ConstruireMenu(&menu);
        QStringList r;
        // Greyed entries are marked in the text, so one comparison covers both the caption and the
        // enabled state.
        for (QAction* a : menu.actions()) r << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (grisé)"));
        return r;
    };
    e.Selectionner({1});
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Déconnecter l'utilisateur Martin Paul"),
                                       QStringLiteral("Demander infos clients sélectionnés")}));
    e.Selectionner({2});
    EXPECT_EQ(captions().value(0), QStringLiteral("Déconnecter le Relais (3 connexions)"));
    e.Selectionner({1, 3});
    EXPECT_EQ(captions().value(0), QStringLiteral("Déconnecter les utilisateurs sélectionnés"));
    e.Frame->ListeConnectionsBoutonFamillesClick(true);
    // a mode row is no session
    e.Frame->SelectionnerNumeros({e.T()->NumerosAffiches()[0]});
    // Two blanks: one from the caption, whose name is empty for a mode row, and one from the mark
    // added by the lambda.
    EXPECT_EQ(captions().value(0), QStringLiteral("Déconnecter l'utilisateur  (grisé)"));
    // A single row that may not be disconnected is refused before the question, so the recorder
    // stays empty.
    e.Frame->ListeConnectionsSurSuppression();
    EXPECT_TRUE(e.Base.Messages->Messages.isEmpty());
    e.Frame->ListeConnectionsBoutonFamillesClick(false);

    // one web service: its own question; No disconnects nothing
    e.Selectionner({7});
    // The answer stays at No for both questions that follow, which is why the last check expects
    // no disconnection at all.
    e.Base.Messages->Reponse = mrNo;
    e.Frame->ListeConnectionsSurSuppression();
    EXPECT_EQ(e.Base.Messages->Messages, QStringList{QStringLiteral("Voulez-vous vraiment déconnecter le Service Web ?")});
    e.Selectionner({3});
    e.Frame->ListeConnectionsSurSuppression();
    // The recorder keeps earlier messages, so this second question is at index 1.
    EXPECT_EQ(e.Base.Messages->Messages.value(1), QStringLiteral("Voulez-vous vraiment déconnecter l'utilisateur 'Durand Anne' ?"));
    EXPECT_TRUE(e.Serveur->Deconnectes.isEmpty());
}

TEST(FrameUtilisateurConnecte, ASelectionIsDisconnectedBySessionAndRefilledOnce)
{
    TAffUtilisateurConnecteDynArray sessions = SessionsAvecRelais();
    sessions << Session(8, "PC-ATTENTE", "Moreau Jean", 1, G::GAV_Client, 0, S::DemandeModif)
             << Session(9, "PC-ZZ", "Zola Emile", 1) << Session(10, "PC-AA", "Abel Anne", 1);
    TListeEssai e(sessions);
    // five rows: two that may go, a pending request, the web service, a relay's client
    e.Selectionner({10, 8, 9, 7, 4});
    // Building the list has already refilled it, so the test compares with this count and not with
    // zero.
    const int32_t avant = e.Frame->NombreRemplissages();
    e.Base.Messages->Reponse = mrYes;
    e.Frame->ListeConnectionsSurSuppression();
    EXPECT_EQ(e.Base.Messages->Messages, QStringList{QStringLiteral("Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?")});
    // Session 8 is missing because it is still a pending request. The confirmation covers it, but
    // the filter drops it afterwards.
    QList<TGUID> attendus{Guid(10), Guid(9), Guid(7), Guid(4)};
    QList<TGUID> recus = e.Serveur->Deconnectes;
    // Both lists are sorted since the order of the calls follows the displayed rows and is not
    // what this test checks.
    std::sort(attendus.begin(), attendus.end());
    std::sort(recus.begin(), recus.end());
    EXPECT_EQ(recus, attendus);
    // Four disconnections each ask for a refresh; those are ignored, and one refill comes at the
    // end.
    EXPECT_EQ(e.Frame->NombreRemplissages(), avant + 1);
    EXPECT_EQ(e.Numero(8) != 0, true) << "the pending request stays";
    // The refill has taken place: a session that was disconnected is no longer displayed.
    EXPECT_EQ(e.Numero(9), 0u);
}

TEST(FrameUtilisateurConnecte, TheInformationRequestNamesTheChosenStations)
{
    TAffUtilisateurConnecteDynArray sessions{Session(1, "PC-CDI:2", "A"), Session(2, "PC", "B"), Session(3, "P:1", "C"),
                                             Session(4, "A:B", "D"), Session(5, ":X", "E")};
    TListeEssai e(sessions);
    e.Frame->ListeConnectionsSurDemanderInfosClients();
    EXPECT_TRUE(e.Serveur->Demandes.isEmpty()) << "nothing selected, nothing sent";
    e.Selectionner({1, 2, 3, 4, 5});
    e.Frame->ListeConnectionsSurDemanderInfosClients();
    // Five selected sessions leave in a single request.
    ASSERT_EQ(e.Serveur->Demandes.size(), 1);
    QStringList noms;
    for (const TypeSessionClient& s : e.Serveur->Demandes[0]) noms << s.NomPoste;
    // The request follows the display order, so the names are sorted before they are compared.
    noms.sort();
    EXPECT_EQ(noms, (QStringList{QStringLiteral(":X"), QStringLiteral("A:B"), QStringLiteral("P:1"), QStringLiteral("PC"),
                                 QStringLiteral("PC-CD")}));
}

TEST(FrameUtilisateurConnecte, TheListAnswersCtrlFAndCtrlC)
{
    TListeEssai e(SessionsAvecRelais());
    e.Frame->show();
    e.Selectionner({1, 3});
    TVelloriaListe* grille = e.Frame->ListeConnections->Liste();
    // Emptied first, so text left from earlier cannot make the checks pass.
    QApplication::clipboard()->clear();
    // The key goes to the inner grid and not to the frame, since the grid is what handles the
    // shortcut.
    QTest::keyClick(grille, Qt::Key_C, Qt::ControlModifier);
    const QString copie = QApplication::clipboard()->text();
    EXPECT_TRUE(copie.contains(QStringLiteral("PC-SALLE12")) && copie.contains(QStringLiteral("PC-CDI:2"))) << copie.toStdString();
    EXPECT_FALSE(copie.contains(QStringLiteral("PC-ADM"))) << "only the selection";
    QTest::keyClick(grille, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(e.Frame->ListeConnections->RechercheVisible());
}

// Each column gives its text alone (for the copy and the searches) exactly as its cell record
// holds it, and only where the record is that plain text.
TEST(FrameUtilisateurConnecte, EachColumnsTextAloneIsItsCellsText)
{
    TListeEssai e(SessionsAvecRelais());
    // Grouped by mode, so the comparison covers mode rows and relay rows as well as plain
    // sessions.
    e.Frame->ListeConnectionsBoutonFamillesClick(true);
    const C colonnes[] = {C::TCUC_Poste, C::TCUC_NomUtil, C::TCUC_Base, C::TCUC_Mode, C::TCUC_EtatCnx, C::TCUC_DureeCnx, C::TCUC_Appli};
    int32_t donnees = 0;
    for (const C colonne : colonnes) {
        TInfoColUtilisateurConnecte col(nullptr, e.Frame.get(), colonne);
        for (const uint32_t n : e.T()->NumerosAffiches()) {
            // Names the column and the article in a failure message, since the same checks run for
            // each pair.
            SCOPED_TRACE(testing::Message() << "colonne " << int(colonne) << ", article " << n);
            TypeInfosCell cellule;
            TListOkTDrawState etat;
            QString texte;
            const bool seul = col.GetTexteCell(n, texte);
            // Both methods must agree on whether the cell exists, not just on its text.
            ASSERT_EQ(col.GetInfosCell(n, etat, cellule), seul);
            if (!seul) continue;
            // The cell must be plain text, with no side elements, no separate export text and no
            // span over its neighbours; otherwise the text alone would not stand for the whole
            // cell.
            EXPECT_EQ(cellule.FDrawCell, TypeDrawCell::dwTexte);
            EXPECT_TRUE(cellule.CustomExportCSV.isEmpty() && cellule.FLeftElementInfos.isEmpty()
                        && cellule.FCenterElementInfos.isEmpty() && cellule.FRightElementInfos.isEmpty());
            EXPECT_LE(cellule.ColSpan, 1);
            EXPECT_EQ(texte, cellule.FTexte);
            // Counts the cells that hold text, so the final check proves that the loop compared
            // more than empty strings.
            donnees += !texte.isEmpty();
        }
    }
    EXPECT_GT(donnees, 0);
}
