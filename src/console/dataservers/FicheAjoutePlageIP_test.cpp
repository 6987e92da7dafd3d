// The IP block and range dialog and the address list it edits: the masks a first address offers,
// the blocks of a range, the ends of a range across families, invalid texts, the hints, and the
// list's merges and deletions.
#include "console/dataservers/EditionBlocsIp.h"
#include "console/dataservers/FicheAjoutePlageIP.h"
#include "console/dataservers/FichesServeursEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"

#include <QTest>
#include <memory>

using namespace EssaiEdition;

namespace {

// CreerFiche hands back a raw pointer and the unique_ptr becomes its owner. Each call therefore
// gives a fresh dialog that is destroyed at the end of its scope, so no state passes from one test
// to the next.
std::unique_ptr<TFicheAjoutePlageIP> Fiche()
{
    return std::unique_ptr<TFicheAjoutePlageIP>(CreerFiche<TFicheAjoutePlageIP>(nullptr));
}

// Texts are taken in list order, so first() is the longest prefix offered and last() the shortest.
QStringList Masques(TFicheAjoutePlageIP& AFiche)
{
    QStringList l;
    for (int i = 0; i < AFiche.icmbxMasque()->count(); ++i) l << AFiche.icmbxMasque()->itemText(i);
    return l;
}

// Reads the converted blocks from the list box itself, so the tests check what the user would see
// and not only the stored range.
QStringList BlocsPlage(TFicheAjoutePlageIP& AFiche)
{
    QStringList l;
    for (int i = 0; i < AFiche.ilstbxMasquesAAjouter()->count(); ++i) l << AFiche.ilstbxMasquesAAjouter()->item(i)->text();
    return l;
}

// EXPECT is used because an ASSERT macro needs a function returning void. A text that fails to
// parse marks the test as failed, but the run goes on with whatever ip then holds.
TypeIpv4 V4(const char* ATexte)
{
    TypeIpv4 ip{};
    EXPECT_TRUE(TryChaineEnAdresseIpv4(QString::fromLatin1(ATexte), ip)) << ATexte;
    return ip;
}

TypeIpv6 V6(const char* ATexte)
{
    TypeIpv6 ip{};
    EXPECT_TRUE(TryChaineEnAdresseIpv6(QString::fromLatin1(ATexte), ip)) << ATexte;
    return ip;
}

} // namespace

// With no address entered, neither side has anything to add, so OK, the mask list and the
// end-of-range panel all start disabled.
TEST(FicheAjoutePlageIP, OpensInBlockModeWithNothingToValidate)
{
    const auto f = Fiche();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Saisie des adresses IP"));
    EXPECT_TRUE(f->irdbtnConfigMasque()->Checked());
    EXPECT_FALSE(f->pnlConfigMasque()->isHidden());
    EXPECT_TRUE(f->pnlConfigPlage()->isHidden());
    EXPECT_FALSE(f->btnOk()->isEnabled());
    EXPECT_FALSE(f->icmbxMasque()->isEnabled());
    EXPECT_TRUE(f->lblIndicationPlageAutorisee()->isHidden());
    EXPECT_FALSE(f->VWPanelEditPlageFin()->isEnabled());
    EXPECT_EQ(f->MasqueIpv4(24), QStringLiteral("/24;255.255.255.0;(Adresse classe C)"));
    EXPECT_EQ(f->MasqueIpv4(0), QStringLiteral("/0;0.0.0.0;(Toutes les adresses)"));
    EXPECT_EQ(f->MasqueIpv4(20), QStringLiteral("/20;255.255.240.0"));
    EXPECT_EQ(f->MasqueIpv4(32), QStringLiteral("/32;255.255.255.255;(Cette adresse seulement)"));
    // An IPv6 entry is the prefix alone, with no second or third column.
    EXPECT_EQ(f->MasqueIpv6(64), QStringLiteral("/64"));
}

