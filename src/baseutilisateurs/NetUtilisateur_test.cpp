/*
 * Writes user records in the layouts of several file versions, reads them back and checks what the
 * reader keeps, converts, enciphers again or drops. Whole files go from a base that writes,
 * through the byte stream given by Flux, into a second base that loads it; single records skip the
 * stream and go straight through ArticleVersMemoire of the item named Utilisateur. The bases are
 * built on the fixture's one secret, so that what one side enciphers the other can decipher.
 * Results are compared in clear where the reader may encipher again, and as raw bytes where it has
 * to leave them alone.
 */
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "core/Exception.h"
#include "security/ChiffrementBase.h"
#include "security/ConstantesSecurite.h"
#include "security/FabriqueChiffreurs.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

using TEcrivainUtilisateurs = TBaseUTIPersistee<TNetBaseEcrivainEssai>;
using TLecteurUtilisateurs = TBaseUTIPersistee<>;

// AVerifier(u, verifier) on the item's conversion of AFichier into u, without then with the
// check of enciphered values on read; the option is set back afterwards.
template <typename F>
void ConvertirSansEtAvecVerification(TNetXiBaseUtilisateurs* AItem, const TypeNetUtilisateur& AFichier, F&& AVerifier)
{
    // The option is global to the program, so the value found here is kept and put back after the
    // loop; left changed, it would alter how the tests run afterwards read their values.
    const bool verifierAvant = GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture;
    for (const bool verifier : {false, true}) {
        GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture = verifier;
        // A fresh zeroed record for each pass: if u were kept from the pass without checks, a
        // conversion that sets nothing in the second pass would still look right.
        TypeUtilisateur u{};
        const RefPtr<IResultat> r = AItem->ArticleVersMemoire(&AFichier, &u, 0);
        // A null result counts as success here and throughout the tests; only a result that exists
        // and reports an error makes the check fail.
        EXPECT_TRUE(!r || !r->EstErreur()) << verifier;
        // AVerifier runs while the option still has this pass's value, so the conversions it makes
        // itself follow the same mode. ChainesGardeesSaufChangementDeSecret depends on this when
        // it converts a cut value and expects either a copy or an exception.
        AVerifier(u, verifier);
    }
    GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture = verifierAvant;
}

// GoogleTest builds a new fixture for each test, so a secret is never carried from one test to the
// next, while the writer and the reader inside one test share it.
class UtilisateursFichier : public ::testing::Test
{
protected:
    // The bases receive the address of this member. They are locals of the test bodies and are
    // destroyed before the fixture, so the secret outlives them; a secret declared in a test after
    // its bases would not.
    TSecretEssai Secret;

    // A writer of a file of version V.
    std::unique_ptr<TEcrivainUtilisateurs> Ecrivain(const TypeVersion& V) { return EcrivainDeVersion(&Secret, V); }

    // The outcome of TryGetArticle is not looked at, so N has to be a number the table holds, as
    // those from GetNumerosArticles are.
    static QString Login(TBaseXiUTI* T, uint32_t N)
    {
        TypeUtilisateur u;
        T->XiUtilisateur()->TryGetArticle(N, u);
        return u.SecretAuthentification.Login.EnClair();
    }
    // The logins are sorted so that the expected lists depend on which users were loaded and not
    // on the order in which the table numbers them.
    static QStringList Logins(TBaseXiUTI* T)
    {
        QStringList l;
        for (const uint32_t n : T->XiUtilisateur()->GetNumerosArticles()) l << Login(T, n);
        l.sort();
        return l;
    }
};

// Fills a user through the table itself, writes it in the current format and compares the loaded
// copy field by field. A field added to the user is covered here only if it is both set before
// CreerAvecControle and compared at the end.
TEST_F(UtilisateursFichier, LeFormatCourantAllerRetour)
{
    TLecteurUtilisateurs a(&Secret);
    TBaseXiUTI* t = a.T();
    TypeVilleBU ville{};
    ville.Nom = QStringLiteral("Lyon");
    // The city is created before the user because the user refers to it by its number in the
    // table, which exists only once the city does.
    const uint32_t nVille = t->XiVilleBU()->CreerAvecControle(ville);
    IFournisseurChiffreurs* f = t->XiUtilisateur()->GetFournisseurChiffreurs();
    TypeUtilisateur u{};
    t->XiUtilisateur()->ValeursParDefaut(u);
    u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase, TypeFonctionUtilisateur::FU_Enseignant};
    u.CaracteristiquesUtilisateur = {TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite};
    u.Civilite = QStringLiteral("Mme");
    u.Nom = QStringLiteral("Lefèvre");
    u.Prenom = QStringLiteral("Anne");
    u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("alefevre"));
    u.SecretAuthentification.AffecterMotDePasseInitial(TypeMotDePasseChiffre::Create(QStringLiteral("Secret12")));
    u.GestionDoubleAuthentification.Mode = TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN;
    // Two encipherments are in play: ChiffrerChaineSensible for the code print and the e-mail,
    // ChiffrerChaine for the address and postcode. The choice follows the type of the field, and
    // each value has to be deciphered later in the same way.
    u.GestionDoubleAuthentification.EmpreinteCodePIN = t->XiUtilisateur()->ChiffrerChaineSensible(QStringLiteral("empreinte"));
    u.Adresse1 = t->XiUtilisateur()->ChiffrerChaine(QStringLiteral("3 rue des Lilas"));
    u.CodePostal = t->XiUtilisateur()->ChiffrerChaine(QStringLiteral("69003"));
    u.NumeroVille = nVille;
    u.Email = t->XiUtilisateur()->ChiffrerChaineSensible(QStringLiteral("anne@lycee.fr"));
    u.TelephonePortable = TypeTelephoneChiffre::CreateDepuisTypeTelephone(TypeTelephone::Create("33", "612345678"), f);
    u.AutorisationAccesConsoleHebergement = true;
    u.DateGenerationMotDePasseTelechargementCertificat = 45000.5;
    t->XiUtilisateur()->CreerAvecControle(u);

    // The name is clear text in the memory record, so only the encipherment of the whole article
    // can hide it, whereas the e-mail is already enciphered as a field. Both are searched for as
    // UTF-8 bytes.
    const QByteArray flux = a.Flux();
    // enciphered per article: nothing of the user is readable in the stream
    EXPECT_FALSE(flux.contains(QStringLiteral("Lefèvre").toUtf8()));
    EXPECT_FALSE(flux.contains("anne@lycee.fr"));

    // The stream is loaded into a second base with its own tables, so no value checked below can
    // come from the memory of the first.
    TLecteurUtilisateurs b(&Secret);
    const RefPtr<IResultat> r = b.Lire(flux);
    EXPECT_TRUE(!r || !r->EstErreur()) << TextesResultat(r.Get()).join(QStringLiteral(" | ")).toStdString();
    TBaseXiUTI* c = b.T();
    // Fatal on purpose: the next lines take the first number of the list, which does not exist if
    // nothing was loaded.
    ASSERT_EQ(c->XiUtilisateur()->NbArticles(), 1);
    TypeUtilisateur lu;
    c->XiUtilisateur()->TryGetArticle(c->XiUtilisateur()->GetNumerosArticles()[0], lu);
    // The values read are deciphered with the supplier of the base that loaded them, not with f,
    // which belongs to the base that wrote them.
    IFournisseurChiffreurs* g = c->XiUtilisateur()->GetFournisseurChiffreurs();
    EXPECT_EQ(lu.Ident, u.Ident);
    EXPECT_EQ(lu.FonctionsUtilisateur, u.FonctionsUtilisateur);
    EXPECT_EQ(lu.CaracteristiquesUtilisateur, u.CaracteristiquesUtilisateur);
    EXPECT_EQ(lu.Nom, u.Nom);
    EXPECT_EQ(lu.SecretAuthentification.Login.EnClair(), QStringLiteral("alefevre"));
    // The password is tested by offering the record a candidate, the way a login would, rather
    // than by comparing stored bytes; this shows that the print and the random part came through
    // together.
    EXPECT_TRUE(lu.SecretAuthentification.VerifierMotDePasse(TypeMotDePasseChiffre::Create(QStringLiteral("Secret12"))));
    EXPECT_EQ(lu.GestionDoubleAuthentification.Mode, TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN);
    EXPECT_EQ(lu.GestionDoubleAuthentification.EmpreinteCodePIN.EnClair(g), QStringLiteral("empreinte"));
    EXPECT_EQ(lu.Adresse1.EnClair(g), QStringLiteral("3 rue des Lilas"));
    EXPECT_EQ(lu.CodePostal.EnClair(g), QStringLiteral("69003"));
    // A city's number belongs to one base and may change on loading, so the two numbers are not
    // compared directly; each is turned into the city's Ident by its own table first.
    EXPECT_EQ(c->XiVilleBU()->IdentDeNumero(lu.NumeroVille), t->XiVilleBU()->IdentDeNumero(nVille));
    EXPECT_EQ(lu.Email.EnClair(g), QStringLiteral("anne@lycee.fr"));
    EXPECT_EQ(lu.TelephonePortable.GetNumero(g), QStringLiteral("612345678"));
    EXPECT_TRUE(lu.AutorisationAccesConsoleHebergement);
    // Exact equality is right for this floating-point value: 45000.5 has an exact binary form, so
    // any difference would come from the file and not from rounding.
    EXPECT_EQ(lu.DateGenerationMotDePasseTelechargementCertificat, 45000.5);
    EXPECT_TRUE(lu.Synchronise);
}

