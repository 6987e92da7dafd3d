/*
 * Checks the reading of user groups by writing records in a chosen old layout, or in the current
 * one, and reading the resulting stream into a base run by a given product. The version given to
 * the writer decides which conversions the reader applies, and the product decides whether group
 * names count. The fixture holds the helpers that read a base and look groups up by name. The last
 * test calls the name comparison and the renaming patterns directly, without a base.
 */
#include "baseutilisateurs/NetGroupeUtilisateurs.h"
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include <gtest/gtest.h>

namespace EssaiNetGroupeUtilisateurs {

using A = TypeGenreAutorisation;
using O = TypeOrigineCreationGroupeUtilisateur;
using P = TypeProduitVelloriaWorks;
using TLecteur = TBaseUTIPersistee<TNetBaseUTI>;
// The kinds of client serve as plain indexes into the rights and the connection flags of a group,
// hence the conversion to size_t.
constexpr size_t OKT = size_t(TypeGenreClientMetier::GCM_OKT);
constexpr size_t VIESCO = size_t(TypeGenreClientMetier::GCM_VIESCOLAIRE);

// The helpers report a failure and still return a value, so a test goes on after a failed read and
// may show further failures caused by the first.
class GroupesFichier : public ::testing::Test
{
protected:
    // Reads the bytes of a writer into a base run by AProduit; fails the test when the read raises.
    std::unique_ptr<TLecteur> Lire(TBaseUTIPersistee<TNetBaseEcrivainEssai>& AEcrivain, P AProduit, RefPtr<IResultat>* AResultat = nullptr)
    {
        // The reader gets the same secret as the writer, and the product is fixed here because it
        // is a property of the base being read, not of the file.
        auto l = std::make_unique<TLecteur>(&Secret, AProduit);
        const QString echec = EchecLecture(*l, AEcrivain.Flux(), AResultat, false);
        EXPECT_TRUE(echec.isEmpty()) << echec.toStdString();
        return l;
    }
    // Finds the group by its name after conversion, so a renamed group must be asked for under its
    // new name. When it is missing, number 0 is reported and the group returned holds nothing read
    // from the table.
    static TypeGroupeUtilisateurs Groupe(TLecteur& L, const QString& ANom)
    {
        const uint32_t n = L.T()->XiGroupeUtilisateurs()->TrouverParNom(ANom);
        // EXPECT and not ASSERT: the ASSERT macros of GoogleTest return without a value, which a
        // function with a result does not allow.
        EXPECT_NE(n, 0u) << ANom.toStdString();
        TypeGroupeUtilisateurs g{};
        L.T()->XiGroupeUtilisateurs()->TryGetArticle(n, g);
        return g;
    }
    // The names come in the order of the table's numbers, so a comparison with a list checks the
    // order of the groups as well as their names.
    static QStringList Noms(TLecteur& L)
    {
        QStringList r;
        TXiGroupeUtilisateurs* t = L.T()->XiGroupeUtilisateurs();
        for (const uint32_t n : t->Numeros()) r << t->Valeurs(n).Nom;
        return r;
    }

