/*
 * Checks the mail class from the outside, mostly by comparing the complete text it produces with a
 * literal one. Remplir and Expediteur build a mail whose date, boundary and identifier are fixed,
 * so the expected text does not depend on clock or machine. Most other tests walk a table of
 * cases, each with a new mail or, for the address parser, a list deliberately left filled from
 * before. The date tests switch the process time zone through a small guard object that restores
 * it at the end of its scope.
 */
#include "core/text/UtilitairesChaines.h"
#include "mail/CourrierHtml.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>

namespace {

// Handed to Finaliser in place of the current date, so that the Date line can be compared
// literally.
const QString DateFixe = QStringLiteral("Tue, 05 Mar 2024 14:03:09 +0100");

TypeInfoExpediteurSmtp Expediteur()
{
    // The reply address stays empty, so no Reply-To line is expected unless a test sets one.
    TypeInfoExpediteurSmtp e;
    e.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Secretariat"), QStringLiteral("secretariat@ecole.exemple.fr"));
    return e;
}

// A mail as the queue would make it, with a fixed boundary, date and identifier.
void Remplir(TCourrierHtml& ACourrier)
{
    using G = TypeGenreDestinataireEMail;
    ACourrier.SetIdentifiant(QStringLiteral("202403051403090000.Console.k3@hote.exemple.fr"));
    ACourrier.SetNomMailer(QStringLiteral("Console 1.0.0.0"));
    ACourrier.SetObjet(QStringLiteral("Conseil de classe"));
    // Direct recipients arrive through both methods, one alone and then two together, to show that
    // they end up in one field in the order of the calls.
    ACourrier.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create(QStringLiteral("Un"), QStringLiteral("un@x.fr")), G::gdeDirect);
    ACourrier.AjouterDestinatairesDeGenre({TypeNomEtAdresseEMail::Create(QStringLiteral("D<e>u\"x\""), QStringLiteral("deux@x.fr")),
                                           TypeNomEtAdresseEMail::Create({}, QStringLiteral("trois@x.fr"))},
                                          G::gdeDirect);
    ACourrier.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create({}, QStringLiteral("copie@x.fr")), G::gdeEnCopie);
    // Present in the mail but expected in no header line.
    ACourrier.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create(QStringLiteral("Cache"), QStringLiteral("cache@x.fr")),
                                         G::gdeEnCopieCachee);
    ACourrier.AjouterEntetePersonnalise(QStringLiteral("X-Priorite: 1"));
    // The accented letters make the body pass through the entity conversion; see CorpsAttendu for
    // the result.
    ACourrier.SetContenuHtml(QStringLiteral("<html><body>Réunion à 17 h") + TCourrierHtml::FinHTML());
    ACourrier.Finaliser(DateFixe);
}

// The lines EntetesEtContenu writes itself, shared by the expected texts with and without an
// attachment. The second recipient's name, D<e>u"x", shows the cleaning: its two brackets and two
// quotes each become an underscore, giving D_e_u_x_. The third has no name and appears as a bare
// address.
const char* const EntetesCommuns = "From: \"Secretariat\" <secretariat@ecole.exemple.fr>\r\n"
                                   "TO: \"Un\" <un@x.fr>,\r\n"
                                   "\t\"D_e_u_x_\" <deux@x.fr>,\r\n"
                                   "\ttrois@x.fr\r\n"
                                   "CC: copie@x.fr\r\n"
                                   "Subject: Conseil de classe\r\n"
                                   "Date: Tue, 05 Mar 2024 14:03:09 +0100\r\n"
                                   "X-Mailer: Console 1.0.0.0\r\n"
                                   "Message-ID: <202403051403090000.Console.k3@hote.exemple.fr>\r\n"
                                   "X-Priorite: 1\r\n";
const char* const CorpsAttendu = "<html><body>R&eacute;union &agrave; 17 h  </body>\r\n</html>";

