/*
 * Checks the rights manager and its tables from the outside: the correspondence between Booleans
 * and members, the fixed sets, the reading and writing of a group's and a user's rights, and the
 * catalogue of rows. The tests without a base run on the free functions alone; the others build a
 * test base, put rights into the group table directly as 32 bytes, then go through the manager's
 * interface and look at the bytes left in the table. Expected values are written out by hand or
 * worked out one member at a time, so the word-based reading and writing is compared with an
 * independent calculation.
 */
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/ServiceGroupeUtilisateursEssai_testsupport.h"
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace EssaiDroitsFonctionnelsAdmin {

using A = TypeGenreAutorisation;
// A group's record keeps one byte string of rights per business client kind; this is the index of
// the one the manager works on.
constexpr size_t OKT = size_t(TypeGenreClientMetier::GCM_OKT);

// Counts by asking for each of the 256 possible members, so the result does not depend on how the
// set is stored.
int32_t Nombre(const TypeEnsembleDroits& E)
{
    int32_t n = 0;
    for (int32_t m = 0; m <= 255; ++m) n += E.Contient(m) ? 1 : 0;
    return n;
}

// True when each member of A is also in B; an empty A is therefore included in any B. Inside this
// function A is the parameter, not the alias for the authorisation kinds.
bool Inclus(const TypeEnsembleDroits& A, const TypeEnsembleDroits& B)
{
    for (int32_t m = 0; m <= 255; ++m)
        if (A.Contient(m) && !B.Contient(m)) return false;
    return true;
}

TEST(DroitsFonctionnelsAdmin, CorrespondanceDesBooleensEtDesMembres)
{
    // the whole table, both ways, by runs where Booleans and members grow together (first Boolean,
    // last Boolean, first member; -1: no member)
    struct TSuite
    {
        int32_t Premier, Dernier, Membre;
    };
    // Example: {7, 10, 50} says that Booleans 7, 8, 9 and 10 stand for members 50, 51, 52 and 53.
    // A new run starts wherever the member does not follow on from the previous one.
    const TSuite suites[] = {
        {0, 0, 1},       {1, 3, 3},       {4, 4, 100},     {5, 5, 102},     {6, 6, 101},     {7, 10, 50},
        {11, 16, 6},     {17, 17, 192},   {18, 18, 182},   {19, 19, 181},   {20, 28, 12},    {29, 29, 190},
        {30, 36, 21},    {37, 37, 33},    {38, 38, 28},    {39, 39, 103},   {40, 40, 55},    {41, 43, 30},
        {44, 47, 56},    {48, 49, 34},    {50, 50, 42},    {51, 51, 67},    {52, 52, 60},    {53, 53, 68},
        {54, 58, 61},    {59, 63, 36},    {64, 64, 191},   {65, 65, 66},    {66, 66, 41},    {67, 67, 69},
        {68, 71, 43},    {72, 72, 153},   {73, 73, 47},    {74, 74, 70},    {75, 76, 48},    {77, 78, 71},
        {79, 79, 85},    {80, 80, 151},   {81, 81, 73},    {82, 82, 152},   {83, 83, 74},    {84, 91, 154},
        {92, 96, 75},    {97, 99, 162},   {100, 100, 80},  {101, 102, 165}, {103, 103, 81},  {104, 107, 167},
        {108, 108, 82},  {109, 110, 171}, {111, 111, 220}, {112, 114, 173}, {115, 115, 104}, {116, 116, 83},
        {117, 117, 176}, {118, 118, 179}, {119, 120, 177}, {121, 121, 84},  {122, 123, -1},  {124, 129, 184},
        {130, 131, 86},
    };
    std::vector<std::pair<int32_t, int32_t>> cas;
    // The -1 of a run without members is repeated as it is: adding the offset would give Boolean
    // 123 the member 0.
    for (const TSuite& t : suites)
        for (int32_t d = t.Premier; d <= t.Dernier; ++d) cas.emplace_back(d, t.Membre < 0 ? -1 : t.Membre + d - t.Premier);
    // With the loop below, this proves that the runs cover 0 to 131 in order, without gap or
    // overlap. A slip in the table above stops the test here instead of showing up as a false
    // error in the correspondence.
    ASSERT_EQ(cas.size(), 132u);
    for (size_t i = 0; i < cas.size(); ++i) ASSERT_EQ(cas[i].first, int32_t(i));
    for (const auto& [droit, membre] : cas) {
        EXPECT_EQ(MembreDuDroit(droit), membre) << droit;
        TypeDroitsFonctionnelsAdmin r;
        r[droit] = true;
        const TypeEnsembleDroits e = DroitsFonctionnelsEnEnsemble(r);
        // Exactly one member for one Boolean: a conversion that also set a neighbouring member
        // would pass a mere test of presence.
        EXPECT_EQ(Nombre(e), membre < 0 ? 0 : 1) << droit;
        if (membre >= 0) {
            EXPECT_EQ(EnsembleEnDroitsFonctionnels(e), r) << droit;
        }
    }
    // every Boolean but 122 and 123 has its own member: all of them give 130 members and back
    TypeDroitsFonctionnelsAdmin tous;
    tous.Droits.fill(true);
    const TypeEnsembleDroits e = DroitsFonctionnelsEnEnsemble(tous);
    // 132 Booleans less the two without a member. Two Booleans sharing one member would make the
    // count smaller.
    EXPECT_EQ(Nombre(e), 130);
    TypeDroitsFonctionnelsAdmin retour = EnsembleEnDroitsFonctionnels(e);
    EXPECT_FALSE(retour[122] || retour[123]);
    // Equality covers all 132 Booleans, and these two cannot come back from a set, so they are put
    // back before comparing.
    retour[122] = retour[123] = true;
    EXPECT_EQ(retour, tous);
    // members no Boolean shows are dropped
    for (int32_t m : {2, 29, 54, 150, 180, 183, 0, 255}) {
        // Each of these lies outside the runs: 2, for instance, falls between member 1 (Boolean 0)
        // and member 3 (Boolean 1).
        TypeEnsembleDroits seul;
        seul.Inclure(m);
        EXPECT_EQ(EnsembleEnDroitsFonctionnels(seul), TypeDroitsFonctionnelsAdmin{}) << m;
    }
}

TEST(DroitsFonctionnelsAdmin, EnsemblesFixes)
{
    // 1 to 87 gives 87 members and 150 to 192 gives 43, so 130; the administrator's maximum adds
    // 220, hence 131 on the next line.
    EXPECT_EQ(Nombre(DroitsParDefautAdministrateur()), 130);
    EXPECT_EQ(Nombre(DroitsMaximumAdministrateur()), 131);
    EXPECT_EQ(Nombre(DroitsParDefautModification()), 108);
    EXPECT_EQ(Nombre(DroitsParDefautConsultation()), 34);
    EXPECT_EQ(Nombre(DroitsMaximumConsultation()), 43);
    // each default inside the bound of its authorisation; 220 in no default
    EXPECT_TRUE(Inclus(DroitsParDefautAdministrateur(), DroitsMaximumAdministrateur()));
    // The administrator's default serves as the bound here because it has the same members as the
    // maximum of GA_Modif.
    EXPECT_TRUE(Inclus(DroitsParDefautModification(), DroitsParDefautAdministrateur()));
    EXPECT_TRUE(Inclus(DroitsParDefautConsultation(), DroitsMaximumConsultation()));
    for (uint8_t a = 0; a < 6; ++a) EXPECT_FALSE(DroitsFonctionnelsAdminParDefaut(a).Contient(220)) << int(a);
    // GA_ModifRestreinte has no default of its own: it takes the branch for any other kind and
    // gets the consultation set.
    EXPECT_EQ(DroitsEnOctets(DroitsFonctionnelsAdminParDefaut(uint8_t(A::GA_ModifRestreinte))),
              DroitsEnOctets(DroitsParDefautConsultation()));
    // member n is bit n mod 8 of byte n div 8
    const QByteArray o = DroitsEnOctets(DroitsMaximumAdministrateur());
    ASSERT_EQ(o.size(), 32);
    // 0xFE is bits 1 to 7: members 1 to 7 are present and member 0 is not.
    EXPECT_EQ(uint8_t(o[0]), 0xFE);
    // 220 = 27 * 8 + 4, so member 220 is bit 4 of byte 27, which is 0x10; nothing else is set in
    // that byte.
    EXPECT_EQ(uint8_t(o[27]), 0x10);
}

class DroitsUtilisateurs : public ::testing::Test
{
protected:
    // B is declared before Droits, so the base exists when the manager is built on it and is
    // destroyed after it. The temporary RefPtr keeps the base manager alive during the call; the
    // rights manager then holds its own reference.
    DroitsUtilisateurs() : Droits(NewObject<TGestionDroitsFonctionnelsAdmin>(RefPtr<IGestionBaseUtilisateurs>(NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())).Get())) {}

    // Stores the set straight in the table, past the rights manager, so a group can hold members
    // its kind does not allow. The article is read first and written back whole, which keeps its
    // other fields.
    uint32_t GroupeAvecDroits(const QString& ANom, A AAutorisation, const TypeEnsembleDroits& AStockes)
    {
        const uint32_t g = B.Groupe(ANom, AAutorisation);
        TypeGroupeUtilisateurs v = B->XiGroupeUtilisateurs()->GetArticle(g);
        v.Droits[OKT] = DroitsEnOctets(AStockes);
        EXPECT_TRUE(B->XiGroupeUtilisateurs()->ModifierAvecControle(g, v));
        return g;
    }

    TBaseUTIAvecServicesFactices B;
    RefPtr<IGestionDroitsFonctionnelsAdmin> Droits;
};

