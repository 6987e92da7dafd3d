#include "CommunProduits/Affichage/conteneurs/VWFrame.h"

#include "CommunProduits/Affichage/controles/FlowPanel.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

namespace {

// Counts the events it receives and keeps the last sender.
struct TJournal
{
    int32_t  Nb = 0;
    QObject* Dernier = nullptr;
    std::vector<QString>* Ordre = nullptr;
    QString  Nom;

    void Noter(QObject* ASender)
    {
        ++Nb;
        Dernier = ASender;
        if (Ordre) Ordre->push_back(Nom);
    }
    void NoterSansSender() { Noter(nullptr); }
    TNotifyEvent Evenement() { return TNotifyEvent::De<&TJournal::Noter>(this); }
    TFrameEvent EvenementFrame() { return TFrameEvent::De<&TJournal::NoterSansSender>(this); }
};

// A screen: its construction hook notes when it runs.
class TCadreEssai : public TVWSkinFrame
{
    VW_CLASS(TCadreEssai, TVWSkinFrame)
public:
    using inherited::inherited;
    std::vector<QString> Ordre;
    TVWSkinData* SkinAuCrochet = nullptr;

protected:
    void InitialiserSkinData() override
    {
        Ordre.push_back(QStringLiteral("crochet"));
        SkinAuCrochet = GetVWSkinData();
    }
};

TEST(VWFrame, ABurstOfSizeChangesGivesOnePostResize)
{
    QWidget fiche;
    fiche.resize(400, 300);
    auto* cadre = new TVWFrame(&fiche);
    TJournal apres;
    cadre->OnPostResize = apres.Evenement();
    cadre->resize(200, 100);
    fiche.show();
    QTest::qWait(10);
    apres.Nb = 0;
    for (int i = 1; i <= 10; ++i) cadre->resize(200 + i, 100 + i);
    EXPECT_EQ(apres.Nb, 0);
    // Waits for the deferred event however loaded the machine, then lets any second one come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return apres.Nb > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(apres.Nb, 1);
    EXPECT_EQ(apres.Dernier, cadre);
}

TEST(VWFrame, ResizedWhileHiddenFiresWhenShown)
{
    QWidget fiche;
    fiche.resize(300, 300);
    fiche.show();
    auto* cadre = new TVWFrame(&fiche);
    TJournal apres;
    cadre->OnPostResize = apres.Evenement();
    cadre->hide();
    cadre->resize(150, 120);
    QTest::qWait(10);
    EXPECT_EQ(apres.Nb, 0);
    cadre->show();   // at once, before any event is processed
    EXPECT_EQ(apres.Nb, 1);
    EXPECT_FALSE(cadre->PostResizeEnAttente());
    QTest::qWait(10);
    EXPECT_EQ(apres.Nb, 1);
}

TEST(VWFrame, CaptionDrawnOnlyWhenNotEmpty)
{
    TVWFrame cadre;
    TRecordingCanvas c;
    cadre.AfficherCaption(c, Rect(0, 0, 300, 200));
    EXPECT_TRUE(c.Primitives().empty());
    EXPECT_EQ(cadre.CaptionRect(), TRect{});

    cadre.SetShowCaption(QStringLiteral("Aucun serveur sélectionné"));
    cadre.SetShowCaptionVAlign(TVerticalAlignment::taAlignTop);
    cadre.AfficherCaption(c, Rect(0, 0, 300, 200));
    const TRect r = cadre.CaptionRect();
    EXPECT_GT(r.Width(), 0);
    EXPECT_EQ(r.Top, 0);
    EXPECT_NEAR((r.Left + r.Right) / 2, 150, 2);   // centred across

    // The caption lies under the controls: it is painted by the client area, behind them.
    cadre.resize(300, 200);
    auto* bouton = new QWidget(cadre.Contenu());
    bouton->setGeometry(0, 0, 300, 200);
    bouton->setAutoFillBackground(true);
    const QImage image = cadre.grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 5), bouton->palette().color(QPalette::Window));

    cadre.SetShowCaption(QString());
    TRecordingCanvas vide;
    cadre.AfficherCaption(vide, Rect(0, 0, 300, 200));
    EXPECT_TRUE(vide.Primitives().empty());
    EXPECT_EQ(cadre.CaptionRect(), TRect{});
}

