#include "core/Exception.h"
#include "core/containers/CollationService.h"
#include "core/containers/TypeListe.h"
#include "core/text/UtilitairesChaines.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/types/InfosChamps.h"
#include "sessions/types/ChiffreursLogin.h"
#include "sessions/types/ErreursExtracteurArchive.h"
#include "sessions/types/TypesBaseUtilisateurs.h"
#include <gtest/gtest.h>
#include <bit>
#include <limits>

struct TypeFicheNoteEssai
{
    QString Nom;
    TypeNote Note;
};
VW_RECORD(TypeFicheNoteEssai, Nom, Note)

namespace {

using Col = TypeColonneSauvegardesEtArchives;

struct TLocaleJours
{
    explicit TLocaleJours(const char* ALocale) { DefinirLocaleUtilisateur(QString::fromLatin1(ALocale)); }
    ~TLocaleJours() { DefinirLocaleUtilisateur(QString()); }
};

RefPtr<IResultat> RelireResultat(IResultat* AResultat)
{
    TBinaryFormatter w;
    w.SerialiserInterface(AResultat, TFSTout::Classe());
    TBytesStream flux(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
    TBinaryFormatter r(QStringConverter::Utf8, &flux, false);
    return r.DeserialiserInterfaceDe<IResultat>(TFSTout::Classe());
}

} // namespace

TEST(TypesBaseUtilisateurs, OldPublicationRecordsReadTheirPorts)
{
    struct Cas
    {
        const char* Texte;
        uint16_t Port;
        bool Lisible;
    };
    const Cas cas[] = {{"8080", 8080, true}, {" 443 ", 443, true}, {"0", 0, true},      {"65535", 65535, true},
                       {"abc", 0, false},    {"", 0, false},       {"70000", 0, false}, {"-1", 0, false},
                       {"12a", 0, false},    {"99999999999999999999", 0, false}};
    for (const Cas& c : cas) {
        uint16_t port = 1;
        EXPECT_EQ(TypeParametresPublicationV1::PortDepuisTexte(QString::fromLatin1(c.Texte), port), c.Lisible) << c.Texte;
        EXPECT_EQ(port, c.Port) << c.Texte;
    }

    TypeParametresPublicationV1 v1;
    v1.AdresseIPEcoute = QStringLiteral("10.0.0.1");
    v1.PortTcpEcoute = QStringLiteral("abc");
    v1.AdresseIPEcouteAdmin = QStringLiteral("10.0.0.2");
    v1.PortTcpAdmin = QStringLiteral("49300");
    v1.Chiffre = true;
    v1.Racine = QStringLiteral("/pub");
    v1.AdressesIPLocale = {QStringLiteral("192.168.1.4"), QStringLiteral("::1")};
    v1.NomMachineLocal = QStringLiteral("serveur");
    v1.AdressePublique = QStringLiteral("edt.exemple.fr");
    v1.PortTcpPublic = QStringLiteral("70000");
    v1.DateDerniereUtilisation = 45123.5;
    bool lisibles = true;
    const TypeParametresPublication p = v1.Convertir(lisibles);
    EXPECT_FALSE(lisibles);
    EXPECT_EQ(p.PortTcpEcoute, 0);
    EXPECT_EQ(p.PortTcpAdmin, 49300);
    EXPECT_EQ(p.PortTcpPublic, 0);   // not 4464
    EXPECT_EQ(p.AdresseIPEcoute, v1.AdresseIPEcoute);
    EXPECT_EQ(p.AdresseIPEcouteAdmin, v1.AdresseIPEcouteAdmin);
    EXPECT_TRUE(p.Chiffre);
    EXPECT_EQ(p.Racine, v1.Racine);
    EXPECT_EQ(p.AdressesIPLocale, v1.AdressesIPLocale);
    EXPECT_EQ(p.NomMachineLocal, v1.NomMachineLocal);
    EXPECT_EQ(p.AdressePublique, v1.AdressePublique);
    EXPECT_EQ(p.DateDerniereUtilisation, 45123.5);
    EXPECT_EQ(static_cast<TypeParametresPublication>(v1).PortTcpAdmin, 49300);
}

TEST(TypesBaseUtilisateurs, GradesOrderTheirSpecialPatterns)
{
    const TypeNote n10 = TypeNote::DepuisBits(TypeNote::Speciale10);
    const TypeNote n11 = TypeNote::DepuisBits(TypeNote::Speciale11);
    const TypeNote n12 = TypeNote::DepuisBits(TypeNote::Speciale12);
    const double inf = std::numeric_limits<double>::infinity();
    struct Cas
    {
        TypeNote A, B;
        int32_t Signe;
    };
    const Cas cas[] = {
        {n10, 0.0, 0},   {n11, 0.0, 0},   {n10, -0.0, 0}, {n10, n11, 0},   {n12, 20.0, 1},
        {n12, 1e308, 1}, {n12, inf, 0},   {n10, -0.5, 1}, {n10, 0.25, -1}, {14.5, 12.0, 1},
        // an ordinary quiet NaN keeps its place after every number and after the third pattern
        {TypeNote::DepuisBits(0x7FF8000000000000ull), n12, 1},
        {TypeNote::DepuisBits(0xFFF8000000000000ull), -inf, -1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TCompareTypeNote::Comparer(c.A, c.B), c.Signe) << c.A.Bits() << " " << c.B.Bits();
        EXPECT_EQ(TCompareTypeNote::Comparer(c.B, c.A), -c.Signe) << c.A.Bits() << " " << c.B.Bits();
    }

    // lists of grades sort in that order from their first use, and keep it
    TypeListe<TypeNote> notes;
    notes.Append({n12, 15.0, n10, -1.0, 20.0});
    notes.SortInPlace();
    EXPECT_EQ(notes[0].Valeur, -1.0);
    EXPECT_EQ(notes[1].Bits(), TypeNote::Speciale10);
    EXPECT_EQ(notes[3].Valeur, 20.0);
    EXPECT_EQ(notes[4].Bits(), TypeNote::Speciale12);
    try {
        TypeListe<TypeNote>::ReassignComparator(nullptr);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Réaffectation double non autorisée"));
    }

    // and so do records that hold grades
    const auto infos = TInfosChamps::Pour<TypeFicheNoteEssai>();
    const auto comp = TComparateurChamps::CreerDepuisChamps({QStringLiteral("Note")}, infos.get());
    TypeFicheNoteEssai a, b;
    a.Note = n12;
    b.Note = 20.0;
    EXPECT_GT(comp->ComparerArticles(&a, &b), 0);
    a.Note = n11;
    b.Note = 0.0;
    EXPECT_EQ(comp->ComparerArticles(&a, &b), 0);
}

TEST(TypesBaseUtilisateurs, BackupColumns)
{
    struct Cas
    {
        Col Colonne;
        const char* Nom;
        const char* Libelle;
        bool Toujours, ParDefaut;
        int32_t Largeur;
    };
    const Cas cas[] = {
        {Col::ColSA_Type, "ColSA_Type", "Type", true, true, 80},
        {Col::ColSA_Date, "ColSA_Date", "Date", true, true, 120},
        {Col::ColSA_Matiere, "ColSA_Matiere", "Matières", false, true, 70},
        {Col::ColSA_Modules, "ColSA_Modules", "Modules", false, false, 70},
        {Col::ColSA_Eleves, "ColSA_Eleves", "Étudiants", false, false, 70},
        {Col::ColSA_Evaluations, "ColSA_Evaluations", "Évaluations des cours", false, false, 70},
        {Col::ColSA_Devoirs, "ColSA_Devoirs", "Devoirs", false, true, 70},
        {Col::ColSA_Absences, "ColSA_Absences", "Absences", false, true, 70},
        {Col::ColSA_ModelesDocuments, "ColSA_ModelesDocuments", "Modèles de documents", false, false, 70},
        {Col::ColSA_PanneauxLumineux, "ColSA_PanneauxLumineux", "Panneaux lumineux", false, false, 70},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TUtilitaireColonneSauvegardesEtArchives::NomColonne(c.Colonne), QString::fromLatin1(c.Nom));
        EXPECT_EQ(TUtilitaireColonneSauvegardesEtArchives::LibelleColonne(c.Colonne), QString::fromUtf8(c.Libelle));
        EXPECT_EQ(TUtilitaireColonneSauvegardesEtArchives::EstToujoursVisible(c.Colonne), c.Toujours) << c.Nom;
        EXPECT_EQ(TUtilitaireColonneSauvegardesEtArchives::VisibleParDefaut(c.Colonne), c.ParDefaut) << c.Nom;
        EXPECT_EQ(TUtilitaireColonneSauvegardesEtArchives::LargeurParDefaut(c.Colonne), c.Largeur) << c.Nom;
    }
    // twelve columns shown by default, none from 32 on
    int32_t visibles = 0;
    for (int32_t o = 0; o <= 40; ++o)
        visibles += TUtilitaireColonneSauvegardesEtArchives::VisibleParDefaut(static_cast<Col>(o)) ? 1 : 0;
    EXPECT_EQ(visibles, 12);
    EXPECT_EQ(TUtilitaireColonneSauvegardesEtArchives::LibelleColonne(static_cast<Col>(37)), QString());
}

