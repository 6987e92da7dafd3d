/*
 * Checks the skinned panel through its public interface, mostly without showing it: painting goes
 * to a recording canvas, and events go to a small journal that counts calls and keeps the last
 * sender. Only the resize test runs the event loop, because the post-resize is deferred. The
 * colour tests compare the ancestor lookup with known colours, and for group boxes with pixels
 * really painted.
 */
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

namespace {

struct TJournal
{
    int32_t  Nb = 0;
    QObject* Dernier = nullptr;
    void Noter(QObject* ASender)
    {
        ++Nb;
        Dernier = ASender;
    }
    // The event is bound to this very object, so the journal must stay in place for as long as the
    // event can fire.
    TNotifyEvent Evenement() { return TNotifyEvent::De<&TJournal::Noter>(this); }
};

// Its own flag, which Qt keeps apart from the state it inherits from its ancestors.
bool Actif(const QWidget* AControle)
{
    // isEnabled() would not do here: it is also false under a disabled ancestor, which is the case
    // the activation test must tell apart.
    return !AControle->testAttribute(Qt::WA_ForceDisabled);
}

TEST(VWSkinPanel, FontChangeMakesTheCaptionFormatCustomized)
{
    TVWSkinPanel p;
    EXPECT_EQ(p.CaptionFormat(), TypePCaptionFormat::pcfDefault);
    TFont police = p.Font();
    police.SetSize(12);
    p.SetFont(police);
    EXPECT_EQ(p.CaptionFormat(), TypePCaptionFormat::pcfCustomized);

    // Here the font is set through QWidget directly, bypassing SetFont. The format must still
    // change, even from one chosen explicitly, because the panel reacts to the FontChange event.
    TVWSkinPanel q;
    q.SetCaptionFormat(TypePCaptionFormat::pcfMainInformation);
    q.setFont(QFont(QStringLiteral("Liberation Serif"), 14));
    EXPECT_EQ(q.CaptionFormat(), TypePCaptionFormat::pcfCustomized);
}

TEST(VWSkinPanel, ActivationPassedOnOnlyWhenManaged)
{
    // Unmanaged, the children keep their own flag although Qt disables them by inheritance;
    // managed, the flag itself is written on child and grandchild.
    for (const bool gere : {false, true}) {
        QWidget haut;
        auto* p = new TVWSkinPanel(&haut);
        auto* enfant = new QWidget(p);
        auto* petitEnfant = new QWidget(enfant);
        TJournal active;
        p->SetSurActivation(active.Evenement());
        p->SetGestionActivation(gere);

        p->setEnabled(false);
        EXPECT_EQ(Actif(enfant), !gere) << gere;
        EXPECT_EQ(Actif(petitEnfant), !gere) << gere;
        p->setEnabled(true);
        EXPECT_TRUE(Actif(enfant));
        EXPECT_TRUE(Actif(petitEnfant));
        // One disabling and one enabling have taken place, yet a managed panel notifies once only.
        EXPECT_EQ(active.Nb, gere ? 1 : 0) << gere;
        if (gere) {
            EXPECT_EQ(active.Dernier, p);
        }
        // An ancestor disabled on its own does not write the panel's state.
        haut.setEnabled(false);
        EXPECT_TRUE(Actif(enfant)) << gere;
        haut.setEnabled(true);
    }
}

TEST(VWSkinPanel, PreResizePerSizeChangeAndOnePostResize)
{
    QWidget fiche;
    fiche.resize(300, 200);
    auto* p = new TVWSkinPanel(&fiche);
    TJournal avant, apres;
    p->resize(100, 50);
    fiche.show();
    // Lets the post-resize of the first show pass before the handlers are attached, so that it is
    // not counted.
    QTest::qWait(10);
    p->OnPreResize = avant.Evenement();
    p->OnPostResize = apres.Evenement();
    // Starts at 1 because the panel is already 100 wide: setting an unchanged size would send no
    // resize event, and the count would be 9.
    for (int i = 1; i <= 10; ++i) p->resize(100 + i, 50);
    EXPECT_EQ(avant.Nb, 10);
    EXPECT_EQ(apres.Nb, 0);
    // Waits for the deferred event however loaded the machine, then lets any second one come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return apres.Nb > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(apres.Nb, 1);
    EXPECT_EQ(apres.Dernier, p);

    // Resized while hidden: the post-resize comes when it is shown.
    p->hide();
    p->resize(60, 60);
    // Qt holds back the resize event of a hidden widget, so even the pre-resize waits for the
    // show.
    EXPECT_EQ(avant.Nb, 10);
    p->show();
    EXPECT_EQ(avant.Nb, 11);
    // Checked without running the event loop: the show delivers the post-resize directly.
    EXPECT_EQ(apres.Nb, 2);
}

TEST(VWSkinPanel, CaptionIgnoresTheComponentNameAndPaintsUnderOnPaint)
{
    TVWSkinPanel p;
    // The name must be set first, since SetCaption compares with the name held at the time of the
    // call.
    p.setObjectName(QStringLiteral("PanelSalles"));
    p.SetCaption(QStringLiteral("PanelSalles"));
    EXPECT_TRUE(p.Caption().isEmpty());
    p.SetCaption(QStringLiteral("Salles"));
    EXPECT_EQ(p.Caption(), QStringLiteral("Salles"));
    p.resize(200, 60);

    TRecordingCanvas c(Rect(0, 0, 200, 60));
    p.Tracer(c);
    EXPECT_TRUE(c.Primitives().empty());   // ShowCaption off: parent's colour, nothing drawn
    EXPECT_EQ(p.CaptionRect(), TRect{});

    TJournal peint;
    std::size_t avantOnPaint = 0;
    p.OnPaint = peint.Evenement();
    p.SetShowCaption(true);
    p.SetColor(clYellow);
    TRecordingCanvas d(Rect(0, 0, 200, 60));
    p.Tracer(d);
    avantOnPaint = d.Primitives().size();
    EXPECT_EQ(peint.Nb, 1);
    // More than one primitive: the yellow fill comes with the drawing of the caption.
    EXPECT_GT(avantOnPaint, 1u);
    EXPECT_GT(p.CaptionRect().Width(), 0);
    EXPECT_EQ(p.Canvas(), nullptr);   // only during the painting
}

TEST(VWSkinPanel, DebugInformationAndCommands)
{
    TVWSkinPanel p;
    std::unique_ptr<TypeDicoDebug> sans = p.GetInfosDebug();
    // Without skin data the report carries an error entry, and no dgInfos entry since the caption
    // is off.
    EXPECT_TRUE(sans->Valeur(TypeDebugGenerique::dgErreur).contains(QStringLiteral("VWSkinInformations.VWSkinData NIL")));
    EXPECT_FALSE(sans->Contient(TypeDebugGenerique::dgInfos));

    TVWSkinData s;
    p.SetVWSkinData(&s);
    TDbgCommandList commandes = p.GetCommandesDebug();
    ASSERT_EQ(commandes.size(), 2);
    EXPECT_EQ(commandes[0].Name, QStringLiteral("ShowCaption := True"));
    // A command receives itself as argument, and its Tag tells the shared handler whether to turn
    // the caption on or off.
    commandes[0].Execute(commandes[0]);
    EXPECT_TRUE(p.ShowCaption());
    std::unique_ptr<TypeDicoDebug> avec = p.GetInfosDebug();
    // The panel has never been painted, so the caption rectangle is still empty although the
    // caption is on.
    EXPECT_EQ(avec->Valeur(TypeDebugGenerique::dgInfos),
              QStringLiteral("<div>JeuCouleur: NEUTRE</div><br>LabelRect: (0,0) (0,0)"));
    commandes[1].Execute(commandes[1]);
    EXPECT_FALSE(p.ShowCaption());
}

TEST(VWSkinPanel, WithoutColourItTakesTheColourOfWhatItLiesOn)
{
    TVWFrame cadre;
    cadre.SetColor(clYellow);
    // The parent is the frame's client area, not the frame, so the lookup has to get from that
    // widget back to its frame.
    auto* p = new TVWSkinPanel(cadre.Contenu());
    EXPECT_EQ(p->CouleurEffective(), clYellow);
    auto* dedans = new TVWSkinPanel(p);
    p->SetColor(clRed);
    EXPECT_EQ(dedans->CouleurEffective(), clRed);
    dedans->SetColor(clBlue);
    EXPECT_EQ(dedans->CouleurEffective(), clBlue);
}

// A text coloured to read on the ground under it is measured against the pixels a group box's
// frame really leaves there: the platform style tints the inside of a framed box.
TEST(VWSkinPanel, InsideAGroupBoxTheGroundIsWhatTheFramePaints)
{
    // setStyle does not take ownership, so the style is declared outside the loop and outlives the
    // boxes using it.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    for (const bool plate : {false, true}) {
        TVWSkinPanel panneau;
        panneau.SetColor(RGB(0xF8, 0xF8, 0xF8));
        panneau.resize(200, 120);
        auto* boite = new QGroupBox(QStringLiteral("Cadre"), &panneau);
        boite->setStyle(fusion.get());
        boite->setFlat(plate);
        boite->setGeometry(10, 10, 180, 100);
        auto* enfant = new QWidget(boite);
        enfant->setGeometry(20, 30, 40, 20);
        const QImage image = panneau.grab().toImage();
        // The box starts at (10, 10), so this is its inner point (120, 70), inside the frame and
        // clear of the child, which ends at (60, 50).
        const QRgb p = image.pixel(10 + 120, 10 + 70);
        EXPECT_EQ(CouleurFondSous(enfant->parentWidget()), RGB(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))))
            << (plate ? "flat" : "framed");
        // Only the framed box has to differ from the ground; for the flat one, matching the
        // painted pixel is enough.
        if (!plate) {
            EXPECT_NE(QColor(p), QColor(0xF8, 0xF8, 0xF8)) << "the style no longer tints its frame: the case shows nothing";
        }
    }
}

TEST(VWSkinPanel, SkinDataSenderAndToastNeverShown)
{
    TVWSkinData s;
    TVWSkinPanel p;
    TJournal init;
    p.OnPostInitSkinData = init.Evenement();
    p.SetVWSkinData(&s);
    EXPECT_EQ(init.Dernier, &s);

    // Neither call creates a toast: hiding and asking for visibility must both work while there is
    // none.
    p.MasquerToast();
    EXPECT_FALSE(p.EstToastVisible());
}

} // namespace
