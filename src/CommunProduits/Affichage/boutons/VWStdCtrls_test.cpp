#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "core/Exception.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

struct TCompteur
{
    int32_t Nb = 0;
    QList<qint64> Instants;
    QElapsedTimer Horloge;
    TCompteur() { Horloge.start(); }
    void Noter(QObject*)
    {
        ++Nb;
        Instants.append(Horloge.elapsed());
    }
    TNotifyEvent Evenement() { return TNotifyEvent::De<&TCompteur::Noter>(this); }
};

// Two buttons of group 0 at Left 200 and 281, 75 wide, in one parent.
struct TRangee
{
    QWidget Parent;
    TVWButton* Gauche;
    TVWButton* Droite;
    explicit TRangee(TLeftRight AAlignement, bool AAutoSize)
    {
        Parent.resize(600, 100);
        Gauche = new TVWButton(&Parent);
        Droite = new TVWButton(&Parent);
        for (TVWButton* b : {Gauche, Droite}) {
            b->SetAutoSize(AAutoSize);
            b->SetGroupeAlignement(AAlignement);
        }
        Gauche->setGeometry(200, 10, 75, 22);
        Droite->setGeometry(281, 10, 75, 22);
        Gauche->SetGroupeAlignementIndex(0);
        Droite->SetGroupeAlignementIndex(0);
    }
};

// A caption at least AMinimum pixels wide in the button's font.
QString LibelleDeLargeur(const TVWButton& AButton, int32_t AMinimum)
{
    QString texte = QStringLiteral("Enregistrer");
    while (TailleTexteSelonDPI(&AButton.Font(), texte, 96).cx < AMinimum) texte += QStringLiteral(" sous");
    return texte;
}

} // namespace

TEST(VWButton, AlignmentGroupsKeepTheGapWhenOneButtonResizes)
{
    // fixed sizes: the group's rule alone
    {
        TRangee r(TLeftRight::taRightJustify, false);
        ASSERT_EQ(r.Gauche->x(), 200);
        r.Droite->setGeometry(246, 10, 110, 22);   // keeps its right edge at 356
        r.Droite->AjusterTaille();
        EXPECT_EQ(r.Droite->x(), 246);
        EXPECT_EQ(r.Gauche->x(), 165);
    }
    {
        TRangee r(TLeftRight::taLeftJustify, false);
        r.Gauche->setGeometry(200, 10, 110, 22);
        r.Gauche->AjusterTaille();
        EXPECT_EQ(r.Gauche->x(), 200);
        EXPECT_EQ(r.Droite->x(), 316);
    }
    // a longer caption: the button sizes itself, right edge anchored, the other pushed left
    {
        TRangee r(TLeftRight::taRightJustify, true);
        r.Gauche->setGeometry(200, 10, 75, 22);
        r.Droite->setGeometry(281, 10, 75, 22);
        r.Droite->SetCaption(LibelleDeLargeur(*r.Droite, 80));
        const int32_t largeur = r.Droite->width();
        EXPECT_EQ(largeur, TailleTexteSelonDPI(&r.Droite->Font(), r.Droite->Caption(), 96).cx + 30);
        EXPECT_EQ(r.Droite->x() + largeur, 356);
        EXPECT_EQ(r.Gauche->x(), 356 - largeur - 6 - 75);
    }
    // left-aligned: the widened left one keeps its Left, the right one goes after it
    {
        TRangee r(TLeftRight::taLeftJustify, true);
        r.Gauche->setGeometry(200, 10, 75, 22);
        r.Droite->setGeometry(281, 10, 75, 22);
        r.Gauche->SetCaption(LibelleDeLargeur(*r.Gauche, 80));
        EXPECT_EQ(r.Gauche->x(), 200);
        EXPECT_EQ(r.Droite->x(), 200 + r.Gauche->width() + 6);
    }
    // the alignment is shared by the group, buttons of another group stay
    {
        TRangee r(TLeftRight::taRightJustify, false);
        auto* autre = new TVWButton(&r.Parent);
        autre->setGeometry(100, 50, 75, 22);
        autre->SetGroupeAlignementIndex(1);
        r.Droite->SetGroupeAlignement(TLeftRight::taLeftJustify);
        EXPECT_EQ(r.Gauche->GroupeAlignement(), TLeftRight::taLeftJustify);
        EXPECT_EQ(autre->GroupeAlignement(), TLeftRight::taRightJustify);
        r.Gauche->setGeometry(200, 10, 150, 22);
        r.Gauche->AjusterTaille();
        EXPECT_EQ(r.Droite->x(), 356);
        EXPECT_EQ(autre->x(), 100);
    }
}

