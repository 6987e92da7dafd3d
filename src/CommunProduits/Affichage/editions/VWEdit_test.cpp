/*
 * Drives the plain, password and masked edits with simulated keys and mouse events, then checks
 * their text, tips, focus, handler calls and pixels. TOrdre logs the handlers in the order they
 * run, and Aspect reads colours back from a grab of the widget. Time does not have to pass: the
 * tests call TopMinuterie to step the edit's timer by hand. Mouse actions on the buttons are
 * followed by processEvents, so that whatever they post has run before the checks.
 */
#include "CommunProduits/Affichage/editions/VWEdit.h"

#include "CommunProduits/Affichage/editions/EditionsEssai_test.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "testing/ModeAffichage.h"

#include <QClipboard>
#include <cstdlib>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleHints>
#include <gtest/gtest.h>

namespace {

// Logs each handler call by name, so a test can check which handlers ran and in what order.
// Resultat is the answer the modal handler gives back. The object must outlive the edit's use of
// it, since the handlers are bound to its address.
struct TOrdre
{
    QStringList Notes;
    int32_t Resultat = 1;
    void Modal(QObject*, int32_t& AResultat)
    {
        Notes << QStringLiteral("modal");
        AResultat = Resultat;
    }
    void Sortie(QObject*) { Notes << QStringLiteral("sortie"); }
    void Bas(QObject*) { Notes << QStringLiteral("bas"); }
    void Haut(QObject*) { Notes << QStringLiteral("haut"); }
};

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white.
// Alpha is not counted.
int32_t Ecart(QRgb A, QRgb B)
{
    return std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B)) + std::abs(qBlue(A) - qBlue(B));
}

// What a shown edit looks like: the ground inside its frame at the right, and the text's pixel
// farthest from that ground.
struct TAspectEdit
{
    QRgb Fond;
    QRgb Texte;
};

TAspectEdit Aspect(QWidget& AEdit)
{
    const QImage image = AEdit.grab().toImage();
    // The ground is sampled 5 pixels from the right edge at mid-height, so the text under test
    // must be short enough not to reach that point.
    TAspectEdit a{image.pixel(image.width() - 5, image.height() / 2), 0};
    // Starting below 0 lets the first pixel be taken even when it equals the ground, so Texte gets
    // a real pixel on an empty field too.
    int32_t plusLoin = -1;
    // The 4 rows at the top and bottom and the 3 columns at the left are left out, so that the
    // frame is not mistaken for text.
    for (int32_t y = 4; y < image.height() - 4; ++y)
        for (int32_t x = 3; x < image.width() / 2; ++x)
            if (const int32_t e = Ecart(image.pixel(x, y), a.Fond); e > plusLoin) {
                plusLoin = e;
                a.Texte = image.pixel(x, y);
            }
    return a;
}

} // namespace

TEST(VWEdit, HeightIsFixedAndCueTextShowsWhenEmpty)
{
    TFenetreEssai fenetre;
    auto* e = new TVWEdit(&fenetre);
    e->setGeometry(10, 10, 120, 40);
    // The height of 40 asked for above is not kept.
    EXPECT_EQ(e->height(), 20);
    // drawn at a device-pixel ratio of 1.5, the edit covers 30 device pixels
    QImage image(e->size() * 1.5, QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.5);
    e->render(&image);
    EXPECT_EQ(image.height(), 30);

    e->SetTexteIndicatif(QStringLiteral("Rechercher"));
    // Reference image of the empty field with its cue text. Typing must change it, and erasing
    // must bring back exactly the same pixels.
    const QImage vide = e->grab().toImage();
    QTest::keyClicks(e, QStringLiteral("a"));
    const QImage pleine = e->grab().toImage();
    EXPECT_NE(vide, pleine);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(e->grab().toImage(), vide);
}

