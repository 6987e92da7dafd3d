#include "CommunProduits/Affichage/controles/GestionnaireGlisser.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A drag object that carries a red square as its picture, 10 pixels right and below the pointer.
class GgObjet : public TObjetGlisser
{
public:
    explicit GgObjet(QWidget* AControl) : TObjetGlisser(AControl), FImage(12, 12, QImage::Format_ARGB32)
    {
        FImage.fill(Qt::red);
    }
    const QImage* ImageGlisser() const override { return &FImage; }
    QPoint DecalageImage() const override { return {10, 10}; }
    QImage FImage;
};

// A control that writes what the drag tells it into a shared log; it starts a drag when the
// mouse moves with the left button down.
class GgControle : public QWidget, public TControleGlisser
{
public:
    GgControle(const QString& ANom, QStringList& AJournal, QWidget* AParent) : QWidget(AParent), FJournal(AJournal)
    {
        setObjectName(ANom);
    }
    QWidget* WidgetGlisser() override { return this; }
    void DragOver(TObjetGlisser* ASource, int32_t X, int32_t Y, TDragState AState, bool& AAccept) override
    {
        static const char* const etats[] = {"entre", "quitte", "bouge"};
        FJournal << QStringLiteral("%1 %2 %3,%4%5")
                        .arg(objectName(), QLatin1String(etats[int(AState)]))
                        .arg(X)
                        .arg(Y)
                        .arg(ASource->Cancelling ? QStringLiteral(" annulation") : QString());
        AAccept = FAccepte;
    }
    void DragDrop(TObjetGlisser* ASource, int32_t X, int32_t Y) override
    {
        FJournal << QStringLiteral("%1 dépôt %2,%3%4")
                        .arg(objectName())
                        .arg(X)
                        .arg(Y)
                        .arg(ASource->Dropped ? QStringLiteral(" accepté") : QString());
    }
    void DoStartDrag(TObjetGlisser*& ADragObject) override
    {
        if (FAvecObjet) ADragObject = new GgObjet(this);
    }
    void DoEndDrag(QObject* ATarget, int32_t X, int32_t Y) override
    {
        FJournal << QStringLiteral("fin %1 %2,%3").arg(ATarget ? ATarget->objectName() : QStringLiteral("-")).arg(X).arg(Y);
    }
    void DragCanceled() override { FJournal << QStringLiteral("abandon"); }

    bool FAccepte = true;
    bool FAvecObjet = true;

protected:
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        if (AEvent->buttons() & Qt::LeftButton) BeginDrag(AEvent->globalPosition().toPoint());
    }

private:
    QStringList& FJournal;
};

// A window: the source S at (0, 0), the target A at (150, 0) with a label inside at (10, 10),
// and a plain widget at (300, 0) that takes no drags; each 100 x 100.
struct GgFenetre
{
    QStringList Journal;
    QWidget     Fenetre;
    GgControle* S = new GgControle(QStringLiteral("S"), Journal, &Fenetre);
    GgControle* A = new GgControle(QStringLiteral("A"), Journal, &Fenetre);
    QLabel*     Libelle = new QLabel(QStringLiteral("libellé"), A);
    QWidget*    Neutre = new QWidget(&Fenetre);

    GgFenetre()
    {
        Fenetre.resize(420, 120);
        S->setGeometry(0, 0, 100, 100);
        A->setGeometry(150, 0, 100, 100);
        Libelle->setGeometry(10, 10, 50, 20);
        Neutre->setGeometry(300, 0, 100, 100);
        Fenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
    }
    ~GgFenetre() { QCoreApplication::processEvents(); }
    // Presses in S and moves past the start, so that the drag runs.
    void Demarrer()
    {
        QTest::mousePress(S, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseMove(S, QPoint(60, 50));
        Journal.clear();
    }
};

}   // namespace

