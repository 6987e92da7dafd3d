// The entry of a TCP port: text mode (numbers and service names, blanks ignored) and number mode,
// the messages of the refusals and of a reserved port, an edit already under way, and the end
// keys of a list entering a new row cell after cell.
#include "console/shell/SaisiePortTCP.h"
#include "network/AdressesIp.h"

#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace EssaiEdition;

namespace {

// What one entry gave: its result, the port variable after the call, and the messages shown
// meanwhile.
struct TSaisiePort
{
    bool Resultat = false;
    uint16_t Port = 0;
    QStringList Messages;
};

// Types ATexte (nothing for an empty entry) then Enter into the editor the entry opens.
TSaisiePort Saisir(const QString& ATexte, bool AAvecNoms, bool AReservesSansAvertissement, bool AObligatoire,
                   const std::vector<uint16_t>& AInterdits, uint16_t APortInitial = 0)
{
    // Created before the entry, so that it captures the messages instead of leaving a box waiting
    // for an answer.
    TEnregistrementMessages messages;
    QWidget hote;
    hote.resize(200, 40);
    hote.show();
    TScenario scenario;
    // The entry returns only when its editor closes, so the keys are planned first. The second
    // function is the condition that starts the step: an editor is open.
    scenario.Puis(
        [&] {
            // The editor opens with the initial port in it. Without clearing, "http" would be
            // typed into a field that already holds 1234.
            Editeur()->clear();
            if (!ATexte.isEmpty()) QTest::keyClicks(Editeur(), ATexte);
            QTest::keyClick(Editeur(), Qt::Key_Return);
        },
        [] { return Editeur() != nullptr; });
    TSaisiePort r;
    r.Port = APortInitial;
    TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
    r.Resultat = SaisirPortTCP(r.Port, &hote, TRect{10, 10, 110, 30}, fin, AAvecNoms, AReservesSansAvertissement, true,
                               AObligatoire, AInterdits);
    // Fails if the editor never opened, in which case the result would say nothing about the keys.
    EXPECT_TRUE(scenario.Fini()) << ATexte.toStdString();
    r.Messages = messages.Messages->Messages;
    return r;
}

} // namespace

