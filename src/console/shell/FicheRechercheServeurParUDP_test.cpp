// The search for servers on the local network against a Python stand-in on the loopback
// interface: the request's bytes, the replies that count and those that do not, the rows'
// replacement, expiry and order, the alternation of the two destinations, the UDP port's edit,
// the choice button by compatibility, a socket that cannot be opened, and the list's typed search
// and copy.
#include "console/shell/FicheRechercheServeurParUDP.h"
#include "console/shell/RepondeurUdpEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/IdentiteEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace EssaiUdp;

namespace {

using C = TypeCompatibiliteApplications;

class RechercheServeurParUDP : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Information = NouvelleInformationEssai();
        ExtensionInformation = std::make_unique<TExtensionEssai<IInformationApplication>>(Information.Get());
        Boites = NewObject<TBoitesRelevees>();
        Pile = NewObject<TPileGestionMessageSimple>(Boites.Get());
        ExtensionBoites = std::make_unique<TExtensionEssai<IPileGestionMessageSimple>>(Pile.Get());
        ASSERT_NE(Repondeur.Port, 0) << "le répondeur Python n'a pas démarré";
        const uint16_t port = Repondeur.Port;
        TFicheRechercheServeurParUDP::AjusterDestinations = [port](TypeAdresseWinsock (&ADestinations)[2]) {
            ADestinations[0] = ChaineEnAdresseWinsock(2, QStringLiteral("127.0.0.1:%1").arg(port));
            ADestinations[1] = ChaineEnAdresseWinsock(2, QStringLiteral("127.0.0.2:%1").arg(port));
        };
        Parametres = TParametresRechercheUDP::ParametresParDefaut();
        Parametres.PortUDPServeur = port;
    }
    void TearDown() override
    {
        Fiche.reset();
        TFicheRechercheServeurParUDP::AjusterDestinations = nullptr;
        TFicheRechercheServeurParUDP::AdresseLiaison.clear();
    }

    TFicheRechercheServeurParUDP* Ouvrir(bool AAvecBase = true)
    {
        Fiche.reset(CreerFiche<TFicheRechercheServeurParUDP>(nullptr));
        Fiche->Horloge = [this] { return Maintenant; };
        Fiche->Initialiser(Parametres, TParametresRechercheUDP::ParametresParDefaut(), AAvecBase,
                           ConstruireDemandeRechercheUDP(Information.Get()), 3, 16, 32, QStringLiteral("Sélectionner"));
        return Fiche.get();
    }
    TypeVersion VersionConsole() const { return Information->GetVersion(); }
    // The rows in display order, as "host port base".
    QStringList Lignes() const
    {
        QStringList r;
        for (int32_t i = 0; i < Fiche->Serveurs()->Nombre(); ++i) {
            const TypeAffichageServeurUDP s = Fiche->Serveurs()->GetArticle(Fiche->Serveurs()->NumeroAPosition(i));
            r << QStringLiteral("%1 %2 %3").arg(s.Hote).arg(s.PortTCP).arg(s.NomBase);
        }
        return r;
    }

    RefPtr<IInformationApplication> Information;
    std::unique_ptr<TExtensionEssai<IInformationApplication>> ExtensionInformation;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    std::unique_ptr<TExtensionEssai<IPileGestionMessageSimple>> ExtensionBoites;
    TRepondeurUdp Repondeur;
    TypeParametresRechercheUDP Parametres;
    std::unique_ptr<TFicheRechercheServeurParUDP> Fiche;
    int64_t Maintenant = 1000000;
};

} // namespace