// The record has the same C++ type as a current one; only the version given to the writer tells
// the reader how the phones were enciphered. That makes the version, and not the layout, what
// selects the conversion.
TEST_F(UtilisateursFichier, SensibiliteSelonLaVersion)
{
    // 8.0.11: the e-mail was written as sensitive data, the phones as normal data; both read
    // back as sensitive strings.
    auto e = Ecrivain({8, 0, 11, 0});
    TXiUtilisateur* te = e->T()->XiUtilisateur();
    TypeNetUtilisateur f;
    f.Ident = 7;
    f.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase};
    f.Nom = QStringLiteral("Roux");
    f.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("roux"));
    // Only the bytes are taken over from the table's enciphered string, because the file record
    // has its own types. Nothing in those bytes is relied on to say which key was used: the e-mail
    // gets the sensitive encipherment here and the two phone parts the normal one.
    f.Email.FValeurChiffree = te->ChiffrerChaineSensible(QStringLiteral("roux@ecole.fr")).FValeurChiffree;
    f.TelephoneFixe.Numero.FValeurChiffree = te->ChiffrerChaine(QStringLiteral("472000000")).FValeurChiffree;
    f.TelephoneFixe.Indicatif.FValeurChiffree = te->ChiffrerChaine(QStringLiteral("33")).FValeurChiffree;
    (*e)->Ecrivain<TypeNetUtilisateur>(QStringLiteral("Utilisateur"), {f}, true);

    TLecteurUtilisateurs l(&Secret);
    RefPtr<IResultat> r;
    // An empty text from EchecLecture means that the load went through. The result handed back in
    // r is still examined, since errors may be reported there as well.
    const QString echec = EchecLecture(l, e->Flux(), &r);
    ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
    EXPECT_TRUE(!r || !r->EstErreur()) << TextesResultat(r.Get()).join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(l.T()->XiUtilisateur()->NbArticles(), 1);
    TypeUtilisateur u;
    l.T()->XiUtilisateur()->TryGetArticle(l.T()->XiUtilisateur()->GetNumerosArticles()[0], u);
    IFournisseurChiffreurs* g = l.T()->XiUtilisateur()->GetFournisseurChiffreurs();
    EXPECT_EQ(u.Email.EnClair(g), QStringLiteral("roux@ecole.fr"));
    EXPECT_EQ(u.TelephoneFixe.GetNumero(g), QStringLiteral("472000000"));
    EXPECT_EQ(u.TelephoneFixe.GetIndicatif(g), QStringLiteral("33"));
    // the phone is now enciphered under the sensitive key
    EXPECT_NE(u.TelephoneFixe.FNumero.FValeurChiffree, f.TelephoneFixe.Numero.FValeurChiffree);
}

