/*
 * Writes user bases to byte streams, reads them back into other bases and checks what is kept,
 * converted, reported or refused. The usual path starts from a TLecteur or TEcrivain filled
 * through its tables, takes its bytes with Flux() and hands them to a second base by EchecLecture,
 * Lire or LireFluxBaseUTI. Records in memory point to each other by number while stored ones carry
 * identifiers, so comparisons across two bases go through IdentDeNumero. Older layouts come from
 * writers set to an earlier version and given hand-made TypeNet records. The last tests reuse one
 * base for several streams and compare its state with that of new bases.
 */
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "baseutilisateurs/NetGroupeUtilisateurs.h"
#include "core/Exception.h"
#include "serialisation/invocation/EncodageEssai_testsupport.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

using TEcrivain = TBaseUTIPersistee<TNetBaseEcrivainEssai>;
using TLecteur = TBaseUTIPersistee<>;


// Makes a data server record in the layout read before 8.0.3, with one name serving as both system
// and published name. The GUID is new at each call, so servers made with the same arguments still
// differ by it.
TypeNetServeurDonneesAvant_8_0_3 ServeurV1(uint32_t AIdent, const QString& ANom, const QString& APort)
{
    TypeNetServeurDonneesAvant_8_0_3 s;
    s.Ident = AIdent;
    s.GUID = TGUID::Creer().ToString();
    s.NomSysteme = ANom;
    s.NomPublie = ANom;
    // This layout keeps the port as text, which lets a test store values that are no port at all,
    // such as "80a".
    s.ParametresPublicationV1.PortTcpEcoute = APort;
    return s;
}

// Holds what the bases of one test share. Both the writing and the reading base receive the
// address of this one secret, and as a member of the fixture it outlives the bases declared in the
// test's body.
class BaseUTIFichier : public ::testing::Test
{
protected:
    TSecretEssai Secret;
};

using EssaiSerialisation::Encoder;

// Each case is written by a base set to a product and a version, then read by a base left at its
// defaults. EchecLecture turns a refused read into text and gives an empty string for a read that
// went through.
TEST_F(BaseUTIFichier, ProduitEtVersionDuFichier)
{
    struct TCas
    {
        TypeProduitVelloriaWorks Produit;
        TypeVersion Version;
        QString Refus;   // empty: read
    };
    const QString produit = QStringLiteral("Fichier profils avec mauvais nom de produit");
    const QString version = QStringLiteral("La base que vous souhaitez ouvrir a été enregistrée avec une version supérieure");
    const TCas cas[] = {
        {TypeProduitVelloriaWorks::PVW_MD, {8, 0, 12, 0}, {}},
        {TypeProduitVelloriaWorks::PVW_MD, {8, 0, 12, 5}, {}},
        {TypeProduitVelloriaWorks::PVW_BASEUTILISATEUR, {8, 0, 12, 0}, produit},
        {TypeProduitVelloriaWorks::PVW_SCRIVO, {8, 0, 12, 0}, produit},
        {TypeProduitVelloriaWorks::PVW_MD, {8, 0, 13, 0}, version},
        {TypeProduitVelloriaWorks::PVW_MD, {9, 0, 0, 0}, version},
    };
    for (const TCas& c : cas) {
        TEcrivain e(&Secret, c.Produit);
        // The case's version is set twice, as the version to write and as the version of the base
        // itself, so that both agree in the stream.
        e->VersionEcrite = c.Version;
        e->SetVersionBase(c.Version, false);
        TLecteur l(&Secret);
        // The refusal is searched for inside the failure text rather than compared with it, as the
        // full message may hold more than this sentence.
        const QString echec = EchecLecture(l, e.Flux());
        if (c.Refus.isEmpty())
            EXPECT_TRUE(echec.isEmpty()) << echec.toStdString();
        else
            EXPECT_TRUE(echec.contains(c.Refus)) << echec.toStdString();
    }
    // accepted products: the expected one, or a bit of the set
    TLecteur l(&Secret);
    // The set of further products is a mask with one bit per product number. Here it holds the
    // single bit of PVW_SCRIVO, added to PVW_MD as the product expected.
    l->DefinirVersionEtProduit(TypeProduitVelloriaWorks::PVW_MD, 0, 1u << uint8_t(TypeProduitVelloriaWorks::PVW_SCRIVO));
    EXPECT_TRUE(l->EstProduitAccepte(uint8_t(TypeProduitVelloriaWorks::PVW_SCRIVO)));
    EXPECT_FALSE(l->EstProduitAccepte(uint8_t(TypeProduitVelloriaWorks::PVW_OKT)));
    // 200 is further than any bit a mask made with 1u can hold, and a shift by that much is
    // undefined in C++. The number therefore has to be turned down by its range before a bit is
    // tested.
    EXPECT_FALSE(l->EstProduitAccepte(200));
    // The 0 given as second argument above does not become the version written, which is still
    // 8.0.12.0.
    EXPECT_EQ(l->GetVersionEcriture(), (TypeVersion{8, 0, 12, 0}));
}

// The version of a base decides which items it has and which class reads each of them. A table of
// cases checks chosen versions first, then a list of thresholds checks the users' reader on both
// sides of each change.
TEST_F(BaseUTIFichier, ItemsEtLecteursSelonLaVersion)
{
    // Versions compare number by number, a shorter list being below a longer equal one.
    EXPECT_TRUE((TypeVersion{4} < TypeVersion{4, 0, 0, 0}));
    EXPECT_TRUE((TypeVersion{4, 0, 1} < TypeVersion{4, 0, 1, 0}));
    struct TCas
    {
        TypeVersion Version;
        // Names for which GetNetDonnee has to give a null pointer at this version.
        QStringList Absents;
        QMap<QString, QString> Lecteurs;   // stored name -> reader class
    };
    // The three cases below 6 expect these items and those of the next list to be absent; the two
    // 8.x cases expect neither list to be.
    const QStringList depuis6 = {"FAMILLEBU", "PAYSBU", "REGIONBU", "SOUSFAMILLEBU", "VILLEBU", "RELATIONFAMILLEBU"};
    const QStringList depuis8 = {"NOTIFICATIONAPPLICATIVE", "CIBLENOTIFICATIONAPPLICATIVE", "CONTEXTENOTIFICATIONAPPLICATIVE"};
    const TCas cas[] = {
        {{5, 2, 0, 1},
         depuis6 + depuis8 + QStringList{"ProfilServeur"},
         {{"ModeleServeurDonnees", "TNetModeleServeurDonnees"},
          {"ModeleAffectationUtilisateur", "TNetModeleAffectationUtilisateur"},
          {"AffectationUtilisateur", "TNetAffectationUtilisateur"},
          {"Utilisateur", "TNetUtilisateurAvant_6_0_0"},
          {"ServeurDonnees", "TNetServeurDonneesAvant_8_0_3"}}},
        {{3, 9, 0, 0},
         depuis6 + depuis8 + QStringList{"ModeleServeurDonnees", "ModeleAffectationUtilisateur"},
         {{"ProfilServeur", "TNetProfilServeurAvant_4_0_0"},
          {"AffectationUtilisateur", "TNetAffectationUtilisateurAvant_4_0_0"},
          {"Utilisateur", "TNetUtilisateurAvant_4_0_1"}}},
        {{4, 0, 0, 0},
         depuis6 + depuis8 + QStringList{"ProfilServeur"},
         {{"AffectationUtilisateur", "TNetAffectationUtilisateur"}, {"ModeleServeurDonnees", "TNetModeleServeurDonnees"}}},
        {{8, 0, 5, 3},
         {"ProfilServeur"},
         {{"NOTIFICATIONAPPLICATIVE", "TNetNotificationApplicativeUTIAvant_8_0_6"},
          {"ServeurSecondaire", "TNetServeurSecondaire"},
          {"Utilisateur", "TNetUtilisateurAvant_8_0_10"}}},
        {{8, 0, 12, 0},
         {"ProfilServeur"},
         {{"NOTIFICATIONAPPLICATIVE", "TNetNotificationApplicativeUTI"}, {"Utilisateur", "TNetUtilisateur"}}},
    };
    // one base, its items made again at each version
    TLecteur l(&Secret);
    for (const TCas& c : cas) {
        l->SetVersionBase(c.Version, true);
        const QString v = c.Version.EnChaine(QStringLiteral("."), 0);
        for (const QString& nom : c.Absents) EXPECT_EQ(l->GetNetDonnee(nom), nullptr) << v.toStdString() << " " << nom.toStdString();
        for (auto it = c.Lecteurs.cbegin(); it != c.Lecteurs.cend(); ++it) {
            TCustomNetDonnee* d = l->GetNetDonnee(it.key());
            // An ASSERT and not an EXPECT, because the pointer is dereferenced on the next line.
            ASSERT_NE(d, nullptr) << v.toStdString() << " " << it.key().toStdString();
            EXPECT_EQ(d->ClassName(), it.value()) << v.toStdString();
        }
        // a table without an item still numbers its articles, and starts empty
        if (c.Version < TypeVersion{6}) {
            EXPECT_EQ(l.T()->XiFamilleBU()->NbArticles(), 0);
        }
    }

    // The users' reader just below and at each threshold.
    const QList<std::pair<TypeVersion, QString>> seuils = {
        {{3, 0, 1}, "TNetUtilisateurAvant_3_0_1"},  {{3, 0, 2}, "TNetUtilisateurAvant_3_0_2"},
        {{3, 0, 3}, "TNetUtilisateurAvant_3_0_3"},  {{4, 0, 1}, "TNetUtilisateurAvant_4_0_1"},
        {{4, 0, 2}, "TNetUtilisateurAvant_4_0_2"},  {{4, 0, 3}, "TNetUtilisateurAvant_4_0_3"},
        {{6, 0, 0}, "TNetUtilisateurAvant_6_0_0"},  {{6, 0, 1}, "TNetUtilisateurAvant_6_0_1"},
        {{7, 0, 1}, "TNetUtilisateurAvant_7_0_1"},  {{8, 0, 0}, "TNetUtilisateurAvant_8_0_0"},
        {{8, 0, 2}, "TNetUtilisateurAvant_8_0_2"},  {{8, 0, 4}, "TNetUtilisateurAvant_8_0_4"},
        {{8, 0, 5}, "TNetUtilisateurAvant_8_0_5"},  {{8, 0, 10}, "TNetUtilisateurAvant_8_0_10"},
        {{8, 0, 11}, "TNetUtilisateurAvant_8_0_11"}, {{8, 0, 12}, "TNetUtilisateurAvant_8_0_12"},
    };
    // Each entry pairs a threshold with the class that reads the versions below it. From the
    // threshold on, the class of the next entry takes over, and after the last entry the current
    // class, TNetUtilisateur.
    for (int32_t i = 0; i < seuils.size(); ++i) {
        // Indexes 0 to 2 are valid because each threshold of the list is written with three
        // numbers.
        const auto& n = seuils[i].first.Numeros;
        const TypeVersion juste = n[2] > 0 ? TypeVersion{n[0], n[1], n[2] - 1, 99} : TypeVersion{n[0] - 1, 9, 39, 99};
        const TypeVersion au{n[0], n[1], n[2], 0};
        const QString suivant = i + 1 < seuils.size() ? seuils[i + 1].second : QStringLiteral("TNetUtilisateur");
        for (const auto& [version, attendu] : {std::pair{juste, seuils[i].second}, std::pair{au, suivant}}) {
            l->SetVersionBase(version, true);
            TCustomNetDonnee* d = l->GetNetDonnee(QStringLiteral("Utilisateur"));
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->ClassName(), attendu) << version.EnChaine(QStringLiteral("."), 0).toStdString();
        }
    }
}