TEST_F(RechercheServeurParUDP, TheRequestsBytesAndTheRepliesThatCount)
{
    Ouvrir();
    const TypeDemande d = Repondeur.Demande();
    EXPECT_EQ(d.Destination, 0);
    QByteArray attendu("\x50VlrOrna");
    attendu += QStringLiteral("Demande présence serveur depuis %1").arg(Information->GetNomAvecVersion(4, 2)).toUtf8();
    EXPECT_EQ(d.Octets, attendu);
    EXPECT_FALSE(d.Octets.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(Fiche->windowTitle(), QStringLiteral("Rechercher un serveur sur le réseau"));

    const QByteArray message = MessageHote(QStringLiteral("serveur-a"), 21200, QStringLiteral("Lycee.vwb"), VersionConsole());
    // nothing from a short reply, another marker, a wrong checksum or an unreadable host message
    Repondeur.Brut("0", QByteArray("\x50VlrOrna", 8) + QByteArray(4, '\0'));
    Repondeur.Repondre("0", message, 0, QByteArray("\x50VlrOrnb"));
    Repondeur.Repondre("0", message, 1);
    EXPECT_TRUE(Fiche->DiffusionEnCours());
    // a well-formed reply to the group's request ends the broadcast, even one that adds nothing
    Repondeur.Repondre("0", QByteArray("pas du XML"));
    EXPECT_FALSE(Fiche->DiffusionEnCours());
    EXPECT_EQ(Fiche->Serveurs()->Nombre(), 0);

    Repondeur.Repondre("0", message);
    ASSERT_EQ(Lignes(), QStringList{QStringLiteral("serveur-a 21200 Lycee.vwb")});
    TypeAffichageServeurUDP s = Fiche->Serveurs()->GetArticle(Fiche->Serveurs()->NumeroAPosition(0));
    EXPECT_EQ(s.TickcountMax, Maintenant + 7000);
    EXPECT_FALSE(s.AdresseLocale);   // a loopback sender is not one of this machine's addresses
    EXPECT_EQ(s.VersionCompatible, C::CA_MiseAJourInutile);
    EXPECT_EQ(AdresseWinsockEnChaine(s.Adresse), QStringLiteral("127.0.0.1:%1").arg(Repondeur.Port));

    // the same sender again replaces its row and pushes its expiry
    Maintenant += 3000;
    Repondeur.Repondre("0", MessageHote(QStringLiteral("serveur-a"), 21300, QStringLiteral("Lycee.vwb"), VersionConsole()));
    ASSERT_EQ(Lignes(), QStringList{QStringLiteral("serveur-a 21300 Lycee.vwb")});
    EXPECT_EQ(Fiche->Serveurs()->GetArticle(Fiche->Serveurs()->NumeroAPosition(0)).TickcountMax, Maintenant + 7000);
    // another source port of the same host is another row
    Repondeur.Repondre("autre", MessageHote(QStringLiteral("serveur-a"), 21400, QStringLiteral("College.vwb"), VersionConsole()));
    EXPECT_EQ(Fiche->Serveurs()->Nombre(), 2);

    // the purge of a tick drops the rows whose last reply is more than 7 s old
    Maintenant += 7001;
    Fiche->SurTimer();
    EXPECT_EQ(Fiche->Serveurs()->Nombre(), 0);
    EXPECT_EQ(Fiche->ListeServeursUDP->Liste()->RowCount() - Fiche->ListeServeursUDP->GetFixedRows(), 0);
}

TEST_F(RechercheServeurParUDP, RequestsAlternateUntilTheGroupAnswers)
{
    Ouvrir();
    const QByteArray message = MessageHote(QStringLiteral("c"), 21200, QString(), VersionConsole());
    std::vector<int> destinations{Repondeur.Demande().Destination};
    const auto tic = [&] {
        Fiche->SurTimer();
        destinations.push_back(Repondeur.Demande().Destination);
    };
    tic();   // broadcast
    // a reply while the last request went to the broadcast address keeps the alternation
    Repondeur.Repondre("1", message);
    EXPECT_TRUE(Fiche->DiffusionEnCours());
    tic();   // group
    tic();   // broadcast
    tic();   // group
    Repondeur.Repondre("0", message);
    EXPECT_FALSE(Fiche->DiffusionEnCours());
    tic();
    tic();
    EXPECT_EQ(destinations, (std::vector<int>{0, 1, 0, 1, 0, 0, 0}));
}

TEST_F(RechercheServeurParUDP, ThisMachinesServersFirstThenByAddressThenByBaseName)
{
    Ouvrir();
    const auto ajouter = [&](const char* AAdresse, bool ALocale, const char* ABase) {
        TypeAffichageServeurUDP s;
        s.Adresse = ChaineEnAdresseWinsock(2, QString::fromLatin1(AAdresse));
        s.AdresseLocale = ALocale;
        s.NomBase = QString::fromLatin1(ABase);
        s.Hote = QString::fromLatin1(AAdresse);
        s.TickcountMax = Maintenant + 7000;
        Fiche->Serveurs()->Creer(s);
    };
    ajouter("10.0.0.9:5000", false, "b");
    ajouter("192.168.1.2:5000", true, "z");
    ajouter("10.0.0.10:5000", false, "a");
    ajouter("10.0.0.9:4000", false, "c");
    ajouter("192.168.1.1:5000", true, "y");
    QStringList hotes;
    for (int32_t i = 0; i < Fiche->Serveurs()->Nombre(); ++i)
        hotes << Fiche->Serveurs()->GetArticle(Fiche->Serveurs()->NumeroAPosition(i)).Hote;
    EXPECT_EQ(hotes, (QStringList{QStringLiteral("192.168.1.1:5000"), QStringLiteral("192.168.1.2:5000"),
                                  QStringLiteral("10.0.0.9:4000"), QStringLiteral("10.0.0.9:5000"),
                                  QStringLiteral("10.0.0.10:5000")}));
    // the address index finds a sender by its bytes
    EXPECT_NE(Fiche->Serveurs()->ChercherParAdresse(ChaineEnAdresseWinsock(2, QStringLiteral("10.0.0.9:4000"))), 0u);
    EXPECT_EQ(Fiche->Serveurs()->ChercherParAdresse(ChaineEnAdresseWinsock(2, QStringLiteral("10.0.0.9:4001"))), 0u);
}

TEST_F(RechercheServeurParUDP, TheChoiceButtonFollowsTheSelectedServersCompatibility)
{
    Ouvrir();
    Repondeur.Demande();
    const TypeVersion v = VersionConsole();
    ASSERT_GE(v.Numeros.size(), 4);
    const auto avec = [&](int32_t AIndex, int32_t ADelta) {
        TypeVersion r = v;
        r.Numeros[AIndex] = uint32_t(int64_t(r.Numeros[AIndex]) + ADelta);
        return r;
    };
    struct Cas
    {
        const char* nom;
        TypeVersion version;
        TypeProduitVelloriaWorks produit;
        C attendu;
        bool choix;
    };
    const Cas cas[] = {
        {"même version", v, TypeProduitVelloriaWorks::PVW_MD, C::CA_MiseAJourInutile, true},
        {"plus récente au 4e numéro", avec(3, 1), TypeProduitVelloriaWorks::PVW_MD, C::CA_MiseAJourPossible, true},
        {"plus récente au 3e numéro", avec(2, 1), TypeProduitVelloriaWorks::PVW_MD, C::CA_MiseAJourObligatoire, true},
        {"plus ancienne au 4e numéro", avec(3, v.Numeros[3] ? -1 : 0), TypeProduitVelloriaWorks::PVW_MD,
         v.Numeros[3] ? C::CA_VersionsCompatibles : C::CA_MiseAJourInutile, true},
        {"autre millésime", avec(1, 1), TypeProduitVelloriaWorks::PVW_MD, C::CA_InstallationMillesimeObligatoire, false},
        {"autre produit", v, TypeProduitVelloriaWorks::PVW_SCRIVO, C::CA_ApplicationsIncompatibles, false},
    };
    for (const Cas& c : cas) {
        Fiche->Serveurs()->Vider();
        Fiche->TraiterReponse(MessageHote(QStringLiteral("h"), 21200, QString(), c.version, c.produit),
                              ChaineEnAdresseWinsock(2, QStringLiteral("10.1.1.1:21200")));
        ASSERT_EQ(Fiche->Serveurs()->Nombre(), 1) << c.nom;
        EXPECT_EQ(Fiche->Serveurs()->GetArticle(Fiche->Serveurs()->NumeroAPosition(0)).VersionCompatible, c.attendu) << c.nom;
        Fiche->ListeServeursUDP->ViderSelection();
        Fiche->ListeServeursUDP->SelectionnerLigne(1);
        if (Fiche->ListeServeursUDP->SurSelection) Fiche->ListeServeursUDP->SurSelection(nullptr);
        EXPECT_EQ(Fiche->BoutonCreer->isEnabled(), c.choix) << c.nom;
    }
    // an edit of the row chooses it when the button allows
    Fiche->ValiderEdition();
    EXPECT_EQ(Fiche->result(), 0);
}

// The list is one the user works in: a click on a title sorts by that column, a typed text goes to
// the first row of the sort column starting with it, Ctrl+C copies the rows as drawn, a cut cell
// shows whole in its hint.
TEST_F(RechercheServeurParUDP, TheListSortsFromItsTitlesFindsATypedTextAndCopiesItsRows)
{
    Ouvrir();
    Fiche->resize(830, 325);
    Fiche->show();
    const TypeVersion v = VersionConsole();
    Fiche->TraiterReponse(MessageHote(QStringLiteral("alpha"), 21200, QStringLiteral("Lycée.xi"), v, TypeProduitVelloriaWorks::PVW_MD),
                          ChaineEnAdresseWinsock(2, QStringLiteral("10.1.1.1:21200")));
    Fiche->TraiterReponse(MessageHote(QStringLiteral("beta"), 21300, QStringLiteral("Collège.xi"), v, TypeProduitVelloriaWorks::PVW_MD),
                          ChaineEnAdresseWinsock(2, QStringLiteral("10.1.1.2:21200")));
    ASSERT_EQ(Fiche->Serveurs()->Nombre(), 2);
    const auto bases = [&] {
        QStringList r;
        TypeAffichageServeurUDP s;
        for (int32_t row = 1; Fiche->GetServeurDeLigne(row, s); ++row) r << s.NomBase;
        return r;
    };
    TVelloriaListe* grille = Fiche->ListeServeursUDP->Liste();
    // sorted by host, the table's order: a typed "be" finds beta
    EXPECT_EQ(bases(), (QStringList{QStringLiteral("Lycée.xi"), QStringLiteral("Collège.xi")}));
    grille->setFocus();
    QTest::keyClicks(grille, QStringLiteral("be"));
    ASSERT_EQ(Fiche->ListeServeursUDP->GetNombreLignesSelectionnees(), 1);
    EXPECT_EQ(Fiche->ListeServeursUDP->GetLigneSelectionnee(1), 2u);
    QTest::keyClick(grille, Qt::Key_Escape);
    // the base name's title clicked: sorted by base name, the selected server kept
    const TRect titre = grille->CellRect(1, 0, false);
    QTest::mouseClick(grille, Qt::LeftButton, {}, QPoint((titre.Left + titre.Right) / 2, (titre.Top + titre.Bottom) / 2));
    EXPECT_EQ(Fiche->ListeServeursUDP->NomColonneTri(1), QStringLiteral("NomBase"));
    EXPECT_EQ(bases(), (QStringList{QStringLiteral("Collège.xi"), QStringLiteral("Lycée.xi")}));
    TypeAffichageServeurUDP choisi;
    ASSERT_TRUE(Fiche->GetServeurSelectionne(choisi));
    EXPECT_EQ(choisi.NomBase, QStringLiteral("Collège.xi"));
    QTest::keyClicks(grille, QStringLiteral("lyc"));
    ASSERT_TRUE(Fiche->GetServeurSelectionne(choisi));
    EXPECT_EQ(choisi.NomBase, QStringLiteral("Lycée.xi"));
    // Ctrl+C the selected row, Ctrl+Shift+C all of them, with the titles
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grille, Qt::Key_C, Qt::ControlModifier);
    QString copie = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copie.contains(QStringLiteral("\"alpha : 21200\"\tLycée.xi\t"))) << qPrintable(copie);
    EXPECT_FALSE(copie.contains(QStringLiteral("beta"))) << qPrintable(copie);
    QTest::keyClick(grille, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    copie = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copie.startsWith(QStringLiteral("Poste\t\"Nom de la base\"\tVersion"))) << qPrintable(copie);
    EXPECT_TRUE(copie.contains(QStringLiteral("\"beta : 21300\"\tCollège.xi\t"))) << qPrintable(copie);
    // a host cut by a narrow column shows whole in the hint over its cell
    Fiche->ListeServeursUDP->SetLargeurColonne(QStringLiteral("NomPoste"), 40);
    grille->grab();
    const TRect cellule = grille->CellRect(0, 1, false);
    int32_t delai = 0;
    const QString bulle = grille->HintEnPoint(TPoint{cellule.Left + 10, (cellule.Top + cellule.Bottom) / 2}, delai);
    EXPECT_TRUE(bulle.contains(QStringLiteral("beta : 21300"))) << qPrintable(bulle);
}

