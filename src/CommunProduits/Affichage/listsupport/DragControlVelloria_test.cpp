/*
 * Checks the drag object without running a real drag: each test sets its public state by hand,
 * then calls TracerImage, RecreateImgDrag or GetDragCursor directly. Texts and glyphs are read
 * from the primitives of a TRecordingCanvas, in the order title, glyph, feedback text;
 * transparency is read from the pixels of the built QImage. DcObjet supplies the widgets that play
 * source and targets, and DragTarget says which one is under the pointer.
 */
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using DcLigne = TDragControlVelloria::TDropLinePosition;

// What the picture writes: every text and glyph, in drawing order.
QStringList DcTextes(const TRecordingCanvas& ACanvas)
{
    // Blank strings are dropped so that the tests can compare whole lists exactly.
    QStringList r;
    for (const TRecordedPrimitive& p : ACanvas.Primitives())
        if ((p.Type == TRecordedPrimitive::Genre::TextOut || p.Type == TRecordedPrimitive::Genre::TextRect)
            && !p.Texte.trimmed().isEmpty())
            r << p.Texte;
    return r;
}

// A glyph is written as one character of the icon font, so it is recorded like a text. The cast
// keeps 16 bits of the code.
QString DcGlyphe(TypeCodeChar ACode)
{
    return QString(QChar(char16_t(ACode)));
}

// The widgets are declared before Objet, so they exist when it receives &Source and are destroyed
// after it.
struct DcObjet
{
    QWidget Source;
    QWidget Autre;
    QWidget Troisieme;
    TDragControlVelloria Objet{&Source, TDragAction::dlaAucun};

    // Without a title TracerImage draws nothing at all, so each test starts with one.
    DcObjet() { Objet.Title = QStringLiteral("Deux lignes"); }
    QStringList Dessiner()
    {
        TRecordingCanvas c;
        Objet.TracerImage(c);
        return DcTextes(c);
    }
};

}   // namespace

TEST(DragControlVelloria, SansTitreAucuneImage)
{
    DcObjet d;
    d.Objet.Title.clear();
    // A hint and an action that has its own feedback are both set, to show that neither brings a
    // picture when the title is missing.
    d.Objet.Hint = QStringLiteral("Un retour");
    d.Objet.SetLookDragAction(TDragAction::dlaSuppression);
    TRecordingCanvas c;
    EXPECT_EQ(d.Objet.TracerImage(c), (TSize{0, 0}));
    EXPECT_TRUE(c.Primitives().empty());
    d.Objet.RecreateImgDrag(&d.Autre, TDragState::dsDragMove);
    EXPECT_TRUE(d.Objet.ImageGlisser()->isNull());
    // The control the picture was built for stays the source.
    EXPECT_EQ(d.Objet.Target(), &d.Source);
}