TEST(CourrierHtml, TexteSansPieceJointe)
{
    TCourrierHtml c(QStringLiteral("NouvelleSection0"));
    Remplir(c);
    // With a single part both envelopes disappear: the type and encoding of the HTML part move up
    // into the mail's own headers, and no boundary is written.
    EXPECT_EQ(c.EntetesEtContenu(Expediteur()), QStringLiteral("MIME-Version: 1.0\r\n"
                                                               "Content-Type: text/html;\r\n"
                                                               "\tcharset=\"us-ascii\"\r\n"
                                                               "Content-Transfer-Encoding: 7bit\r\n")
                                                    + QString::fromUtf8(EntetesCommuns) + QStringLiteral("\r\n")
                                                    + QString::fromUtf8(CorpsAttendu) + QStringLiteral("\r\n"));
    EXPECT_FALSE(c.AvecAttachement());
    // the blind copy is an SMTP recipient only
    EXPECT_FALSE(c.EntetesEtContenu(Expediteur()).contains(QStringLiteral("cache@x.fr")));
    // List 2 is the blind-copy one; its recipient must still be there for the SMTP dialogue.
    EXPECT_EQ(c.Destinataires()[2].size(), 1u);
}

TEST(CourrierHtml, TexteAvecPieceJointe)
{
    TCourrierHtml c(QStringLiteral("SEP"));
    Remplir(c);
    // Bytes that are not valid UTF-8, so any passage through text on the way to Base64 would
    // change them.
    const QByteArray octets(100, '\xE9');
    TObjetMime* piece = c.AjouterPieceJointe(octets, QStringLiteral("Bilan: notes 2024/2025.pdf"));
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(c.AvecAttachement());
    // Now the optional fields are set too, the reply address on the account and the sender on the
    // mail.
    TypeInfoExpediteurSmtp expediteur = Expediteur();
    expediteur.AdresseReponse = QStringLiteral("vie.scolaire@ecole.exemple.fr");
    c.SetDeLaPartDe(QStringLiteral("proviseur@ecole.exemple.fr"));
    QString entetes = QString::fromUtf8(EntetesCommuns);
    // Puts the two optional lines at their place between From and TO. The search is case-sensitive
    // and "TO: " occurs once, so nothing else is altered.
    entetes.replace(QStringLiteral("TO: "), QStringLiteral("Reply-To: vie.scolaire@ecole.exemple.fr\r\n"
                                                           "Sender: proviseur@ecole.exemple.fr\r\n"
                                                           "TO: "));
    const QString base64 = TObjetMime::EncoderEnBase64(octets);
    // Two parts keep the outer envelope, while the inner one, still holding only the HTML,
    // disappears: the part after the first "--SEP" is directly text/html. Parameters following a
    // semicolon are expected on a tabbed continuation line.
    EXPECT_EQ(c.EntetesEtContenu(expediteur),
              QStringLiteral("MIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed;\r\n"
                             "\tboundary=\"SEP\"\r\n")
                  + entetes
                  + QStringLiteral("\r\nThis is a multi-part message in MIME format.\r\n"
                                   "\r\n--SEP\r\n"
                                   "Content-Type: text/html;\r\n"
                                   "\tcharset=\"us-ascii\"\r\n"
                                   "Content-Transfer-Encoding: 7bit\r\n"
                                   "\r\n")
                  + QString::fromUtf8(CorpsAttendu)
                  + QStringLiteral("\r\n"
                                   "\r\n--SEP\r\n"
                                   "Content-Type: application/pdf;\r\n"
                                   "\tname=\"Bilan_notes_20242025.pdf\"\r\n"
                                   "Content-Transfer-Encoding: base64\r\n"
                                   "Content-Description: Bilan_notes_20242025.pdf\r\n"
                                   "Content-Disposition: attachment;\r\n"
                                   "\tfilename=\"Bilan_notes_20242025.pdf\"\r\n"
                                   "\r\n")
                  + base64 + QStringLiteral("\r\n\r\n--SEP--\r\n"));
    // The expected text was built with the class's own encoder, so the shape of its lines is
    // checked separately. 100 bytes give 34 groups of 4, or 136 characters: a full line of 76, the
    // MIME maximum, and one of 60.
    for (const QString& ligne : base64.split(QStringLiteral("\r\n"))) EXPECT_LE(ligne.size(), 76);
    EXPECT_EQ(base64.split(QStringLiteral("\r\n")).front().size(), 76);
}

