/*
 * Checks the writing of MIME parts and the choice and cutting of encoded words in headers, against
 * texts written out in full and against a slower reference. The reference starts from
 * ChoixInitial, fills gaps through RechercheExhaustive, and applies BlancsEntreMots wherever new
 * pieces may have enclosed a lone blank. It works on the pieces that Decouper returns and measures
 * with LongueurChoix, as the comparison itself does, so the fixed cases are what pin the exact
 * output. The part tests build a small tree, write it with EnChaine and compare the text, line
 * breaks included. Refusals are compared through the message that MessageDe returns.
 */
#include "network/ObjetMime.h"
#include "testing/MessageException.h"
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

struct CasEntete
{
    // Shown by SCOPED_TRACE when the case fails; takes no part in the check.
    const char* Nom;
    QString Entree;
    bool GuillemetsAparies;
    QString Attendu;
};

TEST(EncoderEntete, CasDeReference)
{
    // Plain ASCII must come back as it is, with no cut or fold, even at over 2000 characters and
    // with quotes and a comment under paired quotes.
    const QString ascii = QStringLiteral("Subject: ") + QString(2000, u'x') + QStringLiteral(" (fin) \"a\"");
    // The frame of an encoded word, "=?utf-8?Q?" and "?=", costs 12 characters, and a blank or
    // sign written as =XX costs 2 more than itself. Between two encoded words " <<< " grows by 10,
    // less than the second frame, so everything becomes one word; " <<<< " grows by 12, gains
    // nothing and stays plain.
    const CasEntete cas[] = {
        {"ASCII inchangé quelle que soit sa longueur", ascii, true, ascii},
        {"seul le mot accentué est encodé", QStringLiteral("Subject: Résumé du jour"), false,
         QStringLiteral("Subject: =?utf-8?Q?R=C3=A9sum=C3=A9?= du jour")},
        {"deux mots séparés d'un blanc: un seul mot encodé", QStringLiteral("Objet: été été"), false,
         QStringLiteral("Objet: =?utf-8?Q?=C3=A9t=C3=A9=20=C3=A9t=C3=A9?=")},
        {"cinq blancs allongent de 10 < 12: fusion", QStringLiteral("été     été"), false,
         QStringLiteral("=?utf-8?Q?=C3=A9t=C3=A9=20=20=20=20=20=C3=A9t=C3=A9?=")},
        {"six blancs seuls entre deux mots: encodés, sinon perdus à la lecture", QStringLiteral("été      été"), false,
         QStringLiteral("=?utf-8?Q?=C3=A9t=C3=A9=20=20=20=20=20=20=C3=A9t=C3=A9?=")},
        {"texte allongé de 12: deux mots", QStringLiteral("été <<<< été"), false,
         QStringLiteral("=?utf-8?Q?=C3=A9t=C3=A9?= <<<< =?utf-8?Q?=C3=A9t=C3=A9?=")},
        {"texte allongé de 10: fusion", QStringLiteral("été <<< été"), false,
         QStringLiteral("=?utf-8?Q?=C3=A9t=C3=A9=20=3C=3C=3C=20=C3=A9t=C3=A9?=")},
        {"guillemets appariés: commentaire encodé aussi", QStringLiteral("\"Jérôme\" <a@b.fr> (chef)"), true,
         QStringLiteral("=?utf-8?Q?=22J=C3=A9r=C3=B4me=22?= <a@b.fr> =?utf-8?Q?=28chef=29?=")},
        {"sans appariement le commentaire reste", QStringLiteral("\"Jérôme\" <a@b.fr> (chef)"), false,
         QStringLiteral("=?utf-8?Q?=22J=C3=A9r=C3=B4me=22?= <a@b.fr> (chef)")},
        {"blanc de tête et de fin gardés", QStringLiteral("\tà "), false, QStringLiteral("\t=?utf-8?Q?=C3=A0?= ")},
        {"caractères spéciaux en =XX, blanc en =20 jamais _", QStringLiteral("é_?=x"), false,
         QStringLiteral("=?utf-8?Q?=C3=A9=5F=3F=3Dx?=")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(TEncodageEnteteMime::EncoderEntete(c.Entree, c.GuillemetsAparies), c.Attendu);
    }
}

TEST(EncoderEntete, RetoursALaLigneRefusesPartout)
{
    const std::string attendu = "Exception: Un en-tête de courrier ne peut pas contenir de retour à la ligne.";
    // The first text is pure ASCII and the next holds an accent: the refusal must not depend on
    // whether there is something to encode.
    EXPECT_EQ(MessageDe([] { TEncodageEnteteMime::EncoderEntete(QStringLiteral("Subject: a\r\nBcc: x@y.fr"), false); }), attendu);
    EXPECT_EQ(MessageDe([] { TEncodageEnteteMime::EncoderEntete(QStringLiteral("Subject: é\nBcc: x@y.fr"), false); }), attendu);
    TObjetMime mime(QStringLiteral("text/plain"), {});
    EXPECT_EQ(MessageDe([&] { mime.AjouterEntete(QStringLiteral("Subject: a\rb")); }), attendu);
    EXPECT_EQ(MessageDe([&] { mime.EnChaine({QStringLiteral("To: a\n@b")}, true); }), attendu);
    EXPECT_EQ(MessageDe([&] { TObjetMime(QStringLiteral("text/plain\r\nX: 1"), {}); }), attendu);
    // The refused line left nothing behind, and the extra headers given to EnChaine are not kept
    // in the part.
    EXPECT_EQ(mime.Entetes(), QStringList{QStringLiteral("Content-Type: text/plain")});
}

// Every encoded word at most 75 characters, each a whole sequence of characters.
TEST(EncoderEntete, MotsLongsCoupesEntreCaracteresEtPlies)
{
    // One blank between accented words grows by only 2, so the 40 words join into a single run.
    // Its encoded form takes 40 x 21 + 39 x 3 = 957 characters, and a word of 75 has room for 63
    // after its frame, so at least 16 words are needed.
    QString sujet = QStringLiteral("Subject: ");
    for (int i = 0; i < 40; ++i) sujet += QStringLiteral("réunion€ ");
    const QString encode = TEncodageEnteteMime::EncoderEntete(sujet, false);
    const QStringList lignes = encode.split(QStringLiteral("\r\n"));
    ASSERT_GT(lignes.size(), 5);
    QByteArray retrouve;
    for (const QString& ligne : lignes) {
        // 76 leaves room for the blank that starts a folded line before a word of 75.
        EXPECT_LE(ligne.size(), 76) << ligne.toStdString();
        qsizetype p = 0;
        while ((p = ligne.indexOf(QStringLiteral("=?utf-8?Q?"), p)) >= 0) {
            // The search starts after the 10 characters of the opening. From p it would stop too
            // early on a word such as "=?utf-8?Q?=C3", where the last "?" of the opening and the
            // first "=" of the content already form "?=". Inside the content a "?" is written =3F,
            // so the first "?=" found is the end.
            const qsizetype fin = ligne.indexOf(QStringLiteral("?="), p + 10);
            ASSERT_GT(fin, p);
            EXPECT_LE(fin + 2 - p, 75);
            QByteArray octets;
            const QString charge = ligne.mid(p + 10, fin - p - 10);
            // "=C3" gives the byte 0xC3; i skips the two digits here and the loop steps past the
            // "=".
            for (qsizetype i = 0; i < charge.size(); ++i)
                if (charge[i] == u'=') octets += char(charge.mid(i + 1, 2).toInt(nullptr, 16)), i += 2;
                else octets += charge[i].toLatin1();
            const QString mot = QString::fromUtf8(octets);
            // Checked word by word, since joining the bytes first would hide a character split
            // over two words. fromUtf8 turns a broken sequence into a replacement character, so
            // the bytes would no longer match when converted back.
            EXPECT_EQ(mot.toUtf8(), octets) << "caractère coupé";
            EXPECT_FALSE(mot.contains(QChar::ReplacementCharacter));
            retrouve += octets;
            p = fin + 2;
        }
    }
    // mid(9) drops "Subject: ", which stays plain, and trimmed drops the last blank, which is
    // outside the encoded words.
    EXPECT_EQ(QString::fromUtf8(retrouve), sujet.mid(9).trimmed());
}

// Blanks alone between two encoded words would be lost: always encoded.
void BlancsEntreMots(const TypeMorceauxEnteteMime& AM, std::vector<bool>& c)
{
    for (size_t i = 1; i + 1 < AM.size(); ++i)
        if (!c[i] && c[i - 1] && c[i + 1] && AM[i].Valeur.trimmed().isEmpty()) c[i] = true;
}

// The shortest choice, found by the exhaustive search the encoding is defined by (each gap,
// then that choice's own gaps, in turn), against ours.
std::vector<bool> ChoixInitial(const TypeMorceauxEnteteMime& AM, bool AG)
{
    std::vector<bool> c(AM.size());
    bool q = false;
    // Only a quote in an encoded piece sets q; a parenthesis there, as in "ç)", does not by itself
    // bring in the others.
    for (size_t i = 0; i < AM.size(); ++i) c[i] = AM[i].ContientUnCaractereEtendu, q = q || (c[i] && AM[i].ContientUnGuillemet);
    if (AG && q)
        for (size_t i = 0; i < AM.size(); ++i) c[i] = c[i] || AM[i].ContientUnGuillemet || AM[i].ContientUneParenthese;
    // Comes after the paired quotes, which may just have encoded both neighbours of a blank.
    BlancsEntreMots(AM, c);
    return c;
}

// Each step fills one gap, a run of plain pieces between two encoded ones, and goes on from the
// result even when it is longer, since a loss may be made up by a later gap. Only a strictly
// shorter choice replaces the best, so on equal lengths the one found first stays, beginning with
// the initial choice.
std::vector<bool> RechercheExhaustive(const TypeMorceauxEnteteMime& AM, bool AG)
{
    std::vector<bool> meilleur = ChoixInitial(AM, AG);
    int64_t longueur = TEncodageEnteteMime::LongueurChoix(AM, meilleur);
    std::set<std::vector<bool>> vus;
    // X is a copy on purpose: the first call passes meilleur, which the search overwrites while
    // the loop still reads X. std::function lets the lambda call itself.
    std::function<void(std::vector<bool>)> ameliorer = [&](std::vector<bool> X) {
        int32_t precedent = -1;
        for (int32_t i = 0; i < int32_t(X.size()); ++i) {
            if (!X[size_t(i)]) continue;
            // precedent is -1 until an encoded piece is met, so plain text before the first one is
            // not a gap, nor is text after the last. With pieces 0 and 4 encoded the gap is 1 to
            // 3; with 2 and 3 there is none.
            if (precedent >= 0 && i > precedent + 1) {
                std::vector<bool> y = X;
                bool guillemet = false;
                for (int32_t j = precedent + 1; j < i; ++j) y[size_t(j)] = true, guillemet = guillemet || AM[size_t(j)].ContientUnGuillemet;
                // A quote in the gap brings in the quotes and parentheses of the whole header,
                // also outside the gap, which may enclose new blanks. Without one, the gap is
                // filled from end to end and no lone blank can appear elsewhere.
                if (AG && guillemet) {
                    for (size_t k = 0; k < AM.size(); ++k) y[k] = y[k] || AM[k].ContientUnGuillemet || AM[k].ContientUneParenthese;
                    BlancsEntreMots(AM, y);
                }
                // Filling gaps in another order leads to the same choices; each is measured and
                // explored once.
                if (vus.insert(y).second) {
                    const int64_t l = TEncodageEnteteMime::LongueurChoix(AM, y);
                    if (l < longueur) meilleur = y, longueur = l;
                    ameliorer(y);
                }
            }
            precedent = i;
        }
    };
    ameliorer(meilleur);
    return meilleur;
}

TEST(EncoderEntete, LeChoixEstCeluiDeLaRechercheExhaustive)
{
    // Quotes and parentheses are left unbalanced on purpose of the mix: some sit on accented
    // words, which are encoded from the start, others on plain words that only a gap or the
    // pairing brings in.
    const QStringList mots = {QStringLiteral("é"),   QStringLiteral("ab"),  QStringLiteral("\"x"), QStringLiteral("(y)"),
                              QStringLiteral("<a>"), QStringLiteral("\"é"), QStringLiteral("ç)"),  QStringLiteral("a=b")};
    // Encoding adds 2, 4, 12 and 2 characters to these blanks, which puts gaps on both sides of
    // the limit of 12. Around "ab", two single blanks add 4 and are merged; six blanks and one add
    // 14 and are not.
    const QStringList blancs = {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("      "), QStringLiteral("\t")};
    // The fixed seed gives the same texts at each run, so a failing one comes back. They have 2 to
    // 10 words, few enough for the exhaustive search.
    QRandomGenerator alea(20261214);
    int differences = 0, avecFermeture = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        QString texte;
        const int n = 2 + int(alea.bounded(9));
        for (int i = 0; i < n; ++i) {
            if (i > 0) texte += blancs[int(alea.bounded(blancs.size()))];
            texte += mots[int(alea.bounded(mots.size()))];
        }
        for (const bool ag : {false, true}) {
            const auto morceaux = TEncodageEnteteMime::Decouper(texte.toUtf8(), ag);
            const auto attendu = RechercheExhaustive(morceaux, ag);
            const auto obtenu = TEncodageEnteteMime::ChoisirMorceauxEncodes(morceaux, ag);
            ASSERT_EQ(TEncodageEnteteMime::LongueurChoix(morceaux, obtenu), TEncodageEnteteMime::LongueurChoix(morceaux, attendu))
                << texte.toStdString() << (ag ? " appariés" : "");
            // Reached only when the lengths agree, so this counts ties settled differently. The
            // test wants none: the choice must match piece by piece, not just in length.
            if (obtenu != attendu) ++differences;
            avecFermeture += ag && texte.contains(u'"');
        }
    }
    EXPECT_EQ(differences, 0);
    // Makes sure the draw gave enough texts with a quote under paired quotes.
    EXPECT_GT(avecFermeture, 100);
}

