// The local addresses of a publication: what is typed loses its blanks, the list always goes
// whole, sorted and without duplicates, a duplicate is never sent, a refusal is told with the
// controller's reason, and a disabled list shows nothing.
#include "console/dataservers/ContenuAffAdresseIP.h"
#include "console/dataservers/FrameParametresPublicationServeurDonnees.h"
#include "console/dataservers/PublicationEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include <gtest/gtest.h>

using namespace EssaiPublication;

namespace {

// A publication record that already holds the given addresses, the settings page opened on it, and
// the in-place editor replaced by a queue of texts. Each gesture therefore runs through the real
// list and content down to the test service, whose journal records what was sent.
struct TListeAdressesEssai : TPublicationEssai
{
    std::unique_ptr<TFrameParametresPublicationServeurDonnees> Page;
    QStringList Saisies;   // what the editor "types", one per opening

    explicit TListeAdressesEssai(const QStringList& AAdresses)
    {
        // Written before the page opens the server, so the first display already has these
        // addresses.
        Ecrire([&](TypeParametresPublication& p) { p.AdressesIPLocale = AAdresses; });
        Page = std::make_unique<TFrameParametresPublicationServeurDonnees>(nullptr, Gestion.Get());
        Page->FournisseurUtilisateur = [this] { return static_cast<TQui*>(Qui.get()); };
        Page->AfficherServeur(Serveur, 0);
        RBPlusieurs();
        Contenu()->Saisie = [this](TListeSelec*, int32_t, int32_t, QString& ATexte) {
            // An empty queue acts like a cancelled entry: it returns false and leaves the text
            // alone.
            if (Saisies.isEmpty()) return false;
            ATexte = Saisies.takeFirst();
            return true;
        };
    }
    // Selects the choice of several network cards, under which the tests expect the address list
    // to be enabled.
    void RBPlusieurs() { Page->RBPlusieursCartesReseau->SetChecked(true); }
    TContenuAffAdresseIP* Contenu() const { return Page->ContenuAdresses(); }
    TListeSelec* Liste() const { return Page->ListeAdresses(); }
    void Creer(const QString& ATexte)
    {
        // Exactly one text is queued, so a second opening of the editor within the same gesture
        // would count as cancelled.
        Saisies = {ATexte};
        Liste()->CreerDepuisLigneNouveau(0, TRect{}, true);
    }
    void Renommer(int32_t ALigne, const QString& ATexte)
    {
        Saisies = {ATexte};
        int32_t l = ALigne;
        Liste()->EditerCellule(l, 0, TRect{}, true);
    }
};

} // namespace

