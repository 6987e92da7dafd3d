#include "printing/ListeDocuments.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

using O = TPrinterOrientation;

namespace {
TypeListeDestinatairesImpressionCourrier Destinataires(std::initializer_list<const char*> ANoms)
{
    TypeListeDestinatairesImpressionCourrier r;
    for (const char* n : ANoms) {
        TypeDestinataireImpressionCourrier d;
        d.Nom = QString::fromUtf8(n);
        r.Append(d);
    }
    return r;
}

std::vector<int32_t> Numeros(const TDocument& D)
{
    std::vector<int32_t> r;
    for (int32_t i = 0; i < D.Pages().Count(); ++i) r.push_back(D.Pages()[i].FNumeroPage);
    return r;
}
} // namespace

TEST(ListeDocuments, PagesFiledByDocumentName)
{
    TListeDocuments l;
    EXPECT_EQ(l.NumeroPremierePage(), 0);
    EXPECT_TRUE(l.AjouterPage(QStringLiteral("A"), 1, O::poPortrait, false, Destinataires({"Martin"})));
    EXPECT_TRUE(l.AjouterPage(QStringLiteral("A"), 2, O::poPortrait, false, Destinataires({"Martin"})));
    EXPECT_TRUE(l.AjouterPage(QStringLiteral("B"), 3, O::poLandscape, true, Destinataires({"Bernard"})));
    EXPECT_TRUE(l.AjouterPage(QStringLiteral("A"), 4, O::poPortrait, true, Destinataires({"Martin", "Petit"})));
    // page 3 again, under its own name or another: it stays where it is
    EXPECT_FALSE(l.AjouterPage(QStringLiteral("B"), 3, O::poPortrait, false, Destinataires({})));
    EXPECT_FALSE(l.AjouterPage(QStringLiteral("C"), 3, O::poPortrait, false, Destinataires({})));
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Items(0)->Nom, QStringLiteral("A"));
    EXPECT_EQ(Numeros(*l.Items(0)), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Numeros(*l.Items(1)), (std::vector<int32_t>{3}));
    EXPECT_EQ(Numeros(l.DocumentUnique()), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(l.NumeroPremierePage(), 1);
    EXPECT_EQ(l.NumeroDernierePage(), 4);
    ASSERT_EQ(l.Items(0)->Destinataires.Count(), 2) << "the recipients given with page 4";
    EXPECT_EQ(l.Items(0)->Destinataires[1].Nom, QStringLiteral("Petit"));
    EXPECT_TRUE(l.Items(0)->AvecCadreAdresse);
    EXPECT_TRUE(l.Items(1)->AvecCadreAdresse) << "the refused page changed nothing";
    EXPECT_EQ(l.NombrePagesTotal(), 4);
    EXPECT_EQ(l.NombrePagesDocumentCourant(), 1);
    EXPECT_EQ(l.GetValeur(2), nullptr);
    EXPECT_EQ(l.GetValeur(-1), nullptr);

    // a blank name
    EXPECT_TRUE(l.AjouterPage(QStringLiteral(" \t "), 5, O::poPortrait, false, {}));
    EXPECT_EQ(l.Items(2)->Nom, QStringLiteral("DocumentSansNom"));
    EXPECT_TRUE(l.AjouterPage(QStringLiteral("  A "), 6, O::poPortrait, false, {}));
    EXPECT_EQ(Numeros(*l.Items(0)), (std::vector<int32_t>{1, 2, 4, 6})) << "names are trimmed";
    EXPECT_EQ(l.TrouverOuCreerDocument(QStringLiteral("a"))->Nom, QStringLiteral("a")) << "names are case-sensitive";

    TDocument& unique = l.DocumentUnique();
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(&l.DocumentUnique(), &unique);
    EXPECT_EQ(unique.Pages().Count(), 0);
    EXPECT_EQ(l.NumeroPremierePage(), 0);
    EXPECT_EQ(l.NumeroDernierePage(), 0);
}

TEST(ListeDocuments, PageRangeStaysOrdered)
{
    TListeDocuments vide;
    vide.SetPremierePage(5);
    EXPECT_EQ(vide.NumeroPremierePage(), 0);

    TListeDocuments l;
    for (int32_t p = 1; p <= 10; ++p) l.AjouterPage(QStringLiteral("Classe"), p, O::poPortrait, false, {});
    struct Pas { bool premiere; int32_t valeur; int32_t premiereAttendue; int32_t derniereAttendue; };
    const Pas pas[] = {{true, 0, 1, 10}, {true, 12, 10, 10}, {false, 4, 4, 4}, {false, -3, 1, 1}, {false, 7, 1, 7},
                       {true, 5, 5, 7}, {true, 9, 9, 9}};
    for (const Pas& p : pas) {
        if (p.premiere) l.SetPremierePage(p.valeur);
        else l.SetDernierePage(p.valeur);
        EXPECT_EQ(l.NumeroPremierePage(), p.premiereAttendue) << p.premiere << ' ' << p.valeur;
        EXPECT_EQ(l.NumeroDernierePage(), p.derniereAttendue) << p.premiere << ' ' << p.valeur;
    }
}

TEST(ListeDocuments, PagesReadByPosition)
{
    TDocument d;
    d.AjouterPage(3, O::poLandscape);
    d.AjouterPage(1, O::poPortrait);
    EXPECT_FALSE(d.AjouterPage(3, O::poPortrait));
    EXPECT_EQ(d.Pages()[0].FNumeroPage, 1);
    EXPECT_EQ(d.Pages()[-1].FOrientation, O::poLandscape) << "a negative position counts from the end";
    try {
        (void)d.Pages()[2];
        FAIL() << "no range error";
    } catch (const ERangeError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Erreur de vérification d'étendue"));
    }
    d.Nom = QStringLiteral("Bulletin: Œuvre \"Élève\" 2/3?");
    EXPECT_EQ(d.NomEnAscii(), QStringLiteral("Bulletin OEuvre Eleve 23"));
}