TEST_F(DroitsUtilisateurs, DroitsDUnGroupeBornesParSonAutorisation)
{
    TypeEnsembleDroits stockes = DroitsMaximumAdministrateur();
    // 2 and 29 are within the administrator's bound but have no Boolean, 240 has neither, and 100
    // has a Boolean (4) but lies outside the bounds of GA_Admin and GA_Modif. Each reason for
    // dropping a member is thus present.
    stockes.Inclure(100).Inclure(2).Inclure(29).Inclure(240);
    struct TCas
    {
        A Autorisation;
        bool Membre220;
        bool Membre100;
    };
    // 220 survives for GA_Admin alone, and 100 only for the two kinds bounded by the consultation
    // maximum.
    const TCas cas[] = {{A::GA_Admin, true, false}, {A::GA_Modif, false, false}, {A::GA_Consult, false, true},
                        {A::GA_ModifRestreinte, false, true}};
    int32_t i = 0;
    for (const TCas& c : cas) {
        const uint32_t g = GroupeAvecDroits(QStringLiteral("G%1").arg(i++), c.Autorisation, stockes);
        const TypeDroitsFonctionnelsAdmin r = Droits->GetDroitsFonctionnelsGroupe(g);
        const TypeEnsembleDroits lus = DroitsFonctionnelsEnEnsemble(r);
        EXPECT_EQ(lus.Contient(220), c.Membre220) << int(c.Autorisation);
        EXPECT_EQ(lus.Contient(100), c.Membre100) << int(c.Autorisation);
        EXPECT_FALSE(lus.Contient(2) || lus.Contient(29) || lus.Contient(240));
    }
    // Reading an unknown group raises, whereas an unknown user, tested below, simply has no right.
    EXPECT_ANY_THROW(Droits->GetDroitsFonctionnelsGroupe(999));
    EXPECT_TRUE(Droits->GestionDroitsFonctionnelsActive() && Droits->GestionDroitsGroupePossible()
                && Droits->ModificationDroitsGroupePossible() && Droits->GestionDroitsUtilisateurPossible());
}

