#include "CommunProduits/Affichage/skinliste/VWSkinListeParametrable.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>

using namespace EssaiColonnes;

namespace {

// A manager that writes down what it hears.
class TGestionnaireColonnesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireColonnes>
{
    VW_CLASS(TGestionnaireColonnesEssai, TObjetInterfacable)
public:
    TGestionnaireColonnesEssai() : inherited(true) {}
    void ActualiserPointeurInfosColonne() override { Journal << QStringLiteral("actualiser"); }
    void SurColonneDeplacee() override { Journal << QStringLiteral("deplacee"); }
    void SurTrierColonnes(const QList<int32_t>& ATris) override
    {
        Journal << QStringLiteral("tris %1").arg(ATris.size());
    }
    bool SurAutoriserBoutonBas(TVWSkinTransfert*) override { return true; }
    bool SurAutoriserBoutonHaut(TVWSkinTransfert*) override { return true; }
    void SurListeChange(TVWSkinTransfert*) override {}
    bool SurRequetePassage(uint32_t) override { return true; }
    void SurMoveItem(TVWSkinTransfert*, uint32_t, uint32_t) override {}
    QString SurInfoDragDestination(TVWSkinTransfert*, int32_t, int32_t) override { return {}; }
    QString SurInfoDragOrigine(TVWSkinTransfert*, int32_t, int32_t) override { return {}; }

    QStringList Journal;
};

// A box of ALargeur pixels (zone on screen: 80 % of it) holding one column per printed width
// (in tenths of a millimetre), parented and shown the way a host does it.
struct BoiteMiseEnPage
{
    QWidget hote;
    TVWSkinListeParametrable* B = nullptr;
    int32_t Definitions = 0;

    BoiteMiseEnPage(std::initializer_list<int32_t> ALargeursMM, double AZoneMM, int32_t ALargeur = 500)
    {
        B = new TVWSkinListeParametrable;
        const QList<int32_t> largeurs(ALargeursMM);
        B->SurDefinirColonne = [this, largeurs](QObject*) {
            ++Definitions;
            for (int32_t i = 0; i < largeurs.size(); ++i) {
                auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 50, QString());
                c->Autorisee = true;
                c->TitreCourt = c->TitreLong = QStringLiteral("Colonne %1").arg(i + 1);
                c->LargeurMM = largeurs[i];
                B->Liste()->AjouterColonne(c);
            }
        };
        B->SetLargeurZoneMM(AZoneMM);
        hote.resize(ALargeur + 40, 400);
        B->setParent(&hote);
        B->setGeometry(10, 10, ALargeur, 260);
        hote.show();
    }

    TVelloriaListe& Grille() const { return *B->Liste()->Liste(); }
    int32_t Separation() const { return B->PanelSeparation()->x(); }
    int32_t GaucheEntete() const { return B->PanelZoneImprimee()->x(); }
    QString Bulle(int32_t AColonne, int32_t ALigne) const
    {
        int32_t sup = 0;
        QString texte;
        B->Liste()->DoSurAccederHint(AColonne, ALigne, QString(), sup, texte);
        return texte;
    }
};

TEST(ListeParametrable, CreationTitreTextesEtLignesDeTitre)
{
    BoiteMiseEnPage b({}, 0);
    EXPECT_EQ(b.B->Caption(), QStringLiteral(" Organisation des colonnes "));
    EXPECT_EQ(b.B->Liste()->GetZoneLibre()->Caption(),
              QStringLiteral("- Modifiez l'ordre des colonnes en les déplaçant à la souris.\r\n"
                             "- Modifiez la largeur des colonnes à la souris ou en saisissant une nouvelle valeur en mm."));
    EXPECT_TRUE(b.B->Liste()->GetZoneLibre()->Visible());
    EXPECT_EQ(b.B->RapportPositionHorsZone(), 0.8);
    EXPECT_EQ(b.B->NombreLignesTitre(), 1);
    EXPECT_EQ(b.B->NombreTris(), 1);
    EXPECT_EQ(b.B->PanelZoneImprimee()->height(), 18);
    EXPECT_EQ(b.B->PanelSeparation()->width(), 2);
    // While the zone has no width everything reads 0 mm.
    EXPECT_EQ(b.B->TexteZoneImprimee(), QStringLiteral("Zone imprimée : 0 mm"));
    EXPECT_EQ(b.B->MMVersPixels(50), 0);

    b.B->SetNombreLignesTitre(2);
    EXPECT_EQ(b.B->Liste()->GetRowCount(), 3);
    EXPECT_EQ(b.B->Liste()->GetFixedRows(), 2);
    EXPECT_EQ(b.B->NombreLignesTitre(), 2);
}