TEST(VWButton, ShortCaptionKeepsTheStandardSizeAndAButtonWithoutParentOnlySizesItself)
{
    TVWButton b;
    b.SetCaption(QStringLiteral("Oui"));
    EXPECT_EQ(b.size(), QSize(69, 22));
    b.SetGroupeAlignementIndex(0);   // no parent: no group
    EXPECT_TRUE(b.GetBoutonsGroupe(true).isEmpty());
    b.SetCaption(QStringLiteral("&Confirmer la suppression"));
    EXPECT_GT(b.width(), 69);
    EXPECT_EQ(b.height(), 22);
}

// A button whose size is fixed keeps its place when its caption asks for another width: the
// right-aligned one does not slide by the width it could not take (out of its row's end).
TEST(VWButton, AFixedSizeButtonStaysWhereItIsWhenItsCaptionChanges)
{
    const struct
    {
        const char* Libelle;
        int32_t Minimum;   // the caption's least width in pixels
    } cas[] = {{"court", 0}, {"long", 120}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Libelle);
        for (const TLeftRight alignement : {TLeftRight::taRightJustify, TLeftRight::taLeftJustify}) {
            QWidget parent;
            parent.resize(300, 40);
            auto* b = new TVWButton(&parent);
            b->SetGroupeAlignement(alignement);
            b->setFixedSize(75, 22);
            b->move(211, 10);
            b->SetCaption(c.Minimum ? LibelleDeLargeur(*b, c.Minimum) : QStringLiteral("Valider"));
            EXPECT_EQ(b->geometry(), QRect(211, 10, 75, 22));
        }
    }
}

TEST(VWButton, AButtonWithAnActionIsDisabledWhileItRunsAlsoWhenItRaises)
{
    struct TSonde
    {
        TVWButton* Bouton = nullptr;
        bool ActifPendant = true;
        bool Lever = false;
        void Cliquer(QObject*)
        {
            ActifPendant = Bouton->isEnabled();
            if (Lever) throw std::runtime_error("échec");
        }
    } sonde;
    TVWButton b;
    QAction action;
    sonde.Bouton = &b;
    b.OnClick = TNotifyEvent::De<&TSonde::Cliquer>(&sonde);
    b.Click();
    EXPECT_TRUE(sonde.ActifPendant);   // no action: nothing to guard
    b.SetAction(&action);
    b.Click();
    EXPECT_FALSE(sonde.ActifPendant);
    EXPECT_TRUE(b.isEnabled());
    sonde.Lever = true;
    EXPECT_THROW(b.Click(), std::runtime_error);
    EXPECT_TRUE(b.isEnabled());
    // without OnClick the action runs
    int declenchements = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++declenchements; });
    b.OnClick = {};
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(declenchements, 1);
}

TEST(VWScrollBar, BeginAndEndOfScrolling)
{
    TCompteur debut, fin;
    // an arrow held down: one begin, the repeats, one end at the release
    {
        TVWScrollBar barre(Qt::Horizontal);
        barre.resize(200, 17);
        barre.SetParamsEtPage(0, 1000, 0, 10);
        barre.OnBeginScroll = debut.Evenement();
        barre.OnEndScroll = fin.Evenement();
        barre.show();
        const QPoint fleche(barre.width() - 4, barre.height() / 2);
        QTest::mousePress(&barre, Qt::LeftButton, {}, fleche);
        QTest::qWait(800);   // past the first repeat delay and several repeats
        EXPECT_GT(barre.value(), 2);
        EXPECT_EQ(debut.Nb, 1);
        EXPECT_EQ(fin.Nb, 0);
        QTest::mouseRelease(&barre, Qt::LeftButton, {}, fleche);
        EXPECT_EQ(debut.Nb, 1);
        EXPECT_EQ(fin.Nb, 1);
        EXPECT_FALSE(barre.EnDefilement());
    }
    // steps without a release: the end comes 250 ms after the last one
    {
        debut = {};
        fin = {};
        TVWScrollBar barre(Qt::Vertical);
        barre.OnBeginScroll = debut.Evenement();
        barre.OnEndScroll = fin.Evenement();
        barre.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QTest::qWait(50);
        barre.triggerAction(QAbstractSlider::SliderPageStepAdd);
        const qint64 dernier = fin.Horloge.elapsed();
        EXPECT_TRUE(barre.Minuterie().isActive());
        QTest::qWait(150);
        EXPECT_EQ(fin.Nb, 0);
        QTRY_COMPARE_WITH_TIMEOUT(fin.Nb, 1, 2000);
        // a coarse timer may fire up to 5 % early
        EXPECT_GE(fin.Instants[0] - dernier, TVWScrollBar::DelaiFinDefilementMs * 9 / 10);
        EXPECT_EQ(debut.Nb, 1);
        EXPECT_FALSE(barre.Minuterie().isActive());
        // a jump ends a scrolling at once; a thumb drag begins once
        barre.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        barre.triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(debut.Nb, 2);
        EXPECT_EQ(fin.Nb, 2);
        barre.triggerAction(QAbstractSlider::SliderMove);
        barre.triggerAction(QAbstractSlider::SliderMove);
        EXPECT_EQ(debut.Nb, 3);
    }
}