// Around the thresholds, each version's reader takes the phones as its files store them: as
// normal data before 8.0.12 (enciphered again as sensitive), as sensitive data since (kept).
TEST_F(UtilisateursFichier, TelephonesSelonLaVersionLue)
{
    TLecteurUtilisateurs l(&Secret);
    TXiUtilisateur* t = l.T()->XiUtilisateur();
    IFournisseurChiffreurs* g = t->GetFournisseurChiffreurs();
    // One version to read and the way its files hold the phones: normal is true when they were
    // stored as normal data and therefore have to be enciphered again.
    struct Cas
    {
        TypeVersion version;
        bool normal;
    };
    int32_t i = 0;
    for (const Cas& c : {Cas{{8, 0, 11, 0}, true}, Cas{{8, 0, 12, 0}, false}, Cas{{8, 0, 11, 5}, true}, Cas{{9, 1}, false}}) {
        const QString version = c.version.EnChaine();
        // Each case has its own number, from 472000001 to 472000004, so a value remembered from an
        // earlier version cannot pass for the right one.
        const QString numero = QStringLiteral("47200000") + QString::number(++i);
        // a new version makes the base's items again
        l->SetVersionBase(c.version, false);
        // The item has to be looked up after SetVersionBase in each pass, since the items have
        // just been made again; a pointer kept from the previous pass would refer to an item of
        // the former version.
        TNetXiBaseUtilisateurs* item = l->Item(QStringLiteral("Utilisateur"));
        ASSERT_NE(item, nullptr) << version.toStdString();
        TypeNetUtilisateur f;
        f.Ident = 7;
        f.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("roux"));
        f.TelephoneFixe.Numero.FValeurChiffree =
            (c.normal ? t->ChiffrerChaine(numero).FValeurChiffree : t->ChiffrerChaineSensible(numero).FValeurChiffree);
        // the same article twice: the second conversion is the first's
        for (int32_t fois = 0; fois < 2; ++fois) {
            TypeUtilisateur u{};
            const RefPtr<IResultat> r = item->ArticleVersMemoire(&f, &u, 0);
            EXPECT_TRUE(!r || !r->EstErreur()) << version.toStdString();
            EXPECT_EQ(u.TelephoneFixe.GetNumero(g), numero) << version.toStdString();
            // The bytes must be equal exactly when the phone was already stored as sensitive. For
            // 8.0.12 they are kept, so the comparison gives true; for 8.0.11 they are enciphered
            // again, so it gives false even though the number in clear is the same.
            EXPECT_EQ(u.TelephoneFixe.FNumero.FValeurChiffree == f.TelephoneFixe.Numero.FValeurChiffree, !c.normal)
                << version.toStdString();
        }
    }
}

// In files of version 7 the account whose login is exactly SPR, in capitals, receives the function
// FU_SPRHistorique on reading; the same letters in lower case do not give it.
TEST_F(UtilisateursFichier, SuperviseurHistoriqueDesFichiers7)
{
    // logins compare without case in the table: one file per case
    QMap<QString, bool> spr;
    for (const char* login : {"SPR", "spr"}) {
        auto e = Ecrivain({7, 5, 0, 0});
        QList<TypeNetUtilisateurAvant_8_0_0> users;
        for (const QString& l : {QString::fromLatin1(login), QStringLiteral("autre")}) {
            TypeNetUtilisateurAvant_8_0_0 u;
            // The size is read before the record is appended, so the identifiers are 1 and 2 and
            // no two users of a file share one.
            u.Ident = uint32_t(users.size() + 1);
            u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase};
            u.Nom = l + "nom";
            u.SecretAuthentification.Login.AffecterEnClair(l);
            users << u;
        }
        (*e)->Ecrivain<TypeNetUtilisateurAvant_8_0_0>(QStringLiteral("Utilisateur"), users);
        TLecteurUtilisateurs l(&Secret);
        const QString echec = EchecLecture(l, e->Flux());
        ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
        for (const uint32_t n : l.T()->XiUtilisateur()->GetNumerosArticles()) {
            TypeUtilisateur u;
            l.T()->XiUtilisateur()->TryGetArticle(n, u);
            // The map is keyed by Nom, which keeps the difference of case between SPRnom and
            // sprnom. The user autrenom is in both files, so its second reading replaces the first
            // and the map ends with three entries.
            spr[u.Nom] = u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_SPRHistorique);
        }
    }
    // Comparing the whole map also shows that no user was dropped and no unexpected one added,
    // which a check of the flag alone would miss.
    EXPECT_EQ(spr, (QMap<QString, bool>{{"SPRnom", true}, {"sprnom", false}, {"autrenom", false}}));
}

// Reads one account of each old kind from 0 to 5 and checks that only 0 and 4 survive, with their
// rights, contact details, password and external identifiers carried into the current structures.
TEST_F(UtilisateursFichier, AnciensGenresEtIdentifiantsExternesDeLaVersion5)
{
    auto e = Ecrivain({5, 0, 0, 0});
    QList<TypeNetUtilisateurAvant_6_0_0> users;
    for (uint8_t genre = 0; genre <= 5; ++genre) {
        TypeNetUtilisateurAvant_6_0_0 u;
        u.Ident = 100 + genre;
        u.GenreUtilisateur = genre;
        u.Nom = QStringLiteral("Genre%1").arg(genre);
        u.LoginUtilisateur = {TypeLoginChiffre::Create(QStringLiteral("g%1").arg(genre)).FValeurChiffree, 1};
        u.MotDePasse = {TypeMotDePasseChiffre::Create(QStringLiteral("mdp%1").arg(genre)).FValeurChiffree, 0};
        u.MasquerMdP = false;
        // In this layout the e-mail and the phone are given in clear, whereas the memory record
        // holds them enciphered, so the reader has to encipher them itself; the checks below
        // decipher them to compare.
        u.Email = QStringLiteral("g%1@ecole.fr").arg(genre);
        u.TelephonePortable = TypeTelephone::Create("33", "600000000");
        u.AdminPotentiel = genre == 4;
        // Only the first account has external identifiers. The LDAP one is filled before the CAS
        // one, yet this order must not matter: the list expected below has CAS first.
        if (genre == 0) {
            u.IdentifiantLDAP = QStringLiteral("uid=g0");
            u.IdentifiantCAS = QStringLiteral("g0@cas");
        }
        users << u;
    }
    (*e)->Ecrivain<TypeNetUtilisateurAvant_6_0_0>(QStringLiteral("Utilisateur"), users);
    TLecteurUtilisateurs l(&Secret);
    RefPtr<IResultat> r;
    const QString echec = EchecLecture(l, e->Flux(), &r);
    ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
    TBaseXiUTI* t = l.T();
    // guest, ENT, SSO and an unknown kind are dropped; the others load around them
    EXPECT_EQ(Logins(t), (QStringList{"g0", "g4"})) << TextesResultat(r.Get()).join(QStringLiteral(" | ")).toStdString();
    IFournisseurChiffreurs* g = t->XiUtilisateur()->GetFournisseurChiffreurs();
    uint32_t n0 = 0;
    for (const uint32_t n : t->XiUtilisateur()->GetNumerosArticles()) {
        TypeUtilisateur u;
        t->XiUtilisateur()->TryGetArticle(n, u);
        // Kind 0 becomes a super administrator and, with AdminPotentiel false, must not get the
        // potential administrator function. Kind 4 had the flag set, so its set of functions is
        // compared whole. The number of the first is kept in n0 for the identifiers checked next.
        if (u.Ident == 100) {
            n0 = n;
            EXPECT_TRUE(u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur));
            EXPECT_FALSE(u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel));
        } else {
            EXPECT_EQ(u.FonctionsUtilisateur, (TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase,
                                                                         TypeFonctionUtilisateur::FU_AdminBasePotentiel}));
        }
        EXPECT_EQ(u.Email.EnClair(g), QStringLiteral("g%1@ecole.fr").arg(u.Ident - 100));
        EXPECT_EQ(u.TelephonePortable.GetNumero(g), QStringLiteral("600000000"));
        EXPECT_TRUE(u.SecretAuthentification.VerifierMotDePasse(TypeMotDePasseChiffre::Create(QStringLiteral("mdp%1").arg(u.Ident - 100))));
    }
    // CAS first, then LDAP; none for a user without identifiers
    QList<std::pair<TypeSrcIdentifiant, QString>> identifiants;
    // The identifiers are deliberately not sorted: the order of the table is part of what is
    // checked. Each one must also point to the user by the number it has in this base, not by its
    // Ident of 100.
    for (const uint32_t n : t->XiIdSourceIdentifiant()->GetNumerosArticles()) {
        TypeIdSourceIdentifiant i;
        t->XiIdSourceIdentifiant()->TryGetArticle(n, i);
        EXPECT_EQ(i.NumeroUtilisateur, n0);
        identifiants << std::pair{i.SourceIdentifiant, i.Identifiant.EnClair()};
    }
    EXPECT_EQ(identifiants, (QList<std::pair<TypeSrcIdentifiant, QString>>{{TypeSrcIdentifiant::SI_Cas, "g0@cas"},
                                                                            {TypeSrcIdentifiant::SI_LDap, "uid=g0"}}));

    // saved again, it is a current file with the current record
    TLecteurUtilisateurs relu(&Secret);
    // The converted base is written out and read once more. The identifiers now have a table of
    // their own, and a count still at 2 shows that this second passage neither loses nor doubles
    // them.
    relu.Lire(l.Flux());
    EXPECT_EQ(relu->GetVersionFichier(), (TypeVersion{8, 0, 12, 0}));
    EXPECT_EQ(Logins(relu.T()), (QStringList{"g0", "g4"}));
    EXPECT_EQ(relu.T()->XiIdSourceIdentifiant()->NbArticles(), 2);
}

