// The rules viewer: rows in a fixed order whatever the caller's, the tick or the cross by
// whether a rule is met, the rows without marks, the special-character row's line break, and
// the pictures present in the program's resources.
#include "console/users/ViewerContraintesMDP.h"

#include "CommunProduits/Affichage/drawing/VWPngImage.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using L = TLigneAAfficher;

// Checks the exact markup of marked rows, and that a row absent from the map is absent from the
// document.
TEST(ViewerContraintesMDP, RowsInTheirOrderWithTheTickOrTheCross)
{
    // The entries are given out of order on purpose: the map sorts them by enumeration value, so
    // Taille must come out first, then Chiffre, then Login.
    const QString html = TViewerContraintesMDP::HtmlContraintes(12, {{L::Login, false}, {L::Taille, true}, {L::Chiffre, false}}, true);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<div>Le mot de passe doit :</div><table>"))) << html.toStdString();
    EXPECT_TRUE(html.endsWith(QStringLiteral("</table>")));
    const QString img = QStringLiteral("<img style=\"margin-left: 3px; margin-right: 3px;\" resourceid=\"%1\"/>");
    const QString attendu = QStringLiteral("<tr><td style=\"vertical-align: top;\">") + img.arg(QStringLiteral("CocheVerte")) +
                            QStringLiteral("</td><td>contenir au moins 12 caractères</td></tr>") +
                            QStringLiteral("<tr><td style=\"vertical-align: top;\">") + img.arg(QStringLiteral("CocheCroixRouge")) +
                            QStringLiteral("</td><td>contenir au moins un caractère numérique</td></tr>") +
                            QStringLiteral("<tr><td style=\"vertical-align: top;\">") + img.arg(QStringLiteral("CocheCroixRouge")) +
                            QStringLiteral("</td><td>être différent du nom et de l'identifiant</td></tr>");
    // The three rows are searched for as one unbroken string, so a wrong order, a wrong mark or an
    // extra row between them fails the test.
    EXPECT_TRUE(html.contains(attendu)) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("une lettre")));
}

TEST(ViewerContraintesMDP, WithoutMarksEveryRowHasAnEmptyCellAndTheBreakIsKept)
{
    TypeLignesContraintesMDP toutes;
    // The loop relies on the enumerators being consecutive and NouveauMDP being the last; a row
    // added after it would not be covered, and one added before it changes the count of 7 below.
    for (int o = 0; o <= int(L::NouveauMDP); ++o) toutes[L(o)] = true;
    const QString html = TViewerContraintesMDP::HtmlContraintes(8, toutes, false);
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_EQ(html.count(QStringLiteral("<tr><td style=\"width: 22px;\"></td><td>")), 7);
    EXPECT_TRUE(html.contains(QStringLiteral("caractère spécial <br/>(ni lettre, ni chiffre)")));
    // Each fragment belongs to one row's text, so its first position tells where that row is.
    const QStringList ordre{QStringLiteral("8 caractères"), QStringLiteral("numérique"), QStringLiteral("une lettre"),
                            QStringLiteral("spécial"), QStringLiteral("majuscules"), QStringLiteral("identifiant"),
                            QStringLiteral("actuel")};
    // Starting at -1 also catches a missing text: indexOf then returns -1, which is not greater
    // than any earlier position.
    qsizetype avant = -1;
    for (const QString& t : ordre) {
        const qsizetype ici = html.indexOf(t);
        EXPECT_GT(ici, avant) << t.toStdString();
        avant = ici;
    }
}

TEST(ViewerContraintesMDP, APolicysRowsAndThePicturesInTheResources)
{
    using O = TypeOptionGenerationMotDePasse;
    const TypeLignesContraintesMDP l = TViewerContraintesMDP::LignesDePolitique(
        {O::OGMDP_AvecAuMoinsUneLettre, O::OGMDP_AvecControleIdentifiantDifferent}, true);
    // The length row appears though no option asks for it, and the identifier option comes out as
    // Login.
    EXPECT_EQ(l, (TypeLignesContraintesMDP{{L::Taille, false}, {L::Lettre, false}, {L::Login, false}, {L::NouveauMDP, false}}));
    // The first two names are those LigneContrainteMDP writes as resourceid; a renamed picture
    // would leave the marks blank without any build error.
    for (const char* nom : {"CocheVerte", "CocheCroixRouge", "Cnil"})
        EXPECT_TRUE(QFile::exists(CheminRessourcePng(QString::fromLatin1(nom)))) << nom;

    TViewerContraintesMDP viewer;
    // The starting height of 10 is far below what the rows need, so a passing size hint must come
    // from the loaded text: a title and four rows, against a threshold of three text lines.
    viewer.resize(300, 10);
    viewer.AfficherContraintes(10, l, true);
    // the viewer takes the rows' height at its width
    EXPECT_GT(viewer.sizeHint().height(), 3 * viewer.fontMetrics().height());
}

} // namespace