TEST(EncoderEntete, UneDouzaineDeMotsAccentuesNeBloquePas)
{
    // the exhaustive search explores every order of the gaps: factorial in their number
    QString sujet = QStringLiteral("Subject:");
    // Encoding a gap such as ' et ("0") ' adds 14 characters, three blanks and four signs at 2
    // each, against the 12 saved by joining its two words. No gap pays on its own, and each holds
    // quotes that bring in those of the others.
    for (int i = 0; i < 400; ++i) sujet += QStringLiteral(" élève et (\"") + QString::number(i) + QStringLiteral("\")");
    // There is no time limit in the check: a search that grows too fast shows as a test that does
    // not end.
    const QString encode = TEncodageEnteteMime::EncoderEntete(sujet, true);
    EXPECT_TRUE(encode.startsWith(QStringLiteral("Subject: =?utf-8?Q?")));
}

TEST(ObjetMime, EcritureDesParties)
{
    TObjetMime racine(QStringLiteral("multipart/mixed; boundary=\"SEP\"; charset=utf-8"), {});
    // The separator lines are written from this value, while the boundary in Content-Type is plain
    // text given by the caller: the two must be kept equal.
    racine.SetSeparateur(QStringLiteral("SEP"));
    racine.AjouterEntete(QStringLiteral("Subject: Été"));
    TObjetMime* texte = racine.AjouterSection(QStringLiteral("text/plain; charset=utf-8"), QStringLiteral("8bit"));
    // The blanks and line breaks around the content are expected to be gone in the written part.
    texte->SetContenu(QStringLiteral("\r\n  Bonjour\t\r\n"));
    TObjetMime* piece = racine.AjouterSection(QStringLiteral("application/octet-stream"), QStringLiteral("base64"));
    piece->SetContenu(TObjetMime::EncoderEnBase64(QByteArray(100, 'z')));
    // For a top-level object MIME-Version comes first, then the part's own headers in the order
    // they were added, then the extra ones. The Subject stored as plain text is encoded only here.
    EXPECT_EQ(racine.EnChaine({QStringLiteral("To: a@b.fr")}, true),
              QStringLiteral("MIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed;\r\n"
                             "\tboundary=\"SEP\";\r\n"
                             "\tcharset=utf-8\r\n"
                             "Subject: =?utf-8?Q?=C3=89t=C3=A9?=\r\n"
                             "To: a@b.fr\r\n"
                             "\r\nThis is a multi-part message in MIME format.\r\n"
                             "\r\n--SEP\r\n"
                             "Content-Type: text/plain;\r\n\tcharset=utf-8\r\n"
                             "Content-Transfer-Encoding: 8bit\r\n"
                             "\r\nBonjour\r\n"
                             "\r\n--SEP\r\n"
                             "Content-Type: application/octet-stream\r\n"
                             "Content-Transfer-Encoding: base64\r\n"
                             "\r\n")
                  + TObjetMime::EncoderEnBase64(QByteArray(100, 'z'))
                  + QStringLiteral("\r\n"
                                   "\r\n--SEP--\r\n"));
    EXPECT_EQ(racine.NombreSections(), 2);
    EXPECT_EQ(MessageDe([&] { racine.GetSection(2); }), "Exception: Section MIME 2 hors limites.");
    // The parent owns its sections, so texte and piece must not be used after this.
    racine.Vider();
    EXPECT_EQ(racine.NombreSections(), 0);
}