// The password settings are written once, then read by two bases of different versions from the
// same bytes. Whether the version reads them shows in two ways: the stream's position moves, and
// the minimum size becomes 14.
TEST_F(BaseUTIFichier, PolitiqueDesMotsDePasseLueDepuis4_0_1)
{
    TLecteur source(&Secret);
    // 14 has to differ from the size a new base starts with, otherwise the last check could not
    // tell a base that read the settings from one that skipped them.
    source.T()->ParametresSaisieMotsDePasse()->SetTailleMinMotDePasse(14);
    TBytesStream flux;
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    // always written
    TNetFichierParametresUtilisateurs(source.Base.get()).EcrireParametres(f.get());
    ASSERT_GT(flux.GetSize(), 0);
    for (const auto& [version, lue] : {std::pair{TypeVersion{4, 0, 0, 9}, false}, std::pair{TypeVersion{8, 0, 12, 0}, true}}) {
        TLecteur l(&Secret);
        l->SetVersionBase(version, true);
        // The same stream serves both rounds and stands at its end after the write. Without going
        // back to 0 the position would be above 0 before anything is read, and the check on it
        // would mean nothing.
        flux.SetPosition(0);
        TNetFichierParametresUtilisateurs(l.Base.get()).LireParametres(f.get());
        EXPECT_EQ(flux.GetPosition() > 0, lue);
        EXPECT_EQ(l.T()->ParametresSaisieMotsDePasse()->GetTailleMinMotDePasse() == 14, lue);
    }
}

// A control block is a marker followed by a number of articles, and the item compares that number
// with what its own table holds. A wrong marker and a wrong count are told apart by their
// messages.
TEST_F(BaseUTIFichier, ControleDuNombreDArticles)
{
    TLecteur l(&Secret);
    TNetXiBaseUtilisateurs* item = l->Item(QStringLiteral("PAYSBU"));
    ASSERT_NE(item, nullptr);
    TypePaysBU p{};
    p.Nom = QStringLiteral("France");
    // This single country is what makes 1 the right count in the checks below.
    l.T()->XiPaysBU()->CreerAvecControle(p);
    // Builds a control block in a stream of its own, has the item read it and returns the
    // exception's text, or an empty string if nothing was thrown.
    const auto lire = [&](int32_t AMarqueur, int32_t ANombre) -> QString {
        TBytesStream flux;
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        f->EcrireInteger(AMarqueur);
        f->EcrireInteger(ANombre);
        flux.SetPosition(0);
        try {
            // The stream was set back to 0 just above, so the item meets the marker first and the
            // count next, in the order they were written.
            item->LireControleNombreArticles(f.get());
        } catch (const std::exception& E) {
            return TexteException(E);
        }
        return {};
    };
    EXPECT_EQ(lire(0x01020304, 1), QString());
    EXPECT_EQ(lire(0x01020305, 1), QStringLiteral("décalage"));
    // The marker is right here and the count is 2 for a table of one. The texts are compared
    // whole, since the message for a wrong marker is also the beginning of this one.
    EXPECT_EQ(lire(0x01020304, 2), QStringLiteral("décalage entre nombre d'articles"));
}