TEST(TypesBaseUtilisateurs, DayNamesFromTheCalendar)
{
    TLocaleJours locale("fr_FR");
    struct Cas
    {
        int32_t Jour;
        bool Long, Majuscules, Premiere;
        const char* Attendu;
    };
    const Cas cas[] = {
        {0, true, false, false, "dimanche"}, {1, true, false, false, "lundi"},  {6, true, false, false, "samedi"},
        {7, true, false, false, "dimanche"}, {-1, true, false, false, "dimanche"},
        {1, false, false, false, "lun."},    {3, true, true, false, "MERCREDI"}, {3, true, false, true, "Mercredi"},
        {3, true, true, true, "MERCREDI"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TJourMD::JourToStr(c.Jour, c.Long, c.Majuscules, c.Premiere), QString::fromUtf8(c.Attendu)) << c.Jour;
    TLocaleJours anglais("en_US");
    EXPECT_EQ(TJourMD::JourToStr(1, true, false, false), QStringLiteral("Monday"));
}

TEST(TypesBaseUtilisateurs, ArchiveExtractorErrorsTravelByName)
{
    RefPtr<TErreurExtracteurArchiveNumeroHebergement> numero(NewObject<TErreurExtracteurArchiveNumeroHebergement>());
    const RefPtr<IResultat> n = RelireResultat(numero.Get());
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->EstErreur());
    EXPECT_EQ(n->GetMessage(), QStringLiteral("Le numéro saisi lors de la génération des fichiers  n'est pas compatible "
                                              "avec votre n° d'hébergement."));
    RefPtr<TErreurExtracteurArchiveIdent> ident(NewObject<TErreurExtracteurArchiveIdent>());
    EXPECT_EQ(RelireResultat(ident.Get())->GetMessage(),
              QStringLiteral("Le contenu de l'archive ne correspond pas à la base courante"));

    RefPtr<TErreurExtracteurVersionNonSupportee> version(
        NewObject<TErreurExtracteurVersionNonSupportee>(TypeVersion{2024, 1, 3}, TypeVersion{2023, 4}));
    version->AjouterSousResultat(NewObject<TErreur>(QStringLiteral("détail")));
    const RefPtr<IResultat> v = RelireResultat(version.Get());
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->EstErreur());
    EXPECT_EQ(v->GetNbSousResultats(), 1);
    EXPECT_EQ(v->GetMessage(),
              QStringLiteral("Le fichier a été généré avec une version supérieure (2024.1.3) à celle qui est hébergée "
                             "(2023.4).\r\nDemandez à ce que l'on vous installe la dernière version dans « Mon compte > "
                             "Changement de version »"));
}

