// The distribution file and the incorrect installation it reports, and the sessions' information.
#include "application/identite/InformationsSession.h"
#include "core/DictionnaireExtensions.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using G = TypeGenreApplicationVelloria;
using P = TypeProduitVelloriaWorks;
using Pays = TypePaysDistribution;

} // namespace

TEST(InformationsSession, FichierDistribution)
{
    QTemporaryDir dossier;
    struct Cas { const char* nom; const char* contenu; bool lire; Pays pays; bool incorrecte; };
    const Cas cas[] = {
        {"majuscules et saut de ligne", "paysdistribution=italie\r\n", true, Pays::ITALIE, false},
        {"dernier pays, marque UTF-8", "\xEF\xBB\xBFPAYSDISTRIBUTION=USA", true, Pays::USA, false},
        {"blancs autour du signe égal", "PAYSDISTRIBUTION = ITALIE", true, Pays::MAROC, true},
        {"pays inconnu", "PAYSDISTRIBUTION=ESPAGNE", true, Pays::MAROC, true},
        {"deux lignes", "PAYSDISTRIBUTION=ITALIE\nPAYSDISTRIBUTION=USA", true, Pays::MAROC, true},
        {"fichier absent", nullptr, true, Pays::MAROC, true},
        {"fichier non lu", "PAYSDISTRIBUTION=ITALIE", false, Pays::MAROC, false},
    };
    int n = 0;
    for (const Cas& c : cas) {
        const QString chemin = dossier.filePath(QStringLiteral("console%1.distrib").arg(++n));
        if (c.contenu) {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
        }
        const RefPtr<IInformationApplication> i(NewObject<TInformationApplicationCommuneVelloria>(
            P::PVW_MD, G::GAV_AdminServeurDonnees, c.lire, Pays::MAROC, SourceEnvironnement::Aucune, chemin));
        EXPECT_EQ(i->GetPaysDistribution(), c.pays) << c.nom;
        EXPECT_EQ(i->GetInstallationIncorrecte(), c.incorrecte) << c.nom;
        EXPECT_EQ(i->GetNom(), "MERIDAL") << c.nom;   // the product's code is the name
    }
    EXPECT_TRUE(TInformationApplicationCommuneVelloria::CheminFichierDistribution().endsWith(".distrib"));
}

TEST(InformationsSession, Sessions)
{
    const RefPtr<IInformationsSessionApplicative> a(
        NewObject<TInformationsSessionApplicative>(P::PVW_MD, G::GAV_Client, TypeVersion{2024, 1}));
    EXPECT_EQ(a->GetVersion(), TypeVersion({2024, 1}));
    EXPECT_EQ(a->GetGenre(), G::GAV_Client);

    const RefPtr<IInformationsSessionClientExecutable> c(NewObject<TInformationsSessionClientExecutable>(
        P::PVW_MD, G::GAV_Client, TypeVersion{2024, 1}, uint8_t(3), "POSTE-12", false, TGUID()));
    EXPECT_FALSE(c->GetIdentifiantConnu());
    const TGUID id = TGUID::Creer();
    c->SetIdentifiant(id);
    EXPECT_TRUE(c->GetIdentifiantConnu());
    EXPECT_EQ(c->GetIdentifiant(), id);
    EXPECT_EQ(c->GetPoste(), "POSTE-12");
    EXPECT_EQ(c->GetCode(), 3);
}

TEST(InformationsSession, InformationDuProcessus)
{
    RefPtr<IInformationApplication> i;
    EXPECT_FALSE(TryGetInformationApplication(i));
    EXPECT_FALSE(i);
    const RefPtr<IInformationApplication> inscrite(NewObject<TInformationApplicationCommuneVelloria>(
        P::PVW_MD, G::GAV_AdminServeurDonnees, false, Pays::FRANCE, SourceEnvironnement::Aucune));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(inscrite.Get());
    EXPECT_TRUE(TryGetInformationApplication(i));
    EXPECT_EQ(GetInformationApplication().Get(), inscrite.Get());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(IInformationApplication::IID);
}