TEST(VWScrollBar, RefusedChangeFiresNoOnChange)
{
    struct TGarde
    {
        bool Accepter = true;
        int32_t Nb = 0;
        void Avant(QObject*, bool& AAccepter) { AAccepter = Accepter; }
        void Change(QObject*) { ++Nb; }
    } garde;
    TVWScrollBar barre;
    barre.OnBeforeChange = TVWScrollBar::TOnBeforeChange::De<&TGarde::Avant>(&garde);
    barre.OnChange = TNotifyEvent::De<&TGarde::Change>(&garde);
    barre.setValue(10);
    EXPECT_EQ(garde.Nb, 1);
    garde.Accepter = false;
    barre.setValue(20);
    EXPECT_EQ(garde.Nb, 1);
    EXPECT_EQ(barre.value(), 20);   // the position stays as set
    // range, position and page in one step: the last position is the range less the page
    barre.SetParamsEtPage(0, 99, 5, 10);
    EXPECT_EQ(barre.PageSize(), 10);
    EXPECT_EQ(barre.maximum(), 90);
    EXPECT_EQ(barre.value(), 5);
}

TEST(VWProgressBar, TextOrPercentage)
{
    struct Cas { int32_t Min, Max, Position; const char* Attendu; };
    const Cas cas[] = {
        {0, 200, 50, "25%"},
        {0, 100, 29, "29%"},   // 0.29 × 100 is 28.999… in floating point
        {0, 3, 1, "33%"},
        {50, 150, 100, "50%"},  // from the minimum, as the bar fills
        {50, 150, 150, "100%"},
        {0, 0, 0, ""},          // no range: nothing written
    };
    TVWProgressBar barre;
    EXPECT_EQ(barre.size(), QSize(60, 20));
    for (const Cas& c : cas) {
        barre.setRange(c.Min, c.Max);
        barre.setValue(c.Position);
        EXPECT_EQ(barre.TexteAffiche(), QString::fromUtf8(c.Attendu)) << c.Min << ".." << c.Max << " at " << c.Position;
    }
    barre.setRange(0, 200);
    barre.setValue(50);
    barre.SetText(QStringLiteral("Copie en cours"));
    EXPECT_EQ(barre.TexteAffiche(), QStringLiteral("Copie en cours"));
    barre.SetText({});
    barre.SetShowPerCent(false);
    EXPECT_TRUE(barre.TexteAffiche().isEmpty());
    // the text is written in the middle of the bar
    barre.SetShowPerCent(true);
    barre.resize(200, 20);
    QImage avec(barre.size(), QImage::Format_ARGB32), sans(barre.size(), QImage::Format_ARGB32);
    barre.render(&avec);
    barre.SetShowPerCent(false);
    barre.render(&sans);
    EXPECT_NE(avec, sans);
    EXPECT_EQ(avec.copy(0, 0, 60, 20), sans.copy(0, 0, 60, 20));
}

TEST(VWPanelEdit, TextRectangleHeightAndPainting)
{
    TVWPanelEdit panneau;
    panneau.resize(120, 40);
    EXPECT_EQ(panneau.height(), 20);   // forced to the one-line edit's height
    // the standard bold font is 12 high here: (20 - 12) div 2
    ASSERT_EQ(TailleTexteSelonDPI(&panneau.Font(), QStringLiteral("0"), 96).cy, 12);
    EXPECT_EQ(panneau.GetRectTexte(), (TRect{3, 4, 117, 16}));
    // a taller font: (20 - 14) div 2
    TFont police = panneau.Font();
    while (TailleTexteSelonDPI(&police, QStringLiteral("0"), 96).cy < 14) --police.Height;
    ASSERT_EQ(TailleTexteSelonDPI(&police, QStringLiteral("0"), 96).cy, 14);
    panneau.SetFont(police);
    EXPECT_EQ(panneau.GetRectTexte(), (TRect{3, 3, 117, 17}));
    const RefPtr<IControleFacadeEdition> facade = InterfaceDe<IControleFacadeEdition>(&panneau);
    ASSERT_TRUE(facade);
    EXPECT_EQ(facade->GetRectTexte(), (TRect{3, 3, 117, 17}));
    // enabled and disabled backgrounds differ; the frame is the secondary text colour
    panneau.SetCaption(QStringLiteral("12 345"));
    QImage actif(panneau.size(), QImage::Format_ARGB32), inactif(panneau.size(), QImage::Format_ARGB32);
    panneau.render(&actif);
    panneau.setEnabled(false);
    panneau.render(&inactif);
    EXPECT_NE(actif.pixelColor(110, 10), inactif.pixelColor(110, 10));
    EXPECT_EQ(inactif.pixelColor(110, 10), QColor(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(actif.pixelColor(0, 0), inactif.pixelColor(0, 0));
}