TEST(ContenuAffAdresseIP, CreationsAreSentWholeSortedWithoutBlanksOrDuplicates)
{
    TListeAdressesEssai e({QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")});
    ASSERT_TRUE(e.Liste()->isEnabled());
    // Loading keeps the stored order, here unsorted; sorting only shows in what is sent.
    EXPECT_EQ(e.Contenu()->Adresses, (QStringList{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")}));
    EXPECT_EQ(e.Contenu()->GetTexteTitre(e.Liste(), 0, 0), QStringLiteral("Adresse IP"));

    e.Creer(QStringLiteral("  172.16. 0.1 "));
    // The blanks inside the address go as well as those around it, and the new address lands
    // between the two old ones, which are themselves reordered.
    EXPECT_EQ(e.Journal.Appels, QStringList{QStringLiteral("ModifierAdressesIpLocales 10.0.0.5,172.16.0.1,192.168.1.20")});
    EXPECT_EQ(e.Lire().ParametresPublication.AdressesIPLocale.size(), 3);
    EXPECT_EQ(e.Contenu()->Adresses.size(), 3) << "the list is read again after the save";

    // a duplicate (blanks aside) and an invalid text are never sent
    e.Journal.Appels.clear();
    e.Creer(QStringLiteral("10.0.0. 5"));
    e.Creer(QStringLiteral("10.0.0.256"));
    e.Creer(QStringLiteral("fe80:: 1"));
    EXPECT_EQ(e.Journal.Appels, QStringList{QStringLiteral("ModifierAdressesIpLocales 10.0.0.5,172.16.0.1,192.168.1.20,fe80::1")});
    EXPECT_EQ(e.Messages->Messages,
              (QStringList{QStringLiteral("L'adresse IP est déjà dans la liste"), QStringLiteral("Cette adresse IP n'est pas valide !")}));
    EXPECT_EQ(e.Messages->Titres, (QStringList{QStringLiteral("Création impossible !"), QString()}));
}

TEST(ContenuAffAdresseIP, RenamingToAListedAddressSendsNothingAndARefusalTellsTheControllersReason)
{
    TListeAdressesEssai e({QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")});
    e.Renommer(1, QStringLiteral("10.0.0.5 "));
    EXPECT_TRUE(e.Journal.Appels.isEmpty());
    EXPECT_EQ(e.Messages->Messages, QStringList{QStringLiteral("L'adresse IP est déjà dans la liste")});
    EXPECT_EQ(e.Messages->Titres, QStringList{QStringLiteral("Modification impossible !")});
    EXPECT_EQ(e.Lire().ParametresPublication.AdressesIPLocale, (QList<QString>{QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")}));

    // unchanged: nothing at all
    e.Messages->Messages.clear();
    // Once the blanks are gone this is the line's own address, which must count neither as a
    // duplicate nor as a change.
    e.Renommer(0, QStringLiteral("10.0. 0.5"));
    EXPECT_TRUE(e.Journal.Appels.isEmpty());
    EXPECT_TRUE(e.Messages->Messages.isEmpty());

    // a refused save is not reported as a duplicate
    e.Messages->Titres.clear();
    // The refusal stays in force until it is cleared, so it also covers the deletion tried below.
    e.Service->Refus = QStringLiteral("Le contrôleur refuse cette modification.");
    e.Renommer(1, QStringLiteral("192.168.1.21"));
    // The journal holds the attempt even though the service refused it.
    EXPECT_EQ(e.Journal.Appels, QStringList{QStringLiteral("ModifierAdressesIpLocales 10.0.0.5,192.168.1.21")});
    EXPECT_EQ(e.Messages->Messages, QStringList{QStringLiteral("Le contrôleur refuse cette modification.")});
    EXPECT_EQ(e.Messages->Titres, QStringList{QStringLiteral("Modification impossible !")});
    EXPECT_EQ(e.Contenu()->Adresses, (QStringList{QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")}))
        << "the list shows what the controller kept";

    // a refused deletion
    e.Messages->Messages.clear();
    // A refused deletion has its own message, unlike a refused change, which shows the
    // controller's reason.
    EXPECT_FALSE(e.Contenu()->Supprimer(e.Liste(), {0}));
    EXPECT_EQ(e.Messages->Messages, QStringList{QStringLiteral("Impossible de supprimer cette adresse IP")});
    e.Service->Refus.clear();
    QString message;
    EXPECT_TRUE(e.Contenu()->AutoriserSuppression(e.Liste(), {0, 1}, message));
    EXPECT_EQ(message, QStringLiteral("10.0.0.5, 192.168.1.20"));
    EXPECT_TRUE(e.Contenu()->Supprimer(e.Liste(), {0}));
    EXPECT_EQ(e.Lire().ParametresPublication.AdressesIPLocale, QList<QString>{QStringLiteral("192.168.1.20")});
}

TEST(ContenuAffAdresseIP, ADisabledListShowsNoAddress)
{
    TListeAdressesEssai e({QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")});
    e.Liste()->setEnabled(false);
    // The explicit refresh fills the list again while it is disabled, which is the case under
    // test.
    e.Liste()->Actualiser(false);
    EXPECT_TRUE(e.Contenu()->Adresses.isEmpty());
    EXPECT_EQ(e.Liste()->NbLignes(), 0);
}
