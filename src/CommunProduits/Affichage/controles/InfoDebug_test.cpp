/*
 * Checks how debug texts are gathered by kind, how one dictionary is folded into another, and how
 * debug commands and text formatters behave. The dictionary tests fill a TypeDicoDebug through
 * AppendOrSetValueDbg and read it back by kind, while the last test runs a command through its
 * bound method. Each test builds its own objects, so their order does not matter.
 */
#include "CommunProduits/Affichage/controles/InfoDebug.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoDebug, ValuesOfOneKindAreJoinedByBr)
{
    TypeDicoDebug d;
    d.AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("<div>a</div>"));
    d.AppendOrSetValueDbg(TypeDebugGenerique::dgErreur, QStringLiteral("e"));
    // A dgErreur text came in between, so the join goes by kind and not by the last text added.
    d.AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("LabelRect: (0,0) (1,1)"));
    EXPECT_EQ(d.Valeur(TypeDebugGenerique::dgInfos), QStringLiteral("<div>a</div><br>LabelRect: (0,0) (1,1)"));
    EXPECT_EQ(d.Valeur(TypeDebugGenerique::dgErreur), QStringLiteral("e"));
    EXPECT_FALSE(d.Contient(TypeDebugGenerique::dgRecommande));
    // Reading a kind that holds nothing gives an empty string and raises nothing.
    EXPECT_EQ(d.Valeur(TypeDebugGenerique::dgRecommande), QString());
}

TEST(InfoDebug, MergeAppendsAndFreesAndANilDictionaryChangesNothing)
{
    TypeDicoDebug d;
    d.AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("x"));
    std::unique_ptr<TypeDicoDebug> nul;
    d.MergeAndFreeDico(nul);
    EXPECT_EQ(nul, nullptr);
    EXPECT_EQ(d.Valeurs().size(), 1u);
    EXPECT_EQ(d.Valeur(TypeDebugGenerique::dgInfos), QStringLiteral("x"));

    auto autre = std::make_unique<TypeDicoDebug>();
    autre->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("y"));
    autre->AppendOrSetValueDbg(TypeDebugGenerique::dgInfosMenu, QStringLiteral("m"));
    d.MergeAndFreeDico(autre);
    // The pointer is emptied by the call, so a merged dictionary cannot be used again through it.
    EXPECT_EQ(autre, nullptr);
    EXPECT_EQ(d.Valeur(TypeDebugGenerique::dgInfos), QStringLiteral("x<br>y"));
    EXPECT_EQ(d.Valeur(TypeDebugGenerique::dgInfosMenu), QStringLiteral("m"));
}

TEST(InfoDebug, CommandsAndFormatters)
{
    struct Cible
    {
        int32_t Tag = -1;
        void Executer(const TDbgCommand& ACmd) { Tag = ACmd.Tag; }
    } cible;
    TDbgCommandList l;
    l.AddCommand(QStringLiteral("ShowCaption := True"), Methode<&Cible::Executer>(&cible), 1, nullptr);
    l.AddCommand(QStringLiteral("ShowCaption := False"), Methode<&Cible::Executer>(&cible), 0, nullptr);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].Name, QStringLiteral("ShowCaption := False"));
    EXPECT_FALSE(l[0].Event);
    // The command is handed to its own handler, which is how Executer reads Tag: it goes from -1
    // to the 1 of this entry.
    l[0].Execute(l[0]);
    EXPECT_EQ(cible.Tag, 1);

    EXPECT_EQ(RectVersTexteDebug(Rect(-3, 4, 50, 60)), QStringLiteral("(-3,4) (50,60)"));
    EXPECT_EQ(ErreurVersHTMLDebug(QStringLiteral("Échec")),
              QStringLiteral("<div style=\"color: red; font-weight: bold;\">Échec</div>"));
}

} // namespace
