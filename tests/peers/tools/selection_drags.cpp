// Drags the mouse over the same plain paragraphs in our viewer and in Qt's QTextBrowser, from
// the start of one word to the end of another, and prints "name<TAB>ours<TAB>qt" with the line
// breaks written as \n.
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <cstdio>

namespace {

const QStringList Paragraphes = {QStringLiteral("alpha beta gamma delta"), QStringLiteral("epsilon zeta eta theta"),
                                 QStringLiteral("iota kappa lambda mu"), QStringLiteral("nu xi omicron pi")};

void Souris(QWidget* W, QEvent::Type T, QPoint P, Qt::MouseButton B, Qt::MouseButtons Bs)
{
    QMouseEvent e(T, QPointF(P), W->mapToGlobal(QPointF(P)), B, Bs, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

void Glisser(QWidget* W, QPoint A, QPoint B)
{
    Souris(W, QEvent::MouseButtonPress, A, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 8; ++k) Souris(W, QEvent::MouseMove, A + (B - A) * k / 8, Qt::NoButton, Qt::LeftButton);
    Souris(W, QEvent::MouseButtonRelease, B, Qt::LeftButton, Qt::NoButton);
}

QString Echapper(QString s)
{
    return s.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QChar(0x2029), QStringLiteral("\\n"));
}

// Where word AMot of paragraph AParagraphe starts (or ends) in our viewer: its piece's rectangle.
QPoint PointVue(const THtmlDocument& D, int AParagraphe, int AMot, bool AFin)
{
    int rang = 0;
    for (THtmlContent* n : D.FlatChildNodes()) {
        if (!THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiText})) continue;
        if (rang++ != AParagraphe) continue;
        // Pieces overlap by a few pixels: a word starts past the end of the piece before it and
        // ends before the start of the piece after it.
        const auto& rects = n->Rects();
        const std::size_t m = std::size_t(AMot);
        const TRect r = rects.at(m);
        const int y = (r.Top + r.Bottom) / 2;
        if (AFin) return QPoint((m + 1 < rects.size() ? rects[m + 1].Left : r.Right) - 2, y);
        return QPoint((m > 0 ? rects[m - 1].Right : r.Left) + 1, y);
    }
    return {};
}

QPoint PointQt(QTextBrowser& B, int AParagraphe, int AMot, bool AFin)
{
    const QTextBlock bloc = B.document()->findBlockByNumber(AParagraphe);
    const QStringList mots = bloc.text().split(u' ');
    int position = bloc.position();
    for (int i = 0; i < AMot; ++i) position += int(mots[i].size()) + 1;
    if (AFin) position += int(mots[AMot].size());
    QTextCursor c(B.document());
    c.setPosition(position);
    const QRect r = B.cursorRect(c);
    return QPoint(r.center().x() + (AFin ? -1 : 1), r.center().y());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString html;
    for (const QString& p : Paragraphes) html += QStringLiteral("<p>%1</p>").arg(p);
    QWidget fenetre;
    fenetre.resize(700, 400);
    auto* v = new TVWHTMLViewer(&fenetre);
    v->setGeometry(0, 0, 600, 300);
    fenetre.show();
    v->SetHTML(html);
    QTextBrowser qt;
    qt.resize(600, 300);
    qt.show();
    qt.setHtml(html);
    QApplication::processEvents();
    struct Cas
    {
        const char* nom;
        int p1, m1, p2, m2;
    };
    const Cas cas[] = {{"three lines", 0, 1, 2, 2},        {"three lines backwards", 2, 2, 0, 1},
                       {"four lines", 0, 2, 3, 1},         {"two lines", 1, 0, 2, 0},
                       {"one line", 1, 1, 1, 3},           {"one line backwards", 1, 3, 1, 1},
                       {"second to third words", 3, 1, 3, 2}, {"from the first word", 0, 0, 2, 3}};
    for (const Cas& c : cas) {
        const bool arriere = c.p1 > c.p2 || (c.p1 == c.p2 && c.m1 > c.m2);
        // A drag goes from the start of the first word in reading order to the end of the last.
        const QPoint a = PointVue(v->Document(), c.p1, c.m1, arriere), b = PointVue(v->Document(), c.p2, c.m2, !arriere);
        Glisser(v->Zone(), a, b);
        const QString nous = v->GetTexteSelection();
        // A press inside the last selection would drag its text away: it goes first.
        QTextCursor sans = qt.textCursor();
        sans.clearSelection();
        qt.setTextCursor(sans);
        Glisser(qt.viewport(), PointQt(qt, c.p1, c.m1, arriere), PointQt(qt, c.p2, c.m2, !arriere));
        const QString eux = qt.textCursor().selectedText();
        std::printf("%s\t%s\t%s\n", c.nom, qPrintable(Echapper(nous)), qPrintable(Echapper(eux)));
    }
    return 0;
}