TEST(ListeParametrable, ActivationParLeParent)
{
    BoiteMiseEnPage b({400, 300}, 180);
    // The host's columns came once, when the box got its parent, and took their printed widths.
    EXPECT_EQ(b.Definitions, 1);
    EXPECT_EQ(b.B->Liste()->GetColCount(), 2);
    EXPECT_EQ(b.B->LargeurZonePX(), 400);
    EXPECT_EQ(b.Grille().GetColWidths(0), 89);   // 40 mm of 180 over 400 px: 88.9
    EXPECT_EQ(b.Grille().GetColWidths(1), 67);   // 30 mm: 66.7
    // Every row, the header and three more rows.
    QWidget parent;
    auto* autre = new TVWSkinListeParametrable;
    autre->setParent(&parent);
    EXPECT_EQ(autre->GetClientRectAtypique().Height(),
              autre->Liste()->GetHauteurIdeale() + 18 + 3 * autre->Liste()->GetDefaultRowHeight());
}

TEST(ListeParametrable, RapportHorsZoneAccepteSeulementDe0Exclu_A1)
{
    struct Cas { double valeur; double attendu; };
    const Cas cas[] = {{0, 0.8}, {-0.5, 0.8}, {1.5, 0.8}, {std::nan(""), 0.8}, {1, 1}, {0.5, 0.5}};
    for (const Cas& c : cas) {
        BoiteMiseEnPage b({400}, 180);
        int32_t signalements = 0;
        b.B->ActualiserPointeurInfosColonne = [&](QObject*) { ++signalements; };
        b.B->SetRapportPositionHorsZone(c.valeur);
        EXPECT_EQ(b.B->RapportPositionHorsZone(), c.attendu) << c.valeur;
        EXPECT_EQ(signalements, c.attendu == 0.8 ? 0 : 1) << c.valeur;
        // The pixels of the zone wait for the next resize.
        EXPECT_EQ(b.B->LargeurZonePX(), 400) << c.valeur;
        b.B->resize(600, b.B->height());
        EXPECT_EQ(b.B->LargeurZonePX(), int32_t(std::trunc(c.attendu * 600))) << c.valeur;
    }
}

TEST(ListeParametrable, ConversionsArrondiesAuPair)
{
    // 100 mm over 400 px: 0.25 mm a pixel, so the halves are exact.
    BoiteMiseEnPage b({}, 100);
    struct Cas { double mm; int32_t px; };
    for (const Cas c : {Cas{0.125, 0}, Cas{0.375, 2}, Cas{0.625, 2}, Cas{0.875, 4}, Cas{-0.375, -2}, Cas{25, 100}})
        EXPECT_EQ(b.B->MMVersPixels(c.mm), c.px) << c.mm;
    EXPECT_EQ(b.B->PixelsVersMM(3), 0.75);
    // A zone without pixels converts nothing.
    TVWSkinListeParametrable sansTaille;
    sansTaille.SetLargeurZoneMM(100);
    EXPECT_EQ(sansTaille.PixelsVersMM(50), 0);
}

TEST(ListeParametrable, SeparateurSansColonneResteEnPlace)
{
    BoiteMiseEnPage b({}, 180);
    const QRect avant = b.B->PanelSeparation()->geometry();
    b.B->AppliquerLargeurs();
    b.B->SetLargeurZoneMM(200);
    EXPECT_EQ(b.B->PanelSeparation()->geometry(), avant);
    EXPECT_EQ(b.B->Liste()->GetColCount(), 0);
}

