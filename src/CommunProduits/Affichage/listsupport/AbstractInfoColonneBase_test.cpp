/*
 * Checks the column defaults, the title fallback, the flags that do not come back, the width rules
 * and the statistics levels. Most tests use the base class directly; the width test uses a
 * descendant with a fixed pixel answer, so a recomputed Largeur can be told from one left alone.
 * Several starting values differ from the expected ones, which makes a missing write visible.
 */
#include "CommunProduits/Affichage/listsupport/AbstractInfoColonneBase.h"

#include <gtest/gtest.h>

namespace {

// A column whose default width in pixels is known, as a grid would compute it.
class TColonneLargeurConnue : public TAbstractInfoColonneBase
{
public:
    using TAbstractInfoColonneBase::TAbstractInfoColonneBase;
    int32_t GetLargeurDefaultAuDPI() override { return 77; }
};

TEST(AbstractInfoColonneBase, ReglesDesTitres)
{
    struct Cas { const char* court; const char* long_; const char* attenduCourt; const char* attenduLong; };
    const Cas cas[] = {
        {"Nom", "", "Nom", "Nom"},
        {"", "Nom complet", "Nom complet", "Nom complet"},
        {"N", "Nom", "N", "Nom"},
        {"", "", "", ""},
    };
    for (const Cas& c : cas) {
        TAbstractInfoColonneBase col(QStringLiteral("nom"), QString::fromUtf8(c.court), QString::fromUtf8(c.long_), 40,
                                     QString(), false, nullptr);
        EXPECT_EQ(col.TitreCourt, QString::fromUtf8(c.attenduCourt)) << c.court << "|" << c.long_;
        EXPECT_EQ(col.TitreLong, QString::fromUtf8(c.attenduLong)) << c.court << "|" << c.long_;
    }
    TAbstractInfoColonneBase col(QStringLiteral("nom"), QStringLiteral("Nom"), QString(), 40, QStringLiteral("aide"),
                                 true, nullptr);
    EXPECT_EQ(col.Nom, QStringLiteral("nom"));
    EXPECT_EQ(col.Largeur, 40);
    EXPECT_EQ(col.LargeurDefautDPI96(), 40);
    EXPECT_EQ(col.HintCelluleTitre(), QStringLiteral("aide"));
    EXPECT_TRUE(col.ToujoursVisible);
    EXPECT_TRUE(col.Autorisee);
    EXPECT_TRUE(col.Editable());
    EXPECT_EQ(col.NombreMinChar, 3);
    EXPECT_EQ(col.NombreMaxChar, 100);
    EXPECT_EQ(col.Borders, (TColonneBorders{TColonneBorder::cbLeft, TColonneBorder::cbRight}));
    EXPECT_TRUE(col.DrawLines);
    EXPECT_TRUE(col.DrawTitleLine);
    EXPECT_EQ(col.TitrePicTxtPosition(), TPicTextPosition::ptpRightPicCenterTxt);

    TAbstractInfoColonneBase parNom(QStringLiteral("n"), 12, QString());
    EXPECT_TRUE(parNom.TitreCourt.isEmpty());
    EXPECT_TRUE(parNom.TitreLong.isEmpty());
    EXPECT_EQ(parNom.Largeur, 12);
}

TEST(AbstractInfoColonneBase, FixedEtIsListBreakerNeRestaurentRien)
{
    // ToujoursVisible starts true, so the false seen after SetFixed(true) can come from that call
    // alone.
    TAbstractInfoColonneBase col(QStringLiteral("c"), QStringLiteral("C"), QString(), 10, QString(), true, nullptr);
    col.SetFixed(true);
    EXPECT_TRUE(col.Fixed());
    EXPECT_FALSE(col.ToujoursVisible);
    // Releasing the column changes FFixed but does not bring back the earlier true.
    col.SetFixed(false);
    EXPECT_FALSE(col.ToujoursVisible);

    col.SetIsListBreaker(true);
    EXPECT_FALSE(col.DrawTitleLine);
    col.SetIsListBreaker(false);
    EXPECT_FALSE(col.IsListBreaker());
    EXPECT_FALSE(col.DrawTitleLine);
}

TEST(AbstractInfoColonneBase, NombreDefaultChar)
{
    for (const int32_t n : {0, -4}) {
        TColonneLargeurConnue col(QStringLiteral("c"), QStringLiteral("C"), QString(), QStringLiteral("XXXX"),
                                  QString(), false, nullptr);
        // The sample-text constructor leaves Largeur at 0. With 50 set by hand, an unwanted
        // recomputation would show as 77.
        col.Largeur = 50;
        col.SetNombreDefaultChar(n);
        EXPECT_EQ(col.NombreDefaultChar(), n);
        EXPECT_EQ(col.Largeur, 50) << n;
        EXPECT_EQ(col.ChaineLargeurInitialeUC, QStringLiteral("XXXX")) << n;
    }

    // The pixel constructor sets the 96 DPI default to 50, and the sample text is added by hand,
    // so the two resets checked below have something to clear.
    TColonneLargeurConnue col(QStringLiteral("c"), QStringLiteral("C"), QString(), 50, QString(), false, nullptr);
    col.ChaineLargeurInitialeUC = QStringLiteral("XXXX");
    col.SetNombreDefaultChar(8);
    EXPECT_EQ(col.Largeur, 77);
    EXPECT_EQ(col.LargeurDefautDPI96(), 0);
    EXPECT_TRUE(col.ChaineLargeurInitialeUC.isEmpty());

    col.Largeur = 120;   // as read from the saved settings
    col.SetLargeurLuePersistance();
    // Without the saved-settings flag this call would set Largeur back to 77; the count still
    // moves from 8 to 10.
    col.SetNombreDefaultChar(10);
    EXPECT_EQ(col.NombreDefaultChar(), 10);
    EXPECT_EQ(col.Largeur, 120);
}

TEST(AbstractInfoColonneBase, UneColonneSansSurchargeNeDessineRien)
{
    TAbstractInfoColonneBase col(QStringLiteral("c"), 10, QString());
    TListOkTDrawState etat{TOkTDrawState::gdSelected};
    // The text "x" and the selected state serve as markers: they must come back unchanged when
    // GetInfosCell declines to describe the cell.
    TypeInfosCell infos = TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify, {});
    EXPECT_FALSE(col.GetInfosCell(1, etat, infos));
    EXPECT_EQ(etat, TListOkTDrawState{TOkTDrawState::gdSelected});
    EXPECT_EQ(infos.FTexte, QStringLiteral("x"));
    EXPECT_EQ(col.GetActionEdition(1, 0), TypeActionEdition::aeDblClick);
    EXPECT_TRUE(col.EditableAvecProcedureEdition());
    EXPECT_EQ(col.GetCanvasExport(), nullptr);
    // Starts true so that the false below proves the method wrote to it.
    bool rafraichir = true;
    col.DessinerCelluleOverlay(0, 0, TRect{}, nullptr, false, rafraichir);
    EXPECT_FALSE(rafraichir);
    TypeInfoCumul cumul;
    EXPECT_TRUE(col.CompleterInfosCumul(1, cumul, infos));
    EXPECT_EQ(col.GetFixedBottomCursor(0, 0, 0, 0), crDefault);
    EXPECT_TRUE(col.HintFixedRightCol(0).isEmpty());
}

TEST(AbstractInfoColonneBase, GetNiveauxStat)
{
    TAbstractInfoColonneBase col(QStringLiteral("c"), 10, QString());
    // Both start at 0, so the -1 read below must have been written by the call.
    int32_t mini = 0, maxi = 0;
    EXPECT_FALSE(col.GetNiveauxStat(0, mini, maxi));
    EXPECT_EQ(mini, -1);
    EXPECT_EQ(maxi, -1);
    for (const int32_t n : {2, 0, 3, 1}) {
        TypeInfosCell c;
        c.Level = n;
        col.FStatInfosCell.append(c);
    }
    EXPECT_TRUE(col.GetNiveauxStat(2, mini, maxi));
    EXPECT_EQ(mini, 1);
    EXPECT_EQ(maxi, 3);
    // Index 4 equals the number of descriptors, so no level is looked at and the earlier 1 and 3
    // are replaced by -1.
    EXPECT_FALSE(col.GetNiveauxStat(4, mini, maxi));
}

} // namespace
