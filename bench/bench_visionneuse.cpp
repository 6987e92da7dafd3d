// The HTML viewer against Qt's rich-text browser, side by side: a page given and laid out (10 KB
// and 1 MB), one scroll step, one drag step of the text selection, a field of a long form
// hovered and left, and one step of a window's edge dragged.
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include "BancsSousSkin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Journal-like paragraphs, about ATaille characters in all.
QString Page(int64_t ATaille)
{
    QString r;
    for (int32_t i = 0; r.size() < ATaille; ++i)
        r += QStringLiteral("<p>%1 Traitement de la base <b>Collège Jean Moulin</b> : %2 fiches relues, "
                            "aucune erreur, durée 0,4 s.</p>")
                 .arg(i)
                 .arg(i * 7);
    return r;
}

constexpr int Largeur = 1000, Hauteur = 700;

struct TVue
{
    QWidget fenetre;
    TVWHTMLViewer* v = new TVWHTMLViewer(&fenetre);
    TVue()
    {
        fenetre.resize(Largeur, Hauteur);
        v->setGeometry(0, 0, Largeur, Hauteur);
        fenetre.show();
        QApplication::processEvents();
    }
    void Peindre() { v->Zone()->repaint(); }
};

struct TNavigateur
{
    QTextBrowser b;
    TNavigateur()
    {
        b.resize(Largeur, Hauteur);
        b.show();
        QApplication::processEvents();
    }
    void Charger(const QString& AHtml)
    {
        b.setHtml(AHtml);
        benchmark::DoNotOptimize(b.document()->documentLayout()->documentSize());
        b.viewport()->repaint();
    }
};

void Glisser(QWidget* AWidget, QPoint APoint)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(APoint), AWidget->mapToGlobal(QPointF(APoint)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(AWidget, &e);
}

void Appuyer(QWidget* AWidget, QPoint APoint)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(APoint), AWidget->mapToGlobal(QPointF(APoint)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &e);
}

} // namespace

