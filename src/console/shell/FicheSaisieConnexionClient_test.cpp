// The three screens around the search: the advanced settings (Réinitialiser then Annuler keeps
// everything, a bad group is refused), the connection frame (what it passes on and the order of
// its events) and the direct-connection dialog (Valider's state, forbidden ports, a searched
// server forgotten once the host is typed otherwise).
#include "console/shell/FicheParametrageRechercheUDP.h"
#include "console/shell/FicheSaisieConnexionClient.h"
#include "console/shell/FrameConnexionServeurAvecDecouverte.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/orthographe/ModalesEssai_test.h"
#include "application/IdentiteEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sets just the port and the IPv4 group, the two values these tests compare; the group is given as
// text and converted.
TypeParametresRechercheUDP ParametresUdp(uint16_t APort, const char* AGroupe)
{
    TypeParametresRechercheUDP p;
    p.PortUDPServeur = APort;
    p.AdresseGroupeMulticastV4 = ChaineEnAdresseWinsock(2, QString::fromLatin1(AGroupe));
    return p;
}

// Redirects message boxes to a recorder, so a test can compare the exact texts shown instead of
// facing a real box. GoogleTest builds a new fixture for each test, so the recorded list starts
// empty each time.
class EcransRechercheUDP : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Boites = NewObject<TBoitesRelevees>();
        Pile = NewObject<TPileGestionMessageSimple>(Boites.Get());
        ExtensionBoites = std::make_unique<TExtensionEssai<IPileGestionMessageSimple>>(Pile.Get());
    }
    // Declaration order matters: members are destroyed in reverse, so the extension goes first,
    // then the stack it was given, then the recorder behind that stack.
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    std::unique_ptr<TExtensionEssai<IPileGestionMessageSimple>> ExtensionBoites;
};

// The search parameters of the process, which the frame's search writes back.
class TParametresUdpEssai : public TAvecInterfaces<TObjetInterfacable, IParametresRechercheUDP>
{
    VW_CLASS(TParametresUdpEssai, TObjetInterfacable)
public:
    TParametresUdpEssai() : inherited(true) {}
    void SetPortUDPServeur(uint16_t APort) override { P.PortUDPServeur = APort; }
    void SetAdresseGroupeMulticastV4(const TypeAdresseWinsock& A) override { P.AdresseGroupeMulticastV4 = A; }
    TypeParametresRechercheUDP GetParametres() override { return P; }
    TypeParametresRechercheUDP GetParametresParDefaut() override { return TParametresRechercheUDP::ParametresParDefaut(); }
    // Public so that a test can read what was written back. Port 21300 differs from the default
    // 21200, which shows whether current or default values reached the search.
    TypeParametresRechercheUDP P = ParametresUdp(21300, "239.192.0.50");
};

} // namespace

TEST_F(EcransRechercheUDP, ResettingThenCancellingLeavesTheParametersAndABadGroupIsRefused)
{
    const TypeParametresRechercheUDP defauts = TParametresRechercheUDP::ParametresParDefaut();
    TypeParametresRechercheUDP p = ParametresUdp(21300, "239.192.0.50");
    // The handler is registered before the call that opens the dialog, because that call blocks
    // until the dialog closes; the checks run while it is open.
    QuandFicheModale<TFicheParametrageRechercheUDP>([](TFicheParametrageRechercheUDP* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Paramétrage avancé recherche UDP"));
        EXPECT_EQ(f->EditPort->text(), QStringLiteral("21300"));
        EXPECT_EQ(f->EditAdresseMulticastIPV4->text(), QStringLiteral("239.192.0.50"));
        f->BoutonReInitialiserClick();
        EXPECT_EQ(f->EditPort->text(), QStringLiteral("21200"));
        EXPECT_EQ(f->EditAdresseMulticastIPV4->text(), QStringLiteral("239.192.0.48"));
        QTest::mouseClick(f->BoutonAnnuler, Qt::LeftButton);
    });
    EXPECT_FALSE(ParametrerRechercheUDP(p, defauts));
    EXPECT_EQ(p.PortUDPServeur, 21300);
    EXPECT_EQ(AdresseWinsockEnChaine(p.AdresseGroupeMulticastV4), QStringLiteral("239.192.0.50"));

    QuandFicheModale<TFicheParametrageRechercheUDP>([this](TFicheParametrageRechercheUDP* f) {
        // 300 exceeds the 255 an IPv4 byte can hold. The exit method is called directly, so the
        // check does not depend on real focus changes.
        f->EditAdresseMulticastIPV4->setText(QStringLiteral("239.300.0.1"));
        f->EditAdresseMulticastIPV4Exit();
        EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Adresse de type IPV4 invalide : 239.300.0.1")});
        // A valid group replaces the refused one before Valider is clicked, so the second run ends
        // in acceptance and both new values reach p.
        f->EditAdresseMulticastIPV4->setText(QStringLiteral("239.192.0.60"));
        f->EditPort->setText(QStringLiteral("21400"));
        QTest::mouseClick(f->BoutonValider, Qt::LeftButton);
    });
    EXPECT_TRUE(ParametrerRechercheUDP(p, defauts));
    EXPECT_EQ(p.PortUDPServeur, 21400);
    EXPECT_EQ(AdresseWinsockEnChaine(p.AdresseGroupeMulticastV4), QStringLiteral("239.192.0.60"));
}