TEST(SaisiePortTCP, TextAndNumberModes)
{
    const QString reserve = QStringLiteral(
        "%1 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
        "d'autres applications.");
    struct Cas
    {
        const char* texte;
        bool noms, sansAvertissement, obligatoire;
        std::vector<uint16_t> interdits;
        bool resultat;
        uint16_t port;
        QString message;
    };
    // Text mode comes first, then number mode. The two "http" cases differ only in the warning
    // switch: the port is accepted both times, the message shown once. The empty text is refused
    // in text mode and accepted as 0 in number mode.
    const Cas cas[] = {
        {"http", true, false, false, {}, true, 80, reserve.arg(80)},
        {"http", true, true, false, {}, true, 80, {}},
        {"2 1 2 0 0", true, false, false, {}, true, 21200, {}},
        {"", true, false, false, {}, false, 0, QStringLiteral("0 n'est pas un numéro de port valide.")},
        {"70000", true, false, false, {}, false, 0, QStringLiteral("70000 n'est pas un numéro de port valide.")},
        {"servicequinexistepas", true, false, false, {}, false, 0,
         QStringLiteral("Impossible de trouver le service servicequinexistepas. Vérifier l'orthographe ou définir le service.")},
        // a forbidden reserved port: only the refusal is shown
        {"ftp", true, false, false, {21, 8080}, false, 21, QStringLiteral("Le port 21 n'est pas autorisé dans ce contexte")},
        {"", false, false, false, {}, true, 0, {}},
        {"8080", false, false, true, {}, true, 8080, {}},
        {"443", false, false, true, {}, true, 443, reserve.arg(443)},
        {"21200", false, false, true, PortsInterditsConsole, false, 21200,
         QStringLiteral("Le port 21200 n'est pas autorisé dans ce contexte")},
    };
    for (const Cas& c : cas) {
        // 1234 is none of the expected ports, so an entry that leaves its variable unwritten is
        // noticed. With "70000" in text mode the port must have become 0 although it is refused.
        const TSaisiePort r = Saisir(QString::fromUtf8(c.texte), c.noms, c.sansAvertissement, c.obligatoire, c.interdits, 1234);
        const std::string nom = std::string(c.texte) + (c.noms ? " (texte)" : " (nombre)");
        EXPECT_EQ(r.Resultat, c.resultat) << nom;
        // After a refusal the port is compared in text mode only, where the header promises that
        // it holds what was read.
        if (c.resultat || c.noms) {
            EXPECT_EQ(r.Port, c.port) << nom;
        }
        // Compares the whole list, so a second message, such as a warning on top of a refusal,
        // fails the case too.
        EXPECT_EQ(r.Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << nom;
    }
}

TEST(SaisiePortTCP, AbandonAndRequiredValueLeaveThePort)
{
    TEnregistrementMessages messages;
    QWidget hote;
    hote.resize(200, 40);
    hote.show();
    // Both modes must treat an abandoned edit alike, although they open different editors.
    for (const bool noms : {true, false}) {
        // Escape: nothing read; a required value refuses Enter on an empty text, Escape then ends
        TScenario scenario;
        scenario.Puis(
            [&] {
                Editeur()->clear();
                QTest::keyClick(Editeur(), Qt::Key_Return);
                // Enter on the empty text must leave the editor open, since the value is required.
                // Escape is then the key that ends the call.
                EXPECT_NE(Editeur(), nullptr) << "vide refusé";
                QTest::keyClick(Editeur(), Qt::Key_Escape);
            },
            [] { return Editeur() != nullptr; });
        uint16_t port = 8080;
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
        EXPECT_FALSE(SaisirPortTCP(port, &hote, TRect{10, 10, 110, 30}, fin, noms, false, true, true, {})) << noms;
        // The port keeps 8080 although the field had been cleared: an abandoned edit returns
        // before anything is assigned.
        EXPECT_EQ(port, 8080) << noms;
    }
    // Neither the refused Enter nor the abandon reaches the port check, so no message may appear
    // in either mode.
    EXPECT_TRUE(messages.Messages->Messages.isEmpty());
}

TEST(SaisiePortTCP, AnEditUnderWayWins)
{
    TEnregistrementMessages messages;
    QWidget hote;
    hote.resize(300, 40);
    hote.show();
    // Starts at True so that the False expected below has to come from the call.
    bool resultatPort = true;
    QWidget* editeurPort = nullptr;
    uint16_t port = 8080;
    TScenario scenario;
    scenario.Puis(
        [&] {
            // This step runs inside the first entry, still open with "abc" typed. The port entry
            // called from here must end that edit and return without opening an editor of its own.
            QWidget* premier = Editeur();
            QTest::keyClicks(Editeur(), QStringLiteral("abc"));
            TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
            resultatPort = SaisirPortTCP(port, &hote, TRect{150, 10, 250, 30}, fin, true, false, true, false, {});
            // Keeps an editor only if it differs from the first one, which may still be present at
            // this point.
            editeurPort = Editeur() == premier ? nullptr : Editeur();
        },
        [] { return Editeur() != nullptr; });
    TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
    QString texte;
    // The outer entry returns True because its edit was ended with its text kept, not cancelled.
    EXPECT_TRUE(SaisirChaine(&hote, TRect{10, 10, 110, 30}, 30, true, false, nullptr, fin, texte));
    EXPECT_TRUE(scenario.Fini());
    EXPECT_EQ(texte, QStringLiteral("abc"));   // the first edit ended, its text kept
    EXPECT_FALSE(resultatPort);
    EXPECT_EQ(editeurPort, nullptr);
    EXPECT_EQ(port, 8080);
}

namespace {

// A column whose cells are edited by a function the test supplies, so that the list itself starts
// the port entry during the creation of a row.
class TColonnePort : public EssaiColonnes::TColonneEssai
{
public:
    using TColonneEssai::TColonneEssai;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale, bool& AContinuer) override
    {
        if (FEdition) FEdition(ACol, ARow, AToucheFinale);
        // The column applies no edition of its own after the function has run.
        AContinuer = false;
    }
    bool EditableAvecProcedureEdition() override { return true; }
    std::function<void(int32_t, int32_t, TypeToucheDeValidation&)> FEdition;
};

// Accepts the request for a new row, which the creation case needs to begin, and answers False
// when the creation ends.
class TProprietaireCreation : public TProprietaireGrilleListe
{
public:
    bool DoSurRequeteCreation(TListCoord) override { return true; }
    bool DoSurTerminerCreation() override { return false; }
};

} // namespace