// Without a group on the data server a user has no right, unless supervisor or super-administrator.
TEST_F(DroitsUtilisateurs, DroitsDUnUtilisateurSurUnServeur)
{
    const uint32_t serveur = B.ServeurDonnees(QStringLiteral("Lyon"));
    const uint32_t autre = B.ServeurDonnees(QStringLiteral("Nantes"));
    const uint32_t consult = GroupeAvecDroits(QStringLiteral("Consultation"), A::GA_Consult, DroitsParDefautConsultation());
    const uint32_t membre = B.Utilisateur(QStringLiteral("membre"));
    const uint32_t sansGroupe = B.Utilisateur(QStringLiteral("isole"));
    const uint32_t super = B.Utilisateur(QStringLiteral("super"), {TypeFonctionUtilisateur::FU_UtilisateurBase,
                                                                    TypeFonctionUtilisateur::FU_SuperAdministrateur});
    const uint32_t spr = B.Utilisateur(QStringLiteral("SPR"));
    // The supervisor is recognised by this number kept in the user table, not by a function given
    // to the user as for the super-administrator.
    B->XiUtilisateur()->SetNumeroSPR(spr);
    // The only assignment made: the same user has rights on the first server and none on the
    // second.
    ASSERT_NE(B.Affectation(serveur, membre, consult), 0u);

    const auto ensemble = [&](uint32_t U, uint32_t S) { return DroitsFonctionnelsEnEnsemble(Droits->GetDroitsFonctionnelsUtilisateur(U, S)); };
    // the default of consultation, but member 54 that no Boolean shows
    const TypeEnsembleDroits lus = ensemble(membre, serveur);
    EXPECT_EQ(Nombre(lus), 33);
    EXPECT_TRUE(Inclus(lus, DroitsParDefautConsultation()));
    EXPECT_FALSE(lus.Contient(54));
    EXPECT_TRUE(ensemble(membre, autre).EstVide());
    EXPECT_TRUE(ensemble(sansGroupe, serveur).EstVide());
    EXPECT_TRUE(ensemble(999, serveur).EstVide());
    const TypeEnsembleDroits superAdmin = ensemble(super, autre);
    EXPECT_FALSE(superAdmin.Contient(220));
    // 130 members less 2, 29, 54, 150, 180 and 183, which have no Boolean, leaves 124.
    EXPECT_EQ(Nombre(superAdmin), 124);   // the default of an administrator that Booleans show
    // Member 220 is in no default, so finding it shows that the supervisor gets more than the
    // administrator's default given to a super-administrator.
    EXPECT_TRUE(ensemble(spr, autre).Contient(220));
}