TEST(FicheAjoutePlageIP, TheMasksAFirstAddressOffers)
{
    // premier and dernier are the prefix lengths of the first and last entries expected in the
    // list, the longest first.
    struct Cas
    {
        const char* adresse;
        int premier, dernier;
        const char* indication;
    };
    // The shortest mask is set by the last 1 bit of the address, since a block's start may have no
    // bit beyond its prefix. 10 is 00001010, whose last 1 is bit 7, hence /7. In 2001:db8:: the
    // group 0db8 ends its 1 bits at its 13th bit, hence 16 + 13 = 29. An address of zeros allows
    // everything down to /0.
    const Cas cas[] = {
        {"192.168.1.0", 32, 24, "Uniquement l'adresse IP 192.168.1.0"},
        {"10.0.0.0", 32, 7, "Uniquement l'adresse IP 10.0.0.0"},
        {"0.0.0.0", 32, 0, "Uniquement l'adresse IP 0.0.0.0"},
        {"2001:db8::", 128, 29, "Uniquement l'adresse IP 2001:0db8:0000:0000:0000:0000:0000:0000"},
    };
    for (const Cas& c : cas) {
        const auto f = Fiche();
        f->SaisirAdresseBloc(QString::fromLatin1(c.adresse));
        const QStringList m = Masques(*f);
        // A first prefix of 128 can only be IPv6, so it also tells which mask table to compare
        // with.
        const bool v6 = c.premier == 128;
        ASSERT_EQ(m.size(), c.premier - c.dernier + 1) << c.adresse;
        EXPECT_EQ(m.first(), v6 ? f->MasqueIpv6(c.premier) : f->MasqueIpv4(c.premier)) << c.adresse;
        EXPECT_EQ(m.last(), v6 ? f->MasqueIpv6(c.dernier) : f->MasqueIpv4(c.dernier)) << c.adresse;
        // Index 0 is the longest prefix, a single address, which is why the hints expected here
        // are of the "Uniquement" form.
        EXPECT_EQ(f->icmbxMasque()->currentIndex(), 0);
        EXPECT_TRUE(f->btnOk()->isEnabled());
        EXPECT_TRUE(f->icmbxMasque()->isEnabled());
        EXPECT_EQ(f->lblIndicationPlageAutorisee()->Caption(), QString::fromUtf8(c.indication)) << c.adresse;
    }
    // a shorter mask: the block and its hint follow
    const auto f = Fiche();
    f->SaisirAdresseBloc(QStringLiteral("192.168.1.0"));
    // The index is 32 minus the prefix, so 8 selects /24. setCurrentIndex does not emit activated,
    // which Qt keeps for a user's choice, so the signal is sent by hand.
    f->icmbxMasque()->setCurrentIndex(8);
    emit f->icmbxMasque()->activated(8);
    EXPECT_EQ(f->BlocIpv4().NombreBits, 24);
    EXPECT_EQ(f->lblIndicationPlageAutorisee()->Caption(), QStringLiteral("Adresses IP de 192.168.1.0 à 192.168.1.255"));
    f->SaisirAdresseBloc(QStringLiteral("fe80:0:0:0::"));
    // The panel shows the shortened form of the address and not the text as typed.
    EXPECT_EQ(f->VWPanelEditIPDebut()->Caption(), QStringLiteral("fe80::"));
    // For IPv6 the index is 128 minus the prefix: position 64 is /64, which leaves the last four
    // groups free, from 0000 to ffff.
    f->icmbxMasque()->setCurrentIndex(128 - 64);
    emit f->icmbxMasque()->activated(128 - 64);
    EXPECT_EQ(f->lblIndicationPlageAutorisee()->Caption(),
              QStringLiteral("Adresses IP de fe80:0000:0000:0000:0000:0000:0000:0000 à fe80:0000:0000:0000:ffff:ffff:ffff:ffff"));
}

