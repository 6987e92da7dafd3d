/*
 * Synthetic Qt events and setter calls drive real button widgets, whose state, geometry,
 * notifications and pixels are then read back. Pixels come by two routes: Tracer called directly
 * on an image, and QWidget::render, which goes through paintEvent and the picture it keeps; the
 * last test holds the two against each other. The auto-repeat runs on a clock moved by hand and
 * the popup menu is replaced by a counter, so no test waits for time or for a user. Buttons made
 * with new belong to a local parent widget, which also makes them the siblings that a group needs.
 */
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"

#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Receiver for the button's notifications: it keeps their number and the last sender. The event it
// hands out is bound to this object's address, so the counter must stay in place for as long as
// the button may still notify.
struct TCompteurClics
{
    int32_t Nb = 0;
    QObject* Dernier = nullptr;
    void Noter(QObject* ASender)
    {
        ++Nb;
        Dernier = ASender;
    }
    TNotifyEvent Evenement() { return TNotifyEvent::De<&TCompteurClics::Noter>(this); }
};

// Sends a press and a release at the same point, in the widget's own coordinates. The point
// matters for buttons with a menu or an image click, where the picture and its margin react
// differently.
void Cliquer(QWidget* AWidget, QPoint APoint = QPoint(5, 5))
{
    QTest::mouseClick(AWidget, Qt::LeftButton, {}, APoint);
}

// The enter event is sent straight to the widget, so the hover state does not depend on where the
// real cursor is. It takes the local, window and screen positions in that order.
void Entrer(QWidget* AWidget)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(AWidget->mapToGlobal(QPoint(5, 5))));
    QCoreApplication::sendEvent(AWidget, &e);
}

// Counterpart of Entrer: a bare Leave event is enough to end the hover state.
void Sortir(QWidget* AWidget)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(AWidget, &e);
}

// Paints through Tracer, without paintEvent and its kept picture. The background colour remains
// wherever the button paints nothing, so a test can tell painted pixels from untouched ones by
// comparing with it.
QImage Peindre(TVWFlatBoutonImage& ABouton, QColor AFond)
{
    QImage image(ABouton.size(), QImage::Format_ARGB32);
    image.fill(AFond);
    TPainterCanvas c(&image);
    ABouton.Tracer(c);
    return image;
}

// The group index is 0 by default, and such a button is a plain push button: each click notifies,
// yet neither a click nor SetDown leaves it down.
TEST(FlatBoutonImage, GroupZeroNeverStaysDown)
{
    TVWFlatBoutonImage b;
    TCompteurClics clics;
    b.OnClick = clics.Evenement();
    for (int i = 0; i < 3; ++i) {
        Cliquer(&b);
        EXPECT_FALSE(b.EstEnfonce()) << i;
    }
    EXPECT_EQ(clics.Nb, 3);
    // The sender received is the button itself, so one handler can serve several buttons.
    EXPECT_EQ(clics.Dernier, &b);
    b.SetDown(true);
    EXPECT_FALSE(b.EstEnfonce());
    EXPECT_EQ(b.EtatImage(), EnumFBITypeImage::FBITI_Normal);
}

// The buttons must share a parent, since a group is made of siblings with the same index. Both
// ways of going down are tried, the click and SetDown, and each must raise the sibling that was
// down.
TEST(FlatBoutonImage, GroupOfThreeKeepsAtMostOneDown)
{
    QWidget parent;
    TVWFlatBoutonImage* b[3];
    for (auto*& x : b) {
        x = new TVWFlatBoutonImage(&parent);
        x->SetGroupIndex(5);
    }
    auto* ailleurs = new TVWFlatBoutonImage(&parent);   // another group: untouched
    ailleurs->SetGroupIndex(6);
    // Being in group 6, it must still be down after all the changes made in group 5.
    ailleurs->SetDown(true);

    Cliquer(b[0]);
    EXPECT_TRUE(b[0]->EstEnfonce());
    Cliquer(b[1]);
    EXPECT_FALSE(b[0]->EstEnfonce());
    EXPECT_TRUE(b[1]->EstEnfonce());
    EXPECT_FALSE(b[2]->EstEnfonce());
    b[2]->SetDown(true);
    EXPECT_FALSE(b[1]->EstEnfonce());
    EXPECT_TRUE(b[2]->EstEnfonce());
    EXPECT_TRUE(ailleurs->EstEnfonce());

    // Without AllowAllUp the down one stays down.
    Cliquer(b[2]);
    EXPECT_TRUE(b[2]->EstEnfonce());
    // AllowAllUp goes to the whole group; then it goes up.
    b[0]->SetAllowAllUp(true);
    // The value was set on the first button and is read on the third, which shows that it spread
    // to the siblings.
    EXPECT_TRUE(b[2]->AllowAllUp());
    Cliquer(b[2]);
    EXPECT_FALSE(b[2]->EstEnfonce());
    // Raising the last down button must not push another one down: the whole group ends up.
    for (auto* x : b) EXPECT_FALSE(x->EstEnfonce());
}