TEST(TypesBaseUtilisateurs, LoginCiphersDeriveTheSameKeyFromTheSameCredentials)
{
    const QByteArray clair("défi du serveur");
    TypeLoginChiffre login = TypeLoginChiffre::Create(QStringLiteral("Dupont"));
    const QByteArray chiffre = CreerChiffreurLogin(login)->Chiffrer(clair);
    EXPECT_NE(chiffre, clair);
    // the other side normalises the login the same way: case does not change the key
    EXPECT_EQ(CreerChiffreurLogin(TypeLoginChiffre::Create(QStringLiteral("DUPONT")))->Dechiffrer(chiffre), clair);
    EXPECT_NE(CreerChiffreurLogin(TypeLoginChiffre::Create(QStringLiteral("Durand")))->Chiffrer(clair), chiffre);

    const uint16_t options = OptionsComparaison::IgnorerCasse | OptionsComparaison::IgnorerAccents;
    const TypeMotDePasseChiffre mdp = TypeMotDePasseChiffre::Create(QStringLiteral("Secret12"));
    const QByteArray avecMdp = CreerChiffreurLoginMotDePasse(login, options, mdp)->Chiffrer(clair);
    EXPECT_EQ(CreerChiffreurLoginMotDePasse(TypeLoginChiffre::Create(QStringLiteral("dupont")), options, mdp)
                  ->Dechiffrer(avecMdp),
              clair);
    EXPECT_NE(CreerChiffreurLoginMotDePasse(login, options, TypeMotDePasseChiffre::Create(QStringLiteral("secret12")))
                  ->Chiffrer(clair),
              avecMdp);
    EXPECT_NE(avecMdp, chiffre);
}