TEST_F(RechercheServeurParUDP, ThePortEditRestartsOnlyOnAnotherPort)
{
    Ouvrir();
    Repondeur.Demande();
    Repondeur.Repondre("0", MessageHote(QStringLiteral("c"), 21200, QString(), VersionConsole()));
    ASSERT_EQ(Fiche->Serveurs()->Nombre(), 1);
    const QString port = QString::number(Repondeur.Port);
    struct Cas
    {
        QString texte;
        int32_t lignes;
        QString affiche;
        int messages;
    };
    const Cas cas[] = {
        {port, 1, port, 0},                   // the same port: no restart
        {QStringLiteral("   "), 1, QStringLiteral("   "), 0},   // empty: left as it is
        {QStringLiteral("abc"), 1, port, 1},  // invalid: its message, the port shown again
        {QStringLiteral("40001"), 0, QStringLiteral("40001"), 0},   // another: the list empties at once
    };
    for (const Cas& c : cas) {
        Boites->Boites.clear();
        Fiche->EditPortUDP->setText(c.texte);
        Fiche->EditPortUDPExit();
        EXPECT_EQ(Fiche->Serveurs()->Nombre(), c.lignes) << c.texte.toStdString();
        EXPECT_EQ(Fiche->EditPortUDP->text(), c.affiche) << c.texte.toStdString();
        EXPECT_EQ(Boites->Boites.size(), c.messages) << c.texte.toStdString();
    }
    EXPECT_EQ(Boites->Boites.value(0), QString());
    EXPECT_EQ(Fiche->Parametres().PortUDPServeur, 40001);
}