// A non-zero group is needed here, otherwise SetDown would leave nothing to lose.
TEST(FlatBoutonImage, DisablingLosesTheDownState)
{
    TVWFlatBoutonImage b;
    b.SetGroupIndex(1);
    b.SetDown(true);
    ASSERT_TRUE(b.EstEnfonce());
    b.setEnabled(false);
    EXPECT_EQ(b.EtatImage(), EnumFBITypeImage::FBITI_Disabled);
    b.setEnabled(true);
    // The disabled image hides the down state either way; enabling the button again is what shows
    // that the bit was dropped and not merely covered.
    EXPECT_FALSE(b.EstEnfonce());
    EXPECT_EQ(b.EtatImage(), EnumFBITypeImage::FBITI_Normal);
}

// One button goes through all the steps in turn, so each expected state depends on the steps
// before it; moving or removing a step changes what the following ones start from.
TEST(FlatBoutonImage, VisualStateFollowsThePriorityOfItsBits)
{
    QWidget parent;
    auto* b = new TVWFlatBoutonImage(&parent);
    b->SetGlyphe(C_icon_cog, clBlack);   // a down PNG button is never pressed
    // With group 0 the release would not leave the button down, and the down states below could
    // not be reached.
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    using E = EnumFBITypeImage;
    struct Etape
    {
        const char*                Nom;
        std::function<void()>      Action;
        E                          Attendu;
    };
    // The second press is never released: the button is then pressed, down and hovered at once,
    // and disabling must win over all three. Enabling it again gives the normal state, so none of
    // these bits survives.
    const Etape etapes[] = {
        {"nouveau", [] {}, E::FBITI_Normal},
        {"survolé", [&] { Entrer(b); }, E::FBITI_MouseOn},
        {"pressé", [&] { QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5)); }, E::FBITI_Click},
        {"relâché: enfoncé, plus survolé", [&] { QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5)); }, E::FBITI_Down},
        {"enfoncé survolé", [&] { Entrer(b); }, E::FBITI_DownMouseOn},
        {"pressé l'emporte sur enfoncé", [&] { QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5)); }, E::FBITI_Click},
        {"inactif l'emporte sur tout", [&] { b->setEnabled(false); }, E::FBITI_Disabled},
        {"réactivé", [&] { b->setEnabled(true); }, E::FBITI_Normal},
        {"survolé puis quitté", [&] { Entrer(b); Sortir(b); }, E::FBITI_Normal},
    };
    for (const Etape& e : etapes) {
        e.Action();
        EXPECT_EQ(b->EtatImage(), e.Attendu) << e.Nom;
    }
}

