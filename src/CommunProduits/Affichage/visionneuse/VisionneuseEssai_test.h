#pragma once
// A viewer on a shown window, in the console's look, for the tests of the viewer.
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

inline QStyle* StyleEssaiVisionneuse()
{
    static TStyleVW style(false);
    return &style;
}

struct TVisionneuseEssai
{
    QWidget fenetre;
    TVWHTMLViewer* v;

    explicit TVisionneuseEssai(QSize ATaille = {400, 300})
    {
        fenetre.resize(ATaille.width() + 100, ATaille.height() + 100);
        v = new TVWHTMLViewer(&fenetre);
        v->setStyle(StyleEssaiVisionneuse());
        v->verticalScrollBar()->setStyle(StyleEssaiVisionneuse());
        v->setGeometry(0, 0, ATaille.width(), ATaille.height());
        TFont f;
        f.Name = QStringLiteral("Arial");
        f.SetSize(10);
        v->SetFont(f);
        v->SetColor(clWhite);
    }
    void Montrer()
    {
        fenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    }
    // Shown in the active window with that text, as a user finds a form.
    void MontrerActive(const QString& AHtml)
    {
        Montrer();
        QApplication::setActiveWindow(&fenetre);
        v->SetHTML(AHtml);
    }
    int64_t MisesEnPage() const { return v->Document().NombreMisesEnPage(); }
    // A point of the document, as the viewport shows it.
    QPoint Ecran(TPoint ADoc) const { return v->Zone()->mapTo(v->viewport(), QPoint(ADoc.X, ADoc.Y)); }
    void Molette(int ADelta, Qt::KeyboardModifiers AModifs)
    {
        const QPointF p(v->width() / 2.0, v->height() / 2.0);
        QWheelEvent e(p, v->mapToGlobal(p), QPoint(), QPoint(0, ADelta), Qt::NoButton, AModifs, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->viewport(), &e);
    }
    void Appuyer(TPoint ADoc) { QTest::mousePress(v->Zone(), Qt::LeftButton, {}, QPoint(ADoc.X, ADoc.Y)); }
    void Relacher(TPoint ADoc) { QTest::mouseRelease(v->Zone(), Qt::LeftButton, {}, QPoint(ADoc.X, ADoc.Y)); }
    void Cliquer(TPoint ADoc)
    {
        Appuyer(ADoc);
        Relacher(ADoc);
    }
    // A move with the left button held (QTest's moves carry no button).
    void Glisser(TPoint ADoc)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(ADoc.X, ADoc.Y), v->Zone()->mapToGlobal(QPointF(ADoc.X, ADoc.Y)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->Zone(), &e);
    }
    void Survoler(TPoint ADoc)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(ADoc.X, ADoc.Y), v->Zone()->mapToGlobal(QPointF(ADoc.X, ADoc.Y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v->Zone(), &e);
    }
};

inline TPoint Milieu(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// The first node of that kind whose text (or value) is the one given.
inline THtmlInLine* NoeudTexte(const THtmlDocument& D, const QString& ATexte)
{
    for (THtmlContent* n : D.FlatChildNodes())
        if (THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiText}) && static_cast<THtmlInLine*>(n)->ClearText().trimmed() == ATexte)
            return static_cast<THtmlInLine*>(n);
    return nullptr;
}

inline THtmlInLine* NoeudDuType(const THtmlDocument& D, TypeHtmlInLine AType, int32_t ARang = 0)
{
    for (THtmlContent* n : D.FlatChildNodes())
        if (THtmlDocument::TestInLineType(n, {AType}) && ARang-- == 0) return static_cast<THtmlInLine*>(n);
    return nullptr;
}