TEST_F(DroitsUtilisateurs, EnregistrementRefuseParLeServiceRepondFaux)
{
    const uint32_t g = GroupeAvecDroits(QStringLiteral("Modification"), A::GA_Modif, DroitsParDefautModification());
    TypeDroitsFonctionnelsAdmin r;
    // The record asks for Boolean 0 alone while the group holds the whole default, so a write that
    // went through would visibly change the stored bytes.
    r[0] = true;
    // the test service does not know ModifierDroits: it raises, and the group keeps its rights
    EXPECT_FALSE(Droits->SetDroitsFonctionnelsGroupe(g, r));
    EXPECT_EQ(B->XiGroupeUtilisateurs()->GetArticle(g).Droits[OKT], DroitsEnOctets(DroitsParDefautModification()));
}

using C = TypeUtilisateurCategorie;
using G = TypeGenreLigneDroitAdmin;

// Finds a row by its value name in one section. The section must exist, because the pointer is
// used without a test. An unknown name records a failure and returns an empty row with Champ at
// -1, so the calling test can go on to its other checks.
const TypeLigneDroitAdmin& Ligne(C ACategorie, int32_t ASection, const char* ANom)
{
    for (const TypeLigneDroitAdmin& l : SectionDroitsAdmin(ACategorie, ASection)->Lignes)
        if (l.Nom() == QString::fromUtf8(ANom)) return l;
    ADD_FAILURE() << ANom;
    static const TypeLigneDroitAdmin aucune{};
    return aucune;
}