TEST_F(RechercheServeurParUDP, ASocketThatCannotBeOpenedClosesTheSearchWithItsMessage)
{
    // an address of no interface of this machine
    TFicheRechercheServeurParUDP::AdresseLiaison = QStringLiteral("192.0.2.1");
    Ouvrir();
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("L'initialisation de la recherche UDP a échoué (bind, 10049) : ")))
        << Boites->Boites[0].toStdString();
    EXPECT_FALSE(Fiche->SocketOuverte());
    EXPECT_FALSE(Fiche->Timer()->isActive());
    EXPECT_EQ(Fiche->result(), int(mrCancel));
    EXPECT_EQ(Repondeur.Demande(300).Destination, -1);

    // the routine the screens call gives up at once, the parameters handed back
    TypeParametresRechercheUDP p = Parametres;
    TypeAffichageServeurUDP s;
    bool ouverte = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (QWidget* f = QApplication::activeModalWidget()) {
            ouverte = true;
            f->close();
        }
    });
    guet.start(5);
    EXPECT_FALSE(RechercherServeurParUDP(p, TParametresRechercheUDP::ParametresParDefaut(), Information.Get(), true, 3, 16, 32,
                                         QStringLiteral("Sélectionner"), s));
    EXPECT_FALSE(ouverte);
    EXPECT_EQ(p.PortUDPServeur, Parametres.PortUDPServeur);
}
