/*
 * Checks the two mail-sending results through their messages, their binary and XML round trips,
 * and the damaged input that reading must refuse. One template helper builds results of either
 * class; two others write an object to bytes and read bytes back. The reading tests declare the
 * classes first, because objects are re-created by name. Errors are mostly compared as text, with
 * the exception's class before its message, so a change of exception type fails as surely as a
 * change of wording.
 */
#include "mail/ResultatsEnvoiMail.h"
#include "security/Brouilleur.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/formateurs/FSSerialisationXml.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// The formatter is given no stream, so the bytes are taken from the one it made itself. The cast
// relies on that stream being a TMemoryStream.
QByteArray Ecrire(IInterface* AObjet)
{
    TBinaryFormatter w;
    w.SerialiserInterface(AObjet, TFSTout::Classe());
    return static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
}

// Errors of reading leave as exceptions: the tests of altered and cut bytes depend on it.
RefPtr<IInterface> Lire(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    return r.DeserialiserInterface(TFSTout::Classe());
}

// Nothing ties the counts to the lists: S and F are stored as given, and AErreurs become TErreur
// sub-results beside them. A test can so build three failures with no recipient, as a server might
// report them.
template <class T>
RefPtr<T> Resultat(int32_t S, int32_t F, const QStringList& ADestinataires, const QStringList& AErreurs = {})
{
    RefPtr<T> r(NewObject<T>());
    r->SetNbSucces(S);
    r->SetNbEchecs(F);
    for (const QString& d : ADestinataires) r->AjouterDestinataire(d);
    for (const QString& e : AErreurs) {
        // Held by a RefPtr during the call, so the new error has an owner of its own until the
        // result has taken it.
        const RefPtr<IResultat> erreur(NewObject<TErreur>(e));
        r->AjouterSousResultat(erreur.Get());
    }
    return r;
}

// One row holds both expected texts for the same counts, because the two classes do not differ
// only by "au serveur": with 1 success and 2 failures the journal says "Certains e-mails n'ont pas
// été envoyés : 2/3", the server's result "2 courriers électroniques sur 3 n'ont pas pu être
// envoyés".
struct CasMessage
{
    // Successes and failures. The total in the texts is their sum: 3 and 1 give "3 courriers
    // électroniques sur 4".
    int32_t S, F;
    QStringList Destinataires;
    const char* Journal;
    const char* Serveur;
};

} // namespace