// Reads a file of version 8.0.8 in which users 1, 3 and 4 carry the deleted mark. User 2 must
// remain alone, which covers a removal at the start, two in a row and one at the end.
TEST_F(UtilisateursFichier, ToutCompteMarqueSupprimeDisparaitDesFichiersAvant8_0_9)
{
    auto e = Ecrivain({8, 0, 8, 0});
    QList<TypeNetUtilisateur> users;
    for (uint32_t i = 1; i <= 4; ++i) {
        TypeNetUtilisateur u;
        u.Ident = i;
        u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase};
        // The mark is one more function in the set and does not replace FU_UtilisateurBase, so the
        // reader has to look for it among the others.
        if (i != 2) u.FonctionsUtilisateur.Inclure(TypeFonctionUtilisateur::FU_Supprime);
        u.Nom = QStringLiteral("N%1").arg(i);
        u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("u%1").arg(i));
        users << u;
    }
    (*e)->Ecrivain<TypeNetUtilisateur>(QStringLiteral("Utilisateur"), users);
    TLecteurUtilisateurs l(&Secret);
    const QString echec = EchecLecture(l, e->Flux());
    ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
    EXPECT_EQ(Logins(l.T()), QStringList{"u2"});
}

// A login whose hexadecimal text has the wrong length must be reported and its user refused,
// rather than loaded with a login made of too few bytes.
TEST_F(UtilisateursFichier, LoginHexadecimalDeMauvaiseLongueur)
{
    auto e = Ecrivain({3, 0, 0, 0});
    TypeNetUtilisateurAvant_3_0_1 u;
    u.Ident = 1;
    u.GenreUtilisateur = 4;
    u.NomUtilisateur = QStringLiteral("Ancien");
    // These four characters are valid hexadecimal digits standing for two bytes, so in this login
    // only the length can be refused, not the characters.
    u.LoginUtilisateurHexa = QStringLiteral("ABCD");
    u.MotDePasseHexa = QString(56, QChar('0'));
    (*e)->Ecrivain<TypeNetUtilisateurAvant_3_0_1>(QStringLiteral("Utilisateur"), {u});
    TLecteurUtilisateurs l(&Secret);
    RefPtr<IResultat> r;
    const QString echec = EchecLecture(l, e->Flux(), &r);
    // The message may come out as the failure of the load or among the texts of its result, and
    // either is accepted. What must hold in both cases is that the table stays empty.
    EXPECT_TRUE(echec.contains(QStringLiteral("Valeur héxadécimale incorrecte"))
                || TextesResultat(r.Get()).join(QChar(' ')).contains(QStringLiteral("Valeur héxadécimale incorrecte")))
        << echec.toStdString();
    EXPECT_EQ(l.T()->XiUtilisateur()->NbArticles(), 0);
}

