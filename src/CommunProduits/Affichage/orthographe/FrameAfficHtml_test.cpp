/*
 * Drives the modal dialog from inside its own event loop and checks the labels, the ways of
 * closing and the links that reach the URL opener. Each test hands its checks to
 * QuandDialogueVisible before calling Afficher, because Afficher returns only once the dialog is
 * closed. The callback therefore also has to end the dialog, by a click on its button or by
 * Escape.
 */
#include "CommunProduits/Affichage/orthographe/FrameAfficHtml.h"

#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/visionneuse/VisionneuseEssai_test.h"
#include "network/UrlDecomposee.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

TFrameAfficHtml* CadreDe(TVWCustomBoiteDeDialogue* ADialogue)
{
    // Gives null when the dialog holds another kind of control, hence the ASSERT_NE before each
    // use.
    return dynamic_cast<TFrameAfficHtml*>(ADialogue->Controle());
}

} // namespace

TEST(FrameAfficHtml, EmptyPageShowsBothLabelsAndClosesOnlyByItsButtonOrEscape)
{
    // One full run per way of closing: the button first, then Escape.
    for (const bool parEchap : {false, true}) {
        // Set by the callback and checked after Afficher returns, so a run in which the checks
        // never executed fails instead of passing silently.
        bool vu = false;
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            vu = true;
            TFrameAfficHtml* cadre = CadreDe(d);
            ASSERT_NE(cadre, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Mise à jour impossible"));
            EXPECT_EQ(d->Boutons(), TVWBDBoutons{TVWBDBouton::VWBFermer});
            EXPECT_TRUE(d->Resizeable());
            EXPECT_EQ(cadre->ExplicationErreurComp->Caption(), QStringLiteral("Un proxy empêche la mise à jour."));
            EXPECT_EQ(cadre->MessageErreurComp->Caption(), QStringLiteral("Erreur : 407 Proxy Authentication Required"));
            EXPECT_TRUE(cadre->HTMLViewer->isVisible());
            // An empty page may give no nodes at all or nodes without text; both are accepted.
            EXPECT_TRUE(cadre->HTMLViewer->Document().FlatChildNodes().empty()
                        || NoeudDuType(cadre->HTMLViewer->Document(), TypeHtmlInLine::hiText) == nullptr);
            // a click in the page does not close it
            QTest::mouseClick(cadre->HTMLViewer->viewport(), Qt::LeftButton);
            // Lets any close queued by the click take effect before visibility is checked.
            QApplication::processEvents();
            EXPECT_TRUE(d->isVisible());
            if (parEchap)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                QTest::mouseClick(d->Bouton(TVWBDBouton::VWBFermer), Qt::LeftButton);
        });
        TFrameAfficHtml::Afficher(QStringLiteral("Mise à jour impossible"), QStringLiteral("Un proxy empêche la mise à jour."),
                                  QStringLiteral("407 Proxy Authentication Required"), QString());
        EXPECT_TRUE(vu) << parEchap;
    }
}

TEST(FrameAfficHtml, LinksOfTheProxysPageOpenOnlyWebAndMailAddresses)
{
    QStringList ouvertes;
    // Records the addresses instead of opening them; returning true reports success to the caller.
    DefinirOuvreurUrl([&ouvertes](const QUrl& AUrl) {
        ouvertes << AUrl.toString();
        return true;
    });
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        TFrameAfficHtml* cadre = CadreDe(d);
        ASSERT_NE(cadre, nullptr);
        TVWHTMLViewer* v = cadre->HTMLViewer;
        for (const char* texte : {"connexion", "fichier", "programme", "contact"}) {
            THtmlInLine* n = NoeudTexte(v->Document(), QString::fromUtf8(texte));
            ASSERT_NE(n, nullptr) << texte;
            // Clicks the middle of the text's first rectangle, so the link is hit wherever the
            // layout puts it.
            const TPoint p = Milieu(n->Rects().front());
            QTest::mouseClick(v->Zone(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
        }
        QTest::mouseClick(d->Bouton(TVWBDBouton::VWBFermer), Qt::LeftButton);
    });
    TFrameAfficHtml::Afficher(
        QStringLiteral("Mise à jour impossible"), QStringLiteral("Un proxy empêche la mise à jour."), QStringLiteral("403"),
        QStringLiteral("<p><a href=\"https://proxy.exemple.fr/connexion\">connexion</a></p>"
                       "<p><a href=\"file:///etc/passwd\">fichier</a></p><p><a href=\"/usr/bin/xterm\">programme</a></p>"
                       "<p><a href=\"mailto:support@exemple.fr\">contact</a></p>"));
    // The recorder holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    DefinirOuvreurUrl({});
    // Four links are clicked and two addresses are expected, in click order: the file: link and
    // the bare path must not reach the opener.
    EXPECT_EQ(ouvertes, (QStringList{QStringLiteral("https://proxy.exemple.fr/connexion"),
                                     QStringLiteral("mailto:support@exemple.fr")}));
}