TEST_F(EcransRechercheUDP, TheFramePassesOnWhatWasEnteredAndFiresItsEventsInOrder)
{
    TFrame_ConnexionServeurAvecDecouverte frame(nullptr);
    // One list shared by the four callbacks, so a comparison checks the order of events as well as
    // their content.
    QStringList evenements;
    frame.SurChangementAdresse = [&](const QString& A) { evenements << QStringLiteral("adresse ") + A; };
    frame.SurChangementPort = [&](uint16_t P) { evenements << QStringLiteral("port %1").arg(P); };
    frame.SurPortSaisi = [&] { evenements << QStringLiteral("port saisi"); };
    frame.SurFinSaisie = [&] { evenements << QStringLiteral("fin"); };
    frame.Initialiser(QStringLiteral("10.0.0.1"), 21200, true);
    // isVisibleTo asks whether the button would show if the frame did; isVisible would be false in
    // both checks, as the frame is not shown here.
    EXPECT_FALSE(frame.BtnRechercheUDP->isVisibleTo(&frame));
    frame.ActiverRecherche(3, 16, 32, false, QString(), QString());
    EXPECT_TRUE(frame.BtnRechercheUDP->isVisibleTo(&frame));

    // an address typed with spaces loses them; a host name keeps what was typed
    struct Cas
    {
        QString saisi;
        QStringList attendus;
    };
    const Cas cas[] = {
        {QStringLiteral(" 192. 168 .1.20 "), {QStringLiteral("adresse 192.168.1.20")}},
        {QStringLiteral("fe80 :: 1"), {QStringLiteral("adresse fe80::1")}},
        {QStringLiteral("serveur du lycee"), {QStringLiteral("adresse serveur du lycee")}},
        {QStringLiteral("   "), {}},
    };
    // Returning false stands for a port entry left without a value, which removes port events from
    // the address cases.
    frame.SaisiePort = [](QWidget*, uint16_t&) { return false; };
    for (const Cas& c : cas) {
        // Also discards, on the first pass, anything recorded while the frame was being set up.
        evenements.clear();
        // Replaced on every pass because it captures the current row by reference; the click below
        // uses it before the row goes out of scope.
        frame.SaisieTexte = [&](QWidget*, QString& ATexte) {
            ATexte = c.saisi;
            return true;
        };
        frame.EditAdresseIPClick();
        // the port entry follows the address at once; nothing entered there: only the end
        EXPECT_EQ(evenements, c.attendus + QStringList{QStringLiteral("fin")}) << c.saisi.toStdString();
    }

    // the same port again: entered, not changed
    evenements.clear();
    frame.SaisiePort = [](QWidget*, uint16_t& APort) {
        // 21200 is the port given to Initialiser, and no case above entered another. The frame
        // must therefore report the entry and the end, without "port 21200" between them.
        APort = 21200;
        return true;
    };
    frame.EditPortTCPClick();
    EXPECT_EQ(evenements, (QStringList{QStringLiteral("port saisi"), QStringLiteral("fin")}));

    // a server chosen by search: its address, then its port from 0 even when it is the frame's
    const RefPtr<TParametresUdpEssai> udp(NewObject<TParametresUdpEssai>());
    TExtensionEssai<IParametresRechercheUDP> extensionUdp(udp.Get());
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    TExtensionEssai<IInformationApplication> extensionInformation(information.Get());
    frame.Recherche = [](TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP&, TypeAffichageServeurUDP& AServeur) {
        // Shows that the frame starts the search from the current parameters, 21300, and not from
        // the defaults, 21200.
        EXPECT_EQ(AParametres.PortUDPServeur, 21300);
        AParametres.PortUDPServeur = 21500;
        AServeur.Hote = QStringLiteral("controleur");
        AServeur.PortTCP = 21200;
        return true;
    };
    evenements.clear();
    frame.BtnRechercheUDPClick();
    // No "port saisi" here: that event belongs to a port entered by hand, not to one that comes
    // with a chosen server.
    EXPECT_EQ(evenements, (QStringList{QStringLiteral("adresse controleur"), QStringLiteral("port 21200"), QStringLiteral("fin")}));
    EXPECT_EQ(udp->P.PortUDPServeur, 21500);   // what the dialog left is kept

    // nothing chosen: the parameters still go back, then the end of entry
    frame.Recherche = [](TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP&, TypeAffichageServeurUDP&) {
        // A third value, different from 21300 and 21500, so the final check cannot pass on what an
        // earlier step left behind.
        AParametres.PortUDPServeur = 21600;
        return false;
    };
    evenements.clear();
    frame.BtnRechercheUDPClick();
    EXPECT_EQ(evenements, QStringList{QStringLiteral("fin")});
    EXPECT_EQ(udp->P.PortUDPServeur, 21600);
}