TEST(GestionnaireGlisser, EntreeMouvementsSortieEtDepotSurLaCibleSousLePointeur)
{
    GgFenetre f;
    QTest::mousePress(f.S, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(f.S, QPoint(60, 50));
    ASSERT_TRUE(f.S->Dragging());
    // The drag starts over its source.
    EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("S entre 60,50"), QStringLiteral("S bouge 60,50")}));
    f.Journal.clear();

    // Over the label, A is the target, in its own coordinates; the picture follows the pointer.
    QTest::mouseMove(f.Libelle, QPoint(5, 5));
    EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("S quitte 165,15"), QStringLiteral("A entre 15,15"),
                                      QStringLiteral("A bouge 15,15")}));
    const QWidget* image = TGestionnaireGlisser::Courant()->FenetreImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(175, 25, 12, 12));
    EXPECT_TRUE(image->isVisible());
    f.Journal.clear();

    QTest::mouseMove(f.A, QPoint(40, 60));
    EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("A bouge 40,60")}));
    f.Journal.clear();

    QTest::mouseRelease(f.A, Qt::LeftButton, {}, QPoint(40, 60));
    EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("A quitte 40,60"), QStringLiteral("A dépôt 40,60 accepté"),
                                      QStringLiteral("fin A 40,60")}));
    EXPECT_EQ(TGestionnaireGlisser::Courant(), nullptr);
    EXPECT_FALSE(f.S->Dragging());
}

TEST(GestionnaireGlisser, UnDepotRefuseOuHorsDesControlesNeDeposeRien)
{
    {
        GgFenetre f;
        f.A->FAccepte = false;
        f.Demarrer();
        QTest::mouseMove(f.A, QPoint(20, 20));
        f.Journal.clear();
        QTest::mouseRelease(f.A, Qt::LeftButton, {}, QPoint(20, 20));
        // Without a taker, the point comes in the source's coordinates.
        EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("A quitte 20,20"), QStringLiteral("abandon"),
                                          QStringLiteral("fin - 170,20")}));
    }
    {
        // A widget that takes no drags, with no such parent but the window: no target at all.
        GgFenetre f;
        f.Demarrer();
        QTest::mouseMove(f.Neutre, QPoint(20, 20));
        EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("S quitte 320,20")}));
        f.Journal.clear();
        QTest::mouseRelease(f.Neutre, Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("abandon"), QStringLiteral("fin - 320,20")}));
    }
}

TEST(GestionnaireGlisser, EchapAnnuleEtRendLaSouris)
{
    GgFenetre f;
    f.Demarrer();
    QTest::mouseMove(f.A, QPoint(20, 20));
    f.Journal.clear();
    QTest::keyClick(f.A, Qt::Key_Escape);
    EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("A quitte 20,20 annulation"), QStringLiteral("abandon"),
                                      QStringLiteral("fin - 170,20")}));
    EXPECT_EQ(TGestionnaireGlisser::Courant(), nullptr);
    // The release that follows is the control's own again, and starts nothing.
    f.Journal.clear();
    QTest::mouseRelease(f.A, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(f.Journal.isEmpty());
}

TEST(GestionnaireGlisser, SansObjetLeGlisserFinitAussitot)
{
    GgFenetre f;
    f.S->FAvecObjet = false;
    QTest::mousePress(f.S, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(f.S, QPoint(60, 50));
    EXPECT_EQ(TGestionnaireGlisser::Courant(), nullptr);
    EXPECT_EQ(f.Journal.mid(0, 2), (QStringList{QStringLiteral("abandon"), QStringLiteral("fin - 60,50")}));
    QTest::mouseRelease(f.S, Qt::LeftButton, {}, QPoint(60, 50));
}

TEST(GestionnaireGlisser, UneCibleDetruiteEnCoursDeGlisserNEstPlusAppelee)
{
    GgFenetre f;
    f.Demarrer();
    QTest::mouseMove(f.A, QPoint(20, 20));
    delete f.A;
    f.A = nullptr;
    f.Journal.clear();
    QTest::mouseRelease(f.S, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(f.Journal, (QStringList{QStringLiteral("abandon"), QStringLiteral("fin - 10,10")}));
}