// Fills the small tables of one base with records that refer to each other, reads its stream into
// a second base and checks that each link still leads to the same record.
TEST_F(BaseUTIFichier, PetitesTablesAllerRetour)
{
    // Records are created before those that point to them, because CreerAvecControle returns the
    // number the later ones must hold: the assignment needs nServeur, nUtil and nGroupe, and the
    // relations need nSousFamille and nFam.
    TLecteur a(&Secret);
    TBaseXiUTI* t = a.T();
    TypeVilleBU ville{};
    ville.Nom = QStringLiteral("Lyon");
    const uint32_t nVille = t->XiVilleBU()->CreerAvecControle(ville);
    (void)nVille;
    TypeFamilleBU fam{};
    fam.GUID = TGUID::Creer();
    fam.Nom = QStringLiteral("Personnels");
    // The family covers both kinds, as the two relations made further down use one each.
    fam.GenresFamilles = {TypeGenreFamilleBU::GFBU_Utilisateur, TypeGenreFamilleBU::GFBU_GroupeUtilisateurs};
    const uint32_t nFam = t->XiFamilleBU()->CreerAvecControle(fam);
    TypeGroupeUtilisateurs g{};
    // Default values go in before the test's own, so that they cannot replace the name set next.
    t->XiGroupeUtilisateurs()->ValeursParDefaut(g);
    g.Nom = QStringLiteral("Direction");
    const uint32_t nGroupe = t->XiGroupeUtilisateurs()->CreerAvecControle(g);
    TypeUtilisateur u{};
    t->XiUtilisateur()->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Martin");
    u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("martin"));
    const uint32_t nUtil = t->XiUtilisateur()->CreerAvecControle(u);
    TypeServeurDonnees s{};
    t->XiServeurDonnees()->ValeursParDefaut(s);
    s.GUID = TGUID::Creer().ToString();
    s.NomSysteme = QStringLiteral("Lycee");
    s.ParametresPublication.PortTcpEcoute = 8080;
    const uint32_t nServeur = t->XiServeurDonnees()->CreerAvecControle(s);
    // Synchronise is not set on this record, yet the copy read back is expected to have it true.
    TypeAffectationUtilisateur aff{};
    aff.NumeroServeurDonnees = nServeur;
    aff.NumeroUtilisateur = nUtil;
    aff.NumeroGroupeUtilisateurs = nGroupe;
    t->XiAffectationUtilisateur()->CreerAvecControle(aff);
    TypeModeleServeurDonnees modele{};
    modele.NomModeleServeurDonnees = QStringLiteral("Modèle");
    const uint32_t nModele = t->XiModeleServeurDonnees()->CreerAvecControle(modele);
    // A second user, with a login of its own, lets the two model assignments below differ by their
    // user as well as by their flag.
    TypeUtilisateur u2{};
    t->XiUtilisateur()->ValeursParDefaut(u2);
    u2.Nom = QStringLiteral("Bernard");
    u2.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("bernard"));
    const uint32_t nUtil2 = t->XiUtilisateur()->CreerAvecControle(u2);
    // The first pass makes a synchronised assignment for nUtil, the second one that is not for
    // nUtil2. The order counts: the list read back is compared with {true, false}.
    for (const bool synchronise : {true, false}) {
        TypeModeleAffectationUtilisateur m{};
        m.NumeroModeleServeurDonnees = nModele;
        m.NumeroGroupeUtilisateurs = nGroupe;
        m.NumeroUtilisateur = synchronise ? nUtil : nUtil2;
        m.Synchronise = synchronise;
        t->XiModeleAffectationUtilisateur()->CreerAvecControle(m);
    }
    TypeSousFamilleBU sf{};
    sf.GUID = TGUID::Creer();
    sf.Nom = QStringLiteral("Enseignants");
    sf.NumeroFamille = nFam;
    const uint32_t nSousFamille = t->XiSousFamilleBU()->CreerAvecControle(sf);
    for (const TypeGenreFamilleBU genre : {TypeGenreFamilleBU::GFBU_Utilisateur, TypeGenreFamilleBU::GFBU_GroupeUtilisateurs}) {
        TypeRelationFamilleBU r{};
        r.NumeroSousFamille = nSousFamille;
        r.GenreElement = genre;
        // GenreElement says which table this number belongs to, so the two must be set together: a
        // user's number with the user kind, a group's with the group kind.
        r.NumeroElement = genre == TypeGenreFamilleBU::GFBU_Utilisateur ? nUtil : nGroupe;
        r.NumeroFamille = nFam;
        t->XiRelationFamilleBU()->CreerAvecControle(r);
    }
    TypeCompteExpediteur compte{};
    compte.Nom.AffecterEnClair(QStringLiteral("envoi"));
    // The address is encrypted through the table itself, so reading it back has to use the cipher
    // provider of the table that holds it.
    compte.Adresse = t->XiCompteExpediteur()->ChiffrerChaine(QStringLiteral("envoi@lycee.fr"));
    t->XiCompteExpediteur()->CreerAvecControle(compte);

    TLecteur b(&Secret);
    RefPtr<IResultat> r;
    // The text covers a read that failed, while r receives what a completed read has to report.
    const QString echec = EchecLecture(b, a.Flux(), &r);
    ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
    // No result at all and a result that is not an error both count as success, hence the test for
    // null before the call.
    EXPECT_TRUE(!r || !r->EstErreur()) << TextesResultat(r.Get()).join(QStringLiteral(" | ")).toStdString();
    TBaseXiUTI* c = b.T();
    EXPECT_EQ(c->XiVilleBU()->NbArticles(), 1);
    // Stops the test if the count is wrong, because the first element of the numbers is taken just
    // after.
    ASSERT_EQ(c->XiAffectationUtilisateur()->NbArticles(), 1);
    TypeAffectationUtilisateur lue{};
    c->XiAffectationUtilisateur()->TryGetArticle(c->XiAffectationUtilisateur()->GetNumerosArticles()[0], lue);
    EXPECT_TRUE(lue.Synchronise);   // set by every reader
    // Numbers belong to one base, so each side turns its own number into an identifier before the
    // two are compared. The same is done for the user and the group.
    EXPECT_EQ(c->XiServeurDonnees()->IdentDeNumero(lue.NumeroServeurDonnees), t->XiServeurDonnees()->IdentDeNumero(nServeur));
    EXPECT_EQ(c->XiUtilisateur()->IdentDeNumero(lue.NumeroUtilisateur), t->XiUtilisateur()->IdentDeNumero(nUtil));
    EXPECT_EQ(c->XiGroupeUtilisateurs()->IdentDeNumero(lue.NumeroGroupeUtilisateurs), t->XiGroupeUtilisateurs()->IdentDeNumero(nGroupe));
    QList<bool> synchronises;
    for (const uint32_t n : c->XiModeleAffectationUtilisateur()->GetNumerosArticles()) {
        TypeModeleAffectationUtilisateur m{};
        c->XiModeleAffectationUtilisateur()->TryGetArticle(n, m);
        synchronises << m.Synchronise;
    }
    // Unlike the plain assignment, whose flag comes back true in any case, a model assignment must
    // keep the flag it was written with.
    EXPECT_EQ(synchronises, (QList<bool>{true, false}));
    QList<TypeGenreFamilleBU> genres;
    for (const uint32_t n : c->XiRelationFamilleBU()->GetNumerosArticles()) {
        TypeRelationFamilleBU rel{};
        c->XiRelationFamilleBU()->TryGetArticle(n, rel);
        genres << rel.GenreElement;
        // The relation's kind chooses the table in which its number is looked up. The cast gives
        // both branches of the conditional one common pointer type.
        const TXiClientServeur_* cible = rel.GenreElement == TypeGenreFamilleBU::GFBU_Utilisateur
                                             ? static_cast<TXiClientServeur_*>(c->XiUtilisateur())
                                             : c->XiGroupeUtilisateurs();
        // 0 stands for no record, so any other identifier shows that the number read leads to an
        // existing user or group.
        EXPECT_NE(const_cast<TXiClientServeur_*>(cible)->IdentDeNumero(rel.NumeroElement), 0u);
    }
    EXPECT_EQ(genres.size(), 2);
    TypeCompteExpediteur compteLu{};
    c->XiCompteExpediteur()->TryGetArticle(c->XiCompteExpediteur()->GetNumerosArticles()[0], compteLu);
    // Decrypted with the second base's own provider: the text encrypted by the first base must be
    // readable there, both having been given the same secret.
    EXPECT_EQ(compteLu.Adresse.EnClair(c->XiCompteExpediteur()->GetFournisseurChiffreurs()), QStringLiteral("envoi@lycee.fr"));
    TypeServeurDonnees serveurLu{};
    c->XiServeurDonnees()->TryGetArticle(c->XiServeurDonnees()->GetNumerosArticles()[0], serveurLu);
    EXPECT_EQ(serveurLu.ParametresPublication.PortTcpEcoute, 8080);
    // only the state section sets these
    EXPECT_EQ(serveurLu.Etat, TypeEtatServeur::ES_Arrete);
}

// Servers written in the layout with textual ports are read by a current base, which has to turn
// each text into a 16-bit number. A port that cannot be converted becomes 0 and is reported,
// without stopping the read or losing the server.
TEST_F(BaseUTIFichier, PortsEnTexteDesFichiersAvant8_0_3)
{
    auto ecrivain = EcrivainDeVersion(&Secret, {8, 0, 2, 0});
    TEcrivain& e = *ecrivain;
    // One text with a letter, one valid port and one number just out of range. 65537 is 65536 + 1,
    // so cutting it to 16 bits would give 1, a port that looks valid.
    e->Ecrivain<TypeNetServeurDonneesAvant_8_0_3>(QStringLiteral("ServeurDonnees"),
                                                  {ServeurV1(1, "A", "80a"), ServeurV1(2, "B", "8080"), ServeurV1(3, "C", "65537")});
    TLecteur l(&Secret);
    TBytesStream flux;
    {
        // The writing formatter lives in this block alone, so it is destroyed before the stream is
        // set back and a new formatter reads from it.
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        RefPtr<IResultat> r;
        e->EcrireBase(r, f.get(), 0, 0, 0, nullptr);
    }
    flux.SetPosition(0);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    RefPtr<IResultat> r;
    try {
        // The base section is read directly here, with no server states after it, and the remarks
        // of the read are gathered in r.
        l->LireBaseDepuisStream(r, f.get(), nullptr, nullptr, 0);
    } catch (EExceptionNet& E) {
        FAIL() << TextesResultat(E.GetResultat().Get()).join(QChar(' ')).toStdString();
    }
    // Indexed by system name, so the check does not depend on the order or the numbers the reader
    // gave the servers.
    QMap<QString, uint16_t> ports;
    for (const uint32_t n : l.T()->XiServeurDonnees()->GetNumerosArticles()) {
        TypeServeurDonnees s{};
        l.T()->XiServeurDonnees()->TryGetArticle(n, s);
        ports[s.NomSysteme] = s.ParametresPublication.PortTcpEcoute;
    }
    // a port outside 0..65535 is not kept to its low bits
    EXPECT_EQ(ports, (QMap<QString, uint16_t>{{"A", 0}, {"B", 8080}, {"C", 0}}));
    // The read has succeeded, so the two bad ports are reported through the result and not by an
    // exception.
    const QString erreurs = TextesResultat(r.Get()).join(QChar(' '));
    EXPECT_TRUE(erreurs.contains(QStringLiteral("Port illisible pour le serveur A")));
    EXPECT_TRUE(erreurs.contains(QStringLiteral("Port illisible pour le serveur C")));
    // Guards against a message given for each server whether or not its port was readable.
    EXPECT_FALSE(erreurs.contains(QStringLiteral("serveur B")));
}