TEST(CatalogueDroitsAdmin, SectionsLignesEtChamps)
{
    EXPECT_EQ(SectionsDroitsAdmin(C::TUC_Admin).size(), 15u);
    EXPECT_EQ(SectionsDroitsAdmin(C::TUC_Modif).size(), 15u);
    EXPECT_EQ(SectionsDroitsAdmin(C::TUC_Consult).size(), 10u);
    // Sections are numbered from 0, so with ten of them 10 is the first number outside.
    EXPECT_EQ(SectionDroitsAdmin(C::TUC_Consult, 10), nullptr);
    EXPECT_EQ(LoadResString(SectionDroitsAdmin(C::TUC_Modif, 6)->Titre), QStringLiteral("Etudiants / Parents"));
    EXPECT_STREQ(SectionDroitsAdmin(C::TUC_Admin, 1)->Enumeration, "TypeUA_Admin_Adm");
    EXPECT_STREQ(SectionDroitsAdmin(C::TUC_Modif, 1)->Enumeration, "TypeUA_Modif_Adm");
    // the administrator has the password row the modifier lacks, and in between the rows keep their fields
    EXPECT_EQ(SectionDroitsAdmin(C::TUC_Admin, 1)->Lignes.size(), 7u);
    EXPECT_EQ(SectionDroitsAdmin(C::TUC_Modif, 1)->Lignes.size(), 6u);
    // Boolean 111 stands for member 220, which only the administrator's kind may hold. Without
    // that row the modifier's list is one shorter, and the row of Boolean 118 moves up to position
    // 5.
    EXPECT_EQ(SectionDroitsAdmin(C::TUC_Admin, 1)->Lignes[5].Champ, 111);
    EXPECT_EQ(SectionDroitsAdmin(C::TUC_Modif, 1)->Lignes[5].Champ, 118);

    // every Boolean but 122 and 123 is on a row; a sub-right always follows a right or a sub-right
    std::set<int32_t> champs;
    for (C c : {C::TUC_Admin, C::TUC_Modif, C::TUC_Consult})
        for (const TypeSectionDroitsAdmin& s : SectionsDroitsAdmin(c)) {
            // Starting each section as if after a heading makes a section that opens with a
            // sub-right fail, since it would have no right to hang under.
            G avant = G::GLDA_Titre;
            for (const TypeLigneDroitAdmin& l : s.Lignes) {
                EXPECT_EQ(l.Genre() == G::GLDA_Titre, l.Champ < 0) << qPrintable(l.Nom());
                if (l.Genre() == G::GLDA_SousDroit) {
                    EXPECT_NE(avant, G::GLDA_Titre) << qPrintable(l.Nom());
                }
                EXPECT_FALSE(l.Texte().isEmpty());
                if (l.Champ >= 0) champs.insert(l.Champ);
                // Both halves of a pair count, otherwise the second Boolean of a row, such as 66,
                // could look absent from the catalogue. The set counts a Boolean shown in several
                // sections or categories once.
                if (l.Champ2 >= 0) champs.insert(l.Champ2);
                avant = l.Genre();
            }
        }
    EXPECT_EQ(champs.size(), 130u);
    EXPECT_FALSE(champs.contains(122) || champs.contains(123));

    // rows that stand for the same right in two sections
    EXPECT_EQ(Ligne(C::TUC_Modif, 11, "TUAMNot_CalendNot_Gerer").Champ, Ligne(C::TUC_Modif, 12, "TUAMCpt_GereCalendPerioEval").Champ);
    const std::pair<const char*, const char*> salles[] = {{"TUAMSal_Sal_Gerer", "TUAMCou_Salle_Gerer"},
                                                          {"TUAMSal_Sal_Reche", "TUAMCou_Salle_Reche"},
                                                          {"TUAMSal_Sal_Reser", "TUAMCou_Salle_Reser"},
                                                          {"TUAMSal_Sal_Deman", "TUAMCou_Salle_Deman"},
                                                          {"TUAMSal_Sal_Deman_§_Occup", "TUAMCou_Salle_Deman_§_Occup"}};
    for (const auto& [a, b] : salles) EXPECT_EQ(Ligne(C::TUC_Modif, 7, a).Champ, Ligne(C::TUC_Modif, 8, b).Champ) << a;
    // the hourly costs: two Booleans for the modifier's row, the first only for the consultant's
    const struct
    {
        C Categorie;
        // Champ and Champ2 are the Booleans expected on the row, Bit and Bit2 the members they
        // stand for. Boolean 65 is member 66 while Boolean 66 is member 41, so the two numberings
        // are easily confused.
        int32_t Section;
        const char* Nom;
        int16_t Champ, Champ2;
        int32_t Bit, Bit2;
    } paires[] = {{C::TUC_Modif, 10, "TUAMHor_CH_Ens", 65, 66, 66, 41},
                  {C::TUC_Modif, 10, "TUAMHor_CH_Sal", 83, 84, 74, 154},
                  {C::TUC_Consult, 6, "TUACHor_CH_Ens", 65, -1, 66, -1},
                  {C::TUC_Consult, 6, "TUACHor_CH_Sal", 83, -1, 74, -1}};
    for (const auto& p : paires) {
        const TypeLigneDroitAdmin& l = Ligne(p.Categorie, p.Section, p.Nom);
        EXPECT_EQ(l.Champ, p.Champ) << p.Nom;
        EXPECT_EQ(l.Champ2, p.Champ2) << p.Nom;
        EXPECT_EQ(MembreDuDroit(l.Champ), p.Bit) << p.Nom;
        // For the consultant's rows this asks for the member of -1, which must be answered by -1
        // and not by a read outside the table.
        EXPECT_EQ(MembreDuDroit(l.Champ2), p.Bit2) << p.Nom;
    }
    // The kind of a row comes from its value name: "_§_" makes this one a sub-right, and the "__"
    // of the next one makes it a heading.
    EXPECT_EQ(Ligne(C::TUC_Modif, 1, "TUAMAdm_UE_§_PA").Genre(), G::GLDA_SousDroit);
    EXPECT_EQ(Ligne(C::TUC_Modif, 4, "TUAMEns__Ens_Personnel").Genre(), G::GLDA_Titre);
    EXPECT_EQ(Ligne(C::TUC_Consult, 2, "TUACRes_Ens_Consult").Texte(), QStringLiteral("Consulter les enseignants (liste, emplois du temps...)"));
}