TEST(VWFrame, ScrollBarShowsBelowTheRangeOnly)
{
    QWidget fiche;
    fiche.resize(400, 900);
    auto* cadre = new TVWFrame(&fiche);
    cadre->SetRange({0, 500});
    fiche.show();
    for (const auto& [hauteur, barre] : {std::pair{499, true}, std::pair{500, false}, std::pair{800, false}}) {
        cadre->resize(300, hauteur);
        EXPECT_EQ(cadre->verticalScrollBar()->isVisible(), barre) << hauteur;
        EXPECT_FALSE(cadre->horizontalScrollBar()->isVisible()) << hauteur;
        EXPECT_GE(cadre->Contenu()->height(), 500) << hauteur;   // never smaller than the range
    }
}

TEST(VWSkinFrame, LifeCycleEventsAndSkinDataAsSender)
{
    TVWSkinData s;
    QWidget proprietaire;
    std::unique_ptr<TCadreEssai, FreeObjectDeleter> a(NewObject<TCadreEssai>(&proprietaire));
    std::unique_ptr<TCadreEssai, FreeObjectDeleter> b(NewObject<TCadreEssai>(&proprietaire));
    // Two frames of one class under one owner: no name to clash.
    EXPECT_TRUE(a->objectName().isEmpty());
    EXPECT_TRUE(b->objectName().isEmpty());
    EXPECT_EQ(proprietaire.findChildren<TCadreEssai*>().size(), 2);
    EXPECT_EQ(a->Ordre, std::vector<QString>{QStringLiteral("crochet")});
    EXPECT_EQ(a->SkinAuCrochet, nullptr);

    TJournal init;
    a->OnPostInitSkinData = init.Evenement();
    a->SetVWSkinData(&s);
    a->SetVWSkinData(&s);
    EXPECT_EQ(init.Nb, 1);
    EXPECT_EQ(init.Dernier, &s);   // the skin data, not the frame

    TJournal montre, detruit;
    b->OnShowingChanged = montre.EvenementFrame();
    b->OnDestroy = detruit.EvenementFrame();
    proprietaire.show();
    EXPECT_EQ(montre.Nb, 1);
    b->hide();
    EXPECT_EQ(montre.Nb, 2);
    b.reset();
    EXPECT_EQ(detruit.Nb, 1);
}

TEST(VWSkinFrame, CreatedWithSkinDataHasItAtTheConstructionHook)
{
    TVWSkinData s;
    std::unique_ptr<TCadreEssai, FreeObjectDeleter> c(NewObject<TCadreEssai>(nullptr, &s));
    EXPECT_EQ(c->SkinAuCrochet, &s);
}

TEST(VWSkinFrame, FlowPanelReceivesTheFrameSkinData)
{
    TVWSkinData s;
    TVWSkinFrame cadre;
    cadre.SetVWSkinData(&s);

    TVWFlowPanel flux;
    EXPECT_FALSE(flux.IsInitialized());
    flux.setParent(cadre.Contenu());   // the controls of a screen go on its client area
    EXPECT_EQ(flux.GetVWSkinData(), &s);
    flux.setParent(nullptr);

    // Already there: the frame passes a new skin data on through its client area.
    auto* dedans = new TVWFlowPanel(cadre.Contenu());
    TVWSkinData autre;
    cadre.SetVWSkinData(&autre);
    EXPECT_EQ(dedans->GetVWSkinData(), &autre);
    cadre.ResetSkinData(true);
    EXPECT_EQ(dedans->GetVWSkinData(), nullptr);

    // A panel that fills its background from the palette shows the frame's colour.
    cadre.SetColor(clYellow);
    cadre.resize(200, 100);
    dedans->setGeometry(0, 0, 50, 50);
    const QImage image = cadre.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(150, 80), QColor(Qt::yellow));
}

} // namespace
