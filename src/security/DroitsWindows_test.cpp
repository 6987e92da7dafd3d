// Security descriptors read from their text: the permission bits each text gives, the texts
// refused, and who may then read and write.
#include "core/ErreursWindows.h"
#include "platform/UserIds.h"
#include "security/DroitsWindows.h"
#include <gtest/gtest.h>

// Runs tables of cases through CreerDroitsWindows and AccesLectureEcriture. The first test reads
// accepted texts and compares the resulting mode, flag and ids, the second expects one fixed
// message for each faulty text, and the third sets modes by hand to check the access rule without
// any parsing. Expected ids come from the running process, so the results do not depend on the
// account that runs the tests.
TEST(DroitsWindows, PermissionBitsOfTexts)
{
    struct Cas
    {
        const char* sddl;
        uint32_t mode;
        bool sansControle;
    };
    // The last octal digit stays 0 in each mode, even for WD. Grants to wide groups reach the
    // owner's digit too: FR for OW gives 4 and the generic write for AU gives 2 to both, so 0620.
    // With GRGW for BU both digits are 6, and the denied write takes 2 from each: 0440.
    const Cas cas[] = {
        // the console's announcement pipes: network logons denied, everyone else: capped to the
        // product's users
        {"D:(D;;GA;;;NU)(A;;GA;;;WD)", 0770, false},
        {"D:(A;;GA;;;OW)", 0700, false},
        {"D:(A;;GRGW;;;BU)(D;;GW;;;WD)", 0440, false},   // denials win over grants
        {"D:(A;;FR;;;OW)(A;;0x40000000;;;AU)", 0620, false},
        {"O:BAG:SYD:P(A;OICI;FA;;;SY)(A;;0x1F01FF;;;BU)S:(AU;FA;GA;;;WD)", 0770, false},
        {"D:(A;IO;GA;;;WD)", 0, false},                  // for the children only
        {"D:(A;;GA;;;S-1-5-21-1-2-3-1001)", 0, false},   // a user who is not here
        {"D:", 0, false},                                // an empty list: nobody
        {"D:NO_ACCESS_CONTROL", 0770, true},
        {"", 0770, true},                                // no list at all
    };
    for (const Cas& c : cas) {
        const RefPtr<IDroitsWindows> d = CreerDroitsWindows(QString::fromUtf8(c.sddl), false);
        const TypeDescripteurSecurite* descripteur = d->GetDescripteur();
        EXPECT_EQ(descripteur->Mode, c.mode) << c.sddl;
        EXPECT_EQ(descripteur->SansControleAcces, c.sansControle) << c.sddl;
        EXPECT_EQ(descripteur->Proprietaire, CurrentUser()) << c.sddl;
        EXPECT_EQ(descripteur->Groupe, CurrentGroup()) << c.sddl;
        // Pointers are compared, not contents: the attributes must refer to the descriptor held in
        // the same object, which lives as long as d.
        EXPECT_EQ(d->GetAttributsSecurite()->Descripteur, descripteur);
        EXPECT_EQ(d->GetTailleDescripteur(), sizeof(TypeDescripteurSecurite));
    }
    EXPECT_TRUE(CreerDroitsWindows(QStringLiteral("D:(A;;GA;;;OW)"), true)->GetAttributsSecurite()->HeritageHandle);
    EXPECT_FALSE(CreerDroitsWindows(QStringLiteral("D:(A;;GA;;;OW)"), false)->GetAttributsSecurite()->HeritageHandle);
}

TEST(DroitsWindows, UnreadableTextsAreRefused)
{
    // Both parts carry the same code: 0x57 is 87.
    const QString attendu = QStringLiteral("Le descripteur de sécurité n'a pas pu être créé [0x00000057] : ")
                            + MessageSystemeErreurWindows(87);
    // Each text has its own fault, such as an unknown section, five fields instead of six, or a
    // missing parenthesis.
    for (const char* sddl : {"X:(A;;GA;;;WD)", "D:(A;;GA;;;ZZ)", "D:(A;;GA;;WD)", "D:(A;;QQ;;;WD)", "D:(A;;GA;;;WD",
                             "D:(Z;;GA;;;WD)", "D:(A;;0xZZ;;;WD)", "D:(A;XX;GA;;;WD)", "D:Q(A;;GA;;;WD)", "D:(A;;GA;;;WD))",
                             "O:ZZD:(A;;GA;;;WD)", "D:(A;;GA;pas-un-guid;;WD)", "D:(A;;GA;;;S-1-5-x)", "D"}) {
        try {
            CreerDroitsWindows(QString::fromUtf8(sddl), false);
            ADD_FAILURE() << sddl << " accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), attendu) << sddl;
        }
    }
}

TEST(DroitsWindows, WhoMayReadAndWrite)
{
    TypeDescripteurSecurite d;
    d.Proprietaire = 1000;
    d.Groupe = 2000;
    struct Cas
    {
        uint32_t mode, utilisateur, groupe;
        bool acces;
    };
    // Reading and writing are both required: with 0640 the group's digit 4 lacks the write bit, so
    // a group member is refused.
    const Cas cas[] = {
        {0660, 1000, 1, true},  {0660, 1, 2000, true},  {0660, 1, 1, false},
        {0600, 1, 2000, false}, {0460, 1000, 2000, false},   // the owner's own bits decide for the owner
        {0060, 1000, 2000, false}, {0640, 1, 2000, false},
    };
    for (const Cas& c : cas) {
        d.Mode = c.mode;
        EXPECT_EQ(AccesLectureEcriture(d, c.utilisateur, c.groupe), c.acces) << std::oct << c.mode << " " << c.utilisateur;
    }
    const TypeDescripteurSecurite produit = DescripteurUtilisateursProduit();
    // Adding 1 to an id makes it differ, so that owner and group are each tried alone.
    EXPECT_TRUE(AccesLectureEcriture(produit, CurrentUser(), CurrentGroup() + 1));
    EXPECT_TRUE(AccesLectureEcriture(produit, CurrentUser() + 1, CurrentGroup()));
    EXPECT_FALSE(AccesLectureEcriture(produit, CurrentUser() + 1, CurrentGroup() + 1));
}