// The current reader keeps each stored string as it is stored (the same bytes, shared), also
// when every value read is checked (then a value that does not decipher refuses the article);
// while a change of secret is pending, each one not empty is enciphered again under the secret
// in force, an empty one stays empty.
TEST_F(UtilisateursFichier, ChainesGardeesSaufChangementDeSecret)
{
    TLecteurUtilisateurs l(&Secret);
    TXiUtilisateur* t = l.T()->XiUtilisateur();
    IFournisseurChiffreurs* g = t->GetFournisseurChiffreurs();
    TNetXiBaseUtilisateurs* item = l->Item(QStringLiteral("Utilisateur"));
    ASSERT_NE(item, nullptr);
    // Builds one and the same user with the encipherments passed in, so that it can be stored with
    // the table's keys, with altered texts or under a former key. Adresse2 and the fixed phone are
    // left out on purpose: they are the empty values whose handling is checked.
    const auto fiche = [](const auto& AChiffrer, const auto& AChiffrerSensible) {
        TypeNetUtilisateur f;
        f.Ident = 7;
        f.Nom = QString::fromUtf8("Roux");   // allocated, so that sharing can be seen
        f.Prenom = QStringLiteral("Léa");     // static data, no allocation
        f.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("roux"));
        f.Adresse1.FValeurChiffree = AChiffrer(QStringLiteral("1 rue Haute"));
        f.CodePostal.FValeurChiffree = AChiffrer(QStringLiteral("69003"));
        f.Email.FValeurChiffree = AChiffrerSensible(QStringLiteral("roux@ecole.fr"));
        f.TelephonePortable.Indicatif.FValeurChiffree = AChiffrerSensible(QStringLiteral("33"));
        f.TelephonePortable.Numero.FValeurChiffree = AChiffrerSensible(QStringLiteral("612345678"));
        return f;
    };
    // This list, the one made by stockees and the one made by clairs name the same seven fields in
    // the same order, because they are compared position by position. A field added to one has to
    // be added at the same place in the others and in attendus.
    const auto chaines = [](const TypeUtilisateur& u) {
        return QList<QByteArray>{u.Adresse1.FValeurChiffree, u.Adresse2.FValeurChiffree, u.CodePostal.FValeurChiffree,
                                 u.Email.FValeurChiffree, u.TelephoneFixe.FNumero.FValeurChiffree,
                                 u.TelephonePortable.FIndicatif.FValeurChiffree, u.TelephonePortable.FNumero.FValeurChiffree};
    };
    const auto stockees = [](const TypeNetUtilisateur& f) {
        return QList<QByteArray>{f.Adresse1.FValeurChiffree, f.Adresse2.FValeurChiffree, f.CodePostal.FValeurChiffree,
                                 f.Email.FValeurChiffree, f.TelephoneFixe.Numero.FValeurChiffree,
                                 f.TelephonePortable.Indicatif.FValeurChiffree, f.TelephonePortable.Numero.FValeurChiffree};
    };
    const auto clairs = [&](const TypeUtilisateur& u) {
        return QStringList{u.Adresse1.EnClair(g), u.Adresse2.EnClair(g), u.CodePostal.EnClair(g), u.Email.EnClair(g),
                           u.TelephoneFixe.GetNumero(g), u.TelephonePortable.GetIndicatif(g), u.TelephonePortable.GetNumero(g)};
    };
    // The two QString() entries, at positions 1 and 4, are the address line and the phone number
    // left empty by fiche. Qt treats a null and an empty string as equal, so either form passes.
    const QStringList attendus = {QStringLiteral("1 rue Haute"), QString(), QStringLiteral("69003"),
                                  QStringLiteral("roux@ecole.fr"), QString(), QStringLiteral("33"), QStringLiteral("612345678")};
    const TypeNetUtilisateur f = fiche([&](const QString& ATexte) { return t->ChiffrerChaine(ATexte).FValeurChiffree; },
                                       [&](const QString& ATexte) { return t->ChiffrerChaineSensible(ATexte).FValeurChiffree; });
    ConvertirSansEtAvecVerification(item, f, [&](const TypeUtilisateur& u, bool verifier) {
        EXPECT_EQ(chaines(u), stockees(f)) << verifier;
        // Equal bytes could also come from a copy or from enciphering again with the same key. A
        // shared buffer shows that the stored value itself was taken over.
        EXPECT_TRUE(u.Email.FValeurChiffree.isSharedWith(f.Email.FValeurChiffree)) << verifier;
        EXPECT_EQ(clairs(u), attendus) << verifier;
        EXPECT_TRUE(u.Nom.isSharedWith(f.Nom)) << verifier;
        EXPECT_EQ(u.Prenom, f.Prenom) << verifier;
        // a record that holds another user's values takes this one's, empty ones included
        TypeNetUtilisateur autre = fiche([&](const QString& ATexte) { return t->ChiffrerChaine(ATexte + "x").FValeurChiffree; },
                                         [&](const QString& ATexte) { return t->ChiffrerChaineSensible(ATexte + "x").FValeurChiffree; });
        autre.Nom = QString::fromUtf8("Autre");
        // Adresse2 is filled here but empty in f. A conversion that skipped empty values would
        // pass every other comparison and leave this address in w.
        autre.Adresse2.FValeurChiffree = t->ChiffrerChaine(QStringLiteral("2 rue Basse")).FValeurChiffree;
        TypeUtilisateur w{};
        // The same record receives both users, first autre and then f; only the values of f may be
        // left after the second call.
        item->ArticleVersMemoire(&autre, &w, 0);
        item->ArticleVersMemoire(&f, &w, 0);
        EXPECT_EQ(chaines(w), stockees(f)) << verifier;
        EXPECT_EQ(clairs(w), attendus) << verifier;
        EXPECT_TRUE(w.Nom.isSharedWith(f.Nom)) << verifier;
        EXPECT_EQ(w.Prenom, f.Prenom) << verifier;
        // a cut value is kept unread, or refused when checked
        TypeNetUtilisateur coupee = f;
        // Shortening the value makes it impossible to decipher. Qt detaches the shared buffer
        // before changing it, so the value in f stays whole for the other checks.
        coupee.TelephonePortable.Numero.FValeurChiffree.chop(1);
        TypeUtilisateur v{};
        // With the check on, the conversion has to throw. With it off, the comma expression
        // converts first and then yields v, whose bytes must be those of the cut value, since
        // nothing tried to decipher them.
        if (verifier) {
            EXPECT_THROW(item->ArticleVersMemoire(&coupee, &v, 0), std::exception);
        }
        else EXPECT_EQ(chaines(*(item->ArticleVersMemoire(&coupee, &v, 0), &v)), stockees(coupee));
    });

    // a base with no secret of its own yet: its values were stored under the former fixed key
    const auto cle = ConstantesSecurite::CleBaseAncienne;
    const auto vecteur = ConstantesSecurite::VecteurBaseAncienne;
    // The factory takes the key and the initial vector as byte arrays of 16 bytes each, the size
    // of an AES-128 key and of one CBC block. QByteArray copies them, so the cipher does not
    // depend on the local arrays.
    const RefPtr<IChiffreur> ancien = CreerChiffreurAESCBC(QByteArray(reinterpret_cast<const char*>(cle.data()), 16),
                                                           QByteArray(reinterpret_cast<const char*>(vecteur.data()), 16));
    // This comes after the checks on kept bytes because it changes the item for the rest of the
    // test: from here on its conversions encipher again instead of sharing what is stored.
    const RefPtr<TGestionSecretChiffrementSymetrique> nouveau(NewObject<TGestionSecretChiffrementSymetrique>(Secret.Gestion.Get()));
    item->ChiffreurBase()->SetGestionSecret(nouveau.Get());
    // Everything below needs a pending change. Without it the reader would keep the stored bytes
    // and the test would no longer exercise the second encipherment, hence a fatal check.
    ASSERT_TRUE(item->ChiffreurBase()->ChangementDeSecretEnAttente());
    // the normal values under the former key; the sensitive ones had none before, so are read
    // with the one in force
    const auto parAncien = [&](const QString& ATexte) { return ancien->Chiffrer(("1234" + ATexte).toUtf8()); };
    // Both helpers put four characters before the text, and enVigueur drops the first four bytes
    // after deciphering: 69003 is enciphered as 123469003 and comes back as 69003. The prefix is
    // ASCII, so four characters are four bytes in UTF-8.
    const auto parSensible = [&](const QString& ATexte) {
        return nouveau->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Chiffrer(("1234" + ATexte).toUtf8());
    };
    const TypeNetUtilisateur vieille = fiche(parAncien, parSensible);
    TypeUtilisateur u{};
    const RefPtr<IResultat> r = item->ArticleVersMemoire(&vieille, &u, 0);
    EXPECT_TRUE(!r || !r->EstErreur());
    // Emptiness must match position by position: an empty value enciphered again would turn into
    // bytes that are not empty, and a filled one must not be lost.
    const QList<QByteArray> avant = stockees(vieille), apres = chaines(u);
    for (qsizetype i = 0; i < avant.size(); ++i) EXPECT_EQ(apres[i].isEmpty(), avant[i].isEmpty()) << i;
    // The two normal values moved from the former key to the new one, so their bytes have to
    // differ. The e-mail and the phone get no such check, because they were already stored under
    // the key in force.
    EXPECT_NE(u.Adresse1.FValeurChiffree, vieille.Adresse1.FValeurChiffree);
    EXPECT_NE(u.CodePostal.FValeurChiffree, vieille.CodePostal.FValeurChiffree);
    // Deciphers directly with the secret in force, not through EnClair, so that success proves
    // which key the converted value is under. A reader able to fall back on the former key would
    // hide the difference.
    const auto enVigueur = [&](const QByteArray& AOctets, TypeSensibiliteDonnees ASensibilite) {
        return QString::fromUtf8(nouveau->GetChiffreurEnVigueur(ASensibilite)->Dechiffrer(AOctets).mid(4));
    };
    EXPECT_EQ(enVigueur(u.Adresse1.FValeurChiffree, TypeSensibiliteDonnees::SD_Normale), QStringLiteral("1 rue Haute"));
    EXPECT_EQ(enVigueur(u.CodePostal.FValeurChiffree, TypeSensibiliteDonnees::SD_Normale), QStringLiteral("69003"));
    EXPECT_EQ(enVigueur(u.Email.FValeurChiffree, TypeSensibiliteDonnees::SD_Sensible), QStringLiteral("roux@ecole.fr"));
    EXPECT_EQ(enVigueur(u.TelephonePortable.FNumero.FValeurChiffree, TypeSensibiliteDonnees::SD_Sensible),
              QStringLiteral("612345678"));
}

