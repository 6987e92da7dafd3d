// Address checks in edits, the address entry, and the incorrect-addresses list read from a
// secured file (fixtures written under a test key; one with a flipped byte).
#include "mail/ecrans/FicheAdressesIncorrectes.h"
#include "mail/ecrans/FrameSaisieAdresseEMail.h"
#include "mail/ecrans/UtilitaireAdresseEmail.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "security/FluxSecuriseEssai_testsupport.h"
#include "serialisation/BinaryFormatter.h"
#include "testing/MessageException.h"
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The colour the edit really draws its text with, read from its palette.
QColor CouleurTexte(const QLineEdit& AEdit)
{
    return AEdit.palette().color(QPalette::Text);
}

// The clear content: records of an integer, the address and the message.
QByteArray Contenu(const QList<std::pair<QString, QString>>& AAdresses)
{
    // The records follow each other with neither a count in front nor a mark at the end, so an
    // empty list gives empty bytes. The formatter writes into flux, which is declared first and so
    // outlives it.
    TMemoryStream flux;
    TBinaryFormatter ecrivain(QStringConverter::Utf8, &flux, false);
    TBinaryFormatter* f = &ecrivain;
    int32_t n = 0;
    for (const auto& [adresse, message] : AAdresses) {
        // Numbers the records 1, 2 and so on.
        f->EcrireInteger(++n);
        f->EcrireString(adresse);
        f->EcrireString(message);
    }
    return flux.Bytes();
}

} // namespace

TEST(UtilitaireAdresseEmail, AnEditShowsMalformedAddressesInRedWithTheirReason)
{
    const QColor rouge = VersQColor(TUtilitaireAdresseEmail::CouleurAdresseMalFormee);
    const QColor normal = VersQColor(clWindowText);
    // Pins the shade itself, which the address entry test compares with directly.
    EXPECT_EQ(rouge, QColor(220, 0, 30));
    struct Cas { const char* texte; bool correct; const char* bulle; };
    // An empty text counts as malformed. With several addresses, one without @ is enough to turn
    // the whole edit red, and the tip changes to the wording for a list. The last row also shows
    // that a space after the semicolon is accepted.
    const Cas cas[] = {
        {"", false, "Adresse e-mail est mal formée."},
        {"a.b@exemple.fr;sansarobase.exemple.fr", false, "Au moins une des adresses e-mail est mal formée."},
        {"sans.arobase", false, "Adresse e-mail est mal formée."},
        {"a.b@exemple.fr; c@lycee.exemple", true, ""},
    };
    // One edit for all rows, so a colour or tip left over from the row before would show.
    TVWEdit edit;
    for (const Cas& c : cas) {
        TUtilitaireAdresseEmail::EditerDesAdresses(QString::fromUtf8(c.texte), &edit);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(CouleurTexte(edit), c.correct ? normal : rouge) << c.texte;
        EXPECT_EQ(edit.toolTip(), QString::fromUtf8(c.bulle)) << c.texte;
    }
    // a well-formed address after a malformed one in the same edit: back to normal, no tip
    TUtilitaireAdresseEmail::EditerDesAdresses(QStringLiteral("x"), &edit);
    TUtilitaireAdresseEmail::EditerDesAdresses(QStringLiteral("secretariat@lycee.exemple"), &edit);
    EXPECT_EQ(CouleurTexte(edit), normal);
    EXPECT_TRUE(edit.toolTip().isEmpty());

    // Blue is neither the normal colour nor the red one, so finding it again proves that nothing
    // was written.
    TColor couleur = clBlue;
    EXPECT_TRUE(TUtilitaireAdresseEmail::SetFontPourMultiAdressesMail(QStringLiteral("a@b.fr;c@d.fr"), couleur));
    EXPECT_EQ(couleur, clBlue) << "left alone for a well-formed list";
    // The closing semicolon alone makes the list malformed: an empty entry follows it.
    EXPECT_FALSE(TUtilitaireAdresseEmail::SetFontPourMultiAdressesMail(QStringLiteral("a@b.fr;"), couleur));
    EXPECT_EQ(couleur, TUtilitaireAdresseEmail::CouleurAdresseMalFormee);
    TFont police;
    police.Color = clBlue;
    EXPECT_TRUE(TUtilitaireAdresseEmail::SetFontPourAdresseMail(QStringLiteral("a@b.fr"), police, false));
    EXPECT_EQ(police.Color, clBlue) << "not for an edit: left alone";
    // For an edit the normal colour is written even when the address is correct, which is what
    // clears the red of an earlier text.
    EXPECT_TRUE(TUtilitaireAdresseEmail::SetFontPourAdresseMail(QStringLiteral("a@b.fr"), police, true));
    EXPECT_EQ(police.Color, clWindowText);
}