// The repeat's mouse and timer on a clock of our own.
class TRepetitionFactice : public TSourceRepetition
{
public:
    Qt::MouseButtons BoutonsEnfonces() const override { return Boutons; }
    QPoint PositionCurseur() const override { return Curseur; }
    // Notes the deadline counted from the present time of the clock and runs nothing itself.
    // Starting again replaces both the deadline and the action, which gives the one-shot behaviour
    // the button expects.
    void Demarrer(int32_t APeriodeMs, std::function<void()> ATick) override
    {
        Echeance = Maintenant + APeriodeMs;
        Tick = std::move(ATick);
    }
    // A deadline of -1 means stopped; zero and above means that a tick is pending.
    void Arreter() override { Echeance = -1; }
    bool Actif() const override { return Echeance >= 0; }
    // Moves the clock on, firing the ticks due on the way.
    void Avancer(int32_t AJusqua)
    {
        // The clock is set to the deadline before the tick runs, so a restart made inside the tick
        // counts from that moment: 150, then 300, then 450. Each tick must restart or stop the
        // source, because a deadline left unchanged would keep this loop running for ever.
        while (Actif() && Echeance <= AJusqua) {
            Maintenant = Echeance;
            Tick();
        }
        // The clock ends at the requested time even when no tick falls on it, so what follows is
        // dated correctly.
        Maintenant = AJusqua;
    }

    Qt::MouseButtons Boutons;
    QPoint Curseur;
    int32_t Maintenant = 0;
    int32_t Echeance = -1;
    std::function<void()> Tick;
};

// With a period of 150, the ticks at 150 and 300 do not click, and those at 450, 600, 750 and 900
// do. The next would be due at 1050, after the clock has stopped at 1000, where the release adds
// the last click.
TEST(FlatBoutonImage, AutoRepeatClicksFromTheThirdTickThenOnRelease)
{
    TVWFlatBoutonImage b;
    b.resize(30, 30);
    auto source = std::make_unique<TRepetitionFactice>();
    // The raw pointer is taken before the move: the button then owns the source, and the pointer
    // stays good while the button lives and keeps that source.
    TRepetitionFactice* horloge = source.get();
    b.SetSourceRepetition(std::move(source));
    b.SetAutoRepeat(true);
    QList<int32_t> instants;
    // Notes the clock's time at each click rather than a mere count, so that the rhythm can be
    // checked too.
    struct TNoteur
    {
        QList<int32_t>* Instants;
        TRepetitionFactice* Horloge;
        void Noter(QObject*) { Instants->append(Horloge->Maintenant); }
    } noteur{&instants, horloge};
    b.OnClick = TNotifyEvent::De<&TNoteur::Noter>(&noteur);

    // The ticks read the cursor and the held buttons from the source, not from the Qt events, so
    // both must be set before the press. The cursor is in screen coordinates, hence mapToGlobal.
    horloge->Curseur = b.mapToGlobal(QPoint(10, 10));
    horloge->Boutons = Qt::LeftButton;
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    horloge->Avancer(1000);
    horloge->Boutons = {};
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(instants, QList<int32_t>({450, 600, 750, 900, 1000}));
    EXPECT_FALSE(horloge->Actif());

    // Dragged out while held: the repeat stops without a click.
    instants.clear();
    // The clock goes back to zero for a second run on the same button, which also shows that the
    // repeat can start again after a release.
    horloge->Maintenant = 0;
    horloge->Boutons = Qt::LeftButton;
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    // The point (100, 100) is outside the 30 x 30 button, so a tick finds the cursor gone and
    // stops the repeat. The press alone had not clicked, so the list stays empty.
    horloge->Curseur = b.mapToGlobal(QPoint(100, 100));
    horloge->Avancer(1000);
    EXPECT_TRUE(instants.isEmpty());
    EXPECT_FALSE(horloge->Actif());
}

// In a 30 x 20 button the face is a square of side 20 set against the left edge. Columns 20 to 29
// are not painted: the pixels at x = 25 and x = 29 keep the magenta, while (1, 10) and (18, 18)
// lie inside the face.
TEST(FlatBoutonImage, GlyphButtonWithFacePaintsTheSquareAtTheLeft)
{
    TVWFlatBoutonImage b;
    b.SetGlyphe(C_icon_cog, clBlack);
    b.resize(30, 20);
    EXPECT_EQ(b.GetRectFace(), Rect(0, 0, 20, 20));
    const QColor magenta(255, 0, 255);
    const QImage image = Peindre(b, magenta);
    EXPECT_EQ(image.pixelColor(25, 10), magenta);
    EXPECT_EQ(image.pixelColor(29, 1), magenta);
    EXPECT_NE(image.pixelColor(1, 10), magenta);
    EXPECT_NE(image.pixelColor(18, 18), magenta);
}