TEST(VWEdit, EnterAsksTheModalResult)
{
    // With 0, Enter stops at the modal handler. With 1, it goes on to the exit event and then to
    // the default button, in that order.
    for (const int32_t resultat : {0, 1}) {
        QDialog dialogue;
        auto* e = new TVWEdit(&dialogue);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialogue);
        ok->move(0, 40);
        ok->setDefault(true);
        TOrdre ordre;
        ordre.Resultat = resultat;
        e->OnModalResult = TModalResultProc::De<&TOrdre::Modal>(&ordre);
        e->OnExit = TNotifyEvent::De<&TOrdre::Sortie>(&ordre);
        QObject::connect(ok, &QPushButton::clicked, &dialogue, [&] { ordre.Notes << QStringLiteral("defaut"); });
        dialogue.show();
        (void)QTest::qWaitForWindowExposed(&dialogue);
        e->setFocus();
        // Showing the dialog and moving the focus may have logged calls already; only those caused
        // by Enter are compared.
        ordre.Notes.clear();
        QTest::keyClick(e, Qt::Key_Return);
        if (resultat == 0)
            EXPECT_EQ(ordre.Notes, QStringList{QStringLiteral("modal")});
        else
            EXPECT_EQ(ordre.Notes, (QStringList{QStringLiteral("modal"), QStringLiteral("sortie"), QStringLiteral("defaut")}));
    }
}

TEST(VWEdit, ReadOnlyRefusalAndPasteTruncationTips)
{
    TFenetreEssai fenetre;
    auto* e = new TVWEdit(&fenetre);
    e->move(10, 10);
    auto* autre = new TVWEdit(&fenetre);
    autre->move(10, 60);
    e->SetReadOnly(true);
    fenetre.Montrer(e);
    // Tab edits nothing, so it must bring no refusal tip. The focus is then given back before a
    // key that would edit.
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(e->TexteInfo(), QString());
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->TexteInfo(), QStringLiteral("Ce champ ne peut pas être modifié"));
    ASSERT_NE(e->FenetreInfo(), nullptr);
    EXPECT_TRUE(e->FenetreInfo()->isVisible());
    // beside the edit
    EXPECT_GE(e->FenetreInfo()->x(), e->mapToGlobal(QPoint(e->width(), 0)).x());
    // Escape brings no message and ends the tip
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(e->TexteInfo(), QString());

    e->SetReadOnly(false);
    e->SetMaxLength(5);
    // Two characters with the caret at the end, then six pasted, would make 8. The limit of 5
    // keeps "ab" and the first three pasted, hence "abcde".
    e->setText(QStringLiteral("ab"));
    e->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("cdefgh"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->TexteInfo(),
              QStringLiteral("Le nombre de caractères étant limité, seuls les 5 premiers ont été pris en compte"));
    EXPECT_EQ(e->text(), QStringLiteral("abcde"));

    // the tip ends after 5 seconds, and when the focus leaves
    for (int i = 0; i < 49; ++i) e->TopMinuterie();
    // The tip is still there after 49 ticks and goes at the fiftieth, which pins the exact count.
    EXPECT_FALSE(e->TexteInfo().isEmpty());
    e->TopMinuterie();
    EXPECT_TRUE(e->TexteInfo().isEmpty());
    // With no tip left to time, the timer must stop too.
    EXPECT_FALSE(e->MinuterieActive());
}