TEST(ResultatsEnvoiMail, MessagesDeComptage)
{
    const QString jean = QStringLiteral("Jean Dupont <jean@ecole.fr>");
    // Recipients come out sorted, whatever their order of arrival: b then a is listed as a, b, one
    // per line behind a tab. A single distinct recipient goes into a sentence instead of a list.
    const std::vector<CasMessage> cas = {
        {0, 0, {}, "Aucun e-mail n'a été envoyé", "Aucun e-mail n'a été envoyé"},
        {1, 0, {}, "Le courrier électronique a été envoyé avec succès.", "Le courrier électronique a été envoyé au serveur avec succès."},
        {5, 0, {}, "Les 5 courriers électroniques ont été envoyés avec succès.",
         "Les 5 courriers électroniques ont été envoyés au serveur avec succès."},
        {0, 1, {jean}, "L'e-mail n'a pas pu être envoyé.\r\nLe destinataire concerné est Jean Dupont <jean@ecole.fr>.",
         "L'e-mail n'a pas pu être envoyé.\r\nLe destinataire concerné est Jean Dupont <jean@ecole.fr>."},
        // failures without a recorded recipient: the heading and nothing after it
        {0, 3, {}, "Aucun e-mail n'a été envoyé (0/3).\r\nLes destinataires concernés sont :",
         "Aucun e-mail n'a été envoyé (0/3).\r\nLes destinataires concernés sont :"},
        {3, 1, {jean},
         "3 courriers électroniques sur 4 ont été envoyés avec succès.\r\nUn courrier électronique sur 4 n'a pas pu être envoyé.\r\n"
         "Le destinataire concerné est Jean Dupont <jean@ecole.fr>.",
         "3 courriers électroniques sur 4 ont été envoyés au serveur avec succès.\r\nUn courrier électronique sur 4 n'a pas pu être envoyé.\r\n"
         "Le destinataire concerné est Jean Dupont <jean@ecole.fr>."},
        {1, 2, {QStringLiteral("b@ecole.fr"), QStringLiteral("a@ecole.fr")},
         "Un courrier électronique sur 3 a été envoyé avec succès.\r\nCertains e-mails n'ont pas été envoyés : 2/3.\r\n"
         "Les destinataires concernés sont :\r\n\ta@ecole.fr\r\n\tb@ecole.fr",
         "Un courrier électronique sur 3 a été envoyé au serveur avec succès.\r\n2 courriers électroniques sur 3 n'ont pas pu être envoyés.\r\n"
         "Les destinataires concernés sont :\r\n\ta@ecole.fr\r\n\tb@ecole.fr"},
        // the same recipient failing in two messages is listed once
        {2, 2, {QStringLiteral("a@ecole.fr"), QStringLiteral("a@ecole.fr")},
         "2 courriers électroniques sur 4 ont été envoyés avec succès.\r\nCertains e-mails n'ont pas été envoyés : 2/4.\r\n"
         "Le destinataire concerné est a@ecole.fr.",
         "2 courriers électroniques sur 4 ont été envoyés au serveur avec succès.\r\n2 courriers électroniques sur 4 n'ont pas pu être envoyés.\r\n"
         "Le destinataire concerné est a@ecole.fr."},
    };
    for (const CasMessage& c : cas) {
        const auto journal = Resultat<TResultatEnvoiCourrier>(c.S, c.F, c.Destinataires);
        const auto serveur = Resultat<TResultatEnvoiMailServeur>(c.S, c.F, c.Destinataires);
        // The counts printed on a failure, such as 3/1, tell which row is wrong.
        EXPECT_EQ(journal->GetMessage(), QString::fromUtf8(c.Journal)) << c.S << '/' << c.F;
        EXPECT_EQ(serveur->GetMessage(), QString::fromUtf8(c.Serveur)) << c.S << '/' << c.F;
        EXPECT_EQ(journal->EstErreur(), c.F != 0);
        EXPECT_EQ(serveur->EstErreur(), c.F != 0);
    }
    // the journal's text adds the details
    const auto r = Resultat<TResultatEnvoiCourrier>(0, 1, {}, {QStringLiteral("550 refusé")});
    // The heading of the recipients stays although none was recorded. The details are joined with
    // plain line feeds while the message uses CR LF, and the expected text keeps that mixture.
    EXPECT_EQ(r->GetTexte(), QStringLiteral("L'e-mail n'a pas pu être envoyé.\r\nLes destinataires concernés sont :\n\nDétail :\n550 refusé"));
}

TEST(ResultatsEnvoiMail, AllersRetoursBinaireEtXml)
{
    DeclarerClassesResultatsEnvoiMail();
    const QStringList destinataires = {QStringLiteral("Élodie Martin <elodie@ecole.fr>"), QStringLiteral("b@ecole.fr")};
    const QStringList erreurs = {QStringLiteral("550 5.1.1 inconnu"), QStringLiteral("552 trop gros")};
    auto ev = Resultat<TResultatEnvoiCourrier>(7, 2, destinataires, erreurs);
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so a conversion through a
    // signed integer on either side would show here.
    ev->SetUtilisateur(3, 4000000000u);

    // XML: everything, the recipients only in their enciphered hexadecimal form
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Evenement"));
    TFSSerialisationXml::SerialiserDansXml(d.DocumentElement(), ev.Get());
    const QString xml = d.DocumentElement().Xml();
    EXPECT_FALSE(xml.contains(u"elodie")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("genreUtilisateur=\"3\"")));
    // The text is encoded and parsed again, so the object is rebuilt from what would be stored and
    // not from the tree still in memory.
    const RefPtr<IFSSerialisableXml> relu = TFSSerialisationXml::DeserialiserDepuisXml(TDocumentDOM::Charger(xml.toUtf8()).DocumentElement());
    auto* x = dynamic_cast<TResultatEnvoiCourrier*>(relu.Get());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->NbSucces(), 7);
    EXPECT_EQ(x->NbEchecs(), 2);
    // The order is that of the set, not of the additions: "b" sorts before "É", whose code is
    // higher.
    EXPECT_EQ(x->Destinataires(), (QStringList{QStringLiteral("b@ecole.fr"), QStringLiteral("Élodie Martin <elodie@ecole.fr>")}));
    EXPECT_EQ(x->GenreUtilisateur(), 3);
    EXPECT_EQ(x->IdentUtilisateur(), 4000000000u);
    EXPECT_EQ(x->GetTexte(), ev->GetTexte());

    // binary: all but the user
    for (const RefPtr<IInterface>& objet : {RefPtr<IInterface>(static_cast<IResultat*>(ev.Get())),
                                            RefPtr<IInterface>(static_cast<IResultat*>(Resultat<TResultatEnvoiMailServeur>(7, 2, destinataires, erreurs).Get()))}) {
        const RefPtr<IInterface> lu = Lire(Ecrire(objet.Get()));
        auto* b = dynamic_cast<TResultatEnvoiMailCompte*>(lu.Get());
        ASSERT_TRUE(b);
        // The message depends on both counts and on the recipients, so comparing it checks these
        // three at once for either class.
        EXPECT_EQ(b->GetMessage(), dynamic_cast<TResultatEnvoiMailCompte*>(objet.Get())->GetMessage());
        EXPECT_EQ(b->GetNbSousResultats(), 2);
        // The user was set to 3 and 4000000000 before writing; what comes back are the defaults of
        // the fields.
        if (auto* c = dynamic_cast<TResultatEnvoiCourrier*>(b)) {
            EXPECT_EQ(c->GenreUtilisateur(), 0);
            EXPECT_EQ(c->IdentUtilisateur(), 0u);
        }
    }
}