TEST(FlatBoutonImage, FacelessGlyphStaysReadableOnTheColourGivenToIt)
{
    // the lock of the main window's dark bar: no face drawn, the colour of the bar given to it
    TVWFlatBoutonImage b;
    b.SetGlyphe(C_icon_lock, clNone);
    b.SetDrawButtonFace(false);
    b.SetAutosize(false);
    b.resize(28, 28);
    b.SetFaceColor(HtmlColor(0x4B4B4B));
    const QImage image = Peindre(b, QColor(255, 0, 255));
    // The given colour fills the background although no face is drawn.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0x4B, 0x4B, 0x4B));
    // Keeps the lightest pixel of the whole image. The background 0x4B is about 0.29 in lightness,
    // so a value above 0.9 can come from the glyph alone.
    double clair = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) clair = std::max(clair, double(image.pixelColor(x, y).lightnessF()));
    // the state's dark grey would hardly show there: the glyph is drawn light
    EXPECT_GT(clair, 0.9);
}

// A 40 x 32 glyph or three-dots button with its square face, in a group so that it can stay down.
TVWFlatBoutonImage* BoutonAFaceCarree(QWidget& AParent, bool ATroisPoints, TColor AFace)
{
    // The parent owns the button, so callers do not delete it.
    auto* b = new TVWFlatBoutonImage(&AParent);
    if (ATroisPoints)
        b->SetModeTroisPoints();
    else
        b->SetGlyphe(C_icon_cog, clBlack);
    // Autosize goes off before the resize so that the content does not decide the size.
    b->SetAutosize(false);
    b->resize(40, 32);
    b->SetFaceColor(AFace);
    b->SetGroupIndex(3);
    return b;
}

// The face of a glyph or three-dots button is the face of its state, whatever the picture over
// it: frame and inside corners as the state's own face drawing gives them on a bare picture.
TEST(FlatBoutonImage, SquareFaceIsTheFaceOfItsState)
{
    struct Cas { const char* Nom; bool TroisPoints; TColor Face; bool Inactif; bool Enfonce; };
    const Cas cas[] = {
        {"glyphe normal", false, clNone, false, false},
        {"glyphe normal, face colorée", false, HtmlColor(0x3366CC), false, false},
        {"glyphe inactif", false, clNone, true, false},
        {"glyphe inactif, face colorée", false, HtmlColor(0x3366CC), true, false},
        {"glyphe enfoncé", false, clNone, false, true},
        {"trois points normal", true, clNone, false, false},
        {"trois points enfoncé, face colorée", true, HtmlColor(0x3366CC), false, true},
    };
    const QColor magenta(255, 0, 255);
    for (const Cas& c : cas) {
        QWidget parent;
        TVWFlatBoutonImage* b = BoutonAFaceCarree(parent, c.TroisPoints, c.Face);
        if (c.Enfonce) b->SetDown(true);
        if (c.Inactif) b->setEnabled(false);
        const QImage image = Peindre(*b, magenta);

        // The expected picture has the face alone on the same magenta, drawn with the state the
        // button says it paints. Wherever the face leaves the background visible, both images must
        // show it.
        QImage attendu(b->size(), QImage::Format_ARGB32);
        attendu.fill(magenta);
        {
            TPainterCanvas canvas(&attendu);
            TracerFondEtat(canvas, b->GetRectFace(), b->EtatPeint(), true, c.Face, clNone, clNone);
        }
        // The glyph or the dots are missing from the expected picture, so the points sampled stay
        // on the border or one pixel inside the corners: for 40 x 32, (0, 0), (39, 31) and (20,
        // 0), then (1, 1), (38, 1), (1, 30) and (38, 30).
        const int32_t w = b->width(), h = b->height();
        for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, h - 1), QPoint(w / 2, 0), QPoint(1, 1), QPoint(w - 2, 1),
                               QPoint(1, h - 2), QPoint(w - 2, h - 2)})
            EXPECT_EQ(image.pixelColor(p), attendu.pixelColor(p)) << c.Nom << " (" << p.x() << ", " << p.y() << ")";
    }
}