TEST(CourrierHtml, PieceJointeVide)
{
    TCourrierHtml c(QStringLiteral("SEP"));
    TObjetMime* piece = c.AjouterPieceJointe({}, QStringLiteral("vide.txt"));
    // The part exists, without content, and counts as an attachment like any other.
    EXPECT_TRUE(piece->Contenu().isEmpty());
    EXPECT_TRUE(c.AvecAttachement());
    // The body envelope and the attachment.
    EXPECT_EQ(c.NombreSections(), 2);
}

// Content-Type lines are folded after a semicolon; this makes sure that a subject or an extra line
// containing one stays on a single line.
TEST(CourrierHtml, UnPointVirguleDansLObjetNEstPasUnParametre)
{
    TCourrierHtml c(QStringLiteral("SEP"));
    c.SetObjet(QStringLiteral("a; b"));
    c.AjouterEntetePersonnalise(QStringLiteral("X-Liste: un; deux"));
    const QString texte = c.EntetesEtContenu(Expediteur());
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nSubject: a; b\r\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nX-Liste: un; deux\r\n")));
}

TEST(CourrierHtml, NomsNettoyes)
{
    // filled without the constructor: cleaned when written
    TCourrierHtml c(QStringLiteral("SEP"));
    // Filling the structure directly skips the cleaning done by Create, so the line break and the
    // quotes reach the mail as they are.
    c.AjouterDestinataireDeGenre({QStringLiteral("A\"<b>\"\r\nBcc: espion@x.fr"), QStringLiteral("a@x.fr")},
                                 TypeGenreDestinataireEMail::gdeDirect);
    TypeInfoExpediteurSmtp e = Expediteur();
    // The line feed and the tab each become one underscore.
    e.NomEtAdresse.Nom = QStringLiteral("Se\ncr\tet");
    const QString texte = c.EntetesEtContenu(e);
    // After the "b", the bracket, the quote, CR and LF give four underscores, so the "Bcc:" stays
    // inside the quoted name.
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nTO: \"A__b____Bcc: espion@x.fr\" <a@x.fr>\r\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("From: \"Se_cr_et\" <secretariat@ecole.exemple.fr>\r\n")));
    // No line may begin with Bcc, otherwise the name would have added a header field.
    EXPECT_FALSE(texte.contains(QStringLiteral("\nBcc")));
    // The cleaning also covers 127 and the codes below 32, not just line breaks.
    EXPECT_EQ(TypeNomEtAdresseEMail::Create(QStringLiteral("x\x7Fy\x01"), {}).Nom, QStringLiteral("x_y_"));
}

TEST(CourrierHtml, ChampsAvecCaractereDeControle)
{
    struct Cas
    {
        const char* Objet;
        const char* DeLaPartDe;
        const char* Entete;
        // The field name expected in return; empty when the mail has nothing to report.
        const char* Champ;
    };
    // One case without a control character, then each field in turn. The tab in the third case
    // shows that the check refuses more than line breaks, and the last case uses a lone CR.
    const Cas cas[] = {
        {"Bulletin", "", "", ""},
        {"Bulletin\r\nBcc: x@y.fr", "", "", "objet"},
        {"Bulletin\t1", "", "", "objet"},
        {"Bulletin", "a@b.fr\n", "", "de la part de"},
        {"Bulletin", "", "X-A: 1\rX-B: 2", "en-tête supplémentaire"},
    };
    for (const Cas& k : cas) {
        TCourrierHtml c(QStringLiteral("SEP"));
        c.SetObjet(QString::fromUtf8(k.Objet));
        c.SetDeLaPartDe(QString::fromUtf8(k.DeLaPartDe));
        // An empty text here means that the mail has no extra line, not an empty one.
        if (*k.Entete) c.AjouterEntetePersonnalise(QString::fromUtf8(k.Entete));
        EXPECT_EQ(c.ChampAvecCaractereDeControle(), QString::fromUtf8(k.Champ)) << k.Objet;
    }
}