TEST(ResultatsEnvoiMail, XmlDUnServeur)
{
    DeclarerClassesResultatsEnvoiMail();
    // The default attributes are valid, so a case that varies the content can fail only by its
    // content. The attributes are replaced as a whole, which lets a case leave one out.
    const auto lire = [](const QString& AContenu, const QString& AAttributs = QStringLiteral("genreUtilisateur='1' identUtilisateur='2'")) {
        const RefPtr<TResultatEnvoiCourrier> r(NewObject<TResultatEnvoiCourrier>());
        r->DeserialiserContenuDepuisXml(
            TDocumentDOM::Charger(QStringLiteral("<E %1>%2</E>").arg(AAttributs, AContenu).toUtf8()).DocumentElement());
        return r;
    };
    // a count or an attribute that is not a decimal number: the conversion error
    for (const char* mauvais : {"abc", "-1", "3x", "", "0x10", "99999999999", "1.5"}) {
        // The texts fail for different reasons: letters, a sign, something after the digits,
        // nothing at all, a hexadecimal prefix, a value beyond 32 bits, a fraction. A negative
        // count is refused even though the field that receives it is signed.
        const QString t = QString::fromUtf8(mauvais);
        EXPECT_EQ(MessageDe([&] { lire(QStringLiteral("<NbSucces>%1</NbSucces>").arg(t)); }),
                  QStringLiteral("EConvertError: '%1' n'est pas une valeur entière correcte").arg(t).toStdString());
        EXPECT_EQ(MessageDe([&] { lire(QStringLiteral("<NbEchec>%1</NbEchec>").arg(t)); }),
                  QStringLiteral("EConvertError: '%1' n'est pas une valeur entière correcte").arg(t).toStdString());
    }
    // 256 is the first value a uint8_t cannot hold. Cut to eight bits it would pass for user kind
    // 0.
    EXPECT_EQ(MessageDe([&] { lire({}, QStringLiteral("genreUtilisateur='256' identUtilisateur='2'")); }),
              "EConvertError: '256' n'est pas une valeur entière correcte");
    // A missing attribute reads as empty text and fails like one, so both attributes are required.
    EXPECT_EQ(MessageDe([&] { lire({}, QStringLiteral("identUtilisateur='2'")); }), "EConvertError: '' n'est pas une valeur entière correcte");
    // unknown elements ignored, empty errors skipped, blanks around a count accepted
    const auto r = lire(QStringLiteral("<Autre>x</Autre><NbSucces> 4 </NbSucces><Erreurs><Erreur/><Erreur>refus</Erreur><Autre>y</Autre></Erreurs>"));
    EXPECT_EQ(r->NbSucces(), 4);
    // No NbEchec element was given: a missing count, unlike a missing attribute, leaves the
    // default of 0.
    EXPECT_EQ(r->NbEchecs(), 0);
    ASSERT_EQ(r->GetNbSousResultats(), 1);
    EXPECT_EQ(r->GetSousResultats().front()->GetMessage(), QStringLiteral("refus"));
    // a recipient that is not the enciphered form is refused, not read as clear text
    EXPECT_THROW(lire(QStringLiteral("<Destinataires><Destinataire>a@ecole.fr</Destinataire></Destinataires>")), Exception);
    // one that deciphers to no login (control characters, a byte that was not UTF-8, a blank that a
    // login never keeps at its end) is a damaged report: read, it would not be written back the same
    const QString destinataire = QStringLiteral("<Destinataires><Destinataire>%1</Destinataire></Destinataires>");
    // The literal is split after \x19 because b is a hexadecimal digit and would otherwise be read
    // as part of the escape. U+FFFD is the character that decoders put in place of bytes that are
    // not UTF-8.
    for (const QString& clair : {QStringLiteral("a@ecol\x19" "b"), QStringLiteral("a@ecole\x0b"), QStringLiteral("a@\uFFFD" "cole")}) {
        TypeLoginChiffre l;
        // Enciphering the text directly gives a well-formed value around a bad login, so the
        // refusal has to come from the check made after deciphering.
        l.FValeurChiffree = BrouillerChaine(clair);
        EXPECT_EQ(MessageDe([&] { lire(destinataire.arg(l.EnHexa())); }), "Exception: Erreur de déchiffrement.") << clair.toStdString();
    }
    EXPECT_EQ(MessageDe([&] { lire(destinataire.arg(QStringLiteral("EF2A270FF849BE255BC51BC65F1C793C30F05AC301000002"))); }),
              "Exception: Erreur de déchiffrement.");
    // a real login still reads
    const auto bon = lire(destinataire.arg(TypeLoginChiffre::Create(QStringLiteral("Élève.Dupont")).EnHexa()));
    EXPECT_EQ(bon->Destinataires(), QStringList{QStringLiteral("Élève.Dupont")});
}