TEST(VWEditPassword, TheEyeRevealsWhileHeld)
{
    TFenetreEssai fenetre;
    auto* e = new TVWEditPassword(&fenetre);
    e->setGeometry(10, 10, 140, 20);
    auto* autre = new TVWEdit(&fenetre);
    autre->move(10, 60);
    fenetre.Montrer(autre);
    e->setText(QStringLiteral("secret"));
    // no eye without focus, nor without text
    EXPECT_FALSE(e->BoutonVisible());
    e->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(e->BoutonVisible());
    e->clear();
    EXPECT_FALSE(e->BoutonVisible());
    e->setText(QStringLiteral("secret"));

    // Stands for the mouse position. The edit reads it through the callback below, so the test can
    // move the pointer between two ticks without sending any mouse event.
    QPoint souris = e->mapToGlobal(e->GetRectBouton().center());
    e->SetPositionCurseur([&] { return souris; });
    const QPoint centre = e->GetRectBouton().center();
    // The first pass ends the reveal by moving the pointer away, the second by holding the button
    // for 50 ticks.
    for (const bool parDistance : {true, false}) {
        QTest::mousePress(e, Qt::LeftButton, {}, centre);
        QApplication::processEvents();
        EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
        EXPECT_TRUE(e->BoutonTenu());
        if (parDistance) {
            const int32_t d = QGuiApplication::styleHints()->mouseDoubleClickDistance();
            // A move of exactly the double-click distance is tolerated; the 3 pixels added next go
            // past it, and the following tick hides the password.
            souris += QPoint(d, 0);
            e->TopMinuterie();
            EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
            souris += QPoint(3, 0);
            e->TopMinuterie();
        } else {
            // The pointer is put back on the eye, so that only the elapsed time can end the
            // reveal.
            souris = e->mapToGlobal(centre);
            for (int i = 0; i < 50; ++i) e->TopMinuterie();
        }
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << parDistance;
        EXPECT_FALSE(e->BoutonTenu());
        // The button is still down although the reveal has ended; releasing it lets the next pass
        // start with a fresh press.
        QTest::mouseRelease(e, Qt::LeftButton, {}, centre);
        QApplication::processEvents();
    }

    // the clearing cross empties the field on release
    e->SetModeBouton(1);
    QTest::mouseClick(e, Qt::LeftButton, {}, e->GetRectBouton().center());
    QApplication::processEvents();
    EXPECT_TRUE(e->text().isEmpty());
}

TEST(VWEdit, ButtonReleaseFocusesTheEditButNotTheMaskEdit)
{
    TFenetreEssai fenetre;
    auto* e = new TVWEdit(&fenetre);
    e->setGeometry(10, 10, 140, 20);
    e->SetGlypheBouton(QStringLiteral("\uF073"), clNone);
    auto* m = new TVWEditMask(&fenetre);
    m->setGeometry(10, 40, 140, 20);
    m->SetGlypheBouton(QStringLiteral("\uF073"), clNone);
    auto* autre = new TVWEdit(&fenetre);
    autre->move(10, 80);
    TOrdre ordre;
    e->OnButtonDown = TNotifyEvent::De<&TOrdre::Bas>(&ordre);
    e->OnButtonUp = TNotifyEvent::De<&TOrdre::Haut>(&ordre);
    // The focus starts on a third field, so a focus found later on e or m comes from the clicks
    // below.
    fenetre.Montrer(autre);
    ASSERT_FALSE(e->GetRectBouton().isEmpty());
    // The button must start no further right than the text area ends, counting 2 pixels of frame.
    EXPECT_LE(e->GetRectBouton().left(), e->width() - 2 - e->textMargins().right());

    QTest::mousePress(e, Qt::LeftButton, {}, e->GetRectBouton().center());
    QApplication::processEvents();
    // The press alone must not move the focus; the release does.
    EXPECT_FALSE(e->hasFocus());
    QTest::mouseRelease(e, Qt::LeftButton, {}, e->GetRectBouton().center());
    QApplication::processEvents();
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(ordre.Notes, (QStringList{QStringLiteral("bas"), QStringLiteral("haut")}));

    QTest::mouseClick(m, Qt::LeftButton, {}, m->GetRectBouton().center());
    QApplication::processEvents();
    // TVWCustomMaskEdit returns false from FocusSurRelachement, so releasing its button leaves the
    // focus where it was.
    EXPECT_FALSE(m->hasFocus());
    // the text area takes the focus as usual
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(m->hasFocus());

    // a disabled edit ignores the press
    ordre.Notes.clear();
    e->setEnabled(false);
    QTest::mouseClick(e, Qt::LeftButton, {}, e->GetRectBouton().center());
    QApplication::processEvents();
    EXPECT_TRUE(ordre.Notes.isEmpty());
}