TEST(CourrierHtml, ContenuHtmlEnAsciiAvecEntites)
{
    struct Cas
    {
        const char* Texte;
        const char* Stocke;
        const char* Relu;   // only the named entities above 127 come back
    };
    // "&amp;" must survive the reading, since its character is below 128. The emoji and "ĉ" have
    // no named entity, so they are stored as numbers and remain numbers when read back.
    const Cas cas[] = {
        {"é", "&eacute;", "é"},
        {"<p>Œuvre &amp; “citée” 5 €</p>", "<p>&OElig;uvre &amp; &ldquo;cit&eacute;e&rdquo; 5 &euro;</p>",
         "<p>Œuvre &amp; “citée” 5 €</p>"},
        {"\xF0\x9F\x98\x80 ok", "&#128512; ok", "&#128512; ok"},   // no name: the numeric form
        {"ĉ", "&#265;", "&#265;"},
        {"plain", "plain", "plain"},
    };
    for (const Cas& k : cas) {
        TCourrierHtml c(QStringLiteral("SEP"));
        c.SetContenuHtml(QString::fromUtf8(k.Texte));
        // The stored form is read directly from the HTML part, ahead of any decoding by
        // ContenuHtml.
        EXPECT_EQ(c.SectionHtml()->Contenu(), QString::fromUtf8(k.Stocke)) << k.Texte;
        EXPECT_EQ(c.ContenuHtml(), QString::fromUtf8(k.Relu)) << k.Texte;
    }
    TCourrierHtml c(QStringLiteral("SEP"));
    // Half a surrogate pair stands for no character, and the conversion raises an exception
    // instead of storing something else.
    EXPECT_EQ(MessageDe([&] { c.SetContenuHtml(QString(QChar(0xD800)) + QStringLiteral("x")); }),
              "Exception: Erreur de conversion UTF-16 vers UCS-4.");
    // text that is not an entity of the table is left alone when read
    c.SetContenuHtml(QStringLiteral("a & b; &inconnu; &#233; &eacute"));
    // Each piece fails at a different step: the scan after "&" stops at the space, "&inconnu;" is
    // not in the table, "&#233;" stops at the "#", and "&eacute" runs into the end of the text
    // without its semicolon.
    EXPECT_EQ(c.ContenuHtml(), QStringLiteral("a & b; &inconnu; &#233; &eacute"));
}

TEST(CourrierHtml, LigneDePlusDe998CaracteresEnQuotedPrintable)
{
    struct Cas
    {
        qsizetype Longueur;
        const char* Codage;
    };
    // The first two cases sit on either side of the limit: 998 is still sent as it is, 999 is not.
    const Cas cas[] = {{998, "7bit"}, {999, "quoted-printable"}, {5000, "quoted-printable"}};
    for (const Cas& k : cas) {
        TCourrierHtml c(QStringLiteral("SEP"));
        // The paragraph tags around the line add 3 + 4 = 7 characters, so 991 "x" make a line of
        // exactly 998.
        const QString ligne = QString(k.Longueur - 7, u'x');
        // The long line stands between short ones, so the check must look at every line. The "="
        // needs escaping in quoted-printable and the "é" becomes an entity, which puts both layers
        // of decoding to work.
        c.SetContenuHtml(QStringLiteral("<p>court</p>\r\n<p>") + ligne + QStringLiteral("</p>\r\nfin = ") + u'é');
        const QString texte = c.EntetesEtContenu(Expediteur());
        EXPECT_TRUE(texte.contains(QStringLiteral("Content-Transfer-Encoding: ") + QString::fromUtf8(k.Codage))) << k.Longueur;
        // The limit is checked on the complete message as sent, headers included.
        for (const QString& l : texte.split(QStringLiteral("\r\n"))) EXPECT_LE(l.size(), 998) << k.Longueur;
        // The text read back must be the same whichever encoding was chosen.
        EXPECT_EQ(c.ContenuHtml(), QStringLiteral("<p>court</p>\r\n<p>") + ligne + QStringLiteral("</p>\r\nfin = ") + u'é');
        // back to a short body: 7bit again
        c.SetContenuHtml(QStringLiteral("<p>court</p>"));
        EXPECT_TRUE(c.EntetesEtContenu(Expediteur()).contains(QStringLiteral("Content-Transfer-Encoding: 7bit")));
    }
}