TEST(ListeParametrable, PositionDuSeparateur)
{
    // 180 mm over 400 px. Columns that fit count their pixels and lines; the millimetres left
    // over are converted. The first column that reaches the zone's edge ends the count even
    // when a later, narrower one would still fit.
    struct Cas { std::initializer_list<int32_t> largeurs; int32_t attendu; const char* nom; };
    const Cas cas[] = {
        {{400, 300}, 89 + 1 + 67 + 1 + 244, "toutes dans la zone"},         // 110 mm left: 244.4
        {{1000, 900, 50}, 223 + 178, "arrêt à la deuxième colonne"},         // 80 mm left: 177.8
        {{2000, 50}, 400, "la première dépasse"},
    };
    for (const Cas& c : cas) {
        BoiteMiseEnPage b(c.largeurs, 180);
        EXPECT_EQ(b.Separation(), b.GaucheEntete() + c.attendu) << c.nom;
        EXPECT_EQ(b.B->PanelSeparation()->y(), b.B->PanelZoneImprimee()->y()) << c.nom;
        EXPECT_EQ(b.B->PanelSeparation()->height(), 18 + b.Grille().height()) << c.nom;
    }
}

TEST(ListeParametrable, DefilementDecaleLeSeparateur)
{
    BoiteMiseEnPage b({1000, 1000, 1000, 1000}, 180, 300);   // 240 px of zone, columns of 133 px
    const int32_t avant = b.Separation();
    b.Grille().SetLeftCol(1);
    EXPECT_EQ(b.B->DecalageGauche(), -133);
    EXPECT_EQ(b.Separation(), avant - 133);
}

TEST(ListeParametrable, EnteteCoteeEtFleches)
{
    BoiteMiseEnPage b({400}, 180);
    for (const int32_t hauteur : {18, 17}) {
        b.B->PanelZoneImprimee()->setFixedHeight(hauteur);
        TRecordingCanvas c;
        b.B->PanelZoneImprimee()->Tracer(c);
        const auto fleches = c.DuGenre(TRecordedPrimitive::Genre::Polygon);
        ASSERT_EQ(fleches.size(), 2u) << hauteur;
        // Arrow heads of 15: their points span 16 rows from y = 1.
        for (const TRecordedPrimitive& f : fleches) {
            int32_t haut = INT32_MAX, bas = INT32_MIN;
            for (const TPoint& p : f.Points) haut = std::min(haut, p.Y), bas = std::max(bas, p.Y);
            EXPECT_EQ(haut, 1) << hauteur;
            EXPECT_EQ(bas - haut, 16) << hauteur;
        }
        // The left one points left from x = 0; the right one ends twice its width before the separator.
        EXPECT_EQ(fleches[0].Points[1].X, 0) << hauteur;
        EXPECT_EQ(fleches[1].Points[0].X, b.Separation() - 16) << hauteur;
        bool texte = false;
        for (const TRecordedPrimitive& p : c.Primitives())
            texte = texte || p.Texte.contains(QStringLiteral("Zone imprimée : 180 mm"));
        EXPECT_TRUE(texte) << hauteur;
    }
    struct Cas { double zone; const char* texte; };
    for (const Cas c : {Cas{180, "Zone imprimée : 180 mm"}, Cas{180.5, "Zone imprimée : 180 mm"},
                        Cas{181.5, "Zone imprimée : 182 mm"}, Cas{-3, "Zone imprimée : -3 mm"}}) {
        b.B->SetLargeurZoneMM(c.zone);
        EXPECT_EQ(b.B->TexteZoneImprimee(), QString::fromUtf8(c.texte)) << c.zone;
    }
}

TEST(ListeParametrable, BullesEnMillimetres)
{
    BoiteMiseEnPage b({426, 425, 435, 0}, 180);
    struct Cas { int32_t colonne, ligne; const char* bulle; };
    for (const Cas c : {Cas{1, 0, ""}, Cas{1, -1, ""}, Cas{1, 1, "43 mm"}, Cas{2, 3, "42 mm"}, Cas{3, 1, "44 mm"},
                        Cas{4, 1, "0 mm"}, Cas{9, 1, "0 mm"}})
        EXPECT_EQ(b.Bulle(c.colonne, c.ligne), QString::fromUtf8(c.bulle)) << c.colonne << ' ' << c.ligne;
}