// The current layout carries every field of the user: its conversion sets each of them, so the
// reader makes no defaults first. Whatever the record held before, nothing of it is left.
// Every value of a current record distinct, read as stored (the usual read) and read checked:
// each field of the user holds its own field's bytes, whichever way the values were taken.
TEST_F(UtilisateursFichier, ChaqueValeurVientDeSonChamp)
{
    TLecteurUtilisateurs l(&Secret);
    TXiUtilisateur* t = l.T()->XiUtilisateur();
    TNetXiBaseUtilisateurs* item = l->Item(QStringLiteral("Utilisateur"));
    ASSERT_NE(item, nullptr);
    int32_t rang = 0;
    // Each call gives a text not used before, valeur 1, valeur 2 and so on. Two fields exchanged
    // by the conversion therefore end up with visibly different contents.
    const auto texte = [&rang] { return QStringLiteral("valeur %1").arg(++rang); };
    TypeNetUtilisateur f;
    f.Ident = 11;
    f.Civilite = texte();
    f.Nom = texte();
    f.Prenom = texte();
    TypeSecretAuthentification& s = f.SecretAuthentification;
    // The parts of the secret are filled one by one, not through AffecterMotDePasseInitial, so
    // that each holds a text of its own that can be followed to its destination.
    for (TypeMotDePasseChiffre* v : {&s.EmpreinteNumerique_, &s.Alea_, &s.MotDePasseInitial_, &f.MotDePasseTelechargementCertificat})
        v->AffecterEnClair(texte());
    s.Login.AffecterEnClair(texte());
    for (TypeNetChaineChiffree* c : {&f.Adresse1, &f.Adresse2, &f.Adresse3, &f.Adresse4, &f.CodePostal})
        c->FValeurChiffree = t->ChiffrerChaine(texte()).FValeurChiffree;
    for (TypeNetChaineChiffreeSensible* c : {&f.GestionDoubleAuthentification.Alea, &f.GestionDoubleAuthentification.EmpreinteCodePIN,
                                             &f.Email, &f.TelephoneFixe.Indicatif, &f.TelephoneFixe.Numero,
                                             &f.TelephonePortable.Indicatif, &f.TelephonePortable.Numero})
        c->FValeurChiffree = t->ChiffrerChaineSensible(texte()).FValeurChiffree;
    // The order is that of lues below and has to stay so, since a failure reports only the
    // position: 3 is EmpreinteNumerique_, for example, and 13 is CodePostal.
    const QList<QByteArray> stockees = {
        f.Civilite.toUtf8(), f.Nom.toUtf8(), f.Prenom.toUtf8(), s.EmpreinteNumerique_.FValeurChiffree, s.Alea_.FValeurChiffree,
        s.MotDePasseInitial_.FValeurChiffree, s.Login.FValeurChiffree, f.GestionDoubleAuthentification.Alea.FValeurChiffree,
        f.GestionDoubleAuthentification.EmpreinteCodePIN.FValeurChiffree, f.Adresse1.FValeurChiffree, f.Adresse2.FValeurChiffree,
        f.Adresse3.FValeurChiffree, f.Adresse4.FValeurChiffree, f.CodePostal.FValeurChiffree, f.Email.FValeurChiffree,
        f.TelephoneFixe.Indicatif.FValeurChiffree, f.TelephoneFixe.Numero.FValeurChiffree,
        f.TelephonePortable.Indicatif.FValeurChiffree, f.TelephonePortable.Numero.FValeurChiffree,
        f.MotDePasseTelechargementCertificat.FValeurChiffree};
    // Guards the test itself: if two stored values had the same bytes, exchanging their fields
    // would go unnoticed. The set is as large as the list only when all 20 values differ.
    ASSERT_EQ(QSet<QByteArray>(stockees.begin(), stockees.end()).size(), stockees.size());
    ConvertirSansEtAvecVerification(item, f, [&](const TypeUtilisateur& u, bool verifier) {
        const TypeSecretAuthentification& m = u.SecretAuthentification;
        const TypeGestionDoubleAuthentification& d = u.GestionDoubleAuthentification;
        const QList<QByteArray> lues = {
            u.Civilite.toUtf8(), u.Nom.toUtf8(), u.Prenom.toUtf8(), m.EmpreinteNumerique_.FValeurChiffree, m.Alea_.FValeurChiffree,
            m.MotDePasseInitial_.FValeurChiffree, m.Login.FValeurChiffree, d.Alea_.FValeurChiffree,
            d.EmpreinteCodePIN.FValeurChiffree, u.Adresse1.FValeurChiffree, u.Adresse2.FValeurChiffree,
            u.Adresse3.FValeurChiffree, u.Adresse4.FValeurChiffree, u.CodePostal.FValeurChiffree, u.Email.FValeurChiffree,
            u.TelephoneFixe.FIndicatif.FValeurChiffree, u.TelephoneFixe.FNumero.FValeurChiffree,
            u.TelephonePortable.FIndicatif.FValeurChiffree, u.TelephonePortable.FNumero.FValeurChiffree,
            u.MotDePasseTelechargementCertificat.FValeurChiffree};
        for (qsizetype i = 0; i < stockees.size(); ++i) EXPECT_EQ(lues[i], stockees[i]) << verifier << " " << i;
    });
}