TEST(CourrierHtml, AnalyseDesAdresses)
{
    // Correct is the expected return value and Adresses the expected list, in order of appearance;
    // it is empty for a refused text.
    struct Cas
    {
        const char* Texte;
        bool Correct;
        std::vector<const char*> Adresses;
    };
    // Empty text is correct and gives no address, and spaces or empty pieces between separators
    // are ignored. A space inside an address, a separator or quote inside brackets, and an
    // unbalanced bracket or quote each refuse the whole text.
    const std::vector<Cas> cas = {
        {"", true, {}},
        {"   ", true, {}},
        {"a@x.fr;b.c@y.exemple.org", true, {"a@x.fr", "b.c@y.exemple.org"}},
        {"a@x.fr, b@y.fr / c@z.fr", true, {"a@x.fr", "b@y.fr", "c@z.fr"}},
        {"a@x.fr;;", true, {"a@x.fr"}},
        {"a@x", false, {}},
        {"a b@x.fr", false, {}},
        {"<a@x.fr>", true, {"a@x.fr"}},
        {"<a@x.fr", false, {}},
        {"a@x.fr>", false, {}},
        {"<a@x.fr;b@y.fr>", false, {}},
        {"<<a@x.fr>>", false, {}},
        {"< a@x.fr>", false, {}},   // the text between the brackets is not trimmed
        {"\"Dupont; Jean\" a@x.fr", true, {"a@x.fr"}},
        {"\"ouvert a@x.fr", false, {}},
        {"<a\"@x.fr>", false, {}},
        {"Jean Dupont <a@x.fr>", true, {"a@x.fr"}},   // a display name before "<" is dropped
        {"a@x.fr <b@y.fr>", true, {"a@x.fr", "b@y.fr"}},   // an address before "<" is kept
        {"a@x.fr\n", true, {"a@x.fr"}},
    };
    for (const Cas& k : cas) {
        // The list starts with a leftover entry, which must be gone after a success as well as
        // after a refusal.
        TypeNomsEtAdressesEMail noms{{QStringLiteral("reste"), QStringLiteral("reste@x.fr")}};
        // The spaces around both names are expected to be trimmed, giving "Jean Dupont" below.
        EXPECT_EQ(TCourrierHtml::TryConstruireNomsEtAdressesEMail(QStringLiteral(" Jean "), QStringLiteral(" Dupont "),
                                                                  QString::fromUtf8(k.Texte), noms),
                  k.Correct)
            << k.Texte;
        // Stops the test on a wrong size, because the loop below indexes both lists together.
        ASSERT_EQ(noms.size(), k.Adresses.size()) << k.Texte;
        for (size_t i = 0; i < noms.size(); ++i) {
            EXPECT_EQ(noms[i].Adresse, QString::fromUtf8(k.Adresses[i])) << k.Texte;
            EXPECT_EQ(noms[i].Nom, QStringLiteral("Jean Dupont")) << k.Texte;
        }
    }
    TypeNomsEtAdressesEMail noms;
    // With a single name there is no leading or trailing space, and the brackets are cleaned to
    // underscores.
    ASSERT_TRUE(TCourrierHtml::TryConstruireNomsEtAdressesEMail({}, QStringLiteral("<Dupont>"), QStringLiteral("a@x.fr"), noms));
    EXPECT_EQ(noms.front().Nom, QStringLiteral("_Dupont_"));
    ASSERT_TRUE(TCourrierHtml::TryConstruireNomsEtAdressesEMail(QStringLiteral("Jean"), {}, QStringLiteral("a@x.fr"), noms));
    EXPECT_EQ(noms.front().ToString(), QStringLiteral("\"Jean\" <a@x.fr>"));
    ASSERT_TRUE(TCourrierHtml::TryConstruireNomsEtAdressesEMail({}, {}, QStringLiteral("a@x.fr"), noms));
    // Without a name the address is written bare, with neither quotes nor brackets.
    EXPECT_EQ(noms.front().ToString(), QStringLiteral("a@x.fr"));
    // The first address is good and only the second is refused, yet the message quotes the whole
    // text typed.
    EXPECT_EQ(MessageDe([] { TCourrierHtml::ConstruireNomsEtAdressesEMail({}, {}, QStringLiteral("a@x.fr; b@y")); }),
              "Exception: L'adresse e-mail \"a@x.fr; b@y\" est mal formée.");
    EXPECT_EQ(TCourrierHtml::ConstruireNomsEtAdressesEMail({}, {}, QStringLiteral("a@x.fr")).size(), 1u);
}