// The running state of the servers travels in sections after the base itself. The first half
// checks a full round trip for data and secondary servers; the second feeds the item a section
// built by hand.
TEST_F(BaseUTIFichier, EtatsDesServeursApresLaBase)
{
    TLecteur a(&Secret);
    TBaseXiUTI* t = a.T();
    QList<uint32_t> numeros;
    for (const char* nom : {"Un", "Deux", "Trois"}) {
        TypeServeurDonnees s{};
        t->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = TGUID::Creer().ToString();
        s.NomSysteme = QString::fromLatin1(nom);
        numeros << t->XiServeurDonnees()->CreerAvecControle(s);
    }
    const TGUID poste = TGUID::Creer();
    TypeServeurDonnees deux{};
    // The whole record is loaded first because Modifier is given a whole record: starting from an
    // empty one would wipe the server's name and GUID.
    t->XiServeurDonnees()->TryGetArticle(numeros[1], deux);
    deux.Etat = TypeEtatServeur::ES_EnService;
    deux.UtilisePar = poste;
    // Naming TCustomXi makes the call go to that class's own Modifier, without virtual dispatch to
    // an override in the server table.
    t->XiServeurDonnees()->TCustomXi::Modifier(numeros[1], &deux);
    // the secondary servers' states follow the data servers'
    const TGUID posteHttp = TGUID::Creer();
    for (const auto& [nom, etat] : {std::pair{"Web", TypeEtatServeur::ES_EnService}, std::pair{"Web2", TypeEtatServeur::ES_Arrete}}) {
        TypeServeurSecondaire s{};
        s.GUID = TGUID::Creer().ToString();
        s.NomPublie = QString::fromLatin1(nom);
        s.NumeroServeurDonnees = numeros[1];
        const uint32_t n = t->XiServeurSecondaire()->CreerAvecControle(s);
        ASSERT_NE(n, 0u) << nom;
        // Read again after its creation, so that the change of state below starts from the record
        // as the table now holds it.
        t->XiServeurSecondaire()->TryGetArticle(n, s);
        s.Etat = etat;
        // The stopped server gets no user, which is why an empty GUID is expected for "Web2" after
        // the read.
        if (etat == TypeEtatServeur::ES_EnService) s.UtilisePar = posteHttp;
        t->XiServeurSecondaire()->TCustomXi::Modifier(n, &s);
    }

    TLecteur b(&Secret);
    b.Lire(a.Flux());
    TypeServeurDonnees lu{};
    ASSERT_TRUE(b.T()->XiServeurDonnees()->TryGetArticle(b.T()->XiServeurDonnees()->TrouverParNomSysteme("Deux"), lu));
    EXPECT_EQ(lu.Etat, TypeEtatServeur::ES_EnService);
    // Both the state and who uses the server must arrive, since they are separate values of each
    // entry.
    EXPECT_EQ(lu.UtilisePar, poste);
    QMap<QString, std::pair<TypeEtatServeur, TGUID>> secondaires;
    for (const uint32_t n : b.T()->XiServeurSecondaire()->GetNumerosArticles()) {
        TypeServeurSecondaire s{};
        b.T()->XiServeurSecondaire()->TryGetArticle(n, s);
        secondaires[s.NomPublie] = {s.Etat, s.UtilisePar};
    }
    EXPECT_EQ(secondaires, (QMap<QString, std::pair<TypeEtatServeur, TGUID>>{
                               {"Web", {TypeEtatServeur::ES_EnService, posteHttp}}, {"Web2", {TypeEtatServeur::ES_Arrete, TGUID()}}}));

    // a first entry naming a server that is gone: the next ones still apply
    TBytesStream flux;
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    f->EcrireInteger(0x01020304);
    // The count is 3, the number of data servers in the base, so the control of the number of
    // articles passes and the entries after it are reached.
    f->EcrireInteger(3);
    // The expected results show the meaning of the bytes: 1 is read as ES_Lance and 2 as
    // ES_EnService. The identifiers are asked of the first base and applied to the second, which
    // works because reading a stream keeps them.
    for (const auto& [ident, etat] : {std::pair{999u, 2}, std::pair{t->XiServeurDonnees()->IdentDeNumero(numeros[0]), 1},
                                      std::pair{t->XiServeurDonnees()->IdentDeNumero(numeros[2]), 2}}) {
        // An entry is an identifier, a state byte and a GUID. The entry of the unknown server 999
        // must be consumed whole too, otherwise the next one would be read from the wrong place.
        f->EcrireCardinal(ident);
        f->EcrireByte(uint8_t(etat));
        f->EcrireGUID(poste);
    }
    flux.SetPosition(0);
    b->Item(QStringLiteral("ServeurDonnees"))->LireControleNombreArticles(f.get());
    const auto etat = [&](const char* ANom) {
        TypeServeurDonnees s{};
        b.T()->XiServeurDonnees()->TryGetArticle(b.T()->XiServeurDonnees()->TrouverParNomSysteme(ANom), s);
        return s.Etat;
    };
    // "Un" was stopped and is now started, which shows that the entry following the unknown server
    // was applied, and to the right record.
    EXPECT_EQ(etat("Un"), TypeEtatServeur::ES_Lance);
    EXPECT_EQ(etat("Trois"), TypeEtatServeur::ES_EnService);
    // the received bytes are not kept
    TBytesStream recu(a.Flux());
    // The temporary base lives until the end of the whole statement, so the pointer taken from it
    // is valid during the call.
    LireFluxBaseUTI(TLecteur(&Secret).Base.get(), &recu);
    EXPECT_EQ(recu.GetSize(), 0);
}

// A 3.9 file has server profiles where later ones have data servers. Reading it must create one
// server per usable profile and redirect to it the assignments that named the profile.
TEST_F(BaseUTIFichier, ProfilsServeurDeVersion3DeviennentServeursDeDonnees)
{
    auto ecrivain = EcrivainDeVersion(&Secret, {3, 9, 0, 0});
    TEcrivain& e = *ecrivain;
    TypeNetProfilServeurAvant_4_0_0 p1, p2, p3;
    p1.Ident = 10, p1.Nom = "Collège", p1.PortTcpEcoute = "8080", p1.PosteHote = "poste1";
    // "x" is no number, so this profile becomes a server whose port is 0, where the first keeps
    // 8080.
    p2.Ident = 11, p2.Nom = "Lycée", p2.PortTcpEcoute = "x";
    p3.Ident = 12, p3.Nom = "Lycée";   // a second profile of that name: refused, never retried for ever
    // Each call gives the writer the stored records of one named item, with the record type that
    // matches version 3.9.
    e->Ecrivain<TypeNetProfilServeurAvant_4_0_0>(QStringLiteral("ProfilServeur"), {p1, p2, p3});
    e->Ecrivain<TypeNetGroupeEssai>(QStringLiteral("GroupeUtilisateurs"), {{1, "Administration"}});
    TypeNetUtilisateurAvant_4_0_1 u1, u2;
    u1.Ident = 5, u1.GenreUtilisateur = 4, u1.Nom = "Petit", u1.LoginUtilisateur = {TypeLoginChiffre::Create("petit").FValeurChiffree, 1};
    u2.Ident = 6, u2.GenreUtilisateur = 4, u2.Nom = "Grand", u2.LoginUtilisateur = {TypeLoginChiffre::Create("grand").FValeurChiffree, 1};
    e->Ecrivain<TypeNetUtilisateurAvant_4_0_1>(QStringLiteral("Utilisateur"), {u1, u2});
    // The records are filled by position: the first links profile 10 with user 5, the second
    // profile 11 with user 6. The final check follows these two pairs.
    e->Ecrivain<TypeNetAffectationUtilisateurAvant_4_0_0>(QStringLiteral("AffectationUtilisateur"), {{20, 10, 5, 1}, {21, 11, 6, 1}});

    TLecteur l(&Secret);
    RefPtr<IResultat> r;
    // an old file: no server states after it
    const QString echec = EchecLecture(l, e.Flux(), &r, false);
    ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
    TXiServeurDonnees* serveurs = l.T()->XiServeurDonnees();
    // Three profiles give two servers, since the third repeats the name "Lycée". The remarks of
    // the read are printed if the count is wrong.
    ASSERT_EQ(serveurs->NbArticles(), 2) << TextesResultat(r.Get()).join(QStringLiteral(" | ")).toStdString();
    QMap<QString, uint32_t> parNom;
    QSet<QString> guids;
    for (const uint32_t n : serveurs->GetNumerosArticles()) {
        TypeServeurDonnees s{};
        serveurs->TryGetArticle(n, s);
        EXPECT_EQ(s.NomPublie, s.NomSysteme);
        // The old profile carries no GUID, so one is made during the read. 38 characters are the
        // braced form: 32 hexadecimal digits, 4 hyphens and 2 braces.
        EXPECT_EQ(s.GUID.size(), 38);
        guids << s.GUID;
        parNom[s.NomSysteme] = n;
        if (s.NomSysteme == "Collège") {
            EXPECT_EQ(s.ParametresPublication.PortTcpEcoute, 8080);
            EXPECT_EQ(s.ParametresPublication.NomMachineLocal, "poste1");
        } else {
            EXPECT_EQ(s.ParametresPublication.PortTcpEcoute, 0);
        }
    }
    // Two entries in the set for two servers means that each server got a GUID of its own.
    EXPECT_EQ(guids.size(), 2);
    EXPECT_TRUE(TextesResultat(r.Get()).join(QChar(' ')).contains(
        QStringLiteral("Le profil serveur Lycée n'a pas pu devenir un serveur de données")));
    // the assignments point to the new servers
    QMap<uint32_t, uint32_t> serveurParUtilisateur;
    for (const uint32_t n : l.T()->XiAffectationUtilisateur()->GetNumerosArticles()) {
        TypeAffectationUtilisateur a{};
        l.T()->XiAffectationUtilisateur()->TryGetArticle(n, a);
        // The key is the user's identifier, the same as in the file, while the value is the number
        // of the server in this base, to be compared with the numbers gathered by name above.
        serveurParUtilisateur[l.T()->XiUtilisateur()->IdentDeNumero(a.NumeroUtilisateur)] = a.NumeroServeurDonnees;
    }
    // User 5 was tied to profile 10, "Collège", and user 6 to profile 11, "Lycée"; each must now
    // point to the server that took the profile's name.
    EXPECT_EQ(serveurParUtilisateur, (QMap<uint32_t, uint32_t>{{5, parNom["Collège"]}, {6, parNom["Lycée"]}}));
    // read once, the base is of the current version: no profile item any more
    EXPECT_EQ(l->GetNetDonnee(QStringLiteral("ProfilServeur")), nullptr);
    EXPECT_EQ(l->GetVersionBase(), (TypeVersion{8, 0, 12, 0}));
}