TEST(ObjetMime, UneSeuleSectionReduite)
{
    TObjetMime racine(QStringLiteral("multipart/alternative"), {});
    racine.SetReduireSiUneSeuleSection(true);
    TObjetMime* seule = racine.AjouterSection(QStringLiteral("text/html"), QStringLiteral("quoted-printable"));
    seule->SetContenu(QStringLiteral("<p>x</p>"));
    // With the option set, a lone section is written in place of its parent: no multipart header,
    // no separator, and MIME-Version on the section itself.
    EXPECT_EQ(racine.EnChaine({}, true), seule->EnChaine({}, true));
    EXPECT_TRUE(racine.EnChaine({}, true).startsWith(QStringLiteral("MIME-Version: 1.0\r\nContent-Type: text/html\r\n")));
    // a ";" after a blank is not a place to fold
    TObjetMime p(QStringLiteral("text/plain ; a=1; b=2"), {});
    // After "b=2" come the end of the header line, the empty line that closes the headers, and the
    // line break that follows the content, here empty.
    EXPECT_EQ(p.EnChaine({}, false), QStringLiteral("Content-Type: text/plain ; a=1;\r\n\tb=2\r\n\r\n\r\n"));
}

TEST(ObjetMime, Base64EnLignesDe76)
{
    EXPECT_EQ(TObjetMime::EncoderEnBase64({}), QString());
    const QString b = TObjetMime::EncoderEnBase64(QByteArray(200, '\xff'));
    const QStringList lignes = b.split(QStringLiteral("\r\n"));
    // 200 bytes make 67 groups of 4 characters, 268 in all: three lines of 76 and one of 40. A
    // line break after the last line would give a fifth, empty entry.
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0].size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(lignes.join(QString()).toLatin1()), QByteArray(200, '\xff'));
}