// One dialog goes through the whole sequence, so each step starts from the state the previous one
// left.
TEST(FicheAjoutePlageIP, RangesTheirEndsAndInvalidTexts)
{
    TEnregistrementMessages messages;
    const auto f = Fiche();
    f->ChoisirModePlage(true);
    EXPECT_TRUE(f->pnlConfigMasque()->isHidden());
    EXPECT_FALSE(f->btnOk()->isEnabled());
    EXPECT_TRUE(BlocsPlage(*f).isEmpty());

    f->SaisirAdressePlage(false, QStringLiteral("192.168.1.10"));
    // A start alone already counts as a range of one address: it gives a /32, opens the end panel
    // and enables OK.
    EXPECT_EQ(BlocsPlage(*f), QStringList{QStringLiteral("192.168.1.10/32")});
    EXPECT_TRUE(f->VWPanelEditPlageFin()->isEnabled());
    EXPECT_TRUE(f->btnOk()->isEnabled());
    f->SaisirAdressePlage(true, QStringLiteral("192.168.1.20"));
    // Each block is the largest that starts on its own boundary and stays within the end: 10-11,
    // 12-15, 16-19, then 20 alone.
    EXPECT_EQ(BlocsPlage(*f), (QStringList{"192.168.1.10/31", "192.168.1.12/30", "192.168.1.16/30", "192.168.1.20/32"}));
    // an end on the wrong side moves the other one
    f->SaisirAdressePlage(false, QStringLiteral("192.168.1.30"));
    // A start of .30 lies after the end of .20, so the end is brought up to .30 and the range
    // stays in order.
    EXPECT_EQ(f->VWPanelEditPlageFin()->Caption(), QStringLiteral("192.168.1.30"));
    f->SaisirAdressePlage(true, QStringLiteral("192.168.1.8"));
    // The other direction: an end of .8 lies before the start of .30, and the start comes down to
    // it.
    EXPECT_EQ(f->VWPanelEditPlageDebut()->Caption(), QStringLiteral("192.168.1.8"));

    // an invalid text: a box, nothing changed
    const TypePlageIpv4 avant = f->PlageIpv4();
    f->SaisirAdressePlage(true, QStringLiteral("192.168.1.300"));
    EXPECT_EQ(messages.Messages->Messages, QStringList{QStringLiteral("Adresse invalide")});
    EXPECT_EQ(f->PlageIpv4(), avant);
    EXPECT_EQ(f->GenrePlage(), TFicheAjoutePlageIP::GenreIpv4);

    // an IPv6 end after an IPv4 range: both ends take it
    f->SaisirAdressePlage(true, QStringLiteral("2001:db8::ff"));
    // A range cannot mix families, so its kind follows the address entered last.
    EXPECT_EQ(f->GenrePlage(), TFicheAjoutePlageIP::GenreIpv6);
    EXPECT_EQ(f->VWPanelEditPlageDebut()->Caption(), QStringLiteral("2001:db8::ff"));
    EXPECT_EQ(f->VWPanelEditPlageFin()->Caption(), QStringLiteral("2001:db8::ff"));
    f->SaisirAdressePlage(false, QStringLiteral("2001:db8::"));
    // From :: to ::ff there are 256 addresses, or 8 free bits: 128 - 8 = 120, a single block.
    EXPECT_EQ(BlocsPlage(*f), QStringList{QStringLiteral("2001:db8::/120")});

    // in block mode the same invalid text leaves the block
    f->ChoisirModePlage(false);
    // OK follows the visible side. The range is valid, but no block address has been entered yet.
    EXPECT_FALSE(f->btnOk()->isEnabled());
    f->SaisirAdresseBloc(QStringLiteral("10.0.0.0"));
    f->SaisirAdresseBloc(QStringLiteral("pas une adresse"));
    // The count includes the box raised earlier by 192.168.1.300.
    EXPECT_EQ(messages.Messages->Messages.size(), 2);
    EXPECT_EQ(f->VWPanelEditIPDebut()->Caption(), QStringLiteral("10.0.0.0"));
    EXPECT_EQ(Masques(*f).size(), 26);
}

// Goes through the real mouse and keyboard path, where the other tests call the Saisir methods
// directly.
TEST(FicheAjoutePlageIP, APanelClickOpensTheInPlaceEditor)
{
    TEnregistrementMessages messages;
    const auto f = Fiche();
    f->show();
    TScenario scenario;
    // The steps are registered before the click, with an open editor as their condition. By the
    // time mouseClick returns, the entry is expected to be over, since the checks follow without
    // waiting.
    scenario.Puis(
        [&] {
            Editeur()->clear();
            QTest::keyClicks(Editeur(), QStringLiteral("172.16.0.0"));
            QTest::keyClick(Editeur(), Qt::Key_Tab);
        },
        [] { return Editeur() != nullptr; });
    QTest::mouseClick(f->VWPanelEditIPDebut(), Qt::LeftButton);
    EXPECT_TRUE(scenario.Fini());
    EXPECT_EQ(f->VWPanelEditIPDebut()->Caption(), QStringLiteral("172.16.0.0"));
    // The last 1 bit of 172.16 is the 12th, 16 being 00010000, so the list runs from /32 to /12.
    EXPECT_EQ(Masques(*f).size(), 32 - 12 + 1);
    // the end panel stays closed until a start is entered
    f->ChoisirModePlage(true);
    QTest::mouseClick(f->VWPanelEditPlageFin(), Qt::LeftButton);
    EXPECT_EQ(Editeur(), nullptr);
}