// A user is converted to its stored form field by field, whether its values share the block of
// the record it was read from (referenced at once for them all) or lie in blocks of their own,
// into an empty record or one holding values already: the same values, and each still held by
// the stored form once the user has gone.
TEST_F(BaseUTIFichier, UtilisateurConvertiChampParChamp)
{
    TLecteur l(&Secret);
    TNetXiBaseUtilisateurs* item = l->Item(QStringLiteral("Utilisateur"));
    ASSERT_NE(item, nullptr);
    // the values' bytes in order, each one a view on one block as a record's read leaves them
    const auto utilisateur = [](bool AUnBloc, int AGraine) {
        // Each value repeats a letter of its own, and lengths run from 3 to 7: with seed 1, value
        // 0 has 4 bytes and value 4 has 3. A value put in the wrong field, or cut at the wrong
        // length, is therefore visible.
        QList<QByteArray> octets;
        for (int k = 0; k < 23; ++k) octets << QByteArray(3 + (k + AGraine) % 5, char('a' + k));
        QByteArray bloc;
        for (const QByteArray& o : octets) bloc += o;
        qsizetype debut = 0;
        const auto valeur = [&](int k) {
            // This constructor copies the bytes, which gives the value a block of its own.
            if (!AUnBloc) return QByteArray(octets[k].constData(), octets[k].size());
            QByteArray::DataPointer vue = bloc.data_ptr();   // one more reference on the block
            // Narrows the view to one value's bytes: it begins where the previous value ended and
            // is as long as the current one. The values must be asked for in ascending order, as
            // debut moves on at each call.
            vue.setBegin(bloc.data_ptr().data() + debut);
            vue.size = octets[k].size();
            debut += octets[k].size();
            return QByteArray(std::move(vue));
        };
        // Held by a unique_ptr so that the test can destroy the user at a chosen moment and then
        // look at what the stored form still holds.
        auto u = std::make_unique<TypeUtilisateur>();
        u->Ident = 41;
        u->FonctionsUtilisateur = TypeFonctionsUtilisateur{};
        u->Civilite = QStringLiteral("M.%1").arg(AGraine);
        u->Nom = QStringLiteral("Nom%1").arg(AGraine);
        u->Prenom = QStringLiteral("Prénom%1").arg(AGraine);
        auto& s = u->SecretAuthentification;
        s.StatutMDP_ = TypeStatutMotDePasse::SMDP_Personnalise;
        s.DateModif_ = 45000.5 + AGraine;
        // The encrypted fields in the order in which their bytes lie in the common block. There
        // are 17 of them for 23 values, so each index below has a value.
        QByteArray* champs[] = {&s.EmpreinteNumerique_.FValeurChiffree, &s.Alea_.FValeurChiffree,
                                &s.MotDePasseInitial_.FValeurChiffree, &s.Login.FValeurChiffree,
                                &u->GestionDoubleAuthentification.Alea_.FValeurChiffree,
                                &u->GestionDoubleAuthentification.EmpreinteCodePIN.FValeurChiffree,
                                &u->Adresse1.FValeurChiffree, &u->Adresse2.FValeurChiffree, &u->Adresse3.FValeurChiffree,
                                &u->Adresse4.FValeurChiffree, &u->CodePostal.FValeurChiffree, &u->Email.FValeurChiffree,
                                &u->TelephoneFixe.FIndicatif.FValeurChiffree, &u->TelephoneFixe.FNumero.FValeurChiffree,
                                &u->TelephonePortable.FIndicatif.FValeurChiffree, &u->TelephonePortable.FNumero.FValeurChiffree,
                                &u->MotDePasseTelechargementCertificat.FValeurChiffree};
        for (size_t k = 0; k < std::size(champs); ++k) *champs[k] = valeur(int(k));
        // The comparison modes 3, 5 and 7 differ from field to field, so one copied to the wrong
        // place can be told from the right one.
        s.Login.FModeComparaison = 3;
        s.Alea_.FModeComparaison = 5;
        u->MotDePasseTelechargementCertificat.FModeComparaison = 7;
        u->GestionDoubleAuthentification.DateModif_ = 44000.25;
        u->GestionDoubleAuthentification.Temporaire_ = true;
        u->GestionDoubleAuthentification.Mode = TypeModeGestionDoubleAuthentification::MGDA_NotificationSeulement;
        u->AutorisationAccesConsoleHebergement = true;
        u->DateGenerationMotDePasseTelechargementCertificat = 46000.75;
        return u;
    };
    // the stored form as each field's own assignment gives it
    const auto attendu = [](const TypeUtilisateur& u) {
        TypeNetUtilisateur f;
        f.Ident = u.Ident;
        f.FonctionsUtilisateur = u.FonctionsUtilisateur;
        f.CaracteristiquesUtilisateur = u.CaracteristiquesUtilisateur;
        f.Civilite = u.Civilite;
        f.Nom = u.Nom;
        f.Prenom = u.Prenom;
        f.SecretAuthentification = u.SecretAuthentification;
        f.GestionDoubleAuthentification = TypeNetGestionDoubleAuthentification::Depuis(u.GestionDoubleAuthentification);
        f.Adresse1 = TypeNetChaineChiffree::DepuisChaineChiffree(u.Adresse1);
        f.Adresse2 = TypeNetChaineChiffree::DepuisChaineChiffree(u.Adresse2);
        f.Adresse3 = TypeNetChaineChiffree::DepuisChaineChiffree(u.Adresse3);
        f.Adresse4 = TypeNetChaineChiffree::DepuisChaineChiffree(u.Adresse4);
        f.CodePostal = TypeNetChaineChiffree::DepuisChaineChiffree(u.CodePostal);
        f.Email = TypeNetChaineChiffreeSensible::DepuisChaineChiffree(u.Email);
        f.TelephoneFixe = {TypeNetChaineChiffreeSensible::DepuisChaineChiffree(u.TelephoneFixe.FIndicatif),
                           TypeNetChaineChiffreeSensible::DepuisChaineChiffree(u.TelephoneFixe.FNumero)};
        f.TelephonePortable = {TypeNetChaineChiffreeSensible::DepuisChaineChiffree(u.TelephonePortable.FIndicatif),
                               TypeNetChaineChiffreeSensible::DepuisChaineChiffree(u.TelephonePortable.FNumero)};
        f.AutorisationAccesConsoleHebergement = u.AutorisationAccesConsoleHebergement;
        f.MotDePasseTelechargementCertificat = u.MotDePasseTelechargementCertificat;
        f.DateGenerationMotDePasseTelechargementCertificat = u.DateGenerationMotDePasseTelechargementCertificat;
        // Returning the encoded bytes reduces the comparison of two stored users to that of two
        // byte arrays, whatever the fields.
        return Encoder(f);
    };
    // Four combinations: values in one block or in separate ones, each converted into an empty
    // record and into a filled one.
    for (const bool unBloc : {true, false})
        for (const bool rempli : {false, true}) {
            SCOPED_TRACE(std::string(unBloc ? "un bloc" : "des blocs à eux") + (rempli ? ", record rempli" : ", record vide"));
            auto u = utilisateur(unBloc, 1);
            // Encoded before the conversion and the reset below, while the user still exists.
            const QByteArray octetsAttendus = attendu(*u);
            TypeNetUtilisateur f;
            if (rempli) {
                // The earlier contents use the other memory layout and seed 2, so lengths differ
                // as well: value 0 had 5 bytes and now has 4. Anything left from the first
                // conversion would show in the encoded bytes.
                const auto avant = utilisateur(!unBloc, 2);
                ASSERT_EQ(item->ArticleVersFichier(avant.get(), &f, 1, 0).Get(), nullptr) << "avant";
            }
            // A null result is how the conversion says it has nothing to report.
            ASSERT_EQ(item->ArticleVersFichier(u.get(), &f, 1, 0).Get(), nullptr);
            // In the one-block case the block now lives by the references the stored form took.
            // One reference too few would leave a field pointing at freed memory when it is
            // encoded next.
            u.reset();   // the values go on in the stored form alone
            EXPECT_EQ(Encoder(f).toHex(), octetsAttendus.toHex());
        }
}