TEST_F(EcransRechercheUDP, TheDirectConnectionDialog)
{
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const TypeParametresRechercheUDP defauts = TParametresRechercheUDP::ParametresParDefaut();
    TypeParametresRechercheUDP courants = defauts;
    QString hote = QStringLiteral("serveur.lycee.fr");
    uint16_t port = 21210;
    QString designation = QStringLiteral("Lycée");
    // Starts from a real product so that the unassigned one expected after the call can only have
    // been written by it.
    auto produit = TypeProduitVelloriaWorks::PVW_OKT;

    // Valider needs a designation; a forbidden port is refused with its message
    QuandFicheModale<TFicheSaisieConnexionClient>([this](TFicheSaisieConnexionClient* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Modifier le serveur"));
        EXPECT_FALSE(f->PanelRechercheUDP->isVisibleTo(f));
        // 21210 is not in the forbidden list {21200, 21201} passed to the call below, so the
        // initial values are acceptable as they stand.
        EXPECT_TRUE(f->BtnValider->isEnabled());
        f->EditDescription->clear();
        // The button can be tested straight after the edit changes, since textChanged is handled
        // synchronously.
        EXPECT_FALSE(f->BtnValider->isEnabled());
        f->EditDescription->setText(QStringLiteral("Lycée Hugo"));
        f->EditPort->setText(QStringLiteral("21201"));
        EXPECT_FALSE(f->BtnValider->isEnabled());
        // Typing the forbidden port merely disabled the button; the message comes from the exit
        // method, called here directly.
        f->EditPortExit();
        EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Le port 21201 n'est pas autorisé dans ce contexte")});
        // Spaces around the port and host do not block Valider, and the results checked after the
        // call come back without them: 21220 and "autre.lycee.fr".
        f->EditPort->setText(QStringLiteral(" 21220 "));
        f->EditNomDHote->setText(QStringLiteral(" autre.lycee.fr "));
        EXPECT_TRUE(f->BtnValider->isEnabled());
        QTest::mouseClick(f->BtnValider, Qt::LeftButton);
    });
    // Host, port, designation and product are passed by reference, so the checks below read what
    // the dialog wrote into them.
    EXPECT_TRUE(SaisirConnexionClient(information.Get(), defauts, courants, false, 0, 0, 0, {21200, 21201}, hote, port, designation,
                                      produit));
    EXPECT_EQ(hote, QStringLiteral("autre.lycee.fr"));
    EXPECT_EQ(port, 21220);
    EXPECT_EQ(designation, QStringLiteral("Lycée Hugo"));
    EXPECT_EQ(produit, TypeProduitVelloriaWorks::PVW_NONASSIGNE);   // changed, and no server kept

    // a server chosen by search, then another host typed: the server is forgotten
    TFicheSaisieConnexionClient fiche(nullptr);
    // This form is driven without exec, so its state can be examined between steps. It reuses the
    // host, port and designation left by the first part, with search enabled and no forbidden
    // port.
    fiche.Initialiser(information.Get(), defauts, courants, true, 3, 16, 32, {}, hote, port, designation);
    EXPECT_TRUE(fiche.PanelRechercheUDP->isVisibleTo(&fiche));
    // Replaces the search dialog, which would otherwise open and wait for a user.
    fiche.Recherche = [](TypeParametresRechercheUDP&, const TypeParametresRechercheUDP&, TypeAffichageServeurUDP& AServeur) {
        AServeur.Hote = QStringLiteral("srv-planning");
        AServeur.PortTCP = 21230;
        AServeur.NomBase = QStringLiteral("Lycee Hugo.vwb");
        AServeur.GenreProduit = TypeProduitVelloriaWorks::PVW_MD;
        return true;
    };
    fiche.RechercherServeurUDP();
    // done records its code even though the form was never shown, so result() gives what exec
    // would have returned.
    EXPECT_EQ(fiche.result(), int(mrOk));
    EXPECT_TRUE(fiche.DepuisRecherche());
    EXPECT_EQ(fiche.EditNomDHote->text(), QStringLiteral("srv-planning"));
    EXPECT_EQ(fiche.EditPort->text(), QStringLiteral("21230"));
    // The extension of the database name is gone from the designation.
    EXPECT_EQ(fiche.EditDescription->text(), QStringLiteral("Lycee Hugo"));
    EXPECT_EQ(fiche.ServeurChoisi().GenreProduit, TypeProduitVelloriaWorks::PVW_MD);
    fiche.EditNomDHoteExit();
    EXPECT_EQ(fiche.ServeurChoisi().GenreProduit, TypeProduitVelloriaWorks::PVW_MD);   // the same host keeps it
    // Changing the text alone leaves the kept server in place; the exit call on the next line is
    // what compares the hosts and clears it.
    fiche.EditNomDHote->setText(QStringLiteral("srv-planning2"));
    fiche.EditNomDHoteExit();
    EXPECT_EQ(fiche.ServeurChoisi().GenreProduit, TypeProduitVelloriaWorks::PVW_NONASSIGNE);
    // The whole record is reset, host included, not just the product.
    EXPECT_TRUE(fiche.ServeurChoisi().Hote.isEmpty());
}
