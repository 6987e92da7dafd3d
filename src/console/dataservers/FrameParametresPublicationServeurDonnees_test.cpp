// The publication settings page: what each state lets the administrator change, what goes to the
// controller (and in which form) for each field, the messages of refusals, the single-card switch
// asked first and its failures told, and the page without a base.
#include "console/dataservers/FrameParametresPublicationServeurDonnees.h"
#include "console/dataservers/ContenuAffAdresseIP.h"
#include "console/dataservers/PublicationEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiPublication;

namespace {

// Builds the page over the inherited fake controller and replaces the in-place editors with
// callbacks, so a test sets Texte, Port or AvecTexte first, then clicks, then compares Ouverts,
// the journal of calls and the messages.
struct TPageEssai : TPublicationEssai
{
    // Declared in the derived struct, so it is destroyed before the inherited members whose user
    // base it points to. It has no Qt parent, which leaves this pointer as its sole owner.
    std::unique_ptr<TFrameParametresPublicationServeurDonnees> Page;
    QList<TVWPanelEdit*> Ouverts;   // the fields whose editor opened
    QString Texte;                  // what the text editor gives
    // Result of both editor callbacks. False plays a cancelled entry: the opening is still
    // recorded in Ouverts, but the page is told that nothing was entered.
    bool AvecTexte = true;
    // Empty until a port editor opens, which tells an editor that never opened from one that
    // opened at 0.
    std::optional<uint16_t> PortInitial;   // the port editor's starting value
    uint16_t Port = 0;
    bool AvecDroit = true;

    TPageEssai()
    {
        Page = std::make_unique<TFrameParametresPublicationServeurDonnees>(nullptr, Gestion.Get());
        // The callbacks capture this, so the fixture must stay at the address where it was built.
        // AvecDroit is read at call time, so a test can withdraw the right after construction and
        // show the server again.
        Page->FournisseurUtilisateur = [this]() -> TQui* { return AvecDroit ? Qui.get() : nullptr; };
        Page->SaisieTexte = [this](TVWPanelEdit* AChamp, QString& ATexte) {
            Ouverts << AChamp;
            ATexte = Texte;
            return AvecTexte;
        };
        Page->SaisiePort = [this](TVWPanelEdit* AChamp, uint16_t& APort) {
            Ouverts << AChamp;
            // APort carries the starting value in and the entered value out, so it has to be saved
            // before the next line overwrites it.
            PortInitial = APort;
            APort = Port;
            return AvecTexte;
        };
    }
    void Afficher(uint8_t AEtat) { Page->AfficherServeur(Serveur, AEtat); }
    // The order matters: Cliquer returns names in the order of the clicks, and the expected lists
    // follow this one. Fields of both network layouts are included, so those of the layout not in
    // use are clicked too.
    QList<TVWPanelEdit*> Champs() const
    {
        return {Page->EditNomPublication, Page->EditURLServeurExterne, Page->EditTCPServeurExterne, Page->Edit1CRAdresseIP,
                Page->Edit1CRNom, Page->Edit1CRPort, Page->EditPCRNom, Page->EditPCRPortEcoute};
    }
    // Each field clicked once, in order: those whose editor opened.
    QStringList Cliquer(const QList<TVWPanelEdit*>& AChamps)
    {
        Ouverts.clear();
        // Calls the handler directly instead of sending a mouse event, so the result shows what
        // the handler itself lets through for the current state and layout.
        for (TVWPanelEdit* c : AChamps) Page->ClicChamp(c);
        QStringList r;
        for (TVWPanelEdit* c : Ouverts) r << c->objectName();
        return r;
    }
};

} // namespace