TEST(ListeParametrable, CurseurDoubleClicSurLesLignes)
{
    BoiteMiseEnPage b({400, 300}, 180);
    b.Grille().SetRowCount(4);
    const TRect titre = b.Grille().CellRect(0, 0, true), donnee = b.Grille().CellRect(1, 2, true);
    b.Grille().MouseMove(Qt::NoButton, {}, donnee.Left + 3, donnee.Top + 3);
    EXPECT_EQ(b.B->Liste()->GetCursor(), 1);
    EXPECT_EQ(b.Grille().Curseur(), 1);
    b.Grille().MouseMove(Qt::NoButton, {}, titre.Left + 20, titre.Top + 3);
    EXPECT_EQ(b.B->Liste()->GetCursor(), crDefault);
    EXPECT_EQ(b.Grille().Curseur(), crDefault);
}

TEST(ListeParametrable, LargeurTireeALaSouris)
{
    BoiteMiseEnPage b({400, 300}, 180);
    QStringList journal;
    b.B->ActualiserPointeurInfosColonne = [&](QObject*) { journal << QStringLiteral("actualiser"); };
    QList<TRect> bandes;
    QList<QString> textes;
    // The feedback the box draws while the border moves, recorded beside the grid's own.
    TRecordingCanvas trace;
    b.Grille().OnDessinRedim = [&](TCanvas&, int32_t ACol, const TRect& ABande) {
        bandes << ABande;
        b.B->DessinerRedimensionnement(trace, ACol, ABande);
    };
    b.Grille().SetToleranceClic(QSize(4, 4));
    b.Grille().grab();   // the overlay exists once the grid has painted
    const TRect c0 = b.Grille().CellRect(0, 0, true);
    b.Grille().MouseDown(Qt::LeftButton, {}, c0.Right, 5);
    b.Grille().MouseMove(Qt::LeftButton, {}, c0.Left + 100, 5);
    ASSERT_EQ(bandes.size(), 1);
    EXPECT_EQ(bandes[0].Width(), 100);
    for (const TRecordedPrimitive& p : trace.Primitives())
        if (!p.Texte.isEmpty()) textes << p.Texte;
    EXPECT_EQ(textes, QList<QString>{QStringLiteral("45 mm")});   // 100 px: 45 mm
    b.Grille().MouseUp(Qt::LeftButton, {}, c0.Left + 100, 5);
    // 100 px of 400 for 180 mm: 450 tenths.
    EXPECT_EQ(b.B->Liste()->GetInfoColonneParPosition(0)->LargeurMM, 450);
    EXPECT_EQ(journal, QStringList{QStringLiteral("actualiser")});
    EXPECT_EQ(b.Bulle(1, 1), QStringLiteral("45 mm"));
}

TEST(ListeParametrable, RetourDuRedimensionnement)
{
    // Two columns of 40 and 30 mm in 180 mm over 400 px; column 0 is being sized.
    BoiteMiseEnPage b({400, 300}, 180);
    const int32_t rangee = b.Grille().DefaultRowHeight();
    struct Cas { int32_t largeur; bool rempli; const char* texte; };
    // 150 mm and the other 30 fill the zone exactly: the bar sits on the separator between two arrows.
    for (const Cas c : {Cas{100, false, "45 mm"}, Cas{333, true, "150 mm"}}) {
        TRecordingCanvas trace;
        const TRect bande = Rect(0, 0, c.largeur, 200);
        b.B->DessinerRedimensionnement(trace, 0, bande);
        const auto barres = trace.DuGenre(TRecordedPrimitive::Genre::Rectangle);
        ASSERT_EQ(barres.size(), 1u) << c.largeur;
        // the other column and a line after each column left of the separator
        const int32_t x = c.rempli ? b.Separation() - b.B->Liste()->x() : 67 + 2 + c.largeur;
        EXPECT_EQ(barres[0].Rect, Rect(x - 2, 0, x + 2, 200)) << c.largeur;
        EXPECT_EQ(barres[0].Brush.Color, CouleurRouge(false)) << c.largeur;
        const auto fleches = trace.DuGenre(TRecordedPrimitive::Genre::Polygon);
        EXPECT_EQ(fleches.size(), c.rempli ? 2u : 0u) << c.largeur;
        QString texte;
        TRect rect;
        for (const TRecordedPrimitive& p : trace.Primitives())
            if (!p.Texte.isEmpty()) texte = p.Texte, rect = p.Rect;
        EXPECT_EQ(texte, QString::fromUtf8(c.texte)) << c.largeur;
        const int32_t h = c.rempli ? rangee / 2 : 0;
        EXPECT_GE(rect.Left, std::min(c.largeur + h + 4, b.Grille().width() - rect.Width()) - 1) << c.largeur;
    }
    // Without a zone only the width shows.
    BoiteMiseEnPage sansZone({400}, 0);
    TRecordingCanvas trace;
    sansZone.B->DessinerRedimensionnement(trace, 0, Rect(0, 0, 80, 200));
    EXPECT_TRUE(trace.DuGenre(TRecordedPrimitive::Genre::Rectangle).empty());
}