TEST(VWEdit, DoubleClickThenClickSelectsEverything)
{
    TFenetreEssai fenetre;
    auto* e = new TVWEdit(&fenetre);
    e->setGeometry(10, 10, 200, 20);
    e->setText(QStringLiteral("un deux trois"));
    fenetre.Montrer(e);
    const QPoint p(e->width() - 10, 10);
    // A point inside "deux": the width of "un de" plus 4 pixels from the left edge. The double
    // click there must select less than the whole text.
    const QPoint mot(4 + e->fontMetrics().horizontalAdvance(QStringLiteral("un de")), 10);
    QTest::mouseDClick(e, Qt::LeftButton, {}, mot);
    EXPECT_NE(e->selectedText(), e->text());
    // Sent at once and at the same point, this click counts as the third of a triple click.
    QTest::mouseClick(e, Qt::LeftButton, {}, mot);
    EXPECT_EQ(e->selectedText(), e->text());
    // a single click later is a plain click
    QTest::mouseClick(e, Qt::LeftButton, {}, p);
    EXPECT_TRUE(e->selectedText().isEmpty());
}

TEST(VWEdit, LabelLookAndReadOnlyColour)
{
    TVWEdit e;
    e.move(5, 10);
    EXPECT_EQ(e.Couleur(), CouleurFondSaisie(false));
    e.SetReadOnly(true);
    EXPECT_EQ(e.Couleur(), CouleurFondSaisie(true));
    e.AspectLibelle();
    EXPECT_TRUE(e.isReadOnly());
    EXPECT_FALSE(e.hasFrame());
    // The label look moves the field down by 3 pixels, from 10 to 13.
    EXPECT_EQ(e.y(), 13);
    // A second call must not move it again, to 16.
    e.AspectLibelle();
    EXPECT_EQ(e.y(), 13);
}

TEST(VWEdit, ADisabledFieldShowsTheLockedGroundAndGreyText)
{
    struct TCas
    {
        bool Sombre;
        int Genre;   // 0 plain, 1 read-only, 2 label look
    };
    for (const TCas c : {TCas{false, 0}, TCas{false, 1}, TCas{false, 2}, TCas{true, 0}, TCas{true, 2}}) {
        // Declared before the edit, so it outlives it: the edit and the expected colours are taken
        // in the same mode.
        const ModeAffichage mode(c.Sombre);
        TVWEdit e;
        e.resize(160, TVWEdit::HauteurSaisie());
        // Wide letters put plenty of text pixels in the left half that Aspect scans.
        e.setText(QStringLiteral("WWWWWW"));
        if (c.Genre == 1) e.SetReadOnly(true);
        if (c.Genre == 2) e.AspectLibelle();
        const TColor fondActif = c.Genre == 2 ? CouleurFond() : CouleurFondSaisie(c.Genre == 1);
        const TAspectEdit actif = Aspect(e);
        e.setEnabled(false);
        const TAspectEdit inactif = Aspect(e);
        const std::string cas = std::to_string(c.Sombre) + "/" + std::to_string(c.Genre);
        EXPECT_EQ(actif.Fond, VersQColor(fondActif).rgb()) << cas;
        // the label look keeps its ground; any other field takes the read-only one
        EXPECT_EQ(inactif.Fond, VersQColor(c.Genre == 2 ? CouleurFond() : CouleurFondSaisie(true)).rgb()) << cas;
        // Smoothed glyphs may not reach the exact text colour, so the checks ask which of the two
        // colours the pixel is nearer to, not whether it is equal.
        const QRgb gris = VersQColor(CouleurTexte(false)).rgb(), normal = VersQColor(CouleurTexte(true)).rgb();
        EXPECT_LT(Ecart(actif.Texte, normal), Ecart(actif.Texte, gris)) << cas;
        EXPECT_LT(Ecart(inactif.Texte, gris), Ecart(inactif.Texte, normal)) << cas;
    }
}