TEST(SaisiePortTCP, InAListEnteringANewRowRightEndsAsEnter)
{
    TEnregistrementMessages messages;
    TProprietaireCreation proprietaire;
    QWidget fenetre;
    auto* liste = new TVelloriaListe(&proprietaire, &fenetre);
    liste->SetDefaultRowHeight(24);
    auto* colonne = new TColonnePort(QStringLiteral("Port"), 100, QString());
    colonne->Autorisee = true;
    liste->AjouterColonne(colonne);
    liste->ChangeSize(1, 4, false);
    liste->SetFixedCols(0);
    liste->SetFixedRows(2);
    liste->SetOkTOptions(TOkTOptions{TOkTOption::AvecCreation});
    // Gives the list's single column its place in the entry order of a new row.
    liste->SetOrdreSaisieCreation(1, 1);   // the column numbered 1 first
    fenetre.resize(300, 200);
    liste->setGeometry(0, 0, 300, 200);
    fenetre.show();
    fenetre.activateWindow();
    (void)QTest::qWaitForWindowActive(&fenetre);

    struct Cas
    {
        bool sequence;
        Qt::Key touche;
        bool termine;
    };
    // Right ends the entry of a new row (as Enter); anywhere else only Enter and Tab end it
    for (const Cas c : {Cas{true, Qt::Key_Right, true}, Cas{false, Qt::Key_Tab, true}, Cas{false, Qt::Key_Right, false}}) {
        bool resultat = false;
        uint16_t port = 0;
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
        QPoint centre;
        TScenario scenario;
        scenario.Puis(
            [&] {
                // Taken while the editor exists, since it is gone once the entry returns and its
                // place is compared after that.
                centre = Editeur()->geometry().center();
                QTest::keyClicks(Editeur(), QStringLiteral("8080"));
                // In the third case Right only moves within the text, so the edit stays open and
                // the Escape that follows lets the call return False.
                QTest::keyClick(Editeur(), c.touche);
                // a key that does not end the edit: abandoned
                if (TSingletonGestionSaisies::EtatSaisie() == TEtatSaisie::esInit) QTest::keyClick(Editeur(), Qt::Key_Escape);
            },
            [] { return Editeur() && Editeur()->isVisible(); });
        auto entrer = [&](int32_t ACol, int32_t ARow, TypeToucheDeValidation& AFin) {
            resultat = SaisirPortTCPDansListe(port, liste, ACol, ARow, fin, true, false, true, false, {});
            // Hands the end key back to the list, which decides from it how to go on after the
            // cell.
            AFin = fin;
        };
        // The creation case goes through the list, so that its state is the one the port entry
        // looks for. The other cases call the entry directly for column 0, row 2, while the list
        // is in no such state.
        if (c.sequence) {
            colonne->FEdition = entrer;
            liste->SaisirLigneCreation(0);
        } else {
            TypeToucheDeValidation f;
            entrer(0, 2, f);
        }
        EXPECT_TRUE(scenario.Fini());
        EXPECT_EQ(resultat, c.termine) << c.sequence << ' ' << c.touche;
        if (c.termine) {
            EXPECT_EQ(port, 8080);
            // In a new row Right is reported as Enter, whereas Tab on an ordinary cell keeps its
            // own value.
            EXPECT_EQ(fin, c.sequence ? TypeToucheDeValidation::tvRetour : TypeToucheDeValidation::tvTabulationAvant);
        }
        // over its cell: the creation row, or the row asked
        const TRect cellule = liste->CellRect(0, c.sequence ? 1 : 2);
        // The centre of the editor must fall inside the cell: row 1 for the creation, row 2 for
        // the direct calls. A wrong column or row passed to CellRect would place it elsewhere.
        EXPECT_TRUE(QRect(cellule.Left, cellule.Top, cellule.Width(), cellule.Height()).contains(centre)) << c.sequence;
    }
    // 8080 gives neither a warning nor a refusal, and the abandoned case is not checked, so the
    // three entries stay silent.
    EXPECT_TRUE(messages.Messages->Messages.isEmpty());
}