// Painted once, the square face of a glyph or three-dots button still covers whatever was under
// it, in every state: the face does not depend on the colour below.
TEST(FlatBoutonImage, SquareFaceHidesWhatIsUnderItInEveryState)
{
    // The busy state is listed with the others although no state bit stands for it: it is entered
    // through DebutAction and changes what is painted.
    enum class Etat { Normal, Inactif, Survole, Presse, Enfonce, EnfonceSurvole, Occupe };
    struct Cas { const char* Nom; bool TroisPoints; Etat Dans; TColor Face; };
    const TColor bleu = HtmlColor(0x3366CC);
    const Cas cas[] = {
        {"glyphe normal", false, Etat::Normal, clNone},
        {"glyphe inactif, face colorée", false, Etat::Inactif, bleu},
        {"glyphe survolé", false, Etat::Survole, clNone},
        {"glyphe pressé, face colorée", false, Etat::Presse, bleu},
        {"glyphe enfoncé", false, Etat::Enfonce, clNone},
        {"glyphe enfoncé survolé, face colorée", false, Etat::EnfonceSurvole, bleu},
        {"glyphe occupé", false, Etat::Occupe, clNone},
        {"trois points normal, face colorée", true, Etat::Normal, bleu},
        {"trois points inactif", true, Etat::Inactif, clNone},
        {"trois points survolé, face colorée", true, Etat::Survole, bleu},
        {"trois points pressé", true, Etat::Presse, clNone},
        {"trois points enfoncé survolé", true, Etat::EnfonceSurvole, clNone},
        {"trois points occupé, face colorée", true, Etat::Occupe, bleu},
    };
    for (const Cas& c : cas) {
        // A new parent and button for each case, so that no state carries over from the previous
        // one.
        QWidget parent;
        TVWFlatBoutonImage* b = BoutonAFaceCarree(parent, c.TroisPoints, c.Face);
        switch (c.Dans) {
        case Etat::Normal: break;
        case Etat::Inactif: b->setEnabled(false); break;
        case Etat::Survole: Entrer(b); break;
        case Etat::Presse: QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5)); break;
        case Etat::Enfonce: b->SetDown(true); break;
        case Etat::EnfonceSurvole:
            b->SetDown(true);
            Entrer(b);
            break;
        case Etat::Occupe: b->DebutAction(); break;
        }
        // The two backgrounds differ in red and in green, so a face pixel that let even a part of
        // the background through would come out different in the two images.
        const QImage magenta = Peindre(*b, QColor(255, 0, 255));
        const QImage cyan = Peindre(*b, QColor(0, 255, 255));
        const TRect f = b->GetRectFace();
        // An empty face would leave nothing to compare and the count of zero would prove nothing.
        ASSERT_FALSE(f.IsEmpty()) << c.Nom;
        int32_t differents = 0;
        for (int32_t y = f.Top; y < f.Bottom; ++y)
            for (int32_t x = f.Left; x < f.Right; ++x)
                if (magenta.pixel(x, y) != cyan.pixel(x, y)) ++differents;
        EXPECT_EQ(differents, 0) << c.Nom;
    }
}

// Counts the openings instead of showing a menu, so the click returns at once.
class TMenuCompte : public TVWPopupMenu
{
public:
    int32_t Ouvertures = 0;

protected:
    void ExecuterPopup(const QPoint&) override { ++Ouvertures; }
};

TEST(FlatBoutonImage, PopupMenuOpensOnlyOverThePicture)
{
    TVWFlatBoutonImage b;
    b.SetAutosize(false);
    b.resize(40, 40);
    // The button does not own the menu and holds it through a QPointer, which becomes null when
    // the menu, declared later, is destroyed first.
    TMenuCompte menu;
    b.SetPopupMenu(&menu);
    EXPECT_EQ(b.Glyphe().FCodeChar, C_icon_angle_down);
    TCompteurClics clics, images;
    b.OnClick = clics.Evenement();
    b.OnImageClick = images.Evenement();
    // The picture leaves a margin of 3 pixels on each side. The first click below, at (1, 1),
    // falls in that margin and the second, at (20, 20), on the picture; OnClick counts both, the
    // menu and OnImageClick just the second.
    ASSERT_EQ(b.GetRectImage(), Rect(3, 3, 37, 37));

    Cliquer(&b, QPoint(1, 1));
    EXPECT_EQ(menu.Ouvertures, 0);
    EXPECT_EQ(images.Nb, 0);
    Cliquer(&b, QPoint(20, 20));
    EXPECT_EQ(menu.Ouvertures, 1);
    EXPECT_EQ(images.Nb, 1);
    EXPECT_EQ(clics.Nb, 2);
}