TEST(DragControlVelloria, TexteEtGlypheDeRetourSelonActionPlaceEtAcceptation)
{
    // The glyph checks need the icon font, so the test stops here if it cannot be loaded.
    ASSERT_TRUE(ChargerPoliceIcones());
    // Becomes DragTarget below: Source, Autre or null, which match OnOrigin, SomeWhereElse and
    // NoWhere.
    enum Place { Origine, Ailleurs, Nulle };
    struct Cas
    {
        TDragAction action;
        Place place;
        bool accepte;
        DcLigne ligne;
        const char* texte;     // nullptr: no feedback box
        TypeCodeChar glyphe;   // 0: none
    };
    using enum TDragAction;
    // The dlaSuppression rows vary the place and the accept flag to show that neither counts for
    // it. The dlpInside row expects the title alone, although its feedback number, 6, has a glyph
    // in the table.
    const Cas cas[] = {
        {dlaChangerPosition, Origine, true, DcLigne::dlpNone, "Changer de rang", C_icon_random},
        {dlaChangerPosition, Origine, true, DcLigne::dlpTop, "Déplacer au-dessus", C_icon_random},
        {dlaChangerPosition, Origine, true, DcLigne::dlpBottom, "Déplacer en-dessous", C_icon_random},
        {dlaChangerPosition, Origine, true, DcLigne::dlpInside, nullptr, 0},
        {dlaChangerPosition, Origine, false, DcLigne::dlpNone, "Ce rang est réservé", C_icon_sens_interdit},
        {dlaChangerPosition, Ailleurs, true, DcLigne::dlpNone, "Insérer au rang", C_icon_fleche_droite},
        {dlaChangerPosition, Ailleurs, false, DcLigne::dlpNone, "L'insertion à ce rang n'est pas possible",
         C_icon_sens_interdit},
        {dlaChangerPosition, Nulle, true, DcLigne::dlpNone, nullptr, 0},
        {dlaSuppression, Origine, false, DcLigne::dlpNone, "Supprimer la sélection", C_icon_remove},
        {dlaSuppression, Ailleurs, true, DcLigne::dlpNone, "Supprimer la sélection", C_icon_remove},
        {dlaSuppression, Nulle, false, DcLigne::dlpNone, "Supprimer la sélection", C_icon_remove},
        {dlaDeplacement, Ailleurs, true, DcLigne::dlpNone, "Déplacement", C_icon_exchange},
        {dlaDeplacement, Ailleurs, false, DcLigne::dlpNone, "Ce déplacement ne peut pas être effectué",
         C_icon_sens_interdit},
        {dlaInsererDedans, Ailleurs, true, DcLigne::dlpNone, "Déposer dedans", C_icon_signin},
        {dlaInsererDedans, Ailleurs, false, DcLigne::dlpNone, "Impossible d'ajouter ici", 0},
        {dlaExtraire, Origine, true, DcLigne::dlpNone, "Retirer", C_icon_signout},
        {dlaExtraire, Origine, false, DcLigne::dlpNone, "Impossible de retirer", C_icon_sens_interdit},
        {dlaAucun, Ailleurs, true, DcLigne::dlpNone, nullptr, 0},
    };
    for (const Cas& c : cas) {
        // A new object for each case, so no glyph, hint or flag passes from one row to the next.
        DcObjet d;
        d.Objet.SetLookDragAction(c.action);
        d.Objet.SetAcceptDrag(c.accepte);
        d.Objet.OverlayLine = c.ligne;
        d.Objet.DragTarget = c.place == Origine ? &d.Source : c.place == Ailleurs ? &d.Autre : nullptr;
        // Built in drawing order. A row with a text and glyph 0, such as "Impossible d'ajouter
        // ici", expects two entries instead of three.
        QStringList attendu{QStringLiteral("Deux lignes")};
        if (c.glyphe) attendu << DcGlyphe(c.glyphe);
        if (c.texte) attendu << QString::fromUtf8(c.texte);
        EXPECT_EQ(d.Dessiner(), attendu) << int(c.action) << " " << int(c.place) << " " << c.accepte << " "
                                         << int(c.ligne);
    }
}

TEST(DragControlVelloria, LeHintDeLaCibleRemplaceLeTexteEtLeGlypheDuCallerResteLe)
{
    ASSERT_TRUE(ChargerPoliceIcones());
    DcObjet d;
    d.Objet.DragTarget = &d.Autre;
    d.Objet.SetLookDragAction(TDragAction::dlaChangerPosition);
    d.Objet.SetAcceptDrag(true);
    // The hint replaces just the text: the glyph still comes from row 4, an accepted position
    // change over another control.
    d.Objet.Hint = QStringLiteral("Avant la ligne 3");
    EXPECT_EQ(d.Dessiner(), (QStringList{QStringLiteral("Deux lignes"), DcGlyphe(C_icon_fleche_droite),
                                         QStringLiteral("Avant la ligne 3")}));
    d.Objet.HintParDefaut();
    EXPECT_EQ(d.Dessiner(), (QStringList{QStringLiteral("Deux lignes"), DcGlyphe(C_icon_fleche_droite),
                                         QStringLiteral("Insérer au rang")}));

    // The caller's glyph, whatever the feedback number.
    d.Objet.FIcone = TypeInfoChar::CreateBasic(C_icon_signin, clBlue, TypeOrnaFontState::efsNormal,
                                               TypeOrnaFontRatio::rGrand);
    // Without this flag TracerImage would overwrite FIcone with the table's glyph at the next
    // drawing.
    d.Objet.FCustomImg = true;
    // These actions give the numbers 1, 4 and 2, whose table glyphs all differ from the caller's.
    for (TDragAction a : {TDragAction::dlaSuppression, TDragAction::dlaChangerPosition, TDragAction::dlaDeplacement}) {
        d.Objet.SetLookDragAction(a);
        const QStringList t = d.Dessiner();
        // An assertion and not an expectation, because t[1] is read just after.
        ASSERT_EQ(t.size(), 3) << int(a);
        EXPECT_EQ(t[1], DcGlyphe(C_icon_signin)) << int(a);
    }
    // Reinitialiser gives the table's glyph back.
    d.Objet.Reinitialiser();
    // Reinitialiser also put the action back to the default, dlaAucun, which has no feedback; one
    // must be set again for a glyph to appear.
    d.Objet.SetLookDragAction(TDragAction::dlaSuppression);
    EXPECT_EQ(d.Dessiner()[1], DcGlyphe(C_icon_remove));
}