// Converts single records between their stored and memory forms, without a stream, to check what
// becomes of a reference. A target that does not exist must give 0 and an error, and not leave an
// older value in place.
TEST_F(BaseUTIFichier, ConversionsDesReferences)
{
    TLecteur l(&Secret);
    TBaseXiUTI* t = l.T();
    const auto texte = [](const RefPtr<IResultat>& R) { return TextesResultat(R.Get()).join(QChar(' ')); };
    // a relation's element follows its kind; another kind leaves it empty, with an error
    TypeUtilisateur u{};
    t->XiUtilisateur()->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Roy");
    u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("roy"));
    const uint32_t nUtil = t->XiUtilisateur()->CreerAvecControle(u);
    TypeGroupeUtilisateurs g{};
    t->XiGroupeUtilisateurs()->ValeursParDefaut(g);
    g.Nom = QStringLiteral("Vie scolaire");
    const uint32_t nGroupe = t->XiGroupeUtilisateurs()->CreerAvecControle(g);
    TNetXiBaseUtilisateurs* relations = l->Item(QStringLiteral("RELATIONFAMILLEBU"));
    // Kind 0 looks the identifier up among the users and kind 1 among the groups. Kind 7 is
    // neither, so the expected number is 0 although an identifier is given.
    for (const auto& [genre, ident, numero] : {std::tuple{uint8_t(0), t->XiUtilisateur()->IdentDeNumero(nUtil), nUtil},
                                               std::tuple{uint8_t(1), t->XiGroupeUtilisateurs()->IdentDeNumero(nGroupe), nGroupe},
                                               std::tuple{uint8_t(7), 1u, 0u}}) {
        TypeNetRelationFamilleBU f;
        f.Ident = 9, f.GenreElement = genre, f.IdentElement = ident;
        TypeRelationFamilleBU m{};
        const RefPtr<IResultat> r = relations->ArticleVersMemoire(&f, &m, 0);
        EXPECT_EQ(m.NumeroElement, numero) << int(genre);
        // Comparing the search with genre == 7 checks both directions: the error is there for the
        // unknown kind and absent for the two known ones.
        EXPECT_EQ(texte(r).contains(QStringLiteral("Article FamilleBU inexistant pour le genre")), genre == 7);
    }
    // a data server that is gone: written as identifier 0 with an error, read back as 0 with an error
    struct TCas
    {
        const char* Item;
        // Converts a memory record whose reference is number 77, which no record has, and checks
        // that the stored identifier becomes 0.
        std::function<RefPtr<IResultat>(TNetXiBaseUtilisateurs*)> Ecrire;
        // Converts a stored record whose reference was left unset and hands back the number
        // obtained through the second argument.
        std::function<RefPtr<IResultat>(TNetXiBaseUtilisateurs*, uint32_t&)> Lire;
    };
    const TCas cas[] = {
        {"UTILISATEURSERVEURDONNEES",
         [](TNetXiBaseUtilisateurs* I) {
             TypeUtilisateurServeurDonnees m{};
             m.Ident = 4, m.NumeroServeurDonnees = 77;
             TypeNetUtilisateurServeurDonnees f;
             // Set to 5 beforehand, so that finding 0 proves that the conversion wrote the field
             // and did not just leave it alone.
             f.IdentServeurDonnees = 5;
             const RefPtr<IResultat> r = I->ArticleVersFichier(&m, &f, 1, 0);
             EXPECT_EQ(f.IdentServeurDonnees, 0u);
             return r;
         },
         [](TNetXiBaseUtilisateurs* I, uint32_t& N) {
             TypeNetUtilisateurServeurDonnees f;
             f.Ident = 4;
             TypeUtilisateurServeurDonnees m{};
             // The same device on the way back: 3 must be replaced by 0, as a reference kept from
             // an earlier record would point to an unrelated server.
             m.NumeroServeurDonnees = 3;
             const RefPtr<IResultat> r = I->ArticleVersMemoire(&f, &m, 0);
             N = m.NumeroServeurDonnees;
             return r;
         }},
        {"ServeurSecondaire",
         [](TNetXiBaseUtilisateurs* I) {
             TypeServeurSecondaire m{};
             m.NumeroServeurDonnees = 77;
             TypeNetServeurSecondaire f;
             f.IdentServeurDonnees = 5;
             const RefPtr<IResultat> r = I->ArticleVersFichier(&m, &f, 1, 0);
             EXPECT_EQ(f.IdentServeurDonnees, 0u);
             return r;
         },
         [](TNetXiBaseUtilisateurs* I, uint32_t& N) {
             TypeNetServeurSecondaire f;
             TypeServeurSecondaire m{};
             m.NumeroServeurDonnees = 3;
             const RefPtr<IResultat> r = I->ArticleVersMemoire(&f, &m, 0);
             N = m.NumeroServeurDonnees;
             return r;
         }},
        {"SOURCECONNEXIONCONNUE",
         [](TNetXiBaseUtilisateurs* I) {
             TypeSourceConnexionConnue m{};
             // In this item the reference is to a user and not to a data server; the expected
             // behaviour is the same.
             m.NumeroUtilisateur = 77;
             TypeNetSourceConnexionConnue f;
             f.IdentUtilisateur = 5;
             const RefPtr<IResultat> r = I->ArticleVersFichier(&m, &f, 1, 0);
             EXPECT_EQ(f.IdentUtilisateur, 0u);
             return r;
         },
         [](TNetXiBaseUtilisateurs* I, uint32_t& N) {
             TypeNetSourceConnexionConnue f;
             TypeSourceConnexionConnue m{};
             m.NumeroUtilisateur = 3;
             const RefPtr<IResultat> r = I->ArticleVersMemoire(&f, &m, 0);
             N = m.NumeroUtilisateur;
             return r;
         }},
    };
    for (const TCas& c : cas) {
        TNetXiBaseUtilisateurs* item = l->Item(QString::fromLatin1(c.Item));
        ASSERT_NE(item, nullptr) << c.Item;
        // The message has to quote the number that could not be found, which is what identifies
        // the broken link.
        EXPECT_TRUE(texte(c.Ecrire(item)).contains(QStringLiteral("Numero = 77"))) << c.Item;
        // 99 is neither the preset 3 nor the expected 0, so the last check depends on the lambda
        // having really stored a number.
        uint32_t numero = 99;
        EXPECT_TRUE(texte(c.Lire(item, numero)).contains(QStringLiteral("IDENT = 0"))) << c.Item;
        EXPECT_EQ(numero, 0u) << c.Item;
    }
}

// After decoding, the stream's own bytes are all overwritten with zeros; bytes it only shares
// with another holder are let go and left to that holder (not copied to be zeroed), the stream
// empty either way.
TEST_F(BaseUTIFichier, OctetsRecusEffacesApresLecture)
{
    TLecteur serveur(&Secret);
    TypeUtilisateur u{};
    serveur.T()->XiUtilisateur()->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Martin");
    u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("martin"));
    serveur.T()->XiUtilisateur()->CreerAvecControle(u);
    const QByteArray octets = serveur.Flux();
    // Built from pointer and length to copy the bytes. A plain copy of the QByteArray would share
    // them, and would change along with octets if these were overwritten.
    const QByteArray copie(octets.constData(), octets.size());
    for (const bool partage : {false, true}) {
        SCOPED_TRACE(partage ? "partagés" : "propres");
        TBytesStream recu;
        // Reinitialiser makes the stream share the bytes of octets; WriteBuffer copies them into
        // memory that belongs to the stream alone.
        if (partage) recu.Reinitialiser(octets);
        else recu.WriteBuffer(octets.constData(), octets.size());
        TLecteur console(&Secret);
        LireFluxBaseUTI(console.Base.get(), &recu);
        EXPECT_EQ(console.T()->XiUtilisateur()->NbArticles(), 1);
        EXPECT_EQ(recu.GetSize(), 0);
        if (partage) {
            // The shared block has been let go, so the stream has no memory left, and the other
            // holder's bytes are compared with the copy made beforehand.
            EXPECT_EQ(recu.Capacite(), 0);
            EXPECT_EQ(octets, copie);
        } else {
            // The size is 0 by now, but the memory must still be there and cover the whole
            // message; otherwise the check that follows would look at too few bytes.
            ASSERT_GE(recu.Capacite(), octets.size());
            // Covers the full capacity and not the size, as the bytes to look at lie beyond the
            // end of the emptied stream.
            const QByteArray reste(recu.Memory(), qsizetype(recu.Capacite()));
            EXPECT_EQ(reste.count('\0'), reste.size());
        }
    }
}