// Converts the same nearly empty file record into a record full of old values and into a blank
// one, then requires the two to be identical. Any field the conversion forgets keeps its old value
// in reste and shows as a difference.
TEST_F(UtilisateursFichier, LaConversionCouranteFixeChaqueChamp)
{
    TLecteurUtilisateurs l(&Secret);
    TXiUtilisateur* t = l.T()->XiUtilisateur();
    IFournisseurChiffreurs* f = t->GetFournisseurChiffreurs();
    TNetXiBaseUtilisateurs* item = l->Item(QStringLiteral("Utilisateur"));
    ASSERT_NE(item, nullptr);
    // so a replayed change converts into an empty record, the article not read first
    EXPECT_TRUE(item->ConversionFixeChaqueChamp());

    // a record of the file with its fields empty or zero: a field left out keeps what was there
    TypeNetUtilisateur fichier;
    fichier.Ident = 9;

    // Each field gets a value that an empty file record would not give. A field newly added to the
    // user has to be given one here too, otherwise both records start alike and its omission
    // cannot be seen.
    TypeUtilisateur reste;
    reste.Ident = 77;
    reste.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_SuperAdministrateur};
    reste.CaracteristiquesUtilisateur = {TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite};
    reste.Civilite = reste.Nom = reste.Prenom = QStringLiteral("reste");
    reste.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("reste"));
    reste.SecretAuthentification.AffecterMotDePasseInitial(TypeMotDePasseChiffre::Create(QStringLiteral("Reste12")));
    // Set after the password, so that the date stays at this recognisable value whatever the
    // assignment of the password does to it.
    reste.SecretAuthentification.DateModif_ = 1;
    reste.GestionDoubleAuthentification.Mode = TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN;
    reste.GestionDoubleAuthentification.Temporaire_ = true;
    reste.GestionDoubleAuthentification.DateModif_ = 2;
    reste.GestionDoubleAuthentification.Alea_ = t->ChiffrerChaineSensible(QStringLiteral("reste"));
    reste.GestionDoubleAuthentification.EmpreinteCodePIN = t->ChiffrerChaineSensible(QStringLiteral("reste"));
    for (TypeChaineChiffree* c : {&reste.Adresse1, &reste.Adresse2, &reste.Adresse3, &reste.Adresse4, &reste.CodePostal})
        *c = t->ChiffrerChaine(QStringLiteral("reste"));
    reste.NumeroVille = reste.NumeroRegion = reste.NumeroPays = 5;
    reste.Email = t->ChiffrerChaineSensible(QStringLiteral("reste"));
    reste.TelephoneFixe = reste.TelephonePortable =
        TypeTelephoneChiffre::CreateDepuisTypeTelephone(TypeTelephone::Create("1", "2"), f);
    reste.AutorisationAccesConsoleHebergement = true;
    reste.MotDePasseTelechargementCertificat = TypeMotDePasseChiffre::Create(QStringLiteral("reste"));
    reste.DateGenerationMotDePasseTelechargementCertificat = 3;
    reste.Synchronise = false;

    TypeUtilisateur neuf{};
    // Both records go through the same two steps in the same order, the preparation of a read
    // record and then the conversion, so that only their earlier contents can make them differ.
    for (TypeUtilisateur* u : {&reste, &neuf}) {
        item->ValeursParDefautArticleLu(u);
        const RefPtr<IResultat> r = item->ArticleVersMemoire(&fichier, u, 0);
        EXPECT_TRUE(!r || !r->EstErreur()) << TextesResultat(r.Get()).join(QStringLiteral(" | ")).toStdString();
    }
    // Goes through the table's own field descriptions, so a described field is compared without
    // being named here. The comparison is on text; the later checks cover the sets, bytes and
    // modes that such a text may not tell apart.
    for (TInfoChamp* c : t->GetInfosChamps()->GetListeChamps())
        EXPECT_EQ(c->StrContenuChamp(&reste), c->StrContenuChamp(&neuf)) << c->FNomChamp.toStdString();
    // the sets and the enciphered bytes, field by field
    EXPECT_EQ(reste.FonctionsUtilisateur, neuf.FonctionsUtilisateur);
    EXPECT_EQ(reste.CaracteristiquesUtilisateur, neuf.CaracteristiquesUtilisateur);
    EXPECT_EQ(reste.Ident, 9u);
    // Takes the stored bytes and not the clear texts, so that two values reading alike but stored
    // differently are told apart.
    const auto octets = [](const TypeUtilisateur& u) {
        const TypeSecretAuthentification& s = u.SecretAuthentification;
        const TypeGestionDoubleAuthentification& d = u.GestionDoubleAuthentification;
        return QList<QByteArray>{s.Login.FValeurChiffree, s.EmpreinteNumerique_.FValeurChiffree, s.Alea_.FValeurChiffree,
                                 s.MotDePasseInitial_.FValeurChiffree, d.Alea_.FValeurChiffree,
                                 d.EmpreinteCodePIN.FValeurChiffree, u.Adresse1.FValeurChiffree, u.Adresse2.FValeurChiffree,
                                 u.Adresse3.FValeurChiffree, u.Adresse4.FValeurChiffree, u.CodePostal.FValeurChiffree,
                                 u.Email.FValeurChiffree, u.TelephoneFixe.FIndicatif.FValeurChiffree,
                                 u.TelephoneFixe.FNumero.FValeurChiffree, u.TelephonePortable.FIndicatif.FValeurChiffree,
                                 u.TelephonePortable.FNumero.FValeurChiffree, u.MotDePasseTelechargementCertificat.FValeurChiffree};
    };
    EXPECT_EQ(octets(reste), octets(neuf));
    EXPECT_EQ(reste.SecretAuthentification.StatutMDP_, neuf.SecretAuthentification.StatutMDP_);
    EXPECT_EQ(reste.SecretAuthentification.DateModif_, neuf.SecretAuthentification.DateModif_);
    // the scrambled values' comparison modes with their bytes
    const auto modes = [](const TypeUtilisateur& u) {
        // The mode is a separate member beside the bytes. A conversion that replaced only the
        // bytes would leave the old mode on a new value, and the list of bytes would not show it.
        const TypeSecretAuthentification& s = u.SecretAuthentification;
        return QList<uint16_t>{s.Login.FModeComparaison, s.EmpreinteNumerique_.FModeComparaison, s.Alea_.FModeComparaison,
                               s.MotDePasseInitial_.FModeComparaison, u.MotDePasseTelechargementCertificat.FModeComparaison};
    };
    EXPECT_EQ(modes(reste), modes(neuf));
    EXPECT_EQ(reste.GestionDoubleAuthentification.Mode, neuf.GestionDoubleAuthentification.Mode);
    EXPECT_EQ(reste.GestionDoubleAuthentification.Temporaire_, neuf.GestionDoubleAuthentification.Temporaire_);
    // Equality with neuf would also hold if both were false. As reste started with false, this
    // shows that the value was really set to true.
    EXPECT_TRUE(reste.Synchronise);
}