TEST(ObjetMime, PliageDesSeulsChampsStructures)
{
    struct Cas
    {
        const char* Ligne;
        const char* Ecrite;
    };
    // Folding depends on the whole field name, in any case of letters: "content-type" is folded,
    // "Content-Typed" and "Subject" are not. Likewise the quotes are dropped in From but kept as
    // =22 in Subject. The comma of "Dupont, Zöe" must become =2C, as without its quotes it would
    // separate two addresses.
    const Cas cas[] = {
        {"Subject: a; b", "Subject: a; b\r\n"},
        {"X-Liste: un; deux; trois", "X-Liste: un; deux; trois\r\n"},
        {"Content-Disposition: attachment; filename=\"a.pdf\"", "Content-Disposition: attachment;\r\n\tfilename=\"a.pdf\"\r\n"},
        {"content-type: text/plain; charset=utf-8", "content-type: text/plain;\r\n\tcharset=utf-8\r\n"},
        {"Content-Typed: a; b", "Content-Typed: a; b\r\n"},
        // a quoted name of the fields of names is one run of encoded words, without its quotes
        {"From: \"Élodie Noël\" <e@x.fr>", "From: =?utf-8?Q?=C3=89lodie=20No=C3=ABl?= <e@x.fr>\r\n"},
        {"\t\"Dupont, Zöe\" <z@x.fr>,", "\t=?utf-8?Q?Dupont=2C=20Z=C3=B6e?= <z@x.fr>,\r\n"},
        {"Cc: \"Jean Dupont\" <j@x.fr>", "Cc: \"Jean Dupont\" <j@x.fr>\r\n"},
        {"Subject: \"été\"", "Subject: =?utf-8?Q?=22=C3=A9t=C3=A9=22?=\r\n"},
    };
    for (const Cas& k : cas) {
        TObjetMime p(QStringLiteral("text/plain"), {});
        // To comes just before because the line starting with a tab has no field name: it
        // continues To and must be treated as a field of addresses too.
        const QString texte = p.EnChaine({QStringLiteral("To: a@b.fr"), QString::fromUtf8(k.Ligne)}, false);
        const QString attendu = QStringLiteral("Content-Type: text/plain\r\nTo: a@b.fr\r\n") + QString::fromUtf8(k.Ecrite);
        EXPECT_TRUE(texte.startsWith(attendu)) << k.Ligne << "\n" << texte.toStdString();
    }
}