// The pixels in the hatch colour over eight rows inside data row 1, from x = ADe to AA of the grid.
int32_t PixelsHachuresMiseEnPage(BoiteMiseEnPage& ABoite, int32_t ADe, int32_t AA)
{
    ABoite.Grille().InvaliderListe();
    const QImage image = ABoite.Grille().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TColor c = ColorToRGB(CouleurTexteSecondaire());
    const QRgb hachure = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    const TRect ligne = ABoite.Grille().CellRect(1, 1, true);
    int32_t n = 0;
    for (int32_t y = ligne.Top + 4; y < ligne.Top + 12; ++y)
        for (int32_t x = std::max(ADe, 0); x < std::min(AA, image.width()); ++x) n += image.pixel(x, y) == hachure;
    return n;
}

TEST(ListeParametrable, HachuresAuDelaDeLaZone)
{
    // Two columns of 100 mm (222 px each) in 180 mm over 400 px: the second passes the zone's
    // edge, and what of it lies beyond is hatched with a backward diagonal, one pixel in eight
    // along each row.
    BoiteMiseEnPage b({1000, 1000}, 180);
    const int32_t limite = b.Separation() - b.B->Liste()->x();
    ASSERT_EQ(limite, 401);
    EXPECT_EQ(PixelsHachuresMiseEnPage(b, limite + 4, limite + 36), 8 * 4);
    EXPECT_EQ(PixelsHachuresMiseEnPage(b, limite - 40, limite - 8), 0);
    // Columns that end inside the zone leave nothing to hatch.
    BoiteMiseEnPage dansLaZone({400, 300}, 180);
    EXPECT_EQ(PixelsHachuresMiseEnPage(dansLaZone, 0, 10000), 0);
}

TEST(ListeParametrable, EvenementsSinonGestionnaire)
{
    BoiteMiseEnPage b({400, 300}, 180);
    RefPtr<TGestionnaireColonnesEssai> g(NewObject<TGestionnaireColonnesEssai>());
    b.B->SetGestionnaire(g.Get());
    b.B->SignalerModificationColonnes();
    b.B->ListeColonneDeplacee(nullptr, 0, 1);
    b.B->ListeTrisChanges(nullptr, {1, 2});
    EXPECT_EQ(g->Journal, (QStringList{QStringLiteral("actualiser"), QStringLiteral("actualiser"),
                                       QStringLiteral("deplacee"), QStringLiteral("tris 2")}));

    g->Journal.clear();
    QStringList evenements;
    b.B->ActualiserPointeurInfosColonne = [&](QObject* S) { evenements << (S == b.B ? "actualiser" : "?"); };
    b.B->SurColonneDeplacee = [&](QObject*, int32_t ADe, int32_t AVers) {
        evenements << QStringLiteral("deplacee %1 %2").arg(ADe).arg(AVers);
    };
    b.B->SurTrierColonnes = [&](QObject*, const QList<int32_t>& T) { evenements << QStringLiteral("tris %1").arg(T.size()); };
    b.B->SignalerModificationColonnes();
    b.B->ListeColonneDeplacee(nullptr, 0, 1);
    b.B->ListeTrisChanges(nullptr, {1});
    EXPECT_EQ(evenements, (QStringList{QStringLiteral("actualiser"), QStringLiteral("actualiser"),
                                       QStringLiteral("deplacee 0 1"), QStringLiteral("tris 1")}));
    EXPECT_TRUE(g->Journal.isEmpty());
}

} // namespace