TEST(CatalogueDroitsAdmin, MasquesDesGenres)
{
    const auto hex = [](const TypeEnsembleDroits& E) { return QString::fromLatin1(DroitsEnOctets(E).toHex()); };
    // Two hexadecimal digits per byte, lowest members first: fe and ten ff are 1 to 87, c0 in byte
    // 18 is 150 and 151, five ff are 152 to 191, 01 is 192, and 10 in byte 27 is 220. The mask of
    // GA_Modif differs only in byte 27.
    EXPECT_EQ(hex(DroitsFonctionnelsAdminMaximum(uint8_t(A::GA_Admin))),
              QStringLiteral("feffffffffffffffffffff00000000000000c0ffffffffff0100001000000000"));
    EXPECT_EQ(hex(DroitsFonctionnelsAdminMaximum(uint8_t(A::GA_Modif))),
              QStringLiteral("feffffffffffffffffffff00000000000000c0ffffffffff0100000000000000"));
    EXPECT_EQ(hex(DroitsFonctionnelsAdminMaximum(uint8_t(A::GA_Consult))),
              QStringLiteral("000000000000fcf7ffffff00f001000000000000000000020000000000000000"));
    EXPECT_EQ(hex(DroitsFonctionnelsAdminMaximum(uint8_t(A::GA_ModifRestreinte))), hex(DroitsMaximumConsultation()));
}

TEST(CatalogueDroitsAdmin, LesMembresSansBooleenRestentALaReecriture)
{
    TypeEnsembleDroits stocke = DroitsParDefautModification();
    // 0 and 240 have no Boolean. 220 has one (111), which is true both before and after, so it is
    // not a difference and must stay too.
    stocke.Inclure(0).Inclure(240).Inclure(220);
    TypeDroitsFonctionnelsAdmin avant = EnsembleEnDroitsFonctionnels(stocke);
    TypeDroitsFonctionnelsAdmin apres = avant;
    apres[11] = !apres[11];   // "Créer des matières", member 6
    apres[97] = true;         // member 162
    const TypeEnsembleDroits r = AppliquerDroitsFonctionnels(stocke, avant, apres);
    TypeEnsembleDroits attendu = stocke;
    // The default holds member 6, so reversing Boolean 11 removes it; Boolean 97 adds 162. No
    // other member may move.
    attendu.Exclure(6).Inclure(162);
    EXPECT_EQ(DroitsEnOctets(r), DroitsEnOctets(attendu));
    // the record alone, encoded again, would have lost them
    const TypeEnsembleDroits seul = DroitsFonctionnelsEnEnsemble(apres);
    for (int32_t m : {0, 2, 29, 54, 150, 180, 183, 240}) {
        EXPECT_TRUE(r.Contient(m)) << m;
        EXPECT_FALSE(seul.Contient(m)) << m;
    }
}

// A group created with the default of its kind keeps, after a change through the manager, the
// members no Boolean stands for and those outside its kind.
TEST(CatalogueDroitsAdmin, EcritureDUnGroupeNeChangeQueLesBitsModifies)
{
    TBaseUTIAvecServiceGroupes B;
    const RefPtr<IGestionBaseUtilisateurs> gestion(NewObject<TGestionBaseUtilisateursEssai>(B.Base.get()));
    const RefPtr<IGestionDroitsFonctionnelsAdmin> droits(NewObject<TGestionDroitsFonctionnelsAdmin>(gestion.Get()));
    const uint32_t g = B.Groupe(QStringLiteral("Profs"), A::GA_Modif);
    TypeEnsembleDroits stocke = DroitsParDefautModification();
    // 220 is outside what GA_Modif may hold and 240 has no Boolean: the manager shows neither, yet
    // both must survive its write.
    stocke.Inclure(220).Inclure(240);
    TypeGroupeUtilisateurs v = B->XiGroupeUtilisateurs()->GetArticle(g);
    v.Droits[OKT] = DroitsEnOctets(stocke);
    ASSERT_TRUE(B->XiGroupeUtilisateurs()->ModifierAvecControle(g, v));

    TypeDroitsFonctionnelsAdmin r = droits->GetDroitsFonctionnelsGroupe(g);
    // Must be true first, otherwise setting it to false would change nothing and the write would
    // prove nothing.
    EXPECT_TRUE(r[11]);
    r[11] = false;
    ASSERT_TRUE(droits->SetDroitsFonctionnelsGroupe(g, r));
    // One change gives one call to the service; the preparation above went directly to the table
    // and left no trace in the journal.
    EXPECT_EQ(B.Journal.Appels, QStringList{QStringLiteral("GroupeUtilisateurs.ModifierDroits")});
    TypeEnsembleDroits lu;
    // Read from the table and not through the manager, which would hide 220 and 240 and so could
    // not show their loss.
    OctetsEnDroits(B->XiGroupeUtilisateurs()->GetArticle(g).Droits[OKT], lu);
    TypeEnsembleDroits attendu = stocke;
    attendu.Exclure(6);
    EXPECT_EQ(DroitsEnOctets(lu), DroitsEnOctets(attendu));
    EXPECT_FALSE(droits->GetDroitsFonctionnelsGroupe(g)[11]);
    // a refused call answers False and leaves the set; a group gone is not written
    B.Groupes->Echecs << QStringLiteral("ModifierDroits");
    // Asks for a real change, so that the unchanged bytes below come from the refusal.
    r[11] = true;
    EXPECT_FALSE(droits->SetDroitsFonctionnelsGroupe(g, r));
    OctetsEnDroits(B->XiGroupeUtilisateurs()->GetArticle(g).Droits[OKT], lu);
    EXPECT_EQ(DroitsEnOctets(lu), DroitsEnOctets(attendu));
    // A write to an unknown group answers False, unlike a read, which raises.
    EXPECT_FALSE(droits->SetDroitsFonctionnelsGroupe(999, r));
}

