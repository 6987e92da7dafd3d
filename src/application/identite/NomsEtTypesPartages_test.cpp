// The small shared pieces: the parameter-file list, the journal attachment, the announcement
// pipe names, the connected-users columns and the duration separators.
#include "application/identite/AffichageUtilisateursConnectes.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "application/identite/AnnexeJournalEvenement.h"
#include "application/identite/SignalementServeurs.h"
#include "core/system/File.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/MessageException.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TPersistanceEssai : public TAvecInterfaces<TObjetInterfacable, IPersistanceParametresApplicatif>
{
    VW_CLASS(TPersistanceEssai, TObjetInterfacable)
public:
    explicit TPersistanceEssai(TypeNiveauDossierSpecial ANiveau) : inherited(true), FNiveau(ANiveau) {}
    bool TryGetNoeud(const QString&, TNoeudDOM&, bool&, int32_t&) override { return false; }
    TNoeudDOM GetOuCreerNoeud(const QString&, int32_t, bool) override { return {}; }
    void Enregistrer() override {}
    TypeNiveauDossierSpecial GetNiveauDossierSpecial() override { return FNiveau; }

private:
    TypeNiveauDossierSpecial FNiveau;
};

class TSourceEssai : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements>
{
    VW_CLASS(TSourceEssai, TObjetInterfacable)
public:
    explicit TSourceEssai(bool AEnPanne) : inherited(true), FEnPanne(AEnPanne) {}
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndice) override
    {
        if (FEnPanne) throw Exception("journal illisible");
        TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("Journal");
        TXMLUtils::AjouterNoeudTexte(d.DocumentElement(), "Evenement", QStringLiteral("%1 %2").arg(ACategories.size()).arg(AIndice));
        return d;
    }
    TDocumentDOM GetExtractionJournal() override { return {}; }

private:
    bool FEnPanne;
};

} // namespace

TEST(ListePersistanceParametresApplicatif, UnFichierParNiveau)
{
    using N = TypeNiveauDossierSpecial;
    const RefPtr<IListePersistanceParametresApplicatif> l(NewObject<TListePersistanceParametresApplicatif>());
    const RefPtr<IPersistanceParametresApplicatif> produit(NewObject<TPersistanceEssai>(N::NDS_Produit));
    l->AjouterPersistance(produit.Get());
    EXPECT_EQ(l->GetPersistance(N::NDS_Produit).Get(), produit.Get());
    EXPECT_FALSE(l->GetPersistance(N::NDS_Societe));
    const RefPtr<IPersistanceParametresApplicatif> second(NewObject<TPersistanceEssai>(N::NDS_Produit));
    EXPECT_EQ(MessageDe([&] { l->AjouterPersistance(second.Get()); }), "EListError: Doublons non autorisés");
    EXPECT_EQ(l->GetPersistance(N::NDS_Produit).Get(), produit.Get());   // the first stays
}

TEST(PieceJointeJournalEvenement, JournalEntier)
{
    const RefPtr<IPieceJointeCourrierAssistance> p(
        NewObject<TPieceJointeJournalEvenement>(RefPtr<ISourceJournalEvenements>(NewObject<TSourceEssai>(false)).Get()));
    EXPECT_TRUE(p->GetAJoindre());
    EXPECT_TRUE(p->EstDisponible());
    EXPECT_EQ(p->GetLibelle(), "le journal d'évènements");
    EXPECT_EQ(p->GetNomFichier(), "JournalEvenements.xml");
    TMemoryStream flux;
    ASSERT_TRUE(p->EcrireDansFlux(&flux));
    const TDocumentDOM relu = TDocumentDOM::Charger(flux.Bytes());
    EXPECT_EQ(TXMLUtils::ValeurTexte(relu.DocumentElement(), "Evenement", ""), "0 -1");   // every entry

    const RefPtr<IPieceJointeCourrierAssistance> panne(
        NewObject<TPieceJointeJournalEvenement>(RefPtr<ISourceJournalEvenements>(NewObject<TSourceEssai>(true)).Get()));
    TMemoryStream vide;
    EXPECT_FALSE(panne->EcrireDansFlux(&vide));
}