// Two users whose logins are equal for the index (case and accents ignored), short and long: the
// second read is refused with its creation error, the first is kept.
TEST_F(BaseUTIFichier, DeuxLoginsEgauxDansLeFlux)
{
    // 300 times "é" against 300 times "E": different characters throughout, yet equal once case
    // and accents are ignored. They check that the comparison holds for long logins as well as for
    // "jdupont" and "JDupônt".
    const QString longA = QString(300, QChar(0xE9)), longB = QString(300, QLatin1Char('E'));
    const struct
    {
        QString premier, second;
    } cas[] = {{QStringLiteral("jdupont"), QStringLiteral("JDupônt")}, {longA, longB}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.premier.left(10).toStdString());
        TLecteur serveur(&Secret);
        TXiUtilisateur* t = serveur.T()->XiUtilisateur();
        uint32_t second = 0;
        for (const QString& nom : {QStringLiteral("Dupont"), QStringLiteral("Durand")}) {
            TypeUtilisateur u{};
            t->ValeursParDefaut(u);
            u.Nom = nom;
            // At creation the login is the user's name. The two names differ, so the server's own
            // index accepts both users.
            u.SecretAuthentification.Login.AffecterEnClair(nom);
            second = t->CreerAvecControle(u);
            ASSERT_NE(second, 0u);
        }
        // logins set behind the server's own index, as a faulty server would send them
        auto valeurs = [&](uint32_t ANumero) { return static_cast<TypeUtilisateur*>(TCustomXi::ValeursArticle(t, ANumero)); };
        // The loop leaves the number of the last user in second, and the two were created one
        // after the other, so second - 1 is the first. The values are changed in the stored record
        // itself, without going through the checks made on creation.
        valeurs(second - 1)->SecretAuthentification.Login.AffecterEnClair(c.premier);
        valeurs(second)->SecretAuthentification.Login.AffecterEnClair(c.second);
        const QByteArray octets = serveur.Flux();

        TLecteur console(&Secret);
        QString erreur;
        // The refusal may come back as a result or be thrown as an EResultat; either way its full
        // message ends up in erreur.
        try {
            if (const RefPtr<IResultat> r = console.Lire(octets)) erreur = MessageCompletResultat(r.Get(), false, QStringLiteral("|"));
        } catch (const EResultat& E) {
            erreur = MessageCompletResultat(const_cast<EResultat&>(E).GetResultat().Get(), false, QStringLiteral("|"));
        }
        EXPECT_TRUE(erreur.contains(QStringLiteral("Erreur de création"))) << erreur.toStdString();
        TXiUtilisateur* lus = console.T()->XiUtilisateur();
        // One user and not none: the refused record must not take the accepted one with it. The
        // assertion also protects the access to the first number below.
        ASSERT_EQ(lus->NbArticles(), 1);
        const TypeUtilisateur u = lus->GetArticle(lus->NumerosParIdent()[0]);
        EXPECT_EQ(u.Nom, QStringLiteral("Dupont"));
        // The login kept is the first user's in its own spelling, so the refused user has not
        // overwritten it.
        EXPECT_EQ(u.SecretAuthentification.Login.EnClair(), c.premier);
    }
}

// A server's service that hands the stream it is given.
class TServiceRecupEssai : public TAvecInterfaces<TObjetInterfacable, IServiceRecupBaseUtilisateurs>
{
    VW_CLASS(TServiceRecupEssai, TObjetInterfacable)
public:
    explicit TServiceRecupEssai(QByteArray AFlux) : inherited(true), Flux(std::move(AFlux)) {}
    // Notes the target it was asked for, so that the test can check that the caller passed it on,
    // and does not use the callback.
    QByteArray RecupererBaseUtilisateurs(const TGUID& AIdCible, RefPtr<ICallbackFinFabricationFlux>) override
    {
        Cible = AIdCible;
        // The returned copy shares its bytes with the member, as QByteArray does until one side is
        // changed, so the console is not their sole holder.
        return Flux;
    }
    QByteArray RecupererFichierProfils(TSortie<QString>) override { return {}; }
    QByteArray Flux;
    TGUID Cible;
};

TEST_F(BaseUTIFichier, LaConsoleChargeLaBaseQueLeServeurEnvoie)
{
    TLecteur serveur(&Secret);
    TypeUtilisateur u{};
    serveur.T()->XiUtilisateur()->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Dupuis");
    u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("dupuis"));
    serveur.T()->XiUtilisateur()->CreerAvecControle(u);
    const RefPtr<TServiceRecupEssai> service(NewObject<TServiceRecupEssai>(serveur.Flux()));
    TLecteur console(&Secret);
    const TGUID cible = TGUID::Creer();
    // The whole console path in one call: ask the service for the target's base, then decode the
    // bytes received into the console's base.
    const RefPtr<IResultat> r = ChargerBaseUtilisateursServeur(console.Base.get(), service.Get(), cible);
    EXPECT_TRUE(!r || !r->EstErreur());
    EXPECT_EQ(service->Cible, cible);
    EXPECT_EQ(console.T()->XiUtilisateur()->NbArticles(), 1);
    // Searching by login shows that the table's index was filled by the read, which the count
    // alone would not.
    EXPECT_NE(console.T()->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("dupuis")), 0u);
}

// A base kept to read stream after stream (as the fuzz target does) is set back to the state it
// was made in: each stream leaves it as it leaves a new base, whatever was read before, a read
// of an older version that failed half-way included.
TEST_F(BaseUTIFichier, BaseRemiseAZeroLitCommeUneNeuve)
{
    TLecteur courant(&Secret);
    {
        TypeUtilisateur u{};
        courant.T()->XiUtilisateur()->ValeursParDefaut(u);
        u.Nom = QStringLiteral("Martin");
        u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("martin"));
        courant.T()->XiUtilisateur()->CreerAvecControle(u);
        TypeVilleBU v{};
        v.Nom = QStringLiteral("Lyon");
        courant.T()->XiVilleBU()->CreerAvecControle(v);
    }
    TLecteur politique(&Secret);
    // A policy other than the default, with no records: if it survived the reset, it would show in
    // the streams read afterwards.
    politique.T()->ParametresSaisieMotsDePasse()->SetTailleMinMotDePasse(14);
    auto ancien = EcrivainDeVersion(&Secret, {8, 0, 2, 0});
    (*ancien)->Ecrivain<TypeNetServeurDonneesAvant_8_0_3>(QStringLiteral("ServeurDonnees"),
                                                          {ServeurV1(1, "A", "80"), ServeurV1(2, "B", "8080")});
    const QByteArray fluxAncien = ancien->Flux();
    // damaged: the read fails in the articles, after the header (still at the stream's version),
    // or in the header's key block, before the password policy
    const auto abimer = [](QByteArray AOctets, qsizetype ADebut) {
        // Eight bytes are changed by an exclusive or with a value that is not zero, so each one is
        // sure to differ. The array is received by value, and the caller's stream stays intact for
        // the other cases.
        for (qsizetype i = ADebut; i < ADebut + 8; ++i) AOctets[i] = char(AOctets[i] ^ 0x5A);
        return AOctets;
    };
    // The position decides how far the read gets. For a stream of 4000 bytes, damage at 3/4 starts
    // at byte 3000, in the articles, and damage at 1/20 starts at byte 200, in the header.
    const QList<std::pair<const char*, QByteArray>> flux{
        {"courant", courant.Flux()},
        {"politique", politique.Flux()},
        {"ancien", fluxAncien},
        {"ancien abîmé", abimer(fluxAncien, fluxAncien.size() * 3 / 4)},
        {"en-tête abîmé", abimer(fluxAncien, fluxAncien.size() / 20)},
    };
    const auto lire = [](TLecteur& ABase, const QByteArray& AOctets) {
        // the read first, then the base it left (the operands of + may run in either order)
        QStringList r{EchecLecture(ABase, AOctets)};
        return r + EmpreinteBase(ABase.Base.get(), ABase.T());
    };
    QMap<QString, std::pair<QStringList, QStringList>> neuves;
    for (const auto& [nom, octets] : flux) {
        // Each stream is read by two new bases. EmpreintesConcordent receives both results, so a
        // difference that already exists between two new bases need not be blamed on the kept one.
        TLecteur a(&Secret), b(&Secret);
        neuves[QString::fromUtf8(nom)] = {lire(a, octets), lire(b, octets)};
    }
    // what makes each case one
    EXPECT_TRUE(neuves["politique"].first.contains(QStringLiteral("14")));
    EXPECT_FALSE(neuves["ancien abîmé"].first.first().isEmpty());
    // The version of the old file is still in the base, which shows that the read got past the
    // header and failed before the base was brought to the current version.
    EXPECT_TRUE(neuves["ancien abîmé"].first.contains(QStringLiteral("8.0.2.0")));
    EXPECT_FALSE(neuves["en-tête abîmé"].first.first().isEmpty());

    TLecteur gardee(&Secret);
    // With five streams, round 0 goes from 0 to 4 and round 1 from 4 down to 0. A neighbour that
    // came before a stream in one round comes after it in the other, so traces left in either
    // direction would show.
    for (int tour = 0; tour < 2; ++tour)
        for (qsizetype i = 0; i < flux.size(); ++i) {
            // each stream after every other: the second round in the reverse order
            const auto& [nom, octets] = flux[tour == 0 ? i : flux.size() - 1 - i];
            const QStringList lu = lire(gardee, octets);
            const auto& [neuve, neuve2] = neuves[QString::fromUtf8(nom)];
            EXPECT_TRUE(EmpreintesConcordent(lu, neuve, neuve2))
                << nom << " (round " << tour << ")\n" << lu.join(QLatin1Char('\n')).toStdString() << "\n--- new:\n"
                << neuve.join(QLatin1Char('\n')).toStdString();
            // The reset comes after the comparison because the fingerprint describes what the read
            // has left, and before the next read, which must start from a clean state.
            gardee.Reinitialiser();
        }
}