// Between the first RetenirServices(true) and the last RetenirServices(false), nested pairs
// counted, every write goes to the service the first write found, even once another one is
// registered; the last release looks it up again. A release without a hold counts nothing.
TEST(CatalogueDroitsAdmin, ServiceRetenuJusquAuDernierRelachement)
{
    TBaseUTIAvecServiceGroupes B;
    const RefPtr<IGestionBaseUtilisateurs> gestion(NewObject<TGestionBaseUtilisateursEssai>(B.Base.get()));
    const RefPtr<IGestionDroitsFonctionnelsAdmin> droits(NewObject<TGestionDroitsFonctionnelsAdmin>(gestion.Get()));
    const uint32_t g = B.Groupe(QStringLiteral("Profs"), A::GA_Modif);
    TypeDroitsFonctionnelsAdmin r = droits->GetDroitsFonctionnelsGroupe(g);
    // Declared before the service that writes to it, so it is destroyed after that service.
    TJournalServicesFactices journalSuivant;
    RefPtr<TServiceGroupeUtilisateursTables> suivant;
    // the service that took one write: 1 the first registered, 2 the one registered after it
    const auto ecrire = [&]() -> int {
        const qsizetype premier = B.Journal.Appels.size(), second = journalSuivant.Appels.size();
        // Reversing the right each time guarantees a difference to write. The result adds 1 and 2,
        // so 3 would mean that both services were called and 0 that neither was; -1 is a refused
        // write.
        r[11] = !r[11];
        if (!droits->SetDroitsFonctionnelsGroupe(g, r)) return -1;
        return (B.Journal.Appels.size() > premier ? 1 : 0) + (journalSuivant.Appels.size() > second ? 2 : 0);
    };
    // If this lone release were counted, the two holds below would bring the count to 1 instead of
    // 2, and the first release would already let the service go: the third write would then answer
    // 2.
    droits->RetenirServices(false);
    droits->RetenirServices(true);
    droits->RetenirServices(true);
    // The holds alone look nothing up; this first write finds the service and keeps it.
    EXPECT_EQ(ecrire(), 1);
    // registered in place of the first one for the same service
    suivant = NewObject<TServiceGroupeUtilisateursTables>(B.Interlocuteur->GetListeProxies(), &journalSuivant, B.Base.get());
    EXPECT_EQ(ecrire(), 1);
    droits->RetenirServices(false);
    EXPECT_EQ(ecrire(), 1) << "the inner release still holds it";
    droits->RetenirServices(false);
    EXPECT_EQ(ecrire(), 2) << "the last release lets it go";
    // With no hold left, each write looks up the service registered at that moment.
    EXPECT_EQ(ecrire(), 2);
    // the write reached the table through each of them
    EXPECT_EQ(droits->GetDroitsFonctionnelsGroupe(g), r);
}

// Random stored sets (members within, outside the kind and without a Boolean) and random records
// of each kind: the manager writes what a member-by-member reading of the rule gives, and reads
// back the record within the kind.
// The members no Boolean stands for.
TypeEnsembleDroits MembresSansDroit()
{
    // Starts full and removes the member of each Boolean, so it follows MembreDuDroit without a
    // second list to maintain.
    TypeEnsembleDroits r;
    for (int32_t m = 0; m <= 255; ++m) r.Inclure(m);
    for (int32_t i = 0; i < TypeDroitsFonctionnelsAdmin::Nombre; ++i) r.Exclure(MembreDuDroit(i));
    return r;
}