TEST(FlatBoutonImage, CaptionEqualToTheNameIsNoCaption)
{
    // The button without any caption is the reference: geometry and pixels of the other must equal
    // it as long as its caption is its own name.
    TVWFlatBoutonImage sans, nomme;
    for (TVWFlatBoutonImage* b : {&sans, &nomme}) {
        b->SetAutosize(false);
        b->resize(60, 40);
        b->SetGlyphe(C_icon_cog, clBlack);
    }
    nomme.setObjectName(QStringLiteral("BoutonValider"));
    nomme.SetCaption(QStringLiteral("BoutonValider"));
    EXPECT_FALSE(nomme.ALibelle());
    EXPECT_EQ(nomme.GetRectImage(), sans.GetRectImage());
    EXPECT_EQ(Peindre(nomme, Qt::white), Peindre(sans, Qt::white));
    // Changing the name alone turns the same text into a real caption, so the comparison cannot be
    // settled once when the caption is set.
    nomme.setObjectName(QStringLiteral("Autre"));
    EXPECT_TRUE(nomme.ALibelle());
    EXPECT_NE(nomme.GetRectImage(), sans.GetRectImage());

    // With the size following the content, no room is reserved for it either.
    TVWFlatBoutonImage adapte;
    adapte.setObjectName(QStringLiteral("BoutonValider"));
    adapte.SetGlyphe(C_icon_cog, clBlack);
    adapte.SetCaptionLayout(TypeFlatTextLayout::ftlRight);
    adapte.SetCaptionLineCount(1);
    adapte.SetCaption(QStringLiteral("BoutonValider"));
    // The size is that of the glyph alone; a caption that counts makes the button wider, as the
    // next check shows.
    EXPECT_EQ(adapte.size(), QSize(20, 20));
    adapte.SetCaption(QStringLiteral("Valider"));
    EXPECT_GT(adapte.width(), 20);
}

TEST(FlatBoutonImage, GlyphAboveTwoCaptionLines)
{
    // A font whose "0" is 14 pixels high: two lines take 28.
    TFont police;
    bool trouve = false;
    // The pixel height of a character depends on the fonts installed, so the font height is
    // searched for by measuring rather than fixed. The loop stops at the first height for which
    // "0" measures 14.
    for (int32_t h = 8; h <= 24 && !trouve; ++h) {
        police.Height = h;
        TRecordingCanvas c;
        c.Font = police;
        trouve = c.TextHeight(QStringLiteral("0")) == 14;
    }
    // The figures below hold for a line of 14 pixels and no other.
    ASSERT_TRUE(trouve);
    TVWFlatBoutonImage b;
    b.SetFont(police);
    b.SetGlyphe(C_icon_cog, clBlack);
    b.SetCaption(QStringLiteral("Deux lignes"));
    struct Cas { int32_t Hauteur, Haut, HauteurGlyphe; };
    // The default layout is the caption below on two lines, so neither is set here. The 28 pixels
    // of text leave 52, 40 and 32 pixels above them for heights 80, 68 and 60, and the glyph,
    // which ends at 38, 31 and 26, has to stay within these.
    for (const Cas c : {Cas{80, 5, 33}, Cas{68, 3, 28}, Cas{60, 3, 23}}) {
        b.resize(70, c.Hauteur);
        const TRect r = b.GetRectImage();
        EXPECT_EQ(r.Top, c.Haut) << c.Hauteur;
        EXPECT_EQ(r.Height(), c.HauteurGlyphe) << c.Hauteur;
        EXPECT_EQ(r.Left, 3) << c.Hauteur;
    }
}