static void BM_SetHTML_Visionneuse(benchmark::State& st)
{
    const QString page = Page(st.range(0));
    TVue vue;
    const int64_t avant = vue.v->Document().NombreMisesEnPage();
    for (auto _ : st) {
        vue.v->SetHTML(page);
        vue.Peindre();
    }
    st.counters["layouts"] = double(vue.v->Document().NombreMisesEnPage() - avant) / double(st.iterations());
}
BENCHMARK(BM_SetHTML_Visionneuse)->Arg(10 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

static void BM_SetHTML_QTextBrowser(benchmark::State& st)
{
    const QString page = Page(st.range(0));
    TNavigateur n;
    for (auto _ : st) n.Charger(page);
}
BENCHMARK(BM_SetHTML_QTextBrowser)->Arg(10 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// One step of 40 pixels down a 1 MB page, and its painting.
static void BM_Defilement_Visionneuse(benchmark::State& st)
{
    TVue vue;
    vue.v->SetHTML(Page(1 << 20));
    vue.Peindre();
    QScrollBar* b = vue.v->verticalScrollBar();
    for (auto _ : st) {
        b->setValue(b->value() + 40 > b->maximum() ? 0 : b->value() + 40);
        vue.Peindre();
    }
}
BENCHMARK(BM_Defilement_Visionneuse)->Unit(benchmark::kMicrosecond);

static void BM_Defilement_QTextBrowser(benchmark::State& st)
{
    TNavigateur n;
    n.Charger(Page(1 << 20));
    QScrollBar* b = n.b.verticalScrollBar();
    for (auto _ : st) {
        b->setValue(b->value() + 40 > b->maximum() ? 0 : b->value() + 40);
        n.b.viewport()->repaint();
    }
}
BENCHMARK(BM_Defilement_QTextBrowser)->Unit(benchmark::kMicrosecond);

namespace {

// 2,000 lines 1,000 pixels wide: the drag goes from the first line to a line further down each
// step, as a mouse drag over a long page does.
QString DeuxMilleLignes()
{
    QString r;
    for (int32_t i = 0; i < 2000; ++i)
        r += QStringLiteral("<p>Ligne %1 : connexion de l'utilisateur depuis le poste 12, session ouverte.</p>").arg(i);
    return r;
}

} // namespace

static void BM_Glisser_CalculerSelection(benchmark::State& st)
{
    TVue vue;
    vue.v->SetHTML(DeuxMilleLignes());
    const int32_t hauteur = vue.v->Zone()->height();
    TListTxtInfo l;
    int32_t y = 10;
    for (auto _ : st) {
        CalculerSelection(vue.v->Document(), Largeur, {30, 5}, {400, y}, l);
        benchmark::DoNotOptimize(l.data());
        y = y + 37 > hauteur ? 10 : y + 37;
    }
}
BENCHMARK(BM_Glisser_CalculerSelection)->Unit(benchmark::kMicrosecond);

// A mouse move with the button held, the selection computed and the overlay painted.
static void BM_Glisser_Visionneuse(benchmark::State& st)
{
    TVue vue;
    vue.v->SetHTML(DeuxMilleLignes());
    QWidget* z = vue.v->Zone();
    Appuyer(z, {30, 5});
    int32_t y = 10;
    for (auto _ : st) {
        Glisser(z, {400, y});
        vue.Peindre();
        y = y + 37 > Hauteur - 10 ? 10 : y + 37;
    }
}
BENCHMARK(BM_Glisser_Visionneuse)->Unit(benchmark::kMicrosecond);

static void BM_Glisser_QTextBrowser(benchmark::State& st)
{
    TNavigateur n;
    n.Charger(DeuxMilleLignes());
    QWidget* z = n.b.viewport();
    Appuyer(z, {30, 5});
    int32_t y = 10;
    for (auto _ : st) {
        Glisser(z, {400, y});
        z->repaint();
        y = y + 37 > Hauteur - 10 ? 10 : y + 37;
    }
}
BENCHMARK(BM_Glisser_QTextBrowser)->Unit(benchmark::kMicrosecond);

namespace {

// A form of 300 rows, a label, a text field and a box each: the mouse goes over the first
// field and off it each step, as it crosses a long form.
QString Formulaire()
{
    QString r;
    for (int32_t i = 0; i < 300; ++i)
        r += QStringLiteral("<p>Salle %1 : <input type=\"text\" value=\"B%1\"> <input type=\"checkbox\"> ouverte</p>").arg(i);
    return r;
}

void Survoler(QWidget* AWidget, QPoint APoint)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(APoint), AWidget->mapToGlobal(QPointF(APoint)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(AWidget, &e);
}

} // namespace

static void BM_Survol_Visionneuse(benchmark::State& st)
{
    TVue vue;
    vue.v->SetHTML(Formulaire());
    vue.Peindre();
    const THtmlContent* champ = nullptr;
    for (THtmlContent* n : vue.v->Document().FlatChildNodes())
        if (THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiInput})) {
            champ = n;
            break;
        }
    const TRect r = champ->Rects().front();
    const QPoint sur((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), hors(r.Left - 4, (r.Top + r.Bottom) / 2);
    QWidget* z = vue.v->Zone();
    const int64_t avant = vue.v->Document().NombreMisesEnPage();
    for (auto _ : st) {
        Survoler(z, sur);
        Survoler(z, hors);
        vue.Peindre();
    }
    st.counters["layouts"] = double(vue.v->Document().NombreMisesEnPage() - avant) / double(st.iterations());
}
BENCHMARK(BM_Survol_Visionneuse)->Unit(benchmark::kMicrosecond);

// The browser's nearest: the mouse over a link and off it, the link's look following.
static void BM_Survol_QTextBrowser(benchmark::State& st)
{
    TNavigateur n;
    QString page;
    for (int32_t i = 0; i < 300; ++i)
        page += QStringLiteral("<p>Salle %1 : <a href=\"#s%1\">B%1</a> ouverte</p>").arg(i);
    n.Charger(page);
    const QRectF lien = n.b.document()->documentLayout()->blockBoundingRect(n.b.document()->begin());
    QWidget* z = n.b.viewport();
    const QPoint hors(2, int(lien.center().y()));
    QPoint sur = hors;
    for (int x = 2; x < int(lien.right()); ++x)
        if (!n.b.anchorAt(QPoint(x, hors.y())).isEmpty()) {
            sur = QPoint(x + 2, hors.y());
            break;
        }
    for (auto _ : st) {
        Survoler(z, sur);
        Survoler(z, hors);
        z->repaint();
    }
}
BENCHMARK(BM_Survol_QTextBrowser)->Unit(benchmark::kMicrosecond);

// A window's edge dragged: the viewer made 8 pixels narrower and shorter at each step, down to
// 200 pixels less, then back, each size laid out (the resize timer's work) and painted (10 KB).
QSize TailleDuPas(int32_t APas)
{
    const int32_t recul = (APas % 50 < 25 ? APas % 50 : 50 - APas % 50) * 8;
    return {Largeur - recul, Hauteur - recul};
}

static void BM_Redimension_Visionneuse(benchmark::State& st)
{
    TVue vue;
    vue.v->SetHTML(Page(10 << 10));
    vue.Peindre();
    int32_t pas = 0;
    for (auto _ : st) {
        vue.v->resize(TailleDuPas(++pas));
        vue.v->TraiterMinuterie(TVWCustomHTMLViewer::tmRedimension);
        vue.Peindre();
    }
}
BENCHMARK(BM_Redimension_Visionneuse)->Unit(benchmark::kMicrosecond);

static void BM_Redimension_QTextBrowser(benchmark::State& st)
{
    TNavigateur n;
    n.Charger(Page(10 << 10));
    int32_t pas = 0;
    for (auto _ : st) {
        n.b.resize(TailleDuPas(++pas));
        benchmark::DoNotOptimize(n.b.document()->documentLayout()->documentSize());
        n.b.viewport()->repaint();
    }
}
BENCHMARK(BM_Redimension_QTextBrowser)->Unit(benchmark::kMicrosecond);

// A viewer made for a short message, shown as a picture of its window, then destroyed: what a
// screen pays for each small viewer it makes (the page is 1 KB). AMontrer makes the widget in the
// window and gives it the page.
template <typename F>
static void CreerEtMontrer(benchmark::State& st, F AMontrer)
{
    const QString page = Page(1 << 10);
    for (auto _ : st) {
        QWidget fenetre;
        fenetre.resize(400, 200);
        AMontrer(fenetre, page);
        benchmark::DoNotOptimize(fenetre.grab());
    }
}

static void BM_Creation_Visionneuse(benchmark::State& st)
{
    CreerEtMontrer(st, [](QWidget& AFenetre, const QString& APage) {
        auto* v = new TVWHTMLViewer(&AFenetre);
        v->setGeometry(0, 0, 400, 200);
        v->SetHTML(APage);
    });
}
BENCHMARK(BM_Creation_Visionneuse)->Unit(benchmark::kMicrosecond);

static void BM_Creation_QTextBrowser(benchmark::State& st)
{
    CreerEtMontrer(st, [](QWidget& AFenetre, const QString& APage) {
        auto* b = new QTextBrowser(&AFenetre);
        b->setGeometry(0, 0, 400, 200);
        b->setHtml(APage);
    });
}
BENCHMARK(BM_Creation_QTextBrowser)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return ExecuterBancsSousSkin(argc, argv); }