TEST(CatalogueDroitsAdmin, EcrituresAleatoiresCommeMembreParMembre)
{
    TBaseUTIAvecServiceGroupes B;
    const RefPtr<IGestionBaseUtilisateurs> gestion(NewObject<TGestionBaseUtilisateursEssai>(B.Base.get()));
    const RefPtr<IGestionDroitsFonctionnelsAdmin> droits(NewObject<TGestionDroitsFonctionnelsAdmin>(gestion.Get()));
    // A fixed seed: std::mt19937 gives the same sequence on each run, so the trial number printed
    // with a failure is enough to find the case again.
    std::mt19937 alea(184);
    for (const A genre : {A::GA_Admin, A::GA_Modif, A::GA_Consult}) {
        const uint32_t g = B.Groupe(QStringLiteral("Profil %1").arg(int(genre)), genre);
        const TypeEnsembleDroits& maximum = DroitsFonctionnelsAdminMaximum(uint8_t(genre));
        for (int32_t essai = 0; essai < 100; ++essai) {
            TypeEnsembleDroits stocke;
            for (int32_t m = 0; m <= 255; ++m)
                if (alea() % 2) stocke.Inclure(m);
            TypeDroitsFonctionnelsAdmin voulu;
            for (bool& d : voulu.Droits) d = alea() % 2;
            // the set form of the write gets the Booleans' members, and noise on the other members
            TypeEnsembleDroits voulusMembres;
            // These extra members must have no effect: the set form of the write looks only at
            // members that a Boolean stands for.
            for (int32_t m = 0; m <= 255; ++m)
                if (MembresSansDroit().Contient(m) && alea() % 2) voulusMembres.Inclure(m);
            for (int32_t i = 0; i < TypeDroitsFonctionnelsAdmin::Nombre; ++i)
                if (voulu[i]) voulusMembres.Inclure(MembreDuDroit(i));
            // through the record, then through the members, from the same stored set
            for (const bool parMembres : {false, true}) {
                // The first pass has changed the group, so the stored set is put back before the
                // second; both forms then start from the same bytes and must end with the same
                // ones.
                TypeGroupeUtilisateurs v = B->XiGroupeUtilisateurs()->GetArticle(g);
                v.Droits[OKT] = DroitsEnOctets(stocke);
                ASSERT_TRUE(B->XiGroupeUtilisateurs()->ModifierAvecControle(g, v));
                TypeDroitsFonctionnelsAdmin lu;
                TypeEnsembleDroits luMembres;
                for (int32_t i = 0; i < TypeDroitsFonctionnelsAdmin::Nombre; ++i) {
                    const int32_t m = MembreDuDroit(i);
                    // A Boolean reads true only if it has a member, that member is stored, and the
                    // group's kind allows it. Testing m first keeps the -1 of 122 and 123 away
                    // from the sets.
                    lu[i] = m >= 0 && stocke.Contient(m) && maximum.Contient(m);
                    if (lu[i]) luMembres.Inclure(m);
                }
                ASSERT_EQ(droits->GetDroitsFonctionnelsGroupe(g), lu) << essai;
                ASSERT_EQ(DroitsEnOctets(droits->GetEnsembleDroitsGroupe(g)).toHex(), DroitsEnOctets(luMembres).toHex()) << essai;
                TypeEnsembleDroits attendu = stocke;
                for (int32_t i = 0; i < TypeDroitsFonctionnelsAdmin::Nombre; ++i) {
                    const int32_t m = MembreDuDroit(i);
                    // The comparison is with what is read, not with what is stored. For GA_Admin,
                    // a stored member 100 reads as false: asking for false is then no difference
                    // and 100 stays, while asking for true includes it even though the kind will
                    // not show it. A member outside the kind can thus be added by a write but not
                    // removed.
                    if (m < 0 || lu[i] == voulu[i]) continue;
                    if (voulu[i]) attendu.Inclure(m);
                    else attendu.Exclure(m);
                }
                ASSERT_TRUE(parMembres ? droits->SetEnsembleDroitsGroupe(g, voulusMembres) : droits->SetDroitsFonctionnelsGroupe(g, voulu));
                // Comparing the stored bytes also covers the members a read would leave out;
                // hexadecimal text makes a failure readable.
                EXPECT_EQ(B->XiGroupeUtilisateurs()->GetArticle(g).Droits[OKT].toHex(), DroitsEnOctets(attendu).toHex())
                    << essai << (parMembres ? " par membres" : " par enregistrement");
            }
        }
    }
}

} // namespace EssaiDroitsFonctionnelsAdmin