// Follows one list through building, index lookup and deletion; the positions used later depend on
// the earlier deletions.
TEST(EditionBlocsIp, DisplayDataAndBlockIndexes)
{
    TypeEditionBlocsIp e;
    AjouterPlageIpv4(e.PlagesIp.PlagesIpv4, {V4("192.168.1.10"), V4("192.168.1.20")});
    AjouterPlageIpv6(e.PlagesIp.PlagesIpv6, {V6("2001:db8::"), V6("2001:db8::ff")});
    e.ConstruireDonneesAffichage();
    // Four IPv4 blocks for 10 to 20 and one for the IPv6 range. IPv4 blocks come first in the
    // list.
    EXPECT_EQ(e.NombreBlocsIp, 5);
    EXPECT_EQ(e.NomsBlocsIp, (QStringList{"192.168.1.10/31", "192.168.1.12/30", "192.168.1.16/30", "192.168.1.20/32",
                                           "2001:db8::/120"}));
    EXPECT_EQ(e.HintsBlocsIp[0], QStringLiteral("Adresses IP de 192.168.1.10 à 192.168.1.11"));
    EXPECT_EQ(e.HintsBlocsIp[3], QStringLiteral("Uniquement l'adresse IP 192.168.1.20"));
    EXPECT_EQ(e.HintsBlocsIp[4], QStringLiteral("Adresses IP de 2001:0db8:0000:0000:0000:0000:0000:0000 à "
                                                "2001:0db8:0000:0000:0000:0000:0000:00ff"));
    // liste is a position in the displayed list; ipv4 and ipv6 are the expected indexes within
    // each family, -1 meaning none.
    struct Cas
    {
        int32_t liste, ipv4, ipv6;
    };
    // Position 4 follows the four IPv4 blocks, so it is IPv6 block 0. Positions 5 and -1 fall
    // outside the list and belong to neither family.
    for (const Cas c : {Cas{0, 0, -1}, Cas{3, 3, -1}, Cas{4, -1, 0}, Cas{5, -1, -1}, Cas{-1, -1, -1}}) {
        // Starting from 99 shows that GetIndiceBloc writes both outputs, even when no block
        // matches.
        int32_t i4 = 99, i6 = 99;
        e.GetIndiceBloc(c.liste, i4, i6);
        // the other family's index only needs to be negative
        EXPECT_EQ(std::max(i4, -1), c.ipv4) << c.liste;
        EXPECT_EQ(std::max(i6, -1), c.ipv6) << c.liste;
    }

    // deleting one block of the split range keeps the others
    e.SupprimerBlocIp(1);
    EXPECT_EQ(e.NombreBlocsIp, 4);
    EXPECT_EQ(e.NomsBlocsIp, (QStringList{"192.168.1.10/31", "192.168.1.16/30", "192.168.1.20/32", "2001:db8::/120"}));
    EXPECT_EQ(e.HintsBlocsIp.size(), 4);
    // Removing 12-15 cuts the stored range 10-20 in two, 10-11 and 16-20, and the display is
    // rebuilt from those.
    EXPECT_EQ(e.PlagesIp.PlagesIpv4, (TypeTableauPlagesIpv4{{V4("192.168.1.10"), V4("192.168.1.11")},
                                                            {V4("192.168.1.16"), V4("192.168.1.20")}}));
    // Position 3 is now the IPv6 block, as only three IPv4 blocks are left before it.
    e.SupprimerBlocIp(3);
    EXPECT_TRUE(e.PlagesIp.PlagesIpv6.empty());
    e.SupprimerBlocIp(7);   // past the end: nothing
    EXPECT_EQ(e.NombreBlocsIp, 3);
}