TEST(CourrierHtml, AdressesEnGrandNombreOuTresLongues)
{
    // what a user pastes: 100,000 addresses, or a megabyte in one piece, is read in linear time
    QString liste;
    // Each address is followed by a separator, the last one too, so the list ends on an empty
    // piece.
    for (int i = 0; i < 100000; ++i) liste += QStringLiteral("eleve") + QString::number(i) + QStringLiteral("@lycee.exemple.fr; ");
    TypeNomsEtAdressesEMail noms;
    ASSERT_TRUE(TCourrierHtml::TryConstruireNomsEtAdressesEMail({}, {}, liste, noms));
    EXPECT_EQ(noms.size(), 100000u);
    EXPECT_EQ(noms.back().Adresse, QStringLiteral("eleve99999@lycee.exemple.fr"));
    struct Cas
    {
        QString Texte;
        bool Correct;
    };
    // Texts of about a million characters: 1 << 20 is 1,048,576, and "a." repeated 1 << 19 times
    // is just as long. The quotes are even in number, so the last one closes and the result is a
    // correct, empty list. The run of "<" is refused at its second character, whereas the last
    // case is read to its end before the open bracket is noticed.
    const Cas cas[] = {
        {QString(1 << 20, u'a') + QStringLiteral("@x.fr"), true},
        {QStringLiteral("a.").repeated(1 << 19) + QStringLiteral("a"), false},
        {QStringLiteral("a.").repeated(1 << 19) + QStringLiteral("@x"), false},
        {QString(1 << 20, u'<'), false},
        {QString(1 << 20, u'"'), true},   // quotes in pairs: nothing outside them
        {QStringLiteral("<") + QString(1 << 20, u'x'), false},
    };
    for (const Cas& k : cas) {
        // The list is reused from case to case, and only the start of the text goes into a failure
        // message.
        EXPECT_EQ(TCourrierHtml::TryConstruireNomsEtAdressesEMail({}, {}, k.Texte, noms), k.Correct) << k.Texte.left(20).toStdString();
        if (!k.Correct) {
            // Nothing from the preceding case may remain after a refusal.
            EXPECT_TRUE(noms.empty());
        }
    }
}