// Being busy changes the painted state and not the down bit, so the two are read separately at
// each step. The click made while busy still toggles the button but does not reach OnClick; after
// FinAction the next click notifies and, thanks to AllowAllUp, raises it.
TEST(FlatBoutonImage, BusyPaintsDownAndSwallowsTheNextClick)
{
    QWidget parent;
    auto* b = new TVWFlatBoutonImage(&parent);
    b->SetGroupIndex(3);
    b->SetAllowAllUp(true);
    TCompteurClics clics;
    b->OnClick = clics.Evenement();
    RefPtr<IActionCmd> action = InterfaceDe<IActionCmd>(b);
    ASSERT_TRUE(action);
    action->DebutAction();
    EXPECT_EQ(b->EtatPeint(), EnumFBITypeImage::FBITI_Down);
    EXPECT_FALSE(b->EstEnfonce());
    Cliquer(b);
    EXPECT_EQ(clics.Nb, 0);
    EXPECT_TRUE(b->EstEnfonce());   // the down state still changes
    action->FinAction();
    EXPECT_EQ(b->EtatPeint(), EnumFBITypeImage::FBITI_Down);   // now truly down
    Cliquer(b);
    EXPECT_EQ(clics.Nb, 1);
    EXPECT_FALSE(b->EstEnfonce());
}

TEST(FlatBoutonImage, HintGoesThroughOnHintExceptWhileBusy)
{
    TVWFlatBoutonImage b;
    b.setToolTip(QStringLiteral("Exporter"));
    struct TBulle
    {
        QStringList Vues;
        void Changer(TypeInfoBulle& AInfo)
        {
            Vues.append(AInfo.HintStr);
            AInfo.HintStr = QStringLiteral("Exporter la liste");
        }
    } bulle;
    b.OnHint = TOnHint::De<&TBulle::Changer>(&bulle);
    // Returns whether the button took the tool-tip request, which must be true even when no hint
    // is shown.
    auto demander = [&b] {
        QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), b.mapToGlobal(QPoint(5, 5)));
        return QCoreApplication::sendEvent(&b, &e);
    };
    EXPECT_TRUE(demander());
    EXPECT_EQ(bulle.Vues, QStringList({QStringLiteral("Exporter")}));
    b.DebutAction();
    EXPECT_TRUE(demander());   // taken, and nothing shown
    // The count stays at 1: while busy, the handler is not even asked for a text.
    EXPECT_EQ(bulle.Vues.size(), 1);
}

TEST(FlatBoutonImage, ActionCommandDrivesTheButton)
{
    QWidget parent;
    auto* b = new TVWFlatBoutonImage(&parent);
    b->move(10, 20);
    b->resize(30, 25);
    RefPtr<IActionCmd> action = InterfaceDe<IActionCmd>(b);
    ASSERT_TRUE(action);
    action->SetHint(QStringLiteral("Démarrer"));
    EXPECT_EQ(b->Hint(), QStringLiteral("Démarrer"));
    action->SetEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    const QPoint o = b->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(action->RectEcran(), Bounds(o.x(), o.y(), 30, 25));
    // The point is at y + 25 for a height of 25, just below the last row, which is y + 24. Both
    // results are in screen coordinates, whatever the parent's position.
    EXPECT_EQ(action->PointSousCoinBasGauche(), (TPoint{o.x(), o.y() + 25}));
    TCompteurClics detruit;
    action->SetSurDestruction(detruit.Evenement());
    // The interface reference is given up before the button is deleted, so it does not outlive its
    // object.
    action = RefPtr<IActionCmd>();
    delete b;
    EXPECT_EQ(detruit.Nb, 1);
}

TEST(FlatBoutonImage, PngStripSizesTheButtonAndPaintsItsState)
{
    TVWFlatBoutonImage b;
    b.SetNomImage(QStringLiteral("Information"));
    // The resource is then taken as one image for every state and not cut into six.
    b.SetButtonStates(TypeButtonStates::bs1Etat);
    b.SetCaption(QStringLiteral("Info"));
    b.SetCaptionLayout(TypeFlatTextLayout::ftlRight);
    b.SetCaptionLineCount(1);
    b.AjusterTaille();
    // A one-line caption to the right of the picture adds to the width and not to the height.
    EXPECT_GT(b.width(), b.height());
    const QImage image = Peindre(b, Qt::magenta);
    EXPECT_FALSE(image.isNull());
}