TEST(ObjetMime, QuotedPrintableEtCodage)
{
    struct Cas
    {
        const char* Texte;
        const char* Code;
    };
    // A blank or tab at the end of a line or of the text is written as =XX, while the one inside a
    // line could stay. CR or LF alone is content and is encoded; only the pair is a line break.
    const Cas cas[] = {
        {"a=b", "a=3Db"},
        {"fin \r\nsuite\t", "fin=20\r\nsuite=09"},
        {"é", "=C3=A9"},
        {"un\rdeux\ntrois", "un=0Ddeux=0Atrois"},
        {"", ""},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(TObjetMime::EncoderEnQuotedPrintable(QString::fromUtf8(k.Texte)), QString::fromUtf8(k.Code)) << k.Texte;
    // Lengths around the limit of 76, then two and many lines. With 75 the "=3D" that follows
    // would end at 78, so it has to move whole to the next line after a soft break.
    for (const qsizetype n : {75, 76, 77, 152, 5000}) {
        const QString texte = QString(n, u'x') + QStringLiteral("=\r\n") + QString(n, u'y');
        const QString code = TObjetMime::EncoderEnQuotedPrintable(texte);
        for (const QString& l : code.split(QStringLiteral("\r\n"))) EXPECT_LE(l.size(), 76) << n;
        QString relu = code;
        // Soft breaks must go first. The text itself holds "=" before CR LF, written "=3D" CR LF;
        // decoding that first would make it look like a soft break and remove it.
        relu.remove(QStringLiteral("=\r\n")).replace(QStringLiteral("=3D"), QStringLiteral("="));
        EXPECT_EQ(relu, texte) << n;
    }
    TObjetMime p(QStringLiteral("text/html"), QStringLiteral("7bit"));
    EXPECT_EQ(p.Codage(), QStringLiteral("7bit"));
    p.SetCodage(QStringLiteral("quoted-printable"));
    // The old line is replaced where it stood; a second Content-Transfer-Encoding would show up in
    // this list.
    EXPECT_EQ(p.Entetes(), (QStringList{QStringLiteral("Content-Type: text/html"), QStringLiteral("Content-Transfer-Encoding: quoted-printable")}));
    TObjetMime sans(QStringLiteral("multipart/mixed"), {});
    EXPECT_EQ(sans.Codage(), QString());
    sans.SetCodage(QStringLiteral("base64"));
    EXPECT_EQ(sans.Codage(), QStringLiteral("base64"));
}

TEST(ObjetMime, Base64EcritDirectement)
{
    // 57 bytes fill exactly one line of 76 and 114 fill two, so the lengths next to them test the
    // line break; 1 to 4 test the padding of the groups of 3 bytes.
    for (const qsizetype n : {1, 2, 3, 4, 56, 57, 58, 113, 114, 115, 1000}) {
        QByteArray octets(n, '\0');
        // The cast keeps the low 8 bits; as 37 is odd, the values go through all 256 bytes before
        // repeating.
        for (qsizetype i = 0; i < n; ++i) octets[i] = char(i * 37 + 11);
        const QByteArray b64 = octets.toBase64();
        QStringList lignes;
        // The reference is Qt's Base64 in one piece, cut afterwards; join puts no line break at
        // the end.
        for (qsizetype i = 0; i < b64.size(); i += 76) lignes << QString::fromLatin1(b64.mid(i, 76));
        EXPECT_EQ(TObjetMime::EncoderEnBase64(octets), lignes.join(QStringLiteral("\r\n"))) << n;
        // kept as bytes, written the same
        TObjetMime a(QStringLiteral("application/octet-stream"), QStringLiteral("base64"));
        TObjetMime b(QStringLiteral("application/octet-stream"), QStringLiteral("base64"));
        a.SetContenu(TObjetMime::EncoderEnBase64(octets));
        b.SetContenuEnBase64(octets);
        EXPECT_EQ(b.Contenu(), a.Contenu()) << n;
        EXPECT_EQ(b.EnChaine({}, false), a.EnChaine({}, false)) << n;
    }
}

} // namespace
