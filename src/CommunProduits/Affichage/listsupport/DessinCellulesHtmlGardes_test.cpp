// HTML cells painted from documents kept by text: the same picture as parsing every cell at
// every paint, whatever the states, zoom, theme and search, and a repaint that parses nothing.
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "testing/ModeAffichage.h"

#include <gtest/gtest.h>
#include <memory>

using namespace EssaiColonnes;

namespace {

class TProprietaireDg : public TProprietaireEssai
{
public:
    bool TexteRechercheRapide(QString& ATexte) const override
    {
        ATexte = FRecherche;
        return !FRecherche.isEmpty();
    }
    QString FRecherche;
};

// Column 1: a text of its own on each row; column 3: the same text on every row, so that
// cells sharing a text differ by their states.
struct TGrilleDg
{
    QWidget FHote;
    TProprietaireDg FOwner;
    TVelloriaListe FGrille{&FOwner, &FHote};
    RefPtr<IInterfaceurListe> FSource;

    TGrilleDg(int32_t ACapacite, int32_t AZoom, const QString& ARecherche)
    {
        FOwner.FRecherche = ARecherche;
        FGrille.SetDefaultRowHeight(20);
        FGrille.resize(560, 260);
        for (int32_t i = 0; i < 4; ++i)
            FGrille.AjouterColonne(new TColonneEssai(QStringLiteral("C%1").arg(i), 130, QString()));
        FGrille.SetRowCount(40);
        FGrille.SetFixedRows(1);
        FGrille.SetFixedCols(1);
        FGrille.ReinitialiserTopLeft();
        auto* source = NewObject<TInterfaceurEssai>(40);
        FSource = source;
        FGrille.SetInterfaceurListe(source);
        FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecMultiSelec});
        FGrille.Dessin().SetCapaciteDocumentsGardes(ACapacite);
        for (int32_t c = 0; c < 4; ++c) {
            auto* col = static_cast<TColonneEssai*>(FGrille.ColonneAffichee(c));
            col->FInfos = [c](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
                if (c == 1)
                    I = TypeInfosCell::CreateHtmlStd(
                        QStringLiteral("<b>Cours</b> %1 <i>salle</i> <font color=\"#C0392B\">%2</font>").arg(N).arg(N % 7));
                else if (c == 3)
                    I = TypeInfosCell::CreateHtmlStd(QStringLiteral("<u>Lundi</u> <b>cours</b> 8h30"));
                else
                    I = TypeInfosCell::CreateStd(QStringLiteral("Texte %1").arg(N), TAlignment::taLeftJustify, QString());
                return true;
            };
        }
        if (AZoom > 1) FGrille.Zoomer(AZoom - 1);
    }
    QImage Peindre()
    {
        FGrille.InvaliderListe();
        FGrille.PeindreGrille();
        return FGrille.Image().copy();
    }
    void Selectionner(std::initializer_list<uint32_t> ALignes)
    {
        FGrille.AffecterLignesSelectionnees(TypeEnsemble<uint32_t>(ALignes));
    }
};

}   // namespace

TEST(DocumentsHtmlGardes, MemeImageQueSansLesGarderEtRienAAnalyserAuRetour)
{
    struct Cas
    {
        const char* Nom;
        int32_t     Capacite;   // of the kept grid; the reference keeps nothing
        int32_t     Zoom;
        bool        Sombre;
        const char* Recherche;
    };
    const Cas cas[] = {
        {"simple", TDessinCellules::CapaciteDocumentsGardesParDefaut, 1, false, ""},
        {"zoom 3, sombre", TDessinCellules::CapaciteDocumentsGardesParDefaut, 3, true, ""},
        {"recherche", TDessinCellules::CapaciteDocumentsGardesParDefaut, 1, false, "cours"},
        // Fewer kept than cells on screen: documents are dropped and made again within one paint.
        {"capacite 3", 3, 1, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const ModeAffichage theme(c.Sombre);
        TGrilleDg reference(0, c.Zoom, QString::fromUtf8(c.Recherche));
        TGrilleDg gardee(c.Capacite, c.Zoom, QString::fromUtf8(c.Recherche));
        const bool toutGarde = c.Capacite > 20;

        // Rows 2 and 3 selected: the shared text in column 3 is shown selected and not.
        for (TGrilleDg* g : {&reference, &gardee}) g->Selectionner({2, 3});
        const QImage attendue = reference.Peindre();
        const int64_t analysesReference = reference.FGrille.Dessin().NombreAnalysesHTML();
        EXPECT_EQ(reference.Peindre(), attendue);
        // Without keeping, every paint parses every HTML cell again.
        EXPECT_EQ(reference.FGrille.Dessin().NombreAnalysesHTML(), 2 * analysesReference);
        EXPECT_EQ(reference.FGrille.Dessin().NombreDocumentsGardes(), 0);

        EXPECT_EQ(gardee.Peindre(), attendue);
        const int64_t analyses = gardee.FGrille.Dessin().NombreAnalysesHTML();
        const int64_t misesEnPage = gardee.FGrille.Dessin().NombreMisesEnPageGardees();
        EXPECT_GT(analyses, 0);
        EXPECT_EQ(gardee.Peindre(), attendue);
        if (toutGarde) {
            // One document per distinct text and state, none parsed or laid out again.
            EXPECT_LT(analyses, analysesReference);
            EXPECT_EQ(gardee.FGrille.Dessin().NombreAnalysesHTML(), analyses);
            EXPECT_EQ(gardee.FGrille.Dessin().NombreMisesEnPageGardees(), misesEnPage);
        } else {
            EXPECT_EQ(gardee.FGrille.Dessin().NombreDocumentsGardes(), c.Capacite);
        }

        // The selection moves: no cell keeps another's selected look.
        for (TGrilleDg* g : {&reference, &gardee}) g->Selectionner({4});
        EXPECT_EQ(gardee.Peindre(), reference.Peindre());
        for (TGrilleDg* g : {&reference, &gardee}) g->Selectionner({});
        EXPECT_EQ(gardee.Peindre(), reference.Peindre());
    }
}

TEST(DocumentsHtmlGardes, CapaciteReduiteEtOubli)
{
    TGrilleDg g(TDessinCellules::CapaciteDocumentsGardesParDefaut, 1, QString());
    const QImage attendue = g.Peindre();
    TDessinCellules& d = g.FGrille.Dessin();
    ASSERT_GT(d.NombreDocumentsGardes(), 5);
    d.SetCapaciteDocumentsGardes(5);
    EXPECT_EQ(d.NombreDocumentsGardes(), 5);
    d.OublierDocumentsGardes();
    EXPECT_EQ(d.NombreDocumentsGardes(), 0);
    const int64_t analyses = d.NombreAnalysesHTML();
    EXPECT_EQ(g.Peindre(), attendue);
    EXPECT_GT(d.NombreAnalysesHTML(), analyses);
    EXPECT_EQ(d.NombreDocumentsGardes(), 5);
}