// A console reads the streams of servers of several versions in turn into one base: each read
// leaves it as it leaves a new base (the items of a version, kept aside between reads, keep
// nothing of them, nor the post-read actions their instantiators give), the current version's
// items are taken back rather than made again, and the base's file lists its items in a new
// base's order, so that it writes and takes changes as a new base does.
TEST_F(BaseUTIFichier, VersionsLuesTourATourCommeParUneBaseNeuve)
{
    using TConsole = TBaseUTIPersistee<TNetBaseUTI>;
    // Each call makes a separate console base for the product PVW_SCRIVO, so new and kept bases
    // start under the same conditions.
    const auto console = [&] { return std::make_unique<TConsole>(&Secret, TypeProduitVelloriaWorks::PVW_SCRIVO); };
    // users of 3.0.0: their LDAP identifiers become identifier records after each user's read
    auto utilisateurs = EcrivainDeVersion(&Secret, {3, 0, 0, 0});
    {
        TypeNetUtilisateurAvant_3_0_1 u{};
        u.Ident = 1;
        u.GenreUtilisateur = 4;
        u.NomUtilisateur = QStringLiteral("Ancien");
        u.LoginUtilisateurHexa = QString(136, QChar('0'));
        u.MotDePasseHexa = QString(56, QChar('0'));
        // This text in the user's record is what must give rise to a separate identifier record,
        // looked for further down as "TXiIdSourceIdentifiant 1".
        u.IdentifiantLDAP = QStringLiteral("uid=a");
        (*utilisateurs)->Ecrivain<TypeNetUtilisateurAvant_3_0_1>(QStringLiteral("Utilisateur"), {u});
    }
    // groups of 3.0.0: an administration origin becomes a user's, old names are renamed
    auto groupes = EcrivainDeVersion(&Secret, {3, 0, 0, 0});
    {
        TypeNetGroupeUtilisateursAvant_3_0_1 g{};
        g.Ident = 1;
        g.Nom = QStringLiteral("Médecins");
        g.Autorisations = 1;
        (*groupes)->Ecrivain<TypeNetGroupeUtilisateursAvant_3_0_1>(QStringLiteral("GroupeUtilisateurs"), {g});
    }
    // written by a base of the product expected
    const auto courant = std::make_unique<TConsole>(&Secret);
    {
        TypeUtilisateur u{};
        courant->T()->XiUtilisateur()->ValeursParDefaut(u);
        u.Nom = QStringLiteral("Martin");
        courant->T()->XiUtilisateur()->CreerAvecControle(u);
    }
    const QList<std::pair<const char*, QByteArray>> flux{
        {"utilisateurs 3.0.0", utilisateurs->Flux()},
        {"courant", courant->Flux()},
        {"groupes 3.0.0", groupes->Flux()},
    };
    // The read must be finished before the fingerprint is taken, so its failure text is stored
    // first and the state of the base is appended after it.
    const auto lire = [](TConsole& ABase, const QByteArray& AOctets) {
        QStringList r{EchecLecture(ABase, AOctets)};
        return r + EmpreinteBase(ABase.Base.get(), ABase.T());
    };
    // The names are listed in the file's own order, and comparing two such lists fails on a
    // changed order as well as on a changed name.
    const auto nomsDuFichier = [](TConsole& ABase) {
        QStringList noms;
        for (TCustomNetDonnee* d : ABase->Fichier()->NetDonnees()) noms << d->Nom();
        return noms;
    };
    // who carries each table's changes (to the journal, to the server): its item, by class
    const auto delegues = [](TConsole& ABase) {
        QStringList l;
        for (int32_t i = 0; i < ABase.T()->NombreTables(); ++i) {
            // Declared inside the loop so that each table starts with a null delegate and cannot
            // inherit the previous table's.
            RefPtr<IDelegueModifications> d;
            ABase.T()->GetTable(i)->GetDelegueModifications(d);
            auto* item = dynamic_cast<TCustomNetDonnee*>(d.Get());
            // Three outcomes: the class name when the delegate is an item, "identifiants" when it
            // is another object, "aucun" when the table has none. Comparing classes and not
            // addresses lets two different bases be compared.
            l << (item ? item->ClassName() : d ? QStringLiteral("identifiants") : QStringLiteral("aucun"));
        }
        return l;
    };
    QMap<QString, std::pair<QStringList, QStringList>> neuves;
    QMap<QString, QStringList> deleguesNeufs;
    for (const auto& [nom, octets] : flux) {
        const auto a = console(), b = console();
        neuves[QString::fromUtf8(nom)] = {lire(*a, octets), lire(*b, octets)};
        // Taken after the read, as the delegates to compare with are those a new base has once it
        // has read this very stream.
        deleguesNeufs[QString::fromUtf8(nom)] = delegues(*a);
        // All three streams are valid, so an empty failure text is required; a shared failure
        // would otherwise make the later comparisons agree for the wrong reason.
        EXPECT_TRUE(neuves[QString::fromUtf8(nom)].first.first().isEmpty()) << nom;
    }
    // what makes each old case one: the records made after the read
    EXPECT_TRUE(neuves["utilisateurs 3.0.0"].first.contains(QStringLiteral("TXiIdSourceIdentifiant 1")))
        << neuves["utilisateurs 3.0.0"].first.join(QLatin1Char('\n')).toStdString();

    const auto gardee = console();
    // The address is noted before the first read and serves as a witness: the same pointer later
    // means the item was put back and not made anew.
    TCustomNetDonnee* const itemCourant = (*gardee)->Item(QStringLiteral("Utilisateur"));
    const QStringList fichierNeuf = nomsDuFichier(*gardee);
    // In three rounds the current stream comes each time between two old ones, so the change from
    // old to current and back is repeated with items already set aside.
    for (int tour = 0; tour < 3; ++tour)
        for (const auto& [nom, octets] : flux) {
            const QStringList lu = lire(*gardee, octets);
            const auto& [neuve, neuve2] = neuves[QString::fromUtf8(nom)];
            EXPECT_TRUE(EmpreintesConcordent(lu, neuve, neuve2))
                << nom << " (round " << tour << ")\n" << lu.join(QLatin1Char('\n')).toStdString() << "\n--- new:\n"
                << neuve.join(QLatin1Char('\n')).toStdString();
            // Checked before the reset: after a 3.0.0 stream too, the current item must be back in
            // place as soon as the read is over.
            EXPECT_EQ((*gardee)->Item(QStringLiteral("Utilisateur")), itemCourant) << nom;
            EXPECT_EQ(nomsDuFichier(*gardee), fichierNeuf) << nom;
            EXPECT_EQ(delegues(*gardee), deleguesNeufs[QString::fromUtf8(nom)]) << nom;
            // Done last, since the checks above concern the state the read itself leaves.
            gardee->Reinitialiser();
        }

    // after an old stream, a change goes through the current items as in a new base
    const auto neuve = console(), neuve2 = console();
    // The kept base and two new ones go through the same steps, a read of the 3.0.0 users and then
    // the creation of one user, so their history before this loop is what could set them apart.
    for (TConsole* b : {gardee.get(), neuve.get(), neuve2.get()}) {
        lire(*b, flux[0].second);
        TypeUtilisateur u{};
        b->T()->XiUtilisateur()->ValeursParDefaut(u);
        u.Nom = QStringLiteral("Durand");
        b->T()->XiUtilisateur()->CreerAvecControle(u);
    }
    // read back by a base that accepts the stream's product
    const auto relire = [&](TConsole& ABase) {
        const auto r = console();
        (*r)->DefinirVersionEtProduit(TypeProduitVelloriaWorks::PVW_MD, 0, 1u << uint8_t(TypeProduitVelloriaWorks::PVW_SCRIVO));
        // The reader is told beforehand to accept PVW_SCRIVO, the product of the three bases, in
        // addition to PVW_MD; the setting has to precede the read.
        return lire(*r, ABase.Flux());
    };
    const QStringList apres = relire(*gardee);
    // Checked by itself, because the comparison that follows would also succeed if all three bases
    // had lost the new user in the same way.
    EXPECT_TRUE(apres.join(QLatin1Char('\n')).contains(QStringLiteral("Durand")));
    EXPECT_TRUE(EmpreintesConcordent(apres, relire(*neuve), relire(*neuve2))) << apres.join(QLatin1Char('\n')).toStdString();
}

} // namespace