TEST(SignalementServeurs, NomBaseDesTubes)
{
    const RefPtr<IInformationApplication> i(NewObject<TInformationApplication>(
        "MERIDAL", TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees, TypeVersion{5, 2},
        TypePlateforme::win64, TypePaysDistribution::BELGIQUE, SourceEnvironnement::Aucune));
    EXPECT_EQ(NomBaseTubeSignalement(i.Get()), "\\\\.\\pipe\\VelloriaWorks\\MERIDAL\\SERVEUR\\BELGIQUE\\5.2.0.0");
    const RefPtr<IInformationApplication> grande(NewObject<TInformationApplication>(
        "MERIDAL", TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3000000000u, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    EXPECT_EQ(NomBaseTubeSignalement(grande.Get()), "\\\\.\\pipe\\VelloriaWorks\\MERIDAL\\SERVEUR\\FRANCE\\2024.1.3000000000.7");
    EXPECT_EQ(DescriptionDe<IServiceSignalerServeurAdministrable>()->GetMethodeParNom("SignalerDemarrageServeur")->GetNombreParametres(), 0);
}

TEST(AffichageUtilisateursConnectes, ColonnesEtSeparateurs)
{
    using C = TypeColonneUtilisateurConnecte;
    EXPECT_EQ(ColonneUtilisateurConnecteDepuisNom("TCUC_Base"), C::TCUC_Base);
    EXPECT_EQ(ColonneUtilisateurConnecteDepuisNom("inconnue"), C::TCUC_Poste);
    EXPECT_EQ(NomColonneUtilisateurConnecte(C::TCUC_Appli), "TCUC_Appli");
    EXPECT_EQ(LibelleColonneUtilisateurConnecte(C::TCUC_Appli), "Appli.");
    EXPECT_EQ(LibelleLongColonneUtilisateurConnecte(C::TCUC_Appli), "Application connectée");
    EXPECT_EQ(LibelleColonneUtilisateurConnecte(C::TCUC_EtatCnx), "État");
    EXPECT_EQ(LargeurColonneUtilisateurConnecte(C::TCUC_Base), 170);
    EXPECT_EQ(LargeurColonneUtilisateurConnecte(static_cast<C>(40)), 80);
    EXPECT_EQ(LibelleColonneUtilisateurConnecte(static_cast<C>(40)), "");

    EXPECT_EQ(SeparateurFormatDuree(TypeFormatDuree::FD_EnCentiemeHeure), u',');
    EXPECT_EQ(SeparateurFormatDuree(TypeFormatDuree::FD_EnHeureAvecDeuxPoints), u':');
    EXPECT_EQ(SeparateurFormatDuree(TypeFormatDuree::FD_EnHeureAvecPoint), u'.');
    EXPECT_EQ(SeparateurFormatDuree(TypeFormatDuree::FD_EnSequence), u',');
    EXPECT_EQ(SeparateurFormatDuree(static_cast<TypeFormatDuree>(9)), QChar());
}

TEST(File, DoCopy)
{
    QTemporaryDir dossier;
    const auto ecrire = [&](const QString& ANom, const QByteArray& AContenu) {
        QFile f(dossier.filePath(ANom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AContenu);
    };
    const auto lire = [&](const QString& ANom) {
        QFile f(dossier.filePath(ANom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    };
    ecrire("source", "nouveau");
    ecrire("cible", "ancien");
    EXPECT_FALSE(TFile::DoCopy(dossier.filePath("source"), dossier.filePath("cible"), false));
    EXPECT_EQ(lire("cible"), "ancien");
    EXPECT_TRUE(TFile::DoCopy(dossier.filePath("source"), dossier.filePath("cible"), true));
    EXPECT_EQ(lire("cible"), "nouveau");
    EXPECT_TRUE(TFile::DoCopy(dossier.filePath("source"), dossier.filePath("neuve"), false));
    EXPECT_EQ(lire("neuve"), "nouveau");
    EXPECT_FALSE(TFile::DoCopy(dossier.filePath("absente"), dossier.filePath("cible"), true));
    EXPECT_EQ(lire("cible"), "nouveau");   // a failed copy leaves the destination whole
}