// What paintEvent shows, through QWidget::render like any repaint, on the backing store's format.
QImage Rendre(TVWFlatBoutonImage& ABouton, QColor AFond)
{
    QImage image(ABouton.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(AFond);
    QPainter p(&image);
    // The empty render flags leave out the window background and the children, so the colour given
    // still shows wherever the button paints nothing.
    ABouton.render(&p, QPoint(), QRegion(), {});
    return image;
}

// The painting straight on that format.
QImage PeindreDirect(TVWFlatBoutonImage& ABouton, QColor AFond)
{
    // The same format as in Rendre, so that a difference between the two comes from the painting
    // and not from the storage of the pixels.
    QImage image(ABouton.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(AFond);
    TPainterCanvas c(&image);
    ABouton.Tracer(c);
    return image;
}

// The largest difference of one channel between two pictures of the same size.
int EcartMax(const QImage& A, const QImage& B)
{
    // A channel differs by 255 at most, so 256 stands for pictures that cannot be compared and
    // fails any check of likeness.
    if (A.size() != B.size()) return 256;
    int ecart = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
            ecart = std::max({ecart, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    return ecart;
}

// The kept picture is the painting itself (up to the rounding of antialiased edges composed
// twice), and any change of content, size or state paints it again.
TEST(FlatBoutonImage, KeptPictureMatchesThePaintingAndFollowsEveryChange)
{
    TVWFlatBoutonImage b;
    b.SetAutosize(false);
    b.SetGlyphe(C_icon_photo, clNone);
    b.SetCaption(QStringLiteral("Photo"));
    b.resize(70, 56);
    // Compares on two backgrounds, because a kept picture with the wrong transparency could match
    // on one of them by chance. Nothing changes between the three renderings of a step, which lets
    // the later ones come from the kept picture.
    const auto verifier = [&b](const char* AEtape) {
        for (const QColor fond : {QColor(Qt::white), QColor(Qt::magenta)})
            EXPECT_LE(EcartMax(Rendre(b, fond), PeindreDirect(b, fond)), 2) << AEtape;
        return Rendre(b, Qt::white);
    };
    const QImage depart = verifier("départ");
    EXPECT_EQ(Rendre(b, Qt::white), depart);   // from the kept picture

    b.SetCaption(QStringLiteral("Appareil"));
    const QImage libelle = verifier("libellé");
    // Without this check, a caption change that altered no pixel would go through the comparison
    // unnoticed.
    EXPECT_NE(libelle, depart);

    b.resize(80, 60);
    verifier("taille");
    b.SetGlyphe(C_icon_cog, clNone);
    verifier("glyphe");
    b.SetFaceStyle(TypeFaceStyle::fsRounded);
    verifier("face arrondie");
    b.SetFaceColor(clRed);
    verifier("couleur de face");
    b.SetDown(true);
    verifier("enfoncé");
    b.setEnabled(false);
    verifier("inactif");
    TFont police = b.Font();
    police.Height = police.Height + 4;
    b.SetFont(police);
    verifier("police");

    TVWFlatBoutonImage png;
    png.SetNomImage(QStringLiteral("Information"));
    png.SetButtonStates(TypeButtonStates::bs1Etat);
    png.resize(40, 40);
    const auto avant = Rendre(png, Qt::white);
    EXPECT_LE(EcartMax(avant, PeindreDirect(png, Qt::white)), 2);
    png.SetNomImage(QString());
    // Taking the picture away must change the rendering far beyond the rounding tolerance of 2; a
    // kept picture served again would give a difference of 0. The next check makes sure that the
    // new rendering is also the right one.
    EXPECT_GT(EcartMax(Rendre(png, Qt::white), avant), 40);
    EXPECT_LE(EcartMax(Rendre(png, Qt::white), PeindreDirect(png, Qt::white)), 2);
}

} // namespace