TEST(ResultatsEnvoiMail, BinaireDUnServeur)
{
    DeclarerClassesResultatsEnvoiMail();
    // counts placed so that the recipients' count is found right after them
    const auto r = Resultat<TResultatEnvoiMailServeur>(0x11223344, 0x55667788, {QStringLiteral("a@ecole.fr")}, {QStringLiteral("refus")});
    const QByteArray octets = Ecrire(static_cast<IResultat*>(r.Get()));
    // Integers are written low byte first, so 0x55667788 appears as 88 77 66 55. The four bytes
    // after it are the recipients' count, and 01000000 there means 1.
    const qsizetype pos = octets.indexOf(QByteArray::fromHex("88776655"));
    ASSERT_GT(pos, 0);
    ASSERT_EQ(octets.mid(pos + 4, 4), QByteArray::fromHex("01000000"));
    // a count of recipients that the bytes left cannot hold is refused before anything is read
    for (const char* compte : {"ffffff7f", "00010000", "ffffffff"}) {
        // In that byte order the three counts are 2147483647, 256 and -1: the largest, one only
        // moderately too large, and a negative one.
        QByteArray faux = octets;
        faux.replace(pos + 4, 4, QByteArray::fromHex(compte));
        EXPECT_EQ(MessageDe([&] { Lire(faux); }), "Exception: Erreur de lecture du flux") << compte;
    }
    // every truncation fails cleanly
    for (qsizetype n = 0; n < octets.size(); ++n) EXPECT_THROW(Lire(octets.left(n)), std::exception) << n;
    // many recipients read in one sort
    const RefPtr<TResultatEnvoiMailServeur> grand(NewObject<TResultatEnvoiMailServeur>());
    grand->SetNbEchecs(200000);
    // The number is padded to six digits, so d000001 to d200000 are all distinct and none is lost
    // in the set, which keeps a recipient once.
    for (int i = 1; i <= 200000; ++i) grand->AjouterDestinataire(QStringLiteral("d%1@ecole.fr").arg(i, 6, 10, QLatin1Char('0')));
    const RefPtr<IInterface> lu = Lire(Ecrire(static_cast<IResultat*>(grand.Get())));
    EXPECT_EQ(dynamic_cast<TResultatEnvoiMailServeur*>(lu.Get())->Destinataires().size(), 200000);
}