// Each QuandFicheModale is set up before the EditerBlocIp call that opens the dialog, and its
// function then plays the user's part. The list carries over from one step to the next.
TEST(EditionBlocsIp, EditingThroughTheDialog)
{
    TypeEditionBlocsIp e;
    AjouterPlageIpv4(e.PlagesIp.PlagesIpv4, {V4("10.0.0.0"), V4("10.0.0.255")});
    AjouterPlageIpv4(e.PlagesIp.PlagesIpv4, {V4("10.0.2.0"), V4("10.0.2.255")});
    e.ConstruireDonneesAffichage();
    ASSERT_EQ(e.NomsBlocsIp, (QStringList{"10.0.0.0/24", "10.0.2.0/24"}));

    // the edited block pre-fills both sides; widened to /22 it overlaps the other range: merged
    QuandFicheModale<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP* f) {
        EXPECT_EQ(f->VWPanelEditIPDebut()->Caption(), QStringLiteral("10.0.0.0"));
        EXPECT_EQ(f->VWPanelEditPlageFin()->Caption(), QStringLiteral("10.0.0.255"));
        // A /24 sits at position 32 - 24 = 8 of the mask list.
        EXPECT_EQ(f->icmbxMasque()->currentIndex(), 32 - 24);
        f->icmbxMasque()->setCurrentIndex(32 - 22);
        emit f->icmbxMasque()->activated(32 - 22);
        QTest::mouseClick(f->btnOk(), Qt::LeftButton);
    });
    // True means the dialog was validated and the list changed; a cancelled dialog gives false.
    EXPECT_TRUE(e.EditerBlocIp(nullptr, 0));
    EXPECT_EQ(e.NomsBlocsIp, QStringList{QStringLiteral("10.0.0.0/22")});

    // cancelled: nothing changes
    QuandFicheModale<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP* f) {
        f->SaisirAdresseBloc(QStringLiteral("192.168.0.1"));
        QTest::mouseClick(f->btnAnnuler(), Qt::LeftButton);
    });
    EXPECT_FALSE(e.EditerBlocIp(nullptr, 0));
    EXPECT_EQ(e.NomsBlocsIp, QStringList{QStringLiteral("10.0.0.0/22")});

    // the creation line: a range added next to the block, touching it, merges too
    QuandFicheModale<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP* f) {
        // Nothing is pre-filled when a new entry is created, so OK starts disabled.
        EXPECT_FALSE(f->btnOk()->isEnabled());
        f->ChoisirModePlage(true);
        f->SaisirAdressePlage(false, QStringLiteral("10.0.4.0"));
        f->SaisirAdressePlage(true, QStringLiteral("10.0.4.9"));
        f->SaisirAdresseBloc(QStringLiteral("1.2.3.4"));   // the hidden block side is not what is added
        QTest::mouseClick(f->btnOk(), Qt::LeftButton);
    });
    // An index equal to the number of blocks stands for the creation line.
    EXPECT_TRUE(e.EditerBlocIp(nullptr, e.NombreBlocsIp));
    EXPECT_EQ(e.PlagesIp.PlagesIpv4, (TypeTableauPlagesIpv4{{V4("10.0.0.0"), V4("10.0.4.9")}}));
    EXPECT_EQ(e.NomsBlocsIp, (QStringList{"10.0.0.0/22", "10.0.4.0/29", "10.0.4.8/31"}));

    // an IPv6 block after the IPv4 ones
    QuandFicheModale<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP* f) {
        f->SaisirAdresseBloc(QStringLiteral("fe80::"));
        // fe80 has its last 1 at bit 9, so prefixes down to /9 are offered and /10 is among them,
        // at position 118.
        f->icmbxMasque()->setCurrentIndex(128 - 10);
        emit f->icmbxMasque()->activated(128 - 10);
        QTest::mouseClick(f->btnOk(), Qt::LeftButton);
    });
    EXPECT_TRUE(e.EditerBlocIp(nullptr, e.NombreBlocsIp));
    EXPECT_EQ(e.NomsBlocsIp.last(), QStringLiteral("fe80::/10"));
    int32_t i4 = 0, i6 = 0;
    // Three IPv4 blocks take positions 0 to 2, which makes position 3 the first IPv6 block.
    e.GetIndiceBloc(3, i4, i6);
    EXPECT_EQ(i6, 0);
}