TEST(CourrierHtml, NomsDesPiecesJointes)
{
    struct Cas
    {
        const char* Nom;
        const char* Affiche;
        const char* Type;
    };
    // The type follows the raw name and the displayed name is the cleaned one. "RAPPORT.PDF" has
    // no type of its own because of its capitals, and "a.b.pdf" because its extension is read as
    // "b.pdf".
    const Cas cas[] = {
        {"Bilan: notes 2024/2025.pdf", "Bilan_notes_20242025.pdf", "application/pdf"},
        {"RAPPORT.PDF", "RAPPORT.PDF", "application/octet-stream"},
        {"a.b.pdf", "a.b.pdf", "application/octet-stream"},
        {"sans extension", "sans_extension", "application/octet-stream"},
        {"Élève œuvre Æsop ﬁn.txt", "Eleve_oeuvre_AEsop_fin.txt", "text/plain"},
        {"ligne\r\nBcc: x.html", "ligneBcc_x.html", "text/html"},
        {"\xF0\x9F\x98\x80 photo.png", "_photo.png", "image/png"},
        {"a?*,\"~\\<>|b.zip", "ab.zip", "application/zip"},
    };
    for (const Cas& k : cas) {
        TCourrierHtml c(QStringLiteral("SEP"));
        const TObjetMime* piece = c.AjouterPieceJointe(QByteArray("x"), QString::fromUtf8(k.Nom));
        const QString affiche = QString::fromUtf8(k.Affiche);
        EXPECT_EQ(NettoyerNomFichierAscii(QString::fromUtf8(k.Nom)), affiche) << k.Nom;
        // These are the lines as the part stores them, unfolded and in order; the tabbed
        // continuation lines appear only in the written message.
        EXPECT_EQ(piece->Entetes(), (QStringList{QStringLiteral("Content-Type: ") + QString::fromUtf8(k.Type) + QStringLiteral("; name=\"")
                                                     + affiche + u'"',
                                                 QStringLiteral("Content-Transfer-Encoding: base64"),
                                                 QStringLiteral("Content-Description: ") + affiche,
                                                 QStringLiteral("Content-Disposition: attachment; filename=\"") + affiche + u'"'}))
            << k.Nom;
    }
}

TEST(CourrierHtml, TypesMimeParExtension)
{
    // Repeats the whole table of the class, so a type changed there must be changed here as well.
    // The last three rows check the fallback: other capitals, no extension and an unknown one.
    const char* const table[][2] = {
        {"txt", "text/plain"}, {"htm", "text/html"}, {"html", "text/html"}, {"css", "text/css"}, {"png", "image/png"},
        {"gif", "image/gif"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"bmp", "image/bmp"}, {"tif", "image/tiff"},
        {"bz2", "application/x-bzip"}, {"gz", "application/x-gzip"}, {"tar", "application/x-tar"}, {"zip", "application/zip"},
        {"aif", "audio/aiff"}, {"aiff", "audio/aiff"}, {"mid", "audio/mid"}, {"midi", "audio/mid"}, {"mp3", "audio/mpeg"},
        {"ogg", "audio/ogg"}, {"wav", "audio/wav"}, {"wma", "audio/x-ms-wma"}, {"asf", "video/x-ms-asf"},
        {"asx", "video/x-ms-asf"}, {"avi", "video/avi"}, {"mpg", "video/mpeg"}, {"mpeg", "video/mpeg"},
        {"wmv", "video/x-ms-wmv"}, {"wmx", "video/x-ms-wmx"}, {"xml", "application/xml"}, {"xsl", "application/xslt+xml"},
        {"doc", "application/msword"}, {"rtf", "application/msword"}, {"xls", "application/excel"},
        {"pps", "application/vnd.ms-powerpoint"}, {"ppt", "application/vnd.ms-powerpoint"}, {"pdf", "application/pdf"},
        {"ai", "application/postscript"}, {"eps", "application/postscript"}, {"psd", "image/psd"},
        {"swf", "application/x-shockwave-flash"}, {"ra", "audio/vnd.rn-realaudio"}, {"ram", "audio/x-pn-realaudio"},
        {"rm", "application/vnd.rn-realmedia"}, {"rv", "video/vnd.rn-realvideo"}, {"exe", "application/x-msdownload"},
        {"Pdf", "application/octet-stream"}, {"", "application/octet-stream"}, {"docx", "application/octet-stream"},
    };
    for (const auto& ligne : table)
        EXPECT_EQ(TCourrierHtml::TypeMimeDeExtension(QString::fromLatin1(ligne[0])), QString::fromLatin1(ligne[1])) << ligne[0];
    // Everything after the first dot is taken, both pieces here.
    EXPECT_EQ(TCourrierHtml::ExtraireExtension(QStringLiteral("a.tar.gz")), QStringLiteral("tar.gz"));
    EXPECT_EQ(TCourrierHtml::ExtraireExtension(QStringLiteral("sans")), QString());
    EXPECT_EQ(TCourrierHtml::ExtraireExtension(QStringLiteral("fin.")), QString());
}