    // Bases receive the address of this object. As a member of the fixture it outlives the readers
    // and writers local to a test.
    TSecretEssai Secret;
};

// Fills the layout used from 4.0.2 up to 8.0.4, which has its own origin field. Rights and
// connection flags keep their initial values, as the renaming tests do not look at them.
TypeNetGroupeUtilisateursAvant_8_0_4 GroupeV5(uint32_t AIdent, const char* ANom, O AOrigine = O::OCGU_Utilisateur,
                                              A AAutorisation = A::GA_Modif)
{
    TypeNetGroupeUtilisateursAvant_8_0_4 g;
    g.Ident = AIdent;
    g.Nom = QString::fromUtf8(ANom);
    g.Autorisations = uint32_t(AAutorisation);
    g.OrigineCreation = AOrigine;
    return g;
}

// A version-5 base read by the product in France: old group names take their current form, and
// the two accounts the conversion adds cannot open a session.
TEST_F(GroupesFichier, RenommagesDesGroupesDUneBaseVersion5)
{
    auto e = EcrivainDeVersion(&Secret, {5, 0, 0, 0});
    (*e)->Ecrivain<TypeNetGroupeUtilisateursAvant_8_0_4>(
        QStringLiteral("GroupeUtilisateurs"),
        {GroupeV5(1, "Assistante d'éducation 2"), GroupeV5(2, "Psychologues de l'éducation nationale"),
         GroupeV5(3, "assistants éducation"), GroupeV5(4, "ASSISTANTES D'ÉDUCATION"), GroupeV5(5, "Surveillants", O::OCGU_Surveillant),
         GroupeV5(6, "Médecins", O::OCGU_Medecin), GroupeV5(7, "Assistants sociaux"),
         GroupeV5(8, "Administration", O::OCGU_Admin, A::GA_Admin)});
    RefPtr<IResultat> resultat;
    auto l = Lire(*e, P::PVW_SCRIVO, &resultat);
    // Groups 1, 3 and 4 match the assistants' pattern and are numbered _0, _1 and _2 in table
    // order, while the psychologists' group 2 has its own count from _0. Group 5, whose origin is
    // OCGU_Surveillant, takes the plain name without a suffix. "Assistants sociaux" shows that the
    // first word is not enough.
    EXPECT_EQ(Noms(*l), (QStringList{"Assistants d'éducation_0", "Psychologues E.N._0", "Assistants d'éducation_1",
                                     "Assistants d'éducation_2", "Assistants d'éducation", "Médecins", "Assistants sociaux",
                                     "Administration"}));
    // below 5.0.1 an administration origin becomes a user's
    EXPECT_EQ(Groupe(*l, QStringLiteral("Administration")).OrigineCreation, O::OCGU_Utilisateur);

    TXiUtilisateur* utilisateurs = l->T()->XiUtilisateur();
    for (const auto& [login, nom] : {std::pair{"AE", "Assistant d'éducation"}, std::pair{"PE", "Psychologue E.N."}}) {
        SCOPED_TRACE(login);
        const uint32_t n = utilisateurs->TrouverParLoginEnClair(QString::fromLatin1(login));
        // ASSERT stops the test here, since reading article 0 below would make no sense.
        ASSERT_NE(n, 0u);
        const TypeUtilisateur u = utilisateurs->GetArticle(n);
        EXPECT_EQ(u.Nom, QString::fromUtf8(nom));
        EXPECT_TRUE(u.CaracteristiquesUtilisateur.Contient(TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite));
        EXPECT_TRUE(u.SecretAuthentification.EmpreinteNumerique_.FValeurChiffree.isEmpty());
        EXPECT_TRUE(u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel));
        // the conversion's report names the account
        EXPECT_TRUE(TextesResultat(resultat.Get()).join(u'|').contains(QString::fromLatin1(login)))
            << TextesResultat(resultat.Get()).join(u'|').toStdString();
    }

    // the same file read by the console keeps its names and gets no account
    auto md = Lire(*e, P::PVW_MD);
    EXPECT_EQ(Noms(*md).first(), QStringLiteral("Assistante d'éducation 2"));
    EXPECT_EQ(md->T()->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("AE")), 0u);
}