TEST(FrameParametresPublicationServeurDonnees, WhatEachStateLetsTheAdministratorChange)
{
    TPageEssai e;
    e.Ecrire([](TypeParametresPublication& p) {
        p.AdressesIPLocale = {QStringLiteral("10.0.0.5")};
        p.PortTcpEcoute = 49300;
        p.NomMachineLocal = QStringLiteral("SRV-PLANNING");
    });
    // enabled state of each field apart, then the editors a click opens
    e.Afficher(2);
    // isVisibleTo tells whether the widget would be visible if the page were shown; isVisible
    // would be false here, because this test never shows the page.
    EXPECT_TRUE(e.Page->ImageExplication->isVisibleTo(e.Page.get()));
    EXPECT_EQ(e.Page->ImageExplication->toolTip(), QStringLiteral("Ce serveur est en service, il n'est plus modifiable."));
    // AvecTexte is still true here, so an editor opened by mistake would appear in this list and
    // could also send a call, which the next check would catch.
    EXPECT_EQ(e.Cliquer(e.Champs()), QStringList());
    EXPECT_TRUE(e.Journal.Appels.isEmpty());

    e.Afficher(1);
    EXPECT_EQ(e.Page->ImageExplication->toolTip(),
              QStringLiteral("Ce serveur est utilisé, l'adresse IP et le nom ne sont plus modifiables."));
    // From here the editors are opened and cancelled, so the clicks leave the stored name, address
    // and port as written above for the caption checks further on.
    e.AvecTexte = false;
    // With one local address in state 1, the port of the single-card panel opens while its address
    // and name stay closed. The multi-card name and port stay closed too, that panel being hidden.
    EXPECT_EQ(e.Cliquer(e.Champs()),
              (QStringList{QStringLiteral("EditNomPublication"), QStringLiteral("EditURLServeurExterne"),
                           QStringLiteral("EditTCPServeurExterne"), QStringLiteral("Edit1CRPort")}));
    EXPECT_TRUE(e.Page->ListeAdresses()->Options().EstVide()) << "no creation line, editing or deletion";
    // one local address: only the single-card panel, captioned, without radio buttons
    EXPECT_TRUE(e.Page->PanelUneCarteReseau->isVisibleTo(e.Page.get()));
    EXPECT_FALSE(e.Page->PanelPlusieursCartesReseau->isVisibleTo(e.Page.get()));
    EXPECT_FALSE(e.Page->RBUneCarteReseau->isVisibleTo(e.Page.get()));
    EXPECT_EQ(e.Page->LabelUneCarteReseau->Caption(), QStringLiteral("Une seule carte réseau sur le poste abritant \"SRV-PLANNING\""));
    EXPECT_EQ(e.Page->Edit1CRAdresseIP->Caption(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(e.Page->Edit1CRPort->Caption(), QStringLiteral("49300"));

    // The number of local addresses picks the layout in state 1: one gives the single-card panel,
    // two give the multi-card panel. The server is shown again after the write so that the page
    // reads the new list.
    e.Ecrire([](TypeParametresPublication& p) { p.AdressesIPLocale = {QStringLiteral("10.0.0.5"), QStringLiteral("10.0.1.5")}; });
    e.Afficher(1);
    EXPECT_FALSE(e.Page->PanelUneCarteReseau->isVisibleTo(e.Page.get()));
    EXPECT_TRUE(e.Page->PanelPlusieursCartesReseau->isVisibleTo(e.Page.get()));
    EXPECT_EQ(e.Page->EditPCRNom->Caption(), QStringLiteral("SRV-PLANNING"));

    e.Afficher(0);
    EXPECT_FALSE(e.Page->ImageExplication->isVisibleTo(e.Page.get()));
    EXPECT_TRUE(e.Page->RBPlusieursCartesReseau->Checked());
    // The two addresses select the multi-card choice, so its name and port open and the
    // single-card fields do not. The machine name, closed in state 1, can be edited in state 0.
    EXPECT_EQ(e.Cliquer(e.Champs()),
              (QStringList{QStringLiteral("EditNomPublication"), QStringLiteral("EditURLServeurExterne"),
                           QStringLiteral("EditTCPServeurExterne"), QStringLiteral("EditPCRNom"), QStringLiteral("EditPCRPortEcoute")}));
    EXPECT_TRUE(e.Page->ListeAdresses()->AvecOption(TypeOptionListeSelec::cSelecAvecLigneNouveau));

    // a user neither super-administrator nor administrator of this server: nothing enabled
    e.AvecDroit = false;
    // State 0 is the one that allows the most, so whatever is disabled now is disabled by the
    // missing right and not by the state.
    e.Afficher(0);
    for (TVWPanelEdit* c : e.Champs()) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{e.Page->RBUneCarteReseau, e.Page->RBPlusieursCartesReseau,
                                                      e.Page->RBPCRToutesLesAdresses, e.Page->RBPCRUniquementAdresse,
                                                      e.Page->CBPCRUniquementAdresse, e.Page->ListeAdresses()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// The rows share one fixture and run in order, so stored values carry over: the blank name in the
// second row is refused and the field must show "Lycée Hugo" again, stored by the first.
TEST(FrameParametresPublicationServeurDonnees, WhatEachFieldSendsAndTheMessagesOfItsRefusals)
{
    TPageEssai e;
    e.Afficher(0);
    auto champ = [&](const char* ANom) { return e.Page->findChild<TVWPanelEdit*>(QString::fromLatin1(ANom)); };
    const struct
    {
        // Object name of the field, used by findChild above; renaming the control in the page
        // without changing the table breaks the lookup.
        const char* champ;
        const char* saisi;
        // Null means that no call may be made. An empty argument is still a call, written as the
        // method name followed by a space.
        const char* envoye;
        const char* message;
        // Null leaves the title unchecked, whereas an empty string requires an empty title.
        const char* titre;
        const char* affiche;
    } cas[] = {
        {"EditNomPublication", "  Lycée Hugo ", "ModifierNomPublie Lycée Hugo", nullptr, nullptr, "Lycée Hugo"},
        {"EditNomPublication", "   ", nullptr, "Le nom de publication doit être renseigné", "Modification impossible !", "Lycée Hugo"},
        {"EditURLServeurExterne", "192.168. 1.1", "ModifierAdressePublique 192.168.1.1", nullptr, nullptr, "192.168.1.1"},
        {"EditURLServeurExterne", "planning .lycee.fr", "ModifierAdressePublique planning .lycee.fr", nullptr, nullptr,
         "planning .lycee.fr"},
        {"Edit1CRAdresseIP", "10.0.0.256", nullptr, "Cette adresse IP n'est pas valide !", "", ""},
        {"Edit1CRAdresseIP", "10.0. 0.7", "ModifierAdressesIpLocales 10.0.0.7", nullptr, nullptr, "10.0.0.7"},
        {"Edit1CRAdresseIP", "", "ModifierAdressesIpLocales ", nullptr, nullptr, ""},
        {"Edit1CRNom", " SRV 2", "ModifierNomMachineLocale  SRV 2", nullptr, nullptr, " SRV 2"},
    };
    // Selected before the loop because the Edit1CR rows click fields of the single-card panel.
    e.Page->RBUneCarteReseau->SetChecked(true);
    for (const auto& c : cas) {
        // Calls, messages and titles are cleared so that a row is judged on its own effects; the
        // stored record is deliberately kept.
        e.Journal.Appels.clear();
        e.Messages->Messages.clear();
        e.Messages->Titres.clear();
        e.Texte = QString::fromUtf8(c.saisi);
        e.Page->ClicChamp(champ(c.champ));
        EXPECT_EQ(e.Journal.Appels, c.envoye ? QStringList{QString::fromUtf8(c.envoye)} : QStringList()) << c.champ << c.saisi;
        EXPECT_EQ(e.Messages->Messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.saisi;
        if (c.titre) {
            EXPECT_EQ(e.Messages->Titres, QStringList{QString::fromUtf8(c.titre)}) << c.saisi;
        }
        EXPECT_EQ(champ(c.champ)->Caption(), QString::fromUtf8(c.affiche)) << c.saisi;
    }
    // The caption would be empty for a list holding one empty string as well, so the stored list
    // itself is checked.
    EXPECT_TRUE(e.Lire().ParametresPublication.AdressesIPLocale.isEmpty()) << "an empty single-card address clears them";

    // a refusal: the controller's reason under the page's message, the stored value shown again
    e.Messages->Messages.clear();
    // The refusal stays in force for the calls that follow, and its text is the reason expected on
    // the second line of the message.
    e.Service->Refus = QStringLiteral("Ce nom est déjà publié.");
    e.Texte = QStringLiteral("Autre lycée");
    e.Page->ClicChamp(e.Page->EditNomPublication);
    EXPECT_EQ(e.Messages->Messages,
              QStringList{QStringLiteral("Le nom de publication n'a pas pu être modifié\r\nCe nom est déjà publié.")});
    // Showing the old name proves that the field is refilled from the record and not from the text
    // just typed.
    EXPECT_EQ(e.Page->EditNomPublication->Caption(), QStringLiteral("Lycée Hugo"));
}

TEST(FrameParametresPublicationServeurDonnees, PortFieldsOpenAtTheShownPortOrAtZero)
{
    TPageEssai e;
    e.Ecrire([](TypeParametresPublication& p) { p.PortTcpPublic = 443; });
    e.Afficher(0);
    e.Page->RBUneCarteReseau->SetChecked(true);
    ASSERT_EQ(e.Page->Edit1CRPort->Caption(), QString()) << "a new server shows no listening port";
    // the listening port of a new server can be set here: its editor opens at 0
    e.Port = 49300;
    e.Page->ClicChamp(e.Page->Edit1CRPort);
    EXPECT_EQ(e.PortInitial, std::optional<uint16_t>(0));
    // The journal was not cleared after the switch to a single card, so this also proves that the
    // switch sends nothing when the server has no local address.
    EXPECT_EQ(e.Journal.Appels, QStringList{QStringLiteral("ModifierPortTcpEcoute 49300")});
    EXPECT_EQ(e.Page->Edit1CRPort->Caption(), QStringLiteral("49300"));
    e.Port = 8443;
    e.Page->ClicChamp(e.Page->EditTCPServeurExterne);
    // The editor starts from the stored 443, not from the 49300 just entered in the other port
    // field.
    EXPECT_EQ(e.PortInitial, std::optional<uint16_t>(443));
    EXPECT_EQ(e.Page->EditTCPServeurExterne->Caption(), QStringLiteral("8443"));
    e.Service->Refus = QStringLiteral("refusé");
    e.Page->ClicChamp(e.Page->EditTCPServeurExterne);
    EXPECT_EQ(e.Messages->Messages, QStringList{QStringLiteral("Impossible de modifier le port d'écoute TCP du serveur.\r\nrefusé")});
    EXPECT_EQ(e.Page->EditTCPServeurExterne->Caption(), QStringLiteral("8443"));
}

TEST(FrameParametresPublicationServeurDonnees, ListeningAddressChoices)
{
    TPageEssai e;
    const QList<QString> trois{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.3")};
    e.Ecrire([&](TypeParametresPublication& p) {
        p.AdressesIPLocale = trois;
        // The last address is chosen so that the selection checked below cannot be mistaken for a
        // default to the first entry.
        p.AdresseIPEcoute = QStringLiteral("10.0.0.3");
    });
    e.Afficher(1);
    EXPECT_EQ(e.Page->CBPCRUniquementAdresse->currentText(), QStringLiteral("10.0.0.3"));
    EXPECT_TRUE(e.Page->RBPCRUniquementAdresse->Checked());
    EXPECT_TRUE(e.Journal.Appels.isEmpty()) << "filling the choices sends nothing";
    // This address is not among the three choices, so the selection falls back from the third
    // entry to the first. That change comes from the page, so it must not be sent as a choice of
    // the administrator.
    e.Page->RemplirAdressesEcoute(QStringLiteral("192.168.0.9"));
    EXPECT_EQ(e.Page->CBPCRUniquementAdresse->currentText(), QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(e.Journal.Appels.isEmpty());

    // the administrator's choices
    e.Page->CBPCRUniquementAdresse->setCurrentIndex(1);
    e.Page->RBPCRToutesLesAdresses->SetChecked(true);
    // Listening on all addresses is stored as an empty listening address, which is why the second
    // entry ends with a space.
    EXPECT_EQ(e.Journal.Appels,
              (QStringList{QStringLiteral("ModifierAdresseIpEcoute 10.0.0.2"), QStringLiteral("ModifierAdresseIpEcoute ")}));
    EXPECT_FALSE(e.Page->CBPCRUniquementAdresse->isEnabled());
}

TEST(FrameParametresPublicationServeurDonnees, TheSingleCardSwitchIsAskedFirstAndItsFailuresTold)
{
    TPageEssai e;
    e.Ecrire([](TypeParametresPublication& p) {
        p.AdressesIPLocale = {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")};
        p.AdresseIPEcoute = QStringLiteral("10.0.0.2");
    });
    e.Afficher(0);
    ASSERT_TRUE(e.Page->RBPlusieursCartesReseau->Checked());
    // No: nothing sent, the choice goes back
    e.Messages->Reponse = mrNo;
    e.Page->RBUneCarteReseau->SetChecked(true);
    // A fatal check, because the next line reads element 0 and would be out of range without a
    // message.
    ASSERT_EQ(e.Messages->Messages.size(), 1);
    EXPECT_TRUE(e.Messages->Messages[0].contains(QStringLiteral("10.0.0.1")));
    EXPECT_TRUE(e.Journal.Appels.isEmpty());
    EXPECT_TRUE(e.Page->RBPlusieursCartesReseau->Checked());
    EXPECT_FALSE(e.Page->RBUneCarteReseau->Checked());

    // Yes: both calls, then the first address shown
    e.Messages->Reponse = mrYes;
    // The refused question put the button back to unchecked, so this is a change again and asks a
    // second time.
    e.Page->RBUneCarteReseau->SetChecked(true);
    EXPECT_EQ(e.Journal.Appels, (QStringList{QStringLiteral("ModifierAdresseIpEcoute "),
                                             QStringLiteral("ModifierAdressesIpLocales 10.0.0.1")}));
    EXPECT_EQ(e.Page->Edit1CRAdresseIP->Caption(), QStringLiteral("10.0.0.1"));
    EXPECT_FALSE(e.Page->ListeAdresses()->isEnabled());

    // a refusal of either call is told
    e.Ecrire([](TypeParametresPublication& p) {
        p.AdressesIPLocale = {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")};
        p.AdresseIPEcoute = QStringLiteral("10.0.0.2");
    });
    e.Afficher(0);
    // Makes sure the single-card button is unchecked, so that checking it below triggers the
    // switch. The messages are cleared afterwards to keep the count exact.
    e.Page->RBPlusieursCartesReseau->SetChecked(true);
    e.Messages->Messages.clear();
    e.Service->Refus = QStringLiteral("Le contrôleur est occupé.");
    e.Page->RBUneCarteReseau->SetChecked(true);
    // Three messages are the question, still answered yes, then one refusal for each of the two
    // calls: the second call is attempted even though the first failed.
    EXPECT_EQ(e.Messages->Messages.size(), 3) << e.Messages->Messages.join(u'|').toStdString();
    EXPECT_EQ(e.Messages->Messages.value(2), QStringLiteral("Impossible de modifier l'adresse du serveur.\r\nLe contrôleur est occupé."));
    EXPECT_EQ(e.Page->Edit1CRAdresseIP->Caption(), QStringLiteral("10.0.0.1"));
}

TEST(FrameParametresPublicationServeurDonnees, WithoutABaseOrARecordTheSettingsGiveWayToAMessage)
{
    TPageEssai e;
    // The base is removed after the page was built, so the page has to ask its source again on
    // display instead of relying on what it found at construction.
    e.Gestion->Base = nullptr;
    e.Afficher(0);
    EXPECT_TRUE(e.Page->PanelErreur->isVisibleTo(e.Page.get()));
    EXPECT_FALSE(e.Page->PanelNomPublication->isVisibleTo(e.Page.get()));
    EXPECT_FALSE(e.Page->PanelReseauInterne->isVisibleTo(e.Page.get()));
    EXPECT_FALSE(e.Page->PanelAccesExterieur->isVisibleTo(e.Page.get()));
    auto* texte = e.Page->PanelErreur->findChild<TVWLabel*>();
    ASSERT_TRUE(texte);
    EXPECT_EQ(texte->Caption(), QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
    e.Gestion->Base = e.B.Base.get();
    // The base is back but holds no record under this number, which must lead to the same panel as
    // having no base.
    e.Page->AfficherServeur(e.Serveur + 100, 1);
    EXPECT_TRUE(e.Page->PanelErreur->isVisibleTo(e.Page.get()));
    // A valid server shown afterwards brings the settings back, so the error display does not
    // outlast its cause.
    e.Afficher(1);
    EXPECT_FALSE(e.Page->PanelErreur->isVisibleTo(e.Page.get()));
    EXPECT_TRUE(e.Page->PanelNomPublication->isVisibleTo(e.Page.get()));
}

// The other tests call ClicChamp directly; this one sends real mouse and key events to check that
// they reach the editors.
TEST(FrameParametresPublicationServeurDonnees, AClickOrAKeyOnAFieldOpensItsEditor)
{
    TPageEssai e;
    e.Afficher(1);
    e.Page->resize(900, 700);
    e.Page->show();
    // Cancelled entries keep the test to the openings alone, with no value passed on to the
    // controller.
    e.AvecTexte = false;
    QTest::mouseClick(e.Page->EditNomPublication, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::keyClick(e.Page->EditTCPServeurExterne, Qt::Key_F2);
    // The exact list also proves that one click, a press and a release, opens the editor once, and
    // likewise for the F2 key.
    EXPECT_EQ(e.Ouverts, (QList<TVWPanelEdit*>{e.Page->EditNomPublication, e.Page->EditTCPServeurExterne}));
}