// TZ for the time of one test.
class TFuseauHoraire
{
public:
    explicit TFuseauHoraire(const char* ATz)
    {
        // The old value is copied, as the pointer from getenv may not outlive the setenv below.
        // The flag tells a variable that was unset from one that was empty.
        if (const char* ancien = std::getenv("TZ")) FAncien = ancien, FAvait = true;
        setenv("TZ", ATz, 1);
        // Makes the C library read the new value at once.
        tzset();
    }
    ~TFuseauHoraire()
    {
        // A variable that did not exist before is removed again rather than left empty.
        if (FAvait) setenv("TZ", FAncien.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string FAncien;
    bool FAvait = false;
};

TEST(CourrierHtml, DateRfc822)
{
    struct Cas
    {
        const char* Tz;
        int Mois;
        const char* Attendu;
    };
    // In a POSIX TZ text the sign is reversed: "CET-1" lies one hour east of UTC and is written
    // +0100, while "NST3:30" lies west and gives -0330. M3.5.0 and M10.5.0 are the last Sundays of
    // March and October, so July falls in summer time, at +0200. The last case has a bias of -345
    // minutes: 345 / 60 = 5 and 345 % 60 = 45, hence +0545.
    const Cas cas[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", 3, "Tue, 05 Mar 2024 14:03:09 +0100"},   // one hour east, standard time
        {"CET-1CEST,M3.5.0,M10.5.0/3", 7, "Fri, 05 Jul 2024 14:03:09 +0200"},
        {"UTC0", 3, "Tue, 05 Mar 2024 14:03:09 +0000"},
        {"NST3:30", 3, "Tue, 05 Mar 2024 14:03:09 -0330"},
        {"XST-5:45", 12, "Thu, 05 Dec 2024 14:03:09 +0545"},
    };
    for (const Cas& k : cas) {
        // Has to be set before the moment is built, whose offset comes from the local zone; it is
        // undone at the end of each turn.
        TFuseauHoraire fuseau(k.Tz);
        const QDateTime moment(QDate(2024, k.Mois, 5), QTime(14, 3, 9), Qt::LocalTime);
        EXPECT_EQ(TCourrierHtml::GetDateRfc822De(moment), QString::fromLatin1(k.Attendu)) << k.Tz << " " << k.Mois;
    }
    {
        TFuseauHoraire fuseau("XYZ-1");
        // The time depends on the clock, so only the offset at the end can be compared.
        EXPECT_TRUE(TCourrierHtml::GetDateRfc822().endsWith(QStringLiteral(" +0100"))) << TCourrierHtml::GetDateRfc822().toStdString();
    }
    {
        TFuseauHoraire fuseau("UTC0");
        EXPECT_TRUE(TCourrierHtml::GetDateRfc822().endsWith(QStringLiteral(" +0000")));
    }
    EXPECT_EQ(TCourrierHtml::FinHTML(), QStringLiteral("  </body>\r\n</html>"));
}

} // namespace