TEST(DragControlVelloria, UnTitreHtmlMarqueSeMetEnPageALaLargeurDeSaMarque)
{
    const QString texte = QStringLiteral("<b>Trois éléments déplacés</b> vers la liste des choisis, dans l'ordre");
    // Each call lays out the same text in a new object, so the marker's width is the one thing
    // that varies.
    auto largeur = [&](int32_t AMarque) {
        DcObjet d;
        d.Objet.Title = MarquerChaineHTML(texte, AMarque);
        TRecordingCanvas c;
        const TSize s = d.Objet.TracerImage(c);
        // The HTML engine wrote the words.
        EXPECT_TRUE(DcTextes(c).join(QLatin1Char(' ')).contains(QStringLiteral("Trois"))) << AMarque;
        return s;
    };
    const TSize etroit = largeur(90), large = largeur(600);
    // Room beyond the text: half a cursor and two margins.
    EXPECT_LE(etroit.cx, 90 + 16 + 10);
    // The same words take more height at 90 than at 600, which shows that the narrow width really
    // wraps them.
    EXPECT_GT(etroit.cy, large.cy);
    EXPECT_GT(large.cx, 200);
    EXPECT_LE(large.cx, 600 + 16 + 10);
}

TEST(DragControlVelloria, TitreEtLargeurSauvesEnQuittantLaSourceEtRendusEntreLesAutres)
{
    DcObjet d;
    d.Objet.Title = QStringLiteral("Source");
    int32_t notifications = 0;
    d.Objet.OnNotifyTargetChange = [&](TDragControlVelloria*) { ++notifications; };
    d.Objet.DragTarget = &d.Source;
    // The constructor already made the source the current target, so this call sees no change:
    // nothing is saved, rebuilt or notified.
    d.Objet.GetDragCursor(true, 0, 0);
    EXPECT_EQ(notifications, 0);

    // Leaving the source: saved; the other control restyles the picture.
    d.Objet.SetLookDragAction(TDragAction::dlaChangerPosition);
    // The action, accept flag and hint are given values that differ from the defaults, so that the
    // checks after the move prove the reset.
    d.Objet.SetAcceptDrag(true);
    d.Objet.Hint = QStringLiteral("ici");
    d.Objet.DragTarget = &d.Autre;
    EXPECT_EQ(d.Objet.GetDragCursor(true, 0, 0), crDefault);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(d.Objet.LookDragAction(), TDragAction::dlaAucun);
    EXPECT_FALSE(d.Objet.AcceptDrag());
    EXPECT_TRUE(d.Objet.Hint.isEmpty());
    EXPECT_EQ(d.Objet.Target(), &d.Autre);
    // Changed after the save, so these values belong to Autre and must not reach the next control.
    d.Objet.Title = QStringLiteral("Restylé");
    d.Objet.DefaultWidth = 100;

    // Between other controls: given back.
    d.Objet.DragTarget = &d.Troisieme;
    d.Objet.GetDragCursor(false, 0, 0);
    EXPECT_EQ(d.Objet.Title, QStringLiteral("Source"));
    EXPECT_EQ(d.Objet.DefaultWidth, 240);
    d.Objet.Title = QStringLiteral("Encore");
    // No control under the pointer counts as a change of target too, and restores like the others.
    d.Objet.DragTarget = nullptr;
    d.Objet.GetDragCursor(false, 0, 0);
    EXPECT_EQ(d.Objet.Title, QStringLiteral("Source"));
    // One for each change: Source to Autre, Autre to Troisieme, Troisieme to none.
    EXPECT_EQ(notifications, 3);
    // The picture was rebuilt for the last control: a title without feedback box.
    EXPECT_FALSE(d.Objet.ImageGlisser()->isNull());
}

TEST(DragControlVelloria, LImageEstTransparenteAutourDesBoites)
{
    DcObjet d;
    // A deletion gives a feedback text wherever the pointer is, so the picture has its second box
    // although DragTarget is not set.
    d.Objet.SetLookDragAction(TDragAction::dlaSuppression);
    d.Objet.RecreateImgDrag(&d.Source, TDragState::dsDragMove);
    const QImage& i = *d.Objet.ImageGlisser();
    ASSERT_FALSE(i.isNull());
    // The feedback box starts half a cursor right: its left is the transparent colour.
    EXPECT_EQ(qAlpha(i.pixel(2, i.height() - 3)), 0);
    // x = 20 falls between the box's border at 16 and its glyph, which starts at 16 + 5 = 21:
    // plain white ground. The point (3, 3) is likewise in the title's margin.
    EXPECT_EQ(i.pixel(20, i.height() - 8), qRgb(255, 255, 255));
    EXPECT_EQ(i.pixel(3, 3), qRgb(255, 255, 255));
}