// Origins of a version-3 base: from the name for the product's modification groups (letters A to
// Z compared without case), from the authorisation otherwise.
TEST_F(GroupesFichier, OriginesDUneBaseVersion3)
{
    // Layouts this old have no origin field, so the origin seen after the read is deduced from the
    // authorisation and the name.
    auto e = EcrivainDeVersion(&Secret, {3, 0, 0, 0});
    const auto g = [](uint32_t AIdent, const char* ANom, A AAutorisation) {
        TypeNetGroupeUtilisateursAvant_3_0_1 r;
        r.Ident = AIdent;
        r.Nom = QString::fromUtf8(ANom);
        r.Autorisations = uint32_t(AAutorisation);
        return r;
    };
    (*e)->Ecrivain<TypeNetGroupeUtilisateursAvant_3_0_1>(
        QStringLiteral("GroupeUtilisateurs"), {g(1, "Médecins", A::GA_Modif), g(2, "cpe", A::GA_Modif), g(3, "médecins-bis", A::GA_Modif),
                                               g(4, "Conseil de classe", A::GA_Consult), g(5, "Direction", A::GA_Admin)});
    struct TCas
    {
        P Produit;
        const char* Nom;
        O Attendue;
    };
    // "cpe" is recognised in small letters, but "médecins-bis" is not, because the whole name must
    // match and not its beginning. The last row repeats "Médecins" with another product to show
    // that the name then counts for nothing.
    const TCas cas[] = {
        {P::PVW_SCRIVO, "Médecins", O::OCGU_Medecin},
        {P::PVW_SCRIVO, "cpe", O::OCGU_CPE},
        {P::PVW_SCRIVO, "médecins-bis", O::OCGU_Utilisateur},
        {P::PVW_SCRIVO, "Conseil de classe", O::OCGU_Utilisateur},   // not a modification group
        {P::PVW_SCRIVO, "Direction", O::OCGU_Utilisateur},           // administration, reset after reading
        {P::PVW_MD, "Médecins", O::OCGU_Utilisateur},
    };
    // The file is read again for each case, because the product belongs to the base and the
    // deduction takes place during the read.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto l = Lire(*e, c.Produit);
        EXPECT_EQ(Groupe(*l, QString::fromUtf8(c.Nom)).OrigineCreation, c.Attendue);
    }
}

TEST_F(GroupesFichier, DroitsDUneBaseVersion3_0_1DuProduit)
{
    auto e = EcrivainDeVersion(&Secret, {3, 0, 1, 0});
    TypeNetGroupeUtilisateursAvant_3_0_2 modif, admin;
    modif.Ident = 1, modif.Nom = "Modification", modif.Autorisations = uint32_t(A::GA_Modif), modif.Droits = QByteArray(32, '\x0F');
    admin.Ident = 2, admin.Nom = "Administration", admin.Autorisations = uint32_t(A::GA_Admin), admin.Droits = QByteArray(32, '\x01');
    (*e)->Ecrivain<TypeNetGroupeUtilisateursAvant_3_0_2>(QStringLiteral("GroupeUtilisateurs"), {modif, admin});
    auto l = Lire(*e, P::PVW_MD);
    const TypeGroupeUtilisateurs m = Groupe(*l, QStringLiteral("Modification"));
    // The old file has a single block of rights. For this product it must land whole in the OKT
    // slot and leave the other slot empty, with the connection flags following the same split.
    EXPECT_EQ(m.Droits[OKT], modif.Droits);
    EXPECT_TRUE(m.Droits[VIESCO].isEmpty());
    EXPECT_TRUE(m.ConnexionAutorisee[OKT]);
    EXPECT_FALSE(m.ConnexionAutorisee[VIESCO]);
    EXPECT_TRUE(m.Synchronise);
    const TypeGroupeUtilisateurs a = Groupe(*l, QStringLiteral("Administration"));
    // The administration group may connect from both kinds of client, and the 32 bytes of rights
    // it had in the file are dropped.
    EXPECT_TRUE(a.ConnexionAutorisee[OKT] && a.ConnexionAutorisee[VIESCO]);
    EXPECT_TRUE(a.Droits[OKT].isEmpty() && a.Droits[VIESCO].isEmpty());
}