// A record read takes its whole secret from the file, or from the conversion of an older layout:
// nothing of it is left as the empty record had it.
TEST_F(UtilisateursFichier, LeSecretVientToujoursDuFichier)
{
    TLecteurUtilisateurs a(&Secret);
    TXiUtilisateur* ta = a.T()->XiUtilisateur();
    TypeUtilisateur u{};
    ta->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Courant");
    u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("courant"));
    // Uses a personal password, where the first test used an initial one, so that the status
    // checked after loading is the one this call sets.
    u.SecretAuthentification.AffecterMotDePassePersonnalise(TypeMotDePasseChiffre::Create(QStringLiteral("Perso34")));
    u.SecretAuthentification.DateModif_ = 45123.25;
    ta->CreerAvecControle(u);
    TLecteurUtilisateurs b(&Secret);
    b.Lire(a.Flux());
    ASSERT_EQ(b.T()->XiUtilisateur()->NbArticles(), 1);
    TypeUtilisateur lu;
    b.T()->XiUtilisateur()->TryGetArticle(b.T()->XiUtilisateur()->GetNumerosArticles()[0], lu);
    const TypeSecretAuthentification& ecrit = u.SecretAuthentification;
    const TypeSecretAuthentification& relu = lu.SecretAuthentification;
    EXPECT_EQ(relu.StatutMDP_, TypeStatutMotDePasse::SMDP_Personnalise);
    // The stored bytes are compared, not only what they decipher to: the secret has to cross the
    // file as it is, without being made again on reading.
    EXPECT_EQ(relu.Login.FValeurChiffree, ecrit.Login.FValeurChiffree);
    EXPECT_EQ(relu.EmpreinteNumerique_.FValeurChiffree, ecrit.EmpreinteNumerique_.FValeurChiffree);
    EXPECT_EQ(relu.Alea_.FValeurChiffree, ecrit.Alea_.FValeurChiffree);
    EXPECT_EQ(relu.MotDePasseInitial_.FValeurChiffree, ecrit.MotDePasseInitial_.FValeurChiffree);
    EXPECT_EQ(relu.DateModif_, 45123.25);
    // The two arrays have to stay in the same order, since they are compared by position and a
    // failure prints only that position: 0 for the print, 1 for the random part, 2 for the initial
    // password.
    const TypeMotDePasseChiffre* ecrits[] = {&ecrit.EmpreinteNumerique_, &ecrit.Alea_, &ecrit.MotDePasseInitial_};
    const TypeMotDePasseChiffre* relus[] = {&relu.EmpreinteNumerique_, &relu.Alea_, &relu.MotDePasseInitial_};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(relus[i]->FModeComparaison, ecrits[i]->FModeComparaison) << i;
    // Without this check the next line would prove little: a mode left at zero on both sides would
    // also compare as equal.
    EXPECT_NE(ecrit.Login.FModeComparaison, 0);
    EXPECT_EQ(relu.Login.FModeComparaison, ecrit.Login.FModeComparaison);

    // 5.0: one account without a password (only its login), one with one
    auto e = Ecrivain({5, 0, 0, 0});
    QList<TypeNetUtilisateurAvant_6_0_0> anciens;
    // The pass without a password makes user 1, Sans, and the pass with one makes user 2, Avec.
    // The logins are the names in lower case, and the loop over the loaded users tells the two
    // apart by Ident.
    for (const bool avecMotDePasse : {false, true}) {
        TypeNetUtilisateurAvant_6_0_0 v;
        v.Ident = avecMotDePasse ? 2 : 1;
        v.GenreUtilisateur = 4;
        v.Nom = avecMotDePasse ? QStringLiteral("Avec") : QStringLiteral("Sans");
        v.LoginUtilisateur = {TypeLoginChiffre::Create(v.Nom.toLower()).FValeurChiffree, 1};
        if (avecMotDePasse) v.MotDePasse = {TypeMotDePasseChiffre::Create(QStringLiteral("mdp")).FValeurChiffree, 0};
        anciens << v;
    }
    (*e)->Ecrivain<TypeNetUtilisateurAvant_6_0_0>(QStringLiteral("Utilisateur"), anciens);
    TLecteurUtilisateurs l(&Secret);
    const QString echec = EchecLecture(l, e->Flux());
    ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
    TXiUtilisateur* t = l.T()->XiUtilisateur();
    ASSERT_EQ(t->NbArticles(), 2);
    for (const uint32_t n : t->GetNumerosArticles()) {
        TypeUtilisateur v;
        t->TryGetArticle(n, v);
        const TypeSecretAuthentification& s = v.SecretAuthentification;
        const bool avecMotDePasse = v.Ident == 2;
        EXPECT_EQ(s.Login.EnClair(), avecMotDePasse ? QStringLiteral("avec") : QStringLiteral("sans"));
        // every value scrambled (an empty one too), none left as empty bytes
        for (const QByteArray* o : {&s.EmpreinteNumerique_.FValeurChiffree, &s.Alea_.FValeurChiffree,
                                    &s.MotDePasseInitial_.FValeurChiffree})
            EXPECT_FALSE(o->isEmpty()) << v.Ident;
        // The old records are given no such date in this test, so the value has to come from the
        // conversion. Only a lower bound is asked, enough to exclude a date left at zero.
        EXPECT_GT(s.DateModif_, 40000.0) << v.Ident;
        // For user 2 both checks must be true. For user 1 both must be false: an account stored
        // without a password must be recognised as having none and must not accept mdp.
        EXPECT_EQ(s.EstUnMotDePasseNonVide(), avecMotDePasse);
        EXPECT_EQ(s.VerifierMotDePasse(TypeMotDePasseChiffre::Create(QStringLiteral("mdp"))), avecMotDePasse);
        // the table's other defaults are still there
        EXPECT_TRUE(v.Synchronise);
        // Compared with a newly built object rather than a named mode, so the check still holds if
        // the default mode is changed.
        EXPECT_EQ(v.GestionDoubleAuthentification.Mode, TypeGestionDoubleAuthentification().Mode);
    }
}

} // namespace