TEST(FrameSaisieAdresseEMail, AGivenAddressIsShownInRedAndAnEmptyOneChangesNothing)
{
    QWidget hote;
    auto* frame = NewObject<TFrameSaisieAdresseEMail>(&hote);
    EXPECT_EQ(frame->lblSaisieAdresse()->Caption(), QStringLiteral("Veuillez saisir une adresse e-mail pour pouvoir tester l'envoi."));
    // Written straight into the edit, not through SetAdresse, to have a text and a colour to
    // compare with after the empty address.
    frame->edtSaisieAdresse()->setText(QStringLiteral("deja@lycee.exemple"));
    const QColor avant = CouleurTexte(*frame->edtSaisieAdresse());
    frame->SetAdresse(QString());
    EXPECT_EQ(frame->GetAdresse(), QStringLiteral("deja@lycee.exemple"));
    EXPECT_EQ(CouleurTexte(*frame->edtSaisieAdresse()), avant);
    frame->SetAdresse(QStringLiteral("test@lycee.exemple"));
    EXPECT_EQ(frame->GetAdresse(), QStringLiteral("test@lycee.exemple"));
    // Red although the address is well formed: here the colour does not report an error.
    EXPECT_EQ(CouleurTexte(*frame->edtSaisieAdresse()), QColor(220, 0, 30));
}

TEST(FicheAdressesIncorrectes, TheServersFileIsReadFromMemoryInFileOrder)
{
    using namespace FluxSecuriseEssai;
    const Fabrique fabrique;
    const auto lecteur = Lecteur(1);
    {
        std::unique_ptr<TFicheAdressesIncorrectes> fiche(CreerFiche<TFicheAdressesIncorrectes>(nullptr));
        // The addresses are deliberately not in alphabetical order: a list that sorted them would
        // put alain first and fail the checks on articles 0 and 1.
        fiche->ChargerAdresses(fabrique.V2(Contenu({{QStringLiteral("zoe@exemple.fr"), QStringLiteral("550 Utilisateur inconnu")},
                                                    {QStringLiteral("alain@exemple.fr"), QStringLiteral("552 Boîte pleine")}}),
                                           true),
                               lecteur.get());
        ASSERT_EQ(fiche->InfoAffichage()->Nombre(), 2);
        EXPECT_EQ(fiche->InfoAffichage()->GetArticle(0).AdresseEMail, QStringLiteral("zoe@exemple.fr"));
        EXPECT_EQ(fiche->InfoAffichage()->GetArticle(1).Message, QStringLiteral("552 Boîte pleine"));
        EXPECT_EQ(fiche->lstAdressesIncorrectes()->GetRowCount(), 3) << "the title row and two rows";
        EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Liste des adresses e-mails incorrectes"));
        // made wider than needed: the address column stops at 300, the message takes the rest
        fiche->resize(1200, 400);
        fiche->show();
        // Qt holds back the resize of a hidden widget until it is shown; handling the pending
        // events lets the columns take their widths before they are measured.
        QApplication::processEvents();
        TVelloriaListe* grille = fiche->lstAdressesIncorrectes()->Liste();
        EXPECT_EQ(grille->ColWidth(0), TFicheAdressesIncorrectes::LargeurMaxAdresse);
        // About 1200 wide less 300 for the address leaves well over 600 for the message.
        EXPECT_GT(grille->ColWidth(1), 600);
        // narrower than both minimums: neither goes under 200
        fiche->lstAdressesIncorrectes()->resize(300, 300);
        // Two columns at their minimum of 200 need 400, more than the 300 given: the minimum wins
        // over fitting the width.
        EXPECT_EQ(grille->ColWidth(0), TFicheAdressesIncorrectes::LargeurMinColonne);
        EXPECT_EQ(grille->ColWidth(1), TFicheAdressesIncorrectes::LargeurMinColonne);
    }
    {
        std::unique_ptr<TFicheAdressesIncorrectes> fiche(CreerFiche<TFicheAdressesIncorrectes>(nullptr));
        // Empty content is a valid file without addresses: the list exists and has no article,
        // unlike after a failed load, where it is null.
        fiche->ChargerAdresses(fabrique.V2(QByteArray(), false), lecteur.get());
        EXPECT_EQ(fiche->InfoAffichage()->Nombre(), 0);
        EXPECT_EQ(fiche->lstAdressesIncorrectes()->GetRowCount(), 1) << "no row under the titles";
    }
}

TEST(FicheAdressesIncorrectes, BadFilesRaiseToTheCallerBeforeAnythingIsShown)
{
    using namespace FluxSecuriseEssai;
    const Fabrique fabrique;
    const auto lecteur = Lecteur(1);
    QByteArray abime = fabrique.V2(Contenu({{QStringLiteral("a@b.fr"), QStringLiteral("550")}}), false);
    // Flips a single bit near the end of the finished file, after it was secured.
    abime[abime.size() - 5] = char(abime[abime.size() - 5] ^ 0x40);
    QByteArray tronque = Contenu({{QStringLiteral("a@b.fr"), QStringLiteral("550")}});
    // Cut before the file is built around it: the envelope is intact and only the last record is
    // short.
    tronque.chop(2);
    // a string announced far longer than the content
    QByteArray enorme = Contenu({}) + QByteArray("\x01\0\0\0\xff\xff\xff\x7f", 8);
    // One damaged file, two well-built files with bad records, and bytes that were never built as
    // a file: each has to fail.
    for (const QByteArray& octets : {abime, fabrique.V2(tronque, false), fabrique.V2(enorme, false), QByteArray("pas un fichier")}) {
        std::unique_ptr<TFicheAdressesIncorrectes> fiche(CreerFiche<TFicheAdressesIncorrectes>(nullptr));
        EXPECT_THROW(fiche->ChargerAdresses(octets, lecteur.get()), std::exception);
        EXPECT_FALSE(fiche->isVisible());
        // No list is attached, not even one holding the records read before the error.
        EXPECT_EQ(fiche->InfoAffichage(), nullptr);
    }
}