TEST_F(GroupesFichier, EcritureEtRelectureDuFormatCourant)
{
    TLecteur source(&Secret);
    TypeGroupeUtilisateurs g{};
    // Default values come first, so that the fields not set below are filled before the group is
    // checked and created.
    source.T()->XiGroupeUtilisateurs()->ValeursParDefaut(g);
    g.Nom = QStringLiteral("Vie scolaire");
    g.Autorisations = A::GA_ModifRestreinte;
    // The two slots get different flags, and below them rights of 32 and 2 bytes, so that a swap
    // of the slots or a fixed length would show.
    g.ConnexionAutorisee = {false, true};
    g.Droits = {QByteArray(32, '\x55'), QByteArray("\x01\x02", 2)};
    g.DeconnexionAuto = true;
    g.DelaiDeconnexion = 900;
    g.OrigineCreation = O::OCGU_Infirmerie;
    ASSERT_NE(source.T()->XiGroupeUtilisateurs()->CreerAvecControle(g), 0u);

    TLecteur copie(&Secret);
    const QString echec = EchecLecture(copie, source.Flux());
    ASSERT_TRUE(echec.isEmpty()) << echec.toStdString();
    const TypeGroupeUtilisateurs l = Groupe(copie, QStringLiteral("Vie scolaire"));
    EXPECT_EQ(l.Autorisations, g.Autorisations);
    EXPECT_EQ(l.ConnexionAutorisee, g.ConnexionAutorisee);
    EXPECT_EQ(l.Droits, g.Droits);
    EXPECT_EQ(l.DeconnexionAuto, true);
    EXPECT_EQ(l.DelaiDeconnexion, 900u);
    EXPECT_EQ(l.OrigineCreation, O::OCGU_Infirmerie);
    // The current file record has no such field: the value comes from the reader and not from the
    // stream.
    EXPECT_TRUE(l.Synchronise);
}

// The renaming patterns run on letters, not bytes: accented capitals fold to their small letters.
TEST(RenommageGroupes, MotifsSurDesLettres)
{
    struct TCas
    {
        const char* Nom;
        bool Assistants;
        bool Psychologues;
    };
    // The patterns accept "(es)", several spaces and an unaccented E, but need a gap between the
    // two words: "Assistantéducation" fails. Both patterns run on each name, so a name claimed by
    // the wrong one is seen too.
    const TCas cas[] = {
        {"Assistante d'éducation 2", true, false},
        {"ASSISTANTE D'ÉDUCATION", true, false},
        {"assistants Éducation", true, false},
        {"Assistant(es)  d'Education", true, false},
        {"Assistant éducatif", false, false},
        {"Assistantéducation", false, false},
        {"Psychologues de l'éducation nationale", false, true},
        {"PSYCHOLOGUE DE L'ÉDUCATION NATIONALE", false, true},
        {"psychologue É.N.", false, true},
        {"Psychologue scolaire", false, false},
        {"", false, false},
    };
    for (const TCas& c : cas) {
        const QString nom = QString::fromUtf8(c.Nom);
        EXPECT_EQ(NomCorrespond(MotifAssistantsEducation, nom), c.Assistants) << c.Nom;
        EXPECT_EQ(NomCorrespond(MotifPsychologuesEN, nom), c.Psychologues) << c.Nom;
    }
    // a name that is not valid UTF-16 matches nothing and raises nothing
    const QString seul = QStringLiteral("Assistante d'") + QChar(char16_t(0xD800)) + QStringLiteral("éducation");
    // 0xD800 is half of a surrogate pair with no second half. Without it the name would be
    // "Assistante d'éducation", which matches.
    EXPECT_FALSE(NomCorrespond(MotifAssistantsEducation, seul));
    EXPECT_TRUE(MemeNomSansCasseAscii(QStringLiteral("CONSEIL de Classe"), QStringLiteral("Conseil de classe")));
    // M and m are folded but É and é are not, so this comparison is stricter than the renaming
    // patterns.
    EXPECT_FALSE(MemeNomSansCasseAscii(QStringLiteral("MÉDECINS"), QStringLiteral("Médecins")));
}

} // namespace EssaiNetGroupeUtilisateurs
